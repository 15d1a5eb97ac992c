// The save command of the entry window ("GRABAR" on its bar, the totals window scripted and
// accepted) for a 200-line order and a 200-line delivery note on a new demo SQLite database,
// beside the floor: the rows such a save writes (every table, every column), inserted and
// updated by statements prepared once through the engine's own interface, in one transaction.
// The header and lines are filled outside the timing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "comun/Banco.h"
#include "../tests/entry/save/Documento.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "comun/BaseDeBanco.h"
#include "comun/FilasDeGrabacion.h"
#include "entry/startup/FrmMvVentas.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "montaje/Montaje.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"
#include "ui/actionbar/UtilKov.h"

namespace {

constexpr int kLineas = 200;

bool Abre(QString& error) {
    static QTemporaryDir carpeta;
    static int bases = 0;
    LiberaGDB();
    MontaPrograma();
    ReiniciaEstadoPrograma();
    identidad::FijaCarpetaPrograma(carpeta.path());
    identidad::FijaCarpetaDatos(carpeta.path());
    gUsuarioLogeado = QStringLiteral("DEMO");
    gMaquinaUsuario = QStringLiteral("CAJA01|vendedor1");
    gTituloClientes = QStringLiteral("CLI");
    gTituloProveedores = QStringLiteral("PRO");
    gCantidadDecimales = QStringLiteral("2");
    gUnegocio = QStringLiteral("   1");
    if (!AbreBaseDeBanco(carpeta.filePath(QStringLiteral("comando%1.sqlite").arg(++bases)), true)) {
        error = QStringLiteral("no se abrió la base");
        return false;
    }
    // No cost-centre window waits on the stock entry's accounts.
    gDB().EjecutaConsultaSQL(QStringLiteral("UPDATE MA_CUENTAS SET USACCOSTOS = 0, CC_DIST = NULL"));
    return true;
}

std::unique_ptr<FrmMvVentas> Ventana(const QString& modo) {
    auto f = std::make_unique<FrmMvVentas>();
    f->pLlamadaInterna = true;
    f->gLineaDeComando = QStringLiteral("@ParametroAdicional=") + modo + QStringLiteral(";");
    f->Form_Load();
    f->mVModificaPrecio = true;
    f->mVDescuentos = true;
    return f;
}

// The customer accepted in its box and 200 lines of the demo articles in the grid.
void Llena(FrmMvVentas& f) {
    QLineEdit* cuenta = f.Caja(QStringLiteral("CUENTA"));
    cuenta->setText(QStringLiteral("CLI00001"));
    f.CampoValida(cuenta);
    if ((f.TextoCaja(QStringLiteral("NUMERO"))).trimmed().isEmpty()) f.AsignarNumeroComprobante(true);
    prueba_grabacion::LineasDemo(f.MSFlexGrid2, kLineas);
    // Typed lines carry the article's base unit and the unit they were loaded in.
    for (int i = 1; i <= kLineas; ++i)
        for (int c : {ColArt::UnidadBase, ColArt::UnidadCargada}) f.MSFlexGrid2->SetTextMatrix(i, c, QStringLiteral("UN"));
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
        gDB().EjecutaConsultaSQL(QString::fromLatin1(sql));
}

bool Graba(FrmMvVentas& f, dlg::Guion& guion) {
    guion.RespondeModal(AceptaTotales());
    f.UtilKov1_click(QStringLiteral("GRABAR"));
    return !f.HayArticulos() && guion.textos().isEmpty();
}

void PorElComando(benchmark::State& estado, const char* modo) {
    QString error;
    if (!Abre(error)) return estado.SkipWithError(error.toStdString().c_str());
    dlg::Guion guion;
    auto f = Ventana(QString::fromLatin1(modo));
    for (auto _ : estado) {
        estado.PauseTiming();
        Llena(*f);
        estado.ResumeTiming();
        if (!Graba(*f, guion)) return estado.SkipWithError(("la grabación falló: " + guion.textos().join(" | ")).toStdString().c_str());
        estado.PauseTiming();
        Borra();
        estado.ResumeTiming();
    }
    estado.SetItemsProcessed(estado.iterations() * kLineas);
}

// The floor: the rows one save through the command wrote (every table it writes to, every
// column), inserted (and the rows it changed updated by rowid) by statements prepared once
// through the engine's own interface, in one transaction.
void PorLasFilas(benchmark::State& estado, const char* modo) {
    QString error;
    if (!Abre(error)) return estado.SkipWithError(error.toStdString().c_str());
    dlg::Guion guion;
    auto f = Ventana(QString::fromLatin1(modo));
    // A first save names the tables written; the second one, between two pictures of them, the rows.
    QStringList tablas;
    {
        // ZELQUOR_BANCO_TRAZA names a file that receives every statement of that save, as built.
        banco::SentenciasEnTransaccion sentencias(qEnvironmentVariable("ZELQUOR_BANCO_TRAZA"));
        Llena(*f);
        if (!Graba(*f, guion)) return estado.SkipWithError("la grabación falló");
        tablas = banco::TablasEscritas(sentencias.ejecutadas);
    }
    Borra();
    banco::FilasDeGrabacion filas(Motor::Sqlite);
    if (!filas.Antes(tablas)) return estado.SkipWithError(filas.Error().constData());
    Llena(*f);
    if (!Graba(*f, guion)) return estado.SkipWithError("la grabación falló");
    if (!filas.Despues()) return estado.SkipWithError(filas.Error().constData());
    filas.Informa(modo);
    Borra();
    for (auto _ : estado) {
        if (!filas.Escribe()) return estado.SkipWithError(filas.Error().constData());
        estado.PauseTiming();
        Borra();
        estado.ResumeTiming();
    }
    estado.counters["filas"] = filas.Filas();
    estado.SetItemsProcessed(estado.iterations() * kLineas);
}

void Sqlite_PedidoComando(benchmark::State& e) { PorElComando(e, "SoloNotasPedido"); }
void Sqlite_PedidoFilas(benchmark::State& e) { PorLasFilas(e, "SoloNotasPedido"); }
void Sqlite_RemitoComando(benchmark::State& e) { PorElComando(e, "SoloRemitos"); }
void Sqlite_RemitoFilas(benchmark::State& e) { PorLasFilas(e, "SoloRemitos"); }

BENCHMARK(Sqlite_PedidoComando)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_PedidoFilas)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_RemitoComando)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_RemitoFilas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    banco::SinPantalla();
    QApplication app(argc, argv);
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    if (!banco::Corre(argc, argv)) return 1;
    LiberaGDB();
    return 0;
}
