// Line entry in the entry window on the demo company, with real key events on the offscreen
// grids and their editors: typing lines, refused values, the calculating cells, row keys and
// the line limit, unit changes, the quick bar-code strip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QAction>
#include <QToolBar>
#include <QMenu>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QSignalBlocker>
#include <QTest>
#include <QRegularExpression>
#include <QMap>
#include <QPalette>
#include <QGuiApplication>

#include "entry/lineas/EdicionVentana.h"
#include "access/Sesion.h"
#include <functional>

#include "common/ParSerie.h"
#include "common/VentanaVentas.h"
#include "devices/AlmacenBalanza.h"
#include "devices/FrmPesaje.h"
#include "devices/frmProps.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/VentanaDeFrm.h"
#include "items/frmDatosImagen.h"
#include "items/info/FrmArtRelacionadosVenta.h"
#include "items/master/FrmArtAlta.h"
#include "access/Configuracion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "printing/FrmMuestraUltimosPrecios.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"

namespace {

// Fixture shared by the tests below. The window comes through the inherited ventana, typing goes
// through Escribe, and the messages shown are read back from guion. Articulos and A dereference
// ventana, so Abre has to run first, and again after a test resets the window.
class Lineas_ : public VentanaConTeclado {
protected:
    // The window loaded and shown, on the article tab, with the price and discount rights.
    FrmMvVentas& Abre() {
        // The qualified name matters: this Abre hides the inherited one, and a plain call here
        // would recurse into itself without end. The rights and the article tab are set
        // afterwards, on the loaded and shown window.
        VentanaVentas::Abre();
        Muestra();
        ConDerechosDePrecio();
        EnLineasDeArticulos();
        return *ventana;
    }
    // This is the grid object that holds cell texts, colours and the current cell. Keys are not
    // sent to it but to VistaGrid2, the view showing it, or to the editor txtEdit2.
    FlexGrid& Articulos() { return *ventana->Controles().MSFlexGrid2; }
    // The lines typed in these tests start at row 1, so A(1, 0) is the code of the first article
    // line.
    QString A(int fila, int col) { return Articulos().TextMatrix(fila, col); }
    // A seller free to give any discount: typed prices stand whatever the list says.
    void SinLimiteDeDescuento() {
        // The limit is given twice, as the setting and as the global gMaxDto, while the customer
        // and seller limits are put to zero. The tests that use this helper call it after Abre, so
        // the values are set with the window already loaded.
        Ajuste(QStringLiteral("MaxDto"), QStringLiteral("100"));
        gMaxDto = Currency::DesdeEntero(100);
        gDtoMaximoCliente = Currency{};
        gDtoMaximoVendedor = Currency{};
    }
};

// Header boxes are found by field once and checked on each use: a box that changed its field
// is never taken for the old one, another spelling of the field finds the same box.
TEST_F(Lineas_, CajasDelEncabezadoPorCampo) {
    FrmMvVentas& f = Abre();
    // One VentanaDeFrm serves all the steps on purpose: a box it remembered from an earlier step
    // would give a wrong text once the fields are exchanged. A new one per step could not show
    // that.
    VentanaDeFrm v(f);
    QLineEdit* letra = f.Cabecera().Caja(QStringLiteral("LETRA"));
    QLineEdit* otra = f.Cabecera().Caja(QStringLiteral("TELEFONO"));
    ASSERT_NE(letra, otra);
    letra->setText(QStringLiteral("B"));
    otra->setText(QStringLiteral("nota"));
    // The steps run in order and build on each other. The first box starts with "B", gets "A" in
    // the third step and becomes X_LETRA in the fourth, which is why the fifth expects "A" under
    // X_LETRA. An empty action only repeats the lookup on the state left by the step before.
    struct Paso {
        const char* nombre;
        std::function<void()> hace;
        const char* campo;
        const char* texto;
    } pasos[] = {
        {"la caja de su campo", [] {}, "LETRA", "B"},
        {"otra forma de escribir el campo", [] {}, "letra", "B"},
        {"la caja cambia de texto", [&] { letra->setText(QStringLiteral("A")); }, "LETRA", "A"},
        {"el campo pasa a otra caja",
         [&] {
             // The old owner gives up LETRA before the other box takes it, so the field never has
             // two boxes. From here LETRA must answer "nota", the text of the second box.
             controles::FijaDataField(letra, QStringLiteral("X_LETRA"));
             controles::FijaDataField(otra, QStringLiteral("LETRA"));
         },
         "LETRA", "nota"},
        {"la caja de antes con su campo nuevo", [] {}, "X_LETRA", "A"},
        {"un campo sin caja", [] {}, "NO_EXISTE", ""},
    };
    for (const Paso& p : pasos) {
        p.hace();
        EXPECT_EQ(v.TextoCaja(QLatin1String(p.campo)), QLatin1String(p.texto)) << p.nombre;
    }
    // Undone in the reverse order for the same reason: the second box lets go of LETRA before the
    // first takes it back.
    controles::FijaDataField(otra, QStringLiteral("TELEFONO"));
    controles::FijaDataField(letra, QStringLiteral("LETRA"));
}

// Follows the cursor through whole lines: code, then quantity, then price, then the code cell of
// the next row. The stop at the price cell depends on mModificaPrecio being true, so that flag is
// set before anything is typed.
TEST_F(Lineas_, TresLineasConElTeclado) {
    FrmMvVentas& f = Abre();
    f.documento.mModificaPrecio = true;  // "VentasModificaPrecio"
    f.documento.mModificaDescuento = false;
    SinLimiteDeDescuento();
    Escribe(QStringLiteral("ART0001"));
    // A message at this point means the code was refused. The later checks need a filled row, so
    // the test stops here and prints the texts shown.
    ASSERT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
    EXPECT_EQ(A(1, ColArt::Descripcion), "TORNILLO AUTOPERFORANTE 3/16");
    EXPECT_EQ(A(1, ColArt::Unidad), "UN");
    EXPECT_EQ(A(1, ColArt::TasaIVA), "21");
    EXPECT_EQ(Articulos().Col(), ColArt::Cantidad);
    EXPECT_FALSE(f.Controles().txtEdit2->isVisible());
    // The list price is read from the cell instead of being written into the test. It must be
    // above zero, because with a price of 0 the total for 6 units would also be 0 and the check on
    // the multiplication would prove nothing.
    const Currency precio = Utilidades::ValorMoneda(A(1, ColArt::Importe));
    EXPECT_GT(precio, Currency{});

    // The quantity is an expression, evaluated before it is validated.
    Escribe(QStringLiteral("2*3"));
    EXPECT_EQ(A(1, ColArt::Cantidad), "6,00");
    // Priced line whose price may be changed: the price cell.
    EXPECT_EQ(Articulos().Row(), 1);
    EXPECT_EQ(Articulos().Col(), ColArt::Importe);
    EXPECT_EQ(Utilidades::ValorMoneda(A(1, ColArt::Total)), Currency::DesdeDouble(precio.ToDouble() * 6));
    // A typed price replaces the list price and the total follows at once: 100 times the quantity
    // 6 that came from "2*3" gives 600. Accepting it also moves the cursor to column 0 of row 2.
    Escribe(QStringLiteral("100"));
    EXPECT_EQ(Utilidades::ValorMoneda(A(1, ColArt::Importe)), Currency::DesdeEntero(100));
    EXPECT_EQ(Utilidades::ValorMoneda(A(1, ColArt::Total)), Currency::DesdeEntero(600));
    EXPECT_EQ(Articulos().Row(), 2);
    EXPECT_EQ(Articulos().Col(), 0);

    Escribe(QStringLiteral("ART0002"));
    Escribe(QStringLiteral("1"));
    Escribe(QStringLiteral("50"));
    // A "*" in the code cell is not looked up as an article: the cursor goes to the description
    // instead of the quantity. The four rows are row 0, the two articles on rows 1 and 2, and this
    // line on row 3.
    Escribe(QStringLiteral("*"));
    EXPECT_EQ(Articulos().Col(), ColArt::Descripcion);
    EXPECT_EQ(Articulos().Rows(), 4);
    EXPECT_TRUE(f.Edicion().HayArticulos());
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
    // The total follows every cell.
    EXPECT_FALSE(f.Controles().LblTotal->text().isEmpty());
}

// Within one accepted key each setting is read once; the next key reads them again, so a
// change made meanwhile by another desk (straight into the table) is never missed.
TEST_F(Lineas_, AjustesLeidosUnaVezPorTeclaYNuncaViejos) {
    FrmMvVentas& f = Abre();
    f.documento.mModificaPrecio = false;
    SinLimiteDeDescuento();
    // The highlight is recognised by the ToolTipBase colour. If the palette gave Base the same
    // colour, a highlighted cell could not be told from an ordinary one, so the test stops in that
    // case.
    const QPalette p = QGuiApplication::palette();
    ASSERT_NE(p.color(QPalette::ToolTipBase), p.color(QPalette::Base));
    // Counts the reads per setting among the statements logged since the last LimpiaSentencias.
    // Names are put in upper case, so two reads of one setting under different spellings add up to
    // 2 and are reported as a repeated read.
    const auto lecturas = [this] {
        QMap<QString, int> n;
        static const QRegularExpression clave(QStringLiteral("FROM TA_CONFIGURACION .*WHERE CLAVE = '([^']*)'"),
                                              QRegularExpression::CaseInsensitiveOption);
        for (const QString& s : Construidas())
            if (const auto m = clave.match(s); m.hasMatch()) ++n[m.captured(1).toUpper()];
        return n;
    };
    // The order of the values matters. Rows 2, 4 and 5 follow a change, so a value kept from the
    // row before would give the wrong colour there; row 3 repeats "SI" to cover a setting that did
    // not change.
    struct Caso {
        const char* resalte;  // "UsaResalteStockFacturacion" as another desk leaves it
        bool resaltada;       // a quantity over the stock shows on the cell
    } casos[] = {{"NO", false}, {"SI", true}, {"SI", true}, {"NO", false}, {"SI", true}};
    int fila = 1;
    for (const Caso& c : casos) {
        // Deleting before inserting leaves a single row for the setting, whether or not one
        // existed. Without it the second round would add a second row beside the first.
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'UsaResalteStockFacturacion'"));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', "
                               "'UsaResalteStockFacturacion', '%1', '')")
                    .arg(QLatin1String(c.resalte)));
        for (const QString& texto : {QStringLiteral("ART0001"), QStringLiteral("99999")}) {
            // The first character goes to the grid, which opens the editor, and the rest goes to
            // the editor: "9" and then "9999" for the quantity. The log is cleared only after
            // that, so what is counted belongs to the Return key alone.
            Teclas(ventana->Controles().VistaGrid2, texto.left(1));
            Teclas(ventana->Controles().txtEdit2, texto.mid(1));
            LimpiaSentencias();
            QTest::keyClick(ventana->Controles().txtEdit2, Qt::Key_Return);
            QApplication::processEvents();
            const QMap<QString, int> n = lecturas();
            EXPECT_FALSE(n.isEmpty()) << texto.toStdString();
            for (auto it = n.cbegin(); it != n.cend(); ++it) EXPECT_EQ(it.value(), 1) << it.key().toStdString() << " " << fila;
            // Only the quantity needs the highlight setting, and a text starting with 9 is the
            // quantity. A setting missing from the map counts as 0, so this also fails when it was
            // not read at all, which the loop above cannot notice.
            if (texto.startsWith(u'9')) EXPECT_EQ(n.value(QStringLiteral("USARESALTESTOCKFACTURACION")), 1) << fila;
        }
        EXPECT_EQ(Articulos().CellBackColor(fila, ColArt::Cantidad) == p.color(QPalette::ToolTipBase), c.resaltada)
            << fila << " " << c.resalte;
        ASSERT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
        ++fila;
        // The next line is chosen by hand, so the following code starts in column 0 whatever cell
        // the accepted quantity made current.
        Articulos().SetRow(fila);
        Articulos().SetCol(0);
    }
}

