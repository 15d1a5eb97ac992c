// 10,000 article changes (half new to the point of sale, half changed) replayed on one point of
// sale as one batch (a change of every article of the company), beside the floor: the same
// changes applied bare to a fresh copy of the same point of sale in one transaction through the
// engine's own interface, every statement prepared once and bound: the company's rows read,
// the point of sale's rows read by key, then each row inserted or its differing columns
// updated. On SQLite the point of sale is an embedded file; with ZELQUOR_PG it is a database of
// that server (libpq, its rows read by sets of keys, as the replay reads them). The replay and
// the floor each check that they made one write per change.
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
#include <cstring>
#include <vector>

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

const int kCambios = banco::Tamano(10000, 200);

QString Id(int i) { return QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')); }

// The company's only point of sale becomes the database a case replays to (the SQLite and the
// PostgreSQL cases may run in any order).
void ApuntaPuntoDeVenta(const QString& servidor, const QString& base) {
    gDB().EjecutaConsultaSQL(QStringLiteral("UPDATE V_TA_TPV SET SERVER = ") + gDB().SQLValue(servidor) + QStringLiteral(", DBNAME = ") +
                             gDB().SQLValue(base) + QStringLiteral(" WHERE CODIGO = '   1'"));
}

class Escenario {
public:
    static Escenario& Uno() {
        static Escenario e;
        return e;
    }
    bool ok = false;
    QString plantillaTpv, tpv;

    // The point of sale as it was before the changes, the company's point of sale.
    bool Restaura() {
        LiberaConexionesGrupo();
        ApuntaPuntoDeVenta(QStringLiteral("local"), tpv);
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


// The timed work of both engines: the change of every article handed to the replication.
void ReplicaCambios() {
    QString tabla = QStringLiteral("V_MA_ARTICULOS");
    int operacion = 2;
    ActualizaGEmpresas(tabla, operacion, QString(), QString(), QString(), QString(), QString(), QString(),
                       QStringLiteral("IDARTICULO LIKE 'ART%'"), QString(), false);
}

// The columns the replay copies: every column of the point of sale's table but those it leaves
// out of an insert, and of those the ones an update compares.
struct ColumnasPiso {
    QList<QByteArray> alta, cambio;
};
ColumnasPiso LeeColumnas(Conexion& c) {
    ColumnasPiso r;
    for (const QString& n : c.Columnas(QStringLiteral("V_MA_ARTICULOS"))) {
        const QString u = n.toUpper();
        if (u != u"ID" && u != u"IMAGEN" && u != u"IMAGE" && u != u"TRANSMISION" && u != u"RECEPCION" && u != u"OBSERVACIONES")
            r.alta << n.toUtf8();
        if (u != u"ID" && u != u"IMAGE" && u != u"OBSERVACIONES" && u != u"DESCRIPCIONADICIONAL" && u != u"IDARTICULO")
            r.cambio << n.toUtf8();
    }
    return r;
}
QByteArray Lista(const QList<QByteArray>& l) {
    QByteArray r;
    for (const QByteArray& n : l) r += (r.isEmpty() ? "" : ",") + n;
    return r;
}

sqlite3* Manejador(Conexion& c) {
    const QVariant v = c.bd().driver()->handle();
    return *static_cast<sqlite3* const*>(v.data());
}

sqlite3_stmt* Prepara(sqlite3* h, const QByteArray& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(h), sql.constData());
        return nullptr;
    }
    return st;
}

// Two values stored alike (the replay compares them the same way: numbers by value, texts exactly).
bool Iguales(sqlite3_value* a, sqlite3_value* b) {
    const int ta = sqlite3_value_type(a), tb = sqlite3_value_type(b);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL) return ta == tb;
    if ((ta == SQLITE_INTEGER || ta == SQLITE_FLOAT) && (tb == SQLITE_INTEGER || tb == SQLITE_FLOAT))
        return sqlite3_value_double(a) == sqlite3_value_double(b);
    const int n = sqlite3_value_bytes(a);
    return n == sqlite3_value_bytes(b) && std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b), size_t(n)) == 0;
}

