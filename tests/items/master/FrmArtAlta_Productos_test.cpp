// The item window's outside lookups with fake services on 127.0.0.1: the product-information
// lookup filling the window, its reference prices and picture cache; the bar-code picture
// download; pasting a picture; the web search and the offers' addresses; F5 in the boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "access/Configuracion.h"
#include "common/ServicioHttpFalso.h"
#include "common/VentanaVentas.h"
#include "items/info/Rt_ImgThumbs.h"
#include "items/master/FrmArtAlta.h"
#include "items/master/VentanaArticulo.h"
#include "lookup/Lib_ClsCons3.h"
#include "routines/Lanzador.h"
#include "common/Imagenes.h"

namespace {

const char kCodigo[] = "7790000000017";

QByteArray Producto(const char* imagen = "yerba.png") {
    return QByteArray(R"J({"data":{"description":"yerba mate suave","descriptionBrand":"playadito",
        "descriptionUnitOfMeasurement":"kilogramo","imageLinkToDownload":"https://img.test/y","imageName":")J") +
           imagen +
           R"J(","prices":[
          {"commerce":"Super A","priceDate":"2025-03-14T10:30:00","currentPrice":1234.5,"isAvailable":true,
           "availableQuantity":3,"url":"https://a.test/1"},
          {"commerce":"Almacen B","priceDate":"2025-03-01","currentPrice":999,"isAvailable":false,
           "availableQuantity":0,"url":"javascript:alert(1)"}]}})J";
}

class ProductosArtAlta : public VentanaVentas {
protected:
    void SetUp() override {
        VentanaVentas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta(QStringLiteral("DELETE FROM V_TA_TPV"));
        Fija("WS_PRODUCTINFO_URL", falso.Direccion(QStringLiteral("/api/v1")));
        Fija("WS_PRODUCTINFO_API_KEY", QStringLiteral("k1"));
        Fija("PRODUCTINFO_CACHE_IMAGE_DIRECTORY", carpeta.filePath(QStringLiteral("cache")));
        Fija("RutaImagenes", QStringLiteral("fotos"));
        QDir(carpeta.path()).mkpath(QStringLiteral("cache"));
        falso.respuestas[QByteArray("/api/v1/ProductInfo/") + kCodigo] = {200, Producto()};
        falso.respuestas[QByteArray("/api/v1/ProductImage/") + kCodigo] = {200, PngDeUnColor(80, 60, Qt::blue)};
        FijaAbridorShell([this](const QString& archivo, int) {
            abiertos << archivo;
            return true;
        });
    }
    void TearDown() override {
        FrmArtAlta::Libera();
        FijaAbridorShell(nullptr);
        VentanaVentas::TearDown();
    }
    void Fija(const char* clave, const std::optional<QString>& valor) {
        Ajuste(QString::fromLatin1(clave), valor);
        CfgCacheElimina(QString(), QStringLiteral("DATOS"));
    }
    FrmArtAlta& Ventana() { return AbreVentanaArticulo(); }
    static QStringList Fila(const QTreeWidgetItem* f) {
        QStringList r;
        for (int c = 0; c < 6; ++c) r << f->text(c);
        return r;
    }
    ServicioHttpFalso falso;
    QStringList abiertos;
};

