// The dispatcher's payment-line branches: the means of a line (kind, bank, card plan, currency),
// its amount (card data, terminal charge), clearing, cheque number, bank and due date; the
// instalment view of a card account.
#include <QLabel>
#include <QLineEdit>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "ledger/posting/ModAsientos.h"
#include "lines/FlexGrid.h"
#include "payment/means/FrmCuotas.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/means/ModMediosDePago.h"
#include "payment/terminal/ModPagoPoint.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "routines/ModMediosDePago.h"
#include "routines/ModTablas.h"

namespace {

Currency VM(const QString& texto) { return Utilidades::ValorMoneda(texto); }
// An amount rounded to the configured decimals.
Currency Redondea(Currency c) { return VM(FmtMoneda(c, -1)); }
// Blank text does not count as false, so a null setting or a missing account reads as "not false".
// MP_IMPORTE relies on this to ask for card data only on an explicit no.
bool EsFalso(const QString& texto) {
    const QString t = texto.trimmed();
    return IgualTexto(t, QStringLiteral("Falso")) || IgualTexto(t, QStringLiteral("False")) || t == u"0";
}
const QString kUno = QStringLiteral("1");
// Only a blank text becomes "1"; any other text comes back as it was, outer spaces included.
QString UnoSiVacio(const QString& t) { return t.trimmed().isEmpty() ? kUno : t; }

}  // namespace

