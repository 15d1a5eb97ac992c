#pragma once
// The entry window's state in parts, one owner each: the settings read once per load, the
// document being entered, the save command's flags, the user's rights and what the caller sets
// before the load.
// The mode and the line locks live with the line rules (lines/), which read them too.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "entry/document/SolicitudClave.h"
#include "lines/BloqueosLineas.h"
#include "lines/ModoComprobante.h"
#include "payment/terminal/CobrosPendientes.h"
#include "platform/Currency.h"

// The user's rights over the document's lines and header.
struct DerechosUsuario {
    bool ModificaPrecio = false;
    bool CantidadNegativa = false;
    bool Descuentos = false;
    bool Recargos = false;
};

// Settings read once per load.
struct AjustesCarga {
    bool mMostrarStockenConsultas = false;
    bool mNPSinAprobar = false;
    bool mFacturaNPPreparadas = false;
    bool mDescargaStockxReparto = false;
    bool mMaestroArticuloCostoConIVA = false;
    bool mRevalorizaRemitos = false;
    QString mStkNivel1, mStkNivel2, mStkNivel3, mStkNivel4;
    bool mTransporteCombustibles = false;
    bool mNoFacturaVencidos = false;
    QString mMotivoStockDefault;
    bool mLoteAutomaticoIngreso = false;
    double mPIVA = 0;
    double mPIVAREC = 0;
    bool mLimiteCreditoSoloAviso = false;
    bool mPideLugarEntrega = false;
    bool mVendedorObligatorio = false;
    bool mListaObligatorio = false;
    bool mSoloPedidosPreparados = false;
    bool mRecargoTJTSinIVA = false;
    bool mConsultaPorCodigo = false;
    bool mNoFacturaSinStock = false;
    bool mModificaDescArt = false;
    bool mPreciosFinales = false;
    bool mMarkUpBase = false;
    int mLimiteMemFac = 0;
    bool mFacRMConsDefault = false;
    bool mFacRMConsOpcional = false;
    bool mFacPRConsOpcional = false;
};

// The document being entered: the reset clears or reads again each field.
struct EstadoDocumento {
    bool mAlta = false, mBaja = false, mModificacion = false;
    bool mGrabando = false;
    bool mEnviarPorCorreo = false;  // "Aceptar / enviar e-mail": the saved document is mailed
    QString mFechaFijada;
    QString mCuentaAnterior;
    double mPorcDescuento1 = 0, mPorcDescuento2 = 0, mPorcDescuento3 = 0, mPorcDescuento4 = 0;
    QString mExcepcionPolitica;  // "02" credit exceeded, "03" discount above the maximum
    // Terminal charges approved for this document that no stored document holds yet.
    CobrosPendientes mCobrosPendientes;
    // The supervisor approval requests this document sent; a reset of the unsaved document
    // removes those not taken by a save.
    QList<SolicitudClave> mSolicitudesClave;
    // The ids of those approved, for the save to take.
    QStringList mSolicitudesAprobadas;
    bool mCuentaEsProveedor = false;
    double mAlicIVADebito = 0;
    bool mLineasDePendientes = false, mLineasDeOrigen = false, mLineasAgregadasDePendientes = false;
    bool mEncabezadoBloqueado = false;
    bool mNotaPedidoAplicada = false;
    bool mBloqueada = false;
    bool mNumeroElectronicoConsultado = false;
    bool mRecalculando = false;
    bool mCreditoVerificado = false;  // an excess was reported in blocking mode
    QString mSaldoClienteTexto;
    QString mCuentaPrincipal;
    // The carrier the save stores: the customer's main account, or the name (padded to 100) and
    // address of a loaded document's carrier, whichever came last.
    QString mTransporte;
    QString mLugarEntrega, mFechaEntrega, mChofer;
    QString mMoneda, mMonedaAnterior;
    Currency mCotizacion{};
    // Flags set from settings at each reset.
    bool mUsaServicios = true, mUsaArticulos = true, mUsaOtrosConceptos = true;
    bool mRobaIvaProforma = false, mPideOrdenCompra = false, mAcotaLargoOC = false;
    bool mTipoArtEnDescripcion = false, mPresentacionEnDescripcion = true;
    bool mFacturaProformaSinRegistracion = false;
    QString mCondIvaCfg;
    bool mConsultaNoSelectiva = false, mLimiteSinCheques = false;
    bool mDescuentoPorArticulo = false, mModificaDescuento = false, mDescuentoRecAuto = false;
    bool mModificaPrecio = false, mPideDeposito = false, mListaPreciosPorItem = false;
    bool mNPReposicionFiltro = false;
    QString mCuentaCtroDist;
    bool mPideNroReparto = false;
    bool mConfirmaUDEquiv = false;
    int mLineasAnteriores = 0;  // kept for the line limit
};

