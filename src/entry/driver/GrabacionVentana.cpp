// The save command's database update step: the window locked while the save runs, final
// prices turned into untaxed prices and back, the credit-note balance notice, and the save
// itself, with the window handing it its header boxes, line stores, totals and controls, and its
// own state parts by reference.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QToolBar>

#include "access/Sesion.h"
#include "entry/driver/ControlesGrabar.h"
#include "entry/driver/FuenteVentana.h"
#include "entry/driver/PreGrabacionVentana.h"
#include "entry/driver/VentanaGrabar.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/pending/PendientesVentana.h"
#include "entry/save/GrabacionComprobante.h"
#include "entry/validation/CabeceraPorCampo.h"
#include "entry/validation/ValidacionVentana.h"
#include "ledger/posting/ModAsientos.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "ui/actionbar/UtilKov.h"

namespace {
// Does nothing for a missing label. A QLabel doesn't paint its palette's Window colour by itself,
// so automatic background filling is switched on before the colour is set.
void Colorea(QLabel* l, const char* color, const QString& texto) {
    if (!l) return;
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(QLatin1String(color)));
    l->setPalette(p);
    l->setText(texto);
}

// Gives the tick as the number the save reads: 0 unticked, 1 ticked, 2 partly ticked. A box the
// window lacks reads as unticked.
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

void PreGrabacionVentana::ActualizaBaseDatos() {
    // The label is made once, hidden, and kept among the window's controls, so the save's calls to
    // Detalle have somewhere to write their progress.
    if (!w_.Controles().lblDetalle) {
        w_.Controles().lblDetalle = new QLabel(w_.Ventana());
        w_.Controles().lblDetalle->setObjectName(QStringLiteral("lblDetalle"));
        w_.Controles().lblDetalle->hide();
    }
    // The header frame and the tabs may be absent and are tested here and again when they are
    // enabled; UtilKov1 is used without a test, so it must exist before this runs.
    if (w_.Controles().FrmEnc) w_.Controles().FrmEnc->setEnabled(false);
    if (w_.Controles().SSTab1) w_.Controles().SSTab1->setEnabled(false);
    w_.Controles().UtilKov1->setBarraHabilitada(false);
    w_.Controles().UtilKov1->setGrabarEnabled(false);
    w_.Controles().UtilKov1->setCancelarEnabled(false);
    w_.Controles().lblDetalle->setText(QStringLiteral("Actualizando base de datos... "));
    // From here until the second call the article grid holds the converted prices, and the save
    // reads that same grid through FuenteVentana::Grilla(2). The conversion must therefore come
    // before ActualizarDatos.
    ConviertePreciosFinales(false);
    Colorea(w_.Controles().LblMsj, "#FFFFFF", QStringLiteral("Actualizando Servidor.."));
    // Only a credit note made from an invoice is compared with a balance: the window's type label
    // must be FC and the type being saved NC. The AP_ fields identify the invoice it is applied
    // to.
    if (w_.Controles().lblTC && EsCodigoRecortado(w_.Controles().lblTC->text(), "FC") && EsCodigoRecortado(w_.TipoGrabar(), "NC")) {
        const Currency saldo = ObtieneSaldoCpte(
            w_.Cabecera().CampoSeguro(QStringLiteral("CUENTA")).trimmed(), Utilidades::AjustaLargo(w_.Controles().lblTC->text().trimmed(), 4),
            w_.Cabecera().CampoSeguro(QStringLiteral("AP_SUCURSAL")).trimmed(), w_.Cabecera().CampoSeguro(QStringLiteral("AP_NUMERO")),
            w_.Cabecera().CampoSeguro(QStringLiteral("AP_LETRA")));
        // This only informs, and the save goes on after the message. With a balance of 800 and a
        // total of 1000 it is shown; with both at 1000 it is not.
        if (saldo < w_.Totales().mTotal)
            dlg::MsgBox(QStringLiteral("El saldo de la factura ") + w_.Cabecera().CampoSeguro(QStringLiteral("AP_SUCURSAL")).trimmed() +
                            w_.Cabecera().CampoSeguro(QStringLiteral("AP_NUMERO")) + w_.Cabecera().CampoSeguro(QStringLiteral("AP_LETRA")) +
                            QStringLiteral(" es ") + vb::CStr(saldo) + QStringLiteral("\r\n") +
                            QStringLiteral("Este saldo es inferior a la NC que esta generando, el sistema ajustara la "
                                           "aplicacion al saldo pendiente"),
                        dlg::vbInformation, QStringLiteral("Atencion"));
    }
    ActualizarDatos();
    Colorea(w_.Controles().LblMsj, "#C0C0C0", QStringLiteral(".."));
    // Runs whether or not the save set mHayError, since the grid must show final prices again in
    // either case.
    ConviertePreciosFinales(true);
    w_.Controles().lblDetalle->setText(QString());
    if (w_.Controles().FrmEnc) w_.Controles().FrmEnc->setEnabled(true);
    if (w_.Controles().SSTab1) w_.Controles().SSTab1->setEnabled(true);
    w_.Controles().UtilKov1->setBarraHabilitada(true);
    w_.Controles().UtilKov1->setGrabarEnabled(true);
    w_.Controles().UtilKov1->setCancelarEnabled(true);
}

