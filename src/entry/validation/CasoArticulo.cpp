// The article code of a line: the search (own code, bar codes, in-store codes carrying weight,
// amount or lot), the checks of the article against the document, its record into the row,
// its list price or the scanned amount, and the tail every accepted or empty code runs.
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "entry/checks/ChequeosArticulo.h"
#include "entry/validation/CampoValida.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "pricing/ReglasIVA.h"
#include "pricing/clsTotales.h"
#include "routines/ModArticulos.h"
#include "routines/ModFormatos.h"
#include "routines/ModGrillas.h"
#include "sesion/Auditoria.h"
#include "stock/Saldos.h"
#include "stock/Unidades.h"

namespace art {

// C reads and F writes a cell of the grid's current row. The steps depend on that row staying put:
// a call that moves it would send the later writes to another line.
QString C(FlexGrid& g, int c) { return g.TextMatrix(g.Row(), c); }
void F(FlexGrid& g, int c, const QString& t) { g.SetTextMatrix(g.Row(), c, t); }
// Trims the document type only; the code compared with it must be given without blanks.
bool Tipo(const QString& t, const char* cual) { return IgualTexto(t.trimmed(), QString::fromLatin1(cual)); }
// A mark of the article's row: Null or empty is no, any other text is yes unless it says no.
bool Marca(const QVariant& v) { return ValorBooleanoCampo(v, true); }
// Hidden measures are written white on white, as the grid shows them.
QColor Negro() { return QColor(Qt::black); }
QColor Blanco() { return QColor(Qt::white); }
// Such documents skip the price-list check and are priced without a list code.
bool ContieneCuentaYOrden(const QString& t) { return t.contains(QStringLiteral("Factura por Cuenta y Orden"), Qt::CaseInsensitive); }

}  // namespace art

using namespace art;

