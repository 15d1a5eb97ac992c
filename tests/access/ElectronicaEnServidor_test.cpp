// The tax authority's authorisation as the server keeps it, tried as psql would with the
// clerk's own login: the mark of a request sent (MV_CAE_INCIERTOS) is written and removed only
// through the desk's road, a CAE is stored only for a document marked as sent and with that
// voucher's numbers, and a marked document stays. The road itself works on the clerk's login; a
// settling as not authorised is on record in the clerk's name and is refused while the desk
// that sent the request still waits for its answer.
#include <QTest>

#include "access/RolesEnServidor.h"

namespace {

const char* const kCajero = "VENDEDOR1";
const char* const kClaveCajero = "Vendedor Ñ 2";

QString FilaCae(const char* id, const char* cae, int tipo, int punto, const char* numero) {
    return QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE, VTOCAE, TIPO_CPTE, PUNTO_VTA, "
                          "CPTE_DESDE, CPTE_HASTA, RESULTADO) VALUES ('FC', '%1', '%2', '%2', '20261225', %3, %4, '%5', '%5', 'A')")
        .arg(QString::fromLatin1(id), QString::fromLatin1(cae))
        .arg(tipo)
        .arg(punto)
        .arg(QString::fromLatin1(numero));
}

class ElectronicaEnServidor : public RolesEnServidor {
protected:
    void SetUp() override {
        RolesEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CreaDemo();
        if (HasFatalFailure()) return;
        // Two invoices the clerk's desk saved, each in its own transaction as a save is: 42 is
        // sent to the authority in each test, 43 never is. 44 another desk saved.
        cajero.Open(Login(QString::fromLatin1(kCajero), QString::fromUtf8(kClaveCajero)));
        for (const char* id : {"000300000042B", "000300000043B"}) {
            QSqlQuery q(cajero.bd());
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
            for (const QString& sql : GrabaFactura(id)) ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            ASSERT_TRUE(q.exec(QStringLiteral("COMMIT"))) << q.lastError().text().toStdString();
        }
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        for (const QString& sql : GrabaFactura("000300000044B")) ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    static QStringList GrabaFactura(const char* id) {
        return {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES ('FC', '%1', 0)").arg(QString::fromLatin1(id)),
                QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('FC', '%1', 0, 1, 'ART0001')")
                    .arg(QString::fromLatin1(id))};
    }
    int Filas(const QString& sql) { return ValorAdmin(sql, base).toInt(); }
    // The desk's mark before its request leaves (`enviando`: the session holds the request).
    QString Marca(Conexion& c, const char* id, bool enviando) {
        return Rechazo(c, QStringLiteral("SELECT zq_cae_marca('FC', '%1', 6, 'Se envió el pedido de CAE y no llegó su respuesta.', %2)")
                              .arg(QString::fromLatin1(id))
                              .arg(enviando ? 1 : 0));
    }

    // An invoice saved by a desk of the clerk's login with its pending mark, in one transaction as
    // the save writes it; the desk is gone afterwards (killed before its request).
    void GrabaEnOtroPuestoQueMuere(const std::vector<const char*>& ids) {
        Conexion puesto;
        puesto.Open(Login(QString::fromLatin1(kCajero), QString::fromUtf8(kClaveCajero)));
        for (const char* id : ids) {
            QSqlQuery q(puesto.bd());
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
            for (const QString& sql : GrabaFactura(id)) ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT zq_cae_marca('FC', '%1', 6, 'Se grabó el comprobante y no se envió su pedido de CAE.', 1)")
                                   .arg(QString::fromLatin1(id))))
                << q.lastError().text().toStdString();
            ASSERT_TRUE(q.exec(QStringLiteral("COMMIT"))) << q.lastError().text().toStdString();
        }
    }
    // A statement run as `c` until the session that held the request is gone (its backend may
    // linger a moment after its connection closed): its error code at the end, empty when taken.
    static QString CuandoSeVaya(Conexion& c, const QString& sql) {
        QString codigo = QStringLiteral("42501");
        for (int i = 0; i < 600 && codigo == u"42501"; ++i) {
            codigo = Rechazo(c, sql);
            if (codigo == u"42501") QTest::qWait(50);
        }
        return codigo;
    }
    // What a voucher left as saved keeps: its header, its line, its mark and its holder row.
    QString Guardado(const char* id) {
        return ValorAdmin(QStringLiteral("SELECT (SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1') || '/' || "
                                         "(SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '%1') || '/' || "
                                         "(SELECT count(*) FROM MV_CAE_INCIERTOS WHERE IDCOMPROBANTE = '%1') || '/' || "
                                         "(SELECT count(*) FROM ZQ_CAE_PEDIDOS WHERE IDCOMPROBANTE = '%1') || '/' || "
                                         "(SELECT count(*) FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '%1')")
                              .arg(QString::fromLatin1(id)),
                          base)
            .toString();
    }
    static QString Pid(Conexion& c) {
        QSqlQuery q(c.bd());
        return q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next() ? q.value(0).toString() : QString();
    }

    Conexion cajero;
};

