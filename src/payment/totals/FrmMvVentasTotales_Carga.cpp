// Opening the window, its tabs, shortcut keys, buttons and payment tiles.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "access/Configuracion.h"
#include "platform/utilidades/Textos.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lines/FlexGrid.h"
#include "payment/means/CamposDialogo.h"
#include "payment/totals/FrmCargaPercepciones.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "pricing/ManejoPasos.h"
#include "routines/ModFormatos.h"
#include "ui/appearance/ModEstilos.h"

namespace {

// Amounts travel through this window as text in boxes and settings, so they pass through here
// before being compared or calculated as Currency.
Currency VM(const QString& texto) { return Utilidades::ValorMoneda(texto); }

// Changes a copy of the widget's palette and sets it back, so its other colour roles are kept.
// Auto-fill is needed because a plain label otherwise leaves its background unpainted and the
// Window colour would not show.
void Colores(QWidget* w, const QColor& fondo, const QColor& letra) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::WindowText, letra);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Packs the modifiers into one number: Shift adds 1, Ctrl 2, Alt 4. Ctrl+Shift gives 3, so the
// callers' test for 1 means Shift alone and no other of these three.
int MascaraShift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

constexpr int kEnter = 13, kEscape = 27, kF2 = 113, kF5 = 116;

}  // namespace

