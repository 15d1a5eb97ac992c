// The article query of the lookup screen: each statement as the corpus records it, run on the
// engine under test, and typed texts that would break the statement taken as plain data.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "access/Recordset.h"
#include "access/dialecto/Dialecto.h"
#include "common/BaseDePrueba.h"
#include "common/CorpusSql.h"
#include "items/lookup/ConsultaArticulos.h"

namespace {

// The corpus pads codes that are not numbers to their width; the project's AjustaLargo leaves
// them as they are, which the engines compare alike.
QString SinRelleno(QString s) {
    // Matches a quoted code that starts with a letter, holds no blank and is followed by padding:
    // 'ABC   ' becomes 'ABC'. A number padded on the left, such as '   1', and a text with inner
    // blanks, such as 'TORNILLO 8MM', stay as they are.
    static const QRegularExpression kCodigo(QStringLiteral("'([A-Za-z][^' ]*) +'"));
    return s.replace(kCodigo, QStringLiteral("'\\1'"));
}

QString DelCorpus(const QString& comentario) {
    return SinRelleno(TextoDelCorpus(QStringLiteral("17.sql"), comentario));
}

class ConsultaArticulos_ : public BaseDePrueba {
protected:
    // Set in the constructor because the test framework runs it before SetUp.
    ConsultaArticulos_() { conDemo = true; }
    // The codes the statement lists, in code order; -1 rows when it does not run.
    QStringList Codigos(QString sql) {
        Recordset rs;
        db->AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        EXPECT_EQ(rs.State(), Recordset::adStateOpen) << sql.toStdString();
        QStringList r;
        // The state is tested before each row, so a statement that failed to open records its
        // failure above and then gives an empty list instead of reading a closed recordset.
        for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext())
            r << rs.Campo(QStringLiteral("IdArticulo")).toString().trimmed();
        db->CierraRecordset(rs);
        // Sorting here makes the result independent of the order in which the engine returns the
        // rows, so the expected lists have to be written in code order.
        r.sort();
        return r;
    }
    // An empty bar code, or the word NULL as category or brand, goes into the statement as a bare
    // SQL NULL; other values are quoted by SQLValue. The three suspension flags start at 0.
    void Articulo(const QString& codigo, const QString& descripcion, const QString& barra = QString(),
                  const QString& rubro = QStringLiteral("NULL"), const QString& tipo = QStringLiteral("NULL")) {
        // All five values go in through one arg call. Chained calls would search the text already
        // inserted for markers again, and the codes and descriptions used here contain percent
        // signs.
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA, IDRUBRO, IDTIPO, IDUNIDAD, "
                               "PRESENTACION, COSTO, PRECIO1, SUSPENDIDO, SUSPENDIDOV, SUSPENDIDOC) VALUES (%1, %2, %3, %4, %5, "
                               "'UN', 'CAJA', 10, 20, 0, 0, 0)")
                    .arg(db->SQLValue(codigo), db->SQLValue(descripcion), barra.isEmpty() ? QStringLiteral("NULL") : db->SQLValue(barra),
                         rubro == u"NULL" ? rubro : db->SQLValue(rubro), tipo == u"NULL" ? tipo : db->SQLValue(tipo)));
    }
};

// comentario is also the tail of the corpus label, so changing its wording breaks the lookup of
// the expected statement. condicion is not validated: a word that the chain in the test does not
// know leaves the condition empty.
struct CasoSentencia {
    const char* comentario;
    PedidoArticulos pedido;
    const char* condicion;  // which search made the condition: "barra", "contiene", "comienza", "filtros", "" (none)
    const char* texto;
};

