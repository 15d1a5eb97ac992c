/*
 * Answers how much stock an article has, by unit and warehouse or by lot, serial and position.
 * ControlStock picks the source from the gUsaStkStockUDKG setting and the database engine, and
 * serves the questions that name no lot or serial. The others sum STK_SERIES_Y_LOTES directly,
 * with a condition built from the values given. Both ways end in LeeSuma, which reads one field of
 * one row, and its callers turn a missing row into 0. A balance of 0 therefore does not tell an
 * article without stock from a read that failed.
 */
#include "stock/Saldos.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "stock/ClsCmnStock.h"
#include "stock/Unidades.h"

namespace {

// Marks an argument the caller leaves open; it is compared exactly, case included. It differs from
// a blank: ObtieneStock replaces an open warehouse or unit with a default, but keeps a blank one.
const QString kIgnorar = QStringLiteral("Ignorar");

// The first field of the first row as a double; nullopt when no row came back.
std::optional<double> LeeSuma(QString sql, const QString& campo) {
    DB_Dll& db = gDB();
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    std::optional<double> r;
    // A failed read leaves the result empty, just as a read without rows does. Later rows are not
    // looked at, so a statement that must add several has to do it itself.
    if (rs.State() == Recordset::adStateOpen && !rs.Eof())
        r = Utilidades::ValorDoble(Utilidades::ValorCampoTexto(rs.Campo(campo)));
    db.CierraRecordset(rs);
    return r;
}

// True when a value should narrow the search: neither the open mark nor blank.
bool Dado(const QString& v) { return v != kIgnorar && !v.trimmed().isEmpty(); }

// The rows STK_SALDOS_UNIDADES gives for one article and unit (and warehouse, when D is not
// empty), in the view's order: its three arms with the filters inside. SQLite cannot move the
// outer WHERE into a view grouped by case-blind columns, so there every line read all stock.
QString SaldosFiltrados(const QString& A, const QString& U, const QString& D) {
    // A, U and D are pasted in as they come, so they must already be SQL literals. An empty D
    // means every warehouse, which is why the caller passes an empty text there and not a quoted
    // blank.
    const QString deposito = D.isEmpty() ? QString() : QStringLiteral(" AND S.IDDEPOSITO = ") + D;
    const QString cantidad = QStringLiteral("SUM(COALESCE(S.CANTIDADUD, S.CANTIDAD))");
    // A null ANULADO counts as not annulled, so those movements stay in the balance.
    const QString vigente = QStringLiteral(" AND COALESCE(S.ANULADO, 0) = 0");
    // The arms are movements already in the unit asked, those converted by dividing and those
    // converted by multiplying. If one CJ equals 12 UN, 24 stored in UN are 2 when CJ is asked,
    // and 2 stored in CJ are 24 when UN is asked. The unequal-unit tests keep the converted arms
    // from counting the first arm's rows again, and the nonzero test guards the division. UNION
    // ALL matters: a plain UNION would merge equal balances of different warehouses and lower the
    // total.
    return QStringLiteral("SELECT ") + cantidad + QStringLiteral(" AS STOCK FROM V_MV_STOCK S WHERE S.IDARTICULO = ") + A +
           QStringLiteral(" AND S.IDUNIDADBASE = ") + U + deposito + vigente +
           QStringLiteral(" GROUP BY S.IDARTICULO, S.IDUNIDADBASE, S.IDDEPOSITO UNION ALL SELECT ") + cantidad +
           QStringLiteral(" / E.COEFICIENTE FROM V_MV_STOCK S INNER JOIN S_TA_EQUIV E ON E.IDARTICULO = S.IDARTICULO AND "
                          "E.IDUNIDAD_EQUIV = S.IDUNIDADBASE WHERE S.IDARTICULO = ") +
           A + QStringLiteral(" AND E.IDUNIDAD = ") + U + deposito + vigente +
           QStringLiteral(" AND E.COEFICIENTE <> 0 AND E.IDUNIDAD <> S.IDUNIDADBASE GROUP BY S.IDARTICULO, E.IDUNIDAD, "
                          "S.IDDEPOSITO, E.COEFICIENTE UNION ALL SELECT ") +
           cantidad +
           QStringLiteral(" * E.COEFICIENTE FROM V_MV_STOCK S INNER JOIN S_TA_EQUIV E ON E.IDARTICULO = S.IDARTICULO AND "
                          "E.IDUNIDAD = S.IDUNIDADBASE WHERE S.IDARTICULO = ") +
           A + QStringLiteral(" AND E.IDUNIDAD_EQUIV = ") + U + deposito + vigente +
           QStringLiteral(" AND E.IDUNIDAD_EQUIV <> S.IDUNIDADBASE GROUP BY S.IDARTICULO, E.IDUNIDAD_EQUIV, S.IDDEPOSITO, "
                          "E.COEFICIENTE");
}

}  // namespace

