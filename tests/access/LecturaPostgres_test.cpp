// On the shared server a statement's rows come straight from the client library: each value must
// reach the program as the Qt driver gave it (type, null, value, dates read from text), and a
// failing statement must give the driver's error, number and text.
#include <libpq-fe.h>

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <functional>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "common/BaseDePrueba.h"

namespace {

class LecturaPostgres : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped()) return;
        if (!EnPostgres()) GTEST_SKIP() << "only the server reads through its client library";
    }
    // The rows of the statement as the driver reads them, each value then read as the connection does.
    QVector<QVector<QVariant>> PorElControlador(const QString& sql, QStringList& campos) {
        QSqlQuery q(db->gCnn().bd());
        q.setForwardOnly(true);
        EXPECT_TRUE(q.exec(sql)) << qPrintable(q.lastError().text());
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) campos << r.fieldName(i);
        QVector<QVector<QVariant>> filas;
        while (q.next()) {
            QVector<QVariant> fila;
            for (int i = 0; i < r.count(); ++i) fila << NormalizaValorLeido(q.value(i));
            filas << fila;
        }
        return filas;
    }
};

TEST_F(LecturaPostgres, CadaTipoLlegaComoLoDabaElControlador) {
    struct Caso {
        const char* expresion;
    };
    const Caso casos[] = {
        {"1::smallint"}, {"(-2147483648)::integer"}, {"9007199254740993::bigint"}, {"-5::bigint"}, {"1234.5678::numeric(19,4)"},
        {"-0.0001::numeric(19,4)"}, {"2.5::float8"}, {"'NaN'::float8"}, {"'Infinity'::float8"}, {"1.25::real"}, {"true"},
        {"false"}, {"TIMESTAMP '2026-03-04 05:06:07.123'"}, {"TIMESTAMP '2026-03-04 00:00:00'"},
        {"TIMESTAMPTZ '2026-03-04 05:06:07+03'"}, {"DATE '2021-07-01'"}, {"TIME '05:06:07'"}, {"'texto con ñ y ''comillas'''"},
        {"'2026-03-04'::text"}, {"'04/03/2026'::text"}, {"'  A  '::bpchar"}, {"'\\x00ff41'::bytea"}, {"NULL::integer"},
        {"NULL::bigint"}, {"NULL::numeric"}, {"NULL::timestamp"}, {"NULL::date"}, {"NULL::text"}, {"NULL::boolean"},
        {"NULL::bytea"}, {"''::text"}, {"26::oid"},
        // Decimals read by hand and those left to the full reading (too many digits or decimals).
        {"0.00::numeric(14,2)"}, {"125.00::numeric(14,2)"}, {"-7.10::numeric(14,2)"}, {"0.1::numeric(30,25)"},
        {"9007199254740993.5::numeric"}, {"123456789012345678901.25::numeric"}, {"1e300::float8"}, {"-1.5e-7::float8"},
        {"'NaN'::numeric"},
    };
    for (const Caso& c : casos) {
        const QString sql = QStringLiteral("SELECT %1 AS valor, 7 AS otro").arg(QString::fromUtf8(c.expresion));
        QStringList campos;
        const auto esperadas = PorElControlador(sql, campos);
        Recordset rs = db->gCnn().Execute(sql);
        ASSERT_EQ(rs.Campos(), campos) << c.expresion;
        ASSERT_EQ(rs.RecordCount(), esperadas.size()) << c.expresion;
        const QVariant leido = rs.Campo(0);
        const QVariant esperado = esperadas[0][0];
        EXPECT_EQ(leido.typeId(), esperado.typeId()) << c.expresion;
        EXPECT_EQ(leido.isNull(), esperado.isNull()) << c.expresion;
        if (esperado.typeId() == QMetaType::Double && std::isnan(esperado.toDouble()))
            EXPECT_TRUE(std::isnan(leido.toDouble())) << c.expresion;
        else
            EXPECT_EQ(leido, esperado) << c.expresion << " " << qPrintable(leido.toString()) << " / "
                                       << qPrintable(esperado.toString());
        if (esperado.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(leido.toDateTime().timeSpec(), esperado.toDateTime().timeSpec()) << c.expresion;
        // As the engine wrote it, where that is plainer: the same value.
        const ValorCrudo crudo = rs.Crudo(0);
        switch (crudo.clase) {
            case ValorCrudo::Nulo: EXPECT_TRUE(esperado.isNull()) << c.expresion; break;
            case ValorCrudo::Entero: EXPECT_EQ(QString::fromLatin1(crudo.cifras), esperado.toString()) << c.expresion; break;
            case ValorCrudo::Real:
                ASSERT_EQ(esperado.typeId(), QMetaType::Double) << c.expresion;
                if (std::isnan(esperado.toDouble())) EXPECT_TRUE(std::isnan(crudo.real)) << c.expresion;
                else EXPECT_EQ(std::signbit(crudo.real), std::signbit(esperado.toDouble())) << c.expresion;
                if (!std::isnan(esperado.toDouble())) EXPECT_EQ(crudo.real, esperado.toDouble()) << c.expresion;
                break;
            case ValorCrudo::Texto:
                EXPECT_EQ(esperado.typeId(), QMetaType::QString) << c.expresion;
                EXPECT_EQ(crudo.texto, esperado.toString()) << c.expresion;
                break;
            case ValorCrudo::Fecha:
                // A date without a zone, or a text that reads as one: the value's day and time.
                if (esperado.typeId() == QMetaType::QDate) {
                    EXPECT_EQ(crudo.dia, esperado.toDate()) << c.expresion;
                    EXPECT_EQ(crudo.hora, QTime(0, 0)) << c.expresion;
                } else {
                    ASSERT_EQ(esperado.typeId(), QMetaType::QDateTime) << c.expresion;
                    EXPECT_EQ(crudo.dia, esperado.toDateTime().date()) << c.expresion;
                    EXPECT_EQ(crudo.hora, esperado.toDateTime().time()) << c.expresion;
                }
                break;
            case ValorCrudo::Otro:
                // Only what has no plainer form: a timestamp with a zone, flags, bytes.
                EXPECT_TRUE(esperado.typeId() != QMetaType::Int && esperado.typeId() != QMetaType::Double) << c.expresion;
                break;
        }
    }
}

// Two settings the desk itself keeps (the field colours), so that it may change them too.
TEST_F(LecturaPostgres, VariasFilasYTablasDelEsquema) {
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'CFONDO', 'a', NULL)"));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'CLETRA', '01/02/2024', 'x')"));
    const QString sql = QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE CLAVE IN ('CFONDO', 'CLETRA') ORDER BY CLAVE");
    QStringList campos;
    const auto esperadas = PorElControlador(sql, campos);
    Recordset rs = db->gCnn().Execute(sql);
    // The "*" columns as the schema writes them, not in the server's small letters.
    QStringList mayusculas;
    for (const QString& c : campos) mayusculas << c.toUpper();
    ASSERT_EQ(rs.Campos(), mayusculas);
    ASSERT_EQ(rs.RecordCount(), 2);
    for (int f = 0; !rs.Eof(); rs.MoveNext(), ++f)
        for (int c = 0; c < campos.size(); ++c) {
            EXPECT_EQ(rs.Campo(c), esperadas[f][c]) << qPrintable(campos[c]);
            EXPECT_EQ(rs.Campo(c).typeId(), esperadas[f][c].typeId()) << qPrintable(campos[c]);
        }
    // A statement without rows tells how many it changed.
    long long afectadas = 0;
    db->gCnn().Execute(QStringLiteral("UPDATE TA_CONFIGURACION SET VALORAUX = 'y' WHERE CLAVE IN ('CFONDO', 'CLETRA')"), &afectadas);
    EXPECT_EQ(afectadas, 2);
}

