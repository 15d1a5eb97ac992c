#pragma once
// The shared test server (ZELQUOR_PG) given a certificate of its own for 127.0.0.1, signed by
// nobody but itself, and TLS turned on while the object lives; a second certificate of another
// authority for the refusals. Test programs run as parallel processes on that one server: the
// object holds a lock of the server for its life, so one test at a time turns TLS on and off.
#include <QString>
#include <QTemporaryDir>

#include "access/Conexion.h"
#include "common/BaseDePrueba.h"

class ServidorTls {
public:
    ServidorTls() = default;
    ~ServidorTls();
    ServidorTls(const ServidorTls&) = delete;
    ServidorTls& operator=(const ServidorTls&) = delete;

    // Why it cannot be had here (no openssl, no writable server folder); empty when it can.
    static QString Falta();
    // Makes the certificates and turns TLS on; false when it could not (the test is failed).
    bool Enciende(const ParametrosConexion& servidor);
    // TLS off again, as the other tests find the server; false when the server did not take it.
    bool Apaga();

    // The server's certificate, which is its own authority's; another authority's.
    QString Autoridad() const { return dir_.filePath(QStringLiteral("servidor.crt")); }
    QString OtraAutoridad() const { return dir_.filePath(QStringLiteral("otra.crt")); }

private:
    bool Certificado(const QString& nombreArchivo) const;
    bool EsperaSsl(bool encendido) const;
    void Admin(const QStringList& sentencias) const;

    QString openssl_, datosServidor_, nombre_;
    ParametrosConexion servidor_;
    QTemporaryDir dir_;
    int cerrojo_ = -1;
    bool configurado_ = false;
};

// A test database on the server (PostgreSQL only), with the server's TLS on for the test.
class BaseConTls : public BaseDePrueba {
protected:
    void SetUp() override;
    ServidorTls tls;
};
