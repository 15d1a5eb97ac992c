#pragma once
// The tax authority's web services as the tests start them: HTTPS servers on 127.0.0.1 with
// the test certificates of tests/fixtures/fiscalws, answering SOAP like the real ones. The
// login service checks the CMS signature against the test authority before it gives a
// ticket; the invoicing service keeps last numbers and authorised vouchers and approves,
// rejects or observes as told; the register answers the taxpayers it was given. Each keeps
// the requests it received, and any can be told to hold its answer (the client times out) or
// cut the connection.
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslServer>
#include <QString>
#include <QStringList>

#include "common/PeticionHttpPrueba.h"
#include "platform/fiscalws/Soap.h"

class QSslSocket;

class ServidorSoapFalso : public QObject {
    Q_OBJECT
public:
    struct Peticion : PeticionHttpPrueba {
        QByteArray accion;  // SOAPAction, without quotes
        fiscalws::Nodo xml;  // the envelope read back
        // Text of the first element so named in the request; empty when absent.
        QString Valor(const QString& elemento) const;
        // Every element so named, each as the texts of its children by name.
        QList<QHash<QString, QString>> Grupos(const QString& elemento) const;
    };
    enum class Falla { Retiene, Corta };

    // `certificado`: "servidor" (signed by the test authority) or "ajeno" (self-signed).
    explicit ServidorSoapFalso(const QString& certificado = QStringLiteral("servidor"), QObject* parent = nullptr);
    QString Direccion(const QString& ruta) const;  // https://127.0.0.1:port + ruta
    static QString Fixture(const QString& nombre);  // path of a file of tests/fixtures/fiscalws

    QList<Peticion> peticiones;
    // Applied to the next requests, one each, in order: the request is carried out and its
    // answer held back, or the connection is cut half-way through the answer.
    QList<Falla> fallas;
    // The requests whose SOAP action ends so are carried out and their answers held, the
    // connection left open (a desk waiting for the answer of one request, whatever it asked
    // before).
    QByteArray retieneAccion;

protected:
    // The answer's body (an envelope) for a request; `estado` starts at 200.
    virtual QByteArray Atiende(const Peticion& p, int& estado) = 0;
    static QByteArray Sobre(const QString& cuerpo);
    static QByteArray Fault(const QString& codigo, const QString& texto, int& estado);
    static QString X(const QString& texto);  // escaped for XML text

private:
    void Lee(QSslSocket* s);
    QSslServer servidor_;
    QHash<QSslSocket*, QByteArray> buffers_;
};

// loginCms: verifies the signed request (CMS_verify against the test authority) and answers a
// ticket for its service.
class LoginFalso : public ServidorSoapFalso {
    Q_OBJECT
public:
    using ServidorSoapFalso::ServidorSoapFalso;
    QString token = QStringLiteral("TOKEN-PRUEBA");
    QString sign = QStringLiteral("SIGN-PRUEBA");
    QString expiracion = QStringLiteral("2126-01-01T00:00:00.000-03:00");
    // The login requests whose signature verified, as signed.
    QStringList trasVerificados;

protected:
    QByteArray Atiende(const Peticion& p, int& estado) override;
};

// The invoicing service: FEDummy, FECompUltimoAutorizado, FECAESolicitar, FECompConsultar.
class FacturacionFalsa : public ServidorSoapFalso {
    Q_OBJECT
public:
    using ServidorSoapFalso::ServidorSoapFalso;
    enum class Resolucion { Aprueba, Rechaza, Observa };
    QString token = QStringLiteral("TOKEN-PRUEBA");
    QString sign = QStringLiteral("SIGN-PRUEBA");
    Resolucion resolucion = Resolucion::Aprueba;
    // The first voucher's CAE; each later one gets the next number, unless repiteCae.
    QString cae = QStringLiteral("71234567890123");
    bool repiteCae = false;
    QString vencimientoCae = QStringLiteral("20261225");
    // Faults of a service that can't be trusted: the answer speaks of another number, or
    // carries this CAE; the query gives this total back.
    long long numeroRespondido = 0;
    QString caeRespondido;
    QString totalConsultado;
    // Vouchers another desk got authorised right after each one this service authorises.
    long long otrosAutorizados = 0;
    // Last number by "type/point of sale"; none means 0.
    QHash<QString, long long> ultimos;
    struct Autorizado {
        QString cae, vencimiento, fecha, total, docTipo, docNro;
    };
    // Authorised vouchers by "type/point of sale/number".
    QHash<QString, Autorizado> autorizados;

protected:
    QByteArray Atiende(const Peticion& p, int& estado) override;
};

// personaServiceA5 getPersona.
class PadronFalso : public ServidorSoapFalso {
    Q_OBJECT
public:
    using ServidorSoapFalso::ServidorSoapFalso;
    struct Persona {
        QString razonSocial, apellido, nombre;
        QString direccion, localidad, provincia, codigoPostal;
        QList<int> impuestos;      // ids of the general regime's taxes (30 VAT, 32 exempt...)
        bool monotributo = false;  // in the simplified regime
    };
    QString token = QStringLiteral("TOKEN-PRUEBA");
    QString sign = QStringLiteral("SIGN-PRUEBA");
    QHash<QString, Persona> personas;  // by tax id
    // The next request is answered with a fault that is not about the person.
    bool fallaInterna = false;

protected:
    QByteArray Atiende(const Peticion& p, int& estado) override;
};

// The invoicing service's address on a local port nobody listens on.
QString DireccionFacturacionCerrada();
