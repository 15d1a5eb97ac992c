// The code, price and measure cells of an article line besides its code and quantity: price
// list, warehouse, units, discount, unit price, price per price unit, taxes and timber measures.
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/checks/ChequeosArticulo.h"
#include "entry/validation/CampoValida.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModFormatos.h"
#include "routines/ModTablas.h"
#include "stock/Equivalencias.h"
#include "stock/Saldos.h"
#include "stock/Unidades.h"

namespace {

QString C(FlexGrid& g, int c) { return g.TextMatrix(g.Row(), c); }
void F(FlexGrid& g, int c, const QString& t) { g.SetTextMatrix(g.Row(), c, t); }

// A number in a message: a leading blank for its sign, "." as decimal mark, no trailing zeros.
QString NumeroMensaje(const Currency& c) {
    const QString t = c.ToString(QLatin1Char('.'));
    return c < Currency{} ? t : QStringLiteral(" ") + t;
}

}  // namespace

void CampoValida::TotalizaFilaArticulo(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    FlexGrid& g = GrillaLineas();
    QString letra = ObtieneLetraComprobante(st.CondicionIvaEmpresa, ll.CondicionIvaCliente);
    st.Articulo.Totales().TotalizaLineaArticulos(&g, g.Row(), letra, C(g, ColArt::Codigo), false, false,
                                                 st.Articulo.ChkInsumosExentos, true, QString(), true);
}

bool CampoValida::ExisteUnidad(const QString& unidad) {
    return BuscaEnTabla(QStringLiteral("V_TA_UNIDAD"), unidad, QStringLiteral("IDUNIDAD"), nullptr, 8);
}

CampoValida::Pasos CampoValida::CasoListaArticulo(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    EstadoArticulo& a = st.Articulo;
    return {{QStringLiteral("ListaArticulo"), [&] {
                 if (ll.TextoCampo.isEmpty()) {
                     st.ListaPrecioAnterior = ll.TextoCampo;
                     return true;
                 }
                 FlexGrid& g = GrillaLineas();
                 if (!IgualTexto(ll.TextoCampo, st.ListaPrecioAnterior)) F(g, ColArt::Importe, QString());
                 DB_Dll& db = gDB();
                 const QString condicion = QStringLiteral(" IDLISTA = ") + db.SQLValue(Utilidades::AjustaLargo(ll.TextoCampo, 4)) +
                                           QStringLiteral(" AND TIPOLISTA = ") + db.SQLValue(st.TipoListaPrecios);
                 if (!BuscaEnTabla(QStringLiteral("V_MA_PRECIOScab"), ll.TextoCampo, QStringLiteral("IDLISTA"), nullptr, 8,
                                   condicion))
                     return Rechaza(ll, QStringLiteral("La Lista de precios informada no existe!!!"));
                 int clase = ll.ClasePrecio;
                 bool conIva = false;
                 Currency precioConIva, precioLista;
                 QString fecha = v_.TextoCaja(QStringLiteral("fecha")), codProveedor;
                 const bool cuentaYOrden = v_.TextoTipo().contains(QStringLiteral("Factura por Cuenta y Orden"), Qt::CaseInsensitive);
                 const Currency lista = a.Totales().ImporteLista(
                     ll.TextoCampo, clase, C(g, ColArt::Codigo), conIva, precioConIva, st.TipoListaPrecios,
                     Utilidades::ValorDoble(C(g, ColArt::TasaIVA)), fecha,
                     Utilidades::ValorMoneda(v_.TextoCaja(QStringLiteral("PorcRecargo"))).ToDouble(), a.MonedaComprobante,
                     codProveedor, precioLista, cuentaYOrden, nullptr, false, 0, nullptr, 0);
                 const double coef = Utilidades::ValorDoble(C(g, ColArt::Coeficiente));
                 F(g, ColArt::PrecioSinIVA, vb::CStr(ConviertePrecioEquivalente(lista, C(g, ColArt::TipoCoeficiente), coef)));
                 F(g, ColArt::PrecioConIVA,
                   vb::CStr(ConviertePrecioEquivalente(precioConIva, C(g, ColArt::TipoCoeficiente), coef)));
                 F(g, ColArt::ListaConIVA, conIva ? QStringLiteral("-1") : QStringLiteral("0"));
                 TotalizaFilaArticulo(ll);
                 F(g, ColArt::ImporteUnidadPrecio, C(g, ColArt::Importe));
                 st.ListaPrecioAnterior = ll.TextoCampo;
                 return true;
             }}};
}

