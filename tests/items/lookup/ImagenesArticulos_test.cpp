// The picture commands of the item lookup on real files in a temporary program folder: bitmaps
// named by article code (good, corrupt, hostile names) and pictures fetched by bar code from a
// fake picture service on 127.0.0.1 (a picture, 404, an error page, a cut body, no answer, too
// large). Only good pictures are registered: article columns, stored paths and five
// thumbnails read back; nothing outside the picture folder is touched.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "items/info/Rt_ImgThumbs.h"
#include "items/lookup/ImagenesArticulos.h"
#include "platform/utilidades/Identidad.h"
#include "common/Imagenes.h"

namespace {

// Fixture for the picture commands. SetUp points the program at a temporary folder, logs in an
// administrator and stores the picture folder setting. The helpers then insert articles, write
// bitmaps and read back rows and thumbnails, so each test compares the database and the disk after
// one command.
class ImagenesArticulos : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the lines below would go on to use a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        identidad::FijaCarpetaPrograma(carpeta.path());
        gUsuarioLogeado = QStringLiteral("JEFE");
        Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, ADMINISTRADOR) VALUES ('JEFE', 1), ('CAJERO', 0)");
        // The setting ends in a backslash and is the prefix of the stored paths, as in
        // "fotos\G1.jpg". The member set next names the same folder with forward slashes, for file
        // access.
        GrabaAjusteAdministrador(QStringLiteral("RutaImagenes"), QStringLiteral("fotos\\"));
        fotos = carpeta.filePath(QStringLiteral("fotos/"));
        QDir().mkpath(fotos);
    }
    void TearDown() override {
        // The program folder is set through a free function and outlives the fixture object, so it
        // is emptied here to keep this test's temporary path from reaching the next one.
        identidad::FijaCarpetaPrograma(QString());
        BaseDePrueba::TearDown();
    }
    // The row starts with the path "viejas/<code>.jpg", so an article nobody touched is told apart
    // from a registered one. A null bar code is stored as an empty string.
    void Articulo(const QString& id, const QString& barra = QString(), int suspendido = 0) {
        // The first arg call fills %1 and %2 together and each later call takes the lowest number
        // left, so the calls must stay in this order.
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA, SUSPENDIDO, RUTAIMAGEN) "
                               "VALUES (%1, 'X', %2, %3, 'viejas/%4.jpg')")
                    .arg(db->SQLValue(id), barra.isNull() ? QStringLiteral("''") : db->SQLValue(barra))
                    .arg(suspendido)
                    .arg(id.trimmed()));
    }
    void Bitmap(const QString& ruta, int ancho, int alto) {
        QImage i(ancho, alto, QImage::Format_RGB32);
        i.fill(Qt::blue);
        // A failed assertion here ends only this helper; the calling test continues, with the
        // failure recorded.
        ASSERT_TRUE(i.save(ruta, "BMP")) << ruta.toStdString();
    }
    // RutaImagen and desdetrigger of an article.
    QString Fila(const QString& id) {
        // Both values are joined so that one comparison covers them: "fotos\G1.jpg|1" once
        // registered, "viejas/G1.jpg|0" while untouched.
        return Valor("SELECT RUTAIMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = " + db->SQLValue(id)).toString() + u'|' +
               Valor("SELECT DESDETRIGGER FROM V_MA_ARTICULOS WHERE IDARTICULO = " + db->SQLValue(id)).toString();
    }
    // The five thumbnails: each fits its box, keeps the proportions and reads as a picture.
    void Miniaturas(const QString& codigo, QSize original) {
        // Width and height of the box for thumbs0 to thumbs4. A 400x300 picture in the first box
        // is limited by its width: 20/400 gives 20x15.
        const int cajas[5][2] = {{20, 24}, {60, 80}, {100, 120}, {200, 240}, {300, 360}};
        for (int i = 0; i < 5; ++i) {
            const QImage m(fotos + QStringLiteral("thumbs%1/").arg(i) + codigo + QStringLiteral(".bmp"));
            // A null image has height 0, so the test must stop here before the ratio below divides
            // by it.
            ASSERT_FALSE(m.isNull()) << codigo.toStdString() << " " << i;
            EXPECT_LE(m.width(), cajas[i][0]);
            EXPECT_LE(m.height(), cajas[i][1]);
            // One side has to touch the box unless the picture kept its own size: 90x200 already
            // fits in 200x240, so it may stay as it is.
            EXPECT_TRUE(m.width() == cajas[i][0] || m.height() == cajas[i][1] || m.size() == original) << i;
            // The margin absorbs rounding to whole pixels. 90x200 scaled to a height of 24 is 10.8
            // wide; 11/24 is 0.458 against the original 0.45.
            EXPECT_NEAR(double(m.width()) / m.height(), double(original.width()) / original.height(), 0.1) << i;
        }
    }
    // Ends in a slash, so file names are appended directly.
    QString fotos;
};

