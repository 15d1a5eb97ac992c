/*
 * Adapts the entry window to the VentanaLineas interface used by line entry. The adapter is built
 * on a window reference and forwards each call, so it holds no copy of totals, header or rights.
 */
#include "entry/startup/VentanaDeLineas.h"

#include "entry/lineas/VentanaLineas.h"
#include "entry/startup/FrmMvVentas.h"

// Each call goes to the window's part that owns it.
class VentanaLineasDeFrm : public VentanaLineas {
public:
    // The state goes to the base once, at construction; the other members are looked up at each
    // call.
    explicit VentanaLineasDeFrm(FrmMvVentas& w) : VentanaLineas(EstadoDe(w)), w_(w) {}

    QMainWindow* Ventana() override { return &w_; }
    void FocoSiguiente() override { w_.focusNextChild(); }
    ControlesLineas& Controles() override { return w_.controles_; }
    CabeceraPorCampo& Cabecera() override { return w_.Cabecera(); }
    const DerechosUsuario& Derechos() override { return w_.Usuario().Derechos(); }
    void CalculaComisionCuentaYOrden() override { w_.Menus().CalculaComisionCuentaYOrden(); }
    QString FNTC() override { return w_.FNTC(); }
    clsTotales& Totales() override { return w_.Totales(); }
    ValidacionVentana& Validacion() override { return w_.Validacion(); }
    void ConectaComando(QAction* entrada) override { w_.controles_.ConectaComando(w_, entrada); }

private:
    FrmMvVentas& w_;
};

// Ownership passes to the caller, and the window must outlive the result.
std::unique_ptr<VentanaLineas> VentanaDeLineas(FrmMvVentas& ventana) { return std::make_unique<VentanaLineasDeFrm>(ventana); }
