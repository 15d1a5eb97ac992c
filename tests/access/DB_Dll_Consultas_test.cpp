// Table lookups and SQL literals: the exact statements built, and that they run.
#include <QSqlQuery>
#include <random>

#include "common/BaseDePrueba.h"
#include "platform/Currency.h"
#include "platform/vb/VB.h"

namespace {

// Every test starts from the same three rows: JUAN with a padded deposit, ANA with a NULL one, and
// error 125. Several expected results below depend on those exact values, so changing a row here
// changes them too.
class Consultas : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // Returning from the base SetUp doesn't stop this one. After a skip or a fatal failure
        // there may be no usable connection, so the inserts must not run.
        if (IsSkipped() || HasFatalFailure()) return;
        // The deposit keeps its leading spaces on purpose: later tests check that a value is
        // returned exactly as stored.
        Ejecuta(QStringLiteral(
            "INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, IDDEPOSITO, ADMINISTRADOR) VALUES ('JUAN', 'VENTAS', '   3', 0)"));
        Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, IDDEPOSITO, ADMINISTRADOR) VALUES ('ANA', 'VENTAS', NULL, 1)"));
        Ejecuta(QStringLiteral("INSERT INTO AUX_ERR (PROCESO, ERROR, DESCRIPCION) VALUES ('P', 125, 'uno')"));
        // The inserts above must not remain in the record of statements that the tests inspect.
        LimpiaSentencias();
    }
};

// The call is held as a function because the cases use two methods and different numbers of
// arguments, which a table of plain values couldn't express.
struct CasoExiste {
    const char* nombre;
    std::function<bool(DB_Dll&)> llamada;
    const char* sentencia;
    bool encontrado;
};

// Text is trimmed on both sides of the comparison, and 'juan' still finds JUAN. Numeric types keep
// the leading number: "00125" becomes 125 and "12abc" becomes 12, which matches no row. Type 99 is
// written unquoted, just as given, with its trailing space. A condition may come with or without
// its own WHERE, and the word isn't doubled. The statements are compared as built, in SQL Server
// syntax, while the found or not found result proves that they also run on the engine under test.
TEST_F(Consultas, ExisteEnTablaArmaLaSentenciaYLaEjecuta) {
    const CasoExiste casos[] = {
        {"texto", [](DB_Dll& d) { return d.ExisteEnTabla("TA_USUARIOS", "  juan ", "NOMBRE"); },
         "SELECT TOP 1  * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(NOMBRE)) ='juan'", true},
        {"texto ausente", [](DB_Dll& d) { return d.ExisteEnTabla("TA_USUARIOS", "PEDRO", "NOMBRE"); },
         "SELECT TOP 1  * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(NOMBRE)) ='PEDRO'", false},
        {"numero", [](DB_Dll& d) { return d.ExisteEnTabla("AUX_ERR", "00125", "ERROR", nullptr, 5); },
         "SELECT TOP 1 * FROM AUX_ERR with(nolock)  WHERE ERROR = 125", true},
        {"numero con letras", [](DB_Dll& d) { return d.ExisteEnTabla("AUX_ERR", "12abc", "ERROR", nullptr, 3); },
         "SELECT TOP 1 * FROM AUX_ERR with(nolock)  WHERE ERROR = 12", false},
        {"condicion sola", [](DB_Dll& d) { return d.ExisteEnTabla("TA_USUARIOS", "", "", nullptr, 8, "ADMINISTRADOR = 1"); },
         "SELECT TOP 1 * FROM TA_USUARIOS with(nolock)  WHERE ADMINISTRADOR = 1", true},
        {"condicion con where",
         [](DB_Dll& d) { return d.ExisteEnTabla("TA_USUARIOS", "", "", nullptr, 8, " WHERE NOMBRE = 'ANA'"); },
         "SELECT TOP 1 * FROM TA_USUARIOS with(nolock)   WHERE NOMBRE = 'ANA'", true},
        {"otro tipo", [](DB_Dll& d) { return d.ExisteEnTabla("AUX_ERR", "125 ", "ERROR", nullptr, 99); },
         "SELECT TOP 1 * FROM AUX_ERR with(nolock)  WHERE ERROR = 125 ", true},
        {"sin tope", [](DB_Dll& d) { return d.ExisteEnTablaST("TA_USUARIOS", "ANA", "NOMBRE"); },
         "SELECT * FROM TA_USUARIOS with(nolock)   WHERE NOMBRE ='ANA'", true},
        {"sin tope con condicion", [](DB_Dll& d) { return d.ExisteEnTablaST("TA_USUARIOS", "", "", nullptr, 8, "NOMBRE = 'X'"); },
         "SELECT * FROM TA_USUARIOS with(nolock)   WHERE NOMBRE = 'X'", false},
    };
    for (const auto& c : casos) {
        LimpiaSentencias();
        EXPECT_EQ(c.llamada(*db), c.encontrado) << c.nombre;
        // Calling last() on an empty list is invalid, so the test must stop here if the call built
        // nothing.
        ASSERT_FALSE(Construidas().isEmpty()) << c.nombre;
        EXPECT_EQ(Construidas().last(), QString::fromUtf8(c.sentencia)) << c.nombre;
    }
    // A failed statement could also look like "not found"; the absence of boxes rules out a
    // reported error behind the false results.
    EXPECT_EQ(guion->mostrados().size(), 0);
}

