// The ledger rows of a save read back out of its statements: the reader takes its tokens in
// place and gives what reading them as copied tokens gave, on the program's statements and on
// texts built to break it.
#include <gtest/gtest.h>

#include <random>

#include "access/dialecto/Lexico.h"
#include "common/CorpusSql.h"
#include "ledger/LecturaSentencias.h"

namespace {

// The reading as it was first written, over copied tokens: the oracle.
namespace copiados {

bool EsTabla(const Token& t, const QString& tabla) {
    QString nombre;
    switch (t.tipo) {
    case TipoToken::Palabra: nombre = t.texto; break;
    case TipoToken::NombreCorchetes: case TipoToken::NombreComillas: nombre = t.Valor(); break;
    // "@ADMIN_" marks a table that keeps its own name.
    case TipoToken::Variable:
        nombre = t.texto;
        if (!nombre.startsWith(QLatin1String("@ADMIN_"), Qt::CaseInsensitive)) return false;
        nombre = nombre.mid(7);
        break;
    default: return false;
    }
    return nombre.compare(tabla, Qt::CaseInsensitive) == 0;
}

// The next token that carries SQL from `i` on; -1 at the end.
int Siguiente(const QList<Token>& t, int i) {
    while (i < t.size() && t[i].EsRelleno()) ++i;
    return i < t.size() ? i : -1;
}

// "<verbo> [<optativa>] [owner.]<tabla>" starting at token i: the index of the table's token,
// -1 when the tokens say something else.
int TablaDe(const QList<Token>& t, int i, QStringView verbo, QStringView optativa, const QString& tabla) {
    if (!t[i].Es(verbo)) return -1;
    int j = Siguiente(t, i + 1);
    if (j >= 0 && t[j].Es(optativa)) j = Siguiente(t, j + 1);
    // An owner before the name ("dbo.").
    if (j >= 0 && j + 1 < t.size() && t[j + 1].tipo == TipoToken::Punto) j = Siguiente(t, j + 2);
    return j >= 0 && EsTabla(t[j], tabla) ? j : -1;
}

// The elements of a parenthesised list that opens at `abre`, cut at the commas of its own
// level; `fin` receives the index of its closing parenthesis (-1 when it never closes).
QList<QList<Token>> Elementos(const QList<Token>& t, int abre, int* fin) {
    QList<QList<Token>> r{{}};
    int nivel = 0;
    for (int i = abre + 1; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.tipo == TipoToken::AbreParentesis) ++nivel;
        if (k.tipo == TipoToken::CierraParentesis) {
            if (nivel == 0) {
                *fin = i;
                return r;
            }
            --nivel;
        }
        if (k.tipo == TipoToken::Coma && nivel == 0) {
            r.append(QList<Token>());
            continue;
        }
        if (!k.EsRelleno() || !r.last().isEmpty()) r.last().append(k);
    }
    *fin = -1;
    return r;
}

QString TextoDe(const QList<Token>& el, bool valor) {
    QList<Token> sig;
    for (const Token& k : el)
        if (!k.EsRelleno()) sig.append(k);
    if (valor && sig.size() == 1 && sig[0].EsCadena()) return sig[0].Valor();
    QString s;
    for (const Token& k : el) s += k.texto;
    return s.trimmed();
}

QList<InsertLeido> LeeInserts(const QString& texto, const QString& tabla) {
    QList<InsertLeido> r;
    const QList<Token> t = Tokeniza(texto);
    for (int i = 0; i < t.size(); ++i) {
        const int j = TablaDe(t, i, u"INSERT", u"INTO", tabla);
        if (j < 0) continue;
        InsertLeido leido;
        int k = Siguiente(t, j + 1);
        if (k >= 0 && t[k].tipo == TipoToken::AbreParentesis) {
            int fin = -1;
            for (const auto& el : Elementos(t, k, &fin)) leido.columnas.append(TextoDe(el, false));
            k = fin < 0 ? -1 : Siguiente(t, fin + 1);
            if (k >= 0 && t[k].Es(u"VALUES")) {
                k = Siguiente(t, k + 1);
                if (k >= 0 && t[k].tipo == TipoToken::AbreParentesis) {
                    int finValores = -1;
                    const auto valores = Elementos(t, k, &finValores);
                    for (const auto& el : valores) leido.valores.append(TextoDe(el, true));
                    bool cerrados = finValores >= 0;
                    for (const auto& el : valores)
                        for (const Token& tk : el) cerrados = cerrados && tk.cerrado;
                    leido.legible = cerrados && !leido.columnas.isEmpty() && leido.columnas.size() == leido.valores.size();
                    i = finValores < 0 ? i : finValores;
                }
            }
        }
        r.append(leido);
    }
    return r;
}

}  // namespace copiados

void Compara(const QString& texto, const QString& tabla) {
    const QList<InsertLeido> a = LeeInserts(texto, tabla);
    const QList<InsertLeido> b = copiados::LeeInserts(texto, tabla);
    ASSERT_EQ(a.size(), b.size()) << qPrintable(texto);
    for (qsizetype i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].columnas, b[i].columnas) << qPrintable(texto);
        EXPECT_EQ(a[i].valores, b[i].valores) << qPrintable(texto);
        EXPECT_EQ(a[i].legible, b[i].legible) << qPrintable(texto);
    }
}

