// libFuzzer entry for the date reader: whatever text, a day and time read raw are the date the
// value reader gives for the same text, and a text the value reader takes as a date is read raw
// too (hour 24 aside, which the value reader moves to the next day).
#include <QDateTime>
#include <QVariant>
#include <cstdlib>

#include "Comun.h"
#include "access/Conexion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto = TextoDeEntrada(datos, largo);
    QDate dia;
    QTime hora;
    const bool crudo = LeeFechaIso(texto, dia, hora);
    const QVariant leido = NormalizaValorLeido(QVariant(texto));
    const bool esFecha = leido.typeId() == QMetaType::QDateTime;
    if (crudo) {
        if (!esFecha) std::abort();
        const QDateTime d = leido.toDateTime();
        if (d.date() != dia || d.time() != hora) std::abort();
    } else if (esFecha && !(texto.size() > 12 && texto[11] == u'2' && texto[12] == u'4')) {
        std::abort();
    }
    return 0;
}
