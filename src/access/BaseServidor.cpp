/*
 * Administers companies on a PostgreSQL server: creates, copies and drops databases, keeps a login
 * role per desk user and three group roles per database, and opens a connection under a company
 * name typed in other letters. The command-line entry ties it together: owner role, database and
 * schema, groups with their rights, then a role per user of TA_USUARIOS; on failure it undoes
 * roles and database made by the run. Server-wide work goes over a connection to "postgres", work
 * on tables over one to the company's own. Administra's statements take effect one by one, so the
 * order of steps matters.
 */
#include "access/BaseServidor.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include "access/ClaveUsuario.h"
#include "access/ErrorBD.h"
#include "access/PermisosGrupos.h"
#include "access/RechazoPostgres.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"

namespace {
// A name as a quoted identifier; the database and role names keep their letter case.
QString Identificador(const QString& nombre) {
    // Names cannot be bound as values, so they are written into the statement's text: a"b becomes
    // "a""b".
    return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString Literal(const QString& texto) { return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\''; }

// Statements of administration, run as they are, outside any transaction. A failure names the
// statement as `mostrada` gives it when it holds a secret.
void Administra(Conexion& c, const QString& sql, const QString& mostrada = QString()) {
    // PostgreSQL refuses CREATE DATABASE and DROP DATABASE inside a transaction, so none is opened
    // here. `mostrada` changes the error's text alone; `sql` is what runs.
    QSqlQuery q(c.bd());
    if (!q.exec(sql)) {
        ErrorBD e = MapeaErrorMotor(q.lastError(), Motor::Postgres);
        e.Description += QStringLiteral("\n") + (mostrada.isEmpty() ? sql : mostrada);
        throw ExcepcionBD(e);
    }
}

ExcepcionBD Falla(const QString& texto) { return ExcepcionBD(ErrorPropio(errbd::kFallaGeneral, texto)); }

// The first value of a query whose values are bound.
QVariant ValorConsulta(Conexion& c, const QString& sql, const QVariantList& valores) {
    QSqlQuery q(c.bd());
    q.prepare(sql);
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) throw ExcepcionBD(MapeaErrorMotor(q.lastError(), Motor::Postgres));
    // No row gives an invalid QVariant; a row holding NULL gives a valid one that is null. The
    // existence tests select a constant 1 and ask isValid, so they answer whether there was a row.
    return q.next() ? q.value(0) : QVariant();
}

bool ExisteBase(Conexion& c, const QString& base) {
    return ValorConsulta(c, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {base}).isValid();
}

void AbreBase(Conexion& c, const ParametrosConexion& servidor, const QString& base) {
    ParametrosConexion p = servidor;
    p.motor = Motor::Postgres;
    p.base = base;
    c.Open(p);
}

void AbreAdministracion(Conexion& c, const ParametrosConexion& servidor) {
    // A database cannot be dropped over a connection to itself, and one not yet made cannot be
    // connected to, so server-wide work goes through the one called postgres.
    ParametrosConexion p = servidor;
    p.motor = Motor::Postgres;
    p.base = QStringLiteral("postgres");
    c.Open(p);
}

bool ExisteRol(Conexion& c, const QString& rol) {
    return ValorConsulta(c, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {rol}).isValid();
}

// The server's own hashing of a role's password, done on this side: the password itself never
// reaches the server, its logs or an error text.
QString Verificador(Conexion& admin, const QString& rol, const QString& clave) {
    const QByteArray usuario = rol.toUtf8();
    const QByteArray claro = clave.toUtf8();
    // Null as the algorithm makes libpq ask the server for its password_encryption setting, so
    // `admin` has to be open. The role's name goes in because the md5 form depends on it.
    char* cifrada = PQencryptPasswordConn(static_cast<PGconn*>(admin.ManejadorPostgres()), claro.constData(), usuario.constData(), nullptr);
    if (!cifrada) {
        throw Falla(QStringLiteral("No se pudo preparar la clave del rol \"%1\": %2")
                        .arg(rol, QString::fromUtf8(PQerrorMessage(static_cast<PGconn*>(admin.ManejadorPostgres()))).trimmed()));
    }
    // Copied before PQfreemem gives back the buffer libpq allocated.
    const QString verificador = QString::fromUtf8(cifrada);
    PQfreemem(cifrada);
    return verificador;
}

// A role's rights in the database go first, then the role.
void BorraRol(const ParametrosConexion& servidor, const QString& base, const QString& rol) {
    {
        // DROP ROLE is refused while the role still holds rights or owns objects, and DROP OWNED
        // works on the database connected to, hence two connections. DROP OWNED also drops the
        // objects the role owns there, so BorraRol must not be given the owner of the tables.
        Conexion c;
        AbreBase(c, servidor, base);
        Administra(c, QStringLiteral("DROP OWNED BY ") + Identificador(rol));
    }
    Conexion admin;
    AbreAdministracion(admin, servidor);
    Administra(admin, QStringLiteral("DROP ROLE ") + Identificador(rol));
}

// Whether `rol` is a direct member of `grupo`.
bool EsMiembro(Conexion& c, const QString& rol, const QString& grupo) {
    // Inherited membership does not count: a role in tienda_administradores is no member of
    // tienda_cajeros here, though it has its rights. CreaRolUsuario relies on this to keep a user
    // in a single group.
    return ValorConsulta(c, QStringLiteral("SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid "
                                           "JOIN pg_roles u ON u.oid = m.member WHERE g.rolname = ? AND u.rolname = ?"),
                         {grupo, rol})
        .isValid();
}

bool ExisteTabla(Conexion& c, const QString& tabla) {
    // to_regclass gives NULL for a missing name instead of failing. It finds views and sequences
    // as well as tables, and the code that gives rights uses it for sequences too.
    return ValorConsulta(c, QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {tabla.toLower()}).toBool();
}

// The signatures of the functions of the schema that a query lists (as regprocedure).
QStringList Funciones(Conexion& c, const QString& sql, const QVariantList& valores) {
    // The text of a regprocedure already carries the argument types and any quotes needed, as in
    // zq_protege_tablas(), so the callers paste it into GRANT and REVOKE as it comes.
    QSqlQuery q(c.bd());
    q.prepare(sql);
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) throw ExcepcionBD(MapeaErrorMotor(q.lastError(), Motor::Postgres));
    QStringList r;
    while (q.next()) r << q.value(0).toString();
    return r;
}

