// Money: parsing, half-to-even rounding at the fourth decimal, text forms, arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

#include "platform/Currency.h"
#include "platform/vb/ErrorVB.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(Currency, DesdeTexto) {
    struct Caso { const char* texto; std::optional<int64_t> crudo; };
    const Caso casos[] = {
        {"1234.5", 12345000},
        {"-0,25", -2500},
        {"  7 ", 70000},
        {"+5", 50000},
        {".5", 5000},
        {"5.", 50000},
        {"0.00005", 0},           // tie: to the even 0
        {"0.00015", 2},           // tie: to the even 2
        {"0.00025", 2},
        {"0.000250001", 3},       // beyond the tie
        {"-0.00015", -2},
        {"-0.00005", 0},
        {"1.99995", 20000},       // carries into the integer part
        {"922337203685477.5807", kMax},
        {"922337203685477.5808", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,234.5", std::nullopt},  // no group marks
        {"abc", std::nullopt},
        {"12 3", std::nullopt},
    };
    for (const auto& c : casos) {
        const auto r = Currency::DesdeTexto(QString::fromUtf8(c.texto));
        ASSERT_EQ(r.has_value(), c.crudo.has_value()) << c.texto;
        if (r) {
            EXPECT_EQ(r->crudo(), *c.crudo) << c.texto;
        }
    }
}

TEST(Currency, DesdeDoubleRedondeaAlParElValorBinario) {
    // The double's exact value decides: a literal that reads as a tie is stored just above
    // or just below it, and only dyadic fractions (n/32) are true ties.
    struct Caso { double valor; int64_t crudo; };
    const Caso casos[] = {
        {2.00005, 20000},            // 2.0000499999…: below
        {-2.00005, -20000},
        {10.00005, 100000},          // below
        {0.00015, 1},                // 0.000149999…: below
        {1.00005, 10001},            // 1.0000500000…1: above
        {-1.00005, -10001},
        {0.00005, 1},                // above
        {0.00025, 3},                // above
        {1.23445, 12345},            // above
        {1.23455, 12346},            // above
        {-1.23455, -12346},
        {0.03125, 312},              // true tie: to the even 312
        {0.09375, 938},              // true tie: to the even 938
        {-0.09375, -938},
        {2.21875, 22188},
        {-2.21875, -22188},
        // Prices times percentages, taken in double precision first.
        {0.0003 * 0.5, 1},           // 0.000149999…
        {99.9999 * 0.5, 499999},     // 49.999949999…
        {-99.9999 * 0.5, -499999},
        {123.4567 * 0.5, 617283},    // 61.728349999…
        {10.0003 * 0.5, 50001},      // 5.000149999…
        {2.0001 * 0.5, 10001},       // 1.0000500000…1
        {250.0001 * 0.5, 1250001},   // above
        {0.0001 * 2.5, 3},           // above
        {-(0.0001 * 2.5), -3},
        {0.1 + 0.2, 3000},
        {21.0 / 100.0 * 1000.0, 2100000},
        {1234567.891, 12345678910},
        {0.0, 0},
        {-0.0, 0},
        {1e-300, 0},
        {4.9e-324, 0},
        {922337203685477.5, 9223372036854775000},   // the largest double in range
        {-922337203685477.5, -9223372036854775000},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Currency::DesdeDouble(c.valor).crudo(), c.crudo) << std::setprecision(17) << c.valor;
        EXPECT_EQ(Currency::DesdeDoubleVerificado(c.valor).crudo(), c.crudo) << std::setprecision(17) << c.valor;
    }
    // Through the checked product too: a price times a percentage just below a tie.
    EXPECT_EQ(Currency::DesdeCrudo(999999).Por(0.5).crudo(), 499999);
    EXPECT_EQ((Currency::DesdeCrudo(999999) * 0.5).crudo(), 499999);
    // Out of range saturates in the plain form and overflows in the checked one.
    const double fuera[] = {922337203685477.5807 /* 922337203685477.625 */, -922337203685477.5808, 1e20, -1e20,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::max()};
    for (const double d : fuera) {
        EXPECT_EQ(Currency::DesdeDouble(d).crudo(), d > 0 ? kMax : kMin) << d;
        try {
            (void)Currency::DesdeDoubleVerificado(d);
            ADD_FAILURE() << "no overflow for " << d;
        } catch (const vb::ErrorVB& e) {
            EXPECT_EQ(e.numero, vb::err::kDesbordamiento) << d;
        }
    }
    EXPECT_EQ(Currency::DesdeDouble(std::nan("")).crudo(), 0);
}

TEST(Currency, TextoSinCerosFinales) {
    struct Caso { int64_t crudo; const char* punto; const char* coma; };
    const Caso casos[] = {
        {1000000, "100", "100"},
        {1005000, "100.5", "100,5"},
        {-1, "-0.0001", "-0,0001"},
        {0, "0", "0"},
        {-2500, "-0.25", "-0,25"},
        {kMin, "-922337203685477.5808", "-922337203685477,5808"},
    };
    for (const auto& c : casos) {
        const Currency m = Currency::DesdeCrudo(c.crudo);
        EXPECT_EQ(m.ToString(), QString::fromUtf8(c.punto));
        EXPECT_EQ(m.ToString(QLatin1Char(',')), QString::fromUtf8(c.coma));
    }
}

