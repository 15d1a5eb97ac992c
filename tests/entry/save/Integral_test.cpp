// A sale saved whole: header, lines, stock movement, sales entry, cost of goods and the counter
// receipt go into the database together, with their entry numbers claimed, or nothing does.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/save/Stuff.h"
#include "entry/save/GrabacionComprobante.h"
#include "entry/save/Centros.h"
#include "entry/save/Documento.h"
#include "entry/save/Fallas.h"
#include "platform/vb/VB.h"

using namespace prueba_grabacion;

namespace {

class Integral : public BaseFallas {
protected:
    void SetUp() override {
        BaseFallas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PuestoDeMostrador();
    }
    int Cuenta(const QString& sql) { return Valor(sql).toInt(); }
    // Rows of each table that belong to the sale, its receipt and its entries.
    QStringList Guardado(const QString& tc, const QString& id) {
        const QString numero = id.mid(4, 8);
        return {
            QStringLiteral("cabecera %1").arg(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, id))),
            QStringLiteral("lineas %1").arg(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, id))),
            QStringLiteral("stock %1").arg(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, id))),
            QStringLiteral("auditoria %1").arg(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, id))),
            QStringLiteral("asiento %1").arg(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = '%1' AND NUMERO = '%2'").arg(tc, numero))),
            QStringLiteral("cmv %1").arg(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'CMV' AND CPTE_ORIGEN = '%1'").arg(id))),
            QStringLiteral("recibo %1").arg(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'CBCT' AND IDCOMPROBANTE_ORIGEN = '%1'").arg(id))),
        };
    }
    // What a failed save must leave as it was: numbering rows, claims, entries, cost centres.
    QStringList Contadores() {
        QStringList r;
        for (const char* sql : {"SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'TK'",
                                "SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CBCT'",
                                "SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CMV'",
                                "SELECT COUNT(*) FROM MV_ASIENTOS_NUMEROS", "SELECT COUNT(*) FROM MV_ASIENTOS",
                                "SELECT COUNT(*) FROM MV_ASIENTOSCCOSTO", "SELECT COUNT(*) FROM V_MV_STOCK",
                                "SELECT COUNT(*) FROM V_MV_CPTE", "SELECT COUNT(*) FROM MV_APLICACION",
                                "SELECT COUNT(*) FROM V_MV_CPTEACCIONES"})
            r << QString::fromLatin1(sql).section(u' ', -3) + u'=' + Valor(QString::fromLatin1(sql)).toString();
        return r;
    }
    // The sale `numero` of point of sale 1, its type's next number (on a clerk's login the
    // server takes no other).
    void Venta(DocumentoEnMemoria& d, const char* tc, long long numero, int lineas, const char* letra = "X") {
        NumeracionDa(QString::fromLatin1(tc), QStringLiteral("0001%1%2").arg(numero, 8, 10, QLatin1Char('0')).arg(QLatin1String(letra)));
        VentaMostrador(d, QString::fromLatin1(tc), numero, lineas, QString::fromLatin1(letra));
    }
    // The next ticket's number: one past `numero`; on a clerk's login the one the numbering gives
    // (a refused save takes none, so the next attempt takes the same one).
    long long Siguiente(long long& numero) {
        if (ComoCajero()) return numero = Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'TK'").toLongLong();
        return ++numero;
    }
    // A ticket of five lines paid in cash, its cost centres accepted.
    bool GrabaTicket(long long numero) {
        DocumentoEnMemoria d;
        Venta(d, "TK", numero, 5);
        AceptaCentrosDeCosto(*guion);
        GrabacionComprobante g(d);
        g.Ejecuta();
        reintenta_ = d.grabar.mReintentaGrabar;
        return !d.estado.mHayError;
    }
    QString Id(long long numero) { return QStringLiteral("0001%1X").arg(numero, 8, 10, QLatin1Char('0')); }
    bool reintenta_ = false;

    // Each stored entry balances: debits equal credits per register and number.
    void AsientosBalancean() {
        Recordset rs = db->gCnn().Execute(QStringLiteral(
            "SELECT TIPO_REG, MES_OPERATIVO, [NUMERO ASIENTO], SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE -IMPORTE END) "
            "FROM MV_ASIENTOS GROUP BY TIPO_REG, MES_OPERATIVO, [NUMERO ASIENTO]"));
        for (; !rs.Eof(); rs.MoveNext())
            EXPECT_LT(std::abs(rs.Campo(3).toDouble()), 0.2001)
                << rs.Campo(0).toString().toStdString() << ' ' << rs.Campo(2).toString().toStdString();
    }
};

