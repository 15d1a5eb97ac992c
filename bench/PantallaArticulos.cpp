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
#include <QSqlError>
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

const int kArticulos = banco::Tamano(200000, 2000);
const QString kBuscado = QStringLiteral("PRUEBA 1");

QString basePg;

// The 200,000 articles, each with its list price and one or two stock movements, written by
// the engine itself from a series of numbers (row by row through a server it took minutes).
bool Llena(Motor motor, QString& error) {
    const QString serie = SerieDeBanco(motor, kArticulos);
    const QString codigo = QStringLiteral("'ART' || ") + CerosDeBanco(motor, QStringLiteral("i"), 6);
    const QStringList sentencias = {
        QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDUNIDAD, COSTO, PRECIO1, SUSPENDIDO, "
                       "SUSPENDIDOV, SUSPENDIDOC) SELECT %1, 'ARTICULO DE PRUEBA ' || ((i * 7919) % %2), 'UNIDAD', 'UN', 50, 100, 0, 0, 0 "
                       "FROM %3")
            .arg(codigo).arg(kArticulos).arg(serie),
        QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, CONIVA, PRECIO, PRECIO1) "
                       "SELECT %1, '   1', 'V', 1, 100 + i % 900, 100 + i % 900 FROM %2")
            .arg(codigo, serie),
        // Every article in the first warehouse; every fourth also out of the second.
        QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDARTICULO, IDDEPOSITO, IDUNIDADBASE, CANTIDAD, CANTIDADUD) "
                       "SELECT 'AJ', '000199999999', 2 * i + 1, %1, '   1', 'UN', i % 50, i % 50 FROM %2")
            .arg(codigo, serie),
        QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDARTICULO, IDDEPOSITO, IDUNIDADBASE, CANTIDAD, CANTIDADUD) "
                       "SELECT 'AJ', '000199999999', 2 * i + 2, %1, '   2', 'UN', -(i % 7), -(i % 7) FROM %2 WHERE i % 4 = 0")
            .arg(codigo, serie),
    };
    QSqlDatabase bd = gDB().gCnn().bd();
    QSqlQuery q(bd);
    bd.transaction();
    for (const QString& s : sentencias) {
        if (!q.exec(s)) {
            error = q.lastError().text();
            bd.rollback();
            return false;
        }
    }
    if (!bd.commit() || !q.exec(QStringLiteral("ANALYZE"))) {
        error = q.lastError().text();
        return false;
    }
    return true;
}

// The catalogue's database of the engine open in the program's object (made and filled once),
// the screen to be made afresh on it.
bool Abre(Motor motor, QString& error) {
    static QTemporaryDir carpeta;
    static BasesPorMotor bases(carpeta.filePath(QStringLiteral("articulos.sqlite")), true,
                               {.antes =
                                    [] {
                                        FrmConsArticulos::LiberaInstancia();
                                        LiberaGDB();
                                        MontaPrograma();
                                    },
                                .llena = Llena},
                               basePg);
    return bases.Abre(motor, error);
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
