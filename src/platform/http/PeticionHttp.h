#pragma once
// One synchronous HTTP request on Qt Network, as the program's web-service calls need it:
// method, address, headers, body and time-outs; it waits in a local event loop that takes no
// user input, so the window that asked stays as it is until the answer or a time-out. TLS
// peer verification is always on; extra trusted certificates may be added (tests), or given as
// the only ones a service is trusted by. Bodies
// travel as UTF-8; the answer comes as UTF-8 text and as its bytes. Nothing of the request
// is logged.
// A redirect is followed only to the same scheme, host and port, so the headers (a bearer
// token) never reach another server; the whole request has one deadline that arriving data
// does not extend, and an answer larger than its cap is cut off and refused.
#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <utility>

namespace http {

// The answer size cap when the settings give none.
inline constexpr qint64 kLimiteRespuestaPorDefecto = 1024 * 1024;

struct Esperas {
    int resolucionMs = 5000;
    int conexionMs = 5000;
    int envioMs = 10000;
    int recepcionMs = 20000;  // without any data arriving
    int totalMs = 40000;      // the whole request, however the data trickles in
};

struct Peticion {
    QByteArray metodo;
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> cabeceras;  // sent in this order
    QString cuerpo;                                      // not sent when empty
    Esperas esperas;
    QList<QSslCertificate> certificadosConfiables;       // besides the system's
    bool soloConfiables = false;  // trust those alone, never the system's (a service with its own authority)
    qint64 limiteRespuesta = kLimiteRespuestaPorDefecto;  // bytes of the answer's body
};

struct Respuesta {
    bool recibida = false;  // an HTTP answer came back, whatever its status
    int estado = 0;
    QString texto;      // the body read as UTF-8
    QByteArray bytes;   // the body as it came (a picture, a file)
    QString error;  // why no answer came back
    bool sinConexion = false;  // no connection to the server could be made (nothing was sent)
};

Respuesta Envia(const Peticion& peticion);

// True when the redirect keeps scheme, host and port (default ports made explicit).
bool MismoOrigen(const QUrl& a, const QUrl& b);

}  // namespace http
