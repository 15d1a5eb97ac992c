// The save command: delivery and recommended-by data, the document checks, the totals and
// payment window, the payment checks, the attempt loop with its renumbering, the steps after
// a save and the closing block, each a named step of its own list.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "access/AmbitoLecturas.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "dialogs/FrmDatosReparto.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/checks/LecturasDocumento.h"
#include "entry/driver/ComandoGrabar.h"
#include "entry/save/Stuff.h"
#include "entry/startup/FrmMvVentas.h"
#include "access/ModValores.h"
#include "entry/driver/Reinicio.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "pricing/clsTotales.h"
#include "printing/ImpresionComprobantes.h"
#include "taxauthority/ModWSFE_Afip.h"

namespace {
// The number a renumbered document was stored under, as the notice to the clerk shows it.
QString NumeroParaAviso(FrmMvVentas& f) {
    // A blank parts the branch from the number and the letter follows directly, as in "0001
    // 00000123A".
    return f.CampoSeguro(QStringLiteral("SUCURSAL")) + QLatin1Char(' ') + f.CampoSeguro(QStringLiteral("NUMERO")) +
           f.CampoSeguro(QStringLiteral("LETRA"));
}

bool EnLista(const QString& a, std::initializer_list<const char*> l) {
    for (const char* x : l)
        if (EsCodigoRecortado(a, x)) return true;
    return false;
}
// An amount written as text and read back, so both sides of a comparison round alike.
Currency Redondeado(Currency c) { return Utilidades::ValorMoneda(c.ToString()); }
// A null box counts as unmarked, and so does a partially checked one.
bool Marcado(const QCheckBox* c) { return c && c->checkState() == Qt::Checked; }
}  // namespace

// Reads a header box without ever raising a VB error: a box that cannot be read gives an empty
// text. Keys built from several boxes therefore come out shorter instead of stopping the step.
QString FrmMvVentas::CampoSeguro(const QString& campo) {
    try {
        return TextoCaja(campo);
    } catch (const vb::ErrorVB&) {
        return QString();
    }
}

// Runs the main list and then, if it ended well or a step asked for it through aCierre, the
// closing list. A step that returns false without setting aCierre ends the command on the spot, so
// such a step must leave the window's state in order by itself.
void FrmMvVentas::ComandoGrabarCorre(ComandoGrabar& c) {
    // The checks re-validate every line, each asking the same settings (and the same line
    // limit, the same sized articles) again.
    AmbitoConfiguracion ajustes(AmbitoConfiguracion::Lectura::TablaEnServidor);
    // Both scopes live until this method returns, so they cover the attempts and the closing block
    // too.
    AmbitoLecturas lecturas;
    const bool completo = CorreComando(PasosGrabar(c));
    if (completo || c.aCierre) CorreComando(PasosCierre(c));
    // Charges this command took and no stored document holds stay with the document.
    if (documento.mCobrosPendientes.HayUsados()) documento.mCobrosPendientes.AvisaPendientes();
}

