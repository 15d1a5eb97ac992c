// The password handed to a restarted desk through an inherited pipe: read back whole once, the
// variable gone afterwards, and anything that is not such a pipe refused without waiting.
#include <gtest/gtest.h>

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

}  // namespace
