// The code-search control: its definition and filter tables as cases, then driven by keys in a
// host window on the demo database: placement, the search statement, codes handed back whole,
// Esc, Enter, quotes, the settings switches and the calendar.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "HostBusqueda.h"
#include "common/BaseDePrueba.h"
#include "platform/vb/VB.h"
#include "ui/codesearch/DefinicionBusqueda.h"

namespace {

// One row of the definition table: the name asked for and what DefineBusqueda must answer. Several
// names may share a fila, as the V_TA_ code tables do with 9.
struct CasoDefinicion {
    const char* tb;
    int fila;
    bool disponible;
    const char* descripcion;  // nullptr: unchanged
    const char* codigo;       // nullptr: unchanged
    const char* tabla;        // nullptr: not rewritten
    const char* nuevoTb;      // nullptr: not rewritten
};

// Checks the whole answer for each name, since the definition may change the fields, the table,
// the name itself or none of them.
TEST(DefinicionBusqueda, TablaDeDefiniciones) {
    // Letter case does not matter to the match, but spaces do: "V_TA_MOTIVOS" gives row 35, and
    // the same name with a leading space falls to row 37, not available. tabla and nuevoTb change
    // independently: SERIE sets just the table, V_TA_Cpte just the name, TC both.
    const CasoDefinicion casos[] = {
        {"vt_clientes", 1, true, "Razon_Social", "Codigo", nullptr, nullptr},
        {"Vt_Clientes", 1, true, "Razon_Social", "Codigo", nullptr, nullptr},
        {"VT_PROVEEDORES", 1, true, "Razon_Social", "Codigo", nullptr, nullptr},
        {"V_TA_Cpte", 3, true, "Descripcion", "Codigo", nullptr, "VT_TA_Cpte"},
        {"TA_COMPROBANTES", 3, true, "Descripcion", "Codigo", nullptr, "VT_TA_Cpte"},
        {"V_TA_PERCEPCION", 4, true, "DESCRIPCION", "IDPERCEPCION", nullptr, nullptr},
        {"V_TA_RETENCIONES", 5, true, "DESCRIPCION", "IDRETENCION", nullptr, nullptr},
        {"V_TA_UNIDADNEGOCIO", 6, true, "DESCRIPCION", "CODIGO", nullptr, nullptr},
        {"v_ta_politicaprecios", 7, true, "Descripcion", "codigo", nullptr, nullptr},
        {"V_TA_CATEGORIAARTICULO", 8, true, "DESCRIPCION", "idcategoria", nullptr, nullptr},
        {"V_TA_Rubros", 9, true, "DESCRIPCION", "IDRubro", nullptr, nullptr},
        {"V_TA_Bancos", 9, true, "DESCRIPCION", "IDBanco", nullptr, nullptr},
        {"V_TA_ORIGEN", 9, true, "DESCRIPCION", "IDORIGEN", nullptr, nullptr},
        {"V_TA_Cajas", 9, true, "DESCRIPCION", "IDCajas", nullptr, nullptr},
        {"V_TA_CPRA_VTA", 9, true, "DESCRIPCION", "IDCOND_CPRA_VTA", nullptr, nullptr},
        {"V_TA_TipoArticulo", 9, true, "DESCRIPCION", "IDTIPO", nullptr, nullptr},
        {"V_TA_Tecnicos", 9, true, "NOMBRE", "IDTecnico", nullptr, nullptr},
        {"V_TA_MotivoVta", 9, true, "DESCRIPCION", "IDMotivoVta", nullptr, nullptr},
        {"V_TA_Unidad", 9, true, "DESCRIPCION", "IDUnidad", nullptr, nullptr},
        {"V_TA_Deposito", 9, true, "DESCRIPCION", "IDDeposito", nullptr, nullptr},
        {"P_TA_Areas", 10, true, "Descripcion", "IDAreas", nullptr, nullptr},
        {"P_TA_Grupos", 10, true, "Descripcion", "IDGrupo", nullptr, nullptr},
        {"P_MA_Empresas", 10, true, "NombreEmpresa", "IDEmpresa", nullptr, nullptr},
        {"P_TA_FormasDePago", 10, true, "Descripcion", "IDFormasDePago", nullptr, nullptr},
        {"P_SINDICATOS", 11, true, "Descripcion", "IdSindicato", nullptr, nullptr},
        {"P_TA_Funciones", 12, true, "DESCRIPCION", "IDFunciones", nullptr, nullptr},
        {"TA_Rubros", 13, true, "DESCRIPCION", "IDRubro", nullptr, nullptr},
        {"TA_TipoArticulo", 13, true, "DESCRIPCION", "IDTIPO", nullptr, nullptr},
        {"TA_Deposito", 13, true, "DESCRIPCION", "IDDeposito", nullptr, nullptr},
        {"P_MA_Clientes", 14, true, "RAZON_SOCIAL", "IDCLIENTE", nullptr, nullptr},
        {"TA_Cpte", 15, true, "DESCRIPCION", "CODIGO", nullptr, nullptr},
        {"V_MA_MANTENIMIENTOS", 16, true, "DESCRIPCION", "CODIGO", nullptr, nullptr},
        {"V_TA_VENDEDORES", 17, true, "NOMBRE", "idvendedor", nullptr, nullptr},
        {"V_MA_ARTICULOS", 18, true, "DESCRIPCION", "IDARTICULO", nullptr, nullptr},
        {"VT_MA_ARTICULOS", 18, true, "DESCRIPCION", "IDARTICULO", nullptr, nullptr},
        {"V_MV_COTIZAR", 19, true, "COT_OBSERVACIONES", "IDARTICULO", nullptr, nullptr},
        {"MA_ARTICULOS", 20, true, "DESCRIPCION", "IDARTICULO", nullptr, nullptr},
        {"MA_MODELOS", 21, true, "NOMBRE", "NOMBRE", nullptr, nullptr},
        {"MA_CHOFERES", 22, true, "APELLIDO", "CODIGO", nullptr, nullptr},
        {"MA_DESTINATARIOS", 23, true, "NOMBRE", "CODIGO", nullptr, nullptr},
        {"MV_EJERCICIOS", 25, true, "DESCRIPCION", "PERIODO", nullptr, nullptr},
        {"TA_USUARIOS", 26, true, "NOMBRE", "NOMBRE", nullptr, nullptr},
        {"TA_PAISES", 27, true, "DESCRIPCION", "CODIGO", "TA_PAISES", "TA_PAISES"},
        {"FIS_TA_PAISES", 27, true, "DESCRIPCION", "CODIGO", "TA_PAISES", "TA_PAISES"},
        {"TA_COMPROBANTES_1", 27, true, "DESCRIPCION", "CODIGO", "TA_COMPROBANTES", "TA_COMPROBANTES"},
        {"MA_CONTACTOS", 28, true, "Razon_Social", "Codigo", nullptr, nullptr},
        {"MA_PROVINCIAS", 28, true, "Razon_Social", "Codigo", nullptr, nullptr},
        {"MA_CUENTAS", 29, true, "Descripcion", "Codigo", nullptr, nullptr},
        {"MA_CUENTAS/SOLOIMPUTABLES", 29, true, "Descripcion", "Codigo", nullptr, nullptr},
        {"[MA_CAMIONES]", 30, true, "nombre", "Codigo", nullptr, nullptr},
        {"MV_PROYECTOS", 31, true, "ASUNTO", "ID", nullptr, nullptr},
        {"MV_ASIENTOS", 32, false, nullptr, nullptr, nullptr, nullptr},
        {"[MA_OTRA]", 32, false, nullptr, nullptr, nullptr, nullptr},
        {"SERIE", 33, true, "Descripcion", "CodigoOpcional", "VT_MP_PAGOS", nullptr},
        {"MPAGO", 33, true, "Descripcion", "CodigoOpcional", "VT_MP_PAGOS", nullptr},
        {"TC", 34, true, "DESCRIPCION", "CODIGO", "TA_COMPROBANTES", "TA_COMPROBANTES"},
        {" V_TA_MOTIVOS", 37, false, nullptr, nullptr, nullptr, nullptr},
        {"V_TA_MOTIVOS", 35, true, "DESCRIPCION", "CODIGO", "V_TA_MOTIVOS", nullptr},
        {"FECHA", 36, true, nullptr, nullptr, nullptr, nullptr},
        {"V_TA_STATUS", 37, false, nullptr, nullptr, nullptr, nullptr},
        {"OTRA_COSA", 37, false, nullptr, nullptr, nullptr, nullptr},
    };
    for (const CasoDefinicion& c : casos) {
        // The second argument is an SQL literal with its quotes already on, as the VT_CLIENTES_TEL
        // case below shows with a real account.
        const DefinicionBusqueda d = DefineBusqueda(QString::fromLatin1(c.tb), QStringLiteral("''"));
        const std::string id = c.tb;
        EXPECT_EQ(d.fila, c.fila) << id;
        EXPECT_EQ(d.disponible, c.disponible) << id;
        // An optional without a value and a nullptr in the case both become "(igual)". A field set
        // to an empty text would therefore fail here instead of passing as unchanged.
        EXPECT_EQ(d.campoDescripcion.value_or("(igual)"), c.descripcion ? QString::fromLatin1(c.descripcion) : "(igual)") << id;
        EXPECT_EQ(d.campoCodigo.value_or("(igual)"), c.codigo ? QString::fromLatin1(c.codigo) : "(igual)") << id;
        EXPECT_EQ(d.tabla.value_or("(igual)"), c.tabla ? QString::fromLatin1(c.tabla) : "(igual)") << id;
        EXPECT_EQ(d.tb.value_or("(igual)"), c.nuevoTb ? QString::fromLatin1(c.nuevoTb) : "(igual)") << id;
    }
    EXPECT_TRUE(DefineBusqueda(QStringLiteral("FECHA"), QString()).calendario);
    EXPECT_TRUE(DefineBusqueda(QStringLiteral("v_ma_articulos"), QString()).articulos);
    // The field name is built from the caller's text, so v_ta_rubros gives IDrubro where
    // V_TA_Rubros gave IDRubro in the table above.
    EXPECT_EQ(DefineBusqueda(QStringLiteral("v_ta_rubros"), QString()).campoCodigo, "IDrubro") << "the case of the caller";
    // The account CLI'1 comes in already quoted and with its quote doubled. It must reach the
    // inner query exactly so, because quoting it a second time would change the value compared.
    const DefinicionBusqueda tel = DefineBusqueda(QStringLiteral("VT_CLIENTES_TEL"), QStringLiteral("'CLI''1'"));
    EXPECT_EQ(tel.fila, 2);
    // Here the table is a whole subquery, closed with the alias X so that it can stand after FROM
    // like a table name. It joins the phones of the customers with those found in the vouchers of
    // the account.
    EXPECT_TRUE(tel.tabla->startsWith("(SELECT CODIGO, (TELEFONO + ISNULL(' - ' + NULLIF(LTRIM(RTRIM(RAZON_SOCIAL)), ''), '')) AS TELEFONO FROM VT_CLIENTES WHERE TELEFONO IS NOT NULL"));
    EXPECT_TRUE(tel.tabla->contains("FROM V_MV_CPTE WHERE CUENTA = 'CLI''1' AND TELEFONO IS NOT NULL"));
    EXPECT_TRUE(tel.tabla->endsWith(") AS X"));
}

// The first argument chooses the filter. The second is the table name in use, which can come back
// as the table: V_TA_FAMILIAS returns it with its trailing space untouched.
TEST(DefinicionBusqueda, TablaDeFiltros) {
    FiltroDefinicion f = FiltroDeTabla(QStringLiteral("vt_clientes"), QStringLiteral("vt_clientes"));
    EXPECT_TRUE(f.coincide);
    EXPECT_EQ(f.filtro, "and Dada_De_Baja = 0");
    EXPECT_TRUE(f.restriccionVendedor);
    // The suffix after the slash is not part of a table name. It becomes a condition, and the
    // table comes back as plain MA_CUENTAS, which can be queried.
    f = FiltroDeTabla(QStringLiteral("MA_CUENTAS/SOLOIMPUTABLES"), QString());
    EXPECT_EQ(f.tabla, "MA_CUENTAS");
    EXPECT_TRUE(f.filtro.contains("AND TITULO = 0 AND Dada_De_Baja = 0"));
    f = FiltroDeTabla(QStringLiteral("MA_CUENTAS_CAJAYBANCO"), QString());
    EXPECT_EQ(f.tabla, "MA_CUENTAS");
    EXPECT_TRUE(f.filtro.endsWith("CAJAYBANCO = 1"));
    EXPECT_EQ(FiltroDeTabla(QStringLiteral("MA_CUENTAS"), QString()).filtro, " and Dada_De_Baja = 0 ");
    // The definition table gives this name Razon_Social and Codigo, while the filter gives other
    // fields. A change to one of the two tables has to be checked against the other.
    f = FiltroDeTabla(QStringLiteral("MA_CONTACTOS"), QString());
    EXPECT_EQ(f.campoDescripcion, "Nombre_y_Apellido");
    EXPECT_EQ(f.campoCodigo, "IdContacto");
    f = FiltroDeTabla(QStringLiteral("V_TA_FAMILIAS"), QStringLiteral("V_TA_FAMILIAS "));
    EXPECT_EQ(f.tabla, "V_TA_FAMILIAS ");
    EXPECT_EQ(f.campoCodigo, "IDFAMILIA");
    EXPECT_EQ(FiltroDeTabla(QStringLiteral("VT_MA_ARTICULOS"), QString()).filtro, "and SUSPENDIDO = 0");
    // A table with no filter of its own is reported through coincide, so the caller can tell "no
    // filter" from a match.
    EXPECT_FALSE(FiltroDeTabla(QStringLiteral("TA_PAISES"), QString()).coincide);
}

TEST(BusquedaCodigoSolo, CodigosYMeses) {
    // A numeric code is padded on the left to the width, so "1" in 4 becomes three spaces and the
    // 1. A code with letters comes back as it is. The vendor code '   9' inserted further down has
    // this same padded form.
    EXPECT_EQ(BusquedaCodigo::FmtLeerCodigo(QStringLiteral("1"), 4), "   1");
    EXPECT_EQ(BusquedaCodigo::FmtLeerCodigo(QStringLiteral("A1"), 4), "A1");
    EXPECT_EQ(BusquedaCodigo::FieldVal(QVariant()), "");
    // The month name is matched without regard to case but is not trimmed, so a trailing space
    // gives 0, the answer for no month.
    EXPECT_EQ(BusquedaCodigo::Nromes(QStringLiteral("marzo")), 3);
    EXPECT_EQ(BusquedaCodigo::Nromes(QStringLiteral("Marzo ")), 0);
    EXPECT_EQ(BusquedaCodigo::NombreMes(13), "");
    EXPECT_EQ(BusquedaCodigo::NombreMes(9), "Septiembre");
    // February follows the full leap year rule: 2024 divides by 4 and has 29 days, 1900 is a
    // century that does not divide by 400 and has 28, and 2000 does divide by 400 and has 29.
    EXPECT_EQ(BusquedaCodigo::CantidadDeDiasDelmes(2, 2024), 29);
    EXPECT_EQ(BusquedaCodigo::CantidadDeDiasDelmes(2, 2023), 28);
    EXPECT_EQ(BusquedaCodigo::CantidadDeDiasDelmes(2, 1900), 28);
    EXPECT_EQ(BusquedaCodigo::CantidadDeDiasDelmes(2, 2000), 29);
    EXPECT_EQ(BusquedaCodigo::CantidadDeDiasDelmes(12, 2023), 31);
    EXPECT_EQ(BusquedaCodigo::CantidadDeDiasDelmes(4, 2023), 30);
    BusquedaCodigo c;
    // Both pairs of accessors share one value: what is set through either name is read through the
    // other.
    c.setConnString(QStringLiteral("a"));
    EXPECT_EQ(c.gConnString(), "a");
    c.setGConnString(QStringLiteral("b"));
    EXPECT_EQ(c.ConnString(), "b");
}

// Base of the tests that drive the control as a user would, against the demo database. Keys and
// clicks go to the host window's fields. Results are then read from the control, from the codes
// the host collected in elegidos, from the statements built and from the messages recorded in
// guion.
class BusquedaEnVentana : public BaseDePrueba {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, because that is where the database is prepared.
        conDemo = true;
        BaseDePrueba::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so
        // this one has to look for itself before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        // Fixes the scale the expected pixels rest on: at 15 twips a pixel, 3900 twips are 260
        // pixels and 20 twips round to 1.
        controles::FijaTwipsPorPixel(15);
    }
    void TearDown() override {
        // The window and its control go first, while the database set up by the base is still
        // there.
        host.reset();
        BaseDePrueba::TearDown();
    }
    // Builds the window on first use, which comes after SetUp has set the user and the scale.
    // Tests that use a bare control never create it.
    HostBusqueda& Host() {
        if (!host) host = std::make_unique<HostBusqueda>();
        return *host;
    }
    // The descriptions found, in list order. They are read from the item's data and not from its
    // text, because the text also carries padding and the code at its end.
    QStringList Entradas() {
        QStringList r;
        for (int i = 0; i < Host().control->LstBusqueda->count(); ++i)
            r << Host().control->LstBusqueda->item(i)->data(Qt::UserRole + 1).toString().trimmed();
        return r;
    }
    // Keeps just the control's searches out of all the statements built. The prefix is compared
    // with its case, so the lower-case "select top 100" must stay as it is in the control for the
    // tests that look at the last search or count them.
    QStringList Busquedas() const {
        QStringList r;
        for (const QString& s : Construidas())
            if (s.startsWith(QLatin1String("select top 100"))) r << s;
        return r;
    }
    std::unique_ptr<HostBusqueda> host;
};

