// One keystroke of the type-ahead code search over 200,000 customers: the control's query on
// its own connection and the refill of its list, beside the same statement run bare through
// SQLite's own API on that connection, reading the same rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "comun/Principal.h"
#include "access/BaseEmbebida.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/dialecto/Dialecto.h"
#include "ui/codesearch/BusquedaCodigo.h"
#include "comun/BaseDeBanco.h"

namespace {

const int kClientes = banco::Tamano(200000, 2000);
const char* const kNombres[] = {"PEREZ", "GOMEZ", "LOPEZ", "MARTINEZ", "GARCIA", "FERNANDEZ", "RODRIGUEZ", "SANCHEZ",
                                "ROMERO", "TORRES", "DIAZ", "ALVAREZ", "RUIZ", "SUAREZ", "BENITEZ", "ACOSTA"};
const char* const kRubros[] = {"FERRETERIA", "ALMACEN", "KIOSCO", "DISTRIBUIDORA", "PANADERIA", "LIBRERIA", "TALLER", "FARMACIA"};
// What the user types, one keystroke's text each time.
const char* const kTecleos[] = {"per", "gom", "ferr", "kio", "mart", "lib", "suar", "tall", "ben", "farm"};

// Both benchmarks share this one fixture. Its constructor leaves at the first step that fails, and
// ok then stays false with control possibly null, so test ok before using control.
class Clientes {
public:
    static Clientes& Uno() {
        static Clientes c;
        return c;
    }
    bool ok = false;
    std::unique_ptr<BusquedaCodigo> control;

private:
    Clientes() {
        if (!carpeta_.isValid()) return;
        const QString archivo = carpeta_.filePath(QStringLiteral("clientes.sqlite"));
        if (!AbreBaseDeBanco(archivo, false)) return;
        DB_Dll& db = gDB();
        QSqlDatabase bd = db.gCnn().bd();
        const QString sentencia = QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, TITULO, DADA_DE_BAJA) VALUES (?, ?, 'CL', 0, ?)");
        const bool lleno = LlenaTabla(bd, sentencia, kClientes, [](QSqlQuery& q, int i) {
            q.bindValue(0, QStringLiteral("CLI%1").arg(i, 6, 10, QLatin1Char('0')));
            // The trade changes with each row and the surname every eight, so a pair returns after
            // 128 rows and the number tells them apart: row 10 is KIOSCO GOMEZ 10 (10 % 8 = 2, 10
            // / 8 = 1).
            q.bindValue(1, QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(kRubros[i % 8]), QString::fromLatin1(kNombres[(i / 8) % 16])).arg(i));
            q.bindValue(2, i % 50 == 0 ? 1 : 0);
        });
        if (!lleno) return;
        // Built after the database is open, since it takes its connection string from there.
        control = std::make_unique<BusquedaCodigo>();
        control->resize(300, 220);
        control->setGConnString(db.gConnString);
        QString tb = QStringLiteral("VT_CLIENTES");
        ok = control->BusquedaDisponible(tb) && control->ConexionAbierta();
    }
    // Members are destroyed in reverse order, so the folder would go before control; main resets
    // control ahead of that.
    QTemporaryDir carpeta_;
};

// The statement one keystroke runs, as the control builds it.
QString Sentencia(const QString& texto) {
    // One pattern serves both columns: per becomes %per%. This text has to follow the control's
    // own query, or the two benchmarks stop timing the same work.
    BusquedaCodigo& c = *Clientes::Uno().control;
    const QString patron = gDB().SQLValue(QLatin1Char('%') + texto + QLatin1Char('%'));
    return QStringLiteral("select top 100 ") + c.CampoDescripcion() + QLatin1Char(',') + c.CampoCodigo() + QStringLiteral(" from ") +
           c.Tabla + QStringLiteral(" where (") + c.CampoDescripcion() + QStringLiteral(" like ") + patron + QStringLiteral(" or ") +
           c.CampoCodigo() + QStringLiteral(" like ") + patron + QStringLiteral(" )  ") + c.FiltroBusqueda() +
           QStringLiteral(" order by ") + c.CampoDescripcion();
}

void TecleoEnLaBusqueda(benchmark::State& estado) {
    if (!Clientes::Uno().ok) return estado.SkipWithError("no database");
    BusquedaCodigo& c = *Clientes::Uno().control;
    int i = 0, filas = 0;
    for (auto _ : estado) {
        // Neighbouring words differ, also at the wrap from farm to per, so each iteration really
        // changes the text; an equal text would signal no change.
        c.TxtBusqueda->setText(QString::fromLatin1(kTecleos[i++ % 10]));
        filas += c.LstBusqueda->count();
    }
    if (filas == 0) estado.SkipWithError("nothing found");
    // The total is divided by the iterations: 1,000 rows over 10 keystrokes show as 100.
    estado.counters["filas"] = benchmark::Counter(filas, benchmark::Counter::kAvgIterations);
}

void SentenciaDirecta(benchmark::State& estado) {
    if (!Clientes::Uno().ok) return estado.SkipWithError("no database");
    // The driver's handle is a QVariant holding a sqlite3 pointer, so its data is the address of
    // that pointer. h keeps the address valid for the next line.
    const QVariant h = Clientes::Uno().control->Conexion()->gCnn().bd().driver()->handle();
    sqlite3* s = *static_cast<sqlite3* const*>(h.data());
    QList<QByteArray> sentencias;
    // Translated and encoded before the loop, which leaves prepare, step and finalize in the
    // timing.
    for (const char* t : kTecleos) sentencias << TraduceSQL(Sentencia(QString::fromLatin1(t)), Motor::Sqlite).toUtf8();
    int i = 0, filas = 0;
    for (auto _ : estado) {
        const QByteArray& sql = sentencias[i++ % 10];
        sqlite3_stmt* st = nullptr;
        // Prepared afresh each time, as a keystroke brings new text. A failed prepare leaves st
        // null, so there is nothing to finalize on this return.
        if (sqlite3_prepare_v2(s, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            return estado.SkipWithError(sqlite3_errmsg(s));
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
            ++filas;
        }
        sqlite3_finalize(st);
    }
    estado.counters["filas"] = benchmark::Counter(filas, benchmark::Counter::kAvgIterations);
}

// Compare medians with --benchmark_repetitions=N: the keystroke should cost at most twice the bare statement.
BENCHMARK(TecleoEnLaBusqueda)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(SentenciaDirecta)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) {
    // The static that owns control is destroyed after main returns, too late for Qt widgets, so it
    // is released here.
    return banco::Principal(argc, argv, {.alEmpezar = RegistraProcedimientosBusqueda,
                                         .alTerminar = [] { Clientes::Uno().control.reset(); }});
}