// Each case enters a valid ART0002 line, types a bad value over one of its cells and expects one
// message. The editor must stay open with the text exactly as typed, and the row and the current
// cell must be unchanged.
TEST_F(Lineas_, ValoresRechazadosDejanElEditorYLaFila) {
    // An unknown code is refused only without the automatic creation the demo has.
    Ajuste(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("NO"));
    struct Caso {
        const char* nombre;
        int col;
        QString texto;
        QString mensaje;
    };
    // "2x3" is refused although "2*3" is a valid quantity: letters are not operators. KG is a unit
    // that ART0001 accepts in the equivalence test below, so its refusal here comes from ART0002
    // having no equivalence for it, not from an unknown unit as with QQ.
    const std::vector<Caso> casos = {
        {"articulo desconocido", 0, "NOEXISTE", "Codigo Inexistente"},
        {"comilla en el codigo", 0, "ART'0001", "Codigo Inexistente"},
        {"porcentaje en el codigo", 0, "ART%", "Codigo Inexistente"},
        {"letras en la cantidad", ColArt::Cantidad, "2x3", "El Campo: Cantidad admite solo números y operaciones (EJ: 7+3 * 5 )"},
        {"unidades en la cantidad", ColArt::Cantidad, "3 uds",
         "El Campo: Cantidad admite solo números y operaciones (EJ: 7+3 * 5 )"},
        {"cuenta rota en el precio", ColArt::Importe, "2+*", "El Campo: ArtImporte admite solo números y operaciones (EJ: 7+3 * 5 )"},
        {"unidad desconocida", ColArt::Unidad, "QQ", "La Unidad informada (QQ) no existe!!!\r\nPara el articulo ART0002"},
        {"unidad sin equivalencia", ColArt::Unidad, "KG", "La Unidad Informada no Tiene Equivalencias con la unidad Base"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Abre();
        Escribe(QStringLiteral("ART0002"));
        ASSERT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
        // The whole row is copied, column 0 to the last, not just the edited cell. A refused value
        // that had already changed a price, a total or another column would show up in the
        // comparison.
        QStringList antes;
        for (int col = 0; col < Articulos().Cols(); ++col) antes << A(1, col);
        Articulos().SetRow(1);
        Articulos().SetCol(c.col);
        Escribe(c.texto);
        EXPECT_EQ(guion->textos(), QStringList{c.mensaje});
        EXPECT_TRUE(ventana->Controles().txtEdit2->isVisible());
        EXPECT_EQ(ventana->Controles().txtEdit2->text(), c.texto);
        QStringList despues;
        for (int col = 0; col < Articulos().Cols(); ++col) despues << A(1, col);
        EXPECT_EQ(despues, antes);
        EXPECT_EQ(Articulos().Row(), 1);
        EXPECT_EQ(Articulos().Col(), c.col);
        // The window is destroyed while its guion still exists. The guion is then reset before the
        // new one is built, because a direct assignment would construct the new object before
        // destroying the old. The fresh one starts the next case without this case's message.
        ventana.reset();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

// A unit typed in the unit cell goes through the field validation's unit case: each demo
// equivalence of the article (a box of 12 pieces, a kilo of 40) re-prices the line by its own
// coefficient.
TEST_F(Lineas_, CambioDeUnidadConEquivalencia) {
    struct Caso {
        const char* unidad;
        double coeficiente;
    };
    for (const Caso& c : {Caso{"CJ", 12}, Caso{"KG", 40}}) {
        SCOPED_TRACE(c.unidad);
        Abre();
        Escribe(QStringLiteral("ART0001"));
        Escribe(QStringLiteral("2"));
        // Price and total are noted in pieces, before the unit changes, as the base for the
        // expected values. With 2 pieces at price P the total is 2P; after CJ the price is 12P and
        // the total 24P, so the quantity 2 now counts boxes.
        const Currency precio = Utilidades::ValorMoneda(A(1, ColArt::Importe));
        const Currency total = Utilidades::ValorMoneda(A(1, ColArt::Total));
        ASSERT_GT(precio, Currency{});
        Articulos().SetRow(1);
        Articulos().SetCol(ColArt::Unidad);
        Escribe(QString::fromLatin1(c.unidad));
        ASSERT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
        EXPECT_FALSE(ventana->Controles().txtEdit2->isVisible());
        EXPECT_EQ(A(1, ColArt::Unidad), QString::fromLatin1(c.unidad));
        // The unit case names the unit the prices are now in.
        EXPECT_EQ(A(1, 70), QString::fromLatin1(c.unidad));
        EXPECT_EQ(A(1, 33), "*");
        // QString::number turns 12.0 into "12", so the cell has to hold the coefficient as plain
        // text, without decimals or padding.
        EXPECT_EQ(A(1, 10), QString::number(c.coeficiente));
        EXPECT_EQ(Utilidades::ValorMoneda(A(1, ColArt::Importe)), precio * c.coeficiente);
        EXPECT_EQ(Utilidades::ValorMoneda(A(1, ColArt::Total)), total * c.coeficiente);
        EXPECT_EQ(Articulos().Col(), ColArt::Cantidad);
        ventana.reset();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

// Back to pieces after a box: the prices are those of a piece again; the labels follow the line.
TEST_F(Lineas_, VueltaALaUnidadBaseYEtiquetasDeLaLinea) {
    FrmMvVentas& f = Abre();
    Escribe(QStringLiteral("ART0001"));
    Escribe(QStringLiteral("2"));
    const Currency precio = Utilidades::ValorMoneda(A(1, ColArt::Importe));
    const Currency total = Utilidades::ValorMoneda(A(1, ColArt::Total));
    Articulos().SetRow(1);
    Articulos().SetCol(ColArt::Unidad);
    // This first change has to succeed before the way back means anything, hence the ASSERT on the
    // price times 12. The label shows the quantity converted to pieces: 2 boxes of 12 give "Equiv.
    // 24 UN".
    Escribe(QStringLiteral("CJ"));
    ASSERT_EQ(Utilidades::ValorMoneda(A(1, ColArt::Importe)), precio * 12.0);
    EXPECT_EQ(f.Controles().lblStockInfo[3]->text(), "Equiv. 24 UN");
    EXPECT_TRUE(f.Controles().LBLDetalle->text().endsWith(A(1, ColArt::Descripcion))) << f.Controles().LBLDetalle->text().toStdString();
    // Only the column is set again, since the line is still the current row. Returning to UN must
    // undo the factor and not apply another: the price goes from 12P back to P, the coefficient to
    // "1", and the label shows the bare unit.
    Articulos().SetCol(ColArt::Unidad);
    Escribe(QStringLiteral("UN"));
    ASSERT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
    EXPECT_EQ(A(1, ColArt::Unidad), "UN");
    EXPECT_EQ(Utilidades::ValorMoneda(A(1, ColArt::Importe)), precio);
    EXPECT_EQ(Utilidades::ValorMoneda(A(1, ColArt::Total)), total);
    EXPECT_EQ(A(1, ColArt::Coeficiente), "1");
    EXPECT_EQ(f.Controles().lblStockInfo[3]->text(), "UN");
}

// The price cell lists the customer's last purchases of the article; Down reaches the first
// sale (not the heading) and Enter takes its price as if typed.
TEST_F(Lineas_, UltimasVentasDelArticuloAlCliente) {
    FrmMvVentas& f = Abre();
    f.documento.mModificaPrecio = true;
    SinLimiteDeDescuento();
    // The sales are stored under the document type the window has at this moment, so they match
    // the document being entered.
    const QString tc = f.FNTC();
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA, CUENTA, NOMBRE) VALUES ('%1', 'X1', "
                           "'2026-11-02 00:00:00', 'C1', 'CLIENTE')").arg(tc));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, IMPORTE_S_IVA) VALUES "
                           "('%1', 'X1', 'ART0001', 3, 87.5)").arg(tc));
    // This second sale has the same article and type but belongs to another account. It must not
    // be listed: the count of 2 expected below is the heading plus the sale of C1.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA, CUENTA, NOMBRE) VALUES ('%1', 'X2', "
                           "'2026-11-03 00:00:00', 'OTRO', 'OTRO')").arg(tc));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, IMPORTE_S_IVA) VALUES "
                           "('%1', 'X2', 'ART0001', 1, 70)").arg(tc));
    // The account and the tick box are set before the price cell is opened, because the list is
    // filled at that moment for the customer then in the header.
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("C1"));
    f.Controles().ChkUltimosDiez->setChecked(true);
    Escribe(QStringLiteral("ART0001"));
    Escribe(QStringLiteral("2"));
    ASSERT_EQ(Articulos().Col(), ColArt::Importe);
    // The "1" is there only to open the price editor, and the list with it. It must not survive as
    // a price: taking the sale from the list puts 87.5 in the cell and moves on to row 2, just as
    // an accepted typed price does.
    Teclas(f.Controles().VistaGrid2, QStringLiteral("1"));
    ASSERT_TRUE(f.Controles().txtEdit2->isVisible());
    ASSERT_TRUE(f.Controles().List3->isVisible());
    ASSERT_EQ(f.Controles().List3->count(), 2);
    EXPECT_TRUE(f.Controles().List3->item(0)->text().startsWith(u"Fecha"));
    // Enter on the heading does nothing.
    f.Controles().List3->setCurrentRow(0);
    QTest::keyClick(f.Controles().List3, Qt::Key_Return);
    EXPECT_TRUE(f.Controles().txtEdit2->isVisible());
    QTest::keyClick(f.Controles().txtEdit2, Qt::Key_Down);
    EXPECT_EQ(f.Controles().List3->currentRow(), 1);
    QTest::keyClick(f.Controles().List3, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
    EXPECT_EQ(Utilidades::ValorMoneda(A(1, ColArt::Importe)), Currency::DesdeDouble(87.5));
    EXPECT_FALSE(f.Controles().List3->isVisible());
    EXPECT_EQ(Articulos().Row(), 2);
}

