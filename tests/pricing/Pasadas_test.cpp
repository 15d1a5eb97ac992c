// The document passes over the three grids: shares, slots, perceptions, derivations, and the
// kept totals against a from-scratch pass.
#include <gtest/gtest.h>

#include <random>

#include "common/BaseDePrueba.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/vb/ErrorVB.h"
#include "pricing/Pasadas.h"
#include "pricing/ReglasIVA.h"
#include "pricing/TotalesIncrementales.h"
#include "common/Literales.h"

namespace {

using namespace precios;

using literales::D;

// Each grid starts with the single row 0, and the helpers append lines from row 1 on. GoogleTest
// builds a new fixture for every test, so neither grid rows nor changes to x carry over.
class Pasadas : public BaseDePrueba {
protected:
    FlexGrid tareas{1, ColTarea::Cantidad_Columnas};
    FlexGrid articulos{1, ColArt::Cantidad_Columnas};
    FlexGrid otros{1, ColOtro::Cantidad_Columnas};
    ContextoTotales x;
    // Letter A at 21% is the starting point. Tests that need another letter or final prices change
    // x before running the pass.
    void SetUp() override {
        BaseDePrueba::SetUp();
        x.alicIVA = 21;
        x.letra = QStringLiteral("A");
    }
    // Returns the row number so that a test can fill further cells. With an empty tasa the line is
    // taxed at x.alicIVA.
    int Tarea(const char* horas, const char* precio, const char* tasa = "", const char* exento = "0") {
        tareas.SetRows(tareas.Rows() + 1);
        const int r = tareas.Rows() - 1;
        tareas.SetTextMatrix(r, ColTarea::Codigo, QStringLiteral("T1"));
        tareas.SetTextMatrix(r, ColTarea::Cantidad, QString::fromLatin1(horas));
        tareas.SetTextMatrix(r, ColTarea::ImporteSinIVA, QString::fromLatin1(precio));
        tareas.SetTextMatrix(r, ColTarea::TasaIVA, QString::fromLatin1(tasa));
        tareas.SetTextMatrix(r, ColTarea::EsExento, QString::fromLatin1(exento));
        return r;
    }
    // mostrado is the price as the customer sees it and goes to Importe; without it the net price
    // is used. The two matter separately for letter B and final prices, where the taxed base can
    // be worked back from the shown price.
    int Articulo(const char* precio, const char* cant, const char* tasa = "", const char* mostrado = nullptr) {
        articulos.SetRows(articulos.Rows() + 1);
        const int r = articulos.Rows() - 1;
        articulos.SetTextMatrix(r, ColArt::Codigo, QStringLiteral("ART0001"));
        articulos.SetTextMatrix(r, ColArt::PrecioSinIVA, QString::fromLatin1(precio));
        articulos.SetTextMatrix(r, ColArt::Importe, QString::fromLatin1(mostrado ? mostrado : precio));
        articulos.SetTextMatrix(r, ColArt::Cantidad, QString::fromLatin1(cant));
        articulos.SetTextMatrix(r, ColArt::TasaIVA, QString::fromLatin1(tasa));
        return r;
    }
    // cuenta, tipo and marca steer where the amount ends up: card surcharge, perception, non-taxed
    // or taxed. With the three left empty it is an ordinary taxed concept.
    int Otro(const char* detalle, const char* importe, const char* cuenta = "", const char* tipo = "",
             const char* marca = "") {
        otros.SetRows(otros.Rows() + 1);
        const int r = otros.Rows() - 1;
        otros.SetTextMatrix(r, ColOtro::Detalle, QString::fromLatin1(detalle));
        otros.SetTextMatrix(r, ColOtro::ImporteSinIVA, QString::fromLatin1(importe));
        otros.SetTextMatrix(r, ColOtro::Cuenta, QString::fromLatin1(cuenta));
        otros.SetTextMatrix(r, ColOtro::TipoOrigen, QString::fromLatin1(tipo));
        otros.SetTextMatrix(r, ColOtro::EsRetencion, QString::fromLatin1(marca));
        return r;
    }
    // Works everything out from the current cells on each call. TotalesIncrementales is measured
    // against this same PasadaCompleta further down.
    Acumulados Pasa() { return PasadaCompleta({&tareas, &articulos, &otros}, x); }
};

// 1:30 is 1.5 hours, so 150 taxed and 31.5 of VAT. The first rate met takes slot 0.
TEST_F(Pasadas, TareaConHorasYMinutos) {
    Tarea("1:30", "100");
    const Acumulados a = Pasa();
    EXPECT_EQ(a.parcial, D("150"));
    EXPECT_EQ(a.gravado, D("150"));
    EXPECT_EQ(a.iva, D("31.5"));
    EXPECT_EQ(a.franjas[0].tasa, 21.0f);
    EXPECT_EQ(a.franjas[0].iva, D("31.5"));
}

// An empty quantity and "0:00" both give a zero total. Such lines must not claim a slot either,
// which is why the rate of slot 0 is still 0.
TEST_F(Pasadas, TareaSinHorasNoLlevaIva) {
    // The written rule charged the hour price's VAT (21) on a line whose total is 0.
    Tarea("", "100");
    Tarea("0:00", "100");
    const Acumulados a = Pasa();
    EXPECT_EQ(a.parcial, D("0"));
    EXPECT_EQ(a.iva, D("0"));
    EXPECT_EQ(a.franjas[0].tasa, 0.0f);
}

// A negative task lowers the partial but brings no negative VAT. Articles behave differently:
// there a negative line does reduce the VAT of its rate.
TEST_F(Pasadas, TareaNegativaSinIva) {
    Tarea("2", "-50");
    const Acumulados a = Pasa();
    EXPECT_EQ(a.parcial, D("-100"));
    EXPECT_EQ(a.iva, D("0"));
}

// Slots are given out in the order in which rates first appear, with tasks before articles, so 27
// comes first. The two lines at 21 share one slot: base 200, VAT 42. The 5% line finds the three
// slots taken, yet its 5 still counts in the overall VAT of 84.5.
TEST_F(Pasadas, FranjasEnOrdenDePase) {
    Tarea("1", "100", "27");
    Articulo("100", "1", "21");
    Articulo("100", "1", "10.5");
    Articulo("100", "1", "21");
    Articulo("100", "1", "5");  // a fourth rate: no slot
    const Acumulados a = Pasa();
    EXPECT_EQ(a.franjas[0].tasa, 27.0f);
    EXPECT_EQ(a.franjas[1].tasa, 21.0f);
    EXPECT_EQ(a.franjas[2].tasa, 10.5f);
    EXPECT_EQ(a.franjas[1].iva, D("42"));
    EXPECT_EQ(a.franjas[1].base, D("200"));
    EXPECT_EQ(a.franjas[2].iva, D("10.5"));
    EXPECT_EQ(a.iva, D("27").Mas(D("42")).Mas(D("10.5")).Mas(D("5")));
}

// Neither line names a rate, so both use the company's 21: 42 - 10.5 = 31.5 of VAT on a base of
// 200 - 50 = 150.
TEST_F(Pasadas, IvaNegativoVaALaFranjaDeSuTasa) {
    // The written rule left a negative line at the company rate out of every slot.
    Articulo("100", "2");
    Articulo("-50", "1");
    const Acumulados a = Pasa();
    EXPECT_EQ(a.franjas[0].tasa, 21.0f);
    EXPECT_EQ(a.franjas[0].iva, D("31.5"));
    EXPECT_EQ(a.franjas[0].base, D("150"));
}

// The 10.5 sits in the EsRetencion column. It must neither change the 21 of VAT on 100 nor open a
// second slot.
TEST_F(Pasadas, OtrosConceptosVanALaFranjaDeLaTasaDeLaEmpresa) {
    // The written rule put the company-rate VAT (21) into the slot of column 6's 10.5.
    Otro("FLETE", "100", "", "", "10.5");
    const Acumulados a = Pasa();
    EXPECT_EQ(a.iva, D("21"));
    EXPECT_EQ(a.franjas[0].tasa, 21.0f);
    EXPECT_EQ(a.franjas[0].iva, D("21"));
    EXPECT_EQ(a.franjas[1].tasa, 0.0f);
}

// Two roundings of -0,01 turn 200 into 199.98. The partial and the taxed amount must move
// together, with nothing left over as non-taxed.
TEST_F(Pasadas, RedondeoSeSumaConSuSigno) {
    // The written rule dropped a negative rounding sum from the taxed amount but kept it in the partial.
    const int r1 = Articulo("100", "1");
    const int r2 = Articulo("100", "1");
    articulos.SetTextMatrix(r1, ColArt::RedondeoLinea, QStringLiteral("-0,01"));
    articulos.SetTextMatrix(r2, ColArt::RedondeoLinea, QStringLiteral("-0,01"));
    const Acumulados a = Pasa();
    EXPECT_EQ(a.parcial, D("199.98"));
    EXPECT_EQ(a.gravado, D("199.98"));
    EXPECT_EQ(a.noGravado, D("0"));
}

// For letter B the shown price is compared with the net price plus VAT, here 121. A tiny gap keeps
// the net 100 and its 21. A larger one lets the shown price rule: 121.01 / 1.21 gives a base of
// about 100.0083, and the VAT is what remains, so that both still add up to 121.01.
TEST_F(Pasadas, ReajusteLetraB) {
    x.letra = QStringLiteral("B");
    Articulo("100", "1", "21", "121.0002");  // off by 0.0002: kept
    Articulo("100", "1", "21", "121.01");    // off by 0.01: readjusted
    const Acumulados a = Pasa();
    const Currency base2 = M(121.01 / 1.21);
    EXPECT_EQ(a.gravado, D("100").Mas(base2));
    EXPECT_EQ(a.iva, D("21").Mas(D("121.01").Menos(base2)));
    // The per-grid amount, index 1 being the articles, keeps the net prices as entered: 100 + 100,
    // untouched by the readjustment.
    EXPECT_EQ(a.gravadoGrid[1], D("200"));
}

// 131 - 4 - 6 = 121, and 121 / 1.21 = 100 taxed with 21 of VAT. Leaving the ITC in would tax 127 /
// 1.21, about 104.96.
TEST_F(Pasadas, PreciosFinalesSinImpuestosEnElPrecio) {
    // Under final prices the shown price carries internal taxes and ITC; both come off before
    // the VAT is worked back (the written rule took only the internal taxes off).
    x.preciosFinales = true;
    const int r = Articulo("100", "1", "21", "131");
    articulos.SetTextMatrix(r, ColArt::Impuestos, QStringLiteral("4"));
    articulos.SetTextMatrix(r, ColArt::ITC, QStringLiteral("6"));
    const Acumulados a = Pasa();
    EXPECT_EQ(a.gravado, D("100"));
    EXPECT_EQ(a.iva, D("21"));
    EXPECT_EQ(a.impInt, D("4"));
    EXPECT_EQ(a.itc, D("6"));
}

// Each line goes to one accumulator: account 43101 to the card surcharge, "RB" and "ri" to their
// perceptions whatever the case of the letters, and the "-1" mark to the non-taxed amount. Only
// the freight of 100 enters the partial; the 50, 7 and 3 stay out of it.
TEST_F(Pasadas, RecargoDeTarjetaYPercepcionesDeLineas) {
    Otro("", "50", "43101");
    Otro("PERC", "7", "", "RB");
    Otro("PERC", "3", "", "ri");
    Otro("FLETE", "100", "", "", "-1");
    const Acumulados a = Pasa();
    EXPECT_EQ(a.recargoTarjeta, D("50"));
    EXPECT_EQ(a.percIB, D("7"));
    EXPECT_EQ(a.percIVA, D("3"));
    EXPECT_EQ(a.noGravado, D("100"));
    EXPECT_EQ(a.parcial, D("100"));
}

// A null grid pointer is a valid argument and counts as a grid without lines. The overflow tests
// below rely on this to work with articles alone.
TEST_F(Pasadas, GrillaAusenteNoAporta) {
    Articulo("100", "1");
    const Acumulados a = PasadaCompleta({nullptr, &articulos, nullptr}, x);
    EXPECT_EQ(a.gravado, D("100"));
}

// Perceptions on accumulators as the passes leave them.
Acumulados Base(const char* gravado, const char* iva, float tasa = 21) {
    Acumulados a;
    a.gravado = D(gravado);
    a.iva = D(iva);
    a.parcial = a.gravado;
    // Puts the whole VAT and base in one slot and leaves the others empty, because the derivations
    // for final prices apply only when there is a single rate.
    a.franjas[0] = Franja{tasa, a.iva, a.gravado};
    return a;
}

// The 3% of 1000 is added to the 3 already brought by a line, giving 33. The base has to exceed
// the minimum: 999.99 lets it through, while exactly 1000 does not, and then the 3 from the line
// is dropped as well.
TEST_F(Pasadas, PercepcionIvaConMinimos) {
    struct Caso {
        const char* minimo;
        const char* perc;
    } casos[] = {{"0", "33"}, {"1000", "0"}, {"999.99", "33"}};
    for (const Caso& c : casos) {
        Acumulados a = Base("1000", "210");
        a.percIVA = D("3");  // an "RI" line
        EntradaPercepciones e;
        e.calculaIVA = true;
        e.filaIVA = FilaPercepcion{3, D(c.minimo), QString()};
        e.alicIVA = 21;
        const SalidaPercepciones s = Percepciones(a, e);
        EXPECT_EQ(a.percIVA, D(c.perc)) << c.minimo;
        // The reported total is taxed amount plus VAT, 1000 + 210. It is the same in the three
        // cases because the perception is not part of it.
        EXPECT_EQ(s.total, D("1210"));
    }
}

// The card surcharge comes off the base and the online rate takes the place of the row's 3%: (1000
// - 50) x 2.5% = 23.75. The rate is text with a decimal comma.
TEST_F(Pasadas, PercepcionIIBBConTasaEnLineaYRecargo) {
    Acumulados a = Base("1000", "210");
    a.recargoTarjeta = D("50");
    EntradaPercepciones e;
    e.calculaIB = true;
    e.filaIB = FilaPercepcion{3, D("0"), QString()};
    e.alicuotaIIBBOnLine = QStringLiteral("2,5");
    Percepciones(a, e);
    EXPECT_EQ(a.percIB, D("23.75"));
    Acumulados b = Base("1000", "210");
    // Without an online rate the row's 3% applies again, and b has no surcharge, so 1000 x 3% =
    // 30. The output reports the percentage that was used.
    e.alicuotaIIBBOnLine.clear();
    const SalidaPercepciones s = Percepciones(b, e);
    EXPECT_EQ(b.percIB, D("30"));
    EXPECT_EQ(s.porcentajeRetIB, D("3"));
}

// Under final prices the customer's total may not grow, so the perception is carved out of it:
// 1240 / (1 + 0.21 + 0.03) = 1000 taxed, 210 of VAT and 30 of perception, which again add up to
// 1240. The slot has to follow the new VAT, or it would still say 240.
TEST_F(Pasadas, DerivacionPreciosFinales) {
    Acumulados a = Base("1000", "240");  // a total of 1240 at the company's 21
    EntradaPercepciones e;
    e.calculaIVA = true;
    e.filaIVA = FilaPercepcion{3, D("0"), QString()};
    e.alicIVA = 21;
    e.preciosFinales = true;
    Percepciones(a, e);
    EXPECT_EQ(a.gravado, D("1000"));
    EXPECT_EQ(a.iva, D("210"));
    EXPECT_EQ(a.percIVA, D("30"));
    EXPECT_EQ(a.franjas[0].iva, D("210"));
    // Two rates: no derivation.
    Acumulados b = Base("1000", "240");
    b.franjas[1] = Franja{10.5f, D("0"), D("0")};
    Percepciones(b, e);
    EXPECT_EQ(b.gravado, D("1000"));
}

// Only the 1240 that bears tax is divided by 1.24. Dividing 1340, with the 100 included, would
// give a taxed amount of about 1080.65 and disturb the non-taxed part.
TEST_F(Pasadas, DerivacionSoloSobreLoGravado) {
    // The written derivation divided the non-taxed amount as if it bore VAT and perception.
    Acumulados a = Base("1000", "240");
    a.noGravado = D("100");
    EntradaPercepciones e;
    e.calculaIVA = true;
    e.filaIVA = FilaPercepcion{3, D("0"), QString()};
    e.alicIVA = 21;
    e.preciosFinales = true;
    Percepciones(a, e);
    EXPECT_EQ(a.gravado, D("1000"));
    EXPECT_EQ(a.noGravado, D("100"));
}

TEST_F(Pasadas, DerivacionNoDevuelvePercepcionExcluida) {
    // The written derivation recomputed a VAT perception the row excludes.
    Acumulados a = Base("1000", "240");
    EntradaPercepciones e;
    e.calculaIVA = true;
    // The "1" in the third field excludes the perception even though the rate is 3 and the minimum
    // is 0. The exclusion must also hold through the final-price derivation, which runs after it.
    e.filaIVA = FilaPercepcion{3, D("0"), QStringLiteral("1")};
    e.alicIVA = 21;
    e.preciosFinales = true;
    Percepciones(a, e);
    EXPECT_EQ(a.percIVA, D("0"));
}

// The same carving out for the gross income perception: 1240 / 1.24 = 1000, with 30 as its 3%.
// Which derivation runs depends on the branch compared with puntoVentaRentas.
TEST_F(Pasadas, DerivacionesIIBB) {
    EntradaPercepciones e;
    e.calculaIB = true;
    e.filaIB = FilaPercepcion{3, D("0"), QString()};
    e.alicIVA = 21;
    e.preciosFinales = true;
    e.sucursal = QStringLiteral("2");
    e.puntoVentaRentas = QStringLiteral("1");
    Acumulados a = Base("1000", "240");  // derivation A: 1240 / 1.24
    Percepciones(a, e);
    EXPECT_EQ(a.gravado, D("1000"));
    EXPECT_EQ(a.percIB, D("30"));
    // The same number as puntoVentaRentas, written with leading zeros. The rest of e carries over
    // from the first run, so the branch is the only input that changes.
    e.sucursal = QStringLiteral("0001");
    Acumulados b = Base("1000", "240");  // derivation B, same figures without internal taxes
    Percepciones(b, e);
    EXPECT_EQ(b.gravado, D("1000"));
    EXPECT_EQ(b.iva, D("210"));
}

// Makes thousands of random edits to the grids and the context, and after each one compares the
// kept totals with a pass from scratch. A row result that goes stale, is counted twice or is lost
// shows up at the step that caused it.
TEST_F(Pasadas, IncrementalIgualAPasadaCompleta) {
    // The fixed seed makes a failing step repeatable. The standard leaves the algorithm of
    // uniform_int_distribution open, so another standard library may draw a different sequence
    // from the same seed.
    std::mt19937 azar(20261214);
    const auto elige = [&](std::initializer_list<const char*> l) {
        std::uniform_int_distribution<size_t> d(0, l.size() - 1);
        return QString::fromUtf8(*(l.begin() + d(azar)));
    };
    // Rewrites a row with a mix of ordinary, empty, negative and unreadable values such as "x" and
    // "abc". Rows with an empty code or detail are included, so a line can start or stop counting
    // from one step to the next.
    const auto llena = [&](FlexGrid& g, int pase, int fila) {
        if (pase == 0) {
            g.SetTextMatrix(fila, ColTarea::Codigo, elige({"T1", "", "T2"}));
            g.SetTextMatrix(fila, ColTarea::Cantidad, elige({"1:30", "2", "", "0:45", "x"}));
            g.SetTextMatrix(fila, ColTarea::ImporteSinIVA, elige({"100", "-20", "33,33", ""}));
            g.SetTextMatrix(fila, ColTarea::TasaIVA, elige({"", "27", "10,5"}));
            g.SetTextMatrix(fila, ColTarea::EsExento, elige({"0", "1"}));
        } else if (pase == 1) {
            g.SetTextMatrix(fila, ColArt::Codigo, elige({"A1", "A2", ""}));
            g.SetTextMatrix(fila, ColArt::Cantidad, elige({"1", "3", "0,5", "-1", "abc"}));
            g.SetTextMatrix(fila, ColArt::PrecioSinIVA, elige({"100", "12,3456", "-40"}));
            g.SetTextMatrix(fila, ColArt::Importe, elige({"121", "12,3456", "110,5"}));
            // Together with the tasks this gives more than three rates, so lines compete for slots
            // and some rates are left without one.
            g.SetTextMatrix(fila, ColArt::TasaIVA, elige({"", "21", "10,5", "27", "5"}));
            g.SetTextMatrix(fila, ColArt::PorcDto, elige({"", "10"}));
            g.SetTextMatrix(fila, ColArt::EsExento, elige({"0", "-1"}));
            g.SetTextMatrix(fila, ColArt::Impuestos, elige({"", "2"}));
            g.SetTextMatrix(fila, ColArt::ITC, elige({"", "1,5"}));
            g.SetTextMatrix(fila, ColArt::RedondeoLinea, elige({"", "0,01", "-0,02"}));
            g.SetTextMatrix(fila, ColArt::CantM3, elige({"", "1"}));
        } else {
            g.SetTextMatrix(fila, ColOtro::Detalle, elige({"FLETE", "", "PERC"}));
            g.SetTextMatrix(fila, ColOtro::ImporteSinIVA, elige({"50", "-10", "7"}));
            g.SetTextMatrix(fila, ColOtro::Cuenta, elige({"", "43101"}));
            // The empty text is listed twice so that half of the lines are ordinary concepts and a
            // quarter falls to each perception.
            g.SetTextMatrix(fila, ColOtro::TipoOrigen, elige({"", "", "RB", "RI"}));
            g.SetTextMatrix(fila, ColOtro::EsRetencion, elige({"", "-1", "10,5"}));
        }
    };
    // The index matches the pase argument of llena, so a grid is always filled with its own
    // columns.
    FlexGrid* g[3] = {&tareas, &articulos, &otros};
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < 8; ++i) {
            g[p]->SetRows(g[p]->Rows() + 1);
            llena(*g[p], p, g[p]->Rows() - 1);
        }
    TotalesIncrementales inc;
    // Ties the kept totals to the grids and the context. The loop then edits cells directly and
    // calls Fija again only when x changes.
    inc.Fija({&tareas, &articulos, &otros}, x);
    int recalculadas = 0;
    for (int paso = 0; paso < 3000; ++paso) {
        const int p = int(azar() % 3);
        FlexGrid& grilla = *g[p];
        const int accion = int(azar() % 20);
        if (accion == 0) {
            // Inserts a blank row at a position from 1 to the last row, never before row 0. The
            // rows below move down, so results kept per row have to move with them.
            grilla.AddItem(QString(), 1 + int(azar() % (grilla.Rows() - 1)));
        } else if (accion == 1 && grilla.Rows() > 2) {
            // The guard keeps at least one line in the grid. Without it Rows() - 1 could reach 0,
            // and the remainders by that number in the other branches would be undefined. When the
            // guard fails, the step rewrites a row instead.
            grilla.RemoveItem(1 + int(azar() % (grilla.Rows() - 1)));
        } else if (accion == 2) {
            x.letra = elige({"A", "B", "C"});
            // Letter, rate and price mode affect how every line is worked out, so a change here
            // makes earlier row results unusable even though no cell changed.
            x.alicIVA = azar() % 2 ? 21 : 10.5;
            x.preciosFinales = azar() % 2;
            x.exIvaArticulos = azar() % 5 == 0;
            x.condicionCliente = elige({"1", "2"});
            inc.Fija({&tareas, &articulos, &otros}, x);
        } else {
            llena(grilla, p, 1 + int(azar() % (grilla.Rows() - 1)));
        }
        const Acumulados esperado = PasadaCompleta({&tareas, &articulos, &otros}, x);
        const Acumulados obtenido = inc.Obtiene();
        recalculadas += inc.Recalculadas();
        // ASSERT stops at the first mismatch, since later steps build on the same state and would
        // only repeat the failure.
        ASSERT_EQ(obtenido, esperado) << "paso " << paso;
        // Slot order depends on which row brings a rate first, so inserting or removing a row can
        // reorder the slots even where the sums agree.
        ASSERT_EQ(obtenido.franjas, esperado.franjas) << "paso " << paso;
    }
    // The kept totals work out only what changed, not every row every time.
    EXPECT_LT(recalculadas, 3000 * 24 / 3);
}

