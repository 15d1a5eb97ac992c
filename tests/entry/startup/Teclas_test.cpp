// The field order from the "Sec_" settings and the window's own keys, pressed for real on the
// offscreen window: Shift+Enter through the detail tabs, Tab through the configured order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "entry/startup/VentanaDePrueba.h"
#include "lines/FlexGrid.h"
#include "entry/startup/VentanaDeFrm.h"

namespace {

using Teclas = VentanaDePrueba;

const char* const kClavesGrillas[] = {"Sec_Servicios", "Sec_Articulos", "Sec_Otros"};

TEST_F(Teclas, OrdenDeCamposYPrimeraPestana) {
    struct Caso {
        const char* nombre;
        QList<std::pair<const char*, const char*>> ajustes;
        int pestanaAntes;  // the tab shown before the order is applied
        int pestana;       // the tab shown afterwards
        const char* campo; // a header box whose place is checked (null: none)
        int lugar;         // its place in the focus order
    };
    const std::vector<Caso> casos = {
        {"sin ajustes", {}, 2, 0, nullptr, 0},
        {"articulos primero", {{"Sec_Articulos", "1"}}, 0, 1, nullptr, 0},
        {"empate deja la pestana", {{"Sec_Articulos", "5"}, {"Sec_Otros", "5"}}, 2, 2, nullptr, 0},
        {"negativo gana sin lugar", {{"Sec_Servicios", "-3"}}, 1, 0, nullptr, 0},
        {"otros primero", {{"Sec_Otros", "2"}, {"Sec_Articulos", "4"}}, 0, 2, nullptr, 0},
        {"cuenta en el segundo lugar", {{"Sec_CUENTA", "2"}}, 0, 0, "CUENTA", 1},
        {"mitad va al par de abajo", {{"Sec_CUENTA", "2.5"}}, 0, 0, "CUENTA", 1},
        {"mitad va al par de arriba", {{"Sec_CUENTA", "3.5"}}, 0, 0, "CUENTA", 3},
        {"vendedor primero", {{"Sec_IdVendedor", "1"}}, 0, 0, "IdVendedor", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* k : kClavesGrillas) Ajuste(QString::fromLatin1(k), std::nullopt);
        for (const char* k : {"Sec_CUENTA", "Sec_IdVendedor"}) Ajuste(QString::fromLatin1(k), std::nullopt);
        for (const auto& [clave, valor] : c.ajustes) Ajuste(QString::fromLatin1(clave), QString::fromLatin1(valor));
        FrmMvVentas& f = Abre();
        for (int i = 0; i < 4; ++i) f.Controles().SSTab1->setTabVisible(i, true);
        f.Controles().SSTab1->setCurrentIndex(c.pestanaAntes);
        f.Teclas().ObtieneTabIndex(true);
        EXPECT_EQ(f.Controles().SSTab1->currentIndex(), c.pestana);
        if (c.campo) EXPECT_EQ(f.Teclas().OrdenTabulacion().indexOf(f.Cabecera().Caja(QString::fromLatin1(c.campo))), c.lugar);
        // Unset grids go to the end of the order.
        if (c.ajustes.isEmpty()) {
            const QList<QWidget*>& orden = f.Teclas().OrdenTabulacion();
            EXPECT_EQ(orden.indexOf(f.Controles().VistaGrid1), static_cast<int>(orden.size()) - 3);
        }
    }
    // "abc" reads as 0: the box stays where the design put it.
    Ajuste(QStringLiteral("Sec_CUENTA"), QStringLiteral("abc"));
    FrmMvVentas& f = Abre();
    const int disenio = f.Teclas().OrdenTabulacion().indexOf(f.Cabecera().Caja(QStringLiteral("CUENTA")));
    f.Teclas().ObtieneTabIndex(true);
    EXPECT_EQ(f.Teclas().OrdenTabulacion().indexOf(f.Cabecera().Caja(QStringLiteral("CUENTA"))), disenio);
}

TEST_F(Teclas, TabSigueElOrdenConfigurado) {
    Ajuste(QStringLiteral("Sec_Cpte"), QStringLiteral("1"));
    Ajuste(QStringLiteral("Sec_IdVendedor"), QStringLiteral("2"));
    Ajuste(QStringLiteral("Sec_Fecha"), QStringLiteral("3"));
    FrmMvVentas& f = Abre();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    ASSERT_TRUE(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja(QStringLiteral("CUENTA"))));
    QLineEdit* vendedor = f.Cabecera().Caja(QStringLiteral("IdVendedor"));
    QLineEdit* fecha = f.Cabecera().Caja(QStringLiteral("Fecha"));
    ASSERT_TRUE(vendedor->isEnabled());
    ASSERT_TRUE(fecha->isEnabled());
    f.Controles().CmbTC->setFocus();
    QTest::keyClick(f.Controles().CmbTC, Qt::Key_Tab);
    EXPECT_TRUE(vendedor->hasFocus());
    QTest::keyClick(vendedor, Qt::Key_Tab);
    EXPECT_TRUE(fecha->hasFocus());
}

