// The Oracle dialect's text rewrites, with the mended TOP, CHARINDEX and date forms.
#include <gtest/gtest.h>

#include "access/dialecto/Dialecto.h"

namespace {

// Checks the Oracle rewrite by exact text, blanks included. Each pair in kCasosOracle goes through
// TraduceOracle and through TraduceSQL with Motor::Oracle, so both entries must give the same
// result. The remaining tests cover inputs that must throw ErrorTraduccion, the TOP rewrite of
// TopSegunMotorOracle, whose result the table also feeds back in to show it comes out unchanged,
// and the cutting of a script into typed steps by DivideScriptOracle.
struct CasoOracle {
    const char* sql;
    const char* oracle;
};

// Oracle numbers rows before it sorts them, so ROWNUM <= 10 beside the ORDER BY would sort ten
// arbitrary rows; the limit has to sit outside the ordered query. AND binds tighter than OR, so
// without the added parentheses A = 1 OR B = 2 AND ROWNUM <= 5 would leave the rows with A = 1
// unlimited. Oracle holds an empty text as null, which is why = '' turns into IS NULL.
const CasoOracle kCasosOracle[] = {
    {"SELECT TOP 1 * FROM TA_USUARIOS", "SELECT  * FROM TA_USUARIOS  WHERE ROWNUM <= 1  "},
    // An ordered (or grouped) query is limited outside it.
    {"SELECT TOP 10 CODIGO FROM T WHERE A = 1 ORDER BY CODIGO",
     "SELECT * FROM (SELECT  CODIGO FROM T WHERE A = 1 ORDER BY CODIGO) WHERE ROWNUM <= 10"},
    {"SELECT TOP 5 TC, COUNT(*) FROM T GROUP BY TC", "SELECT * FROM (SELECT  TC, COUNT(*) FROM T GROUP BY TC) WHERE ROWNUM <= 5"},
    // The existing condition stays whole.
    {"SELECT TOP 5 * FROM T WHERE A = 1 OR B = 2", "SELECT  * FROM T WHERE (A = 1 OR B = 2) AND ROWNUM <= 5  "},
    {"SELECT TOP 1 * FROM T WHERE A IN (SELECT B FROM U WHERE C = 1)",
     "SELECT  * FROM T WHERE (A IN (SELECT B FROM U WHERE C = 1)) AND ROWNUM <= 1  "},
    {"SELECT TOP 1 A, (SELECT MAX(B) FROM U WHERE C = 1) FROM T",
     "SELECT  A, (SELECT MAX(B) FROM U WHERE C = 1) FROM T  WHERE ROWNUM <= 1  "},
    // Plain text rules: a name ending in "top " triggers the rule; ORDER BY in a literal counts.
    {"SELECT DESKTOP FROM T", "SELECT DESK T  WHERE ROWNUM <= FROM  "},
    {"SELECT TOP 2 * FROM T WHERE A = 'ORDER BY X'", "SELECT * FROM (SELECT  * FROM T WHERE A = 'ORDER BY X') WHERE ROWNUM <= 2"},
    // Dates: wrapped once each, the time kept.
    {"SELECT * FROM T WHERE FECHA = '01/02/2024'", "SELECT * FROM T WHERE FECHA = TO_DATE('01/02/2024','DD/MM/YYYY')"},
    {"SELECT * FROM T WHERE F >= '01/02/2024' AND F <= '01/02/2024'",
     "SELECT * FROM T WHERE F >= TO_DATE('01/02/2024','DD/MM/YYYY') AND F <= TO_DATE('01/02/2024','DD/MM/YYYY')"},
    {"SELECT * FROM T WHERE F = '1/2/24 10:35'",
     "SELECT * FROM T WHERE F = TO_DATE('01/02/2024 10:35:00','DD/MM/YYYY HH24:MI:SS')"},
    {"SELECT CONVERT(NVARCHAR, FECHA, 103) FROM T WHERE OBS = ''",
     "SELECT TO_CHAR( FECHA, 'DD/MM/YYYY') FROM T WHERE OBS  IS NULL "},
    {"SELECT CONVERT(INT, A) FROM T WHERE B='' AND C = ''", "SELECT TO_NUMBER( A) FROM T WHERE B IS NULL  AND C  IS NULL "},
    {"SELECT A FROM T WHERE B = '' ", "SELECT A FROM T WHERE B  IS NULL  "},
    {"SELECT [COD CLIENTE] FROM T", "SELECT \"COD CLIENTE\" FROM T"},
    {"SELECT LEN (NOMBRE) FROM T", "SELECT LENGTH(NOMBRE) FROM T"},
    {"SELECT MAX(LEN(A)),LEN(B) FROM T", "SELECT MAX(LEN(A)),LEN(B) FROM T"},
    // CHARINDEX(sub, text) is INSTR(text, sub).
    {"SELECT * FROM T WHERE CHARINDEX('V',HABILITADOPARA,1)>0", "SELECT * FROM T WHERE InStr(HABILITADOPARA,'V',1)>0"},
    {"SELECT charindex('e', A) FROM T", "SELECT InStr(A, 'e') FROM T"},
    {"SELECT ISNULL(A,0), SUBSTRING(B,1,2) FROM T", "SELECT NVL(A,0), SUBSTR(B,1,2) FROM T"},
    {"len", "LENGTH"},
    {"LEN", "LENGTH"},
    {"TA_USUARIOS", "TA_USUARIOS"},
    // The result of SQLTopSegunMotor passes unchanged.
    {"Select  *  from Control_Acceso  with(nolock)  WHERE ROWNUM <=  1 ", "Select  *  from Control_Acceso  with(nolock)  WHERE ROWNUM <=  1 "},
};

TEST(DialectoOracle, ReescrituraDeCadaPaso) {
    for (const CasoOracle& c : kCasosOracle) {
        // Compared as std::string so that a mismatch prints readable text; the streamed input
        // tells which row failed.
        EXPECT_EQ(TraduceOracle(QString::fromUtf8(c.sql)).toStdString(), c.oracle) << c.sql;
        EXPECT_EQ(TraduceSQL(QString::fromUtf8(c.sql), Motor::Oracle).toStdString(), c.oracle) << c.sql;
    }
}

TEST(DialectoOracle, FallaConApostrofosImparesOTopSinCuerpo) {
    // One apostrophe leaves the literal open to the end of the text.
    EXPECT_THROW(TraduceOracle(QStringLiteral("SELECT * FROM T WHERE A = 'x")), ErrorTraduccion);
    // A count with nothing after it has no select list to limit.
    EXPECT_THROW(TraduceOracle(QStringLiteral("SELECT TOP 1")), ErrorTraduccion);
}

TEST(DialectoOracle, TopSegunMotor) {
    EXPECT_EQ(TopSegunMotorOracle(QStringLiteral("Select TOP 1 * from Control_Acceso  with(nolock) ")),
              QStringLiteral("Select  *  from Control_Acceso  with(nolock)  WHERE ROWNUM <=  1 "));
    // Without a TOP there is no limit to add, and the text comes back as it was.
    EXPECT_EQ(TopSegunMotorOracle(QStringLiteral("SELECT * FROM T")), QStringLiteral("SELECT * FROM T"));
    // The function name is replaced here too, even when it is the whole text.
    EXPECT_EQ(TopSegunMotorOracle(QStringLiteral("len")), QStringLiteral("LENGTH"));
}

TEST(DialectoOracle, DivideElScriptEnPasos) {
    using P = PasoScriptOracle;
    // The expected steps carry the text as rewritten, not as typed: COMMIT TRANSACTION gives
    // COMMIT and ROLLBACK TRANS gives ROLLBACK. SET NOCOUNT ON and GO produce no step, and a
    // script holding just SELECT 1 gives an empty list.
    struct {
        const char* script;
        QList<std::pair<P::Tipo, const char*>> pasos;
    } casos[] = {
        {"BEGIN TRANSACTION\rINSERT INTO T VALUES (1)\rUPDATE T SET A = 2\rCOMMIT TRANSACTION",
         {{P::IniciaTransaccion, "SET TRANSACTION"}, {P::Sentencia, "INSERT INTO T VALUES (1)"},
          {P::Sentencia, "UPDATE T SET A = 2"}, {P::Confirma, "COMMIT"}}},
        {" INSERT INTO A VALUES (1)  UPDATE B SET C = 1 ", {{P::Sentencia, "INSERT INTO A VALUES (1)"}, {P::Sentencia, "UPDATE B SET C = 1"}}},
        {"SET NOCOUNT ON\r\nDELETE T\r\nGO\r\nROLLBACK TRANS", {{P::Sentencia, "DELETE T"}, {P::Revierte, "ROLLBACK"}}},
        // A keyword inside a literal is taken as the keyword it spells.
        {"INSERT INTO T VALUES ('DELETE X')", {{P::Sentencia, "INSERT INTO T VALUES ('"}, {P::Sentencia, "DELETE X')"}}},
        {"SELECT 1", {}},
    };
    for (const auto& c : casos) {
        const QList<P> pasos = DivideScriptOracle(QString::fromUtf8(c.script));
        // The sizes must match before the loop indexes both lists by the same i; a failure here
        // ends the test, so the scripts after it are not tried.
        ASSERT_EQ(pasos.size(), c.pasos.size()) << c.script;
        for (int i = 0; i < pasos.size(); ++i) {
            EXPECT_EQ(pasos[i].tipo, c.pasos[i].first) << c.script;
            EXPECT_EQ(pasos[i].texto.toStdString(), c.pasos[i].second) << c.script;
        }
    }
}

}  // namespace
