// List membership, file copies and existence, accounting periods and repeated SQL conditions.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/BaseDePrueba.h"
#include "platform/Currency.h"
#include "platform/vb/VB.h"
#include "routines/ModRutinasVarias.h"

namespace {

// Checks the general routines against real files, a real database and plain values. The two file
// helpers prepare and read back the contents that the copy cases compare, inside a temporary
// folder that each test gets anew. The membership and SQL-condition cases need neither files nor
// tables. The period cases insert two accounting years and then inspect both the answer and the
// statement built for it. A read that fails yields a marker text instead of an empty array, so it
// cannot pass for an empty file.
QByteArray LeeArchivoRutina(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se pudo leer>");
}

// A failed ASSERT leaves only this helper, not the test that called it. The file closes when the
// helper returns, so the data is on hand for the next step.
void EscribeArchivoRutina(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(datos), datos.size());
}

TEST(EstaEnArray, ValoresUnoPorUno) {
    // The comma in "1,5" below is a decimal sign only under a locale such as this one.
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_TRUE(EstaEnArray(QStringLiteral("fc"), "FC", "ND"));
    EXPECT_TRUE(EstaEnArray(QStringLiteral("TKFC"), "FC", "ND", "TK", "TKFC"));
    EXPECT_FALSE(EstaEnArray(QStringLiteral("TK"), "FC", "ND", "TKFC"));
    EXPECT_TRUE(EstaEnArray(QStringLiteral("FC  "), "fc"));          // trailing blanks do not count
    EXPECT_FALSE(EstaEnArray(QStringLiteral("  FC"), "FC"));         // leading ones do
    EXPECT_TRUE(EstaEnArray(2, "1", "2"));                           // a number against number texts
    EXPECT_TRUE(EstaEnArray(2.0, 1, 2));
    // The amount is parsed from text with a point and compared with text that has a comma, so the
    // match has to be by value and not by spelling.
    EXPECT_TRUE(EstaEnArray(QVariant::fromValue(*Currency::DesdeTexto(QStringLiteral("1.5"))), "1,5"));
    EXPECT_TRUE(EstaEnArray(QVariant(), ""));                        // an empty value is ""
    EXPECT_FALSE(EstaEnArray(QStringLiteral("x"), QVariant()));
    // A pair that cannot be compared ends the search, even before a later equal element.
    EXPECT_FALSE(EstaEnArray(QStringLiteral("abc"), 1, "abc"));
    EXPECT_TRUE(EstaEnArray(QStringLiteral("abc"), "abc", 1));
}

// A list given as the first candidate takes the place of the separate arguments. Its items are
// compared by the same rules, so "nd" finds "ND", and an empty list finds nothing.
TEST(EstaEnArray, UnaListaComoPrimerArgumento) {
    EXPECT_TRUE(EstaEnArray(QStringLiteral("nd"), QStringList{QStringLiteral("NC"), QStringLiteral("ND")}));
    EXPECT_TRUE(EstaEnArray(QStringLiteral("nd"), QVariantList{QStringLiteral("NC"), QStringLiteral("ND")}));
    // The first item is a list: only it is searched.
    EXPECT_FALSE(EstaEnArray(QStringLiteral("x"), QVariantList{QVariant(QStringList{QStringLiteral("a")}), QStringLiteral("x")}));
    EXPECT_TRUE(EstaEnArray(QStringLiteral("a"), QVariantList{QVariant(QStringList{QStringLiteral("a")}), QStringLiteral("x")}));
    EXPECT_FALSE(EstaEnArray(QStringLiteral("a"), QVariantList{}));
    EXPECT_FALSE(EstaEnArray(QStringLiteral("a"), QStringList{}));
}

// Derives straight from the gtest base, as no database is needed. The folder is a member, so it is
// removed with its contents when the test object is destroyed.
class Archivos : public ::testing::Test {
protected:
    QString Ruta(const QString& nombre) const { return carpeta.filePath(nombre); }
    QTemporaryDir carpeta;
};

