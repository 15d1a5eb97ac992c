// The replication batches on a server made by the creation command, tried through the demo
// users' own logins: a desk reads them and writes them only through the server's functions,
// which take key values and check the point of sale and the table; a batch written by hand, or
// asked of the function with SQL, an unknown point of sale or a table it does not take, is
// refused where the rows are. A batch names exactly the table's replication key, removes only
// keys the company no longer has and copies only keys it has; it is ended only by the session
// that recorded it, or that took it once that session was gone.
#include <chrono>
#include <thread>

#include "access/EscritorioEnServidor.h"
#include "access/BaseEmbebida.h"
#include "sync/ModGruposEmp.h"

namespace {

class ReplicacionEnServidor : public RolesEnServidor {
protected:
    // What a refused attempt must leave as it was: the batches and who holds them, the prices,
    // the unit equivalences and the articles, as the administrator reads them.
    QString Estado() {
        return ValorAdmin(QStringLiteral(
                              "SELECT (SELECT count(*) FROM REPLICA_LOTES) || '|' || (SELECT count(*) FROM REPLICA_LOTES WHERE FIN IS NULL) "
                              "|| '|' || (SELECT md5(string_agg(IDARTICULO || IDLISTA || TIPOLISTA || coalesce(PRECIO::text, ''), ',' "
                              "ORDER BY IDARTICULO, IDLISTA, TIPOLISTA)) FROM V_MA_PRECIOS) || '|' || (SELECT count(*) FROM V_MA_ARTICULOS) "
                              "|| '|' || (SELECT md5(string_agg(IDARTICULO || '/' || IDUNIDAD || '/' || IDUNIDAD_EQUIV || '/' || "
                              "coalesce(COEFICIENTE::text, ''), ',' ORDER BY IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV)) FROM S_TA_EQUIV) "
                              "|| '|' || (SELECT count(*) FROM REPLICA_APLICADOS) || '|' || (SELECT coalesce(string_agg(LOTE || ':' || PID, ',' "
                              "ORDER BY LOTE), '') FROM ZQ_REPLICA_TOMAS)"),
                          base)
            .toString();
    }
    static QString Registra(int n, const char* tabla, int operacion, const char* claves, const char* tpv = "'   1'") {
        return QStringLiteral("SELECT zq_registra_replica(%1, %2, '%3', %4, '%5')")
            .arg(Lote(n), QString::fromLatin1(tpv), QString::fromLatin1(tabla))
            .arg(operacion)
            .arg(QString::fromUtf8(claves));
    }
    static QString Lote(int n) { return QStringLiteral("'0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d%1'").arg(n, 2, 10, QLatin1Char('0')); }
    static QVariant Uno(Conexion& c, const QString& sql) {
        QSqlQuery q(c.bd());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.value(0);
    }
};

TEST_F(ReplicacionEnServidor, UnCajeroNoEscribeLotesAMano) {
    CreaDemo();
    const QString articulo = QStringLiteral("'[{\"IDARTICULO\":\"ART0001\"}]'");
    const QString registra = QStringLiteral("SELECT zq_registra_replica(%1, %2, %3, %4, %5)");
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    const QByteArray aMano =
        (QStringLiteral("INSERT INTO REPLICA_LOTES (LOTE, DESTINO, TABLA, OPERACION, CLAVES) VALUES (%1, 'TPV:   1', "
                        "'V_MA_ARTICULOS', 3, %2)")
             .arg(Lote(1), QStringLiteral("' WHERE 1=1; CREATE TABLE X (A INTEGER)'")))
            .toUtf8();
    const QByteArray otroPunto = registra.arg(Lote(2), QStringLiteral("'   9'"), QStringLiteral("'V_MA_ARTICULOS'")).arg(2).arg(articulo).toUtf8();
    const QByteArray otraTabla =
        registra.arg(Lote(3), QStringLiteral("'   1'"), QStringLiteral("'MV_ASIENTOS'")).arg(3).arg(QStringLiteral("'[{\"CUENTA\":\"1\"}]'")).toUtf8();
    const QByteArray alGrupo = registra.arg(Lote(4), QStringLiteral("NULL"), QStringLiteral("'V_MA_ARTICULOS'")).arg(2).arg(articulo).toUtf8();
    const QByteArray propio = registra.arg(Lote(5), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS'")).arg(2).arg(articulo).toUtf8();
    const QByteArray termina = QStringLiteral("SELECT zq_termina_replica(%1, NULL)").arg(Lote(5)).toUtf8();
    Comprueba(c, {
        // The table by hand: neither written nor changed nor emptied.
        {aMano.constData(), true},
        {"UPDATE REPLICA_LOTES SET FIN = localtimestamp", true},
        {"DELETE FROM REPLICA_LOTES", true},
        {"TRUNCATE REPLICA_LOTES", true},
        // Through the function: a point of sale not in use, a table it does not take, the group
        // while its replication is off.
        {otroPunto.constData(), true},
        {otraTabla.constData(), true},
        {alGrupo.constData(), true},
        // What a desk records and ends, and reads.
        {propio.constData(), false},
        {termina.constData(), false},
        {"SELECT count(*) FROM REPLICA_LOTES", false},
    });
    // Input that is not a table's name, key values, an operation or a batch's id.
    const QString malos[] = {
        registra.arg(Lote(6), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS; DROP TABLE V_TA_TPV'")).arg(3).arg(articulo),
        registra.arg(Lote(7), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS'"))
            .arg(3)
            .arg(QStringLiteral("' WHERE 1=1; CREATE TABLE X (A INTEGER)'")),
        registra.arg(Lote(8), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS'")).arg(3).arg(QStringLiteral("'[{}]'")),
        registra.arg(Lote(9), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS'"))
            .arg(3)
            .arg(QStringLiteral("'[{\"IDARTICULO\":[\"A\"]}]'")),
        registra.arg(Lote(10), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS'")).arg(7).arg(articulo),
        registra.arg(QStringLiteral("''' OR 1=1 --'"), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS'")).arg(2).arg(articulo),
    };
    for (const QString& sql : malos) EXPECT_EQ(Rechazo(c, sql), QStringLiteral("22023")) << sql.toStdString();

    // An administrator's login writes the table by hand no more than a clerk's.
    Conexion a;
    a.Open(Login(QStringLiteral("DEMO"), QStringLiteral("demo")));
    EXPECT_EQ(Rechazo(a, QString::fromUtf8(aMano)), QStringLiteral("42501"));

    // Only the desk's own batch stays, named by its point of sale, ended.
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM REPLICA_LOTES"), base).toInt(), 1);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT DESTINO::text || '|' || CLAVES::text FROM REPLICA_LOTES WHERE FIN IS NOT NULL"), base)
                  .toString(),
              QStringLiteral("TPV:   1|[{\"IDARTICULO\":\"ART0001\"}]"));
    EXPECT_FALSE(ValorAdmin(QStringLiteral("SELECT to_regclass('x') IS NOT NULL"), base).toBool());
}

// A clerk's login records a batch only of the whole replication key of the table, of keys the
// company's rows allow: every near road is refused (22023 for key values that are not the key,
// 42501 for a removal of a key the company still has or a copy of one it lacks), and nothing is
// recorded or changed. The clerk holds the price right here, so that the prices' rows are what
// decides (without it no batch of prices is its: below).
TEST_F(ReplicacionEnServidor, UnCajeroNoRegistraClavesQueNoSonLasDeLaTabla) {
    CreaDemo();
    // A request of approval, whose key holds the date of its day as text.
    Conexion admin;
    AbreAdmin(admin, base);
    QSqlQuery(admin.bd()).exec(QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, MOTIVO, CUENTA, FECHASOLICITUD) "
                                              "VALUES ('FC', '0001000000011', '01', '1001', '2026-12-14')"));
    ASSERT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN"), base).toInt(), 1);
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    // The removal of an equivalence the company no longer has is a change of the units a sale
    // takes: not the clerk's without the price right.
    const char* equivalencia = R"([{"IDARTICULO":"NOEXISTE","IDUNIDAD":"UN","IDUNIDAD_EQUIV":"KG"}])";
    const QString sinDerecho = Estado();
    EXPECT_EQ(Rechazo(c, Registra(10, "S_TA_EQUIV", 3, equivalencia)), QStringLiteral("42501"));
    EXPECT_EQ(Estado(), sinDerecho);
    ASSERT_TRUE(QSqlQuery(admin.bd()).exec(QStringLiteral("UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = 1 WHERE NOMBRE = 'VENDEDOR1'")));
    struct Caso {
        const char* tabla;
        int operacion;
        const char* claves;
        const char* codigo;
    };
    const Caso casos[] = {
        // Not the table's key: part of it (the issue's own), an unknown or an extra column, a key
        // column bracketed, with a blank, twice in other letter case, a second row of part of it,
        // a single-column key with more, a table with no key, a date that is none.
        {"V_MA_PRECIOS", 3, R"([{"IDLISTA": "1"}])", "22023"},
        {"V_MA_PRECIOS", 3, R"([{"IDLISTA":"   1"}])", "22023"},
        {"V_MA_PRECIOS", 3, R"([{"IDLISTA":"   1","TIPOLISTA":"V"}])", "22023"},
        {"V_MA_PRECIOS", 3, R"([{"NADA":"1"}])", "22023"},
        {"V_MA_PRECIOS", 3, R"([{"IDLISTA":"   1","TIPOLISTA":"V","NADA":"X"}])", "22023"},
        {"V_MA_PRECIOS", 3, R"([{"IDLISTA":"   1","TIPOLISTA":"V","IDARTICULO":"X","PRECIO":1}])", "22023"},
        {"V_MA_PRECIOS", 3, R"([{"[IDLISTA]":"   1","TIPOLISTA":"V","IDARTICULO":"X"}])", "22023"},
        {"V_MA_PRECIOS", 3, R"([{"IDLISTA ":"   1","TIPOLISTA":"V","IDARTICULO":"X"}])", "22023"},
        {"V_MA_PRECIOS", 3, R"([{"IDLISTA":"   1","idlista":"   2","IDARTICULO":"X"}])", "22023"},
        {"V_MA_PRECIOS", 3, R"([{"IDLISTA":"   1","TIPOLISTA":"V","IDARTICULO":"X"},{"IDLISTA":"   1"}])", "22023"},
        {"V_MA_ARTICULOS", 3, R"([{"IDARTICULO":"X","DESCRIPCION":"X"}])", "22023"},
        {"V_MA_ARTICULOS", 3, R"([{"CODIGOBARRA":"7791234000012"}])", "22023"},
        {"V_TA_STATUS", 3, R"([{"ID":"1"}])", "22023"},
        {"MA_CLAVEPIN", 3, R"([{"CUENTA":"1001","MOTIVO":"01","FECHASOLICITUD":{"fecha":"ayer"}}])", "22023"},
        {"MA_CLAVEPIN", 3, R"([{"CUENTA":"1001","MOTIVO":"01","FECHASOLICITUD":{"fecha":"2026-12-14"},"TC":"FC"}])", "22023"},
        // A removal of a key the company still has, however written: other letter case and
        // trailing blanks, a number for the text (a server compares them by number), a date to
        // the millisecond of a day kept as text, in a row among others.
        {"V_MA_PRECIOS", 3, R"([{"IDLISTA":"   1","TIPOLISTA":"V","IDARTICULO":"ART0001"}])", "42501"},
        {"V_MA_PRECIOS", 3, R"([{"idlista":"   1","tipolista":"v","idarticulo":"art0001   "}])", "42501"},
        {"V_MA_PRECIOS", 3, R"([{"IDLISTA":1,"TIPOLISTA":"V","IDARTICULO":"ART0001"}])", "42501"},
        {"V_MA_PRECIOS", 3, R"([{"IDLISTA":1.0,"TIPOLISTA":"V","IDARTICULO":"ART0001"}])", "42501"},
        {"V_MA_ARTICULOS", 3, R"([{"IDARTICULO":"NOEXISTE"},{"IDARTICULO":"ART0001"}])", "42501"},
        {"MA_CLAVEPIN", 3, R"([{"CUENTA":"1001","MOTIVO":"01","FECHASOLICITUD":{"fecha":"2026-12-14T00:00:00.400"}}])", "42501"},
        {"MA_CLAVEPIN", 3, R"([{"CUENTA":"1001","MOTIVO":"01","FECHASOLICITUD":"2026-12-14"}])", "42501"},
        // A copy of a key the company lacks, a NULL one included.
        {"V_MA_PRECIOS", 2, R"([{"IDLISTA":"   1","TIPOLISTA":"V","IDARTICULO":"NOEXISTE"}])", "42501"},
        {"V_MA_PRECIOS", 2, R"([{"IDLISTA":null,"TIPOLISTA":"V","IDARTICULO":"ART0001"}])", "42501"},
        {"V_MA_ARTICULOS", 1, R"([{"IDARTICULO":"ART0001"},{"IDARTICULO":"NOEXISTE"}])", "42501"},
    };
    const QString antes = Estado();
    int n = 10;
    for (const Caso& k : casos) {
        const QString sql = Registra(++n, k.tabla, k.operacion, k.claves);
        EXPECT_EQ(Rechazo(c, sql), QString::fromLatin1(k.codigo)) << sql.toStdString();
        EXPECT_EQ(Estado(), antes) << sql.toStdString();
    }
    // The road itself: the whole key of a kept row copied, of a row the company no longer has
    // removed (from a table the clerk's rights, the price right with them, remove rows of).
    EXPECT_TRUE(Rechazo(c, Registra(++n, "V_MA_ARTICULOS", 2, R"([{"idarticulo":"ART0001"}])")).isEmpty());
    EXPECT_TRUE(Rechazo(c, Registra(++n, "S_TA_EQUIV", 3, equivalencia)).isEmpty());
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM REPLICA_LOTES WHERE FIN IS NULL"), base).toInt(), 2);
}

// A clerk's login records a batch only of a change its own rights make: a copy of a table it adds
// or changes rows of, a removal from one it removes rows of, a setting by its right on the key;
// never a removal from a table whose rows it does not all read. The answer about a copy is the
// same for a row it may not read as for one the company lacks. Each refusal records nothing.
TEST_F(ReplicacionEnServidor, UnCajeroSoloRegistraLotesDeCambiosQueSusDerechosHacen) {
    CreaDemo();
    Conexion admin;
    AbreAdmin(admin, base);
    for (const char* sql : {"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CFONDO', '1') ON CONFLICT DO NOTHING",
                            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'ZQ_DEL_ADMINISTRADOR', '1') ON CONFLICT DO NOTHING",
                            // another user's request, not sent: the clerk does not read it
                            "INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, MOTIVO, CUENTA, FECHASOLICITUD, SOLICITANTE, ENVIADA) "
                            "VALUES ('FC', '0001000000011', '01', '1001', '2026-12-14', 'SUPERVISOR', 0)"})
        ASSERT_TRUE(QSqlQuery(admin.bd()).exec(QString::fromLatin1(sql))) << sql;
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    ASSERT_EQ(Uno(c, QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN")).toInt(), 0);
    struct Caso {
        const char* tabla;
        int operacion;
        const char* claves;
    };
    const Caso casos[] = {
        // settings the clerk neither writes nor removes, a setting it writes but may not remove
        {"TA_CONFIGURACION", 3, R"([{"Clave":"CONSTANTEAUTORIZACION"}])"},
        {"TA_CONFIGURACION", 2, R"([{"Clave":"ZQ_DEL_ADMINISTRADOR"}])"},
        {"TA_CONFIGURACION", 2, R"([{"Clave":"CFONDO"},{"Clave":"ZQ_DEL_ADMINISTRADOR"}])"},
        {"TA_CONFIGURACION", 3, R"([{"Clave":"CFONDO_NO"}])"},
        // the users, which only an administrator writes
        {"TA_USUARIOS", 2, R"([{"NOMBRE":"DEMO","GRUPO":"VENTAS"}])"},
        {"TA_USUARIOS", 3, R"([{"NOMBRE":"NADIE","GRUPO":"VENTAS"}])"},
        // prices it adds and changes but never removes
        {"V_MA_PRECIOS", 3, R"([{"IDLISTA":"   1","TIPOLISTA":"V","IDARTICULO":"NOEXISTE"}])"},
        // requests, whose rows it does not all read: no removal, whether the row is there or not
        {"MA_CLAVEPIN", 3, R"([{"CUENTA":"1001","MOTIVO":"01","FECHASOLICITUD":{"fecha":"2026-12-14T00:00:00.000"}}])"},
        {"MA_CLAVEPIN", 3, R"([{"CUENTA":"1001","MOTIVO":"01","FECHASOLICITUD":{"fecha":"2026-12-15T00:00:00.000"}}])"},
    };
    const QString antes = Estado();
    int n = 40;
    for (const Caso& k : casos) {
        const QString sql = Registra(++n, k.tabla, k.operacion, k.claves);
        EXPECT_EQ(Rechazo(c, sql), QStringLiteral("42501")) << sql.toStdString();
        EXPECT_EQ(Estado(), antes) << sql.toStdString();
    }
    // The copy of a request it may not read is answered as that of one the company lacks.
    const auto mensaje = [&](const QString& sql) {
        QSqlQuery q(c.bd());
        EXPECT_FALSE(q.exec(sql)) << sql.toStdString();
        return q.lastError().databaseText();
    };
    const QString ajena = mensaje(Registra(++n, "MA_CLAVEPIN", 2, R"([{"CUENTA":"1001","MOTIVO":"01","FECHASOLICITUD":"2026-12-14"}])"));
    const QString ninguna = mensaje(Registra(++n, "MA_CLAVEPIN", 2, R"([{"CUENTA":"1001","MOTIVO":"01","FECHASOLICITUD":"2026-12-15"}])"));
    EXPECT_TRUE(ajena.contains(QStringLiteral("no tiene una fila que el lote de replicación copiaría"))) << ajena.toStdString();
    EXPECT_EQ(ajena, ninguna);
    EXPECT_EQ(Estado(), antes);
    // What its rights make: a setting it writes, copied.
    EXPECT_TRUE(Rechazo(c, Registra(++n, "TA_CONFIGURACION", 2, R"([{"Clave":"CFONDO"}])")).isEmpty());
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM REPLICA_LOTES WHERE FIN IS NULL"), base).toInt(), 1);
    // An administrator's login records what the clerk's may not.
    Conexion a;
    a.Open(Login(QStringLiteral("DEMO"), QStringLiteral("demo")));
    EXPECT_TRUE(Rechazo(a, Registra(++n, "TA_USUARIOS", 2, R"([{"NOMBRE":"DEMO","GRUPO":"VENTAS"}])")).isEmpty());
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM REPLICA_LOTES WHERE FIN IS NULL"), base).toInt(), 2);
}

// A batch another desk recorded, and still holds, is neither ended nor taken by a clerk's login,
// by the functions, its lock or the table; once that desk's session is gone the next desk takes
// it to send it (a desk's start-up resends what a desk that died left).
TEST_F(ReplicacionEnServidor, UnCajeroNoTerminaElLoteDeOtroEscritorio) {
    CreaDemo();
    auto otro = std::make_unique<Conexion>();
    otro->Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    ASSERT_TRUE(Rechazo(*otro, Registra(1, "V_MA_ARTICULOS", 2, R"([{"IDARTICULO":"ART0001"}])")).isEmpty());
    const QString pidOtro = Uno(*otro, QStringLiteral("SELECT pg_backend_pid()")).toString();
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    const QString antes = Estado();
    const QString termina = QStringLiteral("SELECT zq_termina_replica(%1, %2)");
    for (const QString& sql : {termina.arg(Lote(1), QStringLiteral("NULL")), termina.arg(Lote(1), QStringLiteral("'rechazado'")),
                               QStringLiteral("UPDATE REPLICA_LOTES SET FIN = localtimestamp WHERE LOTE = %1").arg(Lote(1)),
                               QStringLiteral("DELETE FROM REPLICA_LOTES WHERE LOTE = %1").arg(Lote(1)),
                               QStringLiteral("INSERT INTO REPLICA_APLICADOS (LOTE, TABLA) VALUES (%1, 'V_MA_ARTICULOS')").arg(Lote(1)),
                               QStringLiteral("DELETE FROM REPLICA_APLICADOS"), QStringLiteral("UPDATE REPLICA_APLICADOS SET TABLA = 'X'"),
                               QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pidOtro),
                               QStringLiteral("SELECT pg_cancel_backend(%1)").arg(pidOtro)}) {
        EXPECT_EQ(Rechazo(c, sql), QStringLiteral("42501")) << sql.toStdString();
        EXPECT_EQ(Estado(), antes) << sql.toStdString();
    }
    // Neither taken, nor held up by an advisory lock its id names, which the clerk may take.
    EXPECT_FALSE(Uno(c, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(1))).toBool());
    EXPECT_TRUE(Uno(c, QStringLiteral("SELECT pg_try_advisory_lock(hashtextextended('replica|' || %1, 0))").arg(Lote(1))).toBool());
    EXPECT_FALSE(Uno(c, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(1))).toBool());
    // Its id recorded again, for another key.
    EXPECT_EQ(Rechazo(c, Registra(1, "V_MA_ARTICULOS", 2, R"([{"IDARTICULO":"ART0002"}])")), QStringLiteral("23505"));
    EXPECT_EQ(Rechazo(c, termina.arg(Lote(1), QStringLiteral("NULL"))), QStringLiteral("42501"));
    EXPECT_EQ(Estado(), antes);

    // A batch nobody holds is ended only once taken, and not by a clerk for a change that was
    // not its user's: the server's own session takes and ends it.
    Conexion admin;
    AbreAdmin(admin, base);
    ASSERT_TRUE(QSqlQuery(admin.bd()).exec(QStringLiteral("INSERT INTO REPLICA_LOTES (LOTE, DESTINO, TABLA, OPERACION, CLAVES) VALUES "
                                                          "(%1, 'TPV:   1', 'V_MA_ARTICULOS', 2, '[{\"IDARTICULO\":\"ART0002\"}]')")
                                               .arg(Lote(2))));
    EXPECT_EQ(Rechazo(c, termina.arg(Lote(2), QStringLiteral("NULL"))), QStringLiteral("42501"));
    EXPECT_FALSE(Uno(c, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(2))).toBool());
    EXPECT_TRUE(Uno(admin, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(2))).toBool());
    EXPECT_EQ(Uno(admin, termina.arg(Lote(2), QStringLiteral("NULL"))).toInt(), 1);

    // The desk that recorded the batch ends it; had it died, the next desk of its user would
    // take it (a clerk's would not).
    otro->Close();
    otro.reset();
    for (int i = 0; i < 600 && ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ") + pidOtro).toInt() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(Uno(c, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(1))).toBool());
    Conexion siguiente;
    siguiente.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    EXPECT_TRUE(Uno(siguiente, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(1))).toBool());
    EXPECT_TRUE(Uno(siguiente, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(1))).toBool());
    EXPECT_EQ(Uno(siguiente, termina.arg(Lote(1), QStringLiteral("NULL"))).toInt(), 1);
    // Ended, its lock let go: no session holds a batch's lock.
    EXPECT_EQ(Uno(siguiente, QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()")).toInt(), 0);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM REPLICA_LOTES WHERE FIN IS NULL"), base).toInt(), 0);
}

