/*
 * Creates, queries and cancels card-terminal orders through Mercado Pago's web API, and writes the
 * texts that describe them. IniciaCobroPoint gives an order id, ConsultaEstadoPoint reads that
 * order, ClasificaEstadoPoint reduces its state to a code and CancelaCobroPoint ends it. Their
 * requests all pass through EnviaPeticionPoint, while the LeeRespuesta functions work on the
 * status and text alone and need no network. The provider's address, the optional component and
 * the random generator live in one static state shared by the process.
 */
#include "payment/terminal/ModPagoPoint.h"

#include <QDateTime>
#include <QUrl>
#include <memory>
#include <random>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "platform/json/JSON.h"
#include "ui/dialogs/FrmMsgBox.h"
#include "payment/puertos/PagoTerminal.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/NumeroDecimal.h"
#include "platform/vb/VB.h"
#include "sesion/Auditoria.h"

namespace {

const QString kGrupo = QStringLiteral("Mercado_Pago");

// The component and the generator stay null until first needed.
struct EstadoPoint {
    ProveedorPoint proveedor;
    std::unique_ptr<PagoTerminal> componente;
    std::unique_ptr<std::mt19937_64> azar;  // seeded on the first key
};

EstadoPoint& Estado() {
    static EstadoPoint e;
    return e;
}

QString Ajuste(const QString& clave, const QString& grupo = kGrupo) {
    QString aux;
    return Cfg(clave, aux, grupo);
}

// The token, for the request and the component only.
QString TokenPoint() { return Ajuste(QStringLiteral("Point_Token")).trimmed(); }

bool Exitoso(int estado) { return estado >= 200 && estado <= 299; }

// An amount member as money: numbers as they are, texts read with "." as the provider writes
// them whatever the regional settings; anything else, or out of range, is 0.
Currency ImporteDe(const ValorJson& v) {
    try {
        if (v.EsNumero()) return v.Numero().ACurrency();
        if (v.EsTexto()) {
            const auto n = vb::NumeroDecimal::DesdeTextoNormal(v.Texto().trimmed().toLatin1());
            if (n) return n->ACurrency().value_or(Currency{});
        }
    } catch (const vb::ErrorVB&) {
    }
    return {};
}

// A missing member and a blank one both give empty text, so callers test only for emptiness.
QString MiembroRecortado(const ValorJson& objeto, const char* nombre) {
    const QString n = QString::fromLatin1(nombre);
    return objeto.Exists(n) ? objeto.Item(n).Texto().trimmed() : QString();
}

}  // namespace

void FijaProveedorPoint(const ProveedorPoint& proveedor) { Estado().proveedor = proveedor; }
const ProveedorPoint& ProveedorPointActual() { return Estado().proveedor; }
// Drops the provider, the component and the generator together. The token and the readers come
// from the settings and are not touched.
void ReiniciaPagoPoint() { Estado() = EstadoPoint{}; }

bool HayTokenPoint() { return !TokenPoint().isEmpty(); }

bool EsMedioPagoPoint(const QString& codigo) {
    const QString c = codigo.trimmed();
    // Without a token no payment means counts as a terminal one, whatever the list says.
    if (c.isEmpty() || !HayTokenPoint()) return false;
    QString lista = Ajuste(QStringLiteral("Point_Medios_Pago")).trimmed();
    lista.remove(QLatin1Char(' '));
    // Commas around both sides make it match whole codes: "MP2" is not found in "MP1,MP22",
    // because ",MP1,MP22," does not contain ",MP2,".
    return (QLatin1Char(',') + lista + QLatin1Char(',')).contains(QLatin1Char(',') + c + QLatin1Char(','), Qt::CaseInsensitive);
}

QString LectoresPointCaja(const QString& caja) {
    return Ajuste(QStringLiteral("Point_Lectores_Caja_") + caja).trimmed();
}

void InicializaComponentePoint(const QString& token, const QString& terminales) {
    EstadoPoint& e = Estado();
    if (!e.componente) {
        const FabricaPagoTerminal& fabrica = FabricaRegistradaPagoTerminal();
        if (!fabrica) return;  // no component: as if its answers were ignored
        // Made once and kept in the shared state. If the maker gives null, the next call asks it
        // again.
        e.componente = fabrica();
        if (!e.componente) return;
    }
    // Once the component reports itself initialised, a call with another token or other terminals
    // changes nothing.
    if (!e.componente->Inicializado()) e.componente->IniciaComponente(token, terminales);
}

