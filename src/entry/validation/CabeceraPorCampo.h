#pragma once
// The entry window's header as the window's parts reach it: its boxes by data field and the
// header rules they run on them. The window's header part implements it (startup/).
#include <QString>

class QLineEdit;

class CabeceraPorCampo {
public:
    // The box bound to the field: error 340 when none is.
    virtual QLineEdit* Caja(const QString& campo) = 0;
    virtual QLineEdit* CajaSiHay(const QString& campo) = 0;
    virtual QString TextoCaja(const QString& campo) = 0;
    // A header box's text, empty when the window has no box for the field.
    virtual QString CampoSeguro(const QString& campo) = 0;
    virtual void FijaCaja(const QString& campo, const QString& texto) = 0;
    // The document's numbering on the header.
    virtual void AsignarNumeroComprobante(bool Reasignar = false) = 0;
    // The company's VAT condition: the desk's setting, or the company's own.
    virtual QString CondicionIvaEmpresa() const = 0;
    // Line entry (true) or header entry (false): the boxes, bars and tabs each one enables.
    virtual void DetalleOn(bool Off) = 0;
    // The document's currency and its rate on the header.
    virtual void CargaMonedaCotizacion() = 0;

protected:
    ~CabeceraPorCampo() = default;
};
