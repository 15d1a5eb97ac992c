// A status bar of panels repaints a panel whose text changed and nothing else; when a panel
// moves or the bar must change its height it lays out and repaints as a plain status bar does.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <functional>

#include "common/Pantalla.h"
#include "platform/controles/BarraEstadoPaneles.h"

namespace {

using pantalla::Asienta;
using pantalla::Dibujado;
using pantalla::EnPantalla;

// The bar and a plain status bar with the same panels, one over the other in one window.
struct ParDeBarras {
    QWidget ventana;
    BarraEstadoPaneles& barra = *new BarraEstadoPaneles(&ventana);
    QStatusBar& plana = *new QStatusBar(&ventana);
    QList<QLabel*> planos;
    ParDeBarras() {
        plana.setSizeGripEnabled(false);
        for (int i = 0; i < 4; ++i) {
            QLabel* l = barra.AgregaPanel(QStringLiteral("P%1").arg(i));
            l->setText(QStringLiteral("panel %1").arg(i));
            auto* q = new QLabel(QStringLiteral("panel %1").arg(i), &plana);
            q->setFrameShape(QFrame::Panel);
            q->setFrameShadow(QFrame::Sunken);
            q->setMinimumWidth(1);
            plana.addPermanentWidget(q);
            planos << q;
        }
        for (int i = 0; i < 4; ++i) {
            barra.FijaAncho(i + 1, 90);
            planos[i]->setFixedWidth(90);
        }
        barra.setGeometry(0, 0, 500, 30);
        plana.setGeometry(0, 40, 500, 30);
        ventana.resize(500, 70);
        ventana.show();
    }
    void Ambos(const std::function<void(QStatusBar&, const QList<QLabel*>&)>& f) {
        QList<QLabel*> propios;
        for (int i = 1; i <= barra.CantidadPaneles(); ++i) propios << barra.PanelEn(i);
        f(barra, propios);
        f(plana, planos);
        Asienta();
    }
    void Iguales(const char* nombre) {
        for (int i = 0; i < planos.size(); ++i)
            EXPECT_EQ(barra.PanelEn(i + 1)->geometry(), planos[i]->geometry()) << nombre << ", panel " << i + 1;
        EXPECT_EQ(barra.sizeHint(), plana.sizeHint()) << nombre;
        EXPECT_EQ(EnPantalla(&barra), Dibujado(&barra)) << nombre;
        EXPECT_EQ(Dibujado(&barra), Dibujado(&plana)) << nombre;
    }
};

TEST(BarraEstadoPaneles, UnTextoNuevoRepintaSoloSuPanelYLoQueMueveRepintaComoSiempre) {
    ParDeBarras p;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.ventana));
    Asienta();
    pantalla::Pintado deLaBarra(&p.barra);
    pantalla::Pintado deLaPlana(&p.plana);
    pantalla::Pintado deOtroPanel(p.barra.PanelEn(1));
    using Cambio = std::function<void(QStatusBar&, const QList<QLabel*>&)>;
    auto texto = [](const char* t) -> Cambio {
        return [t](QStatusBar&, const QList<QLabel*>& l) { l[2]->setText(QString::fromUtf8(t)); };
    };
    struct Caso {
        const char* nombre;
        Cambio hace;
        bool mueve;  // the bar lays out and repaints as the plain one
    } casos[] = {
        {"un texto", texto("Items: 3"), false},
        {"otro más largo", texto("Items: 12"), false},
        {"uno más largo que su panel", texto("un texto más largo que su panel"), false},
        {"un panel más angosto", [](QStatusBar&, const QList<QLabel*>& l) { l[1]->setFixedWidth(40); }, true},
        {"un panel oculto", [](QStatusBar&, const QList<QLabel*>& l) { l[0]->hide(); }, true},
        {"el panel vuelve", [](QStatusBar&, const QList<QLabel*>& l) { l[0]->show(); }, true},
        {"un texto de dos renglones", [](QStatusBar&, const QList<QLabel*>& l) { l[3]->setText(QStringLiteral("uno\ndos")); }, true},
        {"un renglón otra vez", [](QStatusBar&, const QList<QLabel*>& l) { l[3]->setText(QStringLiteral("uno")); }, true},
        {"una letra mayor en un panel",
         [](QStatusBar&, const QList<QLabel*>& l) {
             QFont f = l[2]->font();
             f.setPointSize(f.pointSize() + 8);
             l[2]->setFont(f);
         },
         true},
        {"la barra más angosta", [](QStatusBar& b, const QList<QLabel*>&) { b.resize(480, b.height()); }, true},
    };
    for (const Caso& c : casos) {
        deLaBarra.Toma();
        deLaPlana.Toma();
        deOtroPanel.Toma();
        p.Ambos(c.hace);
        const QRegion barra = deLaBarra.Toma(), plana = deLaPlana.Toma();
        if (c.mueve) {
            EXPECT_EQ(barra, plana) << c.nombre;
        } else {
            EXPECT_TRUE(deOtroPanel.Toma().isEmpty()) << c.nombre;
            // What the bar paints of its own is at most the frame around the panel that changed.
            EXPECT_TRUE((barra - QRegion(p.barra.PanelEn(3)->geometry().adjusted(-2, -1, 2, 1))).isEmpty()) << c.nombre;
            EXPECT_FALSE((plana - QRegion(p.planos[2]->geometry().adjusted(-2, -1, 2, 1))).isEmpty()) << c.nombre;
        }
        p.Iguales(c.nombre);
    }
    EXPECT_GT(p.barra.PedidosPasados(), 0);
}

}  // namespace

