// The stock movement of a saved document: exact statement texts of fixture grids, the rows
// they leave in V_MV_STOCK when run in one transaction, and its failures.
#include <iostream>
#include <QRegularExpression>
#include <random>

#include "access/Conexion.h"
#include "access/ScriptsTransaccion.h"
#include "platform/utilidades/Utilidades.h"
#include "stock/BaseStock.h"
#include "stock/MovimientoInterno.h"
#include "stock/Saldos.h"

namespace {

// Runs grids of document lines through ClsCmnStock::ActualizaStock against a test database and
// compares the texts, rows and errors that come out. The usual path is Grilla for the lines,
// Remito for the parameters, ActualizaStock to fill a SentenciasStock, Graba to run those texts
// and Filas to read the rows back. Remito has to come before Graba, because it leaves the document
// that Graba saves under in a shared field. The failure tests check that a refused movement leaves
// neither texts nor rows, and the reading test counts SELECTs at two document sizes. The last test
// needs no database and checks only the quantity reader.
class Movimiento : public BaseStock {
protected:
    void SetUp() override {
        BaseStock::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested again here before anything uses the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The box is set unpadded; the exact statement text below expects it right-aligned to four
        // characters, as '   1'.
        gCaja = QStringLiteral("1");
        // The number after the unit is the article's cost: the 10 of A1 returns in the Costo
        // column of the exact statement.
        Articulo(QStringLiteral("A1"), QStringLiteral("UN"), 10, QStringLiteral("1.4.01"));
        Articulo(QStringLiteral("A2"), QStringLiteral("UN"), 4, QStringLiteral("1.4.02"));
        Articulo(QStringLiteral("LOT"), QStringLiteral("UN"), 3, QStringLiteral("1.4.01"), 1, 0);
        Articulo(QStringLiteral("SER"), QStringLiteral("UN"), 100, QStringLiteral("1.4.01"), 0, 1);
        // Remito reads this setting back through Cfg, so it must be in place before the first
        // document is built.
        Configura(QStringLiteral("MotivoStockDefault"), QStringLiteral("1"));
        Configura(QStringLiteral("DepositoDefault"), QStringLiteral("1"));
        // A component consumption takes its number from its own numbering row, as a desk's is set up.
        Ejecuta("UPDATE V_TA_CPTE SET LETRAS = 'X', X_SUC_DEFAULT = 1, X_ULTIMO_NRO = 1, X_NRO_DESDE = 1, X_NRO_HASTA = 99999999 "
                "WHERE CODIGO = 'PE'");
    }
    // Builds the parameters for whatever type is passed, under the same document number each time.
    // Tests that save several documents therefore clear V_MV_STOCK between them.
    ParametrosStock Remito(const QString& tc = QStringLiteral("RM")) {
        ParametrosStock p;
        p.TC = tc;
        p.SucNroLetra = QStringLiteral("000100000123R");
        p.Fecha = QStringLiteral("14/12/2026");
        p.IdDeposito = QStringLiteral("1");
        p.IdMotivoStock = Cfg(QStringLiteral("MotivoStockDefault")).trimmed();
        p.Cuenta = QStringLiteral("CLI001");
        p.IdVendedor = QStringLiteral("   2");
        // The numbering context is a fixture member shared by successive documents. It is cleared
        // here so that a number taken for the previous document does not carry over to the next
        // one.
        numeracion.Olvida();
        // Only a pointer is handed over, so neither p nor its copies may be used after the fixture
        // is gone.
        p.Contexto = &numeracion;
        // The copy is taken before the caller adjusts p and before ActualizaStock rewrites
        // p.IdDeposito as a quoted literal. Graba therefore works with the document as it was
        // built here.
        documento = p;
        return p;
    }
    ParametrosStock documento;
    // Sale unit and base unit are the same, so no conversion applies: a quantity of 3 gives -3 in
    // both Cantidad and CantidadUD for an RM. The price uses a decimal comma, and 12,5 must reach
    // the statement as 12.5. The result is a map by column, so a test can overwrite single cells
    // before building the grid.
    static QMap<int, QString> Linea(const QString& art, const QString& cant, const QString& ud = QStringLiteral("UN")) {
        return {{ColArt::Codigo, art}, {ColArt::Descripcion, QStringLiteral("DESC ") + art}, {ColArt::Unidad, ud},
                {ColArt::Cantidad, cant}, {ColArt::UnidadBase, ud},      {ColArt::Importe, QStringLiteral("12,5")},
                {ColArt::TasaIVA, QStringLiteral("21")}};
    }
    // Runs the statements as the save does: one transaction, with the document of the last
    // Remito(). True when it committed.
    bool Graba(const QStringList& sentencias, const FlexGrid& lineas) { return GrabaMovimiento(sentencias, documento, &lineas); }
    // "IDARTICULO|IDDEPOSITO|NROLOTE|NROSERIE|CANTIDAD|SECUENCIA" of the document's rows.
    QStringList Filas(const QString& tc = QStringLiteral("RM")) {
        QStringList r;
        // The filter is the type alone, not the document number, so rows left by an earlier case
        // of the same type would appear here. The order by sequence matters because callers
        // compare whole lists.
        QString sql = QStringLiteral("SELECT IDARTICULO, IDDEPOSITO, NROLOTE, NROSERIE, CANTIDAD, SECUENCIA FROM V_MV_STOCK WHERE TC = ") +
                      db->SQLValue(tc) + QStringLiteral(" ORDER BY SECUENCIA");
        Recordset rs;
        db->AbrirRecordset(sql, rs);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            // Only trailing blanks are removed. The leading ones belong to the right-aligned ids,
            // which is why the expected rows spell the warehouse as "   1". A NULL lot or serial
            // becomes an empty field.
            for (int i = 0; i < 6; ++i) c << SinBlancosFinales(Utilidades::ValorCampoTexto(rs.Campo(i)));
            r << c.join(u'|');
        }
        return r;
    }
};

