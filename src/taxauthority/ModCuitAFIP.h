#pragma once
// Taxpayer-register lookup: a tax id asked to the tax authority's register (login with the
// certificate and key of the program folder, then personaServiceA5) for name, address,
// locality, postal code, province and the program's VAT condition code. No state and no cache:
// every lookup logs in again.
#include <QString>

// Addresses of the two services and host of the registration certificate page: settings whose
// defaults are the production ones.
QString UrlLoginPadronAFIP();
QString UrlPadronAFIP();
QString HostConstanciaAFIP();

// The program's VAT condition code ("1", "2", "4", "5") of the register's imp_iva and
// Monotributo values.
QString CondicionIvaPadron(const QString& impIva, const QString& monotributo);

// Outputs 2, 5, 6, 7 and 8 are emptied first; 9 is written only when the register answered.
// When the taxpayer's data could not be had (files, settings, login, unknown tax id, service
// failure) Error is set and Mensaje tells why; the caller shows it.
QString consultaPadronContribuyentesAFIP(QString& Cuit, QString& Nombre, QString& TipoDoc, QString& NumeroDoc,
                                         QString& Direccion, QString& Localidad, QString& CodigoPostal, QString& Provincia,
                                         QString& CondicionIva, bool& Error, QString& Mensaje, bool& EsDni);
