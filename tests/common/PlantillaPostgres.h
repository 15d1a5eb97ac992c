#pragma once
// The PostgreSQL database the tests' fixture copies for each test, and the role "DEMO" they log
// in with: made once on a server, whichever process comes first. The benchmarks copy it too.
#include <QString>

#include "access/Conexion.h"

// The digest of what the loader runs to make a database of that engine (16 hexadecimal digits):
// the server's own files and the demo as written, the portable schema as expanded for the engine.
// Within a run (ZELQUOR_PLANTILLAS_PRUEBA) it is made once for the files as they are.
QString DigestoEsquema(Motor motor, bool conDemo);
// The same for the database folder `raiz` (with its "schema" and "demo" folders).
QString DigestoEsquema(Motor motor, bool conDemo, const QString& raiz);

// The name of the template (with the demo company or the bare schema) on the server, made now
// when missing. One server per process: the name is kept after the first call.
QString PlantillaPostgres(const ParametrosConexion& servidor, bool conDemo);
// The same on an administrator's connection to the server's "postgres" database, already open.
QString PlantillaPostgres(Conexion& servidor, bool conDemo);

// A new database `destino` as a copy of `origen` (no session may be on it), owned by `dueno`
// (the connection's role when empty), on that connection. Its files are copied as they are:
// a copy written through the server's log costs about twice the server's time, and more when
// other copies wait in its memory to be written at each check point.
void CopiaPlantillaPostgres(Conexion& servidor, const QString& origen, const QString& destino, const QString& dueno = QString());
// Drops the database, closing the sessions on it, on that connection. No error when it is not there.
void BorraBasePostgres(Conexion& servidor, const QString& base);

// A company the creation command made on the server removed with every role it left: its
// owner, its groups and its users' logins. A run that ends is past caring whether it worked, so
// nothing is thrown.
void BorraEmpresaPostgres(const ParametrosConexion& servidor, const QString& base);

// A test's database removed with every role made for it (its users' logins "BASE.USER" and its
// groups), and the same of the child desks it started, whose databases are named after it
// ("BASE_h..."), whether they ended or not. The failures' texts; empty when all went.
QString BorraBaseDePrueba(const ParametrosConexion& servidor, const QString& base);
