// The chosen document type's code, and preparing the header for it: counter-sale account, link caption,
// exemptions, delivery-trip box, order taking, the account side, transport notes, the print
// destination and the numbering.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/ModosVentana.h"
#include "lines/TipoComprobante.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "printing/output/ImpresoraComprobante.h"

namespace {
// Works out the type code behind the current list entry, then brings the header controls, the
// account side, the print destination and the numbering into line with it. FNTC gathers flags and
// points of sale from the window's state groups and leaves the decision to the free ::FNTC, which
// may also hand back a point of sale for the header. DetalleAplicacion asks for that code once and
// bases its later branches on it. Its order matters, because later steps overrule the
// delivery-trip box set by earlier ones.
bool SI(const char* clave) { return EsSI(Cfg(QString::fromLatin1(clave))); }
}  // namespace

// The chosen entry's type code; a counter or electronic entry may move the point of sale.
QString FrmMvVentas::FNTC() {
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // new one goes in at its declared place.
    EstadoTipoComprobante e{.mFacturaContado = grabar.mFacturaContado,
                            .mFacturaYRemito = grabar.mFacturaYRemito,
                            .mFacturaAnticipo = elegido.mFacturaAnticipo,
                            .mRemitoTransporte = grabar.mRemitoTransporte,
                            .mSucursal9999 = elegido.mSucursal9999,
                            .mRemitoTR = modo.mRemitoTR,
                            .mCpteElectronico = grabar.mCpteElectronico,
                            .mSoloRemitos = modo.mSoloRemitos,
                            .mSucursalElectronica = elegido.mSucursalElectronica,
                            .mSucursalActual = elegido.mPuntoVenta,
                            .mSucursalElegida = elegido.mPuntoVentaElegido};
    QString sucursal;  // stays null unless the header box is to change
    // The leading :: reaches the free function; the bare name would find this member instead. A
    // list or label that does not exist yet is read as empty text.
    const QString tc = ::FNTC(controles_.CmbTC ? controles_.CmbTC->currentText() : QString(), controles_.LblUneg ? controles_.LblUneg->text() : QString(), e,
                              elegido.esElectronica, sucursal);
    // Null means "leave the box alone"; an empty but non-null text is still written.
    if (!sucursal.isNull()) cabecera_.FijaCaja(QStringLiteral("SUCURSAL"), sucursal);
    return tc;
}

