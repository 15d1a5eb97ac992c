// The supplier-return hand-off of the save command: the pending credit note window comes up
// prepared from the return, keys typed in it through the modal seam; giving it up asks whether
// to go on without the note and "No" opens a new window; F2 leaves the note's statement list,
// point of sale, number, letter and entry for the save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "common/VentanaVentas.h"
#include "dialogs/FrmAsientoNDPRoNCPE.h"
#include "entry/startup/FrmMvVentas.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "pricing/clsTotales.h"

namespace {

// Drives the supplier-return hand-off from a prepared sales window to the two places it ends: a
// note saved or a note given up. Each test sets up the return, queues its modal answers on
// `guion`, and only then calls DatosDevolucionProveedores, which uses them up in order while it
// runs. The lambdas inspect the note window while it is open; what they copy out, and what the
// call leaves in `f.grabar`, is checked afterwards.
class DevolucionProveedores_ : public VentanaVentas {
protected:
    // Builds a return with a net of 1000 (600 parts plus 400 services) and `tasa` as the VAT rate
    // of its first article line; a blank `tasa` leaves the line without a rate.
    FrmMvVentas& Devolucion(const QString& tasa) {
        FrmMvVentas& f = Abre();
        f.modo.mDevolucionProveedores = true;
        f.Cabecera().FijaCaja(QStringLiteral("Cuenta"), QStringLiteral("PRO00001"));
        f.Cabecera().FijaCaja(QStringLiteral("NOMBRE"), QStringLiteral("BULONERA INDUSTRIAL S.A."));
        f.Cabecera().FijaCaja(QStringLiteral("fecha"), QStringLiteral("14/12/2026"));
        f.Cabecera().FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
        f.Cabecera().FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("00000012"));
        f.Cabecera().FijaCaja(QStringLiteral("LETRA"), QStringLiteral("R"));
        // Row 0 holds no article, so the rate goes in row 1.
        f.Controles().MSFlexGrid2->SetRows(3);
        f.Controles().MSFlexGrid2->SetTextMatrix(1, ColArt::TasaIVA, tasa);
        f.Totales().mRepuestosSinIVA = Currency::DesdeEntero(600);
        f.Totales().mServiciosSinIVA = Currency::DesdeEntero(400);
        return f;
    }
    static void Teclas(QWidget* w, Qt::Key k) {
        QTest::keyClick(w, k);
        QCoreApplication::processEvents();
    }
    // Shows the window the seam hands over and puts the focus in a box.
    static QLineEdit* Abierta(FrmAsientoNDPRoNCPE& w, const char* campo) {
        w.show();
        // Qt gives keyboard focus only within the active window; without this the box would not
        // get the focus events that the note's balancing depends on.
        QApplication::setActiveWindow(&w);
        QLineEdit* c = w.Caja(QString::fromLatin1(campo));
        c->setFocus();
        QCoreApplication::processEvents();
        return c;
    }
};

TEST_F(DevolucionProveedores_, EscPreguntaNoReabreYF2DejaLaNota) {
    FrmMvVentas& f = Devolucion(QStringLiteral("10,5"));
    QStringList vistos;
    // First window: its prepared values are copied before Escape, since they are compared only
    // after the call.
    guion->RespondeModal([&vistos](QDialog& d) {
        auto& w = dynamic_cast<FrmAsientoNDPRoNCPE&>(d);
        vistos << w.TasaIVA << w.FechaFac << w.UnegFac << w.Tc_O << w.Cpte_O << w.Texto("CONCEPTO") << w.Texto("1D");
        Teclas(Abierta(w, "CONCEPTO"), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        return 0;
    });
    // "No" declines to cancel the note, so the hand-off goes round again and needs the second
    // modal answer below.
    guion->Responde(dlg::vbNo);
    FrmAsientoNDPRoNCPE* segunda = nullptr;
    guion->RespondeModal([&segunda](QDialog& d) {
        auto& w = dynamic_cast<FrmAsientoNDPRoNCPE&>(d);
        segunda = &w;
        // The second window starts with no statements carried over from the one given up.
        EXPECT_TRUE(w.SqlTemp.isEmpty());
        QLineEdit* concepto = Abierta(w, "CONCEPTO");
        // Leaving the box balances the note through line 12; F2 saves it.
        w.Caja(QStringLiteral("3"))->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Texto("12H"), "105,00");
        // The key goes straight to this box, although the focus has moved to box 3.
        Teclas(concepto, Qt::Key_F2);
        EXPECT_FALSE(w.isVisible());
        return 1;
    });
    f.PreGrabacion().DatosDevolucionProveedores();
    EXPECT_EQ(guion->pendientes(), 0);
    EXPECT_NE(segunda, nullptr);
    // 1000 net at 10,5 % gives 105,00 of VAT, hence 1105,00 in 1D and 105,00 in 12H. The origin
    // key joins branch 0001, number 00000012 and letter R.
    EXPECT_EQ(vistos, QStringList({"10,5", "14/12/2026", "'   1'", "NP", "000100000012R",
                                   "Por Devolucion Remito: 0001 00000012R BULONERA INDUSTRIAL S.A.", "1105,00"}));
    const QString aviso = QStringLiteral("Se genera un comprobante pendiente NCPE, por Devolucion, a la espera de la Nota de "
                                         "Credito correspondiente...");
    EXPECT_EQ(guion->textos(), QStringList({aviso, "Desea cancelar la emision de Nota de Credito pendiente? ", aviso}));
    EXPECT_EQ(f.grabar.mSentenciasDevolucion.filter("INSERT INTO MV_ASIENTOS").size(), 3);
    // The single text must be the same statements joined, so the two forms can't drift apart.
    EXPECT_EQ(f.grabar.mSqlDevolucion, ncpe::UneSentencias(f.grabar.mSentenciasDevolucion));
    EXPECT_EQ(f.grabar.mSucNCPE, "0001");
    EXPECT_EQ(f.grabar.mNroNCPE, "@NNNNNN@");
    EXPECT_EQ(f.grabar.mLetraNCPE, "X");
    EXPECT_FALSE(f.grabar.mAsientoNCPE.trimmed().isEmpty());
}

TEST_F(DevolucionProveedores_, SinTasaEnLaLineaTomaLaGeneralYSinImporteNoPregunta) {
    FrmMvVentas& f = Devolucion(QStringLiteral("  "));
    // Set after the window is open but before the hand-off, which falls back to this rate when the
    // line's is blank.
    Ajuste(QStringLiteral("PIVA"), QStringLiteral("27"));
    // With nothing to credit, closing the note brings no question, so no answer is queued for one.
    f.Totales().mRepuestosSinIVA = Currency{};
    f.Totales().mServiciosSinIVA = Currency{};
    QString tasa;
    guion->RespondeModal([&tasa](QDialog& d) {
        auto& w = dynamic_cast<FrmAsientoNDPRoNCPE&>(d);
        tasa = w.TasaIVA;
        w.UtilKov1_click(QStringLiteral("CERRAR"));
        return 0;
    });
    f.PreGrabacion().DatosDevolucionProveedores();
    EXPECT_EQ(tasa, "27");
    EXPECT_EQ(guion->textos().size(), 1);  // the notice only
    // A note given up must leave nothing for the save to run.
    EXPECT_TRUE(f.grabar.mSqlDevolucion.isEmpty());
    EXPECT_TRUE(f.grabar.mSentenciasDevolucion.isEmpty());
}

}  // namespace
