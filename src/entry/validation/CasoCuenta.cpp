// The customer account boxes (CUENTA and SucursalCuenta): finds the account by code, optional
// code, branch or document number, refuses blocked, reserved or unusable ones, completes the
// header from it, moves the window to line entry, numbers the document and offers to re-price
// the lines after a change of customer.
#include <memory>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "entry/checks/DatosCliente.h"
#include "entry/validation/CampoValida.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "printing/AlertasCliente.h"
#include "routines/ModCuentas.h"
#include "routines/ModTablas.h"

namespace {
bool Igual(const QString& a, const char* b) { return a.compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0; }
bool Es(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

const QString& ResumenValidez() {
    static const QString r = QStringLiteral("Atención, para que la cuenta sea valida se debe cumplir que:") +
                             QStringLiteral("\r\r") + QStringLiteral("* La CUENTA existe") + QStringLiteral("\r") +
                             QStringLiteral("* La CUENTA es un CLIENTE") + QStringLiteral("\r") +
                             QStringLiteral("* La cuenta tiene datos adicionales") + QStringLiteral("\r\r") +
                             QStringLiteral("Verifique los datos y vuelva a intentarlo!!!");
    return r;
}

// What the steps of one account call share.
struct DatosCuenta {
    // Set by the first step from ll.TextoCampo. The later steps test it to skip the account work,
    // and Blanquea_Encabezado to do its own.
    bool vacio = false;
    // Taken from the CUENTA box at the start of each pass. The box is written back from it once
    // the account is found.
    QString CodigoCuenta;
    QStringList probados;  // codes a document number already brought in this call
};
}  // namespace

// The steps run in list order and pass results on through d, ll and the window state. The shared
// pointer keeps d alive as long as a step that captured it exists.
CampoValida::Pasos CampoValida::CasoCuenta(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    EstadoCliente& c = st.Cliente;
    auto d = std::make_shared<DatosCuenta>();
    // Every step runs after this returns: helpers are captured by value, never by reference.
    auto esCuenta = [pll = &ll] { return Igual(pll->NombreCampo, "CUENTA"); };
    // Reads the box at each call, so it sees the code a pass has just written there, not the one
    // present when the steps were built.
    auto cuenta = [this] { return CajaRequerida(QStringLiteral("CUENTA")).Text(); };

    // The blocked and reserved refusals, shared by both routes.
    auto bloqueoYReserva = [this, &ll, d, esCuenta, cuenta] {
        // The message quotes what the operator typed when the account box is being validated, and
        // the code in use when the call came from the branch box.
        const QString tipeada = esCuenta() ? ll.TextoCampo : d->CodigoCuenta;
        if (ValorBooleano(ColumnaCuenta(ll.RsCodigo, QStringLiteral("BLOQUEO")), false))
            return Rechaza(ll, QStringLiteral("La cuenta ") + tipeada + QStringLiteral(" se encuentra BLOQUEADA."));
        // The group check reads the CUENTA box, so both routes write the found code there before
        // calling this helper.
        if (!CuentaHabilitadaGrupo(gUsuarioLogeado, cuenta()))
            return Rechaza(ll, QStringLiteral("La Cuenta: ") + cuenta() + QStringLiteral(" está reservada."));
        return true;
    };
    auto completa = [this, &ll, &st] {
        if (!CompletaDatosCuenta(ll)) return false;
        // Completing the header can also mark the field invalid in the shared state while still
        // returning true; that is turned into a refusal here.
        if (st.CampoInvalido) {
            ll.fin = Fin::Rechazar;
            return false;
        }
        return true;
    };

    // Steps 3 to 22: a pass over the account box; a document number starts one more.
    auto pasada = [this, &ll, &st, &c, d, esCuenta, cuenta, bloqueoYReserva, completa] {
        // Every path through the body returns except the one where a document number yields a code
        // not yet tried. That code goes into the box and the pass starts again with it, for
        // example: typed number, first pass finds no account, the search gives code X, second pass
        // looks up X.
        for (;;) {
            // Kept at revalidation, so a credit notice already given while typing stays recorded.
            if (!st.Revalidando) c.CreditoAvisado = false;
            if (st.modo.PedidosCD()) {
                if (esCuenta()) {
                    bool hayError = false;
                    ValidaPedidoCD(v_, hayError);
                    // A missing destination unit is refused only at revalidation, whereas a
                    // destination equal to the user's own unit is refused in both modes.
                    if (c.UnegocioDestino.isEmpty() && st.Revalidando)
                        return Rechaza(ll, QStringLiteral(
                                               "Debe seleccionar la Unidad de Negocio a quien le realiza el Pedido/transferencia"));
                    if (IgualTexto(c.UnegocioDestino, c.UnegocioUsuario))
                        return Rechaza(ll, QStringLiteral("Debe seleccionar una Unidad de Negocio distinta a la del usuario ") +
                                               gUsuarioLogeado);
                } else {
                    // For these orders the branch is not the operator's choice: whatever was typed
                    // is replaced by the branch stored for the current business unit.
                    v_.FijaCaja(QStringLiteral("SucursalCuenta"),
                                vb::CStr(gDB().DatosTabla(QStringLiteral("v_ta_unidadnegocio"), gUnegocio,
                                                          QStringLiteral("sucursalcuenta"), QStringLiteral("Codigo"), 8,
                                                          QString(), true)));
                }
            } else if (!c.CuentaCentroDistribucion.trimmed().isEmpty() &&
                       Es(cuenta().trimmed(), c.CuentaCentroDistribucion.trimmed())) {
                // Outside those orders the distribution centre's account may not be used. A blank
                // CuentaCentroDistribucion switches the rule off.
                return Rechaza(ll, QStringLiteral("Cuenta Reservada para Pedidos de Reposicion y Transferencias"));
            }

            d->CodigoCuenta = cuenta();
            // Val turns a blank or non-numeric branch into 0, so the lookup gets a number in every
            // case.
            const int sucursal = static_cast<int>(vb::CLng(vb::Val(v_.TextoCaja(QStringLiteral("SucursalCuenta")))));
            if (ExisteCliPro(st.modo.mTablaCuentas, d->CodigoCuenta, &ll.RsCodigo, true, sucursal)) {
                // Set before the credit check below and before CompletaDatosCuenta, as both choose
                // their path by it.
                st.CuentaEsProveedor = Igual(st.modo.mTablaCuentas, "VT_PROVEEDORES");
                v_.FijaCaja(QStringLiteral("CUENTA"), d->CodigoCuenta);
                if (!bloqueoYReserva()) return false;
                // Credit notes and suppliers skip the credit check. While typing, the balance text
                // is reset first so that the previous account's balance does not linger.
                if (!Igual(v_.FNTC().trimmed(), "NC") && !st.CuentaEsProveedor) {
                    if (!st.Revalidando) st.SaldoCuenta = QStringLiteral("No Obtenido");
                    v_.CreditoExcedido(d->CodigoCuenta);
                }
                if (!st.Revalidando) {
                    // Alerts belong to the account, whatever was typed to find it.
                    MuestraAlertasCliente(d->CodigoCuenta);
                    // The header is completed before the change of customer is examined, so the
                    // lines are judged against the new account's data.
                    if (!completa()) return false;
                    // CuentaAnterior is written by a later step, so it still holds the account of
                    // the previous call. It is empty for the first account, which therefore skips
                    // this test. The answer comes back through st.CampoInvalido.
                    if (!c.CuentaAnterior.isEmpty() && !Es(c.CuentaAnterior, cuenta().trimmed())) {
                        v_.ValidoSiRecalculaArticulos(false);
                        if (st.CampoInvalido)
                            return Rechaza(ll, QStringLiteral("No puede cambiar el codigo de cliente, intentelo nuevamente"));
                    }
                }
                // As the left operand, FiltroCptesVencidos runs in both modes, but overdue
                // documents refuse the account only at revalidation.
                if (v_.FiltroCptesVencidos() && st.Revalidando)
                    return Rechaza(ll, QStringLiteral("No puede Facturar con Comprobantes Vencidos"));
                return true;
            }

            DB_Dll& db = gDB();
            // Second route, for codes ExisteCliPro did not find. The inner join means that an
            // account without a row in MA_CUENTASADIC is not found here either. This route has no
            // credit or overdue check.
            QString sql = QStringLiteral(
                              "SELECT MA_CUENTAS.*, MA_CUENTASADIC.*,MA_CUENTAS.DESCRIPCION AS  Razon_Social FROM MA_CUENTAS INNER "
                              "JOIN  MA_CUENTASADIC ON  MA_CUENTAS.Codigo = MA_CUENTASADIC.Codigo WHERE MA_CUENTAS.Codigo  = ") +
                          db.SQLValue(d->CodigoCuenta);
            db.AbrirRecordset(sql, ll.RsCodigo, nullptr, 0, 1);
            if (ll.RsCodigo.State() == Recordset::adStateOpen && !ll.RsCodigo.Eof()) {
                // With no supplier table to go by, the first digit decides: a code starting with 2
                // counts as a supplier and one starting with 1 does not. The two BONOS accounts
                // are exempt whatever their code.
                st.CuentaEsProveedor = d->CodigoCuenta.startsWith(QLatin1Char('2'));
                if (Es(d->CodigoCuenta, Cfg(QStringLiteral("BONOSCuentaADebitar"))) ||
                    Es(d->CodigoCuenta, Cfg(QStringLiteral("BONOSCuentaAAcreditar"))))
                    st.CuentaEsProveedor = false;
                v_.FijaCaja(QStringLiteral("CUENTA"), d->CodigoCuenta);
                if (!bloqueoYReserva()) return false;
                MuestraAlertasCliente(d->CodigoCuenta);
                if (!st.Revalidando && !completa()) return false;
                return true;
            }

            // No account has this code, so the typed text is tried as a document number.
            QString encontrada = BuscaCuentaPorDocumento(ll.TextoCampo, true);
            // A code already tried in this call found nothing before: it is no account.
            const bool repetida = !encontrada.isEmpty() && d->probados.contains(encontrada, Qt::CaseInsensitive);
            // This is what ends the loop: each further pass needs a code not yet in probados, so
            // the same search result cannot send it round twice.
            if (repetida) encontrada.clear();
            v_.FijaCaja(QStringLiteral("CUENTA"), encontrada);
            if (!encontrada.isEmpty()) {
                d->probados << encontrada;
                continue;
            }
            // At revalidation an unknown account is refused; the final consumer fallback below
            // belongs to typing only.
            if (st.Revalidando) return Rechaza(ll, ResumenValidez());
            QString aux;
            // Nothing matched while typing: the configured final consumer account goes into the
            // box, the typed text becomes the document number and the AFIP customer option is
            // opened. Text equal to gTituloClientes is refused before that option opens.
            v_.FijaCaja(QStringLiteral("CUENTA"), Cfg(QStringLiteral("CuentaConsunmidorFinal"), aux).trimmed());
            v_.FijaCaja(QStringLiteral("DOCUMENTONUMERO"), ll.TextoCampo);
            if (Es(ll.TextoCampo, gTituloClientes)) return Rechaza(ll, ResumenValidez());
            v_.MnuClienteAfip_Click();
            return true;
        }
    };

    // Capturing with & is sound here only because this, ll, st and c refer to objects that outlive
    // the function. The locals d, esCuenta, cuenta and pasada must stay captured by value, and so
    // must any new local.
    return {
        {QStringLiteral("AlicuotaIIBB"),
         [&, d, esCuenta] {
             // Only a newly typed account drops the online rate; a branch change or a revalidation
             // keeps it.
             if (!st.Revalidando && esCuenta()) gAlicuotaIIBBOnLine.clear();
             d->vacio = ll.TextoCampo.isEmpty();
             return true;
         }},
        {QStringLiteral("Pasada"), [d, pasada] { return d->vacio || pasada(); }},
        {QStringLiteral("DetalleOn"),
         [&, d] {
             if (!d->vacio) v_.DetalleOn(true);
             return true;
         }},
        {QStringLiteral("ModificaCuenta"),
         [&, d] {
             if (!d->vacio && !st.Revalidando)
                 CajaRequerida(QStringLiteral("CUENTA"))
                     .SetEnabled(IgualTexto(Cfg(QStringLiteral("ModificaCuentaEnFacturador")).trimmed(), QStringLiteral("SI")));
             return true;
         }},
        {QStringLiteral("AsignarNumeroComprobante"),
         [&, d] {
             // An existing order keeps its own number: the letter case sets NumeroPedidoExistente
             // when it finds one stored.
             if (d->vacio || st.Revalidando || st.NumeroPedidoExistente) return true;
             v_.AsignarNumeroComprobante(false);
             // The settings' limits replace those the sale condition set.
             gMaxDto = Utilidades::ValorMoneda(Cfg(QStringLiteral("MaxDto")).trimmed());
             gMaxDtoProforma = Utilidades::ValorMoneda(Cfg(QStringLiteral("MaxDtoProforma")).trimmed());
             return true;
         }},
        {QStringLiteral("Blanquea_Encabezado"),
         [&, d, esCuenta] {
             // Emptying the account box clears the header, while emptying the branch box leaves it
             // alone.
             if (d->vacio && esCuenta() && !st.Revalidando) v_.Blanquea_Encabezado();
             return true;
         }},
        {QStringLiteral("VerAutoFacturaAdicionales"),
         [&] {
             if (c.AutoFacturaAdicionales && !st.Revalidando) v_.VerAutoFacturaAdicionales();
             return true;
         }},
        {QStringLiteral("Recalculo"),
         [&, esCuenta, cuenta] {
             const QString anterior = c.CuentaAnterior.trimmed();
             // Has to run before the CuentaAnterior step, which overwrites the old code and would
             // make every account look unchanged.
             if (!esCuenta() || anterior.isEmpty() || Es(anterior, cuenta().trimmed())) return true;
             const int clase = vb::CInt(vb::Val(CajaRequerida(QStringLiteral("clasepr")).Text()));
             // An invoice, proforma or TKFC built on a delivery note is totalled again without
             // asking, with false as first argument. Other documents with lines ask the operator
             // first.
             if (v_.CaptionLblTC().trimmed() == u"RM" &&
                 Utilidades::EstaEnLista(v_.FNTC().trimmed(), {QStringLiteral("FC"), QStringLiteral("FP"), QStringLiteral("TKFC")})) {
                 v_.TotalizarDetalleArticulos(false, clase, ll.ListaPrecio);
             } else if (v_.HayLineas()) {
                 // The second button is the default, so a plain Enter answers No and the prices
                 // stay as they are.
                 if (dlg::MsgBox(QStringLiteral("Atencion, ha cambiado de lista de precios... ") + QStringLiteral("\r\n") +
                                     QStringLiteral("DESEA QUE EL SISTEMA RECALCULE LOS PRECIOS SEGUN LISTA, CONDICION DE VENTA, "
                                                    "ETC.. DE LA CUENTA ACTUAL?"),
                                 dlg::vbQuestion | dlg::vbYesNo | dlg::vbDefaultButton2,
                                 QStringLiteral("AVISO AL OPERADOR")) == dlg::vbYes)
                     v_.TotalizarDetalleArticulos(!st.Revalidando, clase, ll.ListaPrecio);
             }
             return true;
         }},
        {QStringLiteral("HabilitaReposicion"),
         [&] {
             HabilitaReposicion(v_);
             return true;
         }},
        {QStringLiteral("CargaFacturaCuentaYOrden"),
         [&] {
             if (!ll.TextoCampo.isEmpty() && !st.Revalidando) v_.CargaFacturaCuentaYOrden();
             return true;
         }},
        {QStringLiteral("CuentaAnterior"),
         [&, esCuenta, cuenta] {
             if (!esCuenta()) return true;
             // The account now in the box becomes the reference for the next change. Recalculo and
             // the change test in the pass both compare against it.
             c.CuentaAnterior = cuenta();
             if (st.modo.PedidosCD() && !c.IdForm.trimmed().isEmpty() && !st.Revalidando) {
                 // IdForm passes through ValorMoneda, so the clause receives a number instead of
                 // the raw text.
                 v_.TomaPedidos(QStringLiteral("  where IdFormPedido = ") + vb::CStr(Utilidades::ValorMoneda(c.IdForm)));
                 gCargaDesdeFormPedido = true;
             }
             return true;
         }},
        {QStringLiteral("Clasifica"),
         [&, d] {
             QString color;
             Clasifica(v_, d->CodigoCuenta, color);
             return true;
         }},
    };
}

// Expects ll.RsCodigo on the account's row and fills the header from it. Condition, province,
// document type and VAT condition are then validated through the same ll, which is why the name
// and text are saved first and put back at the end.
bool CampoValida::CompletaDatosCuenta(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    EstadoCliente& c = st.Cliente;
    const QString nombre = ll.NombreCampo, texto = ll.TextoCampo;
    // A reference, not a copy: once ValidaCondicionVenta has run it shows the condition's row. Any
    // account column must be read through col before that call.
    const Recordset& rs = ll.RsCodigo;
    auto col = [&rs](const char* n) { return ColumnaCuenta(rs, QString::fromLatin1(n)); };

    // A TK is allowed only for Iva "3"; any other value switches the document to TKFC. The
    // selected entry is the description, thirty blanks and the code.
    if (Igual(v_.FNTC().trimmed(), "TK") && col("Iva").trimmed() != u"3")
        v_.SeleccionaTipo(QStringLiteral("Ticket Factura") + QString(30, QLatin1Char(' ')) + QStringLiteral("TKFC"));
    if (v_.CaptionLblTC() == u"RM") {
        DB_Dll& db = gDB();
        const QString delRemito = vb::CStr(db.DatosTabla(QStringLiteral("v_mv_cpte"), QStringLiteral("RM"), QStringLiteral("Cuenta"),
                                                         QStringLiteral("TC"), 8,
                                                         QStringLiteral("TC = 'RM' and idcomprobante = ") + db.SQLValue(ll.IdAplicado),
                                                         true));
        // When the account is the one on the applied delivery note, the header already in the
        // window is kept and none of the steps below run. A different account goes on and replaces
        // it.
        if (delRemito == v_.TextoCaja(QStringLiteral("CUENTA"))) return true;
    }
    // Must come before the CUIT check, which reads the number and type from the boxes filled here.
    AsignaDatosclienteTXT(v_, rs);
    c.CuentaPrincipal = col("cuentaprincipal");
    c.Transporte = c.CuentaPrincipal.trimmed();
    c.DescuentoCliente = Utilidades::ValorDoble(col("Descuento"));
    if (!ValidaCuit(v_.TextoCaja(QStringLiteral("DOCUMENTONUMERO")), v_.TextoCaja(QStringLiteral("DOCUMENTOTIPO"))))
        return Rechaza(ll, QStringLiteral("Numero de CUIT/CUIL incorrecto!") + QStringLiteral("\r\n") +
                               QStringLiteral("Corrija estos datos y vuelva a intentarlo"));
    // Seller, price list, warehouse and default sale reason are taken for customers only.
    if (!st.CuentaEsProveedor) {
        v_.FijaCaja(QStringLiteral("IdVendedor"), col("IdVendedor").trimmed());
        const QString listaTransferencia = col("idlistarmtrf").trimmed();
        // Transfers and distribution centre orders prefer the transfer list, but an account
        // without one falls back to its ordinary list.
        if ((st.modo.mRemitoTransferencia || st.modo.PedidosCD()) && !listaTransferencia.isEmpty())
            v_.FijaCaja(QStringLiteral("IdLista"), listaTransferencia);
        else
            v_.FijaCaja(QStringLiteral("IdLista"), col("idLista").trimmed());
        v_.CargarDeposito();
        QString aux;
        // The default reason fills only a blank box. The advance invoice reason further down
        // overwrites whatever is there, so its place after this one matters.
        if (v_.TextoCaja(QStringLiteral("IdMotivoVta")).trimmed().isEmpty())
            v_.FijaCaja(QStringLiteral("IdMotivoVta"), Cfg(QStringLiteral("MotivoVentasDefault"), aux));
        // A missing or null column leaves the delivery mark as it was instead of clearing it.
        if (c.ChkRepartoDisponible && rs.TieneCampo(QStringLiteral("FCC_Sin_OC")) && !rs.Campo(QStringLiteral("FCC_Sin_OC")).isNull())
            c.ChkReparto = ValorBooleano(col("FCC_Sin_OC"), false) ? 1 : 0;
    }
    if (c.FacturaAnticipo && !st.Revalidando) {
        QString aux;
        v_.FijaCaja(QStringLiteral("IdMotivoVta"), Cfg(QStringLiteral("MotivoVentasAnticipo"), aux));
    }
    OtrosDatos(v_);
    if (ValorBooleano(col("Dada_De_Baja"), false))
        return Rechaza(ll, QStringLiteral("La cuenta informada se encuentra cancelada o bloqueada!") + QStringLiteral("\r\n") +
                               QStringLiteral("Corrija estos datos y vuelva a intentarlo"));
    if (col("Iva").trimmed() == u"7") {
        ChkCambiar(v_, 1);
    } else {
        ChkCambiar(v_, 0);
        // Written after ChkCambiar so that the account's own exemptions have the last word. With
        // Iva "7" they are not read at all.
        c.ChkServiciosExentos = vb::Val(col("ExentoIvaServicios")) != 0 ? 1 : 0;
        c.ChkInsumosExentos = vb::Val(col("ExentoIvaArticulos")) != 0 ? 1 : 0;
        c.ChkOtrosExentos = vb::Val(col("ExentoIvaotros")) != 0 ? 1 : 0;
    }
    // ValidaCondicionVenta refuses an empty box, so an account that leaves it blank gets condition
    // 1 before the call.
    if (v_.TextoCaja(QStringLiteral("IDCOND_CPRA_VTA")).trimmed().isEmpty())
        v_.FijaCaja(QStringLiteral("IDCOND_CPRA_VTA"), QStringLiteral("1"));
    c.LugarEntrega = col("LUGARENTREGA");
    // Without a delivery place of its own, the account gets the address and town from the header
    // boxes, joined by a blank.
    if (c.LugarEntrega.isEmpty())
        c.LugarEntrega = v_.TextoCaja(QStringLiteral("Domicilio")) + QLatin1Char(' ') + v_.TextoCaja(QStringLiteral("Localidad"));

    if (!ValidaCondicionVenta(ll)) return false;
    // ChequeoCodigoTabla works on the field named in ll, so the name is changed for each code. The
    // first refusal stops the completion.
    for (const char* campo : {"IDPROVINCIA", "DOCUMENTOTIPO", "CONDICIONIVA"}) {
        ll.NombreCampo = QString::fromLatin1(campo);
        if (!ChequeoCodigoTabla(ll)) return false;
    }
    // Supplier debits override the exemption taken from the account above: a VAT condition of 3, 4
    // or 5 sets the mark, any other clears it.
    if (st.modo.mDebitosProveedores)
        c.ChkOtrosExentos =
            Utilidades::EstaEnLista(v_.TextoCaja(QStringLiteral("CONDICIONIVA")).trimmed(),
                                    {QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3")})
                ? 1
                : 0;
    // Later steps ask ll.NombreCampo whether this is the CUENTA box. Left on CONDICIONIVA, the
    // name would make Recalculo and CuentaAnterior skip their work.
    ll.NombreCampo = nombre;
    ll.TextoCampo = texto;
    v_.ObtieneAlicuotaIIBB();
    return true;
}