// Prepares the window by building a list of small steps and handing it to an executor that runs
// them under one error rule. Show and showEvent both call it, so the flag at the top turns
// repeated calls into no-ops.
void FrmMvVentasTotales::Form_Load() {
    if (privado_.cargada) return;
    // Set before the steps run, not after, so a show event raised while loading cannot start the
    // load again.
    privado_.cargada = true;
    privado_.enCarga = true;
    const bool proveedor = pEsProveedores;
    // Filled in by the step that shows or hides the payments tab and read by later steps, so those
    // steps must stay after it.
    bool pagosVisibles = false;
    // The steps capture this method's locals by reference, so they may only run before it returns.
    // Their order matters: rates come first, then base amounts, the calculation, the tabs and
    // finally focus.
    QList<precios::Paso> pasos;
    pasos << [&] {
        AsignaIconoFormulario(this);
        AplicaEstiloFormulario(this, true, -1);
    } << [&] {
        for (QLabel* l : Label6) Colores(l, QColor(0, 0, 0x40), Qt::white);
        Utilidades::CentraFormulario(this);
    } << [&] { mIntentosAceptar = 0; }
          << [&] {
                 // A rate already given by the caller is kept; only an empty or zero one is
                 // replaced by the PIVA setting. pAlicIVARec, in contrast, is always read from its
                 // setting.
                 if (VM(pAlicIVA) == Currency{}) pAlicIVA = Cfg(QStringLiteral("PIVA"));
                 pAlicIVARec = Cfg(QStringLiteral("PIVARec"));
                 // Has to follow both reads above, since it overrides them: with a PIVA of 21 and
                 // gCondIvaEmpresa at 5, both rates end up as "0".
                 if (gCondIvaEmpresa == 5 || gCondIvaEmpresa == 7) pAlicIVA = pAlicIVARec = QStringLiteral("0");
             }
          << [&] {
                 mMedioPagoContado = Cfg(QStringLiteral("MedioDePagoContado"));
                 mDescuentoPorSolapa = EsSI(Cfg(QStringLiteral("UsaDescuentoDiferencialPorSolapa")));
                 mAceptando = false;
                 YaPaso = false;
             }
          << [&] {
                 const QString c = pCondicionIVA.trimmed();
                 // Only conditions "2" and "6" keep the pAlicIVARec rate just read; with any
                 // other, including an empty one, it becomes zero before the totals are
                 // calculated.
                 if (c != u"2" && c != u"6") pAlicIVARec = vb::CStr(VM(QStringLiteral("0.00")));
             }
          << [&] {
                 CmdCargaPercepciones->hide();
                 if (proveedor) {
                     CmdCargaPercepciones->show();
                     // For suppliers the net amounts are also copied as bases, before the
                     // CalcularTotales step, so they hold the figures the window was opened with.
                     mBaseParcial = pParcial;
                     mBaseNetoGravado = pNetoGravado;
                     mBaseNetoGravado1 = pNetoGravado1;
                     mBaseNetoGravado2 = pNetoGravado2;
                     mBaseNetoGravado3 = pNetoGravado3;
                     mBaseNetoNoGravado = pNetoNoGravado;
                     ChkNoPasarACostoCaja->setChecked(false);
                     ChkNoPasarACostoCaja->show();
                 } else {
                     // Outside supplier mode the second and third tax rows appear only when their
                     // amount is not zero. Rate box, amount box and label are switched together so
                     // that no part of a row is left alone.
                     const bool iva2 = pImporteIVA2 != Currency{};
                     const bool iva3 = pImporteIVA3 != Currency{};
                     Campo(QStringLiteral("AlicIVA2"))->setVisible(iva2);
                     Campo(QStringLiteral("ImpIVA2"))->setVisible(iva2);
                     lblTotales[1]->setVisible(iva2);
                     Campo(QStringLiteral("AlicIVA3"))->setVisible(iva3);
                     Campo(QStringLiteral("ImpIVA3"))->setVisible(iva3);
                     lblTotales[2]->setVisible(iva3);
                 }
             }
          << [&] {
                 // These copies are taken in both modes and ahead of CalcularTotales(true, true).
                 // Moving them after it would make the bases depend on the result of the
                 // calculation instead of the incoming amounts.
                 mBaseParcial = pParcial;
                 mBaseServiciosSinIVA = pServiciosSinIVA;
                 mBaseRepuestosSinIVA = pRepuestosSinIVA;
                 mBaseOtrosSinIVA = pOtrosSinIVA;
                 mBaseImporteIVA = pImporteIVA;
                 mBaseImporteIVARec = pImporteIVARec;
                 mBaseImporteIVA2 = pImporteIVA2;
                 mBaseImporteIVA3 = pImporteIVA3;
                 mRecalcularIVA = true;
                 mRecalcularIVA2 = true;
             }
          << [&] { CalcularTotales(true, true); }
          << [&] {
                 lbldescServicios->setText(NombrePropio(Cfg(QStringLiteral("SolapaServicios")).trimmed()));
                 lbldescArticulos->setText(NombrePropio(Cfg(QStringLiteral("SolapaArticulos")).trimmed()));
                 LblOtrosConceptos->setText(NombrePropio(Cfg(QStringLiteral("SolapaOConceptos")).trimmed()));
             }
          << [&] {
                 pagosVisibles = !pNoHabilitarMediosDePago;
                 SSTab1->setTabVisible(kSolapaPagos, pagosVisibles);
                 // The payments tab has just been hidden, so the totals tab is selected explicitly
                 // instead of relying on whichever tab Qt would pick.
                 if (!pagosVisibles) SSTab1->setCurrentIndex(kSolapaTotales);
             }
          << [&] {
                 if (pagosVisibles) {
                     SSTab1->setCurrentIndex(kSolapaPagos);
                     if (pEsFacturaContado) {
                         Colores(lblVuelto, Qt::black, Qt::white);
                         TabOrdenPagos();
                     }
                 }
             }
          << [&] { InicializaGrids(); }
          << [&] {
                 // Called directly so that title, total and focus are set even if the tab index
                 // did not change. The number passed has no effect: SSTab1_Click ignores its
                 // parameter and reads the current tab.
                 SSTab1_Click(pagosVisibles && pEsFacturaContado ? 1 : 0);
                 pCargoMediosDePago = false;
             }
          << [&] {
                 Campo(QStringLiteral("AlicIva"))->setVisible(!pTieneTasaIVADiferencial);
                 Campo(QStringLiteral("AlicIVARec"))->setVisible(!pTieneTasaIVADiferencial);
             }
          << [&] {
                 // These amounts can be typed only for suppliers; in other cases the boxes still
                 // show their values but are read-only.
                 for (const char* c : {"ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpuestoInt", "NetoGravado", "NetoNoGravado",
                                       "PercepIVA", "PercepIb", "SubServicios", "SubArticulos", "SubOtrosConceptos"})
                     Campo(QString::fromLatin1(c))->setReadOnly(!proveedor);
             }
          << [&] {
                 // The discounts per tab need both a non-supplier document and the
                 // UsaDescuentoDiferencialPorSolapa setting. Boxes are numbered 1 to 3 while the
                 // labels start at 0, so PorcentDescuento1 goes with lblPorcDto[0].
                 const bool ver = !proveedor && mDescuentoPorSolapa;
                 for (int k = 1; k <= 3; ++k) {
                     Campo(QStringLiteral("PorcentDescuento%1").arg(k))->setVisible(ver);
                     Campo(QStringLiteral("ImpDescuento%1").arg(k))->setVisible(ver);
                     lblPorcDto[k - 1]->setVisible(ver);
                 }
             }
          << [&] {
                 // Snapshot of the box texts once the totals have been calculated. Taken earlier,
                 // it would hold what the boxes contained before CalcularTotales ran.
                 mAntPorcentDescuento = TextoCampo("PorcentDescuento");
                 mAntPorcentDescuento1 = TextoCampo("PorcentDescuento1");
                 mAntPorcentDescuento2 = TextoCampo("PorcentDescuento2");
                 mAntPorcentDescuento3 = TextoCampo("PorcentDescuento3");
                 mAntAlicIva = TextoCampo("AlicIva");
                 mAntImporteIVA = TextoCampo("ImporteIVA");
                 mAntImpIVARec = TextoCampo("ImpIVARec");
                 mAntImpIVA2 = TextoCampo("ImpIVA2");
                 mAntImpIVA3 = TextoCampo("ImpIVA3");
                 mAntImpuestoInt = TextoCampo("ImpuestoInt");
                 mAntPercepIVA = TextoCampo("PercepIVA");
                 mAntPercepIb = TextoCampo("PercepIb");
                 mAntAlicIvaRec = TextoCampo("AlicIVARec");
                 mAntAlicIVA2 = TextoCampo("AlicIVA2");
                 mAntAlicIVA3 = TextoCampo("AlicIVA3");
             }
          << [&] {
                 Campo(QStringLiteral("Parcial"))->setEnabled(proveedor);
                 if (proveedor) lblVuelto->hide();
             }
          << [&] { LBLTOTAL->setText(QStringLiteral("Total :   ") + FmtMoneda(TextoCampo("TOTAL"), 2, true)); }
          << [&] {
                 // Leaves only when both conditions fail. A cash invoice (pEsFacturaContado)
                 // therefore still gets its default payment means when the payments tab is hidden.
                 if (!pagosVisibles && !pEsFacturaContado) return;
                 MediosPagoDefault();
                 Colores(lblVuelto, Qt::black, Qt::white);
                 TabOrdenPagos();
                 // Comes after the SSTab1_Click step, which on the payments tab ends with the
                 // focus on VistaPagos; in the other order the cursor would not stay in TxtAux1.
                 TxtAux1->setFocus();
             }
          << [&] { RecalculaPercepcion(false); }
          << [&] {
                 // Lines from an order form: the window accepts itself once it takes input.
                 if (gCargaDesdeFormPedido)
                     QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
             }
          << [&] {
                 // The rate is announced, on red, only when it is above 1. A rate of exactly 1 or
                 // less gets the plain caption on cyan.
                 if (pCotizacion > Currency::DesdeEntero(1)) {
                     Label2->setText(QStringLiteral("Medios de Pago - Cotizacion Moneda: ") + vb::CStr(pCotizacion));
                     Colores(Label2, QColor(255, 0, 0), Qt::black);
                 } else {
                     Label2->setText(QStringLiteral("Medios de Pago"));
                     Colores(Label2, QColor(0, 255, 255), Qt::black);
                 }
             }
          << [&] {
                 // The setting's key ends with the program's file name, so each program name has
                 // its own value. Only a value of 1 ticks the box; an empty setting leaves it
                 // clear.
                 ChkImprimeCobranza->setChecked(
                     vb::Val(Cfg(QStringLiteral("ImprimeRecibo_") + identidad::NombreArchivoPrograma())) == 1);
             }
          << [&] { CargaMosaicos(); };
    // A focus request on the window not yet shown is no error here; anything else asks.
    precios::EjecutorConManejo(QStringLiteral("Form_Load"), [](long long numero, int& salto) {
        if (numero != vb::err::kArgumentoNoValido) return false;
        salto = 1;
        return true;
    })(pasos);
    privado_.enCarga = false;
}

