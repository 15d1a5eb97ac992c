// The workbook class written to real files and read back from the archive's parts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/CarpetasAisladas.h"
#include "common/LectorLibro.h"
#include "platform/sheet/LibroHoja.h"

using hoja::LibroHoja;
using prueba::LeeLibro;

namespace {

// Builds workbooks in a temporary folder and checks the cells, styles, column widths and file
// rights found on disk afterwards. The calls follow one order: Abre starts a file, the cell calls
// fill it, and Guarda finishes it or Descarta drops it. A bad value or a row that comes too late
// is reported by a false Guarda, not at the call that caused it. Restos lists what the folder
// holds, hidden names included, so a working file left beside the destination is noticed.
QStringList Restos(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Style and value calls for one cell work in either order: A1 gets its text before its border and
// fill, B2 its number format before its number. Row 2 is also filled out of column order, B and C
// before A.
TEST(LibroHoja, ValoresYFormatosVuelvenDelArchivo) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("libro.xlsx"));
    LibroHoja l;
    ASSERT_TRUE(l.Abre(ruta, 2));
    l.Texto(1, 1, QStringLiteral("Descripción"));
    l.Borde(1, 1);
    l.Relleno(1, 1, 5);
    l.ColorLetra(1, 1, 16777215);
    l.Negrita(1, 1);
    l.FormatoNumero(2, 2, QStringLiteral("#,##0.00"));
    l.Numero(2, 2, 1234.5);
    l.FormatoNumero(2, 3, QStringLiteral("@"));
    // The text must keep its leading zeros; stored as a number it would come back as 123.
    l.Texto(2, 3, QStringLiteral("00123"));
    l.Relleno(2, 3, 15);
    l.ColorLetra(2, 1, 255);
    l.TamanoLetra(2, 1, 16);
    l.Texto(2, 1, QStringLiteral("Título"));
    l.Fecha(3, 1, QDate(2024, 3, 5));
    l.FormatoNumero(3, 1, QStringLiteral("dd/mm/yyyy"));
    l.Hora(3, 2, QTime(14, 30));
    l.Formula(4, 2, QStringLiteral("=SUM(B2:B3)"));
    l.AnchoColumna(1, 1200 / 90.0);
    // A width of 0 hides the column, which the oculta check below confirms.
    l.AnchoColumna(2, 0);
    l.Apaisado();
    ASSERT_TRUE(l.Guarda()) << l.Error().toStdString();

    const auto r = LeeLibro(ruta);
    ASSERT_TRUE(r.valido);
    EXPECT_EQ(r.hojas, 2);
    EXPECT_EQ(r.Celda("A1").valor, QStringLiteral("Descripción"));
    EXPECT_TRUE(r.Celda("A1").borde);
    EXPECT_EQ(r.Celda("A1").relleno, QStringLiteral("0000FF"));
    EXPECT_EQ(r.Celda("A1").colorLetra, QStringLiteral("FFFFFF"));
    EXPECT_TRUE(r.Celda("A1").negrita);
    // A number cell carries no type in the sheet's XML, because a cell without one is taken as
    // numeric.
    EXPECT_EQ(r.Celda("B2").tipo, QString());
    EXPECT_EQ(r.Celda("B2").valor, QStringLiteral("1234.5"));
    EXPECT_EQ(r.Celda("B2").formatoNumero, QStringLiteral("#,##0.00"));
    EXPECT_EQ(r.Celda("C2").valor, QStringLiteral("00123"));
    EXPECT_EQ(r.Celda("C2").formatoNumero, QStringLiteral("@"));
    EXPECT_EQ(r.Celda("C2").relleno, QStringLiteral("C0C0C0"));
    EXPECT_EQ(r.Celda("A2").colorLetra, QStringLiteral("FF0000"));  // 255 is red in the program's colours
    EXPECT_EQ(r.Celda("A2").tamano, 16);
    EXPECT_EQ(r.Celda("A3").valor, QStringLiteral("45356"));  // 5 March 2024 as a serial day
    EXPECT_EQ(r.Celda("A3").formatoNumero, QStringLiteral("dd/mm/yyyy"));
    // A time is stored as a fraction of a day, so 14:30 becomes 14.5 / 24, about 0.604.
    EXPECT_NEAR(r.Celda("B3").valor.toDouble(), 14.5 / 24, 1e-9);
    // The leading equals sign given to Formula is not part of what the file stores.
    EXPECT_EQ(r.Celda("B4").formula, QStringLiteral("SUM(B2:B3)"));
    EXPECT_NEAR(r.columnas.value(1).ancho, 1200 / 90.0 + 0.71, 0.1);  // padding added, rounded to pixels
    EXPECT_TRUE(r.columnas.value(2).oculta);
    EXPECT_TRUE(r.apaisado);
    EXPECT_EQ(Restos(dir.path()), QStringList{QStringLiteral("libro.xlsx")});
}

