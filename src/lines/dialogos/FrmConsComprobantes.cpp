/*
 * Asks for a document number and publishes it in NroComprobante when a non-blank one is accepted.
 */
#include "lines/dialogos/FrmConsComprobantes.h"
#include "ui/dialogs/BotonesDialogo.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmConsComprobantes::FrmConsComprobantes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmConsComprobantes"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Nro. de Comprobante:"), this));
    numero_ = new QLineEdit(this);
    numero_->setObjectName(QStringLiteral("txtNumero"));
    l->addWidget(numero_);
    QDialogButtonBox* caja = botones::CajaAceptarCancelar(this);
    l->addWidget(caja);
    connect(caja, &QDialogButtonBox::accepted, this, &FrmConsComprobantes::CmdAceptar_Click);
}

void FrmConsComprobantes::showEvent(QShowEvent* e) {
    // The caption is built on showing because TC is a public value that callers can set only after
    // construction.
    setWindowTitle(QStringLiteral("Consulta de Comprobantes (") + TC.trimmed() + u')');
    QDialog::showEvent(e);
}

void FrmConsComprobantes::CmdAceptar_Click() {
    const QString n = numero_->text().trimmed();
    // A blank number leaves the dialog open and the output values as they were.
    if (n.isEmpty()) return;
    NroComprobante = n;
    IdComplemento = QStringLiteral("0");
    accept();
}
