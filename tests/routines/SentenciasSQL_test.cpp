// The statement builder: values as literals, the exact INSERT and UPDATE texts, the shared
// field list and the statement list, and statements that really run.
#include <gtest/gtest.h>

#include "access/ScriptsTransaccion.h"
#include "common/BaseDePrueba.h"
#include "routines/CorpusRutinas.h"
#include "routines/ModSentenciasSQL.h"

namespace {

// Checks how column and value pairs become literals in the shared list gCamposSQL, and how that
// list becomes INSERT or UPDATE text. The usual path is AgregaCampoSQL to fill the list, then
// ArmaSentenciaSQL or ArmaValuesSQL to turn it into a statement that is compared with a constant
// or a corpus entry. The list is global and outlives a test, so each test that uses it begins with
// the restart flag, a clear or an assignment. Two tests also hand the built statements to
// GActualizarDatoScript and read the rows back.
class SentenciasSQL : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be tested for here. Steps added for this fixture belong after this line.
        if (IsSkipped() || HasFatalFailure()) return;
    }
    void TearDown() override {
        BaseDePrueba::TearDown();
    }
};

// The literal and the variable are checked apart because the call can rewrite the caller's value.
// With the apostrophe mark, "5' cable" gives '5 cable' and the variable loses its apostrophe too;
// with @, "1.234,5" gives 1234.5 and the variable stays as it was.
struct CasoValor {
    const char* valor;
    const char* tipo;
    const char* literal;     // as written into the statement
    const char* queda;       // the caller's variable afterwards
};

// The type mark picks the rule: an apostrophe quotes the text and drops apostrophes inside it, @
// writes a number with a decimal point, and an empty mark decides from the value. The word null,
// in any case, wins over the mark. Empty text shows the difference best: it becomes '' as text, 0
// as a number and Null as a bare value.
TEST_F(SentenciasSQL, CadaValorSeEscribeComoLiteralSegunSuTipo) {
    const CasoValor casos[] = {
        {"null", "'", "Null", "null"},
        {"Null", "@", "Null", "Null"},
        {"NULL", "", "Null", "NULL"},
        {"5' cable", "'", "'5 cable'", "5 cable"},
        {"O'Brien", "'", "'OBrien'", "OBrien"},
        {"", "'", "''", ""},
        {"", "@", "0", ""},
        {"1234,5", "@", "1234.5", "1234,5"},
        {"1.234,5", "@", "1234.5", "1.234,5"},
        {"12.5", "@", "12.5", "12.5"},
        {"abc", "@", "0", "abc"},
        {"-3", "@", "-3", "-3"},
        // Bare values: numbers and known words only; anything else cannot leave its literal.
        {"12.5", "", "12.5", "12.5"},
        {" -7 ", "", "-7", " -7 "},
        {"GETDATE()", "", "GETDATE()", "GETDATE()"},
        {"", "", "Null", ""},
        {"   ", "N", "Null", "   "},
        {"1,5", "", "'1,5'", "1,5"},
        {"1) OR (1=1", "", "'1) OR (1=1'", "1) OR (1=1"},
        {"0; DELETE FROM TA_USUARIOS", "", "'0; DELETE FROM TA_USUARIOS'", "0; DELETE FROM TA_USUARIOS"},
    };
    for (const CasoValor& c : casos) {
        // A fresh variable for each case, since the call may change it and the last check reads it
        // back.
        QString valor = QString::fromUtf8(c.valor);
        // The true flag restarts the list, so element 0 is the column of this case and not one
        // left by the case before.
        AgregaCampoSQL(QStringLiteral("X"), valor, QString::fromUtf8(c.tipo), true);
        ASSERT_EQ(gCamposSQL.size(), 1);
        EXPECT_EQ(gCamposSQL[0].Campo, QStringLiteral("X"));
        EXPECT_EQ(gCamposSQL[0].Valor, QString::fromUtf8(c.literal)) << c.valor << " tipo " << c.tipo;
        EXPECT_EQ(valor, QString::fromUtf8(c.queda)) << c.valor;
    }
}

