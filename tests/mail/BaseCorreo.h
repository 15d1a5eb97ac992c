#pragma once
// The send window on a database of the project's schema, a mail server of the test on
// 127.0.0.1 trusted through the test authority, the error log in the test's folder, and the
// clerk's mail account: its row in TA_USUARIOS names the other host and a ciphered password,
// the settings give the provider and the port.
#include <QFile>
#include <QString>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/ServidorSmtpFalso.h"
#include "mail/FrmEnviar.h"
#include "platform/mailer/Smtp.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"

inline const QString kClaveCorreo = QStringLiteral("cl4ve'Secreta");

// Set up and put back around each test of the window.
struct EntornoCorreo {
    explicit EntornoCorreo(const QString& carpeta) {
        mailer::FijaAutoridadesSmtp(ServidorSmtpFalso::Autoridad());
        Utilidades::FijaArchivoLogErrores(carpeta + QStringLiteral("/KVERR.LOG"));
        LiberaFrmEnviar();
    }
    ~EntornoCorreo() {
        LiberaFrmEnviar();
        mailer::FijaAutoridadesSmtp(QString());
        Utilidades::FijaArchivoLogErrores(QString());
    }
};

class BaseCorreo : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        identidad::FijaCarpetaDatos(carpeta.path());
        entorno_ = std::make_unique<EntornoCorreo>(carpeta.path());
        gUsuarioLogeado = UsuarioCorreo();
    }
    // The clerk whose account sends. On the clerk's own login it is the login's user, as on a
    // server it always is: the server gives each user their own mail password only.
    static QString UsuarioCorreo() { return ComoCajero() ? QStringLiteral("DEMO") : QStringLiteral("VENDEDOR"); }
    void TearDown() override {
        entorno_.reset();
        identidad::FijaCarpetaDatos(QString());
        BaseDePrueba::TearDown();
    }
    void Ajuste(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(clave, QString(valor).replace(QLatin1Char('\''), QStringLiteral("''"))));
        ReiniciaConfiguracion();
    }
    // The clerk's account on the server given ("" host: none).
    void Cuenta(const QString& host, const QString& puerto) {
        Ejecuta(QStringLiteral("DELETE FROM TA_USUARIOS WHERE NOMBRE = '%1'").arg(UsuarioCorreo()));
        Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, EMAIL_SERVER, EMAIL_USUARIO, EMAIL_PASSWORD, EMAIL_NOMBRE, "
                               "EMAIL_SERVEROTRO) VALUES ('%3', '', '', 'ventas@demo.com', '%1', 'Ventas Demo', '%2')")
                    .arg(Utilidades::CifraClave(kClaveCorreo).replace(QLatin1Char('\''), QStringLiteral("''")), host, UsuarioCorreo()));
        Ajuste(QStringLiteral("email_server"), QStringLiteral("Otro"));
        Ajuste(QStringLiteral("email_puerto"), puerto);
    }
    QString LogErrores() {
        QFile f(carpeta.filePath(QStringLiteral("KVERR.LOG")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

private:
    std::unique_ptr<EntornoCorreo> entorno_;
};
