#pragma once
// Paths of the program's own files. Names written in settings may carry "\" and any letter
// case; on this platform they are found with "/" and ignoring case.
#include <QString>

namespace rutas {

// "\" turned into "/".
QString Normaliza(const QString& ruta);
// The existing file or folder whose every part matches the path ignoring letter case;
// the normalised path itself when nothing matches.
QString BuscaSinMayusculas(const QString& ruta);
// A bare file name of the program (no folder) as it is read: found ignoring case in the writing
// folder, else in the program folder; when in neither, its place in the writing folder.
// A name with a folder is only looked up ignoring case.
QString ArchivoParaLeer(const QString& nombre);
// Where a write of that file goes: the writing folder (the program folder when it is the
// desk's own, identidad::CarpetaEscritura, else the data folder), the existing file found
// ignoring case there, else the name in that folder.
QString ArchivoParaEscribir(const QString& nombre);
// The folder under which a path named relative to the program folder (a setting's
// "Imagenes\ImagenesWeb\") is read and written: the program folder while files may be written
// there; else the data folder, where the program folder's file or folder of that path is copied
// the first time, so what the program shipped there is found beside what it writes.
QString CarpetaBaseDeRelativa(const QString& relativa);
// True when the text names a file without a folder.
bool EsNombreSolo(const QString& nombre);

}  // namespace rutas
