// The fiscal printer answered that it adjusted the document's amounts: the sales entry already
// committed is deleted and written again from the totals as they came back.
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "entry/document/FuenteGrabacion.h"
#include "entry/save/GrabacionComprobante.h"
#include "entry/save/RenglonAsiento.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"

bool GrabacionComprobante::ReescribeAsientoVenta() {
    if (!ValoresAsiento.AfectaCuentaCorriente) return true;
    // The same document values the first entry started from, with fresh running sums.
    ValoresDocumento valores = ValoresAsiento;
    valores.TotalDebe = valores.TotalHaber = Currency{};
    ListaDeSentencias lista;
    ContextoNumeracion numeracion;
    SeccionesAsiento s(f_, f_.Totales(), valores, lista, numeracion);
    s.mMutualTC = MutualTC;
    s.mMutualSucursal = MutualSucursal;
    s.mMutualNumero = MutualNumero;
    s.mMutualLetra = MutualLetra;
    s.ReemplazaAsiento = true;
    bool armado = false;
    try {
        armado = s.GeneraAsientoVenta() && s.BalanceAsientoVenta();
    } catch (const ExcepcionBD& e) {
        s.MensajeError = e.error.Description;
    } catch (const vb::ErrorVB& e) {
        s.MensajeError = e.descripcion;
    }
    // The document is stored: a failure here leaves its first entry and says why, nothing more.
    if (!armado) {
        if (s.MuestraMensajeError && !s.MensajeError.isEmpty())
            dlg::MsgBox(s.MensajeError, dlg::vbCritical, QStringLiteral("Atención!!!"));
        return false;
    }
    DB_Dll& db = gDB();
    QStringList sentencias{QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = ") +
                           db.SQLValue(Utilidades::AjustaLargo(s.AstTC, 4)) + QStringLiteral(" AND SUCURSAL = ") +
                           db.SQLValue(s.AstSucursal) + QStringLiteral(" AND NUMERO = ") + db.SQLValue(s.AstNroCpte) +
                           QStringLiteral(" AND LETRA = ") + db.SQLValue(s.AstLetra)};
    sentencias << numeracion.SentenciasReclamo();
    for (const QString& sql : lista.Sentencias())
        if (!sql.trimmed().isEmpty()) sentencias << sql;
    // On a login the server holds, the server posts it again: only the entry of this desk's last
    // save, once.
    const QString via = db.ViaServidor(QStringLiteral("zq_reasienta_comprobante"), {e_.mTCGrabado.trimmed(), e_.mIdCpteGrabado.trimmed()});
    if (!via.isEmpty()) sentencias << via;
    bool fallo = false;
    long long nativo = 0;
    GActualizarDatoScript(sentencias, fallo, nativo);
    return !fallo;
}
