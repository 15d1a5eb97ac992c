// The article lookup screen's description search over 200,000 articles, each priced in the
// sales list and held in stock: the search as the screen runs it (statement built, TOP 1000
// rows read with the list's price, one stock statement per row, the result list filled) beside
// the floor, the same statements prepared and stepped through the engine's own interface on the
// same connection, every column read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/dialecto/Dialecto.h"
#include "comun/Banco.h"
#include "comun/BaseDeBanco.h"
#include "items/lookup/ConsultaArticulos.h"
#include "items/lookup/FrmConsArticulos.h"
#include "items/lookup/ModeloResultados.h"
#include "montaje/Montaje.h"
#include "platform/dialogos/Dialogos.h"

namespace {

constexpr int kArticulos = 200000;
const QString kBuscado = QStringLiteral("PRUEBA 1");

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
        QSqlDatabase bd = gDB().gCnn().bd();
        bd.transaction();
        QSqlQuery a(bd), p(bd), s(bd);
        a.prepare(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDUNIDAD, COSTO, PRECIO1, "
                                 "SUSPENDIDO, SUSPENDIDOV, SUSPENDIDOC) VALUES (?, ?, 'UNIDAD', 'UN', 50, 100, 0, 0, 0)"));
        p.prepare(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, CONIVA, PRECIO, PRECIO1) "
                                 "VALUES (?, '   1', 'V', 1, ?, ?)"));
        s.prepare(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDARTICULO, IDDEPOSITO, IDUNIDADBASE, "
                                 "CANTIDAD, CANTIDADUD) VALUES ('AJ', '000100000001', ?, ?, '   1', 'UN', ?, ?)"));
        for (int i = 0; i < kArticulos; ++i) {
            const QString codigo = QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0'));
            a.bindValue(0, codigo);
            a.bindValue(1, QStringLiteral("ARTICULO DE PRUEBA %1").arg((i * 7919) % kArticulos));
            p.bindValue(0, codigo);
            p.bindValue(1, 100 + i % 900);
            p.bindValue(2, 100 + i % 900);
            s.bindValue(0, i + 1);
            s.bindValue(1, codigo);
            s.bindValue(2, i % 50);
            s.bindValue(3, i % 50);
            if (!a.exec() || !p.exec() || !s.exec()) {
                std::fprintf(stderr, "%s %s %s\n", qPrintable(a.lastError().text()), qPrintable(p.lastError().text()),
                             qPrintable(s.lastError().text()));
                bd.rollback();
                return;
            }
        }
        bd.commit();
        QSqlQuery(bd).exec(QStringLiteral("ANALYZE"));
        ok = true;
    }
    QTemporaryDir carpeta_;
};

FrmConsArticulos& Pantalla() {
    FrmConsArticulos& v = FrmConsArticulos::Instancia();
    if (!v.EsVentas) {
        v.EsVentas = true;
        v.DesdeForm = true;
        v.Form_Load();
        v.txtFields(7)->setText(QStringLiteral("1"));
        v.txtFields(3)->setText(QStringLiteral("1"));
        v.txtFields(8)->clear();
        v.Validar();
    }
    return v;
}

void BusquedaEnPantalla(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    FrmConsArticulos& v = Pantalla();
    for (auto _ : estado) {
        v.TxtBusqueda->setText(kBuscado);
        v.CmdAceptarBusqueda_Click();
        if (v.Modelo()->rowCount() == 0) return estado.SkipWithError("no rows");
    }
    estado.counters["filas"] = v.Modelo()->rowCount();
}

sqlite3* Manejador() {
    const QVariant v = gDB().gCnn().bd().driver()->handle();
    return *static_cast<sqlite3* const*>(v.data());
}

// Steps a statement through to its end, reading every column; the first column of each row.
int Recorre(sqlite3_stmt* st, QStringList* primeras) {
    int filas = 0;
    for (; sqlite3_step(st) == SQLITE_ROW; ++filas) {
        for (int k = 0; k < sqlite3_column_count(st); ++k) benchmark::DoNotOptimize(sqlite3_column_text(st, k));
        if (primeras) primeras->append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    }
    return filas;
}

void SentenciasPreparadas(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    DB_Dll& db = gDB();
    PedidoArticulos p;
    p.Busqueda = true;
    p.EsVentas = true;
    p.lista = QStringLiteral("1");
    p.Where = CondicionDescripcion(db, kBuscado, true);
    const QByteArray texto = TraduceSQL(ArmaSentenciaArticulos(db, p).sql, Motor::Sqlite).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(Manejador(), texto.constData(), -1, &st, nullptr) != SQLITE_OK)
        return estado.SkipWithError(sqlite3_errmsg(Manejador()));
    int filas = 0;
    for (auto _ : estado) {
        QStringList codigos;
        filas = Recorre(st, &codigos);
        sqlite3_reset(st);
        // The stock of each row, each its own statement as the screen sends it.
        for (const QString& c : codigos) {
            const QByteArray s = TraduceSQL(SentenciaStockArticulo(db, c), Motor::Sqlite).toUtf8();
            sqlite3_stmt* stock = nullptr;
            if (sqlite3_prepare_v2(Manejador(), s.constData(), -1, &stock, nullptr) != SQLITE_OK)
                return estado.SkipWithError(sqlite3_errmsg(Manejador()));
            Recorre(stock, nullptr);
            sqlite3_finalize(stock);
        }
    }
    sqlite3_finalize(st);
    estado.counters["filas"] = filas;
}

BENCHMARK(BusquedaEnPantalla)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(SentenciasPreparadas)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) {
    banco::SinPantalla();
    QApplication app(argc, argv);
    MontaPrograma();
    // No box may wait for an answer: any one shown is told at the end.
    dlg::Guion guion;
    if (!banco::Corre(argc, argv)) return 1;
    for (const dlg::Mostrado& m : guion.mostrados()) std::fprintf(stderr, "%s: %s\n", qPrintable(m.tipo), qPrintable(m.texto));
    FrmConsArticulos::LiberaInstancia();
    LiberaGDB();
    return 0;
}
