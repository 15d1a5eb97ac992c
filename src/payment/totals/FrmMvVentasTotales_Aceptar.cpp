// Accepting and cancelling the window, the quick code and amount boxes, and the dispatcher's
// payment-line branches.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "ledger/posting/ModAsientos.h"
#include "lines/FlexGrid.h"
#include "payment/means/CamposDialogo.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/terminal/ModPagoPoint.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "routines/ModMediosDePago.h"
#include "routines/ModTablas.h"

namespace {

Currency VM(const QString& texto) { return Utilidades::ValorMoneda(texto); }

// Key code of Enter; code that runs a box's key handler itself passes it in a variable, as the
// handlers take the key by reference.
constexpr int kEnter = 13;

}  // namespace

// ---- acceptance ----

bool FrmMvVentasTotales::CalculaNetosPorAlicuota() const {
    // Adds the four rate texts: a zero sum with taxed net present refuses the document, unless
    // gCondIvaEmpresa is 5 or 7. With net 100 and all rates 0 it returns false; a single rate of
    // 21, or a net of 0, makes it true.
    Currency tasas;
    for (const char* c : {"AlicIva", "AlicIVARec", "AlicIVA2", "AlicIVA3"}) tasas = tasas.Mas(ImporteCampo(c));
    return !(tasas == Currency{} && ImporteCampo("NetoGravado") != Currency{} && gCondIvaEmpresa != 5 &&
             gCondIvaEmpresa != 7);
}

// Starts at row 1, so row 0 is never examined. Only the code counts: a line with a code and no
// amount still makes this true, and an empty last line does not.
bool FrmMvVentasTotales::CargoMediosDePago() const {
    for (int i = 1; i < MSFlexGrid2->Rows(); ++i)
        if (!MSFlexGrid2->TextMatrix(i, colmp::Cuenta).trimmed().isEmpty()) return true;
    return false;
}

void FrmMvVentasTotales::cmdAceptar_Click() {
    // Done before mAceptando is set, because CampoValida skips the recalculation while that flag
    // is up. A discount amount is converted to a percentage only when its field was the last to
    // take the focus; otherwise the percentage rules.
    if (!pEsProveedores) {
        CampoValida(Campo(QStringLiteral("PorcentDescuento")));
        if (mIndiceCampoActual == IndiceCampo(QStringLiteral("ImpDescuento")))
            CampoValida(Campo(QStringLiteral("ImpDescuento")));
    }
    mAceptando = true;
    // Every stop of an acceptance leaves the window editing again: later changes recalculate.
    if (!CalculaNetosPorAlicuota()) {
        mAceptando = false;
        dlg::MsgBox(QStringLiteral("Datos no válidos, no puede haber neto gravado sin alícuotas de iva"), dlg::vbInformation,
                    QStringLiteral("Aviso al Usuario"));
        return;
    }
    // True means duplicated payment means were found, so the acceptance ends here with the window
    // open.
    if (ObtieneTotales()) {
        mAceptando = false;
        return;
    }
    // Nothing collected yet: a code still waiting in the quick boxes is entered as if Enter had
    // been pressed. TxtAux1_KeyPress may already have run the amount box for an '@' line; once
    // accepted, that box is empty, and the test on its text keeps the amount from being entered
    // twice.
    if (VM(TxtTotCobrado->text()) == Currency{}) {
        if (ObtieneTotales()) {
            mAceptando = false;
            return;
        }
        if (!TxtAux1->text().isEmpty()) {
            int tecla = kEnter;
            TxtAux1_KeyPress(tecla);
            if (!TxtAux2->text().isEmpty()) {
                tecla = kEnter;
                TxtAux2_KeyPress(tecla);
            }
        }
    }
    Aceptar();
}

// Each CampoValida call resets mErrorValidacion, so the loops test it before going on: the first
// refusal stops everything and is the one reported. Fields whose name has no branch there simply
// pass.
bool FrmMvVentasTotales::DatosValidos() {
    mErrorValidacion = false;
    for (int i = 0; i < kCampos && !mErrorValidacion; ++i) CampoValida(campos_[i]);
    FlexGrid* g = MSFlexGrid2;
    for (int r = 1; r < g->Rows() && !mErrorValidacion; ++r) {
        g->SetRow(r);
        g->SetCol(colmp::Cuenta);
        // Empty lines are normal: TxtAux2_KeyPress leaves one at the end after each accepted
        // payment.
        if (g->TextMatrix(r, colmp::Cuenta).isEmpty()) continue;
        for (int col : {colmp::Cuenta, colmp::Numero, colmp::Importe, colmp::Vencimiento}) {
            // CampoValida picks its branch by the editor's data field, so the one editor is bound
            // again for each column before its text is set.
            TextPropiedades(txtEdit2, col);
            const QString celda = g->TextMatrix(r, col);
            txtEdit2->setText(col == colmp::Importe ? vb::CStr(VM(celda)) : celda);
            CampoValida(txtEdit2);
            if (mErrorValidacion) break;
        }
    }
    return !mErrorValidacion;
}

