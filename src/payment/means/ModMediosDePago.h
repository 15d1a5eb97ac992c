#pragma once
// The payment-means dialogs as the totals window asks them: the card details of a card line,
// and a foreign-currency amount from its rate and quantity. (The payment-means accounts a user
// may use are in routines/ModMediosDePago.h.)
#include <QString>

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
