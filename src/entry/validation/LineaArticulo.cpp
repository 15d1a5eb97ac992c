/*
 * Runs the article-line services that field validation asks for, mostly by passing the article
 * grid and header texts to routines shared with the rest of the program. The methods that work on
 * the article grid do nothing, or accept, when the window has none. Re-pricing goes through
 * RecalculoDeValidacion, a short-lived view that answers the routine's questions from the window,
 * the services and EstadoArticulo. That state is shared: LeeAjustesArticulo fills its settings,
 * and it must have run before a line is re-priced or given its stock limits, as both read them.
 */
#include "entry/validation/ServiciosComunes.h"
#include "entry/records/RepartoRemitos.h"

#include <QLineEdit>

#include "items/master/FrmArtAlta.h"
#include "platform/dialogos/Dialogos.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/checks/Descuentos.h"
#include "items/frmDatosImagen.h"
#include "entry/document/CampoEntrada.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "pricing/RecalculoArticulo.h"
#include "pricing/clsTotales.h"
#include "stock/Equivalencias.h"

namespace {
// Any value other than SI, an empty one included, counts as off.
bool EsSiCfg(const char* clave) { return IgualTexto(Cfg(QString::fromLatin1(clave)).trimmed(), QStringLiteral("SI")); }

// The re-pricing's view of a window seen through field validation: header boxes, the grids the
// services give, the article state's totals and check boxes. No editor: nothing to re-validate.
class RecalculoDeValidacion : public VentanaRecalculo {
public:
    // Holds references only, so the window, the services and the window's article state must
    // outlive it; RecalculaLineaArticulo uses it as a local for a single call.
    RecalculoDeValidacion(VentanaValidacion& v, ServiciosLinea& s) : v_(v), s_(s), a_(v.Estado().Articulo) {}
    // Grid 1 is tasks, 2 articles, and any other number the other concepts. The article grid comes
    // from the window, the other two from the services.
    FlexGrid* Grilla(int n) override { return n == 1 ? s_.GrillaTareas() : n == 2 ? v_.GrillaArticulos() : s_.GrillaOtros(); }
    QString TextoEncabezado(const QString& campo) override { return v_.TextoCaja(campo); }
    bool Exento(int n) override { return n == 1 ? a_.ChkServiciosExentos : n == 2 ? a_.ChkInsumosExentos : a_.ChkOtrosExentos; }
    QString CaptionLblTC() override { return v_.CaptionLblTC(); }
    QString FNTC() override { return v_.FNTC(); }
    QString TextoTipo() override { return v_.TextoTipo(); }
    QString LetraComprobante(const QString& empresa, const QString& cliente) override {
        return ObtieneLetraComprobante(empresa, cliente);
    }
    clsTotales& Totales() override { return a_.Totales(); }
    void MuestraImporte(const QString& total, bool conEtiqueta) override {
        // The status bar is passed on each call; the label, and the copy of its text in the
        // article state, change only with conEtiqueta.
        Totales().MuestraImporte(total, s_.StatB(), conEtiqueta ? s_.LblTotal() : nullptr, QString());
        if (conEtiqueta) a_.LblTotal = total;
    }
    // Handed out by reference: the re-pricing raises it and RecalculaLineaArticulo reads it
    // afterwards as the refusal.
    bool& HayError() override { return hayError; }
    bool& ProcesandoArticulos() override { return procesando_; }
    // This is the document's own flag, so a change made by the re-pricing stays in the window's
    // state, while procesando_ above ends with this object.
    bool& ValidacionAutomatica() override { return v_.Estado().Revalidando; }
    // The re-pricing already runs inside a field's validation; the empty body keeps it from
    // starting another one.
    void CampoValida(QLineEdit*) override {}
    QLineEdit* Editor(int) override { return nullptr; }
    void TextPropiedades(QLineEdit*, int) override {}
    QWidget* Ventana() override { return nullptr; }
    // A snapshot of the settings, taken from the state when called; later changes to the state do
    // not reach it.
    AjustesRecalculo Ajustes() {
        return {.PreciosFinales = a_.UsaPreciosFinales,
                .RobaIvaProforma = a_.UsaRobaIvaProforma,
                .SoloPedidosPreparados = a_.SoloPedidosPreparados,
                .ListaPorItem = a_.ListaPorItem,
                .CondIvaEmpresa = v_.Estado().CondicionIvaEmpresa,
                .PIVA = a_.TasaIvaGeneral,
                .TipoLista = v_.Estado().TipoListaPrecios,
                .Moneda = a_.MonedaComprobante};
    }
    bool hayError = false;

private:
    VentanaValidacion& v_;
    ServiciosLinea& s_;
    EstadoArticulo& a_;
    bool procesando_ = false;
};
}  // namespace

