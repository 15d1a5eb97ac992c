#pragma once
// The header a source document's header is copied into, seen through field validation's view
// of the window: boxes by data field, the account accepted by the dispatcher, the currency and
// discounts through the window's own hooks.
#include "entry/validation/EncabezadoCargado.h"

class CampoEntrada;
class VentanaValidacion;

class EncabezadoDeValidacion : public DestinoEncabezado {
public:
    explicit EncabezadoDeValidacion(VentanaValidacion& v) : v_(v) {}
    QString Campo(const QString& nombre) override;
    void FijaCampo(const QString& nombre, const QString& texto) override;
    // The dispatcher on the state the current validation shares.
    void ValidaCampo(const QString& nombre) override;
    QString TipoDocumento() override;
    QString TablaCuentas() override;
    QString UnidadNegocio() override;
    void AsignaDatosCliente(Recordset& cuenta) override;
    void FijaMoneda(const QString& moneda, const Currency& cotizacion) override;
    void FijaDescuentos(double d1, double d2, double d3, double d4) override;

protected:
    // The box of the field; a header without it fails the step (error 340, as a missing control).
    CampoEntrada& Caja(const QString& nombre);
    VentanaValidacion& v_;
};
