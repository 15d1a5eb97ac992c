// The totals and payment window on a real database and real widgets (offscreen): the
// calculation, the load, the default payment line and change, the field dispatcher's amount
// branches, the acceptance and the keys.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QMap>
#include <QPair>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QKeySequence>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <vector>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "pricing/clsTotales.h"
#include "routines/ModFormatos.h"
#include "sesion/SesionInicio.h"
#include "common/Literales.h"

namespace {

using literales::D;

// Shared fixture for the window's tests: it gives each test fixed tax and discount settings, plus
// helpers that write configuration, accounts and a ready sale.
class VentanaTotales_ : public BaseDePrueba {
protected:
    // A fatal failure or a skip in the base set-up returns only from the base method, so it is
    // checked again here; without that check the settings below would run against a database that
    // may not be open.
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // These are globals that single tests overwrite (three decimals, company condition 5 or
        // 7), so each test has to start by putting them back.
        gCantidadDecimales = QStringLiteral("2");
        gCondIvaEmpresa = 1;
        // The highest general discount in percent: 10 is accepted, 10,01 and 12 are refused, and a
        // whole 100 passes as a special case.
        gMaxDto = D("10");
        Ajuste("PIVA", "21");
        Ajuste("PIVARec", "10,5");
    }
    // Writes one configuration key. The old row goes first, so calling it twice for the same key
    // leaves one row instead of two, and the configuration is restarted last so that a window
    // loaded later in the same test sees the new value.
    void Ajuste(const char* clave, const QString& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QString::fromLatin1(clave)));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(QString::fromLatin1(clave), valor));
        ReiniciaConfiguracion();
    }
    // Adds a live, non-title account. A nullptr argument becomes SQL NULL while an empty or blank
    // string stays a string, a difference the tile test needs because it tries both a NULL and a
    // blank code.
    void Cuenta(const char* codigo, const char* opcional, const char* descripcion, const char* medio,
                const char* tipoVista = nullptr) {
        Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, TITULO, "
                               "DADA_DE_BAJA, MEDIODEPAGO, MONEDA) VALUES ('%1', %2, '%3', %4, 0, 0, %5, '   1')")
                    .arg(QString::fromLatin1(codigo),
                         opcional ? QStringLiteral("'%1'").arg(QString::fromLatin1(opcional)) : QStringLiteral("NULL"),
                         QString::fromLatin1(descripcion),
                         tipoVista ? QStringLiteral("'%1'").arg(QString::fromLatin1(tipoVista)) : QStringLiteral("NULL"),
                         medio ? QStringLiteral("'%1'").arg(QString::fromLatin1(medio)) : QStringLiteral("NULL")));
    }
    // A sales document of one rate (21 %) from the article tab: taxed and untaxed nets.
    static void Venta(FrmMvVentasTotales& w, const char* gravado, const char* noGravado) {
        // The same amount goes into the document's net, the first rate's net and the article tab's
        // net. The calculation shares discounts among tabs and rates, so these three have to agree
        // for a sale of one rate and one tab.
        w.pNetoGravado = w.pNetoGravado1 = w.pNetoGravadoInsumos = D(gravado);
        w.pNetoNoGravado = w.pNetoNOGravadoInsumos = D(noGravado);
        // The current figures and their undiscounted bases start equal. Discounts are worked out
        // from the bases, so repeating a calculation does not discount twice.
        w.pParcial = w.mBaseParcial = w.pRepuestosSinIVA = w.mBaseRepuestosSinIVA = D(gravado) + D(noGravado);
        w.pAlicIVA = QStringLiteral("21,00");
        // The VAT follows from the taxed net alone: 1000 taxed and 200 untaxed give 210.
        w.pImporteIVA = w.pImporteIvaInsumos = D(gravado) * 0.21;
        // Asks the next calculation to work the VAT out again. A case that wants to keep a VAT
        // amount written by hand must clear this after calling the helper.
        w.mRecalcularIVA = true;
    }
    // Reads the text a box shows, found by its data field name, so a test checks the formatted
    // value and not the variable behind it.
    QString T(FrmMvVentasTotales& w, const char* campo) { return w.Campo(QString::fromLatin1(campo))->text(); }
};

// ---- the calculation ----

struct CasoCalculo {
    // Shown through SCOPED_TRACE, so a failing case can be told apart from the others in the same
    // test.
    const char* nombre;
    // Fills the window before the calculation. The grid is handed over empty, and only the case
    // that needs other concepts connects it to the window.
    std::function<void(FrmMvVentasTotales&, FlexGrid&)> prepara;
    // The two arguments of CalcularTotales, in its own order.
    bool calcularIVA, recalcularNeto;
    std::vector<std::pair<const char*, const char*>> esperado;  // DataField, text shown
};

// Runs the calculation over a table of cases, each on a new window, and compares the texts shown.
// No case calls Form_Load, so the rates and flags are exactly those the case sets.
TEST_F(VentanaTotales_, CalculoPorCasos) {
    // The pointers are captured by value, which is enough because the arguments are string
    // literals and live as long as the program.
    const auto venta = [](const char* g, const char* ng) {
        return [g, ng](FrmMvVentasTotales& w, FlexGrid&) { Venta(w, g, ng); };
    };
    const std::vector<CasoCalculo> casos = {
        {"anticipo menor que el neto gravado",
         [](FrmMvVentasTotales& w, FlexGrid&) {
             // The advance comes off the taxed net first: 1000 less 300 leaves 700, its VAT is
             // 147, the subtotal is 700 plus 200, and the total is 1047.
             Venta(w, "1000", "200");
             w.pImporteFCAnticipo = D("300");
         },
         true, true,
         {{"NetoGravado", "700,00"}, {"NetoNoGravado", "200,00"}, {"ImporteIVA", "147,00"}, {"SubTOTAL", "900,00"},
          {"TOTAL", "1.047,00"}}},
        {"anticipo que pasa al no gravado",
         [](FrmMvVentasTotales& w, FlexGrid&) {
             // An advance of 1100 uses up the taxed net of 1000, and the remaining 100 comes off
             // the untaxed 200. No taxed net is left, so there is no VAT and the total is 100.
             Venta(w, "1000", "200");
             w.pImporteFCAnticipo = D("1100");
         },
         true, true, {{"NetoGravado", "0,00"}, {"NetoNoGravado", "100,00"}, {"ImporteIVA", "0,00"}, {"TOTAL", "100,00"}}},
        {"anticipo mayor que ambos netos",
         [](FrmMvVentasTotales& w, FlexGrid&) {
             // 1500 exceeds both nets, 1200 together, by 300. The nets stop at zero, the subtotal
             // shows the excess as -300 and the total does not go below zero.
             Venta(w, "1000", "200");
             w.pImporteFCAnticipo = D("1500");
         },
         true, true, {{"NetoGravado", "0,00"}, {"NetoNoGravado", "0,00"}, {"SubTOTAL", "-300,00"}, {"TOTAL", "0,00"}}},
        {"sin recalcular el neto el no gravado igual se descuenta",
         [](FrmMvVentasTotales& w, FlexGrid&) {
             // With the second argument false the taxed net stays at 1000 and its VAT at 210, but
             // the untaxed net still drops from 200 to 180. The discount shown is 10 % of the
             // whole 1200.
             Venta(w, "1000", "200");
             w.pDescuento = 10;
         },
         true, false,
         {{"NetoGravado", "1000,00"}, {"NetoNoGravado", "180,00"}, {"ImpDescuento", "120,00"}, {"PorcentDescuento", "10,00"},
          {"ImporteIVA", "210,00"}}},
        {"el recargo de tarjeta no se descuenta",
         [](FrmMvVentasTotales& w, FlexGrid& otros) {
             // The net of 1100 includes a card surcharge of 100. Only the other 1000 is
             // discounted, to 900, and the surcharge is added back: 1000 taxed with 210 of VAT.
             // The discount amount shown is still 10 % of 1100.
             Venta(w, "1100", "0");
             w.pDescuento = 10;
             otros.SetRows(3);
             // The text in the first column marks the line as a surcharge. Column 1 holds 100 and
             // column 2 the same amount with VAT, 121; the result expected below uses the 100.
             otros.SetTextMatrix(2, 0, QStringLiteral("RECARGO"));
             otros.SetTextMatrix(2, 1, QStringLiteral("100"));
             otros.SetTextMatrix(2, 2, QStringLiteral("121"));
             w.pOtrosConceptos = &otros;
         },
         true, true, {{"NetoGravado", "1000,00"}, {"ImporteIVA", "210,00"}, {"ImpDescuento", "110,00"}}},
        {"el descuento de una solapa sale de la tasa en proporcion",
         [](FrmMvVentasTotales& w, FlexGrid&) {
             // Services are 500 of the 1500, so a 10 % discount on that tab takes 50. Net and
             // partial become 1450, and the VAT is 21 % of that, 304,50.
             Venta(w, "1500", "0");
             w.pNetoGravadoServicios = D("500");
             w.pNetoGravadoInsumos = D("1000");
             // The tab discount is taken from this base, so it has to be set together with the
             // tab's net.
             w.mBaseServiciosSinIVA = D("500");
             w.pDescuento1 = 10;
         },
         true, true, {{"NetoGravado", "1450,00"}, {"ImporteIVA", "304,50"}, {"Parcial", "1450,00"}, {"ImpDescuento1", "50,00"}}},
        {"dos tasas se reparten el descuento",
         [](FrmMvVentasTotales& w, FlexGrid&) {
             // The article tab holds 1500, 1000 at 21 % and 500 at 10,5 %. Its 10 % discount of
             // 150 is split in the same proportion, 100 and 50, which leaves 900 and 450 with VAT
             // of 189 and 47,25 and a total of 1586,25.
             Venta(w, "1500", "0");
             w.pNetoGravado1 = D("1000");
             w.pNetoGravado2 = D("500");
             w.pAlicIVA2 = QStringLiteral("10,50");
             w.pDescuento2 = 10;
         },
         true, true,
         {{"NetoGravado", "1350,00"}, {"ImporteIVA", "189,00"}, {"ImpIVA2", "47,25"}, {"AlicIVA2", "10,50"},
          {"TOTAL", "1.586,25"}}},
        {"sin banderas ni descuentos el IVA escrito queda",
         [](FrmMvVentasTotales& w, FlexGrid&) {
             // Asking for the VAT in the call is not enough: with no recalculation flag and no
             // discount, the 99 written stays and the total is 1099.
             Venta(w, "1000", "0");
             w.mRecalcularIVA = false;
             w.pImporteIVA = D("99");
         },
         true, true, {{"ImporteIVA", "99,00"}, {"TOTAL", "1.099,00"}}},
        {"dos centavos de diferencia conservan el total mostrado",
         [](FrmMvVentasTotales& w, FlexGrid&) {
             // The calculated total would be 1000,02 while the box already shows 1000,00. A gap of
             // two cents counts as rounding, so the shown total is kept, in pTotal too, as the
             // check after the calculation proves.
             Venta(w, "1000", "0");
             w.mRecalcularIVA = false;
             w.pImporteIVA = D("0");
             w.pPercepcionIVA = D("0.02");
             w.TxtTotDebitos->setText(QStringLiteral("1000,00"));
         },
         true, true, {{"TOTAL", "1.000,00"}, {"PercepIVA", "0,02"}}},
        {"tres centavos ya no",
         [](FrmMvVentasTotales& w, FlexGrid&) {
             // One cent more than the case before passes the tolerance, and the calculated 1000,03
             // replaces the total shown.
             Venta(w, "1000", "0");
             w.mRecalcularIVA = false;
             w.pImporteIVA = D("0");
             w.pPercepcionIVA = D("0.03");
             w.TxtTotDebitos->setText(QStringLiteral("1000,00"));
         },
         true, true, {{"TOTAL", "1.000,03"}}},
        {"descuentos en cascada de una compra",
         [this](FrmMvVentasTotales& w, FlexGrid&) {
             // Each percentage works on what the one before left: 1000 less 10 % is 900, less 5 %
             // is 855. Steps without a percentage repeat 855 up to the fifth box. The setting
             // stays in the database for the cases below, which are sales and so are not affected
             // by it.
             Ajuste("UsaMultiplesDescuentosCompras", "SI");
             w.pEsProveedores = true;
             Venta(w, "1000", "0");
             w.mBaseNetoGravado = D("1000");
             w.PorcMDescuento1 = 10;
             w.PorcMDescuento2 = 5;
         },
         true, true,
         {{"ImpMDescuento1", "900"}, {"ImpMDescuento2", "855"}, {"ImpMDescuento5", "855"}, {"Parcial", "1000,00"},
          {"NetoGravado", "855,00"}, {"PorcMDescuento1", "10"}}},
        {"la cascada no toca una venta",
         [this](FrmMvVentasTotales& w, FlexGrid&) {
             // The setting alone does not start the cascade; the document must be a supplier's.
             // The box keeps the 0.00 with a point that a new window shows, which proves nothing
             // was written to it.
             Ajuste("UsaMultiplesDescuentosCompras", "SI");
             Venta(w, "1000", "0");
             w.PorcMDescuento1 = 10;
         },
         true, true, {{"ImpMDescuento1", "0.00"}, {"NetoGravado", "1000,00"}}},
        {"un total a mano deja los netos",
         [](FrmMvVentasTotales& w, FlexGrid&) {
             // A total typed by hand protects the taxed net in the same way as a false second
             // argument: 1000 stays while the untaxed net is discounted to 180.
             Venta(w, "1000", "200");
             w.pTotalManual = true;
             w.pDescuento = 10;
         },
         true, true, {{"NetoGravado", "1000,00"}, {"NetoNoGravado", "180,00"}, {"ImporteIVA", "210,00"}}},
        {"la venta simple", venta("1000", "0"), true, true, {{"NetoGravado", "1000,00"}, {"TOTAL", "1.210,00"}}},
    };
    for (const CasoCalculo& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new window for each case, because the calculation leaves its results and cleared flags
        // in the window's members.
        FrmMvVentasTotales w;
        FlexGrid otros(1, 3);
        c.prepara(w, otros);
        w.CalcularTotales(c.calcularIVA, c.recalcularNeto);
        for (const auto& [campo, texto] : c.esperado) EXPECT_EQ(T(w, campo), QString::fromUtf8(texto)) << campo;
        // The recalculation flags serve one calculation only. If one stayed set, a later call
        // would overwrite a VAT amount typed by the user.
        EXPECT_FALSE(w.mRecalcularIVA || w.mRecalcularIVARec || w.mRecalcularIVA2 || w.mRecalcularIVA3);
        // The payment tab's amount to pay must follow the calculated total in every case,
        // including those where the shown amount was kept.
        EXPECT_EQ(w.TxtTotDebitos->text(), FmtMoneda(w.pTotal, -1));
    }
}

