#pragma once
// The progress window of an automatic run of documents: the origin documents the mode word
// lists on the left, the document generated from each written by the run on the right.
#include <QDialog>

class FlexGrid;
class QLabel;
class QPushButton;
class QTableView;

class FrmCpteXLote : public QDialog {
    Q_OBJECT
public:
    explicit FrmCpteXLote(QWidget* parent = nullptr);
    ~FrmCpteXLote() override;

    QLabel* Label1;
    FlexGrid* MSFlexGrid1;
    FlexGrid* MSFlexGrid2;
    QTableView* MSFlexGrid1Vista;
    QTableView* MSFlexGrid2Vista;
    QPushButton* cmdCancelar;

    void InicializaGrillas();
    // Reads the mode word into the left grid; the right grid gets as many empty rows.
    void Form_Load();
    void cmdCancelar_Click() {}
};
