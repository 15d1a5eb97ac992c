// The header's own rules: header entry and line entry, the code check of the boxes bound to code tables, the warehouse and
// sale condition proposed from seller, user, type and settings, and the emptying of the
// customer data when the account is cleared.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QWidget>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/startup/CabeceraVentana.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/validation/CodigoTabla.h"
#include "entry/startup/VentanaDeFrm.h"
#include "lines/TipoComprobante.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "routines/ModCuentas.h"
#include "routines/ModDepositos.h"
#include "routines/ModTablas.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/textbox/Dll_Texto.h"

// Wraps the header boxes in one control array and hands out that same array on later calls. It is
// rebuilt only when the number of boxes differs, so IndiceCaja compares the widget at an index
// before using it.
const controles::ArregloDeControles& CabeceraVentana::Txtfields() {
    // The array is fixed once the window is built.
    if (arregloTxtfields_.Cantidad() != w_.Controles().txtfields.size()) {
        QList<QWidget*> w;
        for (QLineEdit* c : w_.Controles().txtfields) w << c;
        arregloTxtfields_ = controles::ArregloDeControles::DeElementos(w);
    }
    return arregloTxtfields_;
}

void CabeceraVentana::LimitaTextos(const QString& tabla) {
    // The lengths come from the table's columns, which do not change while the window
    // lives: read them again only for another table.
    if (IgualTexto(tablaLimitada_, tabla)) return;
    gTexto().ClsLimitaTextos(Txtfields(), tabla, gDB().gConnString);
    tablaLimitada_ = tabla;
}

// Gives the position in txtfields of the box bound to the field, or a negative number when there
// is none. CajaSiHay turns the negative into a null pointer, Caja into error 340.
int CabeceraVentana::IndiceCaja(const QString& campo) {
    const controles::ArregloDeControles& cajas = Txtfields();
    // Header boxes get their fields when the window is built: the box found before is taken
    // while it still carries the field, instead of reading every box's field again. The field's
    // text read then is kept: while the box holds that same text (the same shared data, which
    // the copy kept here stops from being freed) it was not set again since.
    if (const auto h = indiceCajas_.find(campo); h != indiceCajas_.end()) {
        const int i = h->indice;
        if (i >= 0 && i < w_.Controles().txtfields.size() && cajas.Elemento(i) == w_.Controles().txtfields[i]) {
            const QString actual = controles::DataField(w_.Controles().txtfields[i]);
            if (MismoTexto(actual, h->campoCaja)) return i;
            if (actual.compare(campo, Qt::CaseInsensitive) == 0) {
                // Set again to the same field: the text kept is the one the box holds now.
                h->campoCaja = actual;
                return i;
            }
        }
    }
    const int i = gTexto().ClsID(campo, cajas, false);
    if (i >= 0 && i < w_.Controles().txtfields.size()) indiceCajas_.insert(campo, {i, controles::DataField(w_.Controles().txtfields[i])});
    return i;
}

QLineEdit* CabeceraVentana::CajaSiHay(const QString& campo) {
    const int i = IndiceCaja(campo);
    return i < 0 ? nullptr : w_.Controles().txtfields[i];
}

QLineEdit* CabeceraVentana::Caja(const QString& campo) {
    const int i = IndiceCaja(campo);
    // No box bound to the field: the control array has no such element.
    if (i < 0) throw vb::ErrorVB(340, QStringLiteral("El elemento de la matriz de controles no existe: ") + campo);
    return w_.Controles().txtfields[i];
}

QString CabeceraVentana::TextoCaja(const QString& campo) { return Caja(campo)->text(); }

// Turns error 340 of a missing box into an empty text, so the caller cannot tell a missing box
// from an empty one.
QString CabeceraVentana::CampoSeguro(const QString& campo) {
    try {
        return TextoCaja(campo);
    } catch (const vb::ErrorVB&) {
        return QString();
    }
}

