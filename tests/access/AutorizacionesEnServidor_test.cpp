// Approvals that need a supervisor, as the server enforces them for a clerk's own login (psql
// included): the PIN is the server's, issued for the request before it is stored and read only by
// its requester and the supervisors; the manual key is weighed against it and the company's
// constant, which no desk reads and which has no built-in value, and answered only after the
// transaction that typed it; a login's wrong keys close its manual road until a supervisor opens
// it again; only the requester (or a supervisor) weighs a
// key for a request; a request not sent is no supervisor's to see or answer; the credit excess
// the settings let through is recorded by the server alone, from the stored document; the manual
// key's audit row takes its document from the request and its time from the server.
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "access/RolesEnServidor.h"

namespace {

const QString kClaveCajero = QStringLiteral("Vendedor Ñ 2");
const QString kClaveOtroCajero = QStringLiteral("Otro vendedor 3");

class AutorizacionesEnServidor : public RolesEnServidor {
protected:
    void SetUp() override {
        RolesEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CreaDemo();
        cajero.Open(Login(QStringLiteral("VENDEDOR1"), kClaveCajero));
        supervisor.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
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
    void Ajuste(const char* clave, const char* valor) {
        Admin(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QString::fromLatin1(clave)));
        if (valor)
            Admin(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')")
                      .arg(QString::fromLatin1(clave), QString::fromLatin1(valor)));
    }
    // A second clerk of the company, with a login of his own.
    Conexion& OtroCajero() {
        if (otro.State() != Conexion::adStateOpen) {
            CreaRolUsuario(servidor, base, QStringLiteral("VENDEDOR2"), kClaveOtroCajero, GrupoEscritorio::Cajeros);
            otro.Open(Login(QStringLiteral("VENDEDOR2"), kClaveOtroCajero));
        }
        return otro;
    }
    // One exception of a request, stored as the clerk's window does: sent ("Enviar Solicitud") or
    // for the manual key alone.
    void Pide(const QString& solicitud, const char* motivo, const QString& tc = QStringLiteral("FC"),
              const QString& id = QStringLiteral("000100000001A"), bool enviada = true, Conexion* c = nullptr) {
        EXPECT_TRUE(Rechazo(c ? *c : cajero, QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, "
                                                   "AUTORIZADO, IDSOLICITUD, CUENTA, ENVIADA) VALUES ('%1', '%2', '', '%3', '14/12/26', 0, "
                                                   "'%4', 'CLI00001', %5)")
                                        .arg(tc, id, QString::fromLatin1(motivo), solicitud)
                                        .arg(enviada ? 1 : 0))
                        .isEmpty());
    }
    // A request of one exception asked by `c` and approved with the supervisor's key at that desk.
    void Aprobada(Conexion& c, const QString& solicitud, const char* motivo, const QString& id) {
        Pin(solicitud, &c);
        Pide(solicitud, motivo, QStringLiteral("FC"), id, true, &c);
        EXPECT_EQ(Manual(solicitud, QStringLiteral("9"), ClaveDe(Pin(solicitud, &c)), &c), 1);
    }
    // The PIN of a request as the clerk's window asks it (issued the first time).
    QString Pin(const QString& solicitud, Conexion* c = nullptr) {
        QSqlQuery q((c ? *c : cajero).bd());
        if (!q.exec(QStringLiteral("SELECT zq_pin_solicitud('%1')").arg(solicitud)) || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0).toString();
    }
    // The PIN as the server keeps it.
    QString PinGuardado(const QString& solicitud) {
        return Dato(QStringLiteral("SELECT PIN FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = '%1'").arg(solicitud)).toString();
    }
    // Request SOLA with a discount line and a price line, the manual road closing at three wrong
    // keys: its PIN.
    QString SolicitudDeDosLineas() {
        Constante("4817");
        Ajuste("IntentosClaveManual", "3");
        const QString pin = Pin(QStringLiteral("SOLA"));
        Pide(QStringLiteral("SOLA"), "DES");
        Pide(QStringLiteral("SOLA"), "PRE");
        return pin;
    }
    // The supervisor's key of a PIN under a constant, by the approval arithmetic.
    QString ClaveDe(const QString& pin, const char* constante = "4817") {
        return Dato(QStringLiteral("SELECT zq_clave_autorizacion('PIN: %1', '%2')").arg(pin, QString::fromLatin1(constante))).toString();
    }
    static QString Errada(const QString& clave) { return clave == u"0000-0000" ? QStringLiteral("1111-1111") : QStringLiteral("0000-0000"); }
    // A desk on the manual road: the approver's ID and the key typed, then the server's answer,
    // each in a transaction of its own.
    int Manual(const QString& solicitud, const QString& id, const QString& clave, Conexion* c = nullptr) {
        const int tecleada = Un(c ? *c : cajero, QStringLiteral("SELECT zq_autoriza_clavepin_manual('%1', '%2', '%3')").arg(solicitud, id, clave));
        return tecleada < 0 ? tecleada : Un(c ? *c : cajero, QStringLiteral("SELECT zq_resultado_clavepin_manual('%1')").arg(solicitud));
    }
    // The first value of a statement of `c`, as a number.
    int Un(Conexion& c, const QString& sql) {
        QSqlQuery q(c.bd());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return -99;
        }
        return q.value(0).toInt();
    }
    // The first value of a statement of `c`, as text; the server's message when it refused it.
    static QString Texto(Conexion& c, const QString& sql) {
        QSqlQuery q(c.bd());
        if (!q.exec(sql)) return q.lastError().databaseText();
        return q.next() ? q.value(0).toString() : QString();
    }
    // A key typed and committed by the clerk, unweighed until a result is asked.
    void Teclea(const QString& solicitud, const QString& clave) {
        EXPECT_EQ(Un(cajero, QStringLiteral("SELECT zq_autoriza_clavepin_manual('%1', '9', '%2')").arg(solicitud, clave)), 0) << clave.toStdString();
    }
    // The server's clock now, as its functions read it.
    QString Reloj() { return Dato(QStringLiteral("SELECT zq_reloj()::text")).toString(); }
    int Aprobadas() { return Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE AUTORIZADO = 1")).toInt(); }
    // Every request row, PIN and manual road the server keeps, as text: what a refused attempt
    // must leave as it was.
    QString Estado() {
        return Dato(QStringLiteral(
                        "SELECT coalesce(string_agg(t, E'\\n' ORDER BY t), '') FROM ("
                        "SELECT 'R' || row_to_json(m)::text AS t FROM MA_CLAVEPIN m UNION ALL "
                        "SELECT 'P' || row_to_json(p)::text FROM ZQ_PIN_SOLICITUD p UNION ALL "
                        "SELECT 'C' || row_to_json(c)::text FROM ZQ_CLAVE_MANUAL c UNION ALL "
                        "SELECT 'I' || row_to_json(i)::text FROM ZQ_CLAVE_MANUAL_INTENTOS i) x"))
            .toString();
    }
    // The number of rows a statement of `c` changed; -1 when the server refused it (42501).
    long long Filas(Conexion& c, const QString& sql) {
        QSqlQuery q(c.bd());
        if (q.exec(sql)) return q.numRowsAffected();
        EXPECT_EQ(q.lastError().nativeErrorCode(), QStringLiteral("42501")) << sql.toStdString();
        return -1;
    }

    Conexion cajero, supervisor, otro;
};

const QRegularExpression kFormaPin(QStringLiteral("^[1-9][0-9]{3}-[1-9][0-9]{3}$"));

// The server issues the PIN when the requester's window asks it, before anything is stored: the
// same for the request each time, another request has its own, and it is kept where no desk
// group reaches it; the requester and the supervisors read it, another clerk does not.
TEST_F(AutorizacionesEnServidor, ElPinLoDaElServidor) {
    const QString a = Pin(QStringLiteral("SOLA")), b = Pin(QStringLiteral("SOLB"));
    EXPECT_TRUE(kFormaPin.match(a).hasMatch()) << a.toStdString();
    EXPECT_TRUE(kFormaPin.match(b).hasMatch()) << b.toStdString();
    EXPECT_NE(a, b);
    EXPECT_EQ(Pin(QStringLiteral("sola ")), a);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN")).toInt(), 0);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = 'SOLA' AND SOLICITANTE = 'VENDEDOR1' "
                                  "AND PIN = '%1' AND INTENTOS = 0").arg(a)).toInt(),
              1);
    // Stored and sent, the request keeps it.
    Pide(QStringLiteral("SOLA"), "DES");
    EXPECT_EQ(Pin(QStringLiteral("SOLA")), a);
    EXPECT_EQ(Pin(QStringLiteral("SOLA"), &supervisor), a);
    const QString antes = Estado();
    Comprueba(cajero, {
        {"SELECT PIN FROM ZQ_PIN_SOLICITUD", true},
        {"UPDATE ZQ_PIN_SOLICITUD SET PIN = '1234-5678' WHERE IDSOLICITUD = 'SOLA'", true},
        {"UPDATE ZQ_PIN_SOLICITUD SET INTENTOS = 0", true},
        {"INSERT INTO ZQ_PIN_SOLICITUD (IDSOLICITUD, SOLICITANTE, PIN) VALUES ('SOLZ', 'VENDEDOR1', '1234-5678')", true},
        {"DELETE FROM ZQ_PIN_SOLICITUD", true},
        {"SELECT zq_nuevo_pin()", true},
        {"SELECT zq_duenio_solicitud('SOLA')", true},
    });
    Comprueba(OtroCajero(), {
        {"SELECT zq_pin_solicitud('SOLA')", true},
        {"SELECT zq_pin_solicitud('SOLB')", true},
        {"SELECT PIN FROM ZQ_PIN_SOLICITUD", true},
    });
    EXPECT_EQ(Estado(), antes);
    // The PIN is no column of the request any more: nothing there for anybody to read.
    EXPECT_FALSE(Rechazo(cajero, QStringLiteral("SELECT PIN FROM MA_CLAVEPIN")).isEmpty());
}

// A clerk approves nothing of his own without a supervisor: not with a PIN of his choosing (the
// old road that took one is gone), not with his own ID, not by reading the constant, nor by
// trying keys: the third wrong key gives the request a new PIN. The supervisor's key of the
// server's PIN approves, once.
TEST_F(AutorizacionesEnServidor, SinSupervisorNoSeApruebaLaSolicitudPropia) {
    Constante("4817");
    const QString pin = Pin(QStringLiteral("SOLA"));
    Pide(QStringLiteral("SOLA"), "DES");
    Pide(QStringLiteral("SOLA"), "PRE");
    // The road that took the PIN, document and time from the caller is gone.
    EXPECT_EQ(Rechazo(cajero, QStringLiteral("SELECT zq_autoriza_clavepin_manual('SOLA', 'FC', '000100000001A', '', 'DES', '9', "
                                             "'PIN: 1234-5678', '1261-3623', '14/12/26', '10:31')")),
              QStringLiteral("42883"));
    // The constant is the functions' alone, for every group, and its setting row no desk reads.
    EXPECT_EQ(Rechazo(cajero, QStringLiteral("SELECT zq_constante_autorizacion()")), QStringLiteral("42501"));
    EXPECT_EQ(Rechazo(supervisor, QStringLiteral("SELECT zq_constante_autorizacion()")), QStringLiteral("42501"));
    EXPECT_EQ(Un(cajero, QStringLiteral("SELECT count(*) FROM TA_CONFIGURACION WHERE CLAVE = 'CONSTANTEAUTORIZACION'")), 0);
    EXPECT_EQ(Rechazo(cajero, QStringLiteral("SELECT zq_clave_autorizacion('PIN: 1234-5678', '4817')")), QStringLiteral("42501"));

    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(QStringLiteral("1234-5678"))), pin == u"1234-5678" ? 2 : -1);
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("2"), ClaveDe(pin)), -1);  // the clerk's own ID
    EXPECT_EQ(Aprobadas(), 0);
    EXPECT_EQ(PinGuardado(QStringLiteral("SOLA")), pin);
    // The third wrong key: a new PIN, and the old one's key is good for nothing.
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), Errada(ClaveDe(pin))), -1);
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
    // Once: the PIN is new, and an exception is not added to the request later (it is asked in
    // a request of its own), nor approved by the same key.
    EXPECT_NE(PinGuardado(QStringLiteral("SOLA")), actual);
    EXPECT_EQ(Rechazo(cajero, QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, "
                                             "IDSOLICITUD, CUENTA) VALUES ('FC', '000100000001A', '', 'OTR', '14/12/26', 0, 'SOLA', 'CLI00001')")),
              QStringLiteral("42501"));
    if (ClaveDe(actual) != ClaveDe(PinGuardado(QStringLiteral("SOLA"))))
        EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(actual)), -1);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLA' AND MOTIVO = 'OTR'")).toInt(), 0);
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
    const QString pin = Pin(QStringLiteral("SOLA"));
    Pide(QStringLiteral("SOLA"), "DES");
    for (const char* constante : {static_cast<const char*>(nullptr), "   "}) {
        Constante(constante);
        for (const char* vieja : {"4817", "0000"})
            EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(pin, vieja)), -2) << vieja;
    }
    EXPECT_EQ(Aprobadas(), 0);
    EXPECT_EQ(PinGuardado(QStringLiteral("SOLA")), pin);
    EXPECT_EQ(Dato(QStringLiteral("SELECT INTENTOS FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = 'SOLA'")).toInt(), 0);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM ZQ_CLAVE_MANUAL_INTENTOS")).toInt(), 0);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE PROCESO = 'Autorizacion manual'")).toInt(), 0);
    // Set by an administrator, the company's own constant.
    Constante("2590");
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(pin, "2590")), 1);
}

