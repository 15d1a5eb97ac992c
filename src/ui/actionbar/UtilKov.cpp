// The action bar: creation, layout, painting and the mouse.
#include "ui/actionbar/UtilKov.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "ui/actionbar/ModUtilKovBar.h"

using controles::RGB;

namespace {

// Painting and hit testing both convert through here, so the area that reacts to the mouse is the
// one drawn.
QRect Px(const QRectF& twips) {
    return QRect(controles::Pixeles(twips.left()), controles::Pixeles(twips.top()), controles::Pixeles(twips.width()),
                 controles::Pixeles(twips.height()));
}

QColor C(int color) { return controles::ColorDeVB(color); }

}  // namespace

UtilKov::UtilKov(QWidget* parent) : QWidget(parent) {
    Inicia();
    PrimeraColocacion();
}

UtilKov::UtilKov(const BolsaPropiedades& bolsa, QWidget* parent) : QWidget(parent) {
    Inicia();
    CargaPropiedades(bolsa);
}

// Mouse tracking delivers moves with no button held, which the hot item needs. Click focus lets
// focusOutEvent clear the highlight later. The opaque attribute stops Qt from erasing the
// background, so paintEvent has to fill the whole widget.
void UtilKov::Inicia() {
    setObjectName(QStringLiteral("UtilKov1"));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    items_.EnsureCapacity(ItemsBarra::kCapacidadInicial);
    ApplyCaptionFont();
}

// The updates are held while the state is set, so loading the items only marks a layout as pending
// and EndUpdate does it once with the final values.
void UtilKov::PrimeraColocacion() {
    BeginUpdate();
    items_.EnsureCapacity(ItemsBarra::kCapacidadInicial);
    props_.itemHeight = 520;
    props_.topOffset = 10;
    props_.itemGap = props_.groupGap = 0;
    props_.groupBreakAfterTag.clear();
    iconPx_ = 42;
    iconSize_ = PixelsToTwips(42);
    props_.showCaptions = true;
    props_.soloTitulo = props_.horizontal = false;
    props_.autoOrientacion = true;
    items_.activo = items_.caliente = -1;
    ApplyColorStyle(StyleForContext());
    imageFolder_.clear();
    debug_ = vscode_ = false;
    habilitada_ = true;
    items_.impresoraCheckable = true;
    items_.impresoraChecked = items_.compartirCheckable = items_.compartirChecked = false;
    LoadDefaultItems();
    EndUpdate();
    // The icon files of the default items, from the folder beside the program.
    RefreshIcons();
}

// Rounds to the nearest pixel: at 15 twips per pixel, 520 twips are 34.67 and give 35. A zero
// scale gives 0 instead of a division by zero.
int UtilKov::TwipsToPixels(double twips) {
    const int tpp = controles::TwipsPorPixel();
    return tpp > 0 ? static_cast<int>(std::lround(twips / tpp)) : 0;
}

int UtilKov::PixelsToTwips(int pixeles) { return pixeles * controles::TwipsPorPixel(); }

// ---- items and layout ----

void UtilKov::LoadDefaultItems() {
    items_.LoadDefaultItems();
    RefreshLayout();
}

void UtilKov::LoadDefaultItemsReportes() {
    items_.LoadDefaultItemsReportes();
    RefreshLayout();
}

// Calls nest; only the EndUpdate that brings the count back to 0 runs the pending layout.
void UtilKov::BeginUpdate() { ++bloqueo_; }

void UtilKov::EndUpdate() {
    // An EndUpdate without its BeginUpdate leaves the count at 0, so it cannot go negative and
    // upset later pairs.
    if (bloqueo_ > 0) --bloqueo_;
    if (bloqueo_ == 0 && pendiente_) {
        pendiente_ = false;
        RefreshLayout();
    }
}

// The inner size always comes from the widget as it is now; whatever props_ holds for it is
// overwritten in the copy.
PropiedadesBarra UtilKov::Propiedades() const {
    PropiedadesBarra p = props_;
    p.anchoInterior = controles::Twips(width());
    p.altoInterior = controles::Twips(height());
    return p;
}

