#pragma once
// "Equivalencia": a unit code and how many of it an article line amounts to. The caller sets
// the label and both boxes, shows it and reads Equiv (and UD); both are empty when cancelled.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmPideEquivalencia : public QDialog {
    Q_OBJECT
public:
    explicit FrmPideEquivalencia(QWidget* parent = nullptr);
    QLabel* lblArticulo = nullptr;
    QLineEdit* txtUD = nullptr;
    QLineEdit* txtEquiv = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QString UD, Equiv;
    void Aceptar();
    void Cancelar();
    // The unit looked up in V_TA_UNIDAD.
    void Consultar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void reject() override { Cancelar(); }

private:
    // Enter, Escape and F5 act wherever the focus is.
    bool TeclaDeVentana(int codigo);
};
