#include "access/BaseServidor.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include "access/ErrorBD.h"
#include "platform/utilidades/Utilidades.h"

namespace {
// A name as a quoted identifier; the database and role names keep their letter case.
QString Identificador(const QString& nombre) {
    return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString Literal(const QString& texto) { return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\''; }

// Statements of administration, run as they are, outside any transaction.
void Administra(Conexion& c, const QString& sql) {
    QSqlQuery q(c.bd());
    if (!q.exec(sql)) {
        ErrorBD e = MapeaErrorMotor(q.lastError(), Motor::Postgres);
        e.Description += QStringLiteral("\n") + sql;
        throw ExcepcionBD(e);
    }
}

bool ExisteBase(Conexion& c, const QString& base) {
    QSqlQuery q(c.bd());
    q.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ") + Literal(base));
    return q.next();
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

void CreaRolPostgres(const ParametrosConexion& servidor, const QString& rol, const QString& clave) {
    Conexion admin;
    AbreAdministracion(admin, servidor);
    QSqlQuery q(admin.bd());
    q.exec(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ") + Literal(rol));
    if (q.next()) return;
    Administra(admin, QStringLiteral("CREATE ROLE ") + Identificador(rol) + QStringLiteral(" LOGIN PASSWORD ") + Literal(clave));
}

int CreaBaseDesdeArgumentos(const QStringList& argumentos) {
    QTextStream salida(stdout);
    QTextStream errores(stderr);
    QStringList posicionales;
    bool conDemo = false;
    QString usuario, clave, rol, claveRol;
    bool hayClaveRol = false;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a == u"--demo") conDemo = true;
        else if (a == u"--usuario" && i + 1 < argumentos.size()) usuario = argumentos[++i];
        else if (a == u"--clave" && i + 1 < argumentos.size()) clave = argumentos[++i];
        else if (a == u"--rol" && i + 1 < argumentos.size()) rol = argumentos[++i];
        else if (a == u"--clave-rol" && i + 1 < argumentos.size()) { claveRol = argumentos[++i]; hayClaveRol = true; }
        else posicionales << a;
    }
    if (posicionales.size() != 2) {
        errores << "uso: crea-base-pg HOST[:PORT] BASE [--demo] [--usuario U] [--clave C] [--rol R [--clave-rol C]]\n";
        return 2;
    }
    ParametrosConexion servidor;
    servidor.motor = Motor::Postgres;
    const QStringList hostPuerto = posicionales[0].split(u':');
    servidor.servidor = hostPuerto.value(0);
    servidor.puerto = hostPuerto.value(1).toInt();
    servidor.usuario = usuario;
    servidor.clave = clave;
    const QString base = posicionales[1];
    try {
        if (!rol.isEmpty()) CreaRolPostgres(servidor, rol, hayClaveRol ? claveRol : rol);
        CreaBasePostgres(servidor, base, conDemo, CarpetaBaseDatos(), rol);
        salida << "Base \"" << base << "\" creada en " << posicionales[0] << (conDemo ? " con la empresa de demostración" : "")
               << (rol.isEmpty() ? QString() : QStringLiteral(", de \"%1\"").arg(rol)) << ".\n";
        return 0;
    } catch (const ExcepcionBD& e) {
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
