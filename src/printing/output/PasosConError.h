#pragma once
// The printing routines run their statements under the common error box: Retry runs the
// failing statement again, Ignore goes on with the next one, any other answer leaves the
// routine.
#include <QList>
#include <QString>
#include <exception>
#include <functional>

#include "platform/utilidades/Utilidades.h"

namespace impresion {

// The error of an exception raised by the data layer, the VB layer or anything else.
ErrorPrograma ErrorDeExcepcion(const std::exception& e);

// One statement: true when it ran or was passed over with Ignore, false when the routine is
// to be left.
bool Intenta(const QString& rutina, const std::function<void()>& paso);

// The steps in order, each under Intenta. A step returning false ends the list early (true);
// false when the routine was left on an answer to the error box.
bool CorrePasos(const QString& rutina, const QList<std::function<bool()>>& pasos);

}  // namespace impresion
