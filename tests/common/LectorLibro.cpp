/*
 * Reads the first worksheet of an .xlsx file back into plain values, so tests can check what was
 * written. The file is a zip archive: LeeLibro() takes four XML parts out of it, builds the shared
 * strings and the style tables first, and then walks the sheet, where cells refer to both by
 * position. Entries must therefore be kept in file order, with none skipped. UltimaFila() works on
 * the cells so gathered.
 */
#include "common/LectorLibro.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

#include <zip.h>

namespace prueba {

namespace {

// Gives a whole part unpacked, or an empty array when it is absent, cannot be opened or reads
// short. st.size is the unpacked size, so one read into a buffer of that length is enough.
QByteArray Parte(zip_t* z, const char* nombre) {
    zip_stat_t st;
    if (zip_stat(z, nombre, 0, &st) != 0) return {};
    zip_file_t* f = zip_fopen(z, nombre, 0);
    if (!f) return {};
    QByteArray datos(static_cast<int>(st.size), '\0');
    const zip_int64_t leidos = zip_fread(f, datos.data(), st.size);
    zip_fclose(f);
    return leidos == static_cast<zip_int64_t>(st.size) ? datos : QByteArray();
}

struct Fuente {
    bool negrita = false;
    double tamano = 0;
    QString color;
};
// One cell format: a number format id, and positions in the font, fill and border lists.
struct Xf {
    int numFmt = 0, fuente = 0, relleno = 0, borde = 0;
};

// Drops the alpha pair of an eight-digit colour: "ff1f4e78" becomes "1F4E78". A colour given
// without an rgb attribute, such as a theme colour, comes out empty.
QString Rgb(const QXmlStreamAttributes& a) {
    const QString v = a.value(QStringLiteral("rgb")).toString();
    return v.size() == 8 ? v.mid(2).toUpper() : v.toUpper();
}

}  // namespace

// Compares row numbers as numbers: "B9" and "AA10" give 10. Without cells it gives 0.
int LibroLeido::UltimaFila() const {
    int ultima = 0;
    static const QRegularExpression re(QStringLiteral("^[A-Z]+(\\d+)$"));
    for (auto it = celdas.cbegin(); it != celdas.cend(); ++it) {
        const auto m = re.match(it.key());
        if (m.hasMatch()) ultima = std::max(ultima, m.captured(1).toInt());
    }
    return ultima;
}

LibroLeido LeeLibro(const QString& archivo) {
    LibroLeido r;
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &error);
    if (!z) return r;
    const QByteArray hoja = Parte(z, "xl/worksheets/sheet1.xml");
    const QByteArray estilos = Parte(z, "xl/styles.xml");
    const QByteArray cadenas = Parte(z, "xl/sharedStrings.xml");
    const QByteArray libro = Parte(z, "xl/workbook.xml");
    // The parts are already copied into memory, so the archive can be closed before parsing.
    zip_close(z);
    if (hoja.isEmpty()) return r;

