#pragma once
// The change-of-user dialog as the scale settings window opens it; the layers above register
// it at start-up, so that the entry window the settings window belongs to reloads the user's
// rights after it.
#include <functional>

class QWidget;

void RegistraCambioUsuario(std::function<void(QWidget*)> abre);
// Opens the dialog modally over `desde`; nothing when none is registered.
void AbreCambioUsuario(QWidget* desde);
