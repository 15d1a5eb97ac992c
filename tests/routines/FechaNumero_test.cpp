// The regional decimal mark and the last day of a month.
#include <gtest/gtest.h>

#include "platform/vb/VB.h"
#include "routines/ModFechaNumero.h"

namespace {

TEST(FechaNumero, SeparadorDecimalDeLaConfiguracionRegional) {
    // The program locale is shared by the whole process, so it is saved here and put back at the
    // end. EXPECT checks don't leave the test, so the last line runs even when one fails.
    const QLocale antes = vb::LocalePrograma();
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_EQ(SeparadorDecimal(), QStringLiteral(","));
    vb::FijaLocalePrograma(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(SeparadorDecimal(), QStringLiteral("."));
    vb::FijaLocalePrograma(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(SeparadorDecimal(), QStringLiteral(","));
    vb::FijaLocalePrograma(antes);
}

TEST(FechaNumero, UltimoDiaDelMes) {
    struct Caso {
        const char* mes;
        const char* anio;
        short dia;
    };
    // 1900 is not a leap year but 2000 is. The short year "24" reads as 2024, hence 29 days in
    // February. Month 14 of 2023 is February 2024, also 29, and month 0 is the previous December.
    const Caso casos[] = {
        {"2", "2024", 29}, {"2", "2023", 28}, {"2", "2000", 29}, {"2", "1900", 28}, {"4", "2024", 30},
        {"12", "2024", 31}, {"1", "2026", 31}, {"02", "24", 29}, {"2", "99", 28}, {" 6 ", "2026", 30},
        // Out of range months roll into the next or the previous year.
        {"13", "2024", 31}, {"14", "2023", 29}, {"0", "2024", 31}, {"abc", "2024", 31},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(UltimoDiaMes(QString::fromUtf8(c.mes), QString::fromUtf8(c.anio)), c.dia) << c.mes << "/" << c.anio;
}

}  // namespace
