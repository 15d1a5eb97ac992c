// SQL Server's collation, LIKE and functions on a real SQLite database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QRegularExpression>
#include <QString>

#include "access/dialecto/Dialecto.h"
#include "access/dialecto/FuncionesSqlite.h"

namespace {

// Checks, through a private in-memory database, that SQLite answers as SQL Server would once the
// project's collations and functions are registered. SetUp opens the connection and registers
// them, so each test begins with no tables. Ejecuta runs statements for their effect, and Valor
// brings one result back as text; both work on the shared db_. Most tests walk a table of
// statements and expected texts, some after filling a table of their own, and the last one sends
// its statements through TraduceSQL first.
class FuncionesSqlite : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once, so nothing is registered on a connection that
        // did not open, and GoogleTest skips the test body.
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // SQLite keeps functions and collations per connection, not in the database, so they are
        // registered again for each test, before any statement names CI_AS or CI_AI.
        RegistraFuncionesSqlite(db_);
    }
    // sqlite3_close refuses to close while a prepared statement is still alive, so a test that
    // prepares one must finalize it first. On a null handle it does nothing.
    void TearDown() override { sqlite3_close(db_); }

    // Returns void because ASSERT_EQ needs it. A failure leaves only this method: the calling test
    // goes on to its next line, with the failure recorded.
    void Ejecuta(const QString& sql) {
        char* error = nullptr;
        // The temporary QByteArray from toUtf8 lives until the end of the full expression, so its
        // pointer stays good for the whole sqlite3_exec call.
        ASSERT_EQ(sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "") << " en " << sql.toStdString();
    }

    // First column of the first row as text; "NULL" for null, "ERROR: ..." for a failure.
    QString Valor(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        // When preparing fails SQLite leaves st null, so this early return has nothing to
        // finalize. Syntax errors and unknown functions or collations come out here.
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db_));
        // Stays empty when the statement ends without a row, so no row and an empty text look the
        // same to the caller.
        QString r;
        // A single step, as only the first row matters. Errors raised by a function while it runs,
        // such as a failed date conversion, show up here and not when preparing.
        const int rc = sqlite3_step(st);
        // The type is asked before the text because sqlite3_column_text may convert the value,
        // after which its type is undefined. Numbers also come back as text: an integer 1 as "1",
        // a real 3 as "3.0".
        if (rc == SQLITE_ROW)
            r = sqlite3_column_type(st, 0) == SQLITE_NULL
                    ? QStringLiteral("NULL")
                    : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        else if (rc != SQLITE_DONE)
            r = QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db_));
        // Comes after the text has been copied into r, since finalizing frees the buffer that
        // sqlite3_column_text returned.
        sqlite3_finalize(st);
        return r;
    }

    // Null until SetUp opens it; owned by the fixture and closed in TearDown.
    sqlite3* db_ = nullptr;
};

// A statement and the text Valor must give for it, so nulls ("NULL") and failures ("ERROR: ...")
// are expected in the same way as ordinary values.
struct CasoFuncion {
    const char* sql;
    const char* valor;
};

