// One reader of RTF for the whole program: a lexer that decodes the text (escapes, "\'hh" runs
// in Windows-1252, "\uN" with its fallback characters) and tells its receiver each piece of
// text and control word with the destination it belongs to. The plain text of printing and
// the formatted text of the rich-text boxes are two receivers of it. Stored fragments often
// lack their closing brace; the lexer takes them as they are.
#include "platform/report/TextoRtf.h"

#include <QColor>
#include <algorithm>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "platform/utilidades/Cp1252.h"

namespace reporte {

namespace {

// Receives what the lexer finds; destino is the destination of the group ("" the body) and
// opcional tells a group marked "\*", which a reader that does not know it skips.
class ReceptorRtf {
public:
    virtual ~ReceptorRtf() = default;
    // Text comes in runs, not single characters: one is handed over before a control word, a "\*"
    // or a brace is reported, so calls arrive in the order of the source and a run has one
    // destination.
    virtual void Texto(const QString& texto, const QString& destino, bool opcional) = 0;
    // conParametro tells "\b" from "\b0": both arrive with parametro 0, and only the second has it
    // true.
    virtual void Palabra(const QString& palabra, bool conParametro, int parametro, const QString& destino,
                         bool opcional) = 0;
    // Empty by default because destino and opcional already come resolved for the group; a
    // receiver overrides these when it keeps state of its own per group.
    virtual void AbreGrupo() {}
    virtual void CierraGrupo() {}
};

// Words that open a destination of their own when they start a group.
bool EsDestino(const QString& palabra) {
    // A group inherits the destination of the one around it, so a word missing here would leave
    // the contents of its group, such as font names, mixed into the body text.
    static const QSet<QString> kDestinos = {
        QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"), QStringLiteral("info"),
        QStringLiteral("pict"),    QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("filetbl"), QStringLiteral("revtbl"), QStringLiteral("header"), QStringLiteral("footer"),
        QStringLiteral("headerl"), QStringLiteral("headerr"), QStringLiteral("footerl"), QStringLiteral("footerr"),
        QStringLiteral("pntext"),  QStringLiteral("pn"), QStringLiteral("listtext"), QStringLiteral("pntxtb"),
        QStringLiteral("pntxta"),  QStringLiteral("object"), QStringLiteral("fldinst")};
    return kDestinos.contains(palabra);
}

// Control words that stand for one character.
const QHash<QString, QChar>& Simbolos() {
    static const QHash<QString, QChar> kSimbolos = {
        {QStringLiteral("emdash"), QChar(0x2014)},    {QStringLiteral("endash"), QChar(0x2013)},
        {QStringLiteral("bullet"), QChar(0x2022)},    {QStringLiteral("lquote"), QChar(0x2018)},
        {QStringLiteral("rquote"), QChar(0x2019)},    {QStringLiteral("ldblquote"), QChar(0x201C)},
        {QStringLiteral("rdblquote"), QChar(0x201D)},
    };
    return kSimbolos;
}

// Single pass over the text with a stack of group states. Characters gather in texto and bytes and
// go out through vuelca, which has to run before any change of actual, since the run belongs to
// the state it was read under.
void LeeRtf(const QString& rtf, ReceptorRtf& receptor) {
    struct Estado {
        QString destino;
        bool opcional = false;
        bool inicio = false;  // nothing read yet in the group: its first word may name a destination
        int uc = 1;           // characters that stand in for each \uN
    };
    QList<Estado> pila;
    Estado actual;
    QString texto;     // text not yet handed over
    QByteArray bytes;  // \'hh run, decoded together
    int saltar = 0;    // fallback characters still to skip after \uN
    // Pending bytes are always newer than texto, so they are decoded and appended before any other
    // character is added; otherwise "\'f1o" would come out as "oñ".
    const auto vuelcaBytes = [&]() {
        if (!bytes.isEmpty()) {
            texto += DeCp1252(bytes);
            bytes.clear();
        }
    };
    const auto vuelca = [&]() {
        vuelcaBytes();
        if (!texto.isEmpty()) receptor.Texto(texto, actual.destino, actual.opcional);
        texto.clear();
    };
    const auto agrega = [&](const QString& s) {
        vuelcaBytes();
        texto += s;
        actual.inicio = false;
    };

    const int n = static_cast<int>(rtf.size());
    for (int i = 0; i < n;) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            vuelca();
            pila.append(actual);
            actual.inicio = true;
            saltar = 0;
            receptor.AbreGrupo();
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            vuelca();
            // A closing brace too many leaves the state as it is instead of emptying the stack
            // further; the receiver is still told and has to bear it too.
            if (!pila.isEmpty()) actual = pila.takeLast();
            saltar = 0;
            receptor.CierraGrupo();
            ++i;
            continue;
        }
        // Bare line ends only lay out the source: they are not text and do not count as fallback
        // characters.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            if (saltar > 0) --saltar;
            else agrega(QString(c));
            ++i;
            continue;
        }
        // A control word or symbol.
        ++i;
        // A fragment cut right after a backslash ends here; the text read before it still goes out
        // in the last vuelca.
        if (i >= n) break;
        const QChar s = rtf[i];
        // Control words are made of ASCII letters, so anything else after the backslash is a
        // one-character symbol. Those without a branch below, such as "\-", are dropped.
        if (!s.isLetter() || s.unicode() > 127) {
            ++i;
            if (s == QLatin1Char('\'')) {
                bool hexOk = false;
                // "\'f1" gives 241, the byte of "ñ". When two hex digits do not follow, only the
                // "\'" is consumed and what comes next is read as ordinary text.
                const int valor = i + 2 <= n ? rtf.mid(i, 2).toInt(&hexOk, 16) : 0;
                if (hexOk) i += 2;
                if (saltar > 0) {
                    --saltar;
                } else if (hexOk) {
                    bytes += static_cast<char>(valor);
                    actual.inicio = false;
                }
            } else if (s == QLatin1Char('*')) {
                // inicio stays true here, so the word after "\*" can still name the destination.
                vuelca();
                actual.opcional = true;  // an optional destination: skipped by whoever does not know it
            } else if (s == QLatin1Char('~')) {
                agrega(QString(QChar(0x00A0)));
            } else if (s == QLatin1Char('_')) {
                agrega(QString(QChar(0x2011)));
            } else if (s == QLatin1Char('\\') || s == QLatin1Char('{') || s == QLatin1Char('}')) {
                if (saltar > 0) --saltar;
                else agrega(QString(s));
            } else if (s == QLatin1Char('\r') || s == QLatin1Char('\n')) {
                // With "\r\n" after the backslash, the "\r" makes the paragraph end and the "\n"
                // is then skipped as a bare line end, so one break results.
                vuelca();
                receptor.Palabra(QStringLiteral("par"), false, 0, actual.destino, actual.opcional);  // "\" before a line end
            }
            continue;
        }
        // A position in rtf, first of the word and then of its parameter; it is unrelated to
        // actual.inicio.
        int inicio = i;
        while (i < n && rtf[i].unicode() < 128 && rtf[i].isLetter()) ++i;
        const QString palabra = rtf.mid(inicio, i - inicio);
        bool conParametro = false;
        int parametro = 0;
        inicio = i;
        // Sign and digits are limited to 11 characters, the length of "-2147483648". A number that
        // does not fit an int makes toInt fail, and the word goes on as if it had no parameter.
        if (i < n && (rtf[i] == QLatin1Char('-') || rtf[i].isDigit())) {
            ++i;
            while (i < n && rtf[i].isDigit() && i - inicio < 11) ++i;
            parametro = rtf.mid(inicio, i - inicio).toInt(&conParametro);
        }
        // Just one space is swallowed: "\b  x" gives the text " x".
        if (i < n && rtf[i] == QLatin1Char(' ')) ++i;  // the delimiter belongs to the word

