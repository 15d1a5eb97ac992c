#pragma once
// Databases on a PostgreSQL server: created from the project's schema (and optionally its demo
// company), dropped, and the command-line form that zelquor.sh uses.
#include <QIODevice>
#include <QList>
#include <QString>
#include <QTextStream>
#include <QStringList>

#include "access/BaseEmbebida.h"
#include "access/ClaveUsuario.h"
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

// The NOLOGIN groups of a database's desk users, by what they may do: counter clerks,
// supervisors (approvals) and administrators (settings, users, points of sale); each takes in the
// one before it. "<base>_cajeros", "<base>_supervisores", "<base>_administradores".
enum class GrupoEscritorio { Cajeros, Supervisores, Administradores };
QString NombreGrupo(const QString& base, GrupoEscritorio grupo);
// "cajeros", "supervisores" or "administradores"; false for any other text.
bool LeeGrupoEscritorio(const QString& texto, GrupoEscritorio& grupo);

// Makes the groups when missing, takes back every right they had on the database and gives each
// what its desk does there, as the table of PermisosGrupos() says (an allow-list, kept in
// docs/postgresql.md too); puts the server's guards in place. Also on a database made before the
// groups; a table added later is nobody's until the table names it.
void OtorgaPrivilegiosGrupos(const ParametrosConexion& servidor, const QString& base, const QString& duenio);

// A desk user's login role (RolDeUsuario), made or updated with that password (hashed here) as a
// member of that group alone. TA_USUARIOS keeps no digest of it: the server checks it at the login.
void CreaRolUsuario(const ParametrosConexion& servidor, const QString& base, const QString& usuario, const QString& clave,
                    GrupoEscritorio grupo);
// Removes a desk user's login role (the user's row stays). Throws when there is none.
void QuitaRolUsuario(const ParametrosConexion& servidor, const QString& base, const QString& usuario);

// Opens `c` as a desk user's login role (`p.usuario`, as RolDeUsuario forms it from `p.base`) on
// the company `p.base` names, whatever its letter case, as the embedded databases are found:
// the name as typed first; then, only when the server answered that the database or the login
// is not there or the password is wrong (SQLSTATE 3D000, 28000, 28P01), the name as a section
// of the desk's server file (ArchivoBasesServidor) writes it in its own letters, in capitals and
// in small letters, the server's names deciding (pg_database). A company of that name in another
// case where the typed one exists too, or in more than one case where none is the typed one, is
// refused. Any other refusal (a full server, one shutting down) is the server's own, as it gave
// it. Returns the company's name on the server; throws ExcepcionBD, with the connection's Errors
// holding the error the box shows.
QString AbreComoUsuarioDeBase(Conexion& c, const ParametrosConexion& p);

struct UsuarioDeBase {
    QString nombre;
    bool administrador = false;
};
// The users of TA_USUARIOS (groups of users left out), by name.
QList<UsuarioDeBase> UsuariosDeBase(const ParametrosConexion& servidor, const QString& base);

// The server's connection settings of the desks, a section per database: "ModoSSL",
// "CertificadoCA" and the bounds of the connections (ClavesLimitesConexion); a replication target's login by server and database (section
// "SERVER/BASE": "LoginBase", "ClaveBase" in the stored form). Kept 0600 in each desk's data folder.
QString ArchivoBasesServidor();

// 24 letters and digits from the system's random source.
QString ClaveAlAzar();

// "crea-base-pg HOST[:PORT] BASE [--demo] [--usuario U] [--rol R] [--claves ARCHIVO|-]
// [--existente] [--supervisores A,B]": creates the database owned by R (named like the
// database when not given), its groups, and a login role for each of its users, in the group
// their rights give (administrators, the supervisors named, clerks); --existente does the same
// on a database that is there, and removes the shared desks' role of earlier versions.
// "... BASE --usuario-escritorio NOMBRE [--grupo G]" makes or updates one user's role,
// "... BASE --quita-usuario NOMBRE" removes it. Passwords come from the file (or standard input)
// as "clave=" (the server's administrator), "clave-rol=" (the owner) and "usuario NOMBRE=" lines;
// a user's password not given is made at random and shown once. Passwords in the command line
// are refused. The exit code.
int CreaBaseDesdeArgumentos(const QStringList& argumentos);
int CreaBaseDesdeArgumentos(const QStringList& argumentos, QTextStream& salida, QTextStream& errores, QIODevice& entrada);

// A new database as a copy of another of the server (no session may be connected to it).
void CopiaBasePostgres(const ParametrosConexion& servidor, const QString& origen, const QString& destino,
                       const QString& dueno = QString());
