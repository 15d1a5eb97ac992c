#include "routines/ModFormatos.h"

#include <algorithm>
#include <QLocale>
#include <cmath>
#include <limits>

#include "access/Configuracion.h"
#include "access/ManejaError.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {

// Widest alignment an amount gets.
constexpr int kAnchoMaximo = 25;
// A decimals setting outside this range is a typing error, not a wish for 300 zeros.
constexpr int kDecimalesMaximos = 10;

// gCantidadDecimales as a count; 0 (the default: the locale's digits) when blank or out of range.
int DecimalesConfigurados() {
    const double n = vb::Val(gCantidadDecimales);
    if (!std::isfinite(n) || n < 0 || n > kDecimalesMaximos) return 0;
    return vb::CInt(n);
}

constexpr int kDecimalesDirectos = 8;

// Whether the amount has no digits past `decimales` (the largest amounts can't be rounded up
// and keep theirs, which the masks round away).
bool Redondeado(const Currency& importe, int decimales) {
    int64_t unidad = 1;
    for (int d = decimales; d < 4; ++d) unidad *= 10;
    return importe.crudo() % unidad == 0;
}

// What the amount masks below give for an amount already rounded to `decimales`: the sign, the
// integer digits (grouped in threes when asked), the decimal mark and `decimales` digits. Every
// amount of every grid cell is shown through here, so it is written directly.
QString TextoDeImporte(const Currency& importe, int decimales, bool miles) {
    const int64_t crudo = importe.crudo();
    const unsigned long long u = crudo < 0 ? 0ULL - static_cast<unsigned long long>(crudo) : static_cast<unsigned long long>(crudo);
    unsigned long long entero = u / static_cast<unsigned long long>(Currency::kEscala);
    const unsigned long long fraccion = u % static_cast<unsigned long long>(Currency::kEscala);
    // The locale is asked for its group mark only when the amount is grouped.
    const QChar marcaMiles = miles ? vb::MarcaMiles() : QChar();
    QChar texto[64];
    int i = 64;
    // Decimals past the four an amount holds are zeros.
    for (int d = decimales; d > 4; --d) texto[--i] = QLatin1Char('0');
    unsigned long long f = fraccion;
    for (int d = 4; d > std::min(decimales, 4); --d) f /= 10;
    for (int d = std::min(decimales, 4); d > 0; --d, f /= 10) texto[--i] = QChar(char16_t(u'0' + f % 10));
    if (decimales > 0) texto[--i] = vb::MarcaDecimal();
    int cifras = 0;
    do {
        if (miles && cifras > 0 && cifras % 3 == 0) texto[--i] = marcaMiles;
        texto[--i] = QChar(char16_t(u'0' + entero % 10));
        entero /= 10;
        ++cifras;
    } while (entero != 0);
    if (crudo < 0) texto[--i] = QLatin1Char('-');
    return QString(texto + i, 64 - i);
}

QString FormateaImporte(const QString& Importe, int Decimales, bool SeparadorMiles, int& Ancho) {
    if (Decimales == -3) return Importe;
    int cantidad = Decimales == -1 ? DecimalesConfigurados() : Decimales;
    if (cantidad == 0) cantidad = DigitosMonedaLocale();
    if (cantidad == -2) cantidad = 0;
    while (cantidad < 0) {
        const ErrorPrograma error{5, QStringLiteral("Llamada a procedimiento o argumento no válido"),
                                  identidad::NombreProyecto()};
        const int r = ManejaError(error, 18, QStringLiteral("FmtMoneda"));
        if (r == dlg::vbRetry) continue;
        if (r != dlg::vbIgnore) return QString();
        cantidad = 0;
    }

    // The amount is exact to four decimals: a tie is a real tie, rounded to the even digit.
    Currency importe = Utilidades::ValorMoneda(Importe);
    if (cantidad < 4) importe = importe.Redondea(cantidad);
    // The masks "###,###,###,###0." and "############0." with `cantidad` zeros, the trailing mark
    // of a whole amount dropped; the few callers asking for more decimals go through the masks.
    QString texto;
    if (cantidad <= kDecimalesDirectos && Redondeado(importe, cantidad)) {
        texto = TextoDeImporte(importe, cantidad, SeparadorMiles);
    } else {
        const QString mascara = (SeparadorMiles ? QStringLiteral("###,###,###,###0.") : QStringLiteral("############0.")) +
                                QString(cantidad, QLatin1Char('0'));
        texto = vb::Format(QVariant::fromValue(importe), mascara);
        if (cantidad == 0 && !texto.isEmpty() &&
            (texto.endsWith(vb::MarcaDecimal()) || texto.endsWith(QLatin1Char('.')) || texto.endsWith(QLatin1Char(','))))
            texto.chop(1);
    }

    if (Ancho > kAnchoMaximo) Ancho = kAnchoMaximo;
    // An amount wider than its field is shown whole: a cut amount would read as another one.
    if (Ancho > 0 && texto.size() < Ancho) texto = Utilidades::AlineaDerecha(texto, Ancho);
    return texto;
}

// "H:M" or hours alone, read with the invariant reading.
double LeeHoraSimple(const QString& texto) {
    const qsizetype p = texto.indexOf(QLatin1Char(':'));
    if (p < 0) return vb::Val(texto) * 60.0;
    return vb::Val(texto.left(p)) * 60.0 + vb::Val(texto.mid(p + 1));
}

}  // namespace

Currency ImporteComoSeMuestra(const Currency& Importe, int Decimales) {
    if (Decimales == -3) return Importe;
    int cantidad = Decimales == -1 ? DecimalesConfigurados() : Decimales;
    if (cantidad == 0) cantidad = DigitosMonedaLocale();
    if (cantidad == -2) cantidad = 0;
    if (cantidad < 0) return Utilidades::ValorMoneda(FmtMoneda(Importe, Decimales));
    return Importe.Redondea(cantidad);
}

