// Layout of the line grids as a table of document type, system and settings.
#include <QAbstractItemModelTester>
#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Identidad.h"

namespace {

// Fixture with four grids, three editors and the window whose font measures them. Arma lays all of
// them out in one call; X and Ancho then work out the expected widths from the same font, so the
// tables below hold text lengths instead of twips. The grids live for the whole test, so a second
// Arma runs over what the first one left.
class Layout : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // A fixed ratio keeps the widths from depending on the screen the tests run on.
        controles::FijaTwipsPorPixel(15);
        ventana.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        // Each type of the layout table in its system, whatever the demo numbering rows say.
        Ejecuta("DELETE FROM V_TA_CPTE");
        // Each entry is two SQL values, and the replace puts the TALONARIO between them: 'FC',
        // 'Ventas' becomes 'FC', 1, 'Ventas'. An entry must therefore hold the comma and space
        // exactly once. RM, ZZ, IR and the empty type used below get no row.
        for (const char* fila : {"'FC', 'Ventas'", "'OP', 'Ventas'", "'OT', 'Ventas'", "'PR', 'Ventas'", "'MS', 'STOCK'",
                                 "'OC', 'Compras'", "'DVPE', 'Ventas'"})
            Ejecuta(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA) VALUES (%1)").arg(QString::fromLatin1(fila).replace(", ", ", 1, ")));
    }
    void TearDown() override {
        // The ratio is not a member and would outlive the fixture, so it goes back to 0 before the
        // base is torn down.
        controles::FijaTwipsPorPixel(0);
        BaseDePrueba::TearDown();
    }
    void Ajuste(const char* clave, const char* valor) {
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(QString::fromUtf8(clave), QString::fromUtf8(valor)));
    }
    // The n letters are measured as one text and converted once. Sums in the tables, such as X(37)
    // + 2 * X(11), add widths already converted, so X(59) need not give the same number.
    int X(int n) const { return controles::Twips(QFontMetrics(ventana.font()).horizontalAdvance(QString(n, u'X'))); }
    int Ancho(const char* t) const { return controles::Twips(QFontMetrics(ventana.font()).horizontalAdvance(QString::fromUtf8(t))); }
    // Without an object of the caller's, each call uses a new ClsCmnCptes, so nothing is carried
    // from one layout to the next through it.
    void Arma(const char* tc, ClsCmnCptes* cptes = nullptr) {
        ClsCmnCptes propio;
        (cptes ? *cptes : propio).InicializaGrids(&g1, &g2, &g3, &e1, &e2, &e3, &ventana, QString::fromUtf8(tc), &g4);
    }
    QWidget ventana;
    FlexGrid g1, g2, g3, g4;
    QLineEdit e1, e2, e3;
};

