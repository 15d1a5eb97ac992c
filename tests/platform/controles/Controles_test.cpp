// How windows read as forms: type names, controls in order without Qt's inner parts, arrays
// with gaps, key codes, twips, MaxLength and border styles.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"

namespace {

using namespace controles;

// Exercises the helpers that let Qt widgets be read and set like form controls, mostly through
// tables of cases run on real widgets. Three small classes supply what plain Qt ones lack: a
// control that names its own type through class info, a line edit that declares its bound field as
// a property, and an event filter that reads properties in the middle of a key press. The module
// holds state that outlives a test, such as the twips scale, so several tests call
// ReiniciaControles to begin or end with nothing kept. The Q_OBJECT classes here need the moc
// include near the end.
class ControlPropio : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("TipoVB", "UtilKov")
public:
    using QWidget::QWidget;
};

// Makes a named child that the parent owns and deletes. Index 0 is a real array position, so only
// a negative one means none: the widget then gets no index at all, and Indice reads it back as -1.
template <class W>
W* Nuevo(QWidget* padre, const char* nombre, int indice = -1) {
    auto* w = new W(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    if (indice >= 0) FijaIndice(w, indice);
    return w;
}

TEST(Controles, NombresDeTipo) {
    QWidget v;
    v.setObjectName(QStringLiteral("FrmPrueba"));
    // A window answers with its own object name, as a form is its own type. The bare QWidget child
    // "m" below also has a name but answers with an empty text.
    EXPECT_EQ(NombreTipo(&v), "FrmPrueba");
    EXPECT_EQ(NombreTipo(Nuevo<QLineEdit>(&v, "a")), "TextBox");
    EXPECT_EQ(NombreTipo(Nuevo<QCheckBox>(&v, "b")), "CheckBox");
    EXPECT_EQ(NombreTipo(Nuevo<QRadioButton>(&v, "c")), "OptionButton");
    EXPECT_EQ(NombreTipo(Nuevo<QComboBox>(&v, "d")), "ComboBox");
    EXPECT_EQ(NombreTipo(Nuevo<QListWidget>(&v, "e")), "ListBox");
    EXPECT_EQ(NombreTipo(Nuevo<QTreeWidget>(&v, "f")), "ListView");
    EXPECT_EQ(NombreTipo(Nuevo<QTableWidget>(&v, "g")), "MSFlexGrid");
    EXPECT_EQ(NombreTipo(Nuevo<QPushButton>(&v, "h")), "CommandButton");
    EXPECT_EQ(NombreTipo(Nuevo<QLabel>(&v, "i")), "Label");
    EXPECT_EQ(NombreTipo(Nuevo<QGroupBox>(&v, "j")), "Frame");
    EXPECT_EQ(NombreTipo(Nuevo<QTabWidget>(&v, "k")), "SSTab");
    EXPECT_EQ(NombreTipo(Nuevo<ControlPropio>(&v, "l")), "UtilKov");
    // A timer is a QObject but not a widget, so the type name has to work for both. Declared after
    // v, it is destroyed first and leaves its parent's child list before v deletes its children.
    QTimer t(&v);
    EXPECT_EQ(NombreTipo(&t), "Timer");
    EXPECT_EQ(NombreTipo(Nuevo<QWidget>(&v, "m")), "");
    // The type is compared without regard to case; the box found is "a", the one line edit in the
    // window.
    EXPECT_TRUE(EsTipo(v.findChild<QLineEdit*>(), QStringLiteral("TEXTBOX")));
}

// The listing goes depth first in creation order, a container before its contents: Frame1, then
// txtfields 2 and CmbTC inside it, then SSTab1 and the box on its page. The unnamed page is not
// listed, nor are the tab widget's own parts.
TEST(Controles, ControlesDeLaVentanaEnOrdenSinPartesInternas) {
    QWidget v;
    Nuevo<QLineEdit>(&v, "txtfields", 0);
    auto* marco = Nuevo<QGroupBox>(&v, "Frame1");
    Nuevo<QLineEdit>(marco, "txtfields", 2);
    auto* combo = Nuevo<QComboBox>(marco, "CmbTC");
    combo->setEditable(true);  // its inner line edit is not a control of the window
    auto* pestanas = Nuevo<QTabWidget>(&v, "SSTab1");
    auto* pagina = new QWidget;
    pestanas->addTab(pagina, QStringLiteral("Uno"));
    Nuevo<QCheckBox>(pagina, "ChkUno");
    auto* propio = Nuevo<ControlPropio>(&v, "UtilKov1");
    Nuevo<QLabel>(propio, "lblInterna");  // a user control's parts belong to it
    Nuevo<QLineEdit>(&v, "txtfields", 5);
    auto* dialogo = new QDialog(&v);  // another window
    Nuevo<QLineEdit>(dialogo, "TxtDialogo");

    QStringList nombres;
    // Name and index are joined, so "txtfields2" is element 2, while "Frame1-1" is Frame1 with
    // index -1, outside any array.
    for (QWidget* w : ControlesDeVentana(&v)) nombres << w->objectName() + QString::number(Indice(w));
    EXPECT_EQ(nombres, (QStringList{"txtfields0", "Frame1-1", "txtfields2", "CmbTC-1", "SSTab1-1", "ChkUno-1", "UtilKov1-1",
                                    "txtfields5"}));
    // The array is found by name without regard to case, and gathers elements from different
    // containers: 0 and 5 sit on the window, 2 inside the frame.
    const ArregloDeControles a(&v, QStringLiteral("TXTFIELDS"));
    EXPECT_EQ(a.Indices(), (QList<int>{0, 2, 5}));
    EXPECT_EQ(a.LBound(), 0);
    EXPECT_EQ(a.UBound(), 5);
    // Indices may have gaps, so code that walks from LBound to UBound must expect a null element,
    // as here at 1.
    EXPECT_EQ(a.Elemento(1), nullptr);
    EXPECT_NE(a.Como<QLineEdit>(2), nullptr);
    EXPECT_TRUE(Utilidades::EsArregloDeControles(a.Elemento(5)));
    // Having an index is what makes a control part of an array; the combo was made without one.
    EXPECT_FALSE(Utilidades::EsArregloDeControles(combo));
    EXPECT_EQ(Contenedor(a.Elemento(2)), marco);
    EXPECT_EQ(Contenedor(a.Elemento(0)), &v);
    // The check box's direct parent is the tab page, and Qt puts a stack between page and tab
    // widget. Both are skipped, so the container is the tab widget itself.
    EXPECT_EQ(Contenedor(v.findChild<QCheckBox*>()), pestanas);
    EXPECT_EQ(Contenedor(&v), nullptr);
}

TEST(Controles, PropiedadesYLargo) {
    QLineEdit caja;
    // A property that was never set reads as an empty text.
    EXPECT_EQ(DataField(&caja), "");
    FijaDataField(&caja, QStringLiteral("Cuenta"));
    FijaTag(&caja, QStringLiteral("MA_CUENTAS"));
    EXPECT_EQ(DataField(&caja), "Cuenta");
    EXPECT_EQ(Tag(&caja), "MA_CUENTAS");
    EXPECT_EQ(MaxLength(&caja), 0);  // Qt's default is no limit
    FijaMaxLength(&caja, 10);
    EXPECT_EQ(caja.maxLength(), 10);
    EXPECT_EQ(MaxLength(&caja), 10);
    FijaMaxLength(&caja, 50000);
    // A length above Qt's own default of 32767 must come back as it was set.
    EXPECT_EQ(MaxLength(&caja), 50000);
    FijaMaxLength(&caja, 0);
    EXPECT_EQ(MaxLength(&caja), 0);
    // Zero means no limit to the caller but would let a QLineEdit hold no text, so the box gets
    // kSinLimite while MaxLength still answers 0.
    EXPECT_EQ(caja.maxLength(), kSinLimite);
    caja.setText(QStringLiteral("abcdef"));
    // Selects "cde" and leaves the cursor at 5; SelStart must give the start of the selection, 2,
    // not the cursor.
    caja.setSelection(2, 3);
    EXPECT_EQ(SelStart(&caja), 2);
}

// A box whose class declares the bound field: Qt sends no change event for it.
class CajaConCampo : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField MEMBER campo_)
public:
    using QLineEdit::QLineEdit;

