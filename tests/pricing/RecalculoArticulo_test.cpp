// Article lines re-priced in their units on real line stores and the real unit-equivalence,
// price-list, warehouse and document tables: the choice of path and what each path writes,
// timber prices and measures, the bulk-unit count, the status labels, the stock colours, the
// side checks and the grid totalisers.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <map>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/controles/Controles.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "pricing/RecalculoArticulo.h"
#include "pricing/clsTotales.h"
#include "stock/Equivalencias.h"

namespace {

using Celdas = std::map<int, QString>;

// The entry window as the re-pricing sees it: three line stores, header texts, exemption
// boxes, the totals object and what was shown.
class VentanaDoble : public VentanaRecalculo {
public:
    // The stores carry the control names MSFlexGrid1 to MSFlexGrid3, numbered as Grilla() numbers
    // them, so code that goes by a grid's name and code that goes by its number reach the same
    // store.
    VentanaDoble() {
        g1.SetName(QStringLiteral("MSFlexGrid1"));
        g2.SetName(QStringLiteral("MSFlexGrid2"));
        g3.SetName(QStringLiteral("MSFlexGrid3"));
        // The line routines take no row argument and work on the store's current row. Starting at
        // 1 points them at the first line, since the tests keep row 0 free of line data.
        g2.SetRow(1);
    }
    // Two rows each: row 0 and one line. Fila() grows g2 on demand, but a test that needs more
    // rows in g1 or g3 has to call SetRows itself.
    FlexGrid g1{2, ColTarea::Cantidad_Columnas}, g2{2, ColArt::Cantidad_Columnas}, g3{2, ColOtro::Cantidad_Columnas};
    QLineEdit e1, e2, e3;
    std::map<QString, QString> encabezado;
    // Exento() indexes this directly with the store number 1 to 3, hence four slots, with slot 0
    // as padding.
    bool exento[4] = {};
    // The document type's code stands at the end of a padded text in tipo. The walk with
    // calculation gives other results when that text ends in FCO instead of FC.
    QString lblTC, tc = QStringLiteral("FC"), tipo = QStringLiteral("Factura                    FC"), letra = QStringLiteral("A");
    clsTotales totales;
    QStringList mostrados;  // "total|etiqueta"
    bool hayError = false, procesando = false, automatica = false;
    // Runs inside CampoValida, so a test can refuse a line, change the owner's values or throw in
    // the middle of a walk. The default accepts each line.
    std::function<void(QLineEdit*)> valida = [](QLineEdit*) {};
    QStringList validados;

    FlexGrid* Grilla(int n) override { return n == 1 ? &g1 : n == 2 ? &g2 : n == 3 ? &g3 : nullptr; }
    QString TextoEncabezado(const QString& campo) override {
        // The map's own lookup is case-sensitive, so the keys are compared one by one: a field
        // stored as "CONDICIONIVA" is found however the caller spells it. A field that was not set
        // gives an empty text.
        for (const auto& [k, t] : encabezado)
            if (k.compare(campo, Qt::CaseInsensitive) == 0) return t;
        return {};
    }
    bool Exento(int n) override { return exento[n]; }
    QString CaptionLblTC() override { return lblTC; }
    QString FNTC() override { return tc; }
    QString TextoTipo() override { return tipo; }
    QString LetraComprobante(const QString&, const QString&) override { return letra; }
    clsTotales& Totales() override { return totales; }
    void MuestraImporte(const QString& total, bool conEtiqueta) override {
        mostrados << total + (conEtiqueta ? QStringLiteral("|etiqueta") : QString());
    }
    // The three flags are handed out by reference: what a routine sets lands in the double's
    // members, where the hook can change it during the call and the test can read it afterwards.
    bool& HayError() override { return hayError; }
    bool& ProcesandoArticulos() override { return procesando; }
    bool& ValidacionAutomatica() override { return automatica; }
    void CampoValida(QLineEdit* e) override {
        // The record is taken before the hook runs, so it shows the flags and the editor text as
        // the check found them. "2:1:1:A1" means editor 2, ProcesandoArticulos on,
        // ValidacionAutomatica on, text A1. An editor other than e1 is recorded as 2.
        validados << QStringLiteral("%1:%2:%3").arg(e == &e1 ? 1 : 2).arg(procesando).arg(automatica) + u':' + e->text();
        valida(e);
    }
    QLineEdit* Editor(int n) override { return n == 1 ? &e1 : n == 2 ? &e2 : &e3; }
    void TextPropiedades(QLineEdit*, int) override {}
    QWidget* Ventana() override { return nullptr; }

    // Writes just the cells given and leaves the rest of the row alone, so calls can be layered:
    // common cells first, then the cells of one case, which win where both name a column.
    void Fila(int f, const Celdas& c) {
        // Rows count from 0, so row f exists only once the store has f + 1 rows. The store never
        // shrinks here.
        if (g2.Rows() <= f) g2.SetRows(f + 1);
        for (const auto& [col, t] : c) g2.SetTextMatrix(f, col, t);
    }
    QString A(int col, int f = 1) const { return g2.TextMatrix(f, col); }
};

// Gives each test article A1 priced at 100 per UN, a box CJ of twelve UN, a 21 % rate and two
// decimals. Expected figures across the tests rest on these values, so a change here moves many of
// them.
class Recalculo : public BaseDePrueba {
protected:
    // The configuration is restarted after the insert, so that it is taken again with the new row
    // in place.
    void Cfg(const char* clave, const char* valor) {
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(QString::fromLatin1(clave), QString::fromLatin1(valor)));
        ReiniciaConfiguracion();
    }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // Sets how many decimals the formatted amounts carry, which is why results read "100,00".
        // Tests that need finer figures raise it to 4 after this SetUp has run.
        gCantidadDecimales = QStringLiteral("2");
        Cfg("PIVA", "21");
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO1) VALUES ('A1', 'TORNILLO', 'UN', 100)"));
        // One box is twelve pieces.
        Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('A1', 'CJ', 'UN', 12)"));
        // The same 21 as the PIVA row above: the line routines get the rate through the settings
        // object, while routines that are not given that object cannot see val.
        val.PIVA = 21;
    }
    // The owner's values; the routines read them through references, as the window's.
    struct {
        bool PreciosFinales = false, RobaIvaProforma = false, SoloPedidosPreparados = false, ListaPorItem = false;
        QString CondIvaEmpresa;
        double PIVA = 0;
        QString TipoLista = QStringLiteral("V"), Moneda = QStringLiteral("1");
    } val;
    // Bound to the members of val, not to copies, so a test may change val at any moment and the
    // next read through this object sees it. It must stay declared after val, because members are
    // built in declaration order. The designated initialisers must also follow the field order of
    // AjustesRecalculo.
    const AjustesRecalculo a{.PreciosFinales = val.PreciosFinales,
                             .RobaIvaProforma = val.RobaIvaProforma,
                             .SoloPedidosPreparados = val.SoloPedidosPreparados,
                             .ListaPorItem = val.ListaPorItem,
                             .CondIvaEmpresa = val.CondIvaEmpresa,
                             .PIVA = val.PIVA,
                             .TipoLista = val.TipoLista,
                             .Moneda = val.Moneda};
};

