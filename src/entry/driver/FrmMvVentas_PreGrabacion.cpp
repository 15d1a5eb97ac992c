// The checks right before a save (the whole-document check, the second check of forced
// prices), the card surcharge line, the blocked-order notice and the supplier-return hand-off.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScopeGuard>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "dialogs/FrmAsientoNDPRoNCPE.h"
#include "entry/checks/DatosValidos.h"
#include "entry/checks/Recargo.h"
#include "entry/driver/ControlesGrabar.h"
#include "entry/driver/PreGrabacionVentana.h"
#include "entry/driver/VentanaGrabar.h"
#include "entry/validation/CabeceraPorCampo.h"
#include "entry/validation/ValidacionVentana.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"

namespace {
// A missing checkbox counts as unticked, and so does a partially checked one, since only
// Qt::Checked gives true.
bool Marcado(const QCheckBox* c) { return c && c->checkState() == Qt::Checked; }
}  // namespace

// Gathers the window's grids, totals, settings and callbacks into one DocumentoValidacion and
// hands it to the free function of the same name. The verdict is returned, while the error flag
// goes separately to w_.mHayError.
bool PreGrabacionVentana::DatosValidos() {
    ValidacionVentana& v = w_.Validacion();
    // The mark-up lock starts clear, as every check has found it.
    w_.documento.mBloqueada = false;
    // Built after mBloqueada is cleared, so the check cannot start from a lock left by an earlier
    // run. The callbacks work on the live window: v is captured by reference and the delivery
    // checkbox is reached through this.
    DocumentoValidacion d{.MSFlexGrid1 = w_.Controles().MSFlexGrid1,
                          .MSFlexGrid2 = w_.Controles().MSFlexGrid2,
                          .MSFlexGrid3 = w_.Controles().MSFlexGrid3,
                          .Totales = &w_.Totales(),
                          .Viaje = w_.carga.mIdViaje,
                          .LineasAnteriores = w_.documento.mLineasAnteriores,
                          .NoFacturaSinStock = w_.ajustes.mNoFacturaSinStock,
                          .MarkUpBase = w_.ajustes.mMarkUpBase,
                          .PorcIva = w_.ajustes.mPIVA,
                          .CondIvaEmpresa = w_.documento.mCondIvaCfg,
                          .BloqueadoPorMarkUp = w_.documento.mBloqueada,
                          .CantidadesModificadas = w_.grabar.mQuedanPendientes,
                          .TextoTipo = w_.Controles().CmbTC ? w_.Controles().CmbTC->currentText() : QString(),
                          .ChkOtrosExentos = Marcado(w_.Controles().ChkOtrosExentos) ? 1 : 0,
                          .ValidaCaja = [&v](CampoEntrada& caja) { return v.Valida(caja); },
                          .ValidaLinea = [&v](CampoEntrada& caja, const EncabezadoDelChequeo& e) { return v.Valida(caja, &e); },
                          .ValidaCeldaArticulo = nullptr,
                          .DesactivaReparto =
                              [this] {
                                  // Unticking alone would let the operator tick the box again, so
                                  // it is disabled as well. A window without this checkbox is left
                                  // as it is.
                                  if (!w_.Controles().ChkReparto) return;
                                  w_.Controles().ChkReparto->setChecked(false);
                                  w_.Controles().ChkReparto->setEnabled(false);
                              },
                          .HayError = false};
    // The leading :: selects the free function; without it the name would resolve to this method.
    // HayError is read from d only after the call has had its chance to set it.
    const bool valido = ::DatosValidos(v, d);
    w_.mHayError = d.HayError;
    return valido;
}

QString PreGrabacionVentana::AnalizaPrecioForzado() {
    // The forced-price rule of the line checks, on the current row; while the save command
    // checks the document it asks the window's approval window for the line's exception.
    EstadoValidacion& st = w_.mValidacion;
    // Revalidando is lent to the price rule for one call and then put back. Inside DatosValidos2
    // both the old and the lent value are true; on a call outside the save, mValidandoGrabacion is
    // what decides it.
    const bool revalidando = st.Revalidando;
    st.Revalidando = w_.grabar.mValidandoGrabacion;
    const QString mensaje = w_.Validacion().PrecioForzadoConClave();
    st.Revalidando = revalidando;
    // Copied after the rule has run, so it reflects any authorisation the rule left in the state.
    // Every call overwrites it: after a walk over several rows it holds the value found after the
    // last row examined.
    w_.grabar.mDescuentoAutorizado = st.Cliente.DtoAutorizado;
    return mensaje;
}

