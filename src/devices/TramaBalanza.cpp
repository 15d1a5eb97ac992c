/*
 * Holds the scale's protocol as plain text work, with no port or window: the request for each
 * model, the assembly of received characters into weights, the texts for port events, the reading
 * interval and the label code. The decoder is the only part with state: it keeps an unfinished
 * frame between calls, so one decoder has to receive all the characters in order.
 */
#include "devices/TramaBalanza.h"

#include <QHash>
#include <cmath>

#include "platform/Currency.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace balanza {

// An empty result means the model has no request, and callers check for it before sending.
QByteArray Pedido(int modelo) {
    switch (modelo) {
        case 0: return QByteArray(1, '\x05');
        case 1: return QByteArrayLiteral("W");
        default: return QByteArray();
    }
}

// A minus at positions 1 to 9 makes the frame 10 characters long; a leading one, at 0, does not.
// So "-00012345" has 9 and "0-00012345" has 10.
int Decodificador::LargoTrama(const QString& texto) {
    // Only the first frame's own characters decide its length.
    const int menos = static_cast<int>(texto.left(10).indexOf(QLatin1Char('-'), 1));
    return menos >= 1 ? 10 : 9;
}

QString Decodificador::PesoDeTrama(const QString& trama) {
    if (trama.trimmed().isEmpty()) return QString();
    // The frame carries tenths: a cleaned value of 125 becomes 12.5.
    const Currency valor = Utilidades::ValorMoneda(Utilidades::LimpiaTexto(trama));
    return vb::CStr(valor.ToDouble() / 10.0);
}

Decodificador::Resultado Decodificador::Recibe(int modelo, const QString& recibido) {
    Resultado r;
    if (modelo == 1) {
        // Model 1 takes each chunk as a whole reading, so anything pending from another model is
        // dropped.
        buffer_.clear();
        const QString limpio = Utilidades::LimpiaTexto(recibido);
        // An empty chunk is no reading: the box keeps the last weight.
        if (!limpio.trimmed().isEmpty()) {
            r.completa = true;
            r.peso = limpio;
        }
        return r;
    }
    buffer_ += recibido;
    // One frame at a time; what follows a frame waits for the rest of its own.
    for (int largo = LargoTrama(buffer_); buffer_.size() >= largo; largo = LargoTrama(buffer_)) {
        // Twenty characters without a minus give two frames of 9 and leave 2 pending. The length
        // is worked out again for each frame, as the next may differ.
        const QString trama = buffer_.left(largo);
        buffer_.remove(0, largo);
        const QString peso = PesoDeTrama(trama);
        // A blank frame is consumed but does not count as a reading.
        if (peso.isEmpty()) continue;
        r.completa = true;
        // With several frames in one call the last weight wins.
        r.peso = peso;
    }
    return r;
}

std::optional<QString> TextoEstado(int codigo) {
    static const QHash<int, QString> textos = {
        {3, QStringLiteral("Detectado cambio en CTS")},
        {4, QStringLiteral("Detectado cambio en DSR")},
        {5, QStringLiteral("Detectado cambio en CD")},
        {6, QStringLiteral("El teléfono está sonando")},
        {7, QStringLiteral("Detectado el final del archivo")},
        {1001, QStringLiteral("Parada recibida")},
        {1002, QStringLiteral("Soprepasado el tiempo de espera de CTS")},
        {1003, QStringLiteral("Sobrepasado el tiempo de espera de DSR")},
        {1006, QStringLiteral("Error de sobrecarga")},
        {1007, QStringLiteral("Sobrepasado el tiempo de espera de detección de portadora")},
        {1008, QStringLiteral("Desbordamiento en el búfer de recepción")},
        {1010, QStringLiteral("Búfer de transmisión lleno")},
        {1011, QStringLiteral("Error recibiendo DCB")},
    };
    // These codes have nothing to show, unlike an unlisted one such as 5000, which gets the
    // general text.
    if (codigo == 1 || codigo == 2 || codigo == 1004 || codigo == 1009) return std::nullopt;
    return textos.value(codigo, QStringLiteral("Error o evento desconocido"));
}

int IntervaloLectura(const QString& segundos) {
    bool ok = false;
    const int n = segundos.trimmed().toInt(&ok);
    // Only 1 to 9 is accepted: "5" gives 5000, while "0", "10" and "abc" give 1000, so the timer
    // never gets a zero interval.
    return ok && n >= 1 && n <= 9 ? n * 1000 : 1000;
}

// Article 123 at 1.25 kg gives "00123" and "01250", joined as "0012301250". Five digits are a
// minimum, so a longer article number is not cut and lengthens the code.
QString CodigoEtiqueta(const QString& articulo, const QString& peso) {
    const double kilos = Utilidades::ValorMoneda(peso).ToDouble();
    const long long gramos = vb::CLng(kilos * 1000.0);
    const QString codigo = articulo.trimmed();
    // A code that is no number goes in as it is, as the number format leaves text.
    const QString parteArticulo = Utilidades::TieneSoloNumeros(codigo)
                                      ? vb::Format(QVariant(codigo.toLongLong()), QStringLiteral("00000"))
                                      : codigo;
    return parteArticulo + vb::Format(QVariant(gramos), QStringLiteral("00000"));
}

}  // namespace balanza
