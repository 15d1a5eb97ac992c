/*
 * Validates one control by running up to three lists of named steps: the prologue, the case its
 * DataField selects, and the common exit. The steps share a Llamada, which carries the texts read,
 * the flags and the outcome in fin, while the window's EstadoValidacion keeps what outlives the
 * call. A step returns false to end its list, and fin then decides whether the call goes on to the
 * exit, shows a refusal or stops at once. The prologue must run first, since it fills the field
 * name that picks the case and the header values the cases read.
 */
#include "entry/validation/CampoValida.h"

#include <QHash>

#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "access/Sesion.h"
#include "entry/validation/CajasCabecera.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Textos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"

namespace {
const QString kAviso = QStringLiteral("Aviso al operador");
}  // namespace

// The prologue searches this as one text, ignoring case, so the uneven spaces do no harm. It is
// read only while revalidating and for an empty field: an empty DOMICILIO is then refused, but
// passes this test when first typed.
const QString& CampoValida::ListaObligatorios() {
    static const QString lista = QStringLiteral(
        "CUENTA, SUCURSAL , NUMERO , LETRA , NOMBRE , DOMICILIO , LOCALIDAD ,  CondicionIVA , DOCUMENTOTIPO , "
        "IDCOND_CPRA_VTA ,  CLASEPR, IdMotivoVta");
    return lista;
}

// The table is built once, at the first call, and handed out by reference. A case stores a pointer
// to the member that builds its steps, so nothing of a particular window or call is kept in it.
const QList<CampoValida::Caso>& CampoValida::Casos() {
    auto c = [](std::initializer_list<const char*> nombres, ArmaCaso arma) {
        Caso caso;
        for (const char* n : nombres) caso.nombres << QString::fromLatin1(n);
        caso.arma = arma;
        return caso;
    };
    static const QList<Caso> casos = {
        c({"CodigoPostal"}, &CampoValida::CasoCodigoPostal),
        c({"IDREPARTO"}, &CampoValida::CasoReparto),
        c({"FECHA"}, &CampoValida::CasoFecha),
        c({"CUENTA", "SUCURSALCUENTA"}, &CampoValida::CasoCuenta),
        c({"SUCURSAL"}, &CampoValida::CasoSucursal),
        c({"NUMERO"}, &CampoValida::CasoNumero),
        c({"LETRA"}, &CampoValida::CasoLetra),
        c({"IdMotivoVta"}, &CampoValida::CasoMotivo),
        c({"DOCUMENTOTIPO"}, &CampoValida::CasoSoloCodigo),
        c({"IdDeposito"}, &CampoValida::CasoDeposito),
        c({"IDLISTA"}, &CampoValida::CasoLista),
        c({"IdListaPrecioArticulo"}, &CampoValida::CasoListaArticulo),
        c({"IdDepositoArt"}, &CampoValida::CasoDepositoArticulo),
        c({"IdUnidad"}, &CampoValida::CasoUnidadArticulo),
        c({"UD_PR"}, &CampoValida::CasoUnidadPrecio),
        c({"IdUnidadEquiv"}, &CampoValida::CasoUnidadEquivalente),
        c({"DOCUMENTONUMERO"}, &CampoValida::CasoDocumentoNumero),
        c({"CONDICIONIVA"}, &CampoValida::CasoCondicionIva),
        c({"IDCOND_CPRA_VTA"}, &CampoValida::CasoCondicion),
        c({"IDPROVINCIA"}, &CampoValida::CasoSoloCodigo),
        c({"AP_SUCURSAL"}, &CampoValida::CasoAplicadoNumero),
        c({"AP_NUMERO"}, &CampoValida::CasoAplicadoNumero),
        c({"AP_LETRA"}, &CampoValida::CasoAplicadoLetra),
        c({"IDVENDEDOR"}, &CampoValida::CasoVendedor),
        c({"IDARTICULO"}, &CampoValida::CasoArticulo),
        c({"CANTIDAD"}, &CampoValida::CasoCantidad),
        c({"PorcDtoArticulo"}, &CampoValida::CasoDescuentoArticulo),
        c({"ARTIMPORTE"}, &CampoValida::CasoImporteArticulo),
        c({"Importe_Ud"}, &CampoValida::CasoImporteUnidad),
        c({"Impuestos"}, &CampoValida::CasoImpuestoArticulo),
        c({"ITC"}, &CampoValida::CasoImpuestoArticulo),
        c({"LARGO"}, &CampoValida::CasoMedidaArticulo),
        c({"Espesor"}, &CampoValida::CasoMedidaArticulo),
        c({"Ancho"}, &CampoValida::CasoMedidaArticulo),
        c({"IDTAREA"}, &CampoValida::CasoTarea),
        c({"HORASESTIMADAS"}, &CampoValida::CasoHorasTarea),
        c({"VALORHORA"}, &CampoValida::CasoValorHora),
        c({"OCDESCRIPCION"}, &CampoValida::CasoDetalleOtro),
        c({"OCIMPORTESINIVA"}, &CampoValida::CasoImporteSinIvaOtro),
        c({"OCIMPORTE"}, &CampoValida::CasoImporteOtro),
    };
    return casos;
}