TEST_F(ConsultaArticulos_, CadaFormaDeLaSentenciaEsLaDelCorpusYCorreEnElMotor) {
    // Takes the codes in the order category, brand, family, supplier. The iterator is advanced
    // four times without a check, so the list must always hold four entries.
    auto pedido = [](std::initializer_list<QString> codigos, bool busqueda, bool ventas, bool compras, bool proveedores,
                     const char* lista) {
        PedidoArticulos p;
        auto it = codigos.begin();
        p.Rubro = *it++;
        p.Tipo = *it++;
        p.Familia = *it++;
        p.Proveedor = *it++;
        p.Busqueda = busqueda;
        p.EsVentas = ventas;
        p.EsCompras = compras;
        p.pListasCompras = proveedores;
        p.lista = QString::fromLatin1(lista);
        return p;
    };
    // An empty text stands for a filter that is not given.
    const QString v;
    const CasoSentencia casos[] = {
        {"bar-code box", pedido({v, v, v, v}, true, true, false, false, ""), "barra", "7790001000012"},
        {"quick search \"Contiene\", price list given", pedido({v, v, v, v}, true, true, false, false, "1"), "contiene", "TORNILLO 8MM"},
        {"quick search \"Comienza Con\"", pedido({v, v, v, v}, true, true, false, false, ""), "comienza", "TORNILLO 8"},
        {"filtered search, three boxes", pedido({v, v, v, v}, true, true, false, false, ""), "filtros", ""},
        {"filtered search with no box filled", pedido({v, v, v, v}, true, true, false, false, ""), "", ""},
        {"supplier mode, supplier-name filter", pedido({v, v, v, v}, true, false, true, true, ""), "proveedor", "FERRETERA"},
        {"category tree node: category given, brand \"NULL\"",
         pedido({QStringLiteral("R1"), QStringLiteral("NULL"), v, v}, false, true, false, false, ""), "", ""},
        {"category tree node in supplier mode",
         pedido({QStringLiteral("R1"), QStringLiteral("A"), v, QStringLiteral("P00045")}, false, false, true, true, ""), "", ""},
        {"category \"NULL\", neither sales nor purchases", pedido({QStringLiteral("null"), v, v, v}, false, false, false, false, ""), "", ""},
        {"family tree node: LIKE prefix", pedido({v, v, QStringLiteral("01"), v}, false, true, false, false, ""), "", ""},
    };
    for (const CasoSentencia& c : casos) {
        SCOPED_TRACE(c.comentario);
        // The table is const, so the condition is written into a copy of the request.
        PedidoArticulos p = c.pedido;
        const QString cond = QString::fromLatin1(c.condicion);
        const QString texto = QString::fromLatin1(c.texto);
        if (cond == u"barra") p.Where = CondicionCodigoBarra(*db, texto);
        else if (cond == u"contiene") p.Where = CondicionDescripcion(*db, texto, true);
        else if (cond == u"comienza") p.Where = CondicionDescripcion(*db, texto, false);
        else if (cond == u"filtros") {
            // Three boxes are filled at once, so the statement has to join their conditions as the
            // corpus does.
            FiltrosArticulos f;
            f.Codigo = QStringLiteral("ART0");
            f.DescripcionArticulo = QStringLiteral("TORNILLO");
            f.DescripcionTipo = QStringLiteral("ACME");
            p.Where = CondicionFiltros(*db, f, true, false);
        } else if (cond == u"proveedor") {
            FiltrosArticulos f;
            f.NombreProveedor = texto;
            p.Where = CondicionFiltros(*db, f, true, true);
        }
        const SentenciaArticulos s = ArmaSentenciaArticulos(*db, p);
        // An EXPECT, so that a statement whose text differs from the corpus is still run on the
        // engine below.
        EXPECT_EQ(s.sql, DelCorpus(QStringLiteral("cargarArticulos (") + QString::fromUtf8(c.comentario)));
        // The codes are not needed; the call is made for the check inside it that the statement
        // opens.
        Codigos(s.sql);
    }
    EXPECT_EQ(SentenciaStockArticulo(*db, QStringLiteral("ART001")), DelCorpus(QStringLiteral("cargarArticulos step 13.7")));
}

TEST_F(ConsultaArticulos_, ElNivelLoDecideElUltimoFiltroYUnaBusquedaListaTodo) {
    struct Caso {
        QString rubro, tipo, familia, proveedor;
        bool busqueda;
        int nivel;
    };
    const QString v;
    // Category alone gives level 5 and adding a brand gives 3; on top of those two, a family gives
    // 4 and a supplier 2. The last row repeats the supplier case with Busqueda set and returns to
    // 5, so a search overrides the filters.
    const Caso casos[] = {
        {QStringLiteral("R1"), v, v, v, false, 5},
        {QStringLiteral("R1"), QStringLiteral("A"), v, v, false, 3},
        {QStringLiteral("R1"), QStringLiteral("A"), QStringLiteral("01"), v, false, 4},
        {QStringLiteral("R1"), QStringLiteral("A"), v, QStringLiteral("P1"), false, 2},
        {v, v, QStringLiteral("01"), v, false, 5},  // a family alone
        {QStringLiteral("R1"), QStringLiteral("A"), v, QStringLiteral("P1"), true, 5},
    };
    for (const Caso& c : casos) {
        PedidoArticulos p;
        p.Rubro = c.rubro;
        p.Tipo = c.tipo;
        p.Familia = c.familia;
        p.Proveedor = c.proveedor;
        p.Busqueda = c.busqueda;
        EXPECT_EQ(ArmaSentenciaArticulos(*db, p).nivel, c.nivel) << c.rubro.toStdString() << c.tipo.toStdString();
    }
    // Without Busqueda a condition handed in is not used; the filters are what the caller gets back.
    PedidoArticulos p;
    p.Where = QStringLiteral("IdArticulo = 'X'");
    // The text NULL is the marker for articles without a brand and has to become IS NULL; compared
    // as a quoted value it would find none of them. The expected condition includes its leading
    // blank.
    p.Tipo = QStringLiteral("NULL");
    EXPECT_EQ(ArmaSentenciaArticulos(*db, p).where, QStringLiteral(" IdTipo IS NULL"));
}

