#include "payment/means/FrmCuotas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "payment/means/CamposDialogo.h"
#include "payment/means/FrmDatosTarjeta.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "ui/appearance/ModEstilos.h"
#include "platform/controles/Controles.h"

namespace {

struct DefinicionCaja {
    const char* dato;
    const char* rotulo;
    bool editable;
    int largo;
    bool numero;
};
const DefinicionCaja kCajas[8] = {
    {"CUOTAS", "INGRESE LA CANTIDAD DE CUOTAS   ", true, 0, true},
    {"IMPORTE", "IMPORTE A PAGAR   ", true, 0, true},
    {"RECARGO", "IMPORTE RECARGO   ", false, 0, true},
    {"TOTAL", "Importe Total Comprobante   ", false, 0, true},
    {"SOCIO", "Tarjeta Nº", true, 20, false},
    {"CUPONNRO", "Cupón Nº", true, 20, false},
    {"AUTORIZACION", "Autorización", true, 20, false},
    {"PERCEPCIONES", "Percepciones", false, 0, true},
};

void Pinta(QLineEdit* celda, const QColor& fondo) {
    QPalette p = celda->palette();
    p.setColor(QPalette::Base, fondo);
    celda->setPalette(p);
}

// A whole number from an amount text, halves to the even number.
long long Entero(const QString& texto) {
    return Utilidades::ValorMoneda(texto).Redondea(0).crudo() / Currency::kEscala;
}

}  // namespace

FrmCuotas::FrmCuotas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCuotas"));
    setWindowTitle(QStringLiteral("Cobranzas con Tarjetas de Crédito. "));
    controles::FijaBorde(this, 3);

    auto* importes = new QGridLayout;
    auto* tarjeta = new QGridLayout;
    const int ordenImportes[] = {3, 7, 0, 1, 2};
    for (int i = 0; i < 8; ++i) {
        const DefinicionCaja& d = kCajas[i];
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("TxtFields_%1").arg(i));
        pago::FijaDato(c, QString::fromLatin1(d.dato));
        c->setReadOnly(!d.editable);
        if (!d.editable) c->setFocusPolicy(Qt::NoFocus);
        if (d.largo > 0) c->setMaxLength(d.largo);
        if (d.numero) c->setAlignment(Qt::AlignRight);
        c->installEventFilter(this);
        cajas_[i] = c;
    }
    for (int fila = 0; fila < 5; ++fila) {
        const int i = ordenImportes[fila];
        auto* r = new QLabel(QString::fromUtf8(kCajas[i].rotulo).trimmed(), this);
        QFont f = r->font();
        f.setBold(true);
        r->setFont(f);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        importes->addWidget(r, fila, 0);
        importes->addWidget(cajas_[i], fila, 1);
    }
    importes->setColumnStretch(0, 1);
    for (int i = 4; i <= 6; ++i) {
        tarjeta->addWidget(new QLabel(QString::fromUtf8(kCajas[i].rotulo), this), 0, i - 4);
        tarjeta->addWidget(cajas_[i], 1, i - 4);
    }

    FrmBillete = new QGroupBox(this);
    FrmBillete->setObjectName(QStringLiteral("FrmBillete"));
    FrmBillete->setEnabled(false);
    // Not editable, but read as clearly as the boxes above.
    QPalette legible = FrmBillete->palette();
    legible.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    legible.setColor(QPalette::Disabled, QPalette::WindowText, Qt::black);
    FrmBillete->setPalette(legible);
    auto* planes = new QGridLayout(FrmBillete);
    planes->setSpacing(2);
    LBLTARJETA = new QLabel(FrmBillete);
    LBLTARJETA->setObjectName(QStringLiteral("LBLTARJETA"));
    QFont negrita = LBLTARJETA->font();
    negrita.setBold(true);
    LBLTARJETA->setFont(negrita);
    planes->addWidget(LBLTARJETA, 0, 0, 1, 13);
    for (int fila = 0; fila < 2; ++fila) {
        planes->addWidget(new QLabel(QStringLiteral("CUOTAS"), FrmBillete), 1 + fila * 2, 0);
        planes->addWidget(new QLabel(QStringLiteral("RECARGO"), FrmBillete), 2 + fila * 2, 0);
    }
    for (int i = 0; i < kPlanes; ++i) {
        TxtBilletes[i] = new QLineEdit(FrmBillete);
        TxtBilletes[i]->setObjectName(QStringLiteral("TxtBilletes_%1").arg(i));
        TxtCantidad[i] = new QLineEdit(FrmBillete);
        TxtCantidad[i]->setObjectName(QStringLiteral("TxtCantidad_%1").arg(i));
        for (QLineEdit* c : {TxtBilletes[i], TxtCantidad[i]}) {
            c->setReadOnly(true);
            c->setFocusPolicy(Qt::NoFocus);
            c->setAlignment(Qt::AlignCenter);
            c->setFixedWidth(38);
            Pinta(c, Qt::white);
        }
        const int fila = i < 12 ? 1 : 3;
        planes->addWidget(TxtBilletes[i], fila, 1 + i % 12);
        planes->addWidget(TxtCantidad[i], fila + 1, 1 + i % 12);
    }

    CmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdCancelar = new QPushButton(QStringLiteral("[ESC] Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setToolTip(QStringLiteral("Cancelar"));
    CmdAceptar->setAutoDefault(false);
    CmdCancelar->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);

    auto* l = new QVBoxLayout(this);
    l->addLayout(importes);
    l->addLayout(tarjeta);
    l->addWidget(FrmBillete);
    l->addLayout(botones);

    setTabOrder(cajas_[0], cajas_[1]);
    setTabOrder(cajas_[1], cajas_[4]);
    setTabOrder(cajas_[4], cajas_[5]);
    setTabOrder(cajas_[5], cajas_[6]);
    setTabOrder(cajas_[6], CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmCuotas::cmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmCuotas::cmdCancelar_Click);
    setMinimumWidth(496);  // 7440 twips
    layout()->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
}

