// The program's SQLite collations and functions as a loadable extension, so the sqlite3 shell can
// query the embedded database: ".load build/zelquor". The registration is the program's own.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "access/dialecto/FuncionesSqlite.h"

extern "C" int sqlite3_zelquor_init(sqlite3* db, char**, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    RegistraFuncionesSqlite(db);
    return SQLITE_OK;
}
