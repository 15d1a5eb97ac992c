#pragma once
// Where the program is put together: the implementations of the lower layers' interfaces are
// registered here, and every program-wide state is reset from here. main() and the tests'
// fixture call these; no other file names the implementations.

// Registers the lookup window, the ledger-entry printing, the report component and the connection
// dialogs.
void MontaPrograma();

// Every program-wide global and shared object back to its start: session globals, settings
// cache, shared objects, the statement builder's list, the hooks tests may have set.
void ReiniciaEstadoPrograma();
