// Keyboard entry in the line grids on real line stores: which cell opens its editor, which
// cell comes after an accepted one, the row keys, the calculating cells' texts and the
// equivalent quantity read from the real unit-equivalence table.
#include <QColor>
#include <functional>
#include <map>

#include "common/BaseDePrueba.h"
#include "lines/Columnas.h"
#include "lines/EdicionLineas.h"
#include "lines/FlexGrid.h"
#include "platform/vb/VB.h"

using edicion::Grilla;

namespace {

// A grid named as the window names it, with `filas` lines.
std::unique_ptr<FlexGrid> Nueva(Grilla g, int filas = 1) {
    // Columns are addressed by plain number in the cases (96 in the articles grid, for one), so
    // each grid needs its full width. Anything other than Tareas or Articulos takes the ColOtro
    // layout.
    const int cols = g == Grilla::Tareas ? ColTarea::Cantidad_Columnas
                     : g == Grilla::Articulos ? ColArt::Cantidad_Columnas
                                              : ColOtro::Cantidad_Columnas;
    // Row 0 is not a line, hence the extra row: lines start at row 1, and a grid with 3 lines
    // reports Rows() == 4. The expected row counts in the cases all include it.
    auto r = std::make_unique<FlexGrid>(filas + 1, cols);
    // The suffix is the numeric value of the enum, so reordering Grilla would change these names.
    r->SetName(QStringLiteral("MSFlexGrid%1").arg(int(g)));
    r->SetRow(1);
    return r;
}

using Celdas = std::map<int, QString>;
// Writes into whichever row is current, so SetRow has to come first. Columns missing from the map
// keep the text they had.
void Llena(FlexGrid& g, const Celdas& c) {
    for (const auto& [col, t] : c) g.SetTextMatrix(g.Row(), col, t);
}

// ---- the editor's gate ----

// The locks, mode, settings and rights of the test's own, which a case sets as the window sets
// its own; the rules read them where they are kept.
struct DerechosDePrueba {
    // Every right starts denied, so a case grants just what it names and the rest of the gate is
    // tried without it.
    bool ModificaDescArt = false, TransporteCombustibles = false, VModificaPrecio = false, VDescuentos = false;
};
// One object plays the owner of the mode, the locks and the rights, which lets a case adjust any
// of them through a single reference.
struct EditorDePrueba : ModoComprobante, BloqueosLineas, DerechosDePrueba {
    std::function<bool(const QString&)> PuedeModificarImporte;
    edicion::ReglasEditor Reglas() const {
        // The initialisation is positional. The object goes in twice, once as its mode base and
        // once as its lock base, and the four rights that follow are all bool, so swapping two of
        // them would still compile and only the expectations would notice.
        return {*this, *this, ModificaDescArt, TransporteCombustibles, VModificaPrecio, VDescuentos, PuedeModificarImporte};
    }
};
struct FilasDePrueba : ModoComprobante, BloqueosLineas {
    bool FacturaCuentaOrden = false;
    edicion::ReglasFilas Reglas() const { return {*this, *this, FacturaCuentaOrden}; }
};
// There is no ModoComprobante here: the walk is given only the line locks, and both
// mLineasBloqueadas and mInsertandoArticulos come from that base.
struct NavegacionDePrueba : BloqueosLineas {
    bool PideDeposito = false, ListaPorItem = false, ConfirmaUDEquiv = false, ModificaPrecio = false,
         ModificaDescuento = false, Maderera = false;
    QString MadTiras, MadHojas;
    bool VModificaPrecio = false, CodigoBarra = false, FacturaCuentaOrden = false;
    std::function<bool(const QString&)> PuedeModificarImporte;
    // The owner must outlive the result, because a later test changes the owner in the middle of a
    // walk and expects rules built earlier to show the new value.
    edicion::ReglasNavegacion Reglas() const {
        return {*this,    PideDeposito, ListaPorItem,    ConfirmaUDEquiv, ModificaPrecio,     ModificaDescuento,
                Maderera, MadTiras,     MadHojas,        VModificaPrecio, CodigoBarra,        FacturaCuentaOrden,
                PuedeModificarImporte};
    }
};

// One question to the gate: the cells are written first, then the owner is adjusted, and the
// current cell is asked about last.
struct CasoEditor {
    const char* nombre;
    Grilla grilla;
    int col;
    Celdas celdas;
    std::function<void(EditorDePrueba&)> ajusta;
    bool editable;
};

// Every case gets its own grid and owner, so no lock or right carries over to the next and the
// order of the table does not matter.
TEST(EdicionLineas, QueCeldaAbreSuEditor) {
    auto nada = [](EditorDePrueba&) {};
    auto derechos = [](EditorDePrueba& r) { r.VModificaPrecio = r.VDescuentos = true; };
    const Celdas art{{0, "ART0001"}};
    // Several cases fix which rule wins. mCantidadesDeOrigen alone closes the quantity (8), but
    // with mDevolucionComodato it opens, and that same flag closes the price (17) even when
    // VModificaPrecio grants it. A code of three spaces counts as no code. Thickness (3) opens on
    // "0" and stays closed on "12". In the other concepts grid, text in column 3 closes the detail
    // (0) but leaves the amount (1) open, while text in column 5 closes the amount.
    const std::vector<CasoEditor> casos = {
        {"codigo de articulo libre", Grilla::Articulos, 0, {}, nada, true},
        {"bonos: ninguna celda", Grilla::Articulos, 8, art, [](auto& r) { r.mCreditoBonos = true; }, false},
        {"codigo cargado de comprobante", Grilla::Articulos, 0, art, [](auto& r) { r.mCargadoDesdeComprobante = true; }, false},
        {"codigo con lineas bloqueadas", Grilla::Articulos, 0, art, [](auto& r) { r.mLineasBloqueadas = true; }, false},
        {"codigo de pedido preparado", Grilla::Articulos, 0, art, [](auto& r) { r.mFacturaPedidoPreparado = true; }, false},
        {"descripcion de articulo comun", Grilla::Articulos, 1, art, nada, false},
        {"descripcion de linea *", Grilla::Articulos, 1, {{0, "*"}}, nada, true},
        {"descripcion con ModificaDescArt", Grilla::Articulos, 1, art, [](auto& r) { r.ModificaDescArt = true; }, true},
        {"espesor dado no se edita", Grilla::Articulos, 3, {{0, "A"}, {3, "12"}}, nada, false},
        {"espesor 0 se edita", Grilla::Articulos, 3, {{0, "A"}, {3, "0"}}, nada, true},
        {"ancho vacio se edita", Grilla::Articulos, 4, art, nada, true},
        {"unidad sin codigo", Grilla::Articulos, 5, {}, nada, false},
        {"unidad bloqueada", Grilla::Articulos, 5, art, [](auto& r) { r.mLineasBloqueadas = true; }, false},
        {"unidad", Grilla::Articulos, 5, art, nada, true},
        {"cantidad sin codigo", Grilla::Articulos, 8, {{0, "   "}}, nada, false},
        {"cantidad", Grilla::Articulos, 8, art, nada, true},
        {"cantidad de origen", Grilla::Articulos, 8, art, [](auto& r) { r.mCantidadesDeOrigen = true; }, false},
        {"cantidad de reparto", Grilla::Articulos, 8, art, [](auto& r) { r.mCargaDeReparto = true; }, false},
        {"comodato abre la cantidad aun de origen", Grilla::Articulos, 8, art,
         [](auto& r) { r.mDevolucionComodato = r.mCantidadesDeOrigen = true; }, true},
        {"comodato cierra el precio", Grilla::Articulos, 17, art, [](auto& r) { r.mDevolucionComodato = r.VModificaPrecio = true; }, false},
        {"descuento sin derecho", Grilla::Articulos, 14, art, nada, false},
        {"descuento con derecho", Grilla::Articulos, 14, art, derechos, true},
        {"precio sin derecho", Grilla::Articulos, 17, art, nada, false},
        {"precio con derecho", Grilla::Articulos, 17, art, derechos, true},
        {"precio sin codigo", Grilla::Articulos, 17, {}, derechos, false},
        {"total nunca", Grilla::Articulos, 18, art, derechos, false},
        {"TOTAL nunca", Grilla::Articulos, 21, art, derechos, false},
        {"impuestos sin combustibles", Grilla::Articulos, 43, art, nada, false},
        {"ITC con combustibles", Grilla::Articulos, 96, art, [](auto& r) { r.TransporteCombustibles = true; }, true},
        {"tarea: codigo", Grilla::Tareas, 0, {}, nada, true},
        {"tarea: descripcion nunca", Grilla::Tareas, 1, {{0, "   1"}}, nada, false},
        {"tarea: total nunca", Grilla::Tareas, 4, {{0, "   1"}}, nada, false},
        {"tarea: cantidad con importe modificable", Grilla::Tareas, 2, {{0, "   1"}}, nada, true},
        {"tarea: importe sin importe modificable", Grilla::Tareas, 3, {{0, "   2"}}, nada, false},
        {"tarea bloqueada", Grilla::Tareas, 0, {}, [](auto& r) { r.mLineasBloqueadas = true; }, false},
        {"otro: detalle", Grilla::Otros, 0, {}, nada, true},
        {"otro: detalle con cuenta", Grilla::Otros, 0, {{3, "41101"}}, nada, false},
        {"otro: importe sin IVA con cuenta", Grilla::Otros, 1, {{3, "41101"}}, nada, true},
        {"otro: importe con IVA nunca", Grilla::Otros, 2, {}, nada, false},
        {"otro: cargado de un bono", Grilla::Otros, 1, {{5, "B-12"}}, nada, false},
    };
    for (const CasoEditor& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto g = Nueva(c.grilla);
        Llena(*g, c.celdas);
        // The gate receives no coordinates, only the grid, so the current row and column are the
        // question being asked.
        g->SetCol(c.col);
        EditorDePrueba r;
        // Stands in for the task lookup: only task 1 has a modifiable amount. Codes are padded in
        // the grid, so "   1" is trimmed to "1" and accepted while "   2" is refused. It is set
        // before the case's own adjustment so that a case could replace it.
        r.PuedeModificarImporte = [](const QString& t) { return t.trimmed() == u"1"; };
        c.ajusta(r);
        EXPECT_EQ(edicion::CeldaEditable(c.grilla, *g, r.Reglas()), c.editable);
    }
}

// White text works as a lock on a single cell in all three grids. The same cell is asked three
// times with nothing but its colour changed, so no other rule can explain the change of answer.
TEST(EdicionLineas, CeldaDeLetraBlancaNoAbre) {
    for (Grilla gr : {Grilla::Tareas, Grilla::Articulos, Grilla::Otros}) {
        auto g = Nueva(gr);
        g->SetTextMatrix(1, 0, QStringLiteral("*"));
        g->SetCol(0);
        // PuedeModificarImporte stays empty here, and calling an empty std::function throws, so
        // the gate must decide column 0 of the tasks grid without asking it.
        EditorDePrueba r;
        EXPECT_TRUE(edicion::CeldaEditable(gr, *g, r.Reglas()));
        g->SetCellForeColor(1, 0, QColor(Qt::white));
        EXPECT_FALSE(edicion::CeldaEditable(gr, *g, r.Reglas()));
        // Going to black rather than back to the default shows that the lock is white itself, not
        // the mere fact that a colour was set.
        g->SetCellForeColor(1, 0, QColor(Qt::black));
        EXPECT_TRUE(edicion::CeldaEditable(gr, *g, r.Reglas()));
    }
}

// ---- moving on ----

struct CasoSigue {
    const char* nombre;
    Grilla grilla;
    int filas;
    // Keys are virtual key codes: 13 is Enter, 38 Up and 40 Down.
    int fila, col, tecla;
    Celdas celdas;
    std::function<void(NavegacionDePrueba&)> ajusta;
    int filaEsperada, colEsperada, filasEsperadas;
    bool total;          // the document total was shown
    int conversiones;    // equivalent-quantity conversions run
    // Comes last with a default so that only the cases about the line limit have to spell it out.
    bool limiteOk = true;
};

TEST(EdicionLineas, SiguienteCeldaPorGrillaYTecla) {
    auto nada = [](NavegacionDePrueba&) {};
    // This right alone sends an accepted quantity to the price only while the line has no price
    // yet; stopping at an existing price takes ModificaPrecio as well.
    auto precio = [](NavegacionDePrueba& r) { r.VModificaPrecio = true; };
    // Timber cases also hold the price right. TI and HO are the unit codes compared with column 5,
    // and the case with "ti" shows that letter case is ignored.
    auto madera = [](NavegacionDePrueba& r) {
        r.Maderera = r.VModificaPrecio = true;
        r.MadTiras = QStringLiteral("TI");
        r.MadHojas = QStringLiteral("HO");
    };
    const Celdas art{{0, "ART0001"}};
    // After the key come the cells, the adjustment, and the expected row, column, row count, total
    // and conversions. Take Enter on quantity (8) with price "10". With VModificaPrecio alone
    // nothing is left to edit, so a line is appended: row 2, column 0, 3 rows, no conversion.
    // Adding ModificaPrecio stops at column 17 with one conversion, and ModificaDescuento instead
    // stops at 14. Down on the last line appends too, but does not show the total.
    const std::vector<CasoSigue> casos = {
        // articles, Enter
        {"codigo a cantidad", Grilla::Articulos, 1, 1, 0, 13, art, nada, 1, 8, 2, true, 0},
        {"codigo * a descripcion", Grilla::Articulos, 1, 1, 0, 13, {{0, "*"}}, nada, 1, 1, 2, true, 0},
        {"codigo con deposito", Grilla::Articulos, 1, 1, 0, 13, art, [](auto& r) { r.PideDeposito = true; }, 1, 6, 2, true, 0},
        {"codigo con lista por item", Grilla::Articulos, 1, 1, 0, 13, art, [](auto& r) { r.ListaPorItem = true; }, 1, 2, 2, true, 0},
        {"codigo en modo barras: linea nueva", Grilla::Articulos, 1, 1, 0, 13, art, [](auto& r) { r.CodigoBarra = true; }, 2, 0, 3, true, 0},
        {"barras con series se queda", Grilla::Articulos, 1, 1, 0, 13, {{0, "A"}, {22, "-1"}},
         [](auto& r) { r.CodigoBarra = true; }, 1, 8, 2, true, 0},
        {"barras con *", Grilla::Articulos, 1, 1, 0, 13, {{0, "*"}}, [](auto& r) { r.CodigoBarra = true; }, 1, 1, 2, true, 0},
        {"madera sin medidas: unidad", Grilla::Articulos, 1, 1, 0, 13, art, madera, 1, 5, 2, true, 0},
        {"madera espesor 0", Grilla::Articulos, 1, 1, 0, 13, {{0, "A"}, {86, "1"}}, madera, 1, 3, 2, true, 0},
        {"madera ancho 0", Grilla::Articulos, 1, 1, 0, 13, {{0, "A"}, {86, "1"}, {3, "2"}}, madera, 1, 4, 2, true, 0},
        {"madera medidas dadas", Grilla::Articulos, 1, 1, 0, 13, {{0, "A"}, {86, "1"}, {3, "2"}, {4, "6"}}, madera, 1, 5, 2, true, 0},
        {"descripcion a cantidad", Grilla::Articulos, 1, 1, 1, 13, art, nada, 1, 8, 2, true, 0},
        {"lista sin lista por item", Grilla::Articulos, 1, 1, 2, 13, art, nada, 1, 2, 2, true, 0},
        {"deposito a lista", Grilla::Articulos, 1, 1, 6, 13, art, [](auto& r) { r.ListaPorItem = true; }, 1, 2, 2, true, 0},
        {"unidad convierte y va a cantidad", Grilla::Articulos, 1, 1, 5, 13, art, nada, 1, 8, 2, true, 1},
        {"cantidad sin precio va al precio", Grilla::Articulos, 1, 1, 8, 13, art, precio, 1, 17, 2, true, 1},
        {"cantidad sin precio ni derecho: linea nueva", Grilla::Articulos, 1, 1, 8, 13, art, nada, 2, 0, 3, true, 1},
        {"cantidad con precio y nada modificable", Grilla::Articulos, 1, 1, 8, 13, {{0, "A"}, {17, "10"}}, precio, 2, 0, 3, true, 0},
        {"cantidad con precio y descuento", Grilla::Articulos, 1, 1, 8, 13, {{0, "A"}, {17, "10"}},
         [](auto& r) { r.ModificaDescuento = r.VModificaPrecio = true; }, 1, 14, 2, true, 1},
        {"cantidad con precio modificable", Grilla::Articulos, 1, 1, 8, 13, {{0, "A"}, {17, "10"}},
         [](auto& r) { r.ModificaPrecio = r.VModificaPrecio = true; }, 1, 17, 2, true, 1},
        {"cantidad con unidad equivalente", Grilla::Articulos, 1, 1, 8, 13, {{0, "A"}, {5, "UN"}, {11, "CJ"}},
         [](auto& r) { r.ConfirmaUDEquiv = r.VModificaPrecio = true; }, 1, 12, 2, true, 1},
        {"cantidad en madera por tiras sin largo", Grilla::Articulos, 1, 1, 8, 13, {{0, "A"}, {5, "ti"}}, madera, 1, 10, 2, true, 1},
        {"cantidad en madera otra unidad", Grilla::Articulos, 1, 1, 8, 13, {{0, "A"}, {5, "UN"}}, madera, 1, 15, 2, true, 1},
        {"cantidad insertando articulos", Grilla::Articulos, 1, 1, 8, 13, art,
         [](auto& r) { r.mInsertandoArticulos = r.VModificaPrecio = true; }, 2, 0, 3, true, 1},
        {"largo sin derecho: linea nueva", Grilla::Articulos, 1, 1, 10, 13, art, nada, 2, 0, 3, true, 0},
        {"largo en madera", Grilla::Articulos, 1, 1, 10, 13, art, madera, 1, 15, 2, true, 0},
        {"unidad equivalente convierte", Grilla::Articulos, 1, 1, 11, 13, art, nada, 1, 12, 2, true, 1},
        {"descuento con precio 0", Grilla::Articulos, 1, 1, 14, 13, art, nada, 1, 17, 2, true, 0},
        {"descuento con precio fijo", Grilla::Articulos, 1, 1, 14, 13, {{0, "A"}, {17, "5"}}, nada, 2, 0, 3, true, 0},
        {"precio: linea siguiente existente", Grilla::Articulos, 2, 1, 17, 13, art, nada, 2, 0, 3, true, 0},
        {"impuestos se queda", Grilla::Articulos, 1, 1, 43, 13, art, nada, 1, 43, 2, true, 0},
        {"espesor a ancho", Grilla::Articulos, 1, 1, 3, 13, art, nada, 1, 4, 2, true, 0},
        {"UDP a 16", Grilla::Articulos, 1, 1, 15, 13, art, nada, 1, 16, 2, true, 0},
        // articles, Down and Up
        {"abajo en la ultima agrega y no totaliza", Grilla::Articulos, 1, 1, 8, 40, art, nada, 2, 0, 3, false, 0},
        {"abajo en una anterior conserva columna", Grilla::Articulos, 2, 1, 8, 40, art, nada, 2, 8, 3, false, 0},
        {"arriba en la fila 1 se queda", Grilla::Articulos, 2, 1, 8, 38, art, nada, 1, 8, 3, false, 0},
        {"arriba sube", Grilla::Articulos, 2, 2, 8, 38, art, nada, 1, 8, 3, false, 0},
        {"bloqueadas en la ultima: nada", Grilla::Articulos, 1, 1, 17, 13, art, [](auto& r) { r.mLineasBloqueadas = true; }, 1, 17, 2, false, 0},
        {"limite alcanzado: nada", Grilla::Articulos, 1, 1, 17, 13, art, nada, 1, 17, 2, false, 0, false},
        {"cuenta y orden no pregunta el limite", Grilla::Articulos, 1, 1, 17, 13, art,
         [](auto& r) { r.FacturaCuentaOrden = true; }, 2, 0, 3, true, 0, false},
        // tasks
        {"tarea modificable a cantidad", Grilla::Tareas, 1, 1, 0, 13, {{0, "   1"}}, nada, 1, 2, 2, true, 0},
        {"tarea fija a linea nueva", Grilla::Tareas, 1, 1, 0, 13, {{0, "   2"}}, nada, 2, 0, 3, true, 0},
        {"tarea cantidad a importe", Grilla::Tareas, 1, 1, 2, 13, {}, nada, 1, 3, 2, true, 0},
        {"tarea arriba mueve como Enter", Grilla::Tareas, 1, 1, 2, 38, {}, nada, 1, 3, 2, true, 0},
        {"tarea importe abajo en otra fila conserva columna", Grilla::Tareas, 2, 1, 3, 40, {}, nada, 2, 3, 3, true, 0},
        // other concepts
        {"otro detalle a importe", Grilla::Otros, 1, 1, 0, 13, {}, nada, 1, 1, 2, true, 0},
        {"otro importe a linea nueva", Grilla::Otros, 1, 1, 1, 13, {}, nada, 2, 0, 3, true, 0},
    };
    for (const CasoSigue& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto g = Nueva(c.grilla, c.filas);
        // The starting row is chosen before filling, since the cells go to the current row. In the
        // case that starts on row 2, row 1 stays blank.
        g->SetRow(c.fila);
        Llena(*g, c.celdas);
        g->SetCol(c.col);
        NavegacionDePrueba r;
        r.PuedeModificarImporte = [](const QString& t) { return t.trimmed() == u"1"; };
        c.ajusta(r);
        // Counters rather than flags, so an action that runs twice in one walk fails the case just
        // as a missing one does.
        int totales = 0, conversiones = 0;
        edicion::AccionesNavegacion a;
        a.LimitePermite = [&] { return c.limiteOk; };
        a.MuestraTotal = [&] { ++totales; };
        a.ConvierteEquivalencia = [&] { ++conversiones; };
        // The walk moves the current cell and appends rows on the grid itself, so its result is
        // read back from the grid.
        edicion::EditKeyCode(c.grilla, *g, c.tecla, r.Reglas(), a);
        EXPECT_EQ(g->Row(), c.filaEsperada);
        EXPECT_EQ(g->Col(), c.colEsperada);
        EXPECT_EQ(g->Rows(), c.filasEsperadas);
        EXPECT_EQ(totales, c.total ? 1 : 0);
        EXPECT_EQ(conversiones, c.conversiones);
    }
}

// The rules read the owner's values at each step: what an action of the same walk changed on
// the owner is what the next step sees (a copy taken at the key would still hold the old value).
TEST(EdicionLineas, ElPasoSiguienteLeeLoQueCambioUnaAccionDelMismoPaso) {
    struct Caso {
        const char* nombre;
        int col;
        Celdas celdas;
        std::function<void(NavegacionDePrueba&)> antes;   // the owner at the key
        std::function<void(NavegacionDePrueba&)> accion;  // what the action changes on it
        bool porConversion;                              // the conversion runs the action, else the limit
        int filaEsperada, filasEsperadas;
        bool total;
        bool largoBloqueado;  // the timber length cell (10) of row 1 in white
    };
    auto insertando = [](NavegacionDePrueba& r) { r.mInsertandoArticulos = true; };
    // Case 1: the conversion turns timber on, and as UN is not a timber unit the length cell is
    // then locked. Case 2: inserting with the price right would stop on row 2 with 3 rows, but the
    // right is lost while the limit is asked, so the walk appends again and ends on row 3 with 4.
    // Case 3: without the price right two lines would follow, but the lock set during the first
    // request stops the second, leaving row 2, 3 rows and no total.
    const std::vector<Caso> casos = {
        {"la conversion pasa a madera: el largo se cierra", 5, {{0, "A"}, {5, "UN"}, {86, "1"}},
         [](auto&) {}, [](auto& r) { r.Maderera = true; r.MadTiras = QStringLiteral("TI"); }, true, 1, 2, true, true},
        {"el limite quita el derecho de precio: otra linea", 8, {{0, "A"}},
         [](auto& r) { r.mInsertandoArticulos = r.VModificaPrecio = true; }, [](auto& r) { r.VModificaPrecio = false; },
         false, 3, 4, true, false},
        {"el limite bloquea las lineas: no hay otra", 8, {{0, "A"}}, insertando,
         [](auto& r) { r.mLineasBloqueadas = true; }, false, 2, 3, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto g = Nueva(Grilla::Articulos);
        Llena(*g, c.celdas);
        g->SetCol(c.col);
        NavegacionDePrueba r;
        c.antes(r);
        int totales = 0;
        // Lets the change happen once even if the limit is asked again for a second line, and
        // proves afterwards that the walk reached the action at all.
        bool cambiado = false;
        const auto cambia = [&] {
            if (!cambiado) c.accion(r);
            cambiado = true;
        };
        edicion::AccionesNavegacion a;
        a.MuestraTotal = [&] { ++totales; };
        a.ConvierteEquivalencia = [&] { if (c.porConversion) cambia(); };
        // The limit always agrees, so when the third case gets no second line the refusal can only
        // come from the lock.
        a.LimitePermite = [&] {
            if (!c.porConversion) cambia();
            return true;
        };
        // The rules are built once, before any action runs.
        edicion::EditKeyCode(Grilla::Articulos, *g, 13, r.Reglas(), a);
        EXPECT_TRUE(cambiado);
        EXPECT_EQ(g->Row(), c.filaEsperada);
        EXPECT_EQ(g->Rows(), c.filasEsperadas);
        EXPECT_EQ(totales, c.total ? 1 : 0);
        // Looks at row 1 by coordinates because the current row may have moved on by now.
        EXPECT_EQ(edicion::CeldaBloqueada(*g, 1, 10), c.largoBloqueado);
    }
}

TEST(EdicionLineas, UnidadMadereraAbreOCierraElLargo) {
    struct Caso {
        const char* unidad;
        const char* pideMedidas;
        bool abierto;
    };
    // " ho" matches "HO", and "TI" matches the setting "TI " below, so blanks and letter case are
    // ignored on both sides. A timber unit is not enough by itself: with "0" in column 86 the
    // length stays locked even for TI.
    for (const Caso& c : {Caso{"TI", "1", true}, Caso{" ho", "1", true}, Caso{"UN", "1", false}, Caso{"TI", "0", false}}) {
        SCOPED_TRACE(c.unidad);
        auto g = Nueva(Grilla::Articulos);
        Llena(*g, {{0, "A"}, {5, c.unidad}, {86, c.pideMedidas}});
        g->SetCol(5);
        NavegacionDePrueba r;
        r.Maderera = true;
        r.MadTiras = QStringLiteral("TI ");
        r.MadHojas = QStringLiteral("HO");
        // No actions are given, so the walk has to tolerate missing ones; Enter on the unit runs
        // both the conversion and the total when they are set.
        edicion::EditKeyCode(Grilla::Articulos, *g, 13, r.Reglas(), {});
        // Whether the length opens or closes has no effect on the next cell, which is the quantity
        // in all four cases.
        EXPECT_EQ(g->Col(), 8);
        EXPECT_EQ(edicion::CeldaBloqueada(*g, 1, 10), !c.abierto);
    }
}

// ---- row keys ----

struct CasoFila {
    const char* nombre;
    Grilla grilla;
    int tecla;
    std::function<void(FilasDePrueba&)> ajusta;
    int filasEsperadas;   // starting from 3 lines (4 rows), current row 2
    bool refresco;
    // The last two fields have defaults because few cases press End or run into the limit.
    bool tab = false;
    bool limiteOk = true;
};

TEST(EdicionLineas, TeclasDeFilaBajoCadaBloqueo) {
    auto nada = [](FilasDePrueba&) {};
    // Keys are 46 Delete, 45 Insert, 35 End and 65 the letter A. From 4 rows, 3 means deleted and
    // 5 inserted. Refusing and refreshing are separate: mDevolucionComodato blocks the change yet
    // still refreshes, while locked lines with mCargaDeReparto delete without refreshing.
    // mFacturaPedidoPreparado protects the articles but not the tasks. FacturaCuentaOrden freezes
    // the other concepts, yet lets articles insert although the limit says no.
    const std::vector<CasoFila> casos = {
        {"suprimir quita la fila", Grilla::Articulos, 46, nada, 3, true},
        {"insertar agrega", Grilla::Articulos, 45, nada, 5, true},
        {"insertar sobre el limite", Grilla::Articulos, 45, nada, 4, false, false, false},
        {"fin tabula", Grilla::Articulos, 35, nada, 4, true, true},
        {"otra tecla solo refresca", Grilla::Articulos, 65, nada, 4, true},
        {"bloqueadas: nada", Grilla::Articulos, 46, [](auto& r) { r.mLineasBloqueadas = true; }, 4, false},
        {"bloqueadas e insertar", Grilla::Tareas, 45, [](auto& r) { r.mLineasBloqueadas = true; }, 4, false},
        {"bloqueadas de reparto: suprimir quita sin refrescar", Grilla::Articulos, 46,
         [](auto& r) { r.mLineasBloqueadas = r.mCargaDeReparto = true; }, 3, false},
        {"comodato: suprimir no quita pero refresca", Grilla::Articulos, 46, [](auto& r) { r.mDevolucionComodato = true; }, 4, true},
        {"comodato: insertar no agrega pero refresca", Grilla::Otros, 45, [](auto& r) { r.mDevolucionComodato = true; }, 4, true},
        {"pedido preparado: articulos no se borran", Grilla::Articulos, 46, [](auto& r) { r.mFacturaPedidoPreparado = true; }, 4, false},
        {"pedido preparado: tareas si", Grilla::Tareas, 46, [](auto& r) { r.mFacturaPedidoPreparado = true; }, 3, true},
        {"cuenta y orden: otros conceptos quietos", Grilla::Otros, 46, [](auto& r) { r.FacturaCuentaOrden = true; }, 4, false},
        {"cuenta y orden: inserta sin limite", Grilla::Articulos, 45, [](auto& r) { r.FacturaCuentaOrden = true; }, 5, true, false, false},
    };
    for (const CasoFila& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto g = Nueva(c.grilla, 3);
        // Labels the lines so that the checks can tell which one went, not merely that the count
        // changed.
        for (int f = 1; f <= 3; ++f) g->SetTextMatrix(f, 0, QStringLiteral("L%1").arg(f));
        g->SetRow(2);
        FilasDePrueba r;
        c.ajusta(r);
        int refrescos = 0, tabs = 0;
        edicion::AccionesFilas a;
        a.LimitePermite = [&] { return c.limiteOk; };
        a.RefrescaEstado = [&] { ++refrescos; };
        a.Tabulador = [&] { ++tabs; };
        edicion::MsflexKey(c.grilla, *g, c.tecla, r.Reglas(), a);
        EXPECT_EQ(g->Rows(), c.filasEsperadas);
        EXPECT_EQ(refrescos, c.refresco ? 1 : 0);
        EXPECT_EQ(tabs, c.tab ? 1 : 0);
        // Row 2 now holding L3 shows that the current line was removed, not the last one.
        if (c.tecla == 46 && c.filasEsperadas == 3) EXPECT_EQ(g->TextMatrix(2, 0), "L3");
        if (c.tecla == 45 && c.filasEsperadas == 5) {
            EXPECT_EQ(g->TextMatrix(3, 0), "");  // right below the current row
            EXPECT_EQ(g->TextMatrix(4, 0), "L3");
        }
    }
}

// The grid keeps at least one line: deleting the only one clears its cells and leaves Rows() at 2,
// so row 1 is still there to type into.
TEST(EdicionLineas, SuprimirLaUnicaLineaLaVacia) {
    auto g = Nueva(Grilla::Articulos, 1);
    g->SetTextMatrix(1, 0, QStringLiteral("ART0001"));
    g->SetTextMatrix(1, 8, QStringLiteral("3"));
    const FilasDePrueba r;
    edicion::MsflexKey(Grilla::Articulos, *g, 46, r.Reglas(), {});
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 0), "");
    EXPECT_EQ(g->TextMatrix(1, 8), "");
}