// With a recordset the caller receives the row itself. A miss also leaves it open, but at Eof, so
// State can't tell whether something was found: use the return value or Eof.
TEST_F(Consultas, ExisteEnTablaConRecordsetLoDejaAbiertoEnLaFila) {
    Recordset rs;
    ASSERT_TRUE(db->ExisteEnTabla("TA_USUARIOS", "JUAN", "NOMBRE", &rs));
    EXPECT_EQ(rs.Texto("IDDEPOSITO"), "   3");
    // A second call closes and reopens the same recordset.
    ASSERT_TRUE(db->ExisteEnTabla("TA_USUARIOS", "ANA", "NOMBRE", &rs));
    EXPECT_EQ(rs.Texto("NOMBRE"), "ANA");
    EXPECT_FALSE(db->ExisteEnTabla("TA_USUARIOS", "NADIE", "NOMBRE", &rs));
    EXPECT_EQ(rs.State(), Recordset::adStateOpen);
    EXPECT_TRUE(rs.Eof());
}

// The value is compared as text, so a missing row and a NULL field both count as the empty string.
struct CasoDatos {
    const char* nombre;
    std::function<QVariant(DB_Dll&)> llamada;
    const char* sentencia;
    const char* valor;
};

// The extra condition is joined with AND only when it has content; a blank one is appended as it
// stands, hence the three spaces at the end of that case. The sixth argument set to false drops
// LTRIM and RTRIM from the column. For a number, "125xyz" is cut to 125. The returned value isn't
// trimmed: JUAN's deposit comes back as "   3".
TEST_F(Consultas, DatosTablaArmaLaSentenciaYDevuelveElCampo) {
    const CasoDatos casos[] = {
        {"usuario", [](DB_Dll& d) { return d.DatosTabla("TA_USUARIOS", "JUAN", "IDDEPOSITO", "NOMBRE"); },
         "SELECT TOP 1 * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(NOMBRE)) ='JUAN' ", "   3"},
        {"sin fila", [](DB_Dll& d) { return d.DatosTabla("TA_USUARIOS", "NADIE", "IDDEPOSITO", "NOMBRE"); },
         "SELECT TOP 1 * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(NOMBRE)) ='NADIE' ", ""},
        {"campo nulo", [](DB_Dll& d) { return d.DatosTabla("TA_USUARIOS", "ANA", "IDDEPOSITO", "NOMBRE"); },
         "SELECT TOP 1 * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(NOMBRE)) ='ANA' ", ""},
        {"condicion",
         [](DB_Dll& d) { return d.DatosTabla("TA_USUARIOS", "ANA", "ADMINISTRADOR", "NOMBRE", 8, "GRUPO = 'VENTAS'"); },
         "SELECT TOP 1 * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(NOMBRE)) ='ANA'  AND GRUPO = 'VENTAS'", "1"},
        {"condicion en blanco", [](DB_Dll& d) { return d.DatosTabla("TA_USUARIOS", "ANA", "NOMBRE", "NOMBRE", 8, "  "); },
         "SELECT TOP 1 * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(NOMBRE)) ='ANA'   ", "ANA"},
        {"sin recortar", [](DB_Dll& d) { return d.DatosTabla("TA_USUARIOS", "JUAN", "GRUPO", "NOMBRE", 8, "", false); },
         "SELECT TOP 1 * FROM TA_USUARIOS with(nolock)  WHERE NOMBRE ='JUAN' ", "VENTAS"},
        {"numero", [](DB_Dll& d) { return d.DatosTabla("AUX_ERR", "125xyz", "DESCRIPCION", "ERROR", 5); },
         "SELECT TOP 1 * FROM AUX_ERR with(nolock)  WHERE ERROR = 125", "uno"},
    };
    for (const auto& c : casos) {
        LimpiaSentencias();
        const QVariant v = c.llamada(*db);
        EXPECT_EQ(v.toString(), QString::fromUtf8(c.valor)) << c.nombre;
        ASSERT_FALSE(Construidas().isEmpty()) << c.nombre;
        EXPECT_EQ(Construidas().last(), QString::fromUtf8(c.sentencia)) << c.nombre;
    }
}

