// The kept counts of a line grid follow its cells: lines, units and codes, also when a quantity
// sits at the end of the money range.
#include <gtest/gtest.h>

#include <limits>

#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lines/IndiceLineas.h"
#include "platform/Currency.h"

namespace {

TEST(IndiceLineas, UnidadesEnElBordeDelRangoSumanYSeQuitanExactas) {
    FlexGrid g(4, ColArt::Cantidad_Columnas);
    const IndiceLineas& indice = IndiceLineas::De(g);
    g.SetTextMatrix(1, ColArt::Codigo, QStringLiteral("ART0001"));
    g.SetTextMatrix(1, ColArt::Cantidad, QStringLiteral("2"));
    g.SetTextMatrix(2, ColArt::Codigo, QStringLiteral("ART0002"));
    EXPECT_EQ(indice.Lineas(), 2);
    EXPECT_EQ(indice.Unidades(), Currency::DesdeEntero(2));
    // A quantity past what money holds is read at the range's end; the sum stays there.
    g.SetTextMatrix(2, ColArt::Cantidad, QStringLiteral("99999999999999999999"));
    const Currency tope = Currency::DesdeCrudo(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(indice.Unidades(), tope);
    g.SetTextMatrix(3, ColArt::Codigo, QStringLiteral("ART0003"));
    g.SetTextMatrix(3, ColArt::Cantidad, QStringLiteral("-1"));
    EXPECT_EQ(indice.Unidades(), tope);
    // Taken off again, the sum is exact.
    g.SetTextMatrix(2, ColArt::Cantidad, QString());
    EXPECT_EQ(indice.Unidades(), Currency::DesdeEntero(1));
    EXPECT_EQ(indice.Lineas(), 3);
}

}  // namespace