TEST_F(Layout, VentasComun) {
    // Leftovers put in on purpose: the layout must empty the editor and bring the nine rows of g2
    // back to two.
    e3.setText(QStringLiteral("resto"));
    g2.SetRows(9);
    g2.SetTextMatrix(5, 0, QStringLiteral("A1"));
    Arma("FC");
    EXPECT_EQ(g1.Cols(), 24);
    EXPECT_EQ(g2.Cols(), 120);
    EXPECT_EQ(g3.Cols(), 7);
    EXPECT_EQ(g4.Cols(), 3);
    EXPECT_EQ(g4.Rows(), 5);
    for (const FlexGrid* g : {&g1, &g2, &g3}) EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g2.TextMatrix(1, 0), QString());
    EXPECT_TRUE(e3.text().isEmpty());
    EXPECT_DOUBLE_EQ(g2.FontSize(), 10);
    // Width 0 with a caption is a column that is hidden but still named; width 0 with an empty
    // caption has no title either.
    const struct {
        const FlexGrid* g;
        int c;
        const char* titulo;
        int ancho;
    } casos[] = {
        {&g1, 0, "Codigo", X(7)},         {&g1, 1, "Descripcion", X(37)}, {&g1, 2, "Cantidad", X(7)},
        {&g1, 4, "Total", X(11)},         {&g1, 23, "AuxTasaIVA", 0},      {&g1, 21, "", 0},
        {&g2, 0, "Codigo", X(15)},        {&g2, 1, "Descripcion", X(29)},  {&g2, 5, "UD", X(4)},
        {&g2, 6, "Dep.", 0},              {&g2, 8, "Cant.", X(6)},         {&g2, 9, "Entregado", 0},
        {&g2, 14, "% Dto.", 0},           {&g2, 17, "Importe", X(11)},     {&g2, 21, "TOTAL", X(10)},
        {&g2, 24, "AuxNroLote", 0},       {&g2, 25, "AuxNroSerie", 0},     {&g2, 36, "IVA", X(10)},
        {&g2, 43, "Impuestos", X(10)},    {&g2, 66, "Bl/Pq", Ancho("XXXXX")}, {&g2, 96, "ITC", 0},
        {&g2, 100, "Cod.Proveedor", Ancho("XXXXXXXXXXX")}, {&g2, 92, "MKBaseFamilia", 0},
        {&g2, 107, "Descuentos", 0},      {&g2, 119, "AuxCodigoPercepcion", 0}, {&g2, 3, "", 0},
        {&g3, 0, "Detalle", X(52)},       {&g3, 1, "Importe S/Iva", X(8)}, {&g3, 3, "Cuenta", 0}, {&g3, 6, "", 0},
        {&g4, 0, "Descripcion", X(50)},   {&g4, 1, "Cantidad ITEM'S", X(15)}, {&g4, 2, "Cantidad", X(10)},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.g->TextMatrix(0, c.c), QString::fromUtf8(c.titulo)) << c.titulo << " " << c.c;
        EXPECT_EQ(c.g->ColWidth(c.c), c.ancho) << c.titulo << " " << c.c;
    }
    // Only the captioned columns a user sees are wider than 0.
    QList<int> visibles;
    // Goes over all 120 columns, so one that turns visible without being in the table above is
    // noticed too.
    for (int c = 0; c < g2.Cols(); ++c)
        if (g2.ColWidth(c) > 0) visibles << c;
    EXPECT_EQ(visibles, (QList<int>{0, 1, 5, 8, 17, 21, 36, 43, 66, 100}));
    EXPECT_EQ(g2.ColAlignment(0), FlexGrid::flexAlignLeftCenter);
    // A widget stays hidden until it is shown, so this holds as long as the layout does not show
    // the editor.
    EXPECT_FALSE(e2.isVisible());
}

