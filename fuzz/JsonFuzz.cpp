// libFuzzer entry for the JSON reader and the script evaluator: any text must be read
// without a crash, in bounded time and memory, with an error text bounded by the text's length.
// Built only with -DZELQUOR_FUZZ=ON and clang (address and undefined-behaviour sanitizers).
#include <cstddef>
#include <cstdint>

#include "platform/json/JSON.h"
#include "platform/json/cJSONScript.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/vb/ErrorVB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    // The first byte chooses how the rest becomes text: UTF-8, or raw UTF-16 (lone
    // surrogates and every code unit reachable).
    const char* resto = reinterpret_cast<const char*>(datos + 1);
    const qsizetype n = static_cast<qsizetype>(largo - 1);
    const QString texto = (datos[0] & 1) ? QString(reinterpret_cast<const QChar*>(resto), n / 2) : QString::fromUtf8(resto, n);

    const ValorJson v = AnalizaJson(texto);
    const QString error = ObtieneErrorJson();
    if (error.size() > 101 * 1200 + 2 * texto.size()) __builtin_trap();
    if (!v.EsVacio() && !v.EsObjeto() && !v.EsArreglo()) __builtin_trap();

    if (datos[0] & 2) {
        // Boxes answered by a script that never runs out of Cancel.
        dlg::Guion guion;
        cJSONScript s;
        try {
            s.Eval(texto);
        } catch (const vb::ErrorVB&) {
        }
    }
    return 0;
}
