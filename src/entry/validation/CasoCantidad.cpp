// The quantity of an article line (number and sign, loan returns, the order desk, stock colour,
// lots and serials, the pending maximum, stock, size variants, units and totals) and the line
// completion that the price-changing cases share.
#include <QGuiApplication>
#include <QPalette>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "entry/checks/CeldasNumericas.h"
#include "entry/checks/ChequeosArticulo.h"
#include "entry/validation/CampoValida.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/ReglasIVA.h"
#include "pricing/clsTotales.h"
#include "routines/ModFormatos.h"
#include "routines/ModGrillas.h"

namespace {

// C, F and Moneda work on the grid's current row at the moment of the call, so anything that moves
// that row between two calls makes them read or write another line.
QString C(FlexGrid& g, int c) { return g.TextMatrix(g.Row(), c); }
void F(FlexGrid& g, int c, const QString& t) { g.SetTextMatrix(g.Row(), c, t); }
bool Tipo(const QString& t, std::initializer_list<const char*> tipos) {
    for (const char* x : tipos)
        if (IgualTexto(t.trimmed(), QString::fromLatin1(x))) return true;
    return false;
}
bool EsSiCfg(const char* clave) { return IgualTexto(Cfg(QString::fromLatin1(clave)).trimmed(), QStringLiteral("SI")); }
Currency Moneda(FlexGrid& g, int c) { return Utilidades::ValorMoneda(C(g, c)); }

}  // namespace

