// The discount limits on a line of the article grid: the typed price against the list price,
// the seller's maximum, the approval at save time, the earlier discount proposed; and the
// due date read straight from the day table.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>

#include "access/BaseServidor.h"
#include "access/Sesion.h"
#include "dialogs/ApruebaSupervisor.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "entry/checks/Descuentos.h"
#include "entry/checks/Vencimiento.h"
#include "lines/FlexGrid.h"
#include "pricing/clsTotales.h"
#include "entry/validation/EncabezadoDeVentana.h"

namespace {

// Puts priced lines in the article grid of the base fixture and runs the discount checks on the
// current row. SetUp fixes a customer, a document number and limits of 10 %, and makes row 1
// current with its list price typed in. A test rewrites a row with Fila, sets the document's
// discounts, and calls Analiza, whose text is empty when the price is accepted. The checks also
// leave results in global limits and in the customer's state, so the tests compare or reset these
// between cases. Requests for approval are answered by a script and kept in pedidos.
class Descuentos_ : public EncabezadoDeVentana {
protected:
    void SetUp() override {
        EncabezadoDeVentana::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        e->FijaCaja(QStringLiteral("CONDICIONIVA"), QStringLiteral("   1"));
        e->FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
        e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
        e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("00000123"));
        e->FijaCaja(QStringLiteral("LETRA"), QStringLiteral("A"));
        gCondIvaEmpresa = 1;
        gCantidadDecimales = QStringLiteral("2");
        // The limits are globals that both the tests and the checks change, so each test starts
        // again from 10.
        gMaxDto = Currency::DesdeEntero(10);
        gMaxDtoProforma = Currency::DesdeEntero(10);
        Grilla().SetRows(3);
        Fila(1, "200", "200", "1");
        // The check is not given a row: it works on the grid's current one, so a test for another
        // line has to select it first.
        Grilla().SetRow(1);
        // On a clerk's login the supervisor who approves (ID 9) has his own login in the
        // supervisors' group, as the creation command makes it; the fixture drops it.
        if (ComoCajero()) {
            try {
                CreaRolUsuario(ServidorPostgres(), basePostgres, QStringLiteral("SUPERVISOR"), QStringLiteral("supervisor"),
                               GrupoEscritorio::Supervisores);
            } catch (const ExcepcionBD& e) {
                FAIL() << e.error.Description.toStdString();
            }
        }
    }
    // The document's discounts, as the totals hold them.
    void DescuentoDocumento(double global, double articulos = 0) {
        clsTotales& t = ventana->Totales();
        t.mDescuento = global;
        t.mDescuento2 = articulos;
        t.MPorcMDescuento1 = t.MPorcMDescuento2 = t.MPorcMDescuento3 = t.MPorcMDescuento4 = t.MPorcMDescuento5 = 0;
    }
    // The approval window, approved by the supervisor or refused; each request kept as
    // "TC|key".
    void Aprobacion(bool aprueba) {
        // The answer is captured by value because the window opens later, after this function has
        // returned. A new call replaces the scripted answer, as the approval test needs when it
        // goes from approving to refusing. The cast requires the modal window to be
        // frmClaveAutorizacion.
        guion->RespondeModal([this, aprueba](QDialog& d) {
            auto& w = static_cast<frmClaveAutorizacion&>(d);
            pedidos << w.TC + QLatin1Char('|') + w.idcomprobante;
            return aprueba ? ApruebaComoSupervisor(w) : int(QDialog::Rejected);
        });
    }
    // The key of the document being entered.
    void ClaveDelDocumento() {
        e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
        e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("00000123"));
        e->FijaCaja(QStringLiteral("LETRA"), QStringLiteral("A"));
    }
    QStringList pedidos;
    // A line: list price, typed price and quantity, in the article's own unit.
    void Fila(int fila, const char* lista, const char* precio, const char* cantidad, const char* dto = "") {
        FlexGrid& g = Grilla();
        g.SetTextMatrix(fila, 0, QStringLiteral("ART0001"));
        g.SetTextMatrix(fila, 5, QStringLiteral("UN"));
        g.SetTextMatrix(fila, 44, QStringLiteral("UN"));
        g.SetTextMatrix(fila, 8, QString::fromLatin1(cantidad));
        g.SetTextMatrix(fila, 14, QString::fromLatin1(dto));
        g.SetTextMatrix(fila, 20, QString::fromLatin1(precio));
        g.SetTextMatrix(fila, 81, QString::fromLatin1(lista));
    }
    // A refusal comes back as its text; an empty result means the price was accepted.
    QString Analiza() {
        QString m;
        AnalizaPrecioForzado(*e, m);
        return m;
    }
};

