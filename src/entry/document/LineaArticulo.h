#pragma once
// What the article-line cases of field validation keep per window and per call, and the window
// routines they call that belong to the line recalculation, the item windows and the stock
// figures (their common forms are field validation's, ServiciosComunes).
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "access/Recordset.h"
#include "platform/Currency.h"

class CampoEntrada;
class FlexGrid;
class VentanaValidacion;
class clsTotales;
class BarraEstadoPaneles;
class QLabel;
class ServiciosLinea;

// The values of one article call, from the search to the tail.
struct ValoresArticulo {
    QString UnidadCodigo;        // the base unit the search reported
    double CantidadEsp = 0;      // quantity carried by the code
    Currency PrecioEsp;          // amount carried by the code
    QString LoteCodigo;          // lot carried by the code
    QString UnidadCompra;        // the article's purchase unit
    QString DescripcionArticulo;
    double StockDisponible = 0;
    bool hallado = false;        // the search found the article (RsCodigo on its row)
    bool alCola = false;         // go straight to the common tail
    bool unidadPedidoCD = false; // the order to the distribution centre took the purchase unit
    QStringList probados;        // codes already searched in this call
};

// The window's article-line state: settings read at reset, check boxes, modes and the lot data
// kept between lines.
struct EstadoArticulo {
    // modes and the destination unit
    bool mDevolucionComodato = false;
    bool ModoRemitoTransferencia = false;
    QString gUnegocioDestino;
    // settings
    bool FacturaSoloNPPreparadas = false;   // "FacturaNPPreparadas"
    double TasaIvaGeneral = 0;              // "PIVA" (0 for company conditions 5 and 7)
    bool TipoEnDescripcion = false;         // "UsaTipoArtEnDescripcionDeArt"
    bool PresentacionEnDescripcion = true;  // "UsaPresentacionEnDescripcionDeArt" not "NO"
    bool DescuentoAutomatico = false;       // "DescuentoRecAuto"
    bool UsaPreciosFinales = false;         // "PreciosFinales"
    bool UsaRobaIvaProforma = false;        // "RobaIvaProforma"
    bool NoFacturaSinStock = false;         // "NoFacturaSinStock"
    bool LoteAutomaticoIngreso = false;     // "AsignacionAutomaticaDeLoteING"
    bool CostoConIva = false;               // "MaestroArticuloCostoConIVA"
    bool MostrarStockEnConsultas = false;
    QString MonedaComprobante = QStringLiteral("1");
    QString StkNiveles[4];                  // "Stk_Nivel1".."Stk_Nivel4" ("0" when empty)
    bool SoloPedidosPreparados = false;     // "V_SoloPedidosPreparados"
    bool ListaPorItem = false;              // "V_LISTAPRECIOSPORITEMARTICULOS"
    // controls (the window's three ticks below are read on the window, see ServiciosLinea)
    bool ChkInsumosExentos = false, ChkServiciosExentos = false, ChkOtrosExentos = false;
    bool ChkDatosImg = false, ChkLote = false, ChkUltimosDiez = false;
    QString TxtAux2;                 // the quick quantity box
    QString LblStockInfo3;           // the base unit shown for the article
    QString LblMsj;                  // the message label (timber metres)
    QString LblTotal;                // the document total shown
    // kept between lines
    double CoeficienteEquivalencia = 0;
    QString LoteDespacho, LoteOrigen, LoteAduana;
    Recordset RsUltimosDiez;
    // the window's totals object and line routines, created on first use
    std::shared_ptr<clsTotales> totales;
    clsTotales* totalesVentana = nullptr;  // the window's own, when there is a window
    std::shared_ptr<ServiciosLinea> servicios;
    // Makes the routines' common forms, taken on first use when no window set its own.
    std::function<std::shared_ptr<ServiciosLinea>()> serviciosComunes;

    clsTotales& Totales();
    ServiciosLinea& Servicios();
};

// The window's line routines. The common forms (ServiciosComunes) run the program's own
// re-pricing, timber, stock-limit, discount and forced-price routines on the article grid; a
// window adds its labels and dialogs.
class ServiciosLinea {
public:
    virtual ~ServiciosLinea() = default;
    // The grids of tasks and other concepts (null: none) for the document total.
    virtual FlexGrid* GrillaTareas() { return nullptr; }
    virtual FlexGrid* GrillaOtros() { return nullptr; }
    // The window's status bar and total label (null: none shown).
    virtual BarraEstadoPaneles* StatB() { return nullptr; }
    virtual QLabel* LblTotal() { return nullptr; }
    virtual bool ValidaArticulosRemito(VentanaValidacion& v, const QString& codigo, const QString& IdAplicado,
                                       QString& Mensaje) = 0;
    virtual void establecerDescuento(VentanaValidacion& v, const QString& codigo) = 0;
    virtual void MuestraMarca(VentanaValidacion& v) = 0;
    virtual bool RecalculaLineaArticulo(VentanaValidacion& v, bool LargoAnterior, CampoEntrada* editor,
                                        const QString& campo) = 0;
    virtual bool CalculaMedidasMaderera(VentanaValidacion& v, bool LargoAnterior) = 0;
    virtual void CopiaDatosArticuloRepetido(VentanaValidacion& v, const QString& codigo, int fila) = 0;
    virtual void AsignaStockMinMaxDeposito(VentanaValidacion& v, bool flag) = 0;
    virtual void CargaDatosImagen(VentanaValidacion& v, const QString& codigo, bool Revalidando) = 0;
    virtual void CalculaCantidadEquivalente(VentanaValidacion& v) = 0;
    virtual bool RepartoPorRemito(VentanaValidacion& v) = 0;
    // The item creation window with the code typed: true when accepted with a new code.
    virtual bool AltaArticulo(VentanaValidacion& v, const QString& codigo, QString& CodArtNuevo) = 0;
    // Empty message: the typed prices stand.
    virtual void AnalizaPrecioForzado(VentanaValidacion& v, QString& Mensaje) = 0;
    // Hides the line editor (the order desk took the line's quantity).
    virtual void OcultaEditor(VentanaValidacion& v) {}
    // The row's alternative-unit quantities.
    virtual void RecalculaUnidadesGrilla(FlexGrid& grilla) = 0;
    // The lot, last-ten-prices and item-sheet ticks as they are now (default: the state's).
    virtual bool LoteMarcado(const EstadoArticulo& a) { return a.ChkLote; }
    virtual bool UltimosDiezMarcado(const EstadoArticulo& a) { return a.ChkUltimosDiez; }
    virtual bool DatosImagenMarcado(const EstadoArticulo& a) { return a.ChkDatosImg; }
};
