#pragma once
// Keyboard entry in the three line grids: which cell may open its editor, which cell comes
// after an accepted one, the row keys (Insert, Delete, End) and the text a calculating cell
// accepts. The window passes what it knows (flags, settings, rights) and what it must do
// (line limit, totals, conversions) as small values; the grids are the line stores.
#include <QString>
#include <functional>

#include "lines/BloqueosLineas.h"
#include "lines/ModoComprobante.h"
#include "platform/Currency.h"

class FlexGrid;

namespace edicion {

enum class Grilla { Otra = 0, Tareas = 1, Articulos = 2, Otros = 3 };
// The grid by its control name, case ignored ("MSFlexGrid1".."MSFlexGrid3").
Grilla GrillaDeNombre(const QString& nombre);

// A white-text cell is locked (timber length of a line whose unit takes none).
bool CeldaBloqueada(const FlexGrid& g, int fila, int col);

// What decides whether a cell may be edited: the window's line locks, its mode and its settings
// and rights, each read where its owner keeps it.
struct ReglasEditor {
    const BloqueosLineas& bloqueos;
    const ModoComprobante& modo;
    const bool& ModificaDescArt;          // "ModificaDescArt" = "SI"
    const bool& TransporteCombustibles;   // "TRANSPORTECOMBUSTIBLES" = "SI"
    const bool& VModificaPrecio;          // the user's rights
    const bool& VDescuentos;
    // Whether a task's amount may be changed (by its code).
    std::function<bool(const QString&)> PuedeModificarImporte;
};
// True when the current cell of the grid may open its editor.
bool CeldaEditable(Grilla grilla, const FlexGrid& g, const ReglasEditor& r);

// What the choice of the next cell reads: the window's line locks, settings and rights where
// their owners keep them, and what the window's controls show at the key.
struct ReglasNavegacion {
    const BloqueosLineas& bloqueos;
    const bool& PideDeposito;             // "PideDepositoEnCptes"
    const bool& ListaPorItem;             // "V_ListaPreciosPorItemArticulos"
    const bool& ConfirmaUDEquiv;
    const bool& ModificaPrecio;           // "VentasModificaPrecio"
    const bool& ModificaDescuento;        // "VentasModificaDescuento"
    const bool& Maderera;
    const QString& MadTiras;
    const QString& MadHojas;
    const bool& VModificaPrecio;
    bool CodigoBarra = false;             // "Cod.Barra" ticked
    bool FacturaCuentaOrden = false;      // the document type's caption says so: no line limit
    std::function<bool(const QString&)> PuedeModificarImporte;
};
// What the choice of the next cell makes the window do.
struct AccionesNavegacion {
    std::function<bool()> LimitePermite;          // the line limit allows one more line
    std::function<void()> ConvierteEquivalencia;  // equivalent quantity of the current row
    std::function<void()> MuestraTotal;           // recompute and show the document total
    std::function<void()> AseguraVisible;         // keep the new current cell in view
};
// Moves the grid's current cell after a cell accepted with Enter (13), Up (38) or Down (40).
void EditKeyCode(Grilla grilla, FlexGrid& g, int KeyCode, const ReglasNavegacion& r, const AccionesNavegacion& a);

// What the row keys read and do: the window's line locks and its mode (read where their owners
// keep them) and this.
struct ReglasFilas {
    const BloqueosLineas& bloqueos;
    const ModoComprobante& modo;
    bool FacturaCuentaOrden = false;
};
struct AccionesFilas {
    std::function<bool()> LimitePermite;  // asks the limit and shows its message when refused
    std::function<void()> Tabulador;      // the focus moves on (End)
    std::function<void()> RefrescaEstado; // item and unit counts
};
// Insert (45), Delete (46) and End (35) on a line grid.
void MsflexKey(Grilla grilla, FlexGrid& g, int KeyCode, const ReglasFilas& r, const AccionesFilas& a);
// Deletes the current row; the last line left is emptied instead.
void BorraFilaActual(FlexGrid& g);

// True when the text may be given to the calculator: digits, decimal marks, blanks, operators
// and parentheses only ("2x3", "3 uds" are not).
bool ExpresionAceptable(const QString& texto);

// The equivalent quantity (column 12) of the article grid's current row from its quantity,
// unit and equivalent unit; the coefficient found is kept in `coeficiente` (1 when none).
void ConvierteCantidadEquivalencia(FlexGrid& MSFlexGrid2, bool ConfirmaUDEquiv, double& coeficiente);

}  // namespace edicion
