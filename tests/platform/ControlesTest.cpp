// How windows read as forms: type names, controls in order without Qt's inner parts, arrays
// with gaps, key codes, twips, MaxLength and border styles.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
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

#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"

namespace {

using namespace controles;

// Stands for a user control: a plain QWidget whose form type name comes from the TipoVB class info
// instead of its Qt class. Q_OBJECT is required, since without it the class has no meta object of
// its own to carry that entry, and because the class is declared in a .cpp the moc output has to
// be included at the end.
class ControlPropio : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("TipoVB", "UtilKov")
public:
    using QWidget::QWidget;
};

// Makes a named child that `padre` owns and deletes. A negative `indice` leaves the control
// without an array index, which Indice later reads as -1; 0 is a real index.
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
    // A QTimer is a QObject but not a widget, so it cannot go through Nuevo. Declared after `v`,
    // it is destroyed first and takes itself off its parent's children, so it is not deleted
    // twice.
    QTimer t(&v);
    EXPECT_EQ(NombreTipo(&t), "Timer");
    // `v` is a plain QWidget too, yet it gives its own object name: that answer is for the window,
    // and a named child of no known type gives an empty string.
    EXPECT_EQ(NombreTipo(Nuevo<QWidget>(&v, "m")), "");
    EXPECT_TRUE(EsTipo(v.findChild<QLineEdit*>(), QStringLiteral("TEXTBOX")));
}

TEST(Controles, ControlesDeLaVentanaEnOrdenSinPartesInternas) {
    QWidget v;
    Nuevo<QLineEdit>(&v, "txtfields", 0);
    auto* marco = Nuevo<QGroupBox>(&v, "Frame1");
    Nuevo<QLineEdit>(marco, "txtfields", 2);
    auto* combo = Nuevo<QComboBox>(marco, "CmbTC");
    combo->setEditable(true);  // its inner line edit is not a control of the window
    auto* pestanas = Nuevo<QTabWidget>(&v, "SSTab1");
    // Made without a parent because addTab reparents the page into the tab widget's inner stack,
    // which puts two unlisted widgets between ChkUno and SSTab1.
    auto* pagina = new QWidget;
    pestanas->addTab(pagina, QStringLiteral("Uno"));
    Nuevo<QCheckBox>(pagina, "ChkUno");
    auto* propio = Nuevo<ControlPropio>(&v, "UtilKov1");
    Nuevo<QLabel>(propio, "lblInterna");  // a user control's parts belong to it
    Nuevo<QLineEdit>(&v, "txtfields", 5);
    auto* dialogo = new QDialog(&v);  // another window
    Nuevo<QLineEdit>(dialogo, "TxtDialogo");

    QStringList nombres;
    // The index is glued to the name, so "Frame1-1" reads as Frame1 with index -1, meaning outside
    // any array.
    for (QWidget* w : ControlesDeVentana(&v)) nombres << w->objectName() + QString::number(Indice(w));
    // The walk goes depth first in creation order, each container just before its contents:
    // txtfields 2 sits inside Frame1 and so comes before SSTab1, and txtfields 5 comes last.
    EXPECT_EQ(nombres, (QStringList{"txtfields0", "Frame1-1", "txtfields2", "CmbTC-1", "SSTab1-1", "ChkUno-1", "UtilKov1-1",
                                    "txtfields5"}));
    // The array is gathered by name without regard to case and across containers, as element 2
    // lives in the frame and the others directly in the window.
    const ArregloDeControles a(&v, QStringLiteral("TXTFIELDS"));
    EXPECT_EQ(a.Indices(), (QList<int>{0, 2, 5}));
    EXPECT_EQ(a.LBound(), 0);
    EXPECT_EQ(a.UBound(), 5);
    // A gap between LBound and UBound gives null, so a loop over the bounds has to check each
    // element.
    EXPECT_EQ(a.Elemento(1), nullptr);
    EXPECT_NE(a.Como<QLineEdit>(2), nullptr);
    EXPECT_TRUE(Utilidades::EsArregloDeControles(a.Elemento(5)));
    EXPECT_FALSE(Utilidades::EsArregloDeControles(combo));
    EXPECT_EQ(Contenedor(a.Elemento(2)), marco);
    EXPECT_EQ(Contenedor(a.Elemento(0)), &v);
    // The container of a control on a tab is the tab widget itself, not the page or the inner
    // stack that Qt has as parents.
    EXPECT_EQ(Contenedor(v.findChild<QCheckBox*>()), pestanas);
    EXPECT_EQ(Contenedor(&v), nullptr);
}

