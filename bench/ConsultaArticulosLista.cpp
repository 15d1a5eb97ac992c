// The standard article lookup with the header's price list as filter, over 200,000 articles
// each priced in the list: the search as F5 runs it (statement built, lookup window loaded with
// its first rows) beside the floor, the same translated statement prepared once and stepped
// through the engine's own interface on the same connection, every column read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

#include "comun/Principal.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/dialecto/Dialecto.h"
#include "comun/BaseDeBanco.h"
#include "lookup/ConsultaArticulos.h"
#include "lookup/Lib_FrmCons3.h"
#include "montaje/Montaje.h"
#include "platform/dialogos/Dialogos.h"
#include "routines/ModConsultas.h"
#include "routines/puertos/Consultas.h"

namespace {

const int kArticulos = banco::Tamano(200000, 2000);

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
        if (!AbreBaseDeBanco(carpeta_.filePath(QStringLiteral("articulos.sqlite")), false)) return;
        const QStringList sentencias = {
            QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES (?, ?, 0)"),
            QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO, PRECIO1) VALUES (?, ?, ?, ?, ?)"),
        };
        const bool lleno = LlenaTablas(gDB().gCnn().bd(), sentencias, kArticulos, [](std::vector<QSqlQuery>& q, int i) {
            const QString codigo = QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0'));
            q[0].bindValue(0, codigo);
            q[0].bindValue(1, QStringLiteral("ARTICULO DE PRUEBA %1").arg((i * 7919) % kArticulos));
            if (!q[0].exec()) return false;
            // Every article in the sales list, one in four also in a purchase list.
            for (int k = 0; k < (i % 4 == 0 ? 2 : 1); ++k) {
                q[1].bindValue(0, codigo);
                q[1].bindValue(1, QStringLiteral("   1"));
                q[1].bindValue(2, k == 0 ? QStringLiteral("V") : QStringLiteral("C"));
                q[1].bindValue(3, 100 + i % 900);
                q[1].bindValue(4, 100 + i % 900);
                if (!q[1].exec()) return false;
            }
            return true;
        });
        if (!lleno) return;
        ok = true;
    }
    QTemporaryDir carpeta_;
};

QString Condicion() {
    return consulta_articulos::CondicionEstandar(consulta_articulos::FiltroListaPrecios(QStringLiteral("1"), false), false,
                                                 QString(), false);
}

// The statement the lookup window ran for the last search, its rows and those shown first.
QString sentenciaVista;
int filasVistas = 0, filasMostradas = 0;

// F5 on an empty code cell: the lookup shows its first rows and is closed.
void BuscaConLista() {
    dlg::Guion g;
    g.RespondeModal([](QDialog& d) {
        if (auto* v = qobject_cast<Lib_FrmCons3*>(&d)) {
            filasVistas = v->Modelo()->Total();
            filasMostradas = v->Modelo()->rowCount();
            sentenciaVista = v->SqlInicial();
        }
        return static_cast<int>(QDialog::Rejected);
    });
    QString tabla = consulta_articulos::OrigenArticulos(false), texto, elegido, condicion = Condicion(), a1, a2, a3;
    SubConsultaLike(tabla, texto, elegido, 0, false, condicion, a1, a2, a3);
}

void ConsultaEstandarConLista(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    for (auto _ : estado) {
        BuscaConLista();
        if (filasVistas == 0) return estado.SkipWithError("no rows");
    }
    estado.counters["filas"] = filasVistas;
    estado.counters["mostradas"] = filasMostradas;
}

// The lookup window alone on the statement the search built.
void VentanaConLista(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    if (sentenciaVista.isEmpty()) BuscaConLista();
    Lib_FrmCons3 v;
    v.OrdenarPorLwv = false;
    for (auto _ : estado) {
        v.sql = sentenciaVista;
        v.Form_Load();
        benchmark::DoNotOptimize(v.Modelo()->Total());
    }
}

// The window made and destroyed without a statement: at most what keeping one window for every
// lookup would save per search (before resetting it).
void VentanaNuevaSinCargar(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    for (auto _ : estado) {
        Lib_FrmCons3 v;
        benchmark::DoNotOptimize(v.Modelo());
    }
}

sqlite3* Manejador() {
    const QVariant v = gDB().gCnn().bd().driver()->handle();
    return *static_cast<sqlite3* const*>(v.data());
}

void SelectPreparadoConLista(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    if (sentenciaVista.isEmpty()) BuscaConLista();
    const QByteArray texto = TraduceSQL(sentenciaVista, Motor::Sqlite).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(Manejador(), texto.constData(), -1, &st, nullptr) != SQLITE_OK)
        return estado.SkipWithError(sqlite3_errmsg(Manejador()));
    int filas = 0;
    for (auto _ : estado) {
        filas = 0;
        for (; sqlite3_step(st) == SQLITE_ROW; ++filas)
            for (int k = 0; k < sqlite3_column_count(st); ++k) benchmark::DoNotOptimize(sqlite3_column_text(st, k));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    estado.counters["filas"] = filas;
}

BENCHMARK(ConsultaEstandarConLista)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(VentanaConLista)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(VentanaNuevaSinCargar)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(SelectPreparadoConLista)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) {
    return banco::Principal(argc, argv, {.montaPrograma = true, .alTerminar = LiberaGConsultas});
}