// ---- the choice of path, and what each path writes ----

TEST_F(Recalculo, CadaCaminoSegunElEstadoDeLaFila) {
    // An amount of 121 at 21 % makes both readings easy to tell apart: taken as a price with tax
    // it gives 100 net, taken as a net price it gives 146,41 with tax.
    const Celdas base = {{ColArt::Codigo, "A1"}, {ColArt::Cantidad, "2"}, {ColArt::Importe, "121"},
                         {ColArt::TasaIVA, "21"}, {ColArt::UnidadBase, "UN"}, {ColArt::EsExento, "0"},
                         {ColArt::Costo, "60"}, {ColArt::Impuestos, "12"}, {ColArt::ITC, "0"}};
    // One row of the table. The cells in celdas override those of base, and esperadas lists just
    // the columns worth checking, where an empty text means the routine must not have written
    // there.
    struct Caso {
        const char* nombre;
        Celdas celdas;
        QString letra;
        Celdas esperadas;
        int totales;        // how many totals were shown
        bool conEtiqueta;   // and whether the total label too
        QStringList mensajes;
    };
    // Changing UN to CJ multiplies by 12: 121 gives 1452, cost 60 gives 720 and taxes 12 give 144.
    // Going back from a price per box divides: 1200 / 12 = 100 and 60 / 12 = 5, with "/" kept
    // beside the 12. When UnidadCargada already equals the alternative unit nothing is done,
    // otherwise a second pass would multiply by 12 again.
    const std::vector<Caso> casos = {
        {"ordinaria, letra B: precio sin IVA y con IVA", {{ColArt::Unidad, "UN"}}, "B",
         {{ColArt::PrecioSinIVA, "100"}, {ColArt::PrecioConIVA, "121"}, {ColArt::Coeficiente, "1"}, {ColArt::TipoCoeficiente, "*"}},
         1, true, {}},
        {"ordinaria, letra A: el precio es sin IVA", {{ColArt::Unidad, "UN"}, {ColArt::UnidadCargada, "UN"}}, "A",
         {{ColArt::PrecioSinIVA, "121,00"}, {ColArt::PrecioConIVA, "146,41"}}, 1, true, {}},
        {"tasa vacía toma la general", {{ColArt::Unidad, "UN"}, {ColArt::TasaIVA, ""}}, "A", {{ColArt::TasaIVA, "21"}}, 1, true, {}},
        {"sin unidad: nada", {{ColArt::Unidad, ""}}, "A", {{ColArt::PrecioSinIVA, ""}, {ColArt::Coeficiente, ""}}, 0, false, {}},
        {"misma unidad alternativa: nada", {{ColArt::Unidad, "CJ"}, {ColArt::UnidadCargada, "CJ"}}, "A",
         {{ColArt::Importe, "121"}, {ColArt::Coeficiente, ""}}, 0, false, {}},
        {"cambio a caja: todo por 12, solo la barra", {{ColArt::Unidad, "CJ"}, {ColArt::UnidadCargada, "UN"}}, "A",
         {{ColArt::Importe, "1452"}, {ColArt::Costo, "720"}, {ColArt::Impuestos, "144"}, {ColArt::Coeficiente, "12"},
          {ColArt::TipoCoeficiente, "*"}},
         1, false, {}},
        {"unidad sin equivalencia: mensaje, nada cambia", {{ColArt::Unidad, "KG"}, {ColArt::UnidadCargada, "UN"}}, "A",
         {{ColArt::Importe, "121"}, {ColArt::Unidad, "KG"}, {ColArt::Coeficiente, ""}}, 0, false,
         {"La Unidad Informada no Tiene Equivalencias con la unidad Base"}},
        {"vuelta a la unidad base con precio en cajas", {{ColArt::Unidad, "UN"}, {ColArt::UnidadCargada, "CJ"}, {ColArt::Importe, "1200"}},
         "A", {{ColArt::Importe, "100,00"}, {ColArt::Costo, "5"}, {ColArt::Coeficiente, "12"}, {ColArt::TipoCoeficiente, "/"},
               {ColArt::PrecioSinIVA, "100,00"}, {ColArt::PrecioConIVA, "121"}},
         1, true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        VentanaDoble v;
        v.letra = c.letra;
        v.Fila(1, base);
        // Second, so that the case's cells replace the common ones.
        v.Fila(1, c.celdas);
        // Must exist before the call, because it gathers the messages the routine shows.
        dlg::Guion guion;
        recalculo::RecalculaLineaArticulo(v, a);
        for (const auto& [col, t] : c.esperadas) EXPECT_EQ(v.A(col), t) << "columna " << col;
        EXPECT_EQ(v.mostrados.size(), c.totales);
        // last() needs a non-empty list, and the cases that leave the line alone show no total.
        if (!v.mostrados.isEmpty()) EXPECT_EQ(v.mostrados.last().endsWith(u"|etiqueta"), c.conEtiqueta);
        EXPECT_EQ(guion.textos(), c.mensajes);
        // The error flag goes together with the message: a case that shows none must leave it
        // down.
        EXPECT_EQ(v.hayError, !c.mensajes.isEmpty());
    }
}

// Typing the base unit back when the price refers to the base unit returns the prices too.
TEST_F(Recalculo, IdaYVueltaALaUnidadBase) {
    // The line is loaded in its base unit, then goes to boxes and back: 100 becomes 1200 and then
    // 100,00 again. UnidadCargada starts as UN, so the return ends with coefficient 1 and "*". The
    // table case that starts from a price loaded per CJ ends with 12 and "/" instead.
    VentanaDoble v;
    v.Fila(1, {{ColArt::Codigo, "A1"}, {ColArt::Cantidad, "1"}, {ColArt::Importe, "100"}, {ColArt::TasaIVA, "21"},
               {ColArt::UnidadBase, "UN"}, {ColArt::UnidadCargada, "UN"}, {ColArt::Unidad, "UN"}, {ColArt::Costo, "50"},
               {ColArt::Impuestos, "2"}, {ColArt::PrecioAnterior, "90"}});
    recalculo::RecalculaLineaArticulo(v, a);
    v.Fila(1, {{ColArt::Unidad, "CJ"}});
    recalculo::RecalculaLineaArticulo(v, a);
    ASSERT_EQ(v.A(ColArt::Importe), "1200");
    v.Fila(1, {{ColArt::Unidad, "UN"}});
    recalculo::RecalculaLineaArticulo(v, a);
    EXPECT_EQ(v.A(ColArt::Importe), "100,00");
    EXPECT_EQ(v.A(ColArt::Costo), "50");
    EXPECT_EQ(v.A(ColArt::Impuestos), "2");
    EXPECT_EQ(v.A(ColArt::PrecioAnterior), "90");
    EXPECT_EQ(v.A(ColArt::Coeficiente), "1");
    EXPECT_EQ(v.A(ColArt::TipoCoeficiente), "*");
    EXPECT_EQ(v.A(ColArt::PrecioSinIVA), "100,00");
    // Once back, the line re-prices as any other.
    recalculo::RecalculaLineaArticulo(v, a);
    // A further pass must not divide again, which would turn 100 into 8,33.
    EXPECT_EQ(v.A(ColArt::Importe), "100,00");
}

// Ten UN that count as three CJ give the coefficient 10 / 3. The price is multiplied by it, 100 ×
// 3,3333 = 333,3333, the quantity becomes 3, the old 10 moves to CantidadBase and the two units
// change places.
TEST_F(Recalculo, ConversionPorCantidadEquivalente) {
    struct Caso {
        const char* nombre;
        QString lblTC;
        bool soloPreparados;
        QString campo;
        bool convierte;
        QString editor;
    };
    // The conversion happens whichever field was edited, but the editor's text is replaced by the
    // new quantity only when that field is Cantidad. In the last case, type NP together with
    // SoloPedidosPreparados keeps the line as it was entered.
    const std::vector<Caso> casos = {
        {"desde la cantidad", "", false, "Cantidad", true, "3"},
        {"desde otro campo", "", false, "IdArticulo", true, "sin tocar"},
        {"pedido preparado", "NP", true, "Cantidad", false, "sin tocar"},
    };
    // With the two decimals from SetUp the amount could not show as 333,3333.
    gCantidadDecimales = QStringLiteral("4");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        VentanaDoble v;
        v.lblTC = c.lblTC;
        // Reaches the routine through the references held in the settings object, so it works
        // although that object was built earlier.
        val.SoloPedidosPreparados = c.soloPreparados;
        v.Fila(1, {{ColArt::Codigo, "A1"}, {ColArt::PideEquivalencia, "-1"}, {ColArt::Cantidad, "10"},
                   {ColArt::CantidadEquiv, "3"}, {ColArt::Importe, "100"}, {ColArt::Unidad, "UN"},
                   {ColArt::UnidadEquiv, "CJ"}, {ColArt::UnidadBase, "UN"}, {ColArt::TasaIVA, "21"}});
        QLineEdit ed(QStringLiteral("sin tocar"));
        recalculo::RecalculaLineaArticulo(v, a, false, &ed, c.campo);
        if (c.convierte) {
            // 10 / 3 has no exact text, so the expected value goes through the same kind of
            // number-to-text conversion instead of being typed by hand.
            EXPECT_EQ(v.A(ColArt::Coeficiente), vb::CStr(10.0 / 3));
            EXPECT_EQ(v.A(ColArt::Importe), "333,3333");
            EXPECT_EQ(v.A(ColArt::Cantidad), "3");
            EXPECT_EQ(v.A(ColArt::CantidadBase), "10");
            EXPECT_EQ(v.A(ColArt::Unidad), "CJ");
            EXPECT_EQ(v.A(ColArt::UnidadEquiv), "UN");
        } else {
            EXPECT_EQ(v.A(ColArt::Cantidad), "10");
            // UN is also the base unit here, so the line takes the ordinary path and gets
            // coefficient 1.
            EXPECT_EQ(v.A(ColArt::Coeficiente), "1");
        }
        EXPECT_EQ(ed.text(), c.editor);
    }
}

