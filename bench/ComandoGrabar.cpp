// The save command of the entry window ("GRABAR" on its bar, the totals window scripted and
// accepted) for an order and a delivery note of 200 and 400 lines, on a new demo SQLite
// database and (with ZELQUOR_PG) a new demo database of the PostgreSQL server logged in as its
// owner, and a demo company made as the creation command makes it logged in as its counter clerk
// (its rights and guards in force), beside the floor, all through the engine's own interface by
// statements prepared once on the same login: one set read per table the checks read (the same
// statements the checks ran), the edit audit rows the checks wrote in one transaction, and the
// rows the save writes (every table, every column; the changed columns of a changed row)
// inserted and updated in one transaction, the server's triggers firing. The header and lines
// are filled outside the timing.
//   ./bench_ComandoGrabar --benchmark_repetitions=5 [--benchmark_filter=Cajero]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <tuple>
#include <utility>

#include "entry/driver/ComandoGrabar.h"
#include "entry/lineas/EdicionVentana.h"
#include "comun/Principal.h"
#include "../tests/common/ListaAlPrecio.h"
#include "../tests/entry/save/Documento.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "comun/BaseDeBanco.h"
#include "comun/EmpresaCajero.h"
#include "comun/FilasDeGrabacion.h"
#include "comun/SentenciasDesnudas.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/VentanaDeFrm.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "montaje/Montaje.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"
#include "ui/actionbar/UtilKov.h"

