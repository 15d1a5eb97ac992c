#pragma once
// The program's link to the payment provider's card terminals: which payment means are charged
// on a terminal, the terminals of a cash box, creating, querying and cancelling an order of the
// provider's web API, and the texts the payment line and the document audit keep. Routines
// return their failures as texts; none shows a message but the missing-token notice of the
// status query. The access token (setting Point_Token of group "Mercado_Pago") goes only into
// the request's Authorization header and the terminal component; it never reaches a message,
// an audit row, a log or an error text.
#include <QList>
#include <QSslCertificate>
#include <QString>

#include "platform/Currency.h"
#include "platform/http/PeticionHttp.h"

bool HayTokenPoint();
bool EsMedioPagoPoint(const QString& codigo);
QString LectoresPointCaja(const QString& caja);
void InicializaComponentePoint(const QString& token, const QString& terminales);

// Creates the order. claveIdempotencia: empty asks for a new key; the key used comes back
// while the outcome of the create is unknown (no answer, or an answer that could not be read),
// so a retry sends it again and the provider cannot make a second order; it comes back empty
// when the order was created or plainly refused.
bool IniciaCobroPoint(const QString& terminal, const QString& importe, const QString& referencia, QString& idOrden,
                      QString& estadoOrden, QString& error, QString& claveIdempotencia);
bool IniciaCobroPoint(const QString& terminal, const QString& importe, const QString& referencia, QString& idOrden,
                      QString& estadoOrden, QString& error);
bool ConsultaEstadoPoint(const QString& idOrden, QString& estadoOrden, QString& pagoId, QString& tipoMetodo,
                         QString& idMetodo, QString& cuotas, QString& estadoPago, QString& error, Currency& importePagado);
bool CancelaCobroPoint(const QString& terminal, const QString& idOrden);

// The provider's answers read into the program's values, apart from sending the requests.
// The create answer: true with the order's id; the idempotency key is emptied when the outcome
// is known (created, or refused by its status) and kept when the answer could not be read.
bool LeeRespuestaInicioPoint(int estadoHttp, const QString& respuesta, QString& idOrden, QString& estadoOrden,
                             QString& error, QString& claveIdempotencia);
// The status answer: the order's state and its first payment, if any. Texts come trimmed.
struct EstadoOrdenPoint {
    QString estadoOrden, pagoId, tipoMetodo, idMetodo, cuotas, estadoPago;
    Currency importePagado;
    bool hayPago = false;
};
bool LeeRespuestaEstadoPoint(int estadoHttp, const QString& respuesta, EstadoOrdenPoint& estado, QString& error);
// 1 approved, 2 pending, 3 rejected, 4 cancelled.
int ClasificaEstadoPoint(const QString& estado);
QString FormateaImportePoint(Currency importe);
QString GeneraClaveIdempotencia();
void TipoPagoPoint(const QString& tipoMetodo, QString& tipo, QString& subtipo);
QString DetallePagoPoint(const QString& tipoMetodo, const QString& marca, const QString& cuotas, const QString& pagoId,
                         const QString& terminal);
QString ObservacionPoint(const QString& observacion, const QString& detalle);
void RegistraEventoPoint(const QString& tc, const QString& idComprobante, const QString& evento,
                         const QString& codigoMedio, bool esError);
// The audit row's text of an event, and its statement for a caller's transaction.
QString TextoEventoPoint(const QString& evento);
QString SentenciaEventoPoint(const QString& tc, const QString& idComprobante, const QString& evento, const QString& codigoMedio);
bool EnviaPeticionPoint(const QString& metodo, const QString& ruta, const QString& cuerpo, int& estadoHttp,
                        QString& respuesta, QString& error, const QString& claveIdempotencia = QString());
QString EscapaTextoJson(const QString& texto);

// Where the provider is reached: its address (default https://api.mercadopago.com), further
// trusted certificates and the time-outs. Tests point it at their own server; the program
// never changes it.
struct ProveedorPoint {
    QString direccion = QStringLiteral("https://api.mercadopago.com");
    QList<QSslCertificate> certificados;
    http::Esperas esperas;
};
void FijaProveedorPoint(const ProveedorPoint& proveedor);
const ProveedorPoint& ProveedorPointActual();

// Provider, component object and key generator back to their start.
void ReiniciaPagoPoint();
