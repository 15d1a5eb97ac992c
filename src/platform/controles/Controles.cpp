/*
 * Reads and writes Qt widgets as the controls of a form: which ones a window holds, their type
 * names, array indexes, tags and length limits, plus conversions of keys, twips, colours and
 * borders. Walks go down from the window through Recorre, which asks EsContenedor, and so
 * NombreTipo, where to stop; Contenedor climbs back by the same tests. Index, DataField, Tag and
 * the large length limits go through LeePropiedad and FijaPropiedad, which share the values kept
 * in gLeidas. Screen measures come from the values pinned in F() when there are any.
 * ReiniciaControles drops both the pins and the kept values.
 */
#include "platform/controles/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDynamicPropertyChangeEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMetaClassInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QVariant>
#include <array>
#include <cmath>
#include <optional>

#include "platform/ObjetoPerezoso.h"
#include "platform/utilidades/Textos.h"

namespace controles {

namespace {

// Zero twips and an empty size mean "not pinned"; the readers then ask the screen.
struct Fijados {
    int twipsPorPixel = 0;
    QSize pantalla;
};

Fijados& F() {
    static Fijados f;
    return f;
}

// A widget the program named; Qt's own inner parts carry no name or a "qt_" one.
bool EsControlNombrado(const QWidget* w) {
    const QString n = w->objectName();
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));
}

// Qt's own holders of a container's controls (a tab widget's pages, a scroll area's viewport);
// any other inner part (a tab bar, a combo box's list) holds no control of the window.
bool EsSosten(const QWidget* w) {
    // The exact class name is compared because a cast to QWidget or QFrame would also accept their
    // subclasses, such as a label, and the walk would enter their inner parts.
    const char* clase = w->metaObject()->className();
    return qstrcmp(clase, "QWidget") == 0 || qstrcmp(clase, "QStackedWidget") == 0 || qstrcmp(clase, "QFrame") == 0 ||
           qstrcmp(clase, "QScrollArea") == 0;
}

// Lists a control before the controls inside it. A named control is entered when it is a
// container; an unnamed or "qt_" part is never listed and is entered only as a holder. So from a
// tab widget the walk passes through its inner stack and unnamed pages to the controls on them.
void Recorre(QWidget* w, QList<QWidget*>& r) {
    for (QObject* o : w->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        // A dialog whose parent is this window is among its children too, but its controls belong
        // to the dialog.
        if (!c || c->isWindow()) continue;
        const bool control = EsControlNombrado(c);
        if (control) r << c;
        if (control ? EsContenedor(c) : EsSosten(c)) Recorre(c, r);
    }
}

// The dynamic properties the windows read over and over. QObject::property walks every
// declared property of the class chain before it reaches the dynamic ones, so what was read is
// kept per control and dropped when Qt reports the property changed, whoever set it. The report
// is watched at the application: a filter put on the control itself while one of its events
// goes through its filters would make Qt hand that event to the next filter twice.
enum Propiedad { kIndice, kDataField, kTag, kMaxLengthLargo, kCantidadPropiedades };
// Indexed by Propiedad, so the names must stay in the order of the enum. A new name needs its
// entry in both, ahead of kCantidadPropiedades.
constexpr std::array<const char*, kCantidadPropiedades> kNombresPropiedad = {kPropiedadIndice, "DataField", "Tag",
                                                                          "MaxLengthLargo"};

// Its address tells one thread from another without asking Qt.
thread_local const char tMarcaHilo = 0;

// Each name has three states per control: an empty optional is not read yet, an optional with an
// invalid QVariant is known to be absent, and one with a valid QVariant is the value. A name the
// class declares is marked in a bit mask and its value is never kept.
class PropiedadesLeidas : public QObject {
public:
    QVariant Lee(const QObject* control, Propiedad p) {
        if (!PuedeGuardar()) return control->property(kNombresPropiedad[p]);
        auto it = leidas_.find(control);
        if (it == leidas_.end()) {
            // The application's filter does not see the events of objects of another thread, so a
            // value kept for this control could grow stale unnoticed.
            if (control->thread() != thread()) return control->property(kNombresPropiedad[p]);
            it = Vigila(control);
        }
        std::optional<QVariant>& v = it->valores[p];
        if (it->declaradas & (1u << p)) return control->property(kNombresPropiedad[p]);
        if (!v) {
            // A class that declares the name gives no change event: read it every time.
            it->comprobadas |= 1u << p;
            if (control->metaObject()->indexOfProperty(kNombresPropiedad[p]) >= 0) {
                it->declaradas |= 1u << p;
                return control->property(kNombresPropiedad[p]);
            }
            // An absent property is kept as well, as an invalid QVariant, so asking again for a
            // missing Tag costs no second walk of the class chain.
            v = control->property(kNombresPropiedad[p]);
        }
        return *v;
    }