// The document's own VAT condition wins when it has one; blanks count as none and give the
// session's number as text, so gCondIvaEmpresa 5 comes back as "5".
QString CabeceraVentana::CondicionIvaEmpresa() const {
    const QString cfg = w_.documento.mCondIvaCfg.trimmed();
    return cfg.isEmpty() ? QString::number(gCondIvaEmpresa) : cfg;
}
void CabeceraVentana::FijaCaja(const QString& campo, const QString& texto) { Caja(campo)->setText(texto); }

void CabeceraVentana::AsignarNumeroComprobante(bool Reasignar) {
    VentanaDeFrm ventana(w_);
    ventana.AsignarNumeroComprobanteDeVentana(Reasignar);
}

// Hands the check to the free function of the same name, together with the window's mode and
// supplier data. The leading :: is required, since the bare name would find this method. The
// callback lets the free function set the tooltip without knowing the box, and texto may be null.
void CabeceraVentana::ValidaCodigoTabla(const QString& DtF, const QString& Campo, const QString& Tag, bool& lHayError,
                                    QString& mensaje, QWidget* texto, Recordset& LrcsTemp) {
    const LadoCodigoTabla lado{w_.modo, w_.documento.mCuentaEsProveedor, w_.elegido.mCuentaProveedor};
    ::ValidaCodigoTabla(lado, DtF, Campo, Tag, lHayError, mensaje, [texto](const QString& t) {
        if (texto) texto->setToolTip(t);
    }, LrcsTemp);
}

// Fills the warehouse box from a chain of sources: the seller, the user's row, the document type,
// the DEPOSITODEFAULT setting and last ObtieneDepositoUsuario. The seller's warehouse replaces
// what the box holds; the later sources are asked only while it is empty. Afterwards come the
// seller's sale condition and, for a transfer, the price list.
void CabeceraVentana::CargarDeposito() {
    DB_Dll& db = gDB();
    auto vacia = [&](const char* campo) { return TextoCaja(QString::fromLatin1(campo)).isEmpty(); };
    // The whole-document check re-runs the account and seller cases: the warehouse the clerk
    // typed or a form brought stays what the document is saved with.
    if (!w_.mProcesoInterno && !w_.mValidacion.Revalidando) {
        // The seller's warehouse wins over whatever the box holds.
        const QString vendedor = TextoCaja(QStringLiteral("IdVendedor")).trimmed();
        const QString delVendedor =
            db.DatosTabla(QStringLiteral("V_TA_VENDEDORES"), vendedor, QStringLiteral("IdDeposito"), QStringLiteral("IdVendedor"))
                .toString()
                .trimmed();
        // A seller without a warehouse leaves the box alone, and one that differs only in letter
        // case is not written again.
        if (!delVendedor.isEmpty() && delVendedor.compare(TextoCaja(QStringLiteral("IDDEPOSITO")).trimmed(), Qt::CaseInsensitive) != 0)
            FijaCaja(QStringLiteral("IDDEPOSITO"), delVendedor);
        if (vacia("IDDEPOSITO")) {
            QString sql = QStringLiteral("SELECT IDDEPOSITO FROM TA_USUARIOS WHERE NOMBRE=") + db.SQLValue(db.gUsuario);
            Recordset rs;
            db.AbrirRecordset(sql, rs, nullptr, 0, 1);
            if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
                const QString deposito = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdDeposito"))).trimmed();
                if (!deposito.isEmpty()) FijaCaja(QStringLiteral("IDDEPOSITO"), deposito);
            }
            db.CierraRecordset(rs);
        }
        if (vacia("IDDEPOSITO")) {
            const QString delTipo =
                db.DatosTabla(QStringLiteral("V_TA_CPTE"), w_.FNTC(), QStringLiteral("IdDeposito"), QStringLiteral("Codigo"))
                    .toString()
                    .trimmed();
            // The setting may be empty too; the box then stays empty and the next step asks for
            // the user's warehouse.
            FijaCaja(QStringLiteral("IDDEPOSITO"), !delTipo.isEmpty() ? delTipo : Cfg(QStringLiteral("DEPOSITODEFAULT")).trimmed());
        }
        if (vacia("IDDEPOSITO")) {
            QString motivo;
            bool modifica = false;
            const QString deUnidad = ObtieneDepositoUsuario(gUsuarioLogeado, false, &motivo, &modifica).trimmed();
            if (!deUnidad.isEmpty()) FijaCaja(QStringLiteral("IDDEPOSITO"), deUnidad);
        }
        // Inside the same guard as the warehouse, so a revalidation does not replace the sale
        // condition either. An empty seller must not get through: it would match the first empty
        // slot of the customer.
        if (!vacia("IdVendedor")) CondicionDelVendedor();
    }
    // Outside the guard above: the price list of a transfer is set again during a revalidation and
    // an internal process too.
    if (gUnegocio.compare(w_.parametros.gUnegocioDestino, Qt::CaseInsensitive) != 0 && w_.modo.mRemitoTransferencia) {
        // A transfer takes the price list of the customer's branch at the receiving unit.
        const QString sucursal = db.DatosTabla(QStringLiteral("v_ta_unidadnegocio"), w_.parametros.gUnegocioDestino,
                                               QStringLiteral("sucursalcuenta"), QStringLiteral("codigo"))
                                     .toString();
        QString cuenta = TextoCaja(QStringLiteral("CUENTA"));
        Recordset rs;
        if (ExisteCliPro(w_.modo.mTablaCuentas, cuenta, &rs, true, static_cast<int>(vb::Val(sucursal)))) {
            const QString transferencia = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("idlistarmtrf"))).trimmed();
            // The transfer list comes first, for example "5" over an idLista of "2". Without it
            // idLista is written even if empty, which clears the box.
            FijaCaja(QStringLiteral("IDLISTA"), !transferencia.isEmpty()
                                                    ? transferencia
                                                    : Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("idLista"))));
        }
        db.CierraRecordset(rs);
    }
}