// Checks one typed field of the grid's current row. An empty result means accepted, and any other
// text is the message to show. Names are compared without regard to case, and an unmatched field
// is accepted. Accepting a field can also fill other cells of the row or open dialogs, so a call
// is more than a test.
QString FrmMvVentasTotales::CampoValidaPago(QLineEdit* texto, const QString& dato, const QString& t) {
    FlexGrid* g = MSFlexGrid2;
    const int fila = g->Row();
    const auto es = [&dato](const char* nombre) { return dato.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0; };
    // This is the code already stored in the row. In the MP_CUENTA branch the newly typed code is
    // in t instead, because CierraEditor writes the cell only after acceptance.
    const QString cuenta = g->TextMatrix(fila, colmp::Cuenta).trimmed();
    const auto celda = [&](int col) { return g->TextMatrix(fila, col); };
    const auto pon = [&](int col, const QString& valor) { g->SetTextMatrix(fila, col, valor); };
    QString descripcion;

    if (es("MP_CUENTA")) {
        QString lista, codigos;
        if (t.isEmpty()) {
            ListaCuentasMediosDePago(lista, codigos);
            return QStringLiteral("Debe informar el Medio de Pago\r") + lista;
        }
        Recordset rs;
        if (!BuscaEnTabla(QStringLiteral("ma_cuentas"), t, QStringLiteral("CodigoOpcional"), &rs, 8)) {
            // The return value only tells whether any account is defined; the message shows the
            // list filled through the first argument.
            const QString lista2 = ListaCuentasMediosDePago(lista, codigos);
            if (lista2.isEmpty()) return QStringLiteral("No se ha definido las cuentas a utilizar para medios de Pago");
            return QStringLiteral("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r") + lista;
        }
        QString codigo = t;
        if (!MedioDePagoHabilitado(codigo)) return QStringLiteral("No esta Autorizado para utilizar este Medio de Pago");
        const QString tipoVista = rs.Texto(QStringLiteral("TipoVista")).trimmed();
        const QString medio = rs.Texto(QStringLiteral("MedioDePago"));
        // A card account that has a TipoVista is not treated as a card here, so it gets neither
        // the instalment view nor the "1" fillers.
        const bool tarjeta = tipoVista.isEmpty() && IgualTexto(medio.trimmed(), QStringLiteral("TJ"));
        // With mAceptando set, the line is only rechecked. Returning here keeps the instalment and
        // rate dialogs closed and preserves the amount, rate and currency already in the row.
        if (mAceptando) {
            if (tarjeta && celda(colmp::SocioNro).trimmed().isEmpty())
                for (int col : {colmp::SocioNro, colmp::CuponNro, colmp::Autorizacion, colmp::Observaciones}) pon(col, kUno);
            return {};
        }
        // Null texts read as empty (Recordset::Texto).
        pon(colmp::Descripcion, rs.Texto(QStringLiteral("Descripcion")));
        pon(colmp::AuxMedioDePago, medio);
        const QString codigoCuenta = rs.Texto(QStringLiteral("Codigo")).trimmed();
        // Set before VerCuotas, which reads it to decide whether to keep the plan in scCuotas and
        // scImporte. It is recalculated for each account typed, so a previous credit request does
        // not carry over.
        esSolicitudCredito = IgualTexto(medio.trimmed(), QStringLiteral("TJ")) &&
                             IgualTexto(codigoCuenta, Cfg(QStringLiteral("CtaSolicitudCredito")).trimmed());
        if (IgualTexto(tipoVista, QStringLiteral("BC"))) {
            pon(colmp::CodBanco, ObtieneBancoDeCuenta(rs.Texto(QStringLiteral("Codigo"))));
        } else if (tarjeta && !rs.Campo(QStringLiteral("NoPideDatosTarjeta")).isNull()) {
            // NoPideDatosTarjeta has three states here: null skips this whole block, while both
            // true and false open the instalment view. Only true also fills the card cells
            // straight away.
            QString socio = celda(colmp::SocioNro), cupon = celda(colmp::CuponNro), autorizo = celda(colmp::Autorizacion);
            // A copy of the amount cell: VerCuotas may lower it to the document total without
            // changing the row.
            Currency saldo = VM(celda(colmp::Importe));
            VerCuotas(codigoCuenta, mCuotasTarjeta, mImporteTarjeta, mRecargoTarjeta, saldo, socio, cupon, autorizo);
            if (mCuotasTarjeta == 0) mCuotasTarjeta = 1;
            socio = UnoSiVacio(socio);
            cupon = UnoSiVacio(cupon);
            autorizo = UnoSiVacio(autorizo);
            // With false, the cells stay as they are for now and MP_IMPORTE asks for the card data
            // once the amount is typed.
            if (ValorBooleanoCampo(rs.Campo(QStringLiteral("NoPideDatosTarjeta")))) {
                pon(colmp::SocioNro, socio);
                pon(colmp::CuponNro, cupon);
                pon(colmp::Autorizacion, autorizo);
                pon(colmp::Observaciones, kUno);
            }
            // Without a surcharge an amount already typed is kept. With the cell at 0, debits of
            // 1000, 600 collected and 50 of discounts give 1000 - (600 + 50) = 350.
            if (mRecargoTarjeta <= Currency{}) {
                // An empty amount cell reads as 0: the line takes what is still to pay.
                if (vb::Val(celda(colmp::Importe)) == 0)
                    pon(colmp::Importe, vb::CStr(VM(TxtTotDebitos->text()).Menos(VM(TxtTotCobrado->text()).Mas(VM(TxtTotDescuentos->text())))));
            } else {
                // The leading "@" marks a line whose plan carries a surcharge. MP_IMPORTE looks
                // for it and then neither asks for the card data nor replaces it, so the prefix
                // must stay the same in both places.
                pon(colmp::Observaciones, QStringLiteral("@") + vb::CStr(mRecargoTarjeta));
                pon(colmp::Cuotas, QString::number(mCuotasTarjeta));
                pon(colmp::Importe, vb::CStr(mImporteTarjeta));
                pon(colmp::Autorizacion, autorizo);
                pon(colmp::SocioNro, socio);
                pon(colmp::CuponNro, cupon);
            }
            TxtAux2->setText(celda(colmp::Importe));
        }
        // Rate 1 is the starting value for every account, so a rate left by an earlier code in
        // this row does not survive.
        pon(colmp::Cotizacion, kUno);
        const QVariant moneda = rs.Campo(QStringLiteral("Moneda"));
        pon(colmp::Moneda, rs.Texto(QStringLiteral("Moneda")));
        // A currency value above 1 means foreign, the same test ClaseDe uses. MsflexGridEdt will
        // not open the amount cell of such a line, so its amount has to come from this dialog.
        if (!moneda.isNull() && vb::Val(rs.Texto(QStringLiteral("Moneda"))) > 1) {
            QString codMoneda = rs.Texto(QStringLiteral("Moneda")), cotizacion, cantidad, importe;
            QString fecha = ObtieneFechaServidor().toString(QStringLiteral("dd/MM/yyyy"));
            // Only an accepted rate dialog writes the line.
            if (PideCotizacionMoneda(codMoneda, cotizacion, cantidad, importe, fecha)) {
                pon(colmp::Moneda, codMoneda);
                pon(colmp::Cotizacion, cotizacion);
                pon(colmp::Importe, importe);
                TxtAux2->setText(importe);
            }
        }
        return {};
    }
    if (es("MP_IMPORTE")) {
        if (t.isEmpty()) return QStringLiteral("Debe informar el Importe");
        // A sales amount may carry one leading "-" (change given back); "1-2" is no number.
        const QString numero = !pEsProveedores && t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
        if (!Utilidades::EsNumero(numero)) return QStringLiteral("Campo Importe: Se requiere un valor numerico");
        // The amount is stored here because CierraEditor skips this column. It must come before
        // the terminal charge, which may change the cell; writing it afterwards would undo that
        // change.
        pon(colmp::Importe, t);
        // Both the charge and the card data dialog are tied to mAceptando being off, so the
        // acceptance pass does not charge the terminal a second time.
        if (!mAceptando && EsMedioPagoPoint(cuenta)) {
            if (!ProcesarPagoPointFila(0)) return QStringLiteral("El pago con Mercado Pago Point no fue aprobado o fue cancelado.");
        } else if (!mAceptando && EsCuentaTarjeta(cuenta, descripcion, QString())) {
            QString sql = QStringLiteral("SELECT CODIGO,Descripcion FROM MA_CUENTAS WHERE CODIGOOPCIONAL = ") + gDB().SQLValue(cuenta);
            Recordset rs;
            gDB().AbrirRecordset(sql, rs);
            // The grid holds CodigoOpcional, while the dialog is given the account's CODIGO. An
            // account that is not found gives empty texts.
            QString codigo = rs.Eof() ? QString() : rs.Texto(QStringLiteral("CODIGO"));
            QString desc = rs.Eof() ? QString() : rs.Texto(QStringLiteral("Descripcion"));
            QString v[5];
            // Relies on the five card columns standing side by side from SocioNro on. The last
            // loop writes them back by the same index, so reordering the columns would mix up the
            // data.
            for (int k = 0; k < 5; ++k) v[k] = celda(colmp::SocioNro + k).trimmed();
            const QString noPide = gDB()
                                       .DatosTabla(QStringLiteral("MA_CUENTAS"), cuenta, QStringLiteral("NoPideDatosTarjeta"),
                                                   QStringLiteral("CodigoOpcional"))
                                       .toString();
            const bool recargada = v[4].startsWith(QLatin1Char('@'));
            if (EsFalso(noPide)) {
                if (!recargada) PideDatosTarjetaCredito(codigo, desc, v[0], v[1], v[2], v[3], v[4]);
            } else {
                for (int k = 0; k < 5; ++k) v[k] = celda(colmp::SocioNro + k);
                // Five blank cells end up as "1" each. On a line marked with "@", the third and
                // fifth cells are left alone, so the chosen plan is not overwritten.
                v[0] = UnoSiVacio(v[0]);
                v[1] = UnoSiVacio(v[1]);
                v[3] = UnoSiVacio(v[3]);
                if (!recargada) {
                    v[2] = kUno;
                    v[4] = UnoSiVacio(v[4]);
                }
            }
            for (int k = 0; k < 5; ++k) pon(colmp::SocioNro + k, v[k].trimmed());
        }
        // Repainting is only display work: if it throws, the amount is still accepted.
        try {
            PintarImportes();
        } catch (...) {
        }
        return {};
    }
    if (es("MP_CLEARING")) {
        if (!t.isEmpty()) {
            if (!Utilidades::EsNumero(t)) return QStringLiteral("Campo Clearing: Se requiere un valor numerico");
            const double v = Utilidades::ValorDoble(t);
            bool valido = false;
            // Accepts only 24, 48, 72 and so on up to 168. So 48 passes, while 0, 36 and 192 are
            // refused.
            for (int h = 24; h <= 168; h += 24) valido = valido || v == h;
            if (!valido) return QStringLiteral("Campo Clearing: Valor incorrecto");
        } else if (!celda(colmp::CodBanco).trimmed().isEmpty()) {
            pon(colmp::Clearing, QStringLiteral("48"));
            // The editor needs the default as well: CierraEditor copies its text over the cell and
            // would otherwise blank the 48 just written.
            texto->setText(QStringLiteral("48"));
        }
        return {};
    }
    if (es("MP_COMPROBANTE")) {
        // An empty number is refused only for cheque accounts; other means of payment may leave it
        // out.
        if (t.isEmpty())
            return EsCuentaCheques(cuenta, descripcion, QString()) ? QStringLiteral("Numero Comprobante: Se requiere un valor")
                                                                   : QString();
        if (!Utilidades::EsNumero(t)) return QStringLiteral("Numero Comprobante: Se requiere un valor numerico");
        // Sales documents need only a numeric value. The checks below concern cheques that a
        // supplier payment hands out.
        if (!pEsProveedores) return {};
        Recordset rs;
        if (!BuscaEnTabla(QStringLiteral("ma_cuentas"), cuenta, QStringLiteral("CodigoOpcional"), &rs, 8)) return {};
        const QString medio = rs.Texto(QStringLiteral("MedioDePago"));
        if (!IgualTexto(medio, QStringLiteral("CH")) && !IgualTexto(medio, QStringLiteral("DB"))) return {};
        const QString banco = celda(colmp::CodBanco).trimmed();
        const QString serie = celda(colmp::Serie).trimmed();
        // A BC account pays with its own cheque, which must fit an enabled chequebook, not be
        // registered yet and not be repeated in the grid. Any other account takes a cheque from
        // the portfolio, which must already exist.
        if (IgualTexto(rs.Texto(QStringLiteral("TipoVista")), QStringLiteral("BC"))) {
            if (!ValidaChequeraHabilitada(banco, serie, Utilidades::ValorDoble(t), true))
                return QStringLiteral("El Numero informado no es valido, verifique el control de Chequeras");
            // Stored cheques are looked up as serie, dash and number: serie A with 123 gives
            // "A-123". The grid comparison below joins them without the dash, "A123", as
            // AgregaCheque does.
            if (ExisteChequeFirmado(ObtieneCuentaDeBanco(banco, true, false), serie + QLatin1Char('-') + t))
                return QStringLiteral("El Numero de Cheque ya se encuentra registrado");
            int enFila = 0;
            if (PagoCpteMPDuplicado(cuenta, banco, serie + t, enFila))
                return QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila ") + QString::number(enFila);
            return {};
        }
        Recordset cheque;
        if (!BuscaChequeEnCartera(banco, serie + QLatin1Char('-') + t, cheque, Currency{}))
            return QStringLiteral("El Cheque Informado es Inexistente!!");
        // Fills the rest of the row from the portfolio record, adds a row and may remove a
        // repeated line, so row positions can change during this check.
        AgregaCheque(banco, serie + QLatin1Char('-') + t);
        return {};
    }
    if (es("MP_BANCO")) {
        if (t.isEmpty())
            return EsCuentaCheques(cuenta, descripcion, QString()) ? QStringLiteral("Codigo de Banco: Se requiere un valor")
                                                                   : QString();
        // The name is written before it is tested: an unknown code gives an empty name, and that
        // blank cell is what refuses it.
        pon(colmp::Banco, gDB().DatosTabla(QStringLiteral("V_TA_BANCOS"), t, QStringLiteral("DESCRIPCION"),
                                           QStringLiteral("IDBANCO")).toString());
        if (celda(colmp::Banco).trimmed().isEmpty()) return QStringLiteral("Codigo de Banco Inexistente!!1");
        if (!pEsProveedores) return {};
        QString codigo;
        // For a supplier's bank account, knowing the bank is not enough: the ledger account
        // derived from it must exist in MA_CUENTAS too.
        if (EsCuentaBancaria(cuenta, codigo, QString(), descripcion) &&
            !BuscaEnTabla(QStringLiteral("MA_CUENTAS"), ObtieneCuentaDeBanco(t, false, false), QStringLiteral("Codigo"), nullptr, 8))
            return QStringLiteral("El Banco Informado no es correcto!!");
        return {};
    }
    if (es("MP_VENCIMIENTO")) {
        if (t.isEmpty())
            return EsCuentaCheques(cuenta, descripcion, QString()) ? QStringLiteral("Campo Vencimiento: Se requiere una Fecha")
                                                                   : QString();
        if (!vb::IsDate(t)) return QStringLiteral("Campo Vencimiento: Se requiere una Fecha");
        const QString fecha = pFechaCpte.trimmed();
        // Only the day counts. A due date equal to the document's passes and one a day earlier is
        // refused. With a blank or unreadable document date the comparison is skipped.
        if (!fecha.isEmpty() && vb::IsDate(fecha) && vb::CDate(fecha).date() > vb::CDate(t).date())
            return QStringLiteral("Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (") + pFechaCpte +
                   QStringLiteral(")");
        return {};
    }
    // The serie is taken as typed.
    return {};
}

