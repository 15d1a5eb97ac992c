#pragma once
// The log of the header routines the entry window's headless validation calls, which tests read.
#include <QString>
#include <QStringList>

namespace suplentes {

// Calls made, as "Routine(arg|arg|...)", in order.
const QStringList& Llamadas();
void Anota(const QString& rutina, const QStringList& argumentos);

// The log back to empty (tests).
void Reinicia();

}  // namespace suplentes
