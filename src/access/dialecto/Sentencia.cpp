#include "access/dialecto/Sentencia.h"

#include "access/dialecto/DivisionLote.h"
#include "access/dialecto/Lexico.h"
#include "access/dialecto/Recorrido.h"

#include <vector>

namespace {

struct Lectura {
    QString texto;
    QList<Token> tokens;
    QList<int> utiles;   // indices of the tokens that carry SQL

    explicit Lectura(const QString& t) : texto(t), tokens(Tokeniza(t)) {
        for (int i = 0; i < tokens.size(); ++i)
            if (!tokens[i].EsRelleno()) utiles.append(i);
    }
    int N() const { return int(utiles.size()); }
    const Token& T(int k) const {
        static const Token vacio;
        return (k >= 0 && k < N()) ? tokens[utiles[k]] : vacio;
    }
    // Text from significant token a to b, both included.
    QString Texto(int a, int b) const {
        if (a > b || a >= N()) return QString();
        const qsizetype ini = T(a).posicion;
        return texto.mid(ini, T(b).Fin() - ini).trimmed();
    }
    // Significant index of the parenthesis that closes the one at k; -1 when none.
    int Cierre(int k) const {
        int nivel = 0;
        for (int j = k; j < N(); ++j) {
            if (T(j).tipo == TipoToken::AbreParentesis) ++nivel;
            else if (T(j).tipo == TipoToken::CierraParentesis && --nivel == 0) return j;
        }
        return -1;
    }
};

bool EsNombre(const Token& t) {
    return t.tipo == TipoToken::Palabra || t.tipo == TipoToken::NombreCorchetes ||
           t.tipo == TipoToken::NombreComillas;
}

// Index of the ELSE that belongs to an IF, between a and b: outside parentheses and
// outside any CASE ... END.
int BuscaElse(const Lectura& l, int a, int b) {
    int nivel = 0;
    int casos = 0;
    for (int j = a; j <= b; ++j) {
        const Token& t = l.T(j);
        if (t.tipo == TipoToken::AbreParentesis) ++nivel;
        else if (t.tipo == TipoToken::CierraParentesis) --nivel;
        else if (nivel == 0 && t.Es(u"CASE")) ++casos;
        else if (nivel == 0 && t.Es(u"END") && casos > 0) --casos;
        else if (nivel == 0 && casos == 0 && t.Es(u"ELSE")) return j;
    }
    return -1;
}

bool AnalizaTransaccion(const Lectura& l, AnalisisSentencia* r) {
    const Token& primero = l.T(0);
    int k = 1;
    if (primero.Es(u"BEGIN")) {
        if (!(l.T(1).Es(u"TRAN") || l.T(1).Es(u"TRANSACTION"))) return false;
        r->tipo = TipoSentencia::IniciaTransaccion;
        k = 2;
    } else if (primero.Es(u"COMMIT") || primero.Es(u"ROLLBACK")) {
        r->tipo = primero.Es(u"COMMIT") ? TipoSentencia::ConfirmaTransaccion
                                        : TipoSentencia::RevierteTransaccion;
        if (l.T(1).Es(u"TRAN") || l.T(1).Es(u"TRANSACTION") || l.T(1).Es(u"WORK")) k = 2;
    } else {
        return false;
    }
    // At most a transaction name may follow.
    if (l.N() > k + 1 || (l.N() == k + 1 && !EsNombre(l.T(k)) && l.T(k).tipo != TipoToken::Variable)) {
        r->tipo = TipoSentencia::Normal;
        return false;
    }
    return true;
}

bool AnalizaSiExiste(const Lectura& l, AnalisisSentencia* r) {
    if (!l.T(0).Es(u"IF")) return false;
    int k = 1;
    bool negada = false;
    if (l.T(k).Es(u"NOT")) { negada = true; ++k; }
    if (!l.T(k).Es(u"EXISTS") || l.T(k + 1).tipo != TipoToken::AbreParentesis) return false;
    const int cierre = l.Cierre(k + 1);
    if (cierre < 0) return false;
    r->tipo = TipoSentencia::SiExiste;
    r->negada = negada;
    r->consulta = l.Texto(k + 2, cierre - 1);
    const int otro = BuscaElse(l, cierre + 1, l.N() - 1);
    if (otro < 0) {
        r->entonces = l.Texto(cierre + 1, l.N() - 1);
    } else {
        r->entonces = l.Texto(cierre + 1, otro - 1);
        r->sino = l.Texto(otro + 1, l.N() - 1);
    }
    return true;
}

bool AnalizaEjecuta(const Lectura& l, AnalisisSentencia* r) {
    if (!(l.T(0).Es(u"EXEC") || l.T(0).Es(u"EXECUTE"))) return false;
    if (!EsNombre(l.T(1))) return false;   // EXEC (@sql) and the like stay Normal
    int k = 1;
    QString nombre = l.T(k).Valor();
    while (l.T(k + 1).tipo == TipoToken::Punto && EsNombre(l.T(k + 2))) {
        k += 2;
        nombre = l.T(k).Valor();
    }
    r->tipo = TipoSentencia::EjecutaProcedimiento;
    r->procedimiento = nombre;
    int inicio = k + 1;
    int nivel = 0;
    auto agrega = [&](int a, int b) {
        if (a > b) return;
        ArgumentoProcedimiento arg;
        if (l.T(a).tipo == TipoToken::Variable && l.T(a + 1).EsOperador(u"=") && a + 2 <= b) {
            arg.nombre = l.T(a).texto;
            a += 2;
        }
        arg.texto = l.Texto(a, b);
        arg.esConstante = LeeConstanteSql(arg.texto, &arg.valor);
        r->argumentos.append(arg);
    };
    for (int j = inicio; j < l.N(); ++j) {
        const Token& t = l.T(j);
        if (t.tipo == TipoToken::AbreParentesis) ++nivel;
        else if (t.tipo == TipoToken::CierraParentesis) --nivel;
        else if (t.tipo == TipoToken::Coma && nivel == 0) {
            agrega(inicio, j - 1);
            inicio = j + 1;
        }
    }
    agrega(inicio, l.N() - 1);
    return true;
}

bool AnalizaArrobas(const Lectura& l, AnalisisSentencia* r) {
    if (!l.T(0).Es(u"SELECT") || l.T(1).tipo != TipoToken::Variable) return false;
    const QString variable = l.T(1).texto.toUpper();
    int k = 2;
    QString alias;
    QString tabla;
    if (l.T(k).Es(u"AS") && EsNombre(l.T(k + 1))) {
        alias = l.T(k + 1).Valor();
        k += 2;
    } else if (l.T(k).tipo == TipoToken::Palabra && !l.T(k).Es(u"FROM")) {
        alias = l.T(k).Valor();
        k += 1;
    }
    if (l.T(k).Es(u"FROM") && EsNombre(l.T(k + 1))) {
        int j = k + 1;
        tabla = l.T(j).Valor();
        while (l.T(j + 1).tipo == TipoToken::Punto && EsNombre(l.T(j + 2))) {
            j += 2;
            tabla = l.T(j).Valor();
        }
        k = j + 1;
    }
    if (k != l.N()) return false;
    if (variable == u"@@TRANCOUNT") {
        r->tipo = TipoSentencia::CuentaTransacciones;
    } else if (variable == u"@@IDENTITY") {
        r->tipo = TipoSentencia::UltimaIdentidad;
        r->alias = alias;
        r->tabla = tabla;
    } else {
        return false;
    }
    return true;
}

bool AnalizaOpcion(const Lectura& l, AnalisisSentencia* r) {
    if (!l.T(0).Es(u"SET") || l.N() < 3 || l.T(1).tipo != TipoToken::Palabra) return false;
    for (int j = 1; j < l.N(); ++j)
        if (l.T(j).tipo == TipoToken::Operador) return false;   // SET x = ... is not an option
    int corte = l.N() - 1;   // the value is the last word...
    for (int j = 1; j < l.N(); ++j)
        if (l.T(j).Es(u"LEVEL")) { corte = j + 1; break; }   // ...or what follows ISOLATION LEVEL
    if (corte >= l.N()) return false;
    r->tipo = TipoSentencia::OpcionSesion;
    r->opcion = l.Texto(1, corte - 1).toUpper();
    r->valorOpcion = l.Texto(corte, l.N() - 1).toUpper();
    return true;
}

}  // namespace