// The sales shown are always those of the line the price is typed in, read when the list is
// opened: lines typed without opening it never read them, and a later line never shows an
// earlier line's sales.
TEST_F(Lineas_, UltimasVentasSoloDeLaLineaDelPrecio) {
    FrmMvVentas& f = Abre();
    f.documento.mModificaPrecio = true;
    SinLimiteDeDescuento();
    const QString tc = f.FNTC();
    struct Venta {
        const char* id;
        const char* articulo;
        double importe;
    } ventas[] = {{"X1", "ART0001", 87.5}, {"X2", "ART0002", 41.25}, {"X3", "ART0002", 40}};
    // ART0001 gets one sale and ART0002 two, so the expected lists differ in length: 2 rows and 3
    // rows with the heading. The length alone then tells whose sales are on show.
    for (const Venta& v : ventas) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA, CUENTA, NOMBRE) VALUES ('%1', '%2', "
                               "'2026-11-02 00:00:00', 'C1', 'CLIENTE')").arg(tc, QLatin1String(v.id)));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, IMPORTE_S_IVA) VALUES "
                               "('%1', '%2', '%3', 1, %4)").arg(tc, QLatin1String(v.id), QLatin1String(v.articulo)).arg(v.importe));
    }
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("C1"));
    // Adds one for each logged statement that names the sales table, ignoring case, since contains
    // gives a bool that counts as 0 or 1.
    const auto lecturas = [this] {
        int n = 0;
        for (const QString& s : Construidas()) n += s.contains(QLatin1String("V_MV_CpteInsumos"), Qt::CaseInsensitive);
        return n;
    };
    // The third line is the telling one: after a list of 3 rows for ART0002 it must show 2 for
    // ART0001. The first and last lines leave the box unticked and must run no sales statement,
    // even though the last article does have sales.
    struct Caso {
        const char* articulo;
        bool lista;     // "Ultimos 10 precios" ticked
        int filas;      // heading and sales shown at the price cell
        int lecturas;   // last-sales statements run for the line (one read: counted, then rewound)
    } casos[] = {{"ART0001", false, 0, 0}, {"ART0002", true, 3, 2}, {"ART0001", true, 2, 2}, {"ART0002", false, 0, 0}};
    int fila = 1;
    for (const Caso& c : casos) {
        f.Controles().ChkUltimosDiez->setChecked(c.lista);
        // Cleared before the code is typed, so the count covers the whole line: code, quantity and
        // the opening of the price editor. A read made too early, at the code, would be counted as
        // well.
        LimpiaSentencias();
        Escribe(QString::fromLatin1(c.articulo));
        Escribe(QStringLiteral("2"));
        ASSERT_EQ(Articulos().Col(), ColArt::Importe) << fila;
        Teclas(f.Controles().VistaGrid2, QStringLiteral("1"));
        ASSERT_TRUE(f.Controles().txtEdit2->isVisible()) << fila;
        // A hidden list counts as 0 rows because it may still hold those of an earlier line; what
        // matters is what the user sees.
        EXPECT_EQ(f.Controles().List3->isVisible() ? f.Controles().List3->count() : 0, c.filas) << fila;
        if (c.filas > 0) EXPECT_TRUE(f.Controles().List3->item(1)->text().contains(tc)) << fila;
        EXPECT_EQ(lecturas(), c.lecturas) << fila;
        // Enter accepts the "1" as the price, which closes the line and moves to the next row. The
        // ASSERT on the row keeps the following case from typing over this one.
        QTest::keyClick(f.Controles().txtEdit2, Qt::Key_Return);
        QApplication::processEvents();
        ++fila;
        ASSERT_EQ(Articulos().Row(), fila);
    }
    ASSERT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
}