// Copies the field texts into the public values, so it has to follow DatosValidos, whose branches
// may still rewrite them. The second and third VAT rates and amounts are not read here; their
// branches in CampoValida store them.
void FrmMvVentasTotales::CargarValores() {
    pParcial = ImporteCampo("Parcial");
    pDescuento = Utilidades::ValorDoble(TextoCampo("PorcentDescuento"));
    pDescuento1 = Utilidades::ValorDoble(TextoCampo("PorcentDescuento1"));
    pDescuento2 = Utilidades::ValorDoble(TextoCampo("PorcentDescuento2"));
    pDescuento3 = Utilidades::ValorDoble(TextoCampo("PorcentDescuento3"));
    pImporteDescuento = ImporteCampo("ImpDescuento");
    pImporteDescuento1 = ImporteCampo("ImpDescuento1");
    pImporteDescuento2 = ImporteCampo("ImpDescuento2");
    pImporteDescuento3 = ImporteCampo("ImpDescuento3");
    pSubtotal = ImporteCampo("SubTOTAL");
    pAlicIVA = TextoCampo("AlicIva");
    pAlicIVARec = TextoCampo("AlicIVARec");
    pImporteIVA = ImporteCampo("ImporteIVA");
    pImporteIVARec = ImporteCampo("ImpIVARec");
    pPercepcionIVA = ImporteCampo("PercepIVA");
    pPercepcionIBrutos = ImporteCampo("PercepIb");
    pImpuestoInterno = ImporteCampo("ImpuestoInt");
    pNetoGravado = ImporteCampo("NetoGravado");
    pNetoNoGravado = ImporteCampo("NetoNoGravado");
    pTotal = ImporteCampo("TOTAL");
}

void FrmMvVentasTotales::Aceptar() {
    // Terminal lines not charged yet (their observation holds no outcome) are charged now.
    FlexGrid* g = MSFlexGrid2;
    for (int i = 1; i < g->Rows(); ++i) {
        // A line with two or more characters of observation counts as already charged, so a
        // repeated acceptance passes over it instead of charging it again.
        if (!EsMedioPagoPoint(g->TextMatrix(i, colmp::Cuenta).trimmed()) ||
            g->TextMatrix(i, colmp::Observaciones).trimmed().size() >= 2)
            continue;
        if (!ProcesarPagoPointFila(i)) {
            mAceptando = false;
            dlg::MsgBox(QStringLiteral("El pago con Mercado Pago Point no fue aprobado o fue cancelado."), dlg::vbInformation,
                        QStringLiteral("Atencion"));
            mErrorValidacion = true;
            return;
        }
        // The charge ran the whole acceptance itself.
        if (pAcepto) return;
    }
    ObtieneTotales();
    // Keeps the print-receipt choice as 1 or 0 under a key that carries the program's file name.
    GrabaDfg(QStringLiteral("ImprimeRecibo_") + identidad::NombreArchivoPrograma(), ChkImprimeCobranza->isChecked() ? 1 : 0,
             QString(), false, QStringLiteral("DATOS"), true, false);
    if (!DatosValidos()) {
        mAceptando = false;
        return;
    }
    CargarValores();
    pImprimirRecibo = ChkImprimeCobranza->isChecked();
    pAcepto = true;
    // Lowered before the surcharge is handled: the discount branch run below returns without
    // recalculating while this flag is true.
    mAceptando = false;
    pCargoMediosDePago = CargoMediosDePago();
    const Currency recargo = VM(TxtImporteRecargo->text());
    if (pCargoMediosDePago && recargo > Currency{}) {
        // The surcharge joins the debits before the recalculation, which takes its starting figure
        // from that box: debits 1000 and surcharge 50 give 1050. Emptying the surcharge box keeps
        // a second acceptance from adding it again.
        if (pAgregoRecargo) pAgregoRecargo(recargo);
        TxtTotDebitos->setText(vb::CStr(VM(TxtTotDebitos->text()).Mas(recargo)));
        TxtImporteRecargo->setText(QString());
        // Makes a discount of, say, 10 look changed, which raises the VAT flags and forces the
        // run. A discount of 0 recalculates anyway. The taxed net is then read again, as
        // CargarValores copied it before the surcharge.
        mAntPorcentDescuento = QStringLiteral("0");
        CampoValida(Campo(QStringLiteral("PorcentDescuento")));
        pNetoGravado = ImporteCampo("NetoGravado");
    }
    // Accepted from the totals tab or without payment means: no receipt, and the granted discounts
    // and withholding totals go to zero. If the payments tab is visible, the first two such
    // attempts only switch to it and stay open; the third closes the window. With that tab hidden
    // it closes at once.
    if (SSTab1->currentIndex() == kSolapaTotales || !CargoMediosDePago()) {
        pImprimirRecibo = false;
        mTotalDescuentosAceptados = Currency{};
        mTotalRetGan = mTotalRetIB = mTotalRetIVA = Currency{};
        if (SSTab1->isTabVisible(kSolapaPagos)) {
            SSTab1->setCurrentIndex(kSolapaPagos);
            if (++mIntentosAceptar < 3) return;
        }
    }
    done(QDialog::Accepted);
}

