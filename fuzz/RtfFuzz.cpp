// libFuzzer entry for the RTF fragment reader of the report engine: any text, read as Latin-1
// and as UTF-8, gives its plain text without a crash, in bounded time and memory.
#include <cstddef>
#include <cstdint>

#include "platform/report/MotorReportes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const char* texto = reinterpret_cast<const char*>(datos);
    const qsizetype n = static_cast<qsizetype>(largo);
    for (const QString& rtf : {QString::fromLatin1(texto, n), QString::fromUtf8(texto, n)}) {
        // Plain text never outgrows the fragment: every control word or escape yields at most
        // one character.
        if (reporte::TextoDeRtf(rtf).size() > rtf.size() + 1) __builtin_trap();
    }
    return 0;
}
