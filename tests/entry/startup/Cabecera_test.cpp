// The header's code check, the proposed warehouse and sale condition, and the emptying of the
// customer data.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "access/Recordset.h"
#include "entry/startup/VentanaDePrueba.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"

namespace {

// One row of the code-check table: what goes into ValidaCodigoTabla, the state of the document it
// reads, and what must come back. The rows run one after another on the same window, so each gives
// all its flags instead of leaning on the row before.
struct CasoCodigo {
    const char* nombre;
    QString campo, tabla, codigo;
    bool comodato, cuentaProveedor, debitosProveedores;  // cuentaProveedor: the account and the type's side
    bool error;
    // The message is compared only on a refusal, since an accepted code must leave the caller's
    // text as it was. The help is the tooltip expected on the box, empty for a refused code and
    // for an accepted empty one.
    QString mensaje, ayuda;
};

using Cabecera = VentanaDePrueba;

TEST_F(Cabecera, CodigoDeTablaPorCaja) {
    // This code is stored with its blanks on the right, while the province found by "   2" has
    // them on the left. The row that looks up "9" shows that the check matches either way.
    Ejecuta(QStringLiteral("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('9   ', 'TIERRA DEL FUEGO')"));
    // Counted after the insert above, so that the comparison at the end sees only what the checks
    // did to the table.
    const int provincias = Valor(QStringLiteral("SELECT COUNT(*) FROM TA_ESTADOS")).toInt();
    // Code 07 goes into the purchase reasons, yet its rows still pass V_TA_MotivoVta as the table.
    // Finding it there means the check itself turns to the purchase reasons when the document is a
    // supplier's.
    Ejecuta(QStringLiteral("INSERT INTO V_TA_MOTIVOCPRA (IDMOTIVOCPRA, DESCRIPCION) VALUES ('07', 'COMPRA INSUMOS')"));
    // Enabled for purchases only. Condition 4 is therefore refused on a sale and accepted on the
    // supplier side, condition 3 does the opposite, and with mComodato set the side is not looked
    // at.
    Ejecuta(QStringLiteral("INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, HABILITADOPARA) VALUES ('   4', 'SOLO COMPRAS', 'C')"));
    const QString condicion = QStringLiteral("V_TA_Cpra_Vta");
    // One message serves an unknown condition, one of the wrong side and an empty one. An empty
    // condition is a refusal, while an empty province, warehouse or reason is accepted with no
    // help text.
    const QString noCondicion = QStringLiteral("El campo Seleccionado para la Tabla Cond. Venta no existe");
    // The four booleans are, in order, comodato, supplier account, supplier debits and the
    // expected error. For example "false, false, true, false" is a supplier debit whose code is
    // accepted.
    const std::vector<CasoCodigo> casos = {
        {"provincia", "IDPROVINCIA", "TA_ESTADOS", "2", false, false, false, false, "", "SANTA FE"},
        {"provincia ajustada", "IDPROVINCIA", "TA_ESTADOS", "   2", false, false, false, false, "", "SANTA FE"},
        {"provincia con blancos en la tabla", "IDPROVINCIA", "TA_ESTADOS", "9", false, false, false, false, "", "TIERRA DEL FUEGO"},
        {"provincia vacia", "IDPROVINCIA", "TA_ESTADOS", "", false, false, false, false, "", ""},
        {"provincia inexistente", "IDPROVINCIA", "TA_ESTADOS", "77", false, false, false, true,
         "El Código informado para el Campo: Provincia no existe", ""},
        {"comilla es un dato", "IDPROVINCIA", "TA_ESTADOS", "1' OR '1'='1", false, false, false, true,
         "El Código informado para el Campo: Provincia no existe", ""},
        {"condicion de iva", "CONDICIONIVA", "TA_CONDIVA", "3", false, false, false, false, "", "CONSUMIDOR FINAL"},
        {"tipo de documento", "DOCUMENTOTIPO", "TA_TIPODOCUMENTO", "  80", false, false, false, false, "", "CUIT"},
        {"deposito", "IDDEPOSITO", "V_TA_DEPOSITO", "   2", false, false, false, false, "", "DEPOSITO NORTE"},
        {"deposito vacio", "IDDEPOSITO", "V_TA_DEPOSITO", "  ", false, false, false, false, "", ""},
        {"deposito de una linea", "IdDepositoArt", "V_TA_DEPOSITO", "   3", false, false, false, false, "", "MERCADERIA EN TRANSITO"},
        {"deposito de una linea inexistente", "IdDepositoArt", "V_TA_DEPOSITO", "   8", false, false, false, true,
         "El Código informado para el Campo: Dep. no existe", ""},
        {"motivo de venta", "IdMotivoVta", "V_TA_MotivoVta", "   2", false, false, false, false, "", "VENTA MAYORISTA"},
        {"motivo de compra en documento a proveedor", "IdMotivoVta", "V_TA_MotivoVta", "07", false, false, true, false, "",
         "COMPRA INSUMOS"},
        {"motivo de compra por el tipo a proveedor", "IdMotivoVta", "V_TA_MotivoVta", "07", false, true, false, false, "",
         "COMPRA INSUMOS"},
        {"motivo de venta en documento a proveedor", "IdMotivoVta", "V_TA_MotivoVta", "   2", false, false, true, true,
         "El Código informado para el Campo: Motivo no existe", ""},
        {"motivo vacio en documento a proveedor", "IdMotivoVta", "V_TA_MotivoVta", "", false, false, true, false, "", ""},
        {"condicion de venta ajustada", "IDCOND_CPRA_VTA", condicion, "3", false, false, false, false, "", "CUENTA CORRIENTE 60 DIAS"},
        {"condicion solo de compras en venta", "IDCOND_CPRA_VTA", condicion, "4", false, false, false, true, noCondicion, ""},
        {"condicion solo de compras a proveedor", "IDCOND_CPRA_VTA", condicion, "4", false, true, false, false, "", "SOLO COMPRAS"},
        {"condicion solo de ventas a proveedor", "IDCOND_CPRA_VTA", condicion, "3", false, true, false, true, noCondicion, ""},
        {"comodato no mira el lado", "IDCOND_CPRA_VTA", condicion, "4", true, false, false, false, "", "SOLO COMPRAS"},
        {"condicion vacia se rechaza", "IDCOND_CPRA_VTA", condicion, "", false, false, false, true, noCondicion, ""},
        {"condicion con comilla", "IDCOND_CPRA_VTA", condicion, "1'--", false, false, false, true, noCondicion, ""},
    };
    FrmMvVentas& f = Abre();
    // The province box receives the tooltip in every row, whatever the field. The rule and the
    // message must therefore come from the field name and the table passed, not from the box.
    QLineEdit* caja = f.Cabecera().Caja(QStringLiteral("IDPROVINCIA"));
    for (const CasoCodigo& c : casos) {
        SCOPED_TRACE(c.nombre);
        f.modo.mComodato = c.comodato;
        // One flag of the row sets both the document's and the chosen type's supplier mark, so the
        // table does not tell which of the two the check reads.
        f.documento.mCuentaEsProveedor = c.cuentaProveedor;
        f.elegido.mCuentaProveedor = c.cuentaProveedor;
        f.modo.mDebitosProveedores = c.debitosProveedores;
        // A tooltip left from before, so that an empty expected help proves the check clears it on
        // a refusal or an empty code.
        caja->setToolTip(QStringLiteral("anterior"));
        bool error = false;
        QString mensaje = QStringLiteral("sin tocar");
        // A new recordset for each row: a record found by the previous one cannot pass for this
        // one's.
        Recordset rs;
        f.Cabecera().ValidaCodigoTabla(c.campo, c.codigo, c.tabla, error, mensaje, caja, rs);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(mensaje, c.error ? c.mensaje : QStringLiteral("sin tocar"));
        EXPECT_EQ(caja->toolTip(), c.ayuda);
        // On success the record found stays current, so the caller can read its other columns
        // without a second query.
        if (!c.error && !c.ayuda.isEmpty()) EXPECT_FALSE(rs.Eof());
    }
    // The check reports through its arguments and opens no box of its own; showing the message is
    // left to the caller.
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
    // The code with quotes was compared as plain text: it matched no province and the table has as
    // many rows as before.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_ESTADOS")).toInt(), provincias);
}

// A code that passes does not clear an error already raised nor change its message, so several
// checks can share one flag and an earlier refusal is not lost.
TEST_F(Cabecera, ErrorPrevioNoSeBorra) {
    FrmMvVentas& f = Abre();
    bool error = true;
    QString mensaje = QStringLiteral("de antes");
    Recordset rs;
    f.Cabecera().ValidaCodigoTabla(QStringLiteral("IDPROVINCIA"), QStringLiteral("   1"), QStringLiteral("TA_ESTADOS"), error, mensaje,
                        f.Cabecera().Caja(QStringLiteral("IDPROVINCIA")), rs);
    EXPECT_TRUE(error);
    EXPECT_EQ(mensaje, "de antes");
}

// One row for CargarDeposito: the boxes as they stand, the warehouse offered by each source, and
// the two boxes expected afterwards. The blanks matter: a proposed warehouse is written trimmed,
// as "1", while one that was kept still reads "   3".
struct CasoDeposito {
    const char* nombre;
    QString vendedor, cuenta, depositoPrevio;
    QString depositoVendedor;          // V_TA_VENDEDORES.IDDEPOSITO of seller '   3'
    QString depositoUsuario;           // TA_USUARIOS.IDDEPOSITO of DEMO
    QString depositoTipo;              // V_TA_CPTE.IDDEPOSITO of NP
    std::optional<QString> ajuste;     // DEPOSITODEFAULT
    bool procesoInterno;
    QString condicionPrevia;
    QString deposito, condicion;
};

// The seller's warehouse wins even over one already in the box. After it come the box itself, the
// user's, the document type's, the setting's and last the business unit's. The condition comes
// from the account's slot that names the seller: seller 3 is in slots 2 and 4 and gets "   2", the
// lower slot's. With no slot, or a slot without condition, the box keeps what it had.
TEST_F(Cabecera, DepositoYCondicionPropuestos) {
    // CLI00001 lists seller 3 in slots 2 and 4, seller 2 in slot 1 with no condition.
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET IDVENDEDOR1 = '   2', IDVENDEDOR2 = '   3', IDVENDEDOR4 = '   3', "
                           "IDCOND_CPRA_VTA_VDOR1 = NULL, IDCOND_CPRA_VTA_VDOR2 = '   2', IDCOND_CPRA_VTA_VDOR4 = '   3' "
                           "WHERE CODIGO = 'CLI00001'"));
    const std::vector<CasoDeposito> casos = {
        {"el vendedor gana aunque haya deposito", "   3", "CLI00001", "   2", "   1", "   2", "", {}, false, "   1", "1", "   2"},
        {"vendedor sin deposito, el del usuario", "   3", "CLI00001", "", "", "   2", "", {}, false, "   1", "2", "   2"},
        {"el del tipo", "   3", "CLI00001", "", "", "", "   3", QStringLiteral("   1"), false, "   1", "3", "   2"},
        {"el del ajuste", "", "CLI00001", "", "", "", "", QStringLiteral("  2 "), false, "   1", "2", "   1"},
        {"la unidad de negocio", "", "CLI00001", "", "", "", "", {}, false, "   1", "1", "   1"},
        {"deposito escrito se conserva", "", "CLI00001", "   3", "", "   2", "", {}, false, "   1", "   3", "   1"},
        {"ranura sin condicion", "   2", "CLI00001", "", "", "", "", {}, false, "   1", "1", "   1"},
        {"sin cuenta no hay ranura", "   3", "", "", "", "", "", {}, false, "   1", "1", "   1"},
        {"vendedor que no esta en la cuenta", "   1", "CLI00001", "", "", "", "", {}, false, "   9", "1", "   9"},
        {"cuenta con comilla", "   3", "CLI'01", "", "", "", "", {}, false, "   1", "1", "   1"},
        {"proceso interno no toca nada", "   3", "CLI00001", "", "   1", "", "", {}, true, "   1", "", "   1"},
    };
    FrmMvVentas& f = Abre();
    for (const CasoDeposito& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Seller 2 gets the same value as seller 3, so the row for the slot without condition also
        // has no seller's warehouse and falls through to the business unit's "1".
        Ejecuta(QStringLiteral("UPDATE V_TA_VENDEDORES SET IDDEPOSITO = '%1' WHERE IDVENDEDOR IN ('   3', '   2')").arg(c.depositoVendedor));
        Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET IDDEPOSITO = '%1' WHERE NOMBRE = 'DEMO'").arg(c.depositoUsuario));
        Ejecuta(QStringLiteral("UPDATE V_TA_CPTE SET IDDEPOSITO = '%1' WHERE CODIGO = 'NP'").arg(c.depositoTipo));
        Ajuste(QStringLiteral("DEPOSITODEFAULT"), c.ajuste);
        // The user's warehouse was written to DEMO's record, so the session must be DEMO's for
        // that source to count.
        gDB().gUsuario = QStringLiteral("DEMO");
        f.mProcesoInterno = c.procesoInterno;
        // All four boxes are rewritten before the call, because a warehouse left by the previous
        // row would count as one already chosen and be kept.
        f.Cabecera().FijaCaja(QStringLiteral("IdVendedor"), c.vendedor);
        f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), c.cuenta);
        f.Cabecera().FijaCaja(QStringLiteral("IDDEPOSITO"), c.depositoPrevio);
        f.Cabecera().FijaCaja(QStringLiteral("IDCOND_CPRA_VTA"), c.condicionPrevia);
        f.Cabecera().CargarDeposito();
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("IDDEPOSITO")), c.deposito);
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("IDCOND_CPRA_VTA")), c.condicion);
        // The seller is only read to find the warehouse and the slot; the proposal must not change
        // it.
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("IdVendedor")), c.vendedor);
    }
    // A seller, slot or account that is not found, the account with a quote included, leaves the
    // boxes to the next source without telling the clerk.
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
}

