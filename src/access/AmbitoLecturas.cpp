#include "access/AmbitoLecturas.h"

#include "access/ValoresDeAmbito.h"

namespace {
ValoresDeAmbito<QVariant> lecturas;
}  // namespace

AmbitoLecturas::AmbitoLecturas() { lecturas.Abre(); }

AmbitoLecturas::~AmbitoLecturas() { lecturas.Cierra(); }

bool HayAmbitoLecturas() { return lecturas.Vivo(); }

QVariant LecturaDelAmbito(const QString& clave, const std::function<QVariant()>& lee) {
    if (!lecturas.Vivo()) return lee();
    if (const QVariant* v = lecturas.Busca(clave)) return *v;
    const QVariant v = lee();
    lecturas.Guarda(clave, v);
    return v;
}

void ReiniciaAmbitoLecturas() { lecturas.Reinicia(); }
