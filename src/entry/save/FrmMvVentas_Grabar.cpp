// The entry window's save: the window hands the save its header boxes, line stores, totals and
// controls, and its own state parts by reference.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include "entry/save/FuenteVentana.h"
#include "entry/save/GrabacionComprobante.h"
#include "entry/startup/FrmMvVentas.h"
#include "lines/FlexGrid.h"
#include "pricing/clsTotales.h"

namespace {

int Valor(const QCheckBox* c) {
    if (!c) return 0;
    switch (c->checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
    }
}

QString Texto(const QLabel* l) { return l ? l->text() : QString(); }

}  // namespace

FuenteVentana::FuenteVentana(FrmMvVentas& w) : w_(w), e_(w.Grabacion()) {}

bool FuenteVentana::CreditoExcedido(const QString& Cuenta) {
    w_.documento.mCreditoVerificado = false;
    return w_.Credito().CreditoExcedido(Cuenta);
}

bool FuenteVentana::ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) {
    // Asked during the save: the approval given now is in the document's list, which this save
    // takes too.
    return w_.ClaveAutorizacion(TC, SucNroLetra);
}

QString FuenteVentana::TipoImpresion() { return w_.TipoGrabar(); }

void FuenteVentana::Detalle(const QString& texto) {
    if (w_.Controles().lblDetalle) w_.Controles().lblDetalle->setText(texto);
}

QString FuenteVentana::Campo(const QString& campo) {
    // A field the window has no box for reads as empty.
    try {
        return w_.Cabecera().TextoCaja(campo);
    } catch (...) {
        return QString();
    }
}

void FuenteVentana::FijaCampo(const QString& campo, const QString& texto) {
    try {
        w_.Cabecera().FijaCaja(campo, texto);
    } catch (...) {
    }
}

QString FuenteVentana::FNTC() { return CodigoDeTipo(CmbTC(), e_); }

FlexGrid* FuenteVentana::Grilla(int numero) {
    return numero == 1 ? w_.Controles().MSFlexGrid1 : numero == 2 ? w_.Controles().MSFlexGrid2 : w_.Controles().MSFlexGrid3;
}

clsTotales& FuenteVentana::Totales() { return w_.TotalesDocumento(); }

int FuenteVentana::ChkReparto() { return Valor(w_.Controles().ChkReparto); }
QString FuenteVentana::TxtReparto() { return w_.Controles().txtReparto ? w_.Controles().txtReparto->text() : QString(); }
QString FuenteVentana::LblTC() { return Texto(w_.Controles().lblTC); }
QString FuenteVentana::LblDescVencimiento() { return Texto(w_.Controles().lblDescVencimiento); }

void FuenteVentana::FijaLblDescVencimiento(const QString& texto) {
    if (w_.Controles().lblDescVencimiento) w_.Controles().lblDescVencimiento->setText(texto);
}

QString FuenteVentana::LblDestinoDefault() { return Texto(w_.Controles().LblDestinoDefault); }
bool FuenteVentana::CmbMonedaVisible() { return w_.Controles().CmbMoneda && !w_.Controles().CmbMoneda->isHidden(); }
int FuenteVentana::CmbMonedaIndice() { return w_.Controles().CmbMoneda ? w_.Controles().CmbMoneda->currentIndex() : 0; }
QString FuenteVentana::CmbTC() { return w_.Controles().CmbTC ? w_.Controles().CmbTC->currentText() : QString(); }
int FuenteVentana::TbarImpBoton1() { return w_.Controles().TbarImp ? w_.Controles().ValorBoton(w_.Controles().TbarImp, 1) : 0; }
int FuenteVentana::ChkServiciosExentos() { return Valor(w_.Controles().ChkServiciosExentos); }
int FuenteVentana::ChkInsumosExentos() { return Valor(w_.Controles().ChkInsumosExentos); }
int FuenteVentana::ChkOtrosExentos() { return Valor(w_.Controles().ChkOtrosExentos); }
bool FuenteVentana::RepartoDelOrigen() { return w_.Bloqueos().mCargaDeReparto; }

EstadoGrabacion& FrmMvVentas::Grabacion() {
    if (!mGrabacion)
        mGrabacion = std::make_shared<EstadoGrabacion>(modo, ajustes, documento, grabar, mHayError, pendientes_.Estado().mIdReparto,
                                                       parametros.gUnegocioDestino, elegido.mPuntoVentaElectronico, parametros.AutoFacturaAdicionales,
                                                       parametros.AutoFacturaAgregaOT, carga.mCargaCpte.Cargados);
    return *mGrabacion;
}

clsTotales& FrmMvVentas::TotalesDocumento() { return Totales(); }

void FrmMvVentas::ActualizarDatos() {
    Grabacion().mAutorizacionPerdida = false;
    FuenteVentana fuente(*this);
    GrabacionComprobante grabacion(fuente);
    grabacion.Ejecuta();
    // An approval the save could not take is asked again: the line's discount too.
    if (Grabacion().mAutorizacionPerdida) mValidacion.Cliente.DtoAutorizado = false;
    // What was loaded is saved: a second save of the same entry starts from its own rows.
    if (!mHayError) carga.mCargaCpte.Cargados.clear();
}