TEST_F(LecturaPostgres, UnErrorEsElDelControlador) {
    const char* sentencias[] = {"SELECT 1/0", "SELECT * FROM NO_EXISTE_ESTA_TABLA", "SELECT CAST('x' AS integer)",
                                "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', NULL, 'v')"};
    for (const char* s : sentencias) {
        const QString sql = QString::fromUtf8(s);
        QSqlQuery q(db->gCnn().bd());
        q.setForwardOnly(true);
        ASSERT_FALSE(q.exec(sql)) << s;
        const ErrorBD esperado = MapeaErrorMotor(q.lastError(), Motor::Postgres);
        const auto falla = [&](const char* donde) {
            try {
                db->gCnn().Execute(sql);
                ADD_FAILURE() << s << " did not fail " << donde;
            } catch (const ExcepcionBD& e) {
                EXPECT_EQ(e.error.Number, esperado.Number) << s << donde;
                EXPECT_EQ(e.error.NativeError, esperado.NativeError) << s << donde;
                EXPECT_EQ(e.error.SQLState, esperado.SQLState) << s << donde;
                EXPECT_EQ(e.error.Description, esperado.Description) << s << donde;
            }
        };
        falla("");
        // The connection is usable after the failure.
        EXPECT_EQ(db->gCnn().Execute(QStringLiteral("SELECT 5 AS cinco")).Campo(0).toInt(), 5) << s;
        // Inside a transaction a read travels with its savepoint: its error reads the same.
        if (!sql.startsWith(QLatin1String("SELECT"))) continue;
        GuardaTransaccion guarda(db->gCnn());
        falla(" in a transaction");
    }
}

