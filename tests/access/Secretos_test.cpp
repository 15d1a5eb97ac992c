// What a clerk's own login cannot read on a database made by the creation command: password
// digests, other users' mail passwords, secret settings and the approval key's constant; what the
// desk still reads through the server's functions; and setting keys that only look like a
// protected one.
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/RolesEnServidor.h"
#include "access/Sesion.h"
#include "montaje/Montaje.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"

namespace {

class SecretosEnServidor : public RolesEnServidor {
protected:
    void TearDown() override {
        if (abierto_) ReiniciaEstadoPrograma();
        RolesEnServidor::TearDown();
    }
    // Statements of the database's owner.
    void ComoDuenio(std::initializer_list<const char*> sentencias) {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        for (const char* s : sentencias) EXPECT_TRUE(q.exec(QString::fromUtf8(s))) << s << ": " << q.lastError().text().toStdString();
    }
    // The program's database object logged in as a desk user, as the desk does on a server.
    void AbreEscritorio(const char* usuario, const char* clave) {
        if (abierto_) ReiniciaEstadoPrograma();
        MontaPrograma();
        ReiniciaEstadoPrograma();
        abierto_ = true;
        DB_Dll& db = gDB();
        db.gServidor = BaseDePrueba::NombreServidorPostgres();
        db.gDbName = base;
        db.gUsuario = QString::fromUtf8(usuario);
        db.gUserPassWord = QString::fromUtf8(clave);
        db.gLoginPorUsuario = true;
        db.OpenServerADODB(false, 3, QString(), false, true);
        ASSERT_TRUE(db.gOpenFlag);
    }
    // The rows of a query as "a|b" texts.
    static QStringList Filas(Conexion& c, const QString& sql) {
        QSqlQuery q(c.bd());
        QStringList r;
        if (!q.exec(sql)) return {QStringLiteral("error ") + q.lastError().nativeErrorCode()};
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i) v << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString().trimmed());
            r << v.join(u'|');
        }
        return r;
    }
    bool abierto_ = false;
};

