#pragma once
// The provincial agency's perception-rate service as the tests start it: HTTPS on 127.0.0.1
// with the test certificate of tests/fixtures/fiscalws. It reads the multipart form, checks
// user, password and that the file's name carries the MD5 of its text, and answers the rate
// of the CUIT asked, the agency's error for an unknown taxpayer or bad credentials, a server
// error, or holds its answer (the client times out). Every request is kept, as read.
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslServer>
#include <QString>
#include <functional>

#include "common/PeticionHttpPrueba.h"

class QSslSocket;

class RentasFalso : public QObject {
    Q_OBJECT
public:
    struct Parte {
        QString nombre;     // form field
        QString archivo;    // file name, when the part is a file
        QString tipo;       // its Content-Type
        QByteArray valor;
    };
    struct Peticion : PeticionHttpPrueba {
        QList<Parte> partes;  // in the order sent; empty when the form did not read
        QString Valor(const QString& campo) const;
        const Parte* Busca(const QString& campo) const;
    };
    enum class Modo { Responde, ErrorServidor, Retiene };

    // `certificado`: "servidor" (signed by the test authority) or "ajeno" (self-signed).
    explicit RentasFalso(const QString& certificado = QStringLiteral("servidor"), QObject* parent = nullptr);
    QString Direccion() const;  // https://127.0.0.1:port/DomicilioElectronico/dfeServicioConsulta.do

    QString usuario = QStringLiteral("20111111112");
    QString clave = QStringLiteral("cl'ave");
    QHash<QString, QString> alicuotas;  // rate text by CUIT
    Modo modo = Modo::Responde;
    QList<Peticion> peticiones;
    // Runs as each request arrives, before the answer (what the client shows meanwhile).
    std::function<void()> alRecibir;

private:
    void Lee(QSslSocket* s);
    QByteArray Atiende(const Peticion& p, int& estado) const;
    QSslServer servidor_;
    QHash<QSslSocket*, QByteArray> buffers_;
};
