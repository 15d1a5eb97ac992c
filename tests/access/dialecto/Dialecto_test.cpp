// Translation of the program's SQL Server text for SQLite and PostgreSQL.
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <random>

#include "access/dialecto/Dialecto.h"
#include "access/dialecto/FechaSql.h"

namespace {

// Checks how SQL Server text is translated for SQLite and PostgreSQL, and how its dates are read.
// Tables of input and exact output run through TraduceSQL once per engine; a second table lists
// statements that must be refused with ErrorTraduccion, and its phrases must also appear in
// ConstruccionesNoSoportadas. LeeFechaSql is held against a regular expression that states the
// same rules, over chosen and seeded random texts, and then against a short table of known
// results. The tests share constant tables and no changing state, so their order does not matter.
struct Caso {
    const char* sql;
    // Written without the COLLATE CI_AS that literals receive, since the result is stripped of it
    // before the comparison.
    const char* sqlite;
    // Null where PostgreSQL has no translation to compare; such a row is checked for SQLite alone.
    const char* postgres;
};

// PostgreSQL sorts nulls last in ascending order, hence the NULLS FIRST and NULLS LAST that SQLite
// does not need. It also folds unquoted names to lower case, so [Valor] must become "valor" to
// meet a column created as Valor without quotes. For A + B with no sign of its type, PostgreSQL
// keeps the + and SQLite gets SUMA_SQL(A , B); joined to or compared with a text literal, the +
// becomes ||. SQLite takes no parentheses around one part of a UNION, so a limited part is wrapped
// in SELECT * FROM (...) instead.
const Caso kCasos[] = {
    // table hints, any spacing and case; (nolock) alone after a table
    {"SELECT * FROM T with(nolock)  WHERE A = 1", "SELECT * FROM T  WHERE A = 1", "SELECT * FROM T  WHERE A = 1"},
    {"SELECT * FROM T WITH (NOLOCK) INNER JOIN U WITH(NOEXPAND) ON T.A = U.A",
     "SELECT * FROM T INNER JOIN U ON T.A = U.A", "SELECT * FROM T INNER JOIN U ON T.A = U.A"},
    {"SELECT * FROM T (nolock) WHERE A = 1", "SELECT * FROM T WHERE A = 1", "SELECT * FROM T WHERE A = 1"},
    // a read that locks its rows: SQLite's write transaction holds them already
    {"SELECT A FROM T WITH (UPDLOCK) WHERE B = 1", "SELECT A FROM T WHERE B = 1", "SELECT A FROM T WHERE B = 1 FOR UPDATE"},
    {"SELECT A FROM T WITH (UPDLOCK, ROWLOCK) WHERE B = 1 ORDER BY A;", "SELECT A FROM T WHERE B = 1 ORDER BY A;",
     "SELECT A FROM T WHERE B = 1 ORDER BY A NULLS FIRST FOR UPDATE;"},
    {"UPDATE T WITH (UPDLOCK) SET A = 1", "UPDATE T SET A = 1", "UPDATE T SET A = 1"},
    // TOP n, TOP (n), DISTINCT TOP, TOP 100 PERCENT, subqueries
    {"SELECT TOP 1 * FROM T WHERE A = 'x' ", "SELECT * FROM T WHERE A = 'x' LIMIT 1 ",
     "SELECT * FROM T WHERE A = 'x' LIMIT 1 "},
    {"select  top 1 * from AUX_ERR  with(nolock) ", "select  * from AUX_ERR LIMIT 1 ", "select  * from AUX_ERR LIMIT 1 "},
    {"SELECT DISTINCT TOP (5) A FROM T ORDER BY A", "SELECT DISTINCT A FROM T ORDER BY A LIMIT 5",
     "SELECT DISTINCT A FROM T ORDER BY A NULLS FIRST LIMIT 5"},
    {"SELECT TOP 100 PERCENT A FROM T ORDER BY A", "SELECT A FROM T ORDER BY A", "SELECT A FROM T ORDER BY A NULLS FIRST"},
    {"SELECT A FROM T WHERE ID NOT IN (SELECT TOP 40 ID FROM T ORDER BY [B] Asc ) ORDER BY A",
     "SELECT A FROM T WHERE ID NOT IN (SELECT ID FROM T ORDER BY \"B\" Asc LIMIT 40 ) ORDER BY A",
     "SELECT A FROM T WHERE ID NOT IN (SELECT ID FROM T ORDER BY \"b\" Asc NULLS FIRST LIMIT 40 ) ORDER BY A NULLS FIRST"},
    // a page written with LIMIT / OFFSET keeps its null ordering before the LIMIT
    {"SELECT A FROM T ORDER BY A DESC, K LIMIT 20 OFFSET 40", "SELECT A FROM T ORDER BY A DESC, K LIMIT 20 OFFSET 40",
     "SELECT A FROM T ORDER BY A DESC NULLS LAST, K NULLS FIRST LIMIT 20 OFFSET 40"},
    // NULLs sort before every value, as on SQL Server: a descending order lists them last
    {"SELECT * FROM V_TA_CPTE WHERE  CODIGO = 'FC' ORDER BY UNEGOCIO DESC, TALONARIO",
     "SELECT * FROM V_TA_CPTE WHERE  CODIGO = 'FC' ORDER BY UNEGOCIO DESC, TALONARIO",
     "SELECT * FROM V_TA_CPTE WHERE  CODIGO = 'FC' ORDER BY UNEGOCIO DESC NULLS LAST, TALONARIO NULLS FIRST"},
    {"SELECT A FROM T ORDER BY ISNULL(B, 0) desc, (C) asc",
     "SELECT A FROM T ORDER BY IFNULL(B, 0) desc, (C) asc",
     "SELECT A FROM T ORDER BY COALESCE(B, 0) desc NULLS LAST, (C) asc NULLS FIRST"},
    {"SELECT A FROM (SELECT TOP 2 A FROM T) X", "SELECT A FROM (SELECT A FROM T LIMIT 2) X",
     "SELECT A FROM (SELECT A FROM T LIMIT 2) X"},
    {"SELECT TOP 3 A FROM T UNION SELECT A FROM U",
     "SELECT * FROM (SELECT A FROM T LIMIT 3) UNION SELECT A FROM U",
     "(SELECT A FROM T LIMIT 3) UNION SELECT A FROM U"},
    // names, dbo., functions
    {"SELECT [COD CLIENTE], [Valor] FROM dbo.T WHERE DBO.FN_SOLO_FECHA(F) = 1",
     "SELECT \"COD CLIENTE\", \"Valor\" FROM T WHERE FN_SOLO_FECHA(F) = 1",
     "SELECT \"cod cliente\", \"valor\" FROM T WHERE FN_SOLO_FECHA(F) = 1"},
    {"INSERT INTO [dbo].[T] ([A]) VALUES (1)", "INSERT INTO \"T\" (\"A\") VALUES (1)",
     "INSERT INTO \"t\" (\"a\") VALUES (1)"},
    {"select  getDate() as fecha", "select  datetime('now','localtime') as fecha", "select  LOCALTIMESTAMP as fecha"},
    {"SELECT ISNULL(A, 0), LEFT(B, 2), RIGHT(B,1), LEN(B) FROM T",
     "SELECT IFNULL(A, 0), IZQUIERDA(B, 2), DERECHA(B,1), LEN(B) FROM T",
     "SELECT COALESCE(A, 0), LEFT(B, 2), RIGHT(B,1), LEN(B) FROM T"},
    {"SELECT * FROM T LEFT JOIN U ON T.A = U.A", "SELECT * FROM T LEFT JOIN U ON T.A = U.A",
     "SELECT * FROM T LEFT JOIN U ON T.A = U.A"},
    {"SELECT DATEADD(day, 3, F), DATEDIFF(mm, F, G) FROM T", "SELECT DATEADD('day', 3, F), DATEDIFF('month', F, G) FROM T",
     "SELECT DATEADD('day', 3, F), DATEDIFF('month', F, G) FROM T"},
    // + between texts
    {"SELECT A + ' - ' + ISNULL(B, '') FROM T", "SELECT A || ' - ' || IFNULL(B, '') FROM T",
     "SELECT A || ' - ' || COALESCE(B, '') FROM T"},
    {"SELECT * FROM T WHERE SUCURSAL + NUMERO + LETRA = '000100001234A'",
     "SELECT * FROM T WHERE SUCURSAL || NUMERO || LETRA = '000100001234A'",
     "SELECT * FROM T WHERE SUCURSAL || NUMERO || LETRA = '000100001234A'"},
    {"SELECT * FROM T WHERE (A+B) > 0 AND C = LTRIM(D) + 'x'", "SELECT * FROM T WHERE (A+B) > 0 AND C = LTRIM(D) || 'x'",
     "SELECT * FROM T WHERE (A+B) > 0 AND C = LTRIM(D) || 'x'"},
    {"UPDATE T SET S = S + -1210, Q = ISNULL(Q,0) + 10", "UPDATE T SET S = S + -1210, Q = IFNULL(Q,0) + 10",
     "UPDATE T SET S = S + -1210, Q = COALESCE(Q,0) + 10"},
    {"SELECT A + B AS X FROM T", "SELECT SUMA_SQL(A , B) AS X FROM T", "SELECT A + B AS X FROM T"},
    {"SELECT 'Total: ' + CONVERT(VARCHAR(10), A * 2) FROM T", "SELECT 'Total: ' || CAST(A * 2 AS TEXT) FROM T",
     "SELECT 'Total: ' || CAST(A * 2 AS varchar(10)) FROM T"},
    // DELETE without FROM; qualified column in UPDATE SET
    {"DELETE V_MV_CPTE WHERE TC = 'FC'", "DELETE FROM V_MV_CPTE WHERE TC = 'FC'", "DELETE FROM V_MV_CPTE WHERE TC = 'FC'"},
    {"delete T", "delete FROM T", "delete FROM T"},
    {"UPDATE V SET V.F = 1, G = V.H WHERE V.I = 2", "UPDATE V SET F = 1, G = V.H WHERE V.I = 2",
     "UPDATE V SET F = 1, G = V.H WHERE V.I = 2"},
    // CAST and CONVERT
    {"SELECT CAST(X AS decimal(15,2)), CAST(Y AS varchar(10)), CAST(Z AS money), CAST(W AS int) FROM T",
     "SELECT ROUND(CAST(X AS REAL), 2), CAST(Y AS TEXT), ROUND(CAST(Z AS REAL), 4), CAST(W AS INTEGER) FROM T",
     "SELECT CAST(X AS numeric(15,2)), CAST(Y AS varchar(10)), CAST(Z AS numeric(19,4)), CAST(W AS integer) FROM T"},
    {"SELECT CAST(F AS datetime) FROM T", "SELECT FECHA_DE_TEXTO(F, 0) FROM T", "SELECT CAST(F AS timestamp) FROM T"},
    {"SELECT CONVERT(NVARCHAR,[FHALTA],103), CONVERT(Decimal(14,2),[P]), CONVERT(NVARCHAR,[ID]) FROM T",
     "SELECT TEXTO_FECHA(\"FHALTA\",103), ROUND(CAST(\"P\" AS REAL), 2), CAST(\"ID\" AS TEXT) FROM T",
     "SELECT to_char(\"fhalta\",'DD/MM/YYYY'), CAST(\"p\" AS numeric(14,2)), CAST(\"id\" AS varchar) FROM T"},
    {"SELECT CONVERT(varchar(8), F, 112), CONVERT(char(8), F, 108) FROM T",
     "SELECT TEXTO_FECHA(F, 112), TEXTO_FECHA(F, 108) FROM T",
     "SELECT to_char(F, 'YYYYMMDD'), to_char(F, 'HH24:MI:SS') FROM T"},
    // date literals
    {"SELECT * FROM T WHERE F = '14/12/2024' AND G < '14/12/24 09:30' AND H = #01/02/2024#",
     "SELECT * FROM T WHERE F = '2024-12-14 00:00:00' AND G < '2024-12-14 09:30:00' AND H = '2024-02-01 00:00:00'",
     "SELECT * FROM T WHERE F = '2024-12-14' AND G < '2024-12-14 09:30:00' AND H = '2024-02-01'"},
    {"INSERT INTO T (F, G, H) VALUES ('14/12/2024 04:12:09 p.m.', '31/12/99', '30/02/2024')",
     "INSERT INTO T (F, G, H) VALUES ('2024-12-14 16:12:09', '1999-12-31 00:00:00', '30/02/2024')",
     "INSERT INTO T (F, G, H) VALUES ('2024-12-14 16:12:09', '1999-12-31', '30/02/2024')"},
    {"SELECT * FROM T WHERE F = '14/12/2024 10:40:02 a.m. $ 15230,5' AND C = '0001-00001234'",
     "SELECT * FROM T WHERE F = '14/12/2024 10:40:02 a.m. $ 15230,5' AND C = '0001-00001234'",
     "SELECT * FROM T WHERE F = '14/12/2024 10:40:02 a.m. $ 15230,5' AND C = '0001-00001234'"},
    // N'' literals, COLLATE, LIKE classes
    {"SELECT * FROM T WHERE TC = N'FC'", "SELECT * FROM T WHERE TC = 'FC'", "SELECT * FROM T WHERE TC = 'FC'"},
    {"SELECT * FROM T INNER JOIN U ON T.A COLLATE Latin1_General_CI_AI = U.A",
     "SELECT * FROM T INNER JOIN U ON T.A COLLATE CI_AI = U.A",
     "SELECT * FROM T INNER JOIN U ON T.A COLLATE \"ci_ai\" = U.A"},
    {"SELECT * FROM T WHERE A NOT LIKE '%[a-zA-Z]%' AND B LIKE 'C:\\x%' AND C LIKE 'a+b%'",
     "SELECT * FROM T WHERE A NOT LIKE '%[a-zA-Z]%' AND B LIKE 'C:\\x%' AND C LIKE 'a+b%'",
     "SELECT * FROM T WHERE A !~* patron_like('%[a-zA-Z]%') COLLATE cs_as AND B ~* patron_like('C:\\x%') COLLATE cs_as "
     "AND C ~* patron_like('a+b%') COLLATE cs_as"},
    {"SELECT * FROM T WHERE A LIKE 'a!%' ESCAPE '!' OR B LIKE '%' + C + '%' OR REPLACE(D, 'a', 'b') = 'x'",
     "SELECT * FROM T WHERE A LIKE 'a!%' ESCAPE '!' OR B LIKE '%' || C || '%' OR REPLACE(D, 'a', 'b') = 'x'",
     "SELECT * FROM T WHERE A ~* patron_like('a!%', '!') COLLATE cs_as OR B ~* patron_like('%' || C || '%') COLLATE cs_as "
     "OR reemplaza(D, 'a', 'b') = 'x'"},
    // a text column the program adds compares as the schema's (PostgreSQL)
    {"ALTER TABLE dbo.T ADD NOTA VARCHAR(20) Null ", "ALTER TABLE T ADD NOTA VARCHAR(20) Null ",
     "ALTER TABLE T ADD NOTA bpchar COLLATE ci_as CHECK (cabe_texto(NOTA, 20)) Null "},
    {"ALTER TABLE T ADD [C] NVARCHAR(MAX)", "ALTER TABLE T ADD \"C\" NVARCHAR(MAX)", "ALTER TABLE T ADD \"c\" bpchar COLLATE ci_as"},
    {"ALTER TABLE T ADD D CHAR(3) NULL", "ALTER TABLE T ADD D CHAR(3) NULL", "ALTER TABLE T ADD D bpchar(3) COLLATE ci_as NULL"},
    // an empty IN list is the empty set
    {"SELECT * FROM T WHERE not A in() AND B NOT IN ( ) OR C IN ()", "SELECT * FROM T WHERE not A in() AND B NOT IN ( ) OR C IN ()",
     "SELECT * FROM T WHERE not A = ANY('{}') AND B <> ALL ('{}' ) OR C = ANY ('{}')"},
    // base..tabla on SQLite: an attached database
    {"SELECT * FROM [EMPRESA01].DBO.T", "SELECT * FROM \"EMPRESA01\".T", nullptr},
};

// The collation every SQLite literal gets has a test of its own; here it would only hide the
// rule under test.
std::string SinIntercalacion(QString sql) { return sql.remove(QStringLiteral(" COLLATE CI_AS")).toStdString(); }

TEST(Dialecto, TraduceCadaReglaParaSqliteYPostgres) {
    for (const Caso& c : kCasos) {
        const QString sql = QString::fromUtf8(c.sql);
        // The collation is stripped for SQLite alone; the PostgreSQL result is compared whole, so
        // an unwanted collation there would show.
        EXPECT_EQ(SinIntercalacion(TraduceSQL(sql, Motor::Sqlite)), c.sqlite) << c.sql;
        // The guard is needed because comparing a std::string with a null pointer is undefined.
        if (c.postgres) EXPECT_EQ(TraduceSQL(sql, Motor::Postgres).toStdString(), c.postgres) << c.sql;
    }
}

// The sample holds a TOP, a table hint and a date literal, three things the other engines have
// rewritten, so a rule applied to these two by mistake would change the text.
TEST(Dialecto, SqlServerYOdbcPasanSinCambios) {
    const QString sql = QStringLiteral("SELECT TOP 1 * FROM T with(nolock) WHERE F = '14/12/2024'");
    EXPECT_EQ(TraduceSQL(sql, Motor::SqlServer), sql);
    EXPECT_EQ(TraduceSQL(sql, Motor::Odbc), sql);
}

TEST(Dialecto, NoTocaLiteralesNiComentarios) {
    // Every fragment that would trigger a rule sits inside a literal or a comment. The doubled
    // apostrophe in O''BRIEN must not end its literal, or the + X after it would be read as code.
    // The line break must survive as well: it ends the -- comment, and without it the FROM would
    // be commented out.
    const QString sql = QStringLiteral(
        "SELECT 'TOP 1 with(nolock) [x] getdate() a + b', A -- TOP 2 [y] ISNULL(\r\n"
        "FROM T /* DELETE T with(nolock) */ WHERE B = 'O''BRIEN + X'");
    const QString esperado = QStringLiteral(
        "SELECT 'TOP 1 with(nolock) [x] getdate() a + b', A -- TOP 2 [y] ISNULL(\r\n"
        "FROM T /* DELETE T with(nolock) */ WHERE B = 'O''BRIEN + X'");
    // Literals do get a collation on SQLite, even though their content stays, so it is removed
    // before comparing.
    EXPECT_EQ(SinIntercalacion(TraduceSQL(sql, Motor::Sqlite)), esperado.toStdString());
    EXPECT_EQ(TraduceSQL(sql, Motor::Postgres), esperado);
}

TEST(Dialecto, LiteralesDeTextoComparanSinMayusculasEnSqlite) {
    struct CasoIntercalacion { const char* sql; const char* sqlite; };
    // The collation follows the literal directly, ahead of ESCAPE, and once per element in an IN
    // list. In C='a'AND a blank has to be added after it, or CI_AS and AND would run together into
    // one word. A literal that already carries a COLLATE does not get a second one, and the
    // literal in a column's DEFAULT is left bare.
    const CasoIntercalacion casos[] = {
        {"SELECT * FROM T WHERE LTRIM(RTRIM(C)) ='x'", "SELECT * FROM T WHERE LTRIM(RTRIM(C)) ='x' COLLATE CI_AS"},
        {"SELECT * FROM T WHERE C='a'AND D = 1", "SELECT * FROM T WHERE C='a' COLLATE CI_AS AND D = 1"},
        {"SELECT * FROM T WHERE C IN ('a','b')", "SELECT * FROM T WHERE C IN ('a' COLLATE CI_AS,'b' COLLATE CI_AS)"},
        {"SELECT * FROM T WHERE C LIKE 'a!%' ESCAPE '!'", "SELECT * FROM T WHERE C LIKE 'a!%' COLLATE CI_AS ESCAPE '!'"},
        {"SELECT * FROM T WHERE C = 'x' COLLATE Latin1_General_CI_AS", "SELECT * FROM T WHERE C = 'x' COLLATE CI_AS"},
        {"ALTER TABLE T ADD C VARCHAR(1) Not Null DEFAULT ('X')", "ALTER TABLE T ADD C VARCHAR(1) Not Null DEFAULT ('X')"},
        {"SELECT * FROM T WHERE C = 1", "SELECT * FROM T WHERE C = 1"},
    };
    for (const auto& c : casos) {
        // Compared without SinIntercalacion, because here the collation is the very thing under
        // test.
        EXPECT_EQ(TraduceSQL(QString::fromUtf8(c.sql), Motor::Sqlite).toStdString(), c.sqlite) << c.sql;
        EXPECT_FALSE(TraduceSQL(QString::fromUtf8(c.sql), Motor::Postgres).contains(QStringLiteral("CI_AS COLLATE"))) << c.sql;
    }
}

struct Rechazo {
    const char* sql;
    // The reason exactly as ErrorTraduccion words it; it is compared letter by letter, accents
    // included, so rewording a reason in the translator means changing it here too.
    const char* frase;
};

// Several rows sit just past something that is accepted. TOP (5) translates but TOP (5 + 1) does
// not; TOP 100 PERCENT is dropped but TOP 10 PERCENT is refused, since dropping it would return
// more rows. An impossible date such as '30/02/2024' between apostrophes stays as plain text,
// while #31/02/2024# is refused, because the # marks can mean nothing but a date. INDEX(IX_T_A) in
// a hint is dropped with the hint, but INDEX('ix') is refused.
const Rechazo kRechazos[] = {
    {"SELECT * FROM T WHERE A = 'abierto", "literal, nombre o comentario sin cerrar"},
    {"SELECT * FROM [T WHERE A = 1", "literal, nombre o comentario sin cerrar"},
    {"SELECT (A FROM T", "paréntesis desparejos"},
    {"INSERT INTO T (A, B) VALUES (@@@@9999, 1)", "variable o marcador sin reemplazar"},
    {"SELECT * FROM #TEMP", "tabla temporal (#nombre)"},
    {"BEGIN TRANSACTION", "sentencia que resuelve la capa de datos"},
    {"IF EXISTS (SELECT * FROM T) DELETE T", "sentencia que resuelve la capa de datos"},
    {"EXEC sp_x 1", "sentencia que resuelve la capa de datos"},
    {"SET NOCOUNT ON", "sentencia que resuelve la capa de datos"},
    {"WHILE 1 = 1 DELETE T", "control de flujo de T-SQL"},
    {"SELECT TOP 10 PERCENT * FROM T", "TOP con porcentaje distinto de 100"},
    {"SELECT TOP (5 + 1) * FROM T", "TOP con una expresión"},
    {"SELECT TOP 5 WITH TIES * FROM T ORDER BY A", "TOP WITH TIES"},
    {"DELETE TOP (5) FROM T", "TOP en UPDATE o DELETE"},
    {"SELECT A FROM T UNION SELECT TOP 2 A FROM U ORDER BY A", "TOP con ORDER BY en una parte de UNION"},
    {"SELECT A INTO NUEVA FROM T", "SELECT ... INTO"},
    {"SELECT 'a' + B - C FROM T", "concatenación de texto mezclada con resta"},
    {"SELECT GETDATE() + 1", "suma o resta sobre una fecha"},
    {"SELECT CONVERT(VARCHAR, F, 131) FROM T", "estilo de CONVERT no soportado"},
    {"SELECT CAST(A AS uniqueidentifier) FROM T", "tipo de dato no soportado en CAST o CONVERT"},
    {"SELECT DATEADD(fortnight, 1, F) FROM T", "parte de fecha desconocida"},
    {"SELECT * FROM T WHERE F = #31/02/2024#", "fecha entre # inválida"},
    {"SELECT * FROM T WHERE A !< 3", "operador !< o !>"},
    {"SELECT * FROM T WHERE A COLLATE Modern_Spanish_XX = B", "intercalación (COLLATE) desconocida"},
    // Nothing inside a type or a hint is dropped unseen.
    {"SELECT CAST(A AS VARCHAR('10')) FROM T", "tipo de dato no soportado en CAST o CONVERT"},
    {"SELECT CONVERT(DECIMAL(10, 'x'), A) FROM T", "tipo de dato no soportado en CAST o CONVERT"},
    {"SELECT * FROM T WITH (NOLOCK, 'x') WHERE A = 1", "sugerencia de tabla con contenido desconocido"},
    {"SELECT * FROM T WITH (NOLOCK, INDEX('ix')) WHERE A = 1", "sugerencia de tabla con contenido desconocido"},
};

// Literals stay literals: a rewrite never glues two of them into one, and a literal's
// collation never lands after the text another rewrite put behind it.
TEST(Dialecto, LosLiteralesNoSeFundenNiPierdenSuLugar) {
    // Both engines have their own expected text, and the collation is kept in the SQLite one,
    // since its position is part of what is checked.
    struct CasoLiteral {
        const char* sql;
        const char* sqlite;
        const char* postgres;
    };
    // Dropping the N from 'a'N'b' would leave 'a''b', which SQL reads as the single text a'b.
    // PostgreSQL therefore gets a blank between the two, and on SQLite the collation already keeps
    // them apart. The empty text before #4/2/24# runs the same risk, as its closing apostrophe
    // would pair with the one that opens the date. In the CAST rows the collation must stay beside
    // the literal, before AS, and not follow the type name.
    const CasoLiteral casos[] = {
        {"SELECT 'a'N'b'", "SELECT 'a' COLLATE CI_AS'b' COLLATE CI_AS", "SELECT 'a' 'b'"},
        {"SELECT ''#4/2/24#", "SELECT '' COLLATE CI_AS'2024-02-04 00:00:00'", "SELECT '' '2024-02-04'"},
        {"SELECT CAST('123' AS INT)", "SELECT CAST('123' COLLATE CI_AS AS INTEGER)", "SELECT CAST('123' AS integer)"},
        {"SELECT CONVERT(INT, '5')", "SELECT CAST('5' COLLATE CI_AS AS INTEGER)", "SELECT CAST('5' AS integer)"},
        {"SELECT * FROM T WITH (NOLOCK, INDEX(IX_T_A)) WHERE A = 1", "SELECT * FROM T WHERE A = 1",
         "SELECT * FROM T WHERE A = 1"},
    };
    for (const CasoLiteral& c : casos) {
        EXPECT_EQ(TraduceSQL(QString::fromUtf8(c.sql), Motor::Sqlite).toStdString(), c.sqlite) << c.sql;
        EXPECT_EQ(TraduceSQL(QString::fromUtf8(c.sql), Motor::Postgres).toStdString(), c.postgres) << c.sql;
    }
}

TEST(Dialecto, RechazaLoQueNoPuedeTraducirConLaSentenciaEnElMensaje) {
    // Fetched once and used to prove that each refusal reason in the table is also announced in
    // the list.
    const QStringList listadas = ConstruccionesNoSoportadas();
    for (const Rechazo& r : kRechazos) {
        const QString sql = QString::fromUtf8(r.sql);
        const QString frase = QString::fromUtf8(r.frase);
        // A phrase absent from the list ends the whole test here, before its statement is tried on
        // either engine.
        ASSERT_TRUE(listadas.contains(frase)) << r.frase;
        // Each statement must be refused for both engines, and with the same reason.
        for (Motor motor : {Motor::Sqlite, Motor::Postgres}) {
            try {
                TraduceSQL(sql, motor);
                // Reached only when no exception was thrown, that is, when the statement was
                // translated after all; the loop then goes on with the next engine.
                ADD_FAILURE() << "se tradujo: " << r.sql;
            } catch (const ErrorTraduccion& e) {
                // The three values go in with a single arg call, which replaces all the markers at
                // once. With chained calls, a percent sign and a figure inside the statement could
                // be taken for a marker.
                const QString esperado = QStringLiteral("No se puede traducir la sentencia para %1: %2 en %3")
                                             .arg(NombreMotor(motor), frase, sql);
                EXPECT_EQ(e.Mensaje().toStdString(), esperado.toStdString());
                // The error carries the statement as it was received, not a half-translated form,
                // so a caller can show or log what was really asked.
                EXPECT_EQ(e.Sentencia(), sql);
            }
        }
    }
}

TEST(Dialecto, OtraBaseDeDatosSoloEnSqlite) {
    // A PostgreSQL connection cannot read a table of another database by prefixing its name, so
    // both spellings must fail and not lose the prefix, which would read the table of the current
    // database.
    EXPECT_THROW(TraduceSQL(QStringLiteral("SELECT * FROM EMPRESA01.DBO.T"), Motor::Postgres), ErrorTraduccion);
    EXPECT_THROW(TraduceSQL(QStringLiteral("SELECT * FROM EMPRESA01..T"), Motor::Postgres), ErrorTraduccion);
    // The empty schema between the two dots goes away and the base name remains, which SQLite
    // reads as the name of an attached database.
    EXPECT_EQ(TraduceSQL(QStringLiteral("SELECT * FROM EMPRESA01..T"), Motor::Sqlite), QStringLiteral("SELECT * FROM EMPRESA01.T"));
}

// The reading's rules as one pattern: the date reader reads exactly what it matches.
bool FechaDelPatron(const QString& texto, QDate* dia, QTime* hora, bool* conHora) {
    // Static, so the pattern is compiled once for the thousands of texts compared. Groups 1 to 3
    // are day, month and year, 4 to 6 hour, minute and second, and 7 the a or p. Without the
    // Unicode property option, \d and \s take ASCII figures and blanks only, so an Arabic figure
    // or a no-break space makes the match fail.
    static const QRegularExpression patron(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\s*([aApP])\.?\s*[mM]\.?)?)?\s*$)"));
    const QRegularExpressionMatch m = patron.match(texto);
    // On this and the later refusals the three outputs stay untouched; they are written together
    // once the last check has passed.
    if (!m.hasMatch()) return false;
    int anio = m.captured(3).toInt();
    // The length of the text decides, not its value: 49 gives 2049 and 50 gives 1950, while 0000
    // has four figures and stays year 0, which QDate does not accept.
    if (m.captured(3).size() == 2) anio += anio < 50 ? 2000 : 1900;
    // The text gives the day first and QDate wants year, month, day, so group 2 goes before group
    // 1.
    const QDate d(anio, m.captured(2).toInt(), m.captured(1).toInt());
    // The pattern counts figures only; the calendar is checked here, which refuses 31/4/2024 but
    // accepts 29/2/2024.
    if (!d.isValid()) return false;
    QTime t(0, 0, 0);
    // Group 4 is empty when the text has no time, and the midnight set above stands.
    if (m.capturedLength(4) > 0) {
        int h = m.captured(4).toInt();
        if (m.capturedLength(7) > 0) {
            // With a mark the hour is on the twelve-hour clock, so 0:30 am and 13:30 pm are
            // refused although both would be valid hours without it.
            if (h < 1 || h > 12) return false;
            // The remainder turns 12 into 0 before the afternoon is added: 12 a.m. gives 0, 12
            // p.m. gives 12 and 4 p.m. gives 16.
            h = (h % 12) + (m.captured(7).compare(u"p", Qt::CaseInsensitive) == 0 ? 12 : 0);
        }
        // Seconds may be missing and then count as zero.
        t = QTime(h, m.captured(5).toInt(), m.capturedLength(6) > 0 ? m.captured(6).toInt() : 0);
        // Refuses what two figures allow but a clock does not, such as 24:00.
        if (!t.isValid()) return false;
    }
    *dia = d;
    *hora = t;
    *conHora = m.capturedLength(4) > 0;
    return true;
}

