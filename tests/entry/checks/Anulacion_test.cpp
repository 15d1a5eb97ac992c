// The removal of a stored document: its rows go from every table, what it applied is reopened
// from its own application rows, everything else stays as it was; a failing statement, a
// connection cut at any statement or a desk killed in the middle leave it whole.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <csignal>
#include <sys/types.h>
#include <thread>

#include "access/Conexion.h"
#include "access/ErrorBD.h"
#include "access/Sesion.h"
#include "entry/checks/Anulacion.h"
#include "entry/validation/CampoValida.h"
#include "entry/validation/EncabezadoDeVentana.h"

namespace {

const char* kBase = "ZQ_ANULA_BASE";
const char* kParada = "ZQ_ANULA_PARADA";

// A table, the rows the removal may touch in it, and how many of those remain afterwards.
struct Tocadas {
    const char* tabla;
    QString condicion;
    int quedan;
};

class Anulacion_ : public EncabezadoDeVentana {
protected:
    void TearDown() override {
        Conexion::FijaGancho({});
        EncabezadoDeVentana::TearDown();
    }

    // A stored document with a row in every table its save writes, and rows it must not lose:
    // complement 1, an observation of another kind.
    void Documento(const QString& tc, const QString& suc, const QString& num, const QString& letra) {
        const QString id = suc + num + letra;
        const QString a = QStringLiteral("'%1', '%2'").arg(tc, id);
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, CUENTA) VALUES (%1, 0, 0, 'CLI00001')").arg(a));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, CUENTA) VALUES (%1, 1, 0, 'CLI00001')").arg(a));
        for (int s = 1; s <= 2; ++s) {
            Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) "
                                   "VALUES (%1, 0, %2, 'ART001')").arg(a).arg(s));
            Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) "
                                   "VALUES (%1, 0, %2, 'ART001', -1)").arg(a).arg(s));
        }
        Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) "
                               "VALUES (%1, 1, 1, 'ART001', -1)").arg(a));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA) "
                               "VALUES (%1, 0, 1, '   1')").arg(a));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, OBSERVACION) "
                               "VALUES (%1, 0, 1, 'OC', 'entregar; ''ya''')").arg(a));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, OBSERVACION) "
                               "VALUES (%1, 0, 2, 'XX', 'otra')").arg(a));
        Asiento(tc, suc, num, letra, 0);
        Asiento(tc, suc, num, letra, 0);
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('%1', '%2', '%3', '%4')")
                    .arg(tc, suc, num, letra));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_RESERVAS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD) VALUES (%1, 'ART001', 1)").arg(a));
    }
    void Asiento(const QString& tc, const QString& suc, const QString& num, const QString& letra, int conciliado,
                 const QString& tcOrigen = QString(), const QString& origen = QString()) {
        Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", "
                               "SECUENCIA, CONCILIADO, TC_ORIGEN, CPTE_ORIGEN) VALUES ('%1', '%2', '%3', '%4', '1.1.01', 202612, "
                               "%5, %6, %7, %8, %9)")
                    .arg(tc, suc, num, letra)
                    .arg(++asientos_)
                    .arg(asientos_)
                    .arg(conciliado)
                    .arg(tcOrigen.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(tcOrigen),
                         origen.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(origen)));
    }
    // `tc` `id` applies the document `origen` (type + key).
    void Aplica(const QString& tc, const QString& id, const QString& tcOrigen, const QString& origen) {
        Ejecuta(QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
                               "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', "
                               "'%7', '%8', '%9', '%10')")
                    .arg(tc, id.left(4), id.mid(4, 8), id.mid(12, 1), id, tcOrigen, origen.left(4), origen.mid(4, 8))
                    .arg(origen.mid(12, 1), origen));
    }
    void Cabecera(const QString& tc, const QString& id, int finalizada) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, FINALIZADA, FECHAFINALIZACION, CUENTA) "
                               "VALUES ('%1', '%2', 0, 0, %3, %4, 'CLI00001')")
                    .arg(tc, id)
                    .arg(finalizada)
                    .arg(finalizada ? QStringLiteral("'2026-12-01 00:00:00'") : QStringLiteral("NULL")));
    }

    // Every row of a table, as text, split into those the condition marks and the others.
    std::pair<int, QStringList> Filas(const char* tabla, const QString& condicion) {
        Recordset rs = db->gCnn().Execute(QStringLiteral("SELECT CASE WHEN %2 THEN 1 ELSE 0 END AS ZQ_TOCA, * FROM %1")
                                              .arg(QLatin1String(tabla), condicion.isEmpty() ? QStringLiteral("1 = 0") : condicion));
        int tocadas = 0;
        QStringList otras;
        for (; !rs.Eof(); rs.MoveNext()) {
            if (rs.Campo(0).toInt() == 1) {
                ++tocadas;
                continue;
            }
            QStringList f;
            for (int i = 1; i < rs.Campos().size(); ++i) f << rs.Campo(i).toString();
            otras << f.join(QLatin1Char('|'));
        }
        otras.sort();
        return {tocadas, otras};
    }
    QMap<QString, std::pair<int, QStringList>> Foto(const QList<Tocadas>& tablas) {
        QMap<QString, std::pair<int, QStringList>> r;
        for (const Tocadas& t : tablas) r[QLatin1String(t.tabla)] = Filas(t.tabla, t.condicion);
        return r;
    }
    int Marcas(const char* proceso) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR WHERE PROCESO = '%1'").arg(QLatin1String(proceso))).toInt();
    }

    // An invoice paid by two counter receipts, applying an order, billing a mutual-society
    // charge; a second invoice like it that stays.
    // Each invoice as its save writes it, in one transaction: its rows, its receipts, and the
    // order it applied finished.
    void Facturas() {
        Cabecera("NP", "000100000050X", 0);
        Cabecera("NP", "000100000051X", 0);
        const struct {
            const char* num;
            const char* pedido;
            QStringList recibos;
        } facturas[] = {{"00000300", "000100000050X", {"00000007", "00000008"}}, {"00000301", "000100000051X", {"00000009"}}};
        for (const auto& f : facturas) {
            const QString id = QStringLiteral("0001%1A").arg(QLatin1String(f.num));
            GuardaTransaccion una(ConexionFixture());
            Documento("FC", "0001", QString::fromLatin1(f.num), "A");
            Ejecuta(QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1, FECHAFINALIZACION = '2026-12-01 00:00:00' WHERE TC = 'NP' "
                                   "AND IDCOMPROBANTE = '%1'").arg(QLatin1String(f.pedido)));
            Aplica("FC", id, "NP", QString::fromLatin1(f.pedido));
            for (const QString& r : f.recibos) {
                Cabecera("CBCT", QStringLiteral("0001%1X").arg(r), 0);
                Asiento("CBCT", "0001", r, "X", 0);
                Aplica("CBCT", QStringLiteral("0001%1X").arg(r), "FC", id);
            }
            una.Confirma();
        }
        Ejecuta("INSERT INTO V_MV_MUTUALES (ID, IDMUTUAL, CUENTA, IMPORTE, FACTURA) VALUES (1, '   1', 'CLI00001', 10, '000100000300A')");
        Ejecuta("INSERT INTO V_MV_MUTUALES (ID, IDMUTUAL, CUENTA, IMPORTE, FACTURA) VALUES (2, '   1', 'CLI00001', 20, '000100000301A')");
    }
    // The rows the removal of invoice 300 touches.
    static QList<Tocadas> DeLaFactura() {
        const QString k = QStringLiteral("TC = 'FC' AND IDCOMPROBANTE = '000100000300A'");
        const QString spnl = QStringLiteral("TC = 'FC' AND SUCURSAL = '0001' AND NUMERO = '00000300' AND LETRA = 'A'");
        return {
            {"V_MV_CPTE",
             QStringLiteral("(%1 AND IDCOMPLEMENTO = 0) OR (TC = 'NP' AND IDCOMPROBANTE = '000100000050X') OR "
                            "(TC = 'CBCT' AND IDCOMPROBANTE IN ('000100000007X', '000100000008X'))")
                 .arg(k),
             1},
            {"V_MV_CPTEINSUMOS", k + QStringLiteral(" AND IDCOMPLEMENTO = 0"), 0},
            {"V_MV_STOCK", k + QStringLiteral(" AND IDCOMPLEMENTO = 0"), 0},
            {"V_MV_CPTETAREAS", k + QStringLiteral(" AND IDCOMPLEMENTO = 0"), 0},
            {"V_MV_CPTE_OBSERV", k + QStringLiteral(" AND IDCOMPLEMENTO = 0 AND TIPO_OBS = 'OC'"), 0},
            {"MV_APLICACION", QStringLiteral("IDCOMPROBANTE = '000100000300A' OR IDCOMPROBANTE_ORIGEN = '000100000300A'"), 0},
            {"MV_ASIENTOS", QStringLiteral("(%1) OR (TC = 'CBCT' AND NUMERO IN ('00000007', '00000008'))").arg(spnl), 0},
            {"V_MV_CTROL_CPTE", spnl, 0},
            {"V_MV_RESERVAS", k, 0},
            {"V_MV_MUTUALES", QStringLiteral("ID = 1"), 1},
            {"V_MV_BONOS_DETALLE", QString(), 0},
        };
    }

    int asientos_ = 0;
};

