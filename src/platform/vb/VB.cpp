/*
 * Reproduces VB's conversions between texts, numbers, money and dates, and its Format function,
 * under one program locale and one clock. Regional texts go through LeeRegional into a
 * NumeroDecimal, so CDbl, CCur, IsNumeric and numeric formats read them alike, while Val has its
 * own reader with "." as the mark. Format tries the named formats, then classifies a custom
 * pattern as text, date or number and applies it to the value. The locale and the fixed clock are
 * plain shared state, so set them before other threads use them; the pattern and date-text caches
 * are kept per thread.
 */
#include "platform/vb/VB.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/vb/NumeroDecimal.h"

namespace vb {

namespace {

QLocale& LocaleGuardado() {
    // Created on first use, so code that runs during static initialisation can already ask for it.
    static QLocale locale(QLocale::Spanish, QLocale::Argentina);
    return locale;
}

QDateTime& AhoraFijado() {
    // Default-constructed and thus invalid, which Ahora takes to mean that the real clock is in
    // use.
    static QDateTime momento;
    return momento;
}

bool EsEspanol() { return LocalePrograma().language() == QLocale::Spanish; }

bool EsDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int ValorHex(QChar c) {
    if (EsDigito(c)) return c.unicode() - '0';
    const char16_t u = c.toLower().unicode();
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

// VB reads "&H" and "&O" literals as 16-bit when they fit in four hex digits (or six octal),
// else 32-bit, two's complement: "&HFFFF" is -1.
std::optional<double> LeeHexOctal(const QString& t, int& i, bool permitirBlancos) {
    if (i + 1 >= t.size() || t[i] != QLatin1Char('&')) return std::nullopt;
    const QChar tipo = t[i + 1].toUpper();
    if (tipo != QLatin1Char('H') && tipo != QLatin1Char('O')) return std::nullopt;
    const int base = tipo == QLatin1Char('H') ? 16 : 8;
    int j = i + 2;
    unsigned long long v = 0;
    int cifras = 0;
    for (; j < t.size(); ++j) {
        if (permitirBlancos && (t[j] == QLatin1Char(' ') || t[j] == QLatin1Char('\t'))) continue;
        const int d = ValorHex(t[j]);
        if (d < 0 || d >= base) break;
        // Stops growing beyond 40 bits so that a long run of digits cannot overflow; the digits
        // are still consumed and counted.
        if (v < (1ULL << 40)) v = v * base + d;
        ++cifras;
    }
    if (cifras == 0) return std::nullopt;
    i = j;
    // For hexadecimal the number of digits written matters as well as the value: "&HFFFF" is -1,
    // but "&H0FFFF" has five digits, takes the 32-bit path and is 65535. For octal only the value
    // counts.
    if (v <= 0xFFFF && ((base == 16 && cifras <= 4) || (base == 8 && v <= 0177777)))
        return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(v)));
    if (v <= 0xFFFFFFFFULL) return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
    return static_cast<double>(v);
}

// A regional number as CDbl reads it (see VB.h).
std::optional<NumeroDecimal> LeeRegional(const QString& texto, double* hex = nullptr) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool negativo = false;
    // Accounting style: an amount in parentheses is negative, so "(5)" reads as -5.
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negativo = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    int i = 0;
    if (auto h = LeeHexOctal(t, i, false)) {
        // Nothing may follow the literal here, unlike in Val, which ignores the rest of the text.
        if (i != t.size()) return std::nullopt;
        if (hex) *hex = negativo ? -*h : *h;
        auto n = NumeroDecimal::DesdeEntero(static_cast<long long>(*h));
        // The literal can already be negative, so the parentheses flip its sign instead of setting
        // it: "(&HFFFF)" is 1.
        if (negativo && !n.EsCero()) n.negativo = !n.negativo;
        return n;
    }
    bool signo = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        signo = true;
        if (t[i] == QLatin1Char('-')) negativo = !negativo;
        ++i;
        while (i < t.size() && t[i].isSpace()) ++i;
    }
    const QChar decimal = MarcaDecimal();
    const QChar miles = MarcaMiles();
    // The number is rebuilt in the plain form DesdeTextoNormal reads, with "." as mark and no
    // thousands marks. With "," for decimals and "." for thousands, "1.234,5" becomes "1234.5".
    QByteArray normal;
    int cifras = 0;
    bool enFraccion = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (EsDigito(c)) {
            normal += static_cast<char>(c.unicode());
            ++cifras;
        } else if (c == decimal && !enFraccion) {
            enFraccion = true;
            normal += '.';
        } else if (c == miles && !enFraccion && cifras > 0 && decimal != miles) {
            // Thousands marks are skipped without checking the size of the groups: where "." is
            // that mark, "1.5" reads as 15. They are accepted only after a digit and before the
            // decimal mark.
            continue;
        } else {
            break;
        }
    }
    if (cifras == 0) return std::nullopt;
    // "d" marks an exponent just as "e" does, as in VB's Double literals; it is rewritten as "e".
    // An exponent letter without digits makes the whole text invalid.
    if (i < t.size() && QStringLiteral("eEdD").contains(t[i])) {
        int j = i + 1;
        QByteArray exp = "e";
        if (j < t.size() && (t[j] == QLatin1Char('-') || t[j] == QLatin1Char('+'))) {
            exp += static_cast<char>(t[j].unicode());
            ++j;
        }
        int cifrasExp = 0;
        while (j < t.size() && EsDigito(t[j])) { exp += static_cast<char>(t[j].unicode()); ++j; ++cifrasExp; }
        if (cifrasExp == 0) return std::nullopt;
        normal += exp;
        i = j;
    }
    while (i < t.size() && t[i].isSpace()) ++i;
    // A sign may come last, as in "5-", but only when none came first.
    if (i < t.size() && !signo && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        if (t[i] == QLatin1Char('-')) negativo = !negativo;
        ++i;
    }
    if (i != t.size()) return std::nullopt;
    auto n = NumeroDecimal::DesdeTextoNormal(normal);
    if (!n) return std::nullopt;
    if (negativo && !n->EsCero()) n->negativo = true;
    return n;
}

double ADoubleSeguro(const NumeroDecimal& n) { return n.ADouble(); }

QString Dos(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

const QDate& FechaCero() {
    // Day 0 of VB's serial dates; a time without a date is stored on this day.
    static const QDate cero(1899, 12, 30);
    return cero;
}

}  // namespace

// ---------------------------------------------------------------- locale and clock

const QLocale& LocalePrograma() { return LocaleGuardado(); }

// Takes effect at once for reading and writing: marks, date order and names are looked up in the
// locale each time they are needed.
void FijaLocalePrograma(const QLocale& locale) { LocaleGuardado() = locale; }

QChar MarcaDecimal() {
    const QString d = LocalePrograma().decimalPoint();
    return d.isEmpty() ? QLatin1Char('.') : d.at(0);
}

QChar MarcaMiles() {
    const QString g = LocalePrograma().groupSeparator();
    return g.isEmpty() ? QLatin1Char(',') : g.at(0);
}

