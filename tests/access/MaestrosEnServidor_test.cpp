// What a sale takes from the master tables, tried on a clerk's own login (VENDEDOR1 of a company
// made by the creation command): an article's family and its unit equivalences change only with
// the price right (audited), a new family takes no margin floor, a sale condition's maximum
// discount stays within the administrator's (a new one that asks for more is stored with it), a
// new code goes in only with its table's task and as the direct add writes it, mails and purchase
// requests only in the clerk's own name, a batch another user's desk left is not ended on a
// clerk's word, and the pairs of similar articles are only read. Every other road is refused
// (42501) and leaves the stored rows as they were; the desk's own roads pass.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <chrono>
#include <thread>

#include "access/EscritorioEnServidor.h"

namespace {

class MaestrosEnServidor : public EscritorioEnServidor {
protected:
    void SetUp() override {
        EscritorioEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Admin({QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('01', 'CON PISO', 30)"),
               QStringLiteral("UPDATE V_MA_ARTICULOS SET IDFAMILIA = '01'"),
               QStringLiteral("UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = 0 WHERE NOMBRE = 'VENDEDOR1'")});
    }
    void EntraCajero(Conexion& c) { c.Open(Login(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero))); }
    // A table's rows as the server keeps them, in one text.
    QString Filas(const char* tabla, const char* orden) {
        return Texto(QStringLiteral("SELECT md5(coalesce(string_agg(to_jsonb(t)::text, '|' ORDER BY %2), '')) FROM %1 t")
                         .arg(QString::fromLatin1(tabla), QString::fromLatin1(orden)));
    }
    QString Auditoria() {
        return Texto(QStringLiteral("SELECT coalesce(string_agg(btrim(IDCOMPROBANTE) || '|' || btrim(USUARIO) || '|' || btrim(SYSTEMUSER), "
                                    "' / ' ORDER BY ID), '') FROM V_MV_CPTEACCIONES WHERE TC = 'ART'"));
    }
    QString SetRole() const { return QStringLiteral("SET LOCAL ROLE \"%1_cajeros\"").arg(base); }
    static Transaccion Una(const char* sql, bool rechazada) { return {{QString::fromUtf8(sql)}, rechazada}; }
};

