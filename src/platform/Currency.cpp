/*
 * Converts money to and from text, doubles and whole numbers, and multiplies, divides and rounds
 * it on an integer count of ten-thousandths. Products and quotients are worked out in 128 bits,
 * rounded half to even by one shared division and only then narrowed to 64 bits. The narrowing is
 * where the two families part: the operators clamp to the nearest limit, while Mas, Menos and Por
 * raise the overflow error. Doubles go through one exact conversion that reports failure, and each
 * caller decides whether that means a limit or an error.
 */
#include "platform/Currency.h"

#include <cmath>
#include <limits>

#include "platform/vb/ErrorVB.h"
#include "platform/vb/NumeroDecimal.h"

namespace {

// In money the limits are 922,337,203,685,477.5807 and -922,337,203,685,477.5808.
constexpr int64_t kMaximo = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinimo = std::numeric_limits<int64_t>::min();

// The value must arrive in 128 bits; once narrowed, an overflow could no longer be seen.
int64_t Satura(__int128 v) {
    if (v > kMaximo) return kMaximo;
    if (v < kMinimo) return kMinimo;
    return static_cast<int64_t>(v);
}

// n / d rounded half to even (d != 0).
__int128 DivideAlPar(__int128 n, __int128 d) {
    // Division truncates toward zero and the remainder is then judged: 25 / 10 is a tie with an
    // even quotient and stays 2, while 35 / 10 goes up to 4.
    __int128 q = n / d;
    __int128 r = n % d;
    if (r == 0) return q;
    const __int128 r2 = (r < 0 ? -r : r) * 2;
    const __int128 da = d < 0 ? -d : d;
    // The sign comes from the operands because the quotient may be 0: -7 / 10 truncates to 0 and
    // must still become -1.
    const bool negativo = (n < 0) != (d < 0);
    if (r2 > da || (r2 == da && (q % 2 != 0))) q += negativo ? -1 : 1;
    return q;
}

// Text of |crudo| / 10^4 without trailing zeros.
QString TextoDeCrudo(int64_t crudo, QChar marca) {
    // The commonest amounts of a row (no tax, one unit...) are static texts: no allocation.
    switch (crudo) {
        case 0: return QStringLiteral("0");
        case 10000: return QStringLiteral("1");
        case 20000: return QStringLiteral("2");
        case -10000: return QStringLiteral("-1");
        default: break;
    }
    const bool negativo = crudo < 0;
    // Negating as unsigned also works for the lowest int64, whose positive value doesn't fit in
    // the signed type.
    const unsigned long long u = negativo ? 0ULL - static_cast<unsigned long long>(crudo)
                                          : static_cast<unsigned long long>(crudo);
    // Written backwards into one buffer: every amount of every statement a save builds comes here.
    QChar texto[32];
    // A sign, 15 whole digits, the mark and 4 decimals make 21 characters at most, so 32 is
    // enough.
    int i = 32;
    unsigned long long frac = u % 10000ULL;
    if (frac != 0) {
        // Counting digits keeps the leading zeros: a raw value of 5 gives "0.0005", while 1005000
        // drops three trailing zeros and gives "100.5".
        int cifras = 4;
        while (frac % 10 == 0) {
            frac /= 10;
            --cifras;
        }
        for (; cifras > 0; --cifras, frac /= 10) texto[--i] = QChar(char16_t(u'0' + frac % 10));
        texto[--i] = marca;
    }
    unsigned long long entero = u / 10000ULL;
    // Runs at least once, so amounts below one get their leading "0".
    do {
        texto[--i] = QChar(char16_t(u'0' + entero % 10));
        entero /= 10;
    } while (entero != 0);
    if (negativo) texto[--i] = QLatin1Char('-');
    return QString(texto + i, 32 - i);
}

// d × 10,000 rounded half to even from the double's exact binary value, as the runtime's
// conversion to money does: 2.00005 is stored as 2.0000499999… and so rounds down, though its
// 15-digit text reads as a tie. Nothing when d is not finite or falls outside the money range.
std::optional<int64_t> CrudoDeDouble(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    if (d == 0.0) return 0;
    int exponente = 0;
    const double fraccion = std::frexp(std::fabs(d), &exponente);  // |d| = fraccion × 2^exponente
    // |d| = mantisa × 2^corrimiento, the mantissa a whole number of at most 53 bits.
    const auto mantisa = static_cast<int64_t>(std::ldexp(fraccion, 53));
    // For 2.5 the fraction is 0.625 and the exponent 2, so the shift is -51; the scaled mantissa
    // divided by 2^51 gives 25000.
    const int corrimiento = exponente - 53;
    const __int128 escalado = static_cast<__int128>(mantisa) * Currency::kEscala;  // below 2^67
    __int128 crudo = 0;
    if (corrimiento >= 0) {
        // The product is below 2^67, so a shift of up to 60 still fits in the signed 128 bits.
        if (corrimiento > 60) return std::nullopt;  // far beyond the range
        crudo = escalado << corrimiento;
    } else if (corrimiento > -100) {
        crudo = DivideAlPar(escalado, static_cast<__int128>(1) << -corrimiento);
    }  // else below half of 0.0001: 0
    if (d < 0) crudo = -crudo;
    if (crudo > kMaximo || crudo < kMinimo) return std::nullopt;
    return static_cast<int64_t>(crudo);
}

}  // namespace

