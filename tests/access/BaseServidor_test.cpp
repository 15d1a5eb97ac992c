// The creation command of a shared database: the owner and the desks' role, what the desks'
// login may do, where its password goes and where it never goes; the TLS options of a server
// connection and a connection that verifies the server's certificate.
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include "access/BaseServidor.h"
#include "common/BaseDePrueba.h"
#include "common/ServidorTls.h"
#include "fiabilidad/GrabacionConcurrente.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"

namespace {

struct Corrida {
    int codigo = -1;
    QString salida;
    QString errores;
};

Corrida CreaPg(const QStringList& argumentos, const QByteArray& entrada = {}) {
    Corrida r;
    QString salida, errores;
    QTextStream s(&salida), e(&errores);
    QByteArray datos = entrada;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::ReadOnly);
    r.codigo = CreaBaseDesdeArgumentos(argumentos, s, e, buffer);
    s.flush();
    e.flush();
    r.salida = salida;
    r.errores = errores;
    return r;
}

TEST(CreaBasePg, ClavesEnLaLineaDeComandosRechazadas) {
    const char* opciones[] = {"--clave", "--clave-rol", "--clave-escritorios"};
    for (const char* opcion : opciones) {
        // Refused before any server is reached (this one does not exist): exit 2, not a connection failure.
        const Corrida r = CreaPg({QStringLiteral("127.0.0.1:1"), QStringLiteral("EMPRESA"), QString::fromLatin1(opcion),
                                  QStringLiteral("Secreto-1")});
        EXPECT_EQ(r.codigo, 2) << opcion;
        EXPECT_TRUE(r.errores.contains(QStringLiteral("--claves ARCHIVO"))) << r.errores.toStdString();
        EXPECT_TRUE(r.errores.contains(QStringLiteral("--claves -"))) << r.errores.toStdString();
        EXPECT_FALSE((r.salida + r.errores).contains(QStringLiteral("Secreto-1")));
    }
}

TEST(CreaBasePg, ArchivoDeClavesMalFormado) {
    struct Caso {
        const char* texto;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"clave\n", "línea 1"},
        {"# comentario\n\nclave-rol=\n", "línea 3"},
        {"color=azul\n", "\"color\" no es clave"},
    };
    for (const Caso& c : casos) {
        const Corrida r = CreaPg({QStringLiteral("127.0.0.1:1"), QStringLiteral("EMPRESA"), QStringLiteral("--claves"), QStringLiteral("-")},
                                 QByteArray(c.texto));
        EXPECT_EQ(r.codigo, 1) << c.texto;
        EXPECT_TRUE(r.errores.contains(QString::fromUtf8(c.mensaje))) << r.errores.toStdString();
    }
    const Corrida r = CreaPg({QStringLiteral("127.0.0.1:1"), QStringLiteral("EMPRESA"), QStringLiteral("--claves"),
                              QStringLiteral("/no/existe/claves.txt")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.errores.contains(QStringLiteral("No se pudo leer /no/existe/claves.txt"))) << r.errores.toStdString();
}

TEST(CreaBasePg, ClavesAlAzarDistintasYSoloLetrasYDigitos) {
    const QString a = ClaveAlAzar(), b = ClaveAlAzar();
    EXPECT_EQ(a.size(), 24);
    EXPECT_NE(a, b);
    for (const QChar c : a) EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128) << a.toStdString();
}

TEST(OpcionesPostgres, ModoSslYAutoridad) {
    struct Caso {
        const char* modo;
        const char* ca;
        const char* opciones;  // null: refused
    };
    const Caso casos[] = {
        {"", "", "connect_timeout=7"},
        {"require", "", "connect_timeout=7;sslmode=require"},
        {"VERIFY-FULL", "", "connect_timeout=7;sslmode=verify-full"},
        {"", "/etc/zq/ca.crt", "connect_timeout=7;sslmode=verify-full;sslrootcert='/etc/zq/ca.crt'"},
        {"require", "/etc/zq/ca.crt", "connect_timeout=7;sslmode=verify-full;sslrootcert='/etc/zq/ca.crt'"},
        {"verify-ca", "/etc/zq/ca.crt", "connect_timeout=7;sslmode=verify-ca;sslrootcert='/etc/zq/ca.crt'"},
        {"", "/tmp/mi ca/o'k\\x.crt", "connect_timeout=7;sslmode=verify-full;sslrootcert='/tmp/mi ca/o\\'k\\\\x.crt'"},
        {"seguro", "", nullptr},
        {"require host=otro", "", nullptr},
        {"", "/tmp/ca.crt;host=otro", nullptr},
        {"", "/tmp/ca.crt\nhost=otro", nullptr},
    };
    for (const Caso& c : casos) {
        ParametrosConexion p;
        p.motor = Motor::Postgres;
        p.tiempoConexion = 7;
        p.modoSsl = QString::fromUtf8(c.modo);
        p.certificadoCa = QString::fromUtf8(c.ca);
        if (c.opciones) {
            EXPECT_EQ(OpcionesConexionPostgres(p), QString::fromUtf8(c.opciones)) << c.modo << " " << c.ca;
        } else {
            EXPECT_THROW(OpcionesConexionPostgres(p), ExcepcionBD) << c.modo << " " << c.ca;
        }
    }
}

