#include "mail/FrmEnviar.h"

#include <memory>

namespace {
std::unique_ptr<FrmEnviar>& Instancia() {
    static std::unique_ptr<FrmEnviar> f;
    return f;
}
}  // namespace

bool FrmEnviar::VerificaeMail(const QString& Cuenta, const QString& TC, const QString& IdComprobante, bool PorPantalla,
                              bool ForzarEnvio) {
    verificaciones.append({Cuenta, TC, IdComprobante, PorPantalla, ForzarEnvio, MostrarAntes, De, Para, Asunto});
    return false;
}

FrmEnviar& gFrmEnviar() {
    if (!Instancia()) Instancia() = std::make_unique<FrmEnviar>();
    return *Instancia();
}

void LiberaFrmEnviar() { Instancia().reset(); }
