// Cases of the header boxes: postal code, trip, date, point of sale, number, the code boxes,
// price list, seller, identity-document number, VAT condition and the applied document.
#include <QScopedValueRollback>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/validation/CampoValida.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModRutinasVarias.h"
#include "routines/ModTablas.h"

namespace {
bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
QString Hoy() { return vb::Ahora().date().toString(vb::FormatoFechaCorta()); }
}  // namespace

CampoValida::Pasos CampoValida::CasoCodigoPostal(Llamada&) { return {}; }

CampoValida::Pasos CampoValida::CasoReparto(Llamada& ll) {
    return {{QStringLiteral("ValidaReparto"), [&] {
                 if (ll.TextoCampo.isEmpty()) return true;
                 EstadoValidacion& st = v_.Estado();
                 bool error = false;
                 v_.ValidaReparto(ll.TextoCampo, ll.MensajeError, error, st.NroReparto);
                 if (error) return Rechaza(ll, QStringLiteral("El reparto informado es inexistente o se encuentra finalizado!!!"));
                 return true;
             }}};
}

CampoValida::Pasos CampoValida::CasoFecha(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {
        {QStringLiteral("Vacia"),
         [&] {
             if (!ll.TextoCampo.isEmpty()) return true;
             // The user finds today offered in the box; accepting it again validates it.
             ll.texto->SetText(Hoy());
             return Rechaza(ll, QStringLiteral("Debe informar la fecha!!!"));
         }},
        {QStringLiteral("EsFecha"),
         [&] {
             if (!vb::IsDate(ll.TextoCampo)) return Rechaza(ll, QStringLiteral("La Fecha Ingresada no es válida!!!"));
             return true;
         }},
        {QStringLiteral("Periodo"),
         [&] {
             gPeriodo = ObtienePeriodoEjercicio(ll.TextoCampo);
             return true;
         }},
        {QStringLiteral("RangoOperativo"),
         [&] {
             if (!ValidaFechaOperativa(vb::CDate(ll.TextoCampo)))
                 return Rechaza(ll, QStringLiteral("La Fecha Ingresada no esta dentro del Rango Posible"));
             return true;
         }},
        {QStringLiteral("FechaAnterior"),
         [&] {
             if (!Igual(ll.TextoCampo, st.FechaAnterior)) st.SaldoCuenta = QStringLiteral("No Obtenido");
             st.FechaAnterior = ll.TextoCampo;
             return true;
         }},
        {QStringLiteral("UltimaFechaRegistrada"),
         [&] {
             const QString tc = v_.FNTC();
             const QString pv = RellenoNumerico(CajaRequerida(QStringLiteral("SUCURSAL")).Text(), "0000");
             if (!Utilidades::EstaEnLista(tc, {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND"),
                                               QStringLiteral("TK"), QStringLiteral("TKFC")}) ||
                 Igual(Cfg(QStringLiteral("NOVALIDARFECHAFACTURA")).trimmed(), QStringLiteral("SI")))
                 return true;
             DB_Dll& db = gDB();
             QString sql = QStringLiteral(
                               "SELECT TOP 100 PERCENT TC, SUCURSAL, MAX(DISTINCT FECHA) AS FECHA From @ADMIN_MV_ASIENTOS "
                               "with(nolock) Where (Importe > 0) GROUP BY TC, SUCURSAL HAVING      (TC = N") +
                           db.SQLValue(tc) + QStringLiteral(") ");
             Recordset rs;
             db.AbrirRecordset(sql, rs, nullptr, 0, 1);
             for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
                 if (Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Sucursal"))).trimmed() != pv) continue;
                 const QVariant fecha = Utilidades::ValorCampo(rs.Campo(QStringLiteral("FECHA")));
                 if (vb::CStr(fecha).isEmpty()) continue;
                 const QDate registrada = fecha.toDateTime().date();
                 const QDate tipeada = vb::CDate(CajaRequerida(QStringLiteral("Fecha")).Text()).date();
                 if (registrada > tipeada && !st.modo.mModificacionFacturas && !st.modo.mModificacionRemitos)
                     return Rechaza(ll, QStringLiteral("La fecha del comprobante no puede ser menor a la ingresada en el "
                                                       "comprobante anterior (") +
                                            vb::CStr(QVariant(registrada)) + QStringLiteral(")"));
             }
             return true;
         }},
    };
}