// Whose an open batch is, the server tells only a login that may not take it for being another
// user's (a clerk's, a supervisor's): the clerk of the supervisor's batch, the supervisor of the
// clerk's, '' of a batch no user recorded; nothing of a batch of the login's own user, to an
// administrator, of a batch ended or unknown. Asking takes, ends and changes nothing.
TEST_F(ReplicacionEnServidor, SoloQuienNoTomaElLoteSabeDeQuienEs) {
    CreaDemo();
    Conexion s, c, a;
    s.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    a.Open(Login(QStringLiteral("DEMO"), QStringLiteral("demo")));
    ASSERT_TRUE(Rechazo(s, Registra(1, "V_MA_ARTICULOS", 2, R"([{"IDARTICULO":"ART0001"}])")).isEmpty());
    ASSERT_TRUE(Rechazo(c, Registra(2, "V_MA_ARTICULOS", 2, R"([{"IDARTICULO":"ART0002"}])")).isEmpty());
    ASSERT_TRUE(Rechazo(c, Registra(3, "V_MA_ARTICULOS", 2, R"([{"IDARTICULO":"ART0003"}])")).isEmpty());
    ASSERT_TRUE(Uno(c, QStringLiteral("SELECT zq_termina_replica(%1, NULL)").arg(Lote(3))).toInt() == 1);
    Conexion admin;
    AbreAdmin(admin, base);
    ASSERT_TRUE(QSqlQuery(admin.bd()).exec(QStringLiteral("INSERT INTO REPLICA_LOTES (LOTE, DESTINO, TABLA, OPERACION, CLAVES) VALUES "
                                                          "(%1, 'TPV:   1', 'V_MA_ARTICULOS', 2, '[{\"IDARTICULO\":\"ART0004\"}]')")
                                               .arg(Lote(4))));
    const QString antes = Estado();
    const QString autor = QStringLiteral("SELECT coalesce(zq_autor_replica_ajena(%1), '<nulo>')");
    struct Caso {
        Conexion* quien;
        QString lote;
        const char* autor;
    };
    const Caso casos[] = {
        {&c, Lote(1), "SUPERVISOR"}, {&c, Lote(2), "<nulo>"}, {&c, Lote(3), "<nulo>"}, {&c, Lote(4), ""},
        {&c, Lote(9), "<nulo>"},     {&c, QStringLiteral("''' OR 1=1 --'"), "<nulo>"},   {&c, QStringLiteral("NULL"), "<nulo>"},
        {&s, Lote(2), "VENDEDOR1"},  {&s, Lote(1), "<nulo>"},  {&a, Lote(1), "<nulo>"}, {&a, Lote(2), "<nulo>"},
        {&a, Lote(4), "<nulo>"},
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(Uno(*k.quien, autor.arg(k.lote)).toString(), QString::fromUtf8(k.autor)) << k.lote.toStdString();
        EXPECT_EQ(Estado(), antes) << k.lote.toStdString();
    }
    // The clerk, told whose batch it is, still neither takes nor ends it, nor reads who recorded it.
    EXPECT_FALSE(Uno(c, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(1))).toBool());
    EXPECT_EQ(Rechazo(c, QStringLiteral("SELECT zq_termina_replica(%1, NULL)").arg(Lote(1))), QStringLiteral("42501"));
    EXPECT_EQ(Rechazo(c, QStringLiteral("SELECT USUARIO FROM ZQ_REPLICA_AUTORES")), QStringLiteral("42501"));
    EXPECT_EQ(Estado(), antes);
}

