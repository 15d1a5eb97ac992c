#include "platform/utilidades/CarpetaPropia.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "platform/utilidades/Identidad.h"

namespace carpeta_propia {

bool FueraDelAlcanceDeOtros(const QString& carpeta) {
    QString ruta = QFileInfo(carpeta).canonicalFilePath();
    if (ruta.isEmpty()) return false;
    const uid_t usuario = ::geteuid();
    for (bool propia = true;; propia = false) {
        struct stat st {};
        if (::stat(QFile::encodeName(ruta).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        const bool escribenOtros = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
        if (propia ? st.st_uid != usuario || escribenOtros
                   : (st.st_uid != usuario && st.st_uid != 0) || (escribenOtros && !(st.st_mode & S_ISVTX)))
            return false;
        if (ruta == QLatin1String("/")) return true;
        ruta = QFileInfo(ruta).path();
    }
}

bool Cerrada(const QString& carpeta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(carpeta).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

bool CreaCerrada(const QString& carpeta) {
    // mkdir never follows a link planted under the name; what is there is then checked as it lies.
    ::mkdir(QFile::encodeName(carpeta).constData(), 0700);
    return Cerrada(carpeta);
}

QString Ruta(const QString& nombre) {
    // Where the data folder really is: a link to it is no part of the path.
    const QString datos = identidad::CarpetaDatos();
    const QString real = QFileInfo(datos).canonicalFilePath();
    return (real.isEmpty() ? datos : real) + QLatin1Char('/') + nombre;
}

QString Subcarpeta(const QString& nombre, bool crear) {
    if (!FueraDelAlcanceDeOtros(identidad::CarpetaDatos())) return QString();
    const QString carpeta = Ruta(nombre);
    return (crear ? CreaCerrada(carpeta) : Cerrada(carpeta)) ? carpeta : QString();
}

}  // namespace carpeta_propia