TEST_F(Anulacion_, FacturaSeVaEnteraReabreElPedidoYLoDemasQuedaComoEstaba) {
    Facturas();
    const QList<Tocadas> tablas = DeLaFactura();
    const auto antes = Foto(tablas);
    ASSERT_EQ(antes["V_MV_CPTE"].first, 4);
    ASSERT_EQ(antes["MV_ASIENTOS"].first, 4);

    AnulacionAprobada(QStringLiteral("FC"), QStringLiteral("000100000300A"));
    EXPECT_TRUE(AnulacionCompleta(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000300"), QStringLiteral("A")));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" | ").toStdString();

    const auto despues = Foto(tablas);
    for (const Tocadas& t : tablas) {
        SCOPED_TRACE(t.tabla);
        EXPECT_EQ(despues[QLatin1String(t.tabla)].first, t.quedan);
        EXPECT_EQ(despues[QLatin1String(t.tabla)].second, antes[QLatin1String(t.tabla)].second);
    }
    // The order it applied is open again; the mutual-society charge is pending again.
    EXPECT_EQ(Valor("SELECT FINALIZADA FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000050X'").toInt(), 0);
    EXPECT_TRUE(Valor("SELECT FECHAFINALIZACION FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000050X'").isNull());
    EXPECT_TRUE(Valor("SELECT FACTURA FROM V_MV_MUTUALES WHERE ID = 1").isNull());
    // Audit and markers.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000300A' "
                    "AND TIPO_ACCION = 'B'").toInt(), 1);
    EXPECT_EQ(Valor("SELECT SQL FROM AUX_ERR WHERE PROCESO = 'Inicia Anulacion Automatica'").toString(), "FC 000100000300A");
    EXPECT_TRUE(Valor("SELECT SQL FROM AUX_ERR WHERE PROCESO = 'Eliminacion Automatica'").toString()
                    .contains(QStringLiteral("DELETE V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000300A'")));

    // Again, for a key no longer stored: nothing but the audit and markers. Its complement is
    // still stored, so on a clerk's login this removal too takes an approval.
    const auto otraVez = Foto(tablas);
    AnulacionAprobada(QStringLiteral("FC"), QStringLiteral("000100000300A"));
    EXPECT_TRUE(AnulacionCompleta(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000300"), QStringLiteral("A")));
    EXPECT_EQ(Foto(tablas), otraVez);
    EXPECT_EQ(Marcas("Eliminacion Automatica"), 2);
}

TEST_F(Anulacion_, NotasLiberanBonosYDesconcilianLaNotaPendiente) {
    // A credit note that credited a voucher; a debit note that settled a pending credit note.
    Documento("NC", "0001", "00000020", "A");
    Ejecuta("INSERT INTO V_MV_BONOS_DETALLE (IDTIPOBONO, IDBONO, IDNC) VALUES ('   1', 11, '000100000020A')");
    Ejecuta("INSERT INTO V_MV_BONOS_DETALLE (IDTIPOBONO, IDBONO, IDNC) VALUES ('   1', 12, '000100000099A')");
    Documento("ND", "0001", "00000030", "A");
    Asiento("NCPE", "0001", "00000040", "A", 1);
    Asiento("NCPE", "0001", "00000041", "A", 1);
    Asiento("AJ", "0001", "00000001", "X", 0, "NCPE", "000100000040A");
    Asiento("AJ", "0001", "00000002", "X", 0, "NCPE", "000100000041A");
    Aplica("ND", "000100000030A", "NCPE", "000100000040A");
    // The reconciliation's reversal of note 40 in the debit note's name, and the note applied to it.
    Asiento("NCPE", "0001", "00000040", "C", 1, "ND", "000100000030A");
    Asiento("NCPE", "0001", "00000041", "C", 1, "ND", "000100000099A");
    Aplica("NCPE", "000100000040A", "NCPE", "000100000040C");
    Aplica("NCPE", "000100000041A", "NCPE", "000100000041C");

    struct Caso {
        const char* tc;
        const char* numero;
        QList<Tocadas> tablas;
    };
    const QList<Caso> casos = {
        {"NC", "00000020",
         {{"V_MV_BONOS_DETALLE", QStringLiteral("IDBONO = 11"), 1},
          {"V_MV_CPTE", QStringLiteral("TC = 'NC' AND IDCOMPROBANTE = '000100000020A' AND IDCOMPLEMENTO = 0"), 0},
          {"MV_ASIENTOS", QStringLiteral("TC = 'NC'"), 0}}},
        {"ND", "00000030",
         {{"MV_ASIENTOS", QStringLiteral("TC = 'ND' OR (TC = 'NCPE' AND NUMERO = '00000040') OR CPTE_ORIGEN = '000100000040A'"), 1},
          {"V_MV_CPTE", QStringLiteral("TC = 'ND' AND IDCOMPROBANTE = '000100000030A' AND IDCOMPLEMENTO = 0"), 0},
          {"MV_APLICACION", QStringLiteral("TC = 'ND' OR IDCOMPROBANTE_ORIGEN = '000100000040C'"), 0},
          {"V_MV_BONOS_DETALLE", QString(), 0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tc);
        const auto antes = Foto(c.tablas);
        AnulacionAprobada(QString::fromLatin1(c.tc), QStringLiteral("0001%1A").arg(QLatin1String(c.numero)));
        EXPECT_TRUE(AnulacionCompleta(QString::fromLatin1(c.tc), QStringLiteral("0001"), QString::fromLatin1(c.numero),
                                      QStringLiteral("A")));
        const auto despues = Foto(c.tablas);
        for (const Tocadas& t : c.tablas) {
            SCOPED_TRACE(t.tabla);
            EXPECT_EQ(despues[QLatin1String(t.tabla)].first, t.quedan);
            EXPECT_EQ(despues[QLatin1String(t.tabla)].second, antes[QLatin1String(t.tabla)].second);
        }
    }
    EXPECT_TRUE(Valor("SELECT IDNC FROM V_MV_BONOS_DETALLE WHERE IDBONO = 11").isNull());
    EXPECT_EQ(Valor("SELECT CONCILIADO FROM MV_ASIENTOS WHERE TC = 'NCPE' AND NUMERO = '00000040'").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND LETRA = 'C'").toInt(), 1);
    EXPECT_EQ(Valor("SELECT CONCILIADO FROM MV_ASIENTOS WHERE TC = 'NCPE' AND NUMERO = '00000041'").toInt(), 1);
    EXPECT_TRUE(guion->textos().isEmpty());
}

// The counter receipt that paid an invoice, or that a credit note refunded through, goes with
// it: entries, cost-centre rows and header. On a desk keeping balances the document's move of
// the customer's balance rows, which its save made, is taken back (none of a type whose save
// moves no balance); elsewhere they are not touched.
TEST_F(Anulacion_, RecibosCentrosDeCostoYSaldosSeVanConElDocumento) {
    Ejecuta("DELETE FROM MA_CUENTAS_SALDOS");
    Ejecuta("INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('CLI00001', '', 2000)");
    Ejecuta("INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('CLI00001', '   7', 800)");
    Ejecuta("INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('CLI00002', '', 50)");
    struct Caso {
        bool tpv;
        const char* tc;
        const char* numero;
        const char* recibo;
        int movido;  // by the save, on the account's row and on its seller's
    } casos[] = {
        // Invoice 1000, 400 + 100 collected: 500 moved up where the desks keep the balances.
        {false, "FC", "00000400", "00000010", 0},
        {true, "FC", "00000401", "00000011", 500},
        // A credit note of 1000 refunded 500 at the counter moved the balance 500 down.
        {true, "NC", "00000402", "00000012", -500},
        // An order's save moves no balance, nor a pro-forma's kept out of the books: nor does
        // their annulment, though a receipt took an advance on them.
        {true, "NP", "00000403", "00000013", 0},
        {true, "FP", "00000404", "00000014", 0},
    };
    int senuelos = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        gModoTPV = c.tpv;
        GrabaAjusteAdministrador(QStringLiteral("UsaFacturaProformaSinRegistracion"), QString::fromLatin1(strcmp(c.tc, "FP") == 0 ? "SI" : "NO"));
        const QString tc = QLatin1String(c.tc), num = QLatin1String(c.numero), rec = QLatin1String(c.recibo);
        const QString id = QStringLiteral("0001%1A").arg(num), idRecibo = QStringLiteral("0001%1X").arg(rec);
        // The document and its receipt, written by one save.
        GuardaTransaccion una(ConexionFixture());
        Documento(tc, "0001", num, "A");
        Ejecuta(QStringLiteral("UPDATE V_MV_CPTE SET IMPORTE = 1000, IDVENDEDOR = '   7' WHERE TC = '%1' AND IDCOMPROBANTE = '%2' "
                               "AND IDCOMPLEMENTO = 0").arg(tc, id));
        Cabecera("CBCT", idRecibo, 0);
        for (int importe : {400, 100, 500}) {
            Asiento("CBCT", "0001", rec, "X", 0);
            // The customer's lines are what was collected; the cash line is not.
            Ejecuta(QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = %1, CUENTA = '%2' WHERE \"numero asiento\" = %3")
                        .arg(importe)
                        .arg(importe == 500 ? QStringLiteral("1.1.01") : QStringLiteral("CLI00001"))
                        .arg(asientos_));
        }
        if (tc == u"FC") Aplica("CBCT", idRecibo, tc, id);
        else Aplica(tc, id, "CBCT", idRecibo);
        Ejecuta(QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + %1 WHERE CUENTA = 'CLI00001'").arg(c.movido));
        una.Confirma();
        ASSERT_EQ(Valor("SELECT SALDO FROM MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''").toInt(), 2000 + c.movido);
        Ejecuta("UPDATE MV_ASIENTOS SET PERIODO = 2026 WHERE PERIODO IS NULL");
        // Every entry of the document and the receipt has cost-centre rows; rows of the same
        // numbers in another period or register belong to other entries.
        const QString deEstos = QStringLiteral("FROM MV_ASIENTOS WHERE (TC = '%1' AND NUMERO = '%2') OR (TC = 'CBCT' AND NUMERO = '%3')")
                                    .arg(tc, num, rec);
        for (const char* cambio : {"PERIODO, COALESCE(TIPO_REG, '')", "2025, COALESCE(TIPO_REG, '')", "PERIODO, 'OTRO'"})
            Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", SECUENCIA, "
                                   "CUENTA, CCOSTO, IMPORTE) SELECT MES_OPERATIVO, %1, \"numero asiento\", SECUENCIA, CUENTA, '   1', "
                                   "IMPORTE ")
                        .arg(QLatin1String(cambio)) +
                    deEstos);
        senuelos += 2 * Valor(QStringLiteral("SELECT COUNT(*) ") + deEstos).toInt();
        ASSERT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOSCCOSTO WHERE PERIODO = 2026 AND TIPO_REG = ''").toInt(), 5);

        AnulacionAprobada(tc, id);
        EXPECT_TRUE(AnulacionCompleta(tc, QStringLiteral("0001"), num, QStringLiteral("A")));
        EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" | ").toStdString();

        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) ") + deEstos).toInt(), 0);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOSCCOSTO WHERE PERIODO = 2026 AND TIPO_REG = ''").toInt(), 0);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOSCCOSTO").toInt(), senuelos);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE IN ('%1', '%2') AND IDCOMPLEMENTO = 0")
                            .arg(id, idRecibo)).toInt(), 0);
        EXPECT_EQ(Valor("SELECT SALDO FROM MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''").toInt(), 2000);
        EXPECT_EQ(Valor("SELECT SALDO FROM MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = '   7'").toInt(), 800);
        EXPECT_EQ(Valor("SELECT SALDO FROM MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00002'").toInt(), 50);
    }
}

