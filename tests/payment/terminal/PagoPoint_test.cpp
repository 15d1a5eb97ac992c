// The card-terminal API against a provider the test starts: requests as sent, answers as read,
// the failure texts, the audit rows, and the token kept out of every text.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "montaje/Montaje.h"

#include "payment/terminal/BasePoint.h"
#include "payment/terminal/ModPagoPoint.h"
#include "payment/puertos/PagoTerminal.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "ui/dialogs/FrmMsgBox.h"

// The timed message window, answered at once: "message|title" of each one shown.
static dlg::Guion::AccionModal AnotaAviso(QStringList& avisos) {
    return [&avisos](QDialog& d) {
        auto& caja = static_cast<FrmMsgBox&>(d);
        avisos << caja.mensaje + QLatin1Char('|') + caja.Titulo;
        return 1;
    };
}

namespace {

class PagoPoint : public BasePoint {
protected:
    struct Consulta {
        bool ok = false;
        QString estado, pagoId, tipo, marca, cuotas, estadoPago, error;
        Currency importe;
    };
    Consulta Consulta_(const QString& id) {
        Consulta c;
        c.ok = ConsultaEstadoPoint(id, c.estado, c.pagoId, c.tipo, c.marca, c.cuotas, c.estadoPago, c.error, c.importe);
        return c;
    }
    struct Alta {
        bool ok = false;
        QString id, estado, error, clave;
    };
    Alta Crea(const QString& importe = QStringLiteral("1150.50"), const QString& referencia = QStringLiteral("VTA-1-20261214"),
              const QString& clave = QString()) {
        Alta a;
        a.clave = clave;
        a.ok = IniciaCobroPoint(QStringLiteral("T1"), importe, referencia, a.id, a.estado, a.error, a.clave);
        return a;
    }
};

TEST(PagoPointTextos, ClasesTiposYDetalles) {
    const struct { const char* palabra; int clase; } clases[] = {
        {"PROCESSED", 1}, {" processed ", 1}, {"created", 2}, {"At_Terminal", 2}, {"action_required", 2},
        {"canceled", 4},  {"CANCELLED", 4},   {"failed", 3},  {"expired", 3},    {"refunded", 3},
        {"rejected", 3},  {"", 2},            {"otra", 2},
    };
    for (const auto& c : clases) EXPECT_EQ(ClasificaEstadoPoint(c.palabra), c.clase) << c.palabra;

    const struct { const char* tipo; const char* clase; const char* sub; } tipos[] = {
        {"credit_card", "Tarjeta", "Credito"}, {"DEBIT_CARD", "Tarjeta", "Debito"}, {"qr", "QR", ""},
        {"account_money", "QR", ""}, {"digital_wallet", "QR", ""}, {"bank_transfer", "QR", ""},
        {"", "Point", ""}, {" Prepaid_Card ", "Prepaid_Card", ""},
    };
    for (const auto& t : tipos) {
        QString clase, sub;
        TipoPagoPoint(t.tipo, clase, sub);
        EXPECT_EQ(clase, t.clase);
        EXPECT_EQ(sub, t.sub);
    }
    EXPECT_EQ(DetallePagoPoint("credit_card", "visa", "3", "123", "T1"), "Point|Tarjeta|VISA|Credito|3 cuotas|Term T1|Pago 123");
    EXPECT_EQ(DetallePagoPoint("debit_card", "maestro", "3", "9", ""), "Point|Tarjeta|MAESTRO|Debito|Pago 9");
    EXPECT_EQ(DetallePagoPoint("qr", "visa", "3", "77", "T2"), "Point|QR|Term T2|Pago 77");
    EXPECT_EQ(DetallePagoPoint("credit_card", "", "1", "", ""), "Point|Tarjeta|Credito");

    EXPECT_EQ(ObservacionPoint("1", "det"), "det");
    EXPECT_EQ(ObservacionPoint("   ", " det "), "det");
    EXPECT_EQ(ObservacionPoint(" nota ", "det"), "nota | det");
    EXPECT_EQ(ObservacionPoint(QString(250, QLatin1Char('x')), "det").size(), 200);

    EXPECT_EQ(EscapaTextoJson("a\"b\\c\r\nd\re\nf\tg"), "a\\\"b\\\\c d e f\\u0009g");
}

TEST(PagoPointTextos, ImporteConPuntoEnCualquierConfiguracion) {
    const QLocale antes = vb::LocalePrograma();
    for (const char* l : {"es_AR", "en_US"}) {
        vb::FijaLocalePrograma(QLocale(QString::fromLatin1(l)));
        EXPECT_EQ(FormateaImportePoint(Currency::DesdeEntero(1234)), "1234.00");
        EXPECT_EQ(FormateaImportePoint(Currency::DesdeDouble(1234.5)), "1234.50");
        EXPECT_EQ(FormateaImportePoint(Currency::DesdeDouble(1234567.125)), "1234567.13");
    }
    vb::FijaLocalePrograma(antes);
}

TEST(PagoPointRespuestas, LecturaDeLasRespuestas) {
    const struct {
        int http;
        const char* cuerpo;
        bool ok;
        const char* id;
        const char* estado;
        const char* error;
        bool claveGuardada;
    } altas[] = {
        {201, "{\"id\":\" ORD1 \",\"status\":\" created \"}", true, "ORD1", "created", "", false},
        {200, "{\"status\":\"created\",\"id\":\"  \"}", false, "", "created", "No se recibio identificador de operacion.", true},
        {404, "{\"id\":\"ORD1\"}", false, "", "", "Mercado Pago devolvio HTTP 404 al iniciar el cobro.", false},
        {200, "[{\"id\":\"ORD1\"}]", false, "", "", "Respuesta invalida al iniciar el cobro.", true},
    };
    for (const auto& c : altas) {
        QString id = "viejo", estado = "viejo", error, clave = "K";
        EXPECT_EQ(LeeRespuestaInicioPoint(c.http, c.cuerpo, id, estado, error, clave), c.ok) << c.cuerpo;
        EXPECT_EQ(id, c.id) << c.cuerpo;
        EXPECT_EQ(estado, c.estado) << c.cuerpo;
        EXPECT_EQ(error, c.error) << c.cuerpo;
        EXPECT_EQ(clave == "K", c.claveGuardada) << c.cuerpo;
    }

    const struct {
        int http;
        const char* cuerpo;
        bool ok;
        bool hayPago;
        const char* pagoId;
        const char* importe;
        const char* error;
    } estados[] = {
        {200, "{\"status\":\"processed\",\"transactions\":{\"payments\":[\"x\"]}}", true, false, "", "0", ""},
        {200, "{\"transactions\":{\"payments\":[{\"id\":\" P \",\"amount\":\"12.5\"}]}}", true, true, "P", "12.5", ""},
        // A paid amount that does not read as one counts 0, not the amount asked.
        {200, "{\"transactions\":{\"payments\":[{\"paid_amount\":\"abc\",\"amount\":\"3\"}]}}", true, true, "", "0", ""},
        {500, "{}", false, false, "", "0", "Mercado Pago devolvio HTTP 500 al consultar el estado."},
    };
    for (const auto& c : estados) {
        EstadoOrdenPoint e;
        e.pagoId = "viejo";
        QString error;
        EXPECT_EQ(LeeRespuestaEstadoPoint(c.http, c.cuerpo, e, error), c.ok) << c.cuerpo;
        EXPECT_EQ(e.hayPago, c.hayPago) << c.cuerpo;
        EXPECT_EQ(e.pagoId, c.pagoId) << c.cuerpo;
        EXPECT_EQ(e.importePagado, *Currency::DesdeTexto(c.importe)) << c.cuerpo;
        EXPECT_EQ(error, c.error) << c.cuerpo;
    }
}

TEST_F(PagoPoint, ClavesDeIdempotencia) {
    const QString a = GeneraClaveIdempotencia(), b = GeneraClaveIdempotencia();
    EXPECT_EQ(a.size(), 24);
    EXPECT_TRUE(Utilidades::TieneSoloNumeros(a));
    EXPECT_TRUE(a.startsWith("20261214103015"));
    EXPECT_TRUE(b.startsWith("20261214103015"));
    EXPECT_NE(a.mid(14), b.mid(14));
}

TEST_F(PagoPoint, MediosYLectores) {
    EXPECT_TRUE(HayTokenPoint());
    EXPECT_TRUE(EsMedioPagoPoint("1110"));
    EXPECT_TRUE(EsMedioPagoPoint(" caja1 "));
    EXPECT_FALSE(EsMedioPagoPoint("111"));
    EXPECT_FALSE(EsMedioPagoPoint(""));
    EXPECT_EQ(LectoresPointCaja("1"), "T1");
    EXPECT_EQ(LectoresPointCaja("9"), "");
    Ajuste("Point_Token", "   ");
    EXPECT_FALSE(HayTokenPoint());
    EXPECT_FALSE(EsMedioPagoPoint("1110"));
}

TEST_F(PagoPoint, AltaConCabecerasYCuerpo) {
    const Alta a = Crea("1150.50", "VTA-1-\"14/12\\2026\"\r\nX");
    ASSERT_TRUE(a.ok) << a.error.toStdString();
    EXPECT_EQ(a.id, "ORD0001");
    EXPECT_EQ(a.estado, "created");
    EXPECT_TRUE(a.clave.isEmpty());
    ASSERT_EQ(proveedor->peticiones.size(), 1);
    const auto& p = proveedor->peticiones[0];
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.ruta, "/v1/orders");
    QList<QByteArray> propias;
    for (const auto& c : p.cabeceras)
        if (QList<QByteArray>{"Authorization", "Accept", "Content-Type", "X-Idempotency-Key"}.contains(c.first)) propias << c.first;
    EXPECT_EQ(propias, (QList<QByteArray>{"Authorization", "Accept", "Content-Type", "X-Idempotency-Key"}));
    EXPECT_EQ(p.Cabecera("Authorization"), "Bearer " + kToken.toUtf8());
    EXPECT_EQ(p.Cabecera("Accept"), "application/json");
    EXPECT_EQ(p.Cabecera("X-Idempotency-Key").size(), 24);
    EXPECT_EQ(QString::fromUtf8(p.cuerpo),
              "{\"type\":\"point\",\"external_reference\":\"VTA-1-\\\"14/12\\\\2026\\\" X\",\"description\":\"Venta\","
              "\"transactions\":{\"payments\":[{\"amount\":\"1150.50\"}]},"
              "\"config\":{\"point\":{\"terminal_id\":\"T1\",\"print_on_terminal\":\"no_ticket\"}}}");
    const QJsonObject cuerpo = proveedor->ordenes[0].cuerpo;
    EXPECT_EQ(cuerpo["external_reference"].toString(), "VTA-1-\"14/12\\2026\" X");
}

