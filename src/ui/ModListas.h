#pragma once
// Numbers in the fixed-width digit layout, lists filled from a recordset, and the currency box.
#include <QString>

class QComboBox;
class QWidget;
class Recordset;

// The number text (regional decimal mark, no group marks) as N integer digits, zero-filled
// on the left (more when the number has more), followed at once by exactly D decimal digits,
// cut and never rounded. A text without the regional mark is read as a number with "."
// and rounded to a whole number. A negative amount keeps its "-" in front, also when its
// integer part is 0; a text holding no number gives only zeros. N = 0 writes the integer
// part without filling.
QString FormateaNroAS400(const QString& Numero, short Enteros, short Decimales);

// Clears the list (QListWidget or QComboBox) and fills it with one item per row whose text
// field is not Null: the text left-aligned in 200 characters, then the key right-aligned in
// 25; the first item is selected. False, with the list untouched, for an empty recordset.
// An error (unknown field, Null key) is shown and stops the filling: the items added stay and
// the answer is False. Any other widget gets no items.
bool LlenaListaDesdeRecordset(QWidget* Lista, Recordset& Registros, const QString& CampoTexto, const QString& CampoClave);

// The text and the key of an item filled that way.
QString TextoItemLista(const QString& Item);
QString ClaveItemLista(const QString& Item);

// Fills the currency box with the currencies in code order (shown only when several
// currencies are in use; emptied in any case) and selects the first.
void CargaMonedas(QComboBox* Combo);