// ---- timber ----

class Maderera : public Recalculo {
protected:
    void SetUp() override {
        Recalculo::SetUp();
        gMaderera = true;
        gMadTiras = QStringLiteral("TI");
        gMadHojas = QStringLiteral("HO");
        gMadML = QStringLiteral("ML");
        gMadM2 = QStringLiteral("M2");
        gMadP2 = QStringLiteral("P2");
        gMadMLP2 = QStringLiteral("0,2734");
        gMadM2P2 = QStringLiteral("10");
        gMadMLM2 = QStringLiteral("2");
        // Replaces the 2 set by the base SetUp, so it has to come after that call.
        gCantidadDecimales = QStringLiteral("4");
    }
};

// Prices a line whose unit (column 5) may differ from the unit its price refers to (column 15).
// Column 16 holds that price, columns 3, 4 and 10 the measures, and column 87 the earlier length.
// In these cases column 10 is the length, while the label tests use the same column as the unit
// coefficient.
TEST_F(Maderera, PrecioPorUnidadDeLaLinea) {
    struct Caso {
        const char* nombre;
        Celdas celdas;
        bool largoAnterior;
        QString importe;
    };
    // Strips by foot: 2 × 6 × 3,5 × 0,2734 = 11,4828, times 100 gives 1148,28. Sheets first divide
    // columns 3 and 4 by 2,54: 1 × 10 × 2 × 0,2734 × 10 = 54,68. A strip priced per strip changes
    // only when the previous length is asked for: 100 × 4 / 2 = 200. A length of 0 leaves the
    // price at 70 instead of dividing by it.
    const std::vector<Caso> casos = {
        {"tiras por pie", {{5, "TI"}, {15, "P2"}, {16, "100"}, {3, "2"}, {4, "6"}, {10, "3,5"}}, false, "1148,28"},
        {"hojas por pie: medidas en pulgadas", {{5, "HO"}, {15, "P2"}, {16, "10"}, {3, "2,54"}, {4, "25,4"}, {10, "2"}}, false, "54,68"},
        {"hojas por metro cuadrado sin medidas", {{5, "HO"}, {15, "M2"}, {16, "1000"}, {3, "2,88"}}, false, "2880"},
        {"tira por tira, largo cambiado", {{5, "TI"}, {15, "TI"}, {16, "100"}, {10, "4"}, {87, "2"}}, true, "200"},
        {"tira por tira, largo sin cambio", {{5, "TI"}, {15, "TI"}, {16, "100"}, {10, "4"}, {87, "2"}}, false, "100"},
        {"tira por tira de largo 3", {{5, "TI"}, {15, "TI"}, {16, "10"}, {10, "3"}}, false, "10"},
        {"metros por tira de largo 0", {{5, "ML"}, {15, "TI"}, {16, "70"}, {10, "0"}}, false, "70"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        VentanaDoble v;
        v.Fila(1, {{ColArt::Codigo, "A1"}, {ColArt::TasaIVA, "21"}, {ColArt::Cantidad, "1"}});
        v.Fila(1, c.celdas);
        // The third argument tells the routine to use the previous length; the two cases with the
        // same cells and different results differ in nothing else.
        recalculo::RecalculaLineaArticulo(v, a, c.largoAnterior);
        EXPECT_EQ(v.A(ColArt::Importe), c.importe);
        EXPECT_EQ(v.mostrados.size(), 1);
    }
}

// The width in column 4 is a divisor when going between M2 and ML. A zero there must raise the
// error before a cell is written, so the line keeps its old amount instead of a half-finished one.
TEST_F(Maderera, AnchoCeroEsErrorDeDivisionYNoEscribe) {
    VentanaDoble v;
    v.Fila(1, {{ColArt::Codigo, "A1"}, {5, "M2"}, {15, "ML"}, {16, "100"}, {4, "0"}, {ColArt::Importe, "viejo"}, {8, "5"}});
    try {
        recalculo::RecalculaLineaArticulo(v, a);
        ADD_FAILURE() << "sin error";
    } catch (const vb::ErrorVB& e) {
        // 11 is the Visual Basic number for division by zero; any other ErrorVB fails the test.
        EXPECT_EQ(e.numero, 11);
    }
    EXPECT_EQ(v.A(ColArt::Importe), "viejo");
    EXPECT_THROW(recalculo::CalculaMedidasMaderera(v.g2, false), vb::ErrorVB);
    // The measures routine has the same rule: it fails before it stores a quantity.
    EXPECT_EQ(v.A(ColArt::CantidadEquiv), "");
}

// Expresses the line's quantity, column 8, in the unit of its price and leaves it in
// CantidadEquiv, which is column 12 in the cases that start from "viejo".
TEST_F(Maderera, CantidadEnLaUnidadDelPrecio) {
    struct Caso {
        const char* nombre;
        bool maderera;
        Celdas celdas;
        bool largoAnterior;
        QString cantidad;
    };
    // Ten strips to feet: 10 × 2 × 6 × 3,5 × 0,2734 = 114,828. Square metres to metres: 6 / 0,5 /
    // 2 = 6, where 2 is gMadMLM2. The unit is compared as it stands, so "TI " with a blank is not
    // taken as a strip and the quantity is divided by the length: 10 / 4 = 2,5.
    const std::vector<Caso> casos = {
        {"tiras a pies", true, {{5, "TI"}, {15, "P2"}, {8, "10"}, {3, "2"}, {4, "6"}, {10, "3,5"}}, false, "114,828"},
        {"tiras a tiras: 10 siguen 10", true, {{5, "TI"}, {15, "TI"}, {8, "10"}, {10, "3"}}, false, "10"},
        {"tiras a tiras con largo anterior", true, {{5, "TI"}, {15, "TI"}, {8, "10"}, {10, "4"}, {87, "2"}}, true, "20"},
        {"metros a tiras de largo 0", true, {{5, "ML"}, {15, "TI"}, {8, "7"}, {10, "0"}}, false, "7"},
        {"metros cuadrados a metros", true, {{5, "M2"}, {15, "ML"}, {8, "6"}, {4, "0,5"}}, false, "6"},
        {"unidad con blancos: no es pieza", true, {{5, "TI "}, {15, "TI"}, {8, "10"}, {10, "4"}}, false, "2,5"},
        {"fuera del modo: nada", false, {{5, "TI"}, {15, "P2"}, {8, "10"}, {12, "viejo"}}, false, "viejo"},
        {"unidad que no es de madera: nada", true, {{5, "UN"}, {15, "P2"}, {8, "10"}, {12, "viejo"}}, false, "viejo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set for each case, since the fixture turns the mode on and one case needs it off.
        gMaderera = c.maderera;
        VentanaDoble v;
        v.Fila(1, c.celdas);
        recalculo::CalculaMedidasMaderera(v.g2, c.largoAnterior);
        EXPECT_EQ(v.A(ColArt::CantidadEquiv), c.cantidad);
    }
}

// ---- bulk units ----

TEST(RedondeaEntero, HaciaArriba) {
    // Rounds towards positive infinity, so 2,0001 gives 3 but -2,5 gives -2. Whole numbers stay as
    // they are.
    const std::vector<std::pair<double, int>> casos = {{2.0, 2}, {2.0001, 3}, {-2.5, -2}, {0, 0}, {32767, 32767}};
    for (const auto& [valor, esperado] : casos) EXPECT_EQ(recalculo::redondearEntero(valor), esperado) << valor;
    // 32767 is the largest Visual Basic Integer. Rounding 32767,5 up would pass it, so an error is
    // raised instead of a wrapped value.
    EXPECT_THROW(recalculo::redondearEntero(32767.5), vb::ErrorVB);
}

TEST_F(Recalculo, CantidadEnBultos) {
    gUnidadMedidaBL = QStringLiteral("BL");
    Ejecuta(QStringLiteral("INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('BL', 'BULTO')"));
    // F1 and H1 have a row from the line's unit to BL, whose coefficient multiplies. R1 has just
    // the opposite row, from BL to UN, whose coefficient divides.
    Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('F1', 'UN', 'BL', 0.1)"));
    Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('R1', 'BL', 'UN', 12)"));
    Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('H1', 'UN', 'BL', 0.5)"));
    struct Caso {
        const char* nombre;
        QString articulo, pide, cantidad;
        bool cancela;
        QString propuesta, bultos;
        double coeficiente;
    };
    // F1: 25 × 0,1 = 2,5, rounded up to 3. R1: 30 / 12 = 2,5, also 3. H1: 24 × 0,5 = 12 exactly.
    // Z1 has no row, so the quantity is proposed with coefficient 1 and without rounding, 7,5.
    // Cancelling keeps the old CantBl, yet the coefficient found is still returned.
    const std::vector<Caso> casos = {
        {"directa redondea hacia arriba", "F1", "-1", "25", false, "3", "3", 0.1},
        {"inversa", "R1", "-1", "30", false, "3", "3", 12},
        {"exacta", "H1", "-1", "24", false, "12", "12", 0.5},
        {"sin fila: la cantidad", "Z1", "-1", "7,5", false, "7,5", "7,5", 1},
        {"cancelada: la de antes", "F1", "-1", "25", true, "3", "viejo", 0.1},
        {"no pide", "F1", "0", "25", false, "", "viejo", 9},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        VentanaDoble v;
        v.Fila(1, {{ColArt::Codigo, c.articulo}, {ColArt::Descripcion, "PINTURA"}, {ColArt::PideEquivalencia, c.pide},
                   {ColArt::Unidad, "UN"}, {ColArt::Cantidad, c.cantidad}, {ColArt::CantBl, "viejo"}});
        dlg::Guion guion;
        QString propuesta, etiqueta;
        // Runs in place of the user while the form is open. The proposed text and the label are
        // read before accepting or cancelling, as they belong to the form. If no form opens,
        // propuesta stays empty, which is what the last case expects.
        guion.RespondeModal([&](QDialog& d) {
            auto& f = static_cast<FrmPideEquivalencia&>(d);
            propuesta = f.txtEquiv->text();
            etiqueta = f.lblArticulo->text();
            if (c.cancela) f.Cancelar();
            else f.Aceptar();
            return f.result();
        });
        // A value that no equivalence row holds: finding 9 afterwards proves the routine did not
        // touch the coefficient.
        Currency coef = Currency::DesdeEntero(9);
        recalculo::CalculaCantidadEquivalente(v.g2, coef);
        EXPECT_EQ(propuesta, c.propuesta);
        EXPECT_EQ(v.A(ColArt::CantBl), c.bultos);
        EXPECT_DOUBLE_EQ(coef.ToDouble(), c.coeficiente);
        // The unit and quantity are expected in the cancelled case too, so these two cells do not
        // depend on how the form was closed.
        if (c.pide == u"-1") {
            EXPECT_EQ(etiqueta, c.articulo + " - PINTURA");
            EXPECT_EQ(v.A(ColArt::UnidadEquiv), "UN");
            EXPECT_EQ(v.A(ColArt::CantidadEquiv), c.cantidad);
        } else {
            EXPECT_EQ(guion.mostrados().size(), 0);
        }
    }
}

// ---- status labels ----

TEST_F(Recalculo, EtiquetasDeLaLineaActual) {
    // MuestraMarca both returns the label texts and writes CantidadBase into the current row, so
    // each case checks the two together.
    struct Caso {
        const char* nombre;
        Celdas celdas;
        bool maderera;
        QString base, cantidadBase, presentacion;
        bool lote;
    };
    // The character that closes the lot code in column 24: from "L1", this mark and "|" the label
    // keeps L1.
    const QString fin = QString(QChar(255));
    // Three boxes of twelve give 3 × 12 = 36. An empty operator divides here: 10 / 4 = 2,5. A
    // coefficient of 0 or equal units leave the quantity as it is and show just the unit. With a
    // series in column 25 the label comes from column 63 and the line no longer counts as a lot.
    // Timber: 4 × 3 = 12 metres, and 12 × 0,15 × 2 = 3,6 square metres.
    const std::vector<Caso> casos = {
        {"caja a unidades", {{5, "CJ"}, {44, "UN"}, {10, "12"}, {33, "*"}, {8, "3"}}, false, "Equiv. 36 UN", "36", "", false},
        {"divide", {{5, "CJ"}, {44, "UN"}, {10, "4"}, {33, ""}, {8, "10"}}, false, "Equiv. 2,5 UN", "2,5", "", false},
        {"coeficiente 0", {{5, "CJ"}, {44, "UN"}, {10, "0"}, {8, "10"}}, false, "CJ", "10", "", false},
        {"misma unidad", {{5, "UN"}, {44, "UN"}, {10, "5"}, {8, "10"}}, false, "UN", "10", "", false},
        {"lote sin serie", {{5, "UN"}, {44, "UN"}, {8, "1"}, {24, "L1" + fin + "|"}, {63, "X6"}}, false, "UN", "1", "L1", true},
        {"lote con serie", {{5, "UN"}, {44, "UN"}, {8, "1"}, {24, "L1" + fin}, {25, "S1"}, {63, "X6"}}, false, "UN", "1", "X6", false},
        {"tiras en metros", {{5, "TI"}, {44, "ML"}, {10, "3"}, {33, "*"}, {8, "4"}, {4, "0,15"}}, true, "ML= 12 M2=3,6", "12", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        gMaderera = c.maderera;
        // This test uses the plain fixture, so the timber globals its last case depends on are set
        // here.
        gMadTiras = QStringLiteral("TI");
        gMadMLM2 = QStringLiteral("2");
        VentanaDoble v;
        v.Fila(1, {{ColArt::Descripcion, "TORNILLO"}, {ColArt::CodigoBarras, " 779 "}, {ColArt::DescripcionTipo, "ACME"}});
        v.Fila(1, c.celdas);
        const auto e = recalculo::MuestraMarca(v.g2);
        EXPECT_EQ(e.UnidadBase, c.base);
        EXPECT_EQ(v.A(ColArt::CantidadBase), c.cantidadBase);
        EXPECT_EQ(e.Presentacion, c.presentacion);
        EXPECT_EQ(e.EsLote, c.lote);
        EXPECT_EQ(e.CodigoBarra, "779");
        EXPECT_EQ(e.Marca, "ACME");
        // In timber mode the label text is also stored in the line, in PrecioOferta.
        if (c.maderera) EXPECT_EQ(v.A(ColArt::PrecioOferta), c.base);
    }
}

// A row without quantity borrows the detail of the row above it. A row with a quantity but no
// description does not: it shows its own quantity followed by the blanks.
TEST_F(Recalculo, DetalleDeLaFilaVaciaEsElDeLaAnterior) {
    VentanaDoble v;
    v.Fila(1, {{ColArt::Cantidad, "3"}, {ColArt::Descripcion, " TORNILLO "}});
    v.Fila(2, {{ColArt::Cantidad, ""}});
    // Adding cells to row 2 does not make it current, and MuestraMarca reads the current row.
    v.g2.SetRow(2);
    EXPECT_EQ(recalculo::MuestraMarca(v.g2).Detalle, "3        TORNILLO");
    v.g2.SetRow(1);
    v.Fila(1, {{ColArt::Descripcion, ""}});
    EXPECT_EQ(recalculo::MuestraMarca(v.g2).Detalle, "3        ");
}

// ---- warehouse limits and stock colours ----

TEST_F(Recalculo, MinimoMaximoYColorDelStock) {
    // Fixes the clock so that the season checks do not depend on the day the tests run.
    vb::FijaAhora(QDateTime(QDate(2026, 8, 15), QTime(10, 0)));
    // Warehouse codes are stored right-aligned in four characters, while the cases pass them as
    // "1" or "2". A limit of 0 counts as no limit: the cell is left empty or the line's own value
    // is used.
    Ejecuta(QStringLiteral("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO) VALUES ('M10', '   1', 10, 0)"));
    Ejecuta(QStringLiteral("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO) VALUES ('X50', '   1', 0, 50)"));
    // The season is stored as day and month without a year. Inside it MINIMO_DDMM and MAXIMO_DDMM
    // replace the ordinary limits.
    Ejecuta(QStringLiteral("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO, DDMM_DESDE, DDMM_HASTA, MINIMO_DDMM, "
                           "MAXIMO_DDMM) VALUES ('TEM', '   2', 1, 2, '1/6', '31/8', 20, 40)"));
    // This season starts in one year and ends in the next, so a start later than the end must not
    // be taken as an empty range.
    Ejecuta(QStringLiteral("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO, DDMM_DESDE, DDMM_HASTA, MINIMO_DDMM, "
                           "MAXIMO_DDMM) VALUES ('VER', '   1', 1, 2, '1/12', '28/2', 20, 40)"));
    // 29/2 does not exist in 2026, so the season is dropped without a message and the ordinary
    // limits 1 and 2 apply.
    Ejecuta(QStringLiteral("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO, DDMM_DESDE, DDMM_HASTA, MINIMO_DDMM, "
                           "MAXIMO_DDMM) VALUES ('BIS', '   1', 1, 2, '29/2', '31/3', 20, 40)"));
    struct Caso {
        const char* nombre;
        Celdas celdas;
        QString sucursal, fecha, deposito;
        QString minimo, maximo, stock;
        int color;  // colour value; -1 untouched
    };
    // Stock above the minimum gets the second colour, below it the third, equal to it the fourth.
    // X50 has a maximum but a minimum of 0 in its row, and gets the first colour although its
    // stock 3 is under the 7 taken from column 74. TEM is found in warehouse 2 both through column
    // 6 and through Deposito. Both ends count: 31/08 is still in season, 01/09 is not.
    const std::vector<Caso> casos = {
        {"mínimo 10, stock 12: segundo", {{0, "M10"}, {34, "12"}}, "1", "15/08/2026", "", "10", "", "12", 2},
        {"mínimo 10, stock 8: tercero", {{0, "M10"}, {34, "8"}}, "1", "15/08/2026", "", "10", "", "8", 3},
        {"mínimo 10, stock 10: cuarto", {{0, "M10"}, {34, "10"}}, "1", "15/08/2026", "", "10", "", "10", 4},
        {"máximo 50 y stock: primero", {{0, "X50"}, {34, "3"}, {74, "7"}}, "1", "15/08/2026", "", "7", "50", "3", 1},
        {"sin fila: mínimo de la línea", {{0, "NADA"}, {34, "8"}, {74, "10"}}, "1", "15/08/2026", "", "10", "", "8", 3},
        {"temporada vigente", {{0, "TEM"}, {6, "2"}, {34, "30"}}, "1", "31/08/2026", "", "20", "40", "30", 2},
        {"fuera de temporada", {{0, "TEM"}, {34, "30"}}, "1", "01/09/2026", "2", "1", "2", "30", 2},
        {"temporada que cruza el año", {{0, "VER"}, {34, "5"}}, "1", "15/01/2026", "", "20", "40", "5", 3},
        {"29 de febrero en año común: ignorada", {{0, "BIS"}, {34, "5"}}, "1", "15/03/2026", "", "1", "2", "5", 2},
        {"sucursal 9990: nada", {{0, "M10"}, {34, "12"}}, "9990", "15/08/2026", "", "", "", "12", -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        VentanaDoble v;
        v.Fila(1, {{ColArt::Unidad, "UN"}, {ColArt::UnidadBase, "UN"}, {ColArt::Cantidad, "2"}});
        v.Fila(1, c.celdas);
        // The colour is looked for in the cell that is current at the call, and the routine must
        // leave this column current when it ends.
        v.g2.SetCol(8);
        recalculo::DatosStockDeposito d;
        d.Sucursal = c.sucursal;
        d.Fecha = c.fecha;
        d.Deposito = c.deposito;
        // Colours 1 to 4, one for each level, so the colour read back tells which level was
        // chosen.
        for (int i = 0; i < 4; ++i) d.Niveles[i] = QString::number(i + 1);
        dlg::Guion guion;
        recalculo::AsignaStockMinMaxDeposito(v.g2, d);
        EXPECT_EQ(v.A(ColArt::PuntoPedido), c.minimo);
        EXPECT_EQ(v.A(ColArt::StockMaximo), c.maximo);
        EXPECT_EQ(v.A(ColArt::StockDisponible), c.stock);
        // Cases with -1 stop before the colouring, so there is nothing to compare.
        if (c.color > 0) EXPECT_EQ(v.g2.CellBackColor(1, 8), controles::ColorDeVB(c.color));
        EXPECT_EQ(v.g2.Col(), 8);
        EXPECT_TRUE(guion.textos().isEmpty());
    }
}

// The base quantity is worked out here too: 24 / 12 = 2 and 2 × 12 = 24. An empty operator leaves
// 5 as it is, unlike in MuestraMarca, where it divides.
TEST_F(Recalculo, CantidadBaseYColorBlancoSinAjuste) {
    struct Caso {
        const char* op;
        QString coeficiente, cantidad, esperada;
    };
    for (const Caso& c : std::vector<Caso>{{"/", "12", "24", "2"}, {"*", "12", "2", "24"}, {"", "12", "5", "5"}}) {
        VentanaDoble v;
        v.Fila(1, {{0, "NADA"}, {5, "CJ"}, {44, "UN"}, {33, c.op}, {10, c.coeficiente}, {8, c.cantidad}});
        v.g2.SetCol(0);
        recalculo::AsignaStockMinMaxDeposito(v.g2, {});
        EXPECT_EQ(v.A(ColArt::CantidadBase), c.esperada) << c.op;
        // Without levels in the data the cell is painted white, 16777215.
        EXPECT_EQ(v.g2.CellBackColor(1, 0), controles::ColorDeVB(16777215));
    }
}

// ---- side checks ----

TEST(ArticuloRepetido, CopiaDeLaPrimeraOtraFila) {
    FlexGrid g(8, ColArt::Cantidad_Columnas);
    auto fila = [&](int f, const char* codigo, const char* largo) {
        g.SetTextMatrix(f, 0, QString::fromUtf8(codigo));
        // Each cell holds the row's letter and its own column number, such as "a10", so a value
        // copied from the wrong row or into the wrong column shows up.
        for (int col : {10, 5, 17, 15, 16}) g.SetTextMatrix(f, col, QString::fromUtf8(largo) + QString::number(col));
    };
    fila(2, "TAB1", "a");
    // Blanks and lower case must not hide a repeated code: this row is the source of the second
    // copy.
    fila(5, " tab1 ", "b");
    fila(7, "TAB1", "");
    recalculo::CopiaDatosArticuloRepetido(g, QStringLiteral("TAB1"), 7);
    for (int col : {10, 5, 17, 15, 16}) EXPECT_EQ(g.TextMatrix(7, col), "a" + QString::number(col));
    // Row 2 is now the target and has to be skipped as a source, so the first other match is row
    // 5, ahead of row 7.
    recalculo::CopiaDatosArticuloRepetido(g, QStringLiteral("TAB1"), 2);
    for (int col : {10, 5, 17, 15, 16}) EXPECT_EQ(g.TextMatrix(2, col), "b" + QString::number(col));
    g.SetTextMatrix(3, 0, QStringLiteral("SOLO"));
    g.SetTextMatrix(3, 10, QStringLiteral("x"));
    recalculo::CopiaDatosArticuloRepetido(g, QStringLiteral("SOLO"), 3);
    // With no other row of the same code there is nothing to copy, and the line keeps what it had.
    EXPECT_EQ(g.TextMatrix(3, 10), "x");
}

TEST_F(Recalculo, ArticuloEnLaListaDePrecios) {
    // A1 is in sales list 1 and C1 only in a purchase list with the same number, so a check that
    // ignored TIPOLISTA would accept C1.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO1) VALUES ('A1', '   1', 'V', 10)"));
    Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO1) VALUES ('C1', '   1', 'C', 10)"));
    struct Caso {
        const char* nombre;
        QString articulo, tc, lista;
        bool modifica, devolucion, acepta;
    };
    // An article outside the list passes in three ways: an NP document from someone allowed to
    // change lists, a return to the supplier, or a blank list, which turns the check off. The same
    // permission does not help an FC. The code with quotes is compared as plain text, so it
    // matches no article and comes back whole in the message.
    const std::vector<Caso> casos = {
        {"en la lista", "A1", "FC", "1", false, false, true},
        {"solo en una lista de compras", "C1", "FC", "1", false, false, false},
        {"pedido de quien cambia listas", "C1", "NP", "1", true, false, true},
        {"pedido de quien no", "C1", "NP", "1", false, false, false},
        {"factura para todos", "C1", "FC", "1", true, false, false},
        {"devolución a proveedor", "C1", "RM", "1", false, true, true},
        {"sin lista", "C1", "FC", " ", false, false, true},
        {"comillas en el código", "A1' OR '1'='1", "FC", "1", false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bool error = false;
        QString mensaje;
        QLineEdit ed(QStringLiteral("texto"));
        EXPECT_EQ(recalculo::ArticuloEnListaPrecios(c.articulo, c.tc, c.lista, c.modifica, c.devolucion, error, mensaje, &ed), c.acepta);
        EXPECT_EQ(error, !c.acepta);
        // A refusal empties the field, so that the rejected code does not stay in it; an accepted
        // one is left as typed.
        EXPECT_EQ(ed.text(), c.acepta ? "texto" : "");
        if (!c.acepta)
            EXPECT_EQ(mensaje, "El Artículo (" + c.articulo + ") informado no existe en la lista de precios (1) especificada");
    }
}

// The statement should find today's orders of the current business unit that have not been
// prepared. P1 meets all of this, P2 belongs to another unit, P3 has a preparation date and P4 is
// from yesterday.
TEST_F(Recalculo, PedidosDeHoyConElArticulo) {
    gUnegocio = QStringLiteral("   1");
    // The day comes from the database server, so that the orders are dated by that clock and not
    // by the local one.
    const QDate dia = ObtieneFechaServidor().date();
    const QString hoy = u'\'' + gDB().FechaSQL(QDateTime(dia, QTime(0, 0))) + u'\'';
    // With a non-empty extra, the FECHAPREPARACION column and its value are added together, so the
    // column and value lists stay the same length. "%4" carries two values, for ANULADA and
    // FINALIZADA. The date arrives already quoted.
    auto pedido = [&](const char* id, const QString& fecha, const char* extra, const char* unegocio) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA, ANULADA, FINALIZADA, UNEGOCIO%1) VALUES ('NP', '%2', %3, "
                               "%4, '%5'%6)")
                    .arg(QString::fromUtf8(extra).isEmpty() ? QString() : QStringLiteral(", FECHAPREPARACION"), QString::fromUtf8(id), fecha,
                         QStringLiteral("0, 0"), QString::fromUtf8(unegocio),
                         QString::fromUtf8(extra).isEmpty() ? QString() : QStringLiteral(", ") + QString::fromUtf8(extra)));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD) VALUES ('NP', '%1', 'A1', 2)")
                    .arg(QString::fromUtf8(id)));
    };
    pedido("P1", hoy, "", "   1");
    pedido("P2", hoy, "", "   2");
    pedido("P3", hoy, "'2026-12-14 10:00:00'", "   1");
    pedido("P4", u'\'' + gDB().FechaSQL(QDateTime(dia.addDays(-1), QTime(0, 0))) + u'\'', "", "   1");
    // A second line of A1 in P1. The query gives one row for each order line, not for each order,
    // so P1 is expected twice.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD) VALUES ('NP', 'P1', 'A1', 5)"));
    FlexGrid g(2, ColArt::Cantidad_Columnas);
    // SentenciaSQL1 takes the article from the current row.
    g.SetRow(1);
    g.SetTextMatrix(1, 0, QStringLiteral("A1"));
    QString sql = recalculo::SentenciaSQL1(g);
    EXPECT_TRUE(sql.contains(QStringLiteral("V_MV_CPTE.UNEGOCIO='   1'"))) << sql.toStdString();
    Recordset rs;
    gDB().AbrirRecordset(sql, rs);
    QStringList hallados;
    for (; !rs.Eof(); rs.MoveNext()) hallados << rs.Texto(QStringLiteral("IDCOMPROBANTE")).trimmed();
    EXPECT_EQ(hallados, (QStringList{"P1", "P1"}));
}