    // True when the control certainly holds that value already (Qt would then do nothing).
    bool YaVale(const QObject* control, Propiedad p, const QVariant& valor) {
        if (!PuedeGuardar()) return false;
        const auto it = leidas_.constFind(control);
        // False here means "not known", not "different": the caller then writes through Qt, which
        // is right in either case.
        if (it == leidas_.cend() || (it->declaradas & (1u << p)) || !it->valores[p]) return false;
        const QVariant& v = *it->valores[p];
        // The types are compared as well because QVariant holds an int 1 and a double 1.0 to be
        // equal, while a write would change the type stored.
        return v.metaType() == valor.metaType() && v == valor;
    }

    // What a write left: a dynamic property holds exactly the value written, so the next write
    // of the same value is seen as done and the next read needs no walk of the class chain.
    void Anota(const QObject* control, Propiedad p, const QVariant& valor) {
        if (!PuedeGuardar()) return;
        auto it = leidas_.find(control);
        if (it == leidas_.end()) {
            if (control->thread() != thread()) return;
            it = Vigila(control);
        }
        const unsigned bit = 1u << p;
        // The lookup among the declared names is done once per control and name. It has to come
        // before the value is kept, since a declared property may store something other than what
        // was written and reports no dynamic change.
        if (!(it->comprobadas & bit)) {
            if (control->metaObject()->indexOfProperty(kNombresPropiedad[p]) >= 0) it->declaradas |= bit;
            it->comprobadas |= bit;
        }
        if (!(it->declaradas & bit)) it->valores[p] = valor;
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::ThreadChange) {
            leidas_.remove(objeto);  // moved away: its later changes are not seen here
        } else if (evento->type() == QEvent::DynamicPropertyChange) {
            const auto it = leidas_.find(objeto);
            if (it != leidas_.end()) {
                const QByteArray nombre = static_cast<QDynamicPropertyChangeEvent*>(evento)->propertyName();
                // Only the name that changed is forgotten; the control's other values and its
                // declared marks stay good. A change of any other dynamic property matches nothing
                // here.
                for (int p = 0; p < kCantidadPropiedades; ++p)
                    if (nombre == kNombresPropiedad[p]) it->valores[p].reset();
            }
        }
        // The filter just watches: returning true would keep the event from the control and break
        // its own handling of it.
        return false;
    }

private:
    struct Leidas {
        std::array<std::optional<QVariant>, kCantidadPropiedades> valores;
        unsigned declaradas = 0;
        unsigned comprobadas = 0;  // the names already looked up among the declared ones
    };

    // Change events reach the application's filters only through a running application, for
    // controls of its thread; what was read under an earlier application is dropped.
    bool PuedeGuardar() {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QCoreApplication::closingDown() || !EsHiloPropio()) return false;
        // The QPointer turns null when its application is destroyed, so a new application is
        // noticed even if it lands at the same address as the old one.
        if (app != aplicacion_) {
            leidas_.clear();
            aplicacion_ = app;
            delHiloDeLaAplicacion_ = app->thread() == thread();
            // When the application lives in another thread no filter is installed and nothing is
            // ever kept: each read then goes straight to the control.
            if (delHiloDeLaAplicacion_) app->installEventFilter(this);
        }
        return delHiloDeLaAplicacion_;
    }

    // The address of tMarcaHilo differs in each running thread, and hilo_ took the one of the
    // thread that created this object.
    bool EsHiloPropio() const { return &tMarcaHilo == hilo_; }

    QHash<const QObject*, Leidas>::iterator Vigila(const QObject* control) {
        // The entry must go with the control, or a later object at the same address would inherit
        // its values. A control can be watched again after its entry was dropped, by a change of
        // application for instance, and the unique connection then keeps the slot from being
        // linked twice. It needs a member function: Qt cannot recognise a repeated lambda.
        connect(control, &QObject::destroyed, this, &PropiedadesLeidas::Destruido, Qt::UniqueConnection);
        return leidas_.insert(control, Leidas{});
    }

    // By now the control is no more than a bare QObject, so its pointer serves as a key and
    // nothing is read from it.
    void Destruido(QObject* objeto) { leidas_.remove(objeto); }

    QHash<const QObject*, Leidas> leidas_;
    QPointer<QCoreApplication> aplicacion_;
    bool delHiloDeLaAplicacion_ = false;
    const void* hilo_ = &tMarcaHilo;
};

