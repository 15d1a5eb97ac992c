// The load toolbar's press: a pending document of the customer (or several, consolidated)
// turned into the document being entered. One press is a list of named steps run under the
// handler's error rule; the steps share the press's local values.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <cmath>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/document/FuenteGrabacion.h"
#include "entry/document/LineaArticulo.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/pending/CargaPendiente.h"
#include "entry/pending/ControlesPendientes.h"
#include "entry/pending/PendientesVentana.h"
#include "entry/pending/VentanaPendientes.h"
#include "entry/pickers/FrmFiltroOCPend.h"
#include "entry/validation/CabeceraPorCampo.h"
#include "entry/validation/ValidacionVentana.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "printing/receipts/frmConsultaBONOS.h"
#include "routines/ModFormatos.h"
#include "stock/Saldos.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/appearance/Dll_Display.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// Only the left side is trimmed, so a kind padded to four characters, "NP  ", still equals "NP";
// the literal on the right must come without spaces. Case is ignored.
bool Igual(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
// EsSi and EsNo are not opposites: a setting left blank answers false to both. Each caller
// therefore picks the test whose false result is the behaviour it wants when nothing is
// configured.
bool EsSi(const QString& clave) { return Igual(Cfg(clave), "SI"); }
bool EsNo(const QString& clave) { return Igual(Cfg(clave), "NO"); }

const QString kAnulado = QStringLiteral("El Comprobante seleccionado fue anulado previamente!!!!");
const QString kAvisoOperador = QStringLiteral("Aviso al Operador!!!");
}  // namespace

// The press's local values, shared by its steps.
struct LocalesCarga {
    int boton = 0;
    QString cuenta;            // the header's account, trimmed
    QString tipo;              // the picker's kind, then the document type
    QString clave;             // IDCOMPROBANTE of the chosen document
    QString complemento;       // its IDCOMPLEMENTO
    QString proveedor;         // what the picker gives back besides (unused)
    QString filtro;            // the condition handed to the picker or the consolidated load
    // Opened by LeeCabecera and read by the later steps up to AsignaEncabezadoPendiente, so it has
    // to stay open between steps. Carga closes it once the list has run.
    Recordset cabecera;        // the chosen document's header row
    bool conversionAceptada = false;  // an order in another currency converted to pesos
    bool saltaSelector = false;       // the waiting order or the start-up credit note
    // Once this is set, the header, check, copy and completion steps return at once but the list
    // goes on, so CargaAsientoNCPE and FinCarga still get their turn. Returning false is
    // different: it ends the press before FinCarga.
    bool alFinal = false;             // nothing (more) to copy: straight to the common end
};

// Runs one press of the load toolbar. The button fixes a kind and a condition, the picker turns
// them into a key, the key brings the header row, and the header decides the checks and locks
// before the lines are copied into the grids. The steps talk to each other only through l_, the
// window's lock flags and e_, so each one relies on what earlier ones left there. An object serves
// a single press, which is why nothing in l_ is ever reset.
class CargaPendienteVentana {
public:
    CargaPendienteVentana(VentanaPendientes& f, PendientesVentana& p, int boton) : f_(f), p_(p), e_(p.Estado()) {
        l_.boton = boton;
    }

    void Carga() {
        // The order matters. Checks come before the copy so that a refused document leaves the
        // grids alone. Prepared quantities and lots need the copied lines, and prices are compared
        // only after the header has filled the list, the class and the VAT condition. A step
        // returns true to let the next one run and false to end the press.
        const QList<PasoNombrado> pasos = {
            {QStringLiteral("Inicio"), [this] { return Inicio(); }},
            {QStringLiteral("CasoBoton"), [this] { return CasoBoton(); }},
            {QStringLiteral("Selector"), [this] { return Selector(); }},
            {QStringLiteral("PedidoEnEspera"), [this] { return PedidoEnEspera(); }},
            {QStringLiteral("Encabezado"), [this] { return Encabezado(); }},
            {QStringLiteral("ChequeosPorTipo"), [this] { return ChequeosPorTipo(); }},
            {QStringLiteral("CopiaLineas"), [this] { return CopiaLineas(); }},
            {QStringLiteral("CargaCantidadesPreparadas"), [this] { return CargaCantidadesPreparadas(); }},
            {QStringLiteral("CargaLotesSeriesPreparados"), [this] { return CargaLotesSeriesPreparados(); }},
            {QStringLiteral("AsignaEncabezadoPendiente"), [this] { return AsignaEncabezadoPendiente(); }},
            {QStringLiteral("VerificaDiferenciasPrecios"), [this] {
                 // Estimates are left out of the price check, and so is a credit note from a
                 // supplier. The step reports true whatever the clerk answers, since keeping the
                 // loaded prices is a valid outcome.
                 if (!l_.alFinal && EnTipos({"RM", "NP", "OT", "FP"})) VerificaDiferenciasPrecios();
                 return true;
             }},
            {QStringLiteral("CargaAsientoNCPE"), [this] { return CargaAsientoNCPE(); }},
            {QStringLiteral("FinCarga"), [this] { return FinCarga(); }},
        };
        // An error in any step goes to the program's error handler, whose answer decides how the
        // run goes on.
        CorrePasos(
            pasos,
            PorRespuesta([](const ErrorPrograma& e) {
                // RevalidaProforma keeps a progress notice open while it works. An error thrown
                // there would leave it on screen behind the error box, so it is closed first.
                gDisplay().CartelCerrar();
                return gDB().TratamientoErrores(e, 18, QStringLiteral("TbarCargaCpte"));
            }));
        // Placed after the run rather than in the last step, because a refusal or an early end
        // never reaches FinCarga.
        gDB().CierraRecordset(l_.cabecera);
    }

private:
    VentanaPendientes& f_;
    PendientesVentana& p_;
    EstadoPendientes& e_;
    LocalesCarga l_;