// Only builds the list; nothing runs until CorreComando walks it. The steps hold c by reference,
// so c must outlive the run, and values worked out in one step reach the later ones through c or
// the window's members.
QList<PasoVentana> FrmMvVentas::PasosGrabar(ComandoGrabar& c) {
    QList<PasoVentana> p;
    const auto paso = [&p](const char* nombre, std::function<bool()> f) {
        p << PasoVentana{QString::fromLatin1(nombre), std::move(f)};
    };
    // Lets a step stop the list and ask for the closing block in a single return; a plain false
    // stops without it.
    const auto aCierre = [&c] {
        c.aCierre = true;
        return false;
    };

    // Clears what an earlier command may have left before any step reads it. The delivery place is
    // handled as 200 characters, two halves of 100, which DatosEntrega reads with mid(0, 100) and
    // mid(100, 100).
    paso("Inicio", [this] {
        documento.mCobrosPendientes.Libera();
        documento.mExcepcionPolitica.clear();
        documento.mLugarEntrega = Utilidades::AlineaIzquierda(documento.mLugarEntrega, 200);
        return true;
    });

    // Applies to order notes (NP) with the setting on. The loop has two ways out: a text that is
    // not empty goes on to the next step, and answering anything but Yes ends the command without
    // the closing block, before anything was stored.
    paso("RecomendadoPor", [this] {
        if (!EsSI(Cfg(QStringLiteral("valida_recomendadopor_NP")).trimmed()) || !EsCodigoRecortado(TipoGrabar(), "NP")) return true;
        for (;;) {
            // Emptied before each prompt, so the input box opens blank and a value from an earlier
            // try cannot pass for a new answer.
            FijaCaja(QStringLiteral("recomendado_por"), QString());
            const QString r = dlg::InputBox(QStringLiteral("Ingrese el dato Recomendado por : "),
                                            QStringLiteral("Recomendado Por"), TextoCaja(QStringLiteral("recomendado_por")));
            if (!r.isEmpty()) {
                FijaCaja(QStringLiteral("recomendado_por"), r);
                return true;
            }
            if (dlg::MsgBox(QStringLiteral("Debe ingresar el campo recomendado por para continuar. ¿Ingresar?"),
                            dlg::vbYesNo + dlg::vbInformation, QStringLiteral("Aviso al Operador")) == dlg::vbYes)
                continue;
            FijaCaja(QStringLiteral("recomendado_por"), QString());
            dlg::MsgBox(QStringLiteral("No podra continuar con la Nota de Pedido hasta informar el campo"),
                        dlg::vbInformation, QStringLiteral("Aviso"));
            return false;
        }
    });

    // Collects driver, date, place and zone through the shared delivery form. After the form is
    // fetched, each way out of the step releases it, so that the next document does not find this
    // one's texts in it.
    paso("DatosEntrega", [this] {
        // Unlike Marcado, a partially checked box counts here; a hidden one does not, whatever its
        // state.
        const bool reparto = ChkReparto && !ChkReparto->isHidden() && ChkReparto->checkState() != Qt::Unchecked;
        // Called for its side effect: it refreshes mRemitoTransporte from the chosen entry, which
        // the condition below reads.
        TipoGrabar();
        // Lines of a delivery note already on a trip, and the trip desk itself, have their trip.
        const bool enViaje = bloqueos.mCargaDeReparto || modo.mRemitosReparto;
        // The data is needed when there are articles and either the delivery box is ticked
        // off-trip or the setting asks for a place. A transport note (entry RM-T) needs it
        // regardless, even with no articles.
        if (!(((reparto && !enViaje) || ajustes.mPideLugarEntrega) && Edicion().HayArticulos()) && !grabar.mRemitoTransporte) return true;
        FrmDatosReparto& d = gFrmDatosReparto();
        const auto zona = [this] {
            return Utilidades::ValorCampoTexto(gDB().DatosTabla(QStringLiteral("MA_CUENTASADIC"),
                                                                CampoSeguro(QStringLiteral("CUENTA")), QStringLiteral("ZONA"),
                                                                QStringLiteral("Codigo"), 8, QString(), true, false));
        };
        const auto vacio = [&d](int i) { return d.TxtFields[i]->text().isEmpty(); };
        // With a main account, its row in VT_PROVEEDORES overwrites the two address lines and the
        // zone; only the date keeps what the form already holds. The second line is cut at 100
        // characters, the size of its half in mLugarEntrega.
        if (!documento.mCuentaPrincipal.trimmed().isEmpty()) {
            Recordset rs;
            DB_Dll& db = gDB();
            if (db.ExisteEnTabla(QStringLiteral("VT_PROVEEDORES"), documento.mCuentaPrincipal.trimmed(), QStringLiteral("CODIGO"), &rs,
                                 8, QString(), true)) {
                if (vacio(0)) d.TxtFields[0]->setText(CampoSeguro(QStringLiteral("fecha")));
                d.TxtFields[1]->setText(rs.Texto(QStringLiteral("razon_social")));
                d.TxtFields[2]->setText((rs.Texto(QStringLiteral("Calle")).trimmed() + QLatin1Char(' ') +
                                     rs.Texto(QStringLiteral("Numero")).trimmed() + QStringLiteral("  ") +
                                     rs.Texto(QStringLiteral("Localidad")).trimmed())
                                        .left(100));
                d.TxtFields[4]->setText(zona());
            }
            db.CierraRecordset(rs);
        } else {
            // Without a main account only empty fields are filled, so texts already in the form
            // win over the document's.
            if (vacio(3)) d.TxtFields[3]->setText(documento.mChofer.trimmed());
            if (vacio(0)) d.TxtFields[0]->setText(CampoSeguro(QStringLiteral("fecha")));
            if (vacio(1)) d.TxtFields[1]->setText(documento.mLugarEntrega.mid(0, 100));
            if (vacio(2)) d.TxtFields[2]->setText(documento.mLugarEntrega.mid(100, 100));
            if (vacio(4)) d.TxtFields[4]->setText(zona());
        }
        for (QLineEdit* t : d.TxtFields) t->setText(t->text().trimmed());
        if (modo.mRemitosReparto && d.TxtFields[3]->text().isEmpty()) d.TxtFields[3]->setText(Cfg(QStringLiteral("ChoferRepartoDefault")));
        // With this setting on, the form is not shown and the values filled in above are taken as
        // they are.
        if (!EsSI(Cfg(QStringLiteral("IncluirEnRepartoNoPideChofer")).trimmed())) {
            d.Muestra();
            // Cancelling ends the command without the closing block; the flags that block lowers
            // have not been raised yet at this step.
            if (!d.Aceptar) {
                LiberaFrmDatosReparto();
                return false;
            }
        }
        documento.mChofer = d.TxtFields[3]->text();
        // The trip desk cannot go on without a driver, even when the form was not shown. The one
        // accepted is written back as the default that fills the form for the next document.
        if (modo.mRemitosReparto) {
            if (documento.mChofer.trimmed().isEmpty()) {
                LiberaFrmDatosReparto();
                dlg::MsgBox(QStringLiteral("DEBE INFORMAR EL CODIGO DE CHOFER"), dlg::vbInformation,
                            QStringLiteral("Aviso al operador"));
                return false;
            }
            GrabaDfg(QStringLiteral("ChoferRepartoDefault"), documento.mChofer.trimmed(), QString(), false, QStringLiteral("DATOS"),
                     true, false);
        }
        // The form's fields are copied out before the release below, since d refers to the form
        // itself. Each address line is brought to 100 characters so that the second half starts at
        // position 100 again.
        documento.mFechaEntrega = d.TxtFields[0]->text();
        documento.mLugarEntrega = Utilidades::AlineaIzquierda(d.TxtFields[1]->text(), 100) + Utilidades::AlineaIzquierda(d.TxtFields[2]->text(), 100);
        grabar.mZonaEntrega = d.TxtFields[4]->text().trimmed();
        LiberaFrmDatosReparto();
        return true;
    });

    // Fixes the two keys and decides whether the document is collected now, then runs the
    // whole-document check. EsContado must be settled here, because Totales and ControlPagos build
    // on it.
    paso("ValidacionesDocumento", [this, &c, aCierre] {
        c.SucNroLetra = (CampoSeguro(QStringLiteral("SUCURSAL")) + CampoSeguro(QStringLiteral("NUMERO")) +
                         CampoSeguro(QStringLiteral("LETRA")))
                            .trimmed();
        c.AP_SucNroLetra = (CampoSeguro(QStringLiteral("AP_SUCURSAL")) + CampoSeguro(QStringLiteral("AP_NUMERO")) +
                            CampoSeguro(QStringLiteral("AP_LETRA")))
                               .trimmed();
        // Fewer than one day means cash: a condition of 0 days starts as true, one of 30 as false.
        // The tests that follow can only turn it off, never on.
        c.EsContado = c.DiasCondicion < 1;
        if (EnLista(TipoGrabar(), {"NP", "PR", "REC"}))
            c.EsContado = false;
        else if (EsCodigoRecortado(TipoGrabar(), "FP") && documento.mFacturaProformaSinRegistracion)
            c.EsContado = false;
        else if (modo.mDebitosProveedores)
            c.EsContado = false;
        else if (CmbTC->currentText().right(4).trimmed().compare(QLatin1String("RM"), Qt::CaseInsensitive) == 0 &&
                 !EsSI(Cfg(QStringLiteral("UsaRemitoContado")).trimmed()))
            c.EsContado = false;
        // Index 0, the first entry, needs no rate. For any other, the rate is loaded before the
        // notice, which shows the combo's tooltip as the current rate.
        if (CmbMoneda && !CmbMoneda->isHidden() && CmbMoneda->currentIndex() > 0) {
            CargaMonedaCotizacion();
            if (EnLista(TipoGrabar(), {"FC", "NC", "NCFP", "ND"}))
                dlg::MsgBox(QStringLiteral("Los Totales estan expresados en la moneda ") + CmbMoneda->currentText() +
                                QStringLiteral(", recuerde que para su registracion al Libro de IVA, y control en Cuenta "
                                               "Corriente, se realizará la conversión a la moneda local, segun cotización "
                                               "actual: ") +
                                CmbMoneda->toolTip(),
                            dlg::vbInformation, QStringLiteral("Aviso al operador"));
        }
        // The delivery-note mode is dropped once the type is something other than RM, so the next
        // test does not switch off the collection of that other document.
        if (modo.mSoloRemitos && !EsCodigoRecortado(TipoGrabar(), "RM")) modo.mSoloRemitos = false;
        if (modo.mSoloRemitos) c.EsContado = false;
        // The order desk collects nothing, but a ticket it offers is paid at the counter: without
        // its payment a cash ticket could never be stored.
        if (modo.mSoloNotasPedido && !EnLista(TipoGrabar(), {"TK", "TKFC"})) c.EsContado = false;
        if (lblTC && EsCodigoRecortado(lblTC->text(), "RM") && c.EsContado && CampoSeguro(QStringLiteral("AP_SUCURSAL")).trimmed() == u"9999")
            c.EsContado = false;
        // Raised before DatosValidos so the checks run with both flags up. If they fail, the
        // closing block's LimpiaBanderas lowers them.
        grabar.mValidandoGrabacion = true;
        documento.mGrabando = true;
        // The checks walk every line again: the rows they read for the lines are read for the
        // whole document at once, as the database holds them now, and kept while they run.
        LecturasAnticipadas anticipadas;
        LeeLineasPorAdelantado(*MSFlexGrid2, CampoSeguro(QStringLiteral("IDLISTA")));
        if (!DatosValidos()) return aCierre();
        return true;
    });

    // Decides whether an order that will be left with pending articles is closed. The clerk is
    // asked only when the stored CERRADA is blank; otherwise its value is taken without a
    // question.
    paso("FinalizaPedido", [this, &c] {
        // Kept even when the step has nothing to decide: PedidoEnPartes reads it in the closing
        // block, after later steps may have changed the label.
        c.TCAplicado = lblTC ? lblTC->text().trimmed() : QString();
        if (modo.mModificacionPedidos || !EsCodigoRecortado(c.TCAplicado, "NP") || !grabar.mQuedanPendientes) return true;
        const QString cerrada = Utilidades::ValorCampoTexto(gDB().DatosTabla(
            QStringLiteral("V_MV_CPTE"), c.TCAplicado, QStringLiteral("CERRADA"), QStringLiteral("TC"), 8,
            QStringLiteral(" TC = ") + gDB().SQLValue(c.TCAplicado) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                gDB().SQLValue(c.AP_SucNroLetra),
            true, false));
        if (cerrada.trimmed().isEmpty()) {
            grabar.mFinalizaPedido = dlg::MsgBox(QStringLiteral("La nota de pedido ") + c.AP_SucNroLetra +
                                              QStringLiteral(" quedará con artículos pendientes.") +
                                              QStringLiteral("\r\n") + QStringLiteral("¿Desea Finalizar la Nota de Pedido?"),
                                          dlg::vbYesNo + dlg::vbQuestion, QStringLiteral("ATENCIÓN")) == dlg::vbYes;
        } else {
            grabar.mFinalizaPedido = ValorBooleano(cerrada.trimmed(), false);
        }
        return true;
    });

    paso("ArmaTituloVentana", [this] {
        ArmaTituloVentana();
        return true;
    });

    // When an order is only being authorised and the window is to close, the command goes straight
    // to the closing block: no totals window opens and nothing is stored.
    paso("AutorizacionPedidos", [this, aCierre] { return gAutorizacionNP && pCerrar ? aCierre() : true; });

    // Fills the totals object and runs Totalizar with it; not accepting there leads to the closing
    // block. All the inputs are set before the call, and the payment fields are read by
    // ControlPagos afterwards.
    paso("Totales", [this, &c, aCierre] {
        // Holds back settings writes from here on. Intentos releases them after the attempts; if
        // the command stops sooner, they stay held until c itself is destroyed.
        c.ajustesRetenidos.emplace();
        clsTotales& t = Totales();
        t.mNoMostrarMediosDePago = !c.EsContado;
        // Refreshes mFacturaContado from the chosen entry, true for FC-C and TK, before it is
        // copied to the totals.
        TipoGrabar();
        t.mEsFacturaContado = grabar.mFacturaContado;
        t.mTotalCobrarComanda = Currency{};
        // A sale on a 0-day condition with no payments yet is also treated as cash, whatever its
        // entry. Only the totals object is told; grabar.mFacturaContado keeps its value, and
        // ControlPagos goes by that one.
        if (!grabar.mFacturaContado && !t.mTienePagos && c.DiasCondicion == 0 && EnLista(TipoGrabar(), {"TK", "TKFC", "FC", "FP"}))
            t.mEsFacturaContado = true;
        t.mImporteFCAnticipo = Utilidades::ValorMoneda(grabar.mImporteAnticipo);
        t.mDescuento = documento.mPorcDescuento1;
        t.mDescuento1 = documento.mPorcDescuento2;
        t.mDescuento2 = documento.mPorcDescuento3;
        t.mDescuento3 = documento.mPorcDescuento4;
        t.mFechaCpte = CampoSeguro(QStringLiteral("Fecha"));
        t.MPorcRecargo = Utilidades::ValorMoneda(CampoSeguro(QStringLiteral("PorcRecargo"))).ToDouble();
        if (grabar.mAlicuotaOrigen > 0 && modo.mDebitosProveedores) t.gAlicIVA = grabar.mAlicuotaOrigen;
        if (CmbTC->currentText().contains(QLatin1String("Factura por Cuenta y Orden"))) CalculaComisionCuentaYOrden();
        // Currency codes run one ahead of the combo's index: the second entry, index 1, asks for
        // the rate of currency "2".
        if (vb::Val(documento.mMoneda) > 1)
            t.mCotizacion = ObtieneCotizacion(QString::number(CmbMoneda->currentIndex() + 1), CampoSeguro(QStringLiteral("fecha")));
        // The callback keeps a pointer to this window, so the totals object must not outlive it.
        t.mAgregoRecargo = [this](Currency importe) { AgregoRegargo(importe); };
        const QString condIva = CampoSeguro(QStringLiteral("CONDICIONIVA")).trimmed();
        t.Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, condIva, ObtieneLetraComprobante(CondicionIvaEmpresa(), condIva),
                    Marcado(ChkServiciosExentos), Marcado(ChkInsumosExentos), Marcado(ChkOtrosExentos), true,
                    QStringLiteral("NOENVIADO"), QString(), false, CampoSeguro(QStringLiteral("RETIBR_IDRetencion")),
                    CampoSeguro(QStringLiteral("RETIVA_IDRetencion")), false, QString(), QString(), false);
        // A document that is not collected now drops any payments left in the totals; otherwise
        // ControlPagos would compare them with its total.
        if (!c.EsContado) {
            t.mTotalCobrado = Currency{};
            t.mTienePagos = false;
        }
        return t.Aceptar ? true : aCierre();
    });

    // Checks payments in three stages: a cash condition with no payments is refused, cash invoices
    // and cash credit notes must match, and other documents with a collection that differs may go
    // on if the clerk confirms. Each refusal goes to the closing block with nothing stored.
    paso("ControlPagos", [this, &c, aCierre] {
        clsTotales& t = Totales();
        const QString tc = TipoGrabar();
        const QString titulo = QStringLiteral("Aviso al Operador");
        if (!t.mTienePagos && c.DiasCondicion == 0 && EnLista(tc, {"TK", "TKFC", "FC", "FP"})) {
            // Raised so that the closing steps that test mHayError, such as AutorizacionNP, do not
            // treat the document as stored.
            mHayError = true;
            dlg::MsgBox(QStringLiteral("Debe ingresar los Medios de Pago por que el Cliente tiene indicada la Condicion de "
                                       "Venta contado en el Maestro de Clientes."),
                        dlg::vbCritical, titulo);
            return aCierre();
        }
        const bool extranjera = vb::Val(documento.mMoneda) > 1;
        // Credits count as collected. C and D stand for collected and due in all the comparisons
        // below.
        const Currency C = t.mTotalCobrado + Redondeado(t.mTotalCreditos);
        // In a foreign currency the collection is compared with the document total at its rate, to
        // the decimals a payment line takes: the window's debits may already be at the rate.
        const Currency D = extranjera ? Utilidades::ValorMoneda(FmtMoneda(t.mTotal * t.mCotizacion, -1))
                                      : Redondeado(t.mTotalDebitos);
        // A difference of up to 0.10 either way is accepted: against 1000.00 due, 999.90 passes
        // and 999.89 does not.
        const bool dentro = std::fabs(static_cast<float>((C - D).ToDouble())) <= 0.1f;
        const auto corto = [&] {
            dlg::MsgBox(QStringLiteral("Total Cobrado incorrecto -Vuelva a intentarlo"), dlg::vbInformation, titulo);
            if (EsCodigoRecortado(tc, "TK"))
                dlg::MsgBox(QStringLiteral("Los comprobantes TK deben ser cancelados de Contado, cambie la condicion de "
                                           "venta a Contado y vuelva a grabar el comprobante, si no ingresa los medios de "
                                           "pago no puede grabarlo..."),
                            dlg::vbInformation, titulo);
        };
        // Here a mismatch cannot be confirmed away. In the local currency the 0.10 margin applies;
        // in a foreign one both amounts have to be equal, since D was already brought to payment
        // decimals.
        if (grabar.mFacturaContado || (EnLista(tc, {"NC", "NCFP"}) && c.EsContado)) {
            if (extranjera ? C != D : !dentro) {
                if (C < D)
                    corto();
                else
                    dlg::MsgBox(QStringLiteral("Total Cobrado supera el Total Facturado - Vuelva a intentarlo"),
                                dlg::vbInformation, titulo);
                if (!extranjera) EliminaRecargo();
                return aCierre();
            }
        }
        // Nothing collected raises no question, so a credit sale passes. Collecting 900 against
        // 1000 asks, and the second button, No, is the default, so pressing Enter does not accept
        // the difference.
        if (t.mTotalCobrado > Currency{} && !dentro) {
            const QString pregunta = C < D ? QStringLiteral("El Total Cobrado es inferior al facturado") +
                                                 QStringLiteral("\r\n") + QStringLiteral("-Es correcto?")
                                           : QStringLiteral("El Total Cobrado supera el Total Facturado ") +
                                                 QStringLiteral("\r\n") + QStringLiteral("Es correcto?");
            if (dlg::MsgBox(pregunta, dlg::vbYesNo + dlg::vbQuestion + dlg::vbDefaultButton2, titulo) != dlg::vbYes) {
                EliminaRecargo();
                return aCierre();
            }
        }
        return true;
    });

    paso("DevolucionProveedores", [this] {
        if (modo.mDevolucionProveedores) DatosDevolucionProveedores();
        return true;
    });

    // A false from the loop ends the list, while a save that failed with mHayError comes back as
    // true and is dealt with by FallaGrabacion. The held settings are released in both cases,
    // before the result is looked at.
    paso("Intentos", [this, &c] {
        const bool grabado = BucleIntentos(c);
        c.ajustesRetenidos.reset();
        if (!grabado) return false;
        // Stored: the charges its lines took and the approvals it was given are the document's now.
        if (!mHayError) documento.mSolicitudesClave.clear();
        // Type and key are read only now, after the attempts, because a renumbering changes the
        // key the charges have to be filed under.
        if (!mHayError)
            documento.mCobrosPendientes.Guardado(TipoGrabar(), (CampoSeguro(QStringLiteral("SUCURSAL")) +
                                                      CampoSeguro(QStringLiteral("NUMERO")) +
                                                      CampoSeguro(QStringLiteral("LETRA")))
                                                         .trimmed());
        return true;
    });

    // Cleared once shown, so that the companion document made in FacturaYRemito can report its own
    // number without repeating this one.
    paso("NumeroAsignado", [&c] {
        if (!c.NumeroAsignado.isEmpty()) {
            dlg::MsgBox(QStringLiteral("El numero asignado es: ") + c.NumeroAsignado, dlg::vbInformation,
                        QStringLiteral("Aviso al Operador"));
            c.NumeroAsignado.clear();
        }
        return true;
    });

    // For a window opened with parameters or to authorise an order, a stored document means
    // accepted. Both result flags are set before Form_Unload runs.
    paso("CierraAceptado", [this] {
        if (!mHayError && (carga.mCargaPorParametros || gAutorizacionNP)) {
            pAceptar = true;
            pCancelar = false;
            int cancel = 0;
            Form_Unload(cancel);
        }
        return true;
    });

    // Separates a failed save from the steps that need a stored document. The card surcharge is
    // taken off through the totals object, so that call has to come before the reset that drops
    // it.
    paso("FallaGrabacion", [this, aCierre] {
        if (!mHayError) return true;
        Totales().EliminaRecargoTjt(MSFlexGrid3);
        totales_.reset();
        return aCierre();
    });

    // The first call refreshes mFacturaYRemito, true for the entries FC-R and RM-F. It has to be
    // read before the conversion, which moves the combo to the companion's own entry.
    paso("FacturaYRemito", [this, &c] {
        TipoGrabar();
        return grabar.mFacturaYRemito ? ConvierteFacturaYRemito(c) : true;
    });

    // Added last, so they run only when every step above returned true.
    for (const PasoVentana& d : PasosDespuesDeGrabar(c)) p << d;
    return p;
}

