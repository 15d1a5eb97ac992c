// The article lookup screen's trees, detail panel, catalogue mode and "Avanzado" on the demo
// company, offscreen and answered through the modal seam: a node click runs the item query
// with the node's filters and level; the article on show fills the labels, picture and stock
// grid; catalogue mode shows the pictures and adds with the quantity "+" and "-" step; the
// hidden picture command is an administrator's and refuses a wrong code without writing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QIcon>
#include <QRadioButton>
#include <QTableView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "items/lookup/ArbolArticulos.h"
#include "items/lookup/FrmConsArticulos.h"
#include "items/lookup/ImagenesArticulos.h"
#include "items/lookup/ModeloResultados.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"

namespace {

// Shared ground for the window tests: SetUp adds three articles under a category of their own,
// Abre opens the window, and the helpers search, click and read the list as a clerk would. Tests
// call Abre themselves because the user or the locale may have to be set first.
class Paneles_ : public BaseDePrueba {
protected:
    Paneles_() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it is
        // checked here before anything is written to the database.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION, PESABLE) VALUES ('ZR', 'RUBRO ZETA', 0)");
        Ejecuta("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('ZT', 'MARCA ZETA'), ('ZU', 'MARCA U')");
        // ZF1 starts with ZF, which is what makes it a child of ZF in the family tree.
        Ejecuta("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE, ID) VALUES ('ZF', 'FAMILIA ZETA', 0, 90), "
                "('ZF1', 'SUBFAMILIA ZETA', 0, 91)");
        // The name is longer than the 18 characters the detail panel shows, so the cut can be
        // seen: "PROVEEDOR DE NOMBR".
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('ZPROV', 'PROVEEDOR DE NOMBRE MUY LARGO SA')");
        // The last four arguments are pieces of SQL and bring their own quotes, so that NULL can
        // be passed too. The articles differ on purpose: ZP001 has brand and supplier, ZP002 has
        // neither, and ZP003 has a picture path without a thumbnail behind it.
        Articulo("ZP001", "ZETA TUERCA", "'ZT'", "'ZF'", "'ZPROV'", "NULL");
        Articulo("ZP002", "ZETA ARANDELA", "NULL", "'ZF1'", "NULL", "NULL");
        Articulo("ZP003", "ZETA BULON", "'ZU'", "'ZF1'", "NULL", "'Imagenes\\ImagenesWeb\\ZP003.jpg'");
    }
    void Abre(const QString& usuario = QStringLiteral("DEMO")) {
        // The user, EsVentas and DesdeForm are set before Form_Load so that the form loads with
        // them in place. The access test depends on this, as it opens the window under different
        // users.
        gUsuarioLogeado = usuario;
        v = &FrmConsArticulos::Instancia();
        v->EsVentas = true;
        v->DesdeForm = true;
        v->Form_Load();
        v->resize(1280, 800);
        v->show();
        QApplication::processEvents();
        // The master's prices: the test articles have no row in the default list.
        v->txtFields(7)->setText(QString());
        // Setting the text from code does not leave the field as a user would, so its validation
        // is called directly.
        v->CampoValida(v->txtFields(7));
    }
    void TearDown() override {
        // The window is released before the base TearDown, so it does not outlive what the base
        // set up for the test.
        FrmConsArticulos::LiberaInstancia();
        QApplication::processEvents();
        BaseDePrueba::TearDown();
    }
    void Articulo(const char* id, const char* descripcion, const char* tipo, const char* familia, const char* proveedor,
                  const char* ruta) {
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, UD_STOCK, PRESENTACION, IDRUBRO, "
                               "IDTIPO, IDFAMILIA, CUENTAPROVEEDOR, RUTAIMAGEN, COSTO, PRECIO1, SUSPENDIDO, SUSPENDIDOV, "
                               "SUSPENDIDOC) VALUES ('%1', '%2', 'UN', 'UN', 'CAJA', 'ZR', %3, %4, %5, %6, 5, 10, 0, 0, 0)")
                    .arg(QLatin1String(id), QLatin1String(descripcion), QLatin1String(tipo), QLatin1String(familia),
                         QLatin1String(proveedor), QLatin1String(ruta)));
    }
    // Read from the list's model, not from the database, and sorted so that the order on screen
    // does not matter.
    QStringList Codigos() const {
        QStringList r;
        for (int k = 0; k < v->Modelo()->rowCount(); ++k) r << v->Modelo()->Texto(k, ModeloResultados::ColCodigo);
        r.sort();
        return r;
    }
    // Returns the row of the code in the current list, or -1 when it is not listed. Rows change
    // with each search, so a result must not be kept across one.
    int Fila(const QString& codigo) const {
        for (int k = 0; k < v->Modelo()->rowCount(); ++k)
            if (v->Modelo()->Texto(k, ModeloResultados::ColCodigo) == codigo) return k;
        return -1;
    }
    void Busca(const QString& texto) {
        v->OptSearch[1]->setChecked(true);
        v->TxtBusqueda->setText(texto);
        // The handler is called directly, so the list is already filled when Busca returns.
        v->CmdAceptarBusqueda_Click();
    }
    // The entry clicked with the mouse.
    void Selecciona(const QString& codigo) {
        const int f = Fila(codigo);
        // A failed ASSERT leaves this helper only; the calling test goes on with the entry that
        // was current before.
        ASSERT_GE(f, 0) << codigo.toStdString();
        const QModelIndex i = v->Modelo()->index(f, 0);
        // The entry has to be in view first: visualRect gives a place outside the viewport for a
        // row that is scrolled away, and the click would miss it.
        v->ListView1->scrollTo(i);
        QApplication::processEvents();
        // The click goes to the viewport, the widget that receives the mouse in an item view and
        // whose coordinates visualRect uses.
        QTest::mouseClick(v->ListView1->viewport(), Qt::LeftButton, {}, v->ListView1->visualRect(i).center());
        QApplication::processEvents();
    }
    // A mouse click on a tree node, shown first.
    void Pulsa(QTreeWidget* arbol, const QString& clave) {
        // Nodes are found by key, not by caption: "D|category|brand|" in the first tree and "A"
        // plus the family code in the second.
        QTreeWidgetItem* item = arbol::ItemDeClave(arbol, clave);
        ASSERT_NE(item, nullptr) << clave.toStdString();
        arbol->scrollToItem(item);
        QApplication::processEvents();
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(item).center());
        QApplication::processEvents();
    }
    // Set by Abre. After LiberaInstancia it must not be used until Abre has run again, which is
    // why the tests that loop over windows reopen at the top of each turn.
    FrmConsArticulos* v = nullptr;
};