MedidorTexto UtilKov::Medidor(bool sinIcono) const {
    QFont f(fuenteLeyendas_);
    // The two extra points are the ones PintaItem adds for a caption without an icon; the two must
    // agree or the measured text would not match the drawn one.
    f.setPointSizeF(tamanoLeyenda_ + (sinIcono ? 2 : 0));
    const QFontMetricsF m(f);
    MedidorTexto medidor;
    // The metrics are captured by value because the function outlives this call. Widths are pixels
    // turned into twips, the unit of the layout.
    medidor.ancho = [m](const QString& t) { return m.horizontalAdvance(t) * controles::TwipsPorPixel(); };
    medidor.altoLinea = m.height() * controles::TwipsPorPixel();
    return medidor;
}

// Rebuilds the whole layout from the table. While updates are held it only notes the request, and
// layouts_ counts just the runs that got past that test.
void UtilKov::RefreshLayout() {
    if (bloqueo_ >= 1) {
        pendiente_ = true;
        return;
    }
    ++layouts_;
    QList<EntradaItem> entradas;
    // Hidden items go in too, so list positions equal row numbers; ItemEn and PintaItem use the
    // resulting index as a row.
    for (int i = 0; i < items_.Cantidad(); ++i) {
        const ItemBarra& it = items_.Item(i);
        entradas.append({it.tag, it.caption, it.visible, it.iconoPropio, it.badge, it.atencion});
    }
    disposicion_ = DisponeBarra(Propiedades(), entradas, Medidor());
    update();
}

// Takes -1 or an old index without harm, so callers can pass the previous item unchecked. It
// repaints the whole bar, not just the item.
void UtilKov::RepaintItem(int indice) {
    if (items_.Valido(indice) && items_.Item(indice).visible) update();
}

// The first item in layout order wins where areas overlap. In title-only mode the surface reacts
// even when it is marked as not visible.
int UtilKov::ItemEn(const QPoint& punto) const {
    for (const PartesItem& p : disposicion_.items) {
        if ((p.superficieVisible || props_.soloTitulo) && Px(p.superficie).contains(punto)) return p.indice;
        if (p.leyendaVisible && Px(p.leyenda).contains(punto)) return p.indice;
        if (p.insigniaVisible && Px(p.insignia).contains(punto)) return p.indice;
    }
    return -1;
}

// A disabled bar or an index out of range means no hot item. The early return avoids a repaint for
// each mouse move within the same item.
void UtilKov::SetHotItem(int indice) {
    if (habilitada_ == false || indice < -1 || indice >= items_.Cantidad()) indice = -1;
    if (indice == items_.caliente) return;
    const int antes = items_.caliente;
    items_.caliente = indice;
    RepaintItem(antes);
    RepaintItem(indice);
}

// A checkable item first flips its state and emits CheckClick, then becomes active and emits click
// like the others. Receivers of CheckClick therefore run before the active item changes.
void UtilKov::ClickItem(int i) {
    if (!habilitada_ || !items_.Valido(i)) return;
    const ItemBarra& it = items_.Item(i);
    if (!it.visible || !it.enabled) return;
    if (items_.ItemIsCheckable(i)) {
        const bool nuevo = !items_.ItemIsChecked(i);
        items_.SetItemCheckedAt(i, nuevo);
        emit CheckClick(it.caption, nuevo);
    }
    const int antes = items_.activo;
    items_.activo = i;
    if (antes != i) RepaintItem(antes);
    RepaintItem(i);
    // The tag goes out normalised: " nuevo " arrives as "NUEVO".
    QString tag = items_.Item(i).tag.trimmed().toUpper();
    emit click(tag);
}

void UtilKov::mouseMoveEvent(QMouseEvent* e) {
    const int i = ItemEn(e->position().toPoint());
    // Hidden or disabled items turn into -1, which also clears the previous hot item.
    SetHotItem(i >= 0 && items_.Item(i).visible && items_.Item(i).enabled ? i : -1);
    QWidget::mouseMoveEvent(e);
}

void UtilKov::mousePressEvent(QMouseEvent* e) {
    // Pressing another button while the left one is held sets this to -1 and so cancels the click.
    presionado_ = e->button() == Qt::LeftButton ? ItemEn(e->position().toPoint()) : -1;
    QWidget::mousePressEvent(e);
}