// Makes Tab go from TxtAux1 straight to TxtAux2, whatever order the controls were created in.
void FrmMvVentasTotales::TabOrdenPagos() { setTabOrder(TxtAux1, TxtAux2); }

void FrmMvVentasTotales::CargaMosaicos() {
    // The ten settings are read first: only when one has a code do they decide every tile
    // (a tile without one is left without code); otherwise the tiles keep their design.
    QString valores[kMosaicos];
    // Becomes true as soon as one setting has more than blanks, and then decides between the two
    // ways of filling the tiles: from settings, or from the MA_CUENTAS table.
    bool alguno = false;
    for (int n = 0; n < kMosaicos; ++n) {
        valores[n] = Cfg(QStringLiteral("MpMasUtilizados%1").arg(n));
        alguno = alguno || !valores[n].trimmed().isEmpty();
    }
    for (int n = 0; n < kMosaicos && alguno; ++n) {
        const QString& valor = valores[n];
        if (valor.trimmed().isEmpty()) {
            LblCod[n]->setText(QString());
            continue;
        }
        // The tag holds the whole setting, and it is what ImgMP_Click later types into TxtAux1.
        // The label beside it is cut to four characters and serves only for display.
        controles::FijaTag(ImgMP[n], valor);
        LblCod[n]->setText(Utilidades::AlineaIzquierda(valor, 4));
        // Trimmed again after the length adjustment, so that no padding blanks take part in the
        // search by codigoopcional.
        const QString codigo = Utilidades::AjustaLargo(valor.trimmed(), 4).trimmed();
        LblMPDesc[n]->setText(
            gDB().DatosTabla(QStringLiteral("MA_CUENTAS"), codigo, QStringLiteral("DESCRIPCION"), QStringLiteral("codigoopcional"))
                .toString() +
            QLatin1Char(' '));
    }
    // Reached with no setting filled in, the tiles take the accounts that have a MEDIODEPAGO, in
    // order of description.
    if (alguno) return;
    QString sql = QStringLiteral("SELECT * FROM MA_CUENTAS WHERE NOT MEDIODEPAGO IS NULL AND MEDIODEPAGO <> '' ORDER BY DESCRIPCION ");
    Recordset rs;
    gDB().AbrirRecordset(sql, rs);
    int n = 0;
    while (!rs.Eof() && n < kMosaicos) {
        const QString codigo = rs.Texto(QStringLiteral("CodigoOpcional")).trimmed();
        // The tile number advances only for a row that has a code. With codes "", "A" and "B",
        // tile 0 gets "A" and tile 1 gets "B"; tiles beyond the last usable row are not touched.
        if (!codigo.isEmpty()) {
            controles::FijaTag(ImgMP[n], codigo);
            LblCod[n]->setText(Utilidades::AlineaIzquierda(codigo, 4));
            LblMPDesc[n]->setText(rs.Texto(QStringLiteral("Descripcion")).trimmed() + QStringLiteral("  "));
            ++n;
        }
        // Stands outside the condition because a row without a code must be passed over too;
        // otherwise the loop would never end on it.
        rs.MoveNext();
    }
    gDB().CierraRecordset(rs);
}