TEST_F(Layout, TablaDeTiposSistemasYAjustes) {
    // A case lists only the columns its type, settings or flag bear on; the rest of the grid is
    // not checked.
    struct Caso {
        const char* nombre;
        const char* tc;
        std::vector<std::pair<const char*, const char*>> ajustes;
        bool maderera;
        std::vector<std::tuple<int, int, const char*, int>> columnas;  // grid (1-3), column, caption, width
    };
    // Where amounts are hidden, the description takes their width: for OP in grid 1, columns 3 and
    // 4 give up X(11) each, hence X(37) + 2 * X(11), and OT adds the X(7) of the quantity. The
    // list and discount case goes the other way: code, description and amount shrink to make room.
    // The lower case "si" counts as SI, and the article name comes out trimmed and capitalised.
    const std::vector<Caso> casos = {
        {"OP oculta importes", "OP", {}, false,
         {{1, 1, "Descripcion", X(37) + 2 * X(11)}, {1, 2, "Cantidad", X(7)}, {1, 3, "Importe", 0},
          {2, 1, "Descripcion", X(29) + X(11) + X(10)}, {2, 17, "Importe", 0}, {2, 21, "TOTAL", 0},
          {3, 0, "Detalle", X(52) + 2 * X(8)}, {3, 2, "Importe", 0}}},
        {"OT con NoMostrarImportesEnOT", "OT", {{"NOMOSTRARIMPORTESENOT", "SI"}, {"PIDEDEPOSITOENCPTES", "SI"}}, false,
         {{1, 1, "Descripcion", X(37) + 2 * X(11) + X(7)}, {1, 2, "Cantidad", 0}, {2, 6, "Dep.", 0}}},
        {"OT sin ocultar", "OT", {{"PIDEDEPOSITOENCPTES", "SI"}}, false, {{1, 3, "Importe", X(11)}, {2, 6, "Dep.", 0}}},
        {"depósito", "FC", {{"PIDEDEPOSITOENCPTES", "si"}}, false, {{2, 6, "Dep.", X(4)}}},
        {"depósito en presupuesto", "PR", {{"PIDEDEPOSITOENCPTES", "SI"}}, false, {{2, 6, "Dep.", 0}}},
        {"entrega en mostrador", "RM", {{"ENTREGADO_MOSTRADOR", "SI"}}, false, {{2, 9, "Entregado", X(8)}}},
        {"lista y descuento por línea", "FC", {{"V_LISTAPRECIOSPORITEMARTICULOS", "SI"}, {"V_DESCUENTOPORARTICULOS", "SI"}}, false,
         {{2, 0, "Codigo", X(15) - 2 * X(1)}, {2, 1, "Descripcion", X(29) - 2 * X(3)}, {2, 2, "Lista", X(4)},
          {2, 14, "% Dto.", X(5)}, {2, 17, "Importe", X(11) - X(1)}}},
        {"unidad equivalente", "FC", {{"CONFIRMAUDEQUIV", "SI"}}, false, {{2, 11, "UDEquiv", X(7)}, {2, 12, "Cant. Equiv", X(9)}}},
        {"impuesto a combustibles", "FC", {{"TRANSPORTECOMBUSTIBLES", "SI"}}, false, {{2, 96, "ITC", X(10)}}},
        {"maderera", "FC", {}, true,
         {{2, 3, "Espesor", Ancho("XXXXXXX")}, {2, 10, "Largo", Ancho("XXXXXXX")}, {2, 15, "UDP", Ancho("XXXX")},
          {2, 16, "Importe", Ancho("XXXXXXXXX")}, {2, 17, "Importe", 0}, {2, 90, "ML/M2", X(10)}}},
        {"maderera en compras no cambia", "OC", {}, true, {{2, 3, "", 0}, {2, 17, "Importe", X(11)}}},
        {"STOCK", "MS", {}, false,
         {{2, 1, "Descripcion", X(39) + X(11) - 480}, {2, 5, "UD", X(4) + Ancho("XXXX")}, {2, 8, "Cant.", X(6) + Ancho("XXXXXXX")},
          {2, 14, "", 0}, {2, 17, "Importe", 0}, {2, 18, "Total", 0}, {2, 21, "", 0}, {2, 36, "", 0}, {2, 43, "", 0},
          {2, 96, "", 0}}},
        {"Compras", "OC", {{"COMPRASDESCUENTOPORARTICULO", "SI"}}, false,
         {{2, 107, "Descuentos", X(10)}, {2, 109, "Precio Proveedor", X(10)}, {2, 118, "Tot.Sin Imp.Int", X(10)},
          {2, 14, "% Dto.", X(5)}}},
        {"DVPE", "DVPE", {}, false,
         {{2, 24, "Nro. Lote", Ancho("Nro. de Lote")}, {2, 25, "Nro. Serie", Ancho("Nro. de Serie")}}},
        {"nombre de artículos", "FC", {{"NOMBREARTICULOS", " código de PRODUCTO "}}, false, {{2, 0, "Código De Producto", X(15)}}},
        {"tipo vacío", "", {}, false, {{2, 1, "Descripcion", X(29)}, {2, 21, "TOTAL", X(10)}}},
        {"tipo sin fila", "ZZ", {}, false, {{2, 1, "Descripcion", X(29)}}},
    };
    for (const Caso& c : casos) {
        // Settings are emptied for each case, so a case sees only its own.
        Ejecuta("DELETE FROM TA_CONFIGURACION");
        for (const auto& [clave, valor] : c.ajustes) Ajuste(clave, valor);
        gMaderera = c.maderera;
        ClsCmnCptes cptes;
        // The same grids serve every case, so a layout must also undo the one before: "depósito"
        // leaves column 6 at X(4) and the next case expects 0 there.
        Arma(c.tc, &cptes);
        for (const auto& [grilla, col, titulo, ancho] : c.columnas) {
            const FlexGrid& g = grilla == 1 ? g1 : grilla == 2 ? g2 : g3;
            EXPECT_EQ(g.TextMatrix(0, col), QString::fromUtf8(titulo)) << c.nombre << " col " << col;
            EXPECT_EQ(g.ColWidth(col), ancho) << c.nombre << " col " << col;
        }
    }
    // The flag is global and would reach later tests. The checks above are EXPECT, so a failed one
    // does not skip this line.
    gMaderera = false;
}

