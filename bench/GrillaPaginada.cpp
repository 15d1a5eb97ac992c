// The paged grid loading one page of a 200,000-row query: the first, the middle and the last
// page (statement built, run, page model filled, ordinals; the grid is not shown, so no
// painting is counted), at page sizes 50 and 1000, on a new SQLite database and (with
// ZELQUOR_PG) a new database of the PostgreSQL server. The floor: the same page's statement as
// the engine ran it, prepared once and stepped bare through sqlite3 or libpq, every column read
// as text. The goal is at most twice the floor.
// The last page reached by next-page against the first page of the same sort, in the same run
// (the goal: at most three times), in key order and sorted by a text and by a date.
// Memory: resident size after 10 page changes, after 500 and after 1,000 (the grid holds one
// page, so the last should be no higher), as counters of the *_Memoria cases.
//   ./bench_GrillaPaginada --benchmark_repetitions=5 [--benchmark_filter=Postgres]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>
#include <unistd.h>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/dialecto/Dialecto.h"
#include "comun/Principal.h"
#include "comun/BaseDeBanco.h"
#include "comun/SentenciasDesnudas.h"
#include "grid/KvDbGrid.h"
#include "montaje/Montaje.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"

namespace {

// The last page of either size holds fewer rows than the others in the suite's small run too.
const int kFilas = banco::Tamano(200000, 4321);
// The memory cases' page changes.
const int kCambios = banco::Tamano(1000, 20);
const QString kConsulta = QStringLiteral("SELECT ID, CODIGO, DESCRIPCION, FECHA, IMPORTE FROM GRILLA_BANCO");

QString basePg;

// The table, once on each engine's new database.
bool Llena(Motor motor, QString& error) {
    QSqlQuery q(gDB().gCnn().bd());
    const QString crea = QStringLiteral(
        "CREATE TABLE GRILLA_BANCO (ID INTEGER PRIMARY KEY, CODIGO VARCHAR(20), DESCRIPCION VARCHAR(60), FECHA TIMESTAMP, "
        "IMPORTE DECIMAL(14,2))");
    const QString llena =
        motor == Motor::Sqlite
            ? QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO GRILLA_BANCO SELECT i, printf('ART%06d', i), printf('ARTICULO DE PRUEBA NUMERO %d', i * 7), "
                             "datetime('2024-01-01', '+' || (i % 365) || ' days'), (i % 1000) * 1.25 FROM n")
                  .arg(kFilas)
            : QStringLiteral("INSERT INTO GRILLA_BANCO SELECT i, 'ART' || lpad(i::text, 6, '0'), 'ARTICULO DE PRUEBA NUMERO ' || (i * 7), "
                             "timestamp '2024-01-01' + (i % 365) * interval '1 day', (i % 1000) * 1.25 FROM generate_series(1, %1) i")
                  .arg(kFilas);
    if (!q.exec(crea) || !q.exec(llena)) {
        error = q.lastError().text();
        return false;
    }
    if (motor == Motor::Postgres) q.exec(QStringLiteral("VACUUM ANALYZE GRILLA_BANCO"));
    return true;
}

QTemporaryDir& Carpeta() {
    static QTemporaryDir carpeta;
    return carpeta;
}

// The table's database of the engine open in the program's object.
bool Abre(Motor motor, QString& error) {
    static BasesPorMotor bases(Carpeta().filePath(QStringLiteral("grilla.sqlite")), false,
                               {.antes =
                                    [] {
                                        LiberaGDB();
                                        MontaPrograma();
                                        identidad::FijaCarpetaPrograma(Carpeta().path());
                                        identidad::FijaCarpetaDatos(Carpeta().path());
                                    },
                                .llena = Llena},
                               basePg);
    return bases.Abre(motor, error);
}

std::unique_ptr<KvDbGrid> Grilla(int tamano) {
    auto g = std::make_unique<KvDbGrid>();
    g->setSql(kConsulta);
    g->setPageSize(tamano);
    g->LoadKvDBGrid();
    return g;
}

// The page a case loads: 0 the first, 1 the middle, 2 the last.
int Pagina(const KvDbGrid& g, int64_t posicion) {
    if (posicion == 0) return 1;
    return posicion == 1 ? (g.UltimaPagina() + 1) / 2 : g.UltimaPagina();
}

