#include "ledger/LecturaSentencias.h"

#include "access/dialecto/Lexico.h"

namespace {

QString SinCorchetes(QString n) {
    n = n.trimmed();
    if (n.startsWith(u'[') && n.endsWith(u']')) n = n.mid(1, n.size() - 2);
    return n.trimmed();
}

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

QStringList LeeFiltrosDelete(const QString& texto, const QString& tabla) {
    QStringList r;
    const QList<Token> t = Tokeniza(texto);
    for (int i = 0; i < t.size(); ++i) {
        const int j = TablaDe(t, i, u"DELETE", u"FROM", tabla);
        if (j < 0) continue;
        int nivel = 0;
        int k = j + 1;
        for (; k < t.size(); ++k) {
            const Token& x = t[k];
            if (x.tipo == TipoToken::AbreParentesis) ++nivel;
            if (x.tipo == TipoToken::CierraParentesis) --nivel;
            if (x.tipo == TipoToken::PuntoYComa) break;
            if (nivel <= 0 && (x.Es(u"INSERT") || x.Es(u"UPDATE") || x.Es(u"DELETE") || x.Es(u"SELECT") || x.Es(u"GO"))) break;
        }
        const qsizetype desde = t[j].Fin();
        const qsizetype hasta = k < t.size() ? t[k].posicion : texto.size();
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
