// A save's statement list: 200 INSERTs of about 750 characters sent as one list through the
// program's list routine (`GActualizarDatoScript`: one batch, one transaction, committed),
// beside two floors, each committed too:
//   QSqlQuery: the statements as the engine ran them (literals in place), each run by a bare
//              QSqlQuery of the same connection in one transaction;
//   ApiC:      the rows the list wrote, inserted again through the engine's own interface
//              (sqlite3, libpq) by one statement prepared once, in one transaction.
// On SQLite a new embedded database; on PostgreSQL (with ZELQUOR_PG) a new copy of the demo.
// The rows are deleted after every iteration, outside the timing.
//   ./bench_ListaSentencias --benchmark_repetitions=5 [--benchmark_filter=Sqlite]
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "comun/BaseDeBanco.h"
#include "comun/FilasDeGrabacion.h"
#include "comun/Principal.h"
#include "montaje/Montaje.h"

namespace {

constexpr int kSentencias = 200;
QString basePg;

// One header row of a document, with about thirty columns, as the save writes it.
QString Insercion(int i) {
    const QString id = QStringLiteral("0001%1Z").arg(i, 8, 10, QLatin1Char('0'));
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

QStringList Lista() {
    QStringList l;
    for (int i = 0; i < kSentencias; ++i) l << Insercion(i);
    return l;
}

// The engine's database open in the program's object, made once per engine (the cases of the
// two engines may run in any order).
bool Abre(Motor motor, QString& error) {
    static QTemporaryDir carpeta;
    static BasesPorMotor bases(carpeta.filePath(QStringLiteral("lista.sqlite")), false,
                               {.antes =
                                    [] {
                                        LiberaGDB();
                                        MontaPrograma();
                                        ReiniciaEstadoPrograma();
                                        gUsuarioLogeado = QStringLiteral("DEMO");
                                    }},
                               basePg);
    return bases.Abre(motor, error);
}

bool Borra() {
    return QSqlQuery(gDB().gCnn().bd()).exec(QStringLiteral("DELETE FROM V_MV_CPTE WHERE SUBSTR(IDCOMPROBANTE, 13, 1) = 'Z'"));
}

// The list through the program's routine, committed; the statements as run when asked.
bool CorreLista(const QStringList& lista, QStringList* ejecutadas = nullptr) {
    std::optional<banco::SentenciasEnTransaccion> traza;
    if (ejecutadas) traza.emplace();
    bool fallo = false;
    long long nativo = 0;
    QString texto;
    GActualizarDatoScript(lista, fallo, nativo, false, false, nullptr, &texto, false);
    if (ejecutadas) *ejecutadas = traza->ejecutadas;
    if (fallo) std::fprintf(stderr, "%s\n", qPrintable(texto));
    return !fallo;
}

void PorLaLista(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Abre(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    const QStringList lista = Lista();
    for (auto _ : estado) {
        if (!CorreLista(lista)) return estado.SkipWithError("la lista falló");
        estado.PauseTiming();
        Borra();
        estado.ResumeTiming();
    }
    estado.SetItemsProcessed(estado.iterations() * kSentencias);
}

void PorQSqlQuery(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Abre(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    QStringList ejecutadas;
    if (!CorreLista(Lista(), &ejecutadas) || ejecutadas.size() != kSentencias) return estado.SkipWithError("la lista falló");
    Borra();
    QSqlDatabase bd = gDB().gCnn().bd();
    const QString inicio = motor == Motor::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    for (auto _ : estado) {
        QSqlQuery(bd).exec(inicio);
        for (const QString& s : ejecutadas) {
            QSqlQuery q(bd);
            if (!q.exec(s)) return estado.SkipWithError("falló una sentencia");
        }
        if (!QSqlQuery(bd).exec(QStringLiteral("COMMIT"))) return estado.SkipWithError("falló la confirmación");
        estado.PauseTiming();
        Borra();
        estado.ResumeTiming();
    }
    estado.SetItemsProcessed(estado.iterations() * kSentencias);
}

void PorLaApiC(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Abre(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    banco::FilasDeGrabacion filas(motor);
    if (!filas.Antes({QStringLiteral("V_MV_CPTE")})) return estado.SkipWithError(filas.Error().constData());
    if (!CorreLista(Lista())) return estado.SkipWithError("la lista falló");
    if (!filas.Despues()) return estado.SkipWithError(filas.Error().constData());
    Borra();
    if (filas.Filas() != kSentencias) return estado.SkipWithError("la lista no escribió sus filas");
    for (auto _ : estado) {
        if (!filas.Escribe()) return estado.SkipWithError(filas.Error().constData());
        estado.PauseTiming();
        Borra();
        estado.ResumeTiming();
    }
    estado.SetItemsProcessed(estado.iterations() * kSentencias);
}

void Sqlite_Lista(benchmark::State& e) { PorLaLista(e, Motor::Sqlite); }
void Sqlite_QSqlQuery(benchmark::State& e) { PorQSqlQuery(e, Motor::Sqlite); }
void Sqlite_ApiC(benchmark::State& e) { PorLaApiC(e, Motor::Sqlite); }
void Postgres_Lista(benchmark::State& e) { PorLaLista(e, Motor::Postgres); }
void Postgres_QSqlQuery(benchmark::State& e) { PorQSqlQuery(e, Motor::Postgres); }
void Postgres_ApiC(benchmark::State& e) { PorLaApiC(e, Motor::Postgres); }

#define BANCO_LISTA(nombre) BENCHMARK(nombre)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo)
BANCO_LISTA(Sqlite_Lista);
BANCO_LISTA(Sqlite_QSqlQuery);
BANCO_LISTA(Sqlite_ApiC);
BANCO_LISTA(Postgres_Lista);
BANCO_LISTA(Postgres_QSqlQuery);
BANCO_LISTA(Postgres_ApiC);

}  // namespace

int main(int argc, char** argv) { return banco::Principal(argc, argv, {.basePg = &basePg}); }
