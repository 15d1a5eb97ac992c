#include "entry/validation/ValidaCeldaArticulos.h"

bool ValidaCeldaArticulos::Valida(VentanaLineas& ventana, edicion::Grilla grilla, QLineEdit* editor) {
    // Only the entry window's line grids have field cases.
    if (grilla == edicion::Grilla::Otra || !editor) return true;
    return ventana.ValidaCampo(editor);
}