// The lookup kind chosen is kept on the machine: every reset reads it back.
TEST_F(Lineas_, TipoDeConsultaGuardadoEnLaMaquina) {
    FrmMvVentas& f = Abre();
    EXPECT_EQ(controles::Tag(f.Controles().TBarTipoConsulta), "NAA");
    f.Controles().MenuTipoConsulta->actions().at(1)->trigger();
    EXPECT_EQ(controles::Tag(f.Controles().TBarTipoConsulta), "MP");
    EXPECT_EQ(f.Controles().TBarTipoConsulta->toolTip(), "Selección Multiple de Articulos");
    // Choice 9 changes nothing: the tag stays at MP, and the reset after it still reads back MP,
    // so 9 was not saved either.
    f.Edicion().TBarTipoConsulta_ButtonMenuClick(9);
    EXPECT_EQ(controles::Tag(f.Controles().TBarTipoConsulta), "MP");
    f.Inicializa();
    EXPECT_EQ(controles::Tag(f.Controles().TBarTipoConsulta), "MP");
    // CT differs both from the starting NAA and from the MP saved earlier, so finding it after the
    // reset shows that the latest choice was kept.
    f.Edicion().TBarTipoConsulta_ButtonMenuClick(5);
    f.Inicializa();
    EXPECT_EQ(controles::Tag(f.Controles().TBarTipoConsulta), "CT");
}

// LimpiarGrid empties a line with a code and quantity 0 but spares a "*" line, which may have no
// quantity. The third value of each entry tells whether the line is emptied ("sale") or kept
// ("queda").
TEST_F(Lineas_, FilasSinCantidadSeVaciarAntesDeGrabar) {
    Abre();
    FlexGrid& g = Articulos();
    g.SetRows(4);
    const char* filas[][3] = {{"ABC", "0", "sale"}, {"*", "0", "queda"}, {"XYZ", "1", "queda"}};
    for (int i = 0; i < 3; ++i) {
        // The same text is put in four cells of the row and each is checked afterwards, so a line
        // emptied only in part is noticed. In the price and total cells it is just a marker, not
        // an amount.
        for (int col : {ColArt::Codigo, ColArt::Descripcion, ColArt::Importe, ColArt::Total})
            g.SetTextMatrix(i + 1, col, QString::fromLatin1(filas[i][0]));
        g.SetTextMatrix(i + 1, ColArt::Cantidad, QString::fromLatin1(filas[i][1]));
    }
    ventana->Edicion().LimpiarGrid();
    for (int i = 0; i < 3; ++i)
        for (int col : {ColArt::Codigo, ColArt::Descripcion, ColArt::Importe, ColArt::Total})
            EXPECT_EQ(A(i + 1, col), QString::fromLatin1(filas[i][2]) == u"sale" ? QString() : QString::fromLatin1(filas[i][0]))
                << i << " " << col;
}

// The menu offers earlier prices of the article, but the chosen one reaches the line only with the
// price right and the lines unlocked. Without the right the list still opens and the price stays
// at 10; with locked lines it does not open at all.
TEST_F(Lineas_, UltimosPreciosDelArticulo) {
    FrmMvVentas& f = Abre();
    const QString tc = f.FNTC();
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA, CUENTA) VALUES ('%1', 'X1', '2026-11-02 00:00:00', 'C1')").arg(tc));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, IMPORTE_S_IVA) VALUES "
                           "('%1', 'X1', 'ART0001', 3, 87.5)").arg(tc));
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("C1"));
    Escribe(QStringLiteral("ART0001"));
    Articulos().SetRow(1);
    struct Caso {
        const char* nombre;
        bool derecho, bloqueadas, acepta;
        bool cambia;
    };
    for (const Caso& c : std::vector<Caso>{{"elegido", true, false, true, true},
                                           {"cancelado", true, false, false, false},
                                           {"sin derecho de precio", false, false, true, false},
                                           {"líneas bloqueadas", true, true, true, false}}) {
        SCOPED_TRACE(c.nombre);
        // The four cases share one window and one line. The price goes back to 10 each time so
        // that the 87.5 taken in the first case cannot pass for a result of a later one.
        Articulos().SetTextMatrix(1, ColArt::Importe, QStringLiteral("10"));
        f.Usuario().FijaDerecho(&DerechosUsuario::ModificaPrecio, c.derecho);
        f.Bloqueos().mLineasBloqueadas = c.bloqueadas;
        dlg::Guion g;
        int filas = -1;
        // The handler plays the user on the modal window: it notes how many prices are listed,
        // then accepts the first or rejects. If the window never opens the handler does not run
        // and filas keeps -1, which is what the locked case expects.
        g.RespondeModal([&](QDialog& d) {
            auto& u = static_cast<FrmMuestraUltimosPrecios&>(d);
            filas = u.ListView1->topLevelItemCount();
            if (c.acepta) {
                u.ListView1->setCurrentItem(u.ListView1->topLevelItem(0));
                u.CmdAceptar->click();
            } else {
                u.reject();
            }
            return u.result();
        });
        f.Edicion().MnuUltimosPrecios_Click();
        EXPECT_EQ(filas, c.bloqueadas ? -1 : 1);
        EXPECT_EQ(Utilidades::ValorMoneda(A(1, ColArt::Importe)), c.cambia ? Currency::DesdeDouble(87.5) : Currency::DesdeEntero(10));
    }
}

// The list is not modal: the menu call returns with it still open, which is what makes a second
// press possible. It is looked for among the direct children of the entry window and closed at the
// end of the test.
TEST_F(Lineas_, ArticulosRelacionadosUnaSolaListaAbierta) {
    FrmMvVentas& f = Abre();
    Escribe(QStringLiteral("ART0001"));
    Articulos().SetRow(1);
    f.Edicion().MnuRelacionadosVenta_Click();
    f.Edicion().MnuRelacionadosVenta_Click();
    // The second press brings the open list forward instead of opening another.
    const auto listas = f.findChildren<FrmArtRelacionadosVenta*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(listas.size(), 1);
    EXPECT_TRUE(listas[0]->isVisible());
    EXPECT_EQ(listas[0]->jArt.trimmed(), QStringLiteral("ART0001"));
    listas[0]->close();
}

