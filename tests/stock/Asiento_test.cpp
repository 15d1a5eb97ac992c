// The stock ledger entry: movement types 1 to 5, 99 and the sign case; every entry balances.
#include "access/ScriptsTransaccion.h"
#include "stock/BaseStock.h"

namespace {

// Fixture for the entry tests: turns stock entries on, gives each of five motives its own
// counterpart account and creates articles with and without an account, so the account in a row
// tells which rule was applied.
class AsientoStock : public BaseStock {
protected:
    void SetUp() override {
        BaseStock::SetUp();
        // A return inside the base SetUp does not stop this one, so a skip or fatal failure has to
        // be checked again before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        Configura(QStringLiteral("AsientosXStock"), QStringLiteral("SI"));
        struct {
            const char *clave, *motivo, *cuenta;
        } motivos[] = {{"MotivoStockDefault", "1", "5.2.02"},      {"MotivoStockRemito", "2", "5.2.03"},
                       {"MotivoStockComodato", "3", "1.4.05"},     {"MotivoStockTransferencias", "4", "1.4.06"},
                       {"MotivoStockRecepcionOC", "5", "2.1.09"}};
        for (const auto& m : motivos) {
            Configura(QLatin1String(m.clave), QLatin1String(m.motivo));
            // The setting holds the bare number while the motive table gets the key adjusted to 4
            // characters, the same width as the '   1' literals inserted further down.
            Ejecuta(QStringLiteral("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK, DESCRIPCION, CUENTACONTABLE) VALUES (%1, %2, %3)")
                        .arg(db->SQLValue(Utilidades::AjustaLargo(QLatin1String(m.motivo), 4)),
                             db->SQLValue(QStringLiteral("MOTIVO ") + QLatin1String(m.motivo)), db->SQLValue(QLatin1String(m.cuenta))));
        }
        Articulo(QStringLiteral("A1"), QStringLiteral("UN"), 10, QStringLiteral("1.4.01"));
        Articulo(QStringLiteral("A2"), QStringLiteral("UN"), 4, QStringLiteral("1.4.02"));
        // No account is given, so CUENTACONTABLEC is stored as NULL; this is the article whose
        // lines must stay out of the entry.
        Articulo(QStringLiteral("SIN"), QStringLiteral("UN"), 7);
        Articulo(QStringLiteral("NEG"), QStringLiteral("UN"), 6, QStringLiteral("1.4.03"));
        // Shares account 1.4.01 with A1, but its stored cost of 1 differs from both the cost and
        // the price in its grid line, so the amount posted shows which one was used.
        Articulo(QStringLiteral("B1"), QStringLiteral("UN"), 1, QStringLiteral("1.4.01"));
    }
    static QMap<int, QString> Linea(const QString& art, const QString& cant, const QString& costo, const QString& sinIva = QString()) {
        return {{ColArt::Codigo, art}, {ColArt::Cantidad, cant}, {ColArt::Costo, costo}, {ColArt::PrecioSinIVA, sinIva}};
    }
    // "CUENTA|D/H|IMPORTE|SECUENCIA" of the entry rows, in line order.
    QStringList Lineas() {
        // Reads the whole table without filtering by document, so each case must empty MV_ASIENTOS
        // first. Fields are trimmed and amounts pass through ValorMoneda, so padding and stored
        // decimals don't affect the comparison.
        QStringList r;
        QString sql = QStringLiteral("SELECT CUENTA, [DEBE-HABER], IMPORTE, SECUENCIA FROM MV_ASIENTOS ORDER BY SECUENCIA");
        Recordset rs;
        db->AbrirRecordset(sql, rs);
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1|%2|%3|%4")
                     .arg(Utilidades::ValorCampoTexto(rs.Campo(0)).trimmed(), Utilidades::ValorCampoTexto(rs.Campo(1)).trimmed(),
                          Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(rs.Campo(2))).ToString(),
                          Utilidades::ValorCampoTexto(rs.Campo(3)).trimmed());
        return r;
    }
    Currency Suma(const char* lado) {
        // Totals are compared as Currency, not as floating point. Call it only when rows are
        // expected, since SUM over no rows gives NULL.
        return Utilidades::ValorMoneda(
            vb::CStr(Valor(QStringLiteral("SELECT SUM(IMPORTE) FROM MV_ASIENTOS WHERE [DEBE-HABER] = '%1'").arg(QLatin1String(lado)))));
    }
};

