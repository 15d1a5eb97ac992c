#include "payment/means/TecladoNumerico.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "payment/means/TecladoProvisorio.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {
FabricaTeclado& Fabrica() {
    static FabricaTeclado f;
    return f;
}
}  // namespace

void RegistraTecladoNumerico(FabricaTeclado fabrica) { Fabrica() = std::move(fabrica); }

TecladoNumerico* NuevoTecladoNumerico(QWidget* padre) {
    if (Fabrica()) return Fabrica()(padre);
    return new TecladoProvisorio(padre);
}

TecladoProvisorio::TecladoProvisorio(QWidget* padre) : TecladoNumerico(padre) {
    setObjectName(QStringLiteral("UCTecladoNum1"));
    txtImporte = new QLineEdit(this);
    txtImporte->setObjectName(QStringLiteral("txtImporte"));
    txtImporte->setAlignment(Qt::AlignRight);
    txtImporte->setFocusPolicy(Qt::ClickFocus);
    auto* rejilla = new QGridLayout;
    rejilla->setSpacing(3);
    const QString marca = vb::MarcaDecimal();
    const QStringList teclas = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", marca, "C", "<", "OK"};
    for (int i = 0; i < teclas.size(); ++i) {
        auto* b = new QPushButton(teclas[i], this);
        b->setObjectName(QStringLiteral("tecla_") + (teclas[i] == marca ? QStringLiteral("marca") : teclas[i]));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(34, 28);
        const QString t = teclas[i];
        connect(b, &QPushButton::clicked, this, [this, t] { Pulsa(t); });
        if (i < 12) rejilla->addWidget(b, i / 3, i % 3);
        else rejilla->addWidget(b, 4, i == 12 ? 0 : 1, 1, i == 12 ? 1 : 2);
    }
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(txtImporte);
    l->addLayout(rejilla);
    connect(txtImporte, &QLineEdit::textChanged, this, &TecladoNumerico::ImporteCambiado);
}

void TecladoProvisorio::SetImporte(const QString& texto) {
    if (txtImporte->text() != texto) txtImporte->setText(texto);
}

QString TecladoProvisorio::Importe() const { return txtImporte->text(); }

void TecladoProvisorio::Pulsa(const QString& tecla) {
    QString t = txtImporte->text();
    if (tecla == u"C") {
        t.clear();
    } else if (tecla == u"<") {
        t.chop(1);
    } else if (tecla == u"OK") {
        SetImporte(vb::CStr(Utilidades::ValorMoneda(t)));
        emit ImporteAceptado();
        return;
    } else if (tecla == QString(vb::MarcaDecimal())) {
        if (!t.contains(vb::MarcaDecimal())) t += tecla;
    } else {
        t += tecla;
    }
    SetImporte(t);
}
