// The source header copied into the entry window's header: account, name and address by type
// and VAT condition, the account master over them, the terms, currency and discounts; a step
// that fails is reported and the answer decides.
#include <gtest/gtest.h>

#include <QHash>

#include "access/Recordset.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/validation/EncabezadoCargado.h"

namespace {

// Stands in for the entry window: Campo and FijaCampo upper-case the box name, so the code under
// test may spell it in either case, while the tests index cajas directly and must use upper case.
class HeaderDePrueba : public DestinoEncabezado {
public:
    QHash<QString, QString> cajas;
    QStringList validadas;
    QString tipo = QStringLiteral("NP");
    QString moneda;
    Currency cotizacion;
    QList<double> descuentos;
    // Set only by AsignaDatosCliente, so a test can tell the account master was reached without
    // relying on the name it wrote.
    bool conMaestro = false;

    QString Campo(const QString& n) override { return cajas.value(n.toUpper()); }
    void FijaCampo(const QString& n, const QString& t) override { cajas[n.toUpper()] = t; }
    // Only notes the name, in call order and with repeats; no check runs and the box keeps its
    // text.
    void ValidaCampo(const QString& n) override { validadas << n; }
    QString TipoDocumento() override { return tipo; }
    QString TablaCuentas() override { return QStringLiteral("MA_CUENTAS"); }
    QString UnidadNegocio() override { return QStringLiteral("   1"); }
    // Overwrites whatever name is already in the box, which is how the tests see whether the
    // master is applied after the document's own name.
    void AsignaDatosCliente(Recordset& cuenta) override {
        conMaestro = true;
        cajas[QStringLiteral("NOMBRE")] = cuenta.Texto(QStringLiteral("DESCRIPCION")).trimmed();
    }
    void FijaMoneda(const QString& m, const Currency& c) override {
        moneda = m;
        cotizacion = c;
    }
    // Leaves exactly four entries once called, so an empty list means the discount step was not
    // reached.
    void FijaDescuentos(double a, double b, double c, double d) override { descuentos = {a, b, c, d}; }
};

class Carga_Encabezado : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base only returns from that SetUp, so without this test
        // the inserts would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO) VALUES ('C0001', 'Maestro SA', 0)");
        // The full quote: its account exists in the master, the seller is Null, the list is padded
        // and only two discounts are given.
        Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, SUCURSALCUENTA, CONDICIONIVA, NOMBRE, "
                "DOMICILIO, DOCUMENTOTIPO, DOCUMENTONUMERO, NROCOMPROBANTEASOCIADO, CLASEPRECIO, IDMOTIVOCPRAVTA, "
                "IDVENDEDOR, IDLISTA, MONEDA, COTIZACION, PORCDESCUENTO1, PORCDESCUENTO2) VALUES ('PR', '000100000001A', "
                "0, 'C0001', '0', '1', 'Nombre del presupuesto', 'Calle 1', '80', '20111', 'X-9', 2, 'M1', NULL, '   3', "
                "'2', 350, 5, 2.5)");
        // The opposite case: an account missing from the master, VAT condition 3, a Null price
        // class and a blank currency.
        Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, SUCURSALCUENTA, CONDICIONIVA, NOMBRE, "
                "CLASEPRECIO, MONEDA) VALUES ('PR', '000100000002A', 0, 'NOEXISTE', '0', '3', 'Otro', NULL, ' ')");
    }
    // Leaves rs on the row found. A failed assertion ends only this helper, not the test that
    // called it.
    void Lee(const QString& id) {
        QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC = 'PR' AND IDCOMPROBANTE = '%1'").arg(id);
        db->AbrirRecordset(sql, rs);
        ASSERT_FALSE(rs.Eof());
    }
    Recordset rs;
    HeaderDePrueba h;
};

