#pragma once
// A payment provider the tests start: an HTTPS server on 127.0.0.1 with the test certificate of
// tests/fixtures/pagos, answering the provider's order paths (create, query, cancel) with its
// JSON shapes. It keeps orders, checks the bearer token and the idempotency keys (one order per
// key), plays each order's scripted states and, on demand, HTTP errors, invalid JSON, slow,
// cut or missing answers.
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslServer>
#include <QStringList>
#include <functional>

#include "common/PeticionHttpPrueba.h"

class QSslSocket;

class ProveedorFalso : public QObject {
    Q_OBJECT
public:
    using Peticion = PeticionHttpPrueba;
    // One state of an order as a query answers it: the order's status and the members of its
    // first payment (none when empty).
    struct Estado {
        QString orden;
        QJsonObject pago;
    };
    struct Orden {
        QString id;
        QString clave;
        QJsonObject cuerpo;  // as created
        QList<Estado> estados;  // each query takes the first; the last one stays
        bool cancelada = false;
    };
    // CreaSinResponder: the request is carried out (an order is made) but no answer is sent.
    enum class Falla { Http, JsonInvalido, Lenta, Cortada, SinRespuesta, Cierra, CreaSinResponder };
    struct Guion {
        Falla falla;
        int estado = 500;
        QByteArray cuerpo;
        int demoraMs = 0;
    };

    explicit ProveedorFalso(const QString& token, QObject* parent = nullptr);
    QString Direccion() const;  // https://127.0.0.1:port
    static QList<QSslCertificate> CertificadoConfiable();

    // The states the next orders created will go through.
    QList<Estado> estadosNuevas = {{QStringLiteral("processed"), {}}};
    // Applied to the next requests, one each, in order.
    QList<Guion> fallas;
    QList<Peticion> peticiones;
    // Called as each request arrives, before it is answered.
    std::function<void(const Peticion&)> alRecibir;
    QList<Orden> ordenes;
    Orden* Busca(const QString& id);
    int Cuenta(const QByteArray& metodo, const QByteArray& prefijoRuta) const;

private:
    void Lee(QSslSocket* s);
    void Atiende(QSslSocket* s, const Peticion& p);
    void Responde(QSslSocket* s, int estado, const QByteArray& cuerpo);
    bool mudo_ = false;
    QJsonObject Json(const Orden& o, const Estado& e) const;

    QSslServer servidor_;
    QString token_;
    QHash<QSslSocket*, QByteArray> buffers_;
    QList<QSslSocket*> colgados_;
};
