#pragma once
// The payment grid's column map, laid out in one place: 18 columns with their titles and
// widths (from sample texts in the window's font), one title row and one empty line.
class FlexGrid;
class QWidget;

namespace colmp {
enum : int {
    Cuenta = 0, Descripcion = 1, CodBanco = 2, Banco = 3, Serie = 4, Numero = 5, Vencimiento = 6, Importe = 7,
    Clearing = 8, SocioNro = 9, CuponNro = 10, Cuotas = 11, Autorizacion = 12, Observaciones = 13,
    AuxCuentaOrigen = 14, AuxMedioDePago = 15, Moneda = 16, Cotizacion = 17, Cantidad = 18
};
}

// Wide grid: more than 8000 twips. Errors go to the common error box with the step number.
void InicializaGridsMP(FlexGrid* grid, const QWidget* ventana);

// Pixels of the narrow columns up to the amount (0 to 7) in the window's font: the view shows at
// least these whatever the font, so no line's amount is cut.
int AnchoHastaImporteMP(const QWidget* ventana);