TEST_F(BusquedaEnVentana, TecleandoSeAbreSobreElCampoYBusca) {
    QLineEdit* pais = Host().Campo(QStringLiteral("TA_PAISES"), QPoint(80, 60));
    Host().Abre();
    pais->setFocus();
    // The key goes to the field, yet its letter must end up in the control's box, with the focus
    // there for the next ones.
    QTest::keyClick(pais, Qt::Key_A);
    BusquedaCodigo* c = Host().control;
    ASSERT_TRUE(c->isVisible());
    EXPECT_EQ(c->TxtBusqueda->text(), "a");
    // Over the field inside its frame, 20 twips (one pixel) above it.
    EXPECT_EQ(pais->mapTo(&Host(), QPoint()), QPoint(90, 100));
    // The field sits at (80, 60) in a frame placed at (10, 40) of the host, which gives (90, 100),
    // and the control starts one pixel higher.
    EXPECT_EQ(c->pos(), QPoint(90, 99));
    // The least width, 3900 twips, since the field is narrower than that.
    EXPECT_EQ(c->width(), 260);
    EXPECT_EQ(c->height(), 220);
    EXPECT_EQ(QApplication::focusWidget(), c->TxtBusqueda);
    // The field's first key opened it; the second goes on in the control's own box.
    QTest::keyClicks(c->TxtBusqueda, QStringLiteral("rg"));
    EXPECT_EQ(c->TxtBusqueda->text(), "arg");
    EXPECT_EQ(Entradas(), QStringList{"ARGENTINA"});
    // The text is looked for anywhere in the description or in the code, and the list is sorted by
    // description. TA_PAISES has no filter, so nothing stands between the condition and the order.
    // last() is the search for the complete "arg", as each key typed searches again.
    EXPECT_EQ(Busquedas().last(),
              "select top 100 DESCRIPCION,CODIGO from TA_PAISES where (DESCRIPCION like '%arg%' or CODIGO like '%arg%' )   order by DESCRIPCION");
    // Down in the box moves to the first row of the list, and Enter there picks it. The code is
    // then handed to the host, written in the field, and the control hides.
    QTest::keyClick(c->TxtBusqueda, Qt::Key_Down);
    EXPECT_EQ(c->LstBusqueda->currentRow(), 0);
    QTest::keyClick(c->LstBusqueda, Qt::Key_Return);
    EXPECT_EQ(Host().elegidos, QStringList{"1"});
    EXPECT_EQ(pais->text(), "1");
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(controles::Tag(pais), "TA_PAISES");
}

