#pragma once
// The pricing and totals engine of one sales document: its totals as public values, the
// company's VAT data, the settings read at creation and its own totals and payment window.
// A thin shell over the rules of ReglasIVA, LineasTotales, Pasadas and PrecioLista.
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Currency.h"
#include "pricing/LineasTotales.h"
#include "pricing/PorReferencia.h"
#include "pricing/TotalesIncrementales.h"
#include "pricing/puertos/VentanaTotales.h"

class FlexGrid;
class QLabel;
class BarraEstadoPaneles;
class CobrosPendientes;
class Recordset;

// Sibling programs of the suite, by file name, that switch pricing rules.
namespace programas {
QStringList& CompraEntrada();        // purchase entry
QStringList& PuntoDeVenta();         // the two point-of-sale entry programs
QStringList& MaestroYEditor();       // the item master and the spreadsheet-style editor
bool Es(const QStringList& nombres);
}  // namespace programas

class clsTotales {
public:
    clsTotales();
    ~clsTotales();
    clsTotales(const clsTotales&) = delete;
    clsTotales& operator=(const clsTotales&) = delete;

    // Public values, in their declaration order.
    QString apTC, apCpte, pTC, mUnegocio;
    int scCuotas = 0;
    bool esSolicitudCredito = false;
    Currency scImporte, mTotalCobrarComanda;
    double mDescuento = 0, mDescuento1 = 0, mDescuento2 = 0, mDescuento3 = 0;
    Currency mImporteFCAnticipo, mImporteDescuento, mImporteDescuento1, mImporteDescuento2, mImporteDescuento3;
    Currency mNetoNOGravadoInsumos;
    bool mNoTrasladarDtoACosto = false;
    Currency mSubtotal;
    QString mAlicIVA, mAlicIVARec, mAlicIVA2, mAlicIVA3;
    Currency mImporteIVA, mImporteIVARec, mImporteIVA2, mImporteIVA3;
    Currency mImporteNetoDelIVA, mImporteNetoDelIVA1, mImporteNetoDelIVA2, mImporteNetoDelIVA3;
    Currency mNetoGravado1CDto, mNetoGravado2CDto, mNetoGravado3CDto;
    Currency mImporteIVAInsumos, mImporteIVAOtros;
    QString mCtaPercepcionesOTRAS;
    Currency mPercepcionIVA, mPercepcionOTRAS, mPercepcionIBrutos, mPercepcionGanancias, mRetencionGanancias;
    Currency mImpuestoInterno, mImpuestoITC, mNetoGravado, mNetoNoGravado, mTotal;
    Currency mServiciosSinIVA, mRepuestosSinIVA, mOtrosSinIVA, mTotalM3, mTotalBL, mTotalKG;
    bool Aceptar = false;
    bool NoCalculaDescuentos = false;
    VentanaTotales* FrmMvVTotales();  // created on first use, then reset for each document
    // Where the window comes from when one is lent (the entry window's one window, shared by its
    // totals objects); none: the object makes its own.
    std::function<std::shared_ptr<VentanaTotales>()> mVentanaPrestada;
    bool mNoMostrarMediosDePago = false, mEsProveedores = false, mEsModificacion = false, mEsFacturaContado = false;
    bool PEnControladorFiscal = false;
    // Handed to the totals window: the entry window's print switch, its mail of the saved
    // document and its card-surcharge billing.
    std::function<void()> mPresionaImprimir;
    std::function<void(bool)> mPideCorreo;
    std::function<void(Currency)> mAgregoRecargo;
    // The entry window's header texts by data field, for the document a terminal charge pays.
    std::function<QString(const QString&)> mCampoCabecera;
    // The entry window's terminal charges of the document, handed to the totals window.
    CobrosPendientes* mCobrosPendientes = nullptr;
    Currency mTotalDebitos, mTotalCobrado, mTotalCreditos, mTotalDescuentos;
    Currency mTotalRetGan, mTotalRetIB, mTotalRetIVA, mTotalRetOTRAS, mTotalAnticipo;
    bool mTienePagos = false, mImprimirRecibo = false;
    Currency mPorcentajeRetGan, mPorcentajeRetIB, mPorcentajeRetIVA;
    int mModoPedido = 0;
    double MPorcRecargo = 0;
    double MPorcMDescuento1 = 0, MPorcMDescuento2 = 0, MPorcMDescuento3 = 0, MPorcMDescuento4 = 0, MPorcMDescuento5 = 0;
    Currency MImpMDescuento1, MImpMDescuento2, MImpMDescuento3, MImpMDescuento4, MImpMDescuento5;
    bool mOcultarTotales = false;
    QString mFechaCpte;
    double gAlicIVA = 0, gAlicIvaRec = 0;
    bool gDevolucionProveedor = false;
    QString MpNombreEfectivo, MpNombreTarjeta;
    Currency mCotizacion;
    QString mProveedor, mTc, mSucursal, mNumero, mLetra, mCondicionIvaEmpresa;
    bool PIvaComputable = false;
    double ia_TotFinal = 0, ia_TotNetoGravado = 0, ia_TotIVA21 = 0, ia_TotIVA105 = 0;