// The refusal as worded while the line is being entered. The one given at save time has no comma
// before the minimum price, so the two texts cannot share this helper.
QString TextoB(const char* m, const char* l, const char* p, const char* d, const char* n) {
    return QStringLiteral("Articulo: ART0001 No se puede ingresar un descuento mayor al ") + m + QStringLiteral(" %\r\nPrecio de Lista: ") +
           l + " precio ingresado: " + p + " dto calculado: " + d + "%, El precio no puede ser menor a: " + n;
}

TEST_F(Descuentos_, PrecioTipeadoContraElLimite) {
    struct Caso {
        const char* lista;
        const char* precio;
        const char* cantidad;
        const char* dtoLinea;
        double dtoDocumento;
        bool rechaza;
    };
    // The limit is 10 % throughout. A price of 179.94 against 200 is (200 - 179.94) / 200 = 10.03
    // % and is refused, while 179.96 passes through rounding.
    const QList<Caso> casos = {
        {"200", "200", "1", "", 0, false},       // the list price
        {"200", "179.96", "1", "", 0, false},    // 179.96 and 180 both read 180.0
        {"200", "179.94", "1", "", 0, true},
        {"200", "200", "1", "10.5", 0, true},    // the line's own discount counts
        {"200", "200.04", "1", "", 0, false},
        {"200", "199.95", "1", "", 0, false},    // within 0.1 of the list amount
        {"2000", "1799.9", "1", "", 0.0001, false},  // D = 10.005 rounds to 10.00
        {"2000", "1799.88", "1", "", 0.0001, true},
        {"0", "50", "1", "", 0, false},          // no list price
    };
    for (const Caso& c : casos) {
        Fila(1, c.lista, c.precio, c.cantidad, c.dtoLinea);
        DescuentoDocumento(c.dtoDocumento);
        // The pending code stays in the customer's state, so it is cleared; otherwise a refusal
        // would carry its 03 into the next accepted case.
        Estado().Cliente.CodPoliticaPendiente.clear();
        const QString m = Analiza();
        EXPECT_EQ(!m.isEmpty(), c.rechaza) << c.precio << " " << m.toStdString();
        EXPECT_EQ(Estado().Cliente.CodPoliticaPendiente, c.rechaza ? "03" : "") << c.precio;
    }
    Fila(1, "200", "179.94", "1");
    DescuentoDocumento(0);
    // The minimum price is the list price less the limit: 200 less 10 % is 180. The figures are
    // written with a decimal comma.
    EXPECT_EQ(Analiza(), TextoB(" 10", "200", "179,94", "10,03", "180"));
    Fila(1, "2000", "1799.88", "1");
    DescuentoDocumento(0.0001);
    EXPECT_EQ(Analiza(), TextoB(" 10", "2000", "1799,88", "10,006", "1800"));
}

