// A document filled in bulk on the embedded demo database, beside what it stands for:
//   Importa/N      N lines of a text import fed through the article grid's line entry
//   Reposicion/N   the automatic restocking (F6's run) proposing N articles under their minimum
//   Tecleado/N     the same N codes by the line-entry path, code and quantity each with its Enter
//   Linea/N        the one line fed after N - 1 lines already in the grid (line 10 against 1000)
//   Picker/N       "Consulta de Comprobantes" filled with N stored orders
//   PisoPicker/N   the picker's own statement stepped bare through Qt SQL, every column read
// Every box the window asks is answered through the dialog seam, so a run never waits on one.
//   ./bench_InsercionMasiva --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include "entry/lineas/EdicionVentana.h"
#include "../tests/entry/save/Documento.h"
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/dialecto/Dialecto.h"
#include "comun/Principal.h"
#include "comun/BaseDeBanco.h"
#include "entry/pickers/AlimentaLineas.h"
#include "entry/pickers/ConsultaCptes.h"
#include "entry/pickers/FrmConsComprobantes.h"
#include "entry/pickers/ImportacionLineas.h"
#include "entry/pickers/ModeloConsComprobantes.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/VentanaDeFrm.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lookup/Lib_ClsCons3.h"
#include "montaje/Montaje.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"

