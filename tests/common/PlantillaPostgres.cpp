#include "PlantillaPostgres.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/ErrorBD.h"

namespace {
QString Identificador(const QString& nombre) { return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

void EjecutaAdministracion(Conexion& c, const QString& sql) {
    QSqlQuery q(c.bd());
    if (!q.exec(sql)) {
        ErrorBD e = MapeaErrorMotor(q.lastError(), Motor::Postgres);
        e.Description += QStringLiteral("\n") + sql;
        throw ExcepcionBD(e);
    }
}

}  // namespace

QString DigestoEsquema(Motor motor, bool conDemo) { return DigestoEsquema(motor, conDemo, CarpetaBaseDatos()); }

QString DigestoEsquema(Motor motor, bool conDemo, const QString& raiz) {
    const bool postgres = motor == Motor::Postgres;
    const struct {
        const char* carpeta;
        bool usada;
        bool expandida;
    } carpetas[] = {{"/schema/pg", postgres, false}, {"/schema", true, true}, {"/schema/sqlite", !postgres, true}, {"/demo", conDemo, false}};
    // Expanding every file costs each test process more than its database's copy takes: within
    // a run (its folder in ZELQUOR_PLANTILLAS_PRUEBA) the digest is kept under the files' names,
    // sizes and times, and made again when any of them changes.
    QCryptographicHash huella(QCryptographicHash::Sha1);
    huella.addData(QByteArray::number(int(motor)) + (conDemo ? "d" : "-"));
    struct Archivo {
        QString ruta;
        QByteArray nombre;  // as the digest names it
        bool expandida;
    };
    QList<Archivo> archivos;
    for (const auto& c : carpetas) {
        if (!c.usada) continue;
        const QDir d(raiz + QLatin1String(c.carpeta));
        for (const QFileInfo& i : d.entryInfoList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            archivos.append({i.filePath(), QByteArray(c.carpeta) + '/' + i.fileName().toUtf8() + '\0', c.expandida});
            huella.addData(archivos.last().nombre + QByteArray::number(i.size()) + ' ' +
                           QByteArray::number(i.lastModified().toMSecsSinceEpoch()) + '\0');
        }
    }
    const QString comun = qEnvironmentVariable("ZELQUOR_PLANTILLAS_PRUEBA");
    const QString guardado = comun.isEmpty() || !QFileInfo(comun).isDir()
                                 ? QString()
                                 : QDir(comun).filePath(QStringLiteral("digesto_") + QString::fromLatin1(huella.result().toHex()));
    if (!guardado.isEmpty()) {
        QFile f(guardado);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray d = f.readAll();
            if (d.size() == 16) return QString::fromLatin1(d);
        }
    }
    QCryptographicHash digesto(QCryptographicHash::Sha1);
    for (const Archivo& a : archivos) {
        QFile f(a.ruta);
        if (!f.open(QIODevice::ReadOnly)) continue;
        digesto.addData(a.nombre);
        const QByteArray texto = f.readAll();
        digesto.addData(a.expandida ? ExpandeTiposEsquema(QString::fromUtf8(texto), motor).toUtf8() : texto);
    }
    const QString resultado = QString::fromLatin1(digesto.result().toHex().left(16));
    if (!guardado.isEmpty()) {
        // Put in place whole: another process may be writing the same one.
        QFile f(guardado + QStringLiteral(".%1").arg(QCoreApplication::applicationPid()));
        if (f.open(QIODevice::WriteOnly) && f.write(resultado.toLatin1()) == 16 && f.flush()) {
            f.close();
            ::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(guardado).constData());
        }
        QFile::remove(f.fileName());
    }
    return resultado;
}

namespace {
QString NombrePlantilla(bool conDemo) {
    return QStringLiteral("zq_plantilla_") + DigestoEsquema(Motor::Postgres, conDemo) + (conDemo ? QStringLiteral("_demo") : QString());
}
}  // namespace

