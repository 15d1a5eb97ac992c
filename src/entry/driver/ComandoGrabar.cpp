// The action bar's command and its save command (F2): the bar's guard, the caption and the sale
// condition's day count before the word's own row of the command table; for the save, delivery
// and recommended-by data, the document checks, the totals and payment window, the payment
// checks, the attempt loop with its renumbering, the steps after a save and the closing block,
// each a named step of its own list.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <utility>

#include "access/AmbitoLecturas.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "dialogs/FrmDatosReparto.h"
#include "entry/checks/LecturasDocumento.h"
#include "entry/driver/ComandoGrabar.h"
#include "entry/driver/ControlesGrabar.h"
#include "entry/driver/PreGrabacionVentana.h"
#include "entry/driver/Reinicio.h"
#include "entry/driver/VentanaGrabar.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/pending/PendientesVentana.h"
#include "entry/records/ImpresionCpte.h"
#include "entry/save/Stuff.h"
#include "entry/validation/CabeceraPorCampo.h"
#include "entry/validation/ValidacionVentana.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModFormatos.h"
#include "taxauthority/ModWSFE_Afip.h"
#include "ui/actionbar/UtilKov.h"

namespace {
// The number a renumbered document was stored under, as the notice to the clerk shows it.
QString NumeroParaAviso(VentanaGrabar& f) {
    // The branch is set apart by a space and the letter follows the number directly, so branch
    // 0001, number 00000042 and letter A read "0001 00000042A". This is display text; the keys
    // used against the database join the same three fields without the space.
    return f.Cabecera().CampoSeguro(QStringLiteral("SUCURSAL")) + QLatin1Char(' ') + f.Cabecera().CampoSeguro(QStringLiteral("NUMERO")) +
           f.Cabecera().CampoSeguro(QStringLiteral("LETRA"));
}

// True at the first code in the list that EsCodigoRecortado accepts for the text; an empty list
// gives false.
bool EnLista(const QString& a, std::initializer_list<const char*> l) {
    for (const char* x : l)
        if (EsCodigoRecortado(a, x)) return true;
    return false;
}
// An amount written as text and read back, so both sides of a comparison round alike.
Currency Redondeado(Currency c) { return Utilidades::ValorMoneda(c.ToString()); }
// A missing box counts as not marked, and so does a partially checked one. The delivery step reads
// its own box more loosely, taking anything but unchecked as a yes.
bool Marcado(const QCheckBox* c) { return c && c->checkState() == Qt::Checked; }
// Whatever way the command ends (its end, an early stop, giving up in the error box), the
// bar, the header and the tabs are usable again and the save flags are down.
struct GuardaComando {
    // Held by reference, so the guard has to live inside a call during which the window exists.
    VentanaGrabar& w;
    // Being a destructor, it also runs when an exception leaves the command. The three controls
    // are tested because a window may lack them, and a null pointer here would end the program
    // during the cleanup.
    ~GuardaComando() {
        w.documento.mGrabando = false;
        w.grabar.mValidandoGrabacion = false;
        if (w.Controles().FrmEnc) w.Controles().FrmEnc->setEnabled(true);
        if (w.Controles().SSTab1) w.Controles().SSTab1->setEnabled(true);
        if (w.Controles().UtilKov1) w.Controles().UtilKov1->setBarraHabilitada(true);
    }
};
}  // namespace

// Shared text for the moment the renumbering limit is passed; LimiteIntentos shows it.
QString TextoNumeracionDuplicadaComando() {
    return QStringLiteral("Se ha detectado la numeracion duplicada!") + QStringLiteral("\r\n") +
           QStringLiteral("Cambie la misma y vuelva a intentarlo!");
}

// Nothing is copied: the command works on the caller's pre-save object and on that object's
// window, so both must outlive it.
ComandoGrabar::ComandoGrabar(PreGrabacionVentana& preGrabacion) : p_(preGrabacion), w(preGrabacion.Ventana()) {}

// Entry point of the bar. It builds one short list (caption, day count, the word's own row) and
// runs it through CorreComando. The word is compared in upper case, whatever the case of the tag.
void ComandoGrabar::UtilKov1_click(PreGrabacionVentana& preGrabacion, const QString& bTag) {
    VentanaGrabar& w = preGrabacion.Ventana();
    w.grabar.mDescuentoAutorizado = false;
    w.mValidacion.Cliente.DtoAutorizado = false;
    // A command raised while another runs (a box or a modal window lets events through) waits
    // for the running one, which alone frees the bar.
    if (!w.Controles().UtilKov1->BarraHabilitada().toBool()) {
        dlg::MsgBox(QStringLiteral("PROCESANDO ESPERE...!"), dlg::vbInformation, QStringLiteral("ATENCION"));
        return;
    }
    w.Controles().UtilKov1->setBarraHabilitada(false);
    // Created only after the busy test above. A click that is turned away therefore leaves without
    // a guard, and the flags and the disabled bar of the command still running are not touched.
    GuardaComando guarda{w};
    w.grabar.mCpteGenerado = false;
    // CorreComando adds the name of each step it starts, inner lists included, so after a save
    // this reads as a trace of that one command.
    w.grabar.mPasosCorridos.clear();
    const QString palabra = bTag.toUpper();
    // A new object per click: its attempt counter, assigned number, cash flag and closing flag
    // belong to this command and do not carry over to the next one.
    ComandoGrabar c(preGrabacion);
    QList<PasoNombrado> pasos;
    pasos << PasoNombrado{QStringLiteral("ArmaTituloVentana"), [&c] {
                             c.ArmaTituloVentana();
                             return true;
                         }};
    // A condition box that cannot be read leaves the code empty and the lookup still goes ahead.
    // The result matters twice later on: fewer than 1 day makes the document a cash one, and
    // exactly 0 days demands payments for the types TK, TKFC, FC and FP.
    pasos << PasoNombrado{QStringLiteral("DiasCondicion"), [&w, &c] {
                             QString cond;
                             try {
                                 cond = w.Cabecera().TextoCaja(QStringLiteral("IdCond_Cpra_Vta"));
                             } catch (const vb::ErrorVB&) {
                             }
                             c.DiasCondicion = Utilidades::ValorEntero(Utilidades::ValorCampo(gDB().DatosTabla(
                                 QStringLiteral("V_TA_Cpra_Vta"), cond, QStringLiteral("CantidadDias"),
                                 QStringLiteral("IdCond_Cpra_Vta"), 8, QString(), true, false)));
                             return true;
                         }};
    // The word's row of the command table; a word without one does nothing.
    pasos << PasoNombrado{palabra, [&preGrabacion, &c, palabra] {
                             // The handler may be unset, and calling an empty function object
                             // would throw. The command is captured by reference, which holds
                             // because the list is run below, before this function returns.
                             if (preGrabacion.FilaDeBarra) preGrabacion.FilaDeBarra(palabra, c);
                             return true;
                         }};
    c.CorreComando(pasos);
}

