// The shared text-box behaviour: the key filter as a table of box kinds, texts, carets and
// keys under both decimal marks, then on real line edits; focus moves, arrays, clearing, limits.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "common/BaseDePrueba.h"
#include "platform/controles/Controles.h"
#include "platform/vb/VB.h"
#include "ui/textbox/Dll_Texto.h"

namespace {

using T = TipoCajaTexto;

// One row of a key table: the state of a box before a key press, the key, and what the filter must
// hand back. The rows are brace lists filled in by position, so moving a field here means
// reordering the rows of all three tables.
struct CasoTecla {
    T tipo;
    const char* texto;
    // In the masked boxes this is the 1-based place of the character the key acts on, with 0 also
    // meaning the first. A '2' at caret 2 turns "1 /  /    " into "12/  /    ", and at caret 3,
    // which is a slash, a '0' goes to the fourth place.
    int selStart;
    // 0 stands for a box without a limit. That changes the result for some kinds, as the time row
    // in MarcaDecimalComa shows.
    int maxLength;
    int tecla;
    // 0 means the key is eaten. Any other value is the character to be typed, which may differ
    // from the one pressed: '.' comes back as ',' when the comma is the decimal mark.
    int teclaEsperada;
    const char* textoEsperado;  // nullptr: the filter leaves the text alone
    int selEsperado;            // -1: the filter leaves the caret alone
};

// Runs the filter function directly, with no widget involved, and checks the key, the text and the
// caret it returns. A failed ASSERT leaves only this helper, so the loop that called it still goes
// on to the next row.
void Verifica(const CasoTecla& c, QChar marca) {
    const ResultadoDatosOk r = DatosOk(c.tipo, QString::fromUtf8(c.texto), c.selStart, c.maxLength, c.tecla, marca);
    // The rows share the same source lines for their checks, so this text is what tells them apart
    // in a failure, for example "[125] sel 3 tecla 46 marca ,". It does not include the box kind.
    const std::string id = std::string("[") + c.texto + "] sel " + std::to_string(c.selStart) + " tecla " +
                           std::to_string(c.tecla) + " marca " + QString(marca).toStdString();
    EXPECT_EQ(r.keyAscii, c.teclaEsperada) << id;
    if (c.textoEsperado) {
        // This has to be an ASSERT: the next line dereferences the optional, which is undefined
        // when it is empty.
        ASSERT_TRUE(r.texto.has_value()) << id;
        EXPECT_EQ(*r.texto, QString::fromUtf8(c.textoEsperado)) << id;
    } else {
        EXPECT_FALSE(r.texto.has_value()) << id;
    }
    // The test is >= 0 because 0 is a real expected caret: the last digit of a date puts it there.
    if (c.selEsperado >= 0) {
        ASSERT_TRUE(r.selStart.has_value()) << id;
        EXPECT_EQ(*r.selStart, c.selEsperado) << id;
    } else {
        // A negative value asks for an empty optional, not for a caret of -1. A filter that
        // returned the unchanged position would fail here.
        EXPECT_FALSE(r.selStart.has_value()) << id;
    }
}

// Cases that read the same under either decimal mark.
const CasoTecla kComunes[] = {
    // date box: digits skip the slashes, the last digit leaves the caret at 0
    {T::Fecha, "", 0, 10, '1', 0, "1 /  /    ", 2},
    {T::Fecha, "1 /  /    ", 2, 10, '2', 0, "12/  /    ", 3},
    {T::Fecha, "12/  /    ", 3, 10, '0', 0, "12/0 /    ", 5},
    {T::Fecha, "12/05/    ", 6, 10, '2', 0, "12/05/2   ", 8},
    {T::Fecha, "12/05/20  ", 9, 10, '2', 0, "12/05/202 ", 10},
    {T::Fecha, "12/05/202 ", 10, 10, '4', 0, "12/05/2024", 0},
    // date box: Backspace blanks and steps over the slashes
    {T::Fecha, "12/05/2024", 10, 10, 8, 0, "12/05/202 ", 9},
    {T::Fecha, "12/05/2024", 7, 10, 8, 0, "12/05/ 024", 6},
    {T::Fecha, "12/05/2024", 6, 10, 8, 0, "12/0 /2024", 4},
    {T::Fecha, "12/05/2024", 3, 10, 8, 0, "1 /05/2024", 1},
    {T::Fecha, "12/05/2024", 0, 10, 8, 0, " 2/05/2024", 0},
    // date box: letters are eaten, Enter empties an invalid date and keeps a valid one
    {T::Fecha, "12/05/2024", 2, 10, 'a', 0, "12/05/2024", 2},
    {T::Fecha, "31/02/2024", 0, 10, 13, 0, "", 1},
    {T::Fecha, "  /  /    ", 0, 10, 13, 0, "", 1},
    {T::Fecha, "12/05/2024", 10, 10, 13, 0, "12/05/2024", 10},
    // time box: the box types digits and Backspace itself after the mask
    {T::Hora, "", 0, 5, '1', '1', "1 :  ", 2},
    {T::Hora, "1 :  ", 2, 5, '2', '2', "12:  ", 3},
    {T::Hora, "12:  ", 3, 5, '3', '3', "12:3 ", 5},
    {T::Hora, "12:3 ", 5, 5, '0', '0', "12:30", 0},
    {T::Hora, "12:30", 5, 5, 8, 8, "12:3 ", 4},
    {T::Hora, "12:30", 3, 5, 8, 8, "1 :30", 1},
    {T::Hora, "12:30", 5, 5, 'a', 0, "12:30", 5},
    {T::Hora, "25:99", 0, 5, 13, 0, "", 1},
    {T::Hora, "12:30", 0, 5, 13, 0, "12:30", 1},
    // plate: three letters raised, a blank, three digits; only Enter is consumed
    {T::Patente, "", 0, 7, 'a', 'a', "A      ", 2},
    {T::Patente, "A      ", 2, 7, '5', '5', "A      ", 3},
    {T::Patente, "AB     ", 3, 7, 'c', 'c', "ABC    ", 4},
    {T::Patente, "ABC    ", 4, 7, '1', '1', "ABC 1  ", 6},
    {T::Patente, "ABC 12 ", 7, 7, '3', '3', "ABC 123", 7},
    {T::Patente, "ABC 123", 3, 7, 'x', 'x', "ABX 123", 4},
    {T::Patente, "ABC 123", 7, 7, 8, 8, "ABC 12 ", 6},
    {T::Patente, "ABC 123", 4, 7, 8, 8, "AB  123", 2},
    {T::Patente, "AB  123", 3, 7, 13, 0, "", 3},
    {T::Patente, "ABC 123", 7, 7, 13, 0, "ABC 123", 7},
    // numbers: digits, minus anywhere and Backspace pass; letters and Enter never
    {T::Numerica, "125", 3, 0, '7', '7', nullptr, -1},
    {T::Numerica, "125", 1, 0, '-', '-', nullptr, -1},
    {T::Numerica, "-125", 2, 0, '-', '-', nullptr, -1},
    {T::Numerica, "125", 3, 0, 8, 8, nullptr, -1},
    {T::Numerica, "125", 3, 0, 'a', 0, nullptr, -1},
    {T::Numerica, "125", 3, 0, 13, 0, nullptr, -1},
    // a box with a lookup tag and a limit takes every key but Enter
    {T::Libre, "AB", 2, 30, 'z', 'z', nullptr, -1},
    {T::Libre, "AB", 2, 30, '.', '.', nullptr, -1},
    {T::Libre, "AB", 2, 30, 13, 0, nullptr, -1},
};

TEST(ClsDatosOk, TablaComunAmbasMarcas) {
    // The whole table runs once with each mark, so a row whose result depends on the mark belongs
    // in one of the two tests below, not in kComunes.
    for (QChar marca : {QLatin1Char(','), QLatin1Char('.')})
        for (const CasoTecla& c : kComunes) Verifica(c, marca);
}

TEST(ClsDatosOk, MarcaDecimalComa) {
    // Either key yields the comma, but only while the text has none: "12,5" refuses both. The
    // point in "12.5" is not the mark here, so a comma is still accepted. In the time row the key
    // is eaten, yet the text is still laid out as "12:  ".
    const CasoTecla casos[] = {
        {T::Numerica, "125", 3, 0, '.', ',', nullptr, -1},
        {T::Numerica, "125", 3, 0, ',', ',', nullptr, -1},
        {T::Numerica, "12,5", 4, 0, '.', 0, nullptr, -1},
        {T::Numerica, "12,5", 4, 0, ',', 0, nullptr, -1},
        {T::Numerica, "12.5", 4, 0, ',', ',', nullptr, -1},
        // a time box without a limit passes the number filter first, so a mark is refused
        {T::Hora, "12", 2, 0, ',', 0, "12:  ", 2},
    };
    for (const CasoTecla& c : casos) Verifica(c, QLatin1Char(','));
}

TEST(ClsDatosOk, MarcaDecimalPunto) {
    // The mirror of the comma table: a typed comma becomes a point, "12.5" refuses a second mark,
    // and the comma in "12,5" does not count as one.
    const CasoTecla casos[] = {
        {T::Numerica, "125", 3, 0, ',', '.', nullptr, -1},
        {T::Numerica, "12.5", 4, 0, ',', 0, nullptr, -1},
        {T::Numerica, "12,5", 4, 0, '.', '.', nullptr, -1},
    };
    for (const CasoTecla& c : casos) Verifica(c, QLatin1Char('.'));
}

TEST(ClsDatosOk, TipoPorTagYLargo) {
    // The tag is compared without regard to case. The date, time and plate tags decide the kind by
    // themselves, as the plate tag does even with length 0.
    EXPECT_EQ(TipoCaja(QStringLiteral("fecha"), 10), T::Fecha);
    EXPECT_EQ(TipoCaja(QStringLiteral("FMTHORA"), 5), T::Hora);
    EXPECT_EQ(TipoCaja(QStringLiteral("FmtPatente"), 0), T::Patente);
    // With a tag that names no format the length decides: the same tag gives a numeric box at 0
    // and a free one at 30.
    EXPECT_EQ(TipoCaja(QStringLiteral("V_MA_ARTICULOS"), 0), T::Numerica);
    EXPECT_EQ(TipoCaja(QStringLiteral("V_MA_ARTICULOS"), 30), T::Libre);
}

// Fixture for real widgets without a database. The decimal mark follows the program locale, so it
// is fixed before each test and put back afterwards, because one test switches to the United
// States locale midway.
class TextoEnPantalla : public ::testing::Test {
protected:
    void SetUp() override { vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void TearDown() override {
        LiberaGTexto();
        vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    }
    // Builds a line edit with the key filter installed. The tag and the length are what select the
    // kind of box, so callers choose the behaviour through them. The parent owns the box, and the
    // returned pointer is good only as long as the parent lives.
    static QLineEdit* Caja(QWidget* padre, const QString& tag, int maxLength) {
        auto* c = new QLineEdit(padre);
        c->setObjectName(QStringLiteral("txtfields"));
        controles::FijaTag(c, tag);
        controles::FijaMaxLength(c, maxLength);
        InstalaFiltroDatosOk(c);
        return c;
    }
};

TEST_F(TextoEnPantalla, TeclasRealesPasanPorElFiltro) {
    QWidget w;
    QLineEdit* fecha = Caja(&w, QStringLiteral("FECHA"), 10);
    // The 'a' is eaten and the eight digits fill the mask, skipping the slashes. The caret then
    // sits at 0, as in the table row for the last digit.
    QTest::keyClicks(fecha, QStringLiteral("12a052024"));
    EXPECT_EQ(fecha->text(), "12/05/2024");
    EXPECT_EQ(fecha->cursorPosition(), 0);
    // End is needed because the caret is at 0 after the full date. Backspace there would blank the
    // first digit and give " 2/05/2024" instead.
    QTest::keyClick(fecha, Qt::Key_End);
    QTest::keyClick(fecha, Qt::Key_Backspace);
    EXPECT_EQ(fecha->text(), "12/05/202 ");
    EXPECT_EQ(fecha->cursorPosition(), 9);

    QLineEdit* numero = Caja(&w, QStringLiteral("V_MA_ARTICULOS"), 0);
    // The first point becomes a comma, the second is refused because the text already has a mark,
    // the 'x' is eaten and the minus passes even at the end, leaving "12,53-".
    QTest::keyClicks(numero, QStringLiteral("12.5.3x-"));
    EXPECT_EQ(numero->text(), "12,53-");
    QTest::keyClick(numero, Qt::Key_Return);
    EXPECT_EQ(numero->text(), "12,53-");

    QLineEdit* patente = Caja(&w, QStringLiteral("FMTPATENTE"), 7);
    // The letters are raised and the blank after the third one is supplied by the filter, so six
    // keys give seven characters.
    QTest::keyClicks(patente, QStringLiteral("abc123"));
    EXPECT_EQ(patente->text(), "ABC 123");
    QTest::keyClick(patente, Qt::Key_9);  // full: the last digit is written over, nothing added
    EXPECT_EQ(patente->text(), "ABC 129");

    // The numeric box already exists with its filter installed. The typed comma below turning into
    // a point shows that it follows a change of locale without being set up again.
    vb::FijaLocalePrograma(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(gTexto().SimboloDec(), ".");
    numero->clear();
    QTest::keyClicks(numero, QStringLiteral("7,5"));
    EXPECT_EQ(numero->text(), "7.5");
}

// The window's key-down handler: an accepting key ends the field and moves the focus.
class ManejadorTeclas : public QObject {
public:
    using QObject::QObject;
    // Counts only the keys that ClsValidar accepts, so the tests can tell that ordinary keys
    // passed through.
    int vistas = 0;
    // Returning false lets the line edit handle the event as usual; returning true consumes it.
    // ClsValidar is asked first, and ClsKeyDown is called only for a key it accepts.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int k = controles::CodigoTecla(static_cast<QKeyEvent*>(e));
        if (!gTexto().ClsValidar(k)) return false;
        ++vistas;
        gTexto().ClsKeyDown(k);
        return true;
    }
};

// Three boxes of one array on a shown window, the handler watching their keys, the first
// with the focus.
struct TresCajas {
    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the boxes that this object filters die with the window.
    ManejadorTeclas manejador;
    QWidget w;
    QList<QLineEdit*> cajas;
    TresCajas() {
        auto* capa = new QVBoxLayout(&w);
        for (int i = 0; i < 3; ++i) {
            auto* c = new QLineEdit(&w);
            // The shared name plus an index is what makes the three boxes an array. The index
            // matches the position in cajas.
            c->setObjectName(QStringLiteral("txtfields"));
            controles::FijaIndice(c, i);
            c->installEventFilter(&manejador);
            capa->addWidget(c);
            cajas << c;
        }
    }
    // Focus is given only once the window is active, since QApplication::focusWidget() reports
    // nothing for an inactive one. The result must be asserted by the caller, because a gtest
    // ASSERT cannot be used in a function that returns a value.
    bool Muestra() {
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) return false;
        cajas[0]->setFocus();
        return true;
    }
};

TEST_F(TextoEnPantalla, EnterYFlechasMuevenElFocoDespuesDelManejador) {
    TresCajas t;
    ASSERT_TRUE(t.Muestra());
    ManejadorTeclas& manejador = t.manejador;
    QList<QLineEdit*>& cajas = t.cajas;
    ASSERT_EQ(QApplication::focusWidget(), cajas[0]);

    // The key click is delivered synchronously, so the handler has already run when it returns.
    // The focus change still waits in the event loop, which is why each accepting key here is
    // followed by processEvents().
    QTest::keyClick(cajas[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), cajas[0]) << "the focus moves only once the handler has returned";
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), cajas[1]);

    QTest::keyClick(cajas[1], Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), cajas[2]);

    // Up goes back one box, from 2 to 1, while Enter and Down go forward.
    QTest::keyClick(cajas[2], Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), cajas[1]);

    // Other keys neither end the field nor move the focus.
    for (int k : {9, 27, 37, 39, 113}) EXPECT_FALSE(gTexto().ClsValidar(k)) << k;
    QTest::keyClick(cajas[1], Qt::Key_Right);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), cajas[1]);
    // Return, Down and Up make three. Right was not accepted and went on to the line edit.
    EXPECT_EQ(manejador.vistas, 3);
}

