// The cost-centre distribution of one ledger line on a bare grid, without its window: what a
// load proposes, each cell's check, when the user must confirm, the totals check and the
// statements of the accepted lines.
#include <QAbstractItemModelTester>
#include <cstring>
#include <tuple>
#include <vector>

#include "access/Sesion.h"
#include "ledger/BaseContable.h"
#include "ledger/costcentres/DistribucionCCosto.h"
#include "ledger/costcentres/GrillaCCosto.h"
#include "routines/ModFormatos.h"

namespace {

// Runs a DistribucionCCosto over a GrillaCCosto through tables of named cases, with a new grid and
// object for each case so that no rows carry over. Lines enter either through a load (CargaLinea,
// CargaTabla) or through Lineas, which empties the grid and adds them as plain text. Results are
// then read back from the cells, from the returned message or from the SQL text. Total lives in
// the object and not in the grid, so it survives the emptying and must be set before the totals
// are checked. The amounts are easy to follow because most cases share a out of 1000, where 1 % is
// 10.
const Currency MilPesos = Currency::DesdeEntero(1000);
using D = DistribucionCCosto;

// Both helpers are static and keep nothing: each test owns its grid and its distribution, and the
// grid is declared first because the distribution refers to it.
class DistribucionCCosto_ : public BaseCentrosCosto {
protected:
    static QStringList Columna(const GrillaCCosto& g, int col) {
        QStringList r;
        // Row 0 holds the headings, so the lines start at 1; a grid with headings alone gives an
        // empty list.
        for (int i = 1; i < g.Rows(); ++i) r << g.TextMatrix(i, col);
        return r;
    }
    // Lines typed straight into the grid: code, percentage, amount.
    static void Lineas(D& d, const std::vector<std::tuple<const char*, const char*, const char*>>& lineas) {
        // Drops whatever a previous load left, so row 1 is the first line typed here. The object's
        // Total is kept.
        d.Inicializa();
        for (const auto& [codigo, porcentaje, importe] : lineas)
            d.AgregaLinea(QString(), QString::fromUtf8(codigo), QString::fromUtf8(porcentaje), QString::fromUtf8(importe));
    }
};

// Shows which source wins. A previous distribution replaces the account's table, as A2 alone comes
// back for 5.2.01, and a table asked for by code does too: D002 gives A1 and A2 instead of V1 and
// V2.
TEST_F(DistribucionCCosto_, CargaDeCadaFuente) {
    CuentasSinCentros();
    // A piece that is not a cost-centre row gives no line.
    const QString previo = DistribucionAnterior() + QStringLiteral("no es una fila\r\n");
    struct Caso {
        const char* nombre;
        const char* cuenta;
        const char* dist;
        QString previo;
        // These two differ from having rows: 6.1.02 uses centres but has none listed, so both are
        // true over an empty grid that is filled by hand. A blank or centreless account gives
        // false for both.
        bool hayLinea, hayCCostos;
        QStringList codigos, descripciones, porcentajes, importes;
        // Expected start of the chosen table's entry; nullptr leaves it unchecked.
        const char* entrada;
    } casos[] = {
        {"tabla de la cuenta", "5.2.01", "", {}, true, true, {"V1", "V2"}, {}, {"30,00", "70,00"}, {"300,00", "700,00"},
         "D001    - COSTO MERCADERIA - MOSTRADOR Y REPARTO"},
        {"tabla pedida", "5.2.01", "D002", {}, true, true, {"A1", "A2"}, {"CONTADURIA", "RECURSOS HUMANOS"}, {"50,00", "50,00"},
         {"500,00", "500,00"}, nullptr},
        {"centros propios", "5.2.02", "", {}, true, true, {"V1", "V2"}, {}, {"30,00", "70,00"}, {"300,00", "700,00"}, ""},
        {"distribucion anterior: solo sus filas", "5.2.01", "", previo, true, true, {"A2"}, {"RECURSOS HUMANOS"}, {"25,00"},
         {"250,00"}, ""},
        {"usa centros sin filas: a mano", "6.1.02", "", {}, true, true, {}, {}, {}, {}, ""},
        {"sin centros", "6.1.03", "", {}, false, false, {}, {}, {}, {}, ""},
        {"cuenta en blanco", "  ", "", {}, false, false, {}, {}, {}, {}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        GrillaCCosto g;
        // Attached before the load so that it sees the rows being inserted; Fatal aborts the run
        // at the first breach of the Qt model contract.
        QAbstractItemModelTester probador(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
        D d(g);
        const D::Carga carga = d.CargaLinea(QString::fromUtf8(c.cuenta), MilPesos, QString::fromUtf8(c.dist), c.previo);
        EXPECT_EQ(carga.hayLinea, c.hayLinea);
        EXPECT_EQ(carga.hayCCostos, c.hayCCostos);
        EXPECT_EQ(Columna(g, D::kColCodigo), c.codigos);
        // An empty list here means the descriptions are not compared, unlike the other columns,
        // where empty means no lines.
        if (!c.descripciones.isEmpty()) EXPECT_EQ(Columna(g, D::kColDescripcion), c.descripciones);
        EXPECT_EQ(Columna(g, D::kColPorcentaje), c.porcentajes);
        EXPECT_EQ(Columna(g, D::kColImporte), c.importes);
        // Compares only as many characters as the expected text has, so the entry may go on after
        // it.
        if (c.entrada) EXPECT_EQ(carga.entradaTabla.left(int(strlen(c.entrada))), QString::fromUtf8(c.entrada));
        // Total is taken from the call even when the account has no centres or is blank.
        EXPECT_EQ(d.Total, MilPesos);
        if (c.hayLinea) EXPECT_EQ(g.TextMatrix(0, D::kColPorcentaje), QStringLiteral("Porcentaje"));
    }
}

TEST_F(DistribucionCCosto_, TablaElegida) {
    GrillaCCosto g;
    D d(g);
    // Set by hand because CargaTabla receives only the table's code and works its amounts out of
    // Total: half of 333.34 is 166,67.
    d.Total = *Currency::DesdeTexto(QStringLiteral("333.34"));
    d.CargaTabla(QStringLiteral("D002"));
    EXPECT_EQ(Columna(g, D::kColPorcentaje), (QStringList{"50", "50"}));  // as stored
    EXPECT_EQ(Columna(g, D::kColImporte), (QStringList{"166,67", "166,67"}));
    EXPECT_EQ(Columna(g, D::kColLinea), (QStringList{"1", "2"}));
    // An unknown code still clears the two lines loaded before, leaving just the headings.
    d.CargaTabla(QStringLiteral("NADA"));
    EXPECT_EQ(g.Rows(), 1);
}

// Percentage and amount are tied through Total, so accepting one rewrites the other: 12,5 % of
// 1000 writes 125,00, and an amount of 250 writes 25,00. Accepting a centre writes its description
// instead.
TEST_F(DistribucionCCosto_, ReglasDeLaCelda) {
    struct Caso {
        const char* nombre;
        // Rows 1 and 2 hold V1 with 30 % and V2 with 70 %; row 3 is blank, and row 0 is the
        // headings.
        int fila;
        const char* campo;
        // The limits themselves are accepted: 100 passes and 100,01 does not; an amount of 1000
        // equals the total and passes, while 1000,0001 is refused.
        const char* valor;
        const char* mensaje;     // empty: accepted
        const char* queda;       // the text the cell keeps when accepted
        int otraColumna;         // the column the rule writes, -1 none
        const char* otroTexto;
    } casos[] = {
        {"porcentaje", 1, "Porcentaje", " 25 ", "", "25,00", D::kColImporte, "250,00"},
        {"porcentaje con decimales", 1, "porcentaje", "12,5", "", "12,50", D::kColImporte, "125,00"},
        {"porcentaje vacio con codigo", 1, "Porcentaje", "", "Debe ingresar un porcentaje!!!", "", -1, ""},
        {"porcentaje vacio sin codigo", 3, "Porcentaje", "", "", "", -1, ""},
        {"porcentaje no numerico", 1, "Porcentaje", "abc", "Debe ingresar un valor numérico!!!", "", -1, ""},
        {"porcentaje mayor a 100", 1, "Porcentaje", "100,01", "El porcentaje debe ser un valor entre 0 y 100!!!", "", -1, ""},
        {"porcentaje negativo", 1, "Porcentaje", "-1", "El porcentaje debe ser un valor entre 0 y 100!!!", "", -1, ""},
        {"porcentaje 100 justo", 1, "Porcentaje", "100", "", "100,00", D::kColImporte, "1000,00"},
        {"importe", 2, "Importe", "250", "", "250,00", D::kColPorcentaje, "25,00"},
        {"importe vacio con codigo", 1, "Importe", "", "Debe ingresar un importe!!!", "", -1, ""},
        {"importe no numerico", 1, "Importe", "x1", "Debe ingresar un valor numérico!!!", "", -1, ""},
        {"importe negativo", 1, "Importe", "-5", "Debe ingresar un valor positivo!!!", "", -1, ""},
        {"importe mayor al total", 1, "Importe", "1000,0001", "El importe no puede ser mayor al importe total!!!", "", -1, ""},
        {"importe igual al total", 1, "Importe", "1000", "", "1000,00", D::kColPorcentaje, "100,00"},
        {"centro", 1, "CCosto", "a1", "", "a1", D::kColDescripcion, "CONTADURIA"},
        {"centro vacio con importe", 1, "CCosto", "", "Debe ingresar un Centro de Costo.", "", -1, ""},
        {"centro vacio sin importe", 3, "CCosto", "", "", "", -1, ""},
        {"centro inexistente", 1, "CCosto", "ZZ", "El Centro de Costo ingresado es inexistente.", "", -1, ""},
        {"centro titulo", 1, "CCosto", "V", "El centro de Costos es Titulo, seleccione otro!", "", -1, ""},
        {"centro repetido", 1, "CCosto", "v2", "El Centro de Costo se repite en la línea 2", "", -1, ""},
        {"la fila de titulos no se valida", 0, "Porcentaje", "abc", "", "abc", -1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        GrillaCCosto g;
        D d(g);
        d.CargaLinea(QStringLiteral("5.2.01"), MilPesos, QString(), QString());
        // A line with no code, percentage or amount, needed by the cases where an empty cell is
        // accepted because the rest of the line is empty too.
        d.AgregaLinea(QStringLiteral("3"), QString(), QString(), QString());
        // The repeated-centre message quotes a line number, so the loaded rows are numbered here.
        // Typing v2 in row 1 clashes with V2 in row 2 whatever the letter case.
        g.SetTextMatrix(1, D::kColLinea, QStringLiteral("1"));
        g.SetTextMatrix(2, D::kColLinea, QStringLiteral("2"));
        QString valor = QString::fromUtf8(c.valor);
        // Starts as true so that the check below proves ValidaCelda clears it, on refusals as
        // well.
        bool divisionPorCero = true;
        EXPECT_EQ(d.ValidaCelda(c.fila, QString::fromLatin1(c.campo), valor, &divisionPorCero), QString::fromUtf8(c.mensaje));
        EXPECT_FALSE(divisionPorCero);
        // The text is passed by reference and comes back formatted, as " 25 " becomes 25,00. After
        // a refusal its content is not checked.
        if (*c.mensaje == '\0') EXPECT_EQ(valor, QString::fromUtf8(c.queda));
        if (c.otraColumna >= 0) EXPECT_EQ(g.TextMatrix(c.fila, c.otraColumna), QString::fromUtf8(c.otroTexto));
    }
    // An amount against a zero total cannot give its percentage.
    GrillaCCosto g;
    D d(g);
    // With a zero total, an amount of 0 is not above the total, so it gets past that limit and
    // reaches the division that yields the percentage.
    d.CargaLinea(QStringLiteral("5.2.01"), Currency{}, QString(), QString());
    QString cero = QStringLiteral("0");
    // Starts as false, the reverse of the loop above, so that only the call can raise it.
    bool divisionPorCero = false;
    EXPECT_FALSE(d.ValidaCelda(1, QStringLiteral("Importe"), cero, &divisionPorCero).isEmpty());
    EXPECT_TRUE(divisionPorCero);
    EXPECT_EQ(g.TextMatrix(1, D::kColPorcentaje), QStringLiteral("30,00"));  // untouched
}

// The account's own table settles the question for some accounts. For 5.2.02, which has its own
// centres, silence needs valid codes, amounts that match the total and percentages that, each
// rounded to a whole number, add up to 100: 33.33, 33.33 and 33.34 give 99 and ask, while 50.4 and
// 49.6 give 50 and 50 and do not.
TEST_F(DistribucionCCosto_, CuandoPideConfirmacion) {
    CuentasDeConfirmacion();
    struct Caso {
        const char* nombre;
        const char* cuenta;
        std::vector<std::tuple<const char*, const char*, const char*>> lineas;
        // What the callback answers when PideConfirmacion asks whether the codes are valid.
        bool codigosValidos;
        bool pregunta;
        // First line's percentage after the call, which can change it: 150 is cut to 100.
        const char* porcentajeFinal;
    } casos[] = {
        {"la tabla dice que no", "6.2.01", {{"A1", "10", "100"}}, true, false, "10"},
        {"la tabla dice que si", "5.2.01", {{"V1", "30", "300"}, {"V2", "70", "700"}}, true, true, "30"},
        {"propia que no pregunta, completa", "5.2.02", {{"V1", "30", "300"}, {"V2", "70", "700"}}, true, false, "30"},
        {"propia, tercios que redondeados no suman 100", "5.2.02",
         {{"V1", "33.33", "333.3"}, {"V2", "33.33", "333.3"}, {"A1", "33.34", "333.4"}}, true, true, "33.33"},
        {"propia, 50,4 y 49,6 redondeados suman 100", "5.2.02", {{"V1", "50.4", "504"}, {"V2", "49.6", "496"}}, true, false, "50.4"},
        {"propia, mas de 100 queda en 100", "5.2.02", {{"V1", "150", "1500"}}, true, true, "100"},
        {"propia, sin codigo no cuenta", "5.2.02", {{"", "100", "1000"}}, true, true, "100"},
        {"propia, un codigo invalido", "5.2.02", {{"V1", "30", "300"}, {"V2", "70", "700"}}, false, true, "30"},
        {"propia, importes fuera de los limites", "5.2.02", {{"V1", "30", "300"}, {"V2", "70", "600"}}, true, true, "30"},
        {"propia con bandera nula", "6.2.02", {{"A1", "100", "1000"}}, true, true, "100"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        GrillaCCosto g;
        D d(g);
        // Loaded first for the account's confirmation settings and the total; the next line then
        // replaces the proposed rows with the case's own.
        d.CargaLinea(QString::fromUtf8(c.cuenta), MilPesos, QString(), QString());
        Lineas(d, c.lineas);
        int llamadas = 0;
        EXPECT_EQ(d.PideConfirmacion([&] {
            ++llamadas;
            return c.codigosValidos;
        }),
                  c.pregunta);
        // The callback may be skipped when the answer is already settled, but it must not run
        // twice.
        EXPECT_LE(llamadas, 1);
        EXPECT_EQ(g.TextMatrix(1, D::kColPorcentaje), QString::fromUtf8(c.porcentajeFinal));
    }
}

TEST_F(DistribucionCCosto_, LimitesDeLosTotales) {
    struct Caso {
        const char* nombre;
        const char* total;
        std::vector<std::tuple<const char*, const char*, const char*>> lineas;
        bool valido;
        const char* porcentaje;
        const char* importe;
    } casos[] = {
        {"justo", "1000", {{"V1", "30", "300"}, {"V2", "70", "700"}}, true, "100", "1000"},
        {"importes a menos de medio", "1000", {{"V1", "30", "300"}, {"V2", "69.99", "699.51"}}, true, "99.99", "999.51"},
        {"medio de diferencia", "1000", {{"V1", "30", "300"}, {"V2", "70", "699.50"}}, false, "100", "999.5"},
        {"el total se lee en los decimales mostrados", "1000.004", {{"V1", "100", "1000"}}, true, "100", "1000"},
        {"vacia con total chico", "0.4", {}, true, "0", "0"},
        {"vacia con total de uno", "1", {}, false, "0", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        GrillaCCosto g;
        D d(g);
        d.Total = *Currency::DesdeTexto(QString::fromUtf8(c.total));
        Lineas(d, c.lineas);
        Currency porc, importe;
        // Both sums are handed back through the arguments even when the result is false, so the
        // caller can show them in the message.
        EXPECT_EQ(d.Validato(porc, importe), c.valido);
        EXPECT_EQ(porc, *Currency::DesdeTexto(QString::fromUtf8(c.porcentaje)));
        EXPECT_EQ(importe, *Currency::DesdeTexto(QString::fromUtf8(c.importe)));
    }
    GrillaCCosto g;
    D d(g);
    d.Total = MilPesos;
    const QString nl = QStringLiteral("\r\n");
    // The whole text is compared, so line breaks, indents and number formats count; 999.5 is shown
    // as 999,50.
    EXPECT_EQ(d.MensajeFueraDeLimites(Currency::DesdeEntero(100), *Currency::DesdeTexto(QStringLiteral("999.5"))),
              QStringLiteral("LOS DATOS ESTÁN FUERA DE LOS LÍMITES ESPERADOS!!!") + nl + nl + QStringLiteral("Valores esperados:") + nl +
                  QStringLiteral("    Porcentaje = 100.000") + nl + QStringLiteral("    Importe = 1000,00") + nl +
                  QStringLiteral("Valores resultantes:") + nl + QStringLiteral("    Porcentaje = 100,00") + nl +
                  QStringLiteral("    Importe = 999,50") + nl + nl + QStringLiteral("Por favor corrija los datos y vuelva a intentarlo."));
}

TEST_F(DistribucionCCosto_, SentenciasDeLasLineas) {
    GrillaCCosto g;
    D d(g);
    d.Cuenta = QStringLiteral("5.2.01");
    d.Total = MilPesos;
    // Only two of the four lines produce a statement: the second has no code and the third has
    // zero percentage and amount.
    Lineas(d, {{"V1", "30,00", "300,00"}, {"", "10", "100"}, {"V2", "0", "0"}, {"A1", "70", "700"}});
    // The counter is global and other code may have moved it, so it is zeroed before counting.
    const short antes = gSecuenciaCCosto = 0;
    const QString s = d.Sentencias(QStringLiteral("2026"), QStringLiteral("@@@@9999"), QStringLiteral("D"), QStringLiteral("STK"),
                                   QStringLiteral("1"), QStringLiteral("14/07/2026"), QStringLiteral(" 3 "));
    const QStringList filas = s.split(QStringLiteral("\r\n"));
    // ASSERT and not EXPECT, because the lines below index into the list. Two closing CR LF split
    // the text into three pieces, the last one empty.
    ASSERT_EQ(filas.size(), 3);  // two statements, each closed by CR LF
    EXPECT_TRUE(filas[2].isEmpty());
    // The arguments are normalised on the way: currency 1 is padded to four characters, the month
    // 7 comes from the date, " 3 " loses its blanks, and 30,00 becomes the plain number 30. The
    // entry number goes in without quotes.
    EXPECT_EQ(filas[0], QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO,[NUMERO ASIENTO],[DEBE-HABER],Tipo_Reg,Moneda,Fecha,"
                                       "MES_OPERATIVO,CUENTA,SECUENCIA,CCosto,Porcentaje,Importe) VALUES ('2026',@@@@9999,'D','STK',"
                                       "'   1','14/07/2026',7,'5.2.01',3,'V1',30,300)"));
    EXPECT_TRUE(filas[1].contains(QStringLiteral(",'A1',70,700)"))) << filas[1].toStdString();
    // The counter moves once per statement written, not once per grid line.
    EXPECT_EQ(gSecuenciaCCosto, antes + 2);
    // Outside text never reaches the statement as SQL.
    d.Cuenta = QStringLiteral("5.2.01'); DELETE FROM MV_ASIENTOS; --");
    // The quote inside the account is doubled, so the rest stays part of the literal.
    EXPECT_TRUE(d.Sentencias("2026", "1", "D", "STK", "1", "14/07/2026", "1").contains(QStringLiteral("'5.2.01''); DELETE")));
    // An unquoted entry number cannot be escaped, so one that is not a plain number or marker
    // throws, as does a text that is not a date.
    for (const auto& [asiento, fecha] : {std::pair{"1 OR 1=1", "14/07/2026"}, std::pair{"1", "no es fecha"}})
        EXPECT_THROW(d.Sentencias("2026", asiento, "D", "STK", "1", fecha, "1"), ExcepcionBD) << asiento << fecha;
}

}  // namespace
