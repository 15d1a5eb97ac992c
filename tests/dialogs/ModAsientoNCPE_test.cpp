// The pending supplier credit note's rules without the window: totals, difference, colour and
// save permission from the line texts; the debit/credit key guard; the balancing amount of
// line 12; and the statement list, its texts matched with the statement corpus.
#include <gtest/gtest.h>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/CorpusSql.h"
#include "dialogs/ModAsientoNCPE.h"
#include "entry/save/Documento.h"

namespace {

using ncpe::Linea;
using ncpe::Lineas;

// Checks the rules of the ncpe namespace as plain functions over line texts, with no dialog built.
// Con and Ejemplo prepare the lines and the whole entry; CalculaSaldo and HaberBalanceo work on
// the amounts, and SentenciasAsiento turns an entry into SQL texts, which are compared with the
// corpus or sorted by kind and never executed here. The base is needed for the session: amounts
// are rounded to gCantidadDecimales, which SetUp puts back to 2 before each test.
class ReglasNCPE : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gCantidadDecimales = QStringLiteral("2");
    }
    // The corpus statement under the comment that starts so.
    static QString DelCorpus(const QString& comentario) {
        for (const EntradaCorpus& e : LeeCorpus())
            if (e.archivo == u"19.sql" && e.comentario.startsWith(QStringLiteral("-- ") + comentario)) return e.texto;
        // ADD_FAILURE and not FAIL, which can't be used in a function that returns a value. The
        // empty text returned then makes the caller's comparison fail too.
        ADD_FAILURE() << "sin entrada: " << comentario.toStdString();
        return QString();
    }
};

Lineas Con(std::initializer_list<std::pair<int, Linea>> lineas) {
    Lineas r;
    for (const auto& [n, l] : lineas) r[n - 1] = l;
    return r;
}

