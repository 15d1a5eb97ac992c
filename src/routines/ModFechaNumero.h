#pragma once
// The decimal mark of the regional settings and the last day of a month.
#include <QString>

// "," when the regional settings write 10/3 with a comma, else ".".
QString SeparadorDecimal();

// Day number of the last day of the month (1 to 12; other numbers roll into the year before
// or after, as a date serial does). The texts are read as leading numbers; a year of 0 to 29
// means 2000 to 2029 and 30 to 99 means 1930 to 1999.
short UltimoDiaMes(const QString& Mes, const QString& Anio);
