// libFuzzer entry for the scale's line: whatever arrives, in whatever chunks, the decoder keeps
// less than one frame waiting, every reading it gives shows a weight, and a weight label's
// content is built for any text.
#include <QString>
#include <QStringList>

#include "Comun.h"
#include "devices/TramaBalanza.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo < 2) return 0;
    const int modelo = datos[0] % 3;
    const QString texto = TextoDeEntrada(datos, largo, 1);
    // U+0001 cuts the text into the chunks the port hands over.
    const QStringList trozos = texto.split(QChar(1));

    balanza::Decodificador porTrozos;
    QString ultima;
    for (const QString& t : trozos) {
        const auto r = porTrozos.Recibe(modelo, t);
        if (r.completa) {
            if (r.peso.isEmpty()) __builtin_trap();
            ultima = r.peso;
        }
        if (modelo != 1 && porTrozos.Pendiente().size() >= 10) __builtin_trap();
        if (modelo == 1 && !porTrozos.Pendiente().isEmpty()) __builtin_trap();
    }
    const QString etiqueta = balanza::CodigoEtiqueta(trozos.first(), ultima);
    (void)etiqueta;
    (void)balanza::IntervaloLectura(trozos.last());
    return 0;
}
