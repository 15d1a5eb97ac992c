// The invoicing client against the invoicing fake: status, last number (a failure is an empty
// result, never "0"), the CAE request whose body carries the voucher's values, the approved,
// rejected and observed answers, an answer held beyond the client's wait and a cut connection,
// and the query that tells whether a request whose answer was lost was authorised.
#include <gtest/gtest.h>

#include <QTcpServer>

#include "common/ServiciosFiscalesFalsos.h"
#include "platform/fiscalws/WSFEv1.h"
#include "platform/vb/ErrorVB.h"

namespace {

using fiscalws::WSFEv1;

// GoogleTest builds a new fixture object for each test, so the requests, numbers and faults kept
// by the fake and the state of the client start fresh and no test depends on another having run.
class WSFEv1Test : public ::testing::Test {
protected:
    // The ca.pem passed to Conectar is what lets the client accept the fake's certificate. A
    // failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a client
    // that isn't connected.
    void SetUp() override {
        ASSERT_TRUE(fe.Conectar({}, falsa.Direccion(QStringLiteral("/wsfev1/service.asmx")), {}, {},
                                ServidorSoapFalso::Fixture(QStringLiteral("ca.pem"))));
        // The fake checks these credentials: a test below changes the token to another text and
        // gets error 600 back. Keep them in step with what the fake accepts.
        fe.token = QStringLiteral("TOKEN-PRUEBA");
        fe.sign = QStringLiteral("SIGN-PRUEBA");
        fe.Cuit = QStringLiteral("20111111112");
    }
    // A B invoice of 121 at 21 %, ready to authorise.
    void FacturaB(long long numero) {
        // Reset comes first so that a voucher built earlier in the same test leaves nothing
        // behind. The amounts must agree: 100 of net plus 21 of tax (id 5, the 21 % rate) gives
        // the total of 121. Point of sale and voucher type aren't set here; they come with
        // Autorizar. An ASSERT that fails in this helper leaves only the helper, not the calling
        // test.
        fe.Reset();
        ASSERT_TRUE(fe.AgregaFactura(1, 96, 12345678, numero, numero, QStringLiteral("20261215"), 121, 0, 100, 0, {}, {}, {},
                                     QStringLiteral("PES"), 1));
        ASSERT_TRUE(fe.AgregaIVA(5, 100, 21));
    }
    // Declared before the client on purpose of lifetime: members are destroyed in reverse order,
    // so the client goes first, while the server it talks to still exists.
    FacturacionFalsa falsa;
    WSFEv1 fe;
};

TEST_F(WSFEv1Test, EstadoDelServicio) {
    ASSERT_TRUE(fe.Dummy()) << fe.Excepcion().toStdString();
    EXPECT_EQ(fe.AppServerStatus(), QStringLiteral("OK"));
    EXPECT_EQ(fe.DbServerStatus(), QStringLiteral("OK"));
    EXPECT_EQ(fe.AuthServerStatus(), QStringLiteral("OK"));
    EXPECT_TRUE(fe.Excepcion().isEmpty());
    // Exactly one request proves that Conectar in SetUp sent nothing the fake records; the first
    // request to arrive is the one from Dummy.
    ASSERT_EQ(falsa.peticiones.size(), 1);
    EXPECT_EQ(falsa.peticiones[0].accion, QByteArray("http://ar.gov.afip.dif.FEV1/FEDummy"));
    EXPECT_TRUE(fe.DebugLog().contains(QStringLiteral("FEDummy")));
}

TEST_F(WSFEv1Test, UltimoNumeroAutorizado) {
    // The fake keys its last numbers by voucher type and point of sale, in that order: "6/3" is
    // type 6 at point of sale 3. CompUltimoAutorizado takes them in the same order, while
    // Autorizar takes the point of sale first.
    falsa.ultimos[QStringLiteral("6/3")] = 41;
    EXPECT_EQ(fe.CompUltimoAutorizado(6, 3), QStringLiteral("41"));
    EXPECT_TRUE(fe.Excepcion().isEmpty());
    const auto& p = falsa.peticiones.last();
    EXPECT_EQ(p.Valor(QStringLiteral("Token")), QStringLiteral("TOKEN-PRUEBA"));
    EXPECT_EQ(p.Valor(QStringLiteral("Sign")), QStringLiteral("SIGN-PRUEBA"));
    EXPECT_EQ(p.Valor(QStringLiteral("Cuit")), QStringLiteral("20111111112"));
    EXPECT_EQ(p.Valor(QStringLiteral("PtoVta")), QStringLiteral("3"));
    EXPECT_EQ(p.Valor(QStringLiteral("CbteTipo")), QStringLiteral("6"));
    // The copy kept for the logs has no credentials.
    EXPECT_FALSE(fe.XMLRequest().contains(QStringLiteral("TOKEN-PRUEBA")));
    // The checks on the received request show that both credentials did travel; these show they
    // were taken out of the stored text only, which must still hold the rest of the request to be
    // of use.
    EXPECT_FALSE(fe.XMLRequest().contains(QStringLiteral("SIGN-PRUEBA")));
    EXPECT_TRUE(fe.XMLRequest().contains(QStringLiteral("FECompUltimoAutorizado")));
    EXPECT_TRUE(fe.XMLResponse().contains(QStringLiteral("<CbteNro>41</CbteNro>")));

    // None authorised yet: the service says 0, which is a number, not a failure.
    EXPECT_EQ(fe.CompUltimoAutorizado(1, 7), QStringLiteral("0"));
}

// A failure has two sources, and the caller tells them apart by where the reason lands. If no
// answer came, Excepcion has the text. If the service answered with a refusal, ERRORES has it and
// Excepcion stays empty. The returned number is empty in both.
TEST_F(WSFEv1Test, UltimoNumeroQueNoSePudoObtenerEsVacioConSuMotivo) {
    WSFEv1 sinServidor;
    // Conectar succeeds even though nobody listens at this address, so its true result says
    // nothing about the server being reachable. The fault shows up with the first real call.
    ASSERT_TRUE(sinServidor.Conectar({}, DireccionFacturacionCerrada()));
    const QString numero = sinServidor.CompUltimoAutorizado(6, 3);
    EXPECT_TRUE(numero.isEmpty());
    EXPECT_EQ(sinServidor.Excepcion(),
              QStringLiteral("Error de comunicación con el servicio de facturación electrónica: No se pudo establecer conexión con el servidor"));

    // The service's own refusal (a ticket it does not accept) comes in ERRORES.
    fe.token = QStringLiteral("OTRO");
    EXPECT_TRUE(fe.CompUltimoAutorizado(6, 3).isEmpty());
    EXPECT_EQ(fe.ERRORES(), QStringList{QStringLiteral("600: ValidacionDeToken: Error al verificar hash")});
    EXPECT_TRUE(fe.Excepcion().isEmpty());

    // Raised when asked to.
    sinServidor.LanzarExcepciones = true;
    EXPECT_THROW(sinServidor.CompUltimoAutorizado(6, 3), vb::ErrorVB);
}

// One voucher and what its request must say. The cases fill this struct by position, so a field
// added or moved here shifts the values of each case. Dates and currency are plain ASCII read as
// Latin-1, and an empty date stands for one that isn't given.
struct CasoCae {
    const char* nombre;
    int concepto, tipoDoc;
    double nroDoc;
    int tipo, puntoVenta;
    long long numero;
    double total, noGravado, neto, otros;
    const char *desde, *hasta, *vtoPago, *moneda;
    double cotizacion;
    QList<QList<double>> ivas;             // rate in percent, base, amount
    QList<QList<long long>> asociados;      // type, point of sale, number
    // Expected texts of the request, element → value ("" absent).
    QList<std::pair<const char*, const char*>> esperado;
};

// Each case is built through the public calls, authorised, and then checked against the request
// the fake received, not against the client's own copy. Amounts must arrive with two decimals
// (961.5 as "961.50", 0 as "0.00"), but the exchange rate without padding (1 as "1", 350.46 as
// "350.46").
TEST_F(WSFEv1Test, ElPedidoDeCaeLlevaLosValoresDelComprobante) {
    const CasoCae casos[] = {
        {"factura A de bienes en pesos", 1, 80, 30712345671, 1, 2, 16, 121, 0, 100, 0, "", "", "", "PES", 1, {{21, 100, 21}}, {},
         {{"Concepto", "1"}, {"DocTipo", "80"}, {"DocNro", "30712345671"}, {"CbteDesde", "16"}, {"CbteHasta", "16"},
          {"CbteFch", "20261215"}, {"ImpTotal", "121.00"}, {"ImpTotConc", "0.00"}, {"ImpNeto", "100.00"}, {"ImpTrib", "0.00"},
          {"ImpIVA", "21.00"}, {"ImpOpEx", "0.00"}, {"MonId", "PES"}, {"MonCotiz", "1"}, {"FchServDesde", ""}, {"FchVtoPago", ""},
          {"Tributo", ""}, {"CbteAsoc", ""}}},
        {"factura B de servicios en dólares con otros tributos", 2, 96, 12345678, 6, 3, 7, 961.5, 10, 800, 3.5, "20261201",
         "20261215", "20261230", "DOL", 350.46, {{10.5, 400, 42}, {27, 400, 108}}, {},
         {{"Concepto", "2"}, {"DocTipo", "96"}, {"DocNro", "12345678"}, {"ImpTotal", "961.50"}, {"ImpTotConc", "10.00"},
          {"ImpTrib", "3.50"}, {"ImpIVA", "150.00"}, {"FchServDesde", "20261201"}, {"FchServHasta", "20261215"},
          {"FchVtoPago", "20261230"}, {"MonId", "DOL"}, {"MonCotiz", "350.46"}}},
        {"nota de crédito A en moneda 060 con su factura asociada", 1, 80, 30712345671, 3, 2, 4, 60.5, 0, 50, 0, "", "", "", "060",
         1.25, {{21, 50, 10.5}}, {{1, 2, 15}}, {{"MonId", "060"}, {"MonCotiz", "1.25"}, {"ImpIVA", "10.50"}}},
        {"nota de débito M con las alícuotas de 0, 2,5 y 5 % y su factura asociada", 1, 80, 30712345671, 52, 4, 9, 113.5, 0, 110, 0,
         "", "", "", "PES", 1, {{0, 50, 0}, {2.5, 40, 1}, {5, 20, 1}}, {{51, 4, 120}},
         {{"CbteTipo", "52"}, {"ImpIVA", "2.00"}, {"Tributo", ""}}},
        {"factura C sin IVA", 1, 96, 1, 11, 5, 100, 121, 0, 121, 0, "", "", "", "PES", 1, {}, {},
         {{"CbteTipo", "11"}, {"DocNro", "1"}, {"ImpNeto", "121.00"}, {"ImpIVA", "0.00"}, {"Iva", ""}, {"AlicIva", ""}}},
    };
    for (const CasoCae& c : casos) {
        SCOPED_TRACE(c.nombre);
        // All cases share one client, so the voucher, tax lines and associated vouchers of the
        // last case have to be cleared before the next one is built.
        fe.Reset();
        // The number is passed twice, as first and last of the range, so the request covers a
        // single voucher. That is why CantReg must be 1 and CbteDesde and CbteHasta are equal.
        ASSERT_TRUE(fe.AgregaFactura(c.concepto, c.tipoDoc, c.nroDoc, c.numero, c.numero, QStringLiteral("20261215"), c.total, c.noGravado,
                                     c.neto, c.otros, QString::fromLatin1(c.desde), QString::fromLatin1(c.hasta),
                                     QString::fromLatin1(c.vtoPago), QString::fromLatin1(c.moneda), c.cotizacion))
            << fe.Excepcion().toStdString();
        // Associated vouchers and tax lines are added after AgregaFactura because they attach to
        // the voucher it creates; with none in place AgregaIVA returns false, as the last test of
        // this suite shows.
        for (const auto& a : c.asociados) ASSERT_TRUE(fe.AgregaCompAsoc(int(a[0]), int(a[1]), a[2]));
        // The cases state the rate in percent, while the client wants the service's id: 21 becomes
        // 5 and 10.5 becomes 4. The client adds up the amounts itself, so lines of 42 and 108 must
        // give an ImpIVA of 150.00.
        for (const auto& i : c.ivas) ASSERT_TRUE(fe.AgregaIVA(fiscalws::IdAlicuotaIva(i[0]), i[1], i[2]));
        ASSERT_TRUE(fe.Autorizar(c.puntoVenta, c.tipo)) << fe.ErrorDesc().toStdString();

        const auto& p = falsa.peticiones.last();
        EXPECT_EQ(p.accion, QByteArray("http://ar.gov.afip.dif.FEV1/FECAESolicitar"));
        const auto cabecera = p.Grupos(QStringLiteral("FeCabReq"));
        ASSERT_EQ(cabecera.size(), 1);
        EXPECT_EQ(cabecera[0].value(QStringLiteral("CantReg")), QStringLiteral("1"));
        EXPECT_EQ(cabecera[0].value(QStringLiteral("PtoVta")), QString::number(c.puntoVenta));
        EXPECT_EQ(cabecera[0].value(QStringLiteral("CbteTipo")), QString::number(c.tipo));
        // An expected value of "" asks for more than an empty text: the element must not be in the
        // request at all. So a voucher for goods has no FchServDesde, and one without tax lines
        // has neither Iva nor AlicIva.
        for (const auto& [elemento, valor] : c.esperado) {
            const QString nombre = QString::fromLatin1(elemento);
            if (*valor)
                EXPECT_EQ(p.Valor(nombre), QString::fromUtf8(valor)) << elemento;
            else
                EXPECT_TRUE(p.Grupos(nombre).isEmpty()) << elemento << " should be absent";
        }
        // The tax lines are compared by position, so the request must keep the order in which they
        // were added. The size check is an ASSERT because the loop indexes both lists and would
        // run past the shorter one.
        const auto ivas = p.Grupos(QStringLiteral("AlicIva"));
        ASSERT_EQ(ivas.size(), c.ivas.size());
        for (int i = 0; i < ivas.size(); ++i) {
            // The expected id comes from the same function that built the line, so this checks
            // that the id reaches the request, not that the id is right. The table in
            // IdDeCadaAlicuotaDeIva pins the ids themselves.
            EXPECT_EQ(ivas[i].value(QStringLiteral("Id")), QString::number(fiscalws::IdAlicuotaIva(c.ivas[i][0])));
            EXPECT_EQ(ivas[i].value(QStringLiteral("BaseImp")), QString::number(c.ivas[i][1], 'f', 2));
            EXPECT_EQ(ivas[i].value(QStringLiteral("Importe")), QString::number(c.ivas[i][2], 'f', 2));
        }
        const auto asociados = p.Grupos(QStringLiteral("CbteAsoc"));
        ASSERT_EQ(asociados.size(), c.asociados.size());
        for (int i = 0; i < asociados.size(); ++i) {
            EXPECT_EQ(asociados[i].value(QStringLiteral("Tipo")), QString::number(c.asociados[i][0]));
            EXPECT_EQ(asociados[i].value(QStringLiteral("PtoVta")), QString::number(c.asociados[i][1]));
            EXPECT_EQ(asociados[i].value(QStringLiteral("Nro")), QString::number(c.asociados[i][2]));
        }
        const auto tributos = p.Grupos(QStringLiteral("Tributo"));
        // Other taxes are handed over as one amount, and the client turns them into a single
        // Tributo group with id 99: the case with 3.5 must send one group with "3.50". For an
        // amount of zero some cases list Tributo as absent.
        if (c.otros != 0) {
            ASSERT_EQ(tributos.size(), 1);
            EXPECT_EQ(tributos[0].value(QStringLiteral("Id")), QStringLiteral("99"));
            EXPECT_EQ(tributos[0].value(QStringLiteral("Importe")), fiscalws::Importe(c.otros));
        }
    }
}

TEST_F(WSFEv1Test, IdDeCadaAlicuotaDeIva) {
    // A result of 0 means the rate has no id, as for 19 and -21. The 0 % rate does have one, 3, so
    // callers mustn't take a rate of zero for an unknown one.
    const std::pair<double, int> casos[] = {{0, 3}, {2.5, 9}, {5, 8}, {10.5, 4}, {21, 5}, {27, 6}, {19, 0}, {-21, 0}};
    for (const auto& [tasa, id] : casos) EXPECT_EQ(fiscalws::IdAlicuotaIva(tasa), id) << tasa;
}

TEST_F(WSFEv1Test, RespuestaAprobada) {
    FacturaB(8);
    ASSERT_TRUE(fe.Autorizar(3, 6)) << fe.ErrorDesc().toStdString();
    QString cae, vence, resultado, motivos;
    // The first argument is the position of the voucher in the answer, counted from 0; the other
    // four are filled by the call. Autorizar must have run before, as this only reads the answer
    // it left.
    fe.AutorizarRespuesta(0, cae, vence, resultado, motivos);
    EXPECT_EQ(cae, QStringLiteral("71234567890123"));
    EXPECT_EQ(vence, QStringLiteral("20261225"));
    EXPECT_EQ(resultado, QStringLiteral("A"));
    EXPECT_TRUE(motivos.isEmpty());
    EXPECT_TRUE(fe.AutorizarRespuestaObs(0).isEmpty());
    EXPECT_TRUE(fe.ErrorDesc().isEmpty());
    // The fake took note of the approval: its last number for type 6 at point of sale 3 is now the
    // 8 just authorised.
    EXPECT_EQ(fe.CompUltimoAutorizado(6, 3), QStringLiteral("8"));
}

TEST_F(WSFEv1Test, RespuestaRechazadaConSusErrores) {
    falsa.resolucion = FacturacionFalsa::Resolucion::Rechaza;
    FacturaB(8);
    // A rejection is still an answer, so Autorizar returns true. Its result only says that the
    // exchange worked; whether the voucher was authorised is told by resultado, "R" here.
    ASSERT_TRUE(fe.Autorizar(3, 6));
    // The texts start as "x" so that the empty checks below prove the call cleared them, rather
    // than left them untouched.
    QString cae = QStringLiteral("x"), vence = QStringLiteral("x"), resultado, motivos;
    fe.AutorizarRespuesta(0, cae, vence, resultado, motivos);
    EXPECT_EQ(resultado, QStringLiteral("R"));
    EXPECT_TRUE(cae.isEmpty());
    EXPECT_TRUE(vence.isEmpty());
    EXPECT_EQ(motivos, QStringLiteral("10048"));
    // The long form joins its entries with CR LF, one "code: text" per line. It gives two reasons
    // here, while motivos holds just the code 10048.
    const QStringList obs = fe.AutorizarRespuestaObs(0).split(QStringLiteral("\r\n"));
    ASSERT_EQ(obs.size(), 2);
    EXPECT_TRUE(obs[0].startsWith(QStringLiteral("10048: El campo 'Importe Total'")));
    EXPECT_EQ(obs[1], QStringLiteral("10016: El numero o fecha del comprobante no se corresponde con el proximo a autorizar."));
    EXPECT_EQ(fe.ERRORES().size(), 1);
    EXPECT_EQ(fe.CompUltimoAutorizado(6, 3), QStringLiteral("0"));
}

// An observed voucher is an authorised one: the result is "A" and there is a CAE, with a remark
// attached. A caller must therefore decide by resultado, since a non-empty motivos doesn't mean
// rejection.
TEST_F(WSFEv1Test, RespuestaObservada) {
    falsa.resolucion = FacturacionFalsa::Resolucion::Observa;
    FacturaB(1);
    ASSERT_TRUE(fe.Autorizar(3, 6));
    QString cae, vence, resultado, motivos;
    fe.AutorizarRespuesta(0, cae, vence, resultado, motivos);
    EXPECT_EQ(resultado, QStringLiteral("A"));
    EXPECT_EQ(cae, QStringLiteral("71234567890123"));
    EXPECT_EQ(motivos, QStringLiteral("10217"));
    EXPECT_TRUE(fe.AutorizarRespuestaObs(0).startsWith(QStringLiteral("10217: El credito fiscal discriminado")));
    EXPECT_TRUE(fe.ERRORES().isEmpty());
}

TEST_F(WSFEv1Test, RespuestaQueNoLlegaATiempoYConsultaDelComprobante) {
    // The service authorises the voucher but its answer never arrives.
    falsa.fallas = {ServidorSoapFalso::Falla::Retiene};
    // The answer is held back, so this short wait is what ends the call, and it keeps the test
    // quick. It stays set for the queries further down, which get their answers normally.
    fe.esperas.recepcionMs = 300;
    FacturaB(12);
    EXPECT_FALSE(fe.Autorizar(3, 6));
    EXPECT_EQ(fe.ErrorDesc(), QStringLiteral("Error de comunicación con el servicio de facturación electrónica: Se agotó el tiempo de espera de la operación"));
    EXPECT_EQ(fe.Excepcion(), fe.ErrorDesc());
    QString cae = QStringLiteral("x"), vence, resultado = QStringLiteral("x"), motivos;
    // With no answer there must be no result either, neither approved nor rejected: the "x" texts
    // have to come back empty. A caller that took this for a rejection could issue the same
    // voucher twice.
    fe.AutorizarRespuesta(0, cae, vence, resultado, motivos);
    EXPECT_TRUE(cae.isEmpty());
    EXPECT_TRUE(resultado.isEmpty());

    // Asking for the voucher tells it was authorised after all.
    const auto consultado = fe.CompConsultar(6, 3, 12);
    ASSERT_TRUE(consultado.has_value()) << fe.Excepcion().toStdString();
    EXPECT_EQ(consultado->resultado, QStringLiteral("A"));
    EXPECT_EQ(consultado->cae, QStringLiteral("71234567890123"));
    EXPECT_EQ(consultado->vencimiento, QStringLiteral("20261225"));
    EXPECT_EQ(consultado->fecha, QStringLiteral("20261215"));
    EXPECT_EQ(consultado->tipoDocumento, 96);
    EXPECT_EQ(consultado->numeroDocumento, QStringLiteral("12345678"));
    EXPECT_DOUBLE_EQ(consultado->total, 121);
    const auto& p = falsa.peticiones.last();
    EXPECT_EQ(p.Valor(QStringLiteral("CbteNro")), QStringLiteral("12"));
    EXPECT_EQ(p.Valor(QStringLiteral("PtoVta")), QStringLiteral("3"));
    EXPECT_EQ(p.Valor(QStringLiteral("CbteTipo")), QStringLiteral("6"));

    // One the service never saw: no voucher, the service's reason, no failure.
    EXPECT_FALSE(fe.CompConsultar(6, 3, 13).has_value());
    EXPECT_TRUE(fe.Excepcion().isEmpty());
    ASSERT_EQ(fe.ERRORES().size(), 1);
    EXPECT_TRUE(fe.ERRORES()[0].startsWith(QStringLiteral("602: ")));
}

TEST_F(WSFEv1Test, ConexionCortadaSeInforma) {
    falsa.fallas = {ServidorSoapFalso::Falla::Corta};
    FacturaB(3);
    EXPECT_FALSE(fe.Autorizar(3, 6));
    // Only the common start of the message is compared here, unlike the timeout test, which pins
    // the whole text. Excepcion and Traceback must be filled as well.
    EXPECT_TRUE(fe.ErrorDesc().startsWith(QStringLiteral("Error de comunicación con el servicio de facturación electrónica: ")))
        << fe.ErrorDesc().toStdString();
    EXPECT_FALSE(fe.Excepcion().isEmpty());
    EXPECT_FALSE(fe.Traceback().isEmpty());
}

// Each case spoils one value: a concept of 0 or 4, a date with slashes or dashes in place of
// yyyymmdd, a currency that is empty or five letters long, or an exchange rate of 0.
TEST_F(WSFEv1Test, ValoresQueNoSePuedenEnviarSeRechazanSinLlamar) {
    struct Caso {
        int concepto;
        const char *fecha, *desde, *moneda;
        double cotizacion;
    } casos[] = {
        {0, "20261215", "", "PES", 1}, {4, "20261215", "", "PES", 1}, {1, "15/12/2026", "", "PES", 1},
        {2, "20261215", "2026-12-01", "PES", 1}, {1, "20261215", "", "", 1}, {1, "20261215", "", "DOLAR", 1},
        {1, "20261215", "", "DOL", 0},
    };
    for (const Caso& c : casos) {
        fe.Reset();
        EXPECT_FALSE(fe.AgregaFactura(c.concepto, 80, 1, 1, 1, QString::fromLatin1(c.fecha), 1, 0, 1, 0, QString::fromLatin1(c.desde), {},
                                      {}, QString::fromLatin1(c.moneda), c.cotizacion));
        EXPECT_FALSE(fe.Excepcion().isEmpty());
        // A refused AgregaFactura leaves no voucher behind, so a caller that ignores its result
        // still can't send anything: adding tax fails, and Autorizar stops with its own message
        // before any request.
        EXPECT_FALSE(fe.AgregaIVA(5, 1, 0.21));
        EXPECT_FALSE(fe.Autorizar(1, 1));
        EXPECT_EQ(fe.ErrorDesc(), QStringLiteral("No hay un comprobante para autorizar"));
    }
    // Checked once after the loop, so it covers all the cases: none of them reached the fake.
    EXPECT_TRUE(falsa.peticiones.isEmpty());
}

}  // namespace
