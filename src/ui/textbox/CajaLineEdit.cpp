#include "ui/textbox/CajaLineEdit.h"

#include <QLineEdit>

namespace {
// QLineEdit's largest length, VB's "no limit" (MaxLength 0).
constexpr int kSinLimite = 32767;
}  // namespace

QString CajaLineEdit::Text() const { return caja_.text(); }
void CajaLineEdit::SetText(const QString& texto) { caja_.setText(texto); }
void CajaLineEdit::Selecciona(int inicio, int largo) { caja_.setSelection(inicio, largo); }
int CajaLineEdit::MaxLength() const { return caja_.maxLength() >= kSinLimite ? 0 : caja_.maxLength(); }
void CajaLineEdit::SetMaxLength(int largo) { caja_.setMaxLength(largo <= 0 ? kSinLimite : largo); }

void MascaraHora(QLineEdit& Caja, int& KeyAscii) {
    CajaLineEdit caja(Caja);
    MascaraHora(static_cast<CajaTextoHora&>(caja), KeyAscii);
}