// The server's full report comes down to its primary message, whichever way it came.
TEST(MensajePrimarioPostgres, DelInformeCompletoQuedaElPrimario) {
    struct Caso {
        const char* texto;
        const char* sqlstate;
        const char* primario;
    };
    const Caso casos[] = {
        {"ERROR:  division by zero\n(22012)", "22012", "division by zero"},
        {"ERROR:  La tabla \"X\" no tiene filas provisionales.\nCONTEXT:  PL/pgSQL function zq_renombra_provisionales(text,text,text,text) "
         "line 7 at RAISE\n(22023)",
         "22023", "La tabla \"X\" no tiene filas provisionales."},
        {"ERROR:  Sin stock\nDETAIL:  Quedan 0.\nHINT:  Reponga.\nCONTEXT:  PL/pgSQL function f() line 3 at RAISE\nSQL statement "
         "\"SELECT g()\"\nPL/pgSQL function g() line 2 at PERFORM\n",
         "P0001", "Sin stock"},
        {"ERROR:  relation \"no_existe\" does not exist\nLINE 1: SELECT * FROM no_existe\n                      ^\n(42P01)", "42P01",
         "relation \"no_existe\" does not exist"},
        // A message of several lines of its own keeps them; a line of it that is no field stays.
        {"ERROR:  Primera línea\nsegunda: con dos puntos\nCONTEXT:  x\n(P0001)", "P0001", "Primera línea\nsegunda: con dos puntos"},
        // The primary message alone, as the savepoint road gives it: as it is.
        {"duplicate key value violates unique constraint \"pk\"", "23505", "duplicate key value violates unique constraint \"pk\""},
        // Another SQLSTATE in brackets at the end belongs to the message.
        {"ERROR:  valor (12345)\n(P0001)", "P0001", "valor (12345)"},
        {"ERROR:  valor (12345)", "P0001", "valor (12345)"},
    };
    for (const Caso& c : casos) {
        const ErrorBD e = MapeaErrorPostgres(QString::fromLatin1(c.sqlstate), QString::fromUtf8(c.texto));
        EXPECT_EQ(e.Description, QString::fromUtf8(c.primario)) << c.texto;
        EXPECT_EQ(e.SQLState, QString::fromLatin1(c.sqlstate)) << c.texto;
    }
}

