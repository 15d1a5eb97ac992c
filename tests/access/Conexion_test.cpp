// What the connection tells of a statement from its first word: whether it writes rows (a write
// outside a transaction is marked on PostgreSQL) and whether it changes the schema (translations
// that know which columns hold dates are dropped); which of its commits wait for the disk.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include "access/Conexion.h"
#include "common/ContadorSincronias.h"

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

// A write in an EscrituraSinEspera commits without waiting for the disk (SQLite in WAL mode: its
// log is not synced), and is there for every other connection at once; a transaction, and any
// write outside the scope, waits for the disk as ever, and the connection's level is its own
// again when the scope ends.
TEST(Conexion, EscrituraSinEsperaNoSincronizaYLasDemasSi) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    ParametrosConexion p;
    p.motor = Motor::Sqlite;
    p.base = carpeta.filePath(QStringLiteral("sincronias.sqlite"));
    {
        QFile f(p.base);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const ContadorSincronias contador;
    Conexion c;
    c.Open(p);
    c.Execute(QStringLiteral("CREATE TABLE T (A INT)"));
    const auto pragma = [&c](const char* nombre) {
        QSqlQuery q(c.bd());
        return q.exec(QStringLiteral("PRAGMA ") + QLatin1String(nombre)) && q.next() ? q.value(0).toInt() : -1;
    };
    const int nivel = pragma("synchronous"), puntoControl = pragma("wal_autocheckpoint");
    ASSERT_GE(nivel, 2) << "the connection opens at FULL or EXTRA";
    int fila = 0;
    const auto inserta = [&c, &fila] { c.Execute(QStringLiteral("INSERT INTO T VALUES (%1)").arg(++fila)); };
    struct Caso {
        const char* nombre;
        std::function<void()> hace;
        bool sincroniza;
    } casos[] = {
        {"escrituras en el ámbito",
         [&] {
             const Conexion::EscrituraSinEspera sinEspera(c);
             for (int i = 0; i < 5; ++i) inserta();
         },
         false},
        {"una escritura fuera de él", inserta, true},
        {"una transacción tras el ámbito",
         [&] {
             {
                 const Conexion::EscrituraSinEspera sinEspera(c);
                 inserta();
             }
             GuardaTransaccion t(c);
             inserta();
             t.Confirma();
         },
         true},
        {"el ámbito dentro de una transacción abierta",
         [&] {
             GuardaTransaccion t(c);
             {
                 const Conexion::EscrituraSinEspera sinEspera(c);
                 inserta();
             }
             t.Confirma();
         },
         true},
        {"una transacción empezada dentro del ámbito",
         [&] {
             const Conexion::EscrituraSinEspera sinEspera(c);
             GuardaTransaccion t(c);
             inserta();
             t.Confirma();
         },
         true},
        {"un ámbito dentro de otro",
         [&] {
             const Conexion::EscrituraSinEspera fuera(c);
             {
                 const Conexion::EscrituraSinEspera dentro(c);
                 inserta();
             }
             inserta();
         },
         false},
    };
    for (const Caso& k : casos) {
        const long long antes = contador.Sincronias();
        k.hace();
        if (k.sincroniza)
            EXPECT_GT(contador.Sincronias(), antes) << k.nombre;
        else
            EXPECT_EQ(contador.Sincronias(), antes) << k.nombre;
        EXPECT_EQ(pragma("synchronous"), nivel) << k.nombre;
        EXPECT_EQ(pragma("wal_autocheckpoint"), puntoControl) << k.nombre;
        // Every row written is there for another desk.
        Conexion otra;
        otra.Open(p);
        EXPECT_EQ(otra.Execute(QStringLiteral("SELECT COUNT(*) FROM T")).Campo(0).toInt(), fila) << k.nombre;
    }
}
