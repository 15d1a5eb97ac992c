// What the clerk sees while typing lines in the entry window: the line's labels and the status
// bar after each cell move, each shown on screen once the key's events have run; and the whole
// window on screen after every key the same as drawn afresh, so that nothing that paints only
// what a key changed leaves anything stale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyleHints>
#include <QTableView>
#include <QTest>

#include "common/Captura.h"
#include "common/Pantalla.h"
#include "common/VentanaVentas.h"
#include "entry/startup/FrmMvVentas.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/BarraEstadoPaneles.h"

namespace {

class LineasEnPantalla_ : public VentanaConTeclado {
protected:
    void SetUp() override {
        VentanaConTeclado::SetUp();
        // A blinking caret would make the screen and a fresh drawing differ by its phase.
        parpadeo_ = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    void TearDown() override {
        QGuiApplication::styleHints()->setCursorFlashTime(parpadeo_);
        VentanaConTeclado::TearDown();
    }
    FrmMvVentas& AbreEnArticulos() {
        Abre();
        Muestra();
        ConDerechosDePrecio();
        EnLineasDeArticulos();
        pantalla::Asienta();
        return *ventana;
    }
    FlexGrid& Grilla() { return *ventana->Controles().MSFlexGrid2; }
    // A widget on screen and drawn afresh. Below its last row a grid view draws its column lines
    // one pixel further when it paints all of it than when it paints some rows: that strip of the
    // article grid is left out of both.
    QImage EnPantalla(QWidget* w) { return SinFondoDeGrilla(pantalla::EnPantalla(w), w); }
    QImage Dibujado(QWidget* w) { return SinFondoDeGrilla(pantalla::Dibujado(w), w); }
    QImage SinFondoDeGrilla(QImage i, QWidget* w) {
        QTableView* g = ventana->Controles().VistaGrid2;
        if (!g->isVisible()) return i;
        const int ultima = g->model()->rowCount() - 1;
        const QRect fondo(g->viewport()->mapTo(w->window(), QPoint(0, g->rowViewportPosition(ultima) + g->rowHeight(ultima))),
                          g->viewport()->size());
        const QRect area(g->viewport()->mapTo(w->window(), QPoint()), g->viewport()->size());
        QPainter(&i).fillRect(fondo.intersected(area).translated(-w->mapTo(w->window(), QPoint())), Qt::magenta);
        return i;
    }

    int parpadeo_ = 0;
};

// After every cell move the line's labels and the status bar say what the row under the cursor
// holds (the empty row after the last line describes the last line), and the screen shows it.
TEST_F(LineasEnPantalla_, EtiquetasDeLaLineaTrasCadaMovimiento) {
    FrmMvVentas& f = AbreEnArticulos();
    const auto& c = f.Controles();
    BarraEstadoPaneles& barra = *c.sbStatusBar;
    struct Paso {
        const char* nombre;
        std::function<void()> hace;
        const char* detalle;      // LBLDetalle: quantity fitted to 8 and description
        const char* codigoBarra;  // lblStockInfo 0
        const char* unidad;       // lblStockInfo 3
        const char* items;        // status panel 2
        const char* cantidad;     // status panel 3
    } pasos[] = {
        {"el código de la primera línea", [&] { Escribe(QStringLiteral("ART0001")); }, "1        TORNILLO AUTOPERFORANTE 3/16",
         "7791234000012", "UN", "Items: 1", "Cant: 1"},
        {"su cantidad", [&] { Escribe(QStringLiteral("2")); }, "2,00     TORNILLO AUTOPERFORANTE 3/16", "", "", "Items: 1",
         "Cant: 2"},
        {"el código de la segunda", [&] { Escribe(QStringLiteral("ART0002")); }, "1        TORNILLO AUTOPERFORANTE 1/4",
         "7791234000029", "UN", "Items: 2", "Cant: 3"},
        {"su cantidad", [&] { Escribe(QStringLiteral("3")); }, "3,00     TORNILLO AUTOPERFORANTE 1/4", "", "", "Items: 2",
         "Cant: 5"},
        {"de vuelta a la primera", [&] { Grilla().SetRow(1); }, "2,00     TORNILLO AUTOPERFORANTE 3/16", "7791234000012", "UN",
         "Items: 2", "Cant: 5"},
        {"a la fila vacía del final", [&] { Grilla().SetRow(Grilla().Rows() - 1); }, "3,00     TORNILLO AUTOPERFORANTE 1/4", "", "",
         "Items: 2", "Cant: 5"},
    };
    for (const Paso& p : pasos) {
        p.hace();
        pantalla::Asienta();
        ASSERT_TRUE(guion->mostrados().isEmpty()) << p.nombre << ": " << guion->textos().join(" / ").toStdString();
        EXPECT_EQ(c.LBLDetalle->text(), QLatin1String(p.detalle)) << p.nombre;
        // The whole description fits: the detail takes the width its text needs.
        EXPECT_LE(c.LBLDetalle->fontMetrics().horizontalAdvance(c.LBLDetalle->text()), c.LBLDetalle->width()) << p.nombre;
        EXPECT_EQ(c.lblStockInfo[0]->text(), QLatin1String(p.codigoBarra)) << p.nombre;
        EXPECT_EQ(c.lblStockInfo[3]->text(), QLatin1String(p.unidad)) << p.nombre;
        EXPECT_EQ(barra.PanelEn(2)->text(), QLatin1String(p.items)) << p.nombre;
        EXPECT_EQ(barra.PanelEn(3)->text(), QLatin1String(p.cantidad)) << p.nombre;
        for (QWidget* w : {static_cast<QWidget*>(c.LBLDetalle), static_cast<QWidget*>(c.lblStockInfo[0]),
                           static_cast<QWidget*>(c.lblStockInfo[3]), static_cast<QWidget*>(barra.PanelEn(2)),
                           static_cast<QWidget*>(barra.PanelEn(3))})
            EXPECT_EQ(EnPantalla(w), Dibujado(w)) << p.nombre << ": " << qPrintable(w->objectName()) << " not shown as it reads";
    }
}

// Lines typed past the bottom of the grid, so that it scrolls: after every key the window on
// screen is the window drawn afresh.
TEST_F(LineasEnPantalla_, LaVentanaPintadaTrasCadaTecla) {
    FrmMvVentas& f = AbreEnArticulos();
    const int visibles = f.Controles().VistaGrid2->viewport()->height() / f.Controles().VistaGrid2->rowHeight(1);
    for (int linea = 1; linea <= visibles + 3; ++linea) {
        for (const QString& t : {QStringLiteral("ART000%1").arg(1 + linea % 3), QString::number(linea)}) {
            Escribe(t);
            pantalla::Asienta();
            ASSERT_EQ(EnPantalla(&f), Dibujado(&f)) << "line " << linea << ", after " << qPrintable(t);
        }
    }
    EXPECT_EQ(Grilla().Rows(), visibles + 5);
    Captura(f, QStringLiteral("FrmMvVentas-lineas-tecleadas"));
}

}  // namespace
