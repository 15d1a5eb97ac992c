// The pictures of a catalogue-mode list of 1,000 articles. Through the lookup screen: a search
// of 1,000 articles with their thumbnails (a new window each time, so every thumbnail is read
// from disk) beside the same search without pictures; the goal is at most 1.5 times that search
// plus the 1,000 thumbnails loaded bare with QImage. Beside them, the window's picture list on
// its own (first search: read and kept; a later search: found by key) and the bare loads.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "comun/Banco.h"
#include "comun/BaseDeBanco.h"
#include "items/lookup/CatalogoArticulos.h"
#include "items/lookup/FrmConsArticulos.h"
#include "items/lookup/ModeloResultados.h"
#include "montaje/Montaje.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"

namespace {

constexpr int kArticulos = 1000;

// The program folder of the run: the database and "fotos/thumbs3" with one thumbnail per article.
class Fotos {
public:
    static Fotos& Una() {
        static Fotos f;
        return f;
    }
    bool ok = false;
    QString carpeta;   // the picture folder, as a local path
    QStringList codigos;

private:
    Fotos() {
        if (!dir_.isValid()) return;
        carpeta = dir_.path() + QStringLiteral("/fotos/");
        QDir().mkpath(carpeta + QStringLiteral("thumbs3"));
        QImage i(200, 150, QImage::Format_RGB32);
        for (int n = 0; n < kArticulos; ++n) {
            const QString codigo = QStringLiteral("ART%1").arg(n, 5, 10, QLatin1Char('0'));
            i.fill(QColor::fromHsv(n % 360, 200, 200));
            if (!i.save(carpeta + QStringLiteral("thumbs3/") + codigo + QStringLiteral(".bmp"), "BMP")) return;
            codigos << codigo;
        }
        if (!AbreBaseDeBanco(dir_.filePath(QStringLiteral("catalogo.sqlite")), false)) return;
        QSqlDatabase bd = gDB().gCnn().bd();
        bd.transaction();
        QSqlQuery a(bd);
        a.prepare(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDUNIDAD, COSTO, PRECIO1, "
                                 "RUTAIMAGEN, SUSPENDIDO, SUSPENDIDOV, SUSPENDIDOC) VALUES (?, ?, 'UNIDAD', 'UN', 50, 100, ?, 0, 0, 0)"));
        for (const QString& c : codigos) {
            a.bindValue(0, c);
            a.bindValue(1, QStringLiteral("ARTICULO DE PRUEBA ") + c);
            a.bindValue(2, QStringLiteral("fotos\\") + c + QStringLiteral(".jpg"));
            if (!a.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(a.lastError().text()));
                bd.rollback();
                return;
            }
        }
        bd.commit();
        GrabaDfg(QStringLiteral("RutaImagenes"), QStringLiteral("fotos\\"));
        // The schema was read from beside the program; the pictures lie under the run's folder.
        identidad::FijaCarpetaPrograma(dir_.path());
        ok = true;
    }
    QTemporaryDir dir_;
};

// A new lookup screen on the sales list, catalogue mode as asked.
std::unique_ptr<FrmConsArticulos> Pantalla(bool catalogo) {
    auto v = std::make_unique<FrmConsArticulos>();
    v->EsVentas = true;
    v->DesdeForm = true;
    v->Form_Load();
    v->txtFields(7)->clear();
    v->Validar();
    v->chkImagenes->setChecked(catalogo);
    v->chkImagenes_Click();
    return v;
}

void Busca(FrmConsArticulos& v) {
    v.TxtBusqueda->setText(QStringLiteral("PRUEBA"));
    v.CmdAceptarBusqueda_Click();
}

// The search with its pictures, every thumbnail read from disk (a new window each time).
void VentanaConImagenes(benchmark::State& estado, bool catalogo) {
    Fotos& f = Fotos::Una();
    if (!f.ok) return estado.SkipWithError("no se pudo preparar la base o las miniaturas");
    for (auto _ : estado) {
        estado.PauseTiming();
        std::unique_ptr<FrmConsArticulos> v = Pantalla(catalogo);
        estado.ResumeTiming();
        Busca(*v);
        if (v->Modelo()->rowCount() != kArticulos) return estado.SkipWithError("no 1000 filas");
        if (catalogo && v->ImageArticulos().Cantidad() != kArticulos) return estado.SkipWithError("faltan imágenes");
        estado.PauseTiming();
        v.reset();
        estado.ResumeTiming();
    }
}
void BusquedaCatalogo(benchmark::State& estado) { VentanaConImagenes(estado, true); }
void BusquedaSinImagenes(benchmark::State& estado) { VentanaConImagenes(estado, false); }

// The window's picture list alone, with nothing kept yet.
void PrimeraBusqueda(benchmark::State& estado) {
    Fotos& f = Fotos::Una();
    if (!f.ok) return estado.SkipWithError("no se pudieron escribir las miniaturas");
    for (auto _ : estado) {
        catalogo::ImageArticulos lista;
        for (const QString& c : f.codigos) benchmark::DoNotOptimize(lista.Miniatura(f.carpeta, c, 3));
    }
}

// Another search over the same articles: every picture is found by its key.
void BusquedaRepetida(benchmark::State& estado) {
    Fotos& f = Fotos::Una();
    if (!f.ok) return estado.SkipWithError("no se pudieron escribir las miniaturas");
    catalogo::ImageArticulos lista;
    for (const QString& c : f.codigos) lista.Miniatura(f.carpeta, c, 3);
    for (auto _ : estado)
        for (const QString& c : f.codigos) benchmark::DoNotOptimize(lista.Miniatura(f.carpeta, c, 3));
}

// The floor: the same files read bare.
void CargaDesnuda(benchmark::State& estado) {
    Fotos& f = Fotos::Una();
    if (!f.ok) return estado.SkipWithError("no se pudieron escribir las miniaturas");
    for (auto _ : estado)
        for (const QString& c : f.codigos)
            benchmark::DoNotOptimize(QPixmap::fromImage(QImage(f.carpeta + QStringLiteral("thumbs3/") + c + QStringLiteral(".bmp"))));
}

// Goal: BusquedaCatalogo <= 1.5 x (BusquedaSinImagenes + CargaDesnuda).
BENCHMARK(BusquedaCatalogo)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(BusquedaSinImagenes)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(PrimeraBusqueda)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(BusquedaRepetida)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(CargaDesnuda)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) {
    banco::SinPantalla();
    QApplication app(argc, argv);
    MontaPrograma();
    // No box may wait for an answer: any one shown is told at the end.
    dlg::Guion guion;
    if (!banco::Corre(argc, argv)) return 1;
    for (const dlg::Mostrado& m : guion.mostrados()) std::fprintf(stderr, "%s: %s\n", qPrintable(m.tipo), qPrintable(m.texto));
    identidad::FijaCarpetaPrograma(QString());
    LiberaGDB();
    return 0;
}
