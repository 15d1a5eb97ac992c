#pragma once
// The program's card-terminal component: it keeps the token and terminal list it is given,
// in memory only, and reports no amount of its own (0), so the provider's answer stands.
#include "payment/puertos/PagoTerminal.h"

class PagoTerminalPrograma : public PagoTerminal {
public:
    bool Inicializado() const override { return inicializado_; }
    void IniciaComponente(const QString& token, const QString& terminales) override;
    void ConsultaOrden(const QString& idOrden) override;
    double ImportePagado() const override { return 0.0; }

private:
    bool inicializado_ = false;
    QString token_;
    QString terminales_;
};
