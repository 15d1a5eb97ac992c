// The totals object: settings at creation, list prices from the database, amounts at a daily
// rate, totals through the totals window and what comes back from it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <stdexcept>
#include <random>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "platform/utilidades/Identidad.h"
#include "pricing/LineasTotales.h"
#include "pricing/clsTotales.h"
#include "common/VentanaTotalesSustituta.h"
#include "common/Literales.h"

namespace {

using literales::D;

// Fixture for the totals object: a company at 21 % VAT, three articles, two price lists and one
// exchange rate, with figures chosen so that the source of a price can be told from its value. A1
// costs 100 in the master, 90 in list 1 and 121 with VAT in list 2. The object reads its settings
// when it is created, so a test must change them before it builds a clsTotales.
class Totales : public BaseDePrueba {
protected:
    // Adds a row and never updates one, so a key already present needs an UPDATE instead. The
    // values go into the statement as they are and must hold no apostrophe.
    void Cfg(const char* clave, const char* valor) {
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(QString::fromLatin1(clave), QString::fromLatin1(valor)));
        // The reset comes after the insert, so that the next reading finds the new value and not
        // one read earlier.
        ReiniciaConfiguracion();
    }
    // The base set-up must run first, because the inserts below go through it.
    void SetUp() override {
        BaseDePrueba::SetUp();
        gCantidadDecimales = QStringLiteral("2");
        Cfg("PIVA", "21");
        // The comma is deliberate: the rate is stored as text with a decimal comma and must be
        // read as 10.5.
        Cfg("PIVARec", "10,5");
        Cfg("CONDIVAEMPRESA", "1");
        // Price 3 at 80 is there for the master's offer. The other two articles have no price 3,
        // which lets a test see that no offer is taken without one.
        Ejecuta(QStringLiteral(
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, MONEDA, COSTO, PRECIO1, PRECIO2, PRECIO3, IMPUESTOS, "
            "EXENTO) VALUES ('A1', 'ARTICULO UNO', '   1', 50, 100, 121, 80, 0, 0)"));
        Ejecuta(QStringLiteral(
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, MONEDA, COSTO, PRECIO1, PRECIO2, IMPUESTOS, EXENTO) "
            "VALUES ('EX1', 'EXENTO', '   1', 50, 100, 121, 0, 1)"));
        Ejecuta(QStringLiteral(
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, MONEDA, COSTO, PRECIO1, IMPUESTOS, EXENTO) "
            "VALUES ('USD1', 'IMPORTADO', '   2', 5, 10, 0, 0)"));
        // List 1 plain; list 2 with VAT, offers and a dated offer.
        Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, IDMONEDA, CONIVA, COSTO, PRECIO1, "
                               "PRECIO2) VALUES ('A1', '   1', 'V', '0', 0, 40, 90, 95)"));
        // Prices 9 and 10 are for whole packs: 300 for 3 units and 540 for 6, so 100 and 90 a
        // unit, VAT included. The offer has a first day and no last one, so it stays open from
        // then on. List codes are stored padded to four places, while the tests pass them bare.
        Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, IDMONEDA, CONIVA, COSTO, PRECIO1, "
                               "PRECIO3, PRECIO9, PRECIO10, CANTIDADOF2, CANTIDADOF3, FHOFERTADESDE, FHOFERTAHASTA) VALUES "
                               "('A1', '   2', 'V', '1', 1, 40, 121, 60.5, 300, 540, 3, 6, '2026-12-01 00:00:00', NULL)"));
        Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, IDMONEDA, CONIVA, PRECIO1) "
                               "VALUES ('EX1', '   2', 'V', '1', 1, 110)"));
        Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, IDMONEDA, CONIVA, PRECIO1) "
                               "VALUES ('USD1', '   1', 'V', '2', 0, 10)"));
        Ejecuta(QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('2', 'DOLAR')"));
        // The only rate on file: 1000 for currency 2, under id 7. Any other day has none.
        Ejecuta(QStringLiteral("INSERT INTO TA_COTIZACION (FECHA_HORA, ID, MONEDA1, MONEDA2) VALUES "
                               "('2026-12-14 00:00:00', 7, 1, 1000)"));
    }
};

// The settings must be in place before the object is built. "si" in lower case counts as yes, and
// the surcharge rate stored as "10,5" arrives as 10.5.
TEST_F(Totales, AjustesAlCrear) {
    Cfg("PreciosFinales", "si");
    Cfg("ClasePrecioOferta", "3");
    clsTotales t;
    EXPECT_TRUE(t.mPreciosFinales);
    EXPECT_EQ(t.mClasePrecioOferta, 3);
    EXPECT_DOUBLE_EQ(t.gAlicIVA, 21);
    EXPECT_DOUBLE_EQ(t.gAlicIvaRec, 10.5);
}

