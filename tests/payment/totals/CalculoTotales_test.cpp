// The totals tab's calculation without its window: the values the totals object hands over
// go in, the public values and the field texts come out.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "lines/FlexGrid.h"
#include "payment/totals/CalculoTotales.h"
#include "common/Literales.h"

namespace {

using literales::D;

// The public values alone: no window behind them.
class Valores : public VentanaTotales {
public:
    // These overrides do nothing or answer empty because the calculation has to work from the
    // public values and its arguments. The displayed debits, for one, are passed to Calcula as
    // text and not read from here.
    void Show() override {}
    void Hide() override {}
    void ObtieneTotales(bool) override {}
    QString ChkNoPasarACosto() const override { return {}; }
    QString TxtTot_Debitos() const override { return {}; }
    QString TxtTot_Cobrado() const override { return {}; }
    QString TxtTot_Creditos() const override { return {}; }
    QString TxtTot_Descuentos() const override { return {}; }
    void SetTxtTot_Descuentos(const QString&) override {}
    QString TxtAnticipo() const override { return {}; }
    void HabilitaCampo(const QString&, bool) override {}
    bool CampoHabilitado(const QString&) const override { return true; }
    // No payment grid exists here. The grid with the surcharge lines is a different one and
    // arrives through pOtrosConceptos.
    FlexGrid* GrillaMediosPago() override { return nullptr; }
};

// A sales document of one rate (21 %) from the article tab, as the window's load leaves it.
void Venta(Valores& v, EstadoCalculoTotales& e, const char* gravado, const char* noGravado) {
    // Working values and base amounts start equal. The bases are what a later run starts from
    // again, so a case that changes the amounts of a sale normally does it through this function.
    v.pNetoGravado = v.pNetoGravado1 = v.pNetoGravadoInsumos = e.mBaseNetoGravado = D(gravado);
    v.pNetoNoGravado = v.pNetoNOGravadoInsumos = e.mBaseNetoNoGravado = D(noGravado);
    // The partial is the sum of both nets: 1000 and 200 give 1200.
    v.pParcial = e.mBaseParcial = v.pRepuestosSinIVA = e.mBaseRepuestosSinIVA = D(gravado) + D(noGravado);
    v.pAlicIVA = QStringLiteral("21,00");
    // VAT is taken on the taxed net alone: 1000 gives 210 whatever the untaxed part is.
    v.pImporteIVA = v.pImporteIvaInsumos = D(gravado) * 0.21;
    // Asks the run to compute the VAT. Cases that want a typed VAT to survive clear this after
    // calling Venta.
    e.mRecalcularIVA = true;
}

// A card surcharge line of the other-concepts grid, on its last row.
void Recargo(Valores& v, FlexGrid& otros, int fila, const char* detalle, const char* sinIVA, const char* importe) {
    // One more row than the index, because row 0 is the heading. With fila 2 the grid has three
    // rows and row 1 stays blank, so the search has to get past it.
    otros.SetRows(fila + 1);
    otros.SetTextMatrix(fila, 0, QString::fromLatin1(detalle));
    // Column 1 holds the amount without VAT and column 2 the amount with it, such as 100 and 121
    // at 21 %.
    otros.SetTextMatrix(fila, 1, QString::fromLatin1(sinIVA));
    otros.SetTextMatrix(fila, 2, QString::fromLatin1(importe));
    // Only the address is stored, so the grid must stay alive while the calculation runs.
    v.pOtrosConceptos = &otros;
}

// One row of the table: prepara fills fresh objects, Calcula runs with the flags given, the listed
// fields are compared as exact texts, and verifica looks at what texts cannot show.
struct Caso {
    const char* nombre;
    std::function<void(Valores&, EstadoCalculoTotales&, FlexGrid&, AjustesTotales&)> prepara;
    bool calcularIVA = true, recalcularNeto = true;
    // The debits total already on screen, which the run compares with its new sum to decide
    // whether a difference of cents is kept or ignored.
    const char* debitosMostrados = "";
    std::vector<std::pair<const char*, const char*>> campos;  // DataField, text
    // May be null when the field texts say enough; the loop tests it before calling.
    std::function<void(const Valores&, const EstadoCalculoTotales&, const CamposCalculados&)> verifica;
};

// The trailing underscore keeps the fixture's name apart from the CalculoTotales class under test.
class CalculoTotales_ : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A fatal failure or a skip in the base set-up only returns from that function, so it has
        // to be checked before going on.
        if (HasFatalFailure() || IsSkipped()) return;
        // The number of decimals is a global setting, and the expected texts, such as 1000,00,
        // depend on it.
        gCantidadDecimales = QStringLiteral("2");
    }
};