TEST(Controles, PropiedadesYLargo) {
    QLineEdit caja;
    EXPECT_EQ(DataField(&caja), "");
    FijaDataField(&caja, QStringLiteral("Cuenta"));
    FijaTag(&caja, QStringLiteral("MA_CUENTAS"));
    EXPECT_EQ(DataField(&caja), "Cuenta");
    EXPECT_EQ(Tag(&caja), "MA_CUENTAS");
    EXPECT_EQ(MaxLength(&caja), 0);  // Qt's default is no limit
    FijaMaxLength(&caja, 10);
    EXPECT_EQ(caja.maxLength(), 10);
    EXPECT_EQ(MaxLength(&caja), 10);
    // Above Qt's own default of 32767, so a large explicit limit must not be mistaken for no
    // limit.
    FijaMaxLength(&caja, 50000);
    EXPECT_EQ(MaxLength(&caja), 50000);
    FijaMaxLength(&caja, 0);
    EXPECT_EQ(MaxLength(&caja), 0);
    EXPECT_EQ(caja.maxLength(), kSinLimite);
    caja.setText(QStringLiteral("abcdef"));
    // Selects three characters from position 2, which leaves the cursor at 5; SelStart has to give
    // the start of the selection, not the cursor.
    caja.setSelection(2, 3);
    EXPECT_EQ(SelStart(&caja), 2);
}

TEST(Controles, CodigosDeTecla) {
    // The modifier matters for digits: Key_5 gives 53 on the main keys and 101 with
    // KeypadModifier. Letters give the capital's code with or without Shift, and Return and Enter
    // both give 13.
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
        EXPECT_EQ(CodigoTecla(c.tecla, c.mod), c.codigo) << c.tecla;
        const QKeyEvent e(QEvent::KeyPress, c.tecla, c.mod);
        EXPECT_EQ(CodigoTecla(&e), c.codigo);
    }
    // Round trip from code to Qt key and back. No modifier is passed, so keypad codes are absent:
    // Key_5 alone gives 53, never 101.
    for (int codigo : {8, 9, 13, 27, 32, 38, 40, 46, 48, 57, 65, 90, 112, 121})
        EXPECT_EQ(CodigoTecla(TeclaQt(codigo)), codigo) << codigo;
    const QKeyEvent letra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(CodigoCaracter(&letra), 'a');
    const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(CodigoCaracter(&enter), 13);
    // An arrow press carries no text, so its character code is 0 even though it has a key code.
    const QKeyEvent flecha(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(CodigoCaracter(&flecha), 0);
}

TEST(Controles, TwipsYPantalla) {
    FijaTwipsPorPixel(15);
    EXPECT_EQ(TwipsPorPixel(), 15);
    EXPECT_EQ(Pixeles(1440), 96);
    EXPECT_EQ(Pixeles(3900), 260);
    // 20 / 15 is 1.33 and 7 / 15 is 0.47, so a length under one pixel can become 0. Neither
    // fraction reaches a half, so these cases do not tell truncation from rounding.
    EXPECT_EQ(Pixeles(20), 1);
    EXPECT_EQ(Pixeles(7), 0);
    EXPECT_EQ(Twips(96), 1440);
    FijaTwipsPorPixel(12);
    EXPECT_EQ(Pixeles(1440), 120);
    FijaPantallaTwips(QSize(19200, 14400));
    EXPECT_EQ(PantallaTwips(), QSize(19200, 14400));
    // The forced scale and screen size outlive the calls that set them; this drops both, so the
    // values come from the screen again (1440 / 96 = 15) and later tests do not inherit the 12.
    ReiniciaControles();
    EXPECT_EQ(TwipsPorPixel(), 15);  // the offscreen screen has 96 dots per inch
    EXPECT_FALSE(PantallaTwips().isEmpty());
}

TEST(Controles, EstiloDeBorde) {
    QWidget libre;
    EXPECT_EQ(BorderStyle(&libre), 2);
    QWidget fija;
    // Equal minimum and maximum sizes are what make the window fixed, which reads as 3 instead of
    // the resizable 2.
    fija.setFixedSize(200, 100);
    EXPECT_EQ(BorderStyle(&fija), 3);
    // An explicit property wins over the style deduced from the size limits.
    libre.setProperty("BorderStyle", 1);
    EXPECT_EQ(BorderStyle(&libre), 1);
}

}  // namespace

#include "ControlesTest.moc"
