// The money cells of one line of each grid, cells in and cells out.
#include <gtest/gtest.h>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "lines/Columnas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "pricing/LineasTotales.h"
#include "common/Literales.h"

namespace {

using namespace precios;

// Empty fixture that takes its set-up from BaseDePrueba. gCantidadDecimales is a global, so the
// tests that expect amounts at two decimals set it themselves before totalling.
class LineasTotales : public BaseDePrueba {};

// Reads a cell back as Currency, so that an expected "121" matches a cell written "121,00". Tests
// that care about the written text compare the cell itself instead.
Currency V(const QString& t) { return Utilidades::ValorMoneda(t); }
using literales::D;

// Fills only the input cells of an article line. An empty tasa makes the line fall back on the
// alicIVA of the options, so with alicIVA 21 and letter B a price of 100 shows as 121.
Celdas Articulo(const char* precio, const char* cantidad, const char* dto = "", const char* tasa = "",
                const char* exento = "0") {
    Celdas c(ColArt::Cantidad_Columnas);
    c[ColArt::Codigo] = QStringLiteral("ART0001");
    c[ColArt::PrecioSinIVA] = QString::fromUtf8(precio);
    c[ColArt::Cantidad] = QString::fromUtf8(cantidad);
    c[ColArt::PorcDto] = QString::fromUtf8(dto);
    c[ColArt::TasaIVA] = QString::fromUtf8(tasa);
    c[ColArt::EsExento] = QString::fromUtf8(exento);
    return c;
}

// Letter, exemption and price options decide whether the shown price carries VAT, and the discount
// then works on that price. "B descuento": 100 becomes 121, two units make 242, 10% of that is
// 24.2 and 217.8 remains. "A descuento" takes the 10% off 200 instead, and leaves 180.
TEST_F(LineasTotales, ArticuloPorLetraYAjustes) {
    gCantidadDecimales = QStringLiteral("2");
    struct Caso {
        const char* nombre;
        const char* letra;
        bool pf, neto, exCli;
        const char *precio, *cant, *dto, *tasa, *exento, *listaConIva, *conIva, *impInt;
        // Total leaves internal taxes out and TotalFinal adds them per unit. In "A precios
        // finales" the shown price is 100 + 21 + 5 = 126, Total is 2 x 121 = 242 and TotalFinal is
        // 242 + 2 x 5 = 252. With quantity 0 the price is still worked out, but the totals and the
        // discount are 0.
        const char *importe, *total, *dtoLinea, *totalFinal, *precioConIva;
    } casos[] = {
        {"B simple", "B", false, false, false, "100", "2", "", "", "0", "", "", "", "121", "242", "0", "242", ""},
        {"C como B", "C", false, false, false, "100", "2", "", "", "0", "", "", "", "121", "242", "0", "242", ""},
        {"A sin IVA", "A", false, false, false, "100", "2", "", "21", "0", "", "", "", "100", "200", "0", "200", "121"},
        {"A descuento", "A", false, false, false, "100", "2", "10", "21", "0", "", "", "", "100", "180", "20", "180", "108.9"},
        {"B descuento", "B", false, false, false, "100", "2", "10", "21", "0", "", "", "", "121", "217.8", "24.2", "217.8", ""},
        {"B exento", "B", false, false, false, "100", "2", "10", "21", "1", "", "", "", "100", "180", "20", "180", ""},
        {"B cliente exento", "B", false, false, true, "100", "2", "", "21", "0", "", "", "", "100", "200", "0", "200", "121"},
        {"B lista con IVA", "B", false, false, false, "100", "1", "", "21", "0", "-1", "121", "", "121", "121", "0", "121", ""},
        {"A precios finales", "A", true, false, false, "100", "2", "", "21", "0", "", "", "5", "126", "242", "0", "252", ""},
        {"B neto", "B", false, true, false, "100", "2", "", "21", "0", "", "", "", "100", "200", "0", "200", "121"},
        {"cantidad 0", "B", false, false, false, "100", "0", "", "21", "0", "", "", "5", "121", "0", "0", "0", ""},
        {"E precios finales", "E", true, false, false, "100", "1", "", "10.5", "0", "", "", "", "110.5", "110.5", "0", "110.5", ""},
    };
    for (const Caso& k : casos) {
        Celdas c = Articulo(k.precio, k.cant, k.dto, k.tasa, k.exento);
        // "-1" in ListaConIVA marks a list price that already includes VAT, given in PrecioConIVA.
        // The other cases leave both cells empty.
        c[ColArt::ListaConIVA] = QString::fromUtf8(k.listaConIva);
        c[ColArt::PrecioConIVA] = QString::fromUtf8(k.conIva);
        c[ColArt::Impuestos] = QString::fromUtf8(k.impInt);
        OpcionesLineaArticulo o;
        o.letra = QString::fromLatin1(k.letra);
        o.alicIVA = 21;
        o.preciosFinales = k.pf;
        o.preciosFinalesNeto = k.neto;
        o.exentoCliente = k.exCli;
        TotalizaLineaArticulos(c, o);
        EXPECT_EQ(V(c[ColArt::Importe]), D(k.importe)) << k.nombre;
        EXPECT_EQ(V(c[ColArt::Total]), D(k.total)) << k.nombre;
        EXPECT_EQ(V(c[ColArt::ImporteDescuento]), D(k.dtoLinea)) << k.nombre;
        EXPECT_EQ(V(c[ColArt::TotalFinal]), D(k.totalFinal)) << k.nombre;
        // An empty expectation means the cell is not checked in that case. Where it is checked it
        // can differ from Importe: an exempt customer is charged 100, yet PrecioConIVA still shows
        // 121.
        if (*k.precioConIva) EXPECT_EQ(V(c[ColArt::PrecioConIVA]), D(k.precioConIva)) << k.nombre;
        // Calling it again gives the same cells.
        const Celdas antes = c;
        // The second run starts from cells the first one has written, so a result must never feed
        // back as an input; otherwise VAT or the discount would be applied twice. The raw cells
        // are compared, so a change in their text alone also fails.
        TotalizaLineaArticulos(c, o);
        EXPECT_EQ(c, antes) << k.nombre;
    }
}

// Checks the exact text of the cells, not just their value: the number of decimals and the decimal
// comma are part of what is expected here.
TEST_F(LineasTotales, ArticuloTextosYRedondeo) {
    gCantidadDecimales = QStringLiteral("2");
    Celdas c = Articulo("100", "2");
    // The line rounding is added once to the line, not once per unit: 2 x 121 + 0,01 = 242,01
    // without internal taxes, and 252,01 with the 2 x 5 of internal taxes.
    c[ColArt::RedondeoLinea] = QStringLiteral("0,01");
    c[ColArt::Impuestos] = QStringLiteral("5");
    OpcionesLineaArticulo o;
    o.letra = QStringLiteral("B");
    o.alicIVA = 21;
    TotalizaLineaArticulos(c, o);
    EXPECT_EQ(c[ColArt::Importe], QStringLiteral("121,00"));
    EXPECT_EQ(c[ColArt::TotalFinal], QStringLiteral("252,01"));
    // This total is written without padding decimals, unlike its neighbours, so "10,00" would fail
    // here.
    EXPECT_EQ(c[ColArt::TotalImpInternos], QStringLiteral("10"));
    EXPECT_EQ(c[ColArt::TotalSinImpInternos], QStringLiteral("242,01"));
    // Without rounding and an equivalent quantity above 1 the price shows three decimals.
    Celdas e = Articulo("10,12345", "1", "", "", "0");
    // The three decimals need both this quantity above 1 and redondear at false. PrecioSinIVA is
    // an input cell, yet it is rewritten too: 10,12345 becomes 10,123.
    e[ColArt::CantidadEquiv] = QStringLiteral("2");
    o.letra = QStringLiteral("A");
    o.redondear = false;
    TotalizaLineaArticulos(e, o);
    EXPECT_EQ(e[ColArt::Importe], QStringLiteral("10,123"));
    EXPECT_EQ(e[ColArt::PrecioSinIVA], QStringLiteral("10,123"));
    // Timber mode leaves the prices as written.
    Celdas m = Articulo("10,12345", "1");
    // The options still carry letter A and redondear false from the step above, so maderera is the
    // only option that changes.
    o.maderera = true;
    TotalizaLineaArticulos(m, o);
    EXPECT_EQ(m[ColArt::PrecioSinIVA], QStringLiteral("10,12345"));
}

// The article has no rate of its own, so 21 comes from alicIVA. With these options robaIvaProforma
// decides whether letter B adds it: 100 when false, 121 when true.
TEST_F(LineasTotales, ArticuloTasaPorDefectoYProforma) {
    gCantidadDecimales = QStringLiteral("2");
    OpcionesLineaArticulo o;
    o.letra = QStringLiteral("B");
    o.alicIVA = 21;
    o.tc = QStringLiteral("fp");
    o.robaIvaProforma = false;
    Celdas c = Articulo("100", "1");
    TotalizaLineaArticulos(c, o);
    EXPECT_EQ(V(c[ColArt::Importe]), D("100"));
    o.robaIvaProforma = true;
    // Runs on the same cells as the first call, which works because PrecioSinIVA still holds the
    // net 100 and Importe is worked out afresh from it.
    TotalizaLineaArticulos(c, o);
    EXPECT_EQ(V(c[ColArt::Importe]), D("121"));
}

// A VB Currency reaches about 922337203685477. The price of 900000000000000 fits, but neither that
// price with 21% added nor 1000 units of it does, so the arithmetic overflows. With no runner
// passed, the error reaches the caller.
TEST_F(LineasTotales, ArticuloConErrorPasaAlEjecutor) {
    Celdas c = Articulo("900000000000000", "1000", "50");
    OpcionesLineaArticulo o;
    o.letra = QStringLiteral("B");
    o.alicIVA = 21;
    EXPECT_THROW(TotalizaLineaArticulos(c, o), vb::ErrorVB);
    // A runner that goes on after each failure (Ignore) still writes the later cells.
    int fallas = 0;
    Celdas d = Articulo("900000000000000", "1000", "50");
    d[ColArt::Impuestos] = QStringLiteral("1");
    // The runner receives the calculation as a list of separate steps and decides what a failure
    // means. Catching inside the loop loses only the rest of the failing step, while a catch
    // around the whole loop would also skip the steps after it.
    TotalizaLineaArticulos(d, o, [&](const QList<Paso>& pasos) {
        for (const auto& p : pasos) {
            try {
                p();
            } catch (const vb::ErrorVB&) {
                ++fallas;
            }
        }
    });
    // How many steps fail is left open, so splitting or joining steps does not break the test as
    // long as at least one overflows.
    EXPECT_GT(fallas, 0);
    // 1000 units x 1 of internal tax. It does not depend on the overflowing price, so it has to be
    // written despite the failures.
    EXPECT_EQ(d[ColArt::TotalImpInternos], QStringLiteral("1000"));
}

// Quantities are hours and minutes: "1:30" is 1.5 hours, so 100 gives 150, and "0:20" is a third
// of an hour, giving 33.33. An empty quantity totals 0 but still shows the price. Unlike articles,
// letter C adds no VAT here, and a lower-case "b" counts as B.
TEST_F(LineasTotales, Tareas) {
    gCantidadDecimales = QStringLiteral("2");
    struct Caso {
        const char *letra, *horas;
        bool exentoTarea, exentoCliente;
        const char *tasa, *importe, *total, *exento;
    } casos[] = {
        {"A", "1:30", false, false, "", "100", "150", "0"}, {"A", "2", false, false, "", "100", "200", "0"},
        {"A", "", false, false, "", "100", "0", "0"},       {"B", "1:30", false, false, "", "121", "181.5", "0"},
        {"b", "1", false, false, "10.5", "110.5", "110.5", "0"}, {"C", "1", false, false, "", "100", "100", "0"},
        {"B", "1", true, false, "", "100", "100", "1"},     {"B", "1", false, true, "", "100", "100", "0"},
        {"A", "0:20", false, false, "", "100", "33.33", "0"},
    };
    for (const Caso& k : casos) {
        Celdas c(ColTarea::Cantidad_Columnas);
        c[ColTarea::Codigo] = QStringLiteral("T1");
        c[ColTarea::Cantidad] = QString::fromLatin1(k.horas);
        c[ColTarea::ImporteSinIVA] = QStringLiteral("100");
        c[ColTarea::TasaIVA] = QString::fromLatin1(k.tasa);
        // The task's own exemption comes from the callable and is written to EsExento. The
        // customer's exemption also removes the VAT but leaves that cell at "0".
        TotalizaLineaTareas(c, {QString::fromLatin1(k.letra), false, k.exentoCliente, 21}, [&] { return k.exentoTarea; });
        EXPECT_EQ(V(c[ColTarea::Importe]), D(k.importe)) << k.letra << k.horas;
        EXPECT_EQ(V(c[ColTarea::Total]), D(k.total)) << k.letra << k.horas;
        EXPECT_EQ(c[ColTarea::EsExento], QString::fromLatin1(k.exento));
    }
    // TotalFinal: only the total from the shown price.
    Celdas c(ColTarea::Cantidad_Columnas);
    c[ColTarea::Cantidad] = QStringLiteral("3");
    c[ColTarea::Importe] = QStringLiteral("10");
    c[ColTarea::ImporteSinIVA] = QStringLiteral("99");
    // In this mode the shown 10 is multiplied by 3 and the net price of 99 is ignored. EsExento
    // stays unwritten, so the callable's answer leaves no trace in the line.
    TotalizaLineaTareas(c, {QStringLiteral("B"), true, false, 21}, [] { return false; });
    EXPECT_EQ(V(c[ColTarea::Total]), D("30"));
    EXPECT_EQ(c[ColTarea::EsExento], QString());
}

TEST_F(LineasTotales, OtrosConceptos) {
    gCantidadDecimales = QStringLiteral("2");
    struct Caso {
        bool exento;
        const char* marca;
        const char* importe;
    } casos[] = {{false, "", "121"}, {true, "", "100"}, {false, "-1", "100"}, {false, "0", "121"}};
    // VAT is added unless the exempt argument is true or the mark is "-1". A mark of "0" behaves
    // like an empty one, so having text in the cell is not enough to exempt the line.
    for (const Caso& k : casos) {
        Celdas c(ColOtro::Cantidad_Columnas);
        c[ColOtro::ImporteSinIVA] = QStringLiteral("100");
        c[ColOtro::EsRetencion] = QString::fromLatin1(k.marca);
        TotalizaLineaOtrosConceptos(c, false, k.exento, 21);
        // Both cells are rewritten with two decimals, including the net amount that was entered as
        // a plain "100".
        EXPECT_EQ(c[ColOtro::Importe], QString::fromLatin1(k.importe) + QStringLiteral(",00"));
        EXPECT_EQ(c[ColOtro::ImporteSinIVA], QStringLiteral("100,00"));
    }
    Celdas c(ColOtro::Cantidad_Columnas);
    c[ColOtro::ImporteSinIVA] = QStringLiteral("100");
    // With the second argument true the line is left alone: Importe is not filled in even though
    // there is a net amount.
    TotalizaLineaOtrosConceptos(c, true, false, 21);
    EXPECT_EQ(c[ColOtro::Importe], QString());
}

}  // namespace
