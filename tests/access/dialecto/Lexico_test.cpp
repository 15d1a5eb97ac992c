// How the lexer cuts a text: each kind of token where it begins and ends, beside the ones that
// share its first character.
#include <gtest/gtest.h>

#include "access/dialecto/Lexico.h"

namespace {

// The tokens as "kind:text" joined by "|", blanks left out.
QString Cortes(const QString& texto) {
    // Indexed by the numeric value of TipoToken, so the order must be that of the enumeration: a
    // kind added or moved there has to be added or moved here too.
    static const char* const nombres[] = {"Espacio", "ComLinea", "ComBloque", "Cadena", "CadenaN", "Corchetes",
                                          "Comillas", "Numero", "Palabra", "Variable", "Fecha", "Abre",
                                          "Cierra", "Coma", "Punto", "PuntoYComa", "Operador", "Otro"};
    QStringList partes;
    for (const Token& t : Tokeniza(texto)) {
        if (t.tipo == TipoToken::Espacio) continue;
        // A token left open at the end of the text gets a trailing "…", which lets the cases tell
        // 'abierta from a closed string.
        partes << QString::fromLatin1(nombres[int(t.tipo)]) + u':' + t.texto + (t.cerrado ? QString() : QStringLiteral("…"));
    }
    return partes.join(u'|');
}

// Each case sets neighbours that begin alike against one another. In "1e-3 1e" the first is one
// number, but the second has no digits after the e and splits into the number 1 and the word e. In
// "AN'x'" the N belongs to the word, so the string is a plain one.
TEST(Lexico, CadaTokenEmpiezaYTerminaDondeCorresponde) {
    struct {
        const char* texto;
        const char* cortes;
    } casos[] = {
        {"ab_1 _x A#b$c", "Palabra:ab_1|Palabra:_x|Palabra:A#b$c"},
        {"a@b", "Palabra:a|Variable:@b"},
        {"N'ñ' n'x' Na N", "CadenaN:N'ñ'|CadenaN:n'x'|Palabra:Na|Palabra:N"},
        {"AN'x'", "Palabra:AN|Cadena:'x'"},
        {"#T1 #14/12/2026# #1/2", "Palabra:#T1|Fecha:#14/12/2026#|Palabra:#1|Operador:/|Numero:2"},
        {"f(a,b),(c)", "Palabra:f|Abre:(|Palabra:a|Coma:,|Palabra:b|Cierra:)|Coma:,|Abre:(|Palabra:c|Cierra:)"},
        {"1e-3 1e x.5 .5", "Numero:1e-3|Numero:1|Palabra:e|Palabra:x|Numero:.5|Numero:.5"},
        {"a--b\r\nc", "Palabra:a|ComLinea:--b|Palabra:c"},
        {"a/* x /* y */ */b /* sin", "Palabra:a|ComBloque:/* x /* y */ */|Palabra:b|ComBloque:/* sin…"},
        {"'it''s' [a b] \"q\" 'abierta", "Cadena:'it''s'|Corchetes:[a b]|Comillas:\"q\"|Cadena:'abierta…"},
        {"a<>b>=c!d;", "Palabra:a|Operador:<>|Palabra:b|Operador:>=|Palabra:c|Operador:!|Palabra:d|PuntoYComa:;"},
        {"ñandú\u00a0Ü2 \u0663", "Palabra:ñandú|Palabra:Ü2|Numero:\u0663"},
        {"@@IDENTITY ?", "Variable:@@IDENTITY|Otro:?"},
    };
    // Comparing the whole joined text checks the kinds, limits and order of the tokens at once.
    for (const auto& c : casos) EXPECT_EQ(Cortes(QString::fromUtf8(c.texto)), QString::fromUtf8(c.cortes)) << c.texto;
}

}  // namespace
