#pragma once
// Yes and no as settings and cells write them, the display patterns of dates and times,
// and the exchange rate of a currency at a moment.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/Currency.h"

// A setting or cell text read as yes or no, compared upper-cased (no trimming):
// with Default false only "TRUE", "VERDADERO", "-1", "1", "SI", "S" are yes; with Default true
// only "FALSE", "FALSO", "0", "NO", "N" are no. An empty text is no whatever the default, and
// the caller's variable becomes "0". A missing setting (Cfg's " ") gives the default.
bool ValorBooleano(QString& Texto, bool Default = false);
// The same for a text that is not kept (no write-back).
bool ValorBooleano(const QString& Texto, bool Default = false);
// A field or cell value: Null reads as the empty text, so it is no.
bool ValorBooleanoCampo(const QVariant& Valor, bool Default = false);

// A date as a column or a statement argument gives it: a date value, ISO or "yyyyMMdd" text
// (engines differ in which they return), else a regional date text.
QDateTime FechaLeida(const QVariant& valor);

// Patterns for vb::Format: "dd/mm/yy hh:mm", "dd/mm/yy", "hh:mm".
QString FmtFechaHora();
QString FmtFecha();
QString FmtHora();

// The rate of currency 1 to 5 (columns Moneda1..moneda5 of ta_Cotizacion) at the moment: the
// row of exactly that moment, else the latest earlier one. Moneda comes back trimmed.
// A blank FechaHora means now (vb::Ahora), written back as the regional date and time.
// 1 when the currency is empty or not 1 to 5, the text is not a date, no row is found, the
// rate is Null or not above 0, or the table cannot be read: callers multiply by it.
Currency ObtieneCotizacion(QString& Moneda, QString& FechaHora);
Currency ObtieneCotizacion(const QString& Moneda, const QString& FechaHora);
Currency ObtieneCotizacion(const QString& Moneda, const QDateTime& FechaHora);
