// The entry window's side of its line entry: each call goes to the window's part that owns it.
#include "entry/startup/VentanaLineasDeFrm.h"

#include "entry/startup/FrmMvVentas.h"

// The window is lent as a plain pointer; the caller must not delete it.
QMainWindow* VentanaLineasDeFrm::Ventana() { return &f_; }
void VentanaLineasDeFrm::FocoSiguiente() { f_.focusNextChild(); }
ControlesLineas& VentanaLineasDeFrm::Controles() { return f_.controles_; }
// Built anew from the window at each call and returned by value, so nothing is kept here between
// calls.
EstadoVentana VentanaLineasDeFrm::Estado() { return EstadoDe(f_); }
CabeceraPorCampo& VentanaLineasDeFrm::Cabecera() { return f_.Cabecera(); }
const DerechosUsuario& VentanaLineasDeFrm::Derechos() { return f_.Usuario().Derechos(); }
void VentanaLineasDeFrm::CalculaComisionCuentaYOrden() { f_.Menus().CalculaComisionCuentaYOrden(); }
QString VentanaLineasDeFrm::FNTC() { return f_.FNTC(); }
clsTotales& VentanaLineasDeFrm::Totales() { return f_.Totales(); }
ValidacionVentana& VentanaLineasDeFrm::Validacion() { return f_.Validacion(); }
// The window is passed along with the action, since the controls object is given both to make the
// connection.
void VentanaLineasDeFrm::ConectaComando(QAction* entrada) { f_.controles_.ConectaComando(f_, entrada); }
