#include "platform/controles/BarraEstadoPaneles.h"

#include <QEvent>

#include "platform/controles/EtiquetaEstado.h"

BarraEstadoPaneles::BarraEstadoPaneles(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }

QLabel* BarraEstadoPaneles::AgregaPanel(const QString& clave) {
    // A panel keeps the width it is given whatever its text.
    auto* l = new EtiquetaEstado(this);
    l->setObjectName(clave);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(1);
    addPermanentWidget(l);
    paneles_.append(l);
    return l;
}

QLabel* BarraEstadoPaneles::PanelEn(int posicion) const {
    return posicion >= 1 && posicion <= paneles_.size() ? paneles_[posicion - 1] : nullptr;
}

QLabel* BarraEstadoPaneles::Panel(const QString& clave) const {
    for (QLabel* l : paneles_)
        if (!clave.isEmpty() && l->objectName().compare(clave, Qt::CaseInsensitive) == 0) return l;
    return nullptr;
}

void BarraEstadoPaneles::FijaAncho(int posicion, int ancho) {
    if (QLabel* l = PanelEn(posicion)) l->setFixedWidth(qMax(1, ancho));
}

int BarraEstadoPaneles::Ancho(int posicion) const {
    QLabel* l = PanelEn(posicion);
    return l ? l->width() : 0;
}

QList<BarraEstadoPaneles::Lugar> BarraEstadoPaneles::Lugares() const {
    QList<Lugar> r;
    r.reserve(paneles_.size());
    for (const QLabel* l : paneles_)
        r.append({l->isVisible() ? l->geometry() : QRect(), qMax(l->minimumHeight(), l->minimumSizeHint().height()), l->maximumHeight()});
    return r;
}

bool BarraEstadoPaneles::event(QEvent* e) {
    // The bar's layout has placed the panels when the request gets here.
    if (e->type() == QEvent::LayoutRequest && isVisible()) {
        QList<Lugar> ahora = Lugares();
        const int letra = fontMetrics().height();
        if (ahora == lugares_ && letra == altoLetra_) {
            ++pasados_;
            return QWidget::event(e);
        }
        lugares_ = std::move(ahora);
        altoLetra_ = letra;
    }
    return QStatusBar::event(e);
}
