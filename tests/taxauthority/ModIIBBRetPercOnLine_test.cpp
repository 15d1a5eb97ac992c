// The on-line perception-rate query: the digest, the query document and its multipart form as
// the agency's fake receives them, the rewritten arguments, https only for the credentials,
// the transfer control's refusal of a second request, its time-out and its verified peer.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QSslCertificate>

#include "access/Configuracion.h"
#include "common/BaseDePrueba.h"
#include "common/RentasFalso.h"
#include "common/ServiciosFiscalesFalsos.h"
#include "platform/vb/ErrorVB.h"
#include "taxauthority/Inet.h"
#include "taxauthority/ModIIBBRetPercOnLine.h"

namespace {

// These tests check the query in two ways: its text builders are compared with literal output, and
// a fixture stores a local fake's address and credentials as settings, then sends real queries
// through an Inet control. ConsultaAlicuotaRentas starts a transfer and returns, so the tests call
// Espera, which runs the event loop until the control is idle, before they read the fake's
// recorded requests, GetChunk or Error. Bad addresses and dates are expected as exceptions at the
// call, while transfer failures are read from Error after the wait. The mode, time-out, size limit
// and address must therefore be set before the query starts.
void Espera(Inet& inet) {
    while (inet.StillExecuting()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

class ConsultaRentas : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // tested here before settings are written.
        if (IsSkipped() || HasFatalFailure()) return;
        Ajuste("UserRentas", rentas.usuario);
        Ajuste("PasswordRentas", rentas.clave);
        Ajuste("URLRentas", rentas.Direccion());
        // The control trusts the test authority in ca.pem, which lets it accept the fake's
        // certificate over https. Without this the queries would fail at the TLS handshake.
        inet.certificadosConfiables = QSslCertificate::fromPath(ServidorSoapFalso::Fixture(QStringLiteral("ca.pem")));
        rentas.alicuotas.insert(QStringLiteral("30712345671"), QStringLiteral("1.50"));
    }
    // The agency's settings, written as the administrator keeps them (the password and the
    // address are no clerk's to write).
    void Ajuste(const char* clave, const QString& valor) { GrabaAjusteAdministrador(QString::fromLatin1(clave), valor); }
    RentasFalso rentas;
    // Declared after the fake, so it is destroyed first: the control is gone before the server it
    // talks to.
    Inet inet;
};

TEST(HashMD5Texto, MinusculasHexadecimales) {
    EXPECT_EQ(HashMD5Texto(QString()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HashMD5Texto(QStringLiteral("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // One byte a character: Latin-1 text is hashed as its single bytes.
    EXPECT_EQ(HashMD5Texto(QStringLiteral("ñ")), QString::fromLatin1(QCryptographicHash::hash("\xF1", QCryptographicHash::Md5).toHex()));
}

TEST(CuerpoConsultaAlicuota, LineasDelFormulario) {
    // The tax id goes in with spaces and hyphens, and the document must carry its eleven digits
    // alone: " 30-71234567-1 " becomes 30712345671.
    const QString doc = DocumentoConsultaAlicuota(QStringLiteral("20240301"), QStringLiteral("20240331"), QStringLiteral(" 30-71234567-1 "));
    EXPECT_EQ(doc, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CONSULTA-ALICUOTA><fechaDesde>20240301</fechaDesde>"
                                  "<fechaHasta>20240331</fechaHasta><cantidadContribuyentes>1</cantidadContribuyentes>"
                                  "<contribuyentes class=\"list\"><contribuyente><cuitContribuyente>30712345671</cuitContribuyente>"
                                  "</contribuyente></contribuyentes></CONSULTA-ALICUOTA>"));
    // In a multipart body each delimiter is two hyphens followed by the boundary, so this line is
    // two hyphens longer than the boundary the Content-Type header declares.
    const QString d = QStringLiteral("-----------------------------7d74e718a0548");
    // Splitting on CRLF pins the line ends too. The document holds no CRLF and stays one element,
    // and a CRLF after the closing delimiter would add an empty fifteenth element and fail the
    // comparison.
    const QStringList lineas = CuerpoConsultaAlicuota(QStringLiteral("usr"), QStringLiteral("p'w"), doc).split(QStringLiteral("\r\n"));
    const QStringList esperadas = {d,
                                   QStringLiteral("Content-Disposition: form-data; name=\"user\""),
                                   QString(),
                                   QStringLiteral("usr"),
                                   d,
                                   QStringLiteral("Content-Disposition: form-data; name=\"password\""),
                                   QString(),
                                   QStringLiteral("p'w"),
                                   d,
                                   QStringLiteral("Content-Disposition: form-data; name=\"file\"; filename=\"DFEServicioConsulta_") +
                                       HashMD5Texto(doc) + QStringLiteral(".xml\""),
                                   QStringLiteral("Content-Type: text/xml"),
                                   QString(),
                                   doc,
                                   d + QStringLiteral("--")};
    EXPECT_EQ(lineas, esperadas);
}

TEST_F(ConsultaRentas, ElServicioRecibeElFormularioYRespondeLaAlicuota) {
    // The day has a leading zero and the month has none, yet 01/3/2024 must come back as 20240301.
    // These are variables because the call rewrites its arguments.
    QString desde = QStringLiteral("01/3/2024"), hasta = QStringLiteral("31/3/2024"), cuit = QStringLiteral("30-71234567-1");
    ConsultaAlicuotaRentas(inet, desde, hasta, cuit);
    EXPECT_TRUE(inet.StillExecuting());  // returns at once
    EXPECT_EQ(desde, "20240301");
    EXPECT_EQ(hasta, "20240331");
    EXPECT_EQ(cuit, "30712345671");
    Espera(inet);
    ASSERT_EQ(rentas.peticiones.size(), 1);
    const RentasFalso::Peticion& p = rentas.peticiones[0];
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.Cabecera("Content-Type"), "multipart/form-data; boundary=---------------------------7d74e718a0548");
    ASSERT_EQ(p.partes.size(), 3);
    EXPECT_EQ(p.partes[0].nombre, "user");
    EXPECT_EQ(p.partes[1].nombre, "password");
    EXPECT_EQ(p.partes[2].nombre, "file");
    // The apostrophe must come through both the stored setting and the form unchanged, neither
    // doubled nor escaped.
    EXPECT_EQ(p.Valor(QStringLiteral("password")), "cl'ave");
    EXPECT_EQ(p.partes[2].tipo, "text/xml");
    EXPECT_TRUE(p.partes[2].valor.contains("<fechaDesde>20240301</fechaDesde><fechaHasta>20240331</fechaHasta>"));
    EXPECT_TRUE(p.partes[2].valor.contains("<cuitContribuyente>30712345671</cuitContribuyente>"));
    const QString respuesta = inet.GetChunk(4096);
    EXPECT_TRUE(respuesta.contains(QStringLiteral("<alicuotaPercepcion>1.50</alicuotaPercepcion>"))) << respuesta.toStdString();
    EXPECT_TRUE(respuesta.contains(QStringLiteral("<numeroComprobante>")));
    EXPECT_EQ(inet.GetChunk(4096), "");  // read whole
    EXPECT_EQ(inet.Error(), "");
}

TEST_F(ConsultaRentas, OtroCuitUOtroPeriodoOtroNombreDeArchivo) {
    // The second row changes only the last digit of the tax id and the third only the period. The
    // fixture sets a rate just for 30712345671, so the loop looks for a file error and not for a
    // rate.
    const QStringList pedidos[] = {{"1/3/2024", "31/3/2024", "30712345671"},
                                   {"1/3/2024", "31/3/2024", "30712345672"},
                                   {"1/4/2024", "30/4/2024", "30712345671"}};
    QStringList nombres;
    for (const QStringList& q : pedidos) {
        QString desde = q[0], hasta = q[1], cuit = q[2];
        ConsultaAlicuotaRentas(inet, desde, hasta, cuit);
        Espera(inet);
        // The fake keeps the requests of earlier rounds, so the count must be 1, 2 and then 3, one
        // more than the names gathered so far.
        ASSERT_EQ(rentas.peticiones.size(), nombres.size() + 1) << inet.Error().toStdString();
        const RentasFalso::Parte* archivo = rentas.peticiones.last().Busca(QStringLiteral("file"));
        ASSERT_NE(archivo, nullptr);
        nombres << archivo->archivo;
        // The fake checks the digest against the file's text: no error came back.
        EXPECT_FALSE(inet.GetChunk(4096).contains(QStringLiteral("<tipoError>Archivo")));
    }
    // Three names remain only if all differ, which shows that the digest in the name follows the
    // document's contents.
    nombres.removeDuplicates();
    EXPECT_EQ(nombres.size(), 3);
}

TEST_F(ConsultaRentas, CredencialesSoloPorHttps) {
    const QString noValida = QStringLiteral("La dirección del servicio de Rentas no es válida (debe ser https): ");
    const QString falta = QStringLiteral("No está configurada la dirección del servicio de Rentas (URLRentas), verifiquelo y vuelva a intentarlo");
    // A blank address is none: there is no built-in one to fall back on.
    const std::pair<const char*, QString> casos[] = {{"http://127.0.0.1:1/dfe", noValida + QStringLiteral("http://127.0.0.1:1/dfe")},
                                                     {"ftp://127.0.0.1/x", noValida + QStringLiteral("ftp://127.0.0.1/x")},
                                                     {"no es una dirección", noValida + QStringLiteral("no es una dirección")},
                                                     {"   ", falta}};
    for (const auto& [url, mensaje] : casos) {
        Ajuste("URLRentas", QString::fromUtf8(url));
        QString desde = QStringLiteral("1/3/2024"), hasta = QStringLiteral("31/3/2024"), cuit = QStringLiteral("30712345671");
        try {
            ConsultaAlicuotaRentas(inet, desde, hasta, cuit);
            // Reached only when the call did not throw. The failure is not fatal, so the remaining
            // addresses are still tried.
            ADD_FAILURE() << url;
        } catch (const vb::ErrorVB& e) {
            EXPECT_EQ(e.descripcion, mensaje) << url;
        }
        EXPECT_FALSE(inet.StillExecuting()) << url;
    }
    // Catches a refused address being replaced by the fake's own, which the fixture had stored
    // first.
    EXPECT_TRUE(rentas.peticiones.isEmpty());
}

TEST_F(ConsultaRentas, FechaQueNoEsFechaEsUnError) {
    // February 2024 has 29 days, so the date must be refused and not rolled over to 2 March.
    QString desde = QStringLiteral("31/2/2024"), hasta = QStringLiteral("31/3/2024"), cuit = QStringLiteral("30712345671");
    EXPECT_THROW(ConsultaAlicuotaRentas(inet, desde, hasta, cuit), vb::ErrorVB);
    EXPECT_FALSE(inet.StillExecuting());
}

TEST_F(ConsultaRentas, SegundaConsultaMientrasCorreSeRechazaYElPlazoVence) {
    // With the answer held back, the first transfer is still running when the second is tried, and
    // only its one-second limit can end it.
    rentas.modo = RentasFalso::Modo::Retiene;
    inet.plazoSegundos = 1;
    QString desde = QStringLiteral("1/3/2024"), hasta = QStringLiteral("31/3/2024"), cuit = QStringLiteral("30712345671");
    ConsultaAlicuotaRentas(inet, desde, hasta, cuit);
    // The first call has already rewritten its own arguments, so the second gets fresh ones.
    QString d2 = QStringLiteral("1/3/2024"), h2 = QStringLiteral("31/3/2024"), c2 = QStringLiteral("30712345671");
    try {
        ConsultaAlicuotaRentas(inet, d2, h2, c2);
        ADD_FAILURE() << "second request accepted";
    } catch (const vb::ErrorVB& e) {
        EXPECT_EQ(e.numero, kErrorInetOcupado);
    }
    Espera(inet);
    EXPECT_EQ(inet.Error(), "Se agotó el tiempo de espera de la operación");
    EXPECT_EQ(inet.GetChunk(4096), "");
    // The control is free again.
    rentas.modo = RentasFalso::Modo::Responde;
    // The dates are set again in case the refused call had rewritten them. The tax id is already
    // plain digits and needs no reset.
    d2 = QStringLiteral("1/3/2024");
    h2 = QStringLiteral("31/3/2024");
    ConsultaAlicuotaRentas(inet, d2, h2, c2);
    Espera(inet);
    EXPECT_TRUE(inet.GetChunk(4096).contains(QStringLiteral("<alicuotaPercepcion>1.50")));
}

TEST_F(ConsultaRentas, ServidorNoVerificadoNoRecibeLasCredenciales) {
    RentasFalso ajeno(QStringLiteral("ajeno"));
    Ajuste("URLRentas", ajeno.Direccion());
    QString desde = QStringLiteral("1/3/2024"), hasta = QStringLiteral("31/3/2024"), cuit = QStringLiteral("30712345671");
    // The call itself does not throw here: the certificate is checked during the handshake, after
    // the call has returned, so the refusal shows up in Error.
    ConsultaAlicuotaRentas(inet, desde, hasta, cuit);
    Espera(inet);
    EXPECT_TRUE(ajeno.peticiones.isEmpty());
    EXPECT_FALSE(inet.Error().isEmpty());
    EXPECT_EQ(inet.GetChunk(4096), "");
}

TEST_F(ConsultaRentas, RespuestaMasGrandeQueElLimite) {
    // Inserting under the same key replaces the fixture's rate. The 5000 nines alone take the
    // answer past the limit of 1000.
    rentas.alicuotas.insert(QStringLiteral("30712345671"), QString(5000, u'9'));
    inet.limiteRespuesta = 1000;
    QString desde = QStringLiteral("1/3/2024"), hasta = QStringLiteral("31/3/2024"), cuit = QStringLiteral("30712345671");
    ConsultaAlicuotaRentas(inet, desde, hasta, cuit);
    Espera(inet);
    EXPECT_EQ(inet.Error(), "La respuesta del servidor supera el tamaño máximo permitido");
    // Nothing of the oversized answer is handed out, not even the part within the limit.
    EXPECT_EQ(inet.GetChunk(4096), "");
}

}  // namespace
