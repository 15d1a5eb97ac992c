// The total fields: the field dispatcher's amount branches, their keys, focus colours and
// caption emphasis, and the taxed net worked back from a total typed by hand.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <iterator>

#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/Pasos.h"
#include "access/Sesion.h"
#include "lines/FlexGrid.h"
#include "payment/means/CamposDialogo.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "pricing/ManejoPasos.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "ui/textbox/Dll_Texto.h"

namespace {

// Comparisons of typed and earlier values go through this, so they compare amounts and not the way
// they were written.
Currency VM(const QString& texto) { return Utilidades::ValorMoneda(texto); }
double VD(const QString& texto) { return Utilidades::ValorDoble(texto); }
// The numeric test of the user's locale; an empty text is no number.
bool EsNumerico(const QString& texto) { return vb::IsNumeric(texto); }

// Key codes for Enter, up and down, as the key handlers receive them.
constexpr int kEnter = 13, kArriba = 38, kAbajo = 40;

// A refusal of a branch: its message, shown at the common end.
struct Rechazo {
    // Thrown by a step and caught in CampoValida's loop, which keeps it apart from run-time
    // failures: those go to the error box and may be retried.
    QString mensaje;
};


}  // namespace

// Finds the field's branch by its data field, ignoring case, and queues it as a step; the loop at
// the end runs it. A refusal sets mErrorValidacion, which callers must read after the call, and
// shows its message. A field with no branch queues nothing and passes. While mAceptando is set
// most branches only check and store, without recalculating.
void FrmMvVentasTotales::CampoValida(QLineEdit* texto) {
    if (!texto) return;
    const QString dato = controles::DataField(texto).trimmed();
    const QString t = texto->text().trimmed();
    mErrorValidacion = false;
    const auto es = [&dato](const char* nombre) { return dato.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0; };
    // Whether a general discount is in force; a change of the main VAT rate then also asks for the
    // net to be recalculated.
    const bool X = ImporteCampo("PorcentDescuento") > Currency{};
    const auto rechaza = [](const char* mensaje) { throw Rechazo{QString::fromUtf8(mensaje)}; };
    // The branch of the field; a run-time failure goes to the common error box.
    QList<std::function<bool()>> pasos;

    // Step for a VAT rate. `bandera` is that rate's recalculation flag; `escribeSiempre` stores
    // the rate even when unchanged; `principal` marks the main rate, whose run asks for the VAT to
    // be recalculated. The flags are captured by value because the step runs after this lambda has
    // returned, while the references lead to members that outlive it.
    const auto tasa = [&](QString& variable, QString& anterior, bool& bandera, bool escribeSiempre, bool principal) {
        pasos << [&, escribeSiempre, principal] {
            const double leido = vb::Val(t);
            // Both 0 and 100 are within the range.
            if (leido < 0 || leido > 100) rechaza("La Alicuota de Iva debe ser mayor a cero y menor o igual a 100");
            const bool cambio = VM(t) != VM(anterior);
            if (escribeSiempre || cambio) variable = FmtMoneda(VM(t), -1);
            // The same rate again ends here: going from 21 to 10.5 raises the flag and
            // recalculates, leaving 21 as it was does neither.
            if (!cambio) return true;
            bandera = true;
            anterior = t;
            if (!mAceptando) CalcularTotales(principal, principal && X);
            return true;
        };
    };
    // Step for a typed tax amount. `tambien`, when given, receives the same amount, which keeps
    // the withholding totals equal to the perceptions. Only a supplier document recalculates here,
    // and only when the amount differs from `anterior`, which this step reads but does not update.
    const auto importe = [&](Currency& variable, Currency* tambien, const QString& anterior, const char* mensaje) {
        pasos << [&, tambien, mensaje] {
            if (!EsNumerico(t)) rechaza(mensaje);
            variable = VM(t);
            if (tambien) *tambien = variable;
            if (pEsProveedores && !mAceptando && VM(t) != VM(anterior)) CalcularTotales(false, false);
            return true;
        };
    };
    // A sale's discount, general or of a tab, stays within the user's maximum; a whole discount
    // (100) is let through.
    const auto maximoDescuento = [&](Currency valor) {
        // With a maximum of 15, a sale's 15 passes, 20 is refused and 100 passes; zero and
        // supplier documents are not limited.
        if (!pEsProveedores && valor > Currency{} && valor != Currency::DesdeEntero(100) && valor > gMaxDto)
            throw Rechazo{QStringLiteral("* No se puede ingresar un descuento mayor al ") + vb::CStr(gMaxDto) +
                          QStringLiteral(" %")};
    };
    // Step for the discount of one tab subtotal. `base` is copied when the step is queued, so the
    // zero test uses the subtotal as it stood before any recalculation.
    const auto descuentoSolapa = [&](int k, double& variable, QString& anterior, Currency base, const char* nombre) {
        pasos << [&, k, base, nombre] {
            if (!EsNumerico(t)) rechaza("El Campo debe ser numerico");
            const double leido = vb::Val(t);
            if (leido < 0 || leido > 100) rechaza("El Porcentaje debe ser >= 0 y <= 100");
            // A percentage of a zero subtotal would discount nothing: the box goes back to zero
            // and the entry is refused. A discount of 0 on a zero subtotal passes.
            if (leido > 0 && base == Currency{}) {
                texto->setText(FmtMoneda(Currency{}, -1));
                throw Rechazo{QStringLiteral("No puede descontar %1 porque el Importe es 0.00").arg(QString::fromUtf8(nombre))};
            }
            // Refused before it is taken: a discount above the maximum never reaches the totals.
            maximoDescuento(VM(t));
            variable = VD(t);
            if (VM(t) != VM(anterior)) {
                mRecalcularIVA = mRecalcularIVARec = mRecalcularIVA2 = true;
                anterior = t;
            }
            // Runs even when the percentage is unchanged; only the VAT flags above depend on a
            // change.
            if (!mAceptando) CalcularTotales(false, false);
            return true;
        };
    };

    if (es("AlicIva")) tasa(pAlicIVA, mAntAlicIva, mRecalcularIVA, true, true);
    else if (es("ImporteIVA")) importe(pImporteIVA, nullptr, mAntImporteIVA, "El campo debe ser numerico!!!");
    else if (es("AlicIvaRec")) tasa(pAlicIVARec, mAntAlicIvaRec, mRecalcularIVARec, true, false);
    else if (es("ImpIVARec")) importe(pImporteIVARec, nullptr, mAntImpIVARec, "El campo debe ser numerico!!!");
    else if (es("AlicIva2")) tasa(pAlicIVA2, mAntAlicIVA2, mRecalcularIVA2, false, false);
    else if (es("ImpIVA2")) importe(pImporteIVA2, nullptr, mAntImpIVA2, "El campo debe ser numerico!!!");
    else if (es("AlicIva3")) tasa(pAlicIVA3, mAntAlicIVA3, mRecalcularIVA3, true, false);
    else if (es("ImpIVA3")) importe(pImporteIVA3, nullptr, mAntImpIVA3, "El campo debe ser numerico!!!");
    else if (es("ImpuestoInt")) importe(pImpuestoInterno, nullptr, mAntImpuestoInt, "El campo debe ser numerico!!!");
    else if (es("TOTAL")) {
        // A negative total is refused only when the box is open for typing; a calculated one in a
        // read-only box may be negative. The text is rewritten formatted, and CargarValores later
        // reads it into pTotal.
        pasos << [&] {
            if (!EsNumerico(t)) rechaza("Debe Ingresar un valor numérico.");
            if (!texto->isReadOnly() && VM(t) < Currency{}) rechaza("Debe ingresar un positivo.");
            texto->setText(FmtMoneda(t, -1));
            return true;
        };
    } else if (es("ImpDescuento")) {
        pasos << [&] {
            if (t.isEmpty()) return true;
            if (!EsNumerico(t)) rechaza("El Campo debe ser numerico");
            if (mAceptando) return true;
            // Compared as formatted text, so decimals that the box does not show are not taken for
            // an edit.
            if (FmtMoneda(t, -1) == FmtMoneda(pImporteDescuento, -1)) return true;
            const Currency total = ImporteCampo("TOTAL");
            // A zero total has no percentage: refused plainly instead of a division error.
            if (total == Currency{}) rechaza("El Total es cero, no se puede calcular el porcentaje de descuento");
            // The amount is turned into a percentage of the total on screen: 50 on a total of 200
            // gives 25. That goes into the percentage field, whose own branch checks the range and
            // the user's maximum and recalculates; if it refuses, mErrorValidacion stays set for
            // this call too.
            const double porcentaje = VM(t).ToDouble() * 100.0 / total.ToDouble();
            QLineEdit* caja = Campo(QStringLiteral("PorcentDescuento"));
            caja->setText(vb::CStr(VM(vb::CStr(porcentaje))));
            CampoValida(caja);
            return true;
        };
    } else if (es("PorcentDescuento")) {
        pasos << [&] {
            if (!EsNumerico(t)) rechaza("El Campo debe ser numerico");
            const double leido = vb::Val(t);
            if (leido < 0 || leido > 100) rechaza("El Porcentaje debe ser >= 0 y <= 100");
            pDescuento = VD(t);
            bool cambio = false;
            // Raises the VAT flags only on a real change of value; `cambio` later tells
            // RecalculaPercepcion whether to force its work.
            if (VM(t) != VM(mAntPorcentDescuento)) {
                mRecalcularIVA = mRecalcularIVARec = mRecalcularIVA2 = true;
                cambio = true;
                mAntPorcentDescuento = t;
            }
            const Currency valor = VM(t);
            maximoDescuento(valor);
            // A positive discount recalculates only while mRecalcularIVA is up, whether raised
            // just now or left up by an earlier change. A discount of zero or less always
            // recalculates, unless an acceptance is running.
            if (mAceptando || !(valor <= Currency{} || mRecalcularIVA)) return true;
            CalcularTotales(true, true);
            // Two runs are needed: the first gives the amounts after the discount, the perceptions
            // are worked again on them, and the second brings the new perceptions into the total.
            // A cash invoice then has its default payment lines set again from that total.
            if (!pEsProveedores && (pPercepcionIVA > Currency{} || pPercepcionIBrutos > Currency{})) {
                RecalculaPercepcion(cambio);
                CalcularTotales(true, true);
                if (pEsFacturaContado) MediosPagoDefault();
            }
            return true;
        };
    } else if (es("PorcentDescuento1")) descuentoSolapa(1, pDescuento1, mAntPorcentDescuento1, mBaseServiciosSinIVA, "Servicios");
    else if (es("PorcentDescuento2")) descuentoSolapa(2, pDescuento2, mAntPorcentDescuento2, mBaseRepuestosSinIVA, "Articulos");
    else if (es("PorcentDescuento3"))
        descuentoSolapa(3, pDescuento3, mAntPorcentDescuento3, mBaseOtrosSinIVA, "Otros Conceptos");
    else if (es("NetoGravado") || es("NetoNoGravado")) {
        pasos << [&] {
            if (!EsNumerico(t)) rechaza("El Campo debe ser numerico");
            // Typed nets matter only when they no longer add up to the subtotal. With subtotal
            // 100, 80 taxed plus 20 untaxed and no internal tax agree and nothing happens; 90 plus
            // 20 differ, and the typed value is taken.
            const bool difiere = ImporteCampo("SubTotal") !=
                                 ImporteCampo("NetoGravado").Mas(ImporteCampo("NetoNoGravado")).Mas(ImporteCampo("ImpuestoInt"));
            if (!difiere || texto->isReadOnly()) return true;
            if (es("NetoGravado")) {
                // The stored net is formatted before comparing, since the box shows it that way;
                // otherwise hidden decimals would count as an edit.
                if (VM(t) != VM(FmtMoneda(pNetoGravado, -1))) {
                    mRecalcularIVA = mRecalcularIVARec = mRecalcularIVA2 = true;
                    // The base changes together with the value, because later calculations start
                    // from the base; the second and third nets are fixed as bases at the same
                    // time.
                    pNetoGravado = mBaseNetoGravado = VM(t);
                    mBaseNetoGravado2 = pNetoGravado2;
                    mBaseNetoGravado3 = pNetoGravado3;
                }
                CalcularTotales(false, false);
            } else {
                if (VM(t) != pNetoNoGravado) mRecalcularIVA = mRecalcularIVARec = mRecalcularIVA2 = true;
                pNetoNoGravado = mBaseNetoNoGravado = VM(t);
                if (!mAceptando) CalcularTotales(false, false);
            }
            return true;
        };
    } else if (es("Parcial")) {
        pasos << [&] {
            // A disabled box is passed without reading it, so whatever text it holds cannot be
            // refused.
            if (!texto->isEnabled()) return true;
            if (!EsNumerico(t)) rechaza("El Campo debe ser numerico");
            if (VM(t) != pParcial) mRecalcularIVA = mRecalcularIVARec = mRecalcularIVA2 = true;
            pParcial = mBaseParcial = VM(t);
            if (!mAceptando) CalcularTotales(false, false);
            return true;
        };
    } else if (es("PercepIVA")) importe(pPercepcionIVA, &mTotalRetIVA, mAntPercepIVA, "El Campo debe ser numerico");
    else if (es("PercepIB")) importe(pPercepcionIBrutos, &mTotalRetIB, mAntPercepIb, "El Campo debe ser numerico");
    else if (dato.startsWith(QLatin1String("MP_"), Qt::CaseInsensitive)) {
        // Payment columns report a refusal as a returned message; throwing it here gives it the
        // same ending as the other branches.
        pasos << [&] {
            const QString m = CampoValidaPago(texto, dato, t);
            if (!m.isEmpty()) throw Rechazo{m};
            return true;
        };
    } else if (dato.startsWith(QLatin1String("PorcMDescuento"), Qt::CaseInsensitive) && dato.size() == 15 &&
               dato.at(14) >= u'1' && dato.at(14) <= u'5') {
        pasos << [&] {
            if (!EsNumerico(t)) rechaza("El Campo debe ser numerico");
            // "PorcMDescuento" has 14 letters, so position 14 holds the digit: "PorcMDescuento3"
            // sets the third discount. The name test above admits only 1 to 5.
            PorcMDescuento(dato.at(14).digitValue()) = VD(t);
            if (!mAceptando) CalcularTotales(true, false);
            return true;
        };
    } else if (es("SubServicios") || es("SubArticulos") || es("SubOtrosConceptos")) {
        pasos << [&] {
            // Only a supplier document takes these subtotals from the box; on a sale the typed
            // text changes nothing here.
            if (!pEsProveedores) return true;
            (es("SubServicios") ? pServiciosSinIVA : es("SubArticulos") ? pRepuestosSinIVA : pOtrosSinIVA) = VM(t);
            return true;
        };
    }

    QString mensaje;
    // The index moves only after success or a decision to go on. After a run-time failure, Salir
    // ends the loop, Seguir passes to the next step, and any other answer runs the same step
    // again.
    for (int i = 0; i < pasos.size();) {
        try {
            if (!pasos[i]()) break;
            ++i;
        } catch (const Rechazo& r) {
            mensaje = r.mensaje;
            mErrorValidacion = true;
            break;
        } catch (...) {
            const DecisionPaso d =
                DecisionDeRespuesta(gDB().TratamientoErrores(precios::ErrorDeExcepcion(std::current_exception()), 18, QStringLiteral("CampoValida")));
            if (d == DecisionPaso::Salir) break;
            if (d == DecisionPaso::Seguir) ++i;
        }
    }
    if (!mensaje.isEmpty()) dlg::MsgBox(mensaje, dlg::vbCritical, QStringLiteral("Aviso al operador!!"));
}

