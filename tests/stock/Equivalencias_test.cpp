// Unit equivalences of an article on the real table, price conversion between units and the
// equivalence prompt.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "platform/dialogos/Dialogos.h"
#include "lookup/Lib_ClsCons3.h"
#include "routines/puertos/Consultas.h"
#include "stock/Equivalencias.h"

namespace {

// Checks unit equivalences at three levels: the lookup that finds an operator and coefficient
// between two units, the price arithmetic that applies them, and the prompt where a unit and a
// factor are entered. The fixture inserts its units, articles and coefficients before each of its
// tests. The price test reads no rows, so it stands outside the fixture. The prompt tests build a
// dlg::Guion before the form; it supplies the scripted answers and records the messages the form
// raises.
class Equivalencias_ : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, so it has to be
        // asked for here; otherwise the inserts would run without a prepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta(QStringLiteral("INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('UN', 'UNIDAD')"));
        Ejecuta(QStringLiteral("INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('CJ', 'CAJA')"));
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('A1', 'TORNILLO', 'UN')"));
        // The blank base unit is deliberate data: with no target unit given, the lookup has
        // nothing to fall back on for this article.
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('SINUD', 'X', '')"));
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('B1', 'CLAVO', 'UN')"));
        // One box of A1 is 12 pieces; B1 weighs through its base unit: 1 box = 10 pieces, 1 kg = 0.5 pieces.
        Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('A1', 'CJ', 'UN', 12)"));
        Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('B1', 'CJ', 'UN', 10)"));
        Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('B1', 'KG', 'UN', 0.5)"));
        // A global, not fixture state, so it is set again before each test; it must match the unit
        // code in the B1 row above.
        gUnidadMedidaKG = QStringLiteral("KG");
    }
};

