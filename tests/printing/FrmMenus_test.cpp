// The shared popup menus: every menu there by name, the word each kind of item leaves, and a
// menu closed without a click leaving the word as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "common/BaseDePrueba.h"
#include "printing/FrmMenus.h"

namespace {

class MenusCompartidos : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        LiberaFrmMenus();
    }
    void TearDown() override {
        LiberaFrmMenus();
        BaseDePrueba::TearDown();
    }
    // The item of a menu (submenus included) by its caption.
    static QAction* Item(QMenu* m, const QString& titulo) {
        for (QAction* a : m->actions()) {
            if (a->text() == titulo) return a;
            if (a->menu())
                if (QAction* b = Item(a->menu(), titulo)) return b;
        }
        return nullptr;
    }
};

TEST_F(MenusCompartidos, CadaItemDejaSuPalabra) {
    FrmMenus& f = gFrmMenus();
    EXPECT_EQ(f.NombresMenus().size(), 37);
    EXPECT_EQ(f.PRespuesta, QString());
    struct Caso {
        const char* menu;
        const char* item;
        const char* esperado;  // after a click with "antes" in PRespuesta
    };
    const Caso casos[] = {
        {"MNU_CRM", "Reimprimir Comprobante por Pantalla", "Reimpresion"},
        {"MNU_CRM", "Cancelar", ""},
        {"MNU_EmergenteXXVI", "Cancelar", "Cancelar"},
        {"mnu_EmergenteZ1", "&Cancelar", "Cancelar"},
        {"mnuDramelI", "Cancelar", "Cancelar"},
        {"mnu_emergenteXXXII", "&Cancelar", "NP_Cancelar"},
        {"MNU_EmergenteII", "Cancelar", "antes"},
        {"mnu_EmergenteXXXI", "&Rechazar", "antes"},
        {"MNU_EmergenteVII", "Ver Entrevistas y Evaluaciones", "VerEntrevistasEvaluaciones"},
        {"MNU_EmergenteVII", "Ver Evaluaciones", "VerEvaluaciones"},
        {"MENU_EMERGENTE_CONSULTA_SALDOS", "Enviar e-Mail", "MENU_EMERGENTE_CONSULTA_SALDOS_EMAIL"},
        {"MNU_EmergenteXV", "Iconos Pequeños", "IconosPequeños"},
        {"MNU_EmergenteXIII", "...", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.menu) + " " + c.item);
        QMenu* m = f.Menu(QString::fromLatin1(c.menu));
        ASSERT_NE(m, nullptr);
        QAction* a = Item(m, QString::fromUtf8(c.item));
        ASSERT_NE(a, nullptr);
        f.PRespuesta = QStringLiteral("antes");
        a->trigger();
        EXPECT_EQ(f.PRespuesta, QString::fromUtf8(c.esperado));
    }
    // A check-and-word item keeps its mark on.
    QAction* aprobar = Item(f.Menu(QStringLiteral("MNU_EmergenteVI")), QStringLiteral("Aprobar"));
    ASSERT_NE(aprobar, nullptr);
    aprobar->trigger();
    aprobar->trigger();
    EXPECT_TRUE(aprobar->isChecked());
    EXPECT_EQ(f.PRespuesta, "Aprobar");
    // Elements added at run time give their tag, or their caption without its blanks.
    QAction* operador = f.AgregaElemento(QStringLiteral("MNU_Operador"), QStringLiteral("Mayor que"), QStringLiteral(">"));
    ASSERT_NE(operador, nullptr);
    operador->trigger();
    EXPECT_EQ(f.PRespuesta, ">");
    QAction* tecnico = f.AgregaElemento(QStringLiteral("MNU_EmergenteIII_Tecnicos"), QStringLiteral("  Juan Pérez "));
    ASSERT_NE(tecnico, nullptr);
    tecnico->trigger();
    EXPECT_EQ(f.PRespuesta, "Juan Pérez");
    EXPECT_EQ(f.AgregaElemento(QStringLiteral("NoExiste"), QStringLiteral("x")), nullptr);
    EXPECT_FALSE(Item(f.Menu(QStringLiteral("MNU_Emergente_XV")), QStringLiteral("Ver Asiento"))->isVisible());
}

// Popped up for real: Esc runs no item, so the word of the last click stays.
TEST_F(MenusCompartidos, CerradoConEscNoCambiaLaPalabra) {
    FrmMenus& f = gFrmMenus();
    for (const char* tecla : {"Return", "Escape"}) {
        SCOPED_TRACE(tecla);
        QTimer::singleShot(0, [tecla] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(m, nullptr);
            if (QLatin1String(tecla) == QLatin1String("Return")) m->setActiveAction(m->actions().first());
            QTest::keyClick(m, QLatin1String(tecla) == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
        });
        f.MuestraMenu(QStringLiteral("MNU_CRM"), QPoint(100, 100));
        EXPECT_EQ(f.PRespuesta, "Reimpresion");
    }
}

}  // namespace
