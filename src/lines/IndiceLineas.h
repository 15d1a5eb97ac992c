#pragma once
// Kept counts of one line grid: the number of lines, the units of column 8 and an index of
// codes, updated from the grid's change signals so counting, the line limit and the repeat
// finders never walk every line on each keystroke.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include "platform/Currency.h"

class FlexGrid;

class IndiceLineas : public QObject {
    Q_OBJECT
public:
    // The index of a grid, made on first use and kept with the grid.
    static IndiceLineas& De(const FlexGrid& grilla);

    // Rows from 1 on whose column 0, trimmed, is not empty.
    int Lineas() const { return lineas_; }
    // Sum of column 8 of the lines, as ValorMoneda reads each; beyond the money range it stays
    // at the range's end.
    Currency Unidades() const;
    // The first row from the top whose code (trimmed, case ignored) equals `codigo`, other
    // than `filaIgnorar`; -1 when none.
    int PrimeraFila(const QString& codigo, int filaIgnorar = -1) const;

    // Counts again from the cells (after a change of columns or a clear).
    void Reconstruye();

private:
    explicit IndiceLineas(FlexGrid& grilla);
    struct Entrada {
        QString clave;   // code, trimmed and upper-cased; empty: not a line
        Currency cantidad;
    };
    static QString Clave(const QString& codigo);
    Entrada Lee(int fila) const;
    void Agrega(qint64 id, const Entrada& e);
    void Quita(qint64 id);
    void AlCambiarCelda(qint64 id, int fila, int col);
    void AlAgregarFila(qint64 id, int fila);

    FlexGrid& grilla_;
    QHash<qint64, Entrada> filas_;
    QHash<QString, QSet<qint64>> codigos_;
    int lineas_ = 0;
    // Wider than a money value: quantities at the range's end still add and come off exactly.
    __int128 unidades_ = 0;
};
