// The article lookup screen on the demo company: the three searches, prices with list, class
// and condition, the marks of gathered articles and their stock, the repeat after a change of
// list, the field checks, the selection grid's insertion and kept lines, and the export.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QFocusEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "common/LectorLibro.h"
#include "items/lookup/FrmConsArticulos.h"
#include "items/lookup/ModeloResultados.h"
#include "lines/FlexGrid.h"
#include "platform/sheet/LibroHoja.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/Lanzador.h"
#include "routines/ModFormatos.h"

namespace {

// Each test starts from a freshly loaded screen over the demo company plus three articles of its
// own. The helpers drive the screen by filling its boxes and calling its handlers directly, then
// read the outcome from the results model and from the dialogs the script recorded.
class Consulta_ : public BaseDePrueba {
protected:
    // The test framework builds the fixture before it calls SetUp, so the flag is already set when
    // BaseDePrueba::SetUp runs.
    Consulta_() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // Articulo stores the second price as twice the first and the cost as 5: ZQ001 has 20 and
        // 40, ZQ002 50 and 100, ZQ003 8 and 16. The ZQ prefix lets the tests compare whole lists
        // of codes without demo articles mixed in.
        Articulo(QStringLiteral("ZQ001"), QStringLiteral("ZQCAÑO GALVANIZADO 1/2"), QStringLiteral("7799000000011"), 20);
        Articulo(QStringLiteral("ZQ002"), QStringLiteral("ZQCAÑO NEGRO 3/4"), QStringLiteral("7799000000028"), 50);
        Articulo(QStringLiteral("ZQ003"), QStringLiteral("ZQCODO GALVANIZADO 1/2"), QString(), 8);
        // Suspended only after the insertion, because Articulo always writes 0. The searches must
        // leave this article out and the code check must refuse it.
        Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO = 'ZQ003'"));
        // Only ZQ001 is in list 2, and its 30 and 28 differ from the master's 20 and 40, so a
        // price seen in a test tells which source it came from. The list code is stored padded to
        // four places, while the tests type just 2.
        Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, NOMBRE, CONIVA, PRECIO1, PRECIO2) "
                               "VALUES ('ZQ001', '   2', 'V', 'LISTA CON IVA', 1, 30, 28)"));
        v = &FrmConsArticulos::Instancia();
        v->EsVentas = true;
        v->DesdeForm = true;
        v->Form_Load();
        v->show();
        QApplication::processEvents();
        // The test articles have no row in the default list: the master's prices.
        Campo(7, QString());
    }
    // The screen is released and the pending events are run before the base takes its own part
    // down; in the other order the screen would outlive what the base set up for it.
    void TearDown() override {
        FrmConsArticulos::LiberaInstancia();
        QApplication::processEvents();
        BaseDePrueba::TearDown();
    }
    // The code and the description go between the quotes as given, so they must hold no
    // apostrophe. The barcode placeholder has no quotes of its own: it receives either a bare
    // NULL, for an empty barcode, or the finished literal from SQLValue.
    void Articulo(const QString& codigo, const QString& descripcion, const QString& barra, int precio1) {
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA, IDUNIDAD, UD_STOCK, PRESENTACION, "
                               "COSTO, PRECIO1, PRECIO2, SUSPENDIDO, SUSPENDIDOV, SUSPENDIDOC, EXENTO) VALUES ('%1', '%2', %3, 'UN', "
                               "'UN', 'TIRA', 5, %4, %5, 0, 0, 0, 1)")
                    .arg(codigo, descripcion, barra.isEmpty() ? QStringLiteral("NULL") : db->SQLValue(Utilidades::AjustaLargo(barra, 25)))
                    .arg(precio1)
                    .arg(precio1 * 2));
    }
    // Sorted, so that expectations do not depend on the order of the rows. Repeated codes are
    // kept, and an article listed twice makes the comparison fail.
    QStringList Codigos() const {
        QStringList r;
        for (int k = 0; k < v->Modelo()->rowCount(); ++k) r << v->Modelo()->Texto(k, ModeloResultados::ColCodigo);
        r.sort();
        return r;
    }
    // Gives the first row whose code matches exactly, letter case included, or -1 when there is
    // none. Tests that go on to use the row check for -1 first.
    int Fila(const QString& codigo) const {
        for (int k = 0; k < v->Modelo()->rowCount(); ++k)
            if (v->Modelo()->Texto(k, ModeloResultados::ColCodigo) == codigo) return k;
        return -1;
    }
    QString Precio(const QString& codigo) const { return v->Modelo()->Texto(Fila(codigo), ModeloResultados::ColPrecio); }
    // The amount is padded to 10 characters before the tax suffix is added, so the suffix lies
    // outside that width.
    static QString Esperado(int pesos, bool conIva = false) {
        return Utilidades::AlineaDerecha(FmtMoneda(Currency::DesdeEntero(pesos)), 10) + (conIva ? QStringLiteral(" c/iva") : QString());
    }
    // Searches in whichever mode OptSearch has checked at that moment, so a test that depends on
    // the mode must set it beforehand.
    void Busca(const QString& texto) {
        v->TxtBusqueda->setText(texto);
        v->CmdAceptarBusqueda_Click();
    }
    // Validates the box without any focus change. A test that also wants what happens on leaving
    // the box calls Deja afterwards.
    void Campo(int i, const QString& texto) {
        v->txtFields(i)->setText(texto);
        v->CampoValida(v->txtFields(i));
    }
    // The box left, as the focus moving elsewhere does.
    void Deja(int i) {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and its effects are complete when Deja returns.
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(v->txtFields(i), &fuera);
    }
    // The script keeps the dialogs of the whole test. To look at one step alone, take the size of
    // mostrados() before it and pass that as desde.
    QStringList Mensajes(qsizetype desde = 0) const {
        QStringList r;
        for (const dlg::Mostrado& m : guion->mostrados().mid(desde)) r << m.texto;
        return r;
    }
    // Obtained from Instancia and given up through LiberaInstancia in TearDown; a test must not
    // delete it.
    FrmConsArticulos* v = nullptr;
};

