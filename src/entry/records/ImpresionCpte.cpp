/*
 * Takes a stored document to paper and to mail. ImprimirCpte reads the form's state, sends the
 * document through ImprimeDocumentoGuardado and then builds and prints the counter receipt,
 * showing progress in the form's detail text. ImprimeDocumentoGuardado prepares the print rows
 * before printing and updates the stored row when either step does not succeed. VerificaMail is
 * independent of the printing and works through the shared send window, while fnImpDtoConIVA is
 * arithmetic over the totals and touches neither the form nor the database.
 */
#include "entry/records/ImpresionCpte.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "entry/document/FuenteGrabacion.h"
#include "mail/FrmEnviar.h"
#include "platform/utilidades/Utilidades.h"
#include "pricing/clsTotales.h"
#include "printing/ImpresionComprobantes.h"
#include "printing/receipts/IMP_Recibos.h"
#include "routines/ModEmailsContacto.h"

namespace registros {

// The key is cut by position into 4, 8 and 1 characters, so "000100001234A" gives "0001",
// "00001234" and "A". It must therefore arrive joined and with its zeros.
void ImprimeDocumentoGuardado(const QString& TC, const QString& SucNroLetra) {
    int lineas = Utilidades::ValorEntero(Cfg(QStringLiteral("LineasSeparacionCapitulos")));
    if (lineas == 0) lineas = 3;
    // A preparation that failed has shown its error: nothing half-prepared is printed.
    if (PreparaImpresionCpte(TC, SucNroLetra.mid(0, 4), SucNroLetra.mid(4, 8), SucNroLetra.mid(12, 1), QStringLiteral("0"),
                             lineas) &&
        ImprimeComprobanteDelPuesto(TC, SucNroLetra))
        return;
    // Saved as printed because the switch was on: a print that failed says so in the row too.
    DB_Dll& db = gDB();
    bool fallo = false;
    long long nativo = 0;
    // On a login the server holds, the server's road of the session that saved it takes the mark back.
    GActualizarDatoScript({QStringLiteral("UPDATE V_MV_CPTE SET IMPRESO = 0 WHERE TC = ") + db.SQLValue(TC) +
                               QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(SucNroLetra) + QStringLiteral(" AND IDCOMPLEMENTO = 0"),
                           db.ViaServidor(QStringLiteral("zq_desmarca_impreso"), {TC.trimmed(), SucNroLetra.trimmed()})},
                          fallo, nativo);
}

// The document and the receipt are decided separately: a fiscal destination or a print switch that
// is off skips the document only, and the receipt still follows its own flag. An electronic point
// of sale skips both.
void ImprimirCpte(FuenteGrabacion& f, const QString& SucNroLetra, const QString& Sucursal, const QString& Numero,
                  const QString& Letra) {
    const EstadoGrabacion& e = f.Estado();
    // A printer or report that fails leaves the document saved and unprinted.
    try {
        if (!e.mPuntoVentaElectronico) {
            // Just the first 28 characters are compared, the length of the fixed label, so
            // whatever text follows the colon does not matter.
            const bool fiscal = f.LblDestinoDefault().left(28).compare(QLatin1String("Destino: Controlador Fiscal:"),
                                                                     Qt::CaseInsensitive) == 0;
            const QString tc = f.TipoImpresion();
            if (!fiscal && f.TbarImpBoton1() == 1) {
                f.Detalle(QStringLiteral("Impresion de Comprobante"));
                ImprimeDocumentoGuardado(tc, SucNroLetra);
                f.Detalle(QStringLiteral("Finalizando Impresion de Comprobante"));
            }
            if (f.Totales().mImprimirRecibo) {
                long copias = Utilidades::ValorLargo(Cfg(QStringLiteral("CobranzasCopiasPorPagina")));
                if (copias < 1) copias = 1;
                // The two settings fall back differently: copies below 1 become 1, while an item
                // count below 1 is passed on as -1.
                long items = Utilidades::ValorLargo(Cfg(QStringLiteral("CobranzasItems")));
                if (items < 1) items = -1;
                f.Detalle(QStringLiteral("Impresion de Recibo"));
                // One list, starting with a single empty element, goes to the receipt builder and
                // then to the print, so the builder has to run first.
                QStringList formulas{QString()};
                GeneraAuxiliarRecibo_PagoCobranza(QStringLiteral("CBCT"), Sucursal, Numero, Letra, QString(), formulas,
                                                  static_cast<int>(copias), static_cast<int>(items));
                ImprimeComprobanteDelPuesto(QStringLiteral("CBCT"), Sucursal + Numero + Letra, formulas);
                f.Detalle(QStringLiteral("Finalizando Impresion de Recibo"));
            }
        }
    } catch (...) {
    }
    // Placed after the catch so that the progress text is cleared even when a print throws
    // halfway.
    f.Detalle(QString());
}

Currency fnImpDtoConIVA(const clsTotales& t) {
    return t.mRepuestosSinIVA + t.mServiciosSinIVA + t.mOtrosSinIVA + t.mImporteIVAInsumos + t.mImporteIVAOtros +
           t.mImpuestoInterno - t.mImpuestoITC + t.mPercepcionIVA + t.mPercepcionIBrutos - t.mTotal;
}

void VerificaMail(const CorreoDocumento& d) {
    if (!d.alta && !d.pedido) return;
    const QString tc = d.tipo ? d.tipo() : QString();
    QString cuenta = d.cuenta;
    bool porPantalla = false;
    if (d.pedido || d.puntoVentaElectronico || d.cpteElectronico) {
        const QString de = Cfg(QStringLiteral("email_de")).trimmed();
        // Asked for, it goes without a sender setting: the send window's account sends it.
        if (de.isEmpty() && !d.pedido) return;
        FrmEnviar& enviar = gFrmEnviar();
        enviar.MostrarAntes = true;
        // The general setting is the starting sender; the user's own Email_Nombre replaces it when
        // it is not blank. With neither, a requested mail goes on with an empty sender.
        QString remitente = de;
        DB_Dll& db = gDB();
        Recordset rs;
        if (db.ExisteEnTabla(QStringLiteral("ta_usuarios"), db.gUsuario, QStringLiteral("nombre"), &rs, 8, QString(), true)) {
            const QString propio = rs.Texto(QStringLiteral("Email_Nombre")).trimmed();
            if (!propio.isEmpty()) remitente = propio;
        }
        db.CierraRecordset(rs);
        enviar.FijaTexto(QStringLiteral("De"), remitente);
        enviar.FijaTexto(QStringLiteral("Para"), ObtieneEmailsContacto(tc, cuenta));
        enviar.FijaTexto(QStringLiteral("Asunto"),
                         Utilidades::ValorCampoTexto(db.DatosTabla(QStringLiteral("v_ta_cpte"), tc, QStringLiteral("Descripcion"),
                                                                   QStringLiteral("Codigo"), 8, QString(), true, false)) +
                             QLatin1Char(' ') + d.id);
        porPantalla = true;
        enviar.VerificaeMail(cuenta, tc, d.id, porPantalla, true);
        return;
    }
    // Reached by a new document that is neither electronic nor mailed on request: no sender,
    // recipient or subject is filled in here, and both closing flags go as false.
    gFrmEnviar().VerificaeMail(cuenta, tc, d.id, porPantalla, false);
}

}  // namespace registros

