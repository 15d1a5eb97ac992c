#pragma once
// VB's Decimal: a 96-bit whole number and a power-of-ten scale from 0 to 28, with VB's
// arithmetic. Results that need more than 96 bits or a scale above 28 lose decimals, rounded
// half to even; a result whose whole part does not fit raises overflow (error 6).
#include <QString>
#include <compare>
#include <optional>

#include "platform/Currency.h"
#include "platform/vb/NumeroDecimal.h"

namespace vb {

class Decimal {
public:
    static constexpr int kEscalaMaxima = 28;
    using Mantisa = unsigned __int128;  // never above 2^96 - 1

    constexpr Decimal() = default;
    static Decimal DesdeEntero(long long valor);
    static Decimal DesdeCurrency(Currency valor);
    // CDec of a Double: its 15 significant digits. Not finite or too large: overflow.
    static Decimal DesdeDouble(double valor);
    // The digits rounded half to even to what the type holds; overflow when the whole part
    // does not fit.
    static Decimal DesdeNumeroDecimal(const NumeroDecimal& numero);
    // "[+-]digits[.digits][(e|E)[+-]digits]" with "." as decimal mark whatever the regional
    // settings: the form web services write. Type mismatch (13) when the text is not of this
    // form, overflow (6) when it does not fit.
    static Decimal DesdeTextoPunto(const QString& texto);
    // The parts; the value is (negativo ? -1 : 1) * mantisa / 10^escala.
    static Decimal DesdePartes(Mantisa mantisa, int escala, bool negativo);

    Mantisa mantisa() const { return m_; }
    int escala() const { return e_; }
    bool negativo() const { return n_; }
    bool EsCero() const { return m_ == 0; }

    Decimal operator-() const;
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    // Division by zero raises error 11.
    Decimal operator/(const Decimal& o) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }
    // By value: 1.5 equals 1.50.
    std::strong_ordering operator<=>(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

    // Round(x, n): half to even at n decimals (0 to 28).
    Decimal Redondea(int decimales = 0) const;
    // Fix and Int: towards zero and towards minus infinity.
    Decimal Fix() const;
    Decimal Int() const;

    // CCur: half to even at the fourth decimal; overflow when out of Currency's range.
    Currency ACurrency() const;
    double ADouble() const;
    NumeroDecimal ANumeroDecimal() const;
    // The digits with the given decimal mark, no group marks, no exponent, no trailing
    // decimal zeros ("1234,5", "-0,001", "0").
    QString Texto(QChar marcaDecimal) const;
    // CStr: the same with the regional decimal mark.
    QString CStr() const;

private:
    Mantisa m_ = 0;
    int e_ = 0;
    bool n_ = false;
};

}  // namespace vb