// What a clerk did with psql: erased the uncertain mark, then the uncertain document, marked what
// is no voucher of its own, and stored a made-up CAE for a document never sent. Each is refused;
// the desk's own store is taken.
TEST_F(ElectronicaEnServidor, UnCajeroNoBorraLaMarcaNiGuardaUnCaeAMano) {
    ASSERT_EQ(Marca(cajero, "000300000042B", true), QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM MV_CAE_INCIERTOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000042B' AND "
                                   "TIPO_CPTE = 6 AND PUNTO_VTA = 3 AND NUMERO = 42")),
              1);
    Comprueba(cajero, {
        {"DELETE FROM MV_CAE_INCIERTOS", true},
        {"DELETE FROM MV_CAE_INCIERTOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000042B'", true},
        {"UPDATE MV_CAE_INCIERTOS SET IDCOMPROBANTE = '000300000099B'", true},
        {"INSERT INTO MV_CAE_INCIERTOS (TC, IDCOMPROBANTE, TIPO_CPTE, PUNTO_VTA, NUMERO) VALUES ('FC', '000300000043B', 6, 3, 43)", true},
        {"DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000042B'", true},
        {"DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000042B'", true},
        {"UPDATE V_MV_CPTE SET IDCOMPROBANTE = '000300000099B' WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000042B'", true},
    });
    const std::vector<std::pair<QString, bool>> filas = {
        // a mark for another desk's invoice, for what is no electronic voucher of that type, or
        // one that would take the request of a mark this desk does not hold
        {QStringLiteral("SELECT zq_cae_marca('FC', '000300000044B', 6, 'x', 1)"), true},
        {QStringLiteral("SELECT zq_cae_marca('RM', '000300000045B', 6, 'x', 1)"), true},
        {QStringLiteral("SELECT zq_cae_marca('FC', '000300000043B', 1, 'x', 1)"), true},
        {QStringLiteral("SELECT zq_cae_marca('FC', '000300000043B', 206, 'x', 0)"), false},
        {QStringLiteral("DELETE FROM MV_CAE_INCIERTOS WHERE IDCOMPROBANTE = '000300000043B'"), true},
        {QStringLiteral("SELECT zq_cae_resuelve('FC', '000300000043B', 'x')"), true},
        {QStringLiteral("SELECT zq_cae_toma('FC', '000300000043B')"), false},
        {QStringLiteral("SELECT zq_cae_resuelve('FC', '000300000043B', 'x')"), false},
        // a made-up CAE for the document never sent
        {FilaCae("000300000043B", "71234567890124", 6, 3, "00000043"), true},
        // for the sent one: another voucher's number, type or point of sale, or a code that is no CAE
        {FilaCae("000300000042B", "71234567890123", 6, 3, "00000041"), true},
        {FilaCae("000300000042B", "71234567890123", 1, 3, "00000042"), true},
        {FilaCae("000300000042B", "71234567890123", 6, 4, "00000042"), true},
        {FilaCae("000300000042B", "7123456789012X", 6, 3, "00000042"), true},
        // the desk's own store of the answer, and its mark settled
        {FilaCae("000300000042B", "71234567890123", 6, 3, "00000042"), false},
        {QStringLiteral("SELECT zq_cae_resuelve('FC', '000300000042B', '')"), false},
        // an authorisation stays as stored
        {QStringLiteral("UPDATE V_MV_CPTE_ELECTRONICOS SET CAE = '71234567890199' WHERE IDCOMPROBANTE = '000300000042B'"), true},
        // and is not marked as pending again
        {QStringLiteral("SELECT zq_cae_marca('FC', '000300000042B', 6, 'otra vez', 0)"), true},
    };
    {
        // A delivery note the clerk saved.
        QSqlQuery q(cajero.bd());
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES ('RM', '000300000045B', 0)")));
        ASSERT_TRUE(q.exec(QStringLiteral("COMMIT")));
    }
    for (const auto& [sql, rechazada] : filas) {
        const QString codigo = Rechazo(cajero, sql);
        if (rechazada) EXPECT_EQ(codigo, QStringLiteral("42501")) << sql.toStdString();
        else EXPECT_TRUE(codigo.isEmpty()) << sql.toStdString() << ": " << codigo.toStdString();
    }
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM MV_CAE_INCIERTOS")), 0);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT string_agg(btrim(IDCOMPROBANTE) || '=' || btrim(CAE), ',') FROM V_MV_CPTE_ELECTRONICOS"), base)
                  .toString(),
              "000300000042B=71234567890123");
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE IN ('000300000042B', '000300000043B')")), 2);
    // Settled as authorised: no record of a settling without one.
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '000300000042B'")), 0);

    // A supervisor marks another desk's invoice (a desk's journal after a crash).
    Conexion s;
    s.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    EXPECT_EQ(Marca(s, "000300000044B", false), QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM MV_CAE_INCIERTOS WHERE IDCOMPROBANTE = '000300000044B'")), 1);

    // 43 sent in its turn: a code another document holds is no CAE for it.
    ASSERT_EQ(Marca(cajero, "000300000043B", true), QString());
    EXPECT_EQ(Rechazo(cajero, FilaCae("000300000043B", "71234567890123", 6, 3, "00000043")), QStringLiteral("42501"));
}

