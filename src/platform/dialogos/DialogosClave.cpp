/*
 * Asks for a text through Qt's password dialog, unless a script is current: then InputBox answers.
 * A null title becomes TituloPrograma().
 */
#include "platform/dialogos/DialogosClave.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include "platform/dialogos/Dialogos.h"

namespace dlg {

QString InputBoxClave(const QString& mensaje, const QString& titulo) {
    if (GuionActual()) return InputBox(mensaje, titulo);
    bool ok = false;
    const QString t = titulo.isNull() ? TituloPrograma() : titulo;
    const QString r = QInputDialog::getText(QApplication::activeWindow(), t, mensaje, QLineEdit::Password, QString(), &ok);
    // An accepted blank entry is empty too, like a cancel.
    return ok ? r : QString();
}

}  // namespace dlg
