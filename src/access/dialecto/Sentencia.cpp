#include "access/dialecto/Sentencia.h"

#include <QHash>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "access/dialecto/DivisionLote.h"
#include "access/dialecto/Forma.h"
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

void Reunida::AgregaAlCuerpo(const TokenVista& t) {
    if (!hayCuerpo_) {
        hayCuerpo_ = true;
        esInsercion_ = t.Es(u"INSERT");
        esActualizacion_ = t.Es(u"UPDATE");
    }
    if (t.tipo != TipoToken::Palabra) return;
    // Only what an INSERT or UPDATE body has outside parentheses can hold a statement open.
    if (esInsercion_ && !valoresInsercion_)
        valoresInsercion_ = t.Es(u"VALUES") || t.Es(u"SELECT") || t.Es(u"EXEC") || t.Es(u"EXECUTE") || t.Es(u"DEFAULT");
    if (esActualizacion_ && !setActualiza_) setActualiza_ = t.Es(u"SET");
}

void Reunida::AgregaDespacio(const TokenVista& t) {
    if (n_ == 1) {
        primero_ = t;
        esSi_ = t.Es(u"IF");
        fase_ = esSi_ ? Fase::TrasSi : Fase::Cuerpo;
        if (!esSi_) AgregaAlCuerpo(t);
        return;
    }
    switch (fase_) {
        case Fase::TrasSi:
        case Fase::TrasNo:
        case Fase::TrasExiste:
            // IF [NOT] [EXISTS] (condition) statement [ELSE statement]
            if (fase_ == Fase::TrasSi && t.Es(u"NOT")) fase_ = Fase::TrasNo;
            else if (fase_ != Fase::TrasExiste && t.Es(u"EXISTS")) fase_ = Fase::TrasExiste;
            else fase_ = t.tipo == TipoToken::AbreParentesis ? Fase::Condicion : Fase::SinCondicion;
            return;
        case Fase::Condicion:
            // Its closing parenthesis: the body follows it.
            fase_ = Fase::Cuerpo;
            EmpiezaCuerpo();
            return;
        case Fase::SinCondicion:
            return;
        case Fase::Cuerpo:
            break;
    }
    if (esSi_) {
        if (t.Es(u"CASE")) {
            ++casos_;
        } else if (t.Es(u"END") && casos_ > 0) {
            --casos_;
        } else if (t.Es(u"ELSE") && casos_ == 0) {
            EmpiezaCuerpo();   // the other branch is the statement now
            return;
        }
    }
    AgregaAlCuerpo(t);
}

bool Reunida::EstaCompleta(const TokenVista& siguiente) const {
    if (n_ == 0) return false;
    switch (fase_) {
        case Fase::TrasSi:
        case Fase::TrasNo:
        case Fase::TrasExiste:
        case Fase::SinCondicion:
            return true;
        case Fase::Condicion:
            return false;   // still inside the condition
        case Fase::Cuerpo:
            break;
    }
    if (!hayCuerpo_) return false;
    if (PideContinuacion(ultimo_)) return false;
    if (esInsercion_ && !valoresInsercion_ && siguiente.Es(u"SELECT"))
        return false;   // INSERT INTO t (...) <line> SELECT ...
    if (esActualizacion_ && !setActualiza_ && siguiente.Es(u"SET"))
        return false;   // UPDATE t <line> SET ...
    return true;
}

}  // namespace division_lote

namespace {

// Walks a batch as it is split: `corta(fin, siguiente)` where a statement ends (at `fin`; the
// next one starts at `siguiente`), with `actual` holding the one that ends; `actual` is then
// cleared. Gives the depth in parentheses at the end.
template <class Corta>
int RecorreLote(const QString& lote, division_lote::Reunida& actual, Corta&& corta) {
    int nivel = 0;
    // Where the first line break since the last token that carries SQL was, outside
    // parentheses and inside a statement: the batch is cut there if the next such token
    // starts a statement and the one gathered is whole. -1 when there is none.
    qsizetype corte = -1;
    const QStringView texto(lote);
    const qsizetype largo = lote.size();
    qsizetype desde = 0;
    while (desde < largo) {
        TipoToken tipo;
        bool cerrado;
        qsizetype hasta = recorrido::LeeToken(lote, desde, &tipo, &cerrado);
        if (nivel > 0) {
            // Nothing is cut inside parentheses (every statement starts at depth 0), and what
            // is inside them decides nothing: they are read through to the one that closes them.
            while (true) {
                if (tipo == TipoToken::AbreParentesis) {
                    ++nivel;
                } else if (tipo == TipoToken::CierraParentesis && --nivel == 0) {
                    actual.Agrega({tipo, texto.sliced(desde, hasta - desde), desde, cerrado});
                    break;
                }
                desde = hasta;
                if (desde >= largo) break;
                hasta = recorrido::LeeToken(lote, desde, &tipo, &cerrado);
            }
            desde = hasta;
            continue;
        }
        const QStringView escrito = texto.sliced(desde, hasta - desde);
        if (EsTipoRelleno(tipo)) {
            if (tipo == TipoToken::Espacio && corte < 0 && !actual.Vacia() &&
                (escrito.contains(u'\r') || escrito.contains(u'\n')))
                corte = desde;
            desde = hasta;
            continue;
        }
        const TokenVista t{tipo, escrito, desde, cerrado};
        if (corte >= 0) {
            const qsizetype en = corte;
            corte = -1;
            if (division_lote::EmpiezaSentencia(t)) {
                if (actual.SoloGo() || t.Es(u"GO") || actual.EstaCompleta(t)) {
                    corta(en, en);
                    actual.Limpia();
                }
            }
        }
        if (tipo == TipoToken::PuntoYComa) {
            corta(desde, hasta);
            actual.Limpia();
        } else {
            if (tipo == TipoToken::AbreParentesis) ++nivel;
            actual.Agrega(t);
        }
        desde = hasta;
    }
    return nivel;
}

// Where the line that starts at `i` ends: its CR or LF, or `n`. Eight characters at a time
// while none is either (a list's lines are hundreds of characters long).
qsizetype FinDeLinea(const QChar* p, qsizetype i, qsizetype n) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(short(u'\r'));
    const __m128i lf = _mm_set1_epi16(short(u'\n'));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const int mascara = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)));
        if (mascara != 0) return i + std::countr_zero(unsigned(mascara)) / 2;
    }
