// One line typed into the entry window's article grid: the code pushed through the article
// editor (validation, list price, line cells, moving on, document total shown) and then its
// quantity, on a document of N lines, in a window that is shown and exposed, and painted after
// each key as the clerk sees it; beside it the floor, the same list price read bare.
// The database is in a folder made in the working folder, on the disk the desk would use (a
// folder on tmpfs never waits for a disk): the context names the file system. Beside the
// processor time, the line's wall time over it ("pared/cpu"): what the line waits for.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <linux/magic.h>
#include <memory>
#include <sys/vfs.h>

#include "entry/lineas/EdicionVentana.h"
#include "comun/Banco.h"
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "comun/BaseDeBanco.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/VentanaDeFrm.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "montaje/Montaje.h"
#include "platform/utilidades/Identidad.h"

namespace {

void Pinta();

class Demo {
public:
    static Demo& Una() {
        static Demo d;
        return d;
    }
    bool ok = false;
    std::unique_ptr<FrmMvVentas> ventana;

private:
    Demo() {
        if (!carpeta_.isValid()) return;
        identidad::FijaCarpetaPrograma(carpeta_.path());
        identidad::FijaCarpetaDatos(carpeta_.path());
        if (!AbreBaseDeBanco(carpeta_.filePath(QStringLiteral("demo.sqlite")), true)) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        gMaquinaUsuario = QStringLiteral("CAJA01|vendedor1");
        gTituloClientes = QStringLiteral("CLI");
        gCantidadDecimales = QStringLiteral("2");
        gUsaMultilesMonedas = true;
        ventana = std::make_unique<FrmMvVentas>();
        ventana->parametros.pLlamadaInterna = true;
        ventana->Form_Load();
        ventana->show();
        // Painted only once the platform exposes it: until then nothing a key changes is drawn.
        QElapsedTimer espera;
        espera.start();
        while (!(ventana->windowHandle() && ventana->windowHandle()->isExposed()) && espera.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        Pinta();
        ok = ventana->corrida.cargaCompleta && ventana->windowHandle() && ventana->windowHandle()->isExposed();
    }
    QTemporaryDir carpeta_{QDir::current().filePath(QStringLiteral("EntradaLinea-XXXXXX"))};
};

// The folder the database goes in, and whether it is on a disk, named in the run's context.
void NombraCarpeta() {
    struct statfs sf {};
    const QString aqui = QDir::currentPath();
    const bool enMemoria =
        statfs(QFile::encodeName(aqui).constData(), &sf) == 0 && (sf.f_type == TMPFS_MAGIC || sf.f_type == RAMFS_MAGIC);
    benchmark::AddCustomContext("base en", aqui.toStdString() + (enMemoria ? " (tmpfs: sin disco)" : " (disco)"));
}

double Segundos(clockid_t reloj) {
    timespec t{};
    clock_gettime(reloj, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// What a key left to draw, drawn: the window's pending updates, as the event loop does after it.
void Pinta() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The document with n article lines, each priced as typing would leave it.
void Prepara(FrmMvVentas& f, int n) {
    FlexGrid& g = *f.Controles().MSFlexGrid2;
    g.SetRows(2);
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(1, c, QString());
    f.Bloqueos().mInsertandoLineas = true;
    for (int r = 1; r < n; ++r) {
        g.SetRows(r + 1);
        g.SetRow(r);
        g.SetCol(0);
        f.Controles().txtEdit2->setText(QStringLiteral("ART000%1").arg(1 + r % 3));
        VentanaDeFrm(f).CampoValida(f.Controles().txtEdit2);
    }
    f.Bloqueos().mInsertandoLineas = false;
    g.SetRows(n + 1);
}

// Line n, the empty last row, made ready to be typed again, unseen by the timing: the row a line
// added and line n itself go, a new empty row n comes, the cursor is put on its code and all
// of it is painted. Between keys the document stays as a clerk leaves it.
void NuevaLinea(FrmMvVentas& f, int n) {
    FlexGrid& g = *f.Controles().MSFlexGrid2;
    g.SetRows(n);
    g.SetRows(n + 1);
    g.SetRow(n);
    g.SetCol(0);
    Pinta();
}

// A clerk's line at the end of the document: a code and Enter, a quantity and Enter (which adds
// the next empty row), each painted. False when the entry did not move on as a line does.
[[gnu::noinline]] bool TecleaLinea(FrmMvVentas& f, int n, int vuelta) {
    FlexGrid& g = *f.Controles().MSFlexGrid2;
    int enter = 13;
    f.Controles().txtEdit2->setText(QStringLiteral("ART000%1").arg(1 + vuelta % 3));
    f.Edicion().Editor_KeyDown(2, enter, 0);
    Pinta();
    if (g.Row() != n || g.Col() != ColArt::Cantidad) return false;
    f.Controles().txtEdit2->setText(QString::number(1 + (vuelta + 1) % 7));
    enter = 13;
    f.Edicion().Editor_KeyDown(2, enter, 0);
    Pinta();
    return g.Row() == n + 1 && g.Col() == 0 && g.Rows() == n + 2;
}

void LineaN(benchmark::State& s) {
    Demo& d = Demo::Una();
    if (!d.ok) {
        s.SkipWithError("no database");
        return;
    }
    FrmMvVentas& f = *d.ventana;
    const int n = int(s.range(0));
    Prepara(f, n);
    int vuelta = 0;
    // The first line also makes the totals window, once for the window's life: not a line's cost.
    NuevaLinea(f, n);
    TecleaLinea(f, n, vuelta++);
    double pared = 0, cpu = 0;
    for (auto _ : s) {
        s.PauseTiming();
        NuevaLinea(f, n);
        s.ResumeTiming();
        const double p0 = Segundos(CLOCK_MONOTONIC), c0 = Segundos(CLOCK_THREAD_CPUTIME_ID);
        const bool bien = TecleaLinea(f, n, vuelta++);
        pared += Segundos(CLOCK_MONOTONIC) - p0;
        cpu += Segundos(CLOCK_THREAD_CPUTIME_ID) - c0;
        if (!bien) {
            s.SkipWithError("the line did not move on to its quantity and the next row");
            break;
        }
    }
    if (cpu > 0) s.counters["pared/cpu"] = pared / cpu;
}

// The floor: the list price row read bare through Qt SQL.
void PisoPrecio(benchmark::State& s) {
    if (!Demo::Una().ok) {
        s.SkipWithError("no database");
        return;
    }
    QSqlQuery q(gDB().gCnn().bd());
    q.prepare(QStringLiteral("SELECT * FROM V_MA_PRECIOS WHERE IDARTICULO = ? AND IDLISTA = ?"));
    int i = 0;
    for (auto _ : s) {
        q.addBindValue(QStringLiteral("ART000%1").arg(1 + i++ % 3));
        q.addBindValue(QStringLiteral("   1"));
        q.exec();
        benchmark::DoNotOptimize(q.next());
    }
}

// ZELQUOR_TRAZA=1 lists the statements one line runs (code and quantity) at N = 10.
void TrazaUnaLinea() {
    Demo& d = Demo::Una();
    if (!d.ok) return;
    FrmMvVentas& f = *d.ventana;
    const int n = 10;
    Prepara(f, n);
    int total = 0;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        ++total;
        fprintf(stderr, "SQL %s\n", qPrintable(s.construida));
    });
    FlexGrid& g = *f.Controles().MSFlexGrid2;
    g.SetRows(n + 1);
    g.SetRow(n);
    g.SetCol(0);
    int enter = 13;
    f.Controles().txtEdit2->setText(QStringLiteral("ART0002"));
    fprintf(stderr, "-- code\n");
    f.Edicion().Editor_KeyDown(2, enter, 0);
    g.SetRow(n);
    g.SetCol(ColArt::Cantidad);
    f.Controles().txtEdit2->setText(QStringLiteral("3"));
    enter = 13;
    fprintf(stderr, "-- quantity\n");
    f.Edicion().Editor_KeyDown(2, enter, 0);
    Conexion::FijaGancho({});
    fprintf(stderr, "statements per line: %d\n", total);
}

BENCHMARK(LineaN)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(PisoPrecio)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) {
    banco::SinPantalla();
    QApplication app(argc, argv);
    MontaPrograma();
    if (!qEnvironmentVariableIsEmpty("ZELQUOR_TRAZA")) {
        TrazaUnaLinea();
        Demo::Una().ventana.reset();
        LiberaGDB();
        return 0;
    }
    NombraCarpeta();
    if (!banco::Corre(argc, argv)) return 1;
    Demo::Una().ventana.reset();
    LiberaGDB();
    return 0;
}
