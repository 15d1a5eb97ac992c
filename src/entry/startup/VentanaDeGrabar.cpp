/*
 * Lets the save command work on the entry window through the VentanaGrabar interface. The adapter
 * keeps no data of its own beyond a reference to the window, and each call is passed to the window
 * or to the part that does the work, so the save sees current values.
 */
#include "entry/startup/VentanaDeGrabar.h"

#include <QComboBox>

#include "entry/driver/ControlesGrabar.h"
#include "entry/driver/VentanaGrabar.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/startup/FrmMvVentas.h"

class VentanaGrabarDeFrm : public VentanaGrabar {
public:
    // The base receives the state built by EstadoDe, while w_ serves the calls that need a live
    // part.
    explicit VentanaGrabarDeFrm(FrmMvVentas& w)
        : VentanaGrabar(EstadoDe(w)), w_(w) {}

    QMainWindow* Ventana() override { return &w_; }
    ControlesGrabar& Controles() override { return w_.controles_; }
    CabeceraPorCampo& Cabecera() override { return w_.Cabecera(); }
    QString FNTC() override { return w_.FNTC(); }
    // Reads the type list at each call, so a changed selection shows at once.
    QString CaptionDelTipo() override { return ModosVentana::CaptionDeEntrada(w_.Controles().CmbTC->currentText()); }
    QString TipoGrabar() override { return w_.Modos().TipoGrabar(); }
    void CmbTC_Click() override { w_.Modos().CmbTC_Click(); }
    clsTotales& Totales() override { return w_.Totales(); }
    // Drops the current totals object. A reference obtained earlier from Totales must not be used
    // after this; ask for it again.
    void NuevosTotales() override { w_.totales_.reset(); }
    ValidacionVentana& Validacion() override { return w_.Validacion(); }
    EdicionVentana& Edicion() override { return w_.Edicion(); }
    PendientesVentana& Pendientes() override { return w_.Pendientes(); }
    bool CreditoExcedido(const QString& Cuenta) override { return w_.Credito().CreditoExcedido(Cuenta); }
    bool AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                 bool Inicializar, Recordset* LrcsCpte, short& IdRepartoRM, bool ConvertirMoneda,
                                 const QString& CpteDestino, QString& LetraDestino) override {
        return w_.Guardado().AsignarDatosComprobante(TC, SucNroLetra, IdComplemento, Inicializar, LrcsCpte, IdRepartoRM,
                                                     ConvertirMoneda, CpteDestino, LetraDestino);
    }
    void CalculaComisionCuentaYOrden() override { w_.Menus().CalculaComisionCuentaYOrden(); }
    void Inicializa() override { w_.Inicializa(); }
    void Form_Unload(int& Cancel) override { w_.Form_Unload(Cancel); }

private:
    FrmMvVentas& w_;
};

// The caller owns the adapter, which must not outlive the window.
std::unique_ptr<VentanaGrabar> VentanaDeGrabar(FrmMvVentas& ventana) { return std::make_unique<VentanaGrabarDeFrm>(ventana); }
