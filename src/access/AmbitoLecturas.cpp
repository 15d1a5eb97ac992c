#include "access/AmbitoLecturas.h"

#include <QHash>

namespace {
int ambitos = 0;
QHash<QString, QVariant> lecturas;
}  // namespace

AmbitoLecturas::AmbitoLecturas() { ++ambitos; }

AmbitoLecturas::~AmbitoLecturas() {
    if (ambitos > 0 && --ambitos == 0) lecturas.clear();
}

bool HayAmbitoLecturas() { return ambitos > 0; }

QVariant LecturaDelAmbito(const QString& clave, const std::function<QVariant()>& lee) {
    if (ambitos == 0) return lee();
    const auto it = lecturas.constFind(clave);
    if (it != lecturas.cend()) return it.value();
    const QVariant v = lee();
    lecturas.insert(clave, v);
    return v;
}

void ReiniciaAmbitoLecturas() {
    ambitos = 0;
    lecturas.clear();
}