// Builds the ordered steps for a typed quantity; a step returns true when it passes and otherwise
// returns what Rechaza gives. The order matters: SinCodigo decides which later steps apply,
// Banderas sets the flags that LotesSeries, MaximoPendiente and Stock read, and Talles puts the
// quantity in the cell before units and totals are worked out. The steps hold ll by reference, so
// it must outlive the returned list.
CampoValida::Pasos CampoValida::CasoCantidad(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    EstadoArticulo& a = st.Articulo;
    // What the steps of one call share.
    struct Cantidad {
        // These values hold until Banderas runs. A step moved ahead of it would take the line as
        // moving stock, with no lot, serial or size to ask for.
        bool mueveStock = true, lote = false, serie = false, perecedero = false, talle = false;
        bool aplicaRemito = false, aplicaPedido = false;
        QString tipoOrigen;
        // Pending quantity still to apply, filled at the end of LotesSeries. Zero means no limit
        // in MaximoPendiente.
        double maximo = 0;
        bool sinCodigo = false;
    };
    // The steps run after this function has returned, so the shared data lives in a shared_ptr
    // that they hold by value; a plain local would be gone by then.
    auto q = std::make_shared<Cantidad>();
    // Wraps a step so that it passes without doing anything on a line with no article code. The
    // flag is read when the step runs, not when the list is built, so the SinCodigo step must come
    // before every wrapped one.
    auto linea = [q](std::function<bool()> f) {
        return [q, f = std::move(f)] { return q->sinCodigo ? true : f(); };
    };
    return {
        {QStringLiteral("Numero"),
         [&] {
             // Dashes are taken out before the test so that -5 counts as a number. Whether a
             // negative is allowed is left to the Signo step.
             if (!Utilidades::EsNumero(Utilidades::QuitaCaracteres(ll.TextoCampo, QStringLiteral("-"))))
                 return Rechaza(ll, QStringLiteral("Debe ingresar un valor numerico"));
             // Every total of the line and the document would overflow on it: refused once, here,
             // before the line takes it.
             if (const QString m = celdas::CantidadTecleadaDesborda(ll.TextoCampo, C(GrillaLineas(), ColArt::Importe));
                 !m.isEmpty())
                 return Rechaza(ll, m);
             return true;
         }},
        {QStringLiteral("Signo"),
         [&] {
             // Only a quantity being entered is stopped here; a negative on a line that is being
             // revalidated passes. The box and the cell are both emptied, so the refused figure
             // stays in neither.
             if (vb::Val(ll.TextoCampo) < 0 && !st.Revalidando && !st.PermiteCantidadNegativa) {
                 ll.texto->SetText(QString());
                 F(GrillaLineas(), ColArt::Cantidad, QString());
                 return Rechaza(ll, QStringLiteral("No esta habilitado para ingresar cantidades en negativo"));
             }
             return true;
         }},
        {QStringLiteral("DevolucionComodato"),
         [&] {
             if (!a.mDevolucionComodato) return true;
             FlexGrid& g = GrillaLineas();
             // The cell still holds the loaded quantity here, as the typed one is written to it
             // only in later steps. The typed value must lie between that quantity and zero: with
             // -5 loaded, -5, -3 and 0 pass, -6 fails the first test and 1 fails the second.
             // Either refusal puts the loaded quantity back in the box.
             const Currency tipeada = Utilidades::ValorMoneda(ll.TextoCampo), cargada = Moneda(g, ColArt::Cantidad);
             if (tipeada < cargada) {
                 ll.texto->SetText(C(g, ColArt::Cantidad));
                 return Rechaza(ll, QStringLiteral("La cantidad ingresada no puede ser menor a la cantidad original."));
             }
             if (tipeada > Currency{}) {
                 ll.texto->SetText(C(g, ColArt::Cantidad));
                 return Rechaza(ll, QStringLiteral("La cantidad ingresada no puede ser mayor a cero"));
             }
             return true;
         }},
        {QStringLiteral("SinCodigo"),
         [&, q] {
             // Read once and kept for the whole call. Completa is not wrapped, so it runs even
             // when the code is blank.
             q->sinCodigo = C(GrillaLineas(), ColArt::Codigo).trimmed().isEmpty();
             return true;
         }},
        {QStringLiteral("PedidoAnterior"), linea([&] {
             const Currency cantidad = Utilidades::ValorMoneda(ll.TextoCampo);
             // Only a positive quantity may replace a stored order's.
             if (!IgualTexto(v_.FNTC().trimmed(), QStringLiteral("NP")) || !st.modo.PedidosCD() || st.Revalidando ||
                 cantidad <= Currency{})
                 return true;
             FlexGrid& g = GrillaLineas();
             DB_Dll& db = gDB();
             // Looks for the same article in an NP order of the same business unit, dated today by
             // the server's clock, with no preparation date and neither cancelled nor finalised.
             // The id selected is that of the order's article line, not of the order, and it is
             // the key of the UPDATE below.
             QString sql =
                 QStringLiteral(" SELECT V_MV_CPTEINSUMOS.id,V_MV_CPTE.IDCOMPROBANTE , V_MV_CPTEINSUMOS.Cantidad FROM ") +
                 QStringLiteral(" V_MV_CPTE INNER JOIN V_MV_CPTEINSUMOS ON ") +
                 QStringLiteral(" V_MV_CPTE.TC=V_MV_CPTEINSUMOS.TC AND") +
                 QStringLiteral(" V_MV_CPTE.IDCOMPROBANTE=V_MV_CPTEINSUMOS.IDCOMPROBANTE WHERE ") +
                 QStringLiteral(" V_MV_CPTE.TC='NP' AND V_MV_CPTE.FECHAPREPARACION IS NULL ") +
                 QStringLiteral(" AND V_MV_CPTE.FECHA=") + db.SQLValue(QDateTime(ObtieneFechaServidor().date(), QTime(0, 0))) +
                 QStringLiteral(" AND V_MV_CPTE.ANULADA=0") + QStringLiteral(" AND V_MV_CPTE.FINALIZADA=0") +
                 QStringLiteral(" AND V_MV_CPTE.UNEGOCIO=") + db.SQLValue(Utilidades::AjustaLargo(gUnegocio, 4)) +
                 QStringLiteral(" AND V_MV_CPTEINSUMOS.IDARTICULO=") +
                 db.SQLValue(Utilidades::AjustaLargo(C(g, ColArt::Codigo), 25)) + QStringLiteral(" ");
             Recordset rs;
             db.AbrirRecordset(sql, rs);
             if (rs.Eof()) return true;
             const QString pregunta = QStringLiteral("El articulo ") + C(g, ColArt::Codigo).trimmed() +
                                      QStringLiteral(" ha sido solicitado en el\r\nPedido Nro: ") +
                                      rs.Texto(QStringLiteral("idcomprobante")) + QStringLiteral("\r\nCantidad pedida: ") +
                                      rs.Texto(QStringLiteral("Cantidad")) +
                                      QStringLiteral("\r\n¿Desea modificar la cantidad original del pedido?");
             // Any answer but yes leaves the stored order alone, and the line goes on as a normal
             // line of this document.
             if (dlg::MsgBox(pregunta, dlg::vbQuestion | dlg::vbYesNo) != dlg::vbYes) return true;
             // Written at once: the stored order takes the quantity, not this document (on a login
             // the server holds, through the server's road, last in the statement's transaction).
             const long long id = Utilidades::ValorLargo(rs.Texto(QStringLiteral("ID")));
             const QString linea = QString::number(id);
             if (!EjecutaEnTransaccion({QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD=") +
                                            db.SQLValue(cantidad.ToDouble(), QStringLiteral("@")) + QStringLiteral(" WHERE ID=") +
                                            db.SQLValue(id, QStringLiteral("@")),
                                        db.ViaServidor(QStringLiteral("zq_devuelve_cantidad_pedido"),
                                                       {linea, Utilidades::AjustaLargo(gUnegocio, 4)})})) {
                 // The order kept its quantity: the line stays on this document, and the clerk is told why.
                 const QList<ErrorBD>& errores = db.gCnn().Errors;
                 return Rechaza(ll, QStringLiteral("No se modificó la cantidad del pedido anterior") +
                                        (errores.isEmpty() ? QString() : QStringLiteral(": ") + errores.first().Description));
             }
             // A grid with two rows has its current row blanked instead of removed, so this step
             // never takes it below two.
             if (g.Rows() == 2) BlanqueaFilaGrilla(g, g.Row(), ColArt::Codigo);
             else g.RemoveItem(g.Row());
             ll.texto->SetText(QString());
             a.Servicios().OcultaEditor(v_);
             // The update succeeded, yet the step ends through Rechaza: the line has left this
             // document, so the stock, units and total steps must not go on to work on the current
             // row.
             return Rechaza(ll, QStringLiteral("Se han Modificado las cantidades del pedido anterior"));
         })},
        {QStringLiteral("ResalteStock"), linea([&] {
             if (ll.AplicaOT || !EsSiCfg("UsaResalteStockFacturacion")) return true;
             FlexGrid& g = GrillaLineas();
             const double tipeada = Utilidades::ValorDoble(ll.TextoCampo);
             // This step only colours the cell and never refuses. With 5 available, 8 is marked
             // and 5 is not; a typed zero is never marked, even when the available stock is
             // negative. Painting the Base colour otherwise clears the mark left by an earlier
             // quantity.
             const bool falta = Utilidades::ValorDoble(C(g, ColArt::StockDisponible)) < tipeada && tipeada != 0;
             const QPalette p = QGuiApplication::palette();
             g.SetCellBackColor(g.Row(), g.Col(), falta ? p.color(QPalette::ToolTipBase) : p.color(QPalette::Base));
             return true;
         })},
        {QStringLiteral("Banderas"), linea([&, q] {
             FlexGrid& g = GrillaLineas();
             // Flags in the grid are text, with -1 meaning yes. A PideLote of 0 also counts as yes
             // when LoteAutomaticoIngreso is set, but a blank cell does not.
             q->lote = C(g, ColArt::PideLote) == u"-1" || (C(g, ColArt::PideLote) == u"0" && a.LoteAutomaticoIngreso);
             q->serie = C(g, ColArt::PideSerie) == u"-1";
             q->perecedero = C(g, ColArt::Perecedero) == u"-1";
             q->talle = C(g, ColArt::PideTalle) == u"-1";
             q->tipoOrigen = v_.CaptionLblTC().trimmed();
             if (q->tipoOrigen.isEmpty()) q->tipoOrigen = QStringLiteral("FC");
             const bool hay = !ll.IdAplicado.trimmed().isEmpty();
             const QString aplicado = v_.CaptionLblTC().trimmed();
             // A source document counts as applied only when its type fits the type being entered
             // and IdAplicado is not blank; the caption alone is not enough.
             q->aplicaRemito = aplicado == u"RM" && Tipo(v_.FNTC(), {"FC", "FP", "TKFC", "TK"}) && hay;
             q->aplicaPedido = aplicado == u"NP" && Tipo(v_.FNTC(), {"FC", "TKFC", "FP"}) && hay;
             const QString tc = st.TCComprobante.trimmed();
             const bool descargaRemitos = EsSiCfg("DescargaStockRemitos");
             // Keeps a delivery and its invoice from both moving stock. With DescargaStockRemitos
             // at SI, an RM moves it and an FC applied to that RM does not; with any other value
             // the RM does not and the FC does, unless RepartoPorRemito says otherwise. An NP does
             // not move stock, and an FC with no RM applied does.
             if (Tipo(tc, {"RM"})) q->mueveStock = descargaRemitos;
             else if (Tipo(tc, {"FC", "TK", "TKFC"}) && q->aplicaRemito)
                 q->mueveStock = !descargaRemitos && !a.Servicios().RepartoPorRemito(v_);
             else if (Tipo(tc, {"NP"})) q->mueveStock = false;
             else q->mueveStock = true;
             return true;
         })},
        {QStringLiteral("LotesSeries"), linea([&, q] {
             // Leaving here also skips the reading of RestoPorAplicar below, so maximo stays at 0
             // and MaximoPendiente sets no limit.
             if (ll.AplicaOT) return true;
             FlexGrid& g = GrillaLineas();
             if (q->mueveStock && (q->lote || q->serie || q->talle)) {
                 if (ClsCmnCptes::NumeroEsFraccion(ll.TextoCampo))
                     return Rechaza(ll, QStringLiteral("No puede fraccionar un Articulo que Use Lote o Serie"));
                 double cantidad = Utilidades::ValorDoble(ll.TextoCampo);
                 // Lots chosen for another quantity no longer fit. If the cell holds 5 and 8 comes
                 // in, the lot is cleared, and the blank lot makes the next condition true even
                 // while revalidating.
                 if (Moneda(g, ColArt::Cantidad) != Currency::DesdeDouble(cantidad)) F(g, ColArt::NroLote, QString());
                 if (!st.Revalidando || C(g, ColArt::NroLote).trimmed().isEmpty()) {
                     const QString tipo = v_.FNTC();
                     ClsCmnCptes cptes;
                     if (Tipo(tipo, {"NC", "NCFP"}) && q->serie) {
                         // Revalidation does not open the serial prompt for a credit note; it only
                         // requires that the line already has a serial number.
                         if (st.Revalidando && C(g, ColArt::NroSerie).trimmed().isEmpty())
                             return Rechaza(ll, QStringLiteral("Debe informar el nro de serie para el articulo ") +
                                                    C(g, ColArt::Codigo));
                         if (!st.Revalidando) {
                             QString serie, lote;
                             cptes.PideSerieLote(C(g, ColArt::Codigo), cantidad, C(g, ColArt::NroSerie), C(g, ColArt::NroLote),
                                                 serie, lote, q->serie, q->lote || q->perecedero, q->talle);
                             F(g, ColArt::NroSerie, serie);
                         }
                     } else if (Tipo(tipo, {"NC", "NCFP"})) {
                         // A lot already on the line takes precedence over the one in
                         // a.LoteDespacho. With a blank cell, the call gets the value
                         // a.LoteDespacho already had, and what it holds afterwards becomes the
                         // line's lot.
                         if (!C(g, ColArt::NroLote).trimmed().isEmpty()) a.LoteDespacho = C(g, ColArt::NroLote).trimmed();
                         ValidaLoteIngreso(v_, q->tipoOrigen, a.LoteDespacho, a.LoteOrigen, a.LoteAduana);
                         F(g, ColArt::NroLote, a.LoteDespacho);
                     } else {
                         QString lotes, cantidades, deposito = C(g, ColArt::Deposito);
                         cptes.PideSerieLote_Salidas(g, C(g, ColArt::Codigo), C(g, ColArt::Descripcion), cantidad,
                                                     C(g, ColArt::NroLote), C(g, ColArt::NroSerie), lotes, cantidades,
                                                     q->lote || q->perecedero || q->talle, q->serie, q->talle, deposito,
                                                     a.ChkLote);
                         // The two returned texts go to NroLote and NroSerie. The variable
                         // cantidades therefore holds the line's serial text, not its quantity,
                         // which is in cantidad.
                         F(g, ColArt::NroLote, lotes);
                         F(g, ColArt::NroSerie, cantidades);
                         // The quantity is written back to the call, the box and the cell
                         // together, so that the maximum and stock steps check the same figure
                         // that the line shows.
                         ll.TextoCampo = vb::CStr(cantidad);
                         ll.texto->SetText(ll.TextoCampo);
                         F(g, ColArt::Cantidad, ll.TextoCampo);
                     }
                 }
             }
             q->maximo = vb::Val(C(g, ColArt::RestoPorAplicar));
             return true;
         })},
        {QStringLiteral("MaximoPendiente"), linea([&, q] {
             // Both cases need CargadoDesdeOT. An applied RM is then checked on entry and on
             // revalidation, an applied NP only on entry. With a maximum of 10, a quantity of 10
             // passes and 12 is refused.
             const bool a1 = (q->aplicaPedido || q->aplicaRemito) && !st.Revalidando && st.CargadoDesdeOT;
             const bool a2 = q->aplicaRemito && st.CargadoDesdeOT;
             if ((a1 || a2) && vb::Val(ll.TextoCampo) > q->maximo && q->maximo > 0)
                 return Rechaza(ll, QStringLiteral("La cantidad supera el maximo disponible\rMáximo Disponible a aplicar en este "
                                                   "comprobante ") +
                                        vb::Format(q->maximo, QStringLiteral("########0.00")));
             return true;
         })},
        {QStringLiteral("Stock"), linea([&, q] {
             if (ll.AplicaOT) return true;
             FlexGrid& g = GrillaLineas();
             const double cantidad = vb::Val(ll.TextoCampo);
             // Refusal needs a positive quantity, NoFacturaSinStock and a line that moves stock,
             // so an FC applied to an RM that already discharged it is not stopped. With 3
             // available, 3 passes and 4 is refused, and only for the types listed below; a credit
             // note is not among them.
             if (cantidad > 0 && a.NoFacturaSinStock && q->mueveStock) {
                 const Currency stock = Moneda(g, ColArt::StockDisponible);
                 if (cantidad > stock.ToDouble() && Tipo(v_.FNTC(), {"FP", "FC", "ND", "TK", "TKFC"}))
                     return Rechaza(ll, QStringLiteral("La cantidad informada supera el Stock Disponible: ") + vb::CStr(stock) +
                                            QStringLiteral(" ") + C(g, ColArt::Codigo));
             }
             // The line's own available stock is the figure the mark compares with.
             if (st.Revalidando) MarcaExcesoCantidad(v_, ll.TextoCampo, Utilidades::ValorDoble(C(g, ColArt::StockDisponible)));
             return true;
         })},
        {QStringLiteral("Talles"), linea([&] {
             FlexGrid& g = GrillaLineas();
             // The row is noted before the variants load, because the nested validations work with
             // the same state and could move the current row.
             const int fila = g.Row();
             const bool variantes = verificaTalle(v_, C(g, ColArt::Codigo), *ll.texto, [this, &st](CampoEntrada& e) {
                 // Each variant is loaded as a typed code; its outcome does not decide this quantity.
                 CampoMemoria codigo(QStringLiteral("txtEdit2"), QStringLiteral("IDARTICULO"), QString(), e.Text());
                 // The nested validation shares the state object with this one, so the flag is
                 // saved and put back around it.
                 const bool invalido = st.CampoInvalido;
                 CampoValida anidada(v_);
                 anidada(codigo);
                 st.CampoInvalido = invalido;
                 e.SetText(codigo.Text());
             });
             // For an article without variants this puts the typed quantity on the line, and the
             // unit and total steps that follow read it from the grid. Written any earlier, it
             // would spoil the comparisons with the previous quantity in DevolucionComodato and
             // LotesSeries.
             if (!variantes) g.SetTextMatrix(fila, ColArt::Cantidad, ll.TextoCampo);
             return true;
         })},
        {QStringLiteral("Unidades"), linea([&] {
             // Units are worked out only when a quantity is entered; a revalidated line keeps the
             // ones it has.
             if (st.Revalidando) return true;
             FlexGrid& g = GrillaLineas();
             ServiciosLinea& s = a.Servicios();
             s.RecalculaUnidadesGrilla(g);
             if (C(g, ColArt::PideEquivalencia) == u"-1") {
                 s.CalculaCantidadEquivalente(v_);
                 s.RecalculaLineaArticulo(v_, false, ll.texto, ll.NombreCampo);
                 s.CalculaMedidasMaderera(v_, false);
                 F(g, 70, C(g, ColArt::Unidad));
             }
             return true;
         })},
        {QStringLiteral("TotalLinea"), linea([&] {
             FlexGrid& g = GrillaLineas();
             QString letra = ObtieneLetraComprobante(st.CondicionIvaEmpresa, ll.CondicionIvaCliente);
             // CompletaLineaArticulo totals the row again at its end, but it has early returns
             // that skip that call, so the new quantity must be totalled here too.
             a.Totales().TotalizaLineaArticulos(&g, g.Row(), letra, C(g, ColArt::Codigo), false, false, a.ChkInsumosExentos,
                                                true, QString(), true);
             return true;
         })},
        {QStringLiteral("Completa"),
         [&] {
             a.Servicios().CalculaMedidasMaderera(v_, false);
             if (!CompletaLineaArticulo(ll)) return false;
             // Reached only when the line was completed, so a refused quantity is not noted as an
             // edit.
             AnotaEdicion();
             return true;
         }},
    };
}

