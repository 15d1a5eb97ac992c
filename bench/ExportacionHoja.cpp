// Writing a workbook of 100,000 rows by 6 columns as the query export writes it (a text, a
// whole number, two amounts with their format, a date with its column format, a text; every
// other row grey) through the workbook class, beside the floor: the same cells and formats
// written with libxlsxwriter alone in constant memory. The goal is at most twice the floor.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include "platform/sheet/LibroHoja.h"

namespace {

constexpr int kFilas = 100000;

QString Codigo(int i) { return QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')); }

void LibroDeLaExportacion(benchmark::State& estado) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("b.xlsx"));
    const QDate base(2024, 1, 1);
    for (auto _ : estado) {
        hoja::LibroHoja l;
        l.Abre(ruta, 2);
        for (int c = 1; c <= 6; ++c) {
            l.Borde(1, c);
            l.Relleno(1, c, 5);
            l.ColorLetra(1, c, 16777215);
            l.Negrita(1, c);
            l.Texto(1, c, QStringLiteral("CAMPO%1").arg(c));
        }
        l.FormatoColumna(5, QStringLiteral("dd/mm/yyyy"));
        for (int f = 2; f <= kFilas + 1; ++f) {
            const bool gris = f % 2 == 1;
            if (gris)
                for (int c = 1; c <= 6; ++c) l.Relleno(f, c, 15);
            l.Texto(f, 1, Codigo(f));
            l.Numero(f, 2, f);
            l.FormatoNumero(f, 3, QStringLiteral("#,##0.00"));
            l.Numero(f, 3, f * 1.25);
            l.FormatoNumero(f, 4, QStringLiteral("#,##0.00"));
            l.Numero(f, 4, f * 0.5);
            l.Fecha(f, 5, base.addDays(f % 365));
            l.Texto(f, 6, QStringLiteral("descripcion"));
        }
        if (!l.Guarda()) estado.SkipWithError(l.Error().toUtf8().constData());
    }
}

void SoloLibxlsxwriter(benchmark::State& estado) {
    QTemporaryDir dir;
    const QByteArray ruta = QFile::encodeName(dir.filePath(QStringLiteral("p.xlsx")));
    const QDate base(2024, 1, 1), cero(1899, 12, 30);
    for (auto _ : estado) {
        lxw_workbook_options o = {};
        o.constant_memory = LXW_TRUE;
        lxw_workbook* wb = workbook_new_opt(ruta.constData(), &o);
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        workbook_add_worksheet(wb, nullptr);
        lxw_format* cab = workbook_add_format(wb);
        format_set_border(cab, LXW_BORDER_THIN);
        format_set_pattern(cab, LXW_PATTERN_SOLID);
        format_set_bg_color(cab, 0x0000FF);
        format_set_font_color(cab, 0xFFFFFF);
        format_set_bold(cab);
        auto formato = [&](bool gris, const char* numero) {
            lxw_format* f = workbook_add_format(wb);
            if (gris) {
                format_set_pattern(f, LXW_PATTERN_SOLID);
                format_set_bg_color(f, 0xC0C0C0);
            }
            if (numero) format_set_num_format(f, numero);
            return f;
        };
        lxw_format* grisF = formato(true, nullptr);
        lxw_format* grisM = formato(true, "#,##0.00");
        lxw_format* grisD = formato(true, "dd/mm/yyyy");
        lxw_format* blancoM = formato(false, "#,##0.00");
        lxw_format* blancoD = formato(false, "dd/mm/yyyy");
        for (int c = 0; c < 6; ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), QStringLiteral("CAMPO%1").arg(c + 1).toUtf8().constData(), cab);
        for (int f = 2; f <= kFilas + 1; ++f) {
            const bool gris = f % 2 == 1;
            const lxw_row_t r = lxw_row_t(f - 1);
            worksheet_write_string(ws, r, 0, Codigo(f).toUtf8().constData(), gris ? grisF : nullptr);
            worksheet_write_number(ws, r, 1, f, gris ? grisF : nullptr);
            worksheet_write_number(ws, r, 2, f * 1.25, gris ? grisM : blancoM);
            worksheet_write_number(ws, r, 3, f * 0.5, gris ? grisM : blancoM);
            worksheet_write_number(ws, r, 4, double(cero.daysTo(base.addDays(f % 365))), gris ? grisD : blancoD);
            worksheet_write_string(ws, r, 5, "descripcion", gris ? grisF : nullptr);
        }
        if (workbook_close(wb) != LXW_NO_ERROR) estado.SkipWithError("workbook_close");
    }
}

BENCHMARK(LibroDeLaExportacion)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(SoloLibxlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(false);

}  // namespace

BENCHMARK_MAIN();
