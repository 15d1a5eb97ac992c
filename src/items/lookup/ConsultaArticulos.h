#pragma once
// What the article lookup screen asks the database, without the window: the search conditions
// of its three inputs, the statement of one search, the price column of a class, and each row
// read into the values the result list shows. Typed texts reach the statement only as quoted
// literals, their LIKE wildcards taken as plain characters.
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/Currency.h"

class DB_Dll;
class Recordset;

// One search as the window hands it over.
struct PedidoArticulos {
    QString Rubro, Tipo, Familia, Proveedor;  // codes, "NULL" for "without one", empty for any
    QString Where;                            // a ready condition, without "WHERE"
    bool Busqueda = false;                    // false: Where is not used
    bool EsCompras = false;
    bool EsVentas = false;
    bool pListasCompras = false;              // supplier view
    QString lista;                            // text of the price-list box, as it stands
    QString top = QStringLiteral("1000");     // row limit
};

struct SentenciaArticulos {
    QString sql;
    QString where;  // the condition the filters left (what the caller's variable ends holding)
    int nivel = 5;  // 2..5: which descriptive columns the rows fill
};

SentenciaArticulos ArmaSentenciaArticulos(const DB_Dll& db, const PedidoArticulos& p);

// Bar code box: exact match of the code fitted to 25; empty when the box is blank.
QString CondicionCodigoBarra(const DB_Dll& db, const QString& texto);
// Quick search: "contiene" matches the words in order anywhere, else the start of the text.
QString CondicionDescripcion(const DB_Dll& db, const QString& texto, bool contiene);

// The seven filter boxes, in their search order.
struct FiltrosArticulos {
    QString Codigo, DescripcionArticulo, DescripcionRubro, DescripcionTipo, DescripcionFamilia, CodigoArtProveedor,
        NombreProveedor;
};
QString CondicionFiltros(const DB_Dll& db, const FiltrosArticulos& f, bool contiene, bool pListasCompras);

// The class box read as a number (a text that is no number is 0).
int ValorClase(const QString& clase);
// "Costo" for a class of 0 or less or 9 or more, else "Precio" and the class.
QString ColumnaPrecio(const QString& clase);

// The stock sum of one article.
QString SentenciaStockArticulo(const DB_Dll& db, const QString& codigo);

// One row of the result, as read.
struct FilaArticulo {
    QString codigo;
    QString descripcion;      // description and presentation
    Currency precio;          // with the surcharge
    bool conIva = false;
    bool conLista = false;
    QString marca, rubro, familia, proveedor;
    QString fhUltimoCosto;
    QString stock;            // empty when the article has no stock row
    bool marcada = false;     // already in the selection
    QString cantidadSeleccionada;
};

// Reads the rows of one search: the price column, the surcharge and the level are fixed for
// the run. A column named twice (the list's prices after the view's own) reads the last one.
class LectorArticulos {
public:
    LectorArticulos(const Recordset& rs, const QString& columnaPrecio, double recargo, int nivel, bool proveedores,
                    bool conLista);
    FilaArticulo Lee(const Recordset& rs) const;

private:
    QVariant Valor(const Recordset& rs, const char* nombre) const;
    QHash<QString, int> indice_;
    QString columnaPrecio_;
    double recargo_;
    int nivel_;
    bool proveedores_;
    bool conLista_;
};

// The price text of the list: the amount with the configured decimals right-aligned in 10,
// " c/iva" after it when the list's prices hold VAT.
QString TextoPrecio(const FilaArticulo& f);
// A price raised by a percentage, the increase rounded to four decimals.
Currency PrecioConRecargo(const Currency& precio, double porcentaje);