CampoValida::Pasos CampoValida::CasoSucursal(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {
        {QStringLiteral("PuntoVenta9999"),
         [&] {
             if (v_.PuntoVenta9999()) {
                 ll.texto->SetText(QStringLiteral("9999"));
                 ll.TextoCampo = QStringLiteral("9999");
             }
             return true;
         }},
        {QStringLiteral("Formato"),
         [&] {
             if (ll.TextoCampo.isEmpty()) return true;
             if (Utilidades::ValorLargo(ll.TextoCampo) == 0)
                 return Rechaza(ll, QStringLiteral("Debe Informar la sucursal de Comprobante"));
             ll.texto->SetText(RellenoNumerico(ll.TextoCampo, "0000"));
             return true;
         }},
        {QStringLiteral("Numeracion"),
         [&] {
             QString numero;
             if (!ObtieneNroCpteInterno(v_.FNTC(), ll.TextoCampo, CajaRequerida(QStringLiteral("LETRA")).Text(), numero,
                                        false, gUnegocio))
                 return Rechaza(ll, QStringLiteral("El punto de venta informado no corresponde con la configuración del "
                                                   "comprobante ingresado.") +
                                        QStringLiteral("\r\n") + QStringLiteral("Verifique las Tablas de Comprobantes"));
             if (!st.Revalidando) CajaRequerida(QStringLiteral("NUMERO")).SetText(numero);
             return true;
         }},
        {QStringLiteral("AlicuotaIIBB"),
         [&] {
             gAlicuotaIIBBOnLine.clear();
             v_.ObtieneAlicuotaIIBB();
             return true;
         }},
        {QStringLiteral("CargarDeposito"), [&] {
             v_.CargarDeposito();
             return true;
         }},
    };
}

CampoValida::Pasos CampoValida::CasoNumero(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {{QStringLiteral("Numero"), [&] {
                 if (ll.TextoCampo.isEmpty()) return true;
                 ll.texto->SetText(RellenoNumerico(ll.TextoCampo, "00000000"));
                 if (Utilidades::ValorLargo(ll.TextoCampo) != 0) return true;
                 if (st.Revalidando && (st.ModoFacturaElectronica || v_.CpteElectronico())) {
                     v_.AsignarNumeroComprobante(false);
                     return true;
                 }
                 return Rechaza(ll, QStringLiteral("Debe Informar el Numero de Comprobante"));
             }}};
}

CampoValida::Pasos CampoValida::CasoMotivo(Llamada& ll) {
    return {
        {QStringLiteral("ChequeoCodigoTabla"), [&] { return ChequeoCodigoTabla(ll); }},
        {QStringLiteral("ValidaCuentasMotivo"),
         [&] {
             QString mensaje;
             if (!v_.ValidaCuentasMotivo(ll.TextoCampo, mensaje)) return Rechaza(ll, mensaje);
             return true;
         }},
    };
}

CampoValida::Pasos CampoValida::CasoSoloCodigo(Llamada& ll) {
    return {{QStringLiteral("ChequeoCodigoTabla"), [&] { return ChequeoCodigoTabla(ll); }}};
}

CampoValida::Pasos CampoValida::CasoDeposito(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {
        {QStringLiteral("ChequeoCodigoTabla"), [&] { return ChequeoCodigoTabla(ll); }},
        {QStringLiteral("DepositoEnLineas"),
         [&] {
             FlexGrid* g = v_.GrillaArticulos();
             if (g && !Igual(ll.TextoCampo, st.DepositoAnterior) && !st.DepositoAnterior.trimmed().isEmpty() &&
                 !st.PideDepositoPorLinea) {
                 for (int fila = 1; fila < g->Rows(); ++fila)
                     if (!g->TextMatrix(fila, ColArt::Codigo).trimmed().isEmpty()) g->SetTextMatrix(fila, ColArt::Deposito, ll.TextoCampo);
             }
             st.DepositoAnterior = ll.TextoCampo;
             return true;
         }},
    };
}

