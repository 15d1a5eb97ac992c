#pragma once
// The customs dispatch of a lot: dispatch number, origin and customs office. Accepting needs
// all three and a known origin; a perishable lot ("PERECEDERO") asks its due date instead of
// the customs office. Cancelling empties the three.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

class FrmDespacho : public QDialog {
    Q_OBJECT
public:
    explicit FrmDespacho(QWidget* parent = nullptr);

    QString Despacho, Origen, Aduana;

    // Shows the texts set by the caller.
    void Carga();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

    QLineEdit* txtDespacho = nullptr;
    QLineEdit* txtOrigen = nullptr;
    QLineEdit* txtAduana = nullptr;
    QLabel* lblAduana = nullptr;
};
