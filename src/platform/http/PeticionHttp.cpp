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

}  // namespace

Respuesta Envia(const Peticion& p) {
    Respuesta r;
    QNetworkAccessManager red;
    red.setAutoDeleteReplies(false);
    QNetworkRequest req(p.url);
    for (const auto& [nombre, valor] : p.cabeceras) req.setRawHeader(nombre, valor);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!p.certificadosConfiables.isEmpty()) tls.addCaCertificates(p.certificadosConfiables);
    req.setSslConfiguration(tls);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    const QByteArray cuerpo = p.cuerpo.toUtf8();
    QNetworkReply* respuesta = red.sendCustomRequest(req, p.metodo, cuerpo);
    QEventLoop espera;
    QTimer reloj;
    reloj.setSingleShot(true);
    bool agotado = false;
    // Until the request has gone out: name resolution, connection and sending; afterwards the
    // receiving time-out counts from the last data that arrived.
    reloj.start(p.esperas.resolucionMs + p.esperas.conexionMs + p.esperas.envioMs);
    QObject::connect(respuesta, &QNetworkReply::requestSent, &reloj, [&] { reloj.start(p.esperas.recepcionMs); });
    QObject::connect(respuesta, &QNetworkReply::metaDataChanged, &reloj, [&] { reloj.start(p.esperas.recepcionMs); });
    QObject::connect(respuesta, &QNetworkReply::downloadProgress, &reloj, [&] { reloj.start(p.esperas.recepcionMs); });
    QObject::connect(&reloj, &QTimer::timeout, &espera, [&] {
        agotado = true;
        respuesta->abort();
    });
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    if (!respuesta->isFinished()) espera.exec(QEventLoop::ExcludeUserInputEvents);
    reloj.stop();

    const QVariant estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (agotado) {
        r.error = QStringLiteral("Se agotó el tiempo de espera de la operación");
    } else if (estado.isValid() && (respuesta->error() == QNetworkReply::NoError ||
                                    (respuesta->error() >= QNetworkReply::ContentAccessDenied && respuesta->error() < QNetworkReply::ProtocolUnknownError) ||
                                    respuesta->error() >= QNetworkReply::InternalServerError)) {
        // An answer with an HTTP status, whatever it is: the caller judges it.
        r.recibida = true;
        r.estado = estado.toInt();
        r.texto = QString::fromUtf8(respuesta->readAll());
    } else {
        r.error = DescripcionError(respuesta->error(), respuesta->errorString());
    }
    delete respuesta;
    return r;
}

}  // namespace http