// "SucursalCuenta" becomes "SUCURSALCUENTA" and gives 3, the same index as "CUENTA", because both
// names belong to the fourth case. A field no case names gives -1, and operator() then goes
// straight to the common exit.
int CampoValida::IndiceDeCaso(const QString& dataField) {
    const QList<Caso>& casos = Casos();
    // Every field checked asks it: the cases' names are ASCII, so an ASCII field matches a name
    // ignoring case exactly when both read alike in ASCII capitals; the first case wins.
    static const QHash<QString, int> porNombre = [&casos] {
        QHash<QString, int> h;
        for (int i = 0; i < casos.size(); ++i)
            for (const QString& n : casos[i].nombres) {
                // One name outside ASCII would break the capitals rule, so the whole index is
                // given up: the empty hash sends the lookups to the plain search below.
                if (!EsAscii(n)) return QHash<QString, int>();
                const QString clave = MayusculasAscii(n);
                // QHash::insert would replace an earlier entry; the test keeps the first case when
                // a name is repeated.
                if (!h.contains(clave)) h.insert(clave, i);
            }
        return h;
    }();
    if (!porNombre.isEmpty() && EsAscii(dataField)) return porNombre.value(MayusculasAscii(dataField), -1);
    // Reached for a field name with characters outside ASCII or when no index could be built. It
    // keeps the table's order, so both roads choose the same case.
    for (int i = 0; i < casos.size(); ++i)
        for (const QString& n : casos[i].nombres)
            if (dataField.compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList CampoValida::NombresDePasos(const Pasos& pasos) {
    QStringList nombres;
    for (const Paso& p : pasos) nombres << p.nombre;
    return nombres;
}

// For fields the call cannot do without. Inside a step the error goes to the policy of Politica;
// LeeEncabezado called on its own lets it through to its caller.
CampoEntrada& CampoValida::CajaRequerida(const QString& campo) {
    CampoEntrada* c = v_.Caja(campo);
    // As the control array answers for a field no box is bound to.
    if (!c) throw vb::ErrorVB(340, QStringLiteral("El elemento de la matriz de controles no existe: ") + campo);
    return *c;
}

// Returns false so that a step can end its list with "return Rechaza(...)". The message is only
// stored here; SalidaRechazo shows it once the lists are done.
bool CampoValida::Rechaza(Llamada& ll, const QString& mensaje) {
    v_.Estado().CampoInvalido = true;
    ll.MensajeError = mensaje;
    ll.fin = Fin::Rechazar;
    return false;
}

// Ends the case early without refusing. The common exit still runs afterwards, so CampoValida2 and
// VerRelacion are not lost.
bool CampoValida::Acepta(Llamada& ll) {
    ll.fin = Fin::Aceptar;
    return false;
}

// Decides what follows an error inside a step. The answer of the error box is turned into a step
// decision, which is how a retry or an ignore reaches the list being run.
PoliticaPasos CampoValida::Politica() {
    // The runtime's own errors take the same road as the data layer's.
    return ErroresDeDatosYEjecucion([this](const ExcepcionBD& e) {
        v_.CartelCerrar();
        // A program load gets no box: the error simply ends the call.
        if (v_.Estado().CargaAutomatica) return DecisionPaso::Salir;
        v_.PunteroNormal();
        return DecisionDeRespuesta(gDB().TratamientoErrores(ErrorDe(e), 18, QStringLiteral("CAMPO_VALIDA")));
    });
}

// A list ended by a step returning false still counts as complete here; only an error that leaves
// it gives false. Callers must therefore look at fin as well as at the result.
bool CampoValida::CorreParte(Llamada& ll, const Pasos& pasos) {
    const bool completo = CorrePasos(pasos, Politica());
    if (!completo) {
        // A check left by an error does not pass the field: its box was the message.
        ll.errorDeEjecucion = true;
        v_.Estado().CampoInvalido = true;
        ll.fin = Fin::Terminar;
    }
    return completo;
}

// Joins branch, number and letter without trimming: "0001", "00000123" and "A" give
// "000100000123A". Blanks typed in a box stay in the key.
void CampoValida::LeeAplicado(EncabezadoDelChequeo& e) {
    e.IdAplicado = CajaRequerida(QStringLiteral("AP_SUCURSAL")).Text() + CajaRequerida(QStringLiteral("AP_NUMERO")).Text() +
                   CajaRequerida(QStringLiteral("AP_LETRA")).Text();
}

// Needs IdAplicado already read, so it must follow LeeAplicado. A flag needs three things: the
// label's code, a document type from the list and a key that is not blank. At most one of the
// three flags can be true, as the label holds a single code.
void CampoValida::LeeTipoAplicado(EncabezadoDelChequeo& e) {
    const QString aplicado = v_.CaptionLblTC().trimmed();
    const bool hay = !e.IdAplicado.trimmed().isEmpty();
    const QStringList aplican = {QStringLiteral("FC"), QStringLiteral("FP"), QStringLiteral("TKFC"), QStringLiteral("TK")};
    // FNTC is asked afresh for every comparison: its side effects repeat.
    e.AplicaRemito = aplicado == u"RM" && Utilidades::EstaEnLista(v_.FNTC().trimmed(), aplican) && hay;
    // The label is compared first, so FNTC runs only for the code that matches, and it runs even
    // when the key is blank.
    e.AplicaPedido = aplicado == u"NP" && Utilidades::EstaEnLista(v_.FNTC().trimmed(), aplican) && hay;
    e.AplicaOT = aplicado == u"OT" && Utilidades::EstaEnLista(v_.FNTC().trimmed(), aplican) && hay;
}

void CampoValida::LeeCondicionIva(EncabezadoDelChequeo& e) {
    e.CondicionIvaCliente = CajaRequerida(QStringLiteral("CONDICIONIVA")).Text().trimmed();
}

// Only the joined text is trimmed, so blanks between branch, number and letter remain part of the
// identifier.
void CampoValida::LeeComprobante(EncabezadoDelChequeo& e) {
    e.TCComprobante = v_.FNTC();
    e.IdComprobanteActual = (CajaRequerida(QStringLiteral("SUCURSAL")).Text() + CajaRequerida(QStringLiteral("NUMERO")).Text() +
                             CajaRequerida(QStringLiteral("LETRA")).Text())
                                .trimmed();
}

// The class box is free text and goes through Val before the conversion; the list code is brought
// to 4 characters, the length used again when a line brings its own list.
void CampoValida::LeeClaseYLista(EncabezadoDelChequeo& e) {
    e.ClasePrecio = static_cast<short>(vb::CInt(vb::Val(CajaRequerida(QStringLiteral("CLASEPR")).Text())));
    e.ListaPrecio = Utilidades::AjustaLargo(CajaRequerida(QStringLiteral("IDLISTA")).Text(), 4);
}

// Lets a caller read the header once and give it to several validations through the constructor.
// The order matters: LeeTipoAplicado uses the key LeeAplicado has just stored.
EncabezadoDelChequeo CampoValida::LeeEncabezado() {
    EncabezadoDelChequeo e;
    LeeAplicado(e);
    LeeTipoAplicado(e);
    LeeCondicionIva(e);
    LeeComprobante(e);
    LeeClaseYLista(e);
    return e;
}

// The steps capture ll by reference, so the list must be run while that Llamada lives. With a
// header given in the constructor the boxes are not read and the values come from it; otherwise
// each read fills ll.leido, and Encabezado hides the difference.
CampoValida::Pasos CampoValida::Prologo(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {
        {QStringLiteral("Aplicado"),
         [&] {
             if (!encabezado_) LeeAplicado(ll.leido);
             ll.IdAplicado = Encabezado(ll).IdAplicado;
             return true;
         }},
        {QStringLiteral("TipoAplicado"),
         [&] {
             if (!encabezado_) LeeTipoAplicado(ll.leido);
             const EncabezadoDelChequeo& e = Encabezado(ll);
             ll.AplicaRemito = e.AplicaRemito;
             ll.AplicaPedido = e.AplicaPedido;
             ll.AplicaOT = e.AplicaOT;
             return true;
         }},
        {QStringLiteral("Campo"),
         [&] {
             ll.TextoCampo = ll.texto->Text().trimmed();
             ll.NombreCampo = ll.texto->DataField().trimmed();
             // Kept in the window's state, not in the call, because the common exit tests it to
             // decide on VerRelacion.
             st.TagVentana = ll.texto->Tag().trimmed();
             return true;
         }},
        {QStringLiteral("CondicionIvaCliente"),
         [&] {
             if (!encabezado_) LeeCondicionIva(ll.leido);
             ll.CondicionIvaCliente = Encabezado(ll).CondicionIvaCliente;
             return true;
         }},
        {QStringLiteral("CondicionIvaEmpresa"),
         [&] {
             // Stops the call before any case is chosen, since the article case works out the VAT
             // rate and the document letter from this condition.
             if (st.CondicionIvaEmpresa.isEmpty())
                 return Rechaza(ll, QStringLiteral("No se ha Informado la Condición de Iva de la empresa, no podrá "
                                                   "continuar. Infórmela en la configuración y vuelva a intentarlo!!!"));
             return true;
         }},
        {QStringLiteral("Comprobante"),
         [&] {
             if (!encabezado_) LeeComprobante(ll.leido);
             // Stored in the window's state because AnotaEdicion records the edit under this type
             // and identifier.
             st.TCComprobante = Encabezado(ll).TCComprobante;
             st.IdComprobanteActual = Encabezado(ll).IdComprobanteActual;
             return true;
         }},
        {QStringLiteral("ClaseYLista"),
         [&] {
             if (!encabezado_) LeeClaseYLista(ll.leido);
             ll.ClasePrecio = Encabezado(ll).ClasePrecio;
             ll.ListaPrecio = Encabezado(ll).ListaPrecio;
             return true;
         }},
        {QStringLiteral("Obligatorios"),
         [&] {
             // The list is searched only for an empty field: the search is the costly part.
             if (st.Revalidando && !ll.NombreCampo.isEmpty() && ll.TextoCampo.isEmpty() &&
                 ListaObligatorios().contains(ll.NombreCampo, Qt::CaseInsensitive))
                 return Rechaza(ll, QStringLiteral("Se debe informar el Campo: ") + TituloDeCampo(ll.NombreCampo));
             return true;
         }},
    };
}

// Reads tag and text again from the control, this time without trimming; for a header box it goes
// through the box bound to the field. A control with another name keeps what the prologue read.
bool CampoValida::ChequeoCodigoTabla(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    const QString nombre = ll.texto->Name();
    if (nombre.compare(QStringLiteral("txtEdit2"), Qt::CaseInsensitive) == 0) {
        st.TagVentana = ll.texto->Tag();
        ll.TextoCampo = ll.texto->Text();
    } else if (nombre.compare(QStringLiteral("txtfields"), Qt::CaseInsensitive) == 0) {
        CampoEntrada& caja = CajaRequerida(ll.NombreCampo);
        st.TagVentana = caja.Tag();
        ll.TextoCampo = caja.Text();
    }
    // The check receives the window's flag as its starting value, and its answer is read back from
    // the same variable.
    bool error = st.CampoInvalido;
    v_.ValidaCodigoTabla(ll.NombreCampo, ll.TextoCampo, st.TagVentana, error, ll.MensajeError, *ll.texto, ll.RsCodigo);
    if (error) {
        st.CampoInvalido = true;
        ll.fin = Fin::Rechazar;
        return false;
    }
    return true;
}

// Runs after an accepted case and also for a field without a case. Its order keeps the follow-up
// work from running on a field already marked invalid.
CampoValida::Pasos CampoValida::SalidaComun(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {
        {QStringLiteral("Invalido"),
         [&] {
             // A case may mark the window invalid without setting fin; this turns such a mark into
             // a refusal.
             if (st.CampoInvalido) {
                 ll.fin = Fin::Rechazar;
                 return false;
             }
             return true;
         }},
        {QStringLiteral("CampoValida2"),
         [&] {
             if (ll.texto->Name().compare(QStringLiteral("TXTFIELDS"), Qt::CaseInsensitive) == 0) v_.CampoValida2(*ll.texto);
             return true;
         }},
        {QStringLiteral("VerRelacion"),
         [&] {
             // Left out while revalidating, when the fields are walked again without the clerk
             // choosing a code.
             if (!st.TagVentana.isEmpty() && !st.Revalidando) v_.VerRelacion();
             return true;
         }},
    };
}

// Closes the notice before anything is shown. For an article, unit or quantity that was scanned or
// loaded, the message is written in bold over the row's description; a scan then still gets the
// box, while an automatic load ends without one.
void CampoValida::SalidaRechazo(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    v_.CartelCerrar();
    const QString campo = ll.NombreCampo.toUpper();
    if ((campo == u"IDARTICULO" || campo == u"IDUNIDAD" || campo == u"CANTIDAD") &&
        (v_.CodigoBarraMarcado() || st.CargaAutomatica)) {
        // The message stays visible in the line when lines are scanned or loaded.
        if (FlexGrid* g = v_.GrillaArticulos(); g && g->Row() >= 0 && g->Row() < g->Rows() && g->Cols() > 1) {
            g->SetTextMatrix(g->Row(), ColArt::Descripcion, ll.MensajeError);
            g->SetCellFontBold(g->Row(), ColArt::Descripcion, true);
        }
    }
    if (st.CargaAutomatica) return;
    v_.PunteroNormal();
    dlg::MsgBox(ll.MensajeError, dlg::vbCritical | dlg::vbOKOnly, kAviso);
}

// Clears the invalid flag on entry, so an earlier refusal does not colour this answer. The result
// is the opposite of that flag at the end, whichever way the call left.
bool CampoValida::operator()(CampoEntrada& texto) {
    EstadoValidacion& st = v_.Estado();
    Llamada ll;
    ll.texto = &texto;
    st.CampoInvalido = false;

    // The case is built only after the prologue has run, because its builder may look at the
    // values read: CasoArticulo chooses its steps by whether the code is empty.
    if (CorreParte(ll, Prologo(ll)) && ll.fin == Fin::Seguir) {
        const int i = IndiceDeCaso(ll.NombreCampo);
        if (i >= 0) CorreParte(ll, (this->*Casos()[i].arma)(ll));
    }
    // Whoever set Terminar has already dealt with the operator, so neither the exit steps nor a
    // second message follow.
    if (ll.fin == Fin::Terminar) return !st.CampoInvalido;
    if (ll.fin != Fin::Rechazar) {
        // Drops an early Aceptar, so that fin after the exit tells only what the exit steps
        // decided.
        ll.fin = Fin::Seguir;
        CorreParte(ll, SalidaComun(ll));
        if (ll.fin == Fin::Terminar) return !st.CampoInvalido;
    }
    if (ll.fin == Fin::Rechazar) SalidaRechazo(ll);
    return !st.CampoInvalido;
}
