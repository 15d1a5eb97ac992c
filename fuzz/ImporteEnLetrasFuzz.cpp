// libFuzzer entry for the amount in words: whatever the text, the phrase ends without a blank,
// never holds two blanks together, and a whole number of up to twelve digits is written in
// lower-case words only.
#include "Comun.h"
#include "printing/common/ImporteEnLetras.h"

namespace {
bool Limpia(const QString& frase) {
    return !frase.endsWith(QLatin1Char(' ')) && !frase.contains(QLatin1String("  "));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto = TextoDeEntrada(datos, largo);
    if (!Limpia(ImporteEnLetras(texto))) __builtin_trap();
    if (!Limpia(ImporteEnLetras(texto, 0, QStringLiteral("Pesos"), QStringLiteral("Centavos")))) __builtin_trap();
    QString digitos;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9' && digitos.size() < 12) digitos += c;
    if (!digitos.isEmpty()) {
        const QString palabras = NumeroEnLetras(digitos);
        if (palabras.isEmpty() || palabras.startsWith(QLatin1Char(' ')) || !Limpia(palabras)) __builtin_trap();
        for (const QChar c : palabras)
            if (!(c == u' ' || (c >= u'a' && c <= u'z'))) __builtin_trap();
    }
    return 0;
}
