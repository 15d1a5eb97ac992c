/*
 * Lets several files be chosen at once. Under a script it goes through AbrirArchivo, which records
 * the request and takes the answer; "a|b" then gives two paths.
 */
#include "platform/dialogos/DialogosArchivos.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/dialogos/Dialogos.h"

namespace dlg {

QStringList AbrirArchivos(const QString& titulo, const QString& filtro, const QString& carpeta) {
    if (GuionActual()) {
        const ResultadoArchivo r = AbrirArchivo(titulo, filtro, carpeta);
        return r.cancelado ? QStringList() : r.nombre.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    }
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), titulo, carpeta, FiltroQt(filtro));
}

}  // namespace dlg