// Checks what the box texts do not tell: the member variables after an advance and after a
// cascade, and the state of the other-concepts grid.
TEST_F(VentanaTotales_, AnticipoCascadaYRecargoEnLasVariables) {
    FrmMvVentasTotales w;
    Venta(w, "1000", "200");
    w.pImporteFCAnticipo = D("300");
    w.CalcularTotales(true, true);
    EXPECT_EQ(w.lblTotales[2]->text(), QStringLiteral("(Incluye Anticipo: 300,00)  SUBTOTAL: "));
    EXPECT_EQ(w.pNetoGravado1CDto, D("700"));  // the advance comes off the rate's net too
    EXPECT_EQ(w.pImporteIVA, D("147"));
    EXPECT_EQ(w.pTotal, D("1047"));

    // Written in lower case here and in capitals in the table above; the cascade must start with
    // both.
    Ajuste("UsaMultiplesDescuentosCompras", "si");
    FrmMvVentasTotales c;
    c.pEsProveedores = true;
    // Only the base of the partial is set, so the amounts below come from it: 10 % of 1000 is 100
    // and 5 % of the remaining 900 is 45.
    c.mBaseParcial = D("1000");
    c.PorcMDescuento1 = 10;
    c.PorcMDescuento2 = 5;
    c.CalcularTotales(true, true);
    // The sum of the amounts taken, 100 and 45.
    EXPECT_EQ(c.lblTotalDescontado->text(), QStringLiteral("145"));
    // The variable holds the amount a step takes off, 100, while the box of the same name shows
    // what is left after it, 900 in the table above.
    EXPECT_EQ(c.ImpMDescuento1, D("100"));
    EXPECT_EQ(c.ImpMDescuento2, D("45"));

    // Without "Recargo" lines the other-concepts grid is left on its last row.
    FlexGrid otros(4, 3);
    FrmMvVentasTotales r;
    Venta(r, "100", "0");
    r.pOtrosConceptos = &otros;
    r.CalcularTotales(false, true);
    // The search for surcharge lines moves the grid's current row, so code that uses the current
    // row after a calculation must set it again.
    EXPECT_EQ(otros.Row(), 3);
    EXPECT_EQ(r.mRecargoTarjeta, Currency{});
}

// The two helpers are complementary: 12,5 % of 200 is 25 and what remains is 175. A zero
// percentage gives a zero discount and leaves the amount whole, and a zero amount stays zero.
TEST_F(VentanaTotales_, DescuentoPorcentual) {
    FrmMvVentasTotales w;
    EXPECT_EQ(w.ImportePorcentajeDto(D("200"), 12.5), D("25"));
    EXPECT_EQ(w.ImporteMenosPorcDto(D("200"), 12.5), D("175"));
    EXPECT_EQ(w.ImportePorcentajeDto(D("200"), 0), Currency{});
    EXPECT_EQ(w.ImporteMenosPorcDto(D("0"), 12.5), Currency{});
    EXPECT_EQ(w.ImporteMenosPorcDto(D("200"), 0), D("200"));
}

// ---- the load ----

TEST_F(VentanaTotales_, CargaTasasVisibilidadYRotulos) {
    struct Caso {
        const char* nombre;
        QString alicIva, condicion;
        int condEmpresa;
        bool proveedor;
        const char* esperadaIva;
        const char* esperadaRec;
    };
    // A zero rate is replaced by the configured 21. The surcharge rate survives only for customer
    // condition 2, compared without its blanks. Company conditions 5 and 7 set both rates to zero,
    // whatever the document brought.
    const Caso casos[] = {
        {"tasa 0 toma PIVA", QStringLiteral("0"), QStringLiteral("1"), 1, false, "21", "0"},
        {"otra tasa queda", QStringLiteral("10,5"), QStringLiteral("1"), 1, false, "10,5", "0"},
        {"condicion 2 con blancos conserva el recargo", QStringLiteral("21"), QStringLiteral(" 2 "), 1, false, "21", "10,5"},
        {"empresa exenta", QStringLiteral("21"), QStringLiteral("2"), 5, false, "0", "0"},
        {"empresa 7", QStringLiteral("21"), QStringLiteral("6"), 7, false, "0", "0"},
    };
    Ajuste("UsaDescuentoDiferencialPorSolapa", "si");
    // The trailing blank and the capitals are deliberate: the caption must come out trimmed and
    // with only the first letter of each word in capitals.
    Ajuste("SolapaArticulos", "REPUESTOS Y ACCESORIOS ");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both the company's condition and the document's members must be in place before
        // Form_Load, which derives rates, visibility and captions from them once.
        gCondIvaEmpresa = c.condEmpresa;
        FrmMvVentasTotales w;
        w.pAlicIVA = c.alicIva;
        w.pCondicionIVA = c.condicion;
        w.pEsProveedores = c.proveedor;
        w.Form_Load();
        EXPECT_EQ(w.pAlicIVA, QString::fromLatin1(c.esperadaIva));
        EXPECT_EQ(w.pAlicIVARec, QString::fromLatin1(c.esperadaRec));
        // isHidden is used because the window is never shown: isVisible would be false for every
        // child, while isHidden is true only for those hidden explicitly.
        EXPECT_TRUE(w.Campo(QStringLiteral("AlicIVA2"))->isHidden());
        EXPECT_TRUE(w.lblTotales[2]->isHidden());
        EXPECT_FALSE(w.Campo(QStringLiteral("PorcentDescuento2"))->isHidden());
        EXPECT_EQ(w.lbldescArticulos->text(), QStringLiteral("Repuestos Y Accesorios"));
        // The services tab has no title configured in this test, so its caption stays empty.
        EXPECT_EQ(w.lbldescServicios->text(), QString());
        EXPECT_TRUE(w.CmdCargaPercepciones->isHidden());
        EXPECT_TRUE(w.Campo(QStringLiteral("NetoGravado"))->isReadOnly());
        EXPECT_FALSE(w.Campo(QStringLiteral("Parcial"))->isEnabled());
        EXPECT_EQ(w.SSTab1->currentIndex(), 1);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Totales - Carga de Medios de Pago"));
        // The load remembers the rate as displayed. Validation can then see that a rate was not
        // changed and skip the recalculation.
        EXPECT_EQ(w.mAntAlicIva, w.Campo(QStringLiteral("AlicIva"))->text());
    }
    // The last case left the company at condition 7, which would zero the rates of the supplier
    // window below.
    gCondIvaEmpresa = 1;
    FrmMvVentasTotales p;
    p.pEsProveedores = true;
    // A second VAT of zero must not hide its rate on a supplier document, where the amounts are
    // typed in.
    p.pImporteIVA2 = D("0");
    p.Form_Load();
    EXPECT_FALSE(p.CmdCargaPercepciones->isHidden());
    EXPECT_FALSE(p.Campo(QStringLiteral("AlicIVA2"))->isHidden());
    EXPECT_FALSE(p.Campo(QStringLiteral("NetoGravado"))->isReadOnly());
    EXPECT_TRUE(p.Campo(QStringLiteral("PorcentDescuento2"))->isHidden());
    EXPECT_TRUE(p.Campo(QStringLiteral("Parcial"))->isEnabled());
    EXPECT_TRUE(p.lblVuelto->isHidden());
}