// The grid with its page loaded once; null (and the case skipped) when something failed.
std::unique_ptr<KvDbGrid> Prepara(benchmark::State& estado, Motor motor, int& pagina) {
    QString error;
    if (!Abre(motor, error)) {
        estado.SkipWithError(error.toStdString().c_str());
        return nullptr;
    }
    const int tamano = int(estado.range(0));
    auto g = Grilla(tamano);
    if (g->UltimaPagina() != (kFilas + tamano - 1) / tamano) {
        estado.SkipWithError("páginas mal contadas");
        return nullptr;
    }
    pagina = Pagina(*g, estado.range(1));
    g->CargarPagina(pagina);
    const int esperadas = pagina < g->UltimaPagina() ? tamano : kFilas - (pagina - 1) * tamano;
    if (g->PaginaActual() != pagina || g->MsFlexGrid->Rows() != esperadas + 1) {
        estado.SkipWithError("la página no se cargó entera");
        return nullptr;
    }
    estado.counters["pagina"] = pagina;
    return g;
}

// The same page loaded again and again (never beside the one shown, so no seek: the statement
// is the same every time).
void PorLaGrilla(benchmark::State& estado, Motor motor) {
    dlg::Guion guion;
    int pagina = 0;
    auto g = Prepara(estado, motor, pagina);
    if (!g) return;
    for (auto _ : estado) g->CargarPagina(pagina);
    if (!guion.textos().isEmpty()) return estado.SkipWithError(guion.textos().join(" | ").toStdString().c_str());
}

void PorElPiso(benchmark::State& estado, Motor motor) {
    dlg::Guion guion;
    int pagina = 0;
    auto g = Prepara(estado, motor, pagina);
    if (!g) return;
    banco::SentenciasDesnudas desnudas(motor);
    if (!desnudas.Prepara({TraduceSQL(g->SentenciaUltimaPagina(), motor)})) return estado.SkipWithError(desnudas.Error().constData());
    for (auto _ : estado)
        if (!desnudas.Corre(false)) return estado.SkipWithError(desnudas.Error().constData());
}

// The sort of the next-page cases: 0 the key, 1 DESCRIPCION ascending (unique texts), 2 FECHA
// descending (a date shown as text, 365 values over the 200,000 rows).
void Ordena(KvDbGrid& g, int64_t orden) {
    if (orden == 0) return;
    g.MsFlexGrid->setCol(g.IndexColGrid(orden == 1 ? QStringLiteral("DESCRIPCION") : QStringLiteral("FECHA")));
    if (orden == 1) g.ImgOrdenAsc_Click();
    else g.ImgOrdenDesc_Click();
}

// The grid sorted, on its first page; null (and the case skipped) when something failed.
std::unique_ptr<KvDbGrid> Ordenada(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Abre(motor, error)) {
        estado.SkipWithError(error.toStdString().c_str());
        return nullptr;
    }
    auto g = Grilla(int(estado.range(0)));
    Ordena(*g, estado.range(1));
    return g;
}

// The first page of a sort, loaded again and again (by its number: OFFSET 0).
void Primera(benchmark::State& estado, Motor motor) {
    dlg::Guion guion;
    auto g = Ordenada(estado, motor);
    if (!g) return;
    for (auto _ : estado) g->CargarPagina(1);
    if (!guion.textos().isEmpty()) return estado.SkipWithError(guion.textos().join(" | ").toStdString().c_str());
}

// The last page reached by next-page from the one before it (a seek from the last row shown);
// the way back to the page before is not counted.
void UltimaPorSiguiente(benchmark::State& estado, Motor motor) {
    dlg::Guion guion;
    auto g = Ordenada(estado, motor);
    if (!g) return;
    const int ultima = g->UltimaPagina();
    g->CargarPagina(ultima - 1);
    const QString primeraFila = g->MsFlexGrid->TextMatrix(1, 1);
    for (auto _ : estado) {
        g->cmdSiguiente_Click();
        estado.PauseTiming();
        const bool porClave = !g->SentenciaUltimaPagina().contains(QLatin1String("OFFSET"));
        const bool entera = g->PaginaActual() == ultima && g->MsFlexGrid->Rows() == kFilas - (ultima - 1) * int(estado.range(0)) + 1;
        g->cmdAnterior_Click();
        const bool vuelta = g->MsFlexGrid->TextMatrix(1, 1) == primeraFila;
        estado.ResumeTiming();
        if (!porClave || !entera || !vuelta) return estado.SkipWithError(!porClave ? "no fue por clave" : "página distinta");
    }
    if (!guion.textos().isEmpty()) return estado.SkipWithError(guion.textos().join(" | ").toStdString().c_str());
}

