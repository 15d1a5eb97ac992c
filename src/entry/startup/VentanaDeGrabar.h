#pragma once
// The entry window as its save command sees it (driver/VentanaGrabar.h).
#include <memory>

class FrmMvVentas;
class VentanaGrabar;

// Binds to the window's members without reading them: the window's parts are made first.
std::unique_ptr<VentanaGrabar> VentanaDeGrabar(FrmMvVentas& ventana);
