// The item information sheet beside the entry window, on the demo company: the article's
// lines, the stock block, the offers of the document's price list, the picture and the notes.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "items/frmDatosImagen.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/Lanzador.h"

namespace {

// Loads the item sheet against the demo database and reads back its grid as "caption=value" lines,
// its notes, its picture and the messages it shows. The set-up points the program folder at the
// fixture's own folder, fixes two decimals for stock and builds a small calling window that holds
// just the price-list box. Each test writes its rows first and loads afterwards, because a load of
// the article already shown reads nothing. The sheet is one shared window that remembers its
// article, so tests call Inicializa to load the same code again, and TearDown releases it.
class DatosImagen_ : public BaseDePrueba {
protected:
    DatosImagen_() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be asked for here. Without this check the statements below would run with no database
        // behind them.
        if (IsSkipped() || HasFatalFailure()) return;
        identidad::FijaCarpetaPrograma(carpeta.path());
        // The stock lines take their format from this setting: 48 reads "48,00". Minimum, maximum
        // and pending orders are expected without decimals all the same.
        gCantidadDecimales = QStringLiteral("2");
        // The sheet sums only the orders these tests write: the demo's pending order is closed.
        Ejecuta(QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000044X'"));
        // The box belongs to the window, which is a member of the fixture and deletes it, so lista
        // is never deleted by hand.
        lista = new QLineEdit(&entrada);
        // The sheet looks for the price-list box by its data field, not by its object name, so the
        // box needs this mark before any load.
        controles::FijaDataField(lista, QStringLiteral("IDLISTA"));
        // List codes are four characters wide, padded on the left. The text has to equal the
        // IDLISTA of the price row that ArticuloCompleto fills.
        lista->setText(QStringLiteral("   1"));
    }
    void TearDown() override {
        // The shared window goes first, while the base fixture is still up, and takes its
        // remembered article with it. The test of the stock card counts on starting with no
        // article selected.
        frmDatosImagen::Libera();
        identidad::FijaCarpetaPrograma(QString());
        BaseDePrueba::TearDown();
    }
    // The sheet's lines from row 1 on, "caption=value", the trailing empty row left out.
    static QStringList Lineas(const frmDatosImagen& h) {
        QStringList r;
        // Row 0 is the header and the last row is the empty one. With 23 rows this gives the 21
        // lines of rows 1 to 21; after a reset there are 2 rows and the list is empty.
        for (int f = 1; f < h.Filas() - 1; ++f) r << h.Celda(f, 1) + u'=' + h.Celda(f, 2);
        return r;
    }
    // ART0001 with its data filled, a pending order, an open purchase order and an offer.
    void ArticuloCompleto() {
        Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET PRESENTACION = 'Caja x 100', UBICACION_HABITUAL = 'A-12', "
                               "PUNTOMAXIMO = 50, PROCEDENCIA = ' Importado', NOTAS = 'nota', OBSERVACIONES = 'obs', "
                               "STOCKOFERTA = 5, CUENTAPROVEEDOR = 'PRO00002', RUTAIMAGEN = 'fotos/ART0001.jpg' "
                               "WHERE IDARTICULO = 'ART0001'"));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FINALIZADA) VALUES "
                               "('NP', '000100000071X', 0, 'CLI00001', 0)"));
        // The finished order carries 100 units of ART0001. Were it counted, the pending line would
        // read 105, more than the 61 in stock.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FINALIZADA) VALUES "
                               "('NP', '000100000072X', 0, 'CLI00001', 1)"));
        // Ordered quantity, coefficient and quantity left are all 5 here, and the sheet must show
        // 5. Multiplying the first two would show 25.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                               "CANTIDAD, CANTIDADUD, CANTIDADAFACTURARUD) VALUES ('NP', '000100000071X', 0, 1, 'ART0001', "
                               "5, 5, 5)"));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                               "CANTIDAD, CANTIDADUD, CANTIDADAFACTURARUD) VALUES ('NP', '000100000072X', 0, 1, 'ART0001', "
                               "100, 100, 100)"));
        // The delivery date is shown beside the quantity still to come: 7 units for 2026-03-10
        // read "7,00 | 10/03/2026". The closing flag of a purchase order is FINALIZADO, while that
        // of a sales order is FINALIZADA.
        Ejecuta(QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHAENTREGA, FINALIZADO, ANULADA) VALUES "
                               "('OC', '000100000009X', 'PRO00002', '2026-03-10', 0, 0)"));
        Ejecuta(QStringLiteral("INSERT INTO C_MV_CPTEINSUMOS (CUENTA, TC, IDCOMPROBANTE, SECUENCIA, IDARTICULO, IDDEPOSITO, "
                               "IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD) VALUES ('PRO00002', 'OC', '000100000009X', 1, "
                               "'ART0001', '   1', 'UN', 'UN', 7, 7)"));
        // The wide range of dates keeps the offer in force whatever day the test runs. PRECIO5 is
        // the plain offer price; CANTIDADOF2 goes with PRECIO9 and CANTIDADOF3 with PRECIO10,
        // which gives "Más de 10=3900" and "Más de 50=3800".
        Ejecuta(QStringLiteral("UPDATE V_MA_PRECIOS SET FHOFERTADESDE = '2020-01-01', FHOFERTAHASTA = '2099-12-31', "
                               "PRECIO5 = 4000, CANTIDADOF2 = 10, PRECIO9 = 3900, CANTIDADOF3 = 50, PRECIO10 = 3800 "
                               "WHERE IDARTICULO = 'ART0001' AND IDLISTA = '   1'"));
    }
    QWidget entrada;  // the calling window: only its price-list box is read
    QLineEdit* lista = nullptr;
};

