// libFuzzer entry for the card terminal provider's answers (order creation and order status):
// whatever the status and body, an answer is either read or refused with its reason, the values
// read come trimmed, the idempotency key survives only while the outcome is unknown, both readers
// agree on the order's status, and the values written back as the provider writes them read the same.
#include "Comun.h"
#include "payment/terminal/ModPagoPoint.h"

namespace {
bool Iguales(const EstadoOrdenPoint& a, const EstadoOrdenPoint& b) {
    return a.estadoOrden == b.estadoOrden && a.pagoId == b.pagoId && a.tipoMetodo == b.tipoMetodo &&
           a.idMetodo == b.idMetodo && a.cuotas == b.cuotas && a.estadoPago == b.estadoPago &&
           a.importePagado == b.importePagado && a.hayPago == b.hayPago;
}
bool Recortado(const QString& s) { return s == s.trimmed(); }
// A JSON string as the provider writes it: every control character escaped, nothing lost.
QString Texto(const QString& s) {
    QString r = QStringLiteral("\"");
    for (QChar c : s) {
        if (c == u'"' || c == u'\\') r += u'\\' + QString(c);
        else if (c.unicode() < 0x20) r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else r += c;
    }
    return r + u'"';
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    static const int estados[] = {200, 201, 299, 199, 300, 404, 500, 0};
    const int estadoHttp = estados[(datos[0] >> 1) & 7];
    const bool exitoso = estadoHttp >= 200 && estadoHttp <= 299;
    const QString cuerpo = TextoDeEntrada(datos, largo);

    // Creation.
    QString id, estado, error, clave = QStringLiteral("K");
    const bool creada = LeeRespuestaInicioPoint(estadoHttp, cuerpo, id, estado, error, clave);
    if (creada != (exitoso && !id.isEmpty()) || creada != error.isEmpty()) __builtin_trap();
    if (!Recortado(id) || !Recortado(estado)) __builtin_trap();
    if (!exitoso && (!clave.isEmpty() || !id.isEmpty() || !estado.isEmpty())) __builtin_trap();
    if (creada && !clave.isEmpty()) __builtin_trap();
    if (exitoso && !creada && clave != u"K") __builtin_trap();
    if (creada) {
        const QString escrito = QStringLiteral("{\"id\":") + Texto(id) + QStringLiteral(",\"status\":") + Texto(estado) + u'}';
        QString id2, estado2, error2, clave2 = QStringLiteral("K");
        if (!LeeRespuestaInicioPoint(201, escrito, id2, estado2, error2, clave2) || id2 != id || estado2 != estado)
            __builtin_trap();
    }

    // Status.
    EstadoOrdenPoint e;
    e.pagoId = QStringLiteral("previo");
    QString errorEstado;
    const bool leido = LeeRespuestaEstadoPoint(estadoHttp, cuerpo, e, errorEstado);
    if (leido != errorEstado.isEmpty() || (leido && !exitoso)) __builtin_trap();
    const bool conPago = !e.pagoId.isEmpty() || !e.tipoMetodo.isEmpty() || !e.idMetodo.isEmpty() || !e.cuotas.isEmpty() ||
                         !e.estadoPago.isEmpty() || e.importePagado != Currency{};
    if (!leido && (conPago || e.hayPago || !e.estadoOrden.isEmpty())) __builtin_trap();
    if (!e.hayPago && conPago) __builtin_trap();
    for (const QString* s : {&e.estadoOrden, &e.pagoId, &e.tipoMetodo, &e.idMetodo, &e.cuotas, &e.estadoPago})
        if (!Recortado(*s)) __builtin_trap();
    // Both read the same body the same way: an object for one is an object for the other.
    if (exitoso && leido != (creada || error != u"Respuesta invalida al iniciar el cobro.")) __builtin_trap();
    if (leido && e.estadoOrden != estado) __builtin_trap();
    if (leido) {
        QString escrito = QStringLiteral("{\"status\":") + Texto(e.estadoOrden);
        if (e.hayPago)
            escrito += QStringLiteral(",\"transactions\":{\"payments\":[{\"id\":") + Texto(e.pagoId) +
                       QStringLiteral(",\"status\":") + Texto(e.estadoPago) + QStringLiteral(",\"payment_method\":{\"type\":") +
                       Texto(e.tipoMetodo) + QStringLiteral(",\"id\":") + Texto(e.idMetodo) +
                       QStringLiteral(",\"installments\":") + Texto(e.cuotas) + QStringLiteral("},\"paid_amount\":") +
                       Texto(e.importePagado.ToString()) + QStringLiteral("}]}");
        escrito += u'}';
        EstadoOrdenPoint otra;
        QString error2;
        if (!LeeRespuestaEstadoPoint(200, escrito, otra, error2) || !Iguales(otra, e)) __builtin_trap();
    }
    return 0;
}
