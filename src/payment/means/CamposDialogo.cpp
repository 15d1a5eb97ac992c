#include "payment/means/CamposDialogo.h"

#include <QWidget>

#include "access/Sesion.h"

namespace pago {

QLineEdit* CajaPorDato(QWidget* ventana, const QString& dataField) {
    for (QLineEdit* c : ventana->findChildren<QLineEdit*>())
        if (c->property("DataField").toString().compare(dataField, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

void FijaDato(QWidget* caja, const QString& dataField) { caja->setProperty("DataField", dataField); }

bool TeclaFinDeCampo(int tecla) {
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Up || tecla == Qt::Key_Down;
}

void MueveFoco(QWidget* desde, int tecla) {
    QWidget* siguiente = tecla == Qt::Key_Up ? desde->previousInFocusChain() : desde->nextInFocusChain();
    // Skip what cannot take the focus (labels, disabled or hidden controls).
    for (int i = 0; siguiente && siguiente != desde && i < 200; ++i) {
        if ((siguiente->focusPolicy() & Qt::TabFocus) && siguiente->isEnabled() && siguiente->isVisibleTo(desde->window())) break;
        siguiente = tecla == Qt::Key_Up ? siguiente->previousInFocusChain() : siguiente->nextInFocusChain();
    }
    if (siguiente && siguiente != desde) siguiente->setFocus(tecla == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

QColor ColorVB(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

void ColoresDeFoco(QWidget* caja) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, ColorVB(gColorFondo));
    p.setColor(QPalette::Text, ColorVB(gColorLetra));
    caja->setPalette(p);
}

void ColoresSinFoco(QWidget* caja) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    caja->setPalette(p);
}

}  // namespace pago
