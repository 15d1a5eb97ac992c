/*
 * Checks a customer's debt before a sale goes on: one filter lists overdue documents, the other
 * handles an exceeded credit limit. Their results read in opposite senses, since true from the
 * overdue filter means something stands against the customer, while true from the credit filter
 * means the save may continue. The credit filter also reports through the shared error flag of the
 * save and hands back a statement for the caller to run. The last function registers a native
 * implementation of the stored procedure that the overdue filter executes.
 */
#include "entry/records/ControlCredito.h"

#include <QDateTime>

#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/document/FuenteGrabacion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace registros {
namespace {

Currency Moneda(const QVariant& v) { return Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(v)); }

}  // namespace

bool FiltroCptesVencidos(bool NoFacturaVencidos, bool ValidandoGrabacion, const QString& TC, const QString& Cuenta,
                         const QString& Vendedor, const QString& Condicion) {
    if (!NoFacturaVencidos) return false;
    // At a point of sale its own database answers while it is open; otherwise the main one does.
    DB_Dll& db = (gModoTPV && gDBTPV().gOpenFlag) ? gDBTPV() : gDB();
    QString sql = QStringLiteral("exec KV_ComprobantesVencidos ") + db.SQLValue(TC) + QLatin1Char(',') +
                  db.SQLValue(Cuenta) + QLatin1Char(',') + db.SQLValue(Utilidades::AjustaLargo(Vendedor, 4)) +
                  QLatin1Char(',') + db.SQLValue(Utilidades::AjustaLargo(Condicion, 4));
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    // A list that cannot be read counts as overdue debt while a save is being validated, so the
    // save is not let through unchecked. Outside a save it counts as no debt.
    if (rs.State() != Recordset::adStateOpen) return ValidandoGrabacion;
    QString lineas;
    int cuantas = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto campo = [&](const char* c) { return Utilidades::ValorCampoTexto(rs.Campo(QLatin1String(c))); };
        lineas += campo("TC") + QLatin1Char(' ') + campo("Sucursal") + QLatin1Char('-') + campo("Numero") +
                  campo("Letra") + QStringLiteral(" $ ") + Utilidades::AlineaDerecha(campo("Importe"), 14) +
                  QLatin1Char('\n');
        // The tenth line ends the reading, which keeps the message box to a readable size.
        if (++cuantas == 10) {
            lineas += QStringLiteral("\nSe muestran los 10 primeros...");
            break;
        }
    }
    db.CierraRecordset(rs);
    if (lineas.isEmpty()) return false;
    dlg::MsgBox(QStringLiteral("El cliente tiene los siguientes comprobantes Vencidos:\n") + lineas,
                dlg::vbOKOnly | dlg::vbInformation, QStringLiteral("Atención"));
    return true;
}

// An error flagged earlier in the save survives every path, because the result is the flag itself
// and nothing here clears it. SqlCreditoExcedido is written only when the user accepts to
// continue; on the other paths it keeps what the caller had in it.
bool FiltroCreditoExcedido(FuenteGrabacion& f, QString& SqlCreditoExcedido) {
    EstadoGrabacion& e = f.Estado();
    const QString tc = f.FNTC();
    if (!EsCodigo(tc, "RM") && !EsCodigo(tc, "FP") && !EsCodigo(tc, "FC")) return !e.mHayError;
    if (!f.CreditoExcedido(f.Campo(QStringLiteral("CUENTA")))) return !e.mHayError;

    const QString condicion = Utilidades::AjustaLargo(f.Campo(QStringLiteral("IdCond_Cpra_Vta")).trimmed(), 4);
    // The days of credit of the sale condition decide how strict the check is.
    const int dias = Utilidades::ValorEntero(Utilidades::ValorCampo(
        gDB().DatosTabla(QStringLiteral("V_TA_Cpra_Vta"), condicion, QStringLiteral("CantidadDias"),
                         QStringLiteral("IDCOND_CPRA_VTA"), 8)));
    bool preguntar = false;
    // Terms of 0 or 1 day ask the user, whatever the settings say. With 30 days the settings
    // decide in this order: supervisor authorisation lets the document pass here, notice-only asks
    // the user, and with neither the save is refused.
    if (dias <= 1)
        preguntar = true;
    else if (gPideClaveLimiteCredito)
        return !e.mHayError;  // the supervisor authorisation of the exception takes over
    else if (e.ajustes.mLimiteCreditoSoloAviso)
        preguntar = true;
    else {
        e.mHayError = true;
        dlg::MsgBox(QStringLiteral("No puede Grabar el comprobante con el Credito Excedido!"),
                    dlg::vbOKOnly | dlg::vbInformation, QStringLiteral("Aviso al Operador!"));
    }
    if (preguntar) {
        const int r = dlg::MsgBox(QStringLiteral("Credito Excedido!!!!\n\nEl sistema le permitira continuar, generando un "
                                                 "informe para su posterior auditoria...\n\n-Desdea continuar...?"),
                                  dlg::vbYesNo | dlg::vbQuestion, QStringLiteral("Aviso al Operador!"));
        if (r == dlg::vbNo) {
            e.mHayError = true;
        } else {
            DB_Dll& db = gDB();
            const QString id = (f.Campo(QStringLiteral("SUCURSAL")) + f.Campo(QStringLiteral("NUMERO")) +
                                f.Campo(QStringLiteral("LETRA")))
                                   .trimmed();
            // On a server an approved row is the server's to write: it reads the settings again,
            // and the sale condition, customer and amount from the document the save stored
            // before it; the user is the session's.
            if (db.motor() == Motor::Postgres) {
                SqlCreditoExcedido = QStringLiteral("SELECT zq_registra_credito_excedido(") + db.SQLValue(tc) + QLatin1Char(',') +
                                     db.SQLValue(id) + QLatin1Char(',') + db.SQLValue(gUsuarioLogeado) + QLatin1Char(')');
            } else {
                // The row is stored as already authorised, with motive 02, so it serves as a
                // record of the user's decision and not as a request waiting for an answer. It is
                // only built here; the caller runs it along with the save.
                SqlCreditoExcedido =
                    QStringLiteral(" INSERT INTO MA_CLAVEPIN (FECHASOLICITUD,HORASOLICITUD,TC,IDCOMPROBANTE,MOTIVO,Mensaje_1,"
                                   "Autorizado,Mensaje_2,usuario)  VALUES(") +
                    db.SQLValue(vb::Format(vb::Ahora(), FmtFecha())) + QLatin1Char(',') +
                    db.SQLValue(vb::Format(vb::Ahora(), FmtHora())) + QLatin1Char(',') + db.SQLValue(tc) +
                    QLatin1Char(',') + db.SQLValue(id) + QStringLiteral(",'02','Credito Excedido',1,") +
                    db.SQLValue(QString(QChar(0xA0)) +
                                QStringLiteral("La configuracion del sistema lo autoriza automaticamente")) +
                    QLatin1Char(',') + db.SQLValue(gUsuarioLogeado) + QLatin1Char(')');
            }
        }
    }
    return !e.mHayError;
}