// ---- grid totalisers ----

TEST_F(Recalculo, RecorridoDeArticulosSeDetieneEnLaPrimeraRechazada) {
    // CONIVA 0 marks 50 as a price without tax, so it reaches the lines as 50,00 while
    // PreciosFinales is off.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, CONIVA, PRECIO1) VALUES ('A1', '   1', 'V', 0, 50)"));
    VentanaDoble v;
    v.encabezado = {{"IdLista", "1"}, {"ClasePr", "1"}, {"CONDICIONIVA", "1"}};
    for (int f = 1; f <= 4; ++f)
        v.Fila(f, {{ColArt::Codigo, "A1"}, {ColArt::Cantidad, "1"}, {ColArt::Importe, "9"}, {ColArt::Unidad, "UN"},
                   {ColArt::UnidadBase, "UN"}, {ColArt::TasaIVA, "21"}});
    v.valida = [&](QLineEdit*) {
        // The walk makes each line current before its check, so the hook can tell which one it is
        // on.
        if (v.g2.Row() == 3) v.hayError = true;
    };
    // Any value other than the 1 in ClasePr will do: the walk must replace it with the one from
    // the header.
    int clase = 7;
    recalculo::TotalizarDetalleArticulos(v, a, true, clase);
    EXPECT_EQ(v.validados, (QStringList{"2:1:1:A1", "2:1:1:A1", "2:1:1:A1"}));
    for (int f = 1; f <= 3; ++f) EXPECT_EQ(v.A(ColArt::Importe, f), "50,00") << f;
    EXPECT_EQ(v.A(ColArt::Importe, 4), "9");
    EXPECT_EQ(v.A(ColArt::UnidadCargada, 1), "UN");
    EXPECT_EQ(clase, 1);
    EXPECT_FALSE(v.procesando);
    EXPECT_FALSE(v.automatica);
    EXPECT_TRUE(v.e2.isHidden());
    EXPECT_TRUE(v.mostrados.last().endsWith(u"|etiqueta"));
}

