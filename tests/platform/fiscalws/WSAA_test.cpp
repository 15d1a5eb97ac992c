// The authentication client against the login fake: the request is signed with the test
// client certificate and the fake verifies it against the test authority before it answers a
// ticket; bad keys give no signature and a message; a server no trusted authority vouches for
// is refused before anything is sent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include "common/ServiciosFiscalesFalsos.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "platform/fiscalws/WSAA.h"
#include "platform/fiscalws/WSFEv1.h"
#include "platform/vb/VB.h"

namespace {

using fiscalws::WSAA;

QString F(const char* nombre) { return ServidorSoapFalso::Fixture(QString::fromLatin1(nombre)); }

class WSAATest : public ::testing::Test {
protected:
    // The fixed time outlives the test object, so a null one is passed after each test, also after
    // one cut short by a failed ASSERT; otherwise the next would run at the hour fixed here.
    void TearDown() override { vb::FijaAhora(QDateTime()); }
    // Each test gets a server of its own, so the requests and verified tickets counted below start
    // from none.
    LoginFalso login;
    QString Url() const { return login.Direccion(QStringLiteral("/ws/services/LoginCms")); }
};

TEST_F(WSAATest, LoginFirmadoVerificadoPorElServicioDaTokenFirmaYVencimiento) {
    // The offset is in seconds, -10800 for three hours behind UTC. The times expected in the
    // request below all follow from this instant.
    vb::FijaAhora(QDateTime(QDate(2026, 12, 15), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600));
    WSAA w;
    const QString tra = w.CreateTRA(QStringLiteral("wsfe"), 36000);
    // Signing needs no connection: the certificate and key are read here, and Conectar comes only
    // before the login.
    const QString firmado = w.SignTRA(tra, F("cliente.pem"), F("cliente.key"));
    ASSERT_FALSE(firmado.isEmpty()) << w.Excepcion().toStdString();
    ASSERT_TRUE(w.Conectar({}, Url(), {}, {}, F("ca.pem")));
    const QString ticket = w.LoginCMS(firmado);
    ASSERT_FALSE(ticket.isEmpty()) << w.Excepcion().toStdString();
    EXPECT_TRUE(w.Excepcion().isEmpty());
    EXPECT_EQ(w.token(), QStringLiteral("TOKEN-PRUEBA"));
    EXPECT_EQ(w.sign(), QStringLiteral("SIGN-PRUEBA"));
    EXPECT_EQ(w.ExpirationTime(), login.expiracion);

    // What the fake verified is the request as written, for the service asked, with its window.
    ASSERT_EQ(login.trasVerificados.size(), 1);
    // Compared as text and not as parsed XML: a changed space or line ending between signing and
    // verifying would fail too.
    EXPECT_EQ(login.trasVerificados.first(), tra);
    fiscalws::Nodo pedido;
    QString error;
    ASSERT_TRUE(fiscalws::LeeXml(tra, pedido, error));
    EXPECT_EQ(pedido.Texto({u"service"}), QStringLiteral("wsfe"));
    // The window opens ten minutes before the fixed 10:00 and closes 36000 seconds, ten hours,
    // after it: 09:50 to 20:00.
    EXPECT_EQ(pedido.Texto({u"header", u"generationTime"}), QStringLiteral("2026-12-15T09:50:00-03:00"));
    EXPECT_EQ(pedido.Texto({u"header", u"expirationTime"}), QStringLiteral("2026-12-15T20:00:00-03:00"));
    EXPECT_FALSE(pedido.Texto({u"header", u"uniqueId"}).isEmpty());

    // The ticket text read back later, as the caller keeps it.
    WSAA otro;
    // This object has neither signed nor connected: the text alone must be enough to give back the
    // token, the signature and the expiry.
    ASSERT_TRUE(otro.AnalizarXml(ticket));
    EXPECT_FALSE(otro.Expirado());
    EXPECT_EQ(otro.ObtenerTagXml(QStringLiteral("token")), QStringLiteral("TOKEN-PRUEBA"));
    EXPECT_EQ(otro.ObtenerTagXml(QStringLiteral("sign")), QStringLiteral("SIGN-PRUEBA"));
}

TEST_F(WSAATest, UnTicketVencidoOIlegibleEstaExpirado) {
    vb::FijaAhora(QDateTime(QDate(2026, 12, 15), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600));
    // The clock stands at 10:00:00. One second later is still valid, the very same second is
    // already expired, and 13:00:01.500Z is 10:00:01.5 in local time, so valid: offset and
    // fractions both count. A ticket without a time counts as expired.
    struct Caso {
        const char* ticket;
        bool expirado;
    } casos[] = {
        {"<loginTicketResponse><header><expirationTime>2026-12-15T10:00:01-03:00</expirationTime></header></loginTicketResponse>", false},
        {"<loginTicketResponse><header><expirationTime>2026-12-15T10:00:00-03:00</expirationTime></header></loginTicketResponse>", true},
        {"<loginTicketResponse><header><expirationTime>2026-12-15T13:00:01.500Z</expirationTime></header></loginTicketResponse>", false},
        {"<loginTicketResponse><header></header></loginTicketResponse>", true},
    };
    for (const Caso& c : casos) {
        WSAA w;
        // Reading succeeds even for the ticket with no expiry: a missing time shows in Expirado,
        // not as a reading error.
        ASSERT_TRUE(w.AnalizarXml(QString::fromLatin1(c.ticket)));
        EXPECT_EQ(w.Expirado(), c.expirado) << c.ticket;
    }
    WSAA roto;
    // XML cut short is a reading error with a message, and the object then answers as one without
    // a ticket: expired, with empty tags.
    EXPECT_FALSE(roto.AnalizarXml(QStringLiteral("<loginTicketResponse><header>")));
    EXPECT_FALSE(roto.Excepcion().isEmpty());
    EXPECT_TRUE(roto.Expirado());
    EXPECT_TRUE(roto.ObtenerTagXml(QStringLiteral("token")).isEmpty());
}

TEST_F(WSAATest, SinFirmaCuandoLaClaveNoSirveConSuMotivo) {
    // Each pair has one thing wrong. The third key is readable but belongs to another certificate,
    // and the last case gives a key file where the certificate goes.
    struct Caso {
        const char* certificado;
        const char* clave;
        const char* motivo;
    } casos[] = {
        {"cliente.pem", "clave_rota.key", "la clave privada no es válida"},
        {"cliente.pem", "no_existe.key", "no se puede leer la clave privada"},
        {"cliente.pem", "ajeno.key", "la clave privada no corresponde al certificado"},
        {"no_existe.pem", "cliente.key", "no se puede leer el certificado"},
        {"clave_rota.key", "cliente.key", "el certificado no es válido"},
    };
    for (const Caso& c : casos) {
        WSAA w;
        const QString firmado = w.SignTRA(w.CreateTRA(QStringLiteral("wsfe"), 36000), F(c.certificado), F(c.clave));
        EXPECT_TRUE(firmado.isEmpty()) << c.clave;
        // Every failure shares this opening, followed by the reason of its own checked next.
        EXPECT_TRUE(w.Excepcion().startsWith(QStringLiteral("No se pudo firmar el pedido de acceso: "))) << w.Excepcion().toStdString();
        EXPECT_TRUE(w.Excepcion().contains(QString::fromUtf8(c.motivo))) << w.Excepcion().toStdString();
        // Nothing to log in: the empty request is refused without reaching the service.
        ASSERT_TRUE(w.Conectar({}, Url(), {}, {}, F("ca.pem")));
        EXPECT_TRUE(w.LoginCMS(firmado).isEmpty());
        EXPECT_FALSE(w.Excepcion().isEmpty());
    }
    // Counted once after all the cases, so a request sent by any of them would show.
    EXPECT_TRUE(login.peticiones.isEmpty());
}

// A key under a passphrase opens with the one kept for its path in the user's private file and
// signs a request the service takes; a missing or wrong passphrase, or a file others may read,
// gives no signature and says which. The passphrase never reaches a message.
TEST_F(WSAATest, ClaveCifradaConSuFraseDelArchivoPrivado) {
    QTemporaryDir datos;
    ASSERT_TRUE(datos.isValid());
    // The data folder is set for the whole process, so the passphrases are written in the
    // temporary folder and not among the user's own data.
    identidad::FijaCarpetaDatos(datos.path());
    // Puts the folder back even if an ASSERT leaves the test early. Declared after the temporary
    // folder, it runs before that folder is deleted.
    struct Vuelve {
        ~Vuelve() { identidad::FijaCarpetaDatos(QString()); }
    } vuelve;
    // The same string is the key's path for SignTRA and the section its passphrase is filed under,
    // so both uses must match exactly.
    const QString clave = F("cliente_cifrada.key");
    // Asked for only after the folder is set, as the path depends on it.
    const QString archivo = fiscalws::ArchivoFrasesClave();
    // Canonical paths, because the temporary folder may be reached through a symbolic link.
    EXPECT_EQ(QFileInfo(archivo).dir().canonicalPath(), QDir(datos.path()).canonicalPath());
    // Signs with a new client each time, so no message or state is left from the attempt before.
    // It returns a value, so the check inside is an EXPECT: a failed ASSERT returns nothing and
    // would not compile here.
    const auto firma = [&](QString& excepcion) {
        WSAA w;
        const QString firmado = w.SignTRA(w.CreateTRA(QStringLiteral("wsfe"), 36000), F("cliente.pem"), clave);
        excepcion = w.Excepcion();
        EXPECT_FALSE(excepcion.contains(QStringLiteral("Frase de prueba"))) << excepcion.toStdString();
        return firmado;
    };
    QString excepcion;
    // Nothing is filed for this key yet, so the message says that it needs a passphrase.
    EXPECT_TRUE(firma(excepcion).isEmpty());
    EXPECT_TRUE(excepcion.contains(QStringLiteral("protegida por una frase"))) << excepcion.toStdString();

    ASSERT_TRUE(ArchivoIni::GrabaValorIni(archivo, clave, QStringLiteral("FraseClave"), QStringLiteral("otra frase")));
    EXPECT_TRUE(firma(excepcion).isEmpty());
    EXPECT_TRUE(excepcion.contains(QStringLiteral("la frase de la clave privada no es correcta"))) << excepcion.toStdString();

    // The right passphrase goes in before the permissions are widened, so the refusal that follows
    // can only come from who may read the file.
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(archivo, clave, QStringLiteral("FraseClave"), QStringLiteral("Frase de prueba 1")));
    ASSERT_TRUE(QFile::setPermissions(archivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                   QFileDevice::ReadOther));
    EXPECT_TRUE(firma(excepcion).isEmpty());
    EXPECT_TRUE(excepcion.contains(QStringLiteral("otros usuarios pueden leerlo"))) << excepcion.toStdString();

