// zq_lanzador PROGRAM [ARGS...]: ctest starts every test program through this.
// With ZELQUOR_PLANTILLAS_PRUEBA set (the run's private folder, ./zelquor.sh test), the test runs
// in a child forked from a copy of the program that is already loaded (its server, started here
// when none answers): the child gets this process's arguments, environment, folder and
// descriptors 0-2, and its end is this process's end (the same exit code, or the same signal).
// Without the variable (or with ZELQUOR_SIN_CIGOTO=1), or when anything on that road fails
// before the child is born, the program is executed here directly, as if ctest had started it.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/lanzador/ProtocoloCigoto.h"

extern char** environ;

namespace {

bool EscribeTodo(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// False at the end of the stream or on an error before the whole answer came.
bool LeeAviso(int fd, cigoto::Aviso& aviso) { return cigoto::LeeTodo(fd, reinterpret_cast<char*>(&aviso), sizeof aviso); }

int Conecta(const std::string& nombre) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un dir{};
    dir.sun_family = AF_UNIX;
    memcpy(dir.sun_path, nombre.c_str(), nombre.size() + 1);
    while (connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0) {
        if (errno == EINTR) continue;
        close(fd);
        return -1;
    }
    return fd;
}

// The server for this program file, detached from this process (a session of its own, its
// parent gone), its stdio on /dev/null and no other descriptor of ours, so that neither ctest's
// pipes nor its time limit reach it. Returns once it listens, or once it has gone.
void ArrancaServidor(const std::string& ruta, const std::string& nombre) {
    int listo[2];
    if (pipe2(listo, O_CLOEXEC) != 0) return;
    // Its own environment without gtest's variables: gtest reads them into its flags as the
    // program loads, and each child takes its own from the environment it is given. Every
    // symbol bound as it loads, once, instead of in every child at its first call.
    std::vector<char*> entorno;
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, "GTEST_", 6) != 0 && strncmp(*e, "XML_OUTPUT_FILE=", 16) != 0 && strncmp(*e, "TESTBRIDGE_", 11) != 0 &&
            strncmp(*e, "LD_BIND_NOW=", 12) != 0)
            entorno.push_back(*e);
    std::string ahora = "LD_BIND_NOW=1";
    entorno.push_back(ahora.data());
    entorno.push_back(nullptr);
    std::string fdListo = "3";
    std::vector<char*> argv = {const_cast<char*>(ruta.c_str()), const_cast<char*>(cigoto::kInterruptor),
                               const_cast<char*>(nombre.c_str()), fdListo.data(), nullptr};
    const pid_t intermedio = fork();
    if (intermedio < 0) {
        close(listo[0]);
        close(listo[1]);
        return;
    }
    if (intermedio == 0) {
        setsid();
        if (fork() != 0) _exit(0);
        const int nulo = open("/dev/null", O_RDWR);
        if (nulo < 0 || dup2(nulo, 0) < 0 || dup2(nulo, 1) < 0 || dup2(nulo, 2) < 0 || dup2(listo[1], 3) < 0) _exit(127);
        syscall(SYS_close_range, 4u, ~0u, 0u);
        sigset_t ninguna;
        sigemptyset(&ninguna);
        sigprocmask(SIG_SETMASK, &ninguna, nullptr);
        execve(ruta.c_str(), argv.data(), entorno.data());
        _exit(127);
    }
    close(listo[1]);
    int estado = 0;
    while (waitpid(intermedio, &estado, 0) < 0 && errno == EINTR) {
    }
    char c;
    while (read(listo[0], &c, 1) < 0 && errno == EINTR) {
    }
    close(listo[0]);
}

// The request: this process's folder, umask, arguments and environment.
std::string Peticion(char** args) {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return {};
    const mode_t mascara = umask(0);
    umask(mascara);
    int n = 0;
    while (args[n]) ++n;
    std::string p;
    auto texto = [&p](const std::string& t) {
        p += t;
        p += '\0';
    };
    texto(cwd);
    texto(std::to_string(mascara));
    texto(std::to_string(n));
    for (int i = 0; i < n; ++i) texto(args[i]);
    for (char** e = environ; *e; ++e) texto(*e);
    return p;
}

