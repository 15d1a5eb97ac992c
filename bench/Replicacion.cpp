// 10,000 article changes (half new to the point of sale, half changed) replayed on one embedded
// point of sale, beside the floor: the statements the replay sent to the point of sale (its
// connection check, the read of the row and the insert or update), captured, run again on a
// fresh copy of the same file, each alone, prepared through SQLite's own interface. With
// ZELQUOR_PG the same on a point of sale that is a database of that server: every statement the
// replay sent there, captured as it ran, then sent again alone through libpq on a fresh copy.
// Run with --benchmark_repetitions=5: min and median are reported.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlError>
#include <QTemporaryDir>
#include <QUuid>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <cstdio>

#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "comun/Principal.h"
#include "comun/BaseDeBanco.h"
#include "common/PlantillaPostgres.h"
#include "montaje/Montaje.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/ArchivoIni.h"
#include "sesion/Inicio.h"
#include "platform/utilidades/Identidad.h"
#include "sync/ModGruposEmp.h"

namespace {

constexpr int kCambios = 10000;

QString Id(int i) { return QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')); }

class Escenario {
public:
    static Escenario& Uno() {
        static Escenario e;
        return e;
    }
    bool ok = false;
    QString plantillaTpv, tpv;

    // The point of sale as it was before the changes.
    bool Restaura() {
        LiberaConexionesGrupo();
        QFile::remove(tpv);
        return QFile::copy(plantillaTpv, tpv);
    }

private:
    Escenario() {
        if (!carpeta_.isValid()) return;
        MontaPrograma();
        ReiniciaEstadoPrograma();
        identidad::FijaCarpetaDatos(carpeta_.path());
        if (!AbreBaseDeBanco(carpeta_.filePath(QStringLiteral("empresa.sqlite")), false)) return;
        plantillaTpv = carpeta_.filePath(QStringLiteral("tpv-plantilla.sqlite"));
        tpv = carpeta_.filePath(QStringLiteral("tpv.sqlite"));
        try {
            CreaBaseEmbebida(plantillaTpv, false);
        } catch (const ExcepcionBD&) {
            return;
        }
        QSqlDatabase bd = gDB().gCnn().bd();
        bd.transaction();
        QSqlQuery q(bd);
        q.prepare(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO, COSTO, TASAIVA, EXENTO) "
                                 "VALUES (?, ?, 'UN', ?, ?, 21, 0)"));
        for (int i = 0; i < kCambios; ++i) {
            q.addBindValue(Id(i));
            q.addBindValue(QStringLiteral("Articulo %1 de O'Brien").arg(i));
            q.addBindValue(100 + i * 0.25);
            q.addBindValue(50 + i * 0.125);
            if (!q.exec()) return;
        }
        bd.commit();
        gDB().EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, SERVER, DBNAME, USUARIO, CONECTADO) "
                                                "VALUES ('   1', 'CAJA', 'local', ") +
                                 gDB().SQLValue(tpv) + QStringLiteral(", 'DEMO', 1)"));
        // The point of sale already has the first half, with older prices.
        {
            Conexion c;
            ParametrosConexion p;
            p.base = plantillaTpv;
            c.Open(p);
            QSqlDatabase t = c.bd();
            t.transaction();
            QSqlQuery a(t);
            a.prepare(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO) VALUES (?, ?, 'UN', 1)"));
            for (int i = 0; i < kCambios / 2; ++i) {
                a.addBindValue(Id(i));
                a.addBindValue(QStringLiteral("Articulo %1 de O'Brien").arg(i));
                if (!a.exec()) return;
            }
            t.commit();
            c.Close();
        }
        ok = Restaura();
    }
    QTemporaryDir carpeta_;
};

// The replay's statements to the point of sale, as captured in the last run.
QStringList& Capturadas() {
    static QStringList c;
    return c;
}

// The timed work of both engines: each article's change handed to the replication, one by one.
void ReplicaCambios() {
    for (int i = 0; i < kCambios; ++i) {
        QString tabla = QStringLiteral("V_MA_ARTICULOS");
        int operacion = 2;
        ActualizaGEmpresas(tabla, operacion, QLatin1Char('\'') + Id(i) + QLatin1Char('\''), QString(), QString(), QString(),
                           QString(), QString(), QString(), QString(), false);
    }
}

