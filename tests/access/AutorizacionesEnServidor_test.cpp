// Approvals that need a supervisor, as the server enforces them for a clerk's own login (psql
// included): the PIN is the server's, kept with the request; the manual key is weighed against
// it and the company's constant, which no desk reads and which has no built-in value; the credit
// excess the settings let through is recorded by the server alone; the manual key's audit row
// takes its document from the request and its time from the server.
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "access/RolesEnServidor.h"

namespace {

class AutorizacionesEnServidor : public RolesEnServidor {
protected:
    void SetUp() override {
        RolesEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CreaDemo();
        cajero.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    }
    // Statements of the database's administrator (fixtures, settings).
    void Admin(const QString& sql) {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QVariant Dato(const QString& sql) { return ValorAdmin(sql, base); }
    void Constante(const char* valor) {
        Admin(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CONSTANTEAUTORIZACION'"));
        if (valor)
            Admin(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CONSTANTEAUTORIZACION', '%1')")
                      .arg(QString::fromLatin1(valor)));
    }
    // One exception of a request, asked by the clerk.
    void Pide(const QString& solicitud, const char* motivo, const QString& tc = QStringLiteral("FC"),
              const QString& id = QStringLiteral("000100000001A")) {
        EXPECT_TRUE(Rechazo(cajero, QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, "
                                                   "AUTORIZADO, IDSOLICITUD, CUENTA) VALUES ('%1', '%2', '', '%3', '14/12/26', 0, '%4', "
                                                   "'CLI00001')")
                                        .arg(tc, id, QString::fromLatin1(motivo), solicitud))
                        .isEmpty());
    }
    // The same, with a PIN and a count of wrong keys of the clerk's own choosing: refused, or
    // stored without them.
    void PideConPinPropio(const QString& solicitud, const char* motivo) {
        const QString codigo = Rechazo(cajero, QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, "
                                                              "FECHASOLICITUD, AUTORIZADO, IDSOLICITUD, CUENTA, PIN, INTENTOS) VALUES "
                                                              "('FC', '000100000001A', '', '%1', '14/12/26', 0, '%2', 'CLI00001', "
                                                              "'1234-5678', -7)")
                                                   .arg(QString::fromLatin1(motivo), solicitud));
        EXPECT_TRUE(codigo.isEmpty() || codigo == u"42501") << codigo.toStdString();
        if (!codigo.isEmpty()) Pide(solicitud, motivo);
    }
    QString Pin(const QString& solicitud) {
        return Dato(QStringLiteral("SELECT btrim(PIN) FROM MA_CLAVEPIN WHERE IDSOLICITUD = '%1' LIMIT 1").arg(solicitud)).toString();
    }
    // The supervisor's key of a PIN under a constant, by the approval arithmetic.
    QString ClaveDe(const QString& pin, const char* constante = "4817") {
        return Dato(QStringLiteral("SELECT zq_clave_autorizacion('PIN: %1', '%2')").arg(pin, QString::fromLatin1(constante))).toString();
    }
    // The clerk's desk on the manual road: the approver's ID and the key typed.
    int Manual(const QString& solicitud, const QString& id, const QString& clave) {
        QSqlQuery q(cajero.bd());
        if (!q.exec(QStringLiteral("SELECT zq_autoriza_clavepin_manual('%1', '%2', '%3')").arg(solicitud, id, clave)) || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return -99;
        }
        return q.value(0).toInt();
    }
    int Aprobadas() { return Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE AUTORIZADO = 1")).toInt(); }

    Conexion cajero;
};

const QRegularExpression kFormaPin(QStringLiteral("^[1-9][0-9]{3}-[1-9][0-9]{3}$"));

// The server issues the PIN when the request is stored: whatever the clerk writes there is
// replaced, every row of one request shares it, another request has its own, and no desk group
// rewrites it or reaches the source.
TEST_F(AutorizacionesEnServidor, ElPinLoDaElServidor) {
    PideConPinPropio(QStringLiteral("SOLA"), "DES");
    PideConPinPropio(QStringLiteral("SOLA"), "PRE");
    Pide(QStringLiteral("SOLB"), "DES");
    const QString a = Pin(QStringLiteral("SOLA")), b = Pin(QStringLiteral("SOLB"));
    EXPECT_TRUE(kFormaPin.match(a).hasMatch()) << a.toStdString();
    EXPECT_TRUE(kFormaPin.match(b).hasMatch()) << b.toStdString();
    EXPECT_NE(a, QStringLiteral("1234-5678"));
    EXPECT_NE(a, b);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLA' AND PIN = '%1' AND INTENTOS = 0").arg(a)).toInt(), 2);
    Comprueba(cajero, {
        {"UPDATE MA_CLAVEPIN SET PIN = '1234-5678' WHERE IDSOLICITUD = 'SOLA'", true},
        {"UPDATE MA_CLAVEPIN SET INTENTOS = 0 WHERE IDSOLICITUD = 'SOLA'", true},
        {"SELECT zq_nuevo_pin()", true},
        // The clerk reads the PIN his window shows.
        {"SELECT PIN FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLA'", false},
    });
    EXPECT_EQ(Pin(QStringLiteral("SOLA")), a);
}

// A clerk approves nothing of his own without a supervisor: not with a PIN of his choosing
// (written into the request or passed to the old road), not with his own ID, not by reading the
// constant, nor by trying keys: the third wrong key gives the request a new PIN. The
// supervisor's key of the server's PIN approves, once.
TEST_F(AutorizacionesEnServidor, SinSupervisorNoSeApruebaLaSolicitudPropia) {
    Constante("4817");
    PideConPinPropio(QStringLiteral("SOLA"), "DES");
    PideConPinPropio(QStringLiteral("SOLA"), "PRE");
    const QString pin = Pin(QStringLiteral("SOLA"));
    ASSERT_NE(pin, QStringLiteral("1234-5678"));
    // The road that took the PIN, document and time from the caller is gone.
    EXPECT_EQ(Rechazo(cajero, QStringLiteral("SELECT zq_autoriza_clavepin_manual('SOLA', 'FC', '000100000001A', '', 'DES', '9', "
                                             "'PIN: 1234-5678', '1261-3623', '14/12/26', '10:31')")),
              QStringLiteral("42883"));
    // The constant is the functions' alone, for every group.
    EXPECT_EQ(Rechazo(cajero, QStringLiteral("SELECT zq_constante_autorizacion()")), QStringLiteral("42501"));
    Conexion supervisor;
    supervisor.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    EXPECT_EQ(Rechazo(supervisor, QStringLiteral("SELECT zq_constante_autorizacion()")), QStringLiteral("42501"));

    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(QStringLiteral("1234-5678"))), -1);  // the clerk's PIN
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("2"), ClaveDe(pin)), -1);  // the clerk's own ID
    EXPECT_EQ(Aprobadas(), 0);
    EXPECT_EQ(Pin(QStringLiteral("SOLA")), pin);
    // The third wrong key: a new PIN, and the old one's key is good for nothing.
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), QStringLiteral("0000-0000")), -1);
    const QString nuevo = Pin(QStringLiteral("SOLA"));
    EXPECT_NE(nuevo, pin);
    EXPECT_TRUE(kFormaPin.match(nuevo).hasMatch());
    if (ClaveDe(pin) != ClaveDe(nuevo)) EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(pin)), -1);
    EXPECT_EQ(Aprobadas(), 0);

    // The supervisor's key of the PIN the server gave.
    const QString actual = Pin(QStringLiteral("SOLA"));
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(actual).toLower()), 2);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLA' AND AUTORIZADO = 1 AND USUARIO = 'SUPERVISOR' "
                                  "AND MENSAJE_2 = 'AUTORIZACION MANUAL'")).toInt(),
              2);
    // Once: an exception added to the request later is not approved by the same key.
    Pide(QStringLiteral("SOLA"), "OTR");
    EXPECT_NE(Pin(QStringLiteral("SOLA")), actual);
    if (ClaveDe(actual) != ClaveDe(Pin(QStringLiteral("SOLA"))))
        EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(actual)), -1);
    EXPECT_EQ(Dato(QStringLiteral("SELECT AUTORIZADO FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLA' AND MOTIVO = 'OTR'")).toInt(), 0);
    // Every try is in the audit rows under the clerk who typed it.
    EXPECT_GE(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'ER' AND USUARIO = 'VENDEDOR1' "
                                  "AND SYSTEMUSER::text COLLATE \"C\" LIKE 'Clave manual rechazada, solicitud SOLA%'")).toInt(),
              3);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'M' AND USUARIO = 'VENDEDOR1' "
                                  "AND SYSTEMUSER::text COLLATE \"C\" LIKE 'Clave manual aceptada, solicitud SOLA, aprobador SUPERVISOR'")).toInt(),
              1);
}

