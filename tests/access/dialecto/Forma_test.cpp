#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QString>

#include "access/dialecto/Forma.h"

namespace {

std::string Describe(const FormaSentencia& f) {
    std::string r = f.clave.toStdString() + (f.partible ? " partible" : "") + (f.abierta ? " abierta" : "");
    for (const LiteralSql& l : f.literales)
        r += " [" + std::to_string(int(l.tipo)) + ":" + std::to_string(l.inicio) + "+" + std::to_string(l.largo) +
             (l.doblada ? "d" : "") + "]";
    return r;
}

// The shape of `sql` read with nothing before it on this thread to share a start with.
std::string SolaLaForma(const QString& sql, bool hastaPartible) {
    LeeForma(QString());
    return Describe(LeeForma(sql, hastaPartible));
}

// The shape of `sql` read right after `anterior`.
std::string FormaTras(const QString& anterior, const QString& sql, bool hastaPartible) {
    LeeForma(anterior, hastaPartible);
    return Describe(LeeForma(sql, hastaPartible));
}

}  // namespace

// A statement that repeats the start of the one read before it has the shape it has alone,
// wherever the two part: inside a text just before a doubled quote, inside a number before its
// exponent or its sign, after an N that may begin a unicode text, in a comment or a name.
TEST(Forma, LaQueRepiteElPrincipioDeLaAnteriorEsLaMisma) {
    const struct {
        const char* anterior;
        const char* sql;
    } casos[] = {
        {"INSERT INTO T (A, B, C) VALUES ('x', 1, 'y')", "INSERT INTO T (A, B, C) VALUES ('x', 2, 'y')"},
        {"INSERT INTO T (A, B) VALUES ('ab', 'c')", "INSERT INTO T (A, B) VALUES ('ab''', 'c')"},
        {"INSERT INTO T (A, B) VALUES ('ab', 'c')", "INSERT INTO T (A, B) VALUES ('ab'' x', 'c')"},
        {"SELECT 12, 'a' FROM T", "SELECT 12e5, 'a' FROM T"},
        {"SELECT 12, 'a' FROM T", "SELECT 12e+5, 'a' FROM T"},
        {"SELECT 12 e, 'a' FROM T", "SELECT 12e+, 'a' FROM T"},
        {"SELECT 12e+x, 'a' FROM T", "SELECT 12e+5, 'a' FROM T"},
        {"SELECT 1.5, 'a'", "SELECT 1.55, 'a'"},
        {"SELECT 'a', X FROM T", "SELECT 'a', N'b' FROM T"},
        {"SELECT 'a', N FROM T", "SELECT 'a', N'b' FROM T"},
        {"SELECT 'a', 1 -- c\nFROM T", "SELECT 'a', 1 -- 'c'\nFROM T"},
        {"SELECT 'a', 1 /* c */ FROM T", "SELECT 'a', 1 /* 'c' 5 */ FROM T"},
        {"SELECT 'a', [b c] FROM T", "SELECT 'a', [b 'c'] FROM T"},
        {"SELECT 'a', 'b'", "SELECT 'a', 'b"},
        {"SELECT 'a', 'b'", "SELECT 'a', 'b'; SELECT 2"},
        {"SELECT 'a', 'b'; SELECT 2", "SELECT 'a', 'b'; SELECT 3"},
        {"SELECT 'a', 'b'", "SELECT 'a', 'b'"},
        {"SELECT 'a', 'b', 7", "SELECT 'a', 'b'"},
        {"SELECT 'a', 'b'", "SELECT 'a'"},
        {"SELECT 'a', 'b'", ""},
        {"SELECT 'ñ', 'b', 3", "SELECT 'ñ', 'b', 4"},
    };
    for (const auto& c : casos)
        for (bool hasta : {false, true}) {
            const QString anterior = QString::fromUtf8(c.anterior), sql = QString::fromUtf8(c.sql);
            EXPECT_EQ(FormaTras(anterior, sql, hasta), SolaLaForma(sql, hasta)) << c.anterior << " / " << c.sql;
        }
}

// Random pairs that share a start of random length, from the characters where a token's end is
// decided: each reading right after its pair's first is the reading alone.
TEST(Forma, PrincipiosCompartidosAlAzar) {
    const QString letras = QStringLiteral("''''NNe+-.0123456789 ,()[]\"/*-;\nab\x01ñ");
    QRandomGenerator azar(20261217);
    const auto texto = [&](int largo) {
        QString t;
        for (int i = 0; i < largo; ++i) t += letras[int(azar.bounded(letras.size()))];
        return t;
    };
    for (int n = 0; n < 20000; ++n) {
        const QString comun = texto(int(azar.bounded(40)));
        const QString anterior = comun + texto(int(azar.bounded(12)));
        const QString sql = comun + texto(int(azar.bounded(12)));
        const bool hasta = azar.bounded(2) == 1;
        ASSERT_EQ(FormaTras(anterior, sql, hasta), SolaLaForma(sql, hasta))
            << anterior.toStdString() << " / " << sql.toStdString();
    }
}
