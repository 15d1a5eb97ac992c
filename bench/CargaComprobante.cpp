// A stored order of 200 and of 2,000 article lines loaded into an invoice's grids on the
// embedded database, beside the floor: the very statements that load runs, translated and
// prepared once through the engine's own interface, stepped in the same order with every
// column of every row read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>
#include <sqlite3.h>

#include "comun/Principal.h"
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/dialecto/Dialecto.h"
#include "comun/BaseDeBanco.h"
#include "entry/load/CargaComprobante.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "montaje/Montaje.h"

namespace {

// The order's number carries its line count, so a benchmark's argument is enough to find its
// order: 200 gives 000100000200X.
QString Pedido(int lineas) { return QStringLiteral("0001%1X").arg(lineas, 8, 10, QLatin1Char('0')); }

class Pedidos {
public:
    static Pedidos& Unos() {
        static Pedidos p;
        return p;
    }
    bool ok = false;

private:
    Pedidos() {
        if (!carpeta_.isValid()) return;
        if (!AbreBaseDeBanco(carpeta_.filePath(QStringLiteral("carga.sqlite")), true)) return;
        gUnegocio = QStringLiteral("   1");
        QSqlDatabase bd = gDB().gCnn().bd();
        // Both orders go in as one transaction: a failed insert undoes everything, the delete
        // below included, and ok stays false.
        bd.transaction();
        QSqlQuery q(bd);
        // No printed-form limit: the invoice takes every line on one sheet.
        q.exec(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'FC'"));
        for (int n : {200, 2000}) {
            q.prepare(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, CONDICIONIVA, UNEGOCIO, "
                                     "ANULADA, COTIZACION, IDREPARTO) VALUES ('NP', ?, 0, 'CLI00001', '   1', '   1', 0, 1, 0)"));
            q.addBindValue(Pedido(n));
            if (!q.exec()) {
                Falla(q, bd);
                return;
            }
            q.prepare(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                                     "DESCRIPCION, IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, IMPORTE, IMPORTE_S_IVA, "
                                     "ALICIVA, EXENTO, TOTAL, IMPUESTOS) VALUES ('NP', ?, 0, ?, ?, ?, 'UN', 'UN', ?, 1, 121, "
                                     "100, 21, 0, ?, 0)"));
            for (int i = 1; i <= n; ++i) {
                const int cantidad = i % 7 + 1;
                for (const QVariant& v : QVariantList{Pedido(n), i, QStringLiteral("ART%1").arg((i - 1) % 30 + 1, 4, 10, QLatin1Char('0')),
                                                      QStringLiteral("LINEA %1").arg(i), cantidad, cantidad * 121})
                    q.addBindValue(v);
                if (!q.exec()) {
                    Falla(q, bd);
                    return;
                }
            }
        }
        bd.commit();
        // Run once the rows are in, so that SQLite's planner has statistics of the filled tables
        // before a load is timed.
        QSqlQuery(bd).exec(QStringLiteral("ANALYZE"));
        ok = true;
    }
    void Falla(QSqlQuery& q, QSqlDatabase& bd) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        bd.rollback();
    }
    QTemporaryDir carpeta_;
};

struct Grillas {
    FlexGrid tareas{2, ColTarea::Cantidad_Columnas}, articulos{2, ColArt::Cantidad_Columnas}, otros{2, ColOtro::Cantidad_Columnas};
};

// One load of the order into fresh grids; the article rows it left (the row for typing included).
int Carga(int lineas) {
    Grillas g;
    CargaComprobante carga;
    short reparto = 0;
    QString letra = QStringLiteral("A");
    // A refused load returns -1, which can't equal the lineas + 2 rows both callers expect (202
    // for 200 lines), so one comparison catches a failure and a wrong count.
    if (!carga.AsignarDatosComprobante(QStringLiteral("NP"), Pedido(lineas), QStringLiteral("0"), &g.tareas, &g.articulos,
                                       &g.otros, false, nullptr, false, QString(), reparto, false, QString(),
                                       QStringLiteral("FC"), letra, false, QString()))
        return -1;
    return g.articulos.Rows();
}

void Carga_PedidoAFactura(benchmark::State& estado) {
    if (!Pedidos::Unos().ok) return estado.SkipWithError("no database");
    const int lineas = static_cast<int>(estado.range(0));
    // Making and destroying the three grids is part of each timed load.
    for (auto _ : estado)
        if (Carga(lineas) != lineas + 2) return estado.SkipWithError("wrong rows");
    estado.counters["lineas"] = lineas;
}

// The floor: the statements one load runs, as the engine gets them, each prepared once.
void Carga_SentenciasPreparadas(benchmark::State& estado) {
    if (!Pedidos::Unos().ok) return estado.SkipWithError("no database");
    const int lineas = static_cast<int>(estado.range(0));
    Conexion& c = gDB().gCnn();
    QStringList sentencias;
    // The hook writes into a local list by reference, so it is removed right after the load and
    // before any return; left in place, a later load would write to a destroyed list.
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) { sentencias << s.construida; });
    const int filas = Carga(lineas);
    Conexion::FijaGancho({});
    if (filas != lineas + 2 || sentencias.isEmpty()) return estado.SkipWithError("no load");
    // The floor runs on the same connection as the load.
    sqlite3* db = *static_cast<sqlite3* const*>(c.bd().driver()->handle().data());
    QHash<QString, sqlite3_stmt*> preparadas;
    std::vector<sqlite3_stmt*> orden;
    for (const QString& s : sentencias) {
        const QString sql = TraduceSQL(s, Motor::Sqlite, [&c] { return c.ColumnasFecha(); });
        // A text not seen before gets a null entry here and is prepared through the reference; a
        // repeated one finds its statement ready.
        sqlite3_stmt*& st = preparadas[sql];
        if (!st && sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return estado.SkipWithError("a statement did not prepare");
        // One entry per execution, not per distinct text: if a load runs five statements and two
        // are equal, four are prepared and five stepped.
        orden.push_back(st);
    }
    for (auto _ : estado) {
        for (sqlite3_stmt* st : orden) {
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int col = 0; col < sqlite3_column_count(st); ++col) benchmark::DoNotOptimize(sqlite3_column_text(st, col));
            // Without the reset a statement would not start clean from its first row when it comes
            // up again, later in the order or in the next iteration.
            sqlite3_reset(st);
        }
    }
    // Finalized through the hash, where each statement stands once; orden may hold the same
    // pointer several times, and finalizing it twice is not allowed.
    for (sqlite3_stmt* st : preparadas) sqlite3_finalize(st);
    // Counts executions in one load, repeats included.
    estado.counters["sentencias"] = static_cast<double>(orden.size());
}

BENCHMARK(Carga_PedidoAFactura)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Carga_SentenciasPreparadas)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) { return banco::Principal(argc, argv, {.montaPrograma = true}); }