CampoValida::Pasos CampoValida::CasoDepositoArticulo(Llamada& ll) {
    return {
        {QStringLiteral("ChequeoCodigoTabla"), [&] { return ChequeoCodigoTabla(ll); }},
        {QStringLiteral("StockDeposito"),
         [&] {
             FlexGrid& g = GrillaLineas();
             double stock = 0;
             ControlStock(ll.TextoCampo, C(g, ColArt::Codigo), C(g, ColArt::UnidadBase).trimmed(), stock);
             F(g, ColArt::StockDisponible, vb::CStr(stock));
             if (BarraEstadoPaneles* barra = v_.Estado().Articulo.Servicios().StatB())
                 ClsCmnCptes().MuestraDetalleArticulos(g, *barra, 4);
             return true;
         }},
    };
}

CampoValida::Pasos CampoValida::CasoUnidadArticulo(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {{QStringLiteral("Unidad"), [&] {
                 FlexGrid& g = GrillaLineas();
                 if (!ExisteUnidad(ll.TextoCampo))
                     return Rechaza(ll, QStringLiteral("La Unidad informada (") + ll.TextoCampo +
                                            QStringLiteral(") no existe!!!\r\nPara el articulo ") + C(g, ColArt::Codigo));
                 if (ObtieneUnidadArticulo(C(g, ColArt::Codigo).trimmed()).isEmpty())
                     return Rechaza(ll, QStringLiteral("El Articulo Informado no Tiene Informada una Unidad Base"));
                 const QString anterior = C(g, ColArt::Unidad);
                 F(g, ColArt::Unidad, ll.TextoCampo);
                 ServiciosLinea& s = st.Articulo.Servicios();
                 if (!st.Revalidando) s.RecalculaUnidadesGrilla(g);
                 if (!s.RecalculaLineaArticulo(v_, false, nullptr, QString())) {
                     // A unit the prices cannot follow is refused (its message was shown) and
                     // the line keeps the unit its prices are in.
                     F(g, ColArt::Unidad, anterior);
                     st.CampoInvalido = true;
                     ll.fin = Fin::Terminar;
                     return false;
                 }
                 s.CalculaMedidasMaderera(v_, false);
                 // Back in its base unit the line's prices are per base unit: no coefficient is
                 // left for a later re-pricing to apply (timber keeps its length in that cell).
                 if (!gMaderera && C(g, ColArt::Unidad).trimmed() == C(g, ColArt::UnidadBase).trimmed()) {
                     F(g, ColArt::Coeficiente, QStringLiteral("1"));
                     F(g, ColArt::TipoCoeficiente, QStringLiteral("*"));
                 }
                 F(g, 70, C(g, ColArt::Unidad));
                 return true;
             }}};
}

CampoValida::Pasos CampoValida::CasoUnidadEquivalente(Llamada& ll) {
    return {{QStringLiteral("UnidadEquivalente"), [&] {
                 if (!ExisteUnidad(ll.TextoCampo)) return Rechaza(ll, QStringLiteral("La Unidad informada no existe!!!"));
                 return true;
             }}};
}

CampoValida::Pasos CampoValida::CasoUnidadPrecio(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {{QStringLiteral("UnidadPrecio"), [&] {
                 if (!ExisteUnidad(ll.TextoCampo)) return Rechaza(ll, QStringLiteral("La Unidad informada no existe!!!"));
                 FlexGrid& g = GrillaLineas();
                 if (ObtieneUnidadArticulo(C(g, ColArt::Codigo).trimmed()).isEmpty())
                     return Rechaza(ll, QStringLiteral("El Articulo Informado no Tiene Informada una Unidad Base"));
                 F(g, ColArt::UnidadPrecio, ll.TextoCampo);
                 ServiciosLinea& s = st.Articulo.Servicios();
                 s.RecalculaLineaArticulo(v_, false, nullptr, QString());
                 s.CalculaMedidasMaderera(v_, false);
                 return true;
             }}};
}

