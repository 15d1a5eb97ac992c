/*
 * Drives a save and supplies the checks and SQL it needs around it. Grabar runs the caller's steps
 * in order and repeats the save for as long as the state's mReintentaGrabar is raised, up to a
 * limit. The checks answer with a text or with their own box; the two Sql functions only prepare
 * statements, one adding to the caller's list and the other returning its text. Results that
 * outlive a call are left in the EstadoGrabacion of the document.
 */
#include "entry/save/Conductor.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/document/FuenteGrabacion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModSentenciasSQL.h"
#include "access/ScriptsTransaccion.h"
#include "access/ModValores.h"
#include "routines/ModDepositos.h"

namespace conductor {
namespace {
QString Texto(const QString& v) { return gDB().SQLValue(v, QStringLiteral("'")); }
}  // namespace

bool ValidacionesPrevias(FuenteGrabacion& f, QString& Mensaje) {
    const QString depositoCabecera = f.Campo(QStringLiteral("IDDEPOSITO"));
    const QString motivo = f.MotivoStock();
    const QString deposito = Cfg(QStringLiteral("DEPOSITODEFAULT"));
    Mensaje.clear();
    // Each check below overwrites Mensaje, so when several fail the last one is the reason
    // returned.
    if (depositoCabecera.isEmpty() && deposito.trimmed().isEmpty())
        Mensaje = QStringLiteral("Debe configurar el Deposito por Omision");
    if (motivo.trimmed().isEmpty()) Mensaje = QStringLiteral("Debe configurar el Motivo de Stock por Omision");
    // The default warehouse must exist even when the header names another; failing that, a
    // warehouse found for the logged-in user is enough to pass.
    if (!gDB().ExisteEnTabla(QStringLiteral("@Admin_V_TA_DEPOSITO"), deposito, QStringLiteral("IdDeposito"))) {
        if (ObtieneDepositoUsuario(gUsuarioLogeado, false).isEmpty())
            Mensaje = QStringLiteral("Debe dar de Alta el Deposito ") + Cfg(QStringLiteral("DepositoDefault")) +
                      QStringLiteral(" Desde Tablas");
    }
    // Quotes are taken out of the motive first, since the lookup needs the bare code.
    if (!gDB().ExisteEnTabla(QStringLiteral("V_TA_MOTIVOSTOCK"),
                             Utilidades::QuitaCaracteres(motivo, QStringLiteral("'")).trimmed(),
                             QStringLiteral("IdMotivoStock")))
        Mensaje = QStringLiteral("Debe dar de Alta el Motivo de Stock ") + motivo + QStringLiteral(" Desde Tablas");
    return Mensaje.isEmpty();
}

bool ValidaCondCpraFinal(FuenteGrabacion& f, const QString& TC, const QString& CondVta, bool& HayError) {
    const QVariant dias = gDB().DatosTabla(QStringLiteral("V_TA_Cpra_Vta"), CondVta, QStringLiteral("CantidadDias"),
                                           QStringLiteral("IdCond_Cpra_Vta"), 8, QString(), true, false);
    // Only a condition of zero days goes on to need payment lines; an empty text counts as zero
    // too.
    if (vb::Val(Utilidades::ValorCampoTexto(dias)) != 0) return true;
    if (f.Totales().mTienePagos) return true;
    for (const char* t : {"RM", "NP", "PR", "NC", "NCFP", "REC"})
        if (EsCodigoRecortado(TC, t)) return true;
    if (f.Campo(QStringLiteral("AP_SUCURSAL")).trimmed() == u"9999" && EsCodigoRecortado(f.LblTC(), "RM")) return true;
    if (f.Estado().grabar.mCpteGenerado && gMaderera) return true;
    dlg::MsgBox(QStringLiteral("Segun condición de venta informada, deberá Ingresar los Medios de Pago"),
                dlg::vbInformation, QStringLiteral("Atención"));
    HayError = true;
    return false;
}

void SqlAplicaCptesResumidos(FuenteGrabacion& f, ListaDeSentencias& lista, const QString& TC,
                             const QString& SucNroLetra) {
    FlexGrid* g = f.Grilla(3);
    QString origen = f.LblTC().trimmed().toUpper();
    // The stored documents carry the two-letter type, so "RMS" is looked up, applied and closed as
    // "RM".
    if (origen == u"RMS" || origen == u"OTS" || origen == u"PRS") origen = origen.left(2);
    const QString cuenta = f.Campo(QStringLiteral("CUENTA")).trimmed();
    for (int i = 1; i < g->Rows(); ++i) {
        const QString marca = g->TextMatrix(i, ColOtro::TipoOrigen).trimmed().toUpper();
        if (marca != u"PRS" && marca != u"OTS" && marca != u"RMS") continue;
        const QString claves = g->TextMatrix(i, ColOtro::Detalle);
        for (int p = 0; p + 13 <= claves.size(); p += 14) {
            const QString clave = claves.mid(p, 13);
            // The row applies the origin's whole amount, read from V_MV_CPTE by key and type, not
            // the amount of the line that summarises it.
            const QString importe = gDB()
                                        .DatosTabla(QStringLiteral("V_MV_CPTE"), clave, QStringLiteral("IMPORTE"),
                                                    QStringLiteral("IDCOMPROBANTE"), 8,
                                                    QStringLiteral("TC = ") + Texto(Utilidades::AjustaLargo(origen, 4)),
                                                    true, true)
                                        .toString();
            lista.Crece();
            // A key splits by position: 000100001234A gives branch 0001, number 00001234 and
            // letter A. SucNroLetra is cut the same way, so both must have the full 13 characters.
            lista.Guarda(QStringLiteral("INSERT INTO MV_APLICACION "
                                        "(CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,"
                                        "LETRA_ORIGEN,IMPORTE,IDCOMPROBANTE,IDCOMPROBANTE_ORIGEN) VALUES (") +
                         QStringList{Texto(cuenta), Texto(Utilidades::AjustaLargo(TC, 4)), Texto(SucNroLetra.mid(0, 4)),
                                     Texto(SucNroLetra.mid(4, 8)), Texto(SucNroLetra.mid(12, 1)),
                                     Texto(Utilidades::AjustaLargo(origen, 4)), Texto(clave.mid(0, 4)),
                                     Texto(clave.mid(4, 8)), Texto(clave.mid(12, 1)),
                                     gDB().SQLValue(importe, QStringLiteral("@")), Texto(SucNroLetra), Texto(clave)}
                             .join(QLatin1Char(',')) +
                         QLatin1Char(')'));
            lista.Crece();
            // A PR or OT is closed when it goes into an RM, and an RM when it goes into an FC.
            // Other pairs, such as a PR into an FC, get the application row alone.
            if (((origen == u"PR" || origen == u"OT") && EsCodigoRecortado(TC, "RM")) || (origen == u"RM" && EsCodigoRecortado(TC, "FC"))) {
                lista.Crece();
                lista.GuardaContada(QStringLiteral("UPDATE V_MV_CPTE SET FechaFinalizacion = ") +
                             gDB().SQLValue(ObtieneFechaServidor()) + QStringLiteral(", finalizada = 1 where tc = ") +
                             Texto(origen) + QStringLiteral(" and idcomprobante = ") + Texto(clave));
                lista.Crece();
            }
        }
    }
}

QString SqlMarcaMutualesFacturadas(FuenteGrabacion& f, const QString& Factura) {
    FlexGrid* g = f.Grilla(3);
    QStringList ids;
    for (int i = 1; i < g->Rows(); ++i)
        if (EsCodigoRecortado(g->TextMatrix(i, ColOtro::TipoOrigen), "Mutual")) {
            const QString id = g->TextMatrix(i, ColOtro::IdBono).trimmed();
            // The identifier goes unquoted into the statement: only a whole number may.
            bool numero = false;
            id.toLongLong(&numero);
            if (numero) ids << id;
        }
    if (ids.isEmpty()) return QString();
    // Raised only when there is at least one charge to mark; nothing here lowers it.
    f.Estado().mFacturaMutuales = true;
    // Identifiers 12 and 15 give "where ID =12 or ID =15".
    return QStringLiteral("UPDATE V_MV_MUTUALES SET FACTURA=") + Texto(Factura) + QStringLiteral("  where ID =") +
           ids.join(QStringLiteral(" or ID ="));
}

QString TextoNumeracionDuplicada() {
    return QStringLiteral("Se ha detectado la numeracion duplicada!") + QStringLiteral("\r\n") +
           QStringLiteral("Cambie la misma y vuelva a intentarlo!");
}

// valida, totaliza and renumera may be left empty, but graba is called without a test and must be
// set. A stop in valida returns false before anything is totalled or saved, with mHayError still
// false unless valida raised it.
bool Grabar(FuenteGrabacion& f, const PasosGrabar& pasos) {
    EstadoGrabacion& e = f.Estado();
    e.mHayError = false;
    if (pasos.valida && !pasos.valida()) return false;
    if (pasos.totaliza) pasos.totaliza();
    e.grabar.mReintentaGrabar = false;
    pasos.graba();
    // graba asks for another attempt by raising mReintentaGrabar, which is lowered before each run
    // so that an old request is not taken for a new one. If every number is taken, graba runs six
    // times: the first attempt and five retries. The sixth pass of the loop shows the box and
    // gives up.
    for (int intentos = 0; e.grabar.mReintentaGrabar;) {
        ++intentos;
        if (intentos > 5) {
            dlg::MsgBox(TextoNumeracionDuplicada(), dlg::vbOKOnly, QStringLiteral("Atención"));
            e.grabar.mReintentaGrabar = false;
            e.mHayError = true;
            return false;
        }
        // The mark belongs to the number being dropped, so it is cleared before a new one is
        // assigned.
        e.mNumeroAutorizado = false;
        if (pasos.renumera) pasos.renumera();
        e.grabar.mReintentaGrabar = false;
        // The failed attempt's error is cleared too; otherwise a retry that succeeds would still
        // return false below.
        e.mHayError = false;
        pasos.graba();
    }
    return !e.mHayError;
}

}  // namespace conductor