Currency Currency::DesdeEntero(int64_t n) {
    return DesdeCrudo(Satura(static_cast<__int128>(n) * kEscala));
}

Currency Currency::DesdeDouble(double d) {
    // CrudoDeDouble gives nothing for NaN as well as for values out of range, so NaN is taken out
    // first; infinities then go to the limit of their sign.
    if (std::isnan(d)) return Currency{};
    const auto c = CrudoDeDouble(d);
    if (c) return DesdeCrudo(*c);
    return DesdeCrudo(d > 0 ? kMaximo : kMinimo);
}

// Rewrites the text with "." as its mark before the decimal parser sees it: "-0,25" becomes
// "-0.25", raw -2500. A second mark is refused, so "1.234,50" gives nothing instead of a wrong
// amount.
std::optional<Currency> Currency::DesdeTexto(const QString& texto) {
    const QString t = texto.trimmed();
    QByteArray normal;
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        if (t[i] == QLatin1Char('-')) normal += '-';
        ++i;
    }
    bool marca = false;
    int cifras = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            normal += static_cast<char>(c.unicode());
            ++cifras;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !marca) {
            marca = true;
            normal += '.';
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or mark passes the loop but is not a number.
    if (cifras == 0) return std::nullopt;
    const auto n = vb::NumeroDecimal::DesdeTextoNormal(normal);
    if (!n) return std::nullopt;
    return n->ACurrency();
}

// Above 2^53 raw units, about 900 thousand million, a double can no longer hold every
// ten-thousandth.
double Currency::ToDouble() const { return static_cast<double>(v_) / static_cast<double>(kEscala); }

QString Currency::ToString() const { return TextoDeCrudo(v_, QLatin1Char('.')); }

QString Currency::ToString(QChar marcaDecimal) const { return TextoDeCrudo(v_, marcaDecimal); }

// Rounds to a multiple of 10^(4 - decimales): 2.345 to two decimals is 23450 / 100, a tie that
// goes to 234, so 2.34. Negative decimals count as 0.
Currency Currency::Redondea(int decimales) const {
    if (decimales >= 4) return *this;
    if (decimales < 0) decimales = 0;
    __int128 unidad = 1;
    for (int i = decimales; i < 4; ++i) unidad *= 10;
    return DesdeCrudo(Satura(DivideAlPar(v_, unidad) * unidad));
}

Currency Currency::operator*(Currency o) const {
    // Both factors carry the scale, so one is divided out: 15000 × 22500 / 10000 is 33750, that is
    // 1.5 × 2.25 = 3.375.
    return DesdeCrudo(Satura(DivideAlPar(static_cast<__int128>(v_) * o.v_, kEscala)));
}

Currency Currency::operator*(double f) const { return DesdeDouble(ToDouble() * f); }

Currency Currency::operator/(Currency o) const {
    if (o.v_ == 0) return Currency{};
    // The dividend is scaled up first to keep four decimals: 10 / 3 gives 3.3333.
    return DesdeCrudo(Satura(DivideAlPar(static_cast<__int128>(v_) * kEscala, o.v_)));
}

Currency Currency::operator/(double f) const {
    if (f == 0.0 || std::isnan(f)) return Currency{};
    return DesdeDouble(ToDouble() / f);
}

namespace {
int64_t Verifica(__int128 v) {
    // The check is made on the wide value, before narrowing could wrap it into a plausible amount.
    if (v > kMaximo || v < kMinimo) vb::err::Lanza(vb::err::kDesbordamiento);
    return static_cast<int64_t>(v);
}
}  // namespace

Currency Currency::DesdeDoubleVerificado(double d) {
    const auto c = CrudoDeDouble(d);
    // Lanza must not return, since the next line reads the value without asking again.
    if (!c) vb::err::Lanza(vb::err::kDesbordamiento);
    return DesdeCrudo(*c);
}

Currency Currency::Mas(Currency o) const { return DesdeCrudo(Verifica(static_cast<__int128>(v_) + o.v_)); }
Currency Currency::Menos(Currency o) const { return DesdeCrudo(Verifica(static_cast<__int128>(v_) - o.v_)); }
// Rounding comes before the range check, so it is the rounded product that must fit.
Currency Currency::Por(Currency o) const {
    return DesdeCrudo(Verifica(DivideAlPar(static_cast<__int128>(v_) * o.v_, kEscala)));
}
Currency Currency::Por(double f) const { return DesdeDoubleVerificado(ToDouble() * f); }
