/*
 * Runs field validation for the entry window by adapting its widgets and parts to the
 * ValidacionVentana interface. A check enters through CampoValida, which first offers the box to
 * the line routines; a box that is not a line cell goes to Valida, which copies window values into
 * the shared validation state, runs the dispatcher and copies the results back. Article checks
 * reach the window's grids, labels and check boxes through a services object that Valida creates
 * on first use. Refusals travel in the window's mHayError flag, which some routines clear before a
 * call and read after it. The remaining methods mostly forward to the window's parts.
 */
#include "entry/startup/VentanaDeFrm.h"
#include "entry/validation/LineasDeVentana.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/checks/CampoValida2.h"
#include "entry/checks/Numeracion.h"
#include "entry/validation/CampoValida.h"
#include "entry/validation/CodigoTabla.h"
#include "entry/validation/ServiciosComunes.h"
#include "items/frmDatosImagen.h"
#include "lines/ClsCmnCptes.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "ui/actionbar/UtilKov.h"
#include "platform/utilidades/Utilidades.h"
#include "ui/textbox/Dll_Texto.h"
#include "platform/vb/VB.h"
#include "access/ErrorBD.h"

namespace {
// A missing check box counts as unticked, so callers need no null test of their own.
bool Marcada(QCheckBox* c) { return c && c->isChecked(); }
// The article lines' routines on the window's own grids, labels and editor.
class ServiciosDeVentana : public ServiciosComunes {
public:
    explicit ServiciosDeVentana(FrmMvVentas& f) : f_(f) {}
    FlexGrid* GrillaTareas() override { return f_.Controles().MSFlexGrid1; }
    FlexGrid* GrillaOtros() override { return f_.Controles().MSFlexGrid3; }
    BarraEstadoPaneles* StatB() override { return f_.Controles().sbStatusBar; }
    QLabel* LblTotal() override { return f_.Controles().LblTotal; }
    void OcultaEditor(VentanaValidacion&) override {
        if (f_.Controles().txtEdit2) f_.Controles().txtEdit2->hide();
    }
    // The window's own forms show the labels and parent the dialogs.
    void MuestraMarca(VentanaValidacion&) override { f_.Lineas().MuestraMarca(); }
    // The line routine reports a refusal through mHayError, so the flag is cleared first and read
    // afterwards; a refusal left by an earlier check is not restored, unlike in ValidaFamilia. The
    // field argument is not used: the routine gets a null in its place.
    bool RecalculaLineaArticulo(VentanaValidacion&, bool LargoAnterior, CampoEntrada*, const QString& campo) override {
        f_.mHayError = false;
        f_.Lineas().RecalculaLineaArticulo(LargoAnterior, nullptr, campo);
        return !f_.mHayError;
    }
    void AsignaStockMinMaxDeposito(VentanaValidacion&, bool) override { f_.Lineas().AsignaStockMinMaxDeposito(); }
    // The item sheet ignores the call while revalidating or for the article it already shows.
    void CargaDatosImagen(VentanaValidacion&, const QString& codigo, bool Revalidando) override {
        ::frmDatosImagen::Instancia().cargarArticulo(codigo, &f_, Revalidando);
    }
    // The coefficient goes into the state of the window passed in, where the article checks read
    // it, not into a copy held here.
    void CalculaCantidadEquivalente(VentanaValidacion& v) override {
        v.Estado().Articulo.CoeficienteEquivalencia = f_.Lineas().CalculaCantidadEquivalente();
    }
    // The boxes themselves: a routine reached outside a field check sees what the clerk ticked.
    bool LoteMarcado(const EstadoArticulo&) override { return Marcada(f_.Controles().ChkLote); }
    bool UltimosDiezMarcado(const EstadoArticulo&) override { return Marcada(f_.Controles().ChkUltimosDiez); }
    bool DatosImagenMarcado(const EstadoArticulo&) override { return Marcada(f_.Controles().chkDatosImg); }

private:
    // Held by reference and not owned. Valida stores this object inside the window's own
    // validation state, so the two share a lifetime.
    FrmMvVentas& f_;
};
}  // namespace

// Each accessor goes straight to the widget and nothing is cached, so a check sees text changed a
// moment earlier by another routine. The pointer is used untested; Campo keeps null boxes out.
QString CampoDeCaja::Name() const { return caja_->objectName(); }
QString CampoDeCaja::DataField() const { return controles::DataField(caja_); }
QString CampoDeCaja::Tag() const { return controles::Tag(caja_); }
QString CampoDeCaja::Text() const { return caja_->text(); }
void CampoDeCaja::SetText(const QString& texto) { caja_->setText(texto); }
QString CampoDeCaja::ToolTipText() const { return caja_->toolTip(); }
void CampoDeCaja::SetToolTipText(const QString& texto) { caja_->setToolTip(texto); }
bool CampoDeCaja::Enabled() const { return caja_->isEnabled(); }
void CampoDeCaja::SetEnabled(bool valor) { caja_->setEnabled(valor); }