// Repeats the attempt list while Renumera asks for another turn. otroIntento is lowered first, or
// one renumbering would keep the loop going for good. A true result means the attempts ended, not
// that the save worked: mHayError tells that.
bool FrmMvVentas::BucleIntentos(ComandoGrabar& c) {
    for (;;) {
        c.otroIntento = false;
        if (!CorreComando(PasosIntento(c))) return false;
        if (!c.otroIntento) return true;
    }
}

// One attempt: limit, fiscal cap, second check, save and, after a number clash, renumbering. The
// checks run again on each turn, so a renumbered document is tested before it is saved.
QList<PasoVentana> FrmMvVentas::PasosIntento(ComandoGrabar& c) {
    QList<PasoVentana> p;
    // Each renumbering adds one to the counter: values 0 to 5 may enter, so six attempts run and a
    // seventh is stopped with the notice. The counter lives in c, so a companion document goes on
    // from where the first one left it.
    p << PasoVentana{QStringLiteral("LimiteIntentos"), [&c] {
                         if (c.IntentosNumeracion <= 5) return true;
                         dlg::MsgBox(TextoNumeracionDuplicadaComando(), dlg::vbInformation, QStringLiteral("Atención"));
                         c.aCierre = true;
                         return false;
                     }};
    // A cap of zero or less means no cap, and a total equal to the cap passes.
    p << PasoVentana{QStringLiteral("TopeImporteFiscal"), [this] {
                         const QString tc = TipoGrabar();
                         if (!EnLista(tc, {"TK", "TKFC", "NC"})) return true;
                         const Currency tope = Stuff_PrnFiscal::TopeImporteFiscal(tc);
                         if (tope <= Currency{} || Totales().mTotal <= tope) return true;
                         dlg::MsgBox(QStringLiteral("El total del comprobante ") + tc + QStringLiteral(" supera el maximo permitido ") +
                                         QStringLiteral("\r\n") + QStringLiteral("Total comprobante = ") +
                                         vb::CStr(Totales().mTotal) + QStringLiteral(" Maximo permitido ") + vb::CStr(tope),
                                     dlg::vbCritical, QStringLiteral("Atencion"));
                         // This stop returns false without asking for the closing block, so the
                         // step lowers the save flags and drops the totals itself.
                         mHayError = true;
                         documento.mGrabando = false;
                         grabar.mValidandoGrabacion = false;
                         totales_.reset();
                         return false;
                     }};
    p << PasoVentana{QStringLiteral("DatosValidos2"), [this] { return DatosValidos2(); }};
    p << PasoVentana{QStringLiteral("ActualizaBaseDatos"), [this, &c] {
                         // Taken before the save, to notice a number that changed during it.
                         const QString antes = CampoSeguro(QStringLiteral("NUMERO")).trimmed();
                         ActualizaBaseDatos();
                         // The save took the next free number under its lock: the clerk is told,
                         // as after a renumbered attempt.
                         if (!mHayError && CampoSeguro(QStringLiteral("NUMERO")).trimmed() != antes)
                             c.NumeroAsignado = NumeroParaAviso(*this);
                         return true;
                     }};
    // Acts only when the save left mReintentaGrabar up; otherwise the list ends here and the loop
    // with it.
    p << PasoVentana{QStringLiteral("Renumera"), [this, &c] {
                         if (!grabar.mReintentaGrabar) return true;
                         // Refreshes mCpteElectronico. For an electronic entry the mark of a
                         // number already taken is lowered before a new one is assigned.
                         TipoGrabar();
                         if (grabar.mCpteElectronico) grabar.mNumeroElectronicoTomado = false;
                         AsignarNumeroComprobante(true);
                         // Both marks belong to the attempt that just failed. Left up, the first
                         // could cause another renumbering after a good save, and the second would
                         // make FallaGrabacion reject it.
                         grabar.mReintentaGrabar = false;
                         mHayError = false;
                         c.NumeroAsignado = NumeroParaAviso(*this);
                         ++c.IntentosNumeracion;
                         c.otroIntento = true;
                         return true;
                     }};
    return p;
}

