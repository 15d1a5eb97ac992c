#pragma once
// The due date of a document from its date and its sale condition, and the fiscal printer's
// date put into the header.
#include <QString>

#include "entry/document/VentanaValidacion.h"

// Fecha plus Dias as a short date; with Dias 999 the day of the following month that the
// condition's day table gives (a Sunday moves to Monday). A date that cannot be read, or a day
// table that cannot, gives Fecha unchanged.
QString ObtieneVencimiento(const QString& Fecha, int Dias, const QString& CondVta);

// The fiscal printer's date as yymmdd; none in this build.
QString ObtieneFechaFiscal();

// FECHA := the fiscal printer's date as day/month/year, and locked.
void PoneFechaFiscal(VentanaValidacion& ventana);
