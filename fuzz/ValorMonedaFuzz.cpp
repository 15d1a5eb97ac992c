// libFuzzer entry for money read from text: an amount written back reads as itself with either
// decimal mark, reading stops at the first other character, a minus sign negates, and the
// amount is the double reading rounded to four decimals. With the second bit of the first byte
// set, the bytes write an amount instead, with group and decimal marks by the reading rule: it
// must read as the amount written.
#include <cmath>
#include <limits>

#include "Comun.h"
#include "platform/utilidades/Utilidades.h"

namespace {
bool EsBlanco(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// An amount written with marks: both kinds present, the last is the decimal one; one kind
// twice or more groups; one kind once is the decimal mark.
void VerificaEscrito(const uint8_t* d, size_t n) {
    size_t i = 0;
    auto byte = [&] { return i < n ? d[i++] : uint8_t(0); };
    static const char* signos[] = {"", "-", "+", " - "};
    const uint8_t forma = byte();
    const QString signo = QString::fromLatin1(signos[forma & 3]);
    const bool agrupa = forma & 4;
    const QChar grupo = (forma & 8) ? u',' : u'.';
    const QChar otra = grupo == u'.' ? u',' : u'.';
    const int cifras = 1 + byte() % 14;
    const int decimales = byte() % 9;  // 0: no decimal part
    QString entero, fraccion;
    for (int k = 0; k < cifras; ++k) entero += QChar(u'0' + byte() % 10);
    for (int k = 0; k < decimales; ++k) fraccion += QChar(u'0' + byte() % 10);
    QString escrito;
    int marcas = 0;
    for (int k = 0; k < cifras; ++k) {
        if (agrupa && k > 0 && (cifras - k) % 3 == 0) {
            escrito += grupo;
            ++marcas;
        }
        escrito += entero[k];
    }
    // A single group mark and no decimals reads as the decimal mark: not an amount written so.
    if (marcas == 1 && decimales == 0) return;
    if (decimales > 0) escrito += (marcas > 0 ? otra : grupo) + fraccion;
    escrito = signo + escrito + ((forma & 16) ? QStringLiteral(" kg") : QString());
    const QString normal = signo.trimmed() + entero + (decimales > 0 ? u'.' + fraccion : QString());
    const std::optional<Currency> esperado = Currency::DesdeTexto(normal);
    if (!esperado || Utilidades::ValorMoneda(escrito) != *esperado) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo > 0 && (datos[0] & 2)) {
        VerificaEscrito(datos + 1, largo - 1);
        return 0;
    }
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
