// The receipt of a document paid at the counter: its own number, its ledger entry (customer,
// each payment line, discount), its application to the document and its header row, all in
// the document's statement list.
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/save/ReciboCobranza.h"
#include "entry/document/FuenteGrabacion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "ledger/posting/ContextoNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include "lines/FlexGrid.h"
#include "payment/means/FrmDatosTarjeta.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModTablas.h"

namespace {
const QChar kCR(13);
QString Importe(const Currency& c) { return vb::CStr(c); }
const QString kSinCuentaCheques = QStringLiteral(
    "No se ha informado la Cuenta Caja Cheques de 3ros., corrija esto desde configuración y vuelva a intentarlo");
const QString kSinBanco = QStringLiteral("No se ha informado el Codigo de Banco, corrijalo y vuelva a grabar");

// The account code of the payment account whose optional code is `codigo`.
QString CuentaDeCodigo(const QString& codigo) {
    Recordset rs;
    if (!BuscaEnTabla(QStringLiteral("ma_cuentas"), codigo, QStringLiteral("CodigoOpcional"), &rs, 8)) return QString();
    return Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("codigo"))).trimmed();
}
}  // namespace

bool SeccionesAsiento::PreparaRecibo() {
    v_.TC = Utilidades::AjustaLargo(ObtieneTCNumeracion(v_.TC).trimmed(), 4);
    if (!ventana_.Estado().mCpteContado) SqlUltimoNroNCPE.clear();
    if (!totales_.mTienePagos) return true;
    DetalleAsientoRecibo.clear();
    ventana_.FijaCampo(QStringLiteral("CONCEPTO"), QStringLiteral("Cob.") + v_.TC + QLatin1Char(' ') + v_.SucNroLetra);
    if (!GeneraReciboCobranza()) return false;
    return BalanceRecibo();
}

bool SeccionesAsiento::BalanceRecibo() {
    const Currency diferencia = v_.TotalDebe.Menos(v_.TotalHaber);
    const Currency absoluta = diferencia < Currency() ? -diferencia : diferencia;
    if (absoluta <= Currency::DesdeCrudo(2000)) return true;
    return Para(QStringLiteral("Atencion el asiento de cobranza no Balancea Verifique los datos ingresados!!!!") + kCR +
                DetalleAsientoRecibo);
}

QString SeccionesAsiento::UltimoNumeroRecibo(const QString& TC) {
    QString sql = QStringLiteral("SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_CPTE WHERE TC = ") + gDB().SQLValue(TC) +
                  QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE, 1, 4)= ") + gDB().SQLValue(AstSucursal) +
                  QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE, 13, 1) = ") + gDB().SQLValue(AstLetra);
    Recordset rs;
    gDB().AbrirRecordset(sql, rs);
    const QVariant ultimo = rs.Bof() ? QVariant() : rs.Campo(QStringLiteral("ULTIMO"));
    if (!ultimo.isValid() || ultimo.isNull()) return QStringLiteral("00000001");
    return QStringLiteral("%1").arg(static_cast<long long>(vb::Val(ultimo.toString().mid(4, 8))) + 1, 8, 10, QLatin1Char('0'));
}