ObjetoPerezoso<PropiedadesLeidas> gLeidas;

QVariant LeePropiedad(const QObject* control, Propiedad p) { return gLeidas().Lee(control, p); }

void FijaPropiedad(QObject* control, Propiedad p, const QVariant& valor) {
    if (gLeidas().YaVale(control, p, valor)) return;
    control->setProperty(kNombresPropiedad[p], valor);
    // This must follow setProperty, which sends the change event at once: eventFilter resets the
    // kept value during that call, so one noted earlier would be lost.
    gLeidas().Anota(control, p, valor);
}

}  // namespace

int Indice(const QObject* control) {
    if (!control) return -1;
    const QVariant v = LeePropiedad(control, kIndice);
    bool ok = false;
    const int i = v.toInt(&ok);
    // An absent property and one that does not convert both give -1: "abc" reads as -1, while the
    // text "3" reads as 3. A stored negative index likewise means no element for
    // EsElementoDeArreglo.
    return v.isValid() && ok ? i : -1;
}

void FijaIndice(QObject* control, int indice) {
    if (control) FijaPropiedad(control, kIndice, indice);
}

bool EsElementoDeArreglo(const QObject* control) { return Indice(control) >= 0; }

// A widget with the name but no index is left out. When two share an index, the first in the
// window's order keeps it.
ArregloDeControles::ArregloDeControles(QWidget* ventana, const QString& nombre) {
    for (QWidget* w : ControlesConNombre(ventana, nombre))
        if (EsElementoDeArreglo(w) && !elementos_.contains(Indice(w))) elementos_.insert(Indice(w), w);
}

// Nulls and widgets without an index are skipped, and the first of a repeated index wins. The
// names are not compared, so the caller decides what belongs together.
ArregloDeControles ArregloDeControles::DeElementos(const QList<QWidget*>& elementos) {
    ArregloDeControles a;
    for (QWidget* w : elementos)
        if (w && EsElementoDeArreglo(w) && !a.elementos_.contains(Indice(w))) a.elementos_.insert(Indice(w), w);
    return a;
}

QString DataField(const QObject* control) { return control ? LeePropiedad(control, kDataField).toString() : QString(); }
void FijaDataField(QObject* control, const QString& campo) {
    if (control) FijaPropiedad(control, kDataField, campo);
}
QString Tag(const QObject* control) { return control ? LeePropiedad(control, kTag).toString() : QString(); }
void FijaTag(QObject* control, const QString& tag) {
    if (control) FijaPropiedad(control, kTag, tag);
}

int MaxLength(const QLineEdit* caja) {
    if (!caja) return 0;
    // A limit below 32767 set straight on the line edit wins over a larger one kept aside earlier.
    if (caja->maxLength() < kSinLimite) return caja->maxLength();
    // Limits the line edit cannot hold (it stops at its own largest length) are kept aside.
    const QVariant largo = LeePropiedad(caja, kMaxLengthLargo);
    return largo.isValid() ? largo.toInt() : 0;
}

void FijaMaxLength(QLineEdit* caja, int largo) {
    if (!caja) return;
    // Given 50000, the property keeps 50000 and the line edit takes 32767, so MaxLength goes past
    // its first test and returns 50000. Given 0, the invalid QVariant removes the property, the
    // line edit again takes 32767 and MaxLength returns 0. Without the removal an old 50000 would
    // come back.
    FijaPropiedad(caja, kMaxLengthLargo, largo >= kSinLimite ? QVariant(largo) : QVariant());
    caja->setMaxLength(largo <= 0 ? kSinLimite : std::min(largo, kSinLimite));
}

int SelStart(const QLineEdit* caja) {
    if (!caja) return 0;
    // Selecting from 2 to 5 with the caret moving right leaves the cursor at 5, yet the answer is
    // 2.
    return caja->hasSelectedText() ? caja->selectionStart() : caja->cursorPosition();
}

