// The sign of every named document type, and every balance path over stored movements.
#include "stock/BaseStock.h"
#include "access/AmbitoLecturas.h"
#include "access/Conexion.h"
#include "platform/utilidades/Utilidades.h"
#include "stock/Saldos.h"

namespace {

class Signo : public BaseStock {};

TEST_F(Signo, CadaTipoPorLibroYPorStock) {
    Ejecuta("DELETE FROM V_TA_CPTE");
    // ND is inserted with the others but left out of casos, because its book sign also depends on
    // DebitoProveedor and is checked apart.
    const char* nombrados[] = {"NC", "ENC", "ND", "FCC", "NDC", "LNDC", "FC", "TK", "TKFC", "FP", "FPC", "NCC",
                               "LNCC", "NCP", "NCCP", "IR", "AJP", "RMC", "VS", "AJN", "RM", "TR", "ZZ"};
    // Stock with ES blank; VAT book with Signo null (S/D rule: Ventas+H is -1) and Signo -1.
    struct Caso {
        const char* tc;
        int stock;
        // The two book columns agree in every row: the Ventas and H rule gives -1 and so does
        // Signo -1. A +1, as for FC, therefore comes from the type's name, which outranks the
        // column; a -1 alone does not show which of them decided.
        int libroSinSigno;
        int libroConSigno;  // Signo -1
    } casos[] = {
        {"NC", 1, -1, -1},   {"ENC", 1, -1, -1},  {"FCC", 1, 1, 1},    {"NDC", 1, 1, 1},    {"LNDC", 1, 1, 1},
        {"FC", -1, 1, 1},    {"TK", -1, 1, 1},    {"TKFC", -1, 1, 1},  {"FP", -1, 1, 1},    {"FPC", 1, 1, 1},
        {"NCC", -1, -1, -1}, {"LNCC", -1, -1, -1}, {"NCP", 1, -1, -1}, {"NCCP", 1, -1, -1}, {"IR", 1, -1, -1},
        {"AJP", 1, -1, -1},  {"RMC", 1, -1, -1},  {"VS", -1, -1, -1},  {"AJN", -1, -1, -1}, {"RM", -1, -1, -1},
        {"TR", -1, -1, -1},  {"ZZ", 1, -1, -1},
    };
    ClsCmnCptes cptes;
    ClsCmnStock stock(cptes);
    for (const char* tc : nombrados) Tipo(QLatin1String(tc), QStringLiteral("Ventas"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("'H'"));
    for (const Caso& c : casos) {
        EXPECT_EQ(stock.ObtieneSignoComprobante(QLatin1String(c.tc), false), c.stock) << c.tc;
        EXPECT_EQ(stock.ObtieneSignoComprobante(QLatin1String(c.tc), true), c.libroSinSigno) << c.tc;
    }
    Ejecuta("UPDATE V_TA_CPTE SET SIGNO = -1");
    for (const Caso& c : casos) EXPECT_EQ(stock.ObtieneSignoComprobante(QLatin1String(c.tc), true), c.libroConSigno) << c.tc;
    // "ND" follows the supplier-debit flag in the book, and takes goods out either way.
    EXPECT_EQ(stock.ObtieneSignoComprobante(QStringLiteral("ND"), true), 1);
    stock.DebitoProveedor = true;
    EXPECT_EQ(stock.ObtieneSignoComprobante(QStringLiteral("ND"), true), -1);
    EXPECT_EQ(stock.ObtieneSignoComprobante(QStringLiteral("ND"), false), -1);
    // Signo 0 outside the lists gives +1; ES decides stock before the lists.
    Ejecuta("UPDATE V_TA_CPTE SET SIGNO = 0, ES = 'S' WHERE CODIGO = 'ZZ'");
    EXPECT_EQ(stock.ObtieneSignoComprobante(QStringLiteral("ZZ"), true), 1);
    EXPECT_EQ(stock.ObtieneSignoComprobante(QStringLiteral("ZZ"), false), -1);
    Ejecuta("UPDATE V_TA_CPTE SET ES = 'E' WHERE CODIGO = 'FC'");
    EXPECT_EQ(stock.ObtieneSignoComprobante(QStringLiteral("FC"), false), 1);
    // No message so far, so the single text compared at the end belongs to the one ask that
    // returns 0.
    EXPECT_TRUE(guion->mostrados().isEmpty());
    // A type missing from the table: the message and 0; "NC" for the book needs no row.
    Ejecuta("DELETE FROM V_TA_CPTE WHERE CODIGO = 'NC'");
    EXPECT_EQ(stock.ObtieneSignoComprobante(QStringLiteral("NC"), true), -1);
    EXPECT_EQ(stock.ObtieneSignoComprobante(QStringLiteral("NC"), false), 0);
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("El Tipo de Comprobante informado no existe en la tabla de comprobantes")});
}

