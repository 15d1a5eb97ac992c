#pragma once
// What the embedded database needs to run the program's translated SQL with SQL Server's
// meaning: the text collations, LIKE, and the SQL Server functions SQLite lacks.
// Built into the program, it calls SQLite directly; built into the loadable extension (the
// sqlite3 shell's ".load"), through the routines table the shell hands over.
#ifdef ZELQUOR_EXTENSION_SQLITE
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

// Registers on the connection (the handle of QSqlDriver::handle()):
//  collations CI_AS (letter case and trailing blanks ignored, accents and leading blanks
//    significant) and CI_AI (accents ignored too);
//  like(pattern, value[, escape]) with SQL Server's LIKE: case ignored (accented letters too),
//    trailing blanks ignored, % _ [abc] [a-z] [^a] and ESCAPE;
//  LEN, DATALENGTH, CHARINDEX, SUBSTRING, IZQUIERDA (LEFT), DERECHA (RIGHT), REPLICATE, SPACE,
//  STR, UPPER, LOWER, REPLACE (case ignored), ASCII, CEILING, FLOOR, ROUND(x, n, f),
//  DATEADD, DATEDIFF, DATEPART, YEAR, MONTH, DAY, GETDATE, FN_SOLO_FECHA,
//  TEXTO_FECHA(date, style) and FECHA_DE_TEXTO(text, style) for CONVERT with a style,
//  SUMA_SQL(a, b): SQL Server's + decided by the values (texts concatenate, others add).
// Dates are ISO text 'yyyy-mm-dd hh:mm:ss'.
void RegistraFuncionesSqlite(sqlite3* db);
