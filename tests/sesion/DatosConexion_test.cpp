// Where a desk finds the login and TLS of its database: the INI file's connection section,
// else the database's section of the server file in the data folder, else the defaults.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "access/BaseServidor.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "sesion/Inicio.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/CajaError.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"

namespace {

class DatosConexion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(programa.isValid() && datos.isValid());
        identidad::FijaCarpetaPrograma(programa.path());
        identidad::FijaCarpetaDatos(datos.path());
        identidad::FijaNombreEquipo(QStringLiteral("CAJA01"));
        identidad::FijaNombreUsuarioSistema(QStringLiteral("vendedor1"));
    }
    void TearDown() override {
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
    }
    static void Graba(const QString& archivo, const QString& seccion, const QString& clave, const QString& valor) {
        ASSERT_TRUE(ArchivoIni::GrabaValorIni(archivo, seccion, clave, valor));
    }
    QTemporaryDir programa, datos;
};

TEST_F(DatosConexion, ArchivoDelServidorAntesQueLosValoresPorDefecto) {
    // Nothing written: no login at all (never the database's name), the statistics database's
    // included, no TLS settings.
    EXPECT_EQ(LoginBaseDatos(QStringLiteral("EMPRESA")), "");
    EXPECT_EQ(ClaveBaseDatos(QStringLiteral("EMPRESA")), "");
    EXPECT_EQ(LoginEstadisticas(), "");
    EXPECT_EQ(ClaveEstadisticas(), "");
    EXPECT_EQ(ModoSslBaseDatos(QStringLiteral("EMPRESA")), "");
    EXPECT_EQ(CertificadoCABaseDatos(QStringLiteral("EMPRESA")), "");

    const QString archivo = ArchivoBasesServidor();
    EXPECT_EQ(archivo, datos.filePath(QStringLiteral("BasesPostgres.ini")));
    Graba(archivo, QStringLiteral("EMPRESA"), QStringLiteral("LoginBase"), QStringLiteral("EMPRESA_escritorios"));
    Graba(archivo, QStringLiteral("EMPRESA"), QStringLiteral("ClaveBase"), Utilidades::CifraClave(QStringLiteral("k;9=Z")));
    Graba(archivo, QStringLiteral("EMPRESA"), QStringLiteral("ModoSSL"), QStringLiteral("verify-ca"));
    Graba(archivo, QStringLiteral("EMPRESA"), QStringLiteral("CertificadoCA"), QStringLiteral("/etc/zelquor/ca.crt"));
    Graba(archivo, QStringLiteral("XN_PCJXGACYBIYP"), QStringLiteral("LoginBase"), QStringLiteral("estadisticas_escritorios"));
    EXPECT_EQ(LoginBaseDatos(QStringLiteral("empresa")), "EMPRESA_escritorios");  // sections ignore letter case
    EXPECT_EQ(ClaveBaseDatos(QStringLiteral("EMPRESA")), "k;9=Z");
    EXPECT_EQ(ModoSslBaseDatos(QStringLiteral("EMPRESA")), "verify-ca");
    EXPECT_EQ(CertificadoCABaseDatos(QStringLiteral("EMPRESA")), "/etc/zelquor/ca.crt");
    EXPECT_EQ(LoginEstadisticas(), "estadisticas_escritorios");
    // Another database keeps its defaults.
    EXPECT_EQ(LoginBaseDatos(QStringLiteral("OTRA")), "");
    EXPECT_EQ(ModoSslBaseDatos(QStringLiteral("OTRA")), "");

    // This machine's and user's own settings come first.
    const QString seccion = QStringLiteral("CAJA01|VENDEDOR1BaseDeDatos");
    Graba(QStringLiteral("TQ417mx.INI"), seccion, QStringLiteral("LoginBase"), Utilidades::CifraClave(QStringLiteral("propio")));
    Graba(QStringLiteral("TQ417mx.INI"), seccion, QStringLiteral("ModoSSL"), QStringLiteral("require"));
    EXPECT_EQ(LoginBaseDatos(QStringLiteral("EMPRESA")), "propio");
    EXPECT_EQ(ModoSslBaseDatos(QStringLiteral("EMPRESA")), "require");
    EXPECT_EQ(ClaveBaseDatos(QStringLiteral("EMPRESA")), "k;9=Z");
}

