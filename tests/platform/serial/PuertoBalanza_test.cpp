// The scale's serial port on a pty pair: line settings taken or refused, the line as opened,
// requests out, answers in as text with their event, and the failures reported.
#include <gtest/gtest.h>

#include <QSerialPort>
#include <QSignalSpy>

#include "common/ParSerie.h"
#include "platform/serial/PuertoBalanza.h"

namespace {

TEST(PuertoBalanza, SettingsAceptadosYRechazados) {
    const struct {
        const char* texto;
        bool acepta;
    } casos[] = {
        {"9600,n,8,1", true},     {"115200,E,7,2", true}, {"31250,m,5,1", true}, {"2400,S,6,1", true}, {"4800,o,8,1", true},
        {"9600,n,8,1.5", false},  {"9600,x,8,1", false},  {"9600,n,4,1", false}, {"9600,n,9,1", false},
        {"rapido,n,8,1", false},  {"0,n,8,1", false},     {"9600,n,8", false},   {"", false},
    };
    for (const auto& c : casos) {
        serie::PuertoBalanza p;
        EXPECT_EQ(p.FijaSettings(QString::fromLatin1(c.texto)), c.acepta) << c.texto;
        EXPECT_EQ(p.Error().isEmpty(), c.acepta) << c.texto;
    }
}

// Parity and data bits as the port is given them: a pty keeps its own, so they are read here.
TEST(PuertoBalanza, ParidadYBitsDeLosSettings) {
    const struct {
        const char* texto;
        int paridad, datos, parada;
    } casos[] = {
        {"9600,n,8,1", QSerialPort::NoParity, 8, QSerialPort::OneStop},
        {"19200,E,7,2", QSerialPort::EvenParity, 7, QSerialPort::TwoStop},
        {"4800,o,6,1", QSerialPort::OddParity, 6, QSerialPort::OneStop},
        {"1200,M,5,2", QSerialPort::MarkParity, 5, QSerialPort::TwoStop},
        {"2400,s,7,1", QSerialPort::SpaceParity, 7, QSerialPort::OneStop},
    };
    for (const auto& c : casos) {
        serie::PuertoBalanza p;
        ASSERT_TRUE(p.FijaSettings(QString::fromLatin1(c.texto))) << c.texto;
        EXPECT_EQ(p.Paridad(), c.paridad) << c.texto;
        EXPECT_EQ(p.BitsDatos(), c.datos) << c.texto;
        EXPECT_EQ(p.BitsParada(), c.parada) << c.texto;
        // A refused text leaves the line as it was.
        EXPECT_FALSE(p.FijaSettings(QStringLiteral("9600,x,8,1")));
        EXPECT_EQ(p.Paridad(), c.paridad) << c.texto;
        EXPECT_EQ(p.BitsDatos(), c.datos) << c.texto;
    }
}

// Each modem line that changed gives its event, in the control's order; one that stayed gives none.
TEST(PuertoBalanza, EventosDeLasLineasDelModem) {
    const int cts = QSerialPort::ClearToSendSignal, dsr = QSerialPort::DataSetReadySignal,
              cd = QSerialPort::DataCarrierDetectSignal, ri = QSerialPort::RingIndicatorSignal;
    const int otras = QSerialPort::DataTerminalReadySignal | QSerialPort::RequestToSendSignal;
    const struct {
        int antes, ahora;
        QList<int> eventos;
    } casos[] = {
        {0, 0, {}},
        {0, cts, {3}},
        {cts, 0, {3}},
        {dsr, 0, {4}},
        {0, cd, {5}},
        {0, ri, {6}},
        {cts | dsr, cts | dsr, {}},
        {0, otras, {}},
        {ri | cd, cts | dsr, {3, 4, 5, 6}},
        {cts | otras, dsr, {3, 4}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(serie::PuertoBalanza::EventosDeLineas(c.antes, c.ahora), c.eventos) << c.antes << " -> " << c.ahora;
}

TEST(PuertoBalanza, AbreConLaLineaDeLosSettingsYElFlujo) {
    const struct {
        const char* settings;
        int flujo;
        speed_t velocidad;
        bool dosParada;
        bool rtscts, xonxoff;
    } casos[] = {
        {"9600,n,8,1", 0, B9600, false, false, false},
        {"19200,e,7,2", 1, B19200, true, false, true},
        {"4800,O,8,1", 0, B4800, false, false, false},
        {"4800,e,8,1", 2, B4800, false, true, false},
        {"115200,n,8,1", 3, B115200, false, true, false},
    };
    for (const auto& c : casos) {
        ParSerie par;
        ASSERT_TRUE(par.Valido());
        serie::PuertoBalanza p;
        ASSERT_TRUE(p.FijaSettings(QString::fromLatin1(c.settings)));
        ASSERT_TRUE(p.FijaHandshaking(c.flujo));
        ASSERT_TRUE(p.Abre(par.Esclavo())) << p.Error().toStdString();
        termios t{};
        ASSERT_TRUE(par.Linea(t));
        EXPECT_EQ(cfgetospeed(&t), c.velocidad) << c.settings;
        // A pty keeps 8 bits without parity whatever it is told: those two are not looked at here.
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.dosParada) << c.settings;
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rtscts) << c.settings;
        EXPECT_EQ((t.c_iflag & (IXON | IXOFF)) != 0, c.xonxoff) << c.settings;
    }
}

TEST(PuertoBalanza, PedidoSaleYRespuestaEntraComoTexto) {
    ParSerie par;
    ASSERT_TRUE(par.Valido());
    serie::PuertoBalanza p;
    ASSERT_TRUE(p.Abre(par.Esclavo())) << p.Error().toStdString();
    EXPECT_TRUE(p.FijaBreak(false)) << p.Error().toStdString();
    ASSERT_TRUE(p.Envia(QByteArray(1, '\x05')));
    EXPECT_EQ(par.LeeBytes(1), QByteArray(1, '\x05'));

    QSignalSpy eventos(&p, &serie::PuertoBalanza::Evento);
    ASSERT_TRUE(par.Escribe(QByteArray("  12,5\xB0kg")));
    ASSERT_TRUE(eventos.wait(20000));
    EXPECT_EQ(eventos.first().first().toInt(), serie::PuertoBalanza::kRecibido);
    QString leido;
    for (int i = 0; i < 20 && leido.size() < 9; ++i) {
        leido += p.Lee();
        if (leido.size() < 9) eventos.wait(20000);
    }
    // One character per byte.
    EXPECT_EQ(leido, QStringLiteral("  12,5\u00B0kg"));
    EXPECT_TRUE(p.Lee().isEmpty());
}

TEST(PuertoBalanza, FallasSeInforman) {
    serie::PuertoBalanza p;
    for (int n : {0, -2}) {
        EXPECT_FALSE(p.FijaPuerto(n)) << n;
        EXPECT_FALSE(p.Error().isEmpty());
    }
    EXPECT_EQ(p.Puerto(), 1);
    for (int n : {-1, 4, 9}) EXPECT_FALSE(p.FijaHandshaking(n)) << n;
    EXPECT_FALSE(p.Abre(QStringLiteral("/no/existe/ttyX")));
    EXPECT_TRUE(p.Error().contains(QLatin1String("/no/existe/ttyX"))) << p.Error().toStdString();
    EXPECT_FALSE(p.Abierto());
    EXPECT_FALSE(p.Envia(QByteArray("W")));
    EXPECT_FALSE(p.FijaBreak(false));
    EXPECT_TRUE(p.Lee().isEmpty());
    ASSERT_TRUE(p.FijaPuerto(30000));
    EXPECT_FALSE(p.Abre());
    EXPECT_EQ(p.Dispositivo(), QStringLiteral("/dev/ttyS29999"));
}

}  // namespace
