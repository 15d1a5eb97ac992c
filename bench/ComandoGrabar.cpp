// The save command of the entry window ("GRABAR" on its bar, the totals window scripted and
// accepted) for a 200-line order and a 200-line delivery note on a new demo SQLite database,
// beside the floor: the rows such a save writes (every table, every column), inserted and
// updated by statements prepared once through the engine's own interface, in one transaction.
// The header and lines are filled outside the timing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QFile>
#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

#include "../tests/grabacion/Documento.h"
#include "access/Conexion.h"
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

// The rows of one table a save wrote: new rows, and rows it changed (by rowid) with their
// values after the save.
struct FilasTabla {
    QString tabla;
    QStringList columnas;                          // without an INTEGER PRIMARY KEY (the engine numbers it)
    QVector<QVector<QVariant>> nuevas;             // one value per column
    QVector<QPair<qlonglong, QVector<QVariant>>> cambiadas;  // rowid and every column
};

sqlite3* Manejador() {
    const QVariant v = gDB().gCnn().bd().driver()->handle();
    return *static_cast<sqlite3* const*>(v.data());
}

using Fotografia = QHash<qlonglong, QVector<QVariant>>;

QStringList ColumnasEscritas(const QString& tabla) {
    QSqlQuery q(gDB().gCnn().bd());
    q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabla));
    QStringList columnas;
    int claves = 0;
    QString entera;
    while (q.next()) {
        columnas << q.value(1).toString();
        if (q.value(5).toInt() > 0) {
            ++claves;
            if (q.value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) entera = q.value(1).toString();
        }
    }
    if (claves == 1 && !entera.isEmpty()) columnas.removeAll(entera);
    return columnas;
}

Fotografia Fotografia_(const QString& tabla, const QStringList& columnas) {
    QStringList citadas;
    for (const QString& c : columnas) citadas << QLatin1Char('"') + c + QLatin1Char('"');
    QSqlQuery q(gDB().gCnn().bd());
    q.exec(QStringLiteral("SELECT rowid, %1 FROM \"%2\"").arg(citadas.join(QLatin1String(", ")), tabla));
    Fotografia f;
    while (q.next()) {
        QVector<QVariant> fila;
        for (int c = 1; c <= columnas.size(); ++c) fila << q.value(c);
        f.insert(q.value(0).toLongLong(), fila);
    }
    return f;
}