TEST_F(AsientoStock, TiposDeMovimientoYBalance) {
    struct Caso {
        const char* nombre;
        QString tc;
        QString cuentaDocumento;
        // Type of the origin document; empty means the movement has none, and then no origin
        // number is passed either.
        QString origen;
        QList<QMap<int, QString>> lineas;
        QStringList esperado;
    };
    // In the first case A1 gives 3 x 10 = 30 and both A2 lines add up on one account, 5 x 4 + 0.5
    // x 4 = 22, whatever the case of the code. SIN is left out, and the cost of -6 moves NEG to
    // the debit as 6. The motive takes the difference, 30 + 22 - 6 = 46, in row 1. In the purchase
    // order case the price without VAT counts, 2 x 15 = 30, not the cost of 10.
    const QList<Caso> casos = {
        {"remito: motivo al debe, varias cuentas, articulo sin cuenta y costo negativo", "RM", "", "",
         {Linea("A1", "3", "10"), Linea("a2", "5", "4"), Linea("SIN", "2", "7"), Linea("NEG", "1", "-6"), Linea("A2", "0,5", "4")},
         {"5.2.03|D|46|1", "1.4.01|H|30|2", "1.4.02|H|22|3", "1.4.03|D|6|4"}},
        {"remito en comodato", "RM", "", "", {[] { auto l = Linea("A1", "1", "10"); l[ColArt::EnComodato] = "1"; return l; }()},
         {"1.4.05|D|10|1", "1.4.01|H|10|2"}},
        {"remito a la cuenta del centro de distribucion", "RM", "CD01", "", {Linea("A1", "2", "10")},
         {"1.4.06|D|20|1", "1.4.01|H|20|2"}},
        {"ingreso desde un remito", "IR", "", "RM", {Linea("A1", "2", "10")}, {"1.4.06|H|20|1", "1.4.01|D|20|2"}},
        {"recepcion de orden de compra al precio sin IVA", "IR", "", "OC", {Linea("B1", "2", "10", "15")},
         {"2.1.09|H|30|1", "1.4.01|D|30|2"}},
        {"ajuste negativo por su signo", "AJN", "", "", {Linea("A1", "1", "10")}, {"5.2.02|D|10|1", "1.4.01|H|10|2"}},
        {"ingreso por su signo", "AJP", "", "", {Linea("A1", "1", "10")}, {"5.2.02|H|10|1", "1.4.01|D|10|2"}},
    };
    // Makes CD01 the distribution centre's account; the third case passes it as the document's
    // account and so gets the transfer motive's 1.4.06 instead of 5.2.03.
    Configura(QStringLiteral("CuentaCtroDist"), QStringLiteral("CD01"));
    // The base fixture registers AJP but not AJN, so the negative adjustment needs its type added
    // here.
    Tipo(QStringLiteral("AJN"), QStringLiteral("VENTAS"));
    for (const Caso& c : casos) {
        Ejecuta("DELETE FROM MV_ASIENTOS");
        Ejecuta("DELETE FROM V_MV_STOCK");
        ClsCmnCptes cptes;
        ClsCmnStock stock(cptes);
        auto g = Grilla(c.lineas);
        ParametrosStock p;
        p.TC = c.tc;
        p.SucNroLetra = QStringLiteral("000100000123R");
        p.Fecha = QStringLiteral("14/12/2026");
        p.IdDeposito = QStringLiteral("1");
        p.Cuenta = c.cuentaDocumento;
        p.TcOrigen = c.origen;
        p.ComprobanteOrigen = c.origen.isEmpty() ? QString() : QStringLiteral("000100000001A");
        // The numbering context is a fixture member shared by all cases, so it is reset before
        // each movement; GrabaMovimiento later puts its claim statements ahead of the movement's
        // own.
        numeracion.Olvida();
        p.Contexto = &numeracion;
        SentenciasStock s;
        // Starts as true so the case passes only if ActualizaStock clears it.
        bool error = true;
        stock.ActualizaStock(*g, p, s, error);
        ASSERT_FALSE(error) << c.nombre;
        // The grid goes along because on a clerk's login the document's lines must be stored in
        // the same transaction as the stock rows.
        ASSERT_TRUE(GrabaMovimiento(s.Sentencias(), p, g.get())) << c.nombre;
        EXPECT_EQ(Lineas(), c.esperado) << c.nombre;
        EXPECT_EQ(Suma("D"), Suma("H")) << c.nombre;
        // All rows of a movement must share one entry number, however many accounts they touch.
        EXPECT_EQ(Cuenta("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS"), 1) << c.nombre;
    }
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
}

