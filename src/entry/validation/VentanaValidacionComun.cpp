// The header routines field validation shares with the window: the code lookup, motive
// accounts, price-list validity, the applied invoice and the trip.
#include "entry/validation/VentanaValidacionComun.h"
#include "entry/records/RepartoRemitos.h"

#include "access/DB_Dll.h"
#include "platform/utilidades/Textos.h"
#include "access/ErrorBD.h"
#include "access/Sesion.h"
#include "entry/checks/Anulacion.h"
#include "entry/checks/CampoValida2.h"
#include "entry/checks/Descuentos.h"
#include "entry/checks/NotaPedido.h"
#include "entry/checks/RecalculoPrecios.h"
#include "entry/validation/CampoValida.h"
#include "entry/validation/CargadorComprobantes.h"
#include "entry/validation/CodigoTabla.h"
#include "entry/validation/EncabezadoDeValidacion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lines/TipoComprobante.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "taxauthority/AlicuotaIIBB.h"
#include "taxauthority/Inet.h"

namespace {
// The header as the perception routine sees it.
class CabeceraDeVentana : public CabeceraPercepcion {
public:
    // Keeps a reference to the window for the length of one perception lookup; what the lookup
    // writes goes straight into the header boxes.
    explicit CabeceraDeVentana(VentanaValidacion& v) : v_(v) {}
    QString FNTC() override { return v_.FNTC(); }
    QString Texto(const QString& campo) override { return v_.TextoCaja(campo); }
    void FijaTexto(const QString& campo, const QString& texto) override { v_.FijaCaja(campo, texto); }

private:
    VentanaValidacion& v_;
};
}  // namespace

// True means refused, the reverse of the Valida methods that return acceptance: the result is the
// error flag the family rules left. Without an article grid there is no row to judge and the
// answer is false.
bool VentanaValidacionComun::ValidaFamilia() {
    FlexGrid* g = GrillaArticulos();
    if (!g) return false;
    // No line locks, centre account, restocking filter, markup or supplier side of its own.
    BloqueosLineas bloqueos;
    const QString sinCentro;
    const bool no = false, pedidosCD = Estado().modo.PedidosCD();
    EstadoFamilia familia{.bloqueos = bloqueos,
                          .tipo = FNTC(),
                          .cuenta = TextoCaja(QStringLiteral("CUENTA")).trimmed(),
                          .mCuentaCtroDist = sinCentro,
                          .mNPReposicionFiltro = no,
                          .mMarkUpBase = no,
                          .mNotasPedidoCD = pedidosCD,
                          .mCuentaProveedor = no,
                          .CartelCerrar = [this] { CartelCerrar(); }};
    ::ValidaFamilia(*g, g->Row(), familia);
    return familia.mErrorValidacion;
}

bool VentanaValidacionComun::ValidaCampo(CampoEntrada& Control, const EncabezadoDelChequeo* encabezado) {
    // A new dispatcher serves each call, so what one field must leave for the next has to be kept
    // in the window or its state.
    return CampoValida(*this, encabezado)(Control);
}

EncabezadoDelChequeo VentanaValidacionComun::LeeEncabezado() { return CampoValida(*this).LeeEncabezado(); }

void VentanaValidacionComun::ValidaCodigoTabla(const QString& NombreCampo, QString& Codigo, const QString& Tabla, bool& Error,
                                          QString& Mensaje, CampoEntrada& Control, Recordset& Rs) {
    const EstadoValidacion& st = Estado();
    // The routine gets just the mode and the supplier side of the state. The control takes part
    // only through its tooltip, by way of the function passed below.
    const LadoCodigoTabla lado{st.modo, st.CuentaEsProveedor, st.CuentaProveedor};
    ::ValidaCodigoTabla(lado, NombreCampo, Codigo, Tabla, Error, Mensaje,
                        [&Control](const QString& t) { Control.SetToolTipText(t); }, Rs);
}

// Runs the second group of field cases and turns a refusal into the window's error flag and a
// message.
void VentanaValidacionComun::CampoValida2(CampoEntrada& Control) {
    QString mensaje;
    EtiquetasCampoValida2 etiquetas;
    const bool aceptado = ::CampoValida2(*this, Control, mensaje, etiquetas);
    // Shown before the result is looked at, so the labels are refreshed for a refused field as
    // well.
    MuestraEtiquetas(etiquetas);
    if (aceptado) return;
    EstadoValidacion& st = Estado();
    // Set before the automatic-load test below, because a silent load learns of the refusal from
    // this flag and not from a message.
    st.CampoInvalido = true;
    CartelCerrar();
    // Program loads push values silently.
    if (st.CargaAutomatica) return;
    // The pointer goes back to normal first, since the message box waits for the operator.
    PunteroNormal();
    dlg::MsgBox(mensaje, dlg::vbCritical | dlg::vbOKOnly, QStringLiteral("Aviso al operador"));
}

