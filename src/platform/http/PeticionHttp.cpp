/*
 * Sends one HTTP request and blocks the caller on a local event loop until it ends. Handlers on
 * the reply and two timers watch it meanwhile; one that has to stop it records the reason in a
 * local variable and aborts, which finishes the reply and so leaves the loop. Afterwards those
 * reasons are judged first, then the reply's own status and error, to give either an answer or an
 * error text. The network manager lives for one call, so no connection or cookie is carried over
 * to the next.
 */
#include "platform/http/PeticionHttp.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace http {

namespace {

QString DescripcionError(QNetworkReply::NetworkError e, const QString& deQt) {
    switch (e) {
        case QNetworkReply::ConnectionRefusedError: return QStringLiteral("No se pudo establecer conexión con el servidor");
        case QNetworkReply::HostNotFoundError: return QStringLiteral("No se pudo resolver el nombre del servidor");
        case QNetworkReply::RemoteHostClosedError: return QStringLiteral("El servidor cerró la conexión");
        case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("Error en la conexión segura: ") + deQt;
        default: return deQt;
    }
}

int PuertoEfectivo(const QUrl& u) {
    const QString esquema = u.scheme().toLower();
    return u.port(esquema == QLatin1String("https") ? 443 : esquema == QLatin1String("http") ? 80 : -1);
}

}  // namespace

bool MismoOrigen(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           PuertoEfectivo(a) == PuertoEfectivo(b);
}