// Brings title, total and focus into line with the current tab. Each part runs in its own
// catch-all, so an error in one, such as a focus request that fails, does not stop the next ones.
void FrmMvVentasTotales::SSTab1_Click(int) {
    const auto paso = [](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
        }
    };
    paso([&] { mUsaMultiplesDescuentos = EsSI(Cfg(QStringLiteral("UsaMultiplesDescuentosCompras"))); });
    // Written first as the default; on the payments tab the converted amount may replace it
    // further down.
    paso([&] { LBLTOTAL->setText(QStringLiteral("Total :   ") + FmtMoneda(TextoCampo("TOTAL"), 2, true)); });
    paso([&] {
        if (!pEsProveedores) {
            Frame1->hide();
            Label1->hide();
        }
    });
    paso([&] {
        if (SSTab1->currentIndex() == kSolapaTotales) {
            setWindowTitle(QStringLiteral("Totales"));
            // Leaves only this lambda: the centring and focus parts below still run for the totals
            // tab.
            return;
        }
        setWindowTitle(QStringLiteral("Totales - Carga de Medios de Pago"));
        if (pCotizacion > Currency::DesdeEntero(1)) {
            // With a rate above 1 the total to collect is shown converted: a pTotal of 100 at 1.5
            // gives 150. At a rate of 1 or less pTotalCobrarComanda is not touched here.
            pTotalCobrarComanda = pTotal * pCotizacion;
            LBLTOTAL->setText(QStringLiteral("Total :   ") + FmtMoneda(pTotalCobrarComanda, 2, true));
        }
        TxtAux1->setFocus();
        MuestraVuelto();
    });
    paso([&] { Utilidades::CentraFormulario(this); });
    // Runs last and so has the final word on focus: on the payments tab it moves from TxtAux1 to
    // the grid, on any other tab to field 1.
    paso([&] {
        if (SSTab1->currentIndex() == kSolapaPagos) {
            VistaPagos->setFocus();
            if (MSFlexGrid2->Cols() > 0) MSFlexGrid2->SetCol(0);
        } else {
            TxtFields(1)->setFocus();
        }
    });
}

