// The one routine the scoped memories keep their reads through: what a read answers is kept
// while a scope lives, a failed read only when the memory keeps failures (the action's reads),
// a read that throws never; nested scopes share the outermost one's values.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "access/AmbitoLecturas.h"
#include "access/ValoresDeAmbito.h"

namespace {

TEST(ValoresDeAmbito, LoLeidoSeGuardaMientrasViveElAmbito) {
    ValoresDeAmbito<int> memoria;
    int lecturas = 0;
    // Each case: whether the read fails (nullopt) and the reads counted after two calls.
    struct Caso {
        bool ambito;
        bool falla;
        int lecturas;
    };
    for (const Caso c : {Caso{false, false, 2}, Caso{false, true, 2}, Caso{true, false, 1}, Caso{true, true, 2}}) {
        lecturas = 0;
        if (c.ambito) memoria.Abre();
        for (int i = 0; i < 2; ++i) {
            const std::optional<int> v = memoria.Lee(QStringLiteral("k"), [&]() -> std::optional<int> {
                ++lecturas;
                if (c.falla) return std::nullopt;
                return 7;
            });
            EXPECT_EQ(v.has_value(), !c.falla);
        }
        EXPECT_EQ(lecturas, c.lecturas) << c.ambito << c.falla;
        if (c.ambito) memoria.Cierra();
    }
    // A read that throws keeps nothing; nested scopes share, and the outermost drops them.
    memoria.Abre();
    EXPECT_THROW(memoria.Lee(QStringLiteral("k"), []() -> std::optional<int> { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_EQ(memoria.Busca(QStringLiteral("k")), nullptr);
    memoria.Abre();
    memoria.Lee(QStringLiteral("k"), [] { return std::optional<int>(3); });
    memoria.Cierra();
    EXPECT_EQ(*memoria.Lee(QStringLiteral("k"), [] { return std::optional<int>(4); }), 3);
    memoria.Cierra();
    EXPECT_EQ(*memoria.Lee(QStringLiteral("k"), [] { return std::optional<int>(4); }), 4);
    EXPECT_EQ(memoria.Busca(QStringLiteral("k")), nullptr);
}

TEST(ValoresDeAmbito, LasLecturasDeLaAccionGuardanTambienLoQueNoHallaron) {
    int lecturas = 0;
    const auto lee = [&] {
        ++lecturas;
        return QVariant();  // no row
    };
    {
        const AmbitoLecturas ambito;
        LecturaDelAmbito(QStringLiteral("T|sin fila"), lee);
        LecturaDelAmbito(QStringLiteral("T|sin fila"), lee);
        EXPECT_EQ(lecturas, 1);
    }
    LecturaDelAmbito(QStringLiteral("T|sin fila"), lee);
    EXPECT_EQ(lecturas, 2);
}

}  // namespace
