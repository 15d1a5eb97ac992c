#pragma once
// The printing routines run their statements under the common error box: Retry runs the
// failing statement again, Ignore goes on with the next one, any other answer leaves the
// routine.
#include <QString>
#include <functional>

#include "access/Pasos.h"

namespace impresion {

// The printing routines' policy: any error, to the common error box under the routine's name.
PoliticaPasos Politica(const QString& rutina);

// One statement: true when it ran or was passed over with Ignore, false when the routine is
// to be left.
bool Intenta(const QString& rutina, const std::function<void()>& paso);

}  // namespace impresion
