#pragma once
// The entry window as its loads of pending documents see it (pending/VentanaPendientes.h).
#include <memory>

class FrmMvVentas;
class VentanaPendientes;

// Binds to the window's members without reading them: the window's parts are made first.
std::unique_ptr<VentanaPendientes> VentanaDePendientes(FrmMvVentas& ventana);