// Walks the article grid and stops at the first row whose forced price is refused, returning false
// with mHayError set. An empty answer from AnalizaPrecioForzado means the row passes.
bool PreGrabacionVentana::DatosValidos2() {
    w_.mHayError = false;
    w_.grabar.mValidandoGrabacion = true;
    // Rows are made current by program: the grid's cell handlers skip the display work (the
    // article's last sales, the status panels) as in every re-validation.
    const auto restituye = qScopeGuard([this, revalidando = w_.mValidacion.Revalidando] { w_.mValidacion.Revalidando = revalidando; });
    // The guard above has already captured the old value in its init-capture, so this must stay
    // below it. Locals are destroyed in reverse order, so the Recorrido ends while the flag is
    // still set, and only then is the old value restored.
    w_.mValidacion.Revalidando = true;
    FlexGrid* g = w_.Controles().MSFlexGrid2;
    // The editor comes once, when the walk ends, to the row it left current.
    const FlexGrid::Recorrido recorrido(g);
    // The walk starts at row 1 and leaves row 0 out. SetRow comes first because
    // AnalizaPrecioForzado takes no row argument and works on the current one.
    for (int f = 1; f < g->Rows(); ++f) {
        g->SetRow(f);
        if (g->TextMatrix(f, ColArt::Codigo).isEmpty()) continue;
        // The zero rate is written before the quantity test, so an exempt row with quantity 0 gets
        // it too.
        if (g->TextMatrix(f, ColArt::EsExento) == u"1") g->SetTextMatrix(f, ColArt::TasaIVA, QStringLiteral("0"));
        if (Utilidades::ValorMoneda(g->TextMatrix(f, ColArt::Cantidad)) == Currency{}) continue;
        const QString motivo = AnalizaPrecioForzado();
        if (!motivo.isEmpty()) {
            w_.mHayError = true;
            dlg::MsgBox(QStringLiteral("Articulo: ") + g->TextMatrix(f, ColArt::Codigo).trimmed() + QLatin1Char(' ') +
                            g->TextMatrix(f, ColArt::Descripcion).trimmed() + QStringLiteral("\r\n") + motivo,
                        dlg::vbInformation, QStringLiteral("Aviso al Operador!"));
            // Leaving here keeps the refused row current, which is where the editor goes when the
            // walk ends.
            break;
        }
    }
    w_.grabar.mValidandoGrabacion = false;
    return !w_.mHayError;
}

void PreGrabacionVentana::DescargarFormTotales() {
    // The totals window lives only inside the totals object: no shared instance stays loaded.
}

