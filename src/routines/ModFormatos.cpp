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
    const QString mascara = (SeparadorMiles ? QStringLiteral("###,###,###,###0.") : QStringLiteral("############0.")) +
                            QString(cantidad, QLatin1Char('0'));
    QString texto = vb::Format(QVariant::fromValue(importe), mascara);
    if (cantidad == 0 && !texto.isEmpty() &&
        (texto.endsWith(vb::MarcaDecimal()) || texto.endsWith(QLatin1Char('.')) || texto.endsWith(QLatin1Char(','))))
        texto.chop(1);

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
