#pragma once
// Files that may hold settings or secrets (INI files, control files): readable by their owner
// only (0600), and never written through a symbolic link, which could send the text to a
// file of someone else's choosing.
#include <QByteArray>
#include <QString>

namespace archivo_privado {

// True when the path itself is a symbolic link (a dangling one too).
bool EsEnlace(const QString& ruta);
// Replaces the file with the bytes at once (a temporary file renamed over it), mode 0600.
// False, the file untouched, when the path is a link or cannot be written.
bool Graba(const QString& ruta, const QByteArray& bytes);
// Appends the bytes, creating the file with mode 0600 (an existing one is set to 0600).
// False, nothing written, when the path is a link, not a plain file, or cannot be written.
bool Agrega(const QString& ruta, const QByteArray& bytes);

}  // namespace archivo_privado
