#pragma once
// A PostgreSQL server of a test's own, on a free loopback port, that the test may stop and
// start again without touching the server the other tests share. Its programs come from
// ZELQUOR_PG_BIN; as root they run as the user named in ZELQUOR_PG_RUNAS ("runuser -u postgres --").
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include "access/Conexion.h"

class ServidorPrivado {
public:
    ServidorPrivado() = default;
    ServidorPrivado(const ServidorPrivado&) = delete;
    ServidorPrivado& operator=(const ServidorPrivado&) = delete;
    ~ServidorPrivado() {
        if (carpeta_.isEmpty()) return;
        Corre(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), Datos(), QStringLiteral("-m"), QStringLiteral("immediate"),
                                         QStringLiteral("stop")});
        QDir(carpeta_).removeRecursively();
    }

    static bool Disponible() { return !qEnvironmentVariableIsEmpty("ZELQUOR_PG_BIN"); }

    // Makes the cluster and starts it, with the server settings `ajustes` ("-c max_connections=3")
    // at every start; the error in `error` when it cannot.
    bool Inicia(QString* error, const QString& ajustes = QString()) {
        ajustes_ = ajustes;
        bin_ = qEnvironmentVariable("ZELQUOR_PG_BIN");
        como_ = qEnvironmentVariable("ZELQUOR_PG_RUNAS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        {
            QTcpServer libre;
            if (!libre.listen(QHostAddress::LocalHost, 0)) return Falla(error, QStringLiteral("sin puerto libre"));
            puerto_ = libre.serverPort();
        }
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zelquor-privado-XXXXXX"));
        if (!dir.isValid()) return Falla(error, QStringLiteral("sin carpeta temporal"));
        dir.setAutoRemove(false);
        carpeta_ = dir.path();
        QFile::setPermissions(carpeta_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        const int u = como_.indexOf(QStringLiteral("-u"));
        if (u >= 0 && u + 1 < como_.size() &&
            QProcess::execute(QStringLiteral("chown"), {como_[u + 1], carpeta_}) != 0)
            return Falla(error, QStringLiteral("no se pudo dar la carpeta a ") + como_[u + 1]);
        QString salida;
        if (!Corre(QStringLiteral("initdb"), {QStringLiteral("-D"), Datos(), QStringLiteral("-U"), QStringLiteral("zelquor"),
                                              QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                              QStringLiteral("--locale=C.UTF-8")},
                   &salida))
            return Falla(error, QStringLiteral("initdb: ") + salida);
        if (!Arranca()) return Falla(error, QStringLiteral("pg_ctl start falló"));
        return true;
    }
    bool Detiene() {
        return Corre(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), Datos(), QStringLiteral("-m"), QStringLiteral("fast"),
                                                QStringLiteral("-w"), QStringLiteral("stop")});
    }
    bool Arranca() {
        return Corre(QStringLiteral("pg_ctl"),
                     {QStringLiteral("-D"), Datos(), QStringLiteral("-o"),
                      QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 %3").arg(puerto_).arg(carpeta_, ajustes_),
                      QStringLiteral("-l"), carpeta_ + QStringLiteral("/log"), QStringLiteral("-w"), QStringLiteral("start")});
    }
    // A smart shutdown asked for and not waited for: the sessions open go on, new ones are refused
    // until the last one ends and the server stops.
    bool PideDetencion() {
        return Corre(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), Datos(), QStringLiteral("-m"), QStringLiteral("smart"),
                                                QStringLiteral("-W"), QStringLiteral("stop")});
    }
    ParametrosConexion Parametros() const {
        ParametrosConexion p;
        p.motor = Motor::Postgres;
        p.servidor = QStringLiteral("127.0.0.1");
        p.puerto = puerto_;
        p.usuario = QStringLiteral("zelquor");
        return p;
    }
    QString NombreServidor() const { return QStringLiteral("pg:127.0.0.1:%1").arg(puerto_); }

private:
    QString Datos() const { return carpeta_ + QStringLiteral("/data"); }
    static bool Falla(QString* error, const QString& texto) {
        if (error) *error = texto;
        return false;
    }
    bool Corre(const QString& programa, const QStringList& argumentos, QString* salida = nullptr) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString ruta = bin_ + QLatin1Char('/') + programa;
        if (como_.isEmpty()) p.start(ruta, argumentos);
        else p.start(como_.first(), como_.mid(1) + QStringList{ruta} + argumentos);
        const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (salida) *salida = QString::fromLocal8Bit(p.readAll());
        return ok;
    }

    QString bin_;
    QStringList como_;
    QString carpeta_;
    QString ajustes_;
    int puerto_ = 0;
};
