/*
 * Builds the SQL that lists the articles a warehouse has to restock, and works out how much of one
 * article is needed. The statement functions choose among sources by two questions, whether the
 * warehouse keeps its own minimums and whether a price list is given, and join text pieces whose
 * parentheses may open in one piece and close in another. SentenciaFiltros adds conditions to what
 * SentenciaFamilias returns. CalculaReposicionArticulo stands apart: it reads four figures with
 * its own queries and passes them to AReponer.
 */
#include "entry/pickers/Reposicion.h"

#include <QDateTime>
#include <QRegularExpression>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "pricing/RecalculoArticulo.h"

namespace reposicion {

const char* const kOpcionFiltros = "UTILIZAR FILTROS PARA INSERTAR ARTICULOS";
const char* const kOpcionAutomatica = "UTILIZAR REPOSICION AUTOMATICA SEGUN VENTA DIA ANTERIOR";

namespace {

// The select lists and the reorder-point tails, as the statements have always read.
const QString K1 = QStringLiteral(
    "SELECT V_MA_ARTICULOS.IDARTICULO,V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDUNIDAD,V_MA_ARTICULOS.CUENTAPROVEEDOR,"
    "V_MA_ARTICULOS.PUNTOPEDIDO,V_MA_ARTICULOS.COSTO,V_MA_ARTICULOS.PUNTOMAXIMO, Stk_ma_articulos.sTOCK AS Stock ");
const QString K2 = QStringLiteral(
    "SELECT V_MA_ARTICULOS.IDARTICULO,V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDUNIDAD,V_MA_ARTICULOS.CUENTAPROVEEDOR,"
    "V_MA_ARTICULOS.PUNTOPEDIDO,V_MA_ARTICULOS.COSTO,V_MA_ARTICULOS.PUNTOMAXIMO, Stk.sTOCK AS Stock ");
const QString K3 = QStringLiteral(
    " SELECT V_MA_ARTICULOS.IDARTICULO,V_MA_ARTICULOS.idfamilia,V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDUNIDAD,"
    "V_MA_ARTICULOS.CUENTAPROVEEDOR,V_MA_ARTICULOS.PUNTOPEDIDO,V_MA_ARTICULOS.COSTO,V_MA_ARTICULOS.PUNTOMAXIMO, "
    "Stk_ma_articulos.sTOCK AS Stock ");
const QString K4 = QStringLiteral(
    " SELECT V_MA_ARTICULOS.IDARTICULO, V_MA_ARTICULOS.idfamilia ,V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDUNIDAD,"
    "V_MA_ARTICULOS.CUENTAPROVEEDOR,V_MA_ARTICULOS.PUNTOPEDIDO,V_MA_ARTICULOS.COSTO,V_MA_ARTICULOS.PUNTOMAXIMO, "
    "Stk.sTOCK AS Stock ");
// The price-list join, up to the list type.
const QString K5 = QStringLiteral(
    " (SELECT STK_MA_ARTICULOS.* FROM STK_MA_ARTICULOS INNER JOIN V_MA_PRECIOS ON STK_MA_ARTICULOS.IDARTICULO = "
    "V_MA_PRECIOS.IDARTICULO WHERE V_MA_PRECIOS.TIPOLISTA = ");
// After the warehouse: the rows of no warehouse too, articles with a reorder point under it.
const QString K6 = QStringLiteral(
    " OR Stk_ma_articulos.Deposito = '') AND (V_MA_ARTICULOS.PUNTOPEDIDO+V_MA_ARTICULOS.PUNTOMAXIMO) > 0 AND "
    "(STK_MA_ARTICULOS.STOCK < V_MA_ARTICULOS.PUNTOPEDIDO )  ");
// Closes the parenthesis the statement opens before its warehouse test; without that pair the OR
// would let rows skip the reorder-point conditions. With a reorder point of 10, a stock of 9 is
// listed and a stock of 10 is not.
const QString K7 = QStringLiteral(
    " OR Stk.Deposito = '') AND (V_MA_ARTICULOS.PUNTOPEDIDO+V_MA_ARTICULOS.PUNTOMAXIMO) > 0 AND (STK.STOCK < "
    "V_MA_ARTICULOS.PUNTOPEDIDO ) ");
// Must stay below K5: the constants of one file are initialised in the order they stand, and K8
// copies K5's text.
const QString K8 = QStringLiteral("FROM V_MA_ARTICULOS INNER JOIN") + K5;
const QString kPorFamilia = QStringLiteral(" order by V_MA_ARTICULOS.IdFamilia,V_MA_ARTICULOS.IdArticulo");

QString V(const QString& texto) { return gDB().SQLValue(texto); }
QString Deposito(const Parametros& p) { return V(Utilidades::AjustaLargo(p.deposito, 4)); }
QString DepositoRecortado(const Parametros& p) { return V(Utilidades::AjustaLargo(p.deposito, 4).trimmed()); }
QString Lista(const Parametros& p) { return V(Utilidades::AjustaLargo(p.lista, 4)); }
bool ConLista(const Parametros& p) { return !p.lista.trimmed().isEmpty(); }
// Finishes the subquery K5 leaves open after the list type: type, list code, closing parenthesis
// and the alias STK that K2, K4 and K7 refer to.
QString DeLaLista(const Parametros& p) {
    return V(p.tipoLista) + QStringLiteral(" AND V_MA_PRECIOS.IDLISTA = ") + Lista(p) + QStringLiteral(") AS STK");
}

Currency Moneda(const QVariant& v) {
    return Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(Utilidades::ValorCampo(v)));
}

}  // namespace