// Works in place on each article row: false takes the taxes out of the price, true puts them back.
// The two calls undo each other only while the rates, the type being saved and the tax columns
// stay the same between them. Without mPreciosFinales the grid is left untouched.
void PreGrabacionVentana::ConviertePreciosFinales(bool Despues) {
    if (!w_.ajustes.mPreciosFinales) return;
    FlexGrid* g = w_.Controles().MSFlexGrid2;
    // Reads the cell afresh at each call, so a price written to the grid is what the total further
    // down is worked out from.
    const auto V = [g](int f, int c) { return Utilidades::ValorMoneda(g->TextMatrix(f, c)); };
    const int filas = g->Rows();
    // Row 0 is skipped. SetRow moves the grid's current row, which ends on the last one.
    for (int f = 1; f < filas; ++f) {
        g->SetRow(f);
        Currency P = V(f, ColArt::Importe);
        const Currency T = V(f, ColArt::Impuestos) + V(f, ColArt::ITC);
        const double v = w_.ajustes.mPIVA;
        clsTotales& t = w_.Totales();
        const double ib = t.mPorcentajeRetIB.ToDouble(), iva = t.mPorcentajeRetIVA.ToDouble();
        // One rate at most is applied: the IB one when it is above 0, otherwise the IVA one. With
        // 3 and 1.5 the result is 3.
        const double p = ib > 0 ? ib : iva > 0 ? iva : 0;
        // With neither rate above 0 the price is written back with its value unchanged, and only
        // the total is worked out again.
        if (p > 0) {
            const bool rmNp = EsCodigoRecortado(w_.TipoGrabar(), "RM") || EsCodigoRecortado(w_.TipoGrabar(), "NP");
            if (!Despues) {
                if (rmNp) {
                    // RM and NP carry VAT alone, without the withholding rate or the fixed taxes:
                    // at 21 % a price of 121 becomes 100.
                    P = P / (1 + v / 100);
                } else {
                    // The fixed taxes per unit bear the withholding rate but no VAT, so they come
                    // off before dividing. With a price of 134.30, taxes of 10, a rate of 3 and
                    // VAT of 21, K is 10.30 and (134.30 - 10.30) / 1.24 gives 100.
                    const Currency K = T * (1 + p / 100);
                    P = (P - K) / (1 + p / 100 + v / 100);
                }
            } else {
                if (rmNp) {
                    P = P * (1 + v / 100);
                } else {
                    // The same steps in reverse order: 100 * 1.24 is 124, and adding K of 10.30
                    // gives 134.30 again.
                    P = P * (1 + p / 100 + v / 100);
                    const Currency K = T * (1 + p / 100);
                    P = P + K;
                }
            }
        }
        g->SetTextMatrix(f, ColArt::Importe, vb::CStr(P));
        const Currency cantidad = V(f, ColArt::Cantidad);
        // Before the save the total is price by quantity; afterwards the fixed taxes are taken off
        // it. For 2 units in the example above that is 200 before, and 268.60 - 20 = 248.60 after.
        if (!Despues)
            g->SetTextMatrix(f, ColArt::Total, vb::CStr(V(f, ColArt::Importe) * cantidad));
        else
            g->SetTextMatrix(f, ColArt::Total, vb::CStr((V(f, ColArt::Importe) * cantidad) - ((V(f, ColArt::Impuestos) + V(f, ColArt::ITC)) * cantidad)));
    }
}

