#pragma once
// What the save reads of the entry window and writes to it: the header boxes by data field,
// the three line stores, the totals object, the controls it looks at, the window's state (by
// reference to its owners), the supervisor's approval and what the print step after the save
// reads. The window hands itself over
// through FuenteVentana; tests and benchmarks use DocumentoEnMemoria, and both take the same
// steps, so the save never needs a visible window.
#include <QString>

#include "entry/document/EstadoCargado.h"
#include "entry/document/EstadoVentana.h"
#include "platform/Currency.h"

class FlexGrid;
class clsTotales;

// The save's state: the owners' parts it reads and sets, each held by reference so every value
// has one owner (the window's, or a headless source's own), and what the save keeps of its own
// between the saves of one entry. No owner's value is held twice.
struct EstadoGrabacion {
    EstadoGrabacion(const ModoComprobante& modo_, const AjustesCarga& ajustes_, EstadoDocumento& documento_,
                    BanderasGrabar& grabar_, bool& hayError, const int& idRepartoOrigen, const QString& unegocioDestino,
                    const bool& puntoVentaElectronico, const bool& autoAdicionales, const bool& autoAgregaOT,
                    const cargados::Cargados& cargadosDocumento)
        : modo(modo_), ajustes(ajustes_), documento(documento_), grabar(grabar_), mHayError(hayError),
          mIdRepartoOrigen(idRepartoOrigen), gUnegocioDestino(unegocioDestino),
          mPuntoVentaElectronico(puntoVentaElectronico), AutoFacturaAdicionales(autoAdicionales),
          AutoFacturaAgregaOT(autoAgregaOT), mCargados(cargadosDocumento) {}
    EstadoGrabacion(const EstadoGrabacion&) = delete;
    EstadoGrabacion& operator=(const EstadoGrabacion&) = delete;

    // ---- the owners' parts ----
    const ModoComprobante& modo;  // the document side and mode flags
    const AjustesCarga& ajustes;  // settings read at the load
    EstadoDocumento& documento;   // the document being entered: operation, currency, delivery, approvals
    BanderasGrabar& grabar;       // the save command's flags: retries, the pending credit note, the order's end
    bool& mHayError;              // the flag through which the save reports
    const int& mIdRepartoOrigen;  // the trip number of a loaded document
    const QString& gUnegocioDestino;  // the window's destination business unit
    const bool& mPuntoVentaElectronico;  // printed after the tax authority's answer, not by the save
    const bool& AutoFacturaAdicionales;
    const bool& AutoFacturaAgregaOT;
    const cargados::Cargados& mCargados;  // the documents the entry loaded, with the state each was loaded in

    // ---- the save's own ----
    // mAutorizacionPerdida: the save found an approval taken already or expired and dropped it.
    bool mAutorizacionPerdida = false;
    bool mFacturaMutuales = false;
    // The entry's kind, renewed by the type code (FNTC).
    bool mCpteElectronico = false, mCpteContado = false, mRemitoTransporte = false, mFacturaAnticipo = false;
    bool mNumeroAutorizado = false;
    bool mRemitoDeFactura = false;
    QString mLoteFijo, mLoteOrigen, mAduana;
    QString mMonedaCpte;
    // The document being saved, kept for the steps after the save.
    QString mTCGrabado, mIdCpteGrabado;
    QString mFCAnticipo;
    QString mIdComplementoOrigen;
    QString mViaje;

    // The stock moves through the loan warehouse: a loan or its return.
    bool EnComodato() const { return modo.mComodato || modo.mDevolucionComodato; }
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

    // ---- the controls the save reads, as they stand (and the due date it writes) ----
    virtual int ChkReparto() = 0;               // the trip tick: 0 unticked, 1 ticked, 2 greyed
    virtual QString TxtReparto() = 0;           // the trip box
    virtual QString LblTC() = 0;                // type code of the origin ("..." for none)
    virtual QString LblDescVencimiento() = 0;   // the due date
    virtual void FijaLblDescVencimiento(const QString& texto) = 0;
    virtual QString LblDestinoDefault() = 0;    // the print destination
    virtual bool CmbMonedaVisible() = 0;
    virtual int CmbMonedaIndice() = 0;
    virtual QString CmbTC() = 0;                // the selected entry of the type list
    virtual int TbarImpBoton1() = 0;            // the print switch
    // The exempt ticks: 0 unticked, 1 ticked, 2 greyed.
    virtual int ChkServiciosExentos() = 0;
    virtual int ChkInsumosExentos() = 0;
    virtual int ChkOtrosExentos() = 0;
    // The article lines of a delivery note that left with a trip (the line locks' mark).
    virtual bool RepartoDelOrigen() = 0;
};

// The type code of a type-list entry and its kind flags, as the entry window reads them.
QString CodigoDeTipo(const QString& entrada, EstadoGrabacion& estado);
