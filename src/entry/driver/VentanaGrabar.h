#pragma once
// The entry window as its save command and the save from the window need it: the window's state
// by reference, the widgets they show progress in and read, the header, and the window's parts and
// commands a save runs (the chosen type's click, the loads, the reset, the close). The window
// implements it (startup/VentanaDeGrabar.cpp).
#include <QString>

#include "entry/document/EstadoVentana.h"
#include "entry/document/VentanaValidacion.h"
#include "entry/load/EstadoCarga.h"
#include "lines/ModoComprobante.h"

class CabeceraPorCampo;
class EdicionVentana;
class PendientesVentana;
class QMainWindow;
class Recordset;
class ValidacionVentana;
class clsTotales;
struct ControlesGrabar;

// The window's state is its base: the command and the save read and write it in place.
class VentanaGrabar : public EstadoVentana {
public:
    virtual ~VentanaGrabar() = default;
    VentanaGrabar(const VentanaGrabar&) = delete;
    VentanaGrabar& operator=(const VentanaGrabar&) = delete;

    // The window: its caption, its hiding after an automatic run, the dialogs' parent.
    virtual QMainWindow* Ventana() = 0;
    // The widgets, the save's progress caption among them, which the save makes on first use.
    virtual ControlesGrabar& Controles() = 0;
    virtual CabeceraPorCampo& Cabecera() = 0;
    virtual QString FNTC() = 0;
    // The chosen entry of the type list without its code; an entry shorter than its code raises.
    virtual QString CaptionDelTipo() = 0;
    // The chosen type's code as the save and the print name it.
    virtual QString TipoGrabar() = 0;
    // The chosen type's click: the header prepared for it again.
    virtual void CmbTC_Click() = 0;
    virtual clsTotales& Totales() = 0;
    // The totals object dropped: the next totalling makes a new one over the same totals window.
    virtual void NuevosTotales() = 0;
    virtual ValidacionVentana& Validacion() = 0;
    virtual EdicionVentana& Edicion() = 0;
    virtual PendientesVentana& Pendientes() = 0;
    virtual bool CreditoExcedido(const QString& Cuenta) = 0;
    // A stored document's header and lines into the window.
    virtual bool AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                         bool Inicializar, Recordset* LrcsCpte, short& IdRepartoRM, bool ConvertirMoneda,
                                         const QString& CpteDestino, QString& LetraDestino) = 0;
    // The invoice on behalf of third parties: its commission worked out again.
    virtual void CalculaComisionCuentaYOrden() = 0;
    // The reset for a new document, and the close.
    virtual void Inicializa() = 0;
    virtual void Form_Unload(int& Cancel) = 0;

protected:
    explicit VentanaGrabar(const EstadoVentana& estado) : EstadoVentana(estado) {}
};
