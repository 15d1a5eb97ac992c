#pragma once
// Kitchen, bar and priced tickets on a serial ticket printer.
#include <QString>

#include "platform/Currency.h"

namespace serie { class PuertoSerie; }

// Prints one stored document as a ticket on the user's kitchen printer named by DestinoDefault
// ("Comandera" alone: the user's first). MSComm1 null: a port object of its own.
void ImprimeEnComandera(const QString& TC, const QString& IdComprobante, const QString& DestinoDefault, bool Cocina,
                        bool Barra, serie::PuertoSerie* MSComm1 = nullptr);

// A priced article line: the first Ancho - 9 characters of the text, left-aligned in that
// width, "$ " and the amount ("###0.00") right-aligned in 7. An amount too long for its 7
// characters is printed whole rather than cut.
QString FormateaLineaComandera(const QString& Texto, const Currency& Importe, double Ancho);