TEST_F(Consulta_, LasTresBusquedasYLaClaseFueraDeRango) {
    // The spaces around the barcode must not prevent the match, and the box keeps them as typed,
    // unlike the description box, which is emptied after its search.
    v->TxtBarCode->setText(QStringLiteral("  7799000000028 "));
    v->TxtBarCode_Enter();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ZQ002")});
    EXPECT_EQ(v->TxtBarCode->text(), QStringLiteral("  7799000000028 "));

    // Words in order, anything between them; the suspended elbow is not listed.
    v->OptSearch[1]->setChecked(true);
    // Lower case finds the upper case description, and GALVANIZADO lies between the two words.
    // ZQ002 begins the same way but has 3/4, so it drops out.
    Busca(QStringLiteral("zqcaño 1/2"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ZQ001")});
    EXPECT_TRUE(v->TxtBusqueda->text().isEmpty());
    Busca(QStringLiteral("GALVANIZADO"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ZQ001")});
    // Option 0 matches from the start of the description and option 1 anywhere in it. That is why
    // GALVANIZADO, found a moment ago in the middle of ZQ001, now gives nothing.
    v->OptSearch[0]->setChecked(true);
    Busca(QStringLiteral("ZQCAÑO"));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("ZQ001"), QStringLiteral("ZQ002")}));
    Busca(QStringLiteral("GALVANIZADO"));
    EXPECT_TRUE(Codigos().isEmpty());
    EXPECT_EQ(v->Modelo()->columnCount(), 11);

    // The filtered search takes the classes every other check takes, 0 to 8; 9 is refused.
    v->OptSearch[1]->setChecked(true);
    v->txtFields(0)->setText(QStringLiteral("NEGRO"));
    // The leading zero is accepted and the box is rewritten as 8.
    v->txtFields(3)->setText(QStringLiteral("08"));
    v->CmdBuscar_Click();
    EXPECT_EQ(v->txtFields(3)->text(), QStringLiteral("8"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ZQ002")});
    EXPECT_TRUE(Mensajes().isEmpty());
    v->txtFields(0)->setText(QStringLiteral("GALVANIZADO"));
    v->txtFields(3)->setText(QStringLiteral("9"));
    v->CmdBuscar_Click();
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("Clase de Precio incorrecta!")});
    // A search for GALVANIZADO would have listed ZQ001; ZQ002 still being there shows that the
    // refusal came before the results were touched.
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ZQ002")});  // nothing searched
}

TEST_F(Consulta_, PrecioRecargoMarcasYStock) {
    struct Caso {
        const char* lista;
        const char* clase;
        const char* condicion;
        QString precio;
        QString columna;
    };
    // An empty list takes the master's prices and class 0 takes the cost. Condition 13 adds 10 %:
    // 20 becomes 22, and the 28 of list 2, class 2 becomes 30.8. The column name follows the class
    // alone, whatever the list or the surcharge.
    const Caso casos[] = {
        {"", "1", "1", Esperado(20), QStringLiteral("Precio1")},
        {"", "2", "1", Esperado(40), QStringLiteral("Precio2")},
        {"", "0", "1", Esperado(5), QStringLiteral("Costo")},
        {"", "1", "13", Esperado(22), QStringLiteral("Precio1")},  // 10 % surcharge
        {"2", "1", "1", Esperado(30, true), QStringLiteral("Precio1")},
        {"2", "2", "13", Utilidades::AlineaDerecha(FmtMoneda(*Currency::DesdeTexto(QStringLiteral("30.8"))), 10) + QStringLiteral(" c/iva"),
         QStringLiteral("Precio2")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.lista) + "/" + c.clase + "/" + c.condicion);
        // All three boxes are set in every round, so no case inherits a value from the one before.
        Campo(7, QString::fromLatin1(c.lista));
        Campo(3, QString::fromLatin1(c.clase));
        Campo(8, QString::fromLatin1(c.condicion));
        EXPECT_FALSE(v->ErrorEnCampo);
        Busca(QStringLiteral("ZQCAÑO GALV"));
        ASSERT_EQ(Codigos(), QStringList{QStringLiteral("ZQ001")});
        EXPECT_EQ(Precio(QStringLiteral("ZQ001")), c.precio);
        EXPECT_EQ(v->jPrecio, c.columna);
        EXPECT_EQ(v->Modelo()->Encabezado(ModeloResultados::ColPrecio), QStringLiteral("Precio ") + QString::fromLatin1(c.clase));
    }
    // Condition 13 is still in force from the last case of the table.
    EXPECT_EQ(v->LblDescCondicionVenta->text(), QStringLiteral("TARJETA CON RECARGO (Recargo: 10)"));

    // A gathered article is marked with the quantity of its first line.
    v->TxtCantidad->setText(QStringLiteral("3"));
    v->Insertar(QStringLiteral("ZQ002"));
    // A second line for the same article, with other letters and another quantity. The mark must
    // show 3: taking the last line would give 7, adding them up would give 10.
    v->TxtCantidad->setText(QStringLiteral("7"));
    v->Insertar(QStringLiteral("zq002"));
    // ZQ002 has no price in list 2, which the table above left selected, so the list is cleared
    // before searching for it.
    Campo(7, QString());
    Busca(QStringLiteral("ZQCAÑO"));
    const int marcada = Fila(QStringLiteral("ZQ002"));
    const int libre = Fila(QStringLiteral("ZQ001"));
    ASSERT_GE(marcada, 0);
    EXPECT_TRUE(v->Modelo()->Fila(marcada).marcada);
    EXPECT_EQ(v->Modelo()->Texto(marcada, ModeloResultados::ColCantidadSel), QStringLiteral("3"));
    EXPECT_TRUE(v->Modelo()->data(v->Modelo()->index(marcada, 1), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(v->Modelo()->Fila(libre).marcada);

    // Stock: the sum of the article's rows in the stock view.
    v->OptSearch[0]->setChecked(true);
    Busca(QStringLiteral("TORNILLO AUTOPERFORANTE 3/16"));
    const int f = Fila(QStringLiteral("ART0001"));
    ASSERT_GE(f, 0);
    // The expected figure is read from the view, so the test does not depend on how much stock the
    // demo data holds. It passes through ValorMoneda to be written the same way as the grid's
    // text.
    const QVariant stock = Valor(QStringLiteral("SELECT SUM(STOCK) FROM STK_MA_ARTICULOS WHERE IDARTICULO = 'ART0001'"));
    EXPECT_EQ(v->Modelo()->Texto(f, ModeloResultados::ColStock), Utilidades::ValorMoneda(stock.toString()).ToString());
}

TEST_F(Consulta_, ElStockSumaLosMovimientosDeTodosLosDepositos) {
    Articulo(QStringLiteral("ZQ004"), QStringLiteral("ZQCUPLA SIN MOVIMIENTOS"), QString(), 9);
    Articulo(QStringLiteral("ZQ005"), QStringLiteral("ZQCUPLA ANULADA"), QString(), 9);
    // The quantities are text because they go unquoted into the INSERT, which lets one of them be
    // the word NULL.
    struct Movimiento {
        const char* articulo;
        const char* deposito;
        const char* cantidad;
        const char* cantidadUd;  // NULL: the quantity in the document's unit counts
        int anulado;
    };
    // ZQ002 adds up to 4 + 2 - 1 = 5, where the 4 comes from CANTIDAD because its CANTIDADUD is
    // NULL, and its code is in lower case with a trailing space. ZQ004 is left out on purpose, and
    // ZQ005 has nothing but an annulled movement.
    const Movimiento movimientos[] = {
        {"ZQ001", "   1", "10", "10", 0},     {"ZQ001", "   1", "-3", "-3", 0}, {"ZQ001", "   2", "5.5", "5.5", 0},
        {"ZQ001", "   2", "100", "100", 1},   {"ZQ001", "  3 ", "-0.25", "-0.25", 0},
        {"zq002 ", "   1", "4", "NULL", 0},    {"ZQ002", "   1", "2", "2", 0},   {"ZQ002", "   2", "-1", "-1", 0},
        {"ZQ005", "   1", "7", "7", 1},
    };
    // All the rows share one document type and number; the running sequence is what tells them
    // apart.
    int secuencia = 0;
    for (const Movimiento& m : movimientos)
        Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDARTICULO, IDDEPOSITO, IDUNIDADBASE, CANTIDAD, "
                               "CANTIDADUD, ANULADO) VALUES ('AJ', '000100000099', %1, '%2', '%3', 'UN', %4, %5, %6)")
                    .arg(++secuencia)
                    .arg(QLatin1String(m.articulo), QLatin1String(m.deposito), QLatin1String(m.cantidad), QLatin1String(m.cantidadUd))
                    .arg(m.anulado));

    Busca(QStringLiteral("ZQC"));
    const struct {
        const char* codigo;
        const char* stock;
    } esperados[] = {
        {"ZQ001", "12.25"},  // 10 − 3 + 5.5 − 0.25; the annulled 100 does not count
        {"ZQ002", "5"},      // a code written in other letters still names the article
        {"ZQ004", "0"},      // no movements
        {"ZQ005", "0"},      // only an annulled one
    };
    for (const auto& e : esperados) {
        const int f = Fila(QString::fromLatin1(e.codigo));
        // Fila gives -1 for an article that is not listed, so the test stops here before that is
        // used as a row.
        ASSERT_GE(f, 0) << e.codigo;
        EXPECT_EQ(v->Modelo()->Texto(f, ModeloResultados::ColStock), QString::fromLatin1(e.stock)) << e.codigo;
    }
    // Per warehouse, as the size-and-colour window asks.
    EXPECT_EQ(Valor(QStringLiteral("SELECT sum(STOCK) FROM STK_MA_ARTICULOS WHERE IDARTICULO = 'ZQ001' AND DEPOSITO = '   2' "
                                   "GROUP BY IDARTICULO")).toDouble(),
              5.5);
    // The view has one row per warehouse with movements that count: ZQ001 moved in three.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM STK_MA_ARTICULOS WHERE IDARTICULO = 'ZQ001'")).toInt(), 3);
    // An article without movements still has a row in the view.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM STK_MA_ARTICULOS WHERE IDARTICULO = 'ZQ004'")).toInt(), 1);
}

