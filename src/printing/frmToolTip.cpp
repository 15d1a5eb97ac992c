/*
 * Keeps one shared tip window behind a guarded pointer. The first gfrmToolTip call creates it and
 * starts its timer; the tick closes it and schedules its deletion, after which the pointer reads
 * null and the next call builds another.
 */
#include "printing/frmToolTip.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "platform/controles/Controles.h"

namespace {
QPointer<frmToolTip>& Instancia() {
    static QPointer<frmToolTip> v;
    return v;
}
}  // namespace

frmToolTip::frmToolTip(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmToolTip"));
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(controles::RectTwips(1350, 2400, 1905, 255));
    lblTip = new QLabel(QStringLiteral("ToolTip "), this);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setFrameShape(QFrame::Box);
    lblTip->setAutoFillBackground(true);
    QPalette p = lblTip->palette();
    p.setColor(QPalette::Window, controles::ColorDeVB(0xC0FFFF));
    p.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::WindowText));
    lblTip->setPalette(p);
    lblTip->adjustSize();
    resize(lblTip->size());
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &frmToolTip::Timer1_Timer);
    Timer1->start();
}

void frmToolTip::Timer1_Timer() {
    Timer1->stop();
    close();
    deleteLater();  // shown or not, the instance goes
}

frmToolTip& gfrmToolTip() {
    if (!Instancia()) Instancia() = new frmToolTip;
    return *Instancia();
}
bool HayfrmToolTip() { return !Instancia().isNull(); }
// Deleting a null pointer does nothing, so this may be called when no tip exists. A reference
// taken earlier from gfrmToolTip must not be used after it.
void LiberafrmToolTip() { delete Instancia().data(); }
