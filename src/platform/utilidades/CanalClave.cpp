#include "platform/utilidades/CanalClave.h"

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace canal_clave {

namespace {
// Far above any password; a pipe holds at least 4 KiB without a reader.
constexpr qsizetype kLargoMaximo = 4096;
}  // namespace

int Abre(const QString& clave) {
    QByteArray bytes = clave.toUtf8();
    if (bytes.size() > kLargoMaximo) return -1;
    int extremos[2];
    // Non-blocking: a write that could wait for a reader fails instead.
    if (pipe2(extremos, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    bool ok = true;
    for (qsizetype hecho = 0; ok && hecho < bytes.size();) {
        const ssize_t n = write(extremos[1], bytes.constData() + hecho, static_cast<size_t>(bytes.size() - hecho));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) hecho += n;
    }
    bytes.fill('\0');
    close(extremos[1]);  // the child reads up to the end and never waits for more
    if (ok) ok = fcntl(extremos[0], F_SETFD, 0) == 0;  // kept across the child's exec
    if (!ok) {
        close(extremos[0]);
        return -1;
    }
    return extremos[0];
}

void Cierra(int fd) {
    if (fd >= 0) close(fd);
}

bool Toma(QString& clave) {
    if (!qEnvironmentVariableIsSet(kVariable)) return false;
    bool numero = false;
    const int fd = qEnvironmentVariable(kVariable).toInt(&numero);
    // Read once: the children this program starts never inherit it.
    qunsetenv(kVariable);
    struct stat st {};
    // Only a pipe other than the standard streams is taken, and only that one is closed.
    if (!numero || fd <= 2 || fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return false;
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    QByteArray bytes;
    char trozo[512];
    bool cabe = true;
    for (;;) {
        const ssize_t n = read(fd, trozo, sizeof trozo);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        cabe = bytes.size() + n <= kLargoMaximo;
        if (!cabe) break;
        bytes.append(trozo, n);
    }
    close(fd);
    std::fill(std::begin(trozo), std::end(trozo), '\0');
    if (cabe) clave = QString::fromUtf8(bytes);
    bytes.fill('\0');
    return cabe;
}

}  // namespace canal_clave
