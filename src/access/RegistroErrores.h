#pragma once
// The line the common error boxes append to the error log.
#include <QString>

// date time " Rutina: " [- routine] " Mensaje " text answer-label answer-word
QString LineaLogErrores(const QString& rutina, const QString& textoCaja, int respuesta, bool conAcento);
// Appends a line (CR LF) to the log; a log that cannot be written is skipped silently.
void AgregaLineaLog(const QString& ruta, const QString& linea);