// An exempt company gets rate 0 whatever PIVA says. The condition is compared as a number: "7.0"
// and "5 " qualify, while "57" does not, though it holds both digits.
TEST_F(Totales, EmpresaExentaYPuntoDeVenta) {
    struct Caso {
        const char* cond;
        double iva;
    } casos[] = {{"5", 0}, {"7.0", 0}, {"5 ", 0}, {"57", 21}, {"1", 21}};
    for (const Caso& c : casos) {
        // SetUp already stored this key, so it is updated in place; Cfg would add a second row for
        // it.
        Ejecuta(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = 'CONDIVAEMPRESA'")
                    .arg(QString::fromLatin1(c.cond)));
        ReiniciaConfiguracion();
        clsTotales t;
        EXPECT_DOUBLE_EQ(t.gAlicIVA, c.iva) << c.cond;
    }
    Cfg("PreciosFinales", "NO");
    // The point of sale program works with final prices even when the setting says NO. The name is
    // set before the object is created, since that is when the setting is worked out.
    identidad::FijaNombreArchivoPrograma(programas::PuntoDeVenta().first());
    EXPECT_TRUE(clsTotales().mPreciosFinales);
}

// Inicializa is a partial reset: the total goes back to 0, but the rate text and the debits
// survive. Code that reuses an object must clear those itself.
TEST_F(Totales, InicializaConservaTasasTexto) {
    clsTotales t;
    t.mAlicIVA = QStringLiteral("21,00");
    t.mTotalDebitos = D("5");
    t.mTotal = D("9");
    t.Inicializa();
    EXPECT_EQ(t.mAlicIVA, QStringLiteral("21,00"));
    EXPECT_EQ(t.mTotalDebitos, D("5"));
    EXPECT_EQ(t.mTotal, D("0"));
}

// A rate written to gAlicIVA by hand lasts until the next call that reads the settings again.
TEST_F(Totales, TasaEspecialDuraHastaLaProximaLectura) {
    clsTotales t;
    t.gAlicIVA = 10.5;
    QString letra = QStringLiteral("A");
    // Letter A leaves 121 as it is, so the amount cannot show which rate was in force; the check
    // on gAlicIVA does. The call after it then divides by 1.21 and not by 1.105.
    EXPECT_EQ(t.ImporteSinIvaSegunLetra(D("121"), letra), D("121"));
    EXPECT_DOUBLE_EQ(t.gAlicIVA, 21);
    EXPECT_EQ(t.ImporteSinIvaSegunLetra(D("121"), QStringLiteral("B")), D("100"));
}

// Each row names the source the price should come from. Besides the net price, ImporteLista
// reports whether the list price held VAT, that price with VAT, and the class really used, which
// can differ from the one asked for.
TEST_F(Totales, PrecioDeListaPorFuente) {
    struct Caso {
        const char* nombre;
        const char* lista;
        int clase;
        double cantidad;
        const char* precio;
        bool tieneIva;
        const char* conIva;
        int claseFinal;
    } casos[] = {
        {"maestro", "", 1, 0, "100", false, "0", 1},
        {"lista simple", "1", 1, 0, "90", false, "0", 1},
        {"lista con IVA", "2", 1, 0, "100", true, "121", 1},
        {"costo de lista con IVA", "2", 0, 0, "40", false, "0", 0},
        {"paquete de 6", "2", 1, 12, "74.3802", true, "90", 10},
        {"paquete de 3", "2", 1, 9, "82.6446", true, "100", 9},
        {"sin oferta", "2", 1, 7, "100", true, "121", 1},
    };
    for (const Caso& c : casos) {
        clsTotales t;
        // The class is written back, so a fresh copy is used and the table row stays as it was.
        int clase = c.clase;
        bool tieneIva = false;
        Currency conIva;
        // This day falls within list 2's dated offer, yet no row gets the offer price, because
        // "ClasePrecioOferta" is not set here.
        QString fecha = QStringLiteral("14/12/2026");
        const Currency p = t.ImporteLista(QString::fromLatin1(c.lista), clase, QStringLiteral("A1"), tieneIva, conIva,
                                          QStringLiteral("V"), 21, fecha, 0, QStringLiteral("1"), QString(), Currency{},
                                          false, nullptr, false, c.cantidad);
        EXPECT_EQ(p, D(c.precio)) << c.nombre;
        EXPECT_EQ(tieneIva, c.tieneIva) << c.nombre;
        EXPECT_EQ(conIva, D(c.conIva)) << c.nombre;
        EXPECT_EQ(clase, c.claseFinal) << c.nombre;
    }
    // None of these sources may put up a message box.
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Totales, PrecioConIvaSinTasaSeQuitaALaTasaDeLaEmpresa) {
    // The written rule left the VAT in the price when no rate was passed.
    clsTotales t;
    int clase = 1;
    bool tieneIva = false;
    Currency conIva;
    // With the rate argument left out, the company's 21 is used: 121 / 1.21 = 100.
    const Currency p = t.ImporteLista(QStringLiteral("2"), clase, QStringLiteral("A1"), tieneIva, conIva);
    EXPECT_EQ(p, D("100"));
    EXPECT_TRUE(tieneIva);
    EXPECT_EQ(conIva, D("121"));
}

// An exempt article has no VAT to remove even on a list marked as including it, so 110 comes back
// whole.
TEST_F(Totales, ArticuloExentoConListaConIva) {
    clsTotales t;
    int clase = 1;
    // Both outputs start with values they must not keep, which proves that the call writes them
    // and does not just leave them alone.
    bool tieneIva = true;
    Currency conIva = D("5");
    EXPECT_EQ(t.ImporteLista(QStringLiteral("2"), clase, QStringLiteral("EX1"), tieneIva, conIva), D("110"));
    EXPECT_FALSE(tieneIva);
    EXPECT_EQ(conIva, D("0"));
}