// Runs a list in order, noting the names and sending errors to the error box. The result is true
// only if the list ran through and no step asked to stop, which is what the callers use to tell a
// finished list from an interrupted one.
bool ComandoGrabar::CorreComando(const QList<PasoNombrado>& pasos) {
    // Each step is wrapped rather than changed. The wrapper copies the step but shares the stop
    // mark, which then holds the answer of the last step that returned.
    QList<PasoNombrado> anotados;
    bool cortada = false;
    for (const PasoNombrado& p : pasos)
        anotados << PasoNombrado{p.nombre, [this, p, &cortada] {
                                    // Noted before the step runs, so a step that fails with an
                                    // error still appears in the trace as the last one reached.
                                    w.grabar.mPasosCorridos << p.nombre;
                                    const bool sigue = p.paso();
                                    cortada = !sigue;
                                    return sigue;
                                }};
    // Error 5 goes on silently; the others ask, and giving up ends the command.
    const bool corrio = CorrePasos(
        anotados, CallandoError(vb::err::kArgumentoNoValido, PorRespuesta([](const ErrorPrograma& e) {
                                    return Utilidades::TrataError(e, -1, QStringLiteral("UtilKov1_click"));
                                })));
    // Both conditions are needed: the first covers giving up on an error, the second a step that
    // answered false.
    return corrio && !cortada;
}

// Builds, for example, "Carga de Comprobantes", ten spaces, the type in capitals and " ** ",
// followed by "0001-00000042-A **". When both supplier modes are set, the debit title wins because
// it is assigned last.
void ComandoGrabar::ArmaTituloVentana() {
    QString titulo = QStringLiteral("Carga de Comprobantes");
    if (w.modo.mDevolucionProveedores) titulo = QStringLiteral("DEVOLUCION A PROVEEDORES");
    if (w.modo.mDebitosProveedores) titulo = QStringLiteral("DEBITOS A PROVEEDORES");
    QString prefijo;
    try {
        // The prefix is assigned only if the whole expression succeeds. An error from the type
        // caption therefore leaves it empty instead of half built, and the title goes with it.
        prefijo = titulo + QString(10, QLatin1Char(' ')) +
                  w.CaptionDelTipo().toUpper().trimmed() + QStringLiteral(" ** ");
    } catch (const vb::ErrorVB&) {
        // An entry shorter than its code: the caption keeps only the number.
    }
    CabeceraPorCampo& cabecera = w.Cabecera();
    w.Ventana()->setWindowTitle(prefijo + cabecera.CampoSeguro(QStringLiteral("SUCURSAL")) + QLatin1Char('-') +
                     cabecera.CampoSeguro(QStringLiteral("NUMERO")) + QLatin1Char('-') +
                     cabecera.CampoSeguro(QStringLiteral("LETRA")) + QStringLiteral(" **"));
}

// Runs the save list and then, if it applies, the closing list. It is a second use of CorreComando
// on the same object, so both lists share the flags and the remembered values of this command.
void ComandoGrabar::Corre() {
    // The checks re-validate every line, each asking the same settings (and the same line
    // limit, the same sized articles) again.
    AmbitoConfiguracion ambito(AmbitoConfiguracion::Lectura::TablaEnServidor);
    // Like the scope above, it lasts until this function returns and so covers the closing steps
    // as well as the save.
    AmbitoLecturas lecturas;
    const bool completo = CorreComando(PasosGrabar());
    // A step can stop the list in two ways. A plain false, as when the delivery form is cancelled,
    // skips the closing steps; a false given through aCierre, or after setting alCierre, still
    // runs them.
    if (completo || alCierre) CorreComando(PasosCierre());
    // Charges this command took and no stored document holds stay with the document.
    if (w.documento.mCobrosPendientes.HayUsados()) w.documento.mCobrosPendientes.AvisaPendientes();
}