TEST_F(BusquedaEnVentana, QueCamposYQueTeclasLaAbren) {
    // Builds the window without opening it. Visibility is therefore asked relative to the host,
    // since isVisible() is false for anything inside a window not shown.
    Host();
    BusquedaCodigo* c = Host().control;
    // Tries one tag and one key on a new field and tells whether the control opened. Hiding it and
    // clearing Tabla first keeps an earlier try from deciding the answer.
    auto prueba = [&](const QString& tag, int tecla, const QString& ubicacion = QStringLiteral("0")) {
        c->hide();
        c->Tabla.clear();
        QLineEdit campo(Host().marco);
        campo.setGeometry(50, 70, 100, 20);
        controles::FijaTag(&campo, tag);
        campo.setText(QStringLiteral("ab"));
        // The key is passed in a variable of its own so that the check below can see that the call
        // leaves it unchanged, and the field still gets it.
        int k = tecla;
        c->setGConnString(db->gConnString);
        ActivaBusquedaCodigo(c, &campo, k, ubicacion);
        EXPECT_EQ(k, tecla);
        EXPECT_EQ(controles::Tag(&campo), tag) << "the field keeps its own Tag";
        return c->isVisibleTo(&Host());
    };
    // These tags keep the control closed even for a letter, which opens it for other tables. The
    // spaces around some of them are part of the cases.
    for (const char* tag : {"MA_CUENTASSUC", " ZONA ", "zona", "TA_CODIGOSPOSTALES ", "V_MA_PRECIOSCAB", "REC"})
        EXPECT_FALSE(prueba(QString::fromLatin1(tag), 'A')) << tag;
    // The tag is the same in this line and the next, so the key code alone decides.
    for (int tecla : {13, 9, 37, 38, 39, 40, 27}) EXPECT_FALSE(prueba(QStringLiteral("TA_PAISES"), tecla)) << tecla;
    for (int tecla : {116, 32, 48, 90, 96, 122, 46, 8}) EXPECT_TRUE(prueba(QStringLiteral("TA_PAISES"), tecla)) << tecla;
    EXPECT_FALSE(prueba(QStringLiteral("SIN_BUSQUEDA"), 'A'));
    EXPECT_TRUE(prueba(QStringLiteral("Vt_TA_Cpte"), 'A'));
    // The leading Vt_ of the tag becomes V_ in the control's Tabla, while the field's own Tag
    // stays as it was.
    EXPECT_EQ(c->Tabla, "V_TA_Cpte");
    // By the field's own position, and at the corner.
    EXPECT_TRUE(prueba(QStringLiteral("TA_PAISES"), 'A', QStringLiteral("1")));
    // With "1" the field's position inside its frame is used as it is: (50, 70) less one pixel.
    // The default also adds the frame's (10, 40), which gives the (60, 109) seen below.
    EXPECT_EQ(c->pos(), QPoint(50, 69));
    EXPECT_TRUE(prueba(QStringLiteral("TA_PAISES"), 'A', QStringLiteral("2")));
    EXPECT_EQ(c->pos(), QPoint(0, 0));
    // Open already: another key searches again without moving; F5 places it again.
    QLineEdit campo(Host().marco);
    // This field outlives the calls below, unlike those of the lambda, because the three keys must
    // act on one field with the control still open.
    campo.setGeometry(50, 70, 100, 20);
    controles::FijaTag(&campo, QStringLiteral("TA_PAISES"));
    campo.setText(QStringLiteral("u"));
    c->hide();
    int k = 'U';
    ActivaBusquedaCodigo(c, &campo, k);
    EXPECT_EQ(c->pos(), QPoint(60, 109));
    // Moved by hand to a place no rule would give, so staying there proves that the next key did
    // not place it again.
    c->move(5, 5);
    campo.setText(QStringLiteral("ur"));
    k = 'R';
    ActivaBusquedaCodigo(c, &campo, k);
    EXPECT_EQ(c->pos(), QPoint(5, 5));
    EXPECT_EQ(Entradas(), QStringList{"URUGUAY"});
    // 116 is F5, which places the control over the field again even though it is open.
    k = 116;
    ActivaBusquedaCodigo(c, &campo, k);
    EXPECT_EQ(c->pos(), QPoint(60, 109));
    // A date field: 2295 twips wide before the calendar takes its own size.
    EXPECT_TRUE(prueba(QStringLiteral("FECHA"), '1'));
    EXPECT_TRUE(c->Calendar->isVisibleTo(c));
}

