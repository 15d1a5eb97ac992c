#pragma once
// The rows the save's checks read line by line, read ahead for the whole document: one
// statement per table for the article codes of its lines, kept while LecturasAnticipadas lives.
#include <QHash>
#include <QString>
#include <QStringList>

class FlexGrid;

// `lista` is the document's price list ("" reads no prices).
void LeeLineasPorAdelantado(const FlexGrid& articulos, const QString& lista);

// The same reads for article codes fitted to 25 characters, each with the units its lines name
// (`unidadesDe`, as the cells hold them): the article's row, its base unit, the equivalences
// between any two of those units, its base unit and the kilogram; the price rows of `lista`
// ("" reads none) and, when `unidadesExistentes`, the unit rows.
void LeeArticulosPorAdelantado(const QStringList& ajustados, const QHash<QString, QStringList>& unidadesDe,
                               const QString& lista, bool unidadesExistentes);

// The condition the check of an article against the document's sales price list reads with.
QString CondicionArticuloEnLista(const QString& articulo, const QString& lista);