// Until an administrator sets the constant the manual road is refused as such (-2): not a wrong
// key, nothing written, and no constant of the program's own stands in.
TEST_F(AutorizacionesEnServidor, SinConstanteNoHayClaveManual) {
    Pide(QStringLiteral("SOLA"), "DES");
    const QString pin = Pin(QStringLiteral("SOLA"));
    for (const char* constante : {static_cast<const char*>(nullptr), "   "}) {
        Constante(constante);
        for (const char* vieja : {"4817", "0000"})
            EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(pin, vieja)), -2) << vieja;
    }
    EXPECT_EQ(Aprobadas(), 0);
    EXPECT_EQ(Pin(QStringLiteral("SOLA")), pin);
    EXPECT_EQ(Dato(QStringLiteral("SELECT max(INTENTOS) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLA'")).toInt(), 0);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE PROCESO = 'Autorizacion manual'")).toInt(), 0);
    // Set by an administrator, the company's own constant.
    Constante("2590");
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(pin, "2590")), 1);
}

// The record of a credit excess the configuration lets through is written by the server's
// function, which reads the settings and the sale condition, in the session's name; a clerk's
// own insert of an approved row is refused, whatever it says.
TEST_F(AutorizacionesEnServidor, CreditoExcedidoSoloComoLoAutorizaLaConfiguracion) {
    Comprueba(cajero, {
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, MOTIVO, FECHASOLICITUD, AUTORIZADO, MENSAJE_2, USUARIO) VALUES ('FC', '000100000004A', '02', "
         "'14/12/26', 1, chr(160) || 'La configuracion del sistema lo autoriza automaticamente', 'VENDEDOR1')", true},
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, MOTIVO, FECHASOLICITUD, AUTORIZADO, MENSAJE_2, USUARIO, IDSOLICITUD) VALUES ('FC', "
         "'000100000004A', '02', '14/12/26', 1, chr(160) || 'La configuracion del sistema lo autoriza automaticamente', 'VENDEDOR1', 'SOLC')", true},
    });
    EXPECT_EQ(Aprobadas(), 0);
    struct Caso {
        const char* nombre;
        const char* condicion;
        const char* pideClave;  // nullptr: not set
        const char* soloAviso;
        bool registra;
    };
    const Caso casos[] = {
        {"a 30 días, sin ajustes", "   2", nullptr, nullptr, false},
        {"a 30 días, el supervisor lo autoriza", "   2", "SI", "SI", false},
        {"a 30 días, sólo aviso", "   2", "NO", "SI", true},
        {"a 30 días, sólo aviso sin pedir clave", "   2", nullptr, "si", true},
        {"al contado, el supervisor lo autoriza", "   1", "SI", nullptr, true},
        {"condición desconocida", "  99", nullptr, nullptr, true},
    };
    int filas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Admin(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('PideClave_LimiteCredito', 'LimiteCreditoSoloAviso')"));
        if (c.pideClave)
            Admin(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'PideClave_LimiteCredito', '%1')")
                      .arg(QString::fromLatin1(c.pideClave)));
        if (c.soloAviso)
            Admin(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'LimiteCreditoSoloAviso', '%1')")
                      .arg(QString::fromLatin1(c.soloAviso)));
        const QString id = QStringLiteral("0001%1A").arg(++filas, 8, 10, QLatin1Char('0'));
        // The desk names another user: with a login per user the session's is recorded.
        const QString codigo = Rechazo(cajero, QStringLiteral("SELECT zq_registra_credito_excedido('FC', '%1', '%2', 'SUPERVISOR')")
                                                   .arg(id, QString::fromLatin1(c.condicion)));
        EXPECT_EQ(codigo, c.registra ? QString() : QStringLiteral("42501"));
        EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDCOMPROBANTE = '%1' AND TC = 'FC' AND MOTIVO = '02' "
                                      "AND AUTORIZADO = 1 AND USUARIO = 'VENDEDOR1' AND IDSOLICITUD = '' AND PIN IS NULL "
                                      "AND MENSAJE_1 = 'Credito Excedido' AND MENSAJE_2 = chr(160) || 'La configuracion del sistema lo "
                                      "autoriza automaticamente' AND FECHASOLICITUD = to_char(localtimestamp, 'DD/MM/YY')")
                           .arg(id))
                      .toInt(),
                  c.registra ? 1 : 0);
    }
}