TEST_F(Layout, CadaGrillaPasaElProbadorDeModelos) {
    std::vector<std::unique_ptr<QAbstractItemModelTester>> probadores;
    // The testers are attached before the first layout, so they follow the layouts themselves as
    // well as the edits. Being local, they go before the grids they watch.
    for (FlexGrid* g : {&g1, &g2, &g3, &g4})
        probadores.push_back(std::make_unique<QAbstractItemModelTester>(g, QAbstractItemModelTester::FailureReportingMode::Fatal));
    for (const char* tc : {"FC", "OP", "MS"}) {
        Arma(tc);
        for (FlexGrid* g : {&g1, &g2, &g3}) {
            for (int i = 0; i < 5; ++i) g->AddItem(QStringLiteral("C%1\tuno\tdos").arg(i));
            g->SetTextMatrix(2, 0, QStringLiteral("X"));
            g->SetCellBackColor(3, 1, ClsCmnCptes::ColorGrupo());
            g->AddItem(QStringLiteral("Y"), 1);
            g->RemoveItem(2);
            g->Clear();
        }
        // Brings g4 under its tester with more than its layout, on line grids that were just
        // cleared.
        ClsCmnCptes().TotalizadorControl(g1, g2, g3, g4, {{QStringLiteral("S"), true}, {QStringLiteral("A"), true}}, true, false);
    }
    // Each layout starts again from 2 rows: five added make 7, the insert 8, the removal 7, and
    // Clear keeps them.
    EXPECT_EQ(g2.Rows(), 7);
}

TEST_F(Layout, ProgramaDeStockYRecorte) {
    // ZZ has no numbering row, so here the program's name decides the system. With no name set,
    // the same type gets the common layout in the table test.
    identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorStock"));
    Arma("ZZ");
    EXPECT_EQ(g2.ColWidth(ColArt::TasaIVA), 0);  // STOCK layout
    // The name is held outside the fixture, and the FC layout below must not run under it.
    identidad::FijaNombreArchivoPrograma(QString());
    // A narrow grid cuts every column but the code.
    g2.SetWidth(2000);
    // The width has to be set before the layout, which fits the columns to it: the description
    // gets 1600 instead of X(29).
    Arma("FC");
    EXPECT_EQ(g2.ColWidth(ColArt::Descripcion), 1600);
    EXPECT_EQ(g2.ColWidth(ColArt::Codigo), X(15));
    // Only the article grid and its editor, as the item lookup lays it out.
    FlexGrid solo;
    QLineEdit edit;
    // Grids and editors that are not wanted go in as null, and the article grid still gets its
    // full set of columns.
    ClsCmnCptes().InicializaGrids(nullptr, &solo, nullptr, nullptr, &edit, nullptr, &ventana, QStringLiteral("IR"), nullptr);
    EXPECT_EQ(solo.Cols(), 120);
}

}  // namespace