// What the user typed after an accepting key before the event loop came round (keys typed while
// the window was busy come in one batch) follows the focus move: it lands in the next box.
TEST_F(TextoEnPantalla, LoTecleadoTrasElEnterVaAlCampoSiguiente) {
    TresCajas t;
    ASSERT_TRUE(t.Muestra());
    ManejadorTeclas& manejador = t.manejador;
    QList<QLineEdit*>& cajas = t.cajas;

    // Enter and "ab" before any pass of the event loop, each key to the box with the focus.
    QTest::keyClick(cajas[0], Qt::Key_Return);
    // The focus has not moved yet, so both letters are sent to the first box, the one that took
    // the Enter. They must be held back there and reach the second box once the loop runs.
    for (const QChar c : QStringLiteral("ab")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QCoreApplication::processEvents();
    // An empty first box shows that the letters were moved, not typed in both places.
    EXPECT_EQ(cajas[0]->text(), QString());
    EXPECT_EQ(cajas[1]->text(), "ab");
    EXPECT_EQ(QApplication::focusWidget(), cajas[1]);

    // Typed after the handler's turn came, as ever.
    QTest::keyClick(cajas[1], Qt::Key_Return);
    QCoreApplication::processEvents();
    // After processEvents() the focus is already on the third box, so this letter goes straight to
    // it with nothing held back.
    QTest::keyClick(QApplication::focusWidget(), 'c');
    EXPECT_EQ(cajas[2]->text(), "c");
    EXPECT_EQ(manejador.vistas, 2);
}

// Fixture with a database and a recorder of the messages shown. Its control array has gaps on
// purpose: indices 0, 1, 3 and 5 exist, 2 and 4 do not.
class TextoConDatos : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked here before going on. The map of boxes then stays empty.
        if (IsSkipped() || HasFatalFailure()) return;
        for (int i : {0, 1, 3, 5}) {
            auto* c = new QLineEdit(&ventana);
            // The last box carries the name in capitals and must still be found as part of the
            // same array.
            c->setObjectName(i == 5 ? QStringLiteral("TXTFIELDS") : QStringLiteral("txtfields"));
            controles::FijaIndice(c, i);
            cajas[i] = c;
        }
        controles::FijaDataField(cajas[0], QStringLiteral("Codigo"));
        controles::FijaDataField(cajas[1], QStringLiteral("Nombre"));
        controles::FijaDataField(cajas[3], QStringLiteral("Importe1"));
        // The same field as box 1 in another case, so lookups by field meet a duplicate.
        controles::FijaDataField(cajas[5], QStringLiteral("nombre"));
    }
    void TearDown() override {
        // Done before the base class takes down its own part, the reverse of the order in SetUp.
        LiberaGTexto();
        BaseDePrueba::TearDown();
    }
    controles::ArregloDeControles Arreglo() { return controles::ArregloDeControles(&ventana, QStringLiteral("txtfields")); }
    QWidget ventana;
    // Keyed by control index, not by position, and it does not own the boxes; ventana does.
    // Reading a missing index with [] adds a null entry, which the loop over all boxes in
    // InicializaVentanaYSoloObjeto would then dereference.
    QMap<int, QLineEdit*> cajas;
};