void FrmMvVentasTotales::TxtFields_KeyDown(int Index, int& KeyCode, int) {
    if (!gTexto().ClsValidar(KeyCode)) return;
    QLineEdit* caja = TxtFields(Index);
    if (!caja) return;
    CampoValida(caja);
    // The focus moves on only from an accepted field. An editable PercepIb jumps to the total and
    // the total to the accept button; elsewhere the up and down keys keep their direction and any
    // other accepted key acts as Enter.
    if (!mErrorValidacion) {
        const QString dato = controles::DataField(caja);
        if (dato.compare(QLatin1String("PercepIb"), Qt::CaseInsensitive) == 0 && !caja->isReadOnly())
            Campo(QStringLiteral("TOTAL"))->setFocus();
        else if (dato.compare(QLatin1String("TOTAL"), Qt::CaseInsensitive) == 0)
            CmdAceptar->setFocus();
        else
            pago::MueveFoco(caja, KeyCode == kArriba ? Qt::Key_Up : KeyCode == kAbajo ? Qt::Key_Down : Qt::Key_Return);
    }
    // A total typed by hand: the taxed net is what is left of it after taxes and untaxed amounts.
    if (Index == IndiceCampo(QStringLiteral("TOTAL")) && !caja->isReadOnly()) {
        // A typed total of 121 with 21 of VAT and nothing else leaves a net of 100. If the taxes
        // exceed the total, the net stops at zero. Only the field's text is written here;
        // pNetoGravado takes it when the fields are next read.
        Currency neto = VM(caja->text());
        for (const char* c : {"PercepIb", "PercepIVA", "ImpuestoInt", "ImpIVA3", "ImpIVA2", "ImpIVARec", "ImporteIVA",
                              "NetoNoGravado"})
            neto = neto.Menos(ImporteCampo(c));
        if (neto < Currency{}) neto = Currency{};
        EscribeCampo("NetoGravado", FmtMoneda(neto, -1));
    }
}

