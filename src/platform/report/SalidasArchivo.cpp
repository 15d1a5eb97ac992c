// File exports of the laid-out pages: HTML (positioned as printed), RTF and a workbook (the
// texts by line, for a reader that edits or sums them), and the re-openable snapshot.
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

#include <xlsxwriter.h>

#include "platform/report/PaginasReporte.h"
#include "platform/report/TextoRtf.h"

namespace reporte {

namespace {

QString Mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

// Pictures go out re-encoded, so whatever bytes a table held never reach the file as they are.
QByteArray PngDe(const QByteArray& bytes) {
    // An undecodable picture comes back as an empty array, which AHtml and ARtf test in order to
    // skip it.
    const QImage img = QImage::fromData(bytes);
    return img.isNull() ? QByteArray() : ComoPng(img);
}

// QSaveFile writes to a temporary file and replaces archivo only at commit(), so a failed or short
// write leaves an earlier file as it was.
void Guarda(const QString& archivo, const QByteArray& contenido) {
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size() || !f.commit())
        throw Excepcion(QStringLiteral("No se puede escribir el archivo \"%1\": %2.").arg(archivo, f.errorString()));
}

// A moved-from Paginas has a null d, so the writers below call this before they dereference it.
void Comprueba(const Paginas& p, const QString& archivo) {
    if (!p.d) throw Excepcion(QStringLiteral("No hay páginas para escribir en \"%1\".").arg(archivo));
}

// The texts and pictures of a page grouped by line: pieces whose tops are within a millimetre
// share a line; lines top to bottom, pieces left to right.
QList<QList<const Pieza*>> Renglones(const Pagina& pagina, bool conImagenes) {
    QList<const Pieza*> piezas;
    for (const Pieza& p : pagina.piezas)
        if (p.tipo == Pieza::Tipo::Texto || (conImagenes && p.tipo == Pieza::Tipo::Imagen)) piezas << &p;
    // Stable, so pieces with equal tops keep their order on the page. The pointers refer into
    // pagina, which must outlive the result.
    std::stable_sort(piezas.begin(), piezas.end(),
                     [](const Pieza* a, const Pieza* b) { return a->rect.top() < b->rect.top(); });
    QList<QList<const Pieza*>> renglones;
    double arriba = 0;
    for (const Pieza* p : piezas) {
        // arriba is the top of the line's first piece, not of the previous one, so a line can't
        // creep downwards: tops 10.0, 10.8 and 11.2 give two lines, because 11.2 is 1.2 below
        // 10.0.
        if (renglones.isEmpty() || p->rect.top() - arriba > 1.0) {
            renglones.append(QList<const Pieza*>());
            arriba = p->rect.top();
        }
        renglones.last().append(p);
    }
    for (auto& r : renglones)
        std::stable_sort(r.begin(), r.end(), [](const Pieza* a, const Pieza* b) { return a->rect.left() < b->rect.left(); });
    return renglones;
}

// ---- RTF ----

int Twips(double mm) { return qRound(mm * 1440 / 25.4); }

}  // namespace