// The sale condition of the first slot of the customer that lists the header's seller.
void CabeceraVentana::CondicionDelVendedor() {
    DB_Dll& db = gDB();
    const QString cuenta = db.SQLValue(TextoCaja(QStringLiteral("CUENTA")));
    QString sql = QStringLiteral(
                      "Select isnull(idVendedor1,'') as idVendedor1,isnull(idVendedor2,'') as idVendedor2,"
                      "isnull(idVendedor3,'')as idVendedor3,isnull(idVendedor4,'') as idVendedor4,isnull(idVendedor5,'') "
                      "as idVendedor5 from ma_cuentasadic where codigo=") +
                  cuenta;
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    int ranura = 0;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        const QString vendedor = TextoCaja(QStringLiteral("IdVendedor")).trimmed();
        // Stops at the first match: a seller listed in slots 2 and 4 gives 2, and the condition is
        // then read from IDCOND_CPRA_VTA_VDOR2.
        for (int n = 1; n <= 5 && ranura == 0; ++n)
            if (Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("idVendedor") + QString::number(n)))
                    .trimmed()
                    .compare(vendedor, Qt::CaseInsensitive) == 0)
                ranura = n;
    }
    db.CierraRecordset(rs);
    if (ranura == 0) return;
    // The slot number is the only part of the column name that varies, and it comes from the loop,
    // not from data.
    sql = QStringLiteral("Select IDCOND_CPRA_VTA_VDOR") + QString::number(ranura) +
          QStringLiteral(" AS MOTIVO from ma_cuentasadic where codigo=") + cuenta;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        const QVariant motivo = rs.Campo(QStringLiteral("Motivo"));
        // A slot without a condition leaves the one already in the box.
        if (!motivo.isNull() && !motivo.toString().isEmpty()) FijaCaja(QStringLiteral("IDCOND_CPRA_VTA"), motivo.toString());
    }
    db.CierraRecordset(rs);
}