    DB_Dll& db() { return gDB(); }
    QString TC() { return f_.FNTC(); }
    bool TCVentanaEs(const char* tc) { return Igual(TC(), tc); }
    bool EnTipos(std::initializer_list<const char*> tipos) const {
        for (const char* t : tipos)
            if (Igual(l_.tipo, t)) return true;
        return false;
    }
    void Grabar(bool si) { f_.Controles().UtilKov1->setGrabarEnabled(si); }
    // Reads the chosen document's row, so it may be used only after LeeCabecera has found one.
    // Steps that could run without a row test alFinal first.
    QString Cabecera(const char* campo) const {
        return Utilidades::ValorCampoTexto(Utilidades::ValorCampo(l_.cabecera.Campo(QString::fromLatin1(campo))));
    }
    // A refusal: its box, the save button back on, the press ends.
    bool Rehusa(const QString& texto, int icono, const QString& titulo) {
        // Inicio switched saving off, and a press that ends here never reaches FinCarga. The
        // button has to be restored on this path or the clerk could not save anything afterwards.
        dlg::MsgBox(texto, icono, titulo);
        Grabar(true);
        return false;
    }
    bool ConsultaConsolidada(const QStringList& lineas) {
        // The second button, No, is the default, so pressing Enter by reflex gives the individual
        // search and not the consolidated one.
        return dlg::MsgBox(lineas.join(kCrLf), dlg::vbYesNo | dlg::vbDefaultButton2 | dlg::vbQuestion,
                           QString::fromUtf8("Atención")) == dlg::vbYes;
    }
    void Aplicado(const QString& clave) {
        // The key is cut by position: "000100001234A" gives branch "0001", number "00001234" and
        // letter "A". An empty key yields three empty pieces, and LugarDelOrigen uses that to
        // blank the boxes.
        f_.Cabecera().FijaCaja(QStringLiteral("AP_SUCURSAL"), pendientes::SucursalDe(clave));
        f_.Cabecera().FijaCaja(QStringLiteral("AP_NUMERO"), pendientes::NumeroDe(clave));
        f_.Cabecera().FijaCaja(QStringLiteral("AP_LETRA"), pendientes::LetraDe(clave));
    }
    // Changing a document: the loaded one is the document itself; else it is the applied one.
    void LugarDelOrigen(bool modificacion) {
        // When a document is being changed, its key goes to the document's own boxes and the
        // applied ones are emptied, so it is not recorded as applied to itself. Otherwise the
        // document's own number is left alone.
        if (modificacion) {
            f_.Cabecera().FijaCaja(QStringLiteral("SUCURSAL"), pendientes::SucursalDe(l_.clave));
            f_.Cabecera().FijaCaja(QStringLiteral("NUMERO"), pendientes::NumeroDe(l_.clave));
            f_.Cabecera().FijaCaja(QStringLiteral("LETRA"), pendientes::LetraDe(l_.clave));
            Aplicado(QString());
        } else {
            Aplicado(l_.clave);
        }
    }
    void LimpiaGrillas(const QString& tc, FlexGrid* totales = nullptr) {
        // Clears the three line grids and their editors for the given type. The totals grid is
        // included only when passed, which the supplier credit note does with MSFlexGrid4.
        // Anything typed in the lines is lost, so callers do this once they are about to fill the
        // grids.
        f_.Edicion().Cptes().InicializaGrids(f_.Controles().MSFlexGrid1, f_.Controles().MSFlexGrid2, f_.Controles().MSFlexGrid3, f_.Controles().TxtEdit, f_.Controles().txtEdit2, f_.Controles().txtEdit3, f_.Ventana(),
                                   tc, totales);
    }
    pendientes::EntradaFiltro Entrada() {
        // Built afresh for each condition, because some members are references into the window and
        // the others are the texts of this moment. The two work-order settings stay false here;
        // OrdenesTrabajo sets them on its own copy. The initializers must follow the order in
        // which the struct declares its fields.
        return {.cuenta = l_.cuenta,
                .cuentaSinRecortar = f_.Cabecera().TextoCaja(QStringLiteral("CUENTA")),
                .tcVentana = TC(),
                .tituloClientes = gTituloClientes,
                .tituloProveedores = gTituloProveedores,
                .unegocio = gUnegocio,
                .cuentaCtroDist = f_.documento.mCuentaCtroDist,
                .unegocioDestino = f_.parametros.gUnegocioDestino,
                .modo = f_.modo,
                .remitosContado = f_.RemitosContado()};
    }
    // A cell of the other-concepts grid's current row validated as the clerk's typed amount.
    void ValidaImporteOtro(const QString& importe) {
        // Works on the current row, so the caller must have set the row first. The column, the
        // editor's text and its data field are put in place before CampoValida, which thus meets
        // the same state as after typing. The Tag is emptied so that no mark from an earlier edit
        // stays on the editor.
        f_.Controles().MSFlexGrid3->SetCol(ColOtro::ImporteSinIVA);
        f_.Controles().txtEdit3->setText(importe);
        controles::FijaDataField(f_.Controles().txtEdit3, QStringLiteral("OCImporteSinIva"));
        f_.Controles().txtEdit3->setProperty("Tag", QString());
        f_.Validacion().CampoValida(f_.Controles().txtEdit3);
    }

    // ---- start and the button's case ----

    bool Inicio() {
        // Saving stays off while the document is half loaded. FinCarga, Rehusa and the branches
        // that finish by themselves switch it on again.
        Grabar(false);
        // Only some delivery notes set this lock, in RemitoPrimeraMitad. Without the reset, a trip
        // load would leave it on for the next document loaded in the same window.
        f_.Edicion().Bloqueos().mCargaDeReparto = false;
        l_.cuenta = f_.Cabecera().TextoCaja(QStringLiteral("CUENTA")).trimmed();
        // The account the load writes is not a change of customer.
        f_.documento.mCuentaAnterior.clear();
        return true;
    }

    bool CasoBoton() {
        // A case returns true when it has left a kind and a condition for the picker, or a key
        // that makes the picker needless. It returns false when it has done the whole job itself,
        // as the consolidated loads and the vouchers do.
        switch (l_.boton) {
            case 1: return Presupuestos();
            case 2: return OrdenesTrabajo();
            case 3: return Remitos();
            case 4: return Pedidos();
            case 5: return BonosONotasCredito();
            case 6:
                p_.CargaMutualesPendientes();
                Grabar(true);
                return false;
            case 7:
                l_.tipo = QStringLiteral("FP/PENDIENTES");
                l_.filtro = pendientes::FiltroPorCuenta(db(), l_.tipo, l_.cuenta);
                return true;
            case 8:
                l_.tipo = QStringLiteral("RM/TRANSPORTE");
                l_.filtro = pendientes::FiltroPorCuenta(db(), l_.tipo, l_.cuenta);
                return true;
            default: return false;
        }
    }

    bool Presupuestos() {
        l_.tipo = QStringLiteral("PR/PENDIENTES");
        l_.filtro = pendientes::FiltroPresupuestos(db(), Entrada());
        // A consolidated search gathers several estimates through the same condition and fills the
        // lines by itself, so the single-document steps must not run after it.
        if (f_.ajustes.mFacPRConsOpcional &&
            ConsultaConsolidada({QString::fromUtf8("¿Desea realizar una consulta de presupuestos consolidados?"),
                                 QString::fromUtf8("¿Confirma?"), QStringLiteral("SI = Consulta de Presupuestos Consolidados"),
                                 QStringLiteral("NO = Consulta de Presupuestos Individual")})) {
            p_.CargaComprobantesPendientes(l_.filtro, QStringLiteral("PR"));
            return false;
        }
        return true;
    }

    bool OrdenesTrabajo() {
        pendientes::EntradaFiltro e = Entrada();
        // Read from the configuration at each press, so a changed setting counts from the next
        // load. They are set on the local copy before the condition is built, since
        // FiltroOrdenesTrabajo receives nothing else.
        e.requiereAprobacion = EsSi(QStringLiteral("RequiereAprobacionLiquidacion"));
        e.otTareasParciales = EsSi(QStringLiteral("OTFacturaTareasParciales"));
        l_.filtro = pendientes::FiltroOrdenesTrabajo(db(), e);
        l_.tipo = QStringLiteral("OT/PENDIENTES");
        // Work orders share the delivery notes' two settings. The default one goes straight to the
        // consolidated search without asking; the optional one asks first, and No falls through to
        // the picker.
        if (f_.ajustes.mFacRMConsDefault ||
            (f_.ajustes.mFacRMConsOpcional &&
             ConsultaConsolidada(
                 {QString::fromUtf8("¿Desea realizar una consulta de Ordenes de trabajo consolidados?"),
                  QString::fromUtf8("Esta opción le permitirá aplicar varias Ordenes de trabajo sobre un mismo comprobante "
                                    "(ej. RM/FC) realizando un consolidado de los artículos contenidos en cada Orden de "
                                    "trabajo"),
                  QString::fromUtf8("¿Confirma?"), QStringLiteral("SI = Consulta de Ordenes de trabajo Consolidados"),
                  QStringLiteral("NO = Consulta de Ordenes de trabajo Individual")}))) {
            p_.CargaComprobantesPendientes(l_.filtro, QStringLiteral("OT"));
            return false;
        }
        return true;
    }

