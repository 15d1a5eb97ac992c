// A payment line charged on the card terminal: the charge, its reference and the document it
// pays; the approved charges a cancellation must report.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "access/Pasos.h"
#include "access/Sesion.h"
#include "lines/FlexGrid.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/terminal/CobrosPendientes.h"
#include "payment/terminal/ModPagoPoint.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "ui/dialogs/FrmMsgBox.h"

namespace {
Currency VM(const QString& texto) { return Utilidades::ValorMoneda(texto); }
constexpr short kInformacion = 64;
}  // namespace

QString FrmMvVentasTotales::GeneraReferenciaPago() const {
    return QStringLiteral("VTA-") + gCaja.trimmed() + QLatin1Char('-') + vb::Ahora().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString FrmMvVentasTotales::ObtieneNumeroCpteDestino() const {
    QString partes;
    for (const char* campo : {"SUCURSAL", "NUMERO", "LETRA"})
        if (pCampoCabecera) partes += pCampoCabecera(QString::fromLatin1(campo)).trimmed();
    return partes.isEmpty() ? QStringLiteral("0") : partes;
}

bool FrmMvVentasTotales::ProcesarPagoPointFila(int Fila) {
    FlexGrid* g = MSFlexGrid2;
    const int fila = Fila > 0 ? Fila : g->Row();
    const Currency importe = VM(g->TextMatrix(fila, colmp::Importe));
    if (importe <= Currency{}) {
        MuestraMensajeTemporal(QStringLiteral("El importe del medio Mercado Pago Point debe ser mayor a cero."), kInformacion,
                               QStringLiteral("ATENCION"), 0);
        return false;
    }
    PedidoCobroTerminal pedido{importe,        gCaja.trimmed(), GeneraReferenciaPago(),
                               g->TextMatrix(fila, colmp::Cuenta).trimmed(), pTipoCpte, ObtieneNumeroCpteDestino()};
    // A charge an earlier save of this document left pending pays the line: the card is not
    // charged twice.
    const CobroPendiente* pendiente = pCobrosPendientes ? pCobrosPendientes->Reutiliza(pedido.codigoMedio, importe) : nullptr;
    ResultadoCobroTerminal r;
    if (pendiente) {
        r.aprobado = true;
        r.observacion = pendiente->observacion;
        r.cuotas = pendiente->cuotas;
        r.importeCobrado = pendiente->importeCobrado;
        r.pagoId = pendiente->pagoId;
        RegistraEventoPoint(pTipoCpte, pedido.idComprobante,
                            QStringLiteral("cobro pendiente reutilizado (") + DescribeCobro(*pendiente) + QLatin1Char(')'),
                            pedido.codigoMedio, false);
    } else if (mCobroTerminal) {
        r = mCobroTerminal(pedido);
    }
    if (!r.aprobado) return false;
    // A charge without an amount leaves the line's amount: nothing tells what was charged.
    const Currency cobrado = r.importeCobrado > Currency{} ? r.importeCobrado : importe;
    if (pCobrosPendientes) {
        // Noted with the document at once: whatever stops the save later, the charge stays.
        if (!pendiente)
            pCobrosPendientes->Agrega({pedido.codigoMedio, importe, cobrado, r.observacion, r.cuotas, r.pagoId, r.idOrden,
                                       r.terminal, r.claveIdempotencia});
    } else {
        mCobrosAprobados.append({r.pagoId, cobrado, pedido.codigoMedio});
    }
    const Currency recargo = cobrado.Menos(importe);
    if (recargo > Currency{}) {
        g->SetTextMatrix(fila, colmp::Observaciones, QStringLiteral("@") + recargo.ToString());
        TxtImporteRecargo->setText(vb::CStr(recargo));
    } else {
        QString obs = ObservacionPoint(g->TextMatrix(fila, colmp::Observaciones), r.observacion);
        // The observation is what marks a line as charged: never left too short to tell.
        if (obs.trimmed().size() < 2) obs = QStringLiteral("Pago ") + r.pagoId;
        g->SetTextMatrix(fila, colmp::Observaciones, obs);
    }
    g->SetTextMatrix(fila, colmp::Importe, vb::CStr(cobrado));
    LBLTOTAL->setText(QStringLiteral("Total: ") + vb::CStr(cobrado));
    for (int col : {colmp::SocioNro, colmp::CuponNro, colmp::Autorizacion})
        if (g->TextMatrix(fila, col).trimmed().isEmpty()) g->SetTextMatrix(fila, col, QStringLiteral("1"));
    const QString cuotas = g->TextMatrix(fila, colmp::Cuotas).trimmed();
    if (cuotas.isEmpty() || cuotas == u"0")
        g->SetTextMatrix(fila, colmp::Cuotas, r.cuotas.trimmed().isEmpty() ? QStringLiteral("1") : r.cuotas.trimmed());
    mAceptando = true;
    if (SSTab1->isTabVisible(kSolapaPagos)) SSTab1->setCurrentIndex(kSolapaPagos);
    cmdAceptar_Click();
    return true;
}