// CDate also uses this pattern to learn whether day or month comes first, so it must always hold a
// numeric month and a day. Patterns with a month name, or with no month, are replaced by
// MM/dd/yyyy, and two-digit years are widened to four.
QString FormatoFechaCorta() {
    if (EsEspanol()) return QStringLiteral("dd/MM/yyyy");
    QString f = LocalePrograma().dateFormat(QLocale::ShortFormat);
    if (f.contains(QLatin1String("MMM")) || !f.contains(QLatin1Char('M'))) return QStringLiteral("MM/dd/yyyy");
    if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString FormatoHoraLarga() {
    if (EsEspanol()) return QStringLiteral("HH:mm:ss");
    const QString f = LocalePrograma().timeFormat(QLocale::LongFormat);
    // Seconds are always shown, whatever the locale's own pattern has; only the choice between 12
    // and 24 hours is taken from it.
    if (f.contains(QLatin1String("AP"), Qt::CaseInsensitive)) return QStringLiteral("h:mm:ss AP");
    return QStringLiteral("HH:mm:ss");
}

QDateTime Ahora() {
    const QDateTime& f = AhoraFijado();
    return f.isValid() ? f : QDateTime::currentDateTime();
}

// An invalid moment gives the real clock back.
void FijaAhora(const QDateTime& momento) { AhoraFijado() = momento; }

// ---------------------------------------------------------------- Val

double Val(const QString& texto) {
    // VB drops blanks, tabs and line feeds wherever they are before reading.
    auto blanco = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    };
    QString t;
    // The text is copied only when there is a blank to drop.
    if (std::any_of(texto.begin(), texto.end(), blanco)) {
        t.reserve(texto.size());
        for (QChar c : texto)
            if (!blanco(c)) t += c;
    } else {
        t = texto;
    }
    int i = 0;
    // Tried before the sign is read, so a hexadecimal literal counts only at the very start. What
    // follows its digits is ignored: "&H10 x" is 16.
    if (auto h = LeeHexOctal(t, i, false)) return *h;
    QByteArray normal;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        if (t[i] == QLatin1Char('-')) normal += '-';
        ++i;
    }
    int cifras = 0;
    bool punto = false;
    // A plain whole number of up to 15 digits is exact as a double: no decimal detour.
    {
        // Succeeds only when the digits reach the end of the text; otherwise nothing has been
        // consumed and the general reader starts again from i. Zero is returned without its sign,
        // so "-0" does not become negative zero.
        qsizetype j = i;
        long long entero = 0;
        while (j < t.size() && EsDigito(t[j]) && j - i < 15) entero = entero * 10 + (t[j++].unicode() - u'0');
        if (j > i && j == t.size())
            return entero == 0 ? 0.0 : normal.startsWith('-') ? -static_cast<double>(entero) : static_cast<double>(entero);
    }
    // Stops at the first character that cannot belong to the number instead of failing: "12abc" is
    // 12 and "1.2.3" is 1.2.
    for (; i < t.size(); ++i) {
        if (EsDigito(t[i])) { normal += static_cast<char>(t[i].unicode()); ++cifras; }
        else if (t[i] == QLatin1Char('.') && !punto) { punto = true; normal += '.'; }
        else break;
    }
    if (cifras == 0) return 0.0;
    if (i < t.size() && QStringLiteral("eEdD").contains(t[i])) {
        int j = i + 1;
        QByteArray exp = "e";
        if (j < t.size() && (t[j] == QLatin1Char('-') || t[j] == QLatin1Char('+'))) exp += static_cast<char>(t[j++].unicode());
        int c = 0;
        while (j < t.size() && EsDigito(t[j])) { exp += static_cast<char>(t[j++].unicode()); ++c; }
        // An exponent letter without digits is dropped and the number before it stands: "12e" is
        // 12.
        if (c > 0) normal += exp;
    }
    const auto n = NumeroDecimal::DesdeTextoNormal(normal);
    return n ? n->ADouble() : 0.0;
}

// ---------------------------------------------------------------- CStr

namespace {
// The text of a small whole number, shared by every caller: its characters are written once and
// never freed, so a copy handed out keeps no count of its users. The quantities, rates, marks
// and amounts of a document's lines repeat the same few numbers line after line.
QString TextoEntero(long long valor) {
    constexpr long long kDesde = -128, kHasta = 1024;
    if (valor < kDesde || valor >= kHasta) return QString::number(valor);
    struct Tabla {
        // Each number's digits with a closing nul, one after the other ("-128" is the longest).
        std::array<char16_t, size_t(kHasta - kDesde) * 5> letras{};
        std::array<QString, size_t(kHasta - kDesde)> textos;
        Tabla() {
            size_t p = 0;
            for (long long v = kDesde; v < kHasta; ++v) {
                const QByteArray cifras = QByteArray::number(v);
                const char16_t* inicio = letras.data() + p;
                for (char c : cifras) letras[p++] = char16_t(c);
                letras[p++] = 0;
                // fromRawData doesn't copy: the string points into letras, so the table must stay
                // where it was built and must not be copied or moved.
                textos[size_t(v - kDesde)] = QString::fromRawData(reinterpret_cast<const QChar*>(inicio), cifras.size());
            }
        }
    };
    // Filled on the first call; the language makes this initialisation happen once even with
    // several threads.
    static const Tabla tabla;
    return tabla.textos[size_t(valor - kDesde)];
}

// 10^n: the powers a double holds exactly from a table, asked for every number written.
double DiezA(int n) {
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Powers outside the table are computed with std::pow and may be inexact.
    return n >= 0 && n < int(std::size(kPotencias)) ? kPotencias[n] : std::pow(10.0, n);
}

// Text of a number with `cifras` significant digits; exponent form from 10^cifras and below 1E-4.
QString TextoDeNumero(double valor, int cifras) {
    if (std::isnan(valor)) return QStringLiteral("NaN");
    if (std::isinf(valor)) return valor > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    // A whole number below 10^cifras keeps all its digits: written as it is, without rounding.
    if (valor == std::trunc(valor) && std::abs(valor) < DiezA(cifras)) return TextoEntero(static_cast<long long>(valor));
    // Reached by values with a fraction and by those too large to show all their digits. Rounding
    // in decimal hides binary noise: 0.1 + 0.2 at 15 digits reads 0.3.
    const NumeroDecimal n = NumeroDecimal::DesdeDouble(valor, cifras);
    if (n.EsCero()) return QStringLiteral("0");
    const int e = n.ExponenteDelPrimerDigito();
    // The limits apply to the place of the leading digit after rounding. With 15 digits, 10^15 is
    // written 1E+15, 0.0001 stays plain and 0.00001 becomes 1E-05.
    if (e >= cifras || e < -4) {
        QString s;
        if (n.negativo) s += QLatin1Char('-');
        s += QLatin1Char(n.digitos[0]);
        if (n.digitos.size() > 1) {
            s += MarcaDecimal();
            s += QString::fromLatin1(n.digitos.mid(1));
        }
        s += QLatin1Char('E');
        s += e < 0 ? QLatin1Char('-') : QLatin1Char('+');
        // The exponent has at least two digits and grows to three when needed, as in 1E+100.
        s += QString::number(std::abs(e)).rightJustified(2, QLatin1Char('0'));
        return s;
    }
    return n.TextoPlano(MarcaDecimal());
}
}  // namespace

QString CStr(double valor) { return TextoDeNumero(valor, 15); }

// Seven digits are what a Single shows. The widened value of 0.1f is 0.100000001490116, which
// would surface at 15 digits.
QString CStrSng(float valor) { return TextoDeNumero(static_cast<double>(valor), 7); }

QString CStr(const Currency& valor) { return valor.ToString(MarcaDecimal()); }

QString CStrEntero(long long valor) { return TextoEntero(valor); }