TEST_F(Integral, TicketConStockAsientoCostoYReciboSeGrabaEntero) {
    DocumentoEnMemoria d;
    Venta(d, "TK", 501, 5);
    AceptaCentrosDeCosto(*guion);
    GrabacionComprobante g(d);
    g.Ejecuta();
    ASSERT_FALSE(d.estado.mHayError) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(guion->pendientes(), 0);
    EXPECT_EQ(Guardado("TK", "000100000501X"),
              (QStringList{"cabecera 1", "lineas 5", "stock 5", "auditoria 1", "asiento 3", "cmv 2", "recibo 1"}));
    AsientosBalancean();
    // The sale's entry, and the receipt's (the customer credited, the cash debited).
    EXPECT_EQ(Valor("SELECT IMPORTE FROM MV_ASIENTOS WHERE TC = 'TK' AND CUENTA = 'CLI00001' AND [DEBE-HABER] = 'D'").toDouble(), 121.0);
    EXPECT_EQ(Valor("SELECT IMPORTE FROM MV_ASIENTOS WHERE TC = 'CB' AND CUENTA = 'CLI00001' AND [DEBE-HABER] = 'H'").toDouble(), 121.0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT'"), 1);
    // Three entries (sale, cost of goods, receipt), each number claimed in the batch.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS_NUMEROS"), 3);
    // The cost of goods (5 lines x 2 x 4 = 40) debited to 5.2.01, spread 30/70 over its cost
    // centres under the entry's number and the row's sequence.
    EXPECT_EQ(Valor("SELECT IMPORTE FROM MV_ASIENTOS WHERE TC = 'CMV' AND CUENTA = '5.2.01'").toDouble(), 40.0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOSCCOSTO C JOIN MV_ASIENTOS A ON A.CUENTA = C.CUENTA AND "
                     "A.[NUMERO ASIENTO] = C.[NUMERO ASIENTO] AND A.SECUENCIA = C.SECUENCIA AND A.TIPO_REG = C.TIPO_REG "
                     "WHERE A.TC = 'CMV'"),
              2);
    EXPECT_EQ(Valor("SELECT SUM(IMPORTE) FROM MV_ASIENTOSCCOSTO").toDouble(), 40.0);
    // On the server the lines and their stock go ahead of the numbering lock; under it the entry
    // numbers are claimed first.
    const QStringList piezas = g.Piezas;
    qsizetype primera = 0;
    while (primera < piezas.size() && (piezas[primera].startsWith(QLatin1String("INSERT INTO V_MV_CPTEINSUMOS")) ||
                                       piezas[primera].startsWith(QLatin1String("INSERT INTO V_MV_STOCK"))))
        ++primera;
    EXPECT_EQ(primera, EnPostgres() ? 10 : 0);
    ASSERT_LT(primera, piezas.size());
    EXPECT_TRUE(piezas[primera].startsWith(QLatin1String("INSERT INTO MV_ASIENTOS_NUMEROS")));
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
}

TEST_F(Integral, FallaEnCadaSentenciaDelTicketNoDejaNadaYLaSiguienteFunciona) {
    Inyecta(Falla::Restriccion, 0, false);
    ASSERT_TRUE(GrabaTicket(600)) << guion->textos().join(" | ").toStdString();
    const int total = contados_;
    ASSERT_GE(total, 20);
    Conexion::FijaGancho({});
    const QStringList antes = Contadores();
    const QStringList nada = {"cabecera 0", "lineas 0", "stock 0", "auditoria 0", "asiento 0", "cmv 0", "recibo 0"};
    struct Tipo {
        Falla falla;
        bool reintenta;
    } tipos[] = {{Falla::Duplicado, true}, {Falla::Restriccion, false}, {Falla::Perdida, false}};
    // Every position on SQLite; a sample on the server.
    const int paso = EnPostgres() ? 4 : 1;
    long long numero = 600;
    for (const Tipo& t : tipos) {
        for (int k = 1; k <= total; k += paso) {
            SCOPED_TRACE(QStringLiteral("falla %1 en la sentencia %2").arg(int(t.falla)).arg(k).toStdString());
            const int errores = Cuenta("SELECT COUNT(*) FROM AUX_ERR");
            Inyecta(t.falla, k, false);
            EXPECT_FALSE(GrabaTicket(Siguiente(numero)));
            Conexion::FijaGancho({});
            EXPECT_EQ(reintenta_, t.reintenta);
            EXPECT_EQ(Guardado("TK", Id(numero)), nada);
            EXPECT_EQ(Contadores(), antes);
            EXPECT_EQ(Cuenta("SELECT @@TRANCOUNT"), 0);
            EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM AUX_ERR"), errores + 1);
            if (HasFailure()) return;
        }
    }
    // The COMMIT lost with its connection before it reached the server.
    Inyecta(Falla::Restriccion, 0, true);
    EXPECT_FALSE(GrabaTicket(Siguiente(numero)));
    Conexion::FijaGancho({});
    EXPECT_EQ(Guardado("TK", Id(numero)), nada);
    EXPECT_EQ(Contadores(), antes);
    // And the next save stores the whole ticket.
    ASSERT_TRUE(GrabaTicket(Siguiente(numero))) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(Guardado("TK", Id(numero)),
              (QStringList{"cabecera 1", "lineas 5", "stock 5", "auditoria 1", "asiento 3", "cmv 2", "recibo 1"}));
    AsientosBalancean();
}