// An empty target unit is replaced by the article's base unit, so A1 from CJ comes back as "*", 12
// and "UN". Asked from UN to CJ, the same row is read backwards and gives "/" with the same 12.
// Codes match regardless of case and surrounding blanks, but a target that was passed in returns
// as written: "cj" stays "cj".
TEST_F(Equivalencias_, EquivalenciaEntreDosUnidades) {
    struct Caso {
        const char* nombre;
        QString articulo, unidad, equiv;
        bool hallada;
        QString operador;
        double coeficiente;
        QString equivDespues;
        bool sinUnidad;
    };
    const std::vector<Caso> casos = {
        {"caja hacia la base", "A1", "CJ", "", true, "*", 12, "UN", false},
        {"base hacia la caja", "A1", "UN", "CJ", true, "/", 12, "CJ", false},
        {"minusculas y blancos", " a1 ", "un ", "cj", true, "/", 12, "cj", false},
        {"sin equivalencia", "A1", "KG", "UN", false, "?", 0, "UN", false},
        {"articulo sin unidad", "SINUD", "CJ", "", false, "?", 0, "", true},
        {"kilos por la unidad base", "B1", "KG", "CJ", true, "/", 5, "CJ", false},
        {"codigo con comilla", "A1'--", "CJ", "UN", false, "?", 0, "UN", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each output starts with a value that shows whether the lookup wrote it: a miss leaves
        // the "?" alone, yet still sets the coefficient to 0 and the flag to its result.
        QString operador = QStringLiteral("?");
        QString equiv = c.equiv;
        double coef = -1;
        bool sinUnidad = true;
        EXPECT_EQ(IdArticuloTieneEquivalencias(c.articulo, c.unidad, operador, equiv, coef, sinUnidad), c.hallada);
        EXPECT_EQ(operador, c.operador);
        EXPECT_DOUBLE_EQ(coef, c.coeficiente);
        EXPECT_EQ(equiv, c.equivDespues);
        EXPECT_EQ(sinUnidad, c.sinUnidad);
    }
    // Misses are reported through the return value and outputs alone; no case may open a box.
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// Results keep four decimals, rounded to nearest: 2 / 3 gives 0.6667 and 1 / 3 gives 0.3333. A
// zero divisor or an empty operator returns the amount unchanged, while an operator that is
// neither "*" nor "/" gives 0.
TEST(ConviertePrecio, PorOperadorYCoeficiente) {
    struct Caso {
        Currency importe;
        const char* operador;
        double coeficiente;
        Currency esperado;
    };
    const auto C = [](double d) { return Currency::DesdeDouble(d); };
    const std::vector<Caso> casos = {
        {C(10), "*", 12, C(120)},     {C(10), "/", 3, C(3.3333)}, {C(10), "/", 0, C(10)},
        {C(0), "*", 12, C(0)},        {C(10), "", 12, C(10)},     {C(10), "+", 12, C(0)},
        {C(1), "/", 3, C(0.3333)},   {C(2), "/", 3, C(0.6667)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConviertePrecioEquivalente(c.importe, QString::fromLatin1(c.operador), c.coeficiente), c.esperado)
            << c.importe.ToDouble() << c.operador << c.coeficiente;
}

// Calls the handlers directly inside a modal run. UD and Equiv are filled only on a successful
// accept, so a refused or cancelled prompt leaves both empty whatever the boxes hold.
TEST_F(Equivalencias_, DialogoDeEquivalencia) {
    struct Caso {
        const char* nombre;
        QString ud, equiv;
        bool cancela;
        QStringList mensajes;
        QString udFinal, equivFinal;
    };
    const std::vector<Caso> casos = {
        {"aceptado", "CJ", "12", false, {}, "CJ", "12"},
        {"unidad desconocida", "ZZ", "12", false, {"La unidad de medida informada es incorrecta!!!"}, "", ""},
        {"equivalencia no numerica", "CJ", "1x", false, {"La equivalencia informada es incorrecta!!!"}, "", ""},
        {"cancelado", "CJ", "12", true, {}, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg::Guion g;
        FrmPideEquivalencia f;
        f.lblArticulo->setText(QStringLiteral("A1 TORNILLO"));
        // Registered before MostrarModal, because the answer runs while that call is in progress.
        // It captures the form by reference, so both must live in the same loop pass.
        g.RespondeModal([&](QDialog&) {
            f.txtUD->setText(c.ud);
            f.txtEquiv->setText(c.equiv);
            if (c.cancela) f.Cancelar();
            else f.Aceptar();
            return f.result();
        });
        dlg::MostrarModal(f);
        EXPECT_EQ(g.textos(), c.mensajes);
        EXPECT_EQ(f.UD, c.udFinal);
        EXPECT_EQ(f.Equiv, c.equivFinal);
    }
}

// Typed keys, as the operator does it: Enter, Escape and F5 act from any box.
TEST_F(Equivalencias_, DialogoConTeclas) {
    struct Caso {
        const char* nombre;
        const char* ud;      // typed over the caller's "BL"
        const char* equiv;   // typed over the caller's "3"
        Qt::Key tecla;
        QStringList mensajes;
        const char* udFinal;
        const char* equivFinal;
        bool abierta;
    };
    const Caso casos[] = {
        {"Enter acepta", "CJ", "2,5", Qt::Key_Return, {}, "CJ", "2,5", false},
        {"unidad desconocida", "ZZ", "12", Qt::Key_Return, {"La unidad de medida informada es incorrecta!!!"}, "", "", true},
        {"unidad vacía", "", "12", Qt::Key_Return, {"La unidad de medida informada es incorrecta!!!"}, "", "", true},
        {"letras", "UN", "1x", Qt::Key_Return, {"La equivalencia informada es incorrecta!!!"}, "", "", true},
        {"Escape cancela", "CJ", "12", Qt::Key_Escape, {}, "", "", false},
        // Only four characters are taken when typing.
        {"largo", "CJ", "123456", Qt::Key_Return, {}, "CJ", "1234", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg::Guion g;
        FrmPideEquivalencia f;
        f.txtUD->setText(QStringLiteral("BL"));
        f.txtEquiv->setText(QStringLiteral("3"));
        f.show();
        f.txtUD->setFocus();
        // Selecting the old text makes the first typed key replace "BL" instead of adding to it.
        f.txtUD->selectAll();
        QTest::keyClicks(f.txtUD, QString::fromUtf8(c.ud));
        // An empty string sends no keys, so the selected "BL" would survive; Backspace removes it
        // to reach the blank unit case.
        if (!*c.ud) QTest::keyClick(f.txtUD, Qt::Key_Backspace);
        f.txtEquiv->selectAll();
        QTest::keyClicks(f.txtEquiv, QString::fromUtf8(c.equiv));
        // The closing key goes to the factor box, although the error may be in the unit box.
        QTest::keyClick(f.txtEquiv, c.tecla);
        EXPECT_EQ(g.textos(), c.mensajes);
        for (const auto& m : g.mostrados()) EXPECT_EQ(m.titulo, u"Aviso al Usuario");
        EXPECT_EQ(f.UD, QString::fromUtf8(c.udFinal));
        EXPECT_EQ(f.Equiv, QString::fromUtf8(c.equivFinal));
        // A refused value keeps the window open for correction; accepting and Escape both close
        // it.
        EXPECT_EQ(f.isVisible(), c.abierta);
    }
    // The caller's text may be longer than the typing limit.
    FrmPideEquivalencia f;
    // The limit belongs to typing alone. QLineEdit's own maxLength would also cut text set by
    // code, and this would then read "1234".
    f.txtEquiv->setText(QStringLiteral("123456"));
    EXPECT_EQ(f.txtEquiv->text(), u"123456");
}

// F5 replaces the unit with the chosen row's code. Leaving the lookup without a choice blanks the
// box, so the earlier "BL" is lost in both cases.
TEST_F(Equivalencias_, F5BuscaLaUnidad) {
    struct Caso {
        const char* nombre;
        bool elige;
        const char* ud;
    };
    const Caso casos[] = {{"elegida", true, "CJ"}, {"nada elegido", false, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg::Guion g;
        if (c.elige) g.RespondeModal(Lib_ClsCons3::EligeFilaDonde(QStringLiteral("IDUNIDAD"), QStringLiteral("CJ")));
        FrmPideEquivalencia f;
        f.txtUD->setText(QStringLiteral("BL"));
        f.show();
        // Focus is on the factor box to show that the result still lands in the unit box.
        f.txtEquiv->setFocus();
        QTest::keyClick(f.txtEquiv, Qt::Key_F5);
        EXPECT_EQ(f.txtUD->text(), QString::fromUtf8(c.ud));
        // Must stop the test here, since first() on an empty list is not allowed.
        ASSERT_FALSE(g.mostrados().isEmpty());
        EXPECT_EQ(g.mostrados().first().tipo, u"Modal");
        EXPECT_TRUE(f.isVisible());
    }
}

}  // namespace
