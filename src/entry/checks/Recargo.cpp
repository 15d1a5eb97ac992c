/*
 * Blanks surcharge rows in place, scanning from row 0 and going on after a match, so several such
 * rows are all emptied.
 */
#include "entry/checks/Recargo.h"

#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"

void EliminaRecargo(FlexGrid& otros) {
    for (int f = 0; f < otros.Rows(); ++f) {
        if (!IgualTexto(otros.TextMatrix(f, ColOtro::Detalle).trimmed(), QStringLiteral("Recargo"))) continue;
        for (int c : {ColOtro::Detalle, ColOtro::Importe, ColOtro::ImporteSinIVA}) otros.SetTextMatrix(f, c, QString());
    }
}