void Replica(benchmark::State& estado) {
    Escenario& e = Escenario::Uno();
    if (!e.ok) {
        estado.SkipWithError("no se preparó el escenario");
        return;
    }
    dlg::Guion guion;
    int escritas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        e.Restaura();
        escritas = 0;
        Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
            if (s.construida.startsWith(QLatin1String("INSERT INTO V_MA_ARTICULOS")) ||
                s.construida.startsWith(QLatin1String("UPDATE V_MA_ARTICULOS")))
                ++escritas;
        });
        estado.ResumeTiming();
        ReplicaCambios();
        estado.PauseTiming();
        Conexion::FijaGancho({});
        estado.ResumeTiming();
    }
    if (escritas != kCambios || !guion.textos().isEmpty())
        estado.SkipWithError(qPrintable(QStringLiteral("%1 escrituras, %2 mensajes").arg(escritas).arg(guion.textos().size())));
}

// The floor: in one transaction of the point of sale, the company's rows read, and for each the
// point of sale's row read by key, then the row inserted or its differing columns updated; every
// statement prepared once (an update once per set of columns) and bound.
void Piso(benchmark::State& estado) {
    Escenario& e = Escenario::Uno();
    if (!e.ok) {
        estado.SkipWithError("no se preparó el escenario");
        return;
    }
    for (auto _ : estado) {
        estado.PauseTiming();
        e.Restaura();
        // Opened by the program's connection, which registers its collations, then driven
        // through the engine's own handle.
        Conexion c;
        ParametrosConexion p;
        p.base = e.tpv;
        c.Open(p);
        const ColumnasPiso col = LeeColumnas(c);
        sqlite3* h = Manejador(c);
        sqlite3* empresa = Manejador(gDB().gCnn());
        estado.ResumeTiming();
        int escritas = 0;
        bool bien = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        // Source columns: the insert's first, the key among them; the update's looked up by name.
        sqlite3_stmt* origen = Prepara(empresa, "SELECT " + Lista(col.alta) + " FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'ART%'");
        sqlite3_stmt* lee = Prepara(h, "SELECT " + Lista(col.cambio) + " FROM V_MA_ARTICULOS WHERE IDARTICULO = ?");
        QByteArray marcas;
        for (int i = 0; i < col.alta.size(); ++i) marcas += i ? ",?" : "?";
        sqlite3_stmt* alta = Prepara(h, "INSERT INTO V_MA_ARTICULOS (" + Lista(col.alta) + ") VALUES (" + marcas + ")");
        QList<int> enOrigen;
        int clave = -1;
        for (const QByteArray& n : col.cambio) enOrigen << int(col.alta.indexOf(n));
        for (int i = 0; i < col.alta.size(); ++i)
            if (col.alta[i].toUpper() == "IDARTICULO") clave = i;
        QHash<QByteArray, sqlite3_stmt*> cambios;
        bien &= origen && lee && alta && clave >= 0;
        while (bien && sqlite3_step(origen) == SQLITE_ROW) {
            sqlite3_bind_value(lee, 1, sqlite3_column_value(origen, clave));
            if (sqlite3_step(lee) == SQLITE_ROW) {
                QByteArray cuales;
                QList<int> columnas;
                for (int k = 0; k < col.cambio.size(); ++k) {
                    if (enOrigen[k] < 0 || Iguales(sqlite3_column_value(origen, enOrigen[k]), sqlite3_column_value(lee, k))) continue;
                    cuales += (cuales.isEmpty() ? "" : ",") + col.cambio[k] + "=?";
                    columnas << enOrigen[k];
                }
                if (!columnas.isEmpty()) {
                    sqlite3_stmt*& st = cambios[cuales];
                    if (!st) st = Prepara(h, "UPDATE V_MA_ARTICULOS SET " + cuales + " WHERE IDARTICULO = ?");
                    if (!st) { bien = false; break; }
                    for (int k = 0; k < columnas.size(); ++k) sqlite3_bind_value(st, k + 1, sqlite3_column_value(origen, columnas[k]));
                    sqlite3_bind_value(st, int(columnas.size()) + 1, sqlite3_column_value(origen, clave));
                    bien &= sqlite3_step(st) == SQLITE_DONE;
                    sqlite3_reset(st);
                    ++escritas;
                }
            } else {
                for (int k = 0; k < col.alta.size(); ++k) sqlite3_bind_value(alta, k + 1, sqlite3_column_value(origen, k));
                bien &= sqlite3_step(alta) == SQLITE_DONE;
                sqlite3_reset(alta);
                ++escritas;
            }
            sqlite3_reset(lee);
        }
        bien &= sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        estado.PauseTiming();
        for (sqlite3_stmt* st : cambios) sqlite3_finalize(st);
        sqlite3_finalize(origen);
        sqlite3_finalize(lee);
        sqlite3_finalize(alta);
        c.Close();
        if (!bien || escritas != kCambios) {
            estado.SkipWithError(qPrintable(QStringLiteral("el piso falló o hizo %1 escrituras").arg(escritas)));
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
        ApuntaPuntoDeVenta(QStringLiteral("pg:%1:%2").arg(servidor.servidor).arg(servidor.puerto), tpv);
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
        ok = Restaura();
    }
};


void ReplicaPg(benchmark::State& estado) {
    EscenarioPg& e = EscenarioPg::Uno();
    if (!e.ok) {
        estado.SkipWithError(qPrintable(e.error));
        return;
    }
    dlg::Guion guion;
    int escritas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        if (!e.Restaura()) {
            estado.SkipWithError(qPrintable(e.error));
            return;
        }
        escritas = 0;
        Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
            if (s.motor == Motor::Postgres && (s.construida.startsWith(QLatin1String("INSERT INTO V_MA_ARTICULOS")) ||
                                               s.construida.startsWith(QLatin1String("UPDATE V_MA_ARTICULOS"))))
                ++escritas;
        });
        estado.ResumeTiming();
        ReplicaCambios();
        estado.PauseTiming();
        Conexion::FijaGancho({});
        estado.ResumeTiming();
    }
    if (escritas != kCambios || !guion.textos().isEmpty())
        estado.SkipWithError(qPrintable(QStringLiteral("%1 escrituras, %2 mensajes").arg(escritas).arg(guion.textos().join('|'))));
}