TEST_F(SentenciasSQL, InsertConElTextoExacto) {
    AgregaCampoSQL(QStringLiteral("TC"), QStringLiteral("FC"), QStringLiteral("'"), true);
    AgregaCampoSQL(QStringLiteral("IDCOMPROBANTE"), QStringLiteral("000100001234A"), QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("IDCOMPLEMENTO"), QStringLiteral("0"), QStringLiteral("@"));
    AgregaCampoSQL(QStringLiteral("TIPO_OBS"), QStringLiteral("OC"), QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("OBSERVACION"), QStringLiteral("Entregar por la tarde"), QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("IMPORTE"), QStringLiteral("1234,5"), QStringLiteral("@"));
    AgregaCampoSQL(QStringLiteral("FECHABAJA"), QStringLiteral("null"), QStringLiteral("'"));
    // The list starts with one empty element. The statement goes in after it and a new empty
    // element closes the list, hence three elements with the text at index 1.
    QStringList sentencias{QString()};
    // An INSERT has no use for a condition; the variable is passed to show that it comes back
    // untouched.
    QString condicion = QStringLiteral("no se usa");
    ArmaSentenciaSQL(gCamposSQL, sentencias, QStringLiteral("V_MV_CPTE_OBSERV"), false, condicion);

    ASSERT_EQ(sentencias.size(), 3);
    EXPECT_EQ(sentencias[0], QString());
    EXPECT_EQ(sentencias[1], corpus_rutinas::Sentencia(QStringLiteral("ArmaSentenciaSQL (INSERT")));
    EXPECT_EQ(sentencias[2], QString());
    EXPECT_EQ(condicion, QStringLiteral("no se usa"));
    // The field list is left with one empty element.
    ASSERT_EQ(gCamposSQL.size(), 1);
    EXPECT_TRUE(gCamposSQL[0].Campo.isEmpty() && gCamposSQL[0].Valor.isEmpty());
}

// A condition without the word WHERE gets " WHERE " put in front, and the caller's variable
// receives that longer text. One that already starts with it, here in lower case, is used and left
// as it is.
TEST_F(SentenciasSQL, UpdateConYSinLaPalabraWhere) {
    struct Caso {
        const char* condicion;
        const char* condicionQueda;
        const char* corpus;
    };
    const Caso casos[] = {
        {"TC = 'NP' AND IDCOMPROBANTE = '000100001234X'", " WHERE TC = 'NP' AND IDCOMPROBANTE = '000100001234X'",
         "ArmaSentenciaSQL (UPDATE, condition without"},
        {"where IDARTICULO = 'ART001'", "where IDARTICULO = 'ART001'", "ArmaSentenciaSQL (UPDATE, condition carrying"},
    };
    for (const Caso& c : casos) {
        QStringList sentencias;
        // The start of the condition selects the columns here and the table below, so a new case
        // beginning with TC would get the columns of the first one.
        if (QString::fromUtf8(c.condicion).startsWith(QStringLiteral("TC"))) {
            AgregaCampoSQL(QStringLiteral("FINALIZADA"), QStringLiteral("1"), QStringLiteral("@"), true);
            AgregaCampoSQL(QStringLiteral("FECHAFINALIZACION"), QStringLiteral("14/12/2024"), QStringLiteral("'"));
        } else {
            AgregaCampoSQL(QStringLiteral("DESCRIPCION"), QStringLiteral("TORNILLO 10 MM"), QStringLiteral("'"), true);
            AgregaCampoSQL(QStringLiteral("PRECIO"), QStringLiteral("12,5"), QStringLiteral("@"));
            AgregaCampoSQL(QStringLiteral("OBSERVACIONES"), QStringLiteral("NULL"), QStringLiteral("'"));
        }
        QString condicion = QString::fromUtf8(c.condicion);
        // The table has to be chosen before the build. Afterwards the variable starts with " WHERE
        // TC" and this test on its first letters would fail.
        const QString tabla = condicion.startsWith(QStringLiteral("TC")) ? QStringLiteral("V_MV_CPTE")
                                                                        : QStringLiteral("V_MA_ARTICULOS");
        ArmaSentenciaSQL(gCamposSQL, sentencias, tabla, true, condicion);
        ASSERT_EQ(sentencias.size(), 2);
        EXPECT_EQ(sentencias[0], corpus_rutinas::Sentencia(QString::fromUtf8(c.corpus)));
        EXPECT_EQ(condicion, QString::fromUtf8(c.condicionQueda));
    }
}

