// libFuzzer entry for the CUIT check: whatever the text, an accepted number is eleven digits
// once separators are removed, its check digit is the one the first ten call for, and every
// separator between the digits gives the same answer.
#include "Comun.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModTablas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto = TextoDeEntrada(datos, largo);
    const bool valido = CuitValido(texto);
    const QString limpio = Utilidades::QuitaCaracteres(texto, QStringLiteral("-/. "));
    if (valido) {
        if (limpio.size() != 11) __builtin_trap();
        int suma = 0;
        static const int pesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 1};
        for (int i = 0; i < 11; ++i) {
            if (limpio[i] < u'0' || limpio[i] > u'9') __builtin_trap();
            suma += (limpio[i].unicode() - u'0') * pesos[i];
        }
        if (suma % 11 != 0) __builtin_trap();
    }
    // Separators never change the answer.
    if (CuitValido(limpio) != valido) __builtin_trap();
    if (limpio.size() == 11 && CuitValido(limpio.left(2) + u'-' + limpio.mid(2, 8) + u'-' + limpio.right(1)) != valido)
        __builtin_trap();
    return 0;
}