// Adds the surcharge as a row of the third grid and then recalculates the totals. It does not look
// for an existing surcharge row, so a second call adds a second one; EliminaRecargo is the
// counterpart that removes it.
void PreGrabacionVentana::AgregoRegargo(Currency ImporteTJT) {
    QString cuenta = Cfg(QStringLiteral("CtaRecargo")).trimmed();
    if (cuenta.isEmpty()) cuenta = QStringLiteral("43101");
    const QString condIva = w_.Cabecera().CampoSeguro(QStringLiteral("CONDICIONIVA")).trimmed();
    const QString letra = ObtieneLetraComprobante(Cfg(QStringLiteral("CONDIVA")).trimmed(), condIva);
    // A zero or negative surcharge leaves both the grid and the totals untouched.
    if (ImporteTJT <= Currency{}) return;
    FlexGrid* g = w_.Controles().MSFlexGrid3;
    // An empty last row is reused, otherwise one is appended. With 4 rows and text in row 3, the
    // grid grows to 5 and the surcharge goes to row 4; with row 3 blank it goes to row 3.
    if (!g->TextMatrix(g->Rows() - 1, ColOtro::Detalle).isEmpty()) g->SetRows(g->Rows() + 1);
    const int f = g->Rows() - 1;
    g->SetTextMatrix(f, ColOtro::Detalle, QStringLiteral("Recargo"));
    g->SetTextMatrix(f, ColOtro::Cuenta, cuenta);
    g->SetTextMatrix(f, ColOtro::Importe, vb::CStr(ImporteTJT));
    // With this setting on, the net amount equals the full one: a surcharge of 100 stores 100 in
    // both columns. Otherwise the net is worked out from the rate in mPIVA.
    if (w_.ajustes.mRecargoTJTSinIVA) {
        g->SetTextMatrix(f, ColOtro::EsRetencion, QStringLiteral("-1"));
        g->SetTextMatrix(f, ColOtro::ImporteSinIVA, vb::CStr(ImporteTJT));
    } else {
        g->SetTextMatrix(f, ColOtro::EsRetencion, QStringLiteral("0"));
        g->SetTextMatrix(f, ColOtro::ImporteSinIVA, vb::CStr(w_.Totales().ImporteSinAlicIva(ImporteTJT, w_.ajustes.mPIVA)));
    }
    // Must follow the cell writes, because the totals are taken from the grids and would otherwise
    // miss the new row.
    w_.Totales().Totalizar(w_.Controles().MSFlexGrid1, w_.Controles().MSFlexGrid2, w_.Controles().MSFlexGrid3, condIva, letra, Marcado(w_.Controles().ChkServiciosExentos),
                        Marcado(w_.Controles().ChkInsumosExentos), Marcado(w_.Controles().ChkOtrosExentos), true, QStringLiteral("NOENVIADO"), QString(),
                        false, w_.Cabecera().CampoSeguro(QStringLiteral("RETIBR_IDRetencion")),
                        w_.Cabecera().CampoSeguro(QStringLiteral("RETIVA_IDRetencion")), false, w_.TipoGrabar(), QString(), true);
}

void PreGrabacionVentana::EliminaRecargo() { ::EliminaRecargo(*w_.Controles().MSFlexGrid3); }

