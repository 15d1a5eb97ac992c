#include "platform/utilidades/Rutas.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include "platform/utilidades/Identidad.h"

namespace rutas {

namespace {

bool EsAscii(const QByteArray& t) {
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The names of a folder as last read, with the folder's change time then. A lookup goes through
// the program folder every time; the folder is read again only when its time moved. A reading
// made within two seconds of the folder's last change is not trusted: another change in the
// same clock tick would leave the time as it was.
struct Listado {
    timespec cambio{};
    bool fiable = false;
    QByteArrayList nombres;
};

const QByteArrayList* NombresDe(const QByteArray& carpeta) {
    thread_local QHash<QByteArray, Listado> listados;
    struct stat st {};
    if (stat(carpeta.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    auto it = listados.find(carpeta);
    if (it != listados.end() && it->fiable && it->cambio.tv_sec == st.st_mtim.tv_sec && it->cambio.tv_nsec == st.st_mtim.tv_nsec)
        return &it->nombres;
    DIR* d = opendir(carpeta.constData());
    if (!d) return nullptr;
    Listado l;
    l.cambio = st.st_mtim;
    timespec ahora{};
    clock_gettime(CLOCK_REALTIME, &ahora);
    l.fiable = ahora.tv_sec - st.st_mtim.tv_sec > 2;
    while (const dirent* e = readdir(d))
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) l.nombres << QByteArray(e->d_name);
    closedir(d);
    if (listados.size() >= 64) listados.clear();
    return &listados.insert(carpeta, std::move(l))->nombres;
}

// The entry of `carpeta` named `nombre` ignoring letter case; empty when none. Of names that
// differ only in case the first in code order wins, so the answer never depends on the order
// the folder lists them.
QString EntradaSinMayusculas(const QString& carpeta, const QString& nombre) {
    const QByteArrayList* nombres = NombresDe(QFile::encodeName(carpeta.isEmpty() ? QStringLiteral(".") : carpeta));
    if (!nombres) return {};
    const QByteArray buscado = QFile::encodeName(nombre);
    const bool buscadoAscii = EsAscii(buscado);
    QString encontrada;
    for (const QByteArray& e : *nombres) {
        bool igual;
        // Plain ASCII on both sides (the usual names) compares as bytes; anything else as text.
        if (buscadoAscii && EsAscii(e))
            igual = e.size() == buscado.size() && strcasecmp(e.constData(), buscado.constData()) == 0;
        else
            igual = QFile::decodeName(e).compare(nombre, Qt::CaseInsensitive) == 0;
        if (!igual) continue;
        const QString n = QFile::decodeName(e);
        if (encontrada.isEmpty() || n < encontrada) encontrada = n;
    }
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
    const QString programa = identidad::CarpetaPrograma();
    for (const QString& carpeta : {escritura, programa}) {
        const QString r = BuscaSinMayusculas(EnCarpeta(carpeta, n));
        if (QFileInfo::exists(r)) return r;
        // The program folder is often the writing folder too: looked in once.
        if (escritura == programa) break;
    }
    return EnCarpeta(escritura, n);
}

namespace {
// The file, or the folder with everything in it, copied where nothing is yet.
void CopiaArbol(const QString& origen, const QString& destino) {
    const QFileInfo info(origen);
    if (info.isFile()) {
        QDir().mkpath(QFileInfo(destino).absolutePath());
        QFile::copy(origen, destino);
        return;
    }
    if (!info.isDir()) return;
    QDir().mkpath(destino);
    const QDir carpeta(origen);
    for (const QFileInfo& e : carpeta.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks))
        if (!QFileInfo::exists(EnCarpeta(destino, e.fileName()))) CopiaArbol(e.filePath(), EnCarpeta(destino, e.fileName()));
}
}  // namespace

QString CarpetaBaseDeRelativa(const QString& relativa) {
    const QString programa = identidad::CarpetaPrograma();
    const QString escritura = identidad::CarpetaEscritura();
    if (escritura == programa) return programa;
    // The path's first part is what the program shipped: that whole file or folder is copied.
    const QString primera = Normaliza(relativa).split(QLatin1Char('/'), Qt::SkipEmptyParts).value(0);
    if (primera.isEmpty() || primera == QLatin1String("..") || primera == QLatin1String(".")) return escritura;
    const QString copia = BuscaSinMayusculas(EnCarpeta(escritura, primera));
    if (!QFileInfo::exists(copia)) CopiaArbol(BuscaSinMayusculas(EnCarpeta(programa, primera)), EnCarpeta(escritura, primera));
    return escritura;
}

QString ArchivoParaEscribir(const QString& nombre) {
    if (!EsNombreSolo(nombre)) return BuscaSinMayusculas(nombre.trimmed());
    return BuscaSinMayusculas(EnCarpeta(identidad::CarpetaEscritura(), nombre.trimmed()));
}

}  // namespace rutas
