// libFuzzer entry for the SQL Server functions registered on SQLite connections: each one
// called with fuzzed texts and numbers as bound arguments ends in a value or an error.
#include <sqlite3.h>

#include <cstring>

#include "Comun.h"
#include "access/dialecto/FuncionesSqlite.h"

namespace {
// One in-memory connection is opened and given the functions on the first call, then serves every
// later input.
sqlite3* Base() {
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        RegistraFuncionesSqlite(d);
        return d;
    }();
    return db;
}

// Numbers match the binds below: ?1 and ?2 texts, ?3 and ?4 integers, ?5 a double. A statement
// with fewer parameters, such as the first, just refuses the extra binds.
const char* const kLlamadas[] = {
    "SELECT LEN(?1), DATALENGTH(?1), UPPER(?1), LOWER(?1), ASCII(?1)",
    "SELECT CHARINDEX(?1, ?2), CHARINDEX(?1, ?2, ?3), SUBSTRING(?1, ?3, ?4)",
    "SELECT IZQUIERDA(?1, ?3), DERECHA(?1, ?4), REPLICATE(?1, ?3), SPACE(?4)",
    "SELECT STR(?5), STR(?5, ?3), STR(?5, ?3, ?4), CEILING(?5), FLOOR(?5), ROUND(?5, ?3, ?4)",
    "SELECT REPLACE(?1, ?2, ?1), ?1 LIKE ?2, ?1 LIKE ?2 ESCAPE '!', ?1 = ?2 COLLATE CI_AS, ?1 = ?2 COLLATE CI_AI",
    "SELECT DATEADD(?1, ?3, ?2), DATEDIFF(?1, ?2, ?2), DATEPART(?1, ?2), YEAR(?2), MONTH(?2), DAY(?2)",
    "SELECT FN_SOLO_FECHA(?2), TEXTO_FECHA(?2, ?3), FECHA_DE_TEXTO(?1, ?4), SUMA_SQL(?1, ?2), SUMA_SQL(?3, ?5)",
    "SELECT DATEADD('day', ?3, ?5), DATEADD('ms', ?4, ?2), DATEDIFF('week', ?5, ?2)",
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    // One mode byte, two 8-byte numbers and at least one byte of text: 1 + 16 + 1.
    if (largo < 18) return 0;
    sqlite3_int64 a = 0, b = 0;
    std::memcpy(&a, datos + 1, 8);
    std::memcpy(&b, datos + 9, 8);
    // Same bytes as a, reread as a double, so infinities and NaN are reachable; SQLite binds NaN
    // as NULL.
    double x = 0;
    std::memcpy(&x, datos + 1, 8);
    const QString texto = TextoDeEntrada(datos, largo, 17);
    const qsizetype mitad = texto.size() / 2;
    const QString t1 = texto.left(mitad), t2 = texto.mid(mitad);
    for (const char* sql : kLlamadas) {
        sqlite3_stmt* st = nullptr;
        // The SQL is fixed, so a failure here means a missing function or argument count, not bad
        // input.
        if (sqlite3_prepare_v2(Base(), sql, -1, &st, nullptr) != SQLITE_OK) __builtin_trap();
        // The length is in bytes, two per UTF-16 unit.
        sqlite3_bind_text16(st, 1, t1.utf16(), int(t1.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_text16(st, 2, t2.utf16(), int(t2.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 3, a);
        sqlite3_bind_int64(st, 4, b);
        sqlite3_bind_double(st, 5, x);
        // An error ends the loop just as the last row does; both are accepted.
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
    }
    return 0;
}
