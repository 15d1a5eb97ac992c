/*
 * Turns a line's two parallel lists, lots and quantities, into one entry per lot. AgruparLotes
 * takes both lists from a grid row, has AgrupaLotes pair and sum them, and writes the result as
 * two bar-delimited texts whose positions must keep matching.
 */
#include "entry/records/Lotes.h"

#include "access/ModValores.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace registros {

// Elements are paired by position: lots A, B, a with quantities 4, 3, 2 give A 6 and B 3.
QList<LoteAgrupado> AgrupaLotes(const ClsCmnCptes& cptes, const QString& Lotes, const QString& Cantidades) {
    const QStringList lotes = cptes.DescomponeSerieLote(Lotes);
    const QStringList cantidades = cptes.DescomponeSerieLote(Cantidades);
    QList<LoteAgrupado> r;
    // Each list ends with one empty element.
    for (int k = 0; k + 1 < lotes.size(); ++k) {
        QString lote = lotes[k];
        // Character 255 goes before the empty test, so an element holding nothing else is dropped.
        lote.remove(QChar(255));
        if (lote.isEmpty()) continue;
        const double cantidad = k + 1 < cantidades.size() ? Utilidades::ValorDoble(cantidades[k]) : 0.0;
        auto igual = std::find_if(r.begin(), r.end(), [&](const LoteAgrupado& l) {
            return l.lote.compare(lote, Qt::CaseInsensitive) == 0;
        });
        if (igual == r.end())
            r.append({lote, cantidad});
        else
            igual->cantidad += cantidad;
    }
    return r;
}

QString CantidadEnLista(double cantidad) { return vb::CStr(cantidad).replace(QLatin1Char(','), QLatin1Char('.')); }

void AgruparLotes(const ClsCmnCptes& cptes, FlexGrid* g, QString& Lotes, QString& Cantidades, int Fila) {
    Lotes.clear();
    Cantidades.clear();
    const bool marcas = g->TextMatrix(Fila, ColArt::PideSerie) == u"-1" || g->TextMatrix(Fila, ColArt::PideLote) == u"1" ||
                        ValorBooleano(g->TextMatrix(Fila, ColArt::Perecedero)) || ValorBooleano(g->TextMatrix(Fila, ColArt::PideTalle)) ||
                        !g->TextMatrix(Fila, ColArt::NroLote).isEmpty();
    if (!marcas) return;
    for (const LoteAgrupado& l : AgrupaLotes(cptes, g->TextMatrix(Fila, ColArt::NroLote), g->TextMatrix(Fila, ColArt::NroSerie))) {
        Lotes += QLatin1Char('|') + l.lote;
        Cantidades += QLatin1Char('|') + CantidadEnLista(l.cantidad);
    }
    // The closing bar is added even when no lot survived, so a marked article without lots yields
    // "|" in both texts, while an unmarked one leaves them empty.
    Lotes += QLatin1Char('|');
    Cantidades += QLatin1Char('|');
}

}  // namespace registros
