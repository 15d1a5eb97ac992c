#include "Cigoto.h"

#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/lanzador/ProtocoloCigoto.h"

extern char** environ;

// The child's arguments (see TomaLaPeticion).
char** gArgumentosDelHijo = nullptr;

namespace {

// Without a request for this long (and no child running), the server goes.
constexpr double kOcioso = 20.0;

// gtest takes these from the environment into its flags as the program loads: the server must
// be started without them (zq_lanzador leaves them out), and each child takes its own.
const char* const kVariablesGtest[] = {"XML_OUTPUT_FILE", "TESTBRIDGE_TEST_ONLY", "TESTBRIDGE_TEST_RUNNER_FAIL_FAST"};

double Ahora() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

bool MismoArchivo(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

int Hilos() {
    DIR* d = opendir("/proc/self/task");
    if (!d) return -1;
    int n = 0;
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') ++n;
    closedir(d);
    return n;
}

bool SinVariablesGtest() {
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, "GTEST_", 6) == 0) return false;
    for (const char* v : kVariablesGtest)
        if (getenv(v)) return false;
    return true;
}

// What every test loads anyway, loaded once here: the platform plugin, the SQL drivers, the
// picture formats (paths from the build, ':' between them). What fails to load is loaded by Qt
// in the child, as without the server.
void Precarga() {
#ifdef ZELQUOR_PRECARGA_CIGOTO
    std::string lista = ZELQUOR_PRECARGA_CIGOTO;
    size_t inicio = 0;
    while (inicio < lista.size()) {
        size_t fin = lista.find(':', inicio);
        if (fin == std::string::npos) fin = lista.size();
        const std::string ruta = lista.substr(inicio, fin - inicio);
        if (!ruta.empty()) dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
        inicio = fin + 1;
    }
#endif
}

struct Hijo {
    pid_t pid;
    int conexion;  // -1 once the launcher is gone and the child's group killed
};

void Avisa(int conexion, int32_t tipo, int32_t valor) {
    const cigoto::Aviso aviso{tipo, valor};
    [[maybe_unused]] const ssize_t n = send(conexion, &aviso, sizeof aviso, MSG_NOSIGNAL);
}

class Servidor {
public:
    Servidor(std::string nombre, std::string ruta, const struct stat& programa)
        : nombre_(std::move(nombre)), ruta_(std::move(ruta)), programa_(programa) {}

