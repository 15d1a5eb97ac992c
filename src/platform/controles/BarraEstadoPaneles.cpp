#include "platform/controles/BarraEstadoPaneles.h"

#include <QEvent>
#include <QHash>

#include "platform/controles/EtiquetaEstado.h"

namespace {
// A panel of a share: at least the width its text needs as a plain label measures it (a box
// layout gives a stretched item its minimum, not its size hint), its height as a status label's.
// Until AjustaATextos it keeps the widest of its texts: a text that comes and goes (the current
// line's description, an empty row's) moves no panel, and repaints only its own.
// The line entry writes the same few texts into a panel over and over ("Items: 2", "Items:  2"):
// each text is measured once, until the font or the style changes.
class PanelDeTexto : public EtiquetaEstado {
public:
    using EtiquetaEstado::EtiquetaEstado;
    QSize sizeHint() const override {
        tope_ = qMax(tope_, AnchoTexto());
        return QSize(tope_, EtiquetaEstado::sizeHint().height());
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
    void AjustaATexto() {
        tope_ = 0;
        updateGeometry();
    }

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
            anchos_.clear();
            tope_ = 0;
        }
        EtiquetaEstado::changeEvent(e);
    }

private:
    int AnchoTexto() const {
        const auto it = anchos_.constFind(text());
        if (it != anchos_.cend()) return *it;
        if (anchos_.size() >= 32) anchos_.clear();
        const int ancho = QLabel::sizeHint().width();
        anchos_.insert(text(), ancho);
        return ancho;
    }
    mutable QHash<QString, int> anchos_;
    mutable int tope_ = 0;
};
}  // namespace

BarraEstadoPaneles::BarraEstadoPaneles(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }

QLabel* BarraEstadoPaneles::AgregaPanel(const QString& clave, int parte) {
    // Without a share a panel keeps the width it is given whatever its text.
    EtiquetaEstado* l = parte > 0 ? new PanelDeTexto(this) : new EtiquetaEstado(this);
    l->setObjectName(clave);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // A minimum set on the panel would stand for its text's.
    if (parte <= 0) l->setMinimumWidth(1);
    addPermanentWidget(l, qMax(0, parte));
    paneles_.append(l);
    return l;
}

QSize BarraEstadoPaneles::minimumSizeHint() const {
    // The panels' texts never make the window wider: a bar narrower than them cuts the longest.
    return QSize(0, QStatusBar::minimumSizeHint().height());
}

void BarraEstadoPaneles::AjustaATextos() {
    for (QLabel* l : paneles_)
        if (auto* p = dynamic_cast<PanelDeTexto*>(l)) p->AjustaATexto();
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