TEST_F(MaestrosEnServidor, LaFamiliaDeUnArticuloSoloConElDerecho) {
    Conexion c;
    EntraCajero(c);
    const QString articulos = Filas("V_MA_ARTICULOS", "t.IDARTICULO"), familias = Filas("V_TA_FAMILIAS", "t.IDFAMILIA");
    CompruebaTransacciones(
        c, {Una("UPDATE V_MA_ARTICULOS SET IDFAMILIA = '02' WHERE IDARTICULO = 'ART0001'", true),
            Una("UPDATE V_MA_ARTICULOS SET IDFAMILIA = '02'", true),
            Una("UPDATE V_MA_ARTICULOS SET IDFAMILIA = NULL WHERE IDARTICULO = 'ART0002'", true),
            Una("UPDATE V_MA_ARTICULOS SET IDFAMILIA = ' 01' WHERE IDARTICULO = 'ART0002'", true),
            Una("UPDATE V_MA_ARTICULOS SET IDFAMILIA = '02', DESCRIPCION = 'OTRA' WHERE IDARTICULO = 'ART0002'", true),
            Una("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS "
                "ON CONFLICT (IDARTICULO) DO UPDATE SET IDFAMILIA = '02'",
                true),
            {{SetRole(), QStringLiteral("UPDATE V_MA_ARTICULOS SET IDFAMILIA = '02'")}, true},
            // A family of its own, with a margin floor or given one later, by any road.
            Una("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('02', 'SIN PISO', 0)", true),
            Una("INSERT INTO V_TA_FAMILIAS SELECT '02', DESCRIPCION, MKBASE FROM V_TA_FAMILIAS WHERE IDFAMILIA = '01'", true),
            Una("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('01', 'X') ON CONFLICT (IDFAMILIA) DO UPDATE SET MKBASE = 0", true),
            Una("UPDATE V_TA_FAMILIAS SET MKBASE = 0", true),
            {{QStringLiteral("DELETE FROM V_TA_FAMILIAS WHERE IDFAMILIA = '01'"),
              QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('01', 'CON PISO')")},
             true}});
    EXPECT_EQ(Filas("V_MA_ARTICULOS", "t.IDARTICULO"), articulos);
    EXPECT_EQ(Filas("V_TA_FAMILIAS", "t.IDFAMILIA"), familias);
    EXPECT_EQ(Auditoria(), "");

    // The desk's roads: a family by its code and name, which takes no floor; an article's other
    // columns, its family written as it stands; a new article in any family.
    CompruebaTransacciones(
        c, {Una("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('02', 'NUEVA')", false),
            Una("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'TORNILLO', IDFAMILIA = '01' WHERE IDARTICULO = 'ART0001'", false),
            Una("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA) VALUES ('NUEVO1', 'NUEVO', '02')", false)});
    EXPECT_EQ(Texto(QStringLiteral("SELECT coalesce(MKBASE::text, 'NULL') FROM V_TA_FAMILIAS WHERE IDFAMILIA = '02'")), "NULL");
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(IDFAMILIA) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0001'")), "01");

    // With the right the move is the price change it is: saved, and audited in the user's name.
    Admin({QStringLiteral("UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = 1 WHERE NOMBRE = 'VENDEDOR1'"),
           QStringLiteral("DELETE FROM V_MV_CPTEACCIONES WHERE TC = 'ART'")});
    CompruebaTransacciones(c, {Una("UPDATE V_MA_ARTICULOS SET IDFAMILIA = '02' WHERE IDARTICULO = 'ART0002'", false)});
    EXPECT_EQ(Auditoria(), "ART0002|VENDEDOR1|IDFAMILIA: 01 -> 02");
}

TEST_F(MaestrosEnServidor, LasEquivalenciasSoloConElDerecho) {
    Conexion c;
    EntraCajero(c);
    const QString antes = Filas("S_TA_EQUIV", "t.IDARTICULO, t.IDUNIDAD, t.IDUNIDAD_EQUIV");
    ASSERT_GT(Cuenta(QStringLiteral("SELECT count(*) FROM S_TA_EQUIV WHERE IDARTICULO = 'ART0001'")), 0);
    CompruebaTransacciones(
        c, {Una("UPDATE S_TA_EQUIV SET COEFICIENTE = 1 WHERE IDARTICULO = 'ART0001' AND IDUNIDAD = 'CAJA'", true),
            Una("UPDATE S_TA_EQUIV SET COEFICIENTE = COEFICIENTE * 2", true),
            Una("UPDATE S_TA_EQUIV SET IDUNIDAD_EQUIV = 'KG' WHERE IDARTICULO = 'ART0001' AND IDUNIDAD = 'CAJA'", true),
            Una("UPDATE S_TA_EQUIV SET PARATODOS = 1 WHERE IDARTICULO = 'ART0001'", true),
            Una("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = 'ART0001' AND IDUNIDAD = 'CAJA'", true),
            Una("DELETE FROM S_TA_EQUIV", true),
            Una("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV) VALUES ('ART0003', 'ZZ', 'UN')", true),
            Una("INSERT INTO S_TA_EQUIV SELECT 'ART0003', IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS FROM S_TA_EQUIV "
                "WHERE IDARTICULO = 'ART0001'", true),
            Una("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('ART0001', 'CAJA', 'UN', 12) "
                "ON CONFLICT (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV) DO UPDATE SET COEFICIENTE = 1",
                true),
            {{QStringLiteral("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = 'ART0001' AND IDUNIDAD = 'CAJA'"),
              QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('ART0001', 'CAJA', 'UN', 1)")},
             true},
            // Moved onto, or taken from, an article this transaction creates.
            {{QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('NUEVO1', 'NUEVO')"),
              QStringLiteral("UPDATE S_TA_EQUIV SET IDARTICULO = 'NUEVO1' WHERE IDARTICULO = 'ART0001'")},
             true},
            {{SetRole(), QStringLiteral("UPDATE S_TA_EQUIV SET COEFICIENTE = 1")}, true}});
    EXPECT_EQ(Filas("S_TA_EQUIV", "t.IDARTICULO, t.IDUNIDAD, t.IDUNIDAD_EQUIV"), antes);
    EXPECT_EQ(Auditoria(), "");

    // The desk's road: a new article given, in its own transaction, the equivalences shared by
    // every article; and a row written as it stands.
    CompruebaTransacciones(
        c, {{{QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('NUEVO2', 'NUEVO')"),
              QStringLiteral("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = 'NUEVO2' AND IDUNIDAD = 'CJ' AND IDUNIDAD_EQUIV = 'UN'"),
              QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                             "VALUES ('NUEVO2', 'CJ', 'UN', 12, 1)")},
             false},
            Una("UPDATE S_TA_EQUIV SET COEFICIENTE = COEFICIENTE WHERE IDARTICULO = 'ART0001'", false)});
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM S_TA_EQUIV WHERE IDARTICULO = 'NUEVO2' AND COEFICIENTE = 12")), 1);
    // Once the transaction that made it is over, the new article is held like any other.
    CompruebaTransacciones(c, {Una("UPDATE S_TA_EQUIV SET COEFICIENTE = 6 WHERE IDARTICULO = 'NUEVO2'", true)});

    // With the right each change is saved and audited.
    Admin({QStringLiteral("UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = 1 WHERE NOMBRE = 'VENDEDOR1'"),
           QStringLiteral("DELETE FROM V_MV_CPTEACCIONES WHERE TC = 'ART'")});
    CompruebaTransacciones(c, {Una("UPDATE S_TA_EQUIV SET COEFICIENTE = 24 WHERE IDARTICULO = 'ART0001' AND IDUNIDAD = 'CAJA'", false),
                               Una("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = 'ART0002' AND IDUNIDAD = 'CAJA'", false)});
    EXPECT_EQ(Auditoria(), "ART0001|VENDEDOR1|Equivalencia CAJA/UN: COEFICIENTE: 12 -> 24 / "
                           "ART0002|VENDEDOR1|Equivalencia CAJA/UN: quitada; COEFICIENTE: 50 -> NULL");
}

// Which articles the lookups show as similar is the company's own list: the desk reads the pairs
// and writes none, not even with an article it adds.
TEST_F(MaestrosEnServidor, LosArticulosSimilaresSoloSeLeen) {
    Conexion c;
    EntraCajero(c);
    const QString antes = Filas("B_ARTICULOS_EQUIVALENCIAS", "t.IDARTICULO1, t.IDARTICULO2");
    ASSERT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM B_ARTICULOS_EQUIVALENCIAS")), 3);
    CompruebaTransacciones(
        c, {Una("INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('ART0002', 'ART0003')", true),
            Una("INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('NO EXISTE', 'TAMPOCO')", true),
            Una("INSERT INTO B_ARTICULOS_EQUIVALENCIAS SELECT IDARTICULO2, IDARTICULO1 FROM B_ARTICULOS_EQUIVALENCIAS", true),
            {{QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('NUEVO1', 'NUEVO')"),
              QStringLiteral("INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('NUEVO1', 'ART0001')")},
             true},
            Una("UPDATE B_ARTICULOS_EQUIVALENCIAS SET IDARTICULO2 = 'ART0004' WHERE IDARTICULO1 = 'ART0001'", true),
            Una("DELETE FROM B_ARTICULOS_EQUIVALENCIAS WHERE IDARTICULO2 = 'ART0005'", true),
            Una("TRUNCATE B_ARTICULOS_EQUIVALENCIAS", true),
            {{SetRole(), QStringLiteral("INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('ART0002', 'ART0003')")},
             true}});
    EXPECT_EQ(Filas("B_ARTICULOS_EQUIVALENCIAS", "t.IDARTICULO1, t.IDARTICULO2"), antes);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'NUEVO1'")), 0);

    // The lookups' road: the pairs of an article, read in both directions.
    QSqlQuery q(c.bd());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM B_ARTICULOS_EQUIVALENCIAS "
                                      "WHERE IDARTICULO1 = 'ART0001' OR IDARTICULO2 = 'ART0001'")) && q.next())
        << q.lastError().text().toStdString();
    EXPECT_EQ(q.value(0).toInt(), 3);
}