    // Listens and serves; returns only in a child, with its connection to the launcher.
    int Sirve(int listo) {
        signal(SIGPIPE, SIG_IGN);
        sigset_t hijo;
        sigemptyset(&hijo);
        sigaddset(&hijo, SIGCHLD);
        sigprocmask(SIG_BLOCK, &hijo, &mascaraPrevia_);
        senales_ = signalfd(-1, &hijo, SFD_NONBLOCK | SFD_CLOEXEC);
        escucha_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (senales_ < 0 || escucha_ < 0) _exit(3);
        sockaddr_un dir{};
        dir.sun_family = AF_UNIX;
        memcpy(dir.sun_path, nombre_.c_str(), nombre_.size() + 1);
        // A name left by a server that died: the launcher that started this one holds the lock.
        if (bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0) {
            unlink(nombre_.c_str());
            if (bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0) _exit(3);
        }
        if (listen(escucha_, 512) != 0 || stat(nombre_.c_str(), &socket_) != 0) _exit(3);
        [[maybe_unused]] const ssize_t n = write(listo, "1", 1);
        close(listo);
        ultimo_ = Ahora();

        for (;;) {
            std::vector<pollfd> fds;
            fds.push_back({senales_, POLLIN, 0});
            if (escucha_ >= 0) fds.push_back({escucha_, POLLIN, 0});
            const size_t primeroHijos = fds.size();
            for (const Hijo& h : hijos_)
                if (h.conexion >= 0) fds.push_back({h.conexion, POLLRDHUP, 0});
            if (poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR) _exit(3);
            if (fds[0].revents) Recoge();
            // A launcher gone before its child ended (ctest's time limit killed it): the child
            // and whatever it started go with it.
            for (size_t i = primeroHijos; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLRDHUP | POLLHUP | POLLERR))) continue;
                for (Hijo& h : hijos_)
                    if (h.conexion == fds[i].fd) {
                        kill(-h.pid, SIGKILL);
                        kill(h.pid, SIGKILL);
                        close(h.conexion);
                        h.conexion = -1;
                    }
            }
            if (escucha_ >= 0 && (fds[1].revents & POLLIN)) {
                const int conexion = Acepta();
                if (conexion >= 0) return conexion;
            }
            if (escucha_ >= 0 && DebeCerrar()) {
                // Out of the folder first, so no one connects any more, then whoever already
                // connected is served.
                struct stat ahora {};
                if (stat(nombre_.c_str(), &ahora) == 0 && ahora.st_ino == socket_.st_ino && ahora.st_dev == socket_.st_dev)
                    unlink(nombre_.c_str());
                const int conexion = Acepta();
                if (conexion >= 0) return conexion;
                close(escucha_);
                escucha_ = -1;
            }
            if (escucha_ < 0 && hijos_.empty()) _exit(0);
        }
    }

    // In the child: the server's descriptors closed and its signal handling undone.
    void SoltarEnElHijo(int propia) {
        close(senales_);
        close(escucha_);
        for (const Hijo& h : hijos_)
            if (h.conexion >= 0 && h.conexion != propia) close(h.conexion);
        signal(SIGPIPE, SIG_DFL);
        sigprocmask(SIG_SETMASK, &mascaraPrevia_, nullptr);
    }