// Each line of the walk reads the owner's values as they are at that line: what the check of
// line 1 changed on the owner prices line 2 (a copy taken at the walk's start would not).
TEST_F(Recalculo, LaLineaSiguienteDelRecorridoLeeLoQueCambioElChequeoDeLaAnterior) {
    for (const char* p : {"('A1', '   1', 'V', 0, 50)", "('A1', '   1', 'C', 0, 70)", "('A1', '   2', 'V', 0, 80)"})
        Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, CONIVA, PRECIO1) VALUES ") +
                QString::fromLatin1(p));
    struct Caso {
        const char* nombre;
        std::function<void()> cambia;  // what the check of line 1 changes on the owner
        QString linea2;  // line 2's amount
    };
    // Purchase list 1 gives 70. With a list for each line, the "2" in its Lista cell gives 80.
    // Final prices add the tax: 50 × 1,21 = 60,50.
    const std::vector<Caso> casos = {
        {"pasa a la lista de compras", [&] { val.TipoLista = QStringLiteral("C"); }, "70,00"},
        {"pasa a la lista de cada linea", [&] { val.ListaPorItem = true; }, "80,00"},
        {"pasa a precios finales", [&] { val.PreciosFinales = true; }, "60,50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Assigns over the same object, so the references in the settings object stay valid. It
        // also takes PIVA back to 0, hence the next line.
        val = {};
        val.PIVA = 21;
        VentanaDoble v;
        v.encabezado = {{"IdLista", "1"}, {"ClasePr", "1"}, {"CONDICIONIVA", "1"}};
        for (int f = 1; f <= 2; ++f)
            v.Fila(f, {{ColArt::Codigo, "A1"}, {ColArt::Cantidad, "1"}, {ColArt::Importe, "9"}, {ColArt::Unidad, "UN"},
                       {ColArt::UnidadBase, "UN"}, {ColArt::TasaIVA, "21"}, {ColArt::Lista, "2"}});
        v.valida = [&](QLineEdit*) {
            if (v.g2.Row() == 1) c.cambia();
        };
        int clase = 0;
        recalculo::TotalizarDetalleArticulos(v, a, true, clase);
        EXPECT_EQ(v.validados.size(), 2);
        // The change made during this line's own check comes too late for its price.
        EXPECT_EQ(v.A(ColArt::Importe, 1), "50,00");
        EXPECT_EQ(v.A(ColArt::Importe, 2), c.linea2);
    }
}

