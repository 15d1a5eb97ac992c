#pragma once
// A character typed into a header box: filtered by the box's Tag and length, except in
// observation boxes (data field beginning with "OBS"); Enter is cancelled (KeyAscii 0).
class QLineEdit;
void txtfields_KeyPress(QLineEdit* caja, int& KeyAscii);