// Two stages on one line. With no scale set up, the weigh button gives a message and opens the
// settings window; once the scale is ticked there, reading the scale opens the weighing window,
// whose entry becomes a new line.
TEST_F(Lineas_, BalanzaSinConfigurarYPesaje) {
    FrmMvVentas& f = Abre();
    Escribe(QStringLiteral("ART0001"));
    Articulos().SetRow(1);
    // The scale stands on a pty pair.
    ParSerie par;
    ASSERT_TRUE(par.Valido());
    ASSERT_TRUE(GrabaEnBalanza(QStringLiteral("DISPOSITIVO"), par.Esclavo()));
    {
        dlg::Guion g;
        // Two answers are prepared because the button leads to two stops in a row: OK for the
        // message, then the handler for the settings window. The enclosing block ends this Guion
        // before the next one is created.
        g.Responde(dlg::vbOK);
        QString mostrado;
        g.RespondeModal([&](QDialog& d) {
            mostrado = d.objectName();
            auto& p = static_cast<frmProps&>(d);
            p.ChkBalanza->setChecked(true);
            p.cmdOK_Click();
            return p.result();
        });
        f.Edicion().CMdPesar_Click();
        EXPECT_EQ(g.textos(), QStringList{"Debe configurar la balanza"});
        EXPECT_EQ(mostrado, "frmProps");
    }
    dlg::Guion g;
    g.RespondeModal([&](QDialog& d) {
        auto& p = static_cast<FrmPesaje&>(d);
        p.txtfields[0]->setText(QStringLiteral("10001"));
        // Setting the text from code does not leave the field, so its validation is called by
        // hand, before the quantity and the add button. The "2,5" typed with a decimal comma must
        // reach the line as 2.5.
        p.CampoValida(0);
        p.txtfields[1]->setText(QStringLiteral("2,5"));
        p.CmdAgregar_Click();
        p.cmdAceptar_Click();
        return p.result();
    });
    f.Edicion().Mnu_LeerBalanza_Click();
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(" / ").toStdString();
    // The weighing goes into a line of its own below the article already entered.
    EXPECT_EQ(A(1, ColArt::Codigo).trimmed(), QStringLiteral("ART0001"));
    EXPECT_EQ(A(2, ColArt::Codigo).trimmed(), QStringLiteral("10001"));
    EXPECT_EQ(Utilidades::ValorMoneda(A(2, ColArt::Cantidad)), Currency::DesdeDouble(2.5));
}

TEST_F(Lineas_, FichaDeStockSinArticuloYCantidadesPorSeccion) {
    FrmMvVentas& f = Abre();
    // Row 1 is still empty here, so the stock sheet has no article to show and must say so instead
    // of opening.
    Articulos().SetRow(1);
    f.Edicion().CmdFicha_Click();
    EXPECT_EQ(guion->textos(), QStringList{"Debe seleccionar un articulo"});
    Escribe(QStringLiteral("ART0001"));
    Escribe(QStringLiteral("1"));
    // The shared guion already holds the message about the missing article. A separate one starts
    // empty, so the check after panel 3 sees only what that double click shows, which must be
    // nothing; panel 2 then gives the one message.
    dlg::Guion g;
    f.Edicion().StatB_PanelDblClick(3);
    EXPECT_TRUE(g.textos().isEmpty());
    f.Edicion().StatB_PanelDblClick(2);
    ASSERT_EQ(g.textos().size(), 1);
    EXPECT_TRUE(g.textos()[0].startsWith(u"Detalle de la Cantidad de Item's según Sección\n\n"));
    EXPECT_TRUE(g.textos()[0].contains(f.Controles().SSTab1->tabText(1) + QStringLiteral(": 1"))) << g.textos()[0].toStdString();
    EXPECT_EQ(g.mostrados()[0].titulo, "Cantidad de Item's");
    // The control-totals tab is built every time it is chosen; the counts follow.
    f.Controles().SSTab1->setCurrentIndex(3);
    // The text has two spaces after the colon here, while after a row key the same panel has one.
    // The comparison is exact, so the two forms are not interchangeable.
    EXPECT_EQ(f.Controles().sbStatusBar->PanelEn(2)->text(), "Items:  1");
}

TEST_F(Lineas_, EditorAbiertoPorDobleClicYPorTecla) {
    FrmMvVentas& f = Abre();
    Escribe(QStringLiteral("ART0001"));
    // A double click opens with the cell text, caret at its end; the quantity shows the calculator mark.
    QTest::mouseDClick(f.Controles().VistaGrid2->viewport(), Qt::LeftButton, {},
                       f.Controles().VistaGrid2->visualRect(Articulos().index(1, ColArt::Cantidad)).center());
    QApplication::processEvents();
    ASSERT_TRUE(f.Controles().txtEdit2->isVisible());
    // The cell already holds "1" although no quantity was typed: accepting the code filled it in.
    // The caret at position 1 is the end of that single character.
    EXPECT_EQ(f.Controles().txtEdit2->text(), "1");
    EXPECT_EQ(f.Controles().txtEdit2->cursorPosition(), 1);
    EXPECT_TRUE(f.Controles().PicCalc->isVisible());
    EXPECT_EQ(f.Controles().PicCalc->toolTip(), "Este campo permite realizar calculos (EJ: 7+3 * 5 )");
    // Escape closes the editor first. If it stayed open, the checks below that no editor is
    // visible would fail for a reason that has nothing to do with the cell being tested.
    QTest::keyClick(f.Controles().txtEdit2, Qt::Key_Escape);
    // A description of an ordinary article does not open; the key leaves the cell alone.
    Articulos().SetCol(ColArt::Descripcion);
    QTest::keyClicks(f.Controles().VistaGrid2, QStringLiteral("x"));
    EXPECT_FALSE(f.Controles().txtEdit2->isVisible());
    EXPECT_EQ(A(1, ColArt::Descripcion), "TORNILLO AUTOPERFORANTE 3/16");
    // A locked cell (white text) does not open either.
    Articulos().SetCol(ColArt::Cantidad);
    Articulos().SetCellForeColor(1, ColArt::Cantidad, QColor(Qt::white));
    QTest::keyClicks(f.Controles().VistaGrid2, QStringLiteral("7"));
    EXPECT_FALSE(f.Controles().txtEdit2->isVisible());
}

// Leaving the cell with the editor open validates the text as Enter does, but a refusal ends
// differently. The editor closes and the old code stays, whereas after Enter it remains open with
// the refused text, as ValoresRechazadosDejanElEditorYLaFila checks.
TEST_F(Lineas_, EditorDejadoPorCambioDeCeldaSeValida) {
    Ajuste(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("NO"));
    FrmMvVentas& f = Abre();
    Escribe(QStringLiteral("ART0001"));
    Articulos().SetRow(1);
    Articulos().SetCol(0);
    // "N" on the grid opens the editor and the rest completes NOEXISTE there. No Return is sent,
    // so the change of column is the only thing that can start the validation.
    QTest::keyClicks(f.Controles().VistaGrid2, QStringLiteral("N"));
    QTest::keyClicks(f.Controles().txtEdit2, QStringLiteral("OEXISTE"));
    Articulos().SetCol(ColArt::Cantidad);  // the cell changes with the editor open
    QApplication::processEvents();
    EXPECT_EQ(guion->textos(), QStringList{"Codigo Inexistente"});
    EXPECT_EQ(A(1, 0), "ART0001");
    EXPECT_FALSE(f.Controles().txtEdit2->isVisible());

    // Accepted when valid: the new article fills the row.
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    Articulos().SetCol(0);
    QTest::keyClicks(f.Controles().VistaGrid2, QStringLiteral("A"));
    QTest::keyClicks(f.Controles().txtEdit2, QStringLiteral("RT0002"));
    // Here the results are checked without processing events first, so the code has to be accepted
    // and the row filled by the time SetCol returns.
    Articulos().SetCol(ColArt::Cantidad);
    EXPECT_TRUE(guion->mostrados().isEmpty());
    EXPECT_EQ(A(1, 0), "ART0002");
    EXPECT_EQ(A(1, ColArt::Descripcion), "TORNILLO AUTOPERFORANTE 1/4");
}