QStringList Opciones(bool filtroPrimero) {
    const QString f = QString::fromLatin1(kOpcionFiltros), a = QString::fromLatin1(kOpcionAutomatica);
    return filtroPrimero ? QStringList{f, a} : QStringList{a, f};
}

bool EsOpcionFiltros(const QString& elegida) {
    return elegida.compare(QLatin1String(kOpcionFiltros), Qt::CaseInsensitive) == 0;
}

// Each result ends inside its WHERE with no ORDER BY, because SentenciaFiltros appends more
// conditions. With own minimums the test is STOCK < MINIMO; without them it is the reorder point
// in K6 or K7.
QString SentenciaFamilias(const Parametros& p) {
    if (p.minimosPropios && !ConLista(p))
        return QStringLiteral("SELECT * FROM STK_MA_ARTICULOS_DEPOSITOS_MM WHERE IDDEPOSITO = ") + Deposito(p) +
               QStringLiteral(" AND (STOCK < MINIMO) ");
    if (p.minimosPropios)
        return QStringLiteral("SELECT * FROM STK_MA_PRECIOS_DEPOSITOS_MM WHERE IDDEPOSITO = ") + Deposito(p) +
               QStringLiteral(" AND (STOCK < MINIMO) AND IDLISTA = ") + Lista(p) + QStringLiteral(" AND TIPOLISTA = ") +
               V(p.tipoLista) + QStringLiteral(" ");
    if (!ConLista(p))
        return K3 +
               QStringLiteral(" FROM V_MA_ARTICULOS INNER JOIN STK_MA_ARTICULOS ON V_MA_ARTICULOS.IDARTICULO = "
                              "STK_MA_ARTICULOS.IDARTICULO  WHERE  (Stk_ma_articulos.Deposito  = ") +
               DepositoRecortado(p) + K6;
    return K4 + QStringLiteral(" FROM V_MA_ARTICULOS INNER JOIN ") + K5 + DeLaLista(p) +
           QStringLiteral(" ON V_MA_ARTICULOS.IDARTICULO = STK.IDARTICULO   WHERE  (Stk.Deposito  = ") + DepositoRecortado(p) +
           K7;
}

