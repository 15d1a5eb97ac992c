#pragma once
// The start-up trace hook: every step of start-up reports to it; it records nothing.
#include <QString>

void RegistraPerf(const QString& Rutina, float Inicio, const QString& Detalle);
