// A status label stands as tall as a plain one of its kind with the same lines, keeps its place whatever its text,
// and shows each new text painted.
#include <gtest/gtest.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <functional>

#include "common/Pantalla.h"
#include "platform/controles/EtiquetaEstado.h"

namespace {

using pantalla::Asienta;
using pantalla::Dibujado;
using pantalla::EnPantalla;

// The kinds the windows use: a status bar panel, a line's sunken panel, the bold detail.
struct Clase {
    const char* nombre;
    std::function<void(QLabel&)> viste;
};
const Clase kClases[] = {
    {"panel", [](QLabel& l) { l.setFrameShape(QFrame::Panel), l.setFrameShadow(QFrame::Sunken), l.setMinimumWidth(1); }},
    {"hundida",
     [](QLabel& l) { l.setFrameShape(QFrame::Panel), l.setFrameShadow(QFrame::Sunken), l.setAutoFillBackground(true); }},
    {"detalle",
     [](QLabel& l) {
         l.setAutoFillBackground(true);
         l.setStyleSheet(QStringLiteral("background:black;color:white;font-weight:bold;font-size:12pt;padding:0 4px;"));
     }},
    {"con margen", [](QLabel& l) { l.setMargin(3); }},
    {"letra mayor",
     [](QLabel& l) {
         QFont f = l.font();
         f.setPointSize(f.pointSize() + 8);
         l.setFont(f);
     }},
};

TEST(EtiquetaEstado, TanAltaComoUnaEtiquetaComunConTexto) {
    QWidget ventana;
    auto* fila = new QHBoxLayout(&ventana);
    for (const Clase& c : kClases) {
        auto* propia = new EtiquetaEstado(&ventana);
        auto* comun = new QLabel(&ventana);
        c.viste(*propia);
        c.viste(*comun);
        fila->addWidget(propia);
        fila->addWidget(comun);
        ventana.show();
        Asienta();
        for (const char* t : {"Ág Presentación", "un texto bastante más largo que el lugar que tiene", "uno\ndos",
                              "uno\ndos\ntres"}) {
            propia->setText(QString::fromUtf8(t));
            comun->setText(QString::fromUtf8(t));
            EXPECT_EQ(propia->sizeHint().height(), comun->sizeHint().height()) << c.nombre << " / " << t;
            EXPECT_EQ(propia->minimumSizeHint().height(), comun->minimumSizeHint().height()) << c.nombre << " / " << t;
        }
    }
}

// Counts the moves and resizes of the widgets it watches.
class Movidas : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        n += e->type() == QEvent::Move || e->type() == QEvent::Resize;
        return false;
    }
};

TEST(EtiquetaEstado, UnTextoNuevoNoMueveLaFilaYSeVePintado) {
    // Four line panels sharing a row, as under the article grid.
    QWidget ventana;
    auto* fila = new QHBoxLayout(&ventana);
    QList<EtiquetaEstado*> paneles;
    for (int i = 0; i < 4; ++i) {
        auto* l = new EtiquetaEstado(&ventana);
        kClases[1].viste(*l);
        fila->addWidget(l, 1);
        paneles << l;
    }
    ventana.resize(480, 40);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    Asienta();
    QList<QRect> lugares;
    Movidas movidas;
    for (EtiquetaEstado* l : paneles) lugares << l->geometry(), l->installEventFilter(&movidas);

    for (const char* t : {"7791234567895", "ACINDAR", "", "un texto bastante más largo que su cuarto de la fila"}) {
        paneles[1]->setText(QString::fromUtf8(t));
        Asienta();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(paneles[i]->geometry(), lugares[i]) << t;
        EXPECT_EQ(EnPantalla(&ventana), Dibujado(&ventana)) << t;
    }
    EXPECT_EQ(movidas.n, 0);
    // What it shows is the new text, not the old one left on the screen.
    paneles[1]->setText(QString());
    Asienta();
    const QImage sinTexto = EnPantalla(paneles[1]);
    paneles[1]->setText(QStringLiteral("ACINDAR"));
    Asienta();
    EXPECT_NE(EnPantalla(paneles[1]), sinTexto);
}

}  // namespace