// Each sale's cost of goods is a document of its own number: the numbering row moves on in the
// sale's batch, and a number already posted is passed over without a box.
TEST_F(Integral, CadaVentaTieneSuCostoConNumeroPropio) {
    ASSERT_TRUE(GrabaTicket(801));
    Ejecuta("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 60 WHERE CODIGO = 'CMV'");  // fallen behind
    ASSERT_TRUE(GrabaTicket(802));
    ASSERT_TRUE(GrabaTicket(803));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(Cuenta("SELECT COUNT(DISTINCT NUMERO) FROM MV_ASIENTOS WHERE TC = 'CMV'"), 3);
    EXPECT_EQ(Cuenta("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE TC = 'CMV'"), 3);
    EXPECT_GT(Cuenta("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CMV'"),
              Cuenta("SELECT MAX(NUMERO) FROM MV_ASIENTOS WHERE TC = 'CMV'"));
    for (long long n : {801, 802, 803}) EXPECT_EQ(Guardado("TK", Id(n)).at(5), QStringLiteral("cmv 2"));
}

// An invoice on credit (no receipt) of the demo, dated `fecha`.
void FacturaACredito(DocumentoEnMemoria& d, long long numero, const char* fecha) {
    VentaMostrador(d, "FC", numero, 2, "A");
    d.FijaCampo("IDCOND_CPRA_VTA", "2");
    d.FijaCampo("FECHA", QString::fromLatin1(fecha));
    clsTotales& t = d.Totales();
    t.FrmMvVTotales()->GrillaMediosPago()->SetRows(1);
    t.mTienePagos = false;
    t.mTotalCobrado = t.mTotalDebitos = Currency{};
}

// Two desks read the same cost-of-goods number: the other desk commits first (its sale in
// another month, so no entry number clashes), and this save fails on the number's claim and
// is built again with the next one instead of posting the number twice.
const char* kOtroPuesto = "ZQ_OTRO_PUESTO_BASE";

// The other desk of the test below, as a process of its own on the parent's database.
TEST_F(Integral, OtroPuesto) {
    if (!qEnvironmentVariableIsSet(kOtroPuesto)) GTEST_SKIP() << "sólo como proceso hijo";
    db->gCnn().Close();
    db->gDbName = qEnvironmentVariable(kOtroPuesto);
    db->OpenServerADODB(false, 3, QString(), false, true);
    ASSERT_TRUE(db->gOpenFlag);
    DocumentoEnMemoria b;
    FacturaACredito(b, 951, "14/11/2026");
    AceptaCentrosDeCosto(*guion);
    GrabacionComprobante g(b);
    g.Ejecuta();
    ASSERT_FALSE(b.estado.mHayError) << guion->textos().join(" | ").toStdString();
}

