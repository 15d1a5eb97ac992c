// The card surcharge line emptied when the payment is refused: every "Recargo" row, whatever
// its case, loses its detail and amounts and stays in the grid; other rows are untouched.
#include <gtest/gtest.h>

#include "entry/checks/Recargo.h"
#include "lines/FlexGrid.h"

namespace {

TEST(Recargo, VaciaCadaRenglonDeRecargoYDejaLosDemas) {
    struct Caso {
        QStringList detalles;  // column 0 of rows 1..n (row 0 is the heading)
        QList<int> vaciadas;
    };
    const QList<Caso> casos = {
        {{QStringLiteral("Flete"), QStringLiteral("Recargo"), QStringLiteral("RECARGO ")}, {2, 3}},
        {{QStringLiteral("Flete"), QStringLiteral("Recargo tarjeta")}, {}},
        {{}, {}},
    };
    for (const Caso& c : casos) {
        FlexGrid g(static_cast<int>(c.detalles.size()) + 1, 5);
        g.SetTextMatrix(0, 0, QStringLiteral("Detalle"));
        for (int f = 1; f <= c.detalles.size(); ++f) {
            g.SetTextMatrix(f, 0, c.detalles[f - 1]);
            for (int col = 1; col < 5; ++col) g.SetTextMatrix(f, col, QString::number(f * 10 + col));
        }
        EliminaRecargo(g);
        ASSERT_EQ(g.Rows(), c.detalles.size() + 1);
        EXPECT_EQ(g.TextMatrix(0, 0), "Detalle");
        for (int f = 1; f <= c.detalles.size(); ++f) {
            SCOPED_TRACE(c.detalles[f - 1].toStdString());
            const bool vacia = c.vaciadas.contains(f);
            EXPECT_EQ(g.TextMatrix(f, 0), vacia ? QString() : c.detalles[f - 1]);
            for (int col : {1, 2}) EXPECT_EQ(g.TextMatrix(f, col), vacia ? QString() : QString::number(f * 10 + col));
            // Account and the rest of the row stay: the row is emptied, not removed.
            EXPECT_EQ(g.TextMatrix(f, 3), QString::number(f * 10 + 3));
        }
    }
}

}  // namespace
