// The dialogs' closing buttons: names as each window gives them, texts, the row's order (other
// buttons left, stretch, Aceptar, Cancelar), Enter on a box pressing Aceptar, Esc and the box's
// Cancel rejecting.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "ui/dialogs/BotonesDialogo.h"

namespace {

TEST(BotonesDialogo, NombresTextosYOrdenDeLaFila) {
    // The two prefixes differ only in the case of the first letter, so the names expected,
    // CmdAceptar and cmdAceptar, show that the prefix is kept as given.
    struct Caso { const char* prefijo; bool conIzquierda; };
    for (const Caso& c : {Caso{"Cmd", false}, Caso{"cmd", true}}) {
        SCOPED_TRACE(c.prefijo);
        QDialog d;
        QPushButton *aceptar = nullptr, *cancelar = nullptr;
        auto* otro = new QPushButton(QStringLiteral("C&onsultar"), &d);
        botones::AceptarCancelar(&d, aceptar, cancelar, QLatin1String(c.prefijo));
        QHBoxLayout* fila = c.conIzquierda ? botones::Fila(aceptar, cancelar, {otro}) : botones::Fila(aceptar, cancelar);
        auto* l = new QVBoxLayout(&d);
        l->addLayout(fila);
        EXPECT_EQ(aceptar->objectName(), QLatin1String(c.prefijo) + QStringLiteral("Aceptar"));
        EXPECT_EQ(cancelar->objectName(), QLatin1String(c.prefijo) + QStringLiteral("Cancelar"));
        EXPECT_EQ(aceptar->text(), "&Aceptar");
        EXPECT_EQ(cancelar->text(), "&Cancelar");
        // The stretch, Aceptar and Cancelar make three items, and the extra button makes four.
        // Counting back from n puts the stretch at n - 3 in both cases: index 0 without the extra
        // button, 1 with it.
        const int n = c.conIzquierda ? 4 : 3;
        ASSERT_EQ(fila->count(), n);
        if (c.conIzquierda) EXPECT_EQ(fila->itemAt(0)->widget(), otro);
        // A layout item that holds a widget returns null from spacerItem(), so a non-null value
        // proves that this place is the stretch.
        EXPECT_NE(fila->itemAt(n - 3)->spacerItem(), nullptr);
        EXPECT_EQ(fila->itemAt(n - 2)->widget(), aceptar);
        EXPECT_EQ(fila->itemAt(n - 1)->widget(), cancelar);
    }
    QDialog d;
    QPushButton *aceptar = nullptr, *cancelar = nullptr;
    botones::AceptarCancelar(&d, aceptar, cancelar, QStringLiteral("Cmd"), QStringLiteral("F2 &Aceptar"));
    EXPECT_EQ(aceptar->text(), "F2 &Aceptar");
}

// Enter in a box presses Aceptar; Esc rejects, whatever has the focus.
TEST(BotonesDialogo, EnterAceptaYEscapeCancela) {
    // Each key closes the dialog, so each one gets a dialog of its own.
    for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Escape}) {
        QDialog d;
        auto* caja = new QLineEdit(&d);
        QPushButton *aceptar = nullptr, *cancelar = nullptr;
        auto* l = new QVBoxLayout(&d);
        l->addWidget(caja);
        l->addLayout(botones::FilaAceptarCancelar(&d, aceptar, cancelar));
        QObject::connect(aceptar, &QPushButton::clicked, &d, &QDialog::accept);
        QObject::connect(cancelar, &QPushButton::clicked, &d, &QDialog::reject);
        d.show();
        d.activateWindow();
        // A widget takes the keyboard focus only in the active window, so the test waits for that
        // before it calls setFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        caja->setFocus();
        QTest::keyClick(caja, tecla);
        // A new dialog's result is already 0, the value of Rejected. For Esc it is therefore the
        // visibility check below that proves the dialog was closed.
        EXPECT_EQ(d.result(), tecla == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(d.isVisible());
    }
}

TEST(BotonesDialogo, CajaConLosTextosDelProgramaYCancelarRechaza) {
    QDialog d;
    QDialogButtonBox* caja = botones::CajaAceptarCancelar(&d);
    EXPECT_EQ(caja->button(QDialogButtonBox::Ok)->text(), "&Aceptar");
    EXPECT_EQ(caja->button(QDialogButtonBox::Cancel)->text(), "&Cancelar");
    d.show();
    // Starts from Accepted, so that the Rejected read below can only come from the click on
    // Cancel.
    d.setResult(QDialog::Accepted);
    caja->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
}

}  // namespace
