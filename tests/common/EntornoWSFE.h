#pragma once
// The tax authority's login and invoicing fakes on 127.0.0.1 as the desk's connection finds
// them: the settings naming them and the test client certificate, the test authority as the
// program folder's "afip_ca_info.crt", the ticket cache and exception log in a data folder of
// the test's own, and short waits.
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "common/ServiciosFiscalesFalsos.h"
#include "platform/utilidades/Identidad.h"
#include "taxauthority/ModWSFE_Afip.h"

struct EntornoWSFE {
    LoginFalso login;
    FacturacionFalsa factura;
    QTemporaryDir programa, datos;
    QString programaAnterior = identidad::CarpetaPrograma();
    QString datosAnterior = identidad::CarpetaDatos();

    EntornoWSFE() {
        QFile::copy(ServidorSoapFalso::Fixture(QStringLiteral("ca.pem")), programa.filePath(QStringLiteral("afip_ca_info.crt")));
        identidad::FijaCarpetaPrograma(programa.path());
        identidad::FijaCarpetaDatos(datos.path());
        http::Esperas esperas;
        esperas.recepcionMs = 1500;
        esperas.totalMs = 5000;
        FijaEsperasWSFE(esperas);
    }
    ~EntornoWSFE() {
        ReiniciaWSFE();
        identidad::FijaCarpetaPrograma(programaAnterior);
        identidad::FijaCarpetaDatos(datosAnterior);
    }
    // The settings of the connection, through the test's own writer of settings.
    void Configura(const std::function<void(const QString&, const QString&)>& ajuste) const {
        ajuste(QStringLiteral("WSFE_CUIT"), QStringLiteral("20-11111111-2"));
        ajuste(QStringLiteral("WSAA_URL"), login.Direccion(QStringLiteral("/ws/services/LoginCms")));
        ajuste(QStringLiteral("WSFE_URL"), factura.Direccion(QStringLiteral("/wsfev1/service.asmx")));
        ajuste(QStringLiteral("RUTA_CRT"), ServidorSoapFalso::Fixture(QStringLiteral("cliente.pem")));
        ajuste(QStringLiteral("RUTA_ARCHIVOPRIVADA"), ServidorSoapFalso::Fixture(QStringLiteral("cliente.key")));
    }
    // The CAE requests the invoicing service received.
    QList<ServidorSoapFalso::Peticion> Solicitudes() const {
        QList<ServidorSoapFalso::Peticion> r;
        for (const auto& p : factura.peticiones)
            if (p.accion.endsWith("FECAESolicitar")) r << p;
        return r;
    }
};