// Prices, price lists and unit equivalences reach the other points of sale only as the price
// guard lets the clerk change them at its desk. Without the price right the clerk's login records
// no removal and no copy of them, by any key and to any target (a point of sale, the group);
// only the copies of the article its own transaction adds, with its first price and
// equivalences. The same holds for the tables whose rows a key can't tell as the clerk's to
// remove (another user's form layout, an audit row). Each refusal records nothing.
TEST_F(ReplicacionEnServidor, SinDerechoDePreciosUnCajeroNoRegistraLotesDePrecios) {
    CreaDemo();
    Conexion admin;
    AbreAdmin(admin, base);
    // The group database takes these tables too.
    for (const char* sql : {"DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('GRP_Deshabilitado', 'GRP_Tablas')",
                            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'GRP_Deshabilitado', '0', '')",
                            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'GRP_Tablas', '', "
                            "'|S_TA_EQUIV|V_MA_PRECIOS|V_MA_PRECIOSCAB|TA_CONFIG_FORM|V_MV_CPTEACCIONES|')"})
        ASSERT_TRUE(QSqlQuery(admin.bd()).exec(QString::fromLatin1(sql))) << sql;
    ASSERT_EQ(ValorAdmin(QStringLiteral("SELECT coalesce(max(V_MODIFICAPRECIO), 0) FROM TA_USUARIOS WHERE NOMBRE = 'VENDEDOR1'"), base).toInt(), 0);
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    struct Caso {
        const char* tabla;
        int operacion;
        const char* claves;
        const char* tpv;
    };
    const char* grupo = "NULL";
    const char* punto = "'   1'";
    const Caso casos[] = {
        // Equivalences: removed (a key the company lacks, of an article it has or not), copied.
        {"S_TA_EQUIV", 3, R"([{"IDARTICULO":"NOEXISTE","IDUNIDAD":"UN","IDUNIDAD_EQUIV":"KG"}])", punto},
        {"S_TA_EQUIV", 3, R"([{"IDARTICULO":"ART0001","IDUNIDAD":"CJ","IDUNIDAD_EQUIV":"KG"}])", punto},
        {"S_TA_EQUIV", 3, R"([{"IDARTICULO":"NOEXISTE","IDUNIDAD":"UN","IDUNIDAD_EQUIV":"KG"}])", grupo},
        {"S_TA_EQUIV", 2, R"([{"IDARTICULO":"ART0001","IDUNIDAD":"CJ","IDUNIDAD_EQUIV":"UN"}])", punto},
        {"S_TA_EQUIV", 1, R"([{"idarticulo":"art0001","idunidad":"cj","idunidad_equiv":"un"}])", grupo},
        // Prices copied, by their key however written; a price list.
        {"V_MA_PRECIOS", 2, R"([{"IDLISTA":"   1","TIPOLISTA":"V","IDARTICULO":"ART0001"}])", punto},
        {"V_MA_PRECIOS", 1, R"([{"IDLISTA":1,"TIPOLISTA":"V","IDARTICULO":"ART0001"}])", grupo},
        {"V_MA_PRECIOSCAB", 2, R"([{"IDLISTA":"   1","TIPOLISTA":"V"}])", punto},
        {"V_MA_PRECIOSCAB", 3, R"([{"IDLISTA":"  99","TIPOLISTA":"V"}])", punto},
        // Another user's form layout, an audit row: rows the clerk may not remove at its desk.
        {"TA_CONFIG_FORM", 3, R"([{"Formulario":"FrmX","Usuario":"SUPERVISOR","TipoObjeto":"G","Nombre":"Columna"}])", grupo},
        {"V_MV_CPTEACCIONES", 3,
         R"([{"TC":"FC","IDCOMPROBANTE":"0001000000011","IDCOMPLEMENTO":0,"TIPO_ACCION":"A","FECHAHORA":"14/12/2026 10:30:15",)"
         R"("SYSTEMUSER":"X"}])",
         grupo},
    };
    const QString antes = Estado();
    int n = 60;
    for (const Caso& k : casos) {
        const QString sql = Registra(++n, k.tabla, k.operacion, k.claves, k.tpv);
        EXPECT_EQ(Rechazo(c, sql), QStringLiteral("42501")) << sql.toStdString();
        EXPECT_EQ(Estado(), antes) << sql.toStdString();
    }
    // The refusal says why.
    {
        QSqlQuery q(c.bd());
        EXPECT_FALSE(q.exec(Registra(++n, "S_TA_EQUIV", 3, casos[0].claves)));
        EXPECT_TRUE(q.lastError().databaseText().contains(QStringLiteral("no tiene permiso para modificar precios ni costos")))
            << q.lastError().databaseText().toStdString();
    }

    // The clerk's own new article, with its first price and an equivalence, in one transaction.
    const QStringList alta = {
        QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('NUEVO1', 'Nuevo')"),
        QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO) VALUES ('NUEVO1', '   1', 'V', 5)"),
        QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('NUEVO1', 'CJ', 'UN', 6, 0)")};
    // What the code of the first failure of the statements is, the transaction undone then, or
    // committed when none fails.
    const auto enTransaccion = [&](const QStringList& sentencias) {
        QSqlQuery q(c.bd());
        EXPECT_TRUE(q.exec(QStringLiteral("BEGIN")));
        for (const QString& sql : sentencias) {
            if (q.exec(sql)) continue;
            const QString codigo = q.lastError().nativeErrorCode();
            QSqlQuery(c.bd()).exec(QStringLiteral("ROLLBACK"));
            return codigo;
        }
        EXPECT_TRUE(q.exec(QStringLiteral("COMMIT"))) << q.lastError().text().toStdString();
        return QString();
    };
    // In that transaction, a removal of its equivalences, or a copy of another article's price,
    // alone or beside its own, is still none of the clerk's.
    const QString ajenos[] = {
        Registra(++n, "S_TA_EQUIV", 3, R"([{"IDARTICULO":"NUEVO1","IDUNIDAD":"KG","IDUNIDAD_EQUIV":"UN"}])"),
        Registra(++n, "V_MA_PRECIOS", 2, R"([{"IDLISTA":"   1","TIPOLISTA":"V","IDARTICULO":"ART0001"}])"),
        Registra(++n, "V_MA_PRECIOS", 2,
                 R"([{"IDLISTA":"   1","TIPOLISTA":"V","IDARTICULO":"NUEVO1"},{"IDLISTA":"   1","TIPOLISTA":"V","IDARTICULO":"ART0001"}])"),
        Registra(++n, "S_TA_EQUIV", 2, R"([{"IDARTICULO":"ART0001","IDUNIDAD":"CJ","IDUNIDAD_EQUIV":"UN"}])", grupo),
    };
    for (const QString& sql : ajenos) {
        EXPECT_EQ(enTransaccion(alta + QStringList{sql}), QStringLiteral("42501")) << sql.toStdString();
        EXPECT_EQ(Estado(), antes) << sql.toStdString();
    }
    // Its own copies go, to the point of sale and the group.
    EXPECT_EQ(enTransaccion(alta + QStringList{Registra(71, "V_MA_PRECIOS", 2, R"([{"IDLISTA":"   1","TIPOLISTA":"V","IDARTICULO":"nuevo1"}])"),
                                               Registra(72, "S_TA_EQUIV", 2, R"([{"IDARTICULO":"NUEVO1","IDUNIDAD":"CJ","IDUNIDAD_EQUIV":"UN"}])", grupo),
                                               Registra(73, "V_MA_ARTICULOS", 2, R"([{"IDARTICULO":"NUEVO1"}])")}),
              QString());
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM REPLICA_LOTES WHERE FIN IS NULL"), base).toInt(), 3);
    // Once that transaction is over, the article is no longer new.
    const QString despues = Estado();
    EXPECT_EQ(Rechazo(c, Registra(74, "V_MA_PRECIOS", 2, R"([{"IDLISTA":"   1","TIPOLISTA":"V","IDARTICULO":"NUEVO1"}])")),
              QStringLiteral("42501"));
    EXPECT_EQ(Estado(), despues);

    // With the price right, the same batches are the clerk's.
    ASSERT_TRUE(QSqlQuery(admin.bd()).exec(QStringLiteral("UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = 1 WHERE NOMBRE = 'VENDEDOR1'")));
    EXPECT_TRUE(Rechazo(c, Registra(75, "S_TA_EQUIV", 3, casos[0].claves)).isEmpty());
    EXPECT_TRUE(Rechazo(c, Registra(76, "V_MA_PRECIOS", 2, casos[5].claves)).isEmpty());
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM REPLICA_LOTES WHERE FIN IS NULL"), base).toInt(), 5);
}