TEST(EdicionLineas, TextosQueAceptaUnaCeldaDeCalculo) {
    // Acceptance only; nothing is calculated here. Empty and blank-padded texts pass, as do the
    // decimal comma, ^ and %. Letters fail wherever they stand, which also rules out exponent
    // notation such as 1e3.
    const std::vector<std::pair<QString, bool>> casos = {
        {"7+3 * 5", true}, {"10,5", true}, {"(2+3)/4", true}, {"", true}, {" 12 ", true}, {"2^3-1", true},
        {"2x3", false},    {"3 uds", false}, {"1e3", false},  {"'1", false}, {"5%", true},
    };
    // Adds the text to the failure message, as this loop has no trace naming the case.
    for (const auto& [texto, ok] : casos) EXPECT_EQ(edicion::ExpresionAceptable(texto), ok) << texto.toStdString();
}

// ---- equivalent quantity, on the real table ----

class Equivalencia : public BaseDePrueba {};

TEST_F(Equivalencia, CantidadEquivalenteDeLaFila) {
    Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('A1', 'UN', 'CJ', 12)"));
    // Stored in the opposite direction to the one asked for, so UN to CJ can only be found by
    // reading the row backwards and dividing.
    Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('A2', 'CJ', 'UN', 4)"));
    Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('A3', 'UN', 'GR', 0.00001)"));
    struct Caso {
        const char* nombre;
        const char* articulo;
        const char* unidad;
        const char* equiv;
        const char* cantidad;
        bool confirma;
        QString esperado;
        // The coefficient as stored in the table: the inverse case reports 4, not 0.25.
        double coeficiente;
    };
    // Direct: 10 * 12 = 120. Inverse: 10 / 4 = 2,5, written with a decimal comma. With no row, or
    // the same unit on both sides, the coefficient is 1 and the quantity is copied. 100000 *
    // 0.00001 = 1 checks that a tiny coefficient is neither taken as zero nor replaced by 1.
    // Switched off, both the cell and the coefficient keep their old values.
    const std::vector<Caso> casos = {
        {"directa", "A1", "UN", "CJ", "10", true, "120", 12},
        {"inversa", "A2", "UN", "CJ", "10", true, "2,5", 4},
        {"sin fila", "A1", "KG", "CJ", "10", true, "10", 1},
        {"misma unidad", "A1", "UN", "UN", "7", true, "7", 1},
        {"coeficiente chico no es 1", "A3", "UN", "GR", "100000", true, "1", 0.00001},
        {"apagado", "A1", "UN", "CJ", "10", false, "viejo", 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto g = Nueva(Grilla::Articulos);
        Llena(*g, {{0, c.articulo}, {5, c.unidad}, {11, c.equiv}, {8, c.cantidad}, {12, "viejo"}});
        // Together with "viejo" in column 12 this is a marker: 5 is no coefficient in the table,
        // so it survives only if the conversion left it alone.
        double coef = 5;
        edicion::ConvierteCantidadEquivalencia(*g, c.confirma, coef);
        EXPECT_EQ(g->TextMatrix(1, 12), c.esperado);
        EXPECT_DOUBLE_EQ(coef, c.coeficiente);
    }
}

}  // namespace
