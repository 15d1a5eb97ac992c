#include "payment/terminal/CobrosPendientes.h"

#include <utility>

#include "payment/terminal/ModPagoPoint.h"
#include "platform/dialogos/Dialogos.h"
#include "routines/ModFormatos.h"

namespace {
const QString kTitulo = QStringLiteral("Atencion");

bool MismoCodigo(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// Cancels one charge on the terminal and says how it went; the audit keeps the outcome too.
void CancelaUno(const CobroPendiente& c, const QString& tc, const QString& idComprobante, const QString& motivo) {
    const bool anulado = CancelaCobroPoint(c.terminal, c.idOrden);
    const QString texto = anulado ? QStringLiteral("Se anuló el cobro con Mercado Pago Point (") + DescribeCobro(c) +
                                        QStringLiteral(") ") + motivo + QLatin1Char('.')
                                  : QStringLiteral("No se pudo anular el cobro con Mercado Pago Point (") + DescribeCobro(c) +
                                        QStringLiteral(") ") + motivo + QStringLiteral(". Anúlelo desde Mercado Pago.");
    try {
        dlg::MsgBox(texto, anulado ? dlg::vbInformation : dlg::vbExclamation, kTitulo);
        RegistraEventoPoint(tc, idComprobante, texto, c.codigoMedio, !anulado);
    } catch (...) {
        // The message and the audit row never keep the others from being cancelled.
    }
}
}  // namespace

QString DescribeCobro(const CobroPendiente& c) {
    return QStringLiteral("Pago ") + c.pagoId + QStringLiteral(", $ ") + FmtMoneda(c.importeCobrado, 2, true);
}

void CobrosPendientes::Agrega(const CobroPendiente& cobro) {
    CobroPendiente c = cobro;
    c.usado = true;
    cobros_.append(c);
}

const CobroPendiente* CobrosPendientes::Reutiliza(const QString& codigoMedio, Currency importe) {
    for (CobroPendiente& c : cobros_) {
        if (c.usado || !MismoCodigo(c.codigoMedio, codigoMedio)) continue;
        if (c.importePedido != importe && c.importeCobrado != importe) continue;
        c.usado = true;
        return &c;
    }
    return nullptr;
}

void CobrosPendientes::Libera() {
    for (CobroPendiente& c : cobros_) c.usado = false;
    guardados_.clear();
    tcGuardado_.clear();
    idGuardado_.clear();
}

bool CobrosPendientes::HayUsados() const {
    for (const CobroPendiente& c : cobros_)
        if (c.usado) return true;
    return false;
}

void CobrosPendientes::Guardado(const QString& tc, const QString& idComprobante) {
    const QList<CobroPendiente> cobros = std::exchange(cobros_, {});
    guardados_.clear();
    tcGuardado_ = tc.trimmed();
    idGuardado_ = idComprobante.trimmed();
    for (const CobroPendiente& c : cobros) {
        if (c.usado) guardados_.append(c);
        else CancelaUno(c, tc, idComprobante, QStringLiteral("que el comprobante grabado no usó"));
    }
}

void CobrosPendientes::Anulado(const QString& tc, const QString& idComprobante) {
    if (!MismoCodigo(tc, tcGuardado_) || idComprobante.trimmed() != idGuardado_) return;
    // Taken first: a charge is cancelled once, whatever the terminal answers.
    const QList<CobroPendiente> cobros = std::exchange(guardados_, {});
    for (const CobroPendiente& c : cobros) CancelaUno(c, tc, idComprobante, QStringLiteral("del comprobante anulado"));
}

void CobrosPendientes::AvisaPendientes() const {
    QString lista;
    for (const CobroPendiente& c : cobros_)
        if (c.usado) lista += QStringLiteral("\r\n") + DescribeCobro(c);
    if (lista.isEmpty()) return;
    dlg::MsgBox(QStringLiteral("El comprobante no se grabó. El cobro aprobado con Mercado Pago Point queda pendiente para "
                               "este comprobante y se usará al grabarlo de nuevo, sin cobrar otra vez; si abandona el "
                               "comprobante se anulará.") +
                    lista,
                dlg::vbExclamation, kTitulo);
}

void CobrosPendientes::Cancela(const QString& tc, const QString& idComprobante) {
    const QList<CobroPendiente> cobros = std::exchange(cobros_, {});
    for (const CobroPendiente& c : cobros) CancelaUno(c, tc, idComprobante, QStringLiteral("del comprobante abandonado"));
}
