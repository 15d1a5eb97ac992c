#pragma once
// How the program's windows are read as the forms of the original: control arrays, the
// "DataField" and "Tag" properties, MaxLength, the type names stored rows carry, key codes,
// twips and the window's border style. Every layer that walks a window reads them from here.
//
// - A control array is the set of widgets of one window that share an objectName, each with
//   an int property "Index" (indexes may have gaps).
// - "DataField" and "Tag" are dynamic properties (an absent one reads "").
// - A QLineEdit's maxLength 32767 (Qt's own default) is the original's MaxLength 0, no limit.
// - A class may name its own type with Q_CLASSINFO("TipoVB", "...") (user controls and
//   controls of higher layers: "KvDbGrid", "UtilKov", "BusquedaCodigo"...).
#include <QColor>
#include <QList>
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

class QKeyEvent;
class QLineEdit;
class QObject;
class QWidget;

namespace controles {

// ---- control arrays ----
inline constexpr char kPropiedadIndice[] = "Index";
// The element's index; -1 when the widget belongs to no array.
int Indice(const QObject* control);
void FijaIndice(QObject* control, int indice);
bool EsElementoDeArreglo(const QObject* control);

// The elements of one array of a window, by index (lowest first); the name ignores case.
class ArregloDeControles {
public:
    ArregloDeControles() = default;
    ArregloDeControles(QWidget* ventana, const QString& nombre);
    // Built from given widgets (each carrying its "Index").
    static ArregloDeControles DeElementos(const QList<QWidget*>& elementos);

    bool Vacio() const { return elementos_.isEmpty(); }
    int LBound() const { return elementos_.isEmpty() ? 0 : elementos_.firstKey(); }
    int UBound() const { return elementos_.isEmpty() ? -1 : elementos_.lastKey(); }
    // Null for a missing index.
    QWidget* Elemento(int indice) const { return elementos_.value(indice, nullptr); }
    QList<int> Indices() const { return elementos_.keys(); }
    // Index to element, lowest index first.
    const QMap<int, QWidget*>& Elementos() const { return elementos_; }
    int Cantidad() const { return static_cast<int>(elementos_.size()); }
    template <class T>
    T* Como(int indice) const;

private:
    QMap<int, QWidget*> elementos_;
};

// ---- bound field, tag, length ----
QString DataField(const QObject* control);
void FijaDataField(QObject* control, const QString& campo);
QString Tag(const QObject* control);
void FijaTag(QObject* control, const QString& tag);

inline constexpr int kSinLimite = 32767;
// 0 means no limit, both ways. A limit of 32767 or more is kept as set, while the line edit
// itself holds at most 32767 characters.
int MaxLength(const QLineEdit* caja);
void FijaMaxLength(QLineEdit* caja, int largo);
// The caret as SelStart reads it: the start of the selection when there is one.
int SelStart(const QLineEdit* caja);

// The text a control shows: a text box's text, a label's or button's caption, a frame's title.
QString TextoControl(const QWidget* control);
void FijaTextoControl(QWidget* control, const QString& texto);

// A caption as a label without a buddy shows it: each "&" that marks an access key dropped,
// "&&" read as one "&".
QString SinAccesoRapido(const QString& caption);

// ---- type names ----
// "TextBox", "CheckBox", "OptionButton", "ComboBox", "ListBox", "ListView", "MSFlexGrid",
// "CommandButton", "Label", "Frame", "SSTab", "ProgressBar", "Timer", a class's own "TipoVB",
// and a window's class name; "" for anything else.
QString NombreTipo(const QObject* control);
bool EsTipo(const QObject* control, const QString& tipo);
// Containers whose controls belong to the window too (frames, tabs, plain widgets); the
// children of any other control are its own parts, not the window's.
bool EsContenedor(const QObject* control);
// Every control of a window, in the window's order (depth first, in creation order), without
// the inner parts of composite widgets and of user controls.
QList<QWidget*> ControlesDeVentana(QWidget* ventana);
// The controls of the window with that name (case ignored), in the window's order.
QList<QWidget*> ControlesConNombre(QWidget* ventana, const QString& nombre);
// The control's container: the nearest enclosing widget that is a control of the window (a
// frame, a tab, a picture box) or the window itself; null for a window.
QWidget* Contenedor(QWidget* control);

// ---- keys ----
// The original's key code of a key: Enter 13, Esc 27, arrows 37-40, F1 112..., keypad digits
// 96-105; 0 for keys it has no code for.
int CodigoTecla(int teclaQt, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
int CodigoTecla(const QKeyEvent* evento);
// The character code of a key press as the key-press handler sees it (Enter 13, Backspace 8,
// Esc 27, the typed character otherwise); 0 when it types nothing.
int CodigoCaracter(const QKeyEvent* evento);
// The Qt key of a key code (for keys the program sends itself); 0 when unknown.
int TeclaQt(int codigoTecla);

// ---- twips ----
// Twips per pixel of the screen (15 at 96 dots per inch); tests pin it.
int TwipsPorPixel();
void FijaTwipsPorPixel(int twips);  // 0 unpins
int Pixeles(double twips);          // rounded to the nearest pixel
int Twips(int pixeles);
// A rectangle given in twips, in pixels (controls placed as their design gives them).
QRect RectTwips(int left, int top, int ancho, int alto);
// The screen's size in twips (the primary screen's); tests pin it.
QSize PantallaTwips();
void FijaPantallaTwips(const QSize& tamano);  // an empty size unpins

// ---- colours ----
// Colours as the original stores them: 0x00BBGGRR, RGB(r, g, b) = r + 256 g + 65536 b.
constexpr int RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
QColor ColorDeVB(int color);
int ColorAVB(const QColor& color);

// ---- windows ----
// The window's border style as the original numbers them: the dynamic property
// "BorderStyle" when set; else 3 (fixed dialog) for a window of fixed size, 2 (sizable) otherwise.
int BorderStyle(const QWidget* ventana);
// What the title bar carries besides the title: nothing, the close box alone, or the system's
// own menu with its close box (the bar the system gives a window of that type).
enum class CajaControl { Ninguna, Cierre, MenuSistema };
// Gives a window the frame of a border style in that numbering (0 none, 1 fixed single,
// 2 sizable, 3 fixed dialog, 4 fixed tool window, 5 sizable tool window) with the given title
// bar, and records the style so BorderStyle reads it back.
void FijaBorde(QWidget* ventana, int borderStyle, CajaControl caja);
// With or without the close box.
inline void FijaBorde(QWidget* ventana, int borderStyle, bool cajaControl = true) {
    FijaBorde(ventana, borderStyle, cajaControl ? CajaControl::Cierre : CajaControl::Ninguna);
}

// Everything pinned here back to its start (tests).
void ReiniciaControles();

template <class T>
T* ArregloDeControles::Como(int indice) const {
    return qobject_cast<T*>(Elemento(indice));
}

}  // namespace controles
