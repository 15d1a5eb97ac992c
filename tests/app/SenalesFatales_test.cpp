// A desk ended by a fatal signal leaves one line in its error log naming the signal, and ends as
// the signal ends it: each signal caused as a program causes it, in a child that dies of it.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/SenalesFatales.h"

namespace {

// The child dumps no core into the folder it runs in.
void SinCore() {
    const rlimit cero{0, 0};
    setrlimit(RLIMIT_CORE, &cero);
}

void EscribeEnPaginaProhibida() {
    void* p = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(p) = 1;
}

// A page of a file that ends before it.
void LeeMasAllaDelArchivo(const QString& carpeta) {
    const int fd = open(QFile::encodeName(carpeta + QStringLiteral("/vacio")).constData(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    void* p = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
    (void)*static_cast<volatile const int*>(p);
}

void DivideEntreCero() {
#if defined(__x86_64__)
    // The processor's own division, which the compiler's checks do not see.
    asm volatile("xorl %%ecx, %%ecx\n\tmovl $1, %%eax\n\txorl %%edx, %%edx\n\tdivl %%ecx" ::: "eax", "ecx", "edx", "cc");
#else
    raise(SIGFPE);
#endif
}

// Under AddressSanitizer its own handler, installed first, takes the faults it handles once the
// line is written: it reports and ends the child its way.
bool TomaElSaneador(int senal) {
#if defined(__SANITIZE_ADDRESS__)
    return senal == SIGSEGV || senal == SIGBUS || senal == SIGFPE;
#else
    (void)senal;
    return false;
#endif
}

struct Termina {
    int senal;
    bool operator()(int estado) const {
        if (TomaElSaneador(senal)) return !(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
        return WIFSIGNALED(estado) && WTERMSIG(estado) == senal;
    }
};

QStringList Lineas(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString texto = QString::fromUtf8(f.readAll());
    QStringList r = texto.split(QStringLiteral("\r\n"));
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
}

}  // namespace

TEST(SenalesFatales, CadaSenalDejaSuLineaYTerminaComoLaSenal) {
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("KVERR.LOG"));
    const QString carpetaHijo = carpeta.path();
    {
        // A line of earlier: the log is appended to.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12-01-2026 09:00:00 Rutina: - Anterior Mensaje X Respondio : Omitir\r\n");
    }
    struct Caso {
        const char* nombre;
        int senal;
        std::function<void()> provoca;
    } casos[] = {
        {"SIGSEGV", SIGSEGV, EscribeEnPaginaProhibida},
        {"SIGBUS", SIGBUS, [carpetaHijo] { LeeMasAllaDelArchivo(carpetaHijo); }},
        {"SIGFPE", SIGFPE, DivideEntreCero},
        {"SIGILL", SIGILL, [] { __builtin_trap(); }},
        {"SIGABRT", SIGABRT, [] { std::abort(); }},
        // Sent by another process, not caused by the program.
        {"SIGSEGV", SIGSEGV, [] { kill(getpid(), SIGSEGV); }},
    };
    const QRegularExpression forma(QStringLiteral(
        R"(^(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d) Rutina: - ZelquorMain Mensaje Fin abrupto del programa: (SIG[A-Z]+)$)"));
    int antes = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QDateTime desde = QDateTime::currentDateTime().addSecs(-1);
        EXPECT_EXIT(
            {
                SinCore();
                InstalaAvisoSenalesFatales(ruta, QStringLiteral("ZelquorMain"));
                c.provoca();
                std::_Exit(0);
            },
            Termina{c.senal}, "");
        const QStringList lineas = Lineas(ruta);
        ASSERT_EQ(lineas.size(), antes + 1) << lineas.join(QStringLiteral(" | ")).toStdString();
        antes = int(lineas.size());
        const QRegularExpressionMatch m = forma.match(lineas.last());
        ASSERT_TRUE(m.hasMatch()) << lineas.last().toStdString();
        EXPECT_EQ(m.captured(2), QLatin1String(c.nombre));
        // The local time of the end, as the log's other lines write it.
        const QDateTime cuando = QDateTime::fromString(m.captured(1), QStringLiteral("MM-dd-yyyy HH:mm:ss"));
        EXPECT_GE(cuando, desde) << m.captured(1).toStdString();
        EXPECT_LE(cuando, QDateTime::currentDateTime().addSecs(1)) << m.captured(1).toStdString();
    }
    EXPECT_TRUE(Lineas(ruta).first().contains(QStringLiteral("Anterior")));
}

// A handler the program had before is what ends it once the line is written, and a signal while
// it ends adds no line; a log that is a link is not followed, and the end is the signal's all the
// same.
TEST(SenalesFatales, ElManejadorAnteriorTerminaYUnEnlaceNoSeSigue) {
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("KVERR.LOG"));
    EXPECT_EXIT(
        {
            SinCore();
            struct sigaction a{};
            a.sa_handler = [](int) { std::_Exit(42); };
            sigaction(SIGILL, &a, nullptr);
            InstalaAvisoSenalesFatales(ruta, QStringLiteral("ZelquorMain"));
            __builtin_trap();
        },
        ::testing::ExitedWithCode(42), "");
    ASSERT_EQ(Lineas(ruta).size(), 1);
    EXPECT_TRUE(Lineas(ruta).first().endsWith(QStringLiteral("Fin abrupto del programa: SIGILL")));
    // One that aborts (as a sanitizer's does): the end is its abort's, and the line stays one.
    EXPECT_EXIT(
        {
            SinCore();
            struct sigaction a{};
            a.sa_handler = [](int) { std::abort(); };
            sigaction(SIGILL, &a, nullptr);
            InstalaAvisoSenalesFatales(ruta, QStringLiteral("ZelquorMain"));
            __builtin_trap();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    ASSERT_EQ(Lineas(ruta).size(), 2);
    EXPECT_TRUE(Lineas(ruta).last().endsWith(QStringLiteral("Fin abrupto del programa: SIGILL")));

    const QString otro = carpeta.filePath(QStringLiteral("otro.txt"));
    {
        QFile f(otro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("sin tocar");
    }
    const QString enlace = carpeta.filePath(QStringLiteral("ENLACE.LOG"));
    ASSERT_TRUE(QFile::link(otro, enlace));
    EXPECT_EXIT(
        {
            SinCore();
            InstalaAvisoSenalesFatales(enlace, QStringLiteral("ZelquorMain"));
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    QFile f(otro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "sin tocar");
}
