#pragma once
// The VAT and discount arithmetic every pricing and totalling routine shares, as plain
// functions of their values. Money conversions round half to even at the fourth decimal and
// raise the overflow error out of range (never a saturated amount).
#include <QString>

#include "platform/Currency.h"

namespace precios {

// money(x): a double converted to money, checked.
inline Currency M(double x) { return Currency::DesdeDoubleVerificado(x); }

// The amount with VAT added: the VAT rounded on its own, then added.
Currency ImporteConIva(Currency Importe, double Alic);
// The amount with VAT taken out; a rate of -100 is a division by zero.
Currency ImporteSinAlicIva(Currency Importe, double Alic);

// Company rates and the two switches the letter rules read.
struct ReglasLetra {
    double alicIVA = 0;          // company default rate (gAlicIVA)
    bool preciosFinales = false; // B mode: any letter but "B" and "C" is priced as "B"
    bool preciosFinalesNeto = false;
};

// Takes VAT out for letters "B" and "C" (see the letter table); the B mode rewrites Letra.
Currency ImporteSinIvaSegunLetra(Currency Importe, QString& Letra, bool Exento, bool ClienteExento, double Alic,
                                 const ReglasLetra& r);
// Adds VAT for letter "B" only, unless the customer is exempt.
Currency ImporteConIvaSegunLetra(Currency Importe, const QString& Letra, bool Exento, bool ClienteExentoIVA, double Alic,
                                 double alicIVA);
// VAT of an amount, unrounded; a rate of 0 means the company rate.
double ImporteIVA(Currency Importe, double TasaIVA, double alicIVA);
// Surcharge VAT: only customers of condition "2" or "6" bear it; a rate above 0 is used, else
// the company surcharge rate.
Currency ImporteIVAREC(Currency Importe, Currency AlicuotaIREC, const QString& condicionCliente, double alicIvaRec);
Currency ImportePorcentajeDto(Currency Importe, double PorcDto);
Currency ImporteMenosPorcDto(Currency Importe, double PorcDto);

// Letters compared ignoring case.
bool EsLetra(const QString& letra, const char* cual);
bool EsLetraBoC(const QString& letra);

// Line VAT flags set when an article is put on a line (the two rules never clear an exemption).
// Each writes only the cells it names: exento (column 19) and tasa (column 36).
void AsignaIvaProformaEspecial(const QString& tipoCpte, const QString& DescrAbrev, QString& exento, QString& tasa);
void ExentoPorLey(const QString& leyenda, const QString& CF, QString& exento);

// The perceptions spread over the lines with a positive amount: sum / count, 0 without lines.
Currency ImporteProporcionalPercep(Currency sumaPercepciones, int lineasPositivas);

// Hand-over rounding: through FmtMoneda with the decimals given and back to money.
Currency Redondeado(Currency x, int decimales = -1);
// Decimals of the values exchanged with the totals window: 4 for letter "B", else -1.
int DecimalesPorLetra(const QString& letra);

}  // namespace precios