// Texts near every rule (figure counts, blanks of each kind, the marks, what may follow) and a
// seeded run of texts made of the characters the rules look at.
TEST(Dialecto, LeeFechasComoElPatron) {
    QStringList textos;
    // Many entries differ from a valid text by one character: a year of three or five figures, an
    // hour of three, a missing blank before the time, a colon with nothing after it. A mistake in
    // the reader's counting shows up in one of these by name, without waiting for the random run.
    for (const char* t : {"1/2/24", "01/02/2024", "1/2/202", "1/2/20245", "123/2/2024", "1/123/2024", "1/2/2024 ",
                          "1/2/2024x", "1/2/2024\t10:30", "1/2/2024\n", "1/2/2024\v10:30\f", "1/2/202410:30",
                          "1/2/2024 1:30", "1/2/2024 123:30", "1/2/2024 10:3", "1/2/2024 10:305", "1/2/2024 10:30:",
                          "1/2/2024 10:30:5", "1/2/2024 10:30:59", "1/2/2024 10:30:599", "1/2/2024 10:30pm",
                          "1/2/2024 10:30 P.M.", "1/2/2024 10:30 p. m .", "1/2/2024 10:30 a", "1/2/2024 10:30 am x",
                          "1/2/2024 0:30 am", "1/2/2024 13:30 pm", "1/2/2024 12:00 AM", "1/2/2024 24:00",
                          "31/4/2024", "29/2/2024", "0/1/2024", "1/0/2024", "1/2/00", "1/2/49", "1/2/50", "1/2/0000",
                          " \r\n1/2/2024", "1/2/2024 10:30 \r\n", "\u00A01/2/2024", "1/2/2024\u00A0",
                          "\u0661/2/2024", "1/2/2024 10:30\u2003", "1//2024", "/2/2024", "", " ", "1/2/2024 :30"})
        textos << QString::fromUtf8(t);
    // The fixed seed, with a generator whose sequence the C++ standard defines, gives the same
    // texts on every run, so a failure can be repeated.
    std::mt19937 azar(20261217);
    // The slash and the colon appear twice and so are drawn twice as often as the other
    // characters. The last two are a blank and a figure outside ASCII, which neither reader may
    // accept.
    const QString letras = QStringLiteral("0123456789//:: \t\naApPmM.x\u00A0\u0663");
    for (int n = 0; n < 20000; ++n) {
        // A valid date first, most of the time, so the run reaches the time and its marks.
        QString t = n % 4 ? QStringLiteral("%1/%2/%3").arg(1 + n % 28).arg(1 + n % 12).arg(n % 3 ? 2024 : 24) : QString();
        // Adds from 0 to 11 characters. For n = 3 the start is 4/4/24, and one draw of a blank,
        // figures and a colon can make it a date with a time. For every fourth n the start is
        // empty and the whole text is random. Days stop at 28, so the start is valid in any month.
        for (int k = int(azar() % 12); k > 0; --k) t += letras[int(azar() % letras.size())];
        textos << t;
    }
    for (const QString& t : textos) {
        QDate d1, d2;
        QTime h1, h2;
        bool c1 = false, c2 = false;
        const bool patron = FechaDelPatron(t, &d1, &h1, &c1);
        // The two must agree on refusal as well as on acceptance; the text is printed, since a
        // random one cannot be known otherwise.
        ASSERT_EQ(LeeFechaSql(t, &d2, &h2, &c2), patron) << t.toStdString();
        // When both refuse there is no value to compare.
        if (!patron) continue;
        EXPECT_EQ(d2, d1) << t.toStdString();
        EXPECT_EQ(h2, h1) << t.toStdString();
        EXPECT_EQ(c2, c1) << t.toStdString();
    }
}

