#include "platform/utilidades/ArchivoPrivado.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace archivo_privado {

namespace {
constexpr QFileDevice::Permissions kSoloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}  // namespace

bool EsEnlace(const QString& ruta) {
    struct stat st {};
    return lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool Graba(const QString& ruta, const QByteArray& bytes) {
    // QSaveFile would write to the link's target; the rename itself never follows one.
    if (EsEnlace(ruta)) return false;
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Set on the temporary file before any byte is in it.
    if (!f.setPermissions(kSoloDueno)) {
        f.cancelWriting();
        return false;
    }
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool Agrega(const QString& ruta, const QByteArray& bytes) {
    // Non-blocking only so that opening a pipe put in its place cannot hang the desk.
    const int fd = open(QFile::encodeName(ruta).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ((st.st_mode & 07777) == 0600 || fchmod(fd, 0600) == 0);
    for (qsizetype hecho = 0; ok && hecho < bytes.size();) {
        const ssize_t n = write(fd, bytes.constData() + hecho, static_cast<size_t>(bytes.size() - hecho));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) hecho += n;
    }
    close(fd);
    return ok;
}

}  // namespace archivo_privado