TEST_F(Descuentos_, TiposLimitesYLetra) {
    // The same line, 10.03 % under its list price, serves all the cases, so only the type, the
    // destination, the VAT condition or the limit decides the result. A limit of 11 is already
    // enough to let it through.
    Fila(1, "200", "179.94", "1");
    struct Caso {
        const char* tipo;
        const char* textoTipo;
        const char* destino;
        const char* condIva;
        int maxDto;
        bool rechaza;
        bool masIva;
    };
    const QList<Caso> casos = {
        {"FC", "", "", "   1", 10, true, false},
        {"FC", "", "", "   6", 10, true, true},  // letter B
        {"NC", "", "", "   1", 10, false, false},
        {"PR", "", "", "   1", 10, false, false},
        {"FC", "Factura por Cuenta y Orden                              FC", "", "   1", 10, false, false},
        {"NP", "", "   2", "   1", 10, false, false},  // an order to another unit
        {"NP", "", "   1", "   1", 10, true, false},
        {"FC", "", "", "   1", 100, false, false},  // 100: no limit
        {"FC", "", "", "   1", 11, false, false},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.tipo)));
        // The entry of the text, where one is named.
        if (*c.textoTipo) ventana->Controles().CmbTC->setCurrentIndex(ventana->Controles().CmbTC->findText(QString::fromLatin1(c.textoTipo)));
        Estado().Cliente.UnegocioDestino = QString::fromLatin1(c.destino);
        e->FijaCaja(QStringLiteral("CONDICIONIVA"), QString::fromLatin1(c.condIva));
        gMaxDto = Currency::DesdeEntero(c.maxDto);
        const QString m = Analiza();
        EXPECT_EQ(!m.isEmpty(), c.rechaza) << c.tipo << c.condIva << c.maxDto;
        // The ending is expected only in the refused case with VAT condition 6; the one with
        // condition 1 must do without it.
        EXPECT_EQ(m.endsWith(QStringLiteral(" mas iva")), c.masIva) << c.tipo << c.condIva;
    }
}

TEST_F(Descuentos_, CoeficienteDeUnidadYProforma) {
    // A box of 12 priced per box: both prices per unit before the comparison.
    Fila(1, "2400", "2159.28", "1");
    // With an asterisk in column 33 the prices are divided by the coefficient: 2400 / 12 = 200 and
    // 2159.28 / 12 = 179.94, the same 10.03 % as in the plain case.
    Grilla().SetTextMatrix(1, 5, QStringLiteral("CJ"));
    Grilla().SetTextMatrix(1, 10, QStringLiteral("12"));
    Grilla().SetTextMatrix(1, 33, QStringLiteral("*"));
    EXPECT_EQ(Analiza(), TextoB(" 10", "200", "179,94", "10,03", "180"));
    // Multiplied otherwise.
    Fila(1, "10", "8.5", "1");
    // Writing the row again put the unit back to UN, so the box has to be set once more. With
    // column 33 empty the prices are multiplied: 10 by 2 is 20 and 8.5 by 2 is 17, a discount of
    // 15 % with a minimum of 18.
    Grilla().SetTextMatrix(1, 5, QStringLiteral("CJ"));
    Grilla().SetTextMatrix(1, 33, QString());
    Grilla().SetTextMatrix(1, 10, QStringLiteral("2"));
    EXPECT_EQ(Analiza(), TextoB(" 10", "20", "17", "15", "18"));

    // Proforma: its own limit, taken from the setting when not above 0.
    Ajuste(QStringLiteral("MaxDtoProforma"), QStringLiteral("20"));
    ASSERT_TRUE(Tipo(QStringLiteral("FP")));
    // A limit of zero makes the check read the setting and store the 20 it finds in the global.
    // The price of 170 is 15 % below 200, so it passes under 20 although the ordinary limit is 10.
    gMaxDtoProforma = Currency{};
    Fila(1, "200", "170", "1");
    EXPECT_EQ(Analiza(), QString());
    EXPECT_EQ(gMaxDtoProforma, Currency::DesdeEntero(20));
}