private:
    // Bound through MEMBER with no setter, so setProperty writes it directly and nothing in the
    // class can report the change.
    QString campo_;
};

// Each property is read, changed by one of its writers and read again: the second read gives
// the new value whoever wrote it (the setters here, setProperty from any window, a removal).
TEST(Controles, PropiedadCambiadaNuncaSeLeeVieja) {
    // antes prepares the box and lee must then give primero; cambia writes again and lee must give
    // despues. Each case names its writer, so a failure tells which way of writing was missed.
    struct Caso {
        const char* nombre;
        std::function<QString(QLineEdit*)> lee;
        std::function<void(QLineEdit*)> antes, cambia;
        QString primero, despues;
    };
    const auto indice = [](QLineEdit* c) { return QString::number(Indice(c)); };
    const auto largo = [](QLineEdit* c) { return QString::number(MaxLength(c)); };
    const std::vector<Caso> casos = {
        {"campo por FijaDataField", [](QLineEdit* c) { return DataField(c); },
         [](QLineEdit* c) { FijaDataField(c, "Cuenta"); }, [](QLineEdit* c) { FijaDataField(c, "Saldo"); }, "Cuenta",
         "Saldo"},
        {"campo por setProperty", [](QLineEdit* c) { return DataField(c); }, [](QLineEdit*) {},
         [](QLineEdit* c) { c->setProperty("DataField", QStringLiteral("Cliente")); }, "", "Cliente"},
        {"campo quitado", [](QLineEdit* c) { return DataField(c); },
         [](QLineEdit* c) { FijaDataField(c, "Cuenta"); }, [](QLineEdit* c) { c->setProperty("DataField", QVariant()); },
         "Cuenta", ""},
        {"tag por FijaTag", [](QLineEdit* c) { return Tag(c); }, [](QLineEdit* c) { FijaTag(c, "N"); },
         [](QLineEdit* c) { FijaTag(c, "NAA"); }, "N", "NAA"},
        {"tag por setProperty", [](QLineEdit* c) { return Tag(c); }, [](QLineEdit* c) { FijaTag(c, "N"); },
         [](QLineEdit* c) { c->setProperty("Tag", QStringLiteral("FECHA")); }, "N", "FECHA"},
        {"tag devuelto a su valor", [](QLineEdit* c) { return Tag(c) + "|" + c->property("Tag").toString(); },
         [](QLineEdit* c) { FijaTag(c, "N"); },
         [](QLineEdit* c) {
             // The tag goes N, FECHA, N. If FijaTag skipped the last write because N was also the
             // last value it had set itself, the property would stay at FECHA; reading both Tag
             // and the raw property shows that.
             c->setProperty("Tag", QStringLiteral("FECHA"));
             FijaTag(c, "N");
         },
         "N|N", "N|N"},
        {"campo vaciado y vuelto a poner", [](QLineEdit* c) { return DataField(c) + "|" + c->property("DataField").toString(); },
         [](QLineEdit* c) { FijaDataField(c, "Cuenta"); },
         [](QLineEdit* c) {
             // An empty text is a value in its own right, unlike the invalid QVariant of the
             // removal cases, and the same name must be writable again after it.
             FijaDataField(c, QString());
             FijaDataField(c, "Cuenta");
         },
         "Cuenta|Cuenta", "Cuenta|Cuenta"},
        {"indice por FijaIndice", indice, [](QLineEdit* c) { FijaIndice(c, 3); },
         [](QLineEdit* c) { FijaIndice(c, 7); }, "3", "7"},
        {"indice por setProperty", indice, [](QLineEdit*) {},
         [](QLineEdit* c) { c->setProperty("Index", 2); }, "-1", "2"},
        {"indice quitado", indice, [](QLineEdit* c) { FijaIndice(c, 4); },
         [](QLineEdit* c) { c->setProperty("Index", QVariant()); }, "4", "-1"},
        {"largo mayor que el de la caja", largo, [](QLineEdit* c) { FijaMaxLength(c, 50000); },
         [](QLineEdit* c) { FijaMaxLength(c, 0); }, "50000", "0"},
        {"largo sin limite a largo grande", largo, [](QLineEdit*) {},
         [](QLineEdit* c) { FijaMaxLength(c, 40000); }, "0", "40000"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QWidget ventana;
        auto* caja = new QLineEdit(&ventana);
        caso.antes(caja);
        EXPECT_EQ(caso.lee(caja).toStdString(), caso.primero.toStdString());
        // Read twice before the change, so that a value kept by the first read is in use when the
        // writer runs.
        EXPECT_EQ(caso.lee(caja).toStdString(), caso.primero.toStdString());
        caso.cambia(caja);
        EXPECT_EQ(caso.lee(caja).toStdString(), caso.despues.toStdString());
        ReiniciaControles();  // nothing kept: read afresh
        // With nothing kept, this read comes from the widget, which shows that the change reached
        // the widget itself and not just a kept value.
        EXPECT_EQ(caso.lee(caja).toStdString(), caso.despues.toStdString());
    }
}

// A key filter that reads the box's field while the key goes through the box's filters.
class FiltroQueLee : public QObject {
public:
    // Counts key presses seen by this filter, so one key delivered twice shows as 2.
    int teclas = 0;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            ++teclas;
            (void)DataField(objeto);
            (void)Tag(objeto);
        }
        // The key is not consumed, so it goes on to the box, which types the letter.
        return false;
    }
};