TEST_F(PagoPoint, LaMismaClaveNoHaceOtraOrden) {
    const Alta a = Crea({}, {}, QStringLiteral("202612141030150000100002"));
    const Alta b = Crea({}, {}, QStringLiteral("202612141030150000100002"));
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(proveedor->ordenes.size(), 1);
    Crea();
    EXPECT_EQ(proveedor->ordenes.size(), 2);
}

TEST_F(PagoPoint, ConsultaDeEstados) {
    QJsonObject pago{{"id", "PAY01"}, {"status", "processed"}, {"amount", "1150.50"}, {"total_paid_amount", "1100.00"},
                     {"payment_method", QJsonObject{{"type", "credit_card"}, {"id", "visa"}, {"installments", 3}}}};
    proveedor->estadosNuevas = {{"created", {}}, {"at_terminal", {}}, {"processed", pago}};
    const Alta a = Crea();
    Consulta c = Consulta_(a.id);
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.estado, "created");
    EXPECT_EQ(c.pagoId, "");
    EXPECT_EQ(c.importe, Currency{});
    EXPECT_EQ(Consulta_(a.id).estado, "at_terminal");
    c = Consulta_(a.id);
    EXPECT_EQ(c.estado, "processed");
    EXPECT_EQ(c.pagoId, "PAY01");
    EXPECT_EQ(c.estadoPago, "processed");
    EXPECT_EQ(c.tipo, "credit_card");
    EXPECT_EQ(c.marca, "visa");
    EXPECT_EQ(c.cuotas, "3");
    EXPECT_EQ(c.importe, Currency::DesdeEntero(1100));  // total_paid_amount before amount
    EXPECT_EQ(proveedor->peticiones.last().metodo, "GET");
    EXPECT_EQ(proveedor->peticiones.last().ruta, "/v1/orders/ORD0001");
    EXPECT_FALSE(proveedor->peticiones.last().TieneCabecera("X-Idempotency-Key"));
    EXPECT_FALSE(proveedor->peticiones.last().TieneCabecera("Content-Type"));

    // Numbers as numbers, paid_amount first.
    proveedor->Busca(a.id)->estados = {{"processed", QJsonObject{{"paid_amount", 1150.5}, {"amount", 2}}}};
    EXPECT_EQ(Consulta_(a.id).importe, Currency::DesdeDouble(1150.5));
    // The identifier travels encoded.
    EXPECT_FALSE(Consulta_("a/b c").ok);
    EXPECT_EQ(proveedor->peticiones.last().ruta, "/v1/orders/a%2Fb%20c");
    const Consulta falta = Consulta_("  ");
    EXPECT_FALSE(falta.ok);
    EXPECT_EQ(falta.error, "Falta identificador de operacion.");
}

