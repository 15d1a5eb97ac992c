// The small stock routines: automatic lots, SPNL rows, movement keys, lot spreading,
// components and the import layouts.
#include "stock/BaseStock.h"
#include "stock/RutinasStock.h"

namespace {

class Rutinas : public BaseStock {};

TEST_F(Rutinas, LoteAutomaticoOrdenaPorValor) {
    ClsCmnCptes cptes;
    ClsCmnStock s(cptes);
    // With no lots stored yet the numbering starts at 1, so this call must come before the first
    // Movimiento.
    EXPECT_EQ(s.ObtieneLoteAutomatico(), QStringLiteral("1"));
    struct Caso {
        const char* lote;  // a numeric lot as the movement stores it (right-aligned in 25)
        const char* siguiente;
    } casos[] = {{"9", "10"}, {"10", "11"}, {"99", "100"}, {"100", "101"}};
    // The movements pile up, so the second case already has both 9 and 10 stored. As unpadded text
    // 9 would sort after 10 and the answer would stay 10; right-aligned in 25 characters, text
    // order and value order agree and 11 comes out.
    for (const Caso& c : casos) {
        Movimiento(QStringLiteral("A"), QStringLiteral("   1"), 1, QStringLiteral("UN"), Utilidades::AjustaLargo(QLatin1String(c.lote), 25));
        EXPECT_EQ(s.ObtieneLoteAutomatico(), QLatin1String(c.siguiente)) << c.lote;
    }
    // A lot that does not begin with a blank plays no part.
    Movimiento(QStringLiteral("A"), QStringLiteral("   1"), 1, QStringLiteral("UN"), QStringLiteral("ZZZ999"));
    EXPECT_EQ(s.ObtieneLoteAutomatico(), QStringLiteral("101"));
}

TEST_F(Rutinas, SPNLYClaveDeMovimiento) {
    ClsCmnCptes cptes;
    ClsCmnStock s(cptes);
    EXPECT_FALSE(s.TieneSPNL(QStringLiteral("OP"), QStringLiteral("000100000007A")));
    // The row's own number differs from the one asked for; only TC_ORIGEN and IDCOMPROBANTE_ORIGEN
    // name OP 000100000007A, so a match shows that TieneSPNL looks at the source columns.
    Ejecuta("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, TC_ORIGEN, IDCOMPROBANTE_ORIGEN) "
            "VALUES ('SPNL', '000100000001X', 0, 1, 'A', 'OP', '000100000007A')");
    EXPECT_TRUE(s.TieneSPNL(QStringLiteral("OP"), QStringLiteral("000100000007A")));
    EXPECT_FALSE(s.TieneSPNL(QStringLiteral("OP"), QStringLiteral("000100000008A")));
    // A quote in the key is data.
    EXPECT_FALSE(s.TieneSPNL(QStringLiteral("OP"), QStringLiteral("x' OR '1'='1")));

    // The key is the 4-character prefix, 8 digits and the closing letter, 13 in all; the digits
    // are left open here.
    const QString libre = AsignarNumeroComprobante(QStringLiteral("PE"), QStringLiteral("0001"), QStringLiteral("X"));
    EXPECT_EQ(libre.size(), 13);
    EXPECT_TRUE(libre.startsWith(QStringLiteral("0001")) && libre.endsWith(QStringLiteral("X"))) << libre.toStdString();
    Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('PE', %1, 0, 1, 'A')")
                .arg(db->SQLValue(libre)));
    Ejecuta("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('PE', '000100000041X', 0, 1, 'A')");
    Ejecuta("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('PE', '000200000090X', 0, 1, 'A')");
    // The next number follows the highest of prefix 0001, whose rows are now libre and 41; the 90
    // stored under 0002 must not count. If libre was 1, 42 is expected; if it was 50, 51.
    EXPECT_EQ(AsignarNumeroComprobante(QStringLiteral("PE"), QStringLiteral("0001"), QStringLiteral("X")),
              libre.mid(4, 8).toInt() >= 41 ? QStringLiteral("0001%1X").arg(libre.mid(4, 8).toInt() + 1, 8, 10, QLatin1Char('0'))
                                            : QStringLiteral("000100000042X"));
}

