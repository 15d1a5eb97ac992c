// Counter tickets saved per second by one desk alone and by eight desks at once on one new demo
// database: the PostgreSQL server of ZELQUOR_PG ("host=..;port=..;user=..") when it is set,
// logged in as its owner and, on a demo company made as the creation command makes it, as its
// counter clerk (its rights and guards in force); and the embedded SQLite file. Each desk is a process of its own (this program again) that saves its
// 200-line tickets paid in cash back to back through the save routine and the attempts of the
// save command (a new number after a duplicate, up to its limit), each ticket pressed once. The
// time runs from the moment every desk is connected and ready until the last one ends.
// Afterwards the database is checked: every ticket stored once, its numbers without a repeat or
// a gap; the counters give the tickets given up and those refused as already loaded.
//   ./bench_ConcurrenciaGrabacion [--benchmark_filter=Postgres]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "comun/Banco.h"
#include "../tests/entry/save/Documento.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "comun/BaseDeBanco.h"
#include "comun/EmpresaCajero.h"
#include "entry/save/Conductor.h"
#include "entry/save/GrabacionComprobante.h"
#include "montaje/Montaje.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"

namespace {

const int kTickets = banco::Tamano(25, 2);  // per desk
const int kLineas = banco::Tamano(200, 5);  // per ticket

// What the parent tells a desk: its number, how many tickets, the engine and the database.
const char* kEscritorio = "ZQ_BANCO_ESCRITORIO";
const char* kMotor = "ZQ_BANCO_MOTOR";
const char* kBase = "ZQ_BANCO_BASE";

// The desk's program state, as a counter desk of the demo company.
void Puesto() {
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorMain"));
    identidad::FijaNombreEquipo(QStringLiteral("CAJA01"));
    identidad::FijaNombreUsuarioSistema(QStringLiteral("vendedor1"));
    LiberaGDB();
    MontaPrograma();
    ReiniciaEstadoPrograma();
    prueba_grabacion::PuestoDeMostrador();
}

Recordset Lee(const QString& sql) { return gDB().gCnn().Execute(sql); }

// The number a desk proposes for a ticket: the numbering row's next one, past the tickets stored.
long long Siguiente() {
    Recordset rs = Lee(QStringLiteral("SELECT MAX(IDCOMPROBANTE) FROM V_MV_CPTE WHERE TC = 'TK' AND IDCOMPROBANTE LIKE '0001%X'"));
    const long long guardado = rs.Eof() || rs.Campo(0).isNull() ? 0 : rs.Campo(0).toString().mid(4, 8).toLongLong();
    Recordset fila = Lee(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'TK'"));
    return std::max(guardado + 1, fila.Eof() ? 1 : fila.Campo(0).toLongLong());
}

// A desk: connects, says "LISTO", waits for a line on its input, saves its tickets and says
// "FIN <stored> <given up> <already loaded> <other failures>".
int Escritorio() {
    const QStringList e = qEnvironmentVariable(kEscritorio).split(QLatin1Char(':'));
    const int escritorio = e.value(0).toInt(), cuantos = e.value(1).toInt(), lineas = e.value(2).toInt();
    Puesto();
    DB_Dll& db = gDB();
    const QString motor = qEnvironmentVariable(kMotor);
    if (motor == u"cajero") {
        gUsuarioLogeado = QString::fromLatin1(banco::EmpresaCajero::kUsuario);
        banco::EmpresaCajero::Entra(qEnvironmentVariable(kBase));
    } else {
        if (motor != u"sqlite") {
            const ParametrosConexion p = ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG"));
            db.gServidor = QStringLiteral("pg:%1:%2").arg(p.servidor).arg(p.puerto);
        }
        db.gDbName = qEnvironmentVariable(kBase);
        db.gUsuario = QStringLiteral("DEMO");
        db.OpenServerADODB(false, 3, QString(), false, false);
    }
    if (!db.gOpenFlag) {
        std::printf("FALLA no se abrió la base\n");
        return 1;
    }
    dlg::Guion guion;
    std::printf("LISTO\n");
    std::fflush(stdout);
    std::string linea;
    std::getline(std::cin, linea);
    int guardados = 0, abandonados = 0, cargados = 0, otros = 0;
    for (int n = 1; n <= cuantos; ++n) {
        DocumentoEnMemoria d;
        prueba_grabacion::VentaMostrador(d, "TK", Siguiente(), lineas);
        d.FijaCampo("NOMBRE", QStringLiteral("E%1-%2").arg(escritorio).arg(n));
        conductor::PasosGrabar pasos;
        pasos.graba = [&] {
            GrabacionComprobante g(d);
            g.Ejecuta();
        };
        pasos.renumera = [&] { d.FijaCampo("NUMERO", QStringLiteral("%1").arg(Siguiente(), 8, 10, QLatin1Char('0'))); };
        const int antes = int(guion.textos().size());
        if (conductor::Grabar(d, pasos)) {
            ++guardados;
            continue;
        }
        const QString ultimo = guion.textos().size() > antes ? guion.textos().last() : QString();
        if (ultimo == conductor::TextoNumeracionDuplicada()) ++abandonados;
        else if (ultimo.startsWith(QLatin1String("El comprobante ya ha Sido Cargado. Asiento "))) ++cargados;
        else ++otros;
        std::fprintf(stderr, "E%d-%d: %s\n", escritorio, n, qPrintable(guion.textos().mid(antes).join(QStringLiteral(" | "))));
    }
    std::printf("FIN %d %d %d %d\n", guardados, abandonados, cargados, otros);
    std::fflush(stdout);
    LiberaGDB();
    return 0;
}

struct Resultado {
    int guardados = 0, abandonados = 0, cargados = 0, otros = 0;
};

// The desks on the database, from the moment all are ready to the end of the last; false with
// the reason when a desk did not end as it should.
bool Corre(const QString& motor, const QString& base, int escritorios, double& segundos, Resultado& r, QString& error) {
    std::vector<std::unique_ptr<QProcess>> hijos;
    for (int e = 1; e <= escritorios; ++e) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kEscritorio), QStringLiteral("%1:%2:%3").arg(e).arg(kTickets).arg(kLineas));
        env.insert(QString::fromLatin1(kMotor), motor);
        env.insert(QString::fromLatin1(kBase), base);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), {});
        hijos.push_back(std::move(p));
    }
    for (auto& p : hijos) {
        while (!p->canReadLine() && p->waitForReadyRead(120000)) {
        }
        if (p->readLine().trimmed() != "LISTO") {
            error = QStringLiteral("un escritorio no se conectó");
            for (auto& q : hijos) q->kill();
            return false;
        }
    }
    QElapsedTimer reloj;
    reloj.start();
    // Each start signal is pushed out here: waiting for one desk to end handles that desk's pipes
    // only, and would hold the others' signals until it ended.
    for (auto& p : hijos) {
        p->write("\n");
        p->waitForBytesWritten(-1);
    }
    for (auto& p : hijos) p->waitForFinished(-1);
    segundos = double(reloj.nsecsElapsed()) / 1e9;
    for (auto& p : hijos) {
        const QList<QByteArray> fin = p->readAllStandardOutput().trimmed().split(' ');
        if (fin.size() != 5 || fin[0] != "FIN") {
            error = QStringLiteral("un escritorio terminó sin informar");
            return false;
        }
        r.guardados += fin[1].toInt();
        r.abandonados += fin[2].toInt();
        r.cargados += fin[3].toInt();
        r.otros += fin[4].toInt();
    }
    return true;
}

