#pragma once
// A document held in memory for the save: what tests and benchmarks hand it instead of a window.
#include <QHash>
#include <QString>
#include <memory>

#include "entry/document/FuenteGrabacion.h"

class QWidget;

// The controls of a document held in memory, as a window would show them.
struct ControlesEnMemoria {
    int ChkReparto = 0;
    QString txtReparto;
    QString lblTC;
    QString lblDescVencimiento;
    QString LblDestinoDefault;
    bool CmbMonedaVisible = false;
    int CmbMonedaIndice = 0;
    QString CmbTC;
    int TbarImpBoton1 = 0;
    int ChkServiciosExentos = 0, ChkInsumosExentos = 0, ChkOtrosExentos = 0;
};

// A document held in memory: header texts, line stores and totals of its own.
class DocumentoEnMemoria : public FuenteGrabacion {
public:
    DocumentoEnMemoria();
    ~DocumentoEnMemoria() override;
    QString Campo(const QString& campo) override;
    void FijaCampo(const QString& campo, const QString& texto) override;
    // The code is the entry's last four characters, trimmed; "EFC", "ENC", "END" are the
    // electronic FC, NC and ND; "RM-C" and "FP-C" cash; "RM-T" transport; "FC-A" advance.
    QString FNTC() override;
    FlexGrid* Grilla(int numero) override;
    clsTotales& Totales() override;
    EstadoGrabacion& Estado() override { return estado; }
    bool CreditoExcedido(const QString&) override { return creditoExcedido; }
    // The window's approval rule on this document's lines and exception, asked in
    // ventanaAprobacion; without one a pending exception is not approved.
    bool ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) override;
    // The state's reason; without one, the setting, as a window reads it when it loads.
    QString MotivoStock() override;
    int ChkReparto() override { return controles.ChkReparto; }
    QString TxtReparto() override { return controles.txtReparto; }
    QString LblTC() override { return controles.lblTC; }
    QString LblDescVencimiento() override { return controles.lblDescVencimiento; }
    void FijaLblDescVencimiento(const QString& texto) override { controles.lblDescVencimiento = texto; }
    QString LblDestinoDefault() override { return controles.LblDestinoDefault; }
    bool CmbMonedaVisible() override { return controles.CmbMonedaVisible; }
    int CmbMonedaIndice() override { return controles.CmbMonedaIndice; }
    QString CmbTC() override { return controles.CmbTC; }
    int TbarImpBoton1() override { return controles.TbarImpBoton1; }
    int ChkServiciosExentos() override { return controles.ChkServiciosExentos; }
    int ChkInsumosExentos() override { return controles.ChkInsumosExentos; }
    int ChkOtrosExentos() override { return controles.ChkOtrosExentos; }
    bool RepartoDelOrigen() override { return repartoDelOrigen; }

    // The document's own state, in the parts a window keeps it in; the save reads it through
    // estado.
    ModoComprobante modo;
    AjustesCarga ajustes;
    EstadoDocumento documento;
    BanderasGrabar grabar;
    bool hayError = false;
    bool repartoDelOrigen = false;
    int idRepartoOrigen = 0;
    QString unegocioDestino;
    bool puntoVentaElectronico = false;
    bool autoFacturaAdicionales = false, autoFacturaAgregaOT = false;
    cargados::Cargados documentosCargados;
    ControlesEnMemoria controles;
    EstadoGrabacion estado;
    bool creditoExcedido = false;  // what the credit check answers for this document
    QString excepcionPolitica;     // the document's own pending exception ("02", "03")
    QWidget* ventanaAprobacion = nullptr;  // where a supervisor is asked; none: nobody is
    QHash<QString, QString> campos;  // by data field in capitals

private:
    std::unique_ptr<FlexGrid> grillas_[3];
    std::unique_ptr<clsTotales> totales_;
};
