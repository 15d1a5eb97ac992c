#pragma once
// Client of the tax authority's taxpayer register (personaServiceA5, getPersona): with a
// ticket of the authentication service for "ws_sr_padron_a5", it looks a tax id up and keeps
// the taxpayer's name, fiscal address and tax flags. Its failures are run-time errors
// (vb::ErrorVB): an unknown tax id (kErrorPersonaInexistente), a fault of the service or a
// failed connection (kErrorServicioWeb).
#include <QString>

#include "platform/fiscalws/Soap.h"

namespace fiscalws {

inline constexpr auto kUrlPadronA5Produccion = "https://aws.afip.gov.ar/sr-padron/webservices/personaServiceA5";
inline constexpr auto kUrlPadronA5Homologacion = "https://awshomo.afip.gov.ar/sr-padron/webservices/personaServiceA5";

class WSSrPadronA5 {
public:
    // Tax id of the certificate's holder, on whose behalf the register is asked.
    QString Cuit;
    // The bounds of every call; tests shorten them.
    http::Esperas esperas;

    // Takes the token and sign of an access ticket text (as WSAA::Autenticar gives it);
    // raises when it carries neither.
    void SetTicketAcceso(const QString& ticket);
    // The service address (production when empty; a description address "?wsdl" names the
    // same endpoint; https only) and an authority certificate file trusted besides the
    // system's; raises when either can't be used.
    void Conectar(const QString& cache = {}, const QString& url = {}, const QString& certificadoAutoridad = {});
    // Looks the tax id up and loads the taxpayer's data; raises on failure, the data emptied.
    void Consultar(const QString& cuit);

    QString Denominacion() const { return denominacion_; }
    QString Direccion() const { return direccion_; }
    QString Localidad() const { return localidad_; }
    QString Provincia() const { return provincia_; }
    QString cod_postal() const { return codigoPostal_; }
    // "AC" registered for VAT, "EX" exempt, "NI" not registered (simplified regime), "N" none.
    QString imp_iva() const { return impIva_; }
    // "S" in the simplified regime, "N" otherwise.
    QString Monotributo() const { return monotributo_; }

private:
    [[noreturn]] void Lanza(long long numero, const QString& texto);

    Servicio servicio_{QUrl(QString::fromLatin1(kUrlPadronA5Produccion))};
    QString token_, sign_;
    QString denominacion_, direccion_, localidad_, provincia_, codigoPostal_, impIva_, monotributo_;
};

}  // namespace fiscalws
