/*
 * Lays a build's own header values and grid copies over the document, reading through to it
 * wherever the build has written nothing.
 */
#include "entry/save/VistaGrabacion.h"

#include "lines/FlexGrid.h"

VistaGrabacion::VistaGrabacion(FuenteGrabacion& documento) : documento_(documento) {}

VistaGrabacion::~VistaGrabacion() = default;

void VistaGrabacion::Renueva() {
    campos_.clear();
    // Only the marks are dropped; each grid object stays and is refilled at the next Grilla call.
    for (bool& c : copiadas_) c = false;
}

void VistaGrabacion::FijaEnDocumento(const QString& campo, const QString& texto) {
    // Removed first, or the build's older value would hide the new one.
    campos_.remove(campo.toUpper());
    documento_.FijaCampo(campo, texto);
}

QString VistaGrabacion::Campo(const QString& campo) {
    if (!campos_.isEmpty()) {
        const auto i = campos_.constFind(campo.toUpper());
        if (i != campos_.constEnd()) return *i;
    }
    return documento_.Campo(campo);
}

void VistaGrabacion::FijaCampo(const QString& campo, const QString& texto) { campos_.insert(campo.toUpper(), texto); }

FlexGrid* VistaGrabacion::Grilla(int numero) {
    FlexGrid* original = documento_.Grilla(numero);
    // Grids 1 to 3 use slots 0 to 2; any other number returns the document's own grid, where
    // writes do reach it.
    if (!original || numero < 1 || numero > 3) return original;
    // Copied on first use in each build: the rows are shared until the build writes one.
    const int i = numero - 1;
    if (!copiadas_[i]) {
        if (!grillas_[i]) grillas_[i] = std::make_unique<FlexGrid>();
        grillas_[i]->CopiaDe(*original);
        copiadas_[i] = true;
    }
    return grillas_[i].get();
}
