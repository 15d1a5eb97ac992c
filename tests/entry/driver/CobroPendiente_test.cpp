// A card charged on the terminal for a document whose save then fails: the charge stays with
// the document, the next F2 stores it without charging the card again, and abandoning the
// document cancels the charge on the terminal; a stored document annulled because the tax
// authority refused it has its charge cancelled too. Against the fake provider (and the tax
// authority's fakes) on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QJsonObject>
#include <functional>

#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/ErrorBD.h"
#include "common/EntornoWSFE.h"
#include "common/ProveedorFalso.h"
#include "entry/driver/ComandoGrabar.h"
#include "entry/driver/Escritorio.h"
#include "entry/driver/TerminalDePrueba.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/terminal/CobrosPendientes.h"
#include "payment/terminal/ModPagoPoint.h"
#include "payment/terminal/frmPagoPoint.h"
#include "platform/utilidades/DiarioLocal.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModFormatos.h"

namespace {

const QString kToken = QStringLiteral("TOKEN-DE-PRUEBA-COBRO");
const QString kPendiente = QStringLiteral(
    "El comprobante no se grabó. El cobro aprobado con Mercado Pago Point queda pendiente para este comprobante y se "
    "usará al grabarlo de nuevo, sin cobrar otra vez; si abandona el comprobante se anulará.");

class CobroPendiente_ : public Escritorio {
protected:
    void SetUp() override {
        Escritorio::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        proveedor = TerminalDePrueba([this](const QString& sql) { Ejecuta(sql); }, kToken, QStringLiteral("PAY01"),
                                     QStringLiteral("debit_card"));
    }
    void TearDown() override {
        Conexion::FijaGancho({});
        ventana.reset();  // its unloading may still cancel, with the provider and database there
        ReiniciaPagoPoint();
        proveedor.reset();
        Escritorio::TearDown();
    }
    // The totals window: a terminal line for the whole total, its amount typed as the clerk
    // does (which charges it and accepts the window).
    dlg::Guion::AccionModal PagaConTerminal() {
        return [](QDialog& d) {
            auto& w = static_cast<FrmMvVentasTotales&>(d);
            FlexGrid* g = w.MSFlexGrid2;
            if (g->Rows() < 2) g->SetRows(2);
            w.BlanqueaFila(g, 1, 0);
            g->SetTextMatrix(1, colmp::Cuenta, QStringLiteral("MP"));
            g->SetRow(1);
            g->SetCol(colmp::Importe);
            w.TextPropiedades(w.txtEdit2, colmp::Importe);
            w.txtEdit2->setText(w.TxtTotDebitos->text());
            w.CampoValida(w.txtEdit2);
            return w.pAcepto ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
    void FallaLaGrabacion() {
        Conexion::FijaGancho([](const Conexion::Sentencia& s) {
            if (s.construida.trimmed().startsWith(QLatin1String("INSERT INTO V_MV_CPTE "), Qt::CaseInsensitive))
                throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("Conflicto con la restricción CHECK"), 547));
        });
    }
    int Pedidos() {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE CUENTA = 'CLI00001' AND TC = 'NP'")).toInt();
    }
    void NuevoGuion() {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
    std::unique_ptr<ProveedorFalso> proveedor;
};

TEST_F(CobroPendiente_, GrabacionFallidaYNuevoF2CobraUnaSolaVez) {
    FrmMvVentas& f = Pedido();
    FallaLaGrabacion();
    guion->RespondeModal(PagaConTerminal()).RespondeModal(TerminalAprueba());
    F2();
    Conexion::FijaGancho({});
    ASSERT_EQ(proveedor->ordenes.size(), 1) << Mostrados().toStdString();
    EXPECT_EQ(Pedidos(), 0);
    // The failed save's box: the engine's number and text, then what the clerk should do.
    const QStringList textos = guion->textos();
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(),
                            [](const QString& t) { return t.startsWith(QStringLiteral("547 Conflicto con la restricción CHECK")); }))
        << Mostrados().toStdString();
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_TRUE(guion->textos().last().startsWith(kPendiente)) << Mostrados().toStdString();
    EXPECT_TRUE(guion->textos().last().contains(QStringLiteral("Pago PAY01"))) << Mostrados().toStdString();
    ASSERT_EQ(f.documento.mCobrosPendientes.Cobros().size(), 1);
    EXPECT_FALSE(f.documento.mCobrosPendientes.Cobros().first().claveIdempotencia.isEmpty());
    EXPECT_EQ(f.documento.mCobrosPendientes.Cobros().first().claveIdempotencia, proveedor->ordenes[0].clave);

