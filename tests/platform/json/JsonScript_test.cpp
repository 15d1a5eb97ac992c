// The JSON script evaluator: its commands, its placeholders and the nesting limit.
#include <gtest/gtest.h>

#include "common/BaseDePrueba.h"
#include "platform/json/cJSONScript.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"

namespace {

QString J(QString t) { return t.replace(QLatin1Char('`'), QLatin1Char('"')); }

// The guion has no answers queued and records the boxes shown, so the same run checks both the
// outputs and that no script here opens a box.
TEST(JsonScript, Casos) {
    dlg::Guion guion;
    // The rows pin down some easily missed rules. Quoted values compare as texts, so '10' is not
    // greater than '9' and gives "no"; 'EQ' and 'B' match whatever their case; an unknown
    // comparison type takes the false branch; an unknown command comes out as a placeholder with
    // its name in capitals.
    struct { const char* script; const char* salida; } casos[] = {
        {"[]", ""},
        {"['abc',null]", "abcnull"},
        {"[{'set':{'name':'x','value':5}},{'get':{'name':'x'}}]", "5"},
        {"[{'get':{'name':'nunca','default':'def'}}]", "def"},
        {"[{'switch':{'case':'B','default':'d','items':[{'case':'a','return':'1'},{'case':'b','return':'2'}]}}]", "2"},
        {"[{'switch':{'case':'z','default':'d','items':[{'case':'a','return':'1'}]}}]", "d"},
        {"[{'if':{'value1':'10','value2':'9','type':'gt','true':'si','false':'no'}}]", "no"},
        {"[{'if':{'value1':'ABC','value2':'abc','type':'EQ','true':'si','false':'no'}}]", "si"},
        {"[{'if':{'value1':'a','value2':'b','type':'raro','true':'si','false':'no'}}]", "no"},
        {"[{'Foo':'bar'}]", "<%FOO(bar)%>"},
        {"['Hola ',{'get':{'name':'x','default':'mundo'}},{'cliente':{'a':1,'b':'x'}}]", "Hola mundo<%CLIENTE(1,x)%>"},
        {"[{'return':'r'},[true,false,2.50]]", "rtruefalse2.5"},
        {"{'return':'solo'}", "solo"},
    };
    for (const auto& c : casos) {
        // A new evaluator per row, because variables outlive a call: one row stores 5 in x, and a
        // later one expects x to be unset and to fall back to "mundo".
        cJSONScript s;
        EXPECT_EQ(s.Eval(QString::fromUtf8(c.script)), QString::fromUtf8(c.salida)) << c.script;
    }
    // A reading error would also show a box, so an empty list proves that the scripts were read
    // without one.
    EXPECT_TRUE(guion.mostrados().isEmpty());
}

// One evaluator serves the three calls. The last lookup falls back to its default because variable
// names keep their case: 'V' is not 'v'.
TEST(JsonScript, LasVariablesDuranEntreLlamadas) {
    cJSONScript s;
    s.Eval("[{'set':{'name':'v','value':'uno'}}]");
    EXPECT_EQ(s.Eval("[{'get':{'name':'v'}}]"), "uno");
    EXPECT_EQ(s.Eval("[{'get':{'name':'V','default':'otro'}}]"), "otro");
}

TEST(JsonScript, NumerosConPuntoBajoCualquierConfiguracion) {
    const QLocale antes = vb::LocalePrograma();
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    cJSONScript s;
    // The two numbers follow different rules. As a step, 1234.5 is written with a point; as an
    // argument of a placeholder, 1.5 takes the regional comma, so "X(1,5)" holds one argument and
    // not two.
    EXPECT_EQ(s.Eval("[1234.5,{'x':{'a':1.5}}]"), "1234.5<%X(1,5)%>");
    // The locale belongs to the whole program, so it is put back for the tests that follow. EXPECT
    // does not leave the function, so a mismatch above still gets here.
    vb::FijaLocalePrograma(antes);
}

TEST(JsonScript, CajasDelGuion) {
    dlg::Guion guion;
    // Answers are queued in the order the boxes open: the alert takes vbOK and the input box takes
    // "Juan". The alert adds nothing to the output.
    guion.Responde(dlg::vbOK).RespondeTexto("Juan");
    cJSONScript s;
    EXPECT_EQ(s.Eval("[{'alert':{'message':'Hola','title':'T'}},{'input':{'prompt':'Nombre','title':'Q','default':'x'}}]"), "Juan");
    // ASSERT, because the lines below index both entries.
    ASSERT_EQ(guion.mostrados().size(), 2);
    EXPECT_EQ(guion.mostrados()[0].texto, "Hola");
    EXPECT_EQ(guion.mostrados()[0].botones, dlg::vbInformation);
    EXPECT_EQ(guion.mostrados()[0].titulo, "T");
    EXPECT_EQ(guion.mostrados()[1].tipo, "InputBox");
    EXPECT_EQ(guion.mostrados()[1].texto, "Nombre");
}

TEST(JsonScript, ErrorDeLectura) {
    dlg::Guion guion;
    cJSONScript s;
    EXPECT_EQ(s.Eval("hola"), "");
    // The reader could still build an array from this text, but any error text makes Eval show it
    // and return nothing, not even the 'a' that was read well. Positions count from 1, so the "t"
    // of tru is at 6.
    EXPECT_EQ(s.Eval("['a',tru]"), "");
    ASSERT_EQ(guion.mostrados().size(), 2);
    EXPECT_EQ(guion.mostrados()[0].texto, "Invalid JSON");
    EXPECT_EQ(guion.mostrados()[0].titulo, "Parser Error");
    EXPECT_EQ(guion.mostrados()[0].botones, dlg::vbExclamation);
    EXPECT_EQ(guion.mostrados()[1].texto, "Invalid Boolean at position 6 : tru]\r\n");
}

TEST(JsonScript, Anidamiento) {
    // The top-level step opens evaluation 1; each array inside opens the next.
    auto anidado = [](int arreglos) {
        // One bracket more than asked for, since the outermost array is the script itself:
        // anidado(1) gives [['x']].
        return QString(arreglos + 1, QLatin1Char('[')) + QStringLiteral("'x'") + QString(arreglos + 1, QLatin1Char(']'));
    };
    cJSONScript s;
    EXPECT_EQ(s.Eval(anidado(40)), "x");  // the text is the 41st evaluation
    // The refusal comes back as output text, not as an exception.
    EXPECT_EQ(s.Eval(anidado(41)), "ERROR: Nesting level exceeded.");
    // Siblings go on around the refused one, and the counter is back to zero afterwards.
    EXPECT_EQ(s.Eval(QStringLiteral("[") + anidado(41).mid(1, anidado(41).size() - 2) + QStringLiteral(",['y']]")),
              "ERROR: Nesting level exceeded.y");
    // Depth 40 uses the whole allowance, so a single level left over from the refused scripts
    // would make this call fail.
    EXPECT_EQ(s.Eval(anidado(40)), "x");
}

// Here the evaluation is left by an exception, a different way out from the refused nesting above,
// and the depth counter must come down on this path too.
TEST(JsonScript, UnValorInutilizableLlegaAlLlamadorYElContadorBaja) {
    cJSONScript s;
    // Stays 0 if nothing is thrown, which then fails the comparison below.
    long long numero = 0;
    try {
        s.Eval("[{'alert':'sin parametros'}]");
    } catch (const vb::ErrorVB& e) {
        numero = e.numero;
    }
    EXPECT_EQ(numero, vb::err::kSeRequiereObjeto);
    auto anidado = [](int arreglos) {
        return QString(arreglos + 1, QLatin1Char('[')) + QStringLiteral("'x'") + QString(arreglos + 1, QLatin1Char(']'));
    };
    // The same evaluator at its deepest permitted script: a level not given back by the exception
    // would turn this into the nesting error.
    EXPECT_EQ(s.Eval(anidado(40)), "x");
}

}  // namespace
