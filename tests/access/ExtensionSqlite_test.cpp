// The program's collations and functions loaded as an extension into a plain sqlite3 connection,
// as the sqlite3 shell's ".load" does, on a new demo database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <string>

#include "access/BaseEmbebida.h"

namespace {

struct Conexion3 {
    sqlite3* db = nullptr;
    ~Conexion3() { sqlite3_close(db); }
};

// The first column of each row as text, or the engine's message when the statement fails.
std::string Consulta(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return std::string("error: ") + sqlite3_errmsg(db);
    std::string r;
    int paso;
    while ((paso = sqlite3_step(st)) == SQLITE_ROW) {
        if (!r.empty()) r += '|';
        const unsigned char* t = sqlite3_column_text(st, 0);
        r += t ? reinterpret_cast<const char*>(t) : "NULL";
    }
    if (paso != SQLITE_DONE) r = std::string("error: ") + sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return r;
}

class ExtensionSqlite : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        archivo = carpeta.filePath(QStringLiteral("demo.sqlite")).toStdString();
        CreaBaseEmbebida(QString::fromStdString(archivo), true);
        ASSERT_EQ(sqlite3_open_v2(archivo.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    // Loads the built extension; an empty text when it loaded.
    std::string Carga() {
        sqlite3_enable_load_extension(c.db, 1);
        char* error = nullptr;
        const int r = sqlite3_load_extension(c.db, ZELQUOR_EXTENSION_SQLITE_RUTA, nullptr, &error);
        const std::string texto = r == SQLITE_OK ? std::string() : std::string(error ? error : "falla");
        sqlite3_free(error);
        return texto;
    }
    QTemporaryDir carpeta;
    std::string archivo;
    Conexion3 c;
};

const char* const kCliente = "SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = 'cli00002   '";

TEST_F(ExtensionSqlite, SinLaExtensionFaltaLaIntercalacion) {
    EXPECT_EQ(Consulta(c.db, kCliente), "error: no such collation sequence: CI_AS");
}

TEST_F(ExtensionSqlite, ConLaExtensionConsultaComoElPrograma) {
    ASSERT_EQ(Carga(), "");
    struct Caso {
        const char* sql;
        const char* esperado;
    } casos[] = {
        // letter case and trailing blanks ignored by the column's collation
        {kCliente, "ALMACEN DON PEDRO"},
        {"SELECT COUNT(*) FROM MA_CUENTAS WHERE CODIGO = ' cli00002'", "0"},  // leading blanks count
        {"SELECT COUNT(*) FROM MA_CUENTAS WHERE DESCRIPCION LIKE 'almacen%'", "1"},
        {"SELECT DESCRIPCION FROM TA_CONDIVA WHERE CODIGO = '   5'", "RESPONSABLE MONOTRIBUTO"},
        {"SELECT LEN('ab  ')", "2"},
        {"SELECT CHARINDEX('DON', 'ALMACEN DON PEDRO')", "9"},
    };
    for (const Caso& k : casos) EXPECT_EQ(Consulta(c.db, k.sql), k.esperado) << k.sql;
}

}  // namespace
