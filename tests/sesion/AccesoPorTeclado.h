#pragma once
// The connection dialog "Control de Acceso" filled in as a person does it: the boxes in their
// tab order from the user box, which has the keyboard when the dialog opens, then Enter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "common/Captura.h"
#include "sesion/frmAcceso.h"

// Types the user, password, database and server (as many as given) and accepts with Enter;
// a capture name saves the filled dialog's picture first.
inline int TecleaAcceso(QDialog& d, const QStringList& valores, const QString& captura = QString()) {
    auto& f = static_cast<frmAcceso&>(d);
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(QApplication::focusWidget(), f.TxtUserId);
    for (int i = 0; i < valores.size(); ++i) {
        if (i > 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), valores[i]);
    }
    if (!captura.isEmpty()) Captura(f, captura);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    return f.Aceptar ? QDialog::Accepted : QDialog::Rejected;
}
