#pragma once
// The small timed message window of the shared controls, as the charge routines call it:
// message, picture style (16 critical, 64 information, 32 question, 48 exclamation), title and
// seconds before it closes itself (0: it waits for "Aceptar"). Until the shared window is
// bound here it is shown as a message box through the modal seam.
#include <QString>

namespace pago {
void MuestraMensajeTemporal(const QString& mensaje, int estilo, const QString& titulo, int segundos);
}