TEST_F(BusquedaEnVentana, DosPalabrasYComillas) {
    // The quote is doubled for SQL, so the stored name is D'ALESSANDRO PEDRO.
    Ejecuta(QStringLiteral("INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('   9', 'D''ALESSANDRO PEDRO')"));
    // 300 pixels are 4500 twips, above the 3900 that narrower fields are given.
    QLineEdit* vendedor = Host().Campo(QStringLiteral("V_TA_VENDEDORES"), QPoint(10, 10), 300);
    Host().Abre();
    vendedor->setFocus();
    QTest::keyClick(vendedor, Qt::Key_J);
    BusquedaCodigo* c = Host().control;
    ASSERT_TRUE(c->isVisible());
    EXPECT_EQ(c->width(), 300) << "a field wider than 3900 twips gives its width";
    // Changing the text is enough to search. The space becomes a wildcard, so "ju per" turns into
    // %ju%per% and finds JUAN PEREZ.
    c->TxtBusqueda->setText(QStringLiteral("ju per"));
    EXPECT_TRUE(Busquedas().last().contains("(NOMBRE like '%ju%per%' or idvendedor like '%ju%per%' )"));
    EXPECT_EQ(Entradas(), QStringList{"JUAN PEREZ"});
    // The quote is doubled in the statement but not in the box, so the user can search for a name
    // that has one.
    c->TxtBusqueda->setText(QStringLiteral("d'ale"));
    EXPECT_TRUE(Busquedas().last().contains("like '%d''ale%'"));
    EXPECT_EQ(Entradas(), QStringList{"D'ALESSANDRO PEDRO"});
    // With its quote doubled the whole text is just a pattern that matches nothing. The table
    // keeps its 4 rows: the one inserted above and the three of the demo data.
    c->TxtBusqueda->setText(QStringLiteral("'; DROP TABLE V_TA_VENDEDORES; --"));
    EXPECT_TRUE(Entradas().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_VENDEDORES")).toInt(), 4);
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(BusquedaEnVentana, CodigosEnterosYEsc) {
    // Long enough to show any cut or padding to a fixed width when the code is handed back.
    const QString largo = QStringLiteral("MANT-2026-000000000000123");  // 25 characters
    Ejecuta(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, DESCRIPCION) VALUES ('") + largo + "', 'REVISION LARGA')");
    // A row with no code can still be chosen, and its empty code must be what the host receives.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, DESCRIPCION) VALUES ('', 'REVISION SIN CODIGO')"));
    QLineEdit* campo = Host().Campo(QStringLiteral("V_MA_MANTENIMIENTOS"), QPoint(10, 10));
    Host().Abre();
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_R);
    BusquedaCodigo* c = Host().control;
    QTest::keyClicks(c->TxtBusqueda, QStringLiteral("evision"));
    ASSERT_EQ(Entradas(), (QStringList{"REVISION LARGA", "REVISION SIN CODIGO"}));
    // The row's text ends in fifty spaces and then the code, which keeps the code away from the
    // description.
    EXPECT_TRUE(c->LstBusqueda->item(0)->text().endsWith(QString(50, ' ') + largo));
    c->LstBusqueda->setCurrentRow(0);
    c->ObtieneCodigo(false);
    EXPECT_EQ(Host().elegidos.last(), largo);
    // Choosing hides the control, so it is shown again for the second row.
    c->show();
    c->LstBusqueda->setCurrentRow(1);
    c->ObtieneCodigo(false);
    EXPECT_EQ(Host().elegidos.last(), "");

    // Esc anywhere in the control gives up with an empty code.
    campo->setFocus();
    // F5 opens the control without adding a character to the field.
    QTest::keyClick(campo, Qt::Key_F5);
    ASSERT_TRUE(c->isVisible());
    QTest::keyClick(c->LstBusqueda, Qt::Key_Escape);
    EXPECT_EQ(Host().elegidos.last(), "");
    EXPECT_EQ(c->TxtBusqueda->text(), "");
    // The code before was already empty, so the last entry alone could not show that Esc reported
    // anything. Two choices and one Esc make exactly three.
    EXPECT_EQ(Host().elegidos.size(), 3);
}

TEST_F(BusquedaEnVentana, EnterDevuelveLoTecleadoOPreguntaPorElAlta) {
    QLineEdit* unidad = Host().Campo(QStringLiteral("V_TA_Unidad"), QPoint(10, 10));
    Host().Abre();
    unidad->setFocus();
    QTest::keyClick(unidad, Qt::Key_K);
    BusquedaCodigo* c = Host().control;
    ASSERT_TRUE(c->imgMas->isVisibleTo(c)) << "DEMO has the task of the small code tables";
    // Entries in the list: the typed text is the code, not the entry.
    ASSERT_FALSE(Entradas().isEmpty());
    // In the box, Enter hands back what was typed even with rows listed. To take a row's code the
    // user has to pick it in the list or press IMGOK.
    QTest::keyClick(c->TxtBusqueda, Qt::Key_Return);
    EXPECT_EQ(Host().elegidos.last(), "k");
    // Four characters or fewer never ask.
    unidad->setFocus();
    QTest::keyClick(unidad, Qt::Key_F5);
    // Four characters is the longest text that goes back without a question, though nothing was
    // found. "zzzzz" below, with one more, is the first that asks.
    c->TxtBusqueda->setText(QStringLiteral("zzzz"));
    QTest::keyClick(c->TxtBusqueda, Qt::Key_Return);
    EXPECT_EQ(Host().elegidos.last(), "zzzz");
    EXPECT_TRUE(guion->mostrados().isEmpty());
    // Nothing found and longer: asked; No hands the text back.
    unidad->setFocus();
    QTest::keyClick(unidad, Qt::Key_F5);
    c->TxtBusqueda->setText(QStringLiteral("zzzzz"));
    // The answer is prepared before the key, because the message appears and is answered while the
    // key is being handled.
    guion->Responde(dlg::vbNo);
    QTest::keyClick(c->TxtBusqueda, Qt::Key_Return);
    ASSERT_EQ(guion->mostrados().size(), 1);
    // The first line of the question is the table's name without its V_TA_ prefix.
    EXPECT_EQ(guion->mostrados()[0].texto, "Unidad\r\nDesea dar de alta un registro nuevo?");
    EXPECT_EQ(guion->mostrados()[0].titulo, "Aviso al operador");
    EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbYesNo);
    EXPECT_EQ(Host().elegidos.last(), "zzzzz");
    // The cross gives up.
    unidad->setFocus();
    QTest::keyClick(unidad, Qt::Key_F5);
    QTest::mouseClick(c->ImgX, Qt::LeftButton);
    EXPECT_EQ(Host().elegidos.last(), "");
}

