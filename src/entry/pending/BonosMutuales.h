#pragma once
// Amounts of the voucher and mutual-society lines, without a window.
#include <QString>

#include "platform/Currency.h"

namespace pendientes {

// The amount without VAT: divided by 1 + PIVA / 100, or by 1 + (PIVA + PIVAREC) / 100 for a
// customer of VAT condition "2" or "6"; four decimals, half to even.
Currency ImporteSinIva(const Currency& Importe, double PIVA, double PIVAREC, const QString& CondicionIvaCliente);

}  // namespace pendientes
