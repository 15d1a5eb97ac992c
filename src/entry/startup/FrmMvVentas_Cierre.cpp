// Closing the entry window: open transactions and the saved control values first, then either
// hidden for whoever still needs it or the end of the program with the access row closed.
#include <QCloseEvent>
#include <QPointer>

#include "access/ScriptsTransaccion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/startup/FrmMvVentas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/Fin.h"
#include "pricing/clsTotales.h"
#include "sesion/Inicio.h"
#include "ui/formstate/ModParametrosForm.h"

clsTotales& FrmMvVentas::Totales() {
    if (!totales_) {
        totales_ = std::make_shared<clsTotales>();
        // Each totals object borrows the window's one totals window; made once, reset for each document.
        totales_->mVentanaPrestada = [ventana = QPointer<FrmMvVentas>(this)]() -> std::shared_ptr<VentanaTotales> {
            if (!ventana) return nullptr;
            if (!ventana->ventanaTotales_) ventana->ventanaTotales_ = NuevaVentanaTotales();
            return ventana->ventanaTotales_;
        };
        // The totals window reads the document it pays (a terminal charge names it) from this
        // header; the totals object may outlive the window.
        totales_->mCobrosPendientes = &documento.mCobrosPendientes;
        totales_->mCampoCabecera = [ventana = QPointer<FrmMvVentas>(this)](const QString& campo) {
            return ventana ? ventana->Cabecera().CampoSeguro(campo) : QString();
        };
        // "Aceptar e imprimir" presses the print toolbar's first button: the save then prints.
        totales_->mPresionaImprimir = [ventana = QPointer<FrmMvVentas>(this)] {
            if (ventana && ventana->Controles().TbarImp) ventana->Controles().FijaValorBoton(ventana->Controles().TbarImp, 1, 1);
        };
        // "Aceptar / enviar e-mail": the print bar has no mail switch, so the document keeps the request.
        totales_->mPideCorreo = [ventana = QPointer<FrmMvVentas>(this)](bool pide) {
            if (ventana) ventana->documento.mEnviarPorCorreo = pide;
        };
    }
    return *totales_;
}

void FrmMvVentas::Form_Unload(int& Cancel) {
    enum class Fin { Ocultar, Programa };
    Fin fin = Fin::Programa;
    const QList<PasoVentana> pasos = {
        // Left-open work is rolled back, never committed half-done.
        {QStringLiteral("Transacciones"), [] { ConfirmaTransaccionesAbiertas(); return true; }},
        // A charge whose document is not stored never outlives the window.
        {QStringLiteral("CobrosPendientes"), [this] { CancelaCobrosPendientes(); return true; }},
        {QStringLiteral("ParametrosForm"), [this] { GrabaParametrosForm(this); return true; }},
        {QStringLiteral("Totales"), [this] { totales_.reset(); return true; }},
        {QStringLiteral("Decide"), [this, &fin] {
             if (carga.mCargaPorParametros || parametros.gAutorizacionNP || gCargaDesdeFormPedido) {
                 fin = Fin::Ocultar;
             } else if (parametros.pLlamadaInterna) {
                 parametros.pAceptar = true;
                 fin = Fin::Ocultar;
             }
             return true;
         }},
        {QStringLiteral("Fin"), [this, &fin] {
             if (fin == Fin::Ocultar) {
                 hide();
                 return true;
             }
             LiberaObjetosGlobales();
             hide();
             vb::FinPrograma(0);
         }},
    };
    CorrePasos(pasos, PorRespuesta([](const ErrorPrograma& e) {
                   return Utilidades::TrataError(e, -1, QStringLiteral("Form_Unload"));
               }));
    (void)Cancel;
}

void FrmMvVentas::closeEvent(QCloseEvent* evento) {
    int cancel = 0;
    Form_Unload(cancel);
    // The window is only hidden by Qt's close: a caller may still read its public values.
    evento->accept();
}

void FrmMvVentas::CancelaCobrosPendientes() {
    if (documento.mCobrosPendientes.Vacio()) return;
    const QString clave = (cabecera_.CampoSeguro(QStringLiteral("SUCURSAL")) + cabecera_.CampoSeguro(QStringLiteral("NUMERO")) +
                           cabecera_.CampoSeguro(QStringLiteral("LETRA")))
                              .trimmed();
    documento.mCobrosPendientes.Cancela(modos_.TipoGrabar(), clave);
}
