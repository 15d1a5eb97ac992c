// What the connection tells of a statement from its first word: whether it writes rows (a write
// outside a transaction is marked on PostgreSQL) and whether it changes the schema (translations
// that know which columns hold dates are dropped).
#include <gtest/gtest.h>

#include "access/Conexion.h"

TEST(Conexion, LaPrimeraPalabraDiceSiEscribeOCambiaElEsquema) {
    const struct {
        const char* sql;
        bool escribe, esquema;
    } casos[] = {
        {"INSERT INTO T VALUES (1)", true, false},  {"  \r\n\tupdate T SET A = 1", true, false},
        {"Delete FROM T", true, false},             {"DELETE", true, false},
        {"SELECT * FROM T", false, false},          {"CREATE TABLE X (A INT)", false, true},
        {" alter TABLE X ADD B INT", false, true},  {"Drop TABLE X", false, true},
        {"INSERTAR", false, false},                 {"CREATED", false, false},
        {"DROP(", false, true},                     {"", false, false},
        {"   ", false, false},                      {"-- INSERT\nSELECT 1", false, false},
        {"\u00C1LTER TABLE X", false, false},       {"(INSERT INTO T VALUES (1))", false, false},
        {"UPDATED", false, false},                  {"EXEC ALTER_T", false, false},
    };
    for (const auto& c : casos) {
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(EsEscritura(sql), c.escribe) << c.sql;
        EXPECT_EQ(CambiaEsquema(sql), c.esquema) << c.sql;
    }
}