TEST_F(VentanaTotales_, CargaSolapaCotizacionYRecibo) {
    Ajuste("ImprimeRecibo_ZelquorMain", "1");
    struct Caso {
        bool sinPagos;
        const char* cotizacion;
        int solapa;
        const char* cabecera;
    };
    // A quotation of 1 adds nothing to the heading, while 1050.5 is appended with a decimal comma.
    // Without payments the payment tab is hidden and the window opens on the totals tab instead.
    for (const Caso& c : {Caso{false, "1", 1, "Medios de Pago"},
                          Caso{false, "1050.5", 1, "Medios de Pago - Cotizacion Moneda: 1050,5"},
                          Caso{true, "1", 0, "Medios de Pago"}}) {
        FrmMvVentasTotales w;
        w.pNoHabilitarMediosDePago = c.sinPagos;
        w.pCotizacion = D(c.cotizacion);
        w.Form_Load();
        EXPECT_EQ(w.SSTab1->currentIndex(), c.solapa);
        EXPECT_EQ(w.SSTab1->isTabVisible(1), !c.sinPagos);
        EXPECT_EQ(w.Label2->text(), QString::fromLatin1(c.cabecera));
        EXPECT_TRUE(w.ChkImprimeCobranza->isChecked());
        // One header row and one blank row ready for the first payment.
        EXPECT_EQ(w.MSFlexGrid2->Rows(), 2);
        EXPECT_EQ(w.MSFlexGrid2->Cols(), 18);
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(0, 12), QStringLiteral("Autorizacion/Bco.Destino"));
        EXPECT_TRUE(w.Frame1->isHidden());
    }
}

TEST_F(VentanaTotales_, MosaicosDeAjustesODeCuentas) {
    // Without tile settings the tiles are filled from the accounts. Only the first two qualify:
    // the others have a NULL code, a blank code, or no means of payment.
    Cuenta("1.1.01", "EF", "CAJA PESOS", "EF");
    Cuenta("1.1.02", "TJ", "TARJETAS", "TJ");
    Cuenta("1.1.03", nullptr, "SIN CODIGO", "CH");
    Cuenta("1.1.04", "  ", "CODIGO EN BLANCO", "CH");
    Cuenta("1.1.05", "XX", "NO ES MEDIO", nullptr);
    {
        FrmMvVentasTotales w;
        w.Form_Load();
        EXPECT_EQ(controles::Tag(w.ImgMP[0]), QStringLiteral("EF"));
        // The trailing blanks are part of the text the window writes, two on this path and one
        // when the tile comes from a setting.
        EXPECT_EQ(w.LblMPDesc[0]->text(), QStringLiteral("CAJA PESOS  "));
        EXPECT_EQ(w.LblCod[0]->text(), QStringLiteral("EF  "));
        EXPECT_EQ(controles::Tag(w.ImgMP[1]), QStringLiteral("TJ"));
        // Two accounts fill two tiles; the third keeps its placeholder texts and an empty tag, so
        // it stands for no means of payment.
        EXPECT_EQ(controles::Tag(w.ImgMP[2]), QString());
        EXPECT_EQ(w.LblCod[2]->text(), QStringLiteral("1"));
        EXPECT_EQ(w.LblMPDesc[2]->text(), QStringLiteral("..."));
    }
    // One tile setting is enough to switch all the tiles to the settings. The number at the end of
    // the key is the tile's index, and tiles without a key stay empty, even though the accounts
    // could fill them.
    Ajuste("MpMasUtilizados3", "TJ");
    Ajuste("MpMasUtilizados5", "ZZ");
    FrmMvVentasTotales w;
    // Drops the statements recorded so far. The first window did run the accounts query, and the
    // check at the end would otherwise find it.
    LimpiaSentencias();
    w.Form_Load();
    EXPECT_EQ(controles::Tag(w.ImgMP[3]), QStringLiteral("TJ"));
    EXPECT_EQ(w.LblMPDesc[3]->text(), QStringLiteral("TARJETAS "));
    EXPECT_EQ(w.LblMPDesc[5]->text(), QStringLiteral(" "));  // a code without account
    EXPECT_EQ(w.LblCod[0]->text(), QString());
    EXPECT_EQ(controles::Tag(w.ImgMP[0]), QString());
    // The query sorted by description is the one that fills tiles from the accounts, so its
    // absence shows that the settings path never ran it.
    for (const QString& s : Construidas()) EXPECT_FALSE(s.contains(QStringLiteral("ORDER BY DESCRIPCION"))) << s.toStdString();
}

// ---- payment lines and change ----

TEST_F(VentanaTotales_, PropuestaDeEfectivoYVuelto) {
    Cuenta("1.1.01", "EF", "CAJA PESOS", "EF");
    // The means proposed for a shortfall and used for the change line. It needs the account above
    // to find its description.
    Ajuste("MedioDePagoContado", "EF");
    {  // a shortfall goes to the quick boxes
        FrmMvVentasTotales w;
        Venta(w, "1000", "0");
        w.Form_Load();
        EXPECT_EQ(w.TxtAux1->text(), QStringLiteral("EF"));
        EXPECT_EQ(w.LblDescAux->text(), QStringLiteral("CAJA PESOS"));
        // Nothing is paid yet, so the whole total of 1210 is proposed.
        EXPECT_EQ(w.TxtAux2->text(), QStringLiteral("1210"));
        EXPECT_EQ(w.lblVuelto->text(), QStringLiteral("Faltante: 1.210,00"));
        // The proposal stays in the quick boxes. The grid gets no line until the user confirms, so
        // an unconfirmed amount does not count as paid.
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 0), QString());
        // Shown, the code box has the keyboard with the proposed code selected: a code typed
        // takes its place.
        w.show();
        // Keyboard focus is only reported for an active window, so the test activates it and waits
        // before asking which box has the focus.
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_EQ(QApplication::focusWidget(), w.TxtAux1);
        EXPECT_EQ(w.TxtAux1->selectedText(), QStringLiteral("EF"));
        // Without the selection the typed code would be added to the proposed one and the box
        // would read EFEF.
        QTest::keyClicks(w.TxtAux1, QStringLiteral("EF"));
        EXPECT_EQ(w.TxtAux1->text(), QStringLiteral("EF"));
        w.hide();
    }
    {  // change: a negative cash line on the first free row
        FrmMvVentasTotales w;
        Venta(w, "1000", "0");
        w.Form_Load();
        // 1500 is paid against 1210. The excess of 290 becomes a line of its own with a negative
        // amount, so the grid adds up to exactly 1210.
        w.MSFlexGrid2->SetTextMatrix(1, 0, QStringLiteral("TJ"));
        w.MSFlexGrid2->SetTextMatrix(1, 7, QStringLiteral("1500"));
        w.MSFlexGrid2->SetRow(1);
        w.MediosPagoDefault();
        ASSERT_EQ(w.MSFlexGrid2->Rows(), 3);
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 0), QStringLiteral("EF"));
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 1), QStringLiteral("CAJA PESOS"));
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 7), QStringLiteral("-290,00"));
        EXPECT_EQ(w.MSFlexGrid2->CellBackColor(2, 7), QColor(255, 0, 0));
        EXPECT_EQ(w.TxtTotCobrado->text(), QStringLiteral("1210,00"));
        EXPECT_EQ(w.lblVuelto->text(), QStringLiteral("Su vuelto: 290,00"));  // the change to give back
        // Counting again now includes the negative line, so nothing is left to give back. The
        // label showed 290 only because the change was worked out before that line was added.
        w.MuestraVuelto();
        EXPECT_EQ(w.lblVuelto->text(), QStringLiteral("Su vuelto: 0"));
    }
    {  // a discount at payment counts once
        FrmMvVentasTotales w;
        Venta(w, "1000", "0");
        w.Form_Load();
        // A payment of 1200 and a discount of 10 settle the 1210 exactly. If the discount were
        // counted twice, a change of 10 would appear.
        w.TxtTotDescuentos->setText(QStringLiteral("10"));
        w.MSFlexGrid2->SetTextMatrix(1, 0, QStringLiteral("EF"));
        w.MSFlexGrid2->SetTextMatrix(1, 7, QStringLiteral("1200"));
        w.MuestraVuelto();
        EXPECT_EQ(w.lblVuelto->text(), QStringLiteral("Su vuelto: 0"));
    }
    {  // amount to collect of an order replaces the balance; a supplier gets no proposal
        FrmMvVentasTotales w;
        // The order's amount is the only figure here, without a sale, so the 1500 in both boxes
        // can come from nowhere else.
        w.pTotalCobrarComanda = D("1500");
        w.Form_Load();
        EXPECT_EQ(w.TxtTotDebitos->text(), QStringLiteral("1500"));
        EXPECT_EQ(w.TxtAux2->text(), QStringLiteral("1500"));
        FrmMvVentasTotales p;
        Venta(p, "1000", "0");
        p.pEsProveedores = true;
        p.Form_Load();
        // Repeats the proposal after the load has run, to show that a supplier document gets none
        // even on a direct call. The shortfall label is still updated.
        p.MediosPagoDefault();
        EXPECT_EQ(p.TxtAux1->text(), QString());
        EXPECT_EQ(p.lblVuelto->text(), QStringLiteral("Faltante: 1.210,00"));
    }
}

