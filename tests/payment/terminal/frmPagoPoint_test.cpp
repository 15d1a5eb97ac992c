// The charge dialog through its states against the fake provider: readers, polls, approval,
// rejection, retries that never charge twice, closing while waiting, and its audit rows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "payment/terminal/BasePoint.h"
#include "payment/terminal/CabeceraComprobante.h"
#include "payment/terminal/frmPagoPoint.h"
#include "ui/dialogs/FrmMsgBox.h"

// The timed message window, answered at once: "message|title" of each one shown.
static dlg::Guion::AccionModal AnotaAvisoVentana(QStringList& avisos) {
    // The list is captured by reference, so the test's avisos must outlive the scripted answer.
    // Each test declares it just before RespondeModal and reads it after the click.
    return [&avisos](QDialog& d) {
        // The cast is unchecked: this action only fits a click whose next modal is a FrmMsgBox.
        // Any other dialog class here would be undefined behaviour.
        auto& caja = static_cast<FrmMsgBox&>(d);
        avisos << caja.mensaje + QLatin1Char('|') + caja.Titulo;
        return 1;
    };
}

namespace {

using F = ProveedorFalso::Falla;

// The paid amount is text, as the tests feed it to the dialog, and equals the 1150.5 that Abre
// charges. With status, amount and installments all present, no default comes into play; tests
// that need a variation copy it or build their own payment.
const QJsonObject kPagoVisa{{"id", "PAY01"}, {"status", "processed"}, {"paid_amount", "1150.50"},
                            {"payment_method", QJsonObject{{"type", "credit_card"}, {"id", "visa"}, {"installments", 3}}}};

// A document header that knows three fields and answers empty for others. Joined as branch, number
// and letter they give the audit id: 0001 + 00000123 + B = 000100000123B. Tests that open without
// it see the plain id 77 in the rows instead.
class Cabecera : public CabeceraComprobante {
public:
    QString TextoCampo(const QString& c) const override {
        if (c == u"SUCURSAL") return QStringLiteral("0001");
        if (c == u"NUMERO") return QStringLiteral("00000123");
        if (c == u"LETRA") return QStringLiteral("B");
        return {};
    }
};

// Holds one dialog at a time. A test scripts the provider first, calls Abre, then drives the
// dialog by calling tmrEstado_Timer itself, so no test has to wait the 3 seconds between polls.
class PagoPointDialogo : public BasePoint {
protected:
    void TearDown() override {
        f.reset();  // its unloading may still cancel and record, with the database open
        BasePoint::TearDown();
    }
    // Prepared and shown; its first activation runs.
    void Abre(const CabeceraComprobante* cabecera = nullptr) {
        // The old dialog must be gone before the new one is built. Assigning alone would construct
        // the second first and unload the first afterwards, mixing their requests and audit rows.
        f.reset();
        f = std::make_unique<frmPagoPoint>();
        // The arguments come back in the assertions: "1" selects the setting
        // Point_Lectores_Caja_1, the reference is sent as external_reference and its date and time
        // appear in the rows, 1110 is the account, FC the document type and 77 the id used when
        // there is no header.
        f->PrepararCobro(Currency::DesdeDouble(1150.5), "1", "VTA-1-14/12/2026 10:30:15", "1110", "FC", "77", cabecera);
        f->show();
        // The activation work runs from the event loop, so without this the tests would look at a
        // dialog that has not yet chosen its state or sent its order.
        QCoreApplication::processEvents();
    }
    QStringList Textos() {
        QStringList r;
        for (const auto& a : Auditoria()) r << a.texto;
        return r;
    }
    // Reads the rows afresh on each call and ignores their position, for tests that care that a
    // row was written but not when.
    bool AlgunoContiene(const QString& t) {
        for (const QString& x : Textos())
            if (x.contains(t)) return true;
        return false;
    }
    std::unique_ptr<frmPagoPoint> f;
};

// The whole path of a successful charge with a single reader: the order goes out on opening with
// no choice asked, one poll finds it still at the terminal, the next finds it paid, and the dialog
// accepts itself.
TEST_F(PagoPointDialogo, UnLectorCobraEnseguidaYSeAprueba) {
    // One scripted state is used per poll: the first tmrEstado_Timer call reads at_terminal and
    // stays in state 2, the second reads processed and moves to state 3.
    proveedor->estadosNuevas = {{"at_terminal", {}}, {"processed", kPagoVisa}};
    const Cabecera cabecera;
    Abre(&cabecera);
    EXPECT_EQ(f->EstadoMostrado(), 2);
    EXPECT_EQ(f->lblImporte->text(), "$ 1.150,50");
    EXPECT_EQ(f->lblEstado->text(), "Espere por favor...");
    EXPECT_EQ(f->lblTerminal->text(), "Terminal: T1");
    EXPECT_FALSE(f->cboLector->isVisible());
    EXPECT_FALSE(f->cmdCancelar->isEnabled());
    EXPECT_TRUE(f->tmrEstado.isActive());
    EXPECT_EQ(f->tmrEstado.interval(), 3000);
    ASSERT_EQ(proveedor->ordenes.size(), 1);
    EXPECT_EQ(proveedor->ordenes[0].cuerpo["external_reference"].toString(), "VTA-1-14/12/2026 10:30:15");

    // Polls never overlap: the timer is stopped while each one runs.
    QList<bool> activoDurante;
    // The hook runs while the request is being served, the only moment at which the stopped timer
    // can be observed. Checking after the call would see it already running again.
    proveedor->alRecibir = [&](const ProveedorFalso::Peticion&) { activoDurante << f->tmrEstado.isActive(); };
    f->tmrEstado_Timer();
    EXPECT_EQ(f->EstadoMostrado(), 2);
    EXPECT_TRUE(f->tmrEstado.isActive());
    f->tmrEstado_Timer();
    // Exactly two entries also proves that approval needed no further request, because the payment
    // already carried its amount.
    EXPECT_EQ(activoDurante, (QList<bool>{false, false}));
    EXPECT_EQ(f->EstadoMostrado(), 3);
    EXPECT_EQ(f->lblTitulo->text(), "Pago aprobado");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_FALSE(f->tmrEstado.isActive());
    EXPECT_TRUE(f->Aprobado());
    EXPECT_EQ(f->ObservacionPreparada(), "Point|Tarjeta|VISA|Credito|3 cuotas|Term T1|Pago PAY01");
    EXPECT_EQ(f->CuotasResultado(), "3");
    EXPECT_EQ(f->PagoIdResultado(), "PAY01");
    EXPECT_EQ(f->TipoRealResultado(), "Tarjeta");
    EXPECT_EQ(f->ImporteCobrado(), Currency::DesdeDouble(1150.5));

    const auto filas = Auditoria();
    // Three rows for two polls: started, in progress and approved. The poll that found the order
    // still at the terminal leaves no row of its own.
    ASSERT_EQ(filas.size(), 3);
    for (const auto& a : filas) {
        EXPECT_EQ(a.tc, "FC");
        EXPECT_EQ(a.id, "000100000123B");
        EXPECT_EQ(a.tipo, "A");
    }
    // This row is written before an order exists, so it has a terminal but no op; the next one
    // already carries ORD0001.
    EXPECT_EQ(filas[0].texto, "pago de point importe 1.150,50 estado: iniciado fecha hora alta: 14/12/2026 10:30:15 "
                              "terminal: T1 medio origen: 1110");
    EXPECT_EQ(filas[1].texto, "pago de point importe 1.150,50 estado: en_curso fecha hora alta: 14/12/2026 10:30:15 "
                              "op: ORD0001 terminal: T1");
    EXPECT_EQ(filas[2].texto,
              QString("pago de point importe 1.150,50 estado: aprobado fecha hora alta: 14/12/2026 10:30:15 pago: PAY01 "
                      "tipo: Tarjeta marca: VISA creddeb: Credito cuotas: 3 detalle: Pago aprobado. FechaHora: 14/12/2026 "
                      "10:30:15. Pago: PAY01. Tipo: Tarjeta. Marca: VISA. Tipo tarjeta: Credito. Cuotas: 3. Importe: "
                      "$1150.5. Terminal: T1. Op: ORD0001. Caja: 1. IdComprobante: 000100000123B. Importe Final:1150.5")
                  .left(255));
    // Nothing was cancelled: no cancel request.
    EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/"), 0);
}

// With more than one reader nothing is sent until the user picks one, so the order cannot reach
// the wrong terminal by default.
TEST_F(PagoPointDialogo, VariosLectoresPidenElegir) {
    // The blank entry between the commas is dropped, which is why the combo counts 2 and index 1
    // is T2.
    Ajuste("Point_Lectores_Caja_1", "T1, ,T2");
    Abre();
    EXPECT_EQ(f->EstadoMostrado(), 1);
    EXPECT_EQ(f->lblEstado->text(), "Seleccione el lector");
    EXPECT_TRUE(f->cboLector->isVisible());
    EXPECT_TRUE(f->cmdCobrar->isVisible());
    EXPECT_EQ(f->cboLector->count(), 2);
    // No preselection: index -1 is what makes the first click end in the warning instead of a
    // charge.
    EXPECT_EQ(f->cboLector->currentIndex(), -1);
    QStringList avisos;
    guion->RespondeModal(AnotaAvisoVentana(avisos));
    f->cmdCobrar->click();
    EXPECT_EQ(avisos, QStringList{"Seleccione un lector.|ATENCION"});
    EXPECT_TRUE(proveedor->peticiones.isEmpty());
    f->cboLector->setCurrentIndex(1);
    f->cmdCobrar->click();
    EXPECT_EQ(f->EstadoMostrado(), 2);
    EXPECT_EQ(proveedor->ordenes[0].cuerpo["config"].toObject()["point"].toObject()["terminal_id"].toString(), "T2");
}

// A setting made only of blanks and commas is not the same as an empty one: it still leads to the
// choosing state, with an empty combo, and the button can do no more than warn.
TEST_F(PagoPointDialogo, ListaDeLectoresEnBlanco) {
    Ajuste("Point_Lectores_Caja_1", " , ,");
    Abre();
    EXPECT_EQ(f->EstadoMostrado(), 1);
    EXPECT_EQ(f->cboLector->count(), 0);
    QStringList avisos;
    guion->RespondeModal(AnotaAvisoVentana(avisos));
    f->cmdCobrar->click();
    EXPECT_EQ(avisos, QStringList{"Seleccione un lector.|ATENCION"});
}

// An empty setting ends in state 7, where retrying is not offered and cancelling is the way out.
// The problem is recorded as an ER row and no request is ever sent.
TEST_F(PagoPointDialogo, SinLectores) {
    Ajuste("Point_Lectores_Caja_1", "");
    Abre();
    EXPECT_EQ(f->EstadoMostrado(), 7);
    EXPECT_EQ(f->lblTitulo->text(), "Sin lectores");
    EXPECT_TRUE(f->cmdCancelar->isEnabled());
    EXPECT_FALSE(f->cmdReintentar->isVisible());
    const auto filas = Auditoria();
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].texto, "Mercado Pago Point - No hay lectores configurados para la caja 1.");
    EXPECT_EQ(filas[0].tipo, "ER");
    EXPECT_EQ(filas[0].cuenta, "1110");
    // Opened without a header, so the id passed to PrepararCobro is recorded as it is.
    EXPECT_EQ(filas[0].id, "77");
    f->cmdCancelar->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->Aprobado());
    EXPECT_TRUE(proveedor->peticiones.isEmpty());
}