namespace {

QString basePg;
banco::EmpresaCajero empresa;

// The engine, and on PostgreSQL who logs in: the database's owner or the company's clerk.
enum class Puesto { Sqlite, Postgres, Cajero };
Motor MotorDe(Puesto p) { return p == Puesto::Sqlite ? Motor::Sqlite : Motor::Postgres; }
Puesto puesto = Puesto::Sqlite;

// What no clerk may do: on the clerk's company, the server's administrator does it.
void ComoAdministrador(const QString& sql) {
    if (puesto == Puesto::Cajero) empresa.Administrador().Execute(sql);
    else gDB().EjecutaConsultaSQL(sql);
}

// The connection that writes what the benchmark sets up: the administrator's beside a clerk's
// desk, the desk's own otherwise.
Conexion& ConexionAdministrador() { return puesto == Puesto::Cajero ? empresa.Administrador() : gDB().gCnn(); }

bool Abre(Puesto p, QString& error) {
    static QTemporaryDir carpeta;
    static int bases = 0;
    LiberaGDB();
    MontaPrograma();
    ReiniciaEstadoPrograma();
    identidad::FijaCarpetaPrograma(carpeta.path());
    identidad::FijaCarpetaDatos(carpeta.path());
    puesto = p;
    gUsuarioLogeado = p == Puesto::Cajero ? QString::fromLatin1(banco::EmpresaCajero::kUsuario) : QStringLiteral("DEMO");
    gMaquinaUsuario = QStringLiteral("CAJA01|vendedor1");
    gTituloClientes = QStringLiteral("CLI");
    gTituloProveedores = QStringLiteral("PRO");
    gCantidadDecimales = QStringLiteral("2");
    gUnegocio = QStringLiteral("   1");
    if (p == Puesto::Cajero) {
        if (!empresa.Abre(error)) return false;
    } else {
        const QString archivo = carpeta.filePath(QStringLiteral("comando%1.sqlite").arg(++bases));
        if (!AbreBaseDelMotor(MotorDe(p), archivo, true, basePg, error)) return false;
    }
    // No cost-centre window waits on the stock entry's accounts.
    ComoAdministrador(QStringLiteral("UPDATE MA_CUENTAS SET USACCOSTOS = 0, CC_DIST = NULL"));
    // The lines' price is the list's, as the desk prices them: no discount to weigh.
    for (const QString& sql : ListaAlPrecioSql(prueba_grabacion::ArticulosDemo(), prueba_grabacion::kPrecioDemo)) ComoAdministrador(sql);
    return true;
}

std::unique_ptr<FrmMvVentas> Ventana(const QString& modo) {
    auto f = std::make_unique<FrmMvVentas>();
    f->parametros.pLlamadaInterna = true;
    f->parametros.gLineaDeComando = QStringLiteral("@ParametroAdicional=") + modo + QStringLiteral(";");
    f->Form_Load();
    f->Usuario().FijaDerecho(&DerechosUsuario::ModificaPrecio, true);
    f->Usuario().FijaDerecho(&DerechosUsuario::Descuentos, true);
    return f;
}

// The customer accepted in its box and `lineas` lines of the demo articles in the grid.
void Llena(FrmMvVentas& f, int lineas) {
    QLineEdit* cuenta = f.Cabecera().Caja(QStringLiteral("CUENTA"));
    cuenta->setText(QStringLiteral("CLI00001"));
    VentanaDeFrm(f).CampoValida(cuenta);
    if ((f.Cabecera().TextoCaja(QStringLiteral("NUMERO"))).trimmed().isEmpty()) f.Cabecera().AsignarNumeroComprobante(true);
    prueba_grabacion::LineasDemo(f.Controles().MSFlexGrid2, lineas);
    // Typed lines carry the article's base unit and the unit they were loaded in.
    for (int i = 1; i <= lineas; ++i)
        for (int c : {ColArt::UnidadBase, ColArt::UnidadCargada}) f.Controles().MSFlexGrid2->SetTextMatrix(i, c, QStringLiteral("UN"));
}

dlg::Guion::AccionModal AceptaTotales() {
    return [](QDialog& d) {
        int f2 = 113;
        static_cast<FrmMvVentasTotales&>(d).Form_KeyDown(f2, 0);
        return d.result();
    };
}

// What the saves of the benchmark leave (the demo database holds none of it of its own).
void Borra() {
    for (const char* sql : {"DELETE FROM V_MV_CPTE WHERE TC IN ('NP', 'RM')", "DELETE FROM V_MV_CPTEINSUMOS WHERE TC IN ('NP', 'RM')",
                            "DELETE FROM V_MV_STOCK WHERE TC = 'RM'", "DELETE FROM MV_ASIENTOS WHERE TC = 'RM'",
                            "DELETE FROM MV_ASIENTOS_NUMEROS", "DELETE FROM V_MV_CPTEACCIONES"})
        ComoAdministrador(QString::fromLatin1(sql));
}

bool Graba(FrmMvVentas& f, dlg::Guion& guion) {
    guion.RespondeModal(AceptaTotales());
    ComandoGrabar::UtilKov1_click(f.PreGrabacion(), QStringLiteral("GRABAR"));
    return !f.Edicion().HayArticulos() && guion.textos().isEmpty();
}

void PorElComando(benchmark::State& estado, Puesto p, const char* modo) {
    const int lineas = int(estado.range(0));
    QString error;
    if (!Abre(p, error)) return estado.SkipWithError(error.toStdString().c_str());
    dlg::Guion guion;
    auto f = Ventana(QString::fromLatin1(modo));
    for (auto _ : estado) {
        estado.PauseTiming();
        Llena(*f, lineas);
        estado.ResumeTiming();
        if (!Graba(*f, guion)) return estado.SkipWithError(("la grabación falló: " + guion.textos().join(" | ")).toStdString().c_str());
        estado.PauseTiming();
        Borra();
        estado.ResumeTiming();
    }
    estado.SetItemsProcessed(estado.iterations() * lineas);
}

// The statements that put every numbering row back as it stands now (the server's administrator
// runs them).
QStringList ComoEstaLaNumeracion() {
    QStringList r;
    for (const auto& [tabla, donde, clave] :
         {std::tuple{"V_TA_CPTE", "CODIGO = %L AND TALONARIO = %s", "CODIGO, TALONARIO"},
          std::tuple{"TA_COMPROBANTES", "CODIGO = %L AND SISTEMA = %L AND TALONARIO = %s", "CODIGO, SISTEMA, TALONARIO"}}) {
        QSqlQuery q(ConexionAdministrador().bd());
        q.exec(QStringLiteral("SELECT format('UPDATE %1 SET (A_ULTIMO_NRO, B_ULTIMO_NRO, C_ULTIMO_NRO, E_ULTIMO_NRO, M_ULTIMO_NRO, R_ULTIMO_NRO, "
                              "X_ULTIMO_NRO) = (%s, %s, %s, %s, %s, %s, %s) WHERE %2', "
                              "coalesce(A_ULTIMO_NRO::text, 'NULL'), coalesce(B_ULTIMO_NRO::text, 'NULL'), coalesce(C_ULTIMO_NRO::text, 'NULL'), "
                              "coalesce(E_ULTIMO_NRO::text, 'NULL'), coalesce(M_ULTIMO_NRO::text, 'NULL'), coalesce(R_ULTIMO_NRO::text, 'NULL'), "
                              "coalesce(X_ULTIMO_NRO::text, 'NULL'), %3) FROM %1")
                   .arg(QLatin1String(tabla), QLatin1String(donde), QLatin1String(clave)));
        if (q.lastError().isValid()) std::fprintf(stderr, "numeracion: %s\n", qPrintable(q.lastError().text()));
        while (q.next()) r << q.value(0).toString();
    }
    return r;
}

void PoneNumeracion(const QStringList& sentencias) {
    QSqlQuery q(ConexionAdministrador().bd());
    for (const QString& sql : sentencias)
        if (!q.exec(sql)) std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
}

// A set read of the checks: a SELECT run outside the transactions whose keys go in a list.
bool EsLecturaEnConjunto(const QString& sql) {
    return sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && sql.contains(QLatin1String(" IN ("), Qt::CaseInsensitive);
}
// A statement of the edit audit entry ("IN") of the document: written, rewritten, closed.
bool EsAuditoria(const QString& sql) {
    return sql.contains(QLatin1String("V_MV_CPTEACCIONES"), Qt::CaseInsensitive) && sql.contains(QLatin1String("'IN'"));
}

// The floor of one command save, found from a save through the command.
void PorElPiso(benchmark::State& estado, Puesto p, const char* modo) {
    const Motor motor = MotorDe(p);
    const int lineas = int(estado.range(0));
    QString error;
    if (!Abre(p, error)) return estado.SkipWithError(error.toStdString().c_str());
    dlg::Guion guion;
    auto f = Ventana(QString::fromLatin1(modo));
    // A first save names the tables written, the set reads and the audit statements; the second
    // one, between two pictures of those tables, the rows.
    QStringList tablas, lecturas, auditoria;
    {
        // ZELQUOR_BANCO_TRAZA names a file that receives every statement of that save, as built.
        banco::SentenciasEnTransaccion sentencias(qEnvironmentVariable("ZELQUOR_BANCO_TRAZA"));
        Llena(*f, lineas);
        if (!Graba(*f, guion)) return estado.SkipWithError("la grabación falló");
        tablas = banco::TablasEscritas(sentencias.ejecutadas);
        // Bare, a document is written header first: its lines then go under its own key.
        for (qsizetype i = 1; i < tablas.size(); ++i)
            if (tablas[i].compare(QLatin1String("V_MV_CPTE"), Qt::CaseInsensitive) == 0) tablas.move(i, 0);
        for (int i = 0; i < sentencias.todas.size(); ++i) {
            const QString& sql = sentencias.todas[i];
            if (!sentencias.enTransaccion[i] && EsLecturaEnConjunto(sql)) lecturas << sql;
            else if (EsAuditoria(sql)) auditoria << sql;
        }
    }
    Borra();
    banco::FilasDeGrabacion filas(motor);
    // On a clerk's login the numbering row the save moves is put back before each floor's run:
    // the server takes the document's number only as the row's next one.
    const QStringList numeracion = p == Puesto::Cajero ? ComoEstaLaNumeracion() : QStringList();
    if (!filas.Antes(tablas)) return estado.SkipWithError(filas.Error().constData());
    Llena(*f, lineas);
    QString via;
    {
        banco::SentenciasEnTransaccion sentencias;
        if (!Graba(*f, guion)) return estado.SkipWithError("la grabación falló");
        // The save's road (a clerk's login): the floor ends its rows with the same call.
        for (const QString& sql : sentencias.ejecutadas)
            if (sql.contains(QLatin1String("zq_graba_comprobante("))) via = sql;
    }
    if (p == Puesto::Cajero && via.isEmpty()) return estado.SkipWithError("la grabación no llamó a zq_graba_comprobante");
    filas.FijaCierre(via);
    if (!filas.Despues()) return estado.SkipWithError(filas.Error().constData());
    filas.Informa(modo);
    Borra();
    PoneNumeracion(numeracion);
    banco::SentenciasDesnudas leidas(motor), auditadas(motor);
    if (!leidas.Prepara(lecturas)) return estado.SkipWithError(leidas.Error().constData());
    if (!auditadas.Prepara(auditoria)) return estado.SkipWithError(auditadas.Error().constData());
    std::fprintf(stderr, "%s %d lineas: %d lecturas en conjunto, %d sentencias de auditoria\n", modo, lineas,
                 leidas.Sentencias(), auditadas.Sentencias());
    for (auto _ : estado) {
        if (!leidas.Corre(false)) return estado.SkipWithError(leidas.Error().constData());
        if (!auditadas.Corre(true)) return estado.SkipWithError(auditadas.Error().constData());
        if (!filas.Escribe()) return estado.SkipWithError(filas.Error().constData());
        estado.PauseTiming();
        Borra();
        PoneNumeracion(numeracion);
        estado.ResumeTiming();
    }
    estado.counters["filas"] = filas.Filas();
    estado.counters["lecturas"] = leidas.Sentencias();
    estado.counters["auditoria"] = auditadas.Sentencias();
    estado.SetItemsProcessed(estado.iterations() * lineas);
}

void Sqlite_PedidoComando(benchmark::State& e) { PorElComando(e, Puesto::Sqlite, "SoloNotasPedido"); }
void Sqlite_PedidoPiso(benchmark::State& e) { PorElPiso(e, Puesto::Sqlite, "SoloNotasPedido"); }
void Sqlite_RemitoComando(benchmark::State& e) { PorElComando(e, Puesto::Sqlite, "SoloRemitos"); }
void Sqlite_RemitoPiso(benchmark::State& e) { PorElPiso(e, Puesto::Sqlite, "SoloRemitos"); }
void Postgres_PedidoComando(benchmark::State& e) { PorElComando(e, Puesto::Postgres, "SoloNotasPedido"); }
void Postgres_PedidoPiso(benchmark::State& e) { PorElPiso(e, Puesto::Postgres, "SoloNotasPedido"); }
void Postgres_RemitoComando(benchmark::State& e) { PorElComando(e, Puesto::Postgres, "SoloRemitos"); }
void Postgres_RemitoPiso(benchmark::State& e) { PorElPiso(e, Puesto::Postgres, "SoloRemitos"); }
void Cajero_PedidoComando(benchmark::State& e) { PorElComando(e, Puesto::Cajero, "SoloNotasPedido"); }
void Cajero_PedidoPiso(benchmark::State& e) { PorElPiso(e, Puesto::Cajero, "SoloNotasPedido"); }
void Cajero_RemitoComando(benchmark::State& e) { PorElComando(e, Puesto::Cajero, "SoloRemitos"); }
void Cajero_RemitoPiso(benchmark::State& e) { PorElPiso(e, Puesto::Cajero, "SoloRemitos"); }

// The argument is the number of lines: 400 against 200 tells whether the cost grows linearly.
const int kLineas = banco::Tamano(200, 3);
#define BANCO_COMANDO(nombre) \
    BENCHMARK(nombre)->Arg(kLineas)->Arg(2 * kLineas)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo)
BANCO_COMANDO(Sqlite_PedidoComando);
BANCO_COMANDO(Sqlite_PedidoPiso);
BANCO_COMANDO(Sqlite_RemitoComando);
BANCO_COMANDO(Sqlite_RemitoPiso);
BANCO_COMANDO(Postgres_PedidoComando);
BANCO_COMANDO(Postgres_PedidoPiso);
BANCO_COMANDO(Postgres_RemitoComando);
BANCO_COMANDO(Postgres_RemitoPiso);
BANCO_COMANDO(Cajero_PedidoComando);
BANCO_COMANDO(Cajero_PedidoPiso);
BANCO_COMANDO(Cajero_RemitoComando);
BANCO_COMANDO(Cajero_RemitoPiso);

}  // namespace

int main(int argc, char** argv) {
    return banco::Principal(argc, argv, {.localePrograma = true, .alTerminar = [] { empresa.Borra(); }, .basePg = &basePg});
}