AnalisisSentencia AnalizaSentencia(const QString& sentencia) {
    AnalisisSentencia r;
    const Lectura l(sentencia);
    if (l.N() == 0) {
        r.tipo = TipoSentencia::Vacia;
        return r;
    }
    if (AnalizaTransaccion(l, &r) || AnalizaSiExiste(l, &r) || AnalizaEjecuta(l, &r) ||
        AnalizaArrobas(l, &r) || AnalizaOpcion(l, &r))
        return r;
    return AnalisisSentencia{};
}

namespace division_lote {

bool EmpiezaSentencia(const TokenVista& t) {
    static const QStringView palabras[] = {
        u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"BEGIN", u"COMMIT", u"ROLLBACK", u"SAVE",
        u"IF", u"EXEC", u"EXECUTE", u"SET", u"CREATE", u"DROP", u"ALTER", u"TRUNCATE",
        u"GRANT", u"REVOKE", u"DECLARE", u"PRINT", u"GO", u"MERGE", u"USE"};
    if (t.tipo != TipoToken::Palabra) return false;
    for (QStringView p : palabras)
        if (t.Es(p)) return true;
    return false;
}

namespace {

// Words after which a statement cannot end.
bool PideContinuacion(const TokenVista& t) {
    static const QStringView palabras[] = {
        u"UNION", u"ALL", u"EXCEPT", u"INTERSECT", u"ELSE", u"AND", u"OR", u"NOT", u"THEN",
        u"WHEN", u"WHERE", u"FROM", u"JOIN", u"ON", u"SET", u"BY", u"AS", u"IN", u"INTO",
        u"VALUES", u"LIKE", u"IS", u"BETWEEN", u"SELECT", u"INSERT", u"UPDATE", u"DELETE",
        u"EXISTS", u"CASE", u"DISTINCT", u"TOP", u"HAVING", u"ESCAPE"};
    if (t.tipo == TipoToken::Operador || t.tipo == TipoToken::Coma || t.tipo == TipoToken::Punto)
        return true;
    if (t.tipo != TipoToken::Palabra) return false;
    for (QStringView p : palabras)
        if (t.Es(p)) return true;
    return false;
}

}  // namespace

bool EstaCompleta(std::span<const Util> sentencia, const TokenVista& siguiente) {
    if (sentencia.empty()) return false;
    std::span<const Util> cuerpo = sentencia;
    const auto largo = [&cuerpo] { return qsizetype(cuerpo.size()); };
    if (cuerpo.front().token.Es(u"IF")) {
        // IF [NOT] EXISTS (...) needs its statement; after ELSE, the other one.
        int k = 1;
        if (k < largo() && cuerpo[k].token.Es(u"NOT")) ++k;
        if (k < largo() && cuerpo[k].token.Es(u"EXISTS")) ++k;
        if (k >= largo() || cuerpo[k].token.tipo != TipoToken::AbreParentesis) return true;
        int j = k + 1;
        while (j < largo() && cuerpo[j].nivel > 0) ++j;
        if (j >= largo()) return false;   // still inside the condition
        cuerpo = cuerpo.subspan(j + 1);   // past the closing parenthesis
        int casos = 0;
        int otro = -1;
        for (int i = 0; i < largo(); ++i) {
            if (cuerpo[i].nivel != 0) continue;
            if (cuerpo[i].token.Es(u"CASE")) ++casos;
            else if (cuerpo[i].token.Es(u"END") && casos > 0) --casos;
            else if (cuerpo[i].token.Es(u"ELSE") && casos == 0) otro = i;
        }
        if (otro >= 0) cuerpo = cuerpo.subspan(otro + 1);
        if (cuerpo.empty()) return false;
    }
    if (PideContinuacion(cuerpo.back().token)) return false;
    auto tieneEnNivelCero = [&](std::initializer_list<QStringView> palabras) {
        for (const Util& u : cuerpo)
            if (u.nivel == 0)
                for (QStringView p : palabras)
                    if (u.token.Es(p)) return true;
        return false;
    };
    const TokenVista& primero = cuerpo.front().token;
    if (siguiente.Es(u"SELECT") && primero.Es(u"INSERT") &&
        !tieneEnNivelCero({u"VALUES", u"SELECT", u"EXEC", u"EXECUTE", u"DEFAULT"}))
        return false;   // INSERT INTO t (...) <line> SELECT ...
    if (siguiente.Es(u"SET") && primero.Es(u"UPDATE") && !tieneEnNivelCero({u"SET"}))
        return false;   // UPDATE t <line> SET ...
    return true;
}

}  // namespace division_lote