// A retry first asks about the previous order and creates another only when that one is still
// rejected. Skipping the question could charge a customer twice.
TEST_F(PagoPointDialogo, RechazadoYReintentoReleeLaOrdenAnterior) {
    proveedor->estadosNuevas = {{"failed", {}}};
    Abre();
    f->tmrEstado_Timer();
    EXPECT_EQ(f->EstadoMostrado(), 4);
    EXPECT_EQ(f->lblTitulo->text(), "Pago rechazado");
    EXPECT_TRUE(f->cmdReintentar->isVisible());
    EXPECT_TRUE(f->cmdCancelar->isEnabled());
    EXPECT_FALSE(f->tmrEstado.isActive());
    EXPECT_TRUE(AlgunoContiene("estado: rechazado fecha hora alta: 14/12/2026 10:30:15 op: ORD0001 estado_api: failed"));
    // Request 0 is the create; its key is kept to prove that the second order does not reuse it.
    const QByteArray claveAnterior = proveedor->peticiones[0].Cabecera("X-Idempotency-Key");

    // Still rejected at the provider: a new order with a new key.
    proveedor->estadosNuevas = {{"at_terminal", {}}};
    f->cmdReintentar->click();
    // The last two requests are addressed from the end, so the check is about their order, GET
    // then POST, and not about how many polls came before.
    const int n = proveedor->peticiones.size();
    EXPECT_EQ(proveedor->peticiones[n - 2].metodo, "GET");
    EXPECT_EQ(proveedor->peticiones[n - 2].ruta, "/v1/orders/ORD0001");
    EXPECT_EQ(proveedor->peticiones[n - 1].metodo, "POST");
    // A genuinely new charge needs a new key; repeating the old one would be treated as the same
    // operation, as the lost-answer test relies on.
    EXPECT_NE(proveedor->peticiones[n - 1].Cabecera("X-Idempotency-Key"), claveAnterior);
    EXPECT_EQ(proveedor->ordenes.size(), 2);
    EXPECT_EQ(f->IdOrden(), "ORD0002");
    EXPECT_EQ(f->EstadoMostrado(), 2);
    EXPECT_TRUE(AlgunoContiene("Mercado Pago Point - Usuario solicito reintentar el cobro. Operacion anterior: ORD0001."));
}