TEST_F(Recalculo, RecorridoDeArticulosSinCalcularYCuentaYOrden) {
    VentanaDoble v;
    v.Fila(1, {{ColArt::Codigo, "A1"}, {ColArt::Importe, "9"}, {ColArt::Unidad, "UN"}, {ColArt::UnidadBase, "UN"}});
    v.Fila(2, {{ColArt::Codigo, ""}});
    int clase = 0;
    recalculo::TotalizarDetalleArticulos(v, a, false, clase);
    // With calculation off the walk still checks the lines but leaves their amounts alone.
    EXPECT_EQ(v.A(ColArt::Importe), "9");
    EXPECT_EQ(v.validados.size(), 2);  // the empty line too
    // The text now ends in FCO, and with calculation on the line's amounts become zero. Some
    // columns hold a plain "0" and others "0,00", so a comparison by text has to know which is
    // which.
    v.tipo = QStringLiteral("Factura por Cuenta y Orden   FCO");
    recalculo::TotalizarDetalleArticulos(v, a, true, clase);
    for (int col : {ColArt::PrecioConIVA, ColArt::PrecioAnterior}) EXPECT_EQ(v.A(col), "0") << col;
    for (int col : {ColArt::Importe, ColArt::PrecioSinIVA}) EXPECT_EQ(v.A(col), "0,00") << col;
    EXPECT_EQ(v.A(ColArt::ListaConIVA), "0");
}