TEST_F(Archivos, CopiaArchivoByteAByte) {
    QByteArray datos(100000, '\0');
    // The i / 256 term keeps blocks of 256 bytes from being alike: byte 0 is 0, while byte 256 is
    // (1792 + 1) & 0xFF = 1. A block copied twice or out of place would therefore show, and so
    // would a change to any byte value.
    for (int i = 0; i < datos.size(); ++i) datos[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    EscribeArchivoRutina(Ruta("origen.bin"), datos);
    EscribeArchivoRutina(Ruta("destino.bin"), QByteArray(200000, 'x'));  // longer: must be cut
    EXPECT_TRUE(CopiaArchivo(Ruta("origen.bin"), Ruta("destino.bin")));
    EXPECT_EQ(LeeArchivoRutina(Ruta("destino.bin")), datos);

    EscribeArchivoRutina(Ruta("vacio.txt"), QByteArray());
    EXPECT_TRUE(CopiaArchivo(Ruta("vacio.txt"), Ruta("copia vacia.txt")));
    // Existence comes first because QFile also reports size 0 for a missing file, and the next
    // check would then pass without a copy.
    ASSERT_TRUE(QFile::exists(Ruta("copia vacia.txt")));
    EXPECT_EQ(QFile(Ruta("copia vacia.txt")).size(), 0);

    // Quoted paths, as settings hold them.
    EXPECT_TRUE(CopiaArchivo(QLatin1Char('"') + Ruta("origen.bin") + QLatin1Char('"'), Ruta("otra.bin")));
    EXPECT_EQ(LeeArchivoRutina(Ruta("otra.bin")), datos);
}

// A source that cannot be copied must be detected before the destination is opened for writing, or
// an empty file would be left behind.
TEST_F(Archivos, CopiaArchivoSinOrigenNoEscribeNada) {
    EXPECT_FALSE(CopiaArchivo(Ruta("no existe.txt"), Ruta("destino.txt")));
    EXPECT_FALSE(QFile::exists(Ruta("destino.txt")));
    EXPECT_FALSE(CopiaArchivo(carpeta.path(), Ruta("destino.txt")));  // a folder is no file
    EXPECT_FALSE(QFile::exists(Ruta("destino.txt")));
    // A destination that cannot be written.
    EscribeArchivoRutina(Ruta("origen.txt"), "hola");
    // The parent folders do not exist, and the copy reports failure rather than creating them.
    EXPECT_FALSE(CopiaArchivo(Ruta("origen.txt"), Ruta("no/hay/carpeta.txt")));
}

// Opening the destination for writing would truncate the source before it was read, so equal paths
// need their own handling. The result still counts as success.
TEST_F(Archivos, CopiaArchivoSobreSiMismoNoLoBorra) {
    EscribeArchivoRutina(Ruta("mismo.txt"), "contenido");
    EXPECT_TRUE(CopiaArchivo(Ruta("mismo.txt"), Ruta("mismo.txt")));
    EXPECT_EQ(LeeArchivoRutina(Ruta("mismo.txt")), QByteArray("contenido"));
}

// Surrounding quotes are dropped and letter case is ignored, even where the file system tells
// cases apart. A folder, an empty path and a bare pair of quotes all count as not existing.
TEST_F(Archivos, ExisteArchivoSinComillas) {
    EscribeArchivoRutina(Ruta("Logo Empresa.jpg"), "x");
    EXPECT_TRUE(ExisteArchivoSinComillas(Ruta("Logo Empresa.jpg")));
    EXPECT_TRUE(ExisteArchivoSinComillas(QLatin1Char('"') + Ruta("Logo Empresa.jpg") + QLatin1Char('"')));
    EXPECT_TRUE(ExisteArchivoSinComillas(Ruta("LOGO EMPRESA.JPG")));  // names as settings write them
    EXPECT_FALSE(ExisteArchivoSinComillas(Ruta("otro.jpg")));
    EXPECT_FALSE(ExisteArchivoSinComillas(carpeta.path()));
    EXPECT_FALSE(ExisteArchivoSinComillas(QString()));
    EXPECT_FALSE(ExisteArchivoSinComillas(QStringLiteral("\"\"")));
}

// Pins the exact text, blanks included: the field name brings its own blanks and so does " OR ",
// hence the double blank after OR.
TEST(ArmaCondicionSQL, Tabla) {
    struct Caso {
        QStringList valores;
        const char* comilla;
        // Held as a variant because the flag arrives in several forms: true and the text "-1" add
        // the null test, false and 0 do not.
        QVariant esNulo;
        short soloNoVacios;
        const char* esperado;
    };
    // With soloNoVacios at 1, blank values after the first are dropped: "A1", " ", "", "C3" leaves
    // two conditions. With no quote character numbers go in bare, but a text that is not a number
    // is quoted all the same. An empty list gives "1=0", which matches no row, unless the null
    // test is wanted; then that test stands alone.
    const Caso casos[] = {
        {{"A1", "B2"}, "'", false, 0, " idarticulo ='A1' OR  idarticulo ='B2'"},
        {{"A1"}, "'", true, 0, " idarticulo ='A1' OR  idarticulo  is null "},
        {{"A1"}, "'", QStringLiteral("-1"), 0, " idarticulo ='A1' OR  idarticulo  is null "},
        {{"A1"}, "'", 0, 0, " idarticulo ='A1'"},
        {{"A1", " ", "", "C3"}, "'", false, 1, " idarticulo ='A1' OR  idarticulo ='C3'"},
        {{"A1", " "}, "'", false, 0, " idarticulo ='A1' OR  idarticulo =' '"},
        {{"", "B2"}, "'", false, 1, " idarticulo ='' OR  idarticulo ='B2'"},   // element 0 always
        {{"O'Brien"}, "'", false, 0, " idarticulo ='O''Brien'"},
        {{"x' OR 1=1 --"}, "'", false, 0, " idarticulo ='x'' OR 1=1 --'"},
        {{"12", "-3.5"}, "", false, 0, " idarticulo =12 OR  idarticulo =-3.5"},
        {{"1 OR 1=1"}, "", false, 0, " idarticulo ='1 OR 1=1'"},
        {{}, "'", false, 0, "1=0"},
        {{}, "'", true, 0, " idarticulo  is null "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ArmaCondicionSQL(QStringLiteral(" idarticulo "), QStringLiteral("="), c.valores, QStringLiteral(" OR "),
                                   QString::fromUtf8(c.comilla), c.esNulo, c.soloNoVacios),
                  QString::fromUtf8(c.esperado))
            << c.valores.join(QLatin1Char('|')).toStdString();
}

// Holds two years that meet without a gap, 25 and 26, so that the dates on either side of the
// boundary can be told apart.
class PeriodoEjercicio : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta(QStringLiteral("INSERT INTO MV_EJERCICIOS (PERIODO, DESCRIPCION, [FECHA DESDE], [FECHA HASTA]) "
                               "VALUES (25, 'EJ 2025', '2025-01-01 00:00:00', '2025-12-31 00:00:00')"));
        Ejecuta(QStringLiteral("INSERT INTO MV_EJERCICIOS (PERIODO, DESCRIPCION, [FECHA DESDE], [FECHA HASTA]) "
                               "VALUES (26, 'EJ 2026', '2026-01-01 00:00:00', '2026-12-31 00:00:00')"));
        // Forgets the inserts above, so that a test can count just the statements of its own call.
        LimpiaSentencias();
    }
};