TEST_F(TextoConDatos, ClsIdEnArregloDisperso) {
    const auto a = Arreglo();
    ASSERT_EQ(a.Indices(), (QList<int>{0, 1, 3, 5}));
    EXPECT_EQ(a.LBound(), 0);
    EXPECT_EQ(a.UBound(), 5);
    // A gap between the bounds gives a null pointer, so code that walks from LBound to UBound has
    // to check each element.
    EXPECT_EQ(a.Elemento(2), nullptr);
    EXPECT_EQ(gTexto().ClsID(QStringLiteral("NOMBRE"), a), 1);  // case ignored; the first of two
    EXPECT_EQ(gTexto().ClsID(QStringLiteral("importe1"), a), 3);
    EXPECT_TRUE(guion->mostrados().isEmpty());
    // The false turns the message off: a field that is not found then gives just -1. With the
    // default, as in the "Cuenta" call below, the same result also shows a message to the
    // programmer.
    EXPECT_EQ(gTexto().ClsID(QStringLiteral("Nombre "), a, false), -1);  // not trimmed
    EXPECT_TRUE(guion->mostrados().isEmpty());
    EXPECT_EQ(gTexto().ClsID(QStringLiteral("Cuenta"), a), -1);
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto, "ERROR NO CODIFICADO, Campo Buscado: Cuenta");
    EXPECT_EQ(guion->mostrados()[0].titulo, "AVISO AL PROGRAMADOR");
    EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbCritical);
}

