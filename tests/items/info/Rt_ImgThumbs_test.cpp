// Item pictures as files: the stored picture and its five BMP thumbnails read back with their
// sizes, deleting them, safe names, the proportional fit and the viewer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "items/info/Rt_ImgThumbs.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"

namespace {

class Miniaturas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        identidad::FijaCarpetaPrograma(dir.path());
    }
    void TearDown() override { identidad::FijaCarpetaPrograma(QString()); }
    // A picture of the given size saved in the format given, under any name.
    QString Foto(const QString& nombre, int ancho, int alto, const char* formato = "PNG") {
        QImage i(ancho, alto, QImage::Format_RGB32);
        i.fill(Qt::red);
        const QString ruta = dir.filePath(nombre);
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        EXPECT_TRUE(i.save(ruta, formato));
        return ruta;
    }
    static QSize Tamano(const QString& ruta) {
        QImageReader r(ruta);
        r.setDecideFormatFromContent(true);
        EXPECT_EQ(r.format(), "bmp") << ruta.toStdString();
        return r.size();
    }
    QTemporaryDir dir;
    dlg::Guion guion;
};

TEST_F(Miniaturas, CincoMiniaturasConSuTamano) {
    struct Caso {
        int ancho, alto;
        QSize esperadas[5];
    } casos[] = {
        {50, 50, {{20, 20}, {50, 50}, {50, 50}, {50, 50}, {50, 50}}},
        {1000, 900, {{20, 18}, {60, 54}, {100, 90}, {200, 180}, {300, 270}}},
        {300, 600, {{12, 24}, {40, 80}, {60, 120}, {120, 240}, {180, 360}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ancho);
        // A PNG picked under a ".jpg" name: read by what it holds.
        const QString origen = Foto(QStringLiteral("origen.jpg"), c.ancho, c.alto);
        QString carpeta = QStringLiteral("fotos"), destino;
        ASSERT_TRUE(CargaImagenArticulo(carpeta, origen, QStringLiteral("  124"), 0, destino, true));
        EXPECT_EQ(carpeta, "fotos/");
        EXPECT_EQ(destino, "fotos/124.jpg");
        QFile a(origen), b(dir.filePath(QStringLiteral("fotos/124.jpg")));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());  // the bytes copied unchanged
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Tamano(dir.filePath(QStringLiteral("fotos/thumbs%1/124.bmp").arg(i))), c.esperadas[i]) << i;
    }
    EXPECT_TRUE(guion.mostrados().isEmpty());
}

TEST_F(Miniaturas, OtrosNumerosYFallas) {
    const QString origen = Foto(QStringLiteral("o.png"), 40, 40);
    QString carpeta = dir.filePath(QStringLiteral("abs")), destino;
    // A further picture: its own file, no thumbnails of the code.
    ASSERT_TRUE(CargaImagenArticulo(carpeta, origen, QStringLiteral("A1"), 2, destino, true));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("abs/A1_2.jpg"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("abs/thumbs4/A1.bmp"))));
    // Not a picture: the copy stays, no thumbnail, false, no message.
    QFile texto(dir.filePath(QStringLiteral("nota.jpg")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("no es una imagen");
    texto.close();
    EXPECT_FALSE(CargaImagenArticulo(carpeta, texto.fileName(), QStringLiteral("B2"), 0, destino, true));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("abs/thumbs0/B2.bmp"))));
    EXPECT_TRUE(guion.mostrados().isEmpty());
    // A missing source: reported, false.
    EXPECT_FALSE(CargaImagenArticulo(carpeta, dir.filePath(QStringLiteral("falta.jpg")), QStringLiteral("C3"), 0, destino, true));
    ASSERT_EQ(guion.mostrados().size(), 1);
    EXPECT_TRUE(guion.mostrados()[0].texto.startsWith(QStringLiteral("No se pudo cargar la imagen ")));
    // A code naming another folder never leaves the picture folder.
    EXPECT_TRUE(CargaImagenArticulo(carpeta, origen, QStringLiteral("../../x"), 0, destino, true));
    EXPECT_EQ(destino, carpeta + QStringLiteral(".._.._x.jpg"));
    EXPECT_FALSE(CargaImagenArticulo(carpeta, origen, QStringLiteral(".."), 0, destino, true));
}

TEST_F(Miniaturas, BorrarQuitaLaFotoYSusMiniaturas) {
    const QString origen = Foto(QStringLiteral("o.png"), 400, 400);
    QString carpeta = QStringLiteral("fotos"), destino;
    ASSERT_TRUE(CargaImagenArticulo(carpeta, origen, QStringLiteral("77"), 0, destino, true));
    Foto(QStringLiteral("fotos/77.png"), 5, 5);
    Foto(QStringLiteral("fotos/78.png"), 5, 5);
    BorraImagenArticulo(QStringLiteral("fotos"), QStringLiteral(" 77 "), 0);
    const QDir d(dir.filePath(QStringLiteral("fotos")));
    EXPECT_EQ(d.entryList(QDir::Files), QStringList{QStringLiteral("78.png")});
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(QDir(d.filePath(QStringLiteral("thumbs%1").arg(i))).isEmpty()) << i;
    BorraImagenArticulo(QStringLiteral("fotos"), QStringLiteral("nada"), 0);  // nothing to delete, nothing shown
    EXPECT_TRUE(guion.mostrados().isEmpty());
}

