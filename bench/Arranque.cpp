// The desk's start-up as a process of its own (this program again): from the process's start
// to its entry window shown and exposed on the screen, as the program's main() does it on the
// demo company (the command line and the password the suite's menu gives, the demo databases
// already made), beside the floor: a bare Qt program of its own (bench_piso_arranque, built from
// bench/piso/ beside this one, linking only Qt Widgets) showing an empty main window of the same
// size on the same screen. Each case starts its process and waits for it to end; the process
// ends as soon as its window is exposed and painted. Times are the process's own: wall time as
// the benchmark's (manual) time, and its processor time (user and system) as a counter. Without
// a screen the offscreen platform; on a display, with QT_QPA_PLATFORM=xcb:
//   xvfb-run -a env QT_QPA_PLATFORM=xcb ./bench_Arranque --benchmark_repetitions=10 \
//       --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

#include "access/BaseEmbebida.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "comun/Banco.h"
#include "comun/Expuesta.h"
#include "entry/startup/FrmMvVentas.h"
#include "montaje/Montaje.h"
#include "platform/utilidades/EntornoInicial.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Memoria.h"
#include "sesion/Inicio.h"
#include "sync/ModGruposEmp.h"

namespace {

constexpr char kModo[] = "ZELQUOR_BANCO_ARRANQUE";

// The process the desk runs, up to its entry window (the steps of the program's main()), the
// program folder a folder of its own; it says the window's size.
int Escritorio(int argc, char** argv) {
    entorno::SacaDelBloqueInicial(kVariableClave);
    AjustaMemoriaDelProceso();
    QApplication app(argc, argv);
    identidad::FijaCarpetaPrograma(qEnvironmentVariable("ZELQUOR_DATOS"));
    QCoreApplication::setOrganizationName(QStringLiteral("Zelquor"));
    QCoreApplication::setApplicationName(QStringLiteral("ZelquorMain"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    MontaPrograma();
    FrmMvVentas ventana;
    ventana.Form_Load();
    ventana.show();
    ReanudaReplicaciones();
    banco::Expuesta(ventana);
    std::printf("%d %d\n", ventana.width(), ventana.height());
    std::fflush(nullptr);
    // Start-up only: what the program does when it is closed is not counted.
    std::_Exit(ventana.isVisible() && ventana.windowHandle()->isExposed() ? 0 : 1);
}

// The floor's program, beside this one.
QString ProgramaPiso() { return QCoreApplication::applicationDirPath() + QStringLiteral("/bench_piso_arranque"); }

// The demo company made once in a data folder of its own, as the program's first start makes it;
// the entry window's size as the desk shows it.
class Demo {
public:
    static Demo& Una() {
        static Demo d;
        return d;
    }
    bool ok = false;
    QString error;
    QTemporaryDir datos;
    QSize tamano;

private:
    Demo() {
        if (!datos.isValid()) return;
        identidad::FijaCarpetaDatos(datos.path());
        try {
            CreaBaseEmbebida(DB_Dll::RutaBaseEmbebida(QStringLiteral("ZELQUOR_DEMO")), true);
            CreaBaseEmbebida(DB_Dll::RutaBaseEmbebida(kBaseEstadisticas), false);
            CreaBaseEmbebida(DB_Dll::RutaBaseEmbebida(QStringLiteral("ZELQUOR_DEMO_TPV1")), false);
        } catch (const ExcepcionBD& e) {
            error = e.error.Description;
            return;
        }
        identidad::FijaCarpetaDatos(QString());
        // A first start of the desk (its own first-time work, the settings it leaves) outside the
        // figures, which then tells the window's size.
        QProcess p;
        p.setProcessEnvironment(Entorno(QStringLiteral("escritorio")));
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), Argumentos(QStringLiteral("escritorio")));
        const bool bien = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        const QList<QByteArray> medidas = p.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        tamano = medidas.size() == 2 ? QSize(medidas[0].toInt(), medidas[1].toInt()) : QSize();
        ok = bien && !tamano.isEmpty();
        if (!ok) error = QStringLiteral("the desk did not show its window (%1)").arg(p.exitCode());
    }

public:
    QProcessEnvironment Entorno(const QString& modo) const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QString::fromLatin1(kModo), modo);
        e.insert(QStringLiteral("ZELQUOR_DATOS"), datos.path());
        e.insert(QString::fromLatin1(kVariableClave), QStringLiteral("demo"));
        e.insert(QStringLiteral("ZELQUOR_BANCO_ANCHO"), QString::number(tamano.width()));
        e.insert(QStringLiteral("ZELQUOR_BANCO_ALTO"), QString::number(tamano.height()));
        return e;
    }
    static QStringList Argumentos(const QString& modo) {
        if (modo == u"piso") return {};
        return {QStringLiteral("@Server=local;@DbName=ZELQUOR_DEMO;@Usuario=DEMO;@Caja=1;")};
    }
};

double CpuHijos() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

void Proceso(benchmark::State& estado, const QString& modo) {
    Demo& d = Demo::Una();
    if (!d.ok) return estado.SkipWithError(qPrintable(d.error));
    double cpu = 0;
    for (auto _ : estado) {
        QProcess p;
        p.setProcessEnvironment(d.Entorno(modo));
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const double antes = CpuHijos();
        QElapsedTimer reloj;
        reloj.start();
        p.start(modo == u"piso" ? ProgramaPiso() : QCoreApplication::applicationFilePath(), Demo::Argumentos(modo));
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return estado.SkipWithError("the process did not show its window");
        estado.SetIterationTime(double(reloj.nsecsElapsed()) / 1e9);
        cpu += CpuHijos() - antes;
    }
    estado.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

void Escritorio(benchmark::State& e) { Proceso(e, QStringLiteral("escritorio")); }
void PisoQt(benchmark::State& e) { Proceso(e, QStringLiteral("piso")); }

BENCHMARK(Escritorio)->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(PisoQt)->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) {
    banco::SinPantalla();
    const QString modo = qEnvironmentVariable(kModo);
    if (modo == u"escritorio") return Escritorio(argc, argv);
    QApplication app(argc, argv);
    return banco::Corre(argc, argv) ? 0 : 1;
}