TEST_F(Consulta_, UnCambioDeListaClaseOCondicionRepiteLaUltimaBusquedaConLosValoresNuevos) {
    // Before any search leaving the box changes nothing.
    Deja(7);
    EXPECT_TRUE(v->UltimaConsulta().isEmpty());
    Campo(7, QString());
    Busca(QStringLiteral("ZQCAÑO GALV"));
    EXPECT_EQ(Precio(QStringLiteral("ZQ001")), Esperado(20));
    // From here each change keeps the earlier ones: 20 from the master, 30 with list 2, 28 with
    // class 2, and 28 plus 10 % = 30.8 with condition 13. Campo validates the new value and Deja
    // sets off the repeated search.
    Campo(7, QStringLiteral("2"));
    Deja(7);
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ZQ001")});
    EXPECT_EQ(Precio(QStringLiteral("ZQ001")), Esperado(30, true));
    Campo(3, QStringLiteral("2"));
    Deja(3);
    EXPECT_EQ(Precio(QStringLiteral("ZQ001")), Esperado(28, true));
    Campo(8, QStringLiteral("13"));
    Deja(8);
    EXPECT_EQ(Precio(QStringLiteral("ZQ001")), Utilidades::AlineaDerecha(FmtMoneda(*Currency::DesdeTexto(QStringLiteral("30.8"))), 10) +
                                                  QStringLiteral(" c/iva"));
}