TEST_F(DatosImagen_, ArticuloConStockPedidosYOferta) {
    ArticuloCompleto();
    frmDatosImagen& h = frmDatosImagen::Instancia();
    h.cargarArticulo(QStringLiteral("ART0001"), &entrada, false);
    // The whole list is compared, so captions, blanks inside them and the order of the rows all
    // count. The sums are 48 + 13 = 61 in stock and 61 - 5 pending = 56 available. Adding a line
    // to the sheet also shifts the fixed row numbers checked below.
    EXPECT_EQ(Lineas(h), (QStringList{
                             "Presentación=Caja x 100",
                             "Marca=ACINDAR",
                             "Cod. Barra=7791234000012",
                             "Cod. Prov.=PRO00002 HERRAMIENTAS DEL LITORAL S.R.L.",
                             "Ubicacion=A-12",
                             "Minimo / Maximo =10 / 50 UNIDAD",
                             "Mas datos = Importado",  // as stored, not trimmed
                             "OFERTA HASTA AGOTAR=5",
                             "Saldo Dep. 1=48,00",
                             "Saldo Dep. 2=13,00",
                             "Saldo Total=61,00",
                             "Pedidos Pendientes.=5",  // the finished order does not count
                             "Stock Disponible=56,00",
                             "O.Compra Pendientes=7,00 | 10/03/2026",
                             "=",
                             "Ofertas disponibles=",
                             "Vigencia=01/01/2020 a 31/12/2099",
                             "=",
                             "Precio Oferta=4000",
                             "Más de 10=3900",
                             "Más de 50=3800",
                         }));
    EXPECT_EQ(h.Celda(h.Filas() - 1, 1), "");  // one empty row at the end
    // Odd rows striped down to the stock block; the offers are not.
    EXPECT_EQ(h.MSFlexGrid1->item(1, 2)->background().color(), QColor(192, 192, 192));
    // A cell without stripe is told by its brush style: an unset brush still reports a colour, so
    // comparing colours would not show that nothing was painted.
    EXPECT_EQ(h.MSFlexGrid1->item(2, 2)->background().style(), Qt::NoBrush);
    // Row 17 is "Vigencia". Its number is odd, so it would be grey if the stripes went on past the
    // stock block.
    EXPECT_EQ(h.MSFlexGrid1->item(17, 1)->background().style(), Qt::NoBrush);
    EXPECT_TRUE(h.MSFlexGrid1->item(13, 1)->font().bold());  // "Stock Disponible"
    EXPECT_TRUE(h.MSFlexGrid1->item(13, 2)->font().bold());
    EXPECT_TRUE(h.MSFlexGrid1->item(16, 1)->font().bold());  // "Ofertas disponibles"
    const QString raya(52, u'-');
    // The notes box joins two descriptions, the note and the observations, with a rule of 52
    // hyphens after each part and a line break at the very end.
    EXPECT_EQ(h.TxtNotas->toPlainText(), QStringLiteral("TORNILLO AUTOPERFORANTE 3/16\nTORNILLO AUTOPERFORA 3/16\n") + raya +
                                             QStringLiteral("\nnota\n") + raya + QStringLiteral("\nobs\n") + raya + u'\n');
    // The path is kept as stored, relative to the program folder; turning it into a full path is
    // the work of ResuelveRutaImagen.
    EXPECT_EQ(h.RutaImagenArticulo, "fotos/ART0001.jpg");
    EXPECT_EQ(h.ArticuloActual, "ART0001");
}