TEST_F(Anulacion_, ValoresConComillasSonDatos) {
    Facturas();
    const QList<Tocadas> tablas = DeLaFactura();
    const auto antes = Foto(tablas);
    EXPECT_TRUE(AnulacionCompleta(QStringLiteral("FC' OR '1'='1"), QStringLiteral("0001"), QStringLiteral("0000030%"),
                                  QStringLiteral("A'; DELETE V_MV_CPTE --")));
    const auto despues = Foto(tablas);
    for (const Tocadas& t : tablas) {
        SCOPED_TRACE(t.tabla);
        EXPECT_EQ(despues[QLatin1String(t.tabla)], antes[QLatin1String(t.tabla)]);
    }
}

// A failure at any statement of the removal (refused by the engine, or the connection lost)
// leaves every row where it was; the audit row and both markers remain.
TEST_F(Anulacion_, FallaEnCadaSentenciaLaDejaEntera) {
    Facturas();
    const QList<Tocadas> tablas = DeLaFactura();
    const auto antes = Foto(tablas);
    const int total = static_cast<int>(
        SentenciasAnulacion(*db, QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000300"), QStringLiteral("A")).size());
    ASSERT_GE(total, 13);
    // Every attempt rolled back leaves the approval untaken, for the next one.
    AnulacionAprobada(QStringLiteral("FC"), QStringLiteral("000100000300A"));
    for (bool corta : {false, true}) {
        // The connection is also cut just before the COMMIT.
        for (int k = 1; k <= total + (corta ? 1 : 0); ++k) {
            SCOPED_TRACE(QStringLiteral("%1 en la sentencia %2").arg(corta ? "corte" : "error").arg(k).toStdString());
            NuevoGuion();
            guion->Responde(dlg::vbOK);
            const int marcas = Marcas("Eliminacion Automatica");
            int contadas = 0;
            bool activo = false, dentro = false;
            Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
                if (dentro) return;
                const QString e = s.ejecutada.trimmed().toUpper();
                if (e.startsWith(QLatin1String("BEGIN"))) {
                    activo = true;
                    return;
                }
                const bool commit = e == u"COMMIT";
                if (!activo || e == u"ROLLBACK") return;
                if (commit) activo = false;
                if (++contadas != k) return;
                if (!corta) throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("Conflicto"), 547));
                dentro = true;
                if (EnPostgres()) {
                    QSqlQuery pid(db->gCnn().bd());
                    pid.exec(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"));
                } else {
                    db->gCnn().bd().close();
                }
                dentro = false;
            });
            const bool hecho = AnulacionCompleta(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000300"),
                                                 QStringLiteral("A"));
            Conexion::FijaGancho({});
            EXPECT_FALSE(hecho);
            EXPECT_EQ(guion->mostrados().size(), 1);
            EXPECT_EQ(Foto(tablas), antes);
            EXPECT_EQ(Marcas("Eliminacion Automatica"), marcas + 1);
            EXPECT_EQ(Valor("SELECT @@TRANCOUNT").toInt(), 0);
            if (HasFailure()) return;
        }
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '000100000300A'").toInt(), 2 * total + 1);
    // And then it goes.
    NuevoGuion();
    EXPECT_TRUE(AnulacionCompleta(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000300"), QStringLiteral("A")));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000300A' AND IDCOMPLEMENTO = 0").toInt(), 0);
}