// The payment went through after the last poll. The re-read made by the retry finds it approved,
// so the dialog finishes on ORD0001 and no second order is created.
TEST_F(PagoPointDialogo, AprobadoEntreLaUltimaConsultaYElReintento) {
    // The poll consumes failed; processed is first seen by the query that the retry button makes.
    proveedor->estadosNuevas = {{"failed", {}}, {"processed", kPagoVisa}};
    Abre();
    f->tmrEstado_Timer();
    EXPECT_EQ(f->EstadoMostrado(), 4);
    f->cmdReintentar->click();
    EXPECT_TRUE(f->Aprobado());
    EXPECT_EQ(f->EstadoMostrado(), 3);
    EXPECT_EQ(proveedor->ordenes.size(), 1);
    EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders"), 1);
    EXPECT_TRUE(AlgunoContiene("La operacion anterior estaba aprobada al reconsultar. No se genera un nuevo cobro. Op: ORD0001."));
}

// The previous order turns out to be still alive on the re-read. The dialog goes back to waiting
// for it, with the timer running again, instead of opening a second order beside it.
TEST_F(PagoPointDialogo, PendienteAlReintentarSigueEsperando) {
    proveedor->estadosNuevas = {{"canceled", {}}, {"at_terminal", {}}};
    Abre();
    f->tmrEstado_Timer();
    EXPECT_EQ(f->EstadoMostrado(), 5);
    EXPECT_EQ(f->lblTitulo->text(), "Pago cancelado");
    f->cmdReintentar->click();
    EXPECT_EQ(f->EstadoMostrado(), 2);
    EXPECT_TRUE(f->tmrEstado.isActive());
    EXPECT_EQ(proveedor->ordenes.size(), 1);
    EXPECT_TRUE(AlgunoContiene("La operacion anterior sigue pendiente. Se continua esperando. Op: ORD0001."));
}