// The cases share one database and one sheet and run in order, so each change stays in force for
// those after it. The second case sets STOCKOFERTA back to 2 after the first made it 0, and the
// third adds a line to the open order that ArticuloCompleto wrote.
TEST_F(DatosImagen_, SinOfertaSinStockYSinArticulo) {
    ArticuloCompleto();
    frmDatosImagen& h = frmDatosImagen::Instancia();
    struct Caso {
        // More than a label: the loop empties the price-list box for a name that begins with "sin
        // lista", so renaming a case can change what it tests.
        const char* nombre;
        const char* articulo;
        const char* cambio;  // applied before the load
        QStringList lineas;
    };
    // ART0003 has 4 in stock and 9 on order, and the available stock stops at 0,00 instead of
    // going to -5. With a single warehouse there is no "Saldo Total" line. Without a supplier the
    // code and name are empty and only the blank between them is left.
    const Caso casos[] = {
        {"sin stock de oferta: ni la línea ni las ofertas", "ART0001",
         "UPDATE V_MA_ARTICULOS SET STOCKOFERTA = 0 WHERE IDARTICULO = 'ART0001'",
         {"Presentación=Caja x 100", "Marca=ACINDAR", "Cod. Barra=7791234000012",
          "Cod. Prov.=PRO00002 HERRAMIENTAS DEL LITORAL S.R.L.", "Ubicacion=A-12", "Minimo / Maximo =10 / 50 UNIDAD",
          "Mas datos = Importado", "Saldo Dep. 1=48,00", "Saldo Dep. 2=13,00", "Saldo Total=61,00", "Pedidos Pendientes.=5",
          "Stock Disponible=56,00", "O.Compra Pendientes=7,00 | 10/03/2026"}},
        {"sin lista de precios en la ventana: sin ofertas", "ART0001",
         "UPDATE V_MA_ARTICULOS SET STOCKOFERTA = 2 WHERE IDARTICULO = 'ART0001'",
         {"Presentación=Caja x 100", "Marca=ACINDAR", "Cod. Barra=7791234000012",
          "Cod. Prov.=PRO00002 HERRAMIENTAS DEL LITORAL S.R.L.", "Ubicacion=A-12", "Minimo / Maximo =10 / 50 UNIDAD",
          "Mas datos = Importado", "OFERTA HASTA AGOTAR=2", "Saldo Dep. 1=48,00", "Saldo Dep. 2=13,00", "Saldo Total=61,00",
          "Pedidos Pendientes.=5", "Stock Disponible=56,00", "O.Compra Pendientes=7,00 | 10/03/2026"}},
        {"un depósito, pedidos mayores que el stock, sin proveedor", "ART0003",
         "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, "
         "CANTIDADAFACTURARUD) VALUES ('NP', '000100000071X', 0, 2, 'ART0003', 9, 9, 9)",
         {"Marca=ACINDAR", "Cod. Barra=7791234000036", "Cod. Prov.= ", "Minimo / Maximo =10 /  UNIDAD", "Saldo Dep. 1=4,00",
          "Pedidos Pendientes.=9", "Stock Disponible=0,00", "O.Compra Pendientes=0,00"}},
        {"sin fila de stock: ningún renglón de stock", "NUEVO01",
         "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, CUENTAPROVEEDOR) VALUES ('NUEVO01', 'Nuevo', 'UN', "
         "'PRO00001')",
         {"Cod. Prov.=PRO00001 BULONERA INDUSTRIAL S.A.", "Minimo / Maximo = /  UNIDAD"}},
        {"artículo inexistente: la hoja vacía", "NOEXISTE", "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (*c.cambio) Ejecuta(QString::fromUtf8(c.cambio));
        lista->setText(QString::fromUtf8(c.nombre).startsWith(u"sin lista") ? QString() : QStringLiteral("   1"));
        // The first two cases load the same article. Without the reset the second load would be
        // ignored and the sheet would still show the lines of the first.
        h.Inicializa(entrada);
        h.cargarArticulo(QString::fromLatin1(c.articulo), &entrada, false);
        EXPECT_EQ(Lineas(h), c.lineas);
    }
    EXPECT_EQ(h.TxtNotas->toPlainText(), "");
    EXPECT_EQ(h.RutaImagenArticulo, "");
    // The unknown code is remembered although nothing was found for it, while the notes and the
    // picture path of the former article are gone.
    EXPECT_EQ(h.ArticuloActual, "NOEXISTE");
}

// The sheet's pending orders in the base unit: a saved line keeps its unit's coefficient in
// CANTIDADUD (ART0001 comes in boxes of 12), which is never a quantity; a partly delivered line
// is pending by what is left, a delivered one by nothing, annulled and finished orders not at all.
TEST_F(DatosImagen_, PedidosPendientesEnLaUnidadBase) {
    // Two boxes of 12 are 24 units. Of three boxes one is left to deliver, so 12 are pending and
    // not 36. The delivered line stays in the view with 0, whereas the annulled and the finished
    // order have no row there.
    const struct {
        const char* nombre;
        const char* unidad;
        double cantidad, coeficiente;
        const char* otros;     // further columns of the line, or ""
        const char* cabecera;  // the order's header flags
        double pendiente;      // -1: the line is not in the view
    } casos[] = {
        {"segunda unidad", "CJ", 2, 12, "", "ANULADA = 0, FINALIZADA = 0", 24},
        {"parcialmente entregado", "CJ", 3, 12, "CANTIDADAFACTURAR = 1, CANTIDADAFACTURARUD = 12", "ANULADA = 0, FINALIZADA = 0", 12},
        {"unidad base", "UN", 7, 1, "", "ANULADA = 0, FINALIZADA = 0", 7},
        {"entregado", "UN", 5, 1, "RECEPCION = -999, CANTIDADAFACTURAR = 0, CANTIDADAFACTURARUD = 0", "ANULADA = 0, FINALIZADA = 0", 0},
        {"anulado", "CJ", 4, 12, "", "ANULADA = 1, FINALIZADA = 0", -1},
        {"finalizado", "UN", 9, 1, "", "ANULADA = 0, FINALIZADA = 1", -1},
    };
    int n = 0;
    for (const auto& c : casos) {
        // Gives every case its own order number: the first is 301, padded to eight digits, so the
        // key is "000100000301X". The query on the view filters by this key, and a repeated one
        // would mix two cases.
        const QString clave = QStringLiteral("0001%1X").arg(++n + 300, 8, 10, QLatin1Char('0'));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('NP', '%1', 0, 'CLI00001')").arg(clave));
        Ejecuta(QStringLiteral("UPDATE V_MV_CPTE SET %1 WHERE IDCOMPROBANTE = '%2'").arg(QLatin1String(c.cabecera), clave));
        // The first arg call fills %1 and %2 together, and the later ones take the lowest marker
        // left, %3 and then %4, so their order matters. CANTIDADAFACTURARUD is not given: such a
        // line is expected to be pending in full, CANTIDAD times CANTIDADUD.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, IDDEPOSITO, IDUNIDAD, "
                               "IDUNIDADBASE, CANTIDAD, CANTIDADUD, CANTIDADAFACTURAR) VALUES ('NP', '%1', 0, 1, 'ART0001', '   1', '%2', "
                               "'UN', %3, %4, 0)")
                    .arg(clave, QLatin1String(c.unidad))
                    .arg(c.cantidad)
                    .arg(c.coeficiente));
        if (*c.otros) Ejecuta(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET %1 WHERE IDCOMPROBANTE = '%2'").arg(QLatin1String(c.otros), clave));
        const QVariant v = Valor(QStringLiteral("SELECT PENDIENTE FROM VT_V_MV_INSUMOS_NPPENDIENTEUD WHERE IDARTICULO = 'ART0001' AND "
                                                "IDCOMPROBANTE = '") + clave + u'\'');
        // An invalid value means that the view has no row. It becomes -1, which keeps an order
        // left out of the view apart from a delivered line, whose pending quantity is a real 0.
        EXPECT_DOUBLE_EQ(v.isValid() ? v.toDouble() : -1.0, c.pendiente) << c.nombre;
    }
    // The sheet sums what is pending: 24 + 12 + 7 + 0; the stock left is 61 - 43.
    frmDatosImagen& h = frmDatosImagen::Instancia();
    h.cargarArticulo(QStringLiteral("ART0001"), &entrada, false);
    QString pedidos, disponible;
    for (const QString& l : Lineas(h)) {
        // The lines are found by caption because their row depends on which data of the article
        // are filled. Everything after the first equals sign is taken as the value.
        if (l.startsWith(u"Pedidos Pendientes.=")) pedidos = l.section(u'=', 1);
        if (l.startsWith(u"Stock Disponible=")) disponible = l.section(u'=', 1);
    }
    EXPECT_DOUBLE_EQ(Utilidades::ValorDoble(pedidos), 43);
    EXPECT_EQ(disponible, QStringLiteral("18,00"));
}

