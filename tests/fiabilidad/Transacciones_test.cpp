// Inside a transaction a failing statement undoes only itself, as on SQL Server: the caller may
// go on (an insert that finds its key taken becomes an update) and commit the rest, or roll
// everything back. On PostgreSQL the failure would otherwise doom the transaction and turn its
// COMMIT into a silent rollback.
#include <QStringList>

#include "common/BaseDePrueba.h"

namespace {

// Keys compared ignoring letter case, as the schema's text keys are.
class Transacciones : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta(QStringLiteral("CREATE TABLE ZQ_AJUSTES (GRUPO VARCHAR(20), CLAVE VARCHAR(40) COLLATE Latin1_General_CI_AS NOT NULL PRIMARY KEY, "
                               "VALOR VARCHAR(20))"));
        // Test set-up: the clerk's login writes and reads the test's own table.
        DaACajeros(QStringLiteral("ZQ_AJUSTES"), QStringLiteral("SELECT, INSERT, UPDATE"));
    }
};

TEST_F(Transacciones, SentenciaFallidaSeDeshaceSolaYElRestoSeConfirma) {
    Ejecuta("INSERT INTO ZQ_AJUSTES (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'K', 'viejo')");
    Conexion& c = db->gCnn();
    c.BeginTrans();
    c.Execute(QStringLiteral("INSERT INTO ZQ_AJUSTES (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'A', '1')"));
    try {
        c.Execute(QStringLiteral("INSERT INTO ZQ_AJUSTES (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'k', 'nuevo')"));
        ADD_FAILURE() << "la clave K ya existía";
    } catch (const ExcepcionBD& e) {
        EXPECT_EQ(e.error.NativeError, errbd::kClaveDuplicada);
        c.Execute(QStringLiteral("UPDATE ZQ_AJUSTES SET VALOR = 'nuevo' WHERE CLAVE = 'k'"));
    }
    EXPECT_EQ(c.NivelTransaccion(), 1);
    c.CommitTrans();
    EXPECT_EQ(Valor("SELECT VALOR FROM ZQ_AJUSTES WHERE CLAVE = 'K'").toString(), "nuevo");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM ZQ_AJUSTES WHERE CLAVE = 'A'").toInt(), 1);
}

TEST_F(Transacciones, RollbackDeshaceTodoTrasUnaFalla) {
    Conexion& c = db->gCnn();
    c.BeginTrans();
    c.Execute(QStringLiteral("INSERT INTO ZQ_AJUSTES (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'A', '1')"));
    EXPECT_THROW(c.Execute(QStringLiteral("INSERT INTO ZQ_AJUSTES (GRUPO, CLAVE, VALOR) VALUES ('DATOS', NULL, '1')")), ExcepcionBD);
    // Reads go on inside the transaction after the failure.
    EXPECT_EQ(c.Execute(QStringLiteral("SELECT COUNT(*) FROM ZQ_AJUSTES WHERE CLAVE = 'A'")).Campo(0).toInt(), 1);
    c.RollbackTrans();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM ZQ_AJUSTES").toInt(), 0);
}

// A list run in order stops at its first failure exactly as one statement at a time would:
// the ones before it stay done, the failing one is undone alone, none after it runs, and the
// transaction goes on. Reads and a text of several statements in the list break up what a
// server sends in one round trip; the same list on every engine.
TEST_F(Transacciones, UnaListaEnOrdenSeDetieneEnSuPrimeraFalla) {
    const auto inserta = [](const QString& clave) {
        return QStringLiteral("INSERT INTO ZQ_AJUSTES (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '1')").arg(clave);
    };
    // Index 2 and 7 of the list can be made to fail by taking their key first; index 5 is a read.
    const QStringList lista = {inserta("A0"), inserta("A1"), inserta("A2"),
                               QStringLiteral("UPDATE ZQ_AJUSTES SET VALOR = '2' WHERE CLAVE = 'A1'"),
                               inserta("A4") + QStringLiteral(" -- nota; sin cerrar"),
                               QStringLiteral("SELECT COUNT(*) FROM ZQ_AJUSTES"),
                               inserta("A6") + QStringLiteral("\n") + inserta("A6B"), inserta("A7"), inserta("A8")};
    struct Caso {
        const char* tomada;   // the key taken before the list runs (none: it all runs)
        int falla;            // the index that fails
    };
    for (const Caso caso : {Caso{nullptr, -1}, Caso{"A0", 0}, Caso{"A2", 2}, Caso{"A7", 7}, Caso{"A8", 8}}) {
        SCOPED_TRACE(caso.falla);
        Ejecuta(QStringLiteral("DELETE FROM ZQ_AJUSTES"));
        if (caso.tomada) Ejecuta(QStringLiteral("INSERT INTO ZQ_AJUSTES (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', 'x')")
                                     .arg(QString::fromLatin1(caso.tomada)));
        Conexion& c = db->gCnn();
        c.BeginTrans();
        // Each text once, however many statements it holds.
        QStringList vistas;
        Conexion::FijaGancho([&vistas](const Conexion::Sentencia& s) {
            if (vistas.isEmpty() || vistas.constLast() != s.construida) vistas << s.construida;
        });
        try {
            c.EjecutaEnOrden(lista);
            EXPECT_EQ(caso.falla, -1) << "la clave ya existía";
        } catch (const ExcepcionBD& e) {
            EXPECT_EQ(e.error.NativeError, errbd::kClaveDuplicada);
        }
        Conexion::FijaGancho({});
        EXPECT_EQ(c.NivelTransaccion(), 1);
        // The transaction is still good: it takes one more row and commits.
        c.Execute(inserta("Z"));
        c.CommitTrans();
        const int hechas = caso.falla < 0 ? int(lista.size()) : caso.falla;
        for (int i = 0; i < lista.size(); ++i) {
            if (i == 5) continue;
            const QString clave = QStringLiteral("A%1").arg(i == 3 ? 1 : i);
            const int esperadas = (i < hechas ? 1 : 0) + (caso.tomada && clave == QLatin1String(caso.tomada) ? 1 : 0);
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ZQ_AJUSTES WHERE CLAVE = '%1'").arg(clave)).toInt(),
                      i == 3 ? (hechas > 1 ? 1 : 0) : esperadas)
                << qPrintable(clave);
        }
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ZQ_AJUSTES WHERE CLAVE = 'A6B'")).toInt(), hechas > 6 ? 1 : 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(VALOR) FROM ZQ_AJUSTES WHERE CLAVE = 'A1'")).toString(),
                  hechas > 3 ? "2" : (hechas > 1 ? "1" : ""));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ZQ_AJUSTES WHERE CLAVE = 'Z'")).toInt(), 1);
        // Each statement that ran was seen, in order; a failing one was seen before it failed.
        const QStringList esperadas = lista.mid(0, caso.falla < 0 ? lista.size() : caso.falla + 1);
        EXPECT_EQ(vistas.mid(0, esperadas.size()), esperadas);
    }
}