TEST_F(AsientoStock, CostoDeMercaderiaDeUnaVentaYSusMensajes) {
    Ejecuta("INSERT INTO V_TA_MOTIVOVTA (IDMOTIVOVTA, DESCRIPCION) VALUES ('   1', 'VENTAS')");
    Ejecuta("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, COSTO_MERCADERIA) VALUES ('   1', '   1', '5.2.01')");
    Ejecuta("INSERT INTO V_TA_MOTIVOVTA (IDMOTIVOVTA, DESCRIPCION) VALUES ('   2', 'SIN CUENTA')");
    // Motive 2 exists but has a NULL cost account, which is what triggers the message expected in
    // the third case.
    Ejecuta("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, COSTO_MERCADERIA) VALUES ('   2', '   1', NULL)");
    // The cost entry is posted under its own type, CMV, so that type needs a letter and a number
    // range before the call.
    Ejecuta("UPDATE V_TA_CPTE SET LETRAS = 'A', A_SUC_DEFAULT = 1, A_ULTIMO_NRO = 1, A_NRO_DESDE = 1, A_NRO_HASTA = 99999999 "
            "WHERE CODIGO = 'CMV'");
    // Total cost is 2 x 10 + 1 x 4 = 24, the amount expected on 5.2.01.
    auto g = Grilla({Linea("A1", "2", "10"), Linea("A2", "1", "4")});
    struct Caso {
        const char* tc;
        const char* motivo;
        QStringList esperado;
        QStringList mensajes;
    } casos[] = {
        {"FC", "1", {"5.2.01|D|24|1", "1.4.01|H|20|2", "1.4.02|H|4|3"}, {}},
        {"NC", "1", {"5.2.01|H|24|1", "1.4.01|D|20|2", "1.4.02|D|4|3"}, {}},
        {"FC", "2", {}, {"No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la cuenta"}},
        {"RM", "1", {}, {}},
    };
    for (const Caso& c : casos) {
        Ejecuta("DELETE FROM MV_ASIENTOS");
        // Shown messages accumulate over the whole test, so only those added after this point
        // belong to the case.
        const qsizetype antes = guion->textos().size();
        ClsCmnCptes cptes;
        ClsCmnStock stock(cptes);
        // These must be fresh variables in each case: the call rewrites tc to CMV, so later checks
        // on the origin document use c.tc.
        QString motivo = Utilidades::AjustaLargo(QLatin1String(c.motivo), 4), tc = QLatin1String(c.tc), suc = QStringLiteral("0001"),
                nro = QStringLiteral("00000123"), letra = QStringLiteral("A");
        // Passed as true for every case, yet the NC rows come out on the opposite sides from the
        // FC ones: the document type decides the side.
        bool debito = true;
        int secuencia = 1;
        numeracion.Olvida();
        // Movement type 99 is the cost of goods sold. It only returns statements, so nothing
        // reaches the table until the batch below runs. With RM it returns none and shows no
        // message.
        const QStringList sentencias = stock.GeneraAsientoStock(*g, motivo, tc, suc, nro, letra, QStringLiteral("14/12/2026"), debito,
                                                                99, 0, secuencia, &numeracion);
        EXPECT_EQ(guion->textos().mid(antes), c.mensajes) << c.tc << c.motivo;
        bool fallo = false;
        long long nativo = 0;
        // As the sale's save posts it: its numbers claimed, with the sale's document.
        QStringList lote = numeracion.SentenciasReclamo() + sentencias;
        if (ComoCajero() && !sentencias.isEmpty())
            lote << CabeceraNueva(QLatin1String(c.tc), QStringLiteral("000100000123A"), QStringLiteral("CLI001"))
                 << GrabacionEnServidor(QLatin1String(c.tc), QStringLiteral("000100000123A"));
        // With no statements the batch is not run; fallo stays false and the empty table is
        // compared with the empty expectation.
        if (!sentencias.isEmpty()) GActualizarDatoScript(lote, fallo, nativo);
        ASSERT_FALSE(fallo);
        EXPECT_EQ(Lineas(), c.esperado) << c.tc << c.motivo;
        if (c.esperado.isEmpty()) continue;
        EXPECT_EQ(tc, QStringLiteral("CMV"));
        // The counter comes back as the next free row: it starts at 1 and three rows use 1 to 3.
        EXPECT_EQ(secuencia, 4);
        // The entry's own type is CMV, while the sale remains traceable in all three rows through
        // its origin type and number.
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'CMV' AND TC_ORIGEN = '" + QString(QLatin1String(c.tc)) +
                         "' AND CPTE_ORIGEN = '000100000123A'"),
                  3);
        EXPECT_EQ(Suma("D"), Suma("H"));
    }
}

TEST_F(AsientoStock, ApagadoONadaQueAsentar) {
    // The only line has quantity and cost but no account, so the empty result comes from the
    // missing account and not from a zero amount.
    auto g = Grilla({Linea("SIN", "2", "7")});
    ClsCmnCptes cptes;
    ClsCmnStock stock(cptes);
    QString motivo = QStringLiteral("1"), tc = QStringLiteral("RM"), suc = QStringLiteral("0001"), nro = QStringLiteral("00000123"),
            letra = QStringLiteral("R");
    bool debito = true;
    int secuencia = 1;
    EXPECT_TRUE(stock.GeneraAsientoStock(*g, motivo, tc, suc, nro, letra, QStringLiteral("14/12/2026"), debito, 1, 0, secuencia).isEmpty());
    EXPECT_EQ(secuencia, 2);  // an account-less article posts nothing: the caller's value plus one
    // The setting is changed before the second pair of objects is built, so they cannot hold a
    // value read while entries were on.
    Configura(QStringLiteral("AsientosXStock"), QStringLiteral("NO"));
    ClsCmnCptes otro;
    ClsCmnStock apagado(otro);
    // A1 does have an account, so here the empty result can only come from the setting.
    auto g2 = Grilla({Linea("A1", "2", "7")});
    // The previous call left the counter at 2, so it is set back to 1.
    secuencia = 1;
    EXPECT_TRUE(apagado.GeneraAsientoStock(*g2, motivo, tc, suc, nro, letra, QStringLiteral("14/12/2026"), debito, 1, 0, secuencia).isEmpty());
}

}  // namespace