// Turns the window into the companion of the document just saved and saves that too: the invoice
// of a delivery note when gMaderera is set, otherwise the delivery note of an invoice. Returning
// true without saving leaves the first document alone and lets the after-save steps go on.
bool FrmMvVentas::ConvierteFacturaYRemito(ComandoGrabar& c) {
    // Read before the type changes, while the header still holds the saved document. It is later
    // cut by position: "000100000123A" gives branch 0001, number 00000123 and letter A.
    const QString clave = (CampoSeguro(QStringLiteral("SUCURSAL")) + CampoSeguro(QStringLiteral("NUMERO")) +
                           CampoSeguro(QStringLiteral("LETRA")))
                              .trimmed();
    const bool remitoPrimero = gMaderera;
    const QString pregunta = remitoPrimero ? QStringLiteral("Se genera la Factura del Remito ") + clave
                                           : QStringLiteral("Se genera el Remito de la Factura ") + clave;
    if (dlg::MsgBox(pregunta + QStringLiteral("\r\n") + QStringLiteral("-Confirma..."), dlg::vbYesNo + dlg::vbQuestion,
                    QStringLiteral("Atención!")) != dlg::vbYes)
        return true;
    // The print button's state is kept across the change of type and put back before the companion
    // is saved.
    const int imprime = TbarImp ? ValorBoton(TbarImp, 1) : 0;
    // findText matches the whole text by default, so the name, the 30 blanks and the code must be
    // exactly as in the combo's entry.
    const QString destino = remitoPrimero ? QStringLiteral("Factura") + QString(30, QLatin1Char(' ')) + QStringLiteral("FC")
                                          : QStringLiteral("Remito") + QString(30, QLatin1Char(' ')) + QStringLiteral("RM");
    const int indice = CmbTC->findText(destino);
    if (indice < 0) {
        // The companion's entry is not offered on this desk: the saved document stays alone.
        dlg::MsgBox(QStringLiteral("El tipo de comprobante ") + destino.right(2) +
                        QStringLiteral(" no está habilitado en esta ventana, no se genera el comprobante."),
                    dlg::vbInformation, QStringLiteral("Atención!"));
        return true;
    }
    CmbTC->setCurrentIndex(indice);
    CmbTC_Click();
    // Lowered before the account is validated, so CampoValida does not run as part of a save
    // check.
    grabar.mValidandoGrabacion = false;
    CampoValida(Caja(QStringLiteral("CUENTA")));
    FijaCaja(QStringLiteral("AP_SUCURSAL"), clave.mid(0, 4));
    FijaCaja(QStringLiteral("AP_NUMERO"), clave.mid(4, 8));
    FijaCaja(QStringLiteral("AP_LETRA"), clave.mid(12, 1));
    FijaCaja(QStringLiteral("CONCEPTO"), QStringLiteral("Fac.") + clave);
    // For an invoice the grids are cut to the heading and one blank row, then loaded again from
    // the stored RM. In the other direction the invoice's lines stay in the grids and serve the
    // delivery note.
    if (remitoPrimero) {
        lblTC->setText(QStringLiteral("RM"));
        MSFlexGrid1->SetRows(2);
        MSFlexGrid2->SetRows(2);
        MSFlexGrid3->SetRows(2);
        for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3})
            for (int col = 0; col < g->Cols(); ++col) g->SetTextMatrix(1, col, QString());
        // Limited to what a short can hold before the cast: a text of 40000 becomes 32767.
        short reparto = static_cast<short>(std::clamp(vb::Val(txtReparto ? txtReparto->text() : QString()), -32768.0, 32767.0));
        QString letra;
        AsignarDatosComprobante(QStringLiteral("RM"), clave, QStringLiteral("0"), false, nullptr, reparto, false, TipoGrabar(),
                                letra);
        // Every quantity is taken again, so each line is priced for the invoice.
        const int filas = MSFlexGrid2->Rows();
        for (int fila = 1; fila < filas; ++fila) {
            // The row and column are set before the validation, which is handed only the edit box
            // and not the cell it stands for.
            MSFlexGrid2->SetRow(fila);
            MSFlexGrid2->SetCol(ColArt::Cantidad);
            txtEdit2->setText(MSFlexGrid2->TextMatrix(fila, ColArt::Cantidad));
            CampoValida(txtEdit2);
        }
        const QString condIva = CampoSeguro(QStringLiteral("CONDICIONIVA")).trimmed();
        Totales().Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, condIva,
                            ObtieneLetraComprobante(CondicionIvaEmpresa(), condIva), Marcado(ChkServiciosExentos),
                            Marcado(ChkInsumosExentos), Marcado(ChkOtrosExentos), true, QStringLiteral("NOENVIADO"),
                            QString(), true, CampoSeguro(QStringLiteral("RETIBR_IdRetencion")),
                            CampoSeguro(QStringLiteral("RETIVA_IdRetencion")), false, QString(), QString(), false);
    } else {
        lblTC->setText(QStringLiteral("FC"));
    }
    // If an RM is stored under this key with a carrier name, its name and address become the two
    // halves of the delivery place; otherwise the place stays as it was. The recordset is closed
    // either way.
    Recordset rs;
    if (gDB().ExisteEnTabla(QStringLiteral("V_MV_CPTE"), clave, QStringLiteral("IdComprobante"), &rs, 8,
                            QStringLiteral(" WHERE IDCOMPROBANTE = ") + gDB().SQLValue(clave) +
                                QStringLiteral(" AND IDCOMPLEMENTO = 0 AND TC = ") +
                                gDB().SQLValue(Utilidades::AjustaLargo(QStringLiteral("RM"), 4)),
                            true) &&
        !rs.Texto(QStringLiteral("transporte_nombre")).isEmpty())
        documento.mLugarEntrega = Utilidades::AlineaIzquierda(rs.Texto(QStringLiteral("transporte_nombre")), 100) +
                        Utilidades::AlineaIzquierda(rs.Texto(QStringLiteral("transporte_domicilio")), 100);
    gDB().CierraRecordset(rs);
    // The collection belongs to the first document; cleared so that the companion is not saved
    // with the same payments.
    Totales().mTotalCobrado = Currency{};
    Totales().mTienePagos = false;
    if (TbarImp) FijaValorBoton(TbarImp, 1, imprime);
    // Up only while the companion is being saved. UtilKov1_click also lowers it at the start of
    // the next command.
    grabar.mCpteGenerado = true;
    ActualizaBaseDatos();
    // The companion's first save is made directly; only after a number clash does it get a new
    // number and enter the attempt loop. If that loop stops, the false returned here ends the main
    // list as well.
    if (grabar.mReintentaGrabar) {
        AsignarNumeroComprobante(true);
        grabar.mReintentaGrabar = false;
        mHayError = false;
        c.NumeroAsignado = NumeroParaAviso(*this);
        if (!BucleIntentos(c)) return false;
        if (!c.NumeroAsignado.isEmpty()) {
            dlg::MsgBox(QStringLiteral("El numero asignado es: ") + c.NumeroAsignado, dlg::vbInformation,
                        QStringLiteral("Aviso al Operador"));
            c.NumeroAsignado.clear();
        }
    }
    grabar.mCpteGenerado = false;
    return true;
}

