// The boxes while the clerk types: totals and save permission, the key filter with the
// debit/credit guard, field acceptance, the code search, the focus colours and the balancing
// of the entry through line 12.
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "dialogs/FrmAsientoNDPRoNCPE.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/codesearch/BusquedaCodigo.h"
#include "ui/codesearch/Rt_BusquedaCodigo.h"
#include "ui/textbox/Dll_Texto.h"

// Recomputes everything from the twelve lines, so it needs no index of the box that changed. The
// labels and the bar start as null, and a change arriving before they exist is ignored.
void FrmAsientoNDPRoNCPE::txtFields_Change() {
    if (!LblTotalDebe || !UtilKov1) return;
    const ncpe::Saldo s = ncpe::CalculaSaldo(LineasDeCajas());
    LblTotalDebe->setText(s.totalDebe);
    LblTotalHaber->setText(s.totalHaber);
    UtilKov1->setGrabarEnabled(s.grabar);
    lblDif->setText(s.diferencia);
    QPalette p = lblDif->palette();
    p.setColor(QPalette::WindowText, ncpe::ColorDiferencia(s.signo));
    lblDif->setPalette(p);
}

void FrmAsientoNDPRoNCPE::txtFields_GotFocus(int Index) {
    QLineEdit* caja = txtFields[Index];
    // Stays set after the focus moves on, so cmdConsultar still knows the box when it is started
    // from the action bar.
    campoActual_ = caja;
    indiceActual_ = Index;
    PintaFondo(caja, controles::RGB(0, 255, 255));
    caja->setSelection(0, static_cast<int>(caja->text().size()));
}

void FrmAsientoNDPRoNCPE::txtFields_KeyDown(int Index, int KeyCode) {
    QLineEdit* caja = txtFields[Index];
    // Holds the text before this key takes effect; txtFields_KeyUp later puts the text after it in
    // Buscar.
    BusquedaCodigo1->CodigoAnt = caja->text();
    if (!gTexto().ClsValidar(KeyCode)) return;
    CampoValida(caja);
    // A refused value stops here, so ClsKeyDown does not move on to the next box.
    if (errorValidacion_) return;
    gTexto().ClsKeyDown(KeyCode);
}

void FrmAsientoNDPRoNCPE::txtFields_KeyPress(int Index, int& KeyAscii) {
    QLineEdit* caja = txtFields[Index];
    gTexto().ClsDatosOk(caja, KeyAscii);
    // A line takes an amount only once it has an account, and only on one side.
    static const QRegularExpression importe(QStringLiteral("^(\\d{1,2})([DH])$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = importe.match(controles::DataField(caja).trimmed());
    if (m.hasMatch()) {
        const bool enDebe = m.captured(2).compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
        const QString nro = m.captured(1);
        const ncpe::Linea linea{Texto(nro), Texto(nro + u'D'), Texto(nro + u'H')};
        if (!ncpe::TeclaImporteAdmitida(linea, enDebe)) KeyAscii = 0;
    }
    // Enter is dealt with in txtFields_KeyDown; zero drops its character.
    if (KeyAscii == 13) KeyAscii = 0;
}

void FrmAsientoNDPRoNCPE::txtFields_KeyUp(int Index, int KeyCode) {
    QLineEdit* caja = txtFields[Index];
    BusquedaCodigo1->setGConnString(gDB().gConnString);
    BusquedaCodigo1->Buscar = caja->text();
    int tecla = KeyCode;
    ActivaBusquedaCodigo(BusquedaCodigo1, caja, tecla, QStringLiteral("0"));
}

void FrmAsientoNDPRoNCPE::txtFields_LostFocus(int Index) {
    QLineEdit* caja = txtFields[Index];
    if (caja->isEnabled()) PintaFondo(caja, 0xFFFFFF);
    Balancea();
}

void FrmAsientoNDPRoNCPE::Balancea() {
    if (balanceando_) return;
    // Reads the totals from the labels, so it relies on txtFields_Change having refreshed them.
    auto diferencia = [this] {
        return Utilidades::ValorMoneda(
            FmtMoneda(Utilidades::ValorMoneda(LblTotalDebe->text()) - Utilidades::ValorMoneda(LblTotalHaber->text())));
    };
    if (diferencia() <= Currency{}) return;
    balanceando_ = true;
    // An account already in the box is kept; of the values CuentaIVACF fills in, only iva is used.
    if (txtFields[33]->text().trimmed().isEmpty()) {
        if (CondIVA.isEmpty()) CondIVA = QStringLiteral("   1");
        QString iva, ivaRec, impInterno, descuento, percIva, percIb, percGan, impItc;
        CuentaIVACF(static_cast<short>(vb::CInt(vb::Val(CondIVA))), iva, ivaRec, impInterno, descuento, percIva, percIb,
                    percGan, QString(), impItc);
        txtFields[33]->setText(iva.trimmed());
    }
    // Line 12's credit ends at the amount that makes both totals equal, whatever it held.
    txtFields[3]->setText(ncpe::HaberBalanceo(LineasDeCajas()));
    balanceando_ = false;
}
