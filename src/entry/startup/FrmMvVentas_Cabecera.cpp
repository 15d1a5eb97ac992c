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
#include "entry/startup/FrmMvVentas.h"
#include "entry/validation/CodigoTabla.h"
#include "entry/validation/VentanaDeFrm.h"
#include "lines/TipoComprobante.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "routines/ModCuentas.h"
#include "routines/ModDepositos.h"
#include "routines/ModTablas.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/textbox/Dll_Texto.h"

const controles::ArregloDeControles& FrmMvVentas::Txtfields() {
    // The array is fixed once the window is built.
    if (arregloTxtfields_.Cantidad() != controles_.txtfields.size()) {
        QList<QWidget*> w;
        for (QLineEdit* c : controles_.txtfields) w << c;
        arregloTxtfields_ = controles::ArregloDeControles::DeElementos(w);
    }
    return arregloTxtfields_;
}

int FrmMvVentas::IndiceCaja(const QString& campo) {
    const controles::ArregloDeControles& cajas = Txtfields();
    // Header boxes get their fields when the window is built: the box found before is taken
    // while it still carries the field, instead of reading every box's field again. The field's
    // text read then is kept: while the box holds that same text (the same shared data, which
    // the copy kept here stops from being freed) it was not set again since.
    if (const auto h = mIndiceCajas.find(campo); h != mIndiceCajas.end()) {
        const int i = h->indice;
        if (i >= 0 && i < controles_.txtfields.size() && cajas.Elemento(i) == controles_.txtfields[i]) {
            const QString actual = controles::DataField(controles_.txtfields[i]);
            if (MismoTexto(actual, h->campoCaja)) return i;
            if (actual.compare(campo, Qt::CaseInsensitive) == 0) {
                // Set again to the same field: the text kept is the one the box holds now.
                h->campoCaja = actual;
                return i;
            }
        }
    }
    const int i = gTexto().ClsID(campo, cajas, false);
    if (i >= 0 && i < controles_.txtfields.size()) mIndiceCajas.insert(campo, {i, controles::DataField(controles_.txtfields[i])});
    return i;
}

QLineEdit* FrmMvVentas::CajaSiHay(const QString& campo) {
    const int i = IndiceCaja(campo);
    return i < 0 ? nullptr : controles_.txtfields[i];
}

QLineEdit* FrmMvVentas::Caja(const QString& campo) {
    const int i = IndiceCaja(campo);
    // No box bound to the field: the control array has no such element.
    if (i < 0) throw vb::ErrorVB(340, QStringLiteral("El elemento de la matriz de controles no existe: ") + campo);
    return controles_.txtfields[i];
}

QString FrmMvVentas::TextoCaja(const QString& campo) { return Caja(campo)->text(); }
void FrmMvVentas::FijaCaja(const QString& campo, const QString& texto) { Caja(campo)->setText(texto); }

void FrmMvVentas::AsignarNumeroComprobante(bool Reasignar) {
    VentanaDeFrm ventana(*this);
    ventana.AsignarNumeroComprobanteDeVentana(Reasignar);
}

void FrmMvVentas::ValidaCodigoTabla(const QString& DtF, const QString& Campo, const QString& Tag, bool& lHayError,
                                    QString& mensaje, QWidget* texto, Recordset& LrcsTemp) {
    const LadoCodigoTabla lado{modo, documento.mCuentaEsProveedor, mCuentaProveedor};
    ::ValidaCodigoTabla(lado, DtF, Campo, Tag, lHayError, mensaje, [texto](const QString& t) {
        if (texto) texto->setToolTip(t);
    }, LrcsTemp);
}