// With type 7 the text is read day first, so 14/12/2024 becomes '2024-12-14 00:00:00'. The
// comparison is an equality, which is why the inserted row is at exactly midnight; a row with a
// later hour wouldn't match.
TEST_F(Consultas, DatosTablaDeFechaEscribeElLiteralDelMotor) {
    Ejecuta(QStringLiteral("INSERT INTO CONTROL_ACCESO (MAQUINA, INGRESO) VALUES ('PC1', '2024-12-14 00:00:00')"));
    LimpiaSentencias();
    EXPECT_EQ(db->DatosTabla("CONTROL_ACCESO", "14/12/2024", "MAQUINA", "INGRESO", 7).toString(), "PC1");
    EXPECT_EQ(Construidas().last(),
              "SELECT TOP 1 * FROM CONTROL_ACCESO with(nolock)  WHERE INGRESO = '2024-12-14 00:00:00' ");
}

TEST_F(Consultas, MaximoYMinimo) {
    // CONTROL_ACCESO has no rows yet, and MAX over none is NULL. Without a type that becomes 0,
    // while for a date (type 7) it becomes empty text.
    EXPECT_EQ(db->BuscaMaximo("CONTROL_ACCESO", "ID").toDouble(), 0.0);
    EXPECT_EQ(Construidas().last(), "SELECT MAX(ID) AS MAYOR FROM CONTROL_ACCESO");
    EXPECT_EQ(db->BuscaMaximo("CONTROL_ACCESO", "INGRESO", 7).toString(), "");
    // Together with the seeded 125 for process P, these leave P with 125 and 40 and Q with 7. The
    // largest for P is then 125 and the smallest for Q is 7.
    Ejecuta(QStringLiteral("INSERT INTO AUX_ERR (PROCESO, ERROR) VALUES ('P', 40)"));
    Ejecuta(QStringLiteral("INSERT INTO AUX_ERR (PROCESO, ERROR) VALUES ('Q', 7)"));
    // The condition is passed without WHERE and padded with spaces. The method adds the word and
    // trims the padding, as the next check shows.
    EXPECT_EQ(db->BuscaMaximo("AUX_ERR", "ERROR", std::nullopt, QStringLiteral(" PROCESO = 'P' ")).toDouble(), 125.0);
    EXPECT_EQ(Construidas().last(), "SELECT MAX(ERROR) AS MAYOR FROM AUX_ERR WHERE PROCESO = 'P'");
    // A blank condition adds no bare WHERE.
    EXPECT_EQ(db->BuscaMaximo("AUX_ERR", "ERROR", std::nullopt, QStringLiteral("")).toDouble(), 125.0);
    EXPECT_EQ(Construidas().last(), "SELECT MAX(ERROR) AS MAYOR FROM AUX_ERR");
    EXPECT_EQ(db->BuscaMinimo("AUX_ERR", "ERROR", std::nullopt, QStringLiteral("PROCESO = 'Q'")).toDouble(), 7.0);
    EXPECT_EQ(Construidas().last(), "SELECT MIN(ERROR) AS MENOR FROM AUX_ERR  with(nolock)  WHERE PROCESO = 'Q'");
    EXPECT_EQ(db->BuscaUltimoCodigo("AUX_ERR", "ERROR").toDouble(), 125.0);
}