// Every function of that name in the schema.
QStringList FuncionesLlamadas(Conexion& c, const QString& nombre) {
    // Names written without quotes are stored in small letters, hence lower(?). Overloads come
    // back one by one, each with its own signature.
    return Funciones(c, QStringLiteral("SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                       "WHERE n.nspname = 'public' AND p.proname = lower(?) ORDER BY 1"),
                     {nombre});
}

// The functions of the schema that run with their owner's rights.
QStringList FuncionesDelDuenio(Conexion& c) {
    // prosecdef marks SECURITY DEFINER. PostgreSQL lets PUBLIC execute a new function unless told
    // otherwise, so OtorgaPrivilegiosGrupos takes that right away from these before it grants any.
    return Funciones(c, QStringLiteral("SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                       "WHERE n.nspname = 'public' AND p.prosecdef ORDER BY 1"),
                     {});
}

// The guards' files: every file of schema/pg/ from 05 on (the ones before make the types and
// functions the schema itself needs, and run once, when it is made).
QStringList ArchivosConfianza() {
    const QStringList r = ArchivosGuardasPostgres();
    // With an empty list the rights would be given and no guard put in place, so the work stops
    // here.
    if (r.isEmpty()) throw Falla(QStringLiteral("No se encontraron los archivos de schema/pg."));
    return r;
}
}  // namespace

ParametrosConexion ParametrosPostgres(const QString& texto) {
    ParametrosConexion p;
    p.motor = Motor::Postgres;
    p.servidor = ParametroConexion(texto, QStringLiteral("host"));
    // A port that is not a number comes out as 0. The database is left unset: the functions here
    // take its name apart.
    p.puerto = ParametroConexion(texto, QStringLiteral("port")).toInt();
    p.usuario = ParametroConexion(texto, QStringLiteral("user"));
    p.clave = ParametroConexion(texto, QStringLiteral("password"));
    return p;
}

void CreaBasePostgres(const ParametrosConexion& servidor, const QString& base, bool conDemo, const QString& carpeta,
                      const QString& duenio) {
    if (base.trimmed().isEmpty()) throw ExcepcionBD(ErrorPropio(errbd::kFallaGeneral, QStringLiteral("Falta el nombre de la base de datos.")));
    {
        Conexion admin;
        AbreAdministracion(admin, servidor);
        if (ExisteBase(admin, base))
            throw ExcepcionBD(ErrorPropio(errbd::kFallaGeneral, QStringLiteral("La base de datos \"%1\" ya existe.").arg(base)));
        // template0: a clean copy whatever was added to template1; UTF-8 for every text.
        Administra(admin, QStringLiteral("CREATE DATABASE ") + Identificador(base) +
                              QStringLiteral(" TEMPLATE template0 ENCODING 'UTF8'") +
                              (duenio.isEmpty() ? QString() : QStringLiteral(" OWNER ") + Identificador(duenio)));
    }
    // CREATE DATABASE stays outside this try, so a name already taken or a failed creation does
    // not reach the drop below: what it removes is a database this call made.
    try {
        Conexion c;
        ParametrosConexion p = servidor;
        p.motor = Motor::Postgres;
        p.base = base;
        c.Open(p);
        // Tables and functions belong to the role that creates them, so the session takes on the
        // owner's before the schema runs; otherwise they would be the administrator's.
        if (!duenio.isEmpty()) Administra(c, QStringLiteral("SET ROLE ") + Identificador(duenio));
        CreaEsquema(c, conDemo, carpeta);
        c.Close();
    } catch (...) {
        // A failure of the cleanup is swallowed so that the `throw` below passes on the first
        // error, the one that tells what went wrong.
        try {
            BorraBasePostgres(servidor, base);
        } catch (...) {
        }
        throw;
    }
}

void BorraBasePostgres(const ParametrosConexion& servidor, const QString& base) {
    Conexion admin;
    AbreAdministracion(admin, servidor);
    // FORCE ends the other sessions on that database; with any of them open the server would
    // refuse to drop it.
    Administra(admin, QStringLiteral("DROP DATABASE IF EXISTS ") + Identificador(base) + QStringLiteral(" WITH (FORCE)"));
}

bool CreaRolPostgres(const ParametrosConexion& servidor, const QString& rol, const QString& clave) {
    Conexion admin;
    AbreAdministracion(admin, servidor);
    // False means the role was there and its password stays as it was. CreaRol passes this on, and
    // the undoing of a failed run depends on it to leave such a role in place.
    if (ExisteRol(admin, rol)) return false;
    const QString verificador = Verificador(admin, rol, clave);
    // CREATE ROLE takes no bound values, so the hash goes in as a literal. Statement and error
    // text share this opening, and the error ends it with asterisks.
    const QString inicio = QStringLiteral("CREATE ROLE ") + Identificador(rol) +
                           QStringLiteral(" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION PASSWORD ");
    Administra(admin, inicio + Literal(verificador), inicio + QStringLiteral("'********'"));
    return true;
}

QString NombreGrupo(const QString& base, GrupoEscritorio grupo) {
    // Roles belong to the whole server, so the database's name keeps the companies apart: "tienda"
    // gives tienda_cajeros. The form, base plus one underscore plus group, is relied on where
    // ZQ_AJUSTES_GRUPOS is filled. A value outside the enum falls to the lowest group.
    switch (grupo) {
        case GrupoEscritorio::Supervisores: return base + QStringLiteral("_supervisores");
        case GrupoEscritorio::Administradores: return base + QStringLiteral("_administradores");
        case GrupoEscritorio::Cajeros:
        default: return base + QStringLiteral("_cajeros");
    }
}

bool LeeGrupoEscritorio(const QString& texto, GrupoEscritorio& grupo) {
    // Blanks around the word and letter case do not count. On an unknown word `grupo` is left as
    // it was.
    const QString t = texto.trimmed().toLower();
    if (t == u"cajeros") grupo = GrupoEscritorio::Cajeros;
    else if (t == u"supervisores") grupo = GrupoEscritorio::Supervisores;
    else if (t == u"administradores") grupo = GrupoEscritorio::Administradores;
    else return false;
    return true;
}


void OtorgaPrivilegiosGrupos(const ParametrosConexion& servidor, const QString& base, const QString& duenio) {
    const QString cajeros = NombreGrupo(base, GrupoEscritorio::Cajeros);
    const QString supervisores = NombreGrupo(base, GrupoEscritorio::Supervisores);
    const QString administradores = NombreGrupo(base, GrupoEscritorio::Administradores);
    // PostgreSQL cuts names at 63 bytes, and the size is taken in UTF-8, where "ñ" counts two.
    // "_administradores" adds 16: a base of 47 plain letters gives 63 and fits, one of 48 gives 64
    // and is refused. All three names are checked before the first statement, so a refusal leaves
    // nothing made.
    for (const QString& g : {cajeros, supervisores, administradores})
        if (g.toUtf8().size() > 63) throw Falla(QStringLiteral("El nombre del rol \"%1\" pasa de 63 letras: use una base de nombre más corto.").arg(g));
    {
        Conexion admin;
        AbreAdministracion(admin, servidor);
        // Each group takes in the one below it: a supervisor does a clerk's work, an administrator a supervisor's.
        const QString inicio = QStringLiteral("CREATE ROLE %1 NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION");
        // Each role and membership is looked for before it is made, so the function can run again
        // on a database that has them. Through the chain of grants, a right given to cajeros
        // reaches all three groups.
        if (!ExisteRol(admin, cajeros)) Administra(admin, inicio.arg(Identificador(cajeros)));
        if (!ExisteRol(admin, supervisores)) Administra(admin, inicio.arg(Identificador(supervisores)));
        if (!ExisteRol(admin, administradores)) Administra(admin, inicio.arg(Identificador(administradores)));
        if (!EsMiembro(admin, supervisores, cajeros))
            Administra(admin, QStringLiteral("GRANT %1 TO %2").arg(Identificador(cajeros), Identificador(supervisores)));
        if (!EsMiembro(admin, administradores, supervisores))
            Administra(admin, QStringLiteral("GRANT %1 TO %2").arg(Identificador(supervisores), Identificador(administradores)));
        // The owner's functions tell the session that holds a CAE request from a later one with
        // its process number by the session's start, which the server shows only to this role.
        if (!EsMiembro(admin, duenio, QStringLiteral("pg_read_all_stats"))) {
            try {
                Administra(admin, QStringLiteral("GRANT pg_read_all_stats TO ") + Identificador(duenio));
            } catch (const ExcepcionBD&) {
                // The owner of several databases may be given it by another creation at the same time.
                if (!EsMiembro(admin, duenio, QStringLiteral("pg_read_all_stats"))) throw;
            }
        }
    }
    Conexion c;
    AbreBase(c, servidor, base);
    // The files run again over what is there: the server's notices of what it skips say nothing.
    Administra(c, QStringLiteral("SET client_min_messages = warning"));
    // Servers before 15 let everyone create in the public schema, which belongs to the administrator there.
    Administra(c, QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"));
    // From here on the statements run as the owner, so the functions the guard files create belong
    // to it, and those marked SECURITY DEFINER run with its rights. The steps above need the
    // administrator and have to come before.
    Administra(c, QStringLiteral("SET ROLE ") + Identificador(duenio));
    // The guards' functions, also on a database made before them.
    for (const QString& archivo : ArchivosConfianza()) {
        QFile confianza(archivo);
        if (!confianza.open(QIODevice::ReadOnly)) throw Falla(QStringLiteral("No se pudo leer %1.").arg(confianza.fileName()));
        EjecutaDdlNativo(c, QString::fromUtf8(confianza.readAll()), confianza.fileName());
    }
    const QString d = Identificador(duenio);
    const QString esquema = QStringLiteral("public");
    // Every right the groups had goes first: what they may do is what the table of rights says.
    QStringList sentencias{
        QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"),
        QStringLiteral("REVOKE ALL ON DATABASE ") + Identificador(base) + QStringLiteral(" FROM PUBLIC"),
    };
    for (const QString& g : {cajeros, supervisores, administradores}) {
        const QString r = Identificador(g);
        sentencias << QStringLiteral("REVOKE ALL ON DATABASE ") + Identificador(base) + QStringLiteral(" FROM ") + r
                   << QStringLiteral("REVOKE ALL ON SCHEMA public FROM ") + r
                   << QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM ") + r
                   << QStringLiteral("REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM ") + r
                   << QStringLiteral("REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public FROM ") + r;
        // The proposal's schemas (db/schema/pg/06-propuesta.sql): its views are given below, its
        // owner's tables never.
        for (const char* otro : {"zq_propuesta", "zq_borrador"})
            sentencias << QStringLiteral("REVOKE ALL ON SCHEMA %1 FROM %2").arg(QLatin1String(otro), r)
                       << QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2").arg(QLatin1String(otro), r)
                       << QStringLiteral("REVOKE ALL ON ALL FUNCTIONS IN SCHEMA %1 FROM %2").arg(QLatin1String(otro), r);
        // ON ALL TABLES and its like reach what exists now; the default privileges cover what the
        // owner makes later.
        for (const char* tipo : {"TABLES", "SEQUENCES", "FUNCTIONS"})
            sentencias << QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 IN SCHEMA public REVOKE ALL ON %2 FROM %3")
                              .arg(d, QString::fromLatin1(tipo), r);
    }
    // A function that runs with its owner's rights is for the groups the table names alone.
    for (const QString& f : FuncionesDelDuenio(c))
        sentencias << QStringLiteral("REVOKE ALL ON FUNCTION ") + f + QStringLiteral(" FROM PUBLIC");
    // Each revoke takes effect by itself, before the first grant. A run that stops between the two
    // leaves the groups short of rights until another one, which starts again from the revokes,
    // gets to the end.
    for (const QString& sql : sentencias) Administra(c, sql);
    for (const PermisoGrupo& p : PermisosGrupos()) {
        const QString grupo = Identificador(NombreGrupo(base, p.grupo));
        // The first word tells the kind of object: "esquema zq_borrador" gives SCHEMA zq_borrador,
        // since mid(8) cuts the word and its blank; "secuencia X" gives SEQUENCE X, "función X"
        // each overload of X, and a bare name a table or view. A table, sequence or function that
        // the database does not have leaves `destinos` empty, and the row is passed over with no
        // error. The text is read as UTF-8 for the accent in "función".
        const QString objeto = QString::fromUtf8(p.objeto);
        const QString privilegios = QString::fromLatin1(p.privilegios);
        const QString columnas = QString::fromLatin1(p.columnas).trimmed();
        QStringList destinos;
        if (objeto == u"base") {
            destinos << QStringLiteral("DATABASE ") + Identificador(base);
        } else if (objeto == u"esquema") {
            destinos << QStringLiteral("SCHEMA ") + esquema;
        } else if (objeto.startsWith(QLatin1String("esquema "))) {
            destinos << QStringLiteral("SCHEMA ") + objeto.mid(8);
        } else if (objeto.startsWith(QLatin1String("secuencia "))) {
            if (ExisteTabla(c, objeto.mid(10))) destinos << QStringLiteral("SEQUENCE ") + objeto.mid(10);
        } else if (objeto.startsWith(QStringLiteral("función "))) {
            for (const QString& f : FuncionesLlamadas(c, objeto.mid(8))) destinos << QStringLiteral("FUNCTION ") + f;
        } else if (ExisteTabla(c, objeto)) {
            destinos << QStringLiteral("TABLE ") + objeto;
        }
        for (const QString& destino : destinos) {
            // A column list binds only the privilege it follows: each one of the row gets its own.
            QStringList derechos;
            // "SELECT, UPDATE" with the columns "A, B" becomes "SELECT (A, B), UPDATE (A, B)".
            // With the list written once at the end, SELECT would cover the whole table.
            for (const QString& d : privilegios.split(u',', Qt::SkipEmptyParts))
                derechos << (columnas.isEmpty() ? d.trimmed() : d.trimmed() + QStringLiteral(" (") + columnas + u')');
            Administra(c, QStringLiteral("GRANT ") + derechos.join(QStringLiteral(", ")) + QStringLiteral(" ON ") + destino +
                              QStringLiteral(" TO ") + grupo);
        }
    }
    // The settings each group's desk writes and the secrets it reads, for the guards of settings.
    sentencias = {QStringLiteral("DELETE FROM ZQ_AJUSTES_GRUPOS")};
    // Each right in the list makes a row: "X, Y" makes two. The group is stored without the
    // database's name: for "tienda", mid(7) of tienda_cajeros is cajeros. An empty `valor` is
    // stored as NULL, not as empty text.
    for (const AjusteGrupo& a : AjustesGrupos())
        for (const QString& derecho : QString::fromLatin1(a.derechos).split(u',', Qt::SkipEmptyParts))
            sentencias << QStringLiteral("INSERT INTO ZQ_AJUSTES_GRUPOS (GRUPO, CLAVE, DERECHO, VALOR) VALUES (%1, %2, %3, %4)")
                              .arg(Literal(NombreGrupo(base, a.grupo).mid(base.size() + 1)), Literal(QString::fromLatin1(a.clave)),
                                   Literal(derecho.trimmed()),
                                   *a.valor ? Literal(QString::fromLatin1(a.valor)) : QStringLiteral("NULL"));
    sentencias << QStringLiteral("SELECT zq_protege_tablas()");
    for (const QString& sql : sentencias) Administra(c, sql);
}

void CreaRolUsuario(const ParametrosConexion& servidor, const QString& base, const QString& usuario, const QString& clave,
                    GrupoEscritorio grupo) {
    const QString rol = RolDeUsuario(base, usuario);
    // The same limit as for the groups: a longer name would be cut by the server and could fall on
    // another user's role.
    if (rol.toUtf8().size() > 63) throw Falla(QStringLiteral("El nombre del rol \"%1\" pasa de 63 letras.").arg(rol));
    {
        Conexion admin;
        AbreAdministracion(admin, servidor);
        const QString verificador = Verificador(admin, rol, ClaveRolDeUsuario(clave));
        // An existing role is altered, not refused, so each call sets the password and the
        // attributes anew. CreaRolPostgres, in contrast, leaves an existing role alone.
        const bool existe = ExisteRol(admin, rol);
        const QString inicio = (existe ? QStringLiteral("ALTER ROLE ") : QStringLiteral("CREATE ROLE ")) + Identificador(rol) +
                               QStringLiteral(" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION PASSWORD ");
        Administra(admin, inicio + Literal(verificador), inicio + QStringLiteral("'********'"));
        // One group at a time: the one asked for now.
        for (GrupoEscritorio g : {GrupoEscritorio::Cajeros, GrupoEscritorio::Supervisores, GrupoEscritorio::Administradores}) {
            // The groups must have been made by OtorgaPrivilegiosGrupos. Moving a user from
            // cajeros to supervisores, the first turn revokes cajeros, the second grants
            // supervisores and the third does nothing; the clerk's rights still arrive through
            // supervisores.
            const QString n = NombreGrupo(base, g);
            if (!ExisteRol(admin, n))
                throw Falla(QStringLiteral("La base \"%1\" no tiene sus grupos (falta el rol \"%2\"): créelos con crea-pg --existente.").arg(base, n));
            const bool miembro = EsMiembro(admin, rol, n);
            if (g == grupo && !miembro) Administra(admin, QStringLiteral("GRANT %1 TO %2").arg(Identificador(n), Identificador(rol)));
            if (g != grupo && miembro) Administra(admin, QStringLiteral("REVOKE %1 FROM %2").arg(Identificador(n), Identificador(rol)));
        }
    }
    // The server checks the password at the login: the users' table keeps no digest of it.
}

void QuitaRolUsuario(const ParametrosConexion& servidor, const QString& base, const QString& usuario) {
    const QString rol = RolDeUsuario(base, usuario);
    {
        Conexion admin;
        AbreAdministracion(admin, servidor);
        // Asked first so that a missing role gets this message, and not the server's refusal of
        // the DROP OWNED in BorraRol.
        if (!ExisteRol(admin, rol)) throw Falla(QStringLiteral("El rol \"%1\" no existe.").arg(rol));
    }
    BorraRol(servidor, base, rol);
}

namespace {
[[noreturn]] void FallaApertura(Conexion& c, const ErrorBD& e) {
    // Errors is replaced whole after closing, so the connection is left closed and holding just
    // the error thrown, not those of earlier attempts.
    c.Close();
    c.Errors = {e};
    throw ExcepcionBD(e);
}

// The server's databases whose name is `nombre` but for letter case.
QStringList BasesDeNombre(Conexion& c, const QString& nombre) {
    QSqlQuery q(c.bd());
    q.prepare(QStringLiteral("SELECT datname::text FROM pg_database WHERE lower(datname::text) = lower(?) ORDER BY 1"));
    q.addBindValue(nombre);
    if (!q.exec()) throw ExcepcionBD(MapeaErrorMotor(q.lastError(), Motor::Postgres));
    QStringList r;
    while (q.next()) r << q.value(0).toString();
    return r;
}

// The other forms of the company's name a login tries: as the desk's server file writes its
// section (the name the company was made with, which the server keeps in its letters), then in
// capitals and in small letters.
QStringList OtrasFormasDelNombre(const QString& tipeada) {
    QStringList formas;
    for (const QString& seccion : ArchivoIni::LeeSecciones(ArchivoBasesServidor()))
        if (seccion.trimmed().compare(tipeada, Qt::CaseInsensitive) == 0) formas << seccion.trimmed();
    formas << tipeada.toUpper() << tipeada.toLower();
    QStringList r;
    // Typing "tienda" with a section "Tienda" in the file gives Tienda, TIENDA and tienda. The
    // form typed, already tried, and the repeats are dropped, which leaves Tienda and TIENDA. They
    // are tried in this order.
    for (const QString& n : std::as_const(formas))
        if (n != tipeada && !r.contains(n)) r << n;
    return r;
}
}  // namespace

QString AbreComoUsuarioDeBase(Conexion& c, const ParametrosConexion& p) {
    const QString tipeada = p.base.trimmed();
    // The user's part of the role is needed to name its role under the other forms of the company;
    // when it is empty, the first error is thrown as it came. The name returned is the one that
    // opened the connection, which may differ from p.base in its letters.
    const QString usuario = UsuarioDeRol(p.base, p.usuario);
    try {
        c.Open(p);
        return p.base;
    } catch (const ExcepcionBD& primero) {
        // Only a company, login or password the server does not know may be the company in
        // other letters; a server that is full, closing or failing says so in its own words.
        if (usuario.isEmpty() || !RechazoPorNombreOClave(primero.error.SQLState)) throw;
        // The role of a company is named by the company as the server keeps it: the same user
        // is another role under the name in other letters.
        for (const QString& nombre : OtrasFormasDelNombre(tipeada)) {
            ParametrosConexion q = p;
            q.base = nombre;
            q.usuario = RolDeUsuario(nombre, usuario);
            try {
                c.Open(q);
            } catch (const ExcepcionBD& otra) {
                // A refusal of name or password moves on to the next form. Any other failure is
                // not about the form of the name, so it ends the search and is reported.
                if (RechazoPorNombreOClave(otra.error.SQLState)) continue;
                FallaApertura(c, otra.error);
            }
            QStringList nombres;
            try {
                // The server's list of databases can be read only once some form has been let in.
                // Typing "tienda" with Tienda and TIENDA on the server is refused with both names
                // in the message, though one of them opened; with Tienda alone, that name is
                // returned.
                nombres = BasesDeNombre(c, tipeada);
            } catch (const ExcepcionBD& e) {
                FallaApertura(c, e.error);
            }
            // The company typed exists as typed: its own refusal stands, whichever other lets in.
            if (nombres.contains(tipeada)) FallaApertura(c, primero.error);
            if (nombres.size() > 1)
                FallaApertura(c, ErrorPropio(errbd::kFallaGeneral,
                                             QStringLiteral("En el servidor hay más de una empresa \"%1\" con otras mayúsculas y "
                                                            "minúsculas (%2): escriba su nombre exacto.")
                                                 .arg(tipeada, nombres.join(QStringLiteral(", "))),
                                             4060));
            return nombre;
        }
        // Refused under every form of the name: the server does not tell a company that is not
        // there from a wrong password, so neither does the box.
        ErrorBD e = ErrorPropio(errbd::kFallaGeneral,
                                QStringLiteral("No se encontró la empresa \"%1\" en el servidor para el usuario \"%2\" con esa clave.")
                                    .arg(tipeada, usuario),
                                4060);
        // The first refusal's SQLState is kept, so that code looking at it still sees a refused
        // login under the new text.
        e.SQLState = primero.error.SQLState;
        FallaApertura(c, e);
    }
}

QList<UsuarioDeBase> UsuariosDeBase(const ParametrosConexion& servidor, const QString& base) {
    Conexion c;
    AbreBase(c, servidor, base);
    QSqlQuery q(c.bd());
    // A NULL in either flag counts as 0: such a row is a user, not a group, and no administrator.
    // Only a 1 makes an administrator. DISTINCT works on name and flag together.
    if (!q.exec(QStringLiteral("SELECT DISTINCT btrim(NOMBRE::text), coalesce(ADMINISTRADOR, 0) FROM TA_USUARIOS "
                               "WHERE coalesce(ESGRUPO, 0) = 0 ORDER BY 1")))
        throw ExcepcionBD(MapeaErrorMotor(q.lastError(), Motor::Postgres));
    QList<UsuarioDeBase> r;
    while (q.next()) r << UsuarioDeBase{q.value(0).toString(), q.value(1).toInt() == 1};
    return r;
}
QString ArchivoBasesServidor() { return QDir(identidad::CarpetaDatos()).filePath(QStringLiteral("BasesPostgres.ini")); }

QString ClaveAlAzar() {
    // These 57 signs leave out I, O, l, 0 and 1, easily mistaken for one another when copied by
    // hand. Drawing 24 of them from the system's random source gives about 140 bits.
    static const QString kSignos = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString clave;
    for (int i = 0; i < 24; ++i) clave += kSignos[QRandomGenerator::system()->bounded(int(kSignos.size()))];
    return clave;
}

namespace {
const char kUso[] =
    "uso: crea-base-pg HOST[:PORT] BASE [--demo] [--usuario U] [--rol R] [--claves ARCHIVO|-] [--existente] [--supervisores A,B]\n"
    "     crea-base-pg HOST[:PORT] BASE --usuario-escritorio NOMBRE [--grupo cajeros|supervisores|administradores] [--usuario U] [--claves ARCHIVO|-]\n"
    "     crea-base-pg HOST[:PORT] BASE --quita-usuario NOMBRE [--usuario U] [--claves ARCHIVO|-]\n";

struct Claves {
    QString administrador, duenio;
    // These tell a password given from one left out. For a new owner, leaving it out means one is
    // made up; for the owner of an existing database, that the password stays as it is.
    bool hayAdministrador = false, hayDuenio = false;
    // By the user's name in capitals.
    QHash<QString, QString> usuarios;
};

// "clave=", "clave-rol=" and "usuario NOMBRE=" lines; blank lines and "#" comments skipped.
// The value is everything after the first "=", blanks included.
Claves LeeClaves(QIODevice& origen, const QString& nombre) {
    Claves c;
    int numero = 0;
    while (!origen.atEnd()) {
        QString linea = QString::fromUtf8(origen.readLine());
        ++numero;
        while (linea.endsWith(u'\n') || linea.endsWith(u'\r')) linea.chop(1);
        if (linea.trimmed().isEmpty() || linea.trimmed().startsWith(u'#')) continue;
        const qsizetype igual = linea.indexOf(u'=');
        // With no "=", `igual` is -1 and left(-1) gives the whole line, which the test below
        // rejects before it is used as a name. "usuario Ana= x" is kept as ANA with the value "
        // x", and a name given twice keeps the last value. The messages show the line's number and
        // at most the name, not the value.
        const QString clave = linea.left(igual).trimmed();
        const QString valor = linea.mid(igual + 1);
        if (igual < 0 || valor.isEmpty())
            throw Falla(QStringLiteral("%1, línea %2: se espera \"clave=...\", \"clave-rol=...\" o \"usuario NOMBRE=...\".").arg(nombre).arg(numero));
        if (clave.compare(u"clave", Qt::CaseInsensitive) == 0) c.administrador = valor, c.hayAdministrador = true;
        else if (clave.compare(u"clave-rol", Qt::CaseInsensitive) == 0) c.duenio = valor, c.hayDuenio = true;
        else if (clave.startsWith(QLatin1String("usuario "), Qt::CaseInsensitive) && !clave.mid(8).trimmed().isEmpty())
            c.usuarios.insert(clave.mid(8).trimmed().toUpper(), valor);
        else throw Falla(QStringLiteral("%1, línea %2: \"%3\" no es clave, clave-rol ni usuario NOMBRE.").arg(nombre).arg(numero).arg(clave));
    }
    return c;
}

// A role made by this run, with the password it got and whether it was made up here.
struct RolCreado {
    QString nombre;
    QString clave;
    bool alAzar = false;
    bool creado = false;
};

RolCreado CreaRol(const ParametrosConexion& servidor, const QString& nombre, const QString& clave, bool hayClave) {
    // The password in the result is the role's only when `creado` ends up true. A role that
    // existed did not get it, so the caller shows it in that case alone.
    RolCreado r{nombre, hayClave ? clave : ClaveAlAzar(), !hayClave, false};
    r.creado = CreaRolPostgres(servidor, nombre, r.clave);
    return r;
}

// Undoes the roles this run made (their rights in `base` first, when the database stays).
void QuitaRoles(const ParametrosConexion& servidor, const QString& base, const QStringList& roles) {
    for (const QString& r : roles) {
        // This runs while another error waits to be reported, so each step swallows its own
        // failure and the next role still gets its turn.
        try {
            if (!base.isEmpty()) {
                Conexion c;
                AbreBase(c, servidor, base);
                Administra(c, QStringLiteral("DROP OWNED BY ") + Identificador(r));
            }
        } catch (const ExcepcionBD&) {
        }
        try {
            Conexion admin;
            AbreAdministracion(admin, servidor);
            // IF EXISTS because the list may hold groups that were noted down before they were
            // made.
            Administra(admin, QStringLiteral("DROP ROLE IF EXISTS ") + Identificador(r));
        } catch (const ExcepcionBD&) {
        }
    }
}

QString TextoGrupo(GrupoEscritorio g) {
    // The same words LeeGrupoEscritorio accepts for --grupo; both have to change together.
    switch (g) {
        case GrupoEscritorio::Supervisores: return QStringLiteral("supervisores");
        case GrupoEscritorio::Administradores: return QStringLiteral("administradores");
        case GrupoEscritorio::Cajeros:
        default: return QStringLiteral("cajeros");
    }
}

// One user's login role; the password given, or one made up and shown once.
void RolDeUnUsuario(const ParametrosConexion& servidor, const QString& base, const QString& usuario, GrupoEscritorio grupo,
                    const Claves& claves, QTextStream& salida, QStringList* creados) {
    const QString rol = RolDeUsuario(base, usuario);
    // LeeClaves keeps the names in capitals, hence toUpper. With no password given one is made up
    // even for a role that exists, and CreaRolUsuario sets it, so that user's old password stops
    // working.
    const auto dada = claves.usuarios.constFind(usuario.trimmed().toUpper());
    const bool hayClave = dada != claves.usuarios.constEnd();
    const QString clave = hayClave ? *dada : ClaveAlAzar();
    bool existia = false;
    {
        Conexion admin;
        AbreAdministracion(admin, servidor);
        // Asked before CreaRolUsuario, which makes or alters the role without telling which. A
        // role that was already there stays out of `creados`, so undoing a failed run does not
        // drop it.
        existia = ExisteRol(admin, rol);
    }
    CreaRolUsuario(servidor, base, usuario, clave, grupo);
    if (creados && !existia) *creados << rol;
    salida << "Usuario \"" << usuario.trimmed() << "\": rol \"" << rol << "\" (" << TextoGrupo(grupo) << ") "
           << (existia ? "actualizado" : "creado");
    if (!hayClave) salida << ", con la clave " << clave << " (se muestra sólo esta vez; es también su clave en el escritorio)";
    salida << ".\n";
}

// The shared login of earlier versions goes: nobody logs in for everyone.
void QuitaRolEscritorios(const ParametrosConexion& servidor, const QString& base, QTextStream& salida) {
    const QString viejo = base + QStringLiteral("_escritorios");
    {
        Conexion admin;
        AbreAdministracion(admin, servidor);
        if (!ExisteRol(admin, viejo)) return;
    }
    BorraRol(servidor, base, viejo);
    salida << "El rol compartido \"" << viejo << "\" ya no existe: cada escritorio entra con el rol de su usuario.\n";
}

QString DuenioDe(const ParametrosConexion& servidor, const QString& base) {
    Conexion admin;
    AbreAdministracion(admin, servidor);
    // The commands for a single user call this too and drop the result: it gives them a clear
    // error when the database is not there.
    const QVariant d = ValorConsulta(admin, QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = ?"), {base});
    if (!d.isValid()) throw Falla(QStringLiteral("La base de datos \"%1\" no existe.").arg(base));
    return d.toString();
}
}  // namespace

int CreaBaseDesdeArgumentos(const QStringList& argumentos) {
    QTextStream salida(stdout);
    QTextStream errores(stderr);
    QFile entrada;
    // Opening standard input does not wait for anything; it is read only with "--claves -".
    entrada.open(stdin, QIODevice::ReadOnly);
    return CreaBaseDesdeArgumentos(argumentos, salida, errores, entrada);
}

// Returns 0 when done, 2 when the arguments cannot be used, before any connection is made, and 1
// when an ExcepcionBD stops the work. Passwords come from `entrada` or a file, not from the
// arguments.
int CreaBaseDesdeArgumentos(const QStringList& argumentos, QTextStream& salida, QTextStream& errores, QIODevice& entrada) {
    QStringList posicionales;
    bool conDemo = false, existente = false;
    QString usuario, rol, archivoClaves, unUsuario, quitaUsuario, textoGrupo, listaSupervisores;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a == u"--clave" || a == u"--clave-rol" || a == u"--clave-usuario" || a == u"--clave-escritorios") {
            errores << "Las claves no se pasan en la línea de comandos, que otros usuarios del equipo pueden ver: "
                       "escríbalas en un archivo, una por línea (clave=..., clave-rol=..., usuario NOMBRE=...), "
                       "y páselo con --claves ARCHIVO, o con --claves - por la entrada estándar.\n";
            return 2;
        }
        // An option that needs a value but comes last falls through to `posicionales`, as an
        // unknown one does: "HOST BASE --rol" gives three, and the check below asks for exactly
        // two, so the usage is shown.
        if (a == u"--demo") conDemo = true;
        else if (a == u"--existente") existente = true;
        else if (a == u"--usuario" && i + 1 < argumentos.size()) usuario = argumentos[++i];
        else if (a == u"--rol" && i + 1 < argumentos.size()) rol = argumentos[++i];
        else if (a == u"--claves" && i + 1 < argumentos.size()) archivoClaves = argumentos[++i];
        else if (a == u"--usuario-escritorio" && i + 1 < argumentos.size()) unUsuario = argumentos[++i];
        else if (a == u"--quita-usuario" && i + 1 < argumentos.size()) quitaUsuario = argumentos[++i];
        else if (a == u"--grupo" && i + 1 < argumentos.size()) textoGrupo = argumentos[++i];
        else if (a == u"--supervisores" && i + 1 < argumentos.size()) listaSupervisores = argumentos[++i];
        else posicionales << a;
    }
    const bool deUnUsuario = !unUsuario.trimmed().isEmpty() || !quitaUsuario.trimmed().isEmpty();
    GrupoEscritorio grupoPedido = GrupoEscritorio::Cajeros;
    // The last test also does work: LeeGrupoEscritorio fills grupoPedido. The others keep the uses
    // apart: the demo goes with a new database alone, the commands for one user exclude the
    // options for a whole database, and --grupo needs --usuario-escritorio.
    if (posicionales.size() != 2 || (existente && conDemo) || (!unUsuario.isEmpty() && !quitaUsuario.isEmpty()) ||
        (deUnUsuario && (existente || conDemo || !listaSupervisores.isEmpty())) || (!textoGrupo.isEmpty() && unUsuario.isEmpty()) ||
        (!textoGrupo.isEmpty() && !LeeGrupoEscritorio(textoGrupo, grupoPedido))) {
        errores << kUso;
        return 2;
    }
    const QString base = posicionales[1];
    ParametrosConexion servidor;
    servidor.motor = Motor::Postgres;
    // "equipo:5433" gives the host and 5433; with no port, value(1) is empty and toInt gives 0.
    const QStringList hostPuerto = posicionales[0].split(u':');
    servidor.servidor = hostPuerto.value(0);
    servidor.puerto = hostPuerto.value(1).toInt();
    servidor.usuario = usuario;
    QStringList supervisores;
    for (const QString& s : listaSupervisores.split(u',', Qt::SkipEmptyParts)) supervisores << s.trimmed().toUpper();
    // What this run has made so far. Both are declared outside the try so that the catch can undo
    // that and leave alone what was there before.
    QStringList creados;
    bool baseCreada = false;
    try {
        Claves claves;
        if (archivoClaves == u"-") {
            claves = LeeClaves(entrada, QStringLiteral("entrada estándar"));
        } else if (!archivoClaves.isEmpty()) {
            QFile f(archivoClaves);
            if (!f.open(QIODevice::ReadOnly)) throw Falla(QStringLiteral("No se pudo leer %1.").arg(archivoClaves));
            claves = LeeClaves(f, archivoClaves);
        }
        if (claves.hayAdministrador) servidor.clave = claves.administrador;
        if (base.trimmed().isEmpty()) throw Falla(QStringLiteral("Falta el nombre de la base de datos."));

        if (!quitaUsuario.trimmed().isEmpty()) {
            DuenioDe(servidor, base);
            QuitaRolUsuario(servidor, base, quitaUsuario);
            salida << "El rol \"" << RolDeUsuario(base, quitaUsuario) << "\" ya no existe: el usuario no entra más a \"" << base << "\".\n";
            salida.flush();
            return 0;
        }
        if (!unUsuario.trimmed().isEmpty()) {
            DuenioDe(servidor, base);
            const QList<UsuarioDeBase> usuarios = UsuariosDeBase(servidor, base);
            // The user is looked up without regard to letter case, and the role is then named with
            // the table's spelling, not the one typed.
            const auto u = std::find_if(usuarios.begin(), usuarios.end(),
                                        [&](const UsuarioDeBase& x) { return x.nombre.compare(unUsuario.trimmed(), Qt::CaseInsensitive) == 0; });
            if (u == usuarios.end()) throw Falla(QStringLiteral("El usuario \"%1\" no está en TA_USUARIOS de \"%2\".").arg(unUsuario.trimmed(), base));
            GrupoEscritorio g = grupoPedido;
            // Without --grupo the table's flag decides between administrator and clerk. It says
            // nothing of supervisors, so that group has to be asked for.
            if (textoGrupo.isEmpty()) g = u->administrador ? GrupoEscritorio::Administradores : GrupoEscritorio::Cajeros;
            RolDeUnUsuario(servidor, base, u->nombre, g, claves, salida, nullptr);
            salida.flush();
            return 0;
        }

        QString duenio = rol.isEmpty() ? base : rol;
        if (existente) duenio = DuenioDe(servidor, base);
        if (!existente) {
            // The owner's role comes first because CREATE DATABASE names it. It is noted at once,
            // so that a failure in the next step removes it again.
            const RolCreado d = CreaRol(servidor, duenio, claves.duenio, claves.hayDuenio);
            if (d.creado) creados << d.nombre;
            CreaBasePostgres(servidor, base, conDemo, CarpetaBaseDatos(), duenio);
            // Set after the call returns: when CreaBasePostgres throws, it has already tried to
            // drop the database it made.
            baseCreada = true;
            salida << "Base \"" << base << "\" creada en " << posicionales[0] << (conDemo ? " con la empresa de demostración" : "")
                   << ", de \"" << duenio << "\".\n";
            if (!d.creado) salida << "El rol \"" << duenio << "\" (dueño) ya existía: su clave no cambió.\n";
            else if (d.alAzar) salida << "Rol \"" << duenio << "\" (dueño) creado, con la clave " << d.clave << " (se muestra sólo esta vez).\n";
            else salida << "Rol \"" << duenio << "\" (dueño) creado.\n";
        } else if (claves.hayDuenio) {
            // The old default (the owner's password was the database's name) ends here.
            Conexion admin;
            AbreAdministracion(admin, servidor);
            const QString inicio = QStringLiteral("ALTER ROLE ") + Identificador(duenio) + QStringLiteral(" PASSWORD ");
            Administra(admin, inicio + Literal(Verificador(admin, duenio, claves.duenio)), inicio + QStringLiteral("'********'"));
            salida << "La clave del dueño \"" << duenio << "\" cambió.\n";
        }
        // OtorgaPrivilegiosGrupos does not say which groups it makes, so the missing ones are
        // noted before it runs.
        for (GrupoEscritorio g : {GrupoEscritorio::Cajeros, GrupoEscritorio::Supervisores, GrupoEscritorio::Administradores}) {
            Conexion admin;
            AbreAdministracion(admin, servidor);
            if (!ExisteRol(admin, NombreGrupo(base, g))) creados << NombreGrupo(base, g);
        }
        OtorgaPrivilegiosGrupos(servidor, base, duenio);
        for (const UsuarioDeBase& u : UsuariosDeBase(servidor, base)) {
            // The table's flag wins over --supervisores: a name with both goes to administradores.
            // The names are in capitals on both sides, so "ana" in the list finds "Ana".
            const GrupoEscritorio g = u.administrador ? GrupoEscritorio::Administradores
                                      : supervisores.contains(u.nombre.toUpper()) ? GrupoEscritorio::Supervisores
                                                                                   : GrupoEscritorio::Cajeros;
            RolDeUnUsuario(servidor, base, u.nombre, g, claves, salida, &creados);
        }
        if (existente) {
            // The shared role goes once each user has a role of their own, so a run that fails
            // before this point leaves it in place.
            QuitaRolEscritorios(servidor, base, salida);
            salida << "Base \"" << base << "\" de \"" << duenio << "\": cada usuario tiene su rol.\n";
            if (!claves.hayDuenio)
                salida << "Si el dueño \"" << duenio << "\" aún tiene por clave el nombre de la base, cámbiela (clave-rol=).\n";
        }
        salida << "Cada escritorio entra con el usuario y la clave de quien lo usa. Los cajeros leen lo que el escritorio lee (nunca una "
                  "clave) y graban comprobantes; "
                  "los supervisores además autorizan; los administradores además cambian usuarios, los ajustes (los cajeros, sólo los de su escritorio) y puntos de venta.\n";
        salida.flush();
        return 0;
    } catch (const ExcepcionBD& e) {
        // The database goes before the roles, since the server does not drop a role that owns one.
        // An existing database stays: QuitaRoles gets its name and first clears what the new roles
        // hold in it.
        if (baseCreada) {
            try {
                BorraBasePostgres(servidor, base);
            } catch (const ExcepcionBD&) {
            }
        }
        QuitaRoles(servidor, existente ? base : QString(), creados);
        errores << e.error.Description << "\n";
        return 1;
    }
}

void CopiaBasePostgres(const ParametrosConexion& servidor, const QString& origen, const QString& destino,
                       const QString& dueno) {
    // The server refuses the copy while another session is connected to `origen`. OWNER sets the
    // owner of the database alone: the tables and functions inside keep theirs. The groups are
    // named after a database, so the copy has none of its own until OtorgaPrivilegiosGrupos runs
    // on it.
    Conexion admin;
    AbreAdministracion(admin, servidor);
    Administra(admin, QStringLiteral("CREATE DATABASE ") + Identificador(destino) + QStringLiteral(" TEMPLATE ") +
                          Identificador(origen) + (dueno.isEmpty() ? QString() : QStringLiteral(" OWNER ") + Identificador(dueno)));
}