// The dated offer needs two things: a document date within its days and an offer class in the
// settings.
TEST_F(Totales, OfertaFechadaSoloConClaseDeOferta) {
    // With "ClasePrecioOferta" at 0 the written rule sent the line to the cost column.
    {
        clsTotales t;
        int clase = 1;
        QString fecha = QStringLiteral("14/12/2026");
        EXPECT_EQ(t.ImporteLista(QStringLiteral("2"), clase, QStringLiteral("A1"), false, Currency{}, QStringLiteral("V"),
                                 21, fecha),
                  D("100"));
        EXPECT_EQ(clase, 1);
    }
    // The setting is read at creation, so a new object is needed after this line; the one in the
    // block above would not serve.
    Cfg("ClasePrecioOferta", "3");
    clsTotales t;
    int clase = 1;
    QString fecha = QStringLiteral("14/12/2026");
    // Class 3 holds 60.5 with VAT, and 60.5 / 1.21 = 50. The class variable then tells the caller
    // that the offer was used.
    EXPECT_EQ(t.ImporteLista(QStringLiteral("2"), clase, QStringLiteral("A1"), false, Currency{}, QStringLiteral("V"), 21,
                             fecha),
              D("50"));
    EXPECT_EQ(clase, 3);
    // Before the offer's first day: the class asked for.
    clase = 1;
    // The class was set back to 1 because the call before left it at 3; otherwise the offer price
    // would be asked for directly.
    fecha = QStringLiteral("30/11/2026");
    EXPECT_EQ(t.ImporteLista(QStringLiteral("2"), clase, QStringLiteral("A1"), false, Currency{}, QStringLiteral("V"), 21,
                             fecha),
              D("100"));
}

// The master's offer needs no date: a price in the offer class is enough.
TEST_F(Totales, OfertaDelMaestroMarcaLaLinea) {
    Cfg("ClasePrecioOferta", "3");
    clsTotales t;
    FlexGrid g(2, ColArt::Cantidad_Columnas);
    // ImporteLista receives the grid but no row number, so the current row must be set first; the
    // offer text goes there.
    g.SetRow(1);
    int clase = 1;
    EXPECT_EQ(t.ImporteLista(QString(), clase, QStringLiteral("A1"), false, Currency{}, QStringLiteral("V"), 21, QString(),
                             0, QStringLiteral("1"), QString(), Currency{}, false, &g),
              D("80"));
    EXPECT_EQ(clase, 3);
    EXPECT_EQ(g.TextMatrix(1, ColArt::PrecioOferta), QStringLiteral("Precio Oferta"));
    clase = 1;
    // EX1 has no price 3, so the class stays at 1. The text left by A1 on the same row must be
    // cleared too, or the line would still show as an offer.
    t.ImporteLista(QString(), clase, QStringLiteral("EX1"), false, Currency{}, QStringLiteral("V"), 21, QString(), 0,
                   QStringLiteral("1"), QString(), Currency{}, false, &g);
    EXPECT_EQ(clase, 1);
    EXPECT_EQ(g.TextMatrix(1, ColArt::PrecioOferta), QString());
}

// The price is converted when the article's currency differs from the document's: 10 x 1000 =
// 10000. The multi-currency flag is global and is set before the object is created.
TEST_F(Totales, PrecioEnMonedaExtranjera) {
    gUsaMultilesMonedas = true;
    clsTotales t;
    int clase = 1;
    QString fecha = QStringLiteral("14/12/2026");
    EXPECT_EQ(t.ImporteLista(QStringLiteral("1"), clase, QStringLiteral("USD1"), false, Currency{}, QStringLiteral("V"),
                             21, fecha),
              D("10000"));
    // A document in the foreign currency keeps the price as stored.
    clase = 1;
    EXPECT_EQ(t.ImporteLista(QStringLiteral("1"), clase, QStringLiteral("USD1"), false, Currency{}, QStringLiteral("V"),
                             21, fecha, 0, QStringLiteral("2")),
              D("10"));
    // No rate on that day: the price stays.
    clase = 1;
    fecha = QStringLiteral("01/01/2020");
    EXPECT_EQ(t.ImporteLista(QStringLiteral("1"), clase, QStringLiteral("USD1"), false, Currency{}, QStringLiteral("V"),
                             21, fecha),
              D("10"));
}

