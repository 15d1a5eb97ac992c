#include "payment/means/FrmDatosTarjeta.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "payment/means/CamposDialogo.h"
#include "payment/means/LecturaTarjeta.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/dialogs/BotonesDialogo.h"
#include "platform/controles/Controles.h"

namespace {
constexpr int kLargoObservaciones = 254;
}

FrmDatosTarjeta::FrmDatosTarjeta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDatosTarjeta"));
    setWindowTitle(QStringLiteral("Datos Tarjeta de Crédito"));
    controles::FijaBorde(this, 5);

    lblTarjeta = new QLabel(this);
    lblTarjeta->setObjectName(QStringLiteral("lblTarjeta"));
    lblTarjeta->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    f.setItalic(true);
    lblTarjeta->setFont(f);
    lblTarjeta->setAutoFillBackground(true);
    QPalette p = lblTarjeta->palette();
    p.setColor(QPalette::Window, pago::ColorVB(0xFFC0C0));
    lblTarjeta->setPalette(p);
    lblTarjeta->setMinimumHeight(22);

    auto caja = [this](const char* dato, int largo) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("TxtFields_") + QString::fromLatin1(dato));
        pago::FijaDato(c, QString::fromLatin1(dato));
        if (largo > 0) c->setMaxLength(largo);
        c->installEventFilter(this);
        return c;
    };
    QLineEdit* socio = caja("SOCIO", 20);
    txtObservaciones = new QPlainTextEdit(this);
    txtObservaciones->setObjectName(QStringLiteral("TxtFields_OBSERVACIONES"));
    pago::FijaDato(txtObservaciones, QStringLiteral("OBSERVACIONES"));
    txtObservaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtObservaciones->setTabChangesFocus(true);
    txtObservaciones->setFixedHeight(48);
    txtObservaciones->installEventFilter(this);
    connect(txtObservaciones, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = txtObservaciones->toPlainText();
        if (t.size() > kLargoObservaciones) txtObservaciones->setPlainText(t.left(kLargoObservaciones));
    });
    QLineEdit* cupon = caja("CUPONNRO", 20);
    QLineEdit* cuotas = caja("CUOTAS", 0);
    cuotas->setMaximumWidth(60);
    QLineEdit* autorizacion = caja("AUTORIZACION", 20);

    auto* marco = new QGroupBox(this);
    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel(QStringLiteral("Tarjeta Nº"), marco), 0, 0);
    g->addWidget(socio, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Observaciones"), marco), 1, 0, Qt::AlignTop);
    g->addWidget(txtObservaciones, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Cupón Nº"), marco), 2, 0);
    g->addWidget(cupon, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Cuotas"), marco), 2, 2, Qt::AlignRight);
    g->addWidget(cuotas, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Autorización"), marco), 3, 0);
    g->addWidget(autorizacion, 3, 1);
    g->setColumnStretch(1, 1);

    QHBoxLayout* fila = botones::FilaAceptarCancelar(this, CmdAceptar, CmdCancelar);
    CmdAceptar->setAutoDefault(false);
    CmdCancelar->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblTarjeta);
    l->addWidget(marco);
    l->addLayout(fila);

    setTabOrder(socio, txtObservaciones);
    setTabOrder(txtObservaciones, cupon);
    setTabOrder(cupon, cuotas);
    setTabOrder(cuotas, autorizacion);
    setTabOrder(autorizacion, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmDatosTarjeta::cmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmDatosTarjeta::cmdCancelar_Click);
    setMinimumWidth(416);  // 6240 twips
    layout()->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
}

QLineEdit* FrmDatosTarjeta::Caja(const QString& dataField) const {
    return pago::CajaPorDato(const_cast<FrmDatosTarjeta*>(this), dataField);
}

void FrmDatosTarjeta::showEvent(QShowEvent* e) {
    if (!cargado_) {
        // Load.
        cargado_ = true;
        lblTarjeta->setText(pCodigoCta + QStringLiteral(" - ") + pDescripcionCta);
        AsignarDatos();
        Caja("SOCIO")->setMaxLength(200);
        AplicaEstiloFormulario(this, true, -1);
        Caja("SOCIO")->setFocus();
    }
    QDialog::showEvent(e);
    Utilidades::CentraFormulario(this);
}

void FrmDatosTarjeta::AsignarDatos() {
    Caja("SOCIO")->setText(SocioNro.trimmed());
    txtObservaciones->setPlainText(Observaciones.trimmed());
    Caja("CUPONNRO")->setText(CuponNro.trimmed());
    Caja("CUOTAS")->setText(Cuotas.trimmed());
    Caja("AUTORIZACION")->setText(Autorizacion.trimmed());
}

QString FrmDatosTarjeta::NumeroVisible(const QString& numero) {
    if (numero.size() <= 10) return numero;
    QString cifras;
    for (QChar c : numero)
        if (c.isDigit()) cifras += c;
    return QStringLiteral("******") + cifras.right(4);
}

void FrmDatosTarjeta::TomarDatos() {
    SocioNro = NumeroVisible(Caja("SOCIO")->text().trimmed());
    Observaciones = txtObservaciones->toPlainText().trimmed();
    CuponNro = Caja("CUPONNRO")->text().trimmed();
    Cuotas = Caja("CUOTAS")->text().trimmed();
    Autorizacion = Caja("AUTORIZACION")->text().trimmed();
}

void FrmDatosTarjeta::InicializaDatos() {
    SocioNro.clear();
    CuponNro.clear();
    Cuotas.clear();
    Autorizacion.clear();
    Observaciones.clear();
}

bool FrmDatosTarjeta::FinDeCampo(QLineEdit* caja, int tecla) {
    if (caja == Caja("SOCIO")) {
        const QString t = caja->text().trimmed();
        const LecturaTarjeta lectura = AnalizaLecturaTarjeta(t);
        if (lectura.esLectura) {
            if (!lectura.usable) return true;  // no usable card number: the box stays as it is
            caja->setText(NumeroVisible(lectura.numero));
            // Without its end mark the rest is raw track data: it is kept nowhere, and the
            // observations stay as the clerk typed them.
            if (lectura.conFin) txtObservaciones->setPlainText(lectura.segundoCampo.left(kLargoObservaciones));
            Caja("CUPONNRO")->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (t.size() > 10) caja->setText(NumeroVisible(Utilidades::LimpiaTexto(t)));
    }
    pago::MueveFoco(caja, tecla);
    return true;
}

bool FrmDatosTarjeta::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (pago::TeclaFinDeCampo(tecla)) {
            if (auto* c = qobject_cast<QLineEdit*>(w)) return FinDeCampo(c, tecla);
            return false;  // "Observaciones" takes several lines
        }
    } else if (e->type() == QEvent::FocusOut) {
        pago::ColoresSinFoco(w);
    }
    return QDialog::eventFilter(o, e);
}

void FrmDatosTarjeta::cmdAceptar_Click() {
    TomarDatos();
    if (CuponNro.isEmpty() || SocioNro.isEmpty() || Cuotas.isEmpty() || Autorizacion.isEmpty()) {
        const int r = dlg::MsgBox(
            QStringLiteral("Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son Obligatorios, deberá "
                           "completarlos antes de iniciar la grabación en caso contrario se abortará la misma. ¿Desea "
                           "completarlos ahora?"),
            dlg::vbQuestion | dlg::vbYesNo, QStringLiteral("Confirmación"));
        if (r == dlg::vbYes) return;
    }
    accept();
}

void FrmDatosTarjeta::cmdCancelar_Click() { reject(); }

void FrmDatosTarjeta::reject() {
    InicializaDatos();
    QDialog::reject();
}
