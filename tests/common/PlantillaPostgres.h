#pragma once
// The PostgreSQL database the tests' fixture copies for each test, and the role "DEMO" they log
// in with: made once on a server, whichever process comes first. The benchmarks copy it too.
#include <QString>

#include "access/Conexion.h"

// The name of the template (with the demo company or the bare schema) on the server, made now
// when missing. One server per process: the name is kept after the first call.
QString PlantillaPostgres(const ParametrosConexion& servidor, bool conDemo);

// A company the creation command made on the server removed with every role it left: its
// owner, its groups and its users' logins. A run that ends is past caring whether it worked, so
// nothing is thrown.
void BorraEmpresaPostgres(const ParametrosConexion& servidor, const QString& base);

// A test's database removed with every role made for it (its users' logins "BASE.USER" and its
// groups), and the same of the child desks it started, whose databases are named after it
// ("BASE_h..."), whether they ended or not. The failures' texts; empty when all went.
QString BorraBaseDePrueba(const ParametrosConexion& servidor, const QString& base);