// A product found: the fields in capitals, the reference prices, the picture through the cache.
TEST_F(ProductosArtAlta, LlenaLaVentanaYLosPrecios) {
    FrmArtAlta& a = Ventana();
    a.ChkBaseMaestra->setChecked(true);
    dlg::Guion g;
    EXPECT_EQ(a.ObtenerDescMaestra2025(QString::fromLatin1(kCodigo), false, QString(), false), "YERBA MATE SUAVE");
    EXPECT_EQ(a.txtfields[8]->text(), kCodigo);
    EXPECT_EQ(a.Label9Tag, kCodigo);
    EXPECT_EQ(a.Caja(QStringLiteral("Descripcion"))->text(), "YERBA MATE SUAVE");
    EXPECT_EQ(a.Desc(QStringLiteral("idTipo"))->text(), "PLAYADITO");
    EXPECT_EQ(a.Desc(QStringLiteral("IdUnidad"))->text(), "KILOGRAMO");
    EXPECT_EQ(a.pDescriptionBrand, "PLAYADITO");
    EXPECT_EQ(a.pImageLinkToDownload, "https://img.test/y");
    EXPECT_EQ(a.pImageName, "yerba.png");
    EXPECT_EQ(a.ImageName, "yerba.jpg");
    EXPECT_EQ(a.LblProceso->text(), "Consultando Base Maestra...");
    ASSERT_EQ(a.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(Fila(a.ListView1->topLevelItem(0)),
              (QStringList{"Super A", "14/03/25", "$ 1234,50", "3", "SI", "https://a.test/1"}));
    EXPECT_EQ(Fila(a.ListView1->topLevelItem(1)),
              (QStringList{"Almacen B", "01/03/25", "$ 999,00", "0", "NO", "javascript:alert(1)"}));
    const QString enCache = carpeta.filePath(QStringLiteral("cache/yerba.jpg"));
    EXPECT_EQ(a.Caja(QStringLiteral("RutaImagen"))->text(), enCache);
    EXPECT_EQ(QImage(enCache).size(), QSize(80, 60));
    EXPECT_EQ(a.imglogo.size(), QSize(80, 60));
    EXPECT_FALSE(a.PicLogo->pixmap().isNull());
    EXPECT_EQ(falso.Pedidos("/api/v1/ProductImage/"), 1);
    EXPECT_TRUE(falso.rutas.last().endsWith("?ApiKey=k1&format=JPG"));

    // Again: the cached picture serves, the service is not asked for it.
    a.ObtenerDescMaestra2025(QString::fromLatin1(kCodigo), false, QString(), false);
    EXPECT_EQ(falso.Pedidos("/api/v1/ProductImage/"), 1);
    EXPECT_EQ(a.imglogo.size(), QSize(80, 60));

    // Prices alone: the fields stay, nothing is returned.
    a.Caja(QStringLiteral("Descripcion"))->setText(QStringLiteral("MIA"));
    a.ListView1->clear();
    EXPECT_EQ(a.ObtenerDescMaestra2025(QString::fromLatin1(kCodigo), false, QString(), true), "");
    EXPECT_EQ(a.Caja(QStringLiteral("Descripcion"))->text(), "MIA");
    EXPECT_EQ(a.ListView1->topLevelItemCount(), 2);
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(" / ").toStdString();
}

// The failures end in the status line; a lookup that fills the window has reset it first.
TEST_F(ProductosArtAlta, FallasDelServicio) {
    const QString prefijo =
        QStringLiteral("No se ha podido consultar el EAN en el webservice, ha ocurrido el siguiente error: \r\n\r\n");
    falso.respuestas["/api/v1/ProductInfo/111"] = {200, R"({"error":{"message":"BARCODE NOT FOUND"}})"};
    falso.respuestas["/api/v1/ProductInfo/222"] = {404, ""};
    falso.respuestas["/api/v1/ProductInfo/333"] = {200, "Servicio en mantenimiento"};
    struct Caso {
        const char* codigo;
        const char* error;
    } casos[] = {
        {"111", "No se ha encontrado el CODIGO de BARRAS en nuestro web service"},
        {"222", "HTTP Status = 404"},
        {"333", "Servicio en mantenimiento"},
    };
    FrmArtAlta& a = Ventana();
    a.ChkLimpiar->setChecked(false);
    a.ChkBaseMaestra->setChecked(true);
    dlg::Guion g;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        a.Caja(QStringLiteral("Descripcion"))->setText(QStringLiteral("VIEJA"));
        EXPECT_EQ(a.ObtenerDescMaestra2025(QString::fromLatin1(c.codigo), false, QString(), false), "");
        EXPECT_EQ(a.LblProceso->text(), prefijo + QString::fromLatin1(c.error));
        EXPECT_EQ(a.txtfields[8]->text(), c.codigo);
        EXPECT_EQ(a.Caja(QStringLiteral("Descripcion"))->text(), "");
        EXPECT_EQ(a.ListView1->topLevelItemCount(), 0);
    }
    EXPECT_EQ(falso.Pedidos("/api/v1/ProductImage/"), 0);
    // Not configured: nothing is asked; the fill says why, the prices alone say nothing.
    Fija("WS_PRODUCTINFO_API_KEY", std::nullopt);
    const int pedidos = int(falso.rutas.size());
    EXPECT_EQ(a.ObtenerDescMaestra2025(QString::fromLatin1(kCodigo), false, QString(), false), "");
    EXPECT_EQ(a.LblProceso->text(), prefijo + "NO ESTA CONFIGURADO EL WEB SERVICE DE INFORMACION DE PRODUCTOS");
    a.LblProceso->setText(QStringLiteral("EL PRODUCTO YA EXISTE EN LA BASE DE DATOS"));
    EXPECT_EQ(a.ObtenerDescMaestra2025(QString::fromLatin1(kCodigo), false, QString(), true), "");
    EXPECT_EQ(a.LblProceso->text(), "EL PRODUCTO YA EXISTE EN LA BASE DE DATOS");
    EXPECT_EQ(falso.rutas.size(), pedidos);
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(" / ").toStdString();
}