// Settling as not authorised goes through the road alone, on record in the session user's name,
// and never while the desk that sent the request still waits for its answer; a desk that is
// killed lets it go with its session.
TEST_F(ElectronicaEnServidor, SinAutorizarQuedaRegistradoYNuncaMientrasOtroPuestoEspera) {
    const QString resuelve = QStringLiteral("SELECT zq_cae_resuelve('FC', '000300000042B', 'El servicio informa autorizado hasta el número 41.')");
    // Marked as uncertain by the desk that saved it; another desk, on the same login, sends it again.
    ASSERT_EQ(Marca(cajero, "000300000042B", false), QString());
    {
        Conexion espera;
        espera.Open(Login(QString::fromLatin1(kCajero), QString::fromUtf8(kClaveCajero)));
        ASSERT_EQ(Marca(espera, "000300000042B", true), QString());
        EXPECT_EQ(Rechazo(cajero, resuelve), QStringLiteral("42501"));
        EXPECT_EQ(Marca(cajero, "000300000042B", true), QStringLiteral("42501"));
        // Its answer came and its request was let go; sent again, then the desk is gone.
        EXPECT_EQ(Rechazo(espera, QStringLiteral("SELECT zq_cae_suelta('FC', '000300000042B')")), QString());
        ASSERT_EQ(Marca(espera, "000300000042B", true), QString());
        EXPECT_EQ(Rechazo(cajero, resuelve), QStringLiteral("42501"));
    }
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM MV_CAE_INCIERTOS")), 1);
    // The session that held it ends with its connection; then the road takes its request and
    // settles it, and the document goes as a refused one does: the undo allowed while its mark
    // stands, the mark settled, the rows removed, all in one transaction.
    const QStringList deshace{QStringLiteral("SELECT zq_cae_toma('FC', '000300000042B')"),
                              QStringLiteral("SELECT zq_anula_comprobante('FC', '000300000042B')"), resuelve,
                              QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000042B'"),
                              QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000042B'")};
    const auto intenta = [&] {
        QSqlQuery q(cajero.bd());
        q.exec(QStringLiteral("BEGIN"));
        for (const QString& sql : deshace) {
            if (q.exec(sql)) continue;
            const QString codigo = q.lastError().nativeErrorCode();
            q.exec(QStringLiteral("ROLLBACK"));
            return codigo.isEmpty() ? QStringLiteral("?") : codigo;
        }
        return q.exec(QStringLiteral("COMMIT")) ? QString() : q.lastError().nativeErrorCode();
    };
    QString codigo = QStringLiteral("42501");
    for (int i = 0; i < 600 && codigo == u"42501"; ++i) {
        codigo = intenta();
        if (codigo == u"42501") QTest::qWait(50);
    }
    EXPECT_EQ(codigo, QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000300000042B'")), 0);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT btrim(TC) || '|' || btrim(USUARIO) || '|' || btrim(TIPO_ACCION) || '|' || btrim(SYSTEMUSER) "
                                        "FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '000300000042B'"),
                         base)
                  .toString(),
              "FC|VENDEDOR1|B|Pedido de CAE resuelto sin autorización: El servicio informa autorizado hasta el número 41.");
}