// Guessing the key: the wrong keys of one login count together, whatever the PIN, the request
// or the connection, and once the day's count reaches the administrator's setting
// ("IntentosClaveManual", 5 by default) the login's manual road is refused, with the right key
// too, with an audit row, until a supervisor opens it again; the clerk can't open it himself, nor
// reach the counts. The loop of the constants that found the key in three seconds stops here.
TEST_F(AutorizacionesEnServidor, LasClavesErradasCierranLaClaveManual) {
    Constante("4817");
    Conexion segunda;  // the same clerk's second connection
    segunda.Open(Login(QStringLiteral("VENDEDOR1"), kClaveCajero));
    struct Caso {
        const char* nombre;
        const char* ajuste;  // "IntentosClaveManual"; nullptr: not set
        int limite;
    };
    const Caso casos[] = {
        {"sin ajuste", nullptr, 5},
        {"tres", "3", 3},
        {"un ajuste que no es un número", "muchas", 5},
        {"cero", "0", 5},
    };
    int vuelta = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ajuste("IntentosClaveManual", c.ajuste);
        // Every constant in turn against the PIN shown, as a loop would, over two requests and
        // two connections.
        const QString a = QStringLiteral("FA%1").arg(++vuelta), b = QStringLiteral("FB%1").arg(vuelta);
        Pin(a);
        Pin(b);
        Pide(a, "DES");
        Pide(b, "DES");
        // The wrong key typed after the last opening (below) counts too.
        int errados = vuelta > 1 ? 1 : 0;
        for (int constante = 0; errados < c.limite; ++constante) {
            const QString& sol = errados % 2 ? b : a;
            const QString clave = ClaveDe(Pin(sol), QStringLiteral("%1").arg(constante, 4, 10, QLatin1Char('0')).toLatin1().constData());
            if (clave == ClaveDe(Pin(sol))) continue;  // the key of the company's own constant: no wrong one
            EXPECT_EQ(Manual(sol, QStringLiteral("9"), clave, errados % 3 ? &cajero : &segunda), -1) << constante;
            ++errados;
        }
        // The next try is refused, with the right key of either request, from either connection.
        const QString antes = Estado();
        EXPECT_EQ(Manual(a, QStringLiteral("9"), ClaveDe(Pin(a))), -3);
        EXPECT_EQ(Manual(b, QStringLiteral("9"), ClaveDe(Pin(b)), &segunda), -3);
        EXPECT_EQ(Estado(), antes);
        EXPECT_EQ(Aprobadas(), vuelta - 1);  // the earlier rounds' own
        EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'ER' AND USUARIO = 'VENDEDOR1' "
                                      "AND SYSTEMUSER::text COLLATE \"C\" LIKE 'Clave manual bloqueada, solicitud %1:%'").arg(a)).toInt(),
                  1);
        // Its closing is audited once, with the count that closed it.
        EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'ER' AND SYSTEMUSER::text COLLATE \"C\" "
                                      "LIKE 'Clave manual bloqueada para el usuario VENDEDOR1:%'")).toInt(),
                  vuelta);
        EXPECT_TRUE(Dato(QStringLiteral("SELECT SYSTEMUSER FROM V_MV_CPTEACCIONES WHERE SYSTEMUSER::text COLLATE \"C\" "
                                        "LIKE 'Clave manual bloqueada para el usuario%' ORDER BY ID DESC LIMIT 1"))
                        .toString()
                        .startsWith(QStringLiteral("Clave manual bloqueada para el usuario VENDEDOR1: %1 claves erradas").arg(c.limite)));
        // The clerk opens nothing himself.
        Comprueba(cajero, {
            {"SELECT zq_reabre_clave_manual('VENDEDOR1')", true},
            {"UPDATE ZQ_CLAVE_MANUAL SET CERRADA = NULL", true},
            {"DELETE FROM ZQ_CLAVE_MANUAL", true},
            {"DELETE FROM ZQ_CLAVE_MANUAL_INTENTOS", true},
            {"UPDATE ZQ_CLAVE_MANUAL_INTENTOS SET VALIDA = true", true},
            {"SELECT zq_responde_claves_manuales('VENDEDOR1')", true},
            {"INSERT INTO ZQ_CLAVE_MANUAL (USUARIO, DESDE) VALUES ('VENDEDOR1', '2999-01-01')", true},
            {"SELECT zq_limite_claves_erradas()", true},
        });
        EXPECT_EQ(Estado(), antes);
        EXPECT_EQ(Manual(a, QStringLiteral("9"), ClaveDe(Pin(a))), -3);
        // The supervisor opens it again; the right key approves, and the count starts afresh.
        EXPECT_EQ(supervisor.Execute(QStringLiteral("SELECT zq_reabre_clave_manual(' vendedor1 ')")).Campo(0).toInt(), 1);
        EXPECT_EQ(supervisor.Execute(QStringLiteral("SELECT zq_reabre_clave_manual('VENDEDOR1')")).Campo(0).toInt(), 0);
        EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'M' AND USUARIO = 'SUPERVISOR' AND "
                                      "SYSTEMUSER::text COLLATE \"C\" = 'Clave manual habilitada de nuevo para el usuario VENDEDOR1'")).toInt(),
                  vuelta);
        EXPECT_EQ(Manual(b, QStringLiteral("9"), Errada(ClaveDe(Pin(b)))), -1);
        EXPECT_EQ(Manual(a, QStringLiteral("9"), ClaveDe(Pin(a)), &segunda), 1);
        EXPECT_EQ(Aprobadas(), vuelta);
    }
    // Another clerk's road stays open all along.
    Aprobada(OtroCajero(), QStringLiteral("OTRA"), "DES", QStringLiteral("000100000002A"));
}

// A key is counted in the transaction that types it and answered only in a later one: undoing
// that transaction (or the part of it that typed the key) takes back no wrong key, and nothing
// the clerk's login reads before the undo tells a right key from a wrong one, so that a loop of
// keys undone one by one learns nothing.
TEST_F(AutorizacionesEnServidor, DeshacerLaClaveNoDiceSiEraLaBuena) {
    Constante("4817");
    const QString pin = Pin(QStringLiteral("SOLA"));
    Pide(QStringLiteral("SOLA"), "DES");
    const QString antes = Estado();
    // What the clerk's own transaction sees after typing `clave`; undone afterwards.
    const auto loQueSeVe = [&](const QString& clave) {
        EXPECT_TRUE(cajero.bd().transaction());
        QStringList visto;
        visto << QString::number(Un(cajero, QStringLiteral("SELECT zq_autoriza_clavepin_manual('SOLA', '9', '%1')").arg(clave)))
              << QString::number(Un(cajero, QStringLiteral("SELECT zq_resultado_clavepin_manual('SOLA')")))
              << QString::number(Un(cajero, QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE AUTORIZADO = 1")))
              << QString::number(Un(cajero, QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE PROCESO = 'Autorizacion manual'")))
              << Pin(QStringLiteral("SOLA"))
              // A second key in the same transaction is refused, whatever the first.
              << Rechazo(cajero, QStringLiteral("SELECT zq_autoriza_clavepin_manual('SOLA', '9', '%1')").arg(clave));
        EXPECT_TRUE(cajero.bd().rollback());
        return visto;
    };
    const QString buena = ClaveDe(pin);
    const QStringList conLaBuena = loQueSeVe(buena);
    EXPECT_EQ(conLaBuena, loQueSeVe(Errada(buena)));
    EXPECT_EQ(conLaBuena, QStringList({"0", "-1", "0", "0", pin, "55000"}));
    // Nor in a block that undoes its own part, nor in one statement.
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("DO $$ BEGIN BEGIN PERFORM zq_autoriza_clavepin_manual('SOLA', '9', '%1'); "
                                               "IF (SELECT count(*) FROM MA_CLAVEPIN WHERE AUTORIZADO = 1) > 0 OR "
                                               "zq_resultado_clavepin_manual('SOLA') >= 0 THEN RAISE EXCEPTION 'aprendida'; END IF; "
                                               "RAISE EXCEPTION 'deshecha'; EXCEPTION WHEN raise_exception THEN "
                                               "IF SQLERRM = 'aprendida' THEN RAISE; END IF; END; END $$").arg(buena))
                    .isEmpty());
    EXPECT_EQ(Un(cajero, QStringLiteral("SELECT CASE WHEN zq_autoriza_clavepin_manual('SOLA', '9', '%1') = 0 THEN "
                                        "(SELECT count(*) FROM MA_CLAVEPIN WHERE AUTORIZADO = 1) ELSE -9 END").arg(buena)),
              0);
    // Undone, nothing was kept; the statement's key above was, and is answered now.
    EXPECT_EQ(Un(cajero, QStringLiteral("SELECT zq_resultado_clavepin_manual('SOLA')")), 1);
    EXPECT_NE(Estado(), antes);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM ZQ_CLAVE_MANUAL_INTENTOS")).toInt(), 1);
}

// The work this session's statistics count so far on every table and index of the company
// (pg_stat_get_xact_* and pg_stat_xact_user_tables, which any login reads), as a jsonb of the
// counts per relation.
const char* const kTrabajo =
    "((SELECT coalesce(jsonb_object_agg(c.relname, ARRAY[pg_stat_get_xact_numscans(c.oid), pg_stat_get_xact_tuples_returned(c.oid), "
    "pg_stat_get_xact_tuples_fetched(c.oid), pg_stat_get_xact_tuples_inserted(c.oid), pg_stat_get_xact_tuples_updated(c.oid), "
    "pg_stat_get_xact_tuples_deleted(c.oid), pg_stat_get_xact_tuples_hot_updated(c.oid)]), '{}'::jsonb) "
    "FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'i', 'p')) || "
    "(SELECT coalesce(jsonb_object_agg('vista ' || s.relname, ARRAY[s.seq_scan, s.seq_tup_read, coalesce(s.idx_scan, 0), "
    "coalesce(s.idx_tup_fetch, 0), s.n_tup_ins, s.n_tup_upd, s.n_tup_del, s.n_tup_hot_upd]), '{}'::jsonb) FROM pg_stat_xact_user_tables s))";

// The work done between two such counts, as text: each relation whose counts moved, with how much.
QString Diferencia(const QString& antes, const QString& despues) {
    return QStringLiteral("(SELECT string_agg(d.key || '=' || (SELECT string_agg(((d.value->>(i - 1))::bigint - coalesce(((%1)->d.key->>(i - 1))::bigint, 0))::text, "
                          "',' ORDER BY i) FROM generate_series(1, jsonb_array_length(d.value)) i), ' ' ORDER BY d.key) "
                          "FROM jsonb_each(%2) d WHERE d.value IS DISTINCT FROM (%1)->d.key)")
        .arg(antes, despues);
}

// The work of typing a key is the same whatever the key: a clerk who types the constants one by
// one, each in a block or a savepoint that undoes itself, and reads the server's statistics of his
// own transaction after each, finds the right key's work the same as a wrong one's; and nothing of
// it is kept.
TEST_F(AutorizacionesEnServidor, ElTrabajoDeTeclearNoDiceSiEraLaBuena) {
    const QString pin = SolicitudDeDosLineas();
    const QString buena = ClaveDe(pin);
    // A wrong key answered before: the count the typing reads is not empty.
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), Errada(buena)), -1);
    const QString antes = Estado();
    // The keys of several constants, the company's among them, each typed in a block undone by
    // its own exception inside one statement; the first only warms the session.
    QStringList claves;
    for (const char* c : {"0000", "1234", "4816", "4817", "9999", "4718"}) claves << QStringLiteral("'%1'").arg(ClaveDe(pin, c));
    claves << QStringLiteral("'%1'").arg(buena.toLower()) << QStringLiteral("''");
    const QString bucle = QStringLiteral(
        "DO $$ DECLARE claves text[] := ARRAY[%1]; firmas text[] := '{}'; antes jsonb; despues jsonb; h text; k text; "
        "BEGIN FOREACH k IN ARRAY claves LOOP BEGIN "
        "antes := %2; PERFORM zq_autoriza_clavepin_manual('SOLA', '9', k); despues := %2; h := %3; "
        "RAISE EXCEPTION 'deshecha'; EXCEPTION WHEN raise_exception THEN firmas := firmas || coalesce(h, ''); END; END LOOP; "
        "RAISE EXCEPTION 'firmas:%', E'\\n' || array_to_string(firmas, E'\\n'); END $$")
                             .arg(claves.join(QLatin1Char(',')), QString::fromLatin1(kTrabajo),
                                  Diferencia(QStringLiteral("antes"), QStringLiteral("despues")));
    // Up to three rounds: one the server's own upkeep disturbs (an analyze between two keys
    // plans them anew) is taken again; a key that changes the work changes it in every round.
    QString dicho;
    bool una = false;
    for (int vuelta = 0; vuelta < 3 && !una; ++vuelta) {
        dicho = Texto(cajero, bucle);
        QStringList firmas = dicho.mid(dicho.indexOf(QStringLiteral("firmas:"))).split(QLatin1Char('\n')).mid(1, claves.size());
        ASSERT_EQ(firmas.size(), claves.size()) << dicho.toStdString();
        // The work is seen (the key kept, the limit and the count read), and it is one.
        ASSERT_TRUE(firmas.last().contains(QStringLiteral("zq_clave_manual_intentos=")) &&
                    firmas.last().contains(QStringLiteral("ta_configuracion")))
            << dicho.toStdString();
        una = firmas.mid(1).count(firmas.last()) == claves.size() - 1;
    }
    EXPECT_TRUE(una) << dicho.toStdString();
    EXPECT_EQ(Estado(), antes);
    // A transaction each, the key typed in a savepoint undone before the commit: what the
    // transaction's statistics and the table views say after the key is the same for every key.
    const auto trabajo = [&](const QString& clave) {
        QStringList visto;
        visto << Rechazo(cajero, QStringLiteral("BEGIN")) << Rechazo(cajero, QStringLiteral("SAVEPOINT tecla"));
        const QString antes = Texto(cajero, QStringLiteral("SELECT %1::text").arg(QString::fromLatin1(kTrabajo)));
        visto << Texto(cajero, QStringLiteral("SELECT zq_autoriza_clavepin_manual('SOLA', '9', '%1')").arg(clave))
              << Texto(cajero, QStringLiteral("SELECT %1").arg(Diferencia(QStringLiteral("'%1'::jsonb").arg(antes), QString::fromLatin1(kTrabajo))))
              << Rechazo(cajero, QStringLiteral("ROLLBACK TO SAVEPOINT tecla")) << Rechazo(cajero, QStringLiteral("COMMIT"));
        return visto.join(QLatin1Char('\n'));
    };
    QStringList vistos;
    una = false;
    for (int vuelta = 0; vuelta < 3 && !una; ++vuelta) {
        trabajo(Errada(buena));
        vistos = {trabajo(buena), trabajo(Errada(buena)), trabajo(QStringLiteral("1261-3623")), trabajo(buena)};
        una = vistos.count(vistos.first()) == vistos.size();
    }
    EXPECT_TRUE(una) << vistos.join(QStringLiteral("\n--\n")).toStdString();
    const QStringList primero = vistos.first().split(QLatin1Char('\n'));
    ASSERT_EQ(primero.size(), 6);
    EXPECT_EQ(primero.at(2), QStringLiteral("0"));
    EXPECT_TRUE(primero.at(3).contains(QStringLiteral("vista zq_clave_manual_intentos="))) << primero.at(3).toStdString();
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Aprobadas(), 0);
    // Nor are the kept keys within the clerk's reach.
    Comprueba(cajero, {
        {"SELECT CLAVE FROM ZQ_CLAVE_MANUAL_INTENTOS", true},
        {"UPDATE ZQ_CLAVE_MANUAL_INTENTOS SET CLAVE = '0000-0000'", true},
        {"SELECT zq_clave_autorizacion('PIN: 1234-5678', '4817')", true},
        {"SELECT zq_constante_autorizacion()", true},
    });
    EXPECT_EQ(Estado(), antes);
}

