#pragma once
// Client of the tax authority's authentication service (WSAA): it writes the login ticket
// request (TRA), signs it as CMS SignedData with the holder's certificate and key, sends it to
// loginCms and reads the access ticket back (token, sign, expiry). It also loads a ticket kept
// by the caller to tell whether it expired. Failures never raise: each member leaves its text
// in Excepcion() and gives an empty or false result. The token, sign and key never go into a
// message.
#include <QDateTime>
#include <QString>

#include "platform/fiscalws/Soap.h"

namespace fiscalws {

inline constexpr auto kUrlWSAAProduccion = "https://wsaa.afip.gov.ar/ws/services/LoginCms";
inline constexpr auto kUrlWSAAHomologacion = "https://wsaahomo.afip.gov.ar/ws/services/LoginCms";

// The private file (0600, in the user's data folder) holding the passphrases of encrypted keys:
// a section named by the key file's path as the settings give it, with "FraseClave=".
QString ArchivoFrasesClave();

class WSAA {
public:
    // The login request for `servicio`, valid from a few minutes ago (clocks drift) until
    // `segundos` from now; its unique id grows with every request of the run.
    QString CreateTRA(const QString& servicio, int segundos);
    // The request signed with the PEM certificate and key files (content attached, DER, in
    // base64); empty when it can't be signed (missing file, bad key, key of another
    // certificate), with the reason in Excepcion(). A key under a passphrase is opened with the
    // one kept for its path in the private file ArchivoFrasesClave(), never asked for.
    QString SignTRA(const QString& tra, const QString& certificado, const QString& clavePrivada);
    // The service address (production when empty) and the authority certificate file, the only
    // one trusted when given (the system's authorities when empty). The cache, proxy and
    // wrapper arguments are accepted and not used. False when the address is not https or the
    // authority file can't be read.
    bool Conectar(const QString& cache = {}, const QString& url = {}, const QString& proxy = {}, const QString& wrapper = {},
                  const QString& certificadoAutoridad = {});
    // Sends the signed request; the ticket text as the service gave it, its token and sign
    // loaded; empty on failure with the reason in Excepcion().
    QString LoginCMS(const QString& firmado);
    // A new ticket for `servicio` in one call: request, signature, address, login. The
    // further texts are the authority certificate, cache, proxy, wrapper and debug options;
    // only the authority certificate is used.
    QString Autenticar(const QString& servicio, const QString& certificado, const QString& clavePrivada, const QString& url = {},
                       const QString& proxy = {}, const QString& wrapper = {}, const QString& certificadoAutoridad = {},
                       const QString& cache = {}, const QString& debug = {});

    // Loads a ticket text (one kept by the caller) for Expirado and ObtenerTagXml.
    bool AnalizarXml(const QString& xml);
    // True when the loaded ticket has no readable expiry or it has passed (program clock).
    bool Expirado() const;
    // Text of the first element so named in the loaded ticket ("token", "sign",
    // "expirationTime"...); empty when absent.
    QString ObtenerTagXml(const QString& etiqueta) const;

    QString token() const { return token_; }
    QString sign() const { return sign_; }
    QString ExpirationTime() const { return expiracion_; }
    QString Excepcion() const { return excepcion_; }

    // The bounds of every call; tests shorten them.
    http::Esperas esperas;

private:
    bool Falla(const QString& texto);
    QString SinResultado(const QString& texto);
    void CargaTicket(const Nodo& ticket);

    Servicio servicio_{QUrl(QString::fromLatin1(kUrlWSAAProduccion))};
    Nodo ticket_;
    bool hayTicket_ = false;
    QString token_;
    QString sign_;
    QString expiracion_;
    QString excepcion_;
};

}  // namespace fiscalws
