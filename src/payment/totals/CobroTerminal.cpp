/*
 * Runs one card charge in a modal dialog and copies its outcome into a plain result, whether
 * approved or not.
 */
#include "payment/totals/CobroTerminal.h"

#include <QApplication>

#include "payment/terminal/frmPagoPoint.h"
#include "platform/dialogos/Dialogos.h"

ResultadoCobroTerminal CobraConDialogoPoint(const PedidoCobroTerminal& p) {
    frmPagoPoint f(QApplication::activeWindow());
    f.PrepararCobro(p.importe, p.caja, p.referencia, p.codigoMedio, p.tc, p.idComprobante);
    dlg::MostrarModal(f);
    // The dialog lives on the stack, so everything the caller needs is read before the return
    // destroys it.
    ResultadoCobroTerminal r;
    r.aprobado = f.Aprobado();
    r.observacion = f.ObservacionPreparada();
    r.cuotas = f.CuotasResultado();
    r.importeCobrado = f.ImporteCobrado();
    r.pagoId = f.PagoIdResultado();
    r.idOrden = f.IdOrden();
    r.terminal = f.TerminalResultado();
    r.claveIdempotencia = f.ClaveOrden();
    return r;
}
