// A 200-line invoice prepared into the print work table and printed to PDF through the
// program's report component on its default form (six pages), beside the floor doing the same
// work bare: the work table's rows, as the preparation writes them, inserted by statements
// prepared once and bound through the engine's own interface in one transaction, then the same
// six pages (the same texts, fonts, places and page breaks, taken once from the component's
// own layout) drawn with QPainter into the same kind of QPdfWriter.
// On a new embedded demo database; the forms are the ones beside the program.
//   ./bench_ImpresionComprobante --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QPainter>
#include <QSqlDriver>
#include <sqlite3.h>
#include <vector>
#include <cstdio>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "comun/Principal.h"
#include "comun/BaseDeBanco.h"
#include "montaje/Montaje.h"
#include "platform/report/ImpresionReportes.h"
#include "platform/report/PaginasReporte.h"
#include "platform/vb/VB.h"
#include "printing/worktable/GeneraAuxiliarComprobantes.h"

namespace {

constexpr int kLineas = 200;
const QString kId = QStringLiteral("000100000777A");

QTemporaryDir& Carpeta() {
    static QTemporaryDir c;
    return c;
}

bool Abre(QString& error) {
    static bool abierta = false;
    if (abierta) return true;
    MontaPrograma();
    ReiniciaEstadoPrograma();
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    if (!AbreBaseDeBanco(Carpeta().filePath(QStringLiteral("impresion.sqlite")), true)) {
        error = QStringLiteral("no se abrió la base");
        return false;
    }
    Conexion& c = gDB().gCnn();
    c.Execute(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, NOMBRE, "
                             "DOMICILIO, IMPORTE, IMPORTE_S_IVA, IMPORTEIVA, MONEDA, UNEGOCIO) VALUES ('FC', '") +
              kId + QStringLiteral("', 0, '0001', '00000777', 'A', '2026-12-14 00:00:00', 'Cliente de prueba', 'Belgrano 550', "
                                   "242000, 200000, 42000, '   1', '   1')"));
    for (int i = 1; i <= kLineas; ++i)
        c.Execute(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, DESCRIPCION, "
                                 "IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL) VALUES ('FC', '%1', 0, %2, "
                                 "'ART%2', 'Artículo de prueba número %2', 'UN', 2, 500, 500, 21, 1000)")
                      .arg(kId)
                      .arg(i));
    abierta = true;
    return true;
}

bool Prepara() {
    QString tc = QStringLiteral("FC"), suc = QStringLiteral("0001"), num = QStringLiteral("00000777"), letra = QStringLiteral("A"),
            comp = QStringLiteral("0"), vacio1, vacio2, vacio3, vacio4, vacio5, vacio6, vacio7;
    short lineas = 3;
    bool conserva = false;
    return GeneraAuxiliarComprobantes(tc, suc, num, letra, comp, lineas, vacio1, vacio2, vacio3, vacio4, vacio5, vacio6, vacio7,
                                      conserva);
}

const QString kSeleccion = QStringLiteral("{AUX_MV_CPTE.TC} = 'FC' AND {AUX_MV_CPTE.IDCOMPROBANTE} = '") + kId + QLatin1Char('\'');

// The desk's settings for one print of the invoice into `archivo` as `tipo`.
void Imprime(const QString& archivo, int tipo) {
    ImpresionReportes& r = gReporte();
    r.AsignaFormulas({QStringLiteral("NombreEmpresa = 'Empresa de prueba'"), QString()}, 0);
    r.DestinoSalida = r.DestinoArchivo();
    r.AsignaPropiedad(QStringLiteral("PrintFileName"), archivo);
    r.AsignaPropiedad(QStringLiteral("PrintFileType"), tipo);
    r.ImprimeReporte(QStringLiteral("FC"), {QString()}, kSeleccion, QString(), {}, {}, {},
                     QStringLiteral("Encabezado = 'ORIGINAL'"));
}

void PorElComponente(benchmark::State& estado) {
    QString error;
    if (!Abre(error)) {
        estado.SkipWithError(qPrintable(error));
        return;
    }
    const QString pdf = Carpeta().filePath(QStringLiteral("componente.pdf"));
    for (auto _ : estado) {
        if (!Prepara()) {
            estado.SkipWithError("no se preparó la factura");
            return;
        }
        try {
            Imprime(pdf, ImpresionReportes::ArchivoPdf);
        } catch (const std::exception& e) {
            estado.SkipWithError(e.what());
            return;
        }
    }
}

// One row of the work table as the engine keeps it: the columns it has a value in.
struct FilaTrabajo {
    sqlite3_stmt* insercion = nullptr;
    std::vector<std::pair<int, QByteArray>> valores;   // engine type and value's text
};