// PRESENTACION is changed in the table after the first load and serves as a probe: as long as the
// sheet shows the old lines, it has not read the article again, and "Bolsa" in the first line
// proves that it has.
TEST_F(DatosImagen_, MismoArticuloFinalDeValidacionYCodigoEnBlanco) {
    // The article shown has no picture path (the demo gives ART0001 a picture).
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = NULL WHERE IDARTICULO = 'ART0001'"));
    frmDatosImagen& h = frmDatosImagen::Instancia();
    h.cargarArticulo(QStringLiteral("ART0001"), &entrada, false);
    const QStringList primera = Lineas(h);
    // An empty first load would make the later comparisons hold for a sheet that shows nothing at
    // all.
    ASSERT_FALSE(primera.isEmpty());
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET PRESENTACION = 'Bolsa' WHERE IDARTICULO = 'ART0001'"));
    // The same article again, in another case or with blanks: nothing is read again.
    for (const char* codigo : {"ART0001", " art0001 "}) {
        h.cargarArticulo(QString::fromLatin1(codigo), &entrada, false);
        EXPECT_EQ(Lineas(h), primera) << codigo;
    }
    // While lines are walked by program the sheet ignores every call.
    h.cargarArticulo(QStringLiteral("ART0002"), &entrada, true);
    // The ignored call must not change the remembered code either, not only leave the rows alone.
    EXPECT_EQ(h.UltimoArticulo, "ART0001");
    EXPECT_EQ(Lineas(h), primera);
    // After the reset the same code loads again.
    h.Inicializa(entrada);
    // The header and the empty row are what is left after a reset.
    EXPECT_EQ(h.Filas(), 2);
    h.cargarArticulo(QStringLiteral("ART0001"), &entrada, false);
    EXPECT_EQ(Lineas(h).value(0), "Presentación=Bolsa");
    // A blank code is remembered, the sheet stays as it was and has no article for its stock card.
    h.cargarArticulo(QStringLiteral("   "), &entrada, false);
    EXPECT_EQ(Lineas(h).value(0), "Presentación=Bolsa");
    EXPECT_EQ(h.ArticuloActual, "   ");
    h.cmdFichaStock_Click();
    EXPECT_EQ(guion->textos(), QStringList{"Debe seleccionar un articulo"});
    // No picture path: "Ver imagen" does nothing.
    h.CmdVer_Click();
    // The one message counted is that of the stock card just above, so the picture button has
    // shown none.
    EXPECT_EQ(guion->mostrados().size(), 1);
}

