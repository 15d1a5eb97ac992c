// Re-pricing the article lines after the price list or the customer changed: the questions with
// their exact texts, when nothing is asked, the lines run through the dispatcher again and the
// lines re-priced from the header's class and list.
#include <gtest/gtest.h>

#include "entry/checks/RecalculoPrecios.h"
#include "entry/validation/CampoValida.h"
#include "entry/document/LineaArticulo.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/vb/ErrorVB.h"
#include "entry/validation/EncabezadoDeVentana.h"

namespace {

const QString kLista = QStringLiteral("Desea que el sistema recalcule los precios en base a la lista seleccionada?");
const QString kCuenta = QStringLiteral("Al cambiar el codigo de cuenta, el sistema revisará y ajustara los precios con la "
                                       "condicion del cliente\r\nDesea recalcular los precios");

class Recalculo_ : public EncabezadoDeVentana {
protected:
    void SetUp() override {
        EncabezadoDeVentana::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PreparaArticulos();
    }
    void Lineas() { LineasDeArticulo(); }
    // Whether the lines were re-priced from the list; the document's total is then worked out
    // again with them.
    bool Recalculadas() {
        const bool repreciadas = Repreciadas();
        if (!Grilla().TextMatrix(1, ColArt::Codigo).isEmpty()) EXPECT_EQ(TotalRehecho(), repreciadas);
        return repreciadas;
    }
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
        Grilla().Clear();
        Grilla().SetRows(4);
        if (c.lineas) Lineas();
        if (c.respuesta) guion->Responde(c.respuesta);
        Estado().Revalidando = c.revalidando;
        ValidoSiRecalculaArticulos(*e, true);
        Estado().Revalidando = false;
        EXPECT_EQ(guion->textos(), c.pregunta ? QStringList{kLista} : QStringList());
        if (c.pregunta) {
            EXPECT_EQ(guion->mostrados().first().titulo, "Atencion!");
            EXPECT_EQ(guion->mostrados().first().botones, dlg::vbQuestion | dlg::vbYesNo);
        }
        EXPECT_EQ(Recalculadas(), c.totaliza);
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
        for (int f : {1, 3}) Grilla().SetTextMatrix(f, ColArt::Descripcion, QStringLiteral("vieja"));
        Estado().Cliente.CuentaAnterior = QLatin1String(c.anterior);
        Estado().modo.mModificacionPedidos = c.modificaPedido;
        if (c.respuesta) guion->Responde(c.respuesta);
        ValidoSiRecalculaArticulos(*e, false);
        Estado().modo.mModificacionPedidos = false;
        EXPECT_EQ(guion->textos(), c.pregunta ? QStringList{kCuenta} : QStringList());
        for (int f : {1, 3})
            EXPECT_EQ(Grilla().TextMatrix(f, ColArt::Descripcion),
                      c.recalcula ? QStringLiteral("TORNILLO AUTOPERFORANTE 3/16") : QStringLiteral("vieja"));
        EXPECT_TRUE(Grilla().TextMatrix(2, 0).isEmpty());
        EXPECT_EQ(Recalculadas(), c.recalcula);
    }
}

// Re-pricing after the customer changed walks the lines already entered: a printed form's line
// limit below them (lowered meanwhile, or another letter's) neither empties nor refuses any.
TEST_F(Recalculo_, TrasCambiarElClienteElLimiteDeLineasNoVaciaLineas) {
    for (int limite : {2, 1}) {
        SCOPED_TRACE(limite);
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'FC' AND LETRA = 'A'"));
        Lineas();
        for (int f : {1, 3}) Grilla().SetTextMatrix(f, ColArt::Descripcion, QStringLiteral("vieja"));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, ID, CANTLINEAS) VALUES ('FC', 'A', 1, %1)").arg(limite));
        Estado().Cliente.CuentaAnterior = QStringLiteral("CLI00002");
        guion->Responde(dlg::vbYes);
        ValidoSiRecalculaArticulos(*e, false);
        EXPECT_EQ(guion->textos(), QStringList{kCuenta});
        for (int f : {1, 3}) {
            EXPECT_EQ(Grilla().TextMatrix(f, ColArt::Codigo), "ART0001") << f;
            EXPECT_EQ(Grilla().TextMatrix(f, ColArt::Descripcion), "TORNILLO AUTOPERFORANTE 3/16") << f;
            EXPECT_EQ(Grilla().TextMatrix(f, ColArt::Cantidad), "1") << f;
        }
        EXPECT_TRUE(Recalculadas());
        EXPECT_FALSE(Estado().RecorreLineas);
        // A new line is still held to the limit.
        NuevoGuion();
        guion->Responde(dlg::vbOK);
        Grilla().SetRow(2);
        CampoMemoria editor(QStringLiteral("txtEdit2"), QStringLiteral("IdArticulo"), QString(), QStringLiteral("ART0002"));
        EXPECT_FALSE(e->Valida(editor));
        EXPECT_EQ(guion->textos(), QStringList{"La Cantidad de Lineas del Comprobante Supera a las autorizadas desde la "
                                               "Asignación de Comprobantes"});
        EXPECT_EQ(Grilla().TextMatrix(2, ColArt::Codigo), "");
        NuevoGuion();
    }
}

// A price class that is not a number is an error for the caller's handler, after the answer.
TEST_F(Recalculo_, ClaseQueNoEsNumeroEsUnErrorParaQuienLlama) {
    Lineas();
    e->FijaCaja(QStringLiteral("CLASEPR"), QStringLiteral("x"));
    guion->Responde(dlg::vbYes);
    EXPECT_THROW(ValidoSiRecalculaArticulos(*e, true), vb::ErrorVB);
    EXPECT_FALSE(Recalculadas());
}

}  // namespace
