// VB conversions under the program's locale: es-AR by default, en-US and "C" pinned.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include <climits>

#include "platform/vb/VB.h"
#include "common/Literales.h"

namespace {

// The two locales swap the roles of comma and dot and the order of day and month, so a conversion
// that ignores the current locale gives a visibly different text.
const QLocale kEsAR(QLocale::Spanish, QLocale::Argentina);
const QLocale kEnUS(QLocale::English, QLocale::UnitedStates);

// The locale and the clock are program-wide state that outlives a test. Each test starts in es-AR,
// and the teardown undoes whatever locale or fixed time it left, even after a failed assertion, so
// the order of the tests does not matter.
class VBTest : public ::testing::Test {
protected:
    void SetUp() override { vb::FijaLocalePrograma(kEsAR); }
    void TearDown() override {
        vb::FijaLocalePrograma(kEsAR);
        vb::FijaAhora(QDateTime());
    }
};

using literales::T;

TEST_F(VBTest, LocaleYRelojFijados) {
    EXPECT_EQ(vb::MarcaDecimal(), QLatin1Char(','));
    EXPECT_EQ(vb::MarcaMiles(), QLatin1Char('.'));
    EXPECT_EQ(vb::FormatoFechaCorta(), T("dd/MM/yyyy"));
    vb::FijaLocalePrograma(kEnUS);
    EXPECT_EQ(vb::MarcaDecimal(), QLatin1Char('.'));
    EXPECT_EQ(vb::FormatoFechaCorta(), T("M/d/yyyy"));
    vb::FijaLocalePrograma(QLocale::c());
    EXPECT_EQ(vb::MarcaDecimal(), QLatin1Char('.'));
    EXPECT_EQ(vb::FormatoFechaCorta(), T("MM/dd/yyyy"));

    const QDateTime fijo(QDate(2026, 12, 31), QTime(23, 59, 58));
    vb::FijaAhora(fijo);
    EXPECT_EQ(vb::Ahora(), fijo);
    // A null QDateTime releases the fixed clock, and Ahora gives the running time again.
    vb::FijaAhora(QDateTime());
    EXPECT_NE(vb::Ahora(), fijo);
}

TEST_F(VBTest, CStrDeDoubleQuinceCifras) {
    struct Caso { double valor; const char* esAR; const char* enUS; };
    // The value is first rounded to 15 significant digits and the form is chosen from the result:
    // 999999999999999.9 rounds up to 10^15 and so takes the exponent form. That form starts at
    // 10^15 and below 0.0001. Trailing zeros are dropped, which is why 4503599627370496 shows 14
    // digits, and a negative zero loses its sign.
    const Caso casos[] = {
        {10.0 / 3.0, "3,33333333333333", "3.33333333333333"},
        {2.0 / 3.0, "0,666666666666667", "0.666666666666667"},
        {0.1 + 0.2, "0,3", "0.3"},
        {1e20, "1E+20", "1E+20"},
        {1e-7, "1E-07", "1E-07"},
        {1.5e-7, "1,5E-07", "1.5E-07"},
        {1e100, "1E+100", "1E+100"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e15, "1E+15", "1E+15"},
        {999999999999999.9, "1E+15", "1E+15"},
        {0.0001, "0,0001", "0.0001"},
        {0.00001, "1E-05", "1E-05"},
        {-2.5, "-2,5", "-2.5"},
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        {1234567.891, "1234567,891", "1234567.891"},
        // Whole numbers: every digit, no group marks, up to the exponent form's edge.
        {7.0, "7", "7"},
        {-42.0, "-42", "-42"},
        {1234567.0, "1234567", "1234567"},
        {999999999999999.0, "999999999999999", "999999999999999"},
        {-999999999999999.0, "-999999999999999", "-999999999999999"},
        {-1e15, "-1E+15", "-1E+15"},
        {4503599627370496.0, "4,5035996273705E+15", "4.5035996273705E+15"},
    };
    // The locale changes between calls for the same value, so a text kept from one locale and
    // given under another would fail here. "C" shares the en-US expectations.
    for (const auto& c : casos) {
        vb::FijaLocalePrograma(kEsAR);
        EXPECT_EQ(vb::CStr(c.valor), T(c.esAR)) << c.valor;
        vb::FijaLocalePrograma(kEnUS);
        EXPECT_EQ(vb::CStr(c.valor), T(c.enUS)) << c.valor;
        vb::FijaLocalePrograma(QLocale::c());
        EXPECT_EQ(vb::CStr(c.valor), T(c.enUS)) << c.valor;
    }
}

TEST_F(VBTest, CStrDeSingleSieteCifras) {
    EXPECT_EQ(vb::CStrSng(0.1f), T("0,1"));
    EXPECT_EQ(vb::CStrSng(1529.188f), T("1529,188"));
    // Seven digits are kept, so 12345678 rounds in its last digit, and the exponent form begins at
    // 10^7 instead of the 10^15 of a double.
    EXPECT_EQ(vb::CStrSng(12345678.0f), T("1,234568E+07"));
    EXPECT_EQ(vb::CStrSng(9999999.0f), T("9999999"));
    EXPECT_EQ(vb::CStrSng(10000000.0f), T("1E+07"));
    EXPECT_EQ(vb::CStrSng(-250.0f), T("-250"));
    EXPECT_EQ(vb::CStrSng(1.0f / 3.0f), T("0,3333333"));
    // The variant must be handled as the float it holds. Widened to double and written with 15
    // digits, 0.1f would show its binary error, 0.100000001490116.
    EXPECT_EQ(vb::CStr(QVariant(0.1f)), T("0,1"));
    EXPECT_EQ(vb::Format(QVariant(0.125f), T("0.00")), T("0,13"));
}

// A whole number, of any integer type or as a whole double below 10^15, is written as
// QString::number writes it, the first time and every time after: signs, zero, the ends of
// each type's range and numbers of every length alike.
TEST_F(VBTest, CStrDeEnterosComoQStringNumber) {
    // The fixed seed makes the same numbers come up in every run, so a failure can be repeated.
    std::mt19937_64 azar(5103);
    std::vector<long long> numeros = {0, 1, -1, 9, 10, -10, 99, 100, 121, -1000, -127, -128, -129, 1023, 1024, 1025, 2147483647LL, -2147483648LL,
                                      999999999999999LL, -999999999999999LL, 1000000000000000LL,
                                      std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min(),
                                      std::numeric_limits<long long>::min() + 1};
    for (int i = 0; i < 2000; ++i) {
        const long long x = static_cast<long long>(azar());
        // Every length of digits, both signs.
        numeros.push_back(x >> (azar() % 64));
    }
    for (long long x : numeros) {
        const QString esperado = QString::number(x);
        EXPECT_EQ(vb::CStr(QVariant(qlonglong(x))), esperado) << x;
        EXPECT_EQ(vb::CStrEntero(x), esperado) << x;
        EXPECT_EQ(vb::CStr(QVariant::fromValue<long>(long(x))), esperado) << x;
        // Narrowing may change the number, so the expected text comes from the same cast value and
        // not from x.
        EXPECT_EQ(vb::CStr(QVariant(int(x))), QString::number(int(x))) << x;
        EXPECT_EQ(vb::CStr(QVariant::fromValue<short>(short(x))), QString::number(short(x))) << x;
        // A signed char must come out as a number and not as the character with that code.
        EXPECT_EQ(vb::CStr(QVariant::fromValue<signed char>(static_cast<signed char>(x))), QString::number(static_cast<signed char>(x))) << x;
        // From 10^15 on a double is written with an exponent, so the comparison with
        // QString::number holds only strictly inside these bounds, where each whole number is also
        // exact as a double.
        if (x > -1000000000000000LL && x < 1000000000000000LL) {
            EXPECT_EQ(vb::CStr(double(x)), esperado) << x;
            EXPECT_EQ(vb::CStr(QVariant(double(x))), esperado) << x;
        }
        // The same edge for a float is 10^7, which is below 2^24, so each of these whole numbers
        // is exact as a float.
        if (x > -10000000 && x < 10000000) EXPECT_EQ(vb::CStrSng(float(x)), QString::number(static_cast<long long>(float(x)))) << x;
    }
    EXPECT_EQ(vb::CStr(-0.0), T("0"));
    // A text given out and changed leaves the next one of that number as it was.
    QString dado = vb::CStr(QVariant(qlonglong(7)));
    dado += QLatin1Char('x');
    EXPECT_EQ(vb::CStr(QVariant(qlonglong(7))), T("7"));
    EXPECT_EQ(vb::CStrEntero(7), T("7"));
    EXPECT_EQ(vb::CStr(7.0), T("7"));
    // Read as a nul-ended string, as any text is, at both ends of the shared ones.
    for (long long x : {-128LL, -1LL, 0LL, 1023LL}) {
        const QString t = vb::CStrEntero(x);
        // With no length given, fromUtf16 reads up to the first nul, so a shared text without its
        // terminator would run on into whatever follows it in memory.
        EXPECT_EQ(QString::fromUtf16(t.utf16()), QString::number(x)) << x;
        EXPECT_EQ(t.utf16()[t.size()], 0) << x;
    }
}

TEST_F(VBTest, CStrDeOtrosValores) {
    // DesdeTexto reads the dot as the decimal mark even with es-AR set, unlike CCur, which takes
    // it for a group mark.
    const Currency m = *Currency::DesdeTexto(T("100.5"));
    EXPECT_EQ(vb::CStr(m), T("100,5"));
    EXPECT_EQ(vb::CStr(Currency::DesdeEntero(100)), T("100"));
    EXPECT_EQ(vb::CStr(QVariant::fromValue(m)), T("100,5"));
    EXPECT_EQ(vb::CStr(QVariant()), T(""));
    // An empty variant gives an empty string that is not null, a difference that the comparison
    // with "" above cannot see.
    EXPECT_FALSE(vb::CStr(QVariant()).isNull());
    EXPECT_EQ(vb::CStr(QVariant(true)), T("Verdadero"));
    EXPECT_EQ(vb::CStr(QVariant(false)), T("Falso"));
    EXPECT_EQ(vb::CStr(QVariant(42)), T("42"));
    EXPECT_EQ(vb::CStr(QVariant(2.5)), T("2,5"));
    EXPECT_EQ(vb::CStr(QVariant(T("  texto "))), T("  texto "));
    EXPECT_EQ(vb::CStr(QVariant(QDate(2024, 12, 25))), T("25/12/2024"));
    EXPECT_EQ(vb::CStr(QVariant(QDateTime(QDate(2024, 12, 25), QTime(14, 5, 9)))), T("25/12/2024 14:05:09"));
    EXPECT_EQ(vb::CStr(QVariant(QTime(14, 5, 9))), T("14:05:09"));
    // The same values again under en-US: the words for true and false follow the locale just as
    // the marks and the date order do.
    vb::FijaLocalePrograma(kEnUS);
    EXPECT_EQ(vb::CStr(m), T("100.5"));
    EXPECT_EQ(vb::CStr(QVariant(true)), T("True"));
    EXPECT_EQ(vb::CStr(QVariant(QDate(2024, 12, 25))), T("12/25/2024"));
}

TEST_F(VBTest, CStrDeFechaYHoraRepetidaSigueAlMomentoYAlLocale) {
    // Moments written again and again, mixed, against the locale's own forms; the same moment
    // under another locale takes that locale's forms.
    std::mt19937 azar(20261217);
    // Days and times that lie close together, one day or one second apart, reveal a kept text that
    // is matched too loosely. Midnight and the second after it sit on both sides of the rule that
    // drops the time, and the half second checks that fractions are cut off.
    const QDate dias[] = {QDate(2024, 12, 25), QDate(2024, 12, 26), QDate(1999, 1, 2)};
    const QTime horas[] = {QTime(14, 5, 9), QTime(14, 5, 10), QTime(0, 0), QTime(0, 0, 1), QTime(23, 59, 59, 500)};
    for (int i = 0; i < 200; ++i) {
        const QDate d = dias[azar() % std::size(dias)];
        const QTime h = horas[azar() % std::size(horas)];
        const bool ingles = azar() % 4 == 0;
        vb::FijaLocalePrograma(ingles ? kEnUS : kEsAR);
        const QLocale& loc = ingles ? kEnUS : kEsAR;
        const QString fecha = loc.toString(d, ingles ? T("M/d/yyyy") : T("dd/MM/yyyy"));
        // At exactly midnight only the date is written.
        const QString esperado = h == QTime(0, 0) ? fecha : fecha + T(" ") + loc.toString(h, ingles ? T("h:mm:ss AP") : T("HH:mm:ss"));
        ASSERT_EQ(vb::CStr(QVariant(QDateTime(d, h))), esperado) << i;
    }
    vb::FijaLocalePrograma(kEsAR);
    const QDateTime a(QDate(2024, 12, 25), QTime(14, 5, 9));
    EXPECT_EQ(vb::CStr(QVariant(a)), T("25/12/2024 14:05:09"));
    // Nothing but the locale changes between these two calls, so the text just written for this
    // moment must not be given again.
    vb::FijaLocalePrograma(kEnUS);
    EXPECT_EQ(vb::CStr(QVariant(a)), T("12/25/2024 2:05:09 PM"));
}

TEST_F(VBTest, ValLeeElNumeroDelPrincipioConPunto) {
    struct Caso { const char* texto; double valor; };
    // Reading stops at the first character that cannot continue the number, and with no number at
    // all the result is 0. Blanks, tabs and line ends are skipped even between digits, so " 1 2"
    // is 12. An exponent without digits is ignored, and a four-digit hexadecimal is taken as a
    // signed 16-bit value, which makes &HFFFF -1.
    const Caso casos[] = {
        {"  12abc", 12}, {"1.5", 1.5}, {"1,5", 1}, {"&H1F", 31}, {"&h1f", 31}, {"&HFFFF", -1},
        {"&O17", 15}, {"", 0}, {"-3", -3}, {" 1 2", 12}, {" - 3", -3}, {"1.5.3", 1.5},
        {"1e3", 1000}, {"1E-2", 0.01}, {"12e", 12}, {"abc", 0}, {".5", 0.5}, {"+7", 7},
        {"1\t2\n3", 123}, {"3 . 25", 3.25}, {"-0", 0}, {"0012", 12}, {"123456789012345", 123456789012345.0},
        {"1234567890123456789", 1234567890123456789.0}, {"-987654321", -987654321}, {"5-", 5},
    };
    // Val ignores the regional settings: both locales must give the same results, with the comma
    // ending the number in each.
    for (const QLocale& l : {kEsAR, kEnUS}) {
        vb::FijaLocalePrograma(l);
        for (const auto& c : casos) EXPECT_DOUBLE_EQ(vb::Val(T(c.texto)), c.valor) << c.texto;
    }
}

TEST_F(VBTest, CDblYCCurRegionales) {
    struct Caso { const char* texto; bool ok; double valor; };
    // The whole text must be a number, so "12abc" fails here although Val reads 12 from it. Group
    // marks are dropped wherever they stand, which turns "1.5" into 15 under es-AR. Parentheses or
    // a trailing minus make the number negative, and a failure gives 0 with ok set to false.
    const Caso esAR[] = {
        {"1.234,5", true, 1234.5}, {"1,5", true, 1.5}, {"1.5", true, 15}, {"-1,5", true, -1.5},
        {"1,5-", true, -1.5}, {"(2)", true, -2}, {" 12 ", true, 12}, {"1e3", true, 1000},
        {"1,5E-07", true, 1.5e-7}, {"&H10", true, 16}, {"abc", false, 0}, {"", false, 0},
        {"1,2,3", false, 0}, {"12abc", false, 0}, {",5", true, 0.5},
    };
    for (const auto& c : esAR) {
        // Starting from the opposite of the expected answer proves that the call really writes ok.
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(vb::CDbl(T(c.texto), &ok), c.valor) << c.texto;
        EXPECT_EQ(ok, c.ok) << c.texto;
        EXPECT_EQ(vb::IsNumeric(T(c.texto)), c.ok) << c.texto;
    }
    vb::FijaLocalePrograma(kEnUS);
    const Caso enUS[] = {{"1,234.5", true, 1234.5}, {"1.5", true, 1.5}, {"1,5", true, 15}, {"1.2.3", false, 0}};
    for (const auto& c : enUS) {
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(vb::CDbl(T(c.texto), &ok), c.valor) << c.texto;
        EXPECT_EQ(ok, c.ok) << c.texto;
    }
    vb::FijaLocalePrograma(QLocale::c());
    EXPECT_DOUBLE_EQ(vb::CDbl(T("1,234.5")), 1234.5);

    vb::FijaLocalePrograma(kEsAR);
    struct CasoCur { const char* texto; bool ok; int64_t crudo; };
    // The raw amount is in ten-thousandths and ties go to the even unit: 1,23455 is 12345.5 units
    // and becomes 12346, while 1,23445 is 12344.5 and stays at 12344. A number too large for the
    // type is refused like a text that is no number, and -0,00005 is a valid zero.
    const CasoCur cur[] = {
        {"1,23455", true, 12346}, {"1,23445", true, 12344}, {"1.000.000,5", true, 10000005000},
        {"-0,00005", true, 0}, {"abc", false, 0}, {"1E30", false, 0},
    };
    for (const auto& c : cur) {
        bool ok = !c.ok;
        EXPECT_EQ(vb::CCur(T(c.texto), &ok).crudo(), c.crudo) << c.texto;
        EXPECT_EQ(ok, c.ok) << c.texto;
    }
    EXPECT_EQ(vb::CCur(1.23455).crudo(), 12346);
}

TEST_F(VBTest, RedondeoAlPar) {
    struct Caso { double valor; int entero; };
    const Caso casos[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {1.5, 2}};
    for (const auto& c : casos) {
        EXPECT_EQ(vb::CInt(c.valor), c.entero) << c.valor;
        EXPECT_EQ(vb::CLng(c.valor), c.entero) << c.valor;
    }
    // Out of range the result stops at the nearest end of int; it neither wraps around nor throws.
    EXPECT_EQ(vb::CInt(1e12), INT_MAX);
    EXPECT_EQ(vb::CInt(-1e12), INT_MIN);
    struct CasoRound { double valor; int decimales; double esperado; };
    // 0.125, 0.375 and 0.625 are exact in binary, so these are real ties and show the half-to-even
    // rule: 0.125 keeps the even 2 and 0.375 goes from 7 to 8.
    const CasoRound r[] = {{2.5, 0, 2}, {3.5, 0, 4}, {0.125, 2, 0.12}, {0.375, 2, 0.38}, {0.625, 2, 0.62},
                           {-0.125, 2, -0.12}, {1234.5678, 2, 1234.57}, {7, 2, 7}};
    for (const auto& c : r) EXPECT_DOUBLE_EQ(vb::Round(c.valor, c.decimales), c.esperado) << c.valor << " " << c.decimales;
}

TEST_F(VBTest, FechasRegionales) {
    // "5/7" has no year and takes that of the clock, so the clock is fixed to keep the expected
    // 2026 true.
    vb::FijaAhora(QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
    struct Caso { const char* texto; QDateTime esperado; };
    // Day comes first under es-AR, but a four-digit year in front is read as year, month, day.
    // Two-digit years fall in both centuries, 24 in 2024 and 99 in 1999. A time alone lands on
    // 30/12/1899, and a bad day or hour voids the whole text, even when the other half is good.
    const Caso casos[] = {
        {"25/12/2024", QDateTime(QDate(2024, 12, 25), QTime(0, 0))},
        {"1/2/24", QDateTime(QDate(2024, 2, 1), QTime(0, 0))},
        {"1-2-99", QDateTime(QDate(1999, 2, 1), QTime(0, 0))},
        {"5/7", QDateTime(QDate(2026, 7, 5), QTime(0, 0))},
        {"2024-12-25", QDateTime(QDate(2024, 12, 25), QTime(0, 0))},
        {"25/12/2024 14:30", QDateTime(QDate(2024, 12, 25), QTime(14, 30))},
        {"25/12/2024 14:30:15", QDateTime(QDate(2024, 12, 25), QTime(14, 30, 15))},
        {"8:30", QDateTime(QDate(1899, 12, 30), QTime(8, 30))},
        {"2:30 PM", QDateTime(QDate(1899, 12, 30), QTime(14, 30))},
        {"31/02/2024", QDateTime()},
        {"25:30", QDateTime()},
        {"1.5", QDateTime()},
        {"abc", QDateTime()},
        {"", QDateTime()},
        {"25/12/2024 99:00", QDateTime()},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(vb::CDate(T(c.texto)), c.esperado) << c.texto;
        // IsDate must agree with CDate on every text, accepting exactly those that give a valid
        // moment.
        EXPECT_EQ(vb::IsDate(T(c.texto)), c.esperado.isValid()) << c.texto;
    }
    vb::FijaLocalePrograma(kEnUS);
    EXPECT_EQ(vb::CDate(T("12/25/2024")), QDateTime(QDate(2024, 12, 25), QTime(0, 0)));
    // Under en-US the 25 stands where the month goes, and the reader rejects it instead of trying
    // the day first.
    EXPECT_FALSE(vb::IsDate(T("25/12/2024")));

    // The whole part counts days from 30/12/1899 and the fraction is the part of the day: .5 is
    // noon and .75 is 18:00.
    EXPECT_EQ(vb::FechaDesdeSerial(45651.5), QDateTime(QDate(2024, 12, 25), QTime(12, 0)));
    EXPECT_EQ(vb::FechaDesdeSerial(0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(vb::SerialDesdeFecha(QDateTime(QDate(2024, 12, 25), QTime(18, 0))), 45651.75);
}

TEST_F(VBTest, FormatNumerico) {
    struct Caso { QVariant valor; const char* patron; const char* esAR; const char* enUS; };
    const Currency m = *Currency::DesdeTexto(T("12.345"));
    // In a pattern the comma always groups and the dot always marks decimals; the locale decides
    // only what is written. Ties go away from zero here, unlike in CInt and Round, so 2.5 with "0"
    // gives 3. A comma at the end divides by a thousand: 1234567 becomes 1234.567 and shows as
    // 1.235. A mantissa that rounds up to ten moves the exponent, so 9.996 gives 1,00E+01. Text
    // that is no number passes unchanged through a numeric pattern.
    const Caso casos[] = {
        {1234567.891, "#,##0.00", "1.234.567,89", "1,234,567.89"},
        {1234567.891, "###,###,###,###0.00", "1.234.567,89", "1,234,567.89"},
        {1234567.891, "############0.00", "1234567,89", "1234567.89"},
        {-1234567.891, "###,###,###,###0.00", "-1.234.567,89", "-1,234,567.89"},
        {5, "0000", "0005", "0005"},
        {12345, "0000", "12345", "12345"},
        {3, "00000000", "00000003", "00000003"},
        {1, "#####00", "01", "01"},
        {100, "#####00", "100", "100"},
        {1.5, "#####.00", "1,50", "1.50"},
        {0.5, "#####.00", ",50", ".50"},
        {0, "#####.00", ",00", ".00"},
        {830, "##########00", "830", "830"},
        {8, "##########00", "08", "08"},
        {2.5, "0", "3", "3"},             // half away from zero
        {-2.5, "0", "-3", "-3"},
        {2.675, "0.00", "2,68", "2.68"},  // as its 15 digits read
        {1.005, "0.00", "1,01", "1.01"},
        {-0.001, "0.00", "0,00", "0.00"}, // a zero shown loses its sign
        {0, "###", "", ""},
        {5, "############0.", "5,", "5."},
        {1.25, "#.#", "1,3", "1.3"},
        {0.256, "0%", "26%", "26%"},
        {0.5, "0.00%", "50,00%", "50.00%"},
        {1234.5, "0.00E+00", "1,23E+03", "1.23E+03"},
        {0.000123, "0.0E-00", "1,2E-04", "1.2E-04"},
        {9.996, "0.00E+00", "1,00E+01", "1.00E+01"},
        {-5, "0;(0)", "(5)", "(5)"},
        {0, "0;(0);\"cero\"", "cero", "cero"},
        {1234567, "#,##0,", "1.235", "1,235"},
        {12.5, "$ 0.00", "$ 12,50", "$ 12.50"},
        {QVariant::fromValue(m), "0.00", "12,35", "12.35"},
        {QVariant(T("abc")), "0.00", "abc", "abc"},
        {1234.5, "Standard", "1.234,50", "1,234.50"},
        {1234.5, "Fixed", "1234,50", "1234.50"},
        {0.5, "Percent", "50,00%", "50.00%"},
        {true, "Yes/No", "Sí", "Yes"},
        {QVariant(), "0.00", "", ""},
        {QVariant(T("ab")), "@@@@", "  ab", "  ab"},
        {QVariant(T("abcdef")), "@@@@", "abcdef", "abcdef"},
        {QVariant(T("ab")), ">@@@", " AB", " AB"},
        {QVariant(T("ab")), "!@@@@", "ab  ", "ab  "},
    };
    for (const auto& c : casos) {
        vb::FijaLocalePrograma(kEsAR);
        EXPECT_EQ(vb::Format(c.valor, T(c.patron)), T(c.esAR)) << c.valor.toString().toStdString() << " " << c.patron;
        vb::FijaLocalePrograma(kEnUS);
        EXPECT_EQ(vb::Format(c.valor, T(c.patron)), T(c.enUS)) << c.valor.toString().toStdString() << " " << c.patron;
    }
    vb::FijaLocalePrograma(kEsAR);
    // A text that reads as a number under the current locale is formatted as one.
    EXPECT_EQ(vb::Format(QVariant(T("12,5")), T("0.00")), T("12,50"));
    EXPECT_EQ(vb::Format(1234.5, T("Currency")), T("$ 1.234,50"));
    EXPECT_EQ(vb::Format(-1234.5, T("Currency")), T("-$ 1.234,50"));
    // Without a pattern the result is the text that CStr gives.
    EXPECT_EQ(vb::Format(10.0 / 3.0), T("3,33333333333333"));
}

// Patterns are read once and kept: many different ones (more than are kept), each used again
// under both locales, always give the digits and marks of that pattern and that locale.
TEST_F(VBTest, FormatConPatronesYaLeidos) {
    // The first round goes through 300 different patterns; the second returns to a few of them,
    // from the oldest on, when they may have been dropped and must be read again with the same
    // result.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (int decimales = 1; decimales <= 300; decimales += (vuelta == 0 ? 1 : 37)) {
            const QString patron = QStringLiteral("#,##0.") + QString(decimales, QLatin1Char('0'));
            // 1234.25 has two decimals of its own, so the expected fraction is 25 followed by
            // zeros up to the pattern's length.
            const QString fraccion = QStringLiteral("25") + QString(decimales - 2 > 0 ? decimales - 2 : 0, QLatin1Char('0'));
            vb::FijaLocalePrograma(kEsAR);
            const QString esperadoAR = QStringLiteral("1.234,") + fraccion.left(decimales);
            // With a single decimal the value is a tie that rounds away from zero to 1234.3, so
            // cutting the fraction to "2" would expect the wrong digit.
            EXPECT_EQ(vb::Format(1234.25, patron), decimales == 1 ? T("1.234,3") : esperadoAR) << decimales;
            vb::FijaLocalePrograma(kEnUS);
            EXPECT_EQ(vb::Format(-1234.25, patron), decimales == 1 ? T("-1,234.3") : T("-1,234.") + fraccion.left(decimales))
                << decimales;
        }
}

TEST_F(VBTest, FormatDeFechas) {
    // Day, month, hour, minute and second all differ, so a field put in the place of another shows
    // up in the text.
    const QDateTime m(QDate(2024, 12, 5), QTime(9, 7, 3));
    struct Caso { const char* patron; const char* esperado; };
    // Letters count the same in either case, so only the neighbours tell what mm means: after an
    // hour or before seconds it is the minutes, as in "mm:ss" giving 07:03, and elsewhere it is
    // the month. nn is the minutes wherever it stands.
    const Caso casos[] = {
        {"dd/mm/yyyy", "05/12/2024"},
        {"dd/mm/yy hh:mm", "05/12/24 09:07"},
        {"dd/mm/yyyy hh:mm:ss", "05/12/2024 09:07:03"},
        {"dd/mm/yyyy hh:nn:ss", "05/12/2024 09:07:03"},
        {"yyyymmdd", "20241205"},
        {"yyyymmddhhnnss", "20241205090703"},
        {"yyyy/mm/dd", "2024/12/05"},
        {"yyyy-MM-dd", "2024-12-05"},
        {"hh:mm", "09:07"},
        {"h:mm", "9:07"},
        {"hh:mm:ss", "09:07:03"},
        {"HH:MM", "09:07"},
        {"mm:ss", "07:03"},
        {"DD/MM/YYYY", "05/12/2024"},
        {"DD/MM", "05/12"},
        {"mm", "12"},
        {"yyyy", "2024"},
        {"d/m/yy", "5/12/24"},
        {"dddd d \"de\" mmmm", "jueves 5 de diciembre"},
        {"Short Date", "05/12/2024"},
        {"General Date", "05/12/2024 09:07:03"},
        {"Long Time", "09:07:03"},
        {"q", "4"},
        {"w", "5"},   // Thursday, weeks from Sunday
    };
    for (const auto& c : casos) EXPECT_EQ(vb::Format(m, T(c.patron)), T(c.esperado)) << c.patron;
    EXPECT_EQ(vb::Format(QDateTime(QDate(2024, 1, 1), QTime(21, 7)), T("h:mm AM/PM")), T("9:07 PM"));
    // Hour 0 is written as 12 on the 12-hour clock, and a/p gives a single letter in the pattern's
    // own case.
    EXPECT_EQ(vb::Format(QDateTime(QDate(2024, 1, 1), QTime(0, 7)), T("hh:mm a/p")), T("12:07 a"));
    // A date without a time counts as midnight, and a pattern that asks for the hour shows it;
    // "General Date" below leaves midnight out.
    EXPECT_EQ(vb::Format(QDate(2024, 12, 25), T("dd/mm/yyyy hh:mm")), T("25/12/2024 00:00"));
    EXPECT_EQ(vb::Format(QVariant(T("25/12/2024")), T("yyyymmdd")), T("20241225"));
    // A text is formatted only if it reads as a date; otherwise it comes back as it was.
    EXPECT_EQ(vb::Format(QVariant(T("no es fecha")), T("yyyymmdd")), T("no es fecha"));
    // A number under a date pattern is taken as a date serial: 45651.5 is noon of 25/12/2024.
    EXPECT_EQ(vb::Format(45651.5, T("dd/mm/yyyy hh:nn")), T("25/12/2024 12:00"));
    EXPECT_EQ(vb::Format(QDate(2024, 12, 25), T("General Date")), T("25/12/2024"));
    vb::FijaLocalePrograma(kEnUS);
    // A written-out pattern keeps its own order of fields under any locale, while a named format
    // such as "Short Date" follows the current one.
    EXPECT_EQ(vb::Format(m, T("dd/mm/yyyy")), T("05/12/2024"));
    EXPECT_EQ(vb::Format(m, T("Short Date")), T("12/5/2024"));
}

}  // namespace
