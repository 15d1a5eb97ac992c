// The paged grid moved page by page through a 100,000-row query (first page, then "next" to the
// last one: statement built, run, page model filled, ordinals), on a new SQLite database and
// (with ZELQUOR_PG) a new database of the PostgreSQL server, at page sizes 50 and 1000; the grid
// is not shown, so no painting is counted. The floor: the page statements the grid ran on that
// walk, as the engine ran them, prepared once and stepped bare through sqlite3 or libpq, every
// column read as text. The goal is at most twice the floor.
//   ./bench_GrillaPaginada --benchmark_repetitions=5 [--benchmark_filter=Postgres]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/dialecto/Dialecto.h"
#include "comun/Banco.h"
#include "comun/BaseDeBanco.h"
#include "comun/SentenciasDesnudas.h"
#include "grid/KvDbGrid.h"
#include "montaje/Montaje.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"

namespace {

constexpr int kFilas = 100000;
const QString kConsulta = QStringLiteral("SELECT ID, CODIGO, DESCRIPCION, FECHA, IMPORTE FROM GRILLA_BANCO");

QString basePg;
Motor abierto = Motor::Sqlite;
bool hayBase = false;

// The table of the walk on a new database of the engine, left open in the program's object.
bool Abre(Motor motor, QString& error) {
    if (hayBase && abierto == motor) return true;
    static QTemporaryDir carpeta;
    static int bases = 0;
    LiberaGDB();
    MontaPrograma();
    identidad::FijaCarpetaPrograma(carpeta.path());
    identidad::FijaCarpetaDatos(carpeta.path());
    hayBase = false;
    if (motor == Motor::Sqlite) {
        if (!AbreBaseDeBanco(carpeta.filePath(QStringLiteral("grilla%1.sqlite").arg(++bases)), false)) {
            error = QStringLiteral("no se abrió la base");
            return false;
        }
    } else if (!AbreBasePostgresDeBanco(basePg, error)) {
        return false;
    }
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
    if (motor == Motor::Postgres) q.exec(QStringLiteral("ANALYZE GRILLA_BANCO"));
    abierto = motor;
    hayBase = true;
    return true;
}

// One walk: back to the first page, then "next" to the last; the statements run, when asked.
bool Recorre(KvDbGrid& g, QStringList* sentencias) {
    g.cmdPrimero_Click();
    if (sentencias) *sentencias << g.SentenciaUltimaPagina();
    while (g.PaginaActual() < g.UltimaPagina()) {
        const int antes = g.PaginaActual();
        g.cmdSiguiente_Click();
        if (g.PaginaActual() != antes + 1) return false;
        if (sentencias) *sentencias << g.SentenciaUltimaPagina();
    }
    return g.MsFlexGrid->Rows() > 1;
}

std::unique_ptr<KvDbGrid> Grilla(int tamano) {
    auto g = std::make_unique<KvDbGrid>();
    g->setSql(kConsulta);
    g->setPageSize(tamano);
    g->LoadKvDBGrid();
    return g;
}

void PorLaGrilla(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Abre(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    dlg::Guion guion;
    auto g = Grilla(int(estado.range(0)));
    if (g->UltimaPagina() != (kFilas + estado.range(0) - 1) / estado.range(0)) return estado.SkipWithError("páginas mal contadas");
    for (auto _ : estado)
        if (!Recorre(*g, nullptr)) return estado.SkipWithError("el recorrido no llegó a la última página");
    if (!guion.textos().isEmpty()) return estado.SkipWithError(guion.textos().join(" | ").toStdString().c_str());
    estado.counters["paginas"] = g->UltimaPagina();
}

void PorElPiso(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Abre(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    dlg::Guion guion;
    auto g = Grilla(int(estado.range(0)));
    QStringList sentencias;
    if (!Recorre(*g, &sentencias)) return estado.SkipWithError("el recorrido no llegó a la última página");
    QStringList traducidas;
    for (const QString& s : sentencias) traducidas << TraduceSQL(s, motor);
    banco::SentenciasDesnudas desnudas(motor);
    if (!desnudas.Prepara(traducidas)) return estado.SkipWithError(desnudas.Error().constData());
    for (auto _ : estado)
        if (!desnudas.Corre(false)) return estado.SkipWithError(desnudas.Error().constData());
    estado.counters["paginas"] = double(sentencias.size());
}

void Sqlite_Grilla(benchmark::State& e) { PorLaGrilla(e, Motor::Sqlite); }
void Sqlite_Piso(benchmark::State& e) { PorElPiso(e, Motor::Sqlite); }
void Postgres_Grilla(benchmark::State& e) { PorLaGrilla(e, Motor::Postgres); }
void Postgres_Piso(benchmark::State& e) { PorElPiso(e, Motor::Postgres); }

// The argument is the page size.
#define BANCO_GRILLA(nombre) \
    BENCHMARK(nombre)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo)
BANCO_GRILLA(Sqlite_Grilla);
BANCO_GRILLA(Sqlite_Piso);
BANCO_GRILLA(Postgres_Grilla);
BANCO_GRILLA(Postgres_Piso);

}  // namespace

int main(int argc, char** argv) {
    banco::SinPantalla();
    QApplication app(argc, argv);
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    if (!banco::Corre(argc, argv)) return 1;
    LiberaGDB();
    BorraBasePostgresDeBanco(basePg);
    return 0;
}