TEST_F(Descuentos_, MaximosDeClienteYVendedor) {
    Ajuste(QStringLiteral("MaxDto"), QStringLiteral("12"));
    struct Caso {
        int cliente, vendedor, maxAntes, maxQueda;
    };
    // The limit of 50 held before each case never survives, as the check sets it again. A customer
    // maximum of 8 stands, being below the setting of 12, while 15 is cut down to 12.
    const QList<Caso> casos = {
        {15, 10, 50, 10},  // the seller narrows a larger customer maximum
        {0, 10, 50, 12},   // no customer maximum: the seller's is not applied, the setting caps
        {8, 0, 50, 8},
        {15, 0, 50, 12},
    };
    for (const Caso& c : casos) {
        gDtoMaximoCliente = Currency::DesdeEntero(c.cliente);
        gDtoMaximoVendedor = Currency::DesdeEntero(c.vendedor);
        gMaxDto = Currency::DesdeEntero(c.maxAntes);
        // The text is dropped: this test is about the limit the check leaves behind.
        Analiza();
        EXPECT_EQ(gMaxDto, Currency::DesdeEntero(c.maxQueda)) << c.cliente << "/" << c.vendedor;
    }
}

TEST_F(Descuentos_, AprobacionAlGrabarCubreSoloSuLinea) {
    Ajuste(QStringLiteral("PideClave_Descuentos"), QStringLiteral("SI"));
    Ajuste(QStringLiteral("CONSTANTEAUTORIZACION"), kConstanteDePrueba);
    // The desk offers tickets (a fiscal printer).
    ImpresoraFiscal(true);
    // The list of types is built again after the printer is set, so that TK and TKFC can be
    // selected.
    ventana->Modos().ArmaListaTipos();
    // Approval is requested while the document is being revalidated, so the flag is set by hand to
    // stand for the save.
    Estado().Revalidando = true;
    Fila(1, "200", "179.94", "1");
    Fila(2, "200", "179.94", "1");
    for (const char* tipo : {"FC", "NP", "TK", "TKFC"}) {
        ASSERT_TRUE(Tipo(QString::fromLatin1(tipo)));
        ClaveDelDocumento();
        NuevoGuion();
        pedidos.clear();
        // An approval recorded for the previous type would otherwise remain in the customer's
        // state.
        Estado().Cliente.DtoAutorizado = false;
        Aprobacion(true);
        Grilla().SetRow(1);
        EXPECT_EQ(Analiza(), QString()) << tipo;
        // The key joins the point of sale, the number and the letter: 0001, 00000123 and A. One
        // request is expected for the line, under the type being entered.
        EXPECT_EQ(pedidos, QStringList{QString::fromLatin1(tipo) + "|000100000123A"}) << tipo;
        EXPECT_TRUE(Estado().Cliente.DtoAutorizado);
        EXPECT_EQ(Estado().Cliente.CodPoliticaPendiente, "");
        // The approved line passes again unasked; the next one is asked for.
        EXPECT_EQ(Analiza(), QString());
        // The second pass over the approved line must not open the window again, so the count
        // stays at 1.
        EXPECT_EQ(pedidos.size(), 1);
        Aprobacion(false);
        // Row 2 has the same prices as row 1, so a new request shows that the approval belongs to
        // the line and not to the price or the document.
        Grilla().SetRow(2);
        const QString m = Analiza();
        EXPECT_EQ(pedidos.size(), 2) << tipo;
        EXPECT_TRUE(m.contains(QStringLiteral("% El precio no puede ser menor a: 180"))) << tipo;
        // Once approval has been asked for and refused, no exception is left pending, unlike the
        // case below where it cannot be asked for.
        EXPECT_EQ(Estado().Cliente.CodPoliticaPendiente, "") << tipo;
    }
    // Without approval by setting: text A, the exception stays pending.
    Ajuste(QStringLiteral("PideClave_Descuentos"), QStringLiteral("NO"));
    ASSERT_TRUE(Tipo(QStringLiteral("FC")));
    ClaveDelDocumento();
    NuevoGuion();
    pedidos.clear();
    // The current row is still 2 from the loop. With the setting off the line is refused without
    // opening the window, and the code 03 stays pending.
    EXPECT_EQ(Analiza(), QStringLiteral("Articulo: ART0001 No se puede ingresar un descuento mayor al  10 %\r\nPrecio de Lista: 200 "
                                        "precio ingresado: 179,94 dto calculado: 10,03% El precio no puede ser menor a: 180"));
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_EQ(Estado().Cliente.CodPoliticaPendiente, "03");
    // The document's global discount counts at save time: a line at exactly the limit is refused.
    Fila(2, "200", "180", "1");
    // Discounts are added, not compounded: the line's 10 % and the document's 5 % give 15 %, where
    // taking one after the other would give 14.5 %.
    DescuentoDocumento(5);
    EXPECT_TRUE(Analiza().contains(QStringLiteral("dto calculado: 15%")));
    // So does the articles tab's discount.
    DescuentoDocumento(0, 5);
    EXPECT_TRUE(Analiza().contains(QStringLiteral("dto calculado: 15%")));
}

