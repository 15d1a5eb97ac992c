// The supervisor approval of one document over the requests its state keeps: asked again for the
// same customer and amount the window reads the same request; any change asks anew, and each
// request sent is kept for the reset to remove.
#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>

#include "common/BaseDePrueba.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "entry/records/ClaveAutorizacion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"

namespace {

const QString kId = QStringLiteral("000100000088A");

class ClaveDocumento_ : public BaseDePrueba {
protected:
    ClaveDocumento_() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        grilla.SetCols(ColArt::CodError + 1);
        grilla.SetRows(2);
        grilla.SetTextMatrix(1, ColArt::Codigo, QStringLiteral("ART0001"));
        grilla.SetTextMatrix(1, ColArt::CodError, QStringLiteral("00"));
    }
    // Asks for the document with the given amount; the window is refused and the request it
    // asked under is noted.
    bool Pide(const QString& tc, int importe) {
        guion.reset();  // the old script gives way before the new one takes over
        guion = std::make_unique<dlg::Guion>();
        guion->RespondeModal([this](QDialog& d) {
            vistas << dynamic_cast<frmClaveAutorizacion&>(d).IdSolicitud;
            return int(QDialog::Rejected);
        });
        return registros::ClaveAutorizacion({enviadas, aprobadas},
                                            {QString(), &grilla, [] { return QStringLiteral("FC"); }, &padre,
                                             QStringLiteral("CLI00001"), Currency::DesdeEntero(importe)},
                                            tc, kId);
    }
    FlexGrid grilla;
    QWidget padre;
    QList<SolicitudClave> enviadas;
    QStringList aprobadas;
    QStringList vistas;
};

TEST_F(ClaveDocumento_, UnaSolicitudMientrasNoCambianClienteNiImporte) {
    EXPECT_FALSE(Pide(QStringLiteral("FC"), 100));
    ASSERT_EQ(vistas.size(), 1);
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas[0].id, vistas[0]);
    EXPECT_EQ(enviadas[0].tc, "FC");
    EXPECT_EQ(enviadas[0].idcomprobante, kId);
    EXPECT_EQ(enviadas[0].cuenta, "CLI00001");
    EXPECT_EQ(enviadas[0].importe, Currency::DesdeEntero(100));

    // The same document as it stood: the same request, nothing more kept.
    EXPECT_FALSE(Pide(QStringLiteral("FC "), 100));
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_EQ(vistas[1], vistas[0]);
    EXPECT_EQ(enviadas.size(), 1);

    // Another amount: a new request, kept beside the first.
    EXPECT_FALSE(Pide(QStringLiteral("FC"), 150));
    ASSERT_EQ(vistas.size(), 3);
    EXPECT_NE(vistas[2], vistas[0]);
    ASSERT_EQ(enviadas.size(), 2);
    EXPECT_EQ(enviadas[1].id, vistas[2]);
    EXPECT_TRUE(aprobadas.isEmpty());

    // A type that asks nothing shows no window and keeps nothing.
    EXPECT_TRUE(Pide(QStringLiteral("NP"), 150));
    EXPECT_EQ(vistas.size(), 3);
    EXPECT_EQ(enviadas.size(), 2);
    EXPECT_TRUE(aprobadas.isEmpty());
}

}  // namespace
