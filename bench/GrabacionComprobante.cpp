// The save of a 200-line order from a quote (header, lines, remark, numbering), and of a
// 200-line ticket paid at the counter (stock movement, sales entry, cost of goods, receipt,
// entry-number claims), in one transaction through the save routine, beside the floor: the
// rows such a save writes (every table, every column), inserted and updated by statements
// prepared once through the engine's own interface, in one transaction.
// On SQLite a new demo database; on PostgreSQL (with ZELQUOR_PG) a new demo database of the
// server. The cost-of-goods account is taken without cost centres: no window waits.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "comun/Principal.h"
#include "../tests/entry/save/Documento.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "comun/BaseDeBanco.h"
#include "comun/FilasDeGrabacion.h"
#include "entry/save/GrabacionComprobante.h"
#include "montaje/Montaje.h"
#include "platform/vb/VB.h"

using namespace prueba_grabacion;

namespace {

constexpr int kLineas = 200;

QString Id(long long numero) { return QStringLiteral("0001%1X").arg(numero, 8, 10, QLatin1Char('0')); }

void Pedido(DocumentoEnMemoria& d, long long numero) { PedidoDePresupuesto(d, numero, kLineas); }
void Ticket(DocumentoEnMemoria& d, long long numero) { VentaMostrador(d, "TK", numero, kLineas); }

QString basePg;

// The main database object on a new demo database of the engine.
bool Abre(Motor motor, QString& error) {
    static QTemporaryDir carpeta;
    LiberaGDB();
    MontaPrograma();
    ReiniciaEstadoPrograma();
    gUsuarioLogeado = QStringLiteral("DEMO");
    gUnegocio = QStringLiteral("   1");
    if (motor == Motor::Sqlite) {
        static int bases = 0;
        if (!AbreBaseDeBanco(carpeta.filePath(QStringLiteral("grabacion%1.sqlite").arg(++bases)), true)) {
            error = QStringLiteral("no se abrió la base");
            return false;
        }
    } else if (!AbreBasePostgresDeBanco(basePg, error)) {
        return false;
    }
    gDB().EjecutaConsultaSQL(QStringLiteral(
        "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'MOTIVOSTOCKDEFAULT', '1', '')"));
    gDB().EjecutaConsultaSQL(QStringLiteral("UPDATE MA_CUENTAS SET USACCOSTOS = 0, CC_DIST = NULL WHERE CODIGO = '5.2.01'"));
    return true;
}

void Borra(long long numero) {
    for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_CPTE_OBSERV"})
        gDB().EjecutaConsultaSQL(QStringLiteral("DELETE FROM %1 WHERE IDCOMPROBANTE = '%2'").arg(QLatin1String(t), Id(numero)));
    // What a ticket leaves besides (the benchmark's database holds nothing else of these).
    for (const char* sql : {"DELETE FROM V_MV_CPTE WHERE TC = 'CBCT'", "DELETE FROM V_MV_STOCK WHERE TC = 'TK'",
                            "DELETE FROM MV_ASIENTOS WHERE TC IN ('TK', 'CB', 'CMV')", "DELETE FROM MV_ASIENTOS_NUMEROS",
                            "DELETE FROM MV_APLICACION WHERE TC = 'CBCT'", "DELETE FROM V_MV_CPTEACCIONES",
                            "DELETE FROM V_MV_CTROL_CPTE", "DELETE FROM MV_CPTE_NUMEROS"})
        gDB().EjecutaConsultaSQL(QString::fromLatin1(sql));
}

using Documento = void (*)(DocumentoEnMemoria&, long long);

void PorLaGrabacion(benchmark::State& estado, Motor motor, Documento documento = Pedido) {
    QString error;
    if (!Abre(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    long long numero = 5000;
    for (auto _ : estado) {
        estado.PauseTiming();
        auto d = std::make_unique<DocumentoEnMemoria>();
        documento(*d, ++numero);
        // What making the document's windows posted is handled before the save, as the desk's
        // event loop has long done when F2 is pressed.
        QCoreApplication::processEvents();
        estado.ResumeTiming();
        {
            GrabacionComprobante g(*d);
            g.Ejecuta();
        }
        if (d->estado.mHayError) return estado.SkipWithError("la grabación falló");
        estado.PauseTiming();
        Borra(numero);
        // The document and its windows go with the pause: only the save is timed.
        d.reset();
        QCoreApplication::processEvents();
        estado.ResumeTiming();
    }
    estado.SetItemsProcessed(estado.iterations() * kLineas);
}

// The floor: the rows one save wrote (pictures of every table before and after it), inserted
// again (and the rows it changed updated by key) by statements prepared once through the
// engine's own interface, in one transaction.
void PorLasFilas(benchmark::State& estado, Motor motor, Documento documento = Pedido) {
    QString error;
    if (!Abre(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    banco::FilasDeGrabacion filas(motor);
    if (!filas.Antes(filas.TodasLasTablas())) return estado.SkipWithError(filas.Error().constData());
    {
        banco::SentenciasEnTransaccion sentencias;
        DocumentoEnMemoria d;
        documento(d, 4999);
        GrabacionComprobante g(d);
        g.Ejecuta();
        if (d.estado.mHayError) return estado.SkipWithError("la grabación falló");
        std::fprintf(stderr, "%d sentencias\n", int(sentencias.ejecutadas.size()));
    }
    if (!filas.Despues()) return estado.SkipWithError(filas.Error().constData());
    filas.Informa(documento == Pedido ? "pedido" : "ticket");
    Borra(4999);
    for (auto _ : estado) {
        if (!filas.Escribe()) return estado.SkipWithError(filas.Error().constData());
        estado.PauseTiming();
        Borra(4999);
        estado.ResumeTiming();
    }
    estado.counters["filas"] = filas.Filas();
    estado.SetItemsProcessed(estado.iterations() * kLineas);
}

void Sqlite_Grabacion(benchmark::State& e) { PorLaGrabacion(e, Motor::Sqlite); }
void Sqlite_Filas(benchmark::State& e) { PorLasFilas(e, Motor::Sqlite); }
void Postgres_Grabacion(benchmark::State& e) { PorLaGrabacion(e, Motor::Postgres); }
void Postgres_Filas(benchmark::State& e) { PorLasFilas(e, Motor::Postgres); }

void Sqlite_Mostrador(benchmark::State& e) { PorLaGrabacion(e, Motor::Sqlite, Ticket); }
void Sqlite_MostradorFilas(benchmark::State& e) { PorLasFilas(e, Motor::Sqlite, Ticket); }
void Postgres_Mostrador(benchmark::State& e) { PorLaGrabacion(e, Motor::Postgres, Ticket); }
void Postgres_MostradorFilas(benchmark::State& e) { PorLasFilas(e, Motor::Postgres, Ticket); }

BENCHMARK(Sqlite_Grabacion)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_Filas)->Unit(benchmark::kMillisecond);
BENCHMARK(Postgres_Grabacion)->Unit(benchmark::kMillisecond);
BENCHMARK(Postgres_Filas)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_Mostrador)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_MostradorFilas)->Unit(benchmark::kMillisecond);
BENCHMARK(Postgres_Mostrador)->Unit(benchmark::kMillisecond);
BENCHMARK(Postgres_MostradorFilas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return banco::Principal(argc, argv, {.localePrograma = true, .basePg = &basePg});
}
