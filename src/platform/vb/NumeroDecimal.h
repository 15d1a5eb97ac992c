#pragma once
// A number as decimal digits and a power of ten. The conversions work on this form so
// that texts, money and doubles round the way their decimal digits read, not the way
// their binary approximation does.
#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/Currency.h"

namespace vb {

struct NumeroDecimal {
    bool negativo = false;
    QByteArray digitos;  // '0'..'9', no leading or trailing zeros; empty is zero
    int exponente = 0;   // valor = digitos * 10^exponente

    // The double with at most `significativas` significant digits (rounded to nearest).
    // Not-finite values give zero.
    static NumeroDecimal DesdeDouble(double valor, int significativas = 15);
    static NumeroDecimal DesdeCurrency(Currency valor);
    static NumeroDecimal DesdeEntero(long long valor);
    // "[-]digits[.digits][e[+-]digits]" with "." as mark, nothing else; nullopt otherwise.
    static std::optional<NumeroDecimal> DesdeTextoNormal(const QByteArray& texto);

    bool EsCero() const { return digitos.isEmpty(); }
    // Power of ten of the leading digit (1234 -> 3, 0.05 -> -2); 0 for zero.
    int ExponenteDelPrimerDigito() const;
    NumeroDecimal Absoluto() const { NumeroDecimal n = *this; n.negativo = false; return n; }
    NumeroDecimal MultiplicadoPorPotenciaDeDiez(int potencia) const;

    enum class Empate { AlPar, LejosDelCero };
    // Rounded to the given number of decimals (may be negative: tens, hundreds...).
    NumeroDecimal Redondeado(int decimales, Empate empate) const;

    // Digits of the integer part ("" for a value below 1).
    QByteArray ParteEntera() const;
    // The first `decimales` digits after the point, padded with zeros.
    QByteArray ParteFraccion(int decimales) const;

    // Half to even at the fourth decimal; nullopt when it does not fit.
    std::optional<Currency> ACurrency() const;
    double ADouble() const;
    // "[-]digits[.digits]" with the given mark, no exponent, no trailing zeros.
    QString TextoPlano(QChar marca) const;

private:
    void Normaliza();
};

}  // namespace vb