// Texts are read day first. A date outside both years and a text that is no date give the same
// answer, 1.
TEST_F(PeriodoEjercicio, PeriodoDeLaFecha) {
    struct Caso {
        const char* fecha;
        short periodo;
    };
    // The end of year 26 is stored as midnight of 31/12/2026. Compared with its time, 18:30 that
    // day would fall after the end, so the time has to be dropped to get 26.
    const Caso casos[] = {
        {"14/12/2026", 26},
        {"01/01/2026", 26},
        {"31/12/2025", 25},
        {"31/12/2026 18:30", 26},  // the time does not move a date out of its year
        {"15/06/2030", 1},
        {"abc", 1},
        {"", 1},
    };
    for (const Caso& c : casos) EXPECT_EQ(ObtienePeriodoEjercicio(QString::fromUtf8(c.fecha)), c.periodo) << c.fecha;
    // A real date value is accepted as well as text.
    EXPECT_EQ(ObtienePeriodoEjercicio(QDate(2025, 3, 1)), 25);
}

// The statement must carry the date as year-month-day, whatever form the text had, so the server
// cannot swap day and month. One query is enough for an answer.
TEST_F(PeriodoEjercicio, FechaSinTextoRegionalEnLaSentencia) {
    EXPECT_EQ(ObtienePeriodoEjercicio(QStringLiteral("14/12/2026")), 26);
    // Must stop the test on a mismatch, because first() may not be called on an empty list.
    ASSERT_EQ(Construidas().size(), 1);
    EXPECT_EQ(Construidas().first(),
              QStringLiteral("Select * from MV_EJERCICIOS  with(nolock)  where [FECHA DESDE] <= '2026-12-14 00:00:00' "
                             "and [FECHA HASTA] >= '2026-12-14 00:00:00'"));
    // A text that is no date reaches no statement.
    LimpiaSentencias();
    EXPECT_EQ(ObtienePeriodoEjercicio(QStringLiteral("14/12/2026' OR 1=1 --")), 1);
    EXPECT_TRUE(Construidas().isEmpty());
}

}  // namespace