TEST_F(SentenciasSQL, UpdateSinCondicionNoTocaNingunaFila) {
    // An empty condition must never become an update of the whole table.
    Ejecuta(QStringLiteral("INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR) VALUES ('L1', 'A')"));
    AgregaCampoSQL(QStringLiteral("CONTROLADOPOR"), QStringLiteral("B"), QStringLiteral("'"), true);
    QStringList sentencias;
    ArmaSentenciaSQL(gCamposSQL, sentencias, QStringLiteral("STK_DESPACHOS"), true, QString());
    // The text ends in a bare WHERE, which no engine can parse. That is what turns a missing
    // condition into a failed statement instead of a change to all rows.
    EXPECT_EQ(sentencias[0], QStringLiteral("UPDATE STK_DESPACHOS SET CONTROLADOPOR = 'B'  WHERE "));
    // Starts as false, so the true expected below can only come from the call.
    bool fallo = false;
    long long nativo = 0;
    GActualizarDatoScript(sentencias, fallo, nativo, false, false, nullptr, nullptr, false);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONTROLADOPOR FROM STK_DESPACHOS")).toString(), QStringLiteral("A"));
}

TEST_F(SentenciasSQL, ArmaValuesConLaListaLlenadaDirectamente) {
    // Writers of ledger rows size the list and write each literal themselves.
    const char* pares[][2] = {{"TC", "'FC'"},       {"SUCURSAL", "'0001'"},  {"NUMERO", "'00001234'"},
                              {"LETRA", "'A'"},     {"FECHA", "'14/12/2024'"}, {"CUENTA", "'1120001'"},
                              {"DEBE", "1210.5"},   {"HABER", "0"},           {"TIPO", "'ER'"}};
    gCamposSQL.clear();
    // Nothing is converted on this path: each text lands in the statement as it stands, so the
    // quotes must already be in the pair.
    for (const auto& p : pares) gCamposSQL.append(CampoSQL{QString::fromUtf8(p[0]), QString::fromUtf8(p[1])});
    QString sentencia = QStringLiteral("INSERT INTO MV_ASIENTOS ");
    // The columns and values are appended to the caller's text. The true flag empties the list
    // completely, whereas ArmaSentenciaSQL leaves one empty element behind.
    ArmaValuesSQL(sentencia, gCamposSQL, true);
    EXPECT_EQ(sentencia, corpus_rutinas::Sentencia(QStringLiteral("ArmaValuesSQL (caller's text \"INSERT INTO MV_ASIENTOS \"")));
    EXPECT_TRUE(gCamposSQL.isEmpty());

    gCamposSQL = {CampoSQL{QStringLiteral("A"), QStringLiteral("1")}};
    QString otra = QStringLiteral("INSERT INTO T ");
    // With false the list survives, so the same columns can be used again.
    ArmaValuesSQL(otra, gCamposSQL, false);
    EXPECT_EQ(otra, QStringLiteral("INSERT INTO T (A) VALUES (1)"));
    EXPECT_EQ(gCamposSQL.size(), 1);
}

