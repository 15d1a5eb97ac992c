// The stock movement of a 200-line delivery note on the embedded database: its statements
// built by the stock routines (rows and ledger entry) and run through the data layer in one
// transaction, beside the floor: the same rows already translated, run by the engine's driver in
// one transaction. Every iteration ends with a rollback, so each starts from the same tables.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "comun/Principal.h"
#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/dialecto/Dialecto.h"
#include "comun/BaseDeBanco.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "montaje/Montaje.h"
#include "stock/ClsCmnStock.h"

namespace {

constexpr int kLineas = 200;

// The static lambda runs on the first call only; both cases share its database and its result, a
// failure included. The folder is static too, so the lambda reaches it without a capture and the
// files last until the program ends.
bool Prepara() {
    static QTemporaryDir carpeta;
    static bool listo = [] {
        MontaPrograma();
        ReiniciaEstadoPrograma();
        if (!AbreBaseDeBanco(carpeta.filePath(QStringLiteral("stock.sqlite")), true)) return false;
        gUnegocio = QStringLiteral("   1");
        gPeriodo = 2026;
        DB_Dll& db = gDB();
        db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA) VALUES ('RM', 99, 'VENTAS')"));
        return true;
    }();
    return listo;
}

std::unique_ptr<FlexGrid> Grilla() {
    auto g = std::make_unique<FlexGrid>(kLineas + 1, ColArt::Cantidad_Columnas);
    for (int i = 1; i <= kLineas; ++i) {
        const QString art = QStringLiteral("ART%1").arg((i - 1) % 10 + 1, 4, 10, QLatin1Char('0'));
        g->SetTextMatrix(i, ColArt::Codigo, art);
        g->SetTextMatrix(i, ColArt::Descripcion, QStringLiteral("LINEA ") + QString::number(i));
        g->SetTextMatrix(i, ColArt::Unidad, QStringLiteral("UN"));
        g->SetTextMatrix(i, ColArt::UnidadBase, QStringLiteral("UN"));
        g->SetTextMatrix(i, ColArt::Cantidad, QString::number(i % 7 + 1));
        g->SetTextMatrix(i, ColArt::Importe, QStringLiteral("125,5"));
        g->SetTextMatrix(i, ColArt::Costo, QStringLiteral("80"));
        g->SetTextMatrix(i, ColArt::TasaIVA, QStringLiteral("21"));
    }
    return g;
}

// An error gives an empty list, not a partial one. The driver's case then stops at its size check;
// the data layer's case would show it as a count of 0 in "sentencias".
QStringList Sentencias(FlexGrid& g) {
    ClsCmnCptes cptes;
    ClsCmnStock stock(cptes);
    ParametrosStock p;
    p.TC = QStringLiteral("RM");
    p.SucNroLetra = QStringLiteral("000100000123R");
    p.Fecha = QStringLiteral("14/12/2026");
    p.IdDeposito = QStringLiteral("1");
    p.IdMotivoStock = QStringLiteral("1");
    p.Cuenta = QStringLiteral("CLI001");
    SentenciasStock s;
    bool error = false;
    stock.ActualizaStock(g, p, s, error);
    return error ? QStringList() : s.Sentencias();
}

void Stock_RemitoPorLaCapaDeDatos(benchmark::State& estado) {
    if (!Prepara()) return estado.SkipWithError("sin base");
    auto g = Grilla();
    Conexion& c = gDB().gCnn();
    size_t filas = 0;
    for (auto _ : estado) {
        // Built again in every iteration, so this time covers building as well as running. The
        // floor builds and translates its list once, before its loop.
        const QStringList sentencias = Sentencias(*g);
        filas = static_cast<size_t>(sentencias.size());
        c.BeginTrans();
        for (const QString& s : sentencias) c.Execute(s);
        c.RollbackTrans();
    }
    estado.counters["sentencias"] = static_cast<double>(filas);
}

void Stock_RemitoPorElControlador(benchmark::State& estado) {
    if (!Prepara()) return estado.SkipWithError("sin base");
    auto g = Grilla();
    Conexion& c = gDB().gCnn();
    QStringList traducidas;
    for (const QString& s : Sentencias(*g)) traducidas << TraduceSQL(s, Motor::Sqlite, [&c] { return c.ColumnasFecha(); });
    // At least one statement per line is expected; a shorter list, the empty one of a failed build
    // included, would make the floor look faster than it is.
    if (traducidas.size() < kLineas) return estado.SkipWithError("sin sentencias");
    QSqlDatabase bd = c.bd();
    for (auto _ : estado) {
        // IMMEDIATE takes SQLite's write lock here and not at the first write. The temporary
        // queries and the ones below share one connection, so all of them fall inside this
        // transaction.
        QSqlQuery(bd).exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (const QString& s : traducidas) {
            // A new query for each statement, so the engine parses every text again within the
            // timed loop.
            QSqlQuery q(bd);
            if (!q.exec(s)) return estado.SkipWithError("falló una sentencia");
        }
        QSqlQuery(bd).exec(QStringLiteral("ROLLBACK"));
    }
}

BENCHMARK(Stock_RemitoPorLaCapaDeDatos)->Unit(benchmark::kMillisecond);
BENCHMARK(Stock_RemitoPorElControlador)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return banco::Principal(argc, argv); }
