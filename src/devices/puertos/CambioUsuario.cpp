/*
 * Keeps one callback, replaced at each registration, and calls it with the window that asks for
 * it.
 */
#include "devices/puertos/CambioUsuario.h"

namespace {
std::function<void(QWidget*)>& Registrado() {
    static std::function<void(QWidget*)> f;
    return f;
}
}  // namespace

void RegistraCambioUsuario(std::function<void(QWidget*)> abre) { Registrado() = std::move(abre); }

void AbreCambioUsuario(QWidget* desde) {
    if (Registrado()) Registrado()(desde);
}
