// Reads inside a transaction on the PostgreSQL server of ZELQUOR_PG, as a save makes them while it
// holds the numbering lock: 100 reads of 80 texts that come again (more than the connection keeps
// prepared, so some are let go and prepared anew), each after a savepoint of its own, through the
// program's connection. Beside it, the floor: the same 100 reads by statements prepared once
// through the client library, in a transaction, with no savepoint.
//   ./bench_LecturasEnTransaccion --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QSqlDriver>
#include <QString>
#include <libpq-fe.h>
#include <vector>

#include "comun/Principal.h"
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "comun/BaseDeBanco.h"

namespace {

constexpr int kTextos = 80;
constexpr int kLecturas = 100;

QString basePg;

bool Abierta(benchmark::State& estado) {
    static bool ok = false, probado = false;
    if (!probado) {
        probado = true;
        QString error;
        ok = AbreBasePostgresDeBanco(basePg, error);
        if (!ok) std::fprintf(stderr, "%s\n", qPrintable(error));
    }
    if (!ok) estado.SkipWithError("sin servidor");
    return ok;
}

// The i-th read of a round: the texts differ by the code they look for.
QString Texto(int i) { return QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO = 'T%1'").arg(i % kTextos); }

void Postgres_Programa(benchmark::State& estado) {
    if (!Abierta(estado)) return;
    Conexion& c = gDB().gCnn();
    for (auto _ : estado) {
        c.BeginTrans();
        for (int i = 0; i < kLecturas; ++i) benchmark::DoNotOptimize(c.Execute(Texto(i)).Eof());
        c.RollbackTrans();
    }
    estado.counters["lecturas/s"] = benchmark::Counter(double(kLecturas) * estado.iterations(), benchmark::Counter::kIsRate);
}

void Postgres_Piso(benchmark::State& estado) {
    if (!Abierta(estado)) return;
    const QVariant v = gDB().gCnn().bd().driver()->handle();
    PGconn* pg = *static_cast<PGconn* const*>(v.data());
    std::vector<QByteArray> nombres;
    for (int i = 0; i < kTextos; ++i) {
        nombres.push_back("zq_piso_" + QByteArray::number(i));
        PQclear(PQprepare(pg, nombres.back().constData(), Texto(i).toUtf8().constData(), 0, nullptr));
    }
    for (auto _ : estado) {
        PQclear(PQexec(pg, "BEGIN"));
        for (int i = 0; i < kLecturas; ++i) {
            PGresult* r = PQexecPrepared(pg, nombres[i % kTextos].constData(), 0, nullptr, nullptr, nullptr, 0);
            benchmark::DoNotOptimize(PQntuples(r));
            PQclear(r);
        }
        PQclear(PQexec(pg, "ROLLBACK"));
    }
    for (const QByteArray& n : nombres) PQclear(PQexec(pg, ("DEALLOCATE " + n).constData()));
    estado.counters["lecturas/s"] = benchmark::Counter(double(kLecturas) * estado.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(Postgres_Programa)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Postgres_Piso)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) { return banco::Principal(argc, argv, {.basePg = &basePg}); }