TEST_F(Movimiento, RemitoSimpleTextoExactoYFilas) {
    ClsCmnCptes cptes;
    ClsCmnStock stock(cptes);
    auto g = Grilla({Linea(QStringLiteral("A1"), QStringLiteral("3"))});
    ParametrosStock p = Remito();
    SentenciasStock s;
    // The flag starts at the opposite of the expected result, so a call that never sets it fails
    // the test.
    bool error = true;
    stock.ActualizaStock(*g, p, s, error);
    ASSERT_FALSE(error);
    ASSERT_EQ(s.Movimiento.size(), 1);
    // The whole text is compared, so a change of column order, padding, NULL against empty text or
    // number format shows up here. The cell holds 3 and the row -3, because an RM takes goods out.
    EXPECT_EQ(s.Movimiento[0],
              QStringLiteral("INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdPosicion,"
                             "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,IdUnidadBase,"
                             "CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,Tc_Origen,"
                             "IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,IdVendedor,"
                             "Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,CANT_BL,CANT_KG,CANT_M3) VALUES ('RM',"
                             "'000100000123R',0,1,'14/12/2026','   1','   1','','A1','DESC A1',NULL,'',NULL,NULL,'UN',-3,-3,'UN',"
                             "'CLI001','   1',12.5,0,10,0,0,NULL,NULL,0,21,0,1,0,0,0,'   2',0,'','   1','   1',1,0,0,0,0)"));
    // The ledger is off (AsientosXStock not set): the joined text ends with a CR and nothing.
    EXPECT_TRUE(s.Asiento.isEmpty());
    EXPECT_EQ(s.Texto(), QLatin1Char('\r') + s.Movimiento[0] + QLatin1Char('\r'));
    // ActualizaStock changes its parameters in place: after the call the warehouse is a quoted,
    // padded SQL literal and no longer the plain "1" that was passed.
    EXPECT_EQ(p.IdDeposito, QStringLiteral("'   1'"));
    // The row reads the empty coefficient as 1 and the empty mark as none; the line's cells
    // stay as they were.
    EXPECT_TRUE(g->TextMatrix(1, ColArt::Coeficiente).isEmpty());
    EXPECT_TRUE(g->TextMatrix(1, ColArt::PideTalle).isEmpty());
    ASSERT_TRUE(Graba(s.Sentencias(), *g));
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("A1|   1|||-3|1")});
    double saldo = 0;
    // Nothing was entered beforehand, so the balance goes from 0 to -3. The movement itself does
    // not stop stock from falling below zero.
    ControlStock(QStringLiteral("1"), QStringLiteral("A1"), QStringLiteral("UN"), saldo);
    EXPECT_DOUBLE_EQ(saldo, -3);
}