TEST_F(Lineas_, TeclasDeFilaYLimiteDeLineas) {
    FrmMvVentas& f = Abre();
    Escribe(QStringLiteral("ART0001"));
    // The limit is stored per document type and letter. The header letter and the inserted row
    // both use X, so the limit of 1 applies; row 1 already holds an article and Insert would make
    // a second line.
    f.Cabecera().FijaCaja(QStringLiteral("LETRA"), QStringLiteral("X"));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, ID, CANTLINEAS) VALUES ('%1', 'X', 1, 1)").arg(f.FNTC()));
    Articulos().SetRow(1);
    QTest::keyClick(f.Controles().VistaGrid2, Qt::Key_Insert);
    EXPECT_EQ(guion->textos(),
              QStringList{"No se pueden agregar lineas porque superarían a las autorizadas en Confuiguración de Comprobantes 1"});
    EXPECT_EQ(Articulos().Rows(), 2);
    // Without a limit, Insert adds an empty row below; Delete takes it away again.
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE"));
    QTest::keyClick(f.Controles().VistaGrid2, Qt::Key_Insert);
    EXPECT_EQ(Articulos().Rows(), 3);
    EXPECT_EQ(A(2, 0), "");
    EXPECT_EQ(f.Controles().sbStatusBar->PanelEn(2)->text(), "Items: 1");
    // Row 1 is ART0001 and row 2 the empty row just added. Delete removes the article and the
    // empty row moves up, so there are 2 rows as before the Insert but the code in row 1 is now
    // blank.
    Articulos().SetRow(1);
    QTest::keyClick(f.Controles().VistaGrid2, Qt::Key_Delete);
    EXPECT_EQ(Articulos().Rows(), 2);
    EXPECT_EQ(A(1, 0), "");
    // Locked lines: no row key does anything.
    f.Bloqueos().mLineasBloqueadas = true;
    QTest::keyClick(f.Controles().VistaGrid2, Qt::Key_Insert);
    EXPECT_EQ(Articulos().Rows(), 2);
}

// The strip works in two steps, each closed by Return: the code in TxtAux1, then the quantity in
// TxtAux2, which completes the line. The quantity arrives as typed, "3", while the expression
// "2*3" in the grid cell gives "6,00".
TEST_F(Lineas_, CodigoDeBarrasRapido) {
    FrmMvVentas& f = Abre();
    for (const auto& [codigo, cantidad] : {std::pair{"ART0002", "3"}, std::pair{"ART0003", "2"}}) {
        f.Controles().TxtAux1->setText(QString::fromLatin1(codigo));
        QTest::keyClick(f.Controles().TxtAux1, Qt::Key_Return);
        f.Controles().TxtAux2->setText(QString::fromLatin1(cantidad));
        QTest::keyClick(f.Controles().TxtAux2, Qt::Key_Return);
    }
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
    EXPECT_EQ(A(1, 0), "ART0002");
    EXPECT_EQ(A(1, ColArt::Cantidad), "3");
    EXPECT_EQ(A(2, 0), "ART0003");
    EXPECT_EQ(A(2, ColArt::Cantidad), "2");
    EXPECT_EQ(Articulos().Rows(), 4);  // an empty last row takes the next code
    EXPECT_TRUE(f.Controles().TxtAux1->text().isEmpty());
    // The flag must be off again when the strip has finished, or the window would still count as
    // inserting lines.
    EXPECT_FALSE(f.Bloqueos().mInsertandoLineas);
}

// Selects a type entry without running the list's click handler.
void EligeTipo(FrmMvVentas& f, const QString& caption, const QString& codigo) {
    // The blocker has to come before the insertion too, not only before the selection: adding the
    // first item to an empty combo box makes it current and would already emit the signal. Signals
    // return when the function ends.
    const QSignalBlocker quieto(f.Controles().CmbTC);
    // An entry is the caption, 30 spaces and the code, for example "Factura", the spaces and "FC".
    // FNTC must find the code in that text whatever the caption says.
    const QString entrada = caption + QString(30, u' ') + codigo;
    // findText compares the whole text by default, so the same code under another caption is a
    // different entry and gets added; -1 means none was found.
    int i = f.Controles().CmbTC->findText(entrada);
    if (i < 0) {
        f.Controles().CmbTC->addItem(entrada);
        i = f.Controles().CmbTC->count() - 1;
    }
    f.Controles().CmbTC->setCurrentIndex(i);
}

// FNTC does more than return the type: it sets the flags for the kind of document and may rewrite
// the branch box. The test picks entries from the list, calls it and reads those effects.
TEST_F(Lineas_, TipoDelComprobanteEnLaVentana) {
    FrmMvVentas& f = Abre();
    // The unit code is padded with blanks, and the label below must carry the same "   1" for the
    // row to be found. Its point of sale 3 appears in the branch box as "0003".
    Ejecuta(QStringLiteral("UPDATE V_TA_UNIDADNEGOCIO SET USAEFC = 'SI', PDV = '3' WHERE CODIGO = '   1'"));
    f.Controles().LblUneg->setText(QStringLiteral("   1"));
    // The field bandera names the one flag that must be on, and an empty text means none. As each
    // flag is compared with it, a case also fails when a flag of an earlier case stays on.
    struct Caso {
        const char* codigo;
        const char* tc;
        const char* bandera;
        const char* sucursal;  // the header box after the call
    };
    // The part after the dash chooses the flag and is dropped from the type: "fc-c" gives FC and
    // cash, in lower case too. EFC becomes FC with the electronic flag, and the unknown XX gives
    // an empty type with no flag.
    const Caso casos[] = {
        {"FC", "FC", "", "0001"},         {"fc-c", "FC", "contado", "0001"}, {"TK", "TK", "contado", "0001"},
        {"FC-R", "FC", "yremito", "0001"}, {"RM-F", "RM", "yremito", "0001"}, {"FC-A", "FC", "anticipo", "0001"},
        {"RM-T", "RM", "transporte", "0001"}, {"RM-O", "RM", "remitotr", "0001"}, {"RM-C", "RM", "9999", "9999"},
        {"FP-C", "FP", "9999", "9999"},   {"EFC", "FC", "electronico", "0003"}, {"XX", "", "", "0001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The branch is put back each time because some cases overwrite it: after RM-C it holds
        // 9999, which would make the check of the following case meaningless.
        f.Cabecera().FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
        f.grabar.mFacturaContado = f.grabar.mFacturaYRemito = f.elegido.mSucursal9999 = f.grabar.mCpteElectronico = true;  // cleared first
        EligeTipo(f, QStringLiteral("Caption"), QString::fromLatin1(c.codigo));
        // This has to stay the first check of the case, because the call itself sets the values
        // read by the checks after it.
        EXPECT_EQ(f.FNTC(), QString::fromLatin1(c.tc));
        const QString b = QString::fromLatin1(c.bandera);
        EXPECT_EQ(f.grabar.mFacturaContado, b == u"contado");
        EXPECT_EQ(f.grabar.mFacturaYRemito, b == u"yremito");
        EXPECT_EQ(f.elegido.mFacturaAnticipo, b == u"anticipo");
        EXPECT_EQ(f.grabar.mRemitoTransporte, b == u"transporte");
        EXPECT_EQ(f.modo.mRemitoTR, b == u"remitotr");
        EXPECT_EQ(f.elegido.mSucursal9999, b == u"9999");
        EXPECT_EQ(f.grabar.mCpteElectronico, b == u"electronico");
        EXPECT_EQ(f.elegido.esElectronica, b == u"electronico");
        EXPECT_EQ(VentanaDeFrm(f).CpteElectronico(), b == u"electronico");
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("SUCURSAL")), QString::fromLatin1(c.sucursal));
    }
    EXPECT_TRUE(f.modo.mSoloRemitos);  // "RM-O" turned the delivery-note desk on for good

    // The point of sale chosen through the menu is shown; the electronic one is kept.
    f.elegido.mPuntoVentaElegido = QStringLiteral("0020");
    EligeTipo(f, QStringLiteral("E-Factura"), QStringLiteral("EFC"));
    EXPECT_EQ(f.FNTC(), "FC");
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("SUCURSAL")), "0020");
    EXPECT_EQ(f.elegido.mSucursalElectronica, "0003");
    // A unit that does not invoice electronically and no setting: the box keeps its text.
    Ejecuta(QStringLiteral("UPDATE V_TA_UNIDADNEGOCIO SET USAEFC = 'NO' WHERE CODIGO = '   1'"));
    f.Cabecera().FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
    EXPECT_EQ(f.FNTC(), "FC");
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("SUCURSAL")), "0001");
    // The two electronic flags part here: the chosen entry is still EFC, so mCpteElectronico stays
    // on, while esElectronica also needs the unit to invoice electronically and goes off.
    EXPECT_TRUE(f.grabar.mCpteElectronico);
    EXPECT_FALSE(f.elegido.esElectronica);
}

