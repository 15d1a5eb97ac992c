#pragma once
// A plain HTTP service on 127.0.0.1 for the outside lookups: GET answers by path (the query
// left aside), 404 with an empty body for any other path; every request target is recorded
// as it arrived, query included.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

class ServicioHttpFalso : public QObject {
public:
    ServicioHttpFalso() {
        servidor.listen(QHostAddress::LocalHost, 0);
        connect(&servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    buffer[s] += s->readAll();
                    if (buffer[s].indexOf("\r\n\r\n") < 0) return;
                    const QByteArray destino = buffer.take(s).split(' ').value(1);
                    rutas << destino;
                    const auto r = respuestas.value(destino.split('?').value(0), {404, QByteArray()});
                    s->write("HTTP/1.1 " + QByteArray::number(r.first) + " X\r\nContent-Length: " +
                             QByteArray::number(r.second.size()) + "\r\nConnection: close\r\n\r\n" + r.second);
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // "http://127.0.0.1:PORT" followed by the path given.
    QString Direccion(const QString& ruta = QString()) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(servidor.serverPort()) + ruta;
    }
    // The targets asked whose path starts so.
    int Pedidos(const QByteArray& inicio) const {
        int n = 0;
        for (const QByteArray& r : rutas) n += r.startsWith(inicio) ? 1 : 0;
        return n;
    }
    QTcpServer servidor;
    QHash<QByteArray, std::pair<int, QByteArray>> respuestas;  // path -> status, body
    QHash<QTcpSocket*, QByteArray> buffer;
    QList<QByteArray> rutas;
};

// A port on 127.0.0.1 nobody listens on.
inline quint16 PuertoCerrado() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 puerto = s.serverPort();
    s.close();
    return puerto;
}