// Runs each time the visible window becomes active, through changeEvent. With gCpteAutomatico set
// it accepts by taking the same route as a pressed F2, which needs a variable because Form_KeyDown
// receives the code by reference.
void FrmMvVentasTotales::Form_Activate() {
    if (pTotalManual) Campo(QStringLiteral("SubArticulos"))->setFocus();
    if (gCpteAutomatico) {
        int tecla = kF2;
        Form_KeyDown(tecla, 0);
    }
}

// Handles the keys that belong to the whole window. KeyCode is also an answer to the caller: 0
// means the key is used up, any other value lets the event filter pass it on to the control.
// Errors in the actions are swallowed here.
void FrmMvVentasTotales::Form_KeyDown(int& KeyCode, int Shift) {
    const auto paso = [](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
        }
    };
    switch (KeyCode) {
        case kF2: paso([&] { cmdAceptar_Click(); }); break;
        case kEscape: paso([&] { cmdCancelar_Click(); }); break;
        case kF5: paso([&] { cmdConsultar(); }); break;
        case kEnter:
            // Enter without Shift is left unchanged, for the control that has the focus.
            if (Shift != 1) break;
            paso([&] {
                // Goes round: from the last tab it returns to 0, so with two tabs index 1 is
                // followed by 0.
                const int siguiente = SSTab1->currentIndex() < SSTab1->count() - 1 ? SSTab1->currentIndex() + 1 : 0;
                // A hidden tab is not selected: the window stays where it is.
                if (SSTab1->isTabVisible(siguiente)) SSTab1->setCurrentIndex(siguiente);
            });
            // Used up even when the next tab is hidden, so Shift+Enter never reaches the control
            // as an ordinary Enter.
            KeyCode = 0;
            break;
        default: break;
    }
}

void FrmMvVentasTotales::Command1_Click() {
    try {
        // The request is made before accepting so that it already stands while cmdAceptar_Click
        // runs. The callback may be empty, hence the test.
        if (pPideCorreo) pPideCorreo(true);
        cmdAceptar_Click();
    } catch (...) {
    }
    // Only the press that accepts asks for the mail: a refused one leaves no hidden request.
    if (result() != QDialog::Accepted && pPideCorreo) pPideCorreo(false);
}

// Printing and accepting are guarded separately: an error in the print callback does not prevent
// the acceptance that follows.
void FrmMvVentasTotales::Command2_Click() {
    try {
        if (pPresionaImprimir) pPresionaImprimir();
    } catch (...) {
    }
    try {
        cmdAceptar_Click();
    } catch (...) {
    }
}

void FrmMvVentasTotales::CmdConsulta_Click() { cmdConsultar(); }

void FrmMvVentasTotales::CmdCargaPercepciones_Click() {
    // The dialog keeps its list between showings.
    if (!privado_.percepciones) privado_.percepciones = new FrmCargaPercepciones(this);
    dlg::MostrarModal(*privado_.percepciones);
    if (!privado_.percepciones->pAcepto) return;
    QLineEdit* caja = Campo(QStringLiteral("PercepIb"));
    caja->setText(FmtMoneda(privado_.percepciones->pTotalPercepciones, -1));
    // Setting the text from code does not move the focus, so the validation of the box is called
    // explicitly. A dialog closed without accepting never gets this far and leaves PercepIb as it
    // was.
    CampoValida(caja);
}

