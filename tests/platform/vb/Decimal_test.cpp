// VB's Decimal: exact digits, the type's limits, half-to-even where digits are lost, and
// its texts under the regional settings.
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/vb/Decimal.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"

using vb::Decimal;

namespace {

// Operands go in and results come out with a dot as the decimal mark, so every expectation read
// through D and written through P holds under whichever locale is set. The one test of regional
// texts uses CStr instead.
Decimal D(const char* t) { return Decimal::DesdeTextoPunto(QString::fromLatin1(t)); }
QString P(const Decimal& d) { return d.Texto(QLatin1Char('.')); }

// Gives the number of the ErrorVB that f throws, or 0 when it returns normally, so a missing error
// shows up as a mismatch. An exception of another type passes through and fails the test by
// itself.
long long NumeroDeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::ErrorVB& e) {
        return e.numero;
    }
    return 0;
}

struct CasoDecimal {
    const char* a;
    char op;
    const char* b;
    const char* esperado;  // nullptr: overflow
};

TEST(Decimal, Aritmetica) {
    // Two limits decide where a quotient is cut: 28 decimals, and a coefficient of at most
    // 79228162514264337593543950335. 1/3 reaches the first; 100/3 stops at 27 decimals because 28
    // would need a coefficient near 3.3e29. At the maximum no decimal fits, so adding 0.4 rounds
    // back instead of overflowing.
    const CasoDecimal casos[] = {
        {"0.1", '+', "0.2", "0.3"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"100", '/', "3", "33.333333333333333333333333333"},
        {"10", '/', "4", "2.5"},
        {"1", '-', "1.0000000000000000000000000001", "-0.0000000000000000000000000001"},
        {"79228162514264337593543950335", '-', "1", "79228162514264337593543950334"},
        {"79228162514264337593543950335", '+', "1", nullptr},
        {"79228162514264337593543950335", '+', "0.4", "79228162514264337593543950335"},
        {"79228162514264337593543950335", '*', "2", nullptr},
        {"1234.5678", '*', "0.001", "1.2345678"},
        // More than 28 decimals: rounded half to even on the exact product.
        {"0.00000000000001", '*', "0.000000000000005", "0"},
        {"0.00000000000001", '*', "0.000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000001", '*', "0.000000000000025", "0.0000000000000000000000000002"},
        {"0.00000000000001", '*', "0.0000000000000251", "0.0000000000000000000000000003"},
        {"3.5", '-', "-1.5", "5"},
        {"-7", '/', "2", "-3.5"},
        {"1e28", '*', "7", "70000000000000000000000000000"},
        {"1e28", '*', "8", nullptr},
    };
    for (const CasoDecimal& c : casos) {
        const Decimal a = D(c.a), b = D(c.b);
        // The operation is only stored here and runs when f is called, so an overflow is thrown
        // inside NumeroDeError. The references to a and b stay good because f is called within the
        // same turn of the loop.
        std::function<Decimal()> f;
        switch (c.op) {
            case '+': f = [&] { return a + b; }; break;
            case '-': f = [&] { return a - b; }; break;
            case '*': f = [&] { return a * b; }; break;
            default: f = [&] { return a / b; }; break;
        }
        if (!c.esperado) {
            EXPECT_EQ(NumeroDeError([&] { f(); }), vb::err::kDesbordamiento) << c.a << c.op << c.b;
        } else {
            EXPECT_EQ(P(f()), QString::fromLatin1(c.esperado)) << c.a << c.op << c.b;
        }
    }
    EXPECT_EQ(NumeroDeError([] { D("1") / D("0"); }), vb::err::kDivisionPorCero);
}

