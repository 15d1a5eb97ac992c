// The paged grid's statements as texts: matched with the statement corpus where it holds them,
// with tables of cases elsewhere.
#include <gtest/gtest.h>

#include "common/BaseDePrueba.h"
#include "common/CorpusSql.h"
#include "grid/SentenciasPagina.h"

using namespace grilla;

namespace {

// The corpus statement whose comment starts with `comentario`.
QString DelCorpus(const QString& comentario) {
    // The match is a substring of the entry's comment, limited to files whose name starts with 21.
    // The first hit in corpus order wins, so the text passed in has to be distinctive.
    for (const EntradaCorpus& e : LeeCorpus())
        if (e.archivo.startsWith(QLatin1String("21")) && e.comentario.contains(comentario)) return e.texto;
    // ADD_FAILURE records the failure without leaving the function, which a fatal assertion could
    // not do here because the function returns a value. The caller then compares against a null
    // string.
    ADD_FAILURE() << "not in the corpus: " << comentario.toStdString();
    return QString();
}

// The second value of each entry decides how ArmarCampos writes the column: the 200 entries come
// out as bare bracketed names, the 131 one inside a Decimal(14,2) conversion.
const QVector<CampoLista> kArticulos{{"IDARTICULO", 200}, {"DESCRIPCION", 200}, {"PRECIO1", 131}};

// Follows the whole chain: ArmarCampos writes the column list, ListaDeColumnas rewrites it,
// ArmarWhere and ArmarOrderBy give the two clauses, and SentenciaPagina joins them. The key ID is
// not among the fields, so it is appended to the list.
TEST(SentenciasPagina, SqlServerPaginaTresConWhereYOrden) {
    const QString sql = "SELECT IDARTICULO, DESCRIPCION, PRECIO1 FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0  ";
    ListasCampos l = ArmarCampos(kArticulos, sql, "ID", 103);
    // A copy, because ListaDeColumnas changes the text it receives. l.Campos has to stay as it was
    // for the count at the end.
    QString camposSel, campos = l.Campos;
    const Equivalencias eq = ArmarEquivalencias(sql);
    const QString lista = ListaDeColumnas(camposSel, campos, eq);
    PartesPagina p;
    p.sql = sql;
    p.PrimaryKey = "ID";
    p.PageSize = 20;
    p.textoPagina = "3";
    // The statement has no aliases, so EquiCampo hands [DESCRIPCION] back unchanged.
    p.OrderBy = ArmarOrderBy(sql, QString(), 1, 1, EquiCampo(eq, "[DESCRIPCION]", false));
    p.mWhere = ArmarWhere(sql, QString());
    // The field list ends with the key entry as the field reading appends it, the bare name (the
    // corpus writes it bracketed).
    const QString pagina = SentenciaPagina(p, lista, FormaPagina::SqlServer);
    EXPECT_TRUE(pagina.startsWith("SELECT  [IDARTICULO], [DESCRIPCION], CONVERT(Decimal(14,2),[PRECIO1]) AS [PRECIO1], ID  FROM ("));
    // The replacement touches just the key's brackets in the column list; the rest of the corpus
    // text is compared character by character, blanks included.
    EXPECT_EQ(pagina, DelCorpus("CargarGrid page statement, SQL Server form").replace("[PRECIO1], [ID]  FROM", "[PRECIO1], ID  FROM"));
    // The rewrite stays in the column list, commas as bars, the decimal's own comma kept.
    EXPECT_EQ(campos, QString::fromUtf8("[IDARTICULO]| [DESCRIPCION]| CONVERT(Decimal(14,2)|[PRECIO1]) AS [PRECIO1]| ID"));
    // Counted as it is, without a search.
    QString cs, c = l.Campos;
    EXPECT_EQ(SentenciaConteo(sql, QString(), cs, c, eq), DelCorpus("CargarPaginas step 4, no search condition"));
}

// The host statement has no WHERE, so ArmarWhere has to open one for the search. ID is already
// among the fields here and is not appended a second time.
TEST(SentenciasPagina, SqlServerBusquedaEnTodosYConteo) {
    const QString sql = "SELECT * FROM V_TA_FAMILIAS  ";
    const ListasCampos l = ArmarCampos({{"IDFAMILIA", 200}, {"DESCRIPCION", 200}, {"ID", 3}}, sql, "ID", 103);
    EXPECT_EQ(l.Campos, "[IDFAMILIA], [DESCRIPCION], [ID]");
    const Equivalencias eq = ArmarEquivalencias(sql);
    // The two lists run in parallel: each flag tells whether the column at the same position is a
    // date. With none set, all three columns are searched with LIKE '%HERR%'.
    const QString filtro = CondicionTodos({"[IDFAMILIA]", "[DESCRIPCION]", "[ID]"}, {false, false, false}, "HERR");
    QString camposSel, campos = l.Campos;
    const QString lista = ListaDeColumnas(camposSel, campos, eq);
    // The initializer follows the member order of PartesPagina, where the condition comes before
    // the order. Both are strings, so swapping them would still compile.
    PartesPagina p{sql, "ID", 20, "1", ArmarWhere(sql, filtro), ArmarOrderBy(sql, QString(), 0, 1, QString()), 2, filtro};
    EXPECT_EQ(SentenciaPagina(p, lista, FormaPagina::SqlServer), DelCorpus("page statement (page 1, host without WHERE"));
    EXPECT_EQ(SentenciaConteo(sql, filtro, camposSel, campos, eq), DelCorpus("count statement with a search, host without WHERE"));
}

// Here the chosen columns arrive in camposSel and campos is empty, the reverse of the two tests
// above.
TEST(SentenciasPagina, SqlServerColumnasElegidasBusquedaYOrdenMultiple) {
    const QString sql = "SELECT IDARTICULO, DESCRIPCION, FHALTA FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY IDARTICULO  ";
    const Equivalencias eq = ArmarEquivalencias(sql);
    QString camposSel = "[IDARTICULO], [DESCRIPCION], CONVERT(NVARCHAR,[FHALTA],103) AS [FHALTA], [ID]", campos;
    const QString lista = ListaDeColumnas(camposSel, campos, eq);
    const QString filtro = CondicionCampo(EquiCampo(eq, "[DESCRIPCION]", false), false, "TORN");
    // The order grows one column per call: the second call receives the first one's text, and mode
    // 2 adds to it instead of replacing it.
    QString orden = ArmarOrderBy(sql, QString(), 1, 2, "[DESCRIPCION]");
    orden = ArmarOrderBy(sql, orden, 2, 2, "[FHALTA]");
    PartesPagina p{sql, "ID", 20, "2", ArmarWhere(sql, filtro), orden, 2, filtro};
    EXPECT_EQ(SentenciaPagina(p, lista, FormaPagina::SqlServer), DelCorpus("page statement (page 2, chosen columns"));
    QString cs, c;
    EXPECT_EQ(SentenciaConteo(sql, filtro, cs, c, eq), DelCorpus("count statement with a search, host with WHERE and ORDER BY"));
    EXPECT_EQ(SentenciaCampos("SELECT IDARTICULO, DESCRIPCION, FHALTA FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 Order by DESCRIPCION  ", false),
              DelCorpus("CargarCampos step 3"));
}

// A SQL Server page is the first PageSize rows whose key is not among the first PageSize * (page -
// 1) keys. Page 2 of 20 skips TOP 20. Oracle does the same with ROWNUM, so page 3 skips
// ROWNUM<=40, and an empty page text counts as 0, giving 20 * (0 - 1) = -20.
TEST(SentenciasPagina, PaginacionPorCasos) {
    struct Caso {
        const char* nombre;
        QString sql, key, pagina, mWhere, orderBy, filtro;
        // In this struct find comes after filtro, while PartesPagina takes it before; the
        // initializer in the loop puts them in the right order.
        int find;
        FormaPagina forma;
        QString esperado;
    };
    const QString f = " CONVERT(NVARCHAR,[A]) LIKE '%x%'";
    // An empty expected text means the statement cannot be paged, as with a join or GROUP BY. In
    // the Oracle case with a condition, B = 1 appears twice: after WHERE in the key subquery, and
    // joined with "and" outside, where ROWNUM already opened the WHERE. With find 1 the filter
    // stays in the key subquery alone.
    const Caso casos[] = {
        {"sqlserver page 1 skips 0 keys", "SELECT * FROM T ", "K", "1", "", "", "", 2, FormaPagina::SqlServer,
         " FROM (SELECT TOP 20 *  FROM T WHERE K NOT IN (SELECT TOP 0 K FROM T  )  ) AS Paginacion "},
        {"empty key becomes ID", "SELECT * FROM T ", "", "2", "", "", "", 2, FormaPagina::SqlServer,
         " FROM (SELECT TOP 20 *  FROM T WHERE ID NOT IN (SELECT TOP 20 ID FROM T  )  ) AS Paginacion "},
        {"oracle without condition", "SELECT * FROM T ", "K", "1", "", "", "", 2, FormaPagina::Oracle,
         " FROM (SELECT *  FROM T WHERE ROWNUM<=20 AND K NOT IN (SELECT K FROM T  WHERE  ROWNUM<=0 )  )  Paginacion "},
        {"oracle with condition and order", "SELECT * FROM T WHERE B = 1 ", "K", "3", "WHERE B = 1 ", " Order by [A] Asc ", "", 2,
         FormaPagina::Oracle,
         " FROM (SELECT *  FROM T WHERE ROWNUM<=20 AND K NOT IN (SELECT K FROM T WHERE B = 1  AND  ROWNUM<=40  Order by [A] Asc )  and B = 1   Order by [A] Asc )  Paginacion "},
        {"find 1 keeps the condition out of the derived table", "SELECT * FROM T ", "K", "1", " where " + f, "", f, 1,
         FormaPagina::SqlServer,
         " FROM (SELECT TOP 20 *  FROM T WHERE K NOT IN (SELECT TOP 0 K FROM T  where " + f + " )  ) AS Paginacion "},
        {"join is not paged", "SELECT * FROM T a inner join U b on a.x = b.x ", "K", "1", "", "", "", 2, FormaPagina::SqlServer, ""},
        {"group by is not paged", "SELECT A, COUNT(*) FROM T GROUP BY A ", "K", "1", "", "", "", 2, FormaPagina::SqlServer, ""},
        {"no page text reads as page 0", "SELECT * FROM T ", "K", "", "", "", "", 2, FormaPagina::SqlServer,
         " FROM (SELECT TOP 20 *  FROM T WHERE K NOT IN (SELECT TOP -20 K FROM T  )  ) AS Paginacion "},
    };
    for (const Caso& c : casos) {
        // Not const: ArmarPaginacion writes the default key back into p, which the last check of
        // the loop reads.
        PartesPagina p{c.sql, c.key, 20, c.pagina, c.mWhere, c.orderBy, c.find, c.filtro};
        EXPECT_EQ(ArmarPaginacion(p, c.forma), c.esperado) << c.nombre;
        if (c.key.isEmpty()) EXPECT_EQ(p.PrimaryKey, "ID");
    }
}

// A statement that cannot be paged is returned whole and the column list is ignored.
// SentenciaPagina still turns bars into commas, so listado|1 becomes listado,1.
TEST(SentenciasPagina, SinPaginarSeCorreEntera) {
    PartesPagina p{"EXEC listado|1 ", "ID", 20, "1", "", "", 2, ""};
    EXPECT_EQ(SentenciaPagina(p, "[A]", FormaPagina::SqlServer), "EXEC listado,1 ");
    PartesPagina j{"SELECT * FROM T a JOIN U b ON a.x = b.x ", "ID", 20, "1", "", "", 2, ""};
    EXPECT_EQ(SentenciaPaginaLimite(j, "[A]"), j.sql);
}

// The host's condition is kept from its WHERE, in its own letter case, up to the ORDER BY. A
// filter is joined with " AND ": "WHERE A = 1 " plus " (x)" gives two blanks on each side of AND.
// Without a host condition the filter gets " where ".
TEST(SentenciasPagina, WherePorCasos) {
    const std::tuple<QString, QString, QString> casos[] = {
        {"SELECT * FROM T ", "", ""},
        {"SELECT * FROM T ", " (x)", " where  (x)"},
        {"SELECT * FROM T where A = 1 order by B ", "", "where A = 1 "},
        {"SELECT * FROM T WHERE A = 1 ORDER BY B ", " (x)", "WHERE A = 1  AND  (x)"},
        {"SELECT * FROM T WHERE A = 1 ", "", "WHERE A = 1 "},
    };
    for (const auto& [sql, filtro, esperado] : casos) EXPECT_EQ(ArmarWhere(sql, filtro), esperado) << sql.toStdString();
}

// The third argument is the direction: 0 natural, 1 ascending, 2 descending, 3 leaves the order as
// it was. The fourth is 1 to sort by a single column and 2 to accumulate columns.
TEST(SentenciasPagina, OrdenPorCasos) {
    const QString sqlConOrden = "SELECT * FROM T order by NOMBRE ";
    // Natural order: the statement's own tail, or nothing.
    EXPECT_EQ(ArmarOrderBy(sqlConOrden, "x", 0, 1, "[A]"), " order by NOMBRE ");
    // Natural order discards the order built so far, even when the statement has none of its own
    // to put in its place.
    EXPECT_EQ(ArmarOrderBy("SELECT * FROM T ", " Order by [A] Asc ", 0, 1, "[A]"), "");
    EXPECT_EQ(ArmarOrderBy("SELECT * FROM T ", " Order by [A] Asc ", 3, 1, "[B]"), " Order by [A] Asc ");
    // Individual replaces; multiple moves a column chosen again to the end with its new direction.
    EXPECT_EQ(ArmarOrderBy("SELECT * FROM T ", " Order by [A] Asc ", 2, 1, "[B]"), " Order by [B] Desc ");
    QString o = ArmarOrderBy("SELECT * FROM T ", QString(), 1, 2, "[A]");
    o = ArmarOrderBy("SELECT * FROM T ", o, 1, 2, "[B]");
    EXPECT_EQ(o, " Order by [A] Asc , [B] Asc ");
    o = ArmarOrderBy("SELECT * FROM T ", o, 2, 2, "[A]");
    EXPECT_TRUE(o.indexOf("[B] Asc") < o.indexOf("[A] Desc")) << o.toStdString();
    EXPECT_FALSE(o.contains("[A] Asc"));
    // Taking out "[A] Asc ," leaves the blank that followed it, hence the two blanks after "by".
    EXPECT_EQ(o.trimmed(), "Order by  [B] Asc , [A] Desc");
}

// The page count is rounded up: 45 rows by 20 make 3 pages, 40 make exactly 2. A size of 0 gives a
// single page.
TEST(SentenciasPagina, PaginasPorTamano) {
    const std::tuple<long long, long, QStringList> casos[] = {
        {45, 20, {"1", "2", "3"}}, {45, 45, {"1"}}, {45, 0, {"1"}}, {0, 20, {"1"}}, {40, 20, {"1", "2"}}, {1, 5, {"1"}},
    };
    for (const auto& [total, tam, esperado] : casos) EXPECT_EQ(ListaPaginas(total, tam), esperado) << total << "/" << tam;
    // With no rows the last page is 0, although ListaPaginas still offers page 1.
    EXPECT_EQ(UltimaPagina(0, 20), 0);
    EXPECT_EQ(UltimaPagina(200000, 1000), 200);
}

// The result ends with an empty pair, so three aliases give four entries and a statement without
// aliases gives one. Parentheses are dropped from the expression, turning count(*) into [count*].
TEST(SentenciasPagina, Equivalencias) {
    const Equivalencias eq = ArmarEquivalencias("SELECT a.Codigo as Cod, Nombre as Nom, count(*) as Cant FROM T ");
    ASSERT_EQ(eq.size(), 4);
    EXPECT_EQ(eq[0].expresion, "[a.Codigo]");
    EXPECT_EQ(eq[0].alias, "[Cod]");
    EXPECT_EQ(eq[1].expresion, "[Nombre]");
    EXPECT_EQ(eq[2].expresion, "[count*]");
    EXPECT_EQ(eq[2].alias, "[Cant]");
    EXPECT_TRUE(eq[3].expresion.isEmpty() && eq[3].alias.isEmpty());
    // With false EquiCampo goes from alias to expression, with true from expression to alias.
    // Blanks inside the brackets and letter case do not matter, and an unknown name comes back as
    // it was.
    EXPECT_EQ(EquiCampo(eq, "[ Cod ]", false), "[a.Codigo]");
    EXPECT_EQ(EquiCampo(eq, "[nombre]", true), "[Nom]");
    EXPECT_EQ(EquiCampo(eq, "[Otro]", false), "[Otro]");
    EXPECT_EQ(ArmarEquivalencias("SELECT * FROM T ").size(), 1);
    // A bracketed expression and alias.
    const Equivalencias b = ArmarEquivalencias("SELECT C.[Nombre] as [Cli], Total FROM T ");
    QString lista = "[Cli], [Total]";
    // The rewritten list is both returned and left in the argument. Total has no alias and stays
    // as it is.
    EXPECT_EQ(AplicarEquivalencias(b, lista), "[Nombre] as [Cli], [Total]");
    EXPECT_EQ(lista, "[Nombre] as [Cli], [Total]");
    // More than one blank around "as" ends the scan rather than looping.
    EXPECT_EQ(ArmarEquivalencias("SELECT A  as  B FROM T ").size(), 2);
}

TEST(SentenciasPagina, ListasDeCamposPorTipo) {
    // Notas and Foto, with 203 and 205, are left out of the column lists and of the combo. Importe
    // and Saldo, with 131 and 6, both get the decimal conversion.
    const QVector<CampoLista> campos{{"Codigo", 200}, {"Fecha", 135}, {"Importe", 131}, {"Notas", 203}, {"Foto", 205}, {"Saldo", 6}};
    ListasCampos l = ArmarCampos(campos, "SELECT * FROM T ", "", 103);
    EXPECT_EQ(l.Campos, QString::fromUtf8("[Codigo], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], CONVERT(Decimal(14â2),[Importe]) AS [Importe], "
                                          "CONVERT(Decimal(14â2),[Saldo]) AS [Saldo], ID"));
    EXPECT_EQ(l.ListaCampos, "[Codigo],[Fecha],[Importe],[Saldo], ID");
    // Fecha's zero-based position, enclosed in bars.
    EXPECT_EQ(l.ColumnasFecha, "|1|");
    EXPECT_EQ(l.combo, QStringList({"Todos", "Codigo", "Fecha", "Importe", "Saldo"}));
    // A decimal the statement already names as an alias is not converted; a first decimal uses
    // the lower-case form.
    l = ArmarCampos({{"Importe", 131}, {"Id", 3}, {"X", 200}}, "SELECT SUM(P) AS Importe, Id, X FROM T ", "Id", 111);
    EXPECT_EQ(l.Campos, "[Importe], [Id], [X]");
    EXPECT_EQ(l.ListaCampos, "[Importe], [Id], [X]");
    l = ArmarCampos({{"Importe", 131}}, "SELECT * FROM T ", "K", 103);
    EXPECT_EQ(l.Campos, QString::fromUtf8(" CONVERT(decimal(14â2),[Importe]) AS [Importe], K"));
    // With a column choice: lower-case date conversions, decimals as they are.
    l = ArmarCamposElegidos({{"Codigo", 200}, {"Fecha", 135}, {"Importe", 131}, {"ID", 3}}, "ID", 103,
                            "[Codigo], [Fecha], [ID]");
    EXPECT_EQ(l.Campos, "[Codigo],convert(nvarchar,[Fecha],103) as [Fecha], [Importe], [ID]");
    // The choice narrows the combo but not Campos: Importe was not chosen and is still in the
    // column list. The key ID was chosen, yet the combo does not offer it.
    EXPECT_EQ(l.combo, QStringList({"Todos", "Codigo", "Fecha"}));
}

TEST(SentenciasPagina, CondicionesDeBusqueda) {
    // The quote in the searched text is doubled so that it does not close the SQL literal.
    EXPECT_EQ(CondicionCampo("[A]", false, "O'Brien"), " CONVERT(NVARCHAR,[A]) LIKE '%O''Brien%'");
    EXPECT_EQ(CondicionCampo("[F]", true, "05/03/2024"), " [F] = '05/03/2024'");
    EXPECT_EQ(CondicionTodos({"[A]", "[F]"}, {false, true}, "ab"), " ( CONVERT(NVARCHAR,[A]) LIKE '%ab%') ");
    EXPECT_EQ(CondicionTodos({"[A]", "[F]"}, {false, true}, "05/03/2024"),
              " ( CONVERT(NVARCHAR,[A]) LIKE '%05/03/2024%' or  [F] = '05/03/2024') ");
    // A text that is no date adds nothing for a date column. When no column is left the result is
    // empty, without a bare pair of parentheses.
    EXPECT_EQ(CondicionTodos({"[F]"}, {true}, "ab"), "");
    EXPECT_EQ(SumaFiltro("", " x"), " x");
    EXPECT_EQ(SumaFiltro(" a", " x"), " a and  x");
    EXPECT_EQ(SumaFiltro(" a", ""), " a");
}

TEST(SentenciasPagina, FormaLimiteYBusquedaPorClave) {
    // Page 3 of 50 skips 50 * (3 - 1) = 100 rows when it is reached by number. The OR in the
    // condition matters further down: without parentheses, AND K > 7 would bind to B = 2 alone.
    PartesPagina p{"SELECT * FROM T WHERE A = 1 OR B = 2 ", "K", 50, "3", "WHERE A = 1 OR B = 2 ", "", 2, ""};
    const QString porNumero = "SELECT [A], [K] FROM T WHERE A = 1 OR B = 2 ORDER BY K NULLS LAST LIMIT 50 OFFSET 100";
    EXPECT_EQ(SentenciaPaginaLimite(p, "[A]| [K]"), porNumero);
    // A text key would be compared under the literals' collation, not the key's: by number.
    EXPECT_EQ(SentenciaPaginaLimite(p, "[A]| [K]", BusquedaClave{QVariant(QString("a'b")), true}), porNumero);
    EXPECT_EQ(SentenciaPaginaLimite(p, "[A]| [K]", BusquedaClave{QVariant(qlonglong(7)), true}),
              "SELECT [A], [K] FROM T WHERE (A = 1 OR B = 2) AND K > 7 ORDER BY K NULLS LAST LIMIT 50");
    // Back: the rows before the key, the nearest first.
    EXPECT_EQ(SentenciaPaginaLimite(p, "[A]", BusquedaClave{QVariant(7), false}),
              "SELECT [A] FROM T WHERE (A = 1 OR B = 2) AND K < 7 ORDER BY K DESC NULLS FIRST LIMIT 50");
    // Another order: its columns compared with the edge row's, NULL before every value, then the key.
    p.OrderBy = " Order by [A] Desc ";
    // The limit form takes its condition from mWhere, not from sql, so clearing it removes the A =
    // 1 OR B = 2 that p.sql still holds.
    p.mWhere.clear();
    const QString b = "(SELECT [A] FROM T WHERE K = 7)";
    // EXISTS yields no rows if the edge row is gone; otherwise its missing value would read as a
    // NULL one. In descending order NULLs come last, so after a NULL edge just the NULLs with a
    // higher key remain, and after a value the ELSE branch lets NULL rows in.
    EXPECT_EQ(SentenciaPaginaLimite(p, "[A]", BusquedaClave{QVariant(7), true}),
              "SELECT [A] FROM T WHERE EXISTS (SELECT 1 FROM T WHERE K = 7) AND CASE WHEN " + b + " IS NULL THEN ([A] IS NULL AND K > 7) WHEN [A] > " +
                  b + " THEN (1 = 0) WHEN [A] < " + b + " THEN (1 = 1) WHEN [A] = " + b + " THEN K > 7 ELSE (1 = 1) END Order by [A] Desc, K LIMIT 50");
    // Going back, both comparisons and the sort are reversed. Every row with a value precedes a
    // NULL edge, and NULL rows never precede a value, so ELSE is false.
    EXPECT_EQ(SentenciaPaginaLimite(p, "[A]", BusquedaClave{QVariant(7), false}),
              "SELECT [A] FROM T WHERE EXISTS (SELECT 1 FROM T WHERE K = 7) AND CASE WHEN " + b + " IS NULL THEN ([A] IS NOT NULL OR K < 7) WHEN [A] < " +
                  b + " THEN (1 = 0) WHEN [A] > " + b + " THEN (1 = 1) WHEN [A] = " + b +
                  " THEN K < 7 ELSE (1 = 0) END ORDER BY [A] Asc, K DESC NULLS FIRST LIMIT 50");
    // A sort on an expression: by number.
    p.OrderBy = " Order by LEN(A) ";
    EXPECT_FALSE(AdmiteBusqueda(p, "[A]", BusquedaClave{QVariant(7), true}));
    // The key is added after the expression to settle ties; otherwise rows with equal LEN(A) could
    // move between pages.
    EXPECT_EQ(SentenciaPaginaLimite(p, "[A]", BusquedaClave{QVariant(7), true}), "SELECT [A] FROM T Order by LEN(A), K LIMIT 50 OFFSET 100");
    // The order is cut off before wrapping: it does not affect a count, and SQL Server rejects a
    // bare ORDER BY inside a derived table.
    EXPECT_EQ(ContarFilas("SELECT A FROM T WHERE B = 1 Order by A "), "SELECT COUNT(*) FROM (SELECT A FROM T WHERE B = 1 ) AS Conteo");
}

// An empty list and nullopt differ: the first means there is no order beyond the key, the second
// that the order cannot be followed by key values.
TEST(SentenciasPagina, OrdenQueLaBusquedaPuedeSeguir) {
    struct Caso {
        const char* orden;
        const char* lista;
        std::optional<QStringList> columnas;  // expression and "desc" when descending
    };
    // Among the refused orders, [C] names a sum rather than a conversion, and [A] is ambiguous
    // because the list has both a column and an alias with that name.
    const QVector<Caso> casos{
        {"", "[A]", QStringList{}},
        {" Order by [A] Asc , [B] Desc ", "[A]| [B]", QStringList{"[A]", "[B] desc"}},
        {" ORDER BY NOMBRE ", "[ID]", QStringList{"NOMBRE"}},
        // The name the list shows a conversion under: the conversion itself.
        {" Order by [F] Asc ", "[A]| CONVERT(NVARCHAR|[F]|103) AS [F]", QStringList{"CONVERT(NVARCHAR,[F],103)"}},
        {" Order by [I] Desc ", " CONVERT(decimal(14,2)|[I]) AS [I]", QStringList{"CONVERT(decimal(14,2),[I]) desc"}},
        {" Order by [C] Asc ", "[A] + [B] AS [C]", std::nullopt},
        {" Order by [A] Asc ", "[A]| [B] AS [A]", std::nullopt},
        {" Order by LEN(A) ", "[A]", std::nullopt},
        {" Order by A NULLS FIRST ", "[A]", std::nullopt},
        {" Order by T.A ", "[A]", std::nullopt},
        {" Order by A COLLATE X ", "[A]", std::nullopt},
    };
    for (const Caso& c : casos) {
        const auto r = OrdenBuscable(c.orden, c.lista);
        // Fatal on purpose: the code below dereferences both optionals, which is valid only when
        // they agree on holding a value.
        ASSERT_EQ(r.has_value(), c.columnas.has_value()) << c.orden;
        if (!r) continue;
        QStringList leidas;
        for (const ColumnaOrden& o : *r) leidas << o.expresion + (o.descendente ? " desc" : "");
        EXPECT_EQ(leidas, *c.columnas) << c.orden;
    }
}

}  // namespace