bool EnviaPeticion(int fd, const std::string& peticion) {
    cigoto::Cabecera cabecera{cigoto::kMarca, static_cast<uint32_t>(peticion.size())};
    iovec vector{&cabecera, sizeof cabecera};
    alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))] = {};
    msghdr mensaje{};
    mensaje.msg_iov = &vector;
    mensaje.msg_iovlen = 1;
    mensaje.msg_control = control;
    mensaje.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&mensaje);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(3 * sizeof(int));
    const int fds[3] = {0, 1, 2};
    memcpy(CMSG_DATA(c), fds, sizeof fds);
    ssize_t w;
    do w = sendmsg(fd, &mensaje, MSG_NOSIGNAL);
    while (w < 0 && errno == EINTR);
    if (w != static_cast<ssize_t>(sizeof cabecera)) return false;
    return EscribeTodo(fd, peticion.data(), peticion.size());
}

// This process ends as the child did.
[[noreturn]] void TerminaComo(int estado) {
    if (WIFEXITED(estado)) _exit(WEXITSTATUS(estado));
    if (WIFSIGNALED(estado)) {
        const int senal = WTERMSIG(estado);
        // The child left its core already, if any.
        rlimit sinNucleo{0, 0};
        setrlimit(RLIMIT_CORE, &sinNucleo);
        signal(senal, SIG_DFL);
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, senal);
        sigprocmask(SIG_UNBLOCK, &s, nullptr);
        raise(senal);
    }
    _exit(127);
}

// The test through the server; returns only when the child was not born (the caller executes
// the program itself then).
void PorElServidor(const char* carpeta, char** args) {
    char ruta[PATH_MAX];
    struct stat st {};
    char cwd[PATH_MAX];
    if (!realpath(args[0], ruta) || stat(ruta, &st) != 0 || !S_ISREG(st.st_mode) || !getcwd(cwd, sizeof cwd)) return;
    const std::string nombre = cigoto::NombreSocket(carpeta, ruta, st, cwd);
    if (nombre.empty()) return;
    int fd = Conecta(nombre);
    if (fd < 0) {
        // One server a program: whoever holds the lock starts it, the others find it started.
        const int cerrojo = open((nombre + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (cerrojo < 0) return;
        while (flock(cerrojo, LOCK_EX) != 0 && errno == EINTR) {
        }
        fd = Conecta(nombre);
        if (fd < 0) {
            // A socket left by a server that is gone answers no one.
            unlink(nombre.c_str());
            ArrancaServidor(ruta, nombre);
            fd = Conecta(nombre);
        }
        close(cerrojo);
        if (fd < 0) return;
    }
    const std::string peticion = Peticion(args);
    cigoto::Aviso aviso{};
    if (peticion.empty() || peticion.size() > cigoto::kLargoMaximo || !EnviaPeticion(fd, peticion) || !LeeAviso(fd, aviso) ||
        aviso.tipo != cigoto::kHijoNacido) {
        close(fd);
        return;
    }
    // The child runs: from here on its end is ours, and this process gone (ctest's time limit)
    // is the server's word to kill it and its process group.
    if (!LeeAviso(fd, aviso) || aviso.tipo != cigoto::kHijoTermino) {
        static const char kPerdido[] = "zq_lanzador: the test's server went away before the test ended\n";
        EscribeTodo(2, kPerdido, sizeof kPerdido - 1);
        _exit(125);
    }
    TerminaComo(aviso.valor);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        static const char kUso[] = "uso: zq_lanzador PROGRAMA [ARGUMENTOS...]\n";
        EscribeTodo(2, kUso, sizeof kUso - 1);
        return 2;
    }
    // ZELQUOR_SIN_CIGOTO=1: every test a start of its own, to measure the difference.
    const char* carpeta = getenv("ZELQUOR_PLANTILLAS_PRUEBA");
    const char* sin = getenv("ZELQUOR_SIN_CIGOTO");
    if (carpeta && *carpeta && !(sin && strcmp(sin, "1") == 0)) PorElServidor(carpeta, argv + 1);
    execv(argv[1], argv + 1);
    const std::string error = std::string("zq_lanzador: ") + argv[1] + ": " + strerror(errno) + "\n";
    EscribeTodo(2, error.data(), error.size());
    return 127;
}