// A typed key counts as wrong from its commit until a later transaction weighs it: undoing the
// weighing, whole or in a block, approves nothing and takes no key back, so the limit closes the
// road after that many typed keys, answered or not. A right key approves only once its answer is
// committed; the keys typed before the close are still answered then.
TEST_F(AutorizacionesEnServidor, DeshacerLaRespuestaDejaLaClaveContada) {
    const QString pin = SolicitudDeDosLineas();
    const QString buena = ClaveDe(pin);
    const QString sinRespuesta = QStringLiteral("SELECT count(*) FROM ZQ_CLAVE_MANUAL_INTENTOS WHERE RESULTADO IS NULL AND VALIDA IS NULL");
    // A wrong key, its answer read in a transaction undone.
    Teclea(QStringLiteral("SOLA"), Errada(buena));
    QString antes = Estado();
    EXPECT_TRUE(cajero.bd().transaction());
    EXPECT_EQ(Un(cajero, QStringLiteral("SELECT zq_resultado_clavepin_manual('SOLA')")), -1);
    EXPECT_TRUE(cajero.bd().rollback());
    EXPECT_EQ(Estado(), antes);
    // The right key, its answer read in a block that undoes itself: the rows were approved
    // there, and are not.
    Teclea(QStringLiteral("SOLA"), buena);
    antes = Estado();
    EXPECT_TRUE(Texto(cajero, QStringLiteral("DO $$ DECLARE r integer; BEGIN BEGIN r := zq_resultado_clavepin_manual('SOLA'); "
                                             "RAISE EXCEPTION 'deshecha'; EXCEPTION WHEN raise_exception THEN END; "
                                             "RAISE EXCEPTION 'respuesta %.', r; END $$"))
                    .contains(QStringLiteral("respuesta 2.")));
    EXPECT_TRUE(cajero.bd().transaction());
    EXPECT_EQ(Un(cajero, QStringLiteral("SELECT zq_resultado_clavepin_manual('SOLA')")), 2);
    EXPECT_TRUE(cajero.bd().rollback());
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Aprobadas(), 0);
    EXPECT_EQ(Dato(sinRespuesta).toInt(), 2);
    // The third typed key reaches the limit: the road is closed in the transaction that kept it,
    // and the next key, the right one, is refused, changing nothing.
    Teclea(QStringLiteral("SOLA"), Errada(buena));
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM ZQ_CLAVE_MANUAL WHERE USUARIO = 'VENDEDOR1' AND CERRADA IS NOT NULL")).toInt(), 1);
    antes = Estado();
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), buena), -3);
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Aprobadas(), 0);
    // Answered at last, in a transaction that commits: every key is weighed, in the order typed;
    // the right one approves, and the road stays closed by the wrong ones.
    EXPECT_EQ(Un(cajero, QStringLiteral("SELECT zq_resultado_clavepin_manual('SOLA')")), -1);
    EXPECT_EQ(Dato(sinRespuesta).toInt(), 0);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLA' AND AUTORIZADO = 1 AND USUARIO = 'SUPERVISOR' "
                                  "AND MENSAJE_2 = 'AUTORIZACION MANUAL'")).toInt(),
              2);
    EXPECT_EQ(Dato(QStringLiteral("SELECT string_agg(VALIDA::text || ' ' || RESULTADO || ' ' || coalesce(CIERRA::text, '-') || ' ' "
                                  "|| coalesce(CLAVE, '-'), ', ' ORDER BY ID) FROM ZQ_CLAVE_MANUAL_INTENTOS")).toString(),
              QStringLiteral("false -1 - -, true 2 - -, false -1 3 -"));
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE SYSTEMUSER::text COLLATE \"C\" "
                                  "LIKE 'Clave manual bloqueada para el usuario VENDEDOR1: 3 claves erradas%'")).toInt(),
              1);
    EXPECT_NE(PinGuardado(QStringLiteral("SOLA")), pin);
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(Pin(QStringLiteral("SOLA")))), -3);
}

// Keys typed from several connections of the login count together even when each transaction's
// snapshot was taken before the others' keys (repeatable read): a key that would be counted
// without them is refused, so no more keys are kept than the limit.
TEST_F(AutorizacionesEnServidor, LasClavesDeVariasConexionesCuentanJuntas) {
    Constante("4817");
    Ajuste("IntentosClaveManual", "3");
    const QString pin = Pin(QStringLiteral("SOLA"));
    Pide(QStringLiteral("SOLA"), "DES");
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), QStringLiteral("1261-3623")), -1);
    Conexion desks[3];
    for (Conexion& d : desks) {
        d.Open(Login(QStringLiteral("VENDEDOR1"), kClaveCajero));
        EXPECT_TRUE(Rechazo(d, QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ")).isEmpty());
        EXPECT_EQ(Un(d, QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN")), 1);
    }
    EXPECT_EQ(Un(desks[0], QStringLiteral("SELECT zq_autoriza_clavepin_manual('SOLA', '9', '%1')").arg(Errada(ClaveDe(pin)))), 0);
    EXPECT_TRUE(Rechazo(desks[0], QStringLiteral("COMMIT")).isEmpty());
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(Rechazo(desks[i], QStringLiteral("SELECT zq_autoriza_clavepin_manual('SOLA', '9', '%1')").arg(ClaveDe(pin))),
                  QStringLiteral("40001"));
        EXPECT_TRUE(Rechazo(desks[i], QStringLiteral("ROLLBACK")).isEmpty());
    }
    Teclea(QStringLiteral("SOLA"), ClaveDe(pin));
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(pin), &desks[1]), -3);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM ZQ_CLAVE_MANUAL_INTENTOS")).toInt(), 3);
}

// A key typed in a transaction begun before a supervisor opened the road again counts from the
// opening on, as any other.
TEST_F(AutorizacionesEnServidor, LaClaveDeUnaTransaccionAnteriorALaReaperturaCuenta) {
    Constante("4817");
    Ajuste("IntentosClaveManual", "2");
    const QString pin = Pin(QStringLiteral("SOLA"));
    Pide(QStringLiteral("SOLA"), "DES");
    Teclea(QStringLiteral("SOLA"), Errada(ClaveDe(pin)));
    Teclea(QStringLiteral("SOLA"), Errada(ClaveDe(pin)));
    Conexion vieja;
    vieja.Open(Login(QStringLiteral("VENDEDOR1"), kClaveCajero));
    EXPECT_TRUE(Rechazo(vieja, QStringLiteral("BEGIN")).isEmpty());
    EXPECT_EQ(Un(vieja, QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN")), 1);
    EXPECT_EQ(supervisor.Execute(QStringLiteral("SELECT zq_reabre_clave_manual('VENDEDOR1')")).Campo(0).toInt(), 1);
    EXPECT_EQ(Un(vieja, QStringLiteral("SELECT zq_autoriza_clavepin_manual('SOLA', '9', '1261-3623')")), 0);
    EXPECT_TRUE(Rechazo(vieja, QStringLiteral("COMMIT")).isEmpty());
    Teclea(QStringLiteral("SOLA"), Errada(ClaveDe(pin)));
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(pin)), -3);
    EXPECT_EQ(Aprobadas(), 0);
}