// Every box of the payment summary shows its amount in the configured decimals, the credits
// (always none here) too.
TEST_F(VentanaTotales_, ResumenDePagosEnLosDecimalesConfigurados) {
    struct Caso {
        const char* decimales;
        const char* cobrado;
        const char* creditos;
        const char* recargo;
        const char* anticipo;
    };
    // In both rows 1500 is paid against a total of 1210, and the excess of 290 is shown as the
    // advance. Only the number of decimals differs.
    const Caso casos[] = {{"2", "1500,00", "0,00", "0,00", "290,00"}, {"3", "1500,000", "0,000", "0,000", "290,000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.decimales);
        // Must be set before the window is built and loaded, since the load already formats
        // amounts. The fixture puts it back to two for the next test.
        gCantidadDecimales = QString::fromLatin1(c.decimales);
        FrmMvVentasTotales w;
        Venta(w, "1000", "0");
        w.Form_Load();
        w.MSFlexGrid2->SetTextMatrix(1, 0, QStringLiteral("TJ"));
        w.MSFlexGrid2->SetTextMatrix(1, 7, QStringLiteral("1500"));
        // Only adds up. No change line is created here, so the collected amount stays at 1500
        // instead of falling to 1210.
        w.ObtieneTotales();
        EXPECT_EQ(w.TxtTotCobrado->text(), QString::fromLatin1(c.cobrado));
        EXPECT_EQ(w.TxtTotCreditos->text(), QString::fromLatin1(c.creditos));
        EXPECT_EQ(w.TxtImporteRecargo->text(), QString::fromLatin1(c.recargo));
        EXPECT_EQ(w.TxtAnticipoCaja->text(), QString::fromLatin1(c.anticipo));
        EXPECT_EQ(w.TxtTot_Creditos(), QString::fromLatin1(c.creditos));  // as the totals object reads it
    }
}

TEST_F(VentanaTotales_, CambioIgualAlTotalEsDuplicado) {
    Cuenta("1.1.01", "EF", "CAJA PESOS", "EF");
    Ajuste("MedioDePagoContado", "EF");
    FrmMvVentasTotales w;
    Venta(w, "1000", "0");
    w.Form_Load();
    const QString antes = w.lblVuelto->text();
    w.MSFlexGrid2->SetTextMatrix(1, 0, QStringLiteral("TJ"));
    // Twice the total of 1210, so the change would be 1210 again. A change equal to the total is
    // taken as a payment entered twice and is refused.
    w.MSFlexGrid2->SetTextMatrix(1, 7, QStringLiteral("2420"));
    w.MSFlexGrid2->SetRow(1);
    // The answer is queued first because the message box is modal: it is asked for while the call
    // below is still running.
    guion->Responde(dlg::vbOK);
    w.MediosPagoDefault();
    ASSERT_FALSE(guion->mostrados().isEmpty());
    EXPECT_EQ(guion->mostrados().last().texto, QStringLiteral("Medios de pago incorrectos, verifique duplicados."));
    EXPECT_EQ(guion->mostrados().last().titulo, QStringLiteral("Aviso"));
    EXPECT_TRUE(w.mErrorValidacion);
    // The refusal leaves before the label is refreshed, so it still shows the text from the load.
    EXPECT_EQ(w.lblVuelto->text(), antes);
}

TEST_F(VentanaTotales_, ChequeDuplicadoEnOtraFila) {
    FrmMvVentasTotales w;
    w.InicializaGrids();
    FlexGrid& g = *w.MSFlexGrid2;
    g.SetRows(4);
    // The first and third rows are the same cheque written differently, with blanks around the
    // bank and another case in the series. The second row is blank.
    const char* filas[3][3] = {{" 11 ", "A", "100"}, {"", "", ""}, {"11", "a", "100"}};
    // Bank goes to column 2, series to column 4 and number to column 5. The search compares series
    // and number joined, which is why the cases pass A100.
    for (int r = 1; r <= 3; ++r)
        for (int k = 0; k < 3; ++k) g.SetTextMatrix(r, k == 0 ? 2 : k == 1 ? 4 : 5, QString::fromLatin1(filas[r - 1][k]));
    struct Caso {
        int actual;
        const char* banco;
        const char* cheque;
        bool duplicado;
        int fila;
    };
    // A match ignores case and outer blanks, and the row found comes back through the last
    // argument. Blank data matches a blank row, so from row 1 the blank search finds row 2. From
    // row 2 itself it finds nothing and the argument stays 0.
    for (const Caso& c : {Caso{3, "11", "A100", true, 1}, Caso{1, "11", "a100", true, 3}, Caso{1, "", "", true, 2},
                          Caso{2, "", "", false, 0}, Caso{1, "12", "A100", false, 0}}) {
        // The current row is the payment being edited and is left out of the search; otherwise
        // each payment would be a duplicate of itself.
        g.SetRow(c.actual);
        int fila = 0;
        EXPECT_EQ(w.PagoCpteMPDuplicado(QString(), QString::fromLatin1(c.banco), QString::fromLatin1(c.cheque), fila),
                  c.duplicado);
        EXPECT_EQ(fila, c.fila);
    }
    // Only the header is left: neither the search nor the painting of amounts may touch a payment
    // row that does not exist.
    g.SetRows(1);
    int fila = 0;
    EXPECT_FALSE(w.PagoCpteMPDuplicado(QString(), QString(), QString(), fila));
    EXPECT_NO_THROW(w.PintarImportes());
}

TEST_F(VentanaTotales_, GrillaDePagosComoModelo) {
    FrmMvVentasTotales w;
    w.InicializaGrids();
    // The tester listens to the grid's model signals and aborts on an inconsistency, so the row
    // changes and the second initialisation below are checked as they happen. It is attached to a
    // grid that is already set up.
    QAbstractItemModelTester probador(w.MSFlexGrid2, QAbstractItemModelTester::FailureReportingMode::Fatal);
    w.MSFlexGrid2->SetRows(5);
    w.MSFlexGrid2->SetTextMatrix(3, 7, QStringLiteral("10"));
    // Starting again must drop the old payments: five rows return to two and the amount written is
    // gone.
    w.InicializaGrids();
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), QString());
    // Hidden columns still carry data: the acceptance test puts the surcharge mark into column 13.
    // They have no width but cannot be removed.
    for (int c : {9, 10, 11, 13, 14, 15, 16, 17}) EXPECT_EQ(w.MSFlexGrid2->ColWidth(c), 0) << c;
    // Wider than 8000 twips: wider samples for the bank, number and due-date columns.
    const int angosta = w.MSFlexGrid2->ColWidth(3);
    w.MSFlexGrid2->SetWidth(8001);
    InicializaGridsMP(w.MSFlexGrid2, &w);
    EXPECT_GT(w.MSFlexGrid2->ColWidth(3), angosta);
    // Exactly 8000 still counts as narrow, so 8001 above is the first wide value. Going back also
    // shows that the widths are worked out again and do not only grow.
    w.MSFlexGrid2->SetWidth(8000);
    InicializaGridsMP(w.MSFlexGrid2, &w);
    EXPECT_EQ(w.MSFlexGrid2->ColWidth(3), angosta);
    struct Caso {
        int col;
        const char* dato;
        int largo;
        const char* tag;
    };
    // One edit box serves the whole grid and takes its data field, length limit and tag from the
    // column. Column 12 sets none of them, so coming from column 7 the earlier data field has to
    // be cleared and not kept.
    for (const Caso& c : {Caso{0, "MP_Cuenta", 4, ""}, Caso{2, "MP_Banco", 4, "V_TA_BANCOS"}, Caso{4, "MP_Serie", 8, "Serie"},
                          Caso{6, "MP_Vencimiento", 10, "FECHA"}, Caso{7, "MP_Importe", 0, ""}, Caso{12, "", 0, ""}}) {
        w.TextPropiedades(w.txtEdit2, c.col);
        EXPECT_EQ(controles::DataField(w.txtEdit2), QString::fromLatin1(c.dato));
        EXPECT_EQ(controles::MaxLength(w.txtEdit2), c.largo);
        EXPECT_EQ(controles::Tag(w.txtEdit2), QString::fromLatin1(c.tag));
    }
    // The method must change only the grid's own editors; on another box it would overwrite the
    // data field by which that box is found.
    w.TextPropiedades(w.Campo(QStringLiteral("TOTAL")), 0);  // not an editor of the grid
    EXPECT_EQ(controles::DataField(w.Campo(QStringLiteral("TOTAL"))), QStringLiteral("TOTAL"));
}

// ---- the field dispatcher's amount branches ----

struct CasoCampo {
    const char* campo;
    const char* texto;
    // Doubles as the expected error state: an empty text means the window accepts the value
    // without showing a box.
    const char* mensaje;  // empty: accepted
};

