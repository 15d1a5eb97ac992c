#pragma once
// The program's common error box and the line it leaves in an error log, shared by every
// handler: the box "Ha ocurrido el Siguiente Error (n) description", titled with the error's
// source, " - " and the routine, and the handler's mark; the line with the date, the routine,
// the box text and the answer. Logs are written in UTF-8, as the desk's other files: every
// line of a log in one encoding.
#include <QString>

#include "platform/utilidades/Utilidades.h"

// Shows the box and appends its line to the log at rutaLog (none when empty). `marca` ends the
// title (" Aviso al operador!!! "); `conAcento` writes the answer label and "Sí" with their
// accents. An error number 0 shows and writes nothing and answers 0.
int MuestraCajaError(const ErrorPrograma& error, int botones, const QString& rutina, const QString& marca,
                     const QString& rutaLog, bool conAcento);

// date time " Rutina: " [- routine] " Mensaje " text answer-label answer-word
QString LineaLogErrores(const QString& rutina, const QString& textoCaja, int respuesta, bool conAcento);
// Appends a line and CR LF to the log; a log that cannot be written is skipped silently. The
// file is created readable by its owner only, and a symbolic link in its place is never
// followed (the line is skipped).
void AgregaLineaLog(const QString& ruta, const QString& linea);

// Where the error logs are written: "KVERR.LOG" in the user's data folder, which only its
// owner can read (never a folder other users share).
QString RutaLogErrores();