TEST_F(ImagenesArticulos, AvanzadoRegistraSoloBitmapsBuenos) {
    Articulo("G1");
    Articulo("G2");
    Articulo("H1");      // corrupt, after good ones: never gets their picture
    Articulo("SINBMP");
    Articulo("../EV");   // names a file outside the folder
    Articulo("A:B");
    Articulo("SUSP", QString(), 1);
    Bitmap(fotos + "G1.bmp", 400, 300);
    Bitmap(fotos + "G2.bmp", 90, 200);
    Bitmap(fotos + "SUSP.bmp", 10, 10);
    // From the picture folder, the code "../EV" leads exactly to this file. Since it exists, the
    // unchanged row cannot be put down to a missing bitmap.
    Bitmap(carpeta.filePath("EV.bmp"), 10, 10);
    QFile roto(fotos + "H1.bmp");
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    // The length is given because the data contains zero bytes, at which a plain text write would
    // stop. The leading BM makes the file look like a bitmap until it is decoded.
    roto.write("BM\x10\0\0\0 no es un bitmap", 22);
    roto.close();

    GrabaAjusteAdministrador(imagenes::kClaveAcceso, QStringLiteral("ruzo@"));
    // The reply is queued before the command runs, because the box takes it during the call. Its
    // capitals and outer spaces differ from the stored key and must not matter.
    guion->RespondeTexto(QStringLiteral("  RUZO@ "));
    QStringList vistas;
    // The first callback receives each registered picture and the second marks the end. Both
    // capture local variables by reference, which works because the command finishes before it
    // returns.
    imagenes::cmdAsignarImagenes_Click({[&](const QPixmap& p) { vistas << QStringLiteral("%1x%2").arg(p.width()).arg(p.height()); },
                                        [&] { vistas << QStringLiteral("fin"); }});
    EXPECT_EQ(vistas, (QStringList{"400x300", "90x200", "fin"}));
    // This must be an assertion, since the lines below index both entries: the key box and the
    // closing message.
    ASSERT_EQ(guion->mostrados().size(), 2);
    EXPECT_EQ(guion->mostrados()[0].tipo, "InputBox");
    EXPECT_EQ(guion->mostrados()[0].texto, "Ingrese la clave");
    EXPECT_EQ(guion->mostrados()[0].titulo, "Clave");
    EXPECT_EQ(guion->mostrados()[1].texto, "Finalizado");

    const struct Caso {
        const char* id;
        const char* fila;
    } casos[] = {
        {"G1", "fotos\\G1.jpg|1"},     {"G2", "fotos\\G2.jpg|1"},   {"H1", "viejas/H1.jpg|0"}, {"SINBMP", "viejas/SINBMP.jpg|0"},
        {"../EV", "viejas/../EV.jpg|0"}, {"A:B", "viejas/A:B.jpg|0"}, {"SUSP", "viejas/SUSP.jpg|0"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Fila(c.id), c.fila) << c.id;
    // Registering stores a path; the picture itself does not go into the IMAGEN column.
    EXPECT_TRUE(Valor("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IMAGEN IS NOT NULL").toInt() == 0);
    Miniaturas("G1", {400, 300});
    Miniaturas("G2", {90, 200});
    EXPECT_EQ(QImage(fotos + "G1.jpg").size(), QSize(400, 300));
    // The good bitmaps are gone; the corrupt one, the suspended article's and the outside file stay.
    EXPECT_FALSE(QFile::exists(fotos + "G1.bmp"));
    EXPECT_TRUE(QFile::exists(fotos + "H1.bmp"));
    EXPECT_TRUE(QFile::exists(fotos + "SUSP.bmp"));
    EXPECT_TRUE(QFile::exists(carpeta.filePath("EV.bmp")));
    EXPECT_FALSE(QFile::exists(carpeta.filePath("EV.jpg")));
    // The first and last thumbnail folders are both checked, so a bitmap that fails to decode must
    // not leave partial results.
    for (const char* f : {"H1.jpg", "thumbs0/H1.bmp", "thumbs4/H1.bmp", "SUSP.jpg"}) EXPECT_FALSE(QFile::exists(fotos + f)) << f;
}

TEST_F(ImagenesArticulos, AvanzadoConClaveErradaOSinDerecho) {
    Articulo("G1");
    Bitmap(fotos + "G1.bmp", 40, 40);
    GrabaAjusteAdministrador(imagenes::kClaveAcceso, QStringLiteral("Otra-Clave"));
    const struct Caso {
        const char* usuario;
        const char* respuesta;  // nullptr: the box is never shown
        bool registra;
    } casos[] = {
        {"CAJERO", nullptr, false},
        {"JEFE", "ruzo@", false},
        {"JEFE", "", false},
        {"JEFE", " otra-clave ", true},
    };
    // The case that registers comes last because it changes the row and uses up the single bitmap;
    // the refused cases before it need both untouched.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario + std::string("/") + (c.respuesta ? c.respuesta : "-"));
        // The old script is destroyed before the new one is built, so two never exist at once, and
        // each case starts with an empty list of boxes.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        gUsuarioLogeado = QString::fromLatin1(c.usuario);
        if (c.respuesta) guion->RespondeTexto(QString::fromLatin1(c.respuesta));
        imagenes::cmdAsignarImagenes_Click();
        // A user without the right sees 0 boxes, a wrong or empty key ends after 1, and a good key
        // gives 2: the input box and the closing message.
        EXPECT_EQ(guion->mostrados().size(), c.respuesta ? (c.registra ? 2 : 1) : 0);
        EXPECT_EQ(Fila("G1"), c.registra ? "fotos\\G1.jpg|1" : "viejas/G1.jpg|0");
    }
}

