// The sales ledger entry of a document that affects the customer's account, and its balance.
#include <QComboBox>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/records/ImpresionCpte.h"
#include "entry/save/AsientoVenta.h"
#include "entry/document/FuenteGrabacion.h"
#include "ledger/posting/ContextoNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include "payment/means/ModMediosDePago.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModTablas.h"

namespace {
const QChar kCR(13);
QString Importe(const Currency& c) { return vb::CStr(c); }
}  // namespace

void SeccionesAsiento::Traza(const QString& etiqueta, const QString& separador) {
    TrazaAsiento += kCR + etiqueta + AstCuenta + separador + AstDebeHaber + QLatin1Char(' ') + Importe(AstImporte);
}

void SeccionesAsiento::AgregaFilasCuentasVenta(bool ClienteAlDebe, bool anticipo) {
    // Sales rows sit opposite the customer; advance rows on the customer's side. A negative
    // amount goes to the other side.
    const bool alDebe = anticipo ? ClienteAlDebe : !ClienteAlDebe;
    for (int i = 0; i < CuentasVenta.size(); ++i) {
        const ImputacionVenta& e = CuentasVenta[i];
        if (e.Cuenta.trimmed().isEmpty() || e.Importe == Currency()) continue;
        const bool negativo = e.Importe < Currency();
        AstCuenta = e.Cuenta.trimmed();
        AstDebeHaber = (alDebe != negativo) ? QStringLiteral("D") : QStringLiteral("H");
        AstImporte = negativo ? -e.Importe : e.Importe;
        Traza(QStringLiteral(" Cuenta de Ventas  ("), QStringLiteral(")  "));
        AgregaRenglonAsiento();
    }
}