void FrmMvVentas::CargarDeposito() {
    DB_Dll& db = gDB();
    auto vacia = [&](const char* campo) { return TextoCaja(QString::fromLatin1(campo)).isEmpty(); };
    // The whole-document check re-runs the account and seller cases: the warehouse the clerk
    // typed or a form brought stays what the document is saved with.
    if (!mProcesoInterno && !mValidacion.Revalidando) {
        // The seller's warehouse wins over whatever the box holds.
        const QString vendedor = TextoCaja(QStringLiteral("IdVendedor")).trimmed();
        const QString delVendedor =
            db.DatosTabla(QStringLiteral("V_TA_VENDEDORES"), vendedor, QStringLiteral("IdDeposito"), QStringLiteral("IdVendedor"))
                .toString()
                .trimmed();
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
                db.DatosTabla(QStringLiteral("V_TA_CPTE"), FNTC(), QStringLiteral("IdDeposito"), QStringLiteral("Codigo"))
                    .toString()
                    .trimmed();
            FijaCaja(QStringLiteral("IDDEPOSITO"), !delTipo.isEmpty() ? delTipo : Cfg(QStringLiteral("DEPOSITODEFAULT")).trimmed());
        }
        if (vacia("IDDEPOSITO")) {
            QString motivo;
            bool modifica = false;
            const QString deUnidad = ObtieneDepositoUsuario(gUsuarioLogeado, false, &motivo, &modifica).trimmed();
            if (!deUnidad.isEmpty()) FijaCaja(QStringLiteral("IDDEPOSITO"), deUnidad);
        }
        if (!vacia("IdVendedor")) CondicionDelVendedor();
    }
    if (gUnegocio.compare(parametros.gUnegocioDestino, Qt::CaseInsensitive) != 0 && modo.mRemitoTransferencia) {
        // A transfer takes the price list of the customer's branch at the receiving unit.
        const QString sucursal = db.DatosTabla(QStringLiteral("v_ta_unidadnegocio"), parametros.gUnegocioDestino,
                                               QStringLiteral("sucursalcuenta"), QStringLiteral("codigo"))
                                     .toString();
        QString cuenta = TextoCaja(QStringLiteral("CUENTA"));
        Recordset rs;
        if (ExisteCliPro(modo.mTablaCuentas, cuenta, &rs, true, static_cast<int>(vb::Val(sucursal)))) {
            const QString transferencia = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("idlistarmtrf"))).trimmed();
            FijaCaja(QStringLiteral("IDLISTA"), !transferencia.isEmpty()
                                                    ? transferencia
                                                    : Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("idLista"))));
        }
        db.CierraRecordset(rs);
    }
}

// The sale condition of the first slot of the customer that lists the header's seller.
void FrmMvVentas::CondicionDelVendedor() {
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
        for (int n = 1; n <= 5 && ranura == 0; ++n)
            if (Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("idVendedor") + QString::number(n)))
                    .trimmed()
                    .compare(vendedor, Qt::CaseInsensitive) == 0)
                ranura = n;
    }
    db.CierraRecordset(rs);
    if (ranura == 0) return;
    sql = QStringLiteral("Select IDCOND_CPRA_VTA_VDOR") + QString::number(ranura) +
          QStringLiteral(" AS MOTIVO from ma_cuentasadic where codigo=") + cuenta;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        const QVariant motivo = rs.Campo(QStringLiteral("Motivo"));
        if (!motivo.isNull() && !motivo.toString().isEmpty()) FijaCaja(QStringLiteral("IDCOND_CPRA_VTA"), motivo.toString());
    }
    db.CierraRecordset(rs);
}

void FrmMvVentas::Blanquea_Encabezado() {
    for (const char* campo : {"Nombre", "DOMICILIO", "LOCALIDAD", "CODIGOPOSTAL", "IDPROVINCIA", "TELEFONO", "DOCUMENTOTIPO",
                              "DOCUMENTONUMERO", "CONDICIONIVA"})
        FijaCaja(QString::fromLatin1(campo), QString());
    controles_.TxtCliente->setText(QStringLiteral("..."));
}

// ---- header entry and line entry ----