QStringList DivideLote(const QString& lote) {
    using division_lote::Util;
    QStringList piezas;
    // One statement's tokens at a time, taken as the lexer reads them (the batch's tokens are
    // never all kept): cleared, not freed, between statements.
    std::vector<Util> actual;
    qsizetype inicio = 0;
    int nivel = 0;
    // Where the first line break since the last token that carries SQL was, outside
    // parentheses and inside a statement: the batch is cut there if the next such token
    // starts a statement and the one gathered is whole. -1 when there is none.
    qsizetype corte = -1;
    const QStringView texto(lote);
    auto cierra = [&](qsizetype fin) {
        const bool soloGo = actual.size() == 1 && actual.front().token.Es(u"GO");
        if (!actual.empty() && !soloGo) {
            // Trimmed in place: one copy of the statement, not two.
            const QString pieza = texto.mid(inicio, fin - inicio).trimmed().toString();
            if (!pieza.isEmpty()) piezas.append(pieza);
        }
        actual.clear();
    };
    recorrido::RecorreTokens(lote, [&](TipoToken tipo, qsizetype desde, qsizetype hasta, bool cerrado) {
        const QStringView escrito = texto.mid(desde, hasta - desde);
        if (EsTipoRelleno(tipo)) {
            if (tipo == TipoToken::Espacio && corte < 0 && nivel == 0 && !actual.empty() &&
                (escrito.contains(u'\r') || escrito.contains(u'\n')))
                corte = desde;
            return;
        }
        const TokenVista t{tipo, escrito, desde, cerrado};
        if (corte >= 0) {
            const qsizetype en = corte;
            corte = -1;
            if (division_lote::EmpiezaSentencia(t)) {
                const bool goSolo = actual.size() == 1 && actual.front().token.Es(u"GO");
                if (goSolo || t.Es(u"GO") || division_lote::EstaCompleta(actual, t)) {
                    cierra(en);
                    inicio = en;
                }
            }
        }
        if (tipo == TipoToken::PuntoYComa && nivel == 0) {
            cierra(desde);
            inicio = hasta;
            return;
        }
        if (tipo == TipoToken::AbreParentesis) {
            actual.push_back({t, nivel});
            ++nivel;
            return;
        }
        if (tipo == TipoToken::CierraParentesis && nivel > 0) --nivel;
        actual.push_back({t, nivel});
    });
    cierra(lote.size());
    return piezas;
}
