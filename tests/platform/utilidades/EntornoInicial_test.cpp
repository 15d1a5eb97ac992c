// A password given in the environment leaves the block the process started with, which its user
// and root read in /proc/PID/environ: a real child process started with it (twice, beside names
// that begin the same) is read from outside once it has taken it out.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QUuid>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/utilidades/EntornoInicial.h"

namespace {

constexpr char kHijoEntorno[] = "ZELQUOR_PRUEBA_ENTORNO_HIJO";

// The child: takes the variable out of its block, says so and what getenv gives, and waits for
// the parent to close its input.
TEST(EntornoInicial, Hijo) {
    if (!qEnvironmentVariableIsSet(kHijoEntorno)) GTEST_SKIP() << "sólo como proceso hijo";
    const bool ok = entorno::SacaDelBloqueInicial("ZELQUOR_CLAVE");
    std::printf("\nhecho|%s|%s\n", ok ? "ok" : "mal", qgetenv("ZELQUOR_CLAVE").constData());
    std::fflush(stdout);
    char c;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
}

QByteArray LeeBloque(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(EntornoInicial, LaClaveDejaElBloqueQueMuestraProc) {
    const QByteArray primera = "s3creta " + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray segunda = "otra " + QUuid::createUuid().toByteArray(QUuid::Id128);
    // The child's whole environment, as execve takes it: the password twice, and names that
    // begin like it or end it stay.
    std::vector<QByteArray> entorno = {QByteArray(kHijoEntorno) + "=1", "ZELQUOR_CLAVE=" + primera, "ZELQUOR_CLAVEX=queda",
                                       "OTRA_ZELQUOR_CLAVE=igual", "ZELQUOR_CLAVE=" + segunda, "QT_QPA_PLATFORM=offscreen"};
    for (const char* heredada : {"PATH", "HOME", "TMPDIR", "ZELQUOR_TEMPORALES_PRUEBA", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (qEnvironmentVariableIsSet(heredada)) entorno.push_back(QByteArray(heredada) + '=' + qgetenv(heredada));
    std::vector<char*> envp;
    for (QByteArray& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray programa = QFile::encodeName(QCoreApplication::applicationFilePath());
    QByteArray filtro = "--gtest_filter=EntornoInicial.Hijo";
    char* argv[] = {programa.data(), filtro.data(), nullptr};

    int entrada[2], salida[2];
    ASSERT_EQ(pipe2(entrada, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(salida, O_CLOEXEC), 0);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, entrada[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&acciones, salida[1], STDOUT_FILENO);
    pid_t hijo = 0;
    const int r = posix_spawn(&hijo, programa.constData(), &acciones, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&acciones);
    close(entrada[0]);
    close(salida[1]);
    ASSERT_EQ(r, 0);

    // Its line; the long limit only guards a child that never gets there.
    QByteArray dicho;
    while (!dicho.contains("\nhecho|") || !dicho.endsWith('\n')) {
        pollfd p{salida[0], POLLIN, 0};
        if (poll(&p, 1, 120000) <= 0) break;
        char trozo[4096];
        const ssize_t n = read(salida[0], trozo, sizeof trozo);
        if (n <= 0) break;
        dicho.append(trozo, n);
    }
    const QByteArray bloque = LeeBloque(QStringLiteral("/proc/%1/environ").arg(hijo));
    close(entrada[1]);
    // What the child says until it ends.
    for (;;) {
        pollfd p{salida[0], POLLIN, 0};
        if (poll(&p, 1, 120000) <= 0) break;
        char trozo[4096];
        if (read(salida[0], trozo, sizeof trozo) <= 0) break;
    }
    close(salida[0]);
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;

    const qsizetype linea = dicho.indexOf("\nhecho|");
    ASSERT_GE(linea, 0) << dicho.constData();
    // The value stays the process's own: the first, as getenv gave it.
    const QByteArray dichoHijo = dicho.mid(linea + 1);
    EXPECT_EQ(dichoHijo.left(dichoHijo.indexOf('\n')), "hecho|ok|" + primera);
    ASSERT_FALSE(bloque.isEmpty());
    EXPECT_FALSE(bloque.contains(primera)) << bloque.constData();
    EXPECT_FALSE(bloque.contains(segunda));
    QList<QByteArray> nombres;
    for (const QByteArray& e : bloque.split('\0'))
        if (!e.isEmpty()) nombres << e;
    for (const QByteArray& e : nombres) EXPECT_FALSE(e.startsWith("ZELQUOR_CLAVE=")) << e.constData();
    EXPECT_TRUE(nombres.contains("ZELQUOR_CLAVEX=queda"));
    EXPECT_TRUE(nombres.contains("OTRA_ZELQUOR_CLAVE=igual"));
    EXPECT_TRUE(nombres.contains(QByteArray(kHijoEntorno) + "=1"));
}

// A name the environment does not have changes nothing.
TEST(EntornoInicial, SinLaVariableNadaCambia) {
    const QByteArray antes = LeeBloque(QStringLiteral("/proc/self/environ"));
    EXPECT_TRUE(entorno::SacaDelBloqueInicial("ZELQUOR_NO_ESTA_EN_EL_ENTORNO"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("ZELQUOR_NO_ESTA_EN_EL_ENTORNO"));
    EXPECT_EQ(LeeBloque(QStringLiteral("/proc/self/environ")), antes);
}

}  // namespace