// The work table bare: the preparation's rows, read back once, written again by one statement
// per column set, prepared once.
class TablaDesnuda {
public:
    bool Lee(sqlite3* db) {
        db_ = db;
        if (sqlite3_prepare_v2(db, "DELETE FROM AUX_MV_CPTE WHERE USUARIO = ?", -1, &borra_, nullptr) != SQLITE_OK) return false;
        sqlite3_stmt* lee = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT * FROM AUX_MV_CPTE ORDER BY ID", -1, &lee, nullptr) != SQLITE_OK) return false;
        while (sqlite3_step(lee) == SQLITE_ROW) {
            FilaTrabajo f;
            QByteArray columnas, marcas;
            for (int c = 0; c < sqlite3_column_count(lee); ++c) {
                const char* nombre = sqlite3_column_name(lee, c);
                const int tipo = sqlite3_column_type(lee, c);
                if (tipo == SQLITE_NULL || qstricmp(nombre, "ID") == 0) continue;
                if (qstricmp(nombre, "USUARIO") == 0) usuario_ = reinterpret_cast<const char*>(sqlite3_column_text(lee, c));
                columnas += (columnas.isEmpty() ? "" : ",") + QByteArray(nombre);
                marcas += marcas.isEmpty() ? "?" : ",?";
                f.valores.emplace_back(tipo, QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(lee, c)),
                                                        sqlite3_column_bytes(lee, c)));
            }
            sqlite3_stmt*& st = inserciones_[columnas];
            if (!st && sqlite3_prepare_v2(db, "INSERT INTO AUX_MV_CPTE (" + columnas + ") VALUES (" + marcas + ")", -1, &st,
                                          nullptr) != SQLITE_OK)
                return false;
            f.insercion = st;
            filas_.push_back(std::move(f));
        }
        sqlite3_finalize(lee);
        return !filas_.empty();
    }
    ~TablaDesnuda() {
        sqlite3_finalize(borra_);
        for (sqlite3_stmt* st : inserciones_) sqlite3_finalize(st);
    }
    int Filas() const { return int(filas_.size()); }

    bool Escribe() {
        bool ok = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_bind_text(borra_, 1, usuario_.constData(), int(usuario_.size()), SQLITE_STATIC);
        ok = ok && sqlite3_step(borra_) == SQLITE_DONE;
        sqlite3_reset(borra_);
        for (const FilaTrabajo& f : filas_) {
            for (int i = 0; i < int(f.valores.size()); ++i) {
                const auto& [tipo, v] = f.valores[std::size_t(i)];
                if (tipo == SQLITE_INTEGER) sqlite3_bind_int64(f.insercion, i + 1, v.toLongLong());
                else if (tipo == SQLITE_FLOAT) sqlite3_bind_double(f.insercion, i + 1, v.toDouble());
                else sqlite3_bind_text(f.insercion, i + 1, v.constData(), int(v.size()), SQLITE_STATIC);
            }
            ok = ok && sqlite3_step(f.insercion) == SQLITE_DONE;
            sqlite3_reset(f.insercion);
        }
        return sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* borra_ = nullptr;
    QByteArray usuario_;
    QHash<QByteArray, sqlite3_stmt*> inserciones_;
    std::vector<FilaTrabajo> filas_;
};

// The pages bare: each piece drawn by QPainter with its font, pen and flags, in device pixels.
void DibujaDesnudas(const reporte::Paginas& p, const QString& archivo) {
    QPdfWriter pdf(archivo);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf.setResolution(600);
    pdf.setTitle(p.d->titulo);
    pdf.setCreator(QStringLiteral("Zelquor"));
    QPainter pintor(&pdf);
    pintor.setRenderHint(QPainter::Antialiasing);
    const double k = 600 / 25.4;
    const auto px = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
    for (int i = 0; i < p.d->paginas.size(); ++i) {
        if (i > 0) pdf.newPage();
        for (const reporte::Pieza& x : p.d->paginas[i].piezas) {
            if (x.tipo == reporte::Pieza::Tipo::Texto) {
                QFont letra(x.familia);
                letra.setPointSizeF(x.puntos);
                letra.setBold(x.negrita);
                letra.setItalic(x.cursiva);
                pintor.setFont(letra);
                pintor.setPen(x.color);
                pintor.drawText(px(x.rect), x.alinea | Qt::AlignTop | Qt::TextDontClip | (x.ajusta ? Qt::TextWordWrap : 0),
                                x.texto);
                continue;
            }
            QPen lapiz(x.color);
            lapiz.setWidthF(x.grosor * k);
            pintor.setPen(lapiz);
            pintor.setBrush(Qt::NoBrush);
            if (x.tipo == reporte::Pieza::Tipo::Linea) pintor.drawLine(px(x.rect).topLeft(), px(x.rect).bottomRight());
            else if (x.tipo == reporte::Pieza::Tipo::Recuadro) pintor.drawRect(px(x.rect));
        }
    }
}

// The floor: the same rows into the work table and the same six pages into the PDF, bare.
void Piso(benchmark::State& estado) {
    QString error;
    if (!Abre(error) || !Prepara()) {
        estado.SkipWithError("no se preparó la factura");
        return;
    }
    // The component's own pages, once, as its snapshot keeps them.
    const QString instantanea = Carpeta().filePath(QStringLiteral("paginas.rpt"));
    try {
        Imprime(instantanea, ImpresionReportes::ArchivoReporte);
    } catch (const std::exception& e) {
        estado.SkipWithError(e.what());
        return;
    }
    const reporte::Paginas paginas = reporte::LeeInstantanea(instantanea);
    TablaDesnuda tabla;
    if (paginas.Cantidad() != 6 || !tabla.Lee(*static_cast<sqlite3* const*>(gDB().gCnn().bd().driver()->handle().data()))) {
        estado.SkipWithError("no se leyeron las páginas o las filas");
        return;
    }
    const QString pdf = Carpeta().filePath(QStringLiteral("piso.pdf"));
    for (auto _ : estado) {
        if (!tabla.Escribe()) {
            estado.SkipWithError("no se escribieron las filas");
            return;
        }
        DibujaDesnudas(paginas, pdf);
    }
    estado.counters["filas"] = tabla.Filas();
    estado.counters["paginas"] = paginas.Cantidad();
}

BENCHMARK(PorElComponente)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Piso)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) { return banco::Principal(argc, argv); }
