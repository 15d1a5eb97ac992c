#include "entry/records/ImpresionCpte.h"

#include <utility>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/save/FuenteGrabacion.h"
#include "entry/startup/FrmMvVentas.h"
#include "mail/FrmEnviar.h"
#include "platform/utilidades/Utilidades.h"
#include "pricing/clsTotales.h"
#include "printing/ImpresionComprobantes.h"
#include "printing/receipts/IMP_Recibos.h"
#include "routines/ModEmailsContacto.h"

namespace registros {

void ImprimirCpte(FuenteGrabacion& f, const QString& SucNroLetra, const QString& Sucursal, const QString& Numero,
                  const QString& Letra) {
    const EstadoGrabacion& e = f.Estado();
    // A printer or report that fails leaves the document saved and unprinted.
    try {
        if (!e.mPuntoVentaElectronico) {
            const bool fiscal = f.LblDestinoDefault().left(28).compare(QLatin1String("Destino: Controlador Fiscal:"),
                                                                     Qt::CaseInsensitive) == 0;
            const QString tc = f.TipoImpresion();
            if (!fiscal && f.TbarImpBoton1() == 1) {
                int lineas = Utilidades::ValorEntero(Cfg(QStringLiteral("LineasSeparacionCapitulos")));
                if (lineas == 0) lineas = 3;
                f.Detalle(QStringLiteral("Impresion de Comprobante"));
                // A preparation that failed has shown its error: nothing half-prepared is printed.
                if (PreparaImpresionCpte(tc, SucNroLetra.mid(0, 4), SucNroLetra.mid(4, 8), SucNroLetra.mid(12, 1),
                                         QStringLiteral("0"), lineas))
                    ImprimeComprobanteDelPuesto(tc, SucNroLetra);
                f.Detalle(QStringLiteral("Finalizando Impresion de Comprobante"));
            }
            if (f.Totales().mImprimirRecibo) {
                long copias = Utilidades::ValorLargo(Cfg(QStringLiteral("CobranzasCopiasPorPagina")));
                if (copias < 1) copias = 1;
                long items = Utilidades::ValorLargo(Cfg(QStringLiteral("CobranzasItems")));
                if (items < 1) items = -1;
                f.Detalle(QStringLiteral("Impresion de Recibo"));
                QStringList formulas{QString()};
                GeneraAuxiliarRecibo_PagoCobranza(QStringLiteral("CBCT"), Sucursal, Numero, Letra, QString(), formulas,
                                                  static_cast<int>(copias), static_cast<int>(items));
                ImprimeComprobanteDelPuesto(QStringLiteral("CBCT"), Sucursal + Numero + Letra, formulas);
                f.Detalle(QStringLiteral("Finalizando Impresion de Recibo"));
            }
        }
    } catch (...) {
    }
    f.Detalle(QString());
}

Currency fnImpDtoConIVA(const clsTotales& t) {
    return t.mRepuestosSinIVA + t.mServiciosSinIVA + t.mOtrosSinIVA + t.mImporteIVAInsumos + t.mImporteIVAOtros +
           t.mImpuestoInterno - t.mImpuestoITC + t.mPercepcionIVA + t.mPercepcionIBrutos - t.mTotal;
}

}  // namespace registros

Currency FrmMvVentas::fnImpDtoConIVA() { return registros::fnImpDtoConIVA(Totales()); }

void FrmMvVentas::VerificaMail() {
    const QString id = (CampoSeguro(QStringLiteral("SUCURSAL")) + CampoSeguro(QStringLiteral("NUMERO")) +
                        CampoSeguro(QStringLiteral("LETRA")))
                           .trimmed();
    // The clerk's "Aceptar / enviar e-mail" asks it for this save only, a modified document too.
    const bool pedido = std::exchange(documento.mEnviarPorCorreo, false);
    if (!documento.mAlta && !pedido) return;
    const QString tc = TipoGrabar();
    QString cuenta = CampoSeguro(QStringLiteral("cuenta"));
    bool porPantalla = false;
    if (pedido || elegido.mPuntoVentaElectronico || grabar.mCpteElectronico) {
        const QString de = Cfg(QStringLiteral("email_de")).trimmed();
        // Asked for, it goes without a sender setting: the send window's account sends it.
        if (de.isEmpty() && !pedido) return;
        FrmEnviar& enviar = gFrmEnviar();
        enviar.MostrarAntes = true;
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
                             QLatin1Char(' ') + id);
        porPantalla = true;
        enviar.VerificaeMail(cuenta, tc, id, porPantalla, true);
        return;
    }
    gFrmEnviar().VerificaeMail(cuenta, tc, id, porPantalla, false);
}