TEST_F(SecretosEnServidor, NiDigestosNiClavesDeCorreoDeOtros) {
    CreaDemo();
    ComoDuenio({"UPDATE TA_USUARIOS SET EMAIL_PASSWORD = 'clave-de-' || btrim(NOMBRE::text), EMAIL_USUARIO = lower(btrim(NOMBRE::text)) || '@x.example'",
                "UPDATE TA_USUARIOS SET PASSWORD = 'pbkdf2$digesto' WHERE NOMBRE = 'DEMO'"});
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    // The users' rows read as the desk reads them, every column there, but no digest or mail
    // password in any of them; the mail passwords' own table is nobody's.
    EXPECT_EQ(Filas(c, QStringLiteral("SELECT count(*), count(PASSWORD), count(EMAIL_PASSWORD), count(EMAIL_USUARIO) FROM TA_USUARIOS")),
              QStringList{"3|0|0|3"});
    EXPECT_EQ(Filas(c, QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE = 'SUPERVISOR'")).size(), 1);
    Comprueba(c, {{"SELECT * FROM ZQ_CLAVES_CORREO", true},
                  {"UPDATE ZQ_CLAVES_CORREO SET EMAIL_PASSWORD = 'x'", true},
                  {"SELECT zq_aparta_claves_usuario()", true}});
    // Its own mail password, through the server's function; nobody else's.
    EXPECT_EQ(Filas(c, QStringLiteral("SELECT zq_clave_correo()")), QStringList{"clave-de-VENDEDOR1"});
    Conexion s;
    s.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    EXPECT_EQ(Filas(s, QStringLiteral("SELECT zq_clave_correo()")), QStringList{"clave-de-SUPERVISOR"});
    // An administrator's new password for a user is kept apart at once; so is a new user's.
    Conexion a;
    a.Open(Login(QStringLiteral("DEMO"), QStringLiteral("demo")));
    Comprueba(a, {{"UPDATE TA_USUARIOS SET EMAIL_PASSWORD = 'nueva' WHERE NOMBRE = 'VENDEDOR1'", false},
                  {"INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, PASSWORD, EMAIL_PASSWORD) VALUES ('OTRA', 'VENTAS', 'digesto', 'suya')", false},
                  {"SELECT * FROM ZQ_CLAVES_CORREO", true}});
    EXPECT_EQ(Filas(c, QStringLiteral("SELECT zq_clave_correo()")), QStringList{"nueva"});
    EXPECT_EQ(Filas(c, QStringLiteral("SELECT count(PASSWORD), count(EMAIL_PASSWORD) FROM TA_USUARIOS")), QStringList{"0|0"});
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT EMAIL_PASSWORD FROM ZQ_CLAVES_CORREO WHERE NOMBRE = 'OTRA'"), base).toString().trimmed(), "suya");
}

TEST_F(SecretosEnServidor, AjustesSecretosYConstanteDeAutorizacion) {
    CreaDemo();
    ComoDuenio({"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CONSTANTEAUTORIZACION', '2961')",
                "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'POINT_TOKEN', 'token-terminal')",
                "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'WS_PRODUCTINFO_API_KEY', 'clave-servicio')",
                "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'EMAIL_AUTOMATICO_PASSWORD', 'clave-cuenta')",
                "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'POINT_URL', 'https://127.0.0.1:1/point')"});
    const QString secretos = QStringLiteral("SELECT CLAVE FROM TA_CONFIGURACION WHERE CLAVE IN ('CONSTANTEAUTORIZACION', 'POINT_TOKEN', "
                                            "'WS_PRODUCTINFO_API_KEY', 'EMAIL_AUTOMATICO_PASSWORD') OR strpos(VALOR::text COLLATE \"C\", 'clave-') = 1 OR VALOR = '2961'");
    for (const auto& [usuario, clave] : {std::pair{"VENDEDOR1", "Vendedor Ñ 2"}, std::pair{"SUPERVISOR", "Jefe-9"}}) {
        Conexion c;
        c.Open(Login(QString::fromUtf8(usuario), QString::fromUtf8(clave)));
        // Not a row of them, however asked; what is not secret reads as always.
        EXPECT_TRUE(Filas(c, secretos).isEmpty()) << usuario;
        EXPECT_EQ(Filas(c, QStringLiteral("SELECT count(*) FROM TA_CONFIGURACION WHERE strpos(VALOR::text COLLATE \"C\", 'token') > 0 OR strpos(VALOR::text COLLATE \"C\", '2961') > 0")),
                  QStringList{"0"});
        EXPECT_EQ(Filas(c, QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'POINT_URL'")), QStringList{"https://127.0.0.1:1/point"});
        // The ones the desk works with, one at a time through the function; the constant never.
        EXPECT_EQ(Filas(c, QStringLiteral("SELECT VALOR FROM zq_ajuste_de_trabajo('Point_Token')")), QStringList{"token-terminal"});
        EXPECT_TRUE(Filas(c, QStringLiteral("SELECT VALOR FROM zq_ajuste_de_trabajo('CONSTANTEAUTORIZACION')")).isEmpty());
        EXPECT_TRUE(Filas(c, QStringLiteral("SELECT VALOR FROM zq_ajuste_de_trabajo('constanteautorizacion ')")).isEmpty());
        EXPECT_TRUE(Filas(c, QStringLiteral("SELECT VALOR FROM zq_ajuste_de_trabajo('POINT_URL')")).isEmpty());
    }
    // The desk's own reads as a clerk: the token and the service key come through the function,
    // the constant does not come at all.
    AbreEscritorio("VENDEDOR1", "Vendedor Ñ 2");
    EXPECT_EQ(Cfg(QStringLiteral("Point_Token")), "token-terminal");
    EXPECT_EQ(Cfg(QStringLiteral("WS_PRODUCTINFO_API_KEY")), "clave-servicio");
    EXPECT_EQ(Cfg(QStringLiteral("email_automatico_password")), "clave-cuenta");
    EXPECT_EQ(Cfg(QStringLiteral("CONSTANTEAUTORIZACION")), " ");
    EXPECT_EQ(Cfg(QStringLiteral("POINT_URL")), "https://127.0.0.1:1/point");
    // An administrator sees the rows (to set them); the desk reads the constant for nobody.
    Conexion a;
    a.Open(Login(QStringLiteral("DEMO"), QStringLiteral("demo")));
    EXPECT_EQ(Filas(a, secretos).size(), 4);
    AbreEscritorio("DEMO", "demo");
    EXPECT_EQ(Cfg(QStringLiteral("CONSTANTEAUTORIZACION")), " ");
    EXPECT_EQ(Cfg(QStringLiteral("POINT_TOKEN")), "token-terminal");
}

// Keys that the column's collation takes for a protected one: a fullwidth letter, a zero-width
// space, a soft hyphen, a control character.
const char* const kParecidas[] = {"\xEF\xBC\xB7SAA_URL", "WSAA\xE2\x80\x8B_URL", "WSAA\xC2\xAD_URL", "WSAA_URL\x01", "\xEF\xBD\x97saa_url"};

TEST_F(SecretosEnServidor, UnaClaveParecidaNoSeGraba) {
    CreaDemo();
    ComoDuenio({"UPDATE TA_CONFIGURACION SET VALOR = 'https://127.0.0.1:1/wsaa' WHERE CLAVE = 'WSAA_URL'"});
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    for (const char* clave : kParecidas) {
        for (const char* grupo : {"ZZ", "DATOS"}) {
            QSqlQuery q(c.bd());
            q.prepare(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES (?, ?, 'https://otro.example/wsaa')"));
            q.addBindValue(QString::fromLatin1(grupo));
            q.addBindValue(QString::fromUtf8(clave));
            EXPECT_FALSE(q.exec()) << clave;
            EXPECT_EQ(q.lastError().nativeErrorCode(), "42501") << clave;
        }
        // Nor turned into one.
        QSqlQuery q(c.bd());
        q.prepare(QStringLiteral("UPDATE TA_CONFIGURACION SET CLAVE = ? WHERE CLAVE = 'WSAA_URL'"));
        q.addBindValue(QString::fromUtf8(clave));
        EXPECT_FALSE(q.exec()) << clave;
    }
    // The same keys from the owner (no guard applies to it) are refused by the check.
    Conexion d;
    AbreAdmin(d, base);
    QSqlQuery q(d.bd());
    q.prepare(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('ZZ', ?, 'x')"));
    q.addBindValue(QString::fromUtf8(kParecidas[1]));
    EXPECT_FALSE(q.exec());
    EXPECT_EQ(q.lastError().nativeErrorCode(), "23514");
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM TA_CONFIGURACION WHERE strpos(VALOR::text COLLATE \"C\", 'otro.example') > 0"), base).toInt(), 0);
    // A key of the clerk's own desk is the clerk's as always; any other, an administrator's.
    Comprueba(c, {{"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CFG_GRIDART_VENDEDOR1', '2|')", false},
                  {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'UltimaCaja', '2')", true}});
}

// A look-alike row from before the check (a database moved over with one in it) stays out of
// every desk's reads: after an administrator's change of the real row, the desk reads the
// administrator's value.
TEST_F(SecretosEnServidor, UnaClaveParecidaAnteriorNoSeLee) {
    CreaDemo();
    ComoDuenio({"ALTER TABLE TA_CONFIGURACION DROP CONSTRAINT CK_TA_CONFIGURACION_CLAVE",
                "UPDATE TA_CONFIGURACION SET VALOR = 'https://127.0.0.1:1/wsaa' WHERE CLAVE = 'WSAA_URL'"});
    {
        Conexion d;
        AbreAdmin(d, base);
        int n = 0;
        for (const char* clave : kParecidas) {
            // Each in a group of its own: the key takes them all for one.
            QSqlQuery q(d.bd());
            q.prepare(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES (?, ?, 'https://otro.example/wsaa')"));
            q.addBindValue(QStringLiteral("Z%1").arg(++n));
            q.addBindValue(QString::fromUtf8(clave));
            ASSERT_TRUE(q.exec()) << clave << q.lastError().text().toStdString();
        }
    }
    ASSERT_EQ(CreaPg({hostPuerto, base, QStringLiteral("--existente"), QStringLiteral("--usuario"), servidor.usuario, QStringLiteral("--supervisores"),
                      QStringLiteral("SUPERVISOR"), QStringLiteral("--claves"), QStringLiteral("-")},
                     QByteArray("usuario DEMO=demo\nusuario vendedor1=Vendedor Ñ 2\nusuario SUPERVISOR=Jefe-9\n"))
                  .codigo,
              0);
    // The administrator's later change of the real row, through the desk.
    AbreEscritorio("DEMO", "demo");
    GrabaDfg(QStringLiteral("WSAA_URL"), QStringLiteral("https://127.0.0.1:2/wsaa"));
    EXPECT_EQ(Cfg(QStringLiteral("WSAA_URL")), "https://127.0.0.1:2/wsaa");
    AbreEscritorio("VENDEDOR1", "Vendedor Ñ 2");
    EXPECT_EQ(Cfg(QStringLiteral("WSAA_URL")), "https://127.0.0.1:2/wsaa");
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    EXPECT_EQ(Filas(c, QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'WSAA_URL'")), QStringList{"https://127.0.0.1:2/wsaa"});
    // The check holds again for every key written from now on.
    QSqlQuery q(c.bd());
    q.prepare(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('YY', ?, 'x')"));
    q.addBindValue(QStringLiteral("NOTA\u200B"));
    EXPECT_FALSE(q.exec());
}

}  // namespace
