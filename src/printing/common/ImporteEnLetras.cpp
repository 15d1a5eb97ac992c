/*
 * Spells amounts in Spanish words. NumeroEnLetras pads the whole number to twelve digits, cuts it
 * into groups of three and builds the text from the lowest group upwards, putting each group's
 * words in front of what it has. ImporteEnLetras splits the amount at the decimal mark, has the
 * whole part spelled and adds the currency and the cents, which stay digits.
 */
#include "printing/common/ImporteEnLetras.h"

#include <QStringList>
#include <cmath>

#include "platform/vb/VB.h"

namespace {

// Index 0 of every table is empty; the words carry no accents, as the printed forms expect.
const char* const kUnidades[] = {"", "un", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
// For a group whose unit is zero; with a unit the joining forms of the next table apply.
const char* const kDecenas[] = {"", "diez", "veinte", "treinta", "cuarenta", "cincuenta",
                                "sesenta", "setenta", "ochenta", "noventa"};
const char* const kDecenasConUnidad[] = {"", "dieci", "veinti", "treinta y ", "cuarenta y ", "cincuenta y ",
                                         "sesenta y ", "setenta y ", "ochenta y ", "noventa y "};
// The irregular numbers, looked up by the last two digits less 11.
const char* const kOnceAQuince[] = {"once", "doce", "trece", "catorce", "quince"};
const char* const kCentenas[] = {"", "ciento", "doscientos", "trescientos", "cuatrocientos", "quinientos",
                                 "seiscientos", "setecientos", "ochocientos", "novecientos"};

// The group must hold digits only: digitValue gives -1 for anything else, which would index before
// the start of the tables.
int Digito(const QString& grupo, int i) { return grupo.at(i).digitValue(); }

// One group of three digits in words, without outer blanks.
QString GrupoEnLetras(const QString& grupo) {
    const int centena = Digito(grupo, 0);
    const int decena = Digito(grupo, 1);
    const int unidad = Digito(grupo, 2);
    const int dosUltimos = decena * 10 + unidad;
    QString resto;
    // Unit zero takes the plain ten, or nothing for 00. Otherwise 13 gives "trece", 21 gives
    // "veinti" and "un", 35 gives "treinta y " and "cinco", and 7 gives an empty prefix and
    // "siete".
    if (unidad == 0)
        resto = QLatin1String(kDecenas[decena]);
    else if (dosUltimos >= 11 && dosUltimos <= 15)
        resto = QLatin1String(kOnceAQuince[dosUltimos - 11]);
    else
        resto = QLatin1String(kDecenasConUnidad[decena]) + QLatin1String(kUnidades[unidad]);
    // Only an exact 100 is "cien"; 101 is "ciento un". A blank left by an empty part goes when
    // NumeroEnLetras splits the text.
    const QString cientos = grupo == QLatin1String("100") ? QStringLiteral("cien") : QLatin1String(kCentenas[centena]);
    return cientos + QLatin1Char(' ') + resto;
}

}  // namespace

QString NumeroEnLetras(const QString& numero) {
    bool ok = false;
    const double leido = vb::CDbl(numero.trimmed(), &ok);
    // A text that is not a number counts as zero and so reads "cero".
    const double valor = ok ? std::fabs(leido) : 0.0;
    if (!(valor >= 1.0)) return QStringLiteral("cero");
    const bool negativo = leido < 0;
    // A value too large for a number ("1D999") has no digits to spell: the text as given.
    if (!std::isfinite(valor)) return numero.trimmed();

    // Decimals are cut, not rounded, and the fixed format keeps large values from turning into
    // exponents.
    const QString digitos = QString::number(std::floor(valor), 'f', 0);
    // Beyond twelve digits the words would silently drop the highest ones: give the digits.
    if (digitos.size() > 12) return (negativo ? QStringLiteral("-") : QString()) + digitos;
    const QString doce = digitos.rightJustified(12, QLatin1Char('0'));
    // Lowest group first: 1234 becomes "000000001234", so grupos[0] is "234" and grupos[1] is
    // "001".
    const QString grupos[4] = {doce.mid(9, 3), doce.mid(6, 3), doce.mid(3, 3), doce.mid(0, 3)};
    int mayor = 0;
    for (int g = 0; g < 4; ++g)
        if (grupos[g] != QLatin1String("000")) mayor = g;

    QString texto;
    // Since the text grows at the front, "mil" is added after group 0 or 2 and the words of the
    // next group then land before it. For 1234 this gives "un mil doscientos treinta y cuatro",
    // and the leading "un" is dropped below.
    for (int g = 0; g <= mayor; ++g) {
        texto = GrupoEnLetras(grupos[g]) + QLatin1Char(' ') + texto;
        if ((g == 0 || g == 2) && g < 3 && grupos[g + 1] != QLatin1String("000"))
            texto = QStringLiteral(" mil ") + texto;
        // The word for millions goes in once the lower six digits are done. 1500000 gives "un un
        // millon quinientos mil" until the cleanup below; 2000000 gives "dos millones".
        if (g == 1 && valor > 999999)
            texto = (valor > 1999999 ? QStringLiteral(" millones ") : QStringLiteral("un millon ")) + texto;
    }
    QStringList palabras = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "un mil" reads "mil" and "un un millon" reads "un millon"; "un mil" further on stays.
    if (palabras.size() >= 2 && palabras[0] == QLatin1String("un") && palabras[1] == QLatin1String("mil"))
        palabras.removeFirst();
    else if (palabras.size() >= 3 && palabras[0] == QLatin1String("un") && palabras[1] == QLatin1String("un") &&
             palabras[2] == QLatin1String("millon"))
        palabras.removeFirst();
    const QString letras = palabras.join(QLatin1Char(' '));
    return negativo ? QStringLiteral("menos ") + letras : letras;
}

namespace {

QString SinBlancosFinales(QString texto) {
    int fin = texto.size();
    while (fin > 0 && texto.at(fin - 1) == QLatin1Char(' ')) --fin;
    texto.truncate(fin);
    return texto;
}

// The last argument makes leftJustified cut a longer text as well as pad a shorter one. A largo of
// zero or less leaves the text as it is.
QString EnCampo(const QString& texto, int largo) {
    return largo > 0 ? texto.leftJustified(largo, QLatin1Char(' '), true) : texto;
}

}  // namespace

QString ImporteEnLetras(const QString& importe, int largo, const QString& moneda, const QString& fraccion) {
    Q_UNUSED(fraccion);
    // Without a currency a single blank remains, so that the words and "con" do not run together.
    const QString parteMoneda =
        moneda.trimmed().isEmpty() ? QStringLiteral(" ") : QLatin1Char(' ') + moneda.trimmed() + QLatin1Char(' ');
    const QChar separador = vb::MarcaDecimal();
    QString texto = importe;
    texto.remove(QLatin1Char(' '));

    const int posicion = texto.indexOf(separador);
    if (posicion < 0)
        return EnCampo(SinBlancosFinales(NumeroEnLetras(texto) + parteMoneda), largo) + QStringLiteral(" con 00/100");

    const QString entero = texto.left(posicion);
    // The zeros fill up a short fraction before the cut: "5" becomes "50", while "567" becomes
    // "56".
    const QString centavos = (texto.mid(posicion + 1) + QStringLiteral("000")).left(2);
    bool ok = false;
    const int valorCentavos = centavos.toInt(&ok);
    QString letras = NumeroEnLetras(entero);
    // Below one the words read "cero": a negative amount such as -0,50 keeps its sign.
    if (ok && valorCentavos >= 1 && entero.trimmed().startsWith(QLatin1Char('-')) && letras == QLatin1String("cero"))
        letras = QStringLiteral("menos cero");
    if (ok && valorCentavos >= 1)
        return EnCampo(SinBlancosFinales(letras + parteMoneda + QStringLiteral("con ") + centavos + QStringLiteral("/100")),
                       largo);
    return EnCampo(SinBlancosFinales(letras + parteMoneda), largo);
}