TEST_F(Paneles_, UnClicEnElArbolFiltraLaConsultaConSuNivel) {
    Abre();
    ASSERT_NE(arbol::ItemDeClave(v->TreeView1, QStringLiteral("D|ZR|ZT|")), nullptr);
    // ZP002 has no brand, so the category gets a node with the word NULL in its key and a caption
    // of its own.
    EXPECT_EQ(arbol::ItemDeClave(v->TreeView1, QStringLiteral("D|ZR|NULL|"))->text(0), QStringLiteral("(Sin Marca Asociada)"));
    // The family codes nest by length: ZF1 under ZF.
    QTreeWidgetItem* sub = arbol::ItemDeClave(v->TreeView2, QStringLiteral("AZF1"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(arbol::ClaveDe(sub->parent()), QStringLiteral("AZF"));

    // A family node also lists the families below it: ZF finds all three test articles, while ZF1
    // leaves out ZP001, which belongs to ZF itself.
    const struct Caso {
        int pestana;
        const char* clave;
        const char* rubro;
        const char* tipo;
        const char* familia;
        int nivel;
        QStringList codigos;  // empty: not compared (the whole demo)
    } casos[] = {
        {0, "D|ZR|", "ZR", "", "", 5, {"ZP001", "ZP002", "ZP003"}},
        {0, "D|ZR|ZT|", "ZR", "ZT", "", 3, {"ZP001"}},
        {0, "D|ZR|NULL|", "ZR", "NULL", "", 3, {"ZP002"}},
        // A family alone lists at level 5, as the query decides without category, brand or supplier.
        {1, "AZF", "", "", "ZF", 5, {"ZP001", "ZP002", "ZP003"}},
        {1, "AZF1", "", "", "ZF1", 5, {"ZP002", "ZP003"}},
        {0, "D|", "", "", "", 5, {}},
        {1, "A", "", "", "", 5, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        // The tab comes first, with its events processed, because a tree on a hidden tab has no
        // visible node to click.
        v->SSTab1->setCurrentIndex(c.pestana);
        QApplication::processEvents();
        Pulsa(c.pestana == 0 ? v->TreeView1 : v->TreeView2, QString::fromLatin1(c.clave));
        // For the node without a brand, the request carries the text NULL, not an empty one, which
        // would mean no filter on brand.
        EXPECT_EQ(v->UltimoPedido().Rubro, QLatin1String(c.rubro));
        EXPECT_EQ(v->UltimoPedido().Tipo, QLatin1String(c.tipo));
        EXPECT_EQ(v->UltimoPedido().Familia, QLatin1String(c.familia));
        EXPECT_FALSE(v->UltimoPedido().Busqueda);
        EXPECT_EQ(v->NivelConsulta(), c.nivel);
        // For the two root nodes it is enough that more than the three test articles are listed,
        // which shows that no filter was left from the node clicked before.
        if (!c.codigos.isEmpty()) EXPECT_EQ(Codigos(), c.codigos);
        else EXPECT_GT(v->Modelo()->rowCount(), 3);
    }
    // The root of the categories stays open.
    QTreeWidgetItem* raiz = arbol::ItemDeClave(v->TreeView1, QStringLiteral("D|"));
    // The collapse is asked for by code, and the node has to be open again by the time the call
    // returns.
    raiz->setExpanded(false);
    EXPECT_TRUE(raiz->isExpanded());
    // None of the clicks above may have raised a message box.
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Paneles_, LaFichaMuestraLosDatosYLaImagenDelArticuloActual) {
    Abre();
    // The order of the rows matters: an article with a picture is followed by one without, so a
    // label or picture left over from the article before would be noticed.
    const struct Caso {
        const char* busqueda;
        const char* codigo;
        bool imagen;
        const char* datos;
        const char* masDatos;
        const char* masDatos2;
    } casos[] = {
        // A demo article with its demo picture (drawn by the build into the demo's picture folder).
        {"AUTOPERFORANTE 3/16", "ART0001", true, "Marca...........: ACINDAR", "", "Ud. Medida...: UN\r\nCompartido....: NO"},
        // Null brand: the first block empty; the supplier's name cut to 18.
        {"ZETA", "ZP002", false, "", "", "Ud. Medida...: UN"},
        {"ZETA", "ZP001", false, "Marca...........: MARCA ZETA",
         "Cod. Prov......: ZPROV\r\nNombre Prov.: PROVEEDOR DE NOMBR\r\n", "Compartido....: NO"},
        {"AUTOPERFORANTE 3/16", "ART0001", true, "Presentación: ", "", ""},
        // A picture path whose thumbnail is missing: the box is cleared, not left with ART0001's.
        {"ZETA", "ZP003", false, "Marca...........: MARCA U", "", "Ubicacion...: "},
    };
    // Minus one means that no article has been counted yet, so the first one only sets the figure
    // for the rest.
    int depositos = -1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        Busca(QString::fromUtf8(c.busqueda));
        Selecciona(QLatin1String(c.codigo));
        // The hidden box holds the code of the article on show, so a click that selected nothing
        // is caught here.
        EXPECT_EQ(v->TxtOculto->text(), QLatin1String(c.codigo));
        EXPECT_EQ(v->PctImagen->pixmap().isNull(), !c.imagen);
        // An empty expectation: the label is empty.
        if (*c.datos) EXPECT_TRUE(v->lblDatos->text().contains(QString::fromUtf8(c.datos))) << v->lblDatos->text().toStdString();
        else EXPECT_TRUE(v->lblDatos->text().isEmpty());
        if (*c.masDatos) EXPECT_TRUE(v->lblMasDatos->text().startsWith(QString::fromUtf8(c.masDatos))) << v->lblMasDatos->text().toStdString();
        else EXPECT_TRUE(v->lblMasDatos->text().isEmpty());
        // Unlike the two labels above, an empty expectation checks nothing here, since every text
        // contains the empty one.
        EXPECT_TRUE(v->lblMasdatos2->text().contains(QString::fromUtf8(c.masDatos2)));
        // The notes have to open with the first two words of the description, for instance "ZETA
        // TUERCA" for ZP001.
        EXPECT_TRUE(v->TxtNotas->toPlainText().startsWith(v->Modelo()->Fila(Fila(QLatin1String(c.codigo))).descripcion.section(u' ', 0, 1)));
        // One row per warehouse, between the heading and the empty last row, the same for all.
        const int filas = v->MSFlexGrid3->Rows();
        // Heading, at least one warehouse and the empty last row make three.
        EXPECT_GE(filas, 3);
        if (depositos >= 0) EXPECT_EQ(filas, depositos);
        depositos = filas;
        EXPECT_EQ(v->MSFlexGrid3->TextMatrix(0, 1), QStringLiteral("Deposito"));
        EXPECT_TRUE(v->MSFlexGrid3->TextMatrix(filas - 1, 1).isEmpty());
    }
    // The grid must have a row for each warehouse in the table, plus the heading and the empty
    // last row.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_TA_DEPOSITO").toInt() + 2, depositos);
}

// A search leaves the cursor on the first entry; its detail and similar articles come with the
// clerk's own click or arrow key, not with the search.
TEST_F(Paneles_, LaBusquedaNoEligePorElOperador) {
    Abre();
    Busca(QStringLiteral("AUTOPERFORANTE"));
    ASSERT_GE(v->Modelo()->rowCount(), 2);
    // Being current is not enough to count as chosen: the checks below want no similar articles
    // loaded for this row.
    EXPECT_EQ(v->ListView1->currentIndex().row(), 0);
    const QString primero = v->Modelo()->Texto(0, ModeloResultados::ColCodigo);
    const QString segundo = v->Modelo()->Texto(1, ModeloResultados::ColCodigo);
    EXPECT_FALSE(v->TieneSimilares);
    EXPECT_FALSE(v->LblSimilares->text().contains(primero));

    // The first row is already current, so this click does not change the current index. The
    // detail has to follow from the click itself, not only from a change of row.
    Selecciona(primero);
    EXPECT_TRUE(v->LblSimilares->text().startsWith(QStringLiteral("Articulos Similares a ") + primero + QStringLiteral(" | ")))
        << v->LblSimilares->text().toStdString();
    // From the first row the arrow key moves to the second, the other way for a clerk to choose an
    // article.
    QTest::keyClick(v->ListView1, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(v->LblSimilares->text().startsWith(QStringLiteral("Articulos Similares a ") + segundo + QStringLiteral(" | ")))
        << v->LblSimilares->text().toStdString();
}

TEST_F(Paneles_, LosSimilaresSeMuestranYUnoPasaALaSeleccion) {
    Abre();
    Busca(QStringLiteral("AUTOPERFORANTE"));
    Selecciona(QStringLiteral("ART0001"));
    ASSERT_TRUE(v->TieneSimilares);
    EXPECT_TRUE(v->VistaGrilla1->isVisible());
    QStringList similares;
    // Runs from 1 to Rows() - 2, leaving out the heading and the empty last row.
    for (int r = 1; r < v->MSFlexGrid1->Rows() - 1; ++r) similares << v->MSFlexGrid1->TextMatrix(r, 1);
    similares.sort();
    EXPECT_EQ(similares, (QStringList{"ART0002", "ART0003", "ART0005"}));
    EXPECT_TRUE(v->LblSimilares->text().startsWith(QStringLiteral("Articulos Similares a ART0001 | ")));

    // Enter on a similar article, a quantity, Aceptar: it goes into the selection, painted.
    const int fila = v->MSFlexGrid1->Rows() - 2;
    v->VistaGrilla1->setFocus();
    v->VistaGrilla1->setCurrentIndex(v->MSFlexGrid1->index(fila, 1));
    // Moving the view's cursor has to move the grid's own row as well, since the grid's cells are
    // read for the article taken.
    ASSERT_EQ(v->MSFlexGrid1->Row(), fila);
    const QString codigo = v->MSFlexGrid1->TextMatrix(fila, 1);
    QTest::keyClick(v->VistaGrilla1, Qt::Key_Return);
    ASSERT_TRUE(v->FrmCantidad->isVisible());
    EXPECT_EQ(v->LblDescripcion->text(), v->MSFlexGrid1->TextMatrix(fila, 2));
    v->TxtCantidad->setText(QStringLiteral("3"));
    v->CmdAceptarCantidad_Click();
    const FlexGrid& g = *v->MSFlexGrid2;
    ASSERT_GE(g.Rows(), 3);
    // The last row stays empty, so the newest entry is the one above it; column 0 holds the code
    // and column 8 the quantity.
    EXPECT_EQ(g.TextMatrix(g.Rows() - 2, 0), codigo);
    EXPECT_EQ(g.TextMatrix(g.Rows() - 2, 8), QStringLiteral("3"));
    // Bold type in the grid of similar articles marks the one that has been taken.
    EXPECT_TRUE(v->MSFlexGrid1->CellFontBold(fila, 1));

    // An article paired with nobody hides them.
    Busca(QStringLiteral("ZETA"));
    // Leaving ART0001 for an article without similar ones must clear the flag and hide the grid,
    // not keep the earlier rows on show.
    Selecciona(QStringLiteral("ZP001"));
    EXPECT_FALSE(v->TieneSimilares);
    EXPECT_FALSE(v->VistaGrilla1->isVisible());
}

class CatalogoVentana_ : public Paneles_ {
protected:
    void TearDown() override {
        // The tests of this class change the program's locale. It goes back to the usual one here,
        // so a failed ASSERT inside the loop does not leave the next test with a decimal point.
        vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
        Paneles_::TearDown();
    }
};

TEST_F(CatalogoVentana_, ImagenesEnLaListaYMasMenosAgregar) {
    // caja is what the box shows, with the locale's separator; cantidad is what the selection grid
    // stores, with a point in both locales. "2,5" with "++-" goes 3,5, then 4,5, then 3,5 and is
    // stored as 3.5; "0,5" with "--" does not move, as it cannot go below zero.
    const struct Caso {
        QLocale::Territory pais;
        QLocale::Language idioma;
        const char* tecleado;
        const char* pulsados;  // "+" and "-" in order
        const char* caja;
        const char* cantidad;  // the selection grid's quantity
    } casos[] = {
        {QLocale::Argentina, QLocale::Spanish, "2,5", "++-", "3,5", "3.5"},
        {QLocale::Argentina, QLocale::Spanish, "0,5", "--", "0,5", "0.5"},
        {QLocale::UnitedStates, QLocale::English, "2.5", "+--", "1.5", "1.5"},
        {QLocale::UnitedStates, QLocale::English, "1", "+", "2", "2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // The locale is set before the window opens, so the form loads and works under the same
        // separator.
        vb::FijaLocalePrograma(QLocale(c.idioma, c.pais));
        Abre();
        // A check box reacts only over its mark and caption, so the click is aimed near the left
        // edge; the centre of a wide box could miss both.
        QTest::mouseClick(v->chkImagenes, Qt::LeftButton, {}, QPoint(6, v->chkImagenes->height() / 2));
        ASSERT_TRUE(v->chkImagenes->isChecked());
        EXPECT_TRUE(v->frmImgCatalogo->isVisible());
        Busca(QStringLiteral("AUTOPERFORANTE"));
        // Articles with a picture show it in the list; the others none.
        const QVariant icono = v->Modelo()->data(v->Modelo()->index(Fila(QStringLiteral("ART0001")), 0), Qt::DecorationRole);
        EXPECT_FALSE(icono.value<QIcon>().isNull());
        // An article without a picture has to give an invalid value for the icon, not an empty
        // icon.
        EXPECT_FALSE(v->Modelo()->data(v->Modelo()->index(Fila(QStringLiteral("ART0004")), 0), Qt::DecorationRole).isValid());
        // The key is the article code after a prefix, and it is found whatever the case of the
        // prefix.
        EXPECT_TRUE(v->existeEnImage(QStringLiteral("art_ART0001")));
        Selecciona(QStringLiteral("ART0001"));
        EXPECT_FALSE(v->PctImagenCat->pixmap().isNull());
        EXPECT_EQ(v->txtCatcantidad->text(), QStringLiteral("1"));
        // Choosing the article has put 1 in the box; without clearing it the typed digits would be
        // added to that 1.
        v->txtCatcantidad->clear();
        QTest::keyClicks(v->txtCatcantidad, QString::fromLatin1(c.tecleado));
        for (const char* p = c.pulsados; *p; ++p)
            QTest::mouseClick(*p == '+' ? v->cmdCatAgregar : v->cmdCatQuitar, Qt::LeftButton);
        EXPECT_EQ(v->txtCatcantidad->text(), QLatin1String(c.caja));
        QTest::mouseClick(v->cmdCatAdd, Qt::LeftButton);
        const FlexGrid& g = *v->MSFlexGrid2;
        EXPECT_EQ(g.TextMatrix(g.Rows() - 2, 0), QStringLiteral("ART0001"));
        EXPECT_EQ(g.TextMatrix(g.Rows() - 2, 8), QLatin1String(c.cantidad));
        const int fila = Fila(QStringLiteral("ART0001"));
        // The list shows the quantity as it stands in the box, comma included, while the selection
        // grid above holds it with a point.
        EXPECT_EQ(v->Modelo()->Texto(fila, ModeloResultados::ColCantidadSel), QLatin1String(c.caja));
        EXPECT_TRUE(v->Modelo()->Fila(fila).marcada);
        // Off again: the catalogue view goes.
        v->chkImagenes->click();
        EXPECT_FALSE(v->frmImgCatalogo->isVisible());
        // The window is released inside the loop so that the next turn opens a new one under its
        // own locale, with an empty selection.
        FrmConsArticulos::LiberaInstancia();
        QApplication::processEvents();
    }
}

TEST_F(Paneles_, AvanzadoSoloAdministradorYConLaClave) {
    QTemporaryDir programa;
    ASSERT_TRUE(programa.isValid());
    // The destructor puts the program folder back even when an ASSERT leaves the test early. It is
    // declared after the temporary folder and so runs before that folder is deleted.
    struct Vuelve {
        ~Vuelve() { identidad::FijaCarpetaPrograma(QString()); }
    } vuelve;
    identidad::FijaCarpetaPrograma(programa.path());
    // The setting is relative, so the pictures are expected under the program folder, which is the
    // temporary one during this test.
    GrabaAjusteAdministrador(QStringLiteral("RutaImagenes"), QStringLiteral("fotos\\"));
    const QString fotos = programa.filePath(QStringLiteral("fotos/"));
    ASSERT_TRUE(QDir().mkpath(fotos));
    QImage bitmap(80, 60, QImage::Format_RGB32);
    bitmap.fill(Qt::darkGreen);
    ASSERT_TRUE(bitmap.save(fotos + QStringLiteral("ZP001.bmp"), "BMP"));
    // Reads the stored path again at each call, so it can be compared after each attempt.
    const auto ruta = [&] { return Valor("SELECT RUTAIMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ZP001'").toString(); };

    // The access code is the administrator's setting; the program has none of its own.
    GrabaAjusteAdministrador(imagenes::kClaveAcceso, QStringLiteral("ruzo@"));
    // The accepted attempt has to come last: it removes the bitmap and writes the path, and the
    // refused ones before it check that both are untouched. Its code is typed in capitals with
    // blanks around it, so neither counts in the comparison.
    const struct Caso {
        const char* usuario;
        bool visible;
        const char* clave;
        bool registra;
    } casos[] = {
        {"VENDEDOR1", false, "ruzo@", false},  // not an administrator: not even asked
        {"DEMO", true, "otra", false},
        {"DEMO", true, "", false},             // cancelled
        {"DEMO", true, " RUZO@ ", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + c.clave);
        Abre(QLatin1String(c.usuario));
        EXPECT_EQ(v->cmdAsignarImagenes->isVisible(), c.visible);
        // The list of shown dialogs grows through the whole test; remembering its length lets each
        // case look at its own dialogs only.
        const qsizetype antes = guion->mostrados().size();
        // Answers are queued before the click because the dialogs open and close inside it.
        if (c.visible) guion->RespondeTexto(QLatin1String(c.clave));
        if (c.registra) guion->Responde(dlg::vbOK);
        v->cmdAsignarImagenes->click();
        QStringList vistos;
        for (const dlg::Mostrado& m : guion->mostrados().mid(antes)) vistos << m.tipo + u':' + m.texto;
        if (!c.visible) EXPECT_TRUE(vistos.isEmpty());
        if (c.registra) {
            EXPECT_EQ(vistos, (QStringList{"InputBox:Ingrese la clave", "MsgBox:Finalizado"}));
            // The bitmap is turned into a jpg: the stored path keeps the folder as written in the
            // setting, the bmp is gone and its thumbnail can be read.
            EXPECT_EQ(ruta(), QStringLiteral("fotos\\ZP001.jpg"));
            EXPECT_FALSE(QFile::exists(fotos + QStringLiteral("ZP001.bmp")));
            EXPECT_FALSE(QImage(fotos + QStringLiteral("thumbs3/ZP001.bmp")).isNull());
            EXPECT_FALSE(v->PicLogo->isVisible());
        } else {
            EXPECT_FALSE(vistos.contains(QStringLiteral("MsgBox:Finalizado")));
            // The article was added with a NULL path, which reads as an empty text for as long as
            // nothing has been written.
            EXPECT_TRUE(ruta().isEmpty());
            EXPECT_TRUE(QFile::exists(fotos + QStringLiteral("ZP001.bmp")));
            EXPECT_FALSE(QDir(fotos + QStringLiteral("thumbs3")).exists());
        }
        // Both counts must be back at zero, so that no answer is carried into the next case.
        EXPECT_EQ(guion->pendientes(), 0);
        EXPECT_EQ(guion->faltantes(), 0);
        FrmConsArticulos::LiberaInstancia();
        QApplication::processEvents();
    }
}

TEST_F(Paneles_, Capturas) {
    Abre();
    v->TreeView1->expandAll();
    // The node of category 1 and brand 2; ART0001 has to be listed under it for the next step to
    // find it.
    Pulsa(v->TreeView1, QStringLiteral("D|1|2|"));
    Selecciona(QStringLiteral("ART0001"));
    Captura(*v, QStringLiteral("FrmConsArticulos-arboles"));
    v->SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    // The key is "A" followed by the family code padded to four characters, so the blanks are part
    // of it.
    Pulsa(v->TreeView2, QStringLiteral("A   1"));
    Selecciona(QStringLiteral("ART0002"));
    Captura(*v, QStringLiteral("FrmConsArticulos-ficha"));
    EXPECT_FALSE(v->PctImagen->pixmap().isNull());
    // Catalogue mode is switched on before the search, as in the catalogue test, so the list is
    // filled with its pictures.
    v->chkImagenes->click();
    Busca(QStringLiteral("AUTOPERFORANTE"));
    Selecciona(QStringLiteral("ART0002"));
    v->cmdCatAgregar->click();
    // Lets the pending events run, so the capture shows the window after the click on "+".
    QApplication::processEvents();
    Captura(*v, QStringLiteral("FrmConsArticulos-catalogo"));
    EXPECT_FALSE(v->PctImagenCat->pixmap().isNull());
}

}  // namespace