TEST_F(Descuentos_, MaximoDelVendedor) {
    Ajuste(QStringLiteral("MaxDto"), QStringLiteral("30"));
    Ajuste(QStringLiteral("MaxDtoProforma"), QStringLiteral("25"));
    struct Caso {
        const char* dto;  // nullptr: Null
        int cliente;
        bool revalidando;
        const char* tipo;
        int vendedorQueda, maxQueda, proformaQueda;
    };
    // Null leaves all three limits as they were. A seller's 5 under the customer's 20 lowers all
    // of them to 5, while 15 over the customer's 10 changes only the seller's own. With the flag
    // for revalidation on, 40 is cut to the setting of 30 for the ordinary limit, and the proforma
    // limit is cut to 25 only when the type is FP.
    const QList<Caso> casos = {
        {nullptr, 20, false, "FC", 7, 50, 60},
        {"5", 20, false, "FC", 5, 5, 5},
        {"15", 10, false, "FC", 15, 50, 60},
        {"0", 0, false, "FC", 0, 30, 60},
        {"40", 45, true, "FC", 40, 30, 40},
        {"40", 45, true, "FP", 40, 30, 25},
    };
    for (const Caso& c : casos) {
        gDtoMaximoVendedor = Currency::DesdeEntero(7);
        gDtoMaximoCliente = Currency::DesdeEntero(c.cliente);
        gMaxDto = Currency::DesdeEntero(50);
        gMaxDtoProforma = Currency::DesdeEntero(60);
        Estado().Revalidando = c.revalidando;
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.tipo)));
        Recordset rs;
        // A query on a constant gives a recordset with one row and the column the function reads,
        // so no seller has to be stored.
        QString sql = QStringLiteral("SELECT %1 AS DTO_MAXIMO").arg(c.dto ? c.dto : "NULL");
        gDB().AbrirRecordset(sql, rs, nullptr, 0, 1);
        validaDescVendedor(*e, rs);
        EXPECT_EQ(gDtoMaximoVendedor, Currency::DesdeEntero(c.vendedorQueda)) << (c.dto ? c.dto : "null");
        EXPECT_EQ(gMaxDto, Currency::DesdeEntero(c.maxQueda)) << (c.dto ? c.dto : "null");
        EXPECT_EQ(gMaxDtoProforma, Currency::DesdeEntero(c.proformaQueda)) << (c.dto ? c.dto : "null");
    }
}

