#pragma once
// The field validation of the line editors, as the line entry calls it. The entry window
// gives what the validator may read or change (its grids, header texts, exemptions) and its
// own field validation; the validator checks the editor's text for the grid's current cell
// and applies it to the row.
#include <QString>
#include <functional>
#include <memory>

#include "lines/EdicionLineas.h"

class FlexGrid;
class QLineEdit;

class VentanaLineas {
public:
    virtual ~VentanaLineas() = default;
    virtual FlexGrid* Grid(edicion::Grilla grilla) = 0;
    // The text of the header box bound to a data field ("LETRA", "IDLISTA", "CLASEPR"...).
    virtual QString TextoEncabezado(const QString& campo) = 0;
    // The customer is VAT-exempt on the lines of that grid.
    virtual bool Exento(edicion::Grilla grilla) = 0;
    // The window's field cases run on the editor (bound to its cell's column): true when
    // accepted and applied, false when refused with its message shown.
    virtual bool ValidaCampo(QLineEdit* editor) = 0;
};

class ValidaCelda {
public:
    virtual ~ValidaCelda() = default;
    // The editor's text for the grid's current cell (the editor bound to its column): true
    // when accepted and applied to the row; false when refused, its message shown, the row as
    // it was.
    virtual bool Valida(VentanaLineas& ventana, edicion::Grilla grilla, QLineEdit* editor) = 0;
};

using FabricaValidaCelda = std::function<std::unique_ptr<ValidaCelda>()>;
void RegistraValidaCelda(FabricaValidaCelda fabrica);
// A new validator; error 91 when none is registered.
std::unique_ptr<ValidaCelda> NuevoValidaCelda();