// The save command's flags and what a save leaves for the next.
struct BanderasGrabar {
    bool mReintentaGrabar = false;
    bool mFacturaContado = false, mCpteElectronico = false, mFacturaYRemito = false, mRemitoTransporte = false;
    bool mValidandoGrabacion = false;
    bool mCpteGenerado = false;
    bool mDescuentoAutorizado = false;
    bool mQuedanPendientes = false, mFinalizaPedido = false;
    bool mNCBonos = false;             // the credit-note desk for received vouchers, for good
    bool mBonosRecepcionados = false;  // the lines name received vouchers the save marks credited
    bool mUsaImpresoraFiscal = false;
    bool mNumeroElectronicoTomado = false;
    QString mZonaEntrega;
    QString mImporteAnticipo;
    double mAlicuotaOrigen = 0;     // VAT rate of a loaded pending credit note (0 after the reset)
    QString mParametroAuto;
    // Supplier return: the pending credit note's statements (joined, and one by one) and number.
    QString mSqlDevolucion, mSucNCPE, mNroNCPE, mLetraNCPE, mAsientoNCPE;
    QStringList mSentenciasDevolucion;
    short CptesGrabados = 0;        // saves that reached the reset, for "LimiteMemFac"
    // Names of the save command's steps as they ran, in order (tests read them).
    QStringList mPasosCorridos;
};

// The chosen document type and point of sale: set by the type rule, the electronic point of sale
// at start-up and the header menus; read by the rules, the checks and the save.
struct ComprobanteElegido {
    QString mPuntoVentaElegido, mPuntoVenta;
    bool mFacturaAnticipo = false;
    bool esElectronica = false;  // the document object's flag
    bool mSucursal9999 = false;  // "RM-C" or "FP-C": counter document on point of sale 9999
    // The account side the type gives: a supplier ("Factura por Cuenta y Orden") and its price-list kind.
    bool mCuentaProveedor = false;
    QString mTipoLista = QStringLiteral("V");
    // The document as the field validation last noted it: point of sale, number, letter; type.
    QString mComprobanteValidado, mTipoValidado;
    bool mPuntoVentaElectronico = false;
    QString mSucursalElectronica;
};

// How the last run of the load's and of the reset's step list ended: true when every step ran
// or was ignored. Written only by the load and the reset.
struct CorridaPasos {
    bool cargaCompleta = false;
    bool inicializaCompleta = false;
};

// What the caller sets before the load: how the window was opened and what it answers, and
// the values of an automatic run (a supplier-debit run, an invoice made without the clerk).
struct ParametrosVentana {
    bool pLlamadaInterna = false;   // opened by another part of the program: no connection
    QString gLineaDeComando;        // the parameter text
    QString gUnegocioDestino;
    QString gIdForm;
    bool CancelNDAuto = false;
    bool pCancelar = false;         // answers to a caller
    bool pAceptar = false;
    bool gAutorizacionNP = false;   // opened to approve orders
    bool pCerrar = false;           // hide once the order named on the command line is processed
    // Automatic supplier-debit run.
    QString mTCOrigenAuto, mCpteOrigenAuto, mPendientesNDAuto;
    // Set before the customer is accepted (automatic invoicing); none by default.
    bool AutoFacturaAdicionales = false;
    bool AutoFacturaAgregaOT = false;
    QString OtFhIDesde, OtFhIHasta, ConceptoFijo;
};

class QLineEdit;
struct EstadoCarga;
struct EstadoValidacion;

// The window's state as its parts hold it: each member bound once to the window's own, which
// the parts then read and write in place.
struct EstadoVentana {
    ModoComprobante& modo;
    AjustesCarga& ajustes;
    EstadoDocumento& documento;
    EstadoCarga& carga;
    ParametrosVentana& parametros;
    BanderasGrabar& grabar;
    ComprobanteElegido& elegido;
    EstadoValidacion& mValidacion;
    bool& mHayError;
    QLineEdit*& mCampoActual;  // the header box last focused
};
