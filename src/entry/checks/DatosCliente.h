#pragma once
// The accepted customer's data in the header: its record copied into the boxes, the defaults
// the record left empty, the classification colour, the business unit of an order on the
// distribution-centre desk, the restocking button and the pending-voucher notice.
#include <QString>

#include "access/Recordset.h"
#include "lines/TipoComprobante.h"
#include "entry/document/VentanaValidacion.h"

// Copies the account's row (MA_CUENTAS and MA_CUENTASADIC columns, the name as razon_social).
void AsignaDatosclienteTXT(VentanaValidacion& ventana, const Recordset& LrcsTemp);

// Empty price class and sale condition take their settings; a supplier gets the user's warehouse.
void OtrosDatos(VentanaValidacion& ventana);

// Paints the classification strip with the account's classification colour (setting
// "PintaPorClasificacion"), else with Color, else the button-face colour; Color receives the
// colour used. Raises error 13 for a colour that is no whole number.
void Clasifica(VentanaValidacion& ventana, const QString& Cuenta, QString& Color);

// A colour text, decimal or "&H" hexadecimal, as a number; false when it is neither.
bool ValorColor(const QString& texto, long long& valor);

// The distribution-centre desk: the reserved account and the unit's branch into the header,
// the destination unit chosen when none is. HayError is set when none is chosen while revalidating.
void ValidaPedidoCD(VentanaValidacion& ventana, bool& HayError);


// The restocking button of an order made out to the distribution-centre account.
void HabilitaReposicion(VentanaValidacion& ventana);

// Offers to load the account's vouchers not yet invoiced.
void AvisaBonosPendientes(VentanaValidacion& ventana);

// The three exemption ticks set to one value.
void ChkCambiar(VentanaValidacion& ventana, int valor);

// A column of a row as text; "" for Null or a column the row lacks (a branch row has few).
QString ColumnaCuenta(const Recordset& rs, const QString& columna);
