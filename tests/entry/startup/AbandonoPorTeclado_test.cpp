// A document abandoned by keys (Esc, Sí) and the next customer typed straight away, as a clerk
// does while the desk is still resetting: Enter from the type list and the account code come in
// one batch, before the event loop comes round, and the code lands in the Cuenta box, every time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "entry/driver/Escritorio.h"
#include "lines/Columnas.h"

namespace {

class AbandonoPorTeclado : public EscritorioPorTeclado {
protected:
    // Keys to whatever has the focus, one after the other, with no pass of the event loop.
    static void Rafaga(std::initializer_list<Qt::Key> teclas) {
        for (Qt::Key k : teclas) QTest::keyClick(QApplication::focusWidget(), k);
    }
    static void Rafaga(const QString& texto) {
        for (const QChar c : texto) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
};

TEST_F(AbandonoPorTeclado, ElCodigoTecleadoTrasAbandonarLlegaALaCuenta) {
    FrmMvVentas& f = Puesto("");
    EligeTipo(QStringLiteral("NP"));
    Cabecera(QStringLiteral("CLI00001"));
    for (int vez = 1; vez <= 4; ++vez) {
        SCOPED_TRACE(vez);
        LineaTecleada(QStringLiteral("ART0001"), QStringLiteral("1"));
        if (HasFatalFailure()) return;
        guion->Responde(dlg::vbYes);
        // The second and fourth time a code is being typed on a new line when Esc comes.
        if (vez % 2 == 0) Rafaga(QStringLiteral("AR"));
        // Esc, Sí; Enter to the account; the code; Enter.
        Rafaga({Qt::Key_Escape, Qt::Key_Return});
        Rafaga(QStringLiteral("CLI00001"));
        Rafaga({Qt::Key_Return});
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(guion->textos(), QStringList{"¿Realmente desea abandonar la carga de datos?"});
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")), "CLI00001");
        // The customer was accepted: a new document of it, without the abandoned lines.
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("Nombre")).trimmed(), "FERRETERIA EL TORNILLO S.R.L.");
        EXPECT_TRUE(LineasArticulos().isEmpty()) << LineasArticulos().join(",").toStdString();
        EXPECT_NE(Foco(), "CUENTA");
        EXPECT_NE(Foco(), "CmbTC");
        // Back to the lines for the next round.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        f.Cabecera().DetalleOn(true);
        f.Controles().SSTab1->setCurrentIndex(1);
        f.Controles().MSFlexGrid2->SetRow(1);
        f.Controles().MSFlexGrid2->SetCol(0);
        f.Controles().VistaGrid2->setFocus();
        QApplication::processEvents();
    }
}

}  // namespace