TEST_F(Consulta_, UnaBusquedaQueEmpiezaMientrasOtraCargaNoSeToma) {
    QString otra = QStringLiteral(" Descripcion like 'ZQCAÑO NEGRO%'");
    bool probada = false;
    // A zero timer waits until events are next processed, which here happens inside the load that
    // Busca starts below. The flag records that the load was really under way; without it the test
    // could pass with the second search never having met the first.
    QTimer::singleShot(0, v, [&] {
        probada = v->Cargando();
        v->cargarArticulos(QString(), QString(), QString(), QString(), otra, true, false);
    });
    v->OptSearch[1]->setChecked(true);
    Busca(QStringLiteral("A"));  // many rows: the banner lets the timer in while they load
    EXPECT_TRUE(probada);
    // The refused search matches ZQ002 alone, so more than one row means that the first search's
    // results stayed.
    EXPECT_GT(v->Modelo()->rowCount(), 1);
    EXPECT_FALSE(v->UltimaConsulta().contains(QStringLiteral("NEGRO")));
}

TEST_F(Consulta_, CampoValidaRechazosYTextos) {
    struct Caso {
        int caja;
        const char* texto;
        bool rechazo;
        const char* mensaje;
    };
    // Boxes 7, 3 and 8 are the list, the class and the condition: each may be empty, and all three
    // refuse with the same text. The class is held to 0 to 8. Codes with a quote or a semicolon
    // are refused like any other unknown code. Box 0 is free text.
    const Caso casos[] = {
        {7, "2", false, ""},
        {7, "", false, ""},
        {7, "99", true, "Codigo de Lista inexistente!!!"},
        {7, "1'", true, "Codigo de Lista inexistente!!!"},
        {3, "8", false, ""},
        {3, "0", false, ""},
        {3, "", false, ""},
        {3, "9", true, "Codigo de Lista inexistente!!!"},
        {3, "-1", true, "Codigo de Lista inexistente!!!"},
        {8, "13", false, ""},
        {8, "", false, ""},
        {8, "77", true, "Codigo de Lista inexistente!!!"},
        {8, "1;--", true, "Codigo de Lista inexistente!!!"},
        {0, "cualquier cosa", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.caja) + " " + c.texto);
        // Only the messages after this point belong to the case, so an accepted value can be shown
        // to raise none.
        const qsizetype antes = guion->mostrados().size();
        Campo(c.caja, QString::fromUtf8(c.texto));
        EXPECT_EQ(v->ErrorEnCampo, c.rechazo);
        EXPECT_EQ(Mensajes(antes), c.rechazo ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
        if (c.rechazo) EXPECT_EQ(guion->mostrados().last().titulo, QStringLiteral("Aviso al operador..."));
    }
    Campo(7, QStringLiteral("2"));
    EXPECT_EQ(v->LblDescLPrecios->text(), QStringLiteral("LISTA MAYORISTA"));
    Campo(3, QStringLiteral("2"));
    EXPECT_EQ(v->LblDescClasePrecio->text(), QStringLiteral("MAYORISTA"));
    Campo(8, QStringLiteral("13"));
    EXPECT_DOUBLE_EQ(v->PorcRecargoCondicion(), 10);
    // Emptying the condition must take away both the surcharge and its label; otherwise the 10
    // would carry over into later prices.
    Campo(8, QString());
    EXPECT_DOUBLE_EQ(v->PorcRecargoCondicion(), 0);
    EXPECT_EQ(v->LblDescCondicionVenta->text(), QString());

    // The grid editor on the code column.
    FlexGrid& g = *v->MSFlexGrid2;
    // The check of the grid editor works on the grid's current row, so the cell is chosen before
    // any code is validated.
    g.SetRow(1);
    g.SetCol(0);
    struct CasoCodigo {
        const char* codigo;
        bool rechazo;
        const char* mensaje;
        const char* descripcion;
    };
    const CasoCodigo codigos[] = {
        {"ZQ002", false, "", "ZQCAÑO NEGRO 3/4"},
        {"NOEXISTE'", true, "El Código Informado no es Correcto", ""},
        {"ZQ003", true, "El Artículo fue dado de baja!!!", ""},
        {"", false, "", ""},
    };
    for (const CasoCodigo& c : codigos) {
        SCOPED_TRACE(c.codigo);
        const qsizetype antes = guion->mostrados().size();
        // A marker in the description column. Afterwards it tells the three outcomes apart:
        // replaced by a description, emptied, or left alone.
        g.SetTextMatrix(1, 1, QStringLiteral("x"));
        v->txtEdit2->setText(QString::fromUtf8(c.codigo));
        v->CampoValida(v->txtEdit2);  // no data field: not validated
        EXPECT_FALSE(v->ErrorEnCampo);
        controles::FijaDataField(v->txtEdit2, QStringLiteral("IdArticulo"));
        v->CampoValida(v->txtEdit2);
        EXPECT_EQ(v->ErrorEnCampo, c.rechazo);
        EXPECT_EQ(Mensajes(antes), c.rechazo ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
        if (!c.rechazo && *c.codigo) {
            EXPECT_EQ(g.TextMatrix(1, 1), QString::fromUtf8(c.descripcion));
            // An accepted code starts with quantity 1 in column 8 and the article's own unit in
            // column 5.
            EXPECT_EQ(g.TextMatrix(1, 8), QStringLiteral("1"));
            EXPECT_EQ(g.TextMatrix(1, 5), QStringLiteral("UN"));
            EXPECT_EQ(g.TextMatrix(1, 19), QStringLiteral("-1"));
        } else if (QString::fromUtf8(c.mensaje).startsWith(u'E') && QString::fromUtf8(c.mensaje).contains(u"baja")) {
            // A suspended article's code does reach column 0 although it is refused; the refusal
            // of an unknown code empties the row instead.
            EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("ZQ003"));
            EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("x"));  // the rest of the row unchanged
        } else {
            EXPECT_EQ(g.TextMatrix(1, 1), QString());  // emptied from column 1 on
        }
        // The data field is cleared so that the next case again begins with an editor that is not
        // validated.
        controles::FijaDataField(v->txtEdit2, QString());
    }
}

