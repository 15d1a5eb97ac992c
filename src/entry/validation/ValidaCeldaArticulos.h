#pragma once
// The line editors' validation on the entry window: the three line grids and the quick
// bar-code boxes go through the field-validation dispatcher; any other grid keeps the
// validator given.
#include <memory>

#include "lines/puertos/ValidaCelda.h"

class ValidaCeldaArticulos : public ValidaCelda {
public:
    explicit ValidaCeldaArticulos(std::unique_ptr<ValidaCelda> otras) : otras_(std::move(otras)) {}
    bool Valida(VentanaLineas& ventana, edicion::Grilla grilla, QLineEdit* editor) override;

private:
    std::unique_ptr<ValidaCelda> otras_;
};
