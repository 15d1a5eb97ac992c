#pragma once
// The column chooser of the paged grid: a check list of the query's fields in the chosen
// order, moved up and down, "Todos", "Aplicar" and a close image. It answers through its
// public variables, read after the modal call.
#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class FrmCampos : public QDialog {
    Q_OBJECT
public:
    explicit FrmCampos(QWidget* parent = nullptr);

    QString gCampos;      // in: every field, each followed by "|", the key last
    QString gCamposSel;   // in: the chosen fields separated by ","; out: "[a], [b], [key]" or empty
    QString gOrdinalSel;  // in: one entry per chosen field; out: positions from 1, each followed by "|"
    QString gCamposOrden; // out: every listed field in list order, then the key
    QString gCamposCheck; // in: fields to tick at load, separated by ","
    bool Cancelar = false;

    QListWidget* LstLista;
    QToolButton* ImgSube;
    QToolButton* ImgBaja;
    QToolButton* ImgCancelar;
    QPushButton* CmdAll;
    QPushButton* CmdAplica;
    QLabel* Label1;

    void Form_Load();
    void CmdAplica_Click();
    void CmdAll_Click();
    void ImgSube_Click();
    void ImgBaja_Click();
    void ImgCancelar_Click();
    QString CampoClave() const { return mCampoClave; }

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void Agrega(const QString& texto, bool marcado, int fila = -1);
    QString mCampoClave;
    bool cargado_ = false;
};
