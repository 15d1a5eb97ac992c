// Inside a transaction a failing statement undoes only itself, as on SQL Server: the caller may
// go on (an insert that finds its key taken becomes an update) and commit the rest, or roll
// everything back. On PostgreSQL the failure would otherwise doom the transaction and turn its
// COMMIT into a silent rollback.
#include "common/BaseDePrueba.h"

namespace {

using Transacciones = BaseDePrueba;

TEST_F(Transacciones, SentenciaFallidaSeDeshaceSolaYElRestoSeConfirma) {
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'K', 'viejo')");
    Conexion& c = db->gCnn();
    c.BeginTrans();
    c.Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'A', '1')"));
    try {
        c.Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'k', 'nuevo')"));
        ADD_FAILURE() << "la clave K ya existía";
    } catch (const ExcepcionBD& e) {
        EXPECT_EQ(e.error.NativeError, errbd::kClaveDuplicada);
        c.Execute(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'nuevo' WHERE CLAVE = 'k'"));
    }
    EXPECT_EQ(c.NivelTransaccion(), 1);
    c.CommitTrans();
    EXPECT_EQ(Valor("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'K'").toString(), "nuevo");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'A'").toInt(), 1);
}

TEST_F(Transacciones, RollbackDeshaceTodoTrasUnaFalla) {
    Conexion& c = db->gCnn();
    c.BeginTrans();
    c.Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'A', '1')"));
    EXPECT_THROW(c.Execute(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO) VALUES (NULL, 'G')")), ExcepcionBD);
    // Reads go on inside the transaction after the failure.
    EXPECT_EQ(c.Execute(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'A'")).Campo(0).toInt(), 1);
    c.RollbackTrans();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_CONFIGURACION").toInt(), 0);
}

}  // namespace
