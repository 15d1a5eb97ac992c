#pragma once
// The quantity and price cells of the article lines read as their editor reads them. A line
// loaded, imported or written by the program never passed the editor: a text that is no
// number would otherwise read as zero (and the line be dropped) or as its leading digits.
#include <QString>

class FlexGrid;

namespace celdas {

enum class Lectura { Vacia, Numero, NoNumero, Desborda };

// A blank cell is empty (it reads as zero, as the editor's totals do); the minus sign may
// stand anywhere, as the editor allows.
Lectura Lee(const QString& texto);

// The message for an article line with a code whose quantity or price cell is no number or
// does not fit an amount; empty when both read (and for a line without a code).
QString CeldaInvalida(const FlexGrid& articulos, int fila);
// A blank quantity is no zero (a line of quantity zero is left out on purpose): the message for
// a line with a code whose quantity is blank (when `cantidad`), or whose price is blank while
// its quantity is no zero.
QString CeldaEnBlanco(const FlexGrid& articulos, int fila, bool cantidad = true);
// The first line of the grid (none for no grid) with an invalid or blank cell, as the two above
// tell it.
QString PrimeraCeldaMala(const FlexGrid* articulos, bool cantidadEnBlanco = true);
QString TextoCantidadEnBlanco(int fila);
QString TextoPrecioEnBlanco(int fila);

QString TextoCantidadNoNumerica(const QString& texto, int fila);
QString TextoPrecioNoNumerico(const QString& texto, int fila);
QString TextoCantidadDesborda(const QString& texto, int fila);
QString TextoPrecioDesborda(const QString& texto, int fila);
// The line's quantity times its price beyond the amount range.
QString TextoImporteDesborda(int fila);

// A quantity typed in the line editor that does not fit an amount, alone or by the line's
// price: the editor's message, empty when it fits.
QString CantidadTecleadaDesborda(const QString& cantidad, const QString& precio);
// A blank typed as the quantity of line `fila` (one with a code): the message a blank cell gets
// at the save, empty otherwise. Taken as zero, the line would be left out of the document.
QString CantidadTecleadaEnBlanco(const FlexGrid& articulos, int fila, const QString& cantidad);
// The box of a bad cell, as the save shows it.
void MuestraCeldaMala(const QString& texto);

}  // namespace celdas
