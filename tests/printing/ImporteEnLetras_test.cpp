// The amount in words, rule by rule, under the program's locale (es-AR, then en-US).
#include <gtest/gtest.h>

#include "platform/vb/VB.h"
#include "printing/common/ImporteEnLetras.h"

namespace {

// Checks the Spanish wording of numbers and money amounts against tables of input text and
// expected words. NumeroEnLetras is tested alone first, then ImporteEnLetras, which adds currency,
// cents and field length. Both take text, so its meaning depends on the program locale: under
// es-AR the comma marks decimals and the dot groups thousands. The fixture sets that locale around
// each test, and the last test switches to en-US.
const QLocale kEsAR(QLocale::Spanish, QLocale::Argentina);

class ImporteEnLetrasTest : public ::testing::Test {
protected:
    void SetUp() override { vb::FijaLocalePrograma(kEsAR); }
    // The locale outlives a test, so it is put back even after a failed check; otherwise the en-US
    // test could change how later tests read their numbers.
    void TearDown() override { vb::FijaLocalePrograma(kEsAR); }
};

// regla only labels a failure; it takes no part in the comparison.
struct CasoNumero {
    const char* regla;
    const char* numero;
    const char* letras;
};

TEST_F(ImporteEnLetrasTest, NumeroEnLetrasPorRegla) {
    // Words carry no accents, and a final one reads "un", as in "treinta y un". A lone thousand is
    // "mil", but after a million it is "un mil". Millions are counted as a number of their own:
    // 1001000000 is 1001 millions, "mil un millones". Twelve digits are the most that is spelled
    // out. A sign disappears when the whole part is zero, so "-0,5" gives "cero".
    const CasoNumero casos[] = {
        {"cero", "0", "cero"},
        {"vacio", "", "cero"},
        {"no es numero", "abc", "cero"},
        {"menor que uno negativo", "-0,5", "cero"},
        {"unidad", "1", "un"},
        {"unidad", "9", "nueve"},
        {"decena sola", "10", "diez"},
        {"once a quince", "11", "once"},
        {"once a quince", "15", "quince"},
        {"dieci", "16", "dieciseis"},
        {"veinti", "21", "veintiun"},
        {"veinti", "22", "veintidos"},
        {"decena con y", "31", "treinta y un"},
        {"decena con y", "99", "noventa y nueve"},
        {"cien", "100", "cien"},
        {"ciento", "101", "ciento un"},
        {"ciento", "110", "ciento diez"},
        {"ciento once", "115", "ciento quince"},
        {"centenas", "999", "novecientos noventa y nueve"},
        {"mil sin un", "1000", "mil"},
        {"mil sin un", "1001", "mil un"},
        {"miles", "2000", "dos mil"},
        {"miles", "21000", "veintiun mil"},
        {"cien mil", "100000", "cien mil"},
        {"ciento un mil", "101000", "ciento un mil"},
        {"miles completos", "999999", "novecientos noventa y nueve mil novecientos noventa y nueve"},
        {"un millon", "1000000", "un millon"},
        {"un millon un mil", "1001000", "un millon un mil"},
        {"un millon y miles", "1500000", "un millon quinientos mil"},
        {"millones", "2000000", "dos millones"},
        {"millones", "21000000", "veintiun millones"},
        {"millones con unidades", "2000001", "dos millones un"},
        {"mil millones", "1000000000", "mil millones"},
        {"mil un millones", "1001000000", "mil un millones"},
        {"doce digitos", "999999999999",
         "novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos noventa y nueve mil "
         "novecientos noventa y nueve"},
        {"trece digitos quedan en cifras", "1000000000000", "1000000000000"},
        {"fuera de todo numero queda como vino", "2114011D999994001", "2114011D999994001"},
        {"signo", "-1000", "menos mil"},
        {"signo", "-21", "menos veintiun"},
        {"separador de miles regional", "1.000", "mil"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NumeroEnLetras(QString::fromUtf8(c.numero)), QString::fromUtf8(c.letras)) << c.regla << ": " << c.numero;
}

struct CasoImporte {
    const char* regla;
    const char* importe;
    const char* moneda;
    const char* letras;
};

TEST_F(ImporteEnLetrasTest, ImporteEnLetrasPorRegla) {
    // Cents are the first two digits after the separator, filled on the right: "5" gives 50, "05"
    // stays 05 and "999" is cut to 99. Written zero cents drop the ending, while a missing
    // separator adds "con 00/100", so "1234,00" and "1234" read differently. Unlike the plain
    // number, "-0,50" keeps its "menos". The currency name is trimmed but never made singular.
    const CasoImporte casos[] = {
        {"centavos de un digito", "1234,5", "Pesos", "mil doscientos treinta y cuatro Pesos con 50/100"},
        {"sin separador", "1234", "Pesos", "mil doscientos treinta y cuatro Pesos con 00/100"},
        {"centavos con cero", "1234,05", "Pesos", "mil doscientos treinta y cuatro Pesos con 05/100"},
        {"centavos cero", "1234,00", "Pesos", "mil doscientos treinta y cuatro Pesos"},
        {"centavos cortados, no redondeados", "1234,999", "Pesos", "mil doscientos treinta y cuatro Pesos con 99/100"},
        {"sin moneda", "0,5", "", "cero con 50/100"},
        {"sin moneda sin separador", "7", "", "siete con 00/100"},
        {"signo", "-100,50", "Pesos", "menos cien Pesos con 50/100"},
        {"menos de un peso negativo conserva el signo", "-0,50", "Pesos", "menos cero Pesos con 50/100"},
        {"blanco dentro", "1 234,5", "Pesos", "mil doscientos treinta y cuatro Pesos con 50/100"},
        {"moneda recortada", "1,10", "  Dolares  ", "un Dolares con 10/100"},
        {"moneda extranjera", "2000000,01", "Dolar Estadounidense", "dos millones Dolar Estadounidense con 01/100"},
        {"centavos no numericos", "15,xx", "Pesos", "quince Pesos"},
    };
    // Length 0 means no padding or cutting. The fourth argument, "Centavos", appears in none of
    // the expected texts.
    for (const auto& c : casos)
        EXPECT_EQ(ImporteEnLetras(QString::fromUtf8(c.importe), 0, QString::fromUtf8(c.moneda), QStringLiteral("Centavos")),
                  QString::fromUtf8(c.letras))
            << c.regla << ": " << c.importe;
}

TEST_F(ImporteEnLetrasTest, LargoDelCampo) {
    // The full text has 19 characters, so a length of 20 adds one blank.
    EXPECT_EQ(ImporteEnLetras(QStringLiteral("1,5"), 20, QStringLiteral("Pesos")), QStringLiteral("un Pesos con 50/100 "));
    // A length of 8 cuts the same text right after the currency, and the cents are lost without
    // notice.
    EXPECT_EQ(ImporteEnLetras(QStringLiteral("1,5"), 8, QStringLiteral("Pesos")), QStringLiteral("un Pesos"));
    // Without a separator the field holds the words and the zero cents follow it.
    EXPECT_EQ(ImporteEnLetras(QStringLiteral("3"), 12, QStringLiteral("Pesos")),
              QStringLiteral("tres Pesos   con 00/100"));
}

TEST_F(ImporteEnLetrasTest, SeparadorDelLocaleDelPrograma) {
    // Here the dot is the decimal mark and the comma groups digits, so "12,5" is read as 125 and,
    // having no decimal mark, ends in "con 00/100".
    vb::FijaLocalePrograma(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ImporteEnLetras(QStringLiteral("1234.5"), 0, QStringLiteral("Pesos")),
              QStringLiteral("mil doscientos treinta y cuatro Pesos con 50/100"));
    // A comma is no decimal mark here: the whole text is the integer part.
    EXPECT_EQ(ImporteEnLetras(QStringLiteral("12,5"), 0, QStringLiteral("Pesos")),
              QStringLiteral("ciento veinticinco Pesos con 00/100"));
}

}  // namespace
