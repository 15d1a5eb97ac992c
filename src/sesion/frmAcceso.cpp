/*
 * Builds the modal dialog that collects the connection data and reports how it was closed. The
 * input widgets are public members, so their values are set and read from outside; nothing typed
 * is checked here. Both buttons set Aceptar before closing, and the rejected signal covers the
 * other ways of cancelling.
 */
#include "sesion/frmAcceso.h"
#include "platform/controles/Controles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAcceso::frmAcceso(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(QStringLiteral("Control de Acceso"));
    controles::FijaBorde(this, 3);
    setModal(true);

    auto* marco = new QGroupBox(this);
    auto* formulario = new QFormLayout(marco);
    QFont courier(QStringLiteral("Courier"));
    courier.setPointSizeF(9.75);
    courier.setStyleHint(QFont::TypeWriter);
    auto fila = [&](const QString& rotulo, QWidget* control) {
        auto* l = new QLabel(rotulo, marco);
        l->setFont(courier);
        // The buddy gives the "&" shortcut of the label its target: Alt+U moves the focus to the
        // user field. The engine row has no "&" and so no shortcut.
        l->setBuddy(control);
        formulario->addRow(l, control);
    };
    TxtUserId = new QLineEdit(marco);
    TxtUserId->setObjectName(QStringLiteral("TxtUserId"));
    TxtUserId->setMinimumWidth(220);
    TxtUserPassword = new QLineEdit(marco);
    TxtUserPassword->setObjectName(QStringLiteral("TxtUserPassword"));
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    TxtDbName = new QLineEdit(marco);
    TxtDbName->setObjectName(QStringLiteral("TxtDbName"));
    TxtServidor = new QLineEdit(marco);
    TxtServidor->setObjectName(QStringLiteral("TxtServidor"));
    CboPlataformaDB = new QComboBox(marco);
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    CboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE")});
    fila(QStringLiteral("&Usuario"), TxtUserId);
    fila(QStringLiteral("&Contraseña"), TxtUserPassword);
    fila(QStringLiteral("&Base de Datos"), TxtDbName);
    fila(QStringLiteral("&Servidor"), TxtServidor);
    fila(QStringLiteral("Motor de Base"), CboPlataformaDB);

    bcAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    bcAceptar->setObjectName(QStringLiteral("bcAceptar"));
    bcAceptar->setDefault(true);
    bcCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    bcCancelar->setObjectName(QStringLiteral("bcCancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(bcAceptar);
    botones->addWidget(bcCancelar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(marco);
    principal->addLayout(botones);

    // The flag is set before accept(), so it is already true when exec() returns.
    connect(bcAceptar, &QPushButton::clicked, this, [this] { Aceptar = true; accept(); });
    // Cancelar, Esc and the title-bar button all count as cancel.
    connect(bcCancelar, &QPushButton::clicked, this, [this] { Aceptar = false; reject(); });
    // Esc and the title bar reach reject() without a button click; clearing the flag here also
    // drops a true left by an earlier showing.
    connect(this, &QDialog::rejected, this, [this] { Aceptar = false; });
    // Must stay last: the size hint comes from the finished layout.
    setFixedSize(sizeHint());
}
