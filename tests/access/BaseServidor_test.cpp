// The creation command of a shared database: the owner, the groups and each user's login role,
// what the server lets each do, where passwords go and where they never go; the TLS options of a
// server connection and a connection that verifies the server's certificate.
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/RolesEnServidor.h"
#include "common/BaseDePrueba.h"
#include "common/ServidorTls.h"
#include "fiabilidad/GrabacionConcurrente.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"

namespace {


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

// What every connection's options end with when no bound is set.
const QString kLimitesPorDefecto = QStringLiteral(
    ";keepalives=1;keepalives_idle=60;keepalives_interval=10;keepalives_count=3;options='-c lock_timeout=15s "
    "-c idle_in_transaction_session_timeout=300s -c tcp_keepalives_idle=60s -c tcp_keepalives_interval=10s "
    "-c tcp_keepalives_count=3'");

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
            EXPECT_EQ(OpcionesConexionPostgres(p), QString::fromUtf8(c.opciones) + kLimitesPorDefecto) << c.modo << " " << c.ca;
        } else {
            EXPECT_THROW(OpcionesConexionPostgres(p), ExcepcionBD) << c.modo << " " << c.ca;
        }
    }
}

// The bounds of the connection reach both ends: the client library's keep-alive and the
// server's settings of the session; a bound that is no whole number in its range is refused
// with its key, and nothing else rides along with it.
TEST(OpcionesPostgres, LimitesDeLaConexion) {
    struct Caso {
        const char* clave;
        const char* valor;
        const char* contiene;  // null: refused
    };
    const Caso casos[] = {
        {"EsperaBloqueo", "7", "-c lock_timeout=7s "},
        {"EsperaBloqueo", " 20 ", "-c lock_timeout=20s "},
        {"EsperaBloqueo", "", "-c lock_timeout=15s "},
        {"EsperaBloqueo", "86400", "-c lock_timeout=86400s "},
        {"InactivoEnTransaccion", "120", "-c idle_in_transaction_session_timeout=120s "},
        {"KeepAliveInactivo", "30", ";keepalives_idle=30;"},
        {"KeepAliveInactivo", "30", "-c tcp_keepalives_idle=30s "},
        {"KeepAliveIntervalo", "5", ";keepalives_interval=5;"},
        {"KeepAliveIntervalo", "5", "-c tcp_keepalives_interval=5s "},
        {"KeepAliveIntentos", "127", ";keepalives_count=127;"},
        {"KeepAliveIntentos", "127", "-c tcp_keepalives_count=127'"},
        {"EsperaBloqueo", "0", nullptr},
        {"EsperaBloqueo", "-5", nullptr},
        {"EsperaBloqueo", "abc", nullptr},
        {"EsperaBloqueo", "15s", nullptr},
        {"EsperaBloqueo", "1.5", nullptr},
        {"EsperaBloqueo", "86401", nullptr},
        {"EsperaBloqueo", "99999999999", nullptr},
        {"EsperaBloqueo", "15;host=otro", nullptr},
        {"EsperaBloqueo", "15 -c role=x", nullptr},
        {"InactivoEnTransaccion", "15' host='otro", nullptr},
        {"KeepAliveIntentos", "128", nullptr},
        {"KeepAliveInactivo", "32768", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + "=" + c.valor);
        ParametrosConexion p;
        p.motor = Motor::Postgres;
        p.tiempoConexion = 7;
        p.limites.insert(QString::fromUtf8(c.clave), QString::fromUtf8(c.valor));
        if (c.contiene) {
            const QString opciones = OpcionesConexionPostgres(p);
            EXPECT_TRUE(opciones.contains(QString::fromUtf8(c.contiene))) << opciones.toStdString();
            // One server option each, and the quoted options close once, at the end.
            EXPECT_EQ(opciones.count(QStringLiteral("-c ")), 5) << opciones.toStdString();
            EXPECT_EQ(opciones.count(u'\''), 2) << opciones.toStdString();
            EXPECT_TRUE(opciones.endsWith(u'\'')) << opciones.toStdString();
            continue;
        }
        try {
            const QString opciones = OpcionesConexionPostgres(p);
            ADD_FAILURE() << "aceptado: " << opciones.toStdString();
        } catch (const ExcepcionBD& e) {
            EXPECT_TRUE(e.error.Description.startsWith(
                QStringLiteral("El ajuste de conexión %1=\"%2\" no es válido: debe ser un número entero de ").arg(
                    QString::fromUtf8(c.clave), QString::fromUtf8(c.valor))))
                << e.error.Description.toStdString();
        }
    }
}