TEST_F(Lineas_, FamiliaYEgresoDeStockEnLaVentana) {
    FrmMvVentas& f = Abre();
    // The line's own family 0102 has markup 0 and its parent 010 has 25, so the "25" expected in
    // the cell can only come from the parent. Family 0103 on row 1 is the different family that
    // the order check needs later.
    Ejecuta(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('0102', 'HIJA', 0)"));
    Ejecuta(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('010', 'PADRE', 25)"));
    Articulos().SetRows(3);
    Articulos().SetTextMatrix(1, ColArt::Familia, QStringLiteral("0103"));
    Articulos().SetTextMatrix(2, ColArt::Familia, QStringLiteral("0102"));
    Articulos().SetRow(2);
    // Markup of the family's parent, only where the window carries markups.
    EligeTipo(f, QStringLiteral("Factura"), QStringLiteral("FC"));
    f.ajustes.mMarkUpBase = false;
    f.Edicion().ValidaFamilia();
    EXPECT_EQ(A(2, ColArt::MarkUpFamilia), "");
    f.ajustes.mMarkUpBase = true;
    // False means no objection. Rows 1 and 2 already hold different families, yet an invoice may
    // mix them, so the call fills in the markup and raises no error.
    EXPECT_FALSE(VentanaDeFrm(f).ValidaFamilia());
    EXPECT_EQ(A(2, ColArt::MarkUpFamilia), "25");
    EXPECT_FALSE(f.mHayError);

    // An order to the distribution centre may not mix families.
    EligeTipo(f, QStringLiteral("Nota de Pedidos"), QStringLiteral("NP"));
    f.documento.mCuentaCtroDist = QStringLiteral("CD01");
    // The account is written in lower case and with a trailing blank on purpose: it must still be
    // recognised as the distribution centre CD01.
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("cd01 "));
    f.documento.mNPReposicionFiltro = true;
    f.Bloqueos().mCancelaReposicion = false;
    EXPECT_TRUE(VentanaDeFrm(f).ValidaFamilia());
    EXPECT_TRUE(f.Bloqueos().mCancelaReposicion);
    EXPECT_TRUE(f.mHayError);
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("La configuracion del sistema le impide mezclar Familias en la misma "
                                                          "Nota de Pedido al Centro de Distribucion")});
    f.mHayError = false;
    // With the filter off the same two families are accepted for the same account, so the refusal
    // depends on this flag and not only on the type and the account. The error is cleared first,
    // so the call starts without it.
    f.documento.mNPReposicionFiltro = false;
    EXPECT_FALSE(VentanaDeFrm(f).ValidaFamilia());

    // Stock exit reads the origin boxes and the origin's type label of the header.
    struct Caso {
        const char* tipo;
        const char* origen;
        const char* tipoOrigen;
        bool descargaRemitos;
        bool sale;
    };
    for (const Caso& c : {Caso{"FC", "", "", false, true}, Caso{"FC", "00010000000", "RM", false, true},
                          Caso{"FC", "00010000000", "RM", true, false}, Caso{"FC", "", "RM", true, true},
                          Caso{"NC", "", "", false, false}, Caso{"RM", "", "", true, true}}) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.tipoOrigen);
        EligeTipo(f, QStringLiteral("Tipo"), QString::fromLatin1(c.tipo));
        // The setting is removed in every case and inserted only when wanted, so "no" is tested as
        // an absent setting and the "SI" of one case does not reach the next.
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'DESCARGASTOCKREMITOS'"));
        if (c.descargaRemitos)
            Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', "
                                   "'DESCARGASTOCKREMITOS', 'SI', '')"));
        f.Cabecera().FijaCaja(QStringLiteral("AP_SUCURSAL"), QString::fromLatin1(c.origen));
        f.Cabecera().FijaCaja(QStringLiteral("AP_NUMERO"), QString());
        f.Cabecera().FijaCaja(QStringLiteral("AP_LETRA"), QString());
        f.Controles().lblTC->setText(QString::fromLatin1(c.tipoOrigen));
        EXPECT_EQ(f.Edicion().EsEgresoStock(f.FNTC()), c.sale);
    }
    // Lots with a quantity.
    const QString lotes = QStringLiteral("L1") + QChar(255) + QStringLiteral("S1|L2") + QChar(255) + QStringLiteral("S2|");
    EXPECT_EQ(f.Edicion().LotesReales(lotes, QStringLiteral("|0|2|")), Utilidades::AjustaLargo(QStringLiteral("L2"), 25));
    EXPECT_EQ(f.Edicion().LotesReales(QString(), QString()), "");
}

TEST_F(Lineas_, AnchosDelUsuarioEnLaVentana) {
    FrmMvVentas& f = Abre();
    const int antes = Articulos().ColWidth(ColArt::Descripcion);
    // The extra 555 makes the width differ from the one the window started with, so finding it
    // again later proves that it came from the saved list.
    Articulos().SetColWidth(ColArt::Descripcion, antes + 555);
    f.Edicion().GuardaAnchoColumnasArticulos();
    const QString lista = Valor(QStringLiteral("SELECT VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = 'CFG_GRIDART_DEMO'")).toString();
    // The widths are saved as one text separated by bars, and the position in it is the column
    // number. Changing the column order would therefore give saved widths to other columns.
    EXPECT_EQ(lista.split(u'|').value(ColArt::Descripcion).toInt(), antes + 555);
    // The reset lays the grid out again and the user's widths over it.
    f.Inicializa();
    EXPECT_EQ(Articulos().ColWidth(ColArt::Descripcion), antes + 555);
    // The old width is put back without saving, so the loading call has something to correct and
    // must bring the saved width back.
    Articulos().SetColWidth(ColArt::Descripcion, antes);
    f.Edicion().CargaAnchoColumnasArticulos();
    EXPECT_EQ(Articulos().ColWidth(ColArt::Descripcion), antes + 555);
}

TEST_F(Lineas_, CasillasDeLaZonaDeLineas) {
    FrmMvVentas& f = Abre();
    EXPECT_EQ(f.Controles().ChkCodigoBarra->text(), "Cod.Barra");
    ASSERT_NE(f.Controles().FrmCB, nullptr);
    EXPECT_TRUE(f.Controles().FrmCB->isAncestorOf(f.Controles().TxtAux1));
    // The box is cleared before it is ticked so that both calls are real changes; setting a check
    // box to the state it already has emits no toggled signal and would test nothing.
    f.Controles().ChkCodigoBarra->setChecked(false);
    EXPECT_FALSE(f.Controles().FrmCB->isVisible());
    f.Controles().ChkCodigoBarra->setChecked(true);
    EXPECT_TRUE(f.Controles().FrmCB->isVisible());
    // The close button hides the strip but leaves the box ticked, so the box does not always tell
    // whether the strip is visible.
    f.Controles().CmdCerrarAux->click();
    EXPECT_FALSE(f.Controles().FrmCB->isVisible());
    EXPECT_TRUE(f.Controles().ChkCodigoBarra->isChecked());

    // "Info": the sheet follows the article line it is on, and goes when the box is cleared.
    Escribe(QStringLiteral("ART0001"));
    f.Controles().chkDatosImg->setChecked(true);
    Articulos().SetRow(1);
    Articulos().SetCol(ColArt::Descripcion);
    QApplication::processEvents();
    // Whether a sheet exists is asked before Instancia is called, so the checks are made on the
    // sheet that the cell change brought up.
    ASSERT_TRUE(frmDatosImagen::Creada());
    frmDatosImagen& hoja = frmDatosImagen::Instancia();
    EXPECT_TRUE(hoja.isVisible());
    EXPECT_EQ(hoja.ArticuloActual, "ART0001");
    EXPECT_EQ(hoja.Celda(1, 1), "Marca");
    f.Controles().chkDatosImg->setChecked(false);
    EXPECT_FALSE(hoja.isVisible());
    // While lines are walked by program the sheet is left alone.
    hoja.Inicializa(f);
    f.Controles().chkDatosImg->setChecked(true);
    f.mValidacion.Revalidando = true;
    Articulos().SetCol(ColArt::Cantidad);
    f.Edicion().PanelesArticulo();
    EXPECT_EQ(hoja.UltimoArticulo, "");
    f.mValidacion.Revalidando = false;
    f.Controles().chkDatosImg->setChecked(false);
}