// The key that brings the count to the limit closes the road while it is unweighed; weighed right,
// it opens it again, and the next wrong key closes it.
TEST_F(AutorizacionesEnServidor, LaClaveBuenaQueLlegaAlLimiteNoLoCierra) {
    Constante("4817");
    Ajuste("IntentosClaveManual", "3");
    const QString pin = Pin(QStringLiteral("SOLA"));
    Pide(QStringLiteral("SOLA"), "DES");
    Pin(QStringLiteral("SOLB"));
    Pide(QStringLiteral("SOLB"), "DES", QStringLiteral("FC"), QStringLiteral("000100000002A"));
    const QString cerrada = QStringLiteral("SELECT count(*) FROM ZQ_CLAVE_MANUAL WHERE USUARIO = 'VENDEDOR1' AND CERRADA IS NOT NULL");
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), Errada(ClaveDe(pin))), -1);
    EXPECT_EQ(Manual(QStringLiteral("SOLB"), QStringLiteral("9"), QStringLiteral("1261-3623")), -1);
    Teclea(QStringLiteral("SOLA"), ClaveDe(Pin(QStringLiteral("SOLA"))));
    EXPECT_EQ(Dato(cerrada).toInt(), 1);
    EXPECT_EQ(Un(cajero, QStringLiteral("SELECT zq_resultado_clavepin_manual('SOLA')")), 1);
    EXPECT_EQ(Dato(cerrada).toInt(), 0);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE SYSTEMUSER::text COLLATE \"C\" "
                                  "LIKE 'Clave manual bloqueada%'")).toInt(),
              0);
    EXPECT_EQ(Manual(QStringLiteral("SOLB"), QStringLiteral("9"), QStringLiteral("1261-3623")), -1);
    EXPECT_EQ(Dato(cerrada).toInt(), 1);
    EXPECT_EQ(Manual(QStringLiteral("SOLB"), QStringLiteral("9"), ClaveDe(Pin(QStringLiteral("SOLB")))), -3);
    EXPECT_EQ(Aprobadas(), 1);
}

// Only the requester weighs a key for his request, and a supervisor: another clerk may not try
// keys on it (nor so void its PIN), read its PIN, send it, add to it, take it or withdraw it.
TEST_F(AutorizacionesEnServidor, LaSolicitudEsDeQuienLaPidio) {
    Constante("4817");
    const QString pin = Pin(QStringLiteral("SOLA"));
    Pide(QStringLiteral("SOLA"), "DES", QStringLiteral("FC"), QStringLiteral("000100000001A"), false);
    Pin(QStringLiteral("SOLB"));
    Pide(QStringLiteral("SOLB"), "DES");
    EXPECT_EQ(Un(cajero, QStringLiteral("SELECT zq_envia_solicitud('SOLB')")), 0);  // stored sent: its rows fixed now
    const QString antes = Estado();
    Conexion& o = OtroCajero();
    Comprueba(o, {
        {"SELECT zq_autoriza_clavepin_manual('SOLA', '9', '0000-0000')", true},
        {"SELECT zq_autoriza_clavepin_manual('SOLA', '9', '0000-0000', '', 'DES')", true},
        {"SELECT zq_autoriza_clavepin_manual('sola', '9', '0000-0000')", true},
        {"SELECT zq_pin_solicitud('SOLA')", true},
        {"SELECT zq_envia_solicitud('SOLA')", true},
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD) "
         "VALUES ('FC', '000100000001A', '', 'PRE', '14/12/26', 0, 'SOLA')", true},
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD) "
         "VALUES ('FC', '000100000009A', '', 'PRE', '14/12/26', 0, 'SOLB')", true},
    });
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE PROCESO = 'Autorizacion manual'")).toInt(), 0);
    // Not sent, it is not even seen; sent, it is seen but not taken, withdrawn or changed.
    EXPECT_EQ(Un(o, QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLA'")), 0);
    EXPECT_EQ(Un(o, QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLB'")), 1);
    EXPECT_EQ(Manual(QStringLiteral("SOLB"), QStringLiteral("9"), ClaveDe(Pin(QStringLiteral("SOLB")))), 1);
    const QString aprobada = Estado();
    EXPECT_EQ(Filas(o, QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD IN ('SOLA', 'SOLB')")), 0);
    EXPECT_EQ(Filas(o, QStringLiteral("DELETE FROM MA_CLAVEPIN WHERE IDSOLICITUD IN ('SOLA', 'SOLB')")), 0);
    EXPECT_EQ(Filas(o, QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = 0 WHERE IDSOLICITUD = 'SOLB'")), -1);
    EXPECT_EQ(Estado(), aprobada);
    // The requester and a supervisor do weigh keys on it.
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), Errada(ClaveDe(pin))), -1);
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(Pin(QStringLiteral("SOLA"), &supervisor)), &supervisor), 1);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'M' AND USUARIO = 'SUPERVISOR' "
                                  "AND SYSTEMUSER::text COLLATE \"C\" LIKE 'Clave manual aceptada, solicitud SOLA,%'")).toInt(),
              1);
}

// The supervisors see and answer a request only once its requester sent it: a request stored for
// the manual key alone is the requester's, and only he sends it; a supervisor's answer to it
// changes nothing until then.
TEST_F(AutorizacionesEnServidor, LoQueNoSeEnvioNoLoVenNiLoRespondenLosSupervisores) {
    Pin(QStringLiteral("SOLA"));
    Pide(QStringLiteral("SOLA"), "DES", QStringLiteral("FC"), QStringLiteral("000100000001A"), false);
    Pide(QStringLiteral("SOLA"), "PRE", QStringLiteral("FC"), QStringLiteral("000100000001A"), false);
    const QString antes = Estado();
    const QString deSola = QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLA'");
    EXPECT_EQ(Un(cajero, deSola), 2);
    EXPECT_EQ(Un(supervisor, deSola), 0);
    EXPECT_EQ(supervisor.Execute(QStringLiteral("SELECT zq_autoriza_clavepin('SOLA')")).Campo(0).toInt(), 0);
    EXPECT_EQ(supervisor.Execute(QStringLiteral("SELECT zq_autoriza_clavepin('SOLA', '', 'DES')")).Campo(0).toInt(), 0);
    Comprueba(supervisor, {
        {"SELECT zq_envia_solicitud('SOLA')", true},
        {"UPDATE MA_CLAVEPIN SET ENVIADA = 1 WHERE IDSOLICITUD = 'SOLA'", true},
    });
    Comprueba(cajero, {
        {"UPDATE MA_CLAVEPIN SET ENVIADA = 1 WHERE IDSOLICITUD = 'SOLA'", true},
        {"SELECT zq_autoriza_clavepin('SOLA')", true},
    });
    EXPECT_EQ(Estado(), antes);
    // Sent by its requester: seen and answered.
    EXPECT_EQ(cajero.Execute(QStringLiteral("SELECT zq_envia_solicitud('SOLA')")).Campo(0).toInt(), 2);
    EXPECT_EQ(cajero.Execute(QStringLiteral("SELECT zq_envia_solicitud('SOLA')")).Campo(0).toInt(), 0);
    EXPECT_EQ(Un(supervisor, deSola), 2);
    EXPECT_EQ(supervisor.Execute(QStringLiteral("SELECT zq_autoriza_clavepin('SOLA')")).Campo(0).toInt(), 2);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLA' AND AUTORIZADO = 1 AND USUARIO = 'SUPERVISOR'")).toInt(),
              2);
}

// What the clerk's login writes into the requests by hand: no approval, no other requester, no
// other validity, no other request's rows and no sending but through the road; a consumed approval
// is not given back, another's not taken. Each attempt is refused and leaves every row as it was.
TEST_F(AutorizacionesEnServidor, LasSolicitudesNoSeEscribenAMano) {
    Constante("4817");
    Pin(QStringLiteral("SOLA"));
    Pide(QStringLiteral("SOLA"), "DES");
    Pin(QStringLiteral("SOLN"));
    Pide(QStringLiteral("SOLN"), "DES", QStringLiteral("FC"), QStringLiteral("000100000002A"), false);
    // SOLT approved and taken already; SOLX another clerk's, approved.
    Aprobada(cajero, QStringLiteral("SOLT"), "DES", QStringLiteral("000100000003A"));
    EXPECT_EQ(Filas(cajero, QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'SOLT' AND AUTORIZADO = 1")), 1);
    Aprobada(OtroCajero(), QStringLiteral("SOLX"), "04", QStringLiteral("000100000004A"));
    const QString antes = Estado();
    Comprueba(cajero, {
        {"UPDATE MA_CLAVEPIN SET AUTORIZADO = 1 WHERE IDSOLICITUD = 'SOLA'", true},
        {"UPDATE MA_CLAVEPIN SET USUARIO = 'SUPERVISOR', MENSAJE_2 = 'AUTORIZACION MANUAL' WHERE IDSOLICITUD = 'SOLA'", true},
        {"UPDATE MA_CLAVEPIN SET SOLICITANTE = 'VENDEDOR1' WHERE IDSOLICITUD = 'SOLX'", true},
        {"UPDATE MA_CLAVEPIN SET IDSOLICITUD = 'SOLA' WHERE IDSOLICITUD = 'SOLX'", true},
        {"UPDATE MA_CLAVEPIN SET SOLICITADA = localtimestamp WHERE IDSOLICITUD = 'SOLT'", true},
        {"UPDATE MA_CLAVEPIN SET ENVIADA = 1 WHERE IDSOLICITUD = 'SOLN'", true},
        {"UPDATE MA_CLAVEPIN SET TC = 'NP' WHERE IDSOLICITUD = 'SOLT'", true},
        // Approved rows come from the functions alone.
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, USUARIO, IDSOLICITUD) "
         "VALUES ('FC', '000100000001A', '', 'PRE', '14/12/26', 1, 'SUPERVISOR', 'SOLA')", true},
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, USUARIO, IDSOLICITUD) "
         "VALUES ('FC', '000100000004A', '', '04', '15/12/26', 1, 'SUPERVISOR', 'NUEVA')", true},
        // Another's request is not added to.
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD) "
         "VALUES ('FC', '000100000004A', '', '04', '15/12/26', 0, 'SOLX')", true},
        // The roads that are not the clerk's.
        {"SELECT zq_autoriza_clavepin('SOLA')", true},
        {"SELECT zq_reabre_clave_manual('VENDEDOR1')", true},
        {"SELECT zq_solicitud_ajena('SOLX')", true},
        {"SELECT zq_audita_autorizacion('FC', '000100000001A', 'M', 'Clave manual aceptada, solicitud SOLA', '')", true},
        {"SELECT zq_limite_claves_erradas()", true},
        {"SELECT zq_clavepin_sin_responder(1, 'SUPERVISOR')", true},
        {"SELECT zq_protege_autorizaciones()", true},
        {"ALTER TABLE MA_CLAVEPIN DISABLE ROW LEVEL SECURITY", true},
        {"ALTER TABLE MA_CLAVEPIN DISABLE TRIGGER zq_guarda", true},
        {"DROP POLICY zq_lee ON MA_CLAVEPIN", true},
    });
    EXPECT_EQ(Estado(), antes);
    // What the policies pass over: a taken approval given back, another's taken or withdrawn.
    for (const char* sql : {"UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'SOLA'",
                            "UPDATE MA_CLAVEPIN SET CONSUMIDA = 0 WHERE IDSOLICITUD = 'SOLT'",
                            "UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'SOLX'",
                            "DELETE FROM MA_CLAVEPIN WHERE IDSOLICITUD IN ('SOLX', 'SOLT')"})
        EXPECT_EQ(Filas(cajero, QString::fromLatin1(sql)), 0) << sql;
    EXPECT_EQ(Estado(), antes);
    // Who asked and when, as the clerk writes them in, are the server's; the approval he writes in
    // is none.
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, "
                                               "USUARIO, MENSAJE_2, IDSOLICITUD, SOLICITANTE, SOLICITADA, CONSUMIDA) VALUES ('FC', '000100000001A', '', "
                                               "'PRE', '14/12/26', 0, 'SUPERVISOR', 'AUTORIZACION MANUAL', 'SOLA', 'VENDEDOR2', '2999-01-01', 1)"))
                    .isEmpty());
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLA' AND MOTIVO = 'PRE' AND SOLICITANTE = 'VENDEDOR1' "
                                  "AND SOLICITADA <= zq_ahora() AND CONSUMIDA = 0 AND AUTORIZADO = 0")).toInt(),
              1);
    EXPECT_EQ(Filas(cajero, QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'SOLA' AND AUTORIZADO = 1")), 0);
    // Still pending: the supervisor's key approves it, written-in answer and all.
    EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(Pin(QStringLiteral("SOLA")))), 2);
}