// Brings the price columns of the current line into agreement, totals the line, then totals the
// document and shows the result. The order is fixed: PrecioConIVA may be derived from
// PrecioSinIVA, and the document total must follow the line's. It returns false only through
// Rechaza, after the price check at the end.
bool CampoValida::CompletaLineaArticulo(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    EstadoArticulo& a = st.Articulo;
    FlexGrid& g = GrillaLineas();
    ServiciosLinea& s = a.Servicios();
    clsTotales& t = a.Totales();
    // With final prices and taxes already on the line, the columns and the document total below
    // are left alone; at most the line is recalculated, and only outside revalidation.
    if (Moneda(g, ColArt::Impuestos) > Currency{} && a.UsaPreciosFinales) {
        if (!st.Revalidando) s.RecalculaLineaArticulo(v_, false, nullptr, QString());
        return true;
    }
    if (Tipo(v_.FNTC(), {"FP"}) || Tipo(v_.FNTC(), {"NCFP"}))
        if (a.UsaPreciosFinales && !a.UsaRobaIvaProforma) return true;
    F(g, ColArt::Importe, FmtMoneda(C(g, ColArt::Importe), -1));
    QString letra = ObtieneLetraComprobante(st.CondicionIvaEmpresa, ll.CondicionIvaCliente);
    const bool exento = vb::Val(C(g, ColArt::EsExento)) != 0;
    const double tasa = Utilidades::ValorDoble(C(g, ColArt::TasaIVA));
    if (a.UsaPreciosFinales) {
        // Importe is overwritten with the reduced amount, so each pass through here subtracts
        // again: 130 with 9 in column 96 becomes 121, and a second pass would give 112. That is
        // why a change of quantity with no special price must not enter.
        if (IgualTexto(ll.NombreCampo, QStringLiteral("ArtImporte")) || ll.Articulo.PrecioEsp > Currency{}) {
            const Currency impuestos = Moneda(g, ColArt::Impuestos) + Moneda(g, 96);
            const Currency reducido = Moneda(g, ColArt::Importe) - impuestos;
            // The call works on a copy, so letra stays as obtained for the comparison and the line
            // total further down.
            QString l = letra;
            F(g, ColArt::PrecioSinIVA, vb::CStr(t.ImporteSinIvaSegunLetra(reducido, l, exento, a.ChkInsumosExentos, tasa)));
            F(g, ColArt::PrecioConIVA, vb::CStr(reducido));
            F(g, ColArt::Importe, vb::CStr(reducido));
        }
    } else {
        QString l = letra;
        F(g, ColArt::PrecioSinIVA,
          vb::CStr(t.ImporteSinIvaSegunLetra(Moneda(g, ColArt::Importe), l, exento, a.ChkInsumosExentos, tasa)));
    }
    // PrecioSinIVA must be settled by now. An exempt line (-1) shows the same price with and
    // without tax; letter B takes Importe as the price with tax; other letters work it out from
    // PrecioSinIVA and the rate, unless ListaConIVA is -1, when the column keeps what it had.
    if (vb::CLng(vb::Val(C(g, ColArt::EsExento))) != -1) {
        if (IgualTexto(letra, QStringLiteral("B")))
            F(g, ColArt::PrecioConIVA, C(g, ColArt::Importe));
        else if (C(g, ColArt::ListaConIVA) != u"-1")
            F(g, ColArt::PrecioConIVA, FmtMoneda(t.ImporteConIva(Moneda(g, ColArt::PrecioSinIVA), tasa), -1));
    } else {
        F(g, ColArt::PrecioConIVA, FmtMoneda(C(g, ColArt::PrecioSinIVA), -1));
    }
    t.TotalizaLineaArticulos(&g, g.Row(), letra, C(g, ColArt::Codigo), false, false, a.ChkInsumosExentos, true, QString(), true);
    // The document total is worked out from the three grids, tasks, articles and others, so it has
    // to follow the line total just above.
    const Currency total = t.ObtieneImporte(s.GrillaTareas(), &g, s.GrillaOtros(), v_.TextoCaja(QStringLiteral("CONDICIONIVA")),
                                            v_.TextoCaja(QStringLiteral("LETRA")), v_.TextoCaja(QStringLiteral("RETIBR_IDRetencion")),
                                            v_.TextoCaja(QStringLiteral("RETIVA_IDRetencion")), a.ChkServiciosExentos,
                                            a.ChkInsumosExentos, a.ChkOtrosExentos);
    t.MuestraImporte(vb::CStr(total), s.StatB(), s.LblTotal(), QString());
    a.LblTotal = vb::CStr(total);
    // The check runs last, on finished prices. A text in MensajeError refuses the line, but the
    // columns and totals written above stay as they are.
    s.AnalizaPrecioForzado(v_, ll.MensajeError);
    if (!ll.MensajeError.trimmed().isEmpty()) return Rechaza(ll, ll.MensajeError);
    return true;
}
