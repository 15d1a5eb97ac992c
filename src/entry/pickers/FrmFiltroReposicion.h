#pragma once
// "Seleccione la Familia a Reponer": the families present in a query of articles to restock,
// one entry each ("code - description"), the one after the family restocked last offered, and
// the answer one family or every family. sql and sIndex in; OK, ReponerTodas,
// FamiliaSeleccionada and sIndex out. Kept (hidden, never destroyed) while its window lives.
// Entry points: CargarFamilias; CmdAceptar, a double click or Enter in the list -> cmdAceptar_Click;
// CmdCancelar and the close box -> cmdCancelar_Click.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class FrmFiltroReposicion : public QDialog {
    Q_OBJECT
public:
    explicit FrmFiltroReposicion(QWidget* parent = nullptr);

    bool OK = false;
    bool ReponerTodas = false;
    QString FamiliaSeleccionada;
    QString sql;        // rows carrying IdFamilia
    int sIndex = 0;

    QLabel* lblTitulo;
    QListWidget* lstFamilias;
    QCheckBox* chkReponerTodas;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;

    void CargarFamilias();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

protected:
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