// A statement sent as a call of a server function that raises gives the function's primary
// message and SQLSTATE, as any other statement, on every road: alone, in a transaction, in a
// list run in order (as the save sends the renaming of the rows sent ahead) and in a text of
// several statements the driver runs.
TEST_F(LecturaPostgres, UnaFuncionQueFallaDaSuMensajePrimario) {
    // As the server takes it: the program's own statement path reads no function bodies.
    const auto crea = [&](const QString& sql) {
        QSqlQuery q(ConexionFixture().bd());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    };
    crea(QStringLiteral("CREATE FUNCTION zq_prueba_falla_dentro(p integer) RETURNS integer LANGUAGE plpgsql AS $$ BEGIN "
                           "RAISE EXCEPTION 'Sin stock para el artículo %', p USING ERRCODE = 'check_violation', "
                           "DETAIL = 'Quedan 0.', HINT = 'Reponga.'; END $$"));
    crea(QStringLiteral("CREATE FUNCTION zq_prueba_falla(p integer) RETURNS integer LANGUAGE plpgsql AS $$ BEGIN "
                           "RETURN zq_prueba_falla_dentro(p); END $$"));
    crea(QStringLiteral("GRANT EXECUTE ON FUNCTION zq_prueba_falla_dentro(integer), zq_prueba_falla(integer) TO PUBLIC"));
    struct Caso {
        QString sql, primario, sqlstate;
    };
    const QList<Caso> casos = {
        {QStringLiteral("SELECT zq_prueba_falla(7) AS N"), QStringLiteral("Sin stock para el artículo 7"), QStringLiteral("23514")},
        {QStringLiteral("SELECT zq_renombra_provisionales('MA_CUENTAS', 'FC', 'A000100000001', 'A000P0000001A') AS N"),
         QStringLiteral("La tabla \"MA_CUENTAS\" no tiene filas provisionales."), QStringLiteral("22023")},
    };
    Conexion& c = db->gCnn();
    for (const Caso& caso : casos) {
        const auto falla = [&](const char* donde, const std::function<void()>& corre) {
            try {
                corre();
                ADD_FAILURE() << caso.sql.toStdString() << " did not fail " << donde;
            } catch (const ExcepcionBD& e) {
                EXPECT_EQ(e.error.Description, caso.primario) << donde;
                EXPECT_EQ(e.error.SQLState, caso.sqlstate) << donde;
                EXPECT_FALSE(e.error.Description.contains(QLatin1String("PL/pgSQL"))) << donde;
            }
        };
        SCOPED_TRACE(caso.sql.toStdString());
        falla("alone", [&] { c.Execute(caso.sql); });
        {
            GuardaTransaccion guarda(c);
            falla("in a transaction", [&] { c.Execute(caso.sql); });
        }
        {
            GuardaTransaccion guarda(c);
            falla("in a list run in order", [&] {
                c.EjecutaEnOrden({QStringLiteral("UPDATE TA_CONFIGURACION SET VALORAUX = VALORAUX WHERE 1 = 0"), caso.sql},
                                 Conexion::DeshaceEnOrden::Viaje);
            });
        }
        falla("in a text of several", [&] { c.Execute(QStringLiteral("SELECT 1 AS UNO; ") + caso.sql); });
        EXPECT_EQ(c.Execute(QStringLiteral("SELECT 5 AS cinco")).Campo(0).toInt(), 5);
    }
}