TEST_F(Integral, CostoDeDosPuestosALaVezNoRepiteNumero) {
    // SQLite: the other desk saves on this desk's own connection before its BEGIN runs. On the
    // server that connection is already in its transaction, so the other desk is a process with
    // its own session, waited for to its end.
    const long long cmv = Cuenta("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CMV'");
    // The two invoices' numbers are typed (950 here, 951 on the other desk): their row lets the
    // user number (on a clerk's login the server takes no other number than the row's next).
    Ejecuta("UPDATE V_TA_CPTE SET MODIFICANUMERACION = 1 WHERE CODIGO = 'FC'");
    bool hecho = false;
    QString otro;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        if (hecho || !s.ejecutada.trimmed().toUpper().startsWith(QLatin1String("BEGIN"))) return;
        hecho = true;
        // This desk's batch is built; the other one saves whole before it begins.
        if (EnPostgres()) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kOtroPuesto), basePostgres);
            p.setProcessEnvironment(env);
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Integral.OtroPuesto")});
            if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                otro = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
            return;
        }
        DocumentoEnMemoria b;
        FacturaACredito(b, 951, "14/11/2026");
        AceptaCentrosDeCosto(*guion);
        GrabacionComprobante g(b);
        g.Ejecuta();
        if (b.estado.mHayError) otro = guion->textos().join(" | ");
    });
    DocumentoEnMemoria a;
    FacturaACredito(a, 950, "14/12/2026");
    AceptaCentrosDeCosto(*guion);
    {
        GrabacionComprobante g(a);
        g.Ejecuta();
    }
    Conexion::FijaGancho({});
    ASSERT_TRUE(hecho);
    ASSERT_TRUE(otro.isEmpty()) << otro.toStdString();
    EXPECT_TRUE(a.estado.mHayError);
    EXPECT_TRUE(a.grabar.mReintentaGrabar) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(Guardado("FC", QStringLiteral("000100000950A")).first(), QStringLiteral("cabecera 0"));
    // Pressed again: stored with the next number.
    a.estado.mHayError = a.grabar.mReintentaGrabar = false;
    AceptaCentrosDeCosto(*guion);
    {
        GrabacionComprobante g(a);
        g.Ejecuta();
    }
    ASSERT_FALSE(a.estado.mHayError) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(Valor("SELECT NUMERO FROM MV_ASIENTOS WHERE TC = 'CMV' AND CPTE_ORIGEN = '000100000951A' AND [DEBE-HABER] = 'D'")
                  .toLongLong(),
              cmv);
    EXPECT_EQ(Valor("SELECT NUMERO FROM MV_ASIENTOS WHERE TC = 'CMV' AND CPTE_ORIGEN = '000100000950A' AND [DEBE-HABER] = 'D'")
                  .toLongLong(),
              cmv + 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_CPTE_NUMEROS WHERE TC = 'CMV'"), 2);
    AsientosBalancean();
}

// The fiscal printer refuses a ticket paid at the counter after its commit: the ticket stays
// stored but annulled (ledger amounts zero, stock marked), its receipt's entry emptied, an
// "Error Fiscal" audit row for each. An accepted emission changes nothing.
TEST_F(Integral, EmisionFiscalFallidaAnulaElTicketYSuRecibo) {
    struct Caso {
        const char* nombre;
        bool falla;
        long long numero;
    } casos[] = {{"emitido", false, 960}, {"rechazado", true, 961}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Stuff_PrnFiscal::ReiniciaEmisionFiscal();
        Stuff_PrnFiscal::FijaFallaEmision(c.falla);
        DocumentoEnMemoria d;
        Venta(d, "TK", c.numero, 5);
        d.grabar.mUsaImpresoraFiscal = true;
        AceptaCentrosDeCosto(*guion);
        GrabacionComprobante g(d);
        g.Ejecuta();
        const QString id = Id(c.numero), numero = id.mid(4, 8);
        EXPECT_EQ(Stuff_PrnFiscal::EmisionesFiscales(), QStringList{QStringLiteral("TK ") + id + QLatin1Char(' ')});
        EXPECT_EQ(d.estado.mHayError, c.falla);
        ASSERT_FALSE(g.ReciboId.isEmpty());
        // The annulment keeps the rows and takes back the receipt's application.
        EXPECT_EQ(Guardado("TK", id), c.falla ? (QStringList{"cabecera 1", "lineas 5", "stock 5", "auditoria 2", "asiento 3", "cmv 2", "recibo 0"})
                                              : (QStringList{"cabecera 1", "lineas 5", "stock 5", "auditoria 1", "asiento 3", "cmv 2", "recibo 1"}));
        const auto valor = [&](QString sql) {
            return Valor(sql.replace(QLatin1String("%1"), id).replace(QLatin1String("%2"), numero).replace(QLatin1String("%3"), g.ReciboId.mid(4, 8)))
                .toDouble();
        };
        const double venta = valor("SELECT SUM(IMPORTE) FROM MV_ASIENTOS WHERE TC = 'TK' AND NUMERO = '%2'");
        const double recibo = valor("SELECT SUM(IMPORTE) FROM MV_ASIENTOS WHERE TC = 'CB' AND NUMERO = '%3'");
        EXPECT_EQ(valor("SELECT ANULADA FROM V_MV_CPTE WHERE TC = 'TK' AND IDCOMPROBANTE = '%1'"), c.falla ? 1 : 0);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'TK' AND IDCOMPROBANTE = '%1' AND ANULADO = 1"), c.falla ? 5 : 0);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE SYSTEMUSER = 'Error Fiscal' AND TC IN ('TK', 'CBCT')"),
                  c.falla ? 2 : 0);
        if (c.falla) {
            EXPECT_EQ(venta, 0);
            EXPECT_EQ(recibo, 0);
        } else {
            EXPECT_EQ(venta, 242.0);
            EXPECT_EQ(recibo, 242.0);
        }
        AsientosBalancean();
    }
}

