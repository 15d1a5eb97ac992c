// The tax authority's voucher-type and identity-document codes.
#include "common/BaseDePrueba.h"
#include "taxauthority/CodigosAfip.h"

namespace {

TEST(CodigosAfip, TipoDeComprobantePorTipoLetraYFacturaDeCredito) {
    struct Caso {
        const char* tc;
        const char* letra;
        bool credito;
        int codigo;
    };
    // The type is matched without regard to case or outer blanks, the letter without regard to
    // case only, so " A" gives 0, the result for a pair with no code. "FCA" with an empty letter
    // gives 1, just as "FC" with "A" does. Credit invoices add 200 for letters A, B and C (6
    // becomes 206), but M keeps its code: 51 either way.
    const Caso casos[] = {
        {"FC", "A", false, 1},    {"ND", "A", false, 2},    {"NC", "A", false, 3},
        {"FC", "B", false, 6},    {"ND", "B", false, 7},    {"NC", "B", false, 8},
        {"FC", "C", false, 11},   {"ND", "C", false, 12},   {"NC", "C", false, 13},
        {"FC", "M", false, 51},   {"ND", "M", false, 52},   {"NC", "M", false, 53},
        {"FC", "b", false, 6},    {"fc", "a", false, 1},    {"FC  ", "A", false, 1},
        {"  FC", "A", false, 1},  {"FC", "E", false, 0},    {"FC", " A", false, 0},
        {"PD", "A", false, 0},    {"", "", false, 0},       {"FCA", "", false, 1},
        {"FC", "A", true, 201},   {"ND", "A", true, 202},   {"NC", "A", true, 203},
        {"FC", "B", true, 206},   {"ND", "B", true, 207},   {"NC", "B", true, 208},
        {"FC", "C", true, 211},   {"ND", "C", true, 212},   {"NC", "C", true, 213},
        {"FC", "M", true, 51},    {"NC", "M", true, 53},    {"RM", "R", true, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ObtieneTipoCpteAfip(QString::fromUtf8(c.tc), QString::fromUtf8(c.letra), c.credito), c.codigo)
            << "'" << c.tc << "' '" << c.letra << "' credito " << c.credito;
}

class CodigosAfipDocumento : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Codes are stored right-aligned to four characters, while the tests ask for "10" or "2"
        // unpadded, so the lookup has to bridge the padding.
        const char* filas[][2] = {
            {"  10", "C.U.I.T."}, {"  11", "cuil"},          {"  12", "C D I"},     {"  13", "L.E."},
            {"  14", "lc"},       {"  15", "CI_EXTRANJERA"}, {"  16", "C.I. Extranjera"},
            {"  17", "D.N.I"},    {"  18", "Pasaporte"},     {"  19", "CEDULA"},    {"  20", "O'Higgins"},
            {"   2", "DNI"},
        };
        // SQLValue supplies the quotes around each value, which is why the placeholders have none;
        // "O'Higgins" needs its inner quote escaped to be stored.
        for (const auto& f : filas)
            Ejecuta(QStringLiteral("INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES (%1, %2)")
                        .arg(db->SQLValue(QString::fromUtf8(f[0])), db->SQLValue(QString::fromUtf8(f[1]))));
        // Drops the inserts from the record of statements, so the next test can take an empty
        // Construidas() as proof that no query was built.
        LimpiaSentencias();
    }
};

TEST_F(CodigosAfipDocumento, CodigosFijosSinLeerLaTabla) {
    struct Caso {
        const char* tipo;
        int codigo;
    };
    // "2" is in the table as DNI: the fixed code wins and the table is not read.
    const Caso casos[] = {{"1", 80}, {" 2 ", 86}, {"3", 96}, {"4", 89}, {"80", 80}, {"  80", 80}};
    for (const auto& c : casos) EXPECT_EQ(ObtieneTipoDocAfip(QString::fromUtf8(c.tipo)), c.codigo) << c.tipo;
    // Checked once after the loop: a query built for any of the codes above would show here.
    EXPECT_TRUE(Construidas().isEmpty()) << Construidas().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CodigosAfipDocumento, PorLaDescripcionDeLaTabla) {
    struct Caso {
        const char* tipo;
        int codigo;
    };
    // Descriptions are compared without case, dots, blanks or underscores: "C D I" gives 87, and
    // both spellings of the foreign identity card give 91. An unrecognised description, a code
    // with no row and an empty code all give 99. The last entry must find no row as well; its
    // quotes are part of the value looked up, not of the SQL.
    const Caso casos[] = {
        {"10", 80}, {"11", 86}, {"12", 87}, {"13", 89}, {"14", 90}, {"15", 91},
        {"16", 91}, {"17", 96}, {"18", 94}, {"19", 99}, {"20", 99}, {"99", 99},
        {"", 99},   {"x' OR '1'='1", 99},
    };
    for (const auto& c : casos) EXPECT_EQ(ObtieneTipoDocAfip(QString::fromUtf8(c.tipo)), c.codigo) << c.tipo;
}

}  // namespace