private:
    // Every connection waiting, a child forked for each; returns in a child with its own.
    int Acepta() {
        for (;;) {
            const int conexion = accept4(escucha_, nullptr, nullptr, SOCK_CLOEXEC);
            if (conexion < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                return -1;
            }
            ultimo_ = Ahora();
            const pid_t pid = fork();
            if (pid == 0) {
                setpgid(0, 0);
                SoltarEnElHijo(conexion);
                return conexion;
            }
            if (pid < 0) {
                // The launcher finds no child born and runs the program itself.
                close(conexion);
                continue;
            }
            // Both sides set the group, so that it is the child's before either goes on.
            setpgid(pid, pid);
            hijos_.push_back({pid, conexion});
            Avisa(conexion, cigoto::kHijoNacido, pid);
        }
    }

    void Recoge() {
        signalfd_siginfo info;
        while (read(senales_, &info, sizeof info) > 0) {
        }
        int estado = 0;
        pid_t pid;
        while ((pid = waitpid(-1, &estado, WNOHANG)) > 0) {
            for (size_t i = 0; i < hijos_.size(); ++i) {
                if (hijos_[i].pid != pid) continue;
                if (hijos_[i].conexion >= 0) {
                    Avisa(hijos_[i].conexion, cigoto::kHijoTermino, estado);
                    close(hijos_[i].conexion);
                }
                hijos_.erase(hijos_.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
            ultimo_ = Ahora();
        }
    }

    // Idle for long, the program rebuilt, or the run's folder gone (the run ended).
    bool DebeCerrar() const {
        if (hijos_.empty() && Ahora() - ultimo_ >= kOcioso) return true;
        struct stat st {};
        if (stat(ruta_.c_str(), &st) != 0 || !MismoArchivo(st, programa_)) return true;
        return stat(nombre_.c_str(), &st) != 0 || st.st_ino != socket_.st_ino || st.st_dev != socket_.st_dev;
    }

    std::string nombre_, ruta_;
    struct stat programa_;
    struct stat socket_ {};
    sigset_t mascaraPrevia_{};
    int senales_ = -1, escucha_ = -1;
    double ultimo_ = 0;
    std::vector<Hijo> hijos_;
};

[[noreturn]] void FallaElHijo(const char* que) {
    const std::string texto = std::string("cigoto: ") + que + "\n";
    [[maybe_unused]] const ssize_t n = write(2, texto.data(), texto.size());
    _exit(127);
}

// The launcher's request, taken on as this process's own.
void TomaLaPeticion(int conexion, int& argc, char**& argv) {
    cigoto::Cabecera cabecera{};
    iovec vector{&cabecera, sizeof cabecera};
    alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))] = {};
    msghdr mensaje{};
    mensaje.msg_iov = &vector;
    mensaje.msg_iovlen = 1;
    mensaje.msg_control = control;
    mensaje.msg_controllen = sizeof control;
    ssize_t r;
    do r = recvmsg(conexion, &mensaje, MSG_CMSG_CLOEXEC);
    while (r < 0 && errno == EINTR);
    cmsghdr* c = CMSG_FIRSTHDR(&mensaje);
    if (r <= 0 || !c || c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS || c->cmsg_len != CMSG_LEN(3 * sizeof(int)))
        FallaElHijo("no request");
    int fds[3];
    memcpy(fds, CMSG_DATA(c), sizeof fds);
    for (int i = 0; i < 3; ++i) {
        if (dup2(fds[i], i) < 0) FallaElHijo("descriptors");
        close(fds[i]);
    }
    if (r < static_cast<ssize_t>(sizeof cabecera) &&
        !cigoto::LeeTodo(conexion, reinterpret_cast<char*>(&cabecera) + r, sizeof cabecera - static_cast<size_t>(r)))
        FallaElHijo("short request");
    if (cabecera.marca != cigoto::kMarca || cabecera.largo > cigoto::kLargoMaximo) FallaElHijo("bad request");
    // Kept for the life of the process: argv and the environment point into it.
    char* datos = static_cast<char*>(malloc(cabecera.largo + 1));
    if (!datos || !cigoto::LeeTodo(conexion, datos, cabecera.largo)) FallaElHijo("short request");
    datos[cabecera.largo] = '\0';
    close(conexion);

    std::vector<char*> textos;
    for (size_t i = 0; i < cabecera.largo; i += strlen(datos + i) + 1) textos.push_back(datos + i);
    if (textos.size() < 3) FallaElHijo("bad request");
    char* fin = nullptr;
    const long n = strtol(textos[2], &fin, 10);
    if (*fin || n < 1 || static_cast<size_t>(n) > textos.size() - 3) FallaElHijo("bad request");
    if (chdir(textos[0]) != 0) FallaElHijo("working folder");
    umask(static_cast<mode_t>(strtol(textos[1], nullptr, 10)));
    argv = static_cast<char**>(calloc(static_cast<size_t>(n) + 1, sizeof(char*)));
    // The test's arguments live as long as its process, as a started program's do: held where
    // the leak checker of a sanitised run still finds them after main returns.
    gArgumentosDelHijo = argv;
    for (long i = 0; i < n; ++i) argv[i] = textos[3 + static_cast<size_t>(i)];
    argc = static_cast<int>(n);
    clearenv();
    for (size_t i = 3 + static_cast<size_t>(n); i < textos.size(); ++i)
        if (strchr(textos[i], '=')) putenv(textos[i]);
}

