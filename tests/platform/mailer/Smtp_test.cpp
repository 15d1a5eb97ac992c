// Sending over SMTP to a server the test starts on 127.0.0.1: with STARTTLS, with or without a
// login, and each refusal mapped to its error number. Nothing crosses the network in clear: a
// server that offers no TLS gets neither the password nor the mail.
#include <gtest/gtest.h>

#include <QTcpServer>

#include "common/ServidorSmtpFalso.h"
#include "common/mime/LectorMime.h"
#include "platform/mailer/MensajeMime.h"
#include "platform/mailer/Smtp.h"

namespace {

using mailer::ServidorSmtp;
using Modo = ServidorSmtpFalso::Modo;

// The tests look for this exact text in error messages and in the bytes the server got in clear,
// so it must be a string that nothing else in a session would contain. The apostrophe also shows
// that the login carries punctuation unchanged.
const QString kClave = QStringLiteral("cl4ve'Secreta");

QByteArray Mensaje(const QString& asunto) {
    mailer::Mensaje m;
    m.deDireccion = QStringLiteral("ventas@demo.com");
    m.para = {QStringLiteral("cliente@ejemplo.com")};
    m.asunto = asunto;
    m.html = QStringLiteral("<p>Hola</p>\r\n..con punto");
    return mailer::ArmaMime(m);
}

// The accepted authorities are set through a free function and outlive a single test, so the
// fixture installs the fake server's authority before each test and goes back to the empty setting
// after it.
class Smtp : public ::testing::Test {
protected:
    void SetUp() override { mailer::FijaAutoridadesSmtp(ServidorSmtpFalso::Autoridad()); }
    void TearDown() override { mailer::FijaAutoridadesSmtp(QString()); }
};

// Each row gets a server of its own, so the counts of one message and one session belong to that
// row alone.
TEST_F(Smtp, EntregaConStartTlsConYSinLogin) {
    struct Caso {
        const char* nombre;
        Modo modo;
        QString usuario, clave;
        bool cifrado;
    };
    const QList<Caso> casos = {
        {"starttls, sin login", Modo::StartTls, QString(), QString(), true},
        {"starttls con login", Modo::StartTls, QStringLiteral("ventas@demo.com"), kClave, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServidorSmtpFalso servidor(c.modo);
        const QByteArray bytes = Mensaje(QStringLiteral("Prueba ñ"));
        // Two recipients in one call must give one message with both in its envelope, in the order
        // given, not one message for each.
        const auto r = mailer::EnviaSmtp(ServidorSmtp{QStringLiteral("127.0.0.1"), servidor.Puerto(), c.usuario, c.clave},
                                         QStringLiteral("ventas@demo.com"),
                                         {QStringLiteral("uno@ejemplo.com"), QStringLiteral("dos@ejemplo.com")}, bytes);
        // The assertion stops the test here, before mensajes[0] and sesiones[0] are read from
        // lists that a failed send may leave empty.
        ASSERT_TRUE(r.Ok()) << r.numero << " " << r.descripcion.toStdString();
        const auto mensajes = servidor.Mensajes();
        ASSERT_EQ(mensajes.size(), 1);
        EXPECT_EQ(mensajes[0].desde, "ventas@demo.com");
        EXPECT_EQ(mensajes[0].para, QStringList({QStringLiteral("uno@ejemplo.com"), QStringLiteral("dos@ejemplo.com")}));
        // Byte equality covers the whole transfer: a leading dot not restored, a changed line
        // ending or a lost last line would show here.
        EXPECT_EQ(mensajes[0].datos, bytes);
        EXPECT_EQ(LeeCorreo(mensajes[0].datos).asunto, "Prueba ñ");
        ASSERT_EQ(servidor.sesiones.size(), 1);
        const auto& ses = servidor.sesiones[0];
        EXPECT_EQ(ses.usuario, c.usuario);
        EXPECT_EQ(ses.clave, c.clave);
        // Starts as false so that a session with no MAIL command at all fails the comparison after
        // the loop.
        bool mailCifrado = false;
        for (const auto& cmd : ses.comandos) {
            if (cmd.linea.startsWith("MAIL")) mailCifrado = cmd.cifrado;
            if (cmd.linea.startsWith("AUTH")) EXPECT_TRUE(cmd.cifrado) << cmd.linea.toStdString();
        }
        EXPECT_EQ(mailCifrado, c.cifrado);
        // The guard is needed because contains() is true for an empty array, so the row without a
        // password would fail the first check.
        if (!c.clave.isEmpty()) {
            EXPECT_FALSE(servidor.RecibidoEnClaro().contains(c.clave.toUtf8()));
            // The length argument keeps the zero byte; built from the literal alone, the array
            // would end before it. A zero byte before the password is how the PLAIN login joins
            // its parts.
            EXPECT_FALSE(servidor.RecibidoEnClaro().contains(QByteArray("\0", 1) + c.clave.toUtf8()));
            // A login is sent in base64, where a search for the plain password finds nothing. That
            // the AUTH command itself is absent from the clear bytes covers that form.
            EXPECT_FALSE(servidor.RecibidoEnClaro().contains("AUTH"));
        }
    }
}

TEST_F(Smtp, CadaFallaConSuNumero) {
    // A port where nothing listens: taken and given back.
    QString cerrado;
    {
        // Listening on port 0 lets the system choose a free port. The listener closes when the
        // block ends, and its number is kept as text because ServidorSmtp takes the port as text.
        QTcpServer t;
        ASSERT_TRUE(t.listen(QHostAddress::LocalHost, 0));
        cerrado = QString::number(t.serverPort());
    }
    struct Caso {
        const char* nombre;
        Modo modo;
        bool rechazaLogin;
        // An address the server refuses. The mail goes to uno@ and nadie@, so with nadie@ refused
        // the first recipient is accepted and the second is not, and still no message may be
        // delivered.
        QString rechazado;
        QString host;       // "" → 127.0.0.1 unless vacio
        bool hostVacio;
        QString puerto;     // "" → the server's
        QString clave;
        long long numero;
        bool conecta;       // the server saw a connection
    };
    // The port rows are settled before any connection: "25a" is not a number and 70000 is above
    // 65535, the highest port. The two rows without encryption do connect, since the client learns
    // only from the server's answers that TLS is not offered.
    const QList<Caso> casos = {
        {"login rechazado", Modo::StartTls, true, QString(), QString(), false, QString(), kClave, mailer::kErrorRechazado, true},
        {"550 al destinatario", Modo::StartTls, false, QStringLiteral("nadie@ejemplo.com"), QString(), false, QString(), kClave,
         mailer::kErrorRechazado, true},
        {"sin servidor", Modo::Plano, false, QString(), QString(), false, cerrado, kClave, mailer::kErrorSinConexion, false},
        {"puerto que no es número", Modo::Plano, false, QString(), QString(), false, QStringLiteral("25a"), kClave,
         mailer::kErrorDatosCuenta, false},
        {"puerto fuera de rango", Modo::Plano, false, QString(), QString(), false, QStringLiteral("70000"), kClave,
         mailer::kErrorDatosCuenta, false},
        {"servidor vacío", Modo::Plano, false, QString(), QString(), true, QString(), kClave, 3, false},
        // A password and a server that can't encrypt: nothing is sent, the password stays home.
        {"sin cifrado con clave", Modo::Plano, false, QString(), QString(), false, QString(), kClave, mailer::kErrorSinCifrado, true},
        // Nor without one: TLS is never tried and dropped.
        {"sin cifrado sin clave", Modo::Plano, false, QString(), QString(), false, QString(), QString(), mailer::kErrorSinCifrado, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServidorSmtpFalso servidor(c.modo);
        servidor.rechazaLogin = c.rechazaLogin;
        if (!c.rechazado.isEmpty()) servidor.rechazados.insert(c.rechazado);
        const ServidorSmtp s{c.hostVacio ? QString() : QStringLiteral("127.0.0.1"), c.puerto.isEmpty() ? servidor.Puerto() : c.puerto,
                             QStringLiteral("ventas@demo.com"), c.clave};
        const auto r = mailer::EnviaSmtp(s, QStringLiteral("ventas@demo.com"),
                                         {QStringLiteral("uno@ejemplo.com"), QStringLiteral("nadie@ejemplo.com")}, Mensaje(QStringLiteral("x")));
        EXPECT_EQ(r.numero, c.numero) << r.descripcion.toStdString();
        EXPECT_FALSE(r.descripcion.isEmpty());
        EXPECT_FALSE(r.descripcion.contains(kClave));
        // Tells a refusal decided locally from one decided after talking to the server; the error
        // number alone would not show whether a connection was opened.
        EXPECT_EQ(servidor.sesiones.size() > 0, c.conecta);
        EXPECT_TRUE(servidor.Mensajes().isEmpty());
        EXPECT_FALSE(servidor.RecibidoEnClaro().contains(kClave.toUtf8()));
        // In the row with the refused recipient MAIL FROM does reach the server, but inside TLS,
        // so the search is made in the clear bytes and not in the list of commands.
        EXPECT_FALSE(servidor.RecibidoEnClaro().contains("MAIL FROM"));
    }
}

// A refusal is told in the server's own words: its last reply line, printable and bounded.
TEST_F(Smtp, UnRechazoDiceLaRespuestaDelServidor) {
    struct Caso {
        const char* nombre;
        bool rechazaLogin;
        QString rechazado;
        QByteArray rechazoDatos;
        QByteArray rechazoSaludo;
        long long numero;
        // The reply line expected after the fixed prefix. The comparison is of the whole
        // description, so extra text before or after the line fails too.
        QString linea;
    };
    // With "554 " in front the reply has 604 characters. The row expects "554 " and 508 more, so
    // the line is cut at 512.
    const QString largo(600, u'x');
    // In the reply of several lines the hyphen after the code announces another line and a space
    // marks the last, which is the one shown. In the row with control characters the two in a row,
    // \x01 and \x1b, become a single space, while the printable "[2J" stays.
    const QList<Caso> casos = {
        {"554 al mensaje", false, QString(), "554 5.7.1 Relay denied", {}, static_cast<long long>(8), QStringLiteral("554 5.7.1 Relay denied")},
        {"saludo rechazado", false, QString(), QByteArray(), "554 5.7.1 Acceso denegado a 127.0.0.1", static_cast<long long>(8),
         QStringLiteral("554 5.7.1 Acceso denegado a 127.0.0.1")},
        {"respuesta de varias líneas: la última", false, QString(), "554-5.7.1 Politica local\r\n554 5.7.1 Relay denied", {},
         static_cast<long long>(8), QStringLiteral("554 5.7.1 Relay denied")},
        {"451 transitorio", false, QString(), "451 4.3.0 intente mas tarde", {}, static_cast<long long>(8),
         QStringLiteral("451 4.3.0 intente mas tarde")},
        {"signos de control fuera", false, QString(), QByteArray("554 5.7.1 mal\x01\x1b[2Jdito"), {}, static_cast<long long>(8),
         QStringLiteral("554 5.7.1 mal [2Jdito")},
        {"una línea larga se corta", false, QString(), "554 " + largo.toUtf8(), {}, static_cast<long long>(8),
         QStringLiteral("554 ") + largo.left(508)},
        {"login rechazado", true, QString(), QByteArray(), {}, mailer::kErrorRechazado, QStringLiteral("535 5.7.8 credenciales rechazadas")},
        {"destinatario rechazado", false, QStringLiteral("nadie@ejemplo.com"), QByteArray(), {}, mailer::kErrorRechazado,
         QStringLiteral("550 5.1.1 buzon inexistente")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServidorSmtpFalso servidor(Modo::StartTls);
        servidor.rechazaLogin = c.rechazaLogin;
        if (!c.rechazado.isEmpty()) servidor.rechazados.insert(c.rechazado);
        servidor.rechazoDatos = c.rechazoDatos;
        // Only the row "saludo rechazado" fills this. The others leave it empty and are refused
        // later, at the login, the recipient or the message.
        servidor.rechazoSaludo = c.rechazoSaludo;
        const auto r = mailer::EnviaSmtp(ServidorSmtp{QStringLiteral("127.0.0.1"), servidor.Puerto(), QStringLiteral("ventas@demo.com"), kClave},
                                         QStringLiteral("ventas@demo.com"), {QStringLiteral("nadie@ejemplo.com")},
                                         Mensaje(QStringLiteral("x")));
        EXPECT_EQ(r.numero, c.numero) << r.descripcion.toStdString();
        EXPECT_EQ(r.descripcion, QStringLiteral("El servidor de correo respondió: ") + c.linea);
        EXPECT_FALSE(r.descripcion.contains(kClave));
        EXPECT_TRUE(servidor.Mensajes().isEmpty());
    }
}

// The fixture has just installed the authority, so it is taken away again before the send; the
// server's certificate then comes from an authority the client doesn't know. The session must
// exist, which shows the client got as far as the server, yet hold no AUTH command.
TEST_F(Smtp, CertificadoDeAutoridadDesconocidaNoSeAcepta) {
    mailer::FijaAutoridadesSmtp(QString());
    ServidorSmtpFalso servidor(Modo::StartTls);
    const auto r = mailer::EnviaSmtp(ServidorSmtp{QStringLiteral("127.0.0.1"), servidor.Puerto(), QStringLiteral("v@demo.com"), kClave},
                                     QStringLiteral("v@demo.com"), {QStringLiteral("c@ejemplo.com")}, Mensaje(QStringLiteral("x")));
    EXPECT_FALSE(r.Ok());
    ASSERT_EQ(servidor.sesiones.size(), 1);
    for (const auto& cmd : servidor.sesiones[0].comandos) EXPECT_FALSE(cmd.linea.startsWith("AUTH")) << cmd.linea.toStdString();
    EXPECT_TRUE(servidor.Mensajes().isEmpty());
}

// A sender made of one blank counts as missing, as does an empty list of recipients. The server
// offers no TLS, so a send that got as far as connecting would end in kErrorSinCifrado;
// kErrorFaltanDatos and no session show that the addresses are checked first.
TEST_F(Smtp, SinRemitenteNiDestinatarioFaltanDatos) {
    ServidorSmtpFalso servidor(Modo::Plano);
    const ServidorSmtp s{QStringLiteral("127.0.0.1"), servidor.Puerto(), QString(), QString()};
    EXPECT_EQ(mailer::EnviaSmtp(s, QStringLiteral(" "), {QStringLiteral("c@e.com")}, "x").numero, mailer::kErrorFaltanDatos);
    EXPECT_EQ(mailer::EnviaSmtp(s, QStringLiteral("a@b.com"), {}, "x").numero, mailer::kErrorFaltanDatos);
    EXPECT_TRUE(servidor.sesiones.isEmpty());
}

// An address that would write envelope commands of its own never reaches the server.
TEST_F(Smtp, DireccionQueNoSirveNoSeEnvia) {
    ServidorSmtpFalso servidor(Modo::Plano);
    const ServidorSmtp s{QStringLiteral("127.0.0.1"), servidor.Puerto(), QString(), QString()};
    // The rows cover line breaks, a closing angle bracket, an inner space, a missing at sign, an
    // empty part on either side of it, surrounding brackets, quotes and a letter outside ASCII.
    const QString malas[] = {QStringLiteral("c@e.com\r\nRCPT TO:<otro@e.com>"), QStringLiteral("c@e.com>\nDATA"),
                             QStringLiteral("c e@e.com"), QStringLiteral("sinarroba"), QStringLiteral("@e.com"),
                             QStringLiteral("c@"), QStringLiteral("<c@e.com>"), QStringLiteral("c\"x\"@e.com"),
                             QStringLiteral("ñandú@e.com")};
    // Each address is tried as the second recipient, after a good one, and then as the sender. The
    // first call fails if only the head of the list is checked.
    for (const QString& d : malas) {
        EXPECT_EQ(mailer::EnviaSmtp(s, QStringLiteral("v@demo.com"), {QStringLiteral("bien@e.com"), d}, "x").numero,
                  mailer::kErrorFaltanDatos)
            << d.toStdString();
        EXPECT_EQ(mailer::EnviaSmtp(s, d, {QStringLiteral("bien@e.com")}, "x").numero, mailer::kErrorFaltanDatos)
            << d.toStdString();
        EXPECT_FALSE(mailer::DireccionUsable(d)) << d.toStdString();
    }
    EXPECT_TRUE(servidor.sesiones.isEmpty());
    // The second address has blanks around it, so they are dropped before the address is judged;
    // apostrophe, plus sign and subdomains are allowed.
    for (const QString& d : {QStringLiteral("c@e.com"), QStringLiteral(" o'brien+x@sub.e.com.ar ")})
        EXPECT_TRUE(mailer::DireccionUsable(d)) << d.toStdString();
}

// A line break in an address of the headers opens no header of its own.
TEST_F(Smtp, DireccionConSaltoNoAbreCabeceras) {
    mailer::Mensaje m;
    m.deDireccion = QStringLiteral("v@demo.com\r\nBcc: espia@e.com");
    m.para = {QStringLiteral("c@e.com\nX-Inyectada: 1")};
    m.asunto = QStringLiteral("x");
    m.html = QStringLiteral("<p>x</p>");
    const QByteArray bytes = mailer::ArmaMime(m);
    // The headers end at the first empty line. Splitting at '\n' alone also finds a line opened by
    // a bare line feed, which is what the recipient's address carries.
    const QByteArray cabeceras = bytes.left(bytes.indexOf("\r\n\r\n"));
    for (const QByteArray& l : cabeceras.split('\n')) {
        EXPECT_FALSE(l.startsWith("Bcc:")) << l.toStdString();
        EXPECT_FALSE(l.startsWith("X-Inyectada:")) << l.toStdString();
    }
    // Equal counts mean that each line feed has its carriage return. A bare '\n' copied from the
    // address would raise the second count and not the first.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
}

}  // namespace
