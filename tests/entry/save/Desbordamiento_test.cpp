// The save's sums in money: a sum beyond the money range stops the save with the runtime's
// overflow (6), nothing sent, instead of storing a wrapped amount.
#include <gtest/gtest.h>
#include <functional>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/save/GrabacionComprobante.h"
#include "entry/save/Centros.h"
#include "entry/save/Documento.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/vb/VB.h"

using namespace prueba_grabacion;

namespace {

// Fixture for saves on the demo data, at the counter desk that PuestoDeMostrador sets up.
// Contadores gives a snapshot that a test takes before and after a save to show that nothing was
// written, and NuevoGuion gives each case a fresh dialog script.
class SumasDeLaGrabacion : public BaseDePrueba {
protected:
    SumasDeLaGrabacion() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // Returning from the base SetUp does not end this one, so a skip or fatal failure there
        // has to be checked here.
        if (IsSkipped() || HasFatalFailure()) return;
        PuestoDeMostrador();
    }
    void NuevoGuion() {
        // Assigning directly would build the new script while the old one still existed, and
        // destroy the old one last.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
    // Rows of the tables a sale writes to, and the numbering it moves.
    QStringList Contadores() {
        // Each entry carries its query text, so a mismatch names the table. The last one reads the
        // TK numbering, not a row count.
        QStringList r;
        for (const char* sql : {"SELECT COUNT(*) FROM V_MV_CPTE", "SELECT COUNT(*) FROM V_MV_CPTEINSUMOS",
                                "SELECT COUNT(*) FROM V_MV_STOCK", "SELECT COUNT(*) FROM MV_ASIENTOS",
                                "SELECT COUNT(*) FROM MV_ASIENTOS_NUMEROS", "SELECT COUNT(*) FROM MV_APLICACION",
                                "SELECT COUNT(*) FROM V_MV_CPTEACCIONES",
                                "SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'TK'"})
            r << QString::fromLatin1(sql) + u'=' + Valor(QString::fromLatin1(sql)).toString();
        return r;
    }
};

TEST_F(SumasDeLaGrabacion, UnaSumaFueraDelRangoEsDesbordamientoYNoGrabaNada) {
    // 500,000,000,000,000 twice is beyond the largest amount (922,337,203,685,477.5807).
    const QString grande = QStringLiteral("500000000000000");
    // Each amount fits on its own and only the result overflows: 5e14 + 5e14 for the VAT amounts
    // and for two lines sharing account 4.1.01, 5e14 x 2 for the single line.
    const struct {
        const char* caso;
        std::function<void(DocumentoEnMemoria&)> prepara;
    } casos[] = {
        {"IVA de las tres alícuotas",
         [&](DocumentoEnMemoria& d) {
             d.Totales().mImporteIVA = *Currency::DesdeTexto(grande);
             d.Totales().mImporteIVA2 = *Currency::DesdeTexto(grande);
         }},
        {"líneas imputadas a su cuenta",
         [&](DocumentoEnMemoria& d) {
             FlexGrid* g = d.Grilla(2);
             for (int f = 1; f <= 2; ++f) {
                 g->SetTextMatrix(f, 8, QStringLiteral("1"));
                 g->SetTextMatrix(f, 20, grande);
                 g->SetTextMatrix(f, 42, QStringLiteral("4.1.01"));
             }
         }},
        {"total de una línea",
         [&](DocumentoEnMemoria& d) {
             d.Grilla(2)->SetTextMatrix(1, 17, grande);
             d.Grilla(2)->SetTextMatrix(1, 8, QStringLiteral("2"));
         }},
    };
    long long numero = 900;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QStringList antes = Contadores();
        DocumentoEnMemoria d;
        VentaMostrador(d, "TK", ++numero, 5);
        // Must follow VentaMostrador, which fills in the same totals and cells and would overwrite
        // the large amounts.
        c.prepara(d);
        AceptaCentrosDeCosto(*guion);
        guion->Responde(dlg::vbAbort);
        const qsizetype mensajes = guion->textos().size();
        GrabacionComprobante g(d);
        g.Ejecuta();
        EXPECT_TRUE(d.estado.mHayError);
        const QStringList textos = guion->textos().mid(mensajes);
        // Fatal because textos[0] is read next; a failure here also ends the remaining cases.
        ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
        EXPECT_TRUE(textos[0].contains(QStringLiteral("(6)")) && textos[0].contains(QStringLiteral("Desbordamiento")))
            << textos[0].toStdString();
        EXPECT_EQ(Contadores(), antes);
        // The connection must be left with no open transaction.
        EXPECT_EQ(Valor("SELECT @@TRANCOUNT").toInt(), 0);
        NuevoGuion();
    }
}

}  // namespace
