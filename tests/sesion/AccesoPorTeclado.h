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
#include "montaje/Montaje.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"
#include "platform/dialogos/Dialogos.h"
#include "sesion/Inicio.h"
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

// The program as it starts, before its start-up: its parts registered, its state reset, the test
// clock, an ending that throws the exit code and its own file name.
inline void MontaProgramaParaArrancar() {
    MontaPrograma();
    ReiniciaEstadoPrograma();
    vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15)));
    vb::FijaFinPrograma([](int codigo) { throw codigo; });
    identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorMain"));
}

// Start-up without a command line, as the desk's menu entry without a company starts it: the
// connection dialog asks. False when the program ended (its ending throws the exit code).
inline bool ArrancaPorDialogo() {
    QString cadena;
    try {
        VerificaConexion(false, QStringLiteral(" "), cadena, 3);
    } catch (int) {
        return false;
    }
    return true;
}

// The first message box shown (after the connection dialog: a refusal's).
inline dlg::Mostrado PrimeraCaja(const dlg::Guion& g) {
    for (const dlg::Mostrado& m : g.mostrados())
        if (m.tipo == QLatin1String("MsgBox")) return m;
    return {};
}