void Liga(sqlite3_stmt* st, int i, const QVariant& v) {
    if (v.isNull()) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong: sqlite3_bind_int64(st, i, v.toLongLong()); break;
        case QMetaType::Double: sqlite3_bind_double(st, i, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
}

// The floor: the rows one save through the command wrote (every table, every column), inserted
// (and the rows it changed updated by rowid) by statements prepared once through the engine's
// own interface, in one transaction.
void PorLasFilas(benchmark::State& estado, const char* modo) {
    QString error;
    if (!Abre(error)) return estado.SkipWithError(error.toStdString().c_str());
    dlg::Guion guion;
    auto f = Ventana(QString::fromLatin1(modo));
    // A first save names the tables written; the second one, between two pictures of them, the rows.
    QStringList ejecutadas;
    bool dentro = false;
    // ZELQUOR_BANCO_TRAZA names a file that receives every statement of that save, as built.
    QFile traza(qEnvironmentVariable("ZELQUOR_BANCO_TRAZA"));
    if (!traza.fileName().isEmpty()) traza.open(QIODevice::WriteOnly | QIODevice::Truncate);
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        if (traza.isOpen()) traza.write(s.construida.simplified().toUtf8() + '\n');
        const QString e = s.ejecutada.trimmed().toUpper();
        if (e.startsWith(QLatin1String("BEGIN"))) dentro = true;
        else if (e == u"COMMIT" || e == u"ROLLBACK") dentro = false;
        else if (dentro) ejecutadas << s.ejecutada;
    });
    Llena(*f);
    const bool ok = Graba(*f, guion);
    Conexion::FijaGancho({});
    if (!ok) return estado.SkipWithError("la grabación falló");
    Borra();
    QVector<FilasTabla> tablas;
    QVector<Fotografia> antes;
    for (const QString& t : banco::TablasEscritas(ejecutadas)) {
        tablas.push_back({t, ColumnasEscritas(t), {}, {}});
        antes.push_back(Fotografia_(t, tablas.back().columnas));
    }
    Llena(*f);
    if (!Graba(*f, guion)) return estado.SkipWithError("la grabación falló");
    int filas = 0;
    for (int i = 0; i < tablas.size(); ++i) {
        const Fotografia despues = Fotografia_(tablas[i].tabla, tablas[i].columnas);
        for (auto it = despues.cbegin(); it != despues.cend(); ++it) {
            const auto previa = antes[i].constFind(it.key());
            if (previa == antes[i].cend()) tablas[i].nuevas << it.value();
            else if (previa.value() != it.value()) tablas[i].cambiadas << qMakePair(it.key(), it.value());
        }
        filas += int(tablas[i].nuevas.size() + tablas[i].cambiadas.size());
        std::fprintf(stderr, "%s %s: %d nuevas, %d cambiadas\n", modo, qPrintable(tablas[i].tabla), int(tablas[i].nuevas.size()),
                     int(tablas[i].cambiadas.size()));
    }
    Borra();
    sqlite3* s = Manejador();
    struct Preparadas {
        sqlite3_stmt* inserta = nullptr;
        sqlite3_stmt* cambia = nullptr;
    };
    QVector<Preparadas> preparadas(tablas.size());
    const auto Prepara = [&](const QString& sql, sqlite3_stmt** st) {
        const QByteArray u = sql.toUtf8();
        return sqlite3_prepare_v2(s, u.constData(), int(u.size()), st, nullptr) == SQLITE_OK;
    };
    bool listas = true;
    for (int i = 0; i < tablas.size(); ++i) {
        QStringList citadas, asignadas, marcas;
        for (const QString& c : tablas[i].columnas) {
            citadas << QLatin1Char('"') + c + QLatin1Char('"');
            asignadas << QLatin1Char('"') + c + QStringLiteral("\" = ?");
            marcas << QStringLiteral("?");
        }
        if (!tablas[i].nuevas.isEmpty())
            listas &= Prepara(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                  .arg(tablas[i].tabla, citadas.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))),
                              &preparadas[i].inserta);
        if (!tablas[i].cambiadas.isEmpty())
            listas &= Prepara(QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid = ?")
                                  .arg(tablas[i].tabla, asignadas.join(QLatin1String(", "))),
                              &preparadas[i].cambia);
    }
    const auto Termina = [&] {
        for (const Preparadas& p : preparadas) {
            sqlite3_finalize(p.inserta);
            sqlite3_finalize(p.cambia);
        }
    };
    if (!listas) {
        Termina();
        return estado.SkipWithError(sqlite3_errmsg(s));
    }
    for (auto _ : estado) {
        sqlite3_exec(s, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        bool bien = true;
        for (int i = 0; i < tablas.size(); ++i) {
            for (const QVector<QVariant>& fila : tablas[i].nuevas) {
                sqlite3_stmt* st = preparadas[i].inserta;
                for (int c = 0; c < fila.size(); ++c) Liga(st, c + 1, fila[c]);
                bien &= sqlite3_step(st) == SQLITE_DONE;
                sqlite3_reset(st);
            }
            for (const auto& [rowid, fila] : tablas[i].cambiadas) {
                sqlite3_stmt* st = preparadas[i].cambia;
                for (int c = 0; c < fila.size(); ++c) Liga(st, c + 1, fila[c]);
                sqlite3_bind_int64(st, int(fila.size()) + 1, rowid);
                bien &= sqlite3_step(st) == SQLITE_DONE;
                sqlite3_reset(st);
            }
        }
        sqlite3_exec(s, "COMMIT", nullptr, nullptr, nullptr);
        if (!bien) {
            Termina();
            return estado.SkipWithError(sqlite3_errmsg(s));
        }
        estado.PauseTiming();
        Borra();
        estado.ResumeTiming();
    }
    Termina();
    estado.counters["filas"] = filas;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LiberaGDB();
    return 0;
}
