// The category and family trees of the item lookup: node keys, texts and nesting from their
// sources, repeated keys, the widget filled from the nodes, and a node click turned into the
// item query's filters and column level.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "common/BaseDePrueba.h"
#include "items/lookup/ArbolArticulos.h"

namespace {

using arbol::Nodo;

// Builds the source in memory, so the loaders can be run on exact rows without a database. A field
// left out of campos is missing for the loader too; the failed-step test below relies on that to
// make a read fail with 3265.
Recordset Fuente(const QStringList& campos, const QVector<QVector<QVariant>>& filas) {
    Recordset rs;
    rs.Carga(campos, filas, nullptr, QString());
    return rs;
}

// "key>parent" for each node, in order (the root as "key>").
QStringList Forma(const QVector<Nodo>& nodos) {
    QStringList r;
    for (const Nodo& n : nodos) r << n.clave + u'>' + n.padre;
    return r;
}

const QVariant N;  // Null

// An empty source gives no nodes here, not even the root. Blank and Null codes share the key part
// NULL, and codes lose their outer spaces: "03 " gives D|03|. Keys that differ only in case count
// as one, so the third row of that case adds no second category, yet its type names its parent as
// D|Ab|, in its own row's spelling. Whatever attaches nodes to parents must therefore ignore case.
TEST(ArbolRubros, ClavesTextosYRepetidos) {
    const QStringList campos{"idRubro", "idTipo", "DescrRubros", "DescrTipo"};
    const struct Caso {
        const char* nombre;
        QVector<QVector<QVariant>> filas;
        QStringList forma;
        QStringList textos;
    } casos[] = {
        {"vacia", {}, {}, {}},
        {"dos niveles",
         {{"01", "05", "ALMACEN", "ACME"}, {"01", "06", "ALMACEN", "SOL"}, {"02", "05", "BEBIDAS", "ACME"}},
         {"D|>", "D|01|>D|", "D|01|05|>D|01|", "D|01|06|>D|01|", "D|02|>D|", "D|02|05|>D|02|"},
         {"(Todos)", "01-ALMACEN", "05-ACME", "06-SOL", "02-BEBIDAS", "05-ACME"}},
        {"en blanco y nulos",
         {{N, N, N, N}, {" ", "07", N, "X"}, {"03 ", "", "C", N}},
         {"D|>", "D|NULL|>D|", "D|NULL|NULL|>D|NULL|", "D|NULL|07|>D|NULL|", "D|03|>D|", "D|03|NULL|>D|03|"},
         {"(Todos)", "(Sin Rubro Asociado)", "(Sin Marca Asociada)", "07-X", "03-C", "(Sin Marca Asociada)"}},
        {"mayusculas iguales",
         {{"ab", "t1", "A", "T"}, {"AB", "T1", "A", "T"}, {"Ab", "t2", "A", "U"}},
         {"D|>", "D|ab|>D|", "D|ab|t1|>D|ab|", "D|Ab|t2|>D|Ab|"},
         {"(Todos)", "ab-A", "t1-T", "t2-U"}},
        // A category met again after another (blank and Null apart in the order): its key is
        // in the tree already, so that node is skipped; the type under it still goes in.
        {"clave repetida",
         {{N, "01", N, "A"}, {"05", "01", "E", "A"}, {"", "02", N, "B"}},
         {"D|>", "D|NULL|>D|", "D|NULL|01|>D|NULL|", "D|05|>D|", "D|05|01|>D|05|", "D|NULL|02|>D|NULL|"},
         {"(Todos)", "(Sin Rubro Asociado)", "01-A", "05-E", "01-A", "02-B"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Recordset rs = Fuente(campos, c.filas);
        const QVector<Nodo> nodos = arbol::CargarRubros(rs, false);
        // The order counts as well as the keys: a node has to come after its parent, since the
        // widget is filled in this sequence.
        EXPECT_EQ(Forma(nodos), c.forma);
        QStringList textos;
        for (const Nodo& n : nodos) textos << n.texto;
        EXPECT_EQ(textos, c.textos);
    }
}

// With the flag on, a third level of suppliers goes under the type. The third row brings p1 from
// another family, but the family is no part of the key and P1 is already under 01 and 05, so it
// adds nothing. Four rows end as seven nodes, the root included.
TEST(ArbolRubros, ProveedoresEnModoCompras) {
    const QStringList campos{"idRubro", "idTipo", "idfamilia", "Proveedor", "DescrRubros", "DescrTipo", "razon_social"};
    Recordset rs = Fuente(campos, {{"01", "05", "F1", "P1", "R", "T", "PROVEEDOR UNO"},
                                   {"01", "05", "F1", "P2", "R", "T", "PROVEEDOR DOS"},
                                   {"01", "05", "F2", "p1", "R", "T", "PROVEEDOR UNO"},
                                   {"01", "06", "F2", N, "R", "U", N}});
    const QVector<Nodo> nodos = arbol::CargarRubros(rs, true);
    EXPECT_EQ(Forma(nodos), (QStringList{"D|>", "D|01|>D|", "D|01|05|>D|01|", "D|01|05|P1|>D|01|05|", "D|01|05|P2|>D|01|05|",
                                         "D|01|06|>D|01|", "D|01|06|NULL|>D|01|06|"}));
    // Index 3 is the first supplier: the root, the category and the type come before it.
    EXPECT_EQ(nodos[3].texto, "P1-PROVEEDOR UNO");
    EXPECT_EQ(nodos[3].imagen, 3);
    EXPECT_EQ(nodos.last().texto, "(Sin Proveedor Asociado)");
}

// The parent is found from the code lengths in row order. With 1, 11, 111, 2 the code grows twice,
// so each longer one goes under the one before, and 2 drops back to the root. An empty code
// becomes ANULL and takes no children: the 01 after it hangs from the root. A repeated code is
// skipped without upsetting the place of the next row.
TEST(ArbolFamilias, AnidadasPorLargoDeCodigo) {
    const struct Caso {
        const char* nombre;
        QVector<QVector<QVariant>> filas;
        QStringList forma;
    } casos[] = {
        {"vacia", {}, {"A>"}},
        {"por prefijo",
         {{"01", "UNO"}, {"0101", "UNO A"}, {"0102", "UNO B"}, {"02", "DOS"}},
         {"A>", "A01>A", "A0101>A01", "A0102>A01", "A02>A"}},
        // Only the lengths count: a longer code after a shorter one is its child.
        {"solo largos", {{"01", "X"}, {"0299", "Y"}, {"03", "Z"}}, {"A>", "A01>A", "A0299>A01", "A03>A"}},
        {"tres niveles", {{"1", "a"}, {"11", "b"}, {"111", "c"}, {"2", "d"}}, {"A>", "A1>A", "A11>A1", "A111>A11", "A2>A"}},
        {"codigo vacio", {{N, N}, {"01", "X"}, {"0101", "Y"}}, {"A>", "ANULL>A", "A01>A", "A0101>A01"}},
        {"repetida", {{"01", "X"}, {"01", "Y"}, {"02", "Z"}}, {"A>", "A01>A", "A02>A"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Recordset rs = Fuente({"IDFAMILIA", "DESCRIPCION"}, c.filas);
        EXPECT_EQ(Forma(arbol::CargarFamilias(rs)), c.forma);
    }
    // The root and the empty code have fixed texts, and a family joins code and description with "
    // - ", where categories use a bare hyphen.
    Recordset rs = Fuente({"IDFAMILIA", "DESCRIPCION"}, {{N, N}, {"01", "UNO"}});
    const QVector<Nodo> n = arbol::CargarFamilias(rs);
    EXPECT_EQ(n[0].texto, "(Todas)");
    EXPECT_EQ(n[1].texto, "(Sin Familia Asociada)");
    EXPECT_EQ(n[2].texto, "01 - UNO");
}

TEST(ArbolFamilias, ElWidgetGuardaOrdenYClaves) {
    QTreeWidget t;
    Recordset rs = Fuente({"IDFAMILIA", "DESCRIPCION"}, {{"01", "UNO"}, {"0101", "A"}, {"0102", "B"}, {"02", "DOS"}});
    // The result counts the items added: the root and four families.
    EXPECT_EQ(arbol::LlenaArbol(&t, arbol::CargarFamilias(rs)), 5);
    ASSERT_EQ(t.topLevelItemCount(), 1);
    QTreeWidgetItem* raiz = t.topLevelItem(0);
    EXPECT_TRUE(raiz->isExpanded());
    ASSERT_EQ(raiz->childCount(), 2);
    EXPECT_EQ(raiz->child(0)->text(0), "01 - UNO");
    EXPECT_EQ(raiz->child(1)->text(0), "02 - DOS");
    ASSERT_EQ(raiz->child(0)->childCount(), 2);
    EXPECT_EQ(arbol::ClaveDe(raiz->child(0)->child(1)), "A0102");
    EXPECT_EQ(raiz->child(0)->data(0, arbol::kRolImagen).toInt(), 1);
    // The key is found although it is typed in lower case, which agrees with the loaders treating
    // such keys as equal.
    EXPECT_EQ(arbol::ItemDeClave(&t, "a0101"), raiz->child(0)->child(0));
    // A refill starts afresh; a node whose key is there already is not added twice.
    EXPECT_EQ(arbol::LlenaArbol(&t, {{"D|", "(Todos)", 0, "", ""}, {"D|x|", "x", 1, "D|", ""}, {"D|X|", "X", 1, "D|", ""}}), 2);
    // D|X| matches D|x|, so one child remains and the call above returned 2, not 3. The root is
    // asked from the widget again because the items of the first fill are gone.
    EXPECT_EQ(t.topLevelItem(0)->childCount(), 1);
}

TEST(ArbolRubros, LaRaizNoSeCierraNiSeEdita) {
    QTreeWidget t;
    // Set while the tree is still empty, so it has to work for a root that arrives later with a
    // fill.
    arbol::FijaRaizAbierta(&t);
    arbol::LlenaArbol(&t, {{"D|", "(Todos)", 0, "", ""}, {"D|01|", "01-A", 1, "D|", ""}, {"D|01|02|", "02-B", 2, "D|01|", ""}});
    // The category is opened first so that collapsing it really changes its state; otherwise the
    // check that it stays closed would prove nothing.
    t.topLevelItem(0)->child(0)->setExpanded(true);
    t.collapseItem(t.topLevelItem(0));
    t.collapseItem(t.topLevelItem(0)->child(0));
    EXPECT_TRUE(t.topLevelItem(0)->isExpanded());
    EXPECT_FALSE(t.topLevelItem(0)->child(0)->isExpanded());
    EXPECT_EQ(t.editTriggers(), QAbstractItemView::NoEditTriggers);
}

// A key is cut at its bars into category, type and supplier, and the deepest part present sets the
// level: 5 for the root or a category, 3 with a type, 2 with a supplier. Padding is kept, so "D|
// 1|  5|" filters by " 1" and "  5". NULL passes through as text. A family key loses just its
// leading A and stays at level 5.
TEST(ArbolRubros, ClaveAFiltrosYNivel) {
    const struct Caso {
        const char* clave;
        bool familia;
        const char *rubro, *tipo, *fam, *proveedor;
        int nivel;
    } casos[] = {
        {"D|", false, "", "", "", "", 5},
        {"D|01|", false, "01", "", "", "", 5},
        {"D|01|05|", false, "01", "05", "", "", 3},
        {"D|01|05|0003|", false, "01", "05", "", "0003", 2},
        {"D|NULL|NULL|", false, "NULL", "NULL", "", "", 3},
        {"D| 1|  5|", false, " 1", "  5", "", "", 3},
        {"A", true, "", "", "", "", 5},
        {"ANULL", true, "", "", "NULL", "", 5},
        {"A0101", true, "", "", "0101", "", 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        const arbol::FiltroArbol f = c.familia ? arbol::FiltroDeFamilia(c.clave) : arbol::FiltroDeRubro(c.clave);
        EXPECT_EQ(f.rubro, c.rubro);
        EXPECT_EQ(f.tipo, c.tipo);
        EXPECT_EQ(f.familia, c.fam);
        EXPECT_EQ(f.proveedor, c.proveedor);
        EXPECT_EQ(f.nivel, c.nivel);
        // A click fills the code filters and the level alone; the other search settings stay at
        // their neutral values.
        EXPECT_TRUE(f.condicion.isEmpty());
        EXPECT_FALSE(f.busqueda);
        EXPECT_FALSE(f.repetirUltimaConsulta);
    }
    // The query's own rule: the last filter given decides; a family with a brand lists at 4.
    EXPECT_EQ(arbol::NivelDeFiltros("01", "05", "F", ""), 4);
    // With a category alone, the level stays at 5 when the fifth argument is true.
    EXPECT_EQ(arbol::NivelDeFiltros("01", "", "", "", true), 5);
}

// The trees from the schema's sources, on the test's engine.
class ArbolesDeLaBase : public BaseDePrueba {};

TEST_F(ArbolesDeLaBase, RubrosProveedoresYFamilias) {
    Ejecuta("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('  1', 'ALMACEN')");
    Ejecuta("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('  5', 'ACME')");
    Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('P01', 'PROVEEDOR SA')");
    Ejecuta("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('01', 'UNO'), ('0101', 'UNO A'), ('02', 'DOS')");
    Ejecuta("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDRUBRO, IDTIPO, IDFAMILIA, CUENTAPROVEEDOR) VALUES "
            "('A1', 'UNO', '  1', '  5', '01', 'P01'), ('A2', 'DOS', '  1', '  5', '0101', 'P01'), "
            "('A3', 'TRES', NULL, NULL, NULL, NULL)");
    // A1 and A2 share category and type, so three articles give five nodes: the root, two
    // categories and a type under each. The stored codes are padded with spaces, and the keys come
    // out trimmed.
    const QVector<Nodo> rubros = arbol::LeeRubros(false);
    QStringList claves;
    for (const Nodo& n : rubros) claves << n.clave;
    ASSERT_EQ(rubros.size(), 5);
    // Presence is checked and not position, since PostgreSQL and SQLite differ by default in where
    // they sort Nulls.
    EXPECT_TRUE(claves.contains("D|1|5|"));
    EXPECT_TRUE(claves.contains("D|NULL|NULL|"));
    EXPECT_TRUE(claves.contains("D|1|"));
    const QVector<Nodo> proveedores = arbol::LeeRubros(true);
    claves.clear();
    for (const Nodo& n : proveedores) claves << n.clave + u'=' + n.texto;
    EXPECT_TRUE(claves.contains("D|1|5|P01|=P01-PROVEEDOR SA")) << claves.join(u' ').toStdString();
    EXPECT_TRUE(claves.contains("D|NULL|NULL|NULL|=(Sin Proveedor Asociado)"));
    // The five nodes above plus one supplier under each type.
    EXPECT_EQ(proveedores.size(), 7);
    EXPECT_EQ(Forma(arbol::LeeFamilias()), (QStringList{"A>", "A01>A", "A0101>A01", "A02>A"}));
}

// The two loaders differ on an empty source: the categories give nothing at all, while the
// families still give their root.
TEST_F(ArbolesDeLaBase, SinArticulosNiFamilias) {
    EXPECT_TRUE(arbol::LeeRubros(false).isEmpty());
    EXPECT_EQ(Forma(arbol::LeeFamilias()), QStringList{"A>"});
}

// A failed step of a load: a repeated key, a type mismatch or a missing object pass silently;
// any other error asks the common box under the loader's name, whose answer retries the step,
// goes on with the next one or ends the load with the nodes built so far.
TEST_F(ArbolesDeLaBase, ErroresDeLaCargaSegunLaRespuesta) {
    for (const long long numero : {35602LL, 13LL, 91LL}) {
        ErrorBD e;
        e.Number = numero;
        EXPECT_EQ(arbol::AnteErrorDe(QStringLiteral("CargarRubros"))(ExcepcionBD(e)), DecisionPaso::Seguir) << numero;
    }
    EXPECT_TRUE(guion->mostrados().isEmpty());

    // The type's description is missing from the source: every type step fails (3265).
    const QVector<QVector<QVariant>> filas{{"01", "05", "A"}, {"01", "06", "A"}, {"02", "05", "B"}};
    // Ignore drops the failed type and goes on, so three rows ask three times and both categories
    // stay. Abort ends the load at the first type, before 02 is reached. Retry runs the same step
    // again, which fails again; Ignore then passes to the second row, and Cancel there ends the
    // load as Abort does.
    const struct Caso {
        const char* nombre;
        QList<int> respuestas;
        QStringList forma;
    } casos[] = {
        {"ignorar", {dlg::vbIgnore, dlg::vbIgnore, dlg::vbIgnore}, {"D|>", "D|01|>D|", "D|02|>D|"}},
        {"abortar", {dlg::vbAbort}, {"D|>", "D|01|>D|"}},
        {"reintentar", {dlg::vbRetry, dlg::vbIgnore, dlg::vbCancel}, {"D|>", "D|01|>D|"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The boxes shown pile up over the whole test, so each case looks at those after this
        // mark.
        const qsizetype antes = guion->mostrados().size();
        for (int r : c.respuestas) guion->Responde(r);
        Recordset rs = Fuente({"idRubro", "idTipo", "DescrRubros"}, filas);
        EXPECT_EQ(Forma(arbol::CargarRubros(rs, false)), c.forma);
        const QList<dlg::Mostrado> vistos = guion->mostrados().mid(antes);
        ASSERT_EQ(vistos.size(), c.respuestas.size());
        for (const dlg::Mostrado& m : vistos) {
            EXPECT_TRUE(m.titulo.contains(QStringLiteral("CargarRubros"))) << m.titulo.toStdString();
            EXPECT_TRUE(m.texto.contains(QStringLiteral("3265")));
        }
        // An answer left over would mean fewer questions than expected, and would reach the next
        // case's boxes.
        EXPECT_EQ(guion->pendientes(), 0);
    }

    // The family source without descriptions: each row asks under the family loader's name.
    const qsizetype antes = guion->mostrados().size();
    // Row 01 is ignored and row 0101 ends the load, so 02 is not asked about. The root remains
    // because it goes in before the rows.
    guion->Responde(dlg::vbIgnore).Responde(dlg::vbAbort);
    Recordset rs = Fuente({"IDFAMILIA"}, {{"01"}, {"0101"}, {"02"}});
    EXPECT_EQ(Forma(arbol::CargarFamilias(rs)), QStringList{"A>"});
    ASSERT_EQ(guion->mostrados().size(), antes + 2);
    EXPECT_TRUE(guion->mostrados().last().titulo.contains(QStringLiteral("ArmarTreeVAutomatico")));
}

}  // namespace