TEST(Currency, RedondeaAlPar) {
    struct Caso { int64_t crudo; int decimales; int64_t esperado; };
    const Caso casos[] = {
        {10050, 2, 10000},    // 1.005 -> 1.00
        {10150, 2, 10200},    // 1.015 -> 1.02
        {-10150, 2, -10200},
        {10151, 2, 10200},
        {10149, 2, 10100},
        {25000, 0, 20000},    // 2.5 -> 2
        {35000, 0, 40000},    // 3.5 -> 4
        {-25000, 0, -20000},
        {12345, 4, 12345},
        {12345, 9, 12345},
        {15000, -1, 20000},   // below 0 decimals counts as 0
    };
    for (const auto& c : casos)
        EXPECT_EQ(Currency::DesdeCrudo(c.crudo).Redondea(c.decimales).crudo(), c.esperado) << c.crudo << " " << c.decimales;
}

TEST(Currency, Aritmetica) {
    auto M = [](const char* t) { return *Currency::DesdeTexto(QString::fromUtf8(t)); };
    EXPECT_EQ(M("1.5") * M("1.5"), M("2.25"));
    EXPECT_EQ((M("0.0001") * M("0.5")).crudo(), 0);   // 0.00005 -> even 0
    EXPECT_EQ((M("0.0003") * M("0.5")).crudo(), 2);   // 0.00015 -> even 2
    EXPECT_EQ(M("-0.0003") * M("0.5"), M("-0.0002"));
    EXPECT_EQ(M("10") / M("3"), M("3.3333"));
    EXPECT_EQ(M("2") / M("3"), M("0.6667"));
    EXPECT_EQ(M("-2") / M("3"), M("-0.6667"));
    EXPECT_EQ(M("5") / M("0"), M("0"));
    EXPECT_EQ(M("5") / 0.0, M("0"));
    // Beyond int64 in the intermediate product, within range in the result.
    EXPECT_EQ(M("900000000000") * M("10"), M("9000000000000"));
    EXPECT_EQ(M("900000000000") / M("0.5"), M("1800000000000"));
    EXPECT_EQ((Currency::DesdeCrudo(kMax) * M("2")).crudo(), kMax);
    EXPECT_EQ((Currency::DesdeCrudo(kMax) * M("-2")).crudo(), kMin);
    EXPECT_EQ(M("100") * 0.21, M("21"));
    EXPECT_EQ(M("1.23") * 3.0, M("3.69"));
    EXPECT_EQ(M("10") / 4.0, M("2.5"));
    EXPECT_EQ(M("1") + M("2.5") - M("0.5"), M("3"));
    EXPECT_EQ(Currency::DesdeEntero(-7), M("-7"));
    EXPECT_LT(M("-1"), M("0.0001"));
    EXPECT_DOUBLE_EQ(M("1234.5678").ToDouble(), 1234.5678);
}

}  // namespace

namespace {

TEST(Currency, OperacionesVerificadasDesbordanEnLugarDeSaturar) {
    auto M = [](const char* t) { return *Currency::DesdeTexto(QString::fromUtf8(t)); };
    const Currency max = Currency::DesdeCrudo(std::numeric_limits<int64_t>::max());
    const Currency min = Currency::DesdeCrudo(std::numeric_limits<int64_t>::min());
    // Within range they give what the plain forms give.
    EXPECT_EQ(M("1.5").Mas(M("2.25")), M("3.75"));
    EXPECT_EQ(M("1.5").Menos(M("2.25")), M("-0.75"));
    EXPECT_EQ(M("0.0003").Por(M("0.5")), M("0.0003") * M("0.5"));
    EXPECT_EQ(M("99.99").Por(0.33333), M("99.99") * 0.33333);
    EXPECT_EQ(Currency::DesdeDoubleVerificado(82.644628), M("82.6446"));
    const auto desborda = [](auto f) {
        try {
            f();
        } catch (const vb::ErrorVB& e) {
            return e.numero == vb::err::kDesbordamiento;
        }
        return false;
    };
    EXPECT_TRUE(desborda([&] { (void)max.Mas(M("0.0001")); }));
    EXPECT_TRUE(desborda([&] { (void)min.Menos(M("0.0001")); }));
    EXPECT_TRUE(desborda([&] { (void)max.Por(M("2")); }));
    EXPECT_TRUE(desborda([&] { (void)max.Por(2.0); }));
    EXPECT_TRUE(desborda([&] { (void)Currency::DesdeDoubleVerificado(1e300); }));
    EXPECT_TRUE(desborda([&] { (void)Currency::DesdeDoubleVerificado(std::nan("")); }));
    // The plain forms keep saturating for their callers.
    EXPECT_EQ(max + Currency{}, max);
    EXPECT_EQ((max * 2.0).crudo(), std::numeric_limits<int64_t>::max());
}

}  // namespace
