/*
 * Reaches toolbar buttons by their 1-based number, with every read or write of a checked state
 * passing through the one range check.
 */
#include "entry/driver/ControlesGrabar.h"

#include <QAction>
#include <QToolBar>

#include "platform/vb/ErrorVB.h"

QAction* ControlesGrabar::Boton(QToolBar* barra, int boton) {
    const QList<QAction*> a = barra->actions();
    if (boton < 1 || boton > a.size()) throw vb::ErrorVB(35600, QStringLiteral("Index out of bounds"));
    return a[boton - 1];
}

int ControlesGrabar::ValorBoton(QToolBar* barra, int boton) { return Boton(barra, boton)->isChecked() ? 1 : 0; }
// Any value other than 1 unchecks the button.
void ControlesGrabar::FijaValorBoton(QToolBar* barra, int boton, int valor) { Boton(barra, boton)->setChecked(valor == 1); }
