#pragma once
// "Tareas OT": the tasks of a work order still to invoice, each with a check box, all ticked
// when the window opens. "OK" leaves in Whr the condition on the ticked rows' ID (empty when
// none is ticked) and hides the window; the close box leaves Whr empty.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;
class Recordset;

class FrmTareasOT : public QDialog {
    Q_OBJECT
public:
    explicit FrmTareasOT(QWidget* parent = nullptr);

    Recordset* rs = nullptr;  // set by the caller before Carga
    QString Whr;

    // Lists the rows of rs (from its first row on), every one ticked.
    void Carga();
    void cmdTodo_Click();
    void cmdNada_Click();
    void cmdOK_Click();

    QLabel* lblTitulo = nullptr;
    QTreeWidget* Lvw = nullptr;
    QPushButton* cmdTodo = nullptr;
    QPushButton* cmdNada = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    void MarcaTodo(bool marca);
};