    bool Remitos() {
        // An order comes before its deliveries, so this direction is refused before any condition
        // is built or picker shown. Saving is restored by hand, as FinCarga will not run.
        if (TCVentanaEs("NP")) {
            dlg::MsgBox(QStringLiteral("NO PUEDE GENERAR UN PEDIDO BASADO EN UN REMITO!!!"), dlg::vbOKOnly);
            Grabar(true);
            return false;
        }
        l_.tipo = QStringLiteral("RM/PENDIENTES");
        l_.filtro = pendientes::FiltroRemitos(db(), Entrada());
        if (f_.ajustes.mFacRMConsDefault ||
            (f_.ajustes.mFacRMConsOpcional &&
             ConsultaConsolidada(
                 {QString::fromUtf8("¿Desea realizar una consulta de remitos consolidados?"),
                  QString::fromUtf8("Esta opción le permitirá aplicar varios remitos sobre un mismo comprobante (ej. FC) "
                                    "realizando un consolidado de los artículos contenidos en cada remito"),
                  QString::fromUtf8("¿Confirma?"), QStringLiteral("SI = Consulta de Remitos Consolidados"),
                  QStringLiteral("NO = Consulta de Remitos Individual")}))) {
            p_.CargaComprobantesPendientes(l_.filtro, QStringLiteral("RM"));
            // The consolidated load ends the press here, before the step that compares prices, so
            // the comparison is called directly.
            VerificaDiferenciasPrecios();
            return false;
        }
        return true;
    }

    bool Pedidos() {
        // The plain kind is set first because the waiting order uses it as it stands. The picker's
        // own kind, "NP/PENDIENTES", is chosen below only when prepared orders alone may be
        // loaded.
        l_.tipo = QStringLiteral("NP");
        // An order that did not fit in the last invoice is loaded again without the picker.
        if (!f_.carga.mCargaCpte.NPP_IDCpte.isEmpty()) {
            l_.saltaSelector = true;
            return true;
        }
        if (f_.ajustes.mSoloPedidosPreparados) l_.tipo = QStringLiteral("NP/PENDIENTES");
        l_.filtro = pendientes::FiltroPedidos(db(), Entrada());
        // In these two modes a window asks for the orders and its condition is added as it comes,
        // to the end of what FiltroPedidos built. In the other modes CierraFiltroPedidos ends the
        // condition instead. The two endings exclude each other.
        if (f_.modo.PedidosCD() || f_.modo.mRemitoTransferencia) {
            FrmFiltroOCPend filtro(f_.Ventana());
            filtro.DesdeVentas = true;
            dlg::MostrarModal(filtro);
            l_.filtro += filtro.Whr;
        } else {
            pendientes::CierraFiltroPedidos(db(), l_.filtro, f_.documento.mCuentaCtroDist);
        }
        return true;
    }

    bool BonosONotasCredito() {
        // One button serves two loads. On a customer's document it brings vouchers and the press
        // ends here; on a supplier's it brings a pending credit note and goes on through the
        // steps.
        if (!CpteProveedor()) {
            Bonos();
            Grabar(true);
            return false;
        }
        if (gCpteAutomatico) {
            // The start-up's document: its ledger entry straight away.
            l_.tipo = f_.parametros.mTCOrigenAuto;
            l_.clave = f_.parametros.mCpteOrigenAuto;
            // Skipping the picker keeps the key just set, and going to the end skips the header
            // and the line copy. CargaAsientoNCPE does not look at alFinal, only at the kind, so a
            // start-up document of kind "NCPE" still gets its entry loaded.
            l_.saltaSelector = l_.alFinal = true;
            return true;
        }
        l_.tipo = QStringLiteral("NCPE");
        l_.filtro = pendientes::FiltroNotasCreditoPendientes(db(), Entrada());
        return true;
    }

    // The document is made to a supplier: the supplier-debit modes or a third-party invoice.
    bool CpteProveedor() { return f_.modo.mDebitosProveedores || f_.elegido.mCuentaProveedor; }

