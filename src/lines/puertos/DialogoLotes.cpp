/*
 * Keeps one factory for each of the two stock windows and builds a new window from it on every
 * request. The factory has to be registered first: while it is empty, a request raises error 91.
 */
#include "lines/puertos/DialogoLotes.h"

#include "platform/vb/ErrorVB.h"

namespace {
FabricaDialogoLotesySeries& Fabrica() {
    // Built on first use, so a registration made during static initialisation already finds it
    // constructed.
    static FabricaDialogoLotesySeries f;
    return f;
}
FabricaDialogoLoteyPosicion& FabricaPosiciones() {
    static FabricaDialogoLoteyPosicion f;
    return f;
}
}  // namespace

void RegistraDialogoLotesySeries(FabricaDialogoLotesySeries fabrica) { Fabrica() = std::move(fabrica); }

std::unique_ptr<DialogoLotesySeries> NuevoDialogoLotesySeries() {
    if (!Fabrica()) vb::err::Lanza(vb::err::kSeRequiereObjeto);
    return Fabrica()();
}

void RegistraDialogoLoteyPosicion(FabricaDialogoLoteyPosicion fabrica) { FabricaPosiciones() = std::move(fabrica); }

std::unique_ptr<DialogoLoteyPosicion> NuevoDialogoLoteyPosicion() {
    if (!FabricaPosiciones()) vb::err::Lanza(vb::err::kSeRequiereObjeto);
    return FabricaPosiciones()();
}
