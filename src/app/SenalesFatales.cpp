#include "app/SenalesFatales.h"

#include <QDateTime>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSenales[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kCuantas = int(sizeof(kSenales) / sizeof(kSenales[0]));

// All the handler reads, made before any signal can come.
struct Preparado {
    char ruta[4096] = {};
    // " Rutina: - ZelquorMain Mensaje Fin abrupto del programa: "
    char medio[512] = {};
    // Local time's distance from UTC when the desk started (a later change of summer time
    // is not followed: the clock is read in the handler, the zone is not).
    long desfase = 0;
    struct sigaction previas[kCuantas];
};
Preparado gPreparado;

// The handler's own stack: a stack overflow leaves none to run on.
alignas(16) char gPila[64 * 1024];

// The desk ends once: a signal that comes while it does (the abort of a handler installed before,
// another thread's fault) writes no second line.
std::atomic<bool> gEscrita{false};
static_assert(std::atomic<bool>::is_always_lock_free);

const char* Nombre(int senal) {
    switch (senal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        default: return "?";
    }
}

// Appends text or a number of `cifras` digits to a buffer; nothing that may allocate or lock.
struct Linea {
    char texto[768];
    size_t largo = 0;
    void Texto(const char* t) {
        while (*t && largo < sizeof(texto)) texto[largo++] = *t++;
    }
    void Numero(long n, int cifras) {
        char d[20];
        for (int i = cifras - 1; i >= 0; --i, n /= 10) d[i] = char('0' + n % 10);
        for (int i = 0; i < cifras && largo < sizeof(texto); ++i) texto[largo++] = d[i];
    }
};

// Day, month and year of a count of days since 1970-01-01 (the civil calendar, by arithmetic).
void Fecha(long dias, long& anio, int& mes, int& dia) {
    dias += 719468;
    const long era = (dias >= 0 ? dias : dias - 146096) / 146097;
    const long doe = dias - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    dia = int(doy - (153 * mp + 2) / 5 + 1);
    mes = int(mp < 10 ? mp + 3 : mp - 9);
    anio = yoe + era * 400 + (mes <= 2 ? 1 : 0);
}

extern "C" void AlFinAbrupto(int senal, siginfo_t* info, void*) {
    const int errnoAntes = errno;
    // As the error log's other lines: "MM-dd-yyyy HH:mm:ss Rutina: ... Mensaje ...".
    Linea l;
    timespec ahora{};
    clock_gettime(CLOCK_REALTIME, &ahora);
    const long local = long(ahora.tv_sec) + gPreparado.desfase;
    long dias = local / 86400, segundos = local % 86400;
    if (segundos < 0) {
        segundos += 86400;
        --dias;
    }
    long anio = 0;
    int mes = 0, dia = 0;
    Fecha(dias, anio, mes, dia);
    l.Numero(mes, 2);
    l.Texto("-");
    l.Numero(dia, 2);
    l.Texto("-");
    l.Numero(anio, 4);
    l.Texto(" ");
    l.Numero(segundos / 3600, 2);
    l.Texto(":");
    l.Numero(segundos / 60 % 60, 2);
    l.Texto(":");
    l.Numero(segundos % 60, 2);
    l.Texto(gPreparado.medio);
    l.Texto(Nombre(senal));
    l.Texto("\r\n");
    const int fd = gEscrita.exchange(true)
                       ? -1
                       : open(gPreparado.ruta, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        for (size_t hecho = 0; hecho < l.largo;) {
            const ssize_t n = write(fd, l.texto + hecho, l.largo - hecho);
            if (n > 0) hecho += size_t(n);
            else if (n < 0 && errno == EINTR) continue;
            else break;
        }
        close(fd);
    }
    // What was there before: the default action (a core), or a handler installed earlier.
    for (int i = 0; i < kCuantas; ++i) {
        if (kSenales[i] != senal) continue;
        struct sigaction previa = gPreparado.previas[i];
        if (previa.sa_handler == SIG_IGN) previa.sa_handler = SIG_DFL;
        sigaction(senal, &previa, nullptr);
    }
    errno = errnoAntes;
    // A fault of the program's own comes back when its instruction runs again; a signal sent or
    // raised (abort's among them) is raised again, and comes once this handler returns.
    const bool falla = info && info->si_code > 0;
    if (!falla) raise(senal);
}

}  // namespace

void InstalaAvisoSenalesFatales(const QString& rutaLog, const QString& programa) {
    const QByteArray ruta = QFile::encodeName(rutaLog);
    if (ruta.isEmpty() || size_t(ruta.size()) >= sizeof(gPreparado.ruta)) return;
    std::memcpy(gPreparado.ruta, ruta.constData(), size_t(ruta.size()));
    gPreparado.ruta[ruta.size()] = '\0';
    const QByteArray medio = (QStringLiteral(" Rutina: - ") + programa + QStringLiteral(" Mensaje Fin abrupto del programa: "))
                                 .toUtf8()
                                 .left(int(sizeof(gPreparado.medio)) - 1);
    std::memcpy(gPreparado.medio, medio.constData(), size_t(medio.size()));
    gPreparado.medio[medio.size()] = '\0';
    gPreparado.desfase = QDateTime::currentDateTime().offsetFromUtc();

    // An alternate stack unless one is there already (a sanitizer's).
    stack_t actual{};
    if (sigaltstack(nullptr, &actual) == 0 && (actual.ss_flags & SS_DISABLE)) {
        stack_t pila{};
        pila.ss_sp = gPila;
        pila.ss_size = sizeof(gPila);
        sigaltstack(&pila, nullptr);
    }
    for (int i = 0; i < kCuantas; ++i) {
        struct sigaction a{};
        a.sa_sigaction = AlFinAbrupto;
        a.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&a.sa_mask);
        sigaction(kSenales[i], &a, &gPreparado.previas[i]);
    }
}
