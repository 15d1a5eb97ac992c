#pragma once
// The one text work file the program keeps open across calls, and files stored in binary
// fields.
#include <QByteArray>
#include <QString>
#include <functional>

class Recordset;

// The work file. Accion:
//  1 creates a new work file (see below) and writes Texto as its first line when not blank;
//  2 writes Texto as one line (ended by CR CR LF, or CR LF when the path ends with "xls");
//  3 closes it and opens it with its associated program, minimized;
//  4 closes and deletes it;  5 closes it;  anything else does nothing.
// Extension gets a leading "." when it lacks one (action 1). Ruta receives the work file's
// path when the routine ends normally. Action 1 with an empty Ruta creates a file of a name
// no one can guess ("hhmmss-XXXXXX" + extension) in the user's own work folder
// (CarpetaLocal + "/tmp"); with a Ruta it creates that file, never replacing one that exists.
// A file that cannot be created or written goes to the common error box (routine "GenTmp"):
// Retry tries again, Ignore goes on, anything else leaves; a work file never created leaves
// nothing behind. Writing with no work file open does nothing.
void GenTmp(short Accion, const QString& Texto, QString& Extension, QString& Ruta);

// The bytes of the file as the value of a binary field of the recordset's new row; an
// unreadable file gives an empty value. Errors are passed over.
void CargaArchivoEnCampo(Recordset& Registro, const QString& Campo, const QString& Ruta);

// The file's bytes appended to the field in parts: first the length modulo 1024, then each
// whole block of 1024. An unreadable file appends nothing. Errors are passed over.
void CargaArchivoEnCampoPorPartes(Recordset& Registro, const QString& Campo, const QString& Ruta);
// The same, each part handed to AgregaTrozo (the field's AppendChunk).
void CargaArchivoEnCampoPorPartes(const std::function<void(const QByteArray&)>& AgregaTrozo, const QString& Ruta);