// Covers the ways a price can be missing. A dialog reply is queued before each call that is
// expected to show a box.
TEST_F(Totales, ArticuloFueraDeLaListaYMensajes) {
    clsTotales t;
    int clase = 1;
    guion->Responde(dlg::vbOK);
    // Not in list 1: the base list's price, with the master's VAT rule (none here).
    EXPECT_EQ(t.ImporteLista(QStringLiteral("1"), clase, QStringLiteral("EX1")), D("100"));
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral(
                                   "El Artículo informado no existe en la lista de precios especificada, se tomaran los "
                                   "precios de la lista base")});
    // With the last argument true, an article outside the list gives 0 in place of the base list's
    // price.
    EXPECT_EQ(t.ImporteLista(QStringLiteral("1"), clase, QStringLiteral("EX1"), false, Currency{}, QStringLiteral("V"), 0,
                             QString(), 0, QStringLiteral("1"), QString(), Currency{}, false, nullptr, true),
              D("0"));
    guion->Responde(dlg::vbOK);
    EXPECT_EQ(t.ImporteLista(QString(), clase, QStringLiteral("NOEXISTE")), D("0"));
    EXPECT_EQ(guion->textos().last(), QStringLiteral("El Artículo informado no existe!!!"));
    // Class 9 is refused when a caller asks for it, although the pack rule itself can return 9 or
    // 10 as the class used.
    int mala = 9;
    guion->Responde(dlg::vbOK);
    EXPECT_EQ(t.ImporteLista(QString(), mala, QStringLiteral("A1")), D("0"));
    EXPECT_EQ(guion->textos().last(),
              QStringLiteral("La Clase de Precio informada no es válida!!! (Debe ser de 1 a 8) y 0 para el costo"));
    EXPECT_EQ(guion->mostrados().last().titulo, QStringLiteral("Error de Carga!!!"));
    // A blank code returns at once, after filling the date.
    QString fecha;
    // The date is passed empty and comes back filled, even though no price was looked up.
    EXPECT_EQ(t.ImporteLista(QString(), clase, QStringLiteral("  "), false, Currency{}, QStringLiteral("V"), 0, fecha),
              D("0"));
    EXPECT_FALSE(fecha.isEmpty());
}

// Codes are data and not part of the statement. If the apostrophe closed the text, the OR could
// match a row of the lists and bring back a price; 0 means that no article was found.
TEST_F(Totales, CodigoConApostrofoNoCambiaLaSentencia) {
    clsTotales t;
    int clase = 1;
    guion->Responde(dlg::vbOK);
    EXPECT_EQ(t.ImporteLista(QStringLiteral("1' OR '1'='1"), clase, QStringLiteral("A1' --"), false, Currency{},
                             QStringLiteral("V"), 0, QString(), 0, QStringLiteral("1"), QString(), Currency{}, false,
                             nullptr, true),
              D("0"));
}

// ImporteMoneda returns the converted amount and also hands back the rate, its id and an error
// flag.
TEST_F(Totales, ImporteMonedaConCotizacionDelDia) {
    clsTotales t;
    bool error = false;
    // A rate of -1 on entry asks for the day's rate to be looked up. It is replaced by 1000, so
    // 2.5 becomes 2500.
    Currency cot = Currency::DesdeEntero(-1);
    long id = 0;
    QString fecha = QStringLiteral("14/12/2026");
    EXPECT_EQ(t.ImporteMoneda(D("2.5"), error, QStringLiteral("2"), cot, id, fecha), D("2500"));
    EXPECT_EQ(cot, D("1000"));
    EXPECT_EQ(id, 7);
    EXPECT_FALSE(error);
    // For currency 1 the amount is not converted, and the rate passed in is overwritten with 1,
    // whatever it was.
    Currency uno = D("77");
    EXPECT_EQ(t.ImporteMoneda(D("2.5"), error, QStringLiteral("1"), uno), D("2.5"));
    EXPECT_EQ(uno, D("1"));
    guion->Responde(dlg::vbOK);
    Currency sin = Currency::DesdeEntero(-1);
    QString otra = QStringLiteral("13/12/2026");
    // With no rate for the day the amount is 0 and not the unconverted 2.5, so callers must look
    // at the error flag. The id is cleared as well, or the 7 from the first call would remain.
    EXPECT_EQ(t.ImporteMoneda(D("2.5"), error, QStringLiteral("2"), sin, id, otra), D("0"));
    EXPECT_TRUE(error);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(guion->textos().last(), QStringLiteral("No se ha informado la cotización de DOLAR, para el dia 13/12/2026 "
                                                     "por favor carguelo y vuelvalo a intentar!!!"));
}

// Adds the three grids that a document is totalled from. Row 0 is the heading, so a grid with one
// row has no lines. The two article lines of 100 give a net of 200 and a total of 242 at 21 %, the
// base figures for the tests below.
class TotalesVentana : public Totales {
protected:
    FlexGrid tareas{1, ColTarea::Cantidad_Columnas};
    FlexGrid articulos{1, ColArt::Cantidad_Columnas};
    FlexGrid otros{1, ColOtro::Cantidad_Columnas};
    void SetUp() override {
        Totales::SetUp();
        // The hand-over alone, on the plain window.
        RegistraVentanaTotales([] { return std::make_unique<VentanaTotalesSustituta>(); });
        articulos.SetRows(3);
        for (int r = 1; r <= 2; ++r) {
            articulos.SetTextMatrix(r, ColArt::Codigo, QStringLiteral("A1"));
            articulos.SetTextMatrix(r, ColArt::PrecioSinIVA, QStringLiteral("100"));
            articulos.SetTextMatrix(r, ColArt::Importe, QStringLiteral("100"));
            articulos.SetTextMatrix(r, ColArt::Cantidad, QStringLiteral("1"));
            articulos.SetTextMatrix(r, ColArt::Total, QStringLiteral("100"));
        }
    }
};

