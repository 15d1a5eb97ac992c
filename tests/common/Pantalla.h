#pragma once
// What an offscreen window shows against what it draws afresh, to tell that the parts that
// repaint only what changed leave nothing stale; and the region a widget painted.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <utility>

namespace pantalla {

// The events a change left run, and what it left to draw drawn and flushed (a view finishes
// some of its work on a zero timer, whose paint then waits for the next pass).
inline void Asienta() {
    for (int i = 0; i < 4; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

inline QImage Recorte(const QPixmap& ventana, const QWidget* w) {
    return ventana.toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(w->mapTo(w->window(), QPoint()), w->size()));
}

// What the window shows of a widget: the offscreen screen keeps each window's flushed picture.
inline QImage EnPantalla(const QWidget* w) {
    QWidget* v = w->window();
    return Recorte(v->screen()->grabWindow(v->winId()), w);
}

// The same widget as the whole window draws it now (a widget drawn alone takes no background
// from the window's styles).
inline QImage Dibujado(const QWidget* w) { return Recorte(w->window()->grab(), w); }

// The region a widget painted since it was last asked.
class Pintado : public QObject {
public:
    explicit Pintado(QWidget* w) { w->installEventFilter(this); }
    QRegion Toma() { return std::exchange(region_, QRegion()); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) region_ += static_cast<QPaintEvent*>(e)->region();
        return false;
    }

private:
    QRegion region_;
};

}  // namespace pantalla
