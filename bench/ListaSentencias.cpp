// A save's statement list: 200 INSERTs of about 750 characters in one transaction, run through
// the data layer (each statement as the program writes it) beside the floor: the same
// statements already translated, run by the engine's driver in one transaction. On SQLite the
// file of a new embedded database; on PostgreSQL (with ZELQUOR_PG) a new database of the server.
// Every iteration ends with a rollback, so each starts from the same empty table.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

#include "comun/Banco.h"
#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/Conexion.h"
#include "access/dialecto/Dialecto.h"

namespace {

constexpr int kSentencias = 200;

// One header row of a document, with about forty columns, as the save writes it.
QString Insercion(int i) {
    const QString id = QStringLiteral("0001%1A").arg(i, 8, 10, QLatin1Char('0'));
    return QStringLiteral(
               "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ALICIVA, ALICIVA2, ALICIVA3, ALICIVAREC, ANTICIPO, "
               "ANULADA, APROBADO, AP_LETRA, AP_NUMERO, AP_SUCURSAL, BL, BLOQUEADA, CERRADA, CHOFER, CLASEPR, CLASEPRECIO, "
               "CODIGOIMPUTACION, CODIGOPOSTAL, COMENTARIOS, COMPLEMENTARIO, CONDICIONIVA, COTIZACION, CUENTA, FECHA) VALUES "
               "('FC', '%1', 0, 21, 10.5, 0, 0, 0, 0, 1, 'A', '%2', '0001', 0, 0, 0, '   1', 'LIS1', 1, '4110101', 'B1642', "
               "'Entregar por la tarde, llamar antes al cliente. Documento %3 de la prueba de rendimiento de la lista.', 0, "
               "'   1', 1, 'CLI0%4', '14/12/2026 10:30')")
        .arg(id, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QString::number(i))
        .arg(i % 1000, 4, 10, QLatin1Char('0'));
}

struct Base {
    ParametrosConexion p;
    bool ok = false;
    QString error;
};

Base BaseSqlite() {
    static QTemporaryDir carpeta;
    Base b;
    const QString archivo = carpeta.filePath(QStringLiteral("lista.sqlite"));
    try {
        if (!QFile::exists(archivo)) CreaBaseEmbebida(archivo, false);
    } catch (const ExcepcionBD& e) {
        b.error = e.error.Description;
        return b;
    }
    b.p.motor = Motor::Sqlite;
    b.p.base = archivo;
    b.ok = true;
    return b;
}

Base BasePostgres() {
    static Base b = [] {
        Base r;
        if (qEnvironmentVariableIsEmpty("ZELQUOR_PG")) {
            r.error = QStringLiteral("sin ZELQUOR_PG");
            return r;
        }
        r.p = ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG"));
        const QString nombre = QStringLiteral("zq_bench_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        try {
            CreaBasePostgres(r.p, nombre, false);
        } catch (const ExcepcionBD& e) {
            r.error = e.error.Description;
            return r;
        }
        r.p.base = nombre;
        r.ok = true;
        return r;
    }();
    return b;
}

void PorLaCapaDeDatos(benchmark::State& estado, const Base& base) {
    if (!base.ok) return estado.SkipWithError(base.error.toStdString().c_str());
    Conexion c;
    c.Open(base.p);
    QStringList sentencias;
    for (int i = 0; i < kSentencias; ++i) sentencias << Insercion(i);
    for (auto _ : estado) {
        c.BeginTrans();
        for (const QString& s : sentencias) c.Execute(s);
        c.RollbackTrans();
    }
    estado.SetItemsProcessed(estado.iterations() * kSentencias);
}

void PorElControlador(benchmark::State& estado, const Base& base) {
    if (!base.ok) return estado.SkipWithError(base.error.toStdString().c_str());
    Conexion c;
    c.Open(base.p);
    QStringList traducidas;
    for (int i = 0; i < kSentencias; ++i) traducidas << TraduceSQL(Insercion(i), base.p.motor, [&c] { return c.ColumnasFecha(); });
    QSqlDatabase bd = c.bd();
    for (auto _ : estado) {
        QSqlQuery(bd).exec(base.p.motor == Motor::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        for (const QString& s : traducidas) {
            QSqlQuery q(bd);
            if (!q.exec(s)) return estado.SkipWithError("falló una sentencia");
        }
        QSqlQuery(bd).exec(QStringLiteral("ROLLBACK"));
    }
    estado.SetItemsProcessed(estado.iterations() * kSentencias);
}

void Sqlite_CapaDeDatos(benchmark::State& e) { PorLaCapaDeDatos(e, BaseSqlite()); }
void Sqlite_Controlador(benchmark::State& e) { PorElControlador(e, BaseSqlite()); }
void Postgres_CapaDeDatos(benchmark::State& e) { PorLaCapaDeDatos(e, BasePostgres()); }
void Postgres_Controlador(benchmark::State& e) { PorElControlador(e, BasePostgres()); }

BENCHMARK(Sqlite_CapaDeDatos)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_Controlador)->Unit(benchmark::kMillisecond);
BENCHMARK(Postgres_CapaDeDatos)->Unit(benchmark::kMillisecond);
BENCHMARK(Postgres_Controlador)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!banco::Corre(argc, argv)) return 1;
    const Base& pg = BasePostgres();
    if (pg.ok) {
        ParametrosConexion servidor = pg.p;
        try {
            BorraBasePostgres(servidor, pg.p.base);
        } catch (const ExcepcionBD&) {
        }
    }
    return 0;
}