QString CStr(const QVariant& valor) {
    // Null and invalid variants give an empty text, not an error.
    if (!valor.isValid() || valor.isNull()) return QString(QLatin1String(""));
    // Compared by metatype before the switch, since a registered type has no constant among
    // QMetaType's built-in ids.
    if (valor.metaType() == QMetaType::fromType<Currency>()) return CStr(valor.value<Currency>());
    switch (valor.typeId()) {
        case QMetaType::Bool:
            if (EsEspanol()) return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
            return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::Double:
            return CStr(valor.toDouble());
        case QMetaType::Float:
            return CStrSng(valor.toFloat());
        case QMetaType::LongLong:
            // What the rows read give for a whole number: taken as it is held.
            return TextoEntero(*static_cast<const qlonglong*>(valor.constData()));
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::SChar:
            return TextoEntero(valor.toLongLong());
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UChar:
            return QString::number(valor.toULongLong());
        case QMetaType::QDate:
        case QMetaType::QDateTime:
        case QMetaType::QTime:
            // Times and dates share one path: General Date leaves out the part that is absent.
            return Format(valor, QStringLiteral("General Date"));
        default:
            return valor.toString();
    }
}

// ---------------------------------------------------------------- CDbl / CCur / rounding

double CDbl(const QString& texto, bool* ok) {
    double hex = 0;
    const auto n = LeeRegional(texto, &hex);
    // `ok` may be null. A caller that passes none cannot tell an unreadable text from "0", because
    // both give 0.
    if (ok) *ok = n.has_value();
    if (!n) return 0.0;
    return ADoubleSeguro(*n);
}

Currency CCur(const QString& texto, bool* ok) {
    const auto n = LeeRegional(texto);
    std::optional<Currency> c;
    // There are two ways to fail, an unreadable text and an amount outside Currency's range. Both
    // leave `ok` false and return zero.
    if (n) c = n->ACurrency();
    if (ok) *ok = c.has_value();
    return c.value_or(Currency{});
}

Currency CCur(double valor) { return Currency::DesdeDouble(valor); }