// A clerk's session holds up no other desk's batch, whatever it takes: the advisory locks a
// batch's id names (the hold is none of them), the batches' rows as far as its rights let it, a
// take or an end of another desk's batch tried in a transaction it leaves open. The supervisor's
// desk records, takes and ends its batches all the same; one its desk left on dying, the next
// desk takes, and only one desk at a time.
TEST_F(ReplicacionEnServidor, UnCajeroNoDetieneLaReplicacionDeOtroEscritorio) {
    CreaDemo();
    auto primero = std::make_unique<Conexion>();
    primero->Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    ASSERT_TRUE(Rechazo(*primero, Registra(1, "V_MA_ARTICULOS", 2, R"([{"IDARTICULO":"ART0001"}])")).isEmpty());
    ASSERT_TRUE(Rechazo(*primero, Registra(2, "V_MA_ARTICULOS", 2, R"([{"IDARTICULO":"ART0002"}])")).isEmpty());
    const QString pidPrimero = Uno(*primero, QStringLiteral("SELECT pg_backend_pid()")).toString();
    // Every advisory lock the clerk can name for the batches, in both forms of a key.
    Conexion cerrojos;
    cerrojos.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    for (int i = 1; i <= 3; ++i) {
        const QString k = QStringLiteral("hashtextextended('replica|' || %1, 0)").arg(Lote(i));
        for (const QString& sql : {QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(k),
                                   QStringLiteral("SELECT pg_try_advisory_lock((%1 >> 32)::integer, (%1 & 4294967295)::bigint::bit(32)::integer)").arg(k),
                                   QStringLiteral("SELECT pg_try_advisory_lock(hashtext(%1))").arg(Lote(i))})
            EXPECT_TRUE(Uno(cerrojos, sql).toBool()) << sql.toStdString();
    }
    // Transactions left open: an end and a take of the supervisor's batch, the batches' rows.
    Conexion fin, toma, filas;
    for (Conexion* x : {&fin, &toma, &filas}) {
        x->Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
        ASSERT_TRUE(QSqlQuery(x->bd()).exec(QStringLiteral("BEGIN")));
    }
    EXPECT_EQ(Rechazo(fin, QStringLiteral("SELECT zq_termina_replica(%1, NULL)").arg(Lote(1))), QStringLiteral("42501"));
    EXPECT_FALSE(Uno(toma, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(1))).toBool());
    EXPECT_FALSE(Uno(toma, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(2))).toBool());
    EXPECT_EQ(Uno(filas, QStringLiteral("SELECT count(*) FROM REPLICA_LOTES")).toInt(), 2);
    ASSERT_TRUE(QSqlQuery(filas.bd()).exec(QStringLiteral("LOCK TABLE REPLICA_LOTES IN ACCESS SHARE MODE")));
    Conexion otras;
    otras.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    for (const char* sql : {"SELECT LOTE FROM REPLICA_LOTES FOR KEY SHARE", "SELECT LOTE FROM REPLICA_LOTES FOR UPDATE",
                            "LOCK TABLE REPLICA_LOTES IN SHARE MODE", "SELECT count(*) FROM ZQ_REPLICA_TOMAS",
                            "UPDATE ZQ_REPLICA_TOMAS SET PID = pg_backend_pid()",
                            "INSERT INTO ZQ_REPLICA_TOMAS (LOTE, PID, INICIO) SELECT '0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d03', pid, backend_start "
                            "FROM pg_stat_activity WHERE pid = pg_backend_pid()"})
    {
        ASSERT_TRUE(QSqlQuery(otras.bd()).exec(QStringLiteral("BEGIN")));
        EXPECT_EQ(Rechazo(otras, QString::fromLatin1(sql)), QStringLiteral("42501")) << sql;
        QSqlQuery(otras.bd()).exec(QStringLiteral("ROLLBACK"));
    }

    // The desk that recorded a batch ends it.
    EXPECT_EQ(Uno(*primero, QStringLiteral("SELECT zq_termina_replica(%1, NULL)").arg(Lote(1))).toInt(), 1);
    // The one it left on dying, the next desk takes and ends; its own new batch it holds, by no
    // advisory lock, and ends.
    primero->Close();
    primero.reset();
    for (int i = 0; i < 600 && ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ") + pidPrimero).toInt() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Conexion siguiente;
    siguiente.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    EXPECT_TRUE(Uno(siguiente, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(2))).toBool());
    EXPECT_EQ(Uno(siguiente, QStringLiteral("SELECT zq_termina_replica(%1, NULL)").arg(Lote(2))).toInt(), 1);
    ASSERT_TRUE(Rechazo(siguiente, Registra(3, "V_MA_ARTICULOS", 2, R"([{"IDARTICULO":"ART0003"}])")).isEmpty());
    EXPECT_EQ(Uno(siguiente, QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()")).toInt(), 0);
    EXPECT_TRUE(Uno(siguiente, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(3))).toBool());
    // No other session takes it meanwhile, the clerk's included.
    EXPECT_FALSE(Uno(toma, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(3))).toBool());
    EXPECT_EQ(Uno(siguiente, QStringLiteral("SELECT zq_termina_replica(%1, NULL)").arg(Lote(3))).toInt(), 1);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM REPLICA_LOTES WHERE FIN IS NULL"), base).toInt(), 0);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM ZQ_REPLICA_TOMAS"), base).toInt(), 0);
    for (Conexion* x : {&fin, &toma, &filas}) QSqlQuery(x->bd()).exec(QStringLiteral("ROLLBACK"));

    // A batch of the clerk's own that its dead desk left: one desk takes it, and while that
    // desk's transaction is open another of the same user's is told at once that it may not.
    {
        Conexion muerto;
        muerto.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
        ASSERT_TRUE(Rechazo(muerto, Registra(4, "V_MA_ARTICULOS", 2, R"([{"IDARTICULO":"ART0001"}])")).isEmpty());
        const QString pid = Uno(muerto, QStringLiteral("SELECT pg_backend_pid()")).toString();
        muerto.Close();
        for (int i = 0; i < 600 && ValorAdmin(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ") + pid).toInt() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(QSqlQuery(toma.bd()).exec(QStringLiteral("BEGIN")));
    EXPECT_TRUE(Uno(toma, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(4))).toBool());
    EXPECT_FALSE(Uno(cerrojos, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(4))).toBool());
    EXPECT_EQ(Rechazo(cerrojos, QStringLiteral("SELECT zq_termina_replica(%1, NULL)").arg(Lote(4))), QStringLiteral("42501"));
    // That take undone, the other desk takes and ends it.
    ASSERT_TRUE(QSqlQuery(toma.bd()).exec(QStringLiteral("ROLLBACK")));
    EXPECT_TRUE(Uno(cerrojos, QStringLiteral("SELECT zq_toma_replica(%1)").arg(Lote(4))).toBool());
    EXPECT_EQ(Uno(cerrojos, QStringLiteral("SELECT zq_termina_replica(%1, NULL)").arg(Lote(4))).toInt(), 1);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM REPLICA_LOTES WHERE FIN IS NULL"), base).toInt(), 0);
}

