#pragma once
// A line's lot (or serial) list with its paired quantity list, each lot once with the sum of
// its quantities: what the line row stores and what the line reserves.
#include <QList>
#include <QString>

class ClsCmnCptes;
class FlexGrid;

namespace registros {

struct LoteAgrupado {
    QString lote;        // as first met, letter case kept
    double cantidad = 0;
};

// Lots in order of first appearance, compared ignoring case; a quantity missing from the
// paired list counts 0, and either decimal mark is read. Empty lot texts are dropped.
QList<LoteAgrupado> AgrupaLotes(const ClsCmnCptes& cptes, const QString& Lotes, const QString& Cantidades);

// The row's grouped lots "|A|B|" and sums "|6|3|" (sums with "." as decimal mark); both empty
// when the article asks for no serials, lots or sizes, is not perishable and lists no lot.
void AgruparLotes(const ClsCmnCptes& cptes, FlexGrid* Grilla, QString& Lotes, QString& Cantidades, int Fila);

// A quantity as the stored lists write it: plain, "." as decimal mark.
QString CantidadEnLista(double cantidad);

}  // namespace registros
