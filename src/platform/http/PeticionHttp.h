#pragma once
// One synchronous HTTP request on Qt Network, as the program's web-service calls need it:
// method, address, headers, body and time-outs; it waits in a local event loop that takes no
// user input, so the window that asked stays as it is until the answer or a time-out. TLS
// peer verification is always on; extra trusted certificates may be added (tests). Bodies
// travel as UTF-8 and the answer is read as UTF-8. Nothing of the request is logged.
#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <utility>

namespace http {

struct Esperas {
    int resolucionMs = 5000;
    int conexionMs = 5000;
    int envioMs = 10000;
    int recepcionMs = 20000;  // without any data arriving
};

struct Peticion {
    QByteArray metodo;
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> cabeceras;  // sent in this order
    QString cuerpo;                                      // not sent when empty
    Esperas esperas;
    QList<QSslCertificate> certificadosConfiables;       // besides the system's
};

struct Respuesta {
    bool recibida = false;  // an HTTP answer came back, whatever its status
    int estado = 0;
    QString texto;
    QString error;  // why no answer came back
};

Respuesta Envia(const Peticion& peticion);

}  // namespace http