void FrmMvVentasTotales::txtfields_GotFocus(int Index) {
    QLineEdit* caja = TxtFields(Index);
    if (!caja) return;
    // Never cleared when the focus leaves, so cmdAceptar_Click can still tell that the discount
    // amount was the last field edited.
    mIndiceCampoActual = Index;
    pago::ColoresDeFoco(caja);
    const int largo = caja->text().trimmed().size();
    if (largo > 0) caja->setSelection(0, largo);
    Resalta(Index, true);
}

void FrmMvVentasTotales::txtfields_LostFocus(int Index) {
    QLineEdit* caja = TxtFields(Index);
    if (!caja) return;
    const QString dato = controles::DataField(caja);
    // The three tab subtotals and the total go back to pale yellow, the rest to white. These names
    // are compared with their exact case, unlike in CampoValida.
    const bool amarillo = dato == u"SubServicios" || dato == u"SubArticulos" || dato == u"SubOtrosConceptos" || dato == u"TOTAL";
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, amarillo ? QColor(255, 255, 192) : QColor(Qt::white));
    p.setColor(QPalette::Text, Qt::black);
    caja->setPalette(p);
    Resalta(Index, false);
}

// More than a change of looks: called when a field gains and when it loses the focus, it also
// takes typed values into the calculation. It does nothing during an acceptance, so focus moves
// then cannot alter the totals.
void FrmMvVentasTotales::Resalta(int lIndex, bool Resaltado) {
    if (mAceptando) return;
    if (lIndex < 0 || lIndex > 36) return;
    // The fields whose row caption follows the focus; the rates, the general discount, the total
    // and the cascaded discounts leave theirs alone.
    static constexpr int kConRotulo[] = {0, 4, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 28, 29, 30, 31, 32, 33, 34, 36};
    // Leaving here also skips the value handling below, so a field that must feed it has to be in
    // this list; the indices 14 to 16 and 29 to 34 tested there all are.
    if (std::find(std::begin(kConRotulo), std::end(kConRotulo), lIndex) == std::end(kConRotulo)) return;
    if (QLabel* r = rotulos_[lIndex]) {
        QFont f = r->font();
        f.setBold(Resaltado);
        r->setFont(f);
        QPalette p = r->palette();
        p.setColor(QPalette::WindowText, Resaltado ? QColor(0, 0, 255) : QColor(Qt::black));
        r->setPalette(p);
    }
    const QString dato = controles::DataField(TxtFields(lIndex));
    const auto es = [&dato](const char* nombre) { return dato.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0; };
    // A supplier document takes the nets as typed, as the base every later run starts from.
    if (pEsProveedores) {
        if (es("NetoGravado")) pNetoGravado = mBaseNetoGravado = ImporteCampo("NetoGravado");
        if (es("NetoNoGravado")) pNetoNoGravado = mBaseNetoNoGravado = ImporteCampo("NetoNoGravado");
    }
    // Totals typed by hand: the tab subtotals and their discounts as typed make the partial and
    // the taxed net, and the total is open to be typed.
    const bool solapa = (lIndex >= 14 && lIndex <= 16) || (lIndex >= 29 && lIndex <= 34);
    if (solapa && pTotalManual) {
        // An editable total is also what lets TxtFields_KeyDown work the net back from it.
        Campo(QStringLiteral("total"))->setReadOnly(false);
        pDescuento1 = ImporteCampo("PorcentDescuento1").ToDouble();
        pDescuento2 = ImporteCampo("PorcentDescuento2").ToDouble();
        pDescuento3 = ImporteCampo("PorcentDescuento3").ToDouble();
        mBaseServiciosSinIVA = ImporteCampo("SubServicios");
        mBaseRepuestosSinIVA = ImporteCampo("SubArticulos");
        mBaseOtrosSinIVA = ImporteCampo("SubOtrosConceptos");
        // Subtotals of 100, 50 and 0 make a partial of 150, which is also the starting net; the
        // discounts just read are left to the calculation run below. Value and base are set
        // together so that later runs start from the typed figures.
        pParcial = mBaseParcial = mBaseServiciosSinIVA.Mas(mBaseRepuestosSinIVA).Mas(mBaseOtrosSinIVA);
        EscribeCampo("parcial", vb::CStr(pParcial));
        pNetoGravado = pParcial;
        EscribeCampo("NetoGravado", vb::CStr(pNetoGravado));
        CalcularTotales(false, false);
    }
}

