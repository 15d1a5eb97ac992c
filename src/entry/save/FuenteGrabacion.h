#pragma once
// What the save reads of the entry window and writes back to it: the header boxes by data
// field, the three line stores, the totals object, the window's state, the supervisor's
// approval and what the print step after the save reads. The window hands itself over
// through FuenteVentana; tests and benchmarks use DocumentoEnMemoria, and both take the same
// steps, so the save never needs a visible window.
#include <QHash>
#include <QString>
#include <memory>

#include "entry/save/EstadoCargado.h"
#include "entry/startup/EstadoVentana.h"
#include "platform/Currency.h"

class FlexGrid;
class QWidget;
class clsTotales;

// Window state the save reads and sets, with the values of the controls it looks at; the
// window's mode and load settings are taken whole.
struct EstadoGrabacion : ModoComprobante, AjustesCarga {
    // Flags through which the save reports.
    bool mHayError = false;
    bool mReintentaGrabar = false;
    // Supervisor approval requests this document was given, taken by the save that commits it;
    // mAutorizacionPerdida: the save found one taken already or expired and dropped it.
    QStringList mSolicitudesAprobadas;
    bool mAutorizacionPerdida = false;
    bool mFacturaMutuales = false;
    // Operation and kind of the document.
    bool mAlta = false, mModificacion = false;
    bool mCpteElectronico = false, mNumeroAutorizado = false, mCpteContado = false, mRemitoTransporte = false;
    bool mFacturaAnticipo = false;
    bool mBonosRecepcionados = false;
    bool mRemitoDeFactura = false;
    bool mProformaSinRegistracion = false;
    bool mBloqueado = false;
    bool mNotaPedidoConPendientes = false, mFinalizaNotaPedido = false;
    bool AutoFacturaAdicionales = false, AutoFacturaAgregaOT = false;
    bool mUsaImpresoraFiscal = false;   // documents are emitted on a fiscal printer after the save
    bool mPuntoVentaElectronico = false;  // printed after the tax authority's answer, not by the save
    bool mCpteGenerado = false;         // made by the save command from the document just saved
    QString mLoteFijo, mLoteOrigen, mAduana;
    // Currency of the document.
    QString mMoneda = QStringLiteral("1");
    Currency mCotizacion = Currency::DesdeEntero(1);
    QString mMonedaCpte;
    // The document being saved, kept for the steps after the save.
    QString mTCGrabado, mIdCpteGrabado;
    // Delivery, carrier and origin values left by the header and the loaders.
    bool mRepartoDelOrigen = false;
    int mIdRepartoOrigen = 0;
    bool mPideNroReparto = false;
    QString mChofer, mFechaEntrega, mLugarEntrega, mZona, mTransporte;
    QString mFCAnticipo;
    QString mIdComplementoOrigen;
    QString mViaje;
    QString gUnegocioDestino;        // the window's destination business unit
    // Pending supplier credit note of a supplier return.
    QString mNCPESql, mNCPESucursal, mNCPENumero, mNCPELetra, mNCPEAsiento;
    // The documents the entry loaded, with the state each was loaded in.
    cargados::Cargados mCargados;
    QStringList mNCPESentencias;     // the same statements one by one, with their placeholders
    // Controls the save reads (and the due-date label it writes).
    int ChkReparto = 0;              // 0 unticked, 1 ticked, 2 greyed
    QString txtReparto;
    QString lblTC;                   // type code of the origin ("..." for none)
    QString lblDescVencimiento;      // due date
    QString LblDestinoDefault;       // print destination
    bool CmbMonedaVisible = false;
    int CmbMonedaIndice = 0;
    QString CmbTC;                   // the selected entry of the type list
    int TbarImpBoton1 = 0;           // the print switch
    int ChkServiciosExentos = 0, ChkInsumosExentos = 0, ChkOtrosExentos = 0;

    // The stock moves through the loan warehouse: a loan or its return.
    bool EnComodato() const { return mComodato || mDevolucionComodato; }
};

class FuenteGrabacion {
public:
    virtual ~FuenteGrabacion() = default;
    // The text of the header box of that data field (letter case ignored).
    virtual QString Campo(const QString& campo) = 0;
    virtual void FijaCampo(const QString& campo, const QString& texto) = 0;
    // The type code of the selected entry; renews the entry's kind flags in Estado().
    virtual QString FNTC() = 0;
    // Line stores: 1 tasks, 2 articles, 3 other concepts.
    virtual FlexGrid* Grilla(int numero) = 0;
    virtual clsTotales& Totales() = 0;
    virtual EstadoGrabacion& Estado() = 0;
    // Whether the account's credit is exceeded, asked afresh (nothing remembered from before);
    // the window shows its own notice when it is.
    virtual bool CreditoExcedido(const QString& Cuenta) = 0;
    // The supervisor's approval of the document's business-policy exceptions: true when none
    // is pending or all were approved.
    virtual bool ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) = 0;
    // The stock reason of the document's stock movement.
    virtual QString MotivoStock() = 0;
    // The type code the print step prints the saved document under.
    virtual QString TipoImpresion() { return FNTC(); }
    // A line of progress while the save prints; nothing where no one watches.
    virtual void Detalle(const QString&) {}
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

    EstadoGrabacion estado;
    bool creditoExcedido = false;  // what the credit check answers for this document
    QString excepcionPolitica;     // the document's own pending exception ("02", "03")
    QWidget* ventanaAprobacion = nullptr;  // where a supervisor is asked; none: nobody is
    QHash<QString, QString> campos;  // by data field in capitals

private:
    std::unique_ptr<FlexGrid> grillas_[3];
    std::unique_ptr<clsTotales> totales_;
};

// The type code of a type-list entry and its kind flags, as the entry window reads them.
QString CodigoDeTipo(const QString& entrada, EstadoGrabacion& estado);