// An installed program's folder is not its users' to write: a picture given to an article in
// the program's picture folder goes to that folder's copy in the data folder, where the pictures
// the program shipped are found too; the program folder is left as it was.
TEST_F(Miniaturas, ProgramaInstaladoGuardaEnLaCarpetaDeDatos) {
    QTemporaryDir datos;
    ASSERT_TRUE(datos.isValid());
    const QString enviada = Foto(QStringLiteral("Imagenes/ImagenesWeb/10001.jpg"), 30, 30, "JPG");
    const QString origen = Foto(QStringLiteral("nueva.png"), 60, 40);
    identidad::FijaCarpetaDatos(datos.path());
    identidad::FijaCarpetaProgramaEscribible(false);
    const auto restaura = qScopeGuard([] {
        identidad::FijaCarpetaProgramaEscribible(std::nullopt);
        identidad::FijaCarpetaDatos(QString());
    });
    QString carpeta = QStringLiteral("Imagenes\\ImagenesWeb\\"), destino;
    ASSERT_TRUE(CargaImagenArticulo(carpeta, origen, QStringLiteral("ART0009"), 0, destino, true));
    EXPECT_TRUE(guion.mostrados().isEmpty());
    const QDir copia(datos.filePath(QStringLiteral("Imagenes/ImagenesWeb")));
    EXPECT_TRUE(QFileInfo(copia.filePath(QStringLiteral("ART0009.jpg"))).isFile());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(QFileInfo(copia.filePath(QStringLiteral("thumbs%1/ART0009.bmp").arg(i))).isFile()) << i;
    // What the program shipped is read where the new picture went.
    EXPECT_EQ(ResuelveRutaImagen(carpeta), datos.path() + QStringLiteral("/Imagenes\\ImagenesWeb\\"));
    EXPECT_TRUE(QFileInfo(copia.filePath(QStringLiteral("10001.jpg"))).isFile());
    // Nothing new beside the program.
    EXPECT_EQ(QDir(QFileInfo(enviada).path()).entryList(QDir::Files), QStringList{QStringLiteral("10001.jpg")});
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(enviada).path() + QStringLiteral("/thumbs0")));
}

TEST(NombresDeImagen, QuitaExtensionYNombreSeguro) {
    const struct {
        const char* texto;
        const char* sinExtension;
        const char* seguro;
    } casos[] = {
        {"A.B.jpg", "A_B.jpg", "A.B.jpg"},   {"ART.10", "ART_10", "ART.10"}, {"X.jpeg", "X", "X.jpeg"},
        {"FOTO.JPG", "FOTO_JPG", "FOTO.JPG"}, {"SINPUNTO", "SINPUNTO", "SINPUNTO"}, {"a/b\\c", "a/b\\c", "a_b_c"},
        {"..", "__", ""},                     {"  12 ", "  12 ", "12"},       {"ñandú 1", "ñandú 1", "_and__1"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(QuitaExtensionImagen(QString::fromUtf8(c.texto)), QString::fromUtf8(c.sinExtension)) << c.texto;
        EXPECT_EQ(NombreArchivoSeguro(QString::fromUtf8(c.texto)), QString::fromUtf8(c.seguro)) << c.texto;
    }
}

TEST(NombresDeImagen, AjustaProporcion) {
    const struct {
        float w, h, mw, mh, ew, eh;
    } casos[] = {
        {1000, 900, 300, 360, 300, 270}, {50, 50, 20, 24, 20, 20}, {50, 50, 60, 80, 50, 50},
        {300, 600, 100, 120, 60, 120},   {500, 100, 100, 500, 100, 20}, {100, 500, 500, 100, 20, 100},
    };
    for (const auto& c : casos) {
        float w = 0, h = 0;
        AjustaProporcionImagen(c.w, c.h, c.mw, c.mh, w, h);
        EXPECT_FLOAT_EQ(w, c.ew) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(h, c.eh) << c.w << "x" << c.h;
    }
}

TEST_F(Miniaturas, VisorAjustaLaFotoAlaVentana) {
    Foto(QStringLiteral("fotos/9.jpg"), 800, 400, "JPG");
    FrmImgNew visor(QStringLiteral("fotos/9.jpg"));
    visor.resize(400, 400);
    visor.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(visor.windowTitle(), "fotos/9.jpg");
    ASSERT_FALSE(visor.Image1.isNull());
    const QImage dibujo = visor.Picture1->pixmap().toImage();
    ASSERT_EQ(dibujo.size(), visor.Picture1->size());
    // Centred and fitted: white bands above and below, the picture across the middle.
    EXPECT_EQ(QColor(dibujo.pixel(dibujo.width() / 2, 2)), QColor(Qt::white));
    const QColor medio(dibujo.pixel(dibujo.width() / 2, dibujo.height() / 2));
    EXPECT_GT(medio.red(), 200);
    EXPECT_LT(medio.green(), 60);
    Captura(visor, QStringLiteral("FrmImgNew"));
}

}  // namespace