TEST_F(Rutinas, LotesQueCubrenUnaCantidad) {
    // Warehouse 1 holds 5 + 10 = 15 in two lots; the 50 of lot 0003 lie in warehouse 2 and must
    // not show up in the results.
    Movimiento(QStringLiteral("C"), QStringLiteral("   1"), 5, QStringLiteral("UN"), QStringLiteral("0001"));
    Movimiento(QStringLiteral("C"), QStringLiteral("   1"), 10, QStringLiteral("UN"), QStringLiteral("0002"));
    Movimiento(QStringLiteral("C"), QStringLiteral("   2"), 50, QStringLiteral("UN"), QStringLiteral("0003"));
    using L = QList<QPair<QString, double>>;
    // A need met exactly is followed by one more entry with 0: the next lot for 5, a blank one for
    // 15. For 20 the blank 0 comes too, then a second blank entry carrying the 5 that no lot
    // covers. For 8 the second lot is used in part, 3 of 10, and nothing follows.
    struct Caso {
        double cantidad;
        L esperado;
    } casos[] = {
        {8, {{"0001", 5}, {"0002", 3}}},
        {15, {{"0001", 5}, {"0002", 10}, {"", 0}}},
        {20, {{"0001", 5}, {"0002", 10}, {"", 0}, {"", 5}}},
        {5, {{"0001", 5}, {"0002", 0}}},
    };
    for (const Caso& c : casos) {
        QList<ItemCantidad> lista;
        ASSERT_TRUE(ArticuloTieneLotes(QStringLiteral("C"), QStringLiteral("'   1'"), lista, c.cantidad)) << c.cantidad;
        L leido;
        for (const ItemCantidad& i : lista) {
            EXPECT_EQ(i.Codigo.size(), 25);
            leido.append({i.Codigo.trimmed(), i.Cantidad});
        }
        EXPECT_EQ(leido, c.esperado) << c.cantidad;
    }
    // One entry put in beforehand shows that a failed call leaves the list's length as it was.
    QList<ItemCantidad> intacta{ItemCantidad(QStringLiteral("Z"), QString(), 1)};
    EXPECT_FALSE(ArticuloTieneLotes(QStringLiteral("C"), QStringLiteral("ELDELGRID"), intacta, 3));
    EXPECT_FALSE(ArticuloTieneLotes(QStringLiteral("C"), QStringLiteral("9"), intacta, 3));
    EXPECT_EQ(intacta.size(), 1);
    // A warehouse that tries to bring its own SQL is only a code.
    EXPECT_FALSE(ArticuloTieneLotes(QStringLiteral("C"), QStringLiteral("1 OR 1=1"), intacta, 3));
}

TEST_F(Rutinas, InsumosYFormatoDeImportacion) {
    Ejecuta("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('P', 'C1', 'UN', 3)");
    Ejecuta("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ('P', 'C2', 'KG', 0.5)");
    QList<ItemCantidad> lista;
    ASSERT_TRUE(IdArticuloTieneInsumos(QStringLiteral(" P "), lista, false));
    // Two components give three entries, the last with a blank code, which a caller walking the
    // list must expect. Codes and units come back padded to 25 and 4 characters.
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].Codigo, QStringLiteral("C1").leftJustified(25));
    EXPECT_EQ(lista[1].Unidad, QStringLiteral("KG  "));
    EXPECT_DOUBLE_EQ(lista[1].Cantidad, 0.5);
    EXPECT_TRUE(lista[2].Codigo.trimmed().isEmpty());
    // Reuses the list of three: one entry afterwards means the earlier ones were not all kept. The
    // failed ask for Q relies on that count of 1.
    EXPECT_TRUE(IdArticuloTieneInsumos(QStringLiteral("P"), lista, true));
    EXPECT_EQ(lista.size(), 1);
    EXPECT_FALSE(IdArticuloTieneInsumos(QStringLiteral("Q"), lista, false));
    EXPECT_EQ(lista.size(), 1);

    // Codigo and Cantidad both give a C, so CC alone does not tell their order; the extra name
    // otro adds no letter. An empty or unknown setting falls back to the TAB layout, and the
    // layout with a single column has an empty separator.
    struct Caso {
        const char* valor;
        const char* texto;
        const char* formato;
        const char* separador;
    } casos[] = {
        {"", "Codigo,Descripcion,Cantidad (Sep: TAB)", "CDC", "\t"},
        {"Codigo,Cantidad             (Sep: +) Simbolo mas", "Codigo,Cantidad             (Sep: +) Simbolo mas", "CC", "+"},
        {"Codigo,Cantidad             (Sep: ,) coma", "Codigo,Cantidad             (Sep: ,) coma", "CC", ","},
        {"Codigo (Solo para productos Pesables)", "Codigo (Solo para productos Pesables)", "C", ""},
        {"Cantidad; Codigo; Descripcion; otro (sep ;)", "Cantidad; Codigo; Descripcion; otro (sep ;)", "CCD", ";"},
        {"otra cosa", "Codigo,Descripcion,Cantidad (Sep: TAB)", "CDC", "\t"},
        // Any letter case names the layout; the text is shown as stored.
        {"  CODIGO (solo para productos pesables) ", "CODIGO (solo para productos pesables)", "C", ""},
        {"codigo,descripcion,cantidad (sep: ,) coma", "codigo,descripcion,cantidad (sep: ,) coma", "CDC", ","},
    };
    for (const Caso& c : casos) {
        // The same key is set again for each case, so a value remembered from an earlier call
        // would fail the next.
        Configura(QStringLiteral("ImportaMov"), QLatin1String(c.valor));
        QString texto, formato, separador;
        ObtieneFormatoImportacion(texto, formato, separador);
        EXPECT_EQ(texto, QLatin1String(c.texto)) << c.valor;
        EXPECT_EQ(formato, QLatin1String(c.formato)) << c.valor;
        EXPECT_EQ(separador, QLatin1String(c.separador)) << c.valor;
    }
}

}  // namespace
