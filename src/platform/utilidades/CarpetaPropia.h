#pragma once
// Folders of the running user's own for what the desk writes for itself (copies of report
// forms, QR pictures, workbooks to show): subfolders of the data folder, used only while no
// other user can reach them, never a shared temporary folder.
#include <QString>

namespace carpeta_propia {

// The folder, where it really is, and every folder above it are out of other users' reach: the
// folder is the running user's and no one else may write it; each folder above is the user's or
// root's, and one that others may write is sticky (as /tmp), where no one moves another's entry.
bool FueraDelAlcanceDeOtros(const QString& carpeta);
// The folder itself (never a link) is the running user's alone: no rights for group or others.
bool Cerrada(const QString& carpeta);
// The same, made so (0700) when missing; a link, another's folder or an open one stays unused.
bool CreaCerrada(const QString& carpeta);

// Where the subfolder `nombre` of the data folder lies, the data folder taken where it really is.
QString Ruta(const QString& nombre);
// That subfolder when only the running user can reach it, else empty. `crear` makes it when missing.
QString Subcarpeta(const QString& nombre, bool crear = true);

}  // namespace carpeta_propia