// The fiscal printer adjusted the ticket's amounts (the VAT one cent up) and answered
// "AJUSTARIMPORTES": the ticket's entry is written again from the adjusted totals, once, and
// balances; the receipt's entry stays as it was. Without that answer the first entry stays.
TEST_F(Integral, EmisionFiscalQueAjustaImportesReescribeElAsiento) {
    struct Caso {
        const char* nombre;
        bool ajusta;
        long long numero;
        double total, iva;
    } casos[] = {{"sin ajuste", false, 990, 121.0, 21.0}, {"ajustado", true, 991, 121.01, 21.01}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Stuff_PrnFiscal::ReiniciaEmisionFiscal();
        if (c.ajusta)
            Stuff_PrnFiscal::FijaAjusteEmision([](clsTotales& t) {
                const Currency centavo = Currency::DesdeTexto(QStringLiteral("0.01")).value();
                t.mImporteIVA = t.mImporteIVA + centavo;
                t.mTotal = t.mTotal + centavo;
            });
        DocumentoEnMemoria d;
        Venta(d, "TK", c.numero, 5);
        d.grabar.mUsaImpresoraFiscal = true;
        AceptaCentrosDeCosto(*guion);
        GrabacionComprobante g(d);
        g.Ejecuta();
        EXPECT_FALSE(d.estado.mHayError) << guion->textos().join(" | ").toStdString();
        EXPECT_EQ(Stuff_PrnFiscal::EmisionesFiscales().size(), 1);
        const QString venta = QStringLiteral(" FROM MV_ASIENTOS WHERE TC = 'TK' AND NUMERO = '%1'").arg(Id(c.numero).mid(4, 8));
        EXPECT_EQ(Cuenta("SELECT COUNT(*)" + venta), 3);
        EXPECT_EQ(Cuenta("SELECT COUNT(DISTINCT [NUMERO ASIENTO])" + venta), 1);
        EXPECT_DOUBLE_EQ(Valor("SELECT IMPORTE" + venta + " AND CUENTA = 'CLI00001' AND [DEBE-HABER] = 'D'").toDouble(), c.total);
        EXPECT_DOUBLE_EQ(Valor("SELECT SUM(IMPORTE)" + venta + " AND [DEBE-HABER] = 'H'").toDouble(), c.total);
        EXPECT_DOUBLE_EQ(Valor("SELECT MIN(IMPORTE)" + venta + " AND [DEBE-HABER] = 'H'").toDouble(), c.iva);
        ASSERT_FALSE(g.ReciboId.isEmpty());
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT SUM(IMPORTE) FROM MV_ASIENTOS WHERE TC = 'CB' AND NUMERO = '%1'")
                                   .arg(g.ReciboId.mid(4, 8)))
                             .toDouble(),
                         242.0);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'TK' AND IDCOMPROBANTE = '%1' AND ANULADA = 1")
                             .arg(Id(c.numero))),
                  0);
        AsientosBalancean();
    }
}

// A read that fails while the save is built (the ledger's next entry number) asks Abort, Retry
// or Ignore: Retry builds the whole save again and stores it once; Abort and Ignore stop it
// with nothing sent and no number used.
TEST_F(Integral, LecturaFallidaAlArmarPreguntaReintentarOAbandonar) {
    const QStringList antes = Contadores();
    struct Caso {
        const char* nombre;
        int respuesta;
        bool guardado;
    } casos[] = {{"abandonar", dlg::vbAbort, false}, {"ignorar", dlg::vbIgnore, false}, {"reintentar", dlg::vbRetry, true}};
    long long numero = 970;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bool fallo = false;
        Conexion::FijaGancho([&fallo](const Conexion::Sentencia& s) {
            if (fallo || !s.construida.contains(QLatin1String("MAX([NUMERO ASIENTO])"), Qt::CaseInsensitive)) return;
            fallo = true;
            throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("Lectura interrumpida"), 1205));
        });
        const qsizetype vistos = guion->mostrados().size();
        guion->Responde(c.respuesta);
        const bool ok = GrabaTicket(Siguiente(numero));
        Conexion::FijaGancho({});
        EXPECT_TRUE(fallo);
        EXPECT_EQ(ok, c.guardado) << guion->textos().join(" | ").toStdString();
        EXPECT_FALSE(reintenta_);
        ASSERT_GT(guion->mostrados().size(), vistos);
        EXPECT_TRUE(guion->mostrados()[vistos].texto.contains(QLatin1String("Lectura interrumpida")))
            << guion->mostrados()[vistos].texto.toStdString();
        if (c.guardado) {
            EXPECT_EQ(Guardado("TK", Id(numero)),
                      (QStringList{"cabecera 1", "lineas 5", "stock 5", "auditoria 1", "asiento 3", "cmv 2", "recibo 1"}));
        } else {
            EXPECT_EQ(Guardado("TK", Id(numero)).first(), QStringLiteral("cabecera 0"));
            EXPECT_EQ(Contadores(), antes);
        }
        EXPECT_EQ(Cuenta("SELECT @@TRANCOUNT"), 0);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

