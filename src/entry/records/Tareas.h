#pragma once
// The task lines of a document as rows of V_MV_CPTETAREAS, and the mark on the origin's task
// line of the document that took it over.
#include <QString>

#include "entry/document/ValoresDocumento.h"

class FuenteGrabacion;

namespace registros {

// One INSERT per task row and, after it, the UPDATE of the origin's task line.
void Actualiza_Tareas(FuenteGrabacion& f, ListaDeSentencias& lista, const QString& TC, const QString& SucNroLetra,
                      const QString& AP_TC, const QString& AP_Nro);

}  // namespace registros