    // The same document saved again: the pending charge pays the line; no dialog, no order.
    NuevoGuion();
    guion->RespondeModal(PagaConTerminal());
    F2();
    EXPECT_EQ(Pedidos(), 1) << Mostrados().toStdString();
    EXPECT_EQ(proveedor->ordenes.size(), 1);
    EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders"), 1);
    EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/"), 0);  // nothing cancelled
    EXPECT_EQ(guion->pendientes(), 0);
    for (const dlg::Mostrado& m : guion->mostrados()) EXPECT_NE(m.texto, QStringLiteral("frmPagoPoint"));
    EXPECT_TRUE(f.documento.mCobrosPendientes.Vacio());
    // The stored document's reset leaves nothing to cancel.
    f.Inicializa();
    EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/"), 0);
}

TEST_F(CobroPendiente_, AbandonarElComprobanteAnulaElCobro) {
    struct Caso {
        const char* nombre;
        bool terminalRechaza;
        std::function<void(Escritorio&, FrmMvVentas&, dlg::Guion&)> abandona;
        const char* mensaje;
    };
    const auto cancelar = [](Escritorio&, FrmMvVentas& f, dlg::Guion& g) {
        g.Responde(dlg::vbYes);
        ComandoGrabar::UtilKov1_click(f.PreGrabacion(), QStringLiteral("CANCELAR"));
    };
    const auto nuevo = [](Escritorio&, FrmMvVentas& f, dlg::Guion&) { ComandoGrabar::UtilKov1_click(f.PreGrabacion(), QStringLiteral("NUEVO")); };
    const std::vector<Caso> casos = {
        {"cancelar", false, cancelar, "Se anuló el cobro con Mercado Pago Point (Pago PAY01, $ %1) del comprobante abandonado."},
        {"nuevo", false, nuevo, "Se anuló el cobro con Mercado Pago Point (Pago PAY01, $ %1) del comprobante abandonado."},
        {"el terminal no anula", true, cancelar,
         "No se pudo anular el cobro con Mercado Pago Point (Pago PAY01, $ %1) del comprobante abandonado. Anúlelo desde "
         "Mercado Pago."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        proveedor->ordenes.clear();
        proveedor->peticiones.clear();
        NuevoGuion();
        FrmMvVentas& f = Pedido();
        FallaLaGrabacion();
        QString total;
        guion->RespondeModal([&, paga = PagaConTerminal()](QDialog& d) {
                 total = FmtMoneda(Utilidades::ValorMoneda(static_cast<FrmMvVentasTotales&>(d).TxtTotDebitos->text()), 2, true);
                 return paga(d);
             })
            .RespondeModal(TerminalAprueba());
        F2();
        Conexion::FijaGancho({});
        ASSERT_EQ(proveedor->ordenes.size(), 1) << Mostrados().toStdString();
        ASSERT_EQ(f.documento.mCobrosPendientes.Cobros().size(), 1);
        if (c.terminalRechaza) proveedor->fallas = {{ProveedorFalso::Falla::Http, 500}};
        NuevoGuion();
        c.abandona(*this, f, *guion);
        EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/ORD0001/cancel"), 1);
        EXPECT_EQ(proveedor->ordenes[0].cancelada, !c.terminalRechaza);
        EXPECT_TRUE(guion->textos().contains(QString::fromUtf8(c.mensaje).arg(total))) << Mostrados().toStdString();
        EXPECT_TRUE(f.documento.mCobrosPendientes.Vacio());
        EXPECT_EQ(Pedidos(), 0);
        // Nothing left to cancel twice.
        f.Inicializa();
        EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/"), 1);
        ventana.reset();
    }
}

// A stored document the tax authority then refuses is annulled: the card charged for it is
// given back through the terminal, once; authorised, the charge stays with it.
TEST_F(CobroPendiente_, ComprobanteAnuladoPorLaAutorizacionAnulaElCobro) {
    struct Caso {
        const char* nombre;
        bool autoriza, terminalRechaza;
        const char* mensaje;  // null: none about the charge
    };
    const std::vector<Caso> casos = {
        {"rechazado", false, false, "Se anuló el cobro con Mercado Pago Point (Pago PAY01, $ %1) del comprobante anulado."},
        {"rechazado, el terminal no anula", false, true,
         "No se pudo anular el cobro con Mercado Pago Point (Pago PAY01, $ %1) del comprobante anulado. Anúlelo desde "
         "Mercado Pago."},
        {"autorizado", true, false, nullptr},
    };
    EntornoWSFE servicio;
    servicio.Configura([this](const QString& c, const QString& v) { Ajuste(c, v); });
    ReiniciaConfiguracion();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        proveedor->ordenes.clear();
        proveedor->peticiones.clear();
        proveedor->fallas.clear();
        servicio.factura.resolucion = c.autoriza ? FacturacionFalsa::Resolucion::Aprueba : FacturacionFalsa::Resolucion::Rechaza;
        const int solicitudes = servicio.Solicitudes().size();
        NuevoGuion();
        FrmMvVentas& f = Pedido();
        f.elegido.mPuntoVentaElectronico = true;
        f.Controles().FijaValorBoton(f.Controles().TbarImp, 1, 0);
        const QString clave = Clave();
        QString total;
        guion->RespondeModal([&, paga = PagaConTerminal()](QDialog& d) {
                 total = FmtMoneda(Utilidades::ValorMoneda(static_cast<FrmMvVentasTotales&>(d).TxtTotDebitos->text()), 2, true);
                 const int r = paga(d);
                 // Charged: the terminal's next answer is the one to the cancellation.
                 if (c.terminalRechaza) proveedor->fallas = {{ProveedorFalso::Falla::Http, 500}};
                 return r;
             })
            .RespondeModal(TerminalAprueba());
        F2();
        ASSERT_EQ(proveedor->ordenes.size(), 1) << Mostrados().toStdString();
        ASSERT_EQ(servicio.Solicitudes().size() - solicitudes, 1) << Mostrados().toStdString();
        EXPECT_EQ(guion->pendientes(), 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(),
                  c.autoriza ? 1 : 0);
        EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/"), c.autoriza ? 0 : 1);
        EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/ORD0001/cancel"), c.autoriza ? 0 : 1);
        EXPECT_EQ(proveedor->ordenes[0].cancelada, !c.autoriza && !c.terminalRechaza);
        // The clerk told how it went, and the audit keeps the same text on the document.
        const int auditadas =
            Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TC = 'NP' AND IDCOMPROBANTE = '%1' AND CUENTA = 'MP' "
                                 "AND SYSTEMUSER LIKE '%anul%'")
                      .arg(clave))
                .toInt();
        if (c.mensaje) {
            const QString mensaje = QString::fromUtf8(c.mensaje).arg(total);
            EXPECT_TRUE(guion->textos().contains(mensaje)) << Mostrados().toStdString();
            EXPECT_TRUE(guion->textos().first().contains(QLatin1String("10048"))) << Mostrados().toStdString();
            EXPECT_EQ(auditadas, 1);
            EXPECT_EQ(Valor(QStringLiteral("SELECT TIPO_ACCION FROM V_MV_CPTEACCIONES WHERE TC = 'NP' AND IDCOMPROBANTE = '%1' "
                                           "AND CUENTA = 'MP' AND SYSTEMUSER = '%2'")
                                .arg(clave, QStringLiteral("Mercado Pago Point - ") + mensaje))
                          .toString()
                          .trimmed(),
                      c.terminalRechaza ? "ER" : "A");
        } else {
            EXPECT_EQ(Mostrados(), QString());
            EXPECT_EQ(auditadas, 0);
        }
        // Nothing held for a later save to reuse, nothing left to cancel twice.
        EXPECT_TRUE(f.documento.mCobrosPendientes.Vacio());
        f.Inicializa();
        EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/"), c.autoriza ? 0 : 1);
        ventana.reset();
    }
}