// Qt puts a newly installed event filter at the front of the list it is walking. If a read hooked
// one on the box during delivery, the filter already running would move one place along and be
// called again for the same key.
TEST(Controles, LeerDentroDeUnFiltroNoRepiteLaTecla) {
    ReiniciaControles();  // the box is read for the first time inside its filter
    QLineEdit caja;
    FiltroQueLee filtro;
    caja.installEventFilter(&filtro);
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // sendEvent delivers before it returns, so the count and the text can be checked at once with
    // no event loop.
    QCoreApplication::sendEvent(&caja, &tecla);
    EXPECT_EQ(filtro.teclas, 1);
    EXPECT_EQ(caja.text(), "a");
}

TEST(Controles, PropiedadDeclaradaYControlesNuevosSeLeenBien) {
    CajaConCampo propia;
    propia.setProperty("DataField", QStringLiteral("Cuenta"));
    EXPECT_EQ(DataField(&propia), "Cuenta");
    propia.setProperty("DataField", QStringLiteral("Saldo"));  // declared: no change event
    EXPECT_EQ(DataField(&propia), "Saldo");
    // Written first through the module, then behind its back: the write is not taken as the
    // value, and writing it again writes it.
    CajaConCampo escrita;
    FijaDataField(&escrita, QStringLiteral("Cuenta"));
    escrita.setProperty("DataField", QStringLiteral("Saldo"));
    EXPECT_EQ(DataField(&escrita), "Saldo");
    FijaDataField(&escrita, QStringLiteral("Cuenta"));
    // Read through property(), past the module, since DataField could answer with a remembered
    // "Cuenta" while the box still held "Saldo".
    EXPECT_EQ(escrita.property("DataField").toString(), "Cuenta");
    // Boxes made and destroyed one after another (the same address may come back) read only
    // their own fields.
    for (int i = 0; i < 20; ++i) {
        auto caja = std::make_unique<QLineEdit>();
        // Checked before anything is written: on the second turn, a value kept by address from the
        // destroyed box would show here as "0" instead of an empty text.
        EXPECT_EQ(DataField(caja.get()), "");
        EXPECT_EQ(Indice(caja.get()), -1);
        FijaDataField(caja.get(), QString::number(i));
        FijaIndice(caja.get(), i);
        EXPECT_EQ(DataField(caja.get()), QString::number(i));
        EXPECT_EQ(Indice(caja.get()), i);
    }
}

