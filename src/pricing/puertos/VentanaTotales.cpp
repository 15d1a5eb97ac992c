#include "pricing/puertos/VentanaTotales.h"

#include "platform/vb/ErrorVB.h"

namespace {
FabricaVentanaTotales& Fabrica() {
    static FabricaVentanaTotales f;
    return f;
}
}  // namespace

void RegistraVentanaTotales(FabricaVentanaTotales fabrica) { Fabrica() = std::move(fabrica); }

std::unique_ptr<VentanaTotales> NuevaVentanaTotales() {
    if (!Fabrica()) vb::err::Lanza(vb::err::kSeRequiereObjeto);
    return Fabrica()();
}