// Built on the first call and the same object from then on, so a flag one save leaves in it is
// still there at the next. FuenteVentana keeps a reference to it.
EstadoGrabacion& PreGrabacionVentana::Grabacion() {
    if (!grabacion_)
        grabacion_ = std::make_shared<EstadoGrabacion>(w_.modo, w_.ajustes, w_.documento, w_.grabar, w_.mHayError,
                                                       w_.Pendientes().Estado().mIdReparto, w_.parametros.gUnegocioDestino,
                                                       w_.elegido.mPuntoVentaElectronico, w_.parametros.AutoFacturaAdicionales,
                                                       w_.parametros.AutoFacturaAgregaOT, w_.carga.mCargaCpte.Cargados);
    return *grabacion_;
}

void PreGrabacionVentana::ActualizarDatos() {
    // The state outlives the save, so a mark left by an earlier one is cleared before this one
    // runs.
    Grabacion().mAutorizacionPerdida = false;
    FuenteVentana fuente(*this);
    GrabacionComprobante grabacion(fuente);
    grabacion.Ejecuta();
    // An approval the save could not take is asked again: the line's discount too.
    if (Grabacion().mAutorizacionPerdida) w_.mValidacion.Cliente.DtoAutorizado = false;
    // What was loaded is saved: a second save of the same entry starts from its own rows.
    if (!w_.mHayError) w_.carga.mCargaCpte.Cargados.clear();
}

FuenteVentana::FuenteVentana(PreGrabacionVentana& p) : w_(p.Ventana()), e_(p.Grabacion()) {}

bool FuenteVentana::CreditoExcedido(const QString& Cuenta) {
    // Cleared first so that the window's check doesn't start from a verification made before the
    // save.
    w_.documento.mCreditoVerificado = false;
    return w_.CreditoExcedido(Cuenta);
}

bool FuenteVentana::ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) {
    // Asked during the save: the approval given now is in the document's list, which this save
    // takes too.
    return w_.Validacion().PideClave(w_.documento.mExcepcionPolitica, TC, SucNroLetra);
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
    // A failure to place the text is dropped, and the caller gets no sign of it.
    try {
        w_.Cabecera().FijaCaja(campo, texto);
    } catch (...) {
    }
}

QString FuenteVentana::FNTC() { return CodigoDeTipo(CmbTC(), e_); }

FlexGrid* FuenteVentana::Grilla(int numero) {
    // Every number other than 1 and 2 gives the third grid.
    return numero == 1 ? w_.Controles().MSFlexGrid1 : numero == 2 ? w_.Controles().MSFlexGrid2 : w_.Controles().MSFlexGrid3;
}

clsTotales& FuenteVentana::Totales() { return w_.Totales(); }

int FuenteVentana::ChkReparto() { return Valor(w_.Controles().ChkReparto); }
QString FuenteVentana::TxtReparto() { return w_.Controles().txtReparto ? w_.Controles().txtReparto->text() : QString(); }
QString FuenteVentana::LblTC() { return Texto(w_.Controles().lblTC); }
QString FuenteVentana::LblDescVencimiento() { return Texto(w_.Controles().lblDescVencimiento); }

void FuenteVentana::FijaLblDescVencimiento(const QString& texto) {
    if (w_.Controles().lblDescVencimiento) w_.Controles().lblDescVencimiento->setText(texto);
}

QString FuenteVentana::LblDestinoDefault() { return Texto(w_.Controles().LblDestinoDefault); }
// isHidden tells whether the combo itself was hidden, so one inside a tab that isn't showing still
// counts as visible.
bool FuenteVentana::CmbMonedaVisible() { return w_.Controles().CmbMoneda && !w_.Controles().CmbMoneda->isHidden(); }
// A missing combo gives 0, the same as its first entry; an existing one with nothing chosen gives
// -1.
int FuenteVentana::CmbMonedaIndice() { return w_.Controles().CmbMoneda ? w_.Controles().CmbMoneda->currentIndex() : 0; }
QString FuenteVentana::CmbTC() { return w_.Controles().CmbTC ? w_.Controles().CmbTC->currentText() : QString(); }
int FuenteVentana::TbarImpBoton1() { return w_.Controles().TbarImp ? w_.Controles().ValorBoton(w_.Controles().TbarImp, 1) : 0; }
int FuenteVentana::ChkServiciosExentos() { return Valor(w_.Controles().ChkServiciosExentos); }
int FuenteVentana::ChkInsumosExentos() { return Valor(w_.Controles().ChkInsumosExentos); }
int FuenteVentana::ChkOtrosExentos() { return Valor(w_.Controles().ChkOtrosExentos); }
bool FuenteVentana::RepartoDelOrigen() { return w_.Edicion().Bloqueos().mCargaDeReparto; }