TEST_F(Consulta_, InsertarHaceCrecerLaGrillaYLasLineasGuardadasVuelvenUnaVez) {
    FlexGrid& g = *v->MSFlexGrid2;
    v->InicializaGrids();
    // Row 0 holds the headings and row 1 is the blank line that the next insertion fills.
    ASSERT_EQ(g.Rows(), 2);
    struct Paso {
        const char* codigo;
        const char* cantidad;
        int filas;
    };
    // A quantity of 0 still adds a line, while a blank or unknown code adds none. ZQ001 given
    // again gets a line of its own instead of being added to the first. The comma is the decimal
    // sign.
    const Paso pasos[] = {{"ZQ001", "2", 3}, {"ZQ002", "0", 4}, {"  ", "5", 4}, {"NOEXISTE", "5", 4}, {"ZQ001", "3,5", 5}};
    for (const Paso& p : pasos) {
        v->TxtCantidad->setText(QString::fromLatin1(p.cantidad));
        v->TxtUnidad->setText(QStringLiteral("CJ"));
        v->Insertar(QString::fromLatin1(p.codigo));
        EXPECT_EQ(g.Rows(), p.filas) << p.codigo;
        // After every step, refused ones included, the last row is blank and ready for the next
        // article.
        EXPECT_TRUE(g.TextMatrix(g.Rows() - 1, 0).isEmpty());
    }
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("ZQ001"));
    EXPECT_EQ(g.TextMatrix(1, 5), QStringLiteral("CJ"));
    EXPECT_EQ(g.TextMatrix(2, 8), QStringLiteral("0"));
    // The lookup ignores surrounding spaces and letter case.
    EXPECT_TRUE(v->ExisteEnBorrador(QStringLiteral(" zq002 ")));
    EXPECT_FALSE(v->ExisteEnBorrador(QStringLiteral("ZQ003")));
    Currency items, cantidades;
    v->ObtieneTotales(items, cantidades);
    // The lines hold 2, 0 and 3.5. The one with quantity 0 does not count as an item, so there are
    // 2 items and a total of 5.5.
    EXPECT_EQ(items, Currency::DesdeEntero(2));
    EXPECT_EQ(cantidades, Utilidades::ValorMoneda(QStringLiteral("2")) + Utilidades::ValorMoneda(QStringLiteral("3,5")));

    // Kept aside, the grid emptied (a model loaded), added back once after it.
    const QString tercera = g.TextMatrix(3, 8);
    EXPECT_EQ(Utilidades::ValorMoneda(tercera), Utilidades::ValorMoneda(QStringLiteral("3,5")));
    // With true the lines are put aside, and with false they are added back after what the grid
    // holds. Here InicializaGrids empties it in between, so the three lines return in their order
    // above one blank row.
    v->ObtieneArt(true);
    v->InicializaGrids();
    v->ObtieneArt(false);
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("ZQ001"));
    EXPECT_EQ(g.TextMatrix(1, 8), QStringLiteral("2"));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("ZQ002"));
    EXPECT_EQ(g.TextMatrix(2, 8), QStringLiteral("0"));
    EXPECT_EQ(g.TextMatrix(3, 0), QStringLiteral("ZQ001"));
    EXPECT_EQ(g.TextMatrix(3, 8), tercera);
    v->ObtieneArt(false);
    EXPECT_EQ(g.Rows(), 5);  // not a second time
    // Kept for a model that did not load: the grid keeps its lines, none doubled.
    v->ObtieneArt(true);
    // This time the grid was not emptied, so adding the lines back without a check would have
    // given three more.
    v->ObtieneArt(false);
    EXPECT_EQ(g.Rows(), 5);
}

