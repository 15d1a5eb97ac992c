#pragma once
// The quantity of one article line spread over the rows of a lot or position grid, without
// the window: each row takes what it has available, in grid order, until the quantity is met;
// the total of the quantity column against the quantity asked; the lists the caller reads
// back.
#include <QString>

class FlexGrid;

class RepartoLotes {
public:
    // The grid's available and quantity columns; row 0 is the caption row.
    RepartoLotes(FlexGrid& grilla, int colDisponible, int colCantidad)
        : g_(grilla), colDisponible_(colDisponible), colCantidad_(colCantidad) {}

    // The quantity column's total, as doubles, without row `MenosCual` (-1: every row).
    double SumaFilas(int MenosCual) const;

    // Spreads `Cantidad` over the rows: a single row takes it all; otherwise each row in turn
    // takes what it had plus what is left, up to what it has available, and what is left is
    // the quantity less the column's total. Nothing is taken once nothing is left, so a zero
    // quantity leaves the rows as they are.
    void Distribuye(double Cantidad);

    // The column's total against the quantity asked, exactly.
    enum class Comparacion { Igual, Supera, Menor };
    Comparacion Compara(double Cantidad) const;

    // The position and lot lists of the rows with a quantity ("|A01*5|A03*3|*2|" and
    // "|L1|L2||"); the warehouse row, when `filaDeposito` is true the last one, has no
    // position or lot.
    struct Listas {
        QString posiciones, lotes;
    };
    Listas ListasPosicionYLote(int colPosicion, int colLote, bool filaDeposito) const;

private:
    FlexGrid& g_;
    int colDisponible_;
    int colCantidad_;
};