TEST(Dialecto, LeeFechasComoLasEscribeElPrograma) {
    // Expected values written by hand, so a rule misread in both the reader and the pattern would
    // still be caught here.
    struct {
        const char* texto;
        bool valida;
        // Compared only for valid rows; the others skip it.
        const char* iso;
        // Whether the text itself had a time; 14/12/2024 reads as midnight but gives false.
        bool conHora;
    } casos[] = {
        {"14/12/2024", true, "2024-12-14 00:00:00", false},
        {" 1/2/2024 ", true, "2024-02-01 00:00:00", false},
        {"14/12/49 23:59", true, "2049-12-14 23:59:00", true},
        {"14/12/50 10:35:12", true, "1950-12-14 10:35:12", true},
        {"14/12/2024 12:05:00 a.m.", true, "2024-12-14 00:05:00", true},
        {"14/12/2024 12:05:00 PM", true, "2024-12-14 12:05:00", true},
        {"29/02/2023", false, "", false},
        {"14/13/2024", false, "", false},
        {"14/12/2024 25:00", false, "", false},
        {"2024-12-14", false, "", false},
        {"14/12", false, "", false},
    };
    for (const auto& c : casos) {
        QDateTime f;
        bool conHora = false;
        // This overload gives date and time as one QDateTime, where the earlier test used the one
        // with separate QDate and QTime.
        ASSERT_EQ(LeeFechaSql(QString::fromUtf8(c.texto), &f, &conHora), c.valida) << c.texto;
        if (!c.valida) continue;
        EXPECT_EQ(f.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(), c.iso) << c.texto;
        // The formatted value cannot tell a date without a time from one typed with 00:00, so the
        // flag needs its own check.
        EXPECT_EQ(conHora, c.conHora) << c.texto;
    }
}

}  // namespace