// The article steps take the grid from here instead of testing for null. A window without one
// raises error 91, which inside a step is handled by the call's error policy.
FlexGrid& CampoValida::GrillaLineas() {
    FlexGrid* g = v_.GrillaArticulos();
    if (!g) throw vb::ErrorVB(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
    return *g;
}

// A header value is returned as typed, blanks included, while the default comes trimmed.
QString CampoValida::DepositoLinea() {
    const QString deposito = v_.TextoCaja(QStringLiteral("IdDeposito"));
    if (!deposito.trimmed().isEmpty()) return deposito;
    // A blank header warehouse: the default warehouse, never the stock motive.
    return Cfg(QStringLiteral("DEPOSITODEFAULT")).trimmed();
}

// Builds the steps but runs none of them. The search leaves one of four outcomes: a found article
// (hallado), a jump to the tail (alCola), a refusal, or an end without message. The checks come
// before Registro and Precio, so a refused article does not get its description, default quantity
// or price into the row, though its code is already there.
CampoValida::Pasos CampoValida::CasoArticulo(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    EstadoArticulo& a = st.Articulo;
    ValoresArticulo& va = ll.Articulo;
    Pasos pasos;
    auto paso = [&](const char* nombre, std::function<bool()> f) { pasos.append({QString::fromLatin1(nombre), std::move(f)}); };
    // Steps of the found article; skipped when the search sent the call to the tail.
    auto hallado = [&](const char* nombre, std::function<bool()> f) {
        // alCola is tested when the step runs, not when the list is built, because the search that
        // sets it has not run yet at that point.
        pasos.append({QString::fromLatin1(nombre), [&va, f = std::move(f)] { return va.alCola ? true : f(); }});
    };

    // An emptied code is not an error: the row is blanked and the tail still runs. Its steps that
    // need an article find hallado false and do nothing.
    if (ll.TextoCampo.isEmpty()) {
        paso("CodigoVacio", [&] {
            FlexGrid& g = GrillaLineas();
            BlanqueaFilaGrilla(g, g.Row(), ColArt::Descripcion);
            return true;
        });
        pasos += ColaArticulo(ll);
        return pasos;
    }

    // Loops because a failed search may produce another code worth trying: the article behind a
    // bar code, or one just created. Each new round needs a code not yet in probados, which is
    // what ends the loop.
    paso("Busqueda", [&] {
        for (;;) {
            const bool porBarra = v_.CodigoBarraMarcado();
            bool barra = porBarra;
            const QString tipo = v_.FNTC();
            // Noted before the search. Say "779" fails and the table gives "A1", which fails too
            // and points back to "779": that code is already here, so the loop does not start
            // over.
            va.probados << ll.TextoCampo.trimmed();
            QString descripcion;
            int aviso = 0;
            // The unit belongs to the code being tried; one left by an earlier round would
            // otherwise be taken as the unit of the next code.
            va.UnidadCodigo.clear();
            if (BuscaArticuloPorCodigo(ll.TextoCampo, ll.RsCodigo, true, barra, descripcion, QString(), va.UnidadCodigo,
                                       QString(), va.CantidadEsp, va.PrecioEsp, va.LoteCodigo, tipo, aviso)) {
                va.hallado = true;
                return true;
            }
            // Second chance: the text may be the bar code stored in the article's own record. The
            // search is then repeated with that article's code, so the usual route loads the
            // record and the checks see the real code.
            if (gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), ll.TextoCampo, QStringLiteral("CODIGOBARRA"),
                                    &ll.RsCodigo, 8)) {
                const QString propio = Utilidades::ValorCampoTexto(ll.RsCodigo.Campo(QStringLiteral("IdArticulo"))).trimmed();
                // Never the same code twice in one call: a refused article may carry its own code as bar code.
                if (!propio.isEmpty() && !va.probados.contains(propio, Qt::CaseInsensitive)) {
                    ll.TextoCampo = propio;
                    continue;
                }
            }
            // Drops whatever record the failed lookups left before going on without an article.
            ll.RsCodigo.Close();
            // While revalidating, an unknown code is not refused and no new article is offered;
            // the line goes on to the tail as it is.
            if (st.Revalidando) {
                va.alCola = true;
                return true;
            }
            // Creating an article from here is offered only when the setting says SI; otherwise
            // the unknown code is refused.
            if (!IgualTexto(Cfg(QStringLiteral("ArticulosPermitealtaAutomatica")).trimmed(), QStringLiteral("SI")))
                return Rechaza(ll, QStringLiteral("Codigo Inexistente"));
            QString nuevo;
            const bool aceptado = a.Servicios().AltaArticulo(v_, ll.TextoCampo, nuevo);
            // The new code goes through the search again, which loads its record and sets hallado
            // as for any other code.
            if (aceptado && !nuevo.trimmed().isEmpty() && !va.probados.contains(nuevo.trimmed(), Qt::CaseInsensitive)) {
                ll.TextoCampo = nuevo.trimmed();
                continue;
            }
            // Cancelled: the code that is no article is dropped, the row stays as it was.
            if (!aceptado) {
                // Terminar with the invalid flag set makes the call answer false without a
                // message, since it was the operator who cancelled.
                ll.texto->SetText(QString());
                st.CampoInvalido = true;
                ll.fin = Fin::Terminar;
                return false;
            }
            // Accepted, but with no code left to try: the tail runs with hallado still false.
            va.alCola = true;
            return true;
        }
    });
    // Writes the code the search ended with, which may differ from the one typed or scanned, to
    // both the row and the editor. Quantity, amount and lot carried inside the code follow it into
    // the row.
    hallado("Codigo", [&] {
        FlexGrid& g = GrillaLineas();
        // Read now and kept in the call's values because UnidadPedidoCD in the tail switches the
        // line to this unit.
        va.UnidadCompra = ll.RsCodigo.Texto(QStringLiteral("UD_CPRA"));
        F(g, ColArt::Codigo, ll.TextoCampo.trimmed());
        ll.texto->SetText(ll.TextoCampo.trimmed());
        if (va.CantidadEsp != 0) EspecialPDV(v_, va.CantidadEsp);
        // Only the amount is set here; the Precio step works out the prices that go with it.
        if (va.PrecioEsp != Currency{}) F(g, ColArt::Importe, FmtMoneda(va.PrecioEsp, -1));
        if (!va.LoteCodigo.trimmed().isEmpty()) {
            // Lot and series are stored as text between bars: lot "L25" becomes "|L25", the
            // character 0xFF and a closing "|", with "|1|" as its series.
            F(g, ColArt::NroLote, QStringLiteral("|") + va.LoteCodigo.trimmed() + QChar(0xFF) + QStringLiteral("|"));
            F(g, ColArt::NroSerie, QStringLiteral("|1|"));
        }
        return true;
    });
    // Refuses an article missing from the price list, with the message the check itself fills in.
    // Documents by "Cuenta y Orden" and transfers to cd, cd1 or MM are let through without asking.
    hallado("ListaPrecios", [&] {
        if (ContieneCuentaYOrden(v_.TextoTipo())) return true;
        const QString destino = a.gUnegocioDestino.trimmed();
        if (a.ModoRemitoTransferencia && (IgualTexto(destino, QStringLiteral("cd")) ||
                                          IgualTexto(destino, QStringLiteral("cd1")) || IgualTexto(destino, QStringLiteral("MM"))))
            return true;
        if (!ArticuloEnListaPrecios(v_, ll.TextoCampo, ll.MensajeError, st.ModificaListaPrecios, ll.texto)) {
            st.CampoInvalido = true;
            ll.fin = Fin::Rechazar;
            return false;
        }
        return true;
    });
    // Applies only when a delivery note is being invoiced and its lines were loaded from a
    // document. A message from the service wins over the general one.
    hallado("Remito", [&] {
        if (!(ll.AplicaRemito && st.CargadoDesdeOT)) return true;
        QString mensaje;
        if (!a.Servicios().ValidaArticulosRemito(v_, ll.TextoCampo, ll.IdAplicado, mensaje))
            return Rechaza(ll, mensaje.isEmpty() ? QStringLiteral("En la facturación de Remitos no puede incluir artículos "
                                                                  "que no se hayan informado en el Remito original")
                                                 : mensaje);
        return true;
    });
    // Checked for an NP under the prepared-orders setting and for an RM applied to nothing. It is
    // left out while revalidating, unlike the lot and series check further down, which also holds
    // for lines already entered.
    hallado("Repetido", [&] {
        if (st.Revalidando) return true;
        const QString tipo = v_.FNTC();
        const bool np = Tipo(tipo, "NP") && a.FacturaSoloNPPreparadas;
        const bool rm = Tipo(v_.FNTC(), "RM") && v_.CaptionLblTC().trimmed().isEmpty();
        if (!np && !rm) return true;
        FlexGrid& g = GrillaLineas();
        int fila = 0;
        if (ClsCmnCptes().ArticuloRepetido(g, ll.TextoCampo, g.Row(), fila))
            return Rechaza(ll, QStringLiteral("No Puede Repetir el codigo de Articulo (") + ll.TextoCampo +
                                   QStringLiteral(") en el mismo comprobante Para permitir grabar articulos repetidos en el "
                                                  "mismo comprobante, debera habilitarlo desde Configuracion - Ventas - "
                                                  "Facturacion -> Facturar Solamente NP Preparadas (desmarcar)"));
        return true;
    });
    // The same idea as Remito for an applied order: the article must be found in the order named
    // by the three AP_ boxes.
    hallado("Pedido", [&] {
        if (!(ll.AplicaPedido && st.CargadoDesdeOT)) return true;
        Recordset rs;
        if (!ValidaArticuloEnPedido(ll.TextoCampo, v_.TextoCaja(QStringLiteral("AP_SUCURSAL")),
                                    v_.TextoCaja(QStringLiteral("AP_NUMERO")), v_.TextoCaja(QStringLiteral("AP_LETRA")), rs))
            return Rechaza(ll, QStringLiteral("El codigo ") + ll.TextoCampo + QStringLiteral("No se encuentra en el remito original"));
        return true;
    });
    // A suspended article is refused, except for a line with quantity zero being revalidated. With
    // quantity 0 it is refused when typed but passes the later walk; with quantity 2 it is refused
    // in both.
    hallado("Suspendido", [&] {
        FlexGrid& g = GrillaLineas();
        const bool cantidadCero = Utilidades::ValorMoneda(C(g, ColArt::Cantidad)) == Currency{};
        if (Marca(ll.RsCodigo.Campo(QStringLiteral("suspendido"))) && !(st.Revalidando && cantidadCero))
            return Rechaza(ll, QStringLiteral("El Código ") + ll.TextoCampo +
                                   QStringLiteral(" Informado se encuentra suspendido, para utilizarlo debe habilitarlo desde "
                                                  "Maestro de Articulos"));
        return true;
    });
    hallado("Comodato", [&] {
        if (!st.modo.mComodato) return true;
        if (!Marca(ll.RsCodigo.Campo(QStringLiteral("EnComodato"))))
            return Rechaza(ll, QStringLiteral("El Código  ") + ll.TextoCampo +
                                   QStringLiteral("  Informado no se encuenta en Comodato\r\nSolo se permiten cargar Artículos "
                                                  "en Comodato"));
        return true;
    });
    // Looks the supplier up only for an NP in the PedidosCD mode. An article without a supplier
    // passes, and so does a supplier whose mark is null, since Marca reads null as no.
    hallado("ProveedorLocal", [&] {
        if (!(Tipo(v_.FNTC(), "NP") && st.modo.PedidosCD())) return true;
        const QString proveedor = ll.RsCodigo.Texto(QStringLiteral("CuentaProveedor"));
        if (proveedor.trimmed().isEmpty()) return true;
        const QVariant local =
            gDB().DatosTabla(QStringLiteral("ma_cuentasadic"), proveedor, QStringLiteral("ProveedorLocal"), QStringLiteral("codigo"), 8);
        if (Marca(local))
            return Rechaza(ll, QStringLiteral("El Proveedor del articulo  ") + ll.TextoCampo +
                                   QStringLiteral("  es un Proveedor Local"));
        return true;
    });
    // Follows the rule of Suspendido, zero quantity included, but on the mark that blocks sales
    // alone.
    hallado("BloqueadoVentas", [&] {
        FlexGrid& g = GrillaLineas();
        const bool cantidadCero = Utilidades::ValorMoneda(C(g, ColArt::Cantidad)) == Currency{};
        if (Marca(ll.RsCodigo.Campo(QStringLiteral("SUSPENDIDOV"))) && !(st.Revalidando && cantidadCero))
            return Rechaza(ll, QStringLiteral("El código ") + ll.TextoCampo +
                                   QStringLiteral(" informado se encuentra bloqueado para ventas.\r\nPara usarlo debe "
                                                  "habilitarlo desde el maestro de artículos."));
        return true;
    });
    // Articles tracked by lot or series may take only one line in the document, so a second row
    // with the same code is refused even while revalidating.
    hallado("LoteSerie", [&] {
        const QVariant serie = ll.RsCodigo.Campo(QStringLiteral("UsaSerie")), lote = ll.RsCodigo.Campo(QStringLiteral("UsaLote"));
        if (serie.isNull() || lote.isNull() || !(Marca(serie) || Marca(lote))) return true;
        FlexGrid& g = GrillaLineas();
        int fila = 0;
        if (ClsCmnCptes().ArticuloRepetido(g, ll.TextoCampo, g.Row(), fila))
            return Rechaza(ll, QStringLiteral("No Puede Repetirse un Articulo que Use Lote o Serie"));
        return true;
    });
    // Unless the warehouse is asked line by line, the header's replaces the one in the row, also
    // while revalidating. Otherwise Registro fills it in only when the cell is blank.
    hallado("Deposito", [&] {
        if (!st.PideDepositoPorLinea) F(GrillaLineas(), ColArt::Deposito, DepositoLinea());
        return true;
    });
    // Settles the row's VAT before Precio runs, as the list price is asked with the rate left in
    // the cell. It also runs while revalidating, so a change of the client's condition reaches
    // lines already entered.
    hallado("Iva", [&] {
        FlexGrid& g = GrillaLineas();
        const QString tasaTexto = ll.RsCodigo.Texto(QStringLiteral("TasaIVA"));
        double tasa = Utilidades::ValorDoble(tasaTexto);
        // The general rate replaces a missing or zero rate, and for company condition 5 it
        // replaces the article's own rate too.
        if (st.CondicionIvaEmpresa.trimmed() == u"5" || tasa == 0) tasa = a.TasaIvaGeneral;
        F(g, ColArt::TasaIVA, vb::CStr(tasa));
        // The two rules work on copies of the cells and may change them in turn, so their order
        // counts; the row is written back only after both.
        QString exento = C(g, ColArt::EsExento), alicuota = C(g, ColArt::TasaIVA);
        precios::AsignaIvaProformaEspecial(v_.FNTC().trimmed(), ll.RsCodigo.Texto(QStringLiteral("Descripabrev")), exento,
                                           alicuota);
        precios::ExentoPorLey(ll.RsCodigo.Texto(QStringLiteral("procedencia")), ll.CondicionIvaCliente, exento);
        F(g, ColArt::EsExento, exento);
        F(g, ColArt::TasaIVA, alicuota);
        const QString condicion = v_.TextoCaja(QStringLiteral("CondicionIva")).trimmed();
        if (condicion != u"2" && condicion != u"6") {
            F(g, ColArt::TasaIVARecargo, QStringLiteral("0"));
        } else {
            const double propia = Utilidades::ValorMoneda(tasaTexto).ToDouble();
            // Half the article's own rate, or half the general one when it has none: 21 gives
            // 10.5. It starts from the article's text, not the cell, so with company condition 5,
            // a general rate of 21 and an article at 10.5 this is 5.25.
            F(g, ColArt::TasaIVARecargo, vb::CStr((propia == 0 ? a.TasaIvaGeneral : propia) / 2));
        }
        F(g, 119, ll.RsCodigo.Texto(QStringLiteral("IdPercepcion")));
        va.DescripcionArticulo = ll.RsCodigo.Texto(QStringLiteral("Descripcion"));
        return true;
    });
    // Copies the article's record into a newly typed line. It is skipped while revalidating so
    // that units, description and quantity already in the line are not overwritten.
    hallado("Registro", [&] {
        if (st.Revalidando) return true;
        FlexGrid& g = GrillaLineas();
        Recordset& rs = ll.RsCodigo;
        if (a.DescuentoAutomatico) a.Servicios().establecerDescuento(v_, ll.TextoCampo);
        F(g, ColArt::Unidad, rs.Texto(QStringLiteral("IdUnidad")).trimmed());
        F(g, 63, rs.Texto(QStringLiteral("Presentacion")).trimmed());
        F(g, 62, gDB().DatosTabla(QStringLiteral("V_TA_TipoArticulo"), rs.Texto(QStringLiteral("idTipo")),
                                  QStringLiteral("Descripcion"), QStringLiteral("IdTipo"), 8).toString());
        // A unit that came with the scanned code takes precedence over the article's own as the
        // line's base unit.
        if (va.UnidadCodigo.trimmed().isEmpty()) {
            F(g, ColArt::UnidadBase, rs.Texto(QStringLiteral("IdUnidad")));
        } else {
            F(g, ColArt::UnidadBase, va.UnidadCodigo);
            F(g, 70, va.UnidadCodigo);
        }
        a.Servicios().MuestraMarca(v_);
        QString descripcion = rs.Texto(QStringLiteral("Descripcion")).trimmed();
        // With both settings on, "Tabla" of type "Pino" and presentation "x10" reads "Tabla (Pino)
        // x10".
        if (a.TipoEnDescripcion) descripcion += QStringLiteral(" (") + C(g, ColArt::DescripcionTipo).trimmed() + QStringLiteral(")");
        if (a.PresentacionEnDescripcion) descripcion += QStringLiteral(" ") + C(g, ColArt::Presentacion).trimmed();
        va.DescripcionArticulo = descripcion;
        F(g, ColArt::Descripcion, descripcion.trimmed());
        AsignaRSArtic(v_, rs, st.CondicionIvaEmpresa);
        // Comes before the equivalence, which multiplies this cell. A quantity already in the row
        // is kept.
        if (C(g, ColArt::Cantidad).trimmed().isEmpty()) F(g, ColArt::Cantidad, QStringLiteral("1"));
        // Works out the equivalent quantity from the stock unit and the line's unit, unless the
        // row's mark is -1. The keys are brought to the column lengths, 25 for the article and 4
        // for units, before they are compared.
        if (C(g, ColArt::PideEquivalencia) != u"-1") {
            DB_Dll& db = gDB();
            QString sql = QStringLiteral("select * from s_ta_equiv with(nolock) where idarticulo=") +
                          db.SQLValue(Utilidades::AjustaLargo(ll.TextoCampo, 25)) + QStringLiteral(" and idunidad=") +
                          db.SQLValue(Utilidades::AjustaLargo(rs.Texto(QStringLiteral("UD_STOCK")), 4)) +
                          QStringLiteral(" and idunidad_equiv = ") + db.SQLValue(Utilidades::AjustaLargo(C(g, ColArt::Unidad), 4));
            Recordset eq;
            db.AbrirRecordset(sql, eq);
            // No equivalence recorded: the line's own unit and quantity serve as the equivalent
            // ones.
            if (eq.Eof()) {
                F(g, ColArt::UnidadEquiv, C(g, ColArt::Unidad));
                F(g, ColArt::CantidadEquiv, C(g, ColArt::Cantidad));
            } else {
                // A quantity of 3 with a coefficient of 2.5 gives 7.5. The coefficient is also
                // left in the window's article state, which the branch without a record does not
                // touch.
                const double coef = Utilidades::ValorDoble(eq.Texto(QStringLiteral("Coeficiente")));
                F(g, ColArt::UnidadEquiv, eq.Texto(QStringLiteral("IdUnidad")));
                F(g, ColArt::CantidadEquiv, vb::CStr(vb::Val(C(g, ColArt::Cantidad)) * coef));
                a.CoeficienteEquivalencia = coef;
            }
            db.CierraRecordset(eq);
        }
        if (C(g, ColArt::Deposito).trimmed().isEmpty()) F(g, ColArt::Deposito, DepositoLinea());
        // A list set on the line replaces the header's for this call, so the Precio step prices
        // with it.
        if (!C(g, ColArt::Lista).trimmed().isEmpty()) ll.ListaPrecio = Utilidades::AjustaLargo(C(g, ColArt::Lista), 4);
        return true;
    });
    // Prices the line either from the list or from the amount carried in the scanned code, then
    // refreshes units, stock, status bar and the row's total in that order.
    hallado("Precio", [&] {
        FlexGrid& g = GrillaLineas();
        // A line already entered keeps its price; at most its description is rebuilt with its
        // measures. "Tabla" with thickness 1 and width 4 becomes Tabla 1"x4", from the plain
        // description the Iva step stored, as Registro did not run.
        if (st.Revalidando) {
            if (gMaderera && C(g, ColArt::Codigo).trimmed() != u"*" && C(g, ColArt::PideMedidas) == u"1" && a.TipoEnDescripcion)
                F(g, ColArt::Descripcion, va.DescripcionArticulo.trimmed() + QStringLiteral(" ") + C(g, ColArt::Espesor).trimmed() +
                                              QChar(34) + QStringLiteral("x") + C(g, ColArt::Ancho).trimmed() + QChar(34));
            return true;
        }
        clsTotales& t = a.Totales();
        // Must be set before ImporteLista is called on the same totals object.
        t.gDevolucionProveedor = st.modo.mDevolucionProveedores;
        const bool cuentaYOrden = ContieneCuentaYOrden(v_.TextoTipo());
        // A local int because ImporteLista takes the class by reference; whatever it leaves there
        // goes back to the call's short.
        int clase = ll.ClasePrecio;
        bool conIva = false;
        Currency precioConIva;
        QString fecha = v_.TextoCaja(QStringLiteral("fecha"));
        QString codProveedor;
        Currency precioLista;
        Currency lista = t.ImporteLista(cuentaYOrden ? QString() : ll.ListaPrecio, clase, ll.TextoCampo, conIva, precioConIva,
                                        st.TipoListaPrecios, Utilidades::ValorDoble(C(g, ColArt::TasaIVA)), fecha,
                                        Utilidades::ValorMoneda(v_.TextoCaja(QStringLiteral("PorcRecargo"))).ToDouble(),
                                        a.MonedaComprobante, codProveedor, precioLista, cuentaYOrden, nullptr, false, 0,
                                        nullptr, 0);
        ll.ClasePrecio = static_cast<short>(clase);
        // With a scanned amount the list price is only something to compare with. The line is
        // completed from the amount, and a refusal there ends the step before stock and totals are
        // touched.
        if (va.PrecioEsp > Currency{}) {
            ValidaPrecioEsp(v_, va.PrecioEsp, precioConIva, va.CantidadEsp, ll.CondicionIvaCliente);
            if (!CompletaLineaArticulo(ll)) return false;
        } else {
            // Rounded before being stored, so the cells hold the same figures that the later
            // totals read from the row.
            lista = precios::Redondeado(lista, -1);
            precioConIva = precios::Redondeado(precioConIva, -1);
            F(g, ColArt::PrecioSinIVA, vb::CStr(lista));
            F(g, 81, vb::CStr(lista));
            F(g, ColArt::PrecioConIVA, vb::CStr(precioConIva));
            F(g, ColArt::ListaConIVA, conIva ? QStringLiteral("-1") : QStringLiteral("0"));
        }
        a.Servicios().RecalculaUnidadesGrilla(g);
        // During an automatic load the stock is not looked up, and the cell receives 0.
        va.StockDisponible = 0;
        if (!st.CargaAutomatica)
            ControlStock(C(g, ColArt::Deposito).trimmed(), ll.TextoCampo.trimmed(), C(g, ColArt::UnidadBase).trimmed(),
                         va.StockDisponible);
        F(g, ColArt::StockDisponible, vb::CStr(va.StockDisponible));
        // A window may have no status bar; the detail is then skipped.
        if (BarraEstadoPaneles* barra = a.Servicios().StatB()) ClsCmnCptes().MuestraDetalleArticulos(g, *barra, 4);
        QString letra = ObtieneLetraComprobante(st.CondicionIvaEmpresa, ll.CondicionIvaCliente);
        // Comes last because it totals the row from the cells written above, with the letter that
        // the company's and the client's conditions give.
        t.TotalizaLineaArticulos(&g, g.Row(), letra, ll.TextoCampo, false, false, a.ChkInsumosExentos, true, QString(), true);
        return true;
    });
    // Added for a typed code whether it is found or not: the steps above skip themselves on
    // alCola, these decide one by one.
    pasos += ColaArticulo(ll);
    return pasos;
}