// The selection kept under a name with "Guardar", the screen emptied, and the name typed again:
// the lines come back through the code check; "Generar Solicitud de Compra" writes them as a
// request.
TEST_F(Consulta_, ElBorradorSeGuardaSeVuelveACargarYSePide) {
    FlexGrid& g = *v->MSFlexGrid2;
    v->InicializaGrids();
    for (const auto& [codigo, cantidad] : {std::pair{"ZQ001", "2"}, std::pair{"ZQ002", "3,5"}}) {
        v->TxtCantidad->setText(QString::fromLatin1(cantidad));
        v->TxtUnidad->setText(QStringLiteral("UN"));
        v->Insertar(QString::fromLatin1(codigo));
    }
    ASSERT_EQ(g.Rows(), 4);
    // The apostrophe has to survive both the saving and the later lookup by name; the query below
    // doubles it for SQL.
    v->txtFields(9)->setText(QStringLiteral("OBRA D'ALESSIO"));
    v->txtFields(10)->setText(QStringLiteral("caños"));
    v->CmdGuardaBorrador->click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_CPTES_MODELO_DET d JOIN V_CPTES_MODELO_CAB c ON "
                                     "c.IDCPTEMODELO = d.IDCPTEMODELO WHERE c.NOMBRE = 'OBRA D''ALESSIO'")).toInt(),
              2);
    // The answer is queued first because the question appears while CmdVaciar_Click is running.
    guion->Responde(dlg::vbYes);
    v->CmdVaciar_Click();
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_TRUE(v->txtFields(10)->text().isEmpty());
    // Validating the name box is what loads the saved draft: its lines and its comment both
    // return.
    Campo(9, QStringLiteral("OBRA D'ALESSIO"));
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("ZQ001"));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("ZQ002"));
    EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(2, 8)), Utilidades::ValorMoneda(QStringLiteral("3,5")));
    EXPECT_FALSE(g.TextMatrix(1, 1).isEmpty());  // the description the check filled in
    EXPECT_EQ(v->txtFields(10)->text(), QStringLiteral("caños"));
    EXPECT_TRUE(v->ExisteEnBorrador(QStringLiteral("ZQ002")));
    // The request goes in the desk user's name, the only one a clerk's server takes.
    gUsuarioLogeado = QStringLiteral("DEMO");
    v->CmdSolicitudCpra->click();
    // These queries have no filter, so they count on the demo company holding no other purchase
    // requests.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SOLICITUDCPRADET")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COMENTARIO FROM SOLICITUDCPRA")).toString(), QStringLiteral("caños"));
}

