#include "platform/controles/SolapasVentana.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

bool SolapasVentana::TodoEnSuLugar() const {
    // Where the plain widget would place its parts now, against where they are.
    QStyleOptionTabWidgetFrame o;
    initStyleOption(&o);
    const QStyle* s = style();
    if (tabBar()->geometry() != s->subElementRect(QStyle::SE_TabWidgetTabBar, &o, this)) return false;
    if (const QWidget* hoja = widget(0);
        hoja && hoja->parentWidget()->geometry() != s->subElementRect(QStyle::SE_TabWidgetTabContents, &o, this))
        return false;
    const QWidget* izquierda = cornerWidget(Qt::TopLeftCorner);
    if (izquierda && izquierda->geometry() != s->subElementRect(QStyle::SE_TabWidgetLeftCorner, &o, this)) return false;
    const QWidget* derecha = cornerWidget(Qt::TopRightCorner);
    return !derecha || derecha->geometry() == s->subElementRect(QStyle::SE_TabWidgetRightCorner, &o, this);
}

bool SolapasVentana::event(QEvent* e) {
    // A size hint that moves nothing only has to reach the window's layout.
    if (e->type() == QEvent::LayoutRequest && isVisible() && TodoEnSuLugar()) {
        ++pasados_;
        updateGeometry();
        return true;
    }
    return QTabWidget::event(e);
}