// Within a save's read scope a type's sign columns are read once for all its movements; a
// missing type is reported at each ask.
TEST_F(Signo, UnaLecturaPorTipoDentroDelAmbito) {
    // TK is removed and inserted again so that its columns are known; ZZ is removed and stays
    // missing.
    Ejecuta("DELETE FROM V_TA_CPTE WHERE CODIGO IN ('TK', 'ZZ')");
    Tipo(QStringLiteral("TK"), QStringLiteral("Ventas"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("'H'"));
    ClsCmnCptes cptes;
    ClsCmnStock stock(cptes);
    int lecturas = 0;
    // Counts the statements that read the type table; matching on FROM keeps the UPDATE further
    // down out of the count. The hook holds a reference to a local of this test, so it must be
    // taken off before the test ends.
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        if (s.construida.contains(QLatin1String("FROM V_TA_CPTE"), Qt::CaseInsensitive)) ++lecturas;
    });
    {
        AmbitoLecturas ambito;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(stock.ObtieneSignoComprobante(QStringLiteral("TK"), false), -1);
            EXPECT_EQ(stock.ObtieneSignoComprobante(QStringLiteral("TK"), true), 1);
            EXPECT_EQ(stock.ObtieneSignoComprobante(QStringLiteral("ZZ"), false), 0);
        }
    }
    // Nine asks, two reads: one shared by the stock and book asks for TK, one for ZZ. So even the
    // absence of a row is remembered, while its message appears in each of the three rounds.
    EXPECT_EQ(lecturas, 2);
    EXPECT_EQ(guion->textos().size(), 3);
    // Outside a scope each ask reads: a change is seen at once.
    lecturas = 0;
    Ejecuta("UPDATE V_TA_CPTE SET ES = 'E' WHERE CODIGO = 'TK'");
    EXPECT_EQ(stock.ObtieneSignoComprobante(QStringLiteral("TK"), false), 1);
    EXPECT_EQ(stock.ObtieneSignoComprobante(QStringLiteral("TK"), false), 1);
    Conexion::FijaGancho({});
    EXPECT_EQ(lecturas, 2);
}

class Saldos : public BaseStock {};

