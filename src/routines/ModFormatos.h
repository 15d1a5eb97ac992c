#pragma once
// Amounts, durations and configured paths as the user sees them: the one display format of
// amounts, hours and minutes back and forth, the keystroke mask of a time cell and the
// resolution of a path relative to the program folder.
#include <QString>

#include "platform/Currency.h"

// The amount text read as money (both decimal marks accepted, non-numbers as 0) and shown
// with the program locale's marks.
// Decimales: -3 the text unchanged (no width either); -1 the configured gCantidadDecimales
// (blank, zero or out of 0..10: the default, the locale's currency digits); 0 the locale's
// currency digits; -2 none; any other negative value is reported through ManejaError
// (Retry asks again, Ignore shows no decimals, anything else gives "").
// Ties round to the even digit on the exact amount. SeparadorMiles groups by threes.
// Ancho above 0 right-aligns the text with blanks to that width, at most 25 (a larger width
// comes back as 25); a text longer than the width is never cut.
QString FmtMoneda(const QString& Importe, int Decimales, bool SeparadorMiles, int& Ancho);
QString FmtMoneda(const QString& Importe, int Decimales = -1, bool SeparadorMiles = false, int&& Ancho = 0);
QString FmtMoneda(const Currency& Importe, int Decimales, bool SeparadorMiles, int& Ancho);
QString FmtMoneda(const Currency& Importe, int Decimales = -1, bool SeparadorMiles = false, int&& Ancho = 0);

// The amount FmtMoneda(Importe, Decimales) shows, read back as money: the same rounding,
// without writing and reading the text (a negative Decimales other than -1, -2, -3 goes
// through FmtMoneda and its report).
Currency ImporteComoSeMuestra(const Currency& Importe, int Decimales = -1);

// Digits of the program locale's currency (2 for es-AR, 0 for ja-JP).
int DigitosMonedaLocale();

// Minutes of a duration text.
// LecturaSimple: "H:M" as hours * 60 + minutes, each read with vb::Val ("." decimal mark,
// reading stops at the first other character); without ":" the whole text is hours
// ("1.5" gives 90); empty gives 0.
// Otherwise a text that reads as a date or time gives its hour * 60 + minute (a date alone 0),
// any other non-blank text reads as above, and a blank one gives HorasTexto * 60 +
// MinutosTexto when either reads above 0, else 0.
double ConvierteHoraMinutos(const QString& HoraTexto, const QString& HorasTexto, const QString& MinutosTexto,
                            bool LecturaSimple);

// A duration in minutes as shown. The separator is the setting "SeparadorHora" (untrimmed;
// blank or missing ":"), or ":" when DosPuntos. Any separator but ".": hours and the rest
// with at least two digits each ("01:30", "100:00"), also written to Horas and MinutosResto.
// ".": decimal hours "#####.00" with "." as mark (".50", "1.50"); Horas and MinutosResto untouched.
QString FormateaHoraMinutos(double Minutos, int& Horas, int& MinutosResto, bool DosPuntos = false);
QString FormateaHoraMinutos(double Minutos, bool DosPuntos = false);

// What the time-cell mask uses of a text box. MaxLength 0 means no limit.
class CajaTextoHora {
public:
    virtual ~CajaTextoHora() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& texto) = 0;
    virtual void Selecciona(int inicio, int largo) = 0;
    virtual int MaxLength() const = 0;
    virtual void SetMaxLength(int largo) = 0;
};

// Keystroke handler of a time cell (KeyAscii as a key-press gives it). Only the space bar acts
// (and is swallowed: KeyAscii becomes 0), on the trimmed text: "H:M" with minutes above 60
// becomes "H:00"; a text without ":" becomes its number with at least two digits + ":00"
// ("" -> "00:00", "8" -> "08:00", "830" -> "830:00") and MaxLength its length + 2. The two
// minute digits are left selected.
void MascaraHora(CajaTextoHora& Caja, int& KeyAscii);

// A configured path made absolute. Shorter than 3 characters: "". A path with no "." or
// whose first "." is its first character is a folder: it gets the program folder before it
// unless absolute, and always a final "/". Any other path is a file: the program folder
// before it unless absolute. Absolute: beginning with "\\" or "/", or a drive ("C:...").
// The result uses "/" as separator.
QString ResuelveRutaRelativa(const QString& Ruta);
