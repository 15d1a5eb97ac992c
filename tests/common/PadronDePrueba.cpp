#include "common/PadronDePrueba.h"

#include <QFile>

#include "platform/utilidades/Identidad.h"

PadronDePrueba::PadronDePrueba() {
    QFile::copy(ServidorSoapFalso::Fixture(QStringLiteral("cliente.pem")), carpeta.filePath(QStringLiteral("Certificado.crt")));
    QFile::copy(ServidorSoapFalso::Fixture(QStringLiteral("cliente.key")), carpeta.filePath(QStringLiteral("CPrivada.key")));
}

PadronDePrueba::~PadronDePrueba() { identidad::FijaCarpetaPrograma(QString()); }

void PadronDePrueba::Configura(const std::function<void(const QString&, const QString&)>& ajuste, const QString& cuitSistemas) {
    identidad::FijaCarpetaPrograma(carpeta.path());
    ajuste(QStringLiteral("UrlLoginPadronAFIP"), login.Direccion(QStringLiteral("/ws/services/LoginCms")));
    ajuste(QStringLiteral("UrlPadronAFIP"), padron.Direccion(QStringLiteral("/sr-padron/webservices/personaServiceA5?wsdl")));
    ajuste(QStringLiteral("rutaCertificadoAutCertificanteFE"), ServidorSoapFalso::Fixture(QStringLiteral("ca.pem")));
    ajuste(QStringLiteral("CuitSistemas"), cuitSistemas);
}