// The second argument chooses the form: a quote gives quoted text with inner quotes doubled, "@"
// gives a number with a decimal point, and an empty one writes the text unchanged. A null becomes
// NULL, except under "@", where it becomes 0. In "1.234,50" the point groups thousands and the
// comma marks decimals, so the result is 1234.5.
TEST_F(Consultas, SQLValueEscribeLiteralesSeguros) {
    struct Caso { QVariant valor; QString tipo; QString esperado; };
    const Caso casos[] = {
        {QStringLiteral("ABC"), "'", "'ABC'"},
        {QStringLiteral("O'Brien"), "'", "'O''Brien'"},
        {QVariant(), "'", "NULL"},
        {QVariant(), "@", "0"},
        {QVariant(QMetaType::fromType<QString>()), "", "NULL"},
        {QStringLiteral("1234,5"), "@", "1234.5"},
        {QStringLiteral("1.234,50"), "@", "1234.5"},
        {1234.5, "@", "1234.5"},
        {1.5, "'", "'1.5'"},
        {QStringLiteral("x = 1"), "", "x = 1"},
        {QDateTime(QDate(2024, 12, 14), QTime(0, 0)), "'", "'2024-12-14 00:00:00'"},
        {QDateTime(QDate(2024, 12, 14), QTime(9, 5, 7)), "'", "'2024-12-14 09:05:07'"},
    };
    for (const auto& c : casos) EXPECT_EQ(db->SQLValue(c.valor, c.tipo), c.esperado) << c.valor.toString().toStdString();
    // The "." of numbers does not depend on the regional settings.
    vb::FijaLocalePrograma(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(db->SQLValue(QStringLiteral("1234.5"), "@"), "1234.5");
}

// A text gives the literal it gave inside a QVariant, for every kind: amounts written as the
// money type writes them (given back as they are) and every near miss, texts, bare values.
TEST_F(Consultas, SQLValueDeTextoComoElDeVariante) {
    // The list sits on the borders of what counts as a plain amount: redundant zeros, a missing
    // digit on either side of the point, more than four decimals, signs, spaces, 14 against 15
    // digits, and a digit from outside ASCII.
    QStringList textos = {"", "0", "-0", "00", "0.0", "-0.0", "1", "-1", "01", "1.", ".5", "0.5", "-0.5", "1.50",
                          "1.5000", "1.2345", "1.23456", "1,5", "1.234,50", "+1", " 1", "1 ", "12345678901234",
                          "123456789012345", "-12345678901234", "922337203685477.5807", "1e3", "abc", "O'Brien",
                          "NULL", "\u0661", "1-", "--1", "-", "."};
    // The fixed seed makes the random texts the same on every run, so a failure can be repeated.
    std::mt19937 azar(20261217);
    const QString cifras = QStringLiteral("0123456789.-,");
    for (int n = 0; n < 4000; ++n) {
        QString t;
        // Each text has 1 to 9 characters, since the remainder of 9 is 0 to 8 and one is added.
        // Points, minus signs and commas fall anywhere, so most texts are malformed or nearly
        // valid amounts.
        for (int k = 1 + int(azar() % 9); k > 0; --k) t += cifras[int(azar() % cifras.size())];
        textos << t;
    }
    // These are amounts as Currency itself writes them. The sign alternates and the factor runs
    // from 1 to 7: n = 0 multiplies by -1, n = 1 by 2, n = 2 by -3. The widest product, a 32-bit
    // number times 7, fits easily in 64 bits.
    for (int n = 0; n < 2000; ++n) textos << Currency::DesdeCrudo(int64_t(azar()) * (n % 2 ? 1 : -1) * (n % 7 + 1)).ToString();
    for (const QString& t : textos)
        for (const QString tipo : {QStringLiteral("@"), QStringLiteral("'"), QString()})
            ASSERT_EQ(db->SQLValue(t, tipo), db->SQLValue(QVariant(t), tipo)) << t.toStdString() << " / " << tipo.toStdString();
    // The loop only compares the two overloads with each other and would pass if both changed
    // alike. These two fixed results anchor them, and also cover the default type, which quotes,
    // and a Latin-1 view.
    EXPECT_EQ(db->SQLValue("O'x"), "'O''x'");
    EXPECT_EQ(db->SQLValue(QLatin1StringView("7,5"), "@"), "7.5");
}

TEST_F(Consultas, ValoresConComillasYMarcasSeGuardanYEncuentranComoTexto) {
    DaTarea(QStringLiteral("D010301"));  // the desk adds countries from a search box
    const QString raros[] = {
        QStringLiteral("x'; DROP TABLE TA_USUARIOS; --"),
        QStringLiteral("a;b"),
        QStringLiteral("/* nada */ OR 1=1"),
        QStringLiteral("O'Brien''s"),
    };
    // As the name of a country the desk adds from a search box.
    int n = 0;
    // Each text is written through SQLValue and then searched for through ExisteEnTabla and
    // DatosTabla, which build their own literals. Both ways must escape alike, or a stored name
    // couldn't be found again.
    for (const QString& r : raros) {
        const QString codigo = QStringLiteral("X%1").arg(++n);
        ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('%1', ").arg(codigo) +
                                           db->SQLValue(r) + QStringLiteral(")")))
            << r.toStdString();
        EXPECT_TRUE(db->ExisteEnTabla("TA_PAISES", r, "DESCRIPCION")) << r.toStdString();
        EXPECT_EQ(db->DatosTabla("TA_PAISES", r, "DESCRIPCION", "DESCRIPCION").toString(), r);
        // A different code per text proves that the row found is the one just inserted and not an
        // earlier one.
        EXPECT_EQ(db->DatosTabla("TA_PAISES", r, "CODIGO", "DESCRIPCION").toString(), codigo);
    }
    EXPECT_TRUE(db->ExisteTablaDB("TA_USUARIOS"));
    // Exactly four rows, X1 to X4: no text was split into further statements, and none was lost.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_PAISES WHERE CODIGO LIKE 'X%'")).toInt(), 4);
}