// A read that comes again is kept prepared on the server: a table changed under it, a
// transaction around it, or the connection opened anew must not change what it reads.
TEST_F(LecturaPostgres, UnaLecturaRepetidaSigueAlEsquemaYALaConexion) {
    Ejecuta(QStringLiteral("CREATE TABLE ZQ_REPETIDA (CODIGO VARCHAR(4), CANTIDAD INTEGER)"));
    Ejecuta(QStringLiteral("INSERT INTO ZQ_REPETIDA (CODIGO, CANTIDAD) VALUES ('A', 1)"));
    DaACajeros(QStringLiteral("ZQ_REPETIDA"), QStringLiteral("SELECT, UPDATE"));
    const QString sql = QStringLiteral("SELECT * FROM ZQ_REPETIDA WHERE CODIGO = 'A'");
    auto lee = [&] { return db->gCnn().Execute(sql); };
    for (int i = 0; i < 3; ++i) {
        Recordset rs = lee();
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs.Campos().size(), 2);
    }
    // The rows it reads are today's.
    Ejecuta(QStringLiteral("UPDATE ZQ_REPETIDA SET CANTIDAD = 2"));
    EXPECT_EQ(lee().Campo(QStringLiteral("CANTIDAD")).toInt(), 2);
    // A column more: the statement is read again, outside and inside a transaction.
    Ejecuta(QStringLiteral("ALTER TABLE ZQ_REPETIDA ADD NOTA VARCHAR(10)"));
    EXPECT_EQ(lee().Campos().size(), 3);
    Ejecuta(QStringLiteral("ALTER TABLE ZQ_REPETIDA ADD OTRA INTEGER"));
    {
        GuardaTransaccion guarda(db->gCnn());
        Recordset rs = lee();
        EXPECT_EQ(rs.Campos().size(), 4);
        db->gCnn().Execute(QStringLiteral("UPDATE ZQ_REPETIDA SET CANTIDAD = 3"));
        guarda.Confirma();
    }
    EXPECT_EQ(lee().Campo(QStringLiteral("CANTIDAD")).toInt(), 3);
    // Closed and opened again: the same read still answers.
    const ParametrosConexion p = db->gCnn().parametros();
    db->gCnn().Close();
    db->gCnn().Open(p);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lee().Campo(QStringLiteral("CANTIDAD")).toInt(), 3);
    // A read that fails keeps failing, and leaves nothing behind.
    for (int i = 0; i < 3; ++i) EXPECT_THROW(db->gCnn().Execute(QStringLiteral("SELECT NO_HAY FROM ZQ_REPETIDA")), ExcepcionBD);
    EXPECT_EQ(lee().RecordCount(), 1);
}


// Inside a transaction each read travels with its savepoint, and with the kept statements it lets
// go: a read that fails is undone alone, a kept statement the server no longer has is read again,
// and whatever the reads met, the writes around them commit whole.
TEST_F(LecturaPostgres, DentroDeUnaTransaccionCadaLecturaSeDeshaceSola) {
    Ejecuta(QStringLiteral("CREATE TABLE ZQ_TRAMO (N INTEGER)"));
    DaACajeros(QStringLiteral("ZQ_TRAMO"), QStringLiteral("SELECT, INSERT"));
    Conexion& c = db->gCnn();
    // More texts than the connection keeps prepared, each twice, so some are let go and prepared anew.
    const auto lee = [&](int k) { return c.Execute(QStringLiteral("SELECT %1 AS K, COUNT(*) AS FILAS FROM ZQ_TRAMO").arg(k)); };
    {
        GuardaTransaccion guarda(c);
        for (int vuelta = 0; vuelta < 4; ++vuelta) {
            // The last two rounds read other texts: preparing them lets go of statements the
            // server forgot.
            const int otros = vuelta < 2 ? 0 : 1000;
            for (int k = 0; k < 100; ++k) {
                if (k % 10 == 0) c.Execute(QStringLiteral("INSERT INTO ZQ_TRAMO (N) VALUES (%1)").arg(vuelta * 100 + k));
                Recordset rs = lee(otros + k);
                ASSERT_EQ(rs.Campo(QStringLiteral("K")).toInt(), otros + k);
                EXPECT_EQ(rs.Campo(QStringLiteral("FILAS")).toInt(), vuelta * 10 + k / 10 + 1) << vuelta << ' ' << k;
                // A failing read in the middle: undone alone, the transaction goes on.
                if (k == 50) {
                    EXPECT_THROW(c.Execute(QStringLiteral("SELECT 1/0 AS X")), ExcepcionBD);
                    EXPECT_THROW(c.Execute(QStringLiteral("SELECT NO_HAY FROM ZQ_TRAMO")), ExcepcionBD);
                }
            }
            // The server forgets every kept statement while the connection holds as many as it
            // keeps.
            if (vuelta == 1) {
                const QVariant v = c.bd().driver()->handle();
                PGconn* pg = *static_cast<PGconn* const*>(v.data());
                PQclear(PQexec(pg, "DEALLOCATE ALL"));
            }
        }
        guarda.Confirma();
    }
    EXPECT_EQ(lee(7).Campo(QStringLiteral("FILAS")).toInt(), 40);
    // Outside a transaction too the reads go on.
    for (int k = 0; k < 100; ++k) ASSERT_EQ(lee(k).Campo(QStringLiteral("K")).toInt(), k);
}

}  // namespace