// Fixture grids run as the save runs them: the rows each leaves in V_MV_STOCK.
TEST_F(Movimiento, GrillasDeLotesSeriesTallesYSecuencias) {
    const QChar m(255);
    struct Caso {
        const char* nombre;
        QString tc;
        QList<QMap<int, QString>> lineas;
        // May be empty, in which case the document goes in just as Remito built it.
        std::function<void(ParametrosStock&)> ajusta;
        QStringList filas;  // of Filas(tc)
        // The rows go against the type's sign: a road no save of the desk takes, which the
        // server refuses on a clerk's login.
        bool contraSuTipo = false;
    };
    // Fills the two paired lists of a line: entry i of NroLote belongs with entry i of NroSerie.
    // The marks then decide how the pair is read, for instance as lot and quantity under PideLote
    // or as serial numbers under PideSerie.
    const auto conLotes = [&](QMap<int, QString> l, const QString& c24, const QString& c25, const QMap<int, QString>& marcas) {
        l[ColArt::NroLote] = c24;
        l[ColArt::NroSerie] = c25;
        for (auto it = marcas.cbegin(); it != marcas.cend(); ++it) l[it.key()] = it.value();
        return l;
    };
    // RM rows come out negative and IR rows positive. Lots L1 and L2 with "|2|3|" split a line of
    // 5 into -2 and -3. Sizes T38, T40 and T42 with "|1|0|3|" leave -1 at sequence 1 and -3 at
    // sequence 2, since the zero entry uses up no number. A transfer of 4 writes -4 at warehouse 1
    // and then +4 at warehouse 2. A fixed sequence of 7 is the last number taken, so the first row
    // gets 8.
    const QList<Caso> casos = {
        {"salida de dos lotes con sus cantidades", "RM",
         {conLotes(Linea("LOT", "5"), "|" + Entrada("L1") + "|" + Entrada("L2") + "|", "|2|3|", {{ColArt::PideLote, "-1"}})},
         {}, {"LOT|   1|L1||-2|1", "LOT|   1|L2||-3|2"}},
        {"salida con lote y serie; una fila sin lote detras no hereda la serie", "RM",
         {conLotes(Linea("SER", "1"), "|" + Entrada("L9", "S-1") + "|", "|1|", {{ColArt::PideSerie, "1"}}), Linea("A2", "2")},
         {}, {"SER|   1|L9|S-1|-1|1", "A2|   1|||-2|2"}},
        {"salida con talle: cantidad 0 se salta y devuelve su numero", "RM",
         {conLotes(Linea("A1", "4"), "|" + Entrada("T38") + "|" + Entrada("T40") + "|" + Entrada("T42") + "|", "|1|0|3|",
                   {{ColArt::PideTalle, "-1"}})},
         {}, {"A1|   1|T38||-1|1", "A1|   1|T42||-3|2"}},
        {"ingreso de tres series: una unidad cada una", "IR",
         {conLotes(Linea("SER", "3"), "", "|S1|S2|S3|", {{ColArt::PideSerie, "-1"}})},
         {}, {"SER|   1||S1|1|1", "SER|   1||S2|1|2", "SER|   1||S3|1|3"}},
        {"ingreso con talles A y B, B en cero", "IR",
         {conLotes(Linea("A1", "2"), "|A|B|", "|2|0|", {{ColArt::PideTalle, "-1"}}), Linea("A2", "1")},
         {}, {"A1|   1|A||2|1", "A2|   1|||1|2"}},
        // Without marks the paired list is read entry by entry as written: its text is the
        // serial, and from the second entry on also the quantity.
        {"ingreso sin marcas de dos entradas y cantidad 5", "IR",
         {conLotes(Linea("A1", "5"), "|X1|X2|", "|2|3|", {})},
         {}, {"A1|   1|X1|                        2|5|1", "A1|   1|X2|                        3|3|2"}},
        {"transferencia: sale del deposito y entra al destino", "TR",
         {Linea("A1", "4")},
         [](ParametrosStock& p) { p.EsTransferencia = true; p.IdDepositoDestino = "2"; },
         {"A1|   1|||-4|1", "A1|   2|||4|2"}},
        {"secuencia fija 7", "RM", {Linea("A1", "1")}, [](ParametrosStock& p) { p.SecuenciaFija = 7; }, {"A1|   1|||-1|8"}},
        {"signo remoto 1 entra al deposito del documento", "RM",
         {[&] { auto l = Linea("A1", "2"); l[ColArt::Deposito] = "5"; return l; }()},
         [](ParametrosStock& p) { p.SignoRemota = 1; }, {"A1|   1|||2|1"}, true},
        {"deposito de la linea y motivo por linea", "RM",
         {[&] { auto l = Linea("A1", "2"); l[ColArt::Deposito] = "5"; l[ColArt::MotivoStock] = "7"; return l; }()},
         [](ParametrosStock& p) { p.IdMotivoStock = "ELDELGRID"; }, {"A1|   5|||-2|1"}},
        {"cantidad 0 con bultos se mueve; sin codigo no", "RM",
         {[&] { auto l = Linea("A1", "0"); l[ColArt::CantBl] = "3"; return l; }(), Linea("", "4")},
         {}, {"A1|   1|||0|1"}},
        {"lotes con apostrofe, % y ; son datos", "RM",
         {conLotes(Linea("LOT", "2"), "|" + Entrada("O'Neil%;") + "|", "|2|", {{ColArt::PideLote, "1"}})},
         {}, {"LOT|   1|O'Neil%;||-2|1"}},
    };
    for (const Caso& c : casos) {
        // All cases use the same document number and several share a type, so the previous case's
        // rows must go before Filas reads.
        Ejecuta("DELETE FROM V_MV_STOCK");
        // Both objects are new for each case, so nothing they keep passes from one document to the
        // next. cptes is declared first and so outlives the stock object built on it.
        ClsCmnCptes cptes;
        ClsCmnStock stock(cptes);
        auto g = Grilla(c.lineas);
        ParametrosStock p = Remito(c.tc);
        // This changes p only. The copy that Graba uses was already taken inside Remito.
        if (c.ajusta) c.ajusta(p);
        SentenciasStock s;
        bool error = true;
        stock.ActualizaStock(*g, p, s, error);
        ASSERT_FALSE(error) << c.nombre;
        // The refusal is expected only when the suite runs under the clerk's login. Under any
        // other login the case goes on and its rows are compared like the rest.
        if (c.contraSuTipo && ComoCajero()) {
            // A script of its own answers this dialog, because the check after the loop requires
            // the fixture's script to have shown nothing.
            dlg::Guion rechazo;
            rechazo.Responde(dlg::vbOK);
            EXPECT_FALSE(Graba(s.Sentencias(), *g)) << c.nombre;
            EXPECT_TRUE(rechazo.textos().join(u' ').contains(QStringLiteral("va al revés o más allá de sus líneas")))
                << rechazo.textos().join(u' ').toStdString();
            // The refusal has to undo the whole transaction, so no row of the document may remain.
            EXPECT_TRUE(Filas(c.tc).isEmpty()) << c.nombre;
            continue;
        }
        ASSERT_TRUE(Graba(s.Sentencias(), *g)) << c.nombre;
        EXPECT_EQ(Filas(c.tc), c.filas) << c.nombre;
    }
    // Covers all the cases at once: a dialog raised by any of them, even one that still left the
    // right rows, fails here and prints its text.
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
}

TEST_F(Movimiento, OrdenDeProduccion) {
    // Pass 1 enters the lines marked in column 31, pass 2 takes out the others; a stored
    // order continues after its highest sequence plus one.
    auto g = Grilla({[&] { auto l = Linea("A1", "2"); l[ColArt::CantidadInsumo] = "-1"; return l; }(), Linea("A2", "6")});
    // previas stores an earlier row of the order, and spnl stores an SPNL row that names the order
    // as its origin. Each one changes how the same two-line grid is moved.
    struct Caso {
        const char* nombre;
        bool previas;
        bool spnl;
        QStringList filas;
    } casos[] = {
        {"sin filas previas", false, false, {"A1|   1|||2|1", "A2|   1|||-6|2"}},
        {"con filas hasta 4", true, false, {"Z|   1|||1|4", "A1|   1|||2|6", "A2|   1|||-6|7"}},
        {"con SPNL: una pasada, solo las marcadas", false, true, {"A1|   1|||2|1"}},
    };
    // With a stored highest sequence of 4, one is added to give 5 and the first new row takes the
    // next number, so A1 gets 6 and A2 gets 7. With the SPNL row present the second pass does not
    // run, and A2 leaves no row at all.
    for (const Caso& c : casos) {
        Ejecuta("DELETE FROM V_MV_STOCK");
        if (c.previas)
            Ejecuta("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, IDDEPOSITO, CANTIDAD) "
                    "VALUES ('OP', '000100000123R', 1, 4, 'Z', '   1', 1)");
        // The link is made by TC_ORIGEN and IDCOMPROBANTE_ORIGEN, which must match the order
        // exactly. The row itself is of type SPNL, so Filas("OP") does not return it.
        if (c.spnl)
            Ejecuta("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, TC_ORIGEN, IDCOMPROBANTE_ORIGEN) "
                    "VALUES ('SPNL', '000100000001X', 0, 1, 'Z', 'OP', '000100000123R')");
        ClsCmnCptes cptes;
        ClsCmnStock stock(cptes);
        ParametrosStock p = Remito(QStringLiteral("OP"));
        SentenciasStock s;
        bool error = true;
        stock.ActualizaStock(*g, p, s, error);
        ASSERT_FALSE(error) << c.nombre;
        ASSERT_TRUE(Graba(s.Sentencias(), *g)) << c.nombre;
        EXPECT_EQ(Filas(QStringLiteral("OP")), c.filas) << c.nombre;
    }
}

