// Re-pricing the article lines after the price list or the customer changed: the questions with
// their exact texts, when nothing is asked, the lines run through the dispatcher again and the
// totals asked for with the header's class and list.
#include <gtest/gtest.h>

#include "entry/checks/RecalculoPrecios.h"
#include "entry/validation/CampoValida.h"
#include "entry/validation/LineaArticulo.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/vb/ErrorVB.h"
#include "entry/validation/EncabezadoDePrueba.h"

namespace {

const QString kLista = QStringLiteral("Desea que el sistema recalcule los precios en base a la lista seleccionada?");
const QString kCuenta = QStringLiteral("Al cambiar el codigo de cuenta, el sistema revisará y ajustara los precios con la "
                                       "condicion del cliente\r\nDesea recalcular los precios");

class Recalculo_ : public EncabezadoDePrueba {
protected:
    void SetUp() override {
        EncabezadoDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PreparaArticulos();
    }
    // Article lines on rows 1 and 3 (row 2 empty), loaded through the dispatcher.
    void Lineas() {
        for (int f : {1, 3}) {
            e->grilla.SetRow(f);
            CampoMemoria editor(QStringLiteral("txtEdit2"), QStringLiteral("IdArticulo"), QString(), QStringLiteral("ART0001"));
            ASSERT_TRUE(CampoValida(*e)(editor)) << guion->textos().join('|').toStdString();
        }
        NuevoGuion();
        suplentes::Reinicia();
    }
    QStringList Totales() { return Llamadas(QStringLiteral("TotalizarDetalleArticulos")); }
};

TEST_F(Recalculo_, TrasCambiarLaListaPreguntaYRecalcula) {
    struct Caso {
        bool lineas, revalidando;
        int respuesta;
        bool pregunta, totaliza;
    } casos[] = {
        {false, false, 0, false, false},
        {true, true, 0, false, false},
        {true, false, dlg::vbNo, true, false},
        {true, false, dlg::vbYes, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        NuevoGuion();
        suplentes::Reinicia();
        e->grilla.Clear();
        if (c.lineas) Lineas();
        if (c.respuesta) guion->Responde(c.respuesta);
        e->estado.Revalidando = c.revalidando;
        ValidoSiRecalculaArticulos(*e, true);
        e->estado.Revalidando = false;
        EXPECT_EQ(guion->textos(), c.pregunta ? QStringList{kLista} : QStringList());
        if (c.pregunta) {
            EXPECT_EQ(guion->mostrados().first().titulo, "Atencion!");
            EXPECT_EQ(guion->mostrados().first().botones, dlg::vbQuestion | dlg::vbYesNo);
        }
        EXPECT_EQ(Totales(), c.totaliza ? QStringList{"TotalizarDetalleArticulos(True|1|   1)"} : QStringList());
    }
}

// The previous customer CLI00002 is of VAT condition 5; the header's new one of condition 1.
TEST_F(Recalculo_, TrasCambiarElClienteSoloSiCambiaLaCondicion) {
    struct Caso {
        const char* anterior;
        bool modificaPedido;
        int respuesta;
        bool pregunta, recalcula;
    } casos[] = {
        {"CLI00001", false, 0, false, false},   // same condition
        {"NOEXISTE", false, 0, false, false},   // previous account gone
        {"CLI00002", true, 0, false, false},    // an order under modification
        {"CLI00002", false, dlg::vbNo, true, false},
        {"CLI00002", false, dlg::vbYes, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.anterior) + " " + std::to_string(c.respuesta));
        Lineas();
        // A stale description shows whether the line went through the dispatcher again.
        for (int f : {1, 3}) e->grilla.SetTextMatrix(f, ColArt::Descripcion, QStringLiteral("vieja"));
        e->estado.Cliente.CuentaAnterior = QLatin1String(c.anterior);
        e->estado.mModificacionPedidos = c.modificaPedido;
        if (c.respuesta) guion->Responde(c.respuesta);
        ValidoSiRecalculaArticulos(*e, false);
        e->estado.mModificacionPedidos = false;
        EXPECT_EQ(guion->textos(), c.pregunta ? QStringList{kCuenta} : QStringList());
        for (int f : {1, 3})
            EXPECT_EQ(e->grilla.TextMatrix(f, ColArt::Descripcion),
                      c.recalcula ? QStringLiteral("TORNILLO AUTOPERFORANTE 3/16") : QStringLiteral("vieja"));
        EXPECT_TRUE(e->grilla.TextMatrix(2, 0).isEmpty());
        EXPECT_EQ(Totales(), c.recalcula ? QStringList{"TotalizarDetalleArticulos(True|1|   1)"} : QStringList());
    }
}

// Re-pricing after the customer changed walks the lines already entered: a printed form's line
// limit below them (lowered meanwhile, or another letter's) neither empties nor refuses any.
TEST_F(Recalculo_, TrasCambiarElClienteElLimiteDeLineasNoVaciaLineas) {
    for (int limite : {2, 1}) {
        SCOPED_TRACE(limite);
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'FC' AND LETRA = 'A'"));
        Lineas();
        for (int f : {1, 3}) e->grilla.SetTextMatrix(f, ColArt::Descripcion, QStringLiteral("vieja"));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, ID, CANTLINEAS) VALUES ('FC', 'A', 1, %1)").arg(limite));
        e->estado.Cliente.CuentaAnterior = QStringLiteral("CLI00002");
        guion->Responde(dlg::vbYes);
        ValidoSiRecalculaArticulos(*e, false);
        EXPECT_EQ(guion->textos(), QStringList{kCuenta});
        for (int f : {1, 3}) {
            EXPECT_EQ(e->grilla.TextMatrix(f, ColArt::Codigo), "ART0001") << f;
            EXPECT_EQ(e->grilla.TextMatrix(f, ColArt::Descripcion), "TORNILLO AUTOPERFORANTE 3/16") << f;
            EXPECT_EQ(e->grilla.TextMatrix(f, ColArt::Cantidad), "1") << f;
        }
        EXPECT_EQ(Totales(), QStringList{"TotalizarDetalleArticulos(True|1|   1)"});
        EXPECT_FALSE(e->estado.RecorreLineas);
        // A new line is still held to the limit.
        NuevoGuion();
        guion->Responde(dlg::vbOK);
        e->grilla.SetRow(2);
        CampoMemoria editor(QStringLiteral("txtEdit2"), QStringLiteral("IdArticulo"), QString(), QStringLiteral("ART0002"));
        EXPECT_FALSE(CampoValida(*e)(editor));
        EXPECT_EQ(guion->textos(), QStringList{"La Cantidad de Lineas del Comprobante Supera a las autorizadas desde la "
                                               "Asignación de Comprobantes"});
        EXPECT_EQ(e->grilla.TextMatrix(2, ColArt::Codigo), "");
        NuevoGuion();
    }
}

// A price class that is not a number is an error for the caller's handler, after the answer.
TEST_F(Recalculo_, ClaseQueNoEsNumeroEsUnErrorParaQuienLlama) {
    Lineas();
    e->FijaCaja(QStringLiteral("CLASEPR"), QStringLiteral("x"));
    guion->Responde(dlg::vbYes);
    EXPECT_THROW(ValidoSiRecalculaArticulos(*e, true), vb::ErrorVB);
    EXPECT_TRUE(Totales().isEmpty());
}

}  // namespace
