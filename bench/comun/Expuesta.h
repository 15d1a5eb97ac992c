#pragma once
// The start-up benchmark's end, for the desk and its floor alike: the window on the screen and
// painted once, what the clerk first sees. Qt alone: the floor links nothing else.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

namespace banco {

// Waits (30 s at the most) for the window to be exposed, then for its first paint; true when it is.
inline bool Expuesta(QWidget& w) {
    QElapsedTimer espera;
    espera.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && espera.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return w.windowHandle() && w.windowHandle()->isExposed();
}

}  // namespace banco
