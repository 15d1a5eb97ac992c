#include "devices/puertos/CambioUsuario.h"

namespace {
std::function<void()>& Registrado() {
    static std::function<void()> f;
    return f;
}
}  // namespace

void RegistraCambioUsuario(std::function<void()> abre) { Registrado() = std::move(abre); }

void AbreCambioUsuario() {
    if (Registrado()) Registrado()();
}