int CInt(double valor) {
    if (std::isnan(valor)) return 0;
    // Under the default rounding mode nearbyint sends ties to the even neighbour, as VB does: 2.5
    // gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(valor);
    // Clamped before the cast, because converting an out-of-range double to int is undefined. No
    // error is raised.
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

long long CLng(double valor) {
    if (std::isnan(valor)) return 0;
    const double r = std::nearbyint(valor);
    // The literal is 2^63 as a double. The largest long long has no exact double and rounds up to
    // it, so reaching this value already means out of range.
    if (r >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
    if (r <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(r);
}

double Round(double valor, int decimales) {
    if (!std::isfinite(valor)) return valor;
    if (decimales < 0) decimales = 0;
    // Beyond 22 decimals the power of ten is no longer exact in a double, so the value is returned
    // as it came.
    if (decimales > 22) return valor;
    const double escala = std::pow(10.0, decimales);
    // Rounds the binary product, not the decimal reading that NumeroDecimal works on: 0.125 to two
    // places is 12.5, a tie that gives 0.12, while 1.005 times 100 falls just below 100.5 and
    // gives 1.
    const double escalado = valor * escala;
    if (!std::isfinite(escalado) || std::fabs(escalado) >= 4503599627370496.0) return valor;  // no fraction left
    return std::nearbyint(escalado) / escala;
}

bool IsNumeric(const QString& texto) { return LeeRegional(texto).has_value(); }

// ---------------------------------------------------------------- dates

QDateTime FechaDesdeSerial(double serial) {
    // VB's dates run from 1/1/100 (-657434) to 31/12/9999 (2958465); outside them no date.
    if (!std::isfinite(serial) || serial < -657435.0 || serial > 2958466.0) return {};
    const double entero = std::trunc(serial);
    // In a serial the fraction is the time of day counted forward even when the day is negative:
    // -1.25 is 29/12/1899 at 06:00, a quarter of a day after that midnight.
    const double fraccion = std::fabs(serial - entero);
    long long ms = std::llround(fraccion * 86400000.0);
    ms = (ms + 500) / 1000 * 1000;  // to the second, as VB keeps it
    QDate d = FechaCero().addDays(static_cast<qint64>(entero));
    // Rounding to the second can reach 24:00, which QTime cannot hold, so the day moves on. For
    // negative serials the next whole number is further down: -1.999999 becomes -2, that is
    // 28/12/1899.
    if (ms >= 86400000LL) { ms -= 86400000LL; d = d.addDays(serial < 0 ? -1 : 1); }
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double SerialDesdeFecha(const QDateTime& momento) {
    if (!momento.isValid()) return 0.0;
    const double dias = static_cast<double>(FechaCero().daysTo(momento.date()));
    const double fraccion = momento.time().msecsSinceStartOfDay() / 86400000.0;
    // The reverse of FechaDesdeSerial: before day zero the time is subtracted, so 29/12/1899 at
    // 06:00 gives -1.25.
    return dias < 0 ? dias - fraccion : dias + fraccion;
}

// Returns an invalid QDateTime for whatever cannot be read; IsDate and FechaDeValor test for that.
// A time alone is tried first, then a date with an optional time after blanks or a "T". The
// expressions are compiled once and reused.
QDateTime CDate(const QString& texto) {
    static const QRegularExpression reFecha(QStringLiteral(
        R"(^(\d{1,4})\s*[/-]\s*(\d{1,2})(?:\s*[/-]\s*(\d{1,4}))?(?:(?:\s+|T)(.+))?$)"));
    static const QRegularExpression reHora(QStringLiteral(
        R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?(?:\s*([AaPp])\.?\s*[Mm]?\.?)?$)"));
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};

    auto leeHora = [](const QString& s, QTime& hora) {
        const auto m = reHora.match(s.trimmed());
        if (!m.hasMatch()) return false;
        int h = m.captured(1).toInt();
        const int mi = m.captured(2).toInt();
        const int se = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
        if (!m.captured(4).isEmpty()) {
            // With an AM or PM marker the hour must lie from 1 to 12.
            if (h < 1 || h > 12) return false;
            const bool pm = m.captured(4).toUpper() == QLatin1String("P");
            // Twelve becomes 0 before the PM offset is added, so 12 AM is hour 0 and 12 PM is hour
            // 12.
            if (h == 12) h = 0;
            if (pm) h += 12;
        }
        if (h > 23 || mi > 59 || se > 59) return false;
        hora = QTime(h, mi, se);
        return true;
    };

    QTime hora;
    if (leeHora(t, hora)) return QDateTime(FechaCero(), hora);

    const auto m = reFecha.match(t);
    if (!m.hasMatch()) return {};
    const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
    int dia = 0, mes = 0, anio = 0;
    bool anioDado = !c.isEmpty();
    // Three or four digits in front can only be a year, so the order is year, month, day whatever
    // the locale. All three parts are then required, and the day may have two digits at most.
    if (a.size() == 4 || a.size() == 3) {
        if (!anioDado) return {};
        anio = a.toInt();
        mes = b.toInt();
        dia = c.toInt();
        if (c.size() > 2) return {};
    } else {
        const QString f = FormatoFechaCorta();
        // The order of day and month follows the locale's short date: "3/4/2024" is 3 April where
        // the day comes first and 4 March where the month does.
        const bool mesPrimero = f.indexOf(QLatin1Char('M')) < f.indexOf(QLatin1Char('d'));
        dia = (mesPrimero ? b : a).toInt();
        mes = (mesPrimero ? a : b).toInt();
        if (anioDado) {
            if (c.size() == 3) return {};
            anio = c.toInt();
            // Two-digit years pivot at 30: 29 is 2029 and 30 is 1930.
            if (c.size() <= 2) anio += anio < 30 ? 2000 : 1900;
        } else {
            // A date without a year takes the current one from Ahora, so a fixed clock governs it
            // too.
            anio = Ahora().date().year();
        }
    }
    // QDate refuses days the month does not have, such as 31/2.
    const QDate fecha(anio, mes, dia);
    if (!fecha.isValid()) return {};
    QTime h(0, 0);
    if (!m.captured(4).isEmpty() && !leeHora(m.captured(4), h)) return {};
    return QDateTime(fecha, h);
}

bool IsDate(const QString& texto) { return CDate(texto).isValid(); }

// ---------------------------------------------------------------- Format

namespace {

// Splits a pattern at the ";" that are not quoted or escaped.
QStringList Secciones(const QString& patron) {
    // The result has at least one section, even for an empty pattern, so FormateaNumero can use
    // the first without a check.
    QStringList r;
    QString actual;
    bool comillas = false;
    for (int i = 0; i < patron.size(); ++i) {
        const QChar c = patron[i];
        if (c == QLatin1Char('"')) comillas = !comillas;
        if (!comillas && c == QLatin1Char('\\') && i + 1 < patron.size()) {
            // The backslash is kept along with its character, because AnalizaSeccion still has to
            // see that the character is escaped.
            actual += c;
            actual += patron[++i];
            continue;
        }
        if (!comillas && c == QLatin1Char(';')) {
            r << actual;
            actual.clear();
            continue;
        }
        actual += c;
    }
    r << actual;
    return r;
}

// What kind of value a pattern asks for, judged by its unquoted characters.
enum class TipoPatron { Numero, Fecha, Texto };

// The first "@", "&", "0" or "#" outside quotes and escapes settles the kind. Date letters are
// only noted, since literal words contain them too: "Total 0" has a "T" but is a number pattern
// because of its 0. A pattern with none of these counts as numeric.
TipoPatron ClasificaPatron(const QString& patron) {
    bool fecha = false;
    bool comillas = false;
    for (int i = 0; i < patron.size(); ++i) {
        const QChar c = patron[i];
        if (c == QLatin1Char('"')) { comillas = !comillas; continue; }
        if (comillas) continue;
        if (c == QLatin1Char('\\')) { ++i; continue; }
        if (c == QLatin1Char('@') || c == QLatin1Char('&')) return TipoPatron::Texto;
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) return TipoPatron::Numero;
        if (QStringLiteral("dmyhnswqctDMYHNSWQCT").contains(c)) fecha = true;
    }
    return fecha ? TipoPatron::Fecha : TipoPatron::Numero;
}

// ---- numbers

struct ElementoNumero {
    enum Tipo { Cero, Numeral, Punto, Coma, Porcentaje, Exponente, Literal } tipo;
    QString texto;          // literal text; for Exponente "E+" / "E-" / "e+" / "e-"
    int cerosExp = 0;       // Exponente: digits it shows at least
};

// Cuts one section into elements, in the order they appear. Characters with no special meaning
// become literals, and so does a second point.
std::vector<ElementoNumero> AnalizaSeccion(const QString& s) {
    std::vector<ElementoNumero> r;
    bool punto = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('"')) {
            const int fin = s.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is never closed takes the rest of the section as literal text.
            const int hasta = fin < 0 ? s.size() : fin;
            r.push_back({ElementoNumero::Literal, s.mid(i + 1, hasta - i - 1)});
            i = hasta;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < s.size()) r.push_back({ElementoNumero::Literal, QString(s[++i])});
        } else if (c == QLatin1Char('0')) {
            r.push_back({ElementoNumero::Cero, {}});
        } else if (c == QLatin1Char('#')) {
            r.push_back({ElementoNumero::Numeral, {}});
        } else if (c == QLatin1Char('.') && !punto) {
            punto = true;
            r.push_back({ElementoNumero::Punto, {}});
        } else if (c == QLatin1Char(',')) {
            r.push_back({ElementoNumero::Coma, {}});
        } else if (c == QLatin1Char('%')) {
            r.push_back({ElementoNumero::Porcentaje, QStringLiteral("%")});
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 2 < s.size() &&
                   (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-')) &&
                   (s[i + 2] == QLatin1Char('0') || s[i + 2] == QLatin1Char('#'))) {
            ElementoNumero e{ElementoNumero::Exponente, s.mid(i, 2)};
            int j = i + 2;
            while (j < s.size() && (s[j] == QLatin1Char('0') || s[j] == QLatin1Char('#'))) {
                if (s[j] == QLatin1Char('0')) ++e.cerosExp;
                ++j;
            }
            r.push_back(e);
            i = j - 1;
        } else {
            r.push_back({ElementoNumero::Literal, QString(c)});
        }
    }
    return r;
}

bool EsMarcador(const ElementoNumero& e) { return e.tipo == ElementoNumero::Cero || e.tipo == ElementoNumero::Numeral; }

// What one section of a number pattern asks for, worked out once per pattern.
struct SeccionNumero {
    std::vector<ElementoNumero> el;
    // Positions are indexes into `el`, -1 when absent. Elements before finEntero belong to the
    // whole part, those after the point and before finFraccion to the decimals.
    int n = 0, posPunto = -1, posExp = -1, finEntero = 0, finFraccion = 0;
    std::vector<int> marcadoresEnteros;
    bool agrupa = false;
    // The counts tell places from obligations: marcadoresFraccion is how many decimals can be
    // shown, minFraccion how many must be, and minEntero how many whole digits are padded with
    // zeros.
    int comasEscala = 0, minEntero = 0, marcadoresFraccion = 0, minFraccion = 0, porcentajes = 0;
};

SeccionNumero AnalizaSeccionNumero(const QString& seccion) {
    SeccionNumero a;
    a.el = AnalizaSeccion(seccion);
    const auto& el = a.el;
    const int n = a.n = static_cast<int>(el.size());
    int posPunto = -1, posExp = -1;
    for (int i = 0; i < n; ++i) {
        if (el[i].tipo == ElementoNumero::Punto && posPunto < 0) posPunto = i;
        if (el[i].tipo == ElementoNumero::Exponente && posExp < 0) posExp = i;
    }
    a.posPunto = posPunto;
    a.posExp = posExp;
    // The whole part ends at the point or, without one, at the exponent or the end of the section.
    const int finEntero = a.finEntero = posPunto >= 0 ? posPunto : (posExp >= 0 ? posExp : n);
    const int finFraccion = a.finFraccion = posExp >= 0 ? posExp : n;

    // Integer placeholders, grouping and scaling commas.
    std::vector<int>& marcadoresEnteros = a.marcadoresEnteros;
    for (int i = 0; i < finEntero; ++i)
        if (EsMarcador(el[i])) marcadoresEnteros.push_back(i);
    const int primeroEntero = marcadoresEnteros.empty() ? -1 : marcadoresEnteros.front();
    const int ultimoEntero = marcadoresEnteros.empty() ? -1 : marcadoresEnteros.back();
    for (int i = 0; i < finEntero; ++i) {
        if (el[i].tipo != ElementoNumero::Coma) continue;
        // A comma between digit places asks for thousands groups, and each comma after the last
        // place divides by 1000: "#,##0" shows 1234567 in groups, while "0," shows it as 1235. A
        // comma before the first place does nothing.
        if (primeroEntero >= 0 && i > primeroEntero && i < ultimoEntero) a.agrupa = true;
        else if (ultimoEntero >= 0 && i > ultimoEntero) ++a.comasEscala;
    }
    {
        bool visto = false;
        for (int p : marcadoresEnteros) {
            if (el[p].tipo == ElementoNumero::Cero) visto = true;
            // Every place from the first "0" on must show a digit, even a "#": "#,##0" needs one
            // digit and "0##" needs three.
            if (visto) ++a.minEntero;
        }
    }
    for (int i = finEntero + 1; i < finFraccion && posPunto >= 0; ++i) {
        if (!EsMarcador(el[i])) continue;
        ++a.marcadoresFraccion;
        // The last "0" among the decimals sets the minimum: "0.0##" needs one decimal and allows
        // three, "0.##0" needs three.
        if (el[i].tipo == ElementoNumero::Cero) a.minFraccion = a.marcadoresFraccion;
    }
    for (const auto& e : el)
        if (e.tipo == ElementoNumero::Porcentaje) ++a.porcentajes;
    return a;
}

// Formats |valor| with one section; tells whether everything shown is zero.
QString AplicaSeccion(const NumeroDecimal& valorAbs, const SeccionNumero& a, bool& todoCero) {
    const auto& el = a.el;
    const int n = a.n, posPunto = a.posPunto, posExp = a.posExp, finEntero = a.finEntero, finFraccion = a.finFraccion;
    const std::vector<int>& marcadoresEnteros = a.marcadoresEnteros;
    const bool agrupa = a.agrupa;
    const int comasEscala = a.comasEscala, minEntero = a.minEntero, marcadoresFraccion = a.marcadoresFraccion,
              minFraccion = a.minFraccion, porcentajes = a.porcentajes;

    // Each "%" multiplies by 100 and each scaling comma divides by 1000. Both only move the
    // decimal exponent, so no precision is lost.
    NumeroDecimal v = valorAbs.MultiplicadoPorPotenciaDeDiez(2 * porcentajes - 3 * comasEscala);

    // Scientific form: the mantissa keeps as many integer digits as the pattern has places.
    int exponente10 = 0;
    if (posExp >= 0 && !v.EsCero()) {
        const int digitosEnteros = std::max<int>(1, static_cast<int>(marcadoresEnteros.size()));
        exponente10 = v.ExponenteDelPrimerDigito() - (digitosEnteros - 1);
        NumeroDecimal m = v.MultiplicadoPorPotenciaDeDiez(-exponente10).Redondeado(marcadoresFraccion, NumeroDecimal::Empate::LejosDelCero);
        // Rounding the mantissa can add a digit. Under "0.00E+00", 9.999 rounds to 10.00, so the
        // exponent goes from 0 to 1 and the value is scaled again to show 1.00E+01.
        if (m.ExponenteDelPrimerDigito() >= digitosEnteros) ++exponente10;
        v = v.MultiplicadoPorPotenciaDeDiez(-exponente10);
    }
    // Format rounds ties away from zero, unlike Round and CInt: 2.5 under "0" gives 3.
    const NumeroDecimal r = v.Redondeado(marcadoresFraccion, NumeroDecimal::Empate::LejosDelCero);
    QByteArray entero = r.ParteEntera();
    // ParteEntera is empty below 1, so only the required places bring a zero: 0.5 shows it under
    // "0.00" but not under "#.00".
    if (entero.size() < minEntero) entero = QByteArray(minEntero - entero.size(), '0') + entero;
    QByteArray fraccion = r.ParteFraccion(marcadoresFraccion);
    while (fraccion.size() > minFraccion && fraccion.endsWith('0')) fraccion.chop(1);
    // Judged after rounding, so that the caller can leave out the minus of a value that shows as
    // zero.
    todoCero = r.EsCero();

    const QChar marcaDecimal = MarcaDecimal();
    const QChar marcaMiles = MarcaMiles();
    const int largo = entero.size();
    const int lugares = static_cast<int>(marcadoresEnteros.size());
    QString salida;
    salida.reserve(largo + n + 8);
    auto emiteDigito = [&](int i) {
        salida += QLatin1Char(entero[i]);
        const int desdeDerecha = largo - 1 - i;
        // A mark follows a digit when the number of digits still to come is a multiple of three:
        // in 1234567 after the 1, with six left, and after the 4, with three left.
        if (agrupa && desdeDerecha > 0 && desdeDerecha % 3 == 0) salida += marcaMiles;
    };
    int lugar = 0;
    bool enterosEmitidos = lugares > 0;
    int marcadorFraccion = 0;
    for (int i = 0; i < n; ++i) {
        const auto& e = el[i];
        if (i < finEntero) {
            if (EsMarcador(e)) {
                const int desdeDerecha = lugares - 1 - lugar;
                // Digits and places are matched from the right. A negative index means the number
                // has fewer digits than the pattern has places, and that place shows nothing.
                const int indice = largo - 1 - desdeDerecha;
                if (lugar == 0 && largo > lugares) {
                    // A number longer than the pattern puts its extra digits at the first place:
                    // 12345 under "00" writes 1234 there and 5 at the second.
                    for (int k = 0; k <= largo - lugares; ++k) emiteDigito(k);
                } else if (indice >= 0) {
                    emiteDigito(indice);
                }
                ++lugar;
            } else if (e.tipo == ElementoNumero::Literal || e.tipo == ElementoNumero::Porcentaje) {
                salida += e.texto;
            }
            continue;
        }
        if (i == posPunto) {
            // A pattern such as ".00" has no place for whole digits, so they are written just
            // before the point: 12.5 still shows its 12.
            if (!enterosEmitidos) {
                for (int k = 0; k < largo; ++k) emiteDigito(k);
                enterosEmitidos = true;
            }
            // Written even if no decimals follow: 5 under "0.##" ends in the decimal mark.
            salida += marcaDecimal;
            continue;
        }
        if (i < finFraccion) {
            if (EsMarcador(e)) {
                // Optional decimals already trimmed have no digit here, and their places show
                // nothing.
                if (marcadorFraccion < fraccion.size()) salida += QLatin1Char(fraccion[marcadorFraccion]);
                ++marcadorFraccion;
            } else if (e.tipo == ElementoNumero::Literal || e.tipo == ElementoNumero::Porcentaje) {
                salida += e.texto;
            } else if (e.tipo == ElementoNumero::Coma) {
                // a comma among the decimals shows nothing
            }
            continue;
        }
        if (i == posExp) {
            if (!enterosEmitidos) {
                for (int k = 0; k < largo; ++k) emiteDigito(k);
                enterosEmitidos = true;
            }
            salida += e.texto[0];
            // "E+" shows the sign of every exponent, "E-" only a minus.
            if (exponente10 < 0) salida += QLatin1Char('-');
            else if (e.texto[1] == QLatin1Char('+')) salida += QLatin1Char('+');
            salida += QString::number(std::abs(exponente10)).rightJustified(std::max(1, e.cerosExp), QLatin1Char('0'));
            continue;
        }
        if (e.tipo == ElementoNumero::Literal || e.tipo == ElementoNumero::Porcentaje) salida += e.texto;
    }
    if (!enterosEmitidos) {
        // No place for the integer digits at all (a pattern of literals): VB puts them first.
        QString digitos;
        for (int k = 0; k < largo; ++k) digitos += QLatin1Char(entero[k]);
        salida.prepend(digitos);
    }
    return salida;
}

struct PatronNumero {
    std::vector<SeccionNumero> secciones;
    // Runs parallel to `secciones`: an empty section is not applied, and the first one is used in
    // its place.
    std::vector<bool> vacias;
};

// A pattern is read once per thread: the same few patterns format every amount.
std::shared_ptr<const PatronNumero> PatronLeido(const QString& patron) {
    // One cache per thread needs no lock. The shared pointer keeps a pattern alive for its user
    // even if the cache is cleared meanwhile.
    thread_local QHash<QString, std::shared_ptr<const PatronNumero>> leidos;
    if (const auto it = leidos.constFind(patron); it != leidos.cend()) return *it;
    if (leidos.size() >= 256) leidos.clear();  // patterns built from data: keep it small
    auto nuevo = std::make_shared<PatronNumero>();
    for (const QString& s : Secciones(patron)) {
        nuevo->secciones.push_back(AnalizaSeccionNumero(s));
        nuevo->vacias.push_back(s.isEmpty());
    }
    return *leidos.insert(patron, std::move(nuevo));
}

// Chooses the section by sign: first for positive values, second for negative, third for zero. The
// number is passed without its sign, and only the first section gets a minus added. Under
// "0.00;(0.00)", -5 therefore shows its parentheses and no minus.
QString FormateaNumero(const NumeroDecimal& valor, const QString& patron) {
    const std::shared_ptr<const PatronNumero> leido = PatronLeido(patron);
    const auto& sec = leido->secciones;
    bool todoCero = false;
    if (valor.negativo && sec.size() >= 2 && !leido->vacias[1])
        return AplicaSeccion(valor.Absoluto(), sec[1], todoCero);
    if (valor.EsCero() && sec.size() >= 3 && !leido->vacias[2])
        return AplicaSeccion(valor, sec[2], todoCero);
    QString s = AplicaSeccion(valor.Absoluto(), sec[0], todoCero);
    // A negative value that rounds to zero shows no minus: -0.001 under "0.00" is a plain zero.
    if (valor.negativo && !todoCero) s.prepend(QLatin1Char('-'));
    return s;
}

// ---- dates

enum class Ficha { Literal, D1, D2, D3, D4, D5, D6, W1, W2, M1, M2, M3, M4, Q, Y1, Y2, Y4, H1, H2, N1, N2, S1, S2, T5, C, AmPm };

struct FichaFecha {
    Ficha tipo;
    QString texto;  // literal text, or the AM/PM marker as written
};

// Splits a date pattern into tokens by runs of the same letter, ignoring case, and then decides
// which "m" tokens are minutes. That second step has to wait for the whole list, because it
// depends on the neighbours on both sides.
std::vector<FichaFecha> AnalizaFecha(const QString& p) {
    std::vector<FichaFecha> r;
    auto corrida = [&](int i) {
        const QChar c = p[i].toLower();
        int n = 1;
        while (i + n < p.size() && p[i + n].toLower() == c) ++n;
        return n;
    };
    for (int i = 0; i < p.size();) {
        const QChar c = p[i];
        const QChar l = c.toLower();
        if (c == QLatin1Char('"')) {
            const int fin = p.indexOf(QLatin1Char('"'), i + 1);
            const int hasta = fin < 0 ? p.size() : fin;
            r.push_back({Ficha::Literal, p.mid(i + 1, hasta - i - 1)});
            i = hasta + 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 < p.size()) r.push_back({Ficha::Literal, QString(p[i + 1])});
            i += 2;
            continue;
        }
        // The markers are tested before the single letters; otherwise the "m" in "am/pm" would be
        // taken for a month.
        if (p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            r.push_back({Ficha::AmPm, p.mid(i, 5)});
            i += 5;
            continue;
        }
        if (p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            r.push_back({Ficha::AmPm, p.mid(i, 3)});
            i += 3;
            continue;
        }
        if (p.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
            r.push_back({Ficha::AmPm, p.mid(i, 4)});
            i += 4;
            continue;
        }
        const int n = corrida(i);
        if (l == QLatin1Char('d')) {
            static const Ficha f[] = {Ficha::D1, Ficha::D2, Ficha::D3, Ficha::D4, Ficha::D5, Ficha::D6};
            // The run length picks the token, and runs longer than six count as six.
            r.push_back({f[std::min(n, 6) - 1], {}});
            i += n;
        } else if (l == QLatin1Char('w')) {
            r.push_back({n == 1 ? Ficha::W1 : Ficha::W2, {}});
            i += n;
        } else if (l == QLatin1Char('m')) {
            static const Ficha f[] = {Ficha::M1, Ficha::M2, Ficha::M3, Ficha::M4};
            r.push_back({f[std::min(n, 4) - 1], {}});
            i += n;
        } else if (l == QLatin1Char('q')) {
            r.push_back({Ficha::Q, {}});
            i += 1;
        } else if (l == QLatin1Char('y')) {
            // Takes at most four letters at a time, so "yyy" is read as a two-digit year followed
            // by the day of the year.
            if (n >= 4) { r.push_back({Ficha::Y4, {}}); i += 4; }
            else if (n >= 2) { r.push_back({Ficha::Y2, {}}); i += 2; }
            else { r.push_back({Ficha::Y1, {}}); i += 1; }
        } else if (l == QLatin1Char('h')) {
            r.push_back({n == 1 ? Ficha::H1 : Ficha::H2, {}});
            i += n;
        } else if (l == QLatin1Char('n')) {
            r.push_back({n == 1 ? Ficha::N1 : Ficha::N2, {}});
            i += n;
        } else if (l == QLatin1Char('s')) {
            r.push_back({n == 1 ? Ficha::S1 : Ficha::S2, {}});
            i += n;
        } else if (l == QLatin1Char('t') && n >= 5) {
            r.push_back({Ficha::T5, {}});
            i += 5;
        } else if (l == QLatin1Char('c')) {
            r.push_back({Ficha::C, {}});
            i += 1;
        } else {
            r.push_back({Ficha::Literal, QString(c)});
            i += 1;
        }
    }
    // "m" and "mm" are minutes right after an hour or right before seconds.
    auto esLiteral = [](const FichaFecha& f) { return f.tipo == Ficha::Literal; };
    // Literals such as ":" are skipped when looking for the neighbours. In "dd/mm/yyyy hh:mm" the
    // first "mm" stands between day and year and stays a month, while the second follows an hour
    // and becomes minutes. In "mm:ss" the seconds after it decide.
    for (size_t k = 0; k < r.size(); ++k) {
        if (r[k].tipo != Ficha::M1 && r[k].tipo != Ficha::M2) continue;
        bool minutos = false;
        for (size_t j = k; j-- > 0;) {
            if (esLiteral(r[j])) continue;
            minutos = r[j].tipo == Ficha::H1 || r[j].tipo == Ficha::H2;
            break;
        }
        if (!minutos) {
            for (size_t j = k + 1; j < r.size(); ++j) {
                if (esLiteral(r[j])) continue;
                minutos = r[j].tipo == Ficha::S1 || r[j].tipo == Ficha::S2;
                break;
            }
        }
        if (minutos) r[k].tipo = r[k].tipo == Ficha::M1 ? Ficha::N1 : Ficha::N2;
    }
    return r;
}

QString FechaGeneralSinGuardar(const QDate& dia, const QTime& hora, const QLocale& loc) {
    const bool sinHora = hora == QTime(0, 0);
    // Day zero with a time is how a time alone is stored, so only the time is written. Day zero at
    // midnight is written as a date.
    if (dia == FechaCero() && !sinHora) return loc.toString(hora, FormatoHoraLarga());
    const QString fecha = loc.toString(dia, FormatoFechaCorta());
    if (sinHora) return fecha;
    return fecha + QLatin1Char(' ') + loc.toString(hora, FormatoHoraLarga());
}

QString FechaGeneral(const QDateTime& m) {
    const QLocale& loc = LocalePrograma();
    // The same second is written again and again (each audit row of a save takes the clock):
    // the last text is kept for that moment in that locale.
    struct Ultima {
        QDate dia;
        QTime hora;
        QLocale loc;
        QString texto;
        bool hay = false;
    };
    thread_local Ultima ultima;
    const QDate dia = m.date();
    const QTime hora = m.time();
    // The locale is part of the key, so a change through FijaLocalePrograma cannot bring back text
    // in the old format.
    if (ultima.hay && ultima.dia == dia && ultima.hora == hora && ultima.loc == loc) return ultima.texto;
    QString texto = FechaGeneralSinGuardar(dia, hora, loc);
    ultima = Ultima{dia, hora, loc, texto, true};
    return texto;
}

QString FormateaFecha(const QDateTime& m, const QString& patron) {
    const QLocale& loc = LocalePrograma();
    const auto fichas = AnalizaFecha(patron);
    bool doceHoras = false;
    // The marker can stand anywhere in the pattern, even after the hour, so it is looked for
    // before anything is written.
    for (const auto& f : fichas)
        if (f.tipo == Ficha::AmPm) doceHoras = true;
    const QDate d = m.date();
    const QTime t = m.time();
    int hora = t.hour();
    if (doceHoras) {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        hora %= 12;
        if (hora == 0) hora = 12;
    }
    QString s;
    for (const auto& f : fichas) {
        switch (f.tipo) {
            case Ficha::Literal: s += f.texto; break;
            case Ficha::D1: s += QString::number(d.day()); break;
            case Ficha::D2: s += Dos(d.day()); break;
            case Ficha::D3: s += loc.dayName(d.dayOfWeek(), QLocale::ShortFormat); break;
            case Ficha::D4: s += loc.dayName(d.dayOfWeek(), QLocale::LongFormat); break;
            case Ficha::D5: s += loc.toString(d, FormatoFechaCorta()); break;
            case Ficha::D6: s += loc.toString(d, QLocale::LongFormat); break;
            // Qt counts Monday as 1 and Sunday as 7; this turns it into VB's Sunday 1 to Saturday
            // 7.
            case Ficha::W1: s += QString::number(d.dayOfWeek() % 7 + 1); break;
            case Ficha::W2: {
                // Week 1 holds January 1st; weeks start on Sunday.
                const int inicio = QDate(d.year(), 1, 1).dayOfWeek() % 7;  // 0 = Sunday
                // In 2024 January 1st is a Monday, so inicio is 1. Saturday the 6th gives (5 + 1)
                // / 7 + 1 = 1 and Sunday the 7th gives (6 + 1) / 7 + 1 = 2.
                s += QString::number((d.dayOfYear() - 1 + inicio) / 7 + 1);
                break;
            }
            case Ficha::M1: s += QString::number(d.month()); break;
            case Ficha::M2: s += Dos(d.month()); break;
            case Ficha::M3: s += loc.monthName(d.month(), QLocale::ShortFormat); break;
            case Ficha::M4: s += loc.monthName(d.month(), QLocale::LongFormat); break;
            case Ficha::Q: s += QString::number((d.month() - 1) / 3 + 1); break;
            case Ficha::Y1: s += QString::number(d.dayOfYear()); break;
            case Ficha::Y2: s += Dos(d.year() % 100); break;
            case Ficha::Y4: s += QString::number(d.year()).rightJustified(4, QLatin1Char('0')); break;
            case Ficha::H1: s += QString::number(hora); break;
            case Ficha::H2: s += Dos(hora); break;
            case Ficha::N1: s += QString::number(t.minute()); break;
            case Ficha::N2: s += Dos(t.minute()); break;
            case Ficha::S1: s += QString::number(t.second()); break;
            case Ficha::S2: s += Dos(t.second()); break;
            case Ficha::T5: s += loc.toString(t, FormatoHoraLarga()); break;
            // "c" writes the general date, so it follows the same rules for a missing date or
            // time.
            case Ficha::C: s += FechaGeneral(m); break;
            case Ficha::AmPm: {
                // Uses the real hour, because `hora` has already been folded to 12 hours.
                const bool pm = t.hour() >= 12;
                const QString& w = f.texto;
                if (w.size() == 4) {  // AMPM: the locale's own designators
                    s += pm ? loc.pmText() : loc.amText();
                } else if (w.size() == 3) {  // A/P
                    s += pm ? w[2] : w[0];
                } else {  // AM/PM
                    // The letters are copied from the pattern, so "am/pm" writes lower case and
                    // "AM/PM" upper case.
                    s += pm ? w.mid(3, 2) : w.mid(0, 2);
                }
                break;
            }
        }
    }
    return s;
}

// ---- text

QString FormateaTexto(const QString& texto, const QString& patron) {
    // The places are counted first, because filling from the right needs their total before the
    // first one can be written. Case and direction marks apply to the whole text wherever they
    // stand.
    int lugares = 0;
    bool izquierdaADerecha = false;
    int mayusculas = 0;  // 1 upper, -1 lower
    for (int i = 0; i < patron.size(); ++i) {
        const QChar c = patron[i];
        if (c == QLatin1Char('\\')) { ++i; continue; }
        if (c == QLatin1Char('@') || c == QLatin1Char('&')) ++lugares;
        else if (c == QLatin1Char('!')) izquierdaADerecha = true;
        else if (c == QLatin1Char('>')) mayusculas = 1;
        else if (c == QLatin1Char('<')) mayusculas = -1;
    }
    QString t = mayusculas > 0 ? texto.toUpper() : mayusculas < 0 ? texto.toLower() : texto;
    // Characters for each place, filled from the right (or from the left with "!").
    std::vector<QString> porLugar(lugares);
    const int largo = t.size();
    for (int k = 0; k < lugares; ++k) {
        int idx;
        if (izquierdaADerecha) idx = k;
        else idx = largo - lugares + k;
        if (idx >= 0 && idx < largo) porLugar[k] = t[idx];
    }
    // Text longer than the pattern is not cut. The surplus joins the first place, or the last with
    // "!": "abcd" under "@@" puts "abc" in the first place and "d" in the second.
    if (largo > lugares && lugares > 0) {
        if (izquierdaADerecha) porLugar[lugares - 1] += t.mid(lugares);
        else porLugar[0] = t.left(largo - lugares + 1);
    }
    QString s;
    int k = 0;
    for (int i = 0; i < patron.size(); ++i) {
        const QChar c = patron[i];
        if (c == QLatin1Char('\\')) {
            if (i + 1 < patron.size()) s += patron[++i];
            continue;
        }
        if (c == QLatin1Char('@') || c == QLatin1Char('&')) {
            // Places are taken in the order the first pass counted them, so both loops must skip
            // escaped characters alike. An empty "@" leaves a blank and an empty "&" leaves
            // nothing.
            const QString& v = porLugar[k++];
            if (!v.isEmpty()) s += v;
            else if (c == QLatin1Char('@')) s += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('!') || c == QLatin1Char('<') || c == QLatin1Char('>')) continue;
        s += c;
    }
    if (lugares == 0) s = t + s;
    return s;
}

// The value as a decimal number for a numeric pattern, when it is one.
std::optional<NumeroDecimal> NumeroDeValor(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Currency>()) return NumeroDecimal::DesdeCurrency(v.value<Currency>());
    switch (v.typeId()) {
        // True is -1 in VB, not 1.
        case QMetaType::Bool: return NumeroDecimal::DesdeEntero(v.toBool() ? -1 : 0);
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            if (!std::isfinite(d)) return std::nullopt;
            // A Single is read at seven digits so that the noise from widening it does not reach
            // the format.
            return NumeroDecimal::DesdeDouble(d, v.typeId() == QMetaType::Float ? 7 : 15);
        }
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::SChar:
            return NumeroDecimal::DesdeEntero(v.toLongLong());
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UChar: {
            const qulonglong u = v.toULongLong();
            // Values above the signed range go through a double and keep 15 significant digits.
            if (u > static_cast<qulonglong>(std::numeric_limits<long long>::max())) return NumeroDecimal::DesdeDouble(static_cast<double>(u), 15);
            return NumeroDecimal::DesdeEntero(static_cast<long long>(u));
        }
        case QMetaType::QDate:
            return NumeroDecimal::DesdeDouble(SerialDesdeFecha(QDateTime(v.toDate(), QTime(0, 0))), 15);
        case QMetaType::QDateTime:
            return NumeroDecimal::DesdeDouble(SerialDesdeFecha(v.toDateTime()), 15);
        case QMetaType::QString:
            // Text is read with the regional marks, so a text that CDbl accepts can be formatted
            // as a number.
            return LeeRegional(v.toString());
        default:
            return std::nullopt;
    }
}