TEST_F(BusquedaEnVentana, ClicEnLaListaNoVuelveABuscar) {
    QLineEdit* pais = Host().Campo(QStringLiteral("TA_PAISES"), QPoint(10, 10));
    Host().Abre();
    pais->setFocus();
    QTest::keyClick(pais, Qt::Key_U);
    BusquedaCodigo* c = Host().control;
    // A single "u" matches anywhere in the name, not just at the start, which gives three rows to
    // click on.
    ASSERT_EQ(Entradas(), (QStringList{"PARAGUAY", "PERU", "URUGUAY"}));
    // Counted before the click, so the comparison below covers the click alone.
    const int antes = static_cast<int>(Busquedas().size());
    QListWidgetItem* item = c->LstBusqueda->item(2);
    // A list gets its mouse events in its viewport, and visualItemRect is in the viewport's
    // coordinates.
    QTest::mouseClick(c->LstBusqueda->viewport(), Qt::LeftButton, {}, c->LstBusqueda->visualItemRect(item).center());
    // The click writes the description in the box. Were that change treated like typing, a new
    // search for URUGUAY would leave one row instead of the three checked below.
    EXPECT_EQ(c->TxtBusqueda->text(), "URUGUAY");
    EXPECT_EQ(Busquedas().size(), antes) << "the click's own change does not search";
    EXPECT_EQ(Entradas().size(), 3);
    // IMGOK gives the code of the chosen row, not the text in the box: "2" and not "URUGUAY".
    QTest::mouseClick(c->IMGOK, Qt::LeftButton);
    EXPECT_EQ(Host().elegidos.last(), "2");
}