TEST_F(VentanaTotales_, CamposDeImportesPorCasos) {
    // Both ends of the rate range, 0 and 100, are accepted. A general discount of 12 breaks the
    // maximum of 10, yet 100 passes and 101 gets the message about the range. Tab discounts and a
    // discount amount are refused because the window has no amounts, while zero or an empty text
    // passes.
    const CasoCampo casos[] = {
        {"AlicIva", "0", ""},
        {"AlicIva", "100", ""},
        {"AlicIva", "100.01", "La Alicuota de Iva debe ser mayor a cero y menor o igual a 100"},
        {"AlicIVARec", "-1", "La Alicuota de Iva debe ser mayor a cero y menor o igual a 100"},
        {"AlicIva", "abc", ""},
        {"ImporteIVA", "x1", "El campo debe ser numerico!!!"},
        {"PercepIVA", "x1", "El Campo debe ser numerico"},
        {"TOTAL", "doce", "Debe Ingresar un valor numérico."},
        {"PorcentDescuento", "12", "* No se puede ingresar un descuento mayor al 10 %"},
        {"PorcentDescuento", "100", ""},
        {"PorcentDescuento", "101", "El Porcentaje debe ser >= 0 y <= 100"},
        {"PorcentDescuento", "a", "El Campo debe ser numerico"},
        {"PorcentDescuento2", "5", "No puede descontar Articulos porque el Importe es 0.00"},
        {"PorcentDescuento2", "0", ""},
        {"PorcentDescuento1", "5", "No puede descontar Servicios porque el Importe es 0.00"},
        {"ImpDescuento", "", ""},
        {"ImpDescuento", "50", "El Total es cero, no se puede calcular el porcentaje de descuento"},
        {"PorcMDescuento3", "150", ""},
        {"ITC", "lo que sea", ""},
    };
    for (const CasoCampo& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.texto);
        guion.reset();  // one script at a time: the old one leaves before the new one comes
        guion = std::make_unique<dlg::Guion>();
        // The window is loaded without a sale, so every total and subtotal is zero. Several of the
        // refusals above depend on that.
        FrmMvVentasTotales w;
        w.Form_Load();
        QLineEdit* caja = w.Campo(QString::fromLatin1(c.campo));
        caja->setText(QString::fromUtf8(c.texto));
        w.CampoValida(caja);
        const QString mensaje = QString::fromUtf8(c.mensaje);
        // The flag and the message must agree: a message without the flag would let the acceptance
        // go on with a refused value.
        EXPECT_EQ(w.mErrorValidacion, !mensaje.isEmpty());
        if (mensaje.isEmpty()) {
            EXPECT_TRUE(guion->mostrados().isEmpty());
        } else {
            ASSERT_EQ(guion->mostrados().size(), 1);
            EXPECT_EQ(guion->mostrados()[0].texto, mensaje);
            EXPECT_EQ(guion->mostrados()[0].titulo, QStringLiteral("Aviso al operador!!"));
        }
    }
}

// A tab's discount keeps to the maximum the general discount keeps to (10 here); a refused one
// never reaches the totals.
TEST_F(VentanaTotales_, DescuentoDeSolapaSigueElMaximo) {
    struct Caso {
        const char* campo;
        const char* texto;
        bool proveedor;
        bool rechaza;
    };
    // The limit is the fixture's 10 %. The pairs 10 and 10,01 test its edge.
    const Caso casos[] = {
        {"PorcentDescuento1", "12", false, true},
        {"PorcentDescuento2", "10,01", false, true},
        {"PorcentDescuento3", "50", false, true},
        {"PorcentDescuento2", "10", false, false},
        {"PorcentDescuento2", "100", false, false},  // a whole discount, as the general one allows
        {"PorcentDescuento3", "12", true, false},     // a supplier's discount has no maximum
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.texto + (c.proveedor ? " (proveedor)" : ""));
        guion.reset();  // one script at a time: the old one leaves before the new one comes
        guion = std::make_unique<dlg::Guion>();
        FrmMvVentasTotales w;
        w.pEsProveedores = c.proveedor;
        // All three tabs get an amount. On an empty tab the discount would be refused for its zero
        // subtotal and the maximum would never be tested.
        w.pServiciosSinIVA = w.mBaseServiciosSinIVA = D("1000");
        w.pRepuestosSinIVA = w.mBaseRepuestosSinIVA = D("1000");
        w.pOtrosSinIVA = w.mBaseOtrosSinIVA = D("1000");
        w.Form_Load();
        QLineEdit* caja = w.Campo(QString::fromLatin1(c.campo));
        caja->setText(QString::fromUtf8(c.texto));
        w.CampoValida(caja);
        EXPECT_EQ(w.mErrorValidacion, c.rechaza);
        // Copied after the validation, so the array holds what the window really took.
        const double tomados[] = {w.pDescuento1, w.pDescuento2, w.pDescuento3};
        // The last digit of the field name selects the variable: PorcentDescuento2 gives index 1,
        // that is pDescuento2.
        const double tomado = tomados[QString::fromLatin1(c.campo).right(1).toInt() - 1];
        if (c.rechaza) {
            ASSERT_EQ(guion->mostrados().size(), 1);
            EXPECT_EQ(guion->mostrados()[0].texto, QStringLiteral("* No se puede ingresar un descuento mayor al 10 %"));
            EXPECT_DOUBLE_EQ(tomado, 0);
        } else {
            EXPECT_TRUE(guion->mostrados().isEmpty());
            EXPECT_DOUBLE_EQ(tomado, Utilidades::ValorDoble(QString::fromUtf8(c.texto)));
        }
    }
}

// The discount right of the user table opens or closes the tabs' discounts with the general one.
TEST_F(VentanaTotales_, DerechoDeDescuentoAbreTambienLasSolapas) {
    Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, V_DESCUENTOS) VALUES ('CON', 'G', 1)"));
    Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, V_DESCUENTOS) VALUES ('SIN', 'G', 0)"));
    struct Caso {
        const char* usuario;
        bool abiertos;
    };
    // The third user has no row in the table and must be treated like the one without the right.
    const Caso casos[] = {{"CON", true}, {"SIN", false}, {"NADIE", false}};
    const char* campos[] = {"PorcentDescuento", "PorcentDescuento1", "PorcentDescuento2", "PorcentDescuento3"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        gUsuarioLogeado = QString::fromLatin1(c.usuario);
        guion.reset();  // one script at a time: the old one leaves before the new one comes
        guion = std::make_unique<dlg::Guion>();
        QStringList abiertos;
        // Runs when Totalizar opens the window, notes which discount boxes are enabled and then
        // rejects. The calling code gets control back only after this answer.
        guion->RespondeModal([&](QDialog& d) {
            auto& w = dynamic_cast<FrmMvVentasTotales&>(d);
            for (const char* campo : campos)
                if (w.Campo(QString::fromLatin1(campo))->isEnabled()) abiertos << QString::fromLatin1(campo);
            w.reject();
            return int(QDialog::Rejected);
        });
        clsTotales t;
        // Header rows only: the window opens without any line to total, which is enough to look at
        // its boxes.
        FlexGrid tareas(1, ColTarea::Cantidad_Columnas), articulos(1, ColArt::Cantidad_Columnas),
            otros(1, ColOtro::Cantidad_Columnas);
        t.Totalizar(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A"));
        // Shows that the window was really opened. Without this check, a user without the right
        // would pass even if no window appeared, because the list would be empty as well.
        EXPECT_EQ(guion->pendientes(), 0);
        EXPECT_EQ(abiertos.size(), c.abiertos ? 4 : 0) << abiertos.join(u',').toStdString();
    }
}

TEST_F(VentanaTotales_, CamposQueRecalculan) {
    FrmMvVentasTotales w;
    Venta(w, "1000", "0");
    w.Form_Load();
    QLineEdit* alic = w.Campo(QStringLiteral("AlicIva"));
    // A new rate recalculates the VAT: 10,5 % of 1000 is 105 and the total 1105. The rate is also
    // normalised to two decimals.
    alic->setText(QStringLiteral("10,5"));
    w.CampoValida(alic);
    EXPECT_EQ(w.pAlicIVA, QStringLiteral("10,50"));
    EXPECT_EQ(w.Campo(QStringLiteral("ImporteIVA"))->text(), QStringLiteral("105,00"));
    EXPECT_EQ(w.Campo(QStringLiteral("TOTAL"))->text(), QStringLiteral("1.105,00"));
    // The same rate again recalculates nothing.
    w.pImporteIVA = D("1");
    // The same rate written with a point. Rates are compared as numbers, so the marker value of 1
    // set above survives.
    alic->setText(QStringLiteral("10.50"));
    w.CampoValida(alic);
    EXPECT_EQ(w.pImporteIVA, D("1"));

    QLineEdit* dto = w.Campo(QStringLiteral("ImpDescuento"));
    // Removes the marker and rebuilds the total of 1105, which the next step needs as the base of
    // its percentage.
    w.pImporteIVA = D("105");
    w.CalcularTotales(false, true);
    // An amount is turned into a percentage of the total: 110,50 of 1105 is 10 %, exactly the
    // allowed maximum, and the taxed net falls to 900.
    dto->setText(QStringLiteral("110,50"));  // a tenth of the total
    w.CampoValida(dto);
    EXPECT_EQ(w.Campo(QStringLiteral("PorcentDescuento"))->text(), QStringLiteral("10,00"));
    EXPECT_DOUBLE_EQ(w.pDescuento, 10);
    EXPECT_EQ(w.Campo(QStringLiteral("NetoGravado"))->text(), QStringLiteral("900,00"));

    // While accepting, values are stored and nothing is recalculated.
    w.mAceptando = true;
    QLineEdit* p2 = w.Campo(QStringLiteral("PorcMDescuento2"));
    p2->setText(QStringLiteral("7"));
    const QString total = w.Campo(QStringLiteral("TOTAL"))->text();
    w.CampoValida(p2);
    EXPECT_DOUBLE_EQ(w.PorcMDescuento2, 7);
    EXPECT_EQ(w.Campo(QStringLiteral("TOTAL"))->text(), total);
}