TEST_F(DatosImagen_, MiniaturaDelArticulo) {
    QDir(carpeta.path()).mkpath(QStringLiteral("imagenes/thumbs3"));
    QImage foto(400, 100, QImage::Format_RGB32);
    foto.fill(Qt::red);
    ASSERT_TRUE(foto.save(QDir(carpeta.path()).filePath(QStringLiteral("imagenes/thumbs3/ART0002.bmp")), "BMP"));
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE GRUPO = 'DATOS' AND CLAVE = 'RUTAIMAGENES'"));
    // The folder is written with blanks around it and expected without them. It is checked before
    // any article is loaded, so this row has to be in the table before the sheet is first asked
    // for.
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'RUTAIMAGENES', "
                           "' imagenes ', '')"));
    frmDatosImagen& h = frmDatosImagen::Instancia();
    h.resize(300, 600);
    EXPECT_EQ(h.CarpetaImagenes, "imagenes");
    h.cargarArticulo(QStringLiteral("ART0002"), &entrada, false);
    ASSERT_FALSE(h.Picture1.isNull());
    // Drawn scaled down to the box, centred, never enlarged.
    const QPixmap dibujada = h.PicImagen->pixmap();
    ASSERT_FALSE(dibujada.isNull());
    const QImage img = dibujada.toImage();
    const int centro = img.height() / 2;
    EXPECT_EQ(QColor(img.pixel(img.width() / 2, centro)), QColor(Qt::red));
    // The picture is four times as wide as high. Scaled to the width of the box it leaves white
    // bands above and below, so the middle row is red and row 0 is white; a picture stretched to
    // the box would be red in both.
    EXPECT_EQ(QColor(img.pixel(img.width() / 2, 0)), QColor(Qt::white));
    // Another article without a thumbnail: the picture is emptied, the box keeps its drawing.
    h.cargarArticulo(QStringLiteral("ART0003"), &entrada, false);
    EXPECT_TRUE(h.Picture1.isNull());
    EXPECT_FALSE(h.PicImagen->pixmap().isNull());
    // A code that reads as a path stays inside the thumbnails' folder.
    ASSERT_TRUE(foto.save(QDir(carpeta.path()).filePath(QStringLiteral("imagenes/FUERA.bmp")), "BMP"));
    for (const char* codigo : {"../FUERA", "..", "thumbs3/../../imagenes/FUERA"}) {
        SCOPED_TRACE(codigo);
        // A valid picture is loaded before each code, so the empty one afterwards comes from this
        // code and is not left over from the round before.
        h.MostrarImagen(QStringLiteral("ART0002"));
        ASSERT_FALSE(h.Picture1.isNull());
        h.MostrarImagen(QString::fromLatin1(codigo));
        EXPECT_TRUE(h.Picture1.isNull());
    }
}