TEST_F(BusquedaEnVentana, NoSeOfreceSinTablaNiConLosInterruptores) {
    // A control with no window, to follow when the connection opens and when the switches are
    // read.
    BusquedaCodigo c;
    c.setGConnString(db->gConnString);
    QString tb = QStringLiteral("OTRA_TABLA");
    // The table is refused, but asking has already opened the connection, as the next line shows.
    EXPECT_FALSE(c.BusquedaDisponible(tb));
    EXPECT_TRUE(c.ConexionAbierta());
    QString aux = QStringLiteral("x");
    // A key that is not there gives one space, not an empty text, and clears the auxiliary value:
    // the "x" put in beforehand is gone.
    EXPECT_EQ(c.sp_Cfg(QStringLiteral("NoExisteEstaClave"), aux), " ");
    EXPECT_EQ(aux, "");
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'DeshabilitaBusquedaCodigoArt', 'si', 'aux')"));
    EXPECT_EQ(c.sp_Cfg(QStringLiteral("DeshabilitaBusquedaCodigoArt"), aux), "si");
    EXPECT_EQ(aux, "aux");
    // The switches are read when the connection opens: a new control sees them.
    BusquedaCodigo d;
    d.setGConnString(db->gConnString);
    tb = QStringLiteral("V_MA_ARTICULOS");
    // The first call answers from the definition and then opens the connection, which reads the
    // switch. The same question is refused from the second call on, as checked two lines below.
    EXPECT_TRUE(d.BusquedaDisponible(tb)) << "the first definition comes before the connection";
    EXPECT_TRUE(d.DeshabilitarBCArticulos);
    EXPECT_FALSE(d.BusquedaDisponible(tb));
    tb = QStringLiteral("TA_PAISES");
    // The articles switch leaves the other tables available.
    EXPECT_TRUE(d.BusquedaDisponible(tb));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'DeshabilitaBusquedaCodigo', 'SI', '')"));
    BusquedaCodigo e;
    e.setGConnString(db->gConnString);
    // Opening the connection by hand reads the switches before the first question, so here the
    // first answer is already no, for TA_PAISES too. The values "si" and "SI" both count as on.
    e.AbrirConexion();
    EXPECT_TRUE(e.DeshabilitarBCTodos);
    EXPECT_FALSE(e.BusquedaDisponible(tb));
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(BusquedaEnVentana, ConexionesQueNoAbren) {
    BusquedaCodigo c;
    QString tb = QStringLiteral("TA_PAISES");
    // Whether a table has a search comes from the definition, so it is answered yes even with no
    // connection.
    EXPECT_TRUE(c.BusquedaDisponible(tb));
    EXPECT_FALSE(c.ConexionAbierta()) << "no connection text: nothing opened, nothing shown";
    c.Buscar = QStringLiteral("ar");
    // Searching with no connection leaves the list empty and raises no message.
    c.Busqueda();
    EXPECT_EQ(c.LstBusqueda->count(), 0);
    // A text that names no database fails with one message, answered with Abort, and the
    // connection stays closed.
    c.setGConnString(QStringLiteral("Server=;UId=DEMO;"));
    guion->Responde(dlg::vbAbort);
    c.AbrirConexion();
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.startsWith("Ha ocurrido el Siguiente Error (5) "));
    EXPECT_TRUE(guion->mostrados()[0].titulo.endsWith(" Aviso al operador!!! "));
    EXPECT_FALSE(c.ConexionAbierta());
    // The folder does not exist, so the file can be neither opened nor created. The space before
    // the equals sign is part of the case. This second failure adds one message, which makes two.
    c.setGConnString(QStringLiteral("Server=;Database =/no/esta.sqlite;"));
    guion->Responde(dlg::vbAbort);
    c.AbrirConexion();
    EXPECT_EQ(guion->mostrados().size(), 2);
    EXPECT_FALSE(c.ConexionAbierta());
}

