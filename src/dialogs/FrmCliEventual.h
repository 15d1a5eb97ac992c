#pragma once
// "Cliente | Cliente Eventual": a customer typed in a few boxes, checked by its CUIT, taken as
// a regular account or as an occasional customer.
#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmCliEventual : public QDialog {
    Q_OBJECT
public:
    explicit FrmCliEventual(QWidget* parent = nullptr);
    bool esCliente = true;
    bool Aceptar = false;
    QString gCodigo;  // the regular account found, else empty
    // Boxes by data field: CONTACTO, CALLE, LOCALIDAD, IVA, NUMERO_DOCUMENTO, DOCUMENTOTIPO, CPOSTAL.
    QList<QLineEdit*> txtfields;
    QLabel* LblProceso = nullptr;
    QPushButton* CmdHabitual = nullptr;
    QPushButton* CmdEventual = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QPushButton* CmdValidaCuit = nullptr;
    QLineEdit* Caja(const QString& campo) const;
    QString Texto(const QString& campo) const;
    void Fija(const QString& campo, const QString& texto);
    // Checks the number in NUMERO_DOCUMENTO and fills the boxes from the account that has it.
    void CmdValidaCuit_Click();
    void CmdHabitual_Click();
    void CmdEventual_Click();
    void CmdCancelar_Click();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};