TEST_F(PagoPoint, CancelacionConClaveNueva) {
    const Alta a = Crea();
    EXPECT_TRUE(CancelaCobroPoint("T1", a.id));
    EXPECT_TRUE(CancelaCobroPoint("T1", a.id));
    EXPECT_EQ(proveedor->peticiones.last().ruta, "/v1/orders/ORD0001/cancel");
    EXPECT_NE(proveedor->peticiones[1].Cabecera("X-Idempotency-Key"), proveedor->peticiones[2].Cabecera("X-Idempotency-Key"));
    EXPECT_TRUE(proveedor->Busca(a.id)->cancelada);
    EXPECT_FALSE(CancelaCobroPoint("T1", "NO-EXISTE"));  // 404
    const int antes = proveedor->peticiones.size();
    EXPECT_FALSE(CancelaCobroPoint("T1", " "));
    EXPECT_EQ(proveedor->peticiones.size(), antes);
}

TEST_F(PagoPoint, Fallas) {
    using F = ProveedorFalso::Falla;
    struct Caso {
        ProveedorFalso::Guion guion;
        const char* alta;     // error text of the create
        bool claveGuardada;   // the outcome is unknown: the key stays for the retry
    };
    const Caso casos[] = {
        {{F::Http, 500, "{\"message\":\"internal\"}"}, "Mercado Pago devolvio HTTP 500 al iniciar el cobro.", false},
        {{F::Http, 401, "{}"}, "Mercado Pago devolvio HTTP 401 al iniciar el cobro.", false},
        {{F::JsonInvalido, 0, "no es json"}, "Respuesta invalida al iniciar el cobro.", true},
        {{F::JsonInvalido, 0, "{\"status\":\"created\"}"}, "No se recibio identificador de operacion.", true},
        {{F::Cortada}, "Error de comunicacion con Mercado Pago: El servidor cerró la conexión", true},
    };
    for (const Caso& c : casos) {
        proveedor->fallas = {c.guion};
        const Alta a = Crea();
        EXPECT_FALSE(a.ok) << c.alta;
        EXPECT_EQ(a.error, c.alta);
        EXPECT_EQ(!a.clave.isEmpty(), c.claveGuardada) << c.alta;
    }
    EXPECT_TRUE(proveedor->ordenes.isEmpty());

    // A connection dropped before any answer: the transport sends the same request again on a
    // new one, with the same key, and one order comes of it.
    proveedor->fallas = {{F::Cierra}};
    const int antes = proveedor->peticiones.size();
    const Alta a = Crea();
    EXPECT_TRUE(a.ok) << a.error.toStdString();
    ASSERT_EQ(proveedor->peticiones.size(), antes + 2);
    EXPECT_EQ(proveedor->peticiones[antes].Cabecera("X-Idempotency-Key"), proveedor->peticiones[antes + 1].Cabecera("X-Idempotency-Key"));
    EXPECT_EQ(proveedor->ordenes.size(), 1);

    proveedor->fallas = {{F::Http, 500, "{}"}};
    EXPECT_EQ(Consulta_(a.id).error, "Mercado Pago devolvio HTTP 500 al consultar el estado.");
    proveedor->fallas = {{F::JsonInvalido, 0, "[1,2]"}};
    EXPECT_EQ(Consulta_(a.id).error, "Respuesta invalida al consultar el estado.");
    proveedor->fallas = {{F::Lenta, 0, {}, 200}};
    EXPECT_TRUE(Consulta_(a.id).ok);  // slow but within the time-outs
}