// Runs once the document is stored. The order matters: the electronic authorisation and the
// printing take the key from the header, so they come before Inicializa, and the totals are
// dropped last.
QList<PasoVentana> FrmMvVentas::PasosDespuesDeGrabar(ComandoGrabar& c) {
    QList<PasoVentana> p;
    p << PasoVentana{QStringLiteral("BloqueoNotaPedido"), [this] {
                         QString observaciones;
                         if (EsCodigoRecortado(TipoGrabar(), "NP") && !mHayError) VerificaBloqueoNotaPedido(true, observaciones);
                         return true;
                     }};
    // Does nothing unless the point of sale or the chosen entry is electronic. Without the
    // authorisation it returns false, which ends the command before printing, mail and Inicializa,
    // and without the closing block.
    p << PasoVentana{QStringLiteral("AutorizacionElectronica"), [this] {
                         TipoGrabar();
                         if (!mPuntoVentaElectronico && !grabar.mCpteElectronico) return true;
                         const QString clave = (CampoSeguro(QStringLiteral("SUCURSAL")) + CampoSeguro(QStringLiteral("NUMERO")) +
                                                CampoSeguro(QStringLiteral("LETRA")))
                                                   .trimmed();
                         const QString tc = TipoGrabar();
                         bool anulado = false;
                         if (!SolicitaCAE(tc, clave, true, &anulado)) {
                             // The customer's card was charged for a document that no longer stands.
                             if (anulado) documento.mCobrosPendientes.Anulado(tc, clave);
                             return false;
                         }
                         // Printing waits for the authorisation and for the print button to be
                         // checked. A separation setting of 0 or blank is taken as 3 lines.
                         if (TbarImp && ValorBoton(TbarImp, 1) == 1) {
                             int lineas = Utilidades::ValorEntero(Cfg(QStringLiteral("LineasSeparacionCapitulos")));
                             if (lineas == 0) lineas = 3;
                             if (PreparaImpresionCpte(tc, clave.mid(0, 4), clave.mid(4, 8), clave.mid(12, 1),
                                                      QStringLiteral("0"), lineas))
                                 ImprimeComprobanteDelPuesto(tc, clave);
                         }
                         return true;
                     }};
    p << PasoVentana{QStringLiteral("VerificaMail"), [this] {
                         VerificaMail();
                         return true;
                     }};
    // When the window was opened from the order form it is reset, unloaded and hidden. The false
    // then ends the command, so neither the restart count nor the closing block runs.
    p << PasoVentana{QStringLiteral("Inicializa"), [this] {
                         if (gCargaDesdeFormPedido) {
                             Inicializa();
                             int cancel = 0;
                             Form_Unload(cancel);
                             hide();
                             return false;
                         }
                         Inicializa();
                         return true;
                     }};
    // Counts one per command, an invoice and its companion together. The test is for equality:
    // with a limit of 50, the save that brings the count to 50 starts the program again and then
    // unloads this window.
    p << PasoVentana{QStringLiteral("Reinicio"), [this] {
                         ++grabar.CptesGrabados;
                         if (grabar.CptesGrabados == ajustes.mLimiteMemFac) {
                             ReiniciaPrograma(gLineaDeComando);
                             int cancel = 0;
                             Form_Unload(cancel);
                         }
                         return true;
                     }};
    // Dropped so that the next document does not start from this one's amounts and payments.
    p << PasoVentana{QStringLiteral("LiberaTotales"), [this] {
                         totales_.reset();
                         return true;
                     }};
    Q_UNUSED(c);
    return p;
}

