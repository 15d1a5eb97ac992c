/*
 * Lays out the entry window's line and totals grids and puts the cell editors away. Arma builds
 * each line grid from a table of visible columns. The totals grid is filled directly, since it
 * needs captions down its rows as well as across the top. Each grid is cleared before it is sized,
 * so a repeated call discards the lines already entered. The grids must exist, while an editor may
 * be null.
 */
#include "entry/startup/InicializaGrids.h"

#include <QLineEdit>

#include "lines/FlexGrid.h"

namespace {

struct Columna {
    int indice;
    const char* caption;
    int ancho;  // twips
};

// The columns shown; every other column is laid out hidden (width 0).
const Columna kTareas[] = {{0, "Código", 1200}, {1, "Descripción", 4200}, {2, "Cantidad", 1000},
                           {3, "Precio", 1200}, {4, "Importe", 1300}};
// The first number is the column's place in the grid, not in this table: Stock goes to column 34
// although it is the seventh entry. Each must stay below the column count passed to Arma, here
// 120.
const Columna kArticulos[] = {{0, "Código", 1800},   {1, "Descripción", 4800}, {8, "Cantidad", 1000},
                              {9, "Precio", 1200},   {10, "% Dto.", 800},      {11, "Importe", 1300},
                              {34, "Stock", 900},    {44, "Unidad", 700}};
const Columna kOtros[] = {{0, "Código", 1200}, {1, "Descripción", 5000}, {2, "Importe", 1300}};
const char* const kTotales[] = {"Subtotal", "I.V.A.", "Percepciones", "Total"};

void Arma(FlexGrid* g, int columnas, const Columna* visibles, int cantidad) {
    g->Clear();
    g->SetRows(2);
    g->SetCols(columnas);
    // Hiding every column comes first; run after the next loop, it would hide the listed ones too.
    for (int c = 0; c < columnas; ++c) g->SetColWidth(c, 0);
    for (int i = 0; i < cantidad; ++i) {
        g->SetColWidth(visibles[i].indice, visibles[i].ancho);
        g->SetTextMatrix(0, visibles[i].indice, QString::fromUtf8(visibles[i].caption));
    }
    // Row 0 holds the captions, so the cursor starts on the empty line below it.
    g->SetRow(1);
    g->SetCol(0);
}

}  // namespace

void InicializaGrids(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3, QLineEdit* TxtEdit,
                     QLineEdit* TxtEdit2, QLineEdit* TxtEdit3, QWidget*, const QString&, FlexGrid* MSFlexGrid4) {
    Arma(MSFlexGrid1, 24, kTareas, static_cast<int>(std::size(kTareas)));
    Arma(MSFlexGrid2, 120, kArticulos, static_cast<int>(std::size(kArticulos)));
    Arma(MSFlexGrid3, 7, kOtros, static_cast<int>(std::size(kOtros)));
    MSFlexGrid4->Clear();
    MSFlexGrid4->SetRows(5);
    MSFlexGrid4->SetCols(3);
    MSFlexGrid4->SetColWidth(0, 0);
    MSFlexGrid4->SetColWidth(1, 2400);
    MSFlexGrid4->SetColWidth(2, 1600);
    MSFlexGrid4->SetTextMatrix(0, 1, QStringLiteral("Concepto"));
    MSFlexGrid4->SetTextMatrix(0, 2, QStringLiteral("Importe"));
    // Row f takes entry f - 1, as row 0 is the caption: row 1 shows Subtotal and row 4 Total.
    for (int f = 1; f <= 4; ++f) MSFlexGrid4->SetTextMatrix(f, 1, QString::fromUtf8(kTotales[f - 1]));
    // The cell editors wait hidden until a cell is edited.
    for (QLineEdit* e : {TxtEdit, TxtEdit2, TxtEdit3})
        if (e) {
            e->clear();
            e->hide();
        }
}