// The order of the list carries meaning: the checks decide whether the document is cash, the
// totals depend on that, the payment checks depend on the totals, and the steps after the attempts
// assume the save has already been tried.
QList<PasoNombrado> ComandoGrabar::PasosGrabar() {
    QList<PasoNombrado> p;
    // Used only while the list is being built, so capturing the local list by reference is enough.
    const auto paso = [&p](const char* nombre, std::function<bool()> f) {
        p << PasoNombrado{QString::fromLatin1(nombre), std::move(f)};
    };
    // Ends the list but lets Corre run the closing steps. The steps capture this helper by copy,
    // since they run after this function has returned and its locals are gone.
    const auto aCierre = [this] {
        alCierre = true;
        return false;
    };

    paso("Inicio", [this] {
        w.documento.mCobrosPendientes.Libera();
        w.documento.mExcepcionPolitica.clear();
        // The delivery place is one text made of two halves of 100 characters. DatosEntrega cuts
        // it at position 100 and joins it again the same way, so the length has to be settled
        // before that step.
        w.documento.mLugarEntrega = Utilidades::AlineaIzquierda(w.documento.mLugarEntrega, 200);
        return true;
    });

    // Applies only to NP documents with the setting on. It loops until there is a text or the
    // clerk declines; declining leaves the field empty and ends the save with a plain false, so
    // the closing steps do not run.
    paso("RecomendadoPor", [this] {
        if (!EsSI(Cfg(QStringLiteral("valida_recomendadopor_NP")).trimmed()) || !EsCodigoRecortado(w.TipoGrabar(), "NP")) return true;
        for (;;) {
            w.Cabecera().FijaCaja(QStringLiteral("recomendado_por"), QString());
            const QString r = dlg::InputBox(QStringLiteral("Ingrese el dato Recomendado por : "),
                                            QStringLiteral("Recomendado Por"), w.Cabecera().TextoCaja(QStringLiteral("recomendado_por")));
            // An empty answer covers both a cancelled box and one accepted without text, and leads
            // to the same question.
            if (!r.isEmpty()) {
                w.Cabecera().FijaCaja(QStringLiteral("recomendado_por"), r);
                return true;
            }
            if (dlg::MsgBox(QStringLiteral("Debe ingresar el campo recomendado por para continuar. ¿Ingresar?"),
                            dlg::vbYesNo + dlg::vbInformation, QStringLiteral("Aviso al Operador")) == dlg::vbYes)
                continue;
            w.Cabecera().FijaCaja(QStringLiteral("recomendado_por"), QString());
            dlg::MsgBox(QStringLiteral("No podra continuar con la Nota de Pedido hasta informar el campo"),
                        dlg::vbInformation, QStringLiteral("Aviso"));
            return false;
        }
    });

    paso("DatosEntrega", [this] {
        // isHidden is true only for a control hidden explicitly, so a box on a tab that is not in
        // front still counts. A partially checked box counts as a request for delivery.
        const bool reparto = w.Controles().ChkReparto && !w.Controles().ChkReparto->isHidden() && w.Controles().ChkReparto->checkState() != Qt::Unchecked;
        // The result is not used here. The call stands ahead of the read of mRemitoTransporte, as
        // it does elsewhere ahead of other save flags, so keep that order.
        w.TipoGrabar();
        // Lines of a delivery note already on a trip, and the trip desk itself, have their trip.
        const bool enViaje = w.Edicion().Bloqueos().mCargaDeReparto || w.modo.mRemitosReparto;
        // The step asks in two cases: the delivery box (outside a trip) or the setting is on and
        // there are articles, or the document is a mRemitoTransporte one, whatever its lines.
        // Otherwise the delivery data stay as they were.
        if (!(((reparto && !enViaje) || w.ajustes.mPideLugarEntrega) && w.Edicion().HayArticulos()) && !w.grabar.mRemitoTransporte) return true;
        // One form shared through a global accessor. Each return from here on calls
        // LiberaFrmDatosReparto first, and the values are read before that; a new early return has
        // to do the same.
        FrmDatosReparto& d = gFrmDatosReparto();
        // A lambda, so the database is asked for the zone only on the paths that need it.
        const auto zona = [this] {
            return Utilidades::ValorCampoTexto(gDB().DatosTabla(QStringLiteral("MA_CUENTASADIC"),
                                                                w.Cabecera().CampoSeguro(QStringLiteral("CUENTA")), QStringLiteral("ZONA"),
                                                                QStringLiteral("Codigo"), 8, QString(), true, false));
        };
        // Box numbers, as they are read back below: 0 is the delivery date, 1 and 2 are the two
        // halves of the place, 3 is the driver and 4 is the zone.
        const auto vacio = [&d](int i) { return d.TxtFields[i]->text().isEmpty(); };
        // With a main account, its name, address and zone overwrite what the form held, and only
        // the date respects an earlier entry. Without one, just the empty boxes are filled, so
        // earlier entries survive. A main account that is not found leaves the form as it was.
        if (!w.documento.mCuentaPrincipal.trimmed().isEmpty()) {
            Recordset rs;
            DB_Dll& db = gDB();
            if (db.ExisteEnTabla(QStringLiteral("VT_PROVEEDORES"), w.documento.mCuentaPrincipal.trimmed(), QStringLiteral("CODIGO"), &rs,
                                 8, QString(), true)) {
                if (vacio(0)) d.TxtFields[0]->setText(w.Cabecera().CampoSeguro(QStringLiteral("fecha")));
                d.TxtFields[1]->setText(rs.Texto(QStringLiteral("razon_social")));
                // Street, number and town are joined and cut to 100 characters, the room this half
                // has in the delivery place.
                d.TxtFields[2]->setText((rs.Texto(QStringLiteral("Calle")).trimmed() + QLatin1Char(' ') +
                                     rs.Texto(QStringLiteral("Numero")).trimmed() + QStringLiteral("  ") +
                                     rs.Texto(QStringLiteral("Localidad")).trimmed())
                                        .left(100));
                d.TxtFields[4]->setText(zona());
            }
            // Closed whether or not the account was found.
            db.CierraRecordset(rs);
        } else {
            if (vacio(3)) d.TxtFields[3]->setText(w.documento.mChofer.trimmed());
            if (vacio(0)) d.TxtFields[0]->setText(w.Cabecera().CampoSeguro(QStringLiteral("fecha")));
            if (vacio(1)) d.TxtFields[1]->setText(w.documento.mLugarEntrega.mid(0, 100));
            if (vacio(2)) d.TxtFields[2]->setText(w.documento.mLugarEntrega.mid(100, 100));
            if (vacio(4)) d.TxtFields[4]->setText(zona());
        }
        // Trimming comes before the test for a missing driver, so a box holding only spaces counts
        // as empty and receives the default.
        for (QLineEdit* t : d.TxtFields) t->setText(t->text().trimmed());
        if (w.modo.mRemitosReparto && d.TxtFields[3]->text().isEmpty()) d.TxtFields[3]->setText(Cfg(QStringLiteral("ChoferRepartoDefault")));
        // With this setting on, the form is not shown and the data filled in above are taken as
        // they stand. If it is shown and not accepted, the save ends there without the closing
        // steps.
        if (!EsSI(Cfg(QStringLiteral("IncluirEnRepartoNoPideChofer")).trimmed())) {
            d.Muestra();
            if (!d.Aceptar) {
                LiberaFrmDatosReparto();
                return false;
            }
        }
        w.documento.mChofer = d.TxtFields[3]->text();
        // The trip desk cannot go on without a driver. The one accepted is stored under the same
        // key that fills an empty box above, so it is offered for the next document.
        if (w.modo.mRemitosReparto) {
            if (w.documento.mChofer.trimmed().isEmpty()) {
                LiberaFrmDatosReparto();
                dlg::MsgBox(QStringLiteral("DEBE INFORMAR EL CODIGO DE CHOFER"), dlg::vbInformation,
                            QStringLiteral("Aviso al operador"));
                return false;
            }
            GrabaDfg(QStringLiteral("ChoferRepartoDefault"), w.documento.mChofer.trimmed(), QString(), false, QStringLiteral("DATOS"),
                     true, false);
        }
        w.documento.mFechaEntrega = d.TxtFields[0]->text();
        // Each half is brought to 100 characters so that the second starts at position 100, where
        // this step cuts the text when it runs again.
        w.documento.mLugarEntrega = Utilidades::AlineaIzquierda(d.TxtFields[1]->text(), 100) + Utilidades::AlineaIzquierda(d.TxtFields[2]->text(), 100);
        w.grabar.mZonaEntrega = d.TxtFields[4]->text().trimmed();
        LiberaFrmDatosReparto();
        return true;
    });

    // Settles whether the document is collected now, shows the currency notice and runs the first
    // round of checks. Totales and ControlPagos rely on the cash flag left here.
    paso("ValidacionesDocumento", [this, aCierre] {
        // Branch, number and letter joined as in the document key. It reflects the header before
        // the save, so code that runs after a possible renumbering builds the key again.
        SucNroLetra = (w.Cabecera().CampoSeguro(QStringLiteral("SUCURSAL")) + w.Cabecera().CampoSeguro(QStringLiteral("NUMERO")) +
                         w.Cabecera().CampoSeguro(QStringLiteral("LETRA")))
                            .trimmed();
        AP_SucNroLetra = (w.Cabecera().CampoSeguro(QStringLiteral("AP_SUCURSAL")) + w.Cabecera().CampoSeguro(QStringLiteral("AP_NUMERO")) +
                            w.Cabecera().CampoSeguro(QStringLiteral("AP_LETRA")))
                               .trimmed();
        // 0 days gives cash and 30 days does not. The tests that follow can only turn the flag
        // off, never on again, so a new exception can be added without checking what the earlier
        // ones decided.
        EsContado = DiasCondicion < 1;
        // One branch at most applies. For the delivery note, the code is taken from the last four
        // characters of the entry, since the entries carry a caption, a run of spaces and then the
        // code: "Remito", 30 spaces and "RM" give "RM" once trimmed.
        if (EnLista(w.TipoGrabar(), {"NP", "PR", "REC"}))
            EsContado = false;
        else if (EsCodigoRecortado(w.TipoGrabar(), "FP") && w.documento.mFacturaProformaSinRegistracion)
            EsContado = false;
        else if (w.modo.mDebitosProveedores)
            EsContado = false;
        else if (w.Controles().CmbTC->currentText().right(4).trimmed().compare(QLatin1String("RM"), Qt::CaseInsensitive) == 0 &&
                 !EsSI(Cfg(QStringLiteral("UsaRemitoContado")).trimmed()))
            EsContado = false;
        // Index 0 is left out: positions map to currency codes by adding one, and codes above 1
        // are the ones treated as foreign later. CargaMonedaCotizacion is called before the
        // notice, which shows the box's tooltip as the rate.
        if (w.Controles().CmbMoneda && !w.Controles().CmbMoneda->isHidden() && w.Controles().CmbMoneda->currentIndex() > 0) {
            w.Cabecera().CargaMonedaCotizacion();
            if (EnLista(w.TipoGrabar(), {"FC", "NC", "NCFP", "ND"}))
                dlg::MsgBox(QStringLiteral("Los Totales estan expresados en la moneda ") + w.Controles().CmbMoneda->currentText() +
                                QStringLiteral(", recuerde que para su registracion al Libro de IVA, y control en Cuenta "
                                               "Corriente, se realizará la conversión a la moneda local, segun cotización "
                                               "actual: ") +
                                w.Controles().CmbMoneda->toolTip(),
                            dlg::vbInformation, QStringLiteral("Aviso al operador"));
        }
        // The mode belongs to the window, not to this command, so once lowered for another type it
        // stays down for later saves. The test has to come before the next line, or the other type
        // would lose its cash sale.
        if (w.modo.mSoloRemitos && !EsCodigoRecortado(w.TipoGrabar(), "RM")) w.modo.mSoloRemitos = false;
        if (w.modo.mSoloRemitos) EsContado = false;
        // The order desk collects nothing, but a ticket it offers is paid at the counter: without
        // its payment a cash ticket could never be stored.
        if (w.modo.mSoloNotasPedido && !EnLista(w.TipoGrabar(), {"TK", "TKFC"})) EsContado = false;
        if (w.Controles().lblTC && EsCodigoRecortado(w.Controles().lblTC->text(), "RM") && EsContado && w.Cabecera().CampoSeguro(QStringLiteral("AP_SUCURSAL")).trimmed() == u"9999")
            EsContado = false;
        // Both flags go up before the checks run. The closing steps lower them, and the guard of
        // the click does so on paths that skip the closing.
        w.grabar.mValidandoGrabacion = true;
        w.documento.mGrabando = true;
        // The checks walk every line again: the rows they read for the lines are read for the
        // whole document at once, as the database holds them now, and kept while they run.
        LecturasAnticipadas anticipadas;
        LeeLineasPorAdelantado(*w.Controles().MSFlexGrid2, w.Cabecera().CampoSeguro(QStringLiteral("IDLISTA")));
        // A failed check ends the save through the closing steps, unlike a cancelled delivery
        // form.
        if (!p_.DatosValidos()) return aCierre();
        return true;
    });

    // Decides whether an order that keeps pending articles is to be finished by this document. It
    // is skipped when orders are being modified, when the applied document is not an NP and when
    // nothing remains pending.
    paso("FinalizaPedido", [this] {
        // Kept in the command because PedidoEnPartes needs it at the very end, after Inicializa
        // has run on the window. A window without the label gives an empty type.
        TCAplicado = w.Controles().lblTC ? w.Controles().lblTC->text().trimmed() : QString();
        if (w.modo.mModificacionPedidos || !EsCodigoRecortado(TCAplicado, "NP") || !w.grabar.mQuedanPendientes) return true;
        // The order is looked up by type and number together. An empty CERRADA means nothing has
        // been settled, so the clerk is asked; any other content decides without a question.
        const QString cerrada = Utilidades::ValorCampoTexto(gDB().DatosTabla(
            QStringLiteral("V_MV_CPTE"), TCAplicado, QStringLiteral("CERRADA"), QStringLiteral("TC"), 8,
            QStringLiteral(" TC = ") + gDB().SQLValue(TCAplicado) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                gDB().SQLValue(AP_SucNroLetra),
            true, false));
        if (cerrada.trimmed().isEmpty()) {
            w.grabar.mFinalizaPedido = dlg::MsgBox(QStringLiteral("La nota de pedido ") + AP_SucNroLetra +
                                              QStringLiteral(" quedará con artículos pendientes.") +
                                              QStringLiteral("\r\n") + QStringLiteral("¿Desea Finalizar la Nota de Pedido?"),
                                          dlg::vbYesNo + dlg::vbQuestion, QStringLiteral("ATENCIÓN")) == dlg::vbYes;
        } else {
            w.grabar.mFinalizaPedido = ValorBooleano(cerrada.trimmed(), false);
        }
        return true;
    });

    paso("ArmaTituloVentana", [this] {
        ArmaTituloVentana();
        return true;
    });

    // In order authorization with pCerrar set, the save stops here, before totals and storage. The
    // closing step AutorizacionNP then gives the accepted answer and unloads the window, provided
    // no error is marked.
    paso("AutorizacionPedidos", [this, aCierre] { return w.parametros.gAutorizacionNP && w.parametros.pCerrar ? aCierre() : true; });

    // Passes the header, the discounts and the cash decision to the totals object, then runs it.
    // The fields have to be set before Totalizar, and its outcome is read from Aceptar.
    paso("Totales", [this, aCierre] {
        // Held from here until Intentos resets it. If a step in between stops the list, it lasts
        // until the command object is destroyed.
        ajustesRetenidos.emplace();
        clsTotales& t = w.Totales();
        t.mNoMostrarMediosDePago = !EsContado;
        // Called before mFacturaContado is read on the next line; its result is not needed.
        w.TipoGrabar();
        t.mEsFacturaContado = w.grabar.mFacturaContado;
        t.mTotalCobrarComanda = Currency{};
        // With exactly 0 days and no payments yet, these four types are handled as cash even when
        // the invoice is not marked so. ControlPagos repeats the same test afterwards and refuses
        // the document if payments are still missing.
        if (!w.grabar.mFacturaContado && !t.mTienePagos && DiasCondicion == 0 && EnLista(w.TipoGrabar(), {"TK", "TKFC", "FC", "FP"}))
            t.mEsFacturaContado = true;
        t.mImporteFCAnticipo = Utilidades::ValorMoneda(w.grabar.mImporteAnticipo);
        t.mDescuento = w.documento.mPorcDescuento1;
        t.mDescuento1 = w.documento.mPorcDescuento2;
        t.mDescuento2 = w.documento.mPorcDescuento3;
        t.mDescuento3 = w.documento.mPorcDescuento4;
        t.mFechaCpte = w.Cabecera().CampoSeguro(QStringLiteral("Fecha"));
        t.MPorcRecargo = Utilidades::ValorMoneda(w.Cabecera().CampoSeguro(QStringLiteral("PorcRecargo"))).ToDouble();
        if (w.grabar.mAlicuotaOrigen > 0 && w.modo.mDebitosProveedores) t.gAlicIVA = w.grabar.mAlicuotaOrigen;
        if (w.Controles().CmbTC->currentText().contains(QLatin1String("Factura por Cuenta y Orden"))) w.CalculaComisionCuentaYOrden();
        // The currency code is the list position plus one, so position 1 asks for the rate of
        // currency "2". The rate is that of the document's date.
        if (vb::Val(w.documento.mMoneda) > 1)
            t.mCotizacion = ObtieneCotizacion(QString::number(w.Controles().CmbMoneda->currentIndex() + 1), w.Cabecera().CampoSeguro(QStringLiteral("fecha")));
        // The callback holds this command's address, so the totals object must not call it once
        // the command has ended.
        t.mAgregoRecargo = [this](Currency importe) { p_.AgregoRegargo(importe); };
        const QString condIva = w.Cabecera().CampoSeguro(QStringLiteral("CONDICIONIVA")).trimmed();
        t.Totalizar(w.Controles().MSFlexGrid1, w.Controles().MSFlexGrid2, w.Controles().MSFlexGrid3, condIva, ObtieneLetraComprobante(w.Cabecera().CondicionIvaEmpresa(), condIva),
                    Marcado(w.Controles().ChkServiciosExentos), Marcado(w.Controles().ChkInsumosExentos), Marcado(w.Controles().ChkOtrosExentos), true,
                    QStringLiteral("NOENVIADO"), QString(), false, w.Cabecera().CampoSeguro(QStringLiteral("RETIBR_IDRetencion")),
                    w.Cabecera().CampoSeguro(QStringLiteral("RETIVA_IDRetencion")), false, QString(), QString(), false);
        // A document that is not collected now drops any amount entered earlier, so ControlPagos
        // finds nothing to compare.
        if (!EsContado) {
            t.mTotalCobrado = Currency{};
            t.mTienePagos = false;
        }
        return t.Aceptar ? true : aCierre();
    });

    // Compares what was collected with what is due, in three stages: missing payments, documents
    // that must match, and the rest, where a difference is only questioned.
    paso("ControlPagos", [this, aCierre] {
        clsTotales& t = w.Totales();
        const QString tc = w.TipoGrabar();
        const QString titulo = QStringLiteral("Aviso al Operador");
        if (!t.mTienePagos && DiasCondicion == 0 && EnLista(tc, {"TK", "TKFC", "FC", "FP"})) {
            // The error mark also keeps the closing steps for received vouchers and order
            // authorization from acting on a document that was not stored.
            w.mHayError = true;
            dlg::MsgBox(QStringLiteral("Debe ingresar los Medios de Pago por que el Cliente tiene indicada la Condicion de "
                                       "Venta contado en el Maestro de Clientes."),
                        dlg::vbCritical, titulo);
            return aCierre();
        }
        const bool extranjera = vb::Val(w.documento.mMoneda) > 1;
        // Credits count as collected. In local currency the other side is the total of debits; in
        // a foreign one it is the document total at its rate, so 100.00 at 1050.50 has to be met
        // with 105050.00.
        const Currency C = t.mTotalCobrado + Redondeado(t.mTotalCreditos);
        // In a foreign currency the collection is compared with the document total at its rate, to
        // the decimals a payment line takes: the window's debits may already be at the rate.
        const Currency D = extranjera ? Utilidades::ValorMoneda(FmtMoneda(t.mTotal * t.mCotizacion, -1))
                                      : Redondeado(t.mTotalDebitos);
        // Tolerance for local currency: a difference of 0.10 in either direction passes, one of
        // 0.11 does not.
        const bool dentro = std::fabs(static_cast<float>((C - D).ToDouble())) <= 0.1f;
        // Notice for a collection below what is due. TK documents get a second message, because
        // they can only be stored with their payments.
        const auto corto = [&] {
            dlg::MsgBox(QStringLiteral("Total Cobrado incorrecto -Vuelva a intentarlo"), dlg::vbInformation, titulo);
            if (EsCodigoRecortado(tc, "TK"))
                dlg::MsgBox(QStringLiteral("Los comprobantes TK deben ser cancelados de Contado, cambie la condicion de "
                                           "venta a Contado y vuelva a grabar el comprobante, si no ingresa los medios de "
                                           "pago no puede grabarlo..."),
                            dlg::vbInformation, titulo);
        };
        // Cash invoices, and credit notes paid in cash, must match. In a foreign currency the
        // match is exact, so 0.01 off is refused; in local currency 999.95 against 1000.00 is
        // accepted. The surcharge is taken off only in the local case.
        if (w.grabar.mFacturaContado || (EnLista(tc, {"NC", "NCFP"}) && EsContado)) {
            if (extranjera ? C != D : !dentro) {
                if (C < D)
                    corto();
                else
                    dlg::MsgBox(QStringLiteral("Total Cobrado supera el Total Facturado - Vuelva a intentarlo"),
                                dlg::vbInformation, titulo);
                if (!extranjera) p_.EliminaRecargo();
                return aCierre();
            }
        }
        // For other documents payment is optional: nothing collected passes without a word, and a
        // difference beyond the tolerance is put to the clerk. The second button is the default,
        // so pressing Enter answers no and ends the save.
        if (t.mTotalCobrado > Currency{} && !dentro) {
            const QString pregunta = C < D ? QStringLiteral("El Total Cobrado es inferior al facturado") +
                                                 QStringLiteral("\r\n") + QStringLiteral("-Es correcto?")
                                           : QStringLiteral("El Total Cobrado supera el Total Facturado ") +
                                                 QStringLiteral("\r\n") + QStringLiteral("Es correcto?");
            if (dlg::MsgBox(pregunta, dlg::vbYesNo + dlg::vbQuestion + dlg::vbDefaultButton2, titulo) != dlg::vbYes) {
                p_.EliminaRecargo();
                return aCierre();
            }
        }
        return true;
    });

    paso("DevolucionProveedores", [this] {
        if (w.modo.mDevolucionProveedores) p_.DatosDevolucionProveedores();
        return true;
    });

    // A true result means only that the attempts ended without a stop. The save itself may have
    // failed, and then mHayError is set; that is why the lines below test it although the loop
    // succeeded.
    paso("Intentos", [this] {
        const bool grabado = BucleIntentos();
        // Placed before the early return, so it is let go whether or not the attempts went
        // through.
        ajustesRetenidos.reset();
        if (!grabado) return false;
        // Stored: the charges its lines took and the approvals it was given are the document's now.
        if (!w.mHayError) w.documento.mSolicitudesClave.clear();
        // The key is read from the header again, because an attempt may have changed the number
        // since SucNroLetra was built.
        if (!w.mHayError)
            w.documento.mCobrosPendientes.Guardado(w.TipoGrabar(), (w.Cabecera().CampoSeguro(QStringLiteral("SUCURSAL")) +
                                                      w.Cabecera().CampoSeguro(QStringLiteral("NUMERO")) +
                                                      w.Cabecera().CampoSeguro(QStringLiteral("LETRA")))
                                                         .trimmed());
        return true;
    });

    // Emptied after the notice, so that a companion document generated later announces only its
    // own number.
    paso("NumeroAsignado", [this] {
        if (!NumeroAsignado.isEmpty()) {
            dlg::MsgBox(QStringLiteral("El numero asignado es: ") + NumeroAsignado, dlg::vbInformation,
                        QStringLiteral("Aviso al Operador"));
            NumeroAsignado.clear();
        }
        return true;
    });

    // When the window was opened with parameters or for an authorization, a stored document counts
    // as acceptance and the window is unloaded. The list goes on afterwards, so the later steps
    // still run on the window object.
    paso("CierraAceptado", [this] {
        if (!w.mHayError && (w.carga.mCargaPorParametros || w.parametros.gAutorizacionNP)) {
            w.parametros.pAceptar = true;
            w.parametros.pCancelar = false;
            int cancel = 0;
            w.Form_Unload(cancel);
        }
        return true;
    });

    // A failed save does not stop the attempts, so it is caught here, and the steps after this one
    // deal with stored documents only. The card surcharge is removed through the totals of this
    // attempt, hence before NuevosTotales.
    paso("FallaGrabacion", [this, aCierre] {
        if (!w.mHayError) return true;
        w.Totales().EliminaRecargoTjt(w.Controles().MSFlexGrid3);
        w.NuevosTotales();
        return aCierre();
    });

    // TipoGrabar is called before mFacturaYRemito is read. A false from the conversion ends the
    // list, so the steps after the save are skipped for both documents.
    paso("FacturaYRemito", [this] {
        w.TipoGrabar();
        return w.grabar.mFacturaYRemito ? ConvierteFacturaYRemito() : true;
    });

    // Joined to this same list, so a stop in any earlier step also prevents these.
    for (const PasoNombrado& d : PasosDespuesDeGrabar()) p << d;
    return p;
}

