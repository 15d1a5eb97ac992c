/*
 * Keeps one registered factory, replaced by each new registration, and calls it for every window
 * requested.
 */
#include "lines/puertos/ConsultaComprobantes.h"

#include "platform/vb/ErrorVB.h"

namespace {
FabricaVentanaConsComprobantes& Fabrica() {
    // Built on first use, so registration works even during static initialisation.
    static FabricaVentanaConsComprobantes f;
    return f;
}
}  // namespace

void RegistraVentanaConsComprobantes(FabricaVentanaConsComprobantes fabrica) { Fabrica() = std::move(fabrica); }

std::unique_ptr<VentanaConsComprobantes> NuevaVentanaConsComprobantes() {
    if (!Fabrica()) vb::err::Lanza(vb::err::kSeRequiereObjeto);
    return Fabrica()();
}
