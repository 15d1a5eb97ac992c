#pragma once
// What the payment dialogs need of the shared text-box behaviour until the shared object is
// bound here: boxes known by their DataField, the keys that end a field's entry, the focus
// moved by them, and the field colours of the box with the focus.
#include <QLineEdit>
#include <QString>

class QWidget;

namespace pago {

// The line edit of the window whose property "DataField" is the name, compared ignoring case.
QLineEdit* CajaPorDato(QWidget* ventana, const QString& dataField);
void FijaDato(QWidget* caja, const QString& dataField);
// Enter, Up and Down end the entry of a field.
bool TeclaFinDeCampo(int tecla);
// Enter and Down to the next control in tab order, Up to the previous one.
void MueveFoco(QWidget* desde, int tecla);
// The configured field colours (gColorFondo, gColorLetra) and the plain black on white.
void ColoresDeFoco(QWidget* caja);
void ColoresSinFoco(QWidget* caja);
// A colour as VB writes it (&H00BBGGRR&).
QColor ColorVB(int valor);

}  // namespace pago
