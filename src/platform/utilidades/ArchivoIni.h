#pragma once
// Settings files in the INI form ("TQ417mx.INI", the scale store): sections "[name]" and
// "key=value" lines. Section and key names are compared ignoring letter case and may hold
// "|"; files are Windows-1252 (a file that starts with a UTF-8 mark is read and kept as UTF-8,
// and one whose text the code page cannot hold is written as UTF-8 with that mark) and are
// written with CR LF line ends. A bare file name lives in the program's writing folder
// (found ignoring case there, else read from the program folder); a name with a folder is
// used as given, found ignoring case.
#include <QString>
#include <QStringList>

class ArchivoIni {
public:
    // The key's value, without surrounding blanks and quotes; the default when the file,
    // the section or the key is missing. A key present with nothing after "=" gives "".
    static QString LeeValorIni(const QString& archivo, const QString& seccion, const QString& clave,
                               const QString& defecto = QString());
    // Writes the key, creating the file and the section when missing; every other line of the
    // file (other sections, keys, comments) is kept as it was. Line breaks in the value become
    // blanks; a value with outer blanks or outer quotes is written between quotes so it reads
    // back the same. False, nothing written, when the file cannot be written or the name cannot
    // be stored: a blank section or key, a section holding "]" or a line break, a key holding
    // "=" or a line break or starting with ";", "#" or "[", or a file name that is a symbolic
    // link. The file is left readable by its owner only (0600).
    static bool GrabaValorIni(const QString& archivo, const QString& seccion, const QString& clave,
                              const QString& valor);
    // The keys of a section, in file order (empty when it is missing).
    static QStringList LeeSeccion(const QString& archivo, const QString& seccion);
    // The section names of the file, in file order.
    static QStringList LeeSecciones(const QString& archivo);
    // The path a read of that file uses.
    static QString RutaArchivo(const QString& archivo);
};