TEST_F(SentenciasSQL, FilaInsertEscribeLoQueArmaValues) {
    // Texts with quotes anywhere, bare values, and a row of one column: the direct writer's
    // statement is the field list's, texts quoted as SQLValue quotes them.
    struct Columna {
        const char* campo;
        const char* valor;
        // Chooses between Texto, which does the quoting itself, and Agrega, which takes the value
        // as a finished literal.
        bool texto;
    };
    const QList<QList<Columna>> filas = {
        {{"A", "1", false}},
        {{"TC", "RM", true}, {"D", "O'Brien", true}, {"E", "'", true}, {"F", "''", true}, {"G", "", true}},
        {{"X", "'inicio", true}, {"Y", "fin'", true}, {"Z", "NULL", false}, {"W", "-12.5", false}, {"V", "a''b'c", true}},
        {{"N", "ñandú 'ß'", true}, {"M", "GETDATE()", false}},
    };
    for (const QList<Columna>& fila : filas) {
        FilaInsert directa(u"INSERT INTO V_MV_STOCK");
        gCamposSQL.clear();
        for (const Columna& c : fila) {
            const QString valor = QString::fromUtf8(c.valor);
            if (c.texto) directa.Texto(QString::fromUtf8(c.campo), valor);
            else directa.Agrega(QString::fromUtf8(c.campo), valor);
            // Only text columns go through SQLValue here; a bare value such as GETDATE() would
            // turn into plain text if quoted.
            gCamposSQL.append(CampoSQL{QString::fromUtf8(c.campo), c.texto ? db->SQLValue(valor) : valor});
        }
        QString porLista = QStringLiteral("INSERT INTO V_MV_STOCK");
        ArmaValuesSQL(porLista, gCamposSQL, true);
        EXPECT_EQ(directa.Sentencia(), porLista);
    }
}

TEST_F(SentenciasSQL, ListasDeSentenciasYDeCampos) {
    // An empty statement list gets the statement and one empty element after it.
    QStringList sentencias;
    AgregaCampoSQL(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("@"), true);
    ArmaSentenciaSQL(gCamposSQL, sentencias, QStringLiteral("T"));
    EXPECT_EQ(sentencias, (QStringList{QStringLiteral("INSERT INTO T (A) VALUES (1)"), QString()}));

    // A second statement restarts the list with its first column; the one before is gone.
    AgregaCampoSQL(QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("'"), true);
    AgregaCampoSQL(QStringLiteral("C"), QStringLiteral("2"), QStringLiteral("@"));
    // The last argument keeps the columns after the build, which the UPDATE further down depends
    // on.
    ArmaSentenciaSQL(gCamposSQL, sentencias, QStringLiteral("T"), false, QString(), true);
    EXPECT_EQ(sentencias, (QStringList{QStringLiteral("INSERT INTO T (A) VALUES (1)"), QString(),
                                       QStringLiteral("INSERT INTO T (B,C) VALUES ('x',2)"), QString()}));
    // Kept: the same columns build the next statement again.
    ASSERT_EQ(gCamposSQL.size(), 2);
    // An empty element follows each statement, so the newest one sits at size minus 2.
    ArmaSentenciaSQL(gCamposSQL, sentencias, QStringLiteral("T"), true, QStringLiteral("C = 1"));
    EXPECT_EQ(sentencias.at(sentencias.size() - 2), QStringLiteral("UPDATE T SET B = 'x',C = 2  WHERE C = 1"));

    // A statement started without the restart flag after a build keeps the empty first column.
    AgregaCampoSQL(QStringLiteral("D"), QStringLiteral("3"), QStringLiteral("@"));
    // The two elements are the empty one left by the last build and D, which was added after it.
    ASSERT_EQ(gCamposSQL.size(), 2);
    EXPECT_TRUE(gCamposSQL[0].Campo.isEmpty());
}

