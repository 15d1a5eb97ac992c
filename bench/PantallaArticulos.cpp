// The article lookup screen's description search over 200,000 articles, each priced in the
// sales list and held in stock (one movement in, every fourth article also one out of a second
// warehouse): the search as the screen runs it (statement built, TOP 1000 rows read with the
// list's price, one stock statement per row, the result list filled) beside the floor, the
// same statements as the engine runs them, each prepared and stepped bare through sqlite3 or
// libpq on the same connection, every column of every row read as text. On a new copy of the
// demo company (its price lists) in SQLite and (with ZELQUOR_PG) on the PostgreSQL server. The
// goal is at most twice the floor.
//   ./bench_PantallaArticulos --benchmark_repetitions=5 [--benchmark_filter=Sqlite]
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "access/dialecto/Dialecto.h"
#include "comun/Banco.h"
#include "comun/BaseDeBanco.h"
#include "comun/Principal.h"
#include "comun/SentenciasDesnudas.h"
#include "items/lookup/ConsultaArticulos.h"
#include "items/lookup/FrmConsArticulos.h"
#include "items/lookup/ModeloResultados.h"
#include "montaje/Montaje.h"
#include "platform/dialogos/Dialogos.h"

namespace {

constexpr int kArticulos = 200000;
const QString kBuscado = QStringLiteral("PRUEBA 1");

QString basePg;
Motor abierto = Motor::Sqlite;
bool hayBase = false;

bool Llena() {
    const QStringList sentencias = {
        QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDUNIDAD, COSTO, PRECIO1, SUSPENDIDO, "
                       "SUSPENDIDOV, SUSPENDIDOC) VALUES (?, ?, 'UNIDAD', 'UN', 50, 100, 0, 0, 0)"),
        QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, CONIVA, PRECIO, PRECIO1) VALUES (?, '   1', 'V', 1, ?, ?)"),
        QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDARTICULO, IDDEPOSITO, IDUNIDADBASE, CANTIDAD, CANTIDADUD) "
                       "VALUES ('AJ', '000199999999', ?, ?, ?, 'UN', ?, ?)"),
    };
    int secuencia = 0;
    return LlenaTablas(gDB().gCnn().bd(), sentencias, kArticulos, [&](std::vector<QSqlQuery>& q, int i) {
        const QString codigo = QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0'));
        q[0].bindValue(0, codigo);
        q[0].bindValue(1, QStringLiteral("ARTICULO DE PRUEBA %1").arg((i * 7919) % kArticulos));
        q[1].bindValue(0, codigo);
        q[1].bindValue(1, 100 + i % 900);
        q[1].bindValue(2, 100 + i % 900);
        if (!q[0].exec() || !q[1].exec()) return false;
        for (int k = 0; k < (i % 4 == 0 ? 2 : 1); ++k) {
            const int cantidad = k == 0 ? i % 50 : -(i % 7);
            q[2].bindValue(0, ++secuencia);
            q[2].bindValue(1, codigo);
            q[2].bindValue(2, k == 0 ? QStringLiteral("   1") : QStringLiteral("   2"));
            q[2].bindValue(3, cantidad);
            q[2].bindValue(4, cantidad);
            if (!q[2].exec()) return false;
        }
        return true;
    });
}

// The catalogue on a new database of the engine, left open in the program's object with the
// screen made afresh on it.
bool Abre(Motor motor, QString& error) {
    if (hayBase && abierto == motor) return true;
    static QTemporaryDir carpeta;
    static int bases = 0;
    FrmConsArticulos::LiberaInstancia();
    LiberaGDB();
    MontaPrograma();
    hayBase = false;
    const QString archivo = carpeta.filePath(QStringLiteral("articulos%1.sqlite").arg(++bases));
    if (!AbreBaseDelMotor(motor, archivo, true, basePg, error)) return false;
    if (!Llena()) {
        error = QStringLiteral("no se llenó el catálogo");
        return false;
    }
    abierto = motor;
    hayBase = true;
    return true;
}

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

void Busca(FrmConsArticulos& v) {
    v.TxtBusqueda->setText(kBuscado);
    v.CmdAceptarBusqueda_Click();
}

void PorLaPantalla(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Abre(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    dlg::Guion guion;
    FrmConsArticulos& v = Pantalla();
    for (auto _ : estado) {
        Busca(v);
        if (v.Modelo()->rowCount() == 0) return estado.SkipWithError("no rows");
    }
    if (!guion.textos().isEmpty()) return estado.SkipWithError(guion.textos().join(" | ").toStdString().c_str());
    estado.counters["filas"] = v.Modelo()->rowCount();
}

void PorElPiso(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Abre(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    DB_Dll& db = gDB();
    PedidoArticulos p;
    p.Busqueda = true;
    p.EsVentas = true;
    p.lista = QStringLiteral("1");
    p.Where = CondicionDescripcion(db, kBuscado, true);
    const QString articulos = ArmaSentenciaArticulos(db, p).sql;
    // The codes the search lists, each one's stock statement as the engine receives it.
    QList<QByteArray> textos{TraduceSQL(articulos, motor).toUtf8()};
    {
        Recordset rs;
        QString sql = articulos;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext())
            textos << TraduceSQL(SentenciaStockArticulo(db, rs.Campo(QStringLiteral("IdArticulo")).toString().trimmed()), motor).toUtf8();
        db.CierraRecordset(rs);
    }
    if (textos.size() < 2) return estado.SkipWithError("no rows");
    banco::SentenciasDesnudas desnudas(motor);
    for (auto _ : estado)
        for (const QByteArray& t : textos)
            if (!desnudas.CorreSuelta(t)) return estado.SkipWithError(desnudas.Error().constData());
    estado.counters["filas"] = double(textos.size() - 1);
}

void Sqlite_Pantalla(benchmark::State& e) { PorLaPantalla(e, Motor::Sqlite); }
void Sqlite_Piso(benchmark::State& e) { PorElPiso(e, Motor::Sqlite); }
void Postgres_Pantalla(benchmark::State& e) { PorLaPantalla(e, Motor::Postgres); }
void Postgres_Piso(benchmark::State& e) { PorElPiso(e, Motor::Postgres); }

#define BANCO_PANTALLA(nombre) \
    BENCHMARK(nombre)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo)
BANCO_PANTALLA(Sqlite_Pantalla);
BANCO_PANTALLA(Sqlite_Piso);
BANCO_PANTALLA(Postgres_Pantalla);
BANCO_PANTALLA(Postgres_Piso);

}  // namespace

int main(int argc, char** argv) {
    return banco::Principal(argc, argv,
                            {.montaPrograma = true, .alTerminar = [] { FrmConsArticulos::LiberaInstancia(); }, .basePg = &basePg});
}
