#pragma once
// The machine, the user and the shell's "open with its program".
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

class InfoSistema {
public:
    static QString NombreEquipo();            // identidad::NombreEquipo
    static QString NombreUsuarioWindows();    // identidad::NombreUsuarioSistema
    // A writable local work folder (the data folder), without a final "/".
    static QString CarpetaLocal();

    // Opens a file or an address with its associated program. The file may be a URL
    // ("http://...", "mailto:..."), an absolute path or a path relative to `carpeta` (else to
    // the current folder); surrounding double quotes are dropped. The verb, the parameters and
    // the show mode are accepted for the callers' sake: the desktop's opener takes none of them.
    // True when the opener accepted it.
    static bool AbreDocumento(QWidget* ventana, const QString& verbo, const QString& archivo,
                              const QString& parametros = QString(), const QString& carpeta = QString(),
                              int modoVentana = 1);

    // Tests replace the desktop's opener so nothing is launched; an empty function restores it.
    using Abridor = std::function<bool(const QUrl&)>;
    static void FijaAbridor(Abridor abridor);
    // The URL AbreDocumento would open.
    static QUrl UrlDocumento(const QString& archivo, const QString& carpeta = QString());
};