// Shift+Enter (or Shift+Up/Down) shows the next visible detail tab and puts its grid's cursor
// on row 1, column 0 with the focus; the totals tab and a disabled detail frame take no focus.
TEST_F(Teclas, ShiftEnterRecorreLasPestanasVisibles) {
    struct Caso {
        const char* nombre;
        bool lineas;                  // line entry (header entry otherwise)
        int desde;                    // the tab shown before the key
        int oculta;                   // a tab hidden (-1: none)
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        int hasta;                    // the tab shown afterwards
        int grilla;                   // the grid (1..3) given the focus; 0: the focus stays; -1: the box's own Enter
    };
    const std::vector<Caso> casos = {
        {"servicios a articulos", true, 0, -1, Qt::Key_Return, Qt::ShiftModifier, 1, 2},
        {"otros oculta salta a totales", true, 1, 2, Qt::Key_Return, Qt::ShiftModifier, 3, 0},
        {"totales vuelve a servicios", true, 3, -1, Qt::Key_Return, Qt::ShiftModifier, 0, 1},
        {"shift arriba", true, 1, -1, Qt::Key_Up, Qt::ShiftModifier, 2, 3},
        {"shift abajo con servicios oculta", true, 3, 0, Qt::Key_Down, Qt::ShiftModifier, 1, 2},
        {"ctrl shift enter no recorre", true, 0, -1, Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier, 0, -1},
        {"en la cabecera cambia sin foco", false, 0, -1, Qt::Key_Return, Qt::ShiftModifier, 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas& f = Abre();
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.Cabecera().DetalleOn(c.lineas);
        for (int i = 0; i < 4; ++i) f.Controles().SSTab1->setTabVisible(i, i != c.oculta);
        f.Controles().SSTab1->setCurrentIndex(c.desde);
        FlexGrid* grillas[] = {f.Controles().MSFlexGrid1, f.Controles().MSFlexGrid2, f.Controles().MSFlexGrid3};
        QTableView* vistas[] = {f.Controles().VistaGrid1, f.Controles().VistaGrid2, f.Controles().VistaGrid3};
        for (FlexGrid* g : grillas) {
            g->SetRow(qMax(0, g->Rows() - 1));
            g->SetCol(qMax(0, g->Cols() - 1));
        }
        QLineEdit* cuenta = f.Cabecera().Caja(QStringLiteral("CUENTA"));
        cuenta->setFocus();
        ASSERT_TRUE(cuenta->hasFocus());
        QTest::keyClick(cuenta, c.tecla, c.mods);
        EXPECT_EQ(f.Controles().SSTab1->currentIndex(), c.hasta);
        if (c.grilla == 0) {
            EXPECT_TRUE(cuenta->hasFocus());
        } else if (c.grilla > 0) {
            EXPECT_TRUE(vistas[c.grilla - 1]->hasFocus());
            EXPECT_EQ(grillas[c.grilla - 1]->Row(), 1);
            EXPECT_EQ(grillas[c.grilla - 1]->Col(), 0);
        }
    }
}

// An invoice's load bar hides its fourth button only for the distribution centre's account;
// with no centre account set, an empty account box is not it.
TEST_F(Teclas, BotonDeCargaDeFacturaYCuentaDelCentro) {
    const struct {
        const char* centro;
        const char* cuenta;
        bool visible;
    } casos[] = {{"", "", true}, {" ", "", true}, {"CD01", "", true}, {"CD01", "cd01", false}, {"CD01", "CLI00001", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.centro) + "|" + c.cuenta);
        FrmMvVentas& f = Abre();
        f.documento.mCuentaCtroDist = QString::fromUtf8(c.centro);
        // A quote's bar shows the button; the invoice's then keeps or hides it.
        f.Controles().CmbTC->addItem(QStringLiteral("Presupuesto               PR"));
        f.Controles().CmbTC->setCurrentIndex(f.Controles().CmbTC->count() - 1);
        f.Cabecera().DetalleOn(true);
        ASSERT_TRUE(f.Controles().Boton(f.Controles().TbrCargaCpte, 4)->isVisible());
        f.Controles().CmbTC->addItem(QStringLiteral("Factura                   FC"));
        f.Controles().CmbTC->setCurrentIndex(f.Controles().CmbTC->count() - 1);
        f.Cabecera().Caja(QStringLiteral("CUENTA"))->setText(QString::fromUtf8(c.cuenta));
        f.Cabecera().DetalleOn(true);
        EXPECT_EQ(f.Controles().Boton(f.Controles().TbrCargaCpte, 4)->isVisible(), c.visible);
    }
}

}  // namespace