QString SinAccesoRapido(const QString& caption) {
    QString r;
    r.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the mark and copies what follows it: "&Abrir" gives "Abrir", and in "A && B" the
        // second "&" is copied and not looked at again, giving "A & B". An "&" at the very end has
        // nothing to mark and stays.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        r += caption[i];
    }
    return r;
}

// QPlainTextEdit and QTextEdit do not derive from one another, so each needs its own test. Any
// other type, a combo box for instance, reads as empty, and FijaTextoControl leaves it untouched.
QString TextoControl(const QWidget* w) {
    if (const auto* c = qobject_cast<const QLineEdit*>(w)) return c->text();
    if (const auto* c = qobject_cast<const QPlainTextEdit*>(w)) return c->toPlainText();
    if (const auto* c = qobject_cast<const QTextEdit*>(w)) return c->toPlainText();
    if (const auto* c = qobject_cast<const QLabel*>(w)) return c->text();
    if (const auto* c = qobject_cast<const QAbstractButton*>(w)) return c->text();
    if (const auto* c = qobject_cast<const QGroupBox*>(w)) return c->title();
    return {};
}

void FijaTextoControl(QWidget* w, const QString& texto) {
    if (auto* c = qobject_cast<QLineEdit*>(w)) c->setText(texto);
    else if (auto* c = qobject_cast<QPlainTextEdit*>(w)) c->setPlainText(texto);
    else if (auto* c = qobject_cast<QTextEdit*>(w)) c->setPlainText(texto);
    else if (auto* c = qobject_cast<QLabel*>(w)) c->setText(texto);
    else if (auto* c = qobject_cast<QAbstractButton*>(w)) c->setText(texto);
    else if (auto* c = qobject_cast<QGroupBox*>(w)) c->setTitle(texto);
}

QString NombreTipo(const QObject* control) {
    if (!control) return {};
    const QMetaObject* mo = control->metaObject();
    // Asked first so that a class's own name wins over the Qt class it derives from. The lookup
    // includes base classes, so a subclass inherits the name unless it gives its own.
    const int info = mo->indexOfClassInfo("TipoVB");
    if (info >= 0) return QString::fromLatin1(mo->classInfo(info).value());
    if (qobject_cast<const QTimer*>(control)) return QStringLiteral("Timer");
    const auto* w = qobject_cast<const QWidget*>(control);
    if (!w) return {};
    // Comes before the tests by class: any widget shown as a window answers with its object name,
    // or its class name when it has none.
    if (w->isWindow()) return w->objectName().isEmpty() ? QString::fromLatin1(mo->className()) : w->objectName();
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return QStringLiteral("TextBox");
    if (qobject_cast<const QCheckBox*>(w)) return QStringLiteral("CheckBox");
    if (qobject_cast<const QRadioButton*>(w)) return QStringLiteral("OptionButton");
    if (qobject_cast<const QPushButton*>(w)) return QStringLiteral("CommandButton");
    if (qobject_cast<const QComboBox*>(w)) return QStringLiteral("ComboBox");
    if (qobject_cast<const QTreeView*>(w)) return QStringLiteral("ListView");
    if (qobject_cast<const QTableView*>(w)) return QStringLiteral("MSFlexGrid");
    if (qobject_cast<const QListView*>(w)) return QStringLiteral("ListBox");
    if (qobject_cast<const QLabel*>(w)) return QStringLiteral("Label");
    if (qobject_cast<const QGroupBox*>(w)) return QStringLiteral("Frame");
    if (qobject_cast<const QTabWidget*>(w)) return QStringLiteral("SSTab");
    if (qobject_cast<const QProgressBar*>(w)) return QStringLiteral("ProgressBar");
    return {};
}

bool EsTipo(const QObject* control, const QString& tipo) {
    return NombreTipo(control).compare(tipo, Qt::CaseInsensitive) == 0;
}

bool EsContenedor(const QObject* control) {
    const QString t = NombreTipo(control);
    // An empty type name counts as a container, which takes in plain widgets and frames, and also
    // a null pointer. "PictureBox" can only come from a class's own "TipoVB". The comparison minds
    // case, unlike EsTipo.
    return t.isEmpty() || t == u"Frame" || t == u"SSTab" || t == u"PictureBox";
}

QList<QWidget*> ControlesDeVentana(QWidget* ventana) {
    QList<QWidget*> r;
    if (ventana) Recorre(ventana, r);
    return r;
}

