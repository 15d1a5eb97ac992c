#pragma once
// The text a magnetic card reader types into the card-number box: "%B" (either case), the card
// number, "&", the track's second field, "&" as its end mark, and the rest of the track.
#include <QString>

struct LecturaTarjeta {
    bool esLectura = false;  // the text begins with "%b", letters in either case
    bool usable = false;     // at least two characters before the first "&"
    QString numero;          // the card number, whole: never kept as it is
    bool conFin = false;     // the second field has its end mark
    QString segundoCampo;    // only when conFin; without it the rest is track data
};

LecturaTarjeta AnalizaLecturaTarjeta(const QString& texto);