// Finds a moment in the value: dates directly, times on day zero, texts through CDate and the rest
// as serial numbers, so 1.5 is 31/12/1899 at 12:00. No moment comes back for texts that are not
// dates or serials out of range.
std::optional<QDateTime> FechaDeValor(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
        case QMetaType::QDateTime: return v.toDateTime();
        case QMetaType::QTime: return QDateTime(FechaCero(), v.toTime());
        case QMetaType::QString: {
            const QDateTime d = CDate(v.toString());
            if (d.isValid()) return d;
            return std::nullopt;
        }
        default: {
            const auto n = NumeroDeValor(v);
            if (!n) return std::nullopt;
            const QDateTime d = FechaDesdeSerial(n->ADouble());
            if (!d.isValid()) return std::nullopt;
            return d;
        }
    }
}

bool EsTipoFecha(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime;
}

QString FormatoMoneda(const NumeroDecimal& n) {
    const QLocale& loc = LocalePrograma();
    const QString numero = FormateaNumero(n.Absoluto(), QStringLiteral("#,##0.00"));
    // The locale's layout of symbol and number, taken from the amount 1.
    QString plantilla = loc.toCurrencyString(1.0, QString(), 2);
    const QString uno = QStringLiteral("1") + MarcaDecimal() + QStringLiteral("00");
    // The sample amount is replaced inside the locale's own layout, which keeps the symbol on its
    // proper side. If the sample is not found as expected, the symbol simply goes in front.
    QString s = plantilla.contains(uno) ? plantilla.replace(uno, numero) : loc.currencySymbol() + numero;
    s.replace(QChar(0x00A0), QLatin1Char(' '));  // the plain blank the regional settings show
    // The same rounding as the number pattern uses, so the minus disappears exactly when the
    // digits shown are all zero: -0.004 has none.
    const bool cero = n.Redondeado(2, NumeroDecimal::Empate::LejosDelCero).EsCero();
    if (n.negativo && !cero) s.prepend(QLatin1Char('-'));
    return s;
}

}  // namespace