// Resident size of the process, in KiB.
double Residente() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

// 1,000 page changes ("next", back to the first page after the last); resident size after the
// 10th, the 500th and the last.
void Memoria(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Abre(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    dlg::Guion guion;
    auto g = Grilla(int(estado.range(0)));
    double tras10 = 0, tras500 = 0, tras1000 = 0;
    for (auto _ : estado) {
        for (int cambio = 1; cambio <= kCambios; ++cambio) {
            if (g->PaginaActual() < g->UltimaPagina()) g->cmdSiguiente_Click();
            else g->cmdPrimero_Click();
            if (cambio == 10) tras10 = Residente();
            if (cambio == kCambios / 2) tras500 = Residente();
        }
        tras1000 = Residente();
    }
    if (!guion.textos().isEmpty()) return estado.SkipWithError(guion.textos().join(" | ").toStdString().c_str());
    estado.counters["kib_tras_10"] = tras10;
    estado.counters["kib_tras_1000"] = tras1000;
    estado.counters["kib_tras_500"] = tras500;
    estado.counters["kib_crecimiento"] = tras1000 - tras10;
    // A cache that fills once stops growing; a leak grows on.
    estado.counters["kib_crecimiento_2a_mitad"] = tras1000 - tras500;
}

void Sqlite_Grilla(benchmark::State& e) { PorLaGrilla(e, Motor::Sqlite); }
void Sqlite_Piso(benchmark::State& e) { PorElPiso(e, Motor::Sqlite); }
void Sqlite_Memoria(benchmark::State& e) { Memoria(e, Motor::Sqlite); }
void Postgres_Grilla(benchmark::State& e) { PorLaGrilla(e, Motor::Postgres); }
void Postgres_Piso(benchmark::State& e) { PorElPiso(e, Motor::Postgres); }
void Postgres_Memoria(benchmark::State& e) { Memoria(e, Motor::Postgres); }
void Sqlite_Primera(benchmark::State& e) { Primera(e, Motor::Sqlite); }
void Sqlite_UltimaPorSiguiente(benchmark::State& e) { UltimaPorSiguiente(e, Motor::Sqlite); }
void Postgres_Primera(benchmark::State& e) { Primera(e, Motor::Postgres); }
void Postgres_UltimaPorSiguiente(benchmark::State& e) { UltimaPorSiguiente(e, Motor::Postgres); }

// Arguments: the page size and the page (0 first, 1 middle, 2 last).
#define BANCO_GRILLA(nombre)                                                                  \
    BENCHMARK(nombre)                                                                         \
        ->ArgsProduct({{50, 1000}, {0, 1, 2}})                                                \
        ->ArgNames({"filas", "pagina"})                                                       \
        ->Unit(benchmark::kMicrosecond)                                                       \
        ->ComputeStatistics("min", banco::Minimo)
#define BANCO_MEMORIA(nombre) \
    BENCHMARK(nombre)->Arg(50)->Arg(1000)->ArgName("filas")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)
// Arguments: the page size and the sort (0 the key, 1 a text, 2 a date shown as text).
#define BANCO_SIGUIENTE(nombre)                                                               \
    BENCHMARK(nombre)                                                                         \
        ->ArgsProduct({{50, 1000}, {0, 1, 2}})                                                \
        ->ArgNames({"filas", "orden"})                                                        \
        ->Unit(benchmark::kMicrosecond)                                                       \
        ->ComputeStatistics("min", banco::Minimo)
BANCO_GRILLA(Sqlite_Grilla);
BANCO_GRILLA(Sqlite_Piso);
BANCO_MEMORIA(Sqlite_Memoria);
BANCO_GRILLA(Postgres_Grilla);
BANCO_GRILLA(Postgres_Piso);
BANCO_MEMORIA(Postgres_Memoria);
BANCO_SIGUIENTE(Sqlite_Primera);
BANCO_SIGUIENTE(Sqlite_UltimaPorSiguiente);
BANCO_SIGUIENTE(Postgres_Primera);
BANCO_SIGUIENTE(Postgres_UltimaPorSiguiente);

}  // namespace

int main(int argc, char** argv) {
    return banco::Principal(argc, argv, {.localePrograma = true, .basePg = &basePg});
}