// On unusable input ActualizaStock sets the error flag, shows a message and leaves the caller's
// lists as they were. It does not hand over the statements of the lines that were still good.
TEST_F(Movimiento, EntradaInvalidaNoEnviaNada) {
    struct Caso {
        const char* nombre;
        QString unegocio;
        QList<QMap<int, QString>> lineas;
        QString mensaje;
    };
    const QList<Caso> casos = {
        {"usuario sin unidad de negocio", "  ", {Linea("A1", "1")},
         "ERROR EN ASIGNACION DE UNIDAD DE NEGOCIO\r\nVerifique si el usuario tiene asignado una unidad de negocio"},
        {"cantidad ilegible", "   1", {Linea("A1", "1"), Linea("A2", "3x")}, "No coinciden los tipos"},
        {"cantidad de lote ilegible", "   1",
         {[&] { auto l = Linea("LOT", "2"); l[ColArt::NroLote] = "|" + Entrada("L1") + "|"; l[ColArt::NroSerie] = "|dos|"; return l; }()},
         "No coinciden los tipos"},
    };
    for (const Caso& c : casos) {
        // The business unit is a global and not a document parameter, so every case sets it. The
        // blank one must fail although its line is valid.
        gUnegocio = c.unegocio;
        ClsCmnCptes cptes;
        ClsCmnStock stock(cptes);
        auto g = Grilla(c.lineas);
        ParametrosStock p = Remito();
        SentenciasStock s;
        // A statement already in the list shows that a failure neither clears nor extends it. This
        // matters most in the second case, where A1 is readable and only the later A2 with "3x" is
        // not.
        s.Movimiento << QStringLiteral("previa");
        bool error = false;
        // The answer is queued before the call because the dialog opens inside ActualizaStock.
        guion->Responde(dlg::vbAbort);
        stock.ActualizaStock(*g, p, s, error);
        EXPECT_TRUE(error) << c.nombre;
        EXPECT_EQ(s.Movimiento, QStringList{QStringLiteral("previa")}) << c.nombre;
        EXPECT_TRUE(s.Asiento.isEmpty()) << c.nombre;
        ASSERT_FALSE(guion->mostrados().isEmpty()) << c.nombre;
        EXPECT_TRUE(guion->mostrados().last().texto.contains(c.mensaje)) << c.nombre;
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 0) << c.nombre;
    }
}


