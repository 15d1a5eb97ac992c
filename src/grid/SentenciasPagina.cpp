/*
 * Builds, as text, the SQL that a paged grid sends: column lists, aliases, conditions, sort, page,
 * row count and searches. Column lists travel with "|" between their entries, and the functions
 * that finish a statement turn the bars back into commas. A page is cut either by excluding the
 * keys of earlier pages (TOP or ROWNUM), or with LIMIT, by offset or by seeking from the key of an
 * edge row. Statements with a join, a grouping or an exec are not paged and run as given. Several
 * functions write back into their arguments, such as the default key or the list with its aliases
 * resolved, so later calls see the changed text.
 */
#include "grid/SentenciasPagina.h"

#include <QRegularExpression>
#include <cmath>

#include "grid/CamposConsulta.h"
#include "platform/vb/VB.h"

namespace grilla {

namespace {

constexpr Qt::CaseSensitivity kCi = Qt::CaseInsensitive;

bool Tiene(const QString& texto, const QString& buscado) { return texto.contains(buscado, kCi); }

QString Clave(const QString& PrimaryKey) { return PrimaryKey.isEmpty() ? QStringLiteral("ID") : PrimaryKey; }

// The table a paged statement reads: the first word after the first "FROM ".
QString TablaPaginada(const QString& sql) {
    const int p = sql.indexOf(QLatin1String("FROM "), 0, kCi);
    // Without a "FROM " there is no table, and the name comes back empty.
    if (p < 0) return QString();
    QString t = sql.mid(p + 5);
    const int blanco = t.indexOf(QLatin1Char(' '));
    if (blanco >= 0) t = t.left(blanco);
    return t.trimmed();
}

// Such a statement has no single table whose key could mark a page. The words must have a blank on
// both sides to be found.
bool SeCorre(const QString& sql) { return Tiene(sql, QStringLiteral(" join ")) || Tiene(sql, QStringLiteral(" group by ")); }

bool SinPaginar(const QString& sql) { return Tiene(sql, QStringLiteral("exec ")) || SeCorre(sql); }

// The condition of mWhere without its leading WHERE word.
QString CondicionSinWhere(const QString& mWhere) {
    QString c = mWhere.trimmed();
    // Drops the five letters of the word once, so "where a = 1" becomes "a = 1" and can be put in
    // parentheses or joined with AND.
    if (c.startsWith(QLatin1String("where"), kCi)) c = c.mid(5).trimmed();
    return c;
}

}  // namespace

// ---- aliases ----------------------------------------------------------------------------------

Equivalencias ArmarEquivalencias(const QString& sql) {
    // The last pair is the one being filled, and a new empty one follows each find. The result
    // therefore ends with an empty pair, even when the statement has no alias.
    Equivalencias r{Equivalencia()};
    QString s = sql;
    const QString as = QStringLiteral(" as ");
    // Each pass takes the first " as " and cuts it out with its expression and alias, so the next
    // search finds the following one. "SELECT a, Total as T, b FROM X" gives the pair [Total], [T]
    // and leaves "SELECT a,  , b FROM X".
    for (int p = s.indexOf(as, 0, kCi); p >= 0; p = s.indexOf(as, 0, kCi)) {
        const QString t = s.mid(p + 4).trimmed();
        QString aliasCrudo;
        // A bracketed alias may hold blanks and commas, so it runs to its closing bracket; a bare
        // one ends at the first comma or blank.
        if (t.startsWith(QLatin1Char('['))) {
            const int cierra = t.indexOf(QLatin1Char(']'));
            aliasCrudo = cierra >= 0 ? t.left(cierra + 1) : t;
        } else {
            const int coma = t.indexOf(QLatin1Char(','));
            const int blanco = t.indexOf(QLatin1Char(' '));
            if (coma >= 0 && (blanco < 0 || coma < blanco)) aliasCrudo = t.left(coma);
            else aliasCrudo = blanco >= 0 ? t.left(blanco) : t;
        }
        // The raw text is kept apart from the tidied alias, because the removal below must match
        // the statement letter for letter apart from case.
        QString alias = aliasCrudo;
        alias.remove(QLatin1Char(','));
        if (!alias.contains(QLatin1Char('['))) alias = QLatin1Char('[') + alias.trimmed() + QLatin1Char(']');

        // The expression is the last word before " as ", or the last bracketed name if the text
        // ends with a bracket. For a bare word the later of the last comma and the last blank is
        // where it starts.
        const QString u = s.left(p).trimmed();
        QString exprCruda;
        if (u.endsWith(QLatin1Char(']'))) {
            exprCruda = u.mid(std::max<qsizetype>(0, u.lastIndexOf(QLatin1Char('['))));
        } else {
            const int coma = u.lastIndexOf(QLatin1Char(','));
            const int blanco = u.lastIndexOf(QLatin1Char(' '));
            exprCruda = coma >= 0 && coma > blanco ? u.mid(coma + 1) : u.mid(blanco + 1);
        }
        QString expr = exprCruda;
        // Commas and parentheses are dropped and brackets added, so the stored pair has the form
        // in which field names are listed.
        expr.remove(QLatin1Char(',')).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        if (!expr.contains(QLatin1Char('['))) expr = QLatin1Char('[') + expr.trimmed() + QLatin1Char(']');

        r.last() = {expr, alias};
        r.append(Equivalencia());
        const QString antes = s;
        s.replace(exprCruda + as + aliasCrudo, QStringLiteral(" "), kCi);
        // A pass that removed nothing (more than one blank around "as") would repeat forever.
        if (s == antes) break;
    }
    return r;
}

// With Equivalencia true an expression is looked up and its alias returned; with false an alias is
// looked up, blanks ignored, and its expression returned. The first match wins, and a field
// without a match comes back unchanged, which callers use to tell that nothing was found.
QString EquiCampo(const Equivalencias& lista, const QString& Campo, bool Equivalencia) {
    auto sinBlancos = [](QString t) { return t.remove(QLatin1Char(' ')).trimmed(); };
    const QString buscado = sinBlancos(Campo);
    for (const auto& par : lista) {
        if (Equivalencia) {
            if (par.expresion.compare(Campo, kCi) == 0) return par.alias;
        } else if (sinBlancos(par.alias).compare(buscado, kCi) == 0) {
            return par.expresion;
        }
    }
    return Campo;
}

QString AplicarEquivalencias(const Equivalencias& lista, QString& Lista) {
    // The copy is consumed item by item while Lista itself is edited, so the replacements do not
    // disturb the walk. The bar added at the end closes the last item, so each pass finds one.
    QString copia = QString(Lista).replace(QLatin1String(", "), QLatin1String("|")) + QLatin1Char('|');
    while (!copia.trimmed().isEmpty()) {
        const int barra = copia.indexOf(QLatin1Char('|'));
        const QString item = copia.left(barra);
        const QString respuesta = EquiCampo(lista, item, false);
        // With the pair [Total], [T], the list "[a]|[T]" becomes "[a]|[Total] as [T]". Items that
        // are no alias stay as they are.
        if (!item.isEmpty() && respuesta.compare(item, kCi) != 0)
            Lista.replace(item, respuesta + QStringLiteral(" as ") + item, kCi);
        copia = copia.mid(barra + 1);
    }
    return Lista;
}

// ---- condition and paging -------------------------------------------------------------------

QString ArmarWhere(const QString& sql, const QString& FiltroBusqueda) {
    // The statement's own condition is taken with its WHERE word and without the sort, which the
    // callers add separately. "... WHERE a=1 order by b" with the filter "c=2" gives "WHERE a=1
    // AND c=2".
    const int w = sql.indexOf(QLatin1String("WHERE"), 0, kCi);
    if (w < 0) return FiltroBusqueda.isEmpty() ? QString() : QStringLiteral(" where ") + FiltroBusqueda;
    const int o = sql.indexOf(QLatin1String("order by"), 0, kCi);
    const QString propia = o >= 0 ? sql.mid(w, o - w) : sql.mid(w);
    return FiltroBusqueda.isEmpty() ? propia : propia + QStringLiteral(" AND ") + FiltroBusqueda;
}

long long FilasASaltear(const PartesPagina& p) {
    const double n = vb::Val(p.textoPagina);
    // Page 3 of 50 rows skips 50 * 3 - 50 = 100. A page value of 0 gives -50, which
    // SentenciaPaginaLimite raises to 0.
    return std::llround(static_cast<double>(p.PageSize) * n - static_cast<double>(p.PageSize));
}

// Gives the FROM part, a subquery named Paginacion: the first PageSize rows whose key is not among
// the keys of the earlier pages. Page 3 of 50 excludes a "TOP 100" of keys. A default key is
// written back into `p`. The inner key query needs the same condition and sort as the page, or it
// would exclude other rows than those already shown.
QString ArmarPaginacion(PartesPagina& p, FormaPagina forma) {
    if (SeCorre(p.sql)) return QString();
    const QString T = TablaPaginada(p.sql);
    if (p.PrimaryKey.isEmpty()) p.PrimaryKey = QStringLiteral("ID");
    const QString& K = p.PrimaryKey;
    const QString m = QString::number(FilasASaltear(p));
    const QString tam = QString::number(p.PageSize);
    QString r;
    if (forma == FormaPagina::Oracle) {
        // ROWNUM is itself a condition, so it needs WHERE when mWhere is blank and AND when mWhere
        // has already opened one.
        r = QStringLiteral(" FROM (SELECT *  FROM ") + T + QStringLiteral(" WHERE ROWNUM<=") + tam + QStringLiteral(" AND ") + K +
            QStringLiteral(" NOT IN (SELECT ") + K + QStringLiteral(" FROM ") + T + QLatin1Char(' ') + p.mWhere +
            (p.mWhere.trimmed().isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + QStringLiteral(" ROWNUM<=") + m +
            QLatin1Char(' ') + p.OrderBy + QStringLiteral(") ");
    } else {
        r = QStringLiteral(" FROM (SELECT TOP ") + tam + QStringLiteral(" *  FROM ") + T + QStringLiteral(" WHERE ") + K +
            QStringLiteral(" NOT IN (SELECT TOP ") + m + QLatin1Char(' ') + K + QStringLiteral(" FROM ") + T + QLatin1Char(' ') +
            p.mWhere + QLatin1Char(' ') + p.OrderBy + QStringLiteral(") ");
    }
    if (p.Find != 1 && !p.FiltroBusqueda.isEmpty()) r += QStringLiteral(" and ") + p.FiltroBusqueda;
    // The subquery already has its WHERE, so the word is taken out of mWhere before the condition
    // is joined with "and".
    QString w2 = p.mWhere;
    w2.replace(QLatin1String("where "), QString(), kCi);
    // mWhere may contain the search filter. Its text is cut out here, first with its "and" and
    // then alone, so that what is joined next is the rest of the condition.
    if (!p.FiltroBusqueda.trimmed().isEmpty()) {
        w2.replace(QStringLiteral(" and ") + p.FiltroBusqueda, QString(), kCi);
        w2.replace(p.FiltroBusqueda, QString(), kCi);
    }
    if (!w2.trimmed().isEmpty()) r += QStringLiteral(" and ") + w2;
    r += QLatin1Char(' ') + p.OrderBy;
    // Oracle does not accept AS before the alias of a subquery.
    r += forma == FormaPagina::Oracle ? QStringLiteral(")  Paginacion ") : QStringLiteral(") AS Paginacion ");
    return r;
}

QString ListaDeColumnas(QString& CamposSel, QString& Campos, const Equivalencias& equivalencias) {
    // The chosen fields take precedence over the full list. Whichever list is used is changed in
    // place: commas become bars, the separator by which AplicarEquivalencias walks it.
    if (!CamposSel.isEmpty()) {
        CamposSel.replace(QLatin1Char(','), QLatin1Char('|'));
        return AplicarEquivalencias(equivalencias, CamposSel);
    }
    // The mark keeps the comma of a decimal's precision through the "|" step.
    Campos.replace(QLatin1String("Decimal(10,2)"), QString::fromUtf8("Decimal(14â2)"));
    Campos.replace(QLatin1Char(','), QLatin1Char('|'));
    Campos.replace(QString::fromUtf8("â"), QStringLiteral(","));
    return AplicarEquivalencias(equivalencias, Campos);
}

QString SentenciaPagina(PartesPagina& p, const QString& lista, FormaPagina forma) {
    // The condition and the sort are repeated outside, since the order of rows within a subquery
    // does not bind the outer result.
    QString s = QStringLiteral("SELECT ") + QLatin1Char(' ') + lista + QLatin1Char(' ') + ArmarPaginacion(p, forma) +
                QLatin1Char(' ') + p.mWhere + QLatin1Char(' ') + p.OrderBy;
    // Replaces the text built above, but the default key that ArmarPaginacion may have written
    // into `p` stays for a statement with "exec ".
    if (SinPaginar(p.sql)) s = p.sql;
    return s.replace(QLatin1Char('|'), QLatin1Char(','));
}

// The key is never NULL, so where NULLs sort changes no page; written as the key's index keeps
// them, it lets the server walk the index rather than sort the table for every page.
const QString kClaveAsc = QStringLiteral(" NULLS LAST");
// The exact reverse of the ascending form, so a backward read can walk the same index from its
// other end.
const QString kClaveDesc = QStringLiteral(" DESC NULLS FIRST");

namespace {

// A bracketed name without dots or inner brackets, or a plain identifier: "[Fecha Alta]" matches,
// "dbo.Fecha" does not.
const QString kNombre = QStringLiteral("(?:\\[[^\\[\\].]+\\]|[A-Za-z_][A-Za-z0-9_]*)");

bool EsNombre(const QString& t) {
    static const QRegularExpression re(QStringLiteral("^") + kNombre + QStringLiteral("$"));
    return re.match(t).hasMatch();
}

// Lets "[Total]" and "Total" compare as the same name.
QString SinCorchetes(const QString& t) {
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')) ? t.mid(1, t.size() - 2).trimmed() : t.trimmed();
}

// What a seek may compare in a WHERE as the ORDER BY sorts it: a column, or the grid's own
// conversion of a date or a decimal column.
bool EsExpresionBuscable(const QString& e) {
    // Accepts forms such as CONVERT(NVARCHAR,[Fecha],1) and CONVERT(DECIMAL(14,2),[Total]).
    // Another function or a nested call fails, and the page is then taken by its number.
    static const QRegularExpression conversion(QStringLiteral("^CONVERT\\(\\s*(?:NVARCHAR|DECIMAL\\(14,2\\))\\s*,\\s*") + kNombre +
                                                   QStringLiteral("\\s*(?:,\\s*\\d+\\s*)?\\)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    return EsNombre(e) || conversion.match(e).hasMatch();
}

// The entries of a column list, split at the commas outside parentheses.
QStringList EntradasLista(const QString& lista) {
    QStringList r;
    int hondura = 0;
    qsizetype desde = 0;
    // The loop goes one step past the end, where an imagined comma closes the last entry. "[a],
    // CONVERT(NVARCHAR,[b],1) AS [b]" gives two entries, since the inner commas are at depth 1.
    for (qsizetype i = 0; i <= lista.size(); ++i) {
        const QChar c = i < lista.size() ? lista[i] : QLatin1Char(',');
        if (c == u'(') ++hondura;
        else if (c == u')') --hondura;
        else if (c == u',' && hondura == 0) {
            r << lista.mid(desde, i - desde).trimmed();
            desde = i + 1;
        }
    }
    return r;
}

// The items of an ORDER BY text, split at its commas.
std::optional<QStringList> ItemsDeOrden(const QString& orden) {
    static const QRegularExpression cabeza(QStringLiteral("^order\\s+by\\s+"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = cabeza.match(orden);
    if (!m.hasMatch()) return std::nullopt;
    // Commas inside parentheses split too; the broken pieces then fail the name test in
    // OrdenBuscable.
    return orden.mid(m.capturedLength()).split(QLatin1Char(','));
}

}  // namespace

// Translates the sort into expressions that a WHERE can compare, one per item and in the same
// order. No value means the sort cannot be sought; an empty vector means there is no sort and the
// key alone decides. Callers must tell the two apart.
std::optional<QVector<ColumnaOrden>> OrdenBuscable(const QString& OrderBy, const QString& lista) {
    QVector<ColumnaOrden> r;
    const QString orden = OrderBy.trimmed();
    if (orden.isEmpty()) return r;
    const std::optional<QStringList> items = ItemsDeOrden(orden);
    if (!items) return std::nullopt;
    // The names the list shows, each with the expression it selects.
    static const QRegularExpression alias(QStringLiteral("^(.*\\S)\\s+as\\s+(") + kNombre + QStringLiteral(")$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QVector<std::pair<QString, QString>> nombres;
    for (const QString& e : EntradasLista(QString(lista).replace(QLatin1Char('|'), QLatin1Char(',')))) {
        const QRegularExpressionMatch a = alias.match(e);
        // An aliased entry is known by its alias; one without an alias is known by its own text,
        // brackets removed.
        if (a.hasMatch()) nombres.append({SinCorchetes(a.captured(2)), a.captured(1).trimmed()});
        else nombres.append({SinCorchetes(e), e});
    }
    for (const QString& item : *items) {
        const QStringList palabras = item.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // An item is a name with at most one direction word. A bracketed name with a blank in it
        // splits into more pieces and is refused, so such a sort is paged by number.
        if (palabras.isEmpty() || palabras.size() > 2 || !EsNombre(palabras[0])) return std::nullopt;
        ColumnaOrden c;
        if (palabras.size() == 2) {
            if (palabras[1].compare(QLatin1String("desc"), kCi) == 0) c.descendente = true;
            else if (palabras[1].compare(QLatin1String("asc"), kCi) != 0) return std::nullopt;
        }
        // ORDER BY takes a name of the list before a column of the table; a WHERE sees only the
        // table, so the seek compares the expression the list shows under that name.
        const QString nombre = SinCorchetes(palabras[0]);
        int vistas = 0;
        // A name the list does not show is taken as a column of the table. With the list
        // "CONVERT(NVARCHAR,[Fecha],1) AS [Fecha]" and the item "Fecha desc", the expression
        // becomes the CONVERT, because that text is what the server sorts by.
        c.expresion = palabras[0];
        for (const auto& [n, e] : nombres)
            if (n.compare(nombre, kCi) == 0) {
                c.expresion = e;
                ++vistas;
            }
        // A name the list shows twice could mean either expression, so no seek is built on it.
        if (vistas > 1 || !EsExpresionBuscable(c.expresion)) return std::nullopt;
        r.append(c);
    }
    return r;
}

namespace {

// The key is written into the statement as a number by toLongLong, so text, decimals and nulls are
// refused.
bool EsEntero(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return !v.isNull();
    default: return false;
    }
}

// The rows past the edge value b of one sort column, going up (or down) its values, NULL
// before every value; rows with the edge's value go on to `resto`. One CASE, so the column is
// worked out once for most rows (a date shown as text costs a conversion each time).
QString Pasa(const QString& e, const QString& b, bool subiendo, const QString& resto) {
    // With the edge value 20 going up and `resto` "ID > 7", a row with 15 is out, one with 30 is
    // in, and one with 20 is in if its ID is above 7.
    const QString no = QStringLiteral("(1 = 0)"), si = QStringLiteral("(1 = 1)");
    // When the edge value itself is NULL, going up takes every row with a value plus the NULL rows
    // that `resto` accepts; going down leaves just those NULL rows, as nothing sorts before them.
    const QString nulo = subiendo ? QStringLiteral("(") + e + QStringLiteral(" IS NOT NULL OR ") + resto + QLatin1Char(')')
                                  : QStringLiteral("(") + e + QStringLiteral(" IS NULL AND ") + resto + QLatin1Char(')');
    // The ELSE is reached when the row's value is NULL and the edge's is not. NULL sorts before
    // every value, so that row is already behind when going up and still ahead when going down.
    return QStringLiteral("CASE WHEN ") + b + QStringLiteral(" IS NULL THEN ") + nulo + QStringLiteral(" WHEN ") + e +
           (subiendo ? QStringLiteral(" < ") : QStringLiteral(" > ")) + b + QStringLiteral(" THEN ") + no + QStringLiteral(" WHEN ") + e +
           (subiendo ? QStringLiteral(" > ") : QStringLiteral(" < ")) + b + QStringLiteral(" THEN ") + si + QStringLiteral(" WHEN ") + e +
           QStringLiteral(" = ") + b + QStringLiteral(" THEN ") + resto + QStringLiteral(" ELSE ") + (subiendo ? no : si) +
           QStringLiteral(" END");
}

}  // namespace

// A seek needs a statement that can be paged, a whole-number key and a sort that OrdenBuscable
// understands. SentenciaPaginaLimite makes the same test and falls back to OFFSET if it fails.
bool AdmiteBusqueda(const PartesPagina& p, const QString& lista, const BusquedaClave& busqueda) {
    return !SinPaginar(p.sql) && EsEntero(busqueda.valor) && OrdenBuscable(p.OrderBy, lista).has_value();
}

QString SentenciaPaginaLimite(PartesPagina& p, const QString& lista, const std::optional<BusquedaClave>& busqueda) {
    // The default is set before the early return, so the caller finds a key in `p` either way.
    if (p.PrimaryKey.isEmpty()) p.PrimaryKey = QStringLiteral("ID");
    if (SinPaginar(p.sql)) return QString(p.sql).replace(QLatin1Char('|'), QLatin1Char(','));
    const QString& K = p.PrimaryKey;
    const QString T = TablaPaginada(p.sql);
    const QString condicion = CondicionSinWhere(p.mWhere);
    // A negative size becomes LIMIT 0, which returns no rows.
    const QString tam = QString::number(std::max<long>(p.PageSize, 0));
    QString orden = p.OrderBy.trimmed();
    // The key ends every sort. Without it rows with equal sort values could change places between
    // two reads and be repeated or skipped across pages.
    orden = orden.isEmpty() ? QStringLiteral(" ORDER BY ") + K + kClaveAsc : QLatin1Char(' ') + orden + QStringLiteral(", ") + K;
    QString s;
    if (busqueda && AdmiteBusqueda(p, lista, *busqueda)) {
        // The rows after the edge row in the sort then the key (before it, going back): the sort
        // values of the edge row read by its key, so they compare as the sort does.
        const QVector<ColumnaOrden> columnas = *OrdenBuscable(p.OrderBy, lista);
        const QString k = QString::number(busqueda->valor.toLongLong());
        const bool sigue = busqueda->siguiente;
        // The innermost test, on the key alone, decides among rows whose sort values all equal the
        // edge's. Without a sort it is the whole seek.
        QString donde = K + (sigue ? QStringLiteral(" > ") : QStringLiteral(" < ")) + k;
        // Built from the last sort column to the first, so the first column ends up as the
        // outermost CASE and each later column is consulted on a tie.
        for (qsizetype i = columnas.size() - 1; i >= 0; --i) {
            const QString& e = columnas[i].expresion;
            // The edge value is read by the server itself, with the same expression as the sort,
            // so no value passes through the client's formatting.
            const QString b = QStringLiteral("(SELECT ") + e + QStringLiteral(" FROM ") + T + QStringLiteral(" WHERE ") + K +
                              QStringLiteral(" = ") + k + QLatin1Char(')');
            // The next page climbs an ascending column and descends a descending one; the previous
            // page does the opposite. The two flags differ exactly when the values go up.
            donde = Pasa(e, b, sigue != columnas[i].descendente, donde);
        }
        // A row gone since the page was shown has no values to seek from: no rows, and the caller
        // takes the page by its number.
        if (!columnas.isEmpty())
            donde = QStringLiteral("EXISTS (SELECT 1 FROM ") + T + QStringLiteral(" WHERE ") + K + QStringLiteral(" = ") + k +
                    QStringLiteral(") AND ") + donde;
        // The parentheses keep an OR inside the condition from escaping the AND with the seek.
        if (!condicion.isEmpty()) donde = QLatin1Char('(') + condicion + QStringLiteral(") AND ") + donde;
        // Reversing the sort makes LIMIT keep the rows nearest the edge rather than the first rows
        // of the table. The rows therefore arrive in the reverse of the display order.
        if (!sigue) {
            // Read backwards from the edge: each column, then the key, the other way round.
            orden = QStringLiteral(" ORDER BY ");
            if (!columnas.isEmpty()) {
                // OrdenBuscable gave one column per item, so both lists share the index. "order by
                // Total desc" with the key ID becomes " ORDER BY Total Asc, ID DESC NULLS FIRST".
                const QStringList partes = *ItemsDeOrden(p.OrderBy.trimmed());
                for (qsizetype i = 0; i < partes.size(); ++i)
                    orden += partes[i].simplified().split(QLatin1Char(' ')).first() +
                             (columnas[i].descendente ? QStringLiteral(" Asc, ") : QStringLiteral(" Desc, "));
            }
            orden += K + kClaveDesc;
        }
        s = QStringLiteral("SELECT ") + lista + QStringLiteral(" FROM ") + T + QStringLiteral(" WHERE ") + donde + orden +
            QStringLiteral(" LIMIT ") + tam;
    } else {
        // By page number: page 3 of 50 reads LIMIT 50 OFFSET 100. The server still walks the
        // skipped rows, which the seek above avoids.
        s = QStringLiteral("SELECT ") + lista + QStringLiteral(" FROM ") + T +
            (condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion) + orden + QStringLiteral(" LIMIT ") + tam +
            QStringLiteral(" OFFSET ") + QString::number(std::max<long long>(FilasASaltear(p), 0));
    }
    return s.replace(QLatin1Char('|'), QLatin1Char(','));
}

// ---- count and pages --------------------------------------------------------------------------

QString SentenciaConteo(const QString& sql, const QString& FiltroBusqueda, QString& CamposSel, QString& Campos,
                        const Equivalencias& equivalencias) {
    // Without a search the statement is counted as it stands.
    if (FiltroBusqueda.isEmpty()) return sql;
    QString c;
    const int orden = sql.indexOf(QLatin1String("Order by"), 0, kCi);
    const bool conWhere = Tiene(sql, QStringLiteral("Where"));
    // With both a WHERE and a sort, the text before the sort is kept, so the filter can be joined
    // directly to the condition.
    if (conWhere && orden >= 0) {
        c = sql.left(orden);
    } else {
        // A reference, so the aliases resolved below are also written into the caller's list.
        QString& lista = CamposSel.isEmpty() ? Campos : CamposSel;
        const int desde = sql.indexOf(QLatin1String(" FROM"), 0, kCi);
        c = QStringLiteral("SELECT ") + AplicarEquivalencias(equivalencias, lista) + (desde >= 0 ? sql.mid(desde) : QString());
    }
    // The filter carries no WHERE word of its own; the joining word depends on whether the
    // statement already has one.
    c += (conWhere ? QStringLiteral(" and ") : QStringLiteral(" where ")) + FiltroBusqueda;
    return c.replace(QLatin1Char('|'), QLatin1Char(','));
}

QString ContarFilas(const QString& sentencia) {
    QString s = sentencia;
    // The count does not depend on the sort, and SQL Server refuses an ORDER BY in a subquery
    // without TOP. "SELECT a FROM T order by a" is counted as "SELECT COUNT(*) FROM (SELECT a FROM
    // T ) AS Conteo".
    const int o = s.lastIndexOf(QLatin1String("order by"), -1, kCi);
    // Only an ORDER BY of the statement itself, not one inside a subquery.
    if (o >= 0 && !s.mid(o).contains(QLatin1Char(')'))) s = s.left(o);
    return QStringLiteral("SELECT COUNT(*) FROM (") + s + QStringLiteral(") AS Conteo");
}

// Rounds up: 101 rows by 50 give (101 + 49) / 50 = 3 pages, and 100 rows give 2. No rows means
// page 0, and a size of 0 or less puts everything on one page.
long long UltimaPagina(long long total, long PageSize) {
    if (total <= 0) return 0;
    if (PageSize <= 0) return 1;
    return (total + PageSize - 1) / PageSize;
}

QStringList ListaPaginas(long long total, long PageSize) {
    QStringList r;
    const long long paginas = UltimaPagina(total, PageSize);
    for (long long i = 1; i <= paginas; ++i) r << QString::number(i);
    // An empty result still offers page 1, although UltimaPagina gives 0 for it.
    if (r.isEmpty()) r << QStringLiteral("1");
    return r;
}

// ---- order ------------------------------------------------------------------------------------

QString ArmarOrderBy(const QString& sql, const QString& OrderBy, int OrdenSent, int Order, const QString& columna) {
    // OrdenSent 0 takes the statement's own sort, 1 sorts ascending and 2 descending; other values
    // keep the current sort. Order 1 replaces the sort with this column and 2 adds the column to
    // it.
    if (OrdenSent == 0) {
        if (!Tiene(sql, QStringLiteral("Order by"))) return QString();
        const int p = sql.indexOf(QLatin1String(" Order by"), 0, kCi);
        // The search includes the blank before the words. If something else precedes them, the
        // current sort is kept.
        return p >= 0 ? sql.mid(p) : OrderBy;
    }
    if (OrdenSent != 1 && OrdenSent != 2) return OrderBy;
    const QString sentido = OrdenSent == 1 ? QStringLiteral(" Asc ") : QStringLiteral(" Desc ");
    // Adding to a blank sort is the same as starting one.
    if (Order == 1 || (Order == 2 && OrderBy.trimmed().isEmpty())) return QStringLiteral(" Order by ") + columna + sentido;
    if (Order != 2) return OrderBy;
    QString r = OrderBy;
    // Removes the column's earlier mention in either direction, so it is not sorted twice. The
    // forms with a comma go first, or a stray comma would be left. Adding b Asc to " Order by a
    // Asc , b Desc " first leaves " Order by a Asc " and then gives " Order by a Asc , b Asc ".
    for (const QString& palabra : {QStringLiteral("Asc"), QStringLiteral("Desc")}) {
        r.replace(columna + QLatin1Char(' ') + palabra + QStringLiteral(" ,"), QString(), kCi);
        r.replace(QStringLiteral(", ") + columna + QLatin1Char(' ') + palabra + QLatin1Char(' '), QString(), kCi);
        r.replace(QStringLiteral(", ") + columna + QLatin1Char(' ') + palabra, QString(), kCi);
        r.replace(QLatin1Char(' ') + columna + QLatin1Char(' ') + palabra + QLatin1Char(' '), QString(), kCi);
        r.replace(QLatin1Char(' ') + columna + QLatin1Char(' ') + palabra, QString(), kCi);
    }
    // If the removed column was the only one, just the words "Order by" are left and no comma may
    // follow them.
    r += r.trimmed().compare(QLatin1String("Order by"), kCi) == 0 ? QStringLiteral(" ") : QStringLiteral(", ");
    return r + columna + sentido;
}

// ---- fields -----------------------------------------------------------------------------------

QString SentenciaCampos(const QString& sql, bool conEleccion) {
    const int o = sql.indexOf(QLatin1String("Order by"), 0, kCi);
    // Without a sort the text is returned whole. So is one that already has a TOP when no fields
    // were chosen, so it does not get a second TOP.
    if (o < 0 || (!conEleccion && Tiene(sql, QStringLiteral("SELECT TOP")))) return sql;
    // One row is enough to learn the fields, and the sort would cost time for nothing.
    return sql.left(o).replace(QLatin1String("SELECT"), QStringLiteral("SELECT TOP 1"), kCi);
}

ListasCampos ArmarCampos(const QVector<CampoLista>& campos, const QString& sentenciaCampos, const QString& PrimaryKey,
                         int FormatDate) {
    ListasCampos r;
    r.combo << QStringLiteral("Todos");
    const QString estilo = QString::number(FormatDate);
    for (int i = 0; i < campos.size(); ++i) {
        const QString& N = campos[i].nombre;
        const int tipo = campos[i].tipo;
        // A long field goes into no list: it is neither selected nor offered for a search.
        if (EsLargo(tipo)) continue;
        r.combo << N;
        const QString entrada = QLatin1Char('[') + N + QLatin1Char(']');
        if (EsFecha(tipo)) {
            // The position is the one in `campos`, skipped fields included. A bar on each side
            // keeps 1 from being found inside 11.
            r.ColumnasFecha += QLatin1Char('|') + QString::number(i) + QLatin1Char('|');
            r.ListaCampos += (r.ListaCampos.isEmpty() ? QString() : QStringLiteral(",")) + entrada;
            // A date is selected as text in the FormatDate style under its own name, so the grid
            // shows and sorts that text.
            r.Campos += (r.Campos.isEmpty() ? QStringLiteral(" CONVERT(NVARCHAR,[") : QStringLiteral(", CONVERT(NVARCHAR,[")) + N +
                        QStringLiteral("],") + estilo + QStringLiteral(") AS [") + N + QLatin1Char(']');
        } else if (EsDecimal(tipo)) {
            r.ListaCampos += (r.ListaCampos.isEmpty() ? QString() : QStringLiteral(",")) + entrada;
            // A decimal that the statement names with AS is listed by that name alone, which lets
            // ListaDeColumnas put its expression back from the alias list. Other decimals are
            // converted to two places under their own name.
            if (Tiene(sentenciaCampos, QStringLiteral(" AS ") + N) || Tiene(sentenciaCampos, QStringLiteral(" AS [") + N + QLatin1Char(']')))
                r.Campos += (r.Campos.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + N + QLatin1Char(']');
            else
                r.Campos += (r.Campos.isEmpty() ? QString::fromUtf8(" CONVERT(decimal(14â2),[") : QString::fromUtf8(", CONVERT(Decimal(14â2),[")) +
                            N + QStringLiteral("]) AS [") + N + QLatin1Char(']');
        } else {
            r.ListaCampos += (r.ListaCampos.isEmpty() ? QString() : QStringLiteral(", ")) + entrada;
            r.Campos += (r.Campos.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + N + QLatin1Char(']');
        }
    }
    // The key is always selected, so the paging subquery can name it.
    const QString K = Clave(PrimaryKey);
    if (!Tiene(r.ListaCampos, QStringLiteral("[ID],")) && !Tiene(r.ListaCampos, QStringLiteral(", [ID]")))
        r.ListaCampos += (r.ListaCampos.isEmpty() ? QString() : QStringLiteral(", ")) + K;
    if (!Tiene(r.Campos, QLatin1Char('[') + PrimaryKey + QLatin1Char(']')))
        r.Campos += (r.Campos.isEmpty() ? QString() : QStringLiteral(", ")) + K;
    return r;
}

// Differs from ArmarCampos in that decimals are selected unconverted and the search list comes
// from CamposElegidos rather than from the fields.
ListasCampos ArmarCamposElegidos(const QVector<CampoLista>& campos, const QString& PrimaryKey, int FormatDate,
                                 const QString& CamposElegidos) {
    ListasCampos r;
    r.combo << QStringLiteral("Todos");
    const QString estilo = QString::number(FormatDate);
    for (const CampoLista& c : campos) {
        if (EsLargo(c.tipo)) continue;
        const QString entrada = QLatin1Char('[') + c.nombre + QLatin1Char(']');
        if (EsFecha(c.tipo)) {
            r.ListaCampos += (r.ListaCampos.isEmpty() ? QString() : QStringLiteral(",")) + entrada;
            r.Campos += (r.Campos.isEmpty() ? QStringLiteral("convert(nvarchar,[") : QStringLiteral(",convert(nvarchar,[")) + c.nombre +
                        QStringLiteral("],") + estilo + QStringLiteral(") as [") + c.nombre + QLatin1Char(']');
        } else {
            r.ListaCampos += (r.ListaCampos.isEmpty() ? QString() : QStringLiteral(", ")) + entrada;
            r.Campos += (r.Campos.isEmpty() ? QString() : QStringLiteral(", ")) + entrada;
        }
    }
    const QString K = Clave(PrimaryKey);
    // The key chosen last (no comma after it) is the key already: it is not added twice.
    if (!Tiene(r.ListaCampos, QLatin1Char('[') + K + QLatin1Char(']'))) {
        r.Campos += (r.Campos.isEmpty() ? QString() : QStringLiteral(", ")) + K;
        r.ListaCampos += (r.ListaCampos.isEmpty() ? QString() : QStringLiteral(", ")) + K;
    }
    QString copia = QString(CamposElegidos).replace(QLatin1String(", "), QLatin1String("|")) + QLatin1Char('|');
    const QStringList piezas = copia.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < piezas.size(); ++i) r.combo << QString(piezas[i]).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    // The key, which the chooser puts last, is not offered for a search.
    if (r.combo.size() > 1) r.combo.removeLast();
    return r;
}

// ---- find ---------------------------------------------------------------------------------------

QString CondicionCampo(const QString& expresion, bool esFecha, const QString& texto) {
    // A quote in the text is doubled so that it stays inside the literal instead of ending it.
    const QString literal = QString(texto).replace(QLatin1Char('\''), QStringLiteral("''"));
    // A date must equal the text; other fields match if their text form contains it, so 12 finds
    // 3125 in a numeric column.
    if (esFecha) return QLatin1Char(' ') + expresion + QStringLiteral(" = '") + literal + QLatin1Char('\'');
    return QStringLiteral(" CONVERT(NVARCHAR,") + expresion + QStringLiteral(") LIKE '%") + literal + QStringLiteral("%'");
}

QString CondicionTodos(const QStringList& expresiones, const QVector<bool>& esFecha, const QString& texto) {
    const bool textoEsFecha = vb::IsDate(texto);
    QString r = QStringLiteral(" (");
    for (int i = 0; i < expresiones.size(); ++i) {
        // value() gives false past the end of the vector, so an expression without a flag is
        // treated as no date.
        const bool fecha = esFecha.value(i);
        // Comparing a date column with text that is no date could make the server fail on the
        // conversion, so the column is left out.
        if (fecha && !textoEsFecha) continue;
        // The opening text doubles as the sign that nothing was added yet, so the first condition
        // gets no "or".
        if (r != u" (") r += QStringLiteral(" or ");
        r += CondicionCampo(expresiones[i], fecha, texto);
    }
    // Every column a date and the text none: no condition rather than an empty group.
    if (r == u" (") return QString();
    return r + QStringLiteral(") ");
}

// Joins with "and", so each search narrows the one before. An empty condition leaves the filter as
// it was, and the result has no WHERE word, which ArmarWhere supplies.
QString SumaFiltro(const QString& FiltroBusqueda, const QString& condicion) {
    if (condicion.isEmpty()) return FiltroBusqueda;
    if (FiltroBusqueda.trimmed().isEmpty()) return condicion;
    return FiltroBusqueda + QStringLiteral(" and ") + condicion;
}

}  // namespace grilla