// Covers failures while creating the order. All end in state 6 with a retry on offer, and the
// count of orders at the provider stays at 1 throughout the test.
TEST_F(PagoPointDialogo, FallasAlIniciarLlevanAlEstado6SinCobrarDosVeces) {
    // The create was carried out but its answer never came: the retry sends the same key.
    ProveedorPoint p = ProveedorPointActual();
    // A short receive wait makes the unanswered create time out after 300 ms instead of holding up
    // the test.
    p.esperas.recepcionMs = 300;
    FijaProveedorPoint(p);
    proveedor->fallas = {{F::CreaSinResponder}};
    Abre();
    EXPECT_EQ(f->EstadoMostrado(), 6);
    EXPECT_EQ(f->lblTitulo->text(), "No se pudo verificar el pago");
    EXPECT_EQ(f->lblEstado->text(), "No se pudo iniciar el cobro.");
    EXPECT_TRUE(f->cmdReintentar->isVisible());
    // The order exists at the provider although the dialog reported an error; this is the
    // situation in which a careless retry would charge twice.
    EXPECT_EQ(proveedor->ordenes.size(), 1);
    const auto filas = Auditoria();
    EXPECT_EQ(filas.last().tipo, "ER");
    EXPECT_TRUE(filas.last().texto.contains("estado: error_inicio fecha hora alta: 14/12/2026 10:30:15 terminal: T1 detalle: "
                                            "Error de comunicacion con Mercado Pago: Se agotó el tiempo de espera de la operación"));
    // The longer wait is put back before the retry, so that a slow answer cannot be mistaken for
    // another timeout.
    p.esperas.recepcionMs = 10000;
    FijaProveedorPoint(p);
    f->cmdReintentar->click();
    EXPECT_EQ(f->EstadoMostrado(), 2);
    EXPECT_EQ(proveedor->ordenes.size(), 1);  // the same order came back
    // The equal key is what lets the provider return the existing order; here it must match, the
    // opposite of a retry after a rejection.
    EXPECT_EQ(proveedor->peticiones[0].Cabecera("X-Idempotency-Key"), proveedor->peticiones.last().Cabecera("X-Idempotency-Key"));
    EXPECT_EQ(f->IdOrden(), "ORD0001");

    for (const ProveedorFalso::Guion& g : {ProveedorFalso::Guion{F::Http, 401, "{}"}, ProveedorFalso::Guion{F::Http, 500, "{}"},
                                          ProveedorFalso::Guion{F::JsonInvalido, 0, "{\"id\":"}, ProveedorFalso::Guion{F::Cortada}}) {
        // The first pass starts with a dialog still waiting on ORD0001, whose unloading may send a
        // cancel. Doing that before the fault is queued leaves the fault for the new dialog's
        // create.
        f.reset();
        proveedor->fallas = {g};
        Abre();
        EXPECT_EQ(f->EstadoMostrado(), 6);
        EXPECT_FALSE(f->tmrEstado.isActive());
    }
    EXPECT_EQ(proveedor->ordenes.size(), 1);
    // Unreachable provider.
    Apunta(QStringLiteral("https://127.0.0.1:1"));
    // Nothing is expected to listen on port 1 of the local machine, so the connection itself fails
    // and there is no HTTP answer at all.
    Abre();
    EXPECT_EQ(f->EstadoMostrado(), 6);
    EXPECT_TRUE(Textos().last().contains("detalle: Error de comunicacion con Mercado Pago: "));
}