// No code is built in: until an administrator sets one the command says so and asks nothing,
// and the code the program once carried opens nothing.
TEST_F(ImagenesArticulos, AvanzadoSinClaveConfiguradaNoSeAbre) {
    Articulo("G2");
    Bitmap(fotos + "G2.bmp", 40, 40);
    // No reply has been queued, so the command has to end after its message without asking for a
    // key.
    imagenes::cmdAsignarImagenes_Click();
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].tipo, "MsgBox");
    EXPECT_EQ(guion->mostrados()[0].texto,
              "La clave de acceso de \"Avanzado\" no está configurada: un administrador debe cargarla en el ajuste "
              "\"ClaveImagenesAvanzado\".");
    EXPECT_EQ(Fila("G2"), "viejas/G2.jpg|0");
    EXPECT_TRUE(QFile::exists(fotos + "G2.bmp"));
}

TEST_F(ImagenesArticulos, CarpetaEnBlancoTomaLaDeSiempre) {
    // A setting of only spaces counts as blank.
    GrabaAjusteAdministrador(QStringLiteral("RutaImagenes"), QStringLiteral(" "));
    EXPECT_EQ(imagenes::LeeCarpetaImagenes(), "Imagenes\\ImagenesWeb\\");
    // Reading the folder also leaves the default in the setting, so this check depends on the call
    // above.
    EXPECT_EQ(Cfg(QStringLiteral("RutaImagenes")).trimmed(), "Imagenes\\ImagenesWeb\\");
    // The local form puts the folder under the program folder and turns backslashes into slashes.
    EXPECT_EQ(imagenes::CarpetaLocal(QStringLiteral("Imagenes\\ImagenesWeb\\")), carpeta.path() + "/Imagenes/ImagenesWeb/");
}

