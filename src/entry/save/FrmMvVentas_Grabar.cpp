// The entry window's save: the window hands its header boxes, line stores, totals and state to
// the save object and takes back what the save leaves in them.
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

}  // namespace

FuenteVentana::FuenteVentana(FrmMvVentas& w) : w_(w), e_(w.Grabacion()) {}

bool FuenteVentana::CreditoExcedido(const QString& Cuenta) {
    w_.documento.mCreditoVerificado = false;
    return w_.CreditoExcedido(Cuenta);
}

bool FuenteVentana::ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) {
    const bool ok = w_.ClaveAutorizacion(TC, SucNroLetra);
    // Asked during the save: the approval given now is taken by this save too.
    e_.mSolicitudesAprobadas = w_.documento.mSolicitudesAprobadas;
    return ok;
}

QString FuenteVentana::TipoImpresion() { return w_.TipoGrabar(); }

void FuenteVentana::Detalle(const QString& texto) {
    if (w_.Controles().lblDetalle) w_.Controles().lblDetalle->setText(texto);
}

QString FuenteVentana::Campo(const QString& campo) {
    // A field the window has no box for reads as empty.
    try {
        return w_.TextoCaja(campo);
    } catch (...) {
        return QString();
    }
}

void FuenteVentana::FijaCampo(const QString& campo, const QString& texto) {
    try {
        w_.FijaCaja(campo, texto);
    } catch (...) {
    }
}

QString FuenteVentana::FNTC() { return CodigoDeTipo(w_.Controles().CmbTC ? w_.Controles().CmbTC->currentText() : QString(), e_); }

FlexGrid* FuenteVentana::Grilla(int numero) {
    return numero == 1 ? w_.Controles().MSFlexGrid1 : numero == 2 ? w_.Controles().MSFlexGrid2 : w_.Controles().MSFlexGrid3;
}

clsTotales& FuenteVentana::Totales() { return w_.TotalesDocumento(); }

void FuenteVentana::Toma() {
    static_cast<ModoComprobante&>(e_) = w_.modo;
    static_cast<AjustesCarga&>(e_) = w_.ajustes;
    e_.mHayError = w_.mHayError;
    e_.mReintentaGrabar = w_.grabar.mReintentaGrabar;
    e_.mSolicitudesAprobadas = w_.documento.mSolicitudesAprobadas;
    e_.mAutorizacionPerdida = false;
    e_.mAlta = w_.documento.mAlta;
    e_.mModificacion = w_.documento.mModificacion;
    e_.mProformaSinRegistracion = w_.documento.mFacturaProformaSinRegistracion;
    e_.mBloqueado = w_.documento.mBloqueada;
    e_.mMoneda = w_.documento.mMoneda.isEmpty() ? QStringLiteral("1") : w_.documento.mMoneda;
    e_.mCotizacion = w_.documento.mCotizacion;
    e_.mPideNroReparto = w_.documento.mPideNroReparto;
    e_.mChofer = w_.documento.mChofer;
    e_.mFechaEntrega = w_.documento.mFechaEntrega;
    e_.mLugarEntrega = w_.documento.mLugarEntrega;
    // Kept as it stands: a loaded carrier's name is padded to its width.
    e_.mTransporte = w_.documento.mTransporte;
    // Lines of a delivery note that left with a trip: the trip is the note's.
    e_.mRepartoDelOrigen = w_.Bloqueos().mCargaDeReparto;
    e_.mIdRepartoOrigen = w_.pendientes.mIdReparto;
    e_.mFacturaAnticipo = w_.mFacturaAnticipo;
    e_.gUnegocioDestino = w_.gUnegocioDestino;
    e_.ChkReparto = Valor(w_.Controles().ChkReparto);
    e_.txtReparto = w_.Controles().txtReparto ? w_.Controles().txtReparto->text() : QString();
    e_.lblTC = w_.Controles().lblTC ? w_.Controles().lblTC->text() : QString();
    e_.lblDescVencimiento = w_.Controles().lblDescVencimiento ? w_.Controles().lblDescVencimiento->text() : QString();
    e_.LblDestinoDefault = w_.Controles().LblDestinoDefault ? w_.Controles().LblDestinoDefault->text() : QString();
    e_.CmbMonedaVisible = w_.Controles().CmbMoneda && !w_.Controles().CmbMoneda->isHidden();
    e_.CmbMonedaIndice = w_.Controles().CmbMoneda ? w_.Controles().CmbMoneda->currentIndex() : 0;
    e_.CmbTC = w_.Controles().CmbTC ? w_.Controles().CmbTC->currentText() : QString();
    e_.TbarImpBoton1 = w_.Controles().TbarImp ? w_.ValorBoton(w_.Controles().TbarImp, 1) : 0;
    e_.ChkServiciosExentos = Valor(w_.Controles().ChkServiciosExentos);
    e_.ChkInsumosExentos = Valor(w_.Controles().ChkInsumosExentos);
    e_.ChkOtrosExentos = Valor(w_.Controles().ChkOtrosExentos);
    e_.mZona = w_.grabar.mZonaEntrega;
    e_.mUsaImpresoraFiscal = w_.grabar.mUsaImpresoraFiscal;
    e_.mPuntoVentaElectronico = w_.mPuntoVentaElectronico;
    e_.mCpteGenerado = w_.grabar.mCpteGenerado;
    e_.mCpteElectronico = w_.grabar.mCpteElectronico;
    e_.mFinalizaNotaPedido = w_.grabar.mFinalizaPedido;
    e_.mNotaPedidoConPendientes = w_.grabar.mQuedanPendientes;
    e_.mNCPESql = w_.grabar.mSqlDevolucion;
    e_.mNCPESentencias = w_.grabar.mSentenciasDevolucion;
    e_.mNCPESucursal = w_.grabar.mSucNCPE;
    e_.mNCPENumero = w_.grabar.mNroNCPE;
    e_.mNCPELetra = w_.grabar.mLetraNCPE;
    e_.mNCPEAsiento = w_.grabar.mAsientoNCPE;
    e_.mBonosRecepcionados = w_.grabar.mBonosRecepcionados;
    e_.AutoFacturaAdicionales = w_.AutoFacturaAdicionales;
    e_.AutoFacturaAgregaOT = w_.AutoFacturaAgregaOT;
    e_.mCargados = w_.carga.mCargaCpte.Cargados;
}