// A long outage must not flood the audit: failed polls in a row share one row, while the dialog
// keeps waiting and polling.
TEST_F(PagoPointDialogo, UnaSolaFilaPorRachaDeConsultasFallidas) {
    proveedor->estadosNuevas = {{"at_terminal", {}}};
    Abre();
    // Ten faults for ten polls, so none of those polls succeeds and the streak is unbroken.
    for (int i = 0; i < 10; ++i) proveedor->fallas.append({F::Http, 500, "{}"});
    for (int i = 0; i < 10; ++i) f->tmrEstado_Timer();
    EXPECT_EQ(f->EstadoMostrado(), 2);
    EXPECT_TRUE(f->tmrEstado.isActive());
    // Adds the bool from contains as 0 or 1 and re-reads the table on each call, so the same
    // lambda serves before and after the second streak.
    auto errores = [&] {
        int n = 0;
        for (const auto& a : Auditoria()) n += a.texto.contains("estado: error_consulta");
        return n;
    };
    EXPECT_EQ(errores(), 1);
    EXPECT_TRUE(AlgunoContiene("estado: error_consulta fecha hora alta: 14/12/2026 10:30:15 op: ORD0001 detalle: "
                               "Mercado Pago devolvio HTTP 500 al consultar el estado."));
    f->tmrEstado_Timer();  // a good one
    proveedor->fallas.append({F::JsonInvalido, 0, "x"});
    f->tmrEstado_Timer();
    // The good poll closed the first streak, so the next failure gets a row of its own: 1 + 1 = 2.
    EXPECT_EQ(errores(), 2);
}

// Closing during the wait rejects the dialog, stops the timer and asks the provider to cancel, so
// that the terminal is not left charging for an abandoned sale.
TEST_F(PagoPointDialogo, CerrarMientrasEsperaCancelaLaOrden) {
    proveedor->estadosNuevas = {{"at_terminal", {}}};
    Abre();
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_FALSE(f->Aprobado());
    EXPECT_FALSE(f->tmrEstado.isActive());
    EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/ORD0001/cancel"), 1);
    EXPECT_TRUE(proveedor->ordenes[0].cancelada);
    EXPECT_TRUE(AlgunoContiene("Mercado Pago Point - Usuario cerro la ventana. Se cancela la espera. FechaHora: 14/12/2026 "
                               "10:30:15. Op: ORD0001. Importe: $1.150,50. IdComprobante: 77."));
    f.reset();  // unloading after that sends nothing more
    EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/ORD0001/cancel"), 1);
}

// By default QDialog turns Escape into reject(), a different route from close(), so the cancel
// request has to be checked for it too.
TEST_F(PagoPointDialogo, EscapeEsComoCerrar) {
    proveedor->estadosNuevas = {{"at_terminal", {}}};
    Abre();
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/ORD0001/cancel"), 1);
}

