#pragma once
// "Introduzca contraseña": the session passes to another user of this system without a
// restart. The password is checked as the login checks it; on success the user and the
// user's cash box become the session's. Three wrong passwords close the window with the
// session as it was.
//
// Entry points: Aceptar, Alt+A and Enter in the password -> CmdAceptar_Click; Cancelar, Esc
// and closing the window -> CmdCancelar_Click.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Frm_LoginV : public QDialog {
    Q_OBJECT
public:
    explicit Frm_LoginV(QWidget* parent = nullptr);

    // ---- controls ----
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* LstUsuarios = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtContrasenia = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // ---- outcome ----
    bool OK = false;        // a user was accepted
    bool Cancelar = false;  // left without a change
    QString Usuario;        // the chosen name, trimmed

    // Wrong passwords a showing allows: the last one closes the window.
    static constexpr int kIntentos = 3;
    int Intentos() const { return intentos_; }

    // Lists the users of this system (not groups), by name.
    void Form_Load();
    void CmdAceptar_Click();
    void CmdCancelar_Click();

    void reject() override;

private:
    int intentos_ = 0;
};