PGresult* Ejecuta(PGconn* pg, const QByteArray& sql) { return PQexec(pg, sql.constData()); }
bool Bien(PGresult* r) {
    const ExecStatusType st = PQresultStatus(r);
    PQclear(r);
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}

// The floor on PostgreSQL: in one transaction, the company's rows read (SQLite, as the replay
// reads them), the point of sale's rows read by sets of 400 keys, then each row inserted or its
// differing columns updated, every statement prepared once and bound (values as text), the
// writes pipelined 500 to a round trip as the replay groups them.
void PisoPg(benchmark::State& estado) {
    EscenarioPg& e = EscenarioPg::Uno();
    if (!e.ok) {
        estado.SkipWithError(qPrintable(e.error));
        return;
    }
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
        ColumnasPiso col;
        {
            Conexion c;
            ParametrosConexion p = e.servidor;
            p.base = e.tpv;
            c.Open(p);
            col = LeeColumnas(c);
            c.Close();
        }
        sqlite3* empresa = Manejador(gDB().gCnn());
        estado.ResumeTiming();
        int escritas = 0;
        bool bien = Bien(Ejecuta(pg, "BEGIN"));
        sqlite3_stmt* origen = Prepara(empresa, "SELECT " + Lista(col.alta) + " FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'ART%'");
        int clave = -1;
        for (int i = 0; i < col.alta.size(); ++i)
            if (col.alta[i].toUpper() == "IDARTICULO") clave = i;
        QList<int> enOrigen;
        for (const QByteArray& n : col.cambio) enOrigen << int(col.alta.indexOf(n));
        QByteArray marcas;
        for (int i = 0; i < col.alta.size(); ++i) marcas += (i ? ",$" : "$") + QByteArray::number(i + 1);
        bien &= origen && clave >= 0;
        bien &= Bien(PQprepare(pg, "lee", ("SELECT IDARTICULO," + Lista(col.cambio) + " FROM V_MA_ARTICULOS WHERE IDARTICULO = ANY($1::bpchar[])").constData(), 1, nullptr));
        bien &= Bien(PQprepare(pg, "alta", ("INSERT INTO V_MA_ARTICULOS (" + Lista(col.alta) + ") VALUES (" + marcas + ")").constData(), int(col.alta.size()), nullptr));
        // The company's rows as text, as libpq binds them.
        QList<QList<QByteArray>> filas;
        QList<QList<bool>> nulos;
        while (bien && sqlite3_step(origen) == SQLITE_ROW) {
            QList<QByteArray> f;
            QList<bool> n;
            for (int k = 0; k < col.alta.size(); ++k) {
                n << (sqlite3_column_type(origen, k) == SQLITE_NULL);
                f << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(origen, k)), sqlite3_column_bytes(origen, k));
            }
            filas << f;
            nulos << n;
        }
        QHash<QByteArray, int> nombres;
        int nombre = 0;
        std::vector<std::pair<QByteArray, std::vector<const char*>>> cola;
        for (qsizetype desde = 0; bien && desde < filas.size(); desde += 400) {
            const qsizetype hasta = std::min<qsizetype>(filas.size(), desde + 400);
            QByteArray arreglo = "{";
            for (qsizetype i = desde; i < hasta; ++i) arreglo += (i > desde ? ",\"" : "\"") + filas[i][clave] + "\"";
            arreglo += "}";
            const char* valor = arreglo.constData();
            PGresult* r = PQexecPrepared(pg, "lee", 1, &valor, nullptr, nullptr, 0);
            bien &= PQresultStatus(r) == PGRES_TUPLES_OK;
            QHash<QByteArray, int> actuales;
            for (int t = 0; bien && t < PQntuples(r); ++t) actuales.insert(QByteArray(PQgetvalue(r, t, 0)), t);
            for (qsizetype i = desde; bien && i < hasta; ++i) {
                const QList<QByteArray>& f = filas[i];
                const auto it = actuales.constFind(f[clave]);
                if (it == actuales.constEnd()) {
                    std::vector<const char*> v;
                    for (int k = 0; k < f.size(); ++k) v.push_back(nulos[i][k] ? nullptr : f[k].constData());
                    cola.push_back({"alta", std::move(v)});
                    continue;
                }
                QByteArray cuales;
                std::vector<const char*> v;
                for (int k = 0; k < col.cambio.size(); ++k) {
                    const int o = enOrigen[k];
                    if (o < 0) continue;
                    const bool nuloDestino = PQgetisnull(r, *it, k + 1);
                    if (nulos[i][o] || nuloDestino) {
                        if (nulos[i][o] == nuloDestino) continue;
                    } else {
                        const QByteArray d(PQgetvalue(r, *it, k + 1));
                        bool a = false, b = false;
                        const double x = f[o].toDouble(&a), y = d.toDouble(&b);
                        if (a && b ? x == y : d == f[o]) continue;
                    }
                    v.push_back(nulos[i][o] ? nullptr : f[o].constData());
                    cuales += (cuales.isEmpty() ? "" : ",") + col.cambio[k] + "=$" + QByteArray::number(qsizetype(v.size()));
                }
                if (v.empty()) continue;
                v.push_back(f[clave].constData());
                int& n = nombres[cuales];
                if (!n) {
                    n = ++nombre;
                    bien &= Bien(PQprepare(pg, ("cambio" + QByteArray::number(n)).constData(),
                                           ("UPDATE V_MA_ARTICULOS SET " + cuales + " WHERE IDARTICULO = $" +
                                            QByteArray::number(qsizetype(v.size()))).constData(),
                                           int(v.size()), nullptr));
                }
                cola.push_back({"cambio" + QByteArray::number(n), std::move(v)});
            }
            PQclear(r);
        }
        // The writes in groups of 500 per round trip, as the replay sends them.
        for (size_t desde = 0; bien && desde < cola.size(); desde += 500) {
            const size_t hasta = std::min(cola.size(), desde + 500);
            bien &= PQenterPipelineMode(pg) == 1;
            for (size_t i = desde; bien && i < hasta; ++i)
                bien &= PQsendQueryPrepared(pg, cola[i].first.constData(), int(cola[i].second.size()), cola[i].second.data(),
                                            nullptr, nullptr, 0) == 1;
            bien &= PQpipelineSync(pg) == 1;
            for (size_t i = desde; bien && i < hasta; ++i) {
                bien &= Bien(PQgetResult(pg));
                PQclear(PQgetResult(pg));   // the end of that statement's results
                ++escritas;
            }
            PGresult* fin = PQgetResult(pg);
            bien &= PQresultStatus(fin) == PGRES_PIPELINE_SYNC;
            PQclear(fin);
            bien &= PQexitPipelineMode(pg) == 1;
        }
        bien &= Bien(Ejecuta(pg, "COMMIT"));
        estado.PauseTiming();
        sqlite3_finalize(origen);
        PQfinish(pg);
        if (!bien || escritas != kCambios) {
            estado.SkipWithError(qPrintable(QStringLiteral("el piso falló o hizo %1 escrituras").arg(escritas)));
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
