/*
 * Builds the statements that save a document: the INSERT of its header row into V_MV_CPTE, then
 * the updates and links that go with it. Column names and ready-made SQL literals gather in one
 * list, taken from the document's fields, totals and state, and become a single INSERT; the later
 * statements follow it in the caller's list. Early steps decide later ones: the shortened source
 * code and the trip flag settle which statements are added. The save state is also changed on the
 * way, so the call does more than read it.
 */
#include "entry/records/ActualizaDetalleComprobante.h"

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "entry/records/Viaje.h"
#include "entry/document/FuenteGrabacion.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModSentenciasSQL.h"

namespace {
QString Texto(const QString& v) { return gDB().SQLValue(v, QStringLiteral("'")); }
QString Numero(const QString& v) { return gDB().SQLValue(v, QStringLiteral("@")); }
QString Moneda(Currency c) { return c.ToString(); }
QString NumeroDoble(double d) { return gDB().SQLValue(d, QString()); }
// A date text as the engine's date literal; Null when it reads as no date.
QString FechaLiteral(const QString& texto) {
    const QDateTime d = vb::CDate(texto.trimmed());
    return d.isValid() ? gDB().SQLValue(d) : QStringLiteral("Null");
}
// Blank codes go in as Null rather than as an empty code; the trim comes first so that a code of
// spaces counts as blank.
QString CodigoONull(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? QStringLiteral("Null") : Texto(Utilidades::AjustaLargo(t, 4));
}
// One character for one: the length does not change, which the delivery place, cut at position 100
// afterwards, relies on. L'AQUILA becomes L AQUILA.
QString SinApostrofes(QString t) { return t.replace(QLatin1Char('\''), QLatin1Char(' ')); }
}  // namespace

// The name lives in a function static and is returned by reference, so a caller can change it for
// the whole process; ReiniciaGrabacion puts the default back.
QString& ProgramaFacturacionAutomatica() {
    static QString nombre = QStringLiteral("FacturacionAutomatica");
    return nombre;
}

void ReiniciaGrabacion() { ProgramaFacturacionAutomatica() = QStringLiteral("FacturacionAutomatica"); }

