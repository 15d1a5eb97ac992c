// libFuzzer entry for money read from text: an amount written back reads as itself with either
// decimal mark, reading stops at the first other character, a minus sign negates, and the
// amount is the double reading rounded to four decimals.
#include <cmath>
#include <limits>

#include "Comun.h"
#include "platform/utilidades/Utilidades.h"

namespace {
bool EsBlanco(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto = TextoDeEntrada(datos, largo);
    const Currency c = Utilidades::ValorMoneda(texto);
    if (Utilidades::ValorMoneda(c.ToString()) != c || Utilidades::ValorMoneda(c.ToString(u',')) != c) __builtin_trap();
    if (Utilidades::ValorMoneda(texto + QStringLiteral("x1")) != c) __builtin_trap();
    // A minus sign before a text that has none of its own negates (saturated ends aside).
    int i = 0;
    while (i < texto.size() && EsBlanco(texto[i])) ++i;
    const bool conSigno = i < texto.size() && (texto[i] == u'-' || texto[i] == u'+');
    const bool extremo = c.crudo() == std::numeric_limits<int64_t>::max() || c.crudo() == std::numeric_limits<int64_t>::min();
    if (!conSigno && !extremo && Utilidades::ValorMoneda(u'-' + texto) != -c) __builtin_trap();
    // Within the money range, the same number as the double reading, to half the last decimal.
    const double d = Utilidades::ValorDoble(texto);
    if (std::isfinite(d) && std::fabs(d) < 9.0e14 && std::fabs(c.ToDouble() - d) > 0.0000501 + 1e-15 * std::fabs(d))
        __builtin_trap();
    return 0;
}
