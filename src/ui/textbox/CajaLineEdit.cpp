/*
 * Passes the calls of the shared text box interface on to a QLineEdit that it refers to but does
 * not own, so the shared time mask can work on one.
 */
#include "ui/textbox/CajaLineEdit.h"

#include <QLineEdit>

#include "platform/controles/Controles.h"

QString CajaLineEdit::Text() const { return caja_.text(); }
void CajaLineEdit::SetText(const QString& texto) { caja_.setText(texto); }
void CajaLineEdit::Selecciona(int inicio, int largo) { caja_.setSelection(inicio, largo); }
int CajaLineEdit::MaxLength() const { return controles::MaxLength(&caja_); }
void CajaLineEdit::SetMaxLength(int largo) { controles::FijaMaxLength(&caja_, largo); }

void MascaraHora(QLineEdit& Caja, int& KeyAscii) {
    CajaLineEdit caja(Caja);
    MascaraHora(static_cast<CajaTextoHora&>(caja), KeyAscii);
}