void FrmMvVentasTotales::cmdCancelar_Click() {
    mAceptando = false;
    pImprimirRecibo = false;
    pAcepto = false;
    // There is no refund of a charge: the operator is told to void it with the provider.
    for (const CobroAprobado& c : std::as_const(mCobrosAprobados)) {
        const QString texto = QStringLiteral("El pago con Mercado Pago Point ya fue aprobado (Pago ") + c.pagoId +
                              QStringLiteral(", $ ") + FmtMoneda(c.importe, 2, true) +
                              QStringLiteral("). Anúlelo desde Mercado Pago.");
        // A failure while showing or recording one charge must not stop the notices of the others,
        // nor the closing.
        try {
            dlg::MsgBox(texto, dlg::vbExclamation, QStringLiteral("Atencion"));
            RegistraEventoPoint(pTipoCpte, ObtieneNumeroCpteDestino(), texto, c.codigoMedio, true);
        } catch (...) {
        }
    }
    mCobrosAprobados.clear();
    // The base class is called by name: this window's own reject() acts as Cancelar, so calling it
    // would lead back here.
    QDialog::reject();
}

// ---- quick code and amount boxes ----

void FrmMvVentasTotales::TxtAux1_KeyPress(int& KeyAscii) {
    if (KeyAscii != kEnter) return;
    const QString codigo = TxtAux1->text().trimmed();
    if (codigo.isEmpty() || codigo.size() > 10) return;
    FlexGrid* g = MSFlexGrid2;
    // The last line is reused while its code is empty; otherwise one is added. With 3 rows and row
    // 2 empty, the code goes into row 2; with row 2 filled, the grid grows to 4 rows and the code
    // goes into row 3.
    if (g->Rows() < 2 || !g->TextMatrix(g->Rows() - 1, colmp::Cuenta).isEmpty()) g->SetRows(g->Rows() + 1);
    const int fila = g->Rows() - 1;
    g->SetRow(fila);
    g->SetCol(colmp::Cuenta);
    TextPropiedades(TxtAux1, colmp::Cuenta);
    mEditorActual = TxtAux1;
    CampoValida(TxtAux1);
    if (mErrorValidacion) {
        // A refused code leaves the cell empty, so the next try reuses this line.
        g->SetTextMatrix(fila, colmp::Cuenta, QString());
        return;
    }
    g->SetTextMatrix(fila, colmp::Cuenta, Utilidades::AjustaLargo(codigo, 4));
    LblDescAux->setText(g->TextMatrix(fila, colmp::Descripcion));
    TxtAux2->setFocus();
    // An observation starting with '@' needs no stop at the amount box: its Enter is run at once.
    if (g->TextMatrix(fila, colmp::Observaciones).startsWith(QLatin1Char('@'))) {
        int tecla = kEnter;
        TxtAux2_KeyPress(tecla);
    }
}

void FrmMvVentasTotales::TxtAux2_KeyPress(int& KeyAscii) {
    if (KeyAscii != kEnter) return;
    // With debits and surcharge adding up to zero there is nothing to collect, so Enter goes
    // straight to the acceptance.
    if (VM(TxtTotDebitos->text()).Mas(VM(TxtImporteRecargo->text())) == Currency{}) {
        Aceptar();
        return;
    }
    FlexGrid* g = MSFlexGrid2;
    const int fila = g->Rows() - 1;
    g->SetRow(fila);
    g->SetCol(colmp::Importe);
    TextPropiedades(TxtAux2, colmp::Importe);
    mEditorActual = TxtAux2;
    if (VM(TxtAux2->text()) > Currency{}) g->SetTextMatrix(fila, colmp::Importe, TxtAux2->text());
    // Zero, negative or empty amounts are the validation's to judge.
    CampoValida(TxtAux2);
    if (mErrorValidacion) return;
    MediosPagoDefault();
    // The new empty line is where TxtAux1_KeyPress puts the next code; it is added only after the
    // amount was accepted, so a refusal keeps working on the same line.
    g->SetRows(g->Rows() + 1);
    g->SetRow(g->Rows() - 1);
    TxtAux1->setFocus();
    TxtAux1->clear();
    TxtAux2->clear();
    LblDescAux->clear();
}

void FrmMvVentasTotales::TxtAux1_KeyDown() {
    // A code longer than any short code (only a tile can put one there) is not shown.
    if (TxtAux1->text().trimmed().size() <= 10) return;
    // White on white hides the text without changing it, so the code can still be validated.
    QPalette p = TxtAux1->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    TxtAux1->setPalette(p);
}

void FrmMvVentasTotales::TxtAux2_GotFocus() {
    pago::ColoresDeFoco(TxtAux2);
    TxtAux2->setSelection(0, int(TxtAux2->text().trimmed().size()));
    QPalette p = TxtAux1->palette();
    p.setColor(QPalette::Base, Qt::white);
    TxtAux1->setPalette(p);
    // No amount without a code.
    if (TxtAux1->text().trimmed().isEmpty()) TxtAux1->setFocus();
}
