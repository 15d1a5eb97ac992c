// A page cell's text is vb::CStr's for every value, in a comma locale and a point one: the
// short road for fractional doubles must give the same digits, point and notation.
#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "grid/TextoCelda.h"
#include "platform/vb/VB.h"

using grilla::TextoCelda;

namespace {

// Runs each test once per language. The program locale is shared state, so the fixture saves it
// before changing it and puts it back afterwards.
class TextoCeldaTest : public ::testing::TestWithParam<QLocale::Language> {
protected:
    void SetUp() override {
        antes_ = vb::LocalePrograma();
        vb::FijaLocalePrograma(GetParam() == QLocale::Spanish ? QLocale(QLocale::Spanish, QLocale::Argentina) : QLocale::c());
    }
    void TearDown() override { vb::FijaLocalePrograma(antes_); }
    static void Igual(const QVariant& v) {
        // The decimal mark is read at each call, so it matches the locale SetUp has set.
        EXPECT_EQ(TextoCelda(v, vb::MarcaDecimal()), vb::CStr(v)) << qPrintable(v.toString());
    }
    QLocale antes_;
};

TEST_P(TextoCeldaTest, LosCasosDelBordeComoCStr) {
    // The values sit at edges: either side of 0.0001 and 1e15, doubles needing 17 digits such as
    // 0.1 + 0.2, and the smallest subnormal, 5e-324.
    const double d[] = {1.25, -1.25, 0.5, -0.5, 0.1, 0.1 + 0.2, 1.0 / 3, -2.0 / 3, 0.0001, 0.00012345, 0.00009999, 0.000099999999999999,
                        1e-5, 1.5e-5, 123456789012.345, 12345678901234.5, 99999999999999.9, 999999999999999.9, 999999999999999.4,
                        1e15 + 0.5, 4503599627370495.5, 0.30000000000000004, 2.675, 1e-300, 5e-324, 1e300, -1e20, 1e16,
                        12.5, 100.01, 1234.5678, 9.999999999999999, 99.99999999999999, 0.999999999999999, 1.0000000000000002};
    for (double x : d) Igual(QVariant(x));
    // Texts are compared, not numbers, so NaN can match itself.
    Igual(QVariant(std::numeric_limits<double>::quiet_NaN()));
    Igual(QVariant(std::numeric_limits<double>::infinity()));
    Igual(QVariant(-std::numeric_limits<double>::infinity()));
    Igual(QVariant(-0.0));
    Igual(QVariant(0.0));
    Igual(QVariant(42.0));
    // The other kinds go through vb::CStr untouched.
    Igual(QVariant(7));
    // This is -(2^53 + 1), which a double cannot hold: a detour through double would change the
    // last digit.
    Igual(QVariant(qlonglong(-9007199254740993)));
    Igual(QVariant(QStringLiteral("ART0001 1,25")));
    Igual(QVariant(QDateTime(QDate(2024, 3, 5), QTime(13, 4, 5))));
    Igual(QVariant(true));
    Igual(QVariant(1.25f));
}

// Amounts as tables hold them (two or four decimals), shares, and doubles of any bits.
TEST_P(TextoCeldaTest, MilesDeValoresComoCStr) {
    // The fixed seed repeats the same values on every run with the same standard library.
    std::mt19937_64 azar(56);
    std::uniform_int_distribution<long long> centavos(-10000000000000LL, 10000000000000LL);
    std::uniform_int_distribution<int> exponente(-12, 16);
    std::uniform_real_distribution<double> mantisa(1.0, 10.0);
    std::uniform_int_distribution<unsigned long long> bits;
    for (int i = 0; i < 20000; ++i) {
        Igual(QVariant(double(centavos(azar)) / 100));
        // The remainder stays under 100000000, so these have four decimals and a magnitude below
        // 10000.
        Igual(QVariant(double(centavos(azar) % 100000000) / 10000));
        Igual(QVariant((i % 1000) * 1.25));
        Igual(QVariant(double(i) / 7));
        Igual(QVariant(mantisa(azar) * std::pow(10.0, exponente(azar))));
        const unsigned long long b = bits(azar);
        double x;
        // Copying the bits reaches every kind of double, including NaN, infinities and subnormals.
        std::memcpy(&x, &b, sizeof x);
        Igual(QVariant(x));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, TextoCeldaTest, ::testing::Values(QLocale::Spanish, QLocale::C));

}  // namespace