// Outer spaces are accepted, but separators, a colon, control characters and two dots in a row are
// refused, even inside a name such as "x..y".
TEST(CodigosDeArchivo, SeguroSoloDentroDeLaCarpeta) {
    const struct {
        const char* codigo;
        bool seguro;
    } casos[] = {{"A1", true},      {" 123 ", true},  {"ÑANDÚ 1", true}, {"", false},  {"   ", false}, {"../x", false},
                 {"a/b", false},    {"a\\b", false},  {"..", false},     {"x..y", false}, {"C:x", false}, {"a\tb", false},
                 {"a\nb", false}};
    for (const auto& c : casos) EXPECT_EQ(imagenes::CodigoSeguro(QString::fromUtf8(c.codigo)), c.seguro) << c.codigo;
    // The code is trimmed and then encoded as one path segment. Left raw, the slash would split
    // the path, and ? and # would start a query and a fragment.
    EXPECT_EQ(imagenes::UrlImagen("http://h/UPC/", " 7/7 ?#").toString(QUrl::FullyEncoded), "http://h/UPC/7%2F7%20%3F%23.png");
}

// A picture service on 127.0.0.1: each path gets its own answer.
class ServicioFotos : public QObject {
public:
    // The system picks a free port. The service lives in the test's own thread, so it answers only
    // while the download under test is processing events.
    ServicioFotos() {
        servidor.listen(QHostAddress::LocalHost);
        connect(&servidor, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, hence the loop.
            while (QTcpSocket* s = servidor.nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Lee(s); });
            }
        });
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1/UPC/").arg(servidor.serverPort()); }
    // Paths in order of arrival, still percent-encoded as they were received.
    QStringList pedidas;

private:
    void Lee(QTcpSocket* s) {
        // A request can arrive in pieces, so bytes are gathered per socket until the blank line
        // that ends the headers.
        QByteArray& b = buffers[s];
        b += s->readAll();
        if (!b.contains("\r\n\r\n")) return;
        // The second word of "GET /UPC/111.png HTTP/1.1" is the path.
        const QByteArray ruta = b.split(' ').value(1);
        pedidas << QString::fromLatin1(ruta);
        // A negative length declares the real body size. Passing 5000 with a 60-byte body
        // announces more than is sent, which makes the cut answer.
        const auto responde = [s](const QByteArray& estado, const QByteArray& tipo, const QByteArray& cuerpo, qsizetype largo = -1) {
            s->write("HTTP/1.1 " + estado + "\r\nContent-Type: " + tipo + "\r\nConnection: close\r\nContent-Length: " +
                     QByteArray::number(largo < 0 ? cuerpo.size() : largo) + "\r\n\r\n" + cuerpo);
            s->flush();
            // The socket closes once pending bytes are written, so the client sees the end of the
            // cut body instead of waiting for the rest.
            s->disconnectFromHost();
        };
        // A path that matches no branch leaves the connection open and silent, and only the
        // client's own time limit ends it.
        if (ruta == "/UPC/111.png" || ruta == "/UPC/7%2F7.png") responde("200 OK", "image/png", PngDeUnColor(120, 60, Qt::red));
        else if (ruta == "/UPC/222.png") responde("404 Not Found", "text/plain", "no");
        else if (ruta == "/UPC/333.png") responde("200 OK", "text/html", "<html><body>Error</body></html>");
        else if (ruta == "/UPC/444.png") responde("200 OK", "image/png", PngDeUnColor(300, 300, Qt::red).left(60), 5000);
        else if (ruta == "/UPC/666.png") responde("200 OK", "image/png", QByteArray(40000, 'x'));
        // 555: no answer at all.
    }
    QTcpServer servidor;
    QHash<QTcpSocket*, QByteArray> buffers;
};

