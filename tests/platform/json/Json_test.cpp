// The JSON reader: texts to values and the exact lines of its error text, under a regional
// setting with "," as decimal mark and under one with ".".
#include <gtest/gtest.h>

#include <QLocale>

#include "common/BaseDePrueba.h"
#include "platform/json/JSON.h"
#include "platform/vb/VB.h"

namespace {

// A value written out for comparison: {name=value;...}, [a,b], E empty, N null, T/F,
// numbers with ".", texts in double quotes.
QString Forma(const ValorJson& v) {
    switch (v.tipo()) {
        case ValorJson::Tipo::Vacio: return QStringLiteral("E");
        case ValorJson::Tipo::Nulo: return QStringLiteral("N");
        case ValorJson::Tipo::Booleano: return v.Booleano() ? QStringLiteral("T") : QStringLiteral("F");
        // The point is fixed here so that one table of expected values serves both regional
        // settings.
        case ValorJson::Tipo::Numero: return v.Numero().Texto(QLatin1Char('.'));
        // The quotes keep the text "1" apart from the number 1, and an empty text apart from E.
        // Quotes inside the text are not escaped.
        case ValorJson::Tipo::Texto: return QLatin1Char('"') + v.Texto() + QLatin1Char('"');
        case ValorJson::Tipo::Objeto: {
            QStringList p;
            // Names come out in the order Keys gives, so the expected values also check that the
            // order of the source text is kept.
            for (const QString& k : v.Keys()) p << k + QLatin1Char('=') + Forma(v.Item(k));
            return QLatin1Char('{') + p.join(QLatin1Char(';')) + QLatin1Char('}');
        }
        case ValorJson::Tipo::Arreglo: {
            QStringList p;
            // Elements are numbered from 1, unlike Qt's containers.
            for (int i = 1; i <= v.Count(); ++i) p << Forma(v.Item(i));
            return QLatin1Char('[') + p.join(QLatin1Char(',')) + QLatin1Char(']');
        }
    }
    return {};
}

// One reading: the source text, its value as Forma writes it, and the whole error text. An empty
// error means a clean reading; reported problems end in CRLF, while "Invalid JSON" stands alone
// without one.
struct Caso {
    QString texto;
    QString valor;
    QString error;
};

const QString CRLF = QStringLiteral("\r\n");
// Both messages are followed by ": " and a detail: the repeated name, or the character at which
// the number ended. That is why [1,2.3.4] reports "]" and not the digits.
const QString kRepetida = QStringLiteral("Esta clave ya está asociada con un elemento de esta colección");
const QString kNoNumero = QStringLiteral("No coinciden los tipos");

// A problem seldom discards the value; what was read before it is kept. A literal that fails
// leaves the reader where it stood, so in {'a':tru} the name a gets False, then "tru}" is read
// again as a name without a value, and the closing brace is lost with it.
QList<Caso> Casos() {
    // A repeated name ends its object on the spot. In {'x':{'a':1,'a':2,'b':3},'y':4} the inner
    // object stops at the second a, the outer one goes on from there and takes b as its own, and
    // the inner brace closes it, so y is not read. The long number is 2^96, one more than a VB
    // Decimal holds, and its name is left out.
    return {
        {"{'a':1,'b':[true,false,null],'c':'x\\u0041y'}", "{a=1;b=[T,F,N];c=\"xAy\"}", ""},
        {"{a:1 b:2}", "{a=1;b=2}", ""},
        {"{'first name':1}", "{firstname=1}", ""},
        {"// linea\n/* bloque */{'a':(1)}", "{a=1}", ""},
        // A "*" inside a block comment arms the next "/" to close it.
        {"/* a * b / {'a':2}", "{a=2}", ""},
        {"{} y otras palabras", "{}", ""},
        {"", "E", "Invalid JSON"},
        {"abc", "E", "Invalid JSON"},
        {"  /* solo */ 12", "E", "Invalid JSON"},
        {"{'a':1", "{a=E}", "Missing '}': {'a':1" + CRLF},
        {"{'a':1,'a':2,'b':3}", "{a=1}", kRepetida + ": a" + CRLF},
        {"{'a':1,}", "{a=1;}=E}", "Missing '}': {'a':1,}" + CRLF},
        {"{'a':1,", "{a=1;=E}", "Missing '}': {'a':1," + CRLF},
        {"[1,]", "[1]", kNoNumero + ": ]" + CRLF},
        {"[1,", "[1,E]", "Missing ']': [1," + CRLF},
        {"{'a' 1}", "{a=1}", "Invalid Key at position 6 : a" + CRLF},
        {"{'a':tru}", "{a=F;tru}=E}", "Invalid Boolean at position 6 : tru}" + CRLF + "Missing '}': {'a':tru}" + CRLF},
        {"[tru]", "[F]", "Invalid Boolean at position 2 : tru]" + CRLF},
        {"[nul,1]", "[E]", "Invalid null value at position 2 : nul,1]" + CRLF},
        {"['a\\qb','\\u00e9','\\u41zzQ','\\\"\\\\\\/\\'','\\b\\f\\n\\r\\t']", "[\"aqb\",\"é\",\"AQ\",\"\"\\/'\",\"\b\f\n\r\t\"]", ""},
        {"{'x':{'a':1,'a':2,'b':3},'y':4}", "{x={a=1};b=3}", kRepetida + ": a" + CRLF},
        {"[1e2,-0.5,1150.50,+3,.25,1E-2]", "[100,-0.5,1150.5,3,0.25,0.01]", ""},
        {"[1,2.3.4]", "[1]", kNoNumero + ": ]" + CRLF},
        {"{\"n\":79228162514264337593543950336}", "{}", "Desbordamiento: n" + CRLF},
        {"{\"a\":null,\"Z\":1,\"z\":2,\"m\":\"\"}", "{a=N;Z=1;z=2;m=\"\"}", ""},
        {"{\"ab\" : \"c:d\" , 'e:f' : 'g'}", "{ab=\"c:d\";e:f=\"g\"}", ""},
        {"[\"sin cerrar", "[\"sin cerrar\"]", "Missing ']': [\"sin cerrar" + CRLF},
        {"{'a':'x'}", "{a=\"x\"}", ""},
        {"[\"\\uD800\"]", QStringLiteral("[\"") + QChar(0xD800) + QStringLiteral("\"]"), ""},
    };
}

// Runs each test under the regional setting named by the parameter. The setting is global to the
// program, so it is saved before the change and restored in TearDown, which gtest runs after a
// failed test as well.
class Json : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        antes_ = vb::LocalePrograma();
        vb::FijaLocalePrograma(QLocale(QString::fromLatin1(GetParam())));
    }
    void TearDown() override { vb::FijaLocalePrograma(antes_); }
    QLocale antes_;
};