TEST_F(TextoConDatos, TabIndexSaltaLosFaltantes) {
    // Without bounds the whole array is numbered from 5. The gaps use up no number, so the four
    // boxes get 5 to 8 in a row.
    gTexto().ClsTabindex(Arreglo(), std::nullopt, std::nullopt, 5);
    EXPECT_EQ(cajas[0]->property("TabIndex").toInt(), 5);
    EXPECT_EQ(cajas[1]->property("TabIndex").toInt(), 6);
    EXPECT_EQ(cajas[3]->property("TabIndex").toInt(), 7);
    EXPECT_EQ(cajas[5]->property("TabIndex").toInt(), 8);
    EXPECT_EQ(cajas[0]->nextInFocusChain(), cajas[1]);
    EXPECT_EQ(cajas[1]->nextInFocusChain(), cajas[3]);
    // Both bounds are inclusive and the numbering starts again at 0: boxes 1 and 3 get 0 and 1,
    // while box 5, outside the range, keeps its 8.
    gTexto().ClsTabindex(Arreglo(), 1, 3, 0);
    EXPECT_EQ(cajas[1]->property("TabIndex").toInt(), 0);
    EXPECT_EQ(cajas[3]->property("TabIndex").toInt(), 1);
    EXPECT_EQ(cajas[5]->property("TabIndex").toInt(), 8);
}