void LeeAjustesArticulo(EstadoArticulo& a, const QString& CondicionIvaEmpresa) {
    a.FacturaSoloNPPreparadas = EsSiCfg("FacturaNPPreparadas");
    const QString c = CondicionIvaEmpresa.trimmed();
    // Conditions 5 and 7 carry no general rate whatever PIVA says: " 5 " is trimmed and gives 0,
    // while "1" with PIVA at 21 gives 21.
    a.TasaIvaGeneral = (c == u"5" || c == u"7") ? 0 : Utilidades::ValorMoneda(Cfg(QStringLiteral("PIVA"))).ToDouble();
    a.TipoEnDescripcion = EsSiCfg("UsaTipoArtEnDescripcionDeArt");
    // On by default, unlike the switches that need SI: an empty setting keeps the presentation in
    // the description and only NO takes it out.
    a.PresentacionEnDescripcion =
        !IgualTexto(Cfg(QStringLiteral("UsaPresentacionEnDescripcionDeArt")).trimmed(), QStringLiteral("NO"));
    a.DescuentoAutomatico = EsSiCfg("DescuentoRecAuto");
    a.UsaPreciosFinales = EsSiCfg("PreciosFinales");
    a.UsaRobaIvaProforma = EsSiCfg("RobaIvaProforma");
    a.NoFacturaSinStock = EsSiCfg("NoFacturaSinStock");
    a.LoteAutomaticoIngreso = EsSiCfg("AsignacionAutomaticaDeLoteING");
    a.CostoConIva = EsSiCfg("MaestroArticuloCostoConIVA");
    a.SoloPedidosPreparados = EsSiCfg("V_SoloPedidosPreparados");
    a.ListaPorItem = EsSiCfg("V_ListaPreciosPorItemArticulos");
    // Settings Stk_Nivel1 to Stk_Nivel4 land in positions 0 to 3; an empty one becomes "0", so the
    // stock routine never gets a blank level from here.
    for (int i = 0; i < 4; ++i) {
        const QString n = Cfg(QStringLiteral("Stk_Nivel") + QString::number(i + 1));
        a.StkNiveles[i] = n.isEmpty() ? QStringLiteral("0") : n;
    }
}

// ---- the line routines on the article grid ----

