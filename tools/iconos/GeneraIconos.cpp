// Draws the action bar's icon set (img_menu/: each tag's normal, "_over" and "_dis" PNG at
// 48 pixels) and the program icon (src/ui/appearance/iconos/zelquor.png). Run once from the
// project folder after changing a drawing, and commit the pictures:
//   cmake -S . -B build -DZELQUOR_HERRAMIENTAS=ON && cmake --build build --target genera_iconos
//   QT_QPA_PLATFORM=offscreen build/genera_iconos .
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The drawings below use absolute coordinates on this 48 by 48 canvas and nothing scales them, so
// changing this value alone resizes the canvas and leaves the figures at their old size and place.
constexpr int kLado = 48;

// What a drawing gets to work with: the painter of the picture being made and the two colours
// already chosen for its state. It holds the painter by reference, so it must not outlive it;
// Icono builds one on the stack for a single call.
struct Trazo {
    QPainter& g;
    QColor tinta;
    QColor acento;
    // Sets up outlining: a pen and no brush, so closed shapes stay hollow. The setting lasts until
    // the next change on the painter, which is why a drawing calls it again when it goes back from
    // fills to lines.
    void Pluma(double ancho = 3.2) { g.setPen(QPen(tinta, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); g.setBrush(Qt::NoBrush); }
    // The opposite of Pluma: a brush and no pen, so a filled shape has exactly the size given,
    // with no stroke widening it.
    void Relleno(const QColor& c) { g.setPen(Qt::NoPen); g.setBrush(c); }
};

using Dibujo = std::function<void(Trazo&)>;

// Page outline with its top right corner cut from (29, 6) to (37, 14). With pliegue, two more
// strokes through (29, 14) close that cut into the folded corner. It leaves the painter in outline
// mode, so callers switch to Relleno before filling.
void Hoja(Trazo& t, bool pliegue = true) {
    t.Pluma();
    QPainterPath p;
    p.moveTo(13, 6);
    p.lineTo(29, 6);
    p.lineTo(37, 14);
    p.lineTo(37, 42);
    p.lineTo(13, 42);
    p.closeSubpath();
    t.g.drawPath(p);
    if (pliegue) t.g.drawPolyline(QPolygonF({QPointF(29, 6), QPointF(29, 14), QPointF(37, 14)}));
}

// The table is built on the first call and shared afterwards. Each tag is both the base of the
// file names and the key Acento compares, so renaming one changes its files and may change its
// colour. Adding or removing an entry also changes the total main expects.
const QList<QPair<const char*, Dibujo>>& Dibujos() {
    static const QList<QPair<const char*, Dibujo>> d = {
        {"NUEVO", [](Trazo& t) {
             Hoja(t);
             t.Relleno(t.acento);
             t.g.drawEllipse(QPointF(34, 34), 9, 9);
             // The cross is white in the three states, since it uses neither tinta nor acento.
             t.g.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
             t.g.drawLine(QPointF(34, 29.5), QPointF(34, 38.5));
             t.g.drawLine(QPointF(29.5, 34), QPointF(38.5, 34));
         }},
        {"BORRAR", [](Trazo& t) {
             t.Pluma();
             t.g.drawLine(QPointF(9, 12), QPointF(39, 12));
             t.g.drawPolyline(QPolygonF({QPointF(19, 12), QPointF(19, 7), QPointF(29, 7), QPointF(29, 12)}));
             // The path is left open at the top because the lid line at y = 12 already joins its
             // two ends.
             QPainterPath p;
             p.moveTo(12, 12);
             p.lineTo(15, 42);
             p.lineTo(33, 42);
             p.lineTo(36, 12);
             t.g.drawPath(p);
             t.g.setPen(QPen(t.acento, 3, Qt::SolidLine, Qt::RoundCap));
             for (double x : {20.0, 24.0, 28.0}) t.g.drawLine(QPointF(x, 18), QPointF(x, 36));
         }},
        {"REPORTE", [](Trazo& t) {
             Hoja(t);
             t.Relleno(t.acento);
             // The three bars share a base line at y = 38 (30 + 8, 24 + 14, 20 + 18); keep y plus
             // height constant when changing one.
             t.g.drawRect(QRectF(17, 30, 4, 8));
             t.g.drawRect(QRectF(23, 24, 4, 14));
             t.g.drawRect(QRectF(29, 20, 4, 18));
         }},
        {"CONSULTAR", [](Trazo& t) {
             t.Pluma(3.6);
             t.g.drawEllipse(QPointF(21, 21), 11, 11);
             t.g.setPen(QPen(t.acento, 5.5, Qt::SolidLine, Qt::RoundCap));
             // The handle starts about 12 units from the lens centre, just past its radius of 11,
             // so it meets the ring's stroke without entering the glass.
             t.g.drawLine(QPointF(29.5, 29.5), QPointF(40, 40));
         }},
        {"PLANILLA", [](Trazo& t) {
             t.Pluma();
             t.g.drawRoundedRect(QRectF(7, 9, 34, 30), 3, 3);
             t.Relleno(t.acento);
             // The heading band is inset by 1.5, about half the 3.2 pen, so it fills up to the
             // frame without hiding it.
             t.g.drawRect(QRectF(8.5, 10.5, 31, 7));
             t.Pluma(2);
             for (double y : {24.0, 31.0}) t.g.drawLine(QPointF(8, y), QPointF(40, y));
             for (double x : {18.0, 29.0}) t.g.drawLine(QPointF(x, 18), QPointF(x, 38));
         }},
        {"CANCELAR", [](Trazo& t) {
             t.Pluma(3.6);
             QPainterPath p;
             p.moveTo(14, 20);
             p.cubicTo(20, 9, 40, 10, 39, 26);
             p.cubicTo(38, 36, 26, 40, 18, 36);
             t.g.drawPath(p);
             t.Relleno(t.acento);
             t.g.drawPolygon(QPolygonF({QPointF(7, 12), QPointF(19, 26), QPointF(7, 27)}));
         }},
        {"GRABAR", [](Trazo& t) {
             t.Pluma();
             QPainterPath p;
             p.moveTo(8, 8);
             p.lineTo(34, 8);
             p.lineTo(40, 14);
             p.lineTo(40, 40);
             p.lineTo(8, 40);
             p.closeSubpath();
             t.g.drawPath(p);
             t.g.drawRect(QRectF(15, 8, 16, 10));
             t.Relleno(t.acento);
             t.g.drawRoundedRect(QRectF(14, 25, 20, 12), 2, 2);
         }},
        {"CERRAR", [](Trazo& t) {
             t.Pluma();
             // The outline is open on the right between y = 14 and y = 34, which leaves room for
             // the arrow to pass through at y = 24.
             t.g.drawPolyline(QPolygonF({QPointF(26, 14), QPointF(26, 7), QPointF(8, 7), QPointF(8, 41), QPointF(26, 41), QPointF(26, 34)}));
             t.g.setPen(QPen(t.acento, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             t.g.drawLine(QPointF(18, 24), QPointF(41, 24));
             t.g.drawPolyline(QPolygonF({QPointF(34, 17), QPointF(41, 24), QPointF(34, 31)}));
         }},
        {"CLIENTE", [](Trazo& t) {
             t.Pluma();
             t.g.drawEllipse(QPointF(24, 16), 8, 8);
             QPainterPath p;
             p.moveTo(9, 42);
             // The curve is not closed, but filling joins its ends with a straight line, which
             // gives the flat base at y = 42.
             p.cubicTo(9, 29, 39, 29, 39, 42);
             t.Relleno(t.acento);
             t.g.drawPath(p);
         }},
        {"PEDIDO", [](Trazo& t) {
             t.Pluma();
             t.g.drawRoundedRect(QRectF(10, 9, 28, 33), 3, 3);
             t.Relleno(t.tinta);
             t.g.drawRoundedRect(QRectF(17, 5, 14, 8), 2, 2);
             t.g.setPen(QPen(t.acento, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             t.g.drawPolyline(QPolygonF({QPointF(16, 26), QPointF(22, 32), QPointF(33, 20)}));
         }},
        {"REMITO", [](Trazo& t) {
             t.Pluma();
             t.g.drawRect(QRectF(5, 13, 24, 19));
             t.g.drawPolyline(QPolygonF({QPointF(29, 19), QPointF(37, 19), QPointF(43, 26), QPointF(43, 32), QPointF(29, 32)}));
             t.Relleno(t.acento);
             // The wheels come after the body so that they cover its lower edge at y = 32.
             t.g.drawEllipse(QPointF(13, 35), 4.5, 4.5);
             t.g.drawEllipse(QPointF(35, 35), 4.5, 4.5);
         }},
        {"CAJERO", [](Trazo& t) {
             t.Pluma();
             t.g.drawRoundedRect(QRectF(6, 14, 36, 22), 3, 3);
             t.Relleno(t.acento);
             t.g.drawEllipse(QPointF(24, 25), 6, 6);
             t.Pluma(2.4);
             t.g.drawLine(QPointF(11, 20), QPointF(14, 20));
             t.g.drawLine(QPointF(34, 30), QPointF(37, 30));
         }},
        {"UNIDADNEGOCIO", [](Trazo& t) {
             t.Pluma();
             t.g.drawRect(QRectF(9, 10, 18, 31));
             t.g.drawRect(QRectF(27, 20, 12, 21));
             t.Relleno(t.acento);
             for (double y : {15.0, 22.0, 29.0})
                 for (double x : {13.0, 20.0}) t.g.drawRect(QRectF(x, y, 3.5, 3.5));
             t.g.drawRect(QRectF(31, 26, 4, 4));
         }},
        {"IMPORTAR", [](Trazo& t) {
             t.Pluma();
             t.g.drawPolyline(QPolygonF({QPointF(8, 28), QPointF(8, 40), QPointF(40, 40), QPointF(40, 28)}));
             t.g.setPen(QPen(t.acento, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             t.g.drawLine(QPointF(24, 6), QPointF(24, 30));
             t.g.drawPolyline(QPolygonF({QPointF(16, 22), QPointF(24, 30), QPointF(32, 22)}));
         }},
        {"PROCESARIA", [](Trazo& t) {
             // Four-pointed star of radius r around c. Each side is a curve between two
             // neighbouring points with the centre as control point, which pulls the sides inward
             // and leaves the points sharp.
             auto estrella = [&](QPointF c, double r, const QColor& color) {
                 QPainterPath p;
                 p.moveTo(c.x(), c.y() - r);
                 p.quadTo(c, QPointF(c.x() + r, c.y()));
                 p.quadTo(c, QPointF(c.x(), c.y() + r));
                 p.quadTo(c, QPointF(c.x() - r, c.y()));
                 p.quadTo(c, QPointF(c.x(), c.y() - r));
                 t.Relleno(color);
                 t.g.drawPath(p);
             };
             estrella(QPointF(20, 26), 15, t.tinta);
             estrella(QPointF(36, 12), 8, t.acento);
             estrella(QPointF(37, 37), 5, t.acento);
         }},
        {"PANTALLA", [](Trazo& t) {
             t.Pluma();
             t.g.drawRoundedRect(QRectF(6, 8, 36, 24), 3, 3);
             t.g.drawLine(QPointF(24, 32), QPointF(24, 39));
             t.g.drawLine(QPointF(15, 40), QPointF(33, 40));
             t.Relleno(t.acento);
             t.g.drawRect(QRectF(10, 12, 28, 16));
         }},
        {"IMPRESORA", [](Trazo& t) {
             t.Pluma();
             t.g.drawRect(QRectF(14, 6, 20, 11));
             t.g.drawRoundedRect(QRectF(6, 17, 36, 16), 3, 3);
             t.Relleno(t.acento);
             // Painted after the body so that the sheet covers its lower edge, as if coming out of
             // it.
             t.g.drawRect(QRectF(14, 28, 20, 14));
             t.Relleno(t.tinta);
             t.g.drawEllipse(QPointF(36, 22), 1.8, 1.8);
         }},
        {"COMPARTIR", [](Trazo& t) {
             t.Pluma();
             t.g.drawLine(QPointF(14, 24), QPointF(34, 13));
             t.g.drawLine(QPointF(14, 24), QPointF(34, 35));
             // The discs are painted after the lines to hide their ends.
             t.Relleno(t.acento);
             t.g.drawEllipse(QPointF(13, 24), 6, 6);
             t.Relleno(t.tinta);
             t.g.drawEllipse(QPointF(35, 12), 6, 6);
             t.g.drawEllipse(QPointF(35, 36), 6, 6);
         }},
        {"AJUSTES", [](Trazo& t) {
             QPainterPath p;
             const QPointF c(24, 24);
             // Sixteen corners, 22.5 degrees apart, alternate between radius 18 and 13.5 to form
             // eight teeth. For example, i = 0 gives (42, 24) and i = 1 gives about (36.5, 29.2).
             for (int i = 0; i < 16; ++i) {
                 const double a = i * M_PI / 8;
                 const double r = (i % 2 == 0) ? 18 : 13.5;
                 const QPointF q = c + QPointF(std::cos(a) * r, std::sin(a) * r);
                 if (i == 0) p.moveTo(q);
                 else p.lineTo(q);
             }
             p.closeSubpath();
             t.Relleno(t.tinta);
             t.g.drawPath(p);
             t.Relleno(t.acento);
             t.g.drawEllipse(c, 6.5, 6.5);
         }},
    };
    return d;
}

// Accent for the normal state, matched by exact, case-sensitive tag. A tag not named here gets the
// blue of the last line, so a new drawing works without touching this function.
QColor Acento(const QString& tag) {
    if (tag == u"GRABAR" || tag == u"NUEVO" || tag == u"PEDIDO" || tag == u"IMPORTAR") return QColor(76, 200, 110);
    if (tag == u"BORRAR" || tag == u"CANCELAR" || tag == u"CERRAR") return QColor(240, 96, 90);
    if (tag == u"PROCESARIA" || tag == u"CAJERO") return QColor(250, 196, 60);
    return QColor(110, 184, 250);
}

// Paints one tag in one state. The drawing itself knows nothing of states: they differ only in the
// colours passed to it and, for "over", in a backdrop. Any other estado, the empty one included,
// gives the normal picture.
QImage Icono(const QString& tag, const Dibujo& dibujo, const QString& estado) {
    QImage img(kLado, kLado, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting or the background
    // would hold garbage.
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QColor tinta(244, 244, 244), acento = Acento(tag);
    if (estado == u"over") {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(255, 255, 255, 48));
        // The backdrop goes down before the drawing so that it lies beneath it; alpha 48 of 255
        // lets about four fifths of the bar show through.
        g.drawRoundedRect(QRectF(1, 1, kLado - 2, kLado - 2), 9, 9);
        tinta = QColor(255, 255, 255);
        // Raises the brightness by 18%: the green accent's strongest channel goes from 200 to
        // about 236.
        acento = acento.lighter(118);
    } else if (estado == u"dis") {
        // Both colours become translucent greys, so the accent of the tag is lost and disabled
        // icons look alike in colour.
        tinta = QColor(168, 168, 168, 170);
        acento = QColor(140, 140, 140, 170);
    }
    Trazo t{g, tinta, acento};
    dibujo(t);
    return img;
}

// Made on its own 64 by 64 canvas, apart from the table, with fixed colours and no states.
QImage IconoPrograma() {
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 64, 64);
    fondo.setColorAt(0, QColor(31, 94, 168));
    fondo.setColorAt(1, QColor(20, 60, 120));
    g.setPen(Qt::NoPen);
    g.setBrush(fondo);
    g.drawRoundedRect(QRectF(2, 2, 60, 60), 13, 13);
    g.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    g.drawPolyline(QPolygonF({QPointF(17, 18), QPointF(46, 18), QPointF(18, 46), QPointF(47, 46)}));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(76, 200, 110));
    // Painted last so that it sits over the end of the white stroke.
    g.drawEllipse(QPointF(48, 48), 6, 6);
    return img;
}

}  // namespace

// Writes into the folder given as first argument, or the current one. An existing picture of the
// same name is overwritten.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QDir raiz(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // Saving does not create folders, so both must exist first; mkpath also makes missing parents
    // and accepts folders already there. If it fails, the saves fail too and the final count shows
    // it.
    raiz.mkpath(QStringLiteral("img_menu"));
    raiz.mkpath(QStringLiteral("src/ui/appearance/iconos"));
    int hechos = 0;
    for (const auto& [tag, dibujo] : Dibujos())
        for (const char* estado : {"", "over", "dis"}) {
            const QString t = QString::fromLatin1(tag);
            // The normal state has an empty suffix and so no underscore: GRABAR gives GRABAR.png,
            // GRABAR_over.png and GRABAR_dis.png. The extension also tells save which format to
            // write.
            const QString nombre = t + (*estado ? QStringLiteral("_") + QString::fromLatin1(estado) : QString()) + QStringLiteral(".png");
            // Only successful saves are counted, and one failure does not stop the rest.
            if (Icono(t, dibujo, QString::fromLatin1(estado)).save(raiz.filePath(QStringLiteral("img_menu/") + nombre))) ++hechos;
        }
    if (IconoPrograma().save(raiz.filePath(QStringLiteral("src/ui/appearance/iconos/zelquor.png")))) ++hechos;
    std::printf("%d pictures written\n", hechos);
    // 58 is 19 drawings by 3 states plus the program icon. It is not derived from the table: with
    // a twentieth drawing the total becomes 61, and this number must follow or a good run returns
    // 1.
    return hechos == 58 ? 0 : 1;
}
