#pragma once
// A menu entry named as the window's commands and the tests find it.
#include <QAction>
#include <QMenu>
#include <QString>

inline QAction* EntradaMenu(QMenu* menu, const char* nombre, const QString& texto) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nombre));
    return a;
}
