// A query of 100,000 rows by 6 columns (a code, a whole number, two amounts, a date, a text)
// exported to a workbook through the desk's query export (`ExportaConsultaExcel`, saved under a
// name, its banner included), beside the floor: the same query read through the engine's own
// interface and the same cells, formats and widths written with libxlsxwriter alone in constant
// memory. The goal is at most twice the floor. On a new embedded database.
//   ./bench_ExportacionHoja --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstring>
#include <sqlite3.h>

#include <xlsxwriter.h>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "comun/BaseDeBanco.h"
#include "comun/Principal.h"
#include "grid/ModExportarExcel.h"

namespace {

const int kFilas = banco::Tamano(100000, 500);
const int kVeces = banco::Tamano(3, 1);
const QString kConsulta = QStringLiteral("SELECT * FROM BANCO_EXPORTA ORDER BY ID");

QTemporaryDir& Carpeta() {
    static QTemporaryDir c;
    return c;
}

sqlite3* Manejador() { return *static_cast<sqlite3* const*>(gDB().gCnn().bd().driver()->handle().data()); }

// The table, written once through the engine: dates as the program stores them.
bool Abre() {
    static bool abierta = false;
    if (abierta) return true;
    if (!AbreBaseDeBanco(Carpeta().filePath(QStringLiteral("exportacion.sqlite")), false)) return false;
    sqlite3* db = Manejador();
    if (sqlite3_exec(db,
                     "CREATE TABLE BANCO_EXPORTA (ID INTEGER PRIMARY KEY AUTOINCREMENT, CODIGO VARCHAR(20) COLLATE CI_AS, "
                     "CANTIDAD INTEGER, PRECIO DECIMAL(18,2), COSTO DECIMAL(18,2), FECHA DATETIME, "
                     "DESCRIPCION VARCHAR(60) COLLATE CI_AS); BEGIN",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO BANCO_EXPORTA (CODIGO, CANTIDAD, PRECIO, COSTO, FECHA, DESCRIPCION) VALUES (?,?,?,?,?,?)",
                       -1, &st, nullptr);
    const QDate base(2024, 1, 1);
    for (int i = 1; i <= kFilas; ++i) {
        const QByteArray codigo = QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray fecha = base.addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        sqlite3_bind_text(st, 1, codigo.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, i);
        sqlite3_bind_double(st, 3, i * 1.25);
        sqlite3_bind_double(st, 4, i * 0.5);
        sqlite3_bind_text(st, 5, fecha.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 6, "descripcion", -1, SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_DONE) return false;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    abierta = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    return abierta;
}

void PorLaExportacion(benchmark::State& estado) {
    if (!Abre()) return estado.SkipWithError("no se abrió la base");
    const QString ruta = Carpeta().filePath(QStringLiteral("exportacion.xlsx"));
    for (auto _ : estado) {
        QFile::remove(ruta);
        exportar::ExportaConsultaExcel(kConsulta, false, QString(), QString(), ruta);
        if (!QFile::exists(ruta)) return estado.SkipWithError("no se escribió el libro");
    }
}

// The floor: the query stepped through the engine, each value written as the export writes its
// kind (header row, every other row grey, the decimal columns with the amount format, dates as
// serial days with the date format, the columns fitted to their longest text at the end).
void Piso(benchmark::State& estado) {
    if (!Abre()) return estado.SkipWithError("no se abrió la base");
    sqlite3* db = Manejador();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kConsulta.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return estado.SkipWithError("no se preparó la consulta");
    const QByteArray ruta = QFile::encodeName(Carpeta().filePath(QStringLiteral("piso.xlsx")));
    const QDate cero(1899, 12, 30);
    for (auto _ : estado) {
        lxw_workbook_options o = {};
        o.constant_memory = LXW_TRUE;
        lxw_workbook* wb = workbook_new_opt(ruta.constData(), &o);
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        workbook_add_worksheet(wb, nullptr);
        lxw_format* cab = workbook_add_format(wb);
        format_set_pattern(cab, LXW_PATTERN_SOLID);
        format_set_bg_color(cab, 0x0000FF);
        format_set_font_color(cab, 0xFFFFFF);
        format_set_bold(cab);
        format_set_border(cab, LXW_BORDER_THIN);
        auto formato = [&](bool gris, const char* numero) {
            lxw_format* f = workbook_add_format(wb);
            if (numero) format_set_num_format(f, numero);
            if (gris) {
                format_set_pattern(f, LXW_PATTERN_SOLID);
                format_set_bg_color(f, 0xC0C0C0);
            }
            return f;
        };
        lxw_format* const grisF = formato(true, nullptr);
        const std::array<lxw_format*, 2> fecha{formato(false, "dd/mm/yyyy"), formato(true, "dd/mm/yyyy")};
        const std::array<lxw_format*, 2> monto{formato(false, "#,##0.00"), formato(true, "#,##0.00")};
        const int columnas = sqlite3_column_count(st) - 1;   // the key "ID" is not exported
        std::array<int, 8> largos{};
        std::array<bool, 8> importe{};
        for (int c = 0; c < columnas; ++c) {
            const char* nombre = sqlite3_column_name(st, c + 1);
            worksheet_write_string(ws, 0, lxw_col_t(c), nombre, cab);
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 500 / 90.0, nullptr);
            largos[c] = int(std::strlen(nombre));
            importe[c] = QByteArray(sqlite3_column_decltype(st, c + 1)).startsWith("DECIMAL");
        }
        for (lxw_row_t r = 1; sqlite3_step(st) == SQLITE_ROW; ++r) {
            const bool gris = r % 2 == 0;
            lxw_format* const f = gris ? grisF : nullptr;
            for (int c = 0; c < columnas; ++c) {
                const lxw_col_t k = lxw_col_t(c);
                switch (sqlite3_column_type(st, c + 1)) {
                case SQLITE_INTEGER:
                case SQLITE_FLOAT: {
                    const double v = sqlite3_column_double(st, c + 1);
                    worksheet_write_number(ws, r, k, v, importe[c] ? monto[gris] : f);
                    largos[c] = std::max<int>(largos[c], QString::number(v).size());
                    break;
                }
                default: {
                    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c + 1));
                    const QDate d = QDate::fromString(QString::fromLatin1(t, 10), Qt::ISODate);
                    if (d.isValid()) {
                        worksheet_write_number(ws, r, k, double(cero.daysTo(d)), fecha[gris]);
                        largos[c] = std::max(largos[c], 10);
                    } else {
                        worksheet_write_string(ws, r, k, t, f);
                        largos[c] = std::max(largos[c], sqlite3_column_bytes(st, c + 1));
                    }
                }
                }
            }
        }
        sqlite3_reset(st);
        for (int c = 0; c < columnas; ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::min(largos[c] + 1.43, 255.0), nullptr);
        if (workbook_close(wb) != LXW_NO_ERROR) return estado.SkipWithError("workbook_close");
    }
    sqlite3_finalize(st);
}

BENCHMARK(PorLaExportacion)->Unit(benchmark::kMillisecond)->Iterations(kVeces)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Piso)->Unit(benchmark::kMillisecond)->Iterations(kVeces)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) { return banco::Principal(argc, argv, {.localePrograma = true, .montaPrograma = true}); }