// On a transfer the price list comes from the customer's branch tied to the destination unit: unit
// 2 points to branch 2, and that branch of CLI00003 has transfer list 4.
TEST_F(Cabecera, ListaDeUnaTransferencia) {
    Ejecuta(QStringLiteral("UPDATE V_TA_UNIDADNEGOCIO SET SUCURSALCUENTA = '2' WHERE CODIGO = '   2'"));
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASSUC SET IDLISTARMTRF = '   4' WHERE CODIGO = 'CLI00003' AND SUCURSAL = 2"));
    FrmMvVentas& f = Abre();
    struct Caso {
        const char* nombre;
        bool transferencia;
        QString destino, cuenta, lista;
    };
    // The list in the box survives outside a transfer, when the destination is the unit itself,
    // and when the account has no such branch.
    const std::vector<Caso> casos = {
        {"fuera de transferencia", false, "   2", "CLI00003", "   9"},
        {"a la propia unidad", true, "   1", "CLI00003", "   9"},
        {"sucursal con lista de transferencia", true, "   2", "CLI00003", "4"},
        {"cuenta sin esa sucursal", true, "   2", "CLI00001", "   9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        f.modo.mRemitoTransferencia = c.transferencia;
        f.mProcesoInterno = true;  // the transfer list is taken even then
        f.parametros.gUnegocioDestino = c.destino;
        f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), c.cuenta);
        // No branch used here has list 9, so finding it afterwards means the box was not touched.
        f.Cabecera().FijaCaja(QStringLiteral("IDLISTA"), QStringLiteral("   9"));
        f.Cabecera().CargarDeposito();
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("IDLISTA")), c.lista);
    }
    // With no transfer list the branch's ordinary list is taken instead. It arrives with its
    // blanks, "   5", whereas the transfer list above came trimmed, "4".
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASSUC SET IDLISTARMTRF = NULL, IDLISTA = '   5' WHERE CODIGO = 'CLI00003' AND SUCURSAL = 2"));
    f.modo.mRemitoTransferencia = true;
    f.parametros.gUnegocioDestino = QStringLiteral("   2");
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00003"));
    f.Cabecera().CargarDeposito();
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("IDLISTA")), "   5");
}

