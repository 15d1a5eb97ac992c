// The letter box closes the document key: the letter and the numbering of the point of sale
// are checked, and the key is looked up among the stored documents (new, live or annulled).
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "entry/checks/Anulacion.h"
#include "entry/validation/CampoValida.h"
#include "ledger/numbering/ModNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "taxauthority/ModWSFE_Afip.h"
#include "routines/ModTablas.h"

namespace {

// The clave's pieces and the texts the case works with.
struct Clave {
    QString tc, sucursal, numero, letra;
    // The stored key is the plain concatenation: "0001", "00000012" and "B" give "000100000012B".
    // The pieces must already be filled to full width.
    QString Id() const { return sucursal + numero + letra; }
};

// The first row of a statement, read-only; false when none.
bool PrimeraFila(QString sql, Recordset& rs) {
    // The state is tested before Eof, so a statement that did not open a recordset also counts as
    // no row.
    gDB().AbrirRecordset(sql, rs, nullptr, 0, 1);
    return rs.State() == Recordset::adStateOpen && !rs.Eof();
}

QString Texto(const Recordset& rs, const char* campo) {
    return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(campo))).trimmed();
}

// Documents that applied the stored one (invoices, delivery notes, tickets).
QString SqlAplicaciones(const Clave& c) {
    // The stored document is matched as the origin by type, branch, number and letter. Only
    // applications made by the five listed types count.
    DB_Dll& db = gDB();
    return QStringLiteral("SELECT * From MV_APLICACION WHERE (tc = 'FC' or tc = 'RM' OR TC = 'TK' OR TC = 'TKFC' OR TC = "
                          "'FP') and tco_origen = ") +
           db.SQLValue(c.tc) + QStringLiteral(" AND sucursal_origen = ") + db.SQLValue(c.sucursal) +
           QStringLiteral(" AND numero_origen = ") + db.SQLValue(c.numero) + QStringLiteral(" AND letra_origen = ") +
           db.SQLValue(c.letra);
}
}  // namespace

