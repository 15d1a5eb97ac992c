#pragma once
// The entry window as its loads of pending documents need it: the window's state by reference,
// the widgets they fill, the header, and the few parts a load hands on to
// (the line entry, field validation, the save's state, the stored header, the modes and menus).
// The window implements it (startup/VentanaDePendientes.cpp).
#include <QString>

#include "entry/document/EstadoVentana.h"
#include "entry/document/VentanaValidacion.h"
#include "entry/load/EstadoCarga.h"
#include "lines/ModoComprobante.h"

class CabeceraPorCampo;
class EdicionVentana;
class QLineEdit;
class QWidget;
class Recordset;
class ValidacionVentana;
class clsTotales;
struct ControlesPendientes;
struct EstadoGrabacion;

// The window's state is its base: the loads read and write it in place.
class VentanaPendientes : public EstadoVentana {
public:
    virtual ~VentanaPendientes() = default;
    VentanaPendientes(const VentanaPendientes&) = delete;
    VentanaPendientes& operator=(const VentanaPendientes&) = delete;

    // The window: the parent of the loads' dialogs.
    virtual QWidget* Ventana() = 0;
    virtual const ControlesPendientes& Controles() = 0;
    // The header boxes by data field and the header's rules.
    virtual CabeceraPorCampo& Cabecera() = 0;
    virtual QString FNTC() = 0;
    virtual clsTotales& Totales() = 0;
    virtual EdicionVentana& Edicion() = 0;
    virtual ValidacionVentana& Validacion() = 0;
    // What the save keeps between saves (the source document's complement).
    virtual EstadoGrabacion& Grabacion() = 0;
    // A stored document's header copied into the window's header.
    virtual void AsignaDatosEncabezadoCpte(const Recordset& cabecera) = 0;
    // The applied-document detail of the chosen type.
    virtual void DetalleAplicacion() = 0;
    // The delivery notes' cash-sale mark of the header menus.
    virtual const bool& RemitosContado() = 0;
    // Ends the window as its close does.
    virtual void Form_Unload(int& Cancel) = 0;

protected:
    explicit VentanaPendientes(const EstadoVentana& estado) : EstadoVentana(estado) {}
};
