// Delete on an article line typed by keys: the line goes, and what the window shows of the
// document (its total in the status line and the status bar, the current line's panel) is the
// document without it, as the totals window would give it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableView>

#include "common/Captura.h"
#include "entry/driver/Escritorio.h"
#include "lines/Columnas.h"
#include "platform/controles/BarraEstadoPaneles.h"

namespace {

class LineaSuprimida : public EscritorioPorTeclado {
protected:
    // The document's total as the status bar's last panel shows it.
    QString TotalDeLaBarra() const {
        const BarraEstadoPaneles& b = *ventana->Controles().sbStatusBar;
        return b.PanelEn(b.CantidadPaneles())->text();
    }
};

TEST_F(LineaSuprimida, ElTotalYElPanelDeLaLineaSonLosDelDocumentoSinElla) {
    FrmMvVentas& f = Puesto("");
    EligeTipo(QStringLiteral("NP"));
    Cabecera(QStringLiteral("CLI00001"));
    LineaTecleada(QStringLiteral("ART0001"), QStringLiteral("1"));
    LineaTecleada(QStringLiteral("ART0002"), QStringLiteral("1"));
    ASSERT_EQ(LineasArticulos(), (QStringList{"ART0001|1,00", "ART0002|1,00"}));
    ASSERT_EQ(f.Controles().LblTotal->text(), "11.327,89");
    // Up to the second line, Delete.
    Tecla(Qt::Key_Up);
    ASSERT_EQ(f.Controles().MSFlexGrid2->TextMatrix(f.Controles().MSFlexGrid2->Row(), ColArt::Codigo), "ART0002");
    Tecla(Qt::Key_Delete);
    EXPECT_EQ(LineasArticulos(), QStringList{"ART0001|1,00"});
    EXPECT_EQ(guion->mostrados().size(), 0) << Mostrados().toStdString();
    // The counts, as before; the total and the line panel of what is left.
    EXPECT_EQ(f.Controles().sbStatusBar->PanelEn(2)->text(), "Items: 1");
    EXPECT_EQ(f.Controles().LblTotal->text(), "6.085,67");
    EXPECT_EQ(TotalDeLaBarra(), "6085,67");
    EXPECT_FALSE(f.Controles().LBLDetalle->text().contains(QStringLiteral("1/4"))) << f.Controles().LBLDetalle->text().toStdString();
    Captura(f, QStringLiteral("FrmMvVentas-linea-suprimida"));
    // The totals window gives the same total.
    QString total;
    guion->RespondeModal([&total](QDialog& d) {
        total = static_cast<FrmMvVentasTotales&>(d).Campo(QStringLiteral("TOTAL"))->text();
        return int(QDialog::Rejected);
    });
    Tecla(Qt::Key_F2);
    EXPECT_EQ(Utilidades::ValorMoneda(total), Utilidades::ValorMoneda(QStringLiteral("6085,67"))) << total.toStdString();
}

}  // namespace
