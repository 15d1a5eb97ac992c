#pragma once
// "Filtros de Carga" of the invoice on behalf of third parties: the period and the optional
// filters (rubros, one supplier, business units, families) of the consumption it bills. The
// caller shows it modally, then reads FDesde, FHasta, Rubros, Proveedor, UNegocio, Familia.
// Entry points: cmdAceptar and F2, cmdConsultar and F5 (lookup of the focused box), cmdSalir,
// Esc and the close box (no period); Enter/Down and Up in a box move the focus.
#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmCuentayOrden : public QDialog {
    Q_OBJECT
public:
    explicit FrmCuentayOrden(QWidget* parent = nullptr);

    QString FDesde, FHasta, Rubros, Proveedor, UNegocio, Familia;

    // In the order of their indexes: 0 FDESDE, 1 FHASTA, 2 RUBROS, 3 PROVEEDOR, 4 UNEGOCIO, 5 FAMILIA.
    QList<QLineEdit*> txtFields;
    QPushButton* cmdAceptar;
    QPushButton* cmdConsultar;
    QPushButton* cmdSalir;

    // The box of a data field, letter case ignored.
    QLineEdit* Campo(const QString& nombre) const;
    void cmdAceptar_Click();
    void cmdConsultar_Click();
    void cmdSalir_Click();

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLineEdit* campoActual_ = nullptr;
};