TEST_F(Lineas_, ArticulosEnBaseMaestra) {
    // The demo allows automatic creation: first without it.
    Ajuste(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("NO"));
    FrmMvVentas& f = Abre();
    ASSERT_NE(f.Controles().mnumaestroart, nullptr);
    EXPECT_EQ(f.Controles().mnumaestroart->text(), "Consultar Articulos en Base Maestra");
    f.Controles().mnumaestroart->trigger();
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto,
              "Para utilizar esta opcion, debe configurar Alta Automatica de Articulos, desde configuracion general");
    EXPECT_EQ(guion->mostrados()[0].titulo, "Aviso al operador");

    // The setting changes with the window already open and the next use of the menu must obey it,
    // without loading the window again.
    Ajuste(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("SI"));
    struct Caso {
        const char* nombre;
        const char* codigo;  // bar code typed into the item window; nullptr: cancelled
        const char* fila;    // the line's code afterwards
    };
    const Caso casos[] = {{"artículo de la base", "7791234000036", "ART0003"}, {"sin alta", "NUEVO99", ""},
                          {"cancelado", nullptr, "ART0001"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The line is rebuilt for each case, since the first leaves ART0003 in it and the second
        // empties it. Cancelling must leave ART0001 as it stood.
        Articulos().SetRow(1);
        Articulos().SetCol(0);
        Articulos().SetTextMatrix(1, 0, QStringLiteral("ART0001"));
        Articulos().SetTextMatrix(1, ColArt::Descripcion, QStringLiteral("x"));
        f.Controles().txtEdit2->setText(QStringLiteral("ART"));
        // The field in use is set to the line editor holding "ART". The item window is expected to
        // open with that text in its code box, which the handler reads before typing over it.
        f.mCampoActual = f.Controles().txtEdit2;
        dlg::Guion g;
        QString prellenado, lista;
        bool desdeConsulta = false;
        g.RespondeModal([&](QDialog& d) {
            auto& a = static_cast<FrmArtAlta&>(d);
            prellenado = a.txtfields[8]->text();
            lista = a.pIdLista;
            desdeConsulta = a.DesdeConsulta;
            if (!c.codigo) {
                a.cmdCancelar_Click();
                return a.result();
            }
            a.txtfields[8]->setText(QString::fromLatin1(c.codigo));
            a.CampoValida(a.txtfields[8]);
            a.CmdAlta_Click();
            return a.result();
        });
        f.Edicion().mnumaestroart_Click();
        EXPECT_EQ(prellenado, "ART");
        // Tells that the item window was opened from this lookup, a state the handler copies while
        // the window is still open.
        EXPECT_TRUE(desdeConsulta);
        // Loading the window resets it to its own list; once loaded, the caller's list stands.
        EXPECT_EQ(lista, &c == &casos[0] ? Cfg(QStringLiteral("Zodu_ListaPR")) : f.Cabecera().TextoCaja(QStringLiteral("IDLISTA")));
        EXPECT_EQ(A(1, 0), QString::fromLatin1(c.fila));
        if (QString::fromLatin1(c.fila).isEmpty()) {
            EXPECT_EQ(A(1, ColArt::Descripcion), "");
        }
    }
    // The item window is kept between uses, which is why only the first case saw the list of a
    // fresh load. Freeing it here keeps that state from reaching later tests.
    FrmArtAlta::Libera();
}

// Delete on a typed line takes the line away and types nothing: no editor opens with the key's
// DEL character, and the next code typed is a line of its own.
TEST_F(Lineas_, SuprimirBorraLaLineaSinEscribirEnUnEditor) {
    FrmMvVentas& f = Abre();
    Escribe(QStringLiteral("ART0001"));
    Escribe(QStringLiteral("2"));
    // Whether the cursor stops at the price depends on the price permission, which this test does
    // not set. Typing a price only when the cursor is there makes both paths end on the next line.
    if (Articulos().Col() == ColArt::Importe) Escribe(QStringLiteral("100"));
    Escribe(QStringLiteral("ART0002"));
    Escribe(QStringLiteral("3"));
    if (Articulos().Col() == ColArt::Importe) Escribe(QStringLiteral("50"));
    ASSERT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
    ASSERT_EQ(A(2, 0), "ART0002");
    // The first of two lines is deleted, so success is visible in the grid: ART0002 moves up to
    // row 1.
    Articulos().SetRow(1);
    Articulos().SetCol(0);
    f.Controles().VistaGrid2->setFocus();
    // As the keyboard sends it: the key with the DEL character as its text.
    QKeyEvent suprime(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    // sendEvent delivers at once and does not take ownership, which is why the two events can live
    // on the stack.
    QApplication::sendEvent(f.Controles().VistaGrid2, &suprime);
    QApplication::sendEvent(f.Controles().VistaGrid2, &suelta);
    QApplication::processEvents();
    EXPECT_EQ(A(1, 0), "ART0002");
    // A control character could end up in an editor that is not visible, so the four line editors
    // are checked one by one, for DEL and for codes below 32.
    for (QLineEdit* editor : {f.Controles().txtEdit2, f.Controles().txtEdit3, f.Controles().TxtAux1, f.Controles().TxtAux2}) {
        if (!editor) continue;
        SCOPED_TRACE(editor->objectName().toStdString());
        for (const QChar c : editor->text()) EXPECT_TRUE(c.unicode() >= 32 && c.unicode() != 127) << int(c.unicode());
    }
    EXPECT_FALSE(f.Controles().txtEdit2->isVisible());
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
}

// A code no article answers to opens the item window; Esc there leaves no line behind: the
// row holds no code, no description and no price, and the document has no article.
TEST_F(Lineas_, CodigoDesconocidoCanceladoNoDejaLinea) {
    // With automatic creation off the same code would give the message "Codigo Inexistente" and no
    // item window, so the test first makes sure of the setting it depends on.
    ASSERT_EQ(Cfg(QStringLiteral("ArticulosPermitealtaAutomatica")).trimmed(), "SI");
    FrmMvVentas& f = Abre();
    QString prellenado;
    // The answer is prepared before typing, because the window opens while Escribe is still
    // running and has to be dealt with there.
    guion->RespondeModal([&](QDialog& d) {
        auto& a = static_cast<FrmArtAlta&>(d);
        prellenado = a.txtfields[8]->text();
        a.show();
        QTest::keyClick(&a, Qt::Key_Escape);
        return a.result();
    });
    Escribe(QStringLiteral("XYZ123"));
    EXPECT_EQ(prellenado, "XYZ123");
    // No answer left over means the item window really opened and was handled; the empty row alone
    // would not prove it.
    EXPECT_EQ(guion->pendientes(), 0);
    EXPECT_EQ(A(1, 0), "");
    EXPECT_EQ(A(1, ColArt::Descripcion), "");
    EXPECT_EQ(A(1, ColArt::Importe), "");
    EXPECT_FALSE(f.Edicion().HayArticulos());
    // The cursor is back on the code cell of the same row, so the next code fills this line and
    // does not start below a gap.
    EXPECT_EQ(Articulos().Row(), 1);
    EXPECT_EQ(Articulos().Col(), 0);
    // The line is still free for a known code.
    Escribe(QStringLiteral("ART0001"));
    EXPECT_EQ(A(1, 0), "ART0001");
    EXPECT_EQ(Articulos().Col(), ColArt::Cantidad);
    FrmArtAlta::Libera();
}

}  // namespace
