#pragma once
// Restocking a warehouse: the two options, the article statements of each (own minimums or
// reorder points, with or without a price list), the loading filters and the family joined
// to them, and the quantity to restock of one article with its figures.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/Currency.h"

namespace reposicion {

extern const char* const kOpcionFiltros;     // "UTILIZAR FILTROS PARA INSERTAR ARTICULOS"
extern const char* const kOpcionAutomatica;  // "UTILIZAR REPOSICION AUTOMATICA SEGUN VENTA DIA ANTERIOR"

// The menu's two entries; filtroPrimero from the setting "NPReposicionFiltro".
QStringList Opciones(bool filtroPrimero);
// The entry chosen is the filter option (any other answer, none included, is the automatic one).
bool EsOpcionFiltros(const QString& elegida);

struct Parametros {
    QString deposito;      // the header's warehouse, as typed
    QString lista;         // the header's price list; blank for none
    const QString& tipoLista;     // "V" sales, "C" purchases: the window's own
    bool minimosPropios = false;  // the warehouse keeps its own minimums (V_TA_DEPOSITO_MM)
};

// The articles the family filter is given (those below their minimum or reorder point).
QString SentenciaFamilias(const Parametros& p);
// The automatic option's articles, by family and article.
QString SentenciaAutomatica(const Parametros& p);
// The filter option's articles: the family statement when quantities are computed, else every
// article not suspended (of the price list, when there is one); the family condition and the
// loading filters' condition joined; by family and article.
QString SentenciaFiltros(const Parametros& p, bool calculaCantidades, const QString& condicionFamilia,
                         const QString& whereFiltros);
// " and IDFAMILIA like '<family>%'", the family taken as data.
QString CondicionFamilia(const QString& familia);
// The loading filters' " where ..." made one condition joined with " and (...) "; empty stays empty.
QString CondicionDeFiltros(const QString& whereFiltros);

struct Cifras {
    Currency vendido, minimo, stock, pendiente, aReponer;
};
// Sold + minimum - stock (a negative stock counts as 0) - pending.
Currency AReponer(const Currency& vendido, const Currency& minimo, const Currency& stock, const Currency& pendiente);
// The figures of one article in the warehouse on the document's date, read from the database.
Cifras CalculaReposicionArticulo(const QString& articulo, const QString& deposito, const QDate& fecha);

// The closing message of a run that found articles, or none.
QString MensajeResumen(long encontrados);

}  // namespace reposicion