// The same cases as SentenciaFamilias, but each statement ends with its ORDER BY, so no condition
// can be appended to the result.
QString SentenciaAutomatica(const Parametros& p) {
    if (p.minimosPropios && !ConLista(p))
        return QStringLiteral("SELECT * FROM STK_MA_ARTICULOS_DEPOSITOS_MM WHERE IDDEPOSITO = ") + Deposito(p) +
               QStringLiteral(" AND STOCK < MINIMO ORDER BY IDFAMILIA,IDARTICULO");
    if (p.minimosPropios)
        return QStringLiteral("SELECT * FROM STK_MA_PRECIOS_DEPOSITOS_MM WHERE IDDEPOSITO = ") + Deposito(p) +
               QStringLiteral(" AND STOCK < MINIMO AND IDLISTA = ") + Lista(p) + QStringLiteral(" AND TIPOLISTA = ") +
               V(p.tipoLista) + QStringLiteral(" ORDER BY IDFAMILIA,IDARTICULO");
    if (!ConLista(p))
        return K1 +
               QStringLiteral("FROM V_MA_ARTICULOS INNER JOIN STK_MA_ARTICULOS ON V_MA_ARTICULOS.IDARTICULO = "
                              "STK_MA_ARTICULOS.IDARTICULO  WHERE  (Stk_ma_articulos.Deposito  = ") +
               DepositoRecortado(p) + K6 + kPorFamilia;
    return K2 + K8 + DeLaLista(p) +
           QStringLiteral(" ON V_MA_ARTICULOS.IDARTICULO = STK.IDARTICULO  WHERE  (Stk.Deposito  = ") + DepositoRecortado(p) +
           K7 + kPorFamilia;
}

// Can only follow a statement that already has a WHERE. The wildcard is added before quoting so
// that it falls inside the literal: family 01 also takes 0101 and 0102. An empty family leaves
// just the wildcard.
QString CondicionFamilia(const QString& familia) {
    return QStringLiteral(" and IDFAMILIA like ") + V(familia + QLatin1Char('%'));
}

// " where A = 1 or B = 2" becomes " and (A = 1 or B = 2) ". The text is joined as SQL, so the
// values in it must already be literals.
QString CondicionDeFiltros(const QString& whereFiltros) {
    // Anchored at the start, so a "where" further on, in a subselect say, is kept; the word
    // boundary spares a name that merely begins with those letters.
    static const QRegularExpression kWhere(QStringLiteral("^\\s*where\\b"), QRegularExpression::CaseInsensitiveOption);
    QString resto = whereFiltros;
    resto.remove(kWhere);
    resto = resto.trimmed();
    // A bare "where" or only blanks must add nothing, as " and () " would not parse.
    if (resto.isEmpty()) return QString();
    // One unit: the loan exclusion's "or" binds inside it, not to the statement's own condition.
    return QStringLiteral(" and (") + resto + QStringLiteral(") ");
}

QString SentenciaFiltros(const Parametros& p, bool calculaCantidades, const QString& condicionFamilia,
                         const QString& whereFiltros) {
    QString sql;
    if (p.minimosPropios) {
        if (calculaCantidades)
            sql = SentenciaFamilias(p);
        else if (!ConLista(p))
            sql = QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ");
        else
            sql = QStringLiteral("SELECT * FROM VT_MA_PRECIOS_ARTICULOS WHERE IDLISTA = ") + Lista(p) +
                  QStringLiteral(" AND TIPOLISTA = ") + V(p.tipoLista) + QStringLiteral(" ");
        // Both sources above already have a WHERE, or get one from SentenciaFamilias, so the
        // conditions can start with "and"; the ORDER BY has to come last.
        sql += condicionFamilia + CondicionDeFiltros(whereFiltros) + QStringLiteral(" ORDER BY IDFAMILIA,IDARTICULO");
    } else {
        sql = ConLista(p) ? QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0")
                          : QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ");
        sql += CondicionDeFiltros(whereFiltros) + QStringLiteral(" ORDER BY V_MA_ARTICULOS.IdFamilia,V_MA_ARTICULOS.IdArticulo");
    }
    // The price lists name the category RUBRO.
    if (sql.contains(QLatin1String("VT_MA_PRECIOS_ARTICULOS"), Qt::CaseInsensitive))
        sql.replace(QLatin1String("IDRUBRO"), QLatin1String("RUBRO"), Qt::CaseInsensitive);
    return sql;
}

// Sold 5, minimum 10, stock -3 and pending 2 give 5 + 10 - 0 - 2 = 13. The result can be negative:
// nothing sold or pending, minimum 10 and stock 30 give -20.
Currency AReponer(const Currency& vendido, const Currency& minimo, const Currency& stock, const Currency& pendiente) {
    const Currency existente = stock < Currency{} ? Currency{} : stock;
    return vendido + minimo - existente - pendiente;
}

