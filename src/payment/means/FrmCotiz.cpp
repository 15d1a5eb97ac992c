#include "payment/means/FrmCotiz.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "payment/means/CamposDialogo.h"
#include "payment/means/TecladoNumerico.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "ui/appearance/ModEstilos.h"
#include "platform/controles/Controles.h"

FrmCotiz::FrmCotiz(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCotiz"));
    setWindowTitle(QStringLiteral("Ingrese Moneda y Cotización"));
    controles::FijaBorde(this, 5, false);

    CmbMoneda = new QComboBox(this);
    CmbMoneda->setObjectName(QStringLiteral("CmbMoneda"));
    CmbMoneda->installEventFilter(this);
    TxtCotiz = new QLineEdit(this);
    TxtCotiz->setObjectName(QStringLiteral("TxtCotiz"));
    TxtCantidad = new QLineEdit(this);
    TxtCantidad->setObjectName(QStringLiteral("TxtCantidad"));
    TxtImporte = new QLineEdit(this);
    TxtImporte->setObjectName(QStringLiteral("TxtImporte"));
    QPalette p = TxtImporte->palette();
    p.setColor(QPalette::Base, pago::ColorVB(0xFFFFC0));
    TxtImporte->setPalette(p);
    for (QLineEdit* c : {TxtCotiz, TxtCantidad, TxtImporte}) {
        c->setAlignment(Qt::AlignRight);
        c->installEventFilter(this);
    }
    auto* marco = new QGroupBox(this);
    auto* f = new QFormLayout(marco);
    f->addRow(QStringLiteral("Moneda:"), CmbMoneda);
    f->addRow(QStringLiteral("Cotización:"), TxtCotiz);
    f->addRow(QStringLiteral("Cantidad"), TxtCantidad);
    f->addRow(QStringLiteral("Importe"), TxtImporte);

    CmdOK = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdOK->setAutoDefault(true);
    CmdCancelar->setAutoDefault(false);
    UCTecladoNum1 = NuevoTecladoNumerico(this);
    UCTecladoNum1->setObjectName(QStringLiteral("UCTecladoNum1"));

    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdOK);
    botones->addWidget(CmdCancelar);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(marco);
    izquierda->addLayout(botones);
    izquierda->addStretch();
    auto* l = new QHBoxLayout(this);
    l->addLayout(izquierda, 1);
    l->addWidget(UCTecladoNum1);

    setTabOrder(TxtCantidad, CmdOK);
    setTabOrder(CmdOK, TxtCotiz);
    setTabOrder(TxtCotiz, CmbMoneda);
    setTabOrder(CmbMoneda, TxtImporte);
    setTabOrder(TxtImporte, CmdCancelar);
    setTabOrder(CmdCancelar, UCTecladoNum1);

    connect(CmdOK, &QPushButton::clicked, this, &FrmCotiz::cmdOK_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmCotiz::cmdCancelar_Click);
    connect(CmbMoneda, qOverload<int>(&QComboBox::activated), this, [this](int i) { CargarCotizacionMoneda(i + 1); });
    // Every change of the rate or the quantity shows on the keypad as well; a change of the box
    // that is not the keypad's would come back into that one, so it is not shown.
    for (QLineEdit* c : {TxtCotiz, TxtCantidad})
        connect(c, &QLineEdit::textChanged, this, [this, c](const QString& t) {
            if (!activa_ || activa_ == c) UCTecladoNum1->SetImporte(t);
        });
    connect(UCTecladoNum1, &TecladoNumerico::ImporteCambiado, this, &FrmCotiz::UCTecladoNum_ImporteCambiado);
    connect(UCTecladoNum1, &TecladoNumerico::ImporteAceptado, this, &FrmCotiz::UCTecladoNum_ImporteAceptado);

    // Load.
    CargarMonedas();
    Cancelar = false;
    AplicaEstiloFormulario(this, true, -1);
    setMinimumWidth(447);  // 6705 twips
    layout()->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
}

