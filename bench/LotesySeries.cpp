// The lot and serial window in selection mode opened for an article with 5,000 lots in stock,
// beside the floor: its stock query prepared once through the engine's own interface, every
// row and column read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <sqlite3.h>

#include "comun/Principal.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "comun/BaseDeBanco.h"
#include "lines/FlexGrid.h"
#include "montaje/Montaje.h"
#include "stock/dialogs/FrmCargaLotesySeries.h"

namespace {

// Both cases check against this count: 5,002 grid rows in the window case and 5,000 result rows in
// the floor, so changing it moves the data and the checks together.
constexpr int kLotes = 5000;

// One database for both cases, made on the first call of Una(). The constructor sets ok as its
// last step, so any early return leaves it false and each case then stops with "no database".
class Existencias {
public:
    static Existencias& Una() {
        static Existencias e;
        return e;
    }
    bool ok = false;

private:
    Existencias() {
        if (!carpeta_.isValid()) return;
        if (!AbreBaseDeBanco(carpeta_.filePath(QStringLiteral("lotes.sqlite")), false)) return;
        QSqlDatabase bd = gDB().gCnn().bd();
        const QString sentencia = QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDDEPOSITO, IDARTICULO, IDUNIDAD, "
                                                 "CANTIDAD, CANTIDADUD, IDUNIDADBASE, NROLOTE, ANULADO) VALUES ('SI', '000100000001X', 0, ?, '   1', "
                                                 "'PERECE', 'UN', ?, ?, 'UN', ?, 0)");
        // Row 0 gets sequence 1, quantity 1 and lot L000000; row 4999 gets sequence 5000, quantity
        // 4999 % 7 + 1 = 2 and lot L004999. Quantities run from 1 to 7, so the floor's CANTIDAD >
        // 0 drops none of them, and no two rows share a lot.
        const bool lleno = LlenaTabla(bd, sentencia, kLotes, [](QSqlQuery& q, int i) {
            q.bindValue(0, i + 1);
            q.bindValue(1, i % 7 + 1);
            q.bindValue(2, i % 7 + 1);
            q.bindValue(3, QStringLiteral("L%1").arg(i, 6, 10, QLatin1Char('0')));
        });
        if (!lleno) return;
        ok = true;
    }
    QTemporaryDir carpeta_;
};

void AbreSeleccion(benchmark::State& estado) {
    if (!Existencias::Una().ok) return estado.SkipWithError("no database");
    for (auto _ : estado) {
        // The window is built and destroyed inside the loop, so both are timed together with
        // CargaDatos.
        FrmCargaLotesySeries f;
        f.Cantidad = 100;
        f.Articulo = QStringLiteral("PERECE");
        f.EsConsultaDeSerieLote = true;
        f.EsLote = true;
        f.Deposito = QStringLiteral("   1");
        f.CargaDatos();
        if (f.MSFlexGrid1->Rows() != kLotes + 2) return estado.SkipWithError("wrong rows");
    }
}

// The floor: the window's stock query alone.
void ConsultaPreparada(benchmark::State& estado) {
    if (!Existencias::Una().ok) return estado.SkipWithError("no database");
    // The variant holds the sqlite3 pointer itself, so data() is a pointer to that pointer. The
    // connection stays the driver's and is not closed here.
    const QVariant h = gDB().gCnn().bd().driver()->handle();
    sqlite3* db = *static_cast<sqlite3* const*>(h.data());
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = ? AND CANTIDAD > 0  AND IDDEPOSITO = ? "
                           "ORDER BY NROLOTE, NROSERIE", -1, &st, nullptr);
    for (auto _ : estado) {
        // The lengths are byte counts, 6 and 4. SQLITE_STATIC makes SQLite keep the pointers
        // without copying, which suits literals that live for the whole run.
        sqlite3_bind_text(st, 1, "PERECE", 6, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "   1", 4, SQLITE_STATIC);
        int filas = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++filas;
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        }
        // A statement must be reset before it can be bound again in the next iteration.
        sqlite3_reset(st);
        if (filas != kLotes) return estado.SkipWithError("wrong rows");
    }
    sqlite3_finalize(st);
}

BENCHMARK(AbreSeleccion)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(ConsultaPreparada)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) { return banco::Principal(argc, argv, {.montaPrograma = true}); }
