#pragma once
// The documents a save stands on as they were loaded (its origins, the document it replaces),
// checked again inside its transaction: a save never applies, closes or replaces one that
// another desk changed since the load.
#include <QList>
#include <QString>

#include "entry/document/EstadoCargado.h"

class FuenteGrabacion;
struct ValoresDocumento;

namespace grabacion_cargados {

// The type and key of every document the save applies, closes or replaces, with its part.
QList<cargados::Referido> Referidos(FuenteGrabacion& f, const ValoresDocumento& v);

// Inside the save's transaction, each loaded document the save stands on read again for
// update: the box's text for the first that changed since its load, empty when none did.
QString Verifica(FuenteGrabacion& f, const ValoresDocumento& v);

}  // namespace grabacion_cargados