void Replica(benchmark::State& estado) {
    Escenario& e = Escenario::Uno();
    if (!e.ok) {
        estado.SkipWithError("no se preparó el escenario");
        return;
    }
    dlg::Guion guion;
    for (auto _ : estado) {
        estado.PauseTiming();
        e.Restaura();
        QStringList escritas;
        Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
            if (s.construida.startsWith(QLatin1String("INSERT INTO V_MA_ARTICULOS")) ||
                s.construida.startsWith(QLatin1String("UPDATE V_MA_ARTICULOS")))
                escritas << s.construida;
        });
        estado.ResumeTiming();
        ReplicaCambios();
        estado.PauseTiming();
        Conexion::FijaGancho({});
        Capturadas() = escritas;
        estado.ResumeTiming();
    }
    if (Capturadas().size() != kCambios || !guion.textos().isEmpty())
        estado.SkipWithError(qPrintable(QStringLiteral("%1 escrituras, %2 mensajes").arg(Capturadas().size()).arg(guion.textos().size())));
}

bool Paso(sqlite3* h, const QByteArray& sql, const QByteArray& valor = QByteArray()) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(h), sql.constData());
        return false;
    }
    if (!valor.isNull()) sqlite3_bind_text(st, 1, valor.constData(), int(valor.size()), SQLITE_TRANSIENT);
    int r;
    while ((r = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_text(st, c);
    }
    sqlite3_finalize(st);
    return r == SQLITE_DONE;
}

// The floor: per change the connection check, the row's read and the write, each alone.
void Piso(benchmark::State& estado) {
    Escenario& e = Escenario::Uno();
    if (!e.ok || Capturadas().size() != kCambios) {
        estado.SkipWithError("sin sentencias capturadas: correr Replica antes");
        return;
    }
    QList<QByteArray> escritas;
    for (const QString& s : Capturadas()) escritas << s.toUtf8();
    for (auto _ : estado) {
        estado.PauseTiming();
        e.Restaura();
        // Opened by the program's connection, which registers its collations, then driven
        // through the engine's own handle.
        Conexion c;
        ParametrosConexion p;
        p.base = e.tpv;
        c.Open(p);
        const QVariant manejador = c.bd().driver()->handle();
        sqlite3* h = *static_cast<sqlite3* const*>(manejador.data());
        estado.ResumeTiming();
        bool bien = true;
        for (int i = 0; i < kCambios; ++i) {
            bien &= Paso(h, "SELECT 1");
            bien &= Paso(h, "SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = ?", Id(i).toUtf8());
            bien &= Paso(h, escritas[i]);
        }
        estado.PauseTiming();
        c.Close();
        if (!bien) {
            estado.SkipWithError("una sentencia capturada falló");
            break;
        }
        estado.ResumeTiming();
    }
}

// The PostgreSQL point of sale: a database of the server of ZELQUOR_PG holding the first half
// with older prices, copied afresh before each run; the company stays the embedded one.
class EscenarioPg {
public:
    static EscenarioPg& Uno() {
        static EscenarioPg e;
        return e;
    }
    bool ok = false;
    QString error;
    ParametrosConexion servidor;
    QString plantilla, tpv;

    bool Restaura() {
        LiberaConexionesGrupo();
        try {
            BorraBasePostgres(servidor, tpv);
            CopiaBasePostgres(servidor, plantilla, tpv);
        } catch (const ExcepcionBD& e) {
            error = e.error.Description;
            return false;
        }
        return true;
    }
    ~EscenarioPg() {
        LiberaConexionesGrupo();
        try {
            if (!tpv.isEmpty()) BorraBasePostgres(servidor, tpv);
            if (!plantilla.isEmpty()) BorraBasePostgres(servidor, plantilla);
        } catch (const ExcepcionBD&) {
        }
    }

private:
    EscenarioPg() {
        if (qEnvironmentVariableIsEmpty("ZELQUOR_PG")) {
            error = QStringLiteral("sin ZELQUOR_PG");
            return;
        }
        if (!Escenario::Uno().ok) {
            error = QStringLiteral("no se preparó la empresa");
            return;
        }
        servidor = ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG"));
        const QString sufijo = QUuid::createUuid().toString(QUuid::Id128).left(10);
        plantilla = QStringLiteral("zq_bench_tpvp_") + sufijo;
        tpv = QStringLiteral("zq_bench_tpv_") + sufijo;
        try {
            CopiaBasePostgres(servidor, PlantillaPostgres(servidor, false), plantilla);
            Conexion c;
            ParametrosConexion p = servidor;
            p.base = plantilla;
            c.Open(p);
            QSqlDatabase t = c.bd();
            t.transaction();
            QSqlQuery a(t);
            a.prepare(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO) VALUES (?, ?, 'UN', 1)"));
            for (int i = 0; i < kCambios / 2; ++i) {
                a.addBindValue(Id(i));
                a.addBindValue(QStringLiteral("Articulo %1 de O'Brien").arg(i));
                if (!a.exec()) {
                    error = a.lastError().text();
                    return;
                }
            }
            t.commit();
            c.Close();
        } catch (const ExcepcionBD& e) {
            error = e.error.Description;
            return;
        }
        // The desk logs into the point of sale with that database's stored login.
        ArchivoIni::GrabaValorIni(ArchivoBasesServidor(), SeccionServidorBase(QStringLiteral("pg:%1:%2").arg(servidor.servidor).arg(servidor.puerto), tpv),
                                  QStringLiteral("LoginBase"), QStringLiteral("DEMO"));
        // The company's only point of sale is now this database.
        gDB().EjecutaConsultaSQL(QStringLiteral("UPDATE V_TA_TPV SET SERVER = ") +
                                 gDB().SQLValue(QStringLiteral("pg:%1:%2").arg(servidor.servidor).arg(servidor.puerto)) +
                                 QStringLiteral(", DBNAME = ") + gDB().SQLValue(tpv) + QStringLiteral(" WHERE CODIGO = '   1'"));
        ok = Restaura();
    }
};

