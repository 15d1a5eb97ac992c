// The utility library's text, number and error-box operations.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <random>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>

#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/CajaError.h"
#include "platform/utilidades/Textos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "common/Literales.h"

namespace {

using literales::T;

// Checks the helpers for text, numbers, paths, dates and error boxes, with tables of inputs and
// expected answers run through loops. Where Qt or the C library has an answer of its own, the
// helper is compared with it, over chosen and over generated texts. The fixture sets the Argentine
// Spanish locale first, because decimal commas depend on it, and afterwards releases the clock and
// the log path. TrataErrorTest builds on it with a temporary log and a fixed time, so whole log
// lines can be compared. A dlg::Guion answers the boxes, save in the test that presses the real
// one.
class UtilidadesTest : public ::testing::Test {
protected:
    void SetUp() override { vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    // The clock and the log path are process-wide and would reach later tests if left set.
    // TrataErrorTest, which sets both, has no TearDown of its own and relies on this one.
    void TearDown() override {
        vb::FijaAhora(QDateTime());
        Utilidades::FijaArchivoLogErrores(QString());
    }
};

TEST(IgualTexto, ComoLaBaseCompara) {
    struct Caso { const char* a; const char* b; bool igual; };
    // Case and blanks at the end do not count; blanks at the start or inside do, and so do
    // accents. "  " equals "" because all its blanks are at the end.
    const Caso casos[] = {
        {"SI", "SI", true},   {"si", "SI", true},  {"SI  ", "SI", true}, {" SI", "SI", false},
        {"", "SI", false},    {"", "", true},      {"  ", "", true},     {"S I", "SI", false},
        {"Sí", "SI", false},  {"abc", "ABC ", true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(IgualTexto(T(c.a), T(c.b)), c.igual) << "'" << c.a << "' / '" << c.b << "'";
        // The comparison must not depend on which side carries the blanks or the small letters, so
        // it is asked both ways round.
        EXPECT_EQ(IgualTexto(T(c.b), T(c.a)), c.igual) << "'" << c.b << "' / '" << c.a << "'";
        // An accented letter has other bytes in Latin-1 than in UTF-8 (í is ED against C3 AD), so
        // a text holding one would not reach the literal form as the same characters.
        if (QString::fromUtf8(c.b).toLatin1() == c.b)  // the literal form reads plain characters
            EXPECT_EQ(IgualTexto(T(c.a), c.b), c.igual) << "'" << c.a << "' / literal '" << c.b << "'";
    }
}

// The quick comparison answers as Qt's own, letters outside plain ones included (the Kelvin sign
// and the long s fold to plain letters, a character beyond 16 bits to its small form).
TEST(Textos, IgualSinMayusculasComoQt) {
    // The signs at the end guard the folding of letters: "[" and "{" (5B and 7B), like "@" and "`"
    // (40 and 60), are 0x20 apart, just as a capital and its small letter are. A comparison that
    // merely ignored that bit would call them equal.
    const char* textos[] = {"", "a", "A", "abc", "ABC", "abd", "ab", "Código", "CÓDIGO", "CODIGO", "código ",
                            "k", "\u212A", "s", "\u017F", "SS", "\u00DF", "\U00010400x", "\U00010428X",
                            "\U00010428Y", "x\U00010400", "X\U00010428", "İ", "i", "ı", "a\u0301", "A\u0301",
                            "[]", "{}", "@", "`"};
    QStringList lista;
    for (const char* t : textos) lista << QString::fromUtf8(t);
    // Pairs every text with every text, itself included, so both orders are covered.
    for (const QString& a : lista)
        for (const QString& b : lista) {
            const bool qt = a.compare(b, Qt::CaseInsensitive) == 0;
            EXPECT_EQ(IgualSinMayusculas(a, b), qt) << a.toStdString() << " / " << b.toStdString();
            const QByteArray latin = b.toLatin1();
            // toLatin1 loses what does not fit, so only a text that survives the way there and
            // back has a Latin-1 form to compare; the others still take part as the left side.
            if (QString::fromLatin1(latin) == b)
                EXPECT_EQ(IgualSinMayusculas(a, QLatin1StringView(latin)), qt)
                    << a.toStdString() << " / latin " << b.toStdString();
        }
}

// ASCII texts in capitals as Qt puts them; any other character left as it is, and the test
// that tells which texts are ASCII.
TEST(Textos, MayusculasAsciiComoQtEnTextosAscii) {
    // "@" and "[" stand right beside A to Z, "`" and "{" right beside a to z, so a range one too
    // wide shows at once. In "ñandú" only the plain letters change: "ñANDú".
    struct {
        const char* texto;
        bool ascii;
        const char* mayusculas;
    } casos[] = {
        {"", true, ""}, {"abc|Def|xyz_09", true, "ABC|DEF|XYZ_09"}, {"@[`{~", true, "@[`{~"},
        {"ñandú", false, "ñANDú"}, {"stra\u00DFe", false, "STRA\u00DFE"}, {"\u212Aelvin", false, "\u212AELVIN"},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(EsAscii(t), c.ascii) << c.texto;
        EXPECT_EQ(MayusculasAscii(t), QString::fromUtf8(c.mayusculas)) << c.texto;
        // Qt is the measure only for ASCII texts: toUpper also raises ñ and turns ß into SS, which
        // this function leaves alone.
        if (c.ascii) EXPECT_EQ(MayusculasAscii(t), t.toUpper()) << c.texto;
    }
    // Every ASCII character alone.
    for (char16_t u = 0; u < 0x80; ++u) EXPECT_EQ(MayusculasAscii(QString(QChar(u))), QString(QChar(u)).toUpper()) << int(u);
}

// The quick search answers as Qt's own for every word a statement is searched for, in texts
// that hold it at the start, the end, split by a letter that only folds to a plain one, or not
// at all; a word of letters beyond plain ones goes to Qt.
TEST(Textos, ContieneSinMayusculasComoQt) {
    const char* textos[] = {"", "d", "DROP", "drop table x", "x dRoP", "DRO", "DR OP", "CREATE TRANSACTION",
                            "\u212Aey", "KEY", "tran\u017Fs", "TRAN\u017F", "TRANS", "ROLLBACK TRAN",
                            "DELET\u00C9", "DELETE", "@admin_x", "@ADMIN", "\U00010400DROP\U00010428",
                            "'ca\u00F1a' DELETE", "a\u0301drop", "İNSERT", "insert", "µ", "\u039C"};
    const char* palabras[] = {"DROP", "CREATE", "DELETE", "@ADMIN_", "TRANS", "KEY", "S", "", "INSERT",
                              "\xB5", "ASK", "SS"};
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        for (const char* p : palabras) {
            const QLatin1StringView palabra(p);
            EXPECT_EQ(ContieneSinMayusculas(texto, palabra), texto.contains(palabra, Qt::CaseInsensitive))
                << t << " / " << p;
        }
    }
    // Long texts, read eight characters at a time: the word at every place, cut at every place,
    // beside characters that only fold to plain letters.
    const QStringList piezas = {"DROP", "drop", "dR", "OP", "CREATE", "crea", "DELETE", "@admin_", "@ADMIN", "x", " ",
                                "\u212Aey", "tran\u017F", "\u00C9", "\U00010400", "\u00B5", "D", "d", "'", "_",
                                "a\u212A", "\u017F", "s"};
    // A fixed seed with plain remainders gives the same texts on any library, as the standard
    // fixes the sequence of mt19937 but not that of its distributions. A failure can therefore be
    // repeated.
    std::mt19937 azar(20261217);
    for (int k = 0; k < 20000; ++k) {
        QString texto;
        // Joins 0 to 39 pieces, at most 273 characters. Words also arise across joints: "dR"
        // followed by "OP" holds DROP, at whatever offset the earlier pieces leave it.
        for (int i = int(azar() % 40); i > 0; --i) texto += piezas[int(azar() % piezas.size())];
        for (const char* p : palabras) {
            const QLatin1StringView palabra(p);
            // Stops at the first difference, since one fault in the search could otherwise print
            // thousands of failures.
            ASSERT_EQ(ContieneSinMayusculas(texto, palabra), texto.contains(palabra, Qt::CaseInsensitive))
                << qPrintable(texto) << " / " << p;
        }
    }
}

TEST(IgualTexto, EsSI) {
    struct Caso { const char* valor; bool si; };
    // The rule is that of IgualTexto: blanks after the word are ignored, blanks before it are not,
    // and nothing but the whole word counts, so "S" and "SII" fail.
    const Caso casos[] = {{"SI", true}, {"si", true}, {"SI  ", true}, {" SI", false}, {"", false}, {"NO", false},
                          {"SII", false}, {"S", false}};
    for (const Caso& c : casos) EXPECT_EQ(EsSI(T(c.valor)), c.si) << "'" << c.valor << "'";
    // A rule that ignores leading blanks trims before asking.
    EXPECT_TRUE(EsSI(T(" SI").trimmed()));
}

TEST_F(UtilidadesTest, AjustaLargo) {
    struct Caso { const char* codigo; int ancho; const char* esperado; };
    // The digits decide the road. "  1 " holds only digits and blanks around them, so it is
    // trimmed and filled on the left to "   1"; "-1" or "1 2" counts as text and stays. A number
    // too long is cut, a text too long only loses its outer blanks, so "ELDELGRID" leaves wider
    // than the 4 asked for. With a width of zero or less the text's own length serves: "12  " is 4
    // long and gives "  12".
    const Caso casos[] = {
        // Numeric codes: right-aligned with blanks in the width.
        {"1", 4, "   1"},
        {"  1 ", 4, "   1"},
        {"1   ", 4, "   1"},
        {"0001", 4, "0001"},
        {"12345", 4, "1234"},      // a longer number keeps its leftmost digits
        {" 12345 ", 4, "1234"},
        {"123", 25, "                      123"},
        // Text codes no longer than the width come back as given: never filled, never trimmed.
        {"RM", 4, "RM"},
        {" RM ", 4, " RM "},
        {"RM  ", 4, "RM  "},
        {" A1", 4, " A1"},
        {"A 1", 4, "A 1"},         // inner blanks: a text code
        {"1 2", 4, "1 2"},
        {"1 2 ", 4, "1 2 "},
        {"-1", 4, "-1"},           // a sign makes it a text code
        {"1.5", 4, "1.5"},
        {"A1", 4, "A1"},
        {"NULL", 4, "NULL"},
        {"", 4, ""},
        {"   ", 4, "   "},
        {"    ", 4, "    "},
        // Longer text codes are trimmed, never cut.
        {"ELDELGRID", 4, "ELDELGRID"},
        {"'   1'", 4, "'   1'"},   // a quoted literal passes unchanged
        {"RM   ", 4, "RM"},
        {"  A 12 ", 4, "A 12"},
        {"     ", 4, ""},
        // No width: its own length, so a fitted code stays.
        {"   1", 0, "   1"},
        {"1", 0, "1"},
        {"12  ", 0, "  12"},
        {"ab ", 0, "ab "},
        {" ab", -1, " ab"},
    };
    for (const auto& c : casos) EXPECT_EQ(Utilidades::AjustaLargo(T(c.codigo), c.ancho), T(c.esperado)) << c.codigo << " " << c.ancho;
    // The same number with its blank on either side gives one and the same code.
    EXPECT_EQ(Utilidades::AjustaLargo(T(" 7"), 4), Utilidades::AjustaLargo(T("7 "), 4));
    EXPECT_EQ(Utilidades::AjustaLargo(Utilidades::AjustaLargo(T("7"), 4), 4), T("   7"));
    // Fitting twice gives what fitting once gives.
    for (const auto& c : casos) {
        // Holds also where the first pass changes the length: five blanks in a width of 4 become
        // "", and "" stays "".
        const QString una = Utilidades::AjustaLargo(T(c.codigo), c.ancho);
        EXPECT_EQ(Utilidades::AjustaLargo(una, c.ancho), una) << c.codigo << " " << c.ancho;
    }
}

TEST_F(UtilidadesTest, CuentaPalabras) {
    struct Caso { const char* texto; int palabras; };
    // Words are what lies between blanks, tabs and line ends, however many stand together; a comma
    // does not part them, so "uno,dos" is one.
    const Caso casos[] = {{"", 0}, {"   ", 0}, {"LEN", 1}, {"  select *  from t ", 4}, {"a\tb\r\nc", 3}, {"uno,dos", 1}};
    for (const auto& c : casos) EXPECT_EQ(Utilidades::CuentaPalabras(T(c.texto)), c.palabras) << c.texto;
}

TEST_F(UtilidadesTest, QuitaCaracteresYReemplaza) {
    const QString marca(QChar(255));
    struct Caso { QString texto; QString caracteres; QString esperado; };
    // The second text is a set of characters and not a sequence: with the mark and "|" given,
    // either one goes wherever it stands. The last case is put together from QChar(0) because a C
    // literal would end at the zero.
    const Caso casos[] = {
        {T("30-12.345.678/9 0"), T("-/. "), T("301234567890")},
        {T("L1") + marca + T("|L2") + marca + T("|"), marca + T("|"), T("L1L2")},
        {T("abc"), T(""), T("abc")},
        {T(",'x'"), T(",'"), T("x")},
        {T("a=b=c"), T("="), T("abc")},
        {QString(T("ab")) + QChar(0) + marca, QString(QChar(0)) + marca, T("ab")},
    };
    for (const auto& c : casos) EXPECT_EQ(Utilidades::QuitaCaracteres(c.texto, c.caracteres), c.esperado) << c.texto.toStdString();
    EXPECT_EQ(Utilidades::Reemplaza(T("a|b|c"), T("|"), T(",STK.")), T("a,STK.b,STK.c"));
    // Searching for an empty text changes nothing, unlike QString::replace, which would put the
    // new text between all the letters.
    EXPECT_EQ(Utilidades::Reemplaza(T("abc"), T(""), T("x")), T("abc"));
    // Here capitals count, so the middle letter of "aAa" stays.
    EXPECT_EQ(Utilidades::Reemplaza(T("aAa"), T("a"), T("b")), T("bAb"));
}

TEST_F(UtilidadesTest, AlineaExactoAlAncho) {
    EXPECT_EQ(Utilidades::AlineaDerecha(T("12"), 5), T("   12"));
    // Cutting keeps the left end even when aligning to the right: "123456" in 3 gives "123", not
    // "456".
    EXPECT_EQ(Utilidades::AlineaDerecha(T("123456"), 3), T("123"));
    EXPECT_EQ(Utilidades::AlineaIzquierda(T("ab"), 4), T("ab  "));
    EXPECT_EQ(Utilidades::AlineaIzquierda(T("abcdef"), 4), T("abcd"));
    EXPECT_EQ(Utilidades::AlineaIzquierda(T(""), 250), QString(250, QLatin1Char(' ')));
    EXPECT_EQ(Utilidades::AlineaIzquierda(QString(300, QLatin1Char('x')), 250).size(), 250);
    EXPECT_EQ(Utilidades::AlineaIzquierda(T("ab"), 0), T(""));
    // A width of zero or below gives an empty text.
    EXPECT_EQ(Utilidades::AlineaDerecha(T("ab"), -3), T(""));
}

TEST_F(UtilidadesTest, LecturaDeNumeros) {
    struct Caso { const char* texto; const char* moneda; double doble; bool esNumero; };
    // With both signs present the last one is the decimal: "1.234,56" and "1,234.56" are the same
    // amount, while repeated dots only group thousands. Trailing text stops the reading, so "12
    // kg" is worth 12 yet is no number. Amounts keep four decimals and a tie goes to the even
    // digit: 0,00005 is half a unit and gives 0, 0,00015 is one and a half and gives 0.0002. Too
    // large an amount stops at 922337203685477.5807, which is 2^63 - 1 ten-thousandths.
    const Caso casos[] = {
        {"", "0", 0, false},
        {" ", "0", 0, false},
        {"1234,5", "1234.5", 1234.5, true},
        {"1234.5", "1234.5", 1234.5, true},
        {"1.234,56", "1234.56", 1234.56, true},
        {"1,234.56", "1234.56", 1234.56, true},
        {"1.234.567", "1234567", 1234567, true},
        {" -3,25 ", "-3.25", -3.25, true},
        {"12 kg", "12", 12, false},
        {"12-", "12", 12, false},
        {"abc", "0", 0, false},
        {"1,23456", "1.2346", 1.23456, true},
        {"0,00005", "0", 0.00005, true},
        {"0,00015", "0.0002", 0.00015, true},
        {"1,5E-05", "0", 1.5e-5, true},     // as CStr writes a small double
        {"3,33333333333333E-05", "0", 3.33333333333333e-5, true},
        {"1E+20", "922337203685477.5807", 1e20, true},
        // The plain form amounts are written in, and its edges into the full reading.
        {"-123.4500", "-123.45", -123.45, true},
        {"007.5", "7.5", 7.5, true},
        {"5.", "5", 5, true},
        {"-0", "0", 0, true},
        {"0.0001", "0.0001", 0.0001, true},
        {"12345678901234.5678", "12345678901234.5678", 12345678901234.5678, true},
        {"123456789012345", "123456789012345", 123456789012345.0, true},
        {"55555555555555555555", "922337203685477.5807", 55555555555555555555.0, true},
        {"1.23456", "1.2346", 1.23456, true},
        {"-", "0", 0, false},
        {"1.5 ", "1.5", 1.5, true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Utilidades::ValorMoneda(T(c.texto)), *Currency::DesdeTexto(T(c.moneda))) << c.texto;
        // EXPECT_DOUBLE_EQ allows a few units in the last place; the exact bits are compared
        // further down.
        EXPECT_DOUBLE_EQ(Utilidades::ValorDoble(T(c.texto)), c.doble) << c.texto;
        EXPECT_EQ(Utilidades::EsNumero(T(c.texto)), c.esNumero) << c.texto;
    }
    // The plain form read directly gives the very double the full reading gives (and no -0).
    for (const char* t : {"0.1", "2.675", "-2.675", "1.23455", "9007199254740.99", "123456789012.345", "-0.00000000000001",
                          "999999999999999", "0.3", "-0", "-0.000", "1234567.891"}) {
        // strtod reads "-0" as a negative zero, which equals 0 and is replaced here by the plain
        // one. The bits must be compared because 0.0 == -0.0 is true and would hide the sign.
        const double esperado = std::strtod(t, nullptr) == 0 ? 0.0 : std::strtod(t, nullptr);
        EXPECT_EQ(std::bit_cast<uint64_t>(Utilidades::ValorDoble(T(t))), std::bit_cast<uint64_t>(esperado)) << t;
    }
    // A literal or a shared number's text is read where it is: neither is copied nor changed.
    for (const QString t : {QStringLiteral("12.5"), vb::CStrEntero(7), QString::fromRawData(reinterpret_cast<const QChar*>(u"3.25"), 4)}) {
        // The copy shares its characters with t, so equal addresses afterwards mean that the
        // reading gave it no buffer of its own.
        const QString copia = t;
        EXPECT_EQ(Utilidades::ValorDoble(copia), t.toDouble());
        EXPECT_EQ(copia.constData(), t.constData());
        EXPECT_FALSE(copia.data_ptr()->isMutable());
    }
    // A cell written with CStr reads back as the same amount.
    for (double d : {10.0 / 3.0, 0.1 + 0.2, 1234567.891, 1.23455, -2.675})
        EXPECT_EQ(Utilidades::ValorMoneda(vb::CStr(d)), Currency::DesdeDouble(d)) << d;

    struct CasoLargo { const char* texto; int valor; };
    // Halves go to the even neighbour, 2,5 to 2 and 3,5 to 4, and a number too large stops at
    // 2147483647, the top of a 32-bit int, instead of wrapping.
    const CasoLargo largos[] = {{"0012", 12}, {"2,5", 2}, {"3,5", 4}, {"", 0}, {"abc", 0}, {"-7", -7}, {"1E12", 2147483647}};
    for (const auto& c : largos) EXPECT_EQ(Utilidades::ValorLargo(T(c.texto)), c.valor) << c.texto;
    EXPECT_EQ(Utilidades::ValorEntero(QVariant(T("30"))), 30);
    EXPECT_EQ(Utilidades::ValorEntero(QVariant(2.5)), 2);
    // A null variant is worth 0 but is no number, so a caller who must tell a missing value from a
    // real 0 has to ask EsNumero.
    EXPECT_EQ(Utilidades::ValorEntero(QVariant()), 0);
    EXPECT_TRUE(Utilidades::EsNumero(QVariant(5)));
    EXPECT_FALSE(Utilidades::EsNumero(QVariant()));
    // Blanks around the digits are allowed; a sign is not, and an empty text does not pass for
    // lack of anything wrong in it.
    EXPECT_TRUE(Utilidades::TieneSoloNumeros(T(" 0012 ")));
    EXPECT_FALSE(Utilidades::TieneSoloNumeros(T("-1")));
    EXPECT_FALSE(Utilidades::TieneSoloNumeros(T("")));
}

TEST_F(UtilidadesTest, CamposListasYRutas) {
    // Only a null field is changed, into an empty text; other values keep their type, as the 7
    // does.
    EXPECT_EQ(Utilidades::ValorCampo(QVariant()), QVariant(T("")));
    EXPECT_EQ(Utilidades::ValorCampo(QVariant(7)), QVariant(7));
    // The comma comes from the locale set in SetUp.
    EXPECT_EQ(Utilidades::ValorCampoTexto(QVariant(2.5)), T("2,5"));
    EXPECT_TRUE(Utilidades::EstaVacio(QVariant()));
    EXPECT_TRUE(Utilidades::EstaVacio(QVariant(T("  "))));
    EXPECT_FALSE(Utilidades::EstaVacio(QVariant(T(" x"))));
    EXPECT_TRUE(Utilidades::EstaEnLista(T("fc"), {T("FC"), T("NC"), T("ND")}));
    // The list is searched with the rules of IgualTexto: case and blanks at the end are ignored, a
    // blank at the start is not.
    EXPECT_TRUE(Utilidades::EstaEnLista(T("FC  "), {T("FC")}));
    EXPECT_FALSE(Utilidades::EstaEnLista(T(" FC"), {T("FC")}));
    EXPECT_FALSE(Utilidades::EstaEnLista(T("X"), {}));

    EXPECT_EQ(Utilidades::TextoCampoFijo(T("abc   ")), T("abc"));
    // Zeros and blanks at the end are taken off in any mixture; removing the blanks alone would
    // stop at the first zero.
    EXPECT_EQ(Utilidades::TextoCampoFijo(T("abc") + QString(2, QChar(0)) + T(" ")), T("abc"));
    EXPECT_EQ(Utilidades::TextoCampoFijo(T("  a")), T("  a"));

    struct CasoBarra { const char* carpeta; const char* esperado; };
    // Any run of final separators becomes one "/", but backslashes inside the path stay. An empty
    // folder stays empty: adding the bar would turn it into the root.
    const CasoBarra barras[] = {{"/tmp", "/tmp/"}, {"/tmp/", "/tmp/"}, {"/tmp//", "/tmp/"}, {"C:\\datos\\", "C:\\datos/"}, {"", ""}, {"/", "/"}};
    for (const auto& c : barras) EXPECT_EQ(Utilidades::ConBarraFinal(T(c.carpeta)), T(c.esperado)) << c.carpeta;

    // Unlike ConBarraFinal, this turns every backslash into "/". The folder keeps its final bar,
    // the extension comes without its dot and with its capitals, and only the last dot counts, so
    // "b.tar.gz" gives "gz".
    const PartesRuta p = Utilidades::DescomponeRuta(T("C:\\img\\foto.JPG"));
    EXPECT_EQ(p.carpeta, T("C:/img/"));
    EXPECT_EQ(p.nombre, T("foto"));
    EXPECT_EQ(p.extension, T("JPG"));
    EXPECT_EQ(Utilidades::DescomponeRuta(T("/a/b.tar.gz")).extension, T("gz"));
    EXPECT_EQ(Utilidades::DescomponeRuta(T("archivo")).extension, T(""));

    // Control characters, apostrophes and character 255 are dropped. The leading blank survives
    // because there is text behind it; a text left with only blanks becomes empty.
    EXPECT_EQ(Utilidades::LimpiaTexto(QString(QChar(2)) + T(" 012.345") + QChar(3)), T(" 012.345"));
    EXPECT_EQ(Utilidades::LimpiaTexto(T("  \r\n ")), T(""));
    EXPECT_EQ(Utilidades::LimpiaTexto(T("O'Brien")), T("OBrien"));
    EXPECT_EQ(Utilidades::LimpiaTexto(T("A") + QChar(255) + T("B")), T("AB"));
    // CR and LF each turn into a blank, which is why two stand between the letters, while
    // character 255 leaves nothing behind.
    EXPECT_EQ(Utilidades::NormalizaDescripcion(T("a\r\nb") + QChar(255)), T("a  b"));
}

TEST_F(UtilidadesTest, CifraClaveIdaYVuelta) {
    const char* textos[] = {"brenzal", "Kovatre", "ñandú €", "a'b\"c;d=e", " con blancos ", "x", "日本語 😀"};
    for (const char* t : textos) {
        const QString cifrada = Utilidades::CifraClave(T(t));
        EXPECT_NE(cifrada, T(t));
        // The ciphered text must hold only codes 33 to 126, with neither blanks nor accents, even
        // when the original has both.
        for (QChar c : cifrada) EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127) << t;
        EXPECT_EQ(Utilidades::DescifraClave(cifrada), T(t));
    }
    EXPECT_EQ(Utilidades::CifraClave(T("")), T(""));
    EXPECT_EQ(Utilidades::DescifraClave(T("")), T(""));
    // A text that cannot be deciphered comes back as given, not empty, so the answer alone does
    // not tell a caller whether anything was deciphered.
    EXPECT_EQ(Utilidades::DescifraClave(T("plano")), T("plano"));
    EXPECT_EQ(Utilidades::DescifraClave(T("ZQ1:!!!")), T("ZQ1:!!!"));
}

// Gives every test its own log in a temporary folder that goes away with the fixture, and stops
// the clock so that the time in the lines is known.
class TrataErrorTest : public UtilidadesTest {
protected:
    void SetUp() override {
        UtilidadesTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so nothing is written to a
        // path that does not exist.
        ASSERT_TRUE(dir_.isValid());
        log_ = dir_.filePath(T("KVERR.LOG"));
        Utilidades::FijaArchivoLogErrores(log_);
        // Day 31 cannot be taken for a month, so "12-31-2026" in the expected lines settles that
        // the month comes first.
        vb::FijaAhora(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    }
    // The file is read without text mode, so CR LF can be checked; a missing log reads as an empty
    // text.
    QString Log() const {
        QFile f(log_);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }
    QTemporaryDir dir_;
    QString log_;
};

// A log is one encoding throughout, UTF-8 as the desk's other files: lines with accents and with
// characters of no single-byte code page land as their UTF-8 bytes, each closed by CR LF.
TEST_F(TrataErrorTest, ElRegistroSeEscribeEnUtf8) {
    const QString lineas[] = {T("La base de estadísticas no tiene usuario configurado"), T("Respondió : Sí"), T("€ ñ Ω 😀"),
                              T("sin acentos")};
    QByteArray esperado;
    // The whole file is compared at the end, so the loop also shows that later lines are added
    // after earlier ones.
    for (const QString& l : lineas) {
        AgregaLineaLog(log_, l);
        esperado += l.toUtf8() + "\r\n";
    }
    QFile f(log_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), esperado);
}

TEST_F(TrataErrorTest, CajaYLineaDelRegistro) {
    struct Caso {
        ErrorPrograma error;
        int botones;
        const char* rutina;
        int respuesta;
        const char* texto;
        int botonesMostrados;
        const char* titulo;
        const char* linea;
    };
    // Buttons of -1 ask for the default, shown as 18, while 0 is a choice of its own and is shown
    // as 0. An empty source gives way to "Zelquor" in the title, and an empty routine takes its "
    // - " with it, leaving two blanks after "Rutina:". The description is trimmed before it
    // reaches either the box or the line.
    const Caso casos[] = {
        {{3704, T("  Operacion no permitida  "), T("ADODB.Recordset")}, -1, "AbrirRecordset", dlg::vbRetry,
         "Ha ocurrido el Siguiente Error (3704) Operacion no permitida", 18,
         "ADODB.Recordset - AbrirRecordset Aviso al operador!!! ",
         "12-31-2026 23:59:58 Rutina: - AbrirRecordset Mensaje Ha ocurrido el Siguiente Error (3704) Operacion no permitida Respondio : Reintentar\r\n"},
        {{-2147467259, T("Falla"), T("Origen")}, -1, "", dlg::vbIgnore,
         "Ha ocurrido el Siguiente Error (-2147467259) Falla", 18, "Origen Aviso al operador!!! ",
         "12-31-2026 23:59:58 Rutina:  Mensaje Ha ocurrido el Siguiente Error (-2147467259) Falla Respondio : Omitir\r\n"},
        {{5, T("x"), QString()}, dlg::vbYesNo, "Cfg", dlg::vbNo, "Ha ocurrido el Siguiente Error (5) x", dlg::vbYesNo,
         "Zelquor - Cfg Aviso al operador!!! ",
         "12-31-2026 23:59:58 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (5) x Respondio : No\r\n"},
        {{7, T("y"), T("O")}, 0, "R", dlg::vbOK, "Ha ocurrido el Siguiente Error (7) y", 0, "O - R Aviso al operador!!! ",
         "12-31-2026 23:59:58 Rutina: - R Mensaje Ha ocurrido el Siguiente Error (7) y Respondio : Aceptar\r\n"},
    };
    for (const auto& c : casos) {
        // Removing the log makes it hold this case's line alone, so it can be compared whole.
        QFile::remove(log_);
        dlg::Guion guion;
        guion.Responde(c.respuesta);
        EXPECT_EQ(Utilidades::TrataError(c.error, c.botones, T(c.rutina)), c.respuesta);
        ASSERT_EQ(guion.mostrados().size(), 1);
        EXPECT_EQ(guion.mostrados()[0].tipo, T("MsgBox"));
        EXPECT_EQ(guion.mostrados()[0].texto, T(c.texto));
        EXPECT_EQ(guion.mostrados()[0].botones, c.botonesMostrados);
        EXPECT_EQ(guion.mostrados()[0].titulo, T(c.titulo));
        EXPECT_EQ(Log(), T(c.linea));
    }
}

// Every line names the answer: each button by its word, the one button of a box too, and a
// notice written without a box says there was none.
TEST_F(TrataErrorTest, LaLineaNombraLaRespuesta) {
    struct Caso {
        int respuesta;
        bool conAcento;
        // C++ reserves "final" only after a class name or a virtual function's declaration, so it
        // may name a field.
        const char* final;
    };
    // The flag governs both accented words, "Respondió" and "Sí". An answer with no word of its
    // own, like 42, is written as its number, and 0 stands for no box.
    const Caso casos[] = {
        {dlg::vbOK, true, " Respondió : Aceptar"},        {dlg::vbOK, false, " Respondio : Aceptar"},
        {dlg::vbYes, true, " Respondió : Sí"},            {dlg::vbYes, false, " Respondio : Si"},
        {dlg::vbCancel, true, " Respondió : Cancelar"},   {dlg::vbAbort, true, " Respondió : Anular"},
        {dlg::vbRetry, true, " Respondió : Reintentar"},  {dlg::vbIgnore, true, " Respondió : Omitir"},
        {dlg::vbAbort, false, " Respondio : Anular"},     {dlg::vbIgnore, false, " Respondio : Omitir"},
        {dlg::vbNo, true, " Respondió : No"},             {0, true, " Respondió : Ninguna (sin caja)"},
        {42, true, " Respondió : 42"},
    };
    for (const Caso& c : casos) {
        const QString linea = LineaLogErrores(T("R"), T("Aviso"), c.respuesta, c.conAcento);
        EXPECT_TRUE(linea.endsWith(T(c.final))) << linea.toStdString();
        EXPECT_TRUE(linea.contains(T(" Rutina: - R Mensaje Aviso "))) << linea.toStdString();
    }
}

// The box on the screen, each of its buttons pressed in turn: the line names the answer as the
// pressed button reads.
TEST_F(TrataErrorTest, LaLineaNombraElBotonPulsado) {
    for (int botones : {int(dlg::vbAbortRetryIgnore), int(dlg::vbYesNoCancel), int(dlg::vbOKCancel), int(dlg::vbRetryCancel)}) {
        // The number of buttons is not known beforehand, so the loop runs until it asks for one
        // too many. With three buttons, passes 0 to 2 press and check one each; pass 3 finds none
        // and ends the loop.
        for (int boton = 0;; ++boton) {
            SCOPED_TRACE(std::to_string(botones) + " / " + std::to_string(boton));
            QString pulsado;
            bool fuera = false;
            // Waits for the box to be shown, then presses its button number `boton`.
            QTimer espera;
            // TrataError does not return until the box is answered, so the press must come from a
            // timer started before the call and run by the box's own event loop. Until the box is
            // the active one the cast gives null and the timer simply tries again.
            QObject::connect(&espera, &QTimer::timeout, [&] {
                auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!caja) return;
                espera.stop();
                const QList<QAbstractButton*> lista = caja->buttons();
                fuera = boton >= lista.size();
                // When no such button is left, the first is pressed only to close the box, which
                // would otherwise wait for ever.
                QAbstractButton* b = lista.value(fuera ? 0 : boton);
                // The caption is read before the click, which closes the box, and loses the "&"
                // that marks its shortcut key.
                pulsado = b->text().remove(QLatin1Char('&'));
                b->click();
            });
            espera.start(0);
            QFile::remove(log_);
            Utilidades::TrataError({11, T("en pantalla"), T("o")}, botones, T("R"));
            if (fuera) break;
            ASSERT_FALSE(pulsado.isEmpty());
            // The button reads "Sí", but TrataError writes its line without accents, so only that
            // answer has to be converted.
            EXPECT_TRUE(Log().endsWith(T(" Respondio : ") + (pulsado == T("Sí") ? T("Si") : pulsado) + T("\r\n")))
                << Log().toStdString();
        }
    }
}