const char* const kTablas[] = {"INSERT INTO MV_ASIENTOS", "insert MV_ASIENTOS", "INSERT INTO dbo.MV_ASIENTOS",
                               "INSERT INTO [MV_ASIENTOS]", "INSERT INTO @ADMIN_MV_ASIENTOS", "INSERT INTO MV_ASIENTOSCCOSTO"};
const char* const kColumnas[] = {"CUENTA", "[NUMERO ASIENTO]", "\"Detalle\"", "Importe", " Fecha ", "[a,b]"};
const char* const kValores[] = {"'5.2.01'", "'a,b'", "'it''s'", "N'ñ'", "-12.5", "1523", "GETDATE()", "(1 + 2)",
                                "NULL", "'x' -- nota, (\r\n", "/* ) , */ 7", "' '", "''", "CAST('1' AS INT)"};
const char* const kRuido[] = {"", " ", "\r\n", "-- c\r\n", "/* , */", ";", "'abierta", "[abierto", "/* abierto", ")",
                              "(", ",", "DELETE FROM MV_ASIENTOS WHERE ID = 1", "DELETE MV_ASIENTOS", "SELECT 1", "GO"};

// An INSERT of the table (or a near one) with columns and values picked at random, now and then
// broken by some noise.
QString Insercion(std::mt19937& azar) {
    auto pieza = [&azar](const auto& lista) { return QString::fromUtf8(lista[azar() % std::size(lista)]); };
    auto ruido = [&] { return azar() % 4 == 0 ? pieza(kRuido) : QString(); };
    QString r = pieza(kTablas) + ruido() + u'(';
    const int n = 1 + int(azar() % 4);
    for (int i = 0; i < n; ++i) r += (i ? QStringLiteral(",") : QString()) + ruido() + pieza(kColumnas);
    r += u')' + ruido() + QStringLiteral(" VALUES (");
    const int m = azar() % 5 == 0 ? n + 1 : n;
    for (int i = 0; i < m; ++i) r += (i ? QStringLiteral(", ") : QString()) + pieza(kValores) + ruido();
    return r + u')' + ruido() + QStringLiteral("\r\n");
}

TEST(LecturaSentencias, LeeComoConTokensCopiados) {
    int leidos = 0;
    for (const EntradaCorpus& e : LeeCorpus())
        for (const char* tabla : {"MV_ASIENTOS", "MV_ASIENTOSCCOSTO", "V_MV_CPTE", "V_MV_STOCK"}) {
            Compara(e.texto, QString::fromLatin1(tabla));
            leidos += int(LeeInserts(e.texto, QString::fromLatin1(tabla)).size());
        }
    EXPECT_GT(leidos, 10);
    std::mt19937 azar(20261217);
    int legibles = 0;
    for (int k = 0; k < 20000; ++k) {
        QString texto;
        for (int i = 1 + int(azar() % 4); i > 0; --i) texto += Insercion(azar);
        Compara(texto, QStringLiteral("MV_ASIENTOS"));
        if (HasFailure()) return;
        for (const InsertLeido& l : LeeInserts(texto, QStringLiteral("MV_ASIENTOS"))) legibles += l.legible;
    }
    // The texts reach whole rows, not only refusals.
    EXPECT_GT(legibles, 5000);
}

// A DELETE's filter ends where its statement ends: at ";" or at the next statement outside
// parentheses, never inside a literal or a subquery.
TEST(LecturaSentencias, FiltrosDeDelete) {
    const struct {
        const char* texto;
        QStringList filtros;
    } casos[] = {
        {"DELETE FROM MV_ASIENTOS WHERE [NUMERO ASIENTO] = 7", {"WHERE [NUMERO ASIENTO] = 7"}},
        {"delete mv_asientos where A = 'INSERT; x'\r\nINSERT INTO T VALUES (1)", {"where A = 'INSERT; x'"}},
        {"DELETE FROM dbo.MV_ASIENTOS WHERE A IN (SELECT B FROM C);UPDATE D SET E = 1", {"WHERE A IN (SELECT B FROM C)"}},
        {"DELETE FROM [MV_ASIENTOS] WHERE A = 1 -- fin\r\nGO", {"WHERE A = 1 -- fin"}},
        {"DELETE FROM @ADMIN_MV_ASIENTOS WHERE A = 2 DELETE FROM MV_ASIENTOS", {"WHERE A = 2", ""}},
        {"DELETE FROM MV_ASIENTOSCCOSTO WHERE A = 1; DELETE FROM V_MV_CPTE WHERE B = 2", {}},
        {"DELETE MV_ASIENTOS", {""}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeeFiltrosDelete(QString::fromUtf8(c.texto), QStringLiteral("MV_ASIENTOS")), c.filtros) << c.texto;
}

}  // namespace
