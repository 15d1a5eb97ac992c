// The article search by code and by bar code on an embedded database of 200,000 articles,
// beside the bare indexed SELECT of the same row on the same connection.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "access/BaseEmbebida.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/startup/FrmMvVentasGlobales.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModArticulos.h"

namespace {

constexpr int kArticulos = 200000;
// Rows are visited with a stride prime to the count, so each lookup lands somewhere else.
constexpr int kPaso = 7919;

QString Id(int i) { return QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')); }

QString Ean13(int i) {
    const QString d12 = QStringLiteral("779%1").arg(i, 9, 10, QLatin1Char('0'));
    int suma = 0;
    for (int k = 0; k < 12; ++k) suma += (d12[k].unicode() - u'0') * (k % 2 == 0 ? 1 : 3);
    return d12 + QString::number((10 - suma % 10) % 10);
}

// The database, built once for every benchmark of the run.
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
        try {
            CreaBaseEmbebida(archivo, false);
        } catch (const ExcepcionBD& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.error.Description));
            return;
        }
        DB_Dll& db = gDB();
        db.gDbName = archivo;
        db.gUsuario = QStringLiteral("DEMO");
        db.OpenServerADODB(false, 3, QString(), false, false);
        if (!db.gOpenFlag) return;
        QSqlDatabase bd = db.gCnn().bd();
        bd.transaction();
        QSqlQuery q(bd);
        q.prepare(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA, IDUNIDAD, IDTIPO, "
                                 "PRECIO) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kArticulos; ++i) {
            q.bindValue(0, Id(i));
            q.bindValue(1, QStringLiteral("ARTICULO DE PRUEBA %1").arg(i));
            q.bindValue(2, Utilidades::AjustaLargo(Ean13(i), 25));
            q.bindValue(3, QStringLiteral("UN"));
            q.bindValue(4, QStringLiteral("   1"));
            q.bindValue(5, 100.0 + i % 1000);
            if (!q.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
                bd.rollback();
                return;
            }
        }
        bd.commit();
        QSqlQuery(bd).exec(QStringLiteral("ANALYZE"));
        gTipoEAN = QStringLiteral(" ");
        gDecimalesEAN.clear();
        ok = true;
    }
    QTemporaryDir carpeta_;
};

bool Busca(QString codigo, bool porCodigoBarra) {
    Recordset rs;
    QString descripcion, unidad, lote;
    double cantidad = 0;
    Currency importe;
    int aviso = 0;
    return ExisteArticulo(codigo, rs, true, porCodigoBarra, descripcion, QString(), unidad, QString(), cantidad, importe,
                          lote, QString(), aviso);
}

// The same row read by a bare SELECT on the connection underneath: every column, as the search reads them.
bool SelectDirecto(const QString& columna, const QString& valor) {
    QSqlQuery q(gDB().gCnn().bd());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT *, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE ") + columna + QStringLiteral(" = '") +
                valor + QLatin1Char('\'')))
        return false;
    if (!q.next()) return false;
    QVariant v;
    const int columnas = q.record().count();
    for (int c = 0; c < columnas; ++c) v = q.value(c);
    benchmark::DoNotOptimize(v);
    return true;
}

void ExisteArticuloPorCodigo(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    int i = 0;
    for (auto _ : estado) {
        i = (i + kPaso) % kArticulos;
        if (!Busca(Id(i), false)) return estado.SkipWithError("not found");
    }
}

void SelectIndexadoPorCodigo(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    int i = 0;
    for (auto _ : estado) {
        i = (i + kPaso) % kArticulos;
        if (!SelectDirecto(QStringLiteral("IDARTICULO"), Id(i))) return estado.SkipWithError("not found");
    }
}

void ExisteArticuloPorCodigoBarra(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    int i = 0;
    for (auto _ : estado) {
        i = (i + kPaso) % kArticulos;
        if (!Busca(Ean13(i), true)) return estado.SkipWithError("not found");
    }
}

void SelectIndexadoPorCodigoBarra(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    int i = 0;
    for (auto _ : estado) {
        i = (i + kPaso) % kArticulos;
        if (!SelectDirecto(QStringLiteral("CODIGOBARRA"), Utilidades::AjustaLargo(Ean13(i), 25)))
            return estado.SkipWithError("not found");
    }
}

BENCHMARK(ExisteArticuloPorCodigo)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectIndexadoPorCodigo)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExisteArticuloPorCodigoBarra)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectIndexadoPorCodigoBarra)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Boxes need an application object; no screen is needed to measure.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LiberaGDB();
    return 0;
}