// AjustaColumnas comes after the cells, since it goes by their contents. Column 1 has to fit 30
// characters, not the 3 of its first row. In column 2 the date shows as 31/01/2024, ten
// characters, so a width over 10 means the formatted text was measured and not the five-digit
// serial day.
TEST(LibroHoja, FormatoDeColumnaYAjusteAlTextoMasLargo) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("c.xlsx"));
    LibroHoja l;
    ASSERT_TRUE(l.Abre(ruta));
    l.Texto(1, 1, QStringLiteral("abc"));
    l.FormatoColumna(2, QStringLiteral("dd/mm/yyyy"));
    l.Fecha(2, 2, QDate(2024, 1, 31));
    l.Texto(3, 1, QString(30, QLatin1Char('x')));
    l.AjustaColumnas();
    ASSERT_TRUE(l.Guarda());
    const auto r = LeeLibro(ruta);
    EXPECT_EQ(r.Celda("B2").formatoNumero, QStringLiteral("dd/mm/yyyy"));
    EXPECT_GT(r.columnas.value(1).ancho, 30);
    EXPECT_LT(r.columnas.value(1).ancho, 33);
    EXPECT_GT(r.columnas.value(2).ancho, 10);
}

TEST(LibroHoja, UnMismoEstiloEsUnSoloFormato) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f.xlsx"));
    LibroHoja l;
    ASSERT_TRUE(l.Abre(ruta));
    for (int f = 1; f <= 500; ++f) {
        l.Relleno(f, 1, 15);
        l.Numero(f, 1, f);
    }
    ASSERT_TRUE(l.Guarda());
    const auto r = LeeLibro(ruta);
    EXPECT_EQ(r.UltimaFila(), 500);
    EXPECT_EQ(r.Celda("A500").relleno, QStringLiteral("C0C0C0"));
    // Count the distinct styles: one default and the grey fill.
    QSet<QString> vistos;
    for (const auto& c : r.celdas) vistos.insert(c.relleno);
    EXPECT_EQ(vistos.size(), 1);
}

// Guarda must fail without touching the file already at the destination, and without leaving its
// own working file in the folder.
TEST(LibroHoja, UnaFallaDejaElDestinoComoEstaba) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("previo.xlsx"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    LibroHoja l;
    ASSERT_TRUE(l.Abre(ruta));
    l.Texto(1, 1, QString(40000, QLatin1Char('a')));  // beyond a cell's 32,767 characters
    EXPECT_FALSE(l.Guarda());
    EXPECT_FALSE(l.Error().isEmpty());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior"));
    EXPECT_EQ(Restos(dir.path()), QStringList{QStringLiteral("previo.xlsx")});
}