// gtest's flags as its own start would have read them from this environment; the arguments
// still come after, in InitGoogleTest.
void BanderasDelEntorno() {
    auto texto = [](const char* nombre) -> const char* {
        const std::string v = std::string("GTEST_") + nombre;
        std::string mayusculas;
        for (char ch : v) mayusculas += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
        return getenv(mayusculas.c_str());
    };
    auto logico = [&](const char* nombre, bool& bandera) {
        if (const char* v = texto(nombre)) bandera = strcmp(v, "0") != 0;
    };
    auto entero = [&](const char* nombre, int32_t& bandera) {
        if (const char* v = texto(nombre)) {
            char* fin = nullptr;
            errno = 0;
            const long n = strtol(v, &fin, 10);
            if (*v && !*fin && errno == 0 && n >= INT32_MIN && n <= INT32_MAX) bandera = static_cast<int32_t>(n);
        }
    };
    auto cadena = [&](const char* nombre, std::string& bandera, const char* otra = nullptr, const char* antes = "") {
        if (const char* v = texto(nombre))
            bandera = v;
        else if (const char* o = otra ? getenv(otra) : nullptr)
            bandera = std::string(antes) + o;
    };
    using namespace testing;
    if (const char* v = getenv("TESTBRIDGE_TEST_RUNNER_FAIL_FAST")) GTEST_FLAG(fail_fast) = strcmp(v, "1") == 0;
    logico("fail_fast", GTEST_FLAG(fail_fast));
    logico("also_run_disabled_tests", GTEST_FLAG(also_run_disabled_tests));
    logico("break_on_failure", GTEST_FLAG(break_on_failure));
    logico("catch_exceptions", GTEST_FLAG(catch_exceptions));
    cadena("color", GTEST_FLAG(color));
    cadena("filter", GTEST_FLAG(filter), "TESTBRIDGE_TEST_ONLY");
    logico("install_failure_signal_handler", GTEST_FLAG(install_failure_signal_handler));
    cadena("output", GTEST_FLAG(output), "XML_OUTPUT_FILE", "xml:");
    logico("brief", GTEST_FLAG(brief));
    logico("print_time", GTEST_FLAG(print_time));
    logico("print_utf8", GTEST_FLAG(print_utf8));
    entero("random_seed", GTEST_FLAG(random_seed));
    entero("repeat", GTEST_FLAG(repeat));
    logico("recreate_environments_when_repeating", GTEST_FLAG(recreate_environments_when_repeating));
    logico("shuffle", GTEST_FLAG(shuffle));
    entero("stack_trace_depth", GTEST_FLAG(stack_trace_depth));
    cadena("stream_result_to", GTEST_FLAG(stream_result_to));
    logico("throw_on_failure", GTEST_FLAG(throw_on_failure));
    cadena("flagfile", GTEST_FLAG(flagfile));
    cadena("death_test_style", GTEST_FLAG(death_test_style));
    // death_test_use_fork, gtest's one more, is declared in no header of its own: a tool's
    // switch (valgrind's), left at its default.
}

}  // namespace

void AtiendeComoCigoto(int& argc, char**& argv) {
    if (argc != 4 || strcmp(argv[1], cigoto::kInterruptor) != 0) return;
    const std::string nombre = argv[2];
    const int listo = atoi(argv[3]);
    // Serves only the file it was loaded from, under the name the launcher computed for it,
    // with gtest's flags at their defaults: otherwise it goes, and the launcher (reading the end
    // of its pipe) runs the program itself.
    char ruta[PATH_MAX];
    const ssize_t largo = readlink("/proc/self/exe", ruta, sizeof ruta - 1);
    if (largo <= 0) _exit(3);
    ruta[largo] = '\0';
    char cwd[PATH_MAX];
    struct stat programa {}, cargado {};
    const int propio = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (!getcwd(cwd, sizeof cwd) || stat(ruta, &programa) != 0 || propio < 0 || fstat(propio, &cargado) != 0 ||
        !MismoArchivo(programa, cargado))
        _exit(3);
    close(propio);
    const size_t barra = nombre.rfind('/');
    if (barra == std::string::npos || cigoto::NombreSocket(nombre.substr(0, barra), ruta, programa, cwd) != nombre) _exit(3);
    if (!SinVariablesGtest()) _exit(3);
    Precarga();
    // fork copies only the calling thread: a library that started one on loading would leave
    // its children broken.
    if (Hilos() != 1) _exit(3);

    Servidor servidor(nombre, ruta, programa);
    const int conexion = servidor.Sirve(listo);
    TomaLaPeticion(conexion, argc, argv);
    BanderasDelEntorno();
}