// Both collations ignore case and trailing spaces but count leading ones: 'FC ' equals 'FC', ' FC'
// does not. CI_AS tells accents apart and CI_AI does not, which also moves the order: 'é' sorts
// after 'z' in the first and before it in the second.
TEST_F(FuncionesSqlite, Intercalaciones) {
    // COLLATE binds to the operand on its left, and an explicit collation on either operand
    // governs the whole comparison, so writing it once is enough. The Kelvin sign U+212A counts as
    // k: it equals 'K' and sorts before 'l'.
    const CasoFuncion casos[] = {
        {"SELECT 'MaxDto' = 'MAXDTO' COLLATE CI_AS", "1"},
        {"SELECT 'FC ' = 'FC' COLLATE CI_AS", "1"},
        {"SELECT ' FC' = 'FC' COLLATE CI_AS", "0"},
        {"SELECT '  12' > '   9' COLLATE CI_AS", "1"},
        {"SELECT 'camión' = 'CAMIÓN' COLLATE CI_AS", "1"},
        {"SELECT 'camion' = 'CAMIÓN' COLLATE CI_AS", "0"},
        {"SELECT 'camion' = 'CAMIÓN ' COLLATE CI_AI", "1"},
        {"SELECT 'b' > 'A' COLLATE CI_AS", "1"},
        {"SELECT 'abcé' = 'ABCÉ' COLLATE CI_AS", "1"},
        {"SELECT 'abd' > 'abcé' COLLATE CI_AS", "1"},
        {"SELECT 'abé' > 'ab' COLLATE CI_AS", "1"},
        {"SELECT 'abé ' = 'ABÉ' COLLATE CI_AS", "1"},
        {"SELECT 'é' > 'z' COLLATE CI_AS", "1"},
        {"SELECT '\u212Aa' = 'KA' COLLATE CI_AS", "1"},
        {"SELECT 'x\u212A' < 'xl' COLLATE CI_AS", "1"},
        // Accents ignored past a common ASCII start, and a trailing combining accent is no
        // extra letter.
        {"SELECT 'art0001' = 'ART0001   ' COLLATE CI_AI", "1"},
        {"SELECT 'ART0001' < 'ART00012' COLLATE CI_AI", "1"},
        {"SELECT 'abd' > 'abcé' COLLATE CI_AI", "1"},
        {"SELECT 'abé' = 'ABE' COLLATE CI_AI", "1"},
        {"SELECT 'ab' < 'abé' COLLATE CI_AI", "1"},
        {"SELECT 'ab' = 'ab\u0301' COLLATE CI_AI", "1"},
        {"SELECT 'abe\u0301x' = 'ABÉX' COLLATE CI_AI", "1"},
        {"SELECT 'é' < 'z' COLLATE CI_AI", "1"},
        {"SELECT 'Ñandú' = 'NANDU ' COLLATE CI_AI", "1"},
    };
    for (const CasoFuncion& c : casos) EXPECT_EQ(Valor(QString::fromUtf8(c.sql)).toStdString(), c.valor) << c.sql;

    // With the collation declared on the column, the comparisons, ORDER BY and DISTINCT below use
    // it without naming it.
    Ejecuta(QStringLiteral("CREATE TABLE c (x TEXT COLLATE CI_AS)"));
    Ejecuta(QStringLiteral("INSERT INTO c VALUES ('  12'), ('   9'), ('  1'), ('FC '), ('fc')"));
    // Both 'FC ' and 'fc' equal 'fc' and drop out. Of the rest, '   9' comes first because its
    // third character is a space, and '  1' precedes '  12' as its prefix: text order, not numeric
    // order.
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(x, '|') FROM (SELECT x FROM c WHERE x <> 'fc' ORDER BY x)")),
              QStringLiteral("   9|  1|  12"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM c WHERE x = 'Fc'")), QStringLiteral("2"));
    // Five rows but four distinct values, as 'FC ' and 'fc' collapse into one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(DISTINCT x) FROM c")), QStringLiteral("4"));
}

// SQLite turns the LIKE operator into a call to the function like(), so registering another one
// changes the operator itself. Bracket sets and ranges, which SQLite's own LIKE lacks, work here
// through that.
TEST_F(FuncionesSqlite, LikeComoSqlServer) {
    // Trailing spaces are forgiven on either side, leading ones are not. Case is ignored and
    // accents count, yet 'á' falls inside the range [a-z]. A bracket that is not closed stands for
    // itself, so '[x' matches '[x'.
    const CasoFuncion casos[] = {
        {"SELECT 'Árbol' LIKE 'á%'", "1"},
        {"SELECT 'arbol' LIKE 'á%'", "0"},
        {"SELECT 'CAMIÓN  ' LIKE 'camión'", "1"},
        {"SELECT 'abc' LIKE 'abc   '", "1"},
        {"SELECT ' abc' LIKE 'abc'", "0"},
        {"SELECT 'a1' LIKE '[a-c][0-9]'", "1"},
        {"SELECT 'd1' LIKE '[a-c]%'", "0"},
        {"SELECT 'B' LIKE '[abc]'", "1"},
        {"SELECT 'x' LIKE '[^a]'", "1"},
        {"SELECT 'A' LIKE '[^a]'", "0"},
        {"SELECT 'á' LIKE '[a-z]'", "1"},
        {"SELECT '011-4555' NOT LIKE '%[a-zA-Z]%'", "1"},
        {"SELECT 'ab' LIKE 'a_'", "1"},
        {"SELECT 'abc' LIKE 'a_'", "0"},
        {"SELECT 'tornillo de 10 mm' LIKE '%TORNILLO%10%'", "1"},
        {"SELECT '50%' LIKE '50!%' ESCAPE '!'", "1"},
        {"SELECT '500' LIKE '50!%' ESCAPE '!'", "0"},
        {"SELECT '[x' LIKE '[x'", "1"},
        {"SELECT NULL LIKE 'a'", "NULL"},
    };
    for (const CasoFuncion& c : casos) EXPECT_EQ(Valor(QString::fromUtf8(c.sql)).toStdString(), c.valor) << c.sql;
}

// One statement runs a pattern over many rows (the pattern read once for all of them): each row
// gets the answer the pattern gives it alone, whatever kind of pattern it is.
TEST_F(FuncionesSqlite, LikeSobreVariasFilas) {
    // Column t declares no collation, so the case folding seen below comes from LIKE alone.
    Ejecuta(QStringLiteral("CREATE TABLE v (id INTEGER PRIMARY KEY, t TEXT)"));
    Ejecuta(QString::fromUtf8("INSERT INTO v VALUES (1, 'abc'), (2, 'ABC'), (3, 'abc  '), (4, 'abcd'), (5, 'ab'), "
                              "(6, 'Árbol'), (7, 'arbol'), (8, '50%'), (9, '500'), (10, 'a_c'), (11, 'b1'), (12, 'd1'), "
                              "(13, NULL), (14, ''), (15, ' abc'), (16, '\u212Abc'), (17, 'x[y'), (18, 'ÁRBOL')"));
    // A pattern with the rows it must match, as ids in ascending order joined by commas, which is
    // how group_concat writes them.
    struct CasoFilas {
        const char* patron;
        const char* escape;   // nullptr: no ESCAPE
        const char* ids;
    };
    // Some near pairs: '50!%' with escape '!' matches only '50%' (row 8), while with '#' the '!'
    // is an ordinary character and no row fits. '[^a]%' leaves out the empty text, which has no
    // character to match, and '%' leaves out only the null.
    const CasoFilas casos[] = {
        {"abc", nullptr, "1,2,3"},
        {"ABC   ", nullptr, "1,2,3"},
        {"kbc", nullptr, "16"},                      // the Kelvin sign folds to k
        {"", nullptr, "14"},
        {"ab%", nullptr, "1,2,3,4,5"},
        {"AB%", nullptr, "1,2,3,4,5"},
        {"%", nullptr, "1,2,3,4,5,6,7,8,9,10,11,12,14,15,16,17,18"},
        {"%C", nullptr, "1,2,3,10,15,16"},
        {"a_c", nullptr, "1,2,3,10"},
        {"a!_c", "!", "10"},
        {"50%", nullptr, "8,9"},
        {"50!%", "!", "8"},
        {"50!%", "#", ""},
        {"[a-c]%", nullptr, "1,2,3,4,5,6,7,10,11,18"},
        {"[^a]%", nullptr, "6,8,9,11,12,15,16,17,18"},
        {"árbol", nullptr, "6,18"},
        {"ÁRB%", nullptr, "6,18"},
        {"x[y", nullptr, "17"},
    };
    for (const CasoFilas& c : casos) {
        // IFNULL is needed because group_concat over no rows gives null, while the case expects an
        // empty text. The pattern fills a literal of its own, joined to the rest afterwards: a
        // later arg over the joined text could take a % of the pattern for a place marker.
        QString sql = QStringLiteral("SELECT IFNULL(group_concat(id), '') FROM (SELECT id FROM v WHERE t LIKE '%1'")
                          .arg(QString::fromUtf8(c.patron));
        if (c.escape) sql += QStringLiteral(" ESCAPE '%1'").arg(QString::fromUtf8(c.escape));
        sql += QStringLiteral(" ORDER BY id)");
        EXPECT_EQ(Valor(sql).toStdString(), c.ids) << c.patron;
        // Each row alone gives the same answer.
        for (int id = 1; id <= 18; ++id) {
            QString solo = QStringLiteral("SELECT t LIKE '%1'").arg(QString::fromUtf8(c.patron));
            if (c.escape) solo += QStringLiteral(" ESCAPE '%1'").arg(QString::fromUtf8(c.escape));
            solo += QStringLiteral(" FROM v WHERE id = %1").arg(id);
            // Commas around both the list and the id keep id 1 from being found inside 10 or 11:
            // ",1," is not in ",10,11,". Row 13 holds null, and null LIKE anything is null,
            // neither 1 nor 0.
            const QString esperado = id == 13 ? QStringLiteral("NULL")
                                     : QStringLiteral(",%1,").arg(QString::fromUtf8(c.ids)).contains(QStringLiteral(",%1,").arg(id))
                                         ? QStringLiteral("1")
                                         : QStringLiteral("0");
            EXPECT_EQ(Valor(solo), esperado) << c.patron << " fila " << id;
        }
    }
    // Comparing with a null pattern gives null for each row, which WHERE does not take as true, so
    // the count is 0.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM v WHERE t LIKE NULL")), QStringLiteral("0"));
}

// A pattern (or its escape) that changes from row to row, or a statement run again with another
// pattern bound, is read again: no row answers for another row's pattern.
TEST_F(FuncionesSqlite, LikeConPatronCambiante) {
    // Each row carries its own pattern, escape and expected answer, so one statement meets a
    // different pattern from one row to the next.
    Ejecuta(QStringLiteral("CREATE TABLE p (n INTEGER PRIMARY KEY, v TEXT, patron TEXT, esc TEXT, esperado INTEGER)"));
    // Rows 12 and 13 share the value '5!x' and the pattern '5!%' and differ only in the escape:
    // with '#' the '!' is literal and matches, with '!' the pattern means '5%' and does not.
    // Reading the pattern again only when its text changes would get row 13 wrong.
    Ejecuta(QString::fromUtf8("INSERT INTO p (v, patron, esc, esperado) VALUES "
                              "('abc', 'abc', '\\', 1), ('abc', 'abd', '\\', 0), ('abcd', 'abc%', '\\', 1), "
                              "('abcd', 'abd%', '\\', 0), ('abc', 'a_c', '\\', 1), ('abc', 'b%', '\\', 0), "
                              "('Árbol', '[a-c]%', '\\', 1), ('Árbol', 'árbol', '\\', 1), ('x', '', '\\', 0), "
                              "('', '', '\\', 1), ('5%', '5!%', '!', 1), ('5!x', '5!%', '#', 1), ('5!x', '5!%', '!', 0), "
                              "('abc', 'ABC', '\\', 1), ('abc', NULL, '\\', NULL)"));
    // IS NOT compares nulls as values, so the last row, where null is expected, is checked too;
    // with <> it would drop out unnoticed. The query lists the rows that disagree, hence the empty
    // text.
    EXPECT_EQ(Valor(QStringLiteral("SELECT IFNULL(group_concat(n), '') FROM p WHERE (v LIKE patron ESCAPE esc) IS NOT esperado")),
              QString());

    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM p WHERE v LIKE ?", -1, &st, nullptr), SQLITE_OK);
    // Here the sql field holds the pattern to bind and valor the expected count. 'abc' comes back
    // after other patterns and must again count 6; '%' counts all 15 rows, the empty text
    // included.
    const CasoFuncion enlazados[] = {{"abc", "6"}, {"ab%", "8"}, {"árbol", "2"}, {"abc", "6"}, {"%", "15"}};
    for (const CasoFuncion& c : enlazados) {
        // SQLITE_TRANSIENT makes SQLite copy the text during the call, and -1 means it runs to the
        // terminating zero.
        sqlite3_bind_text(st, 1, c.sql, -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), QByteArray(c.valor).toInt()) << c.sql;
        // A statement that has been stepped must be reset before binding again, or
        // sqlite3_bind_text reports misuse and the old pattern stays.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// Counts and positions follow SQL Server: LEN drops trailing spaces while DATALENGTH keeps them,
// and positions start at 1. SUBSTRING('abc', 0, 2) covers positions 0 and 1, so only 'a' is left.
// STR(1234.5678, 6, 2) gives up a decimal to fit six characters, and fills with asterisks when
// even the integer part does not fit.
TEST_F(FuncionesSqlite, FuncionesDeSqlServer) {
    // DATEDIFF counts the boundaries crossed, not the time elapsed: two minutes around midnight
    // are 1 day. Weeks begin on Sunday, so Saturday 14 to Sunday 15 December 2024 is 1 and Sunday
    // 15 to Saturday 21 is 0. DATEADD of a month to 31 January stops at 29 February. SUMA_SQL
    // joins two texts but adds as soon as one side is a number.
    const CasoFuncion casos[] = {
        {"SELECT LEN('ab  ')", "2"},
        {"SELECT LEN('  ab')", "4"},
        {"SELECT LEN(NULL)", "NULL"},
        {"SELECT DATALENGTH('ab  ')", "4"},
        {"SELECT DATALENGTH(5)", "4"},
        {"SELECT CHARINDEX('e', 'ABCDE')", "5"},
        {"SELECT CHARINDEX('b', 'abcb', 3)", "4"},
        {"SELECT CHARINDEX('z', 'abc')", "0"},
        {"SELECT CHARINDEX('', 'abc')", "0"},
        {"SELECT SUBSTRING('abcdef', 2, 3)", "bcd"},
        {"SELECT SUBSTRING('abc', 0, 2)", "a"},
        {"SELECT SUBSTRING('abc', 5, 2)", ""},
        {"SELECT IZQUIERDA('abc', 2) || DERECHA('xyz', 1)", "abz"},
        {"SELECT REPLICATE('ab', 3)", "ababab"},
        {"SELECT '[' || SPACE(3) || ']'", "[   ]"},
        {"SELECT STR(123.456, 8, 2)", "  123.46"},
        {"SELECT STR(2.5)", "         3"},
        {"SELECT STR(1234.5678, 6, 2)", "1234.6"},
        {"SELECT STR(12345678901, 5)", "*****"},
        {"SELECT UPPER('ñandú')", "ÑANDÚ"},
        {"SELECT LOWER('ÁRBOL')", "árbol"},
        {"SELECT REPLACE('Abcabc', 'a', 'x')", "xbcxbc"},
        {"SELECT ASCII('A')", "65"},
        {"SELECT CEILING(2.1)", "3.0"},
        {"SELECT ROUND(2.567, 2, 1)", "2.56"},
        {"SELECT DATEADD('day', 3, '2024-12-30 10:00:00')", "2025-01-02 10:00:00"},
        {"SELECT DATEADD('mm', 1, '2024-01-31')", "2024-02-29 00:00:00"},
        {"SELECT DATEADD('hour', -2, '2024-01-01 01:00:00')", "2023-12-31 23:00:00"},
        {"SELECT DATEDIFF('day', '2024-12-31 23:59:00', '2025-01-01 00:01:00')", "1"},
        {"SELECT DATEDIFF('year', '2024-12-31', '2025-01-01')", "1"},
        {"SELECT DATEDIFF('month', '2024-01-31', '2024-02-01')", "1"},
        {"SELECT DATEDIFF('hour', '2024-01-01 10:59:00', '2024-01-01 11:00:00')", "1"},
        {"SELECT DATEDIFF('week', '2024-12-14', '2024-12-15')", "1"},
        {"SELECT DATEDIFF('week', '2024-12-15', '2024-12-21')", "0"},
        {"SELECT DATEDIFF('day', 'x', '2024-12-21')", "ERROR: Conversion failed when converting date and/or time from character string."},
        {"SELECT YEAR('2024-12-14 10:00:00') || MONTH('2024-12-14') || DAY('2024-12-14')", "20241214"},
        {"SELECT DATEPART('weekday', '2024-12-15')", "1"},
        {"SELECT FN_SOLO_FECHA('2024-12-14 10:35:00')", "2024-12-14 00:00:00"},
        {"SELECT TEXTO_FECHA('2024-12-14 10:35:07', 103)", "14/12/2024"},
        {"SELECT TEXTO_FECHA('2024-12-14 10:35:07', 108)", "10:35:07"},
        {"SELECT TEXTO_FECHA('2024-12-14 10:35:07', 112)", "20241214"},
        {"SELECT TEXTO_FECHA('ABC', 103)", "ABC"},
        {"SELECT FECHA_DE_TEXTO('14/12/2024', 103)", "2024-12-14 00:00:00"},
        {"SELECT FECHA_DE_TEXTO('20241214', 112)", "2024-12-14 00:00:00"},
        {"SELECT FECHA_DE_TEXTO('2024-12-14 10:35:07', 23)", "2024-12-14 00:00:00"},
        {"SELECT SUMA_SQL('ab', 'cd')", "abcd"},
        {"SELECT SUMA_SQL(1, 2)", "3"},
        {"SELECT SUMA_SQL('12', 1)", "13"},
        {"SELECT SUMA_SQL(NULL, 'a')", "NULL"},
        {"SELECT SUMA_SQL('a', 1)", "ERROR: Conversion failed when converting a text value to a number."},
    };
    for (const CasoFuncion& c : casos) EXPECT_EQ(Valor(QString::fromUtf8(c.sql)).toStdString(), c.valor) << c.sql;
    // The current time differs on each run, so only the shape of the result can be checked.
    static const QRegularExpression ahora(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)"));
    EXPECT_TRUE(ahora.match(Valor(QStringLiteral("SELECT GETDATE()"))).hasMatch());
}

// The translated statements of the program run with SQL Server's results.
// Sizes and counts past what the types hold end in SQL Server's overflow errors (or Null where
// SQL Server gives Null), never in a wrapped value.
TEST_F(FuncionesSqlite, DesbordesComoSqlServer) {
    // 4611686018427387904 is 2^62, so two characters repeated that often pass the signed 64-bit
    // range by one. Five billion years does not fit an int and gives the conversion error; two
    // billion weeks does fit, and it is the resulting date that overflows. In the second SUBSTRING
    // start plus length is 0, before the first character, hence the empty text.
    const CasoFuncion casos[] = {
        {"SELECT REPLICATE('ab', 4611686018427387904)", "NULL"},
        {"SELECT REPLICATE('ab', 3)", "ababab"},
        {"SELECT SUBSTRING('abc', 2, 9223372036854775807)", "bc"},
        {"SELECT SUBSTRING('abc', -9223372036854775807, 9223372036854775807)", ""},
        {"SELECT DATEADD('year', 5000000000, '2024-01-01 00:00:00')",
         "ERROR: Arithmetic overflow error converting expression to data type int."},
        {"SELECT DATEADD('week', 2000000000, '2024-01-01 00:00:00')",
         "ERROR: Adding a value to a 'datetime' column caused an overflow."},
        {"SELECT DATEADD('hour', 2147483647, '2024-01-01 00:00:00')",
         "ERROR: Adding a value to a 'datetime' column caused an overflow."},
        {"SELECT DATEADD('quarter', 2000000000, '2024-01-01 00:00:00')",
         "ERROR: Adding a value to a 'datetime' column caused an overflow."},
        {"SELECT DATEADD('day', -1000000, '2024-01-01 00:00:00')",
         "ERROR: Adding a value to a 'datetime' column caused an overflow."},
        {"SELECT DATEADD('hour', 25, '2024-01-01 00:00:00')", "2024-01-02 01:00:00"},
    };
    for (const CasoFuncion& c : casos) EXPECT_EQ(Valor(QString::fromUtf8(c.sql)).toStdString(), c.valor) << c.sql;
}

TEST_F(FuncionesSqlite, SentenciasTraducidasSobreUnaTabla) {
    // The text columns carry CI_AS, so conditions on TC or LETRA ignore case and trailing spaces
    // with no COLLATE in the query.
    Ejecuta(QStringLiteral("CREATE TABLE V_MV_CPTE (TC TEXT COLLATE CI_AS, SUCURSAL TEXT COLLATE CI_AS, "
                           "NUMERO TEXT COLLATE CI_AS, LETRA TEXT COLLATE CI_AS, FECHA TEXT, IMPORTE REAL)"));
    // The same kind of date arrives in three spellings: day first with four digits, two-digit year
    // with a time, and between # signs. The date queries below agree only if all are stored in one
    // sortable form.
    const char* escrituras[] = {
        "INSERT INTO V_MV_CPTE (TC,SUCURSAL,NUMERO,LETRA,FECHA,IMPORTE) VALUES ('FC ','0001','00001234','A','14/12/2024',1210.5)",
        "INSERT INTO V_MV_CPTE (TC,SUCURSAL,NUMERO,LETRA,FECHA,IMPORTE) VALUES ('fc','0001','00001235','B','15/12/24 10:30',100)",
        "INSERT INTO V_MV_CPTE (TC,SUCURSAL,NUMERO,LETRA,FECHA,IMPORTE) VALUES ('NP','0001','00000001','X',#16/12/2024#,5)",
    };
    for (const char* sql : escrituras) Ejecuta(TraduceSQL(QString::fromUtf8(sql), Motor::Sqlite));
    auto consulta = [this](const char* sql) { return Valor(TraduceSQL(QString::fromUtf8(sql), Motor::Sqlite)); };
    // 'FC ' and 'fc' both match, and the higher number wins. TOP and with(nolock) are not SQLite
    // syntax, so the query runs only once translated.
    EXPECT_EQ(consulta("SELECT TOP 1 NUMERO FROM V_MV_CPTE with(nolock) WHERE TC = 'FC' ORDER BY NUMERO DESC"),
              QStringLiteral("00001235"));
    // The + must join the columns: '0001', '00001234' and 'A' give '000100001234A'. SQLite's own +
    // would add them as numbers.
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM V_MV_CPTE WHERE SUCURSAL + NUMERO + LETRA = '000100001234A'"), QStringLiteral("1"));
    // The trailing space ignored when comparing is still part of the stored value, so it appears
    // in the joined text.
    EXPECT_EQ(consulta("SELECT TC + '-' + SUCURSAL FROM V_MV_CPTE WHERE FECHA = '14/12/2024'"), QStringLiteral("FC -0001"));
    // The rows of the 14th and of the 15th at 10:30 come before the limit; the greater amount of
    // the two is 1210.5.
    EXPECT_EQ(consulta("SELECT ISNULL(MAX(IMPORTE), 0) FROM V_MV_CPTE WHERE FECHA < '15/12/2024 11:00'"), QStringLiteral("1210.5"));
    EXPECT_EQ(consulta("SELECT CONVERT(NVARCHAR, FECHA, 103) FROM V_MV_CPTE WHERE NUMERO = '00001235'"), QStringLiteral("15/12/2024"));
    EXPECT_EQ(consulta("SELECT DATEDIFF(day, FECHA, '16/12/2024') FROM V_MV_CPTE WHERE LETRA = 'a'"), QStringLiteral("2"));
    // All three numbers begin with '0000', so the condition on TC alone spares the 'NP' row.
    Ejecuta(TraduceSQL(QStringLiteral("DELETE V_MV_CPTE WHERE TC = 'fc' AND LEFT(NUMERO, 4) = '0000'"), Motor::Sqlite));
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM V_MV_CPTE"), QStringLiteral("1"));
}

}  // namespace