// Once a poll has reported the rejection there is no live order, so neither closing nor unloading
// may send a cancel.
TEST_F(PagoPointDialogo, CerrarTrasRechazoNoEnviaNada) {
    proveedor->estadosNuevas = {{"rejected", {}}};
    Abre();
    f->tmrEstado_Timer();
    f->close();
    f.reset();
    // The trailing slash matters: the create posts to /v1/orders, while a cancel goes to
    // /v1/orders/ORD0001/cancel, and only requests of the second kind must be absent.
    EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/"), 0);
}

// Missing data in an approved order takes defaults: no payment status is not a rejection, no
// installments means 1, and no amount falls back to the one sent.
TEST_F(PagoPointDialogo, AprobadoSinEstadoDePagoNiCuotasNiImporte) {
    proveedor->estadosNuevas = {{"processed", QJsonObject{{"id", "P9"}, {"payment_method", QJsonObject{{"type", "qr"}}}}}};
    Abre();
    // This single poll makes both GETs counted below: the state query and the repeat that looks
    // for the amount.
    f->tmrEstado_Timer();
    EXPECT_TRUE(f->Aprobado());
    EXPECT_EQ(f->CuotasResultado(), "1");
    EXPECT_EQ(f->ObservacionPreparada(), "Point|QR|Term T1|Pago P9");
    // Asked once more for the amount; still none: the amount sent, never 0.
    EXPECT_EQ(proveedor->Cuenta("GET", "/v1/orders/ORD0001"), 2);
    EXPECT_EQ(f->ImporteCobrado(), Currency::DesdeDouble(1150.5));
}

// The order's own state is not enough: processed with a payment marked rejected must count as a
// rejection.
TEST_F(PagoPointDialogo, AprobadaConPagoNoAprobadoEsRechazo) {
    // Works on a copy, so the shared constant stays approved for other tests.
    QJsonObject pago = kPagoVisa;
    pago["status"] = "rejected";
    proveedor->estadosNuevas = {{"processed", pago}};
    Abre();
    f->tmrEstado_Timer();
    EXPECT_FALSE(f->Aprobado());
    EXPECT_EQ(f->EstadoMostrado(), 4);
    EXPECT_EQ(Auditoria().last().tipo, "ER");
    // The state recorded is the payment's, rejected, and not the order's processed.
    EXPECT_TRUE(Auditoria().last().texto.endsWith("op: ORD0001 pago: PAY01 estado_api: rejected"));
}

TEST_F(PagoPointDialogo, CancelarDesdeRechazo) {
    proveedor->estadosNuevas = {{"expired", {}}};
    Abre();
    f->tmrEstado_Timer();
    f->cmdCancelar->click();
    EXPECT_FALSE(f->isVisible());
    // Cancelling after the wait is over still leaves an audit row, even though nothing is sent to
    // the provider.
    EXPECT_TRUE(Textos().last().contains("estado: cancelado_usuario fecha hora alta: 14/12/2026 10:30:15 op: ORD0001 caja: 1"));
    EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/ORD0001/cancel"), 0);  // nothing awaited any more
}

// Uses the longest texts the dialog can be pushed into: an error detail first, then a reader name
// that alone exceeds the limit.
TEST_F(PagoPointDialogo, TextoDeAuditoriaCortadoA255) {
    proveedor->fallas = {{F::Http, 500, "{}"}};
    Abre();
    Ajuste("Point_Lectores_Caja_1", QString(300, QLatin1Char('L')));
    Abre();  // one reader of 300 characters
    for (const auto& a : Auditoria()) EXPECT_LE(a.texto.size(), 255);
    // Exactly 255 shows that the text was cut at the limit; the check above would also pass with a
    // text that merely happened to be short.
    EXPECT_EQ(Auditoria().last().texto.size(), 255);
}

// The provider echoes the token inside an error body, and none of the texts gathered may repeat
// it.
TEST_F(PagoPointDialogo, ElTokenNoLlegaANingunTexto) {
    proveedor->estadosNuevas = {{"failed", {}}};
    Abre();
    f->tmrEstado_Timer();
    proveedor->fallas = {{F::Http, 401, "{\"message\":\"Bearer " + kToken.toUtf8() + " invalid\"}"}};
    // The retry's re-read of the failed order receives the 401, so the error is handled with the
    // dialog already on screen.
    f->cmdReintentar->click();
    for (const QString& t : TextosVisibles() + QStringList{f->lblEstado->text(), f->lblDetalle->text(), f->lblTerminal->text()})
        EXPECT_FALSE(t.contains(kToken)) << t.toStdString();
}

}  // namespace
