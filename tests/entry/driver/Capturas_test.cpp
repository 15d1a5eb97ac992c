// The delivery-data and approval windows with demo data, saved as PNG when ZELQUOR_CAPTURAS
// names a folder; every visible field shows its text whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "common/Captura.h"
#include "entry/driver/Escritorio.h"
#include "dialogs/FrmDatosReparto.h"
#include "dialogs/frmClaveAutorizacion.h"

namespace {

// Opens each window directly, outside any save command, and follows one order: fill it, show it,
// let Qt process the pending events, measure, then hand it to Captura. The measuring has to come
// after the events, because the layout gives the widgets their final widths there.
class Capturas_ : public Escritorio {};

TEST_F(Capturas_, DatosDeEntrega) {
    FrmDatosReparto d;
    d.TxtFields[0]->setText(QStringLiteral("18/12/2026"));
    d.TxtFields[1]->setText(QStringLiteral("FERRETERIA EL TORNILLO S.R.L."));
    d.TxtFields[2]->setText(QStringLiteral("SAN MARTIN 455  ROSARIO"));
    d.TxtFields[3]->setText(QStringLiteral("1"));
    d.TxtFields[4]->setText(QStringLiteral("10"));
    d.Form_Load();
    // The code 1 typed in this field becomes the driver's name in LblChofer. setText does not emit
    // editingFinished, so the check is called by hand.
    d.CampoValida(d.TxtFields[3]);
    EXPECT_EQ(d.LblChofer->text(), "PEREYRA JUAN CARLOS");
    d.show();
    QApplication::processEvents();
    for (QLineEdit* c : d.TxtFields)
        EXPECT_GE(c->width(), c->fontMetrics().horizontalAdvance(c->text())) << c->text().toStdString();
    EXPECT_GE(d.LblChofer->width(), d.LblChofer->fontMetrics().horizontalAdvance(d.LblChofer->text()));
    Captura(d, QStringLiteral("FrmDatosReparto"));
}

TEST_F(Capturas_, AutorizacionDeSupervisor) {
    frmClaveAutorizacion v;
    v.TC = QStringLiteral("FC");
    v.idcomprobante = QStringLiteral("000100000102A");
    v.AgregaLinea(QStringLiteral("02"), QStringLiteral("CREDITO EXCEDIDO"), QString(), QString());
    v.AgregaLinea(QStringLiteral("00"), QStringLiteral("STOCK BAJO EL MINIMO"), QStringLiteral("ART0001"),
                  QStringLiteral("TORNILLO AUTOPERFORANTE 3/16"));
    v.Cuenta = QStringLiteral("CLI00001");
    v.Importe = Currency::DesdeEntero(48750);
    // Customer and amount are set before this call because the label checked below carries both.
    // The amount is in whole units: 48750 reads as 48.750,00.
    v.MuestraSolicitud();
    v.resize(1100, 390);
    v.show();
    QApplication::processEvents();
    EXPECT_EQ(v.Lvw->columnCount(), 10);
    // Only the prefix is compared, since the test does not fix the digits after it.
    EXPECT_TRUE(v.lblPIN->text().startsWith("PIN: "));
    // The request's id is read out to the supervisor with the customer and the amount.
    EXPECT_EQ(v.lblSolicitud->text(), "Solicitud " + v.IdSolicitud + "   Cliente: CLI00001   Importe: 48.750,00");
    EXPECT_GE(v.lblSolicitud->width(), v.lblSolicitud->fontMetrics().horizontalAdvance(v.lblSolicitud->text()));
    Captura(v, QStringLiteral("frmClaveAutorizacion"));
}

}  // namespace