// An administrator mends by hand what the road left; the guards, put in place again as the
// creation command does when it gives the groups, hold as before.
TEST_F(ElectronicaEnServidor, UnAdministradorCorrigeAManoYLasGuardiasSeReponen) {
    ASSERT_EQ(Marca(cajero, "000300000042B", false), QString());
    Conexion a;
    a.Open(Login(QStringLiteral("DEMO"), QStringLiteral("demo")));
    EXPECT_EQ(Rechazo(a, QStringLiteral("DELETE FROM MV_CAE_INCIERTOS WHERE IDCOMPROBANTE = '000300000042B'")), QString());

    ASSERT_NO_THROW(OtorgaPrivilegiosGrupos(servidor, base, base));
    ASSERT_NO_THROW(OtorgaPrivilegiosGrupos(servidor, base, base));
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgname = 'zq_guarda_electronica'")), 4);
    ASSERT_EQ(Marca(cajero, "000300000042B", false), QString());
    Comprueba(cajero, {
        {"DELETE FROM MV_CAE_INCIERTOS", true},
        {"DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000042B'", true},
    });
    EXPECT_EQ(Rechazo(cajero, FilaCae("000300000043B", "71234567890124", 6, 3, "00000043")), QStringLiteral("42501"));
}

// A desk saved two invoices, each pending its CAE in its own save, and was killed before their
// requests. Another session of the clerk's login takes a request, as a desk's start does, and
// with it may store the authority's CAE; it never opens the undo, by any road: the rows stay as
// saved. A supervisor's session that takes the other undoes it as a refused one.
TEST_F(ElectronicaEnServidor, UnPedidoTomadoNoAbreLaAnulacionSalvoAlSupervisor) {
    GrabaEnOtroPuestoQueMuere({"000300000046B", "000300000047B"});
    if (HasFatalFailure()) return;
    EXPECT_EQ(Guardado("000300000046B"), "1/1/1/1/0");
    Conexion otro;
    otro.Open(Login(QString::fromLatin1(kCajero), QString::fromUtf8(kClaveCajero)));
    ASSERT_EQ(CuandoSeVaya(otro, QStringLiteral("SELECT zq_cae_toma('FC', '000300000046B')")), QString());
    ASSERT_EQ(Rechazo(otro, QStringLiteral("SELECT zq_cae_toma('FC', '000300000047B')")), QString());
    Comprueba(otro, {
        {"SELECT zq_anula_comprobante('FC', '000300000046B')", true},
        {"SELECT zq_cae_resuelve('FC', '000300000046B', 'El servicio informa autorizado hasta el número 45.')", true},
        {"DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000046B'", true},
        {"DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000046B'", true},
        {"UPDATE V_MV_CPTE SET ANULADA = 1 WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000046B'", true},
        // the holders' table is the server's alone
        {"SELECT count(*) FROM ZQ_CAE_PEDIDOS", true},
        {"UPDATE ZQ_CAE_PEDIDOS SET GRABO_PID = pg_backend_pid()", true},
        {"DELETE FROM ZQ_CAE_PEDIDOS", true},
        {"INSERT INTO ZQ_CAE_PEDIDOS (TC, IDCOMPROBANTE, PID) VALUES ('FC', '000300000043B', pg_backend_pid())", true},
    });
    {
        // The whole undo in one transaction, as the desk sends it.
        QSqlQuery q(otro.bd());
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        EXPECT_FALSE(q.exec(QStringLiteral("SELECT zq_cae_toma('FC', '000300000047B')")) &&
                     q.exec(QStringLiteral("SELECT zq_anula_comprobante('FC', '000300000047B')")) &&
                     q.exec(QStringLiteral("SELECT zq_cae_resuelve('FC', '000300000047B', 'x')")) &&
                     q.exec(QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000047B'")) &&
                     q.exec(QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000047B'")) &&
                     q.exec(QStringLiteral("COMMIT")));
        EXPECT_EQ(q.lastError().nativeErrorCode(), QStringLiteral("42501"));
        q.exec(QStringLiteral("ROLLBACK"));
    }
    for (const char* id : {"000300000046B", "000300000047B"}) EXPECT_EQ(Guardado(id), "1/1/1/1/0") << id;
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE IN ('000300000046B', '000300000047B')")), 0);

    // The authority's answer to the request it took: its CAE, and the mark settled with it.
    EXPECT_EQ(Rechazo(otro, FilaCae("000300000046B", "71234567890146", 6, 3, "00000046")), QString());
    EXPECT_EQ(Rechazo(otro, QStringLiteral("SELECT zq_cae_resuelve('FC', '000300000046B', '')")), QString());
    EXPECT_EQ(Guardado("000300000046B"), "1/1/0/0/1");

    // A supervisor takes the other once this session lets it go, and undoes it.
    EXPECT_EQ(Rechazo(otro, QStringLiteral("SELECT zq_cae_suelta('FC', '000300000047B')")), QString());
    Conexion s;
    s.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    QSqlQuery q(s.bd());
    ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
    for (const char* sql : {"SELECT zq_cae_toma('FC', '000300000047B')", "SELECT zq_anula_comprobante('FC', '000300000047B')",
                            "SELECT zq_cae_resuelve('FC', '000300000047B', 'El servicio informa autorizado hasta el número 46.')",
                            "DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000047B'",
                            "DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000300000047B'", "COMMIT"})
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql << ": " << q.lastError().text().toStdString();
    EXPECT_EQ(Guardado("000300000047B"), "0/0/0/0/0");
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT btrim(USUARIO) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '000300000047B'"), base)
                  .toString(),
              "SUPERVISOR");
}

// The request's old lock, taken by hand, is no hold: it stores no CAE and settles nothing, and
// blocks no desk's request, a supervisor's neither. A holder is its process and its start: a
// later session with the same process number holds nothing.
TEST_F(ElectronicaEnServidor, UnBloqueoTomadoAManoNoEsElPedido) {
    ASSERT_EQ(Marca(cajero, "000300000042B", false), QString());
    ASSERT_EQ(Marca(cajero, "000300000043B", false), QString());
    Conexion otro;
    otro.Open(Login(QString::fromLatin1(kCajero), QString::fromUtf8(kClaveCajero)));
    for (const char* id : {"000300000042B", "000300000043B"})
        ASSERT_EQ(Rechazo(otro, QStringLiteral("SELECT pg_advisory_lock(1807, hashtext('FC|%1'))").arg(QString::fromLatin1(id))), QString());
    Comprueba(otro, {
        {"INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE, VTOCAE, TIPO_CPTE, PUNTO_VTA, CPTE_DESDE, "
         "CPTE_HASTA, RESULTADO) VALUES ('FC', '000300000042B', '71234567890142', '71234567890142', '20261225', 6, 3, '00000042', "
         "'00000042', 'A')",
         true},
        {"SELECT zq_cae_resuelve('FC', '000300000042B', 'x')", true},
        {"SELECT zq_cae_resuelve('FC', '000300000042B', '')", true},
    });
    // A lock that still counted would hold these back: they would wait, and fail at the bound.
    for (Conexion* c : {&cajero, &otro}) ASSERT_EQ(Rechazo(*c, QStringLiteral("SET statement_timeout = '60s'")), QString());
    EXPECT_EQ(Marca(cajero, "000300000042B", true), QString());
    Conexion s;
    s.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    ASSERT_EQ(Rechazo(s, QStringLiteral("SET statement_timeout = '60s'")), QString());
    EXPECT_EQ(Rechazo(s, QStringLiteral("SELECT zq_cae_toma('FC', '000300000043B')")), QString());
    EXPECT_EQ(Rechazo(otro, QStringLiteral("SELECT zq_cae_toma('FC', '000300000043B')")), QStringLiteral("42501"));

    // The holder row of 42 names this other session's process with the clerk's desk's start:
    // no such session is there, so it holds nothing and the request is free.
    Conexion a;
    AbreAdmin(a, base);
    ASSERT_EQ(Rechazo(a, QStringLiteral("UPDATE ZQ_CAE_PEDIDOS SET PID = %1 WHERE IDCOMPROBANTE = '000300000042B'").arg(Pid(otro))), QString());
    EXPECT_EQ(Rechazo(otro, FilaCae("000300000042B", "71234567890142", 6, 3, "00000042")), QStringLiteral("42501"));
    EXPECT_EQ(Rechazo(cajero, FilaCae("000300000042B", "71234567890142", 6, 3, "00000042")), QStringLiteral("42501"));
    EXPECT_EQ(Rechazo(otro, QStringLiteral("SELECT zq_cae_toma('FC', '000300000042B')")), QString());
    EXPECT_EQ(Rechazo(cajero, QStringLiteral("SELECT zq_cae_toma('FC', '000300000042B')")), QStringLiteral("42501"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM MV_CAE_INCIERTOS")), 2);
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTE_ELECTRONICOS")), 0);
}

}  // namespace