// The flags must come down even when the check throws. If they stayed up, later edits would be
// taken as part of an automatic walk.
TEST_F(Recalculo, UnErrorEnElRecorridoRestableceLasBanderas) {
    VentanaDoble v;
    v.Fila(1, {{ColArt::Codigo, "A1"}});
    v.valida = [](QLineEdit*) { vb::err::Lanza(vb::err::kTiposNoCoinciden); };
    int clase = 0;
    EXPECT_THROW(recalculo::TotalizarDetalleArticulos(v, a, false, clase), vb::ErrorVB);
    EXPECT_FALSE(v.procesando);
    EXPECT_FALSE(v.automatica);
    // The same hook throws on the single task line. ProcesandoArticulos is not looked at again,
    // since the task walk runs with it off.
    EXPECT_THROW(recalculo::TotalizarDetalleTareas(v), vb::ErrorVB);
    EXPECT_FALSE(v.automatica);
}

// Unlike the article walk, this one goes on after a refused line: the hook raises the error each
// time and all three are still checked. The codes reach the editor without their blanks, and the
// total is shown once for the whole walk.
TEST_F(Recalculo, RecorridoDeTareasNoSeDetiene) {
    VentanaDoble v;
    v.g1.SetRows(4);
    for (int f = 1; f <= 3; ++f) v.g1.SetTextMatrix(f, 0, QStringLiteral(" T%1 ").arg(f));
    v.valida = [&](QLineEdit*) { v.hayError = true; };
    recalculo::TotalizarDetalleTareas(v);
    EXPECT_EQ(v.validados, (QStringList{"1:0:1:T1", "1:0:1:T2", "1:0:1:T3"}));
    EXPECT_FALSE(v.automatica);
    EXPECT_EQ(v.mostrados.size(), 1);
}

