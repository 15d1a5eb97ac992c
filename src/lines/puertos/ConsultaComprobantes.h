#pragma once
// The document picker as the shared lookup uses it: the caller sets TC and Filtro, shows it
// modally and reads NroComprobante, IdComplemento and Proveedor back. The entry layer
// registers the window.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class VentanaConsComprobantes : public QDialog {
public:
    using QDialog::QDialog;

    // In: the kind key or document type, and the caller's extra condition.
    QString Filtro;
    QString TC;
    // Out: empty NroComprobante means nothing was chosen.
    QString NroComprobante;
    QString IdComplemento;
    QString Proveedor;
};

using FabricaVentanaConsComprobantes = std::function<std::unique_ptr<VentanaConsComprobantes>()>;
void RegistraVentanaConsComprobantes(FabricaVentanaConsComprobantes fabrica);
// A new window; error 91 when none is registered.
std::unique_ptr<VentanaConsComprobantes> NuevaVentanaConsComprobantes();
