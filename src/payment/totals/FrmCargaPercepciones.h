#pragma once
// Gross-income perceptions by province, typed by hand: "&Aceptar" (or F2) gives their sum,
// "&Cancelar" gives nothing; the list stays for the next time.
#include <QDialog>

#include "platform/Currency.h"

class QPushButton;
class QTableWidget;

class FrmCargaPercepciones : public QDialog {
    Q_OBJECT
public:
    explicit FrmCargaPercepciones(QWidget* padre = nullptr);

    Currency pTotalPercepciones;
    bool pAcepto = false;
    QTableWidget* Lista = nullptr;  // province, description, amount
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    void cmdAceptar_Click();
    void cmdCancelar_Click();

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};
