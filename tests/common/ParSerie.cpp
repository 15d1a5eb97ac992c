#include "common/ParSerie.h"

#include <QDeadlineTimer>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace {
// Only a broken program waits this long; the bytes normally arrive at once.
constexpr int kPlazoMs = 20000;
}  // namespace

ParSerie::ParSerie() {
    char nombre[256] = {};
    int m = -1, s = -1;
    if (openpty(&m, &s, nombre, nullptr, nullptr) != 0) return;
    fcntl(m, F_SETFL, fcntl(m, F_GETFL) | O_NONBLOCK);
    maestro_ = m;
    // Kept open so the line stays up between the program's opens and closes.
    esclavoFd_ = s;
    esclavo_ = QString::fromLocal8Bit(nombre);
}

ParSerie::~ParSerie() {
    CierraMaestro();
    if (esclavoFd_ >= 0) ::close(esclavoFd_);
}

void ParSerie::CierraMaestro() {
    if (maestro_ >= 0) ::close(maestro_);
    maestro_ = -1;
}

bool ParSerie::Espera(int ms) {
    if (maestro_ < 0) return false;
    pollfd p{maestro_, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0 && (p.revents & POLLIN);
}

QByteArray ParSerie::LeeDisponible() {
    QByteArray r;
    if (maestro_ < 0) return r;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(maestro_, buf, sizeof buf);
        if (n <= 0) break;
        r.append(buf, static_cast<qsizetype>(n));
    }
    return r;
}

QByteArray ParSerie::LeeHasta(const QByteArray& final) {
    QByteArray r = LeeDisponible();
    const QDeadlineTimer plazo(kPlazoMs);
    while (!r.endsWith(final) && Espera(static_cast<int>(plazo.remainingTime()))) r += LeeDisponible();
    return r;
}

QByteArray ParSerie::LeeBytes(int cantidad) {
    QByteArray r = LeeDisponible();
    const QDeadlineTimer plazo(kPlazoMs);
    while (r.size() < cantidad && Espera(static_cast<int>(plazo.remainingTime()))) r += LeeDisponible();
    return r;
}

bool ParSerie::Linea(termios& t) const { return esclavoFd_ >= 0 && tcgetattr(esclavoFd_, &t) == 0; }

bool ParSerie::Escribe(const QByteArray& bytes) {
    if (maestro_ < 0) return false;
    qsizetype hecho = 0;
    const QDeadlineTimer plazo(kPlazoMs);
    while (hecho < bytes.size() && !plazo.hasExpired()) {
        const ssize_t n = ::write(maestro_, bytes.constData() + hecho, static_cast<size_t>(bytes.size() - hecho));
        if (n > 0) hecho += n;
        else if (n < 0 && errno != EAGAIN) return false;
    }
    return hecho == bytes.size();
}
