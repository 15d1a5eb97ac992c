/*
 * Builds print rows as INSERT text, gathering pairs of column and SQL literal and joining them at
 * the end. A row starts with the document key, then receives the columns of its source line, and
 * is turned into a statement last. The formatting functions prepare the values before they are
 * quoted.
 */
#include "printing/worktable/FilasCapitulo.h"

#include <QStringList>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"

namespace impresion {

// The literal goes into the statement as it stands, so plain text must enter through Texto.
// Repeated columns are not merged, and SQL rejects an INSERT that names one twice.
FilaAux& FilaAux::Agrega(const QString& columna, const QString& literal) {
    campos_.append({columna, literal});
    return *this;
}

FilaAux& FilaAux::Texto(const QString& columna, const QString& texto) {
    return Agrega(columna, gDB().SQLValue(texto));
}

// Both lists are filled in one pass, which keeps each value under its column.
QString FilaAux::Insercion(const QString& tabla) const {
    QStringList columnas, valores;
    for (const auto& c : campos_) {
        columnas << c.first;
        valores << c.second;
    }
    return QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QLatin1Char(',')) +
           QStringLiteral(") VALUES (") + valores.join(QLatin1Char(',')) + QLatin1Char(')');
}

FilaAux FilaConClave(const EstadoPreparacion& p, const EstadoDocumento& d, const QString& tipo) {
    FilaAux fila;
    fila.Texto(QStringLiteral("Usuario"), p.usuario)
        .Texto(QStringLiteral("TC"), d.tc)
        .Texto(QStringLiteral("IdComprobante"), d.IdComprobante())
        .Agrega(QStringLiteral("IdComplemento"), gDB().SQLValue(d.complemento, QStringLiteral("@")))
        .Texto(QStringLiteral("Tipo"), tipo);
    return fila;
}

// The opening call works on a copy, so the caller's text stays unchanged. The state is tested
// before Eof, which is asked only of an open recordset.
bool LeeFilas(const QString& sql, Recordset& rs) {
    QString texto = sql;
    gDB().AbrirRecordset(texto, rs, &gDB().gCnn(), 0, 1);
    return rs.State() == Recordset::adStateOpen && !rs.Eof();
}

void ColumnasDeLinea(FilaAux& fila, const Recordset& linea) {
    fila.Texto(QStringLiteral("Columna9"), FormaSerie(linea.Texto(QStringLiteral("Nro_Serie"))))
        .Texto(QStringLiteral("Columna10"), linea.Texto(QStringLiteral("PorcDto")))
        .Texto(QStringLiteral("Columna11"), linea.Texto(QStringLiteral("Impuestos")))
        .Texto(QStringLiteral("Columna12"), NumeroPlano(linea.Texto(QStringLiteral("ControladoPor"))))
        .Texto(QStringLiteral("Columna13"), linea.Texto(QStringLiteral("CantidadUd")))
        .Texto(QStringLiteral("Columna14"), linea.Texto(QStringLiteral("IdUnidadBase")))
        .Texto(QStringLiteral("Columna15"), linea.Texto(QStringLiteral("Equiv_UDBase")));
}

QString ImporteImpreso(const QString& importe) { return FmtMoneda(importe, -1, false, 0); }
QString ImporteImpreso(const Currency& importe) { return FmtMoneda(importe, -1, false, 0); }

QString NumeroPlano(const QString& texto) { return vb::CStr(Utilidades::ValorMoneda(texto)); }

// Codes 0 to 31, 127 to 159 and 255 are dropped without a replacement: "A1", a tab and "B2" give
// "A1B2". Outer blanks stay when there is other text, so " A1 " is returned whole.
QString TextoImprimible(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 32 || (u >= 127 && u < 160) || u == 255) continue;
        r += c;
    }
    if (r.trimmed().isEmpty()) return QString(QLatin1String(""));
    return r;
}

QString FormaSerie(const QString& lista) {
    return TextoImprimible(Utilidades::QuitaCaracteres(lista, QStringLiteral("|")));
}

}  // namespace impresion
