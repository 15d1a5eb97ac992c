#include "payment/totals/ControlesIniciales.h"

#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMetaProperty>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>

namespace {

// What the window's code writes after construction; each read where the control has it.
constexpr const char* kPropiedades[] = {"text",        "plainText",  "readOnly",   "maxLength",   "checked",
                                        "toolTip",     "frameShape", "frameShadow", "alignment",  "windowTitle",
                                        "focusPolicy", "echoMode",   "autoDefault", "default",    "flat",
                                        "tabChangesFocus", "verticalScrollBarPolicy", "cursorPosition", "modified"};

bool EsMarcaPropia(const QByteArray& nombre) { return !nombre.startsWith("_q_"); }

// A part a Qt control made for itself (headers, scroll bars, a tab bar and its arrows, a view's
// viewport): its owner lays it out and shows or hides it, so it is left to its owner.
bool EsParteDeQt(const QWidget* w) {
    if (qobject_cast<const QHeaderView*>(w) || qobject_cast<const QScrollBar*>(w) || qobject_cast<const QTabBar*>(w) ||
        !qstrcmp(w->metaObject()->className(), "QTableCornerButton") ||
        w->objectName().startsWith(QLatin1String("qt_scrollarea_")))
        return true;
    const QWidget* padre = w->parentWidget();
    return padre && !w->isWindow() && EsParteDeQt(padre) &&
           (w->objectName().isEmpty() || qobject_cast<const QTabBar*>(padre));
}

}  // namespace

void ControlesIniciales::Toma(QWidget* ventana) {
    ventana_ = ventana;
    controles_.clear();
    if (!ventana) return;
    geometria_ = ventana->geometry();
    minimo_ = ventana->minimumSize();
    maximo_ = ventana->maximumSize();
    redimensionada_ = ventana->testAttribute(Qt::WA_Resized);
    movida_ = ventana->testAttribute(Qt::WA_Moved);
    QList<QWidget*> todos{ventana};
    todos += ventana->findChildren<QWidget*>();
    controles_.reserve(todos.size());
    for (QWidget* w : todos) {
        if (EsParteDeQt(w)) continue;
        Control c;
        c.w = w;
        c.ocultoAdrede = w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
        c.desactivadoAdrede = w->testAttribute(Qt::WA_ForceDisabled);
        c.paletaPropia = w->testAttribute(Qt::WA_SetPalette);
        c.fuentePropia = w->testAttribute(Qt::WA_SetFont);
        c.paleta = w->palette();
        c.fuente = w->font();
        c.fondo = w->autoFillBackground();
        const QMetaObject* mo = w->metaObject();
        for (const char* nombre : kPropiedades) {
            const int i = mo->indexOfProperty(nombre);
            if (i >= 0 && mo->property(i).isWritable()) c.propiedades.append({i, mo->property(i).read(w)});
        }
        for (const QByteArray& nombre : w->dynamicPropertyNames())
            if (EsMarcaPropia(nombre)) c.marcas.append({nombre, w->property(nombre.constData())});
        if (auto* e = qobject_cast<QLineEdit*>(w)) c.deshacer = e->isUndoAvailable() || e->isRedoAvailable();
        if (auto* t = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                c.solapasVisibles.append(t->isTabVisible(i));
                c.solapasActivas.append(t->isTabEnabled(i));
            }
            c.solapa = t->currentIndex();
        }
        controles_.push_back(std::move(c));
    }
}

void ControlesIniciales::Restituye() {
    if (!ventana_) return;
    // Windows the code opened on this one since (a dialog made on first use) go: a new window has none.
    QSet<QWidget*> tomados;
    for (const Control& c : controles_)
        if (c.w) tomados.insert(c.w);
    const QList<QWidget*> hijos = ventana_->findChildren<QWidget*>();
    QList<QPointer<QWidget>> nuevas;
    for (QWidget* w : hijos)
        if (!tomados.contains(w) && w->isWindow() && tomados.contains(w->parentWidget())) nuevas.append(w);
    for (const QPointer<QWidget>& w : nuevas) delete w.data();

    // The focus a shown window last had is not remembered by a new one.
    if (QWidget* f = ventana_->focusWidget()) f->clearFocus();

    // Not laid out: the next showing lays it out again.
    ventana_->setMinimumSize(minimo_);
    ventana_->setMaximumSize(maximo_);
    ventana_->setGeometry(geometria_);
    ventana_->setAttribute(Qt::WA_Resized, redimensionada_);
    ventana_->setAttribute(Qt::WA_Moved, movida_);

    // Parents come before their children, so an inherited palette or font resolves from a
    // parent already put back.
    for (const Control& c : controles_) {
        QWidget* w = c.w;
        if (!w) continue;
        if (w != ventana_) {
            const bool oculto = w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
            if (oculto != c.ocultoAdrede) w->setVisible(!c.ocultoAdrede);
        }
        if (w->testAttribute(Qt::WA_ForceDisabled) != c.desactivadoAdrede) w->setEnabled(!c.desactivadoAdrede);
        if (c.paletaPropia) {
            if (!w->testAttribute(Qt::WA_SetPalette) || w->palette() != c.paleta ||
                w->palette().resolveMask() != c.paleta.resolveMask())
                w->setPalette(c.paleta);
        } else if (w->testAttribute(Qt::WA_SetPalette)) {
            w->setPalette(QPalette());
        }
        if (c.fuentePropia) {
            if (!w->testAttribute(Qt::WA_SetFont) || w->font() != c.fuente || w->font().resolveMask() != c.fuente.resolveMask())
                w->setFont(c.fuente);
        } else if (w->testAttribute(Qt::WA_SetFont)) {
            w->setFont(QFont());
        }
        if (w->autoFillBackground() != c.fondo) w->setAutoFillBackground(c.fondo);
        // Writing the text forgets what typing could undo.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !c.deshacer && (e->isUndoAvailable() || e->isRedoAvailable()))
            e->setText(e->text());
        for (const auto& [indice, valor] : c.propiedades) {
            const QMetaProperty p = w->metaObject()->property(indice);
            if (p.read(w) != valor) p.write(w, valor);
        }
        const QList<QByteArray> marcas = w->dynamicPropertyNames();
        for (const QByteArray& nombre : marcas) {
            if (!EsMarcaPropia(nombre)) continue;
            bool tomada = false;
            for (const auto& m : c.marcas) tomada = tomada || m.first == nombre;
            if (!tomada) w->setProperty(nombre.constData(), QVariant());
        }
        for (const auto& [nombre, valor] : c.marcas)
            if (w->property(nombre.constData()) != valor) w->setProperty(nombre.constData(), valor);
        if (auto* t = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < t->count() && i < c.solapasVisibles.size(); ++i) {
                if (t->isTabVisible(i) != c.solapasVisibles[i]) t->setTabVisible(i, c.solapasVisibles[i]);
                if (t->isTabEnabled(i) != c.solapasActivas[i]) t->setTabEnabled(i, c.solapasActivas[i]);
            }
            if (t->currentIndex() != c.solapa) t->setCurrentIndex(c.solapa);
        }
    }
    // A hidden window does not tell its layouts what changed inside it: what they hold of the
    // sizes shown last goes, and the next showing lays everything out as the first one did.
    for (QLayout* l : ventana_->findChildren<QLayout*>()) l->invalidate();
    for (const Control& c : controles_)
        if (c.w) c.w->updateGeometry();
}