void ActualizaDetalleComprobante(FuenteGrabacion& f, ListaDeSentencias& lista, const QString& TC,
                                 const QString& SucNroLetra, const QString& CondIVA, const QString& CondVta,
                                 const QString& AP_SucNroLetra, QString AP_TC, Currency Cotiza, bool DescargaStock,
                                 bool EnComodato, bool LlamadaRecibo) {
    EstadoGrabacion& e = f.Estado();
    clsTotales& t = f.Totales();
    const auto campo = [&](const char* c) { return f.Campo(QString::fromLatin1(c)); };
    QList<CampoSQL> fila;
    // The literal goes into the statement as it is, so it must already be SQL text: quoted, a
    // number or Null.
    const auto agrega = [&](const char* columna, const QString& literal) {
        fila.append({QString::fromLatin1(columna), literal});
    };

    // A date that does not read as one stops the save: it never goes in as a text.
    const QDateTime fecha = vb::CDate(campo("FECHA").trimmed());
    // Thrown before anything is added to lista or changed in the save state, so a failed call
    // leaves both as they were.
    if (!fecha.isValid())
        throw ExcepcionBD(ErrorPropio(errbd::kErrorComando,
                                      QStringLiteral("La fecha del comprobante no es válida: ") + campo("FECHA"), 0));
    agrega("Fecha", gDB().SQLValue(fecha));

    const QString ap = AP_TC.trimmed().toUpper();
    // These three codes lose their last letter, RMS giving RM; the short form is stored as
    // TCOrigen and tested against NP below. AP_TC is a copy, so the caller's code does not change.
    // Other codes keep the case they came in.
    if (ap == u"RMS" || ap == u"OTS" || ap == u"PRS") AP_TC = ap.left(2);
    bool ViajeInformado = false;

    // Delivery trip.
    const int v = f.ChkReparto();
    const bool esRM = EsCodigoRecortado(TC, "RM");
    // A ticked trip box counts only when stock is discharged or the document is an RM; otherwise
    // the column takes mIdRepartoOrigen, and only if mPideNroReparto is set.
    if (v != 0 && (DescargaStock || esRM)) {
        const bool factura = EsCodigoRecortado(TC, "FC") || EsCodigoRecortado(TC, "TK") || EsCodigoRecortado(TC, "TKFC") || EsCodigoRecortado(TC, "FP");
        if (!(f.RepartoDelOrigen() && factura)) {
            // The 13 characters are branch (4), number (8) and letter (1), cut at those places
            // further down. Only this case sets ViajeInformado, which later adds the trip's
            // MV_APLICACION row.
            if (e.mIdRepartoOrigen == 0 && e.documento.mPideNroReparto && f.TxtReparto().trimmed().size() == 13) {
                agrega("IdReparto", QStringLiteral("-2"));
                ViajeInformado = true;
            } else {
                agrega("IdReparto", QStringLiteral("-1"));
            }
        }
    } else if (e.documento.mPideNroReparto) {
        agrega("IdReparto", QString::number(e.mIdRepartoOrigen));
    }

    agrega("Chofer", Texto(Utilidades::AjustaLargo(e.documento.mChofer, 4)));
    agrega("FechaEstFin", FechaLiteral(f.LblDescVencimiento()));
    agrega("Recomendado_por", Texto(campo("recomendado_por").trimmed()));
    agrega("TC", Texto(TC));
    agrega("IdComprobante", Texto(SucNroLetra));
    agrega("IdComplemento", Texto(QStringLiteral("0")));
    agrega("Cuenta", Texto(campo("CUENTA").trimmed()));
    agrega("SucursalCuenta", Numero(campo("SucursalCuenta").trimmed()));
    agrega("Nombre", Texto(campo("NOMBRE").trimmed()));
    agrega("DOMICILIO", Texto(SinApostrofes(campo("DOMICILIO").trimmed().left(50))));
    agrega("Localidad", Texto(campo("LOCALIDAD").trimmed()));
    agrega("CodigoPostal", Texto(campo("CODIGOPOSTAL").trimmed().left(7)));
    agrega("IDPROVINCIA", Texto(Utilidades::AjustaLargo(campo("IDPROVINCIA").trimmed(), 4)));
    agrega("Observaciones", Texto(campo("CONCEPTO").trimmed()));
    agrega("TELEFONO", Texto(campo("TELEFONO").trimmed()));
    agrega("DOCUMENTOTIPO", Texto(Utilidades::AjustaLargo(campo("DOCUMENTOTIPO").trimmed(), 4)));
    agrega("DOCUMENTONUMERO", Texto(campo("DOCUMENTONUMERO").trimmed()));
    agrega("CondicionIva", Texto(Utilidades::AjustaLargo(CondIVA.trimmed(), 4)));
    agrega("IDCOND_CPRA_VTA", Texto(Utilidades::AjustaLargo(CondVta.trimmed(), 4)));
    agrega("ClasePrecio", NumeroDoble(vb::Val(campo("CLASEPR"))));
    agrega("idmotivocpravta", Texto(Utilidades::AjustaLargo(campo("IdMotivoVta").trimmed(), 4)));
    agrega("IdVendedor", CodigoONull(campo("IdVendedor")));
    agrega("IdDeposito", CodigoONull(campo("IdDeposito")));
    agrega("IdLista", CodigoONull(campo("IdLista")));
    if (!AP_SucNroLetra.trimmed().isEmpty()) {
        agrega("TCOrigen", Texto(AP_TC));
        agrega("ComprobanteOrigen", Texto(AP_SucNroLetra));
    }
    agrega("ImporteServicios", Moneda(t.mServiciosSinIVA));
    agrega("ImporteInsumos", Moneda(t.mRepuestosSinIVA));
    agrega("ImporteOtrosConceptos", Moneda(t.mOtrosSinIVA));
    agrega("Importe", Moneda(t.mTotal));
    // The three net amounts added: services 100, supplies 50 and others 10 give 160.
    agrega("Importe_S_IVA", Moneda(t.mServiciosSinIVA + t.mRepuestosSinIVA + t.mOtrosSinIVA));
    agrega("AlicIva", Numero(t.mAlicIVA));
    agrega("ImporteIVA", Moneda(t.mImporteIVA));
    agrega("AlicIvaRec", Numero(t.mAlicIVARec));
    agrega("ImporteIVARec", Moneda(t.mImporteIVARec));
    agrega("AlicIva2", Numero(t.mAlicIVA2));
    agrega("ImporteIVA2", Moneda(t.mImporteIVA2));
    agrega("importeImpuestosInternos", Moneda(t.mImpuestoInterno));
    agrega("ITC", Moneda(t.mImpuestoITC));
    agrega("NetoGravado", Moneda(t.mNetoGravado));
    agrega("NetoNoGravado", Moneda(t.mNetoNoGravado));
    agrega("PorcRecargo", gDB().SQLValue(t.MPorcRecargo, QStringLiteral("@")));
    // The column numbers run one ahead of the members: PorcDescuento1 comes from mDescuento,
    // PorcDescuento2 from mDescuento1, and so on up to PorcDescuento4 from mDescuento3.
    const struct {
        const char* porc;
        const char* imp;
        double p;
        Currency i;
    } descuentos[] = {{"PorcDescuento1", "ImpDescuento1", t.mDescuento, t.mImporteDescuento},
                      {"PorcDescuento2", "ImpDescuento2", t.mDescuento1, t.mImporteDescuento1},
                      {"PorcDescuento3", "ImpDescuento3", t.mDescuento2, t.mImporteDescuento2},
                      {"PorcDescuento4", "ImpDescuento4", t.mDescuento3, t.mImporteDescuento3}};
    // A discount of 0 leaves out both its columns; the test is on the percentage, so an amount
    // with no percentage is not written.
    for (const auto& d : descuentos)
        if (d.p != 0) {
            agrega(d.porc, gDB().SQLValue(d.p, QStringLiteral("@")));
            agrega(d.imp, Moneda(d.i));
        }
    // Only exactly 1 is a yes; 0, 2 or -1 all give 0.
    const auto marca = [](int valor) { return valor == 1 ? QStringLiteral("1") : QStringLiteral("0"); };
    agrega("ExentoIvaServicios", marca(f.ChkServiciosExentos()));
    agrega("ExentoIvaArticulos", marca(f.ChkInsumosExentos()));
    agrega("ExentoIvaOtros", marca(f.ChkOtrosExentos()));
    agrega("Impreso", marca(f.TbarImpBoton1()));
    agrega("Devoluciones", NumeroDoble(Utilidades::ValorDoble(campo("Devoluciones"))));
    agrega("NroComprobanteAsociado", Texto(campo("NroComprobanteAsociado")));
    agrega("Anticipo", e.mFacturaAnticipo ? QStringLiteral("1") : QStringLiteral("0"));
    agrega("ImpAnticipo", Moneda(t.mImporteFCAnticipo));
    agrega("NroAnticipo", Texto(e.mFCAnticipo));
    agrega("RETGAN_Importe", QStringLiteral("0"));
    agrega("RETIBR_Importe", Moneda(t.mPercepcionIBrutos));
    agrega("RETIVA_Importe", Moneda(t.mPercepcionIVA));
    if (f.CmbMonedaVisible()) {
        agrega("Moneda", Texto(Utilidades::AjustaLargo(e.mMonedaCpte, 4)));
        agrega("Cotizacion", Moneda(Cotiza));
    }
    agrega("M3", Moneda(t.mTotalM3));
    agrega("BL", Moneda(t.mTotalBL));
    agrega("KG", Moneda(t.mTotalKG));
    // Estimated delivery: the document date unless a date was given.
    if (e.documento.mFechaEntrega.isEmpty() || !vb::CDate(e.documento.mFechaEntrega.trimmed()).isValid())
        e.documento.mFechaEntrega = vb::Format(fecha, vb::FormatoFechaCorta());
    if (!EsCodigoRecortado(TC, "PR")) agrega("FechaEstInicio", FechaLiteral(e.documento.mFechaEntrega));
    // Carrier and delivery place.
    if (e.documento.mTransporte.size() >= 100) {
        // A carrier taken over from a loaded document: its name in 100 characters, then its address.
        agrega("TRANSPORTE_NOMBRE", Texto(SinApostrofes(e.documento.mTransporte.mid(0, 100))));
        // A text of exactly 100 characters gives an empty address here; characters past 200 are
        // dropped.
        agrega("TRANSPORTE_DOMICILIO", Texto(SinApostrofes(e.documento.mTransporte.mid(100, 100))));
    } else if (!e.documento.mTransporte.trimmed().isEmpty()) {
        // Shorter text is taken as a supplier code. It is saved even if VT_PROVEEDORES has no such
        // code; then name and address are left out.
        agrega("TRANSPORTE", Texto(e.documento.mTransporte));
        Recordset rs;
        if (gDB().ExisteEnTabla(QStringLiteral("VT_PROVEEDORES"), e.documento.mTransporte, QStringLiteral("CODIGO"), &rs)) {
            const auto valor = [&](const char* c) { return rs.Campo(QString::fromLatin1(c)).toString(); };
            agrega("TRANSPORTE_NOMBRE", Texto(SinApostrofes(valor("razon_social"))));
            const QString domicilio = valor("Calle").trimmed() + QLatin1Char(' ') + valor("Numero").trimmed() +
                                      QStringLiteral("  ") + valor("Localidad").trimmed();
            agrega("TRANSPORTE_DOMICILIO", Texto(SinApostrofes(domicilio.left(100))));
        }
        gDB().CierraRecordset(rs);
    } else {
        // With no carrier, the delivery place uses the carrier's two columns, 100 characters each.
        // The cleaned text stays in the save state.
        e.documento.mLugarEntrega = SinApostrofes(e.documento.mLugarEntrega);
        agrega("TRANSPORTE_NOMBRE", Texto(e.documento.mLugarEntrega.mid(0, 100)));
        agrega("TRANSPORTE_DOMICILIO", Texto(e.documento.mLugarEntrega.mid(100, 100)));
    }
    agrega("IDPALM", Texto(e.grabar.mZonaEntrega));
    const QString destino = e.gUnegocioDestino.trimmed();
    agrega("UNEGOCIO_DESTINO", Texto(Utilidades::AjustaLargo(destino.isEmpty() ? gUnegocio : destino, 4)));
    agrega("USUARIO", Texto(gUsuarioLogeado));
    agrega("UNEGOCIO", Texto(Utilidades::AjustaLargo(gUnegocio, 4)));
    // SucNroLetra is read by position: 000100000123A gives 0001, 00000123 and A, so it must come
    // padded to 13 characters.
    agrega("SUCURSAL", Texto(SucNroLetra.mid(0, 4)));
    agrega("NUMERO", Texto(SucNroLetra.mid(4, 8)));
    agrega("LETRA", Texto(SucNroLetra.mid(12, 1)));
    agrega("EnComodato", EnComodato ? QStringLiteral("1") : QStringLiteral("0"));
    // Written only when set; otherwise the column is absent from the INSERT and the table decides
    // its value.
    if (e.documento.mBloqueada) agrega("BLOQUEADA", QStringLiteral("1"));
    if (e.modo.mDevolucionComodato) agrega("FINALIZADA", QStringLiteral("1"));
    if (e.modo.mDevolucionProveedores) agrega("Complementario", QStringLiteral("1"));
    if (e.ajustes.mNPSinAprobar) agrega("APROBADO", QStringLiteral("1"));
    agrega("AdicionalDMD", Texto(campo("ADICIONALDMD")));
    agrega("FechaHora_Grabacion", gDB().SQLValue(ObtieneFechaServidor()));

    QString sentencia = QStringLiteral("INSERT INTO V_MV_CPTE ");
    ArmaValuesSQL(sentencia, fila, true);
    // The header INSERT enters the list before the statements below, some of which tie other rows
    // to this document, so keep it first.
    lista.Guarda(QString());
    lista.Crece();
    lista.Guarda(sentencia);
    lista.Crece();

    // ---- the statements after the header row ----
    if (t.mImporteFCAnticipo > Currency{}) {
        lista.Guarda(QString());
        lista.Crece();
        lista.Guarda(QStringLiteral("Update V_MV_Cpte Set Anticipo = 2 where TC = 'FC' and IdComprobante = ") +
                     Texto(e.mFCAnticipo));
        lista.Crece();
    }
    if (e.mRemitoTransporte) conductor::ActualizaViaje(f, lista, TC, SucNroLetra);
    // When LlamadaRecibo is set the trip link is skipped, though the header row above already has
    // its IdReparto.
    if (ViajeInformado && !LlamadaRecibo) {
        const QString tipo = f.FNTC();
        lista.Crece();
        lista.Guarda(QStringLiteral("DELETE FROM MV_APLICACION WHERE TC='VJ' AND TCO_ORIGEN=") + Texto(tipo) +
                     QStringLiteral(" AND IDCOMPROBANTE=") + Texto(SucNroLetra));
        lista.Crece();
        lista.Crece();
        const QString viaje = f.TxtReparto();
        // Twelve values for thirteen columns: 'VJ' is put in after the first one when the text is
        // joined, so the order here must follow the column list with TC left out. Branch and
        // number are padded, 3 becoming 0003 and 123 becoming 00000123.
        const QStringList valores = {Texto(campo("CUENTA")),
                                     Texto(viaje.mid(0, 4)),
                                     Texto(viaje.mid(4, 8)),
                                     Texto(viaje.mid(12, 1)),
                                     Texto(tipo),
                                     Texto(vb::Format(vb::Val(campo("SUCURSAL")), QStringLiteral("0000"))),
                                     Texto(vb::Format(vb::Val(campo("NUMERO")), QStringLiteral("00000000"))),
                                     Texto(campo("LETRA")),
                                     Moneda(t.mTotal),
                                     Texto(viaje),
                                     Texto(SucNroLetra),
                                     Texto(QStringLiteral("0"))};
        lista.Guarda(QStringLiteral(" insert into mv_APLICACION (CUENTA,TC , SUCURSAL, NUMERO, LETRA,  TCO_ORIGEN, "
                                    "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
                                    "IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN)values(") +
                     valores.first() + QStringLiteral(", 'VJ' ") + QStringLiteral(" , ") +
                     valores.mid(1).join(QStringLiteral(" , ")) + QStringLiteral(") "));
        lista.Crece();
    }
    // Runs only when the program's file name is the one set for automatic invoicing, whatever its
    // case. It dates the account's last movement and adds 1 to the last instalment of its detail
    // rows, so saving the statements twice would count two.
    if (!LlamadaRecibo &&
        identidad::NombreArchivoPrograma().compare(ProgramaFacturacionAutomatica(), Qt::CaseInsensitive) == 0) {
        lista.Crece();
        lista.Guarda(QStringLiteral("UPDATE MA_CUENTAS_AUTOCPTES SET FECHAULTMOV=") + FechaLiteral(campo("FECHA")) +
                     QStringLiteral(" WHERE CUENTA=") + Texto(campo("CUENTA")));
        lista.Crece();
        lista.Crece();
        lista.Guarda(QStringLiteral("UPDATE MA_CUENTAS_AUTOCPTESDET SET NROULTIMACUOTA =NROULTIMACUOTA + 1 WHERE CUENTA=") +
                     Texto(campo("CUENTA")) + QStringLiteral(" AND CUOTAS > 0"));
        lista.Crece();
    }
    // Has to come before the test below: with mQuedanPendientes cleared, the source order's
    // closing UPDATE is not added.
    if (gMaderera) {
        e.grabar.mQuedanPendientes = false;
        e.grabar.mFinalizaPedido = true;
    }
    // The source order is closed inside the save's transaction, with the rest of the document.
    if (AP_TC.compare(QLatin1String("NP"), Qt::CaseInsensitive) == 0 && e.grabar.mQuedanPendientes &&
        e.grabar.mFinalizaPedido) {
        lista.Crece();
        lista.Guarda(QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1, FECHAFINALIZACION = ") +
                     gDB().SQLValue(ObtieneFechaServidor()) + QStringLiteral(" WHERE TC = 'NP' AND IDCOMPROBANTE = ") +
                     Texto(AP_SucNroLetra));
        lista.Crece();
    }
    // A second way to link a trip, from mViaje instead of the typed number, and not held back by
    // LlamadaRecibo.
    if (!e.mViaje.trimmed().isEmpty()) {
        const QString& vj = e.mViaje;
        // Same layout as the earlier trip row, with 'VJ' added after the first value, but the
        // amount is 0 and the document's parts are cut from SucNroLetra rather than read from the
        // fields.
        const QStringList valores = {Texto(campo("CUENTA").trimmed()), Texto(vj.mid(0, 4)), Texto(vj.mid(4, 8)),
                                     Texto(vj.mid(12, 1)), Texto(TC), Texto(SucNroLetra.mid(0, 4)),
                                     Texto(SucNroLetra.mid(4, 8)), Texto(SucNroLetra.mid(12, 1)), QStringLiteral("0"),
                                     Texto(vj), Texto(SucNroLetra), Texto(QStringLiteral("0"))};
        lista.Crece();
        lista.Guarda(QStringLiteral("\r INSERT INTO MV_APLICACION (CUENTA,TC , SUCURSAL, NUMERO, LETRA,  TCO_ORIGEN, "
                                    "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
                                    "IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN)values(") +
                     valores.first() + QStringLiteral(", 'VJ' ") + QStringLiteral(" , ") +
                     valores.mid(1).join(QStringLiteral(" , ")) + QStringLiteral(") "));
        lista.Crece();
    }
}