// Who saves: the owner of a copy of the demo, or the clerk of a company of its own.
enum class Quien { Sqlite, Postgres, Cajero };

void Mide(benchmark::State& estado, Quien puesto) {
    static QTemporaryDir carpeta;
    static int bases = 0;
    banco::EmpresaCajero empresa;
    QString basePg, error;
    const int escritorios = int(estado.range(0));
    double segundosTotales = 0;
    Resultado total;
    long long repetidos = 0, huecos = 0;
    for (auto _ : estado) {
        Puesto();
        QString base;
        bool abierta;
        if (puesto == Quien::Sqlite) {
            base = carpeta.filePath(QStringLiteral("escritorios%1.sqlite").arg(++bases));
            abierta = AbreBaseDeBanco(base, true);
            if (!abierta) error = QStringLiteral("no se abrió la base");
        } else if (puesto == Quien::Postgres) {
            abierta = AbreBasePostgresDeBanco(basePg, error);
            base = basePg;
        } else {
            gUsuarioLogeado = QString::fromLatin1(banco::EmpresaCajero::kUsuario);
            abierta = empresa.Abre(error);
            base = empresa.Base();
        }
        if (!abierta) return estado.SkipWithError(error.toStdString().c_str());
        // The company's set-up, an administrator's on the clerk's company.
        const auto prepara = [&](const QString& sql) {
            if (puesto == Quien::Cajero) empresa.Administrador().Execute(sql);
            else gDB().EjecutaConsultaSQL(sql);
        };
        prepara(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'MOTIVOSTOCKDEFAULT'"));
        prepara(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'MOTIVOSTOCKDEFAULT', '1', '')"));
        // Without cost-centre accounts: no window opens, as at most counters.
        prepara(QStringLiteral("DELETE FROM MA_CUENTASCCOSTO"));
        prepara(QStringLiteral("UPDATE MA_CUENTAS SET CC_DIST = NULL"));
        const long long primero = Siguiente();
        double segundos = 0;
        Resultado r;
        const QString motor = puesto == Quien::Sqlite ? QStringLiteral("sqlite") : puesto == Quien::Postgres ? QStringLiteral("postgres")
                                                                                                              : QStringLiteral("cajero");
        if (!Corre(motor, base, escritorios, segundos, r, error)) return estado.SkipWithError(error.toStdString().c_str());
        estado.SetIterationTime(segundos);
        segundosTotales += segundos;
        total.guardados += r.guardados;
        total.abandonados += r.abandonados;
        total.cargados += r.cargados;
        total.otros += r.otros;
        // Each desk's ticket stored once; the numbers from the first proposed, none twice, none missing.
        Recordset n = Lee(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT IDCOMPROBANTE), COUNT(DISTINCT NOMBRE), "
                                         "MIN(IDCOMPROBANTE), MAX(IDCOMPROBANTE) FROM V_MV_CPTE WHERE TC = 'TK'"));
        const long long filas = n.Campo(0).toLongLong(), distintos = n.Campo(1).toLongLong();
        repetidos += (filas - distintos) + (filas - n.Campo(2).toLongLong());
        if (filas > 0) {
            const long long desde = n.Campo(3).toString().mid(4, 8).toLongLong(), hasta = n.Campo(4).toString().mid(4, 8).toLongLong();
            huecos += (hasta - desde + 1 - distintos) + (desde - primero);
        }
        if (filas != r.guardados) ++repetidos;
        LiberaGDB();
    }
    BorraBasePostgresDeBanco(basePg);
    estado.counters["guardados"] = total.guardados;
    estado.counters["abandonados"] = total.abandonados;
    estado.counters["ya_cargados"] = total.cargados;
    estado.counters["otras_fallas"] = total.otros;
    estado.counters["repetidos"] = double(repetidos);
    estado.counters["huecos"] = double(huecos);
    estado.counters["docs/s"] = segundosTotales > 0 ? double(total.guardados) / segundosTotales : 0.0;
    if (total.guardados != int(estado.iterations()) * escritorios * kTickets || total.abandonados || total.cargados ||
        total.otros || repetidos || huecos)
        std::fprintf(stderr, "%d escritorios: no todo se guardó una vez y en orden\n", escritorios);
}

void Postgres(benchmark::State& estado) {
    if (qEnvironmentVariableIsEmpty("ZELQUOR_PG")) return estado.SkipWithError("sin servidor: falta ZELQUOR_PG");
    Mide(estado, Quien::Postgres);
}
void Cajero(benchmark::State& estado) {
    if (qEnvironmentVariableIsEmpty("ZELQUOR_PG")) return estado.SkipWithError("sin servidor: falta ZELQUOR_PG");
    Mide(estado, Quien::Cajero);
}
void Sqlite(benchmark::State& estado) { Mide(estado, Quien::Sqlite); }

// The argument is the number of desks.
BENCHMARK(Postgres)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(Cajero)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(Sqlite)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    banco::SinPantalla();
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kEscritorio)) return Escritorio();
    if (!banco::Corre(argc, argv)) return 1;
    return 0;
}