// This is the window's own member, not a copy: what a check writes here is visible at once to
// everything else holding the state.
EstadoValidacion& VentanaDeFrm::Estado() { return f_.mValidacion; }

// Gives one wrapper per box: the first request appends it and later ones return the same object.
// The raw pointer stays good when the vector grows, because only the shared pointers move, not the
// wrappers. A null box gives null.
CampoEntrada* VentanaDeFrm::Campo(QLineEdit* caja) {
    if (!caja) return nullptr;
    for (const auto& [clave, campo] : campos_)
        if (clave == caja) return campo.get();
    campos_.emplace_back(caja, std::make_shared<CampoDeCaja>(caja));
    return campos_.back().second.get();
}

VentanaDeFrm::VentanaDeFrm(FrmMvVentas& frm) : f_(frm) {
    EstadoArticulo& a = f_.mValidacion.Articulo;
    // The factory is set only when none is present. PrecioForzadoConClave builds a second
    // VentanaDeFrm on the same window and state, and that must not replace a factory already in
    // use.
    if (!a.serviciosComunes) a.serviciosComunes = [] { return std::make_shared<ServiciosComunes>(); };
}

// Returns null when the header has no box for the field, so callers must test the result.
CampoEntrada* VentanaDeFrm::Caja(const QString& campo) {
    QLineEdit* caja = f_.Cabecera().CajaSiHay(campo);
    return caja ? Campo(caja) : nullptr;
}

// The window's FNTC runs before the advance-invoice flag is read, so the copy in the customer
// state goes with the type just returned.
QString VentanaDeFrm::FNTC() {
    const QString tc = f_.FNTC();
    Estado().Cliente.FacturaAnticipo = f_.elegido.mFacturaAnticipo;
    return tc;
}
bool VentanaDeFrm::CpteElectronico() {
    // The returned type is dropped; the call is made for its effect on the window before the
    // electronic flag is read.
    f_.FNTC();
    return f_.grabar.mCpteElectronico;
}
// Returns true when the family is refused, the opposite sense to CampoValida and Valida.
bool VentanaDeFrm::ValidaFamilia() {
    // The window's own flags decide; its refusal flag is kept apart from what was set before.
    const bool antes = f_.mHayError;
    f_.mHayError = false;
    f_.Lineas().ValidaFamilia();
    const bool rechazada = f_.mHayError;
    // With an earlier refusal and a family now accepted, antes is true and rechazada false: the
    // flag stays true while the method returns false.
    f_.mHayError = antes || rechazada;
    return rechazada;
}
// The code is upper-cased before the comparison, so an entry whose code reads "rm-c" matches too.
bool VentanaDeFrm::PuntoVenta9999() {
    const QString codigo = ModosVentana::CodigoDeEntrada(f_.Controles().CmbTC->currentText()).toUpper();
    return codigo == u"RM-C" || codigo == u"FP-C";
}
QString VentanaDeFrm::CaptionLblTC() { return f_.Controles().lblTC->text(); }
FlexGrid* VentanaDeFrm::GrillaArticulos() { return f_.Controles().MSFlexGrid2; }
FlexGrid* VentanaDeFrm::GrillaOtros() { return f_.Controles().MSFlexGrid3; }
void VentanaDeFrm::FijaCaptionLblTC(const QString& texto) { f_.Controles().lblTC->setText(texto); }
QString VentanaDeFrm::CaptionLblTotal() { return f_.Controles().LblTotal ? f_.Controles().LblTotal->text() : QString(); }
void VentanaDeFrm::MuestraTotalDocumento() { f_.Lineas().MuestraTotalDocumento(); }
void VentanaDeFrm::InicializaGrids() {
    ClsCmnCptes().InicializaGrids(f_.Controles().MSFlexGrid1, f_.Controles().MSFlexGrid2, f_.Controles().MSFlexGrid3, f_.Controles().TxtEdit, f_.Controles().txtEdit2, f_.Controles().txtEdit3, &f_,
                                  f_.FNTC(), nullptr);
}
FlexGrid* VentanaDeFrm::GrillaTareas() { return f_.Controles().MSFlexGrid1; }
CargadorComprobantes& VentanaDeFrm::Carga() { return f_.carga.mCargaCpte; }
void VentanaDeFrm::FijaMonedaCopiada(const QString& moneda, const Currency& cotizacion) {
    f_.documento.mMoneda = moneda;
    f_.documento.mCotizacion = cotizacion;
    // The list's own click runs, as choosing the entry does; then the currency stays fixed.
    const int indice = vb::CInt(vb::Val(moneda) - 1);
    if (indice < 0 || indice >= f_.Controles().CmbMoneda->count())
        throw ExcepcionBD(ErrorPropio(380, QStringLiteral("Valor de propiedad no válido")));
    f_.Controles().CmbMoneda->setCurrentIndex(indice);
    f_.Controles().CmbMoneda->setEnabled(false);
}
// Only stores the four percentages in the document; no total is recalculated here.
void VentanaDeFrm::FijaDescuentosCopiados(double d1, double d2, double d3, double d4) {
    f_.documento.mPorcDescuento1 = d1;
    f_.documento.mPorcDescuento2 = d2;
    f_.documento.mPorcDescuento3 = d3;
    f_.documento.mPorcDescuento4 = d4;
}
bool VentanaDeFrm::CodigoBarraMarcado() { return f_.Controles().ChkCodigoBarra->isChecked(); }
// Qt stacks override cursors and each restore removes one, so two nested waits need two restores.
// The loop empties the stack.
void VentanaDeFrm::PunteroNormal() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}
void VentanaDeFrm::FocoEnGrilla() {
    if (f_.Controles().VistaGrid2 && f_.Controles().VistaGrid2->isVisible()) f_.Controles().VistaGrid2->setFocus();
}
void VentanaDeFrm::AsignarNumeroComprobante(bool Reasignar) { f_.Cabecera().AsignarNumeroComprobante(Reasignar); }
void VentanaDeFrm::CargarDeposito() { f_.Cabecera().CargarDeposito(); }
bool VentanaDeFrm::CreditoExcedido(const QString& Cuenta) {
    const bool excedido = f_.Credito().CreditoExcedido(Cuenta);
    // The exception it may leave is the window's: the copy going back to the window must carry it.
    Estado().Cliente.CodPoliticaPendiente = f_.documento.mExcepcionPolitica;
    return excedido;
}

