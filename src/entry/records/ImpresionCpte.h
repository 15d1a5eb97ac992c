#pragma once
// After a save: the print of the document and of its counter receipt, and the discount
// with VAT that the sales ledger entry posts.
#include <QString>

#include "platform/Currency.h"

class FuenteGrabacion;

namespace registros {

// Prints the saved document when its print switch is on (and the receipt the totals window
// asked for); a fiscal printer's or an electronic point of sale's documents print elsewhere.
void ImprimirCpte(FuenteGrabacion& f, const QString& SucNroLetra, const QString& Sucursal, const QString& Numero,
                  const QString& Letra);

}  // namespace registros

class clsTotales;
namespace registros {
// The document's parts (amounts before VAT, their VAT, internal taxes, perceptions) less the
// fuel-transfer tax and less the total.
Currency fnImpDtoConIVA(const clsTotales& t);
}  // namespace registros