// A credit note cancelling a whole invoice made from two delivery notes: after its commit the
// user is asked, and both delivery notes are freed (links removed, open again).
TEST_F(Integral, NotaDeCreditoTotalLiberaLosDosRemitosDeLaFactura) {
    DocumentoEnMemoria fc;
    Venta(fc, "FC", 910, 5, "A");
    fc.FijaCampo("LETRA", "A");
    AceptaCentrosDeCosto(*guion);
    {
        GrabacionComprobante g(fc);
        g.Ejecuta();
        ASSERT_FALSE(fc.estado.mHayError) << guion->textos().join(" | ").toStdString();
    }
    const QString factura = QStringLiteral("000100000910A");
    for (const char* rm : {"000100000301R", "000100000302R"}) {
        const QString id = QString::fromLatin1(rm);
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FINALIZADA) VALUES ('RM', '%1', 0, "
                               "'CLI00001', 1)").arg(id));
        Ejecuta(QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, "
                               "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CLI00001', "
                               "'FC', '0001', '00000910', 'A', '%1', 'RM', '0001', '%2', 'R', '%3', 0)")
                    .arg(factura, id.mid(4, 8), id));
    }
    DocumentoEnMemoria nc;
    Venta(nc, "NC", 911, 5, "A");
    nc.Totales().mTienePagos = false;
    nc.controles.lblTC = QStringLiteral("FC");
    nc.FijaCampo("AP_SUCURSAL", "0001");
    nc.FijaCampo("AP_NUMERO", "00000910");
    nc.FijaCampo("AP_LETRA", "A");
    nc.FijaCampo("IDCOND_CPRA_VTA", "2");
    AceptaCentrosDeCosto(*guion);
    guion->Responde(dlg::vbYes);
    GrabacionComprobante g(nc);
    g.Ejecuta();
    ASSERT_FALSE(nc.estado.mHayError) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(guion->pendientes(), 0) << guion->textos().join(" | ").toStdString();
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_EQ(guion->textos().last(),
              QStringLiteral("Esta Nota de Credito es por anulacion total del comprobante \r\nFC-000100000910A?. Que tiene "
                             "aplicados los siguientes comprobantes:\r\nRM000100000301R\r\nRM000100000302R\r\nLos cuales se "
                             "liberaran."));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'FC' AND TCO_ORIGEN = 'RM'"), 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'RM' AND FINALIZADA = 0 AND IDCOMPROBANTE IN "
                     "('000100000301R', '000100000302R')"),
              2);
    // The credit note itself: stock back in, its entries on the other sides, balanced.
    EXPECT_EQ(Guardado("NC", QStringLiteral("000100000911A")).mid(0, 6),
              (QStringList{"cabecera 1", "lineas 5", "stock 5", "auditoria 1", "asiento 3", "cmv 2"}));
    EXPECT_EQ(Valor("SELECT [DEBE-HABER] FROM MV_ASIENTOS WHERE TC = 'NC' AND CUENTA = 'CLI00001'").toString(), "H");
    EXPECT_EQ(Valor("SELECT [DEBE-HABER] FROM MV_ASIENTOS WHERE TC = 'CMV' AND CUENTA = '5.2.01' AND CPTE_ORIGEN = "
                    "'000100000911A'").toString(),
              "H");
    AsientosBalancean();
}