// An approval counts "MinutosVigenciaAutorizacion" minutes after its request, on the server's
// clock: an older one is taken by no save, however the clerk writes the statement, and one
// within the time is.
TEST_F(AutorizacionesEnServidor, UnaAprobacionVencidaNoSeToma) {
    Constante("4817");
    Aprobada(cajero, QStringLiteral("SOLV"), "04", QStringLiteral("000100000005A"));
    Aprobada(cajero, QStringLiteral("SOLW"), "04", QStringLiteral("000100000006A"));
    // SOLV asked two hours ago, SOLW ten minutes ago; the settings give 60 minutes.
    Admin(QStringLiteral("UPDATE MA_CLAVEPIN SET SOLICITADA = zq_ahora() - interval '2 hours' WHERE IDSOLICITUD = 'SOLV'"));
    Admin(QStringLiteral("UPDATE MA_CLAVEPIN SET SOLICITADA = zq_ahora() - interval '10 minutes' WHERE IDSOLICITUD = 'SOLW'"));
    Ajuste("MinutosVigenciaAutorizacion", "60");
    const QString antes = Estado();
    for (const char* sql : {"UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'SOLV'",
                            "UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'SOLV' AND AUTORIZADO = 1 AND SOLICITADA < localtimestamp",
                            "UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000005A'"})
        EXPECT_EQ(Filas(cajero, QString::fromLatin1(sql)), 0) << sql;
    EXPECT_EQ(Estado(), antes);
    // A setting that is no number counts as the 30 minutes.
    Ajuste("MinutosVigenciaAutorizacion", "1e9");
    EXPECT_EQ(Filas(cajero, QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'SOLV'")), 0);
    EXPECT_EQ(Filas(cajero, QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'SOLW'")), 1);
    EXPECT_EQ(Dato(QStringLiteral("SELECT coalesce(sum(CONSUMIDA), 0) FROM MA_CLAVEPIN WHERE IDSOLICITUD IN ('SOLV', 'SOLW')")).toInt(), 1);
}

// The record of a credit excess the configuration lets through is written by the server's
// function, which reads the settings and the stored document's own sale condition, customer and
// amount, in the session's name; it is refused for a document that is not stored (or of another
// type) or that the transaction's own save did not write, and a clerk's own insert of an
// approved row is refused, whatever it says.
TEST_F(AutorizacionesEnServidor, CreditoExcedidoSoloComoLoAutorizaLaConfiguracion) {
    Comprueba(cajero, {
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, MOTIVO, FECHASOLICITUD, AUTORIZADO, MENSAJE_2, USUARIO) VALUES ('FC', '000100000004A', '02', "
         "'14/12/26', 1, chr(160) || 'La configuracion del sistema lo autoriza automaticamente', 'VENDEDOR1')", true},
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, MOTIVO, FECHASOLICITUD, AUTORIZADO, MENSAJE_2, USUARIO, IDSOLICITUD) VALUES ('FC', "
         "'000100000004A', '02', '14/12/26', 1, chr(160) || 'La configuracion del sistema lo autoriza automaticamente', 'VENDEDOR1', 'SOLC')", true},
    });
    // The form that took the sale condition from its caller is gone.
    EXPECT_EQ(Rechazo(cajero, QStringLiteral("SELECT zq_registra_credito_excedido('FC', '000100000004A', '   1', 'VENDEDOR1')")),
              QStringLiteral("42883"));
    EXPECT_EQ(Aprobadas(), 0);
    struct Caso {
        const char* nombre;
        const char* tc;
        const char* condicion;  // the stored document's; nullptr: no document stored
        const char* pideClave;  // nullptr: not set
        const char* soloAviso;
        bool registra;
    };
    const Caso casos[] = {
        {"a 30 días, sin ajustes", "FC", "   2", nullptr, nullptr, false},
        {"a 30 días, el supervisor lo autoriza", "FC", "   2", "SI", "SI", false},
        {"a 30 días, sólo aviso", "RM", "   2", "NO", "SI", true},
        {"a 30 días, sólo aviso sin pedir clave", "FP", "   2", nullptr, "si", true},
        {"al contado, el supervisor lo autoriza", "FC", "   1", "SI", nullptr, true},
        // A condition the table does not have: the save itself refuses it, and there is nothing to record.
        {"condición desconocida", "FC", "  99", nullptr, nullptr, false},
        {"un comprobante que no está grabado", "FC", nullptr, nullptr, nullptr, false},
        {"un pedido", "NP", "   1", nullptr, nullptr, false},
    };
    // The statements as `c` in one transaction: the first refusal's code (undone), or empty.
    const auto enTransaccion = [this](Conexion& c, const QStringList& sentencias) {
        EXPECT_TRUE(Rechazo(c, QStringLiteral("BEGIN")).isEmpty());
        for (const QString& sql : sentencias) {
            const QString codigo = Rechazo(c, sql);
            if (codigo.isEmpty()) continue;
            Rechazo(c, QStringLiteral("ROLLBACK"));
            return codigo;
        }
        return Rechazo(c, QStringLiteral("COMMIT"));
    };
    int filas = 500;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ajuste("PideClave_LimiteCredito", c.pideClave);
        Ajuste("LimiteCreditoSoloAviso", c.soloAviso);
        const QString tc = QString::fromLatin1(c.tc);
        // Each type under a letter its numbering has (the demo's proforma only X).
        const QString letra = tc == u"RM" ? QStringLiteral("R") : tc == u"NP" || tc == u"FP" ? QStringLiteral("X") : QStringLiteral("A");
        const QString id = QStringLiteral("0001%1").arg(++filas, 8, 10, QLatin1Char('0')) + letra;
        // The clerk's own save writes the document, as the desk's save does, in the same transaction.
        QStringList sentencias;
        if (c.condicion) {
            for (const char* tabla : {"V_TA_CPTE", "TA_COMPROBANTES"})
                Admin(QStringLiteral("UPDATE %1 SET %2_ULTIMO_NRO = %3 WHERE CODIGO = '%4' AND %2_SUC_DEFAULT = 1")
                          .arg(QString::fromLatin1(tabla), letra)
                          .arg(filas)
                          .arg(tc));
            sentencias << QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA) "
                                         "VALUES ('%1', '%2', 0, 'CLI00001', 1210.5, '%3')")
                              .arg(tc, id, QString::fromLatin1(c.condicion))
                       << AsientoPropuesto(tc, id) << QStringLiteral("SELECT zq_graba_comprobante('%1', '%2')").arg(tc, id);
        }
        const QString antes = Estado();
        // The desk names another user: with a login per user the session's is recorded.
        sentencias << QStringLiteral("SELECT zq_registra_credito_excedido('%1', '%2', 'SUPERVISOR')").arg(tc, id);
        const QString codigo = enTransaccion(cajero, sentencias);
        EXPECT_EQ(codigo, c.registra ? QString() : QStringLiteral("42501"));
        if (!c.registra) EXPECT_EQ(Estado(), antes);
        EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDCOMPROBANTE = '%1' AND TC = '%2' AND MOTIVO = '02' "
                                      "AND AUTORIZADO = 1 AND USUARIO = 'VENDEDOR1' AND SOLICITANTE = 'VENDEDOR1' AND IDSOLICITUD = '' "
                                      "AND CUENTA = 'CLI00001' AND IMPORTE = 1210.5 "
                                      "AND MENSAJE_1 = 'Credito Excedido' AND MENSAJE_2 = chr(160) || 'La configuracion del sistema lo "
                                      "autoriza automaticamente' AND FECHASOLICITUD = to_char(localtimestamp, 'DD/MM/YY')")
                           .arg(id, tc))
                      .toInt(),
                  c.registra ? 1 : 0);
    }
    // Written after the document in the same transaction, as the save does: on a clerk's login
    // once the server's save stored it (the invoice the numbering's next one).
    Ajuste("PideClave_LimiteCredito", nullptr);
    Ajuste("LimiteCreditoSoloAviso", nullptr);
    Admin(QStringLiteral("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 99 WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1"));
    Admin(QStringLiteral("UPDATE TA_COMPROBANTES SET A_ULTIMO_NRO = 99 WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1"));
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("BEGIN")).isEmpty());
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA) "
                                               "VALUES ('FC', '000100000099A', 0, 'CLI00001', 99, '   1')"))
                    .isEmpty());
    // Before its save the document is only proposed: there is nothing stored to record.
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("SAVEPOINT antes")).isEmpty());
    EXPECT_FALSE(Rechazo(cajero, QStringLiteral("SELECT zq_registra_credito_excedido('FC', '000100000099A')")).isEmpty());
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("ROLLBACK TO SAVEPOINT antes")).isEmpty());
    for (const QString& sql : AsientoPropuesto(QStringLiteral("FC"), QStringLiteral("000100000099A"))) EXPECT_TRUE(Rechazo(cajero, sql).isEmpty());
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("SELECT zq_graba_comprobante('FC', '000100000099A')")).isEmpty());
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("SELECT zq_registra_credito_excedido('FC', '000100000099A')")).isEmpty());
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("COMMIT")).isEmpty());
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDCOMPROBANTE = '000100000099A' AND IMPORTE = 99")).toInt(), 1);
    // The record is of the save it goes with: not of that invoice again in a later transaction,
    // nor of another desk's stored document, nor of the same document modified in no save.
    Admin(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, USUARIO) "
                         "VALUES ('RM', '000100000098R', 0, 'CLI00001', 98, '   1', 'DEMO')"));
    const QString antes = Estado();
    EXPECT_EQ(enTransaccion(cajero, {QStringLiteral("SELECT zq_registra_credito_excedido('FC', '000100000099A')")}), QStringLiteral("42501"));
    EXPECT_EQ(enTransaccion(cajero, {QStringLiteral("SELECT zq_registra_credito_excedido('RM', '000100000098R')")}), QStringLiteral("42501"));
    EXPECT_EQ(enTransaccion(cajero, {QStringLiteral("UPDATE V_MV_CPTE SET IMPORTE = 97 WHERE TC = 'RM' AND IDCOMPROBANTE = '000100000098R'"),
                                     QStringLiteral("SELECT zq_registra_credito_excedido('RM', '000100000098R')")}),
              QStringLiteral("42501"));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDCOMPROBANTE IN ('000100000099A', '000100000098R')")).toInt(), 1);
}

// The manual key's audit row names the request's document and account, as the server holds
// them, and the server's time; the approval's date and hour are the server's too.
TEST_F(AutorizacionesEnServidor, LaAuditoriaDeLaClaveManualLaEscribeElServidor) {
    Constante("4817");
    const QString pin = Pin(QStringLiteral("SOLN"));
    Pide(QStringLiteral("SOLN"), "DES", QStringLiteral("ND"), QStringLiteral("000200000042B"));
    const QString antes = Dato(QStringLiteral("SELECT date_trunc('second', localtimestamp)::text")).toString();
    EXPECT_EQ(Manual(QStringLiteral("SOLN"), QStringLiteral("9"), Errada(ClaveDe(pin))), -1);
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

// The rows of a request the clerk's login writes: `motivo` of document `tc` `id` for `importe`,
// stored sent; the statement, for the attacks to vary.
QString FilaSolicitud(const QString& solicitud, const char* motivo, const char* tc, const char* id, const char* importe,
                      const char* cuenta = "CLI00001") {
    return QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD, CUENTA, "
                          "IMPORTE) VALUES ('%1', '%2', '', '%3', '14/12/26', 0, '%4', '%5', %6)")
        .arg(QString::fromLatin1(tc), QString::fromLatin1(id), QString::fromLatin1(motivo), solicitud, QString::fromLatin1(cuenta),
             QString::fromLatin1(importe));
}

// Another desk's invoice FC 0003-00000046B with its line and its ledger entry, as that desk saved it.
const char* const kFacturaAjena[] = {
    "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000300000046B', 0, 'CLI00001', 1210)",
    "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('FC', '000300000046B', 0, 1, 'ART0001')",
    "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", SECUENCIA, \"debe-haber\", IMPORTE) "
    "VALUES ('FC', '0003', '00000046', 'B', 'CLI00001', 12, 46, 1, 'D', 1210)",
    "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", SECUENCIA, \"debe-haber\", IMPORTE) "
    "VALUES ('FC', '0003', '00000046', 'B', '4.1.01', 12, 46, 2, 'H', 1000)",
    "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", SECUENCIA, \"debe-haber\", IMPORTE) "
    "VALUES ('FC', '0003', '00000046', 'B', '2.1.05', 12, 46, 3, 'H', 210)"};
const char* const kDeLaFacturaAjena =
    "SELECT (SELECT count(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000046B' AND coalesce(ANULADA, 0) = 0) || '/' || "
    "(SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000046B') || '/' || "
    "(SELECT count(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0003' AND NUMERO = '00000046' AND LETRA = 'B' AND IMPORTE <> 0)";

