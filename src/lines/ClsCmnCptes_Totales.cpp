// The current line in the status bar, the control totals of the "Totalizador" tab and the
// painting of rows and columns.
#include <QLabel>
#include <QTabWidget>
#include <cmath>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lines/IndiceLineas.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModGrillas.h"

// Feeds the status bar with the current line and fills the control-totals grid from the three line
// grids. Each MuestraDetalle variant for a grid builds its text from the grid's current row and
// hands it to MuestraDetalle, which does nothing when the panel asked for does not exist.
// TotalizadorControl reads the line grids and writes one section per visible tab. It keeps the
// last row of the totals grid as the row being written and adds a fresh one after each, and
// PintarFila colours rows as they are completed. Article subtotals are gathered in
// gListaTotalizador, which is rebuilt whenever the article tab is visible.
void ClsCmnCptes::MuestraDetalle(const QString& Detalle, BarraEstadoPaneles& StatB, int Columna) const {
    if (QLabel* p = StatB.PanelEn(Columna)) p->setText(Detalle);
}

void ClsCmnCptes::MuestraDetalleTareas(const FlexGrid& g, BarraEstadoPaneles& StatB) const {
    MuestraDetalle(g.TextMatrix(g.Row(), ColTarea::Codigo).trimmed() + QStringLiteral(" - ") +
                       g.TextMatrix(g.Row(), ColTarea::Descripcion).trimmed(),
                   StatB, 4);
}

void ClsCmnCptes::MuestraDetalleArticulos(const FlexGrid& g, BarraEstadoPaneles& StatB, int Columna) const {
    // A grid narrower than the stock column is refused along with a row outside the grid, so both
    // panels keep their earlier text in those cases.
    if (g.Row() < 0 || g.Row() >= g.Rows() || g.Cols() <= ColArt::StockDisponible) return;
    MuestraDetalle(g.TextMatrix(g.Row(), ColArt::Codigo).trimmed() + QStringLiteral(" - ") +
                       g.TextMatrix(g.Row(), ColArt::Descripcion).trimmed(),
                   StatB, Columna);
    if (QLabel* p = StatB.Panel(QStringLiteral("Stock")))
        p->setText(QStringLiteral("Stock: ") + vb::CStr(Utilidades::ValorDoble(g.TextMatrix(g.Row(), ColArt::StockDisponible))));
}

void ClsCmnCptes::MuestraDetalleOtrosConceptos(const FlexGrid& g, BarraEstadoPaneles& StatB) const {
    MuestraDetalle(g.TextMatrix(g.Row(), ColOtro::Detalle).trimmed(), StatB, 4);
}

// Gives minutes from either form of the hours cell. With a colon the parts are read apart, so
// "2:05" gives 2 * 60 + 5 = 125. Without one the number is decimal hours, so 1.25 gives 75, and
// 0.33 gives 19.8, rounded to 20.
long long ClsCmnCptes::ConvierteHoraMinutos(const QString& texto) {
    const QString t = texto.trimmed();
    const int dosPuntos = int(t.indexOf(u':'));
    if (dosPuntos >= 0)
        return (long long)Utilidades::ValorDoble(t.left(dosPuntos)) * 60 + (long long)Utilidades::ValorDoble(t.mid(dosPuntos + 1));
    return std::llround(Utilidades::ValorDoble(t) * 60);
}

// Copies caption and visibility of each tab into plain values, in tab order, so that the overload
// doing the work needs no tab widget. The index in the list is the tab index it tests: 0 tasks, 1
// articles, 2 other concepts.
void ClsCmnCptes::TotalizadorControl(const FlexGrid& MSFlexGrid1, const FlexGrid& MSFlexGrid2,
                                     const FlexGrid& MSFlexGrid3, FlexGrid& MSFlexGrid4, const QTabWidget& SSTab1,
                                     bool AbiertoPorRubro, bool AbiertoPorTipo) const {
    QVector<Solapa> solapas;
    for (int i = 0; i < SSTab1.count(); ++i) solapas.append({SSTab1.tabText(i), SSTab1.isTabVisible(i)});
    TotalizadorControl(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, MSFlexGrid4, solapas, AbiertoPorRubro, AbiertoPorTipo);
}