Respuesta Envia(const Peticion& p) {
    Respuesta r;
    QNetworkAccessManager red;
    // The reply is deleted by hand at the end, once its status, error and remaining bytes have
    // been read.
    red.setAutoDeleteReplies(false);
    QNetworkRequest req(p.url);
    for (const auto& [nombre, valor] : p.cabeceras) req.setRawHeader(nombre, valor);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Setting the list also stops the system's authorities from being loaded on demand.
    if (p.soloConfiables) tls.setCaCertificates(p.certificadosConfiables);
    else if (!p.certificadosConfiables.isEmpty()) tls.addCaCertificates(p.certificadosConfiables);
    req.setSslConfiguration(tls);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Each redirect is judged below: the headers carry the caller's credentials.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    req.setMaximumRedirectsAllowed(5);

    const QByteArray cuerpo = p.cuerpo.toUtf8();
    QNetworkReply* respuesta = red.sendCustomRequest(req, p.metodo, cuerpo);
    QEventLoop espera;
    QTimer reloj;
    reloj.setSingleShot(true);
    QTimer plazo;
    plazo.setSingleShot(true);
    // After an abort Qt reports just a cancelled operation, whoever caused it; these variables
    // keep the real reason.
    bool agotado = false;
    bool excedida = false;
    QUrl redireccionAjena;
    QByteArray recibido;
    // Until the request has gone out: name resolution, connection and sending; afterwards the
    // receiving time-out counts from the last data that arrived. The overall deadline is never
    // restarted, so a server that trickles bytes cannot hold the desk.
    reloj.start(p.esperas.resolucionMs + p.esperas.conexionMs + p.esperas.envioMs);
    plazo.start(p.esperas.totalMs);
    const auto vence = [&] {
        agotado = true;
        respuesta->abort();
    };
    QObject::connect(respuesta, &QNetworkReply::requestSent, &reloj, [&] { reloj.start(p.esperas.recepcionMs); });
    QObject::connect(respuesta, &QNetworkReply::downloadProgress, &reloj, [&] { reloj.start(p.esperas.recepcionMs); });
    QObject::connect(&reloj, &QTimer::timeout, &espera, vence);
    QObject::connect(&plazo, &QTimer::timeout, &espera, vence);
    // Under the policy set above, a redirect is followed only once redirectAllowed is emitted. The
    // target is compared with the address first asked for, not with the previous hop, so a chain
    // can't drift away step by step.
    QObject::connect(respuesta, &QNetworkReply::redirected, &espera, [&](const QUrl& destino) {
        if (MismoOrigen(p.url, destino)) {
            emit respuesta->redirectAllowed();
            return;
        }
        redireccionAjena = destino;
        respuesta->abort();
    });
    QObject::connect(respuesta, &QNetworkReply::metaDataChanged, &espera, [&] {
        reloj.start(p.esperas.recepcionMs);
        // A declared length over the cap ends the transfer before the body is read. A missing or
        // understated length is caught by the count in the next handler.
        const QVariant largo = respuesta->header(QNetworkRequest::ContentLengthHeader);
        if (largo.isValid() && largo.toLongLong() > p.limiteRespuesta) {
            excedida = true;
            respuesta->abort();
        }
    });
    // Read as it arrives and counted: an answer over the cap is never held whole.
    QObject::connect(respuesta, &QNetworkReply::readyRead, &espera, [&] {
        if (excedida) return;
        // Asks for at most one byte beyond the cap, enough to prove the excess: with a cap of 1000
        // and 990 bytes held it reads up to 11, so 1000 in total passes and 1001 does not.
        recibido += respuesta->read(p.limiteRespuesta + 1 - recibido.size());
        if (recibido.size() > p.limiteRespuesta) {
            excedida = true;
            recibido.clear();
            respuesta->abort();
        }
    });
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // A reply that has already finished won't signal again, so the loop must not be entered for
    // it. Leaving user input out keeps a click from starting another operation while this one
    // waits; timers and network go on working.
    if (!respuesta->isFinished()) espera.exec(QEventLoop::ExcludeUserInputEvents);
    reloj.stop();
    plazo.stop();
    // Picks up bytes that arrived after the last readyRead, under the same cap. An aborted reply
    // is skipped, as its content is not going to be used.
    if (!excedida && !agotado && redireccionAjena.isEmpty()) {
        recibido += respuesta->read(p.limiteRespuesta + 1 - recibido.size());
        excedida = recibido.size() > p.limiteRespuesta;
    }

    // A status alone doesn't make an answer. A 404 or a 500 carries an error from Qt's content or
    // server range and counts as received, but a connection lost halfway through a 200 carries a
    // network error and ends in the last branch, so a truncated body is never passed on as
    // complete.
    const QVariant estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The recorded reasons go before the status because an aborted reply may already hold a valid
    // one, such as 200. The foreign address is shown without user, query or fragment, which could
    // carry private data.
    if (!redireccionAjena.isEmpty()) {
        r.error = QStringLiteral("El servidor redirigió la petición a otro destino: ") +
                  redireccionAjena.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    } else if (excedida) {
        r.error = QStringLiteral("La respuesta del servidor supera el tamaño máximo permitido (") +
                  QString::number(p.limiteRespuesta) + QStringLiteral(" bytes)");
    } else if (agotado) {
        r.error = QStringLiteral("Se agotó el tiempo de espera de la operación");
    } else if (estado.isValid() && (respuesta->error() == QNetworkReply::NoError ||
                                    (respuesta->error() >= QNetworkReply::ContentAccessDenied && respuesta->error() < QNetworkReply::ProtocolUnknownError) ||
                                    // Qt files a 400 answer among the protocol errors; it is an answer all the same.
                                    respuesta->error() == QNetworkReply::ProtocolInvalidOperationError ||
                                    respuesta->error() >= QNetworkReply::InternalServerError)) {
        // An answer with an HTTP status, whatever it is: the caller judges it.
        r.recibida = true;
        r.estado = estado.toInt();
        // The text assumes UTF-8; the untouched bytes go along for content that isn't.
        r.texto = QString::fromUtf8(recibido);
        r.bytes = recibido;
    } else {
        r.error = DescripcionError(respuesta->error(), respuesta->errorString());
        // Set for a refused connection alone; a time-out or an unresolved name doesn't count as
        // one.
        r.sinConexion = respuesta->error() == QNetworkReply::ConnectionRefusedError;
    }
    delete respuesta;
    return r;
}

}  // namespace http