QString Format(const QVariant& valor, const QString& patron) {
    if (!valor.isValid() || valor.isNull()) return QString(QLatin1String(""));
    // Named formats are recognised whatever their case or outer blanks. Custom patterns further
    // down use `patron` as given, because case and blanks matter in their literals.
    const QString p = patron.trimmed().toLower();
    const bool espanol = EsEspanol();

    // Named formats.
    if (p.isEmpty()) {
        // Without a pattern the value is converted as CStr does, and text is returned unchanged.
        if (valor.typeId() == QMetaType::QString) return valor.toString();
        return CStr(valor);
    }
    if (p == QLatin1String("general date") || p == QLatin1String("long date") || p == QLatin1String("medium date") ||
        p == QLatin1String("short date") || p == QLatin1String("long time") || p == QLatin1String("medium time") ||
        p == QLatin1String("short time")) {
        const auto f = FechaDeValor(valor);
        // A value that cannot be read as a date is shown as it is, without an error; the numeric
        // names below do the same.
        if (!f) return valor.toString();
        const QLocale& loc = LocalePrograma();
        if (p == QLatin1String("general date")) return FechaGeneral(*f);
        if (p == QLatin1String("long date")) return loc.toString(f->date(), QLocale::LongFormat);
        if (p == QLatin1String("medium date")) return FormateaFecha(*f, QStringLiteral("dd-mmm-yy"));
        if (p == QLatin1String("short date")) return loc.toString(f->date(), FormatoFechaCorta());
        if (p == QLatin1String("long time")) return loc.toString(f->time(), FormatoHoraLarga());
        // The AMPM marker makes FormateaFecha switch to 12 hours, which Short Time, having none,
        // does not do.
        if (p == QLatin1String("medium time")) return FormateaFecha(*f, QStringLiteral("hh:nn AMPM"));
        return FormateaFecha(*f, QStringLiteral("hh:nn"));
    }
    if (p == QLatin1String("general number") || p == QLatin1String("currency") || p == QLatin1String("fixed") ||
        p == QLatin1String("standard") || p == QLatin1String("percent") || p == QLatin1String("scientific") ||
        p == QLatin1String("yes/no") || p == QLatin1String("true/false") || p == QLatin1String("on/off")) {
        const auto n = NumeroDeValor(valor);
        if (!n) return valor.toString();
        if (p == QLatin1String("general number")) return CStr(n->ADouble());
        if (p == QLatin1String("currency")) return FormatoMoneda(*n);
        if (p == QLatin1String("fixed")) return FormateaNumero(*n, QStringLiteral("0.00"));
        if (p == QLatin1String("standard")) return FormateaNumero(*n, QStringLiteral("#,##0.00"));
        if (p == QLatin1String("percent")) return FormateaNumero(*n, QStringLiteral("0.00%"));
        if (p == QLatin1String("scientific")) return FormateaNumero(*n, QStringLiteral("0.00E+00"));
        // Any value other than zero counts as true, so both -1 and 1 do. The words depend only on
        // whether the locale is Spanish.
        const bool si = !n->EsCero();
        if (p == QLatin1String("yes/no")) return si ? (espanol ? QStringLiteral("Sí") : QStringLiteral("Yes")) : QStringLiteral("No");
        if (p == QLatin1String("true/false"))
            return si ? (espanol ? QStringLiteral("Verdadero") : QStringLiteral("True")) : (espanol ? QStringLiteral("Falso") : QStringLiteral("False"));
        return si ? (espanol ? QStringLiteral("Activado") : QStringLiteral("On")) : (espanol ? QStringLiteral("Desactivado") : QStringLiteral("Off"));
    }

    switch (ClasificaPatron(patron)) {
        case TipoPatron::Texto:
            // Numbers and dates are first turned into their CStr text and then laid out character
            // by character.
            return FormateaTexto(CStr(valor), patron);
        case TipoPatron::Fecha: {
            const auto f = FechaDeValor(valor);
            // A value that is no date under a date pattern falls back to its plain text.
            if (!f) return CStr(valor);
            return FormateaFecha(*f, patron);
        }
        case TipoPatron::Numero: {
            if (EsTipoFecha(valor)) {
                // A date under a numeric pattern is its serial number.
                const auto n = NumeroDeValor(valor);
                // NumeroDeValor gives no number for a time alone, which is then written as text.
                return n ? FormateaNumero(*n, patron) : CStr(valor);
            }
            const auto n = NumeroDeValor(valor);
            // Text that is not a number comes back unformatted, so "abc" under "0.00" stays "abc".
            if (!n) return CStr(valor);
            return FormateaNumero(*n, patron);
        }
    }
    return CStr(valor);
}

}  // namespace vb
