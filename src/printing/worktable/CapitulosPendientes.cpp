// Chapters built apart: until they arrive the preparation writes none of their rows.
#include "printing/worktable/Capitulos.h"

namespace impresion {

void CapituloQR(const EstadoPreparacion&, const EstadoDocumento&, Sentencias&) {}
void CapituloArticulos(const EstadoPreparacion&, const EstadoDocumento&, Sentencias&) {}
void CapituloInsumosPendientes(const EstadoPreparacion&, const EstadoDocumento&, Sentencias&) {}
void CapituloOtrosConceptos(const EstadoPreparacion&, const EstadoDocumento&, Sentencias&) {}

}  // namespace impresion
