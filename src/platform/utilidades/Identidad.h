#pragma once
// Who and where the program runs: its file name, the machine and the system user.
// Several behaviours depend on them, so tests pin them here.
#include <QString>
#include <optional>

namespace identidad {

QString NombreArchivoPrograma();   // "ZelquorMain" unless pinned
QString NombreProyecto();          // "Zelquor"
QString NombreEquipo();
QString NombreUsuarioSistema();

// The program's command line after the program name, its arguments joined by blanks.
QString LineaComando();

void FijaNombreArchivoPrograma(const QString& nombre);  // empty text unpins
void FijaLineaComando(const QString& linea);            // empty text unpins
void FijaNombreEquipo(const QString& nombre);
void FijaNombreUsuarioSistema(const QString& nombre);

// Folder of the executable (the current folder when there is no application object),
// and the user's data folder, created when missing and kept to its owner (0700): the folder pinned with FijaCarpetaDatos,
// else the environment variable ZELQUOR_DATOS, else the platform's application data folder.
// Paths come without a final "/".
QString CarpetaPrograma();
QString CarpetaDatos();
// The program folder when the desk may take it as its own (CarpetaProgramaPropia), else the data
// folder: where files the program writes go.
QString CarpetaEscritura();
// A folder the running user owns and can write, not under /usr: a build or a copy of the
// program the user made. A package's folder, or one of another owner, is never written, whoever
// runs the desk (root too). Links are followed to the folder itself.
bool CarpetaProgramaPropia(const QString& carpeta);
// Tests pin whether the program folder counts as writable (an installed program's is not, for
// its users); nullopt unpins.
void FijaCarpetaProgramaEscribible(std::optional<bool> escribible);

void FijaCarpetaPrograma(const QString& carpeta);  // empty text unpins
void FijaCarpetaDatos(const QString& carpeta);     // empty text unpins

}  // namespace identidad
