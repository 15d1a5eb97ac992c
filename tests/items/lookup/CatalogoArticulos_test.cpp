// Catalogue mode of the item lookup: where a picture is drawn in a box, the quantity that "+"
// and "-" step under a decimal comma and a decimal point, and the pictures kept by key.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include "items/info/Rt_ImgThumbs.h"
#include "items/lookup/CatalogoArticulos.h"
#include "platform/vb/VB.h"

namespace {

// The rule behind the table: a picture too large for its box shrinks in proportion, a smaller one
// keeps its size, and both are centred. 400x200 in 200x200 is halved to 200x100, and the 100 left
// over in height puts y at 50; 150x150 stays as it is, with margins of 25.
TEST(Catalogo, PosicionYTamanoDelDibujo) {
    const struct Caso {
        float w, h, cw, ch;
        float x, y, ew, eh;
    } casos[] = {
        {400, 200, 200, 200, 0, 50, 200, 100},
        {100, 300, 200, 200, 66.666664f, 0, 66.666664f, 200},
        {150, 150, 200, 200, 25, 25, 150, 150},
        {200, 200, 200, 200, 0, 0, 200, 200},
        {1000, 900, 300, 360, 0, 45, 300, 270},
        {600, 1200, 300, 360, 60, 0, 180, 360},   // both too large, portrait: height first
        {1200, 600, 300, 360, 0, 105, 300, 150},  // both too large, landscape: width first
    };
    for (const Caso& c : casos) {
        const QRectF r = RectanguloAjustado(c.w, c.h, c.cw, c.ch);
        // The rectangle holds doubles, so each value is narrowed to float before the comparison;
        // thirds such as 66.666664 would not match otherwise.
        EXPECT_FLOAT_EQ(float(r.x()), c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(float(r.y()), c.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(float(r.width()), c.ew) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(float(r.height()), c.eh) << c.w << "x" << c.h;
    }
    float a = 400, b = 200;
    // The first two arguments are changed in place: 400 is brought down to 200, and 200 follows in
    // proportion to 100.
    CalculaPorcentaje(a, b, 200);
    EXPECT_FLOAT_EQ(a, 200);
    EXPECT_FLOAT_EQ(b, 100);
    // With a side of zero there is no proportion to work out; the other side must come back as 0,
    // not as the result of dividing by zero.
    float cero = 0, otra = 5;
    CalculaPorcentaje(cero, otra, 0);
    EXPECT_FLOAT_EQ(otra, 0);
}

TEST(Catalogo, EscalarDibujaCentradoYSinImagenNoToca) {
    QLabel caja;
    caja.resize(200, 200);
    QPixmap p(400, 200);
    p.fill(Qt::red);
    Escalar_Imagen(p, caja);
    const QImage dibujo = caja.pixmap().toImage();
    // The 200x100 drawing covers rows 50 to 149 of the box, so row 20 falls in the white margin
    // and row 100 in the picture.
    EXPECT_EQ(QColor(dibujo.pixel(100, 20)), QColor(Qt::white));
    EXPECT_EQ(QColor(dibujo.pixel(100, 100)), QColor(Qt::red));
    // A null picture must leave the label with the drawing it already has.
    Escalar_Imagen(QPixmap(), caja);
    EXPECT_EQ(caja.pixmap().toImage(), dibujo);
}

class CantidadCatalogo : public ::testing::Test {
protected:
    // The locale is shared by the whole program, so it is put back after each test, even one that
    // fails halfway.
    void TearDown() override { vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }
};

TEST_F(CantidadCatalogo, MasYMenosConComaYConPunto) {
    // "+" adds one and "-" takes one away unless that would go below zero: "1" steps down to "0"
    // but "0,5" stays. Text that is not a number counts as zero for "+" and is returned untouched
    // by "-".
    const struct Caso {
        QLocale::Language idioma;
        QLocale::Territory pais;
        const char* texto;
        const char* mas;
        const char* menos;
    } casos[] = {
        {QLocale::Spanish, QLocale::Argentina, "3", "4", "2"},
        {QLocale::Spanish, QLocale::Argentina, "2,5", "3,5", "1,5"},
        {QLocale::Spanish, QLocale::Argentina, "0,5", "1,5", "0,5"},
        {QLocale::Spanish, QLocale::Argentina, "1", "2", "0"},
        {QLocale::Spanish, QLocale::Argentina, "abc", "1", "abc"},
        {QLocale::Spanish, QLocale::Argentina, "", "1", ""},
        {QLocale::English, QLocale::UnitedStates, "2.5", "3.5", "1.5"},
        {QLocale::English, QLocale::UnitedStates, "0.5", "1.5", "0.5"},
        {QLocale::English, QLocale::UnitedStates, "7", "8", "6"},
    };
    for (const Caso& c : casos) {
        vb::FijaLocalePrograma(QLocale(c.idioma, c.pais));
        EXPECT_EQ(catalogo::cmdCatAgregar(c.texto), c.mas) << c.texto;
        EXPECT_EQ(catalogo::cmdCatQuitar(c.texto), c.menos) << c.texto;
    }
    // Three, "+" twice and "-" once: four.
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_EQ(catalogo::cmdCatQuitar(catalogo::cmdCatAgregar(catalogo::cmdCatAgregar("3"))), "4");
}

TEST(Catalogo, ImagenesPorClaveSinRepetir) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(dir.filePath("thumbs1"));
    QImage i(60, 40, QImage::Format_RGB32);
    i.fill(Qt::green);
    ASSERT_TRUE(i.save(dir.filePath("thumbs1/A1.bmp"), "BMP"));
    // A2 exists but its two bytes are no bitmap, while A9 has no file; both must give a null
    // picture and leave no key behind.
    QFile roto(dir.filePath("thumbs1/A2.bmp"));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no");
    roto.close();

    catalogo::ImageArticulos imagenes;
    EXPECT_EQ(catalogo::ImageArticulos::Clave(" A1 "), "ART_A1");
    EXPECT_FALSE(imagenes.existeEnImage("ART_A1"));
    EXPECT_EQ(imagenes.Miniatura(dir.path(), "A1", 1).size(), QSize(60, 40));
    // Fetching the thumbnail is what stored the key, and the lookup ignores case.
    EXPECT_TRUE(imagenes.existeEnImage("art_a1"));
    EXPECT_TRUE(imagenes.Miniatura(dir.path(), "A2", 1).isNull());
    EXPECT_TRUE(imagenes.Miniatura(dir.path(), "A9", 1).isNull());
    EXPECT_FALSE(imagenes.existeEnImage("ART_A2"));
    // A key that differs in case only is a duplicate: it is refused, and the first picture keeps
    // its 60x40 size.
    EXPECT_FALSE(imagenes.Agrega("ART_a1", QPixmap(5, 5)));
    EXPECT_EQ(imagenes.Imagen("ART_A1").size(), QSize(60, 40));
    EXPECT_EQ(imagenes.Cantidad(), 1);
}

// The build draws a few demo articles' pictures into the default picture folder beside the
// program: each has its thumbnails, fitted and readable through the catalogue's list.
TEST(Catalogo, FotosDeDemoJuntoAlPrograma) {
    // The closing slash is needed because the codes are appended directly to this text.
    const QString carpeta = QCoreApplication::applicationDirPath() + QStringLiteral("/Imagenes/ImagenesWeb/");
    catalogo::ImageArticulos imagenes;
    for (const char* codigo : {"ART0001", "ART0002", "ART0003", "ART0005"}) {
        EXPECT_FALSE(QImage(carpeta + codigo + QStringLiteral(".jpg")).isNull()) << codigo;
        const QPixmap grande = imagenes.Miniatura(carpeta, codigo, 4);
        ASSERT_FALSE(grande.isNull()) << codigo;
        // Size 4 fits a 300x360 box, so at least one side has to touch its limit.
        EXPECT_TRUE(grande.width() == 300 || grande.height() == 360) << codigo;
        EXPECT_LE(grande.width(), 300);
        EXPECT_LE(grande.height(), 360);
    }
    EXPECT_TRUE(imagenes.Miniatura(carpeta, "ART0004", 4).isNull());
}

}  // namespace
