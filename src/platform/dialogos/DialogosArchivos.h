#pragma once
// The seam's open dialog for several files at once. In tests it takes the script's file answer
// (AbrirArchivo's), whose `nombre` holds the chosen paths separated by "|".
#include <QString>
#include <QStringList>

namespace dlg {

// A filter of the program's form ("Description |*.EXT|Other|*.X") as Qt's
// ("Description (*.EXT);;Other (*.X)").
QString FiltroQt(const QString& filtro);

// The chosen paths; an empty list when cancelled.
QStringList AbrirArchivos(const QString& titulo, const QString& filtro, const QString& carpeta = QString());

}  // namespace dlg
