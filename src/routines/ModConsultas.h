#pragma once
// Free-text lookups: one SELECT per kind of thing looked up (customers, suppliers, articles,
// accounts...), built from the typed text, the kind's columns in the query catalogue and its
// filters, shown in the lookup window; and the article statement over the stock view.
#include <QString>

// Shows the rows of the kind `Tabla` that match `TextoBuscado` and leaves the chosen key,
// trimmed, in `Resultado` ("" when the window is closed without a choice; untouched when the
// routine stops with a message). The typed text is searched literally: quotes, "%", "_" and
// "[" in it match themselves; only the blanks of an article contains-search act as wildcards
// (and become "%" in TextoBuscado). "STK_MA_ARTICULOS" is served as the article kind.
// `BuscaPorCodigo` searches articles by code. `CondicionExtra` is SQL joined into the WHERE
// part. ValorAdicional1..3 receive the extra values of the recipients and tropa kinds.
void SubConsultaLike(QString& Tabla, QString& TextoBuscado, QString& Resultado, int Reservado, bool BuscaPorCodigo,
                     QString& CondicionExtra, QString& ValorAdicional1, QString& ValorAdicional2,
                     QString& ValorAdicional3);

// The columns of a kind in the query catalogue: `Campos` the comma-separated list ("*" when the
// catalogue has none), `PrimerCampo` its first name ("" when none). For "STK_MA_ARTICULOS"
// the article entry serves, its columns named through the view, with the stock columns after.
void ObtieneCamposConsulta(const QString& Tabla, QString& Campos, QString& PrimerCampo, int Reservado = 4);

// The text with "[", "%" and "_" written as literal characters of a LIKE pattern.
QString EscapaComodinesLike(const QString& texto);

// ---- the article statement over the stock view ----------------------------------------------

// True when the stock statement can serve: the table is "STK_MA_ARTICULOS" and the columns
// hold no description column ("DescFamilia", "DescRubro", "DescMarca", "DescProveedor").
bool AdmiteConsultaStock(const QString& Tabla, const QString& Campos);
// The SET options sent on the main connection before the stock statement.
QString TextoOpcionesSesion();
// The statement: n rows, columns, price-list join J, search column P, typed text, condition K
// (its depot group goes into the join with the stock view), prefix or contains search.
QString ArmaSelectArticulosStock(long n, const QString& Campos, const QString& J, const QString& P,
                                 const QString& Texto, const QString& K, bool Contiene);
QString ArmaColumnasStock(const QString& Campos);
QString QuitaCondicionDeposito(const QString& K);
QString CondicionDepositoStock(const QString& K);
QString AliasArticulos(const QString& texto);
// Every "'" doubled.
QString DuplicaComillas(const QString& texto);
