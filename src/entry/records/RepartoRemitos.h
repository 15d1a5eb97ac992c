#pragma once
// What an invoice of a delivery note and a document of a delivery trip ask of those ties: may
// the article be invoiced against the applied delivery note, is the typed trip an open one, and
// did the applied delivery note go out with the trips (then the invoice moves no stock).
#include <QString>

class Recordset;

namespace pendientes {

// True when the article (trimmed, fitted to 25) stands on the delivery note AP_SucNroLetra;
// else mensaje says why and HayError is set. LrcsRemitos keeps the note's lines of it open.
bool ValidaArticulosRemito(const QString& Campo, const QString& AP_SucNroLetra, QString& mensaje,
                           Recordset& LrcsRemitos, bool& HayError);

// True when the trip box is empty (IdReparto untouched) or names an open trip of MV_VIAJES;
// then IdReparto holds its number: characters 5 to 12 of a 13-character identifier, or the
// text itself when shorter. A trip that gives no number above 0 is refused like a missing one.
bool ValidaReparto(const QString& Campo, QString& mensaje, bool& lHayError, int& IdReparto);

// True when the stored delivery note of the applied-document boxes, joined as they stand,
// was saved as included in delivery trips (IdReparto -1 or -2).
bool RepartoPorRemito(const QString& ApSucursal, const QString& ApNumero, const QString& ApLetra);

}  // namespace pendientes
