#pragma once
// The entry window's field validation as the window's parts call it: a box accepted, a field
// run through the dispatcher with the window's flags copied in and back, and the supervisor's
// approval kept in the document's state. The window's adapter (startup/) implements it.
#include <QString>

#include "entry/validation/VentanaValidacionComun.h"

class QLineEdit;

class ValidacionVentana : public VentanaValidacionComun {
public:
    // A box of the window accepted: a cell editor goes to its line's rules, a header box to the
    // dispatcher; true when accepted, and the window's error flag says the contrary.
    virtual bool CampoValida(QLineEdit* caja) = 0;
    // Runs the dispatcher for a box of the window; true when accepted.
    virtual bool Valida(QLineEdit* caja) = 0;
    // With a header given, the dispatcher takes it instead of reading the header boxes.
    virtual bool Valida(CampoEntrada& campo, const EncabezadoDelChequeo* encabezado = nullptr) = 0;
    // The supervisor's approval with `excepcion` as the document's own pending exception.
    virtual bool PideClave(const QString& excepcion, const QString& TC, const QString& SucNroLetra) = 0;
    // The forced-price rule on the article grid's current row as the save command checks it:
    // its approval names the discount exception and leaves none pending. The rule's message,
    // empty when the price stands.
    virtual QString PrecioForzadoConClave() = 0;
};