QString EscapaTextoJson(const QString& texto) {
    QString t = texto;
    // Backslashes must go first. Done after the quotes, this step would double the backslash just
    // added before a quote, and that quote would then end the JSON string.
    t.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    t.replace(QLatin1String("\""), QLatin1String("\\\""));
    // The pair goes before the single characters, so one line break becomes one space and not two.
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Any other control character would make the body invalid JSON.
    QString r;
    r.reserve(t.size());
    for (QChar c : t) {
        if (c.unicode() < 0x20) r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else r += c;
    }
    return r;
}

QString FormateaImportePoint(Currency importe) {
    // The format writes the regional decimal mark and the API needs a point: 1234.5 may come out
    // as "1234,50" and leaves as "1234.50". The pattern has no thousands separator, so the only
    // comma there can be is the decimal one.
    return vb::Format(QVariant::fromValue(importe), QStringLiteral("0.00")).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString GeneraClaveIdempotencia() {
    EstadoPoint& e = Estado();
    // Seeded once from the clock and the system's random device; later keys continue the same
    // sequence.
    if (!e.azar) {
        std::random_device dispositivo;
        std::seed_seq semilla{static_cast<unsigned long long>(QDateTime::currentMSecsSinceEpoch()),
                              static_cast<unsigned long long>(dispositivo())};
        e.azar = std::make_unique<std::mt19937_64>(semilla);
    }
    std::uniform_real_distribution<double> fraccion(0.0, 1.0);
    auto cinco = [&] {
        const int n = static_cast<int>(fraccion(*e.azar) * 100000);
        // Padded to five digits, so 42 becomes "00042" and the key's length does not vary.
        return (QStringLiteral("00000") + QString::number(n)).right(5);
    };
    const QString r1 = cinco();
    const QString r2 = cinco();
    // Fourteen digits of date and time and ten random ones, 24 in all. Keys made within the same
    // second differ only in the last ten.
    return vb::Ahora().toString(QStringLiteral("yyyyMMddHHmmss")) + r1 + r2;
}

// True means that an answer arrived, whatever its HTTP status, so callers must still look at
// estadoHttp. On false it stays 0 and error holds the reason.
bool EnviaPeticionPoint(const QString& metodo, const QString& ruta, const QString& cuerpo, int& estadoHttp,
                        QString& respuesta, QString& error, const QString& claveIdempotencia) {
    estadoHttp = 0;
    respuesta.clear();
    error.clear();
    const QString token = TokenPoint();
    if (token.isEmpty()) {
        error = QStringLiteral("No hay Access Token de Mercado Pago configurado.");
        return false;
    }
    const ProveedorPoint& proveedor = Estado().proveedor;
    http::Peticion p;
    p.metodo = metodo.toUtf8();
    // Strict mode rejects an address that is not properly encoded instead of repairing it, so
    // callers must percent-encode the variable parts of the path. The result is tested before
    // sending.
    p.url = QUrl::fromEncoded((proveedor.direccion + ruta).toUtf8(), QUrl::StrictMode);
    p.esperas = proveedor.esperas;
    p.certificadosConfiables = proveedor.certificados;
    p.limiteRespuesta = LimiteRespuestaHttp();
    p.cabeceras.append(std::pair<QByteArray, QByteArray>("Authorization", "Bearer " + token.toUtf8()));
    p.cabeceras.append(std::pair<QByteArray, QByteArray>("Accept", "application/json"));
    if (metodo.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0 ||
        metodo.compare(QLatin1String("PUT"), Qt::CaseInsensitive) == 0)
        p.cabeceras.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    // Requests that change nothing, such as the state query, pass no key and go without this
    // header.
    if (!claveIdempotencia.isEmpty()) p.cabeceras.append(std::pair<QByteArray, QByteArray>("X-Idempotency-Key", claveIdempotencia.toUtf8()));
    p.cuerpo = cuerpo;
    if (!p.url.isValid()) {
        error = QStringLiteral("Error de comunicacion con Mercado Pago: ") + QStringLiteral("Dirección no válida");
        return false;
    }
    const http::Respuesta r = http::Envia(p);
    if (!r.recibida) {
        error = QStringLiteral("Error de comunicacion con Mercado Pago: ") + r.error;
        return false;
    }
    estadoHttp = r.estado;
    respuesta = r.texto;
    return true;
}

bool IniciaCobroPoint(const QString& terminal, const QString& importe, const QString& referencia, QString& idOrden,
                      QString& estadoOrden, QString& error, QString& claveIdempotencia) {
    idOrden.clear();
    estadoOrden.clear();
    error.clear();
    // The amount goes into the body as it comes, unlike the reference and the terminal, so it must
    // already be in the form FormateaImportePoint gives.
    const QString cuerpo = QStringLiteral("{\"type\":\"point\",\"external_reference\":\"") + EscapaTextoJson(referencia) +
                           QStringLiteral("\",\"description\":\"Venta\",\"transactions\":{\"payments\":[{\"amount\":\"") +
                           importe + QStringLiteral("\"}]},\"config\":{\"point\":{\"terminal_id\":\"") +
                           EscapaTextoJson(terminal) + QStringLiteral("\",\"print_on_terminal\":\"no_ticket\"}}}");
    // A key left by a failed attempt is sent again, so that the provider can recognise the
    // repeated order and does not create a second one.
    if (claveIdempotencia.isEmpty()) claveIdempotencia = GeneraClaveIdempotencia();
    int estado = 0;
    QString respuesta;
    if (!EnviaPeticionPoint(QStringLiteral("POST"), QStringLiteral("/v1/orders"), cuerpo, estado, respuesta, error,
                            claveIdempotencia))
        return false;  // the order may exist: the key is kept for the retry
    return LeeRespuestaInicioPoint(estado, respuesta, idOrden, estadoOrden, error, claveIdempotencia);
}

bool LeeRespuestaInicioPoint(int estadoHttp, const QString& respuesta, QString& idOrden, QString& estadoOrden,
                             QString& error, QString& claveIdempotencia) {
    idOrden.clear();
    estadoOrden.clear();
    error.clear();
    if (!Exitoso(estadoHttp)) {
        error = QStringLiteral("Mercado Pago devolvio HTTP ") + QString::number(estadoHttp) + QStringLiteral(" al iniciar el cobro.");
        // A status outside 2xx closes this attempt, and the next one is sent under a new key.
        claveIdempotencia.clear();
        return false;
    }
    const ValorJson orden = AnalizaJson(respuesta);
    // The provider has accepted the request by now. An unreadable body or a missing id therefore
    // keeps the key: the order may exist, and a retry has to name the same one.
    if (!orden.EsObjeto()) {
        error = QStringLiteral("Respuesta invalida al iniciar el cobro.");
        return false;
    }
    idOrden = MiembroRecortado(orden, "id");
    estadoOrden = MiembroRecortado(orden, "status");
    if (idOrden.isEmpty()) {
        error = QStringLiteral("No se recibio identificador de operacion.");
        return false;
    }
    // The order is known, so the key is spent. Kept, it would make the next charge look like a
    // repeat of this one.
    claveIdempotencia.clear();
    return true;
}

bool IniciaCobroPoint(const QString& terminal, const QString& importe, const QString& referencia, QString& idOrden,
                      QString& estadoOrden, QString& error) {
    // The key is lost on return, so each call asks for a new order. A caller that needs to repeat
    // a failed attempt must use the overload that hands the key back.
    QString clave;
    return IniciaCobroPoint(terminal, importe, referencia, idOrden, estadoOrden, error, clave);
}

bool ConsultaEstadoPoint(const QString& idOrden, QString& estadoOrden, QString& pagoId, QString& tipoMetodo,
                         QString& idMetodo, QString& cuotas, QString& estadoPago, QString& error, Currency& importePagado) {
    // Cleared first, so that an early return leaves nothing of an order queried before.
    estadoOrden.clear();
    pagoId.clear();
    tipoMetodo.clear();
    idMetodo.clear();
    cuotas.clear();
    estadoPago.clear();
    error.clear();
    importePagado = Currency{};
    // A missing token shows the message but does not end the call; the request further down then
    // fails with its own error text.
    if (HayTokenPoint()) {
        InicializaComponentePoint(TokenPoint(), Ajuste(QStringLiteral("Point_Lectores_Caja_") + gCaja.trimmed(), QStringLiteral("DATOS")));
    } else {
        ::MuestraMensajeTemporal(QStringLiteral("Por favor, configure su cuenta de mercado pago, desde configuracion de sistema"),
                                     0, QStringLiteral("ATENCION"), 0);
    }
    if (idOrden.trimmed().isEmpty()) {
        error = QStringLiteral("Falta identificador de operacion.");
        return false;
    }
    int estado = 0;
    QString respuesta;
    // Encoding keeps a "/" or "?" inside the id from changing the path.
    const QString ruta = QStringLiteral("/v1/orders/") + QString::fromLatin1(QUrl::toPercentEncoding(idOrden));
    if (!EnviaPeticionPoint(QStringLiteral("GET"), ruta, QString(), estado, respuesta, error)) return false;
    // Read into a local first: the caller's values are filled only when the whole answer was good.
    EstadoOrdenPoint leido;
    if (!LeeRespuestaEstadoPoint(estado, respuesta, leido, error)) return false;
    estadoOrden = leido.estadoOrden;
    pagoId = leido.pagoId;
    tipoMetodo = leido.tipoMetodo;
    idMetodo = leido.idMetodo;
    cuotas = leido.cuotas;
    estadoPago = leido.estadoPago;
    importePagado = leido.importePagado;
    // With no payment yet the order's state is the whole answer, and the component is not asked.
    if (!leido.hayPago) return true;
    if (PagoTerminal* c = Estado().componente.get()) {
        try {
            c->ConsultaOrden(idOrden);
            const double pagado = c->ImportePagado();
            // The component's figure replaces the provider's only when it is above zero: with 1100
            // from the provider, an answer of 0 leaves 1100.
            if (pagado > 0) importePagado = Currency::DesdeDouble(pagado);
        } catch (...) {
            // The component's failures are ignored: the provider's amount stands.
        }
    }
    return true;
}

bool LeeRespuestaEstadoPoint(int estadoHttp, const QString& respuesta, EstadoOrdenPoint& estado, QString& error) {
    estado = EstadoOrdenPoint{};
    error.clear();
    if (!Exitoso(estadoHttp)) {
        error = QStringLiteral("Mercado Pago devolvio HTTP ") + QString::number(estadoHttp) + QStringLiteral(" al consultar el estado.");
        return false;
    }
    const ValorJson orden = AnalizaJson(respuesta);
    if (!orden.EsObjeto()) {
        error = QStringLiteral("Respuesta invalida al consultar el estado.");
        return false;
    }
    estado.estadoOrden = MiembroRecortado(orden, "status");
    const ValorJson pagos = orden.Item(QStringLiteral("transactions")).Item(QStringLiteral("payments"));
    // An order with no payment list, or an empty one, is still a good answer: the result is true
    // with hayPago false.
    if (!pagos.EsArreglo() || pagos.Count() < 1) return true;
    // One payment is read, even if the order lists several.
    const ValorJson pago = pagos.Item(1);
    if (!pago.EsObjeto()) return true;
    estado.hayPago = true;
    estado.pagoId = MiembroRecortado(pago, "id");
    estado.estadoPago = MiembroRecortado(pago, "status");
    const ValorJson metodo = pago.Item(QStringLiteral("payment_method"));
    estado.tipoMetodo = MiembroRecortado(metodo, "type");
    estado.idMetodo = MiembroRecortado(metodo, "id");
    estado.cuotas = MiembroRecortado(metodo, "installments");
    // The first member present decides, even when its value cannot be read: an unusable
    // paid_amount gives 0 and does not fall through to the next name.
    if (pago.Exists(QStringLiteral("paid_amount"))) estado.importePagado = ImporteDe(pago.Item(QStringLiteral("paid_amount")));
    else if (pago.Exists(QStringLiteral("total_paid_amount"))) estado.importePagado = ImporteDe(pago.Item(QStringLiteral("total_paid_amount")));
    else estado.importePagado = ImporteDe(pago.Item(QStringLiteral("amount")));
    return true;
}

bool CancelaCobroPoint(const QString& /*terminal*/, const QString& idOrden) {
    if (idOrden.trimmed().isEmpty()) return false;
    int estado = 0;
    QString respuesta, error;
    const QString ruta = QStringLiteral("/v1/orders/") + QString::fromLatin1(QUrl::toPercentEncoding(idOrden)) + QStringLiteral("/cancel");
    // Each cancellation goes with a key of its own. False covers both no answer and a refusal, so
    // it does not prove that the charge still stands.
    return EnviaPeticionPoint(QStringLiteral("POST"), ruta, QString(), estado, respuesta, error, GeneraClaveIdempotencia()) &&
           Exitoso(estado);
}

// Gives 1 for processed, 2 for still pending, 3 for failed, expired, rejected or refunded, and 4
// for cancelled in either spelling. Case and outer spaces do not matter.
int ClasificaEstadoPoint(const QString& estado) {
    const QString e = estado.trimmed().toUpper();
    if (e == u"PROCESSED") return 1;
    static const QStringList pendientes = {"CREATED", "PROCESSING", "AT_TERMINAL", "ACTION_REQUIRED", "SCANNED", "IN_PROCESS", "PENDING"};
    if (pendientes.contains(e)) return 2;
    if (e == u"CANCELED" || e == u"CANCELLED") return 4;
    static const QStringList rechazados = {"FAILED", "EXPIRED", "REJECTED", "REFUNDED"};
    if (rechazados.contains(e)) return 3;
    // A state not listed, or an empty one, counts as pending, so it is never taken for a payment
    // or a rejection.
    return 2;
}

void TipoPagoPoint(const QString& tipoMetodo, QString& tipo, QString& subtipo) {
    tipo.clear();
    subtipo.clear();
    const QString t = tipoMetodo.trimmed().toLower();
    if (t == u"credit_card") {
        tipo = QStringLiteral("Tarjeta");
        subtipo = QStringLiteral("Credito");
    } else if (t == u"debit_card") {
        tipo = QStringLiteral("Tarjeta");
        subtipo = QStringLiteral("Debito");
    } else if (t == u"account_money" || t == u"digital_wallet" || t == u"bank_transfer" || t == u"qr") {
        // The subtype stays empty here and in the branches below; only cards have one.
        tipo = QStringLiteral("QR");
    } else if (t.isEmpty()) {
        tipo = QStringLiteral("Point");
    } else {
        // An unknown type is passed on in its original letter case, so it remains readable in the
        // detail.
        tipo = tipoMetodo.trimmed();
    }
}

// Builds the parts from left to right and leaves out the blank ones. A credit_card payment with
// brand visa, 3 instalments, payment 123 and terminal T1 gives "Point|Tarjeta|VISA|Credito|3
// cuotas|Term T1|Pago 123".
QString DetallePagoPoint(const QString& tipoMetodo, const QString& marca, const QString& cuotas, const QString& pagoId,
                         const QString& terminal) {
    QString tipo, subtipo;
    TipoPagoPoint(tipoMetodo, tipo, subtipo);
    QString d = QStringLiteral("Point|") + tipo;
    if (tipo == u"Tarjeta") {
        if (!marca.trimmed().isEmpty()) d += QLatin1Char('|') + marca.trimmed().toUpper();
        if (!subtipo.isEmpty()) d += QLatin1Char('|') + subtipo;
        // Instalments appear only for credit and only above one.
        if (vb::Val(cuotas) > 1 && subtipo == u"Credito") d += QLatin1Char('|') + cuotas.trimmed() + QStringLiteral(" cuotas");
    }
    if (!terminal.trimmed().isEmpty()) d += QStringLiteral("|Term ") + terminal.trimmed();
    if (!pagoId.trimmed().isEmpty()) d += QStringLiteral("|Pago ") + pagoId.trimmed();
    return d;
}

QString ObservacionPoint(const QString& observacion, const QString& detalle) {
    const QString o = observacion.trimmed();
    // An observation of just "1" counts as none. "Mesa 4" with the detail "Point|QR" gives "Mesa 4
    // | Point|QR".
    QString r = (!o.isEmpty() && o != u"1") ? o + QStringLiteral(" | ") + detalle.trimmed() : detalle.trimmed();
    // The cut falls on the end, so a long observation costs the detail its last parts, the payment
    // id first.
    return r.left(200);
}

// Both the audit rows and the search for a stored charge build their text here, so they begin
// alike. The cut at 255 takes from the end and leaves that beginning whole.
QString TextoEventoPoint(const QString& evento) { return (QStringLiteral("Mercado Pago Point - ") + evento).left(255); }

void RegistraEventoPoint(const QString& tc, const QString& idComprobante, const QString& evento,
                         const QString& codigoMedio, bool esError) {
    // A document that has no id yet is recorded under "0".
    const QString id = idComprobante.trimmed().isEmpty() ? QStringLiteral("0") : idComprobante;
    RegistraAccionCpte(tc, id, QStringLiteral("0"), true, false, false, TextoEventoPoint(evento), codigoMedio.trimmed().left(15), esError);
}

// Same texts and limits as RegistraEventoPoint, but the statement is handed back for the caller to
// run within its own transaction.
QString SentenciaEventoPoint(const QString& tc, const QString& idComprobante, const QString& evento, const QString& codigoMedio) {
    const QString id = idComprobante.trimmed().isEmpty() ? QStringLiteral("0") : idComprobante;
    return SentenciaAccionCpte(tc, id, QStringLiteral("0"), true, false, TextoEventoPoint(evento), codigoMedio.trimmed().left(15));
}