// Every statement the replay sent to the PostgreSQL point of sale, as it ran there.
QStringList& CapturadasPg() {
    static QStringList c;
    return c;
}

void ReplicaPg(benchmark::State& estado) {
    EscenarioPg& e = EscenarioPg::Uno();
    if (!e.ok) {
        estado.SkipWithError(qPrintable(e.error));
        return;
    }
    dlg::Guion guion;
    for (auto _ : estado) {
        estado.PauseTiming();
        if (!e.Restaura()) {
            estado.SkipWithError(qPrintable(e.error));
            return;
        }
        QStringList enviadas;
        Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
            if (s.motor == Motor::Postgres) enviadas << s.ejecutada;
        });
        estado.ResumeTiming();
        ReplicaCambios();
        estado.PauseTiming();
        Conexion::FijaGancho({});
        CapturadasPg() = enviadas;
        estado.ResumeTiming();
    }
    if (CapturadasPg().size() < kCambios || !guion.textos().isEmpty())
        estado.SkipWithError(qPrintable(QStringLiteral("%1 sentencias, %2 mensajes").arg(CapturadasPg().size()).arg(guion.textos().size())));
    estado.counters["sentencias"] = double(CapturadasPg().size());
}

// The floor on PostgreSQL: the captured statements, each sent alone through libpq (one round
// trip each, every value of every row read as text).
void PisoPg(benchmark::State& estado) {
    EscenarioPg& e = EscenarioPg::Uno();
    if (!e.ok || CapturadasPg().size() < kCambios) {
        estado.SkipWithError("sin sentencias capturadas: correr ReplicaPg antes");
        return;
    }
    QList<QByteArray> textos;
    for (const QString& s : CapturadasPg()) textos << s.toUtf8();
    for (auto _ : estado) {
        estado.PauseTiming();
        if (!e.Restaura()) {
            estado.SkipWithError(qPrintable(e.error));
            return;
        }
        const QByteArray conexion = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                        .arg(e.servidor.servidor)
                                        .arg(e.servidor.puerto)
                                        .arg(e.tpv, e.servidor.usuario, e.servidor.clave)
                                        .toUtf8();
        PGconn* pg = PQconnectdb(conexion.constData());
        if (PQstatus(pg) != CONNECTION_OK) {
            estado.SkipWithError(PQerrorMessage(pg));
            PQfinish(pg);
            return;
        }
        estado.ResumeTiming();
        bool bien = true;
        long long leidos = 0;
        for (const QByteArray& t : textos) {
            PGresult* r = PQexec(pg, t.constData());
            const ExecStatusType st = PQresultStatus(r);
            for (int f = 0; st == PGRES_TUPLES_OK && f < PQntuples(r); ++f)
                for (int c = 0; c < PQnfields(r); ++c) leidos += PQgetlength(r, f, c);
            bien &= st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK;
            PQclear(r);
        }
        estado.PauseTiming();
        PQfinish(pg);
        benchmark::DoNotOptimize(leidos);
        if (!bien) {
            estado.SkipWithError("una sentencia capturada falló");
            break;
        }
        estado.ResumeTiming();
    }
}

BENCHMARK(Replica)->Unit(benchmark::kMillisecond)->Iterations(1)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Piso)->Unit(benchmark::kMillisecond)->Iterations(1)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(ReplicaPg)->Unit(benchmark::kMillisecond)->Iterations(1)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(PisoPg)->Unit(benchmark::kMillisecond)->Iterations(1)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) {
    return banco::Principal(argc, argv, {.alTerminar = LiberaConexionesGrupo});
}
