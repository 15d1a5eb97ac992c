// The taxpayer-register client against the register fake, with a ticket from the login fake:
// a found taxpayer's name, address and tax flags; an unknown tax id and a fault of the service
// raise, and leave no data of an earlier lookup behind.
#include <gtest/gtest.h>

#include <functional>

#include "common/ServiciosFiscalesFalsos.h"
#include "platform/fiscalws/WSAA.h"
#include "platform/fiscalws/WSSrPadronA5.h"
#include "platform/vb/ErrorVB.h"

namespace {

using fiscalws::WSSrPadronA5;

// The run-time error a lookup raised; a number of -1 when it raised none.
vb::ErrorVB ErrorDe(const std::function<void()>& consulta) {
    try {
        // Only vb::ErrorVB is caught. An exception of another type passes through and fails the
        // test, so it can't be mistaken for a lookup that raised nothing.
        consulta();
    } catch (const vb::ErrorVB& e) {
        return e;
    }
    return vb::ErrorVB(-1, QString());
}

// The client under test works with a ticket obtained the way a program would get it: the login
// client asks the login fake, and the ticket's text is handed to the register client.
class WSSrPadronA5Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The login client can be local because only the ticket's text is needed later. The ticket
        // is checked before use, so a failed login is reported with its own reason rather than as
        // a failed lookup.
        fiscalws::WSAA wsaa;
        const QString ca = ServidorSoapFalso::Fixture(QStringLiteral("ca.pem"));
        const QString ticket = wsaa.Autenticar(QStringLiteral("ws_sr_padron_a5"), ServidorSoapFalso::Fixture(QStringLiteral("cliente.pem")),
                                               ServidorSoapFalso::Fixture(QStringLiteral("cliente.key")),
                                               login.Direccion(QStringLiteral("/ws/services/LoginCms")), {}, {}, ca);
        ASSERT_FALSE(ticket.isEmpty()) << wsaa.Excepcion().toStdString();
        padron.SetTicketAcceso(ticket);
        padron.Cuit = QStringLiteral("20111111112");
        // The address is given with "?wsdl" at its end, yet ContribuyenteEncontrado expects the
        // fake to see the bare service path.
        padron.Conectar({}, falso.Direccion(QStringLiteral("/sr-padron/webservices/personaServiceA5?wsdl")), ca);
        PadronFalso::Persona sa;
        sa.razonSocial = QStringLiteral("LA ÑANDÚ S.A.");
        sa.direccion = QStringLiteral("AV CORRIENTES 1234 Piso:2");
        sa.localidad = QStringLiteral("SAN NICOLAS");
        sa.provincia = QStringLiteral("CIUDAD AUTONOMA BUENOS AIRES");
        sa.codigoPostal = QStringLiteral("1043");
        // Of these two tax codes, 30 is the one that yields "AC" in imp_iva; the other shows that
        // further taxes don't disturb the flag.
        sa.impuestos = {30, 10};
        falso.personas.insert(QStringLiteral("30712345671"), sa);
    }
    // Both servers are declared before the client, so they outlive it when the fixture is
    // destroyed.
    LoginFalso login;
    PadronFalso falso;
    WSSrPadronA5 padron;
};

TEST_F(WSSrPadronA5Test, ContribuyenteEncontrado) {
    padron.Consultar(QStringLiteral("30712345671"));
    EXPECT_EQ(padron.Denominacion(), QStringLiteral("LA ÑANDÚ S.A."));
    EXPECT_EQ(padron.Direccion(), QStringLiteral("AV CORRIENTES 1234 Piso:2"));
    EXPECT_EQ(padron.Localidad(), QStringLiteral("SAN NICOLAS"));
    EXPECT_EQ(padron.Provincia(), QStringLiteral("CIUDAD AUTONOMA BUENOS AIRES"));
    EXPECT_EQ(padron.cod_postal(), QStringLiteral("1043"));
    EXPECT_EQ(padron.imp_iva(), QStringLiteral("AC"));
    EXPECT_EQ(padron.Monotributo(), QStringLiteral("N"));
    ASSERT_EQ(falso.peticiones.size(), 1);
    const auto& p = falso.peticiones[0];
    EXPECT_EQ(p.ruta, QByteArray("/sr-padron/webservices/personaServiceA5"));
    // The test never sets token and sign on the client by hand: they can only have come out of the
    // ticket given to SetTicketAcceso.
    EXPECT_EQ(p.Valor(QStringLiteral("token")), QStringLiteral("TOKEN-PRUEBA"));
    EXPECT_EQ(p.Valor(QStringLiteral("sign")), QStringLiteral("SIGN-PRUEBA"));
    EXPECT_EQ(p.Valor(QStringLiteral("cuitRepresentada")), QStringLiteral("20111111112"));
    EXPECT_EQ(p.Valor(QStringLiteral("idPersona")), QStringLiteral("30712345671"));
}