// The demo's administrator allows 15% ("MaxDto") and 20% on proformas ("MaxDtoProforma"): a new
// sale condition allows at most 20, whatever it asks for and by whatever road it is written; a
// stored one is not changed, and none takes a surcharge of its own.
TEST_F(MaestrosEnServidor, UnaCondicionDeVentaDentroDelMaximoDelAdministrador) {
    // The direct add is the codes' task's.
    Admin({QStringLiteral("INSERT INTO TA_TAREAS (SISTEMA, USUARIO, TAREA) VALUES ('tq417mx', 'VENDEDOR1', 'D010301')")});
    Conexion c;
    EntraCajero(c);
    const QString antes = Filas("V_TA_CPRA_VTA", "t.IDCOND_CPRA_VTA");
    const char* alta = "INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS, HABILITADOPARA, DTOMAXIMO, "
                       "FECHAHORA_GRABACION) VALUES ('  20', 'NUEVA', 1, 'VC', %1, '2026-12-14')";
    const auto conDescuento = [&](const char* dto, bool rechazada) {
        return Transaccion{{QString::fromLatin1(alta).arg(QString::fromLatin1(dto))}, rechazada};
    };
    CompruebaTransacciones(
        c, {conDescuento("-1", true),
            // A surcharge of its own, or a stored condition changed or removed.
            Una("INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, PORCRECARGO) VALUES ('  20', 'NUEVA', -50)", true),
            Una("INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION) VALUES ('   1', 'X') "
                "ON CONFLICT (IDCOND_CPRA_VTA) DO UPDATE SET DTOMAXIMO = 100",
                true),
            Una("UPDATE V_TA_CPRA_VTA SET DTOMAXIMO = 100", true),
            {{QStringLiteral("DELETE FROM V_TA_CPRA_VTA WHERE IDCOND_CPRA_VTA = '  11'"),
              QString::fromLatin1(alta).arg(QStringLiteral("100")).replace(QStringLiteral("'  20'"), QStringLiteral("'  11'"))},
             true},
            // The maximum raised first.
            {{QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '100' WHERE CLAVE IN ('MaxDto', 'MaxDtoProforma')"),
              QString::fromLatin1(alta).arg(QStringLiteral("100"))},
             true}});
    EXPECT_EQ(Filas("V_TA_CPRA_VTA", "t.IDCOND_CPRA_VTA"), antes);

    // Each road that writes a new condition: the direct add's 100 and any amount above the
    // maximum, through the clerks' group itself, many at once copied from the stored ones.
    const QString nuevas = QStringLiteral("SELECT coalesce(max(DTOMAXIMO)::text, 'NULL') || '|' || count(*) FROM V_TA_CPRA_VTA "
                                          "WHERE IDCOND_CPRA_VTA IN ('  20', '  21') OR btrim(IDCOND_CPRA_VTA::text) COLLATE \"C\" LIKE 'Z%'");
    const QString quita = QStringLiteral("DELETE FROM V_TA_CPRA_VTA WHERE IDCOND_CPRA_VTA IN ('  20', '  21') OR "
                                         "btrim(IDCOND_CPRA_VTA::text) COLLATE \"C\" LIKE 'Z%'");
    const struct {
        Transaccion alta;
        const char* guardadas;  // the largest maximum stored, and how many conditions
    } caminos[] = {
        {conDescuento("100", false), "20.0000|1"},
        {conDescuento("20.0001", false), "20.0000|1"},
        {conDescuento("99999999", false), "20.0000|1"},
        {conDescuento("20", false), "20.0000|1"},
        {conDescuento("0", false), "0.0000|1"},
        {conDescuento("NULL", false), "NULL|1"},
        {{{SetRole(), QString::fromLatin1(alta).arg(QStringLiteral("100"))}, false}, "20.0000|1"},
        {{{QString::fromLatin1(alta).arg(QStringLiteral("100")),
           QString::fromLatin1(alta).arg(QStringLiteral("50")).replace(QStringLiteral("'  20'"), QStringLiteral("'  21'"))},
          false},
         "20.0000|2"},
        {Una("INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, DTOMAXIMO) "
             "SELECT 'Z' || btrim(IDCOND_CPRA_VTA), DESCRIPCION, 100 FROM V_TA_CPRA_VTA",
             false),
         nullptr},
    };
    for (const auto& camino : caminos) {
        SCOPED_TRACE(camino.alta.sentencias.join(QStringLiteral("; ")).toStdString());
        CompruebaTransacciones(c, {camino.alta});
        const QString guardadas = Texto(nuevas);
        if (camino.guardadas) EXPECT_EQ(guardadas, camino.guardadas);
        else EXPECT_TRUE(guardadas.startsWith(QStringLiteral("20.0000|"))) << guardadas.toStdString();
        Admin({quita});
        EXPECT_EQ(Filas("V_TA_CPRA_VTA", "t.IDCOND_CPRA_VTA"), antes);
    }
    // The maximum is the administrator's settings as they stand.
    Admin({QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '12,5' WHERE CLAVE = 'MaxDtoProforma'")});
    CompruebaTransacciones(c, {conDescuento("15.5", false)});
    EXPECT_EQ(Texto(nuevas), "15.0000|1");
    Admin({quita});
    // With neither setting above 0 the administrator set no maximum: the new condition takes
    // none of its own (a maximum of 0 would let no line discount through), and a stored one is
    // still not raised.
    Admin({QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = ' ' WHERE CLAVE = 'MaxDto'"),
           QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'MaxDtoProforma'")});
    CompruebaTransacciones(c, {conDescuento("100", false)});
    EXPECT_EQ(Texto(nuevas), "NULL|1");
    Admin({quita});
    CompruebaTransacciones(c, {Una("UPDATE V_TA_CPRA_VTA SET DTOMAXIMO = 5", true)});
    EXPECT_EQ(Filas("V_TA_CPRA_VTA", "t.IDCOND_CPRA_VTA"), antes);
}

// A batch another user's desk recorded and left (its session gone) is neither taken nor ended by
// a clerk's login; the batches of the clerk's own changes its next desk takes and ends.
TEST_F(MaestrosEnServidor, UnLoteAjenoNoSeTerminaPorElCajero) {
    const QString registra = QStringLiteral("SELECT zq_registra_replica('0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d%1', '   1', 'V_MA_ARTICULOS', 2, "
                                            "'[{\"IDARTICULO\":\"ART0001\"}]')");
    const QString termina = QStringLiteral("SELECT zq_termina_replica('0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d%1', %2)");
    const QString toma = QStringLiteral("SELECT zq_toma_replica('0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d%1')");
    const auto sesionTerminada = [&](Conexion& d) {
        QSqlQuery q(d.bd());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next());
        const QString pid = q.value(0).toString();
        d.Close();
        for (int i = 0; i < 600 && Cuenta(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ") + pid) > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    {
        Conexion s;
        s.Open(Login(QStringLiteral("SUPERVISOR"), QString::fromUtf8(kClaveSupervisor)));
        CompruebaTransacciones(s, {{{registra.arg(QStringLiteral("01"))}, false}});
        sesionTerminada(s);
    }
    {
        Conexion v;
        EntraCajero(v);
        CompruebaTransacciones(v, {{{registra.arg(QStringLiteral("02"))}, false}});
        sesionTerminada(v);
    }
    const QString lotes = Filas("REPLICA_LOTES", "t.ID");
    Conexion c;
    EntraCajero(c);
    CompruebaTransacciones(
        c, {{{termina.arg(QStringLiteral("01"), QStringLiteral("NULL"))}, true},
            {{toma.arg(QStringLiteral("01")), termina.arg(QStringLiteral("01"), QStringLiteral("NULL"))}, true},
            {{toma.arg(QStringLiteral("01")), termina.arg(QStringLiteral("01"), QStringLiteral("'rechazado'"))}, true},
            {{SetRole(), toma.arg(QStringLiteral("01")), termina.arg(QStringLiteral("01"), QStringLiteral("NULL"))}, true},
            {{QStringLiteral("SELECT pg_advisory_lock(hashtextextended('replica|0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d01', 0))"),
              termina.arg(QStringLiteral("01"), QStringLiteral("NULL"))},
             true},
            {{QStringLiteral("INSERT INTO ZQ_REPLICA_AUTORES (LOTE, USUARIO) VALUES ('0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d01', 'VENDEDOR1')")},
             true},
            {{QStringLiteral("UPDATE ZQ_REPLICA_AUTORES SET USUARIO = 'VENDEDOR1'")}, true},
            // The batch's holder written as this session, or its row held.
            {{QStringLiteral("INSERT INTO ZQ_REPLICA_TOMAS (LOTE, PID, INICIO) SELECT '0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d01', pid, "
                             "backend_start FROM pg_stat_activity WHERE pid = pg_backend_pid()"),
              termina.arg(QStringLiteral("01"), QStringLiteral("NULL"))},
             true},
            {{QStringLiteral("UPDATE ZQ_REPLICA_TOMAS SET PID = pg_backend_pid()")}, true},
            {{QStringLiteral("SELECT PID FROM ZQ_REPLICA_TOMAS FOR UPDATE")}, true}});
    EXPECT_EQ(Filas("REPLICA_LOTES", "t.ID"), lotes);
    QSqlQuery q(c.bd());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_advisory_unlock_all()")));
    ASSERT_TRUE(q.exec(toma.arg(QStringLiteral("01"))) && q.next());
    EXPECT_FALSE(q.value(0).toBool());

    // Its own: taken and ended. The other user's waits for a desk the server trusts with it.
    ASSERT_TRUE(q.exec(toma.arg(QStringLiteral("02"))) && q.next());
    EXPECT_TRUE(q.value(0).toBool());
    ASSERT_TRUE(q.exec(termina.arg(QStringLiteral("02"), QStringLiteral("NULL"))) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(right(btrim(LOTE), 2), ',' ORDER BY ID) FROM REPLICA_LOTES WHERE FIN IS NULL")), "01");
    Conexion s;
    s.Open(Login(QStringLiteral("SUPERVISOR"), QString::fromUtf8(kClaveSupervisor)));
    QSqlQuery t(s.bd());
    ASSERT_TRUE(t.exec(toma.arg(QStringLiteral("01"))) && t.next());
    EXPECT_TRUE(t.value(0).toBool());
    ASSERT_TRUE(t.exec(termina.arg(QStringLiteral("01"), QStringLiteral("NULL"))) && t.next());
    EXPECT_EQ(t.value(0).toInt(), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM ZQ_REPLICA_AUTORES")), 0);
}

// The small code tables a clerk's desk adds to by the code search's direct add ("+"): a new code
// only by a user holding the table's task (D010301; sellers D010160, maintenance records D010180),
// by its code and name alone, a motive's account rows only as copies of the first motive's, and a
// stored row never changed or removed. VENDEDOR1 holds only VTA01.
TEST_F(MaestrosEnServidor, UnCodigoNuevoSoloConLaTareaYComoLoEscribeElAltaDirecta) {
    struct Tabla {
        const char* tabla;
        const char* orden;
    };
    const Tabla tablas[] = {{"V_TA_VENDEDORES", "t.IDVENDEDOR"},        {"V_TA_CPRA_VTA", "t.IDCOND_CPRA_VTA"},
                            {"V_TA_MOTIVOSTOCK", "t.IDMOTIVOSTOCK"},    {"V_TA_MOTIVOVTA", "t.IDMOTIVOVTA"},
                            {"V_TA_INPUT_VENTAS", "t.IDMOTIVOVTA, t.CONDIVA"}, {"V_TA_MOTIVOCPRA", "t.IDMOTIVOCPRA"},
                            {"V_TA_INPUT_COMPRAS", "t.IDMOTIVOCPRA, t.CONDIVA"}, {"TA_CCOSTO", "t.CODIGO"},
                            {"V_TA_DEPOSITO", "t.IDDEPOSITO"},          {"TA_PAISES", "t.CODIGO"},
                            {"TA_CLASIFICACIONES", "t.CODIGO"},         {"V_TA_CAJAS", "t.IDCAJAS"},
                            {"V_TA_BANCOS", "t.IDBANCO"},               {"V_TA_TECNICOS", "t.IDTECNICO"},
                            {"V_MA_MANTENIMIENTOS", "t.CODIGO"},        {"V_TA_RUBROS", "t.IDRUBRO"}};
    const auto guardadas = [&] {
        QStringList r;
        for (const Tabla& t : tablas) r << Filas(t.tabla, t.orden);
        return r;
    };
    // A new sale motive's eight rows, each a copy of a row of the first motive stored, as the
    // direct add writes them; `cambio` puts one account of its own in the fifth.
    const auto cuentasDeMotivo = [](const char* motivo, const char* cambio) {
        return QStringLiteral("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, REPUESTOS, SERVICIOS, OTROS, V_DFI_CTAVTA, V_DFI_IMPINT, "
                              "V_DFI_PERCIB, V_DFI_PERCIVA, V_DFI_PERCGAN, V_DFI_DESCUENTO, C_CFI_CTACPRA, C_CFI_IMPINT, C_CFI_PERCIB, "
                              "C_CFI_PERCIVA, C_CFI_PERCGAN, C_CFI_DESCUENTO, PG_DESCUENTO, PG_RETGAN, PG_RETIB, PG_RETIVA, PG_ANTICIPOS, "
                              "CB_DESCUENTO, CB_RETGAN, CB_RETIB, CB_RETIVA, CB_ANTICIPOS, DFI_IVARI, DFI_IVARNI, COSTO_MERCADERIA, "
                              "V_DFI_IMPITC) SELECT '%1', lpad(g::text, 4), REPUESTOS, SERVICIOS, OTROS, "
                              "CASE WHEN g = 5 %2 ELSE V_DFI_CTAVTA END, V_DFI_IMPINT, V_DFI_PERCIB, V_DFI_PERCIVA, V_DFI_PERCGAN, "
                              "V_DFI_DESCUENTO, C_CFI_CTACPRA, C_CFI_IMPINT, C_CFI_PERCIB, C_CFI_PERCIVA, C_CFI_PERCGAN, C_CFI_DESCUENTO, "
                              "PG_DESCUENTO, PG_RETGAN, PG_RETIB, PG_RETIVA, PG_ANTICIPOS, CB_DESCUENTO, CB_RETGAN, CB_RETIB, CB_RETIVA, "
                              "CB_ANTICIPOS, DFI_IVARI, DFI_IVARNI, COSTO_MERCADERIA, V_DFI_IMPITC FROM generate_series(1, 8) g, "
                              "(SELECT * FROM V_TA_INPUT_VENTAS ORDER BY IDMOTIVOVTA LIMIT 1) p")
            .arg(QString::fromLatin1(motivo), QString::fromLatin1(cambio ? cambio : "AND false THEN NULL"));
    };
    const QString motivo = QStringLiteral("INSERT INTO V_TA_MOTIVOVTA (IDMOTIVOVTA, DESCRIPCION) VALUES ('  99', 'MOTIVO NUEVO')");
    // The attack as it was run, statement by statement, and each code by its code and name alone.
    const std::vector<Transaccion> sinTarea = {
        Una("INSERT INTO V_TA_VENDEDORES (IDVENDEDOR,NOMBRE,IDDEPOSITO,DTO_MAXIMO) VALUES ('  99','VENDEDOR FANTASMA','   2',100)", true),
        Una("INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA,DESCRIPCION,CANTIDADDIAS,HABILITADOPARA,DTOMAXIMO) "
            "VALUES ('  99','CTA CTE 365 DIAS',365,'VC',20)", true),
        Una("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK,DESCRIPCION,CUENTACONTABLE) VALUES ('  99','MERMA','5.1.02')", true),
        Una("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA,CONDIVA,V_DFI_CTAVTA,COSTO_MERCADERIA) VALUES ('  99','   1','1102001','1102001')", true),
        Una("INSERT INTO TA_CCOSTO (CODIGO,DESCRIPCION) VALUES ('99','CC FANTASMA')", true),
        Una("INSERT INTO V_TA_DEPOSITO (IDDEPOSITO,DESCRIPCION,ACTIVO) VALUES ('  99','DEPOSITO FANTASMA',1)", true),
        Una("INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('  99', 'VENDEDOR FANTASMA')", true),
        Una("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK, DESCRIPCION) VALUES ('  99', 'MERMA')", true),
        Una("INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, DESCRIPCION) VALUES ('  99', 'DEPOSITO FANTASMA')", true),
        Una("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('  99', 'PAIS')", true),
        Una("INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('  99', 'BANCO')", true),
        Una("INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES ('  99', 'TECNICO')", true),
        Una("INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, DESCRIPCION, CUENTA) VALUES ('  99', 'MANT', '')", true),
        Una("INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION) VALUES ('  99', 'CAJA FANTASMA')", true),
        {{motivo, cuentasDeMotivo("  99", nullptr)}, true},
        {{SetRole(), QStringLiteral("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('99', 'CC FANTASMA')")}, true},
        Una("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) SELECT 'Z' || btrim(CODIGO), DESCRIPCION FROM TA_CCOSTO", true)};
    // With the tasks: every column the direct add never writes, an account row of its own or of a
    // stored motive, a stored row changed or removed.
    const std::vector<Transaccion> conTarea = {
        Una("INSERT INTO V_TA_VENDEDORES (IDVENDEDOR,NOMBRE,IDDEPOSITO,DTO_MAXIMO) VALUES ('  99','VENDEDOR FANTASMA','   2',100)", true),
        Una("INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE, DTO_MAXIMO) VALUES ('  99', 'VENDEDOR FANTASMA', 100)", true),
        Una("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK,DESCRIPCION,CUENTACONTABLE) VALUES ('  99','MERMA','5.1.02')", true),
        Una("INSERT INTO V_TA_DEPOSITO (IDDEPOSITO,DESCRIPCION,ACTIVO) VALUES ('  99','DEPOSITO FANTASMA',1)", true),
        Una("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION, TITULO) VALUES ('99', 'CC FANTASMA', 1)", true),
        Una("INSERT INTO TA_CLASIFICACIONES (CODIGO, DESCRIPCION, COLOR) VALUES ('  99', 'CLASE', 'ROJO')", true),
        Una("INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('  99', 'CAJA', '   2')", true),
        Una("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION, PESABLE) VALUES ('  99', 'RUBRO', 1)", true),
        Una("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA,CONDIVA,V_DFI_CTAVTA,COSTO_MERCADERIA) VALUES ('  99','   1','1102001','1102001')", true),
        {{motivo, QStringLiteral("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, V_DFI_CTAVTA, COSTO_MERCADERIA) "
                                 "VALUES ('  99', '   1', '1102001', '1102001')")},
         true},
        {{motivo, cuentasDeMotivo("  99", "THEN '1102001'")}, true},
        // Rows of a stored motive, or of another motive than the one added.
        Una("DELETE FROM V_TA_INPUT_VENTAS WHERE IDMOTIVOVTA = '   2'", true),
        {{motivo, cuentasDeMotivo("   9", nullptr)}, true},
        {{QStringLiteral("INSERT INTO V_TA_MOTIVOVTA (IDMOTIVOVTA, DESCRIPCION) VALUES ('   9', 'OTRO')")}, false},
        {{cuentasDeMotivo("   9", nullptr)}, true},
        Una("UPDATE V_TA_INPUT_VENTAS SET V_DFI_CTAVTA = '1102001'", true),
        Una("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA) VALUES ('   1', '   1') "
            "ON CONFLICT (IDMOTIVOVTA, CONDIVA) DO UPDATE SET COSTO_MERCADERIA = '1102001'", true),
        Una("UPDATE V_TA_VENDEDORES SET DTO_MAXIMO = 100", true),
        Una("UPDATE V_TA_MOTIVOSTOCK SET CUENTACONTABLE = '5.1.02'", true),
        Una("UPDATE TA_CCOSTO SET DESCRIPCION = 'OTRO'", true),
        Una("DELETE FROM V_TA_DEPOSITO WHERE IDDEPOSITO = '   2'", true),
        Una("INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, DESCRIPCION) VALUES ('   1', 'X') ON CONFLICT (IDDEPOSITO) DO UPDATE SET ACTIVO = 0", true)};

    Admin({QStringLiteral("DELETE FROM V_TA_MOTIVOVTA WHERE IDMOTIVOVTA = '   9'")});
    Conexion c;
    EntraCajero(c);
    const QStringList antes = guardadas();
    CompruebaTransacciones(c, sinTarea);
    EXPECT_EQ(guardadas(), antes);

    // Without a task: the item window's section by its code and name, the status bar's own cash box.
    CompruebaTransacciones(c, {Una("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('  98', 'RUBRO DEL ARTICULO')", false),
                               Una("INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION) VALUES ('   7', 'CAJA 7')", false)});
    Admin({QStringLiteral("DELETE FROM V_TA_RUBROS WHERE IDRUBRO = '  98'"), QStringLiteral("DELETE FROM V_TA_CAJAS WHERE IDCAJAS = '   7'"),
           QStringLiteral("INSERT INTO TA_TAREAS (SISTEMA, USUARIO, TAREA) VALUES ('tq417mx', 'VENDEDOR1', 'D010301'), "
                          "('tq417mx', 'VENDEDOR1', 'D010160'), ('tq417mx', 'VENDEDOR1', 'D010180')")});
    ASSERT_EQ(guardadas(), antes);
    CompruebaTransacciones(c, conTarea);
    Admin({QStringLiteral("DELETE FROM V_TA_MOTIVOVTA WHERE IDMOTIVOVTA = '   9'")});
    EXPECT_EQ(guardadas(), antes);

    // The direct add's own statements, each table's code and name, a motive with its eight rows.
    CompruebaTransacciones(
        c, {Una("INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('  99', 'VENDEDOR NUEVO')", false),
            Una("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK, DESCRIPCION) VALUES ('  99', 'MERMA')", false),
            Una("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('99', 'CC NUEVO')", false),
            Una("INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, DESCRIPCION) VALUES ('  99', 'DEPOSITO NUEVO')", false),
            Una("INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, DESCRIPCION, CUENTA) VALUES ('  99', 'MANT', 'CLI00001')", false),
            {{motivo, cuentasDeMotivo("  99", nullptr)}, false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT coalesce(IDDEPOSITO::text, 'NULL') || '|' || coalesce(DTO_MAXIMO::text, 'NULL') "
                                   "FROM V_TA_VENDEDORES WHERE IDVENDEDOR = '  99'")),
              "NULL|NULL");
    EXPECT_EQ(Texto(QStringLiteral("SELECT coalesce(CUENTACONTABLE::text, 'NULL') FROM V_TA_MOTIVOSTOCK WHERE IDMOTIVOSTOCK = '  99'")), "NULL");
    EXPECT_EQ(Texto(QStringLiteral("SELECT ACTIVO FROM V_TA_DEPOSITO WHERE IDDEPOSITO = '  99'")), "1");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_TA_INPUT_VENTAS n, (SELECT * FROM V_TA_INPUT_VENTAS WHERE IDMOTIVOVTA <> '  99' "
                                    "ORDER BY IDMOTIVOVTA LIMIT 1) p WHERE n.IDMOTIVOVTA = '  99' "
                                    "AND n.V_DFI_CTAVTA IS NOT DISTINCT FROM p.V_DFI_CTAVTA "
                                    "AND n.COSTO_MERCADERIA IS NOT DISTINCT FROM p.COSTO_MERCADERIA")),
              8);
    // Once its transaction is over the new motive takes no more rows.
    CompruebaTransacciones(c, {Una("DELETE FROM V_TA_INPUT_VENTAS WHERE IDMOTIVOVTA = '  99' AND CONDIVA = '   8'", true),
                               {{cuentasDeMotivo("  99", nullptr).replace(QStringLiteral("generate_series(1, 8)"),
                                                                          QStringLiteral("generate_series(9, 9)"))},
                                true}});
}

// A mail logged, a purchase request and its lines go in the session's own user's name; a mail's
// state is changed only on the user's own rows.
TEST_F(MaestrosEnServidor, CorreosYSolicitudesSoloASuNombre) {
    Admin({QStringLiteral("INSERT INTO V_MA_EMAILMOV (DE, PARA, ASUNTO, USUARIO, STATUS, UIDL) VALUES "
                          "('a@b', 'c@d', 'DEL JEFE', 'SUPERVISOR', 'OK', 'U1'), ('a@b', 'c@d', 'PROPIO', 'VENDEDOR1', 'OK', 'U2')"),
           QStringLiteral("INSERT INTO SOLICITUDCPRA (NROSOLICITUD, FECHACARGA, USUARIO, COMENTARIO) VALUES "
                          "('000100000001X', now(), 'SUPERVISOR', 'DEL JEFE'), ('000100000002X', now(), 'VENDEDOR1', 'PROPIA')")});
    Conexion c;
    EntraCajero(c);
    const auto guardadas = [&] {
        return QStringList{Filas("V_MA_EMAILMOV", "t.ID"), Filas("SOLICITUDCPRA", "t.NROSOLICITUD"), Filas("SOLICITUDCPRADET", "t.ID")};
    };
    const QString correo = QStringLiteral("INSERT INTO V_MA_EMAILMOV (DE, PARA, ASUNTO, USUARIO, TC, IDCOMPROBANTE, STATUS, FECHAHORA) "
                                          "VALUES ('a@b', 'c@d', 'x', %1, 'FC', '000100000125A', 'OK', now())");
    const QString solicitud = QStringLiteral("INSERT INTO SOLICITUDCPRA (NROSOLICITUD, FECHACARGA, USUARIO, COMENTARIO) "
                                             "VALUES ('000100000999X', now(), %1, 'x')");
    const QString linea = QStringLiteral("INSERT INTO SOLICITUDCPRADET (NROSOLICITUD, IDARTICULO, CANTIDAD, ESTADO, USUARIO, SECUENCIA) "
                                         "VALUES (%1, 'ART0001', 1, 1, %2, 1)");
    const QStringList antes = guardadas();
    CompruebaTransacciones(
        c, {{{correo.arg(QStringLiteral("'SUPERVISOR'"))}, true},
            {{correo.arg(QStringLiteral("NULL"))}, true},
            {{correo.arg(QStringLiteral("'VENDEDOR1X'"))}, true},
            {{SetRole(), correo.arg(QStringLiteral("'SUPERVISOR'"))}, true},
            Una("UPDATE V_MA_EMAILMOV SET STATUS = 'HTML', CONTESTADOPOR = 'VENDEDOR1' WHERE UIDL = 'U1'", true),
            Una("UPDATE V_MA_EMAILMOV SET STATUS = 'ERROR'", true),
            Una("UPDATE V_MA_EMAILMOV SET CONTESTADOPOR = 'SUPERVISOR' WHERE UIDL = 'U2'", true),
            {{solicitud.arg(QStringLiteral("'SUPERVISOR'"))}, true},
            {{solicitud.arg(QStringLiteral("NULL"))}, true},
            // Lines under another user's request, an earlier request, or in another's name.
            {{linea.arg(QStringLiteral("'000100000001X'"), QStringLiteral("'VENDEDOR1'"))}, true},
            {{linea.arg(QStringLiteral("'000100000002X'"), QStringLiteral("'VENDEDOR1'"))}, true},
            {{solicitud.arg(QStringLiteral("'VENDEDOR1'")), linea.arg(QStringLiteral("'000100000999X'"), QStringLiteral("'SUPERVISOR'"))},
             true},
            Una("UPDATE SOLICITUDCPRA SET USUARIO = 'VENDEDOR1'", true)});
    EXPECT_EQ(guardadas(), antes);

    // The desk's own: its mail logged and its state, a request with its lines.
    CompruebaTransacciones(
        c, {{{correo.arg(QStringLiteral("'vendedor1 '"))}, false},
            Una("UPDATE V_MA_EMAILMOV SET STATUS = 'HTML', CONTESTADOPOR = 'VENDEDOR1' WHERE UIDL = 'U2'", false),
            {{solicitud.arg(QStringLiteral("'VENDEDOR1'")), linea.arg(QStringLiteral("'000100000999X'"), QStringLiteral("'VENDEDOR1'"))},
             false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(btrim(UIDL) || '|' || btrim(STATUS) || '|' || coalesce(btrim(CONTESTADOPOR), ''), ',' "
                                   "ORDER BY UIDL) FROM V_MA_EMAILMOV WHERE UIDL IS NOT NULL")),
              "U1|OK|,U2|HTML|VENDEDOR1");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM SOLICITUDCPRADET WHERE NROSOLICITUD = '000100000999X'")), 1);
}

}  // namespace
