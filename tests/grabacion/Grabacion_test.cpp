// The save of a document in one transaction: the checks before it, the statement list and
// its batch text, the header row, the article lines, the observations, the applications, and
// the whole document or nothing of it in the database.
#include <gtest/gtest.h>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/save/GrabacionComprobante.h"
#include "entry/save/LoteGrabacion.h"
#include "entry/save/SuplentesStock.h"
#include "entry/records/Registros.h"
#include "entry/startup/Suplentes.h"
#include "grabacion/Documento.h"
#include "platform/vb/VB.h"

using namespace prueba_grabacion;

namespace {

// Runs each save against a database with the demo company, under a fixed user, business unit and
// clock, so that a test differs from the next only in the document it builds. A test fills a
// DocumentoEnMemoria, hands it to GrabacionComprobante, and then reads the outcome from the state
// flags of the document, the dialogs kept by guion, and the tables through the counting helpers.
class Grabacion : public BaseDePrueba {
protected:
    // Set in the constructor because gtest builds the fixture before it calls SetUp; after
    // BaseDePrueba::SetUp it would come too late for the preparation done there.
    Grabacion() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp; without this
        // line the SQL of Ajuste would still run on a database that may not be open.
        if (IsSkipped() || HasFatalFailure()) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        gUnegocio = QStringLiteral("   1");
        vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
        Ajuste("MOTIVOSTOCKDEFAULT", "1");
    }
    // Deletes by key alone, whatever the group, and then inserts, so one row is left for the key
    // whether or not the demo data had one. The values go into the SQL text as they are: one with
    // a single quote would break the statement.
    void Ajuste(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(clave, valor));
    }
    int Cuenta(const QString& sql) { return Valor(sql).toInt(); }
    int FilasDe(const QString& tc, const QString& id) {
        int n = 0;
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_CPTE_OBSERV", "MV_APLICACION"})
            n += Cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TC = '%2' AND IDCOMPROBANTE = '%3'")
                            .arg(QLatin1String(t), tc, id));
        return n;
    }
    // Last number used for NP. Tests read it before and after a save to see whether the numbering
    // moved.
    long long UltimoNP() { return Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'").toLongLong(); }
};

// ---- the batch text ----

TEST(LoteGrabacion, TextoDelLoteComoLoArmaLaGrabacion) {
    struct Caso {
        QStringList entradas;
        QString ncpe, ccosto, eliminaciones, esperado;
    } casos[] = {
        // Only the header row: BEGIN, CR CR, CR CR, CR before each entry, CR CR, empty numbering, CR.
        {{"", "INSERT A"}, "", "", "", "BEGIN TRANSACTION \r\r\r\r\r\rINSERT A\r\r\r\r"},
        {{"X", "", "Y"}, "N1", "CC\r\n", "DEL\r\n",
         "BEGIN TRANSACTION \r\rDEL\r\nCC\r\n\r\r\rX\r\rY\r\r\rN1\r"},
    };
    // The second case traced: BEGIN TRANSACTION and CR CR, the deletions, the cost centre text, CR
    // CR, then CR X, CR and the empty entry, CR Y. The deletions come first in the text although
    // they are the last argument. Empty entries keep their CR, so they can be counted in the
    // expected text.
    for (const Caso& c : casos) {
        ListaDeSentencias l;
        for (const QString& e : c.entradas) {
            l.Guarda(e);
            // Growing after the last entry too leaves an empty one at the end; its CR is the first
            // of the three before N1.
            l.Crece();
        }
        EXPECT_EQ(ArmaScriptGrabacion(l, c.ncpe, c.ccosto, c.eliminaciones), c.esperado);
    }
}

// ---- a whole save ----