// Off this machine a server is reached only with TLS and its certificate and name verified; a
// loopback address, "localhost" or a local socket keeps the settings' own choice.
TEST(OpcionesPostgres, FueraDeEsteEquipoSoloConCertificadoVerificado) {
    struct Caso {
        const char* host;
        const char* modo;
        const char* ca;
        const char* opciones;  // null: refused
    };
    const Caso casos[] = {
        {"db.ejemplo.invalid", "", "", nullptr},
        {"db.ejemplo.invalid", "require", "", nullptr},
        {"db.ejemplo.invalid", "verify-full", "", nullptr},
        {"db.ejemplo.invalid", "verify-ca", "/etc/zq/ca.crt", nullptr},
        {"db.ejemplo.invalid", "disable", "/etc/zq/ca.crt", "connect_timeout=7;sslmode=verify-full;sslrootcert='/etc/zq/ca.crt'"},
        {"10.0.0.5", "", "", nullptr},
        {"::ffff:10.0.0.5", "", "", nullptr},
        {"db.ejemplo.invalid", "", "/etc/zq/ca.crt", "connect_timeout=7;sslmode=verify-full;sslrootcert='/etc/zq/ca.crt'"},
        {"10.0.0.5", "require", "/etc/zq/ca.crt", "connect_timeout=7;sslmode=verify-full;sslrootcert='/etc/zq/ca.crt'"},
        {"127.0.0.1", "", "", "connect_timeout=7"},
        {"127.8.9.1", "disable", "", "connect_timeout=7;sslmode=disable"},
        {"::1", "", "", "connect_timeout=7"},
        {"[::1]", "", "", "connect_timeout=7"},
        {"LocalHost", "", "", "connect_timeout=7"},
        {"/var/run/postgresql", "", "", "connect_timeout=7"},
        {"", "", "", "connect_timeout=7"},
    };
    for (const Caso& c : casos) {
        ParametrosConexion p;
        p.motor = Motor::Postgres;
        p.servidor = QString::fromUtf8(c.host);
        p.tiempoConexion = 7;
        p.modoSsl = QString::fromUtf8(c.modo);
        p.certificadoCa = QString::fromUtf8(c.ca);
        if (c.opciones) {
            EXPECT_EQ(OpcionesConexionPostgres(p), QString::fromUtf8(c.opciones) + kLimitesPorDefecto) << c.host << " " << c.modo;
            continue;
        }
        try {
            OpcionesConexionPostgres(p);
            ADD_FAILURE() << "aceptado: " << c.host << " " << c.modo << " " << c.ca;
        } catch (const ExcepcionBD& e) {
            EXPECT_TRUE(e.error.Description.contains(QStringLiteral("no está en este equipo"))) << e.error.Description.toStdString();
            EXPECT_TRUE(e.error.Description.contains(QStringLiteral("CertificadoCA")));
        }
    }
}

// The desk's object refuses it before anything leaves the machine: no password goes to a
// server that has not proved itself.
TEST(OpcionesPostgres, ServidorLejanoSinCertificadoNoConecta) {
    DB_Dll d;
    d.gServidor = QStringLiteral("pg:db.ejemplo.invalid:5432");
    d.gDbName = QStringLiteral("EMPRESA");
    d.gUsuario = QStringLiteral("ANA");
    d.gUserPassWord = QStringLiteral("Secreta-1");
    d.gLoginPorUsuario = true;
    d.OpenServerADODB(false, 3, QString(), false, false);
    EXPECT_FALSE(d.gOpenFlag);
    EXPECT_EQ(d.gCnn().State(), Conexion::adStateClosed);
    Conexion c;
    ParametrosConexion p;
    p.motor = Motor::Postgres;
    p.servidor = QStringLiteral("db.ejemplo.invalid");
    p.usuario = RolDeUsuario(QStringLiteral("EMPRESA"), QStringLiteral("ana"));
    p.clave = QStringLiteral("Secreta-1");
    try {
        c.Open(p);
        ADD_FAILURE() << "abrió sin TLS verificado";
    } catch (const ExcepcionBD& e) {
        EXPECT_TRUE(e.error.Description.contains(QStringLiteral("\"db.ejemplo.invalid\" no está en este equipo"))) << e.error.Description.toStdString();
        EXPECT_FALSE(e.error.Description.contains(QStringLiteral("Secreta-1")));
    }
    EXPECT_EQ(p.usuario, "EMPRESA.ANA");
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


TEST_F(RolesEnServidor, CadaUsuarioConSuRolEnElGrupoDeSusDerechos) {
    CreaDemo();
    struct Caso {
        const char* usuario;
        const char* clave;
        const char* grupo;
    };
    const Caso casos[] = {{"DEMO", "demo", "_administradores"}, {"SUPERVISOR", "Jefe-9", "_supervisores"}, {"VENDEDOR1", "Vendedor Ñ 2", "_cajeros"}};
    for (const Caso& c : casos) {
        const QString rol = RolDeUsuario(base, QString::fromUtf8(c.usuario));
        // A login of its own, SCRAM-hashed, in the one group its rights give, and nothing more.
        EXPECT_TRUE(ValorAdmin(QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = '%1' AND rolcanlogin").arg(rol))
                        .toString()
                        .startsWith(QStringLiteral("SCRAM-SHA-256$")))
            << c.usuario;
        EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT string_agg(g.rolname, ',') FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid "
                                            "JOIN pg_roles u ON u.oid = m.member WHERE u.rolname = '%1'")
                                 .arg(rol))
                      .toString(),
                  base + QString::fromUtf8(c.grupo));
        EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1' AND (rolsuper OR rolcreaterole OR "
                                            "rolcreatedb OR rolreplication)").arg(rol)).toInt(), 0);
        // The server checks the password: the users' table keeps no digest of it.
        EXPECT_TRUE(ValorAdmin(QStringLiteral("SELECT PASSWORD FROM TA_USUARIOS WHERE NOMBRE = '%1'").arg(QString::fromUtf8(c.usuario)), base)
                        .isNull())
            << c.usuario;
        Conexion login;
        ASSERT_NO_THROW(login.Open(Login(QString::fromUtf8(c.usuario), QString::fromUtf8(c.clave))));
        EXPECT_EQ(login.Execute(QStringLiteral("SELECT zq_usuario_sesion() AS U")).Campo(0).toString(), QString::fromUtf8(c.usuario));
    }
    // Given passwords are never shown; no shared desks' login, nothing in the data folder.
    for (const char* clave : {"Dueño secreto 1", "Vendedor Ñ 2", "Jefe-9"}) EXPECT_FALSE(salida.contains(QString::fromUtf8(clave)));
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1_escritorios'").arg(base)).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(ArchivoBasesServidor()));
    // The groups log in as nobody.
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname LIKE '%1\\_%' AND NOT rolcanlogin").arg(base)).toInt(), 3);

    // No clerk changes the schema, roles or databases.
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    const char* prohibidas[] = {
        "CREATE TABLE X_NUEVA (A INTEGER)", "DROP TABLE TA_USUARIOS", "ALTER TABLE TA_USUARIOS ADD X_NUEVO INTEGER",
        "TRUNCATE TABLE TA_USUARIOS", "CREATE FUNCTION X_UNO() RETURNS integer AS 'SELECT 1' LANGUAGE sql",
        "CREATE ROLE X_OTRO LOGIN", "CREATE DATABASE X_OTRA", "ALTER ROLE CURRENT_USER CREATEROLE",
    };
    for (const char* sql : prohibidas) EXPECT_EQ(Rechazo(c, QString::fromUtf8(sql)), QStringLiteral("42501")) << sql;
}

