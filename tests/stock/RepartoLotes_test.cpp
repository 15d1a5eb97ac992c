// Spreading a line's quantity over lot and position rows, on a bare grid without a window.
#include <gtest/gtest.h>

#include <vector>

#include "common/BaseDePrueba.h"
#include "lines/FlexGrid.h"
#include "stock/dialogs/RepartoLotes.h"

namespace {

// Column 2 stays unset, and the highest index, 4, is why Llena asks for five columns; a larger
// kCantidad needs a wider grid.
enum : int { kPos = 0, kLote = 1, kDisponible = 3, kCantidad = 4 };

struct Fila {
    const char* posicion;
    const char* lote;
    const char* disponible;
    const char* cantidad;
};

// A position grid: the caption row, then one row per balance.
void Llena(FlexGrid& g, const std::vector<Fila>& filas) {
    g.SetCols(5);
    g.SetRows(int(filas.size()) + 1);
    for (int i = 0; i < int(filas.size()); ++i) {
        g.SetTextMatrix(i + 1, kPos, QString::fromUtf8(filas[i].posicion));
        g.SetTextMatrix(i + 1, kLote, QString::fromUtf8(filas[i].lote));
        g.SetTextMatrix(i + 1, kDisponible, QString::fromUtf8(filas[i].disponible));
        g.SetTextMatrix(i + 1, kCantidad, QString::fromUtf8(filas[i].cantidad));
    }
}

// Starts at row 1 to skip the caption and returns the cells as text, so a comparison also checks
// how a quantity is written: "3" passes where "3.0" would not.
QStringList Cantidades(const FlexGrid& g) {
    QStringList r;
    for (int f = 1; f < g.Rows(); ++f) r << g.TextMatrix(f, kCantidad);
    return r;
}

using RepartoLotes_ = BaseDePrueba;

TEST_F(RepartoLotes_, DistribucionPorCasos) {
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        double cantidad;
        QStringList esperado;
        RepartoLotes::Comparacion despues;
    };
    using C = RepartoLotes::Comparacion;
    // In the fourth case the first row's own 1 plus the 2 asked for gives 3, within its 4
    // available; the total then exceeds 2, hence Supera. In the fifth the first row takes its full
    // 4 although the row below holds 3, and that row ends at 2, so the total is 6. The third stops
    // at 4 + 3 = 7 of 10, hence Menor.
    const std::vector<Caso> casos = {
        {"cada fila toma lo disponible hasta completar",
         {{"A01", "", "4", "0"}, {"A02", "", "3", "0"}, {"A03", "", "8", "0"}},
         10, {"4", "3", "3"}, C::Igual},
        {"una sola fila toma todo, haya o no disponible", {{"A01", "", "2", "0"}}, 7, {"7"}, C::Igual},
        {"sin disponible suficiente queda el faltante",
         {{"A01", "", "4", "0"}, {"A02", "", "3", "0"}}, 10, {"4", "3"}, C::Menor},
        {"lo que ya tenia una fila se suma a lo que falta",
         {{"A01", "", "4", "1"}, {"A02", "", "5", "0"}}, 2, {"3", "0"}, C::Supera},
        {"lo de las filas de abajo cuenta en lo que falta",
         {{"A01", "", "4", "0"}, {"A02", "", "5", "3"}}, 6, {"4", "2"}, C::Igual},
        {"cantidades con decimales",
         {{"A01", "", "1.5", "0"}, {"A02", "", "5", "0"}}, 2.5, {"1.5", "1"}, C::Igual},
        {"una cantidad cero no toca las filas, ni con disponible negativo",
         {{"A01", "", "-5", "0"}, {"A02", "", "3", "0"}}, 0, {"0", "0"}, C::Igual},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new grid for each case, since quantities left by an earlier Distribuye would count as
        // already held.
        FlexGrid g;
        Llena(g, c.filas);
        RepartoLotes reparto(g, kDisponible, kCantidad);
        reparto.Distribuye(c.cantidad);
        EXPECT_EQ(Cantidades(g), c.esperado);
        EXPECT_EQ(reparto.Compara(c.cantidad), c.despues);
    }
}

TEST_F(RepartoLotes_, SumaDeLaColumna) {
    FlexGrid g;
    // A decimal comma is accepted and a blank cell adds zero: 2.5 + 0 + 4 = 6.5. Leaving out grid
    // row 3, which is A03 because the caption is row 0, takes away 4; -1 matches no row, so
    // nothing is left out.
    Llena(g, {{"A01", "", "9", "2,5"}, {"A02", "", "9", ""}, {"A03", "", "9", "4"}});
    RepartoLotes reparto(g, kDisponible, kCantidad);
    EXPECT_DOUBLE_EQ(reparto.SumaFilas(-1), 6.5);
    EXPECT_DOUBLE_EQ(reparto.SumaFilas(3), 2.5);  // without that row
    EXPECT_EQ(reparto.Compara(6.5), RepartoLotes::Comparacion::Igual);
    EXPECT_EQ(reparto.Compara(6), RepartoLotes::Comparacion::Supera);
    EXPECT_EQ(reparto.Compara(7), RepartoLotes::Comparacion::Menor);
    // A grid without the quantity column adds up to nothing.
    FlexGrid corta(2, 3);
    EXPECT_DOUBLE_EQ(RepartoLotes(corta, 2, kCantidad).SumaFilas(-1), 0);
}

TEST_F(RepartoLotes_, ListasDePosicionYLote) {
    FlexGrid g;
    Llena(g, {{"A01", "L1", "9", "5"}, {"A02", "L1", "9", "0"}, {"A03", "L2", "9", " 3 "}, {"DEPOSITO    1", "", "9", "2"}});
    RepartoLotes reparto(g, kDisponible, kCantidad);
    // A02 holds 0 and is missing from the positions, " 3 " loses its blanks, and the flag empties
    // the name of the DEPOSITO row, leaving "*2". L1 shows once, and that row's blank lot gives
    // the empty entry before the last bar.
    const RepartoLotes::Listas conDeposito = reparto.ListasPosicionYLote(kPos, kLote, true);
    EXPECT_EQ(conDeposito.posiciones, QStringLiteral("|A01*5|A03*3|*2|"));
    EXPECT_EQ(conDeposito.lotes, QStringLiteral("|L1|L2||"));
    // Without a warehouse row the last row is a position like the others.
    EXPECT_EQ(reparto.ListasPosicionYLote(kPos, kLote, false).posiciones, QStringLiteral("|A01*5|A03*3|DEPOSITO    1*2|"));

    FlexGrid vacia;
    // Zero and blank quantities are both skipped, so only the opening bar is left.
    Llena(vacia, {{"A01", "L1", "9", "0"}, {"A02", "L1", "9", ""}});
    const RepartoLotes::Listas nada = RepartoLotes(vacia, kDisponible, kCantidad).ListasPosicionYLote(kPos, kLote, true);
    EXPECT_EQ(nada.posiciones, QStringLiteral("|"));
    EXPECT_EQ(nada.lotes, QStringLiteral("|"));
}

}  // namespace