// A figure is replaced only when its query finds a row, so an article without movements, minimum,
// stock or pending orders still gets a result. One recordset serves all the queries and is closed
// before the next one opens.
Cifras CalculaReposicionArticulo(const QString& articulo, const QString& deposito, const QDate& fecha) {
    DB_Dll& db = gDB();
    Cifras c;
    const QString dep = Utilidades::AjustaLargo(deposito, 4);
    const QString condicion =
        QStringLiteral(" IDARTICULO = ") + db.SQLValue(articulo) + QStringLiteral(" AND IDDEPOSITO = ") + db.SQLValue(dep);
    Recordset rs;
    // True means the recordset opened and stands on a row, so Campo may be read.
    const auto primera = [&](QString sql) {
        db.AbrirRecordset(sql, rs);
        return rs.State() == Recordset::adStateOpen && !rs.Eof();
    };
    // The day's movements, whatever time of the day they carry.
    const QDateTime dia(fecha, QTime(0, 0));
    // The range is half open: from midnight of the day up to, not including, the next midnight.
    // The sign is turned, so a CANTIDAD of -8 counts as 8 sold.
    if (primera(QStringLiteral("SELECT CANTIDAD FROM STK_MOVDIARIO1 WHERE FECHA >= '") + db.FechaSQL(dia) +
                QStringLiteral("' AND FECHA < '") + db.FechaSQL(dia.addDays(1)) + QStringLiteral("' AND IDDEPOSITO = ") +
                db.SQLValue(dep) + QStringLiteral(" AND IDARTICULO = ") + db.SQLValue(articulo)))
        c.vendido = Currency{} - Moneda(rs.Campo(QStringLiteral("CANTIDAD")));
    db.CierraRecordset(rs);
    if (primera(QStringLiteral("SELECT MINIMO, DDMM_DESDE, DDMM_HASTA, MINIMO_DDMM FROM V_TA_DEPOSITO_MM WHERE") + condicion)) {
        c.minimo = Moneda(rs.Campo(QStringLiteral("MINIMO")));
        // The ordinary minimum stays unless the date falls in the season from DDMM_DESDE to
        // DDMM_HASTA; then MINIMO_DDMM takes its place, even if it is lower.
        if (recalculo::EnTemporada(Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("DDMM_DESDE")))),
                        Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("DDMM_HASTA")))), fecha))
            c.minimo = Moneda(rs.Campo(QStringLiteral("MINIMO_DDMM")));
    }
    db.CierraRecordset(rs);
    // Kept as read, negative included; AReponer does the cut at 0, so the caller still sees the
    // real stock.
    if (primera(QStringLiteral("SELECT STOCK FROM STK_MA_ARTICULOS_DEPOSITOS_MM WHERE") + condicion))
        c.stock = Moneda(rs.Campo(QStringLiteral("STOCK")));
    db.CierraRecordset(rs);
    // With GROUP BY, an article with nothing pending returns no row rather than a null sum, and
    // the figure stays at 0.
    if (primera(QStringLiteral("SELECT IDARTICULO,IDDEPOSITO, SUM(PENDIENTE) AS PENDIENTES  FROM "
                               "VT_V_MV_Insumos_NPPend_ConDep WHERE IDARTICULO = ") +
                db.SQLValue(articulo) + QStringLiteral(" AND IDDEPOSITO = ") + db.SQLValue(dep) +
                QStringLiteral(" GROUP BY IDARTICULO, IDDEPOSITO")))
        c.pendiente = Moneda(rs.Campo(QStringLiteral("PENDIENTES")));
    db.CierraRecordset(rs);
    c.aReponer = AReponer(c.vendido, c.minimo, c.stock, c.pendiente);
    return c;
}

QString MensajeResumen(long encontrados) {
    if (encontrados <= 0) return QStringLiteral("No se han encontrado artículos que necesiten reposición.");
    return QStringLiteral("Se encontraron ") + QString::number(encontrados) +
           (encontrados == 1 ? QStringLiteral(" artículo que necesita reposición.")
                             : QStringLiteral(" artículos que necesitan reposición."));
}

}  // namespace reposicion
