#pragma once
// Money: a fixed-point number with four decimals (int64 scaled by 10,000), exact for
// every amount the program stores. Conversions round half to even at the fourth decimal.
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

class Currency {
public:
    static constexpr int64_t kEscala = 10000;

    constexpr Currency() = default;
    static constexpr Currency DesdeCrudo(int64_t crudo) { Currency c; c.v_ = crudo; return c; }
    static Currency DesdeEntero(int64_t n);
    // Half to even at the fourth decimal of the double's exact binary value (a double just
    // below a tie rounds down even when its 15-digit text reads as the tie). Out of range
    // saturates; NaN gives 0.
    static Currency DesdeDouble(double d);
    // Text with "." or "," as decimal mark ("1234.5", "-0,25", "1e3" not accepted); no group marks.
    // Extra decimals round half to even. Empty or not a number gives nullopt.
    static std::optional<Currency> DesdeTexto(const QString& texto);

    constexpr int64_t crudo() const { return v_; }
    double ToDouble() const;
    // Shortest text with "." as mark, no trailing zeros: "100", "100.5", "-0.0001".
    QString ToString() const;
    // The same with a chosen decimal mark.
    QString ToString(QChar marcaDecimal) const;
    // Rounded half to even to the given decimals (0..4).
    Currency Redondea(int decimales) const;

    Currency operator-() const { return DesdeCrudo(-v_); }
    Currency operator+(Currency o) const { return DesdeCrudo(v_ + o.v_); }
    Currency operator-(Currency o) const { return DesdeCrudo(v_ - o.v_); }
    Currency& operator+=(Currency o) { v_ += o.v_; return *this; }
    Currency& operator-=(Currency o) { v_ -= o.v_; return *this; }
    // Products and quotients round half to even to four decimals; a result out of range
    // saturates. With a double the product is taken in double precision, then converted.
    Currency operator*(Currency o) const;
    Currency operator*(double f) const;
    Currency operator/(Currency o) const;  // divisor 0 gives 0
    Currency operator/(double f) const;    // divisor 0 gives 0
    constexpr auto operator<=>(const Currency&) const = default;

    // Checked forms for the money arithmetic that must not saturate: a result outside the
    // money range raises the runtime's overflow error (vb::ErrorVB, number 6) instead, so the
    // calling routine's handler sees it. Rounding as in the plain forms.
    static Currency DesdeDoubleVerificado(double d);  // NaN or infinite also overflow
    Currency Mas(Currency o) const;
    Currency Menos(Currency o) const;
    Currency Por(Currency o) const;
    Currency Por(double f) const;  // product taken in double precision, then converted

private:
    int64_t v_ = 0;
};
