#pragma once
// Gross-income perceptions by province, typed by hand: a province and its amount make a line
// (one per province, a second amount replaces the first); "&Aceptar" (or F2) gives their sum,
// "&Cancelar" gives nothing; the lines stay for the next opening.
#include <QDialog>

#include "platform/Currency.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

class FrmCargaPercepciones : public QDialog {
    Q_OBJECT
public:
    explicit FrmCargaPercepciones(QWidget* padre = nullptr);

    Currency pTotalPercepciones;
    bool pAcepto = false;
    QComboBox* CmbProvincias = nullptr;
    QLineEdit* txtImporte = nullptr;
    QToolButton* imgAgregar = nullptr;
    QToolButton* imgEliminar = nullptr;
    QTreeWidget* LstPercepciones = nullptr;  // province code, description, amount as typed
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    void LlenarComboProvincias();
    void imgAgregar_Click();
    void imgEliminar_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    // An amount as typed: "," or "." as the decimal mark; text that starts with no number is 0.
    static Currency ImporteTipeado(const QString& texto);

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    bool cargado_ = false;
};
