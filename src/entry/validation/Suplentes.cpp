/*
 * Keeps one list of call texts for the whole program, which Anota extends, Llamadas exposes and
 * Reinicia empties.
 */
#include "entry/validation/Suplentes.h"

namespace suplentes {
namespace {
QStringList& Log() {
    // Built at first use.
    static QStringList llamadas;
    return llamadas;
}
}  // namespace

const QStringList& Llamadas() { return Log(); }

void Anota(const QString& rutina, const QStringList& argumentos) {
    Log() << rutina + QLatin1Char('(') + argumentos.join(QLatin1Char('|')) + QLatin1Char(')');
}

void Reinicia() { Log().clear(); }

}  // namespace suplentes
