/*
 * Turns a window into sorted lines of text, so that two windows can be compared line by line.
 * DeVentana() walks the window and its descendants, names each with Ruta() and writes its
 * properties, attributes, tabs and item data, with values put into words by Texto(). The small
 * filters at the top decide which properties and widgets are left out, depending on whether
 * geometry is wanted and whether the widget is on screen. Diferencia() then reports the first
 * place where two such lists part.
 */
#include "common/FotoVentana.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QMetaProperty>
#include <QPalette>
#include <QRect>
#include <QSizePolicy>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

namespace foto {

namespace {

// Names of properties that depend on layout. They are left out for a widget that is not visible,
// and for all of them when no geometry is asked for.
bool EsGeometria(const char* nombre) {
    static const QList<QByteArray> nombres = {"geometry", "frameGeometry", "normalGeometry", "pos",           "size",
                                              "frameSize", "rect",         "childrenRect",   "childrenRegion", "x",
                                              "y",         "width",        "height",         "sizeHint",      "minimumSizeHint",
                                              "minimumSize", "maximumSize", "minimumWidth",  "minimumHeight", "maximumWidth",
                                              "maximumHeight", "frameRect", "contentsRect"};
    return nombres.contains(QByteArray(nombre));
}

// The part of the geometry names that tells where the window stands or how large its frame is.
// These are dropped for the window itself in both modes, while its own size, width and height can
// still be recorded.
bool EsLugar(const char* nombre) {
    static const QList<QByteArray> nombres = {"geometry", "frameGeometry", "normalGeometry", "frameSize", "pos", "x", "y"};
    return nombres.contains(QByteArray(nombre));
}

// Properties that say nothing of the window's state (a handle, the icon's cache identity).
bool EsAjena(const char* nombre) {
    static const QList<QByteArray> nombres = {"windowIcon", "windowIconText", "locale", "inputMethodHints", "cursor"};
    return nombres.contains(QByteArray(nombre));
}

// A part a Qt control made for itself (headers, scroll bars, a tab bar and its arrows): before
// showing, its state is what its owner last laid out, and the owner lays it out again at showing.
bool EsParteDeQt(const QWidget* w) {
    // Known by class, or by the "qt_scrollarea_" names Qt gives to the viewport and scroll bar
    // containers of a scroll area.
    if (qobject_cast<const QHeaderView*>(w) || qobject_cast<const QScrollBar*>(w) || qobject_cast<const QTabBar*>(w) ||
        !qstrcmp(w->metaObject()->className(), "QTableCornerButton") || w->objectName().startsWith(QLatin1String("qt_scrollarea_")))
        return true;
    const QWidget* padre = w->parentWidget();
    // An unnamed child of such a part belongs to Qt too, and under a tab bar a named one as well.
    // A named widget placed in a viewport is still taken as the program's, and the climb stops at
    // a widget that is a window.
    return padre && !w->isWindow() && EsParteDeQt(padre) && (w->objectName().isEmpty() || qobject_cast<const QTabBar*>(padre));
}

// Writes out the colour of each role in the three groups, so palettes compare by what they resolve
// to and not by how they were set.
QString Paleta(const QPalette& p) {
    QStringList c;
    for (int g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            c << p.color(QPalette::ColorGroup(g), QPalette::ColorRole(r)).name(QColor::HexArgb);
    return c.join(QLatin1Char(','));
}

// Gives a value a text that is the same for equal values. Types whose plain conversion to text
// would be empty or say little are written by hand first, then enumerations as numbers, then
// whatever converts to a string or an integer.
QString Texto(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QPalette: return Paleta(v.value<QPalette>());
        case QMetaType::QFont: return v.value<QFont>().toString();
        case QMetaType::QSize: return QStringLiteral("%1x%2").arg(v.toSize().width()).arg(v.toSize().height());
        case QMetaType::QPoint: return QStringLiteral("%1,%2").arg(v.toPoint().x()).arg(v.toPoint().y());
        case QMetaType::QRect: {
            const QRect r = v.toRect();
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        case QMetaType::QSizePolicy: {
            const auto s = v.value<QSizePolicy>();
            return QStringLiteral("%1/%2").arg(int(s.horizontalPolicy())).arg(int(s.verticalPolicy()));
        }
        case QMetaType::QColor: return v.value<QColor>().name(QColor::HexArgb);
        default: break;
    }
    if (v.metaType().flags() & QMetaType::IsEnumeration) return QString::number(v.toInt());
    if (v.canConvert<QString>()) return v.toString();
    if (v.canConvert<int>()) return QString::number(v.toInt());
    // For the remaining types just the type's name is kept, so two different values of one give
    // the same text. An invalid value, such as a role the model does not set, gives "?".
    return QString::fromLatin1(v.typeName() ? v.typeName() : "?");
}

// Builds a path from the window down to the widget, each step as class:name#index.
// "QDialog:Ficha#0/QLineEdit:#1" is the second unnamed QLineEdit directly inside the dialog. No
// pointers go in, so the paths of two separate windows can match.
QString Ruta(const QWidget* w, const QWidget* ventana) {
    QStringList partes;
    for (const QWidget* x = w; x; x = x == ventana ? nullptr : x->parentWidget()) {
        // Among its parent's widgets of its class and name: a model made again or a control
        // raised above another does not move it.
        int indice = 0;
        if (auto* pila = qobject_cast<const QStackedWidget*>(x->parentWidget()); pila && pila->indexOf(const_cast<QWidget*>(x)) >= 0)
            indice = pila->indexOf(const_cast<QWidget*>(x));  // a page by its place, whichever is on top
        else if (const QObject* padre = x->parent())
            for (const QObject* o : padre->children()) {
                // Counts just the alike siblings that come before x, so adding a widget of another
                // class or name leaves the index as it was.
                if (o == x) break;
                if (o->isWidgetType() && o->metaObject() == x->metaObject() && o->objectName() == x->objectName()) ++indice;
            }
        QString nombre = x->objectName();
        // Tells the two headers of a table apart, which may carry no name of their own.
        if (auto* h = qobject_cast<const QHeaderView*>(x)) nombre = h->orientation() == Qt::Horizontal ? "horizontal" : "vertical";
        partes.prepend(QStringLiteral("%1:%2#%3").arg(QString::fromLatin1(x->metaObject()->className()), nombre).arg(indice));
    }
    return partes.join(QLatin1Char('/'));
}

// Records the model's size, the current cell and four roles of each top-level cell; rows nested
// under others, as in a tree, are not walked. A view without a model adds nothing.
void Vista(const QAbstractItemView* v, bool geometria, QStringList& l, const QString& ruta) {
    const QAbstractItemModel* m = v->model();
    if (!m) return;
    l << ruta + QStringLiteral(" modelo %1x%2 actual %3,%4")
                    .arg(m->rowCount())
                    .arg(m->columnCount())
                    .arg(v->currentIndex().row())
                    .arg(v->currentIndex().column());
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            l << ruta + QStringLiteral(" celda %1,%2 %3|%4|%5|%6")
                            .arg(r)
                            .arg(c)
                            .arg(Texto(i.data(Qt::DisplayRole)), Texto(i.data(Qt::BackgroundRole)),
                                 Texto(i.data(Qt::ForegroundRole)), Texto(i.data(Qt::FontRole)));
        }
    if (auto* t = qobject_cast<const QTableView*>(v)) {
        for (const QHeaderView* h : {t->horizontalHeader(), t->verticalHeader()})
            for (int s = 0; s < h->count(); ++s)
                l << ruta + QStringLiteral(" cabecera %1 %2 oculta %3%4")
                                .arg(h->orientation())
                                .arg(s)
                                .arg(h->isSectionHidden(s))
                                .arg(geometria ? QStringLiteral(" ancho %1").arg(h->sectionSize(s)) : QString());
    }
}

}  // namespace

QStringList DeVentana(const QWidget* ventana, bool geometria) {
    QStringList l;
    if (!ventana) return l;
    QList<const QWidget*> todos{ventana};
    // Searches at every depth, so dialogs that are children of the window are recorded with it.
    for (QWidget* w : ventana->findChildren<QWidget*>()) todos << w;
    // The widget that has, or would get, the focus within this window; it is known even while
    // another window is active.
    const QWidget* foco = ventana->focusWidget();
    l << QStringLiteral("foco ") + (foco ? Ruta(foco, ventana) : QString());
    for (const QWidget* w : todos) {
        // Qt's own parts count only in a geometry snapshot and while visible; before that their
        // state is not settled.
        if (EsParteDeQt(w) && (!geometria || !w->isVisible())) continue;
        const QString ruta = Ruta(w, ventana);
        const QMetaObject* mo = w->metaObject();
        for (int i = 0; i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            // A control not on screen is laid out again when it shows.
            if (!p.isReadable() || EsAjena(p.name()) || ((!geometria || !w->isVisible()) && EsGeometria(p.name()))) continue;
            // Where the window stands is the window system's affair (its frame, once shown).
            if (w == ventana && EsLugar(p.name())) continue;
            l << ruta + QLatin1Char(' ') + QString::fromLatin1(p.name()) + QLatin1Char('=') + Texto(p.read(w));
        }
        // Properties set at run time are not in the meta-object and have to be asked for apart.
        // Names starting with "_q_" are Qt's internal ones.
        for (const QByteArray& n : w->dynamicPropertyNames())
            if (!n.startsWith("_q_")) l << ruta + QStringLiteral(" marca ") + QString::fromLatin1(n) + QLatin1Char('=') + Texto(w->property(n));
        // A hidden window was hidden by someone or never shown: it shows the same.
        l << ruta + QStringLiteral(" oculto %1 desactivado %2 paleta %3 fuente %4")
                        .arg(w != ventana && w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden))
                        .arg(w->testAttribute(Qt::WA_ForceDisabled))
                        .arg(w->testAttribute(Qt::WA_SetPalette))
                        .arg(w->testAttribute(Qt::WA_SetFont));
        if (auto* t = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                l << ruta + QStringLiteral(" solapa %1 %2 visible %3 activa %4").arg(i).arg(t->tabText(i)).arg(t->isTabVisible(i)).arg(t->isTabEnabled(i));
        if (auto* v = qobject_cast<const QAbstractItemView*>(w)) Vista(v, geometria, l, ruta);
    }
    // Qt raises some of its own controls above others once shown: the order says nothing.
    l.sort();
    return l;
}

// Line numbers in the message count from zero. As the lists are sorted, an extra line in one
// shifts those after it, and the first mismatch shows where it went in.
QString Diferencia(const QStringList& a, const QStringList& b) {
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return QStringLiteral("línea %1:\n  %2\n  %3").arg(i).arg(a[i], b[i]);
    // The shared lines are equal here, so one list just goes on: 2 lines against 3 gives "2 líneas
    // contra 3".
    if (a.size() != b.size()) return QStringLiteral("%1 líneas contra %2").arg(a.size()).arg(b.size());
    return {};
}

}  // namespace foto