TEST_F(ImagenesArticulos, DescargaRegistraSoloRespuestasConImagen) {
    ServicioFotos servicio;
    const struct {
        const char* id;
        const char* barra;
        const char* fila;
    } casos[] = {
        {"D1", "111", "fotos\\D1.jpg|1"}, {"D2", "222", "viejas/D2.jpg|0"}, {"D3", "333", "viejas/D3.jpg|0"},
        {"D4", "444", "viejas/D4.jpg|0"}, {"D5", "555", "viejas/D5.jpg|0"}, {"D6", "666", "viejas/D6.jpg|0"},
        {"D7", " 7/7", "fotos\\D7.jpg|1"}, {"D8", nullptr, "viejas/D8.jpg|0"}, {"../D9", "111", "viejas/../D9.jpg|0"},
    };
    for (const auto& c : casos) Articulo(c.id, c.barra ? QString::fromLatin1(c.barra) : QString());
    imagenes::OpcionesDescarga o;
    o.base = servicio.Base();
    // Half of the 40000 bytes sent for bar code 666, and enough for the small picture that has to
    // pass.
    o.limiteBytes = 20000;
    // Short waits keep the silent answer for 555 from holding up the test.
    o.esperas.recepcionMs = 300;
    o.esperas.totalMs = 1500;
    QStringList vistas;
    const imagenes::Resultado r = imagenes::DescargaImagenes(o, {[&](const QPixmap& p) { vistas << QString::number(p.width()); }, {}});
    for (const auto& c : casos) EXPECT_EQ(Fila(c.id), c.fila) << c.id;
    EXPECT_EQ(r.registrados, (QStringList{"D1", "D7"}));
    EXPECT_EQ(r.recorridos, 8);
    // Only the two good answers, both 120 pixels wide, reach the callback.
    EXPECT_EQ(vistas, (QStringList{"120", "120"}));
    EXPECT_TRUE(servicio.pedidas.contains("/UPC/7%2F7.png"));
    EXPECT_FALSE(servicio.pedidas.join(u' ').contains("D9"));
    Miniaturas("D1", {120, 60});
    for (const char* f : {"D2.jpg", "D3.jpg", "D4.jpg", "D5.jpg", "D6.jpg", "thumbs3/D4.bmp"}) EXPECT_FALSE(QFile::exists(fotos + f)) << f;
    // Nothing but the registered pictures and their thumbnails was written.
    EXPECT_EQ(QDir(fotos).entryList(QDir::Files), (QStringList{"D1.jpg", "D7.jpg"}));
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(ImagenesArticulos, DescargaSinDireccionLoDiceYNoHaceNada) {
    Articulo("D1", "111");
    // An empty value, a scheme other than HTTP and plain text all end in the same message, with
    // the row unchanged.
    for (const char* base : {"", "ftp://x/UPC/", "no es una url"}) {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        GrabaAjusteAdministrador(imagenes::kUrlServicio, QString::fromLatin1(base));
        imagenes::cmdDescargar_Click();
        ASSERT_EQ(guion->mostrados().size(), 1) << base;
        EXPECT_EQ(guion->mostrados()[0].texto, "No está configurada la dirección del servicio de imágenes (UrlServicioImagenes)");
        EXPECT_EQ(Fila("D1"), "viejas/D1.jpg|0");
    }
}

TEST_F(ImagenesArticulos, DescargaConServidorCaidoSaltaElArticulo) {
    Articulo("D1", "111");
    QTcpServer cerrado;
    ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost));
    const quint16 puerto = cerrado.serverPort();
    // Listening and then closing yields a port number that nothing answers on, so the connection
    // is refused.
    cerrado.close();
    imagenes::OpcionesDescarga o;
    o.base = QStringLiteral("http://127.0.0.1:%1/UPC/").arg(puerto);
    o.esperas.totalMs = 1500;
    const imagenes::Resultado r = imagenes::DescargaImagenes(o);
    // A failed connection puts the article in the skipped list and opens no box.
    EXPECT_EQ(r.omitidos, QStringList{"D1"});
    EXPECT_EQ(Fila("D1"), "viejas/D1.jpg|0");
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

}  // namespace