TEST_F(Consulta_, ElModeloDeResultadosEsCoherente) {
    ModeloResultados m;
    // The tester listens to the model's signals and aborts on any inconsistency, so it is attached
    // before the first change. The calls below that have no expectation of their own, such as
    // Marca and Vacia, are checked through it.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.Encolumnar(QStringLiteral("1"));
    FilaArticulo a;
    a.codigo = QStringLiteral("B");
    a.stock = QStringLiteral("10");
    FilaArticulo b;
    b.codigo = QStringLiteral("A");
    b.stock = QStringLiteral("9");
    m.Agrega({a, b});
    m.sort(ModeloResultados::ColStock, Qt::AscendingOrder);
    // As text, 10 comes before 9 because the first characters decide, so B stays ahead of A.
    EXPECT_EQ(m.Texto(0, 0), QStringLiteral("B"));  // stock sorts as text
    m.Marca(1, QStringLiteral("2"));
    m.Vacia();
    m.Encolumnar(QStringLiteral(" 2"));
    // The class text goes into the heading as given; its leading space explains the two spaces.
    EXPECT_EQ(m.Encabezado(ModeloResultados::ColPrecio), QStringLiteral("Precio  2"));
}

TEST_F(Consulta_, LaExportacionLlevaLosEncabezadosYLasFilasDeLaLista) {
    QStringList abiertos;
    // Stands in for the system's opening of files: it notes the path and reports success, so no
    // program is started.
    FijaAbridorShell([&](const QString& archivo, int) {
        abiertos << archivo;
        return true;
    });
    Campo(7, QString());
    v->OptSearch[0]->setChecked(true);
    Busca(QStringLiteral("ZQCAÑO"));
    v->CmdExpExcel_Click();
    // Removed before the first ASSERT, because the function refers to the local list and a failed
    // ASSERT leaves the test at once.
    FijaAbridorShell(nullptr);
    ASSERT_EQ(abiertos.size(), 1);
    const prueba::LibroLeido l = prueba::LeeLibro(abiertos.first());
    // Deleted once it has been read and before the checks, so a failure leaves no workbook behind.
    QFile::remove(abiertos.first());
    ASSERT_TRUE(l.valido);
    QStringList textos;
    for (const prueba::CeldaLeida& c : l.celdas) textos << c.valor;
    // The exported description carries the presentation in parentheses, here TIRA.
    for (const char* t : {"Código", "Descripción", "Stock", "ZQ001", "ZQ002", "ZQCAÑO NEGRO 3/4 (TIRA)"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(l.apaisado);
}

// "Exportar Excel" pressed by keys: the workbook goes to the temporary folder and the clerk is
// told where, also when no program opens it.
TEST_F(Consulta_, LaExportacionDiceDondeQuedoElLibro) {
    struct Caso {
        bool abre;
        int icono;
        const char* agregado;
    };
    // The two cases differ only in what the opener reports. The workbook is written either way,
    // but a failed opening changes the icon and adds a sentence to the message.
    for (const Caso& c : {Caso{true, dlg::vbInformation, ""},
                          Caso{false, dlg::vbExclamation, "\n\nNo se pudo abrir: no hay un programa asociado a los libros de Excel."}}) {
        QStringList abiertos;
        FijaAbridorShell([&](const QString& archivo, int) {
            abiertos << archivo;
            return c.abre;
        });
        Busca(QStringLiteral("ZQCAÑO"));
        const qsizetype antes = guion->mostrados().size();
        v->CmdExpExcel->setFocus();
        // The space bar presses the button that has the focus, so the export runs through the
        // button's own signal and not through a direct call to the handler.
        QTest::keyClick(v->CmdExpExcel, Qt::Key_Space);
        QApplication::processEvents();
        FijaAbridorShell(nullptr);
        ASSERT_EQ(abiertos.size(), 1);
        const QString libro = abiertos.first();
        EXPECT_TRUE(prueba::LeeLibro(libro).valido);
        QFile::remove(libro);
        // In the user's own workbook folder, not the shared temporary one.
        EXPECT_EQ(QFileInfo(libro).absolutePath(), hoja::LibroHoja::RutaCarpetaDeLibros()) << libro.toStdString();
        // Exactly one dialog per export: the failed opening is told in the same message as the
        // path.
        ASSERT_EQ(guion->mostrados().size(), antes + 1) << Mensajes(antes).join(QLatin1Char('|')).toStdString();
        const dlg::Mostrado& m = guion->mostrados().last();
        EXPECT_EQ(m.texto, QStringLiteral("El libro de Excel se guardó en:\n") + QDir::toNativeSeparators(libro) +
                               QString::fromUtf8(c.agregado));
        // The mask keeps the bits that select the icon and drops those that choose the buttons.
        EXPECT_EQ(m.botones & 0x70, c.icono);
        EXPECT_EQ(m.titulo, "Exportando a Excel");
    }
}

TEST_F(Consulta_, FichaStockYMaestroNoPasanCodigosConSeparadores) {
    QList<QStringList> lanzados;
    // Replaces the launching of programs: each call is stored as the program followed by its
    // arguments, and nothing is run.
    FijaLanzadorProgramas([&](const QString& programa, const QStringList& argumentos) {
        lanzados << (QStringList{programa} + argumentos);
        return qint64(1);
    });
    v->CmdFichaStock_Click();
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("Cargue los articulos para continuar")});
    v->TxtOculto->setText(QStringLiteral("ZQ001"));
    v->CmdFichaStock_Click();
    // A code with separators could be read as further arguments by the launched program, so it
    // must not get that far.
    v->TxtOculto->setText(QStringLiteral("ZQ;@Usuario=X"));
    v->CmdMaestroart_Click();
    FijaLanzadorProgramas({});
    // Of the three clicks only the second reaches the launcher: the first had no article and the
    // third a code with separators.
    ASSERT_EQ(lanzados.size(), 1);
    EXPECT_TRUE(lanzados.first().join(u' ').contains(QStringLiteral("ZQ001")));
}

TEST_F(Consulta_, Capturas) {
    // A fixed size keeps the captures comparable from one run to the next.
    v->resize(1280, 800);
    Campo(7, QString());
    Campo(8, QStringLiteral("13"));
    v->OptSearch[1]->setChecked(true);
    Busca(QStringLiteral("ZQCAÑO"));
    v->TxtCantidad->setText(QStringLiteral("4"));
    v->Insertar(QStringLiteral("ZQ001"));
    // Searched again after the insertion, so that the captured list is one loaded with ZQ001
    // already gathered.
    Busca(QStringLiteral("ZQCAÑO"));
    QApplication::processEvents();
    Captura(*v, QStringLiteral("FrmConsArticulos-resultados"));
    v->SSTab2->setCurrentIndex(1);
    // The page just selected has to be laid out and painted before it is captured.
    QApplication::processEvents();
    Captura(*v, QStringLiteral("FrmConsArticulos-borrador"));
    EXPECT_EQ(v->SSTab2->currentIndex(), 1);
}

}  // namespace