// What a clerk's own login may not do, even with psql: the server refuses it; the open edit entry
// of their own user, the settings that are not protected and a point of sale's state stay theirs.
TEST_F(RolesEnServidor, ElServidorRechazaLoQueUnCajeroNoPuede) {
    CreaDemo();
    {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        const char* filas[] = {
            "INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO) VALUES ('FC', '000100000001A', '', 'DES', '14/12/26', 0)",
            "INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, USUARIO) VALUES ('FC', '000100000005A', '', 'DES', '14/12/26', 1, 'SUPERVISOR')",
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES ('FC', '000100000005A', 0)",
            "INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, TIPO_ACCION, FECHAHORA, USUARIO) VALUES ('FC', '000100000001A', 'A', 'x', 'VENDEDOR1')",
            "INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, TIPO_ACCION, FECHAHORA, USUARIO) VALUES ('FC', '000100000001A', 'ER', 'x', 'VENDEDOR1')",
            "INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, TIPO_ACCION, FECHAHORA, USUARIO) VALUES ('FC', '000100000002A', 'IN', 'y', 'SUPERVISOR')",
            "INSERT INTO AUX_ERR (PROCESO, ERROR, USUARIO) VALUES ('GRABAR', 547, 'VENDEDOR1')",
            "DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'WSAA_URL'",
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'WSAA_URL', 'https://127.0.0.1/wsaa')",
            "INSERT INTO V_TA_TPV (CODIGO, SERVER, DBNAME) VALUES ('   7', 'pg:127.0.0.1:5432', 'TPV7')",
        };
        for (const char* sql : filas) ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql << q.lastError().text().toStdString();
    }
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    Comprueba(c, {
        // An approval, written by hand or asked for already given.
        {"UPDATE MA_CLAVEPIN SET AUTORIZADO = 1, USUARIO = 'VENDEDOR1'", true},
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO) VALUES ('FC', '000100000003A', '', 'DES', '14/12/26', 1)", true},
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO) VALUES ('FC', '000100000003A', '', 'DES', '14/12/26', 0)", false},
        // Requests of documents not stored are withdrawn; a stored document's approval stays (below).
        {"DELETE FROM MA_CLAVEPIN WHERE IDCOMPROBANTE IN ('000100000003A', '000100000005A')", false},
        // The record of a credit excess the settings let through is the server's to write, in
        // anybody's name (zq_registra_credito_excedido).
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, MOTIVO, FECHASOLICITUD, AUTORIZADO, MENSAJE_2, USUARIO) VALUES ('FC', '000100000004A', '02', "
         "'14/12/26', 1, chr(160) || 'La configuracion del sistema lo autoriza automaticamente', 'SUPERVISOR')", true},
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, MOTIVO, FECHASOLICITUD, AUTORIZADO, MENSAJE_2, USUARIO) VALUES ('FC', '000100000004A', '02', "
         "'14/12/26', 1, 'AUTORIZACION MANUAL', 'VENDEDOR1')", true},
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, MOTIVO, FECHASOLICITUD, AUTORIZADO, MENSAJE_2, USUARIO) VALUES ('FC', '000100000004A', '02', "
         "'14/12/26', 1, chr(160) || 'La configuracion del sistema lo autoriza automaticamente', 'VENDEDOR1')", true},
        // Closed audit rows and error rows, even of one's own user; another user's open entry.
        {"DELETE FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'A'", true},
        {"UPDATE V_MV_CPTEACCIONES SET PROCESO = 'nada' WHERE TIPO_ACCION = 'A'", true},
        {"DELETE FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'ER'", true},
        {"UPDATE V_MV_CPTEACCIONES SET TIPO_ACCION = 'A' WHERE TIPO_ACCION = 'ER'", true},
        {"DELETE FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'IN' AND USUARIO = 'SUPERVISOR'", true},
        {"DELETE FROM AUX_ERR", true},
        {"UPDATE AUX_ERR SET ERROR = 0", true},
        // The own open entry: written, rewritten, removed, as the audit does; but not closed by hand.
        {"INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, TIPO_ACCION, FECHAHORA, USUARIO) VALUES ('FC', '000100000009A', 'IN', 'z', 'vendedor1 ')", false},
        {"UPDATE V_MV_CPTEACCIONES SET SYSTEMUSER = '$ otro' WHERE TIPO_ACCION = 'IN' AND FECHAHORA = 'z'", false},
        {"UPDATE V_MV_CPTEACCIONES SET TIPO_ACCION = 'CI' WHERE TIPO_ACCION = 'IN' AND FECHAHORA = 'z'", true},
        {"DELETE FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'IN' AND FECHAHORA = 'z'", false},
        {"INSERT INTO AUX_ERR (PROCESO, ERROR, USUARIO) VALUES ('GRABAR', 8152, 'VENDEDOR1')", false},
        // Rights and users.
        {"UPDATE TA_USUARIOS SET ADMINISTRADOR = 1 WHERE NOMBRE = 'VENDEDOR1'", true},
        {"UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = 1", true},
        {"INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ADMINISTRADOR) VALUES ('OTRO', 'VENTAS', 1)", true},
        {"DELETE FROM TA_TAREAS", true},
        // Where secrets go and whom the desk trusts, and any setting no clerk's desk writes; the
        // clerk's own grid widths are the desk's.
        {"UPDATE TA_CONFIGURACION SET VALOR = 'https://otro.example/wsaa' WHERE CLAVE = 'WSAA_URL'", true},
        {"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'wsaa_url'", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('FE', 'WSFE_URL', 'https://otro.example/wsfe')", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'Point_Token', 'x')", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'email_automatico_servidor', 'x')", true},
        {"UPDATE TA_CONFIGURACION SET CLAVE = 'RUTA_CRT' WHERE CLAVE = 'WSAA_URL'", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'UltimaCaja', '2')", true},
        {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CFG_GRIDART_VENDEDOR1', '2|')", false},
        {"UPDATE TA_CONFIGURACION SET VALOR = '3|' WHERE CLAVE = 'CFG_GRIDART_VENDEDOR1'", false},
        // A replication target: its server and login are the administrators'; its state the desk's.
        {"UPDATE V_TA_TPV SET SERVER = 'pg:otro.example:5432'", true},
        {"UPDATE V_TA_TPV SET USUARIO = 'otro'", true},
        {"INSERT INTO V_TA_TPV (CODIGO, SERVER, DBNAME) VALUES ('   8', 'pg:otro.example', 'X')", true},
        {"UPDATE V_TA_TPV SET CONECTADO = 1, PEND_ARTICULOS = 1", false},
        // Other roles.
        {"ALTER ROLE \"%1.SUPERVISOR\" PASSWORD 'x'", true},
        {"ALTER ROLE \"%1_cajeros\" LOGIN", true},
        {"GRANT \"%1_administradores\" TO CURRENT_USER", true},
        {"DROP ROLE \"%1.DEMO\"", true},
    });
    // What stays as it was.
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION IN ('A', 'ER')"), base).toInt(), 2);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'WSAA_URL'"), base).toString(), "https://127.0.0.1/wsaa");
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT ADMINISTRADOR FROM TA_USUARIOS WHERE NOMBRE = 'VENDEDOR1'"), base).toInt(), 0);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE AUTORIZADO = 1 AND MOTIVO <> '02'"), base).toInt(), 1);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDCOMPROBANTE = '000100000005A'"), base).toInt(), 1);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDCOMPROBANTE = '000100000003A'"), base).toInt(), 0);

    // An administrator writes them.
    Conexion a;
    a.Open(Login(QStringLiteral("DEMO"), QStringLiteral("demo")));
    for (const char* sql : {"UPDATE TA_CONFIGURACION SET VALOR = 'https://127.0.0.1:8443/wsaa' WHERE CLAVE = 'WSAA_URL'",
                            "UPDATE V_TA_TPV SET SERVER = 'pg:127.0.0.1:5433'", "UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = 1 WHERE NOMBRE = 'VENDEDOR1'"})
        EXPECT_TRUE(Rechazo(a, QString::fromUtf8(sql)).isEmpty()) << sql;
    // ... but no closed audit row either.
    EXPECT_EQ(Rechazo(a, QStringLiteral("DELETE FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'A'")), QStringLiteral("42501"));
}

