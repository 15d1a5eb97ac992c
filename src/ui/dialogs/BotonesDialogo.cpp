/*
 * Builds the accept and cancel buttons of a dialog, either as two loose buttons with a row layout
 * to hold them or as a standard button box. Parents own the widgets, while the row has no parent
 * until the caller installs it.
 */
#include "ui/dialogs/BotonesDialogo.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace botones {

// Both pointers are outputs and are overwritten. No click is connected here, so the caller wires
// the buttons.
void AceptarCancelar(QWidget* ventana, QPushButton*& aceptar, QPushButton*& cancelar, const QString& prefijo,
                     const QString& textoAceptar) {
    aceptar = new QPushButton(textoAceptar, ventana);
    aceptar->setObjectName(prefijo + QStringLiteral("Aceptar"));
    cancelar = new QPushButton(QStringLiteral("&Cancelar"), ventana);
    cancelar->setObjectName(prefijo + QStringLiteral("Cancelar"));
}

QHBoxLayout* Fila(QPushButton* aceptar, QPushButton* cancelar, std::initializer_list<QWidget*> izquierda) {
    auto* fila = new QHBoxLayout;
    for (QWidget* w : izquierda) fila->addWidget(w);
    fila->addStretch();
    fila->addWidget(aceptar);
    fila->addWidget(cancelar);
    return fila;
}

QHBoxLayout* FilaAceptarCancelar(QWidget* ventana, QPushButton*& aceptar, QPushButton*& cancelar, const QString& prefijo) {
    // Must run first, since it fills the two pointers that Fila puts in the row.
    AceptarCancelar(ventana, aceptar, cancelar, prefijo);
    return Fila(aceptar, cancelar);
}
QDialogButtonBox* CajaAceptarCancelar(QDialog* dialogo) {
    auto* caja = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialogo);
    caja->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
    caja->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    // Only rejection is connected; the caller connects accepted, for instance to validate before
    // closing.
    QObject::connect(caja, &QDialogButtonBox::rejected, dialogo, &QDialog::reject);
    return caja;
}

}  // namespace botones
