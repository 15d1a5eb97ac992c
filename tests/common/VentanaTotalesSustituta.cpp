/*
 * Builds a totals dialog by hand and fills it from the p... values its caller has set beforehand.
 * Show runs ObtieneTotales, which derives the subtotal and total and calls Muestra to write them
 * out, then opens the dialog modally and keeps the answer in pAcepto. Afterwards the caller reads
 * the payment boxes as text through the accessors. Widgets are found by name at run time: value
 * labels by their caption, in valores_, and field boxes by upper-cased field name, in campos_.
 */
#include "common/VentanaTotalesSustituta.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "lines/FlexGrid.h"

#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModFormatos.h"

namespace {
// Paired by index with kTitulosCampos; the constructor's loop runs over exactly five, so a new
// field needs both lists and that bound changed.
const char* const kCampos[] = {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"};
const char* const kTitulosCampos[] = {"% Descuento", "Importe Descuento", "Alícuota IVA", "Alícuota IVA Rec.",
                                      "Alícuota IVA 2"};
// Each text is both the caption on screen and the key Muestra looks up. Rename one here and its
// call there must follow, because a key that is not found yields a null label that is then
// dereferenced.
const char* const kValores[] = {"Subtotal", "Neto Gravado", "Neto No Gravado", "IVA", "IVA 2", "IVA 3", "IVA Rec.",
                                "Imp. Internos", "ITC", "Percepción IVA", "Percepción IIBB", "Total"};
}  // namespace

// The widgets are parented to the dialog or its groups, so Qt deletes them with it and the stored
// pointers need no cleanup.
VentanaTotalesSustituta::VentanaTotalesSustituta(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("VentanaTotalesSustituta"));
    setWindowTitle(QStringLiteral("Totales"));
    auto* raiz = new QVBoxLayout(this);
    auto* grupoTotales = new QGroupBox(QStringLiteral("Totales del comprobante"), this);
    auto* grilla = new QGridLayout(grupoTotales);
    int i = 0;
    for (const char* v : kValores) {
        auto* etiqueta = new QLabel(QString::fromUtf8(v), grupoTotales);
        auto* valor = new QLabel(grupoTotales);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setMinimumWidth(110);
        valor->setFrameShape(QFrame::StyledPanel);
        // Two caption and value pairs share a row. "IVA 3" has i = 5, so it lands in row 2, with
        // its caption in column 2 and its value in column 3.
        grilla->addWidget(etiqueta, i / 2, (i % 2) * 2);
        grilla->addWidget(valor, i / 2, (i % 2) * 2 + 1);
        valores_.insert(QString::fromUtf8(v), valor);
        ++i;
    }
    raiz->addWidget(grupoTotales);
    auto* grupoCampos = new QGroupBox(QStringLiteral("Descuentos y alícuotas"), this);
    auto* form = new QFormLayout(grupoCampos);
    for (int k = 0; k < 5; ++k) {
        auto* caja = new QLineEdit(grupoCampos);
        caja->setObjectName(QString::fromLatin1(kCampos[k]));
        form->addRow(QString::fromUtf8(kTitulosCampos[k]), caja);
        // The key is upper-cased to match TxtFields, while the object name keeps its spelling for
        // findChild.
        campos_.insert(QString::fromLatin1(kCampos[k]).toUpper(), caja);
    }
    raiz->addWidget(grupoCampos);
    auto* grupoPago = new QGroupBox(QStringLiteral("Pago"), this);
    auto* formPago = new QFormLayout(grupoPago);
    // Makes one payment box, named so that it can also be found by object name, and adds its row.
    // The boxes start empty, which ObtieneTotales relies on for the collected amount.
    const auto caja = [&](const char* nombre, const char* titulo) {
        auto* c = new QLineEdit(grupoPago);
        c->setObjectName(QString::fromLatin1(nombre));
        formPago->addRow(QString::fromUtf8(titulo), c);
        return c;
    };
    txtDebitos_ = caja("TxtTot_Debitos", "Débitos");
    txtCobrado_ = caja("TxtTot_Cobrado", "Cobrado");
    txtCreditos_ = caja("TxtTot_Creditos", "Créditos");
    txtDescuentos_ = caja("TxtTot_Descuentos", "Descuentos");
    txtAnticipo_ = caja("TxtAnticipo", "Anticipo");
    raiz->addWidget(grupoPago);
    chkNoPasarACosto_ = new QCheckBox(QStringLiteral("No pasar a costo"), this);
    chkNoPasarACosto_->setObjectName(QStringLiteral("ChkNoPasarACosto"));
    // Hidden, so a user cannot tick it; ChkNoPasarACosto answers "0" unless code checks the box.
    chkNoPasarACosto_->hide();
    auto* botones = new QDialogButtonBox(this);
    botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    raiz->addWidget(botones);
}

