// Documents saved per second by one desk alone and by eight desks at once on one database: the embedded SQLite
// file, and the PostgreSQL server of ZELQUOR_PG ("host=..;port=..;user=..") when it is set.
// Each desk saves its documents as the save does (next number, one batch in one transaction,
// a new number on a duplicate key); every iteration starts from an empty database.
//   ./bench_ConcurrenciaGrabacion [--benchmark_filter=Postgres]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>

#include "../tests/fiabilidad/GrabacionConcurrente.h"
#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"

namespace {

constexpr int kDocumentos = 200;  // per desk

void Mide(benchmark::State& estado, const std::function<ParametrosConexion()>& nuevaBase,
          const std::function<void()>& borraBase) {
    long long documentos = 0, renumeraciones = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        ParametrosConexion p;
        try {
            p = nuevaBase();
        } catch (const ExcepcionBD& e) {
            estado.SkipWithError(e.error.Description.toStdString().c_str());
            return;
        }
        estado.ResumeTiming();
        const auto resultados = grabacion::GrabaEnParalelo(p, int(estado.range(0)), kDocumentos);
        estado.PauseTiming();
        for (const auto& r : resultados) {
            if (!r.error.isEmpty()) {
                estado.SkipWithError(r.error.toStdString().c_str());
                return;
            }
            documentos += r.documentos;
            renumeraciones += r.renumeraciones;
        }
        borraBase();
        estado.ResumeTiming();
    }
    estado.SetItemsProcessed(documentos);
    estado.counters["docs/s"] = benchmark::Counter(double(documentos), benchmark::Counter::kIsRate);
    estado.counters["renumeraciones/doc"] = documentos ? double(renumeraciones) / double(documentos) : 0.0;
}

void BM_Sqlite(benchmark::State& estado) {
    QTemporaryDir carpeta;
    int n = 0;
    Mide(
        estado,
        [&] {
            const QString archivo = carpeta.filePath(QStringLiteral("b%1.sqlite").arg(++n));
            CreaBaseEmbebida(archivo, false);
            ParametrosConexion p;
            p.motor = Motor::Sqlite;
            p.base = archivo;
            return p;
        },
        [] {});
}

void BM_Postgres(benchmark::State& estado) {
    if (qEnvironmentVariableIsEmpty("ZELQUOR_PG")) {
        estado.SkipWithError("sin servidor: falta ZELQUOR_PG");
        return;
    }
    const ParametrosConexion servidor = ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG"));
    QString base;
    Mide(
        estado,
        [&] {
            base = QStringLiteral("zq_bench_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
            CreaBasePostgres(servidor, base, false);
            ParametrosConexion p = servidor;
            p.base = base;
            return p;
        },
        [&] { BorraBasePostgres(servidor, base); });
}

// The argument is the number of desks.
BENCHMARK(BM_Sqlite)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Postgres)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the database drivers are plugins
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