// A tile acts as a shortcut for typing: its code is placed in TxtAux1 and an Enter is simulated,
// so the entry follows the same path as one made by hand. The range check comes first because the
// index is read from the clicked control.
void FrmMvVentasTotales::ImgMP_Click(int Index) {
    if (Index < 0 || Index >= kMosaicos) return;
    TxtAux1->setText(controles::Tag(ImgMP[Index]));
    int tecla = kEnter;
    TxtAux1_KeyPress(tecla);
}

// Raises the tile under the pointer and flattens all the others in the same pass, so at most one
// stands out.
void FrmMvVentasTotales::ImgMP_MouseMove(int Index) {
    for (int i = 0; i < kMosaicos; ++i) {
        ImgMP[i]->setFrameShape(i == Index ? QFrame::Panel : QFrame::Box);
        ImgMP[i]->setFrameShadow(i == Index ? QFrame::Raised : QFrame::Plain);
    }
}

// ---- events ----

void FrmMvVentasTotales::Show() {
    // Loads before the modal call; the showEvent it causes calls Form_Load again and returns at
    // once.
    Form_Load();
    privado_.cerrando = false;
    setResult(QDialog::Rejected);  // an earlier acceptance says nothing of this one
    pAcepto = dlg::MostrarModal(*this) == QDialog::Accepted;
}