TEST(RutaImagen, CarpetasYArchivos) {
    identidad::FijaCarpetaPrograma(QStringLiteral("/opt/zelquor"));
    identidad::FijaCarpetaProgramaEscribible(true);
    // A relative path is joined to the program folder and an absolute one is kept, drive and
    // network paths included. A name without extension is taken as a folder and ends in one
    // separator, of the kind the path uses: "C:\fotos" gets a backslash. The leading dot of
    // ".ocultas" does not make an extension. The empty path and "ab" give an empty result.
    const struct {
        const char* ruta;
        const char* esperada;
    } casos[] = {
        {"", ""},
        {"ab", ""},
        {"imagenes", "/opt/zelquor/imagenes/"},
        {"imagenes/", "/opt/zelquor/imagenes/"},
        {"/srv/fotos", "/srv/fotos/"},
        {"fotos/a.jpg", "/opt/zelquor/fotos/a.jpg"},
        {"/srv/fotos/a.jpg", "/srv/fotos/a.jpg"},
        {"C:\\fotos", "C:\\fotos\\"},
        {"\\\\servidor\\fotos\\a.jpg", "\\\\servidor\\fotos\\a.jpg"},
        {".ocultas", "/opt/zelquor/.ocultas/"},
    };
    for (const auto& c : casos) EXPECT_EQ(ResuelveRutaImagen(QString::fromLatin1(c.ruta)), QString::fromLatin1(c.esperada)) << c.ruta;
    // Both settings live outside the test, and there is no fixture here to put them back, so they
    // are cleared by hand for the tests that follow.
    identidad::FijaCarpetaProgramaEscribible(std::nullopt);
    identidad::FijaCarpetaPrograma(QString());
}

}  // namespace

