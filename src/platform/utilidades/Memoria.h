#pragma once
// How the desk's process keeps the memory it frees.

// Freed memory stays with the process for its next large task instead of going back to the
// system: loading a long document frees and asks again for megabytes, and memory handed back
// is paid again page by page when the next load touches it. Blocks below 32 MiB come from the
// process's own heap, and up to 64 MiB of it free at its top stays. Called once at start.
void AjustaMemoriaDelProceso();