TEST_F(ConsultaArticulos_, ElUsoDecideQueSuspensionSeExcluye) {
    Articulo(QStringLiteral("ZQ-V"), QStringLiteral("ZQPRUEBA VENTAS"));
    Articulo(QStringLiteral("ZQ-C"), QStringLiteral("ZQPRUEBA COMPRAS"));
    Articulo(QStringLiteral("ZQ-S"), QStringLiteral("ZQPRUEBA SUSPENDIDO"));
    // Each article gets exactly one flag, so a missing code points to the flag that excluded it.
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET SUSPENDIDOV = 1 WHERE IDARTICULO = 'ZQ-V'"));
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET SUSPENDIDOC = 1 WHERE IDARTICULO = 'ZQ-C'"));
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO = 'ZQ-S'"));
    struct Caso {
        bool ventas, compras;
        QStringList codigos;
    };
    // Sales drops ZQ-V, purchases drops ZQ-C, and with neither use both remain. ZQ-S carries the
    // general suspension and is expected in none of the lists.
    const Caso casos[] = {{true, false, {QStringLiteral("ZQ-C")}},
                          {false, true, {QStringLiteral("ZQ-V")}},
                          {false, false, {QStringLiteral("ZQ-C"), QStringLiteral("ZQ-V")}}};
    for (const Caso& c : casos) {
        PedidoArticulos p;
        p.Busqueda = true;
        // The prefix keeps the demo articles out of the result, which is compared in full.
        p.Where = CondicionDescripcion(*db, QStringLiteral("ZQPRUEBA"), false);
        p.EsVentas = c.ventas;
        p.EsCompras = c.compras;
        EXPECT_EQ(Codigos(ArmaSentenciaArticulos(*db, p).sql), c.codigos);
    }
}

TEST_F(ConsultaArticulos_, ApostrofesPorcientosYPuntoYComaSonDatos) {
    Articulo(QStringLiteral("ZQ'1"), QStringLiteral("TUBO 50% O'NEIL; X"), QStringLiteral("77'9;%"));
    // ZQ2 and ZQ3 are decoys. If the percent sign worked as a wildcard, "TUBO 50%" would also find
    // ZQ2; if the underscore did, "TUBO_" would also find the two descriptions that have a blank
    // in that place.
    Articulo(QStringLiteral("ZQ2"), QStringLiteral("TUBO 50 O NEIL X"));
    Articulo(QStringLiteral("ZQ3"), QStringLiteral("TUBO_50 X"));
    struct Caso {
        const char* nombre;
        QString where;
        QStringList codigos;
    };
    // Both fields carry special characters, so the apostrophe is tried in the code and, with the
    // percent sign and the semicolon, in the description.
    FiltrosArticulos f;
    f.DescripcionArticulo = QStringLiteral("50% O'NEIL;");
    f.Codigo = QStringLiteral("ZQ'");
    FiltrosArticulos g;
    g.DescripcionArticulo = QStringLiteral("TUBO_");
    const Caso casos[] = {
        {"bar code", CondicionCodigoBarra(*db, QStringLiteral("77'9;%")), {QStringLiteral("ZQ'1")}},
        {"contains", CondicionDescripcion(*db, QStringLiteral("50% O'NEIL;"), true), {QStringLiteral("ZQ'1")}},
        {"starts with", CondicionDescripcion(*db, QStringLiteral("TUBO 50%"), false), {QStringLiteral("ZQ'1")}},
        {"filters", CondicionFiltros(*db, f, true, false), {QStringLiteral("ZQ'1")}},
        {"underscore", CondicionFiltros(*db, g, false, false), {QStringLiteral("ZQ3")}},
        {"percent alone", CondicionDescripcion(*db, QStringLiteral("%"), true), {QStringLiteral("ZQ'1")}},
    };
    for (const Caso& c : casos) {
        PedidoArticulos p;
        p.Busqueda = true;
        p.EsVentas = true;
        p.Where = c.where;
        EXPECT_EQ(Codigos(ArmaSentenciaArticulos(*db, p).sql), c.codigos) << c.nombre;
    }
    // The family and supplier codes of the trees are quoted the same way.
    PedidoArticulos p;
    // No article has these codes, so the right answer is an empty list. A statement broken by the
    // quote would give an empty list too, but Codigos reports one that does not open.
    p.Familia = QStringLiteral("0'%");
    p.Proveedor = QStringLiteral("P';--");
    EXPECT_TRUE(Codigos(ArmaSentenciaArticulos(*db, p).sql).isEmpty());
}