        if (palabra == QLatin1String("u") && conParametro) {
            const int codigo = parametro < 0 ? parametro + 65536 : parametro;
            if (codigo > 0 && codigo < 65536) agrega(QString(QChar(static_cast<char16_t>(codigo))));
            // The fallback is skipped even when the code was out of range and added nothing.
            saltar = actual.uc;
            continue;
        }
        saltar = 0;
        // These words are text for the receiver: they join the current run and never reach
        // Palabra.
        if (const auto simbolo = Simbolos().constFind(palabra); simbolo != Simbolos().cend()) {
            agrega(QString(simbolo.value()));
            continue;
        }
        vuelca();
        // After "\*" any first word becomes the destination, known or not, so "{\*\generator X;}"
        // is kept apart from the body. Without "\*" it must be in EsDestino; "rtf" is not, which
        // leaves the body as "".
        if (actual.inicio && (actual.opcional || EsDestino(palabra))) actual.destino = palabra;
        actual.inicio = false;
        if (palabra == QLatin1String("uc") && conParametro) actual.uc = std::max(0, parametro);
        // The word that opens a destination is itself reported as already inside it.
        receptor.Palabra(palabra, conParametro, parametro, actual.destino, actual.opcional);
    }
    vuelca();
}

// Blanks before the opening brace are accepted. The closing brace is not looked at.
bool EsRtf(const QString& texto) { return texto.trimmed().startsWith(QLatin1String("{\\rtf")); }

