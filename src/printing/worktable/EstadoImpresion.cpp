#include "printing/worktable/EstadoImpresion.h"

#include "printing/worktable/FilaImpresion.h"

namespace impresion {

void BloqueTitulo(const EstadoPreparacion& p, const EstadoDocumento& d, const QString& titulo, Sentencias& s) {
    // Truncated towards zero: 3 rows put the title in the middle, -3 gives position -1 (no title).
    const int posicion = p.lineasSeparacion / 2;
    int i = 0;
    do {
        if (i == posicion)
            s.append(FilaDelDocumento(p, d, QStringLiteral("M"), {QStringLiteral("Seccion")}, {titulo}));
        else
            s.append(FilaDelDocumento(p, d, QStringLiteral("3"), {}, {}));
        ++i;
    } while (i < p.lineasSeparacion);
}

}  // namespace impresion
