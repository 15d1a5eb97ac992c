#pragma once
// A character typed into a header box: filtered by the box's Tag and length, except in
// observation boxes (data field beginning with "OBS"); Enter is cancelled (KeyAscii 0).
class QLineEdit;
class QWidget;
class FrmMvVentas;
template <typename T>
class QList;
void txtfields_KeyPress(QLineEdit* caja, int& KeyAscii);

// The header's controls in their design order: the type list, then the boxes in the order of
// their array (the account first), the list button after its box, the currency and the trip.
QList<QWidget*> OrdenDeDisenio(const FrmMvVentas& w);
