#pragma once
// A plain numeric keypad: its amount box, digits, the decimal mark, clear, back and OK.
#include "payment/means/TecladoNumerico.h"

class QLineEdit;

class TecladoProvisorio : public TecladoNumerico {
    Q_OBJECT
public:
    explicit TecladoProvisorio(QWidget* padre = nullptr);
    void SetImporte(const QString& texto) override;
    QString Importe() const override;
    // Presses a key by its caption ("0".."9", the decimal mark, "C", "<", "OK").
    void Pulsa(const QString& tecla);
    QLineEdit* txtImporte;
};
