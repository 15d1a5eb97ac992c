// A customer's active alerts in one box, and the self-closing tip whose timer the test fires.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "platform/controles/Controles.h"
#include "printing/AlertasCliente.h"
#include "printing/frmToolTip.h"

namespace {

// Runs the alert box and the tip window against a real test database and a scripted dialog. A test
// stores rows with Alerta, queues the answer in guion, calls the code and then reads back what
// guion recorded, so no box ever waits for a person.
class Alertas_ : public BaseDePrueba {
protected:
    // Apostrophes are doubled in the account only, so a message passed here must not contain one.
    // A null message is stored as NULL and an empty one as '', which are two separate cases below.
    void Alerta(const char* cuenta, const char* mensaje, int activo) {
        Ejecuta(QStringLiteral("INSERT INTO MV_ALERTA (CUENTA, MENSAJE, ACTIVO) VALUES ('%1', %2, %3)")
                    .arg(QString::fromUtf8(cuenta).replace(u'\'', QStringLiteral("''")),
                         mensaje ? QLatin1Char('\'') + QString::fromUtf8(mensaje) + QLatin1Char('\'') : QStringLiteral("NULL"))
                    .arg(activo));
    }
    // The old script is destroyed before the new one is built. A plain assignment would construct
    // the second while the first was still alive.
    void NuevoGuion() {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
};

TEST_F(Alertas_, LasActivasDeLaCuentaEnUnaCaja) {
    Alerta("C1", "Pide factura A", 1);
    Alerta("C1", "Solo entregas de mañana", 1);
    Alerta("C1", "Vieja", 0);
    Alerta("C2", "De otra cuenta", 1);
    Alerta("C3", nullptr, 1);
    Alerta("C4", "", 1);
    Alerta("O'BRIEN", "Con comilla", 1);
    Alerta("C5", "Inactiva", 2);
    struct Caso {
        const char* cuenta;
        const char* texto;  // null: no box
    };
    // Only ACTIVO = 1 counts: 0 (Vieja) and 2 (C5) are both left out. C3 and C4 show that a NULL
    // or empty message still opens the box, with the heading alone. The last account is one long
    // literal code that no row has, so it must find nothing.
    const Caso casos[] = {
        {"C1", "El cliente tiene alertas : \r\nPide factura A\r\nSolo entregas de mañana"},
        {"C2", "El cliente tiene alertas : \r\nDe otra cuenta"},
        {"C3", "El cliente tiene alertas : \r\n"},
        {"C4", "El cliente tiene alertas : \r\n"},
        {"O'BRIEN", "El cliente tiene alertas : \r\nCon comilla"},
        {"C5", nullptr},
        {"C9", nullptr},
        {"C1' OR '1'='1", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta);
        NuevoGuion();
        // The answer has to be queued before the call. Where no box is expected it stays unused,
        // and the next NuevoGuion drops it.
        guion->Responde(dlg::vbOK);
        MuestraAlertasCliente(QString::fromUtf8(c.cuenta));
        if (!c.texto) {
            EXPECT_TRUE(guion->mostrados().isEmpty());
            continue;
        }
        ASSERT_EQ(guion->mostrados().size(), 1);
        const dlg::Mostrado& m = guion->mostrados().first();
        EXPECT_EQ(m.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(m.titulo, "Aviso");
        EXPECT_EQ(m.botones, dlg::vbInformation | dlg::vbOKOnly);
        EXPECT_EQ(guion->pendientes(), 0);
    }
}

// The tip goes when its timer fires, five seconds after it loads; the next use is a fresh
// window with a fresh timer.
TEST_F(Alertas_, ElConsejoSeCierraSolo) {
    ASSERT_FALSE(HayfrmToolTip());
    frmToolTip& t = gfrmToolTip();
    EXPECT_TRUE(HayfrmToolTip());
    EXPECT_EQ(t.lblTip->text(), "ToolTip ");
    EXPECT_EQ(t.lblTip->palette().color(QPalette::Window), QColor(255, 255, 192));
    EXPECT_EQ(t.Timer1->interval(), 5000);
    EXPECT_TRUE(t.Timer1->isActive());
    EXPECT_EQ(t.pos(), controles::RectTwips(1350, 2400, 1905, 255).topLeft());
    EXPECT_TRUE(t.windowFlags().testFlag(Qt::FramelessWindowHint));
    t.show();
    QApplication::processEvents();
    ::Captura(t, QStringLiteral("frmToolTip"));
    // Emits the timer's signal directly, so the test does not wait the 5000 ms.
    ASSERT_TRUE(QMetaObject::invokeMethod(t.Timer1, "timeout"));
    // Deferred deletes are not run by processEvents outside an event loop, so they are sent by
    // hand. From here on t must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(HayfrmToolTip());
    frmToolTip& otra = gfrmToolTip();
    EXPECT_TRUE(otra.Timer1->isActive());
    // Never shown, it still goes when its time is up.
    ASSERT_TRUE(QMetaObject::invokeMethod(otra.Timer1, "timeout"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(HayfrmToolTip());
}

}  // namespace