    void Bonos() {
        frmConsultaBONOS lista(f_.Ventana());
        lista.IN_Cuenta = l_.cuenta;
        lista.IN_idTipoBONO = QStringLiteral("   1");
        lista.IN_SoloChequerasPendientes = true;
        lista.OUT_NroComprobante.clear();
        dlg::MostrarModal(lista);
        // Only whole numbers reach the statement.
        QStringList numeros;
        // Each piece is parsed and written out again as a number before it joins the IN list. From
        // "12, x7,15" come 12 and 15: the space is trimmed and "x7" is dropped.
        for (const QString& n : lista.OUT_NroComprobante.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const qlonglong v = n.trimmed().toLongLong(&ok);
            if (ok) numeros << QString::number(v);
        }
        // With no number the IN list would be empty, which is not valid SQL. Leaving before
        // LimpiaGrillas also keeps the lines already entered when the clerk chooses nothing.
        if (numeros.isEmpty()) return;
        LimpiaGrillas(QString());
        QString sql = QStringLiteral("select * from v_mv_bonos where idbono IN(") + numeros.join(QLatin1Char(',')) +
                      QStringLiteral(")");
        Recordset rs;
        db().AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
            db().CierraRecordset(rs);
            return;
        }
        f_.Controles().SSTab1->setCurrentIndex(2);
        FlexGrid& g = *f_.Controles().MSFlexGrid3;
        const auto campo = [&](const char* c) {
            return Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QString::fromLatin1(c))));
        };
        for (; !rs.Eof(); rs.MoveNext()) {
            // The last row of the grid is the blank one for entry. Each voucher fills it and the
            // end of the loop adds a new blank one: with a heading and one blank row, the first
            // voucher goes to row 1 and the grid grows to three rows.
            g.SetRow(g.Rows() - 1);
            g.SetTextMatrix(g.Row(), ColOtro::Cuenta, campo("CUENTACREDITO"));
            g.SetTextMatrix(g.Row(), ColOtro::Detalle,
                            QStringLiteral("Por emision Bonos Nro ") + campo("Desde") + QStringLiteral(" Hasta ") +
                                campo("Hasta") + QStringLiteral(" Fecha: ") + campo("FechaCarga") + QStringLiteral(" $ ") +
                                campo("Unitario") + QStringLiteral(" c/u"));
            // The voucher's total includes VAT while this grid's column holds the amount without
            // it, so the tax is taken out using the rates in the settings and the VAT condition
            // now in the header.
            const Currency sinIva =
                pendientes::ImporteBonoSinIva(Utilidades::ValorMoneda(campo("Total")), f_.ajustes.mPIVA,
                                              f_.ajustes.mPIVAREC, f_.Cabecera().TextoCaja(QStringLiteral("condicioniva")));
            const QString importe = FmtMoneda(sinIva, -1, false, 0);
            g.SetTextMatrix(g.Row(), ColOtro::ImporteSinIVA, importe);
            g.SetTextMatrix(g.Row(), ColOtro::TipoOrigen, campo("IdTipoBono"));
            g.SetTextMatrix(g.Row(), ColOtro::IdBono, campo("IdBono"));
            // Called after the account, the detail and the voucher's identifiers are in the row,
            // so the validation meets a complete line, and before a new row is added.
            ValidaImporteOtro(importe);
            g.SetRows(g.Rows() + 1);
        }
        db().CierraRecordset(rs);
    }

    // ---- the picker ----

    bool Selector() {
        if (l_.saltaSelector) return true;
        // The call is made for its effect and its result is dropped: the test below reads
        // mRemitoTR, which has to match the type now on screen.
        TC();  // renews the transport flag
        if (f_.modo.mRemitoTR && !Igual(l_.tipo, "RM/TRANSPORTE")) {
            dlg::MsgBox(QStringLiteral("No puede seleccionar este comprobante para los remitos de transporte"),
                        dlg::vbInformation, QStringLiteral("Aviso"));
            return false;
        }
        // The picker answers through the variables it is given. The kind goes in as the picker
        // knows it, such as "RM/PENDIENTES", and must be cut to "RM" afterwards because the header
        // is searched by document type.
        f_.Edicion().Cptes().ConsultaComprobante(l_.tipo, l_.clave, l_.filtro, l_.complemento, l_.proveedor);
        l_.tipo = pendientes::TCDeTipo(l_.tipo);
        // The picker gives the complement as text. It is reduced here to its leading number, and
        // Condicion later turns that into an integer, so " 7" enters the statement as 7.
        l_.complemento = pendientes::ComplementoNumerico(l_.complemento);
        // A new choice drops the origin's complement kept from an earlier load. Only the transport
        // branch sets it again, from the document just chosen.
        f_.Grabacion().mIdComplementoOrigen.clear();
        return true;
    }

    bool PedidoEnEspera() {
        if (l_.alFinal || f_.carga.mCargaCpte.NPP_Cliente.isEmpty()) return true;
        // Key, complement and kind are replaced together, because Condicion looks for all three.
        // Changing only one of them could find no header, or another document's.
        l_.clave = f_.carga.mCargaCpte.NPP_IDCpte;
        l_.complemento = QStringLiteral("0");
        l_.tipo = QStringLiteral("NP");
        return true;
    }

    // ---- the chosen document's header ----

    QString Condicion() {
        // The complement is written without quotes, so it passes through a number first. The key
        // is quoted, and the type is fitted to the four characters it has in the table, for
        // instance "NP" plus two spaces.
        const qlonglong complemento = qlonglong(vb::Val(l_.complemento));
        return QStringLiteral(" WHERE IDCOMPROBANTE = ") + db().SQLValue(l_.clave.trimmed()) +
               QStringLiteral(" AND IDCOMPLEMENTO = ") + QString::number(complemento) + QStringLiteral(" AND TC = ") +
               db().SQLValue(Utilidades::AjustaLargo(l_.tipo, 4));
    }

    bool LeeCabecera(const QString& tabla) {
        QString sql = QStringLiteral("SELECT * FROM ") + tabla + Condicion();
        db().AbrirRecordset(sql, l_.cabecera, nullptr, 0, 1);
        // A statement that did not open and one that found nothing give the same answer. Both
        // callers then set alFinal, which ends the load without a message and still lets FinCarga
        // restore the window.
        return l_.cabecera.State() == Recordset::adStateOpen && !l_.cabecera.Eof();
    }

    bool Encabezado() {
        if (l_.alFinal) return true;
        TC();
        // A transport note is read from the stock view and copied in one go, so it leaves the
        // common path before the V_MV_CPTE search.
        if (f_.modo.mRemitoTR) return RemitoTransporte();
        if (!LeeCabecera(QStringLiteral("V_MV_CPTE"))) {
            l_.alFinal = true;
            return true;
        }
        // Checked before anything of the document reaches the window, so refusing a cancelled one
        // leaves the business unit, the carrier and the grids as they were.
        if (ValorBooleanoCampo(l_.cabecera.Campo(QStringLiteral("anulada"))))
            return Rehusa(kAnulado, dlg::vbCritical, kAvisoOperador);
        const QString unegocio = Cabecera("UNegocio");
        // The destination unit changes only when the order belongs to the account in
        // mCuentaCtroDist and carries a unit of its own. In other cases the value chosen earlier
        // stands.
        if (!unegocio.isEmpty() && Cabecera("Cuenta").compare(f_.documento.mCuentaCtroDist, Qt::CaseInsensitive) == 0)
            f_.parametros.gUnegocioDestino = unegocio;
        if (!Cabecera("transporte_nombre").isEmpty())
            f_.documento.mTransporte =
                pendientes::TransporteDeCabecera(Cabecera("transporte_nombre"), Cabecera("transporte_domicilio"));
        if (Igual(l_.tipo, "RM")) RemitoPrimeraMitad();
        return true;
    }

    bool RemitoTransporte() {
        if (!LeeCabecera(QStringLiteral("V_MV_STOCK"))) {
            l_.alFinal = true;
            return true;
        }
        if (ValorBooleanoCampo(l_.cabecera.Campo(QStringLiteral("AnuladO"))))
            return Rehusa(kAnulado, dlg::vbCritical, kAvisoOperador);
        // Inicio and Selector leave the complement in l_ only, and l_ ends with the press. The
        // save needs it later, so it is kept in the window's saving data.
        f_.Grabacion().mIdComplementoOrigen = l_.complemento;
        // Lines and quantities both come from the origin and are locked together. This is done
        // before the copy, so the locks already hold while the grids are being filled.
        f_.Edicion().Bloqueos().mCantidadesDeOrigen = f_.Edicion().Bloqueos().mLineasBloqueadas = f_.Edicion().Bloqueos().mCargadoDesdeComprobante = true;
        const QString tc = TC();
        LimpiaGrillas(tc);
        f_.carga.mCargaCpte.AsignarDatosComprobantePendientesENtrega(
            l_.tipo, l_.clave, l_.complemento, f_.Controles().MSFlexGrid1, f_.Controles().MSFlexGrid2, f_.Controles().MSFlexGrid3, false, &l_.cabecera, false,
            QString(), e_.mIdRepartoRM, false, QString(), tc, f_.Cabecera().TextoCaja(QStringLiteral("LETRA")));
        Aplicado(l_.clave);
        f_.Controles().lblTC->setText(l_.tipo);
        f_.Edicion().MuestraTotalDocumento();
        // The copy, the applied key and the total are done, so the ordinary checks and the second
        // copy must be skipped. The header row that was read also comes from the stock view, not
        // from the one those steps expect.
        l_.alFinal = true;
        return true;
    }

    void RemitoPrimeraMitad() {
        // The lock needs an explicit NO in the setting and a window entering something other than
        // a delivery note. A blank setting leaves lines and header open to changes, and the
        // assignments below also clear a lock left by an earlier load.
        const bool bloquea = EsNo(QStringLiteral("ModificaFaturaDeRemito")) && !TCVentanaEs("RM");
        f_.Edicion().Bloqueos().mLineasBloqueadas = bloquea;
        f_.documento.mEncabezadoBloqueado = bloquea;
        LugarDelOrigen(f_.modo.mModificacionRemitos);
        ValidacionVentana& v = f_.Validacion();
        const bool enReparto = v.Estado().Articulo.Servicios().RepartoPorRemito(v);
        if (!TCVentanaEs("RM") && enReparto) {
            f_.Edicion().Bloqueos().mCargaDeReparto = true;
            f_.Controles().ChkReparto->setEnabled(false);
            f_.Controles().ChkReparto->setChecked(true);
            // A note that belongs to a trip locks its lines even when the setting above left them
            // open, so this must come after that assignment. The tick is fixed on and disabled, so
            // the clerk cannot take the document out of the trip.
            f_.Edicion().Bloqueos().mLineasBloqueadas = true;
        } else {
            f_.DetalleAplicacion();
        }
        // Independent of the branch above: in this mode the tick is also made visible, and it
        // applies even when the window is entering a delivery note.
        if (f_.modo.mRemitosReparto) {
            f_.Edicion().Bloqueos().mCargaDeReparto = true;
            f_.Controles().ChkReparto->setEnabled(false);
            f_.Controles().ChkReparto->setChecked(true);
            f_.Controles().ChkReparto->setVisible(true);
        }
    }

    // ---- checks by kind ----

    bool ChequeosPorTipo() {
        if (l_.alFinal) return true;
        // By now the kind is the plain type, and the header row is known to exist. The kinds
        // without a branch here, such as "FP", pass without further checks.
        if (Igual(l_.tipo, "OT")) {
            const bool bloquea = EsNo(QStringLiteral("ModificaFaturaDeOT"));
            f_.Edicion().Bloqueos().mLineasBloqueadas = f_.documento.mEncabezadoBloqueado = bloquea;
        } else if (Igual(l_.tipo, "PR")) {
            const QVariant aprobado = l_.cabecera.Campo(QStringLiteral("Aprobado"));
            // Only an explicit false refuses. A null means that approval was never recorded, and
            // such an estimate is accepted.
            if (!aprobado.isNull() && !ValorBooleanoCampo(aprobado))
                return Rehusa(QStringLiteral("El Comprobante seleccionado no fue aprobado!!!!"), dlg::vbCritical,
                              kAvisoOperador);
            OrdenDelPresupuesto();
        } else if (Igual(l_.tipo, "RM")) {
            const bool credito = TCVentanaEs("NC") || TCVentanaEs("NCFP");
            const Currency importe = Utilidades::ValorMoneda(Cabecera("Importe"));
            // The sign of the total decides which document may be made. With -500 an invoice is
            // refused and a credit note goes on; with 500 it is the other way round. A total of
            // exactly zero passes in both cases and gets none of the locks below.
            if (!credito && importe < Currency())
                return Rehusa(QStringLiteral("Para procesar un Remito con total en negativo debe generar una Nota de Credito"),
                              dlg::vbInformation, QStringLiteral("Aviso al Operador"));
            if (credito && importe < Currency()) {
                // -99 is a mark and not a trip. Copia hands it to the line copy as the trip
                // argument, and EsNumeroDeReparto later keeps negative values out of the trip box.
                e_.mIdRepartoRM = -99;
                f_.Edicion().Bloqueos().mLineasBloqueadas = f_.Edicion().Bloqueos().mFacturaPedidoPreparado = true;
            }
            if (credito && importe > Currency())
                return Rehusa(QStringLiteral("Solamente puede hacer Nota de Credito por Remitos generados por Devolucion "
                                             "(Totales en negativo)"),
                              dlg::vbInformation, QStringLiteral("Aviso al Operador"));
        } else if (Igual(l_.tipo, "NP")) {
            return ChequeosPedido();
        }
        return true;
    }

    void OrdenDelPresupuesto() {
        // Looks for a work order, not cancelled, that was made from this estimate. Kinds are
        // fitted to four characters to match the stored columns. Only the first row found is
        // offered to the clerk.
        QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TCORIGEN=") +
                      db().SQLValue(Utilidades::AjustaLargo(l_.tipo.trimmed(), 4)) +
                      QStringLiteral(" AND COMPROBANTEORIGEN=") + db().SQLValue(l_.clave.trimmed()) +
                      QStringLiteral(" AND TC = ") + db().SQLValue(Utilidades::AjustaLargo(QStringLiteral("OT"), 4)) +
                      QStringLiteral(" AND ANULADA = 0");
        Recordset rs;
        db().AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
            const QString orden = Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("idcomprobante"))));
            if (dlg::MsgBox(QStringLiteral("El Presupuesto Seleccionado ( ") + l_.clave.trimmed() +
                                QString::fromUtf8(" ) está incluido en la Orden de Trabajo ( ") + orden.trimmed() +
                                QString::fromUtf8(") ¿Desea Realizar la Factura en base a la Orden de Trabajo ?"),
                            dlg::vbQuestion | dlg::vbYesNo, QStringLiteral("Aviso al operador")) == dlg::vbYes) {
                // Kind, key and complement change together, so the steps after this one copy the
                // lines of the work order and apply the document to it. Answering No keeps the
                // estimate.
                l_.tipo = QStringLiteral("OT");
                l_.clave = orden;
                l_.complemento =
                    Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("IdComplemento"))));
            }
        }
        db().CierraRecordset(rs);
    }

    bool ChequeosPedido() {
        const bool bloquea = EsNo(QStringLiteral("ModificaFaturaDeRemito"));
        // Orders follow the same setting as delivery notes for their lines, but their header
        // always stays open. Both are assigned outright, so nothing remains from a document loaded
        // before.
        f_.Edicion().Bloqueos().mLineasBloqueadas = bloquea;
        f_.documento.mEncabezadoBloqueado = false;
        f_.ajustes.mFacturaNPPreparadas = EsSi(QStringLiteral("FacturaNPPreparadas"));
        // Preparation matters only when something other than an order is being entered. Loading an
        // order into another order needs no finished preparation, nor does a company that does not
        // use the setting.
        if (TCVentanaEs("NP") || !f_.ajustes.mFacturaNPPreparadas) return true;
        f_.Edicion().Bloqueos().mFacturaPedidoPreparado = true;
        // One row is enough to accept the order. A row needs a preparation with a finishing date,
        // for an article of this order that still has a quantity to invoice, so an order prepared
        // but already invoiced in full is refused as well.
        QString sql =
            QStringLiteral(" Select v_mv_cpteinsumos.idarticulo, v_mv_cpteinsumos.cantidadafacturar from "
                           "mv_preparacion_detalles ") +
            QStringLiteral(" inner join mv_preparacion on mv_preparacion_detalles.idpreparacion = "
                           "mv_preparacion.idpreparacion and not mv_preparacion.fecha_finalizacion is null inner join "
                           "v_mv_cpteinsumos on ") +
            QStringLiteral("mv_preparacion_detalles.tc=v_mv_cpteinsumos.tc  and "
                           "mv_preparacion_detalles.idcomprobante=v_mv_cpteinsumos.idcomprobante and "
                           "mv_preparacion_detalles.IdArticulo = v_mv_cpteinsumos.IdArticulo   and "
                           "v_mv_cpteinsumos.cantidadafacturar > 0 ") +
            QStringLiteral(" WHERE  v_mv_cpteinsumos.TC=") + db().SQLValue(l_.tipo, QStringLiteral("'")) +
            QStringLiteral(" and  v_mv_cpteinsumos.idcomprobante= ") + db().SQLValue(l_.clave, QStringLiteral("'"));
        Recordset rs;
        db().AbrirRecordset(sql, rs, nullptr, 0, 1);
        const bool preparado = rs.State() == Recordset::adStateOpen && !rs.Eof();
        db().CierraRecordset(rs);
        if (!preparado)
            return Rehusa(QStringLiteral("No puede Facturar esta nota de Pedido") + kCrLf +
                              QStringLiteral("Debe ser preparada previamente"),
                          dlg::vbCritical, QStringLiteral("Imposible Facturar NP"));
        return true;
    }

    // ---- the copy ----

    bool Copia(bool convertir, const QString& whrTareas) {
        QString letra = f_.Cabecera().TextoCaja(QStringLiteral("LETRA"));
        // The header row is passed along with the key, so it must still be open here. The trip
        // value goes in carrying any mark set before (-98 or -99) and is read again by
        // AsignaEncabezadoPendiente after the copy.
        const bool copiado = f_.carga.mCargaCpte.AsignarDatosComprobante(
            l_.tipo, l_.clave, l_.complemento, f_.Controles().MSFlexGrid1, f_.Controles().MSFlexGrid2, f_.Controles().MSFlexGrid3, false, &l_.cabecera, false,
            QString(), e_.mIdRepartoRM, convertir, whrTareas, TC(), letra, false, QString());
        f_.Edicion().MuestraTotalDocumento();
        return copiado;
    }

    bool CopiaLineas() {
        if (l_.alFinal) return true;
        // Done here and not earlier because every refusal lies behind: from this point the old
        // lines are replaced.
        LimpiaGrillas(TC());
        // Must come before Copia, which passes the value on. It also comes after the checks, so in
        // a comodato return it replaces the -99 that a negative delivery note may have set.
        if (f_.modo.mDevolucionComodato) e_.mIdRepartoRM = -98;
        if (Igual(l_.tipo, "NP")) {
            const QString moneda = Cabecera("Moneda").trimmed();
            // A blank currency and currency 1 both count as legal tender and ask nothing. An order
            // in currency 2 shows the question with its rate.
            if (!moneda.isEmpty() && vb::Val(moneda) != 1) {
                const bool si =
                    dlg::MsgBox(QStringLiteral("El comprobante seleccionado fue cargado en la moneda ") + moneda +
                                    QStringLiteral(" Cotizacion: ") + Cabecera("Cotizacion") + kCrLf +
                                    QString::fromUtf8("¿Desea realizar la conversión a la moneda de curso legal ?"),
                                dlg::vbQuestion | dlg::vbYesNo, QString::fromUtf8("Atención")) == dlg::vbYes;
                if (si) {
                    if (f_.Controles().CmbMoneda->isVisible()) f_.Controles().CmbMoneda->setCurrentIndex(0);
                    // Remembered for AsignaEncabezadoPendiente: the header still holds the order's
                    // own currency and rate, and they must not stand beside lines already
                    // converted to pesos. Answering No copies the lines in their currency.
                    l_.conversionAceptada = true;
                }
                Copia(si, QString());
            } else {
                QLineEdit* cuenta = f_.Cabecera().Caja(QStringLiteral("cuenta"));
                cuenta->setText(Cabecera("Cuenta"));
                // The order's account goes through the same validation as a typed one, and before
                // the copy, so the lines arrive with the customer's conditions already in the
                // window.
                f_.Validacion().CampoValida(cuenta);
                Copia(false, QString());
                if (TCVentanaEs("FP") || TCVentanaEs("NCFP")) RevalidaProforma();
            }
        } else {
            QString whr;
            if (EsSi(QStringLiteral("OTFacturaTareasParciales")) && Igual(l_.tipo, "OT")) {
                whr = p_.TareasPendientesFacturarOT(l_.tipo, l_.clave);
                // A blank condition is what the other kinds pass to copy without restriction. If
                // no pending task was chosen, passing it on would bring the whole work order, so a
                // condition on ID 0 takes its place.
                if (whr.isEmpty()) whr = QStringLiteral(" and ID = 0 ");
            }
            Copia(false, whr);
        }
        // Raised after the copy and lowered at the start of AsignaEncabezadoPendiente, so it
        // covers the substitutes, the stock and the prepared quantities and lots.
        e_.mCargaMasiva = true;
        if (Igual(l_.tipo, "NP")) SustitutosYStock();
        // Preparado reads this label and not l_.tipo, so the label has to be written before the
        // two steps for prepared orders.
        f_.Controles().lblTC->setText(l_.tipo);
        return true;
    }

    // Articles described as pro-forma ones are priced again for the pro-forma.
    void RevalidaProforma() {
        FlexGrid& g = *f_.Controles().MSFlexGrid2;
        gDisplay().CartelInicio(QStringLiteral("Cargando"), false);
        // The count is taken once. Validating an article can touch the grid, and rows added
        // meanwhile are not visited.
        const int filas = g.Rows();
        for (int fila = 1; fila < filas; ++fila) {
            const QString codigo = g.TextMatrix(fila, ColArt::Codigo).trimmed();
            if (codigo.isEmpty()) continue;
            const QString descripcion =
                db().DatosTabla(QStringLiteral("V_MA_ARTICULOS"), codigo, QStringLiteral("Descripabrev"),
                                QStringLiteral("IDARTICULO"), 8, QString(), true)
                    .toString();
            bool cancelado = false;
            gDisplay().CartelMostrar(cancelado, QStringLiteral("Verificando importes..."), codigo);
            if (!descripcion.contains(QStringLiteral("PROFORMA"), Qt::CaseInsensitive)) continue;
            // The shared editor must name the article field, hold the code and sit over the right
            // row before it is validated; CampoValida then acts as if the clerk had entered the
            // code again.
            controles::FijaDataField(f_.Controles().TxtEdit, QStringLiteral("IdArticulo"));
            g.SetRow(fila);
            f_.Controles().TxtEdit->setText(g.TextMatrix(fila, ColArt::Codigo));
            f_.Validacion().CampoValida(f_.Controles().TxtEdit);
        }
        gDisplay().CartelCerrar();
    }

    void SustitutosYStock() {
        FlexGrid& g = *f_.Controles().MSFlexGrid2;
        const int filas = g.Rows();
        for (int fila = 1; fila < filas; ++fila) {
            const QString codigo = Utilidades::AjustaLargo(g.TextMatrix(fila, ColArt::Codigo), 25);
            // Asks whether the order's line for this article was a substitute for another. The
            // condition names the order and the article, since the lookup by type alone would
            // match the lines of any order.
            const QString sustituto =
                db().DatosTabla(QStringLiteral("V_MV_CPTEINSUMOS"), QStringLiteral("NP"), QStringLiteral("SUSTITUTO_DE"),
                                QStringLiteral("TC"), 8,
                                QStringLiteral("TC='NP' AND IDCOMPROBANTE = ") + db().SQLValue(l_.clave) +
                                    QStringLiteral(" AND IDARTICULO = ") + db().SQLValue(codigo),
                                true)
                    .toString();
            if (!sustituto.trimmed().isEmpty()) {
                // The substitute is accepted again as if typed.
                g.SetRow(fila);
                g.SetCol(ColArt::Codigo);
                // The double click opens the grid's editor on the cell, and it has to come before
                // the text is set. The Enter sent below, key 13, then accepts the code.
                f_.Edicion().Grilla_DblClick(2);
                f_.Controles().txtEdit2->setText(g.TextMatrix(fila, ColArt::Codigo));
                const bool muestra = f_.ajustes.mMostrarStockenConsultas;
                // Accepting an article may show its stock, which would interrupt the load at every
                // substitute. The setting is turned off for this one key press, and the clerk's
                // own value is put back straight after.
                f_.ajustes.mMostrarStockenConsultas = false;
                int enter = 13;
                f_.Edicion().Editor_KeyDown(2, enter, 0);
                f_.ajustes.mMostrarStockenConsultas = muestra;
            }
            // Stock is read after the substitute has been accepted, so the base unit comes from
            // the line as it now stands.
            if (f_.ajustes.mNoFacturaSinStock) {
                double stock = 0;
                ::ControlStock(f_.Cabecera().TextoCaja(QStringLiteral("IdDeposito")), codigo,
                                        g.TextMatrix(fila, ColArt::UnidadBase).trimmed(), stock);
                g.SetTextMatrix(fila, ColArt::StockDisponible, vb::CStr(stock));
            }
        }
    }

    // The setting is the value ChequeosPedido read in this same press, because that step runs for
    // every order that gets this far.
    bool Preparado() { return !l_.alFinal && Igual(f_.Controles().lblTC->text(), "NP") && f_.ajustes.mFacturaNPPreparadas; }

    bool CargaCantidadesPreparadas() {
        if (Preparado())
            pendientes::CantidadesPreparadas(db(), *f_.Controles().MSFlexGrid2, l_.tipo, l_.clave, gUnidadMedidaBL, gUnidadMedidaKG);
        return true;
    }

    bool CargaLotesSeriesPreparados() {
        if (Preparado()) pendientes::LotesSeriesPreparados(db(), *f_.Controles().MSFlexGrid2, l_.tipo, l_.clave);
        return true;
    }

    // ---- completing the document ----

    bool AsignaEncabezadoPendiente() {
        if (l_.alFinal) return true;
        e_.mCargaMasiva = false;
        // Read after the copy, which received the same variable. Only a value above 0 reaches the
        // trip box: 35 is shown as a trip, while -98 and -99 are ignored.
        const int viaje = e_.mIdRepartoRM;
        if (f_.documento.mPideNroReparto && pendientes::EsNumeroDeReparto(viaje)) {
            e_.mIdReparto = viaje;
            f_.Controles().txtReparto->setText(QString::number(viaje));
        }
        if (EnTipos({"RM", "NP", "OT", "FP", "PR", "FC"})) {
            f_.AsignaDatosEncabezadoCpte(l_.cabecera);
            if (Igual(l_.tipo, "NP") && l_.conversionAceptada) {
                // These follow the header assignment on purpose, so that currency 1 at a rate of 1
                // is what stays. The list is disabled because the lines have already been
                // converted and another currency would no longer match them.
                f_.documento.mMoneda = QStringLiteral("1");
                f_.documento.mCotizacion = Currency::DesdeEntero(1);
                f_.Controles().CmbMoneda->setCurrentIndex(0);
                f_.Controles().CmbMoneda->setEnabled(false);
            }
            // The document loaded is named in the concept with its kind, key and date. With the
            // box blank, order 000100001234A gives "NP 000100001234A" followed by its date in
            // brackets.
            QLineEdit* concepto = f_.Cabecera().Caja(QStringLiteral("CONCEPTO"));
            concepto->setText(concepto->text().trimmed() + l_.tipo + QStringLiteral(" ") + Cabecera("idcomprobante") +
                              QStringLiteral(" (") + Cabecera("fecha") + QStringLiteral(")"));
        }
        // Unlike the first call in RemitoPrimeraMitad, this one serves every kind and also covers
        // changes to orders. It runs after the header assignment, so the key boxes end with the
        // chosen document's parts.
        LugarDelOrigen(f_.modo.mModificacionPedidos || f_.modo.mModificacionRemitos);
        f_.Controles().lblTC->setText(l_.tipo);
        // An invoice made from a pro-forma starts with no exemption, whatever the pro-forma said.
        // Every other pair of types inherits the three ticks from the loaded header.
        if (Igual(l_.tipo, "FP") && TCVentanaEs("FC")) {
            for (QCheckBox* c : {f_.Controles().ChkInsumosExentos, f_.Controles().ChkServiciosExentos, f_.Controles().ChkOtrosExentos}) c->setChecked(false);
        } else {
            f_.Controles().ChkInsumosExentos->setChecked(ValorBooleanoCampo(l_.cabecera.Campo(QStringLiteral("ExentoIvaArticulos"))));
            f_.Controles().ChkServiciosExentos->setChecked(ValorBooleanoCampo(l_.cabecera.Campo(QStringLiteral("ExentoIvaServicios"))));
            f_.Controles().ChkOtrosExentos->setChecked(ValorBooleanoCampo(l_.cabecera.Campo(QStringLiteral("ExentoIvaotros"))));
        }
        f_.Cabecera().DetalleOn(true);
        return true;
    }

    void VerificaDiferenciasPrecios() {
        if (f_.modo.PedidosCD() || f_.modo.mRemitoTransferencia) return;
        // With the setting off, the prices loaded from the origin stand without any comparison.
        // The modes tested above are left out in the same way.
        if (!f_.ajustes.mRevalorizaRemitos) return;
        FlexGrid& g = *f_.Controles().MSFlexGrid2;
        QString informe = pendientes::kCaptionDiferencias;
        bool hay = false;
        bool conIva = false;
        // The letter comes from the company's VAT condition and the customer's, not from the
        // letter box. It decides below which of the two price columns is compared.
        const QString letra =
            ObtieneLetraComprobante(Cfg(QStringLiteral("CONDIVA")), f_.Cabecera().TextoCaja(QStringLiteral("CONDICIONIVA")));
        const int filas = g.Rows();
        for (int fila = 1; fila < filas; ++fila) {
            if (g.TextMatrix(fila, ColArt::Codigo).trimmed().isEmpty()) continue;
            int clase = vb::CInt(Utilidades::ValorMoneda(f_.Cabecera().TextoCaja(QStringLiteral("ClasePr")).trimmed()).ToDouble());
            QString fecha = f_.Cabecera().TextoCaja(QStringLiteral("fecha"));
            Currency precioConIva;
            QString codProveedor;
            Currency precioLista;
            // Today's price is worked out with the line's own article and VAT rate and the
            // header's list, class, date, surcharge and currency, so the header must be complete
            // before this runs.
            const Currency lista = f_.Totales().ImporteLista(
                f_.Cabecera().TextoCaja(QStringLiteral("IdLista")).trimmed(), clase, g.TextMatrix(fila, ColArt::Codigo), conIva,
                precioConIva, f_.elegido.mTipoLista, Utilidades::ValorDoble(g.TextMatrix(fila, ColArt::TasaIVA)), fecha,
                Utilidades::ValorMoneda(f_.Cabecera().TextoCaja(QStringLiteral("PorcRecargo"))).ToDouble(), f_.documento.mMoneda,
                codProveedor, precioLista, false, nullptr, false, 0, nullptr, 0);
            // Prices with VAT are compared only when the list includes VAT and the letter is "B".
            // In the other cases both sides are without VAT, so like is always compared with like.
            const bool usaIva = conIva && Igual(letra, "B");
            const QString cargado = g.TextMatrix(fila, usaIva ? ColArt::PrecioConIVA : ColArt::PrecioSinIVA);
            const Currency actual = usaIva ? precioConIva : lista;
            // A tolerance of one cent absorbs rounding: 100.00 against 100.02 is reported, while
            // equal prices are not. A fall in price counts as much as a rise.
            if (std::fabs((actual - Utilidades::ValorMoneda(cargado)).ToDouble()) > 0.01) {
                hay = true;
                informe += pendientes::FilaDiferencia(g.TextMatrix(fila, ColArt::Codigo), cargado, vb::CStr(actual));
            }
        }
        if (hay && dlg::MsgBox(pendientes::PreguntaDiferencias(informe), dlg::vbYesNo | dlg::vbQuestion,
                               QString::fromUtf8("Atención")) == dlg::vbYes) {
            const int clase = vb::CInt(vb::Val(f_.Cabecera().TextoCaja(QStringLiteral("ClasePr"))));
            // Nothing has been changed up to here; the loop only builds the report. Prices are
            // worked out again for the whole grid, and only if the clerk says yes.
            f_.Edicion().TotalizarDetalleArticulos(true, clase, Utilidades::AjustaLargo(f_.Cabecera().TextoCaja(QStringLiteral("IdLista")), 4));
        }
    }

    // ---- a pending supplier credit note ----

    bool CargaAsientoNCPE() {
        // Tests the kind and not alFinal, because the start-up credit note arrives with alFinal
        // already set and this step is the one that loads it.
        if (!Igual(l_.tipo, "NCPE")) return true;
        const QString diferencia = Cfg(QStringLiteral("CUENTADIFMERCADERIAIVA"));
        Aplicado(l_.clave);
        f_.Controles().lblTC->setText(l_.tipo);
        QString descripcion;
        // Only the chosen note's own entry is read, whoever the user is.
        QString sql = QStringLiteral("SELECT * FROM @ADMIN_MV_ASIENTOS WHERE TC = ") + db().SQLValue(l_.tipo) +
                      QStringLiteral(" AND SUCURSAL = ") + db().SQLValue(pendientes::SucursalDe(l_.clave)) +
                      QStringLiteral(" AND NUMERO = ") + db().SQLValue(pendientes::NumeroDe(l_.clave)) +
                      QStringLiteral(" AND LETRA = ") + db().SQLValue(pendientes::LetraDe(l_.clave)) +
                      QStringLiteral(" ORDER BY SECUENCIA");
        Recordset rs;
        db().AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
            const auto campo = [&](const char* c) {
                return Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QString::fromLatin1(c))));
            };
            const QString origen = campo("Cpte_Origen").trimmed();
            // A key has 4 + 8 + 1 characters. Only a text of exactly 13 can be cut into branch,
            // number and letter to find the origin's VAT rate; with any other length the general
            // rate from the settings is used.
            if (origen.size() == 13) {
                // The account goes in quoted: codes need not be numbers, and a read value is data.
                const QString condicion = QStringLiteral("  TC = ") + db().SQLValue(campo("Tc_Origen")) +
                                          QStringLiteral(" AND SUCURSAL = ") + db().SQLValue(origen.mid(0, 4)) +
                                          QStringLiteral(" AND NUMERO = ") + db().SQLValue(origen.mid(4, 8)) +
                                          QStringLiteral(" AND LETRA = ") + db().SQLValue(origen.mid(12, 1));
                const QString tasa = db().DatosTabla(QStringLiteral("mv_asientos"), campo("Cuenta"),
                                                     QStringLiteral("liva_aliciva"), QStringLiteral("CUENTA"), 8,
                                                     condicion, false)
                                         .toString();
                f_.grabar.mAlicuotaOrigen = Utilidades::ValorMoneda(tasa).ToDouble();
            } else {
                f_.grabar.mAlicuotaOrigen = f_.ajustes.mPIVA;
            }
            // Kept now because the loop below moves on from this row, and the text is needed after
            // it.
            descripcion = campo("Detalle");
            QLineEdit* cuenta = f_.Cabecera().Caja(QStringLiteral("CUENTA"));
            // The entry's first row, by SECUENCIA, carries the account of the document itself, so
            // it goes to the header and is validated there before the grids are cleared and
            // filled.
            cuenta->setText(campo("Cuenta"));
            f_.Validacion().CampoValida(cuenta);
            LimpiaGrillas(TC(), f_.Controles().MSFlexGrid4);
            FlexGrid& g = *f_.Controles().MSFlexGrid3;
            // Starts by moving on, since the first row has already gone to the header. An entry
            // with a single row therefore adds no amounts, only the description.
            for (rs.MoveNext(); !rs.Eof(); rs.MoveNext()) {
                const QString cta = campo("Cuenta");
                // Lines on the account set for the difference are not copied. If the setting is
                // blank no line is skipped, even one whose account is blank too.
                if (!diferencia.trimmed().isEmpty() && cta.compare(diferencia.trimmed(), Qt::CaseInsensitive) == 0)
                    continue;
                g.SetRow(g.Rows() - 1);
                g.SetTextMatrix(g.Row(), ColOtro::Cuenta, cta);
                const QString nombre = db().DatosTabla(QStringLiteral("MA_CUENTAS"), cta, QStringLiteral("DESCRIPCION"),
                                                       QStringLiteral("Codigo"), 8, QString(), true)
                                           .toString();
                g.SetTextMatrix(g.Row(), ColOtro::Detalle, cta + QStringLiteral(" ") + nombre);
                g.SetTextMatrix(g.Row(), ColOtro::ImporteSinIVA, campo("Importe"));
                // Lines that come from a voucher carry its number in this column; "0" fills it
                // here, where there is no voucher.
                g.SetTextMatrix(g.Row(), ColOtro::IdBono, QStringLiteral("0"));
                ValidaImporteOtro(campo("Importe"));
                g.SetRows(g.Rows() + 1);
            }
            // A text of 100 characters gives rows of 45, 45 and 10. These rows have neither
            // account nor amount, so they skip the amount validation and add nothing to the total.
            // They follow the amounts, with the blank row for entry still last.
            for (const QString& pieza : pendientes::CortaTexto(descripcion, 45)) {
                g.SetRow(g.Rows() - 1);
                g.SetTextMatrix(g.Row(), ColOtro::Cuenta, QString());
                g.SetTextMatrix(g.Row(), ColOtro::Detalle, pieza);
                g.SetTextMatrix(g.Row(), ColOtro::ImporteSinIVA, QString());
                g.SetTextMatrix(g.Row(), ColOtro::IdBono, QString());
                g.SetCol(ColOtro::ImporteSinIVA);
                g.SetRows(g.Rows() + 1);
            }
        }
        db().CierraRecordset(rs);
        f_.Edicion().MuestraTotalDocumento();
        f_.Cabecera().DetalleOn(true);
        return true;
    }

    // ---- the common end ----

    bool FinCarga() {
        // The currency can be changed only while no document is applied: once AP_NUMERO holds a
        // number, the amounts come from that document.
        if (gUsaMultilesMonedas) f_.Controles().CmbMoneda->setEnabled(f_.Cabecera().TextoCaja(QStringLiteral("AP_NUMERO")).trimmed().isEmpty());
        Grabar(true);
        // Importing or inserting lines would get round the locks, so those menu entries go off
        // when the lines are locked or the order was invoiced from its preparation. This step only
        // disables them.
        if ((Igual(l_.tipo, "NP") && f_.Edicion().Bloqueos().mFacturaPedidoPreparado) || f_.Edicion().Bloqueos().mLineasBloqueadas)
            for (QAction* m : {f_.Controles().MnuImportar, f_.Controles().MnuInsertar, f_.Controles().MnuInsertarBorrador, f_.Controles().Mnu_LeerBalanza,
                               f_.Controles().MnuUltimosPrecios})
                m->setEnabled(false);
        PrimeraLineaLibre();
        return true;
    }

    // The clerk goes on with the lines: the keyboard leaves the header for the first free line
    // of the grid that got lines (the articles, or the other concepts when only they came).
    void PrimeraLineaLibre() {
        // Two rows are the heading and the blank one, so more than two means that concepts were
        // loaded. Articles win when both grids have lines.
        const bool otros = !f_.Edicion().HayArticulos() && f_.Controles().MSFlexGrid3->Rows() > 2;
        FlexGrid& g = otros ? *f_.Controles().MSFlexGrid3 : *f_.Controles().MSFlexGrid2;
        QTableView* vista = otros ? f_.Controles().VistaGrid3 : f_.Controles().VistaGrid2;
        // A disabled grid cannot take the keyboard, so the tab and the current cell are left as
        // they are.
        if (!vista->isEnabled()) return;
        // The last row is the fallback if no blank one is found. The search runs from the top, so
        // a gap between loaded lines is chosen before the blank row at the end.
        int libre = g.Rows() - 1;
        for (int fila = 1; fila < g.Rows(); ++fila)
            if (g.TextMatrix(fila, 0).trimmed().isEmpty()) {
                libre = fila;
                break;
            }
        // The tab comes forward first, so the grid that receives the keyboard is on the page the
        // clerk sees. The current cell is set before the focus, and typing starts in the free
        // line.
        f_.Controles().SSTab1->setCurrentIndex(otros ? 2 : 1);
        g.SetRow(libre);
        g.SetCol(0);
        vista->setFocus();
    }
};

void PendientesVentana::TbrCargaCpte_ButtonClick(int boton) {
    // A new object for each press gives fresh local values, so no key, kind or accepted conversion
    // passes from one load to the next. What has to last is kept in the window and in Estado().
    CargaPendienteVentana carga(w_, *this, boton);
    carga.Carga();
}