// ---- plain text ----

class LectorTexto : public ReceptorRtf {
public:
    QString salida;

    void Texto(const QString& texto, const QString& destino, bool opcional) override {
        if (!Oculto(destino, opcional)) salida += texto;
    }
    void Palabra(const QString& palabra, bool, int, const QString& destino, bool opcional) override {
        if (Oculto(destino, opcional)) return;
        if (palabra == QLatin1String("par") || palabra == QLatin1String("line")) salida += QLatin1Char('\n');
        else if (palabra == QLatin1String("tab")) salida += QLatin1Char('\t');
    }

private:
    // Groups whose text is never printed; the bullet of a paragraph is.
    static bool Oculto(const QString& destino, bool opcional) {
        // opcional is inherited by inner groups, so in "{\pntext\'b7\tab}{\*\pn{\pntxtb\'b7}}" the
        // first bullet is printed and the second, being inside "\*", is not.
        return opcional || (!destino.isEmpty() && destino != QLatin1String("pntext") && destino != QLatin1String("listtext") &&
                            destino != QLatin1String("pntxtb") && destino != QLatin1String("pntxta"));
    }
};

// ---- formatted text ----

struct FormatoCaracter {
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    int fuente = -1;  // index in the font table; -1 none given
    int medios = 0;   // size in half points; 0 none given
    int color = 0;    // index in the colour table; 0 the automatic colour
};

// A stretch of text under one format. Agrega extends the last one while the format stays the same,
// so neighbours in a paragraph differ in some field.
struct Tramo {
    QString texto;
    FormatoCaracter formato;
};

struct Parrafo {
    Qt::Alignment alineacion = Qt::AlignLeft;
    bool vineta = false;
    // Empty for a blank line, which is still a paragraph.
    QList<Tramo> tramos;
};

// Builds paragraphs from the lexer's calls. Character format is saved and restored with the
// groups; alignment and bullet are not, and last until \pard or another word changes them.
class LectorDocumento : public ReceptorRtf {
public:
    QList<Parrafo> parrafos;
    Parrafo parrafo;  // the one being read
    // Keyed by the N of "\fN", since the table's numbers need not be consecutive.
    QMap<int, QString> fuentes;
    // Indexed by the N of "\cfN": ";\red255\green0\blue0;" gives an invalid colour at 0 and red at
    // 1.
    QList<QColor> colores;  // an invalid colour: the automatic one