QLineEdit* FrmCuotas::TxtFields(int indice) {
    if (!cargado_) Form_Load();
    return cajas_[indice];
}

QLineEdit* FrmCuotas::Caja(const char* dataField) { return pago::CajaPorDato(this, QString::fromLatin1(dataField)); }

void FrmCuotas::Form_Load() {
    if (cargado_) return;
    cargado_ = true;
    LBLTARJETA->setText(QStringLiteral("TARJETA DE CREDITO ") + pCuenta);
    CargarCuotas();
    Caja("TOTAL")->setText(vb::CStr(pTotalTjt));
    Caja("PERCEPCIONES")->setText(vb::CStr(pTotalPer));
    QString aux;
    sinPercepciones_ = Cfg(QStringLiteral("NoIncluirPercepcionEnCoefTJT"), aux).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    AplicaEstiloFormulario(this, true, -1);
}

void FrmCuotas::showEvent(QShowEvent* e) {
    Form_Load();
    QDialog::showEvent(e);
    Utilidades::CentraFormulario(this);
    cajas_[0]->setFocus();
}

void FrmCuotas::CargarCuotas() {
    for (int i = 0; i < kPlanes; ++i) {
        TxtBilletes[i]->clear();
        TxtCantidad[i]->clear();
    }
    QString sql = QStringLiteral("SELECT * FROM TA_MONEDAS_BILLETE WHERE CUENTA = ") + gDB().SQLValue(pCuenta, QStringLiteral("'")) +
                  QStringLiteral(" ORDER BY DENOMINACION ");
    Recordset rs;
    gDB().AbrirRecordset(sql, rs, nullptr, 0, 1);
    for (int i = 0; i < kPlanes && !rs.Eof(); ++i, rs.MoveNext()) {
        TxtBilletes[i]->setText(rs.Texto(QStringLiteral("Denominacion")));
        TxtCantidad[i]->setText(rs.Texto(QStringLiteral("Recargo")));
    }
    gDB().CierraRecordset(rs);
}

bool FrmCuotas::CuotaValida() {
    const long long k = Entero(Caja("CUOTAS")->text());
    for (int i = 0; i < kPlanes; ++i) {
        Pinta(TxtBilletes[i], Qt::white);
        Pinta(TxtCantidad[i], Qt::white);
    }
    for (int i = 0; i < kPlanes; ++i) {
        if (Entero(TxtBilletes[i]->text()) >= k) {
            Pinta(TxtBilletes[i], pago::ColorVB(0x00FFFF));
            Pinta(TxtCantidad[i], pago::ColorVB(0x00FFFF));
            pRecargoTjt = Utilidades::ValorMoneda(TxtCantidad[i]->text());
            CalculaRecargo();
            return true;
        }
    }
    return false;
}

