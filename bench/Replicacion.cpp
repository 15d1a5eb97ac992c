// 10,000 article changes (half new to the point of sale, half changed) replayed on one embedded
// point of sale, beside the floor: the statements the replay sent to the point of sale (its
// connection check, the read of the row and the insert or update), captured, run again on a
// fresh copy of the same file, each alone, prepared through SQLite's own interface.
// Run with --benchmark_repetitions=5: min and median are reported.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <cstdio>

#include "access/BaseEmbebida.h"
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "comun/Banco.h"
#include "comun/BaseDeBanco.h"
#include "montaje/Montaje.h"
#include "platform/dialogos/Dialogos.h"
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
        for (int i = 0; i < kCambios; ++i) {
            QString tabla = QStringLiteral("V_MA_ARTICULOS");
            int operacion = 2;
            ActualizaGEmpresas(tabla, operacion, QLatin1Char('\'') + Id(i) + QLatin1Char('\''), QString(), QString(), QString(),
                               QString(), QString(), QString(), QString(), false);
        }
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

BENCHMARK(Replica)->Unit(benchmark::kMillisecond)->Iterations(1)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Piso)->Unit(benchmark::kMillisecond)->Iterations(1)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) {
    banco::SinPantalla();
    QApplication app(argc, argv);
    if (!banco::Corre(argc, argv)) return 1;
    LiberaConexionesGrupo();
    LiberaGDB();
    return 0;
}
