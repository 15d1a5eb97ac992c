/*
 * Keeps two process-wide callbacks in function-local statics, built on first use, so registering
 * does not depend on static initialisation order; registering again replaces the earlier callback.
 */
#include "taxauthority/puertos/AnulacionRechazada.h"

namespace {
AnulaComprobanteRechazado& Registrada() {
    static AnulaComprobanteRechazado a;
    return a;
}
ApruebaAnulacionRechazada& Aprobacion() {
    static ApruebaAnulacionRechazada a;
    return a;
}
}  // namespace

void RegistraAnulacionRechazada(AnulaComprobanteRechazado anula) { Registrada() = std::move(anula); }

// Empty until registered: test it before calling, since an empty std::function throws.
const AnulaComprobanteRechazado& AnulacionRechazadaRegistrada() { return Registrada(); }

void RegistraAprobacionAnulacionRechazada(ApruebaAnulacionRechazada aprueba) { Aprobacion() = std::move(aprueba); }

const ApruebaAnulacionRechazada& AprobacionAnulacionRechazadaRegistrada() { return Aprobacion(); }