#endif
    while (i < n && p[i] != u'\r' && p[i] != u'\n') ++i;
    return i;
}

// What a line that holds one whole statement says at the line breaks around it: whether the
// batch is cut before it and after it. It depends on the line's tokens other than literals,
// so on its shape.
struct ResumenLinea {
    bool apta = false;       // one statement, back at depth 0 at its end
    bool soloGo = false;     // the line is GO
    bool empieza = false;    // its first word starts a statement
    int clase = 0;           // its first word: 0 other, 1 SELECT, 2 SET, 3 GO
    bool completa[3] = {};   // whole before a line whose first word is of class 0, 1 or 2
};

ResumenLinea ResumeLinea(const QString& linea) {
    ResumenLinea r;
    division_lote::Reunida actual;
    bool cortada = false;
    const int nivel = RecorreLote(linea, actual, [&](qsizetype, qsizetype) { cortada = true; });
    if (cortada || nivel != 0 || actual.Vacia()) return r;
    r.apta = true;
    r.soloGo = actual.SoloGo();
    const TokenVista& primero = actual.Primero();
    r.empieza = division_lote::EmpiezaSentencia(primero);
    r.clase = primero.Es(u"SELECT") ? 1 : primero.Es(u"SET") ? 2 : primero.Es(u"GO") ? 3 : 0;
    static const QStringView siguientes[] = {u"X", u"SELECT", u"SET"};
    for (int k = 0; k < 3; ++k) r.completa[k] = actual.EstaCompleta({TipoToken::Palabra, siguientes[k], 0, true});
    return r;
}

// The summaries by shape: a list sends row after row of a few shapes.
ResumenLinea ResumenDe(const QString& linea, const QString& clave) {
    thread_local QHash<QString, ResumenLinea> resumenes;
    auto it = resumenes.constFind(clave);
    if (it == resumenes.constEnd()) {
        if (resumenes.size() >= 4096) resumenes.clear();
        it = resumenes.insert(clave, ResumeLinea(linea));
    }
    return *it;
}

}  // namespace

QStringList DivideLote(const QString& lote) {
    QStringList piezas;
    // The statement being gathered, as the lexer reads its tokens (no token is kept).
    division_lote::Reunida actual;
    const QStringView texto(lote);
    qsizetype inicio = 0;
    auto cierra = [&](qsizetype fin) {
        if (!actual.Vacia() && !actual.SoloGo()) {
            // Trimmed in place: one copy of the statement, not two.
            const QString pieza = texto.mid(inicio, fin - inicio).trimmed().toString();
            if (!pieza.isEmpty()) piezas.append(pieza);
        }
    };
    RecorreLote(lote, actual, [&](qsizetype fin, qsizetype siguiente) {
        cierra(fin);
        inicio = siguiente;
    });
    cierra(lote.size());
    return piezas;
}

std::optional<QList<SentenciaDeLote>> DivideLotePorLineas(const QString& lote) {
    QList<SentenciaDeLote> sentencias;
    sentencias.reserve(64);
    const QChar* const p = lote.constData();
    const qsizetype n = lote.size();
    std::optional<ResumenLinea> anterior;   // of the line before, once there is one
    for (qsizetype i = 0; i < n;) {
        const qsizetype fin = FinDeLinea(p, i, n);
        const QStringView linea = QStringView(p + i, fin - i).trimmed();
        i = fin + 1;
        if (linea.isEmpty()) continue;
        SentenciaDeLote sentencia{linea.toString(), {}};
        sentencia.forma = LeeForma(sentencia.texto);
        // A ";" or a literal or comment that goes on to the next line: the batch is read whole
        // (the line's summary would refuse most of them too; this costs nothing).
        if (sentencia.forma.partible || sentencia.forma.abierta) return std::nullopt;
        const ResumenLinea r = ResumenDe(sentencia.texto, sentencia.forma.clave);
        if (!r.apta) return std::nullopt;
        // The break before this line must cut the batch, as it is cut when read whole.
        if (anterior && !(r.empieza && (anterior->soloGo || r.clase == 3 || anterior->completa[r.clase == 3 ? 0 : r.clase])))
            return std::nullopt;
        anterior = r;
        if (!r.soloGo) sentencias.append(std::move(sentencia));
    }
    return sentencias;
}