TEST_F(Movimiento, ConsumoDeInsumos) {
    Articulo(QStringLiteral("P"), QStringLiteral("UN"), 50);
    // The origin is written in lower case with blanks around it, and the article must still count
    // as produced and keep its components unconsumed. The reading test below uses plain capitals
    // for the same effect.
    Articulo(QStringLiteral("PP"), QStringLiteral("UN"), 50, QString(), 0, 0, QStringLiteral(" produccion "));
    Articulo(QStringLiteral("PCT"), QStringLiteral("UN"), 50);
    Articulo(QStringLiteral("C1"), QStringLiteral("UN"), 2);
    Articulo(QStringLiteral("C2"), QStringLiteral("UN"), 3);
    Articulo(QStringLiteral("LC"), QStringLiteral("UN"), 1);
    // Adds one component with its quantity per unit of the article. QString::number writes a
    // decimal point whatever the locale, as SQL needs. The three-argument arg() replaces all
    // markers in one pass, so a % inside a code is not taken for a marker.
    const auto insumo = [&](const char* art, const char* comp, double cant) {
        Ejecuta(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES (%1, %2, 'UN', %3)")
                    .arg(db->SQLValue(QLatin1String(art)), db->SQLValue(QLatin1String(comp)), QString::number(cant)));
    };
    // One P takes 3 of C1 and 0.5 of C2, so a line of 2 consumes 6 and 1.
    insumo("P", "C1", 3);
    insumo("P", "C2", 0.5);
    // A component starting with an asterisk is free text without an article row. It still leaves a
    // consumption row, under the code "*".
    insumo("P", "*TORNILLERIA VARIA", 1);
    // This one has neither an article row nor the asterisk, so it leaves no consumption row and
    // raises no error.
    insumo("P", "NOEXISTE", 1);
    insumo("PP", "C1", 1);
    // These two quantities serve as percentages when the line carries the InsumosPorcentaje mark:
    // 10 of PCT consume 3 of C1 and 7 of C2.
    insumo("PCT", "C1", 30);
    insumo("PCT", "C2", 70);
    insumo("Q", "LC", 1);
    Articulo(QStringLiteral("Q"), QStringLiteral("UN"), 9);
    struct Caso {
        const char* nombre;
        QString tc;
        QList<QMap<int, QString>> lineas;
        QString lotesDe;  // "L1=3,L2=10": stock of LC by lot in warehouse 1
        QStringList filasPE;
    };
    // Q needs one LC per unit, so 5 of Q ask for 5 of LC. With L1=3 and L2=10 the lots give 3 and
    // 2. With L1=3 and L2=2 they cover the need exactly, and a further row without lot is left at
    // 0. With L1=3 alone there is a row of 3, one of 0, and the missing 2 without a lot. In the
    // percentage case the produced article gets a row of +10, opposite in sign to its components.
    const QList<Caso> casos = {
        {"componentes, uno libre y uno inexistente", "RM", {Linea("P", "2"), Linea("A1", "1")}, "",
         {"*|   1|||-2|1", "C1|   1|||-6|2", "C2|   1|||-1|3"}},
        {"dos lineas descompuestas: un solo numero", "RM", {Linea("P", "1"), Linea("P", "1")}, "",
         {"*|   1|||-1|1", "C1|   1|||-3|2", "C2|   1|||-0,5|3", "*|   1|||-1|4", "C1|   1|||-3|5", "C2|   1|||-0,5|6"}},
        {"procedencia produccion no se descompone", "RM", {Linea("PP", "2")}, "", {}},
        {"porcentajes: fila del producido con el signo opuesto", "RM",
         {[&] { auto l = Linea("PCT", "10"); l[ColArt::InsumosPorcentaje] = "-1"; return l; }()}, "",
         {"PCT|   1|||10|1", "C1|   1|||-3|2", "C2|   1|||-7|3"}},
        {"lotes que cubren la cantidad", "RM", {Linea("Q", "5")}, "L1=3,L2=10", {"LC|   1|L1||-3|1", "LC|   1|L2||-2|2"}},
        {"lotes justos: una fila sin lote en cero", "RM", {Linea("Q", "5")}, "L1=3,L2=2",
         {"LC|   1|L1||-3|1", "LC|   1|L2||-2|2", "LC|   1|||0|3"}},
        {"lote corto: cero y el faltante sin lote", "RM", {Linea("Q", "5")}, "L1=3",
         {"LC|   1|L1||-3|1", "LC|   1|||0|2", "LC|   1|||-2|3"}},
        {"una orden de produccion no consume aqui", "OP", {Linea("P", "2")}, "", {}},
    };
    for (const Caso& c : casos) {
        Ejecuta("DELETE FROM V_MV_STOCK");
        // Empty parts are skipped because splitting an empty text otherwise yields one empty part,
        // and lc[1] would then be out of range.
        for (const QString& par : c.lotesDe.split(u',', Qt::SkipEmptyParts)) {
            const QStringList lc = par.split(u'=');
            // The base class has to be named: inside this fixture the plain word Movimiento means
            // the class itself and hides the inherited method.
            BaseStock::Movimiento(QStringLiteral("LC"), QStringLiteral("   1"), lc[1].toDouble(), QStringLiteral("UN"), lc[0]);
        }
        ClsCmnCptes cptes;
        ClsCmnStock stock(cptes);
        auto g = Grilla(c.lineas);
        ParametrosStock p = Remito(c.tc);
        SentenciasStock s;
        bool error = true;
        stock.ActualizaStock(*g, p, s, error);
        ASSERT_FALSE(error) << c.nombre;
        ASSERT_TRUE(Graba(s.Sentencias(), *g)) << c.nombre;
        // Components come in the order the engine lists them: rows compared without their
        // sequence, which must run 1, 2, 3... over the movement.
        const auto sinSecuencia = [](const QStringList& filas, QList<int>* secuencias) {
            QStringList r;
            for (const QString& f : filas) {
                // Fields 0 to 4 are the row without its sequence, and field 5 is the sequence. The
                // expected side passes no list, since its sequences are not collected.
                r << f.section(u'|', 0, 4);
                if (secuencias) secuencias->append(f.section(u'|', 5).toInt());
            }
            r.sort();
            return r;
        };
        QList<int> secuencias;
        EXPECT_EQ(sinSecuencia(Filas(QStringLiteral("PE")), &secuencias), sinSecuencia(c.filasPE, nullptr)) << c.nombre;
        // Filas already sorts by sequence, so matching i + 1 rules out both gaps and repeats. With
        // two decomposed lines the count runs on from 1 to 6 and does not restart at the second
        // line.
        for (int i = 0; i < secuencias.size(); ++i) EXPECT_EQ(secuencias[i], i + 1) << c.nombre;
        if (!c.filasPE.isEmpty()) {
            // However many lines are decomposed, their consumption shares a single document
            // number. Cases without consumption are left out, as their count would be 0.
            EXPECT_EQ(Cuenta("SELECT COUNT(DISTINCT IDCOMPROBANTE) FROM V_MV_STOCK WHERE TC = 'PE'"), 1) << c.nombre;
            EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'PE' AND (TC_ORIGEN <> " + db->SQLValue(c.tc) +
                             " OR IDCOMPROBANTE_ORIGEN <> '000100000123R')"),
                      0)
                << c.nombre;
        }
    }
    // Switched off by the setting, in any capitals.
    Ejecuta("DELETE FROM V_MV_STOCK");
    // This comes after the loop because the setting stays in force once written, and the cases
    // above need it unset.
    Configura(QStringLiteral("DescargaInsumosProduccion"), QStringLiteral("si"));
    ClsCmnCptes cptes;
    ClsCmnStock stock(cptes);
    auto g = Grilla({Linea("P", "2")});
    ParametrosStock p = Remito();
    SentenciasStock s;
    bool error = true;
    stock.ActualizaStock(*g, p, s, error);
    // The consumption is switched off but the document still has to save normally.
    ASSERT_TRUE(Graba(s.Sentencias(), *g));
    EXPECT_TRUE(Filas(QStringLiteral("PE")).isEmpty());
}

