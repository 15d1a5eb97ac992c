/*
 * Changes the user of the running session: it lists the users, checks the password of the selected
 * one and then moves the session's globals to him. The constructor loads the list itself, so the
 * window is ready to be shown once built. CmdAceptar_Click reads the user's row again, checks the
 * password by digest or leaves that to the server, and enters as that user. The caller learns the
 * outcome from OK and Cancelar.
 */
#include "dialogs/Frm_LoginV.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "sesion/Login.h"
#include "ui/appearance/ModEstilos.h"

Frm_LoginV::Frm_LoginV(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm_LoginV"));
    setWindowTitle(QStringLiteral("Introduzca contraseña"));
    // Fixed single border without a close box: the window ends by Aceptar or Cancelar.
    controles::FijaBorde(this, 1, false);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Image1->setFixedSize(32, 32);
    Label1 = new QLabel(QStringLiteral("Usuarios del Sistema"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    LstUsuarios = new QListWidget(this);
    LstUsuarios->setObjectName(QStringLiteral("LstUsuarios"));
    Label2 = new QLabel(QStringLiteral("Contraseña"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtContrasenia = new QLineEdit(this);
    txtContrasenia->setObjectName(QStringLiteral("txtContrasenia"));
    txtContrasenia->setEchoMode(QLineEdit::Password);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    // Enter in the password box already runs CmdAceptar_Click through returnPressed. With an
    // auto-default button the dialog would press that too, and one wrong password could count
    // twice.
    for (QPushButton* b : {CmdAceptar, CmdCancelar}) b->setAutoDefault(false);

    auto* titulo = new QHBoxLayout;
    titulo->addWidget(Image1);
    titulo->addWidget(Label1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(titulo);
    l->addWidget(LstUsuarios, 1);
    l->addWidget(Label2);
    l->addWidget(txtContrasenia);
    l->addLayout(botones);
    setTabOrder(LstUsuarios, txtContrasenia);
    setTabOrder(txtContrasenia, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);

    connect(CmdAceptar, &QPushButton::clicked, this, &Frm_LoginV::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &Frm_LoginV::CmdCancelar_Click);
    connect(txtContrasenia, &QLineEdit::returnPressed, this, &Frm_LoginV::CmdAceptar_Click);
    // Runs last because it fills and styles the widgets created above.
    Form_Load();
}

void Frm_LoginV::Form_Load() {
    AsignaIconoFormulario(this);
    LstUsuarios->clear();
    DB_Dll& db = gDB();
    Recordset rs;
    // Groups share the table with users and are left out. CmdAceptar_Click repeats the same
    // filter, so the two queries have to be changed together.
    QString sql = QStringLiteral("SELECT * FROM TA_USUARIOS WHERE SISTEMA = 'TQ417MX' AND ESGRUPO = 0 ORDER BY NOMBRE");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // The state is tested before Eof, so a query that did not open leaves an empty list.
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext())
        LstUsuarios->addItem(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Nombre"))));
    db.CierraRecordset(rs);
    if (LstUsuarios->count() > 0) LstUsuarios->setCurrentRow(0);
    AplicaEstiloFormulario(this, true);
    Utilidades::CentraFormulario(this);
}

void Frm_LoginV::CmdAceptar_Click() {
    // currentItem() is null when the list is empty or nothing is selected; the name is then empty
    // and the message below is shown.
    const QString nombre = LstUsuarios->currentItem() ? LstUsuarios->currentItem()->text().trimmed() : QString();
    if (nombre.isEmpty()) {
        dlg::MsgBox(QStringLiteral("No ha seleccionado un Usuario"), dlg::vbCritical, QStringLiteral("Contraseñas"));
        return;
    }
    DB_Dll& db = gDB();
    Recordset rs;
    // The row is read anew instead of being kept from Form_Load, so the password, cash box and
    // administrator flag are those stored at this moment. A user removed in the meantime gives no
    // row, and valida stays false.
    QString sql = QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE = ") + db.SQLValue(nombre) +
                  QStringLiteral(" AND SISTEMA = 'TQ417MX' AND ESGRUPO = 0");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    bool valida = false;
    QString caja;
    bool administrador = false;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        // Set before the password is judged, so after a failed try Usuario holds the name that was
        // tried. Only OK tells whether the change took place.
        Usuario = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Nombre"))).trimmed();
        // Checked against the stored digest, the way the login checks it; with a login role per
        // user the server checks it below.
        valida = db.ServidorCompruebaClaves() ||
                 ClaveUsuarioCoincide(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Password"))), txtContrasenia->text());
        // Copied into locals because the recordset is closed before the session is changed.
        caja = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdCaja")));
        administrador = ValorBooleanoCampo(rs.Campo(QStringLiteral("Administrador")), false);
        Cancelar = false;
    }
    db.CierraRecordset(rs);
    // The server is told who works at the desk now.
    QString rechazo;
    // Called only if the first check passed. It can fail in two ways: a text in rechazo is shown
    // as it is, while a plain false is treated as a wrong password.
    if (valida) valida = EntraComoUsuario(Usuario, txtContrasenia->text(), &rechazo);
    if (!rechazo.isEmpty()) {
        // The server did not judge the password: no wrong try.
        OK = false;
        dlg::MsgBox(rechazo, dlg::vbCritical, QStringLiteral("Atención"));
        return;
    }
    if (!valida) {
        OK = false;
        dlg::MsgBox(QStringLiteral("Clave Incorrecta"), dlg::vbInformation, QStringLiteral("Atención"));
        // As many tries as the login gives; then the session stays whose it was.
        if (++intentos_ >= kIntentos) {
            Cancelar = true;
            QDialog::reject();
        }
        return;
    }
    // From here on both checks have passed. The user, his cash box and the administrator flag
    // change together, so a failed try does not leave these globals half changed.
    OK = true;
    gUsuarioLogeado = Usuario;
    gCaja = Utilidades::AjustaLargo(caja, 4);
    // The administrator's reach follows the user, as at the login.
    db.gEsAdmin = administrador;
    // The password is not left in the box of a window that may be shown again.
    txtContrasenia->clear();
    accept();
}

void Frm_LoginV::CmdCancelar_Click() {
    Cancelar = true;
    OK = false;
    // Calls the base version, because this class's own reject() leads back to this method.
    QDialog::reject();
}

// Esc reaches a dialog as reject(), so it sets Cancelar and OK just as the button does.
void Frm_LoginV::reject() { CmdCancelar_Click(); }