TEST_F(PagoPoint, TokenEquivocado) {
    Ajuste("Point_Token", "OTRO");
    const Alta a = Crea();
    EXPECT_EQ(a.error, "Mercado Pago devolvio HTTP 401 al iniciar el cobro.");
}

TEST_F(PagoPoint, SinRespuestaSeAgotaElTiempo) {
    ProveedorPoint p = ProveedorPointActual();
    p.esperas.recepcionMs = 300;
    FijaProveedorPoint(p);
    proveedor->fallas = {{ProveedorFalso::Falla::SinRespuesta}};
    const Alta a = Crea();
    EXPECT_EQ(a.error, "Error de comunicacion con Mercado Pago: Se agotó el tiempo de espera de la operación");
    EXPECT_FALSE(a.clave.isEmpty());
}

TEST_F(PagoPoint, RespuestaMayorQueElLimiteDelAjuste) {
    // A created order's answer is a few hundred bytes: over a cap of 50, under the default.
    Ajuste("LimiteRespuestaHttp", "50", "DATOS");
    Alta a = Crea();
    EXPECT_EQ(a.error, "Error de comunicacion con Mercado Pago: La respuesta del servidor supera el tamaño máximo permitido (50 bytes)");
    for (const char* valor : {"no", "0", "-5", " "}) {
        Ajuste("LimiteRespuestaHttp", valor, "DATOS");
        EXPECT_EQ(LimiteRespuestaHttp(), http::kLimiteRespuestaPorDefecto) << valor;
    }
    a = Crea();
    EXPECT_TRUE(a.error.isEmpty()) << a.error.toStdString();
}