// Refreshes the description beside each coded box by looking its code up in the table named by the
// box's Tag. Boxes that are absent, have no data field or name no table are passed over, and a
// blank code shows "..." without a query.
void VentanaValidacionComun::VerRelacion() {
    // The description labels: the field each describes and the column that holds its text.
    static const std::pair<const char*, const char*> kDescripciones[] = {
        {"IDPROVINCIA", "dESCRIPCION"}, {"CONDICIONIVA", "DESCRIPCION"}, {"IdVendedor", "Nombre"},
        {"IdLista", "Nombre"},          {"IDCOND_CPRA_VTA", "Descripcion"}, {"IdMotivoVta", "Descripcion"}};
    EstadoValidacion& st = Estado();
    DB_Dll& db = gDB();
    // A document to a supplier, by its type or by the supplier-debit mode, carries purchase
    // motives and lists.
    const bool aProveedor = st.CuentaProveedor || st.modo.mDebitosProveedores;
    // Supplier debits use list type C whatever type the state holds; other documents use the
    // state's own.
    const QString tipoLista = st.modo.mDebitosProveedores ? QStringLiteral("C") : st.TipoListaPrecios;
    try {
        for (const auto& [dato, columna] : kDescripciones) {
            const QString campo = QString::fromLatin1(dato);
            CampoEntrada* caja = Caja(campo);
            if (!caja || caja->DataField().trimmed().isEmpty()) continue;
            const QString tabla = caja->Tag();
            // FECHA in the tag is not a table to look up, so such a box is skipped like one with
            // an empty tag.
            if (tabla.isEmpty() || IgualTexto(tabla, QStringLiteral("FECHA"))) continue;
            const QString codigo = caja->Text().trimmed();
            if (codigo.isEmpty()) {
                MuestraDescripcion(campo, QStringLiteral("..."));
                continue;
            }
            // The key column normally has the field's own name, as with IdVendedor; for the
            // province and the IVA condition it is CODIGO.
            QString clave = campo;
            if (IgualTexto(campo, QStringLiteral("idprovincia")) || IgualTexto(campo, QStringLiteral("Condicioniva")))
                clave = QStringLiteral("CODIGO");
            QString descripcion;
            // A price list is looked up by code and list type together, so a code that exists only
            // under the other type comes back empty and is reported as missing.
            if (IgualTexto(clave, QStringLiteral("IdLista")))
                descripcion = db.DatosTabla(tabla, codigo, QString::fromLatin1(columna), clave, 8,
                                            QStringLiteral(" TipoLista = ") + db.SQLValue(tipoLista) +
                                                QStringLiteral(" "))
                                  .toString();
            else if (IgualTexto(clave, QStringLiteral("IdMotivoVta")) && aProveedor)
                descripcion = db.DatosTabla(QStringLiteral("V_TA_MotivoCpra"), codigo, QString::fromLatin1(columna),
                                            QStringLiteral("IdMotivoCpra"))
                                  .toString();
            else
                descripcion = db.DatosTabla(tabla, codigo, QString::fromLatin1(columna), clave).toString();
            // Written even when nothing was found, so the previous code's description does not
            // stay beside an unknown one.
            MuestraDescripcion(campo, NombrePropio(descripcion));
            if (descripcion.isEmpty()) {
                // Reported only: the box that holds the code may not be the one being accepted
                // (an account fills several), so the acceptance itself stands.
                dlg::MsgBox(QStringLiteral("Codigo Inexistente, Tabla ") + tabla, dlg::vbInformation,
                            QStringLiteral("Aviso al operador..."));
            }
        }
    } catch (const ExcepcionBD&) {
        // Database errors must be rethrown here, ahead of the catch-all, or the caller would never
        // hear of them.
        throw;
    } catch (...) {
        // Any other fault ends the refresh; the labels already shown keep their text.
    }
}
void VentanaValidacionComun::ObtieneAlicuotaIIBB() {
    // The adapter lets the shared routine read and write the header without knowing the window; it
    // lives only for this call.
    CabeceraDeVentana cabecera(*this);
    ::ObtieneAlicuotaIIBB(cabecera, Inet1());
}
Inet& VentanaValidacionComun::Inet1() {
    // Created on first need and then kept, so later queries go through the same object.
    if (!inet1_) inet1_ = std::make_shared<Inet>();
    return *inet1_;
}

