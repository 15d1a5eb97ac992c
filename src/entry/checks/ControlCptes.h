#pragma once
// One control line about the document in the entry window, appended to "CtCptes.xls" (plain
// text despite its name: tab-separated, CR LF, Windows-1252) in the program folder, or in the
// data folder when the program folder cannot be written; readable by its owner only (0600) and
// never written through a symbolic link. Nothing reads it back.
#include <QString>

#include "platform/Currency.h"

class VentanaValidacion;

// The file's full path.
QString ArchivoControlCptes();
// The line without its end: user, date, type, point of sale, number, letter, total, now, text.
QString LineaControlCptes(VentanaValidacion& v, const Currency& Total, const QString& Mensaje);
// Appends the line; any failure is ignored, without a message.
void ControlCptes(VentanaValidacion& v, const Currency& Total, const QString& Mensaje);
