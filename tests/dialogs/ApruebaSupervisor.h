#pragma once
// The supervisor (ID 9) approving in the approval window with the manual key of the PIN it
// shows: the ID, both halves of the key, then Aceptar, each typed into whatever has the focus.
// The company's constant (setting "CONSTANTEAUTORIZACION") is the test's. `luego` runs once
// the window is accepted.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "dialogs/frmClaveAutorizacion.h"
#include "routines/ModClaveAutorizacion.h"

inline int ApruebaComoSupervisor(frmClaveAutorizacion& v, const std::function<void(frmClaveAutorizacion&)>& luego = {}) {
    const auto tipea = [](const QString& texto, Qt::Key fin) {
        if (!texto.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), texto);
        QTest::keyClick(QApplication::focusWidget(), fin);
        QApplication::processEvents();
    };
    v.show();
    v.activateWindow();
    v.Caja(QStringLiteral("ClaveP1"))->setFocus();
    QApplication::processEvents();
    const QString pin = v.lblPIN->text();
    const QString clave = CalculaClaveAutorizacion(pin.mid(5, 4), pin.mid(10, 4));
    tipea(QStringLiteral("9"), Qt::Key_Return);
    tipea(clave.left(4), Qt::Key_Return);
    tipea(clave.mid(5), Qt::Key_Return);
    tipea(QString(), Qt::Key_Space);
    if (luego) luego(v);
    return v.result();
}