// With letter B the amount gets the tax, 100 × 1,21 = 121, but a withholding line keeps its own
// 100,50. The settings object is not passed here, so the rate cannot come from val.
TEST_F(Recalculo, OtrosConceptosConIVASegunLetra) {
    VentanaDoble v;
    v.g3.SetRows(3);
    v.g3.SetTextMatrix(1, ColOtro::ImporteSinIVA, QStringLiteral("100"));
    v.g3.SetTextMatrix(2, ColOtro::ImporteSinIVA, QStringLiteral("100,50"));
    v.g3.SetTextMatrix(2, ColOtro::EsRetencion, QStringLiteral("-1"));
    v.letra = QStringLiteral("B");
    recalculo::TotalizarDetalleOtrosConceptos(v, QStringLiteral("1"), QStringLiteral("5"));
    EXPECT_EQ(v.g3.TextMatrix(1, ColOtro::Importe), "121");
    EXPECT_EQ(v.g3.TextMatrix(2, ColOtro::Importe), "100,50");
    // With the exemption for store 3 on, the amount column is not rewritten at all; the marker
    // text would be lost if it were.
    v.exento[3] = true;
    v.g3.SetTextMatrix(1, ColOtro::Importe, QStringLiteral("sin tocar"));
    recalculo::TotalizarDetalleOtrosConceptos(v, QStringLiteral("1"), QStringLiteral("5"));
    EXPECT_EQ(v.g3.TextMatrix(1, ColOtro::Importe), "sin tocar");
}

}  // namespace