TEST_F(Movimiento, FilaDeAuditoria) {
    // The user and the additional parameter are globals read when the audit row is built: the
    // first fills Usuario, the second is appended to the program name in Proceso.
    gUsuarioLogeado = QStringLiteral("ANA");
    gParametroAdicional = QStringLiteral("SoloNotasPedido");
    ClsCmnCptes cptes;
    ClsCmnStock stock(cptes);
    struct Caso {
        // The new-document flag wins over the modification flag: true with true gives 'A', only
        // modification gives 'M', and neither gives 'B'.
        bool alta, modificacion;
        const char* accion;
    } casos[] = {{true, true, "'A'"}, {false, true, "'M'"}, {false, false, "'B'"}};
    for (const Caso& c : casos) {
        QString sql;
        // With the last flag true the insert is only returned in sql, so that the caller can run
        // it inside the document's transaction.
        stock.ActualizaBuchon(QStringLiteral("RM"), QStringLiteral("000100000123R"), QStringLiteral("0"), c.alta, c.modificacion, true, sql,
                              QStringLiteral("77"), QString(), QString());
        EXPECT_EQ(sql, QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES (TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,Usuario,PC,"
                                      "SYSTEMUSER,Proceso,ProcesoLote,Cuenta) VALUES ('RM','000100000123R',0,%1,'14/12/26 10:30','ANA',"
                                      "'CAJA01','ZelquorMain','%2','','')")
                           .arg(QLatin1String(c.accion), QStringLiteral("ZelquorMain SoloNotasPedido").leftJustified(255)));
    }
    QString sin;
    // With that flag false the method runs the insert itself and leaves the text empty. The
    // apostrophe in the account must reach the table as data.
    stock.ActualizaBuchon(QStringLiteral("RM"), QStringLiteral("000100000123R"), QStringLiteral("0"), true, false, false, sin, QString(),
                          QStringLiteral("O'Brien"), QString());
    EXPECT_TRUE(sin.isEmpty());
    EXPECT_EQ(Valor("SELECT CUENTA FROM V_MV_CPTEACCIONES").toString(), QStringLiteral("O'Brien"));
}

// A document whose last statement fails leaves nothing of its stock, ledger, audit row or
// reception date. The order received is its supplier's: another supplier's order of the same
// number stays as it was.
TEST_F(Movimiento, TodoONada) {
    // Turns the ledger on, so the movement produces entries as well as stock rows and the rollback
    // has both to undo.
    Configura(QStringLiteral("AsientosXStock"), QStringLiteral("SI"));
    Configura(QStringLiteral("MotivoStockRecepcionOC"), QStringLiteral("5"));
    // The table keeps the id padded to four characters while the setting holds a plain 5, so the
    // two match only once the setting's value is padded.
    Ejecuta("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK, DESCRIPCION, CUENTACONTABLE) VALUES ('   5', 'RECEPCION', '2.1.09')");
    // (the note's account, CLI001, and another one's order under the same number)
    Ejecuta("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHARECEPCION) VALUES ('OC', '000100000001A', 'CLI001', NULL)");
    // Differs from the row above only in its account, so an update that looked at type and number
    // alone would change both.
    Ejecuta("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHARECEPCION) VALUES ('OC', '000100000001A', 'PRV2', NULL)");
    ClsCmnCptes cptes;
    ClsCmnStock stock(cptes);
    auto g = Grilla({[&] { auto l = Linea("A1", "2"); l[ColArt::PrecioSinIVA] = "8"; return l; }()});
    ParametrosStock p = Remito(QStringLiteral("RMC"));
    // The origin type and number make the movement begin with the UPDATE of the order's reception
    // date, ahead of the stock insert.
    p.TcOrigen = QStringLiteral("OC");
    p.ComprobanteOrigen = QStringLiteral("000100000001A");
    SentenciasStock s;
    bool error = true;
    stock.ActualizaStock(*g, p, s, error);
    ASSERT_FALSE(error);
    ASSERT_FALSE(s.Movimiento.isEmpty());
    EXPECT_TRUE(s.Movimiento.first().startsWith(QStringLiteral("UPDATE c_mv_cpte set FechaRecepcion='14/12/2026'")));
    EXPECT_EQ(s.Asiento.size(), 2);
    QString auditoria;
    // The audit row is not part of s.Sentencias(): the caller asks for its text and appends it to
    // the same batch.
    stock.ActualizaBuchon(p.TC, p.SucNroLetra, p.IdComplemento, true, false, true, auditoria, QString(), QString(), QString());
    QStringList todo = s.Sentencias();
    // The failing insert goes last on purpose, so every other statement has already run when it
    // breaks and there is real work to undo.
    todo << auditoria << QStringLiteral("INSERT INTO TABLA_QUE_NO_EXISTE (X) VALUES (1)");
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(Graba(todo, *g));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS"), 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEACCIONES"), 0);
    // Both orders have to be without a date again: the one the movement had updated and the other
    // supplier's, which it never touches.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM C_MV_CPTE WHERE FECHARECEPCION IS NULL"), 2);
    // Without the failing statement it all commits, the reception date with it.
    todo.removeLast();
    // The same texts can run again, numbers and sequences included, because the failed attempt
    // left nothing that they could collide with.
    EXPECT_TRUE(Graba(todo, *g));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'RMC'"), 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS"), 2);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM C_MV_CPTE WHERE FECHARECEPCION IS NULL AND CUENTA = 'CLI001'"), 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM C_MV_CPTE WHERE FECHARECEPCION IS NULL AND CUENTA = 'PRV2'"), 1);
}


