#include "platform/controles/TextoDeCeldas.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLine>
#include <QTextOption>

// Enough for every cell on a few screens of lines.
TextoDeCeldas::TextoDeCeldas(QObject* padre) : QStyledItemDelegate(padre), trazos_(2000) {}

const TextoDeCeldas::Trazo& TextoDeCeldas::TrazoDe(const Clave& c) const {
    if (const Trazo* t = trazos_.object(c)) {
        ++reusados_;
        return *t;
    }
    ++trazados_;
    // As the style lays out an item's text: each line as wide as the text's place.
    auto* t = new Trazo;
    QTextOption o;
    o.setWrapMode(c.partida ? QTextOption::WordWrap : QTextOption::ManualWrap);
    o.setTextDirection(Qt::LayoutDirection(c.direccion));
    o.setAlignment(Qt::Alignment(c.alineacion));
    t->disposicion.setText(c.texto);
    t->disposicion.setFont(c.letra);
    t->disposicion.setTextOption(o);
    t->disposicion.setCacheEnabled(true);
    qreal alto = 0;
    t->disposicion.beginLayout();
    for (QTextLine l = t->disposicion.createLine(); l.isValid(); l = t->disposicion.createLine()) {
        l.setLineWidth(c.ancho);
        l.setPosition(QPointF(0, alto));
        alto += l.height();
        t->ancho = qMax(t->ancho, l.naturalTextWidth());
        ++t->renglones;
    }
    t->disposicion.endLayout();
    t->tamano = t->disposicion.boundingRect().size();
    const Trazo& r = *t;
    trazos_.insert(c, t);
    return r;
}

void TextoDeCeldas::paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
    QStyleOptionViewItem o = opcion;
    initStyleOption(&o, indice);
    const QWidget* w = o.widget;
    const QStyle* s = w ? w->style() : QApplication::style();
    // The focus frame is drawn over the text, translucent: that cell the plain way.
    const bool simple = !o.text.isEmpty() && !(o.state & (QStyle::State_Editing | QStyle::State_HasFocus)) &&
                        !(o.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration));
    const Trazo* t = nullptr;
    QRect lugar;
    if (simple) {
        const int margen = s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        lugar = s->subElementRect(QStyle::SE_ItemViewItemText, &o, w).adjusted(margen, 0, -margen, 0);
        t = &TrazoDe({o.text, o.font, lugar.width(), int(QStyle::visualAlignment(o.direction, o.displayAlignment)),
                      int(o.direction), o.features.testFlag(QStyleOptionViewItem::WrapText)});
        // A text cut short or on several lines: the plain way.
        if (t->renglones != 1 || t->ancho > lugar.width()) t = nullptr;
    }
    if (!t) {
        s->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        return;
    }
    // The background, the selection and the focus frame as the style draws them; the text over
    // them in the pen and place the style gives it.
    o.text.clear();
    s->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    QPalette::ColorGroup grupo = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (grupo == QPalette::Normal && !(o.state & QStyle::State_Active)) grupo = QPalette::Inactive;
    p->save();
    p->setClipRect(o.rect);
    p->setPen(o.palette.color(grupo, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect caja = QStyle::alignedRect(Qt::LayoutDirectionAuto, o.displayAlignment, t->tamano.toSize(), lugar);
    t->disposicion.draw(p, QPointF(lugar.x(), caja.top()));
    p->restore();
}
