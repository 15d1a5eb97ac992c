#pragma once
// The header of a document started from a stored one: the source's account, terms, currency
// and discounts written into the entry window's header. The window is reached only through
// DestinoEncabezado, what this copy needs of it.
#include <QString>

#include "platform/Currency.h"

class Recordset;

class DestinoEncabezado {
public:
    virtual ~DestinoEncabezado() = default;
    // A header box by its data-field name (case ignored).
    virtual QString Campo(const QString& nombre) = 0;
    virtual void FijaCampo(const QString& nombre, const QString& texto) = 0;
    // Accepts the box as when the user leaves it (the window's field validation).
    virtual void ValidaCampo(const QString& nombre) = 0;
    // The document type being entered, the account view and the business unit.
    virtual QString TipoDocumento() = 0;
    virtual QString TablaCuentas() = 0;
    virtual QString UnidadNegocio() = 0;
    // Copies an account's master row into the header.
    virtual void AsignaDatosCliente(Recordset& cuenta) = 0;
    // The document's currency and rate; the currency list shows it and is locked.
    virtual void FijaMoneda(const QString& moneda, const Currency& cotizacion) = 0;
    virtual void FijaDescuentos(double d1, double d2, double d3, double d4) = 0;
};

// Copies the source header row (the recordset's current row, left where it is) into the header.
void AsignaDatosEncabezadoCpte(DestinoEncabezado& ventana, const Recordset& LrcsTemp);
