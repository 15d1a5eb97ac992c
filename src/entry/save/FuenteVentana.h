#pragma once
// The entry window as the save's source: the header boxes, line stores and totals are read
// live; the window's state is copied into the save's state by Toma and back by Devuelve.
#include "entry/save/FuenteGrabacion.h"

class FrmMvVentas;

class FuenteVentana : public FuenteGrabacion {
public:
    explicit FuenteVentana(FrmMvVentas& w);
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
    QString MotivoStock() override { return e_.mMotivoStockDefault; }
    QString TipoImpresion() override;
    void Detalle(const QString& texto) override;

    // The window's values into the save's state, and back.
    void Toma();
    void Devuelve();

private:
    FrmMvVentas& w_;
    EstadoGrabacion& e_;
};
