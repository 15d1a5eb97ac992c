// The on-screen keypad driven by its keys and by the keyboard, and the self-closing message
// box: its picture, its timer fired by the test, and "&Aceptar".
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "common/BaseDePrueba.h"
#include "platform/vb/VB.h"
#include "ui/dialogs/FrmMsgBox.h"
#include "ui/dialogs/UCTecladoNum.h"

namespace {

class Teclado : public ::testing::Test {
protected:
    void SetUp() override {
        vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
        QObject::connect(&teclado, &UCTecladoNum::ImporteCambiado, [this](const QString& t) { cambios << t; });
        QObject::connect(&teclado, &UCTecladoNum::ImporteAceptado, [this] { ++aceptados; });
    }
    void Pulsa(const QString& teclas) {
        for (QChar c : teclas) {
            if (c == u'.') teclado.CmbBoton(10)->click();
            else if (c == u'S') teclado.CmdBorrar->click();
            else if (c == u'K') teclado.CmdAceptar->click();
            else teclado.CmbBoton(c.digitValue())->click();
        }
    }
    UCTecladoNum teclado;
    QStringList cambios;
    int aceptados = 0;
};

TEST_F(Teclado, LaPrimeraTeclaEmpiezaOtroImporte) {
    teclado.setImporte(QStringLiteral("150,00"));
    Pulsa(QStringLiteral("25"));
    EXPECT_EQ(cambios, (QStringList{"150,00", "", "2", "25"}));
    EXPECT_EQ(teclado.TxtImporte->text(), "25");
    Pulsa(QStringLiteral("K"));
    EXPECT_EQ(aceptados, 1);
    EXPECT_EQ(teclado.TxtImporte->text(), "25");
    Pulsa(QStringLiteral("7"));
    EXPECT_EQ(teclado.TxtImporte->text(), "7");
}

TEST_F(Teclado, PuntoBorrarYAceptar) {
    const struct {
        const char* teclas;
        const char* esperado;
    } casos[] = {
        {"12..", "12."}, {"125S", "12"}, {"S", ""}, {"12.5K", "12,5"}, {"0.50K", "0,5"}, {"K", ""},
    };
    for (const auto& c : casos) {
        Pulsa(QStringLiteral("K"));  // a fresh amount each time
        teclado.setImporte(QString());
        Pulsa(QString::fromLatin1(c.teclas));
        EXPECT_EQ(teclado.TxtImporte->text(), QString::fromLatin1(c.esperado)) << c.teclas;
    }
    // A comma typed on the keyboard while an amount is under way: the point adds nothing.
    Pulsa(QStringLiteral("K1"));
    QTest::keyClicks(teclado.TxtImporte, QStringLiteral("2,5"));
    EXPECT_EQ(teclado.TxtImporte->text(), "12,5");
    Pulsa(QStringLiteral("."));
    EXPECT_EQ(teclado.TxtImporte->text(), "12,5");
    // The amount the host put in is replaced by the first key, the point too.
    Pulsa(QStringLiteral("K"));
    teclado.setImporte(QStringLiteral("12,5"));
    Pulsa(QStringLiteral("."));
    EXPECT_EQ(teclado.TxtImporte->text(), ".");
}

TEST_F(Teclado, ElTecladoFisicoIluminaSuTecla) {
    QTest::keyPress(teclado.TxtImporte, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_TRUE(teclado.CmbBoton(7)->property("Presionada").toBool());
    EXPECT_EQ(teclado.CmbBoton(7)->palette().color(QPalette::Button), QColor(0, 255, 0));
    QTest::keyRelease(teclado.TxtImporte, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_FALSE(teclado.CmbBoton(7)->property("Presionada").toBool());
    EXPECT_EQ(teclado.CmbBoton(7)->palette().color(QPalette::Button), teclado.ColorSuelta());
    QTest::keyPress(teclado.TxtImporte, Qt::Key_3);
    EXPECT_TRUE(teclado.CmbBoton(3)->property("Presionada").toBool());
    QTest::keyRelease(teclado.TxtImporte, Qt::Key_3);
    QTest::keyPress(teclado.TxtImporte, Qt::Key_Backspace);
    EXPECT_TRUE(teclado.CmdBorrar->property("Presionada").toBool());
    QTest::keyRelease(teclado.TxtImporte, Qt::Key_Backspace);
    QTest::keyPress(teclado.TxtImporte, Qt::Key_A);
    for (int i = 0; i <= 10; ++i) EXPECT_FALSE(teclado.CmbBoton(i)->property("Presionada").toBool()) << i;
    EXPECT_FALSE(teclado.CmdBorrar->property("Presionada").toBool());
    // Typing into the box reaches the host too.
    cambios.clear();
    teclado.TxtImporte->clear();
    QTest::keyClicks(teclado.TxtImporte, QStringLiteral("42"));
    EXPECT_EQ(cambios.last(), "42");
}

using CajaTemporal = BaseDePrueba;

TEST_F(CajaTemporal, SeCierraConSuTimer) {
    bool visto = false;
    guion->RespondeModal([&](QDialog& d) {
        auto& caja = static_cast<FrmMsgBox&>(d);
        d.show();
        EXPECT_EQ(d.windowTitle(), "ATENCION");
        EXPECT_EQ(caja.LblMensaje->text(), "El articulo no existe");
        EXPECT_TRUE(caja.Image1(4)->isVisibleTo(&d));
        EXPECT_FALSE(caja.Image1(3)->isVisibleTo(&d));
        EXPECT_TRUE(caja.TmrEspera->isActive());
        EXPECT_TRUE(caja.TmrEspera->isSingleShot());
        EXPECT_EQ(caja.TmrEspera->interval(), 2000);
        const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
        EXPECT_EQ(d.x(), (pantalla.width() - d.width()) / 2);
        QMetaObject::invokeMethod(caja.TmrEspera, "timeout");
        EXPECT_FALSE(d.isVisible());
        visto = true;
        return d.result();
    });
    MuestraMensajeSimple(QStringLiteral("El articulo no existe"), QStringLiteral("ATENCION"), 2);
    EXPECT_TRUE(visto);
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto, "FrmMsgBox");
}

TEST_F(CajaTemporal, SinEsperaAguardaAceptarQueCierraEnSeguida) {
    for (short espera : {short(0), short(-3), short(60)}) {
        guion->RespondeModal([espera](QDialog& d) {
            auto& caja = static_cast<FrmMsgBox&>(d);
            d.show();
            EXPECT_EQ(caja.TmrEspera->isActive(), espera > 0);
            if (espera > 0) EXPECT_EQ(caja.TmrEspera->interval(), 60000);
            EXPECT_TRUE(caja.Image1(1)->isVisibleTo(&d));
            QTest::keyClick(&d, Qt::Key_Return);  // the default button
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.windowTitle(), "ATENCION");
            EXPECT_EQ(caja.LblMensaje->text(), "");
            return d.result();
        });
        MuestraMensajeTemporal(QStringLiteral("Seleccione un lector."), 64, QStringLiteral("Aviso"), espera);
    }
    EXPECT_EQ(guion->faltantes(), 0);
}

TEST(FrmMsgBox, ImagenPorEstilo) {
    const int casos[][2] = {{16, 0}, {64, 1}, {32, 2}, {48, 3}, {0, 4}, {4, 4}, {17, 4}};
    for (const auto& c : casos) EXPECT_EQ(FrmMsgBox::ImagenDeEstilo(c[0]), c[1]) << c[0];
}

}  // namespace