// Adds up the amounts as they were handed over and ignores its argument. With a taxed net of 100,
// VAT of 21 and a gross income perception of 3, the total is 124. pDescuento takes no part in the
// sum, it is only shown, and typing in the discount or rate boxes recalculates nothing.
void VentanaTotalesSustituta::ObtieneTotales(bool) {
    pSubtotal = pParcial;
    pTotal = pNetoGravado.Mas(pNetoNoGravado)
                 .Mas(pImporteIVA)
                 .Mas(pImporteIVA2)
                 .Mas(pImporteIVA3)
                 .Mas(pImporteIVARec)
                 .Mas(pImpuestoInterno)
                 .Mas(pimpuestoITC)
                 .Mas(pPercepcionIVA)
                 .Mas(pPercepcionIBrutos);
    txtDebitos_->setText(FmtMoneda(pTotal, -1));
    // The debits are overwritten on each call, but the collected amount is filled in only while
    // empty, so what was typed survives. If 100 was entered against a total of 124, the next call
    // leaves 100. An amount filled in by an earlier call stays too, even when the total has
    // changed.
    if (txtCobrado_->text().isEmpty()) txtCobrado_->setText(FmtMoneda(pTotal, -1));
    Muestra();
}

void VentanaTotalesSustituta::Muestra() {
    const auto pon = [this](const char* clave, const QString& t) { valores_.value(QString::fromUtf8(clave))->setText(t); };
    pon("Subtotal", FmtMoneda(pSubtotal, -1));
    pon("Neto Gravado", FmtMoneda(pNetoGravado, -1));
    pon("Neto No Gravado", FmtMoneda(pNetoNoGravado, -1));
    // The VAT label carries the rate as well: a pAlicIVA of "21" ends the text with "(21 %)".
    pon("IVA", FmtMoneda(pImporteIVA, -1) + QStringLiteral("  (") + pAlicIVA + QStringLiteral(" %)"));
    pon("IVA 2", FmtMoneda(pImporteIVA2, -1));
    pon("IVA 3", FmtMoneda(pImporteIVA3, -1));
    pon("IVA Rec.", FmtMoneda(pImporteIVARec, -1));
    pon("Imp. Internos", FmtMoneda(pImpuestoInterno, -1));
    pon("ITC", FmtMoneda(pimpuestoITC, -1));
    pon("Percepción IVA", FmtMoneda(pPercepcionIVA, -1));
    pon("Percepción IIBB", FmtMoneda(pPercepcionIBrutos, -1));
    pon("Total", FmtMoneda(pTotal, -1));
    // These three boxes are rewritten on each call, replacing whatever was typed in them.
    // ImpDescuento and AlicIvaRec are left alone.
    TxtFields(QStringLiteral("AlicIva"))->setText(pAlicIVA);
    TxtFields(QStringLiteral("AlicIva2"))->setText(pAlicIVA2);
    TxtFields(QStringLiteral("PorcentDescuento"))->setText(FmtMoneda(QString::number(pDescuento), -1));
}

void VentanaTotalesSustituta::Show() {
    ObtieneTotales(false);
    // Cancelling gives a result other than Accepted, so pAcepto also loses a true left by an
    // earlier Show.
    pAcepto = dlg::MostrarModal(*this) == QDialog::Accepted;
}

QString VentanaTotalesSustituta::ChkNoPasarACosto() const {
    return chkNoPasarACosto_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
QString VentanaTotalesSustituta::TxtTot_Debitos() const { return txtDebitos_->text(); }
QString VentanaTotalesSustituta::TxtTot_Cobrado() const { return txtCobrado_->text(); }
QString VentanaTotalesSustituta::TxtTot_Creditos() const { return txtCreditos_->text(); }
QString VentanaTotalesSustituta::TxtTot_Descuentos() const { return txtDescuentos_->text(); }
void VentanaTotalesSustituta::SetTxtTot_Descuentos(const QString& texto) { txtDescuentos_->setText(texto); }
QString VentanaTotalesSustituta::TxtAnticipo() const { return txtAnticipo_->text(); }

// Upper or lower case makes no difference in the name. An unknown field gives null, which
// HabilitaCampo ignores and CampoHabilitado reports as disabled.
QLineEdit* VentanaTotalesSustituta::TxtFields(const QString& campo) const { return campos_.value(campo.toUpper()); }

void VentanaTotalesSustituta::HabilitaCampo(const QString& campo, bool habilitado) {
    if (QLineEdit* c = TxtFields(campo)) c->setEnabled(habilitado);
}
bool VentanaTotalesSustituta::CampoHabilitado(const QString& campo) const {
    const QLineEdit* c = TxtFields(campo);
    return c && c->isEnabled();
}

// Created on the first call and then kept, so later calls return the same grid with the lines
// callers have added.
FlexGrid* VentanaTotalesSustituta::GrillaMediosPago() {
    if (!pagos_) {
        // The payment grid's 18 columns and captions; no lines until a caller adds them.
        static const char* const kTitulos[] = {"Cpte",        "Descripción",   "Cod.Bco.",
                                               "Banco",       "Serie",         "Numero",
                                               "Vencimiento", "Importe",       "Clearing",
                                               "SocioNro",    "CuponNro",      "Cuotas",
                                               "Autorizacion/Bco.Destino",     "Observaciones",
                                               "AuxCuentaOrigen", "AuxMedioDePago", "Moneda",
                                               "Cotizacion"};
        // The single row is the caption row, row 0, so payment lines start at row 1. The 18 here,
        // in the loop and in kTitulos must agree.
        pagos_ = new FlexGrid(1, 18, this);
        pagos_->SetName(QStringLiteral("MSFlexGrid2"));
        for (int c = 0; c < 18; ++c) pagos_->SetTextMatrix(0, c, QString::fromUtf8(kTitulos[c]));
    }
    return pagos_;
}