// A label whose text was not supplied keeps what it shows; a supplied but empty text clears it.
void VentanaDeFrm::MuestraEtiquetas(const EtiquetasCampoValida2& etiquetas) {
    if (etiquetas.Imputacion && f_.Controles().LblImputacion) f_.Controles().LblImputacion->setText(*etiquetas.Imputacion);
    if (etiquetas.Clase && f_.Controles().LblClase) f_.Controles().LblClase->setText(*etiquetas.Clase);
}

void VentanaDeFrm::TbrCargaCpte_ButtonClick(int boton) {
    f_.Pendientes().TbrCargaCpte_ButtonClick(boton);
}

void VentanaDeFrm::GrabarEnabled(bool Si) {
    if (f_.Controles().UtilKov1) f_.Controles().UtilKov1->setGrabarEnabled(Si);
}

// Clears the refusal flag, then lets the line routines claim the box. A null box that they do not
// claim is accepted.
bool VentanaDeFrm::CampoValida(QLineEdit* Texto) {
    f_.mHayError = false;
    bool esLinea = false;
    const bool lineaValida = f_.Lineas().ValidaCeldaLinea(Texto, esLinea);
    // For a line cell the line routine has the last word: its result is returned and mHayError
    // stays as that routine left it.
    if (esLinea) return lineaValida;
    if (!Texto) return true;
    const bool aceptado = Valida(Texto);
    f_.mHayError = !aceptado;
    return aceptado;
}

// The box must not be null, since the wrapper is dereferenced at once; CampoValida tests for this
// before calling.
bool VentanaDeFrm::Valida(QLineEdit* caja) { return Valida(*Campo(caja)); }

