// Text columns of the schema compare as under SQL Server's usual collation, on whichever
// engine the tests run (ZELQUOR_MOTOR): letter case and trailing blanks ignored in =, <>, IN
// and LIKE (with its classes), accents and leading blanks not (accents too under an explicit
// CI_AI collation); ordering keeps the blanks, so right-aligned codes order by value. The
// statements go through the program's translation.
#include "common/BaseDePrueba.h"

namespace {

class TextoComoSqlServer : public BaseDePrueba {
protected:
    // Whether the row holding `valor` in a text column meets `condicion` (on VALOR).
    int Cumple(const char* valor, const char* condicion) {
        Ejecuta(QStringLiteral("DELETE TA_CONFIGURACION"));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'K', %1)")
                    .arg(valor ? db->SQLValue(QString::fromUtf8(valor)) : QStringLiteral("NULL")));
        return Valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE ") + QString::fromUtf8(condicion)).toInt();
    }
};

struct CasoTexto {
    const char* valor;
    const char* condicion;
    int cumple;
};

TEST_F(TextoComoSqlServer, IgualdadYListas) {
    const CasoTexto casos[] = {
        {"MaxDto", "VALOR = 'MAXDTO'", 1},
        {"FC ", "VALOR = 'FC'", 1},
        {"FC", "VALOR = 'fc   '", 1},
        {" FC", "VALOR = 'FC'", 0},
        {"camión", "VALOR = 'CAMIÓN'", 1},
        {"camion", "VALOR = 'CAMIÓN'", 0},
        {"FC", "VALOR <> 'fc '", 0},
        {"FC", "VALOR <> 'FCA'", 1},
        {"tc ", "VALOR IN ('x', 'TC')", 1},
        {"tc", "VALOR NOT IN ('TC  ')", 0},
        {"L1 ", "LTRIM(RTRIM(VALOR)) = 'l1 '", 1},
        {"ab", "UPPER(VALOR) = 'AB  '", 1},
        {"  12", "VALOR > '   9'", 1},
        {"b", "VALOR > 'A'", 1},
        {"Abcabc", "REPLACE(VALOR, 'a', 'x') = 'xbcxbc'", 1},
        {"abcde", "CHARINDEX('D', VALOR) = 4", 1},
        {nullptr, "VALOR = 'a'", 0},
        // Latin1_General_CI_AI: accents ignored as well, trailing blanks too, leading ones not.
        {"camion", "VALOR COLLATE Latin1_General_CI_AI = 'CAMIÓN'", 1},
        {"Camión ", "VALOR COLLATE Latin1_General_CI_AI = 'camion'", 1},
        {"PIÑÓN", "'pinon' COLLATE Latin1_General_CI_AI = VALOR COLLATE Latin1_General_CI_AI", 1},
        {" camion", "VALOR COLLATE Latin1_General_CI_AI = 'camion'", 0},
        {"camion", "VALOR COLLATE Latin1_General_CI_AI <> 'camiones'", 1},
        {"camión", "VALOR COLLATE Latin1_General_CI_AS = 'CAMION'", 0},
    };
    for (const CasoTexto& c : casos)
        EXPECT_EQ(Cumple(c.valor, c.condicion), c.cumple) << (c.valor ? c.valor : "NULL") << " / " << c.condicion;
}

TEST_F(TextoComoSqlServer, Like) {
    const CasoTexto casos[] = {
        {"Árbol", "VALOR LIKE 'á%'", 1},
        {"arbol", "VALOR LIKE 'á%'", 0},
        {"CAMIÓN  ", "VALOR LIKE 'camión'", 1},
        {"abc", "VALOR LIKE 'abc   '", 1},
        {" abc", "VALOR LIKE 'abc'", 0},
        {"a1", "VALOR LIKE '[a-c][0-9]'", 1},
        {"d1", "VALOR LIKE '[a-c]%'", 0},
        {"B", "VALOR LIKE '[abc]'", 1},
        {"x", "VALOR LIKE '[^a]'", 1},
        {"A", "VALOR LIKE '[^a]'", 0},
        {"á", "VALOR LIKE '[a-z]'", 1},
        {"011-4555", "VALOR NOT LIKE '%[a-zA-Z]%'", 1},
        {"ab", "VALOR LIKE 'a_'", 1},
        {"abc", "VALOR LIKE 'a_'", 0},
        {"tornillo de 10 mm", "VALOR LIKE '%TORNILLO%10%'", 1},
        {"50%", "VALOR LIKE '50!%' ESCAPE '!'", 1},
        {"500", "VALOR LIKE '50!%' ESCAPE '!'", 0},
        {"[x", "VALOR LIKE '[x'", 1},
        {"a+b.c(d)", "VALOR LIKE 'A+B.C(%'", 1},
        {"C:\\x1", "VALOR LIKE 'c:\\x%'", 1},
        {"REM001|7", "VALOR LIKE 'REM001|%'", 1},
        {"REM0017", "VALOR LIKE 'REM001|%'", 0},
        {"Pérez", "VALOR LIKE '%' + 'PÉ' + '%'", 1},
        {nullptr, "VALOR LIKE 'a'", 0},
        {nullptr, "VALOR NOT LIKE 'a'", 0},
    };
    for (const CasoTexto& c : casos)
        EXPECT_EQ(Cumple(c.valor, c.condicion), c.cumple) << (c.valor ? c.valor : "NULL") << " / " << c.condicion;
}