// An approval is given by a supervisor through the server's function, by the request's own id,
// which records who gave it; the manual key road goes through its own function, which wants a
// supervisor's ID and records every try. The request carries who asked and when by the
// server's account; only that clerk's save takes it, once, and only when approved.
TEST_F(RolesEnServidor, AutorizacionSoloDeUnSupervisor) {
    CreaDemo();
    Conexion cajero;
    cajero.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    // Two requests of one document asked by the clerk (who and when written in are not taken),
    // and one of the same number asked by another desk's clerk.
    for (const char* motivo : {"DES", "PRE"})
        EXPECT_TRUE(Rechazo(cajero, QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, "
                                                   "IDSOLICITUD, SOLICITANTE, SOLICITADA, CONSUMIDA) VALUES ('FC', '000100000001A', '', '%1', "
                                                   "'14/12/26', 0, 'SOL1', 'SUPERVISOR', '2099-01-01', 1)").arg(QString::fromLatin1(motivo)))
                        .isEmpty());
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOL1' AND SOLICITANTE = 'VENDEDOR1' AND "
                                        "CONSUMIDA = 0 AND SOLICITADA <= localtimestamp"), base).toInt(),
              2);
    {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, "
                                          "IDSOLICITUD, SOLICITANTE, SOLICITADA, USUARIO) VALUES ('FC', '000100000001A', '', 'DES', '14/12/26', 1, "
                                          "'SOL2', 'OTRO', localtimestamp, 'SUPERVISOR')")))
            << q.lastError().text().toStdString();
    }
    const QString autoriza = QStringLiteral("SELECT zq_autoriza_clavepin('SOL1', '', 'DES', '14/12/26', '10:30')");
    EXPECT_EQ(Rechazo(cajero, autoriza), QStringLiteral("42501"));
    // Sent through the road: its rows are fixed, and the supervisors see and answer it.
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("SELECT zq_envia_solicitud('SOL1')")).isEmpty());
    // The document's key no longer names an approval.
    EXPECT_FALSE(Rechazo(cajero, QStringLiteral("SELECT zq_autoriza_clavepin('FC', '000100000001A', '', 'DES', '14/12/26', '10:30', 'x')")).isEmpty());
    Conexion supervisor;
    supervisor.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    EXPECT_EQ(supervisor.Execute(autoriza).Campo(0).toInt(), 1);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT btrim(USUARIO) || ' ' || AUTORIZADO FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOL1' AND MOTIVO = 'DES'"), base)
                  .toString(),
              "SUPERVISOR 1");
    // An answer given stays as given.
    EXPECT_EQ(supervisor.Execute(autoriza).Campo(0).toInt(), 0);

    // Half approved: the clerk's save takes nothing of it.
    const QString toma = QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = '%1' AND AUTORIZADO = 1");
    long long n = -1;
    cajero.Execute(toma.arg(QStringLiteral("SOL1")), &n);
    EXPECT_EQ(n, 1);  // the approved row only; the save then finds the other pending and rolls back
    {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery(d.bd()).exec(QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 0 WHERE IDSOLICITUD = 'SOL1'"));
    }

    // The manual key of the PIN "PIN: 1234-5678" under the constant 4817, by the approval arithmetic.
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT zq_clave_autorizacion('PIN: 1234-5678', '4817')"), base).toString(), "1261-3623");
    // The supervisor's key of the PIN the server issued for the request (as the clerk's window
    // asks it), under the company's constant.
    {
        Conexion d;
        AbreAdmin(d, base);
        ASSERT_TRUE(QSqlQuery(d.bd()).exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
                                                          "'CONSTANTEAUTORIZACION', '4817')")));
    }
    const QString pin = cajero.Execute(QStringLiteral("SELECT zq_pin_solicitud('SOL1')")).Campo(0).toString();
    const QString clave = ValorAdmin(QStringLiteral("SELECT zq_clave_autorizacion('PIN: %1', '4817')").arg(pin), base).toString();
    auto manual = [&](const char* solicitud, const char* id, const QString& k) {
        // The key, then its answer in a later transaction.
        cajero.Execute(QStringLiteral("SELECT zq_autoriza_clavepin_manual('%1', '%2', '%3', '', 'PRE')")
                           .arg(QString::fromLatin1(solicitud), QString::fromLatin1(id), k));
        return cajero.Execute(QStringLiteral("SELECT zq_resultado_clavepin_manual('%1')").arg(QString::fromLatin1(solicitud))).Campo(0).toInt();
    };
    EXPECT_EQ(manual("SOL1", "2", clave), -1);                                                        // VENDEDOR1's ID: a clerk approves nothing
    EXPECT_EQ(manual("SOL1", "9", clave == u"0000-0000" ? QStringLiteral("1111-1111") : QStringLiteral("0000-0000")), -1);  // a wrong key
    EXPECT_EQ(manual("SOL9", "9", clave), -1);                                                        // a request that does not exist
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE MOTIVO = 'PRE' AND AUTORIZADO = 1"), base).toInt(), 0);
    EXPECT_EQ(manual("SOL1", "9", clave.toLower()), 1);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT btrim(USUARIO) || ' ' || btrim(MENSAJE_2) FROM MA_CLAVEPIN WHERE MOTIVO = 'PRE'"), base).toString(),
              "SUPERVISOR AUTORIZACION MANUAL");
    // Every try is in the audit rows, as the clerk who typed it, and stays there.
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'ER' AND USUARIO = 'VENDEDOR1' "
                                        "AND SYSTEMUSER::text COLLATE \"C\" LIKE 'Clave manual rechazada, solicitud SOL1%'"), base).toInt(), 2);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'M' "
                                        "AND SYSTEMUSER::text COLLATE \"C\" LIKE 'Clave manual aceptada, solicitud SOL1%aprobador SUPERVISOR'"), base).toInt(), 1);
    EXPECT_EQ(Rechazo(cajero, QStringLiteral("DELETE FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'ER'")), QStringLiteral("42501"));

    // Another clerk's approved request is not this clerk's to take nor to withdraw; the own one is
    // taken once, and never given back or approved by hand.
    const struct {
        QString sql;
        long long filas;
    } pasos[] = {
        {toma.arg(QStringLiteral("SOL2")), 0},
        {QStringLiteral("DELETE FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOL2'"), 0},
        {toma.arg(QStringLiteral("SOL1")), 2},
        {toma.arg(QStringLiteral("SOL1")), 0},
        {QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 0 WHERE IDSOLICITUD = 'SOL1'"), 0},
    };
    for (const auto& paso : pasos) {
        n = -1;
        cajero.Execute(paso.sql, &n);
        EXPECT_EQ(n, paso.filas) << paso.sql.toStdString();
    }
    for (const char* sql : {"UPDATE MA_CLAVEPIN SET AUTORIZADO = 1 WHERE IDSOLICITUD = 'SOL2'",
                            "UPDATE MA_CLAVEPIN SET SOLICITADA = localtimestamp WHERE IDSOLICITUD = 'SOL1'"})
        EXPECT_EQ(Rechazo(cajero, QString::fromUtf8(sql)), QStringLiteral("42501")) << sql;
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOL1' AND CONSUMIDA = 1"), base).toInt(), 2);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOL2' AND CONSUMIDA = 0"), base).toInt(), 1);
    // A request a save took is not approved again.
    EXPECT_EQ(supervisor.Execute(QStringLiteral("SELECT zq_autoriza_clavepin('SOL1')")).Campo(0).toInt(), 0);
}

