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
