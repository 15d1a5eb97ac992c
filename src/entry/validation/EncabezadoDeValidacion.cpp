/*
 * Lets the header copy work on the window of field validation. Each call is forwarded to that
 * window, its shared state or the user's session, and nothing is stored here beyond the reference,
 * so the window must outlive this object.
 */
#include "entry/validation/EncabezadoDeValidacion.h"

#include "access/ErrorBD.h"
#include "access/Sesion.h"
#include "entry/checks/DatosCliente.h"
#include "entry/validation/CampoValida.h"
#include "entry/document/VentanaValidacion.h"

CampoEntrada& EncabezadoDeValidacion::Caja(const QString& nombre) {
    CampoEntrada* c = v_.Caja(nombre);
    // Thrown as ExcepcionBD because that is the type the error handler of
    // AsignaDatosEncabezadoCpte receives.
    if (!c) throw ExcepcionBD(ErrorPropio(340, QStringLiteral("El elemento de la matriz de controles no existe: ") + nombre));
    return *c;
}

QString EncabezadoDeValidacion::Campo(const QString& nombre) { return Caja(nombre).Text(); }
void EncabezadoDeValidacion::FijaCampo(const QString& nombre, const QString& texto) { Caja(nombre).SetText(texto); }
// A new dispatcher is built for each call on the same window, so its changes show in the state of
// the validation under way.
void EncabezadoDeValidacion::ValidaCampo(const QString& nombre) { CampoValida{v_}(Caja(nombre)); }
QString EncabezadoDeValidacion::TipoDocumento() { return v_.FNTC(); }
QString EncabezadoDeValidacion::TablaCuentas() { return v_.Estado().modo.mTablaCuentas; }
QString EncabezadoDeValidacion::UnidadNegocio() { return gUnegocio; }
void EncabezadoDeValidacion::AsignaDatosCliente(Recordset& cuenta) { AsignaDatosclienteTXT(v_, cuenta); }
void EncabezadoDeValidacion::FijaMoneda(const QString& moneda, const Currency& cotizacion) {
    v_.FijaMonedaCopiada(moneda, cotizacion);
}
void EncabezadoDeValidacion::FijaDescuentos(double d1, double d2, double d3, double d4) {
    v_.FijaDescuentosCopiados(d1, d2, d3, d4);
}
