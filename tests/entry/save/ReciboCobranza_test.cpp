// The counter-payment receipt of the save, stored with the document's sales entry in one
// transaction on a real database: its type and number, its rows per kind of payment line, the
// credit note's sides and application, the question, its stops and its balance; and the sales
// accounts by imputation code.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "entry/save/BaseAsiento.h"
#include "platform/dialogos/Dialogos.h"

namespace {

class Recibo : public BaseAsiento {
protected:
    void SetUp() override {
        BaseAsiento::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Totales(100, 21);
        totales->mTotalDebitos = totales->mTotal;
        totales->mTotalCobrado = totales->mTotal;
    }
    static bool ConRecibo(SeccionesAsiento& s) {
        return s.GeneraAsientoVenta() && s.BalanceAsientoVenta() && s.PreparaRecibo();
    }
    static std::map<int, QString> Efectivo(const QString& importe) { return {{0, "EF"}, {7, importe}}; }
};

TEST_F(Recibo, TicketPagadoEnEfectivoYCheque) {
    Documento("TK", "Ticket");
    Pago(Efectivo("71"));
    Pago({{0, "CH"}, {2, "7"}, {4, "A"}, {5, "1001"}, {6, "20/12/2026"}, {7, "50"}, {8, "48"}});
    ASSERT_TRUE(Graba(ConRecibo)) << secciones->MensajeError.toStdString();
    // The receipt: its ledger type "CB" (setting EQU_CBCT), customer credit, payments debit.
    EXPECT_EQ(Filas("CB"), (QStringList{"CLI00001 H 121", "1.1.06 D 71", "1.1.07 D 50"}));
    EXPECT_EQ(Filas("TK"), (QStringList{"CLI00001 D 121", "2.1.04 H 21", "4.1.01 H 100"}));
    // Its number is the one the CBCT numbering row offers (15), moved on in the same batch.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000015X'"), 1);
    EXPECT_EQ(Cuenta("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CBCT'"), 16);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'CB' AND NUMERO = '00000015' AND LETRA = 'X'"), 3);
    // One application: the receipt applies the ticket for its total.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'CBCT' AND NUMERO = '00000015' AND TCO_ORIGEN = 'TK' "
                     "AND NUMERO_ORIGEN = '00000077' AND IMPORTE = 121"),
              1);
    // The cheque row carries its bank data; the receipt's rows carry no VAT-book columns.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'CB' AND IDBANCO = '   7' AND CLEARING = 48 AND "
                     "NROCOMPROBANTEBANCARIO = 'A-1001' AND CUENTAORIGEN = 'CLI00001'"),
              1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'CB' AND LIVA_TIPO IS NOT NULL"), 0);
    EXPECT_EQ(Valor("SELECT DETALLE FROM MV_ASIENTOS WHERE TC = 'CB' AND SECUENCIA = 1").toString().trimmed(),
              QStringLiteral("Cob.TK 000100000077B"));
    // Entry numbers: the receipt's register (CAJ) differs from the sales entry's (VTA); both claimed.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS_NUMEROS"), 2);
    EXPECT_EQ(despues.TC, QStringLiteral("CBCT"));
    EXPECT_EQ(despues.SucNroLetra, QStringLiteral("000100000077B"));
}

struct CasoTipoRecibo {
    const char* nombre;
    QString tc, caption;
    QString recibo, ledger;
};

TEST_F(Recibo, TipoDelReciboYSuTipoContable) {
    const std::vector<CasoTipoRecibo> casos = {
        {"factura", "FC", "Factura", "CBCT", "CB"},
        {"proforma", "FP", "Factura Proforma", "CBFP", "CBFP"},
        {"nota de pedido", "NP", "Nota de Pedido", "CBCT", "CB"},
    };
    for (const CasoTipoRecibo& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta("DELETE FROM MV_ASIENTOS");
        Documento(c.tc, c.caption);
        totales->FrmMvVTotales()->GrillaMediosPago()->SetRows(1);
        Pago(Efectivo("121"));
        // An order posts no sales entry: the receipt alone, in its own register.
        const bool sinAsiento = c.tc == u"NP";
        ASSERT_TRUE(Graba([&](SeccionesAsiento& s) {
            if (!sinAsiento && !(s.GeneraAsientoVenta() && s.BalanceAsientoVenta())) return false;
            return s.PreparaRecibo();
        })) << secciones->MensajeError.toStdString();
        EXPECT_EQ(despues.TC, c.recibo);
        EXPECT_EQ(Filas(c.ledger), (QStringList{"CLI00001 H 121", "1.1.06 D 121"}));
    }
}

