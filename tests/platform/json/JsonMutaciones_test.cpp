// The JSON reader on 100,000 damaged texts made with a fixed seed from the sample texts and the
// recorded provider answers: truncations, flipped characters, deep nesting, million-digit
// numbers, lone surrogates. Every text must be read to its end (the test program's time limit
// catches a loop) with an error text bounded by the text's length and a result of the allowed kinds.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <random>

#include "platform/json/JSON.h"
#include "platform/json/cJSONScript.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/vb/ErrorVB.h"

namespace {

QStringList Muestras() {
    QStringList r = {
        "{'a':1,'b':[true,false,null],'c':'x\\u0041y'}", "{a:1 b:2}", "{'first name':1}",
        "// c\n/* b */{'a':(1)}", "{'a':1,'a':2,'b':3}", "[1,]", "{'a' 1}", "{'a':tru}", "[tru]",
        "{'x':{'a':1,'a':2,'b':3},'y':4}", "[1e2,-0.5,'\\u00e9\\q']",
    };
    const QDir d(QStringLiteral(ZELQUOR_DIR_FIXTURES "/pagos/respuestas"));
    for (const QString& n : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(n));
        if (f.open(QIODevice::ReadOnly)) r << QString::fromUtf8(f.readAll());
    }
    return r;
}

class Mutador {
public:
    explicit Mutador(unsigned semilla) : azar_(semilla) {}
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }

    QString Muta(QString t) {
        const int pasos = Entre(1, 4);
        for (int i = 0; i < pasos; ++i) {
            switch (Entre(0, 9)) {
                case 0: t.truncate(Entre(0, t.size())); break;
                case 1:
                case 2:
                case 3:
                    if (!t.isEmpty()) t[Entre(0, t.size() - 1)] = Caracter();
                    break;
                case 4: t.insert(Entre(0, t.size()), Caracter()); break;
                case 5: {
                    // A piece repeated elsewhere.
                    if (t.isEmpty()) break;
                    const int a = Entre(0, t.size() - 1);
                    t.insert(Entre(0, t.size()), t.mid(a, Entre(1, 40)));
                    break;
                }
                case 6: t.insert(Entre(0, t.size()), Entre(0, 1) ? QStringLiteral("\\uD800") : QString(QChar(0xDC00))); break;
                case 7: {
                    const int n = Entre(100, 2000);
                    const QString abre = Entre(0, 1) ? QStringLiteral("[") : QStringLiteral("{\"a\":");
                    t = abre.repeated(n) + t;
                    break;
                }
                case 8:
                    // Now and then a number of a million digits.
                    if (Entre(0, 999) == 0) t.insert(Entre(0, t.size()), QString(1000000, QChar(u'0' + Entre(0, 9))));
                    else t.insert(Entre(0, t.size()), QString(Entre(30, 80), QLatin1Char('9')));
                    break;
                default:
                    if (!t.isEmpty()) t.remove(Entre(0, t.size() - 1), Entre(1, 10));
                    break;
            }
        }
        return t;
    }

private:
    QChar Caracter() {
        static const QString interesantes = QStringLiteral("{}[]\"':,/*\\u0123456789eE.+-tfn \r\n()");
        if (Entre(0, 3)) return interesantes[Entre(0, interesantes.size() - 1)];
        return QChar(static_cast<char16_t>(Entre(0, 0xFFFF)));
    }
    std::mt19937 azar_;
};

TEST(JsonMutaciones, CienMilTextosDaniados) {
    const QStringList muestras = Muestras();
    ASSERT_GE(muestras.size(), 15);
    Mutador m(20261214u);
    dlg::Guion guion;  // boxes of the script evaluator answered
    int objetos = 0, conErrores = 0;
    for (int i = 0; i < 100000; ++i) {
        const QString texto = m.Muta(muestras[m.Entre(0, muestras.size() - 1)]);
        const ValorJson v = AnalizaJson(texto);
        const QString error = ObtieneErrorJson();
        ASSERT_TRUE(v.EsVacio() || v.EsObjeto() || v.EsArreglo()) << i;
        // At most 101 lines of bounded excerpts, and names, which the reading consumes.
        ASSERT_LE(error.size(), 101 * 1200 + 2 * texto.size()) << i;
        if (v.EsVacio()) ASSERT_EQ(error, "Invalid JSON") << i;
        objetos += !v.EsVacio();
        conErrores += !error.isEmpty();
        if (i % 10 == 0) {
            cJSONScript s;
            try {
                s.Eval(texto);
            } catch (const vb::ErrorVB&) {
            }
        }
    }
    // The damage reached both sides: texts that still read and texts with problems.
    EXPECT_GT(objetos, 50000);
    EXPECT_GT(conErrores, 20000);
}

}  // namespace