bool SeccionesAsiento::GeneraAsientoVenta() {
    clsTotales& t = totales_;
    AstSecuencia = 0;
    TrazaAsiento.clear();
    const QString fechaTexto = ventana_.Campo(QStringLiteral("FECHA"));
    AstLetra = ventana_.Campo(QStringLiteral("LETRA")).trimmed();

    QString cuentaDtoServicios = Cfg(QStringLiteral("CuentaDesCuentosOtorgados-servicios")).trimmed();
    QString cuentaDtoInsumos = Cfg(QStringLiteral("CuentaDesCuentosOtorgados-insumos")).trimmed();
    QString cuentaDtoOtros = Cfg(QStringLiteral("CuentaDesCuentosOtorgados-otrosc")).trimmed();

    const QString tc = v_.TC.trimmed();
    bool clienteAlDebe = Utilidades::EstaEnLista(tc, {QStringLiteral("FC"), QStringLiteral("ND"), QStringLiteral("FP"),
                                                     QStringLiteral("TK"), QStringLiteral("TKFC")});
    // An invoice on behalf of a third party is posted with the sides of a credit note.
    if (IgualTexto(ventana_.FNTC(), QStringLiteral("FC")) &&
        ventana_.CmbTC().left(30).trimmed() == QStringLiteral("Factura por Cuenta y Orden"))
        clienteAlDebe = false;
    const QString alDebe = clienteAlDebe ? QStringLiteral("D") : QStringLiteral("H");
    const QString alHaber = clienteAlDebe ? QStringLiteral("H") : QStringLiteral("D");

    QString cuentaIva, cuentaIvaRec, cuentaPercIva, cuentaPercIB, cuentaImpInt, cuentaDescuentos, cuentaITC;
    const short tipoIva = static_cast<short>(vb::Val(v_.CondIVA));
    if (ventana_.Estado().modo.mDebitosProveedores) {
        QString percGanancias;
        CuentaIVACF(tipoIva, cuentaIva, cuentaIvaRec, cuentaImpInt, cuentaDescuentos, cuentaPercIva, cuentaPercIB,
                    percGanancias, v_.MotivoVta, cuentaITC);
    } else {
        CuentaIVADF(tipoIva, cuentaIva, cuentaIvaRec, cuentaPercIva, cuentaPercIB, cuentaImpInt, cuentaDescuentos,
                    v_.MotivoVta, cuentaITC);
    }
    if (t.mImporteDescuento1 != Currency() && cuentaDtoServicios.isEmpty()) cuentaDtoServicios = cuentaDescuentos;
    if (t.mImporteDescuento2 != Currency() && cuentaDtoInsumos.isEmpty()) cuentaDtoInsumos = cuentaDescuentos;
    if (t.mImporteDescuento3 != Currency() && cuentaDtoOtros.isEmpty()) cuentaDtoOtros = cuentaDescuentos;

    for (const QString& cuenta : {cuentaIva, cuentaIvaRec, cuentaPercIva, cuentaPercIB}) {
        if (cuenta.trimmed().isEmpty()) continue;
        if (!BuscaEnTabla(QStringLiteral("ma_cuentas"), cuenta, QStringLiteral("Codigo"), nullptr, 8))
            return Para(QStringLiteral("No existe la cuenta ") + cuenta + QStringLiteral(" Informada en la Configuracion de IVA"));
    }
    // A blank account (a setting left with one blank) is as missing as an empty one.
    if (t.mImpuestoInterno != Currency() && cuentaImpInt.trimmed().isEmpty())
        return Para(QStringLiteral("No se ha informado la cuenta para imputar los impuestos internos, corrija esto desde "
                                   "configuración y vuelva a intentarlo"));
    if (t.mImpuestoITC != Currency() && cuentaITC.trimmed().isEmpty())
        return Para(QStringLiteral("No se ha informado la cuenta para imputar los impuestos ITC, corrija esto desde "
                                   "configuración y vuelva a intentarlo"));
    if (t.mImporteDescuento != Currency() && cuentaDescuentos.trimmed().isEmpty())
        return Para(QStringLiteral("No se ha informado la cuenta para imputar los Descuentos, corrija esto desde "
                                   "configuración y vuelva a intentarlo"));

    AstTC = ObtieneTCEquivalente(v_.TC);
    if (AstTC.isEmpty())
        return Para(QStringLiteral("No se ha informado la equivalencia del Tipo de comprobante al sistema contable"));
    AstPeriodo = QString::number(gPeriodo).trimmed();
    AstSucursal = ventana_.Campo(QStringLiteral("SUCURSAL")).trimmed();
    AstNroCpte = ventana_.Campo(QStringLiteral("NUMERO")).trimmed();
    AstLetra = ventana_.Campo(QStringLiteral("LETRA")).trimmed();

    if (!ventana_.Estado().modo.mModificacionFacturas && !ReemplazaAsiento) {
        QString existente;
        if (ExisteAsientoCpte(AstTC, AstSucursal, AstNroCpte, AstLetra, existente, QString(), true)) {
            // The save may renumber it, as it does a duplicate key.
            NumeroOcupado = true;
            return Para(QStringLiteral("El comprobante ya ha Sido Cargado. Asiento ") + existente);
        }
    }
    TipoRegCont = ObtieneTipoRegCont(AstTC);
    // A type without a register comes back blank: an entry without a register is refused too.
    if (TipoRegCont.trimmed().isEmpty())
        return Para(QStringLiteral("No se ha informado El Tipo de Registro que generará el Asiento, corrija esto desde "
                                   "configuración y vuelva a intentarlo"));
    const int mes = Mes();
    // Taken through the save's numbering: claimed in the save's own batch, never handed out twice.
    AstNroAsiento = numeracion_.TomaNroAsiento(mes, gPeriodo, TipoRegCont);

    // A motive without accounts stops the save before any row exists.
    if (!CuentasVentaPorImputacion()) return false;
    AstCabInformada = !v_.RegistraLibroIva;

    // 1. customer
    AstCuenta = v_.Cuenta;
    AstDebeHaber = alDebe;
    AstImporte = t.mTotal;
    Traza(QStringLiteral("Cliente "), QStringLiteral("  "));
    AgregaRenglonAsiento();

    // 2. cancelled advance invoices, against the advance motive's accounts
    if (t.mImporteFCAnticipo > Currency()) {
        const QString motivo = v_.MotivoVta;
        v_.MotivoVta = Cfg(QStringLiteral("MotivoVentasAnticipo"));
        AnticipoActivo = true;
        const bool ok = CuentasVentaPorImputacion();
        AnticipoActivo = false;
        if (ok) AgregaFilasCuentasVenta(clienteAlDebe, true);
        v_.MotivoVta = motivo;
        if (!ok) return false;
    }

    // 5 (its accounts worked out before the VAT rows, posted after them)
    if (!CuentasVentaPorImputacion()) return false;

    const int condicion = static_cast<int>(vb::Val(v_.CondIVA));
    const bool numerica = !v_.CondIVA.trimmed().isEmpty() && vb::IsNumeric(v_.CondIVA.trimmed());
    // 3. VAT, 4. VAT surcharge
    if (numerica && condicion >= 1 && condicion <= 8) {
        AstCuenta = cuentaIva;
        AstDebeHaber = alHaber;
        AstImporte = t.mImporteIVA.Mas(t.mImporteIVA2).Mas(t.mImporteIVA3);
        AgregaRenglonAsiento();
        Traza(QStringLiteral("IVA "), QStringLiteral("  "));
    }
    if (numerica && (condicion == 2 || condicion == 6)) {
        AstCuenta = cuentaIvaRec;
        AstDebeHaber = alHaber;
        AstImporte = t.mImporteIVARec;
        AgregaRenglonAsiento();
        Traza(QStringLiteral("IVAREC "), QStringLiteral("  "));
    }
    // 5. sales
    AgregaFilasCuentasVenta(clienteAlDebe, false);

    // 6 to 9. discounts, on the customer's side
    auto descuento = [&](const QString& cuenta, const Currency& importe, const QString& etiqueta) {
        AstCuenta = cuenta;
        AstDebeHaber = alDebe;
        AstImporte = Utilidades::ValorMoneda(vb::CStr(importe));
        Traza(etiqueta, QStringLiteral("  "));
        AgregaRenglonAsiento();
    };
    // Letters other than "A" are priced with VAT: their discount is posted with its VAT.
    const Currency descuentoGeneral = t.mImporteDescuento > Currency() && !IgualTexto(AstLetra, QStringLiteral("A"))
                                          ? registros::fnImpDtoConIVA(t)
                                          : t.mImporteDescuento;
    descuento(cuentaDescuentos, descuentoGeneral, QStringLiteral("Descuentos Otorgados  "));
    descuento(cuentaDtoServicios, t.mImporteDescuento1, QStringLiteral("Descuentos Otorgados  (Servicios)"));
    descuento(cuentaDtoInsumos, t.mImporteDescuento2, QStringLiteral("Descuentos Otorgados  (Insumos)"));
    descuento(cuentaDtoOtros, t.mImporteDescuento3, QStringLiteral("Descuentos Otorgados  (Otros Conceptos)"));

    // 10 to 13. taxes and perceptions, opposite the customer
    auto impuesto = [&](const QString& cuenta, const Currency& importe, const QString& etiqueta) {
        if (importe == Currency()) return;
        AstCuenta = cuenta;
        AstDebeHaber = alHaber;
        AstImporte = importe;
        AgregaRenglonAsiento();
        Traza(etiqueta, QStringLiteral("  "));
    };
    impuesto(cuentaImpInt, t.mImpuestoInterno, QStringLiteral("IMPUESTO INTERNO "));
    impuesto(cuentaITC, t.mImpuestoITC, QStringLiteral("IMPUESTO ITC"));
    impuesto(cuentaPercIB, t.mPercepcionIBrutos, QStringLiteral("Percepcion Ing. Brutos "));
    impuesto(cuentaPercIva, t.mPercepcionIVA, QStringLiteral("Percepcion IVA "));

    // An earlier step of the save already failed and said so: stop without another box.
    if (ventana_.Estado().mHayError) {
        MuestraMensajeError = false;
        return false;
    }

    lista_.Agrega(QString());  // the stock entry keeps an empty entry before it
    // The text is appended even when empty; each statement of it is an entry of its own.
    const QStringList asientoStock = GeneraAsientoStock ? GeneraAsientoStock() : QStringList();
    if (asientoStock.isEmpty()) lista_.Agrega(QString());
    else lista_.Agrega(asientoStock);

    if (ventana_.CmbMonedaVisible() && ventana_.CmbMonedaIndice() > 0) {
        lista_.Agrega(ConvierteAsientoMoneda(AstTC, AstSucursal, AstNroCpte, AstLetra, static_cast<short>(mes),
                                             static_cast<int>(AstNroAsiento), TipoRegCont, AstPeriodo, v_.MonedaCpte,
                                             v_.Cotiza));
    }

    // The rounding row comes after the conversion, so its amount stays as it is.
    QString cuenta, lado;
    Currency importe;
    if (CalculaAjusteRedondeo(v_.TotalDebe, v_.TotalHaber, cuenta, importe, lado, clienteAlDebe)) {
        AstCuenta = cuenta;
        AstImporte = importe;
        AstDebeHaber = lado;
        AgregaRenglonAsiento();
        TrazaAsiento += QStringLiteral("Ajuste por Redondeo (") + AstCuenta + QStringLiteral(")  DebeHaber = ") +
                        AstDebeHaber + QStringLiteral("  Importe  ") + Importe(AstImporte) + kCR;
    }
    return true;
}

bool SeccionesAsiento::BalanceAsientoVenta() {
    const Currency diferencia = v_.TotalDebe.Menos(v_.TotalHaber);
    const Currency absoluta = diferencia < Currency() ? -diferencia : diferencia;
    if (absoluta <= Currency::DesdeCrudo(2000)) return true;
    return Para(QStringLiteral("Atencion el asiento no Balancea Verifique los datos ingresados!!!!") + kCR + TrazaAsiento +
                QStringLiteral("\r\n") + QStringLiteral("Debe") + Importe(v_.TotalDebe) + QStringLiteral("  Haber: ") +
                Importe(v_.TotalHaber) + QStringLiteral(" Diferencia: ") + Importe(diferencia));
}