// Each line is account, debit, credit. 1210 against 1000 gives 210,00 and sign 1, and can't be
// saved. Sign and permission follow the rounded amounts: 1000,004 counts as 1000,00 and balances
// 1000. A line whose account is blank is left out, so its 50 doesn't upset 100 against 100. No
// lines at all count as balanced.
TEST_F(ReglasNCPE, TotalesDiferenciaColorYPermiso) {
    struct Caso {
        const char* nombre;
        const char* decimales;
        Lineas lineas;
        const char *debe, *haber, *dif;
        int signo;
        bool grabar;
    };
    const std::vector<Caso> casos = {
        {"nota preparada", "2", Con({{1, {"PRO00001", "1210", ""}}, {2, {"1.4.01", "", "1000"}}}), "1210,00", "1000,00",
         "210,00", 1, false},
        {"creditos mayores", "2", Con({{1, {"A", "300", ""}}, {2, {"B", "", "500"}}}), "300,00", "500,00", "-200,00", -1, false},
        {"iguales redondeados", "2", Con({{1, {"A", "1000,004", ""}}, {2, {"B", "", "1000"}}}), "1000,00", "1000,00", "0,00",
         0, true},
        {"importe sin cuenta no cuenta", "2", Con({{1, {"A", "100", ""}}, {3, {"  ", "50", ""}}, {2, {"B", "", "100"}}}),
         "100,00", "100,00", "0,00", 0, true},
        {"vacio", "2", Lineas{}, "0,00", "0,00", "0,00", 0, true},
        {"tres decimales", "3", Con({{10, {"A", "10,1234", ""}}, {12, {"B", "", "10"}}}), "10,123", "10,000", "0,123", 1,
         false},
        {"lineas 11 y 12", "2", Con({{11, {"A", "5", ""}}, {12, {"B", "", "5"}}}), "5,00", "5,00", "0,00", 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set before the call because CalculaSaldo reads it: with 3 decimals 10,1234 becomes
        // 10,123 and the difference from 10 is 0,123.
        gCantidadDecimales = QString::fromLatin1(c.decimales);
        const ncpe::Saldo s = ncpe::CalculaSaldo(c.lineas);
        EXPECT_EQ(s.totalDebe, QString::fromLatin1(c.debe));
        EXPECT_EQ(s.totalHaber, QString::fromLatin1(c.haber));
        EXPECT_EQ(s.diferencia, QString::fromLatin1(c.dif));
        EXPECT_EQ(s.signo, c.signo);
        EXPECT_EQ(s.grabar, c.grabar);
    }
    // The colour follows Saldo::signo: red when credits are greater, blue when debits are, black
    // when equal.
    EXPECT_EQ(ncpe::ColorDiferencia(-1), QColor(Qt::red));
    EXPECT_EQ(ncpe::ColorDiferencia(1), QColor(Qt::blue));
    EXPECT_EQ(ncpe::ColorDiferencia(0), QColor(Qt::black));
}

// A key is admitted when the line has an account and the opposite side is blank. With 100 in
// debit, typing goes on in debit but is refused in credit. Text made only of blanks counts as
// empty, for the account and for the amounts.
TEST_F(ReglasNCPE, GuardaDebeHaber) {
    struct Caso {
        Linea linea;
        bool enDebe, admitida;
    };
    const Caso casos[] = {
        {{"", "", ""}, true, false},         {{"   ", "", ""}, false, false},   {{"5.1.03", "", ""}, true, true},
        {{"5.1.03", "", ""}, false, true},   {{"5.1.03", "100", ""}, false, false}, {{"5.1.03", "100", ""}, true, true},
        {{"5.1.03", "", "7"}, true, false},  {{"5.1.03", " ", " "}, true, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ncpe::TeclaImporteAdmitida(c.linea, c.enDebe), c.admitida)
            << c.linea.cuenta.toStdString() << "|" << c.linea.debe.toStdString() << "|" << c.linea.haber.toStdString();
}

TEST_F(ReglasNCPE, BalanceoPorLaLinea12) {
    struct Caso {
        const char* nombre;
        Lineas lineas;
        const char* haber12;
    };
    const Caso casos[] = {
        {"sin importe en 12", Con({{1, {"P", "1210", ""}}, {2, {"M", "", "1000"}}, {12, {"I", "", ""}}}), "210,00"},
        // What the line already counts is kept in: both totals end equal, no swinging.
        {"con importe en 12", Con({{1, {"P", "1210", ""}}, {2, {"M", "", "1000"}}, {12, {"I", "", "50"}}}), "210,00"},
        {"importe de 12 sin cuenta", Con({{1, {"P", "1210", ""}}, {2, {"M", "", "1000"}}, {12, {"", "", "50"}}}), "210,00"},
        {"ya balanceado", Con({{1, {"P", "1210", ""}}, {2, {"M", "", "1000"}}, {12, {"I", "", "210"}}}), "210,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Lineas l = c.lineas;
        l[11].haber = ncpe::HaberBalanceo(l);
        EXPECT_EQ(l[11].haber, QString::fromLatin1(c.haber12));
        if (!l[11].cuenta.isEmpty()) EXPECT_TRUE(ncpe::CalculaSaldo(l).grabar);
    }
}

// The entry of the corpus: supplier debited 1210 on line 1, goods credited 1000 on line 2, the
// VAT difference 210 on line 12.
ncpe::DatosAsiento Ejemplo(bool modificando) {
    ncpe::DatosAsiento d;
    d.lineas = Con({{1, {"2110101", "1210", ""}}, {2, {"4110101", "", "1000"}}, {12, {"1140301", "", "210"}}});
    d.fecha = QStringLiteral("15/03/2024");
    d.sucursal = QStringLiteral("0001");
    // A new entry carries a mark in place of its number, filled in later by CompletaSentencia; a
    // modified one already has its own.
    d.numero = modificando ? QStringLiteral("00000057") : ncpe::kMarcaNumero;
    d.letra = QStringLiteral("A");
    d.concepto = QStringLiteral("DEVOLUCION DE MERCADERIA ");
    d.motivo = QStringLiteral("DV  ");
    d.totalDebe = QStringLiteral("1210,00");
    d.tcOrigen = QStringLiteral("FC");
    d.cpteOrigen = QStringLiteral("000100001234A");
    d.ladoProveedor = QStringLiteral("D");
    d.proveedor = QStringLiteral("P00045");
    d.nombreProveedor = QStringLiteral("FERRETERA DEL SUR SA");
    d.tasaIVA = QStringLiteral("21");
    // Comes already written as an SQL literal, quotes included; UnidadNegocioAsiento is what takes
    // them off.
    d.unegFac = QStringLiteral("'   1'");
    d.tipoReg = QStringLiteral("CP  ");
    d.periodo = QStringLiteral("12");
    d.mes = 3;
    d.nroAsiento = 4312;
    d.modificando = modificando;
    d.indiceEstado = modificando ? 2 : -1;
    d.estadoNuevo = modificando ? 2 : 0;
    d.usuario = QStringLiteral("JPEREZ");
    d.caja = QStringLiteral("1");
    d.fechaHora = modificando ? QStringLiteral("18/03/2024 09:05:33") : QStringLiteral("15/03/2024 10:42:17");
    return d;
}

TEST_F(ReglasNCPE, SentenciasComoElCorpus) {
    const QStringList nueva = ncpe::SentenciasAsiento(Ejemplo(false));
    // CR, CR, row 1, CR, CR, row 2, CR, CR, row 12, CR, CR, marking, CR, CR, application, CR.
    ASSERT_EQ(nueva.size(), 11) << nueva.join("\n").toStdString();
    // Five statements sit at the odd places with an empty text around each: 5 + 6 = 11.
    // UneSentencias puts a CR before every element, so the empty ones are what give two CRs
    // between statements.
    for (int i : {0, 2, 4, 6, 8, 10}) EXPECT_TRUE(nueva[i].isEmpty()) << i;
    EXPECT_EQ(ncpe::UneSentencias(nueva), u'\r' + nueva.join(u'\r'));
    // Fills the marks as if the entry had been given number 4312 and the note number 57, the
    // values in the corpus.
    auto completa = [](const QString& s) { return ncpe::CompletaSentencia(s, 4312, 57); };
    EXPECT_EQ(completa(nueva[1]), DelCorpus("MV_ASIENTOS row, new entry, line 1"));
    EXPECT_TRUE(nueva[1].contains(u"'@AAAAAA@'") && nueva[1].contains(u"'@NNNNNN@'"));
    EXPECT_EQ(completa(nueva[7]), DelCorpus("origin marking"));
    EXPECT_EQ(completa(nueva[9]), DelCorpus("application of the entry"));

    ncpe::DatosAsiento m = Ejemplo(true);
    // The corpus row for this mode has no motive, so the example's is cleared before comparing.
    m.motivo.clear();
    const QStringList mod = ncpe::SentenciasAsiento(m);
    const QString fila12 = mod.filter(QStringLiteral("'ESIVA'")).value(0);
    // Compared without CompletaSentencia: a modified entry knows both numbers, so its rows carry
    // no marks.
    EXPECT_EQ(fila12, DelCorpus("MV_ASIENTOS row, modification mode, line 12"));
    EXPECT_EQ(mod.filter(QStringLiteral("ESTADO=0")).value(0), DelCorpus("origin reopening"));
    // State 2 above reopened the origin with ESTADO=0; state 0 closes it with ESTADO=1.
    m.estadoNuevo = 0;
    m.indiceEstado = 0;
    EXPECT_EQ(ncpe::SentenciasAsiento(m).filter(QStringLiteral("ESTADO=1")).value(0), DelCorpus("origin closing"));
}

// Each statement after the rows, by kind.
QStringList Clases(const QStringList& lista) {
    // Reduces the statements to short names so that the cases can compare kind and order. The
    // blanks in "SET ESTADO = 1" matter: they tell the marking done by a new entry from the
    // closing "SET ESTADO=1" of a modification. A statement of no known kind is kept whole, so it
    // shows up in the failed comparison.
    QStringList r;
    for (const QString& s : lista) {
        if (s.isEmpty()) continue;
        if (s.startsWith(u"INSERT INTO MV_ASIENTOS")) r << "fila";
        else if (s.startsWith(u"INSERT INTO MV_APLICACION")) r << "aplicacion";
        else if (s.startsWith(u"DELETE FROM MV_ASIENTOS")) r << "borra asiento";
        else if (s.startsWith(u"DELETE FROM MV_APLICACION")) r << "borra aplicacion";
        else if (s.contains(u"SET ESTADO = 1 WHERE TC =")) r << "marca";
        else if (s.contains(u"SET ESTADO=0")) r << "reabre";
        else if (s.contains(u"SET ESTADO=1")) r << "cierra";
        else r << s;
    }
    r.removeAll(QStringLiteral("fila"));
    return r;
}

TEST_F(ReglasNCPE, SentenciasPorModoLadoYEstado) {
    const QStringList borra{"borra asiento", "borra aplicacion"};
    struct Caso {
        bool modificando;
        const char* lado;
        int estado;
        QStringList esperado;
    };
    // A new entry marks and applies only with the supplier in debit and a state other than 4. A
    // modification first deletes the old rows and application, applies again under that same
    // condition, and ends by closing the origin for state 0 or reopening it for the others.
    const std::vector<Caso> casos = {
        {false, "D", 0, {"marca", "aplicacion"}}, {false, "D", 3, {"marca", "aplicacion"}}, {false, "D", 4, {}},
        {false, "H", 0, {}},                      {false, "h", 2, {}},
        {true, "D", 0, borra + QStringList{"aplicacion", "cierra"}},
        {true, "D", 1, borra + QStringList{"aplicacion", "reabre"}},
        // State 3 applies once.
        {true, "D", 3, borra + QStringList{"aplicacion", "reabre"}},
        {true, "D", 4, borra + QStringList{"reabre"}},
        {true, "H", 0, borra + QStringList{"cierra"}},
        {true, "H", 4, borra + QStringList{"reabre"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.modificando).arg(c.lado).arg(c.estado).toStdString());
        ncpe::DatosAsiento d = Ejemplo(c.modificando);
        d.ladoProveedor = QString::fromLatin1(c.lado);
        if (d.ladoProveedor.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0) d.lineas[0] = {"2110101", "", "1210"};
        d.estadoNuevo = c.estado;
        d.indiceEstado = c.estado;
        const QStringList lista = ncpe::SentenciasAsiento(d);
        EXPECT_EQ(Clases(lista), c.esperado);
        EXPECT_EQ(lista.filter(QStringLiteral("INSERT INTO MV_ASIENTOS")).size(), 3);
    }
}

TEST_F(ReglasNCPE, FilasSecuenciaCabeceraYMarcas) {
    ncpe::DatosAsiento d = Ejemplo(false);
    // Line 1 on the wrong side writes nothing; an account without amount or an amount
    // without account neither; a line with both amounts is a debit.
    d.lineas = Con({{1, {"2110101", "", "1210"}},
                    {2, {"4110101", "", "1000"}},
                    {3, {"5.1.03", "", ""}},
                    {4, {"", "30", ""}},
                    {5, {"O'Hara", "-7", "9"}},
                    {12, {"1140301", "", "210"}}});
    d.motivo = QStringLiteral("   ");
    d.concepto = QStringLiteral("Dev. de O'Brien");
    d.unegFac = QStringLiteral("Null");
    const QStringList filas = ncpe::SentenciasAsiento(d).filter(QStringLiteral("INSERT INTO MV_ASIENTOS"));
    // Of the six lines, only 2, 5 and 12 give a row.
    ASSERT_EQ(filas.size(), 3);
    struct Esperada {
        const char *cuenta, *secuencia, *lado, *importe;
        bool cabecera, iva;
    };
    const Esperada esperadas[] = {{"'4110101'", "1", "'H'", "1000", true, false},
                                  {"'OHara'", "2", "'D'", "-7", false, false},
                                  {"'1140301'", "3", "'H'", "210", false, true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Maps each column to its value as written in the SQL, so texts are compared with their
        // quotes on.
        const QMap<QString, QString> c = prueba_grabacion::ColumnasInsert(filas[i]);
        EXPECT_EQ(c.value("CUENTA"), QString::fromLatin1(esperadas[i].cuenta));
        EXPECT_EQ(c.value("SECUENCIA"), QString::fromLatin1(esperadas[i].secuencia));
        EXPECT_EQ(c.value("DEBE-HABER"), QString::fromLatin1(esperadas[i].lado));
        EXPECT_EQ(c.value("IMPORTE"), QString::fromLatin1(esperadas[i].importe));
        EXPECT_EQ(c.contains("CABCUENTA"), esperadas[i].cabecera);
        EXPECT_EQ(c.contains("CABNOMBRE"), esperadas[i].cabecera);
        EXPECT_EQ(c.value("NROCAI"), esperadas[i].iva ? QStringLiteral("'ESIVA'") : QString());
        // A motive of blanks leaves the column out altogether; it isn't written as an empty text.
        EXPECT_FALSE(c.contains("IDMOTIVO"));
        EXPECT_FALSE(c.contains("ESTADO"));
        EXPECT_EQ(c.value("DETALLE"), QStringLiteral("'Dev. de OBrien'"));
        EXPECT_EQ(c.value("UNEGOCIO"), QStringLiteral("Null"));
        EXPECT_EQ(c.value("NUMERO ASIENTO"), QStringLiteral("'@AAAAAA@'"));
    }
}

TEST_F(ReglasNCPE, UnidadDeNegocioYMarcas) {
    // The outer quotes come off, a doubled quote becomes one, and '1' is padded to four characters
    // while 'AB' stays as it is. Null in any case comes out as "Null".
    const std::pair<const char*, const char*> casos[] = {
        {"'   1'", "   1"}, {"'1'", "   1"}, {"Null", "Null"}, {"NULL", "Null"}, {"'AB'", "AB"}, {"'O''K'", "O'K"}};
    for (const auto& [entra, sale] : casos) EXPECT_EQ(ncpe::UnidadNegocioAsiento(QString::fromLatin1(entra)), QString::fromLatin1(sale)) << entra;
    // Marks are found whatever their case. The entry number replaces its mark together with the
    // quotes, giving a bare 43; the note number stays quoted and is filled with zeros to eight
    // digits, so 7 becomes '00000007'.
    EXPECT_EQ(ncpe::CompletaSentencia(QStringLiteral("VALUES ('@aaaaaa@','@NNNNNN@')"), 43, 7), QStringLiteral("VALUES (43,'00000007')"));
}

}  // namespace
