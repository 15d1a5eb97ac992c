#pragma once
// The "&Aceptar" / "&Cancelar" pair the program's dialogs close with, and the bottom row that
// holds it at the right (any other buttons at the left).
#include <QString>
#include <initializer_list>

class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace botones {

// Both buttons on the window, named <prefijo>Aceptar and <prefijo>Cancelar, as each window
// names its own ("Cmd" or "cmd"); they keep the dialog's Enter and Esc rules.
void AceptarCancelar(QWidget* ventana, QPushButton*& aceptar, QPushButton*& cancelar,
                     const QString& prefijo = QStringLiteral("Cmd"), const QString& textoAceptar = QStringLiteral("&Aceptar"));
// The row: the buttons of izquierda, a stretch, then aceptar and cancelar.
QHBoxLayout* Fila(QPushButton* aceptar, QPushButton* cancelar, std::initializer_list<QWidget*> izquierda = {});
// The pair and its row at once.
QHBoxLayout* FilaAceptarCancelar(QWidget* ventana, QPushButton*& aceptar, QPushButton*& cancelar,
                                 const QString& prefijo = QStringLiteral("Cmd"));
// The Ok / Cancel box with the program's texts; Cancel rejects the dialog.
QDialogButtonBox* CajaAceptarCancelar(QDialog* dialogo);

}  // namespace botones
