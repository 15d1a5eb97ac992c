// A document filled in bulk: N lines of a text import fed through the article grid's line
// entry (each looked up, priced and totalled), beside the same codes and quantities typed by the
// line-entry path one Enter after another, and the floor: the N article rows read bare.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "comun/Banco.h"
#include "comun/BaseDeBanco.h"
#include "entry/pickers/AlimentaLineas.h"
#include "entry/pickers/ImportacionLineas.h"
#include "entry/startup/FrmMvVentas.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "montaje/Montaje.h"
#include "platform/utilidades/Identidad.h"

namespace {

class Demo {
public:
    static Demo& Una() {
        static Demo d;
        return d;
    }
    bool ok = false;
    std::unique_ptr<FrmMvVentas> ventana;

private:
    Demo() {
        if (!carpeta_.isValid()) return;
        identidad::FijaCarpetaPrograma(carpeta_.path());
        identidad::FijaCarpetaDatos(carpeta_.path());
        if (!AbreBaseDeBanco(carpeta_.filePath(QStringLiteral("demo.sqlite")), true)) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        gMaquinaUsuario = QStringLiteral("CAJA01|vendedor1");
        gTituloClientes = QStringLiteral("CLI");
        gCantidadDecimales = QStringLiteral("2");
        gUsaMultilesMonedas = true;
        ventana = std::make_unique<FrmMvVentas>();
        ventana->pLlamadaInterna = true;
        ventana->Form_Load();
        ventana->show();
        ok = ventana->cargaCompleta;
    }
    QTemporaryDir carpeta_;
};

QString Codigo(int i) { return QStringLiteral("ART%1").arg(1 + i % 40, 4, 10, QLatin1Char('0')); }

// An empty document.
void Vacia(FrmMvVentas& f) {
    FlexGrid& g = *f.MSFlexGrid2;
    g.SetRows(2);
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(1, c, QString());
}

void Importa(benchmark::State& s) {
    Demo& d = Demo::Una();
    if (!d.ok) {
        s.SkipWithError("no database");
        return;
    }
    const int n = int(s.range(0));
    QByteArray archivo;
    for (int i = 0; i < n; ++i) archivo += (Codigo(i) + QStringLiteral("\t\t%1\r\n").arg(1 + i % 7)).toLatin1();
    const LecturaImportacion lectura = LeeLineasImportacion(archivo, QStringLiteral("CDC"), QStringLiteral("\t"));
    FrmMvVentas& f = *d.ventana;
    for (auto _ : s) {
        s.PauseTiming();
        Vacia(f);
        s.ResumeTiming();
        const std::unique_ptr<EntradaDeLineas> entrada = f.EntradaDeLote();
        const ResultadoImportacion r = ImportaLineas(*entrada, lectura, f.FNTC());
        if (r.aceptadas != n) s.SkipWithError("lines refused");
    }
    s.counters["lineas"] = n;
}

// The same lines by the line-entry path: code and quantity, each with its Enter.
void Tecleado(benchmark::State& s) {
    Demo& d = Demo::Una();
    if (!d.ok) {
        s.SkipWithError("no database");
        return;
    }
    const int n = int(s.range(0));
    FrmMvVentas& f = *d.ventana;
    for (auto _ : s) {
        s.PauseTiming();
        Vacia(f);
        s.ResumeTiming();
        FlexGrid& g = *f.MSFlexGrid2;
        for (int i = 0; i < n; ++i) {
            const int fila = g.Rows() - 1;
            g.SetRow(fila);
            g.SetCol(0);
            f.MSFlexGrid2_DblClick();
            f.txtEdit2->setText(Codigo(i));
            int enter = 13;
            f.TxtEdit2_KeyDown(enter, 0);
            g.SetRow(fila);
            g.SetCol(ColArt::Cantidad);
            f.MSFlexGrid2_DblClick();
            f.txtEdit2->setText(QString::number(1 + i % 7));
            enter = 13;
            f.TxtEdit2_KeyDown(enter, 0);
            if (!g.TextMatrix(g.Rows() - 1, 0).trimmed().isEmpty()) g.SetRows(g.Rows() + 1);
        }
    }
    s.counters["lineas"] = n;
}

// The floor: each line's article row read bare through Qt SQL.
void PisoArticulos(benchmark::State& s) {
    if (!Demo::Una().ok) {
        s.SkipWithError("no database");
        return;
    }
    const int n = int(s.range(0));
    QSqlQuery q(gDB().gCnn().bd());
    q.prepare(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"));
    for (auto _ : s) {
        for (int i = 0; i < n; ++i) {
            q.addBindValue(Codigo(i));
            q.exec();
            benchmark::DoNotOptimize(q.next());
        }
    }
}

BENCHMARK(Importa)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Tecleado)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(PisoArticulos)->Arg(500)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) {
    banco::SinPantalla();
    QApplication app(argc, argv);
    MontaPrograma();
    if (!banco::Corre(argc, argv)) return 1;
    Demo::Una().ventana.reset();
    LiberaGDB();
    return 0;
}
