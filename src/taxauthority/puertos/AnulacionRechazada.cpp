#include "taxauthority/puertos/AnulacionRechazada.h"

namespace {
AnulaComprobanteRechazado& Registrada() {
    static AnulaComprobanteRechazado a;
    return a;
}
}  // namespace

void RegistraAnulacionRechazada(AnulaComprobanteRechazado anula) { Registrada() = std::move(anula); }

const AnulaComprobanteRechazado& AnulacionRechazadaRegistrada() { return Registrada(); }
