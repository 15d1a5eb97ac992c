#pragma once
// A line edit seen as the text box the shared routines work on, and the time-cell mask on one.
#include "routines/ModFormatos.h"

class QLineEdit;

class CajaLineEdit : public CajaTextoHora {
public:
    explicit CajaLineEdit(QLineEdit& caja) : caja_(caja) {}
    QString Text() const override;
    void SetText(const QString& texto) override;
    void Selecciona(int inicio, int largo) override;
    // The line edit's own "no limit" is its largest length.
    int MaxLength() const override;
    void SetMaxLength(int largo) override;

private:
    QLineEdit& caja_;
};

void MascaraHora(QLineEdit& Caja, int& KeyAscii);