    QStringList compartidas;
    // When the part is absent the data is empty: the reader stops with an error at its first step
    // and the list stays empty.
    for (QXmlStreamReader x(cadenas); !x.atEnd();) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si") {
            QString t;
            // Text with mixed formatting is split over several runs, so all the t elements are
            // joined: "To" and "tal" give "Total". An empty si still adds an entry, which keeps
            // the positions right.
            while (!(x.isEndElement() && x.name() == u"si") && !x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"t") t += x.readElementText();
            }
            compartidas << t;
        }
    }

    QMap<int, QString> formatos;
    QVector<Fuente> fuentes;
    QVector<QString> rellenos;
    // True once a side of the border carries a style attribute.
    QVector<bool> bordes;
    QVector<Xf> xfs;
    QString seccion;
    for (QXmlStreamReader x(estilos); !x.atEnd();) {
        x.readNext();
        if (x.isStartElement()) {
            const auto n = x.name();
            const auto a = x.attributes();
            // The section is remembered because the same element names occur elsewhere: fonts and
            // fills of conditional formats, or xf entries under cellStyleXfs, must not shift the
            // lists that cells index.
            if (n == u"fonts" || n == u"fills" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs")
                seccion = n.toString();
            else if (n == u"numFmt")
                formatos[a.value(QStringLiteral("numFmtId")).toInt()] = a.value(QStringLiteral("formatCode")).toString();
            else if (n == u"font" && seccion == u"fonts")
                fuentes.append(Fuente());
            else if (seccion == u"fonts" && !fuentes.isEmpty()) {
                if (n == u"b") fuentes.last().negrita = true;
                if (n == u"sz") fuentes.last().tamano = a.value(QStringLiteral("val")).toDouble();
                if (n == u"color") fuentes.last().color = Rgb(a);
            } else if (n == u"fill" && seccion == u"fills")
                rellenos.append(QString());
            else if (n == u"fgColor" && seccion == u"fills" && !rellenos.isEmpty())
                rellenos.last() = Rgb(a);
            else if (n == u"border" && seccion == u"borders")
                bordes.append(false);
            else if (seccion == u"borders" && !bordes.isEmpty() && a.hasAttribute(QStringLiteral("style")))
                bordes.last() = true;
            else if (n == u"xf" && seccion == u"cellXfs")
                xfs.append({a.value(QStringLiteral("numFmtId")).toInt(), a.value(QStringLiteral("fontId")).toInt(),
                            a.value(QStringLiteral("fillId")).toInt(), a.value(QStringLiteral("borderId")).toInt()});
        }
    }
    // Codes defined in the file win over the built-in ones. An id that is in neither comes back as
    // its number, so 9 gives "9".
    auto formatoDe = [&formatos](int id) -> QString {
        if (formatos.contains(id)) return formatos.value(id);
        switch (id) {  // the built-in codes libxlsxwriter refers to by number
        case 0: return QString();
        case 1: return QStringLiteral("0");
        case 2: return QStringLiteral("0.00");
        case 3: return QStringLiteral("#,##0");
        case 4: return QStringLiteral("#,##0.00");
        case 14: return QStringLiteral("m/d/yy");
        case 49: return QStringLiteral("@");
        default: return QString::number(id);
        }
    };

    for (QXmlStreamReader x(libro); !x.atEnd();) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"sheet") ++r.hojas;
    }

    QXmlStreamReader x(hoja);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const auto a = x.attributes();
        if (x.name() == u"col") {
            // One col element can cover a range: min 2 and max 4 give columns 2, 3 and 4 the same
            // width and hidden mark.
            for (int c = a.value(QStringLiteral("min")).toInt(); c <= a.value(QStringLiteral("max")).toInt(); ++c)
                r.columnas[c] = {a.value(QStringLiteral("width")).toDouble(), a.value(QStringLiteral("hidden")) == u"1"};
        } else if (x.name() == u"pageSetup") {
            r.apaisado = a.value(QStringLiteral("orientation")) == u"landscape";
        } else if (x.name() == u"c") {
            CeldaLeida c;
            const QString ref = a.value(QStringLiteral("r")).toString();
            c.tipo = a.value(QStringLiteral("t")).toString();
            // A cell without this attribute reads as 0, which is the first format, the default
            // one.
            const int s = a.value(QStringLiteral("s")).toInt();
            if (s >= 0 && s < xfs.size()) {
                const Xf& xf = xfs[s];
                c.formatoNumero = formatoDe(xf.numFmt);
                if (xf.fuente < fuentes.size()) {
                    c.negrita = fuentes[xf.fuente].negrita;
                    c.tamano = fuentes[xf.fuente].tamano;
                    c.colorLetra = fuentes[xf.fuente].color;
                }
                if (xf.relleno < rellenos.size()) c.relleno = rellenos[xf.relleno];
                if (xf.borde < bordes.size()) c.borde = bordes[xf.borde];
            }
            // Reads on to the end of this cell. A v element sets the value, while the t elements
            // of an inline string are added up.
            while (!(x.isEndElement() && x.name() == u"c") && !x.atEnd()) {
                x.readNext();
                if (!x.isStartElement()) continue;
                if (x.name() == u"v") c.valor = x.readElementText();
                else if (x.name() == u"f") c.formula = x.readElementText();
                else if (x.name() == u"t") c.valor += x.readElementText();
            }
            // For type "s" the value is a position in the shared strings: "3" stands for the
            // fourth. One outside the list gives an empty text.
            if (c.tipo == u"s") c.valor = compartidas.value(c.valor.toInt());
            r.celdas.insert(ref, c);
        }
    }
    // Only errors in the worksheet's XML count here; the cells read before one are still returned.
    r.valido = !x.hasError();
    return r;
}

}  // namespace prueba
