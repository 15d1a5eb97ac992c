// A test that starts desks of its own as child processes leaves nothing of them on the shared
// server: a child killed after it made its database and roles is cleaned up by its parent's end,
// so parallel runs of the multi-desk tests do not fill the server with what their children left.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <csignal>
#include <cstdio>

#include "common/BaseDePrueba.h"

namespace {

const char* kPapel = "ZQ_HIJOS_PAPEL";

class EscritoriosHijos : public BaseDePrueba {
protected:
    void SetUp() override {
        if (!EnPostgres()) GTEST_SKIP() << "sólo con ZELQUOR_MOTOR=postgres: un archivo embebido es del proceso";
        BaseDePrueba::SetUp();
    }
    // The program started again as `papel` ("padre" or "hijo"); its output once it ended.
    static QByteArray Corre(const QString& papel, int* codigo, bool* muerto = nullptr) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kPapel), papel);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EscritoriosHijos.Hijo")});
        EXPECT_TRUE(p.waitForFinished(300000));
        if (codigo) *codigo = p.exitCode();
        if (muerto) *muerto = p.exitStatus() == QProcess::CrashExit;
        return p.readAllStandardOutput() + p.readAllStandardError();
    }
    // The value after "CLAVE " on a line of the output.
    static QString Linea(const QByteArray& salida, const char* clave) {
        for (const QByteArray& l : salida.split('\n'))
            if (l.startsWith(QByteArray(clave) + ' ')) return QString::fromUtf8(l.mid(qstrlen(clave) + 1)).trimmed();
        return {};
    }
    // The server's databases and roles whose name begins with `nombre`.
    QStringList DelServidor(const QString& nombre) {
        Conexion admin;
        ParametrosConexion p = ServidorPostgres();
        p.base = QStringLiteral("postgres");
        admin.Open(p);
        QSqlQuery q(admin.bd());
        q.prepare(QStringLiteral("SELECT datname::text FROM pg_database WHERE starts_with(datname, ?::text) UNION ALL "
                                 "SELECT rolname::text FROM pg_roles WHERE starts_with(rolname, ?::text) ORDER BY 1"));
        q.addBindValue(nombre);
        q.addBindValue(nombre);
        EXPECT_TRUE(q.exec());
        QStringList r;
        while (q.next()) r << q.value(0).toString();
        return r;
    }
};

// The processes: a parent test that starts a child desk, which is killed once its set-up made
// its database (and, on the clerk's login, its roles).
TEST_F(EscritoriosHijos, Hijo) {
    if (!qEnvironmentVariableIsSet(kPapel)) GTEST_SKIP() << "sólo como proceso hijo";
    if (qEnvironmentVariable(kPapel) == u"hijo") {
        printf("BASE %s\n", qPrintable(basePostgres));
        fflush(stdout);
        ::raise(SIGKILL);
    }
    printf("PADRE %s\n", qPrintable(basePostgres));
    int codigo = 0;
    bool muerto = false;
    const QByteArray salida = Corre(QStringLiteral("hijo"), &codigo, &muerto);
    EXPECT_TRUE(muerto);
    const QString hijo = Linea(salida, "BASE");
    ASSERT_FALSE(hijo.isEmpty()) << salida.toStdString();
    printf("HIJO %s\n", qPrintable(hijo));
    // What the child left when it died, for its parent's end to clean up.
    const QStringList quedan = DelServidor(hijo);
    EXPECT_TRUE(quedan.contains(hijo)) << quedan.join(u' ').toStdString();
    if (ComoCajero()) EXPECT_TRUE(quedan.contains(hijo + QStringLiteral(".DEMO"))) << quedan.join(u' ').toStdString();
    printf("QUEDAN %s\n", qPrintable(quedan.join(u' ')));
    fflush(stdout);
}

TEST_F(EscritoriosHijos, LaLimpiezaQuitaLoQueDejaUnHijoMuerto) {
    int codigo = -1;
    const QByteArray salida = Corre(QStringLiteral("padre"), &codigo);
    EXPECT_EQ(codigo, 0) << salida.toStdString();
    const QString padre = Linea(salida, "PADRE");
    const QString hijo = Linea(salida, "HIJO");
    ASSERT_FALSE(padre.isEmpty()) << salida.toStdString();
    ASSERT_FALSE(hijo.isEmpty()) << salida.toStdString();
    // The child had left its database (and its logins and groups) behind.
    EXPECT_FALSE(Linea(salida, "QUEDAN").isEmpty()) << salida.toStdString();
    // Nothing of the child after the parent ended, nor of the parent's test but the slot a
    // clerk's test held (its database name, its groups and login, kept for the next test).
    EXPECT_EQ(DelServidor(hijo), QStringList()) << hijo.toStdString();
    QStringList propios = DelServidor(padre);
    if (padre.startsWith(QLatin1String("zq_cajero")))
        propios.removeIf([&](const QString& n) {
            return n == padre + QStringLiteral(".DEMO") || n == padre + QStringLiteral("_cajeros") ||
                   n == padre + QStringLiteral("_supervisores") || n == padre + QStringLiteral("_administradores");
        });
    EXPECT_EQ(propios, QStringList()) << padre.toStdString();
}

}  // namespace