bool VentanaValidacionComun::ValidaReparto(const QString& Texto, QString& Mensaje, bool& Error, int& NroReparto) {
    return pendientes::ValidaReparto(Texto, Mensaje, Error, NroReparto);
}

void VentanaValidacionComun::validaDescVendedor(Recordset& Rs) { ::validaDescVendedor(*this, Rs); }

// Checks that the motive can be posted: a row must link it to the document's IVA condition, in the
// purchases table for supplier debits and returns and in the sales table otherwise. False always
// comes with a message.
bool VentanaValidacionComun::ValidaCuentasMotivo(const QString& Motivo, QString& Mensaje) {
    EstadoValidacion& st = Estado();
    const bool compras = st.modo.mDebitosProveedores || st.modo.mDevolucionProveedores;
    if (Motivo.trimmed().isEmpty()) {
        // With no motive an imputation code is enough, and no table is read; with both blank the
        // document is refused.
        if (!TextoCaja(QStringLiteral("CodigoImputacion")).trimmed().isEmpty()) return true;
        Mensaje = compras ? QStringLiteral("Debe Informar el Motivo de Compra o el Codigo de Imputación")
                          : QStringLiteral("Debe Informar el Motivo de Venta o el Codigo de Imputación");
        return false;
    }
    DB_Dll& db = gDB();
    // Both codes are brought to four characters before they go into the condition, so that they
    // compare with the stored codes.
    const QString condiva = db.SQLValue(Utilidades::AjustaLargo(TextoCaja(QStringLiteral("CONDICIONIVA")).trimmed(), 4));
    const QString motivo = db.SQLValue(Utilidades::AjustaLargo(Motivo, 4));
    // The motive's column and the table below are picked by the same flag and must stay paired:
    // IdMotivoCPRA with V_TA_INPUT_COMPRAS, IdMotivoVta with V_TA_INPUT_VENTAS.
    const QString condicion = compras ? QStringLiteral("CONDIVA = ") + condiva + QStringLiteral(" AND IdMotivoCPRA = ") + motivo
                                      : QStringLiteral("CONDIVA = ") + condiva + QStringLiteral(" AND IdMotivoVta = ") + motivo;
    if (db.ExisteEnTabla(compras ? QStringLiteral("V_TA_INPUT_COMPRAS") : QStringLiteral("V_TA_INPUT_VENTAS"), QString(),
                         QString(), nullptr, 8, condicion))
        return true;
    Mensaje = compras ? QStringLiteral("No se han informado Cuentas para asignar al Motivo de Compra especificado y la condición de "
                                       "IVA Especificada... -Verifique las Tablas de Motivos de Compra! ")
                      : QStringLiteral("No se han informado Cuentas para asignar al Motivo de Venta especificado y la condición de "
                                       "IVA Especificada... -Verifique las Tablas de Motivos de Venta! ");
    return false;
}

// Expects Rs to stand on the price list's row. A refusal sets both the message and the window's
// error flag.
bool VentanaValidacionComun::ValidaLista(QString& Mensaje, Recordset& Rs) {
    const QDate hoy = vb::Ahora().date();
    auto limite = [&](const char* campo) {
        const QVariant v = Utilidades::ValorCampo(Rs.Campo(QString::fromLatin1(campo)));
        const QDate d = v.toDateTime().date();
        return d.isValid() ? d : hoy;  // an empty limit counts as today
    };
    const QDate desde = limite("VIGENCIADESDE"), hasta = limite("VIGENCIAHASTA");
    // Both ends are included: a list valid from 1 to 31 March is accepted on the 31st and refused
    // on 1 April. Since an empty limit is today, it never refuses by itself, and a list with
    // neither limit is accepted on any day.
    if (hoy >= desde && hoy <= hasta) return true;
    Estado().CampoInvalido = true;
    Mensaje = QStringLiteral("La lista de precios ingresada no está bajo los períodos de vigencia.") + QStringLiteral("\r\n") +
              QStringLiteral("Vigencia Desde: ") + vb::CStr(QVariant(desde)) + QStringLiteral("\r\n") +
              QStringLiteral(" VigenciaHasta: ") + vb::CStr(QVariant(hasta));
    return false;
}

void VentanaValidacionComun::ValidoSiRecalculaArticulos(bool Lista) {
    ::ValidoSiRecalculaArticulos(*this, Lista);
}

void VentanaValidacionComun::BlanqueaAP() {
    // Branch, number and letter together identify the applied document, so they are cleared as
    // one.
    for (const char* campo : {"AP_SUCURSAL", "AP_NUMERO", "AP_LETRA"}) FijaCaja(QString::fromLatin1(campo), QString());
}

