#pragma once
// The chapters of a document's print rows, in the order the preparation runs them. Each one
// appends its statements to the preparation's list; nothing runs until the list is complete.
#include "printing/worktable/EstadoImpresion.h"

namespace impresion {

// The header row, first of every document (none when a single task is printed).
void CapituloEncabezado(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s);
// QR data and the pictures of the document's report.
void CapituloQR(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s);
// Task rows, or the task's diary when a filtered task has no line on the document.
void CapituloTareas(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s);
// Article rows, with their dispatch rows and the lot summary.
void CapituloArticulos(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s);
// Inputs of the origin order still waiting to be prepared (delivery notes of a retail desk).
void CapituloInsumosPendientes(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s);
// Other-concept rows.
void CapituloOtrosConceptos(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s);
// The footer row, when the document has a footer observation.
void CapituloPie(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s);
// The three updates that put the amount in words, the header observation and the payment form
// on every row of the document.
void CapituloValoresDocumento(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s);

}  // namespace impresion