// Runs on a click in the type list and again after CmbTC_KeyDown, so it can run several times for
// the same entry.
void ModosVentana::DetalleAplicacion() {
    QLineEdit* cuenta = w_.Cabecera().Caja(QStringLiteral("CUENTA"));
    const QString consumidorFinal = Cfg(QStringLiteral("CuentaConsunmidorFinal")).trimmed();
    QString porDefecto = consumidorFinal;
    if (w_.modo.mSoloNotasPedidoCD) {
        // This mode overwrites the account whatever the box held; the steps further down only fill
        // a box that is blank or still shows the title.
        porDefecto = w_.documento.mCuentaCtroDist;
        cuenta->setText(w_.documento.mCuentaCtroDist);
    }
    // More than a read: FNTC can rewrite the SUCURSAL box on the way.
    const QString tc = w_.FNTC();
    // Compares the list's own code, not tc. The cash test below wants tc to be FC or TKFC while
    // this is true, so the two codes can differ.
    const bool facturaContado = IgualTexto(ModosVentana::CodigoDeEntrada(w_.Controles().CmbTC->currentText()), "FC-C");
    // Reads the box at each call, so the second use below sees what the first one wrote.
    const auto vaciaOTitulo = [&] {
        const QString t = cuenta->text().trimmed();
        return t.isEmpty() || t.compare(gTituloClientes.trimmed(), Qt::CaseInsensitive) == 0;
    };
    // Stays null when no label is bound to the field, hence the checks before use; with several,
    // the last one wins.
    QLabel* titulo = nullptr;
    for (QLabel* l : w_.Controles().lblTitulo)
        if (IgualTexto(controles::DataField(l), "Aplicacion")) titulo = l;
    if (Utilidades::EstaEnLista(tc, {QStringLiteral("FC"), QStringLiteral("FP"), QStringLiteral("TK"), QStringLiteral("TKFC")})) {
        if (titulo) titulo->setText(QStringLiteral("Cpte Asoc."));
        if (w_.Controles().lblAplicacion) w_.Controles().lblAplicacion->setText(QStringLiteral("Cpte Asoc."));
        w_.Controles().lblTC->setVisible(true);
        // TK takes the default account outright, FC and TKFC only for a cash entry. With no
        // final-consumer account configured, porDefecto can be empty, and this then clears a
        // leftover title from the box.
        if ((IgualTexto(tc, "TK") || ((IgualTexto(tc, "FC") || IgualTexto(tc, "TKFC")) && facturaContado)) && vaciaOTitulo()) cuenta->setText(porDefecto);
    } else {
        if (titulo) titulo->setText(QStringLiteral("Aplicacion"));
        if (w_.Controles().lblAplicacion) w_.Controles().lblAplicacion->setText(QStringLiteral("Aplicacion"));
        w_.Controles().lblTC->setVisible(false);
    }
    // Covers the remaining types, but only when the account is configured; an account already
    // typed is kept.
    if (!consumidorFinal.isEmpty() && vaciaOTitulo()) cuenta->setText(porDefecto);
    if (IgualTexto(tc, "FP"))
        for (QCheckBox* c : {w_.Controles().ChkServiciosExentos, w_.Controles().ChkInsumosExentos, w_.Controles().ChkOtrosExentos}) c->setChecked(true);
    // With the setting on, the box is ticked and locked; otherwise it is unlocked and keeps
    // whatever tick it had.
    const auto repartoVisible = [this] {
        w_.Controles().ChkReparto->setVisible(true);
        if (SI("FijarEgresoPorReparto")) {
            w_.Controles().ChkReparto->setChecked(true);
            w_.Controles().ChkReparto->setEnabled(false);
        } else {
            w_.Controles().ChkReparto->setEnabled(true);
        }
    };
    // Unticks as well as hides, so a hidden box does not keep a tick the clerk cannot see.
    const auto repartoOculto = [this] {
        w_.Controles().ChkReparto->setChecked(false);
        w_.Controles().ChkReparto->setVisible(false);
    };
    if (w_.Edicion().EsEgresoStock(tc)) {
        if (SI("UsaModuloRepartos")) repartoVisible();
        else repartoOculto();
    } else if (SI("IncluirEnRepartoNC") && SI("UsaModuloRepartos") && (IgualTexto(tc, "NC") || IgualTexto(tc, "NCFP"))) {
        // Credit notes need both settings: an NC with UsaModuloRepartos on but IncluirEnRepartoNC
        // off falls to the last branch and hides the box.
        repartoVisible();
    } else {
        repartoOculto();
    }
    w_.Controles().Boton(w_.Controles().TBPedidos, 1)->setEnabled(IgualTexto(tc, "NP"));
    const QString& palabra = gParametroAdicional;
    // The lengths 18, 19 and 21 are those of the words themselves, so the parameter may carry more
    // text after them. For these three, the account side stays as it was.
    if (!IgualTexto(palabra.left(18), "DebitosProveedores") && !IgualTexto(palabra.left(19), "EDebitosProveedores") &&
        !IgualTexto(palabra.left(21), "DevolucionProveedores")) {
        // The phrase has 26 characters; the cut at 30 takes in padding, which trimmed() removes.
        w_.elegido.mCuentaProveedor = IgualTexto(w_.Controles().CmbTC->currentText().left(30).trimmed(), "Factura por Cuenta y Orden") && IgualTexto(tc, "FC");
        // The tables and the list type follow one flag, so they change sides together and return
        // to customers with the next ordinary type.
        w_.modo.mTablaCuentas = w_.elegido.mCuentaProveedor ? QStringLiteral("VT_Proveedores") : QStringLiteral("VT_Clientes");
        w_.elegido.mTipoLista = w_.elegido.mCuentaProveedor ? QStringLiteral("C") : QStringLiteral("V");
        w_.modo.mTablaMotivos = w_.elegido.mCuentaProveedor ? QStringLiteral("V_TA_MotivoCpra") : QStringLiteral("V_TA_MotivoVta");
    }
    // Placed after the type rules to overrule them; the transport block below can still hide the
    // box again.
    if (w_.modo.mRemitosReparto) {
        w_.Controles().ChkReparto->setEnabled(false);
        w_.Controles().ChkReparto->setChecked(true);
        w_.Controles().ChkReparto->setVisible(true);
    }
    // Transport notes: the menu the start-up mode showed stays as it was otherwise.
    if (w_.modo.mRemitoTR) {
        repartoOculto();
        w_.Controles().mnuFacturasTr->setVisible(true);
        w_.Controles().Boton(w_.Controles().TbrCargaCpte, 8)->setVisible(true);
    }
    // FP and TK give X and other types B, but transport mode replaces either with R.
    QString letra = IgualTexto(tc, "FP") || IgualTexto(tc, "TK") ? QStringLiteral("X") : QStringLiteral("B");
    if (w_.modo.mRemitoTR) letra = QStringLiteral("R");
    // One copy and an empty destination in: only the destination is shown.
    QString impresora, destino, equipoUsuario;
    short copias = 1;
    ObtieneImpresoraComprobante(tc, letra, impresora, copias, destino, equipoUsuario);
    // CargaMonedaCotizacion compares the first 28 characters of this label with "Destino:
    // Controlador Fiscal:", so the prefix must keep its exact wording.
    w_.Controles().LblDestinoDefault->setText(QStringLiteral("Destino: ") + destino);
    // Comes last, once FNTC has had its chance to change the point of sale; internal processes
    // skip it.
    if (!w_.mProcesoInterno) w_.Cabecera().AsignarNumeroComprobante(false);
}