// Checks the invoice that a note is applied to and, on first entry, brings its lines into the
// note. The order matters: existence comes first because the other checks read the row, and the
// grids are touched only after all of them have passed.
void VentanaValidacionComun::ValidacionesFactura(QString& Mensaje, const QString& Sucursal, const QString& Numero,
                                            const QString& Letra, Recordset& Rs) {
    EstadoValidacion& st = Estado();
    DB_Dll& db = gDB();
    // The key is plain concatenation, so the parts must come already padded: 0001, 00000123 and A
    // give 000100000123A.
    const QString clave = Sucursal + Numero + Letra;
    const QString condicion = QStringLiteral("TC IN ('FC', 'TKFC', 'TK', 'FP') AND IDCOMPROBANTE = ") + db.SQLValue(clave) +
                              QStringLiteral(" AND IDCOMPLEMENTO = 0");
    if (!db.ExisteEnTabla(QStringLiteral("V_MV_CPTE"), QString(), QString(), &Rs, 8, condicion)) {
        // There is no row to read, so this refusal returns at once instead of going on to the
        // other checks.
        st.CampoInvalido = true;
        Mensaje = QStringLiteral("La Factura Informada no Existe!!!");
        db.CierraRecordset(Rs);
        return;
    }
    auto texto = [&Rs](const char* campo) { return Utilidades::ValorCampoTexto(Rs.Campo(QString::fromLatin1(campo))).trimmed(); };
    const QString tipo = texto("TC");
    FijaCaptionLblTC(tipo);
    const QString anulada = texto("ANULADA");
    // Blank and 0 both mean that the invoice stands; any other value counts as annulled.
    if (anulada != u"0" && !anulada.isEmpty()) {
        st.CampoInvalido = true;
        Mensaje = QStringLiteral("La Factura ya fue anulada!!!");
    }
    // Another customer's invoice: this text replaces the annulment's.
    if (texto("CUENTA").compare(TextoCaja(QStringLiteral("CUENTA")).trimmed(), Qt::CaseInsensitive) != 0) {
        st.CampoInvalido = true;
        Mensaje = QStringLiteral("La Factura informada no pertenece al Cliente Informado");
    }
    // A warning only: it leaves Mensaje alone, so the note goes on. For an invoice of 1000 and a
    // note of 1200 it appears; with equal amounts it does not. It is asked on revalidation, when
    // the note's total is compared.
    if (st.Revalidando && Currency::DesdeDouble(Utilidades::ValorCampo(Rs.Campo(QStringLiteral("IMPORTE"))).toDouble()) <
                              Utilidades::ValorMoneda(CaptionLblTotal()))
        dlg::MsgBox(QStringLiteral("El valor de la Factura es inferior a la Nota de Credito!") + QStringLiteral("\r\n\r\n") +
                        QStringLiteral("Es solo un aviso, al darle OK puede continuar"),
                    dlg::vbInformation | dlg::vbOKOnly, QStringLiteral("AVISO AL OPERADOR"));
    // The message doubles as the sign of refusal, so callers must pass it empty: a text already in
    // it would stop the invoice here too.
    if (!Mensaje.isEmpty()) {
        db.CierraRecordset(Rs);
        return;
    }
    // A refused invoice's discount would linger on the note: only an accepted one gives it.
    st.Cliente.PorcDescuentoGlobal = Utilidades::ValorDoble(texto("PORCDESCUENTO1"));
    // Closed only now, because texto() reads from the open row, the discount just above included.
    db.CierraRecordset(Rs);
    // Revalidation ends with the checks: loading again would replace the lines as the operator has
    // since left them.
    if (st.Revalidando) return;
    // The invoice's lines become the note's.
    InicializaGrids();
    // The earlier value is kept and put back at the end, since this may already be running inside
    // an automatic load that still needs the flag.
    const bool antes = st.CargaAutomatica;
    st.CargaAutomatica = true;
    // The invoice is loaded by its own type and key, with the note's type given as the
    // destination.
    AsignarDatosComprobante(tipo, clave, FNTC());
    const QString nota = FNTC().trimmed();
    if (IgualTexto(nota, "NC") || IgualTexto(nota, "NCFP")) {
        // A credit note returns one lot per line: the first one the invoice took goods from.
        if (FlexGrid* g = GrillaArticulos()) {
            ClsCmnCptes cmn;
            for (int f = 1; f < g->Rows(); ++f) {
                // The lot is worked out while the serial column still holds its text, because the
                // extraction reads both columns; only then are the serial, origin and customs
                // cells emptied.
                QString cantidades = g->TextMatrix(f, ColArt::NroSerie);
                QString lotes = g->TextMatrix(f, ColArt::NroLote);
                g->SetTextMatrix(f, ColArt::NroLote, cmn.ExtraeSerieLoteConValor(cantidades, lotes));
                for (int col : {ColArt::NroSerie, ColArt::LoteOrigen, ColArt::LoteAduana}) g->SetTextMatrix(f, col, QString());
            }
        }
        // The invoice's card surcharge is not credited.
        if (FlexGrid* g = GrillaOtros()) {
            // The cells are blanked and the row is left in place, so the row count and the index
            // stay good for the rest of the loop.
            for (int f = 0; f < g->Rows(); ++f)
                if (IgualTexto(g->TextMatrix(f, ColOtro::Detalle), "Recargo"))
                    for (int col : {ColOtro::Detalle, ColOtro::Importe, ColOtro::ImporteSinIVA}) g->SetTextMatrix(f, col, QString());
        }
    }
    st.CargaAutomatica = antes;
}

