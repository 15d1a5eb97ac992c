#pragma once
// What one build of the save reads: the document as it stood when the build began. The
// builders mark zero-quantity lines, default empty cells and fill the concept box as they go,
// and the steps after them read those marks; all of it stays in this view, so the document is
// left as the clerk left it and a build made again starts from the same values.
#include <QHash>
#include <QString>
#include <memory>

#include "entry/document/FuenteGrabacion.h"

class FlexGrid;

class VistaGrabacion : public FuenteGrabacion {
public:
    explicit VistaGrabacion(FuenteGrabacion& documento);
    ~VistaGrabacion() override;

    // Takes the document's lines and header afresh, forgetting what the last build wrote.
    void Renueva();
    // A value the save gives the document itself (a number it takes or drops), seen here too.
    void FijaEnDocumento(const QString& campo, const QString& texto);

    QString Campo(const QString& campo) override;
    void FijaCampo(const QString& campo, const QString& texto) override;
    QString FNTC() override { return documento_.FNTC(); }
    FlexGrid* Grilla(int numero) override;
    clsTotales& Totales() override { return documento_.Totales(); }
    EstadoGrabacion& Estado() override { return documento_.Estado(); }
    bool CreditoExcedido(const QString& Cuenta) override { return documento_.CreditoExcedido(Cuenta); }
    bool ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) override {
        return documento_.ClaveAutorizacion(TC, SucNroLetra);
    }
    QString MotivoStock() override { return documento_.MotivoStock(); }
    QString TipoImpresion() override { return documento_.TipoImpresion(); }
    void Detalle(const QString& texto) override { documento_.Detalle(texto); }
    int ChkReparto() override { return documento_.ChkReparto(); }
    QString TxtReparto() override { return documento_.TxtReparto(); }
    QString LblTC() override { return documento_.LblTC(); }
    QString LblDescVencimiento() override { return documento_.LblDescVencimiento(); }
    // The due date the save settles is the document's own, as its state is.
    void FijaLblDescVencimiento(const QString& texto) override { documento_.FijaLblDescVencimiento(texto); }
    QString LblDestinoDefault() override { return documento_.LblDestinoDefault(); }
    bool CmbMonedaVisible() override { return documento_.CmbMonedaVisible(); }
    int CmbMonedaIndice() override { return documento_.CmbMonedaIndice(); }
    QString CmbTC() override { return documento_.CmbTC(); }
    int TbarImpBoton1() override { return documento_.TbarImpBoton1(); }
    int ChkServiciosExentos() override { return documento_.ChkServiciosExentos(); }
    int ChkInsumosExentos() override { return documento_.ChkInsumosExentos(); }
    int ChkOtrosExentos() override { return documento_.ChkOtrosExentos(); }
    bool RepartoDelOrigen() override { return documento_.RepartoDelOrigen(); }

private:
    FuenteGrabacion& documento_;
    QHash<QString, QString> campos_;  // header values the build wrote, by field in capitals
    std::unique_ptr<FlexGrid> grillas_[3];
    bool copiadas_[3] = {false, false, false};
};
