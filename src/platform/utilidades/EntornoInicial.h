#pragma once
// The environment block a process starts with stays readable, to its user and to root, for as
// long as the process runs (/proc/PID/environ, `ps e`): unsetenv only drops the pointer to the
// text, which the kernel still shows. This takes a variable's text out of that block.
namespace entorno {

// Every copy of the variable in the starting block is overwritten with zero bytes; its value,
// when it had one, stays in the process's own environment (getenv still gives it and children
// still inherit it until it is removed). False when the block could not be found: nothing is
// changed then.
bool SacaDelBloqueInicial(const char* nombre);

}  // namespace entorno