void ControlStock(const QString& IdDeposito, const QString& IdArticulo, const QString& Equivalencia, double& Stock) {
    if (IdArticulo.trimmed().isEmpty()) return;
    DB_Dll& db = gDB();
    const QString A = db.SQLValue(Utilidades::AjustaLargo(IdArticulo, 25));
    const QString U = db.SQLValue(Utilidades::AjustaLargo(Equivalencia, 4));
    const QString D = db.SQLValue(Utilidades::AjustaLargo(IdDeposito, 4));
    QString sql;
    // Taken on SQLite when the base-unit table is not in use. Without a warehouse the rows are
    // added up; with one, the first row returned is the balance.
    if (!gUsaStkStockUDKG && db.motor() == Motor::Sqlite) {
        // The same numbers as the view's statements below, read through the movements' index.
        sql = IdDeposito.trimmed().isEmpty()
                  ? QStringLiteral("SELECT SUM(STOCK) AS STOCK FROM (") + SaldosFiltrados(A, U, QString()) + QStringLiteral(") V")
                  : QStringLiteral("SELECT STOCK AS STOCK FROM (") + SaldosFiltrados(A, U, D) + QStringLiteral(") V");
    } else if (!IdDeposito.trimmed().isEmpty()) {
        sql = gUsaStkStockUDKG
                  ? QStringLiteral("SELECT CantidadUd AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = ") + A +
                        QStringLiteral(" AND IDDEPOSITO = ") + D
                  : QStringLiteral("SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = ") + A +
                        QStringLiteral(" AND EQUIVALENCIA = ") + U + QStringLiteral(" AND IDDEPOSITO = ") + D;
    } else if (gUsaStkStockUDKG) {
        // Every warehouse in the base unit: the sum over them.
        sql = QStringLiteral("SELECT SUM(CantidadUd) AS STOCK  FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = ") + A +
              QLatin1Char(' ');
    } else {
        // Each row is already in the unit asked, so the balances of the warehouses can be added.
        sql = QStringLiteral("SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = ") + A +
              QStringLiteral(" AND EQUIVALENCIA = ") + U + QLatin1Char(' ');
    }
    Stock = LeeSuma(sql, QStringLiteral("Stock")).value_or(0);
}

