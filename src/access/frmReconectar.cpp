/*
 * Lays out the reconnection window and turns the operator's clicks into flags that the code
 * driving it can poll. Neither button closes the window or contacts the server: a click only sets
 * Reintentar or Cancelar to true, and nothing here sets either back.
 */
#include "access/frmReconectar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frmReconectar::frmReconectar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReconectar"));
    setWindowTitle(QStringLiteral("Intentando reconectar con el servidor…"));
    // No control box: the window closes only by reconnecting or by "Cerrar Sistema".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    lblMensaje = new QLabel(this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPointSizeF(9.75);
    lblMensaje->setFont(f);
    lblMensaje->setMinimumWidth(360);
    prgIntentos = new QProgressBar(this);
    prgIntentos->setObjectName(QStringLiteral("prgIntentos"));
    // QProgressBar ignores a setValue outside its range, so 101 would leave the bar unchanged.
    prgIntentos->setRange(0, 100);
    prgIntentos->setValue(0);
    cmdReintentar = new QPushButton(QStringLiteral("Reintentar"), this);
    cmdReintentar->setObjectName(QStringLiteral("cmdReintentar"));
    // Disabled at first, so no click can set Reintentar until other code enables the button.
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
    connect(cmdReintentar, &QPushButton::clicked, this, [this] { Reintentar = true; });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Cancelar = true; });
}

std::function<void(frmReconectar&, int)>& frmReconectar::Observador() {
    // One observer shared by all windows, empty until assigned; calling it while empty throws
    // std::bad_function_call.
    static std::function<void(frmReconectar&, int)> o;
    return o;
}
