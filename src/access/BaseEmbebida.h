#pragma once
// Creating a database from the project's schema (db/schema/) and, optionally, its demo
// company (db/demo/), all in one transaction.
#include <QString>
#include <QStringList>

#include "access/dialecto/Motor.h"

class Conexion;

// The folder holding schema/ and demo/: beside the program, else the source tree.
QString CarpetaBaseDatos();

// The schema's type words in the engine's form (TEXTO(n), MEMO, IDENTIDAD).
QString ExpandeTiposEsquema(const QString& ddl, Motor motor);

// Runs a file of the engine's own SQL (function bodies hold semicolons) statement by statement,
// untranslated; a failure names the file. Throws ExcepcionBD.
void EjecutaDdlNativo(Conexion& c, const QString& texto, const QString& archivo);

// The .sql files of a folder, in name order.
QStringList ArchivosSql(const QString& carpeta);

// The guard files of PostgreSQL: those of schema/pg/ from 05 on. They run once more after the
// tables are made (what they put on the tables needs them) and whenever the groups are given.
QStringList ArchivosGuardasPostgres(const QString& carpeta = CarpetaBaseDatos());

// Runs schema (and demo) on an open connection in one transaction; throws ExcepcionBD.
void CreaEsquema(Conexion& conexion, bool conDemo, const QString& carpeta = CarpetaBaseDatos());

// Creates an embedded database file. An existing file is left alone and reported as
// an error; a failure leaves no file behind.
void CreaBaseEmbebida(const QString& archivo, bool conDemo, const QString& carpeta = CarpetaBaseDatos());
