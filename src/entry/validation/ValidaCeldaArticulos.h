#pragma once
// The line editors' validation on the entry window: the three line grids and the quick
// bar-code boxes go through the field-validation dispatcher; a cell of any other grid is
// accepted as typed.
#include "lines/puertos/ValidaCelda.h"

class ValidaCeldaArticulos : public ValidaCelda {
public:
    bool Valida(VentanaLineas& ventana, edicion::Grilla grilla, QLineEdit* editor) override;
};
