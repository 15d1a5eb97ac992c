// The password handed to a restarted desk through an inherited pipe: read back whole once, the
// variable gone afterwards, and anything that is not such a pipe refused without waiting.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/utilidades/CanalClave.h"

namespace {

class CanalClave : public ::testing::Test {
protected:
    void TearDown() override { qunsetenv(canal_clave::kVariable); }
    static void Nombra(const QByteArray& valor) { qputenv(canal_clave::kVariable, valor); }
};

TEST_F(CanalClave, LaClaveLlegaUnaVezYElCanalSeCierra) {
    for (const QString& enviada : {QStringLiteral("pw'1"), QStringLiteral("clave con blancos y ñ €"), QString(QChar(0x1F600))}) {
        const int fd = canal_clave::Abre(enviada);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);  // a child inherits it
        Nombra(QByteArray::number(fd));
        QString leida;
        ASSERT_TRUE(canal_clave::Toma(leida));
        EXPECT_EQ(leida, enviada);
        EXPECT_FALSE(qEnvironmentVariableIsSet(canal_clave::kVariable));
        EXPECT_EQ(fcntl(fd, F_GETFD), -1);  // closed by the reader
        EXPECT_FALSE(canal_clave::Toma(leida));  // read once
    }
}

TEST_F(CanalClave, SoloUnTuboQueNoSeaLaEntradaNiLaSalida) {
    QString clave = QStringLiteral("sin tocar");
    EXPECT_FALSE(canal_clave::Toma(clave));  // no variable
    for (const QByteArray& valor : {QByteArray("0"), QByteArray("2"), QByteArray("x"), QByteArray("-1"), QByteArray("999999")}) {
        Nombra(valor);
        EXPECT_FALSE(canal_clave::Toma(clave)) << valor.constData();
        EXPECT_FALSE(qEnvironmentVariableIsSet(canal_clave::kVariable));
    }
    // An open file that is not a pipe is neither read nor closed.
    char plantilla[] = "/tmp/canalXXXXXX";
    const int archivo = mkstemp(plantilla);
    ASSERT_GE(archivo, 0);
    unlink(plantilla);
    Nombra(QByteArray::number(archivo));
    EXPECT_FALSE(canal_clave::Toma(clave));
    EXPECT_NE(fcntl(archivo, F_GETFD), -1);
    close(archivo);
    EXPECT_EQ(clave, QStringLiteral("sin tocar"));
}

TEST_F(CanalClave, UnTuboQueSigueAbiertoNoHaceEsperar) {
    int extremos[2];
    ASSERT_EQ(pipe(extremos), 0);
    ASSERT_EQ(write(extremos[1], "abc", 3), 3);
    Nombra(QByteArray::number(extremos[0]));
    QString clave;
    EXPECT_TRUE(canal_clave::Toma(clave));  // the writer still open: what is there, at once
    EXPECT_EQ(clave, QStringLiteral("abc"));
    close(extremos[1]);
}

TEST_F(CanalClave, ClaveDemasiadoLargaNoSeEnvia) {
    EXPECT_EQ(canal_clave::Abre(QString(5000, QLatin1Char('a'))), -1);
}

constexpr char kHijoCanal[] = "ZELQUOR_PRUEBA_CANAL_HIJO";

// The child: takes the password as the desk does at its start, says what it got, and waits for
// the parent to close its input.
TEST(CanalClaveHijo, Hijo) {
    if (!qEnvironmentVariableIsSet(kHijoCanal)) GTEST_SKIP() << "sólo como proceso hijo";
    QString clave;
    const bool ok = canal_clave::Toma(clave);
    std::printf("\nhecho|%s|%s|\n", ok ? "ok" : "mal", clave.toUtf8().toHex().constData());
    std::fflush(stdout);
    char c;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
}

// "./zelquor.sh run" hands the password on as its own functions do: a password given in the
// environment is put on a pipe, the script starts again and reads it back, and hands it to the
// desk on a pipe of its own. The desk (here a child taking it as the desk does) gets it whole,
// and neither its environment nor its command line holds it.
TEST_F(CanalClave, ElGuionLaEntregaComoLaTomaElEscritorio) {
    QFile guion(QStringLiteral(ZELQUOR_DIR_FUENTES "/zelquor.sh"));
    ASSERT_TRUE(guion.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(guion.readAll());
    QString funciones;
    for (const char* nombre : {"entrega_clave", "toma_clave"}) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\\n%1\\(\\) \\{\\n.*?\\n\\}\\n").arg(QLatin1String(nombre)),
                               QRegularExpression::DotMatchesEverythingOption)
                .match(texto);
        ASSERT_TRUE(m.hasMatch()) << nombre;
        funciones += m.captured(0);
    }
    const QString pasos = funciones + QStringLiteral(R"(
set -euo pipefail
entrega_clave "$1"
unset CLAVE
toma_clave
[ "$CLAVE" = "$1" ] || { echo "el guion leyó otra clave" >&2; exit 3; }
[ -z "${ZELQUOR_CLAVE_FD+x}" ] && ! [ -e /dev/fd/3 ] || { echo "quedó el canal abierto" >&2; exit 4; }
entrega_clave "$CLAVE"
unset CLAVE
exec "$2" --gtest_filter=CanalClaveHijo.Hijo
)");
    const QString unica = QStringLiteral("s3creta-") + QUuid::createUuid().toString(QUuid::Id128);
    for (const QString& enviada : {unica, unica + QStringLiteral(" con blancos, ñ y € \n'\"$x\n")}) {
        SCOPED_TRACE(enviada.toStdString());
        QProcess p;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QString::fromLatin1(kHijoCanal), QStringLiteral("1"));
        entorno.remove(QString::fromLatin1(canal_clave::kVariable));
        p.setProcessEnvironment(entorno);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral("bash"), {QStringLiteral("-c"), pasos, QStringLiteral("bash"), enviada,
                                         QCoreApplication::applicationFilePath()});
        ASSERT_TRUE(p.waitForStarted());
        QByteArray dicho;
        while (!(dicho.contains("\nhecho|") && dicho.endsWith("|\n")) && p.state() == QProcess::Running)
            if (!p.waitForReadyRead(120000)) break;
            else dicho += p.readAllStandardOutput();
        const auto leido = [&](const char* que) {
            QFile f(QStringLiteral("/proc/%1/%2").arg(p.processId()).arg(QLatin1String(que)));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray bloque = leido("environ"), linea = leido("cmdline");
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0);
        dicho += p.readAllStandardOutput();
        const qsizetype desde = dicho.indexOf("\nhecho|");
        ASSERT_GE(desde, 0) << dicho.constData();
        const QByteArray linea0 = dicho.mid(desde + 1);
        EXPECT_EQ(linea0.left(linea0.indexOf('\n')), "hecho|ok|" + enviada.toUtf8().toHex() + '|');
        ASSERT_FALSE(bloque.isEmpty());
        EXPECT_FALSE(bloque.contains(enviada.toUtf8())) << bloque.constData();
        EXPECT_FALSE(linea.contains(enviada.toUtf8()));
        EXPECT_TRUE(linea.contains("--gtest_filter=CanalClaveHijo.Hijo"));  // the child itself was read
    }
}

}  // namespace