TEST_F(CalculoTotales_, PorCasos) {
    // Builds the preparation step for a plain sale. The captured pointers are string literals,
    // which live as long as the program, so the returned lambda can keep them.
    const auto venta = [](const char* g, const char* ng) {
        return [g, ng](Valores& v, EstadoCalculoTotales& e, FlexGrid&, AjustesTotales&) { Venta(v, e, g, ng); };
    };
    const auto anticipo = [](const char* monto) {
        return [monto](Valores& v, EstadoCalculoTotales& e, FlexGrid&, AjustesTotales&) {
            Venta(v, e, "1000", "200");
            // The advance comes off the taxed net first and the rest off the untaxed one. Against
            // 1000 and 200, 300 leaves 700 and 200; 1100 leaves 0 and 100; 1500 empties both, and
            // only the subtotal shows the excess, 1200 - 1500 = -300.
            v.pImporteFCAnticipo = D(monto);
        };
    };
    // Same amounts and percentages each time, so the two flags alone decide: the cascade runs only
    // for a purchase with the setting on.
    const auto cascada = [](bool compra, bool usaCascada) {
        return [compra, usaCascada](Valores& v, EstadoCalculoTotales& e, FlexGrid&, AjustesTotales& a) {
            a.usaMultiplesDescuentos = usaCascada;
            v.pEsProveedores = compra;
            Venta(v, e, "800", "200");
            // Each step applies to what the previous one left: 1000 less 10 % is 900, and 900 less
            // 5 % is 855, not the 850 that adding the percentages would give.
            v.PorcMDescuento1 = 10;
            v.PorcMDescuento2 = 5;
        };
    };
    const std::vector<Caso> casos = {
        {"la venta simple", venta("1000", "0"), true, true, "",
         {{"NetoGravado", "1000,00"}, {"ImporteIVA", "210,00"}, {"AlicIva", "21,00"}, {"TOTAL", "1.210,00"}},
         [](const Valores& v, const EstadoCalculoTotales& e, const CamposCalculados& r) {
             EXPECT_EQ(r.totDebitos, QStringLiteral("1210,00"));  // the summary box without grouping
             EXPECT_EQ(v.pTotal, D("1210"));
             EXPECT_EQ(e.mAntImporteIVA, QStringLiteral("210"));  // a recomputed VAT as its plain text
             // The run consumes the recalculation flags; one left set would overwrite a VAT typed
             // later.
             EXPECT_FALSE(e.mRecalcularIVA || e.mRecalcularIVARec || e.mRecalcularIVA2 || e.mRecalcularIVA3);
             EXPECT_FALSE(r.cascada);
             EXPECT_TRUE(r.leyendaAnticipo.isEmpty());
         }},
        {"cascada de una compra", cascada(true, true), true, true, "",
         {{"PorcMDescuento1", "10"}, {"PorcMDescuento3", "0"}, {"ImpMDescuento1", "900"}, {"ImpMDescuento2", "855"},
          {"ImpMDescuento3", "855"}, {"ImpMDescuento5", "855"}, {"Parcial", "1000,00"}, {"NetoGravado", "684,00"},
          {"NetoNoGravado", "171,00"}},
         [](const Valores& v, const EstadoCalculoTotales&, const CamposCalculados& r) {
             EXPECT_TRUE(r.cascada);
             // 100 + 45 = 145 taken off 1000. Both nets shrink by the same factor of 0.855: 800
             // becomes 684 and 200 becomes 171.
             EXPECT_EQ(r.totalDescontado, QStringLiteral("145"));
             EXPECT_EQ(v.ImpMDescuento1, D("100"));
             EXPECT_EQ(v.ImpMDescuento2, D("45"));
             EXPECT_EQ(v.ImpMDescuento3, Currency{});
             EXPECT_EQ(v.pParcial, D("1000"));  // the tab step starts again from the base
             EXPECT_EQ(v.pNetoGravado, D("684"));
             EXPECT_EQ(v.pNetoNoGravado, D("171"));
         }},
        {"la cascada no toca una venta", cascada(false, true), true, true, "",
         {{"NetoGravado", "800,00"}, {"NetoNoGravado", "200,00"}},
         [](const Valores& v, const EstadoCalculoTotales&, const CamposCalculados& r) {
             EXPECT_FALSE(r.cascada);
             // A field that the run did not write reads as empty text, which is different from a
             // written "0".
             EXPECT_TRUE(r.Texto(QStringLiteral("ImpMDescuento1")).isEmpty());
             EXPECT_EQ(v.ImpMDescuento1, Currency{});
         }},
        {"ni una compra sin el ajuste", cascada(true, false), true, true, "",
         {{"NetoGravado", "800,00"}},
         [](const Valores& v, const EstadoCalculoTotales&, const CamposCalculados& r) {
             EXPECT_FALSE(r.cascada);
             EXPECT_EQ(v.pNetoGravado, D("800"));
         }},
        {"anticipo menor que el neto gravado", anticipo("300"), true, true, "",
         {{"NetoGravado", "700,00"}, {"NetoNoGravado", "200,00"}, {"SubTOTAL", "900,00"}, {"ImporteIVA", "147,00"}},
         [](const Valores&, const EstadoCalculoTotales&, const CamposCalculados& r) {
             // The legend carries the advance itself, while the VAT follows the reduced net: 21 %
             // of 700 is 147.
             EXPECT_EQ(r.leyendaAnticipo, QStringLiteral("(Incluye Anticipo: 300,00)  SUBTOTAL: "));
         }},
        {"anticipo que pasa al no gravado", anticipo("1100"), true, true, "",
         {{"NetoGravado", "0,00"}, {"NetoNoGravado", "100,00"}, {"SubTOTAL", "100,00"}}, nullptr},
        {"anticipo mayor que ambos netos: el resto se pierde", anticipo("1500"), true, true, "",
         {{"NetoGravado", "0,00"}, {"NetoNoGravado", "0,00"}, {"SubTOTAL", "-300,00"}, {"TOTAL", "0,00"}}, nullptr},
        {"sin recalcular el neto el no gravado igual se descuenta y toma el anticipo",
         [](Valores& v, EstadoCalculoTotales& e, FlexGrid&, AjustesTotales&) {
             Venta(v, e, "1000", "200");
             v.pDescuento = 10;
             // Called with recalcularNeto false: the taxed net stays at 1000, yet the untaxed one
             // still goes 200 - 20 - 50 = 130. The discount shown is 10 % of the whole 1200.
             v.pImporteFCAnticipo = D("50");
         },
         true, false, "",
         {{"NetoGravado", "1000,00"}, {"NetoNoGravado", "130,00"}, {"ImpDescuento", "120,00"}, {"PorcentDescuento", "10,00"}},
         [](const Valores& v, const EstadoCalculoTotales&, const CamposCalculados&) {
             EXPECT_EQ(v.pNetoGravado1CDto, D("1000"));
             EXPECT_EQ(v.pImporteDescuento, D("120"));
         }},
        {"un total a mano deja los netos gravados",
         [](Valores& v, EstadoCalculoTotales& e, FlexGrid&, AjustesTotales&) {
             Venta(v, e, "1000", "200");
             // With a total typed by hand the taxed net and its VAT keep 1000 and 210 despite the
             // discount, and only the untaxed net drops, from 200 to 180.
             v.pTotalManual = true;
             v.pDescuento = 10;
         },
         true, true, "", {{"NetoGravado", "1000,00"}, {"NetoNoGravado", "180,00"}, {"ImporteIVA", "210,00"}}, nullptr},
        {"el recargo de tarjeta con IVA queda fuera del descuento",
         [](Valores& v, EstadoCalculoTotales& e, FlexGrid& otros, AjustesTotales& a) {
             a.tasaGeneral = 21;
             // The 1100 includes the surcharge's 100 without VAT. The discount on the net touches
             // the other 1000, leaving 900, and the 100 comes back to make 1000. The discount
             // shown, 110, is still 10 % of 1100.
             Venta(v, e, "1100", "0");
             v.pDescuento = 10;
             // The odd capitals check that the line is recognised whatever its case.
             Recargo(v, otros, 2, "rEcArGo", "100", "121");
         },
         true, true, "", {{"NetoGravado", "1000,00"}, {"ImporteIVA", "210,00"}, {"ImpDescuento", "110,00"}},
         [](const Valores& v, const EstadoCalculoTotales& e, const CamposCalculados&) {
             EXPECT_EQ(v.pNetoGravado1CDto, D("1000"));
             EXPECT_EQ(e.mRecargoTarjeta, D("121"));
             EXPECT_EQ(e.mRecargoTarjetaSinIVA, D("100"));
             EXPECT_EQ(v.pOtrosConceptos->Row(), 2);  // left on its last row
         }},
        {"el recargo sin IVA sale y vuelve al no gravado",
         [](Valores& v, EstadoCalculoTotales& e, FlexGrid& otros, AjustesTotales& a) {
             a.recargoSinIVA = true;
             Venta(v, e, "1000", "300");
             v.pDescuento = 10;
             // The surcharge without VAT sits in the untaxed net: 300 - 100 = 200, less 10 % is
             // 180, plus 100 again is 280. The taxed net just drops to 900.
             Recargo(v, otros, 1, "Recargo", "100", "100");
         },
         true, true, "", {{"NetoGravado", "900,00"}, {"NetoNoGravado", "280,00"}}, nullptr},
        {"sin tasa 1 el IVA primero va sobre todo el gravado",
         [](Valores& v, EstadoCalculoTotales& e, FlexGrid&, AjustesTotales&) {
             Venta(v, e, "1000", "0");
             // With no net of rate 1, the first VAT falls back on the whole taxed net: 21 % of
             // 1000.
             v.pNetoGravado1 = Currency{};
         },
         true, true, "", {{"ImporteIVA", "210,00"}}, nullptr},
        {"un neto negativo de la tasa 2 es su propia base; solo el cero toma el gravado",
         [](Valores& v, EstadoCalculoTotales& e, FlexGrid&, AjustesTotales&) {
             Venta(v, e, "1000", "0");
             // Rate 2 uses its own negative net, -100 at 10.5 % giving -10.50. Rate 3 has a net of
             // zero, so it takes the whole 1000 at 27 %, giving 270.
             v.pNetoGravado2 = D("-100");
             v.pAlicIVA2 = QStringLiteral("10,5");
             v.pAlicIVA3 = QStringLiteral("27");
             e.mRecalcularIVA2 = e.mRecalcularIVA3 = true;
         },
         true, true, "", {{"ImpIVA2", "-10,50"}, {"ImpIVA3", "270,00"}, {"AlicIVA2", "10,50"}, {"AlicIVA3", "27,00"}}, nullptr},
        {"sin banderas ni descuentos el IVA escrito queda",
         [](Valores& v, EstadoCalculoTotales& e, FlexGrid&, AjustesTotales&) {
             Venta(v, e, "1000", "0");
             // Without the flag and without discounts the VAT already there is kept: 99 stays
             // where 210 would have been computed, and the total is 1099.
             e.mRecalcularIVA = false;
             e.mAntImporteIVA = QStringLiteral("99");
             v.pImporteIVA = D("99");
         },
         true, true, "", {{"ImporteIVA", "99,00"}, {"TOTAL", "1.099,00"}},
         [](const Valores&, const EstadoCalculoTotales& e, const CamposCalculados&) {
             EXPECT_EQ(e.mAntImporteIVA, QStringLiteral("99"));
         }},
        {"dos centavos de diferencia conservan el total mostrado",
         [](Valores& v, EstadoCalculoTotales& e, FlexGrid&, AjustesTotales&) {
             Venta(v, e, "1000", "0");
             e.mRecalcularIVA = false;
             v.pImporteIVA = Currency{};
             // The new sum is 1000.02 against 1000.00 on screen. A gap of two cents is taken as
             // rounding and the displayed total wins.
             v.pPercepcionIVA = D("0.02");
         },
         true, true, "1000,00", {{"TOTAL", "1.000,00"}, {"PercepIVA", "0,02"}},
         [](const Valores& v, const EstadoCalculoTotales&, const CamposCalculados&) { EXPECT_EQ(v.pTotal, D("1000")); }},
        {"tres centavos ya no",
         [](Valores& v, EstadoCalculoTotales& e, FlexGrid&, AjustesTotales&) {
             Venta(v, e, "1000", "0");
             e.mRecalcularIVA = false;
             v.pImporteIVA = Currency{};
             // One cent more and the gap is no longer ignored: the total becomes 1000.03.
             v.pPercepcionIVA = D("0.03");
         },
         true, true, "1000,00", {{"TOTAL", "1.000,03"}}, nullptr},
        {"el total suma los importes como se muestran",
         [](Valores& v, EstadoCalculoTotales& e, FlexGrid&, AjustesTotales&) {
             Venta(v, e, "0", "0");
             e.mRecalcularIVA = false;
             // Set after Venta, which would have put zeros here. Each amount is rounded before
             // adding: 10.00 + 10.00 = 20.00, whereas the raw sum of 20.008 would show as 20.01.
             v.pNetoGravado = D("10.004");
             v.pNetoNoGravado = D("10.004");
             v.pImporteIVA = Currency{};
         },
         true, true, "", {{"NetoGravado", "10,00"}, {"TOTAL", "20,00"}},
         [](const Valores& v, const EstadoCalculoTotales&, const CamposCalculados&) { EXPECT_EQ(v.pTotal, D("20")); }},
        {"el descuento de una solapa sale del parcial y del gravado",
         [](Valores& v, EstadoCalculoTotales& e, FlexGrid&, AjustesTotales&) {
             Venta(v, e, "1500", "0");
             v.pNetoGravadoServicios = D("500");
             v.pNetoGravadoInsumos = D("1000");
             e.mBaseServiciosSinIVA = D("500");
             // This discount belongs to the services tab alone: 10 % of 500 is 50, so the partial
             // and the taxed net go from 1500 to 1450, and the VAT is 21 % of that, 304.50.
             v.pDescuento1 = 10;
         },
         true, true, "",
         {{"Parcial", "1450,00"}, {"ImpDescuento1", "50,00"}, {"PorcentDescuento1", "10,00"}, {"NetoGravado", "1450,00"},
          {"ImporteIVA", "304,50"}},
         nullptr},
        {"IVA diferencial: el de cada solapa menos su descuento, y el global",
         [](Valores& v, EstadoCalculoTotales& e, FlexGrid&, AjustesTotales&) {
             Venta(v, e, "1000", "0");
             v.pTieneTasaIVADiferencial = true;
             e.mRecalcularIVA = false;
             // With differential rates the VAT is added up from the tabs: services 100 less their
             // 10 % is 90, plus 50 from supplies makes 140, and the global 10 % leaves 126. The
             // run is told not to calculate VAT, and the sum is still made.
             v.pImporteIvaServicios = D("100");
             v.pImporteIvaInsumos = D("50");
             v.pDescuento1 = 10;
             v.pDescuento = 10;
         },
         false, true, "", {{"ImporteIVA", "126,00"}}, nullptr},
    };
    for (const Caso& c : casos) {
        // Adds the case's name to any failure inside the loop; without it all the rows would
        // report the same source lines.
        SCOPED_TRACE(c.nombre);
        // New objects for each case, since the run writes into both v and e and leftovers would
        // change the next one.
        Valores v;
        EstadoCalculoTotales e;
        // Only the heading row and three columns. It stays unattached unless the case calls
        // Recargo.
        FlexGrid otros(1, 3);
        AjustesTotales a;
        c.prepara(v, e, otros, a);
        CalculoTotales calculo(v, e);
        const CamposCalculados r = calculo.Calcula(c.calcularIVA, c.recalcularNeto, a, QString::fromUtf8(c.debitosMostrados));
        // Only the fields a case lists are compared, so a case says nothing about the others.
        for (const auto& [campo, texto] : c.campos)
            EXPECT_EQ(r.Texto(QString::fromLatin1(campo)), QString::fromUtf8(texto)) << campo;
        if (c.verifica) c.verifica(v, e, r);
    }
}

