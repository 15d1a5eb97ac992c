// The print bar's "Fijar Fecha de Facturación" and "Fijar Cliente" toggles change only when
// pressed: an order whose account box is left empty (the occasional-customer window closed with
// Esc) is no order to the distribution centre while no such account is set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include "taxauthority/FrmCliEventual.h"
#include "entry/startup/VentanaDePrueba.h"
#include "platform/dialogos/Dialogos.h"

namespace {

class BotonesFijar : public VentanaConTeclado {
protected:
    // An order typed for an account no one has; the occasional-customer window is left with Esc.
    void PedidoConCuentaDesconocida(FrmMvVentas& f) {
        f.Controles().CmbTC->setCurrentIndex(f.Controles().CmbTC->findText(QStringLiteral("NP"), Qt::MatchEndsWith));
        QLineEdit* cuenta = f.Cabecera().Caja(QStringLiteral("CUENTA"));
        cuenta->setFocus();
        cuenta->clear();
        bool abierta = false;
        guion->RespondeModal([&](QDialog& d) {
            abierta = dynamic_cast<FrmCliEventual*>(&d) != nullptr;
            QTest::keyClick(&d, Qt::Key_Escape);
            return d.result();
        });
        Teclas(cuenta, QStringLiteral("ZZ99999"));
        QTest::keyClick(cuenta, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(abierta);
        while (guion->pendientes() > 0) dlg::MsgBox(QStringLiteral("(vacía)"));
    }
};

TEST_F(BotonesFijar, CuentaVaciaNoLosPresiona) {
    struct Caso {
        const char* nombre;
        std::optional<QString> centro;  // the distribution-centre account setting
    } casos[] = {{"sin ajuste", std::nullopt}, {"ajuste vacio", QStringLiteral("")}, {"ajuste en blanco", QStringLiteral("   ")}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ajuste(QStringLiteral("CuentaCtroDist"), c.centro);
        Abre();
        FrmMvVentas& f = Muestra();
        PedidoConCuentaDesconocida(f);
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")), "");
        EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 2), 0);
        EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 3), 0);
        // The next reset keeps no customer and presses nothing either.
        f.Inicializa();
        EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 2), 0);
        EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 3), 0);
        EXPECT_NE(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")), "ZZ99999");
    }
}

// Pressed by hand, they stay pressed through the account's check and the reset.
TEST_F(BotonesFijar, PresionadosAManoSeQuedan) {
    Abre();
    FrmMvVentas& f = Muestra();
    f.Controles().Boton(f.Controles().TbarImp, 2)->setChecked(true);
    f.Controles().Boton(f.Controles().TbarImp, 3)->setChecked(true);
    PedidoConCuentaDesconocida(f);
    EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 2), 1);
    EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 3), 1);
    f.Inicializa();
    EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 2), 1);
    EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 3), 1);
}

}  // namespace