// Builds the whole document in memory: a positioned element for each text and readable picture,
// then one SVG layer per page for the strokes, which therefore paint over the rest. The disk isn't
// touched until Guarda.
void AHtml(const Paginas& p, const QString& archivo) {
    Comprueba(p, archivo);
    const Paginas::Datos& d = *p.d;
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n")
             .arg(d.titulo.toHtmlEscaped());
    h += QStringLiteral(
        "<style>body{background:#808080;margin:0}"
        ".pagina{position:relative;background:#fff;margin:8mm auto;overflow:hidden}"
        ".pagina>*{position:absolute;margin:0}"
        ".t{white-space:pre-wrap;overflow-wrap:break-word;line-height:1.17}"
        ".i{object-fit:contain}</style></head><body>\n");
    for (const Pagina& pagina : d.paginas) {
        h += QStringLiteral("<div class=\"pagina\" style=\"width:%1;height:%2\">\n").arg(Mm(d.ancho), Mm(d.alto));
        QString trazos;
        for (const Pieza& x : pagina.piezas) {
            const QString caja = QStringLiteral("left:%1;top:%2;width:%3;").arg(Mm(x.rect.left()), Mm(x.rect.top()), Mm(x.rect.width()));
            switch (x.tipo) {
            case Pieza::Tipo::Texto: {
                QString familia = x.familia;
                // The name lands inside single quotes within a style attribute, so characters that
                // could end the value early, such as quotes, are removed.
                familia.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _-]")));
                const QString alinea = x.alinea & Qt::AlignRight ? QStringLiteral("right")
                                       : x.alinea & Qt::AlignHCenter ? QStringLiteral("center")
                                                                     : QStringLiteral("left");
                // One arg() call replaces all ten markers in a single pass, so a text containing
                // "%1" is not taken for a marker. The last value overrides the class's pre-wrap
                // when the piece fitted one line.
                h += QStringLiteral("<div class=\"t\" style=\"%1min-height:%2;font-family:'%3';font-size:%4pt;"
                                    "font-weight:%5;font-style:%6;color:%7;text-align:%8%10\">%9</div>\n")
                         .arg(caja, Mm(x.rect.height()), familia, QString::number(x.puntos, 'f', 1),
                              x.negrita ? QStringLiteral("bold") : QStringLiteral("normal"),
                              x.cursiva ? QStringLiteral("italic") : QStringLiteral("normal"), x.color.name(), alinea,
                              x.texto.toHtmlEscaped(), x.ajusta ? QString() : QStringLiteral(";white-space:pre"));
                break;
            }
            case Pieza::Tipo::Imagen: {
                const QByteArray png = PngDe(x.imagen);
                if (png.isEmpty()) break;
                h += QStringLiteral("<img class=\"i\" alt=\"\" style=\"%1height:%2\" src=\"data:image/png;base64,%3\">\n")
                         .arg(caja, Mm(x.rect.height()), QString::fromLatin1(png.toBase64()));
                break;
            }
            case Pieza::Tipo::Linea:
                trazos += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>")
                              .arg(x.rect.left()).arg(x.rect.top()).arg(x.rect.right()).arg(x.rect.bottom())
                              .arg(x.color.name()).arg(x.grosor);
                break;
            case Pieza::Tipo::Recuadro:
                trazos += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" stroke=\"%5\" stroke-width=\"%6\"/>")
                              .arg(x.rect.left()).arg(x.rect.top()).arg(x.rect.width()).arg(x.rect.height())
                              .arg(x.color.name()).arg(x.grosor);
                break;
            }
        }
        // The viewBox has the page's measures in millimetres and the element the same size in mm,
        // so one user unit is one millimetre. On a 210 mm page x=105 falls in the middle, and
        // stroke widths need no conversion.
        if (!trazos.isEmpty())
            h += QStringLiteral("<svg style=\"left:0;top:0\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">%5</svg>\n")
                     .arg(Mm(d.ancho), Mm(d.alto)).arg(d.ancho).arg(d.alto).arg(trazos);
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body></html>\n");
    Guarda(archivo, h.toUtf8());
}

