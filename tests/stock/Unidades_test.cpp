// Units: equivalences, quantity conversions and the hidden unit cells of a line.
#include "stock/BaseStock.h"
#include "stock/Unidades.h"

#include "access/Conexion.h"

namespace {

// Adds nothing to BaseStock; it only gives these tests a suite name of their own over the shared
// fixture.
class Unidades : public BaseStock {};

// Each row runs through both conversions with the units swapped: Revierte goes from de to a, and
// Convierte takes a first and de last. The two agree on plain equivalences but differ in rounding
// and in what they give when no equivalence is found, hence two expected columns.
TEST_F(Unidades, ConversionesDeCantidad) {
    Articulo(QStringLiteral("A1"), QStringLiteral("UN"));
    // One CAJA is 12 UN, so 24 UN become 24 / 12 = 2 CAJA, and 2 CAJA become 2 x 12 = 24 UN.
    Equivalencia(QStringLiteral("A1"), QStringLiteral("CAJA"), QStringLiteral("UN"), 12);
    Articulo(QStringLiteral("A3"), QStringLiteral("UN"));
    Equivalencia(QStringLiteral("A3"), QStringLiteral("TRIO"), QStringLiteral("UN"), 3);
    Articulo(QStringLiteral("B"), QStringLiteral("UN"));  // no equivalence
    // The kilogram rule depends on this setting, so it has to be in place before any K conversion.
    // K has no direct BOL to KG row: both units reach UN, and the coefficients are multiplied, 10
    // x 0.5 = 5 KG per BOL, so 2 BOL give 10.
    gUnidadMedidaKG = QStringLiteral("KG");
    Articulo(QStringLiteral("K"), QStringLiteral("UN"));
    Equivalencia(QStringLiteral("K"), QStringLiteral("BOL"), QStringLiteral("UN"), 10);
    Equivalencia(QStringLiteral("K"), QStringLiteral("KG"), QStringLiteral("UN"), 0.5);
    struct Caso {
        const char* nombre;
        const char* articulo;
        const char* de;
        double cantidad;
        const char* a;
        // Without an equivalence this one gives 0, while convierte hands the quantity back
        // unchanged: 5 UN of B to CAJA give 0 here and 5 there.
        double revierte;   // RevierteCantidadEquivalente(articulo, de, cantidad, a)
        double convierte;  // ConvierteCantidadEquivalente(articulo, a, cantidad, de)
    } casos[] = {
        {"24 unidades son 2 cajas", "A1", "UN", 24, "CAJA", 2, 2},
        {"2 cajas son 24 unidades", "A1", "CAJA", 2, "UN", 24, 24},
        {"un tercio redondeado a cuatro decimales", "A3", "UN", 1, "TRIO", 0.3333, 1.0 / 3},
        {"misma unidad en otra caja de letras, sin redondeo", "A3", "un", 1.23456, "UN", 1.23456, 1.23456},
        {"sin equivalencia", "B", "UN", 5, "CAJA", 0, 5},
        {"cantidad cero", "A1", "UN", 0, "CAJA", 0, 0},
        {"kilos por la unidad base: 10 x 0,5", "K", "BOL", 2, "KG", 10, 2},
    };
    for (const Caso& c : casos) {
        QString de = QLatin1String(c.de), a = QLatin1String(c.a);
        EXPECT_DOUBLE_EQ(RevierteCantidadEquivalente(QLatin1String(c.articulo), de, c.cantidad, a), c.revierte) << c.nombre;
        QString destino = a;
        // The tolerance of 1e-12 proves that this direction does not round: 0.3333 instead of 1/3
        // would be off by about 3.3e-5 and fail.
        EXPECT_NEAR(ConvierteCantidadEquivalente(QLatin1String(c.articulo), destino, c.cantidad, QLatin1String(c.de)), c.convierte, 1e-12)
            << c.nombre;
    }
    // The kilogram rule: "/" and c1 x c2.
    QString op, destino = QStringLiteral("BOL");
    double coef = 0;
    bool sinUnidad = false;
    // Searched from KG to BOL, the same 10 x 0.5 = 5 comes back with "/": 10 KG / 5 = 2 BOL, the
    // inverse of the table's last row.
    EXPECT_TRUE(BuscaEquivalenciaArticulo(QStringLiteral("K"), QStringLiteral("KG"), op, destino, coef, sinUnidad));
    EXPECT_EQ(op, QStringLiteral("/"));
    EXPECT_DOUBLE_EQ(coef, 5);
    // An empty target is the base unit, written back; a blank base unit reads nothing.
    destino.clear();
    EXPECT_TRUE(BuscaEquivalenciaArticulo(QStringLiteral("A1"), QStringLiteral("CAJA"), op, destino, coef, sinUnidad));
    EXPECT_EQ(destino, QStringLiteral("UN"));
    EXPECT_EQ(op, QStringLiteral("*"));
    Articulo(QStringLiteral("SINUD"), QString());
    destino.clear();
    // The article exists but has no base unit to put in the empty target, so the search fails and
    // sinUnidad reports that cause.
    EXPECT_FALSE(BuscaEquivalenciaArticulo(QStringLiteral("SINUD"), QStringLiteral("CAJA"), op, destino, coef, sinUnidad));
    EXPECT_TRUE(sinUnidad);
}

// Dividing 5 by a zero coefficient in doubles would give infinity, which would then spread through
// later sums. The conversion must give 0 and show one message instead.
TEST_F(Unidades, CoeficienteCeroEsUnErrorClaroNoInfinito) {
    Articulo(QStringLiteral("Z"), QStringLiteral("UN"));
    Equivalencia(QStringLiteral("Z"), QStringLiteral("CAJA"), QStringLiteral("UN"), 0);
    // The answer is queued before the conversion, because the message box is raised and answered
    // inside that call.
    guion->Responde(dlg::vbAbort);
    QString de = QStringLiteral("UN");
    const double r = RevierteCantidadEquivalente(QStringLiteral("Z"), de, 5, QStringLiteral("CAJA"));
    EXPECT_EQ(r, 0);
    // A fatal check, since the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.contains(QStringLiteral("División por cero")));
}

// The four rows cover the ways a measure cell gets its value: by equivalence (36 / 12 = 3), from
// the equivalent quantity when its unit is the measure (3,5 rather than 3), left alone when
// PideEquivalencia is set (9 stays), and from the line's own quantity when its unit is the measure
// (2,5 wins over the equivalent 7). Cell texts use a decimal comma.
TEST_F(Unidades, RecalculaUnidadesGrilla) {
    gUnidadMedidaBL = QStringLiteral("CAJA");
    gUnidadMedidaM3 = QStringLiteral("M3");
    gUnidadMedidaKG = QString();  // missing setting
    Articulo(QStringLiteral("A1"), QStringLiteral("UN"));
    Equivalencia(QStringLiteral("A1"), QStringLiteral("CAJA"), QStringLiteral("UN"), 12);
    struct Caso {
        const char* nombre;
        QMap<int, QString> linea;
        const char *bl, *m3, *kg;
    } casos[] = {
        {"cajas por equivalencia",
         {{ColArt::Codigo, "A1"}, {ColArt::Unidad, "UN"}, {ColArt::Cantidad, "36"}, {ColArt::UnidadEquiv, "UN"}},
         "3", "0", "0"},
        {"la unidad equivalente es la caja",
         {{ColArt::Codigo, "A1"}, {ColArt::Unidad, "UN"}, {ColArt::Cantidad, "36"}, {ColArt::UnidadEquiv, "CAJA"},
          {ColArt::CantidadEquiv, "3,5"}},
         "3,5", "0", "0"},
        {"el aviso de equivalencia deja las cajas",
         {{ColArt::Codigo, "A1"}, {ColArt::Unidad, "UN"}, {ColArt::Cantidad, "36"}, {ColArt::PideEquivalencia, "-1"},
          {ColArt::CantBl, "9"}},
         "9", "0", ""},
        {"metros cubicos en su propia unidad",
         {{ColArt::Codigo, "A1"}, {ColArt::Unidad, "M3"}, {ColArt::Cantidad, "2,5"}, {ColArt::UnidadEquiv, "M3"},
          {ColArt::CantidadEquiv, "7"}},
         "0", "2,5", "0"},
    };
    for (const Caso& c : casos) {
        auto g = Grilla({c.linea});
        // The grid version takes no row argument, so the current row must be set first.
        g->SetRow(1);
        // The row's cells before the grid's cells change: the load works them out before writing.
        QVector<QString> fila = g->TextosFila(1);
        RecalculaUnidadesGrillaStock(*g);
        RecalculaUnidadesFilaStock(fila);
        EXPECT_EQ(g->TextMatrix(1, ColArt::CantBl), QLatin1String(c.bl)) << c.nombre;
        EXPECT_EQ(g->TextMatrix(1, ColArt::CantM3), QLatin1String(c.m3)) << c.nombre;
        // With no kilogram unit set, an empty equivalent unit takes the cell's own branch.
        EXPECT_EQ(g->TextMatrix(1, ColArt::CantKg), QLatin1String(c.kg))
            << c.nombre;
        // Compares the whole row, not just the three measures, so a change to another cell by one
        // version alone is caught too.
        EXPECT_EQ(fila, g->TextosFila(1)) << c.nombre << ": the row's cells as the grid's";
    }
}

// Measures set to one unit read its equivalence once, give each cell the same figure, and a
// zero coefficient is still reported for every cell that needs it.
TEST_F(Unidades, MedidasDeUnaMismaUnidadSeLeenUnaVez) {
    Articulo(QStringLiteral("A1"), QStringLiteral("UN"));
    Equivalencia(QStringLiteral("A1"), QStringLiteral("CAJA"), QStringLiteral("UN"), 12);
    Articulo(QStringLiteral("Z"), QStringLiteral("UN"));
    Equivalencia(QStringLiteral("Z"), QStringLiteral("CAJA"), QStringLiteral("UN"), 0);
    int sentencias = 0;
    // The hook counts each statement the connection reports. It holds a reference to a local
    // variable, so it must be removed before the test returns.
    Conexion::FijaGancho([&](const Conexion::Sentencia&) { ++sentencias; });
    QString de = QStringLiteral("UN");
    EXPECT_DOUBLE_EQ(RevierteCantidadEquivalente(QStringLiteral("A1"), de, 36, QStringLiteral("CAJA")), 3);
    // The cost of one conversion is measured rather than written as a number, so the checks below
    // hold however many statements a conversion takes.
    const int unaConversion = sentencias;
    struct Caso {
        const char* nombre;
        const char* articulo;
        const char *bl, *m3, *kg;
        const char* esperado;
        int avisos;
    } casos[] = {
        {"las tres en cajas", "A1", "CAJA", "CAJA", "CAJA", "3", 0},
        {"otra caja de letras es otra lectura", "A1", "CAJA", "caja", "CAJA", "3", 0},
        {"coeficiente cero: un aviso por celda", "Z", "CAJA", "CAJA", "CAJA", "0", 3},
    };
    for (const Caso& c : casos) {
        gUnidadMedidaBL = QLatin1String(c.bl);
        gUnidadMedidaM3 = QLatin1String(c.m3);
        gUnidadMedidaKG = QLatin1String(c.kg);
        // One queued answer per expected message; the zero coefficient raises one for each of the
        // three cells.
        for (int i = 0; i < c.avisos; ++i) guion->Responde(dlg::vbAbort);
        // The list of shown messages grows across the cases, so each case is judged by the
        // difference from this count.
        const int mostrados = int(guion->mostrados().size());
        auto g = Grilla({{{ColArt::Codigo, QLatin1String(c.articulo)}, {ColArt::Unidad, "UN"}, {ColArt::Cantidad, "36"},
                          {ColArt::UnidadEquiv, "UN"}}});
        g->SetRow(1);
        // Reset after the grid is built, so that only the recalculation's own statements are
        // counted.
        sentencias = 0;
        RecalculaUnidadesGrillaStock(*g);
        for (int col : {ColArt::CantBl, ColArt::CantM3, ColArt::CantKg})
            EXPECT_EQ(g->TextMatrix(1, col), QLatin1String(c.esperado)) << c.nombre << " " << col;
        EXPECT_EQ(int(guion->mostrados().size()) - mostrados, c.avisos) << c.nombre;
        // The set compares text exactly, as the reading does: CAJA, caja, CAJA hold two different
        // units and cost two conversions, while three times CAJA costs one.
        const QSet<QString> unidades = {QLatin1String(c.bl), QLatin1String(c.m3), QLatin1String(c.kg)};
        if (c.avisos == 0) EXPECT_EQ(sentencias, unaConversion * int(unidades.size())) << c.nombre;
    }
    Conexion::FijaGancho({});
}

// Inside a MemoriaEquivalencias a search gives what it gives outside, read once per article and
// units as given; once it ends, a changed equivalence is read again.
TEST_F(Unidades, BusquedasGuardadasDanLoMismoQueLeidas) {
    gUnidadMedidaKG = QStringLiteral("KG");
    Articulo(QStringLiteral("A1"), QStringLiteral("UN"));
    Equivalencia(QStringLiteral("A1"), QStringLiteral("CAJA"), QStringLiteral("UN"), 12);
    Articulo(QStringLiteral("K"), QStringLiteral("UN"));
    Equivalencia(QStringLiteral("K"), QStringLiteral("BOL"), QStringLiteral("UN"), 10);
    Equivalencia(QStringLiteral("K"), QStringLiteral("KG"), QStringLiteral("UN"), 0.5);
    Articulo(QStringLiteral("B"), QStringLiteral("UN"));
    struct Caso {
        const char *articulo, *unidad, *destino;
    } casos[] = {{"A1", "UN", "CAJA"}, {"A1", "CAJA", "UN"}, {"a1 ", "caja", "UN"}, {"K", "KG", "BOL"},
                 {"K", "kg", "BOL"}, {"B", "UN", "CAJA"}, {"B", "KG", "CAJA"}, {"A1", "UN", " "}};
    struct Respuesta {
        bool hallada, sinUnidad;
        QString operador, destino;
        double coeficiente;
        // Memberwise and exact, the coefficient included: a remembered answer has to be the very
        // same value, not a close one.
        bool operator==(const Respuesta&) const = default;
    };
    const auto busca = [](const Caso& c) {
        // The outputs start with marker values no search here returns, so an output that is
        // written when reading but left untouched when remembered shows up as a difference.
        Respuesta r{false, false, QStringLiteral("?"), QLatin1String(c.destino), -1};
        r.hallada = BuscaEquivalenciaArticulo(QLatin1String(c.articulo), QLatin1String(c.unidad), r.operador, r.destino,
                                              r.coeficiente, r.sinUnidad);
        return r;
    };
    QList<Respuesta> leidas;
    // These reference answers are taken before any MemoriaEquivalencias exists in the test, so
    // they come from the database.
    for (const Caso& c : casos) leidas << busca(c);
    int sentencias = 0;
    Conexion::FijaGancho([&](const Conexion::Sentencia&) { ++sentencias; });
    {
        // The memory lasts as long as this object; the inner block ends it before the coefficient
        // is changed below.
        const MemoriaEquivalencias memoria;
        // The first round fills the memory and must read something; the second must answer from it
        // alone, including the searches for B, which has no equivalence.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            const int antes = sentencias;
            for (int i = 0; i < int(std::size(casos)); ++i)
                EXPECT_TRUE(busca(casos[i]) == leidas[i]) << casos[i].articulo << " " << casos[i].unidad << " " << vuelta;
            if (vuelta == 0) EXPECT_GT(sentencias, antes);
            else EXPECT_EQ(sentencias, antes) << "the second round reads nothing";
        }
    }
    Conexion::FijaGancho({});
    Ejecuta("UPDATE S_TA_EQUIV SET COEFICIENTE = 6 WHERE LTRIM(RTRIM(IDARTICULO)) = 'A1'");
    // A fresh memory must start empty: had the 12 survived from the earlier one, the search would
    // not see the 6 just stored.
    const MemoriaEquivalencias otra;
    EXPECT_DOUBLE_EQ(busca(casos[0]).coeficiente, 6);
}

}  // namespace
