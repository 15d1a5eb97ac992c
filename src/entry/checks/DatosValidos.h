#pragma once
// The whole-document check before a save: every header field through the field validation,
// the empty-document question, the line pass over the three grids (stock marking, article rows
// revalidated, lot origins, base mark-up, VAT of the other concepts), the line limit, the
// number and letter, and a negative total. Each failure shows its own box; the answer is one
// Boolean, with the flags the save reads.
#include <QString>
#include <functional>

class CampoEntrada;
class FlexGrid;
class VentanaValidacion;
class clsTotales;
struct EncabezadoDelChequeo;

struct DocumentoValidacion {
    // What the window hands in.
    FlexGrid* MSFlexGrid1 = nullptr;  // tasks
    FlexGrid* MSFlexGrid2 = nullptr;  // articles
    FlexGrid* MSFlexGrid3 = nullptr;  // other concepts
    clsTotales* Totales = nullptr;    // the window's totals object (null: the validation state's)
    QString Viaje;                    // the trip key of the command line
    QString TextoTipo;                // the text of the chosen type entry
    int LineasAnteriores = 0;
    bool NoFacturaSinStock = false;   // "NoFacturaSinStock"
    bool MarkUpBase = false;          // "MarkUpBase"
    double PorcIva = 0;               // the general VAT rate
    QString CondIvaEmpresa;
    int ChkOtrosExentos = 0;          // the other-concepts exemption box's value
    // The dispatcher on a header box, and on an article cell as a field in memory (default: the
    // field validation on the window given).
    std::function<bool(CampoEntrada&)> ValidaCaja;
    // The same on an article cell, given the header as the line pass read it once (default:
    // ValidaCaja, which reads the header for each cell).
    std::function<bool(CampoEntrada&, const EncabezadoDelChequeo&)> ValidaLinea;
    // Instead, the dispatcher on an article cell of the current row, given the column and text.
    std::function<bool(int columna, const QString& texto)> ValidaCeldaArticulo;
    // Clears and disables the delivery-trip box (a document of a trip).
    std::function<void()> DesactivaReparto;

    // What the check leaves.
    bool HayError = false;
    bool BloqueadoPorMarkUp = false;      // an order below a family's base mark-up
    bool CantidadesModificadas = false;   // some quantity differs from what remained to apply
};

// True when the document may be saved. The validation state's Revalidando is clear on every
// way out.
bool DatosValidos(VentanaValidacion& v, DocumentoValidacion& d);

// The header fields in the order the check walks them.
const QStringList& CamposEncabezadoEnOrden();
