#pragma once
// The entry window as its line entry reaches it (VentanaLineas): the window held by reference,
// made with the line entry (FrmMvVentas::Edicion()).
#include "entry/lineas/VentanaLineas.h"

class FrmMvVentas;

class VentanaLineasDeFrm : public VentanaLineas {
public:
    explicit VentanaLineasDeFrm(FrmMvVentas& frm) : f_(frm) {}

    QMainWindow* Ventana() override;
    void FocoSiguiente() override;
    ControlesLineas& Controles() override;
    EstadoVentana Estado() override;
    CabeceraPorCampo& Cabecera() override;
    const DerechosUsuario& Derechos() override;
    void CalculaComisionCuentaYOrden() override;
    QString FNTC() override;
    clsTotales& Totales() override;
    ValidacionVentana& Validacion() override;
    void ConectaComando(QAction* entrada) override;

private:
    FrmMvVentas& f_;
};
