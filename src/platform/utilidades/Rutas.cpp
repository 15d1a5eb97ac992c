#include "platform/utilidades/Rutas.h"

#include <QFile>
#include <QFileInfo>
#include <dirent.h>

#include "platform/utilidades/Identidad.h"

namespace rutas {

namespace {
// The entry of `carpeta` named `nombre` ignoring letter case; empty when none. The folder's
// names are read bare: asking the type of each entry took a call per file, and a lookup goes
// through the program folder every time. Of names that differ only in case the first in
// code order wins, so the answer never depends on the order the folder lists them.
QString EntradaSinMayusculas(const QString& carpeta, const QString& nombre) {
    DIR* d = opendir(QFile::encodeName(carpeta.isEmpty() ? QStringLiteral(".") : carpeta).constData());
    if (!d) return {};
    QString encontrada;
    while (const dirent* e = readdir(d)) {
        const QString n = QFile::decodeName(e->d_name);
        if (n.compare(nombre, Qt::CaseInsensitive) != 0 || n == u"." || n == u"..") continue;
        if (encontrada.isEmpty() || n < encontrada) encontrada = n;
    }
    closedir(d);
    return encontrada;
}
}  // namespace

QString Normaliza(const QString& ruta) {
    QString r = ruta;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return r;
}

bool EsNombreSolo(const QString& nombre) {
    const QString n = nombre.trimmed();
    return !n.isEmpty() && !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\'));
}

QString BuscaSinMayusculas(const QString& ruta) {
    const QString normal = Normaliza(ruta);
    if (normal.isEmpty() || QFileInfo::exists(normal)) return normal;
    const bool absoluta = normal.startsWith(QLatin1Char('/'));
    const QStringList partes = normal.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    auto une = [](const QString& a, const QString& b) {
        if (a.isEmpty()) return b;
        return a.endsWith(QLatin1Char('/')) ? a + b : a + QLatin1Char('/') + b;
    };
    QString actual = absoluta ? QStringLiteral("/") : QString();
    for (int i = 0; i < partes.size(); ++i) {
        const QString& parte = partes[i];
        QString siguiente = une(actual, parte);
        if (!QFileInfo::exists(siguiente) && parte != QLatin1String(".") && parte != QLatin1String("..")) {
            const QString encontrada = EntradaSinMayusculas(actual, parte);
            if (encontrada.isEmpty()) {
                // Nothing by that name: the rest of the path stays as written.
                for (int j = i; j < partes.size(); ++j) actual = une(actual, partes[j]);
                if (normal.endsWith(QLatin1Char('/'))) actual += QLatin1Char('/');
                return actual;
            }
            siguiente = une(actual, encontrada);
        }
        actual = siguiente;
    }
    return actual;
}

namespace {
QString EnCarpeta(const QString& carpeta, const QString& nombre) {
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta + nombre : carpeta + QLatin1Char('/') + nombre;
}
}  // namespace

QString ArchivoParaLeer(const QString& nombre) {
    if (!EsNombreSolo(nombre)) return BuscaSinMayusculas(nombre.trimmed());
    const QString n = nombre.trimmed();
    const QString escritura = identidad::CarpetaEscritura();
    for (const QString& carpeta : {escritura, identidad::CarpetaPrograma()}) {
        const QString r = BuscaSinMayusculas(EnCarpeta(carpeta, n));
        if (QFileInfo::exists(r)) return r;
    }
    return EnCarpeta(escritura, n);
}

QString ArchivoParaEscribir(const QString& nombre) {
    if (!EsNombreSolo(nombre)) return BuscaSinMayusculas(nombre.trimmed());
    return BuscaSinMayusculas(EnCarpeta(identidad::CarpetaEscritura(), nombre.trimmed()));
}

}  // namespace rutas