void FrmMvVentas::DetalleOn(bool Off) {
    if (Off) {
        controles_.UtilKov1->FijaBotonEnabled(QStringLiteral("Planilla"), true);
        for (QLineEdit* c : controles_.txtfields) c->setEnabled(!documento.mEncabezadoBloqueado);
        controles_.UtilKov1->setNuevoEnabled(false);
        controles_.UtilKov1->setCancelarEnabled(true);
        controles_.UtilKov1->FijaBotonEnabled(QStringLiteral("Borrar"), false);
        controles_.UtilKov1->setGrabarEnabled(true);
        controles_.UtilKov1->setCerrarEnabled(false);
        for (const char* campo : {"Fecha", "IDCOND_CPRA_VTA", "Nombre", "DOMICILIO", "IDPROVINCIA", "CODIGOPOSTAL",
                                  "LOCALIDAD", "TELEFONO", "CONDICIONIVA", "DOCUMENTONUMERO"})
            Caja(QString::fromLatin1(campo))->setEnabled(true);
    } else {
        for (QLineEdit* c : controles_.txtfields) c->setEnabled(false);
        controles_.FrmEnc->setEnabled(true);
        Caja(QStringLiteral("CUENTA"))->setEnabled(true);
        controles_.UtilKov1->setNuevoEnabled(true);
        controles_.UtilKov1->FijaBotonEnabled(QStringLiteral("Borrar"), false);
        controles_.UtilKov1->setGrabarEnabled(false);
        controles_.UtilKov1->setCancelarEnabled(false);
        controles_.UtilKov1->setCerrarEnabled(true);
    }
    if (!modo.mComodato) controles_.CmbTC->setEnabled(true);
    controles_.TbrCargaCpte->setEnabled(Off);
    controles_.TbarImp->setEnabled(Off);
    controles_.UtilKov1->FijaBotonEnabled(QStringLiteral("Reporte"), true);
    const QString tc = FNTC();
    for (const char* campo : {"AP_SUCURSAL", "AP_NUMERO", "AP_LETRA"})
        Caja(QString::fromLatin1(campo))->setEnabled(!IgualTexto(tc, "FC") && !modo.mModificacionFacturas);
    controles_.TbrCargaCpte->setVisible(Utilidades::EstaEnLista(tc, {QStringLiteral("FC"), QStringLiteral("FP"), QStringLiteral("RM"),
                                                          QStringLiteral("TKFC"), QStringLiteral("NP")}));
    Boton(controles_.TbrCargaCpte, 5)->setVisible(false);
    Boton(controles_.TbrCargaCpte, 6)->setVisible(false);
    if (IgualTexto(tc, "RM")) {
        Boton(controles_.TbrCargaCpte, 2)->setVisible(false);
        Boton(controles_.TbrCargaCpte, 3)->setVisible(false);
    } else if (IgualTexto(tc, "FC")) {
        if (EsCuentaCentroDistribucion(TextoCaja(QStringLiteral("CUENTA")), documento.mCuentaCtroDist))
            Boton(controles_.TbrCargaCpte, 4)->setVisible(false);
        Boton(controles_.TbrCargaCpte, 5)->setVisible(true);
        Boton(controles_.TbrCargaCpte, 6)->setVisible(true);
    } else if (IgualTexto(tc, "NP")) {
        for (int b : {2, 3, 4}) Boton(controles_.TbrCargaCpte, b)->setVisible(false);
    } else {
        Boton(controles_.TbrCargaCpte, 3)->setVisible(true);
        Boton(controles_.TbrCargaCpte, 4)->setVisible(true);
    }
    if (modo.mDebitosProveedores) {
        controles_.TbrCargaCpte->setVisible(true);
        controles_.TbrCargaCpte->setEnabled(true);
        Boton(controles_.TbrCargaCpte, 5)->setVisible(true);
        for (int b : {4, 3, 2, 1}) Boton(controles_.TbrCargaCpte, b)->setVisible(false);
    }
    controles_.FrmDetalle->setEnabled(Off);
    controles_.FrmObserv->setEnabled(Off);
    Caja(QStringLiteral("CONCEPTO"))->setEnabled(true);
    if (IgualTexto(tc, "NCFP") || IgualTexto(tc, "FP")) {
        for (QCheckBox* c : {controles_.ChkServiciosExentos, controles_.ChkInsumosExentos, controles_.ChkOtrosExentos}) c->setChecked(!documento.mRobaIvaProforma);
    }
    if (mFacturaAnticipo) {
        controles_.TbrCargaCpte->setVisible(false);
        controles_.SSTab1->setTabVisible(0, false);
        controles_.SSTab1->setTabVisible(1, false);
        controles_.SSTab1->setTabVisible(2, true);
    } else {
        controles_.SSTab1->setTabVisible(0, documento.mUsaServicios);
        controles_.SSTab1->setTabVisible(1, documento.mUsaArticulos);
        controles_.SSTab1->setTabVisible(2, documento.mUsaOtrosConceptos);
    }
    Caja(QStringLiteral("PorcRecargo"))->setEnabled(usuario_.Derechos().Recargos);
    Caja(QStringLiteral("CLASEPR"))->setEnabled(gVModificaCPrecio);
    Caja(QStringLiteral("IDLISTA"))->setEnabled(modo.mDevolucionProveedores ? true : carga.mModificaListaPrecios);
    Caja(QStringLiteral("IDCOND_CPRA_VTA"))->setEnabled(usuario_.UsuarioModificaCondicionVenta(gUsuarioLogeado));
}