// Registered tax codes decide imp_iva: 30 gives "AC", 32 "EX", 33 "NI", and none at all "N". A
// monotributo taxpayer without codes gives "NI" and is the one case with "S" in Monotributo. A
// person's name is the surname, a space and the first name, where a company has its razonSocial.
TEST_F(WSSrPadronA5Test, NombreYMarcasDeIvaDeCadaClaseDeContribuyente) {
    struct Caso {
        const char* cuit;
        QList<int> impuestos;
        bool monotributo;
        const char *impIva, *mono;
    } casos[] = {
        {"20222222223", {30}, false, "AC", "N"},
        {"20333333334", {32}, false, "EX", "N"},
        {"20444444445", {}, true, "NI", "S"},
        {"20555555556", {33}, false, "NI", "N"},
        {"20666666667", {}, false, "N", "N"},
    };
    for (const Caso& c : casos) {
        PadronFalso::Persona x;
        x.apellido = QStringLiteral("GÓMEZ");
        x.nombre = QStringLiteral("ANA MARÍA");
        x.impuestos = c.impuestos;
        x.monotributo = c.monotributo;
        falso.personas.insert(QString::fromLatin1(c.cuit), x);
        // The same client looks up one taxpayer after another, so each lookup must replace the
        // flags of the one before.
        padron.Consultar(QString::fromLatin1(c.cuit));
        EXPECT_EQ(padron.Denominacion(), QStringLiteral("GÓMEZ ANA MARÍA")) << c.cuit;
        EXPECT_EQ(padron.imp_iva(), QString::fromLatin1(c.impIva)) << c.cuit;
        EXPECT_EQ(padron.Monotributo(), QString::fromLatin1(c.mono)) << c.cuit;
    }
}

TEST_F(WSSrPadronA5Test, NoEncontradoYFallaDelServicioSeLevantanSinDejarDatos) {
    padron.Consultar(QStringLiteral("30712345671"));
    // Makes sure there is data to lose; otherwise the empty checks after the failed lookup would
    // prove nothing.
    ASSERT_FALSE(padron.Denominacion().isEmpty());
    const vb::ErrorVB inexistente = ErrorDe([&] { padron.Consultar(QStringLiteral("20999999990")); });
    EXPECT_EQ(inexistente.numero, fiscalws::kErrorPersonaInexistente);
    EXPECT_EQ(inexistente.descripcion, QStringLiteral("No existe persona con ese Id"));
    EXPECT_TRUE(padron.Denominacion().isEmpty());
    EXPECT_TRUE(padron.imp_iva().isEmpty());

    // The tax id is the one found at the start of the test, so the failure can come only from this
    // switch. Its error number differs from that of an unknown person, which lets a caller tell
    // "does not exist" from "could not be asked".
    falso.fallaInterna = true;
    const vb::ErrorVB falla = ErrorDe([&] { padron.Consultar(QStringLiteral("30712345671")); });
    EXPECT_EQ(falla.numero, fiscalws::kErrorServicioWeb);
    EXPECT_EQ(falla.descripcion, QStringLiteral("Error interno de base de datos"));
    EXPECT_TRUE(padron.Direccion().isEmpty());
}

TEST_F(WSSrPadronA5Test, ConsultasQueNoSePuedenEnviar) {
    // A tax id with marks is the caller's to clean; sent as it is, it would not be a number.
    EXPECT_THROW(padron.Consultar(QStringLiteral("30-71234567-1")), vb::ErrorVB);
    EXPECT_THROW(padron.Consultar(QString()), vb::ErrorVB);
    // This ticket has no token or sign and is refused. The next lookup uses a valid tax id and
    // must raise too, so the good ticket from SetUp is no longer in use after the refused one.
    EXPECT_THROW(padron.SetTicketAcceso(QStringLiteral("<loginTicketResponse/>")), vb::ErrorVB);
    EXPECT_THROW(padron.Consultar(QStringLiteral("30712345671")), vb::ErrorVB);
    EXPECT_TRUE(falso.peticiones.isEmpty());

    WSSrPadronA5 sinConexion;
    sinConexion.Cuit = QStringLiteral("20111111112");
    sinConexion.SetTicketAcceso(QStringLiteral("<loginTicketResponse><credentials><token>T</token><sign>S</sign></credentials></loginTicketResponse>"));
    // No authority is passed this time, so the TLS handshake fails before any request is sent. It
    // is reported as a failure of the web service with the communication prefix, and the fake's
    // list stays empty.
    sinConexion.Conectar({}, falso.Direccion(QStringLiteral("/sr-padron/webservices/personaServiceA5")));
    // Without the test authority the fake's certificate is not trusted.
    const vb::ErrorVB sinConfianza = ErrorDe([&] { sinConexion.Consultar(QStringLiteral("30712345671")); });
    EXPECT_EQ(sinConfianza.numero, fiscalws::kErrorServicioWeb);
    EXPECT_TRUE(sinConfianza.descripcion.startsWith(QStringLiteral("Error de comunicación con el padrón de contribuyentes: ")))
        << sinConfianza.descripcion.toStdString();
    EXPECT_TRUE(falso.peticiones.isEmpty());
}

}  // namespace