void VentanaValidacionComun::InicializaGrids() {
    // Only the article and other-concepts grids are reset; the null arguments stand for the parts
    // this class does not pass.
    ClsCmnCptes().InicializaGrids(nullptr, GrillaArticulos(), GrillaOtros(), nullptr, nullptr, nullptr, nullptr, FNTC(), nullptr);
}

// Loads a document's lines into the three grids. The trip number and the letter that the load
// fills in are dropped here; CargaComprobanteGuardado is the one that keeps the trip.
bool VentanaValidacionComun::AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& CpteDestino) {
    short reparto = 0;
    QString letra;
    return Carga().AsignarDatosComprobante(TC, SucNroLetra, QStringLiteral("0"), GrillaTareas(), GrillaArticulos(),
                                           GrillaOtros(), false, nullptr, false, QString(), reparto, false, QString(),
                                           CpteDestino, letra, false, QString());
}

void VentanaValidacionComun::AsignaDatosEncabezadoCpte(const Recordset& cabecera) {
    // Wraps this window as the destination of the header copy, for the length of the call.
    EncabezadoDeValidacion destino(*this);
    ::AsignaDatosEncabezadoCpte(destino, cabecera);
}

void VentanaValidacionComun::ValidacionesNotasPedidos(QString& Mensaje) {
    ::ValidacionesNotasPedidos(*this, Mensaje);
}
bool VentanaValidacionComun::AnulacionCompleta(const QString& TC, const QString& Sucursal, const QString& Numero,
                                          const QString& Letra) {
    // The leading :: matters: the free routine takes the same arguments, and without it the method
    // would call itself without end.
    return ::AnulacionCompleta(TC, Sucursal, Numero, Letra);
}
// Opens a stored document in one of two ways. As an order, it loads the lines and leaves the
// header alone; otherwise it loads the document under its own type, with its header copied to the
// boxes.
void VentanaValidacionComun::CargaComprobanteGuardado(const QString& TC, const QString& IdComprobante, Apertura como) {
    // Emptied before either load, so lines of the document shown earlier do not mix with the new
    // ones.
    InicializaGrids();
    QString letra;
    if (como == Apertura::Pedido) {
        short reparto = 0;
        Carga().AsignarDatosComprobante(TC, IdComprobante, QStringLiteral("0"), GrillaTareas(), GrillaArticulos(),
                                        GrillaOtros(), true, nullptr, false, QString(), reparto, false, QString(), QString(),
                                        letra, false, QString());
        MuestraTotalDocumento();
        return;
    }
    EstadoValidacion& st = Estado();
    // The trip goes in with the value the state holds and comes back by reference, so it is copied
    // to a short for the load and stored again after it.
    short reparto = static_cast<short>(st.IdRepartoRemito);
    const bool cargado = Carga().AsignarDatosComprobante(TC, IdComprobante, QStringLiteral("0"), GrillaTareas(),
                                    GrillaArticulos(), GrillaOtros(), false, &st.RsDatos, false, QString(), reparto, false, QString(), TC, letra, false,
                                    QString());
    st.IdRepartoRemito = reparto;
    // A load that was left hands no header back: nothing to copy.
    if (cargado && st.RsDatos.State() == Recordset::adStateOpen && !st.RsDatos.Eof()) AsignaDatosEncabezadoCpte(st.RsDatos);
    // Comes last, once lines and header are both in place, so the total shown is that of the whole
    // document.
    MuestraTotalDocumento();
}
