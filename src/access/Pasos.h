#pragma once
// The one runner of step lists under the Retry / Ignore / Abort policy: each step runs in
// order; when one fails, the handler's decision runs it again, goes on with the next one or
// leaves the list.
#include <QList>
#include <functional>

#include "access/ErrorBD.h"

enum class DecisionPaso { Reintentar, Seguir, Salir };

// 4 (Retry) runs the step again, 5 (Ignore) goes on, anything else leaves.
DecisionPaso DecisionDeRespuesta(int respuesta);

// A step returns false to end the list early without an error. Returns true when every
// step ran (or was skipped by an Ignore), false when the list was left.
bool EjecutaPasos(const QList<std::function<bool()>>& pasos,
                  const std::function<DecisionPaso(const ExcepcionBD&)>& anteError);

// The same, where a step's run-time error (vb::ErrorVB) reaches the handler as the data
// layer's error of that number and text.
bool EjecutaPasosConErroresVB(const QList<std::function<bool()>>& pasos,
                              const std::function<DecisionPaso(const ExcepcionBD&)>& anteError);
