/*
 * Shows a banner while a long task keeps the GUI thread busy. CartelInicio creates or reuses the
 * window, CartelMostrar writes the lines and lets pending events run, and CartelCerrar deletes it.
 * A click on cancel only changes the button's text, which CartelMostrar reads back, so the caller
 * has to keep calling it to learn of the cancellation.
 */
#include "ui/Dll_Display.h"

#include "platform/ObjetoPerezoso.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

Lbf_CtrlDisplay::Lbf_CtrlDisplay(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("Lbf_CtrlDisplay"));
    // Closing the window deletes it; Dll_Display holds it in a QPointer, which then turns null by
    // itself.
    setAttribute(Qt::WA_DeleteOnClose);
    lblLinea1 = new QLabel(this);
    lblLinea2 = new QLabel(this);
    lblLinea3 = new QLabel(this);
    for (QLabel* l : {lblLinea1, lblLinea2, lblLinea3}) {
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(320);
    }
    lblLinea1->setObjectName(QStringLiteral("lblLinea1"));
    lblLinea2->setObjectName(QStringLiteral("lblLinea2"));
    lblLinea3->setObjectName(QStringLiteral("lblLinea3"));
    QFont f = lblLinea1->font();
    f.setBold(true);
    lblLinea1->setFont(f);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // The button reads "Abortado" once pressed; the caller learns of it on its next update.
    QObject::connect(cmdCancelar, &QPushButton::clicked, cmdCancelar, [this] { cmdCancelar->setText(QStringLiteral("Abortado")); });
    tmrDisplay = new QTimer(this);
    tmrDisplay->setInterval(100);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblLinea1);
    l->addWidget(lblLinea2);
    l->addWidget(lblLinea3);
    l->addWidget(cmdCancelar, 0, Qt::AlignCenter);
}

Dll_Display::~Dll_Display() { CartelCerrar(); }

void Dll_Display::CartelInicio(const QString& titulo, bool puedeCancelar) {
    if (!ventana_) ventana_ = new Lbf_CtrlDisplay;
    ventana_->setWindowTitle(titulo);
    ventana_->cmdCancelar->setVisible(puedeCancelar);
    ventana_->tmrDisplay->start();
    ventana_->adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen())
        ventana_->move(s->availableGeometry().center() - ventana_->rect().center());
    ventana_->show();
}

void Dll_Display::CartelMostrar(bool& cancelado, const QString& linea1, const QString& linea2, const QString& linea3) {
    if (!ventana_) return;
    ventana_->lblLinea1->setText(linea1);
    ventana_->lblLinea2->setText(linea2);
    ventana_->lblLinea3->setText(linea3);
    ventana_->repaint();
    // Only ever set to true, so the caller must start it at false. The text is read before events
    // run: a click handled by this call's processEvents is reported by the next one.
    if (ventana_->cmdCancelar->text() == QLatin1String("Abortado")) cancelado = true;
    // Kept last because the events may close and delete the window; nothing after this uses
    // ventana_.
    QCoreApplication::processEvents();
}

void Dll_Display::CartelCerrar() {
    if (!ventana_) return;
    ventana_->tmrDisplay->stop();
    ventana_->hide();
    // The deletion also nulls the QPointer, so a second close, such as the destructor's, returns
    // at once.
    delete ventana_.data();
}

namespace {
ObjetoPerezoso<Dll_Display> gObjetoDisplay;
}  // namespace

Dll_Display& gDisplay() { return gObjetoDisplay(); }

void LiberaGDisplay() { gObjetoDisplay.Libera(); }
