#pragma once
// A mail server for the tests on 127.0.0.1: speaks enough SMTP for libcurl (EHLO, STARTTLS,
// AUTH PLAIN/LOGIN, MAIL, RCPT, DATA, RSET, QUIT), in clear, with STARTTLS offered, or in TLS
// from the start, with the test certificate of tests/fixtures/fiscalws (127.0.0.1, signed by
// the test authority). It keeps every session: the commands, whether TLS was on when each came,
// the login given and the messages taken. It runs on the test's thread: the sending under test
// waits on a local event loop, so the server answers while it waits.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QSslSocket;

class ServidorSmtpFalso : public QTcpServer {
    Q_OBJECT
public:
    enum class Modo { Plano, StartTls, TlsDirecto };
    explicit ServidorSmtpFalso(Modo modo, QObject* parent = nullptr);

    QString Puerto() const { return QString::number(serverPort()); }
    // The test authority that signed the server's certificate.
    static QString Autoridad();

    struct Comando {
        QByteArray linea;  // as received (AUTH lines included)
        bool cifrado = false;
    };
    struct Mensaje {
        QString desde;
        QStringList para;
        QByteArray datos;  // the message as sent, dot-stuffing undone
    };
    struct Sesion {
        QList<Comando> comandos;
        QString usuario, clave;  // the login given
        bool autenticado = false;
        QList<Mensaje> mensajes;
    };
    QList<Sesion> sesiones;
    QList<Mensaje> Mensajes() const;
    // Every byte received, in clear or not, in order: to look for what must never cross in clear.
    QByteArray RecibidoEnClaro() const { return enClaro_; }

    // Behaviour.
    bool rechazaLogin = false;           // 535 to every AUTH
    QSet<QString> rechazados;            // 550 to RCPT TO of these addresses
    bool ofreceAuth = true;
    // Not empty: the reply to the end of a message's data, which then is refused and not kept
    // (lines joined by CR LF for a reply of several lines, "554-...\r\n554 ...").
    QByteArray rechazoDatos;
    // Not empty: the greeting in place of "220", a server that refuses this client at once.
    QByteArray rechazoSaludo;

private:
    void incomingConnection(qintptr descriptor) override;
    void Lee(QSslSocket* s);
    void Atiende(QSslSocket* s, const QByteArray& linea);
    void Responde(QSslSocket* s, const QByteArray& texto);

    struct Estado {
        int sesion = 0;
        QByteArray buffer;
        bool enDatos = false;
        QByteArray datos;
        Mensaje actual;
        QByteArray authPendiente;  // "PLAIN", "LOGIN-U", "LOGIN-P"
    };
    Modo modo_;
    QHash<QSslSocket*, Estado> estados_;
    QByteArray enClaro_;
};