CampoValida::Pasos CampoValida::CasoLista(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {
        {QStringLiteral("Lista"),
         [&] {
             if (!ll.TextoCampo.isEmpty()) {
                 DB_Dll& db = gDB();
                 const QString condicion = QStringLiteral(" IDLISTA = ") + db.SQLValue(Utilidades::AjustaLargo(ll.TextoCampo, 4)) +
                                           QStringLiteral(" AND TIPOLISTA = ") + db.SQLValue(st.TipoListaPrecios);
                 if (!BuscaEnTabla(QStringLiteral("V_MA_PRECIOSCAB"), QString(), QString(), &ll.RsCodigo, 8, condicion))
                     return Rechaza(ll, QStringLiteral("La Lista de precios informada no existe!!!"));
                 QString mensaje;
                 if (!v_.ValidaLista(mensaje, ll.RsCodigo)) return Rechaza(ll, mensaje);
                 return true;
             }
             if (st.ListaEsObligatoria && !st.CuentaEsProveedor)
                 return Rechaza(ll, QStringLiteral("El campo lista de precios es obligatorio!"));
             return true;
         }},
        {QStringLiteral("Recalculo"),
         [&] {
             const QString aplicado = v_.CaptionLblTC().trimmed();
             const QString tc = v_.FNTC();
             const QString pregunta = QStringLiteral("Desea que el sistema recalcule los precios en base a la lista seleccionada?");
             if (aplicado == u"RM" && Utilidades::EstaEnLista(tc, {QStringLiteral("FC"), QStringLiteral("FP"), QStringLiteral("TKFC")})) {
                 if (!Igual(ll.TextoCampo, st.ListaPrecioAnterior) && !st.ListaPrecioAnterior.trimmed().isEmpty()) {
                     if (dlg::MsgBox(pregunta, dlg::vbQuestion | dlg::vbYesNo, QStringLiteral("Atencion!")) == dlg::vbYes) {
                         v_.TotalizarDetalleArticulos(!st.Revalidando, ll.ClasePrecio, ll.TextoCampo);
                     } else {
                         ll.TextoCampo = st.ListaPrecioAnterior;
                         ll.texto->SetText(st.ListaPrecioAnterior);
                     }
                 } else {
                     v_.TotalizarDetalleArticulos(false, ll.ClasePrecio, ll.TextoCampo);
                 }
             } else if (aplicado == u"NP" && !st.Revalidando) {
                 if (dlg::MsgBox(pregunta, dlg::vbQuestion | dlg::vbYesNo, QStringLiteral("Atencion!")) == dlg::vbYes)
                     v_.TotalizarDetalleArticulos(true, ll.ClasePrecio, ll.TextoCampo);
             } else {
                 ll.texto->SetText(ll.TextoCampo);
                 v_.ValidoSiRecalculaArticulos(true);
             }
             st.ListaPrecioAnterior = ll.TextoCampo;
             return true;
         }},
    };
}

CampoValida::Pasos CampoValida::CasoVendedor(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    auto rs = std::make_shared<Recordset>();
    return {
        {QStringLiteral("Vendedor"),
         [&, rs] {
             if (!ll.TextoCampo.isEmpty()) {
                 if (!BuscaEnTabla(QStringLiteral("V_TA_VENDEDORES"), ll.TextoCampo, QStringLiteral("IDVENDEDOR"), rs.get(), 8))
                     return Rechaza(ll, QStringLiteral("El Vendedor Informado no existe"));
                 v_.CargarDeposito();
             } else if (st.Revalidando && st.VendedorEsObligatorio && !st.modo.mDevolucionProveedores && !st.modo.PedidosCD() &&
                        !st.modo.mDebitosProveedores) {
                 return Rechaza(ll, QStringLiteral("El campo Vendedor es obligatorio."));
             }
             return true;
         }},
        {QStringLiteral("CreditoExcedido"),
         [&] {
             // Its outcome does not refuse the field.
             if (!Igual(v_.FNTC(), QStringLiteral("NC"))) v_.CreditoExcedido(CajaRequerida(QStringLiteral("CUENTA")).Text());
             return true;
         }},
        {QStringLiteral("validaDescVendedor"),
         [&, rs] {
             if (!ll.TextoCampo.isEmpty()) v_.validaDescVendedor(*rs);
             return true;
         }},
    };
}

