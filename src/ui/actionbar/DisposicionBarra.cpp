/*
 * Computes the rectangles of an action bar's parts and draws nothing. DisponeBarra walks the
 * visible items, has PartesDe place caption, badge and strip around each surface, and advances by
 * the item's size plus the gaps; with soloTitulo, SoloTitulos flows the captions in wrapping rows
 * instead. Each result's indice is the position in the full item list, hidden items included, so
 * callers can map it back.
 */
#include "ui/actionbar/DisposicionBarra.h"

#include <algorithm>

namespace {

const QChar kBlancoFijo(0x00A0);

// No-break spaces keep the caption from being split at a blank. Applied after FitCaption, which
// measures the text with ordinary spaces.
QString SinCortes(QString t) {
    t.replace(kBlancoFijo, QLatin1Char(' '));
    t.replace(QLatin1Char(' '), kBlancoFijo);
    return t;
}

}  // namespace

QString FitCaption(const QString& texto, double anchoMaximo, const MedidorTexto& medidor) {
    QString t = texto;
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    t = t.trimmed();
    if (t.isEmpty()) return QString();
    if (medidor.ancho(t) <= anchoMaximo) return t;
    // Tries the longest cut first, so the first fit keeps the most text: at 10 per character and a
    // limit of 80, "Facturacion" becomes "Factu...".
    for (qsizetype n = t.size(); n >= 1; --n) {
        const QString prueba = t.left(n) + QStringLiteral("...");
        if (medidor.ancho(prueba) <= anchoMaximo) return prueba;
    }
    // Returned even when the dots alone are wider than the limit.
    return QStringLiteral("...");
}

QString TextoInsignia(int cuenta) {
    if (cuenta >= 100) return QStringLiteral("99+");
    return cuenta >= 1 ? QString::number(cuenta) : QString();
}

bool EsHorizontal(const PropiedadesBarra& p) {
    return p.autoOrientacion ? p.anchoInterior >= p.altoInterior : p.horizontal;
}

double HuecoLeyendas(const PropiedadesBarra& p, int n) {
    // Zero or less means not set: itemHeight, then altoItem, then 480. DisponeBarra uses the same
    // chain, and both must agree for the gap to match the items placed.
    const double alto = p.itemHeight > 0 ? p.itemHeight : (p.altoItem > 0 ? p.altoItem : 480);
    double hueco = 20;
    // Shares the height left after the items and 400 per caption among the n - 1 gaps, at most 20
    // each. With altoInterior 2800, topOffset 0 and three items of 480, 20 is left, so each gap is
    // 10. A single item skips the division by zero.
    if (n > 1) hueco = std::min(20.0, (p.altoInterior - 60 - (p.topOffset + 80) - n * alto - n * 400.0) / (n - 1));
    // Items that do not fit give a negative gap, which would pull them over one another.
    return std::max(0.0, hueco);
}

PartesItem PartesDe(const PropiedadesBarra& p, const EntradaItem& item, const QRectF& s, const MedidorTexto& medidor) {
    PartesItem r;
    r.superficie = s;
    const double altoLeyenda = std::max(400.0, medidor.altoLinea + 45);
    if (item.iconoPropio) {
        r.leyenda = QRectF(s.left(), s.top() + s.height() + 10, s.width(), altoLeyenda);
        r.leyendaVisible = p.showCaptions;
    } else {
        // Without an icon of its own the item shows its caption across the whole surface, even
        // when showCaptions is off.
        r.leyenda = s;
        r.leyendaSobreItem = true;
        r.leyendaVisible = true;
    }
    r.textoLeyenda = SinCortes(FitCaption(item.caption, r.leyenda.width() - 20, medidor));
    // Reaches down to the caption's bottom, so leyenda has to be set before this.
    r.franja = QRectF(s.left() - 80, s.top(), 60, r.leyenda.bottom() - s.top());
    if (item.atencion && item.badge < 1) r.insignia = QRectF(s.left() + s.width() - 210, s.top() + 60, 180, 180);
    else r.insignia = QRectF(s.left() + s.width() - 315, s.top() + 75, 240, 225);
    r.insigniaVisible = item.badge > 0;
    r.icono = s;
    return r;
}

namespace {

DisposicionBarra SoloTitulos(const PropiedadesBarra& p, const QList<EntradaItem>& items, const MedidorTexto& medidor) {
    DisposicionBarra d;
    d.horizontal = true;
    // Half the item height, kept between 255 and 420: 600 gives 300, 480 is raised to 255, and an
    // unset height gives 300.
    const double h = std::clamp(p.itemHeight / 2 > 0 ? p.itemHeight / 2 : 300.0, 255.0, 420.0);
    const double s = std::max(15.0, p.itemGap + 90);
    const double u = std::max(690.0, p.anchoInterior - 90);
    double x = 90, y = 45;
    for (int i = 0; i < items.size(); ++i) {
        const EntradaItem& item = items[i];
        if (!item.visible) continue;
        const double w = std::min(std::max(780.0, medidor.ancho(item.caption) + 420), u - 90);
        // Wraps only when the row already holds an item. As w is at most u - 90, an item starting
        // at x = 90 always fits.
        if (x > 90 && x + w > u) {
            x = 90;
            y += h + 30;
        }
        PartesItem r;
        r.indice = i;
        r.superficie = r.leyenda = QRectF(x, y, w, h);
        r.textoLeyenda = SinCortes(FitCaption(item.caption, w - 30, medidor));
        r.leyendaVisible = true;
        r.superficieVisible = false;
        d.items << r;
        x += w + s;
    }
    return d;
}

}  // namespace

DisposicionBarra DisponeBarra(const PropiedadesBarra& p, const QList<EntradaItem>& items, const MedidorTexto& medidor) {
    if (p.soloTitulo) return SoloTitulos(p, items, medidor);
    DisposicionBarra d;
    const double ancho = p.anchoItem > 0 ? p.anchoItem : 540;
    const double alto = p.itemHeight > 0 ? p.itemHeight : (p.altoItem > 0 ? p.altoItem : 480);
    d.horizontal = EsHorizontal(p);
    if (d.horizontal && p.altoInterior > 975) d.separador = QRectF(0, 975, p.anchoInterior, p.altoInterior - 975);
    if (!d.horizontal && p.anchoInterior > 1020) d.separador = QRectF(1020, 0, p.anchoInterior - 1020, p.altoInterior);
    int visibles = 0;
    for (const EntradaItem& e : items) visibles += e.visible ? 1 : 0;
    double x = 120, y = p.topOffset + 80;
    if (d.horizontal) y = p.topOffset - 60;
    // In a column the step leaves room for the caption under the item: with height 480, a gap of
    // 20 and itemGap 0, items start 900 apart. A row does not use it.
    const double extra = p.showCaptions ? HuecoLeyendas(p, visibles) + 400 + p.itemGap : p.itemGap;
    const QString corte = p.groupBreakAfterTag.trimmed().toUpper();
    for (int i = 0; i < items.size(); ++i) {
        const EntradaItem& item = items[i];
        if (!item.visible) continue;
        PartesItem r = PartesDe(p, item, QRectF(x, y, ancho, alto), medidor);
        r.indice = i;
        d.items << r;
        if (d.horizontal) x += ancho + 120 + p.itemGap;
        else y += alto + extra;
        // Widens the gap after each visible item with this tag, ignoring case and outer blanks.
        // Hidden items were skipped above, so they open no gap.
        if (!corte.isEmpty() && p.groupGap > 0 && item.tag.trimmed().toUpper() == corte) {
            if (d.horizontal) x += p.groupGap;
            else y += p.groupGap;
        }
    }
    return d;
}