// The workbook takes the rights of the file it replaces, from its first byte; a new one the
// umask's.
TEST(LibroHoja, DerechosDelArchivoQueReemplaza) {
    struct Caso {
        const char* regla;
        int previo;  // -1: no file before
        mode_t esperado;
    };
    const Caso casos[] = {
        {"solo del usuario", 0600, 0600},
        {"leido por el grupo", 0640, 0640},
        {"nuevo, con la mascara", -1, 0644},
    };
    // The mask belongs to the whole process, so the old one is kept to be put back at the end.
    // With 022 a new file asked for with 0666 gets 0644.
    const mode_t mascara = ::umask(022);
    for (const auto& c : casos) {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("libro.xlsx"));
        if (c.previo >= 0) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("anterior");
            f.close();
            // The rights are set with chmod because those given at creation depend on the mask.
            ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), static_cast<mode_t>(c.previo)), 0);
        }
        LibroHoja l;
        ASSERT_TRUE(l.Abre(ruta)) << c.regla;
        // The file being written already has them.
        QStringList restos = Restos(dir.path());
        // Between Abre and Guarda the data goes to a second file in the same folder. The
        // destination's own name is taken out of the list, which does nothing in the case with no
        // previous file, and exactly one name must remain.
        restos.removeAll(QStringLiteral("libro.xlsx"));
        ASSERT_EQ(restos.size(), 1) << c.regla;
        EXPECT_EQ(prueba::Modo(dir.filePath(restos.first())), c.esperado) << c.regla;
        l.Texto(1, 1, QStringLiteral("x"));
        ASSERT_TRUE(l.Guarda()) << c.regla << l.Error().toStdString();
        EXPECT_EQ(prueba::Modo(ruta), c.esperado) << c.regla;
        EXPECT_EQ(LeeLibro(ruta).Celda("A1").valor, QStringLiteral("x")) << c.regla;
    }
    ::umask(mascara);
}

TEST(LibroHoja, CarpetaInexistenteYDescarte) {
    QTemporaryDir dir;
    LibroHoja l;
    // The failure may show at either call, so both are joined. The same object must be usable
    // again after it.
    EXPECT_FALSE(l.Abre(dir.filePath(QStringLiteral("no/existe/x.xlsx"))) && l.Guarda());
    const QString ruta = dir.filePath(QStringLiteral("d.xlsx"));
    ASSERT_TRUE(l.Abre(ruta));
    l.Texto(1, 1, QStringLiteral("x"));
    l.Descarta();
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_TRUE(Restos(dir.path()).isEmpty());
}

// A row accepts cells until it has gone to the file. The order 1, 3, 2, 3 works, while 1, 2, 1
// fails because row 1 went out when row 2 began. The second half also opens the same object again
// after a successful save.
TEST(LibroHoja, FilasPendientesEnCualquierOrdenYUnaYaEscritaEsFalla) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("o.xlsx"));
    LibroHoja l;
    ASSERT_TRUE(l.Abre(ruta));
    l.Texto(1, 1, QStringLiteral("uno"));
    l.Texto(3, 1, QStringLiteral("tres"));
    l.Texto(2, 1, QStringLiteral("dos"));  // still pending: goes out before row 3
    l.Texto(3, 2, QStringLiteral("tres b"));
    ASSERT_TRUE(l.Guarda());
    const auto r = LeeLibro(ruta);
    EXPECT_EQ(r.Celda("A1").valor, QStringLiteral("uno"));
    EXPECT_EQ(r.Celda("A2").valor, QStringLiteral("dos"));
    EXPECT_EQ(r.Celda("B3").valor, QStringLiteral("tres b"));

    const QString otra = dir.filePath(QStringLiteral("p.xlsx"));
    ASSERT_TRUE(l.Abre(otra));
    l.Texto(1, 1, QStringLiteral("uno"));
    l.Texto(2, 1, QStringLiteral("dos"));
    l.Texto(1, 2, QStringLiteral("tarde"));  // row 1 is already in the file
    EXPECT_FALSE(l.Guarda());
    EXPECT_FALSE(QFile::exists(otra));
}

// These colours have red in the high byte, so 0x0000FF is blue, whereas ColorLetra takes red in
// the low byte. Indexes 0 and 57 give 0, the same value as black.
TEST(LibroHoja, Paleta) {
    EXPECT_EQ(LibroHoja::ColorPaleta(5), 0x0000FFu);
    EXPECT_EQ(LibroHoja::ColorPaleta(15), 0xC0C0C0u);
    EXPECT_EQ(LibroHoja::ColorPaleta(0), 0u);
    EXPECT_EQ(LibroHoja::ColorPaleta(57), 0u);
}

}  // namespace