TEST_F(Saldos, PorDepositoUnidadLoteSerieYPosicion) {
    Articulo(QStringLiteral("A1"), QStringLiteral("UN"));
    Equivalencia(QStringLiteral("A1"), QStringLiteral("CAJA"), QStringLiteral("UN"), 12);
    Articulo(QStringLiteral("LOT"), QStringLiteral("UN"), 10, QString(), 1, 0);
    Articulo(QStringLiteral("SER"), QStringLiteral("UN"), 10, QString(), 0, 1);
    // A1 has 48 - 12 = 36 in warehouse 1 and 24 in warehouse 2, 60 together, with the annulled
    // 1000 left out. LOT has 5 + 7 + 2 = 14, the last 2 without a lot. SER is kept by series only,
    // yet its S2 row carries lot X, to check that asking for that lot adds nothing.
    Movimiento(QStringLiteral("A1"), QStringLiteral("   1"), 48);
    Movimiento(QStringLiteral("A1"), QStringLiteral("   1"), -12);
    Movimiento(QStringLiteral("A1"), QStringLiteral("   2"), 24);
    Movimiento(QStringLiteral("A1"), QStringLiteral("   2"), 1000, QStringLiteral("UN"), QString(), QString(), QString(), 1);  // annulled
    Movimiento(QStringLiteral("LOT"), QStringLiteral("   1"), 5, QStringLiteral("UN"), QStringLiteral("L1"), QString(), QStringLiteral("P1"));
    Movimiento(QStringLiteral("LOT"), QStringLiteral("   1"), 7, QStringLiteral("UN"), QStringLiteral("L2"), QString(), QStringLiteral("P2"));
    Movimiento(QStringLiteral("LOT"), QStringLiteral("   1"), 2, QStringLiteral("UN"));
    Movimiento(QStringLiteral("SER"), QStringLiteral("   1"), 1, QStringLiteral("UN"), QString(), QStringLiteral("S1"));
    Movimiento(QStringLiteral("SER"), QStringLiteral("   1"), 1, QStringLiteral("UN"), QStringLiteral("X"), QStringLiteral("S2"));

    struct Caso {
        const char* nombre;
        const char* deposito;
        const char* unidad;
        bool udkg;
        double esperado;
    } casos[] = {
        {"un deposito en la unidad base", "1", "UN", false, 36},
        {"un deposito en cajas", "1", "CAJA", false, 3},
        {"todos los depositos", "", "UN", false, 60},
        {"deposito sin filas", "9", "UN", false, 0},
        {"unidad sin equivalencia", "1", "KG", false, 0},
        {"con STK_STOCK_UDKG la unidad no cuenta", "1", "CAJA", true, 36},
        {"con STK_STOCK_UDKG y todos los depositos, la suma", "", "UN", true, 60},
    };
    for (const Caso& c : casos) {
        // A global switch: with it on, asking for CAJA still gives 36 instead of 36 / 12 = 3. It
        // is turned off after the loop because the later asks convert between units.
        gUsaStkStockUDKG = c.udkg;
        // The starting -1 is no expected balance, so the cases that expect 0 pass only if
        // ControlStock writes the 0.
        double stock = -1;
        ControlStock(QLatin1String(c.deposito), QStringLiteral("A1"), QLatin1String(c.unidad), stock);
        EXPECT_DOUBLE_EQ(stock, c.esperado) << c.nombre;
    }
    gUsaStkStockUDKG = false;
    // A blank article leaves the output untouched, so a caller must give it a starting value.
    double sinTocar = 7;
    ControlStock(QStringLiteral("1"), QStringLiteral("  "), QStringLiteral("UN"), sinTocar);
    EXPECT_EQ(sinTocar, 7);

    ClsCmnCptes cptes;
    ClsCmnStock s(cptes);
    const QString ig = QStringLiteral("Ignorar");
    // The unit path: warehouse from "DepositoDefault" (missing: all) and the article's base unit.
    QString dep = ig, ud = ig;
    EXPECT_DOUBLE_EQ(s.ObtieneStock(QStringLiteral("A1"), dep, ig, ig, ig, ud), 60);
    EXPECT_EQ(dep, QString());
    EXPECT_EQ(ud, QStringLiteral("UN"));
    Configura(QStringLiteral("DepositoDefault"), QStringLiteral("2"));
    dep = ig;
    ud = QStringLiteral("CAJA");
    // The 24 UN of warehouse 2 make 2 CAJA, and the default warehouse comes back padded to 4
    // characters.
    EXPECT_DOUBLE_EQ(s.ObtieneStock(QStringLiteral("A1"), dep, ig, ig, ig, ud), 2);
    EXPECT_EQ(dep, QStringLiteral("   2"));
    // Lot and position apply together: L1 lies in P1, so asking for it in P2 gives 0. An empty lot
    // lifts the filter, and the 2 stored without a lot are then part of the 14.
    struct Lote {
        const char* nombre;
        const char* articulo;
        const char* lote;
        const char* serie;
        const char* posicion;
        double esperado;
    } lotes[] = {
        {"un lote de un articulo con lotes", "LOT", "L2", "Ignorar", "Ignorar", 7},
        {"lote y posicion", "LOT", "L1", "Ignorar", "P1", 5},
        {"lote en otra posicion", "LOT", "L1", "Ignorar", "P2", 0},
        {"todos los lotes (lote vacio)", "LOT", "", "Ignorar", "Ignorar", 14},
        {"series sin lote: un lote dado no suma", "SER", "X", "Ignorar", "Ignorar", 0},
        {"una serie", "SER", "Ignorar", "S1", "Ignorar", 1},
    };
    for (const Lote& l : lotes) {
        // Fresh variables for each case, as ObtieneStock writes into both. The warehouse given, 1,
        // wins over the DepositoDefault of 2 set above.
        QString d = QStringLiteral("1"), u = ig;
        EXPECT_DOUBLE_EQ(s.ObtieneStock(QLatin1String(l.articulo), d, QLatin1String(l.lote), QLatin1String(l.serie),
                                        QLatin1String(l.posicion), u),
                         l.esperado)
            << l.nombre;
    }
    // An empty lot means something else here: ObtieneStock takes it as all lots, 14, while
    // ObtieneStockLOTE counts only the rows without a lot, 2.
    EXPECT_DOUBLE_EQ(s.ObtieneStockLOTE(QStringLiteral("LOT"), QStringLiteral("1"), QString()), 2);
    EXPECT_DOUBLE_EQ(s.ObtieneStockLOTE(QStringLiteral("LOT"), QStringLiteral("1"), QStringLiteral("L1")), 5);
    double base = 0, equiv = -1;
    s.ObtieneStockxEquiv(QStringLiteral("1"), QStringLiteral("A1"), QStringLiteral("UN"), QStringLiteral("CAJA"), base, equiv);
    EXPECT_DOUBLE_EQ(base, 36);
    EXPECT_DOUBLE_EQ(equiv, 3);
    // An empty second unit must reset equiv, which still holds the 3 from the call before.
    s.ObtieneStockxEquiv(QStringLiteral("1"), QStringLiteral("A1"), QStringLiteral("UN"), QString(), base, equiv);
    EXPECT_DOUBLE_EQ(equiv, 0);
}

