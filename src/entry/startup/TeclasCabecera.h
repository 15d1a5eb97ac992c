#pragma once
// A character typed into a header box: filtered by the box's Tag and length, except in
// observation boxes (data field beginning with "OBS"); Enter is cancelled (KeyAscii 0).
class QLineEdit;
class QWidget;
class FrmMvVentas;
template <typename T>
class QList;
void txtfields_KeyPress(QLineEdit* caja, int& KeyAscii);

// The header's controls in the order the window shows them: the type list, the account, then
// the boxes row by row, each list button after its box.
QList<QWidget*> OrdenDeDisenio(const FrmMvVentas& w);