// Sends the events of the watched controls to their handlers. Returning true keeps the event from
// the control; leaving the switch passes it to the base class and then on to the control, so focus
// handlers add to Qt's behaviour instead of replacing it.
bool FrmMvVentasTotales::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w) return QDialog::eventFilter(objeto, evento);
    const int indice = controles::Indice(w);
    auto* caja = qobject_cast<QLineEdit*>(w);
    // An index alone is not enough, since tiles carry one as well. The control must be a line edit
    // and the very one stored in campos_ at that position.
    const bool esCampo = caja && indice >= 0 && indice < kCampos && campos_[indice] == caja;
    switch (evento->type()) {
        case QEvent::KeyPress: {
            // The copy sent further down comes through this same filter. It is let through
            // untouched, or the window's action would run a second time.
            if (privado_.reenviando) break;
            auto* k = static_cast<QKeyEvent*>(evento);
            int codigo = controles::CodigoTecla(k);
            const int shift = MascaraShift(k->modifiers());
            const bool ventana = codigo == kF2 || codigo == kEscape || codigo == kF5 || (codigo == kEnter && shift == 1);
            if (ventana) {
                Form_KeyDown(codigo, shift);
                // Form_KeyDown clears the code only for Shift+Enter; F2, Escape and F5 continue to
                // the control.
                if (codigo == 0) return true;
                // Not consumed: the control gets the key as well, once.
                QKeyEvent copia(k->type(), k->key(), k->modifiers(), k->text());
                privado_.reenviando = true;
                // sendEvent delivers at once and does not take ownership, so a copy on the stack
                // is enough and the flag covers exactly this delivery. The original is then
                // withheld, as the control has had its copy.
                QCoreApplication::sendEvent(objeto, &copia);
                privado_.reenviando = false;
                return true;
            }
            if (caja == txtEdit2) {
                if (codigo == kEnter || codigo == 38 || codigo == 40) {
                    txtEdit2_KeyDown(codigo, shift);
                    return true;
                }
                break;
            }
            if (w == VistaPagos) {
                // The grid's key handler sees every key that gets here. Codes 45 and 46 end with
                // it; of the rest, those with a character code of 8 or more go to
                // MSFlexGrid2_KeyPress and not to the view, and the others keep the view's own
                // behaviour.
                MSFlexGrid2_KeyDown(codigo);
                if (codigo == 45 || codigo == 46) return true;
                const int ascii = controles::CodigoCaracter(k);
                if (ascii >= 8) {
                    MSFlexGrid2_KeyPress(ascii);
                    return true;
                }
                break;
            }
            if (esCampo) {
                TxtFields_KeyDown(indice, codigo, shift);
                // Field handlers see every key, but only these three are kept from the box; the
                // others go on so that typing works.
                if (codigo == kEnter || codigo == 38 || codigo == 40) return true;
            } else if (caja == TxtAux1 || caja == TxtAux2) {
                if (caja == TxtAux1) TxtAux1_KeyDown();
                int ascii = controles::CodigoCaracter(k);
                // Only Enter is withheld here; other characters reach the box normally.
                // Shift+Enter does not arrive, having been taken by the window branch above.
                if (ascii == kEnter) {
                    if (caja == TxtAux1) TxtAux1_KeyPress(ascii);
                    else TxtAux2_KeyPress(ascii);
                    return true;
                }
            }
            break;
        }
        case QEvent::FocusIn:
            if (esCampo) txtfields_GotFocus(indice);
            else if (caja == TxtAux1) TxtAux1_GotFocus();
            else if (caja == TxtAux2) TxtAux2_GotFocus();
            else if (caja == txtEdit2) txtEdit2_GotFocus();
            else if (w == VistaPagos) MSFlexGrid2_GotFocus();
            break;
        case QEvent::FocusOut:
            if (esCampo) txtfields_LostFocus(indice);
            else if (caja == TxtAux1 || caja == TxtAux2) pago::ColoresSinFoco(caja);
            else if (caja == txtEdit2) {
                txtEdit2_LostFocus();
                // Left for another control: accepted as with Enter, or closed leaving the cell.
                const auto razon = static_cast<QFocusEvent*>(evento)->reason();
                // The flags keep this from running while the editor is being released or is
                // already validating, since validation can itself move the focus. Only mouse and
                // Tab departures count: a loss for another reason, such as switching windows,
                // leaves the editor open, and so does going back to the grid.
                if (txtEdit2->isVisible() && !mSoltandoEditor && !mValidandoCelda &&
                    (razon == Qt::MouseFocusReason || razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason) &&
                    QApplication::focusWidget() != VistaPagos) {
                    mValidandoCelda = true;
                    CampoValida(txtEdit2);
                    mValidandoCelda = false;
                    // mErrorValidacion is read after CampoValida has run: a valid value closes the
                    // editor with true, a rejected one with false.
                    CierraEditor(!mErrorValidacion);
                }
            }
            break;
        case QEvent::MouseButtonDblClick:
            // Mouse events of a table view arrive at its viewport, not at the view, so the
            // comparison is with the viewport.
            if (w == VistaPagos->viewport()) {
                MSFlexGrid2_DblClick();
                return true;
            }
            break;
        case QEvent::MouseButtonPress: {
            const QString nombre = w->objectName();
            // Picture, code and description of a tile all respond to the press; the shared names
            // tell the kind of control and the index tells the tile.
            if (nombre == u"ImgMP" || nombre == u"LblCod" || nombre == u"LblMPDesc") {
                ImgMP_Click(indice);
                return true;
            }
            break;
        }
        case QEvent::Enter:
            if (w->objectName() == u"ImgMP") ImgMP_MouseMove(indice);
            break;
        default: break;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Receives keys that no control's filter kept, for example when the window itself has the focus.
void FrmMvVentasTotales::keyPressEvent(QKeyEvent* evento) {
    // A key handed to a control that did not take it comes back here: it was seen already.
    if (privado_.reenviando) return;
    int codigo = controles::CodigoTecla(evento);
    const int shift = MascaraShift(evento->modifiers());
    if (codigo == kF2 || codigo == kEscape || codigo == kF5 || (codigo == kEnter && shift == 1)) {
        Form_KeyDown(codigo, shift);
        // The base class is skipped on purpose for these keys: QDialog answers Escape with reject,
        // which here leads to cmdCancelar_Click and would cancel a second time.
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmMvVentasTotales::showEvent(QShowEvent* evento) {
    // Covers a window shown by a route other than Show; after Show the load is already done and
    // this returns at once.
    Form_Load();
    QDialog::showEvent(evento);
}

void FrmMvVentasTotales::changeEvent(QEvent* evento) {
    QDialog::changeEvent(evento);
    // ActivationChange is sent both on gaining and on losing activation, so isActiveWindow selects
    // the gain.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Form_Activate();
}

// QDialog's default handling of Escape and of the close button ends in reject, so leaving by those
// routes runs the same code as the cancel button.
void FrmMvVentasTotales::reject() { cmdCancelar_Click(); }