// The desk killed right after the save committed, before the journal heard of it: the journal
// still holds the charge the stored document took. The next start does not offer it again
// (nor would abandoning the next document cancel it); a charge no stored document holds still is.
TEST_F(CobroPendiente_, CobroDeUnComprobanteGrabadoNoSeOfreceAlIniciar) {
    FrmMvVentas& f = Pedido();
    QByteArray diarioAlGrabar;
    guion->RespondeModal([&, paga = PagaConTerminal()](QDialog& d) {
             const int r = paga(d);
             // Charged and journaled; the save runs next.
             QFile diario(RutaCobrosAnotados());
             if (diario.open(QIODevice::ReadOnly)) diarioAlGrabar = diario.readAll();
             return r;
         })
        .RespondeModal(TerminalAprueba());
    F2();
    ASSERT_EQ(Pedidos(), 1) << Mostrados().toStdString();
    ASSERT_TRUE(f.documento.mCobrosPendientes.Vacio());
    ASSERT_TRUE(diarioAlGrabar.contains("PAY01")) << diarioAlGrabar.toStdString();
    // The save recorded the charge on the document, in its own transaction.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TC = 'NP' AND IDCOMPROBANTE = '%1' AND CUENTA = 'MP' "
                                   "AND SYSTEMUSER LIKE 'Mercado Pago Point - cobro grabado con el comprobante (Pago PAY01, $ %%'")
                      .arg(Valor(QStringLiteral("SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE CUENTA = 'CLI00001' AND TC = 'NP'"))
                               .toString()
                               .trimmed()))
                  .toInt(),
              1);

    // What the killed desk left: its journal as it was when the save committed, and another
    // charge whose document was never stored.
    {
        QFile diario(RutaCobrosAnotados());
        ASSERT_TRUE(diario.open(QIODevice::WriteOnly | QIODevice::Truncate));
        diario.write(diarioAlGrabar);
    }
    DiarioLocal d(QStringLiteral("cobros-pendientes.json"));
    ASSERT_TRUE(d.Anota(QStringLiteral("ORD0099"), QJsonObject{{"codigoMedio", "MP"}, {"importePedido", "10"}, {"importeCobrado", "10"},
                                                                {"pagoId", "PAY0"}, {"idOrden", "ORD0099"}, {"terminal", "T1"}}));
    ASSERT_EQ(d.Entradas()->size(), 2);

    NuevoGuion();
    ReiniciaCobrosAnotados();
    CobrosPendientes alIniciar;
    EXPECT_EQ(alIniciar.RecuperaAnotados(), 1);
    ASSERT_EQ(alIniciar.Cobros().size(), 1);
    EXPECT_EQ(alIniciar.Cobros().first().pagoId, "PAY0");
    ASSERT_EQ(guion->textos().size(), 1) << Mostrados().toStdString();
    EXPECT_FALSE(guion->textos().first().contains(QStringLiteral("Pago PAY01"))) << Mostrados().toStdString();
    const auto quedan = d.Entradas();
    ASSERT_TRUE(quedan);
    EXPECT_EQ(quedan->keys(), QStringList{QStringLiteral("ORD0099")});
    // Abandoning the next document cancels only the charge nobody stored.
    alIniciar.Cancela(QStringLiteral("NP"), QStringLiteral("000100000002A"));
    EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/ORD0001/cancel"), 0);
    ReiniciaCobrosAnotados();
}

}  // namespace
