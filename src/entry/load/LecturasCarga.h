#pragma once
// The look-ups a load makes line by line, as statements, and the same rows read ahead for all
// the lines of a document: one statement per table for each chunk of codes, kept while
// LecturasAnticipadas lives, so the reads do not grow with the lines.
#include <QString>
#include <QStringList>
#include <QVector>

#include "entry/load/LineaCargada.h"

// Quantity of the article applied from the source delivery note or order `suc`.
QString SentenciaCantidadAplicada(const QString& suc, const QString& idArticulo);
// Description of an article type.
QString SentenciaDescripcionTipo(const QString& idTipo);
// Whether the article's sales list includes VAT.
QString SentenciaListaConIva(const QString& idArticulo, const QString& idLista);
// One column ("Costo", "PIDEMEDIDAS") of the article's master row, by its code trimmed.
QString SentenciaDelArticulo(const QString& campo, const QString& idArticulo);

// Reads ahead what the per-line step of `ctx` will look up for `lineas` (article rows, base
// units, unit equivalences, type descriptions, costs, measures, applied quantities and price
// lists; the timber measures when `medidas`). Nothing without a LecturasAnticipadas holder.
// Returns the lines' article codes trimmed and fitted to 25, each once, in the order met.
QStringList LeeCargaPorAdelantado(const QVector<Registro>& lineas, const ContextoCarga& ctx, bool medidas);
