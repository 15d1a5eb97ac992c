// The formatted text of the rich-text boxes as RTF: the writer against golden files, the
// reader back to the same document, and what the suite's other programs write.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "platform/report/TextoRtf.h"

namespace {

using namespace reporte;

QString T(const char* utf8) { return QString::fromUtf8(utf8); }

// Reads a reference file as Latin-1, one character for each byte. If it can't be opened the test
// is marked as failed and the text is empty, so the comparison that follows fails too.
QString Golden(const char* nombre) {
    QFile f(QStringLiteral(ZELQUOR_DIR_FIXTURES "/rtf/") + QLatin1String(nombre));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre;
    return QString::fromLatin1(f.readAll());
}

// Each letter turns on one format: b bold, i italic, u underline, r dark red. Formats not asked
// for are left unset instead of set to their default, which Tramos relies on when it asks whether
// there is a colour.
QTextCharFormat Formato(const char* que) {
    QTextCharFormat f;
    const QString q = QLatin1String(que);
    if (q.contains(QLatin1Char('b'))) f.setFontWeight(QFont::Bold);
    if (q.contains(QLatin1Char('i'))) f.setFontItalic(true);
    if (q.contains(QLatin1Char('u'))) f.setFontUnderline(true);
    if (q.contains(QLatin1Char('r'))) f.setForeground(QColor(192, 0, 0));
    return f;
}

// Every format the toolbar gives, with accents, apostrophes and backslashes in the text.
void Muestra(QTextDocument& d) {
    QTextCursor c(&d);
    c.insertText(T("Cañería "), Formato(""));
    c.insertText(T("á"), Formato("b"));
    c.insertText(T("é"), Formato("i"));
    c.insertText(T("ñ"), Formato("u"));
    c.insertText(T("ü"), Formato("r"));
    c.insertText(T(" todo junto"), Formato("biur"));
    // Each block is opened with its own block format and an empty character format, so neither
    // alignment nor bold or red is carried over from the block before.
    QTextBlockFormat centrado;
    centrado.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centrado, QTextCharFormat());
    c.insertText(T("Dijo 'hola' en C:\\ruta\\ {llaves}"), Formato(""));
    QTextBlockFormat derecha;
    derecha.setAlignment(Qt::AlignRight);
    c.insertBlock(derecha, QTextCharFormat());
    c.insertText(T("A la derecha"), Formato(""));
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextList* lista = c.createList(QTextListFormat::ListDisc);
    c.insertText(T("primer ítem"), Formato(""));
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // A block inserted with a plain block format belongs to no list, so the second bullet is added
    // by hand. The block after it is not added, and that is what ends the list.
    lista->add(c.block());
    c.insertText(T("segundo ítem"), Formato("b"));
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextCharFormat titulo;
    titulo.setFontFamilies(QStringList{QStringLiteral("Times New Roman")});
    titulo.setFontPointSize(14);
    c.insertText(T("Título €"), titulo);
}

// A run of text with one format. The colour is invalid when the run sets none, which is different
// from a run set to black.
struct Tramo {
    QString texto;
    bool negrita, cursiva, subrayado;
    QColor color;
};

// The runs of a block, with their formats.
QList<Tramo> Tramos(const QTextBlock& b) {
    QList<Tramo> r;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        // foreground() returns a default brush when none was set, so the property itself is asked
        // for first.
        r.append({it.fragment().text(), f.fontWeight() >= QFont::Bold, f.fontItalic(), f.fontUnderline(),
                  f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor()});
    }
    return r;
}

// Used on a document read from RTF, and describes what Muestra builds. It returns nothing because
// ASSERT needs that; a failed ASSERT leaves this function but not the test that called it.
void CompruebaMuestra(const QTextDocument& d) {
    ASSERT_EQ(d.blockCount(), 6);
    const QTextBlock b0 = d.findBlockByNumber(0);
    EXPECT_EQ(b0.text(), T("Cañería áéñü todo junto"));
    const QList<Tramo> t = Tramos(b0);
    // Six runs, so neighbouring formats were neither merged nor split. The loop below indexes t up
    // to 5 and depends on this check.
    ASSERT_EQ(t.size(), 6);
    struct Caso {
        const char* texto;
        bool b, i, u;
        QColor color;
    } casos[] = {{"Cañería ", false, false, false, QColor()}, {"á", true, false, false, QColor()},
                 {"é", false, true, false, QColor()},       {"ñ", false, false, true, QColor()},
                 {"ü", false, false, false, QColor(192, 0, 0)}, {" todo junto", true, true, true, QColor(192, 0, 0)}};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(casos[k].texto);
        EXPECT_EQ(t[k].texto, T(casos[k].texto));
        EXPECT_EQ(t[k].negrita, casos[k].b);
        EXPECT_EQ(t[k].cursiva, casos[k].i);
        EXPECT_EQ(t[k].subrayado, casos[k].u);
        EXPECT_EQ(t[k].color, casos[k].color);
    }
    const QTextBlock b1 = b0.next(), b2 = b1.next(), b3 = b2.next(), b4 = b3.next(), b5 = b4.next();
    EXPECT_EQ(b1.text(), T("Dijo 'hola' en C:\\ruta\\ {llaves}"));
    EXPECT_TRUE(b1.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(b2.blockFormat().alignment() & Qt::AlignRight);
    EXPECT_EQ(b3.text(), T("primer ítem"));
    ASSERT_NE(b3.textList(), nullptr);
    EXPECT_EQ(b3.textList(), b4.textList());  // one list of two bullets
    EXPECT_EQ(b3.textList()->format().style(), QTextListFormat::ListDisc);
    // value(0) gives a default run if the block is empty, so the check fails instead of reading
    // past the end.
    EXPECT_TRUE(Tramos(b4).value(0).negrita);
    EXPECT_EQ(b5.textList(), nullptr);
    EXPECT_EQ(b0.textList(), nullptr);
    const QTextCharFormat titulo = b5.begin().fragment().charFormat();
    EXPECT_EQ(titulo.fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});
    EXPECT_EQ(titulo.fontPointSize(), 14);
    EXPECT_EQ(b5.text(), T("Título €"));
}

