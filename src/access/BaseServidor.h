#pragma once
// Databases on a PostgreSQL server: created from the project's schema (and optionally its demo
// company), dropped, and the command-line form that zelquor.sh uses.
#include <QIODevice>
#include <QString>
#include <QTextStream>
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

// A login role, created when missing, with that password (hashed here, so the server's logs
// and errors never hold it) and no right to be superuser, create databases or create roles.
// False, nothing changed, when the role exists already.
bool CreaRolPostgres(const ParametrosConexion& servidor, const QString& rol, const QString& clave);

// Gives the desks' role what a desk does on the database and nothing more: connect, read and
// write the rows of every table and view, use the sequences, run the functions; no table of
// its own, no DDL. The owner's later tables, sequences and functions are covered as well.
void OtorgaPrivilegiosEscritorios(const ParametrosConexion& servidor, const QString& base, const QString& duenio,
                                  const QString& escritorios);

// The desks' connection data of the server's databases, a section per database: "LoginBase",
// "ClaveBase" (stored form), "ModoSSL", "CertificadoCA". The creation command writes it, for
// its owner only, in the data folder; each desk reads the copy in its own data folder.
QString ArchivoBasesServidor();

// Writes the desks' login of the database into that file (created 0600; a link is refused).
// Throws ExcepcionBD when it cannot.
void GuardaLoginEscritorios(const QString& base, const QString& login, const QString& clave);

// 24 letters and digits from the system's random source.
QString ClaveAlAzar();

// "crea-base-pg HOST[:PORT] BASE [--demo] [--usuario U] [--rol R] [--escritorios E]
// [--claves ARCHIVO|-] [--existente]": creates the database owned by R (named like the database
// when not given), and the desks' role E (BASE_escritorios) with only what a desk needs, whose
// login goes to ArchivoBasesServidor(); --existente adds the desks' role to a database that is
// there already. Passwords come from the file (or standard input) as "clave=" (the server's
// administrator), "clave-rol=" and "clave-escritorios=" lines; a role's password not given is
// made at random and shown once. Passwords in the command line are refused. The exit code.
int CreaBaseDesdeArgumentos(const QStringList& argumentos);
int CreaBaseDesdeArgumentos(const QStringList& argumentos, QTextStream& salida, QTextStream& errores, QIODevice& entrada);

// A new database as a copy of another of the server (no session may be connected to it).
void CopiaBasePostgres(const ParametrosConexion& servidor, const QString& origen, const QString& destino);
