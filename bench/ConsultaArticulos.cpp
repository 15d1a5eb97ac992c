// The article lookup window on an embedded database of 200,000 articles: opening it (statement
// read, rows in the model, columns sized, ready to paint) and the rows of an F5 LIKE search,
// beside the floor: the same translated statement prepared once and stepped through the engine's
// own interface on the same connection, every column read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

#include "comun/Principal.h"
#include "access/BaseEmbebida.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "access/dialecto/Dialecto.h"
#include "lookup/Lib_FrmCons3.h"
#include "montaje/Montaje.h"
#include "comun/BaseDeBanco.h"

namespace {

const int kArticulos = banco::Tamano(200000, 2000);

// The article lookup's statement as the catalogue's default entry builds it.
const QString kConsulta = QStringLiteral(
    "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION ");
// The same after F5 in the description box, word mode.
QString ConF5(const QString& patron) {
    return QStringLiteral("SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0  and "
                          "DESCRIPCION like '") + patron + QStringLiteral("' ORDER BY DESCRIPCION ");
}
QStringList Patrones() {
    QStringList p;
    for (int k = 1; k <= 9; ++k) p << QStringLiteral("%PRUEBA%%1%").arg(k * 11);
    return p;
}

class Catalogo {
public:
    static Catalogo& Uno() {
        static Catalogo c;
        return c;
    }
    bool ok = false;

private:
    Catalogo() {
        if (!carpeta_.isValid()) return;
        const QString archivo = carpeta_.filePath(QStringLiteral("articulos.sqlite"));
        if (!AbreBaseDeBanco(archivo, false)) return;
        DB_Dll& db = gDB();
        QSqlDatabase bd = db.gCnn().bd();
        const QString sentencia = QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES (?, ?, 0)");
        const bool lleno = LlenaTabla(bd, sentencia, kArticulos, [](QSqlQuery& q, int i) {
            q.bindValue(0, QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')));
            q.bindValue(1, QStringLiteral("ARTICULO DE PRUEBA %1").arg((i * 7919) % kArticulos));
        });
        if (!lleno) return;
        ok = true;
    }
    QTemporaryDir carpeta_;
};

sqlite3* Manejador() {
    const QVariant v = gDB().gCnn().bd().driver()->handle();
    return *static_cast<sqlite3* const*>(v.data());
}

// The floor: one statement prepared once, stepped to its end, every column read.
int Recorre(sqlite3_stmt* st) {
    int filas = 0;
    for (; sqlite3_step(st) == SQLITE_ROW; ++filas)
        for (int k = 0; k < sqlite3_column_count(st); ++k) benchmark::DoNotOptimize(sqlite3_column_text(st, k));
    sqlite3_reset(st);
    return filas;
}

void AbreConsultaArticulos(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    Lib_FrmCons3 v;
    v.OrdenarPorLwv = false;   // as the lookup sets it for a statement with its own order
    for (auto _ : estado) {
        v.sql = kConsulta;
        v.Form_Load();
        if (v.Modelo()->Total() != 1000) return estado.SkipWithError("not 1000 rows");
    }
}

// The statement alone through the data layer, rows read into the recordset.
void RecordsetConsultaArticulos(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    for (auto _ : estado) {
        Recordset rs;
        QString s = kConsulta;
        gDB().AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
        if (rs.RecordCount() != 1000) return estado.SkipWithError("not 1000 rows");
    }
}

void SelectPreparadoConsultaArticulos(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    const QByteArray texto = TraduceSQL(kConsulta, Motor::Sqlite).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(Manejador(), texto.constData(), -1, &st, nullptr) != SQLITE_OK) return estado.SkipWithError("prepare");
    for (auto _ : estado)
        if (Recorre(st) != 1000) return sqlite3_finalize(st), estado.SkipWithError("not 1000 rows");
    sqlite3_finalize(st);
}

void BusquedaF5(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    const QStringList patrones = Patrones();
    Lib_FrmCons3 v;
    v.OrdenarPorLwv = false;
    int i = 0;
    for (auto _ : estado) {
        v.sql = ConF5(patrones[i++ % patrones.size()]);
        v.Form_Load();
        benchmark::DoNotOptimize(v.Modelo()->Total());
    }
}

void SelectPreparadoF5(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    const QStringList patrones = Patrones();
    const QString marca = QStringLiteral("zq_patron");
    QString sql = TraduceSQL(ConF5(marca), Motor::Sqlite);
    sql.replace(QLatin1Char('\'') + marca + QLatin1Char('\''), QStringLiteral("?"));
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(Manejador(), texto.constData(), -1, &st, nullptr) != SQLITE_OK) return estado.SkipWithError("prepare");
    int i = 0;
    for (auto _ : estado) {
        const QByteArray p = patrones[i++ % patrones.size()].toUtf8();
        sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(Recorre(st));
    }
    sqlite3_finalize(st);
}

BENCHMARK(AbreConsultaArticulos)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordsetConsultaArticulos)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectPreparadoConsultaArticulos)->Unit(benchmark::kMillisecond);
BENCHMARK(BusquedaF5)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectPreparadoF5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return banco::Principal(argc, argv, {.montaPrograma = true}); }