// Stops before anything is sent: the cost-centre window cancelled, and a bank row dated inside a
// finalised reconciliation. No row of the sale, no number used, the reason shown once.
TEST_F(Integral, CentrosCanceladosYConciliacionCerradaNoGrabanNada) {
    // The cash account's November is reconciled and closed.
    Ejecuta(QStringLiteral("INSERT INTO MV_CONCILIACIONES (IDCONCILIACION, CUENTA, FECHAD, FECHAH, FINALIZADA) VALUES (9, '1.1.06', "
                           "%1, %2, 1)")
                .arg(db->SQLValue(QDate(2026, 11, 1)), db->SQLValue(QDate(2026, 11, 30))));
    const QStringList antes = Contadores();
    struct Caso {
        const char* nombre;
        std::function<void(DocumentoEnMemoria&)> prepara;
        QString texto;
    } casos[] = {
        {"centros cancelados",
         [this](DocumentoEnMemoria&) {
             guion->RespondeModal([](QDialog& d) {
                 auto& f = static_cast<FrmConfirmaCCosto&>(d);
                 f.show();
                 QTest::keyClick(f.FgCCostoVista, Qt::Key_Escape);
                 return f.result();
             });
         },
         GrabacionComprobante::TextoCancelado()},
        {"conciliacion finalizada",
         [this](DocumentoEnMemoria& d) {
             AceptaCentrosDeCosto(*guion);
             d.FijaCampo("FECHA", "14/11/2026");
         },
         QString()},
    };
    long long numero = 920;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const qsizetype vistos = guion->textos().size();
        DocumentoEnMemoria d;
        Venta(d, "TK", Siguiente(numero), 5);
        c.prepara(d);
        GrabacionComprobante g(d);
        g.Ejecuta();
        EXPECT_TRUE(d.estado.mHayError);
        EXPECT_FALSE(d.grabar.mReintentaGrabar);
        EXPECT_EQ(guion->pendientes(), 0);
        const QStringList textos = guion->textos().mid(vistos);
        ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
        if (!c.texto.isEmpty()) EXPECT_EQ(textos.first(), c.texto);
        else EXPECT_TRUE(textos.first().contains(QLatin1String("1.1.06"))) << textos.first().toStdString();
        EXPECT_EQ(Contadores(), antes);
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM AUX_ERR"), 0);
    }
}

// The COMMIT reached the server and only its answer was lost: after reconnecting the save finds
// its header row and ends as saved, storing nothing twice and recording no error.
TEST_F(Integral, CommitConfirmadoSinRespuestaSeEncuentraAlReconectar) {
    Inyecta(Falla::Restriccion, 0, true, true);
    const bool ok = GrabaTicket(700);
    Conexion::FijaGancho({});
    EXPECT_TRUE(ok) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(Guardado("TK", Id(700)),
              (QStringList{"cabecera 1", "lineas 5", "stock 5", "auditoria 1", "asiento 3", "cmv 2", "recibo 1"}));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM AUX_ERR"), 0);
    EXPECT_GE(Cuenta("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'TK'"), 701);
    EXPECT_EQ(Cuenta("SELECT @@TRANCOUNT"), 0);
}


