#pragma once
// The trip a transport delivery note opens: its row with vehicle, driver, place and loads, the
// application linking the delivery note to it, and the trip numbering, all in the save's batch.
#include <QString>

#include "entry/document/ValoresDocumento.h"

class FuenteGrabacion;

namespace conductor {

void ActualizaViaje(FuenteGrabacion& f, ListaDeSentencias& lista, const QString& TC, const QString& SucNroLetra);

}  // namespace conductor
