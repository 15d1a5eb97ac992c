#include "items/puertos/Borrador.h"

#include "items/lookup/FrmConsArticulos.h"

namespace {
RecibeBorrador& Receptor() {
    static RecibeBorrador r;
    return r;
}
}  // namespace

void RegistraRecibeBorrador(RecibeBorrador recibe) { Receptor() = std::move(recibe); }

void EnviaBorradorAVentas(QWidget* formulario) {
    if (Receptor()) Receptor()(formulario);
}

void InicializaGrillaBorrador() { FrmConsArticulos::Instancia().InicializaGrids(); }