    // Call it once, after LeeRtf: text with no \par behind it is still in parrafo and would be
    // lost.
    void Termina() {
        // The closing \par of the last paragraph leaves an empty one that holds nothing.
        if (!parrafo.tramos.isEmpty()) parrafos.append(parrafo);
    }

    // Kept in step with the lexer's own stack, as both are pushed and popped at the same braces.
    void AbreGrupo() override { pila_.append(actual_); }
    void CierraGrupo() override {
        if (!pila_.isEmpty()) actual_ = pila_.takeLast();
    }

    void Texto(const QString& texto, const QString& destino, bool opcional) override {
        if (destino == QLatin1String("fonttbl")) {
            // A name may arrive in several pieces, so it builds up in nombreFuente_ until the ";"
            // that closes the entry.
            for (const QChar c : texto) {
                if (c == QLatin1Char(';')) {
                    fuentes.insert(fuenteEnTabla_, nombreFuente_.trimmed());
                    nombreFuente_.clear();
                } else {
                    nombreFuente_ += c;
                }
            }
        } else if (destino == QLatin1String("colortbl")) {
            for (const QChar c : texto)
                if (c == QLatin1Char(';')) CierraColor();
        } else if (destino.isEmpty() && !opcional) {
            Agrega(texto);
        }
    }

    void Palabra(const QString& p, bool conParametro, int parametro, const QString& destino, bool opcional) override {
        // A toggle is on without a parameter or with any but 0: "\b" and "\b1" turn it on, "\b0"
        // turns it off.
        const bool activa = !conParametro || parametro != 0;
        if (destino == QLatin1String("fonttbl")) {
            // Inside the table \f gives the number of the entry being defined; in the body it
            // selects a font.
            if (p == QLatin1String("f") && conParametro) {
                fuenteEnTabla_ = parametro;
                nombreFuente_.clear();
            }
            return;
        }
        if (destino == QLatin1String("colortbl")) {
            const int v = std::clamp(parametro, 0, 255);
            // colorDado_ separates an explicit black, "\red0\green0\blue0;", from an empty entry,
            // ";", which is the automatic colour.
            if (p == QLatin1String("red")) rojo_ = v, colorDado_ = true;
            else if (p == QLatin1String("green")) verde_ = v, colorDado_ = true;
            else if (p == QLatin1String("blue")) azul_ = v, colorDado_ = true;
            return;
        }
        if (destino == QLatin1String("pn")) {
            // vineta_ is not part of what CierraGrupo restores, so the bullet set inside this
            // group still holds for the paragraph text after it.
            if (p == QLatin1String("pnlvlblt")) vineta_ = true;
            return;
        }
        if (!destino.isEmpty() || opcional) return;
        if (p == QLatin1String("par")) {
            parrafo.alineacion = alineacion_;
            parrafo.vineta = vineta_;
            parrafos.append(parrafo);
            // alineacion_ and vineta_ are not reset with it: the next paragraph keeps them unless
            // a \pard comes.
            parrafo = Parrafo{};
        } else if (p == QLatin1String("line")) {
            // A line separator, unlike a new paragraph, keeps the text in the same block and list
            // item.
            Agrega(QString(QChar::LineSeparator));
        } else if (p == QLatin1String("tab")) {
            Agrega(QStringLiteral("\t"));
        } else if (p == QLatin1String("pard")) {
            alineacion_ = Qt::AlignLeft;
            vineta_ = false;
        } else if (p == QLatin1String("ql")) {
            alineacion_ = Qt::AlignLeft;
        } else if (p == QLatin1String("qc")) {
            alineacion_ = Qt::AlignHCenter;
        } else if (p == QLatin1String("qr")) {
            alineacion_ = Qt::AlignRight;
        } else if (p == QLatin1String("qj")) {
            alineacion_ = Qt::AlignJustify;
        } else if (p == QLatin1String("ls")) {
            vineta_ = true;  // a paragraph of a list written the word processor's way
        } else if (p == QLatin1String("plain")) {
            // Font, size and colour return to "none given" as well, not just bold, italic and
            // underline.
            actual_ = FormatoCaracter{};
        } else if (p == QLatin1String("b")) {
            actual_.negrita = activa;
        } else if (p == QLatin1String("i")) {
            actual_.cursiva = activa;
        } else if (p == QLatin1String("ul")) {
            actual_.subrayado = activa;
        } else if (p == QLatin1String("ulnone")) {
            actual_.subrayado = false;
        } else if (p == QLatin1String("f") && conParametro) {
            actual_.fuente = parametro;
        } else if (p == QLatin1String("fs") && conParametro) {
            actual_.medios = std::max(0, parametro);
        } else if (p == QLatin1String("cf") && conParametro) {
            actual_.color = std::max(0, parametro);
        }
        // The paragraph takes the properties in force when it ends.
        parrafo.alineacion = alineacion_;
        parrafo.vineta = vineta_;
    }

private:
    void Agrega(const QString& texto) {
        if (!parrafo.tramos.isEmpty()) {
            const FormatoCaracter& f = parrafo.tramos.last().formato;
            if (f.negrita == actual_.negrita && f.cursiva == actual_.cursiva && f.subrayado == actual_.subrayado &&
                f.fuente == actual_.fuente && f.medios == actual_.medios && f.color == actual_.color) {
                parrafo.tramos.last().texto += texto;
                return;
            }
        }
        // The first text of a paragraph always comes through here, so it picks up the alignment
        // and bullet carried over from the one before even when no control word precedes it.
        parrafo.tramos.append(Tramo{texto, actual_});
        parrafo.alineacion = alineacion_;
        parrafo.vineta = vineta_;
    }
    void CierraColor() {
        // Entries are appended even when empty, because \cf counts them by position.
        colores.append(colorDado_ ? QColor(rojo_, verde_, azul_) : QColor());
        rojo_ = verde_ = azul_ = 0;
        colorDado_ = false;
    }

