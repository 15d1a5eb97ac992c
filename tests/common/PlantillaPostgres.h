#pragma once
// The PostgreSQL database the tests' fixture copies for each test, and the role "DEMO" they log
// in with: made once on a server, whichever process comes first. The benchmarks copy it too.
#include <QString>

#include "access/Conexion.h"

// The name of the template (with the demo company or the bare schema) on the server, made now
// when missing. One server per process: the name is kept after the first call.
QString PlantillaPostgres(const ParametrosConexion& servidor, bool conDemo);