// The schema is built once on the server, as a database named by the digest of the schema
// (and demo) files, and copied for each test; each test program runs as several processes.
QString PlantillaPostgres(Conexion& admin, bool conDemo) {
    static QString hechas[2];
    QString& nombre = hechas[conDemo];
    if (!nombre.isEmpty()) return nombre;
    const QString candidato = NombrePlantilla(conDemo);
    QSqlQuery q(admin.bd());
    // The role the tests log in with ("DEMO", as on the embedded database) and the template,
    // made by whichever process comes first while the others wait.
    q.exec(QStringLiteral("SELECT pg_advisory_lock(4711)"));
    q.exec(QStringLiteral("DO $$ BEGIN CREATE ROLE \"DEMO\" LOGIN SUPERUSER; "
                          "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$"));
    q.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(candidato));
    try {
        if (!q.next()) CreaBasePostgres(admin.parametros(), candidato, conDemo);
    } catch (...) {
        q.exec(QStringLiteral("SELECT pg_advisory_unlock(4711)"));
        throw;
    }
    q.exec(QStringLiteral("SELECT pg_advisory_unlock(4711)"));
    nombre = candidato;
    return nombre;
}

QString PlantillaPostgres(const ParametrosConexion& servidor, bool conDemo) {
    Conexion admin;
    ParametrosConexion p = servidor;
    p.base = QStringLiteral("postgres");
    admin.Open(p);
    return PlantillaPostgres(admin, conDemo);
}

void CopiaPlantillaPostgres(Conexion& servidor, const QString& origen, const QString& destino, const QString& dueno) {
    EjecutaAdministracion(servidor, QStringLiteral("CREATE DATABASE ") + Identificador(destino) + QStringLiteral(" TEMPLATE ") +
                                        Identificador(origen) + QStringLiteral(" STRATEGY FILE_COPY") +
                                        (dueno.isEmpty() ? QString() : QStringLiteral(" OWNER ") + Identificador(dueno)));
}

void BorraBasePostgres(Conexion& servidor, const QString& base) {
    EjecutaAdministracion(servidor, QStringLiteral("DROP DATABASE IF EXISTS ") + Identificador(base) + QStringLiteral(" WITH (FORCE)"));
}

void BorraEmpresaPostgres(const ParametrosConexion& servidor, const QString& base) {
    if (base.isEmpty()) return;
    try {
        BorraBasePostgres(servidor, base);
        Conexion admin;
        ParametrosConexion p = servidor;
        p.base = QStringLiteral("postgres");
        admin.Open(p);
        QSqlQuery q(admin.bd());
        // The users' logins before the groups they belong to.
        q.exec(QStringLiteral("SELECT rolname FROM pg_roles WHERE rolname = '%1' OR rolname LIKE '%1.%' OR rolname LIKE '%1\\_%' "
                              "ORDER BY rolcanlogin DESC, rolname DESC").arg(base));
        QStringList roles;
        while (q.next()) roles << q.value(0).toString();
        for (const QString& rol : roles) QSqlQuery(admin.bd()).exec(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(rol));
    } catch (const ExcepcionBD&) {
    }
}

QString BorraBaseDePrueba(const ParametrosConexion& servidor, const QString& base) {
    QStringList fallas;
    try {
        Conexion admin;
        ParametrosConexion p = servidor;
        p.base = QStringLiteral("postgres");
        admin.Open(p);
        const auto lista = [&](const QString& sql) {
            QSqlQuery q(admin.bd());
            q.prepare(sql);
            q.addBindValue(base);
            q.addBindValue(base);
            if (!q.exec()) fallas << q.lastError().text();
            QStringList r;
            while (q.next()) r << q.value(0).toString();
            return r;
        };
        const auto ejecuta = [&](const QString& sql) {
            QSqlQuery q(admin.bd());
            if (!q.exec(sql)) fallas << q.lastError().text();
        };
        // The test's database and its children's, closing what is still connected to them.
        for (const QString& b : lista(QStringLiteral("SELECT datname FROM pg_database WHERE datname = ? OR starts_with(datname, ?::text || '_h')")))
            ejecuta(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(b));
        // Their users' logins ("BASE.USER") and groups ("BASE_cajeros"...), the logins first.
        for (const QString& r : lista(QStringLiteral("SELECT rolname FROM pg_roles WHERE starts_with(rolname, ?::text || '.') OR "
                                                     "starts_with(rolname, ?::text || '_') ORDER BY rolcanlogin DESC, rolname DESC")))
            ejecuta(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(r));
    } catch (const ExcepcionBD& e) {
        fallas << e.error.Description;
    }
    return fallas.join(QStringLiteral("; "));
}
