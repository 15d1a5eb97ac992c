// The serial port of the ticket printers on a pty pair: line settings, the bytes that leave,
// the default devices, and failures to open and to write.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/ParSerie.h"
#include "platform/serial/PuertoSerie.h"

namespace {

TEST(PuertoSerie, AbreConLaLineaDeLaImpresoraYEnviaBytesWindows1252) {
    ParSerie par;
    ASSERT_TRUE(par.Valido());
    serie::PuertoSerie puerto;
    ASSERT_TRUE(puerto.Abre(par.Esclavo())) << puerto.Error().toStdString();
    EXPECT_TRUE(puerto.Abierto());
    EXPECT_EQ(puerto.Dispositivo(), par.Esclavo());
    EXPECT_TRUE(puerto.Error().isEmpty());

    termios t{};
    ASSERT_TRUE(par.Linea(t));
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    // Raw output: a line feed is not turned into CR LF on the way.
    EXPECT_EQ(t.c_oflag & OPOST, 0u);

    struct Caso {
        QString texto;
        QByteArray bytes;
    } casos[] = {
        {QStringLiteral("Ñandú café €\n"), QByteArray("\xD1" "and\xFA" " caf\xE9 \x80\n")},
        {QString(QChar(0x1B)) + QStringLiteral("!") + QChar(0) + QStringLiteral("\r"), QByteArray("\x1B!\0\r", 4)},
        {QString(QChar(0x1D)) + QStringLiteral("V") + QChar(0), QByteArray("\x1DV\0", 3)},
        {QStringLiteral("sin lugar: \u4E2D\n"), QByteArray("sin lugar: ?\n")},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(puerto.Envia(c.texto)) << puerto.Error().toStdString();
        EXPECT_EQ(par.LeeBytes(static_cast<int>(c.bytes.size())), c.bytes) << c.texto.toStdString();
    }
    EXPECT_TRUE(puerto.Envia(QString()));
    puerto.Cierra();
    EXPECT_FALSE(puerto.Abierto());
}

TEST(PuertoSerie, DispositivoPorDefectoDelNumero) {
    const struct {
        int numero;
        const char* dispositivo;
    } casos[] = {{1, "/dev/ttyS0"}, {2, "/dev/ttyS1"}, {12, "/dev/ttyS11"}, {0, ""}, {-3, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(serie::PuertoSerie::DispositivoPorDefecto(c.numero), QString::fromLatin1(c.dispositivo)) << c.numero;
}

TEST(PuertoSerie, SinNombreAbreElDispositivoDelNumero) {
    serie::PuertoSerie puerto;
    EXPECT_EQ(puerto.Puerto(), 1);
    puerto.FijaPuerto(30000);
    EXPECT_FALSE(puerto.Abre(QStringLiteral("  ")));
    EXPECT_EQ(puerto.Dispositivo(), "/dev/ttyS29999");
    EXPECT_TRUE(puerto.Error().contains("/dev/ttyS29999")) << puerto.Error().toStdString();

    puerto.FijaPuerto(0);
    EXPECT_FALSE(puerto.Abre());
    EXPECT_FALSE(puerto.Error().isEmpty());
    EXPECT_FALSE(puerto.Abierto());
}

TEST(PuertoSerie, FallasAlAbrirYAlEnviarSeInforman) {
    QTemporaryDir carpeta;
    serie::PuertoSerie puerto;
    // Not a device, and no such file.
    for (const QString& d : {carpeta.filePath("no-existe"), carpeta.path()}) {
        EXPECT_FALSE(puerto.Abre(d)) << d.toStdString();
        EXPECT_FALSE(puerto.Abierto());
        EXPECT_FALSE(puerto.Error().isEmpty());
    }
    EXPECT_FALSE(puerto.Envia(QStringLiteral("x")));
    EXPECT_FALSE(puerto.Error().isEmpty());

    ParSerie par;
    ASSERT_TRUE(par.Valido());
    ASSERT_TRUE(puerto.Abre(par.Esclavo())) << puerto.Error().toStdString();
    par.CierraMaestro();  // the printer went away
    EXPECT_FALSE(puerto.Envia(QStringLiteral("linea\n")));
    EXPECT_TRUE(puerto.Error().startsWith(par.Esclavo())) << puerto.Error().toStdString();
    puerto.Cierra();
}

TEST(PuertoSerie, ReabrirCierraElAnterior) {
    ParSerie uno, otro;
    ASSERT_TRUE(uno.Valido() && otro.Valido());
    serie::PuertoSerie puerto;
    ASSERT_TRUE(puerto.Abre(uno.Esclavo()));
    ASSERT_TRUE(puerto.Abre(otro.Esclavo()));
    ASSERT_TRUE(puerto.Envia(QStringLiteral("B")));
    EXPECT_EQ(otro.LeeBytes(1), "B");
    EXPECT_TRUE(uno.LeeDisponible().isEmpty());
}

}  // namespace