// An overflow in the middle of an update must not leave part of a line in the sums. Once the
// quantity is 0 the line adds nothing, so the taxed amount has to return to the figure from before
// the failure.
TEST_F(Pasadas, DesbordeNoDejaSumasAMedias) {
    TotalesIncrementales inc;
    Articulo("100", "1");
    inc.Fija({nullptr, &articulos, nullptr}, x);
    const Acumulados antes = inc.Obtiene();
    const int r = Articulo("900000000000000", "1");
    // The price alone fits in a Currency; it is the 1000 units that push the line beyond its
    // range.
    articulos.SetTextMatrix(r, ColArt::Cantidad, QStringLiteral("1000"));
    EXPECT_THROW(inc.Obtiene(), vb::ErrorVB);
    articulos.SetTextMatrix(r, ColArt::Cantidad, QStringLiteral("0"));
    const Acumulados despues = inc.Obtiene();
    EXPECT_EQ(despues.gravado, antes.gravado);
    EXPECT_EQ(despues, PasadaCompleta({nullptr, &articulos, nullptr}, x));
}

TEST_F(Pasadas, DesbordeDejaPorHacerLasFilasQueFaltaban) {
    // Rows changed together with one that overflows: the overflow stops the sums, and the
    // rows not yet worked out are still to do when the next total comes.
    TotalesIncrementales inc;
    for (int i = 0; i < 60; ++i) Articulo("100", "1");
    inc.Fija({nullptr, &articulos, nullptr}, x);
    (void)inc.Obtiene();
    // Gives each row a new quantity, from 2 in row 1 to 61 in row 60, so the articles now come to
    // 100 x 1890 = 189000. A row that was skipped would still count as 100 and spoil the final
    // comparison.
    for (int r = 1; r < articulos.Rows(); ++r) articulos.SetTextMatrix(r, ColArt::Cantidad, QString::number(r + 1));
    const int desborda = Articulo("900000000000000", "1");
    articulos.SetTextMatrix(desborda, ColArt::Cantidad, QStringLiteral("1000"));
    EXPECT_THROW(inc.Obtiene(), vb::ErrorVB);
    // Still to do: it overflows again.
    EXPECT_THROW(inc.Obtiene(), vb::ErrorVB);
    // Only the overflowing row is touched here. The other 60 are not edited again, so their new
    // quantities reach the total only if they were still pending or already added correctly.
    articulos.SetTextMatrix(desborda, ColArt::Cantidad, QStringLiteral("0"));
    EXPECT_EQ(inc.Obtiene(), PasadaCompleta({nullptr, &articulos, nullptr}, x));
}

}  // namespace