void FrmCuotas::CalculaRecargo() {
    const Currency base = sinPercepciones_ ? pTotalTjt - pTotalPer : pTotalTjt;
    Caja("RECARGO")->setText(FmtMoneda(base * pRecargoTjt / Currency::DesdeEntero(100), -1, false));
    Caja("IMPORTE")->setText(vb::CStr(pTotalTjt + Utilidades::ValorMoneda(Caja("RECARGO")->text())));
}

void FrmCuotas::Mensaje(const QString& texto) {
    error_ = true;
    dlg::MsgBox(texto, dlg::vbCritical, QStringLiteral("Aviso al operador..."));
}

void FrmCuotas::CampoValida(QLineEdit* texto) {
    error_ = false;
    const QString dato = texto->property("DataField").toString().toUpper();
    if (dato == u"CUOTAS") {
        if (Utilidades::ValorMoneda(texto->text()) <= Currency{}) {
            Mensaje(QStringLiteral("Debe ingresar un valor mayor a cero!!!"));
        } else if (!CuotaValida()) {
            Mensaje(QStringLiteral("Cantidad de Cuotas incorrecto"));
        }
    } else if (dato == u"IMPORTE") {
        const Currency v = Utilidades::ValorMoneda(texto->text());
        const Currency recargo = Utilidades::ValorMoneda(Caja("RECARGO")->text());
        if (v <= Currency{}) {
            Mensaje(QStringLiteral("Debe ingresar un valor mayor a cero!!!"));
        } else if (v > recargo + pTotalTjt) {
            Mensaje(QStringLiteral("Importe Incorrecto, no puede superar el total mas recargos"));
        } else if (v.Redondea(2) < (recargo + pTotalTjt - pTotalPer).Redondea(2)) {
            // A partial payment: the surcharge of the amount typed.
            Caja("RECARGO")->setText(vb::CStr(v * pRecargoTjt / Currency::DesdeEntero(100)));
        }
    }
}

bool FrmCuotas::eventFilter(QObject* o, QEvent* e) {
    auto* c = qobject_cast<QLineEdit*>(o);
    int indice = -1;
    for (int i = 0; i < 8; ++i)
        if (cajas_[i] == c) indice = i;
    if (indice < 0) return QDialog::eventFilter(o, e);
    switch (e->type()) {
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (!pago::TeclaFinDeCampo(tecla)) break;
            if (indice == 4) EnmascaraTarjeta();
            CampoValida(c);
            validarAlSalir_[indice] = false;
            if (!error_) pago::MueveFoco(c, tecla);
            return true;
        }
        case QEvent::FocusIn:
            validarAlSalir_[indice] = true;
            pago::ColoresDeFoco(c);
            break;
        case QEvent::FocusOut:
            pago::ColoresSinFoco(c);
            if (indice == 4) EnmascaraTarjeta();
            // Left by Tab or the mouse: checked, except the amount; the focus moves on anyway.
            if (validarAlSalir_[indice] && indice != 1 && !validando_ && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
                static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) {
                validando_ = true;
                validarAlSalir_[indice] = false;
                CampoValida(c);
                validando_ = false;
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(o, e);
}

void FrmCuotas::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F2) {
        cmdAceptar_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmCuotas::EnmascaraTarjeta() {
    QLineEdit* socio = cajas_[4];
    const QString t = socio->text().trimmed();
    if (t.size() > 10) socio->setText(FrmDatosTarjeta::NumeroVisible(Utilidades::LimpiaTexto(t)));
}

void FrmCuotas::cmdAceptar_Click() {
    EnmascaraTarjeta();  // F2 takes it straight from the box
    pAceptar = true;
    pRecargoTjt = Utilidades::ValorMoneda(Caja("RECARGO")->text());
    accept();
}

void FrmCuotas::cmdCancelar_Click() { reject(); }

void FrmCuotas::reject() {
    pRecargoTjt = Currency{};
    pAceptar = false;
    QDialog::reject();
}
