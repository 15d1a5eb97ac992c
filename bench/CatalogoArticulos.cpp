// The pictures of a catalogue-mode list of 1,000 articles: their thumbnails loaded through the
// window's picture list (first search: read from disk and kept; a later search: found by key),
// beside the same files loaded bare with QImage, each made a pixmap as the list needs it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QTemporaryDir>

#include "comun/Banco.h"
#include "items/lookup/CatalogoArticulos.h"

namespace {

constexpr int kArticulos = 1000;

class Fotos {
public:
    static Fotos& Una() {
        static Fotos f;
        return f;
    }
    bool ok = false;
    QString carpeta;
    QStringList codigos;

private:
    Fotos() {
        if (!dir_.isValid()) return;
        carpeta = dir_.path() + QStringLiteral("/");
        QDir().mkpath(carpeta + QStringLiteral("thumbs1"));
        QImage i(60, 80, QImage::Format_RGB32);
        for (int n = 0; n < kArticulos; ++n) {
            const QString codigo = QStringLiteral("ART%1").arg(n, 5, 10, QLatin1Char('0'));
            i.fill(QColor::fromHsv(n % 360, 200, 200));
            if (!i.save(carpeta + QStringLiteral("thumbs1/") + codigo + QStringLiteral(".bmp"), "BMP")) return;
            codigos << codigo;
        }
        ok = true;
    }
    QTemporaryDir dir_;
};

// A search's pictures with a new window (nothing kept yet).
void PrimeraBusqueda(benchmark::State& estado) {
    Fotos& f = Fotos::Una();
    if (!f.ok) return estado.SkipWithError("no se pudieron escribir las miniaturas");
    for (auto _ : estado) {
        catalogo::ImageArticulos lista;
        for (const QString& c : f.codigos) benchmark::DoNotOptimize(lista.Miniatura(f.carpeta, c, 1));
    }
}

// Another search over the same articles: every picture is found by its key.
void BusquedaRepetida(benchmark::State& estado) {
    Fotos& f = Fotos::Una();
    if (!f.ok) return estado.SkipWithError("no se pudieron escribir las miniaturas");
    catalogo::ImageArticulos lista;
    for (const QString& c : f.codigos) lista.Miniatura(f.carpeta, c, 1);
    for (auto _ : estado)
        for (const QString& c : f.codigos) benchmark::DoNotOptimize(lista.Miniatura(f.carpeta, c, 1));
}

// The floor: the same files read bare.
void CargaDesnuda(benchmark::State& estado) {
    Fotos& f = Fotos::Una();
    if (!f.ok) return estado.SkipWithError("no se pudieron escribir las miniaturas");
    for (auto _ : estado)
        for (const QString& c : f.codigos)
            benchmark::DoNotOptimize(QPixmap::fromImage(QImage(f.carpeta + QStringLiteral("thumbs1/") + c + QStringLiteral(".bmp"))));
}

// The first search should cost at most 1.5 times the bare loads; a repeated one far less.
BENCHMARK(PrimeraBusqueda)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(BusquedaRepetida)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(CargaDesnuda)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) {
    banco::SinPantalla();
    QApplication app(argc, argv);
    return banco::Corre(argc, argv) ? 0 : 1;
}