    // Members, in the order of their slots.
    void Inicializa();
    void VerAlicIVA();
    Currency ObtieneImporte(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3,
                            const QString& CondivaCliente = {}, const QString& Letra = {}, const QString& IDPercIB = {},
                            const QString& IdPercIVA = {}, bool ExIvaServicios = false, bool ExIvaArticulos = false,
                            bool ExIvaOtros = false);
    Currency ObtieneImporteNeto(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3,
                                const QString& CondivaCliente = {}, const QString& Letra = {},
                                const QString& IDPercIB = {}, const QString& IdPercIVA = {},
                                bool ExIvaServicios = false, bool ExIvaArticulos = false, bool ExIvaOtros = false);
    double ImporteIVA(Currency Importe, double TasaIVA = 0);
    Currency ImporteProporcionalPercep(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3);
    Currency ImporteIVAREC(Currency Importe, Currency AlicuotaIREC = {});
    void EliminaRecargoTjt(FlexGrid* MSFlexGrid3);
    void Totalizar(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3, const QString& CondivaCliente,
                   const QString& Letra, bool ExIvaServicios = false, bool ExIvaArticulos = false,
                   bool ExIvaOtros = false, bool MuestraFormTotales = true,
                   const QString& Proveedor = QStringLiteral("NOENVIADO"), const QString& CondicionCpra = {},
                   bool SoloTotalizar = false, const QString& IDPercIB = {}, const QString& IdPercIVA = {},
                   bool Totalmanual = false, const QString& TcCtrol = {}, const QString& Sucursal = {},
                   bool TotalizaTarjeta = false);
    Currency ImportePercep5329();
    void TotalizaLineaTareas(FlexGrid* MSFlexGrid1, long Linea, const QString& Letra, const QString& IDTAREA,
                             bool TotalFinal = false, bool EsExentoDeIvaServicios = false);
    void TotalizaLineaArticulos(FlexGrid* MSFlexGrid2, long Linea, PorRef<QString> Letra, const QString& IdArticulo,
                                bool TotalFinal = false, const QVariant& Compras = false,
                                bool EsExentoDeIvaArticulos = false, bool Redondear = true, const QString& TC = {},
                                const QVariant& RobaIvaProforma = true);
    void TotalizaLineaOtrosConceptos(FlexGrid* MSFlexGrid3, long Linea, const QString& Letra, bool TotalFinal = false,
                                     const QVariant& Compras = false, bool ExentoIva = false);
    Currency ImporteSinIvaSegunLetra(Currency Importe, PorRef<QString> Letra, bool Exento = false,
                                     bool ClienteExento = false, double Alic = 0);
    Currency ImporteConIvaSegunLetra(Currency Importe, const QString& Letra, bool Exento = false,
                                     bool ClienteExentoIVA = false, double Alic = 0);
    Currency ImporteLista(const QString& idLista, PorRef<int> ClasePR, const QString& CodArticulo,
                          PorRef<bool> TieneIVA = false, PorRef<Currency> PrecioConIVA = Currency{},
                          const QString& TipoLista = QStringLiteral("V"), double TasaIVA = 0,
                          PorRef<QString> FechaCPte = QString(), double MPorcRecargo = 0,
                          const QString& MonedaCpte = QStringLiteral("1"), PorRef<QString> CodArtPro = QString(),
                          PorRef<Currency> Precio_Lista = Currency{}, bool esproveedores = false,
                          FlexGrid* MsFlexGrid = nullptr, bool SinMensajeError = false, double CantidadOferta = 0,
                          Recordset* RsArt23 = nullptr, double DtoGlobal = 0);
    Currency ImporteMoneda(Currency Importe, PorRef<bool> lHayError, const QString& Moneda = QStringLiteral("1"),
                           PorRef<Currency> Cotizacion = Currency::DesdeEntero(-1), PorRef<long> IdCotizacion = 0L,
                           PorRef<QString> fecha = QString());
    Currency ImporteConIva(Currency Importe, double Alic);
    Currency ImporteSinAlicIva(Currency Importe, double Alic);
    void MuestraImporte(const QString& Importe, BarraEstadoPaneles* StatB = nullptr, QLabel* LblBlack = nullptr,
                        const QString& Neto = {});
    Currency ImportePorcentajeDto(Currency Importe, double PorcDto);
    Currency ImporteMenosPorcDto(Currency Importe, double PorcDto);

