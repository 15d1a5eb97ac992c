#pragma once
// The payment-means dialogs as the totals window asks them: the card details of a card line,
// and a foreign-currency amount from its rate and quantity. (The payment-means accounts a user
// may use are in routines/ModMediosDePago.h.)
#include <QString>

#include "platform/Currency.h"

// Shows the card-details window with the line's values and gives back what was accepted; after
// Cancelar the five card texts come back empty. A card number longer than 10 characters comes
// back as "******" and its last four digits.
void PideDatosTarjetaCredito(QString& pCodigoCta, QString& pDescripcionCta, QString& SocioNro, QString& CuponNro,
                             QString& Cuotas, QString& Autorizacion, QString& Observaciones);

// Shows the rate window for the currency number Moneda (fixed), the rate of that currency at
// FechaAsiento ("DD/MM/YYYY") and the quantity; true when accepted, with the currency number,
// the rate's text, the quantity and the amount (quantity x rate) written back. After
// "Cancelar" the arguments come back as given and the answer is false.
bool PideCotizacionMoneda(QString& Moneda, QString& Cotizacion, QString& Cantidad, QString& Importe,
                          QString& FechaAsiento);

// The one statement that re-expresses a posted entry in a foreign currency: every amount of the
// entry's rows times the rate, with the currency and the rate stamped on them. Each of its
// fifteen pieces is preceded by a CR and the text ends with one. Empty for the local currency
// (a currency number below 2). Builds the text only.
QString ConvierteAsientoMoneda(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                               short MesOperativo, int NumeroAsiento, const QString& TipoReg, const QString& Periodo,
                               const QString& Moneda, const Currency& Cotizacion);
// Always the empty text (the entry window calls it when a fiscal printer is configured).
QString DevuelveVacioMP();
