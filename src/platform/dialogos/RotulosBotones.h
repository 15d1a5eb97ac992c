#pragma once
// The captions of the message box's buttons, for what reports an answer in words.
#include <QString>

namespace dlg {

// The caption, without its access-key mark, of the box's button that gives `respuesta`
// ("Anular" for vbAbort, "Omitir" for vbIgnore); empty for an answer no button gives.
QString RotuloRespuesta(int respuesta);

}  // namespace dlg