void UtilKov::mouseReleaseEvent(QMouseEvent* e) {
    const int i = e->button() == Qt::LeftButton ? ItemEn(e->position().toPoint()) : -1;
    // A click needs press and release on the same item; dragging off it before releasing does
    // nothing.
    if (i >= 0 && i == presionado_) ClickItem(i);
    presionado_ = -1;
    QWidget::mouseReleaseEvent(e);
}

void UtilKov::leaveEvent(QEvent* e) {
    SetHotItem(-1);
    QWidget::leaveEvent(e);
}

void UtilKov::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    RefreshLayout();
}

void UtilKov::focusOutEvent(QFocusEvent* e) {
    // Set directly instead of through SetHotItem because the active item is cleared too, and the
    // layout that follows repaints the bar.
    items_.caliente = items_.activo = -1;
    RefreshLayout();
    QWidget::focusOutEvent(e);
}

bool UtilKov::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* ayuda = static_cast<QHelpEvent*>(e);
        const int i = ItemEn(ayuda->pos());
        if (i >= 0 && !items_.Item(i).tooltip.isEmpty()) QToolTip::showText(ayuda->globalPos(), items_.Item(i).tooltip, this);
        else QToolTip::hideText();
        // Reported as handled even with no tooltip to show, so the base class does not act on it.
        // Disabled items still show theirs.
        return true;
    }
    return QWidget::event(e);
}

// ---- painting ----

void UtilKov::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), C(BarBackColor(Colores())));
    if (disposicion_.separador) g.fillRect(Px(*disposicion_.separador), C(SeparatorColor(Colores())));
    for (const PartesItem& p : disposicion_.items) PintaItem(g, p);
}