    QList<FormatoCaracter> pila_;
    FormatoCaracter actual_;
    Qt::Alignment alineacion_ = Qt::AlignLeft;
    bool vineta_ = false;
    int fuenteEnTabla_ = 0;
    QString nombreFuente_;
    int rojo_ = 0, verde_ = 0, azul_ = 0;
    bool colorDado_ = false;
};

// Sets just the properties the RTF gave; the rest stay unset and fall back to the document's
// defaults.
QTextCharFormat FormatoQt(const FormatoCaracter& f, const LectorDocumento& l) {
    QTextCharFormat cf;
    if (f.negrita) cf.setFontWeight(QFont::Bold);
    if (f.cursiva) cf.setFontItalic(true);
    if (f.subrayado) cf.setFontUnderline(true);
    // An index absent from the font table, or with an empty name, leaves the default font.
    if (f.fuente >= 0 && l.fuentes.contains(f.fuente) && !l.fuentes.value(f.fuente).isEmpty())
        cf.setFontFamilies(QStringList{l.fuentes.value(f.fuente)});
    // Half points to points: \fs21 gives 10.5.
    if (f.medios > 0) cf.setFontPointSize(f.medios / 2.0);
    if (f.color > 0 && f.color < l.colores.size() && l.colores[f.color].isValid()) cf.setForeground(l.colores[f.color]);
    return cf;
}

// ---- writer ----

const QString kFuentePredeterminada = QStringLiteral("Arial");
constexpr int kMediosPredeterminados = 20;  // 10 points, the box's own size

// The family list is preferred and its first name taken; the single-family property is the second
// choice. An empty result means the format names no font, which indiceFuente turns into font 0.
QString Familia(const QTextCharFormat& cf) {
    if (cf.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList familias = cf.fontFamilies().toStringList();
        if (!familias.isEmpty()) return familias.first();
    }
    if (cf.hasProperty(QTextFormat::FontFamily)) return cf.property(QTextFormat::FontFamily).toString();
    return QString();
}