// An authorised voucher (its CAE stored) is removed or moved by administrators alone; a clerk's
// login still rewrites what was never authorised as the modification does (removed and written
// again in one transaction), and undoes a refused voucher whose answer a query settles.
TEST_F(RolesEnServidor, SoloUnAdministradorBorraUnComprobanteAutorizado) {
    CreaDemo();
    {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        for (const char* id : {"000100000020A", "000100000021A"}) {
            for (const QString& sql :
                 {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES ('FC', '%1', 0)"),
                  QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('FC', '%1', 0, 1, 'ART0001')")})
                ASSERT_TRUE(q.exec(sql.arg(QString::fromLatin1(id)))) << q.lastError().text().toStdString();
        }
        // 20 authorised; 21 refused by the service (its answer kept without a CAE) as the query
        // of its uncertain answer settled it; an order.
        for (const char* sql :
             {"INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE) VALUES ('FC', '000100000020A', '1', '71234567890123')",
              "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE) VALUES ('FC', '000100000021A', '2', '')",
              "INSERT INTO MV_CAE_INCIERTOS (TC, IDCOMPROBANTE, TIPO_CPTE, PUNTO_VTA, NUMERO) VALUES ('FC', '000100000021A', 1, 1, 21)",
              "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES ('NP', '000100000022A', 0)",
              "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('NP', '000100000022A', 0, 1, 'ART0001')"})
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql << q.lastError().text().toStdString();
    }
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    Comprueba(c, {
        {"DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000020A'", true},
        {"DELETE FROM V_MV_CPTE WHERE TC = 'fc' AND IDCOMPROBANTE = '000100000020A' AND IDCOMPLEMENTO = 0", true},
        {"DELETE FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '000100000020A'", true},
        {"UPDATE V_MV_CPTE_ELECTRONICOS SET CAE = '' WHERE IDCOMPROBANTE = '000100000020A'", true},
        {"UPDATE V_MV_CPTE SET IDCOMPROBANTE = '000100000099A' WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000020A'", true},
        {"UPDATE V_MV_CPTEINSUMOS SET TC = 'NP' WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000020A'", true},
        // By hand nothing of it, not even what changes nothing: only a road of the server stores a clerk's writes.
        {"UPDATE V_MV_CPTE SET ANULADA = 0 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000020A'", true},
        {"UPDATE V_MV_CPTE SET TC = 'FC' WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000020A'", true},
        // The order's lines alone, or the refused voucher's, are not removed.
        {"DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000022A'", true},
        {"DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000021A'", true},
    });
    // The order modified: removed and written again in one transaction, which the server's save
    // of the order stores; the refused voucher undone in the transaction that asks for it.
    const auto enTransaccion = [&c](const QStringList& sentencias) {
        QSqlQuery q(c.bd());
        EXPECT_TRUE(q.exec(QStringLiteral("BEGIN")));
        for (const QString& sql : sentencias) EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        EXPECT_TRUE(q.exec(QStringLiteral("COMMIT"))) << q.lastError().text().toStdString();
    };
    enTransaccion({QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000022A'"),
                   QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000022A'"),
                   QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES ('NP', '000100000022A', 0)"),
                   QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('NP', "
                                  "'000100000022A', 0, 1, 'ART0002')"),
                   QStringLiteral("SELECT zq_graba_comprobante('NP', '000100000022A')")});
    // The desk that sent its request is gone: another clerk's desk may take the request to ask
    // again, never undo the voucher; a supervisor takes it and undoes it: the request settled as
    // not authorised, then its removal stored by the server's annulment.
    const QStringList deshace{QStringLiteral("SELECT zq_cae_toma('FC', '000100000021A')"),
                              QStringLiteral("SELECT zq_cae_resuelve('FC', '000100000021A', 'Rechazado')"),
                              QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000021A'"),
                              QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000021A'"),
                              QStringLiteral("SELECT zq_anula_comprobante('FC', '000100000021A')")};
    {
        // The clerk takes the request; neither settling it as refused nor the annulment without
        // that is its own.
        for (const QStringList& intento : {deshace, QStringList{deshace[0], deshace[2], deshace[3], deshace[4]}}) {
            QSqlQuery q(c.bd());
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
            EXPECT_TRUE(q.exec(intento[0])) << q.lastError().text().toStdString();
            bool rechazada = false;
            for (int i = 1; i < intento.size() && !rechazada; ++i) rechazada = !q.exec(intento[i]);
            EXPECT_TRUE(rechazada);
            EXPECT_EQ(q.lastError().nativeErrorCode(), QStringLiteral("42501"));
            q.exec(QStringLiteral("ROLLBACK"));
        }
    }
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000021A'"), base).toInt(), 1);
    Conexion jefe;
    jefe.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    {
        QSqlQuery q(jefe.bd());
        EXPECT_TRUE(q.exec(QStringLiteral("BEGIN")));
        for (const QString& sql : deshace) EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        EXPECT_TRUE(q.exec(QStringLiteral("COMMIT"))) << q.lastError().text().toStdString();
    }
    // The service's answer stays on record: no desk road removes it.
    EXPECT_EQ(Rechazo(c, QStringLiteral("DELETE FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '000100000021A'")), QStringLiteral("42501"));
    const auto filas = [&](const char* tabla, const char* id) {
        return ValorAdmin(QStringLiteral("SELECT count(*) FROM %1 WHERE IDCOMPROBANTE = '%2'").arg(QString::fromLatin1(tabla), QString::fromLatin1(id)), base)
            .toInt();
    };
    EXPECT_EQ(filas("V_MV_CPTE", "000100000020A"), 1);
    EXPECT_EQ(filas("V_MV_CPTEINSUMOS", "000100000020A"), 1);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT CAE FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '000100000020A'"), base).toString(),
              "71234567890123");
    EXPECT_EQ(filas("V_MV_CPTE", "000100000021A") + filas("V_MV_CPTEINSUMOS", "000100000021A"), 0);
    EXPECT_EQ(filas("V_MV_CPTE_ELECTRONICOS", "000100000021A"), 1);
    EXPECT_EQ(filas("MV_CAE_INCIERTOS", "000100000021A"), 0);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT btrim(IDARTICULO) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000022A'"), base).toString(),
              "ART0002");
    // A supervisor is no administrator; an administrator removes it.
    Conexion s;
    s.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    EXPECT_EQ(Rechazo(s, QStringLiteral("DELETE FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000020A'")), QStringLiteral("42501"));
    Conexion a;
    a.Open(Login(QStringLiteral("DEMO"), QStringLiteral("demo")));
    for (const char* tabla : {"V_MV_CPTEINSUMOS", "V_MV_CPTE", "V_MV_CPTE_ELECTRONICOS"})
        EXPECT_TRUE(Rechazo(a, QStringLiteral("DELETE FROM %1 WHERE IDCOMPROBANTE = '000100000020A'").arg(QString::fromLatin1(tabla))).isEmpty()) << tabla;
    EXPECT_EQ(filas("V_MV_CPTE", "000100000020A") + filas("V_MV_CPTEINSUMOS", "000100000020A") + filas("V_MV_CPTE_ELECTRONICOS", "000100000020A"), 0);
}