namespace {

const int kArticulos = banco::Tamano(1000, 20);
const int kPedidos = banco::Tamano(100000, 200);
// The lines imported and typed, and the grid's long one for the single line.
const int kLineas = banco::Tamano(1000, 30);
const int kVecesLinea = banco::Tamano(20, 1);
const QString kDeposito = QStringLiteral("  77");

QString Codigo(int i) { return QStringLiteral("BK%1").arg(1 + i % kArticulos, 4, 10, QLatin1Char('0')); }

class Demo {
public:
    static Demo& Una() {
        static Demo d;
        return d;
    }
    bool ok = false;
    // The orders the picker lists: the benchmark's and the demo's own.
    int pedidos = 0;
    std::unique_ptr<FrmMvVentas> ventana;
    // Boxes shown and not answered by a run (they got Cancel): a run that leaves any is not timed.
    std::unique_ptr<dlg::Guion> guion;

private:
    Demo() {
        if (!carpeta_.isValid()) return;
        identidad::FijaCarpetaPrograma(carpeta_.path());
        identidad::FijaCarpetaDatos(carpeta_.path());
        if (!AbreBaseDeBanco(carpeta_.filePath(QStringLiteral("demo.sqlite")), true)) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        gMaquinaUsuario = QStringLiteral("CAJA01|vendedor1");
        gTituloClientes = QStringLiteral("CLI");
        gTituloProveedores = QStringLiteral("PRO");
        gCantidadDecimales = QStringLiteral("2");
        gUnegocio = QStringLiteral("   1");
        if (!Datos()) return;
        guion = std::make_unique<dlg::Guion>();
        ventana = std::make_unique<FrmMvVentas>();
        ventana->parametros.pLlamadaInterna = true;
        ventana->parametros.gLineaDeComando = QStringLiteral("@ParametroAdicional=SoloNotasPedido;");
        ventana->Form_Load();
        ventana->Usuario().FijaDerecho(&DerechosUsuario::ModificaPrecio, true);
        ventana->Usuario().FijaDerecho(&DerechosUsuario::Descuentos, true);
        ventana->show();
        QApplication::processEvents();
        // The header the clerk fills first: the order's customer and the warehouse restocked.
        QLineEdit* cuenta = ventana->Cabecera().Caja(QStringLiteral("CUENTA"));
        cuenta->setText(QStringLiteral("CLI00001"));
        VentanaDeFrm(*ventana).CampoValida(cuenta);
        ventana->Cabecera().FijaCaja(QStringLiteral("IdDeposito"), kDeposito);
        ventana->Cabecera().FijaCaja(QStringLiteral("IdLista"), QString());
        ok = ventana->corrida.cargaCompleta && guion->mostrados().isEmpty();
        if (!ok)
            for (const dlg::Mostrado& m : guion->mostrados())
                std::fprintf(stderr, "al abrir: %s %s\n", qPrintable(m.tipo), qPrintable(m.texto));
    }
    // The articles BK0001.. (copies of a demo article, no bar codes), each under its minimum in
    // the warehouse, and the stored orders the picker lists (numbered in a point of sale the demo
    // has none of).
    bool Datos() {
        QSqlDatabase bd = gDB().gCnn().bd();
        QSqlQuery q(bd);
        bd.transaction();
        bool bien = q.exec(QStringLiteral("CREATE TEMP TABLE MOLDE_A AS SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0001'")) &&
                    q.exec(QStringLiteral("UPDATE MOLDE_A SET CODIGOBARRA = NULL, CODIGOBARRADUN = NULL, CODIGOBARRA1 = NULL, "
                                          "CODIGOBARRA2 = NULL, CODIGOBARRA3 = NULL, CODIGOBARRA4 = NULL")) &&
                    q.exec(QStringLiteral("CREATE TEMP TABLE MOLDE_P AS SELECT * FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART0001'"));
        for (int i = 0; bien && i < kArticulos; ++i) {
            const QString c = Codigo(i);
            bien = q.exec(QStringLiteral("UPDATE MOLDE_A SET IDARTICULO = '%1'").arg(c)) &&
                   q.exec(QStringLiteral("INSERT INTO V_MA_ARTICULOS SELECT * FROM MOLDE_A")) &&
                   q.exec(QStringLiteral("UPDATE MOLDE_P SET IDARTICULO = '%1'").arg(c)) &&
                   q.exec(QStringLiteral("INSERT INTO V_MA_PRECIOS SELECT * FROM MOLDE_P")) &&
                   q.exec(QStringLiteral("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO) "
                                         "VALUES ('%1', '%2', 10, 20)")
                              .arg(c, kDeposito));
        }
        if (bien) {
            q.prepare(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, FECHA, IMPORTE, "
                                     "FINALIZADA, ANULADA, COMPLEMENTARIO, BLOQUEADA) VALUES ('NP', ?, 0, 'CLI00001', ?, "
                                     "'2024-03-01 00:00:00', 150.5, 0, 0, 0, 0)"));
            for (int i = 0; bien && i < kPedidos; ++i) {
                q.addBindValue(QStringLiteral("9999%1X").arg(i + 1, 8, 10, QLatin1Char('0')));
                q.addBindValue(QStringLiteral("CLIENTE %1").arg(i % 977));
                bien = q.exec();
            }
        }
        if (bien) bien = q.exec(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP'")) && q.next();
        if (!bien) {
            std::fprintf(stderr, "datos: %s: %s\n", qPrintable(q.lastError().text()), qPrintable(q.lastQuery()));
            bd.rollback();
            return false;
        }
        pedidos = q.value(0).toInt();
        return bd.commit();
    }
    QTemporaryDir carpeta_;
};

// An empty document.
void Vacia(FrmMvVentas& f) {
    FlexGrid& g = *f.Controles().MSFlexGrid2;
    g.SetRows(2);
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(1, c, QString());
}

// Skips the benchmark when the database did not open or a run left a box unanswered.
bool Listo(benchmark::State& s) {
    Demo& d = Demo::Una();
    if (!d.ok) s.SkipWithError("no database");
    return d.ok;
}
bool SinCuadros(benchmark::State& s, qsizetype antes) {
    Demo& d = Demo::Una();
    if (d.guion->faltantes() == 0 && d.guion->pendientes() == 0) return true;
    for (const dlg::Mostrado& m : d.guion->mostrados().mid(antes))
        std::fprintf(stderr, "cuadro: %s %s\n", qPrintable(m.tipo), qPrintable(m.texto));
    s.SkipWithError("a box was left unanswered");
    return false;
}
// Untimed, before each run: the document emptied, what the run must have answered scripted.
// Returns the count of boxes shown so far (SinCuadros' `antes`).
qsizetype Empieza(benchmark::State& s, FrmMvVentas& f, const std::function<void(dlg::Guion&)>& respuestas = {}) {
    s.PauseTiming();
    Vacia(f);
    dlg::Guion& guion = *Demo::Una().guion;
    const qsizetype antes = guion.mostrados().size();
    if (respuestas) respuestas(guion);
    s.ResumeTiming();
    return antes;
}
int Filas(FrmMvVentas& f) {
    int n = 0;
    for (int r = 1; r < f.Controles().MSFlexGrid2->Rows(); ++r)
        if (!f.Controles().MSFlexGrid2->TextMatrix(r, ColArt::Codigo).trimmed().isEmpty()) ++n;
    return n;
}

void Importa(benchmark::State& s) {
    if (!Listo(s)) return;
    Demo& d = Demo::Una();
    const int n = int(s.range(0));
    QByteArray archivo;
    for (int i = 0; i < n; ++i) archivo += (Codigo(i) + QStringLiteral("\t\t%1\r\n").arg(1 + i % 7)).toLatin1();
    const LecturaImportacion lectura = LeeLineasImportacion(archivo, QStringLiteral("CDC"), QStringLiteral("\t"));
    FrmMvVentas& f = *d.ventana;
    for (auto _ : s) {
        const qsizetype antes = Empieza(s, f);
        const std::unique_ptr<EntradaDeLineas> entrada = f.Edicion().EntradaDeLote();
        const ResultadoImportacion r = ImportaLineas(*entrada, lectura, f.FNTC());
        if (!SinCuadros(s, antes)) return;
        if (r.aceptadas != n) return s.SkipWithError("lines refused");
    }
    s.counters["lineas"] = n;
}

// F6's automatic run: the option picked, confirmed, the closing message taken.
void Reposicion(benchmark::State& s) {
    if (!Listo(s)) return;
    Demo& d = Demo::Una();
    FrmMvVentas& f = *d.ventana;
    for (auto _ : s) {
        const qsizetype antes = Empieza(s, f, [](dlg::Guion& g) {
            g.RespondeModal(Lib_ClsCons3::EligeFila(0)).Responde(dlg::vbYes).Responde(dlg::vbOK);
        });
        f.Bloqueos().mCancelaReposicion = false;
        f.Edicion().InsertaArticulosReposicion();
        if (!SinCuadros(s, antes)) return;
        if (Filas(f) != kArticulos) return s.SkipWithError("articles left out");
    }
    s.counters["lineas"] = kArticulos;
}

// Code and quantity into the row's cells through the editor, each with its Enter.
void Teclea(FrmMvVentas& f, const QString& codigo, const QString& cantidad) {
    FlexGrid& g = *f.Controles().MSFlexGrid2;
    const int fila = g.Rows() - 1;
    for (const auto& [col, texto] : {std::pair{0, codigo}, std::pair{int(ColArt::Cantidad), cantidad}}) {
        g.SetRow(fila);
        g.SetCol(col);
        f.Edicion().Grilla_DblClick(2);
        f.Controles().txtEdit2->setText(texto);
        int enter = 13;
        f.Edicion().Editor_KeyDown(2, enter, 0);
    }
    if (!g.TextMatrix(g.Rows() - 1, 0).trimmed().isEmpty()) g.SetRows(g.Rows() + 1);
}

void Tecleado(benchmark::State& s) {
    if (!Listo(s)) return;
    Demo& d = Demo::Una();
    const int n = int(s.range(0));
    FrmMvVentas& f = *d.ventana;
    for (auto _ : s) {
        const qsizetype antes = Empieza(s, f);
        for (int i = 0; i < n; ++i) Teclea(f, Codigo(i), QString::number(1 + i % 7));
        if (!SinCuadros(s, antes)) return;
        if (Filas(f) != n) return s.SkipWithError("lines refused");
    }
    s.counters["lineas"] = n;
}

// The cost of one fed line where the grid already holds N - 1.
void Linea(benchmark::State& s) {
    if (!Listo(s)) return;
    Demo& d = Demo::Una();
    const int n = int(s.range(0));
    FrmMvVentas& f = *d.ventana;
    for (auto _ : s) {
        s.PauseTiming();
        prueba_grabacion::LineasDemo(f.Controles().MSFlexGrid2, n - 1);
        f.Controles().MSFlexGrid2->SetRows(n + 1);
        for (int c = 0; c < f.Controles().MSFlexGrid2->Cols(); ++c) f.Controles().MSFlexGrid2->SetTextMatrix(n, c, QString());
        const qsizetype antes = d.guion->mostrados().size();
        const std::unique_ptr<EntradaDeLineas> entrada = f.Edicion().EntradaDeLote();
        LoteDeLineas lote(*entrada, ModoLote{});
        s.ResumeTiming();
        const FinLinea fin = lote.Alimenta({Codigo(n), QString(), QStringLiteral("3")});
        s.PauseTiming();
        lote.Cierra();
        s.ResumeTiming();
        if (!SinCuadros(s, antes)) return;
        if (fin != FinLinea::Aceptada) return s.SkipWithError("line refused");
    }
}

void Picker(benchmark::State& s) {
    if (!Listo(s)) return;
    Demo& d = Demo::Una();
    for (auto _ : s) {
        const qsizetype antes = d.guion->mostrados().size();
        FrmConsComprobantes w;
        w.TC = QStringLiteral("NP");
        w.Form_Load();
        if (!SinCuadros(s, antes)) return;
        if (w.Modelo()->rowCount() != d.pedidos) return s.SkipWithError("orders left out");
        s.PauseTiming();
        w.Unload();
        s.ResumeTiming();
    }
    s.counters["filas"] = kPedidos;
}

void PisoPicker(benchmark::State& s) {
    if (!Listo(s)) return;
    PedidoConsultaCptes p;
    p.codigo = QStringLiteral("NP");
    Conexion& c = gDB().gCnn();
    const QString sql = TraduceSQL(SentenciaConsultaCptes(gDB(), p), Motor::Sqlite, [&c] { return c.ColumnasFecha(); });
    for (auto _ : s) {
        QSqlQuery q(gDB().gCnn().bd());
        q.setForwardOnly(true);
        if (!q.exec(sql)) return s.SkipWithError("statement failed");
        int filas = 0;
        while (q.next()) {
            const QSqlRecord r = q.record();
            for (int c = 0; c < r.count(); ++c) benchmark::DoNotOptimize(q.value(c));
            ++filas;
        }
        if (filas != Demo::Una().pedidos) return s.SkipWithError("orders left out");
    }
    s.counters["filas"] = kPedidos;
}

BENCHMARK(Importa)->Arg(kLineas)->Unit(benchmark::kMillisecond)->Iterations(1)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Reposicion)->Arg(kArticulos)->Unit(benchmark::kMillisecond)->Iterations(1)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Tecleado)->Arg(kLineas)->Unit(benchmark::kMillisecond)->Iterations(1)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Linea)->Arg(10)->Arg(kLineas)->Unit(benchmark::kMillisecond)->Iterations(kVecesLinea)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Picker)->Arg(kPedidos)->Unit(benchmark::kMillisecond)->Iterations(1)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(PisoPicker)->Arg(kPedidos)->Unit(benchmark::kMillisecond)->Iterations(1)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) {
    return banco::Principal(argc, argv, {.montaPrograma = true, .alTerminar = [] {
                                             Demo::Una().ventana.reset();
                                             Demo::Una().guion.reset();
                                         }});
}
