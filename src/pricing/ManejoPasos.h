#pragma once
// The error handling of the pricing routines: each step runs under the common error box.
#include <QString>
#include <functional>

#include "pricing/LineasTotales.h"

namespace precios {
// Retry runs the failed step again, Ignore goes on with the next, any other answer leaves the
// routine. `especial` may take an error number first (true: handled; `salto` 0 repeats the
// step, 1 goes on).
EjecutorPasos EjecutorConManejo(const QString& rutina, std::function<bool(long long numero, int& salto)> especial = {});
}  // namespace precios