void ClsCmnCptes::TotalizadorControl(const FlexGrid& MSFlexGrid1, const FlexGrid& MSFlexGrid2,
                                     const FlexGrid& MSFlexGrid3, FlexGrid& g4, const QVector<Solapa>& SSTab1,
                                     bool AbiertoPorRubro, bool AbiertoPorTipo) const {
    // A tab index beyond the list counts as hidden, so a shorter list simply leaves sections out.
    const auto visible = [&](int i) { return i < SSTab1.size() && SSTab1[i].TabVisible; };
    const auto titulo = [&](int i) { return i < SSTab1.size() ? SSTab1[i].Caption : QString(); };
    // Worked out at each call because the grid grows while it is filled; a row number taken once
    // would go on pointing at the first section.
    const auto ultima = [&] { return g4.Rows() - 1; };
    const auto escribe = [&](int col, const QString& texto) { g4.SetTextMatrix(ultima(), col, texto); };
    const auto siguiente = [&] { g4.SetRows(g4.Rows() + 1); };
    // Back to the heading row and one data row. That row is blanked because it may still hold text
    // from an earlier run.
    g4.SetRows(2);
    for (int c = 0; c < g4.Cols(); ++c) g4.SetTextMatrix(1, c, QString());

    if (visible(0)) {
        // Minutes carry into hours: two lines of 0:45 are 1:30.
        long long minutos = 0;
        int lineas = 0;
        for (int f = 1; f < MSFlexGrid1.Rows(); ++f) {
            if (MSFlexGrid1.TextMatrix(f, ColTarea::Codigo).trimmed().isEmpty()) continue;
            minutos += ConvierteHoraMinutos(MSFlexGrid1.TextMatrix(f, ColTarea::Cantidad));
            ++lineas;
        }
        // The sign is taken off before dividing. Division and remainder of -90 by 60 are -1 and
        // -30, which would print as "-1:-30", and -30 would lose its sign with a zero hour. With
        // absolute values they print as "-1:30" and "-0:30".
        const long long signo = minutos < 0 ? -1 : 1;
        escribe(ColTotal::Descripcion, titulo(0));
        escribe(ColTotal::CantidadItems, QString::number(lineas));
        // Minutes are padded to two digits, so 125 prints as "2:05".
        escribe(ColTotal::Cantidad, QStringLiteral("%1%2:%3")
                                        .arg(signo < 0 ? QStringLiteral("-") : QString())
                                        .arg(std::llabs(minutos) / 60)
                                        .arg(std::llabs(minutos) % 60, 2, 10, QLatin1Char('0')));
        PintarFila(ultima(), g4, ColorSeccion());
        siguiente();
    }

    if (visible(1)) {
        // Entry 0 has an empty key and is put there first to collect the lines whose grouping cell
        // is blank. Code below relies on it being at index 0.
        gListaTotalizador = {EntradaTotalizador{}};
        int columna = ColArt::Codigo;
        QString tabla, campo;
        // The heading group wins when both flags are set. With neither, lines are grouped by
        // article code and the empty table name switches off the description lookup.
        if (AbiertoPorRubro) {
            columna = ColArt::RubroArticulo;
            tabla = QStringLiteral("V_ta_Rubros");
            campo = QStringLiteral("IdRubro");
        } else if (AbiertoPorTipo) {
            columna = ColArt::TipoArticulo;
            tabla = QStringLiteral("V_ta_TipoArticulo");
            campo = QStringLiteral("Tipo");
        }
        double total = 0;
        int lineas = 0;
        for (int f = 1; f < MSFlexGrid2.Rows(); ++f) {
            if (MSFlexGrid2.TextMatrix(f, ColArt::Codigo).trimmed().isEmpty()) continue;
            const QString clave = MSFlexGrid2.TextMatrix(f, columna).trimmed();
            const double cantidad = Utilidades::ValorDoble(MSFlexGrid2.TextMatrix(f, ColArt::Cantidad));
            // A blank key goes straight to entry 0 without a search. A negative index means the
            // key has not appeared yet and gets its own entry, so groups come out in order of
            // first appearance.
            const int i = clave.isEmpty() ? 0 : BuscaSerieEnLista(clave);
            if (i < 0) {
                gListaTotalizador.append({clave, vb::CStr(cantidad)});
            } else {
                // Subtotals are held as text, so the stored value is parsed, added to and written
                // back. Two lines of 2 and 3 with the same key leave "5".
                gListaTotalizador[i].valor = vb::CStr(cantidad + Utilidades::ValorDoble(gListaTotalizador[i].valor));
            }
            total += cantidad;
            ++lineas;
        }
        escribe(ColTotal::Descripcion, titulo(1));
        escribe(ColTotal::CantidadItems, QString::number(lineas));
        escribe(ColTotal::Cantidad, vb::CStr(total));
        PintarFila(ultima(), g4, ColorSeccion());
        siguiente();
        // Without this test an article grid with no lines would still print a row "-" for the
        // entry put in at the start.
        if (lineas > 0) {
            for (const EntradaTotalizador& e : gListaTotalizador) {
                QString descripcion;
                if (!tabla.isEmpty()) {
                    // Characters 255 and 0 are taken out for the lookup only; the row shows the
                    // key as it was grouped.
                    const QString clave = Utilidades::QuitaCaracteres(e.clave, QString(QChar(255)) + QChar(0)).trimmed();
                    descripcion = Utilidades::ValorCampoTexto(gDB().DatosTabla(tabla, clave, QStringLiteral("Descripcion"), campo));
                }
                // Group rows read "key-description". When grouping by article code there is no
                // description, so the text ends in the hyphen.
                escribe(ColTotal::Descripcion, e.clave + u'-' + descripcion.trimmed());
                escribe(ColTotal::Cantidad, e.valor);
                PintarFila(ultima(), g4, ColorGrupo());
                siguiente();
            }
        }
    }

    // Concepts have no quantity to add up, so this section shows only its number of lines.
    if (visible(2)) {
        escribe(ColTotal::Descripcion, titulo(2));
        escribe(ColTotal::CantidadItems, QString::number(IndiceLineas::De(MSFlexGrid3).Lineas()));
        PintarFila(ultima(), g4, ColorSeccion());
        siguiente();
    }
    // The last section left an unused blank row, which becomes the closing band. With no tab
    // visible it is row 1.
    PintarFila(ultima(), g4, ColorCierre());
}

// Also makes the painted row the current one, so after the totals are filled the current row is
// the closing band.
void ClsCmnCptes::PintarFila(int Fila, FlexGrid& g, const QColor& Color) const {
    for (int c = 0; c < g.Cols(); ++c) g.SetCellBackColor(Fila, c, Color);
    g.SetRow(Fila);
}

// A bound of -1 means the grid's own limit, heading row included. In a grid of 10 rows, -1 and -1
// paint 0 to 9, while 3 and 50 paint 3 to 9. The column becomes current even when the range holds
// no row; an invalid column changes nothing.
void ClsCmnCptes::PintarColuma(int Columna, FlexGrid& g, int FilaDesde, int FilaHasta, const QColor& Color) const {
    if (Columna < 0 || Columna >= g.Cols()) return;
    const int desde = FilaDesde == -1 ? 0 : FilaDesde;
    const int hasta = FilaHasta == -1 ? g.Rows() - 1 : qMin(FilaHasta, g.Rows() - 1);
    for (int f = qMax(desde, 0); f <= hasta; ++f) g.SetCellBackColor(f, Columna, Color);
    g.SetCol(Columna);
}
