#pragma once
// The save command's work around the totals window, one object per window: the whole-document
// check and the second check of forced prices before the save, the card surcharge line, the
// blocked-order notice, the supplier-return data, the prices and VAT written before the save, and
// the save itself with its state kept between saves.
#include <QString>
#include <functional>
#include <memory>

#include "entry/driver/VentanaGrabar.h"
#include "platform/Currency.h"

class ComandoGrabar;
struct EstadoGrabacion;

class PreGrabacionVentana {
public:
    // Over the window as the save command sees it, which it keeps and hands to the command.
    explicit PreGrabacionVentana(std::unique_ptr<VentanaGrabar> ventana) : ventana_(std::move(ventana)), w_(*ventana_) {}
    VentanaGrabar& Ventana() { return w_; }
    // The row of the window's command table for a bar word, run inside the bar's command; the
    // window registers it as it is made. A word without a row does nothing.
    std::function<void(const QString& palabra, ComandoGrabar& comando)> FilaDeBarra;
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
    // The database update: the window locked, prices untaxed, the save, prices back.
    void ActualizaBaseDatos();
    // The save's state over the window's own parts, kept between saves.
    EstadoGrabacion& Grabacion();

private:
    // Saves the document in one transaction; reports through mHayError and mReintentaGrabar.
    void ActualizarDatos();

    std::unique_ptr<VentanaGrabar> ventana_;
    VentanaGrabar& w_;
    std::shared_ptr<EstadoGrabacion> grabacion_;
};