    // Private settings, read once at creation (visible for the tests).
    int mClasePrecioOferta = 0;
    bool mOfertaCantidadPrecioUnitario = false, mOfertaPorDescuento = false, mClase2ConIVA = false,
         mMaestroArticuloConIVA = false, mCompraSoloLoDeLista = false, mPreciosFinales = false,
         mPreciosFinalesPerc = false, mPreciosFinalesNeto = false, mCompraImporteListaBruto = false;

    // The window holds a document (tests: kept after a document with payments).
    bool VentanaCargada() const;
    // Rows the last totalling worked out (tests and benchmarks).
    int FilasRecalculadas() const { return incremental_.Recalculadas(); }
    // Perception rows read from the database (tests).
    int LecturasPercepcion() const { return lecturasPercepcion_; }
    // Whole-document totallings done so far (tests: a walk over the lines totals once).
    int Totalizaciones() const { return totalizaciones_; }
    // Article lines totalled so far (tests: the re-check works out each line once).
    int LineasTotalizadas() const { return lineasTotalizadas_; }

    // While one lives, a walk over the lines that asks for the document total at each line has it
    // worked out once, when the walk ends (`Cierra`), and shown where it was last to be shown;
    // meanwhile the document total asked for is the last one worked out. Nested walks close
    // with the outermost.
    class TotalAlFinal {
    public:
        explicit TotalAlFinal(clsTotales& t);
        ~TotalAlFinal();
        TotalAlFinal(const TotalAlFinal&) = delete;
        TotalAlFinal& operator=(const TotalAlFinal&) = delete;
        // Works out and shows the total held back; true when one was asked for.
        bool Cierra();

    private:
        clsTotales& t_;
        bool abierto_ = true;
    };

    // While one lives, the checks of one article line that each ask for the line's totalling
    // have its price cells written at once (what the next check reads) and the line totalled
    // once, when the checks end (`Cierra`), with what the last one asked. One line at a time:
    // another opened meanwhile does nothing.
    class LineaAlFinal {
    public:
        LineaAlFinal(clsTotales& t, FlexGrid* grilla, int fila);
        ~LineaAlFinal();
        LineaAlFinal(const LineaAlFinal&) = delete;
        LineaAlFinal& operator=(const LineaAlFinal&) = delete;
        // Totals the line held back; true when it was asked for.
        bool Cierra();

    private:
        clsTotales& t_;
        bool propia_ = false;
    };

private:
    void TotalizaLinea(FlexGrid* g, int fila, const precios::OpcionesLineaArticulo& o);
    std::optional<precios::FilaPercepcion> FilaPercepcion(const QString& codigo);
    precios::Acumulados Acumula(const precios::Grillas& g, const precios::ContextoTotales& x, bool completa);

    // Where the window was unloaded it is reset instead, as new for the next document.
    void DescargaVentana();

    std::shared_ptr<VentanaTotales> ventana_;
    precios::TotalesIncrementales incremental_;
    QHash<QString, std::optional<precios::FilaPercepcion>> percepciones_;
    int lecturasPercepcion_ = 0;
    int totalizaciones_ = 0;
    int lineasTotalizadas_ = 0;
    // The article line held back by an open `LineaAlFinal`, and the totalling last asked for it.
    struct Linea {
        bool abierta = false;
        FlexGrid* grilla = nullptr;
        int fila = -1;
        std::optional<precios::OpcionesLineaArticulo> pedida;
    } linea_;
    // The total held back by the open walks: the last request and where it was to be shown.
    struct Diferido {
        int abiertos = 0;
        std::function<void()> totaliza;
        bool muestra = false;
        BarraEstadoPaneles* barra = nullptr;
        QLabel* etiqueta = nullptr;
        QString neto;
    } diferido_;
};
