/*
 * Answers who runs the process and where, giving a pinned value first and otherwise asking Qt, the
 * environment or the file system. The pins sit in one static struct that setters and getters
 * share, where an empty text means not pinned. CarpetaEscritura builds on the others: it chooses
 * between the program folder and the data folder by ownership and write access. Asking for the
 * data folder is not a pure read, since it may create the folder and tighten its permissions.
 */
#include "platform/utilidades/Identidad.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace identidad {

namespace {

struct Fijados {
    QString archivoPrograma;
    QString equipo;
    QString usuario;
    QString carpetaPrograma;
    QString carpetaDatos;
    QString lineaComando;
    // Three states: no value leaves the decision to CarpetaProgramaPropia, while true or false
    // replaces its answer.
    std::optional<bool> programaEscribible;
};

// Built on first use, so a pin can be set at any point of the start-up, whatever the order of
// static initialisation.
Fijados& F() {
    static Fijados f;
    return f;
}

// Stops at one character so that the root "/" survives: "/opt/x//" becomes "/opt/x", but "/"
// stays.
QString SinBarraFinal(QString ruta) {
    ruta = QDir::fromNativeSeparators(ruta);
    while (ruta.size() > 1 && ruta.endsWith(QLatin1Char('/'))) ruta.chop(1);
    return ruta;
}

}  // namespace

QString NombreArchivoPrograma() {
    return F().archivoPrograma.isEmpty() ? QStringLiteral("ZelquorMain") : F().archivoPrograma;
}

QString NombreProyecto() { return QStringLiteral("Zelquor"); }

QString NombreEquipo() {
    if (!F().equipo.isEmpty()) return F().equipo;
    const QString n = QSysInfo::machineHostName();
    return n.isEmpty() ? QStringLiteral("localhost") : n;
}

QString NombreUsuarioSistema() {
    if (!F().usuario.isEmpty()) return F().usuario;
    // The first variable that is set and not empty wins; with none, the name is empty.
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString u = qEnvironmentVariable(variable);
        if (!u.isEmpty()) return u;
    }
    return QString();
}

QString LineaComando() {
    if (!F().lineaComando.isEmpty()) return F().lineaComando;
    if (!QCoreApplication::instance()) return QString();
    // Arguments are joined without quoting: "a" and "b c" give "a b c", so the text can't be split
    // back reliably.
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

void FijaNombreArchivoPrograma(const QString& nombre) { F().archivoPrograma = nombre; }
void FijaLineaComando(const QString& linea) { F().lineaComando = linea; }
void FijaNombreEquipo(const QString& nombre) { F().equipo = nombre; }
void FijaNombreUsuarioSistema(const QString& nombre) { F().usuario = nombre; }

QString CarpetaPrograma() {
    if (!F().carpetaPrograma.isEmpty()) return F().carpetaPrograma;
    if (QCoreApplication::instance()) return SinBarraFinal(QCoreApplication::applicationDirPath());
    return SinBarraFinal(QDir::currentPath());
}

QString CarpetaDatos() {
    QString carpeta = F().carpetaDatos;
    if (carpeta.isEmpty()) carpeta = qEnvironmentVariable("ZELQUOR_DATOS");
    if (carpeta.isEmpty()) carpeta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Last resort, when Qt names no location for application data.
    if (carpeta.isEmpty()) carpeta = QDir::homePath() + QStringLiteral("/.zelquor");
    carpeta = SinBarraFinal(carpeta);
    // It holds the user's databases, settings and error logs: only its owner may read it, also
    // when it was made before with looser rights. Checked once per folder and run.
    thread_local QString asegurada;
    // Each thread remembers only the last folder it secured, so changing the pinned folder or
    // calling from another thread runs the check again.
    if (carpeta != asegurada) {
        if (QFileInfo::exists(carpeta) || QDir().mkpath(carpeta))
            QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Remembered only once it is a folder; after a failed creation the next call tries again.
        if (QFileInfo(carpeta).isDir()) asegurada = carpeta;
    }
    return carpeta;
}

bool CarpetaProgramaPropia(const QString& carpeta) {
    // The folder itself, where it really is: a link never makes another owner's folder ours.
    const QString real = QFileInfo(carpeta).canonicalFilePath();
    // The canonical path is empty when the folder doesn't exist or a link leads nowhere.
    if (real.isEmpty()) return false;
    // What a package installs under /usr is the system's, also for root, who could write it.
    if (real == QLatin1String("/usr") || real.startsWith(QLatin1String("/usr/"))) return false;
    struct stat st {};
    if (::stat(QFile::encodeName(real).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // Root passes the access test on folders of other users, so the owner has to match as well.
    // Creating a file in a folder needs both write and search permission.
    return st.st_uid == ::geteuid() && ::access(QFile::encodeName(real).constData(), W_OK | X_OK) == 0;
}

QString CarpetaEscritura() {
    const QString programa = CarpetaPrograma();
    if (F().programaEscribible) return *F().programaEscribible ? programa : CarpetaDatos();
    return CarpetaProgramaPropia(programa) ? programa : CarpetaDatos();
}

void FijaCarpetaProgramaEscribible(std::optional<bool> escribible) { F().programaEscribible = escribible; }

void FijaCarpetaPrograma(const QString& carpeta) { F().carpetaPrograma = carpeta.isEmpty() ? QString() : SinBarraFinal(carpeta); }
void FijaCarpetaDatos(const QString& carpeta) { F().carpetaDatos = carpeta.isEmpty() ? QString() : SinBarraFinal(carpeta); }

}  // namespace identidad
