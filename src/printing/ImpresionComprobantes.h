#pragma once
// Printing of stored documents, as the desk asks for it: the document's print rows are prepared,
// then printed through the report of its type.
#include <QString>
#include <QStringList>

#include "printing/output/ImprimirComprobante.h"

// Fills the per-user print work table with the document; false when it failed (the error was
// shown and nothing is to be printed).
bool PreparaImpresionCpte(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                          const QString& Complemento, int LineasSeparacion);
// Prints a document the desk has just saved, authorised or cashed, every copy to the
// destination configured for its type, with the caller's formulas (none: one empty element).
// False when the print failed (and said why).
bool ImprimeComprobanteDelPuesto(const QString& TC, const QString& IdComprobante,
                                 QStringList Formulas = QStringList{QString()});
