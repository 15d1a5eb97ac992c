#include "payment/means/TecladoNumerico.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/dialogs/UCTecladoNum.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {

// The shared on-screen keypad in the dialog's frame. Its point key types "." whatever the
// regional mark; the host's box shows the regional mark, as the keypad reads it on OK.
class TecladoDeControl : public TecladoNumerico {
public:
    explicit TecladoDeControl(QWidget* padre) : TecladoNumerico(padre), control_(new UCTecladoNum(this)) {
        setObjectName(QStringLiteral("UCTecladoNum1"));
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(control_);
        connect(control_, &UCTecladoNum::ImporteCambiado, this, [this](const QString& t) { emit ImporteCambiado(Regional(t)); });
        connect(control_, &UCTecladoNum::ImporteAceptado, this, &TecladoNumerico::ImporteAceptado);
    }
    void SetImporte(const QString& texto) override {
        if (control_->TxtImporte->text() != texto) control_->setImporte(texto);
    }
    QString Importe() const override { return Regional(control_->TxtImporte->text()); }

private:
    static QString Regional(QString t) {
        if (vb::MarcaDecimal() != QLatin1Char('.')) t.replace(QLatin1Char('.'), vb::MarcaDecimal());
        return t;
    }
    UCTecladoNum* control_;
};

FabricaTeclado& Fabrica() {
    static FabricaTeclado f;
    return f;
}
}  // namespace

void RegistraTecladoNumerico(FabricaTeclado fabrica) { Fabrica() = std::move(fabrica); }

TecladoNumerico* NuevoTecladoNumerico(QWidget* padre) {
    if (Fabrica()) return Fabrica()(padre);
    return new TecladoDeControl(padre);
}

