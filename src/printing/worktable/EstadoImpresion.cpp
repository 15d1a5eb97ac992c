#include "printing/worktable/EstadoImpresion.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"

namespace impresion {

void BloqueTitulo(const EstadoPreparacion& p, const EstadoDocumento& d, const QString& titulo, Sentencias& s) {
    // Truncated towards zero: 3 rows put the title in the middle, -3 gives position -1 (no title).
    const int posicion = p.lineasSeparacion / 2;
    const QString clave = gDB().SQLValue(p.usuario) + QLatin1Char(',') + gDB().SQLValue(d.tc) + QLatin1Char(',') +
                          gDB().SQLValue(d.IdComprobante()) + QLatin1Char(',') + gDB().SQLValue(d.complemento);
    int i = 0;
    do {
        if (i == posicion)
            s.append({QStringLiteral("INSERT INTO Aux_MV_Cpte (Usuario, TC , IdComprobante , IdComplemento , Tipo , Seccion) VALUES (") +
                          clave + QStringLiteral(",'M',") + gDB().SQLValue(titulo) + QLatin1Char(')'),
                      {}, {}, {}});
        else
            s.append({QStringLiteral("INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo) VALUES (") + clave +
                          QStringLiteral(",'3')"),
                      {}, {}, {}});
        ++i;
    } while (i < p.lineasSeparacion);
}

}  // namespace impresion