QList<QWidget*> ControlesConNombre(QWidget* ventana, const QString& nombre) {
    QList<QWidget*> r;
    for (QWidget* w : ControlesDeVentana(ventana))
        if (IgualSinMayusculas(w->objectName(), nombre)) r << w;
    return r;
}

QWidget* Contenedor(QWidget* control) {
    if (!control || control->isWindow()) return nullptr;
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        // Tested before the type because NombreTipo gives a window its own name, which
        // EsContenedor would normally turn down. Unnamed pages and Qt's "qt_" stack are climbed
        // past, so a control on a tab page gets the tab widget.
        if (p->isWindow()) return p;
        if (EsControlNombrado(p) && EsContenedor(p)) return p;
    }
    return nullptr;
}

int CodigoTecla(int k, Qt::KeyboardModifiers m) {
    const bool teclado = m.testFlag(Qt::KeypadModifier);
    // Qt gives both sets of digits the same key and tells them apart by the modifier: 5 is 53 on
    // the main row and 101 on the keypad.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return (teclado ? 96 : 48) + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F16) return 112 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace: return 8;
        // Qt reports Shift+Tab as a key of its own, Key_Backtab; both are the one Tab key here.
        case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
        case Qt::Key_Clear: return 12;
        case Qt::Key_Return: case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Pause: return 19;
        case Qt::Key_CapsLock: return 20;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Print: return 44;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Menu: return 93;
        case Qt::Key_NumLock: return 144;
        case Qt::Key_ScrollLock: return 145;
        default: break;
    }
    // Has to come before the general symbols, which include the same Qt keys: "+" is 107 on the
    // keypad and 187 elsewhere. Keypad keys not listed here go on to the next switch.
    if (teclado) {
        switch (k) {
            case Qt::Key_Asterisk: return 106;
            case Qt::Key_Plus: return 107;
            case Qt::Key_Minus: return 109;
            case Qt::Key_Period: case Qt::Key_Comma: return 110;
            case Qt::Key_Slash: return 111;
            default: break;
        }
    }
    switch (k) {
        case Qt::Key_Semicolon: return 186;
        case Qt::Key_Equal: case Qt::Key_Plus: return 187;
        case Qt::Key_Comma: return 188;
        case Qt::Key_Minus: return 189;
        case Qt::Key_Period: return 190;
        case Qt::Key_Slash: return 191;
        case Qt::Key_QuoteLeft: return 192;
        case Qt::Key_BracketLeft: return 219;
        case Qt::Key_Backslash: return 220;
        case Qt::Key_BracketRight: return 221;
        case Qt::Key_Apostrophe: return 222;
        default: return 0;
    }
}

int CodigoTecla(const QKeyEvent* e) { return e ? CodigoTecla(e->key(), e->modifiers()) : 0; }

int CodigoCaracter(const QKeyEvent* e) {
    if (!e) return 0;
    // These keys are answered from the key itself, so the result does not hang on the text Qt
    // attaches to them.
    switch (e->key()) {
        case Qt::Key_Return: case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Tab: return 9;
        default: break;
    }
    const QString t = e->text();
    // Just the first UTF-16 unit counts when the event carries a longer text.
    return t.isEmpty() ? 0 : t.at(0).unicode();
}

// Undoes CodigoTecla for part of its codes. The keypad is not kept: 101 gives Key_5, which without
// the keypad modifier turns back into 53. Codes such as 106 or 144 give 0 although CodigoTecla can
// return them.
int TeclaQt(int c) {
    if (c >= 48 && c <= 57) return Qt::Key_0 + (c - 48);
    if (c >= 96 && c <= 105) return Qt::Key_0 + (c - 96);
    if (c >= 65 && c <= 90) return Qt::Key_A + (c - 65);
    if (c >= 112 && c <= 127) return Qt::Key_F1 + (c - 112);
    switch (c) {
        case 8: return Qt::Key_Backspace;
        case 9: return Qt::Key_Tab;
        case 13: return Qt::Key_Return;
        case 16: return Qt::Key_Shift;
        case 17: return Qt::Key_Control;
        case 18: return Qt::Key_Alt;
        case 27: return Qt::Key_Escape;
        case 32: return Qt::Key_Space;
        case 33: return Qt::Key_PageUp;
        case 34: return Qt::Key_PageDown;
        case 35: return Qt::Key_End;
        case 36: return Qt::Key_Home;
        case 37: return Qt::Key_Left;
        case 38: return Qt::Key_Up;
        case 39: return Qt::Key_Right;
        case 40: return Qt::Key_Down;
        case 45: return Qt::Key_Insert;
        case 46: return Qt::Key_Delete;
        default: return 0;
    }
}

