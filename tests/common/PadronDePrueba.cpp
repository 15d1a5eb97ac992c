#include "common/PadronDePrueba.h"

#include <QFile>

#include "access/Configuracion.h"
#include "platform/utilidades/Identidad.h"

PadronDePrueba::PadronDePrueba() {
    QFile::copy(ServidorSoapFalso::Fixture(QStringLiteral("cliente.pem")), carpeta.filePath(QStringLiteral("Certificado.crt")));
    QFile::copy(ServidorSoapFalso::Fixture(QStringLiteral("cliente.key")), carpeta.filePath(QStringLiteral("CPrivada.key")));
}

PadronDePrueba::~PadronDePrueba() { identidad::FijaCarpetaPrograma(QString()); }

void PadronDePrueba::Configura(const QString& cuitSistemas) {
    identidad::FijaCarpetaPrograma(carpeta.path());
    GrabaDfg(QStringLiteral("UrlLoginPadronAFIP"), login.Direccion(QStringLiteral("/ws/services/LoginCms")));
    GrabaDfg(QStringLiteral("UrlPadronAFIP"), padron.Direccion(QStringLiteral("/sr-padron/webservices/personaServiceA5?wsdl")));
    GrabaDfg(QStringLiteral("rutaCertificadoAutCertificanteFE"), ServidorSoapFalso::Fixture(QStringLiteral("ca.pem")));
    GrabaDfg(QStringLiteral("CuitSistemas"), cuitSistemas);
}
