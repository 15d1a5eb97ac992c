// Statement-level forms and the splitting of batches.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

#include "access/dialecto/DivisionLote.h"
#include "access/dialecto/Forma.h"
#include "access/dialecto/Lexico.h"
#include "access/dialecto/Sentencia.h"
#include "common/CorpusSql.h"

namespace {

// Checks how one statement is classified and taken apart, and how a batch is cut into statements.
// The first tests hold AnalizaSentencia to literal expectations, and a fixed table does the same
// for DivideLote. DivideLote is then the meeting point of two cross-checks: DivideLeyendoTodo, a
// second splitter written here over the whole token list, must give the same pieces, and
// DivideLotePorLineas may decline a batch but must agree whenever it answers. Both random tests
// build their batches from kTrozosLote with fixed seeds, so a failing batch comes up again on the
// next run.
TEST(Sentencia, ReconoceLasFormasQueResuelveLaCapaDeDatos) {
    // A special form is recognised only when it is the whole text: "SELECT @@TRANCOUNT" has its
    // own type, while "SELECT @@TRANCOUNT + 1" and "COMMIT TRANSACTION DELETE T" fall back to
    // Normal. BEGIN without TRAN or TRANSACTION is Normal too, and SET counts as a session option
    // only when no variable is assigned.
    struct {
        const char* sql;
        TipoSentencia tipo;
    } casos[] = {
        {"BEGIN TRANSACTION ", TipoSentencia::IniciaTransaccion},
        {"begin tran", TipoSentencia::IniciaTransaccion},
        {"COMMIT", TipoSentencia::ConfirmaTransaccion},
        {"COMMIT TRANSACTION", TipoSentencia::ConfirmaTransaccion},
        {"ROLLBACK TRAN", TipoSentencia::RevierteTransaccion},
        {"SELECT @@TRANCOUNT", TipoSentencia::CuentaTransacciones},
        {"SET NOCOUNT ON", TipoSentencia::OpcionSesion},
        {"  -- nada\r\n ", TipoSentencia::Vacia},
        {"SELECT * FROM T", TipoSentencia::Normal},
        {"BEGIN", TipoSentencia::Normal},
        {"UPDATE T SET A = 1", TipoSentencia::Normal},
        {"SET @x = 1", TipoSentencia::Normal},
        {"SELECT @@TRANCOUNT + 1", TipoSentencia::Normal},
        {"IF @x > 1 DELETE T", TipoSentencia::Normal},
        {"COMMIT TRANSACTION DELETE T", TipoSentencia::Normal},
    };
    for (const auto& c : casos) EXPECT_EQ(AnalizaSentencia(QString::fromUtf8(c.sql)).tipo, c.tipo) << c.sql;
}

TEST(Sentencia, OpcionDeSesion) {
    AnalisisSentencia a = AnalizaSentencia(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
    EXPECT_EQ(a.tipo, TipoSentencia::OpcionSesion);
    // The option name may run over several words, so the value starts after LEVEL and not after
    // the first word that follows SET.
    EXPECT_EQ(a.opcion, QStringLiteral("TRANSACTION ISOLATION LEVEL"));
    EXPECT_EQ(a.valorOpcion, QStringLiteral("READ UNCOMMITTED"));
    // Name and value both come back in upper case whatever the input, so they can be compared
    // without folding case again.
    a = AnalizaSentencia(QStringLiteral("set quoted_identifier off"));
    EXPECT_EQ(a.opcion, QStringLiteral("QUOTED_IDENTIFIER"));
    EXPECT_EQ(a.valorOpcion, QStringLiteral("OFF"));
}

TEST(Sentencia, UltimaIdentidad) {
    const AnalisisSentencia a = AnalizaSentencia(QStringLiteral("SELECT @@IDENTITY AS ID FROM dbo.AUX_MV_CPTE"));
    EXPECT_EQ(a.tipo, TipoSentencia::UltimaIdentidad);
    EXPECT_EQ(a.alias, QStringLiteral("ID"));
    // The schema prefix is dropped from the table name.
    EXPECT_EQ(a.tabla, QStringLiteral("AUX_MV_CPTE"));
    const AnalisisSentencia b = AnalizaSentencia(QStringLiteral("select @@identity"));
    EXPECT_EQ(b.tipo, TipoSentencia::UltimaIdentidad);
    // Alias and table are optional; the type alone says that the identity is asked for, and the
    // missing parts stay empty.
    EXPECT_TRUE(b.alias.isEmpty());
    EXPECT_TRUE(b.tabla.isEmpty());
}

TEST(Sentencia, ProcedimientoConArgumentos) {
    AnalisisSentencia a = AnalizaSentencia(QStringLiteral("EXEC DBO.KV_OC_PENDIENTE '                    10457','   1', -2, NULL"));
    ASSERT_EQ(a.tipo, TipoSentencia::EjecutaProcedimiento);
    EXPECT_EQ(a.procedimiento, QStringLiteral("KV_OC_PENDIENTE"));
    ASSERT_EQ(a.argumentos.size(), 4);
    // The argument is kept twice: texto is the source with its quotes, valor is the content
    // without them. The leading blanks belong to the value and must survive.
    EXPECT_EQ(a.argumentos[0].texto, QStringLiteral("'                    10457'"));
    EXPECT_EQ(a.argumentos[0].valor, QVariant(QStringLiteral("                    10457")));
    EXPECT_EQ(a.argumentos[1].valor, QVariant(QStringLiteral("   1")));
    // The sign is folded into the number, so -2 arrives as one constant and not as an operator and
    // a 2.
    EXPECT_EQ(a.argumentos[2].valor, QVariant(qlonglong(-2)));
    // NULL is a constant whose value is an invalid QVariant. Only esConstante tells it apart from
    // an argument that has no constant value, such as [x] below.
    EXPECT_TRUE(a.argumentos[3].esConstante);
    EXPECT_FALSE(a.argumentos[3].valor.isValid());

    // The comma inside the literal does not separate arguments, and each doubled quote becomes
    // one: 'Deshabilita, ''uno''' gives Deshabilita, 'uno'.
    a = AnalizaSentencia(QStringLiteral("EXECUTE sp1_getCfg @Campo = 'Deshabilita, ''uno''', @Otro=[x]"));
    ASSERT_EQ(a.argumentos.size(), 2);
    EXPECT_EQ(a.argumentos[0].nombre, QStringLiteral("@Campo"));
    EXPECT_EQ(a.argumentos[0].valor, QVariant(QStringLiteral("Deshabilita, 'uno'")));
    EXPECT_EQ(a.argumentos[1].nombre, QStringLiteral("@Otro"));
    EXPECT_FALSE(a.argumentos[1].esConstante);

    a = AnalizaSentencia(QStringLiteral("exec KV_ComprobantesVencidos"));
    EXPECT_EQ(a.procedimiento, QStringLiteral("KV_ComprobantesVencidos"));
    EXPECT_TRUE(a.argumentos.isEmpty());
}

TEST(Sentencia, SiExisteConSusRamas) {
    // Several decoys come before the real ELSE: a parenthesis inside a literal, the ELSE of a
    // CASE, and the word else as a literal. Only the ELSE outside all of them separates the two
    // branches.
    AnalisisSentencia a = AnalizaSentencia(QStringLiteral(
        "if exists (select * from s where c = 'x (y)') UPDATE S SET V = CASE WHEN A = 1 THEN 1 ELSE 2 END "
        "WHERE C = 'else' else insert into S (c) values ('x')"));
    ASSERT_EQ(a.tipo, TipoSentencia::SiExiste);
    EXPECT_FALSE(a.negada);
    // The query comes without the parentheses of EXISTS, while those inside its literal stay.
    EXPECT_EQ(a.consulta, QStringLiteral("select * from s where c = 'x (y)'"));
    EXPECT_EQ(a.entonces, QStringLiteral("UPDATE S SET V = CASE WHEN A = 1 THEN 1 ELSE 2 END WHERE C = 'else'"));
    EXPECT_EQ(a.sino, QStringLiteral("insert into S (c) values ('x')"));

    a = AnalizaSentencia(QStringLiteral("IF NOT EXISTS(SELECT 1 FROM T)\r\n INSERT INTO T (A) VALUES (1)"));
    ASSERT_EQ(a.tipo, TipoSentencia::SiExiste);
    EXPECT_TRUE(a.negada);
    EXPECT_EQ(a.consulta, QStringLiteral("SELECT 1 FROM T"));
    EXPECT_EQ(a.entonces, QStringLiteral("INSERT INTO T (A) VALUES (1)"));
    EXPECT_TRUE(a.sino.isEmpty());
}

TEST(Sentencia, DivideLote) {
    // Pieces are trimmed at both ends, but the line breaks within them stay exactly as they were
    // written.
    struct {
        const char* lote;
        QStringList piezas;
    } casos[] = {
        {"BEGIN TRANSACTION \r\r\rINSERT INTO T VALUES ('a;b')\r\rUPDATE U SET A = 1\r",
         {"BEGIN TRANSACTION", "INSERT INTO T VALUES ('a;b')", "UPDATE U SET A = 1"}},
        {"DELETE FROM A WHERE ID=1\r\nUPDATE B SET F=0 WHERE TC='RM'\nDELETE C", {"DELETE FROM A WHERE ID=1", "UPDATE B SET F=0 WHERE TC='RM'", "DELETE C"}},
        // one UPDATE written over several lines
        {"\rupdate t set a = a * 2, b = 1\r,c = c * 2\r,d = 1\r WHERE (x = 1)\r", {"update t set a = a * 2, b = 1\r,c = c * 2\r,d = 1\r WHERE (x = 1)"}},
        // IF EXISTS keeps its statement and ELSE branch across lines
        {"if not exists(select a from t where a = 'R1  ') \r\n insert into t (a) values ('R1  ')\r\nDELETE U",
         {"if not exists(select a from t where a = 'R1  ') \r\n insert into t (a) values ('R1  ')", "DELETE U"}},
        {"IF EXISTS (SELECT * FROM T)\rUPDATE T SET A = 1\rELSE\rINSERT INTO T (A) VALUES (1)\rSELECT 2",
         {"IF EXISTS (SELECT * FROM T)\rUPDATE T SET A = 1\rELSE\rINSERT INTO T (A) VALUES (1)", "SELECT 2"}},
        // statements that continue on the next line
        {"INSERT INTO T (A)\r\nSELECT B FROM U\r\nUPDATE T\r\nSET A = 1", {"INSERT INTO T (A)\r\nSELECT B FROM U", "UPDATE T\r\nSET A = 1"}},
        {"SELECT A FROM T\rUNION\rSELECT B FROM U", {"SELECT A FROM T\rUNION\rSELECT B FROM U"}},
        // after ELSE the other branch decides: an INSERT waiting for its SELECT, an UPDATE for its SET
        {"IF EXISTS (SELECT 1 FROM T)\rUPDATE T SET A = 1\rELSE\rINSERT INTO T (A)\rSELECT B FROM U\rDELETE V",
         {"IF EXISTS (SELECT 1 FROM T)\rUPDATE T SET A = 1\rELSE\rINSERT INTO T (A)\rSELECT B FROM U", "DELETE V"}},
        {"IF (1 = 1)\rSELECT CASE WHEN A = 1 THEN 2 ELSE 3 END\rELSE\rUPDATE T\rSET A = 1\rDELETE U",
         {"IF (1 = 1)\rSELECT CASE WHEN A = 1 THEN 2 ELSE 3 END\rELSE\rUPDATE T\rSET A = 1", "DELETE U"}},
        // an INSERT fed by a procedure or defaults is whole before a SELECT
        {"INSERT INTO T EXECUTE P 1\rSELECT 2", {"INSERT INTO T EXECUTE P 1", "SELECT 2"}},
        {"INSERT INTO T DEFAULT\rSELECT 2", {"INSERT INTO T DEFAULT", "SELECT 2"}},
        // ";" outside literals, GO lines, comments and line breaks inside literals
        {"SET QUOTED_IDENTIFIER ON; SET ANSI_NULLS ON; ", {"SET QUOTED_IDENTIFIER ON", "SET ANSI_NULLS ON"}},
        {"INSERT INTO T VALUES ('x\r\nUPDATE y')\r\nGO\r\n-- fin; UPDATE\r\n;;", {"INSERT INTO T VALUES ('x\r\nUPDATE y')"}},
        {"SELECT (1\r\n+ 2)\r\nSELECT 3", {"SELECT (1\r\n+ 2)", "SELECT 3"}},
        {"", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(DivideLote(QString::fromUtf8(c.lote)), c.piezas) << c.lote;
}

}  // namespace

namespace {

// A token of the statement gathered so far, with its depth in parentheses.
struct Util {
    TokenVista token;
    // An opening parenthesis carries the depth before it and a closing one the depth after it, so
    // both ends of an outer pair are at 0 and only what lies between them is above 0.
    int nivel = 0;
};

// Whether a statement is whole, decided as the splitter first did: over all its tokens.
bool EstaCompletaLeyendoTodo(std::span<const Util> sentencia, const TokenVista& siguiente) {
    // Besides answering for an empty statement, this guards the front() and back() calls below.
    if (sentencia.empty()) return false;
    // The part that decides: the whole statement at first, then narrowed to what follows the IF
    // condition, and then to what follows its ELSE.
    std::span<const Util> cuerpo = sentencia;
    // It captures by reference, so it gives the current size after each narrowing. The signed
    // result compares cleanly with the int indexes.
    const auto largo = [&cuerpo] { return qsizetype(cuerpo.size()); };
    if (cuerpo.front().token.Es(u"IF")) {
        int k = 1;
        if (k < largo() && cuerpo[k].token.Es(u"NOT")) ++k;
        if (k < largo() && cuerpo[k].token.Es(u"EXISTS")) ++k;
        // An IF with no parenthesis at this point, such as IF @x > 1, is taken as whole at once,
        // before its last token is looked at.
        if (k >= largo() || cuerpo[k].token.tipo != TipoToken::AbreParentesis) return true;
        // Looks for the parenthesis that closes the condition, the first token back at depth 0. In
        // IF (1 = 1) the opening one is token 1 and the closing one token 5, so the body starts at
        // token 6.
        int j = k + 1;
        while (j < largo() && cuerpo[j].nivel > 0) ++j;
        if (j >= largo()) return false;
        cuerpo = cuerpo.subspan(j + 1);
        // Counts the CASE expressions still open, so that their ELSE is not taken for the one of
        // the IF. In "SELECT CASE WHEN A = 1 THEN 2 ELSE 3 END ELSE UPDATE T" the first ELSE finds
        // a count of 1 and is passed over; the second finds 0 and is recorded.
        int casos = 0;
        // The last ELSE found at depth 0 wins; -1 means there is none and the first branch
        // decides.
        int otro = -1;
        for (int i = 0; i < largo(); ++i) {
            if (cuerpo[i].nivel != 0) continue;
            if (cuerpo[i].token.Es(u"CASE")) ++casos;
            else if (cuerpo[i].token.Es(u"END") && casos > 0) --casos;
            else if (cuerpo[i].token.Es(u"ELSE") && casos == 0) otro = i;
        }
        if (otro >= 0) cuerpo = cuerpo.subspan(otro + 1);
        // Nothing has followed the condition or the ELSE yet, so the statement on the next line is
        // the branch and must not be cut off.
        if (cuerpo.empty()) return false;
    }
    if (division_lote::PideContinuacion(cuerpo.back().token)) return false;
    // Looks only at depth 0: a SELECT or SET inside parentheses does not complete the outer
    // statement.
    auto tieneEnNivelCero = [&](std::initializer_list<QStringView> palabras) {
        for (const Util& u : cuerpo)
            if (u.nivel == 0)
                for (QStringView p : palabras)
                    if (u.token.Es(p)) return true;
        return false;
    };
    // The body cannot be empty here, since both ways of emptying it have already returned.
    const TokenVista& primero = cuerpo.front().token;
    // An INSERT with no source of rows yet takes the SELECT of the next line as its own. After
    // INSERT INTO T (A) the SELECT continues it; after INSERT INTO T VALUES (1) it starts another
    // statement.
    if (siguiente.Es(u"SELECT") && primero.Es(u"INSERT") &&
        !tieneEnNivelCero({u"VALUES", u"SELECT", u"EXEC", u"EXECUTE", u"DEFAULT"}))
        return false;
    // An UPDATE takes the first SET that follows it. Once it has one, a SET on a later line begins
    // a statement of its own.
    if (siguiente.Es(u"SET") && primero.Es(u"UPDATE") && !tieneEnNivelCero({u"SET"}))
        return false;
    return true;
}

// The splitter as it first read a batch: the whole token list, looking ahead from each line
// break to the next token that carries SQL, each statement's tokens all kept. The splitter now
// takes the tokens as they come and keeps none; both must cut every batch in the same places.
QStringList DivideLeyendoTodo(const QString& lote) {
    const QList<Token> leidos = Tokeniza(lote);
    std::vector<TokenVista> tokens;
    // The views point into the strings held by leidos, which therefore has to outlive both tokens
    // and actual.
    for (const Token& t : leidos) tokens.push_back({t.tipo, QStringView(t.texto), t.posicion, t.cerrado});
    const int n = int(tokens.size());
    QStringList piezas;
    std::vector<Util> actual;
    // Offset in the batch where the current piece starts. Pieces are sliced from the original text
    // and not rebuilt from tokens, which keeps their blanks and comments.
    qsizetype inicio = 0;
    int nivel = 0;
    // Ends the piece at fin and forgets its tokens, but leaves inicio alone: whoever cuts and goes
    // on must move it. Text with no SQL tokens, or with a lone GO, yields no piece.
    auto cierra = [&](qsizetype fin) {
        const bool soloGo = actual.size() == 1 && actual.front().token.Es(u"GO");
        if (!actual.empty() && !soloGo) {
            const QString pieza = lote.mid(inicio, fin - inicio).trimmed();
            if (!pieza.isEmpty()) piezas.append(pieza);
        }
        actual.clear();
    };
    for (int i = 0; i < n; ++i) {
        const TokenVista& t = tokens[i];
        // A ";" inside parentheses does not cut; it falls through and is kept as an ordinary
        // token.
        if (t.tipo == TipoToken::PuntoYComa && nivel == 0) {
            cierra(t.posicion);
            inicio = t.Fin();
            continue;
        }
        // A break can cut only outside parentheses and once the statement has some token, so
        // leading blank lines never make a piece.
        if (t.tipo == TipoToken::Espacio && nivel == 0 && !actual.empty() &&
            (t.texto.contains(u'\r') || t.texto.contains(u'\n'))) {
            // Comments and further breaks are skipped to find what really comes next. In "SELECT
            // 1\r-- nota\rSELECT 2" the cut falls at the first break, and the comment goes with
            // the second piece.
            int j = i + 1;
            while (j < n && tokens[j].EsRelleno()) ++j;
            if (j < n && division_lote::EmpiezaSentencia(tokens[j])) {
                // GO separates on either side of the break, without asking whether the statement
                // before it is whole.
                const bool goSolo = actual.size() == 1 && actual.front().token.Es(u"GO");
                if (goSolo || tokens[j].Es(u"GO") || EstaCompletaLeyendoTodo(actual, tokens[j])) {
                    cierra(t.posicion);
                    // The next piece starts at the break itself; trimming removes it when that
                    // piece is closed.
                    inicio = t.posicion;
                    continue;
                }
            }
        }
        // Blanks and comments are not gathered, so the test for a lone GO and the look at the last
        // token see only SQL.
        if (t.EsRelleno()) continue;
        if (t.tipo == TipoToken::AbreParentesis) {
            actual.push_back({t, nivel});
            ++nivel;
            continue;
        }
        // A stray closing parenthesis leaves the depth at 0. Below 0, no later break or ";" could
        // cut again.
        if (t.tipo == TipoToken::CierraParentesis && nivel > 0) --nivel;
        actual.push_back({t, nivel});
    }
    // The end of the text closes whatever is left, even with a parenthesis open or a statement
    // waiting for more.
    cierra(lote.size());
    return piezas;
}

// What batches are made of: statement words, words after which a statement goes on, every
// kind of line break, blank, comment, literal and name, parentheses, ";" and texts left open.
const char* const kTrozosLote[] = {
    "SELECT", "INSERT INTO T (A)", "UPDATE T", "SET A = 1", "DELETE", "IF", "IF NOT EXISTS (SELECT 1 FROM T)",
    "IF EXISTS(", ")", "(", "ELSE", "CASE WHEN A = 1 THEN 'x' ELSE 'y' END", "END", "VALUES (1, 'a')", "GO", "go",
    "BEGIN TRANSACTION", "COMMIT", "EXEC P 1", "UNION", "AND", "WHERE", "FROM", ",", ".", "=", "+",
    "\r", "\n", "\r\n", " ", "\t", "\r\r", "-- nota; SELECT\r", "/* a;\rSELECT */", "/* /* */ */", "'a;\rb'",
    "N'ñ\n'", "'it''s'", "[x\ry]", "\"q;\"", ";", ";;", "@v", "@@TRANCOUNT", "#14/12/2026#", "#T1", "12.5e3",
    ".5", "x@y", "Ñandú", "\u00a0", "'abierta", "/* abierta", "[abierto", "SELECT 1", "INSERT INTO U SELECT B FROM V",
    "NOT", "EXISTS", "CASE", "SET", "INSERT INTO T", "DEFAULT VALUES", "EXECUTE P", "IF (1 = 1)", "IF NOT NOT", "DEFAULT",
};

TEST(Sentencia, DivideLoteComoLaLecturaEntera) {
    QList<QString> lotes;
    for (const EntradaCorpus& e : LeeCorpus()) lotes.append(e.texto);
    // Guards against a corpus that was not found or came back almost empty, which would leave only
    // the random batches.
    ASSERT_GT(lotes.size(), 100);
    std::mt19937 azar(20261217);
    std::uniform_int_distribution<int> cuantas(1, 24);
    // The distribution includes both ends, hence the size less one.
    std::uniform_int_distribution<int> cual(0, int(std::size(kTrozosLote)) - 1);
    for (int k = 0; k < 20000; ++k) {
        QString lote;
        for (int i = cuantas(azar); i > 0; --i) {
            lote += QString::fromUtf8(kTrozosLote[cual(azar)]);
            // A blank follows about one fragment in three. The rest run together, so words also
            // merge into names and literals touch their neighbours.
            if (azar() % 3 == 0) lote += u' ';
        }
        lotes.append(lote);
    }
    int partidos = 0;
    for (const QString& lote : lotes) {
        const QStringList piezas = DivideLote(lote);
        ASSERT_EQ(piezas, DivideLeyendoTodo(lote)) << qPrintable(lote);
        if (piezas.size() > 1) ++partidos;
    }
    // The cases reach the cuts, not just whole batches.
    EXPECT_GT(partidos, 3000);
}

// Leaves out the form of each piece, so that the result compares directly with the list from
// DivideLote.
QStringList Textos(const QList<SentenciaDeLote>& piezas) {
    QStringList r;
    for (const SentenciaDeLote& p : piezas) r << p.texto;
    return r;
}

TEST(Sentencia, UnLoteDeUnaSentenciaPorLineaSeCortaEnSusLineas) {
    struct {
        const char* lote;
        // Whether the line reading answers at all. Declining gives no value, which differs from an
        // empty list: the empty batch is answered, with no pieces.
        bool porLineas;
    } casos[] = {
        // a statement list as it is sent
        {"BEGIN TRANSACTION \r\rINSERT INTO T (A, B) VALUES ('x;\"', 1)\rINSERT INTO T (A, B) VALUES ('y', 2)\r"
         "UPDATE U SET C = N'ñ' WHERE (D = -1.5e3) -- fin; \r\nDELETE V /* x */\r",
         true},
        {"SELECT 1\r\nGO\r\nSELECT 2\nGO", true},
        {"IF EXISTS (SELECT 1 FROM T) UPDATE T SET A = 1 ELSE INSERT INTO T (A) VALUES (1)\rSELECT 2", true},
        {"", true},
        // a statement over lines, a ";", a comment line, literals and comments across lines
        {"UPDATE T\rSET A = 1", false},
        {"INSERT INTO T (A)\rSELECT B FROM U", false},
        {"SELECT A FROM T\rUNION\rSELECT B FROM U", false},
        {"SELECT 1; SELECT 2\rSELECT 3", false},
        {"SELECT 1\r-- nota\rSELECT 2", false},
        {"INSERT INTO T VALUES ('a\rb')\rSELECT 1", false},
        {"SELECT /* a\r b */ 1", false},
        {"SELECT (1\r+ 2)", false},
        {"SELECT 1 +\rSELECT 2", false},
    };
    for (const auto& c : casos) {
        const QString lote = QString::fromUtf8(c.lote);
        const std::optional<QList<SentenciaDeLote>> piezas = DivideLotePorLineas(lote);
        ASSERT_EQ(piezas.has_value(), c.porLineas) << c.lote;
        if (!piezas) continue;
        EXPECT_EQ(Textos(*piezas), DivideLote(lote)) << c.lote;
        // The form delivered with each piece must have the same key as one read from its text
        // alone, so either can be used to look it up.
        for (const SentenciaDeLote& p : *piezas) EXPECT_EQ(p.forma.clave, LeeForma(p.texto).clave) << qPrintable(p.texto);
    }
}

TEST(Sentencia, LasLineasSeCortanComoElLoteEntero) {
    // Lines made of the batch fragments that hold no line break, joined by every kind of break:
    // wherever the line reading answers, it cuts where the whole reading cuts. Lines of one
    // shape with other literals pass by the summary kept for their shape.
    std::vector<QString> trozos;
    // Fragments with a break inside are left out, so that lines end only where one of the saltos
    // is added.
    for (const char* t : kTrozosLote) {
        const QString q = QString::fromUtf8(t);
        if (!q.contains(u'\r') && !q.contains(u'\n')) trozos.push_back(q);
    }
    const char* const literales[] = {"'a'", "'b;c'", "N'ñ'", "1", "2.5", "'it''s'", "-3"};
    const char* const saltos[] = {"\r", "\n", "\r\n", "\r\r", " \r "};
    std::mt19937 azar(20261218);
    int porLineas = 0;
    int cortes = 0;
    for (int k = 0; k < 20000; ++k) {
        QString lote;
        // One to six lines, each of one to five fragments; about half of the fragments are
        // followed by a literal.
        for (int l = int(azar() % 6) + 1; l > 0; --l) {
            for (int i = int(azar() % 5) + 1; i > 0; --i) {
                lote += trozos[azar() % trozos.size()];
                lote += azar() % 2 ? QString(u' ') : QString::fromUtf8(literales[azar() % std::size(literales)]) + u' ';
            }
            lote += QString::fromUtf8(saltos[azar() % std::size(saltos)]);
        }
        const std::optional<QList<SentenciaDeLote>> piezas = DivideLotePorLineas(lote);
        // Declining is allowed for any batch here, so it is not a failure; the counters below keep
        // the test from passing by declining nearly everything.
        if (!piezas) continue;
        ++porLineas;
        if (piezas->size() > 1) ++cortes;
        ASSERT_EQ(Textos(*piezas), DivideLote(lote)) << qPrintable(lote);
    }
    // The cases reach batches read by their lines, and cut.
    EXPECT_GT(porLineas, 2000);
    EXPECT_GT(cortes, 500);
}

}  // namespace
