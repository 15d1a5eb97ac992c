#pragma once
// The one runner of step lists: each step runs in order; when one fails, the list's policy says
// which errors it takes and answers each: run the step again, go on with the next one, or leave
// the list. An error the policy does not take leaves the runner as it came.
#include <QList>
#include <QString>
#include <exception>
#include <functional>

#include "access/DecisionPaso.h"
#include "access/ErrorBD.h"
#include "platform/utilidades/Utilidades.h"

// One named step; false ends the list without an error.
struct PasoNombrado {
    QString nombre;
    std::function<bool()> paso;
};

// How a list answers a failing step. `anteError` is called while the step's exception is being
// handled (it reads it by rethrowing); one it does not take it lets go on.
struct PoliticaPasos {
    std::function<DecisionPaso()> anteError;
};

// The named policies.
// The data layer's errors only.
PoliticaPasos ErroresDeDatos(std::function<DecisionPaso(const ExcepcionBD&)> anteError);
// The data layer's and the runtime's: a vb::ErrorVB reaches the handler as the data layer's
// error of that number and text.
PoliticaPasos ErroresDeDatosYEjecucion(std::function<DecisionPaso(const ExcepcionBD&)> anteError);
// Every error, read as ErrorDeExcepcion reads it.
PoliticaPasos CualquierError(std::function<DecisionPaso(const ErrorPrograma&)> anteError);
// The data layer's and the runtime's errors, answered by a box whose answer (Retry, Ignore or
// another) `respuesta` gives.
PoliticaPasos PorRespuesta(std::function<int(const ErrorPrograma&)> respuesta);
// The policy, with the errors of one number passed over silently (the next step runs).
PoliticaPasos CallandoError(long long numero, PoliticaPasos politica);

// The answers a policy gives.
// The common error box (ManejaError) under the routine's name: Retry runs the step again, or
// leaves the list when `reintenta` is false; Ignore goes on; anything else leaves.
DecisionPaso CajaDeError(const ErrorPrograma& error, const QString& rutina, bool reintenta = true);

// An error as the common error box takes it: the data layer's and the runtime's with their own
// number and text, any other as a general failure with its text.
ErrorPrograma ErrorDeExcepcion(const std::exception& e);

// Runs the list. A step returns false to end it early without an error. Returns true when every
// step ran (or was passed over), false when the policy left the list.
bool CorrePasos(const QList<std::function<bool()>>& pasos, const PoliticaPasos& politica);
bool CorrePasos(const QList<PasoNombrado>& pasos, const PoliticaPasos& politica);

// Steps 1..n of one routine, none ending the list early.
bool CorrePasosNumerados(int pasos, const std::function<void(int)>& paso, const PoliticaPasos& politica);

// The runner under the data-layer policies, for handlers that read the data layer's error.
bool EjecutaPasos(const QList<std::function<bool()>>& pasos,
                  const std::function<DecisionPaso(const ExcepcionBD&)>& anteError);
bool EjecutaPasosConErroresVB(const QList<std::function<bool()>>& pasos,
                              const std::function<DecisionPaso(const ExcepcionBD&)>& anteError);
