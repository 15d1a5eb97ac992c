// The statement path's own cost on its most frequent reads, on the demo database: a setting
// read by key (every read asks the database, as in a program without the settings cache) and
// the server date, each beside the floor: the same read prepared once through the engine's own
// interface on the same connection.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

#include "comun/Principal.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "comun/BaseDeBanco.h"

namespace {

constexpr int kClaves = 20;

// Both the inserts in Base and the timed reads build their keys here, so the two sides cannot
// drift apart.
QString Clave(int i) { return QStringLiteral("ZQ_BANCO_%1").arg(i); }

// The demo database with kClaves settings of its own, made once.
sqlite3* Base() {
    static QTemporaryDir carpeta;
    // The initializer runs on the first call only, and its result is kept even when it is null:
    // after a failed setup, each benchmark that calls Base is skipped instead of trying again.
    static sqlite3* h = [] () -> sqlite3* {
        if (!AbreBaseDeBanco(carpeta.filePath(QStringLiteral("banco.db")), true)) return nullptr;
        for (int i = 0; i < kClaves; ++i) {
            // For i = 3 the row is ZQ_BANCO_3 with V3 and A3, since the second arg fills both %2
            // markers. Neither value is empty, which LecturaCfg relies on to tell a read setting
            // from a missing one.
            QString sql = QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', 'V%2', 'A%2')")
                              .arg(Clave(i))
                              .arg(i);
            if (!gDB().EjecutaConsultaSQL(sql)) return nullptr;
        }
        // The variant holds a sqlite3 pointer, so data() is the address of that pointer and is
        // dereferenced once. The handle still belongs to the Qt connection and must not be closed
        // by the benchmarks.
        const QVariant v = gDB().gCnn().bd().driver()->handle();
        return *static_cast<sqlite3* const*>(v.data());
    }();
    return h;
}

void LecturaCfg(benchmark::State& estado) {
    if (!Base()) return estado.SkipWithError("no database");
    // Counts across iterations, so the reads cycle through the keys: 0 to 19, then 0 again.
    int i = 0;
    for (auto _ : estado) {
        QString aux;
        const QString v = Cfg(Clave(i++ % kClaves), aux);
        if (v.isEmpty() || aux.isEmpty()) return estado.SkipWithError("setting not read");
        benchmark::DoNotOptimize(v);
    }
}

void SelectPreparadoCfg(benchmark::State& estado) {
    sqlite3* h = Base();
    if (!h) return estado.SkipWithError("no database");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = ?", -1, &st, nullptr) != SQLITE_OK)
        return estado.SkipWithError(sqlite3_errmsg(h));
    int i = 0;
    for (auto _ : estado) {
        const QByteArray clave = Clave(i++ % kClaves).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, because clave is destroyed at the end of
        // the iteration while the binding outlives it.
        sqlite3_bind_text(st, 1, clave.constData(), int(clave.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_ROW) {
            sqlite3_finalize(st);
            return estado.SkipWithError("setting not read");
        }
        // The column text is valid only until the statement is stepped, reset or finalized, so
        // both columns are copied into QStrings before the reset.
        const QString v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const QString aux = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(aux);
        // After a row the statement is still active, and binding the next key would be refused
        // without this reset.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void FechaServidor(benchmark::State& estado) {
    if (!Base()) return estado.SkipWithError("no database");
    for (auto _ : estado) benchmark::DoNotOptimize(ObtieneFechaServidor());
}

void SelectPreparadoFecha(benchmark::State& estado) {
    sqlite3* h = Base();
    if (!h) return estado.SkipWithError("no database");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT datetime('now','localtime')", -1, &st, nullptr) != SQLITE_OK)
        return estado.SkipWithError(sqlite3_errmsg(h));
    for (auto _ : estado) {
        if (sqlite3_step(st) != SQLITE_ROW) {
            sqlite3_finalize(st);
            return estado.SkipWithError("no date");
        }
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // The format matches the text datetime() returns, such as 2024-03-01 10:30:00. The parse
        // is timed as part of the floor.
        benchmark::DoNotOptimize(QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The next step then runs the query afresh and reads the clock again.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

BENCHMARK(LecturaCfg)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(SelectPreparadoCfg)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(FechaServidor)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(SelectPreparadoFecha)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) { return banco::Principal(argc, argv); }