bool SeccionesAsiento::GeneraReciboCobranza() {
    clsTotales& t = totales_;
    // 1.
    AstPeriodo = QString::number(gPeriodo).trimmed();
    AstSecuencia = 0;
    auto claveDocumento = [this] {
        return (ventana_.Campo(QStringLiteral("SUCURSAL")) + ventana_.Campo(QStringLiteral("NUMERO")) +
                ventana_.Campo(QStringLiteral("LETRA")))
            .trimmed();
    };
    v_.SucNroLetra = claveDocumento();
    // 2.
    const bool proforma = IgualTexto(v_.TC.trimmed(), QStringLiteral("FP")) || IgualTexto(v_.TC.trimmed(), QStringLiteral("NCFP"));
    v_.TC = proforma ? QStringLiteral("CBFP") : QStringLiteral("CBCT");
    // 3.
    v_.FechaCpte = ventana_.Campo(QStringLiteral("FECHA"));
    AstLetra = ventana_.Campo(QStringLiteral("LETRA")).trimmed();
    // 4.
    CtaDescuento = Cfg(QStringLiteral("CuentaDesCuentosOtorgados"));
    v_.TotalDebe = Currency();
    v_.TotalHaber = Currency();
    const QString tipoDocumento = ventana_.FNTC();
    EsNotaCredito = IgualTexto(tipoDocumento, QStringLiteral("NC")) || IgualTexto(tipoDocumento, QStringLiteral("NCFP"));
    CuentasRetencionesCobroPago(CtaRetIVA, CtaRetIB, CtaRetGan, CtaDescuento, true);
    if (CtaDescuento.trimmed().isEmpty() && t.mTotalDescuentos != Currency())
        return Para(QStringLiteral("No se ha informado la cuenta para imputar los Descuentos, corrija esto desde "
                                   "configuración y vuelva a intentarlo"));
    if (CtaRetIVA.trimmed().isEmpty()) return Para(QStringLiteral("No se ha informado la Cuenta Retenciones Percepciones"));
    if (CtaRetIB.trimmed().isEmpty()) return Para(QStringLiteral("No se ha informado la Cuenta Retención Ingresos Brutos"));
    if (CtaRetGan.trimmed().isEmpty()) return Para(QStringLiteral("No se ha informado la Cuenta Retención de Ganancias"));
    // 5.
    AstTC = ObtieneTCEquivalente(v_.TC);
    if (AstTC.isEmpty())
        return Para(QStringLiteral("No se ha informado la equivalencia del Tipo de comprobante al sistema contable"));
    TipoRegRecibo = ObtieneTipoRegCont(AstTC);

    // 6. number: from its numbering row, moved past the receipts already stored or posted.
    QString tc = v_.TC;
    bool modifica = false;
    AstSucursal.clear();
    AstNroCpte.clear();
    Obtener_Nro_Comprobante(tc, AstSucursal, AstNroCpte, AstLetra, modifica, true, QString(), gUnegocio, false);
    const QString clave = AstSucursal + AstNroCpte + AstLetra;
    if (gDB().ExisteEnTabla(QStringLiteral("V_MV_CPTE"), clave, QStringLiteral("IdComprobante"), nullptr, 8,
                            QStringLiteral(" TC=") + gDB().SQLValue(v_.TC) + QStringLiteral(" AND IDCOMPROBANTE=") +
                                gDB().SQLValue(clave)))
        AstNroCpte = UltimoNumeroRecibo(v_.TC);
    QString existente;
    if (ExisteAsientoCpte(v_.TC, AstSucursal, AstNroCpte, AstLetra, existente, QString(), true))
        AstNroCpte = UltimoNumeroRecibo(v_.TC);
    // The numbering statements record the number finally used.
    QString siguiente = QLatin1Char(' ') + QString::number(static_cast<long long>(vb::Val(AstNroCpte)) + 1);
    SqlUltimoNroRecibo.clear();
    tc = v_.TC;
    GrabaUltimoNroCpte(tc, QStringLiteral("Ventas"), AstSucursal, siguiente, AstLetra, true, SqlUltimoNroRecibo, false, false);
    lista_.Agrega(SqlUltimoNroRecibo);

    // 7.
    if (TipoRegCont.isEmpty()) TipoRegCont = TipoRegRecibo;
    // 8.
    TotalCobrado = t.mTotalCobrado;
    const Currency cubierto = TotalCobrado.Mas(t.mTotalCreditos);
    if (cubierto != t.mTotalDebitos && t.mTotalDebitos > cubierto) {
        const int r = dlg::MsgBox(QStringLiteral("La suma de Debitos Supera el Total Cobrado, El sistema ajustará los Importes "
                                                 "a Aplicar, - Confirma???"),
                                  dlg::vbYesNo | dlg::vbInformation, QStringLiteral("Atención!"));
        if (r != dlg::vbYes) return Para(QStringLiteral("La suma de los Debitos supera el Total Cobrado!"));
    }
    // 9. entry number through the save's numbering; one above the sales entry in its register.
    const int mes = Mes();
    const bool mismoRegistro = IgualTexto(TipoRegRecibo, TipoRegCont);
    AstNroAsiento = numeracion_.TomaNroAsiento(mes, gPeriodo, TipoRegRecibo, mismoRegistro ? 1 : 0);
    if (!mismoRegistro) TipoRegCont = TipoRegRecibo;

    // 10. customer
    AstCabInformada = true;
    AstCuenta = v_.Cuenta;
    AstSucursalCuenta = QString::number(static_cast<long long>(vb::Val(ventana_.Campo(QStringLiteral("SucursalCuenta")))));
    AstDebeHaber = EsNotaCredito ? QStringLiteral("D") : QStringLiteral("H");
    AstImporte = TotalCobrado;
    DetalleAsientoRecibo += kCR + QStringLiteral("Cliente ") + AstCuenta + QStringLiteral("  ") + AstDebeHaber +
                            QLatin1Char(' ') + Importe(AstImporte);
    if (AstImporte > Currency()) AgregaRenglonAsiento();
    AstSucursalCuenta = QStringLiteral("0");

    // 11. payment lines
    if (FlexGrid* g = GrillaPagos()) {
        for (int f = 1; f < g->Rows(); ++f) {
            auto celda = [&](int c) { return g->TextMatrix(f, c).trimmed(); };
            AstIdBanco.clear();
            AstChPropio = false;
            AstClearing = 0;
            AstConTarjeta = false;
            AstTjNroSocio.clear();
            AstTjNroCupon.clear();
            AstTjCuotas.clear();
            AstTjAutorizo.clear();
            AstTjObservaciones.clear();
            // Each line carries its own bank data: a bank debit never takes a cheque's due date.
            AstNroCpteBancario.clear();
            AstVencimiento = QDate();
            v_.MonedaCpte = celda(16);
            v_.Cotiza = Utilidades::ValorMoneda(celda(17));
            if (v_.MonedaCpte.isEmpty()) {
                v_.MonedaCpte = QStringLiteral("   1");
                v_.Cotiza = Currency::DesdeEntero(1);
            }
            const QString codigo = celda(0);
            QString descripcion;
            AstCuenta.clear();
            if (EsCuentaEfectivoRetencion(codigo, descripcion, QString())) {
                AstCuenta = CuentaDeCodigo(codigo);
                if (AstCuenta.isEmpty())
                    return Para(QStringLiteral("No se ha informado la Cuenta Caja Efectivo, corrija esto desde configuración "
                                               "y vuelva a intentarlo"));
            } else if (EsCuentaCheques(codigo, descripcion, QString())) {
                AstCuenta = CuentaDeCodigo(codigo);
                if (AstCuenta.isEmpty()) return Para(kSinCuentaCheques);
                AstIdBanco = celda(2);
                if (AstIdBanco.isEmpty()) return Para(kSinBanco);
                AstClearing = static_cast<short>(vb::CInt(vb::Val(celda(8))));
                AstChPropio = IgualTexto(codigo, QStringLiteral("CH"));
                AstVencimiento = vb::CDate(celda(6)).date();
                AstNroCpteBancario = celda(4) + QLatin1Char('-') + celda(5);
            } else if (EsCuentaTarjeta(codigo, descripcion, QString())) {
                AstCuenta = CuentaDeCodigo(codigo);
                if (AstCuenta.isEmpty())
                    return Para(QStringLiteral("La Cuenta de Tarjeta de Credito no existe corrija esto y vuelva a intentarlo"));
                AstConTarjeta = true;
                // Only the masked form of a card number is ever stored.
                AstTjNroSocio = FrmDatosTarjeta::NumeroVisible(celda(9));
                AstTjNroCupon = celda(10);
                AstTjCuotas = celda(11);
                AstTjAutorizo = celda(12);
                AstTjObservaciones = celda(13);
                if (AstTjCuotas.isEmpty()) AstTjCuotas = QStringLiteral("1");
                if (AstTjNroSocio.isEmpty() || AstTjNroCupon.isEmpty() || AstTjAutorizo.isEmpty())
                    return Para(QStringLiteral("Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son "
                                               "Obligatorios, completelos y vuelva a intentarlo"));
            } else {
                QString cuenta, vacio;
                if (EsCuentaDebito(codigo, cuenta, QString(), vacio)) {
                    AstCuenta = gDB()
                                    .DatosTabla(QStringLiteral("ma_cuentas"), codigo, QStringLiteral("Codigo"),
                                                QStringLiteral("CodigoOpcional"))
                                    .toString()
                                    .trimmed();
                    if (AstCuenta.isEmpty()) return Para(kSinCuentaCheques);
                    AstIdBanco = celda(2);
                    if (AstIdBanco.isEmpty()) return Para(kSinBanco);
                    AstChPropio = IgualTexto(codigo, QStringLiteral("CH"));
                    AstNroCpteBancario = celda(4) + QLatin1Char('-') + celda(5);
                }
            }
            if (AstCuenta.trimmed().isEmpty() ||
                Utilidades::EstaEnLista(codigo, {QStringLiteral("CB"), QStringLiteral("NC"), QStringLiteral("NCFP")}))
                continue;
            // An amount that is not a number is refused, not read as 0.
            const QString textoImporte = celda(7);
            bool ok = textoImporte.isEmpty();
            const Currency importe = ok ? Currency() : vb::CCur(textoImporte, &ok);
            if (!ok)
                return Para(QStringLiteral("El importe del medio de pago ") + codigo + QStringLiteral(" no es válido: ") +
                            textoImporte);
            if (importe == Currency()) continue;
            const bool negativo = importe < Currency();
            AstImporte = negativo ? -importe : importe;
            AstDebeHaber = (negativo == EsNotaCredito) ? QStringLiteral("D") : QStringLiteral("H");
            DetalleAsientoRecibo += kCR + QStringLiteral("MP ") + AstCuenta + QStringLiteral("  ") + AstDebeHaber +
                                    QLatin1Char(' ') + Importe(AstImporte);
            AgregaRenglonAsiento();
        }
    }
    AstIdBanco.clear();
    AstConTarjeta = false;

    // 12. discount
    AstDebeHaber = QStringLiteral("D");
    AstCuenta = CtaDescuento;
    AstImporte = t.mTotalDescuentos;
    if (AstImporte > Currency()) AgregaRenglonAsiento();

    // 13. application: the receipt applies the document; a credit note applies the receipt.
    AplTCOrigen = tipoDocumento;
    AplSucursalOrigen = ventana_.Campo(QStringLiteral("SUCURSAL")).trimmed();
    AplNumeroOrigen = ventana_.Campo(QStringLiteral("NUMERO")).trimmed();
    AplLetraOrigen = ventana_.Campo(QStringLiteral("LETRA")).trimmed();
    AplImporte = t.mTotal;
    const bool cambia = IgualTexto(v_.TC, QStringLiteral("CBCT")) && IgualTexto(AplTCOrigen, QStringLiteral("NC"));
    auto intercambia = [this] {
        std::swap(v_.TC, AplTCOrigen);
        std::swap(AstSucursal, AplSucursalOrigen);
        std::swap(AstNroCpte, AplNumeroOrigen);
        std::swap(AstLetra, AplLetraOrigen);
    };
    if (cambia) intercambia();
    if (t.mTotal > t.mTotalCobrado) AplImporte = t.mTotalCobrado;
    AgregaAplicacionRecibo();
    if (cambia) intercambia();

    // 14. the receipt's header row
    v_.SucNroLetra = AstSucursal + AstNroCpte + AstLetra;
    if (ActualizaDetalleComprobante) ActualizaDetalleComprobante(lista_, v_.TC, v_.SucNroLetra);
    v_.SucNroLetra = claveDocumento();
    return true;
}
