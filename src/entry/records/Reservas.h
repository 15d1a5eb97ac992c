#pragma once
// The stock a document marked for delivery reserves: an invoice or delivery note made from an
// order takes the order's reservations over (or releases them when not for delivery); any other
// document for delivery reserves its own article lines, per lot where the line carries lots.
#include <QString>

#include "entry/document/ValoresDocumento.h"

class FuenteGrabacion;

namespace registros {

// Appends the reservation statements to the list. False, with the reason in Mensaje, when the
// order's reservations cannot be read: nothing may be sent then.
bool GeneraReservas(FuenteGrabacion& f, ListaDeSentencias& lista, const QString& TC, const QString& SucNroLetra,
                    const QString& AP_TC, const QString& AP_SucNroLetra, QString& Mensaje);

}  // namespace registros
