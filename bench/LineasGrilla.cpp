// One keystroke in the quantity cell of a document of 5,000 article lines: the cell written,
// then the line count, units and a repeat looked up, as the status bar and the checks ask.
// The floor is the same count done bare: a walk of every row of a plain vector of texts.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <QVector>

#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lines/IndiceLineas.h"
#include "platform/utilidades/Utilidades.h"

namespace {

constexpr int kLineas = 5000;

QString Codigo(int i) { return QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')); }

void BM_TeclaConIndice(benchmark::State& state) {
    FlexGrid g(1, ColArt::Cantidad_Columnas);
    for (int i = 0; i < kLineas; ++i) g.AddItem(Codigo(i) + QStringLiteral("\tDescripción"));
    IndiceLineas& indice = IndiceLineas::De(g);
    int fila = 1, n = 0;
    for (auto _ : state) {
        g.SetTextMatrix(fila, ColArt::Cantidad, QString::number(n++ % 9) + QStringLiteral(",5"));
        benchmark::DoNotOptimize(indice.Lineas());
        benchmark::DoNotOptimize(indice.Unidades());
        benchmark::DoNotOptimize(indice.PrimeraFila(Codigo(kLineas - 1), fila));
        fila = fila % kLineas + 1;
    }
}
BENCHMARK(BM_TeclaConIndice);

// The floor: the same questions answered by walking the rows of a bare table.
void BM_TeclaRecorriendo(benchmark::State& state) {
    QVector<QVector<QString>> filas(kLineas + 1, QVector<QString>(ColArt::Cantidad_Columnas));
    for (int i = 1; i <= kLineas; ++i) filas[i][0] = Codigo(i - 1);
    int fila = 1, n = 0;
    for (auto _ : state) {
        filas[fila][ColArt::Cantidad] = QString::number(n++ % 9) + QStringLiteral(",5");
        int lineas = 0, encontrada = -1;
        Currency unidades;
        const QString buscado = Codigo(kLineas - 1);
        for (int f = 1; f <= kLineas; ++f) {
            const QString c = filas[f][0].trimmed();
            if (c.isEmpty()) continue;
            ++lineas;
            unidades += Utilidades::ValorMoneda(filas[f][ColArt::Cantidad]);
            if (encontrada < 0 && f != fila && c.compare(buscado, Qt::CaseInsensitive) == 0) encontrada = f;
        }
        benchmark::DoNotOptimize(lineas);
        benchmark::DoNotOptimize(unidades);
        benchmark::DoNotOptimize(encontrada);
        fila = fila % kLineas + 1;
    }
}
BENCHMARK(BM_TeclaRecorriendo);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
