#include "access/BaseServidor.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include "access/ErrorBD.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"

namespace {
// A name as a quoted identifier; the database and role names keep their letter case.
QString Identificador(const QString& nombre) {
    return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString Literal(const QString& texto) { return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\''; }

// Statements of administration, run as they are, outside any transaction. A failure names the
// statement as `mostrada` gives it when it holds a secret.
void Administra(Conexion& c, const QString& sql, const QString& mostrada = QString()) {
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
    ParametrosConexion p = servidor;
    p.motor = Motor::Postgres;
    p.base = QStringLiteral("postgres");
    c.Open(p);
}
}  // namespace

ParametrosConexion ParametrosPostgres(const QString& texto) {
    ParametrosConexion p;
    p.motor = Motor::Postgres;
    p.servidor = ParametroConexion(texto, QStringLiteral("host"));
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
    try {
        Conexion c;
        ParametrosConexion p = servidor;
        p.motor = Motor::Postgres;
        p.base = base;
        c.Open(p);
        if (!duenio.isEmpty()) Administra(c, QStringLiteral("SET ROLE ") + Identificador(duenio));
        CreaEsquema(c, conDemo, carpeta);
        c.Close();
    } catch (...) {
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
    Administra(admin, QStringLiteral("DROP DATABASE IF EXISTS ") + Identificador(base) + QStringLiteral(" WITH (FORCE)"));
}

bool CreaRolPostgres(const ParametrosConexion& servidor, const QString& rol, const QString& clave) {
    Conexion admin;
    AbreAdministracion(admin, servidor);
    if (ValorConsulta(admin, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {rol}).isValid()) return false;
    // The server's own hashing (SCRAM by default), done on this side: the password itself never
    // reaches the server, its logs or an error text.
    const QByteArray usuario = rol.toUtf8();
    const QByteArray claro = clave.toUtf8();
    char* cifrada = PQencryptPasswordConn(static_cast<PGconn*>(admin.ManejadorPostgres()), claro.constData(), usuario.constData(), nullptr);
    if (!cifrada) {
        throw Falla(QStringLiteral("No se pudo preparar la clave del rol \"%1\": %2")
                        .arg(rol, QString::fromUtf8(PQerrorMessage(static_cast<PGconn*>(admin.ManejadorPostgres()))).trimmed()));
    }
    const QString verificador = QString::fromUtf8(cifrada);
    PQfreemem(cifrada);
    const QString inicio = QStringLiteral("CREATE ROLE ") + Identificador(rol) +
                           QStringLiteral(" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION PASSWORD ");
    Administra(admin, inicio + Literal(verificador), inicio + QStringLiteral("'********'"));
    return true;
}

void OtorgaPrivilegiosEscritorios(const ParametrosConexion& servidor, const QString& base, const QString& duenio,
                                  const QString& escritorios) {
    Conexion c;
    AbreBase(c, servidor, base);
    const QString e = Identificador(escritorios);
    const QString d = Identificador(duenio);
    // Servers before 15 let everyone create in the public schema, which belongs to the administrator there.
    Administra(c, QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"));
    Administra(c, QStringLiteral("SET ROLE ") + d);
    const QString sentencias[] = {
        QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"),
        QStringLiteral("REVOKE ALL ON DATABASE ") + Identificador(base) + QStringLiteral(" FROM PUBLIC"),
        QStringLiteral("GRANT CONNECT ON DATABASE ") + Identificador(base) + QStringLiteral(" TO ") + e,
        QStringLiteral("GRANT USAGE ON SCHEMA public TO ") + e,
        QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO ") + e,
        QStringLiteral("GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO ") + e,
        QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO ") + e,
        QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE ") + d +
            QStringLiteral(" IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO ") + e,
        QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE ") + d + QStringLiteral(" IN SCHEMA public GRANT USAGE ON SEQUENCES TO ") + e,
        QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE ") + d + QStringLiteral(" IN SCHEMA public GRANT EXECUTE ON FUNCTIONS TO ") + e,
    };
    for (const QString& sql : sentencias) Administra(c, sql);
}

QString ArchivoBasesServidor() { return QDir(identidad::CarpetaDatos()).filePath(QStringLiteral("BasesPostgres.ini")); }

void GuardaLoginEscritorios(const QString& base, const QString& login, const QString& clave) {
    const QString ruta = ArchivoBasesServidor();
    const QByteArray nativa = QFile::encodeName(ruta);
    struct stat st {};
    if (lstat(nativa.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        throw Falla(QStringLiteral("%1 no es un archivo común (¿un enlace?): no se escribe en él.").arg(ruta));
    // Made for its owner alone before anything is in it; O_NOFOLLOW: no link slipped in since.
    const int fd = ::open(nativa.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || fchmod(fd, 0600) != 0) {
        if (fd >= 0) ::close(fd);
        throw Falla(QStringLiteral("No se pudo escribir %1.").arg(ruta));
    }
    ::close(fd);
    // The rewrite goes through a new file beside it: made for the owner alone too.
    const mode_t anterior = umask(077);
    const bool ok = ArchivoIni::GrabaValorIni(ruta, base, QStringLiteral("LoginBase"), login) &&
                    ArchivoIni::GrabaValorIni(ruta, base, QStringLiteral("ClaveBase"), Utilidades::CifraClave(clave));
    umask(anterior);
    if (!ok || !QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner))
        throw Falla(QStringLiteral("No se pudo escribir %1.").arg(ruta));
}

QString ClaveAlAzar() {
    static const QString kSignos = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString clave;
    for (int i = 0; i < 24; ++i) clave += kSignos[QRandomGenerator::system()->bounded(int(kSignos.size()))];
    return clave;
}

namespace {
const char kUso[] =
    "uso: crea-base-pg HOST[:PORT] BASE [--demo] [--usuario U] [--rol R] [--escritorios E] [--claves ARCHIVO|-] [--existente]\n";

struct Claves {
    QString administrador, duenio, escritorios;
    bool hayAdministrador = false, hayDuenio = false, hayEscritorios = false;
};

// "clave=", "clave-rol=" and "clave-escritorios=" lines; blank lines and "#" comments skipped.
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
        const QString clave = linea.left(igual).trimmed().toLower();
        const QString valor = linea.mid(igual + 1);
        if (igual < 0 || valor.isEmpty())
            throw Falla(QStringLiteral("%1, línea %2: se espera \"clave=...\", \"clave-rol=...\" o \"clave-escritorios=...\".").arg(nombre).arg(numero));
        if (clave == u"clave") c.administrador = valor, c.hayAdministrador = true;
        else if (clave == u"clave-rol") c.duenio = valor, c.hayDuenio = true;
        else if (clave == u"clave-escritorios") c.escritorios = valor, c.hayEscritorios = true;
        else throw Falla(QStringLiteral("%1, línea %2: \"%3\" no es clave, clave-rol ni clave-escritorios.").arg(nombre).arg(numero).arg(clave));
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
    RolCreado r{nombre, hayClave ? clave : ClaveAlAzar(), !hayClave, false};
    r.creado = CreaRolPostgres(servidor, nombre, r.clave);
    return r;
}

// Undoes the roles this run made (their rights in `base` first, when the database stays).
void QuitaRoles(const ParametrosConexion& servidor, const QString& base, const QList<RolCreado>& roles) {
    for (const RolCreado& r : roles) {
        if (!r.creado) continue;
        try {
            if (!base.isEmpty()) {
                Conexion c;
                AbreBase(c, servidor, base);
                Administra(c, QStringLiteral("DROP OWNED BY ") + Identificador(r.nombre));
            }
        } catch (const ExcepcionBD&) {
        }
        try {
            Conexion admin;
            AbreAdministracion(admin, servidor);
            Administra(admin, QStringLiteral("DROP ROLE IF EXISTS ") + Identificador(r.nombre));
        } catch (const ExcepcionBD&) {
        }
    }
}

void InformaRol(QTextStream& salida, const RolCreado& r, const QString& uso) {
    if (!r.creado) {
        salida << "El rol \"" << r.nombre << "\" (" << uso << ") ya existía: su clave no cambió.\n";
        return;
    }
    salida << "Rol \"" << r.nombre << "\" (" << uso << ") creado";
    if (r.alAzar) salida << ", con la clave " << r.clave << " (se muestra sólo esta vez)";
    salida << ".\n";
}
}  // namespace

int CreaBaseDesdeArgumentos(const QStringList& argumentos) {
    QTextStream salida(stdout);
    QTextStream errores(stderr);
    QFile entrada;
    entrada.open(stdin, QIODevice::ReadOnly);
    return CreaBaseDesdeArgumentos(argumentos, salida, errores, entrada);
}

int CreaBaseDesdeArgumentos(const QStringList& argumentos, QTextStream& salida, QTextStream& errores, QIODevice& entrada) {
    QStringList posicionales;
    bool conDemo = false, existente = false;
    QString usuario, rol, escritorios, archivoClaves;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a == u"--clave" || a == u"--clave-rol" || a == u"--clave-escritorios") {
            errores << "Las claves no se pasan en la línea de comandos, que otros usuarios del equipo pueden ver: "
                       "escríbalas en un archivo, una por línea (clave=..., clave-rol=..., clave-escritorios=...), "
                       "y páselo con --claves ARCHIVO, o con --claves - por la entrada estándar.\n";
            return 2;
        }
        if (a == u"--demo") conDemo = true;
        else if (a == u"--existente") existente = true;
        else if (a == u"--usuario" && i + 1 < argumentos.size()) usuario = argumentos[++i];
        else if (a == u"--rol" && i + 1 < argumentos.size()) rol = argumentos[++i];
        else if (a == u"--escritorios" && i + 1 < argumentos.size()) escritorios = argumentos[++i];
        else if (a == u"--claves" && i + 1 < argumentos.size()) archivoClaves = argumentos[++i];
        else posicionales << a;
    }
    if (posicionales.size() != 2 || (existente && conDemo)) {
        errores << kUso;
        return 2;
    }
    const QString base = posicionales[1];
    ParametrosConexion servidor;
    servidor.motor = Motor::Postgres;
    const QStringList hostPuerto = posicionales[0].split(u':');
    servidor.servidor = hostPuerto.value(0);
    servidor.puerto = hostPuerto.value(1).toInt();
    servidor.usuario = usuario;
    if (escritorios.isEmpty()) escritorios = base + QStringLiteral("_escritorios");
    QList<RolCreado> creados;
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
        QString duenio = rol.isEmpty() ? base : rol;
        if (existente) {
            Conexion admin;
            AbreAdministracion(admin, servidor);
            const QVariant d = ValorConsulta(admin, QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = ?"), {base});
            if (!d.isValid()) throw Falla(QStringLiteral("La base de datos \"%1\" no existe.").arg(base));
            duenio = d.toString();
        }
        // A desk that could log in as the owner or the administrator would have all their rights.
        if (escritorios == duenio || (!usuario.isEmpty() && escritorios == usuario))
            throw Falla(QStringLiteral("El rol de los escritorios (\"%1\") tiene que ser otro que el dueño y el administrador.").arg(escritorios));
        // The login's file is checked before anything is made on the server.
        const QFileInfo ini(ArchivoBasesServidor());
        if (ini.isSymLink() || (ini.exists() && !ini.isFile()))
            throw Falla(QStringLiteral("%1 no es un archivo común (¿un enlace?): no se escribe en él.").arg(ini.filePath()));
        if (!existente) {
            creados << CreaRol(servidor, duenio, claves.duenio, claves.hayDuenio);
        }
        creados << CreaRol(servidor, escritorios, claves.escritorios, claves.hayEscritorios);
        const RolCreado& desks = creados.last();
        if (!existente) {
            CreaBasePostgres(servidor, base, conDemo, CarpetaBaseDatos(), duenio);
            baseCreada = true;
        }
        OtorgaPrivilegiosEscritorios(servidor, base, duenio, escritorios);
        if (existente)
            salida << "Base \"" << base << "\" de \"" << duenio << "\": se le agregó el rol de los escritorios.\n";
        else
            salida << "Base \"" << base << "\" creada en " << posicionales[0] << (conDemo ? " con la empresa de demostración" : "")
                   << ", de \"" << duenio << "\".\n";
        if (!existente) InformaRol(salida, creados.first(), QStringLiteral("dueño"));
        InformaRol(salida, desks, QStringLiteral("escritorios"));
        salida << "Los escritorios entran como \"" << escritorios
               << "\": leen y escriben filas, usan las secuencias y las funciones; no crean, cambian ni borran tablas ni roles.\n";
        // An existing role's password is only known when it was given.
        if (desks.creado || claves.hayEscritorios) {
            try {
                GuardaLoginEscritorios(base, escritorios, desks.clave);
                salida << "Su entrada quedó en " << ArchivoBasesServidor()
                       << " (sólo su dueño lo lee): copie el archivo a la carpeta de datos de cada escritorio.\n";
            } catch (const ExcepcionBD& e) {
                errores << e.error.Description << "\n";
                if (!desks.alAzar) return 1;
                // The only copy of the password is the one shown now.
                salida << "Guarde la clave de \"" << escritorios << "\" a mano: " << desks.clave << "\n";
                return 1;
            }
        } else {
            salida << "Agregue su clave a " << ArchivoBasesServidor() << " en los escritorios (\"ClaveBase\" de la sección \"" << base
                   << "\"), o pásela con clave-escritorios= para guardarla.\n";
        }
        salida.flush();
        return 0;
    } catch (const ExcepcionBD& e) {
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

void CopiaBasePostgres(const ParametrosConexion& servidor, const QString& origen, const QString& destino) {
    Conexion admin;
    AbreAdministracion(admin, servidor);
    Administra(admin, QStringLiteral("CREATE DATABASE ") + Identificador(destino) + QStringLiteral(" TEMPLATE ") +
                          Identificador(origen));
}
