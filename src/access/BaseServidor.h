#pragma once
// Databases on a PostgreSQL server: created from the project's schema (and optionally its demo
// company), dropped, and the command-line form that zelquor.sh uses.
#include <QString>
#include <QStringList>

#include "access/BaseEmbebida.h"
#include "access/Conexion.h"

// Parameters of a server connection from "host=H;port=P;user=U;password=C" (any order, keys
// ignoring case), the form of ZELQUOR_PG; the database is left empty.
ParametrosConexion ParametrosPostgres(const QString& texto);

// Creates the database `base` on the server (connecting to its "postgres" database with
// `servidor`), then its tables and functions, and the demo company when asked, in one
// transaction. With a `duenio`, the database and everything in it belong to that role.
// An existing database is an error and is left alone; a failure drops what it made.
// Throws ExcepcionBD.
void CreaBasePostgres(const ParametrosConexion& servidor, const QString& base, bool conDemo,
                      const QString& carpeta = CarpetaBaseDatos(), const QString& duenio = QString());

// Drops the database, closing other sessions on it first. No error when it does not exist.
void BorraBasePostgres(const ParametrosConexion& servidor, const QString& base);

// A login role, created with that password when missing (the desk logs in, by default, with
// a role named like the database whose password is that name too).
void CreaRolPostgres(const ParametrosConexion& servidor, const QString& rol, const QString& clave);

// "crea-base-pg HOST[:PORT] BASE [--demo] [--usuario U] [--clave C] [--rol R [--clave-rol C]]":
// creates the database as above and prints what it did. The exit code for main().
int CreaBaseDesdeArgumentos(const QStringList& argumentos);

// A new database as a copy of another of the server (no session may be connected to it).
void CopiaBasePostgres(const ParametrosConexion& servidor, const QString& origen, const QString& destino);
