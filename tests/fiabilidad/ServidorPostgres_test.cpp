// A shared server: the database made by the creation command, the desk started on it by its
// command line ("@Server=pg:HOST:PORT"), the connection texts of PostgreSQL and ODBC, and the
// server's errors under SQL Server's numbers.
#include <QBuffer>
#include <QHostAddress>
#include <QTcpServer>
#include <QSqlQuery>
#include <QTextStream>
#include <QUuid>

#include "access/BaseServidor.h"
#include "access/Sesion.h"
#include "sesion/Inicio.h"
#include "sesion/Login.h"
#include "common/BaseDePrueba.h"
#include "common/PlantillaPostgres.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"

namespace {

TEST(ConexionServidor, ParametrosDeCadaMotor) {
    struct Caso {
        const char* servidor;
        Motor motor;
        const char* host;
        int puerto;
        const char* odbc;
    };
    const Caso casos[] = {
        {"pg:127.0.0.1:55432", Motor::Postgres, "127.0.0.1", 55432, nullptr},
        {"pg:db.local", Motor::Postgres, "db.local", 0, nullptr},
        {"odbc:VentasSQL", Motor::Odbc, "VentasSQL", 0, "DSN=VentasSQL;DATABASE=EMPRESA"},
    };
    for (const Caso& c : casos) {
        DB_Dll d;
        d.gServidor = QString::fromUtf8(c.servidor);
        d.gDbName = QStringLiteral("EMPRESA");
        d.gUsuario = QStringLiteral("cajero");
        d.gUserPassWord = QStringLiteral("s3cr;eto");
        d.ArmaCadenaConexion();
        ASSERT_EQ(d.motor(), c.motor) << c.servidor;
        const ParametrosConexion p = DB_Dll::ParametrosDeConexion(d.gConnString, d.motor());
        EXPECT_EQ(p.motor, c.motor);
        EXPECT_EQ(p.servidor, QString::fromUtf8(c.host)) << c.servidor;
        EXPECT_EQ(p.puerto, c.puerto) << c.servidor;
        EXPECT_EQ(p.base, "EMPRESA");
        EXPECT_EQ(p.usuario, "cajero");
        EXPECT_EQ(p.tiempoConexion, 5);  // the object's "Connect Timeout=5"
        if (c.odbc) EXPECT_EQ(CadenaOdbc(p), QString::fromUtf8(c.odbc));
    }
    // A full ODBC text in the DSN's place goes as it is; no database: the data source's own.
    ParametrosConexion p;
    p.motor = Motor::Odbc;
    p.servidor = QStringLiteral("DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1433;TDS_Version=7.4");
    p.base = QStringLiteral("EMPRESA");
    EXPECT_EQ(CadenaOdbc(p), p.servidor);
    p.servidor = QStringLiteral("VentasSQL");
    p.base.clear();
    EXPECT_EQ(CadenaOdbc(p), "DSN=VentasSQL");
}

TEST(ConexionServidor, ParametrosDelServidorDePrueba) {
    const ParametrosConexion p = ParametrosPostgres(QStringLiteral("host=127.0.0.1; PORT=55432;user=zelquor;password=x=y"));
    EXPECT_EQ(p.motor, Motor::Postgres);
    EXPECT_EQ(p.servidor, "127.0.0.1");
    EXPECT_EQ(p.puerto, 55432);
    EXPECT_EQ(p.usuario, "zelquor");
    EXPECT_EQ(p.clave, "x=y");
}

TEST(ErroresPostgres, EstadosConLosNumerosDeSqlServer) {
    struct Caso {
        const char* estado;
        long long numero;
        long long nativo;
    };
    const Caso casos[] = {
        {"23505", errbd::kViolacionIntegridad, errbd::kClaveDuplicada},
        {"23503", errbd::kViolacionIntegridad, 547},
        {"23502", errbd::kViolacionIntegridad, 515},
        {"22001", errbd::kFallaGeneral, 8152},
        {"42P01", errbd::kTablaInexistente, 208},
        {"22P02", errbd::kFallaGeneral, 245},
        {"22012", errbd::kFallaGeneral, 8134},
        {"57P01", errbd::kConexionCerrada, 0},
        {"08006", errbd::kConexionCerrada, 0},
        {"08001", errbd::kConexionCerrada, 0},
        {"", errbd::kConexionCerrada, 0},
        {"XX000", errbd::kFallaGeneral, 0},
    };
    for (const Caso& c : casos) {
        const ErrorBD e = MapeaErrorPostgres(QString::fromUtf8(c.estado), QStringLiteral("texto"));
        EXPECT_EQ(e.Number, c.numero) << c.estado;
        EXPECT_EQ(e.NativeError, c.nativo) << c.estado;
        EXPECT_EQ(e.Description, "texto");
    }
}

class BaseEnServidor : public BaseDePrueba {
protected:
    void SetUp() override {
        if (!EnPostgres()) GTEST_SKIP() << "sólo con ZELQUOR_MOTOR=postgres";
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
    int Filas(const QString& sql) { return Valor(sql).toInt(); }
    // The error of a statement the server refuses.
    ErrorBD ErrorDe(const QString& sql) {
        try {
            db->gCnn().Execute(sql);
        } catch (const ExcepcionBD& e) {
            return e.error;
        }
        ADD_FAILURE() << "el servidor aceptó " << sql.toStdString();
        return {};
    }
};

TEST_F(BaseEnServidor, ErroresDelServidorConSusNumeros) {
    Ejecuta("CREATE TABLE PADRE (ID INTEGER PRIMARY KEY)");
    Ejecuta("CREATE TABLE HIJA (ID INTEGER PRIMARY KEY, PADRE INTEGER REFERENCES PADRE (ID))");
    // The text columns and key of the users' table, as the schema makes them on the server.
    Ejecuta("CREATE TABLE ZQ_USUARIOS (NOMBRE bpchar COLLATE Latin1_General_CI_AS NOT NULL CHECK (cabe_texto(NOMBRE, 30)), "
            "GRUPO bpchar COLLATE Latin1_General_CI_AS NOT NULL DEFAULT '' CHECK (cabe_texto(GRUPO, 30)), "
            "IDCAJA bpchar COLLATE Latin1_General_CI_AS CHECK (cabe_texto(IDCAJA, 4)), PRIMARY KEY (NOMBRE, GRUPO))");
    // Test set-up: the clerk's login does to the test's own tables what the cases do.
    DaACajeros(QStringLiteral("PADRE"), QStringLiteral("SELECT, DELETE"));
    DaACajeros(QStringLiteral("HIJA"), QStringLiteral("SELECT, INSERT"));
    DaACajeros(QStringLiteral("ZQ_USUARIOS"), QStringLiteral("SELECT, INSERT, UPDATE"));
    Ejecuta("INSERT INTO PADRE (ID) VALUES (1)");
    Ejecuta("INSERT INTO ZQ_USUARIOS (NOMBRE, GRUPO) VALUES ('ANA', 'G')");
    const auto acepta = [&](const QString& sql) {
        try {
            db->gCnn().Execute(sql);
        } catch (const ExcepcionBD& e) {
            ADD_FAILURE() << e.error.Description.toStdString() << "\n" << sql.toStdString();
        }
    };
    struct Caso {
        const char* sql;
        long long nativo;
    };
    const Caso casos[] = {
        {"INSERT INTO ZQ_USUARIOS (NOMBRE, GRUPO) VALUES ('ana  ', 'g')", errbd::kClaveDuplicada},  // case and blanks
        {"INSERT INTO HIJA (ID, PADRE) VALUES (1, 2)", 547},
        {"DELETE PADRE WHERE ID = 1", 0},  // no child yet: allowed
        {"INSERT INTO ZQ_USUARIOS (NOMBRE, GRUPO) VALUES (NULL, 'G')", 515},
        {"INSERT INTO ZQ_USUARIOS (NOMBRE, GRUPO, IDCAJA) VALUES ('LUIS', 'G', '12345')", 8152},  // IDCAJA TEXTO(4)
        {"UPDATE ZQ_USUARIOS SET IDCAJA = 'ABCDE' WHERE NOMBRE = 'ANA'", 8152},
        {"SELECT * FROM ZQ_USUARIOS WHERE IDCAJA = 5 AND NOMBRE = 'ANA'", 0},  // a text compared with a number
        {"UPDATE ZQ_USUARIOS SET IDCAJA = 'X1' WHERE NOMBRE = 'ANA'", 0},
        {"SELECT * FROM ZQ_USUARIOS WHERE IDCAJA = 5", 245},  // ... that is no number
        {"SELECT 1 / 0", 8134},
    };
    for (const Caso& c : casos) {
        if (c.nativo == 0) {
            acepta(QString::fromLatin1(c.sql));
            continue;
        }
        EXPECT_EQ(ErrorDe(c.sql).NativeError, c.nativo) << c.sql;
    }
    // Trailing blanks beyond the length are no excess, as in varchar(n).
    acepta(QStringLiteral("INSERT INTO ZQ_USUARIOS (NOMBRE, GRUPO, IDCAJA) VALUES ('LUIS', 'G', '1234   ')"));
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM ZQ_USUARIOS WHERE IDCAJA = '1234'"), 1);
}

// A login the server refuses carries the server's code and its own text, whatever language the
// server speaks; a server not reached carries none and stays a lost connection.
TEST_F(BaseEnServidor, ElRechazoDelServidorTraeSuEstado) {
    const ParametrosConexion servidor = ServidorPostgres();
    const QString rol = basePostgres + QStringLiteral(".PRUEBA");
    Ejecuta(QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD 'la clave'").arg(rol));
    int libre = 0;
    {
        QTcpServer t;
        ASSERT_TRUE(t.listen(QHostAddress::LocalHost, 0));
        libre = t.serverPort();
    }
    struct Caso {
        const char* nombre;
        QString usuario, clave, base;
        int puerto;
        const char* estado;
        long long numero, nativo;
        const char* texto;  // in the description, as the server wrote it
    };
    const QList<Caso> casos = {
        {"sin esa base", servidor.usuario, {}, basePostgres + QStringLiteral("_no"), servidor.puerto, "3D000", errbd::kFallaGeneral, 4060,
         "FATAL:  database"},
        {"clave equivocada", rol, QStringLiteral("otra"), basePostgres, servidor.puerto, "28P01", errbd::kFallaGeneral, 18456,
         "FATAL:  password authentication failed"},
        // A password login does not tell a role that is not there.
        {"sin ese rol", rol + QStringLiteral("X"), QStringLiteral("la clave"), basePostgres, servidor.puerto, "28P01", errbd::kFallaGeneral,
         18456, "FATAL:  password authentication failed"},
        // The server asks for a password and the desk has none to give.
        {"sin clave", rol, {}, basePostgres, servidor.puerto, "28P01", errbd::kFallaGeneral, 18456, "no password supplied"},
        {"nadie escucha", servidor.usuario, {}, basePostgres, libre, "", errbd::kConexionCerrada, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ParametrosConexion p = servidor;
        p.usuario = c.usuario;
        p.clave = c.clave;
        p.base = c.base;
        p.puerto = c.puerto;
        Conexion x;
        try {
            x.Open(p);
            ADD_FAILURE() << "el servidor aceptó";
        } catch (const ExcepcionBD& e) {
            EXPECT_EQ(e.error.SQLState, QString::fromLatin1(c.estado));
            EXPECT_EQ(e.error.Number, c.numero);
            EXPECT_EQ(e.error.NativeError, c.nativo);
            EXPECT_TRUE(e.error.Description.contains(QString::fromLatin1(c.texto))) << e.error.Description.toStdString();
            ASSERT_EQ(x.Errors.size(), 1);
            EXPECT_EQ(x.Errors.first().SQLState, e.error.SQLState);
        }
        EXPECT_EQ(x.State(), Conexion::adStateClosed);
    }
}

// The creation command makes a database with the demo company, owned by a role named like it,
// and a login role for each of its users; the desk started on it by its command line logs in as
// the role of the user who logs in to the desk.
TEST_F(BaseEnServidor, BaseCreadaYEscritorioArrancadoPorLineaDeComandos) {
    const ParametrosConexion servidor = ServidorPostgres();
    const QString base = QStringLiteral("ZQ_") + QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
    const QString hostPuerto = servidor.servidor + QStringLiteral(":%1").arg(servidor.puerto);
    identidad::FijaCarpetaDatos(carpeta.path());
    auto crea = [&](const QStringList& argumentos) {
        QString salida, errores;
        QTextStream s(&salida), e(&errores);
        QByteArray claves("usuario DEMO=demo\nusuario VENDEDOR1=vendedor\n");
        QBuffer entrada(&claves);
        entrada.open(QIODevice::ReadOnly);
        return CreaBaseDesdeArgumentos(argumentos, s, e, entrada);
    };
    ASSERT_EQ(crea({hostPuerto, base, QStringLiteral("--demo"), QStringLiteral("--usuario"), servidor.usuario, QStringLiteral("--rol"), base,
                    QStringLiteral("--claves"), QStringLiteral("-")}),
              0);
    // A second time: the database exists and is left alone.
    EXPECT_EQ(crea({hostPuerto, base, QStringLiteral("--usuario"), servidor.usuario}), 1);

    identidad::FijaCarpetaPrograma(carpeta.path());
    // The server's TLS as the desk's settings give it.
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(ArchivoBasesServidor(), base, QStringLiteral("ModoSSL"), QStringLiteral("disable")));
    ReiniciaSesion();
    gPasswordUsuario.clear();
    gIdControlAcceso = 0;
    LiberaGDB();
    LiberaGDBEstadisticas();
    QString cadena;
    VerificaConexion(false, QStringLiteral("@Server=") + NombreServidorPostgres() + QStringLiteral(";@DbName=") + base +
                                QStringLiteral(";@Usuario=demo;@Password=DEMO;@Caja=3;"),
                     cadena, 3);
    EXPECT_TRUE(gDB().gOpenFlag);
    EXPECT_EQ(gDB().motor(), Motor::Postgres);
    // The desk's user is the server's: the user's own role, no shared login.
    EXPECT_EQ(gDB().gUsuario, "demo");
    EXPECT_EQ(gDB().gCnn().parametros().usuario, base + QStringLiteral(".DEMO"));
    EXPECT_EQ(gDB().gCnn().parametros().modoSsl, "disable");
    EXPECT_EQ(gUsuarioLogeado, "demo");
    EXPECT_GT(gIdControlAcceso, 0);
    Recordset rs = gDB().gCnn().Execute(QStringLiteral("SELECT USUARIO, current_user AS ROL FROM CONTROL_ACCESO"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto("USUARIO"), "DEMO");
    EXPECT_EQ(rs.Texto("ROL"), base + QStringLiteral(".DEMO"));

    // A clerk's start: the clerk's role, which the server keeps from what only administrators do.
    auto arranca = [&](const QString& usuario, const QString& clave) {
        ReiniciaSesion();
        gPasswordUsuario.clear();
        LiberaGDB();
        LiberaGDBEstadisticas();
        QString c;
        VerificaConexion(false, QStringLiteral("@Server=") + NombreServidorPostgres() + QStringLiteral(";@DbName=") + base +
                                    QStringLiteral(";@Usuario=") + usuario + QStringLiteral(";@Password=") + clave + QStringLiteral(";@Caja=3;"),
                         c, 3);
    };
    arranca(QStringLiteral("Vendedor1"), QStringLiteral("VENDEDOR"));
    ASSERT_TRUE(gDB().gOpenFlag);
    EXPECT_EQ(gDB().gCnn().parametros().usuario, base + QStringLiteral(".VENDEDOR1"));
    EXPECT_FALSE(gDB().gEsAdmin);
    EXPECT_FALSE(gDB().EjecutaConsultaSQL(QStringLiteral("UPDATE TA_USUARIOS SET ADMINISTRADOR = 1 WHERE NOMBRE = 'VENDEDOR1'")));
    EXPECT_EQ(gDB().gCnn().Execute(QStringLiteral("SELECT ADMINISTRADOR FROM TA_USUARIOS WHERE NOMBRE = 'VENDEDOR1'")).Campo(0).toInt(), 0);
    // A user without a role of the database does not get in, as nobody else.
    guion->Responde(dlg::vbNo);
    EXPECT_THROW(arranca(QStringLiteral("NADIE"), QStringLiteral("x")), FinDelPrograma);
    EXPECT_FALSE(gDB().gOpenFlag);

    LiberaGDB();
    LiberaGDBEstadisticas();
    identidad::FijaCarpetaPrograma(QString());
    identidad::FijaCarpetaDatos(QString());
    BorraEmpresaPostgres(servidor, base);
}

}  // namespace
