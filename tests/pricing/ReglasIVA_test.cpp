// VAT and discount arithmetic, the letter rules and the two line VAT flag rules.
#include <gtest/gtest.h>

#include "platform/Currency.h"
#include "platform/vb/ErrorVB.h"
#include "pricing/ReglasIVA.h"
#include "common/Literales.h"

namespace {

using namespace precios;

using literales::D;

// Amounts compare exactly at four decimals: 100 / 1.21 is 82.64462..., so it must come back as
// 82.6446. A tolerance here would hide a change in rounding.
TEST(ReglasIVA, AritmeticaDeIvaYDescuentos) {
    EXPECT_EQ(ImporteConIva(D("100"), 21), D("121"));
    EXPECT_EQ(ImporteSinAlicIva(D("121"), 21), D("100"));
    EXPECT_EQ(ImporteSinAlicIva(D("100"), 21), D("82.6446"));
    EXPECT_EQ(ImporteConIva(D("10"), 10.5), D("11.05"));
    EXPECT_EQ(ImporteSinAlicIva(D("11.05"), 10.5), D("10"));
    // A zero discount and a zero amount are separate edge cases: the discount part must be 0 and
    // the remainder the amount itself.
    EXPECT_EQ(ImportePorcentajeDto(D("250"), 0), D("0"));
    EXPECT_EQ(ImporteMenosPorcDto(D("250"), 0), D("250"));
    EXPECT_EQ(ImportePorcentajeDto(D("0"), 15), D("0"));
    EXPECT_EQ(ImportePorcentajeDto(D("250"), 15), D("37.5"));
    EXPECT_EQ(ImporteMenosPorcDto(D("250"), 15), D("212.5"));
    // 99.99 x 33.333 % is 33.32966..., rounded to 33.3297, and the remainder is 99.99 - 33.3297 =
    // 66.6603. Rounding both parts on their own could lose a ten-thousandth, so the next check
    // adds them back together, with a negative amount.
    EXPECT_EQ(ImportePorcentajeDto(D("99.99"), 33.333), D("33.3297"));
    EXPECT_EQ(ImporteMenosPorcDto(D("99.99"), 33.333), D("66.6603"));
    EXPECT_EQ(ImporteMenosPorcDto(D("-99.99"), 33.333).Mas(ImportePorcentajeDto(D("-99.99"), 33.333)), D("-99.99"));
    // The second argument is the line's own rate and the third the general one: 0 falls back to
    // 21, while 10.5 wins over it. The result is a double, hence the different macro.
    EXPECT_DOUBLE_EQ(ImporteIVA(D("100"), 0, 21), 21.0);
    EXPECT_DOUBLE_EQ(ImporteIVA(D("100"), 10.5, 21), 10.5);
}

// Failures in the arithmetic must reach the caller as vb::ErrorVB with the right number, not as a
// wrong amount.
TEST(ReglasIVA, ErroresLleganAlLlamador) {
    // Runs the callable and gives back the number of the error it threw, or 0 when it threw none,
    // so a call that wrongly succeeds fails the comparison.
    const auto numero = [](auto f) {
        try {
            f();
        } catch (const vb::ErrorVB& e) {
            return e.numero;
        }
        return 0LL;
    };
    // A rate of -100 makes the divisor 1 + (-100 / 100) = 0.
    EXPECT_EQ(numero([] { (void)ImporteSinAlicIva(D("100"), -100); }), vb::err::kDivisionPorCero);
    // Half the largest raw value still fits, but adding 300 % multiplies it by 4, which goes past
    // the 64-bit range.
    const Currency enorme = Currency::DesdeCrudo(std::numeric_limits<int64_t>::max() / 2);
    EXPECT_EQ(numero([&] { (void)ImporteConIva(enorme, 300); }), vb::err::kDesbordamiento);
}

// The letter is passed by reference and may be rewritten, so a row gives both the expected amount
// and the letter left behind. With modoB, "A" and "E" end as "B", even where neto or exento keeps
// the VAT in the amount. "C" for an exempt customer loses its VAT with modoB off or not at all:
// the row here keeps 121.
TEST(ReglasIVA, TablaDeLetras) {
    struct Caso {
        const char* letra;
        bool exento, clienteExento, modoB, neto;
        bool sacaIva;
        const char* letraFinal;
    } casos[] = {
        {"B", false, false, false, false, true, "B"},  {"C", false, false, true, false, true, "C"},
        {"c", false, false, false, false, true, "c"},  {"B", false, true, true, false, true, "B"},
        {"C", false, true, false, false, false, "C"},  {"B", true, false, true, false, false, "B"},
        {"A", false, false, true, false, true, "B"},   {"A", false, true, true, false, true, "B"},
        {"A", false, false, true, true, false, "B"},   {"E", true, false, true, false, false, "B"},
        {"A", false, false, false, false, false, "A"}, {"B", false, false, false, true, false, "B"},
    };
    for (const Caso& c : casos) {
        QString letra = QString::fromLatin1(c.letra);
        // The line rate is 0, so the 21 in ReglasLetra applies and 121 / 1.21 gives 100. Where the
        // VAT is not taken out, 121 must come back untouched.
        const Currency r = ImporteSinIvaSegunLetra(D("121"), letra, c.exento, c.clienteExento, 0,
                                                   ReglasLetra{21, c.modoB, c.neto});
        EXPECT_EQ(r, c.sacaIva ? D("100") : D("121")) << c.letra << c.exento << c.clienteExento << c.modoB << c.neto;
        EXPECT_EQ(letra, QString::fromLatin1(c.letraFinal));
    }
    QString a = QStringLiteral("B");
    // A line rate that is not zero goes before the general 21: 110.5 / 1.105 = 100.
    EXPECT_EQ(ImporteSinIvaSegunLetra(D("110.5"), a, false, false, 10.5, ReglasLetra{21}), D("100"));
    // A company without VAT (rate 0) leaves every amount as it is.
    EXPECT_EQ(ImporteSinIvaSegunLetra(D("121"), a, false, false, 0, ReglasLetra{0}), D("121"));
}

// VAT is added for "B" in either case, at the line rate when there is one (100 x 1.105 = 110.5).
// Letters "A" and "C" leave the amount alone, and so does a true fourth argument, even with "B".
TEST(ReglasIVA, ConIvaSoloParaLetraB) {
    EXPECT_EQ(ImporteConIvaSegunLetra(D("100"), QStringLiteral("B"), true, false, 0, 21), D("121"));
    EXPECT_EQ(ImporteConIvaSegunLetra(D("100"), QStringLiteral("b"), false, false, 10.5, 21), D("110.5"));
    EXPECT_EQ(ImporteConIvaSegunLetra(D("100"), QStringLiteral("C"), false, false, 0, 21), D("100"));
    EXPECT_EQ(ImporteConIvaSegunLetra(D("100"), QStringLiteral("A"), false, false, 0, 21), D("100"));
    EXPECT_EQ(ImporteConIvaSegunLetra(D("100"), QStringLiteral("B"), false, true, 0, 21), D("100"));
}

// The second argument is a percentage of its own: above zero it is used, as in 100 x 5 % = 5. At
// zero or below, the last argument takes its place, giving 10.5. Condition "1" yields 0 whatever
// the rates.
TEST(ReglasIVA, IvaRecargoSoloCondiciones2Y6) {
    EXPECT_EQ(ImporteIVAREC(D("100"), D("5"), QStringLiteral("1"), 10.5), D("0"));
    EXPECT_EQ(ImporteIVAREC(D("100"), D("0"), QStringLiteral("2"), 10.5), D("10.5"));
    EXPECT_EQ(ImporteIVAREC(D("100"), D("-3"), QStringLiteral("6"), 10.5), D("10.5"));
    EXPECT_EQ(ImporteIVAREC(D("100"), D("5"), QStringLiteral("6"), 10.5), D("5"));
    EXPECT_EQ(ImporteIVAREC(D("33.33"), D("10.5"), QStringLiteral("2"), 0), D("3.4996"));  // 3.49965 to the even digit
}

// Both rules edit their text arguments in place, so the rows hold the values before and after.
TEST(ReglasIVA, IvaProformaYExentoPorLey) {
    struct Caso {
        const char* tc;
        const char* descr;
        const char* exentoAntes;
        const char* exento;
        const char* tasa;
    } casos[] = {
        {"NP", "  proforma ", "0", "1", "0"},   {"PR", "PROFORMA10,5", "0", "0", "10,5"},
        {"PR", "PROFORMAS", "-1", "-1", "S"},   {"FC", "PROFORMA", "0", "0", "21"},
        {"FP", "", "0", "0", "21"},             {"NCFP", "Proforma", "1", "1", "0"},
    };
    // The rate starts at "21" in each row, so a "21" at the end means the rule did not touch it.
    // The word alone, in any case and with blanks around it, makes the line exempt at rate 0; text
    // after the word becomes the rate as written, "10,5" for instance, and leaves the exempt flag
    // as it was.
    for (const Caso& c : casos) {
        QString exento = QString::fromLatin1(c.exentoAntes), tasa = QStringLiteral("21");
        AsignaIvaProformaEspecial(QString::fromLatin1(c.tc), QString::fromLatin1(c.descr), exento, tasa);
        EXPECT_EQ(exento, QString::fromLatin1(c.exento)) << c.tc << c.descr;
        EXPECT_EQ(tasa, QString::fromLatin1(c.tasa)) << c.tc << c.descr;
    }
    struct Ley {
        const char* leyenda;
        const char* cf;
        const char* antes;
        const char* despues;
    } leyes[] = {{"EXENTO LEY", "1", "0", "0"}, {" exento ley ", " 5 ", "0", "1"}, {"EXENTO LEY", "3", "-1", "1"},
                 {"EXENTO", "3", "0", "0"},      {"EXENTO LEY", "", "1", "1"},    {"OTRA", "5", "1", "1"}};
    // The legend must match as a whole, apart from case and outer blanks, and the condition must
    // be one that qualifies, here 3 or 5. A row that fails either test keeps its old flag, so an
    // earlier "1" is not cleared.
    for (const Ley& l : leyes) {
        QString exento = QString::fromLatin1(l.antes);
        ExentoPorLey(QString::fromLatin1(l.leyenda), QString::fromLatin1(l.cf), exento);
        EXPECT_EQ(exento, QString::fromLatin1(l.despues)) << l.leyenda << l.cf;
    }
}

// The amount is shared evenly among the lines, to four decimals. Zero lines must give 0 and not a
// division error.
TEST(ReglasIVA, PercepcionPorLinea) {
    EXPECT_EQ(ImporteProporcionalPercep(D("100"), 3), D("33.3333"));
    EXPECT_EQ(ImporteProporcionalPercep(D("100"), 0), D("0"));
    EXPECT_EQ(ImporteProporcionalPercep(D("0"), 4), D("0"));
    // The quotient's double decides: 0.0002 / 4 is just above 0.00005, 0.0006 / 4 just below
    // 0.00015; only a quotient that is exact in binary is a true tie.
    EXPECT_EQ(ImporteProporcionalPercep(D("0.0002"), 4), D("0.0001"));
    EXPECT_EQ(ImporteProporcionalPercep(D("0.0006"), 4), D("0.0001"));
    EXPECT_EQ(ImporteProporcionalPercep(D("1.0625"), 2), D("0.5312"));  // 0.53125: to the even digit
    EXPECT_EQ(ImporteProporcionalPercep(D("1.1875"), 2), D("0.5938"));  // 0.59375: to the even digit
}

// Letter B works with four decimals, in lower case too. For "A" the answer is -1, which is not a
// count, so a caller must test for it before rounding.
TEST(ReglasIVA, DecimalesPorLetra) {
    EXPECT_EQ(DecimalesPorLetra(QStringLiteral("b")), 4);
    EXPECT_EQ(DecimalesPorLetra(QStringLiteral("A")), -1);
}

}  // namespace