TEST(ColumnaPrecio, SoloCostoOPrecioUnoAOcho) {
    // The number is read from the start of the trimmed text and the rest is dropped: "2;DROP" and
    // "2.5" both give 2, "03" gives 3. Without a leading number, or outside 1 to 8, the column is
    // Costo, so typed text does not reach the column name.
    const std::pair<const char*, const char*> casos[] = {
        {"0", "Costo"}, {"9", "Costo"}, {"-1", "Costo"}, {"", "Costo"}, {"X", "Costo"}, {"1", "Precio1"},
        {"3", "Precio3"}, {" 8 ", "Precio8"}, {"03", "Precio3"}, {"2;DROP", "Precio2"}, {"2.5", "Precio2"}};
    for (const auto& [clase, columna] : casos) EXPECT_EQ(ColumnaPrecio(QString::fromLatin1(clase)), QString::fromLatin1(columna)) << clase;
}

TEST(PrecioConRecargo, ElAumentoSeRedondeaACuatroDecimales) {
    EXPECT_EQ(PrecioConRecargo(Currency::DesdeEntero(100), 10), Currency::DesdeEntero(110));
    EXPECT_EQ(PrecioConRecargo(Currency::DesdeEntero(100), 0), Currency::DesdeEntero(100));
    // 0.3333 raised by 33.3333 percent is 0.44439989, which rounds to 0.4444; cutting it off after
    // four decimals would give 0.4443.
    EXPECT_EQ(PrecioConRecargo(*Currency::DesdeTexto(QStringLiteral("0.3333")), 33.3333).ToString(), QStringLiteral("0.4444"));
}

}  // namespace

// One article's stock reads that article's movements through their index, and never the whole
// movement table: the plan SQLite chooses for the row's statement, alone and by warehouse.
TEST_F(ConsultaArticulos_, ElStockDeUnArticuloLeeSoloSusMovimientos) {
    // EXPLAIN QUERY PLAN and the step texts compared below belong to SQLite.
    if (EnPostgres()) GTEST_SKIP() << "el plan que se mira es el de SQLite";
    // The second statement adds the warehouse, with its code padded to four characters, to show
    // that the extra condition does not cost the index.
    const QString sentencias[] = {
        SentenciaStockArticulo(*db, QStringLiteral("ART0001")),
        QStringLiteral("SELECT sum(STOCK) as stock FROM STK_MA_ARTICULOS WHERE IDARTICULO ='ART0001' and deposito = '   1' "
                       "group by idarticulo"),
    };
    for (const QString& s : sentencias) {
        SCOPED_TRACE(s.toStdString());
        QSqlQuery q(db->gCnn().bd());
        // The query goes straight to the Qt connection, so the translation to the engine's dialect
        // is called here by hand.
        ASSERT_TRUE(q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + TraduceSQL(s, Motor::Sqlite))) << q.lastError().text().toStdString();
        // One text per step of the plan; column 3 of each row is the readable description of the
        // step.
        QStringList pasos;
        while (q.next()) pasos << q.value(3).toString();
        const QString plan = pasos.join(u'\n');
        EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH A USING INDEX"))) << plan.toStdString();
        // The index has to be searched by equality on the article code, which limits the reading
        // to that article's movements.
        EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH S USING INDEX IX_V_MV_STOCK_ARTICULO (IDARTICULO=?)"))) << plan.toStdString();
        for (const QString& p : pasos) {
            // A MATERIALIZE step would mean that a subquery is built in full before the article is
            // picked out of it.
            EXPECT_FALSE(p.startsWith(u"MATERIALIZE")) << plan.toStdString();
            // The one full scan accepted is over STK_MA_ARTICULOS, the name the statement selects
            // from. The comparison is exact, so a scan of that name with anything added to the
            // step text fails too.
            EXPECT_FALSE(p.startsWith(u"SCAN ") && p != u"SCAN STK_MA_ARTICULOS") << plan.toStdString();
        }
    }
}
