// The customer account and sale condition on the entry window: its customer state copied into
// the validation state and back, and the window routines the two cases call.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include "entry/checks/Descuentos.h"
#include "entry/records/ClaveAutorizacion.h"
#include "entry/validation/LineasDeVentana.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/VentanaDeFrm.h"
#include "lines/ClsCmnCptes.h"
#include "payment/means/CamposDialogo.h"
#include "pricing/clsTotales.h"

namespace {
// A colour as the program keeps it; "&H80..." names a system colour (the button face here).
QColor ColorDe(long long valor, const QWidget* w) {
    if (valor & 0x80000000LL) return w->palette().color(QPalette::Button);
    return pago::ColorVB(static_cast<int>(valor & 0xFFFFFF));
}
}  // namespace

void VentanaDeFrm::ClienteDeVentana() {
    EstadoCliente& c = Estado().Cliente;
    c.CuentaAnterior = f_.documento.mCuentaAnterior;
    c.UnegocioDestino = f_.parametros.gUnegocioDestino;
    c.CodPoliticaPendiente = f_.documento.mExcepcionPolitica;
    // The delivery place typed since stays when the account is checked again.
    c.LugarEntrega = f_.documento.mLugarEntrega;
    // A loaded document's carrier stays until an account is accepted again.
    c.Transporte = f_.documento.mTransporte;
    c.ChkServiciosExentos = f_.Controles().ChkServiciosExentos->isChecked() ? 1 : 0;
    c.ChkInsumosExentos = f_.Controles().ChkInsumosExentos->isChecked() ? 1 : 0;
    c.ChkOtrosExentos = f_.Controles().ChkOtrosExentos->isChecked() ? 1 : 0;
    c.ChkReparto = f_.Controles().ChkReparto->isChecked() ? 1 : 0;
    c.ChkRepartoDisponible = f_.Controles().ChkReparto->isEnabled() || f_.Controles().ChkReparto->isVisible();
    c.Vencimiento = f_.Controles().lblDescVencimiento->text();
}

void VentanaDeFrm::ClienteAVentana() {
    EstadoValidacion& st = Estado();
    EstadoCliente& c = st.Cliente;
    f_.documento.mCuentaAnterior = c.CuentaAnterior;
    f_.parametros.gUnegocioDestino = c.UnegocioDestino;
    f_.documento.mCuentaPrincipal = c.CuentaPrincipal;
    f_.documento.mTransporte = c.Transporte;
    f_.documento.mLugarEntrega = c.LugarEntrega;
    f_.documento.mExcepcionPolitica = c.CodPoliticaPendiente;
    f_.Lineas().FijaTotalUnidades(c.TotalUnidades);
    f_.Controles().ChkServiciosExentos->setChecked(c.ChkServiciosExentos == 1);
    f_.Controles().ChkInsumosExentos->setChecked(c.ChkInsumosExentos == 1);
    f_.Controles().ChkOtrosExentos->setChecked(c.ChkOtrosExentos == 1);
    f_.Controles().ChkReparto->setChecked(c.ChkReparto == 1);
    f_.Controles().lblDescVencimiento->setText(c.Vencimiento);
    if (!c.ColorClasificacion.isEmpty()) {
        f_.Controles().LblClasificacion->setAutoFillBackground(true);
        QLabel* l = f_.Controles().LblClasificacion;
        const QPalette actual = l->palette();
        QPalette p = actual;
        p.setColor(QPalette::Window, ColorDe(c.ColorStrip, l));
        // Every field check brings the customer back to the window: a palette already set to
        // the same colours is left as it is (setting it again would change nothing).
        if (!(l->testAttribute(Qt::WA_SetPalette) && p == actual && p.resolveMask() == actual.resolveMask())) l->setPalette(p);
    }
    if (f_.Controles().TBPedidos->actions().size() >= 2) f_.Controles().Boton(f_.Controles().TBPedidos, 2)->setEnabled(c.Reposicion);
    if (c.FijarFecha) f_.Controles().FijaValorBoton(f_.Controles().TbarImp, 2, 1);
    if (c.FijarCliente) f_.Controles().FijaValorBoton(f_.Controles().TbarImp, 3, 1);
    c.FijarFecha = c.FijarCliente = false;
    if (!c.Caption.isEmpty()) {
        f_.setWindowTitle(c.Caption);
        c.Caption.clear();
    }
}

void VentanaDeFrm::DetalleOn(bool Off) {
    Estado().Cliente.EnLineas = Off;
    f_.Cabecera().DetalleOn(Off);
}

void VentanaDeFrm::Blanquea_Encabezado() { f_.Cabecera().Blanquea_Encabezado(); }

bool VentanaDeFrm::CondicionVendedorValido() { return f_.Credito().CondicionVendedorValido(); }

int VentanaDeFrm::CuentaLineas(double& TotalUnidades) {
    int tareas = 0, articulos = 0, otros = 0;
    return ClsCmnCptes().CuentaItems(f_.Controles().MSFlexGrid1, f_.Controles().MSFlexGrid2, f_.Controles().MSFlexGrid3, tareas, articulos, otros, TotalUnidades);
}

bool VentanaDeFrm::SeleccionaTipo(const QString& texto) {
    const int i = f_.Controles().CmbTC->findText(texto, Qt::MatchFixedString);
    // A list without the entry keeps the type chosen.
    if (i < 0) return false;
    f_.Controles().CmbTC->setCurrentIndex(i);
    return true;
}

QString VentanaDeFrm::TextoTipo() { return f_.Controles().CmbTC->currentText(); }

DescuentosDocumento VentanaDeFrm::Descuentos() {
    const clsTotales& t = f_.Totales();
    DescuentosDocumento d;
    d.Descuento = t.mDescuento;
    d.Porc[0] = t.MPorcMDescuento1;
    d.Porc[1] = t.MPorcMDescuento2;
    d.Porc[2] = t.MPorcMDescuento3;
    d.Porc[3] = t.MPorcMDescuento4;
    d.Porc[4] = t.MPorcMDescuento5;
    d.Articulos = t.mDescuento2;
    return d;
}

bool VentanaDeFrm::ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) {
    // The approval window lists the exception this check left pending.
    return PideClave(Estado().Cliente.CodPoliticaPendiente, TC, SucNroLetra);
}

bool VentanaDeFrm::PideClave(const QString& excepcion, const QString& TC, const QString& SucNroLetra) {
    const QLineEdit* cuenta = f_.Cabecera().CajaSiHay(QStringLiteral("CUENTA"));
    return registros::ClaveAutorizacion({f_.documento.mSolicitudesClave, f_.documento.mSolicitudesAprobadas},
                                        {excepcion, f_.Controles().MSFlexGrid2, [this] { return f_.FNTC(); }, &f_,
                                         cuenta ? cuenta->text().trimmed() : QString(), f_.Totales().mTotal},
                                        TC, SucNroLetra);
}

QString VentanaDeFrm::PrecioForzadoConClave() {
    struct ConClave : VentanaDeFrm {
        explicit ConClave(FrmMvVentas& f) : VentanaDeFrm(f), w(f) {}
        bool ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) override {
            const bool ok = PideClave(QStringLiteral("03"), TC, SucNroLetra);
            w.documento.mExcepcionPolitica.clear();
            return ok;
        }
        FrmMvVentas& w;
    };
    ConClave ventana(f_);
    QString mensaje;
    ::AnalizaPrecioForzado(ventana, mensaje);
    return mensaje;
}
