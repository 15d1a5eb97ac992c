#include "ledger/LecturaSentencias.h"

#include <QHash>
#include <vector>

#include "access/dialecto/Lexico.h"
#include "access/dialecto/TokenVista.h"

namespace {

QString SinCorchetes(QString n) {
    n = n.trimmed();
    if (n.startsWith(u'[') && n.endsWith(u']')) n = n.mid(1, n.size() - 2);
    return n.trimmed();
}

// The tokens of a statement, read in place: every ledger row of a save is read back here.
using Tokens = std::vector<TokenVista>;

// What a name token stands for: its delimiters taken off.
QString ValorDe(const TokenVista& t) { return Token{t.tipo, t.texto.toString(), t.posicion, t.cerrado}.Valor(); }

bool EsTabla(const TokenVista& t, const QString& tabla) {
    switch (t.tipo) {
    case TipoToken::Palabra: return t.texto.compare(tabla, Qt::CaseInsensitive) == 0;
    case TipoToken::NombreCorchetes: case TipoToken::NombreComillas: return ValorDe(t).compare(tabla, Qt::CaseInsensitive) == 0;
    // "@ADMIN_" marks a table that keeps its own name.
    case TipoToken::Variable:
        if (!t.texto.startsWith(QLatin1String("@ADMIN_"), Qt::CaseInsensitive)) return false;
        return t.texto.mid(7).compare(tabla, Qt::CaseInsensitive) == 0;
    default: return false;
    }
}

// The next token that carries SQL from `i` on; -1 at the end.
int Siguiente(const Tokens& t, int i) {
    const int n = int(t.size());
    while (i < n && t[i].EsRelleno()) ++i;
    return i < n ? i : -1;
}

// "<verbo> [<optativa>] [owner.]<tabla>" starting at token i: the index of the table's token,
// -1 when the tokens say something else.
int TablaDe(const Tokens& t, int i, QStringView verbo, QStringView optativa, const QString& tabla) {
    if (!t[i].Es(verbo)) return -1;
    int j = Siguiente(t, i + 1);
    if (j >= 0 && t[j].Es(optativa)) j = Siguiente(t, j + 1);
    // An owner before the name ("dbo.").
    if (j >= 0 && j + 1 < int(t.size()) && t[j + 1].tipo == TipoToken::Punto) j = Siguiente(t, j + 2);
    return j >= 0 && EsTabla(t[j], tabla) ? j : -1;
}

// One element of a list: its tokens from the first that carries SQL to the one before the comma
// or closing parenthesis (empty when desde == hasta).
struct Elemento {
    int desde = 0;
    int hasta = 0;
};

// The elements of a parenthesised list that opens at `abre`, cut at the commas of its own
// level; `fin` receives the index of its closing parenthesis (-1 when it never closes).
QList<Elemento> Elementos(const Tokens& t, int abre, int* fin) {
    QList<Elemento> r;
    const int n = int(t.size());
    int nivel = 0;
    int desde = -1;  // the element's first token that carries SQL, -1 while none
    auto corta = [&](int i) { r.append(desde < 0 ? Elemento{i, i} : Elemento{desde, i}); desde = -1; };
    for (int i = abre + 1; i < n; ++i) {
        const TokenVista& k = t[i];
        if (k.tipo == TipoToken::AbreParentesis) ++nivel;
        if (k.tipo == TipoToken::CierraParentesis) {
            if (nivel == 0) {
                corta(i);
                *fin = i;
                return r;
            }
            --nivel;
        }
        if (k.tipo == TipoToken::Coma && nivel == 0) {
            corta(i);
            continue;
        }
        if (desde < 0 && !k.EsRelleno()) desde = i;
    }
    corta(n);
    *fin = -1;
    return r;
}

// An element's text: a lone literal's value when `valor`, else its tokens as written, trimmed.
QString TextoDe(const QString& texto, const Tokens& t, Elemento el, bool valor) {
    if (el.desde == el.hasta) return QString();
    if (valor && t[el.desde].EsCadena()) {
        int otro = el.desde + 1;
        while (otro < el.hasta && t[otro].EsRelleno()) ++otro;
        if (otro == el.hasta) return ValorDe(t[el.desde]);
    }
    const qsizetype inicio = t[el.desde].posicion;
    return QStringView(texto).mid(inicio, t[el.hasta - 1].Fin() - inicio).trimmed().toString();
}

}  // namespace

QString InsertLeido::Valor(const QString& columna) const {
    const QString buscada = SinCorchetes(columna);
    for (int i = 0; i < columnas.size(); ++i)
        if (SinCorchetes(columnas[i]).compare(buscada, Qt::CaseInsensitive) == 0) return i < valores.size() ? valores[i] : QString();
    return {};
}

