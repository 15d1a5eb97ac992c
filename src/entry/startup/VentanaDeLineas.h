#pragma once
// The entry window as its line entry sees it (lineas/VentanaLineas.h).
#include <memory>

class FrmMvVentas;
class VentanaLineas;

std::unique_ptr<VentanaLineas> VentanaDeLineas(FrmMvVentas& ventana);