// Every run restarts from the base amounts: the same inputs give the same results.
TEST_F(CalculoTotales_, RepetirDaLoMismo) {
    Valores v;
    EstadoCalculoTotales e;
    Venta(v, e, "1000", "200");
    v.pDescuento = 10;
    v.pImporteFCAnticipo = D("100");
    CalculoTotales calculo(v, e);
    // Each run goes 1000 less 10 % = 900, less the advance of 100 = 800. Had the second started
    // from the first one's 800, it would have ended at 620.
    const CamposCalculados primera = calculo.Calcula(true, true, AjustesTotales{}, QString());
    const CamposCalculados segunda = calculo.Calcula(true, true, AjustesTotales{}, QString());
    // Compares the whole set of fields, so a drift in any amount shows up and not just one in the
    // net checked below.
    EXPECT_EQ(primera.campos, segunda.campos);
    EXPECT_EQ(primera.Texto(QStringLiteral("NetoGravado")), QStringLiteral("800,00"));
}

// The settings a run reads, with a missing row counting as not "SI".
TEST_F(CalculoTotales_, AjustesLeidos) {
    // All three rows are removed first, so values already in the demo data cannot decide the
    // result. The multiple-discounts row is not put back and stands for the missing setting.
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('PIVA','cfgRecargoTJTSinIVA','UsaMultiplesDescuentosCompras')"));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'PIVA', '10,5', '')"));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'cfgRecargoTJTSinIVA', 'SI', '')"));
    // Settings are reloaded after the direct SQL, so that Lee does not answer from values read
    // earlier.
    ReiniciaConfiguracion();
    const AjustesTotales a = AjustesTotales::Lee();
    // The rate is stored with a decimal comma, and '10,5' has to arrive as 10.5 and not be cut to
    // 10.
    EXPECT_DOUBLE_EQ(a.tasaGeneral, 10.5);
    EXPECT_TRUE(a.recargoSinIVA);
    EXPECT_FALSE(a.usaMultiplesDescuentos);
}

}  // namespace
