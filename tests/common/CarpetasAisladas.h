#pragma once
// What the desk writes for itself, watched: the shared temporary folders (TMPDIR, TEMP) pointed
// at an empty folder of the test's that must stay empty, and the data folder pinned to another
// one; and the ways another user could get at a folder of the desk's, planted where it goes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "common/VariableDeEntorno.h"
#include "platform/utilidades/Identidad.h"

namespace prueba {

class CarpetasAisladas {
public:
    CarpetasAisladas()
        : listo_(raiz_.isValid() && QDir().mkpath(Temporal()) && QDir().mkpath(Datos())),
          tmpdir_("TMPDIR", QFile::encodeName(Temporal())),
          temp_("TEMP", QFile::encodeName(Temporal())) {
        identidad::FijaCarpetaDatos(Datos());
    }
    ~CarpetasAisladas() { identidad::FijaCarpetaDatos(QString()); }
    CarpetasAisladas(const CarpetasAisladas&) = delete;
    CarpetasAisladas& operator=(const CarpetasAisladas&) = delete;

    bool Listo() const { return listo_; }
    QString Temporal() const { return raiz_.filePath(QStringLiteral("tmp")); }
    QString Datos() const { return raiz_.filePath(QStringLiteral("datos")); }
    QString Otra() const { return raiz_.filePath(QStringLiteral("otra")); }
    // Whatever lies in the shared temporary folder, hidden entries and folders too.
    QStringList EnTemporal() const {
        return QDir(Temporal()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir raiz_;
    bool listo_;
    VariableDeEntorno tmpdir_;
    VariableDeEntorno temp_;
};

// The roads by which a folder of the desk's could be another user's to read or fill.
enum class Asalto {
    Enlace,          // a link under the folder's name, to a folder of the attacker's choosing
    Ajena,           // a folder of another owner under its name
    AbiertaAlGrupo,  // the user's folder, but others of the group may write it
    DatosAbiertos,   // the data folder itself writable by everyone
};

struct CasoAsalto {
    const char* nombre;
    Asalto asalto;
};

inline const CasoAsalto kAsaltos[] = {
    {"enlace plantado", Asalto::Enlace},
    {"carpeta de otro usuario", Asalto::Ajena},
    {"carpeta abierta al grupo", Asalto::AbiertaAlGrupo},
    {"carpeta de datos abierta a todos", Asalto::DatosAbiertos},
};

// Plants the road for the folder `carpeta` (a subfolder of the data folder `datos`); a link
// points at `otra`, made here. False when this machine cannot set it up (another owner needs root).
inline bool Planta(Asalto a, const QString& datos, const QString& carpeta, const QString& otra) {
    switch (a) {
        case Asalto::Enlace:
            return QDir().mkpath(otra) && QFile::link(otra, carpeta);
        case Asalto::Ajena:
            return ::geteuid() == 0 && QDir().mkpath(carpeta) && ::chmod(QFile::encodeName(carpeta).constData(), 0700) == 0 &&
                   ::chown(QFile::encodeName(carpeta).constData(), 65534, 65534) == 0;
        case Asalto::AbiertaAlGrupo:
            return QDir().mkpath(carpeta) && ::chmod(QFile::encodeName(carpeta).constData(), 0770) == 0;
        case Asalto::DatosAbiertos:
            // Opened after the desk took the folder up (it closes the folder when it first meets it).
            identidad::CarpetaDatos();
            return ::chmod(QFile::encodeName(datos).constData(), 0777) == 0;
    }
    return false;
}

inline mode_t Modo(const QString& ruta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace prueba
