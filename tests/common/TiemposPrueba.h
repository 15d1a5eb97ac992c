#pragma once
// Where a test process's time goes, phase by phase, when ZELQUOR_TIEMPOS_PRUEBA names a file:
// at each mark the wall time, this process's processor time and, on the suite's server
// (ZELQUOR_PG_DATA), the processor time of the server's processes, each since the mark before;
// one line a process, appended at its end. Nothing is measured without the variable.

// A phase ends here (a name that lives as long as the program: a literal).
void MarcaTiempo(const char* fase);
// The test the line is about.
void NombraPruebaTiempos(const char* nombre);
