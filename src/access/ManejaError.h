#pragma once
// The global module's error services: the common error box and log, the explanation of a
// failed write, and the error rows of failed statements.
#include <QString>
#include <functional>

#include "platform/utilidades/Utilidades.h"

// Shows the error (Abort, Retry, Ignore by default), logs it and returns the answer;
// 0 for an error number 0.
int ManejaError(const ErrorPrograma& error, int botones = 18, const QString& rutina = QString());

// Runs a window event's handler: a runtime or database error it raises is shown by `muestra`
// (the common error box unless told) with the given buttons and goes no further than the event.
using MuestraErrorEvento = std::function<int(const ErrorPrograma&, int botones, const QString& rutina)>;
void ManejaEvento(const QString& rutina, const std::function<void()>& manejador, int botones = 16,
                  const MuestraErrorEvento& muestra = {});
// For ManejaEvento: the connection's own error box (TratamientoErrores), its buttons and answer.
int TratamientoDeEvento(const ErrorPrograma& error, int botones, const QString& rutina);

// Explains the error of a database write in the words of a data-entry form.
int InformaErrorActualizacion(const ErrorPrograma& error, const QString& campo);

// Appends one row to AUX_ERR; an empty process text becomes the program's file name.
void RegistraErrorAuxErr(const QString& sql, QString& proceso, long long error, const QString& descripcion);