TEST_F(Grabacion, PedidoSeGrabaEnteroYLevantaLaNumeracion) {
    DocumentoEnMemoria d;
    Cabecera(d, "NP", 46);
    Lineas(d, 3);
    // The origin of the order: type PR here, and branch 0001, number 00000030 and letter X below,
    // which the save joins into 000100000030X.
    d.estado.lblTC = "PR";
    d.FijaCampo("AP_SUCURSAL", "0001");
    d.FijaCampo("AP_NUMERO", "00000030");
    d.FijaCampo("AP_LETRA", "X");
    // Row 0 is the grid's heading, so two rows mean one observation, and one row is expected in
    // V_MV_CPTE_OBSERV.
    d.Grilla(3)->SetRows(2);
    d.Grilla(3)->SetTextMatrix(1, 0, "Entregar por la tarde");
    d.Grilla(3)->SetTextMatrix(1, 2, "0");
    const long long antes = UltimoNP();
    GrabacionComprobante g(d);
    g.Ejecuta();
    EXPECT_FALSE(d.estado.mHayError) << guion->textos().join(" | ").toStdString();
    EXPECT_FALSE(d.estado.mReintentaGrabar);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'"), 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'"), 3);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE_OBSERV WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'"), 1);
    EXPECT_EQ(Valor("SELECT TCORIGEN FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'").toString(), "PR");
    EXPECT_EQ(Valor("SELECT COMPROBANTEORIGEN FROM V_MV_CPTE WHERE TC = 'NP'").toString(), "000100000030X");
    EXPECT_GE(UltimoNP(), 46);
    // Together with the check above: the counter reaches at least 46, yet never falls back if it
    // already stood higher.
    EXPECT_GE(UltimoNP(), antes);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM AUX_ERR"), 0);
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    EXPECT_TRUE(suplentes::Llamadas().contains("ImprimirCpte(000100000046X|0001|00000046|X)"))
        << suplentes::Llamadas().join(" ").toStdString();
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" | ").toStdString();
}

TEST_F(Grabacion, NumeroTomadoPideRenumerarSinMensajeYNoDejaNada) {
    // Takes the key beforehand, with another account, so the header insert collides and the
    // surviving row can be told from the document's own.
    Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('NP', '000100000046X', 0, 'OTRO')");
    DocumentoEnMemoria d;
    Cabecera(d, "NP", 46);
    Lineas(d, 2);
    const long long antes = UltimoNP();
    GrabacionComprobante g(d);
    g.Ejecuta();
    EXPECT_TRUE(d.estado.mHayError);
    EXPECT_TRUE(d.estado.mReintentaGrabar);
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" | ").toStdString();
    // Equal totals with and without the filter mean no NP line was left, however many lines of
    // other types the demo company has.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS"), Cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC <> 'NP'"));
    EXPECT_EQ(Valor("SELECT CUENTA FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'").toString(), "OTRO");
    EXPECT_EQ(UltimoNP(), antes);
    // 2627 is SQL Server's number for a duplicate key. The record outlives the rollback, so it
    // must not be written inside the transaction that is undone.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM AUX_ERR WHERE ERROR = 2627"), 1);
    EXPECT_TRUE(Valor("SELECT SQL FROM AUX_ERR").toString().startsWith("BEGIN TRANSACTION \r\r"));
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
}

// ---- checks ----