int DigitosMonedaLocale() {
    const QLocale& loc = vb::LocalePrograma();
    // Without a precision the locale writes its own number of currency digits.
    const QString muestra = loc.toCurrencyString(1.0, QStringLiteral("X"));
    const qsizetype marca = muestra.lastIndexOf(loc.decimalPoint());
    if (marca < 0) return 0;
    int digitos = 0;
    for (qsizetype i = marca + loc.decimalPoint().size(); i < muestra.size() && muestra.at(i).isDigit(); ++i) ++digitos;
    return digitos;
}

QString FmtMoneda(const QString& Importe, int Decimales, bool SeparadorMiles, int& Ancho) {
    return FormateaImporte(Importe, Decimales, SeparadorMiles, Ancho);
}

QString FmtMoneda(const QString& Importe, int Decimales, bool SeparadorMiles, int&& Ancho) {
    int ancho = Ancho;
    return FormateaImporte(Importe, Decimales, SeparadorMiles, ancho);
}

QString FmtMoneda(const Currency& Importe, int Decimales, bool SeparadorMiles, int& Ancho) {
    return FormateaImporte(vb::CStr(Importe), Decimales, SeparadorMiles, Ancho);
}

QString FmtMoneda(const Currency& Importe, int Decimales, bool SeparadorMiles, int&& Ancho) {
    int ancho = Ancho;
    return FormateaImporte(vb::CStr(Importe), Decimales, SeparadorMiles, ancho);
}

double ConvierteHoraMinutos(const QString& HoraTexto, const QString& HorasTexto, const QString& MinutosTexto,
                            bool LecturaSimple) {
    if (LecturaSimple) return LeeHoraSimple(HoraTexto);
    if (!HoraTexto.trimmed().isEmpty()) {
        if (vb::IsDate(HoraTexto)) {
            const QTime hora = vb::CDate(HoraTexto).time();
            return hora.hour() * 60.0 + hora.minute();
        }
        return LeeHoraSimple(HoraTexto);
    }
    const double horas = vb::Val(HorasTexto);
    const double minutos = vb::Val(MinutosTexto);
    if (horas > 0 || minutos > 0) return horas * 60.0 + minutos;
    return 0;
}

QString FormateaHoraMinutos(double Minutos, int& Horas, int& MinutosResto, bool DosPuntos) {
    QString separador = DosPuntos ? QStringLiteral(":") : Cfg(QStringLiteral("SeparadorHora"));
    if (separador.trimmed().isEmpty()) separador = QStringLiteral(":");
    if (separador != QLatin1String(".")) {
        const long long total = vb::CLng(Minutos);
        const long long horas = total / 60;
        const long long resto = total % 60;
        Horas = static_cast<int>(std::clamp<long long>(horas, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        MinutosResto = static_cast<int>(resto);
        return vb::Format(QVariant(horas), QStringLiteral("#####00")) + separador +
               vb::Format(QVariant(resto), QStringLiteral("#####00"));
    }
    QString texto = vb::Format(QVariant(Minutos / 60.0), QStringLiteral("#####.00"));
    texto.replace(vb::MarcaDecimal(), QLatin1Char('.'));
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    return texto;
}

QString FormateaHoraMinutos(double Minutos, bool DosPuntos) {
    int horas = 0, resto = 0;
    return FormateaHoraMinutos(Minutos, horas, resto, DosPuntos);
}

void MascaraHora(CajaTextoHora& Caja, int& KeyAscii) {
    if (KeyAscii != ' ') return;
    KeyAscii = 0;
    const QString texto = Caja.Text().trimmed();
    if (texto.isEmpty()) Caja.SetMaxLength(0);
    const qsizetype p = texto.indexOf(QLatin1Char(':'));
    if (p >= 0) {
        if (vb::Val(texto.mid(p + 1)) > 60) {
            const QString nuevo = texto.left(p) + QStringLiteral(":00");
            Caja.SetText(nuevo);
            Caja.Selecciona(static_cast<int>(nuevo.size()) - 2, 2);
        }
        return;
    }
    const double horas = vb::Val(Utilidades::QuitaCaracteres(texto, QStringLiteral(":")));
    const QString nuevo = vb::Format(QVariant(horas), QStringLiteral("##########00")).trimmed() + QStringLiteral(":00");
    // The limit first: a box never cuts the text written into it.
    Caja.SetMaxLength(static_cast<int>(nuevo.size()) + 2);
    Caja.SetText(nuevo);
    Caja.Selecciona(static_cast<int>(nuevo.size()) - 2, 2);
}

QString ResuelveRutaRelativa(const QString& Ruta) {
    if (Ruta.size() < 3) return QString();
    const bool absoluta = Ruta.startsWith(QLatin1String("\\\\")) || Ruta.startsWith(QLatin1Char('/')) ||
                          Ruta.at(1) == QLatin1Char(':');
    QString ruta = rutas::Normaliza(Ruta);
    if (!absoluta) {
        // A root-relative Windows path ("\imagenes") is still under the program folder.
        while (ruta.startsWith(QLatin1Char('/'))) ruta.remove(0, 1);
        ruta = Utilidades::ConBarraFinal(identidad::CarpetaPrograma()) + ruta;
    }
    const qsizetype punto = Ruta.indexOf(QLatin1Char('.'));
    const bool esCarpeta = punto <= 0;
    return esCarpeta ? Utilidades::ConBarraFinal(ruta) : ruta;
}
