#include "entry/records/ImpresionCpte.h"

#include <QLabel>
#include <QToolBar>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/records/ClaveAutorizacion.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/Suplentes.h"
#include "mail/FrmEnviar.h"
#include "platform/utilidades/Utilidades.h"
#include "pricing/clsTotales.h"
#include "printing/ImpresionComprobantes.h"
#include "routines/ModEmailsContacto.h"

namespace registros {

void ImprimirCpte(const QString& SucNroLetra, const QString& Sucursal, const QString& Numero, const QString& Letra) {
    suplentes::Anota(QStringLiteral("ImprimirCpte"), {SucNroLetra, Sucursal, Numero, Letra});
    FrmMvVentas* w = VentanaGrabando();
    if (!w) return;
    const auto detalle = [w](const QString& texto) {
        if (w->lblDetalle) w->lblDetalle->setText(texto);
    };
    // A printer or report that fails leaves the document saved and unprinted.
    try {
        if (!w->mPuntoVentaElectronico) {
            const bool fiscal = w->LblDestinoDefault &&
                                w->LblDestinoDefault->text().left(28).compare(
                                    QLatin1String("Destino: Controlador Fiscal:"), Qt::CaseInsensitive) == 0;
            const QString tc = w->TipoGrabar();
            if (!fiscal && w->TbarImp && w->ValorBoton(w->TbarImp, 1) == 1) {
                int lineas = Utilidades::ValorEntero(Cfg(QStringLiteral("LineasSeparacionCapitulos")));
                if (lineas == 0) lineas = 3;
                detalle(QStringLiteral("Impresion de Comprobante"));
                PreparaImpresionCpte(tc, SucNroLetra.mid(0, 4), SucNroLetra.mid(4, 8), SucNroLetra.mid(12, 1),
                                     QStringLiteral("0"), lineas);
                ImprimirComprobante(tc, SucNroLetra, QStringLiteral("0"));
                detalle(QStringLiteral("Finalizando Impresion de Comprobante"));
            }
            if (w->Totales().mImprimirRecibo) {
                long copias = Utilidades::ValorLargo(Cfg(QStringLiteral("CobranzasCopiasPorPagina")));
                if (copias < 1) copias = 1;
                long items = Utilidades::ValorLargo(Cfg(QStringLiteral("CobranzasItems")));
                if (items < 1) items = -1;
                detalle(QStringLiteral("Impresion de Recibo"));
                GeneraAuxiliarRecibo_PagoCobranza(QStringLiteral("CBCT"), Sucursal, Numero, Letra, copias, items);
                ImprimirComprobante(QStringLiteral("CBCT"), Sucursal + Numero + Letra, QStringLiteral("0"));
                detalle(QStringLiteral("Finalizando Impresion de Recibo"));
            }
        }
    } catch (...) {
    }
    detalle(QString());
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
    if (!mAlta) return;
    const QString tc = TipoGrabar();
    const QString cuenta = CampoSeguro(QStringLiteral("cuenta"));
    FrmEnviar& enviar = gFrmEnviar();
    if (mPuntoVentaElectronico || mCpteElectronico) {
        const QString de = Cfg(QStringLiteral("email_de")).trimmed();
        if (de.isEmpty()) return;
        enviar.MostrarAntes = true;
        enviar.De = de;
        DB_Dll& db = gDB();
        Recordset rs;
        if (db.ExisteEnTabla(QStringLiteral("ta_usuarios"), db.gUsuario, QStringLiteral("nombre"), &rs, 8, QString(), true)) {
            const QString propio = rs.Texto(QStringLiteral("Email_Nombre")).trimmed();
            if (!propio.isEmpty()) enviar.De = propio;
        }
        db.CierraRecordset(rs);
        enviar.Para = ObtieneEmailsContacto(tc, cuenta);
        enviar.Asunto = Utilidades::ValorCampoTexto(db.DatosTabla(QStringLiteral("v_ta_cpte"), tc, QStringLiteral("Descripcion"),
                                                                  QStringLiteral("Codigo"), 8, QString(), true, false)) +
                        QLatin1Char(' ') + id;
        enviar.VerificaeMail(cuenta, tc, id, true, true);
        return;
    }
    enviar.VerificaeMail(cuenta, tc, id, false, false);
}
