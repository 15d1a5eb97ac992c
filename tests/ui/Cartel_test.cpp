// The processing banner: lines kept or replaced, the cancel click read by the next update,
// the animation's frames, the window's shape, and the percentage bar.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/controles/Controles.h"
#include "platform/vb/VB.h"
#include "ui/appearance/Dll_Display.h"

namespace {

TEST(Cartel, LineasDadasYLineasQueQuedan) {
    Dll_Display cartel;
    cartel.CartelInicio(QStringLiteral("Cargando Articulos"), true);
    bool cancelado = true;
    cartel.CartelMostrar(cancelado, QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres"));
    EXPECT_FALSE(cancelado);
    Lbf_CtrlDisplay& v = *cartel.Ventana();
    cartel.CartelMostrar(cancelado, QStringLiteral("nueva"));
    EXPECT_EQ(v.LblCtrol(0)->text(), "nueva");
    EXPECT_EQ(v.LblCtrol(1)->text(), "dos");
    EXPECT_EQ(v.LblCtrol(2)->text(), "tres");
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    cartel.CartelMostrar(cancelado, std::nullopt, QVariant(), 12.5);
    EXPECT_EQ(v.LblCtrol(0)->text(), "nueva");
    EXPECT_EQ(v.LblCtrol(1)->text(), "");
    EXPECT_EQ(v.LblCtrol(2)->text(), "12,5");
    EXPECT_EQ(v.windowTitle(), "Cargando Articulos");
}

TEST(Cartel, ElCancelarLoVeLaLlamadaSiguiente) {
    Dll_Display cartel;
    cartel.CartelInicio(QStringLiteral("Cargando Articulos"), true);
    Lbf_CtrlDisplay& v = *cartel.Ventana();
    EXPECT_EQ(v.CmdDisplayCancelar->text(), "&Cancelar");
    EXPECT_TRUE(v.CmdDisplayCancelar->isVisible());
    bool cancelado = false;
    // The click waits in the queue until an update lets events run.
    QMetaObject::invokeMethod(v.CmdDisplayCancelar, "click", Qt::QueuedConnection);
    cartel.CartelMostrar(cancelado, QStringLiteral("Buscando..Espere por favor..."));
    EXPECT_FALSE(cancelado);
    cartel.CartelMostrar(cancelado);
    EXPECT_TRUE(cancelado);
    cartel.CartelMostrar(cancelado);
    EXPECT_TRUE(cancelado);
    // Opened again without closing: the same window, still cancelled.
    cartel.CartelInicio(QStringLiteral("Otra"), true);
    EXPECT_EQ(cartel.Ventana(), &v);
    EXPECT_EQ(v.CmdDisplayCancelar->text(), "Abortado");
    cartel.CartelCerrar();
    EXPECT_EQ(cartel.Ventana(), nullptr);
    // After closing, a fresh window.
    cartel.CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
    EXPECT_EQ(cartel.Ventana()->CmdDisplayCancelar->text(), "&Cancelar");
    EXPECT_FALSE(cartel.Ventana()->CmdDisplayCancelar->isVisible());
    EXPECT_EQ(cartel.Ventana()->Contador(), 0);
    cartel.CartelMostrar(cancelado);
    EXPECT_FALSE(cancelado);
}

TEST(Cartel, MostrarSinAbrirLlenaSinMostrar) {
    Dll_Display cartel;
    bool cancelado = true;
    cartel.CartelMostrar(cancelado, QStringLiteral("x"));
    ASSERT_NE(cartel.Ventana(), nullptr);
    EXPECT_FALSE(cartel.Ventana()->isVisible());
    EXPECT_FALSE(cancelado);
    cartel.CartelCerrar();
    cartel.CartelCerrar();
    EXPECT_EQ(cartel.Ventana(), nullptr);
}

TEST(Cartel, VentanaYAnimacion) {
    controles::FijaTwipsPorPixel(15);
    Dll_Display cartel;
    cartel.CartelInicio(QStringLiteral("x"), false);
    Lbf_CtrlDisplay& v = *cartel.Ventana();
    EXPECT_TRUE(v.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_NEAR(v.windowOpacity(), 200.0 / 255.0, 0.01);
    EXPECT_EQ(v.size(), QSize(523, 186));
    const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(v.x(), (pantalla.width() - v.width()) / 2);
    EXPECT_EQ(v.y(), (pantalla.height() - v.height()) / 2);
    EXPECT_TRUE(v.Timer1->isActive());
    EXPECT_EQ(v.Timer1->interval(), 100);
    ASSERT_EQ(v.ImageList1.size(), 12);
    EXPECT_NE(v.ImageList1[0].toImage(), v.ImageList1[1].toImage());
    EXPECT_EQ(v.Image1->pixmap().cacheKey(), v.ImageList1[0].cacheKey());
    for (int k = 1; k <= 12; ++k) {
        v.Timer1_Timer();
        EXPECT_EQ(v.Image1->pixmap().cacheKey(), v.ImageList1[k - 1].cacheKey()) << k;
    }
    EXPECT_EQ(v.Contador(), 0);
    cartel.Siempre_Visible(true);
    EXPECT_TRUE(v.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.size(), QSize(523, 186));
    cartel.Siempre_Visible(false);
    EXPECT_FALSE(v.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    cartel.CartelCerrar();
    controles::ReiniciaControles();
}

TEST(Cartel, BarraDeProgreso) {
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    QLabel caja;
    caja.resize(200, 20);
    QPalette p = caja.palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    caja.setPalette(p);
    const int azul = controles::RGB(0, 0, 255);
    DibujaProgreso(&caja, 0, azul, QStringLiteral("Exportando"));
    EXPECT_EQ(caja.property("Leyenda").toString(), "Exportando %");
    EXPECT_EQ(caja.pixmap().toImage().pixelColor(2, 2), QColor(Qt::white));
    DibujaProgreso(&caja, 45.6, azul, QStringLiteral("Exportando"));
    EXPECT_EQ(caja.property("Leyenda").toString(), "Exportando 46%");
    QImage img = caja.pixmap().toImage();
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::blue)) << "the bar over the background";
    EXPECT_EQ(img.pixelColor(195, 2), QColor(Qt::white));
    // Under the bar the caption is inverted: no pixel there is black.
    bool hayNegro = false, hayInvertido = false;
    for (int x = 0; x < 91; ++x)
        for (int y = 0; y < 20; ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c == QColor(Qt::black)) hayNegro = true;
            if (c.red() > 200 && c.green() > 200 && c.blue() < 60) hayInvertido = true;
        }
    EXPECT_FALSE(hayNegro);
    EXPECT_TRUE(hayInvertido);
    DibujaProgreso(&caja, 100, azul, QStringLiteral("Listo"));
    EXPECT_EQ(caja.pixmap().toImage().pixelColor(199, 19), QColor(Qt::blue));
}

}  // namespace