// The groups don't overlap where it matters: 6 is currency but not numeric, and 11 is boolean but
// not numeric. ADOComilla returns the delimiter for a type, a quote for 135 and nothing for 3.
TEST_F(Consultas, TiposDeCampo) {
    EXPECT_TRUE(DB_Dll::ADOText(129));
    EXPECT_FALSE(DB_Dll::ADONumeric(6));
    EXPECT_TRUE(DB_Dll::ADOCurrency(6));
    EXPECT_TRUE(DB_Dll::ADOBoolean(11));
    EXPECT_EQ(DB_Dll::ADOComilla(135), "'");
    EXPECT_EQ(DB_Dll::ADOComilla(3), "");
    for (int t : {7, 64, 133, 134, 135, 137}) EXPECT_TRUE(DB_Dll::adodate(t)) << t;
    for (int t : {2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131}) EXPECT_TRUE(DB_Dll::ADONumeric(t)) << t;
    EXPECT_FALSE(DB_Dll::ADONumeric(11));
}

TEST_F(Consultas, FuncionesDeNombres) {
    // stSTF can change the string it receives. With three parts it drops the first from the
    // caller's variable too, so n is checked again after the call; a caller that needs the full
    // name must keep a copy. With two parts the index selects: 0 gives "t" and 1 gives "f".
    QString n = QStringLiteral("a.b.c");
    EXPECT_EQ(DB_Dll::stSTF(n, 0), "b.c");
    EXPECT_EQ(n, "b.c");
    QString t = QStringLiteral("t.f");
    EXPECT_EQ(DB_Dll::stSTF(t, 0), "t");
    EXPECT_EQ(DB_Dll::stSTF(t, 1), "f");
    EXPECT_EQ(DB_Dll::AddBrackets("COD CLIENTE"), "[COD CLIENTE]");
    // A name already in brackets is left alone, so applying the function twice does no harm.
    EXPECT_EQ(DB_Dll::AddBrackets("[COD CLIENTE]"), "[COD CLIENTE]");
    EXPECT_EQ(DB_Dll::StripBrackets("[X Y]"), "X Y");
    EXPECT_EQ(DB_Dll::StripConnect("tabla -> otra"), "tabla");
    EXPECT_EQ(DB_Dll::StripFileName("C:\\dir\\file.txt"), "C:\\dir");
    // Without a folder before the name the result is empty, whether the separator is missing or is
    // the first character.
    EXPECT_EQ(DB_Dll::StripFileName("file.txt"), "");
    EXPECT_EQ(DB_Dll::StripFileName("\\file.txt"), "");
}

