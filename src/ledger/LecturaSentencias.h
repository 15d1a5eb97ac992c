#pragma once
// Reading values back out of the INSERT statements of a save's list: the ledger rows that the
// reconciliation guard checks and that the cost-centre class distributes, and earlier
// cost-centre texts. Statements are read through the quote-aware reader, so a comma or a
// parenthesis inside a quoted value never moves a column.
#include <QList>
#include <QString>
#include <QStringList>

// One INSERT as it was written: its column names (as written, brackets included) and the
// value of each (a literal without its quotes, anything else as written, trimmed).
struct InsertLeido {
    QStringList columnas;
    QStringList valores;
    // True when the column and value lists could be read and have the same length.
    bool legible = false;
    // The value of a column by name (brackets and letter case ignored); "" when it is missing.
    QString Valor(const QString& columna) const;
    bool TieneColumna(const QString& columna) const;
};

// Every "INSERT [INTO] <tabla>" of the text, in order (a text may hold several statements).
// The table is matched as a whole name: MV_ASIENTOS never matches MV_ASIENTOSCCOSTO.
QList<InsertLeido> LeeInserts(const QString& texto, const QString& tabla);

// The row filter (from its WHERE on) of every "DELETE [FROM] <tabla>" of the text, in order; it
// ends where the statement ends (";" or the next statement), so nothing after it is taken.
// An empty text for a DELETE without a filter.
QStringList LeeFiltrosDelete(const QString& texto, const QString& tabla);

// The 1-based position of the first element of a separated list equal to the name (trimmed,
// letter case ignored); when no element before the last one matches, the number of elements;
// 0 for an empty list.
int ObtienePosicionEnLista(const QString& Lista, const QString& Nombre, const QString& Separador);