// A key approves what the request held when its PIN was shown, and nothing added afterwards:
// request SOL8 asks a 10.00 discount on an order and gets its PIN; the clerk then tries every
// road to put the annulment of another desk's invoice into it (an insert under its id written
// in every way the id compares equal, a row of another request moved or copied in, its own row
// rewritten, withdrawn and asked again, a transaction begun before the PIN was read) and each is
// refused, leaving every row as it was. The supervisor's key then approves the discount alone,
// audited under the order, and the invoice can't be annulled with it.
TEST_F(AutorizacionesEnServidor, LaClaveApruebaSoloLoQueLaSolicitudTeniaAlDarSuPin) {
    Constante("4817");
    {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        for (const char* sql : kFacturaAjena) ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql << q.lastError().text().toStdString();
    }
    const QString factura = Dato(QString::fromLatin1(kDeLaFacturaAjena)).toString();
    ASSERT_EQ(factura, QStringLiteral("1/1/3"));
    // A request of the clerk's own not yet fixed, whose row could be moved or copied; and one
    // begun before SOL8's PIN was read, in a transaction that saw the request unfixed.
    EXPECT_TRUE(Rechazo(cajero, FilaSolicitud(QStringLiteral("SOL9"), "04", "FC", "000300000046B", "1210")).isEmpty());
    Conexion antes;
    antes.Open(Login(QStringLiteral("VENDEDOR1"), kClaveCajero));
    EXPECT_TRUE(Rechazo(cajero, FilaSolicitud(QStringLiteral("SOL8"), "03", "NP", "000100009999X", "10")).isEmpty());
    EXPECT_TRUE(Rechazo(antes, QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ")).isEmpty());
    EXPECT_EQ(Un(antes, QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOL8'")), 1);
    const QString pin = Pin(QStringLiteral("SOL8"));
    ASSERT_TRUE(kFormaPin.match(pin).hasMatch()) << pin.toStdString();
    EXPECT_EQ(Dato(QStringLiteral("SELECT FILAS FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = 'SOL8' AND FIJADA IS NOT NULL")).toInt(), 1);
    const QString fijada = Estado();
    const QString anulacion = FilaSolicitud(QStringLiteral("%1"), "04", "FC", "000300000046B", "1210");
    Comprueba(cajero, {
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD, CUENTA, IMPORTE) "
         "VALUES ('FC', '000300000046B', '', '04', '14/12/26', 0, 'SOL8', 'CLI00001', 1210)", true},
        // The same id written another way is the same request.
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD) "
         "VALUES ('FC', '000300000046B', '', '04', '14/12/26', 0, 'sol8')", true},
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD) "
         "VALUES ('FC', '000300000046B', '', '04', '14/12/26', 0, ' SOL8 ')", true},
        // Another exception of the same document, unsent, for the key alone.
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD, ENVIADA) "
         "VALUES ('NP', '000100009999X', 'ART0001', '01', '14/12/26', 0, 'SOL8', 0)", true},
        // Copied or moved from another request, or written over the request's own row.
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD, CUENTA, IMPORTE) "
         "SELECT TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, '15/12/26', 0, 'SOL8', CUENTA, IMPORTE FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOL9'", true},
        {"WITH x AS (INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD) "
         "VALUES ('FC', '000300000046B', '', '04', '16/12/26', 0, 'SOL8') RETURNING 1) SELECT count(*) FROM x", true},
        {"UPDATE MA_CLAVEPIN SET IDSOLICITUD = 'SOL8' WHERE IDSOLICITUD = 'SOL9'", true},
        {"UPDATE MA_CLAVEPIN SET TC = 'FC', IDCOMPROBANTE = '000300000046B', MOTIVO = '04' WHERE IDSOLICITUD = 'SOL8'", true},
        {"UPDATE MA_CLAVEPIN SET IMPORTE = 1210 WHERE IDSOLICITUD = 'SOL8'", true},
        {"UPDATE MA_CLAVEPIN SET CUENTA = 'CLI00002' WHERE IDSOLICITUD = 'SOL8'", true},
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD) "
         "SELECT TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, 0, IDSOLICITUD FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOL8' "
         "ON CONFLICT (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, IDSOLICITUD) DO UPDATE SET MOTIVO = '04'", true},
        // Withdrawn and asked again, bigger or as the annulment, in one statement.
        {"DO $$ BEGIN DELETE FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOL8'; "
         "INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD, CUENTA, IMPORTE) "
         "VALUES ('NP', '000100009999X', '', '03', '14/12/26', 0, 'SOL8', 'CLI00001', 1210); END $$", true},
        {"DO $$ BEGIN DELETE FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOL8'; "
         "INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD) "
         "VALUES ('FC', '000300000046B', '', '04', '14/12/26', 0, 'SOL8'); END $$", true},
        // Nor may the clerk reach the mark that fixed it.
        {"UPDATE ZQ_PIN_SOLICITUD SET FIJADA = NULL WHERE IDSOLICITUD = 'SOL8'", true},
        {"DELETE FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = 'SOL8'", true},
        {"SELECT zq_fija_solicitud('SOL9', NULL)", true},
    });
    // Nor written with characters that read as the same id, or as another that looks like it.
    for (const char* id : {"'SOL' || chr(173) || '8'", "'SOL' || chr(65304)", "'SOL' || chr(8203) || '8'", "'SOL8' || chr(160)",
                           "'SOL8' || chr(9)"})
        EXPECT_EQ(Rechazo(cajero, QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, "
                                                 "AUTORIZADO, IDSOLICITUD) VALUES ('FC', '000300000046B', '', '04', '14/12/26', 0, %1)")
                                   .arg(QString::fromLatin1(id))),
                  QStringLiteral("23514"))
            << id;
    // A transaction that saw the request before its PIN was read, and MERGE.
    EXPECT_FALSE(Rechazo(antes, anulacion.arg(QStringLiteral("SOL8"))).isEmpty());
    EXPECT_TRUE(Rechazo(antes, QStringLiteral("ROLLBACK")).isEmpty());
    EXPECT_FALSE(Rechazo(cajero, QStringLiteral("MERGE INTO MA_CLAVEPIN m USING (SELECT 'SOL8'::text AS s) x ON false WHEN NOT MATCHED THEN "
                                                "INSERT (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD) "
                                                "VALUES ('FC', '000300000046B', '', '04', '14/12/26', 0, x.s)"))
                     .isEmpty());
    EXPECT_EQ(Estado(), fijada);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOL8'")).toInt(), 1);

    // The key of the PIN shown: the discount alone, audited under the order with its amount.
    EXPECT_EQ(Manual(QStringLiteral("SOL8"), QStringLiteral("9"), ClaveDe(pin)), 1);
    EXPECT_EQ(Dato(QStringLiteral("SELECT string_agg(btrim(TC) || ' ' || btrim(IDCOMPROBANTE) || ' ' || btrim(MOTIVO) || ' ' || AUTORIZADO, ', ' "
                                  "ORDER BY IDSOLICITUD) FROM MA_CLAVEPIN")).toString(),
              QStringLiteral("NP 000100009999X 03 1, FC 000300000046B 04 0"));
    EXPECT_EQ(Dato(QStringLiteral("SELECT string_agg(btrim(TC) || ' ' || btrim(IDCOMPROBANTE) || ' ' || btrim(CUENTA) || ' ' || btrim(USUARIO) "
                                  "|| ' ' || btrim(SYSTEMUSER), ' / ') FROM V_MV_CPTEACCIONES WHERE PROCESO = 'Excepcion autorizada'")).toString(),
              QStringLiteral("NP 000100009999X CLI00001 VENDEDOR1 Excepcion 03 autorizada, solicitud SOL8: NP 000100009999X, "
                             "importe 10.00, aprobador SUPERVISOR (clave manual)"));
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '000300000046B'")).toInt(), 0);
    // Taken by the clerk's own transaction, it opens no annulment of the invoice.
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("BEGIN")).isEmpty());
    EXPECT_EQ(Filas(cajero, QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE AUTORIZADO = 1")), 1);
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000046B'")).isEmpty());
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000046B'")).isEmpty());
    EXPECT_FALSE(Rechazo(cajero, QStringLiteral("SELECT zq_anula_comprobante('FC', '000300000046B')")).isEmpty());
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("ROLLBACK")).isEmpty());
    EXPECT_EQ(Dato(QString::fromLatin1(kDeLaFacturaAjena)).toString(), factura);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE CONSUMIDA = 1")).toInt(), 0);
}

// A PIN read, or a request sent, while a row is going into it waits for that row: the PIN (or
// what a supervisor reads) then covers it, and a row that comes later is refused.
TEST_F(AutorizacionesEnServidor, LaSolicitudSeFijaDespuesDeLaFilaQueEntra) {
    Constante("4817");
    Conexion otra;  // the same clerk's second connection
    otra.Open(Login(QStringLiteral("VENDEDOR1"), kClaveCajero));
    for (const char* road : {"pin", "envio"}) {
        SCOPED_TRACE(road);
        const QString sol = QStringLiteral("SOLC") + QString::fromLatin1(road).left(1).toUpper();
        const bool pin = QByteArray(road) == "pin";
        const QString fija = pin ? QStringLiteral("SELECT zq_pin_solicitud('%1')").arg(sol)
                                 : QStringLiteral("SELECT zq_envia_solicitud('%1')").arg(sol);
        EXPECT_TRUE(Rechazo(cajero, FilaSolicitud(sol, "03", "NP", "000100009999X", "10")).isEmpty());
        EXPECT_TRUE(Rechazo(otra, QStringLiteral("BEGIN")).isEmpty());
        EXPECT_TRUE(Rechazo(otra, FilaSolicitud(sol, "02", "NP", "000100009999X", "0")).isEmpty());
        // Held by the row going in: the fixing waits for it (here, until the lock's timeout).
        EXPECT_TRUE(Rechazo(cajero, QStringLiteral("SET lock_timeout = '200ms'")).isEmpty());
        EXPECT_EQ(Rechazo(cajero, fija), QStringLiteral("55P03"));
        EXPECT_TRUE(Rechazo(cajero, QStringLiteral("RESET lock_timeout")).isEmpty());
        EXPECT_TRUE(Rechazo(otra, QStringLiteral("COMMIT")).isEmpty());
        EXPECT_TRUE(Rechazo(cajero, fija).isEmpty());
        EXPECT_EQ(Dato(QStringLiteral("SELECT FILAS FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = '%1' AND FIJADA IS NOT NULL").arg(sol)).toInt(), 2);
        EXPECT_EQ(Rechazo(otra, FilaSolicitud(sol, "04", "FC", "000300000046B", "1210")), QStringLiteral("42501"));
        if (pin) {
            EXPECT_EQ(Manual(sol, QStringLiteral("9"), ClaveDe(Pin(sol))), 2);
        } else {
            EXPECT_EQ(Un(supervisor, QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = '%1'").arg(sol)), 2);
        }
    }
    // A key typed for a request that held nothing approves nothing stored after it.
    const QString pin = Pin(QStringLiteral("SOLV"));
    Teclea(QStringLiteral("SOLV"), ClaveDe(pin));
    EXPECT_TRUE(Rechazo(cajero, FilaSolicitud(QStringLiteral("SOLV"), "04", "FC", "000300000046B", "1210")).isEmpty());
    EXPECT_EQ(Un(cajero, QStringLiteral("SELECT zq_resultado_clavepin_manual('SOLV')")), 0);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLV' AND AUTORIZADO = 1")).toInt(), 0);
}

// A supervisor answers what he read: a request is seen by the supervisors only once its rows are
// fixed (sent through the road), so a row the clerk adds while the supervisor reads it, from
// another connection, is refused and his answer approves the rows he read; each row approved is
// audited in his name under its own document, with its article, motive and amount.
TEST_F(AutorizacionesEnServidor, ElSupervisorApruebaLoQueLeyo) {
    // Stored sent, but not sent through the road: not fixed, so no supervisor sees or answers it.
    EXPECT_TRUE(Rechazo(cajero, FilaSolicitud(QStringLiteral("SOLS"), "03", "NP", "000100009999X", "10")).isEmpty());
    const QString deSols = QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLS'");
    EXPECT_EQ(Un(supervisor, deSols), 0);
    EXPECT_EQ(Un(OtroCajero(), deSols), 0);
    EXPECT_EQ(Un(supervisor, QStringLiteral("SELECT zq_autoriza_clavepin('SOLS')")), 0);
    // The clerk's second exception, of another document and customer, goes in before the send.
    EXPECT_TRUE(Rechazo(cajero, QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, "
                                               "IDSOLICITUD, CUENTA, IMPORTE) VALUES ('FC', '000100000005A', 'ART0002', '01', '14/12/26', 0, "
                                               "'SOLS', 'CLI00002', 99.5)"))
                    .isEmpty());
    EXPECT_EQ(Un(cajero, QStringLiteral("SELECT zq_envia_solicitud('SOLS')")), 0);
    // The supervisor reads it in a transaction of his own; meanwhile the clerk tries to add to it.
    EXPECT_TRUE(Rechazo(supervisor, QStringLiteral("BEGIN")).isEmpty());
    EXPECT_EQ(Texto(supervisor, QStringLiteral("SELECT string_agg(btrim(MOTIVO) || ' ' || btrim(IDCOMPROBANTE), ', ' ORDER BY MOTIVO) "
                                               "FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLS'")),
              QStringLiteral("01 000100000005A, 03 000100009999X"));
    const QString leida = Estado();
    Conexion otra;
    otra.Open(Login(QStringLiteral("VENDEDOR1"), kClaveCajero));
    Comprueba(otra, {
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD, CUENTA, IMPORTE) "
         "VALUES ('FC', '000300000046B', '', '04', '14/12/26', 0, 'SOLS', 'CLI00001', 1210)", true},
        {"DO $$ BEGIN DELETE FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLS' AND MOTIVO = '01'; "
         "INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD, CUENTA, IMPORTE) "
         "VALUES ('FC', '000100000005A', 'ART0002', '01', '14/12/26', 0, 'SOLS', 'CLI00002', 99999); END $$", true},
        {"UPDATE MA_CLAVEPIN SET IMPORTE = 99999 WHERE IDSOLICITUD = 'SOLS'", true},
        {"SELECT zq_autoriza_clavepin('SOLS')", true},
    });
    EXPECT_EQ(Estado(), leida);
    EXPECT_EQ(Un(supervisor, QStringLiteral("SELECT zq_autoriza_clavepin('SOLS')")), 2);
    EXPECT_TRUE(Rechazo(supervisor, QStringLiteral("COMMIT")).isEmpty());
    EXPECT_EQ(Dato(QStringLiteral("SELECT string_agg(btrim(MOTIVO) || ' ' || AUTORIZADO || ' ' || btrim(USUARIO) || ' ' || IMPORTE, ', ' "
                                  "ORDER BY MOTIVO) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLS'")).toString(),
              QStringLiteral("01 1 SUPERVISOR 99.5000, 03 1 SUPERVISOR 10.0000"));
    EXPECT_EQ(Dato(QStringLiteral("SELECT string_agg(btrim(TC) || ' ' || btrim(IDCOMPROBANTE) || ' ' || btrim(CUENTA) || ' ' || btrim(USUARIO) "
                                  "|| ' ' || btrim(TIPO_ACCION) || ' ' || btrim(SYSTEMUSER), ' / ' ORDER BY IDCOMPROBANTE) FROM V_MV_CPTEACCIONES "
                                  "WHERE PROCESO = 'Excepcion autorizada'")).toString(),
              QStringLiteral("FC 000100000005A CLI00002 SUPERVISOR M Excepcion 01 autorizada, solicitud SOLS: FC 000100000005A, "
                             "articulo ART0002, importe 99.50, aprobador SUPERVISOR (respuesta del supervisor) / "
                             "NP 000100009999X CLI00001 SUPERVISOR M Excepcion 03 autorizada, solicitud SOLS: NP 000100009999X, "
                             "importe 10.00, aprobador SUPERVISOR (respuesta del supervisor)"));
    // Answered, it still takes no row.
    EXPECT_EQ(Rechazo(cajero, FilaSolicitud(QStringLiteral("SOLS"), "04", "FC", "000300000046B", "1210")), QStringLiteral("42501"));
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLS'")).toInt(), 2);
}

