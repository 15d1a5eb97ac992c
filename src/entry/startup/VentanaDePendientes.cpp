/*
 * Gives the loading of pending documents its access to the entry window through the
 * VentanaPendientes interface. Calls are forwarded to the window's parts, so a load fills the same
 * header, totals and validation state that the rest of the window uses.
 */
#include "entry/startup/VentanaDePendientes.h"

#include "entry/lineas/EdicionVentana.h"
#include "entry/pending/ControlesPendientes.h"
#include "entry/pending/VentanaPendientes.h"
#include "entry/startup/FrmMvVentas.h"

namespace {
class PendientesDeFrm : public VentanaPendientes {
public:
    explicit PendientesDeFrm(FrmMvVentas& w)
        : VentanaPendientes(EstadoDe(w)), w_(w) {}

    QWidget* Ventana() override { return &w_; }
    const ControlesPendientes& Controles() override { return w_.Controles(); }
    CabeceraPorCampo& Cabecera() override { return w_.Cabecera(); }
    QString FNTC() override { return w_.FNTC(); }
    clsTotales& Totales() override { return w_.Totales(); }
    EdicionVentana& Edicion() override { return w_.Edicion(); }
    ValidacionVentana& Validacion() override { return w_.Validacion(); }
    // The save state belongs to the pre-save part and is shared by reference, so changes made
    // during a load are seen there.
    EstadoGrabacion& Grabacion() override { return w_.PreGrabacion().Grabacion(); }
    void AsignaDatosEncabezadoCpte(const Recordset& cabecera) override { w_.Guardado().AsignaDatosEncabezadoCpte(cabecera); }
    void DetalleAplicacion() override { w_.Modos().DetalleAplicacion(); }
    // Returns a reference, not a value: a holder sees later changes to the flag but cannot set it.
    const bool& RemitosContado() override { return w_.Menus().RemitosContado(); }
    void Form_Unload(int& Cancel) override { w_.Form_Unload(Cancel); }

private:
    FrmMvVentas& w_;
};
}  // namespace

std::unique_ptr<VentanaPendientes> VentanaDePendientes(FrmMvVentas& ventana) {
    return std::make_unique<PendientesDeFrm>(ventana);
}