// BuscaGuardado classifies the key and each later step acts only on its own class, returning true
// to pass the others on. The call ends in the step that accepts, refuses or sets Fin::Terminar.
CampoValida::Pasos CampoValida::CasoLetra(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    auto c = std::make_shared<Clave>();
    // Where the search sends the call next.
    auto siguiente = std::make_shared<int>(0);
    // The values are only compared for equality, so their order means nothing. kPedido does not
    // come from the search: the Pedido step sets it for a stored order.
    enum { kNuevo = 13, kAnulado = 12, kVivo = 7, kPedido = 11 };

    auto cargar = [this, &st](const Clave& k) {
        // At revalidation the window holds the operator's changes, and loading the stored document
        // would overwrite them.
        if (st.Revalidando) return;
        st.CargadoDesdeOT = false;
        st.EncabezadoBloqueado = false;
        v_.CargaComprobanteGuardado(k.tc, k.Id());
    };
    // Removing a stored document asks for the right (or a supervisor's approval) and never
    // touches one the tax authority authorised.
    auto anula = [this, &st](const Clave& k) {
        // Each refusal shows its own message and returns false, so callers need only mark the
        // field. The tax authority checks come before the permission, so no approval can get past
        // them.
        if (TieneCAE(k.tc, k.Id())) {
            dlg::MsgBox(TextoAnulacionConCAE(k.tc, k.Id()), dlg::vbCritical, QStringLiteral("Aviso al operador"));
            return false;
        }
        // The service may have authorised it: removing it would leave its number unaccounted.
        if (CaeSinConfirmar(k.tc, k.Id())) {
            dlg::MsgBox(TextoCaeSinConfirmar(k.tc, k.Id()), dlg::vbCritical, QStringLiteral("Aviso al operador"));
            return false;
        }
        if (!UsuarioAnulaComprobantes()) {
            const QString antes = st.Cliente.CodPoliticaPendiente;
            // The pending policy code is lent to the approval request and put back before the
            // result is looked at, so it is restored whether or not approval is given.
            st.Cliente.CodPoliticaPendiente = QString::fromLatin1(kExcepcionAnulacion);
            const bool aprobado = v_.ClaveAutorizacion(k.tc, k.Id());
            st.Cliente.CodPoliticaPendiente = antes;
            if (!aprobado) {
                dlg::MsgBox(TextoAnulacionNoAutorizada(), dlg::vbCritical, QStringLiteral("Aviso al operador"));
                return false;
            }
        }
        return v_.AnulacionCompleta(k.tc, k.sucursal, k.numero, k.letra);
    };
    auto aceptaLetra = [this, &ll, &st] {
        // The remembered letter is what CambioDeLetra compares with on the next call, so it is
        // stored only when a letter is accepted.
        st.UltimaLetra = ll.TextoCampo;
        return Acepta(ll);
    };

    return {
        {QStringLiteral("Clave"),
         [&, c] {
             // Must be the first step: the following ones take the key from c. It is read when the
             // step runs, so it reflects the boxes at that moment.
             c->tc = v_.FNTC();
             c->sucursal = RellenoNumerico(CajaRequerida(QStringLiteral("SUCURSAL")).Text(), "0000");
             c->numero = RellenoNumerico(CajaRequerida(QStringLiteral("NUMERO")).Text(), "00000000");
             c->letra = CajaRequerida(QStringLiteral("LETRA")).Text().trimmed();
             return true;
         }},
        {QStringLiteral("Letra"),
         [&] {
             if (ll.TextoCampo.isEmpty()) return Rechaza(ll, QStringLiteral("Debe Informar la letra del Comprobante"));
             // The length is tested first because contains alone would let "AB" through as part of
             // the list. Lower case is accepted: "b" is compared as "B".
             if (ll.TextoCampo.size() != 1 || !QStringLiteral("ABCERXM").contains(ll.TextoCampo.toUpper()))
                 return Rechaza(ll, QStringLiteral("La Letra Informada es Incorrecta, debe ser A, B, C, E, R, X, M"));
             return true;
         }},
        {QStringLiteral("Numeracion"),
         [&, c] {
             QString numero;
             // Only the success of the call matters here; the number it returns is not used.
             if (!ObtieneNroCpteInterno(c->tc, c->sucursal, c->letra, numero, false, gUnegocio))
                 return Rechaza(ll, QStringLiteral("El punto de venta informado no corresponde con la configuración del "
                                                   "comprobante ingresado.") +
                                        QStringLiteral("\r\n") + QStringLiteral("Verifique las Tablas de Comprobantes"));
             // A copy goes to the check, so the letter in the key stays as read whatever the check
             // does with its argument.
             QString letra = c->letra;
             QString mensaje;
             if (!ValidaNumeracionCpte(c->tc, c->sucursal, c->numero, letra, mensaje,
                                       CajaRequerida(QStringLiteral("Fecha")).Text()))
                 return Rechaza(ll, mensaje);
             return true;
         }},
        {QStringLiteral("CambioDeLetra"),
         [&, c] {
             // The first letter typed has no predecessor and keeps the number. After an accepted
             // "A", typing "a" changes nothing, while "B" withdraws the proposed number and asks
             // for another. Orders (NP) and revalidation are left out.
             if (c->tc != u"NP" && !st.Revalidando && !st.UltimaLetra.isEmpty() &&
                 ll.TextoCampo.compare(st.UltimaLetra, Qt::CaseInsensitive) != 0) {
                 st.NumeroPropuesto = false;
                 v_.AsignarNumeroComprobante(false);
             }
             return true;
         }},
        {QStringLiteral("BuscaGuardado"),
         [&, c, siguiente] {
             DB_Dll& db = gDB();
             const QString tipo = v_.FNTC();
             // Only the main row, complement 0, is searched, with the type fitted to four
             // characters. The row found stays in st.RsDatos, where ModificacionRemitosFacturas
             // later reads its origin.
             const QString condicion = QStringLiteral(" WHERE IDCOMPROBANTE = ") + db.SQLValue(c->Id().trimmed()) +
                                       QStringLiteral(" AND IDCOMPLEMENTO = 0 AND TC = ") +
                                       db.SQLValue(Utilidades::AjustaLargo(tipo.trimmed(), 4));
             if (!BuscaEnTabla(QStringLiteral("V_MV_CPTE"), QString(), QStringLiteral("IDCOMPROBANTE"), &st.RsDatos, 8,
                               condicion, true))
                 *siguiente = kNuevo;
             else if (ValorBooleanoCampo(Utilidades::ValorCampo(st.RsDatos.Campo(QStringLiteral("anulada"))), true))
                 *siguiente = kAnulado;
             else
                 *siguiente = kVivo;
             return true;
         }},
        {QStringLiteral("OfreceAnulacion"),
         [&, c, siguiente, anula] {
             // Only a live electronic document is offered for removal while that mode is on.
             // Answering No passes the key on to the steps below.
             if (*siguiente != kVivo || !st.ModoFacturaElectronica || !v_.CpteElectronico()) return true;
             const int r = dlg::MsgBox(QStringLiteral("Atención, el comprobante ") + c->tc + QStringLiteral(" ") + c->sucursal +
                                           QStringLiteral(" ") + c->numero + c->letra +
                                           QStringLiteral(" ya se encuentra registrado,") +
                                           QStringLiteral("-Desea que el Sistema anule automaticamente el comprobante registrado ") +
                                           QStringLiteral("para volver a cargarlo...?"),
                                       dlg::vbYesNo | dlg::vbQuestion, QStringLiteral("AVISO AL OPERADOR!"));
             if (r != dlg::vbYes) return true;
             // A removal refused or rolled back refuses the key; its box said why.
             if (!anula(*c)) st.CampoInvalido = true;
             // After Yes the call ends here even when the removal succeeded; only a failed removal
             // also marks the field invalid.
             ll.fin = Fin::Terminar;
             return false;
         }},
        {QStringLiteral("Pedido"),
         [&, c, siguiente] {
             if (*siguiente != kVivo) return true;
             if (c->tc == u"NP" && !st.Revalidando) {
                 // This mark is used beyond this step: the account case then leaves the number
                 // alone, and at revalidation the branch below knows the stored key is the order
                 // being edited, not somebody else's.
                 st.NumeroPedidoExistente = true;
                 v_.ValidacionesNotasPedidos(ll.MensajeError);
                 *siguiente = kPedido;  // on to the order modification
                 return true;
             }
             if (st.Revalidando && !st.NumeroPedidoExistente) {
                 // Stored meanwhile by another desk: the key moves on instead of being refused.
                 v_.AsignarNumeroComprobante(true);
             } else if (!st.modo.AlgunaModificacion()) {
                 // With no modification mode active, a live document is treated as an order
                 // modification, so the ModificacionPedidos step loads it and runs its checks.
                 st.modo.mModificacionPedidos = true;
             }
             return true;
         }},
        {QStringLiteral("ModificacionRemitosFacturas"),
         [&, c, siguiente, cargar] {
             // A stored order typed as NP arrives as kPedido and so skips this step.
             if (*siguiente != kVivo ||
                 !(st.modo.mModificacionRemitos || st.modo.mModificacionFacturas || st.modo.mModificacionRecepcion))
                 return true;
             cargar(*c);
             // An origin in an order only brings a warning; having been applied by another
             // document, tested next, refuses the key.
             if (Utilidades::ValorCampoTexto(st.RsDatos.Campo(QStringLiteral("TcOrigen"))).trimmed() == u"NP")
                 dlg::MsgBox(QStringLiteral("El Comprobante fue originado por la Nota de Pedido  ") +
                                 Utilidades::ValorCampoTexto(st.RsDatos.Campo(QStringLiteral("ComprobanteOrigen"))) +
                                 QStringLiteral(" NO ES RECOMENDABLE MODIFICAR COMPROBANTES ORIGINADOS POR UN PEDIDO!"),
                             dlg::vbInformation, QStringLiteral("AVISO AL OPERADOR"));
             Recordset rs;
             if (PrimeraFila(SqlAplicaciones(*c), rs))
                 return Rechaza(ll, QStringLiteral("El Comprobante ya fue Facturado... ") + Texto(rs, "Sucursal") +
                                        Texto(rs, "Numero") + Texto(rs, "Letra"));
             return true;
         }},
        {QStringLiteral("ModificacionPedidos"),
         [&, c, siguiente, cargar, aceptaLetra] {
             if (*siguiente != kVivo && *siguiente != kPedido) return true;
             // Without order modification there is nothing to load or check, so the letter is
             // accepted at once. A key renumbered at revalidation by the Pedido step can also end
             // here.
             if (!st.modo.mModificacionPedidos) return aceptaLetra();
             cargar(*c);
             DB_Dll& db = gDB();
             Recordset rs;
             // cargar does nothing at revalidation, but this check and the next still run, so an
             // order prepared or applied since it was loaded is refused at the save.
             if (PrimeraFila(QStringLiteral("SELECT * From MV_PREPARACION_DETALLES WHERE TC = ") + db.SQLValue(c->tc) +
                                 QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(c->Id()),
                             rs))
                 return Rechaza(ll, QStringLiteral("El Comprobante se encuentra en la preparacion de pedidos numero ") +
                                        Texto(rs, "idpreparacion") + QStringLiteral(" No se puede modificar pedidos preparados"));
             if (PrimeraFila(SqlAplicaciones(*c), rs))
                 return Rechaza(ll, QStringLiteral("El Comprobante ya fue procesado en el comprobante... ") + Texto(rs, "TC") +
                                        QStringLiteral(" ") + Texto(rs, "Sucursal") + Texto(rs, "Numero") + Texto(rs, "Letra"));
             return aceptaLetra();
         }},
        {QStringLiteral("Anulado"),
         [&, c, siguiente, anula] {
             if (*siguiente != kAnulado) return true;
             if (st.ModoFacturaElectronica && v_.CpteElectronico()) {
                 // For an electronic document the removal is run again on the annulled key. If it
                 // succeeds the call ends without marking the field invalid.
                 if (!anula(*c)) {
                     st.CampoInvalido = true;
                     ll.fin = Fin::Terminar;
                     return false;
                 }
             } else {
                 // The audit rows of this document's own type and key; the latest tells who annulled it.
                 DB_Dll& db = gDB();
                 Recordset rs;
                 if (PrimeraFila(QStringLiteral("SELECT * FROM V_MV_cpteACCIONES WHERE IDCOMPROBANTE = ") +
                                     db.SQLValue(c->Id().trimmed()) + QStringLiteral(" AND TC = ") + db.SQLValue(c->tc) +
                                     QStringLiteral(" ORDER BY ID DESC"),
                                 rs))
                     dlg::MsgBox(QStringLiteral("El Comprobante Fue Anulado Previamente en la Terminal ") + Texto(rs, "Pc") +
                                     QStringLiteral(" Por el Usuario de Red") + Texto(rs, "Usuario") + QStringLiteral(" (") +
                                     Texto(rs, "SYSTEMUSER") + QStringLiteral(")") + QStringLiteral(" el ") +
                                     Texto(rs, "FechaHora"),
                                 dlg::vbCritical, QStringLiteral("Aviso al operador"));
                 else
                     dlg::MsgBox(QStringLiteral("El Comprobante Fue Anulado Previamente "), dlg::vbCritical,
                                 QStringLiteral("Aviso al operador"));
                 // At the save the key of an annulled document stops it: saving would replace the
                 // annulled rows with live ones (an order another desk annulled since its load).
                 if (st.Revalidando) st.CampoInvalido = true;
             }
             // Reached after a successful removal or after the notice. The call stops here, so an
             // annulled key never gets to the Nuevo step.
             ll.fin = Fin::Terminar;
             return false;
         }},
        {QStringLiteral("Nuevo"),
         [&, c, siguiente, aceptaLetra] {
             if (*siguiente != kNuevo) return true;
             // A modification needs a stored document, so an unknown key is refused in each of
             // those modes.
             if (st.modo.AlgunaModificacion()) return Rechaza(ll, QStringLiteral("El Comprobante no existe!!!"));
             Currency neto, total, iva;
             // A key absent from the documents may still have accounting entries. Only the result
             // of the search is used; the three amounts are discarded.
             if (ObtieneImportesIVAAsiento(c->tc, c->sucursal, c->numero, c->letra, neto, total, iva))
                 return Rechaza(ll, QStringLiteral("El Comprobante ya fue Cargado!!!"));
             // The three modes are set together so that a mode left by an earlier document cannot
             // stay on beside the new one.
             st.ModoAlta = true;
             st.ModoModificacion = false;
             st.ModoBaja = false;
             return aceptaLetra();
         }},
    };
}