// Runs after a complete command and also after a stop that asked for it, so the document may or
// may not be stored. Steps that need a save without errors test mHayError themselves.
QList<PasoVentana> FrmMvVentas::PasosCierre(ComandoGrabar& c) {
    QList<PasoVentana> p;
    p << PasoVentana{QStringLiteral("DescargarFormTotales"), [this] {
                         DescargarFormTotales();
                         return true;
                     }};
    // Lowered before the steps that follow, since PedidoEnPartes validates the account and loads a
    // document, which is entry work and not part of a save.
    p << PasoVentana{QStringLiteral("LimpiaBanderas"), [this] {
                         documento.mGrabando = false;
                         grabar.mValidandoGrabacion = false;
                         return true;
                     }};
    p << PasoVentana{QStringLiteral("BonosRecepcionados"), [this] {
                         if (grabar.mNCBonos && !mHayError) CargaBonosRecepcionados();
                         return true;
                     }};
    // With automatic documents on and no parameter for one, the window is unloaded.
    p << PasoVentana{QStringLiteral("ComprobanteAutomatico"), [this] {
                         if (grabar.mParametroAuto.isEmpty() && gCpteAutomatico) {
                             int cancel = 0;
                             Form_Unload(cancel);
                         }
                         return true;
                     }};
    // After invoicing part of an order, brings back the customer and presses the load toolbar's
    // fourth button, ready for the next part. Both the customer and the document kept in
    // mCargaCpte must be present. The applied type comes from c, because the label may have been
    // reset by now.
    p << PasoVentana{QStringLiteral("PedidoEnPartes"), [this, &c] {
                         if (EnLista(TipoGrabar(), {"FP", "FC"}) && EsCodigoRecortado(c.TCAplicado, "NP") && !carga.mCargaCpte.NPP_Cliente.isEmpty() &&
                             !carga.mCargaCpte.NPP_IDCpte.isEmpty()) {
                             FijaCaja(QStringLiteral("CUENTA"), carga.mCargaCpte.NPP_Cliente);
                             CampoValida(Caja(QStringLiteral("CUENTA")));
                             // Set before the click handler is called by hand. Boton raises error
                             // 35600 if the toolbar has fewer than four buttons.
                             mBotonCarga = Boton(TbrCargaCpte, 4);
                             TbrCargaCpte_ButtonClick(4);
                         }
                         return true;
                     }};
    // Also serves the stop in AutorizacionPedidos: that path comes here with nothing stored, and
    // the window is closed as accepted as long as mHayError is down.
    p << PasoVentana{QStringLiteral("AutorizacionNP"), [this] {
                         if (!mHayError && gAutorizacionNP) {
                             pAceptar = true;
                             pCancelar = false;
                             int cancel = 0;
                             Form_Unload(cancel);
                         }
                         return true;
                     }};
    return p;
}
