/*
 * Builds the statements that reserve stock for a document and adds them to the save's list without
 * running them. A delivery note or invoice made from an order takes over or releases the order's
 * reservations; another document marked for delivery reserves from its grid rows, split by lot
 * where the article needs it. The only database access here is the read of the order's existing
 * reservations.
 */
#include "entry/records/Reservas.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/records/Lotes.h"
#include "entry/document/FuenteGrabacion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"

namespace registros {
namespace {

// The values are appended by position in three places below, so a change to this column order has
// to be made in each of them, and in the lot header as well.
const QString kCabeza = QStringLiteral(
    "insert into V_MV_RESERVAS (IDDEPOSITO,IDPREPARACION, TC,IDCOMPROBANTE,IDARTICULO,IDUNIDAD,CANTIDAD,nrolote,"
    "idunidadbase,cantidadud,equiv_udbase)  Values( ");
const QString kCabezaLotes = QStringLiteral(
    "insert into V_MV_RESERVAS (IDDEPOSITO, IDPREPARACION, TC,IDCOMPROBANTE,IDARTICULO,IDUNIDAD,CANTIDAD,nrolote,"
    "idunidadbase,cantidadud,equiv_udbase)  Values( ");

}  // namespace

// Returns false, with Mensaje filled, only when the order's reservations cannot be read, and then
// nothing has been added to lista. Having nothing to reserve is a success.
bool GeneraReservas(FuenteGrabacion& f, ListaDeSentencias& lista, const QString& TC, const QString& SucNroLetra,
                    const QString& AP_TC, const QString& AP_SucNroLetra, QString& Mensaje) {
    DB_Dll& db = gDB();
    const auto texto = [&](const QVariant& v) { return db.SQLValue(v); };
    const auto numero = [&](const QVariant& v) { return db.SQLValue(v, QStringLiteral("@")); };
    const bool desdePedido = (EsCodigo(TC, "RM") || EsCodigo(TC, "FC")) && EsCodigo(AP_TC, "NP");
    const bool paraReparto = f.ChkReparto() != 0;
    const QString borraPedido = QStringLiteral("DELETE FROM V_MV_RESERVAS where tc=") + db.SQLValue(AP_TC) +
                                QStringLiteral(" and idcomprobante=") + db.SQLValue(AP_SucNroLetra);

    if (desdePedido) {
        if (paraReparto) {
            QString sql = QStringLiteral("select * from v_mv_reservas  where tc=") + db.SQLValue(AP_TC) +
                          QStringLiteral(" and idcomprobante=") + db.SQLValue(AP_SucNroLetra);
            Recordset rs;
            db.AbrirRecordset(sql, rs);
            // An unread set must not pass for an empty one: the deletion below would still be
            // queued and the order's reservations would vanish without a copy.
            if (rs.State() != Recordset::adStateOpen) {
                Mensaje = QStringLiteral("No se pudieron leer las reservas del pedido ") + AP_SucNroLetra +
                          QStringLiteral(": el comprobante no se grabó.");
                return false;
            }
            for (; !rs.Eof(); rs.MoveNext()) {
                const auto c = [&](const char* n) { return rs.Campo(QLatin1String(n)); };
                // Each row is copied with its depot, lot and quantities unchanged; just the type
                // and the key become those of the new document.
                lista.Agrega(kCabeza + texto(c("IdDeposito")) + QLatin1Char(',') + numero(c("idpreparacion")) +
                             QLatin1Char(',') + db.SQLValue(TC) + QLatin1Char(',') + db.SQLValue(SucNroLetra) +
                             QLatin1Char(',') + texto(c("IdArticulo")) + QLatin1Char(',') + texto(c("IdUnidad")) +
                             QLatin1Char(',') + numero(c("Cantidad")) + QLatin1Char(',') + texto(c("NroLote")) +
                             QLatin1Char(',') + texto(c("IdUnidadBase")) + QLatin1Char(',') + numero(c("CantidadUd")) +
                             QLatin1Char(',') + numero(c("Equiv_UDBase")) + QLatin1Char(')'));
            }
            db.CierraRecordset(rs);
        }
        // Queued with or without copies, so a document not meant for delivery simply releases what
        // the order held. It filters by the order's type and key, which keeps it away from the
        // copies just queued under the new ones.
        lista.Agrega(borraPedido);
        return true;
    }
    // Here an applied order means a type other than RM or FC: its reservations stay as they are
    // and no second set is made from the grid.
    if (EsCodigo(AP_TC, "NP") || !paraReparto) return true;

    // The form's depot wins and the default setting replaces a blank one; either is fitted to 4
    // characters before it is stored.
    QString deposito = f.Campo(QStringLiteral("iddeposito")).trimmed();
    if (deposito.isEmpty()) deposito = Cfg(QStringLiteral("DEPOSITODEFAULT"));
    deposito = Utilidades::AjustaLargo(deposito, 4);
    const ClsCmnCptes cptes;
    FlexGrid* g = f.Grilla(2);
    const int filas = g->Rows();
    const auto num = [&](const QString& celda) { return db.SQLValue(celda, QStringLiteral("@")); };
    for (int i = 1; i < filas; ++i) {
        const auto c = [&](int col) { return g->TextMatrix(i, col); };
        // Covers the first six columns, from IDDEPOSITO to IDUNIDAD, with a null preparation; both
        // kinds of insert continue from CANTIDAD.
        const QString comun = db.SQLValue(deposito) + QStringLiteral(", null,") + db.SQLValue(TC) + QLatin1Char(',') +
                              db.SQLValue(SucNroLetra) + QLatin1Char(',') +
                              db.SQLValue(Utilidades::AjustaLargo(c(ColArt::Codigo), 25)) + QLatin1Char(',') +
                              db.SQLValue(Utilidades::AjustaLargo(c(ColArt::Unidad), 4)) + QLatin1Char(',');
        const QString base = db.SQLValue(Utilidades::AjustaLargo(c(ColArt::UnidadBase), 4));
        // An article with sizes takes the lot path only when lots are listed, but one that asks
        // for lots or is perishable takes it regardless, and with an empty list it produces no
        // insert.
        const bool conLotes = (!c(ColArt::NroLote).trimmed().isEmpty() && ValorBooleano(c(ColArt::PideTalle))) || c(ColArt::PideLote) == u"1" ||
                              ValorBooleano(c(ColArt::Perecedero));
        if (conLotes) {
            // Each lot reserves its own share of the line in the base unit.
            const double coeficiente = Utilidades::ValorDoble(c(ColArt::Coeficiente));
            QString sentencias;
            for (const LoteAgrupado& l : AgrupaLotes(cptes, c(ColArt::NroLote), c(ColArt::NroSerie))) {
                // The test is on the grouped sum, so a lot entered as 5 and -5 is left out.
                if (l.cantidad == 0) continue;
                // With a coefficient of 12, a lot of 2 is stored as quantity 2 and base quantity
                // 24; a coefficient of 0 keeps 2 in both, so the base quantity does not fall to
                // nothing.
                sentencias += QStringLiteral("\r\n") + kCabezaLotes + comun +
                              db.SQLValue(l.cantidad, QStringLiteral("@")) + QLatin1Char(',') +
                              db.SQLValue(Utilidades::AjustaLargo(l.lote, 25)) + QLatin1Char(',') + base +
                              QLatin1Char(',') +
                              db.SQLValue(coeficiente != 0 ? l.cantidad * coeficiente : l.cantidad, QStringLiteral("@")) +
                              QLatin1Char(',') + num(c(ColArt::Coeficiente)) + QLatin1Char(')');
            }
            // All lots of one grid row travel as a single list entry, each insert on its own line
            // within it.
            lista.Agrega(sentencias);
        } else if (Utilidades::ValorDoble(c(ColArt::Cantidad)) != 0) {
            // Without lots the lot column is null and the base quantity is taken from the grid as
            // it stands, not worked out from the coefficient. Rows with quantity 0 never get this
            // far.
            lista.Agrega(kCabeza + comun + num(c(ColArt::Cantidad)) + QStringLiteral(",null,") + base + QLatin1Char(',') + num(c(ColArt::CantidadBase)) +
                         QLatin1Char(',') + num(c(ColArt::Coeficiente)) + QLatin1Char(')'));
        }
    }
    return true;
}

}  // namespace registros
