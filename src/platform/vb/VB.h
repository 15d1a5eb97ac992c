#pragma once
// The VB conversions whose texts the program's data and messages depend on, in one place.
// Regional forms follow the program's locale (LocalePrograma); "." forms never do.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

#include "platform/Currency.h"

namespace vb {

// The program's regional settings: es-AR unless set otherwise (tests pin it).
const QLocale& LocalePrograma();
void FijaLocalePrograma(const QLocale& locale);
QChar MarcaDecimal();   // of LocalePrograma
QChar MarcaMiles();
// The regional short date as a Qt pattern: "dd/MM/yyyy" for Spanish locales, the locale's own
// with a four-digit year otherwise; and the regional long time ("HH:mm:ss").
QString FormatoFechaCorta();
QString FormatoHoraLarga();

// The program's clock; tests pin it. An invalid value unpins it.
QDateTime Ahora();
void FijaAhora(const QDateTime& momento);

// Val: the number at the start of the text, blanks skipped (also between digits: " 1 2" is 12),
// "." as decimal mark, exponent E/D, "&H" hex and "&O" octal accepted; 0 when the text does
// not start with a number.
double Val(const QString& texto);

// CStr of a double: up to 15 significant digits, regional decimal mark, no group marks,
// no trailing zeros; exponent form (E+nn / E-nn) beyond VB's limits (1E15 and 1E-5 borders).
QString CStr(double valor);
// CStr of a Single: up to 7 significant digits, exponent form from 1E7 and below 1E-5
// (12345678 -> "1,234568E+07"; a float 0.1 -> "0,1").
QString CStrSng(float valor);
// CStr of a Currency: shortest regional form ("100", "100,5").
QString CStr(const Currency& valor);
// Text form of any value as VB's implicit conversion gives it: numbers as above,
// dates as the regional short date (plus time when it has one), booleans "Verdadero"/"Falso",
// null as the empty text.
QString CStr(const QVariant& valor);
// CStr of a whole number (a Long, or a whole number as the rows read give it): its digits.
QString CStrEntero(long long valor);

// Regional CDbl / CCur: accept the regional decimal and group marks (group marks anywhere
// in the integer part, as VB does: under es-AR "1.5" reads 15), a sign before or after,
// parentheses for a negative, an exponent, "&H" hex. ok false (and 0) when not a number.
// CCur reads the digits exactly and rounds half to even at the fourth decimal.
double CDbl(const QString& texto, bool* ok = nullptr);
Currency CCur(const QString& texto, bool* ok = nullptr);
Currency CCur(double valor);  // half to even at the fourth decimal

// Half-to-even rounding as CInt / CLng / CCur round. Out of range saturates (VB would
// raise an overflow); NaN gives 0.
int CInt(double valor);
long long CLng(double valor);
// Round(x, n): half to even on x * 10^n as a double, as VB's Round does
// (Round(2.5) = 2, Round(0.125, 2) = 0.12, Round(0.375, 2) = 0.38).
double Round(double valor, int decimales = 0);

// IsNumeric / IsDate under the regional settings.
bool IsNumeric(const QString& texto);
bool IsDate(const QString& texto);
// CDate of a regional date text (day first under es-AR, in the order of the short date),
// "/" or "-" between the parts, year of 2 or 4 digits (00-29 are 20xx) or missing (this
// year), a leading 4-digit year read as year/month/day; an optional time "H:mm[:ss]"
// with AM/PM. A time alone gives the date 30/12/1899, as VB's zero date. Invalid when not a date.
QDateTime CDate(const QString& texto);
// VB's date serial: days since 30/12/1899, the time as the fraction.
QDateTime FechaDesdeSerial(double serial);
double SerialDesdeFecha(const QDateTime& momento);

// Format(value, pattern) for the patterns the program uses: "0", "0.00", "#,##0.00", "000000",
// "dd/mm/yyyy", "dd/mm/yy", "hh:mm", "hh:mm:ss", "yyyy", "mm", "Short Date", "Long Date",
// "General Date", "Fixed", "Standard", "Currency", "Percent", "@@@@" and the like.
// The "." and "," of a numeric pattern are the regional marks in the result.
// Numbers round half away from zero on their 15-significant-digit decimal form, as VB's
// Format does (Format(2.5, "0") = "3", Format(2.675, "0.00") = "2.68"); a negative value
// that shows as zero loses its sign. "mm" means minutes right after an hour token or right
// before a seconds token, "nn" always. A text that is not a number (numeric pattern) or not a
// date (date pattern) comes back unchanged; Null gives "". A Currency goes in with
// QVariant::fromValue and is formatted from its exact digits.
QString Format(const QVariant& valor, const QString& patron = QString());

}  // namespace vb
