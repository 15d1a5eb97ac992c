#pragma once
// Unit equivalences of an article (table S_TA_EQUIV) as the line pricing uses them, and the
// small dialog that asks a line's bulk unit and its equivalence.
#include <QString>

#include "platform/Currency.h"
#include "stock/dialogs/FrmPideEquivalencia.h"

class FlexGrid;

// Finds how a quantity in IdUnidad turns into IdUnidadEquiv (empty: the article's base unit,
// written back). Operador "/" or "*" and Coeficiente are set when found; SinUnidad when no
// target unit could be told.
bool IdArticuloTieneEquivalencias(const QString& IdArticulo, const QString& IdUnidad, QString& Operador,
                                  QString& IdUnidadEquiv, double& Coeficiente, bool& SinUnidad);
// An amount per one unit turned into the other: "*" multiplies, "/" divides, to four
// decimals half to even. A zero amount or coefficient, or no operator, leaves it as it is.
Currency ConviertePrecioEquivalente(Currency Importe, const QString& Operador, double Coeficiente);
// Alternative-unit quantities (columns 65, 66, 67) of the current article row.
void RecalculaUnidadesGrilla(FlexGrid& Grilla);