int TwipsPorPixel() {
    if (F().twipsPorPixel > 0) return F().twipsPorPixel;
    // The screen is asked only under a GUI application; with a plain QCoreApplication, or none,
    // the answer is 15.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            const double dpi = s->logicalDotsPerInchX();
            // An inch has 1440 twips: 96 dots per inch give 15, 120 give 12, and 110 give 13.09,
            // rounded to 13. The floor of 1 matters because Pixeles divides by this number.
            if (dpi > 0) return std::max(1, static_cast<int>(std::lround(1440.0 / dpi)));
        }
    }
    return 15;
}

void FijaTwipsPorPixel(int twips) { F().twipsPorPixel = twips > 0 ? twips : 0; }

// At 15 twips per pixel 22 twips become 1 pixel and 23 become 2; halves round away from zero.
int Pixeles(double twips) { return static_cast<int>(std::lround(twips / TwipsPorPixel())); }

int Twips(int pixeles) { return pixeles * TwipsPorPixel(); }

// Position and size are rounded apart, so a right edge can differ from the rounded sum: at 15
// twips per pixel, left 8 and width 8 give 1 and 1, ending at 2, while 16 twips alone round to 1.
QRect RectTwips(int left, int top, int ancho, int alto) { return QRect(Pixeles(left), Pixeles(top), Pixeles(ancho), Pixeles(alto)); }

QSize PantallaTwips() {
    // A pinned size is already in twips and is returned as it is; the sizes below change with
    // TwipsPorPixel. The last fallback at 15 twips per pixel is 15360 by 11520.
    if (!F().pantalla.isEmpty()) return F().pantalla;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* s = QGuiApplication::primaryScreen())
            return QSize(Twips(s->geometry().width()), Twips(s->geometry().height()));
    }
    return QSize(Twips(1024), Twips(768));
}

void FijaPantallaTwips(const QSize& tamano) { F().pantalla = tamano.isEmpty() ? QSize() : tamano; }

// The lowest byte is red: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored and
// the colour is opaque.
QColor ColorDeVB(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Transparency is dropped, as the number has no place for it.
int ColorAVB(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

int BorderStyle(const QWidget* ventana) {
    if (!ventana) return 0;
    bool ok = false;
    const int b = ventana->property("BorderStyle").toInt(&ok);
    if (ventana->property("BorderStyle").isValid() && ok) return b;
    // Equal minimum and maximum sizes are what setFixedSize leaves. A recorded style is returned
    // above even when the sizes say otherwise.
    return ventana->minimumSize() == ventana->maximumSize() ? 3 : 2;
}

void FijaBorde(QWidget* ventana, int borderStyle, CajaControl caja) {
    if (!ventana) return;
    Qt::WindowFlags f = (borderStyle == 4 || borderStyle == 5) ? Qt::Tool : Qt::Dialog;
    // Without a frame there is no title bar, so caja has no effect here.
    if (borderStyle == 0) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::WindowTitleHint;
        if (caja == CajaControl::MenuSistema) {
            // Not customized: the system's bar, with its menu.
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        } else {
            // Only the hints named here: the title, the close box when the window has one.
            f |= Qt::CustomizeWindowHint;
            if (caja == CajaControl::Cierre) f |= Qt::WindowCloseButtonHint;
        }
        // The hint asks for a fixed dialog frame on Windows but sets no size limits; those stay
        // with the window.
        if (borderStyle == 1 || borderStyle == 3 || borderStyle == 4) f |= Qt::MSWindowsFixedSizeDialogHint;
    }
    // Qt hides a visible window when its flags are set, so a caller doing this to a shown window
    // has to show it again.
    ventana->setWindowFlags(f);
    // Styles 1 and 3 produce the same flags, so the number must be recorded to be told apart
    // later.
    ventana->setProperty("BorderStyle", borderStyle);
}

void ReiniciaControles() {
    F() = Fijados{};
    // Only copies are lost: the properties stay on the controls. Destroying the object also ends
    // its filter and connections, and the next read or write creates a new one.
    gLeidas.Libera();
}

}  // namespace controles