bool ServiciosComunes::ValidaArticulosRemito(VentanaValidacion&, const QString& codigo, const QString& IdAplicado,
                                           QString& Mensaje) {
    Recordset lineas;
    bool error = false;
    const bool esta = pendientes::ValidaArticulosRemito(codigo, IdAplicado, Mensaje, lineas, error);
    // The rows found are not needed here: the caller gets the answer and the message, and the
    // recordset is closed whatever the answer was.
    gDB().CierraRecordset(lineas);
    return esta;
}
// The leading :: reaches the free routine; without it the method would call itself without end.
// The same holds for AnalizaPrecioForzado and RecalculaUnidadesGrilla below.
void ServiciosComunes::establecerDescuento(VentanaValidacion& v, const QString& codigo) { ::establecerDescuento(v, codigo); }
void ServiciosComunes::MuestraMarca(VentanaValidacion& v) {
    if (FlexGrid* g = v.GrillaArticulos()) recalculo::MuestraMarca(*g);
}
// False means that the re-pricing raised its error flag. The editor is not passed on, so the
// routine works from the grid's cells and the field name.
bool ServiciosComunes::RecalculaLineaArticulo(VentanaValidacion& v, bool LargoAnterior, CampoEntrada*, const QString& campo) {
    if (!v.GrillaArticulos()) return true;
    RecalculoDeValidacion r(v, *this);
    recalculo::RecalculaLineaArticulo(r, r.Ajustes(), LargoAnterior, nullptr, campo);
    return !r.hayError;
}
// The calculation reports no refusal, so the answer is true with or without a grid.
bool ServiciosComunes::CalculaMedidasMaderera(VentanaValidacion& v, bool LargoAnterior) {
    if (FlexGrid* g = v.GrillaArticulos()) recalculo::CalculaMedidasMaderera(*g, LargoAnterior);
    return true;
}
void ServiciosComunes::CopiaDatosArticuloRepetido(VentanaValidacion& v, const QString& codigo, int fila) {
    if (FlexGrid* g = v.GrillaArticulos()) recalculo::CopiaDatosArticuloRepetido(*g, codigo, fila);
}
// Collects the warehouse, branch and date from the header and the four levels from the article
// state, so the routine needs nothing else from the window.
void ServiciosComunes::AsignaStockMinMaxDeposito(VentanaValidacion& v, bool) {
    FlexGrid* g = v.GrillaArticulos();
    if (!g) return;
    const EstadoArticulo& a = v.Estado().Articulo;
    recalculo::DatosStockDeposito d;
    d.Deposito = v.TextoCaja(QStringLiteral("IdDeposito"));
    d.Sucursal = v.TextoCaja(QStringLiteral("sucursal"));
    d.Fecha = v.TextoCaja(QStringLiteral("Fecha"));
    for (int i = 0; i < 4; ++i) d.Niveles[i] = a.StkNiveles[i];
    recalculo::AsignaStockMinMaxDeposito(*g, d);
}
void ServiciosComunes::CargaDatosImagen(VentanaValidacion&, const QString& codigo, bool Revalidando) {
    ::frmDatosImagen::Instancia().cargarArticulo(codigo, nullptr, Revalidando);
}
void ServiciosComunes::CalculaCantidadEquivalente(VentanaValidacion& v) {
    FlexGrid* g = v.GrillaArticulos();
    if (!g) return;
    EstadoArticulo& a = v.Estado().Articulo;
    // The state keeps the coefficient as a double and the routine takes a Currency it may change,
    // so the value is converted on the way in and stored again on the way out.
    Currency coeficiente = Currency::DesdeDouble(a.CoeficienteEquivalencia);
    recalculo::CalculaCantidadEquivalente(*g, coeficiente);
    a.CoeficienteEquivalencia = coeficiente.ToDouble();
}
bool ServiciosComunes::RepartoPorRemito(VentanaValidacion& v) {
    return pendientes::RepartoPorRemito(v.TextoCaja(QStringLiteral("ap_sucursal")), v.TextoCaja(QStringLiteral("ap_numero")),
                                        v.TextoCaja(QStringLiteral("ap_letra")));
}
bool ServiciosComunes::AltaArticulo(VentanaValidacion&, const QString& codigo, QString& CodArtNuevo) {
    // The item window, for a code no article answers to; it hands back the article it saved.
    FrmArtAlta& alta = FrmArtAlta::Instancia();
    // The item window is a single shared instance that keeps what the previous call left, so its
    // entry state is set again each time. Carga runs before the code is written, so that loading
    // cannot overwrite it.
    alta.DesdeConsulta = false;
    alta.Carga();
    alta.txtfields[8]->setText(codigo);
    alta.CodArtNuevo.clear();
    // Cleared before the window is shown; otherwise an earlier acceptance would be read as this
    // one when the operator just closes it.
    alta.pAceptar = false;
    dlg::MostrarModal(alta);
    // When the window is left without accepting, the caller gets an empty code along with false.
    CodArtNuevo = alta.pAceptar ? alta.CodArtNuevo.trimmed() : QString();
    return alta.pAceptar;
}
void ServiciosComunes::AnalizaPrecioForzado(VentanaValidacion& v, QString& Mensaje) { ::AnalizaPrecioForzado(v, Mensaje); }
void ServiciosComunes::RecalculaUnidadesGrilla(FlexGrid& grilla) { ::RecalculaUnidadesGrilla(grilla); }
