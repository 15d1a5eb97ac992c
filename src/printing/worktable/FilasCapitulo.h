#pragma once
// What the article, other-concept and pending-input chapters share to build their rows: one
// INSERT of the print work table from column and literal pairs, and the printed forms of
// amounts, numbers and lot or serial texts.
#include <QList>
#include <QPair>
#include <QString>

#include "platform/Currency.h"
#include "printing/worktable/EstadoImpresion.h"

namespace impresion {

// The columns of one row, each with its value already as an SQL literal.
class FilaAux {
public:
    FilaAux& Agrega(const QString& columna, const QString& literal);
    // A text between apostrophes, kept whole (SQLValue doubles any inner one).
    FilaAux& Texto(const QString& columna, const QString& texto);
    // "INSERT INTO <tabla> (a,b) VALUES (x,y)".
    QString Insercion(const QString& tabla = QStringLiteral("AUX_MV_CPTE")) const;

private:
    QList<QPair<QString, QString>> campos_;
};

// A row of the document's key (print user, type, id, complement) and of the kind given.
FilaAux FilaConClave(const EstadoPreparacion& p, const EstadoDocumento& d, const QString& tipo);
// Opens a chapter's source rows read-only on the main connection; false when there are none.
bool LeeFilas(const QString& sql, Recordset& rs);
// The columns an article line and a pending order input print alike: serials, discount,
// taxes, the controlled-by value and the units (Columna9 to Columna15).
void ColumnasDeLinea(FilaAux& fila, const Recordset& linea);

// An amount as the rows print it: FmtMoneda with the configured decimals, no group marks.
QString ImporteImpreso(const QString& importe);
QString ImporteImpreso(const Currency& importe);
// A number text written back in its plain regional form ("12,5", "0" for an empty text).
QString NumeroPlano(const QString& texto);
// A text fit to print: control characters and the list mark 255 removed, and "" when nothing
// but blanks is left. Apostrophes stay: lots and serials are printed as they were typed.
QString TextoImprimible(const QString& texto);
// A lot or serial list as printed: without its "|" marks, cleaned as above.
QString FormaSerie(const QString& lista);

}  // namespace impresion