// An unknown mode set for a desk is a connection error with its reason, not a connection without TLS.
TEST(OpcionesPostgres, ModoDesconocidoNoConecta) {
    Conexion c;
    ParametrosConexion p;
    p.motor = Motor::Postgres;
    p.servidor = QStringLiteral("127.0.0.1");
    p.puerto = 1;
    p.modoSsl = QStringLiteral("casi");
    try {
        c.Open(p);
        ADD_FAILURE() << "abrió con un modo desconocido";
    } catch (const ExcepcionBD& e) {
        EXPECT_TRUE(e.error.Description.contains(QStringLiteral("Modo SSL desconocido: \"casi\""))) << e.error.Description.toStdString();
    }
    EXPECT_EQ(c.State(), Conexion::adStateClosed);
}

// A database made by the command on the test server, removed with its roles afterwards.
class RolesEnServidor : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BaseDePrueba::EnPostgres() || qEnvironmentVariableIsEmpty("ZELQUOR_PG"))
            GTEST_SKIP() << "sólo con ZELQUOR_MOTOR=postgres y ZELQUOR_PG";
        ASSERT_TRUE(datos.isValid());
        identidad::FijaCarpetaDatos(datos.path());
        servidor = BaseDePrueba::ServidorPostgres();
        base = QStringLiteral("ZQ_") + QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
        escritorios = base + QStringLiteral("_escritorios");
        hostPuerto = servidor.servidor + QStringLiteral(":%1").arg(servidor.puerto);
    }
    void TearDown() override {
        if (base.isEmpty()) return;
        identidad::FijaCarpetaDatos(QString());
        try {
            BorraBasePostgres(servidor, base);
            Conexion admin;
            AbreAdmin(admin);
            for (const QString& rol : {base, escritorios, QStringLiteral("pg_zq_reservado")})
                QSqlQuery(admin.bd()).exec(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(rol));
        } catch (const ExcepcionBD&) {
        }
    }
    void AbreAdmin(Conexion& c, const QString& enBase = QStringLiteral("postgres")) {
        ParametrosConexion p = servidor;
        p.base = enBase;
        c.Open(p);
    }
    QVariant ValorAdmin(const QString& sql, const QString& enBase = QStringLiteral("postgres")) {
        Conexion c;
        AbreAdmin(c, enBase);
        QSqlQuery q(c.bd());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
    ParametrosConexion Escritorios(const QString& clave) const {
        ParametrosConexion p = servidor;
        p.usuario = escritorios;
        p.clave = clave;
        p.base = base;
        return p;
    }
    QString LeeIni(const QString& clave) const { return ArchivoIni::LeeValorIni(ArchivoBasesServidor(), base, clave); }

    QTemporaryDir datos;
    ParametrosConexion servidor;
    QString base, escritorios, hostPuerto;
};