void RegistraComprobantesVencidos() {
    Conexion::RegistraProcedimiento(
        QStringLiteral("KV_ComprobantesVencidos"), [](Conexion& c, const QList<ArgumentoProcedimiento>& argumentos) {
            // Position 1 is the second argument, the account; type, seller and condition are
            // accepted but not used. A missing argument gives an empty account.
            const QString cuenta = argumentos.value(1).valor.toString().trimmed();
            DB_Dll& db = gDB();
            // Debit documents of the account with what receipts and notes have applied to them.
            Recordset filas = c.Execute(
                QStringLiteral("SELECT c.ID, c.FECHA, c.IMPORTE, t.CANTIDADDIAS, (SELECT SUM(a.IMPORTE) FROM MV_APLICACION a "
                               "WHERE a.TCO_ORIGEN = c.TC AND a.IDCOMPROBANTE_ORIGEN = c.IDCOMPROBANTE) AS APLICADO "
                               "FROM V_MV_CPTE c LEFT JOIN V_TA_CPRA_VTA t ON t.IDCOND_CPRA_VTA = c.IDCOND_CPRA_VTA "
                               "WHERE c.CUENTA = ") +
                db.SQLValue(cuenta) +
                QStringLiteral(" AND (c.ANULADA IS NULL OR c.ANULADA = 0) AND c.TC IN ('FC','TK','TKFC','ND','EFC','END') "
                               "ORDER BY c.FECHA, c.ID"));
            const QDate hoy = vb::Ahora().date();
            QStringList ids;
            for (; filas.State() == Recordset::adStateOpen && !filas.Eof(); filas.MoveNext()) {
                const QDate fecha = FechaLeida(filas.Campo(QStringLiteral("FECHA"))).date();
                // Without a readable date no due date can be worked out, so the document is left
                // out.
                if (!fecha.isValid()) continue;
                const int dias = Utilidades::ValorEntero(Utilidades::ValorCampo(filas.Campo(QStringLiteral("CANTIDADDIAS"))));
                // A document is still in time on its due date. Dated 1 March with 30 days it falls
                // due on 31 March, and is listed from 1 April.
                if (fecha.addDays(dias) >= hoy) continue;
                // Only a positive remainder counts: 1000 with 400 applied is still owed, while one
                // fully applied or over-applied is skipped.
                if (Moneda(filas.Campo(QStringLiteral("IMPORTE"))) - Moneda(filas.Campo(QStringLiteral("APLICADO"))) <=
                    Currency{})
                    continue;
                ids << QString::number(filas.Campo(QStringLiteral("ID")).toLongLong());
            }
            // An empty IN list is not valid SQL, so an id that no document is expected to have
            // stands in. The query then still returns its columns, with no rows.
            if (ids.isEmpty()) ids << QStringLiteral("-1");
            // The column aliases are the names FiltroCptesVencidos reads, so they must change
            // together. Importe is what remains unpaid, not the original amount; COALESCE is
            // needed because the sum is null when nothing was applied, which would make the whole
            // subtraction null. Ordering by date makes the ten documents shown there the oldest.
            return c.Execute(
                QStringLiteral("SELECT c.TC AS TC, c.SUCURSAL AS Sucursal, c.NUMERO AS Numero, c.LETRA AS Letra, "
                               "c.IMPORTE - COALESCE((SELECT SUM(a.IMPORTE) FROM MV_APLICACION a WHERE a.TCO_ORIGEN = c.TC "
                               "AND a.IDCOMPROBANTE_ORIGEN = c.IDCOMPROBANTE), 0) AS Importe FROM V_MV_CPTE c WHERE c.ID IN (") +
                ids.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY c.FECHA, c.ID"));
        });
}

}  // namespace registros
