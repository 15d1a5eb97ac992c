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
    // Read where the window keeps them.
    const QString& Viaje;             // the trip key of the command line
    const int& LineasAnteriores;
    const bool& NoFacturaSinStock;    // "NoFacturaSinStock"
    const bool& MarkUpBase;           // "MarkUpBase"
    const double& PorcIva;            // the general VAT rate
    const QString& CondIvaEmpresa;
    // Left on the window as the check finds them, a refused or interrupted check included.
    bool& BloqueadoPorMarkUp;         // an order below a family's base mark-up
    bool& CantidadesModificadas;      // some quantity differs from what remained to apply
    QString TextoTipo;                // the text of the chosen type entry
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

    // The check's own verdict: the field checks it runs keep the window's error flag for
    // themselves, so the window takes this one when the check ends.
    bool HayError = false;
};

// True when the document may be saved. The validation state's Revalidando is clear on every
// way out.
bool DatosValidos(VentanaValidacion& v, DocumentoValidacion& d);

// The header fields in the order the check walks them.
const QStringList& CamposEncabezadoEnOrden();
