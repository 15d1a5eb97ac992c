// The prepared statements kept per connection: a text run again is the statement kept for it,
// and nothing kept outlives the statements' release or the handle they were prepared on.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "access/SentenciasSqlite.h"

namespace {

struct Base {
    sqlite3* db = nullptr;
    Base() {
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, "CREATE TABLE T (A INTEGER, B TEXT); INSERT INTO T VALUES (1, 'uno'), (2, 'dos')", nullptr,
                     nullptr, nullptr);
    }
    ~Base() { sqlite3_close_v2(db); }
};

// The first column of the only row the statement gives, as text.
std::string Uno(SentenciasSqlite& s, sqlite3* db, const QString& sql, const QVariantList& valores = {}) {
    SentenciasSqlite::Resultado r;
    ErrorBD e;
    if (!s.Ejecuta(db, sql, valores, r, e)) return "error: " + e.Description.toStdString();
    if (r.filas.Filas() != 1) return std::to_string(r.filas.Filas()) + " filas";
    return r.filas.Valor(0, 0).toString().toStdString();
}

}  // namespace

TEST(SentenciasSqlite, UnTextoRepetidoEsLaSentenciaGuardadaHastaQueSeLibera) {
    Base a, b;
    SentenciasSqlite s(2);
    const QString porA = QStringLiteral("SELECT B FROM T WHERE A = ?");
    const QString otra = QStringLiteral("SELECT COUNT(*) FROM T WHERE A > ?");
    // The same text object again and again, others between, with its own values each time.
    EXPECT_EQ(Uno(s, a.db, porA, {1}), "uno");
    EXPECT_EQ(Uno(s, a.db, porA, {2}), "dos");
    EXPECT_EQ(Uno(s, a.db, otra, {0}), "2");
    EXPECT_EQ(Uno(s, a.db, porA, {1}), "uno");
    EXPECT_EQ(s.Guardadas(), 2);
    // One more than fit: the oldest goes, and the text run last still answers.
    EXPECT_EQ(Uno(s, a.db, QStringLiteral("SELECT MAX(A) FROM T"), {}), "2");
    EXPECT_EQ(Uno(s, a.db, QStringLiteral("SELECT MAX(A) FROM T"), {}), "2");
    EXPECT_EQ(Uno(s, a.db, otra, {1}), "1");
    EXPECT_EQ(s.Guardadas(), 2);
    // Released: the same text is prepared again, not taken from what was finalized.
    s.Vacia();
    EXPECT_EQ(Uno(s, a.db, otra, {0}), "2");
    EXPECT_EQ(s.Guardadas(), 1);
    // Another handle: prepared on it, where its own rows are.
    sqlite3_exec(b.db, "DELETE FROM T WHERE A = 2", nullptr, nullptr, nullptr);
    EXPECT_EQ(Uno(s, b.db, otra, {0}), "1");
    EXPECT_EQ(s.Guardadas(), 1);
    a.db = nullptr;   // closed with the statements kept on it, as a handle left behind is
    s.Vacia();
}