// Records under the type and identifier the prologue stored in the window's state. The re-check
// passes a function, so the total is read when the record is written; the ordinary path passes the
// text of the total as it stands now.
void CampoValida::AnotaEdicion() {
    EstadoValidacion& st = v_.Estado();
    // A re-check records every line it walks, as it always did (the total as it stands when the
    // record is written: a walk totals the document once, at its end); an accepted cell only a
    // total that changed (the code of a new line leaves it as it was: its quantity changes it).
    clsTotales& totales = st.Articulo.Totales();
    if (st.Revalidando)
        RegistraRevisionEdicion(st.TCComprobante, st.IdComprobanteActual, [&totales] { return vb::CStr(totales.mTotal); });
    else RegistraCambioEdicion(st.TCComprobante, st.IdComprobanteActual, vb::CStr(totales.mTotal));
}

// Shared end of the article case, reached with an empty code, an unknown one being revalidated or
// a found article. The steps therefore test hallado, alCola or Revalidando themselves. A refusal
// here or earlier ends the list, so Edicion is reached only by a line that passed.
CampoValida::Pasos CampoValida::ColaArticulo(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    EstadoArticulo& a = st.Articulo;
    ValoresArticulo& va = ll.Articulo;
    return {
        {QStringLiteral("DatosImagen"),
         [&] {
             if (a.Servicios().DatosImagenMarcado(a)) a.Servicios().CargaDatosImagen(v_, ll.TextoCampo, st.Revalidando);
             return true;
         }},
        {QStringLiteral("StockMinMax"),
         [&] {
             if (a.MostrarStockEnConsultas && !st.Revalidando) a.Servicios().AsignaStockMinMaxDeposito(v_, false);
             return true;
         }},
        {QStringLiteral("Medidas"),
         [&] {
             // Without an article's row (the item window closed without a code) there is nothing to read.
             if (ll.TextoCampo.isEmpty() || st.Revalidando || !gMaderera || !va.hallado) return true;
             FlexGrid& g = GrillaLineas();
             Recordset& rs = ll.RsCodigo;
             // An empty mark counts as no, and the cell receives plain "1" or "0" whatever form
             // the record uses.
             const QString pide = rs.Texto(QStringLiteral("pidemedidas")).trimmed();
             F(g, 86, pide.isEmpty() ? QStringLiteral("0") : (ValorBooleano(pide, true) ? QStringLiteral("1") : QStringLiteral("0")));
             const int fila = g.Row();
             if (C(g, ColArt::PideMedidas) == u"1") {
                 F(g, ColArt::Espesor, rs.Texto(QStringLiteral("Espesor")));
                 F(g, ColArt::Ancho, rs.Texto(QStringLiteral("Ancho")));
                 // The article's length goes into the coefficient column. It is shown only when
                 // the line's unit is one of the two configured in gMadTiras and gMadHojas; for
                 // other units it is there but white.
                 F(g, ColArt::Coeficiente, rs.Texto(QStringLiteral("Largo")));
                 const QString unidad = C(g, ColArt::Unidad).trimmed();
                 const bool visible = IgualTexto(unidad, gMadTiras.trimmed()) || IgualTexto(unidad, gMadHojas.trimmed());
                 g.SetCellForeColor(fila, ColArt::Espesor, Negro());
                 g.SetCellForeColor(fila, ColArt::Ancho, Negro());
                 g.SetCellForeColor(fila, ColArt::Coeficiente, visible ? Negro() : Blanco());
             } else {
                 // Without measures the cells are only painted white; their contents stay.
                 for (int c : {ColArt::Espesor, ColArt::Ancho, ColArt::Coeficiente}) g.SetCellForeColor(fila, c, Blanco());
             }
             // Leaves the grid's current column on the coefficient; the row does not move, so the
             // later steps still work on this line.
             g.SetCol(ColArt::Coeficiente);
             return true;
         }},
        {QStringLiteral("UnidadPedidoCD"),
         [&] {
             // Reset first, because the UnidadBase step reads it even when this one has nothing to
             // do.
             va.unidadPedidoCD = false;
             if (st.Revalidando || va.alCola || ll.TextoCampo.isEmpty() || !Tipo(v_.FNTC(), "NP") || !st.modo.PedidosCD())
                 return true;
             va.unidadPedidoCD = true;
             FlexGrid& g = GrillaLineas();
             ServiciosLinea& s = a.Servicios();
             // The line is recalculated twice: once in its present unit, and again after the
             // switch to the purchase unit. Column 70 keeps the unit it had before, so that write
             // must come before the next one.
             s.RecalculaLineaArticulo(v_, false, nullptr, QString());
             s.CalculaMedidasMaderera(v_, false);
             F(g, 70, C(g, ColArt::Unidad));
             // An article without a purchase unit keeps the unit of the line.
             F(g, ColArt::Unidad, !va.UnidadCompra.isEmpty() ? va.UnidadCompra.trimmed() : C(g, ColArt::Unidad).trimmed());
             s.RecalculaLineaArticulo(v_, false, nullptr, QString());
             s.CalculaMedidasMaderera(v_, false);
             return true;
         }},
        {QStringLiteral("UnidadBase"),
         [&] {
             // Skipped when UnidadPedidoCD has already changed the unit and recalculated, which
             // would otherwise be done again here.
             if (st.Revalidando || va.unidadPedidoCD || !va.hallado) return true;
             FlexGrid& g = GrillaLineas();
             // Nothing to convert when the scanned code names the line's own unit. An empty unit
             // does not match a filled one, so an article typed by its code goes on to the check
             // below.
             if (IgualTexto(va.UnidadCodigo.trimmed(), C(g, ColArt::Unidad).trimmed())) return true;
             // Recalculating needs a base unit, so an article without one is refused before the
             // figures change.
             if (ObtieneUnidadArticulo(C(g, ColArt::Codigo).trimmed()).isEmpty())
                 return Rechaza(ll, QStringLiteral("El Articulo Informado no Tiene Informada una Unidad Base"));
             a.Servicios().RecalculaLineaArticulo(v_, false, nullptr, QString());
             a.Servicios().CalculaMedidasMaderera(v_, false);
             F(g, 70, C(g, ColArt::Unidad));
             return true;
         }},
        {QStringLiteral("Anteriores"),
         [&] {
             if (!st.Revalidando && va.hallado) AchicoCampoValida(v_);
             return true;
         }},
        {QStringLiteral("Repetido"),
         [&] {
             // Only with gMaderera on and for a newly typed article; a line being revalidated
             // keeps its own data.
             if (gMaderera && !st.Revalidando && va.hallado)
                 a.Servicios().CopiaDatosArticuloRepetido(v_, ll.TextoCampo, GrillaLineas().Row());
             return true;
         }},
        {QStringLiteral("LimiteLineas"),
         [&] {
             // A re-walk meets lines already in the document: emptying the row would lose one of
             // them, and the save could then store the document without it. The save's own check
             // holds the whole document to the limit.
             if (st.Revalidando || st.RecorreLineas) return true;
             FlexGrid& g = GrillaLineas();
             ServiciosLinea& s = a.Servicios();
             int lineas = 0, usadas = 0;
             // Counts against the limit of the document's type and letter, with the task and
             // other-concept grids taken together with the articles.
             if (!ClsCmnCptes().ValidaCantidadLineasCpte(v_.FNTC(), v_.TextoCaja(QStringLiteral("LETRA")).trimmed(),
                                                         s.GrillaTareas(), &g, s.GrillaOtros(), lineas, usadas, 0, false)) {
                 // The row is emptied from the code on before refusing, so the line beyond the
                 // limit does not stay in the document.
                 BlanqueaFilaGrilla(g, g.Row(), ColArt::Codigo);
                 return Rechaza(ll, QStringLiteral("La Cantidad de Lineas del Comprobante Supera a las autorizadas desde la "
                                                   "Asignación de Comprobantes"));
             }
             return true;
         }},
        {QStringLiteral("MedidasMaderera"),
         [&] {
             // Runs without conditions, also for an empty code and while revalidating, after the
             // steps that may have changed the unit or the measures.
             a.Servicios().CalculaMedidasMaderera(v_, false);
             return true;
         }},
        {QStringLiteral("Edicion"),
         [&] {
             // Last on purpose: the record is made only after the other steps have accepted the
             // line.
             AnotaEdicion();
             return true;
         }},
    };
}