// Takes the account's Codigo, not the code typed in the grid. The reference arguments carry values
// both ways. If no plan has a surcharge, they all return untouched; if the dialog is cancelled,
// only SaldoPagar may have changed.
void FrmMvVentasTotales::VerCuotas(const QString& pCuenta, int& Cuotas, Currency& ImporteTJT, Currency& ImporteRecargoTJT,
                                   Currency& SaldoPagar, QString& lSocio, QString& lCupon, QString& lAutorizo) {
    QString sql = QStringLiteral("SELECT * FROM TA_MONEDAS_BILLETE WHERE CUENTA = ") + gDB().SQLValue(pCuenta, QStringLiteral("'")) +
                  QStringLiteral(" ORDER BY DENOMINACION ");
    Recordset rs;
    gDB().AbrirRecordset(sql, rs);
    bool conRecargo = false;
    // One plan with a surcharge above zero is enough, so reading stops at the first one.
    for (; !rs.Eof() && !conRecargo; rs.MoveNext()) conRecargo = VM(rs.Texto(QStringLiteral("Recargo"))) > Currency{};
    gDB().CierraRecordset(rs);
    if (!conRecargo) return;

    Currency faltante;
    const QString rotulo = lblVuelto->text();
    const int dosPuntos = rotulo.indexOf(QLatin1Char(':'));
    // The shortfall is read from the label's own text: "Faltante: 150" gives 150, and any other
    // caption leaves 0. Rewording that label would silently lose the amount.
    if (dosPuntos >= 0 && IgualTexto(rotulo.left(dosPuntos), QStringLiteral("Faltante")))
        faltante = VM(rotulo.mid(dosPuntos + 1).trimmed());
    // A line cannot finance more than the document: 500 against a total of 300 becomes 300.
    if (SaldoPagar > pTotal) SaldoPagar = pTotal;

    FrmCuotas f(this);
    f.pCuenta = pCuenta;
    f.pTotalTjt = Redondea(faltante);
    f.pTotalPer = Redondea(ImporteCampo("PercepIb").Mas(ImporteCampo("PercepIVA")));
    // The line's own amount wins over the shortfall: with 150 missing, a line of 80 offers 80, and
    // an empty one offers 150.
    if (SaldoPagar != Currency{}) f.pTotalTjt = Redondea(SaldoPagar);
    f.TxtFields(4)->setText(lSocio);
    f.TxtFields(5)->setText(lCupon);
    f.TxtFields(6)->setText(lAutorizo);
    dlg::MostrarModal(f);
    if (!f.pAceptar) return;
    ImporteRecargoTJT = Redondea(f.pRecargoTjt);
    ImporteTJT = Redondea(VM(f.TxtFields(1)->text()));
    Cuotas = static_cast<int>(vb::Val(FmtMoneda(VM(f.TxtFields(0)->text()), 0)));
    lSocio = f.TxtFields(4)->text();
    lCupon = f.TxtFields(5)->text();
    lAutorizo = f.TxtFields(6)->text();
    // Kept apart from the card fields, so the credit request's plan is not replaced when another
    // card account is chosen later.
    if (esSolicitudCredito) {
        scCuotas = Cuotas;
        scImporte = ImporteTJT;
    }
}

bool FrmMvVentasTotales::EsBiendeUso(const QString& QueCuenta, QString& CDAcum, QString& CdEjer) {
    CDAcum.clear();
    CdEjer.clear();
    // Null characters and outer spaces are removed first, since either would keep the code from
    // matching.
    QString sql = QStringLiteral("SELECT BIENES, Codigo_Deprec_Acumulada, Codigo_Deprec_Ejercicio FROM MA_CUENTAS WHERE CODIGO = ") +
                  gDB().SQLValue(Utilidades::QuitaCaracteres(QueCuenta, QString(QChar(0))).trimmed());
    Recordset rs;
    gDB().AbrirRecordset(sql, rs);
    if (rs.Eof()) return false;
    // Both depreciation codes are filled for any account found, even when the result is false, so
    // the caller must test the result before using them.
    CDAcum = rs.Texto(QStringLiteral("Codigo_Deprec_Acumulada"));
    CdEjer = rs.Texto(QStringLiteral("Codigo_Deprec_Ejercicio"));
    const bool bien = ValorBooleanoCampo(rs.Campo(QStringLiteral("BIENES")));
    gDB().CierraRecordset(rs);
    return bien;
}
