// One step of pricing a line of a document of 10, 100 and 1000 lines: the line's list price
// read from the database, its money cells, the document's total kept up to date and shown;
// beside it the full pass over every line, and the floor: the same price row read bare
// through the engine's API on the same connection.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "comun/Principal.h"
#include "access/BaseEmbebida.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/Sesion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "montaje/Montaje.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "pricing/TotalesIncrementales.h"
#include "pricing/clsTotales.h"
#include "comun/BaseDeBanco.h"

namespace {

// Opens one temporary demo database on first use, shared by the three benchmarks, and collects
// from it the article codes their lines draw on. Each benchmark checks that this database is
// usable before anything else, since building a document already reads codes and prices. One then
// changes, prices and totals a line per iteration, another totals a built document in full, and
// the last runs a single prepared query with no document. Setup stays ahead of the timed loops.
class Base {
public:
    static Base& Una() {
        static Base b;
        return b;
    }
    // Stays false on every early exit of the constructor; true means the database opened and at
    // least one code was read.
    bool ok = false;

private:
    Base() {
        if (!carpeta_.isValid()) return;
        const QString archivo = carpeta_.filePath(QStringLiteral("demo.sqlite"));
        ok = AbreBaseDeBanco(archivo, true);
        DB_Dll& db = gDB();
        if (!ok) return;
        QSqlQuery q(db.gCnn().bd());
        // The filters match those of the floor's query, so every code kept here has a row for that
        // query to find.
        q.exec(QStringLiteral("SELECT IDARTICULO FROM VT_MA_PRECIOS_ARTICULOS WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' "
                              "ORDER BY IDARTICULO"));
        while (q.next()) codigos << q.value(0).toString();
        // An empty list counts as a failure because Codigo takes a remainder by its size.
        ok = !codigos.isEmpty();
    }
public:
    QStringList codigos;  // articles of the general list
private:
    // Deletes the folder when destroyed, so it lives in the static object, as long as the database
    // file is needed.
    QTemporaryDir carpeta_;
};

QString Codigo(int i) { return Base::Una().codigos.at(i % Base::Una().codigos.size()); }

// A document of n lines: a tenth tasks, a tenth other concepts, the rest articles.
struct Documento {
    FlexGrid tareas{1, ColTarea::Cantidad_Columnas};
    FlexGrid articulos{1, ColArt::Cantidad_Columnas};
    FlexGrid otros{1, ColOtro::Cantidad_Columnas};
    clsTotales t;
    BarraEstadoPaneles barra;
    QLabel total;
    explicit Documento(int n) {
        // 10 lines give 1 task, 1 other and 8 articles; 1000 give 100, 100 and 800. Below 3 no
        // article row would remain, and PasoDeLinea divides by their number.
        const int nt = std::max(1, n / 10), no = std::max(1, n / 10), na = n - nt - no;
        tareas.SetRows(nt + 1);
        for (int r = 1; r <= nt; ++r) {
            tareas.SetTextMatrix(r, ColTarea::Codigo, QStringLiteral("T1"));
            tareas.SetTextMatrix(r, ColTarea::Cantidad, QStringLiteral("1:30"));
            tareas.SetTextMatrix(r, ColTarea::ImporteSinIVA, QStringLiteral("1000"));
        }
        articulos.SetRows(na + 1);
        for (int r = 1; r <= na; ++r) {
            articulos.SetTextMatrix(r, ColArt::Codigo, Codigo(r));
            articulos.SetTextMatrix(r, ColArt::Cantidad, QString::number(1 + r % 5));
            articulos.SetTextMatrix(r, ColArt::TasaIVA, r % 7 == 0 ? QStringLiteral("10,5") : QStringLiteral("21"));
            // Comes after the code is written, because Precia reads it back from the grid.
            Precia(r);
        }
        otros.SetRows(no + 1);
        for (int r = 1; r <= no; ++r) {
            otros.SetTextMatrix(r, ColOtro::Detalle, QStringLiteral("FLETE"));
            otros.SetTextMatrix(r, ColOtro::ImporteSinIVA, QStringLiteral("150"));
        }
        barra.AgregaPanel(QStringLiteral("M3"));
        barra.AgregaPanel(QStringLiteral("KG"));
        barra.AgregaPanel(QString());
    }
    void Precia(int r) {
        int clase = 1;
        bool tieneIva = false;
        Currency conIva;
        const Currency p = t.ImporteLista(QStringLiteral("1"), clase, articulos.TextMatrix(r, ColArt::Codigo), tieneIva,
                                          conIva, QStringLiteral("V"), 21, QStringLiteral("14/12/2026"));
        articulos.SetTextMatrix(r, ColArt::PrecioSinIVA, p.ToString(QLatin1Char(',')));
        QString letra = QStringLiteral("B");
        t.TotalizaLineaArticulos(&articulos, r, letra, QString());
    }
    // One step: line r gets another quantity, is priced again and the document totalled and shown.
    void Paso(int r, int vuelta) {
        // Cycles through 1 to 9: vuelta 8 gives 9, vuelta 9 gives 1.
        articulos.SetTextMatrix(r, ColArt::Cantidad, QString::number(1 + vuelta % 9));
        Precia(r);
        const Currency importe = t.ObtieneImporte(&tareas, &articulos, &otros, QStringLiteral("5"), QStringLiteral("B"));
        t.MuestraImporte(importe.ToString(), &barra, &total);
    }
};

void PasoDeLinea(benchmark::State& s) {
    if (!Base::Una().ok) {
        s.SkipWithError("no database");
        // Leaving here also keeps Documento from being built with no codes to take.
        return;
    }
    Documento d(int(s.range(0)));
    // The first total and display happen here, outside the timed loop.
    d.Paso(1, 0);
    int vuelta = 0;
    const int filas = d.articulos.Rows() - 1;
    for (auto _ : s) {
        ++vuelta;
        // With 8, 80 or 800 article rows, 7 shares no factor with the count, so every row is
        // visited before one repeats: with 8, rows 8, 7, 6 and so on. A row returns after 8, 80 or
        // 800 turns, none a multiple of 9, so its quantity differs from the previous visit's.
        d.Paso(1 + (vuelta * 7) % filas, vuelta);
    }
}

void PasadaCompletaDelDocumento(benchmark::State& s) {
    if (!Base::Una().ok) {
        s.SkipWithError("no database");
        return;
    }
    Documento d(int(s.range(0)));
    precios::ContextoTotales x;
    // Same rate and letter that Precia passes when pricing a line.
    x.alicIVA = 21;
    x.letra = QStringLiteral("B");
    for (auto _ : s) benchmark::DoNotOptimize(precios::PasadaCompleta({&d.tareas, &d.articulos, &d.otros}, x));
}

void PisoLecturaDePrecio(benchmark::State& s) {
    if (!Base::Una().ok) {
        s.SkipWithError("no database");
        return;
    }
    QSqlQuery q(gDB().gCnn().bd());
    // Prepared once, so the loop times binding, running and reading, not preparing.
    q.prepare(QStringLiteral("SELECT * FROM VT_MA_PRECIOS_ARTICULOS WHERE IDARTICULO = ? AND IDLISTA = '   1' AND "
                             "TIPOLISTA = 'V'"));
    int i = 0;
    for (auto _ : s) {
        q.bindValue(0, Codigo(++i));
        q.exec();
        q.next();
        benchmark::DoNotOptimize(q.value(QStringLiteral("PRECIO1")));
    }
}

BENCHMARK(PasoDeLinea)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(PasadaCompletaDelDocumento)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", banco::Minimo);
// Takes no size, as it reads one article's price whatever the document's length.
BENCHMARK(PisoLecturaDePrecio)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) { return banco::Principal(argc, argv, {.montaPrograma = true}); }
