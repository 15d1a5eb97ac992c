#pragma once
// What the three tax-authority clients share: where a service is and how long it may take,
// SOAP 1.1 envelopes written with QXmlStreamWriter, one call over http::Envia, and the answer
// read into a small element tree (namespaces resolved, no DTD accepted) with its fault found.
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QXmlStreamWriter>
#include <functional>

#include "platform/http/PeticionHttp.h"

namespace fiscalws {

inline constexpr auto kNsSoap = "http://schemas.xmlsoap.org/soap/envelope/";

// Numbers of the run-time errors the clients raise (vb::ErrorVB).
inline constexpr long long kErrorServicioWeb = 10001;
inline constexpr long long kErrorPersonaInexistente = 10002;

// Where a service is and how it is reached. A service given an authority file is trusted by that
// file alone, never by the system's authorities; the waits and the answer cap bound every call.
struct Servicio {
    Servicio() = default;
    explicit Servicio(QUrl direccion) : url(std::move(direccion)) {}
    QUrl url;
    QList<QSslCertificate> autoridades;
    http::Esperas esperas;
    qint64 limiteRespuesta = 2 * 1024 * 1024;
};

// Reads the certificates of a PEM (or DER) authority file; false with the reason in `error`.
bool LeeAutoridades(const QString& ruta, QList<QSslCertificate>& autoridades, QString& error);
// Sets where a service is: `url` (the production address `porDefecto` when empty; a
// description address "?wsdl" names the same endpoint; https only, the ticket travels in it)
// and the authority file trusted besides the system's (none when empty). False with the reason
// in `error`, `s` unchanged. `nombre` names the service in the message.
bool PreparaServicio(const QString& url, const char* porDefecto, const QString& certificadoAutoridad, const QString& nombre,
                     Servicio& s, QString& error);

// One element of an answer: its local name and namespace, its own text and its children.
struct Nodo {
    QString nombre;
    QString ns;
    QString texto;
    QList<Nodo> hijos;
    // First child with that local name (any namespace), or null.
    const Nodo* Hijo(QStringView local) const;
    // Text of the element found by following local names from here; empty when absent.
    QString Texto(std::initializer_list<QStringView> camino) const;
    // First element with that local name anywhere below (depth first), or null.
    const Nodo* Busca(QStringView local) const;
    // Every child with that local name.
    QList<const Nodo*> Hijos(QStringView local) const;
};

// Parses an XML text; false with the reason when it is not well formed or carries a DTD.
bool LeeXml(const QString& xml, Nodo& raiz, QString& error);

// An envelope whose body `cuerpo` writes. `prefijo`/`ns` declare the operation's namespace.
QString Sobre(const QString& prefijo, const QString& ns, const std::function<void(QXmlStreamWriter&)>& cuerpo);

struct Respuesta {
    bool ok = false;        // a SOAP answer came back and was read (a fault included)
    QString error;          // why not: transport, time-out, HTTP status, unreadable answer
    bool falla = false;     // the answer is a SOAP fault
    QString codigoFalla;
    QString textoFalla;
    Nodo cuerpo;            // the Body element
    QString xml;            // the answer as received
    int estado = 0;         // HTTP status
};

// Posts the envelope with its SOAPAction and reads the answer.
Respuesta Llama(const Servicio& s, const QByteArray& accion, const QString& sobre);

// Amounts as the services read them: a point and two decimals.
QString Importe(double valor);
// A decimal with a point and up to six decimals, no trailing zeros (rates, coefficients).
QString Decimal(double valor);
// A whole number (tax ids, voucher numbers held in doubles).
QString Entero(double valor);

}  // namespace fiscalws
