/*
 * Runs repeated connection attempts from a timer while a modal window shows the progress. Ejecuta
 * resets the state, schedules the first Intento and blocks in exec(); each failed Intento starts
 * the timer for the next, and a success or a cancel closes the window. The buttons communicate
 * through the public flags Cancelar and Reintentar, which Intento reads.
 */
#include "sesion/frmReconectar.h"
#include "platform/controles/Controles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

frmReconectar::frmReconectar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReconectar"));
    setWindowTitle(QStringLiteral("Intentando reconectar con el servidor…"));
    // No control box: the window closes only by reconnecting or by "Cerrar Sistema".
    controles::FijaBorde(this, 3, false);
    lblMensaje = new QLabel(this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPointSizeF(9.75);
    lblMensaje->setFont(f);
    lblMensaje->setMinimumWidth(360);
    prgIntentos = new QProgressBar(this);
    prgIntentos->setObjectName(QStringLiteral("prgIntentos"));
    prgIntentos->setRange(0, 100);
    prgIntentos->setValue(0);
    cmdReintentar = new QPushButton(QStringLiteral("Reintentar"), this);
    cmdReintentar->setObjectName(QStringLiteral("cmdReintentar"));
    cmdReintentar->setEnabled(false);
    cmdCancelar = new QPushButton(QStringLiteral("Cerrar Sistema"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdReintentar);
    botones->addWidget(cmdCancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblMensaje);
    l->addWidget(prgIntentos);
    l->addLayout(botones);
    // Only leaves a request; the next Intento, when the timer fires, acts on it.
    connect(cmdReintentar, &QPushButton::clicked, this, [this] { Reintentar = true; });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        Cancelar = true;
        // Between attempts the window closes at once; during one, when it ends.
        if (tmrIntentos_.isActive()) {
            tmrIntentos_.stop();
            reject();
        }
    });
    // Single shot, because Intento restarts it after a failure: the wait counts from the end of an
    // attempt and attempts do not overlap.
    tmrIntentos_.setSingleShot(true);
    connect(&tmrIntentos_, &QTimer::timeout, this, &frmReconectar::Intento);
}

bool frmReconectar::Ejecuta(int intentos, const QString& texto, int esperaMs, std::function<bool()> intenta) {
    intenta_ = std::move(intenta);
    // Zero or a negative count becomes 10, which also keeps the percentage in Intento from
    // dividing by zero.
    intentos_ = intentos > 0 ? intentos : 10;
    intento_ = 0;
    reconectado_ = false;
    Cancelar = false;
    Reintentar = false;
    lblMensaje->setText(texto);
    prgIntentos->setValue(0);
    tmrIntentos_.setInterval(qMax(esperaMs, 0));
    setWindowModality(Qt::ApplicationModal);
    // The first attempt as soon as the window is up.
    QTimer::singleShot(0, this, &frmReconectar::Intento);
    exec();
    tmrIntentos_.stop();
    return reconectado_;
}

void frmReconectar::Intento() {
    if (Cancelar) {
        reject();
        return;
    }
    // "Reintentar" or the end of a round starts a round of ten again.
    if (Reintentar || intento_ >= intentos_) {
        // Only the first round has the length asked for: with 3, the rounds are 3, 10, 10 and so
        // on.
        if (intento_ >= intentos_) intentos_ = 10;
        Reintentar = false;
        intento_ = 0;
    }
    ++intento_;
    // With 3 attempts the bar shows 33, 67 and 100.
    prgIntentos->setValue(static_cast<int>(std::lround(intento_ * 100.0 / intentos_)));
    cmdReintentar->setEnabled(intento_ == intentos_);
    if (auto& o = Observador()) o(*this, intento_);
    // Tested again because the observer may have pressed "Cerrar Sistema"; the timer is idle at
    // this point, so that click only set the flag.
    if (Cancelar) {
        reject();
        return;
    }
    // An empty function counts as a failed attempt.
    if (intenta_ && intenta_()) {
        reconectado_ = true;
        accept();
        return;
    }
    tmrIntentos_.start();
}

// One function shared by all windows of this class, returned by reference so it can be assigned;
// while empty, Intento skips it.
std::function<void(frmReconectar&, int)>& frmReconectar::Observador() {
    static std::function<void(frmReconectar&, int)> o;
    return o;
}
