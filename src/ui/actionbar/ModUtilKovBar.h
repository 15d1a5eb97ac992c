#pragma once
// Where the side action bar finds its settings outside its window: the user and database
// names, a command-line parameter, keys of the machine's settings file "TQ417mx.INI" (found
// ignoring case in the program folder) and the colour style set there for a user, a database
// and a machine.
#include <QString>

inline const QString kArchivoIniBarra = QStringLiteral("tq417mx.ini");

// The folder trimmed with a final separator ("/" or "\" kept; "\" added); "" stays "".
QString AgregaBarraFinal(const QString& Carpeta);
// The system user's name, trimmed; "DEFAULT" when there is none.
QString UsuarioWindows();
// The database of the command line ("@DbName"), else of KVZ_DBNAME, GDBNAME or DBNAME; "DEFAULT".
QString BaseDatosActual();
// The value of a "name=value;" parameter of the command line: the name matched as a whole
// parameter name, ignoring case; blanks before "=" allowed; surrounding double quotes dropped.
QString ParametroComando(const QString& Nombre);
// A bare file name lives in the program folder (found ignoring case); a path stays as given.
QString RutaArchivoIni(const QString& Archivo);
// A key as the system's profile reader gives it: the default when the file, section or key is
// missing or the value is empty; at most 1023 characters.
QString LeeIni(const QString& Archivo, const QString& Seccion, const QString& Clave, const QString& Defecto = QString());
// The stored style (0 to 99) of a section's key "Styles"; -1 when missing, empty or out of range.
int EstiloDeSeccion(const QString& Archivo, const QString& Seccion);
// The first section of the file whose name ends in "Styles" (any case); "" when none.
QString PrimeraSeccionEstilos(const QString& Archivo);
// The style section for a user and a database, by the order of the names tried.
QString SeccionEstilos(const QString& Archivo, const QString& Usuario, const QString& BaseDatos);
// The bar style (1 to 5) set for the user and the database; also written into Estilo.
int LeeEstiloBarra(int& Estilo, const QString& Usuario = QString(), const QString& BaseDatos = QString());
// A stored style number as a bar style: 0-4 give 1-5, anything else 2.
int MapeaEstilo(int Estilo);
// The leading number of a text, rounded half to even (0 when it starts with none).
int NumeroInicial(const QString& texto);
