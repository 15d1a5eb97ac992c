/*
 * Shows a message as a modal box with a single button; the seconds are not used, so it waits for
 * the user.
 */
#include "payment/terminal/MensajeTemporal.h"

#include "platform/dialogos/Dialogos.h"

namespace pago {

void MuestraMensajeTemporal(const QString& mensaje, int estilo, const QString& titulo, int /*segundos*/) {
    const int icono = (estilo == 16 || estilo == 32 || estilo == 48 || estilo == 64) ? estilo : 0;
    dlg::MsgBox(mensaje, dlg::vbOKOnly | icono, titulo);
}

}  // namespace pago
