#pragma once
// The database engines the program's SQL may be sent to.

enum class Motor {
    SqlServer,   // the original engine: SQL passes as written
    Oracle,      // translated by the fixed text rewrites of the Oracle dialect
    Sqlite,      // embedded database of one desk
    Postgres,    // shared server of several desks
    Odbc         // an existing SQL Server reached through ODBC: SQL passes as written
};
