#pragma once
// What the totals object needs of its totals and payment window: the public values it sets
// before showing it, those it reads back, the members it calls and the controls it reads.
// The window itself belongs to a higher layer, which registers a maker at start-up.
#include <QString>
#include <functional>
#include <memory>

#include "platform/Currency.h"

class CobrosPendientes;
class FlexGrid;

// The values handed over and read back, as a new window holds them.
struct ValoresVentanaTotales {
    // Handed over before the window is shown.
    QString apTC, apCpte, pCondicionIVA, pIdPercepIVA, pIdPercepIB;
    bool pesModificacion = false, pTotalManual = false;
    Currency pParcial, pImpuestoInterno, pimpuestoITC, pNetoGravado, pNetoGravado1, pNetoGravado2, pNetoGravado3,
        pNetoNoGravado;
    QString pAlicIVA, pAlicIVA2, pAlicIVA3, pAlicIVARec;
    Currency pImporteIVA, pImporteIVARec, pImporteIVA2, pImporteIVA3, pImporteFCAnticipo;
    double pDescuento = 0, pDescuento1 = 0, pDescuento2 = 0, pDescuento3 = 0;
    Currency pServiciosSinIVA, pRepuestosSinIVA, pOtrosSinIVA;
    bool pNoHabilitarMediosDePago = false, pEsProveedores = false, pEsFacturaContado = false,
         pTieneTasaIVADiferencial = false;
    Currency pImporteIvaServicios, pNetoGravadoServicios, pNetoNOGravadoServicios, pImporteIvaInsumos,
        pNetoGravadoInsumos, pNetoNOGravadoInsumos, pImporteIvaOtrosC, pNetoGravadoOtrosC, pNetoNOGravadoOtrosC;
    Currency pTotalCobrarComanda, pCotizacion, pPercepcionIVA, pPercepcionIBrutos, pTotal;
    bool YaPaso = false;
    QString TcCtrol, pTipoCpte;
    int pModoPedido = 0;
    bool PEnControladorFiscal = false;

    // What the window needs of the entry window, handed in by the caller: the other-concept
    // lines (the card surcharge lines "Recargo"), the print switch of "Aceptar e imprimir" and
    // the billing of a card surcharge ("Recargo" line, then the card-mode re-total).
    FlexGrid* pOtrosConceptos = nullptr;
    std::function<void()> pPresionaImprimir;
    // "Aceptar / enviar e-mail": asks (true) or withdraws (false) the mail of the saved document.
    std::function<void(bool)> pPideCorreo;
    std::function<void(Currency)> pAgregoRecargo;
    // The document's date (a due date may not be earlier) and its header texts by data field
    // ("SUCURSAL", "NUMERO", "LETRA"), which name the document a terminal charge pays.
    QString pFechaCpte;
    std::function<QString(const QString&)> pCampoCabecera;
    // The document's approved terminal charges not stored with it yet (none: a charge is the
    // window's own affair).
    CobrosPendientes* pCobrosPendientes = nullptr;

    // Read back after the window closes.
    bool pAcepto = false;
    int scCuotas = 0;
    bool esSolicitudCredito = false;
    Currency scImporte, pImporteDescuento, pImporteDescuento1, pImporteDescuento2, pImporteDescuento3, pSubtotal;
    Currency pNetoGravado1CDto, pNetoGravado2CDto, pNetoGravado3CDto;
    QString pCtaPercepcionesOtras;
    Currency pPercepcionOTRAS, pPercepcionGan;
    Currency mTotalRetGan, mTotalRetIB, mTotalRetIVA, mTotalRetOTRAS;
    bool pCargoMediosDePago = false, pImprimirRecibo = false;
    double PorcMDescuento1 = 0, PorcMDescuento2 = 0, PorcMDescuento3 = 0, PorcMDescuento4 = 0, PorcMDescuento5 = 0;
    Currency ImpMDescuento1, ImpMDescuento2, ImpMDescuento3, ImpMDescuento4, ImpMDescuento5;
    QString MpNombreEfectivo, MpNombreTarjeta;
    bool IvaComputable = false;
};

class VentanaTotales : public ValoresVentanaTotales {
public:
    virtual ~VentanaTotales() = default;

    // Back to the state of a new window, so one window serves every document of its owner.
    virtual void Reinicia() { static_cast<ValoresVentanaTotales&>(*this) = ValoresVentanaTotales{}; }
    // The totals object whose document the window holds now (none: as new).
    const void* mUsuario = nullptr;

    // Members and controls.
    virtual void Show() = 0;  // modal
    virtual void Hide() = 0;
    virtual void ObtieneTotales(bool lerror) = 0;
    virtual QString ChkNoPasarACosto() const = 0;  // the check box's value as text
    virtual QString TxtTot_Debitos() const = 0;
    virtual QString TxtTot_Cobrado() const = 0;
    virtual QString TxtTot_Creditos() const = 0;
    virtual QString TxtTot_Descuentos() const = 0;
    virtual void SetTxtTot_Descuentos(const QString& texto) = 0;
    virtual QString TxtAnticipo() const = 0;
    // Enables the text box of TxtFields bound to that data field.
    virtual void HabilitaCampo(const QString& campo, bool habilitado) = 0;
    virtual bool CampoHabilitado(const QString& campo) const = 0;
    // The payment-means grid: 18 text columns, captions in row 0, one payment line per row
    // after it.
    virtual FlexGrid* GrillaMediosPago() = 0;
    // The path that hides the totals tab: the window is prepared before it is shown.
    virtual void OcultaSolapaTotales() {}
    virtual void CalcularTotales(bool /*CalcularIVA*/, bool /*ReCalcularNeto*/) {}
    virtual void InicializaGrids() {}
    virtual void MediosPagoDefault() {}
};

using FabricaVentanaTotales = std::function<std::unique_ptr<VentanaTotales>()>;
void RegistraVentanaTotales(FabricaVentanaTotales fabrica);
// A new window from the registered maker; none registered raises "object required".
std::unique_ptr<VentanaTotales> NuevaVentanaTotales();