// Returns true only when the order is found marked as blocked. Observaciones is written only in
// that case, so on false the caller's text stays as it was.
bool PreGrabacionVentana::VerificaBloqueoNotaPedido(bool MostrarMensaje, QString& Observaciones) {
    // The key is branch, number and letter joined without separators: 0001, 00000123 and A give
    // 000100000123A. The account is matched as well.
    const QString id = w_.Cabecera().CampoSeguro(QStringLiteral("sucursal")) + w_.Cabecera().CampoSeguro(QStringLiteral("numero")) +
                       w_.Cabecera().CampoSeguro(QStringLiteral("letra"));
    DB_Dll& db = gDB();
    const QString condicion = QStringLiteral(" TC='NP' AND IDCOMPROBANTE = ") + db.SQLValue(id) +
                              QStringLiteral(" AND CUENTA = ") + db.SQLValue(w_.Cabecera().CampoSeguro(QStringLiteral("cuenta")));
    const QString bloqueada = Utilidades::ValorCampoTexto(db.DatosTabla(
        QStringLiteral("V_MV_CPTE"), QStringLiteral("NP"), QStringLiteral("Bloqueada"), QStringLiteral("TC"), 8, condicion, true, false));
    // An empty result, as when no value comes back, counts as not blocked.
    if (bloqueada.trimmed().isEmpty() || !ValorBooleano(bloqueada.trimmed(), false)) return false;
    // Read even when MostrarMensaje is false, so a silent caller still gets the reason.
    Observaciones = Utilidades::ValorCampoTexto(db.DatosTabla(QStringLiteral("V_MV_CPTE"), QStringLiteral("NP"),
                                                              QStringLiteral("Observaciones"), QStringLiteral("TC"), 8,
                                                              condicion, true, false));
    if (MostrarMensaje)
        dlg::MsgBox(QStringLiteral("El comprobante ha sido bloqueado porque no cumple las condiciones.") +
                        QStringLiteral("\r\n") + QStringLiteral("Debe esperar su autorización.") + QStringLiteral("\r\n") +
                        Observaciones,
                    dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
    return true;
}

// Repeats the supplier credit note window until it yields SQL, there is no net amount to credit,
// or the operator gives up. Nothing is returned: the outcome is read from w_.grabar, where a blank
// mSqlDevolucion means no note was prepared.
void PreGrabacionVentana::DatosDevolucionProveedores() {
    const clsTotales& t = w_.Totales();
    const Currency sinIva = t.mRepuestosSinIVA + t.mServiciosSinIVA + t.mOtrosSinIVA;
    for (;;) {
        dlg::MsgBox(QStringLiteral("Se genera un comprobante pendiente NCPE, por Devolucion, a la espera de la Nota de "
                                   "Credito correspondiente..."),
                    dlg::vbInformation, QStringLiteral("ATENCIÓN"));
        w_.grabar.mSqlDevolucion.clear();
        w_.grabar.mSentenciasDevolucion.clear();
        {
            // A new window for every use: nothing of a former attempt is carried over.
            FrmAsientoNDPRoNCPE asiento(w_.Ventana());
            // The rate of the first article row stands for the whole return; the configured PIVA
            // is used when that cell is blank or there is no grid.
            QString tasa = w_.Controles().MSFlexGrid2 ? w_.Controles().MSFlexGrid2->TextMatrix(1, ColArt::TasaIVA) : QString();
            if (tasa.trimmed().isEmpty()) tasa = Cfg(QStringLiteral("PIVA"));
            asiento.TasaIVA = tasa;
            asiento.FechaFac = w_.Cabecera().CampoSeguro(QStringLiteral("fecha"));
            // The word Null is passed on bare, as an SQL keyword; any other value goes through
            // SQLValue.
            asiento.UnegFac = gUnegocio == u"Null" ? gUnegocio : gDB().SQLValue(gUnegocio);
            const QString concepto = QStringLiteral("Por Devolucion Remito: ") + w_.Cabecera().CampoSeguro(QStringLiteral("SUCURSAL")) +
                                     QLatin1Char(' ') + w_.Cabecera().CampoSeguro(QStringLiteral("NUMERO")) +
                                     w_.Cabecera().CampoSeguro(QStringLiteral("LETRA")) + QLatin1Char(' ') +
                                     w_.Cabecera().CampoSeguro(QStringLiteral("NOMBRE"));
            asiento.GenerarNDPRoNCPE(false, sinIva, Currency{}, w_.Cabecera().CampoSeguro(QStringLiteral("Cuenta")), concepto);
            // The type code is taken from the last four characters of the combo text: an ending of
            // two spaces and RC gives RC after trimming.
            asiento.Tc_O = w_.Controles().CmbTC ? w_.Controles().CmbTC->currentText().right(4).trimmed() : QString();
            asiento.Cpte_O = w_.Cabecera().CampoSeguro(QStringLiteral("Sucursal")) + w_.Cabecera().CampoSeguro(QStringLiteral("numero")) +
                             w_.Cabecera().CampoSeguro(QStringLiteral("Letra"));
            dlg::MostrarModal(asiento);
            // The results are copied out before the closing brace, where asiento is destroyed.
            w_.grabar.mSqlDevolucion = asiento.SqlTemp;
            w_.grabar.mSentenciasDevolucion = asiento.Sentencias;
            w_.grabar.mSucNCPE = asiento.suc;
            w_.grabar.mNroNCPE = asiento.Nro;
            w_.grabar.mLetraNCPE = asiento.Letra;
            w_.grabar.mAsientoNCPE = asiento.Asiento;
        }
        if (!w_.grabar.mSqlDevolucion.trimmed().isEmpty()) return;
        // With a net of zero or less the operator is not pressed to issue a note, so the loop ends
        // without the question.
        if (sinIva <= Currency{}) return;
        // Yes leaves with the SQL still blank; No goes back to the notice and opens a fresh
        // window.
        if (dlg::MsgBox(QStringLiteral("Desea cancelar la emision de Nota de Credito pendiente? "),
                        dlg::vbYesNo + dlg::vbQuestion, QStringLiteral("Atención")) == dlg::vbYes)
            return;
    }
}