TEST_F(VentanaTotales_, TotalAManoDevuelveElNetoGravado) {
    struct Caso {
        const char* total;
        const char* neto;
    };
    // The taxed net is what is left of the typed total after the VAT: 1210 less 210 is 1000. For
    // 100 and -5 the result would be negative, so it stops at zero.
    for (const Caso& c : {Caso{"1210", "1000,00"}, Caso{"100", "0,00"}, Caso{"-5", "0,00"}}) {
        FrmMvVentasTotales w;
        Venta(w, "500", "0");
        w.pTotalManual = true;
        w.Form_Load();
        // Differs on purpose from the 105 that follows from the net of 500. The expected 1000 only
        // comes out if the VAT is read from the box.
        w.Campo(QStringLiteral("ImporteIVA"))->setText(QStringLiteral("210"));
        QLineEdit* total = w.Campo(QStringLiteral("TOTAL"));
        // The calculation backwards from the total runs only while this box is open for editing.
        // The load leaves it locked, so the test opens it by hand.
        total->setReadOnly(false);
        total->setText(QString::fromLatin1(c.total));
        // The Enter key. It is a variable because the handler takes the key by reference.
        int tecla = 13;
        w.TxtFields_KeyDown(12, tecla, 0);
        EXPECT_EQ(w.Campo(QStringLiteral("NetoGravado"))->text(), QString::fromLatin1(c.neto)) << c.total;
    }
    FrmMvVentasTotales w;  // locked TOTAL: the taxed net stays
    Venta(w, "500", "0");
    w.Form_Load();
    // A text set by program into the locked box must not count as typed: 9999 is ignored and the
    // net stays at 500.
    w.Campo(QStringLiteral("TOTAL"))->setText(QStringLiteral("9999"));
    int tecla = 13;
    w.TxtFields_KeyDown(12, tecla, 0);
    EXPECT_EQ(w.Campo(QStringLiteral("NetoGravado"))->text(), QStringLiteral("500,00"));
}

// ---- acceptance ----

TEST_F(VentanaTotales_, AceptarNetoSinAlicuotaYRegladeSolapas) {
    {
        FrmMvVentasTotales w;
        Venta(w, "100", "0");
        w.pAlicIVA = QStringLiteral("0");
        // Needed as well as the zero rate on the window, because the load would replace that zero
        // with the configured 21.
        Ajuste("PIVA", "0");
        w.Form_Load();
        w.cmdAceptar_Click();
        ASSERT_FALSE(guion->mostrados().isEmpty());
        EXPECT_EQ(guion->mostrados().last().texto, QStringLiteral("Datos no válidos, no puede haber neto gravado sin alícuotas de iva"));
        EXPECT_EQ(guion->mostrados().last().titulo, QStringLiteral("Aviso al Usuario"));
        EXPECT_FALSE(w.pAcepto);
        EXPECT_FALSE(w.mAceptando);  // left editing
        // For a company with condition 5 a taxed net without a rate is valid, so the same window
        // is now accepted.
        gCondIvaEmpresa = 5;
        w.cmdAceptar_Click();
        EXPECT_TRUE(w.pAcepto);
        gCondIvaEmpresa = 1;
    }
    Ajuste("PIVA", "21");
    FrmMvVentasTotales w;
    Venta(w, "100", "0");
    w.Form_Load();
    // The rule under test starts from the totals tab, while the load leaves the window on the
    // payment tab.
    w.SSTab1->setCurrentIndex(0);
    w.show();
    // With no payment entered, the first two attempts only bring the payment tab forward and are
    // counted. The third one accepts, so the user is warned but not blocked.
    for (int vez = 1; vez <= 2; ++vez) {
        w.cmdAceptar_Click();
        EXPECT_TRUE(w.isVisible()) << vez;
        EXPECT_EQ(w.SSTab1->currentIndex(), 1);
        EXPECT_EQ(w.mIntentosAceptar, vez);
    }
    w.cmdAceptar_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.pAcepto);
    EXPECT_FALSE(w.pImprimirRecibo);
    EXPECT_EQ(w.pTotal, D("121"));
    EXPECT_EQ(w.mTotalRetIB, Currency{});
}

TEST_F(VentanaTotales_, AceptarConPagosCierraYFacturaElRecargo) {
    Cuenta("1.1.01", "EF", "CAJA PESOS", "EF");
    Cuenta("1.1.08", "TJ", "TARJETAS", "TJ");
    Ajuste("MedioDePagoContado", "EF");
    FrmMvVentasTotales w;
    Venta(w, "1000", "0");
    Currency recargo;
    // Stands in for the entry window, which would receive the surcharge to bill it.
    w.pAgregoRecargo = [&recargo](Currency r) { recargo = r; };
    w.Form_Load();
    w.ChkImprimeCobranza->setChecked(true);
    FlexGrid& g = *w.MSFlexGrid2;
    g.SetTextMatrix(1, 0, QStringLiteral("TJ"));
    // The total of 1210 plus the card surcharge of 50, so the payment is exact and there is no
    // change.
    g.SetTextMatrix(1, 7, QStringLiteral("1260"));
    // The hidden column carries the surcharge of this payment, marked with an at sign before the
    // amount.
    g.SetTextMatrix(1, 13, QStringLiteral("@50"));
    w.show();
    w.cmdAceptar_Click();
    EXPECT_TRUE(w.pAcepto);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.pCargoMediosDePago);
    EXPECT_TRUE(w.pImprimirRecibo);
    EXPECT_EQ(recargo, D("50"));
    // Cleared once the surcharge has been handed over, so it cannot be billed again.
    EXPECT_EQ(w.TxtImporteRecargo->text(), QString());
    // The state of the receipt box is stored, and the next window opens with it.
    EXPECT_EQ(Cfg(QStringLiteral("ImprimeRecibo_ZelquorMain")), QStringLiteral("1"));
}

TEST_F(VentanaTotales_, CancelarLimpiaLaAceptacion) {
    FrmMvVentasTotales w;
    w.Form_Load();
    // All three marks are set first, so the test proves that cancelling clears them and not that
    // they were never set.
    w.pAcepto = true;
    w.pImprimirRecibo = true;
    w.mAceptando = true;
    w.show();
    w.cmdCancelar_Click();
    EXPECT_FALSE(w.pAcepto || w.pImprimirRecibo || w.mAceptando);
    EXPECT_FALSE(w.isVisible());
}

// ---- real keys ----

TEST_F(VentanaTotales_, TeclasDeLaVentana) {
    Cuenta("1.1.01", "EF", "CAJA PESOS", "EF");
    Ajuste("MpMasUtilizados0", "EF");
    FrmMvVentasTotales w;
    Venta(w, "1000", "0");
    w.Form_Load();
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    QLineEdit* porc = w.TxtFields(1);
    w.SSTab1->setCurrentIndex(0);
    porc->setFocus();
    // Shift and Enter changes from either tab to the other, from a box as well as from the payment
    // view. With Ctrl added the combination must do nothing.
    QTest::keyClick(porc, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    QTest::keyClick(w.VistaPagos, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    QTest::keyClick(porc, Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);

    // A tile puts its means into the grid and moves on to the amount.
    w.SSTab1->setCurrentIndex(1);
    QTest::mouseClick(w.LblMPDesc[0], Qt::LeftButton);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 0), QStringLiteral("EF"));
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 1), QStringLiteral("CAJA PESOS"));
    // The means is already known after the click, so only the amount is missing and the focus goes
    // there.
    EXPECT_EQ(QApplication::focusWidget(), w.TxtAux2);
    w.TxtAux2->setText(QStringLiteral("1210"));
    // Enter moves the amount into the row that the tile started and refreshes the change: 1210
    // paid of 1210.
    QTest::keyClick(w.TxtAux2, Qt::Key_Return);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), QStringLiteral("1210,00"));
    EXPECT_EQ(w.lblVuelto->text(), QStringLiteral("Su vuelto: 0,00"));

    // F2 accepts with the payment line; the focused box gets F2 as well.
    QTest::keyClick(w.TxtAux1, Qt::Key_F2);
    EXPECT_TRUE(w.pAcepto);
    EXPECT_FALSE(w.isVisible());

    // A second window, because the first one has been accepted and closed.
    FrmMvVentasTotales e;
    e.Form_Load();
    e.show();
    QApplication::setActiveWindow(&e);
    // Set beforehand, so that Esc has something to clear; it must behave like the cancel button.
    e.pAcepto = true;
    QTest::keyClick(e.TxtAux1, Qt::Key_Escape);
    EXPECT_FALSE(e.pAcepto);
    EXPECT_FALSE(e.isVisible());
}

// The five buttons are reached by Tab from the fields and each has its own Alt letter; Alt and
// the cancel letter closes the window as Esc does.
TEST_F(VentanaTotales_, BotonesConTabuladorYAtajos) {
    FrmMvVentasTotales w;
    Venta(w, "1000", "0");
    w.Form_Load();
    w.SSTab1->setCurrentIndex(0);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QList<QPushButton*> botones{w.Command2, w.Command1, w.CmdAceptar, w.CmdConsulta, w.CmdCancelar};
    QSet<QPushButton*> alcanzados;
    w.TxtFields(1)->setFocus();
    // The limit of 80 steps turns a button that Tab never reaches into a failure instead of an
    // endless loop.
    for (int i = 0; i < 80 && alcanzados.size() < botones.size(); ++i) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        if (auto* b = qobject_cast<QPushButton*>(foco); b && botones.contains(b)) alcanzados.insert(b);
        QTest::keyClick(foco, Qt::Key_Tab);
    }
    for (QPushButton* b : botones) EXPECT_TRUE(alcanzados.contains(b)) << b->objectName().toStdString();
    // Alt and a letter of its own for each, none taken by the tabs or the receipt box.
    QSet<QString> atajos;
    // Collects the letters already used by other buttons, such as the receipt box. Controls
    // without a letter add an empty text, which is why each of the five is first checked for
    // having one.
    for (QWidget* h : w.findChildren<QWidget*>())
        if (auto* otro = qobject_cast<QAbstractButton*>(h); otro && !botones.contains(qobject_cast<QPushButton*>(h)))
            atajos.insert(QKeySequence::mnemonic(otro->text()).toString());
    for (int i = 0; i < w.SSTab1->count(); ++i) atajos.insert(QKeySequence::mnemonic(w.SSTab1->tabText(i)).toString());
    for (QPushButton* b : botones) {
        const QString atajo = QKeySequence::mnemonic(b->text()).toString();
        EXPECT_FALSE(atajo.isEmpty()) << b->objectName().toStdString();
        EXPECT_FALSE(atajos.contains(atajo)) << atajo.toStdString();
        // Each letter joins the set once checked, so two of the five buttons sharing a letter are
        // found as well.
        atajos.insert(atajo);
    }
    w.hide();
}

