#pragma once
// A test program started by zq_lanzador with its switch serves instead of testing: loaded once,
// it forks one child a test for every launcher that connects (tests/README.md). Called first
// thing in main: it returns at once when the switch is not given, and otherwise only in a child,
// with argc and argv the launcher's and its environment, folder and descriptors 0-2 taken too.
void AtiendeComoCigoto(int& argc, char**& argv);
