// Arithmetic of quantity and price cells and the formula language, under es-AR and under a
// locale whose decimal mark is ".".
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "lines/cFormulas.h"
#include "common/BaseDePrueba.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/vb/VB.h"

namespace {

const QLocale kEsAR(QLocale::Spanish, QLocale::Argentina);
const QLocale kEnUS(QLocale::English, QLocale::UnitedStates);

class Formulas : public ::testing::Test {
protected:
    // The locale belongs to the whole program, not to the cFormulas object. It is set before each
    // test and again in TearDown, so a test that switches to kEnUS does not change the next one,
    // even when it stops at a failed check.
    void SetUp() override { vb::FijaLocalePrograma(kEsAR); }
    void TearDown() override { vb::FijaLocalePrograma(kEsAR); }
    // New for each test but shared by all the calls inside it, so variables and functions defined
    // by one call are still there for the next.
    cFormulas f;
};

struct Caso {
    const char* entrada;
    const char* esAR;   // result where "," is the decimal mark
    const char* punto;  // result where "." is
};

TEST_F(Formulas, CalcularComoAritmeticaComun) {
    // Some rows traced: 100+10%5 takes 5 percent of 10 before adding, 100 + 0.5. In 7,5\2 the 7.5
    // rounds to 8 and 8 by 2 is 4, while -7\2 is -3.5 cut to -3. Under es-AR 1,234.5 loses its
    // point and reads as 1.2345, so adding 1 gives 2,2345.
    const Caso casos[] = {
        {"", "", ""},
        {"2+3*4", "14", "14"},
        {"10-2*3", "4", "4"},
        {"2*3+4/2", "8", "8"},
        {"8/2*2", "8", "8"},           // left to right
        {"8/2/2", "2", "2"},
        {"2^3^2", "64", "64"},          // left to right, as VB
        {"1+2*3*4", "25", "25"},
        {"(2+3)*4", "20", "20"},
        {"2*(3+4", "14", "14"},         // the last ")" closed at the end
        {"2*((1+2)*(3+4", "42", "42"},
        {"1+(2+3)*4", "21", "21"},
        {"-5", "-5", "-5"},
        {"-2^2", "-4", "-4"},           // "^" before unary minus
        {"2^-1", "0,5", "0.5"},
        {"+5", "5", "5"},
        {"1+2*-3", "-5", "-5"},
        {"--3", "3", "3"},
        {"200%15", "30", "30"},
        {"100+10%5", "100,5", "100.5"},
        {"7\\2", "3", "3"},
        {"7,5\\2", "4", "4"},           // both rounded half to even, then cut
        {"-7\\2", "-3", "-3"},
        {"1.5*2", "3", "3"},
        {"1,5*2", "3", "3"},
        {"1.234,5+1", "1235,5", "2.2345"},    // one mark of the other kind beside the own one groups
        {"1,234.5+1", "2,2345", "1235.5"},
        {"1.000*2", "2", "2"},          // a single mark is the decimal one
        {"1 + 2 * 3", "7", "7"},
        {"1 500+1", "1501", "1501"},
        {"10/3", "3,3333333333333333333333333333", "3.3333333333333333333333333333"},
        {"0,1+0,2", "0,3", "0.3"},
        {"15E+2*2", "3000", "3000"},
        {"12", "12", "12"},             // a number alone keeps its form
        {"1.5", "1.5", "1.5"},
        {" 7 ", "7", "7"},
    };
    // The same object serves both locales, so Calcular has to look at the program's locale on each
    // call and not keep the one it was built under.
    for (const QLocale& l : {kEsAR, kEnUS}) {
        vb::FijaLocalePrograma(l);
        for (const Caso& c : casos) {
            const QString r = f.Calcular(QString::fromUtf8(c.entrada));
            EXPECT_EQ(r, QString::fromUtf8(l == kEsAR ? c.esAR : c.punto)) << c.entrada << " " << l.name().toStdString();
            // Also holds for the empty input, whose empty result is a valid answer and not a
            // refusal.
            EXPECT_EQ(f.Error(), QString()) << c.entrada;
        }
    }
}

TEST_F(Formulas, CalcularRechazaLoQueNoEsAritmetica) {
    // The message depends on where reading stops: ")" comes where a number is due, so the number
    // is reported missing, while in "(2)+3)" the extra mark comes after a complete sum. In 7\0,4
    // the divisor rounds to 0 before dividing, and (-8)^0,5 has no real result.
    const struct {
        const char* entrada;
        const char* mensaje;
    } casos[] = {
        {"12 kg", "La expresión tiene un carácter no válido: \"k\""},
        {"2x3+1", "La expresión tiene un carácter no válido: \"x\""},
        {"5+", "Falta un número en la expresión"},
        {"5*", "Falta un número en la expresión"},
        {"*5", "Falta un número en la expresión"},
        {"10%", "Falta un número en la expresión"},
        {"()", "Falta un número en la expresión"},
        {"7/0", "La expresión divide por cero"},
        {"7\\0,4", "La expresión divide por cero"},
        {"(2)+3)", "La expresión cierra un paréntesis que no abrió"},
        {")", "Falta un número en la expresión"},
        {"99999999999999999999999999999*10", "El resultado de la expresión excede los números admitidos"},
        {"10^400", "El resultado de la expresión excede los números admitidos"},
        {"(-8)^0,5", "El resultado de la expresión excede los números admitidos"},
        {"1e999999999", "El resultado de la expresión excede los números admitidos"},
        {"5+\"a\"", "La expresión tiene un carácter no válido: \"\"\""},
        {",", "La expresión tiene un carácter no válido: \",\""},
    };
    for (const auto& c : casos) {
        // An empty result alone does not tell a refusal from an empty cell; Error() makes the
        // difference, so both are checked.
        EXPECT_EQ(f.Calcular(QString::fromUtf8(c.entrada)), QString()) << c.entrada;
        EXPECT_EQ(f.Error(), QString::fromUtf8(c.mensaje)) << c.entrada;
    }
    // The next good expression clears the refusal.
    EXPECT_EQ(f.Calcular(QStringLiteral("1+1")), u"2");
    EXPECT_TRUE(f.Error().isEmpty());
}

TEST_F(Formulas, CeldaRechazadaMuestraElMotivo) {
    // Has to exist before CalculaCelda is called, so that the notice is recorded here and the test
    // does not wait for an operator.
    dlg::Guion guion;
    QString texto = QStringLiteral("3*4");
    EXPECT_TRUE(CalculaCelda(f, texto));
    EXPECT_EQ(texto, u"12");
    texto = QStringLiteral("3*4x");
    EXPECT_FALSE(CalculaCelda(f, texto));
    // A refused cell keeps what was typed, so the operator can correct it; only a good result
    // replaces the text.
    EXPECT_EQ(texto, u"3*4x");
    // An ASSERT and not an EXPECT, because the lines below read the first box and there must be
    // one.
    ASSERT_EQ(guion.mostrados().size(), 1);
    EXPECT_EQ(guion.mostrados()[0].texto, u"La expresión tiene un carácter no válido: \"x\"");
    EXPECT_EQ(guion.mostrados()[0].titulo, u"Aviso al Operador");
}

TEST_F(Formulas, NumerosEnormesYAnidamientoTerminanPronto) {
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(f.Calcular(QString(100000, u'9') + QStringLiteral("+1")), QString());
    EXPECT_FALSE(f.Error().isEmpty());
    // Nesting has a limit of its own with its own message, so 100000 open parentheses end in a
    // refusal and not in an exhausted stack.
    EXPECT_EQ(f.Calcular(QString(100000, u'(') + QStringLiteral("1")), QString());
    EXPECT_EQ(f.Error(), u"La expresión es demasiado compleja");
    EXPECT_EQ(f.Calcular(QString(100000, u'-') + QStringLiteral("1")), QString());
    QString larga = QStringLiteral("1");
    for (int i = 0; i < 20000; ++i) larga += QStringLiteral("+1");
    // One plus 20000 times one. A long flat sum is not nested, so the limit on complexity must not
    // reach it.
    EXPECT_EQ(f.Calcular(larga), u"20001");
    // Powers go left to right: 9^9 is 387420489, and that to the ninth already has 78 digits, far
    // past the admitted range.
    EXPECT_EQ(f.Calcular(QStringLiteral("9^9^9^9^9")), QString());
    // Generous bound: the point is that none of these loops or recurses without end.
    EXPECT_LT(reloj.elapsed(), 20000);
}

TEST_F(Formulas, ConvDecimalNormalizaLasMarcas) {
    // The mark of the other kind is dropped when both appear, so 1.234,5 gives 1234,5 or 1.2345.
    // With only points under es-AR the last one becomes the decimal mark, as in 1234,567. The
    // result need not be a number: 1.234.567 keeps both points where the point is the own mark.
    const struct {
        const char* entrada;
        const char* esAR;
        const char* punto;
    } casos[] = {
        {"1.5", "1,5", "1.5"},       {"1,5", "1,5", "1.5"},         {".5", ",5", ".5"},
        {",5", ",5", ".5"},          {"1.234,5", "1234,5", "1.2345"}, {"1.234.567,5", "1234567,5", "1.234.5675"},
        {"1.234.567", "1234,567", "1.234.567"}, {"1 500", "1500", "1500"},
    };
    for (const QLocale& l : {kEsAR, kEnUS}) {
        vb::FijaLocalePrograma(l);
        for (const auto& c : casos) {
            // Both are filled by the call; d receives the decimal mark of the locale in force,
            // checked below.
            QString d, n;
            EXPECT_EQ(cFormulas::ConvDecimal(QString::fromUtf8(c.entrada), d, n), QString::fromUtf8(l == kEsAR ? c.esAR : c.punto))
                << c.entrada;
            EXPECT_EQ(d, l == kEsAR ? u"," : u".");
        }
    }
}

TEST_F(Formulas, FormulaConFuncionesYVariables) {
    // The rows share one object, so their order matters. Assignments are parted by ":" and the
    // last expression gives the result. Int goes down to -3 where Fix cuts to -2, and Round takes
    // halves to the even number, 2,5 to 2 and 3,5 to 4.
    const struct {
        const char* entrada;
        const char* esperado;
    } tabla[] = {
        {"Sum(1,2,3)", "6"},
        {"Mult(2,3,4)", "24"},
        {"Subs(10,3,2)", "5"},
        {"Max(3,5)", "5"},
        {"Min(3,5)", "3"},
        {"a=5:b=2:a*b", "10"},
        {"Dec2Bin(5)", "0000000000000101"},
        {"Bin(5,4)", "0101"},
        {"Bin2Dec(101)", "5"},
        {"Hex(255)", "FF"},
        {"Oct(8)", "10"},
        {"Hex2Dec(FF)", "255"},
        {"Int(-2,5)", "-3"},
        {"Fix(-2,5)", "-2"},
        {"Round(2,5)", "2"},          // the whole argument where "," is the decimal mark
        {"Round(3,5)", "4"},
        {"Abs(-4)", "4"},
        {"Sgn(-4)", "-1"},
        {"Sqr(16)", "4"},
        {"Grados2Radianes(180)", "3,14159265358979"},
        {"Radianes2Grados(Pi)", "180"},
        {"2*Sum(1,2)+1", "7"},          // a call is one operand
        {"Sum(1,2)*Sum(2,2)", "12"},
        {"Max(a,3)", "5"},            // a is 5 from the row above
        {"Cos(0)", "1"},
        {"Log10(1000)", "3"},
        {"LogX(100,10)", "2"},
    };
    for (const auto& c : tabla)
        EXPECT_EQ(f.Formula(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
    f.Formula(QStringLiteral("a=5"));
    // The right side is worked out with the old value before it is stored: 5 + 1 leaves 6. The
    // name is then found as "A", without regard to case.
    f.Formula(QStringLiteral("a=a+1"));
    EXPECT_EQ(f.VariableVal(QStringLiteral("A")), u"6");
    EXPECT_EQ(f.Formula(QStringLiteral("Max(x,3)")), cFormulas::TextoErrorFuncion());
    // After a built-in's digits, plain arithmetic is checked again.
    EXPECT_EQ(f.Calcular(QStringLiteral("12 kg")), QString());
}

TEST_F(Formulas, FormulaConPuntoDecimal) {
    vb::FijaLocalePrograma(kEnUS);
    EXPECT_EQ(f.Formula(QStringLiteral("Round(2.5)")), u"2");
    // With "." as the decimal mark the comma only parts arguments, so this is 1.5 + 2 + 3.
    EXPECT_EQ(f.Formula(QStringLiteral("Sum(1.5,2,3)")), u"6.5");
    EXPECT_EQ(f.Formula(QStringLiteral("Grados2Radianes(180)")), u"3.14159265358979");
}

TEST_F(Formulas, TablasDeFuncionesYVariables) {
    // A built-in function cannot be redefined: the call is ignored and Sum keeps its formula.
    // Doble, defined by the user, does change when defined again, and its name is matched without
    // regard to case.
    f.NewFunction(QStringLiteral("Sum"), QStringLiteral("A"), QStringLiteral("A*100"));
    EXPECT_EQ(f.FunctionFormula(QStringLiteral("sum")), u"Num1+Num2+...");
    f.NewFunction(QStringLiteral("Doble"), QStringLiteral("N"), QStringLiteral("N*2"));
    EXPECT_EQ(f.Formula(QStringLiteral("Doble(4)")), u"8");
    f.NewFunction(QStringLiteral("doble"), QStringLiteral("N"), QStringLiteral("N*3"));
    EXPECT_EQ(f.Formula(QStringLiteral("Doble(4)")), u"12");
    QStringList funciones, variables;
    f.ShowFunctions(funciones);
    f.ShowVariables(variables);
    // Counts Doble as well as the built-in functions, so adding or removing a built-in one means
    // changing this number.
    EXPECT_EQ(funciones.size(), 37);
    EXPECT_EQ(funciones[0], u"Sum = Num1+Num2+... | Num1,Num2,...");
    EXPECT_EQ(variables, QStringList{QStringLiteral("Pi = 3.1415926535897932384626433832795")});
    EXPECT_EQ(cFormulas::Bin2Dec(QStringLiteral("1 01")), 5);
    EXPECT_EQ(cFormulas::Dec2Bin(5, 0), QString());
    // The 33rd binary digit stands for 2^32, which is past the range, so the answer is an error
    // text and not a row of digits.
    EXPECT_EQ(cFormulas::Dec2Bin(1, 33), u"Error: Desbordamiento, al convertir 2^32");
    // Negative numbers come out in two's complement, cut to the width asked for: -1 in four digits
    // is 1111.
    EXPECT_EQ(cFormulas::Dec2Bin(-1, 4), u"1111");
}

TEST_F(Formulas, AutorreferenciaTerminaConElTextoDeError) {
    QElapsedTimer reloj;
    reloj.start();
    // The variable keeps the text x+1, so reading x needs x again. The evaluation must give up
    // with the error text and not recurse without end.
    f.NewVariable(QStringLiteral("x"), QStringLiteral("x+1"));
    EXPECT_EQ(f.Formula(QStringLiteral("x*2")), cFormulas::TextoErrorFuncion());
    f.NewFunction(QStringLiteral("Bucle"), QStringLiteral("N"), QStringLiteral("Bucle(N)+1"));
    EXPECT_EQ(f.Formula(QStringLiteral("Bucle(1)")), cFormulas::TextoErrorFuncion());
    f.NewVariable(QStringLiteral("p"), QStringLiteral("q"));
    // The same trap in two steps: p leads to q and q back to p, so a check that looks only for a
    // name inside its own text would miss it.
    f.NewVariable(QStringLiteral("q"), QStringLiteral("p"));
    EXPECT_EQ(f.Formula(QStringLiteral("p")), cFormulas::TextoErrorFuncion());
    // Num1 is also the name of Sum's own first parameter. This case ends in an empty result, not
    // in the error text of the three above.
    EXPECT_EQ(f.Formula(QStringLiteral("Sum(Num1,2)")), QString());
    // The object stays usable.
    EXPECT_EQ(f.Formula(QStringLiteral("1+1")), u"2");
    EXPECT_LT(reloj.elapsed(), 20000);
}

}  // namespace
