#include "entry/checks/Recargo.h"

#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"

void EliminaRecargo(FlexGrid& otros) {
    for (int f = 0; f < otros.Rows(); ++f) {
        if (!IgualTexto(otros.TextMatrix(f, 0).trimmed(), QStringLiteral("Recargo"))) continue;
        for (int c : {0, 2, 1}) otros.SetTextMatrix(f, c, QString());
    }
}