bool VentanaDeFrm::Valida(CampoEntrada& campo, const EncabezadoDelChequeo* encabezado) {
    EstadoValidacion& st = Estado();
    // The window's own flags are the truth: the settings, the side and the pending lines are
    // the window's own, held by reference; the rest are copied in and back.
    st.CuentaProveedor = f_.elegido.mCuentaProveedor;
    st.EncabezadoBloqueado = f_.documento.mEncabezadoBloqueado;
    // One trip number: a loaded document's or the one typed in the trip box.
    st.NroReparto = f_.Pendientes().Estado().mIdReparto;
    // Must come before the dispatcher: ClienteAVentana later writes the customer state over the
    // window, and without this fresh copy it would put back values from an earlier check.
    ClienteDeVentana();
    EstadoArticulo& a = st.Articulo;
    // Services and article settings are set up once, on the first check, and then stay in the
    // window's state.
    if (!a.servicios) {
        a.servicios = std::make_shared<ServiciosDeVentana>(f_);
        LeeAjustesArticulo(a, st.CondicionIvaEmpresa);
    }
    // Taken again at every check because the save side's NuevosTotales resets the window's totals
    // object, and a pointer kept from before would be stale.
    a.totalesVentana = &f_.Totales();
    // A blank currency, even one made of spaces, is checked as "1"; any other value passes as
    // stored, untrimmed.
    a.MonedaComprobante = f_.documento.mMoneda.trimmed().isEmpty() ? QStringLiteral("1") : f_.documento.mMoneda;
    a.ChkInsumosExentos = Marcada(f_.Controles().ChkInsumosExentos);
    a.ChkServiciosExentos = Marcada(f_.Controles().ChkServiciosExentos);
    a.ChkOtrosExentos = Marcada(f_.Controles().ChkOtrosExentos);
    a.TxtAux2 = f_.Controles().TxtAux2 ? f_.Controles().TxtAux2->text() : QString();
    ::CampoValida dispatcher(*this, encabezado ? encabezado : st.EncabezadoDelRecorrido);
    // The copy back below follows acceptance and refusal alike, so changes made by a refused check
    // also reach the window. An exception skips it.
    const bool aceptado = dispatcher(campo);
    // An opened order locks the header; the window reads its own members.
    f_.documento.mEncabezadoBloqueado = st.EncabezadoBloqueado;
    f_.Pendientes().Estado().mIdReparto = st.NroReparto;
    ClienteAVentana();
    // Setting a line edit's text moves the cursor to the end and clears selection and undo
    // history, so the box is rewritten only when the check changed its text.
    if (f_.Controles().TxtAux2 && f_.Controles().TxtAux2->text() != a.TxtAux2) f_.Controles().TxtAux2->setText(a.TxtAux2);
    return aceptado;
}

// Gathers the window's choices into one request and calls the free function of the same name. The
// initialisers run in order, so FNTC is called before the chosen type's fields are read. The
// numbering state lives in the shared validation state, so it carries over between calls.
void VentanaDeFrm::AsignarNumeroComprobanteDeVentana(bool Reasignar) {
    // The electronic point of sale is the one start-up chose.
    const PedidoNumeracion p{.TC = f_.FNTC(),
                             .Modificacion = f_.modo.AlgunaModificacion(),
                             .Sucursal9999 = PuntoVenta9999(),
                             .Revalidando = Estado().Revalidando,
                             .Unegocio = gUnegocio,
                             .CondIvaEmpresa = f_.documento.mCondIvaCfg,
                             .RemitoTR = f_.modo.mRemitoTR,
                             .RemitoTransferencia = f_.modo.mRemitoTransferencia,
                             .PuntoVentaElectronico = f_.elegido.mPuntoVentaElectronico,
                             .CpteElectronico = f_.elegido.esElectronica,
                             .PuntoVentaEFC = f_.elegido.mSucursalElectronica,
                             .PuntoVentaElegido = f_.elegido.mPuntoVentaElegido};
    ::AsignarNumeroComprobante(*this, gDB(), p, Estado().Numeracion, Reasignar);
}

void VentanaDeFrm::TomaPedidos(const QString& Where) { f_.Lineas().TomaPedidos(Where); }
void VentanaDeFrm::CargaFacturaCuentaYOrden() { f_.Menus().CargaFacturaCuentaYOrden(); }
void VentanaDeFrm::VerAutoFacturaAdicionales() { f_.Pendientes().VerAutoFacturaAdicionales(); }
void VentanaDeFrm::TotalizarDetalleArticulos(bool Calcular, int ClasePrecio, const QString& IdLista) {
    f_.Lineas().TotalizarDetalleArticulos(Calcular, ClasePrecio, IdLista);
}
void VentanaDeFrm::TotalizarDetalleTareas() { f_.Lineas().TotalizarDetalleTareas(); }
void VentanaDeFrm::TotalizarDetalleOtrosConceptos() {
    f_.Lineas().TotalizarDetalleOtrosConceptos(f_.documento.mCondIvaCfg, TextoCaja(QStringLiteral("CONDICIONIVA")));
}

// Every label bound to the field gets the text, not just the first. Spaces around either name are
// ignored, and a field without a label changes nothing.
void VentanaDeFrm::MuestraDescripcion(const QString& campo, const QString& texto) {
    for (QLabel* l : f_.Controles().lblDesc)
        if (l && IgualTexto(controles::DataField(l).trimmed(), campo.trimmed())) l->setText(texto);
}

void VentanaDeFrm::MnuClienteAfip_Click() { f_.Menus().MnuClienteAfip_Click(); }