// Repeats the attempt steps for as long as Renumera asks for another round. A step that answers
// false ends the loop with false; the mark is lowered before each round so that an old request
// cannot repeat it.
bool ComandoGrabar::BucleIntentos() {
    for (;;) {
        otroIntento = false;
        if (!CorreComando(PasosIntento())) return false;
        if (!otroIntento) return true;
    }
}

// One round: limit, fiscal amount, second checks, storage, and renumbering if the number could not
// be used. The checks are repeated in each round because the number in the header may have
// changed.
QList<PasoNombrado> ComandoGrabar::PasosIntento() {
    QList<PasoNombrado> p;
    p << PasoNombrado{QStringLiteral("LimiteIntentos"), [this] {
                         // The counter belongs to the command and is not reset by the loop.
                         // Counting from 0, rounds 0 to 5 may try to store, which is six attempts,
                         // and the next one shows the notice and goes to the closing steps.
                         if (IntentosNumeracion <= 5) return true;
                         dlg::MsgBox(TextoNumeracionDuplicadaComando(), dlg::vbInformation, QStringLiteral("Atención"));
                         alCierre = true;
                         return false;
                     }};
    p << PasoNombrado{QStringLiteral("TopeImporteFiscal"), [this] {
                         const QString tc = w.TipoGrabar();
                         if (!EnLista(tc, {"TK", "TKFC", "NC"})) return true;
                         const Currency tope = Stuff_PrnFiscal::TopeImporteFiscal(tc);
                         // A limit of zero or less means there is none, and a total equal to the
                         // limit is accepted.
                         if (tope <= Currency{} || w.Totales().mTotal <= tope) return true;
                         dlg::MsgBox(QStringLiteral("El total del comprobante ") + tc + QStringLiteral(" supera el maximo permitido ") +
                                         QStringLiteral("\r\n") + QStringLiteral("Total comprobante = ") +
                                         vb::CStr(w.Totales().mTotal) + QStringLiteral(" Maximo permitido ") + vb::CStr(tope),
                                     dlg::vbCritical, QStringLiteral("Atencion"));
                         // This path returns a plain false, so the closing steps do not run; the
                         // flags are lowered and the totals renewed here instead.
                         w.mHayError = true;
                         w.documento.mGrabando = false;
                         w.grabar.mValidandoGrabacion = false;
                         w.NuevosTotales();
                         return false;
                     }};
    p << PasoNombrado{QStringLiteral("DatosValidos2"), [this] { return p_.DatosValidos2(); }};
    p << PasoNombrado{QStringLiteral("ActualizaBaseDatos"), [this] {
                         // Taken before storing, because the save may change the number in the
                         // header. Comparing afterwards is how this step learns that the document
                         // went in under another one.
                         const QString antes = w.Cabecera().CampoSeguro(QStringLiteral("NUMERO")).trimmed();
                         // It returns nothing: failure shows in mHayError, and a number that has
                         // to be replaced in mReintentaGrabar, which the next step reads.
                         p_.ActualizaBaseDatos();
                         // The save took the next free number under its lock: the clerk is told,
                         // as after a renumbered attempt.
                         if (!w.mHayError && w.Cabecera().CampoSeguro(QStringLiteral("NUMERO")).trimmed() != antes)
                             NumeroAsignado = NumeroParaAviso(w);
                         return true;
                     }};
    // Acts only when the save asked for another try. If 00000042 was refused and 00000043 is
    // assigned, the header carries the new one, the clerk's notice is prepared and the loop goes
    // round again.
    p << PasoNombrado{QStringLiteral("Renumera"), [this] {
                         if (!w.grabar.mReintentaGrabar) return true;
                         w.TipoGrabar();
                         // For an electronic document the mark of a number already taken is
                         // lowered before a new one is requested. TipoGrabar comes first, ahead of
                         // the read of mCpteElectronico.
                         if (w.grabar.mCpteElectronico) w.grabar.mNumeroElectronicoTomado = false;
                         w.Cabecera().AsignarNumeroComprobante(true);
                         // Both marks belong to the refused attempt. Left up, they would make the
                         // next round look like a failure or ask for yet another number after a
                         // good save.
                         w.grabar.mReintentaGrabar = false;
                         w.mHayError = false;
                         NumeroAsignado = NumeroParaAviso(w);
                         ++IntentosNumeracion;
                         // The step still returns true: the loop looks at this mark only when the
                         // list ended without a stop.
                         otroIntento = true;
                         return true;
                     }};
    return p;
}