namespace {

// What a framed label needs to show its text whole: the text and the indent before it.
int Necesita(const QLabel* l) {
    const QFontMetrics fm = l->fontMetrics();
    return fm.horizontalAdvance(l->text()) + (l->text().isEmpty() ? 0 : fm.horizontalAdvance(QLatin1Char('x')) / 2);
}

}  // namespace

// Panels of a share: each takes its part of the bar and never less than its text while the bar
// has room for every text; a bar too narrow cuts, and never asks its window for more width. A
// new text that fits its part moves nothing.
TEST(BarraEstadoPaneles, PanelesDeUnaParteTomanSuParteYNuncaMenosQueSuTexto) {
    QWidget ventana;
    auto& barra = *new BarraEstadoPaneles(&ventana);
    const int partes[] = {10, 30, 60};
    for (int i = 0; i < 3; ++i) barra.AgregaPanel(QStringLiteral("P%1").arg(i), partes[i]);
    ventana.resize(900, 40);
    barra.setGeometry(0, 0, 900, 30);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    struct Caso {
        const char* nombre;
        int ancho;
        QStringList textos;
        int justo;  // the panel as wide as its text, the others sharing the rest; 0 none; -1 too narrow
    } casos[] = {
        {"textos cortos", 900, {"V.1.0.0", "Items: 2", "27897,99"}, 0},
        {"uno más largo que su parte", 900, {QString(40, QLatin1Char('W')), "Items: 2", "0,00"}, 1},
        {"la barra angosta para todos", 300, {QString(40, QLatin1Char('W')), QString(40, QLatin1Char('W')), "0,00"}, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        barra.resize(c.ancho, barra.height());
        for (int i = 0; i < 3; ++i) barra.PanelEn(i + 1)->setText(c.textos[i]);
        Asienta();
        int suma = 0, partesResto = 0, anchoResto = 0;
        for (int i = 1; i <= 3; ++i) {
            const QLabel* p = barra.PanelEn(i);
            EXPECT_TRUE(barra.rect().contains(p->geometry())) << i;
            if (c.justo >= 0) EXPECT_LE(Necesita(p), p->contentsRect().width()) << i;
            suma += p->width();
            if (i == c.justo) {
                // No wider than its text (a plain label's measure keeps a few pixels more).
                EXPECT_NEAR(Necesita(p), p->contentsRect().width(), 8) << i;
            } else {
                partesResto += partes[i - 1];
                anchoResto += p->width();
            }
        }
        EXPECT_LE(suma, c.ancho);
        // What the texts leave goes to the other panels in the proportion of their parts.
        if (c.justo >= 0)
            for (int i = 1; i <= 3; ++i)
                if (i != c.justo)
                    EXPECT_NEAR(double(barra.PanelEn(i)->width()) / anchoResto, double(partes[i - 1]) / partesResto, 0.02) << i;
        EXPECT_EQ(barra.minimumSizeHint().width(), 0);
    }
    // A new text within its part: nothing moves, only that panel repaints.
    barra.resize(900, barra.height());
    barra.PanelEn(1)->setText(QStringLiteral("V.1.0.0"));
    barra.PanelEn(2)->setText(QStringLiteral("Items: 2"));
    barra.AjustaATextos();
    Asienta();
    const QRect antes = barra.PanelEn(3)->geometry();
    pantalla::Pintado deOtro(barra.PanelEn(3));
    deOtro.Toma();
    const int pasados = barra.PedidosPasados();
    barra.PanelEn(2)->setText(QStringLiteral("Items: 3"));
    Asienta();
    EXPECT_EQ(barra.PanelEn(3)->geometry(), antes);
    EXPECT_TRUE(deOtro.Toma().isEmpty());
    EXPECT_GT(barra.PedidosPasados(), pasados);
    // A long text and a short one again: the panel keeps the long one's width until the bar is
    // fitted to its texts, then it takes its part again.
    const int parte = barra.PanelEn(1)->width();
    barra.PanelEn(1)->setText(QString(40, QLatin1Char('W')));
    Asienta();
    const int largo = barra.PanelEn(1)->width();
    ASSERT_GT(largo, parte);
    barra.PanelEn(1)->setText(QStringLiteral("V.1.0.0"));
    Asienta();
    EXPECT_EQ(barra.PanelEn(1)->width(), largo);
    barra.AjustaATextos();
    Asienta();
    EXPECT_EQ(barra.PanelEn(1)->width(), parte);
}