TEST_F(Consultas, SondasDeEsquemaYAgregadoDeCampos) {
    // Names are compared without regard to case or surrounding spaces.
    EXPECT_TRUE(db->ExisteTablaDB(" ta_usuarios "));
    EXPECT_FALSE(db->ExisteTablaDB("NO_EXISTE"));
    EXPECT_TRUE(db->ExisteCampoDB("TA_USUARIOS", "idDeposito"));
    EXPECT_FALSE(db->ExisteCampoDB("TA_USUARIOS", "COLOR"));

    // A column added is the schema's upgrade, the owner's work: as the clerk, the desk's object
    // does it on the owner's login.
    if (ComoCajero()) {
        // The same connection object is reused, so it has to be closed before opening with the
        // other parameters.
        db->gCnn().Close();
        db->gCnn().Open(ParametrosFixture());
    }
    // The fourth argument says whether the column accepts nulls. With false the statement says Not
    // Null and carries a default, whose constraint name is made from the table and the column:
    // DF_CONTROL_ACCESO_COLOR.
    ASSERT_TRUE(db->AddField("CONTROL_ACCESO", "COLOR", "VARCHAR(10)", false, QStringLiteral("'X'")));
    EXPECT_EQ(Construidas().last(), "ALTER TABLE dbo.CONTROL_ACCESO ADD COLOR VARCHAR(10) Not Null  CONSTRAINT DF_CONTROL_ACCESO_COLOR DEFAULT ('X')");
    EXPECT_TRUE(db->ExisteCampoDB("CONTROL_ACCESO", "COLOR"));
    // COLOR is left out of the insert so that the "X" read back can come only from the new
    // default.
    Ejecuta(QStringLiteral("INSERT INTO CONTROL_ACCESO (MAQUINA) VALUES ('PC')"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COLOR FROM CONTROL_ACCESO")).toString(), "X");

    // The column is missing, so VerCampoDB adds it with the given type, here nullable and without
    // a default constraint.
    ASSERT_TRUE(db->VerCampoDB("CONTROL_ACCESO", "NOTA", true, "VARCHAR(20)", true));
    EXPECT_EQ(Construidas().last(), "ALTER TABLE dbo.CONTROL_ACCESO ADD NOTA VARCHAR(20) Null ");
    EXPECT_TRUE(db->ExisteCampoDB("CONTROL_ACCESO", "NOTA"));
    // A table that does not exist: nothing added, still true.
    LimpiaSentencias();
    EXPECT_TRUE(db->VerCampoDB("NO_EXISTE", "X", true, "INT", true));
    EXPECT_TRUE(Construidas().isEmpty());
}

TEST_F(Consultas, UnAgregadoFallidoDevuelveFalso) {
    if (EnPostgres()) GTEST_SKIP() << "el título de la caja nombra el motor (SQLite)";
    // A column that exists already: the statement fails, the box is shown and the failure reported.
    guion->Responde(dlg::vbAbort);
    EXPECT_FALSE(db->AddField("CONTROL_ACCESO", "MAQUINA", "VARCHAR(10)", true));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.startsWith("Ha ocurrido el Siguiente Error ("));
    EXPECT_EQ(guion->mostrados()[0].titulo, "SQLite - errAddField Aviso al operador!!! ");
}

TEST_F(Consultas, OracleSoloTraduceEnUnaConexionOracle) {
    const QString s = QStringLiteral("SELECT TOP 1 * FROM TA_USUARIOS");
    EXPECT_EQ(db->ORACLE_Dicc(s), s);
    // The engine is only forced on the object, with no Oracle connection behind it. While it lasts
    // the test just translates texts and runs none of them.
    db->FijaMotor(Motor::Oracle);
    EXPECT_NE(db->ORACLE_Dicc(s), s);
    // Oracle limits rows with ROWNUM in place of TOP, so TOP 1 becomes ROWNUM <= 1. A lone
    // function name is translated as well, even in lower case: len gives LENGTH.
    EXPECT_TRUE(db->ORACLE_Dicc(s).contains("ROWNUM <= 1"));
    EXPECT_EQ(db->ORACLE_Dicc("len"), "LENGTH");
    db->FijaMotor(Motor::Sqlite);
}

}  // namespace