// Every article, unit and warehouse read through ControlStock gives what the balance view
// gives: codes differing in case and trailing blanks, movements kept in two base units,
// equivalences either way round, a zero coefficient, annulled rows, rows without warehouse.
TEST_F(Saldos, CadaLecturaIgualALaVista) {
    Articulo(QStringLiteral("A1"), QStringLiteral("UN"));
    Articulo(QStringLiteral("B2"), QStringLiteral("KG"));
    Equivalencia(QStringLiteral("A1"), QStringLiteral("CAJA"), QStringLiteral("UN"), 12);
    Equivalencia(QStringLiteral("a1 "), QStringLiteral("PACK"), QStringLiteral("un"), 6);
    // Here the base unit UN is the one being converted: 1 UN is 1/12 DOC. The next equivalence has
    // coefficient 0, which cannot be used as a divisor.
    Equivalencia(QStringLiteral("A1"), QStringLiteral("UN"), QStringLiteral("DOC"), 1.0 / 12);
    Equivalencia(QStringLiteral("A1"), QStringLiteral("GR"), QStringLiteral("KG"), 0);
    Equivalencia(QStringLiteral("B2"), QStringLiteral("KG"), QStringLiteral("GR"), 1000);
    Equivalencia(QStringLiteral("B2"), QStringLiteral("BOLS"), QStringLiteral("KG"), 25);
    Equivalencia(QStringLiteral("B2"), QStringLiteral("BOLS"), QStringLiteral("GR"), 25);
    Movimiento(QStringLiteral("A1"), QStringLiteral("   1"), 48);
    Movimiento(QStringLiteral("a1"), QStringLiteral("   1"), -12.5, QStringLiteral("un "));
    Movimiento(QStringLiteral("A1 "), QStringLiteral("   2"), 24);
    Movimiento(QStringLiteral("A1"), QStringLiteral("   2"), 1000, QStringLiteral("UN"), QString(), QString(), QString(), 1);
    Movimiento(QStringLiteral("A1"), QStringLiteral("   1"), 3, QStringLiteral("CAJA"));
    Movimiento(QStringLiteral("A1"), QStringLiteral("   1"), 2, QStringLiteral("KG"));
    Movimiento(QStringLiteral("B2"), QStringLiteral("   1"), 7.25, QStringLiteral("KG"));
    Movimiento(QStringLiteral("b2"), QStringLiteral("   3"), 500, QStringLiteral("GR"));
    Movimiento(QStringLiteral("B2"), QStringLiteral("   1"), 300, QStringLiteral("gr"));
    // A12 begins like A1, so a comparison by prefix would add its 99 to the balance of A1.
    Movimiento(QStringLiteral("A12"), QStringLiteral("   1"), 99);
    // Quantity in the base unit missing: the quantity counts; no warehouse at all.
    Ejecuta("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDDEPOSITO, IDARTICULO, CANTIDAD, CANTIDADUD, "
            "IDUNIDADBASE, ANULADO) VALUES ('SI', '000100000002X', 0, 1, '   1', 'A1', 5, NULL, 'UN', NULL)");
    Ejecuta("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDDEPOSITO, IDARTICULO, CANTIDAD, CANTIDADUD, "
            "IDUNIDADBASE) VALUES ('SI', '000100000002X', 0, 2, NULL, 'A1', 4, 4, 'UN')");

    const char* articulos[] = {"A1", "a1", "A1   ", "B2", "A12", "ZZ"};
    const char* unidades[] = {"UN", "un", "CAJA", "PACK", "DOC", "GR", "KG", "BOLS", ""};
    const char* depositos[] = {"1", "   1", "2", "3", "9", ""};
    int conSaldo = 0;
    // The view is asked per unit, so ControlStock must count by unit too; with the switch on it
    // would ignore the unit.
    gUsaStkStockUDKG = false;
    for (const char* a : articulos)
        for (const char* u : unidades)
            for (const char* d : depositos) {
                // The query on the view compares with fitted codes, 25 characters for the article
                // and 4 for unit and warehouse; ControlStock gets them as listed and must cope
                // with the difference itself.
                const QString A = db->SQLValue(Utilidades::AjustaLargo(QLatin1String(a), 25));
                const QString U = db->SQLValue(Utilidades::AjustaLargo(QLatin1String(u), 4));
                const QString D = db->SQLValue(Utilidades::AjustaLargo(QLatin1String(d), 4));
                // One warehouse's STOCK is read directly, but an empty warehouse means all of them
                // and needs the SUM.
                const QString vista =
                    QLatin1String(d).trimmed().isEmpty()
                        ? QStringLiteral("SELECT SUM(STOCK) FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = %1 AND EQUIVALENCIA = %2").arg(A, U)
                        : QStringLiteral("SELECT STOCK FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = %1 AND EQUIVALENCIA = %2 AND "
                                         "IDDEPOSITO = %3")
                              .arg(A, U, D);
                // Read as the program reads a field (through its text).
                const double esperado = Utilidades::ValorDoble(Utilidades::ValorCampoTexto(Valor(vista)));
                double stock = -1;
                ControlStock(QLatin1String(d), QLatin1String(a), QLatin1String(u), stock);
                EXPECT_DOUBLE_EQ(stock, esperado) << a << "|" << u << "|" << d;
                // Six articles, nine units and six warehouses make 324 asks. Where both sides find
                // nothing they agree without proving much, so the balances other than zero are
                // counted and at least 41 are required.
                if (esperado != 0) ++conSaldo;
            }
    // The table covers balances, not only empty reads.
    EXPECT_GT(conSaldo, 40);
}

}  // namespace