void CabeceraVentana::Blanquea_Encabezado() {
    // FijaCaja needs a box for each of these fields: a missing one throws error 340 and the fields
    // after it keep their text. The account itself is not emptied here.
    for (const char* campo : {"Nombre", "DOMICILIO", "LOCALIDAD", "CODIGOPOSTAL", "IDPROVINCIA", "TELEFONO", "DOCUMENTOTIPO",
                              "DOCUMENTONUMERO", "CONDICIONIVA"})
        FijaCaja(QString::fromLatin1(campo), QString());
    w_.Controles().TxtCliente->setText(QStringLiteral("..."));
}

// ---- header entry and line entry ----

void CabeceraVentana::DetalleOn(bool Off) {
    // Off true opens line entry, with the detail, notes and save button enabled; Off false goes
    // back to header entry, where the account is the starting point. The order below matters:
    // general states come first, and the rules by type, mode and user right then override them.
    if (Off) {
        w_.Controles().UtilKov1->FijaBotonEnabled(QStringLiteral("Planilla"), true);
        // A locked header disables all boxes here, yet the ones listed further down are enabled
        // again right after.
        for (QLineEdit* c : w_.Controles().txtfields) c->setEnabled(!w_.documento.mEncabezadoBloqueado);
        w_.Controles().UtilKov1->setNuevoEnabled(false);
        w_.Controles().UtilKov1->setCancelarEnabled(true);
        w_.Controles().UtilKov1->FijaBotonEnabled(QStringLiteral("Borrar"), false);
        w_.Controles().UtilKov1->setGrabarEnabled(true);
        w_.Controles().UtilKov1->setCerrarEnabled(false);
        for (const char* campo : {"Fecha", "IDCOND_CPRA_VTA", "Nombre", "DOMICILIO", "IDPROVINCIA", "CODIGOPOSTAL",
                                  "LOCALIDAD", "TELEFONO", "CONDICIONIVA", "DOCUMENTONUMERO"})
            Caja(QString::fromLatin1(campo))->setEnabled(true);
    } else {
        for (QLineEdit* c : w_.Controles().txtfields) c->setEnabled(false);
        // Qt keeps the children of a disabled group box disabled, so the frame has to be enabled
        // for any box inside it to take input.
        w_.Controles().FrmEnc->setEnabled(true);
        Caja(QStringLiteral("CUENTA"))->setEnabled(true);
        w_.Controles().UtilKov1->setNuevoEnabled(true);
        w_.Controles().UtilKov1->FijaBotonEnabled(QStringLiteral("Borrar"), false);
        w_.Controles().UtilKov1->setGrabarEnabled(false);
        w_.Controles().UtilKov1->setCancelarEnabled(false);
        w_.Controles().UtilKov1->setCerrarEnabled(true);
    }
    // With mComodato the load has fixed the type and disabled this combo, so it must not be opened
    // again here.
    if (!w_.modo.mComodato) w_.Controles().CmbTC->setEnabled(true);
    w_.Controles().TbrCargaCpte->setEnabled(Off);
    w_.Controles().TbarImp->setEnabled(Off);
    w_.Controles().UtilKov1->FijaBotonEnabled(QStringLiteral("Reporte"), true);
    const QString tc = w_.FNTC();
    // These three hold the document referred to. They are open in both states, except for an FC or
    // while invoices are being modified.
    for (const char* campo : {"AP_SUCURSAL", "AP_NUMERO", "AP_LETRA"})
        Caja(QString::fromLatin1(campo))->setEnabled(!IgualTexto(tc, "FC") && !w_.modo.mModificacionFacturas);
    w_.Controles().TbrCargaCpte->setVisible(Utilidades::EstaEnLista(tc, {QStringLiteral("FC"), QStringLiteral("FP"), QStringLiteral("RM"),
                                                          QStringLiteral("TKFC"), QStringLiteral("NP")}));
    // Buttons 5 and 6 start hidden on each call; only the FC and supplier debit cases below show
    // either of them.
    w_.Controles().Boton(w_.Controles().TbrCargaCpte, 5)->setVisible(false);
    w_.Controles().Boton(w_.Controles().TbrCargaCpte, 6)->setVisible(false);
    if (IgualTexto(tc, "RM")) {
        w_.Controles().Boton(w_.Controles().TbrCargaCpte, 2)->setVisible(false);
        w_.Controles().Boton(w_.Controles().TbrCargaCpte, 3)->setVisible(false);
    } else if (IgualTexto(tc, "FC")) {
        if (EsCuentaCentroDistribucion(TextoCaja(QStringLiteral("CUENTA")), w_.documento.mCuentaCtroDist))
            w_.Controles().Boton(w_.Controles().TbrCargaCpte, 4)->setVisible(false);
        w_.Controles().Boton(w_.Controles().TbrCargaCpte, 5)->setVisible(true);
        w_.Controles().Boton(w_.Controles().TbrCargaCpte, 6)->setVisible(true);
    } else if (IgualTexto(tc, "NP")) {
        for (int b : {2, 3, 4}) w_.Controles().Boton(w_.Controles().TbrCargaCpte, b)->setVisible(false);
    } else {
        w_.Controles().Boton(w_.Controles().TbrCargaCpte, 3)->setVisible(true);
        w_.Controles().Boton(w_.Controles().TbrCargaCpte, 4)->setVisible(true);
    }
    // Comes after the rules by type and overrides them: the bar is shown and enabled whatever Off
    // says, with buttons 1 to 4 hidden. CorridaDebitosProveedores presses button 5, the one shown
    // here.
    if (w_.modo.mDebitosProveedores) {
        w_.Controles().TbrCargaCpte->setVisible(true);
        w_.Controles().TbrCargaCpte->setEnabled(true);
        w_.Controles().Boton(w_.Controles().TbrCargaCpte, 5)->setVisible(true);
        for (int b : {4, 3, 2, 1}) w_.Controles().Boton(w_.Controles().TbrCargaCpte, b)->setVisible(false);
    }
    w_.Controles().FrmDetalle->setEnabled(Off);
    w_.Controles().FrmObserv->setEnabled(Off);
    Caja(QStringLiteral("CONCEPTO"))->setEnabled(true);
    if (IgualTexto(tc, "NCFP") || IgualTexto(tc, "FP")) {
        // The three exempt ticks are set anew on each call for these types, opposite to
        // mRobaIvaProforma, so a tick changed by hand does not outlast a switch.
        for (QCheckBox* c : {w_.Controles().ChkServiciosExentos, w_.Controles().ChkInsumosExentos, w_.Controles().ChkOtrosExentos}) c->setChecked(!w_.documento.mRobaIvaProforma);
    }
    // An advance invoice works on the third tab alone. Coming later, this also hides the bar that
    // the supplier debit case may have shown.
    if (w_.elegido.mFacturaAnticipo) {
        w_.Controles().TbrCargaCpte->setVisible(false);
        w_.Controles().SSTab1->setTabVisible(0, false);
        w_.Controles().SSTab1->setTabVisible(1, false);
        w_.Controles().SSTab1->setTabVisible(2, true);
    } else {
        w_.Controles().SSTab1->setTabVisible(0, w_.documento.mUsaServicios);
        w_.Controles().SSTab1->setTabVisible(1, w_.documento.mUsaArticulos);
        w_.Controles().SSTab1->setTabVisible(2, w_.documento.mUsaOtrosConceptos);
    }
    // User rights and settings have the last word on these four boxes. IDCOND_CPRA_VTA, enabled
    // above for line entry, is closed again here without the right; in header entry the same lines
    // can open a box the loop had disabled.
    Caja(QStringLiteral("PorcRecargo"))->setEnabled(w_.Usuario().Derechos().Recargos);
    Caja(QStringLiteral("CLASEPR"))->setEnabled(gVModificaCPrecio);
    // A supplier return opens the list to everyone; otherwise the right read once during the load
    // decides.
    Caja(QStringLiteral("IDLISTA"))->setEnabled(w_.modo.mDevolucionProveedores ? true : w_.carga.mModificaListaPrecios);
    Caja(QStringLiteral("IDCOND_CPRA_VTA"))->setEnabled(w_.Usuario().UsuarioModificaCondicionVenta(gUsuarioLogeado));
}
