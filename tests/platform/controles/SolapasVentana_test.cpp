// A window's tabs pass a page's new size hint on without repainting the pages, and lay out as a
// plain tab widget does whenever the tab bar, the pages or a corner widget has to move.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "common/Pantalla.h"
#include "platform/controles/SolapasVentana.h"

namespace {

using pantalla::Asienta;
using pantalla::Dibujado;
using pantalla::EnPantalla;

// A page as the entry window's: a large widget over a status label.
struct HojaDePrueba {
    QWidget* hoja;
    QWidget* grande;
    QLabel* estado;
};

HojaDePrueba NuevaHoja(QTabWidget& t, const QString& titulo) {
    auto* hoja = new QWidget;
    auto* l = new QVBoxLayout(hoja);
    auto* grande = new QLabel(QStringLiteral("contenido"), hoja);
    grande->setAutoFillBackground(true);
    grande->setMinimumHeight(120);
    auto* estado = new QLabel(hoja);
    l->addWidget(grande, 1);
    l->addWidget(estado);
    t.addTab(hoja, titulo);
    return {hoja, grande, estado};
}

// The tabs and plain ones side by side in one window, each with the same pages.
struct ParDeSolapas {
    QWidget ventana;
    SolapasVentana& solapas = *new SolapasVentana(&ventana);
    QTabWidget& plana = *new QTabWidget(&ventana);
    HojaDePrueba hoja, hojaPlana;
    ParDeSolapas() {
        hoja = NuevaHoja(solapas, QStringLiteral("Articulos"));
        hojaPlana = NuevaHoja(plana, QStringLiteral("Articulos"));
        solapas.setGeometry(0, 0, 360, 240);
        plana.setGeometry(370, 0, 360, 240);
        ventana.resize(730, 240);
        ventana.show();
    }
    void Ambos(const std::function<void(QTabWidget&, HojaDePrueba&)>& f) {
        f(solapas, hoja);
        f(plana, hojaPlana);
        Asienta();
    }
};

TEST(SolapasVentana, UnaEtiquetaNuevaNoRepintaLaHojaYLoDemasSeAcomodaComoSiempre) {
    ParDeSolapas p;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.ventana));
    Asienta();
    pantalla::Pintado pintado(p.hoja.grande);

    // A status label's new texts reach the tabs as layout requests and repaint only the label.
    const int antes = p.solapas.PedidosPasados();
    for (const char* t : {"Equiv. 24 UN", "ACINDAR", "un texto bastante más largo que los anteriores"}) {
        pintado.Toma();
        p.Ambos([t](QTabWidget&, HojaDePrueba& h) { h.estado->setText(QString::fromUtf8(t)); });
        EXPECT_TRUE(pintado.Toma().isEmpty()) << t;
        EXPECT_EQ(EnPantalla(&p.solapas), Dibujado(&p.solapas)) << t;
        EXPECT_EQ(Dibujado(&p.solapas), Dibujado(&p.plana)) << t;
    }
    EXPECT_GT(p.solapas.PedidosPasados(), antes);

    struct Caso {
        const char* nombre;
        std::function<void(QTabWidget&, HojaDePrueba&)> hace;
    } casos[] = {
        {"una solapa nueva", [](QTabWidget& t, HojaDePrueba&) { t.addTab(new QLabel(QStringLiteral("otra")), QStringLiteral("&Otros Conceptos")); }},
        {"un título más largo", [](QTabWidget& t, HojaDePrueba&) { t.setTabText(0, QStringLiteral("Articulos de la nota de pedido")); }},
        {"otro tamaño", [](QTabWidget& t, HojaDePrueba&) { t.resize(300, 260); }},
        {"una letra mayor",
         [](QTabWidget& t, HojaDePrueba&) {
             QFont f = t.font();
             f.setPointSize(f.pointSize() + 6);
             t.setFont(f);
         }},
        {"un control en la esquina", [](QTabWidget& t, HojaDePrueba&) { t.setCornerWidget(new QLabel(QStringLiteral("esq"))); }},
        {"el control de la esquina crece",
         [](QTabWidget& t, HojaDePrueba&) { static_cast<QLabel*>(t.cornerWidget())->setText(QStringLiteral("esquina mucho más ancha")); }},
        {"la hoja pide más alto", [](QTabWidget&, HojaDePrueba& h) { h.grande->setMinimumHeight(400); }},
        {"las solapas abajo", [](QTabWidget& t, HojaDePrueba&) { t.setTabPosition(QTabWidget::South); }},
    };
    for (const Caso& c : casos) {
        p.Ambos(c.hace);
        EXPECT_EQ(p.solapas.tabBar()->geometry(), p.plana.tabBar()->geometry()) << c.nombre;
        EXPECT_EQ(p.hoja.hoja->geometry(), p.hojaPlana.hoja->geometry()) << c.nombre;
        if (p.plana.cornerWidget()) EXPECT_EQ(p.solapas.cornerWidget()->geometry(), p.plana.cornerWidget()->geometry()) << c.nombre;
        EXPECT_EQ(p.solapas.minimumSizeHint(), p.plana.minimumSizeHint()) << c.nombre;
        EXPECT_EQ(EnPantalla(&p.solapas), Dibujado(&p.solapas)) << c.nombre;
        EXPECT_EQ(Dibujado(&p.solapas), Dibujado(&p.plana)) << c.nombre;
    }
}

}  // namespace
