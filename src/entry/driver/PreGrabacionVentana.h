#pragma once
// The save command's work around the totals window, one object per window: the whole-document
// check and the second check of forced prices before the save, the card surcharge line, the
// blocked-order notice, the supplier-return data, and the prices and VAT written before the save.
#include <QString>

#include "platform/Currency.h"

class FrmMvVentas;

class PreGrabacionVentana {
public:
    explicit PreGrabacionVentana(FrmMvVentas& ventana) : w_(ventana) {}
    PreGrabacionVentana(const PreGrabacionVentana&) = delete;
    PreGrabacionVentana& operator=(const PreGrabacionVentana&) = delete;

    // Pre-save checks, the surcharge line and the blocked-order notice.
    bool DatosValidos();
    bool DatosValidos2();
    QString AnalizaPrecioForzado();
    void DescargarFormTotales();
    void AgregoRegargo(Currency ImporteTJT);
    void EliminaRecargo();
    bool VerificaBloqueoNotaPedido(bool MostrarMensaje, QString& Observaciones);
    void DatosDevolucionProveedores();
    // Prices and VAT before the save.
    void ConviertePreciosFinales(bool Despues);
    void ActualizaBaseDatos();

private:
    FrmMvVentas& w_;
};