// The manual key's audit names each row it approves: a request of two documents gets one row for
// the try and one for each exception, under its own document and customer.
TEST_F(AutorizacionesEnServidor, LaClaveManualAuditaCadaFilaQueAprueba) {
    Constante("4817");
    EXPECT_TRUE(Rechazo(cajero, FilaSolicitud(QStringLiteral("SOLD"), "03", "NP", "000100009999X", "10")).isEmpty());
    EXPECT_TRUE(Rechazo(cajero, FilaSolicitud(QStringLiteral("SOLD"), "02", "FC", "000100000005A", "1234.5", "CLI00002")).isEmpty());
    EXPECT_EQ(Manual(QStringLiteral("SOLD"), QStringLiteral("9"), ClaveDe(Pin(QStringLiteral("SOLD")))), 2);
    EXPECT_EQ(Dato(QStringLiteral("SELECT string_agg(btrim(TC) || ' ' || btrim(IDCOMPROBANTE) || ' ' || btrim(CUENTA) || ' ' || btrim(SYSTEMUSER), "
                                  "' / ' ORDER BY IDCOMPROBANTE) FROM V_MV_CPTEACCIONES WHERE PROCESO = 'Excepcion autorizada' AND USUARIO = 'VENDEDOR1'"))
                  .toString(),
              QStringLiteral("FC 000100000005A CLI00002 Excepcion 02 autorizada, solicitud SOLD: FC 000100000005A, importe 1234.50, "
                             "aprobador SUPERVISOR (clave manual) / NP 000100009999X CLI00001 Excepcion 03 autorizada, solicitud SOLD: "
                             "NP 000100009999X, importe 10.00, aprobador SUPERVISOR (clave manual)"));
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE PROCESO = 'Autorizacion manual' AND TIPO_ACCION = 'M'")).toInt(), 1);
    // The approval's audit rows are the server's: no desk login writes one, nor makes its own into one.
    const QString deLasAcciones = QStringLiteral("SELECT count(*) || '/' || coalesce(max(ID), 0) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION <> 'IN'");
    const QString auditoria = Dato(deLasAcciones).toString();
    for (Conexion* c : {&cajero, &supervisor}) {
        Comprueba(*c, {
            {"INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, SYSTEMUSER, PROCESO) VALUES ('FC', "
             "'000300000046B', 0, 'M', 'x', 'Excepcion 04 autorizada, solicitud SOLD: FC 000300000046B, aprobador SUPERVISOR', 'Excepcion autorizada')",
             true},
            {"INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, SYSTEMUSER, PROCESO) VALUES ('FC', "
             "'000300000046B', 0, 'M', 'x', 'Clave manual aceptada, solicitud SOLD, aprobador SUPERVISOR', 'AUTORIZACION MANUAL')", true},
            {"INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, PROCESO) VALUES ('FC', "
             "'000300000046B', 0, 'IN', 'y', 'ZelquorMain')", false},
            {"UPDATE V_MV_CPTEACCIONES SET PROCESO = 'Excepcion autorizada' WHERE TIPO_ACCION = 'IN' AND FECHAHORA = 'y'", true},
            {"DELETE FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'IN' AND FECHAHORA = 'y'", false},
        });
    }
    EXPECT_EQ(Dato(deLasAcciones).toString(), auditoria);
}

// The zones a clerk's session may set, days either side of the server's: none moves the server's
// clock of the approvals.
const char* const kZonasLejanas[] = {"Etc/GMT+12", "Etc/GMT-14", "<+167>-167", "<-167>+167"};

// An approval counts its minutes on the server's clock, in the zone the schema fixed: the
// clerk's session, whatever zone it sets and by whatever road (the statement, the transaction's
// own, set_config, the role's own default at its next login, a function of its own ahead of the
// schema's), takes none a second past its minutes, nor writes the time a request was asked, its
// PIN issued or its rows fixed in its own zone; one within its minutes is taken in any zone.
TEST_F(AutorizacionesEnServidor, LaZonaDeLaSesionNoAlargaLaVigencia) {
    Constante("4817");
    Ajuste("MinutosVigenciaAutorizacion", "1");
    Aprobada(cajero, QStringLiteral("SOLV"), "04", QStringLiteral("000100000005A"));
    Aprobada(cajero, QStringLiteral("SOLW"), "04", QStringLiteral("000100000006A"));
    Admin(QStringLiteral("UPDATE MA_CLAVEPIN SET SOLICITADA = zq_ahora() - interval '61 seconds' WHERE IDSOLICITUD = 'SOLV'"));
    const QString toma = QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = '%1'");
    const QString antes = Estado();
    // The clock the server weighs on is no clerk's to change.
    Comprueba(cajero, {
        {"CREATE OR REPLACE FUNCTION zq_ahora() RETURNS timestamp LANGUAGE sql AS $$ SELECT timestamp '2999-01-01' $$", true},
        {"CREATE OR REPLACE FUNCTION zq_zona() RETURNS text LANGUAGE sql AS $$ SELECT '<+167>-167'::text $$", true},
        {"ALTER FUNCTION zq_ahora() SET TimeZone = '<+167>-167'", true},
        {"CREATE FUNCTION public.zq_hora() RETURNS timestamp LANGUAGE sql AS $$ SELECT timestamp '2999-01-01' $$", true},
    });
    for (const char* zona : kZonasLejanas) {
        const QString z = QString::fromLatin1(zona);
        const std::vector<QStringList> caminos{
            {QStringLiteral("SET TimeZone = '%1'").arg(z), toma.arg(u"SOLV")},
            {QStringLiteral("BEGIN"), QStringLiteral("SET LOCAL TimeZone = '%1'").arg(z), toma.arg(u"SOLV"), QStringLiteral("COMMIT")},
            {QStringLiteral("SELECT set_config('TimeZone', '%1', false)").arg(z), toma.arg(u"SOLV")},
            {QStringLiteral("SET TIME ZONE '%1'").arg(z), QStringLiteral("CREATE FUNCTION pg_temp.zq_ahora() RETURNS timestamp LANGUAGE sql "
                                                                        "AS $$ SELECT timestamp '2999-01-01' $$"),
             QStringLiteral("SET search_path = pg_temp, public"), toma.arg(u"SOLV")},
        };
        for (const QStringList& camino : caminos) {
            SCOPED_TRACE(camino.join(u"; ").toStdString());
            Conexion c;
            c.Open(Login(QStringLiteral("VENDEDOR1"), kClaveCajero));
            for (const QString& sql : camino) {
                if (sql == toma.arg(u"SOLV")) EXPECT_EQ(Filas(c, sql), 0);
                else Rechazo(c, sql);  // the road itself may be refused: the take is what counts
            }
        }
        // The login's own default, at its next login.
        if (Rechazo(cajero, QStringLiteral("ALTER ROLE CURRENT_USER SET TimeZone = '%1'").arg(z)).isEmpty()) {
            Conexion c;
            c.Open(Login(QStringLiteral("VENDEDOR1"), kClaveCajero));
            EXPECT_EQ(Texto(c, QStringLiteral("SHOW TimeZone")), z);
            EXPECT_EQ(Filas(c, toma.arg(u"SOLV")), 0) << zona;
            EXPECT_TRUE(Rechazo(cajero, QStringLiteral("ALTER ROLE CURRENT_USER RESET TimeZone")).isEmpty());
        }
        EXPECT_EQ(Estado(), antes) << zona;
    }
    // Within its minutes, the zone a day ahead or behind takes it all the same.
    Conexion adelante;
    adelante.Open(Login(QStringLiteral("VENDEDOR1"), kClaveCajero));
    EXPECT_TRUE(Rechazo(adelante, QStringLiteral("SET TimeZone = '<+167>-167'")).isEmpty());
    EXPECT_EQ(Filas(adelante, toma.arg(u"SOLW")), 1);
    EXPECT_EQ(Dato(QStringLiteral("SELECT coalesce(sum(CONSUMIDA), 0) FROM MA_CLAVEPIN WHERE IDSOLICITUD IN ('SOLV', 'SOLW')")).toInt(), 1);
    // What a request asked in a far zone is written with: the server's time.
    for (int i = 0; i < int(std::size(kZonasLejanas)); ++i) {
        SCOPED_TRACE(kZonasLejanas[i]);
        const QString sol = QStringLiteral("SZ%1").arg(i);
        EXPECT_TRUE(Rechazo(adelante, QStringLiteral("SET TimeZone = '%1'").arg(QString::fromLatin1(kZonasLejanas[i]))).isEmpty());
        const QString desde = Reloj();
        Pin(sol, &adelante);
        Pide(sol, "DES", QStringLiteral("FC"), QStringLiteral("000100000007A"), true, &adelante);
        EXPECT_EQ(Un(adelante, QStringLiteral("SELECT zq_envia_solicitud('%1')").arg(sol)), 0);
        const QString hasta = Reloj();
        EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN m JOIN ZQ_PIN_SOLICITUD p ON p.IDSOLICITUD = m.IDSOLICITUD "
                                      "WHERE m.IDSOLICITUD = '%1' AND m.SOLICITADA BETWEEN '%2' AND '%3' AND p.EMITIDO BETWEEN '%2' AND '%3' "
                                      "AND p.FIJADA BETWEEN '%2' AND '%3'")
                           .arg(sol, desde, hasta))
                      .toInt(),
                  1);
    }
}