CampoValida::Pasos CampoValida::CasoDocumentoNumero(Llamada& ll) {
    return {{QStringLiteral("ValidaCuit"), [&] {
                 if (!ValidaCuit(ll.TextoCampo, CajaRequerida(QStringLiteral("DOCUMENTOTIPO")).Text()))
                     return Rechaza(ll, QStringLiteral("Numero de CUIT/CUIL incorrecto!"));
                 v_.FocoEnGrilla();
                 return true;
             }}};
}

CampoValida::Pasos CampoValida::CasoCondicionIva(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {
        {QStringLiteral("ChequeoCodigoTabla"), [&] { return ChequeoCodigoTabla(ll); }},
        {QStringLiteral("AsignarNumeroComprobante"),
         [&] {
             // The letter follows the VAT condition.
             if (!st.Revalidando) v_.AsignarNumeroComprobante(false);
             return true;
         }},
        {QStringLiteral("Totalizar"),
         [&] {
             // Each of the three walks ends by totalling the document: it is worked out once,
             // when the last one ends.
             clsTotales& t = st.Articulo.Totales();
             clsTotales::TotalAlFinal unaVez(t);
             {
                 // The walk checks each line's code; nothing it does writes the header, which
                 // is read here once for all of them.
                 const EncabezadoDelChequeo encabezado = LeeEncabezado();
                 const QScopedValueRollback<const EncabezadoDelChequeo*> recorrido(st.EncabezadoDelRecorrido, &encabezado);
                 v_.TotalizarDetalleArticulos(false, ll.ClasePrecio, ll.ListaPrecio);
             }
             v_.TotalizarDetalleTareas();
             v_.TotalizarDetalleOtrosConceptos();
             if (unaVez.Cierra()) st.Articulo.LblTotal = vb::CStr(t.mTotal);
             return true;
         }},
    };
}

CampoValida::Pasos CampoValida::CasoAplicadoNumero(Llamada& ll) {
    return {{QStringLiteral("Formato"), [&] {
                 if (ll.TextoCampo.isEmpty()) return true;
                 const bool sucursal = Igual(ll.NombreCampo, QStringLiteral("AP_SUCURSAL"));
                 ll.texto->SetText(RellenoNumerico(ll.TextoCampo, sucursal ? "0000" : "00000000"));
                 return true;
             }}};
}

CampoValida::Pasos CampoValida::CasoAplicadoLetra(Llamada& ll) {
    return {{QStringLiteral("FacturaAplicada"), [&] {
                 const QString suc = RellenoNumerico(CajaRequerida(QStringLiteral("AP_SUCURSAL")).Text(), "0000");
                 const int valorNumero = Utilidades::ValorLargo(CajaRequerida(QStringLiteral("AP_NUMERO")).Text());
                 const QString num = vb::Format(valorNumero, QStringLiteral("00000000"));
                 const QString letra = CajaRequerida(QStringLiteral("AP_LETRA")).Text().trimmed();
                 if (!Utilidades::EstaEnLista(v_.FNTC(), {QStringLiteral("ND"), QStringLiteral("NC"), QStringLiteral("NCFP"),
                                                          QStringLiteral("NDFP")}))
                     return true;
                 if (valorNumero <= 0) {
                     v_.BlanqueaAP();
                     return true;
                 }
                 const QString aplicado = v_.CaptionLblTC().trimmed();
                 if (Utilidades::EstaEnLista(aplicado, {QString(), QStringLiteral("..."), QStringLiteral("FC"),
                                                        QStringLiteral("TKFC"), QStringLiteral("FP"), QStringLiteral("TK")})) {
                     v_.ValidacionesFactura(ll.MensajeError, suc, num, letra, ll.RsCodigo);
                     if (v_.Estado().CampoInvalido) {
                         ll.fin = Fin::Rechazar;
                         return false;
                     }
                 }
                 return true;
             }}};
}
