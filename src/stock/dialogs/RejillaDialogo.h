#pragma once
// What the stock grid dialogs share: places in twips, the tool bar, the article label, a grid
// store shown by a table view (its caption row as the header), the overlay editor, column
// widths from the longest text, and numbers written into cells.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/ManejaError.h"
#include "access/Sesion.h"
#include "platform/vb/ErrorVB.h"

class FlexGrid;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;
class QWidget;

namespace rejilla {

// 15 twips to a pixel.
QRect Twips(int izquierda, int arriba, int ancho, int alto);
// The top tool bar, one button per tip, in order.
QToolBar* BarraDeHerramientas(QWidget* ventana, const QStringList& tips);
// "Artículo-Descripción" at 0,480, 6615 x 255: centred, italic Times New Roman 9.
QLabel* EtiquetaArticulo(QWidget* ventana, const QColor& fondo);
// The grid at 0,720, 6615 x 2895.
QTableView* Vista(QWidget* ventana, FlexGrid* grilla, const QString& nombre);
// After rows or columns changed: the caption row hidden, the widths of the store.
void Reajusta(QTableView* vista, FlexGrid* grilla);
// Reajusta whenever the store is refilled, grows or changes its captions.
void SigueAjustes(QWidget* ventana, QTableView* vista, FlexGrid* grilla);
// Aceptar and Cancelar along the bottom, out of the default-button rule and watched by the
// window's key filter.
void BotonesAceptarCancelar(QWidget* ventana, const QString& textoAceptar, QPushButton*& aceptar, QPushButton*& cancelar);
// The hidden borderless editor over the view's cells.
QLineEdit* Editor(QTableView* vista, const QString& nombre);
void UbicaEditor(QTableView* vista, const FlexGrid& grilla, QLineEdit* editor);
// The view's current cell follows the store's.
void Sincroniza(QTableView* vista, const FlexGrid& grilla, bool& sincronizando);
// LeaveCell and GotFocus: the open editor's text goes into the cell it was over, unchecked.
void GuardaEditor(FlexGrid& grilla, QLineEdit* editor);
// The editor saved, the current cell moved and the view following.
void MueveCelda(QTableView* vista, FlexGrid& grilla, QLineEdit* editor, int fila, int col, bool& sincronizando);
// The editor opened over the current cell: a printable key starts it with that character,
// Enter (or any other) with the cell's text, the cursor at the end.
void AbreEditor(QTableView* vista, const FlexGrid& grilla, QLineEdit* editor, int KeyAscii);

// What the grid dialogs' key filter hands back to the window.
struct ManejoTeclas {
    std::function<void()> guardaEditor;        // the view took the focus
    std::function<bool(int codigo)> global;    // any key first (Esc, F2): true when taken
    std::function<void(int tecla)> abreEditor;  // a key on the view that opens the editor
    std::function<void(int codigo)> teclaEditor;  // Enter, Up or Down in the editor
};
// The key filter of a grid dialog: view, editor and the window's own keys.
bool FiltraTeclas(QObject* objeto, QEvent* evento, QTableView* vista, QLineEdit* editor, const ManejoTeclas& m);

// Each column as wide as its longest text in "X" letters (header included); an empty column
// keeps its width.
void AnchosPorTexto(FlexGrid& grilla, const QFont& fuente);
// A key on the grid that opens the editor: 13 for Enter, the character of a printable key;
// -1 for any other.
int TeclaQueAbreEditor(const QKeyEvent* evento);
// The editor's key filter (ClsDatosOk): true when the key was refused or typed here as the
// character it becomes.
bool FiltraTeclaEditor(QLineEdit* editor, const QKeyEvent* evento);
// A number as written into a cell: plain digits, "." for decimals.
QString Numero(double valor);
// The column of a field of an open recordset (letter case ignored); an unknown field raises the
// recordset's own error.
int ColumnaCampo(const Recordset& rs, const QString& campo);
// Forgets the tool-bar pictures taken from the style (program state reset).
void ReiniciaIconos();

// A window event never ends in an error: it goes to the common error box.
template <class F>
void Protegido(const QString& rutina, F&& f) {
    ManejaEvento(rutina, std::forward<F>(f), 18, TratamientoDeEvento);
}

}  // namespace rejilla