void FrmMvVentasTotales::TxtAux1_GotFocus() {
    pago::ColoresDeFoco(TxtAux1);
    QPalette p = TxtAux2->palette();
    p.setColor(QPalette::Base, Qt::white);
    TxtAux2->setPalette(p);
    // The quick boxes work on the last line, so the grid's current cell is moved to its code
    // column before the box is bound to it.
    if (MSFlexGrid2->Rows() > 0) {
        MSFlexGrid2->SetRow(MSFlexGrid2->Rows() - 1);
        MSFlexGrid2->SetCol(0);
    }
    TextPropiedades(TxtAux1, 0);
    // Selected once bound: setting a box's length clears its selection, so a code typed over
    // the proposed one replaces it.
    const int largo = TxtAux1->text().trimmed().size();
    if (largo > 0) TxtAux1->setSelection(0, largo);
    mEditorActual = TxtAux1;
}

void FrmMvVentasTotales::txtEdit2_LostFocus() { pago::ColoresSinFoco(txtEdit2); }

void FrmMvVentasTotales::MSFlexGrid2_EnterCell() {
    // Entering a cell makes the grid's own editor the current one again, after a quick box may
    // have taken that place, and binds it to the new column, so a later validation finds the right
    // branch.
    mEditorActual = txtEdit2;
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
}