TEST_F(Recibo, NotaDeCreditoInvierteLadosYAplicaElRecibo) {
    Documento("NC", "Nota de Credito");
    Pago(Efectivo("121"));
    Pago(Efectivo("-5"));
    totales->mTotalCobrado = Currency::DesdeEntero(111);
    totales->mTotalDebitos = Currency::DesdeEntero(111);
    Ajuste("ToleranciaRedondeo", "0");
    // 121 customer debit against 121 - 10 paid out: off by 10, refused with the detail.
    EXPECT_FALSE(Graba(ConRecibo));
    EXPECT_EQ(secciones->MensajeError, QStringLiteral("Atencion el asiento de cobranza no Balancea Verifique los datos "
                                                      "ingresados!!!!\r\rCliente CLI00001  D 111\rMP 1.1.06  H 121\rMP 1.1.06  D 5"));
    EXPECT_EQ(FilasAsiento(), 0);
    // Balanced: the credit note is applied to the receipt.
    totales->FrmMvVTotales()->GrillaMediosPago()->SetRows(1);
    Pago(Efectivo("111"));
    ASSERT_TRUE(Graba(ConRecibo)) << secciones->MensajeError.toStdString();
    EXPECT_EQ(Filas("CB"), (QStringList{"CLI00001 D 111", "1.1.06 H 111"}));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'NC' AND NUMERO = '00000077' AND TCO_ORIGEN = 'CBCT' "
                     "AND IMPORTE = 111"),
              1);
}

TEST_F(Recibo, DebitosMayoresQueLoCobradoPreguntan) {
    totales->mTotalCobrado = Currency::DesdeEntero(100);
    totales->FrmMvVTotales()->GrillaMediosPago()->SetRows(1);
    Pago(Efectivo("100"));
    guion->Responde(dlg::vbNo);
    EXPECT_FALSE(Graba(ConRecibo));
    EXPECT_EQ(secciones->MensajeError, QStringLiteral("La suma de los Debitos supera el Total Cobrado!"));
    EXPECT_EQ(guion->mostrados().first().texto,
              QStringLiteral("La suma de Debitos Supera el Total Cobrado, El sistema ajustará los Importes a Aplicar, - Confirma???"));
    EXPECT_EQ(guion->mostrados().first().titulo, QStringLiteral("Atención!"));
    EXPECT_EQ(FilasAsiento(), 0);
    guion->Responde(dlg::vbYes);
    ASSERT_TRUE(Graba(ConRecibo)) << secciones->MensajeError.toStdString();
    // The application never applies more than what was collected.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'CBCT' AND IMPORTE = 100"), 1);
}

TEST_F(Recibo, NumeroTomadoEnComprobantesOAsientos) {
    // The number the numbering row offers (15) is already stored: one above the highest.
    Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES ('CBCT', '000100000015X', 0)");
    Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES ('CBCT', '000100000020X', 0)");
    Pago(Efectivo("121"));
    ASSERT_TRUE(Graba(ConRecibo)) << secciones->MensajeError.toStdString();
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000021X' AND CUENTA = 'CLI00001'"), 1);
    // The numbering row records the number finally used.
    EXPECT_EQ(Cuenta("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CBCT'"), 22);
}

