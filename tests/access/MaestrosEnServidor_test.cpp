// What a sale takes from the master tables, tried on a clerk's own login (VENDEDOR1 of a company
// made by the creation command): an article's family and its unit equivalences change only with
// the price right (audited), a new family takes no margin floor, a sale condition's maximum
// discount stays within the administrator's (a new one that asks for more is stored with it), and
// a batch another user's desk left is not ended on a clerk's word. Every other road is refused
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

// The demo's administrator allows 15% ("MaxDto") and 20% on proformas ("MaxDtoProforma"): a new
// sale condition allows at most 20, whatever it asks for and by whatever road it is written; a
// stored one is not changed, and none takes a surcharge of its own.
TEST_F(MaestrosEnServidor, UnaCondicionDeVentaDentroDelMaximoDelAdministrador) {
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

}  // namespace
