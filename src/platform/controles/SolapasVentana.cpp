#include "platform/controles/SolapasVentana.h"

#include <QEvent>
#include <QTabBar>

bool SolapasVentana::event(QEvent* e) {
    // Once laid out, a page's new size hint only has to reach the window's layout; the tab bar
    // and the pages keep their places unless a resize, a tab or a style change moves them.
    if (e->type() == QEvent::LayoutRequest && isVisible() && tabBar()->sizeHint() == barra_) {
        ++pasados_;
        updateGeometry();
        return true;
    }
    const bool r = QTabWidget::event(e);
    if (e->type() == QEvent::LayoutRequest) barra_ = tabBar()->sizeHint();
    return r;
}
