// The central point of sale's connection, the remote-database connection and a window's own
// connection reach their server as the main one does: the TLS mode and CA of the database's
// settings, a CA checking the server's certificate and name. Against the test server with a
// certificate of its own.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include "access/BaseServidor.h"
#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/ServidorTls.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "sesion/EnlaceTPV.h"
#include "sesion/Inicio.h"
#include "ui/ConexionDeCadena.h"

namespace {

class ConexionesTls : public BaseConTls {
protected:
    void SetUp() override {
        BaseConTls::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(programa.isValid() && datos.isValid());
        // The INI file and the server file of this test's own folders.
        identidad::FijaCarpetaPrograma(programa.path());
        identidad::FijaCarpetaDatos(datos.path());
    }
    void TearDown() override {
        LiberaGDBTPV();
        LiberaGDBRemota();
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
        BaseConTls::TearDown();
    }

    // The database's TLS in the data folder's server file, as the creation command leaves it.
    void TlsDeLaBase(const QString& modo, const QString& ca) {
        ASSERT_TRUE(ArchivoIni::GrabaValorIni(ArchivoBasesServidor(), basePostgres, QStringLiteral("ModoSSL"), modo));
        ASSERT_TRUE(ArchivoIni::GrabaValorIni(ArchivoBasesServidor(), basePostgres, QStringLiteral("CertificadoCA"), ca));
    }
    void Ajuste(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')").arg(clave, valor));
    }
    QString Servidor(const QString& host) const { return QStringLiteral("pg:%1:%2").arg(host).arg(ServidorPostgres().puerto); }

public:
    // What a connection gives: refused, taken in clear or taken over TLS.
    enum Resultado { Rechazada, EnClaro, Cifrada };

    // The central server of the settings, as the entry window's start opens it.
    Resultado Central(const QString& host) {
        Ajuste(QStringLiteral("TPV_SERVER"), Servidor(host));
        Ajuste(QStringLiteral("TPV_DBNAME"), basePostgres);
        Ajuste(QStringLiteral("TPV_USUARIO"), QStringLiteral("DEMO"));
        Ajuste(QStringLiteral("TPV_PASSWORD"), Utilidades::CifraClave(QString()));
        ReiniciaConfiguracion();
        const int mostrados = guion->textos().size();
        ConectaServidorTPV();
        const bool abierta = gDBTPV().gOpenFlag;
        // Not reached: the clerk is told the desk works locally.
        EXPECT_EQ(guion->textos().size() - mostrados, abierta ? 0 : 1);
        return abierta ? Como(gDBTPV()) : Rechazada;
    }
    Resultado Remota(const QString& host) {
        const bool abierta =
            ConexionBaseRemota(Servidor(host), basePostgres, QStringLiteral("DEMO"), QString(), QString(), QString());
        EXPECT_EQ(abierta, gDBRemota().gOpenFlag);
        return abierta ? Como(gDBRemota()) : Rechazada;
    }
    // A window's own object on the main object's connection text, the main object's TLS taken
    // from the settings as the start takes it.
    Resultado Ventana(const QString& host) {
        FijaTlsBaseDatos(*db, basePostgres);
        DB_Dll propia;
        // The desk user's password, as the main object's text carries it (none for the owner's login).
        const bool abierta = AbreBaseDeCadena(propia, QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=DEMO;Pwd=%3;")
                                                          .arg(Servidor(host), basePostgres, db->gUserPassWord));
        return abierta ? Como(propia) : Rechazada;
    }
    static Resultado Como(DB_Dll& d) {
        QSqlQuery q(d.gCnn().bd());
        const bool tls =
            q.exec(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")) && q.next() && q.value(0).toBool();
        return tls ? Cifrada : EnClaro;
    }

protected:
    QTemporaryDir programa, datos;
};

TEST_F(ConexionesTls, CentralYRemotaVerificanCertificadoYNombre) {
    struct Enlace {
        const char* nombre;
        std::function<Resultado(ConexionesTls&, const QString&)> conecta;
    };
    const Enlace enlaces[] = {
        {"central", [](ConexionesTls& t, const QString& host) { return t.Central(host); }},
        {"remota", [](ConexionesTls& t, const QString& host) { return t.Remota(host); }},
        {"ventana", [](ConexionesTls& t, const QString& host) { return t.Ventana(host); }},
    };
    struct Caso {
        const char* host;
        const char* modo;
        int ca;  // 0 none, 1 the server's authority, 2 another one, 3 a name the options cannot carry
        Resultado resultado;
    };
    const Caso casos[] = {
        {"127.0.0.1", "", 1, Cifrada},
        // Another authority's certificate: refused.
        {"127.0.0.1", "", 2, Rechazada},
        // A name the certificate does not carry: refused with the CA (verify-full), also when
        // a weaker mode is asked; taken when only the CA is asked.
        {"localhost", "", 1, Rechazada},
        {"localhost", "require", 1, Rechazada},
        {"localhost", "verify-ca", 1, Cifrada},
        // Settings the connection cannot take: refused, never a connection without them.
        {"127.0.0.1", "casi", 0, Rechazada},
        {"127.0.0.1", "", 3, Rechazada},
    };
    for (const Enlace& c : enlaces) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(c.nombre) + " " + k.host + " modo=" + k.modo + " ca=" + std::to_string(k.ca));
            const QString ca = k.ca == 1   ? tls.Autoridad()
                               : k.ca == 2 ? tls.OtraAutoridad()
                               : k.ca == 3 ? tls.Autoridad() + QStringLiteral(";sslmode=disable")
                                           : QString();
            TlsDeLaBase(QString::fromLatin1(k.modo), ca);
            EXPECT_EQ(c.conecta(*this, QString::fromLatin1(k.host)), k.resultado);
        }
    }
    // A server without TLS: refused when the settings ask for it, taken as before without them.
    ASSERT_TRUE(tls.Apaga());
    for (const Enlace& c : enlaces) {
        SCOPED_TRACE(c.nombre);
        TlsDeLaBase(QString(), tls.Autoridad());
        EXPECT_EQ(c.conecta(*this, QStringLiteral("127.0.0.1")), Rechazada);
        TlsDeLaBase(QStringLiteral("require"), QString());
        EXPECT_EQ(c.conecta(*this, QStringLiteral("127.0.0.1")), Rechazada);
        TlsDeLaBase(QString(), QString());
        EXPECT_EQ(c.conecta(*this, QStringLiteral("127.0.0.1")), EnClaro);
    }
}

}  // namespace