TEST_F(Descuentos_, DescuentoAnteriorPropuesto) {
    // The customer had 4 % in October and 7.5 % in November: the latest is proposed.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA) VALUES ('FC', '009900000090A', 0, 'CLI00001', '2026-10-01 00:00:00')"));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, PORCDTO) VALUES ('FC', '009900000090A', 0, 'ART0001', 4)"));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA) VALUES ('NP', '009900000095X', 0, 'CLI00001', '2026-11-15 00:00:00')"));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, PORCDTO) VALUES ('NP', '009900000095X', 0, 'ART0001', 7.5)"));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, PORCDTO) VALUES ('NP', '009900000095X', 0, 'ART0002', 0)"));
    // Both documents count although one is an FC and the other an NP: the later date decides, so
    // 7.5 is proposed and not 4.
    EXPECT_DOUBLE_EQ(validaDescuentoArticulo(*e, QStringLiteral("ART0001")), 7.5);
    EXPECT_DOUBLE_EQ(validaDescuentoArticulo(*e, QStringLiteral("ART0002")), 0);
    // The quote must not break the query. The percent sign and the underscore would match CLI00001
    // if the account were compared as a pattern, so a result of 0 shows that it is compared
    // literally.
    for (const char* cuenta : {"O'Brien", "CLI%", "CLI0000_"}) {
        e->FijaCaja(QStringLiteral("CUENTA"), QString::fromLatin1(cuenta));
        EXPECT_DOUBLE_EQ(validaDescuentoArticulo(*e, QStringLiteral("ART0001")), 0) << cuenta;
    }
    e->FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    // The cell starts blank, so the checks below can tell a discount that was written from one
    // that was left alone.
    Grilla().SetTextMatrix(1, 14, QString());
    establecerDescuento(*e, QStringLiteral("ART0001"));
    EXPECT_EQ(Grilla().TextMatrix(1, 14), "");  // per-article discounts off
    Estado().Cliente.DescuentoPorArticulo = true;
    // The discount found for this article is 0, and nothing is written for it, not even a zero.
    establecerDescuento(*e, QStringLiteral("ART0002"));
    EXPECT_EQ(Grilla().TextMatrix(1, 14), "");
    establecerDescuento(*e, QStringLiteral("ART0001"));
    EXPECT_EQ(Grilla().TextMatrix(1, 14), "7,5");
    EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(Descuentos_, VencimientoDirecto) {
    struct Caso {
        const char* fecha;
        int dias;
        const char* condicion;
        const char* vence;
    };
    // With 999 days and condition 11 the due date depends on the day of the month: the 15th gives
    // 10/4 and the 16th gives 25/4. These results carry no leading zeros. Blanks before the
    // condition code are accepted, and a text that is no date comes back unchanged.
    const QList<Caso> casos = {
        {"14/12/2026", 0, "1", "14/12/2026"},   {"14/12/2026", 999, "1", "14/12/2026"},  // no day table
        {"15/03/2025", 999, "11", "10/4/2025"}, {"16/03/2025", 999, "  11", "25/4/2025"},
        {"no es fecha", 30, "1", "no es fecha"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ObtieneVencimiento(QString::fromLatin1(c.fecha), c.dias, QString::fromLatin1(c.condicion)),
                  QString::fromLatin1(c.vence))
            << c.fecha << c.condicion;
    // A day above every band, and a day table that cannot be read: the document date.
    Ejecuta(QStringLiteral("DELETE FROM V_TA_CPRA_VTADIAS WHERE HASTA = 31"));
    // Without the band that ends at 31, day 16 falls in none of those left, and the document date
    // is returned.
    EXPECT_EQ(ObtieneVencimiento(QStringLiteral("16/03/2025"), 999, QStringLiteral("11")), "16/03/2025");
    Ejecuta(QStringLiteral("DROP TABLE V_TA_CPRA_VTADIAS"));
    // Reading the dropped table raises error boxes, so answers are queued beforehand to let the
    // call come back.
    for (int i = 0; i < 4; ++i) guion->Responde(dlg::vbAbort);
    EXPECT_EQ(ObtieneVencimiento(QStringLiteral("15/03/2025"), 999, QStringLiteral("11")), "15/03/2025");

    PoneFechaFiscal(*e);
    // The date box is left with only its separators and is disabled, so the operator cannot type a
    // date in it.
    EXPECT_EQ(e->TextoCaja(QStringLiteral("FECHA")), "//");
    EXPECT_FALSE(e->Caja(QStringLiteral("FECHA"))->Enabled());
}

}  // namespace