// Writes an editable document with one paragraph per line from Renglones, so strokes and frames
// aren't carried over. Vertical positions become space before the paragraph, horizontal ones tab
// stops.
void ARtf(const Paginas& p, const QString& archivo) {
    Comprueba(p, archivo);
    const Paginas::Datos& d = *p.d;
    // The font and colour tables stand ahead of the text that refers to them by index, so a first
    // pass gathers the distinct values.
    QStringList familias;
    QList<QColor> colores;
    for (const Pagina& pagina : d.paginas)
        for (const Pieza& x : pagina.piezas) {
            if (x.tipo != Pieza::Tipo::Texto) continue;
            if (!familias.contains(x.familia)) familias << x.familia;
            if (!colores.contains(x.color)) colores << x.color;
        }
    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
    for (int i = 0; i < familias.size(); ++i) r += QStringLiteral("{\\f%1 %2;}").arg(i).arg(EscapaRtf(familias[i]).remove(QLatin1Char(';')));
    // The lone semicolon is entry 0, the automatic colour; the gathered colours therefore start at
    // 1.
    r += QStringLiteral("}{\\colortbl;");
    for (const QColor& c : colores) r += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
    r += QStringLiteral("}\n{\\info{\\title %1}}\n").arg(EscapaRtf(d.titulo));
    r += QStringLiteral("\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0\n").arg(Twips(d.ancho)).arg(Twips(d.alto));
    for (int n = 0; n < d.paginas.size(); ++n) {
        if (n > 0) r += QStringLiteral("\\page\n");
        double abajo = 0;
        for (const auto& renglon : Renglones(d.paginas[n], true)) {
            // After the sort by left edge this is the leftmost piece's top, which may lie up to a
            // millimetre below the line's highest.
            const double arriba = renglon.first()->rect.top();
            // The space before is measured from the previous line's bottom: with abajo at 25 and a
            // top at 32, 7 mm become 397 twips. Lines that overlap get 0.
            r += QStringLiteral("\\pard\\plain\\sb%1").arg(Twips(std::max(0.0, arriba - abajo)));
            double alto = 0;
            // Tab stops are paragraph properties and must come before the text, so they go
            // straight to r while the content waits here.
            QString texto;
            int ultimaTabulacion = -1;
            for (const Pieza* x : renglon) {
                // Counted before the picture is decoded, so one that can't be read still keeps its
                // height and the next line its place.
                alto = std::max(alto, x->rect.height());
                if (x->tipo == Pieza::Tipo::Imagen) {
                    const QByteArray png = PngDe(x->imagen);
                    if (png.isEmpty()) continue;
                    texto += QStringLiteral("{\\pict\\pngblip\\picwgoal%1\\pichgoal%2 %3}")
                                 .arg(Twips(x->rect.width())).arg(Twips(x->rect.height()))
                                 .arg(QString::fromLatin1(png.toHex()));
                    continue;
                }
                // A tab stop where the piece is anchored: its left, centre or right edge.
                QString clase;
                double donde = x->rect.left();
                if (x->alinea & Qt::AlignRight) {
                    clase = QStringLiteral("\\tqr");
                    donde = x->rect.right();
                } else if (x->alinea & Qt::AlignHCenter) {
                    clase = QStringLiteral("\\tqc");
                    donde = x->rect.center().x();
                }
                const int tw = Twips(donde);
                // Pieces are ordered by left edge but may be anchored at their centre or right. A
                // right-aligned box from 10 to 100 mm stops at 5669 twips; a left-aligned piece
                // after it at 60 mm gives 3402, so it gets a space instead. Stops thus ascend, one
                // for each tab.
                if (tw > ultimaTabulacion) {
                    r += clase + QStringLiteral("\\tx%1").arg(tw);
                    ultimaTabulacion = tw;
                    texto += QStringLiteral("\\tab ");
                } else {
                    texto += QLatin1Char(' ');
                }
                const int color = static_cast<int>(colores.indexOf(x->color)) + 1;
                // Sizes go out in half-points, 9 points as 18. The braces confine the formatting
                // to this piece, and the space before the text ends the last control word. The
                // text is inserted last, so a "%1" in it stays as it is.
                texto += QStringLiteral("{\\f%1\\fs%2\\cf%3%4%5 %6}")
                             .arg(familias.indexOf(x->familia))
                             .arg(qRound(x->puntos * 2))
                             .arg(color)
                             .arg(x->negrita ? QStringLiteral("\\b") : QString())
                             .arg(x->cursiva ? QStringLiteral("\\i") : QString())
                             .arg(EscapaRtf(x->texto));
            }
            r += QLatin1Char(' ') + texto + QStringLiteral("\\par\n");
            abajo = arriba + alto;
        }
    }
    r += QStringLiteral("}\n");
    Guarda(archivo, r.toLatin1());  // all ASCII: everything else went out escaped
}

