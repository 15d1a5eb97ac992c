#include "dialogs/FrmDespacho.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "ui/dialogs/BotonesDialogo.h"

namespace {
bool Perecedero(const QString& aduana) { return IgualTexto(aduana.trimmed(), QStringLiteral("PERECEDERO")); }
}

FrmDespacho::FrmDespacho(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDespacho"));
    setWindowTitle(QStringLiteral("Información del Despacho"));
    txtDespacho = new QLineEdit(this);
    txtDespacho->setObjectName(QStringLiteral("txtDespacho"));
    txtOrigen = new QLineEdit(this);
    txtOrigen->setObjectName(QStringLiteral("txtOrigen"));
    txtAduana = new QLineEdit(this);
    txtAduana->setObjectName(QStringLiteral("txtAduana"));
    lblAduana = new QLabel(QStringLiteral("Aduana"), this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Despacho"), txtDespacho);
    f->addRow(QStringLiteral("Origen"), txtOrigen);
    f->addRow(lblAduana, txtAduana);
    QPushButton *aceptar, *cancelar;
    QHBoxLayout* b = botones::FilaAceptarCancelar(this, aceptar, cancelar, QStringLiteral("cmd"));
    connect(aceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(b);
}

void FrmDespacho::Carga() {
    txtDespacho->setText(Despacho);
    txtOrigen->setText(Origen);
    const bool perecedero = Perecedero(Aduana);
    // A perishable lot carries its due date where the customs office goes.
    lblAduana->setText(perecedero ? QStringLiteral("Vencimiento") : QStringLiteral("Aduana"));
    txtAduana->setText(perecedero ? QString() : Aduana);
}

void FrmDespacho::cmdAceptar_Click() {
    const QString despacho = txtDespacho->text().trimmed(), origen = txtOrigen->text().trimmed(),
                  aduana = txtAduana->text().trimmed();
    if (despacho.isEmpty() || origen.isEmpty() || aduana.isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe informar Despacho, Origen y Aduana"), dlg::vbExclamation);
        return;
    }
    if (!gDB().ExisteEnTabla(QStringLiteral("V_TA_ORIGEN"), Utilidades::AjustaLargo(origen, 4), QStringLiteral("IDORIGEN"))) {
        dlg::MsgBox(QStringLiteral("El Código informado para el Campo: Origen no existe"), dlg::vbExclamation);
        return;
    }
    Despacho = despacho;
    Origen = origen;
    Aduana = aduana;
    accept();
}

void FrmDespacho::cmdCancelar_Click() {
    Despacho.clear();
    Origen.clear();
    Aduana.clear();
    reject();
}