TEST_F(Carga_Encabezado, PresupuestoAPedidoConCuentaExistente) {
    Lee("000100000001A");
    // Both boxes are filled beforehand: the document number must survive the quote's 20111, and
    // the seller must survive a Null.
    h.cajas["DOCUMENTONUMERO"] = "ya puesto";
    h.cajas["IDVENDEDOR"] = "V9";
    AsignaDatosEncabezadoCpte(h, rs);
    EXPECT_EQ(h.validadas, QStringList{"SUCURSALCUENTA"});
    EXPECT_EQ(h.cajas["CUENTA"], "C0001");
    EXPECT_TRUE(h.conMaestro);
    EXPECT_EQ(h.cajas["NOMBRE"], "Maestro SA");          // the master over the quote's name
    EXPECT_EQ(h.cajas["DOMICILIO"], "Calle 1");
    EXPECT_EQ(h.cajas["DOCUMENTOTIPO"], "80");
    EXPECT_EQ(h.cajas["DOCUMENTONUMERO"], "ya puesto");
    EXPECT_EQ(h.cajas["NROCOMPROBANTEASOCIADO"], "X-9");
    EXPECT_EQ(h.cajas["CLASEPR"], "2");
    EXPECT_EQ(h.cajas["IDMOTIVOVTA"], "M1");
    EXPECT_EQ(h.cajas["IDVENDEDOR"], "V9");               // a Null seller leaves the box
    EXPECT_EQ(h.cajas["IDLISTA"], "3");
    // Asked with contains because indexing a non-const QHash inserts an empty entry, which would
    // make a later check of absence fail.
    EXPECT_FALSE(h.cajas.contains("IDDEPOSITO"));
    EXPECT_TRUE(h.moneda.isEmpty());                       // one currency only
    // The quote gives 5 and 2.5; the two discounts its insert leaves out arrive as 0.
    EXPECT_EQ(h.descuentos, QList<double>({5, 2.5, 0, 0}));
    EXPECT_FALSE(rs.Eof());                                // the row stays where it was
}

TEST_F(Carga_Encabezado, FacturaOCondicion3NoTomanNombreYMonedas) {
    gUsaMultilesMonedas = true;
    Lee("000100000002A");
    // Filled with 9 so that a box emptied by the Null class differs from one left alone.
    h.cajas["CLASEPR"] = "9";
    AsignaDatosEncabezadoCpte(h, rs);
    EXPECT_FALSE(h.cajas.contains("NOMBRE"));              // condition 3, and no such account
    EXPECT_EQ(h.cajas["CLASEPR"], "");                     // a Null class empties the box
    // The row's currency is a single blank, and the header receives 1 in its place.
    EXPECT_EQ(h.moneda, "1");

    // A separate header and recordset, so nothing loaded from the first document can satisfy the
    // checks. The same quote now goes into an invoice: its address is not taken, the name comes
    // from the master, and currency 2 arrives at 350.
    HeaderDePrueba factura;
    factura.tipo = QStringLiteral("FC");
    Recordset otro;
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000001A'");
    db->AbrirRecordset(sql, otro);
    AsignaDatosEncabezadoCpte(factura, otro);
    EXPECT_FALSE(factura.cajas.contains("DOMICILIO"));
    EXPECT_EQ(factura.cajas["NOMBRE"], "Maestro SA");
    EXPECT_EQ(factura.moneda, "2");
    EXPECT_EQ(factura.cotizacion, Currency::DesdeEntero(350));
}

TEST_F(Carga_Encabezado, PasoQueFallaSeInformaYLaRespuestaDecide) {
    // Only two columns are selected, so the account can be copied but a later step finds its field
    // missing and fails.
    QString sql = QStringLiteral("SELECT CUENTA, SUCURSALCUENTA FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000001A'");
    db->AbrirRecordset(sql, rs);
    // The answer is queued before the load, since the dialog is answered from the script while the
    // load runs.
    guion->Responde(dlg::vbAbort);
    AsignaDatosEncabezadoCpte(h, rs);
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados().front().titulo.contains("AsignaDatosEncabezadoCpte"));
    // Abort stops the remaining steps without undoing earlier ones: the account stays, while the
    // associated number and the discounts never arrive.
    EXPECT_EQ(h.cajas["CUENTA"], "C0001");
    EXPECT_FALSE(h.cajas.contains("NROCOMPROBANTEASOCIADO"));
    EXPECT_TRUE(h.descuentos.isEmpty());
}

}  // namespace
