// Column types as the connection reports them: what was read of a table is kept, and a change
// of the schema between two reads is always seen.
#include "access/DB_Dll.h"
#include "common/BaseDePrueba.h"

namespace {

using TiposDeColumna = BaseDePrueba;

struct Paso {
    const char* sentencia;   // run through the connection before reading; nullptr: none
    const char* campo;
    int tipo;
    int largo;
};

void Corre(Conexion& c, const Paso& p) {
    if (p.sentencia) c.Execute(QString::fromUtf8(p.sentencia));
}

// A connection that changes the schema itself is the owner's: as the clerk, the fixture's.
TEST_F(TiposDeColumna, UnCambioDelEsquemaSeVeEnLaLecturaSiguiente) {
    Conexion& c = ConexionFixture();
    // Each step reads after the one before: a type kept from an earlier read must never answer.
    const Paso pasos[] = {
        {"CREATE TABLE ZQ_TIPOS (A VARCHAR(10))", "A", 200, 10},
        {nullptr, "a", 200, 10},
        {nullptr, "B", 0, 0},
        {"ALTER TABLE ZQ_TIPOS ADD B INTEGER", "B", 3, 4},
        {nullptr, "A", 200, 10},
        {"DROP TABLE ZQ_TIPOS", "A", 0, 0},
        {"CREATE TABLE ZQ_TIPOS (A DECIMAL(19,4), C VARCHAR(3))", "A", 6, 8},
        {nullptr, "B", 0, 0},
        {"ALTER TABLE ZQ_TIPOS ADD D DATE", "D", 135, 16},
        {nullptr, "C", 200, 3},
    };
    for (const Paso& p : pasos) {
        Corre(c, p);
        const TipoColumnaADO t = c.TipoColumna(QStringLiteral("ZQ_TIPOS"), QString::fromUtf8(p.campo));
        EXPECT_EQ(t.tipo, p.tipo) << (p.sentencia ? p.sentencia : "") << " / " << p.campo;
        EXPECT_EQ(t.largo, p.largo) << (p.sentencia ? p.sentencia : "") << " / " << p.campo;
    }
}

TEST_F(TiposDeColumna, UnCambioDeshechoConSuTransaccionTambienSeVe) {
    Conexion& c = ConexionFixture();
    c.Execute(QStringLiteral("CREATE TABLE ZQ_TIPOS (A VARCHAR(10))"));
    EXPECT_EQ(c.TipoColumna(QStringLiteral("ZQ_TIPOS"), QStringLiteral("E")).tipo, 0);
    c.BeginTrans();
    c.Execute(QStringLiteral("ALTER TABLE ZQ_TIPOS ADD E VARCHAR(5)"));
    EXPECT_EQ(c.TipoColumna(QStringLiteral("ZQ_TIPOS"), QStringLiteral("E")).largo, 5);
    c.RollbackTrans();
    EXPECT_EQ(c.TipoColumna(QStringLiteral("ZQ_TIPOS"), QStringLiteral("E")).tipo, 0);
    EXPECT_EQ(c.TipoColumna(QStringLiteral("ZQ_TIPOS"), QStringLiteral("A")).largo, 10);
    // Kept when committed.
    c.BeginTrans();
    c.Execute(QStringLiteral("ALTER TABLE ZQ_TIPOS ADD E VARCHAR(5)"));
    c.CommitTrans();
    EXPECT_EQ(c.TipoColumna(QStringLiteral("ZQ_TIPOS"), QStringLiteral("E")).largo, 5);
}

// The desk's own connection reads the schema the owner changes on another.
TEST_F(TiposDeColumna, OtraConexionCambiaLaTablaYLaConexionNuevaLoVe) {
    Conexion& c = db->gCnn();
    Ejecuta(QStringLiteral("CREATE TABLE ZQ_TIPOS (A VARCHAR(10))"));
    DaLecturaACajeros(QStringLiteral("ZQ_TIPOS"));
    EXPECT_EQ(c.TipoColumna(QStringLiteral("ZQ_TIPOS"), QStringLiteral("A")).largo, 10);
    EXPECT_EQ(c.TipoColumna(QStringLiteral("ZQ_TIPOS"), QStringLiteral("F")).tipo, 0);
    {
        Conexion otra;
        otra.Open(ParametrosFixture());
        otra.Execute(QStringLiteral("ALTER TABLE ZQ_TIPOS ADD F INTEGER"));
        EXPECT_EQ(otra.TipoColumna(QStringLiteral("ZQ_TIPOS"), QStringLiteral("F")).tipo, 3);
    }
    const ParametrosConexion p = c.parametros();
    c.Close();
    c.Open(p);
    EXPECT_EQ(c.TipoColumna(QStringLiteral("ZQ_TIPOS"), QStringLiteral("F")).tipo, 3);
}

}  // namespace