TEST_F(Cabecera, BlanqueaSoloLosDatosDelCliente) {
    FrmMvVentas& f = Abre();
    // Every box is filled first, so the test sees both the ones that must be emptied and the ones
    // that must be left alone.
    for (QLineEdit* c : f.Controles().txtfields) c->setText(QStringLiteral("x"));
    f.Cabecera().Blanquea_Encabezado();
    for (QLineEdit* c : f.Controles().txtfields) {
        // The field names are written in mixed case, so they are compared in capitals.
        const QString campo = controles::DataField(c).toUpper();
        // The account is not on this list: emptying the customer's data leaves the code in its
        // box.
        const bool cliente = QStringList{"NOMBRE", "DOMICILIO", "LOCALIDAD", "CODIGOPOSTAL", "IDPROVINCIA", "TELEFONO",
                                         "DOCUMENTOTIPO", "DOCUMENTONUMERO", "CONDICIONIVA"}
                                 .contains(campo);
        EXPECT_EQ(c->text(), cliente ? QString() : QStringLiteral("x")) << campo.toStdString();
    }
    EXPECT_EQ(f.Controles().TxtCliente->text(), "...");
    // A second call on a header already empty must do no harm.
    f.Cabecera().Blanquea_Encabezado();
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("Nombre")), "");
}