TEST_F(PagoPoint, ProveedorInalcanzableYCertificadoAjeno) {
    QTcpServer libre;
    libre.listen(QHostAddress::LocalHost, 0);
    const quint16 puerto = libre.serverPort();
    libre.close();
    Apunta(QStringLiteral("https://127.0.0.1:%1").arg(puerto));
    EXPECT_EQ(Crea().error, "Error de comunicacion con Mercado Pago: No se pudo establecer conexión con el servidor");
    // The test server's certificate is not trusted unless the test says so.
    Apunta(proveedor->Direccion(), false);
    const Alta a = Crea();
    EXPECT_TRUE(a.error.startsWith("Error de comunicacion con Mercado Pago: Error en la conexión segura")) << a.error.toStdString();
    EXPECT_TRUE(proveedor->peticiones.isEmpty());
}

TEST_F(PagoPoint, SinTokenNoSeEnviaNada) {
    Ajuste("Point_Token", " ");
    QStringList avisos;
    guion->RespondeModal(AnotaAviso(avisos));
    const Alta a = Crea();
    EXPECT_EQ(a.error, "No hay Access Token de Mercado Pago configurado.");
    const Consulta c = Consulta_("ORD0001");
    EXPECT_EQ(c.error, "No hay Access Token de Mercado Pago configurado.");
    EXPECT_FALSE(CancelaCobroPoint("T1", "ORD0001"));
    EXPECT_TRUE(proveedor->peticiones.isEmpty());
    EXPECT_EQ(avisos, QStringList{"Por favor, configure su cuenta de mercado pago, desde configuracion de sistema|ATENCION"});
    EXPECT_EQ(guion->faltantes(), 0);
}