// The immediate mode writes its rows and their ledger amounts at once, in one transaction.
TEST_F(Movimiento, ModoInmediato) {
    Configura(QStringLiteral("AsientosXStock"), QStringLiteral("SI"));
    Ejecuta("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK, DESCRIPCION, CUENTACONTABLE) VALUES ('   1', 'GENERAL', '5.2.02')");
    ClsCmnCptes cptes;
    ClsCmnStock stock(cptes);
    auto g = Grilla({[&] { auto l = Linea("A1", "2"); l[ColArt::Costo] = "10"; return l; }(),
                     [&] { auto l = Linea("A2", "1"); l[ColArt::Costo] = "4"; return l; }()});
    ParametrosStock p = Remito(QStringLiteral("AJN"));
    Tipo(QStringLiteral("AJN"), QStringLiteral("VENTAS"));
    // With this flag off ActualizaStock executes its statements itself, so the lists in s stay
    // empty and there is nothing to pass to Graba.
    p.GeneraSentenciaSQL = false;
    SentenciasStock s;
    bool error = true;
    // EnDocumento surrounds the writes with the document's transaction. error starts as true, so
    // if the body never ran the next assertion would fail. The grid is lent as a plain pointer and
    // still belongs to g.
    EnDocumento(p, [&] { stock.ActualizaStock(*g, p, s, error); }, g.get());
    ASSERT_FALSE(error);
    EXPECT_TRUE(s.Sentencias().isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("AJN")), (QStringList{QStringLiteral("A1|   1|||-2|1"), QStringLiteral("A2|   1|||-1|2")}));
    // 2 of A1 at cost 10 plus 1 of A2 at cost 4 make 24. The debit and credit sides must both
    // reach it, under a single entry number.
    EXPECT_EQ(Valor("SELECT SUM(IMPORTE) FROM MV_ASIENTOS WHERE [DEBE-HABER] = 'D'").toDouble(), 24);
    EXPECT_EQ(Valor("SELECT SUM(IMPORTE) FROM MV_ASIENTOS WHERE [DEBE-HABER] = 'H'").toDouble(), 24);
    EXPECT_EQ(Cuenta("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS"), 1);
}

// A ticket and a delivery note of 20 and of 200 lines, with and without articles made of
// components, and lines of an article that does not exist: the movement reads the lines'
// article rows and component lists once for the document, and the rows it leaves are those of
// the lines one by one.
TEST_F(Movimiento, LasLecturasDelMovimientoNoCrecenConLasLineas) {
    Articulo(QStringLiteral("P"), QStringLiteral("UN"), 50);
    Articulo(QStringLiteral("PP"), QStringLiteral("UN"), 50, QString(), 0, 0, QStringLiteral("PRODUCCION"));
    Articulo(QStringLiteral("C1"), QStringLiteral("UN"), 2);
    Articulo(QStringLiteral("C2"), QStringLiteral("UN"), 3);
    const auto insumo = [&](const char* art, const char* comp, double cant) {
        Ejecuta(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES (%1, %2, 'UN', %3)")
                    .arg(db->SQLValue(QLatin1String(art)), db->SQLValue(QLatin1String(comp)), QString::number(cant)));
    };
    insumo("P", "C1", 3);
    insumo("P", "C2", 0.5);
    insumo("P", "*TORNILLERIA", 1);
    insumo("P", "NOEXISTE", 1);
    insumo("PP", "C1", 1);
    // Counts for one document size: all SELECTs, those on the article rows and those on the
    // component lists.
    struct Lecturas {
        int selects = 0, articulos = 0, insumos = 0;
    };
    struct Caso {
        const char* tc;
        QStringList codigos;  // the lines cycle through them
        bool cuentaDelArticulo;
    };
    const Caso casos[] = {
        {"TK", {"A1", "A2", "FALTA"}, false},
        {"RM", {"A1", "A2", "FALTA"}, true},
        {"TK", {"P", "A1", "PP", "FALTA"}, false},
        {"RM", {"P", "A1", "PP", "FALTA"}, true},
    };
    for (const Caso& c : casos) {
        const bool conInsumos = c.codigos.contains(QStringLiteral("P"));
        QMap<int, Lecturas> lecturas;
        // Two sizes a factor of ten apart: a read repeated per line would make the counts differ
        // clearly, while a read per document leaves them equal.
        for (int lineas : {20, 200}) {
            const QString traza = QStringLiteral("%1 %2 lineas%3").arg(QLatin1String(c.tc)).arg(lineas).arg(conInsumos ? " con insumos" : "");
            SCOPED_TRACE(traza.toStdString());
            Ejecuta("DELETE FROM V_MV_STOCK");
            QList<QMap<int, QString>> filas;
            for (int i = 0; i < lineas; ++i) filas << Linea(c.codigos[i % c.codigos.size()], QStringLiteral("2"));
            auto g = Grilla(filas);
            ParametrosStock p = Remito(QLatin1String(c.tc));
            // With this account the supplier account is taken from each line's article, which adds
            // one more value to be read from the article rows.
            if (c.cuentaDelArticulo) p.Cuenta = QStringLiteral("PorDefault");
            Lecturas& l = lecturas[lineas];
            // Installed only after the grid and parameters are ready, so their own queries are not
            // counted. The hook writes through a reference into the map, which gains no entry
            // while the hook is active.
            Conexion::FijaGancho([&l](const Conexion::Sentencia& s) {
                const QString sql = s.construida.trimmed();
                if (!sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) return;
                ++l.selects;
                // The component search reads the article row with its base unit: left apart.
                if (sql.contains(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) && !sql.contains(QLatin1String("UDBASE"), Qt::CaseInsensitive))
                    ++l.articulos;
                if (sql.contains(QLatin1String("V_MA_INSUMOS"), Qt::CaseInsensitive)) ++l.insumos;
            });
            ClsCmnCptes cptes;
            ClsCmnStock stock(cptes);
            SentenciasStock s;
            bool error = true;
            stock.ActualizaStock(*g, p, s, error);
            // Removed before the assertion, since an early return would otherwise leave a hook
            // that refers to destroyed locals. It also keeps the reads of Graba and of the checks
            // below out of the counts.
            Conexion::FijaGancho({});
            ASSERT_FALSE(error);
            ASSERT_TRUE(Graba(s.Sentencias(), *g));
            // Every line moved, the missing article's too; each line of P consumed its two
            // components and the free one, the production article nothing.
            const int deP = conInsumos ? (lineas + 3) / 4 : 0;
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = ") + db->SQLValue(QLatin1String(c.tc))), lineas);
            // Three rows per line of P: C1, C2 and the free component. For 20 lines (20 + 3) / 4
            // is 5, hence 15 rows; for 200 it is 50, hence 150.
            EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'PE'"), 3 * deP);
            // Each line moves 2 of P, so it takes 2 x 3 = 6 of C1 and 2 x 0.5 = 1 of C2.
            EXPECT_DOUBLE_EQ(Valor("SELECT COALESCE(SUM(CANTIDAD), 0) FROM V_MV_STOCK WHERE TC = 'PE' AND IDARTICULO = 'C1'").toDouble(), -6.0 * deP);
            EXPECT_DOUBLE_EQ(Valor("SELECT COALESCE(SUM(CANTIDAD), 0) FROM V_MV_STOCK WHERE TC = 'PE' AND IDARTICULO = 'C2'").toDouble(), -1.0 * deP);
            // The rows' cost and supplier account, read from the article as the single reads did.
            const QString deA1 = QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE IDARTICULO = 'A1' AND TC = ") +
                                 db->SQLValue(QLatin1String(c.tc));
            // Makes sure there are rows to look at, because the next check expects a count of 0
            // and would also pass on an empty table.
            EXPECT_GT(Cuenta(deA1), 0);
            EXPECT_EQ(Cuenta(deA1 + QStringLiteral(" AND COSTO <> 10")), 0);
            if (conInsumos)
                EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'PE' AND IDARTICULO = 'C2' AND COSTO = 3"), deP);
        }
        const Lecturas& pocas = lecturas[20];
        const Lecturas& muchas = lecturas[200];
        SCOPED_TRACE(QStringLiteral("%1%2").arg(QLatin1String(c.tc), conInsumos ? QStringLiteral(" con insumos") : QString()).toStdString());
        // If the hook recognised no article query, the equal counts below would be 0 against 0 and
        // prove nothing.
        EXPECT_GT(pocas.articulos, 0);
        EXPECT_EQ(muchas.articulos, pocas.articulos);
        EXPECT_EQ(muchas.insumos, pocas.insumos);
        // Without components nothing else is read per line.
        if (!conInsumos) EXPECT_EQ(muchas.selects, pocas.selects);
        std::cout << c.tc << (conInsumos ? " con insumos" : "") << ": SELECT del movimiento " << pocas.selects << " con 20 lineas, "
                  << muchas.selects << " con 200 (articulos " << pocas.articulos << "/" << muchas.articulos << ", insumos "
                  << pocas.insumos << "/" << muchas.insumos << ")\n";
    }
}

}  // namespace