TEST_F(RolesEnServidor, EscritoriosLeenYGrabanPeroNoCambianElEsquema) {
    const Corrida r = CreaPg({hostPuerto, base, QStringLiteral("--demo"), QStringLiteral("--usuario"), servidor.usuario,
                              QStringLiteral("--claves"), QStringLiteral("-")},
                             QByteArray("clave-rol=Dueño secreto 1\n"));
    ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();

    // The desks' login and its made-up password: in the data folder, for its owner alone, and shown once.
    const QString ini = ArchivoBasesServidor();
    EXPECT_EQ(QFileInfo(ini).path(), datos.path());
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(ini).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(LeeIni(QStringLiteral("LoginBase")), escritorios);
    const QString cifrada = LeeIni(QStringLiteral("ClaveBase"));
    const QString clave = Utilidades::DescifraClave(cifrada);
    EXPECT_NE(cifrada, clave);  // kept in the stored form
    ASSERT_EQ(clave.size(), 24);
    EXPECT_EQ(r.salida.count(clave), 1) << r.salida.toStdString();
    EXPECT_FALSE(r.salida.contains(QStringLiteral("Dueño secreto 1")));  // given, so not shown

    // Hashed on the server; neither role may become more than it is.
    EXPECT_TRUE(ValorAdmin(QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = '%1'").arg(escritorios))
                    .toString()
                    .startsWith(QStringLiteral("SCRAM-SHA-256$")));
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname IN ('%1', '%2') "
                                        "AND (rolsuper OR rolcreaterole OR rolcreatedb OR rolreplication)")
                             .arg(base, escritorios))
                  .toInt(),
              0);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = '%1'").arg(base)).toString(), base);

    // The desk reads and saves documents (header and lines in one transaction, numbered by it).
    const ParametrosConexion p = Escritorios(clave);
    {
        Conexion c;
        c.Open(p);
        Recordset rs = c.Execute(QStringLiteral("SELECT COUNT(*) AS N FROM TA_USUARIOS"));
        EXPECT_GT(rs.Campo(0).toInt(), 0);
    }
    const grabacion::ResultadoEscritorio g = grabacion::Escritorio(p, 1, 2);
    EXPECT_TRUE(g.error.isEmpty()) << g.error.toStdString();
    EXPECT_EQ(g.documentos, 2);

    // ... and nothing of the schema's, nor roles or databases.
    Conexion c;
    c.Open(p);
    const char* prohibidas[] = {
        "CREATE TABLE X_NUEVA (A INTEGER)",
        "DROP TABLE TA_USUARIOS",
        "ALTER TABLE TA_USUARIOS ADD X_NUEVO INTEGER",
        "TRUNCATE TABLE TA_USUARIOS",
        "CREATE FUNCTION X_UNO() RETURNS integer AS 'SELECT 1' LANGUAGE sql",
        "CREATE ROLE X_OTRO LOGIN",
        "CREATE DATABASE X_OTRA",
        "ALTER ROLE CURRENT_USER CREATEROLE",
    };
    for (const char* sql : prohibidas) {
        QSqlQuery q(c.bd());
        EXPECT_FALSE(q.exec(QString::fromUtf8(sql))) << sql;
        EXPECT_EQ(q.lastError().nativeErrorCode(), QStringLiteral("42501")) << sql << ": " << q.lastError().text().toStdString();
    }

    // A table the owner adds later is the desks' to use as well (default privileges), its identity too.
    {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        ASSERT_TRUE(q.exec(QStringLiteral("SET ROLE \"%1\"").arg(base))) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE X_POSTERIOR (ID INTEGER GENERATED BY DEFAULT AS IDENTITY, N INTEGER)")))
            << q.lastError().text().toStdString();
    }
    QSqlQuery q(c.bd());
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO X_POSTERIOR (N) VALUES (5)"))) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT ID FROM X_POSTERIOR WHERE N = 5")) && q.next());
}

// A statement that fails is printed without the password, and what the run made is undone.
TEST_F(RolesEnServidor, FallaSinClaveYSinRestos) {
    escritorios = QStringLiteral("pg_zq_reservado");  // reserved by the server: its CREATE ROLE fails
    const Corrida r = CreaPg({hostPuerto, base, QStringLiteral("--usuario"), servidor.usuario, QStringLiteral("--escritorios"),
                              escritorios, QStringLiteral("--claves"), QStringLiteral("-")},
                             QByteArray("clave-escritorios=Muy-Secreta-77\nclave-rol=Otra-Secreta-88\n"));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.errores.contains(QStringLiteral("CREATE ROLE \"pg_zq_reservado\""))) << r.errores.toStdString();
    EXPECT_TRUE(r.errores.contains(QStringLiteral("PASSWORD '********'"))) << r.errores.toStdString();
    for (const QString& texto : {r.salida, r.errores}) {
        EXPECT_FALSE(texto.contains(QStringLiteral("Muy-Secreta-77")));
        EXPECT_FALSE(texto.contains(QStringLiteral("Otra-Secreta-88")));
        EXPECT_FALSE(texto.contains(QStringLiteral("SCRAM")));
    }
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(base)).toInt(), 0);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(base)).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(ArchivoBasesServidor()));
}