TEST(DocumentoRtf, EscribeComoElArchivoDeReferencia) {
    QTextDocument d;
    Muestra(d);
    const QString rtf = RtfDeDocumento(d);
    EXPECT_EQ(rtf, Golden("formatos.rtf"));
    for (const QChar c : rtf) ASSERT_LT(c.unicode(), 0x80) << "RTF sólo en ASCII";
}

// Starts from the reference file and not from the writer's output: the document read must have the
// formats of Muestra, and writing it again must give the same characters. Reader and writer can't
// drift together without this failing.
TEST(DocumentoRtf, LeeLoQueEscribeYVuelveAEscribirloIgual) {
    const QString golden = Golden("formatos.rtf");
    QTextDocument d;
    DocumentoDeRtf(golden, d);
    CompruebaMuestra(d);
    EXPECT_EQ(RtfDeDocumento(d), golden);
    // Printing reads the same text, the bullets as printed marks.
    const QString texto = TextoDeRtf(golden);
    EXPECT_TRUE(texto.startsWith(T("Cañería áéñü todo junto\nDijo 'hola' en C:\\ruta\\ {llaves}\n"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(T("·\tprimer ítem\n"))) << texto.toStdString();
}

// As the rich-text box of the suite's other programs writes it: its own header words, \plain,
// its paragraph numbering groups and escapes in capitals.
TEST(DocumentoRtf, LeeLoQueEscribeLaCajaDeTextoEnriquecido) {
    QTextDocument d;
    DocumentoDeRtf(Golden("cajaenriquecida.rtf"), d);
    ASSERT_EQ(d.blockCount(), 4);
    const QTextBlock b0 = d.firstBlock(), b1 = b0.next(), b2 = b1.next(), b3 = b2.next();
    EXPECT_EQ(b0.text(), T("Revisión del equipo"));
    EXPECT_TRUE(b0.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(Tramos(b0).value(0).negrita);
    EXPECT_EQ(b1.text(), T("Cambiar ñandú y pingüino"));
    const QList<Tramo> t1 = Tramos(b1);
    // The middle run is the one underlined in blue; the third has neither underline nor colour, so
    // both formats end where the source ends them.
    ASSERT_EQ(t1.size(), 3);
    EXPECT_FALSE(t1[0].subrayado);
    EXPECT_TRUE(t1[1].subrayado);
    EXPECT_EQ(t1[1].color, QColor(0, 0, 255));
    EXPECT_FALSE(t1[2].subrayado);
    EXPECT_FALSE(t1[2].color.isValid());
    EXPECT_EQ(b2.text(), T("O'Brien, 3\" \\ 5"));
    EXPECT_NE(b2.textList(), nullptr);
    EXPECT_EQ(b3.text(), T("fin"));
    EXPECT_EQ(b3.textList(), nullptr);
    EXPECT_TRUE(b3.blockFormat().alignment() & Qt::AlignRight);
    EXPECT_TRUE(Tramos(b3).value(0).cursiva);
}

TEST(DocumentoRtf, TextoSinRtfEntraComoTextoPlano) {
    QTextDocument d;
    DocumentoDeRtf(T("Llevar escalera\nsegunda línea"), d);
    EXPECT_EQ(d.toPlainText(), T("Llevar escalera\nsegunda línea"));
    // An empty document is one empty paragraph, and reads back as one.
    QTextDocument vacio;
    const QString rtf = RtfDeDocumento(vacio);
    // d still holds the two lines from above, so this also shows that reading replaces the earlier
    // content instead of adding to it.
    DocumentoDeRtf(rtf, d);
    EXPECT_EQ(d.blockCount(), 1);
    EXPECT_EQ(d.toPlainText(), QString());
    EXPECT_EQ(RtfDeDocumento(d), rtf);
}

// Each text is escaped, compared, and then read back inside a minimal RTF group, so escape and
// reader are checked against each other.
TEST(DocumentoRtf, EscapaCadaCaracter) {
    const struct {
        const char* texto;
        const char* rtf;
    } casos[] = {
        {"á é ñ ü Ñ", "\\'e1 \\'e9 \\'f1 \\'fc \\'d1"},
        {"'apóstrofo'", "'ap\\'f3strofo'"},
        {"\\ { }", "\\\\ \\{ \\}"},
        {"€ 10", "\\'80 10"},
        {"→ Ω", "\\u8594? \\u937?"},
        {"a\nb\tc", "a\\line b\\tab c"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(EscapaRtf(T(c.texto)), QLatin1String(c.rtf)) << c.texto;
        EXPECT_EQ(TextoDeRtf(QStringLiteral("{\\rtf1 ") + EscapaRtf(T(c.texto)) + QLatin1Char('}')), T(c.texto)) << c.texto;
    }
}

}  // namespace
