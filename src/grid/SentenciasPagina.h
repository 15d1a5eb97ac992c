#pragma once
// The paged grid's statements as text, built from its SQL, key, column lists, find condition,
// sort text and page: the condition, the paging part (SQL Server TOP / NOT IN, Oracle ROWNUM,
// and LIMIT / OFFSET with a seek on the sort and key for SQLite and PostgreSQL), the count, the
// aliases of the statement, the ORDER BY text, the column lists of the fields and the find
// conditions. Keyword tests ignore letter case and work on the raw text.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace grilla {

// One (expression, alias) pair of the statement; the list ends with one empty pair.
struct Equivalencia {
    QString expresion;
    QString alias;
};
using Equivalencias = QVector<Equivalencia>;

Equivalencias ArmarEquivalencias(const QString& sql);
// Equivalencia true: the alias of an expression; false: the expression of an alias.
// Campo unchanged when no pair matches.
QString EquiCampo(const Equivalencias& lista, const QString& Campo, bool Equivalencia);
// Every alias of the list written as "expression as alias"; the list is rewritten too.
QString AplicarEquivalencias(const Equivalencias& lista, QString& Lista);

// The condition text of the page query: the statement's own WHERE part joined with the find
// condition.
QString ArmarWhere(const QString& sql, const QString& FiltroBusqueda);

enum class FormaPagina { SqlServer, Oracle, Limite };

// What a page statement is built from.
struct PartesPagina {
    QString sql;
    QString PrimaryKey;  // an empty key becomes "ID" (and is written back)
    long PageSize = 0;
    QString textoPagina;  // the page combo's shown text
    QString mWhere;
    QString OrderBy;
    int Find = 2;
    QString FiltroBusqueda;
};

// The rows to skip for the page the combo shows (a text without a number reads as page 0).
long long FilasASaltear(const PartesPagina& p);
// The paging part of the SQL Server and Oracle forms; empty for a join or a grouping.
QString ArmarPaginacion(PartesPagina& p, FormaPagina forma);
// The column list of the page statement: the chosen columns, or all of them with the mark of
// the decimal conversions turned back into a comma; "," becomes "|" in the property itself.
QString ListaDeColumnas(QString& CamposSel, QString& Campos, const Equivalencias& equivalencias);
// The whole page statement of the SQL Server and Oracle forms, or the statement itself for
// "exec ", " join " and " group by "; every "|" turned into ",".
QString SentenciaPagina(PartesPagina& p, const QString& lista, FormaPagina forma);

// A seek in place of OFFSET for the page beside the one shown: the key value of the last row
// of the page before (siguiente) or of the first row of the page after.
struct BusquedaClave {
    QVariant valor;
    bool siguiente = true;
};
// One column of the sort as the seek compares it: the expression the list selects under the
// sort's name (or the table's column), and its direction.
struct ColumnaOrden {
    QString expresion;
    bool descendente = false;
};
// The sort of OrderBy as a seek can key on it, the key left out (it always ends the order):
// none for a sort that is not a list of plain names with Asc / Desc, or that names a list entry
// other than a column or the grid's own conversions.
std::optional<QVector<ColumnaOrden>> OrdenBuscable(const QString& OrderBy, const QString& lista);
// Whether the seek proves the same rows as the offset: a sort it can key on and a whole-number
// key (a text literal would be compared under another collation than the sort's).
bool AdmiteBusqueda(const PartesPagina& p, const QString& lista, const BusquedaClave& busqueda);
// SQLite and PostgreSQL: the list from the table with the condition, ordered by OrderBy's
// columns then the key, LIMIT PageSize OFFSET the rows to skip. With a seek it admits, the rows
// after (or before) the edge row in that order instead of the offset; a seek back reads the
// rows in the reverse order, the nearest first.
QString SentenciaPaginaLimite(PartesPagina& p, const QString& lista, const std::optional<BusquedaClave>& busqueda = {});

// The statement that is counted: the statement itself without a find condition; with one, the
// narrowed statement ("|" turned into ",").
QString SentenciaConteo(const QString& sql, const QString& FiltroBusqueda, QString& CamposSel, QString& Campos,
                        const Equivalencias& equivalencias);
// "SELECT COUNT(*)" over a statement, its ORDER BY left out.
QString ContarFilas(const QString& sentencia);
// The page list of a count: "1" ... the count divided by the size, rounded up; a size of 0 or
// less gives one page; no rows give "1".
QStringList ListaPaginas(long long total, long PageSize);
long long UltimaPagina(long long total, long PageSize);

// The ORDER BY text after a sort request: OrdenSent 0 natural (the statement's own tail), 1
// ascending, 2 descending, 3 kept; Order 1 one column, 2 a list.
QString ArmarOrderBy(const QString& sql, const QString& OrderBy, int OrdenSent, int Order, const QString& columna);

// A field of the query as the grid lists it.
struct CampoLista {
    QString nombre;
    int tipo = 200;
};
struct ListasCampos {
    QString Campos;
    QString ListaCampos;
    QString ColumnasFecha;  // appended to the grid's own
    QStringList combo;      // the search-field combo, "Todos" first
};
// The field statement: the statement up to its ORDER BY with every SELECT made "SELECT TOP 1"
// (unless sinTop and it already holds "SELECT TOP").
QString SentenciaCampos(const QString& sql, bool conEleccion);
// The lists of the fields without a column choice, and with one (CamposElegidos gives the combo).
ListasCampos ArmarCampos(const QVector<CampoLista>& campos, const QString& sentenciaCampos, const QString& PrimaryKey,
                         int FormatDate);
ListasCampos ArmarCamposElegidos(const QVector<CampoLista>& campos, const QString& PrimaryKey, int FormatDate,
                                 const QString& CamposElegidos);

// The find conditions: one field (date fields compared for equality) or every column ("Todos").
// The text enters as a literal with its quotes doubled.
QString CondicionCampo(const QString& expresion, bool esFecha, const QString& texto);
QString CondicionTodos(const QStringList& expresiones, const QVector<bool>& esFecha, const QString& texto);
QString SumaFiltro(const QString& FiltroBusqueda, const QString& condicion);

}  // namespace grilla