TEST_F(TextoConDatos, AsignarDatosDesdeLaFilaActual) {
    // This box is bound to Codigo, a column the query does not return, so its text must survive
    // the fill. The box added below has no field at all and must keep its text too.
    cajas[0]->setText(QStringLiteral("sin columna"));
    auto* sinCampo = new QLineEdit(&ventana);
    sinCampo->setObjectName(QStringLiteral("txtfields"));
    controles::FijaIndice(sinCampo, 7);
    sinCampo->setText(QStringLiteral("queda"));
    Recordset rs;
    // The aliases differ in case from the bound fields. The blanks around the name are trimmed,
    // and 1234.5 is shown with grouping and two decimals as "1.234,50".
    QString sql = QStringLiteral("SELECT '  Ana  ' AS NOMBRE, 1234.5 AS Importe1");
    db->AbrirRecordset(sql, rs);
    gTexto().ClsAsignarDatos(Arreglo(), rs);
    EXPECT_EQ(cajas[0]->text(), "sin columna");
    EXPECT_EQ(cajas[1]->text(), "Ana");
    EXPECT_EQ(cajas[3]->text(), "1.234,50");
    EXPECT_EQ(cajas[5]->text(), "Ana");
    EXPECT_EQ(sinCampo->text(), "queda");
    // Past the last row nothing is filled and nothing is shown.
    cajas[1]->setText(QStringLiteral("x"));
    rs.MoveNext();
    gTexto().ClsAsignarDatos(Arreglo(), rs);
    EXPECT_EQ(cajas[1]->text(), "x");
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(TextoConDatos, LimitaTextosPorLasColumnas) {
    Ejecuta(QStringLiteral("CREATE TABLE LIMITES (NOMBRE VARCHAR(80), FECHA DATETIME, IMPORTE MONEY, NOTAS TEXT)"));
    QList<QLineEdit*> lim;
    // The names differ in case from the columns, and " Notas " has blanks around it that are
    // ignored here, whereas ClsID does not trim the name it is given.
    const QStringList campos{QStringLiteral("fecha"), QStringLiteral("Nombre"), QStringLiteral("IMPORTE"), QStringLiteral(" Notas "),
                             QStringLiteral("nombre")};
    for (int i = 0; i < campos.size(); ++i) {
        auto* c = new QLineEdit(&ventana);
        c->setObjectName(QStringLiteral("TxtLim"));
        controles::FijaIndice(c, i);
        controles::FijaDataField(c, campos[i]);
        lim << c;
    }
    gTexto().ClsLimitaTextos(controles::ArregloDeControles(&ventana, QStringLiteral("txtlim")), QStringLiteral("LIMITES"),
                             db->gConnString);
    // A date column gives both the length of the "12/05/2024" mask and the tag that TipoCaja reads
    // as a date box. The money column below ends with 0, no limit.
    EXPECT_EQ(controles::MaxLength(lim[0]), 10);
    EXPECT_EQ(controles::Tag(lim[0]), "FECHA");
    EXPECT_EQ(controles::MaxLength(lim[1]), 80);
    EXPECT_EQ(controles::MaxLength(lim[2]), 0);
    EXPECT_EQ(controles::MaxLength(lim[3]), 50000);
    EXPECT_EQ(controles::MaxLength(lim[4]), 80);  // two boxes on one column both take it
    EXPECT_TRUE(guion->mostrados().isEmpty());
    // A missing element of the array (txtfields has no 2) stops it with its message.
    gTexto().ClsLimitaTextos(Arreglo(), QStringLiteral("LIMITES"), db->gConnString);
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto, "Error en ClsLimitaTextos, falta un elemento de la matriz de controles");
    EXPECT_EQ(guion->mostrados()[0].titulo, "Aviso al operador");
    // A table that is not there changes nothing; a connection that does not open is reported.
    gTexto().ClsLimitaTextos(Arreglo(), QStringLiteral("NO_EXISTE"), db->gConnString);
    // The array still lacks index 2, yet no second message appears: with an unknown table the call
    // ends before the gap is reported.
    EXPECT_EQ(guion->mostrados().size(), 1);
    gTexto().ClsLimitaTextos(Arreglo(), QStringLiteral("LIMITES"), QStringLiteral("Server=;Database =/no/existe.sqlite;"));
    ASSERT_EQ(guion->mostrados().size(), 2);
    // The text after the method name is a line break rather than the missing-element wording, so
    // the failed connection is what gets reported, not the gap.
    EXPECT_TRUE(guion->mostrados()[1].texto.startsWith("Error en ClsLimitaTextos\r\n"));
    EXPECT_EQ(guion->mostrados()[1].titulo, "Aviso al operador");
}