// Paints from back to front: surface, own icon, check box, attention dot, caption, badge. The
// background is settled first because the later shades derive from it.
void UtilKov::PintaItem(QPainter& g, const PartesItem& partes) const {
    const int i = partes.indice;
    // While updates are held, the layout can be older than the table and name a row no longer in
    // use.
    if (!items_.Valido(i)) return;
    const ItemBarra& it = items_.Item(i);
    const EstadoColores col = Colores();
    const bool enabled = it.enabled && habilitada_;
    const bool conIcono = ItemHasIcon(i) && !props_.soloTitulo;
    const bool marcable = items_.ItemIsCheckable(i);
    // Checkable items are never highlighted as active or hot; their tick shows their state.
    const bool activo = !marcable && i == items_.activo;
    const bool caliente = !marcable && i == items_.caliente;
    int fondo = activo || caliente ? HighlightBackColor(col) : BarBackColor(col);
    // Style 5 shows its active item darker than the bar, so a bar grey of 122 gives 102, and gives
    // a hot item no highlight. Being disabled comes last and overrides both.
    if (col.estilo == 5 && !vscode_) {
        if (activo) fondo = ShiftColor(BarBackColor(col), -20);
        else if (caliente) fondo = BarBackColor(col);
    }
    if (!enabled) fondo = ShiftColor(BarBackColor(col), -6);
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    const QRect sup = Px(partes.superficie);
    if (!props_.soloTitulo) {
        g.fillRect(sup, C(fondo));
        if (!conIcono) {
            g.setPen(QPen(C(ShiftColor(fondo, -40)), 1));
            g.setBrush(Qt::NoBrush);
            // One pixel less each way, because a one-pixel outline is drawn just past the
            // rectangle's right and bottom edges.
            g.drawRect(sup.adjusted(0, 0, -1, -1));
        }
        if (it.iconoPropio) {
            const QImage imagen = ImagenIcono(i);
            if (!imagen.isNull())
                g.drawImage(QPoint(sup.left() + std::max(0, (sup.width() - imagen.width()) / 2),
                                   sup.top() + std::max(0, (sup.height() - imagen.height()) / 2)),
                            imagen);
        }
        // Maps twips measured from the surface's corner to widget pixels, keeping fractions so
        // that the antialiased shapes hold their proportions.
        auto punto = [&](double x, double y) { return QPointF(sup.left() + x / controles::TwipsPorPixel(), sup.top() + y / controles::TwipsPorPixel()); };
        const double w = controles::Twips(sup.width());
        if (marcable) {
            // The box is 230 twips wide and ends 14 before the right edge: a width of 840 puts it
            // from 596 to 826. On a surface narrower than 244 it starts at the left edge.
            const double x0 = std::max(0.0, w - 244), y0 = 14;
            g.fillRect(QRectF(punto(x0 - 4, 10), punto(x0 + 234, 248)), C(fondo));
            g.setPen(QPen(C(RGB(238, 238, 238)), 1));
            g.drawRect(QRectF(punto(x0, y0), punto(x0 + 230, y0 + 230)));
            auto tilde = [&](double dx, double dy, int color, double grosor) {
                g.setPen(QPen(C(color), grosor, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                g.drawPolyline(QPolygonF({punto(x0 + 45 + dx, y0 + 127 + dy), punto(x0 + 85 + dx, y0 + 167 + dy),
                                          punto(x0 + 179 + dx, y0 + 61 + dy)}));
            };
            if (items_.ItemIsChecked(i)) {
                // The dark stroke lies between two white ones shifted 15 twips up-left and
                // down-right.
                tilde(0, 0, ShiftColor(fondo, -55), 2);
                tilde(-15, -15, RGB(255, 255, 255), 1.5);
                tilde(15, 15, RGB(255, 255, 255), 1.5);
            } else {
                // Unchecked, a single stroke slightly lighter than the background marks where the
                // tick would go.
                tilde(-1, -1, ShiftColor(fondo, 34), 1.5);
            }
        }
        // With a badge of 1 or more the dot is left out, and the badge takes the attention colour
        // instead.
        if (it.atencion && it.badge < 1) {
            // For a width of 840 the centre is at 742 and the dot ends at 812. The darker copy, 10
            // twips lower and to the right, is drawn first as its shadow.
            const double cx = std::max(70.0, w - 98), cy = 98, r = 70.0 / controles::TwipsPorPixel();
            g.setPen(QPen(C(ShiftColor(fondo, -45)), 1));
            g.setBrush(C(ShiftColor(fondo, -45)));
            g.drawEllipse(punto(cx + 10, cy + 10), r, r);
            g.setPen(QPen(C(it.colorAtencion), 1));
            g.setBrush(C(it.colorAtencion));
            g.drawEllipse(punto(cx, cy), r, r);
        }
    }
    // The caption and the badge stand in front of the surface and the icon.
    if (partes.leyendaVisible) {
        const QRect ley = Px(partes.leyenda);
        QFont f(fuenteLeyendas_);
        f.setPointSizeF(tamanoLeyenda_ + (conIcono ? 0 : 2));
        g.setFont(f);
        // A caption over the item lies on a surface already painted. Title-only mode paints no
        // surface, so there the caption's own area carries the highlight.
        if (!partes.leyendaSobreItem || props_.soloTitulo) g.fillRect(ley, C(fondo));
        int tinta = !enabled ? (props_.soloTitulo ? RGB(155, 155, 155) : RGB(138, 138, 138)) : activo ? RGB(250, 250, 250) : RGB(255, 255, 255);
        g.setPen(C(tinta));
        const int banderas = Qt::AlignCenter | (partes.leyendaSobreItem ? Qt::TextWordWrap : 0);
        QString texto = partes.textoLeyenda;
        // Word wrap breaks at ordinary blanks, not at the no-break spaces of the fitted text, so
        // they are turned back here. Other captions keep them and stay on one line.
        if (partes.leyendaSobreItem) texto.replace(QChar(0x00A0), QLatin1Char(' '));
        g.drawText(ley, banderas, texto);
    }
    if (partes.insigniaVisible) {
        const QRect ins = Px(partes.insignia);
        g.setPen(Qt::NoPen);
        g.setBrush(C(it.atencion ? it.colorAtencion : RGB(0, 120, 215)));
        // A radius of half the height gives the badge fully round ends.
        g.drawRoundedRect(ins, ins.height() / 2.0, ins.height() / 2.0);
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(7);
        f.setBold(true);
        g.setFont(f);
        g.setPen(C(enabled ? RGB(255, 255, 255) : RGB(120, 120, 120)));
        g.drawText(ins, Qt::AlignCenter, TextoInsignia(it.badge));
    }
    g.restore();
}