TEST_F(Recibo, FilasDeTarjetaYDebitoYDescuento) {
    Totales(100, 21);
    totales->mTotalDescuentos = Currency::DesdeEntero(6);
    // Collected 121: 115 in payments and 6 of discount granted.
    Pago({{0, "CH"}, {2, "7"}, {4, "A"}, {5, "1"}, {6, "20/12/2026"}, {7, "15"}});
    Pago({{0, "VI"}, {7, "60"}, {9, "4509000011112222"}, {10, "45"}, {11, ""}, {12, "A'1"}, {13, "O'Neil"}});
    Pago({{0, "DB"}, {2, "7"}, {4, "B"}, {5, "9"}, {7, "40"}});
    Pago({{0, "NC"}, {7, "99"}});  // a credit applied: no row
    Pago({});                      // a blank line
    ASSERT_TRUE(Graba(ConRecibo)) << secciones->MensajeError.toStdString();
    EXPECT_EQ(Filas("CB"), (QStringList{"CLI00001 H 121", "1.1.07 D 15", "1.1.04.01 D 60", "1.1.10 D 40", "5.1.02 D 6"}));
    // Only the masked card number is stored; empty instalments are 1; texts kept whole.
    EXPECT_EQ(Valor("SELECT TJ_NROSOCIO FROM MV_ASIENTOS WHERE CUENTA = '1.1.04.01'").toString().trimmed(), QStringLiteral("******2222"));
    EXPECT_EQ(Valor("SELECT TJ_CUOTAS FROM MV_ASIENTOS WHERE CUENTA = '1.1.04.01'").toInt(), 1);
    EXPECT_EQ(Valor("SELECT TJ_OBSERVACIONES FROM MV_ASIENTOS WHERE CUENTA = '1.1.04.01'").toString().trimmed(), QStringLiteral("O'Neil"));
    // The bank debit carries no cheque's due date.
    EXPECT_TRUE(Valor("SELECT VENCIMIENTO FROM MV_ASIENTOS WHERE CUENTA = '1.1.10'").isNull());
    EXPECT_FALSE(Valor("SELECT VENCIMIENTO FROM MV_ASIENTOS WHERE CUENTA = '1.1.07'").isNull());
}

struct CasoParadaRecibo {
    const char* nombre;
    std::map<int, QString> pago;
    QString mensaje;
};

class ParadasRecibo : public Recibo, public ::testing::WithParamInterface<int> {};