// The codes are the Windows virtual key numbers. The keypad modifier decides between keys that Qt
// numbers alike: Key_5 gives 53 on the top row and 101 on the keypad. Function keys count up from
// F1 at 112, so F10 is 121. Shift changes nothing: Z stays 90.
TEST(Controles, CodigosDeTecla) {
    struct Caso {
        int tecla;
        Qt::KeyboardModifiers mod;
        int codigo;
    } casos[] = {
        {Qt::Key_Return, Qt::NoModifier, 13}, {Qt::Key_Enter, Qt::KeypadModifier, 13}, {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Up, Qt::NoModifier, 38},     {Qt::Key_Down, Qt::NoModifier, 40},      {Qt::Key_Tab, Qt::NoModifier, 9},
        {Qt::Key_Backspace, Qt::NoModifier, 8}, {Qt::Key_Delete, Qt::NoModifier, 46},  {Qt::Key_5, Qt::NoModifier, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101}, {Qt::Key_A, Qt::NoModifier, 65},         {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_F2, Qt::NoModifier, 113},    {Qt::Key_F10, Qt::NoModifier, 121},      {Qt::Key_F5, Qt::NoModifier, 116},
        {Qt::Key_Space, Qt::NoModifier, 32},  {Qt::Key_Period, Qt::KeypadModifier, 110}, {Qt::Key_Minus, Qt::NoModifier, 189},
    };
    for (const Caso& c : casos) {
        // Both forms, key with modifiers and whole event, must agree for each case.
        EXPECT_EQ(CodigoTecla(c.tecla, c.mod), c.codigo) << c.tecla;
        const QKeyEvent e(QEvent::KeyPress, c.tecla, c.mod);
        EXPECT_EQ(CodigoTecla(&e), c.codigo);
    }
    // From code to Qt key and back must give the same code. The list leaves out keypad codes such
    // as 101, which depend on a modifier as well as the key.
    for (int codigo : {8, 9, 13, 27, 32, 38, 40, 46, 48, 57, 65, 90, 112, 121})
        EXPECT_EQ(CodigoTecla(TeclaQt(codigo)), codigo) << codigo;
    const QKeyEvent letra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The character comes from the event's text, not its key: Key_A with the text "a" gives 97,
    // where CodigoTecla gives 65.
    EXPECT_EQ(CodigoCaracter(&letra), 'a');
    const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(CodigoCaracter(&enter), 13);
    // An arrow carries no text, so there is no character and the code is 0.
    const QKeyEvent flecha(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(CodigoCaracter(&flecha), 0);
}

TEST(Controles, TwipsYPantalla) {
    FijaTwipsPorPixel(15);
    EXPECT_EQ(TwipsPorPixel(), 15);
    // Twips divided by the scale: 1440 / 15 = 96. Below, 20 / 15 = 1.33 gives 1 and 7 / 15 = 0.47
    // gives 0, so a small measure can vanish.
    EXPECT_EQ(Pixeles(1440), 96);
    EXPECT_EQ(Pixeles(3900), 260);
    EXPECT_EQ(Pixeles(20), 1);
    EXPECT_EQ(Pixeles(7), 0);
    EXPECT_EQ(Twips(96), 1440);
    // A new scale applies to the very next conversion: 1440 / 12 = 120.
    FijaTwipsPorPixel(12);
    EXPECT_EQ(Pixeles(1440), 120);
    FijaPantallaTwips(QSize(19200, 14400));
    EXPECT_EQ(PantallaTwips(), QSize(19200, 14400));
    // Drops both the scale of 12 and the fixed screen size. They are shared by the whole process
    // and would otherwise carry over into later tests.
    ReiniciaControles();
    EXPECT_EQ(TwipsPorPixel(), 15);  // the offscreen screen has 96 dots per inch
    EXPECT_FALSE(PantallaTwips().isEmpty());
}

TEST(Controles, EstiloDeBorde) {
    // With no style set, it is worked out from the size limits: a window free to grow reads as 2,
    // and one whose minimum and maximum are equal reads as 3.
    QWidget libre;
    EXPECT_EQ(BorderStyle(&libre), 2);
    QWidget fija;
    fija.setFixedSize(200, 100);
    EXPECT_EQ(BorderStyle(&fija), 3);
    // A style set as a property wins over the one worked out from the size; this window can still
    // be resized.
    libre.setProperty("BorderStyle", 1);
    EXPECT_EQ(BorderStyle(&libre), 1);
}

TEST(Controles, BordeDeVentanaPorEstilo) {
    using C = CajaControl;
    // The style decides the window type, the fixed size and the frame; caja decides the close box
    // and whether the system's bar is kept. menu is true where that bar stays, that is, where
    // CustomizeWindowHint is absent.
    struct Caso {
        int estilo;
        CajaControl caja;
        Qt::WindowType tipo;
        bool cierre, fija, sinMarco, menu;
    };
    // Styles 1, 3 and 4 are fixed, 2 and 5 can be resized, and 4 and 5 are tool windows. Style 0
    // has no frame, so it has no close box whatever caja says. For example, 5 with Ninguna is a
    // resizable tool window that has a title but no close box.
    const Caso casos[] = {
        {0, C::Cierre, Qt::Dialog, false, false, true, false},      {1, C::Cierre, Qt::Dialog, true, true, false, false},
        {2, C::Cierre, Qt::Dialog, true, false, false, false},      {3, C::Cierre, Qt::Dialog, true, true, false, false},
        {3, C::Ninguna, Qt::Dialog, false, true, false, false},     {4, C::Cierre, Qt::Tool, true, true, false, false},
        {5, C::Cierre, Qt::Tool, true, false, false, false},        {5, C::Ninguna, Qt::Tool, false, false, false, false},
        {3, C::MenuSistema, Qt::Dialog, true, true, false, true},   {2, C::MenuSistema, Qt::Dialog, true, false, false, true},
        {0, C::MenuSistema, Qt::Dialog, false, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "estilo " << c.estilo << " caja " << static_cast<int>(c.caja));
        QDialog v;
        FijaBorde(&v, c.estilo, c.caja);
        EXPECT_EQ(v.windowType(), c.tipo);
        EXPECT_EQ(v.windowFlags().testFlag(Qt::WindowCloseButtonHint), c.cierre);
        EXPECT_EQ(v.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint), c.fija);
        EXPECT_EQ(v.windowFlags().testFlag(Qt::FramelessWindowHint), c.sinMarco);
        // The title stays unless the window has no frame at all.
        EXPECT_EQ(v.windowFlags().testFlag(Qt::WindowTitleHint), !c.sinMarco);
        // The system's bar is the one not customized.
        if (!c.sinMarco) EXPECT_EQ(v.windowFlags().testFlag(Qt::CustomizeWindowHint), !c.menu);
        // The style given reads back as it was, including 0 and 4, which the size limits alone
        // would not produce.
        EXPECT_EQ(BorderStyle(&v), c.estilo);
    }
}

