// The F5 lookup of the current box and the commands of the action bar.
#include <QLineEdit>

#include "access/ManejaError.h"
#include "dialogs/FrmAsientoNDPRoNCPE.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/puertos/Consultas.h"

// Works on the box that last had the focus and picks the lookup from its tag, ignoring letter
// case. With no such box, or an untagged one, nothing happens, not even the Enter at the end.
void FrmAsientoNDPRoNCPE::cmdConsultar() {
    QLineEdit* caja = campoActual_;
    if (!caja) return;
    const QString tag = controles::Tag(caja);
    if (tag.isEmpty()) return;
    if (tag.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0) {
        Utilidades::PideFecha(fechaElegida_);
        caja->setText(fechaElegida_);
    } else if (tag.compare(QLatin1String("MA_CUENTAS"), Qt::CaseInsensitive) == 0 ||
               tag.compare(QLatin1String("MA_CUENTAS1"), Qt::CaseInsensitive) == 0) {
        Consultas& c = gConsultas();
        c.CampoDevuelto = QStringLiteral("CODIGO");
        // The condition offers only accounts that are not titles and have no tipovista.
        c.ConsultaSearch(QStringLiteral("ma_cuentas"), &c.CmpsDevueltos, QString(), QString(),
                         QStringLiteral("(( tipovista = '' or tipovista  is null) and titulo = 0) "), QString(), false, QString());
        // Giving up the list keeps what the box held.
        const QString codigo = Utilidades::ValorCampoTexto(c.ValorDevuelto).trimmed();
        if (!codigo.isEmpty()) caja->setText(codigo);
    } else if (tag.compare(QLatin1String("V_TA_MOTIVOCPRA"), Qt::CaseInsensitive) == 0) {
        Consultas& c = gConsultas();
        c.CampoDevuelto = QStringLiteral("IdMotivoCpra");
        c.ConsultaSearch(QStringLiteral("V_TA_MOTIVOCPRA"), nullptr, QString(), QString(),
                         QStringLiteral(" CHARINDEX(HABILITADOPARA,'NCPE',1)>0"), QString(), false, QString());
        const QString codigo = Utilidades::ValorCampoTexto(c.ValorDevuelto).trimmed();
        if (!codigo.isEmpty()) Fija(QStringLiteral("MOTIVO"), codigo);
    }
    // Code 13 replays Enter, so a looked-up value passes through CampoValida like a typed one.
    // This also happens when the list was given up or no branch matched the tag.
    const int indice = static_cast<int>(txtFields.indexOf(caja));
    if (indice >= 0) txtFields_KeyDown(indice, 13);
}

void FrmAsientoNDPRoNCPE::UtilKov1_click(const QString& palabra) {
    // No failure leaves the handler: it is told, and the window stays as it was.
    try {
        Comando(palabra);
    } catch (const std::exception& e) {
        // An exception inside DatosValidos jumps over the line in Comando that lowers this flag.
        grabando_ = false;
        errorValidacion_ = true;
        ManejaError(ErrorDeFalla(e), 18, QStringLiteral("UtilKov1_click"));
    }
}

void FrmAsientoNDPRoNCPE::Comando(const QString& palabra) {
    const QString p = palabra.toUpper();
    if (p == u"GRABAR") {
        grabando_ = true;
        const bool validos = DatosValidos();
        grabando_ = false;
        if (!validos) return;
        ActualizarDatos();
        // ActualizarDatos returns nothing and tells a failure through errorValidacion_, for
        // example a missing record type or an unread entry number; the window then stays open.
        if (errorValidacion_) return;
        done(QDialog::Accepted);
    } else if (p == u"CONSULTAR") {
        cmdConsultar();
    } else if (p == u"CERRAR") {
        // The opener reads both after the window closes, so they are emptied for a cancelled entry
        // to hand over no statements.
        SqlTemp.clear();
        Sentencias.clear();
        done(QDialog::Rejected);
    } else if (p == u"CANCELAR") {
        Inicializa();
        // The reset empties the letter a prepared or loaded entry had locked: it is typed anew.
        if (QLineEdit* letra = Caja(QStringLiteral("LETRA"))) {
            // Qt gives no focus to a disabled widget, so enabling comes first.
            letra->setEnabled(true);
            letra->setFocus();
        }
    }
}