TEST_P(ParadasRecibo, ConSuTextoYNadaGuardado) {
    const std::vector<CasoParadaRecibo> casos = {
        {"cheque sin banco", {{0, "CH"}, {7, "121"}}, "No se ha informado el Codigo de Banco, corrijalo y vuelva a grabar"},
        {"debito sin banco", {{0, "DB"}, {7, "121"}}, "No se ha informado el Codigo de Banco, corrijalo y vuelva a grabar"},
        {"tarjeta sin autorizacion", {{0, "VI"}, {7, "121"}, {9, "1"}, {10, "2"}, {11, "3"}},
         "Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son Obligatorios, completelos y vuelva a intentarlo"},
        {"letras en el importe", {{0, "EF"}, {7, "12O"}}, "El importe del medio de pago EF no es válido: 12O"},
        {"sin cuenta de retenciones", Efectivo("121"), "No se ha informado la Cuenta Retenciones Percepciones"},
        {"sin equivalencia", Efectivo("121"), "No se ha informado la equivalencia del Tipo de comprobante al sistema contable"},
        {"sin cuenta de descuentos", Efectivo("121"),
         "No se ha informado la cuenta para imputar los Descuentos, corrija esto desde configuración y vuelva a intentarlo"},
        // An account known by its code but without an optional code: the kind is found, the account is not.
        {"efectivo sin cuenta", {{0, "1.1.01"}, {7, "121"}},
         "No se ha informado la Cuenta Caja Efectivo, corrija esto desde configuración y vuelva a intentarlo"},
    };
    const CasoParadaRecibo& c = casos.at(GetParam());
    SCOPED_TRACE(c.nombre);
    Pago(c.pago);
    if (c.mensaje.contains(QStringLiteral("Retenciones Percepciones")))
        Ejecuta("UPDATE TA_CUENTASIVA SET CB_RETIVA = NULL, CFI_RETPERC = NULL");
    if (c.mensaje.contains(QStringLiteral("equivalencia"))) Ajuste("EQU_CBCT", std::nullopt);
    if (c.mensaje.contains(QStringLiteral("Descuentos"))) {
        Ejecuta("UPDATE TA_CUENTASIVA SET CB_DESCUENTO = NULL");
        Ajuste("CUENTADESCUENTOSOTORGADOS", std::nullopt);
        totales->mTotalDescuentos = Currency::DesdeEntero(1);
    }
    EXPECT_FALSE(Graba(ConRecibo));
    EXPECT_EQ(secciones->MensajeError, c.mensaje);
    EXPECT_EQ(FilasAsiento(), 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE"), 0);
    EXPECT_EQ(Cuenta("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CBCT'"), 15);
    ASSERT_FALSE(guion->mostrados().isEmpty());
    EXPECT_EQ(guion->mostrados().last().texto, c.mensaje);
    EXPECT_EQ(guion->mostrados().last().titulo, QStringLiteral("Atención!!!"));
}
INSTANTIATE_TEST_SUITE_P(Casos, ParadasRecibo, ::testing::Range(0, 8));

TEST_F(Recibo, ToleranciaDelBalanceDelRecibo) {
    for (const auto& [cobrado, balancea] : {std::pair{121.2, true}, std::pair{121.2001, false}}) {
        SCOPED_TRACE(cobrado);
        Ejecuta("DELETE FROM MV_ASIENTOS");
        Ejecuta("DELETE FROM V_MV_CPTE");
        totales->FrmMvVTotales()->GrillaMediosPago()->SetRows(1);
        Pago(Efectivo("121"));
        totales->mTotalCobrado = Currency::DesdeDouble(cobrado);
        EXPECT_EQ(Graba(ConRecibo), balancea);
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'CB'"), balancea ? 2 : 0);
    }
}

// ---- sales accounts by imputation ----

class Imputacion : public BaseAsiento {
protected:
    QStringList Lista() {
        QStringList r;
        for (int i = 0; i < secciones->CantCuentasVenta; ++i)
            r << secciones->CuentasVenta[i].Cuenta + u' ' + secciones->CuentasVenta[i].Importe.ToString();
        return r;
    }
    bool Corre() {
        ContextoNumeracion numeracion;
        secciones = std::make_unique<SeccionesAsiento>(Fuente(), *totales, v, lista, numeracion);
        return secciones->CuentasVentaPorImputacion();
    }
};

TEST_F(Imputacion, FuentesDeLasCuentasDeVenta) {
    totales->mServiciosSinIVA = Currency::DesdeEntero(30);
    totales->mRepuestosSinIVA = Currency::DesdeEntero(100);
    totales->mOtrosSinIVA = Currency::DesdeEntero(20);
    // No article account, no header code: motive accounts and other concepts, in order.
    LineaOtros("FLETE", "15", "4.1.09");
    LineaOtros("EMBALAJE", "5", "");
    LineaOtros("SIN IMPORTE", "0", "4.1.08");
    ASSERT_TRUE(Corre());
    EXPECT_EQ(Lista(), (QStringList{"4.1.01 30", "4.1.01 100", "4.1.09 15", "4.1.01 5"}));
    // Exempt services: the motive's account for condition 4.
    ventana->Controles().ChkServiciosExentos->setChecked(true);
    ASSERT_TRUE(Corre());
    EXPECT_EQ(Lista().first(), QStringLiteral("4.1.03 30"));
    ventana->Controles().ChkServiciosExentos->setChecked(false);
    // The header's imputation code.
    Caja("CodigoImputacion", "4.1.07");
    ASSERT_TRUE(Corre());
    EXPECT_EQ(Lista(), (QStringList{"4.1.07 30", "4.1.07 100", "4.1.09 15", "4.1.07 5"}));
    // Article accounts merged across letter case, the rest to the header code.
    LineaArticulo("A1", "2", "10", "ventas.art");
    LineaArticulo("A2", "1,5", "20", "VENTAS.ART");
    ASSERT_TRUE(Corre());
    EXPECT_EQ(Lista(), (QStringList{"ventas.art 50", "4.1.07 100"}));
    // Without the code: the motive's articles account for the rest, then the other concepts.
    Caja("CodigoImputacion", "");
    ASSERT_TRUE(Corre());
    EXPECT_EQ(Lista(), (QStringList{"ventas.art 50", "4.1.01 80", "4.1.09 15", "4.1.01 5"}));
    // Article accounts covering the whole revenue stand alone.
    LineaArticulo("A3", "1", "100", "4.1.02");
    ASSERT_TRUE(Corre());
    EXPECT_EQ(Lista(), (QStringList{"ventas.art 50", "4.1.02 100"}));
    // The advance motive: its "otros" account for the advances applied.
    ventana->Controles().MSFlexGrid2->SetRows(1);
    totales->mImporteFCAnticipo = Currency::DesdeEntero(100);
    Ejecuta("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, REPUESTOS, SERVICIOS, OTROS) "
            "VALUES ('   4', '   1', '2.1.08', '2.1.08', '2.1.08')");
    v.MotivoVta = QStringLiteral("   4");
    ASSERT_TRUE(Corre());
    secciones->AnticipoActivo = true;
    ASSERT_TRUE(secciones->CuentasVentaPorImputacion());
    EXPECT_EQ(Lista(), (QStringList{"2.1.08 100"}));
}

TEST_F(Imputacion, MotivoSinCuentasDetieneConSuAviso) {
    totales->mRepuestosSinIVA = Currency::DesdeEntero(100);
    v.MotivoVta = QStringLiteral("   9");
    EXPECT_FALSE(Corre());
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados().first().texto,
              QStringLiteral("No se han informado cuentas para este Motivo de Venta y/o la condicion de IVA del Cliente"));
    EXPECT_EQ(guion->mostrados().first().titulo, QStringLiteral("Aviso al Operador!!!"));
    // The stop shows no second, empty box.
    secciones->SalidaPorError();
    EXPECT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(HayError());
    // Through the whole entry: nothing stored.
    EXPECT_FALSE(Graba(ConAsientoVenta));
    EXPECT_EQ(FilasAsiento(), 0);
    EXPECT_EQ(guion->mostrados().size(), 2);
}

}  // namespace

