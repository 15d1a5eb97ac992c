#pragma once
// Re-pricing of article lines in their units: the recalculation of the current article row
// (unit paths, timber price, ordinary re-pricing), timber measures, the bulk-unit count, the
// status labels of the current line, the warehouse stock limits and colour, the side checks of
// an accepted article, and the three grid totalisers. The entry window gives what they need
// through VentanaRecalculo; the routines keep no state of their own.
#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

#include "platform/Currency.h"

class FlexGrid;
class QLineEdit;
class QWidget;
class clsTotales;

// What the window read at its load or reset, where the window keeps it: a change made by a step
// of a walk over the lines is seen by the next step.
struct AjustesRecalculo {
    const bool& PreciosFinales;         // "PreciosFinales"
    const bool& RobaIvaProforma;        // "RobaIvaProforma"
    const bool& SoloPedidosPreparados;  // "V_SoloPedidosPreparados"
    const bool& ListaPorItem;           // "V_LISTAPRECIOSPORITEMARTICULOS"
    const QString& CondIvaEmpresa;      // "CONDIVA"
    const double& PIVA;                 // "PIVA"
    const QString& TipoLista;           // "V" sales, "C" purchases
    const QString& Moneda;              // the document's currency
    // The currency the prices are looked up in: "1" while the document has none.
    QString MonedaCpte() const { return Moneda.trimmed().isEmpty() ? QStringLiteral("1") : Moneda.trimmed(); }
};

class VentanaRecalculo {
public:
    virtual ~VentanaRecalculo() = default;
    virtual FlexGrid* Grilla(int n) = 0;  // 1 tasks, 2 articles, 3 other concepts
    // Text of the header box bound to the data field; "" when none is.
    virtual QString TextoEncabezado(const QString& campo) = 0;
    // The customer's exemption box of the grid is ticked (1 services, 2 articles, 3 others).
    virtual bool Exento(int n) = 0;
    virtual QString CaptionLblTC() = 0;  // the applied document's type
    virtual QString FNTC() = 0;          // the type code of the document
    virtual QString TextoTipo() = 0;     // the type list's text (caption and code)
    virtual QString LetraComprobante(const QString& CondIvaEmpresa, const QString& CondIvaCliente) = 0;
    virtual clsTotales& Totales() = 0;
    // Shows the document total in the status bar, and in the total label when conEtiqueta.
    virtual void MuestraImporte(const QString& total, bool conEtiqueta) = 0;
    virtual bool& HayError() = 0;
    virtual bool& ProcesandoArticulos() = 0;
    virtual bool& ValidacionAutomatica() = 0;
    // The field validation of an editor bound to a cell of its grid.
    virtual void CampoValida(QLineEdit* editor) = 0;
    virtual QLineEdit* Editor(int n) = 0;  // the grid's cell editor
    virtual void TextPropiedades(QLineEdit* editor, int col) = 0;
    // The field validation of a line's article code, for the walks over the lines: by default
    // on the articles' editor, given the code there.
    virtual void ValidaCodigoArticulo(const QString& codigo);
    virtual QWidget* Ventana() = 0;
};


namespace recalculo {

// The current article row brought into line with its unit; ends with the document total.
void RecalculaLineaArticulo(VentanaRecalculo& v, const AjustesRecalculo& a, bool UsaLargoAnterior = false,
                            QLineEdit* Editor = nullptr, const QString& Campo = QString());
// Timber quantity of the current article row in its price unit (column 12).
void CalculaMedidasMaderera(FlexGrid& g, bool UsaLargoAnterior);
// Rounded up to a whole number; overflow error beyond 16 bits.
short redondearEntero(double valor);
// The bulk-unit count of the current article row, confirmed in the equivalence dialog.
void CalculaCantidadEquivalente(FlexGrid& g, Currency& CoeficienteEquivalencia, QWidget* padre = nullptr);

// The texts of the status labels of the current article line.
struct EstadoLineaArticulo {
    QString Detalle;       // quantity and description
    QString CodigoBarra, Marca;
    QString Presentacion;  // or the batch list
    bool EsLote = false;   // Presentacion holds the batches: white on red
    QString UnidadBase;    // base-unit quantity, or metres in timber mode
};
// Writes column 77 (and 90 in timber mode) of the current row and gives the label texts.
EstadoLineaArticulo MuestraMarca(FlexGrid& g);

// The header and window values the stock limits read.
struct DatosStockDeposito {
    QString Deposito, Sucursal, Fecha;  // header fields "IdDeposito", "sucursal", "Fecha"
    QString Niveles[4];                 // "Stk_Nivel1".."Stk_Nivel4"
};
// Minimum and maximum of the article in the line's warehouse, base-unit quantity and the
// stock colour of the current cell.
void AsignaStockMinMaxDeposito(FlexGrid& g, const DatosStockDeposito& d);
// Inside a warehouse's seasonal period "dd/mm" to "dd/mm", both ends included, in the year of
// the date; a period whose end comes before its start runs over the year's end.
bool EnTemporada(const QString& desde, const QString& hasta, const QDate& fecha);

// Timber mode: the row takes length, unit and prices of the first other row of the article.
void CopiaDatosArticuloRepetido(FlexGrid& g, const QString& IdArticulo, int Fila);
// The article exists in the header's sales price list; else Mensaje, HayError and the editor emptied.
bool ArticuloEnListaPrecios(const QString& IdArticulo, const QString& TC, const QString& IdLista,
                            bool ModificaListaPrecios, bool DevolucionProveedores, bool& HayError, QString& Mensaje,
                            QLineEdit* txtEdit2);
// Open orders of today and the business unit holding the article of the current row.
QString SentenciaSQL1(const FlexGrid& g);

// The grid totalisers: every line brought up to date, then the document total shown.
void TotalizarDetalleArticulos(VentanaRecalculo& v, const AjustesRecalculo& a, bool Calcular, int& ClasePrecio);
void TotalizarDetalleTareas(VentanaRecalculo& v);
void TotalizarDetalleOtrosConceptos(VentanaRecalculo& v, const QString& CondivaEmpresa, const QString& CondivaCliente);

}  // namespace recalculo
