#pragma once
// A small self-closing tip: a pale yellow label without border or caption that goes away
// five seconds after it loads. Closing it releases the default instance, so the next use
// starts fresh with a fresh timer.
#include <QWidget>

class QLabel;
class QTimer;

class frmToolTip : public QWidget {
    Q_OBJECT
public:
    explicit frmToolTip(QWidget* parent = nullptr);
    QLabel* lblTip = nullptr;
    QTimer* Timer1 = nullptr;
    // The timer's tick: the window unloads itself.
    void Timer1_Timer();
};

// The default instance, made (and its timer started) on first use.
frmToolTip& gfrmToolTip();
bool HayfrmToolTip();
void LiberafrmToolTip();