void FuenteVentana::Devuelve() {
    w_.mHayError = e_.mHayError;
    w_.grabar.mReintentaGrabar = e_.mReintentaGrabar;
    w_.documento.mSolicitudesAprobadas = e_.mSolicitudesAprobadas;
    // An approval the save could not take is asked again: the line's discount too.
    if (e_.mAutorizacionPerdida) w_.mValidacion.Cliente.DtoAutorizado = false;
    w_.documento.mMoneda = e_.mMoneda;
    w_.documento.mCotizacion = e_.mCotizacion;
    w_.documento.mFechaEntrega = e_.mFechaEntrega;
    w_.documento.mLugarEntrega = e_.mLugarEntrega;
    // The header row may close the source order for good (a mill desk always does).
    w_.grabar.mFinalizaPedido = e_.mFinalizaNotaPedido;
    w_.grabar.mQuedanPendientes = e_.mNotaPedidoConPendientes;
    // The numbers the save gave the pending credit note.
    w_.grabar.mNroNCPE = e_.mNCPENumero;
    w_.grabar.mAsientoNCPE = e_.mNCPEAsiento;
    w_.grabar.mBonosRecepcionados = e_.mBonosRecepcionados;
    if (w_.Controles().lblDescVencimiento) w_.Controles().lblDescVencimiento->setText(e_.lblDescVencimiento);
    // What was loaded is saved: a second save of the same entry starts from its own rows.
    if (!e_.mHayError) w_.carga.mCargaCpte.Cargados.clear();
}

EstadoGrabacion& FrmMvVentas::Grabacion() {
    if (!mGrabacion) mGrabacion = std::make_shared<EstadoGrabacion>();
    return *mGrabacion;
}

clsTotales& FrmMvVentas::TotalesDocumento() { return Totales(); }

void FrmMvVentas::ActualizarDatos() {
    FuenteVentana fuente(*this);
    fuente.Toma();
    GrabacionComprobante grabacion(fuente);
    grabacion.Ejecuta();
    fuente.Devuelve();
}