namespace {

TEST_F(DatosImagen_, FichaDeStockArrancaElVisorDeLaSuite) {
    QStringList programas, argumentos;
    // Takes the place of the real launcher, so no program starts; the call is only recorded. The
    // function holds references to the two local lists and must not outlive them.
    FijaLanzadorProgramas([&](const QString& p, const QStringList& a) -> qint64 {
        programas << p;
        argumentos = a;
        return 77;
    });
    frmDatosImagen& h = frmDatosImagen::Instancia();
    h.cmdFichaStock_Click();
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("Debe seleccionar un articulo")});
    EXPECT_TRUE(programas.isEmpty());
    h.cargarArticulo(QStringLiteral("ART0001"), &entrada, false);
    h.cmdFichaStock_Click();
    // The launcher is put back before the assertion below, which may leave the test at once and
    // would otherwise leave a function pointing to lists already destroyed.
    FijaLanzadorProgramas({});
    ASSERT_EQ(programas.size(), 1);
    EXPECT_TRUE(programas[0].endsWith(suite::kFichaStock)) << programas[0].toStdString();
    EXPECT_TRUE(argumentos.join(u' ').contains(QLatin1String("@IDARTICULO=ART0001"))) << argumentos.join(u' ').toStdString();
}

TEST_F(DatosImagen_, SinCajaDeListaTomaLaPrimeraCaja) {
    ArticuloCompleto();
    // A calling window whose boxes carry no "IDLISTA": the first box of the array is read.
    QWidget otra;
    // The two boxes share one name and differ by index, as the members of a control array. The
    // offer at 4000 is written only for list "   1", the text of box 0, so seeing it proves which
    // box was read.
    auto* primera = new QLineEdit(&otra);
    primera->setObjectName(QStringLiteral("txtfields"));
    controles::FijaIndice(primera, 0);
    primera->setText(QStringLiteral("   1"));
    auto* segunda = new QLineEdit(&otra);
    segunda->setObjectName(QStringLiteral("txtfields"));
    controles::FijaIndice(segunda, 1);
    segunda->setText(QStringLiteral("   2"));
    frmDatosImagen& h = frmDatosImagen::Instancia();
    h.cargarArticulo(QStringLiteral("ART0001"), &otra, false);
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("ERROR NO CODIFICADO, Campo Buscado: IDLISTA")});
    EXPECT_TRUE(Lineas(h).contains(QStringLiteral("Precio Oferta=4000"))) << Lineas(h).join(" / ").toStdString();
    // With an empty first box there is no list and no offer.
    primera->clear();
    // A different article is needed here, because the same code again would not be read and the
    // old offer would stay on the sheet.
    h.cargarArticulo(QStringLiteral("ART0002"), &otra, false);
    EXPECT_FALSE(Lineas(h).contains(QStringLiteral("Ofertas disponibles="))) << Lineas(h).join(" / ").toStdString();
}

}  // namespace