// Follows a total from the grids to the status bar and the label.
TEST_F(TotalesVentana, ObtieneImporteYMuestraImporte) {
    clsTotales t;
    EXPECT_EQ(t.ObtieneImporte(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A")), D("242"));
    EXPECT_EQ(t.ObtieneImporteNeto(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A")), D("200"));
    EXPECT_EQ(t.mAlicIVA, QStringLiteral("21,00"));
    // The cells already agreed with each other, so no row had to be worked out again.
    EXPECT_EQ(t.FilasRecalculadas(), 0);
    // The quantity changes but the line total still reads 100. The next total must notice this and
    // rework that row alone: 100 + 200 = 300 net, 363 with VAT.
    articulos.SetTextMatrix(2, ColArt::Cantidad, QStringLiteral("2"));
    EXPECT_EQ(t.ObtieneImporte(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A")), D("363"));
    EXPECT_EQ(t.FilasRecalculadas(), 1);
    // Panels are numbered from 1. The captions matter: the captioned panels show a figure after
    // their name, and the total goes to the fourth, which has none.
    BarraEstadoPaneles barra;
    barra.AgregaPanel(QStringLiteral("M3"));
    barra.AgregaPanel(QStringLiteral("KG"));
    barra.AgregaPanel(QStringLiteral("NETO"));
    barra.AgregaPanel(QString());
    QLabel total;
    t.MuestraImporte(t.mTotal.ToString(), &barra, &total);
    EXPECT_EQ(barra.PanelEn(4)->text(), QStringLiteral("363,00"));
    EXPECT_EQ(barra.PanelEn(1)->text(), QStringLiteral("M3: 0,00"));
    EXPECT_EQ(barra.PanelEn(3)->text(), QStringLiteral("NETO: 0,00"));
    EXPECT_EQ(total.text(), QStringLiteral("363,00"));
    // With a fourth argument the amount goes to the third panel, and the fourth keeps its earlier
    // text. The label groups thousands with points; the panel does not.
    t.MuestraImporte(QStringLiteral("1234567.891"), &barra, &total, QStringLiteral("100"));
    EXPECT_EQ(barra.PanelEn(3)->text(), QStringLiteral("1234567,89"));
    EXPECT_EQ(barra.PanelEn(4)->text(), QStringLiteral("363,00"));
    EXPECT_EQ(total.text(), QStringLiteral("1.234.567,89"));
    QLabel solo;
    // The status bar may be null; the label is still written.
    t.MuestraImporte(QStringLiteral("5"), nullptr, &solo);
    EXPECT_EQ(solo.text(), QStringLiteral("5,00"));
}

// A walk over the lines asks for the document total at each line: it is worked out once, when the
// walk ends, from the lines as they are then, and shown where it was last to be shown.
TEST_F(TotalesVentana, UnRecorridoTotalizaUnaVezAlTerminar) {
    clsTotales t;
    EXPECT_EQ(t.ObtieneImporte(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A")), D("242"));
    // Checks below compare with this count, since the request just made has already totalled once.
    const int antes = t.Totalizaciones();
    BarraEstadoPaneles barra;
    barra.AgregaPanel(QString());
    QLabel total;
    total.setText(QStringLiteral("sin tocar"));
    {
        // While this object lives, requests for the total are noted and not worked out. Closing
        // it, or leaving its scope, does the work.
        clsTotales::TotalAlFinal unaVez(t);
        for (int r = 1; r <= 2; ++r) {
            articulos.SetTextMatrix(r, ColArt::Cantidad, QStringLiteral("3"));
            articulos.SetTextMatrix(r, ColArt::Total, QStringLiteral("300"));
            // The last total worked out stands until the walk ends; nothing is shown meanwhile.
            EXPECT_EQ(t.ObtieneImporte(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A")), D("242"));
            // The second round passes no label, yet the label must be written at the end, because
            // the first round asked for it.
            t.MuestraImporte(t.mTotal.ToString(), &barra, r == 1 ? &total : nullptr);
        }
        {
            // A nested walk must not total early: its Cierra returns false, and the work stays
            // with the outer one.
            clsTotales::TotalAlFinal anidado(t);
            EXPECT_FALSE(anidado.Cierra());
        }
        EXPECT_EQ(t.Totalizaciones(), antes);
        EXPECT_EQ(total.text(), QStringLiteral("sin tocar"));
        // The first Cierra does the work and says so. A second call, and the destructor after it,
        // must not total again, which the count below confirms.
        EXPECT_TRUE(unaVez.Cierra());
        EXPECT_FALSE(unaVez.Cierra());
    }
    EXPECT_EQ(t.Totalizaciones(), antes + 1);
    // Both lines are at 300 by now: 600 x 1.21 = 726. Working from the first round alone would
    // have given 484.
    EXPECT_EQ(t.mTotal, D("726"));
    EXPECT_EQ(barra.PanelEn(1)->text(), QStringLiteral("726,00"));
    EXPECT_EQ(total.text(), QStringLiteral("726,00"));
    // Closed, the total is worked out at each request again.
    articulos.SetTextMatrix(2, ColArt::Cantidad, QStringLiteral("1"));
    articulos.SetTextMatrix(2, ColArt::Total, QStringLiteral("100"));
    EXPECT_EQ(t.ObtieneImporte(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A")), D("484"));
    // A walk that asked for no total works none out, and one left by an error still does.
    {
        // With no request made inside the walk, closing has nothing to do and the count does not
        // move.
        clsTotales::TotalAlFinal nada(t);
        EXPECT_FALSE(nada.Cierra());
    }
    EXPECT_EQ(t.Totalizaciones(), antes + 2);
    try {
        // The exception leaves the scope without a call to Cierra, so the destructor has to do the
        // total: 200 x 1.21 = 242.
        clsTotales::TotalAlFinal cortado(t);
        articulos.SetTextMatrix(1, ColArt::Cantidad, QStringLiteral("1"));
        articulos.SetTextMatrix(1, ColArt::Total, QStringLiteral("100"));
        t.ObtieneImporte(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A"));
        throw std::runtime_error("corte");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(t.mTotal, D("242"));
    // A later walk shows only where it asks to: not on the label an earlier walk showed on.
    total.setText(QStringLiteral("sin tocar"));
    {
        clsTotales::TotalAlFinal otra(t);
        t.ObtieneImporte(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A"));
        t.MuestraImporte(t.mTotal.ToString(), &barra, nullptr);
    }
    EXPECT_EQ(total.text(), QStringLiteral("sin tocar"));
    EXPECT_EQ(barra.PanelEn(1)->text(), QStringLiteral("242,00"));
}

// Two separate rules on the same grids: sharing out the VAT perception and clearing the card
// surcharge.
TEST_F(TotalesVentana, PercepcionPorLineaYRecargoDeTarjeta) {
    clsTotales t;
    t.mPercepcionIVA = D("100");
    tareas.SetRows(2);
    tareas.SetTextMatrix(1, ColTarea::Total, QStringLiteral("10"));
    otros.SetRows(3);
    otros.SetTextMatrix(1, ColOtro::Importe, QStringLiteral("-5"));
    // The grids hold five lines below their headings, but the divisor is 3, since 100 / 3 =
    // 33.3333. Lines that do not qualify must not take a share.
    EXPECT_EQ(t.ImporteProporcionalPercep(&tareas, &articulos, &otros), D("33.3333"));
    t.mPercepcionIVA = D("0");
    EXPECT_EQ(t.ImporteProporcionalPercep(&tareas, &articulos, &otros), D("0"));
    otros.SetTextMatrix(1, ColOtro::Cuenta, QStringLiteral(" 43101 "));
    otros.SetTextMatrix(1, ColOtro::Detalle, QStringLiteral("RECARGO"));
    otros.SetTextMatrix(2, ColOtro::Cuenta, QStringLiteral("43102"));
    // The row for account 43101 is emptied and not removed, so the row count and the positions of
    // the others hold. The account matches despite the blanks around it, and 43102 is left alone.
    t.EliminaRecargoTjt(&otros);
    EXPECT_EQ(otros.Rows(), 3);
    EXPECT_EQ(otros.TextMatrix(1, ColOtro::Detalle), QString());
    EXPECT_EQ(otros.TextMatrix(1, ColOtro::Cuenta), QString());
    EXPECT_EQ(otros.TextMatrix(2, ColOtro::Cuenta), QStringLiteral("43102"));
}

// Full round trip: values go to the window, the user edits them, and accepting brings them back
// rounded.
TEST_F(TotalesVentana, VentanaAceptadaDevuelveLosValores) {
    gUsuarioLogeado = QStringLiteral("CAJERO");
    // A user without the discount right must find the discount box disabled.
    Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, V_DESCUENTOS) VALUES ('CAJERO', 'G', 0)"));
    clsTotales t;
    t.mDescuento = 12.345;
    bool deshabilitado = false;
    // The lambda stands in for the user and runs while Totalizar waits on the window, so the
    // locals it captures are still alive. The flag starts false, so the test also fails if the
    // window never opens.
    guion->RespondeModal([&](QDialog& d) {
        auto& w = dynamic_cast<VentanaTotalesSustituta&>(d);
        deshabilitado = !w.CampoHabilitado(QStringLiteral("PorcentDescuento"));
        EXPECT_EQ(w.pNetoGravado, D("200"));
        EXPECT_EQ(w.pImporteIVA, D("42"));
        EXPECT_EQ(w.pAlicIVA, QStringLiteral("21,00"));
        EXPECT_DOUBLE_EQ(w.pDescuento, 12.34);  // half to even
        w.pTotal = D("242.125");
        w.pImporteIVA = D("21.375");
        // With no payments loaded the window is let go after accepting, as the last check
        // confirms.
        w.pCargoMediosDePago = false;
        w.CajaCobrado()->setText(QStringLiteral("300"));
        return int(QDialog::Accepted);
    });
    t.Totalizar(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A"));
    EXPECT_TRUE(t.Aceptar);
    EXPECT_TRUE(deshabilitado);
    // With letter A, amounts come back to two decimals, ties to the even digit: 242.125 becomes
    // 242.12, while 21.375 becomes 21.38.
    EXPECT_EQ(t.mTotal, D("242.12"));
    EXPECT_EQ(t.mImporteIVA, D("21.38"));
    EXPECT_EQ(t.mTotalCobrado, D("300"));
    EXPECT_EQ(t.mTotalDescuentos, D("0"));
    EXPECT_FALSE(t.VentanaCargada());
}

// Letter B keeps 21.1235 at four decimals, where letter A would round to two. When payments were
// entered, the window stays loaded after accepting, since it still holds them.
TEST_F(TotalesVentana, LetraBConservaCuatroDecimalesYPagosMantienenLaVentana) {
    clsTotales t;
    guion->RespondeModal([&](QDialog& d) {
        auto& w = dynamic_cast<VentanaTotalesSustituta&>(d);
        w.pImporteIVA = D("21.1235");
        w.pCargoMediosDePago = true;
        return int(QDialog::Accepted);
    });
    t.Totalizar(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("b"));
    EXPECT_EQ(t.mImporteIVA, D("21.1235"));
    EXPECT_TRUE(t.mTienePagos);
    EXPECT_TRUE(t.VentanaCargada());
}

// The window's VAT is changed to 99 before it is rejected, and the object must still hold its own
// 7. The total was worked out before the window opened, so it stands at 242.
TEST_F(TotalesVentana, VentanaCanceladaNoLeeNada) {
    clsTotales t;
    t.mImporteIVA = D("7");
    guion->RespondeModal([](QDialog& d) {
        dynamic_cast<VentanaTotalesSustituta&>(d).pImporteIVA = D("99");
        return int(QDialog::Rejected);
    });
    t.Totalizar(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A"));
    EXPECT_FALSE(t.Aceptar);
    EXPECT_EQ(t.mImporteIVA, D("7"));
    EXPECT_EQ(t.mTotal, D("242"));  // the total before perceptions
    EXPECT_FALSE(t.VentanaCargada());
}

// Two ways to total without asking the user. No modal reply is scripted, and in both cases Aceptar
// ends true, so callers can go on as if the window had been accepted.
TEST_F(TotalesVentana, RecargoDeTarjetaYSinVentana) {
    clsTotales t;
    t.Totalizar(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A"), false, false, false, true,
                QStringLiteral("NOENVIADO"), QString(), false, QString(), QString(), false, QString(), QString(), true);
    EXPECT_TRUE(t.Aceptar);
    // When the final argument is true, the amount to charge is left in mTotalCobrarComanda.
    EXPECT_EQ(t.mTotalCobrarComanda, D("242"));
    EXPECT_TRUE(guion->mostrados().isEmpty());
    clsTotales s;
    // The ninth argument is false here: the total is still worked out, but no window is kept
    // loaded.
    s.Totalizar(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A"), false, false, false, false);
    EXPECT_TRUE(s.Aceptar);
    EXPECT_EQ(s.mTotal, D("242"));
    EXPECT_FALSE(s.VentanaCargada());
}

TEST_F(TotalesVentana, SinUsuarioNoHayDerechoDeDescuento) {
    // The written rule left the boxes as the window set them when the user was not found.
    gUsuarioLogeado = QStringLiteral("NADIE");
    clsTotales t;
    // Starts as true, the opposite of what is expected, so the test fails if the lambda does not
    // run.
    bool habilitado = true;
    guion->RespondeModal([&](QDialog& d) {
        habilitado = dynamic_cast<VentanaTotalesSustituta&>(d).CampoHabilitado(QStringLiteral("AlicIva"));
        return int(QDialog::Rejected);
    });
    t.Totalizar(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A"));
    EXPECT_FALSE(habilitado);
}

// Five totals with two perception codes must read the table twice, once for each code, and not ten
// times.
TEST_F(TotalesVentana, PercepcionesLeidasUnaVezPorCodigo) {
    Cfg("AGENTEDERETENCION", "SI");
    Cfg("AGENTEDERETENCIONGAN", "SI");
    Ejecuta(QStringLiteral("INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, DESCRIPCION, PERCEPCION, MINIMONOIMPONIBLE, "
                           "CIVA_EXCLUIR3) VALUES ('   1', 'IVA', 3, 0, '0')"));
    Ejecuta(QStringLiteral("INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, DESCRIPCION, PERCEPCION, MINIMONOIMPONIBLE, "
                           "CIVA_EXCLUIR3) VALUES ('   2', 'IIBB', 2, 0, '0')"));
    clsTotales t;
    for (int i = 0; i < 5; ++i)
        t.ObtieneImporte(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("2"),
                         QStringLiteral("1"));
    // On a net of 200: VAT 42, perception 3 % = 6 and 2 % = 4, so 200 + 42 + 6 + 4 = 252. A repeat
    // that added the perceptions again would go past this figure.
    EXPECT_EQ(t.mTotal, D("252"));
    EXPECT_EQ(t.mPorcentajeRetIVA, D("3"));
    EXPECT_EQ(t.LecturasPercepcion(), 2);
    EXPECT_EQ(t.ImporteProporcionalPercep(&tareas, &articulos, &otros), D("0"));
}

// A line worked out on the grid ends as the routine works out its cells alone, and only the
// cells it changed are written: one change each, carrying the text the cell had.
TEST_F(TotalesVentana, LineaDeArticulosEscribeSoloLasCeldasQueCambian) {
    clsTotales t;
    // The fixed seed makes each run use the same sequence, so a failing index can be repeated.
    std::mt19937 azar(5);
    const char* importes[] = {"100", "99,99", "0", "1234,5", "12,345", "121,00"};
    const char* cantidades[] = {"1", "2,5", "0", "10"};
    const char* tasas[] = {"", "21", "10,5", "0"};
    const char* descuentos[] = {"", "0", "5", "12,5"};
    const char* letras[] = {"A", "B", "C", " a "};
    const auto elige = [&](const auto& lista) { return QString::fromUtf8(lista[azar() % std::size(lista)]); };
    int escritas = 0, iguales = 0;
    for (int i = 0; i < 300; ++i) {
        const int r = 1 + int(azar() % 2);
        // Now and then the row is left as the last pass wrote it.
        if (azar() % 3 != 0) {
            articulos.SetTextMatrix(r, ColArt::PrecioSinIVA, elige(importes));
            articulos.SetTextMatrix(r, ColArt::Importe, elige(importes));
            articulos.SetTextMatrix(r, ColArt::Cantidad, elige(cantidades));
            articulos.SetTextMatrix(r, ColArt::TasaIVA, elige(tasas));
            articulos.SetTextMatrix(r, ColArt::PorcDto, elige(descuentos));
        }
        const QString letra = elige(letras);
        // These options must mirror what the object uses for its own lines; a new option has to be
        // copied here too, or the two results may part.
        precios::OpcionesLineaArticulo o;
        o.letra = letra;
        o.alicIVA = t.gAlicIVA;
        o.preciosFinales = t.mPreciosFinales;
        o.preciosFinalesNeto = t.mPreciosFinalesNeto;
        o.maderera = gMaderera;
        // Taken before the call, since it is both the input for the expected row and the source of
        // the old texts.
        const QVector<QString> antes = articulos.TextosFila(r);
        precios::Celdas esperado = antes;
        precios::TotalizaLineaArticulos(esperado, o);
        QList<QPair<int, QString>> cambios;
        // The handler writes to locals of this round, so it is disconnected before they go out of
        // scope. It also checks that no other row is touched.
        const auto conexion = QObject::connect(&articulos, &FlexGrid::CeldaCambiada,
                                               [&](qint64, int fila, int col, const QString& anterior) {
                                                   EXPECT_EQ(fila, r);
                                                   cambios.append({col, anterior});
                                               });
        // A copy, because the routine may rewrite the letter, as when "C" becomes "B".
        QString l = letra;
        t.TotalizaLineaArticulos(&articulos, r, l, QStringLiteral("A1"));
        QObject::disconnect(conexion);
        const QVector<QString> despues = articulos.TextosFila(r);
        ASSERT_EQ(despues, esperado) << i;
        QList<QPair<int, QString>> esperados;
        // The expected changes are listed from the first column to the last, so the comparison
        // also fixes the order of the writes, and a cell written twice would fail it.
        for (int col = 0; col < antes.size(); ++col)
            if (antes[col] != despues[col]) esperados.append({col, antes[col]});
        ASSERT_EQ(cambios, esperados) << i;
        (esperados.isEmpty() ? iguales : escritas) += 1;
    }
    // Both kinds of pass were met.
    EXPECT_GT(escritas, 0);
    EXPECT_GT(iguales, 0);
}

// A line worked out through the object changes the grid and, for articles, the letter: "C" becomes
// "B" and the price shown takes in the VAT, 100 x 1.21 = 121.
TEST_F(TotalesVentana, LineasEnLaGrilla) {
    clsTotales t;
    QString letra = QStringLiteral("C");
    t.TotalizaLineaArticulos(&articulos, 1, letra, QStringLiteral("A1"));
    EXPECT_EQ(letra, QStringLiteral("B"));
    EXPECT_EQ(articulos.TextMatrix(1, ColArt::Importe), QStringLiteral("121,00"));
    Ejecuta(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, EXENTO) VALUES ('   1', 'MANO DE OBRA', 1)"));
    tareas.SetRows(2);
    tareas.SetTextMatrix(1, ColTarea::Cantidad, QStringLiteral("2"));
    tareas.SetTextMatrix(1, ColTarea::ImporteSinIVA, QStringLiteral("100"));
    // The task is exempt in its table, so the flag is copied to the line and no VAT is added: 2 x
    // 100 = 200.
    t.TotalizaLineaTareas(&tareas, 1, QStringLiteral("B"), QStringLiteral("1"));
    EXPECT_EQ(tareas.TextMatrix(1, ColTarea::EsExento), QStringLiteral("1"));
    EXPECT_EQ(tareas.TextMatrix(1, ColTarea::Total), QStringLiteral("200,00"));
    // A task missing from the table: the error box, then Ignore goes on with the hours total.
    guion->Responde(dlg::vbIgnore);
    tareas.SetTextMatrix(1, ColTarea::Importe, QStringLiteral("50"));
    t.TotalizaLineaTareas(&tareas, 1, QStringLiteral("B"), QStringLiteral("99"));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados().first().titulo.contains(QStringLiteral("TotalizaLineaTareas")));
    // With no record to make it exempt, the line carries VAT: 2 x 100 x 1.21 = 242. The 50 typed
    // in the price cell has no part in it, as the total starts from the price without VAT.
    EXPECT_EQ(tareas.TextMatrix(1, ColTarea::Total), QStringLiteral("242,00"));
}

}  // namespace
