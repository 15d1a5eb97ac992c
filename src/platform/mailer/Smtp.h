#pragma once
// Sending one mail over SMTP with libcurl. Port 465 speaks TLS from the start ("smtps"); any
// other port starts in clear and must switch to TLS (STARTTLS) before it logs in, so a password
// never crosses the network in clear: a server that can't is refused before anything is sent.
// The server's certificate and name are always checked. The call waits on a local event loop
// while a worker thread talks to the server, so the program's other sockets keep being served.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mailer {

struct ServidorSmtp {
    QString host;
    QString puerto;   // as configured: a number 1..65535
    QString usuario;  // empty: no login
    QString clave;    // never logged, never shown
};

// Error numbers, as the send window reports them.
inline constexpr long long kErrorDatosCuenta = 3749;           // the account's settings can't be used
inline constexpr long long kErrorSinConexion = -2147220973;    // no connection to the server
inline constexpr long long kErrorFaltanDatos = -2147220979;    // no sender
inline constexpr long long kErrorRechazado = -2147220975;      // the server refused the login or an address
inline constexpr long long kErrorSinCifrado = -2147220900;     // the server offers no encrypted connection

struct ResultadoSmtp {
    long long numero = 0;  // 0: sent
    QString descripcion;
    bool Ok() const { return numero == 0; }
};

// Bounds of every sending.
inline constexpr long kSegundosConexion = 30;
inline constexpr long kSegundosTotal = 300;

ResultadoSmtp EnviaSmtp(const ServidorSmtp& servidor, const QString& remitente, const QStringList& destinatarios,
                        const QByteArray& mensaje);

// An address the envelope can carry: local@domain in printable ASCII (no server is asked for
// UTF-8 addresses), with no blank, bracket, quote or backslash.
bool DireccionUsable(const QString& direccion);

// Certificate authorities trusted besides the system's (a PEM file); empty: the system's only.
void FijaAutoridadesSmtp(const QString& archivoPem);

}  // namespace mailer
