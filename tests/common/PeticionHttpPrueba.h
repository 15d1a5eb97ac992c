#pragma once
// What the tests' fake HTTPS servers share: listening on 127.0.0.1 with a test certificate,
// accepting connections, and reading each request off a connection's buffer once it is whole
// (method, path, headers in order, body by its Content-Length).
#include <QByteArray>
#include <QList>
#include <functional>
#include <utility>

class QObject;
class QSslServer;
class QSslSocket;

struct PeticionHttpPrueba {
    QByteArray metodo;
    QByteArray ruta;
    QList<std::pair<QByteArray, QByteArray>> cabeceras;  // in the order received
    QByteArray cuerpo;
    QByteArray Cabecera(const QByteArray& nombre) const;
    bool TieneCabecera(const QByteArray& nombre) const;
};

// Takes the first whole request off `buffer`; false, the buffer untouched, while incomplete.
bool TomaPeticionHttp(QByteArray& buffer, PeticionHttpPrueba& p);

// Listens on 127.0.0.1 (any free port) with the PEM certificate and key; each new connection
// becomes a child of `dueno`, `lee` runs as its data arrives and `cerrada` before it is deleted.
void EscuchaHttps(QSslServer& servidor, const QByteArray& certificado, const QByteArray& clave, QObject* dueno,
                  std::function<void(QSslSocket*)> lee, std::function<void(QSslSocket*)> cerrada);