namespace {

TEST_F(Recibo, UnaFallaEnElLoteNoDejaNadaNiHuecos) {
    if (EnPostgres()) GTEST_SKIP() << "the failure is injected with an SQLite trigger";
    Documento("TK", "Ticket");
    Pago(Efectivo("121"));
    // The receipt's header row, the batch's last statement, fails.
    QSqlQuery directa(db->gCnn().bd());
    ASSERT_TRUE(directa.exec("CREATE TRIGGER FALLA_RECIBO BEFORE INSERT ON V_MV_CPTE WHEN NEW.TC = 'CBCT' "
                             "BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"));
    EXPECT_FALSE(Graba(ConRecibo));
    for (const char* tabla : {"MV_ASIENTOS", "MV_APLICACION", "V_MV_CPTE", "MV_ASIENTOS_NUMEROS", "V_MV_CTROL_CPTE"})
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabla)), 0) << tabla;
    EXPECT_EQ(Cuenta("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CBCT'"), 15);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM AUX_ERR"), 1);
    // Saved again: the same numbers, none skipped.
    ASSERT_TRUE(directa.exec("DROP TRIGGER FALLA_RECIBO"));
    ASSERT_TRUE(Graba(ConRecibo)) << secciones->MensajeError.toStdString();
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000015X'"), 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE [NUMERO ASIENTO] = 1"), 5);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS_NUMEROS WHERE [NUMERO ASIENTO] = 1"), 2);
}

}  // namespace
