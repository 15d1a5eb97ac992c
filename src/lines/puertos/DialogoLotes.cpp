#include "lines/puertos/DialogoLotes.h"

#include "platform/vb/ErrorVB.h"

namespace {
FabricaDialogoLotesySeries& Fabrica() {
    static FabricaDialogoLotesySeries f;
    return f;
}
}  // namespace

void RegistraDialogoLotesySeries(FabricaDialogoLotesySeries fabrica) { Fabrica() = std::move(fabrica); }

std::unique_ptr<DialogoLotesySeries> NuevoDialogoLotesySeries() {
    if (!Fabrica()) vb::err::Lanza(vb::err::kSeRequiereObjeto);
    return Fabrica()();
}
