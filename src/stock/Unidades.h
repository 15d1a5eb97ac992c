#pragma once
// An article's units: its base unit, the equivalence between two of its units (S_TA_EQUIV),
// quantities and prices turned from one unit into another, and the three hidden quantity
// cells (cubic metres, bulks, kilograms) of an article line.
#include <QString>
#include <QVector>

class FlexGrid;

// While one lives (nested ones share the outermost), the equivalence rows and base units the
// search below reads are read once: for a run of lines that writes none of them. A scope of its
// own, not the save's AmbitoLecturas: the save reads them each time.
class MemoriaEquivalencias {
public:
    MemoriaEquivalencias();
    ~MemoriaEquivalencias();
    MemoriaEquivalencias(const MemoriaEquivalencias&) = delete;
    MemoriaEquivalencias& operator=(const MemoriaEquivalencias&) = delete;
};

// The article's base unit, trimmed ("" when the article has none or is missing).
QString ObtieneUnidadArticulo(const QString& IdArticulo);
// The statement it reads the unit with.
QString SentenciaUnidadArticulo(const QString& IdArticulo);
// The statements the equivalence search reads with: the stored row "one `de` equals c `a`" of
// the article, and its base unit on the way through kilograms.
QString SentenciaEquivalenciaArticulo(const QString& IdArticulo, const QString& de, const QString& a);
QString SentenciaUnidadBaseArticulo(const QString& IdArticulo);

// The equivalence that turns a quantity in IdUnidad into IdUnidadEquiv (empty: the base unit,
// written back). Operador "/" when the stored row reads IdUnidadEquiv -> IdUnidad, "*" when it
// reads the other way; for the kilogram unit, through the base unit (c1 x c2, "/").
// SinUnidad when no target unit can be told. Errors go to the common box
// ("IdArticuloTieneEquivalencias"); the result is what was found until then.
bool BuscaEquivalenciaArticulo(const QString& IdArticulo, const QString& IdUnidad, QString& Operador,
                               QString& IdUnidadEquiv, double& Coeficiente, bool& SinUnidad);

// Cantidad (in IdUnidad; empty: the base unit, written back) expressed in IdUnidadDestino,
// rounded to four decimals; 0 without an equivalence.
double RevierteCantidadEquivalente(const QString& IdArticulo, QString& IdUnidad, double Cantidad,
                                   const QString& IdUnidadDestino);
// Cantidad (in IdUnidad) expressed in IdUnidadDestino (empty: the base unit, written back), not
// rounded; the quantity unchanged without an equivalence.
double ConvierteCantidadEquivalente(const QString& IdArticulo, QString& IdUnidadDestino, double Cantidad,
                                    const QString& IdUnidad);
// Columns 65, 66 and 67 of the grid's current row from its quantity, unit and equivalent unit.
// The routine the line entry calls as RecalculaUnidadesGrilla.
void RecalculaUnidadesGrillaStock(FlexGrid& Grilla);
// The same for the row `fila`, the current cell left where it is.
void RecalculaUnidadesGrillaStock(FlexGrid& Grilla, int fila);
// The same on a row's cells not yet written to the grid (at least the article layout's columns).
void RecalculaUnidadesFilaStock(QVector<QString>& fila);