// The manual key's audit row names the request's document and account, as the server holds
// them, and the server's time; the approval's date and hour are the server's too.
TEST_F(AutorizacionesEnServidor, LaAuditoriaDeLaClaveManualLaEscribeElServidor) {
    Constante("4817");
    Pide(QStringLiteral("SOLN"), "DES", QStringLiteral("ND"), QStringLiteral("000200000042B"));
    const QString antes = Dato(QStringLiteral("SELECT date_trunc('second', localtimestamp)::text")).toString();
    EXPECT_EQ(Manual(QStringLiteral("SOLN"), QStringLiteral("9"), QStringLiteral("0000-0000")), -1);
    EXPECT_EQ(Manual(QStringLiteral("SOLN"), QStringLiteral("9"), ClaveDe(Pin(QStringLiteral("SOLN")))), 1);
    const QString despues = Dato(QStringLiteral("SELECT localtimestamp::text")).toString();
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TC = 'ND' AND IDCOMPROBANTE = '000200000042B' "
                                  "AND CUENTA = 'CLI00001' AND USUARIO = 'VENDEDOR1' AND PROCESO = 'Autorizacion manual' "
                                  "AND to_timestamp(FECHAHORA::text, 'DD/MM/YYYY HH24:MI:SS')::timestamp BETWEEN '%1' AND '%2'")
                       .arg(antes, despues))
                  .toInt(),
              2);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLN' AND AUTORIZADO = 1 "
                                  "AND to_timestamp(FECHA::text || ' ' || HORA::text, 'DD/MM/YY HH24:MI') "
                                  "BETWEEN date_trunc('minute', '%1'::timestamp) AND '%2'")
                       .arg(antes, despues))
                  .toInt(),
              1);
    // A request the server does not hold names no document.
    EXPECT_EQ(Manual(QStringLiteral("NINGUNA"), QStringLiteral("9"), QStringLiteral("1261-3623")), -1);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'ER' AND TC = '' AND IDCOMPROBANTE = '' "
                                  "AND SYSTEMUSER::text COLLATE \"C\" LIKE 'Clave manual rechazada, solicitud NINGUNA%'")).toInt(),
              1);
}

}  // namespace
