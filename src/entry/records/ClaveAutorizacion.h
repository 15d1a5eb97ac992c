#pragma once
// Supervisor approval of the business-policy exceptions of the document being saved, and
// the window whose document the save is working on (the save reads the exceptions there).
#include <QString>

class FrmMvVentas;

namespace registros {

// True when the document may go on: no exception, a type that asks none, or all approved.
// Without a window being saved nothing is pending.
bool ClaveAutorizacion(const QString& TC, const QString& SucNroLetra);
// The message listed for a line's exception code.
QString MensajeMotivo(const QString& motivo);

// The window whose save is running, held while its update step runs.
FrmMvVentas* VentanaGrabando();
class VentanaEnGrabacion {
public:
    explicit VentanaEnGrabacion(FrmMvVentas& ventana);
    ~VentanaEnGrabacion();
    VentanaEnGrabacion(const VentanaEnGrabacion&) = delete;
    VentanaEnGrabacion& operator=(const VentanaEnGrabacion&) = delete;

private:
    FrmMvVentas* anterior_;
};
void ReiniciaVentanaGrabando();

}  // namespace registros
