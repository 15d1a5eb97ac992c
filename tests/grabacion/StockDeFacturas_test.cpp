// A delivery note and the invoice made from it move the goods out of stock once between
// them, whichever of the two the company lets move it.
#include <gtest/gtest.h>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/save/GrabacionComprobante.h"
#include "grabacion/Centros.h"
#include "grabacion/Documento.h"
#include "platform/vb/VB.h"

using namespace prueba_grabacion;

namespace {

// Saves a delivery note and then an invoice that names it as its source, and checks which of the
// two leaves a stock movement. SetUp fixes the user, business unit, cash desk, period and clock,
// and Ajuste writes the settings that the cases depend on. Documento builds the same one-line
// document for both types, Graba stores it, and Filas and Saldo read the result back from the
// database. The note has to be saved first, because the invoice carries its branch, number and
// letter.
class StockDeFacturas : public BaseDePrueba {
protected:
    StockDeFacturas() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        gUnegocio = QStringLiteral("   1");
        gCaja = QStringLiteral("1");
        gPeriodo = 2026;
        vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
        Ajuste("MOTIVOSTOCKDEFAULT", "1");
    }
    // Deletes before inserting, so the key ends with a single row however often a case changes it.
    // Both texts are pasted into the SQL and must hold no quote.
    void Ajuste(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(clave, valor));
    }
    // The article's balance over every warehouse.
    double Saldo(const QString& articulo) {
        // SUM over no rows is NULL; COALESCE makes an article without stock rows read as 0.
        return Valor(QStringLiteral("SELECT COALESCE(SUM(CANTIDADUD), 0) FROM STK_STOCK_UDKG WHERE IDARTICULO = '%1'").arg(articulo))
            .toDouble();
    }
    int Filas(const QString& tc, const QString& id) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, id)).toInt();
    }
    // A document of one line of ART0001, quantity 2, on the demo's registered customer.
    static void Documento(DocumentoEnMemoria& d, const QString& tc, long long numero, const QString& letra) {
        Cabecera(d, tc, numero, letra);
        d.FijaCampo("CUENTA", "CLI00001");
        d.FijaCampo("NOMBRE", "FERRETERIA EL TORNILLO S.R.L.");
        LineasDemo(d.Grilla(2), 1);
        clsTotales& t = d.Totales();
        // The totals are set by hand and must agree: 20 net plus 21% tax, 4.20, gives 24.20.
        t.mRepuestosSinIVA = t.mNetoGravado = Currency::DesdeEntero(20);
        t.mImporteIVA = Currency::DesdeDouble(4.2);
        t.mTotal = t.mNetoGravado + t.mImporteIVA;
        t.mAlicIVA = QStringLiteral("21");
    }
    bool Graba(DocumentoEnMemoria& d) {
        // The cost centre answers go into the script before the save that may ask for them.
        AceptaCentrosDeCosto(*guion);
        GrabacionComprobante g(d);
        g.Ejecuta();
        return !d.estado.mHayError;
    }
};

TEST_F(StockDeFacturas, RemitoYSuFacturaMuevenElStockUnaSolaVez) {
    struct Caso {
        const char* remitos;  // "DescargaStockRemitos"
        // Both cases share one database, so each has its own number and Filas counts that case's
        // rows alone.
        long long numero;
        int filasRemito, filasFactura;
    } casos[] = {
        {"SI", 71, 1, 0},  // the delivery note moves it, the invoice does not
        {"NO", 72, 0, 1},  // the invoice moves it
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.remitos);
        Ajuste("DescargaStockRemitos", QLatin1String(c.remitos));
        const double antes = Saldo("ART0001");

        DocumentoEnMemoria remito;
        Documento(remito, "RM", c.numero, "R");
        ASSERT_TRUE(Graba(remito)) << guion->textos().join(" | ").toStdString();
        const QString idRemito = QStringLiteral("0001%1R").arg(c.numero, 8, 10, QLatin1Char('0'));
        EXPECT_EQ(Filas("RM", idRemito), c.filasRemito);

        DocumentoEnMemoria factura;
        Documento(factura, "FC", c.numero, "A");
        factura.estado.CmbTC = Entrada(QStringLiteral("FACTURA"), QStringLiteral("FC"));
        factura.estado.lblTC = QStringLiteral("RM");
        factura.FijaCampo("AP_SUCURSAL", "0001");
        // For 71 idRemito is "000100000071R": four digits of branch, eight of number, then the
        // letter, so mid(4, 8) gives "00000071".
        factura.FijaCampo("AP_NUMERO", idRemito.mid(4, 8));
        factura.FijaCampo("AP_LETRA", "R");
        ASSERT_TRUE(Graba(factura)) << guion->textos().join(" | ").toStdString();
        EXPECT_EQ(Filas("FC", QStringLiteral("0001%1A").arg(c.numero, 8, 10, QLatin1Char('0'))), c.filasFactura);

        // One movement of 2 units out.
        EXPECT_DOUBLE_EQ(Saldo("ART0001"), antes - 2);
        // Level 0 means that neither save left a transaction open.
        EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    }
}

}  // namespace
