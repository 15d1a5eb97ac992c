#pragma once
// The rows the save's checks read line by line, read ahead for the whole document: one
// statement per table for the article codes of its lines, kept while LecturasAnticipadas lives.
#include <QString>

class FlexGrid;

// `lista` is the document's price list ("" reads no prices).
void LeeLineasPorAdelantado(const FlexGrid& articulos, const QString& lista);

// The condition the check of an article against the document's sales price list reads with.
QString CondicionArticuloEnLista(const QString& articulo, const QString& lista);