void FrmCotiz::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Utilidades::CentraFormulario(this);
    TxtCantidad->setFocus();
}

void FrmCotiz::CargarMonedas() {
    CmbMoneda->clear();
    QString sql = QStringLiteral("SELECT * FROM TA_MONEDAS  with(nolock)  ORDER BY CODIGO");
    Recordset rs;
    gDB().AbrirRecordset(sql, rs, nullptr, 0, 1);
    for (; !rs.Eof(); rs.MoveNext()) CmbMoneda->addItem(rs.Texto(QStringLiteral("Descripcion")).trimmed());
    gDB().CierraRecordset(rs);
    if (CmbMoneda->count() > 0) {
        CmbMoneda->setCurrentIndex(0);
        CargarCotizacionMoneda(1);
    }
}

void FrmCotiz::CargarCotizacionMoneda(int /*indice*/) {
    // The rate box is filled by the caller.
}

void FrmCotiz::ObtieneTxtImporte() {
    const Currency importe = Utilidades::ValorMoneda(TxtCantidad->text()) * Utilidades::ValorMoneda(TxtCotiz->text());
    TxtImporte->setText(FmtMoneda(importe, -1, false));
}

void FrmCotiz::UCTecladoNum_ImporteCambiado(const QString& valor) {
    if (activa_ && activa_->text() != valor) activa_->setText(valor);
    ObtieneTxtImporte();
}

void FrmCotiz::UCTecladoNum_ImporteAceptado() {
    if (QWidget* w = focusWidget()) pago::MueveFoco(w, Qt::Key_Return);
    ObtieneTxtImporte();
}

bool FrmCotiz::eventFilter(QObject* o, QEvent* e) {
    if (o == CmbMoneda && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (pago::TeclaFinDeCampo(tecla)) pago::MueveFoco(CmbMoneda, Qt::Key_Return);
        return true;  // the selection is never changed from the keyboard
    }
    auto* c = qobject_cast<QLineEdit*>(o);
    if (!c) return QDialog::eventFilter(o, e);
    switch (e->type()) {
        case QEvent::FocusIn:
            activa_ = c;
            UCTecladoNum1->SetImporte(c->text());
            if (c != TxtImporte) pago::ColoresDeFoco(c);
            break;
        case QEvent::FocusOut:
            if (c != TxtImporte) {
                pago::ColoresSinFoco(c);
                ObtieneTxtImporte();
            }
            break;
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (c == TxtImporte || !pago::TeclaFinDeCampo(tecla)) break;
            if (c == TxtCantidad) ObtieneTxtImporte();
            pago::MueveFoco(c, Qt::Key_Return);  // always forward
            return true;
        }
        default:
            break;
    }
    return QDialog::eventFilter(o, e);
}

void FrmCotiz::cmdOK_Click() {
    ObtieneTxtImporte();
    const QString cotizacion = TxtCotiz->text().trimmed();
    if (!vb::IsNumeric(cotizacion)) {
        dlg::MsgBox(QStringLiteral("El campo cotización debe ser numérico"), dlg::vbCritical, QStringLiteral("Aviso al operador"));
        return;
    }
    const Currency valor = vb::CCur(cotizacion);
    if (valor == Currency{}) {
        dlg::MsgBox(QStringLiteral("La cotización no puede ser un Cero (0)"), dlg::vbCritical, QStringLiteral("Aviso al operador"));
        return;
    }
    // A negative rate would turn the payment and its ledger entry around.
    if (valor < Currency{}) {
        dlg::MsgBox(QStringLiteral("La cotización no puede ser negativa"), dlg::vbCritical, QStringLiteral("Aviso al operador"));
        return;
    }
    Moneda = QString::number(CmbMoneda->currentIndex() + 1);
    Cotizacion = valor;
    accept();
}

void FrmCotiz::cmdCancelar_Click() { reject(); }

void FrmCotiz::reject() {
    Cancelar = true;
    QDialog::reject();
}
