/*
 * Does VB decimal arithmetic exactly on 256-bit whole numbers and narrows the outcome to 96 bits
 * and at most 28 decimals only at the end. Addition, multiplication and division widen the
 * mantissas to Grande and hand the result with its scale to Ajusta, which decides how many digits
 * are dropped and when overflow is raised; subtraction is addition of the negated operand. Texts
 * and doubles come in through NumeroDecimal, and currency, double and text go out through it.
 * DesdePartes checks no range, so its callers must pass a mantissa below 2^96 and a scale from 0
 * to 28.
 */
#include "platform/vb/Decimal.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"

namespace vb {

namespace {

// An unsigned whole number of 256 bits, enough for a product of two mantissas scaled by
// up to 10^58.
struct Grande {
    std::array<uint32_t, 8> w{};  // little-endian words

    static Grande De(unsigned __int128 v) {
        Grande g;
        for (int i = 0; i < 4; ++i) g.w[i] = static_cast<uint32_t>(v >> (32 * i));
        return g;
    }
    bool EsCero() const {
        for (uint32_t x : w)
            if (x) return false;
        return true;
    }
    int Bits() const {
        // Zero words are skipped because __builtin_clz is undefined for 0; the value zero
        // therefore has 0 bits.
        for (int i = 7; i >= 0; --i)
            if (w[i]) return 32 * i + (32 - __builtin_clz(w[i]));
        return 0;
    }
    bool Cabe96() const { return Bits() <= 96; }
    // Reads the low 128 bits only, so the value must already be known to fit.
    unsigned __int128 A128() const {
        unsigned __int128 v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 32) | w[i];
        return v;
    }
    // Multiplies in place, word by word with a 64-bit carry. A carry out of the top word is
    // dropped, so the product must stay below 2^256.
    void MultiplicaPor(uint32_t f) {
        uint64_t acarreo = 0;
        for (auto& x : w) {
            const uint64_t p = static_cast<uint64_t>(x) * f + acarreo;
            x = static_cast<uint32_t>(p);
            acarreo = p >> 32;
        }
    }
    void Suma(uint32_t s) {
        uint64_t acarreo = s;
        for (auto& x : w) {
            if (!acarreo) break;
            const uint64_t t = static_cast<uint64_t>(x) + acarreo;
            x = static_cast<uint32_t>(t);
            acarreo = t >> 32;
        }
    }
    // Remainder of the division by d, the quotient left in place.
    uint32_t DivideEntre(uint32_t d) {
        // The running remainder is always below d, so each partial quotient t / d fits in 32 bits.
        uint64_t resto = 0;
        for (int i = 7; i >= 0; --i) {
            const uint64_t t = (resto << 32) | w[i];
            w[i] = static_cast<uint32_t>(t / d);
            resto = t % d;
        }
        return static_cast<uint32_t>(resto);
    }
    int Compara(const Grande& o) const {
        for (int i = 7; i >= 0; --i)
            if (w[i] != o.w[i]) return w[i] < o.w[i] ? -1 : 1;
        return 0;
    }
    Grande operator+(const Grande& o) const {
        Grande r;
        uint64_t acarreo = 0;
        for (int i = 0; i < 8; ++i) {
            const uint64_t t = static_cast<uint64_t>(w[i]) + o.w[i] + acarreo;
            r.w[i] = static_cast<uint32_t>(t);
            acarreo = t >> 32;
        }
        return r;
    }
    // this - o, with this >= o.
    Grande operator-(const Grande& o) const {
        Grande r;
        int64_t prestamo = 0;
        for (int i = 0; i < 8; ++i) {
            int64_t t = static_cast<int64_t>(w[i]) - o.w[i] - prestamo;
            prestamo = t < 0;
            if (t < 0) t += (int64_t{1} << 32);
            r.w[i] = static_cast<uint32_t>(t);
        }
        return r;
    }
    Grande operator*(const Grande& o) const {
        Grande r;
        for (int i = 0; i < 8; ++i) {
            if (!w[i]) continue;
            uint64_t acarreo = 0;
            // Columns past the eighth word are dropped. Nothing is lost for the products formed
            // here: two 96-bit mantissas need at most 192 bits.
            for (int j = 0; i + j < 8; ++j) {
                const uint64_t t = static_cast<uint64_t>(w[i]) * o.w[j] + r.w[i + j] + acarreo;
                r.w[i + j] = static_cast<uint32_t>(t);
                acarreo = t >> 32;
            }
        }
        return r;
    }
    Grande Desplazado1() const {
        Grande r;
        uint32_t arrastre = 0;
        for (int i = 0; i < 8; ++i) {
            r.w[i] = (w[i] << 1) | arrastre;
            arrastre = w[i] >> 31;
        }
        return r;
    }
    bool Bit(int i) const { return (w[i / 32] >> (i % 32)) & 1u; }
    // Quotient and remainder by a divisor that is not zero.
    static void DivMod(const Grande& n, const Grande& d, Grande& q, Grande& r) {
        // Binary long division, one bit of n at a time from the top. Both outputs are cleared
        // before n and d are read, so neither may be the same object as an input.
        q = Grande{};
        r = Grande{};
        for (int i = n.Bits() - 1; i >= 0; --i) {
            r = r.Desplazado1();
            if (n.Bit(i)) r.w[0] |= 1u;
            // The remainder was below d before the shift, so it is now below 2d and one
            // subtraction is enough.
            if (r.Compara(d) >= 0) {
                r = r - d;
                q.w[i / 32] |= (1u << (i % 32));
            }
        }
    }
};

// Multiplies in steps of 10^9, the largest power of ten that fits in 32 bits, then once by what is
// left. For k = 28 three steps leave k = 1, and the table supplies the last factor 10. k must not
// be negative.
Grande PotenciaDiez(int k) {
    Grande g = Grande::De(1);
    while (k >= 9) { g.MultiplicaPor(1000000000u); k -= 9; }
    static const uint32_t p[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    g.MultiplicaPor(p[k]);
    return g;
}

const Grande& Limite96() {
    static const Grande l = [] {
        Grande g;
        g.w[3] = 1;  // 2^96
        return g;
    }();
    return l;
}

// A value of `escala` decimals brought within the type: as many decimals dropped as needed
// (rounded half to even; `resto` tells that a nonzero tail lies below the given digits).
Decimal Ajusta(const Grande& m, int escala, bool negativo, bool resto = false) {
    // k is the number of decimals to drop, starting with those above 28. Each retry divides the
    // original m again instead of the rounded q, so nothing is rounded twice. With m = 250 and
    // escala = 30, k is 2, q is 2 and r is 50, an exact tie: the even 2 stays, or becomes 3 when
    // `resto` says something lies below.
    for (int k = escala > Decimal::kEscalaMaxima ? escala - Decimal::kEscalaMaxima : 0;; ++k) {
        // No decimals are left to drop, so the whole part itself is too large.
        if (k > escala) err::Lanza(err::kDesbordamiento);
        if (k == 0) {
            if (m.Cabe96()) return Decimal::DesdePartes(m.A128(), escala, negativo);
            continue;
        }
        if (k >= 59) return {};  // m < 10^58: below half a unit of what is kept
        const Grande p = PotenciaDiez(k);
        Grande q, r;
        Grande::DivMod(m, p, q, r);
        Grande mitad = p;
        mitad.DivideEntre(2);
        const int c = r.Compara(mitad);
        if (c > 0 || (c == 0 && (resto || (q.w[0] & 1u)))) q.Suma(1);
        // Tested after rounding, since adding 1 can carry q up to exactly 2^96.
        if (q.Compara(Limite96()) >= 0) continue;
        return Decimal::DesdePartes(q.A128(), escala - k, negativo);
    }
}

QByteArray DigitosDe(unsigned __int128 v) {
    if (v == 0) return QByteArrayLiteral("0");
    QByteArray d;
    while (v) {
        d.prepend(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return d;
}

// Brings a mantissa to a common scale by appending zeros; `escala` must be at least the value's
// own scale. The worst case, 96 bits times 10^28, still fits in Grande.
Grande Escalado(const Decimal& d, int escala) {
    Grande g = Grande::De(d.mantisa());
    if (escala > d.escala()) g = g * PotenciaDiez(escala - d.escala());
    return g;
}

}  // namespace

Decimal Decimal::DesdePartes(Mantisa mantisa, int escala, bool negativo) {
    Decimal d;
    d.m_ = mantisa;
    d.e_ = escala;
    // Zero never carries a sign. The comparison operator relies on this, because it looks at the
    // signs before the mantissas.
    d.n_ = negativo && mantisa != 0;
    return d;
}

Decimal Decimal::DesdeEntero(long long valor) {
    const bool neg = valor < 0;
    // Negating in unsigned arithmetic also works for the lowest long long, whose positive
    // counterpart does not exist as a signed value.
    const unsigned long long u = neg ? 0ULL - static_cast<unsigned long long>(valor) : static_cast<unsigned long long>(valor);
    return DesdePartes(u, 0, neg);
}

Decimal Decimal::DesdeCurrency(Currency valor) {
    const long long c = valor.crudo();
    const bool neg = c < 0;
    const unsigned long long u = neg ? 0ULL - static_cast<unsigned long long>(c) : static_cast<unsigned long long>(c);
    // The raw amount counts ten-thousandths, hence scale 4.
    return DesdePartes(u, 4, neg);
}

Decimal Decimal::DesdeDouble(double valor) {
    // Checked here because NumeroDecimal::DesdeDouble turns infinities and NaN into zero.
    if (!std::isfinite(valor)) err::Lanza(err::kDesbordamiento);
    return DesdeNumeroDecimal(NumeroDecimal::DesdeDouble(valor, 15));
}

Decimal Decimal::DesdeNumeroDecimal(const NumeroDecimal& n) {
    if (n.EsCero()) return {};
    const long long cifras = n.digitos.size();
    const long long primero = cifras + n.exponente - 1;  // power of ten of the leading digit
    // 2^96 is about 7.9 * 10^28, so a leading digit above 10^28 cannot fit. This also limits the
    // whole-number branch below to 29 digits, while Cabe96 still catches values such as 9 * 10^28.
    if (primero > 28) err::Lanza(err::kDesbordamiento);
    if (n.exponente >= 0) {
        Grande g;
        for (char c : n.digitos) { g.MultiplicaPor(10); g.Suma(static_cast<uint32_t>(c - '0')); }
        g = g * PotenciaDiez(n.exponente);
        if (!g.Cabe96()) err::Lanza(err::kDesbordamiento);
        return DesdePartes(g.A128(), 0, n.negativo);
    }
    // Only the leading digits can matter: at most 29 of them fit, and the rest tells
    // the rounding whether anything lies below.
    const int tomadas = static_cast<int>(std::min<long long>(cifras, 40));
    Grande g;
    for (int i = 0; i < tomadas; ++i) { g.MultiplicaPor(10); g.Suma(static_cast<uint32_t>(n.digitos[i] - '0')); }
    // The scale counts only the decimals among the digits taken. With 45 digits and exponent -20,
    // 40 are taken and the scale is 20 - 5 = 15.
    const long long escala = -static_cast<long long>(n.exponente) - (cifras - tomadas);
    // Ajusta would drop 59 or more decimals and give zero anyway; the answer is given before the
    // scale is narrowed to int.
    if (escala - kEscalaMaxima >= 59) return {};
    return Ajusta(g, static_cast<int>(escala), n.negativo, tomadas < cifras);
}

Decimal Decimal::DesdeTextoPunto(const QString& texto) {
    QByteArray b;
    b.reserve(texto.size());
    for (QChar c : texto) {
        // Without this test the narrowing to char could turn a foreign character into a digit:
        // U+0130 would become '0'.
        if (c.unicode() > 127) err::Lanza(err::kTiposNoCoinciden);
        b += static_cast<char>(c.unicode());
    }
    const auto n = NumeroDecimal::DesdeTextoNormal(b);
    if (!n) err::Lanza(err::kTiposNoCoinciden);
    return DesdeNumeroDecimal(*n);
}

Decimal Decimal::operator-() const { return DesdePartes(m_, e_, !n_); }

Decimal Decimal::operator+(const Decimal& o) const {
    // Both operands are brought to the larger scale: 1.5 + 0.25 becomes 150 + 25 = 175 at scale 2.
    // With different signs the smaller magnitude is subtracted from the larger, as Grande's
    // subtraction requires, and the larger one gives the sign.
    const int escala = std::max(e_, o.e_);
    const Grande a = Escalado(*this, escala), b = Escalado(o, escala);
    if (n_ == o.n_) return Ajusta(a + b, escala, n_);
    const int c = a.Compara(b);
    if (c == 0) return DesdePartes(0, escala, false);
    return c > 0 ? Ajusta(a - b, escala, n_) : Ajusta(b - a, escala, o.n_);
}

Decimal Decimal::operator-(const Decimal& o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal& o) const {
    return Ajusta(Grande::De(m_) * Grande::De(o.m_), e_ + o.e_, n_ != o.n_);
}

Decimal Decimal::operator/(const Decimal& o) const {
    if (o.EsCero()) err::Lanza(err::kDivisionPorCero);
    const bool neg = n_ != o.n_;
    if (EsCero()) return {};
    Grande n = Grande::De(m_);
    const Grande d = Grande::De(o.m_);
    int escala = e_ - o.e_;
    // A divisor with more decimals than the dividend would give a negative scale, so the dividend
    // is scaled up instead: 6 / 0.25 becomes 600 / 25 at scale 0.
    if (escala < 0) {
        n = n * PotenciaDiez(-escala);
        escala = 0;
    }
    Grande q, r;
    Grande::DivMod(n, d, q, r);
    if (!q.Cabe96()) return Ajusta(q, escala, neg, !r.EsCero());
    // One more decimal while there is a remainder and the digits still fit.
    while (!r.EsCero() && escala < kEscalaMaxima) {
        // Long division in decimal, carrying the remainder along. For 1 / 8 the remainders 1, 2
        // and 4 give the digits 1, 2 and 5, ending at 125 with scale 3.
        Grande r10 = r;
        r10.MultiplicaPor(10);
        Grande cifra, resto;
        Grande::DivMod(r10, d, cifra, resto);
        Grande siguiente = q;
        siguiente.MultiplicaPor(10);
        siguiente = siguiente + cifra;
        if (!siguiente.Cabe96()) break;
        q = siguiente;
        r = resto;
        ++escala;
    }
    if (!r.EsCero()) {
        // Compares twice the remainder with the divisor, which avoids halving an odd divisor.
        // Rounding up may reach 2^96; Ajusta below then drops one more decimal or raises overflow.
        const int c = r.Desplazado1().Compara(d);
        if (c > 0 || (c == 0 && (q.w[0] & 1u))) q.Suma(1);
    }
    return Ajusta(q, escala, neg);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    if (n_ != o.n_) return n_ ? std::strong_ordering::less : std::strong_ordering::greater;
    const int escala = std::max(e_, o.e_);
    int c = Escalado(*this, escala).Compara(Escalado(o, escala));
    if (n_) c = -c;
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

Decimal Decimal::Redondea(int decimales) const {
    if (decimales < 0) decimales = 0;
    if (decimales >= e_) return *this;
    // At least one decimal is dropped here, so q plus the rounding unit stays within 96 bits. 2.5
    // to 0 decimals is q = 2 with r equal to half, a tie that keeps the even 2; 3.5 goes to 4.
    const int k = e_ - decimales;
    const Grande p = PotenciaDiez(k);
    Grande q, r;
    Grande::DivMod(Grande::De(m_), p, q, r);
    Grande mitad = p;
    mitad.DivideEntre(2);
    const int c = r.Compara(mitad);
    if (c > 0 || (c == 0 && (q.w[0] & 1u))) q.Suma(1);
    return DesdePartes(q.A128(), decimales, n_);
}

Decimal Decimal::Fix() const {
    if (e_ == 0) return *this;
    Grande q, r;
    Grande::DivMod(Grande::De(m_), PotenciaDiez(e_), q, r);
    return DesdePartes(q.A128(), 0, n_);
}

Decimal Decimal::Int() const {
    Decimal f = Fix();
    // Only a negative value with a fraction moves down: -1.5 is cut to -1 and becomes -2, while
    // -2.00 equals its cut value and stays.
    if (n_ && f != *this) f = f - DesdeEntero(1);
    return f;
}

// Goes through text because the mantissa is wider than any integer NumeroDecimal accepts: -1.50 is
// written "-150e-2" and comes back as digits 15 with exponent -1. The text is always well formed,
// so the optional holds a value.
NumeroDecimal Decimal::ANumeroDecimal() const {
    QByteArray t;
    if (n_) t += '-';
    t += DigitosDe(m_);
    t += 'e';
    t += QByteArray::number(-e_);
    return *NumeroDecimal::DesdeTextoNormal(t);
}

Currency Decimal::ACurrency() const {
    const auto c = ANumeroDecimal().ACurrency();
    if (!c) err::Lanza(err::kDesbordamiento);
    return *c;
}

double Decimal::ADouble() const { return ANumeroDecimal().ADouble(); }

QString Decimal::Texto(QChar marcaDecimal) const { return ANumeroDecimal().TextoPlano(marcaDecimal); }

QString Decimal::CStr() const { return Texto(MarcaDecimal()); }

}  // namespace vb