// A fixed dialog with the system's bar has the flags Qt gives a dialog that names only its title
// and close box, or that keeps its own hints and adds the fixed size.
TEST(Controles, BordeConMenuDelSistemaEsElDeQt) {
    QDialog soloTitulo, propias, conMenu;
    soloTitulo.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Starts from the flags a new QDialog already has, then takes away the minimize, maximize and
    // help buttons, which would make the comparison below fail where Qt sets them by default.
    propias.setWindowFlags((propias.windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                           ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    FijaBorde(&conMenu, 3, CajaControl::MenuSistema);
    EXPECT_EQ(conMenu.windowFlags(), soloTitulo.windowFlags());
    EXPECT_EQ(conMenu.windowFlags(), propias.windowFlags());
    // soloTitulo does not name this flag: Qt adds it to a window that asks for a close box without
    // customizing its bar.
    EXPECT_TRUE(conMenu.windowFlags().testFlag(Qt::WindowSystemMenuHint));
}

}  // namespace

#include "Controles_test.moc"

TEST(Controles, CaptionSinAccesoRapido) {
    // A single mark goes and the letter after it stays; a double one becomes one literal "&". A
    // mark at the very end has no letter to point at, so "Fin&" is left whole.
    const std::pair<const char*, const char*> casos[] = {
        {"&Totalizador", "Totalizador"}, {"Carga de &Medios de pago", "Carga de Medios de pago"},
        {"Ventas && Compras", "Ventas & Compras"}, {"Fin&", "Fin&"}, {"", ""}, {"Sin marca", "Sin marca"},
    };
    for (const auto& [caption, visto] : casos)
        EXPECT_EQ(controles::SinAccesoRapido(QString::fromUtf8(caption)), QString::fromUtf8(visto)) << caption;
}