// Stores the companion of the document just saved, reusing the window: it changes the type, links
// the new document to the first and saves again. Answering no, or a type not offered here, returns
// true, so the first document continues with its normal steps.
bool ComandoGrabar::ConvierteFacturaYRemito() {
    // Taken first, because from the change of type onwards the header belongs to the companion.
    const QString clave = (w.Cabecera().CampoSeguro(QStringLiteral("SUCURSAL")) + w.Cabecera().CampoSeguro(QStringLiteral("NUMERO")) +
                           w.Cabecera().CampoSeguro(QStringLiteral("LETRA")))
                              .trimmed();
    // Sets the direction: true means the delivery note was saved and the invoice is made from it,
    // false the reverse.
    const bool remitoPrimero = gMaderera;
    const QString pregunta = remitoPrimero ? QStringLiteral("Se genera la Factura del Remito ") + clave
                                           : QStringLiteral("Se genera el Remito de la Factura ") + clave;
    if (dlg::MsgBox(pregunta + QStringLiteral("\r\n") + QStringLiteral("-Confirma..."), dlg::vbYesNo + dlg::vbQuestion,
                    QStringLiteral("Atención!")) != dlg::vbYes)
        return true;
    // The state of the print button is remembered before the type changes and put back just before
    // the companion is saved.
    const int imprime = w.Controles().TbarImp ? w.Controles().ValorBoton(w.Controles().TbarImp, 1) : 0;
    // This has to equal the text of the list entry, spaces included, since findText looks for an
    // exact match by default. The last two characters are the type code, which the notice below
    // uses.
    const QString destino = remitoPrimero ? QStringLiteral("Factura") + QString(30, QLatin1Char(' ')) + QStringLiteral("FC")
                                          : QStringLiteral("Remito") + QString(30, QLatin1Char(' ')) + QStringLiteral("RM");
    const int indice = w.Controles().CmbTC->findText(destino);
    if (indice < 0) {
        // The companion's entry is not offered on this desk: the saved document stays alone.
        dlg::MsgBox(QStringLiteral("El tipo de comprobante ") + destino.right(2) +
                        QStringLiteral(" no está habilitado en esta ventana, no se genera el comprobante."),
                    dlg::vbInformation, QStringLiteral("Atención!"));
        return true;
    }
    w.Controles().CmbTC->setCurrentIndex(indice);
    w.CmbTC_Click();
    // Lowered before the field checks below, which then run as they do outside a save.
    w.grabar.mValidandoGrabacion = false;
    w.Validacion().CampoValida(w.Cabecera().Caja(QStringLiteral("CUENTA")));
    // Cuts the key into 4, 8 and 1 characters: "000100000042A" gives "0001", "00000042" and "A".
    // It depends on branch and number filling their full width.
    w.Cabecera().FijaCaja(QStringLiteral("AP_SUCURSAL"), clave.mid(0, 4));
    w.Cabecera().FijaCaja(QStringLiteral("AP_NUMERO"), clave.mid(4, 8));
    w.Cabecera().FijaCaja(QStringLiteral("AP_LETRA"), clave.mid(12, 1));
    w.Cabecera().FijaCaja(QStringLiteral("CONCEPTO"), QStringLiteral("Fac.") + clave);
    if (remitoPrimero) {
        w.Controles().lblTC->setText(QStringLiteral("RM"));
        // Two rows are the heading and one line. Shrinking the grid does not empty that line, so
        // its cells are blanked below before the delivery note is loaded.
        w.Controles().MSFlexGrid1->SetRows(2);
        w.Controles().MSFlexGrid2->SetRows(2);
        w.Controles().MSFlexGrid3->SetRows(2);
        for (FlexGrid* g : {w.Controles().MSFlexGrid1, w.Controles().MSFlexGrid2, w.Controles().MSFlexGrid3})
            for (int col = 0; col < g->Cols(); ++col) g->SetTextMatrix(1, col, QString());
        // Limited to the range of a short before the conversion, because a larger value has no
        // defined result: 40000 becomes 32767. A missing box reads as an empty text and gives 0.
        short reparto = static_cast<short>(std::clamp(vb::Val(w.Controles().txtReparto ? w.Controles().txtReparto->text() : QString()), -32768.0, 32767.0));
        QString letra;
        w.AsignarDatosComprobante(QStringLiteral("RM"), clave, QStringLiteral("0"), false, nullptr, reparto, false,
                                             w.TipoGrabar(), letra);
        // Every quantity is taken again, so each line is priced for the invoice.
        const int filas = w.Controles().MSFlexGrid2->Rows();
        // Row 0 is the heading. The current cell is moved to the quantity and the edit box filled
        // before the check is called, as if the clerk had typed it, so the three calls must keep
        // this order.
        for (int fila = 1; fila < filas; ++fila) {
            w.Controles().MSFlexGrid2->SetRow(fila);
            w.Controles().MSFlexGrid2->SetCol(ColArt::Cantidad);
            w.Controles().txtEdit2->setText(w.Controles().MSFlexGrid2->TextMatrix(fila, ColArt::Cantidad));
            w.Validacion().CampoValida(w.Controles().txtEdit2);
        }
        const QString condIva = w.Cabecera().CampoSeguro(QStringLiteral("CONDICIONIVA")).trimmed();
        // The lines were loaded and priced again, so the totals left by the delivery note no
        // longer describe them.
        w.Totales().Totalizar(w.Controles().MSFlexGrid1, w.Controles().MSFlexGrid2, w.Controles().MSFlexGrid3, condIva,
                            ObtieneLetraComprobante(w.Cabecera().CondicionIvaEmpresa(), condIva), Marcado(w.Controles().ChkServiciosExentos),
                            Marcado(w.Controles().ChkInsumosExentos), Marcado(w.Controles().ChkOtrosExentos), true, QStringLiteral("NOENVIADO"),
                            QString(), true, w.Cabecera().CampoSeguro(QStringLiteral("RETIBR_IdRetencion")),
                            w.Cabecera().CampoSeguro(QStringLiteral("RETIVA_IdRetencion")), false, QString(), QString(), false);
    } else {
        w.Controles().lblTC->setText(QStringLiteral("FC"));
    }
    Recordset rs;
    // Looks for a stored delivery note under the first document's key. Its two transport fields
    // become the two halves of the delivery place; if there is no such row, or the name is empty,
    // the present place is kept. The row is read only once it is known to exist.
    if (gDB().ExisteEnTabla(QStringLiteral("V_MV_CPTE"), clave, QStringLiteral("IdComprobante"), &rs, 8,
                            QStringLiteral(" WHERE IDCOMPROBANTE = ") + gDB().SQLValue(clave) +
                                QStringLiteral(" AND IDCOMPLEMENTO = 0 AND TC = ") +
                                gDB().SQLValue(Utilidades::AjustaLargo(QStringLiteral("RM"), 4)),
                            true) &&
        !rs.Texto(QStringLiteral("transporte_nombre")).isEmpty())
        w.documento.mLugarEntrega = Utilidades::AlineaIzquierda(rs.Texto(QStringLiteral("transporte_nombre")), 100) +
                        Utilidades::AlineaIzquierda(rs.Texto(QStringLiteral("transporte_domicilio")), 100);
    gDB().CierraRecordset(rs);
    // The companion goes to the save with nothing collected, so the payments of the first document
    // are not counted in it.
    w.Totales().mTotalCobrado = Currency{};
    w.Totales().mTienePagos = false;
    if (w.Controles().TbarImp) w.Controles().FijaValorBoton(w.Controles().TbarImp, 1, imprime);
    w.grabar.mCpteGenerado = true;
    // This first save goes straight to storage, without the attempt steps. Only if the number has
    // to be replaced does the normal loop take over, with its checks and its limit.
    p_.ActualizaBaseDatos();
    if (w.grabar.mReintentaGrabar) {
        w.Cabecera().AsignarNumeroComprobante(true);
        w.grabar.mReintentaGrabar = false;
        w.mHayError = false;
        NumeroAsignado = NumeroParaAviso(w);
        // A stop inside the loop is passed on as false, which ends the save list before the steps
        // that follow a stored document.
        if (!BucleIntentos()) return false;
        if (!NumeroAsignado.isEmpty()) {
            dlg::MsgBox(QStringLiteral("El numero asignado es: ") + NumeroAsignado, dlg::vbInformation,
                        QStringLiteral("Aviso al Operador"));
            NumeroAsignado.clear();
        }
    }
    w.grabar.mCpteGenerado = false;
    return true;
}