// A link where the login file goes is refused before anything is made on the server.
TEST_F(RolesEnServidor, EnlaceEnLugarDelArchivoRechazado) {
    const QString destino = datos.filePath(QStringLiteral("otro.txt"));
    QFile(destino).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(destino, ArchivoBasesServidor()));
    const Corrida r = CreaPg({hostPuerto, base, QStringLiteral("--usuario"), servidor.usuario});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.errores.contains(QStringLiteral("no es un archivo común"))) << r.errores.toStdString();
    EXPECT_EQ(QFileInfo(destino).size(), 0);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname IN ('%1', '%2')").arg(base, escritorios)).toInt(), 0);
}

// An installation whose desks log in as the owner gets the desks' role; the owner is left as it is.
TEST_F(RolesEnServidor, EscritoriosAgregadosABaseExistente) {
    ASSERT_TRUE(CreaRolPostgres(servidor, base, base));
    CreaBasePostgres(servidor, base, false, CarpetaBaseDatos(), base);
    const Corrida r = CreaPg({hostPuerto, base, QStringLiteral("--existente"), QStringLiteral("--usuario"), servidor.usuario});
    ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
    EXPECT_TRUE(r.salida.contains(QStringLiteral("de \"%1\"").arg(base))) << r.salida.toStdString();
    const QString clave = Utilidades::DescifraClave(LeeIni(QStringLiteral("ClaveBase")));
    ASSERT_EQ(clave.size(), 24);
    Conexion c;
    c.Open(Escritorios(clave));
    QSqlQuery q(c.bd());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS"))) << q.lastError().text().toStdString();
    EXPECT_FALSE(q.exec(QStringLiteral("DROP TABLE TA_USUARIOS")));
    EXPECT_EQ(q.lastError().nativeErrorCode(), QStringLiteral("42501"));
    // A second time: the role is there, its password unknown here and left alone.
    const Corrida otra = CreaPg({hostPuerto, base, QStringLiteral("--existente"), QStringLiteral("--usuario"), servidor.usuario});
    EXPECT_EQ(otra.codigo, 0) << otra.errores.toStdString();
    EXPECT_TRUE(otra.salida.contains(QStringLiteral("ya existía: su clave no cambió"))) << otra.salida.toStdString();
    EXPECT_EQ(Utilidades::DescifraClave(LeeIni(QStringLiteral("ClaveBase"))), clave);
}

// The server given a certificate of its own, signed by nobody but itself, for the test.
class TlsEnServidor : public BaseConTls {
protected:
    void SetUp() override {
        BaseConTls::SetUp();
        servidor = ServidorPostgres();
    }
    // Whether the desk's database object connects, and over TLS.
    bool Conecta(const QString& host, const QString& modo, const QString& ca, bool* cifrada = nullptr) {
        DB_Dll d;
        d.gServidor = QStringLiteral("pg:%1:%2").arg(host).arg(servidor.puerto);
        d.gDbName = basePostgres;
        d.gUsuario = QStringLiteral("DEMO");
        d.gModoSSL = modo;
        d.gCertificadoCA = ca;
        d.OpenServerADODB(false, 3, QString(), false, false);
        if (!d.gOpenFlag) return false;
        if (cifrada) {
            QSqlQuery q(d.gCnn().bd());
            *cifrada = q.exec(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")) && q.next() && q.value(0).toBool();
        }
        return true;
    }

    ParametrosConexion servidor;
};

TEST_F(TlsEnServidor, ConLaAutoridadSeVerificaCertificadoYNombre) {
    const QString ca = tls.Autoridad();
    bool cifrada = false;
    EXPECT_TRUE(Conecta(QStringLiteral("127.0.0.1"), QString(), ca, &cifrada));
    EXPECT_TRUE(cifrada);
    // Another authority's certificate: refused.
    EXPECT_FALSE(Conecta(QStringLiteral("127.0.0.1"), QString(), tls.OtraAutoridad()));
    // The name the certificate does not carry: refused with the CA alone (verify-full), taken when only the CA is asked.
    EXPECT_FALSE(Conecta(QStringLiteral("localhost"), QString(), ca));
    EXPECT_FALSE(Conecta(QStringLiteral("localhost"), QStringLiteral("require"), ca));
    EXPECT_TRUE(Conecta(QStringLiteral("localhost"), QStringLiteral("verify-ca"), ca));
    // Without settings, as before: libpq's own choice.
    EXPECT_TRUE(Conecta(QStringLiteral("127.0.0.1"), QString(), QString()));
}

}  // namespace