bool InsertLeido::TieneColumna(const QString& columna) const {
    const QString buscada = SinCorchetes(columna);
    for (const QString& c : columnas)
        if (SinCorchetes(c).compare(buscada, Qt::CaseInsensitive) == 0) return true;
    return false;
}

namespace {
QList<InsertLeido> LeeInsertsDelTexto(const QString& texto, const QString& tabla) {
    QList<InsertLeido> r;
    const Tokens t = TokenizaVistas(texto);
    for (int i = 0; i < int(t.size()); ++i) {
        const int j = TablaDe(t, i, u"INSERT", u"INTO", tabla);
        if (j < 0) continue;
        InsertLeido leido;
        int k = Siguiente(t, j + 1);
        if (k >= 0 && t[k].tipo == TipoToken::AbreParentesis) {
            int fin = -1;
            for (const Elemento& el : Elementos(t, k, &fin)) leido.columnas.append(TextoDe(texto, t, el, false));
            k = fin < 0 ? -1 : Siguiente(t, fin + 1);
            if (k >= 0 && t[k].Es(u"VALUES")) {
                k = Siguiente(t, k + 1);
                if (k >= 0 && t[k].tipo == TipoToken::AbreParentesis) {
                    int finValores = -1;
                    const QList<Elemento> valores = Elementos(t, k, &finValores);
                    bool cerrados = finValores >= 0;
                    for (const Elemento& el : valores) {
                        leido.valores.append(TextoDe(texto, t, el, true));
                        for (int x = el.desde; x < el.hasta; ++x) cerrados = cerrados && t[x].cerrado;
                    }
                    leido.legible = cerrados && !leido.columnas.isEmpty() && leido.columnas.size() == leido.valores.size();
                    i = finValores < 0 ? i : finValores;
                }
            }
        }
        r.append(leido);
    }
    return r;
}
}  // namespace

QList<InsertLeido> LeeInserts(const QString& texto, const QString& tabla) {
    // The save's guards read the same ledger statements one after another (cost centres, then
    // reconciliations): a statement already read is answered from what it gave. The reading
    // depends on the two texts alone; a few hundred are kept at most.
    struct Leidos {
        QHash<QString, QList<InsertLeido>> porTexto;
        QString tabla;
    };
    thread_local Leidos leidos;
    if (leidos.tabla != tabla || leidos.porTexto.size() >= 256) {
        leidos.porTexto.clear();
        leidos.tabla = tabla;
    }
    if (const auto it = leidos.porTexto.constFind(texto); it != leidos.porTexto.cend()) return *it;
    QList<InsertLeido> r = LeeInsertsDelTexto(texto, tabla);
    leidos.porTexto.insert(texto, r);
    return r;
}

QStringList LeeFiltrosDelete(const QString& texto, const QString& tabla) {
    QStringList r;
    const Tokens t = TokenizaVistas(texto);
    const int n = int(t.size());
    for (int i = 0; i < n; ++i) {
        const int j = TablaDe(t, i, u"DELETE", u"FROM", tabla);
        if (j < 0) continue;
        int nivel = 0;
        int k = j + 1;
        for (; k < n; ++k) {
            const TokenVista& x = t[k];
            if (x.tipo == TipoToken::AbreParentesis) ++nivel;
            if (x.tipo == TipoToken::CierraParentesis) --nivel;
            if (x.tipo == TipoToken::PuntoYComa) break;
            if (nivel <= 0 && (x.Es(u"INSERT") || x.Es(u"UPDATE") || x.Es(u"DELETE") || x.Es(u"SELECT") || x.Es(u"GO"))) break;
        }
        const qsizetype desde = t[j].Fin();
        const qsizetype hasta = k < n ? t[k].posicion : texto.size();
        r.append(texto.mid(desde, hasta - desde).trimmed());
        i = k - 1;
    }
    return r;
}

int ObtienePosicionEnLista(const QString& Lista, const QString& Nombre, const QString& Separador) {
    QString resto = Lista.trimmed();
    if (resto.isEmpty()) return 0;
    int cuenta = 0;
    for (;;) {
        const int p = Separador.isEmpty() ? -1 : int(resto.indexOf(Separador, 0, Qt::CaseInsensitive));
        if (p < 0) return cuenta + 1;
        ++cuenta;
        if (resto.left(p).trimmed().compare(Nombre, Qt::CaseInsensitive) == 0) return cuenta;
        resto = resto.mid(p + Separador.size()).trimmed();
        if (resto.isEmpty()) return cuenta;
    }
}