TEST_F(VentanaTotales_, PedidoSeAceptaSolo) {
    // With this flag the window accepts itself after it is shown. The acceptance needs the event
    // loop, so nothing happens yet during Form_Load.
    gCargaDesdeFormPedido = true;
    FrmMvVentasTotales w;
    Venta(w, "100", "0");
    w.pNoHabilitarMediosDePago = true;
    w.Form_Load();
    w.show();
    // Lets the pending events run for a limited number of rounds, so a window that does not close
    // fails the test instead of hanging it.
    for (int i = 0; i < 20 && w.isVisible(); ++i) QCoreApplication::processEvents();
    // No payment tab: the tab rule lets the first acceptance close the window.
    EXPECT_TRUE(w.pAcepto);
    EXPECT_FALSE(w.isVisible());
}

// ---- with the totals object ----

TEST_F(VentanaTotales_, ElObjetoDeTotalesLeeLoAceptado) {
    clsTotales t;
    t.mDescuento = 0;
    FlexGrid tareas(1, ColTarea::Cantidad_Columnas), articulos(1, ColArt::Cantidad_Columnas),
        otros(1, ColOtro::Cantidad_Columnas);
    bool mostrada = false;
    guion->RespondeModal([&](QDialog& d) {
        auto& w = dynamic_cast<FrmMvVentasTotales&>(d);
        // The totals object must load the window before running it; the answer checks this from
        // inside the modal call.
        mostrada = w.Cargada();
        w.SSTab1->setCurrentIndex(0);
        w.Campo(QStringLiteral("PorcentDescuento"))->setText(QStringLiteral("0"));
        // The window is already loaded, so the flag alone no longer hides the payment tab and the
        // next but one line does it by hand. Without that tab the first acceptance closes the
        // window.
        w.pNoHabilitarMediosDePago = true;
        w.SSTab1->setTabVisible(1, false);
        w.cmdAceptar_Click();
        // Hands the real result of the acceptance back as the dialog's answer, the one Totalizar
        // acts on.
        return w.result();
    });
    t.Totalizar(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A"));
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(t.Aceptar);
}

// ---- emphasis of the captions and the values taken on a focus change ----

class ResaltadoTotales_ : public VentanaTotales_ {
protected:
    // Every caption of the totals tab with its bold mark and text colour.
    static QMap<QLabel*, QPair<bool, QColor>> Rotulos(FrmMvVentasTotales& w) {
        // A snapshot by label. Comparing two of them shows exactly which captions a call changed,
        // including ones it should not have touched.
        QMap<QLabel*, QPair<bool, QColor>> r;
        for (QLabel* l : w.FrameTot->findChildren<QLabel*>())
            r.insert(l, {l->font().bold(), l->palette().color(QPalette::WindowText)});
        return r;
    }
    // Replaces the content through real key events, so the key and focus handlers run as for a
    // user; setText would skip them.
    static void Teclea(QLineEdit* caja, const QString& texto) {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
    static void Muestra(FrmMvVentasTotales& w) {
        w.Form_Load();
        w.SSTab1->setCurrentIndex(FrmMvVentasTotales::kSolapaTotales);
        w.show();
        QApplication::setActiveWindow(&w);
        // A failure here returns only from this helper and the calling test goes on; it is still
        // reported.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // Handles the focus events that are still queued, so the first field's emphasis and values
        // are in place before the test looks at them.
        QCoreApplication::processEvents();
    }
};

// Entering a field emphasises its row's caption (bold, pure blue) and leaving it puts the caption
// back as it was; the rates, the general discount, the total and the cascaded discounts touch none.
TEST_F(ResaltadoTotales_, CadaCampoResaltaSuRotulo) {
    FrmMvVentasTotales w;
    Venta(w, "1000", "0");
    w.Form_Load();
    // Built once after the load, since captions are found by their text and the load may write
    // some of them.
    const QMap<int, QLabel*> conRotulo = [&w] {
        const auto rotulo = [&w](const char* texto) {
            for (QLabel* l : w.FrameTot->findChildren<QLabel*>())
                if (l->text() == QString::fromUtf8(texto)) return l;
            // A caption that is not found gives null here and stops the test at the check below,
            // before it could pass as a field without a caption.
            return static_cast<QLabel*>(nullptr);
        };
        QMap<int, QLabel*> m{{0, rotulo("Parcial")},
                             {4, rotulo("Alicuota IVA %")},
                             {6, rotulo("Alicuota IVA Recargo (R.No Insc.)  % ")},
                             {7, rotulo("Percepción IVA")},
                             {8, rotulo("Percepción Ingresos Brutos")},
                             {9, rotulo("Impuestos Internos")},
                             {10, rotulo("Neto Gravado")},
                             {11, rotulo("Neto No Gravado")},
                             {13, rotulo("Descuento %")},
                             {28, w.lblTotales[1]},
                             {36, w.lblTotales[2]}};
        // The three fields of one tab's row (subtotal, discount rate and amount) share the tab's
        // caption.
        for (int i : {14, 29, 32}) m.insert(i, w.lbldescServicios);
        for (int i : {15, 30, 33}) m.insert(i, w.lbldescArticulos);
        for (int i : {16, 31, 34}) m.insert(i, w.LblOtrosConceptos);
        return m;
    }();
    for (QLabel* l : conRotulo) ASSERT_NE(l, nullptr);
    // Runs one index past each end, so that an index without a field is shown to change nothing.
    for (int i = -1; i <= FrmMvVentasTotales::kCampos; ++i) {
        SCOPED_TRACE(i);
        const auto antes = Rotulos(w);
        w.Resalta(i, true);
        QList<QLabel*> cambiados;
        const auto ahora = Rotulos(w);
        for (auto it = ahora.begin(); it != ahora.end(); ++it)
            if (it.value() != antes.value(it.key())) cambiados << it.key();
        // For an index that is not in the map the value is null, which means that no caption may
        // change.
        if (QLabel* l = conRotulo.value(i)) {
            ASSERT_EQ(cambiados, QList<QLabel*>{l});
            EXPECT_TRUE(l->font().bold());
            EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        } else {
            // The text after the check is only evaluated when it fails, that is when the list has
            // a first element.
            EXPECT_TRUE(cambiados.isEmpty()) << cambiados.first()->text().toStdString();
        }
        w.Resalta(i, false);
        const auto despues = Rotulos(w);
        for (auto it = despues.begin(); it != despues.end(); ++it) {
            // The field's own caption is compared with the fixed plain state, not with the earlier
            // snapshot, so an emphasis left over from before would be noticed.
            if (it.key() == conRotulo.value(i)) {
                EXPECT_FALSE(it.value().first);
                EXPECT_EQ(it.value().second, QColor(Qt::black));
            } else {
                EXPECT_EQ(it.value(), antes.value(it.key())) << it.key()->text().toStdString();
            }
        }
    }
}

// By keys on a supplier document: the nets typed become the values and the bases; the partial
// handed over and the discounts' base stay when a subtotal is typed and the focus moves; a
// customer document's nets stay; while the window accepts, focus changes alter nothing.
TEST_F(ResaltadoTotales_, ProveedorTomaLosNetosTipeados) {
    FrmMvVentasTotales w;
    w.pEsProveedores = true;
    w.pParcial = D("1000");
    w.pAlicIVA = QStringLiteral("21,00");
    Muestra(w);
    Teclea(w.Campo(QStringLiteral("NetoGravado")), QStringLiteral("800"));
    Teclea(w.Campo(QStringLiteral("NetoNoGravado")), QStringLiteral("150"));
    Teclea(w.Campo(QStringLiteral("SubArticulos")), QStringLiteral("300"));
    // Moves the focus away so that the subtotal's leaving code runs too, not only its Enter key.
    w.Campo(QStringLiteral("ImporteIVA"))->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.pNetoGravado, D("800"));
    EXPECT_EQ(w.mBaseNetoGravado, D("800"));
    EXPECT_EQ(w.pNetoNoGravado, D("150"));
    EXPECT_EQ(w.mBaseNetoNoGravado, D("150"));
    EXPECT_EQ(w.pRepuestosSinIVA, D("300"));       // the dispatcher's, as typed
    EXPECT_EQ(w.mBaseRepuestosSinIVA, Currency{});  // the discounts' base stays
    EXPECT_EQ(w.mBaseParcial, D("1000"));
    EXPECT_EQ(T(w, "Parcial"), QStringLiteral("1000,00"));
    EXPECT_TRUE(w.Campo(QStringLiteral("TOTAL"))->isReadOnly());

    // From here the typed 5 must be ignored: entering and leaving the field neither stores it nor
    // emphasises a caption.
    w.mAceptando = true;
    w.Campo(QStringLiteral("NetoGravado"))->setText(QStringLiteral("5"));
    w.Campo(QStringLiteral("NetoGravado"))->setFocus();
    w.Campo(QStringLiteral("ImporteIVA"))->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.pNetoGravado, D("800"));
    EXPECT_FALSE(w.lbldescArticulos->font().bold());
    w.mAceptando = false;
    w.hide();

    FrmMvVentasTotales venta;
    Venta(venta, "1000", "0");
    venta.Form_Load();
    venta.Campo(QStringLiteral("NetoGravado"))->setText(QStringLiteral("5"));
    // Called directly with the index of the taxed net to imitate entering and leaving the field.
    // Leaving it is where a supplier document takes the typed value; on a sale the 1000 stays.
    venta.Resalta(10, true);
    venta.Resalta(10, false);
    EXPECT_EQ(venta.pNetoGravado, D("1000"));
    EXPECT_EQ(venta.mBaseNetoGravado, Currency{});
}

