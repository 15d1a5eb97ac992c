#pragma once
// Stand-in of the document picker: asks for the document number of the given type. Accepting
// writes the number, its complement ("0") and the supplier; cancelling writes nothing.
#include <QDialog>
#include <QString>

class QLineEdit;

class FrmConsComprobantes : public QDialog {
    Q_OBJECT
public:
    explicit FrmConsComprobantes(QWidget* parent = nullptr);

    // In: the document type or picker mode, and a condition joined to the picker's query.
    QString TC;
    QString Filtro;
    // Out.
    QString NroComprobante;
    QString IdComplemento;
    QString Proveedor;

    QLineEdit* txtNumero() const { return numero_; }
    void CmdAceptar_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* numero_;
};
