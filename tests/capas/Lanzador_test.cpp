// zq_lanzador, through which ctest starts every test program: the test runs in a child forked
// from the program already loaded, and the launcher ends as the child did. Here the launcher
// runs this very program (a copy of it, where it is rebuilt) with a test of its own that does
// what each case asks, in a socket folder of the test's.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr char kModo[] = "ZQ_LANZADOR_HIJO";

// The child: what kModo says, told on its standard output as "name=value" lines.
TEST(LanzadorDePruebas, Hijo) {
    const QByteArray modo = qgetenv(kModo);
    if (modo.isEmpty()) GTEST_SKIP() << "sólo como proceso hijo";
    struct stat exe {};
    stat("/proc/self/exe", &exe);
    std::printf("\npadre=%d\nexe=%llu\ngrupo=%d\n", static_cast<int>(getppid()), static_cast<unsigned long long>(exe.st_ino),
                static_cast<int>(getpgrp()));
    if (modo.startsWith("sale:")) {
        std::fflush(stdout);
        _exit(modo.mid(5).toInt());
    }
    if (modo.startsWith("senal:")) {
        std::fflush(stdout);
        raise(modo.mid(6).toInt());
    }
    if (modo == "entorno") {
        for (char** e = environ; *e; ++e) std::printf("env=%s\n", *e);
        for (const QString& a : QCoreApplication::arguments()) std::printf("arg=%s\n", a.toLocal8Bit().constData());
        std::printf("cwd=%s\n", QDir::currentPath().toLocal8Bit().constData());
    }
    if (modo == "espera") {
        // A process of its own, as a child desk: it goes only when killed.
        const pid_t nieto = fork();
        if (nieto == 0) {
            for (;;) pause();
        }
        std::printf("nieto=%d\n", static_cast<int>(nieto));
        std::fflush(stdout);
        for (;;) pause();
    }
    std::fflush(stdout);
}

// A disabled test, run only when the environment the launcher is given asks gtest so.
TEST(LanzadorDePruebas, DISABLED_HijoApagado) {
    std::printf("\napagado=corrio\n");
}

struct Corrida {
    pid_t pid = -1;
    int salida = -1;  // the launcher's standard output, which the child writes
};

Corrida Lanza(const std::vector<std::string>& args, const std::vector<std::string>& entorno, const std::string& cwd = {}) {
    Corrida c;
    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0) return c;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], 1);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&acciones, cwd.c_str());
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : entorno) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    if (posix_spawn(&c.pid, argv[0], &acciones, nullptr, argv.data(), envp.data()) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&acciones);
    close(tubo[1]);
    c.salida = tubo[0];
    return c;
}

// What is written on the pipe until every process holding it is gone (or a minute passed).
std::string LeeHastaElFin(int fd, bool* alFin = nullptr) {
    std::string texto;
    char buf[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0) {
            if (alFin) *alFin = false;
            return texto;
        }
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        texto.append(buf, static_cast<size_t>(n));
    }
    if (alFin) *alFin = true;
    return texto;
}

// The first line "name=..." that has grown whole on the pipe.
std::string LeeValor(int fd, const std::string& nombre, std::string& leido) {
    char buf[4096];
    for (;;) {
        const size_t donde = leido.find("\n" + nombre + "=");
        if (donde != std::string::npos) {
            const size_t fin = leido.find('\n', donde + 1);
            if (fin != std::string::npos) return leido.substr(donde + nombre.size() + 2, fin - donde - nombre.size() - 2);
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0) return {};
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return {};
        leido.append(buf, static_cast<size_t>(n));
    }
}

std::multimap<std::string, std::string> Valores(const std::string& texto) {
    std::multimap<std::string, std::string> v;
    size_t i = 0;
    while (i < texto.size()) {
        size_t fin = texto.find('\n', i);
        if (fin == std::string::npos) fin = texto.size();
        const std::string linea = texto.substr(i, fin - i);
        const size_t igual = linea.find('=');
        if (igual != std::string::npos) v.emplace(linea.substr(0, igual), linea.substr(igual + 1));
        i = fin + 1;
    }
    return v;
}

std::string Uno(const std::multimap<std::string, std::string>& v, const std::string& nombre) {
    const auto it = v.find(nombre);
    return it == v.end() ? std::string() : it->second;
}

int Espera(pid_t pid) {
    int estado = 0;
    while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
    }
    return estado;
}

class LanzadorDePruebasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sockets.isValid());
        QFile::setPermissions(sockets.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        programa = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    }
    // The launcher's environment: what a test program needs, the socket folder and the mode.
    std::vector<std::string> Entorno(const std::string& modo, const char* carpeta = "") const {
        std::vector<std::string> e = {"QT_QPA_PLATFORM=offscreen", std::string(kModo) + "=" + modo};
        for (const char* heredada : {"PATH", "HOME", "TMPDIR", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (qEnvironmentVariableIsSet(heredada)) e.push_back(std::string(heredada) + "=" + qgetenv(heredada).toStdString());
        const std::string c = carpeta && !*carpeta ? QFile::encodeName(sockets.path()).toStdString() : std::string(carpeta ? carpeta : "");
        if (carpeta) e.push_back("ZELQUOR_PLANTILLAS_PRUEBA=" + c);
        return e;
    }
    std::vector<std::string> Args(const std::string& prog, const std::string& filtro = "LanzadorDePruebas.Hijo") const {
        return {ZELQUOR_LANZADOR, prog, "--gtest_filter=" + filtro};
    }
    // A run to its end: the launcher's wait status and what the child said.
    int Corre(const std::vector<std::string>& args, const std::vector<std::string>& entorno,
              std::multimap<std::string, std::string>* dicho = nullptr, const std::string& cwd = {}) {
        const Corrida c = Lanza(args, entorno, cwd);
        EXPECT_GT(c.pid, 0);
        if (c.pid <= 0) return -1;
        const std::string texto = LeeHastaElFin(c.salida);
        close(c.salida);
        if (dicho) *dicho = Valores(texto);
        return Espera(c.pid);
    }
    QTemporaryDir sockets;
    std::string programa;
};

// The child's exit code or signal is the launcher's, on the loaded program's road (the child
// is not the launcher's) and when the program is executed directly (no folder, or one that is
// not there: the child is the launcher itself, its parent this test).
TEST_F(LanzadorDePruebasTest, ElFinDelHijoEsElDelLanzador) {
    struct Caso {
        const char* carpeta;  // "" the test's socket folder, nullptr no variable
        std::string modo;
        bool senal;
        int valor;
    };
    const std::vector<Caso> casos = {
        {"", "sale:0", false, 0},           {"", "sale:3", false, 3},
        {"", "sale:77", false, 77},         {"", "senal:" + std::to_string(SIGTERM), true, SIGTERM},
        {"", "senal:" + std::to_string(SIGUSR1), true, SIGUSR1},
        {nullptr, "sale:5", false, 5},      {"/nonexistent/zq", "sale:6", false, 6},
        {nullptr, "senal:" + std::to_string(SIGUSR1), true, SIGUSR1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.modo + (caso.carpeta ? std::string(" carpeta ") + caso.carpeta : std::string(" sin variable")));
        std::multimap<std::string, std::string> dicho;
        const int estado = Corre(Args(programa), Entorno(caso.modo, caso.carpeta), &dicho);
        if (caso.senal) {
            ASSERT_TRUE(WIFSIGNALED(estado)) << estado;
            EXPECT_EQ(WTERMSIG(estado), caso.valor);
        } else {
            ASSERT_TRUE(WIFEXITED(estado)) << estado;
            EXPECT_EQ(WEXITSTATUS(estado), caso.valor);
        }
        const std::string padre = Uno(dicho, "padre");
        ASSERT_FALSE(padre.empty());
        const bool directo = !caso.carpeta || *caso.carpeta;
        EXPECT_EQ(padre == std::to_string(getpid()), directo) << padre;
    }
}

// Each test is a child of its own: a process group of its own and another pid, forked by one
// server that stays the same while the program does.
TEST_F(LanzadorDePruebasTest, CadaPruebaEsUnHijoDelMismoServidor) {
    std::multimap<std::string, std::string> uno, otro;
    ASSERT_EQ(Corre(Args(programa), Entorno("sale:0"), &uno), 0);
    ASSERT_EQ(Corre(Args(programa), Entorno("sale:0"), &otro), 0);
    EXPECT_EQ(Uno(uno, "padre"), Uno(otro, "padre"));
    EXPECT_NE(Uno(uno, "padre"), std::to_string(getpid()));
    EXPECT_NE(Uno(uno, "grupo"), Uno(otro, "grupo"));
    EXPECT_NE(Uno(uno, "grupo"), std::to_string(getpgrp()));
}

// The child has the launcher's environment, arguments and folder, and nothing of the server's
// (its switch, its variables, the folder the server started in).
TEST_F(LanzadorDePruebasTest, ElHijoTieneElEntornoElFolderYLosArgumentosDelLanzador) {
    QTemporaryDir otroFolder;
    ASSERT_TRUE(otroFolder.isValid());
    const std::string cwd = QFile::encodeName(otroFolder.path()).toStdString();
    // The server started first, by a launcher of another environment.
    std::vector<std::string> primero = Entorno("sale:0");
    primero.push_back("ZQ_DEL_PRIMERO=1");
    std::multimap<std::string, std::string> delPrimero;
    ASSERT_EQ(Corre(Args(programa), primero, &delPrimero, cwd), 0);
    std::vector<std::string> entorno = Entorno("entorno");
    entorno.push_back("ZQ_PRUEBA_PROPIA=valor con espacios=y signos");
    entorno.push_back("GTEST_ALSO_RUN_DISABLED_TESTS=1");
    std::vector<std::string> args = Args(programa, "LanzadorDePruebas.Hijo:LanzadorDePruebas.DISABLED_HijoApagado");
    args.push_back("--otro argumento");
    std::multimap<std::string, std::string> dicho;
    ASSERT_EQ(Corre(args, entorno, &dicho, cwd), 0);
    EXPECT_EQ(Uno(dicho, "padre"), Uno(delPrimero, "padre"));
    EXPECT_NE(Uno(dicho, "padre"), std::to_string(getpid()));
    EXPECT_EQ(Uno(dicho, "cwd"), QFile::encodeName(QDir(otroFolder.path()).canonicalPath()).toStdString());
    std::vector<std::string> vistos;
    for (auto [it, fin] = dicho.equal_range("arg"); it != fin; ++it) vistos.push_back(it->second);
    // gtest takes its own flags out of the arguments.
    EXPECT_EQ(vistos, (std::vector<std::string>{programa, args[3]}));
    // Every variable given, as given; no other but those the test main sets for itself (its
    // own temporary folder, in the one given).
    std::map<std::string, std::string> env;
    for (auto [it, fin] = dicho.equal_range("env"); it != fin; ++it) {
        const size_t igual = it->second.find('=');
        env[it->second.substr(0, igual)] = it->second.substr(igual + 1);
    }
    for (const std::string& e : entorno) {
        const size_t igual = e.find('=');
        if (e.substr(0, igual) == "TMPDIR")
            EXPECT_EQ(env["TMPDIR"].rfind(e.substr(igual + 1) + "/", 0), 0u) << env["TMPDIR"];
        else
            EXPECT_EQ(env[e.substr(0, igual)], e.substr(igual + 1)) << e;
    }
    for (const auto& [nombre, valor] : env) {
        const bool dado = std::any_of(entorno.begin(), entorno.end(), [&](const std::string& e) { return e.rfind(nombre + "=", 0) == 0; });
        EXPECT_TRUE(dado || nombre == "ZELQUOR_TEMPORALES_PRUEBA" || nombre == "ZELQUOR_DATOS" || nombre == "TMPDIR")
            << nombre << "=" << valor;
    }
    EXPECT_EQ(env.count("LD_BIND_NOW"), 0u);
    EXPECT_EQ(env.count("ZQ_DEL_PRIMERO"), 0u);
    // gtest took its flag from the child's environment.
    EXPECT_EQ(Uno(dicho, "apagado"), "corrio");
}

// A launcher killed (ctest's time limit) takes its child and the child's own children with it:
// the pipe they write ends once every one of them is gone.
TEST_F(LanzadorDePruebasTest, ElLanzadorMuertoSeLlevaAlHijoYASusHijos) {
    const Corrida c = Lanza(Args(programa), Entorno("espera"));
    ASSERT_GT(c.pid, 0);
    std::string leido;
    const std::string nieto = LeeValor(c.salida, "nieto", leido);
    ASSERT_FALSE(nieto.empty()) << leido;
    EXPECT_NE(Valores(leido).find("padre")->second, std::to_string(getpid()));
    ASSERT_EQ(kill(c.pid, SIGKILL), 0);
    const int estado = Espera(c.pid);
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL);
    bool alFin = false;
    LeeHastaElFin(c.salida, &alFin);
    close(c.salida);
    EXPECT_TRUE(alFin) << "the child or its own child still holds the pipe";
}

