#pragma once
// A document's total in Spanish words, as printed documents and receipts carry it.
#include <QString>

// "mil doscientos treinta y cuatro Pesos con 50/100". The amount is a text in the program's
// regional number form; the cents are cut to two digits, never rounded. A non-zero largo puts
// the words in a field of exactly that width. The fraction word is accepted and not used.
QString ImporteEnLetras(const QString& importe, int largo = 0, const QString& moneda = QString(),
                        const QString& fraccion = QString());

// The words of a whole number text: lower case, single blanks, "cero" below one, "menos " in
// front of a negative value. Up to twelve digits; a longer number comes back as its digits.
QString NumeroEnLetras(const QString& numero);
