// Restocking: the two options, the article statements of every shape (text as built, then run
// on the engine against a warehouse with minimums), the loading filters joined as one unit, the
// seasonal minimum, and the quantity to restock of articles with sales, stock and pending orders.
#include <gtest/gtest.h>

#include "common/BaseDePrueba.h"
#include "entry/pickers/Reposicion.h"
#include "pricing/RecalculoArticulo.h"

namespace {

using namespace reposicion;

class Reposicion_ : public BaseDePrueba {
protected:
    // Set in the constructor because gtest runs it before SetUp, where the base fixture prepares
    // the test.
    Reposicion_() { conDemo = true; }
    // Warehouse "  77" keeps minimums for three articles of families 1 and 2; ART0002 and ART0175
    // are under them; ART0001 is above.
    void Minimos() {
        // No season for this one: the minimum is 2 on any date, and the stock of 5 covers it.
        Ejecuta("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO, DDMM_DESDE, DDMM_HASTA, MINIMO_DDMM, "
                "MAXIMO_DDMM) VALUES ('ART0001', '  77', 2, 20, NULL, NULL, NULL, NULL)");
        // The season runs over the year's end, from 1 December to 28 February, and raises the
        // minimum from 10 to 30.
        Ejecuta("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO, DDMM_DESDE, DDMM_HASTA, MINIMO_DDMM, "
                "MAXIMO_DDMM) VALUES ('ART0002', '  77', 10, 20, '01/12', '28/02', 30, 40)");
        // This season, March to June, leaves December out, so the December figures below use the
        // plain minimum of 10.
        Ejecuta("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO, DDMM_DESDE, DDMM_HASTA, MINIMO_DDMM, "
                "MAXIMO_DDMM) VALUES ('ART0175', '  77', 10, 20, '01/03', '30/06', 50, 60)");
        // The statements compare STOCK with MINIMO, here 5 against 2, 5 against 10 and -4 against
        // 10, so the last two articles are the ones selected.
        Stock("ART0001", 5);
        Stock("ART0002", 5);
        Stock("ART0175", -4);
    }
    // Writes one stock movement in warehouse "  77". The document number is R plus the article
    // code and the sequence is fixed at 1, so a second call for the same article would repeat
    // both.
    void Stock(const char* articulo, int cantidad) {
        // The first arg fills both places of %1 and the second both places of %2, so CANTIDAD and
        // CANTIDADUD get the same value.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDDEPOSITO, IDARTICULO, "
                               "CANTIDAD, CANTIDADUD, ANULADO) VALUES ('SI', 'R%1', 0, 1, '  77', '%1', %2, %2, 0)")
                    .arg(QLatin1String(articulo))
                    .arg(cantidad));
    }
    static QString Familia(const QVariant& v) { return v.toString().trimmed(); }
};

TEST_F(Reposicion_, Opciones) {
    // Both options are offered either way; the flag only decides which one comes first.
    EXPECT_EQ(Opciones(true), (QStringList{kOpcionFiltros, kOpcionAutomatica}));
    EXPECT_EQ(Opciones(false), (QStringList{kOpcionAutomatica, kOpcionFiltros}));
    // The chosen text is matched without regard to case, and an empty choice counts as the
    // automatic option.
    const struct {
        const char* elegida;
        bool filtros;
    } casos[] = {{kOpcionFiltros, true}, {"utilizar filtros para insertar articulos", true}, {kOpcionAutomatica, false}, {"", false}};
    for (const auto& c : casos) EXPECT_EQ(EsOpcionFiltros(QString::fromLatin1(c.elegida)), c.filtros) << c.elegida;
    // Zero, one and many have their own wording. 40000 lies beyond a signed 16-bit count and must
    // print whole, without a thousands separator.
    EXPECT_EQ(MensajeResumen(0), "No se han encontrado artículos que necesiten reposición.");
    EXPECT_EQ(MensajeResumen(1), "Se encontraron 1 artículo que necesita reposición.");
    EXPECT_EQ(MensajeResumen(40000), "Se encontraron 40000 artículos que necesitan reposición.");
}

