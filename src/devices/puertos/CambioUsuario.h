#pragma once
// The change-of-user dialog as the scale settings window opens it; the session layer above
// registers it at start-up.
#include <functional>

void RegistraCambioUsuario(std::function<void()> abre);
// Opens the dialog modally; nothing when none is registered.
void AbreCambioUsuario();
