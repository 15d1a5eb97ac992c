#include "entry/validation/ValidaCeldaArticulos.h"

#include "entry/startup/FrmMvVentas.h"
#include "entry/validation/VentanaDeFrm.h"
#include <QLineEdit>

bool ValidaCeldaArticulos::Valida(VentanaLineas& ventana, edicion::Grilla grilla, QLineEdit* editor) {
    auto* frm = qobject_cast<FrmMvVentas*>(ventana.Ventana());
    // Only the entry window's line grids have field cases.
    if (grilla == edicion::Grilla::Otra || !frm || !editor) return true;
    VentanaDeFrm v(*frm);
    return v.Valida(editor);
}