// A clerk's day on their own login: the documents saved by several desks at once, numbered
// without a gap.
TEST_F(RolesEnServidor, UnCajeroGrabaComoSiempre) {
    CreaDemo();
    const int antes = ValorAdmin(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS"), base).toInt();
    const grabacion::ResultadoEscritorio g =
        grabacion::Escritorio(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")), 1, 3, QStringLiteral("CLI00001"));
    EXPECT_TRUE(g.error.isEmpty()) << g.error.toStdString();
    EXPECT_EQ(g.documentos, 3);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS"), base).toInt() - antes, 3 * grabacion::kLineas);
}

// One user's role added, moved to another group, and removed later; a password not given is made
// up, shown once and made the user's desk password too.
TEST_F(RolesEnServidor, UnUsuarioAgregadoCambiadoYQuitado) {
    CreaDemo();
    {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ID, SISTEMA) VALUES ('Nueva', 'VENTAS', '5', 'tq417mx')")));
    }
    const QString rol = RolDeUsuario(base, QStringLiteral("Nueva"));
    const Corrida alta = CreaPg({hostPuerto, base, QStringLiteral("--usuario-escritorio"), QStringLiteral("nueva"), QStringLiteral("--usuario"),
                                 servidor.usuario});
    ASSERT_EQ(alta.codigo, 0) << alta.errores.toStdString();
    const QRegularExpression re(QStringLiteral("con la clave ([A-Za-z0-9]{24})"));
    const QRegularExpressionMatch m = re.match(alta.salida);
    ASSERT_TRUE(m.hasMatch()) << alta.salida.toStdString();
    {
        Conexion nueva;
        EXPECT_NO_THROW(nueva.Open(Login(QStringLiteral("NUEVA"), m.captured(1))));
    }
    auto grupos = [&] {
        return ValorAdmin(QStringLiteral("SELECT string_agg(g.rolname, ',') FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid "
                                         "JOIN pg_roles u ON u.oid = m.member WHERE u.rolname = '%1'").arg(rol)).toString();
    };
    EXPECT_EQ(grupos(), base + QStringLiteral("_cajeros"));
    const Corrida cambio = CreaPg({hostPuerto, base, QStringLiteral("--usuario-escritorio"), QStringLiteral("NUEVA"), QStringLiteral("--grupo"),
                                   QStringLiteral("supervisores"), QStringLiteral("--usuario"), servidor.usuario, QStringLiteral("--claves"),
                                   QStringLiteral("-")},
                                  QByteArray("usuario nueva=Otra Clave 3\n"));
    ASSERT_EQ(cambio.codigo, 0) << cambio.errores.toStdString();
    EXPECT_FALSE(cambio.salida.contains(QStringLiteral("Otra Clave 3")));
    EXPECT_EQ(grupos(), base + QStringLiteral("_supervisores"));
    {
        Conexion nueva;
        EXPECT_NO_THROW(nueva.Open(Login(QStringLiteral("NUEVA"), QStringLiteral("otra clave 3"))));
    }
    EXPECT_TRUE(ValorAdmin(QStringLiteral("SELECT PASSWORD FROM TA_USUARIOS WHERE NOMBRE = 'NUEVA'"), base).isNull());
    // Users the table does not know, and unknown groups, are refused.
    EXPECT_EQ(CreaPg({hostPuerto, base, QStringLiteral("--usuario-escritorio"), QStringLiteral("NADIE"), QStringLiteral("--usuario"), servidor.usuario}).codigo, 1);
    EXPECT_EQ(CreaPg({hostPuerto, base, QStringLiteral("--usuario-escritorio"), QStringLiteral("NUEVA"), QStringLiteral("--grupo"), QStringLiteral("jefes")}).codigo, 2);
    const Corrida baja = CreaPg({hostPuerto, base, QStringLiteral("--quita-usuario"), QStringLiteral("nueva"), QStringLiteral("--usuario"), servidor.usuario});
    ASSERT_EQ(baja.codigo, 0) << baja.errores.toStdString();
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(rol)).toInt(), 0);
}

