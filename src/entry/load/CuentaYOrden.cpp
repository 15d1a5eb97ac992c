/*
 * Turns the clerk's filters into one SQL condition, reads through it the consumption and sale
 * value summed per article, and works out prices and commission from those sums. The condition
 * text passes from CondicionPeriodo to LeeConsumos, which wraps it with SentenciaResumen; each row
 * read can then go to PrecioUnitario. Nothing is kept between calls.
 */
#include "entry/load/CuentaYOrden.h"

#include <QStringList>
#include <cmath>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/SentenciasBusqueda.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace cuentayorden {

namespace {
// Drops any typed hour, which would otherwise cut rows off the first day or let in rows of the day
// after the last.
QDateTime Dia(const QString& texto) { return QDateTime(vb::CDate(texto).date(), QTime(0, 0)); }
}  // namespace

QString CondicionPeriodo(const Filtros& f) {
    DB_Dll& db = gDB();
    // The last day whole, whatever hour a day's row carries.
    QString c = QStringLiteral(" FECHA>='") + db.FechaSQL(Dia(f.FDesde)) + QStringLiteral("' AND FECHA<'") +
                db.FechaSQL(Dia(f.FHasta).addDays(1)) + QStringLiteral("' AND SUSPENDIDO=0 AND SUSPENDIDOV=0 ");
    if (!f.Rubros.isEmpty()) c += QStringLiteral(" AND LTRIM(IDRUBRO) IN (") + ListaSQL(f.Rubros) + QStringLiteral(") ");
    if (!f.UNegocio.trimmed().isEmpty()) c += QStringLiteral(" AND LTRIM(UNEGOCIO) IN (") + ListaSQL(f.UNegocio) + QStringLiteral(") ");
    if (!f.Familia.trimmed().isEmpty()) c += QStringLiteral(" AND LTRIM(IDFAMILIA) IN (") + ListaSQL(f.Familia) + QStringLiteral(") ");
    if (!f.Proveedor.trimmed().isEmpty()) c += QStringLiteral(" AND CUENTAPROVEEDOR=") + db.SQLValue(f.Proveedor) + QStringLiteral(" ");
    return c;
}

// The condition lands right after an AND of the join, so it must not be empty or begin with its
// own AND.
QString SentenciaResumen(const QString& condicion) {
    return QStringLiteral("SELECT AC_VENTASDIARIA.IdArticulo, sum(consumo) as Consumo, sum(ValorVenta) as ValorVenta FROM "
                          "AC_VENTASDIARIA INNER JOIN V_MA_ARTICULOS ON AC_VENTASDIARIA.IDARTICULO = V_MA_ARTICULOS.IDARTICULO AND ") +
           condicion + QStringLiteral(" GROUP BY AC_VENTASDIARIA.IDARTICULO ORDER BY AC_VENTASDIARIA.IDARTICULO");
}

QList<ArticuloConsumido> LeeConsumos(const QString& condicion) {
    DB_Dll& db = gDB();
    QList<ArticuloConsumido> r;
    Recordset rs;
    // A failure is thrown to the load, whose box answers it, not the data layer's.
    if (!db.AsegurarConexion())
        throw ExcepcionBD(ErrorPropio(errbd::kSinConexion, QStringLiteral("No hay conexión con la base de datos.")));
    db.gCnn().AbreRecordset(rs, db.SS_TSinonimos(SentenciaResumen(condicion)), 0, 1);
    const auto moneda = [&rs](const char* campo) {
        // A Null day's figure reads 0.
        return Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QString::fromLatin1(campo)))));
    };
    // A recordset that is not open gives an empty list, just like a period without rows.
    if (rs.State() == Recordset::adStateOpen)
        for (; !rs.Eof(); rs.MoveNext())
            r.append({Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdArticulo"))), moneda("Consumo"), moneda("ValorVenta")});
    db.CierraRecordset(rs);
    return r;
}

// The signs cancel when both figures are negative: a value of -50 over a consumption of -2 gives
// 25. On false the price is left at 0.
bool PrecioUnitario(const ArticuloConsumido& a, Currency& precio) {
    precio = Currency{};
    if (a.consumo == Currency{}) return false;
    precio = Currency::DesdeDouble(a.valor.ToDouble() / a.consumo.ToDouble());
    return true;
}

// The rate is a percentage: sales of 1500 at 10 give 150.
Currency Comision(const Currency& ventas, double tasa) { return Currency::DesdeDouble(ventas.ToDouble() * tasa / 100.0); }

}  // namespace cuentayorden