// Makes one sheet per page, texts only. The library writes the file in workbook_close, which also
// frees the workbook, so the failure branches after creation close it before they throw.
void AXlsx(const Paginas& p, const QString& archivo) {
    Comprueba(p, archivo);
    const auto falla = [&archivo](const QString& motivo) {
        throw Excepcion(QStringLiteral("No se puede escribir el libro \"%1\": %2.").arg(archivo, motivo));
    };
    const QByteArray ruta = QFile::encodeName(archivo);
    lxw_workbook_options opciones = {};
    opciones.constant_memory = LXW_FALSE;
    lxw_workbook* libro = workbook_new_opt(ruta.constData(), &opciones);
    if (!libro) falla(QStringLiteral("no se pudo crear"));
    lxw_format* negrita = workbook_add_format(libro);
    format_set_bold(negrita);
    lxw_format* cursiva = workbook_add_format(libro);
    format_set_italic(cursiva);
    lxw_format* ambas = workbook_add_format(libro);
    format_set_bold(ambas);
    format_set_italic(ambas);
    for (int n = 0; n < p.d->paginas.size(); ++n) {
        const QByteArray nombre = QStringLiteral("Página %1").arg(n + 1).toUtf8();
        lxw_worksheet* hoja = workbook_add_worksheet(libro, nombre.constData());
        if (!hoja) {
            workbook_close(libro);
            falla(QStringLiteral("no se pudo agregar una hoja"));
        }
        const auto renglones = Renglones(p.d->paginas[n], false);
        // Columns: the distinct left edges of the page's texts, to the millimetre, left to right.
        QMap<int, int> columnas;
        for (const auto& r : renglones)
            for (const Pieza* x : r) columnas.insert(qRound(x->rect.left()), 0);
        int c = 0;
        // QMap walks its keys in ascending order, so left edges 10.2, 60.0 and 10.4 make keys 10
        // and 60, numbered 0 and 1. The numbering belongs to this page; column 1 may lie elsewhere
        // on another sheet.
        for (auto it = columnas.begin(); it != columnas.end(); ++it) it.value() = c++;
        QMap<int, int> anchos;
        for (int fila = 0; fila < renglones.size(); ++fila) {
            QMap<int, QString> celdas;
            QMap<int, lxw_format*> formatos;
            for (const Pieza* x : renglones[fila]) {
                const int col = columnas.value(qRound(x->rect.left()));
                QString& celda = celdas[col];
                // Pieces of one line whose left edges round to the same millimetre share a cell,
                // joined by a space; the last of them sets the cell's format.
                celda = celda.isEmpty() ? x->texto : celda + QLatin1Char(' ') + x->texto;
                formatos[col] = x->negrita && x->cursiva ? ambas : x->negrita ? negrita : x->cursiva ? cursiva : nullptr;
            }
            for (auto it = celdas.cbegin(); it != celdas.cend(); ++it) {
                const QByteArray texto = it.value().toUtf8();
                const lxw_error e = worksheet_write_string(hoja, static_cast<lxw_row_t>(fila),
                                                           static_cast<lxw_col_t>(it.key()), texto.constData(),
                                                           formatos.value(it.key()));
                if (e != LXW_NO_ERROR) {
                    workbook_close(libro);
                    falla(QString::fromUtf8(lxw_strerror(e)));
                }
                anchos[it.key()] = std::max(anchos.value(it.key()), static_cast<int>(it.value().size()));
            }
        }
        // The longest text of each column plus two, held between 8 and 60 characters: 3 gives 8,
        // 20 gives 22, 100 gives 60.
        for (auto it = anchos.cbegin(); it != anchos.cend(); ++it)
            worksheet_set_column(hoja, static_cast<lxw_col_t>(it.key()), static_cast<lxw_col_t>(it.key()),
                                 std::clamp(it.value() + 2, 8, 60), nullptr);
    }
    // The file is written here, so a full disk shows up only in this result. The workbook is freed
    // even on failure and must not be closed again.
    const lxw_error e = workbook_close(libro);
    if (e != LXW_NO_ERROR) falla(QString::fromUtf8(lxw_strerror(e)));
}

// ---- Snapshot ----

namespace {

// The CR LF is part of the signature, so a copy whose line ends were converted no longer matches.
const QByteArray kMagia("ZQLRPT\r\n", 8);
// Compared for equality on reading, so a change in the field layout needs a new number.
constexpr quint16 kVersion = 1;

}  // namespace