// These steps build the key from the header, so authorization, printing and mail have to come
// before Inicializa.
QList<PasoNombrado> ComandoGrabar::PasosDespuesDeGrabar() {
    QList<PasoNombrado> p;
    p << PasoNombrado{QStringLiteral("BloqueoNotaPedido"), [this] {
                         QString observaciones;
                         if (EsCodigoRecortado(w.TipoGrabar(), "NP") && !w.mHayError) p_.VerificaBloqueoNotaPedido(true, observaciones);
                         return true;
                     }};
    // Runs when either the chosen point of sale or the document itself is electronic. If no CAE is
    // obtained the list stops, so the mail is not sent and the window is not reset for the next
    // document.
    p << PasoNombrado{QStringLiteral("AutorizacionElectronica"), [this] {
                         w.TipoGrabar();
                         if (!w.elegido.mPuntoVentaElectronico && !w.grabar.mCpteElectronico) return true;
                         const QString clave = (w.Cabecera().CampoSeguro(QStringLiteral("SUCURSAL")) + w.Cabecera().CampoSeguro(QStringLiteral("NUMERO")) +
                                                w.Cabecera().CampoSeguro(QStringLiteral("LETRA")))
                                                   .trimmed();
                         const QString tc = w.TipoGrabar();
                         bool anulado = false;
                         if (!SolicitaCAE(tc, clave, true, &anulado)) {
                             // The customer's card was charged for a document that no longer stands.
                             if (anulado) w.documento.mCobrosPendientes.Anulado(tc, clave);
                             return false;
                         }
                         // Reached only by electronic documents, and only after the authorization
                         // was granted; the others left the step at its first test.
                         if (w.Controles().TbarImp && w.Controles().ValorBoton(w.Controles().TbarImp, 1) == 1)
                             registros::ImprimeDocumentoGuardado(tc, clave);
                         return true;
                     }};
    // The request is read and lowered in one operation, so the next save does not inherit it. The
    // type is passed as a function, to be asked for when it is needed.
    p << PasoNombrado{QStringLiteral("VerificaMail"), [this] {
                         // The clerk's "Aceptar / enviar e-mail" asks it for this save only.
                         registros::VerificaMail({.id = (w.Cabecera().CampoSeguro(QStringLiteral("SUCURSAL")) + w.Cabecera().CampoSeguro(QStringLiteral("NUMERO")) +
                                                         w.Cabecera().CampoSeguro(QStringLiteral("LETRA")))
                                                            .trimmed(),
                                                  .cuenta = w.Cabecera().CampoSeguro(QStringLiteral("cuenta")),
                                                  .alta = w.documento.mAlta,
                                                  .pedido = std::exchange(w.documento.mEnviarPorCorreo, false),
                                                  .tipo = [this] { return w.TipoGrabar(); },
                                                  .puntoVentaElectronico = w.elegido.mPuntoVentaElectronico,
                                                  .cpteElectronico = w.grabar.mCpteElectronico});
                         return true;
                     }};
    p << PasoNombrado{QStringLiteral("Inicializa"), [this] {
                         // When the window serves the order form, it is reset, unloaded and
                         // hidden, and the list ends with a plain false: neither the count of
                         // saved documents nor the closing steps are reached.
                         if (gCargaDesdeFormPedido) {
                             w.Inicializa();
                             int cancel = 0;
                             w.Form_Unload(cancel);
                             w.Ventana()->hide();
                             return false;
                         }
                         w.Inicializa();
                         return true;
                     }};
    p << PasoNombrado{QStringLiteral("Reinicio"), [this] {
                         // Counted first and compared for equality: with a limit of 200, the 200th
                         // save restarts the program. A document and its companion count as one,
                         // since this step runs once per list.
                         ++w.grabar.CptesGrabados;
                         if (w.grabar.CptesGrabados == w.ajustes.mLimiteMemFac) {
                             ReiniciaPrograma(w.parametros.gLineaDeComando);
                             int cancel = 0;
                             w.Form_Unload(cancel);
                         }
                         return true;
                     }};
    p << PasoNombrado{QStringLiteral("LiberaTotales"), [this] {
                         w.NuevosTotales();
                         return true;
                     }};
    return p;
}