// Totals typed by hand, by keys: the window opens on the articles' subtotal with the total open;
// a tab discount typed is taken with the tab subtotals shown into the partial and the taxed net,
// and the total typed leaves the taxed net that makes it up.
TEST_F(ResaltadoTotales_, TotalesAManoPorTeclas) {
    Ajuste("UsaDescuentoDiferencialPorSolapa", "SI");
    Ajuste("SolapaServicios", "SERVICIOS");
    Ajuste("SolapaArticulos", "ARTICULOS");
    Ajuste("SolapaOConceptos", "OTROS CONCEPTOS");
    gColorFondo = kColorFondoCeleste;  // as the start-up leaves them
    gColorLetra = 0;
    FrmMvVentasTotales w;
    // The tabs add up to the partial, 100 and 250,50, and so do the nets, 300 and 50,50. The VAT
    // of 63 belongs to the 300.
    w.pServiciosSinIVA = D("100");
    w.pRepuestosSinIVA = D("250.5");
    w.pParcial = D("350.5");
    w.pNetoGravado = w.pNetoGravado1 = D("300");
    w.pNetoNoGravado = D("50.5");
    w.pAlicIVA = QStringLiteral("21,00");
    w.pImporteIVA = D("63");
    w.pTotalManual = true;
    Muestra(w);
    ASSERT_EQ(QApplication::focusWidget(), w.Campo(QStringLiteral("SubArticulos")));
    EXPECT_FALSE(w.Campo(QStringLiteral("TOTAL"))->isReadOnly());
    EXPECT_TRUE(w.lbldescArticulos->font().bold());
    // On entering the subtotal field the taxed net is taken from the tabs, 100 plus 250,50, and
    // replaces the 300 handed over.
    EXPECT_EQ(w.pNetoGravado, D("350.5"));

    Teclea(w.Campo(QStringLiteral("PorcentDescuento2")), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(w.pDescuento2, 10);
    EXPECT_DOUBLE_EQ(w.pDescuento1, 0);
    EXPECT_EQ(w.mBaseServiciosSinIVA, D("100"));
    EXPECT_EQ(w.mBaseRepuestosSinIVA, D("250.5"));
    EXPECT_EQ(w.mBaseParcial, D("350.5"));
    EXPECT_EQ(w.pNetoGravado, D("350.5"));
    // 10 % of the articles' 250,50. The partial drops by that to 325,45, while the taxed net and
    // the VAT stay as they were, so the total is 350,50 plus 50,50 plus 63, which is 464.
    EXPECT_EQ(T(w, "ImpDescuento2"), QStringLiteral("25,05"));
    EXPECT_EQ(T(w, "Parcial"), QStringLiteral("325,45"));
    EXPECT_EQ(T(w, "NetoGravado"), QStringLiteral("350,50"));
    EXPECT_EQ(T(w, "ImporteIVA"), QStringLiteral("63,00"));
    EXPECT_EQ(T(w, "TOTAL"), QStringLiteral("464,00"));
    Captura(w, QStringLiteral("FrmMvVentasTotales-total-a-mano"));

    Teclea(w.Campo(QStringLiteral("TOTAL")), QStringLiteral("500"));
    EXPECT_EQ(T(w, "TOTAL"), QStringLiteral("500,00"));
    EXPECT_EQ(T(w, "NetoGravado"), QStringLiteral("386,50"));  // 500 less the VAT and the untaxed net
    // Once the total is entered there is nothing more to type, so the focus goes to the accept
    // button.
    EXPECT_EQ(QApplication::focusWidget(), w.CmdAceptar);
    w.hide();

    // Without totals typed by hand the tab fields only emphasise.
    FrmMvVentasTotales sin;
    Venta(sin, "1000", "0");
    sin.Form_Load();
    sin.Campo(QStringLiteral("SubArticulos"))->setText(QStringLiteral("7"));
    // Index 15 is the articles' subtotal, the field that took the values above. Here the typed 7
    // must not reach the base or the net, and the total stays locked.
    sin.Resalta(15, true);
    EXPECT_TRUE(sin.Campo(QStringLiteral("TOTAL"))->isReadOnly());
    EXPECT_EQ(sin.mBaseRepuestosSinIVA, D("1000"));
    EXPECT_EQ(sin.pNetoGravado, D("1000"));
}

// ---- numbering members ----

class NumeracionTotales_ : public VentanaTotales_ {
protected:
    // Set in the constructor because the base set-up, which runs afterwards, is where the database
    // gets prepared.
    NumeracionTotales_() { conDemo = true; }
    void SetUp() override {
        VentanaTotales_::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Ejecuta(QStringLiteral("DELETE FROM V_TA_CPTE WHERE CODIGO = 'CB'"));
        // Each letter has its own point of sale and last number (3 and 41, 5 and 77, 7 and 9), so
        // the result shows which letter's numbering was read.
        Ejecuta(QStringLiteral(
            "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, LETRAS, EXTERNO, MODIFICANUMERACION, SISTEMA, "
            "A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_DESDE, A_NRO_HASTA, B_SUC_DEFAULT, B_ULTIMO_NRO, B_NRO_DESDE, B_NRO_HASTA, "
            "C_SUC_DEFAULT, C_ULTIMO_NRO, C_NRO_DESDE, C_NRO_HASTA) VALUES ('CB', 1, 'RECIBO', 'ABC', 0, 0, 'VENTAS', "
            "3, 41, 1, 99999999, 5, 77, 1, 99999999, 7, 9, 1, 99999999)"));
        Ajuste("CONDIVAEMPRESA", "1");
        // Gives unit 2 a condition of its own, while unit 1 has none and falls back on the
        // company's.
        Ajuste("CONDICIONIVA_UN_2", "6");
    }
    // The three counters as one text, such as 41/77/9, so that one comparison before and after
    // shows whether any of them moved.
    QString Numeracion() {
        QStringList r;
        for (const char* letra : {"A", "B", "C"})
            r << Valor(QStringLiteral("SELECT %1_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CB'").arg(QLatin1String(letra))).toString();
        return r.join(u'/');
    }
};

// The unit's VAT condition and the customer's of the entry header make the letter of a receipt;
// the numbering gives its point of sale and number, and nothing is reserved for it.
TEST_F(NumeracionTotales_, AsignarNumeroComprobanteDeUnRecibo) {
    struct Caso {
        const char* unidad;
        const char* cliente;  // nullptr: no entry header
        const char* condicionUnidad;
        const char* sucursal;
        const char* numero;
        const char* letra;
    };
    // The letter follows from both conditions. The company with the first customer gives A, with
    // the second B, and without a header B as well. Unit 2, with condition 6, gives C for the
    // customer that got A before.
    const Caso casos[] = {
        {"   1", "CLI00001", "1", "0003", "00000041", "A"},  // a unit without a tax id of its own bills as the company
        {"   1", "CLI00000", "1", "0005", "00000077", "B"},
        {"   2", "CLI00001", "6", "0007", "00000009", "C"},  // the unit's own condition
        {"   1", nullptr, "1", "0005", "00000077", "B"},
    };
    const QString numeracion = Numeracion();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.unidad) + " " + (c.cliente ? c.cliente : "(sin cabecera)"));
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        gUnegocio = QString::fromLatin1(c.unidad);
        // Emptied so the member has to find the condition again; the value left by the case before
        // could otherwise satisfy the check.
        gCondIvaUnegocio.clear();
        FrmMvVentasTotales w;
        QStringList pedidos;
        if (c.cliente)
            w.pCampoCabecera = [&pedidos, cliente = QString::fromLatin1(c.cliente)](const QString& campo) {
                // Records the fields asked for. The check below then proves that the customer's
                // account is the only one read, and that it is read once.
                pedidos << campo;
                return campo == u"CUENTA" ? cliente : QString();
            };
        w.AsignarNumeroComprobante();
        EXPECT_EQ(gCondIvaUnegocio, QString::fromLatin1(c.condicionUnidad));
        if (c.cliente) EXPECT_EQ(pedidos, QStringList{QStringLiteral("CUENTA")});
        EXPECT_EQ(w.mNumeroAsignado.sucursal, QString::fromLatin1(c.sucursal));
        // The last number as it stands, padded to eight digits, and not the next one.
        EXPECT_EQ(w.mNumeroAsignado.numero, QString::fromLatin1(c.numero));
        EXPECT_EQ(w.mNumeroAsignado.letra, QString::fromLatin1(c.letra));
        EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
        EXPECT_EQ(Numeracion(), numeracion);
        // The window's own boxes are not the document's numbers.
        EXPECT_EQ(T(w, "Parcial"), QStringLiteral("0.00"));
    }
}

// A step that fails goes to the common error box under the member's name: Retry runs it again,
// Ignore goes on with the next step, any other answer leaves the member with nothing kept.
TEST_F(NumeracionTotales_, UnPasoQueFallaVaALaCajaDeError) {
    struct Caso {
        int respuesta;
        const char* letra;  // empty: the member was left
    };
    // The dialog's standard answers: 4 is Retry, 5 is Ignore and 3 is Abort. Retry reads the
    // customer again and gives A, Ignore goes on without a customer and gives B as in the test
    // above, and Abort leaves no letter.
    const Caso casos[] = {{4, "A"}, {5, "B"}, {3, ""}};
    gUnegocio = QStringLiteral("   1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        guion->Responde(c.respuesta);
        FrmMvVentasTotales w;
        int lecturas = 0;
        w.pCampoCabecera = [&lecturas](const QString&) -> QString {
            // Only the first read fails. A retry therefore succeeds, and a second error box would
            // mean that the step had failed for some other reason.
            if (++lecturas == 1) throw vb::ErrorVB(13, QStringLiteral("No coinciden los tipos"));
            return QStringLiteral("CLI00001");
        };
        w.AsignarNumeroComprobante();
        ASSERT_EQ(guion->mostrados().size(), 1);
        EXPECT_TRUE(guion->mostrados()[0].texto.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (13) No coinciden los tipos")))
            << guion->mostrados()[0].texto.toStdString();
        EXPECT_TRUE(guion->mostrados()[0].titulo.contains(QStringLiteral("AsignarNumeroComprobante")))
            << guion->mostrados()[0].titulo.toStdString();
        EXPECT_EQ(w.mNumeroAsignado.letra, QString::fromLatin1(c.letra));
        // Letter and number are kept or dropped together; a number without its letter would be
        // half a result.
        EXPECT_EQ(w.mNumeroAsignado.numero.isEmpty(), QString::fromLatin1(c.letra).isEmpty());
    }
}

}  // namespace
