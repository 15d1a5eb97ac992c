#pragma once
// The taxpayer register as the desk's tests reach it: the login and register fakes on
// 127.0.0.1, the test certificate and key as the program folder's "Certificado.crt" and
// "CPrivada.key", and the settings that point the desk there.
#include <QTemporaryDir>
#include <functional>

#include "common/ServiciosFiscalesFalsos.h"

class PadronDePrueba {
public:
    PadronDePrueba();
    ~PadronDePrueba();
    // Pins the program folder and writes the settings (the test database open) through the
    // test's writer: the certificate authority's path is an administrator's setting.
    void Configura(const std::function<void(const QString&, const QString&)>& ajuste,
                   const QString& cuitSistemas = QStringLiteral("20111111112"));
    void Agrega(const QString& cuit, const PadronFalso::Persona& persona) { padron.personas.insert(cuit, persona); }

    LoginFalso login;
    PadronFalso padron;
    QTemporaryDir carpeta;
};