TEST_F(TextoConDatos, InicializaVentanaYSoloObjeto) {
    // Filling the boxes first makes it visible which ones a call clears and which it leaves.
    for (auto* c : cajas) c->setText(QStringLiteral("x"));
    auto* total = new QLineEdit(&ventana);
    total->setObjectName(QStringLiteral("TxtTotal"));
    total->setText(QStringLiteral("10"));
    auto* otra = new QLineEdit(&ventana);
    otra->setObjectName(QStringLiteral("TxtNotas"));
    otra->setText(QStringLiteral("queda"));
    auto* desc = new QLabel(QStringLiteral("Cliente"), &ventana);
    desc->setObjectName(QStringLiteral("lblDesc"));
    controles::FijaIndice(desc, 0);
    auto* propia = new QLabel(QStringLiteral("propia"), &ventana);
    propia->setObjectName(QStringLiteral("LblPropia"));
    auto* combo = new QComboBox(&ventana);
    combo->setObjectName(QStringLiteral("CmbTC"));
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    combo->setCurrentIndex(1);
    auto* marca = new QCheckBox(&ventana);
    marca->setObjectName(QStringLiteral("ChkMarca"));
    marca->setChecked(true);

    // The 3 is the first index of the text array to clear, so boxes 0 and 1 keep their text. It
    // does not spare lblDesc, which is cleared although its index is 0.
    gTexto().ClsInicializa(&ventana, 3);
    EXPECT_EQ(cajas[0]->text(), "x");
    EXPECT_EQ(cajas[1]->text(), "x");
    EXPECT_EQ(cajas[3]->text(), "");
    EXPECT_EQ(cajas[5]->text(), "");
    EXPECT_EQ(total->text(), "");
    EXPECT_EQ(otra->text(), "queda");
    EXPECT_EQ(desc->text(), "");
    EXPECT_EQ(propia->text(), "propia");
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_TRUE(marca->isChecked());

    // The third argument names one more control to clear, with case ignored. Starting from 0, the
    // call now empties box 0 as well.
    gTexto().ClsInicializa(&ventana, 0, QStringLiteral("lblpropia"));
    EXPECT_EQ(cajas[0]->text(), "");
    EXPECT_EQ(propia->text(), "");

    // No control here is called "..", so the third argument selects nothing and the fourth, a
    // check box name, is what unticks the mark.
    gTexto().ClsInicializa(&ventana, 0, QStringLiteral(".."), QStringLiteral("chkmarca"));
    EXPECT_FALSE(marca->isChecked());
    EXPECT_EQ(otra->text(), "queda");
}

TEST_F(TextoConDatos, EnfoqueSeleccionaElTextoRecortado) {
    cajas[0]->setText(QStringLiteral("1250"));
    // With the caret in the middle, selecting "1250" shows that the selection starts at the
    // beginning of the text and not at the caret.
    cajas[0]->setCursorPosition(2);
    gTexto().ClsEnfoque(cajas[0]);
    EXPECT_FALSE(cajas[0]->hasSelectedText());
    gTexto().ClsEnfoque(cajas[0], true);
    EXPECT_EQ(cajas[0]->selectedText(), "1250");
    // Text made only of blanks has nothing left once trimmed, so nothing is selected and the caret
    // stays at 1.
    cajas[1]->setText(QStringLiteral("   "));
    cajas[1]->setCursorPosition(1);
    gTexto().ClsEnfoque(cajas[1], true);
    EXPECT_FALSE(cajas[1]->hasSelectedText());
    EXPECT_EQ(cajas[1]->cursorPosition(), 1);
}

}  // namespace