// A failure raised while the list is gathered (the statement hook refusing the third write)
// leaves the two before it done, as one statement at a time would.
TEST_F(Transacciones, UnaFallaAntesDeEnviarDejaHechasLasAnteriores) {
    QStringList lista;
    for (int i = 0; i < 4; ++i)
        lista << QStringLiteral("INSERT INTO ZQ_AJUSTES (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'B%1', '1')").arg(i);
    Conexion& c = db->gCnn();
    c.BeginTrans();
    int vistas = 0;
    Conexion::FijaGancho([&vistas](const Conexion::Sentencia&) {
        if (++vistas == 3) throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("rechazada"), 547));
    });
    EXPECT_THROW(c.EjecutaEnOrden(lista), ExcepcionBD);
    Conexion::FijaGancho({});
    c.CommitTrans();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ZQ_AJUSTES WHERE CLAVE IN ('B0', 'B1')")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ZQ_AJUSTES WHERE CLAVE IN ('B2', 'B3')")).toInt(), 0);
}


// A list whose caller undoes everything at a failure travels after one savepoint a round trip:
// a failure undoes what travelled with it on a server (statement by statement on the embedded
// engine), what came before the list stays, and the transaction goes on to commit.
TEST_F(Transacciones, UnaListaQueSeDeshaceEnteraVuelveAntesDeSuViaje) {
    const auto inserta = [](const QString& clave) {
        return QStringLiteral("INSERT INTO ZQ_AJUSTES (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '1')").arg(clave);
    };
    Ejecuta(inserta(QStringLiteral("C2")));
    Conexion& c = db->gCnn();
    c.BeginTrans();
    c.Execute(inserta(QStringLiteral("ANTES")));
    // The clean list first: every row of it stays.
    c.EjecutaEnOrden({inserta(QStringLiteral("L0")), inserta(QStringLiteral("L1"))}, Conexion::DeshaceEnOrden::Viaje);
    try {
        c.EjecutaEnOrden({inserta(QStringLiteral("C0")), inserta(QStringLiteral("C1")), inserta(QStringLiteral("C2")),
                          inserta(QStringLiteral("C3"))},
                         Conexion::DeshaceEnOrden::Viaje);
        ADD_FAILURE() << "la clave C2 ya existía";
    } catch (const ExcepcionBD& e) {
        EXPECT_EQ(e.error.NativeError, errbd::kClaveDuplicada);
    }
    EXPECT_EQ(c.NivelTransaccion(), 1);
    c.Execute(inserta(QStringLiteral("DESPUES")));
    c.CommitTrans();
    const auto hay = [&](const char* clave) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM ZQ_AJUSTES WHERE CLAVE = '%1'").arg(QLatin1String(clave))).toInt();
    };
    for (const char* clave : {"ANTES", "L0", "L1", "DESPUES", "C2"}) EXPECT_EQ(hay(clave), 1) << clave;
    const int antesDeLaFalla = EnPostgres() ? 0 : 1;
    EXPECT_EQ(hay("C0"), antesDeLaFalla);
    EXPECT_EQ(hay("C1"), antesDeLaFalla);
    EXPECT_EQ(hay("C3"), 0);
}

}  // namespace
