// The plain-decimal reading shared by the program's number reading and the PostgreSQL reader:
// what it takes it reads as the correctly rounded C reading does, the same from 8- and 16-bit
// text; what it cannot read exactly it leaves to the caller.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/utilidades/DecimalSimple.h"

namespace {

std::optional<double> Lee(const char* t, int maxCifras = 19) {
    const auto estrecho = DecimalSimple(t, std::int64_t(std::strlen(t)), maxCifras);
    const QString ancho = QString::fromLatin1(t);
    const auto amplio = DecimalSimple(ancho.utf16(), ancho.size(), maxCifras);
    EXPECT_EQ(estrecho.has_value(), amplio.has_value()) << t;
    if (estrecho && amplio) EXPECT_EQ(std::signbit(*estrecho), std::signbit(*amplio)) << t;
    if (estrecho && amplio) EXPECT_EQ(*estrecho, *amplio) << t;
    return estrecho;
}

TEST(DecimalSimple, LeeComoStrtodOLoDeja) {
    struct Caso {
        const char* texto;
        bool leido;
        int maxCifras;
    };
    const Caso casos[] = {
        {"0", true, 19},
        {"-0", true, 19},
        {"123.45", true, 19},
        {"-123.45", true, 19},
        {"0.1", true, 19},
        {"1153.1", true, 19},
        {"8.999999999999999", true, 19},        // 16 digits, still a whole number a double holds
        {"0.3000000000000000444", false, 19},   // 19 digits past 2^53
        {"9007199254740992", true, 19},         // 2^53
        {"9007199254740993", false, 19},        // past what a double holds exactly
        {"0.000000000000000001", true, 19},     // 19 digits in all, leading zero too
        {"0.0000000000000000001", false, 19},   // 20
        {"1234567890123456", false, 15},        // more digits than the caller allows
        {"123456789012345", true, 15},
        {".5", false, 19},
        {"5.", false, 19},
        {"1.2.3", false, 19},
        {"+1", false, 19},
        {"1e5", false, 19},
        {"", false, 19},
        {"-", false, 19},
        {" 1", false, 19},
        {"1,5", false, 19},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto d = Lee(c.texto, c.maxCifras);
        ASSERT_EQ(d.has_value(), c.leido);
        if (!d) continue;
        const double esperado = std::strtod(c.texto, nullptr);
        EXPECT_EQ(*d, esperado);
        EXPECT_EQ(std::signbit(*d), std::signbit(esperado));
    }
}

}  // namespace
