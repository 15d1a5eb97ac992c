#pragma once
// The entry window as its line entry needs it: the window as a widget, the line widgets, the
// header, the user's rights, the totals, the field validation and the
// window's state. The window's adapter (startup/) implements it.
#include <QString>

#include "entry/document/EstadoVentana.h"
#include "entry/document/VentanaValidacion.h"
#include "entry/lineas/ControlesLineas.h"
#include "entry/load/EstadoCarga.h"
#include "lines/ModoComprobante.h"

class CabeceraPorCampo;
class QAction;
class QLineEdit;
class QMainWindow;
class ValidacionVentana;
class clsTotales;

// The window's state is its base: the line entry reads and writes it in place.
class VentanaLineas : public EstadoVentana {
public:
    virtual ~VentanaLineas() = default;
    VentanaLineas(const VentanaLineas&) = delete;
    VentanaLineas& operator=(const VentanaLineas&) = delete;

    // The window: parent of the line area's widgets and dialogs, the other filter on the editors.
    virtual QMainWindow* Ventana() = 0;
    // Moves the focus on to the window's next control.
    virtual void FocoSiguiente() = 0;
    virtual ControlesLineas& Controles() = 0;

    // The header boxes by data field and the header's rules.
    virtual CabeceraPorCampo& Cabecera() = 0;

    virtual const DerechosUsuario& Derechos() = 0;
    // The commission of the invoice on behalf of third parties, worked out again.
    virtual void CalculaComisionCuentaYOrden() = 0;
    // The chosen entry's type code.
    virtual QString FNTC() = 0;
    // The document's one totals object.
    virtual clsTotales& Totales() = 0;
    virtual ValidacionVentana& Validacion() = 0;
    // Gives a menu entry the line entry made its command row's key and handler.
    virtual void ConectaComando(QAction* entrada) = 0;

protected:
    explicit VentanaLineas(const EstadoVentana& estado) : EstadoVentana(estado) {}
};
