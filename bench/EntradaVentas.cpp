// The entry window on the demo company: the reset for a new document and the data steps of the
// load sequence (on a window already built), beside their floor: the same SELECT statements, as
// the statement hook saw them run, prepared and stepped bare through SQLite's own interface on
// the same connection. Building the widgets, and the load's theme and icon steps, which touch
// only widgets, are measured apart.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "comun/Principal.h"
#include "access/BaseEmbebida.h"
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/startup/FrmMvVentas.h"
#include "montaje/Montaje.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"

namespace {

class Demo {
public:
    static Demo& Una() {
        static Demo d;
        return d;
    }
    bool ok = false;
    std::unique_ptr<FrmMvVentas> ventana;

    // The SELECTs a piece of work runs, as the hook saw them.
    QList<QByteArray> Consultas(const std::function<void()>& trabajo) {
        QList<QByteArray> r;
        Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
            if (s.ejecutada.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)) r << s.ejecutada.toUtf8();
        });
        trabajo();
        Conexion::FijaGancho({});
        return r;
    }

private:
    Demo() {
        if (!carpeta_.isValid()) return;
        identidad::FijaCarpetaPrograma(carpeta_.path());
        identidad::FijaCarpetaDatos(carpeta_.path());
        const QString archivo = carpeta_.filePath(QStringLiteral("demo.sqlite"));
        try {
            CreaBaseEmbebida(archivo, true);
        } catch (const ExcepcionBD& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.error.Description));
            return;
        }
        MontaPrograma();
        DB_Dll& db = gDB();
        db.gDbName = archivo;
        db.gUsuario = QStringLiteral("DEMO");
        db.OpenServerADODB(false, 3, QString(), false, false);
        if (!db.gOpenFlag) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        gMaquinaUsuario = QStringLiteral("CAJA01|vendedor1");
        gTituloClientes = QStringLiteral("CLI");
        gCantidadDecimales = QStringLiteral("2");
        gUsaMultilesMonedas = true;
        ventana = std::make_unique<FrmMvVentas>();
        ventana->parametros.pLlamadaInterna = true;
        ventana->Form_Load();
        ok = ventana->corrida.cargaCompleta;
    }
    QTemporaryDir carpeta_;
};

void Bare(benchmark::State& estado, const QList<QByteArray>& sentencias) {
    const QVariant h = gDB().gCnn().bd().driver()->handle();
    sqlite3* s = *static_cast<sqlite3* const*>(h.data());
    for (auto _ : estado) {
        for (const QByteArray& sql : sentencias) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(s, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
                return estado.SkipWithError(sqlite3_errmsg(s));
            while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_value(st, 0));
            sqlite3_finalize(st);
        }
    }
    estado.counters["consultas"] = double(sentencias.size());
}

void Inicializa(benchmark::State& estado) {
    if (!Demo::Una().ok) return estado.SkipWithError("no database");
    for (auto _ : estado) Demo::Una().ventana->Inicializa();
}

void InicializaConsultasDirectas(benchmark::State& estado) {
    if (!Demo::Una().ok) return estado.SkipWithError("no database");
    Bare(estado, Demo::Una().Consultas([] { Demo::Una().ventana->Inicializa(); }));
}

// The load's steps that only dress widgets (form theme; centring and icon).
bool PasoDeWidgets(const PasoVentana& p) {
    return p.nombre == QLatin1String("AplicaEstilo") || p.nombre == QLatin1String("Centra");
}

void CorrePasosCarga(bool widgets) {
    for (const PasoVentana& p : Demo::Una().ventana->PasosCarga())
        if (PasoDeWidgets(p) == widgets) p.paso();
}

void CargaDeLaVentana(benchmark::State& estado) {
    if (!Demo::Una().ok) return estado.SkipWithError("no database");
    for (auto _ : estado) CorrePasosCarga(false);
}

void CargaConsultasDirectas(benchmark::State& estado) {
    if (!Demo::Una().ok) return estado.SkipWithError("no database");
    Bare(estado, Demo::Una().Consultas([] { CorrePasosCarga(false); }));
}

void CargaTemaEIcono(benchmark::State& estado) {
    if (!Demo::Una().ok) return estado.SkipWithError("no database");
    for (auto _ : estado) CorrePasosCarga(true);
}

void ConstruccionDeLaVentana(benchmark::State& estado) {
    if (!Demo::Una().ok) return estado.SkipWithError("no database");
    for (auto _ : estado) {
        auto f = std::make_unique<FrmMvVentas>();
        benchmark::DoNotOptimize(f.get());
    }
}

// Compare with --benchmark_repetitions=N: the reset and the load should cost at most twice their
// statements run bare; the widgets' construction is not part of that target.
BENCHMARK(Inicializa)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(InicializaConsultasDirectas)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(CargaDeLaVentana)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(CargaConsultasDirectas)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(CargaTemaEIcono)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(ConstruccionDeLaVentana)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) {
    return banco::Principal(argc, argv, {.alTerminar = [] { Demo::Una().ventana.reset(); }});
}