TEST_F(Grabacion, ChequeosQueDetienenLaGrabacion) {
    struct Caso {
        const char* nombre;
        std::function<void(DocumentoEnMemoria&)> prepara;
        QString texto;
    } casos[] = {
        {"numero cero", [](DocumentoEnMemoria& d) { d.FijaCampo("NUMERO", "0"); }, GrabacionComprobante::TextoNumeroCero()},
        {"numero vacio", [](DocumentoEnMemoria& d) { d.FijaCampo("NUMERO", ""); }, GrabacionComprobante::TextoNumeroCero()},
        {"fiscal en moneda extranjera",
         [](DocumentoEnMemoria& d) {
             d.estado.LblDestinoDefault = "Destino: Controlador Fiscal: HASAR";
             d.estado.mMoneda = "2";
         },
         "Los comprobantes fiscales no se pueden realizar en moneda extranjera, deberá elegir la moneda Pesos"},
        {"tareas", [](DocumentoEnMemoria& d) { d.Grilla(1)->SetRows(2); d.Grilla(1)->SetTextMatrix(1, 0, "T1"); },
         registros::TextoTareasPendiente()},
        {"bono no numerico",
         [](DocumentoEnMemoria& d) {
             d.Grilla(3)->SetRows(2);
             d.Grilla(3)->SetTextMatrix(1, 0, "Bono");
             d.Grilla(3)->SetTextMatrix(1, 4, "B1");
             // Starts with a digit on purpose: a conversion that reads only the leading number
             // would take it as 1 and let the rest through.
             d.Grilla(3)->SetTextMatrix(1, 5, "1; DELETE V_MV_CPTE");
         },
         GrabacionComprobante::TextoBonoNoNumerico("1; DELETE V_MV_CPTE", 1)},
        {"factura: asiento", [](DocumentoEnMemoria& d) { d.estado.CmbTC = Entrada("Factura por Cuenta y Orden", "FC"); d.FijaCampo("LETRA", "A"); },
         GrabacionComprobante::TextoAsientoPendiente()},
        {"factura al contado sin pagos",
         [](DocumentoEnMemoria& d) {
             d.estado.CmbTC = Entrada("FACTURA", "FC");
             d.FijaCampo("LETRA", "A");
             d.FijaCampo("IDCOND_CPRA_VTA", "1");
         },
         "Segun condición de venta informada, deberá Ingresar los Medios de Pago"},
        {"pagos: recibo", [](DocumentoEnMemoria& d) { d.Totales().mTienePagos = true; },
         GrabacionComprobante::TextoReciboPendiente()},
        {"remito: stock",
         [](DocumentoEnMemoria& d) { d.estado.CmbTC = Entrada("REMITO", "RM"); d.estado.mDevolucionEnComodato = true; },
         suplentes_stock::TextoStockPendiente()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // guion gathers the texts of all the cases in this test; the count taken here lets each
        // case look only at its own.
        const qsizetype antes = guion->textos().size();
        DocumentoEnMemoria d;
        Cabecera(d, "NP", 46);
        Lineas(d, 1);
        c.prepara(d);
        GrabacionComprobante g(d);
        g.Ejecuta();
        EXPECT_TRUE(d.estado.mHayError);
        // Unlike a taken number, these refusals are not cured by renumbering, so no retry may be
        // asked for.
        EXPECT_FALSE(d.estado.mReintentaGrabar);
        const QStringList textos = guion->textos().mid(antes);
        ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
        EXPECT_EQ(textos.first(), c.texto);
        // No filter by type, since some cases turn the document into an FC or RM.
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000046X'"), 0);
        EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    }
}

TEST_F(Grabacion, BanderasDeClasePorTipo) {
    struct Caso {
        const char* tc;
        bool stock, libro, cuenta;
    } casos[] = {
        {"NP", false, false, false}, {"PR", false, false, false}, {"REC", false, false, false},
        {"NC", true, true, true},    {"ND", true, true, true},    {"NCFP", true, false, true},
        {"RM", false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tc);
        DocumentoEnMemoria d;
        Cabecera(d, c.tc, 7);
        GrabacionComprobante g(d);
        // Only the checks and the computed values run, not the save, so a document without article
        // lines is enough. It must succeed before g.v is read, hence ASSERT.
        ASSERT_TRUE(g.ChequeosYValores()) << guion->textos().join(" | ").toStdString();
        EXPECT_EQ(g.v.DescargaStock, c.stock);
        EXPECT_EQ(g.v.RegistraLibroIva, c.libro);
        EXPECT_EQ(g.v.AfectaCuentaCorriente, c.cuenta);
        EXPECT_EQ(g.v.TC, QString::fromLatin1(c.tc));
    }
}

}  // namespace