// Runs after a finished save and also after a stop that asked for it, so steps meant only for
// stored documents test mHayError themselves.
QList<PasoNombrado> ComandoGrabar::PasosCierre() {
    QList<PasoNombrado> p;
    p << PasoNombrado{QStringLiteral("DescargarFormTotales"), [this] {
                         p_.DescargarFormTotales();
                         return true;
                     }};
    // The guard of the click lowers these as well, but only at the very end; the closing steps
    // that follow, among them a field check, need them down already.
    p << PasoNombrado{QStringLiteral("LimpiaBanderas"), [this] {
                         w.documento.mGrabando = false;
                         w.grabar.mValidandoGrabacion = false;
                         return true;
                     }};
    p << PasoNombrado{QStringLiteral("BonosRecepcionados"), [this] {
                         if (w.grabar.mNCBonos && !w.mHayError) w.Pendientes().CargaBonosRecepcionados();
                         return true;
                     }};
    // Does not look at mHayError: an automatic document without mParametroAuto unloads the window
    // whatever the outcome.
    p << PasoNombrado{QStringLiteral("ComprobanteAutomatico"), [this] {
                         if (w.grabar.mParametroAuto.isEmpty() && gCpteAutomatico) {
                             int cancel = 0;
                             w.Form_Unload(cancel);
                         }
                         return true;
                     }};
    // After an invoice made from an order, and if customer and order number were kept, it puts the
    // customer back, checks the field and calls the handler of button 4 as if it had been pressed.
    // The applied type comes from the command, not from the label.
    p << PasoNombrado{QStringLiteral("PedidoEnPartes"), [this] {
                         if (EnLista(w.TipoGrabar(), {"FP", "FC"}) && EsCodigoRecortado(TCAplicado, "NP") && !w.carga.mCargaCpte.NPP_Cliente.isEmpty() &&
                             !w.carga.mCargaCpte.NPP_IDCpte.isEmpty()) {
                             w.Cabecera().FijaCaja(QStringLiteral("CUENTA"), w.carga.mCargaCpte.NPP_Cliente);
                             w.Validacion().CampoValida(w.Cabecera().Caja(QStringLiteral("CUENTA")));
                             // Set before the handler is called, as a real click on the button
                             // would leave it known to the pending documents object.
                             w.Pendientes().mBotonCarga = w.Controles().Boton(w.Controles().TbrCargaCpte, 4);
                             w.Pendientes().TbrCargaCpte_ButtonClick(4);
                         }
                         return true;
                     }};
    // Serves mainly the save that AutorizacionPedidos ended early, which never reached
    // CierraAceptado. After a complete save that step has already given the same answer.
    p << PasoNombrado{QStringLiteral("AutorizacionNP"), [this] {
                         if (!w.mHayError && w.parametros.gAutorizacionNP) {
                             w.parametros.pAceptar = true;
                             w.parametros.pCancelar = false;
                             int cancel = 0;
                             w.Form_Unload(cancel);
                         }
                         return true;
                     }};
    return p;
}