// A program rebuilt (a new file renamed over it, as the linker leaves it, or only its time
// changed) is never served by the server of the file before: the child runs the new file.
TEST_F(LanzadorDePruebasTest, UnProgramaRehechoNoLoSirveElServidorViejo) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString copia = carpeta.filePath(QStringLiteral("test_copia"));
    const auto Copia = [&](const QString& destino) {
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), destino));
        ASSERT_TRUE(QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    };
    Copia(copia);
    const std::string ruta = QFile::encodeName(copia).toStdString();
    std::multimap<std::string, std::string> antes, despues;
    ASSERT_EQ(Corre(Args(ruta), Entorno("sale:0"), &antes), 0);
    ASSERT_NE(Uno(antes, "padre"), std::to_string(getpid()));

    // Renamed over: another file.
    Copia(copia + QStringLiteral(".nuevo"));
    ASSERT_EQ(::rename((ruta + ".nuevo").c_str(), ruta.c_str()), 0);
    struct stat nuevo {};
    ASSERT_EQ(stat(ruta.c_str(), &nuevo), 0);
    ASSERT_EQ(Corre(Args(ruta), Entorno("sale:0"), &despues), 0);
    EXPECT_EQ(Uno(despues, "exe"), std::to_string(nuevo.st_ino));
    EXPECT_NE(Uno(despues, "padre"), Uno(antes, "padre"));
    EXPECT_NE(Uno(despues, "padre"), std::to_string(getpid()));

    // The same file, its time changed.
    antes = despues;
    const timespec tiempos[2] = {{0, UTIME_NOW}, {12345, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, ruta.c_str(), tiempos, 0), 0);
    ASSERT_EQ(Corre(Args(ruta), Entorno("sale:0"), &despues), 0);
    EXPECT_NE(Uno(despues, "padre"), Uno(antes, "padre"));
    EXPECT_NE(Uno(despues, "padre"), std::to_string(getpid()));
}

}  // namespace