// With lines typed, a change of currency asks first; No puts the list back without a second
// question, so the document keeps the currency its prices are in.
TEST_F(Cabecera, MonedaPreguntaAntesDeRecalcularEnAmbosSentidos) {
    const QString pregunta = QStringLiteral(
        "Al cambiar la moneda el sistema debe recalcular todos los precios, esta seguro de continuar?");
    // An answer of 0 means no question is expected, which works because vbYes and vbNo are not
    // zero. The currency is the code of the list position: "1" for index 0, "2" for index 1.
    struct Caso { const char* nombre; bool lineas; int respuesta; int indice; const char* moneda; };
    const QList<Caso> casos = {
        {"sin lineas no pregunta", false, 0, 1, "2"},
        {"no vuelve a la anterior", true, dlg::vbNo, 0, "1"},
        {"si cambia", true, dlg::vbYes, 1, "2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas& f = Abre();
        ASSERT_GE(f.Controles().CmbMoneda->count(), 2);
        // The starting currency is set and loaded while the grid is still empty, so this change
        // asks nothing and the document has a currency to go back to.
        f.Controles().CmbMoneda->setCurrentIndex(0);
        f.Cabecera().CargaMonedaCotizacion();
        // A code in the first cell of the first row is enough for the document to count as having
        // lines.
        if (c.lineas) f.Controles().MSFlexGrid2->SetTextMatrix(1, 0, QStringLiteral("ART0001"));
        guion.reset();  // the old script goes first: the seam never points at a dead one
        guion = std::make_unique<dlg::Guion>();
        // The answer is queued before the change because the question is asked inside
        // setCurrentIndex, which returns only once it is settled.
        if (c.respuesta) guion->Responde(c.respuesta);
        f.Controles().CmbMoneda->setCurrentIndex(1);
        // The whole list is compared, so a second question, asked when No puts the index back,
        // would fail here.
        EXPECT_EQ(guion->textos(), c.respuesta ? QStringList{pregunta} : QStringList());
        if (c.respuesta) {
            EXPECT_EQ(guion->mostrados().first().titulo, "Atencion!");
            EXPECT_EQ(guion->mostrados().first().botones, dlg::vbQuestion | dlg::vbYesNo);
        }
        EXPECT_EQ(f.Controles().CmbMoneda->currentIndex(), c.indice);
        EXPECT_EQ(f.documento.mMoneda, c.moneda);
        // The previous currency ends equal to the current one, "1" after No and "2" after Yes, so
        // the next change starts from the currency the prices are in.
        EXPECT_EQ(f.documento.mMonedaAnterior, c.moneda);
    }
}

// Choosing a type prepares the header: the link caption and the applied type's label, the
// exemptions of a pro-forma, the supplier side of an invoice on behalf of a third party, and the
// final consumer proposed on counter sales.
TEST_F(Cabecera, ElTipoPreparaLaCabecera) {
    Ajuste(QStringLiteral("CuentaConsunmidorFinal"), QStringLiteral("CLI00001"));
    struct Caso {
        const char* caption;
        const char* codigo;
        const char* titulo;      // the link caption
        bool lblTC;              // the applied type's label shown
        bool exentos;            // the three exemption ticks set
        bool proveedor;          // the account is a supplier's
        const char* cuenta;      // the account proposed over an empty box
    };
    // The last row turns to the supplier's tables and list, yet the account proposed is still the
    // one in the setting, which does not depend on the side.
    const QList<Caso> casos = {
        {"Factura Contado", "FC-C", "Cpte Asoc.", true, false, false, "CLI00001"},
        {"Nota de Credito", "NC", "Aplicacion", false, false, false, "CLI00001"},
        {"Proforma", "FP", "Cpte Asoc.", true, true, false, "CLI00001"},
        {"Factura por Cuenta y Orden", "FC", "Cpte Asoc.", true, false, true, "CLI00001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caption);
        FrmMvVentas& f = Abre();
        // The ticks are cleared first, so those found set afterwards were set by choosing the
        // type.
        for (QCheckBox* x : {f.Controles().ChkServiciosExentos, f.Controles().ChkInsumosExentos, f.Controles().ChkOtrosExentos}) x->setChecked(false);
        f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QString());
        f.Modos().AgregaTipo(QString::fromLatin1(c.caption), QString::fromLatin1(c.codigo));
        // The type just added is the last of the list; selecting it is what runs the preparation
        // checked below.
        f.Controles().CmbTC->setCurrentIndex(f.Controles().CmbTC->count() - 1);
        EXPECT_EQ(f.Controles().lblAplicacion->text(), c.titulo);
        // isHidden tells the label's own state. isVisible would also be false whenever the window
        // around it is not shown.
        EXPECT_EQ(!f.Controles().lblTC->isHidden(), c.lblTC);
        for (QCheckBox* x : {f.Controles().ChkServiciosExentos, f.Controles().ChkInsumosExentos, f.Controles().ChkOtrosExentos})
            EXPECT_EQ(x->isChecked(), c.exentos);
        // The supplier's mark, the table of accounts and the list type must change together, or
        // the account would be looked up on one side and priced on the other.
        EXPECT_EQ(f.elegido.mCuentaProveedor, c.proveedor);
        EXPECT_EQ(f.modo.mTablaCuentas, c.proveedor ? "VT_Proveedores" : "VT_Clientes");
        EXPECT_EQ(f.elegido.mTipoLista, c.proveedor ? "C" : "V");
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")), c.cuenta);
    }
    // A typed account is kept.
    FrmMvVentas& f = Abre();
    // The account must be in its box before the type is chosen. The same type proposed CLI00001
    // over an empty box in the first row above.
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00002"));
    f.Modos().AgregaTipo(QStringLiteral("Factura Contado"), QStringLiteral("FC-C"));
    f.Controles().CmbTC->setCurrentIndex(f.Controles().CmbTC->count() - 1);
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")), "CLI00002");
}

}  // namespace
