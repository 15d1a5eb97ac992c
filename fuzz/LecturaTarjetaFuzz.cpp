// libFuzzer entry for the card reader's text: the card number never holds the separator, the
// second field is only there with its end mark, and the parts always come from the text.
#include "Comun.h"
#include "payment/means/FrmDatosTarjeta.h"
#include "payment/means/LecturaTarjeta.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto = TextoDeEntrada(datos, largo);
    const LecturaTarjeta l = AnalizaLecturaTarjeta(texto);
    if (l.esLectura != texto.startsWith(QLatin1String("%b"), Qt::CaseInsensitive)) __builtin_trap();
    if (!l.usable && (!l.numero.isEmpty() || l.conFin || !l.segundoCampo.isEmpty())) __builtin_trap();
    if (l.usable) {
        if (l.numero.size() < 2 || l.numero.contains(QLatin1Char('&')) || l.segundoCampo.contains(QLatin1Char('&')))
            __builtin_trap();
        if (!texto.mid(2).startsWith(l.numero + QLatin1Char('&'))) __builtin_trap();
        if (l.conFin && !texto.mid(2 + l.numero.size() + 1).startsWith(l.segundoCampo + QLatin1Char('&'))) __builtin_trap();
        if (!l.conFin && (!l.segundoCampo.isEmpty() || texto.mid(2 + l.numero.size() + 1).contains(QLatin1Char('&'))))
            __builtin_trap();
    }
    // The number as it may be kept: never longer than ten characters when masked.
    const QString visible = FrmDatosTarjeta::NumeroVisible(l.numero);
    if (l.numero.size() > 10 && (visible.size() > 10 || !visible.startsWith(QLatin1String("******")))) __builtin_trap();
    return 0;
}