double ClsCmnStock::ObtieneStock(const QString& IdArticulo, QString& IdDeposito, const QString& NroLote,
                                 const QString& NroSerie, const QString& IdPosicion, QString& IdUnidad) const {
    DB_Dll& db = gDB();
    // Both must be left open to use the unit balances. A blank lot or serial is not the same and
    // goes on to the lot table below.
    if (NroLote == kIgnorar && NroSerie == kIgnorar) {
        // IdDeposito and IdUnidad are also results: the caller gets back the default warehouse and
        // the article's own unit that were used. A blank warehouse is kept, and ControlStock then
        // adds up all of them.
        if (IdDeposito == kIgnorar) IdDeposito = Utilidades::AjustaLargo(Cfg(QStringLiteral("DepositoDefault")).trimmed(), 4);
        if (IdUnidad == kIgnorar)
            IdUnidad = Utilidades::AjustaLargo(
                db.DatosTabla(QStringLiteral("v_ma_articulos"), IdArticulo, QStringLiteral("IdUnidad"), QStringLiteral("IdArticulo"))
                    .toString()
                    .trimmed(),
                4);
        // ControlStock does not touch its result for a blank article, so it must start at 0.
        double stock = 0;
        ControlStock(IdDeposito, IdArticulo, IdUnidad, stock);
        return stock;
    }
    // From here IdUnidad plays no part and the result is the plain sum of CANTIDAD. A warehouse
    // left open is not replaced by the default but simply not filtered.
    const QString A = db.SQLValue(Utilidades::AjustaLargo(IdArticulo.trimmed(), 25));
    QString sql = QStringLiteral("SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + A + QLatin1Char(' ');
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    // These stay invalid when the article has no row, and then neither null condition below is
    // added.
    QVariant usaSerie, usaLote;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        usaSerie = rs.Campo(QStringLiteral("USASERIE"));
        usaLote = rs.Campo(QStringLiteral("USALOTE"));
    }
    db.CierraRecordset(rs);
    QString condicion = QStringLiteral(" WHERE IDARTICULO = ") + A;
    if (Dado(IdDeposito)) condicion += QStringLiteral(" AND IdDeposito = ") + db.SQLValue(Utilidades::AjustaLargo(IdDeposito, 4)) + u' ';
    if (Dado(NroLote))
        condicion += QStringLiteral(" AND NroLote = ") + db.SQLValue(Utilidades::AjustaLargo(NroLote.trimmed(), 25)) + u' ';
    if (Dado(NroSerie))
        condicion += QStringLiteral(" AND NroSerie = ") + db.SQLValue(Utilidades::AjustaLargo(NroSerie.trimmed(), 25)) + u' ';
    if (Dado(IdPosicion))
        condicion += QStringLiteral(" AND IdPosicion = ") + db.SQLValue(Utilidades::AjustaLargo(IdPosicion.trimmed(), 15)) + u' ';
    // Three answers are needed: yes, no and not known. Reading a null flag as "no" would add a
    // null condition for an article whose settings are unknown.
    const auto marca = [](const QVariant& v) -> std::optional<bool> {
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return ValorBooleanoCampo(v);
    };
    const auto serie = marca(usaSerie), lote = marca(usaLote);
    // An article that uses just serials counts rows without a lot, and one that uses just lots
    // counts rows without a serial. With both, neither or an unknown flag nothing is added. Asking
    // for a lot of a serial-only article therefore matches no row.
    if (serie && lote && *serie && !*lote) condicion += QStringLiteral(" AND NroLote is NULL ");
    if (serie && lote && *lote && !*serie) condicion += QStringLiteral(" AND NroSerie is NULL ");
    return LeeSuma(QStringLiteral(" SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES ") + condicion,
                   QStringLiteral("SaldoStock"))
        .value_or(0);
}

double ClsCmnStock::ObtieneStockLOTE(const QString& IdArticulo, const QString& IdDeposito, const QString& NroLote) const {
    DB_Dll& db = gDB();
    QString condicion = QStringLiteral(" WHERE IDARTICULO = ") + db.SQLValue(Utilidades::AjustaLargo(IdArticulo.trimmed(), 25)) +
                        QStringLiteral(" AND IdDeposito = ") + db.SQLValue(Utilidades::AjustaLargo(IdDeposito, 4)) + u' ';
    // Here an empty lot means the stock that has no lot, stored as null or as an empty text,
    // whereas in ObtieneStock it means any lot. The warehouse filter is always applied, and
    // "Ignorar" has no special meaning.
    if (NroLote.isEmpty()) condicion += QStringLiteral(" AND (NroLote = '' OR NROLOTE IS NULL)");
    else condicion += QStringLiteral(" AND NroLote = ") + db.SQLValue(Utilidades::AjustaLargo(NroLote.trimmed(), 25)) + u' ';
    return LeeSuma(QStringLiteral(" SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES ") + condicion,
                   QStringLiteral("SaldoStock"))
        .value_or(0);
}

void ClsCmnStock::ObtieneStockxEquiv(const QString& IdDeposito, const QString& IdArticulo, const QString& UdBase,
                                     const QString& udEquivBuscada, double& StockUdBase, double& StockEquiv) const {
    StockUdBase = 0;
    ControlStock(IdDeposito, IdArticulo, UdBase, StockUdBase);
    // The conversion takes its unit by reference and fills it in when it is empty, so it works on
    // a copy and UdBase stays as given.
    QString base = UdBase;
    // Turns the balance just read into the other unit: 24 UN with one CJ equal to 12 UN gives 2.
    // The result is 0 when no unit is asked or when no equivalence is found.
    StockEquiv = udEquivBuscada.isEmpty() ? 0 : RevierteCantidadEquivalente(IdArticulo, base, StockUdBase, udEquivBuscada);
}
