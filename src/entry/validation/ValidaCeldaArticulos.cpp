#include "entry/validation/ValidaCeldaArticulos.h"

#include "entry/startup/FrmMvVentas.h"
#include "entry/validation/VentanaDeFrm.h"
#include <QLineEdit>

#include "platform/controles/Controles.h"

bool ValidaCeldaArticulos::Valida(VentanaLineas& ventana, edicion::Grilla grilla, QLineEdit* editor) {
    auto* frm = qobject_cast<FrmMvVentas*>(ventana.Ventana());
    // The unit cell keeps the re-pricing in units of the validator given until the line
    // recalculation it calls is built.
    const bool otra = grilla == edicion::Grilla::Otra || !frm || !editor ||
                      (grilla == edicion::Grilla::Articulos &&
                       controles::DataField(editor).compare(QStringLiteral("IdUnidad"), Qt::CaseInsensitive) == 0);
    if (otra) return otras_ ? otras_->Valida(ventana, grilla, editor) : true;
    VentanaDeFrm v(*frm);
    return v.Valida(editor);
}