// Where pictures are kept: the cache folder when it exists, else the temporary folder; names
// from the service stay inside the folder; a file that is no picture is fetched again; the
// box unticked fetches nothing.
TEST_F(ProductosArtAlta, CacheDeImagenes) {
    FrmArtAlta& a = Ventana();
    a.ChkBaseMaestra->setChecked(true);
    const QByteArray ruta = QByteArray("/api/v1/ProductInfo/") + kCodigo;
    const QString cache = carpeta.filePath(QStringLiteral("cache/"));
    struct Caso {
        const char* nombre;
        const char* imagen;    // imageName of the answer
        const char* archivo;   // picture file expected, under the cache
        bool viejoIlegible;    // an unreadable file already there
    } casos[] = {
        {"nombre con carpetas", "../sub/fuera.png", nullptr, false},
        {"nombre con barras", "sub\\\\fuera.png", "sub_fuera.jpg", false},
        {"sin nombre: el codigo", "", "7790000000017.jpg", false},
        {"archivo que no es imagen", "rota.png", "rota.jpg", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        falso.respuestas[ruta] = {200, Producto(c.imagen)};
        if (c.viejoIlegible) {
            QFile f(cache + QString::fromLatin1(c.archivo));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("basura");
        }
        a.imglogo = QPixmap();
        a.ObtenerDescMaestra2025(QString::fromLatin1(kCodigo), false, QString(), false);
        const QString esperado = c.archivo ? cache + QString::fromLatin1(c.archivo) : cache + QStringLiteral("7790000000017.jpg");
        EXPECT_EQ(a.Caja(QStringLiteral("RutaImagen"))->text(), esperado);
        EXPECT_EQ(QImage(esperado).size(), QSize(80, 60));
        EXPECT_EQ(a.imglogo.size(), QSize(80, 60));
    }
    // Nothing escaped the cache folder.
    EXPECT_FALSE(QFileInfo::exists(carpeta.filePath(QStringLiteral("sub"))));
    EXPECT_EQ(QDir(cache).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());

    // A cache folder that does not exist: the temporary folder.
    QTemporaryDir temporal;
    const QByteArray antes = qgetenv("Temp");
    qputenv("Temp", temporal.path().toUtf8());
    Fija("PRODUCTINFO_CACHE_IMAGE_DIRECTORY", carpeta.filePath(QStringLiteral("no-existe")));
    falso.respuestas[ruta] = {200, Producto()};
    a.ObtenerDescMaestra2025(QString::fromLatin1(kCodigo), false, QString(), false);
    if (antes.isEmpty()) qunsetenv("Temp");
    else qputenv("Temp", antes);
    EXPECT_EQ(a.Caja(QStringLiteral("RutaImagen"))->text(), temporal.path() + QStringLiteral("/yerba.jpg"));
    EXPECT_TRUE(QFileInfo::exists(temporal.filePath(QStringLiteral("yerba.jpg"))));

    // The box unticked: the prices without any picture request.
    const int imagenes = falso.Pedidos("/api/v1/ProductImage/");
    a.ChkBaseMaestra->setChecked(false);
    a.imglogo = QPixmap();
    a.ObtenerDescMaestra2025(QString::fromLatin1(kCodigo), false, QString(), false);
    EXPECT_EQ(falso.Pedidos("/api/v1/ProductImage/"), imagenes);
    EXPECT_TRUE(a.imglogo.isNull());
    EXPECT_EQ(a.ListView1->topLevelItemCount(), 2);
}

// The bar code's picture from its service: found, missing, a file left by an earlier download,
// an answer that is no picture, the code asked for when the box is blank.
TEST_F(ProductosArtAlta, DescargaDeImagenPorCodigo) {
    Fija("WS_IMAGEN_CODIGOBARRA_URL", falso.Direccion(QStringLiteral("/img")));
    falso.respuestas["/img/UPC/779111.png"] = {200, PngDeUnColor(50, 50, Qt::blue)};
    falso.respuestas["/img/UPC/779444.png"] = {200, "<html>no</html>"};
    FrmArtAlta& a = Ventana();
    const QString temporal = carpeta.filePath(QStringLiteral("fotos/TMP_.jpg"));
    struct Caso {
        const char* nombre;
        const char* caja;       // the bar-code box
        const char* respuesta;  // the input box's answer (nullptr: not asked)
        bool viejo;             // a picture left in the temporary file
        const char* mensaje;
        const char* codigoFinal;
        bool imagen;
        int pedidos;
    } casos[] = {
        {"encontrada", "779111", nullptr, false, "Imagen descargada con exito...", "779111", true, 1},
        {"no existe", "779222", nullptr, false, "No se encontro la imagen para el Codigo 779222", "779222", false, 1},
        {"archivo viejo", "779333", nullptr, true, "No se encontro la imagen para el Codigo 779333", "779333", false, 1},
        {"no es imagen", "779444", nullptr, false, "No se encontro la imagen para el Codigo 779444", "779444", false, 1},
        {"codigo pedido", "", "  779111 ", false, "Imagen descargada con exito...", "779111", true, 1},
        {"sin codigo", " ", "", false, "para descargar la imagen debe informar el codigo de barras...", "", false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        a.PicLogo->clear();
        a.txtfields[0]->clear();
        a.txtfields[8]->setText(QString::fromLatin1(c.caja));
        if (c.viejo) {
            QDir(carpeta.path()).mkpath(QStringLiteral("fotos"));
            ASSERT_TRUE(QImage::fromData(PngDeUnColor(10, 10, Qt::blue)).save(temporal, "PNG"));
        }
        falso.rutas.clear();
        dlg::Guion g;
        if (c.respuesta) g.RespondeTexto(QString::fromLatin1(c.respuesta));
        a.DescargarImagen();
        EXPECT_EQ(a.lblMensaje->text(), QString::fromLatin1(c.mensaje));
        EXPECT_EQ(a.txtfields[8]->text().trimmed(), c.codigoFinal);
        EXPECT_EQ(!a.PicLogo->pixmap().isNull(), c.imagen);
        EXPECT_EQ(falso.rutas.size(), c.pedidos);
        EXPECT_FALSE(QFileInfo::exists(temporal));
        EXPECT_EQ(g.mostrados().size(), c.respuesta ? 1 : 0);
        // The picture is shown, not kept for the article.
        EXPECT_EQ(a.Caja(QStringLiteral("RutaImagen"))->text(), "");
    }
    // The bar code's validation asks for it when no picture is shown and the box is ticked.
    a.PicLogo->clear();
    a.ChkBuscarImagen->setChecked(true);
    a.txtfields[8]->setText(QStringLiteral("779111"));
    dlg::Guion g;
    a.CampoValida(a.txtfields[8]);
    EXPECT_EQ(a.lblMensaje->text(), "Imagen descargada con exito...");
}

// "PEGAR": the clipboard's picture saved as the temporary picture of the item code and shown.
TEST_F(ProductosArtAlta, PegarImagen) {
    FrmArtAlta& a = Ventana();
    QImage roja(50, 40, QImage::Format_RGB32);
    roja.fill(Qt::red);
    QApplication::clipboard()->setImage(roja);
    a.txtfields[0]->setText(QStringLiteral("../A.1"));
    dlg::Guion g;
    // Enter in a description box is no click on a button.
    a.Desc(QStringLiteral("IdRubro"))->setFocus();
    QTest::keyClick(a.Desc(QStringLiteral("IdRubro")), Qt::Key_Return);
    EXPECT_EQ(a.Caja(QStringLiteral("RutaImagen"))->text(), "");
    a.CmdPegar->click();
    const QString ruta = carpeta.filePath(QStringLiteral("fotos/TMP____A_1.jpg"));
    EXPECT_EQ(a.Caja(QStringLiteral("RutaImagen"))->text(), ruta);
    EXPECT_EQ(LeeImagen(ruta).size(), QSize(50, 40));
    EXPECT_EQ(a.imglogo.size(), QSize(50, 40));
    EXPECT_FALSE(a.PicLogo->pixmap().isNull());
    EXPECT_TRUE(g.mostrados().isEmpty());

    // Nothing to paste: the error box naming the command; Abort leaves everything as it was.
    QApplication::clipboard()->setMimeData(new QMimeData);
    g.Responde(dlg::vbAbort);
    a.CmdPegar->click();
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_TRUE(g.mostrados()[0].texto.contains(QStringLiteral("El portapapeles no contiene una imagen")));
    EXPECT_TRUE((g.mostrados()[0].titulo + g.mostrados()[0].texto).contains(QStringLiteral("CmdPegar_Click")));
    EXPECT_EQ(a.Caja(QStringLiteral("RutaImagen"))->text(), ruta);
}

// "Google" and the offers open web addresses only, through the shell's opener.
TEST_F(ProductosArtAlta, BusquedaWebYOfertas) {
    FrmArtAlta& a = Ventana();
    dlg::Guion g;
    a.Caja(QStringLiteral("Descripcion"))->setText(QStringLiteral(" CAFE  D'ARTE & CIA "));
    a.CmdGoogle->click();
    EXPECT_EQ(abiertos, QStringList{"https://www.google.com/search?q=CAFE++D%27ARTE+%26+CIA"});
    Fija("URLBuscadorWeb", QStringLiteral("https://buscador.test/search?q="));
    a.CmdGoogle->click();
    EXPECT_EQ(abiertos.last(), "https://buscador.test/search?q=CAFE++D%27ARTE+%26+CIA");
    Fija("URLBuscadorWeb", QStringLiteral("javascript:alert(1)//"));
    a.CmdGoogle->click();
    EXPECT_EQ(abiertos.size(), 2);
    EXPECT_EQ(g.mostrados().size(), 1);

    // The reference prices: nothing selected, a web address, something else.
    a.ObtenerDescMaestra2025(QString::fromLatin1(kCodigo), false, QString(), true);
    ASSERT_EQ(a.ListView1->topLevelItemCount(), 2);
    // Beside the rows, nothing selected.
    QTest::mouseDClick(a.ListView1->viewport(), Qt::LeftButton, {}, QPoint(5, a.ListView1->viewport()->height() - 5));
    EXPECT_EQ(g.textos().last(), "Debe seleccionar un item para abrir. Verifiquelo y vuelva a intentarlo");
    EXPECT_EQ(abiertos.size(), 2);
    QTreeWidgetItem* oferta = a.ListView1->topLevelItem(0);
    const QPoint centro = a.ListView1->visualItemRect(oferta).center();
    QTest::mouseClick(a.ListView1->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(a.ListView1->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_EQ(abiertos.last(), "https://a.test/1");
    EXPECT_EQ(abiertos.size(), 3);
    a.ListView1->setCurrentItem(a.ListView1->topLevelItem(1));
    a.ListView1_DblClick();
    EXPECT_EQ(abiertos.size(), 3);
    EXPECT_EQ(g.textos().last(), "No se pudo abrir la URL: javascript:alert(1)");
}

// F5 looks up the focused box: nothing without a table, the master table's lookup, the
// article search that shows the article chosen.
TEST_F(ProductosArtAlta, ConsultasConF5) {
    FrmArtAlta& a = Ventana();
    auto f5 = [&](const char* campo) {
        QLineEdit* c = a.Caja(QString::fromLatin1(campo));
        c->setFocus();
        QApplication::processEvents();
        QTest::keyClick(c, Qt::Key_F5);
    };
    {
        dlg::Guion g;
        f5("Descripcion");
        f5("CodigoArtProveedor");
        EXPECT_TRUE(g.mostrados().isEmpty());
    }
    {
        dlg::Guion g;
        g.RespondeModal(Lib_ClsCons3::EligeFilaDonde(QStringLiteral("Descripcion"), QStringLiteral("HERRAMIENTAS")));
        f5("IdRubro");
        EXPECT_EQ(g.pendientes(), 0);
        EXPECT_EQ(a.Caja(QStringLiteral("IdRubro"))->text().trimmed(), "2");
        EXPECT_EQ(a.Desc(QStringLiteral("IdRubro"))->text(), "HERRAMIENTAS");
    }
    {
        dlg::Guion g;
        g.RespondeModal([](QDialog&) { return 0; });
        a.Caja(QStringLiteral("IdTipo"))->setText(QStringLiteral("1"));
        f5("IdTipo");
        EXPECT_EQ(a.Caja(QStringLiteral("IdTipo"))->text(), "1");
    }
    {
        dlg::Guion g;
        g.RespondeModal(Lib_ClsCons3::EligeFilaDonde(QStringLiteral("IdArticulo"), QStringLiteral("ART0002")));
        f5("IdArticulo");
        EXPECT_EQ(g.pendientes(), 0);
        EXPECT_EQ(a.txtfields[8]->text().trimmed(), "7791234000029");
        EXPECT_FALSE(a.Caja(QStringLiteral("Descripcion"))->text().trimmed().isEmpty());
        EXPECT_TRUE(a.mArticuloExistente);
        EXPECT_FALSE(a.mArticuloNuevo);
        // The box pressed in gets the bar code last.
        EXPECT_EQ(a.Caja(QStringLiteral("IdArticulo"))->text(), "7791234000029");
    }
}

// An existing article brings the reference prices of its bar code.
TEST_F(ProductosArtAlta, ArticuloExistenteConPreciosDeReferencia) {
    falso.respuestas["/api/v1/ProductInfo/7791234000029"] = {200, Producto()};
    FrmArtAlta& a = Ventana();
    dlg::Guion g;
    QLineEdit* barra = a.Caja(QStringLiteral("Codigo"));
    barra->setFocus();
    QTest::keyClicks(barra, QStringLiteral("7791234000029"));
    QTest::keyClick(barra, Qt::Key_Return);
    EXPECT_TRUE(a.mArticuloExistente);
    EXPECT_EQ(a.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(a.Label9Tag, "7791234000029");
    EXPECT_NE(a.Caja(QStringLiteral("Descripcion"))->text(), "YERBA MATE SUAVE");
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(" / ").toStdString();
}

}  // namespace