// The clerk's own desk on the company the creation command made, and its point of sale (the
// demo's first, an embedded file): the change of an article and of a whole price reach it on the
// clerk's login; a removal given by part of the key, or of a row the company still has, is
// refused with a message and the point of sale keeps every price.
class ReplicacionEscritorioEnServidor : public EscritorioEnServidor {
protected:
    void TearDown() override {
        LiberaConexionesGrupo();
        tpv.Close();
        EscritorioEnServidor::TearDown();
    }
    int EnTpv(const QString& sql) { return Recordset(tpv.Execute(sql)).Campo(0).toInt(); }
    Conexion tpv;
};

TEST_F(ReplicacionEscritorioEnServidor, ParteDeLaClaveNoBorraPreciosEnElPuntoDeVenta) {
    // A whole price is sent by a clerk who may change it.
    Admin({QStringLiteral("UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = 1 WHERE NOMBRE = 'VENDEDOR1'")});
    ASSERT_NO_FATAL_FAILURE(AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero)));
    const QString archivo = DB_Dll::RutaBaseEmbebida(QStringLiteral("ZELQUOR_DEMO_TPV1"));
    CreaBaseEmbebida(archivo, false);
    ParametrosConexion p;
    p.base = archivo;
    tpv.Open(p);
    for (const char* art : {"ART0001", "ART0002", "ART0003"})
        tpv.Execute(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO) VALUES ('%1', '   1', 'V', 1)")
                        .arg(QString::fromLatin1(art)));
    const QString noLlega = QStringLiteral("No se pudo conectar al Punto de ventas CAJA DEMO 2");

    // The roads: an article, and one price by its whole key.
    QString tabla = QStringLiteral("V_MA_ARTICULOS");
    int cambio = 2;
    ActualizaGEmpresas(tabla, cambio, QStringLiteral("'ART0001'"), QString(), QString(), QString(), QString(), QString(), QString());
    tabla = QStringLiteral("V_MA_PRECIOS");
    ActualizaGEmpresas(tabla, cambio, QStringLiteral("'   1'"), QStringLiteral("'V'"), QStringLiteral("'ART0002'"), QString(), QString(),
                       QString(), QString());
    EXPECT_EQ(guion->textos(), QStringList(2, noLlega));
    EXPECT_EQ(EnTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0001'")), 1);
    EXPECT_EQ(EnTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART0002' AND PRECIO > 1")), 1);

    // Part of the key, the issue's own, and a whole key the company still has.
    const int precios = EnTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_PRECIOS"));
    const QString aun = QStringLiteral("No se replicó la baja de V_MA_PRECIOS: la fila todavía está en la base de la empresa.");
    int baja = 3;
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    ActualizaGEmpresas(tabla, baja, QStringLiteral("'   1'"), QString(), QString(), QString(), QString(), QString(), QString());
    ActualizaGEmpresas(tabla, baja, QStringLiteral("'   1'"), QStringLiteral("'V'"), QStringLiteral("'ART0003'"), QString(), QString(),
                       QString(), QString());
    EXPECT_EQ(guion->textos(), QStringList(2, aun));
    // The same through the server's function, by the clerk's own login: refused there.
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero)));
    EXPECT_EQ(Rechazo(c, QStringLiteral("SELECT zq_registra_replica('0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d99', '   1', 'V_MA_PRECIOS', 3, "
                                        "'[{\"IDLISTA\": \"1\"}]')")),
              QStringLiteral("22023"));
    ReanudaReplicaciones();
    EXPECT_EQ(EnTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_PRECIOS")), precios);
    EXPECT_EQ(EnTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDLISTA = '   1'")), 3);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MA_PRECIOS WHERE IDLISTA = '   1'")), 310);
    // The batches the clerk's desk sent are ended; the other point of sale's wait for it.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM REPLICA_LOTES WHERE DESTINO = 'TPV:   1' AND FIN IS NULL")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM REPLICA_LOTES WHERE DESTINO = 'TPV:   2' AND FIN IS NULL")), 2);
}

}  // namespace
