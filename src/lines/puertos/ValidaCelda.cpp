/*
 * Holds the registered factory of the field validator; a request made while it is empty raises
 * error 91.
 */
#include "lines/puertos/ValidaCelda.h"

#include "platform/vb/ErrorVB.h"

namespace {
FabricaValidaCelda& Fabrica() {
    static FabricaValidaCelda f;
    return f;
}
}  // namespace

void RegistraValidaCelda(FabricaValidaCelda fabrica) { Fabrica() = std::move(fabrica); }

std::unique_ptr<ValidaCelda> NuevoValidaCelda() {
    if (!Fabrica()) vb::err::Lanza(vb::err::kSeRequiereObjeto);
    return Fabrica()();
}