// Right-aligned numeric codes: the largest is the largest number; keys ignore case and
// trailing blanks.
TEST_F(TextoComoSqlServer, OrdenYClaves) {
    for (const char* codigo : {"   9", "  12", "   1", " 100"})
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('COD', '%1', 'x')").arg(codigo));
    EXPECT_EQ(Valor("SELECT MAX(CLAVE) FROM TA_CONFIGURACION WHERE GRUPO = 'cod'").toString(), " 100");
    Recordset rs = db->gCnn().Execute(QStringLiteral("SELECT CLAVE FROM TA_CONFIGURACION WHERE GRUPO = 'COD' ORDER BY CLAVE"));
    QStringList orden;
    for (; !rs.Eof(); rs.MoveNext()) orden << rs.Campo(0).toString();
    EXPECT_EQ(orden, (QStringList{"   1", "   9", "  12", " 100"}));
    // Another group's setting is an administrator's to write.
    try {
        ConexionFixture().Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE) VALUES ('cod ', '  12  ')"));
        ADD_FAILURE() << "la clave repetida se grabó";
    } catch (const ExcepcionBD& e) {
        EXPECT_EQ(e.error.NativeError, errbd::kClaveDuplicada);
    }
    EXPECT_EQ(Valor("SELECT COUNT(DISTINCT GRUPO) FROM TA_CONFIGURACION").toInt(), 1);
}

}  // namespace

namespace {

using ConversionesComoSqlServer = BaseDePrueba;

// Texts converted by CAST and CONVERT give SQL Server's values on either engine.
TEST_F(ConversionesComoSqlServer, CastYConvertDeTextos) {
    struct CasoTexto {
        const char* expresion;
        double valor;
    };
    const CasoTexto casos[] = {
        {"CAST('123' AS INT)", 123},
        {"CONVERT(INT, '5')", 5},
        {"CAST('1.5' AS DECIMAL(10,2))", 1.5},
        {"CAST(' 42 ' AS INT)", 42},
        {"CONVERT(DECIMAL(10, 2), '2.345')", 2.35},
    };
    for (const CasoTexto& c : casos) {
        const QVariant v = Valor(QStringLiteral("SELECT ") + QString::fromUtf8(c.expresion) + QStringLiteral(" AS V"));
        EXPECT_DOUBLE_EQ(v.toDouble(), c.valor) << c.expresion;
    }
}

}  // namespace

namespace {

using DesbordesComoSqlServer = BaseDePrueba;

// Date arithmetic past the types' range is an overflow error of the statement, on either engine.
TEST_F(DesbordesComoSqlServer, FechasFueraDeRangoSonErrores) {
    const char* casos[] = {
        "SELECT DATEADD(year, 5000000000, GETDATE()) AS V",
        "SELECT DATEADD(week, 2000000000, GETDATE()) AS V",
        "SELECT DATEADD(hour, 2147483647, GETDATE()) AS V",
    };
    for (const char* sql : casos) {
        try {
            const Recordset rs = db->gCnn().Execute(QString::fromUtf8(sql));
            ADD_FAILURE() << "dio un valor: " << sql << " -> " << rs.Campo(0).toString().toStdString();
        } catch (const ExcepcionBD& e) {
            EXPECT_TRUE(e.error.NativeError == 8115 || e.error.NativeError == 517 || e.error.NativeError == 242)
                << sql << ": " << e.error.NativeError << " " << e.error.Description.toStdString();
            EXPECT_NE(e.error.Number, errbd::kConexionCerrada);
        }
    }
}

}  // namespace
