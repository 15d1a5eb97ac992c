#pragma once
// "Propiedades de CommPort": the scale of this machine. Reads the scale store and the
// weighing tolerances when it opens and writes them at Aceptar: the serial line, model and
// reading options for every user, the basket settings, the reading interval and the
// tolerances only for an administrator.
//
// Entry points: Aceptar and F2 -> cmdOK_Click; Cancelar, Esc and the close box -> cmdCancel_Click;
// Consultar, F5 and the right button on a family field -> cmdConsultar_Click; Enter, Up, Down
// in a family or percentage field -> txtfields_KeyDown -> CampoValida; the link above ->
// lblusuario_Click.
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QGroupBox;

class frmProps : public QDialog {
    Q_OBJECT
public:
    explicit frmProps(QWidget* parent = nullptr);

    // ---- controls ----
    QLabel* Label6 = nullptr;
    QLabel* lblusuario = nullptr;
    QCheckBox* ChkBalanza = nullptr;
    QCheckBox* Chkautomatica = nullptr;
    QLineEdit* TxtSegundos = nullptr;
    QCheckBox* ChkImprimir = nullptr;
    QCheckBox* ChkPideCanasto = nullptr;
    QLineEdit* TxtCanasto = nullptr;
    QList<QRadioButton*> OptTipoBalanza;
    QTabWidget* tabSettings = nullptr;
    QGroupBox* fraSettings = nullptr;
    QComboBox* cboPort = nullptr;
    QComboBox* cboSpeed = nullptr;
    QComboBox* cboDataBits = nullptr;
    QComboBox* cboParity = nullptr;
    QComboBox* cboStopBits = nullptr;
    QList<QRadioButton*> optEcho;
    QList<QRadioButton*> optFlow;
    QLineEdit* TxtTol_DifKG = nullptr;
    QList<QLineEdit*> txtfields;  // 0-5 family codes, 6-11 percentages of rows 1 to 6
    QList<QLabel*> lblDesc;
    QPushButton* cmdOK = nullptr;
    QPushButton* CmdConsultar = nullptr;
    QPushButton* cmdCancel = nullptr;

    // ---- state ----
    int iFlow = 0;
    bool iTempEcho = false;
    int iModelo = 0;

    void LoadPropertySettings();
    void GrabaBalanza();
    // Checks a family or percentage field; false (message shown, focus back) when refused.
    bool CampoValida(QLineEdit* texto);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdConsultar_Click();
    void lblusuario_Click();
    void txtfields_KeyDown(int indice, int KeyCode);
    // The field the lookup works on: the last family or percentage field that took the focus
    // or was clicked; -1 before any.
    int CampoActivo() const { return activo_; }

    // Whether the user logged in now is an administrator (TA_USUARIOS.Administrador).
    static bool UsuarioEsAdministrador();

protected:
    void Form_Load();
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;
    void done(int r) override;

private:
    int activo_ = -1;
    bool errorCampo_ = false;
};