void AInstantanea(const Paginas& p, const QString& archivo) {
    Comprueba(p, archivo);
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        // Pins how Qt types such as QColor and QRectF are encoded; LeeInstantanea must set the
        // same version to read the bytes back.
        s.setVersion(QDataStream::Qt_6_0);
        s.writeRawData(kMagia.constData(), static_cast<int>(kMagia.size()));
        s << kVersion << p.d->ancho << p.d->alto << p.d->titulo << static_cast<quint32>(p.d->paginas.size());
        for (const Pagina& pagina : p.d->paginas) {
            // Each count precedes its items, and the fields follow in the order LeeInstantanea
            // reads them; change both together.
            s << static_cast<quint32>(pagina.piezas.size());
            for (const Pieza& x : pagina.piezas)
                s << static_cast<quint8>(x.tipo) << x.rect << x.texto << x.familia << x.puntos << x.negrita << x.cursiva
                  << x.color << static_cast<qint32>(x.alinea) << x.ajusta << x.imagen << x.grosor;
        }
    }
    Guarda(archivo, bytes);
}

// Reverses AInstantanea. Pages are returned only when the signature, version, page size, piece
// types and end of data pass their checks; otherwise it throws and the partly built Paginas is
// dropped.
Paginas LeeInstantanea(const QString& archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Excepcion(QStringLiteral("No se puede leer el reporte guardado \"%1\": %2.").arg(archivo, f.errorString()));
    const auto falla = [&archivo](const QString& motivo) {
        throw Excepcion(QStringLiteral("\"%1\" no es un reporte guardado válido: %2.").arg(archivo, motivo));
    };
    if (f.read(kMagia.size()) != kMagia) falla(QStringLiteral("no es un reporte guardado"));
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_0);
    quint16 version = 0;
    s >> version;
    // Tested before the version, so a file that ends here is reported as cut and not as version 0.
    if (s.status() != QDataStream::Ok) falla(QStringLiteral("el archivo está cortado"));
    if (version != kVersion) falla(QStringLiteral("versión %1 desconocida").arg(version));
    Paginas p;
    quint32 paginas = 0;
    s >> p.d->ancho >> p.d->alto >> p.d->titulo >> paginas;
    // The negated test also refuses NaN, since every comparison with it is false. If the header
    // itself was cut, this is passed over and the status check after the loops reports it.
    if (s.status() == QDataStream::Ok && !(p.d->ancho > 0 && p.d->alto > 0 && p.d->ancho <= 10000 && p.d->alto <= 10000))
        falla(QStringLiteral("el tamaño de página no es válido"));
    // Counts are read one item at a time, so a damaged count ends at the end of the data
    // instead of reserving memory for it.
    for (quint32 i = 0; i < paginas && s.status() == QDataStream::Ok; ++i) {
        Pagina pagina;
        quint32 piezas = 0;
        s >> piezas;
        for (quint32 j = 0; j < piezas && s.status() == QDataStream::Ok; ++j) {
            Pieza x;
            quint8 tipo = 0;
            qint32 alinea = 0;
            s >> tipo >> x.rect >> x.texto >> x.familia >> x.puntos >> x.negrita >> x.cursiva >> x.color >> alinea >>
                x.ajusta >> x.imagen >> x.grosor;
            if (s.status() != QDataStream::Ok) break;
            // This bound relies on Recuadro being the last enumerator: 3 passes, 4 is refused
            // before the cast.
            if (tipo > static_cast<quint8>(Pieza::Tipo::Recuadro)) falla(QStringLiteral("contiene datos desconocidos"));
            x.tipo = static_cast<Pieza::Tipo>(tipo);
            x.alinea = alinea;
            pagina.piezas.append(x);
        }
        p.d->paginas.append(pagina);
    }
    if (s.status() != QDataStream::Ok) falla(QStringLiteral("el archivo está cortado"));
    // Bytes left over mean that the counts and the content don't agree.
    if (!s.atEnd()) falla(QStringLiteral("hay datos de más al final"));
    return p;
}

}  // namespace reporte