TEST_F(BusquedaEnVentana, Calendario) {
    // The clock is fixed before the control opens, because the calendar starts at the current
    // month with today's day checked.
    vb::FijaAhora(QDateTime(QDate(2024, 2, 14), QTime(9, 0)));
    QLineEdit* fecha = Host().Campo(QStringLiteral("FECHA"), QPoint(10, 10), 90);
    Host().Abre();
    fecha->setFocus();
    QTest::keyClick(fecha, Qt::Key_1);
    BusquedaCodigo* c = Host().control;
    ASSERT_TRUE(c->isVisible());
    ASSERT_TRUE(c->Calendar->isVisibleTo(c));
    EXPECT_FALSE(c->LstBusqueda->isVisibleTo(c));
    // The control takes the calendar's width here, not the 260 pixels of a list.
    EXPECT_EQ(c->width(), c->Calendar->width());
    EXPECT_EQ(c->CmbMes->currentText(), "Febrero");
    EXPECT_EQ(c->CmbAño->currentText(), "2024");
    EXPECT_EQ(c->CmbAño->count(), 120);
    // February 2024: Thursday the 1st, 29 days.
    EXPECT_EQ(c->OptDia(3)->text(), ".");
    // Buttons run in weeks from Sunday, button 0. Thursday is column 4, so day d is in button 4 +
    // d - 1: the 1st in 4 and the 29th in 32. Buttons outside the month show a dot and are
    // disabled.
    EXPECT_FALSE(c->OptDia(3)->isEnabled());
    EXPECT_EQ(c->OptDia(4)->text(), "1");
    EXPECT_EQ(c->OptDia(32)->text(), "29");
    EXPECT_EQ(c->OptDia(33)->text(), ".");
    // IndCaption finds a button by its text, which for the 14th is number 17 this month.
    EXPECT_TRUE(c->OptDia(c->IndCaption(QStringLiteral("14")))->isChecked());
    EXPECT_EQ(c->OptDia(6)->property("ForeColor").toInt(), BusquedaCodigo::kRojo) << "Saturday the 3rd";
    EXPECT_EQ(c->OptDia(7)->property("ForeColor").toInt(), BusquedaCodigo::kRojo) << "Sunday the 4th";
    EXPECT_EQ(c->OptDia(5)->property("ForeColor").toInt(), BusquedaCodigo::kAzul);
    // Button 0 is in the Sunday column but has no day this month, so it is black and not red.
    EXPECT_EQ(c->OptDia(0)->property("ForeColor").toInt(), BusquedaCodigo::kNegro);
    // Rebuilding must also clear what the month before left: the 28th is in 3 + 27 = 30, and 31,
    // which held a day of February 2024, shows a dot again.
    c->ArmarAlmanaque(2, 2023);  // Wednesday, 28 days
    EXPECT_EQ(c->OptDia(3)->text(), "1");
    EXPECT_EQ(c->OptDia(30)->text(), "28");
    EXPECT_EQ(c->OptDia(31)->text(), ".");
    // The longest layout: from column 6 the 31st falls in 6 + 30 = 36, the second button of the
    // sixth row.
    c->ArmarAlmanaque(3, 2025);  // 31 days from a Saturday: the sixth row
    EXPECT_EQ(c->OptDia(6)->text(), "1");
    EXPECT_EQ(c->OptDia(36)->text(), "31");
    EXPECT_EQ(c->OptDia(35)->text(), "30");
    c->ArmarAlmanaque(9, 2024);  // a Sunday the 1st starts in button 0
    EXPECT_EQ(c->OptDia(0)->text(), "1");
    EXPECT_EQ(c->IndCaption(QStringLiteral("7")), 6);

    // The typed mask: eight digits give the date, and the calendar moves to it.
    c->TxtBusqueda->clear();
    c->TxtBusqueda->setCursorPosition(0);
    // The mask drops the x and puts in the slashes itself, so nine keys give a date of ten
    // characters. Once it is complete, the month, the year and the checked day follow it.
    QTest::keyClicks(c->TxtBusqueda, QStringLiteral("1508x2023"));
    EXPECT_EQ(c->TxtBusqueda->text(), "15/08/2023");
    EXPECT_EQ(c->CmbMes->currentText(), "Agosto");
    EXPECT_EQ(c->CmbAño->currentText(), "2023");
    EXPECT_TRUE(c->OptDia(c->IndCaption(QStringLiteral("15")))->isChecked());

    // A day clicked writes the whole date; double-clicked hands it back.
    c->CmbMes->setCurrentText(QStringLiteral("Marzo"));
    c->CmbAño->setCurrentText(QStringLiteral("2024"));
    // Leaves the grid in the same month as the two combos before a day is clicked. The 1st of
    // March 2024 is a Friday, column 5, so the 5th is in button 9.
    c->ArmarAlmanaque(3, 2024);
    QTest::mouseClick(c->OptDia(c->IndCaption(QStringLiteral("5"))), Qt::LeftButton);
    // Day and month are written with two digits, the same form the typed mask gives.
    EXPECT_EQ(c->TxtBusqueda->text(), "05/03/2024");
    QTest::mouseDClick(c->OptDia(c->IndCaption(QStringLiteral("12"))), Qt::LeftButton);
    // The double click finishes the choice: the date goes to the host and to the field, and the
    // calendar closes.
    EXPECT_EQ(Host().elegidos.last(), "12/03/2024");
    EXPECT_EQ(fecha->text(), "12/03/2024");
    EXPECT_FALSE(c->Calendar->isVisibleTo(c));
}

}  // namespace