TEST_F(TrataErrorTest, ErrorCeroNoMuestraNiRegistra) {
    dlg::Guion guion;
    // Code 0 means there was no error: the call answers 0 at once, with no box and no log file
    // made.
    EXPECT_EQ(Utilidades::TrataError({0, T("nada"), T("x")}, -1, T("R")), 0);
    EXPECT_TRUE(guion.mostrados().isEmpty());
    EXPECT_FALSE(QFile::exists(log_));
}

TEST_F(TrataErrorTest, ElRegistroCreceUnaLineaPorCaja) {
    dlg::Guion guion;
    guion.Responde(dlg::vbAbort).Responde(dlg::vbRetry);
    Utilidades::TrataError({1, T("uno"), T("o")});
    Utilidades::TrataError({2, T("dos"), T("o")});
    // The last line also ends in CR LF, so a plain split would give a third, empty piece.
    const QStringList lineas = Log().split(T("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_TRUE(lineas[0].endsWith(T(" Respondio : Anular")));
    EXPECT_TRUE(lineas[1].endsWith(T(" Respondio : Reintentar")));
}

TEST_F(TrataErrorTest, UnRegistroQueNoSePuedeEscribirNoMolesta) {
    // The folder does not exist, so the log cannot be opened; the box must still be shown and its
    // answer returned.
    Utilidades::FijaArchivoLogErrores(dir_.filePath(T("no/existe/KVERR.LOG")));
    dlg::Guion guion;
    guion.Responde(dlg::vbIgnore);
    EXPECT_EQ(Utilidades::TrataError({9, T("x"), T("o")}), dlg::vbIgnore);
}

TEST_F(UtilidadesTest, PideFecha) {
    // Fixes what today is, which the second block needs for its starting date.
    vb::FijaAhora(QDateTime(QDate(2024, 1, 15), QTime(10, 0)));
    {
        dlg::Guion guion;
        QDate inicial;
        guion.RespondeModal([&](QDialog& d) {
            auto* c = d.findChild<QCalendarWidget*>(T("Calendario"));
            // The starting date is read before it is changed, as afterwards only the new choice
            // could be seen.
            inicial = c->selectedDate();
            c->setSelectedDate(QDate(2024, 12, 5));
            return int(QDialog::Accepted);
        });
        // The argument works both ways: its text, day first, sets the date the calendar opens on,
        // and the chosen date is written back into it as well as returned.
        QString fecha = T("20/11/2024");
        EXPECT_EQ(Utilidades::PideFecha(fecha), T("05/12/2024"));
        EXPECT_EQ(fecha, T("05/12/2024"));
        EXPECT_EQ(inicial, QDate(2024, 11, 20));
        EXPECT_EQ(guion.mostrados()[0].texto, T("frmPideFecha"));
    }
    {
        dlg::Guion guion;
        QDate inicial;
        guion.RespondeModal([&](QDialog& d) {
            inicial = d.findChild<QCalendarWidget*>(T("Calendario"))->selectedDate();
            return int(QDialog::Rejected);
        });
        QString fecha;
        // Rejecting the dialog with nothing typed returns an empty text and not today's date,
        // though the calendar stood on it.
        EXPECT_EQ(Utilidades::PideFecha(fecha), T(""));
        EXPECT_EQ(inicial, QDate(2024, 1, 15));  // an empty box starts on today
    }
}

}  // namespace

TEST(Textos, NombrePropioPorPalabra) {
    // Only a blank begins a new word, so "x-ray" gives "X-ray". The other letters go to small
    // ones, accented ones too, and double blanks are kept.
    const std::pair<const char*, const char*> casos[] = {
        {"CÓDIGO DE ARTÍCULO", "Código De Artículo"}, {"detalle de  otros conceptos", "Detalle De  Otros Conceptos"},
        {"", ""}, {"3 CUOTAS", "3 Cuotas"}, {"x-ray", "X-ray"},
    };
    for (const auto& [entrada, salida] : casos)
        EXPECT_EQ(NombrePropio(QString::fromUtf8(entrada)), QString::fromUtf8(salida)) << entrada;
}