// An invoice on account that bills two of the customer's pending mutual charges. In its one
// transaction the two charges get the invoice's key, the mutual entry moves the invoice total
// from the account of charges to invoice (2.1.20) to the one of charges to impute (1.1.20)
// under the next "MU" number, and the invoice's own entry names that entry as its origin; the
// third charge stays pending. A failure at the last statement leaves none of it.
TEST_F(Integral, FacturaDeMutualesMarcaLosCargosYAsientaElTraspaso) {
    for (const char* v : {"71, 'CLI00001', '   1', 30, 'Consulta O''Neill'", "72, 'CLI00001', '   1', 20, 'Practica'",
                          "73, 'CLI00001', '   1', 15, 'Pendiente'"})
        Ejecuta(QStringLiteral("INSERT INTO V_MV_MUTUALES (ID, CUENTA, IDMUTUAL, IMPORTE, OBSERVACIONES) VALUES (%1)")
                    .arg(QLatin1String(v)));
    const auto graba = [this](long long numero, DocumentoEnMemoria& d) {
        Venta(d, "FC", numero, 2);
        // On account: nothing collected at the counter.
        d.FijaCampo("IDCOND_CPRA_VTA", "2");
        clsTotales& t = d.Totales();
        t.FrmMvVTotales()->GrillaMediosPago()->SetRows(1);
        t.mTotalCobrado = Currency{};
        t.mTienePagos = false;
        // The two charges as the loader puts them: description, amounts, "Mutual", the charge id.
        FlexGrid* g = d.Grilla(3);
        if (g->Cols() < 6) g->SetCols(6);
        g->SetRows(3);
        const char* filas[][4] = {{"Consulta O'Neill", "30", "Mutual", "71"}, {"Practica", "20", "Mutual", "72"}};
        for (int i = 0; i < 2; ++i) {
            g->SetTextMatrix(i + 1, 0, QLatin1String(filas[i][0]));
            g->SetTextMatrix(i + 1, 1, QLatin1String(filas[i][1]));
            g->SetTextMatrix(i + 1, 2, QLatin1String(filas[i][1]));
            g->SetTextMatrix(i + 1, 4, QLatin1String(filas[i][2]));
            g->SetTextMatrix(i + 1, 5, QLatin1String(filas[i][3]));
        }
        t.mOtrosSinIVA = t.mNetoNoGravado = Currency::DesdeEntero(50);
        t.mTotal = t.mTotal + Currency::DesdeEntero(50);
        t.mTotalDebitos = t.mTotal;
        AceptaCentrosDeCosto(*guion);
        GrabacionComprobante g2(d);
        g2.Ejecuta();
        return !d.estado.mHayError;
    };
    const auto mutuales = [this] {
        QStringList r;
        Recordset rs = db->gCnn().Execute(QStringLiteral("SELECT ID, FACTURA FROM V_MV_MUTUALES ORDER BY ID"));
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Campo(0).toString() + u'=' + (rs.Campo(1).isNull() ? QStringLiteral("NULL") : rs.Campo(1).toString().trimmed());
        return r;
    };
    const QString ultimoMU = QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'MU'");

    // A first invoice counts the statements of such a save; its charges are then pending again.
    Inyecta(Falla::Restriccion, 0, false);
    {
        DocumentoEnMemoria ensayo;
        ASSERT_TRUE(graba(980, ensayo)) << guion->textos().join(" | ").toStdString();
    }
    const int total = contados_;
    Conexion::FijaGancho({});
    Ejecuta("UPDATE V_MV_MUTUALES SET FACTURA = NULL");
    const long long numeroMU = Valor(ultimoMU).toLongLong();
    const QStringList antes = Contadores();
    const int filasMU = Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'MU'");

    // The last statement of the batch fails: nothing of the invoice, the marks or the entry.
    Inyecta(Falla::Restriccion, total, false);
    {
        DocumentoEnMemoria d;
        EXPECT_FALSE(graba(981, d));
    }
    Conexion::FijaGancho({});
    // The demo's own pending charges (4417, 4418) are never touched.
    EXPECT_EQ(mutuales(), (QStringList{"71=NULL", "72=NULL", "73=NULL", "4417=NULL", "4418=NULL"}));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'MU'"), filasMU);
    EXPECT_EQ(Valor(ultimoMU).toLongLong(), numeroMU);
    EXPECT_EQ(Contadores(), antes);

    DocumentoEnMemoria d;
    ASSERT_TRUE(graba(982, d)) << guion->textos().join(" | ").toStdString();
    const QString id = Id(982);
    EXPECT_EQ(mutuales(), (QStringList{"71=" + id, "72=" + id, "73=NULL", "4417=NULL", "4418=NULL"}));
    // The invoice: 2 lines of 2 x 10 + 21 % VAT, plus the 50 of the charges.
    const double totalFactura = 98.4;
    // The entry's document takes the type's next number and moves its numbering on.
    EXPECT_EQ(Valor(ultimoMU).toLongLong(), numeroMU + 1);
    const QString numero = QStringLiteral("%1").arg(numeroMU, 8, 10, QLatin1Char('0'));
    const QString mu = QStringLiteral(" FROM MV_ASIENTOS WHERE TC = 'MU' AND NUMERO = '%1'").arg(numero);
    EXPECT_EQ(Cuenta("SELECT COUNT(*)" + mu), 2);
    EXPECT_DOUBLE_EQ(Valor("SELECT IMPORTE" + mu + " AND CUENTA = '1.1.20' AND [DEBE-HABER] = 'D'").toDouble(), totalFactura);
    EXPECT_DOUBLE_EQ(Valor("SELECT IMPORTE" + mu + " AND CUENTA = '2.1.20' AND [DEBE-HABER] = 'H'").toDouble(), totalFactura);
    EXPECT_EQ(Valor("SELECT MAX(DETALLE)" + mu).toString(), QStringLiteral("Por FC  0001-00000982-X"));
    // The invoice's entry: the customer debited with the whole total, its origin the mutual entry.
    const QString fc = QStringLiteral(" FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000982'");
    EXPECT_DOUBLE_EQ(Valor("SELECT IMPORTE" + fc + " AND CUENTA = 'CLI00001' AND [DEBE-HABER] = 'D'").toDouble(), totalFactura);
    EXPECT_EQ(Valor("SELECT MAX(TC_ORIGEN)" + fc).toString().trimmed(), "MU");
    EXPECT_EQ(Valor("SELECT MAX(CPTE_ORIGEN)" + fc).toString().trimmed(), QStringLiteral("0001") + numero + QStringLiteral("X"));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE_OBSERV WHERE TC = 'FC' AND IDCOMPROBANTE = '" + id + "'"), 2);
    AsientosBalancean();
}

}  // namespace