// The letter check: a removal rolled back refuses the key, with the runner's box alone.
TEST_F(Anulacion_, AnulacionFallidaRechazaLaClave) {
    // Removing stored documents is the administrator's right.
    gUsuarioLogeado = QStringLiteral("DEMO");
    Documento("FC", "0001", "00000200", "A");
    Estado().ModoFacturaElectronica = true;
    ASSERT_TRUE(Tipo(QStringLiteral("EFC")));
    e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
    e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("00000200"));
    Ejecuta("UPDATE V_MV_CPTE SET ANULADA = 1 WHERE IDCOMPROBANTE = '000100000200A'");
    AnulacionAprobada(QStringLiteral("FC"), QStringLiteral("000100000200A"));
    Conexion::FijaGancho([](const Conexion::Sentencia& s) {
        if (s.ejecutada.contains(QLatin1String("V_MV_RESERVAS"), Qt::CaseInsensitive))
            throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("Conflicto"), 547));
    });
    guion->Responde(dlg::vbOK);
    CampoEntrada* letra = e->Caja(QStringLiteral("LETRA"));
    letra->SetText(QStringLiteral("A"));
    EXPECT_FALSE(e->Valida(*letra));
    Conexion::FijaGancho({});
    EXPECT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados().first().titulo, "Aviso al Operador!");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000200A'").toInt(), 2);

    // Without the failure the key is accepted for a new document.
    NuevoGuion();
    EXPECT_TRUE(e->Valida(*letra));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000200A' AND IDCOMPLEMENTO = 0").toInt(), 0);
    gUsuarioLogeado.clear();
}