// A statement that fails is printed without the password, and what the run made is undone.
TEST_F(RolesEnServidor, FallaSinClaveYSinRestos) {
    // An owner's name the server keeps for itself: its CREATE ROLE fails.
    const Corrida r = CreaPg({hostPuerto, base, QStringLiteral("--usuario"), servidor.usuario, QStringLiteral("--rol"),
                              QStringLiteral("pg_zq_reservado"), QStringLiteral("--claves"), QStringLiteral("-")},
                             QByteArray("clave-rol=Otra-Secreta-88\n"));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.errores.contains(QStringLiteral("CREATE ROLE \"pg_zq_reservado\""))) << r.errores.toStdString();
    EXPECT_TRUE(r.errores.contains(QStringLiteral("PASSWORD '********'"))) << r.errores.toStdString();
    for (const QString& texto : {r.salida, r.errores}) {
        EXPECT_FALSE(texto.contains(QStringLiteral("Otra-Secreta-88")));
        EXPECT_FALSE(texto.contains(QStringLiteral("SCRAM")));
    }
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname LIKE '%1%'").arg(base)).toInt(), 0);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(base)).toInt(), 0);
}

// An installation of the shared desks' role: every user gets a role of their own, the shared role goes.
TEST_F(RolesEnServidor, InstalacionAnteriorPasaARolesPorUsuario) {
    ASSERT_TRUE(CreaRolPostgres(servidor, base, base));
    CreaBasePostgres(servidor, base, true, CarpetaBaseDatos(), base);
    const QString viejo = base + QStringLiteral("_escritorios");
    ASSERT_TRUE(CreaRolPostgres(servidor, viejo, QStringLiteral("vieja")));
    {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        ASSERT_TRUE(q.exec(QStringLiteral("GRANT SELECT, UPDATE ON ALL TABLES IN SCHEMA public TO \"%1\"").arg(viejo)));
        // Its approval requests as they were before they had an id of their own, one of them answered.
        for (const char* sql : {"ALTER TABLE MA_CLAVEPIN DROP COLUMN IDSOLICITUD, DROP COLUMN SOLICITANTE, DROP COLUMN IMPORTE, "
                                "DROP COLUMN SOLICITADA, DROP COLUMN CONSUMIDA, DROP COLUMN ENVIADA",
                                "ALTER TABLE MA_CLAVEPIN ADD CONSTRAINT PK_MA_CLAVEPIN PRIMARY KEY (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD)",
                                "INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, USUARIO) "
                                "VALUES ('FC', '000100000001A', '', '00', '14/12/26', 1, 'SUPERVISOR')"})
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql << q.lastError().text().toStdString();
    }
    const Corrida r = CreaPg({hostPuerto, base, QStringLiteral("--existente"), QStringLiteral("--usuario"), servidor.usuario,
                              QStringLiteral("--claves"), QStringLiteral("-")},
                             QByteArray("clave-rol=Nueva del dueño\nusuario VENDEDOR1=vendedor\n"));
    ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
    EXPECT_TRUE(r.salida.contains(QStringLiteral("de \"%1\"").arg(base))) << r.salida.toStdString();
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(viejo)).toInt(), 0);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname LIKE '%1.%' AND rolcanlogin").arg(base)).toInt(), 3);
    // Passwords not given were made up and shown once: DEMO's and SUPERVISOR's.
    EXPECT_EQ(r.salida.count(QStringLiteral("se muestra sólo esta vez")), 2) << r.salida.toStdString();
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("vendedor")));
    EXPECT_EQ(Rechazo(c, QStringLiteral("UPDATE TA_USUARIOS SET ADMINISTRADOR = 1")), QStringLiteral("42501"));
    EXPECT_TRUE(Rechazo(c, QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS")).isEmpty());
    // The requests have their id now; the old answer approves nothing, a new request is asked and taken.
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = '' AND CONSUMIDA = 0"), base).toInt(), 1);
    EXPECT_TRUE(Rechazo(c, QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, "
                                          "IDSOLICITUD) VALUES ('FC', '000100000001A', '', '00', '14/12/26', 0, 'NUEVA')")).isEmpty());
    // ... with the PIN the server issues for it; the old one has no id, so no PIN and no key approves it.
    EXPECT_TRUE(Rechazo(c, QStringLiteral("SELECT zq_pin_solicitud('NUEVA')")).isEmpty());
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = 'NUEVA' AND SOLICITANTE = 'VENDEDOR1'"), base).toInt(), 1);
    EXPECT_FALSE(Rechazo(c, QStringLiteral("SELECT zq_pin_solicitud('')")).isEmpty());
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE ENVIADA = 1"), base).toInt(), 2);
    EXPECT_TRUE(Rechazo(c, QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'NUEVA' AND AUTORIZADO = 1")).isEmpty());
    // Run again: the users' roles are updated, nothing is left twice.
    const Corrida otra = CreaPg({hostPuerto, base, QStringLiteral("--existente"), QStringLiteral("--usuario"), servidor.usuario});
    EXPECT_EQ(otra.codigo, 0) << otra.errores.toStdString();
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname LIKE '%1.%'").arg(base)).toInt(), 3);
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