class TerminalDePrueba : public PagoTerminal {
public:
    static inline QString token, terminales, consultada;
    static inline double importe = 0;
    static inline bool falla = false;
    bool Inicializado() const override { return !token.isEmpty(); }
    void IniciaComponente(const QString& t, const QString& l) override { token = t; terminales = l; }
    void ConsultaOrden(const QString& id) override {
        consultada = id;
        if (falla) throw std::runtime_error("sin lector");
    }
    double ImportePagado() const override { return importe; }
};

TEST_F(PagoPoint, ComponenteDeTerminal) {
    TerminalDePrueba::token.clear();
    TerminalDePrueba::importe = 99.5;
    TerminalDePrueba::falla = false;
    RegistraPagoTerminal([] { return std::make_unique<TerminalDePrueba>(); });
    Ajuste("Point_Lectores_Caja_1", "T1, T2", QStringLiteral("OTRO"));
    proveedor->estadosNuevas = {{"processed", QJsonObject{{"id", "P1"}, {"paid_amount", "10"}}}};
    const Alta a = Crea();
    EXPECT_EQ(Consulta_(a.id).importe, Currency::DesdeDouble(99.5));
    EXPECT_EQ(TerminalDePrueba::token, kToken);
    EXPECT_EQ(TerminalDePrueba::terminales, "T1, T2");
    EXPECT_EQ(TerminalDePrueba::consultada, a.id);
    TerminalDePrueba::falla = true;
    EXPECT_EQ(Consulta_(a.id).importe, Currency::DesdeEntero(10));
    MontaPrograma();
}

TEST_F(PagoPoint, EventoDeAuditoria) {
    RegistraEventoPoint("FC", " ", QString(300, QLatin1Char('e')), "  1110-MEDIO-MUY-LARGO  ", false);
    RegistraEventoPoint("FC", "0001-00000001A", "falló", "1110", true);
    QSqlQuery q(db->gCnn().bd());
    ASSERT_TRUE(q.exec("SELECT TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, SYSTEMUSER, CUENTA FROM V_MV_CPTEACCIONES ORDER BY ID"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString().trimmed(), "0");
    EXPECT_EQ(q.value(3).toString().trimmed(), "A");
    EXPECT_EQ(q.value(4).toString().size(), 255);
    EXPECT_TRUE(q.value(4).toString().startsWith("Mercado Pago Point - eee"));
    EXPECT_EQ(q.value(5).toString().trimmed(), "1110-MEDIO-MUY-");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(3).toString().trimmed(), "ER");
    EXPECT_EQ(q.value(4).toString(), "Mercado Pago Point - falló");
}

TEST_F(PagoPoint, ElTokenNoApareceEnNingunTexto) {
    proveedor->fallas = {{ProveedorFalso::Falla::Http, 401, "{}"}, {ProveedorFalso::Falla::Cierra}};
    const Alta a = Crea();
    const Alta b = Crea();
    const Alta c = Crea();
    Consulta_(c.id);
    RegistraEventoPoint("FC", "1", a.error + b.error, "1110", true);
    for (const QString& t : TextosVisibles() + QStringList{a.error, b.error, c.error})
        EXPECT_FALSE(t.contains(kToken)) << t.toStdString();
}

}  // namespace