// The eight shapes, as built and as the engine answers them.
TEST_F(Reposicion_, SentenciasPorForma) {
    // Needed before the statements run: the two cases that list articles expect rows from these
    // minimums.
    Minimos();
    // Pieces shared by the expected texts. Every space counts, as the comparison is exact. k6 and
    // k7 begin by closing the warehouse literal left open before them, and differ in the name of
    // the stock source: Stk_ma_articulos or the alias Stk.
    const QString k1 = "SELECT V_MA_ARTICULOS.IDARTICULO,V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDUNIDAD,V_MA_ARTICULOS.CUENTAPROVEEDOR,V_MA_ARTICULOS.PUNTOPEDIDO,V_MA_ARTICULOS.COSTO,V_MA_ARTICULOS.PUNTOMAXIMO, Stk_ma_articulos.sTOCK AS Stock ";
    const QString k6 = "' OR Stk_ma_articulos.Deposito = '') AND (V_MA_ARTICULOS.PUNTOPEDIDO+V_MA_ARTICULOS.PUNTOMAXIMO) > 0 AND (STK_MA_ARTICULOS.STOCK < V_MA_ARTICULOS.PUNTOPEDIDO )  ";
    const QString k7 = "' OR Stk.Deposito = '') AND (V_MA_ARTICULOS.PUNTOPEDIDO+V_MA_ARTICULOS.PUNTOMAXIMO) > 0 AND (STK.STOCK < V_MA_ARTICULOS.PUNTOPEDIDO ) ";
    const QString k5 = " (SELECT STK_MA_ARTICULOS.* FROM STK_MA_ARTICULOS INNER JOIN V_MA_PRECIOS ON STK_MA_ARTICULOS.IDARTICULO = V_MA_PRECIOS.IDARTICULO WHERE V_MA_PRECIOS.TIPOLISTA = '";
    // The values are the warehouse, the price list, the list type and whether the warehouse keeps
    // its own minimums. An empty list gives the shapes without prices. In the own-minimum shapes
    // "77" becomes '  77', while the others use the warehouse as given, '1'; the list is padded in
    // both, to '   1'.
    const Parametros propio{QStringLiteral("77"), QString(), QStringLiteral("V"), true};
    const Parametros propioLista{QStringLiteral("77"), QStringLiteral("1"), QStringLiteral("V"), true};
    const Parametros otro{QStringLiteral("1"), QString(), QStringLiteral("V"), false};
    const Parametros otroLista{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("V"), false};
    // The family statements end in an open WHERE with no ORDER BY, so a further condition can
    // still follow; the automatic ones already carry their order by family and article.
    const struct {
        const char* nombre;
        QString sql;
        QString esperada;
        QStringList articulos;  // the first rows, in order; empty: not checked
    } casos[] = {
        {"familias, propios", SentenciaFamilias(propio),
         "SELECT * FROM STK_MA_ARTICULOS_DEPOSITOS_MM WHERE IDDEPOSITO = '  77' AND (STOCK < MINIMO) ", {"ART0002", "ART0175"}},
        {"familias, propios, lista", SentenciaFamilias(propioLista),
         "SELECT * FROM STK_MA_PRECIOS_DEPOSITOS_MM WHERE IDDEPOSITO = '  77' AND (STOCK < MINIMO) AND IDLISTA = '   1' AND TIPOLISTA = 'V' ",
         {}},
        {"familias, otro", SentenciaFamilias(otro),
         " SELECT V_MA_ARTICULOS.IDARTICULO,V_MA_ARTICULOS.idfamilia,V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDUNIDAD,V_MA_ARTICULOS.CUENTAPROVEEDOR,V_MA_ARTICULOS.PUNTOPEDIDO,V_MA_ARTICULOS.COSTO,V_MA_ARTICULOS.PUNTOMAXIMO, Stk_ma_articulos.sTOCK AS Stock "
         " FROM V_MA_ARTICULOS INNER JOIN STK_MA_ARTICULOS ON V_MA_ARTICULOS.IDARTICULO = STK_MA_ARTICULOS.IDARTICULO  WHERE  (Stk_ma_articulos.Deposito  = '1" + k6,
         {}},
        {"familias, otro, lista", SentenciaFamilias(otroLista),
         " SELECT V_MA_ARTICULOS.IDARTICULO, V_MA_ARTICULOS.idfamilia ,V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDUNIDAD,V_MA_ARTICULOS.CUENTAPROVEEDOR,V_MA_ARTICULOS.PUNTOPEDIDO,V_MA_ARTICULOS.COSTO,V_MA_ARTICULOS.PUNTOMAXIMO, Stk.sTOCK AS Stock "
         " FROM V_MA_ARTICULOS INNER JOIN " + k5 + "V' AND V_MA_PRECIOS.IDLISTA = '   1') AS STK ON V_MA_ARTICULOS.IDARTICULO = STK.IDARTICULO   WHERE  (Stk.Deposito  = '1" + k7,
         {}},
        {"automatica, propios", SentenciaAutomatica(propio),
         "SELECT * FROM STK_MA_ARTICULOS_DEPOSITOS_MM WHERE IDDEPOSITO = '  77' AND STOCK < MINIMO ORDER BY IDFAMILIA,IDARTICULO",
         {"ART0002", "ART0175"}},
        {"automatica, propios, lista", SentenciaAutomatica(propioLista),
         "SELECT * FROM STK_MA_PRECIOS_DEPOSITOS_MM WHERE IDDEPOSITO = '  77' AND STOCK < MINIMO AND IDLISTA = '   1' AND TIPOLISTA = 'V' ORDER BY IDFAMILIA,IDARTICULO",
         {}},
        {"automatica, otro", SentenciaAutomatica(otro),
         k1 + "FROM V_MA_ARTICULOS INNER JOIN STK_MA_ARTICULOS ON V_MA_ARTICULOS.IDARTICULO = STK_MA_ARTICULOS.IDARTICULO  WHERE  (Stk_ma_articulos.Deposito  = '1" + k6 +
             " order by V_MA_ARTICULOS.IdFamilia,V_MA_ARTICULOS.IdArticulo",
         {}},
        {"automatica, otro, lista", SentenciaAutomatica(otroLista),
         "SELECT V_MA_ARTICULOS.IDARTICULO,V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDUNIDAD,V_MA_ARTICULOS.CUENTAPROVEEDOR,V_MA_ARTICULOS.PUNTOPEDIDO,V_MA_ARTICULOS.COSTO,V_MA_ARTICULOS.PUNTOMAXIMO, Stk.sTOCK AS Stock "
         "FROM V_MA_ARTICULOS INNER JOIN" + k5 + "V' AND V_MA_PRECIOS.IDLISTA = '   1') AS STK ON V_MA_ARTICULOS.IDARTICULO = STK.IDARTICULO  WHERE  (Stk.Deposito  = '1" + k7 +
             " order by V_MA_ARTICULOS.IdFamilia,V_MA_ARTICULOS.IdArticulo",
         {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.sql, c.esperada) << c.nombre;
        QString sql = c.sql;
        Recordset rs;
        db->AbrirRecordset(sql, rs);
        // A matching text is not enough: the engine must accept the statement too. The ASSERT
        // keeps the loop below from reading a recordset that is not open.
        ASSERT_EQ(rs.State(), Recordset::adStateOpen) << c.nombre;
        QStringList vistos;
        // Reads no more rows than the case lists, so further rows go unnoticed, and a case without
        // articles reads none.
        for (; !rs.Eof() && vistos.size() < c.articulos.size(); rs.MoveNext())
            vistos << rs.Campo(QStringLiteral("IDARTICULO")).toString().trimmed();
        if (!c.articulos.isEmpty()) EXPECT_EQ(vistos, c.articulos) << c.nombre;
        db->CierraRecordset(rs);
    }
}

TEST_F(Reposicion_, FiltrosYFamilia) {
    // The filter text loses its leading "where" and its outer spaces and is wrapped in
    // parentheses. Without them, "SUSPENDIDO = 0 and EnComodato = 0 or EnComodato is null" would
    // also let in suspended articles whose EnComodato is null. A blank filter gives nothing at
    // all, not an empty pair of parentheses.
    const struct {
        const char* where;
        const char* condicion;
    } casos[] = {
        {"", ""},
        {"   ", ""},
        {" where idfamilia in ('   1')  and ltrim(IdRubro) in ('1') ", " and (idfamilia in ('   1')  and ltrim(IdRubro) in ('1')) "},
        // The loan exclusion alone stays one unit.
        {" where EnComodato = 0 or EnComodato is null ", " and (EnComodato = 0 or EnComodato is null) "},
        // Only the leading word goes: a value holding "where" is data.
        {" WHERE CUENTAPROVEEDOR in ('SOMEWHERE','where') ", " and (CUENTAPROVEEDOR in ('SOMEWHERE','where')) "},
    };
    for (const auto& c : casos) EXPECT_EQ(CondicionDeFiltros(QString::fromLatin1(c.where)), QString::fromLatin1(c.condicion)) << c.where;
    // The family is matched as a prefix and its leading spaces are part of it, so '   1%' does not
    // match a code such as '  12'.
    EXPECT_EQ(CondicionFamilia(QStringLiteral("   1")), " and IDFAMILIA like '   1%'");
    // The apostrophe is doubled, which keeps the rest of the code inside the literal.
    EXPECT_EQ(CondicionFamilia(QStringLiteral("O'1")), " and IDFAMILIA like 'O''1%'");

    const Parametros propio{QStringLiteral("77"), QString(), QStringLiteral("V"), true};
    const Parametros propioLista{QStringLiteral("77"), QStringLiteral("1"), QStringLiteral("V"), true};
    const Parametros otro{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("V"), false};
    const QString loan = QStringLiteral(" where EnComodato = 0 or EnComodato is null ");
    // With the second argument false the statement reads the whole article table, even for a
    // warehouse with its own minimums. The filter goes before the ORDER BY.
    EXPECT_EQ(SentenciaFiltros(propio, false, QString(), loan),
              "SELECT * FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0  and (EnComodato = 0 or EnComodato is null)  ORDER BY IDFAMILIA,IDARTICULO");
    // With the second argument true the source changes to the view with minimums, and the family
    // condition follows the stock comparison.
    EXPECT_EQ(SentenciaFiltros(propio, true, CondicionFamilia(QStringLiteral("   1")), QString()),
              "SELECT * FROM STK_MA_ARTICULOS_DEPOSITOS_MM WHERE IDDEPOSITO = '  77' AND (STOCK < MINIMO)  and IDFAMILIA like '   1%' ORDER BY IDFAMILIA,IDARTICULO");
    // The price lists name the category RUBRO.
    EXPECT_EQ(SentenciaFiltros(propioLista, false, QString(), QStringLiteral(" where ltrim(IdRubro) in ('1') ")),
              "SELECT * FROM VT_MA_PRECIOS_ARTICULOS WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'  and (ltrim(RUBRO) in ('1'))  ORDER BY IDFAMILIA,IDARTICULO");
    // When the last parameter is false, neither the list, nor the under-minimum flag, nor the
    // family reaches the statement, and the order uses qualified names.
    EXPECT_EQ(SentenciaFiltros(otro, true, CondicionFamilia(QStringLiteral("   2")), QString()),
              "SELECT * FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY V_MA_ARTICULOS.IdFamilia,V_MA_ARTICULOS.IdArticulo");

    // Each runs on the engine; the family narrows the examined articles.
    Minimos();
    // A count of -1 asks for at least one row, where the exact number hangs on the demo data. The
    // two articles under their minimum split one to each family. The last two cases differ only in
    // the category, so the zero comes from that condition.
    const struct {
        QString sql;
        int filas;
    } corridas[] = {
        {SentenciaFiltros(propio, true, QString(), QString()), 2},
        {SentenciaFiltros(propio, true, CondicionFamilia(QStringLiteral("   1")), QString()), 1},
        {SentenciaFiltros(propio, true, QString(), QStringLiteral(" where idfamilia in ('   2') ")), 1},
        {SentenciaFiltros(propio, false, QString(), loan), -1},
        {SentenciaFiltros(propioLista, false, QString(), QStringLiteral(" where idfamilia in ('   1') and ltrim(IdRubro) in ('1') ")), 0},
        {SentenciaFiltros(propioLista, false, QString(), QStringLiteral(" where idfamilia in ('   1') ")), -1},
    };
    for (const auto& c : corridas) {
        QString sql = c.sql;
        Recordset rs;
        db->AbrirRecordset(sql, rs);
        ASSERT_EQ(rs.State(), Recordset::adStateOpen) << sql.toStdString();
        int n = 0;
        // Rows are counted by walking to the end, which also shows that the whole result can be
        // read.
        for (; !rs.Eof(); rs.MoveNext()) ++n;
        if (c.filas >= 0) EXPECT_EQ(n, c.filas) << sql.toStdString();
        else EXPECT_GT(n, 0) << sql.toStdString();
        db->CierraRecordset(rs);
    }
}

TEST_F(Reposicion_, Temporada) {
    // Bounds are day/month, with or without leading zeros, and both ends count: 1 March and 30
    // June are inside, 1 July is not. When the start falls later in the year than the end, the
    // season wraps, so 14 December and 10 January are both inside 01/12 to 28/02. An empty bound,
    // an invalid date or a bound that does not exist in the date's year gives false.
    const struct {
        const char* desde;
        const char* hasta;
        QDate fecha;
        bool dentro;
    } casos[] = {
        {"01/03", "30/06", QDate(2026, 3, 1), true},
        {"01/03", "30/06", QDate(2026, 6, 30), true},
        {"01/03", "30/06", QDate(2026, 7, 1), false},
        {"1/3", "30/6", QDate(2031, 5, 2), true},          // the date's own year, not the computer's
        {"01/12", "28/02", QDate(2026, 12, 14), true},     // over the year's end
        {"01/12", "28/02", QDate(2027, 1, 10), true},
        {"01/12", "28/02", QDate(2026, 3, 1), false},
        {"29/02", "01/03", QDate(2027, 3, 1), false},      // no such day that year
        {"", "30/06", QDate(2026, 5, 1), false},
        {"01/03", "30/06", QDate(), false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(recalculo::EnTemporada(QString::fromLatin1(c.desde), QString::fromLatin1(c.hasta), c.fecha), c.dentro)
            << c.desde << "-" << c.hasta << " " << c.fecha.toString().toStdString();
}

TEST_F(Reposicion_, CantidadAReponer) {
    // The result is sold plus minimum, less stock and less pending: 3 + 10 - 5 - 2 = 6. A negative
    // stock counts as zero, so -4 gives 3 + 10 - 2 = 11. A surplus stays negative, 5 - 8 = -3, and
    // is not cut to zero. The last row checks that a fourth decimal survives.
    const struct {
        double vendido, minimo, stock, pendiente, esperado;
    } casos[] = {
        {3, 10, 5, 2, 6}, {3, 10, -4, 2, 11}, {2.5, 10, 3, 4, 5.5}, {0, 5, 5, 0, 0}, {0, 5, 8, 0, -3}, {0.0001, 0, 0, 0, 0.0001},
    };
    // Both sides are compared as Currency, so the check is exact and needs no tolerance.
    for (const auto& c : casos)
        EXPECT_EQ(AReponer(Currency::DesdeDouble(c.vendido), Currency::DesdeDouble(c.minimo), Currency::DesdeDouble(c.stock),
                           Currency::DesdeDouble(c.pendiente)),
                  Currency::DesdeDouble(c.esperado))
            << c.vendido << " " << c.minimo << " " << c.stock << " " << c.pendiente;

    Minimos();
    // Sold on the day (one movement late in the day, one the day before that does not count).
    Ejecuta("INSERT INTO STK_MOVDIARIO1 (FECHA, IDDEPOSITO, IDARTICULO, CANTIDAD) VALUES ('2026-12-14 18:30:00', '  77', 'ART0002', -3)");
    // Counting this movement would raise the sold figure from 3 to 53. Sales are stored as
    // negative quantities and come back positive.
    Ejecuta("INSERT INTO STK_MOVDIARIO1 (FECHA, IDDEPOSITO, IDARTICULO, CANTIDAD) VALUES ('2026-12-13 00:00:00', '  77', 'ART0002', -50)");
    Ejecuta("INSERT INTO STK_MOVDIARIO1 (FECHA, IDDEPOSITO, IDARTICULO, CANTIDAD) VALUES ('2026-12-14 00:00:00', '  77', 'ART0175', NULL)");
    // Pending in two orders of the warehouse, one of another warehouse.
    Ejecuta("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('NP', 'A000100000001', 'ART0002', '  77', 1.5)");
    // Together with the line above it makes 1.5 + 0.5 = 2 pending. Neither line has units or an
    // order header, and both still count.
    Ejecuta("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('NP', 'A000100000002', 'ART0002', '  77', 0.5)");
    // Another warehouse: with these 9 the pending figure would be 11.
    Ejecuta("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('NP', 'A000100000003', 'ART0002', '   1', 9)");
    // In November ART0002 has no sales that day and is out of season: 0 + 10 - 5 - 2 = 3. For
    // ART0175 the stock is reported as -4 but enters the sum as zero, so 10 are needed and not 14.
    const struct {
        const char* articulo;
        QDate fecha;
        double vendido, minimo, stock, pendiente, aReponer;
    } casos2[] = {
        // Seasonal minimum 30 in December: 3 + 30 - 5 - 2.
        {"ART0002", QDate(2026, 12, 14), 3, 30, 5, 2, 26},
        {"ART0002", QDate(2026, 11, 14), 0, 10, 5, 2, 3},
        // A Null day's quantity reads 0; a negative stock is not added back.
        {"ART0175", QDate(2026, 12, 14), 0, 10, -4, 0, 10},
        {"ART0001", QDate(2026, 12, 14), 0, 2, 5, 0, -3},
        // No minimums kept for it there.
        {"ART0003", QDate(2026, 12, 14), 0, 0, 0, 0, 0},
    };
    for (const auto& c : casos2) {
        // The warehouse is passed as "77" although the rows hold '  77', so the calculation has to
        // match the padded form. Each figure is checked apart, which shows the one that went wrong
        // and not just a wrong total.
        const Cifras r = CalculaReposicionArticulo(QString::fromLatin1(c.articulo), QStringLiteral("77"), c.fecha);
        EXPECT_EQ(r.vendido, Currency::DesdeDouble(c.vendido)) << c.articulo;
        EXPECT_EQ(r.minimo, Currency::DesdeDouble(c.minimo)) << c.articulo;
        EXPECT_EQ(r.stock, Currency::DesdeDouble(c.stock)) << c.articulo;
        EXPECT_EQ(r.pendiente, Currency::DesdeDouble(c.pendiente)) << c.articulo;
        EXPECT_EQ(r.aReponer, Currency::DesdeDouble(c.aReponer)) << c.articulo;
    }
    // A code with an apostrophe is data.
    EXPECT_EQ(CalculaReposicionArticulo(QStringLiteral("X' OR '1'='1"), QStringLiteral("77"), QDate(2026, 12, 14)).minimo, Currency{});
}

// What an order line leaves pending, in the base unit: the saved coefficient of the line's
// unit turns its quantity (ART0001 comes in boxes of 12), a delivered line or an annulled or
// finished order leaves nothing, a prepared line what its preparation left in units.
TEST_F(Reposicion_, PendienteDeLosPedidos) {
    // The line's quantity is multiplied by its saved coefficient: 2 boxes of 12 leave 24. Without
    // units the coefficient of 0 is not applied and 1.5 stays 1.5. The prepared line leaves its
    // CANTIDADAFACTURARUD, 12, in place of 24. A delivered line is still in the view with 0, while
    // annulled, finished and PR lines are absent.
    const struct {
        const char* nombre;
        const char* tc;
        const char* unidad;
        const char* base;
        // The coefficient is saved in CANTIDADUD, next to the quantity in CANTIDAD.
        double cantidad, coeficiente;
        const char* otros;     // further columns of the line, "NOMBRE = valor, ..."
        const char* cabecera;  // the order's header flags, or nullptr for none
        double pendiente;      // -1: the line is not in the view
    } casos[] = {
        {"unidad base", "NP", "UN", "UN", 5, 1, "", "ANULADA = 0, FINALIZADA = 0", 5},
        {"cajas", "NP", "CJ", "UN", 2, 12, "", "ANULADA = 0, FINALIZADA = 0", 24},
        {"sin unidades", "NP", nullptr, nullptr, 1.5, 0, "", nullptr, 1.5},
        {"entregado", "NP", "UN", "UN", 5, 1, "RECEPCION = -999, CANTIDADAFACTURAR = 0, CANTIDADAFACTURARUD = 0", nullptr, 0},
        {"preparado", "NP", "CJ", "UN", 2, 12, "CANTIDADAFACTURAR = 1, CANTIDADAFACTURARUD = 12", nullptr, 12},
        {"anulado", "NP", "UN", "UN", 5, 1, "", "ANULADA = 1, FINALIZADA = 0", -1},
        {"finalizado", "NP", "UN", "UN", 5, 1, "", "ANULADA = 0, FINALIZADA = 1", -1},
        {"presupuesto", "PR", "UN", "UN", 5, 1, "", nullptr, -1},
    };
    // The stored base-to-line row divides: a line in units of an article counted in boxes.
    Ejecuta("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('ART0002', 'CJ', 'UN', 10, 0)");
    // Captured by reference and raised on each insert, so every line gets its own order number and
    // can be read back alone.
    int n = 0;
    const auto inserta = [&](const char* articulo, const char* tc, const char* unidad, const char* base, double cantidad,
                             double coeficiente, const QString& otros, const char* cabecera) {
        // "A0001" plus eight digits padded with zeros, for example A000100000001, thirteen
        // characters in all.
        const QString clave = QStringLiteral("A0001%1").arg(++n, 8, 10, QLatin1Char('0'));
        // Adds the quotes itself, so that a null pointer becomes a bare NULL and not the text
        // 'NULL'. This is why %4 and %5 stand unquoted in the statement.
        const auto texto = [](const char* t) { return t ? QStringLiteral("'%1'").arg(QLatin1String(t)) : QStringLiteral("NULL"); };
        // The five texts go in through a single arg call, so none of them is searched again for
        // place marks; the quantity and the coefficient then fill %6 and %7.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, IDDEPOSITO, "
                               "IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, CANTIDADAFACTURAR) VALUES ('%1', '%2', 0, 1, '%3', '  77', "
                               "%4, %5, %6, %7, 0)")
                    .arg(QLatin1String(tc), clave, QLatin1String(articulo), texto(unidad), texto(base))
                    .arg(cantidad)
                    .arg(coeficiente));
        // Applied after the insert, which has already set CANTIDADAFACTURAR to 0; the delivered
        // and prepared cases write their own values over it.
        if (!otros.isEmpty())
            Ejecuta(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET %1 WHERE IDCOMPROBANTE = '%2'").arg(otros, clave));
        // With a null pointer no header row is written. The view must still show such a line, as
        // the delivered, prepared and unitless cases expect.
        if (cabecera) {
            Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('%1', '%2', 0, 'CLI00001')")
                        .arg(QLatin1String(tc), clave));
            Ejecuta(QStringLiteral("UPDATE V_MV_CPTE SET %1 WHERE IDCOMPROBANTE = '%2'").arg(QLatin1String(cabecera), clave));
        }
        return clave;
    };
    // Returns -1 when the view has no row for the order, which keeps an excluded line apart from
    // one that is present with nothing pending.
    const auto pendiente = [&](const QString& clave) {
        const QVariant v = Valor(QStringLiteral("SELECT PENDIENTE FROM VT_V_MV_INSUMOS_NPPEND_CONDEP WHERE IDCOMPROBANTE = '") +
                                 clave + QStringLiteral("'"));
        return v.isValid() ? v.toDouble() : -1.0;
    };
    // The lines are not removed between cases: all belong to ART0001 in the same warehouse and
    // build up the sum checked at the end.
    for (const auto& c : casos) {
        const QString clave = inserta("ART0001", c.tc, c.unidad, c.base, c.cantidad, c.coeficiente, QString::fromLatin1(c.otros),
                                      c.cabecera);
        EXPECT_DOUBLE_EQ(pendiente(clave), c.pendiente) << c.nombre;
    }
    // Here the base unit is the box and the line is in units. The stored row says one box is 10
    // units, so 30 units leave 30 / 10 = 3; multiplying would give 300. It uses ART0002, which
    // keeps it out of the ART0001 sum below.
    EXPECT_DOUBLE_EQ(pendiente(inserta("ART0002", "NP", "UN", "CJ", 30, 10, QString(), nullptr)), 3) << "base en cajas";
    // Restocking reads the sum per article and warehouse: 5 + 24 + 1.5 + 0 + 12.
    EXPECT_EQ(CalculaReposicionArticulo(QStringLiteral("ART0001"), QStringLiteral("77"), QDate(2026, 12, 14)).pendiente,
              Currency::DesdeDouble(42.5));
}

}  // namespace