namespace {

// The quantity reader accepts exactly what its pattern describes, every script's figures
// included, and reads the accepted ones as the general number reader does.
TEST(LeeCantidad, AceptaLoQueDescribeElPatron) {
    // At most one separator is accepted, and at least one digit is required on one side of it:
    // "+3." and ".5" pass, while "1.2.3", "1,,2" and a lone sign do not.
    const QRegularExpression patron(QStringLiteral("^[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    QStringList textos = {"12",  "-1,5", "+3.", ".5",  ",5",   "0",    "007", "1.2.3", "1,,2", "--1", "+-1", "-",
                          "+",   ".",    ",",   "1e5", "0x10", "1 2",  "1;",  "1'",    "٣",    "١,٥",  "-٣.", "５"};
    // The fixed seed gives the same texts on every run, so a failure can be repeated. The engine's
    // output is used directly with %, because the standard fixes that sequence but not the results
    // of its distributions.
    std::mt19937 azar(20261217);
    const QString piezas[] = {"1", "9", "0", ".", ",", "-", "+", "a", "٣", " "};
    for (int i = 0; i < 20000; ++i) {
        QString t;
        // k starts between 0 and 6 and runs down to 0, so each text has one to seven pieces.
        for (int k = int(azar() % 7); k >= 0; --k) t += piezas[azar() % std::size(piezas)];
        textos << t;
    }
    int aceptados = 0;
    for (const QString& t : textos) {
        const QString recortado = t.trimmed();
        // Outer blanks do not count, and a text with nothing else in it is accepted although the
        // pattern alone would refuse it.
        const bool espera = recortado.isEmpty() || patron.match(recortado).hasMatch();
        bool leido = true;
        double valor = 0;
        try {
            valor = movstock::LeeCantidad(t);
        } catch (const movstock::Fallo& f) {
            leido = false;
            // A refusal must be a movstock::Fallo with number 13. An exception of another type is
            // not caught here and fails the test.
            EXPECT_EQ(f.numero, 13) << t.toStdString();
        }
        ASSERT_EQ(leido, espera) << t.toStdString();
        // Empty texts are accepted but their value is not compared. The rest must give exactly the
        // same double as the general reader, with no tolerance.
        if (leido && !recortado.isEmpty()) {
            ++aceptados;
            EXPECT_EQ(valor, Utilidades::ValorDoble(recortado)) << t.toStdString();
        }
    }
    // Guards against a run in which nearly every text was refused and the comparison of values was
    // hardly exercised.
    EXPECT_GT(aceptados, 1000);
}

}  // namespace
