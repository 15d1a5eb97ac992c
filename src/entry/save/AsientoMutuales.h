#pragma once
// The second ledger entry of a document that bills mutual-society charges: the document total
// moved from the account of charges to invoice to the account of charges to impute, under a
// document type and number of its own.
#include <QString>

#include "entry/document/ValoresDocumento.h"
#include "platform/Currency.h"

class ContextoNumeracion;
class FuenteGrabacion;

namespace conductor {

// The document the entry was written under; the sales entry names it as its origin.
struct AsientoMutual {
    QString TC, Sucursal, Numero, Letra;
};

// Appends one element holding the two lines and the numbering statements; nothing when a
// setting ("TCMUTUALES", "CuentaMutualesAImputar", "CuentaMutualesAFacturar") is blank.
// The entry number is taken two above the next free one from the save's numbering context.
// Moneda and Cotizacion are the document's. Returns the entry's TC (always) and key (when built).
AsientoMutual GeneraAsientoMutuales(FuenteGrabacion& f, ListaDeSentencias& lista, ContextoNumeracion& numeracion,
                                    const QString& Moneda, const Currency& Cotizacion);

}  // namespace conductor