TEST_F(SentenciasSQL, LasSentenciasArmadasCorrenYGuardanElTextoTalCual) {
    // The last check wants a long text back whole from the short column IDORIGEN, so the test
    // needs an engine that does not enforce the declared width.
    if (EnPostgres()) GTEST_SKIP() << "guarda 31 caracteres en IDORIGEN TEXTO(4): el servidor lo rechaza (8152)";
    QStringList sentencias{QString()};
    // Through the builder the apostrophe is removed; a direct filler's literal keeps it doubled.
    AgregaCampoSQL(QStringLiteral("NROLOTE"), QStringLiteral("L'1"), QStringLiteral("'"), true);
    // An empty mark means a bare value. This text is neither a number nor a known word, so it is
    // written as a quoted literal and stored as plain text.
    AgregaCampoSQL(QStringLiteral("DESCRIPCION"), QStringLiteral("1) OR (1=1"), QString());
    AgregaCampoSQL(QStringLiteral("CONTROLADOPOR"), QStringLiteral("null"), QStringLiteral("'"));
    ArmaSentenciaSQL(gCamposSQL, sentencias, QStringLiteral("STK_DESPACHOS"));
    // Assigning the whole list also removes the empty element that the build above left in it.
    gCamposSQL = {CampoSQL{QStringLiteral("NROLOTE"), db->SQLValue(QStringLiteral("O'Brien"))},
                  CampoSQL{QStringLiteral("IDORIGEN"), db->SQLValue(QStringLiteral("x'; DROP TABLE STK_DESPACHOS; --"))}};
    ArmaSentenciaSQL(gCamposSQL, sentencias, QStringLiteral("STK_DESPACHOS"));
    // Starts as true, so the false expected below shows that the call itself reported success.
    bool fallo = true;
    long long nativo = 0;
    GActualizarDatoScript(sentencias, fallo, nativo);
    ASSERT_FALSE(fallo);
    // The list holds two statements with empty elements before, between and after them; both rows
    // arrive, so the empty ones do no harm.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM STK_DESPACHOS")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION FROM STK_DESPACHOS WHERE NROLOTE = 'L1'")).toString(),
              QStringLiteral("1) OR (1=1"));
    // The word null was given as text, yet the column holds a real Null and not the four letters.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT CONTROLADOPOR FROM STK_DESPACHOS WHERE NROLOTE = 'L1'")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("SELECT IDORIGEN FROM STK_DESPACHOS WHERE NROLOTE = 'O''Brien'")).toString(),
              QStringLiteral("x'; DROP TABLE STK_DESPACHOS; --"));
}

TEST_F(SentenciasSQL, BuscaEnArrayIgnoraMayusculas) {
    const QStringList lista{QStringLiteral("x"), QStringLiteral("ABC"), QStringLiteral("abc ")};
    struct Caso {
        const char* buscado;
        short inicio;
        short esperado;
    };
    // The start index is the first position looked at. From 2, "abc" meets only "abc " with its
    // trailing space, which is a different text, so the result is -1. A negative start searches
    // from the beginning, and one past the end finds nothing.
    const Caso casos[] = {{"abc", 0, 1}, {"Abc", 1, 1}, {"abc", 2, -1}, {"abc ", 2, 2},
                          {"X", 0, 0},   {"abc", 3, -1}, {"abc", 40, -1}, {"abc", -5, 1}, {"zz", 0, -1}};
    for (const Caso& c : casos)
        EXPECT_EQ(BuscaEnArray(lista, QString::fromUtf8(c.buscado), c.inicio), c.esperado) << c.buscado << " " << c.inicio;
    EXPECT_EQ(BuscaEnArray(QStringList(), QStringLiteral("a")), -1);
}

TEST_F(SentenciasSQL, ContieneApostrofe) {
    EXPECT_TRUE(ContieneApostrofe(QStringLiteral("O'Brien")));
    EXPECT_TRUE(ContieneApostrofe(QStringLiteral("'")));
    EXPECT_FALSE(ContieneApostrofe(QStringLiteral("OBrien")));
    EXPECT_FALSE(ContieneApostrofe(QString()));
}

}  // namespace