// The child desk: opens the parent's database, removes invoice 300 and stops for good at the
// given statement of the removal's transaction.
TEST_F(Anulacion_, Hijo) {
    if (!qEnvironmentVariableIsSet(kBase)) GTEST_SKIP() << "sólo como proceso hijo";
    AbreBaseDelPadre(kBase);
    if (HasFatalFailure()) return;
    const QString donde = qEnvironmentVariable(kParada);
    static int contadas = 0;
    static bool activo = false;
    Conexion::FijaGancho([donde](const Conexion::Sentencia& s) {
        const QString e = s.ejecutada.trimmed().toUpper();
        if (e.startsWith(QLatin1String("BEGIN"))) {
            activo = true;
            return;
        }
        if (!activo) return;
        const bool para = e == u"COMMIT" ? donde == u"COMMIT" : donde == QString::number(++contadas);
        if (para) {
            fputs("PAUSA\n", stdout);
            fflush(stdout);
            for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
        }
    });
    AnulacionCompleta(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000300"), QStringLiteral("A"));
}

TEST_F(Anulacion_, EscritorioMuertoEnMedioLaDejaEntera) {
    Facturas();
    const QList<Tocadas> tablas = DeLaFactura();
    const auto antes = Foto(tablas);
    const int total = static_cast<int>(
        SentenciasAnulacion(*db, QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000300"), QStringLiteral("A")).size());
    // The child takes it in the transaction it dies in: it stays for the next child.
    AnulacionAprobada(QStringLiteral("FC"), QStringLiteral("000100000300A"));
    for (const QString& donde : {QStringLiteral("1"), QString::number(total / 2), QString::number(total), QStringLiteral("COMMIT")}) {
        SCOPED_TRACE(donde.toStdString());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kBase), EnPostgres() ? basePostgres : archivo);
        env.insert(QString::fromLatin1(kParada), donde);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Anulacion_.Hijo")});
        ASSERT_TRUE(p.waitForStarted());
        QByteArray salida;
        while (!salida.contains("PAUSA") && p.state() == QProcess::Running) {
            p.waitForReadyRead(1000);
            salida += p.readAllStandardOutput();
        }
        ASSERT_TRUE(salida.contains("PAUSA")) << salida.toStdString() << p.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished();
        // The killed desk's transaction is gone: reopened, the database holds it whole.
        db->gCnn().Close();
        db->OpenServerADODB(false, 3, QString(), false, true);
        ASSERT_TRUE(db->gOpenFlag);
        EXPECT_EQ(Foto(tablas), antes);
    }
}

}  // namespace