// A replication target's login is kept by server and database: the same database name on another
// server gets none of it.
TEST_F(DatosConexion, LoginDeReplicacionPorServidorYBase) {
    const QString archivo = ArchivoBasesServidor();
    Graba(archivo, SeccionServidorBase(QStringLiteral("pg:127.0.0.1:5432"), QStringLiteral("TPV1")), QStringLiteral("LoginBase"),
          QStringLiteral("replica"));
    Graba(archivo, SeccionServidorBase(QStringLiteral("pg:127.0.0.1:5432"), QStringLiteral("TPV1")), QStringLiteral("ClaveBase"),
          Utilidades::CifraClave(QStringLiteral("s3creta")));
    Graba(archivo, QStringLiteral("TPV1"), QStringLiteral("LoginBase"), QStringLiteral("de la base sola"));
    Graba(archivo, QStringLiteral("TPV1"), QStringLiteral("CertificadoCA"), QStringLiteral("/etc/zelquor/ca.crt"));
    DB_Dll d;
    FijaLoginReplicacion(d, QStringLiteral("pg:127.0.0.1:5432"), QStringLiteral("TPV1"));
    EXPECT_EQ(d.gUsuario, "replica");
    EXPECT_EQ(d.gUserPassWord, "s3creta");
    EXPECT_EQ(d.gCertificadoCA, "/etc/zelquor/ca.crt");
    EXPECT_FALSE(d.gLoginPorUsuario);
    DB_Dll otro;
    FijaLoginReplicacion(otro, QStringLiteral("pg:10.1.1.1:5432"), QStringLiteral("TPV1"));
    EXPECT_EQ(otro.gUsuario, "");
    EXPECT_EQ(otro.gUserPassWord, "");
}

// A server's statistics database has no built-in login: until one is set it is not opened, the
// start goes on with its 45 seconds, and the error log says so once, in UTF-8, naming the two
// places a login is read from; a login written in either is the one used.
TEST_F(DatosConexion, EstadisticasDeUnServidorSinLoginNoSeAbrenYSeDiceUnaVez) {
    const QString servidor = ArchivoBasesServidor();
    const QString esperado = QStringLiteral(
                                 "La base de estadísticas XN_PCJXGACYBIYP no tiene usuario configurado (LoginBase y ClaveBase en la "
                                 "sección [XN_PCJXGACYBIYP] de %1, o LoginEstadisticas y ClaveEstadisticas en la sección "
                                 "[CAJA01|VENDEDOR1BaseDeDatos] de TQ417mx.INI): no se abre.")
                                 .arg(servidor);
    EXPECT_EQ(AvisoEstadisticasSinLogin(), esperado);
    struct Caso {
        const char* donde;
        QString archivo, seccion, login, clave;
    };
    const Caso casos[] = {
        {"el archivo del servidor", servidor, QStringLiteral("XN_PCJXGACYBIYP"), QStringLiteral("LoginBase"), QStringLiteral("ClaveBase")},
        {"el INI", QStringLiteral("TQ417mx.INI"), QStringLiteral("CAJA01|VENDEDOR1BaseDeDatos"), QStringLiteral("LoginEstadisticas"),
         QStringLiteral("ClaveEstadisticas")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.donde);
        QFile::remove(RutaLogErrores());
        QFile::remove(servidor);
        ReiniciaSesion();
        LiberaGDBEstadisticas();
        gDB().gServidor = QStringLiteral("pg:127.0.0.1:1");
        const auto lineas = [] {
            QFile f(RutaLogErrores());
            if (!f.open(QIODevice::ReadOnly)) return QStringList();
            return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        };
        for (int i = 0; i < 2; ++i) VerificaConexionKV();
        EXPECT_FALSE(gDBEstadisticas().gOpenFlag);
        EXPECT_EQ(gDBEstadisticas().gUsuario, "");
        EXPECT_EQ(gTimeOutComandos, 45);
        ASSERT_EQ(lineas().size(), 1);
        EXPECT_TRUE(lineas()[0].contains(QStringLiteral(" Rutina: - VerificaConexionKV Mensaje ") + esperado + QStringLiteral(" Respondió : ")))
            << lineas()[0].toStdString();
        // With a login where the line says it is tried (nobody answers there): nothing more is written.
        Graba(c.archivo, c.seccion, c.login, Utilidades::CifraClave(QStringLiteral("estadisticas")));
        Graba(c.archivo, c.seccion, c.clave, Utilidades::CifraClave(QStringLiteral("s3")));
        VerificaConexionKV();
        EXPECT_EQ(gDBEstadisticas().gUsuario, "estadisticas");
        EXPECT_EQ(gDBEstadisticas().gUserPassWord, "s3");
        EXPECT_FALSE(gDBEstadisticas().gOpenFlag);
        EXPECT_EQ(gTimeOutComandos, 45);
        EXPECT_EQ(lineas().size(), 1);
        Graba(c.archivo, c.seccion, c.login, QString());
        Graba(c.archivo, c.seccion, c.clave, QString());
        LiberaGDBEstadisticas();
        LiberaGDB();
    }
    ReiniciaSesion();
}

}  // namespace
