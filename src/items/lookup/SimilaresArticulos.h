#pragma once
// What completes the article on show in the item lookup: the articles the equivalences pair
// with it (price and stock beside each) and its stock in every warehouse. Rows come back as
// texts ready for the two small grids; the window only writes them in.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class ClsCmnCptes;

namespace similares {

// The price column shown: "Costo" or "Precio1" to "Precio8"; anything else is "Precio1".
QString ColumnaPrecio(const QString& columna);
// The statement of the similar articles of `codigo` (fitted to 25), showing the price column
// `columnaPrecio` (through ColumnaPrecio).
QString SentenciaSimilares(const QString& codigo, const QString& columnaPrecio);

// One row of the similar-articles grid: columns 1 to 4.
struct Similar {
    QString idArticulo;   // trimmed
    QString descripcion;
    QString precio;       // right-aligned in 10, " c/iva" when the list says so
    QString stock;        // "" when the article has no stock row
};

// What the load reads from the window.
struct ParametrosSimilares {
    QString columnaPrecio;   // jPrecio; "Precio1" when empty
    double recargo = 0;      // the sale condition's surcharge percentage
    QString lista;           // the price-list box's text
};

// The similar articles of `codigo`, in the order the database gives them; empty for an empty
// code or none found (TieneSimilares is then false).
QVector<Similar> CargaArticulosSimilares(const QString& codigo, const ParametrosSimilares& p);
// The price text of one row: Null reads 0, the surcharge added, configured decimals without
// thousands marks, right-aligned in 10; with a price list the suffix " c/iva" when ConIva.
QString TextoPrecio(const QVariant& precio, const ParametrosSimilares& p, const QString& idArticulo);

// The headings and widths (twips) of the two grids.
QStringList TitulosSimilares();
QVector<int> AnchosSimilares();
QStringList TitulosDepositos();
QVector<int> AnchosDepositos();

// One row of the stock grid: "code-description" and the stock as a plain regional number.
struct StockDeposito {
    QString deposito;
    QString stock;
    double cantidad = 0;
};
inline const QString kSentenciaDepositos = QStringLiteral("SELECT IdDeposito,Descripcion FROM V_TA_DEPOSITO order by iddeposito");
// Every warehouse in code order with the article's stock there, counted in its own unit;
// `codigo` comes fitted to 25 by the caller. The stock is asked of `cptes` (lot, serial,
// position and unit ignored).
QVector<StockDeposito> CargarDepositosGrid(const QString& codigo, ClsCmnCptes& cptes);

}  // namespace similares