    // Nothing but the permissions changes between the refusal above and the signature below.
    ASSERT_TRUE(QFile::setPermissions(archivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString firmado = firma(excepcion);
    ASSERT_FALSE(firmado.isEmpty()) << excepcion.toStdString();
    WSAA w;
    ASSERT_TRUE(w.Conectar({}, Url(), {}, {}, F("ca.pem")));
    EXPECT_FALSE(w.LoginCMS(firmado).isEmpty()) << w.Excepcion().toStdString();
    EXPECT_EQ(login.trasVerificados.size(), 1);
    // A key that needs none never reads the file.
    ASSERT_TRUE(QFile::setPermissions(archivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    WSAA sinFrase;
    EXPECT_FALSE(sinFrase.SignTRA(sinFrase.CreateTRA(QStringLiteral("wsfe"), 36000), F("cliente.pem"), F("cliente.key")).isEmpty());
}

TEST_F(WSAATest, UnaFirmaDeOtraAutoridadEsRechazadaPorElServicio) {
    WSAA w;
    // This certificate and key do belong together, so signing succeeds; it is the service that
    // refuses the signature, for the authority behind it.
    const QString firmado = w.SignTRA(w.CreateTRA(QStringLiteral("wsfe"), 36000), F("ajeno.pem"), F("ajeno.key"));
    ASSERT_FALSE(firmado.isEmpty()) << w.Excepcion().toStdString();
    ASSERT_TRUE(w.Conectar({}, Url(), {}, {}, F("ca.pem")));
    EXPECT_TRUE(w.LoginCMS(firmado).isEmpty());
    // The message joins the client's opening, the service's text and, in parentheses, its fault
    // code.
    EXPECT_EQ(w.Excepcion(), QStringLiteral("Error al obtener el ticket de acceso: Firma inválida o algoritmo no soportado (ns1:cms.sign.invalid)"));
    EXPECT_TRUE(w.token().isEmpty());
    EXPECT_TRUE(w.sign().isEmpty());
    EXPECT_TRUE(login.trasVerificados.isEmpty());
}

TEST_F(WSAATest, UnServidorSinAutoridadConfiableEsRechazadoAntesDeEnviar) {
    // A second server under another identity; the fixture's own one stays idle until the end of
    // the test.
    LoginFalso ajeno(QStringLiteral("ajeno"));
    WSAA w;
    const QString firmado = w.SignTRA(w.CreateTRA(QStringLiteral("wsfe"), 36000), F("cliente.pem"), F("cliente.key"));
    // Refused even when the machine's own authorities (the process's default TLS configuration)
    // vouch for it: the service's authority file is the only one trusted.
    const QSslConfiguration antes = QSslConfiguration::defaultConfiguration();
    // The default TLS configuration belongs to the whole process; this restores it even when an
    // ASSERT ends the test inside the loop.
    struct Vuelve {
        QSslConfiguration c;
        ~Vuelve() { QSslConfiguration::setDefaultConfiguration(c); }
    } vuelve{antes};
    for (const bool maquinaConfia : {false, true}) {
        SCOPED_TRACE(maquinaConfia ? "la máquina confía en él" : "nadie confía en él");
        // Built from the saved configuration in each round, so the authority added in the second
        // is the only difference between the two.
        QSslConfiguration maquina = antes;
        if (maquinaConfia) maquina.addCaCertificates(QSslCertificate::fromPath(F("ajeno.pem")));
        QSslConfiguration::setDefaultConfiguration(maquina);
        // Connecting succeeds even to this server: trust is judged when the login opens the
        // connection. It is called again each round so that it runs under the configuration just
        // set.
        ASSERT_TRUE(w.Conectar({}, ajeno.Direccion(QStringLiteral("/ws/services/LoginCms")), {}, {}, F("ca.pem")));
        EXPECT_TRUE(w.LoginCMS(firmado).isEmpty());
        EXPECT_TRUE(w.Excepcion().contains(QStringLiteral("conexión segura"))) << w.Excepcion().toStdString();
        // The refusal comes during the TLS handshake, before the HTTP request that carries the
        // signed text.
        EXPECT_TRUE(ajeno.peticiones.isEmpty());
    }
    QSslConfiguration::setDefaultConfiguration(antes);

    // Without the authority file even the genuine server is not trusted.
    ASSERT_TRUE(w.Conectar({}, Url()));
    EXPECT_TRUE(w.LoginCMS(firmado).isEmpty());
    EXPECT_TRUE(login.peticiones.isEmpty());
}

TEST_F(WSAATest, DireccionSinTlsOAutoridadIlegibleFallanAlConectar) {
    WSAA w;
    // A missing file is named in the message; a file that holds no certificate is refused as well,
    // at once and not at the login.
    EXPECT_FALSE(w.Conectar({}, Url(), {}, {}, F("no_existe.crt")));
    EXPECT_TRUE(w.Excepcion().contains(F("no_existe.crt"))) << w.Excepcion().toStdString();
    EXPECT_FALSE(w.Conectar({}, Url(), {}, {}, F("README.md")));
    EXPECT_FALSE(w.Excepcion().isEmpty());
    // The signed request and the ticket never travel in clear.
    const QString plano = QStringLiteral("http://127.0.0.1:9/ws/services/LoginCms");
    // The scheme alone decides, before any connection is tried, and the message ends with the
    // address refused.
    EXPECT_FALSE(w.Conectar({}, plano));
    EXPECT_EQ(w.Excepcion(), QStringLiteral("La dirección del servicio de autenticación no es válida (debe ser https): ") + plano);
    // The invoicing client keeps the same rule.
    fiscalws::WSFEv1 fe;
    EXPECT_FALSE(fe.Conectar({}, QStringLiteral("http://127.0.0.1:9/wsfev1/service.asmx")));
    EXPECT_FALSE(fe.Excepcion().isEmpty());
}

TEST_F(WSAATest, AutenticarPideElTicketDelServicioEnUnaLlamada) {
    WSAA w;
    // One call that creates, signs, connects and logs in, leaving the token in the object as the
    // separate steps do.
    const QString ticket = w.Autenticar(QStringLiteral("ws_sr_padron_a5"), F("cliente.pem"), F("cliente.key"), Url(), {}, {}, F("ca.pem"));
    ASSERT_FALSE(ticket.isEmpty()) << w.Excepcion().toStdString();
    ASSERT_EQ(login.trasVerificados.size(), 1);
    EXPECT_TRUE(login.trasVerificados.first().contains(QStringLiteral("<service>ws_sr_padron_a5</service>")));
    EXPECT_EQ(w.token(), QStringLiteral("TOKEN-PRUEBA"));

    WSAA mal;
    EXPECT_TRUE(mal.Autenticar(QStringLiteral("ws_sr_padron_a5"), F("cliente.pem"), F("clave_rota.key"), Url(), {}, {}, F("ca.pem")).isEmpty());
    EXPECT_FALSE(mal.Excepcion().isEmpty());
    // Still the one request of the first call: when signing fails, Autenticar stops before it
    // reaches the service.
    EXPECT_EQ(login.peticiones.size(), 1);
}

}  // namespace