CampoValida::Pasos CampoValida::CasoDescuentoArticulo(Llamada& ll) {
    return {{QStringLiteral("Descuento"), [&] {
                 FlexGrid& g = GrillaLineas();
                 F(g, ColArt::PorcDto, ll.TextoCampo);
                 TotalizaFilaArticulo(ll);
                 const Currency dto = Utilidades::ValorMoneda(ll.TextoCampo);
                 if (dto > Currency{} && dto != Currency::DesdeEntero(100) && dto > gMaxDto)
                     return Rechaza(ll, QStringLiteral("No se puede ingresar un descuento mayor al ") + NumeroMensaje(gMaxDto) +
                                            QStringLiteral(" %"));
                 return true;
             }}};
}

CampoValida::Pasos CampoValida::CasoImporteArticulo(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {{QStringLiteral("Importe"), [&] {
                 FlexGrid& g = GrillaLineas();
                 const QString importe = FmtMoneda(ll.TextoCampo, -1);
                 if (!st.Revalidando) {
                     const QString letra = ObtieneLetraComprobante(st.CondicionIvaEmpresa, ll.CondicionIvaCliente);
                     if (importe != FmtMoneda(C(g, ColArt::Importe), -1) && vb::CLng(vb::Val(C(g, ColArt::EsExento))) != -1 &&
                         !IgualTexto(letra, QStringLiteral("B")))
                         F(g, ColArt::PrecioConIVA, QStringLiteral("0"));
                 }
                 F(g, ColArt::Importe, importe);
                 return CompletaLineaArticulo(ll);
             }}};
}

CampoValida::Pasos CampoValida::CasoImporteUnidad(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {{QStringLiteral("ImporteUnidad"), [&] {
                 FlexGrid& g = GrillaLineas();
                 const QString importe = FmtMoneda(ll.TextoCampo, -1);
                 F(g, ColArt::ImporteUnidadPrecio, importe);
                 F(g, ColArt::Importe, importe);
                 ServiciosLinea& s = st.Articulo.Servicios();
                 s.RecalculaLineaArticulo(v_, false, nullptr, QString());
                 s.CalculaMedidasMaderera(v_, false);
                 MostrarTotalML(v_);
                 return true;
             }}};
}

CampoValida::Pasos CampoValida::CasoImpuestoArticulo(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {{QStringLiteral("Impuesto"), [&] {
                 if (st.Revalidando) return true;
                 FlexGrid& g = GrillaLineas();
                 F(g, IgualTexto(ll.NombreCampo, QStringLiteral("ITC")) ? 96 : ColArt::Impuestos, ll.TextoCampo);
                 return CompletaLineaArticulo(ll);
             }}};
}

CampoValida::Pasos CampoValida::CasoMedidaArticulo(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {{QStringLiteral("Medida"), [&] {
                 if (!gMaderera) return true;
                 FlexGrid& g = GrillaLineas();
                 ServiciosLinea& s = st.Articulo.Servicios();
                 if (IgualTexto(ll.NombreCampo, QStringLiteral("LARGO"))) {
                     F(g, 87, C(g, ColArt::Coeficiente));
                     F(g, ColArt::Coeficiente, ll.TextoCampo);
                     s.RecalculaLineaArticulo(v_, true, nullptr, QString());
                     s.CalculaMedidasMaderera(v_, true);
                     TotalizaFilaArticulo(ll);
                     return true;
                 }
                 F(g, IgualTexto(ll.NombreCampo, QStringLiteral("Espesor")) ? ColArt::Espesor : ColArt::Ancho, ll.TextoCampo);
                 s.RecalculaLineaArticulo(v_, false, nullptr, QString());
                 s.CalculaMedidasMaderera(v_, false);
                 return true;
             }}};
}
