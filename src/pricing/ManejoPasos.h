#pragma once
// The error handling of the pricing routines: each step runs under the common error box.
#include <QString>
#include <exception>
#include <functional>

#include "platform/utilidades/Utilidades.h"

#include "pricing/LineasTotales.h"

namespace precios {
// A failure caught in a step, as the common error box takes it.
ErrorPrograma ErrorDeExcepcion(const std::exception_ptr& e);

// Retry runs the failed step again, Ignore goes on with the next, any other answer leaves the
// routine. `especial` may take an error number first (true: handled; `salto` 0 repeats the
// step, 1 goes on).
EjecutorPasos EjecutorConManejo(const QString& rutina, std::function<bool(long long numero, int& salto)> especial = {});
}  // namespace precios