// An invalid colour means the automatic one, written as \cf0.
QColor ColorDe(const QTextCharFormat& cf) {
    if (!cf.hasProperty(QTextFormat::ForegroundBrush)) return QColor();
    const QBrush b = cf.foreground();
    return b.style() == Qt::NoBrush ? QColor() : b.color();
}

}  // namespace

// Line breaks at the end are all removed, however many there are; those between paragraphs stay.
QString TextoDeRtf(const QString& rtf) {
    // Text that is not RTF is already plain.
    if (!EsRtf(rtf)) return rtf;
    LectorTexto lector;
    LeeRtf(rtf, lector);
    // The editor's closing \par adds nothing printable.
    while (lector.salida.endsWith(QLatin1Char('\n'))) lector.salida.chop(1);
    return lector.salida;
}

QString EscapaRtf(const QString& texto) {
    QString r;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            r += QLatin1Char('\\') + c;
        } else if (u == u'\n' || u == QChar::LineSeparator) {
            r += QStringLiteral("\\line ");
        } else if (u == u'\t') {
            // The space closes the control word; without it, letters that follow would be read as
            // part of its name.
            r += QStringLiteral("\\tab ");
        } else if (u < 0x20) {
            // Other control characters are dropped. As "\r" is among them, "\r\n" yields a single
            // \line.
            continue;
        } else if (u < 0x80) {
            r += c;
        } else {
            const QByteArray b = ACp1252(QString(c));
            // "?" is taken as the mark of a character the code page lacks; a real "?" is ASCII and
            // was written above. "ñ" becomes "\'f1".
            if (b.size() == 1 && b[0] != '?')
                r += QStringLiteral("\\'%1").arg(static_cast<unsigned char>(b[0]), 2, 16, QLatin1Char('0'));
            else
                r += QStringLiteral("\\u%1?").arg(u > 32767 ? int(u) - 65536 : int(u));
        }
    }
    return r;
}

// Replaces whatever the document held. The text is parsed whole before anything is inserted,
// because a \cf or \f is resolved against the finished tables.
void DocumentoDeRtf(const QString& rtf, QTextDocument& documento) {
    documento.clear();
    if (!EsRtf(rtf)) {
        documento.setPlainText(rtf);
        return;
    }
    LectorDocumento lector;
    LeeRtf(rtf, lector);
    lector.Termina();
    QTextCursor c(&documento);
    QTextList* lista = nullptr;
    for (int i = 0; i < lector.parrafos.size(); ++i) {
        const Parrafo& p = lector.parrafos[i];
        QTextBlockFormat bf;
        bf.setAlignment(p.alineacion);
        // A fresh format: the new block must not join the list of the one before.
        if (i == 0) c.setBlockFormat(bf);
        else c.insertBlock(bf, QTextCharFormat());
        if (!p.vineta) lista = nullptr;
        else if (lista) lista->add(c.block());
        else lista = c.createList(QTextListFormat::ListDisc);
        for (const Tramo& t : p.tramos) c.insertText(t.texto, FormatoQt(t.formato, lector));
    }
}

