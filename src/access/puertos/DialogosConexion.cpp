/*
 * Holds one set of dialogs for the program; registering another destroys the previous one, which
 * invalidates earlier pointers.
 */
#include "access/puertos/DialogosConexion.h"

namespace {
std::unique_ptr<DialogosConexion>& Registrados() {
    static std::unique_ptr<DialogosConexion> d;
    return d;
}
}  // namespace

void RegistraDialogosConexion(std::unique_ptr<DialogosConexion> dialogos) { Registrados() = std::move(dialogos); }

DialogosConexion* gDialogosConexion() { return Registrados().get(); }
