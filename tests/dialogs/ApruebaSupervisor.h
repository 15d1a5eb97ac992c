#pragma once
// The supervisor (ID 9) approving in the approval window with the manual key of the PIN it
// shows: the ID, both halves of the key, then Aceptar, each typed into whatever has the focus.
// The supervisor works the key out with the company's constant, which the test sets to
// kConstanteDePrueba (setting "CONSTANTEAUTORIZACION"); the desk itself may not read it. `luego`
// runs once the window is accepted.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "dialogs/frmClaveAutorizacion.h"
#include "routines/ModClaveAutorizacion.h"

inline const QString kConstanteDePrueba = QStringLiteral("4817");

// The key of the PIN the window shows, as the supervisor computes it.
inline QString ClaveDelSupervisor(const frmClaveAutorizacion& v) {
    const QString pin = v.lblPIN->text();
    return CalculaClaveAutorizacion(pin.mid(5, 4), pin.mid(10, 4), kConstanteDePrueba);
}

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
    const QString clave = ClaveDelSupervisor(v);
    tipea(QStringLiteral("9"), Qt::Key_Return);
    tipea(clave.left(4), Qt::Key_Return);
    tipea(clave.mid(5), Qt::Key_Return);
    tipea(QString(), Qt::Key_Space);
    if (luego) luego(v);
    return v.result();
}