// Two passes over the blocks: the first collects fonts and colours, since their tables go before
// the text, and the second writes the paragraphs with indexes into them.
QString RtfDeDocumento(const QTextDocument& documento) {
    QStringList fuentes{kFuentePredeterminada};
    QList<QColor> colores;
    bool hayVinetas = false;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        if (b.textList()) hayVinetas = true;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat cf = it.fragment().charFormat();
            const QString familia = Familia(cf);
            // Compared without case, as in indiceFuente, so "Arial" and "ARIAL" share one entry.
            if (!familia.isEmpty() && !fuentes.contains(familia, Qt::CaseInsensitive)) fuentes << familia;
            const QColor color = ColorDe(cf);
            if (color.isValid() && !colores.contains(color)) colores << color;
        }
    }
    const auto indiceFuente = [&](const QString& familia) {
        if (familia.isEmpty()) return 0;
        for (int i = 0; i < fuentes.size(); ++i)
            if (fuentes[i].compare(familia, Qt::CaseInsensitive) == 0) return i;
        return 0;
    };
    // The bullet font takes the index after the last text font: with Arial and Verdana at 0 and 1,
    // it is 2.
    const int simbolo = static_cast<int>(fuentes.size());
    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
    for (int i = 0; i < fuentes.size(); ++i)
        r += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(EscapaRtf(fuentes[i]).remove(QLatin1Char(';')));
    if (hayVinetas) r += QStringLiteral("{\\f%1\\fnil\\fcharset2 Symbol;}").arg(simbolo);
    r += QStringLiteral("}\n");
    if (!colores.isEmpty()) {
        // The leading ";" is the automatic colour at index 0, which is why colours from the list
        // are written as their position plus one.
        r += QStringLiteral("{\\colortbl ;");
        for (const QColor& c : colores) r += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        r += QStringLiteral("}\n");
    }
    r += QStringLiteral("\\viewkind4\\uc1");
    // The format in force in the output. It carries over from one paragraph to the next because
    // \pard resets paragraph properties, not character ones.
    FormatoCaracter escrito;
    escrito.fuente = -1;  // nothing written yet: the first text names its font and size
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        r += QStringLiteral("\\pard");
        // Each piece is in its own group, so the change to the bullet font ends there and escrito
        // stays true for the text.
        if (b.textList())
            r += QStringLiteral("{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li360")
                     .arg(simbolo);
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // Left alignment writes nothing: the \pard above already sets it.
        if (a & Qt::AlignHCenter) r += QStringLiteral("\\qc");
        else if (a & Qt::AlignRight) r += QStringLiteral("\\qr");
        else if (a & Qt::AlignJustify) r += QStringLiteral("\\qj");
        bool trasPalabra = true;  // the paragraph's words need their delimiter before any text
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat cf = fr.charFormat();
            FormatoCaracter f;
            f.negrita = cf.fontWeight() >= QFont::Bold;
            f.cursiva = cf.fontItalic();
            f.subrayado = cf.fontUnderline();
            f.fuente = indiceFuente(Familia(cf));
            // 10.5 points becomes 21. A format with no point size gets the default.
            f.medios = cf.hasProperty(QTextFormat::FontPointSize) ? qRound(cf.fontPointSize() * 2) : kMediosPredeterminados;
            const QColor color = ColorDe(cf);
            f.color = color.isValid() ? static_cast<int>(colores.indexOf(color)) + 1 : 0;
            QString palabras;
            if (f.fuente != escrito.fuente) palabras += QStringLiteral("\\f%1").arg(f.fuente);
            if (f.medios != escrito.medios) palabras += QStringLiteral("\\fs%1").arg(f.medios);
            if (f.color != escrito.color) palabras += QStringLiteral("\\cf%1").arg(f.color);
            if (f.negrita != escrito.negrita) palabras += f.negrita ? QStringLiteral("\\b") : QStringLiteral("\\b0");
            if (f.cursiva != escrito.cursiva) palabras += f.cursiva ? QStringLiteral("\\i") : QStringLiteral("\\i0");
            if (f.subrayado != escrito.subrayado) palabras += f.subrayado ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
            // The space ends the last control word; without it, "2024" after "\li360" would be
            // read as part of the number. Later fragments with no change of format need none, and
            // a space there would be text.
            if (!palabras.isEmpty() || trasPalabra) r += palabras + QLatin1Char(' ');
            trasPalabra = false;
            escrito = f;
            r += EscapaRtf(fr.text());
        }
        // The last block gets its \par too; on reading, the empty paragraph this leaves is
        // discarded by Termina, so the number of blocks is kept.
        r += QStringLiteral("\\par\n");
    }
    r += QStringLiteral("}\n");
    return r;
}

}  // namespace reporte