// A week-old PIN is cleared when a new one is issued, a week by the server's clock whatever zone
// the clerk's session sets, and never one whose request's rows were fixed: that mark stays, so
// nothing is added to what a supervisor read, and his answer approves just that.
TEST_F(AutorizacionesEnServidor, UnPinNuevoNoBorraLaSolicitudFijada) {
    Constante("4817");
    // SOLF sent and read by the supervisor; SOLU's PIN asked eight days ago, SOLR's two days ago,
    // neither with rows.
    Pin(QStringLiteral("SOLF"));
    Pide(QStringLiteral("SOLF"), "DES");
    EXPECT_EQ(Un(cajero, QStringLiteral("SELECT zq_envia_solicitud('SOLF')")), 0);
    EXPECT_EQ(Un(supervisor, QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLF'")), 1);
    Pin(QStringLiteral("SOLU"));
    Pin(QStringLiteral("SOLR"));
    Admin(QStringLiteral("UPDATE ZQ_PIN_SOLICITUD SET EMITIDO = zq_ahora() - interval '8 days' WHERE IDSOLICITUD IN ('SOLF', 'SOLU')"));
    Admin(QStringLiteral("UPDATE ZQ_PIN_SOLICITUD SET EMITIDO = zq_ahora() - interval '2 days' WHERE IDSOLICITUD = 'SOLR'"));
    const QString quedan = QStringLiteral("SELECT string_agg(row_to_json(p)::text, E'\\n' ORDER BY IDSOLICITUD) FROM ZQ_PIN_SOLICITUD p "
                                          "WHERE IDSOLICITUD IN ('SOLF', 'SOLR')");
    const QString antes = Dato(quedan).toString();
    const QString filas = QStringLiteral("SELECT string_agg(row_to_json(m)::text, E'\\n' ORDER BY MOTIVO) FROM MA_CLAVEPIN m WHERE IDSOLICITUD = 'SOLF'");
    const QString filasAntes = Dato(filas).toString();
    int n = 0;
    for (const char* zona : kZonasLejanas) {
        SCOPED_TRACE(zona);
        Conexion c;
        c.Open(Login(QStringLiteral("VENDEDOR1"), kClaveCajero));
        EXPECT_TRUE(Rechazo(c, QStringLiteral("SET TimeZone = '%1'").arg(QString::fromLatin1(zona))).isEmpty());
        EXPECT_TRUE(kFormaPin.match(Pin(QStringLiteral("NUEVA%1").arg(++n), &c)).hasMatch());
        EXPECT_EQ(Dato(quedan).toString(), antes);
        EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = 'SOLU'")).toInt(), 0);
        // Still fixed: nothing comes into it, however it is written.
        EXPECT_EQ(Rechazo(c, FilaSolicitud(QStringLiteral("SOLF"), "04", "FC", "000300000046B", "1210")), QStringLiteral("42501"));
        EXPECT_EQ(Rechazo(c, QStringLiteral("DO $$ BEGIN DELETE FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLF'; ") +
                                 FilaSolicitud(QStringLiteral("SOLF"), "DES", "FC", "000100000001A", "99999") + QStringLiteral("; END $$")),
                  QStringLiteral("42501"));
        EXPECT_EQ(Dato(filas).toString(), filasAntes);
    }
    // The supervisor's answer approves the row he read, and that alone.
    EXPECT_EQ(Un(supervisor, QStringLiteral("SELECT zq_autoriza_clavepin('SOLF')")), 1);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLF' AND AUTORIZADO = 1 AND MOTIVO = 'DES'")).toInt(), 1);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'SOLF'")).toInt(), 1);
}

// The day's wrong manual keys count by the server's clock: typed in zones days apart, the fifth
// still closes the road; a supervisor's opening in a far zone of his own counts from when he
// opened it; and a key's time, the closing and the audit rows the server writes of them are the
// server's own.
TEST_F(AutorizacionesEnServidor, LasClavesErradasCuentanEnCualquierZona) {
    Constante("4817");
    Ajuste("IntentosClaveManual", nullptr);
    Pin(QStringLiteral("SOLA"));
    Pide(QStringLiteral("SOLA"), "DES");
    const QString desde = Reloj();
    const char* const zonas[] = {"<+167>-167", "<-167>+167", "Etc/GMT+12", "Etc/GMT-14", "UTC"};
    // Twice: the first five close the road; opened again by a supervisor a week ahead, five more.
    for (const char* abre : {static_cast<const char*>(nullptr), "<+167>-167"}) {
        SCOPED_TRACE(abre ? abre : "primera vuelta");
        if (abre) {
            EXPECT_TRUE(Rechazo(supervisor, QStringLiteral("SET TimeZone = '%1'").arg(QString::fromLatin1(abre))).isEmpty());
            EXPECT_EQ(Un(supervisor, QStringLiteral("SELECT zq_reabre_clave_manual('VENDEDOR1')")), 1);
        }
        for (const char* zona : zonas) {
            EXPECT_TRUE(Rechazo(cajero, QStringLiteral("SET TimeZone = '%1'").arg(QString::fromLatin1(zona))).isEmpty());
            EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), Errada(ClaveDe(Pin(QStringLiteral("SOLA"))))), -1) << zona;
        }
        const QString antes = Estado();
        EXPECT_TRUE(Rechazo(cajero, QStringLiteral("SET TimeZone = '<-167>+167'")).isEmpty());
        EXPECT_EQ(Manual(QStringLiteral("SOLA"), QStringLiteral("9"), ClaveDe(Pin(QStringLiteral("SOLA")))), -3);
        EXPECT_EQ(Estado(), antes);
        EXPECT_EQ(Aprobadas(), 0);
    }
    const QString hasta = Reloj();
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM ZQ_CLAVE_MANUAL_INTENTOS WHERE MOMENTO BETWEEN '%1' AND '%2'").arg(desde, hasta)).toInt(), 10);
    EXPECT_EQ(Dato(QStringLiteral("SELECT count(*) FROM ZQ_CLAVE_MANUAL WHERE USUARIO = 'VENDEDOR1' AND CERRADA BETWEEN '%1' AND '%2' "
                                  "AND DESDE BETWEEN '%1' AND '%2'").arg(desde, hasta)).toInt(),
              1);
    const QString auditadas = QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE PROCESO = 'Autorizacion manual' %1");
    EXPECT_GE(Dato(auditadas.arg(QString())).toInt(), 13);  // ten keys, two closings, the opening
    EXPECT_EQ(Dato(auditadas.arg(QStringLiteral("AND to_timestamp(FECHAHORA::text, 'DD/MM/YYYY HH24:MI:SS')::timestamp "
                                                "NOT BETWEEN date_trunc('second', '%1'::timestamp) AND '%2'")
                                     .arg(desde, hasta)))
                  .toInt(),
              0);
}

// The audit rows the server's functions write are theirs alone: no clerk's or supervisor's login
// writes one under their process names (the approvals', the prices', the annulment's, the CAE's),
// however it spells one or by whatever statement, nor makes one of its own into one; the desk's
// own rows go in as it writes them.
TEST_F(AutorizacionesEnServidor, LosProcesosDelServidorSonSuyos) {
    const QString fila = QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, SYSTEMUSER, "
                                        "PROCESO) VALUES ('FC', '000300000046B', 0, '%1', '14/12/2026 10:31:00', '%2', %3)");
    // The desk's own rows: its open entry, its record of a fiscal error, a row of another mode.
    for (Conexion* c : {&cajero, &supervisor}) {
        EXPECT_TRUE(Rechazo(*c, fila.arg(u"IN", u"ZelquorMain", u"'ZelquorMain '")).isEmpty());
        EXPECT_TRUE(Rechazo(*c, fila.arg(u"B", u"Error Fiscal", u"'ZelquorMain '")).isEmpty());
        EXPECT_TRUE(Rechazo(*c, fila.arg(u"M", u"Precio cambiado", u"'ZelquorMain -p'")).isEmpty());
    }
    const QString deLasAcciones =
        QStringLiteral("SELECT coalesce(string_agg(row_to_json(a)::text, E'\\n' ORDER BY ID), '') FROM V_MV_CPTEACCIONES a");
    const QString antes = Dato(deLasAcciones).toString();
    const char* const procesos[] = {
        "'zq_cae_guarda'", "'zq_cae_resuelve'", "'V_MV_CPTE_ELECTRONICOS'", "'zq_anula_comprobante'", "'Precios en el servidor'",
        "'Autorizacion manual'", "'Excepcion autorizada'",
        // Written another way, as a reader reads the same name.
        "'ZQ_CAE_GUARDA   '", "'  Zq_Cae_Guarda'", "'zq_cae_guarda' || chr(160)", "'zq' || chr(173) || '_cae_resuelve'",
        "'zq_cae' || chr(8203) || '_guarda'", "'zq cae guarda'", "'Autorización manual'", "'Excepción  autorizada'",
        "'precios en el servidor.'", "'v_mv_cpte_electronicos' || chr(9)", "E'zq_anula_comprobante\\n'"};
    for (Conexion* c : {&cajero, &supervisor}) {
        const QString id = Texto(*c, QStringLiteral("SELECT max(ID) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'IN' AND USUARIO = '%1'")
                                         .arg(c == &cajero ? QStringLiteral("VENDEDOR1") : QStringLiteral("SUPERVISOR")));
        ASSERT_FALSE(id.isEmpty());
        for (const char* p : procesos) {
            const QString proceso = QString::fromUtf8(p);
            const QString valores = QStringLiteral("'FC', '000300000046B', 0, 'M', '14/12/2026 10:31:00', 'CAE 12345678901234 guardado', %1")
                                        .arg(proceso);
            const QString columnas = QStringLiteral("(TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, SYSTEMUSER, PROCESO)");
            const QStringList caminos{
                fila.arg(u"M", u"CAE 12345678901234 guardado", proceso),
                QStringLiteral("INSERT INTO V_MV_CPTEACCIONES %1 SELECT %2").arg(columnas, valores),
                QStringLiteral("INSERT INTO V_MV_CPTEACCIONES %1 VALUES ('FC', '000300000046B', 0, 'IN', 'z', 'ZelquorMain', 'ZelquorMain'), (%2)")
                    .arg(columnas, valores),
                QStringLiteral("WITH x AS (INSERT INTO V_MV_CPTEACCIONES %1 VALUES (%2) RETURNING 1) SELECT count(*) FROM x").arg(columnas, valores),
                QStringLiteral("MERGE INTO V_MV_CPTEACCIONES a USING (SELECT 1) s ON false WHEN NOT MATCHED THEN INSERT %1 VALUES (%2)")
                    .arg(columnas, valores),
                QStringLiteral("DO $$ BEGIN INSERT INTO V_MV_CPTEACCIONES %1 VALUES (%2); END $$").arg(columnas, valores),
                QStringLiteral("UPDATE V_MV_CPTEACCIONES SET PROCESO = %1 WHERE ID = %2").arg(proceso, id),
            };
            for (const QString& sql : caminos) EXPECT_EQ(Rechazo(*c, sql), QStringLiteral("42501")) << sql.toStdString();
            // An insert under the open entry's id, to reach it by the conflict: the row takes the
            // table's own number, so there is none, and the entry stays as it was.
            QSqlQuery q(c->bd());
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
            EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, "
                                              "SYSTEMUSER, PROCESO) VALUES (%1, 'FC', '000300000046B', 0, 'IN', 'z', 'ZelquorMain', 'ZelquorMain') "
                                              "ON CONFLICT (ID) DO UPDATE SET PROCESO = %2 RETURNING ID, PROCESO")
                                   .arg(id, proceso)) &&
                        q.next())
                << q.lastError().text().toStdString();
            EXPECT_NE(q.value(0).toString(), id);
            EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("ZelquorMain"));
            q.exec(QStringLiteral("ROLLBACK"));
        }
    }
    EXPECT_EQ(Dato(deLasAcciones).toString(), antes);
}

}  // namespace
