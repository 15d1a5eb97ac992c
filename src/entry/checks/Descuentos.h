#pragma once
// The discount a sales line may carry within the company's, the customer's and the seller's
// limits, and the discount the customer had on an article before.
#include <QString>

#include "access/Recordset.h"
#include "entry/document/VentanaValidacion.h"

// Checks the current row of the article grid: its price, less its line discount, against the
// list price. Mensaje is empty when the row is accepted, else the refusal text. May lower
// gMaxDto and gMaxDtoProforma and ask a supervisor (at save time, by setting).
void AnalizaPrecioForzado(VentanaValidacion& ventana, QString& Mensaje);

// The seller's own maximum from its row (column dto_maximo).
void validaDescVendedor(VentanaValidacion& ventana, const Recordset& RsTmp);

// The discount of the customer's latest earlier line of the article with a discount; 0 when none.
double validaDescuentoArticulo(VentanaValidacion& ventana, const QString& idArt);

// Proposes that discount in the current row (per-article discounts only).
void establecerDescuento(VentanaValidacion& ventana, const QString& idArt);

// A number as the runtime's Str writes it: a leading blank unless negative, "." as decimal mark.
QString TextoStr(double valor);