TEST(Decimal, LecturaConPunto) {
    // Exponents are applied before the digits are limited: a zero with a huge exponent is still
    // zero, and a value too small for 28 decimals rounds without an error. 1.5e-28 is a tie
    // between 1 and 2 units of the last place and goes to the even 2.
    const struct { const char* t; const char* v; } casos[] = {
        {"1e2", "100"},          {"-0.5", "-0.5"},      {"+1.50", "1.5"},  {"1.", "1"},
        {".25", "0.25"},         {"1E-2", "0.01"},      {"0e999999999", "0"},
        {"1e-40", "0"},          {"5e-29", "0"},        {"1.5e-28", "0.0000000000000000000000000002"},
        // Digits beyond the 29th are rounded half to even, the tail counted.
        {"0.12345678901234567890123456789", "0.1234567890123456789012345679"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
    };
    for (const auto& c : casos) EXPECT_EQ(P(D(c.t)), QString::fromLatin1(c.v)) << c.t;
    // Digits past the 28th decimal: half to even, what lies below counted.
    const QString ceros27(27, QLatin1Char('0'));
    // The digit after the 27 zeros is the 28th decimal. "05" is an exact tie and stays at the even
    // 0, "0500001" lies above the tie and goes up, and "15" is a tie that leaves the odd 1 for 2.
    EXPECT_EQ(P(Decimal::DesdeTextoPunto("1." + ceros27 + "05")), "1");
    EXPECT_EQ(P(Decimal::DesdeTextoPunto("1." + ceros27 + "0500001")), "1." + ceros27 + "1");
    EXPECT_EQ(P(Decimal::DesdeTextoPunto("1." + ceros27 + "15")), "1." + ceros27 + "2");
    EXPECT_TRUE(D(".000000000000000000000000000000000000000000000000000000000001").EsCero());
    EXPECT_EQ(NumeroDeError([] { D("79228162514264337593543950336"); }), vb::err::kDesbordamiento);
    EXPECT_EQ(NumeroDeError([] { D("1e29"); }), vb::err::kDesbordamiento);
    EXPECT_EQ(NumeroDeError([] { D(std::string(1000000, '9').c_str()); }), vb::err::kDesbordamiento);
    // The whole text must be a number: a bare sign, an exponent without digits, a comma or a
    // trailing blank is a type mismatch, not an overflow.
    for (const char* malo : {"", "-", "1e", "1e+", "--1", "1-", "1.2.3", "1,5", "e5", "1 "})
        EXPECT_EQ(NumeroDeError([&] { D(malo); }), vb::err::kTiposNoCoinciden) << malo;
}

TEST(Decimal, RedondeoComparacionYConversiones) {
    EXPECT_EQ(P(D("2.5").Redondea()), "2");
    EXPECT_EQ(P(D("3.5").Redondea()), "4");
    // The digits are exact, so these are true ties: 2.675 goes to the even 8 and 2.665 stays at
    // the even 6.
    EXPECT_EQ(P(D("-2.675").Redondea(2)), "-2.68");
    EXPECT_EQ(P(D("2.665").Redondea(2)), "2.66");
    EXPECT_EQ(P(D("-2.5").Fix()), "-2");
    EXPECT_EQ(P(D("-2.5").Int()), "-3");
    EXPECT_TRUE(D("1.5") == D("1.50"));
    EXPECT_TRUE(D("-2") < D("-1.5"));
    EXPECT_TRUE(D("0") == -D("0"));
    // Currency counts ten-thousandths, so 0.00005 is half a unit and goes to 0, while 0.00015 is
    // one and a half and goes to 2.
    EXPECT_EQ(D("1150.50").ACurrency(), Currency::DesdeCrudo(11505000));
    EXPECT_EQ(D("0.00005").ACurrency(), Currency::DesdeCrudo(0));
    EXPECT_EQ(D("0.00015").ACurrency(), Currency::DesdeCrudo(2));
    EXPECT_EQ(NumeroDeError([] { D("1e20").ACurrency(); }), vb::err::kDesbordamiento);
    EXPECT_DOUBLE_EQ(D("-0.125").ADouble(), -0.125);
    EXPECT_EQ(P(Decimal::DesdeDouble(0.1)), "0.1");
    // A double enters with 15 significant digits, which keeps its binary tail out of the Decimal.
    EXPECT_EQ(P(Decimal::DesdeDouble(10.0 / 3)), "3.33333333333333");
    EXPECT_EQ(P(Decimal::DesdeCurrency(Currency::DesdeCrudo(-12345))), "-1.2345");
}

TEST(Decimal, TextoRegional) {
    // No fixture restores the locale here, so the test saves it and puts it back at the end;
    // otherwise later tests would inherit en-US.
    const QLocale antes = vb::LocalePrograma();
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_EQ(D("1234.50").CStr(), "1234,5");
    EXPECT_EQ(D("-0.001").CStr(), "-0,001");
    EXPECT_EQ(D("0.0").CStr(), "0");
    vb::FijaLocalePrograma(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(D("1234.50").CStr(), "1234.5");
    vb::FijaLocalePrograma(antes);
}

}  // namespace
