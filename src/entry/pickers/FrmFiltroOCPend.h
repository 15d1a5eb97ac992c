#pragma once
// "Filtro de OCs Pendientes": the number of one document (point of sale, number, letter) as a
// condition on IDCOMPROBANTE that narrows a lookup of pending documents. DesdeVentas in, Whr out.
// Entry points: Load -> Form_Load; Activate -> Form_Activate; Enter in a field -> TxtFields_KeyDown;
// cmdOK -> cmdOK_Click; cmdCancel -> cmdCancel_Click.
#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmFiltroOCPend : public QDialog {
    Q_OBJECT
public:
    explicit FrmFiltroOCPend(QWidget* parent = nullptr);

    QString Whr;
    bool DesdeVentas = false;
    bool esExportacion = false;

    // 0 point of sale, 1 number, 2 letter, 3 document type.
    QList<QLineEdit*> TxtFields;
    QList<QLabel*> lblTitulo;   // 0 type caption, 1 allowed types, 2 number caption
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    void Form_Activate();
    void TxtFields_KeyDown(int Index, int KeyCode);
    void cmdOK_Click();
    void cmdCancel_Click();
    // The field of a data-field name ("SUCURSAL", "NUMERO", "LETRA", "TC"), letter case ignored.
    QLineEdit* Campo(const QString& nombre) const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
