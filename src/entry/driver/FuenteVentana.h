#pragma once
// The entry window as the save's source: the header boxes, line stores, totals and the
// controls the save looks at are read live, and the save's state holds the window's own parts
// by reference; nothing is copied in or out.
#include "entry/document/FuenteGrabacion.h"

class PreGrabacionVentana;
class VentanaGrabar;

class FuenteVentana : public FuenteGrabacion {
public:
    explicit FuenteVentana(PreGrabacionVentana& p);
    QString Campo(const QString& campo) override;
    void FijaCampo(const QString& campo, const QString& texto) override;
    QString FNTC() override;
    FlexGrid* Grilla(int numero) override;
    clsTotales& Totales() override;
    EstadoGrabacion& Estado() override { return e_; }
    bool CreditoExcedido(const QString& Cuenta) override;
    // The window's approval, on its lines and its exception as they stand.
    bool ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) override;
    // The reason the window read when it loaded.
    QString MotivoStock() override { return e_.ajustes.mMotivoStockDefault; }
    QString TipoImpresion() override;
    void Detalle(const QString& texto) override;
    int ChkReparto() override;
    QString TxtReparto() override;
    QString LblTC() override;
    QString LblDescVencimiento() override;
    void FijaLblDescVencimiento(const QString& texto) override;
    QString LblDestinoDefault() override;
    bool CmbMonedaVisible() override;
    int CmbMonedaIndice() override;
    QString CmbTC() override;
    int TbarImpBoton1() override;
    int ChkServiciosExentos() override;
    int ChkInsumosExentos() override;
    int ChkOtrosExentos() override;
    bool RepartoDelOrigen() override;

private:
    VentanaGrabar& w_;
    EstadoGrabacion& e_;
};