TEST_P(Json, TextosAValoresYErrores) {
    for (const Caso& c : Casos()) {
        const ValorJson v = AnalizaJson(c.texto);
        EXPECT_EQ(Forma(v), c.valor) << c.texto.toStdString();
        // The error text is that of the latest reading, so it is asked for before the next row is
        // read. Rows expecting "" after faulty ones also show that a new reading starts without
        // old errors.
        EXPECT_EQ(ObtieneErrorJson(), c.error) << c.texto.toStdString();
    }
}

// A name holding null exists and gives a null value; a missing name gives the empty value, whose
// text is "". Names keep their case, so "A" does not find "a".
TEST_P(Json, VacioNoEsNulo) {
    const ValorJson v = AnalizaJson(QStringLiteral("{\"a\":null,\"b\":\"\"}"));
    EXPECT_TRUE(v.Exists("a"));
    EXPECT_TRUE(v.Item("a").EsNulo());
    EXPECT_FALSE(v.Exists("c"));
    EXPECT_TRUE(v.Item("c").EsVacio());
    EXPECT_EQ(v.Item("c").Texto(), "");
    EXPECT_FALSE(v.Exists("A"));
}

TEST_P(Json, UnNumeroSeLeeConPuntoEnCualquierConfiguracion) {
    const ValorJson v = AnalizaJson(QStringLiteral("{\"paid_amount\":1150.50}"));
    // Currency counts ten-thousandths: 1150.50 x 10000 = 11505000. Taking the point for a regional
    // mark would give another amount under es_AR.
    EXPECT_EQ(v.Item("paid_amount").Numero().ACurrency(), Currency::DesdeCrudo(11505000));
    // Its text is regional, as VB writes a number.
    EXPECT_EQ(v.Item("paid_amount").Texto(), QStringLiteral("1150") + vb::MarcaDecimal() + QStringLiteral("5"));
}

TEST_P(Json, AnidamientoLimitado) {
    const QString hondo = QString(600, QLatin1Char('[')) + QString(600, QLatin1Char(']'));
    const ValorJson v = AnalizaJson(hondo);
    // Passing the limit drops the nested levels altogether, leaving just the outermost array,
    // empty.
    EXPECT_EQ(Forma(v), "[]");
    // The first bracket beyond the 512 permitted levels is the 513th character.
    EXPECT_EQ(ObtieneErrorJson(), "Nesting too deep at position 513" + CRLF);
    // 512 levels are read.
    const QString justo = QString(512, QLatin1Char('[')) + QString(512, QLatin1Char(']'));
    AnalizaJson(justo);
    EXPECT_EQ(ObtieneErrorJson(), "");
    // Objects count as levels too.
    QString objetos;
    // Five characters a level, so the 513th brace stands at 5 * 512 + 1 = 2561. None of these
    // objects is closed, yet the nesting error is the one line expected.
    for (int i = 0; i < 520; ++i) objetos += QStringLiteral("{\"a\":");
    AnalizaJson(objetos);
    EXPECT_EQ(ObtieneErrorJson(), "Nesting too deep at position " + QString::number(5 * 512 + 1) + CRLF);
}

TEST_P(Json, ErroresAcotados) {
    // Each failed literal in an object is followed by a name read from its own letters.
    QString texto = QStringLiteral("{a:");
    // The "t" makes the reader expect true and fail; it then reads the same letters up to the
    // colon as a name, and the next piece fails in turn. 300 pieces give far more errors than the
    // limit.
    for (int i = 0; i < 300; ++i) texto += QStringLiteral("t b%1:").arg(i);
    texto += QString(5000, QLatin1Char('x')) + QLatin1Char('}');
    AnalizaJson(texto);
    const QStringList lineas = ObtieneErrorJson().split(CRLF, Qt::SkipEmptyParts);
    // One hundred errors and a last line saying that there were too many.
    ASSERT_EQ(lineas.size(), 101);
    EXPECT_TRUE(lineas[0].startsWith("Invalid Boolean at position 4 : t b0:t b1:"));
    // The excerpt is cut at 1000 characters, though over 5000 remain from position 4.
    EXPECT_EQ(lineas[0].size(), QStringLiteral("Invalid Boolean at position 4 : ").size() + 1000);
    EXPECT_TRUE(lineas[100].startsWith("Too many errors at position "));
}

INSTANTIATE_TEST_SUITE_P(Regional, Json, ::testing::Values("es_AR", "en_US"));

}  // namespace
