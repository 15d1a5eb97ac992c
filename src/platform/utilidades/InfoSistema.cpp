/*
 * Turns what a caller names as a document into a URL and hands it to the desktop's opener, or to
 * the replacement set with FijaAbridor. The machine, user and folder queries just forward to
 * identidad.
 */
#include "platform/utilidades/InfoSistema.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Rutas.h"

namespace {
InfoSistema::Abridor& AbridorFijado() {
    static InfoSistema::Abridor a;
    return a;
}
}  // namespace

QString InfoSistema::NombreEquipo() { return identidad::NombreEquipo(); }

QString InfoSistema::NombreUsuarioWindows() { return identidad::NombreUsuarioSistema(); }

QString InfoSistema::CarpetaLocal() { return identidad::CarpetaDatos(); }

void InfoSistema::FijaAbridor(Abridor abridor) { AbridorFijado() = std::move(abridor); }

QUrl InfoSistema::UrlDocumento(const QString& archivo, const QString& carpeta) {
    QString a = archivo.trimmed();
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (a.size() >= 2 && a.startsWith(QLatin1Char('"')) && a.endsWith(QLatin1Char('"'))) a = a.mid(1, a.size() - 2).trimmed();
    if (a.isEmpty()) return {};
    // A scheme of two letters or more ("http:", "mailto:"); "C:" alone is a drive, not a scheme.
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (esquema.match(a).hasMatch()) return QUrl(a);
    QString ruta = rutas::Normaliza(a);
    if (QFileInfo(ruta).isRelative()) {
        const QString base = carpeta.trimmed().isEmpty() ? QDir::currentPath() : rutas::Normaliza(carpeta.trimmed());
        ruta = QDir(base).filePath(ruta);
    }
    // The ".." parts are resolved before the search that ignores case. With folder "/srv/docs",
    // the file "..\Manual.PDF" becomes "/srv/Manual.PDF", which then finds an existing
    // "/srv/manual.pdf".
    return QUrl::fromLocalFile(rutas::BuscaSinMayusculas(QDir::cleanPath(ruta)));
}

bool InfoSistema::AbreDocumento(QWidget*, const QString&, const QString& archivo, const QString&,
                                const QString& carpeta, int) {
    const QUrl url = UrlDocumento(archivo, carpeta);
    // A blank file name arrives here as an empty URL and never reaches the opener.
    if (!url.isValid() || url.isEmpty()) return false;
    if (AbridorFijado()) return AbridorFijado()(url);
    return QDesktopServices::openUrl(url);
}
