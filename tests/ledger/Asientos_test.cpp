// Posting type, register type and entry numbers; the numbering context of a save under two
// desks; reversing entries.
#include <QElapsedTimer>

#include "access/Conexion.h"
#include "access/ScriptsTransaccion.h"
#include "ledger/BaseContable.h"
#include "ledger/numbering/ModNumeracion.h"
#include "ledger/posting/ContextoNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/Currency.h"
#include "platform/dialogos/Dialogos.h"

namespace {

// Fixture for tests that write entries and then ask the numbering and posting routines about them.
// The tests drive three levels: the plain number proposal, a ContextoNumeracion that hands out
// numbers and collects the statements claiming them, and whole saves through GrabaConNumeracion.
// Rows go in through the helpers, the routine runs, and the result is read back from the tables.
// Failures are read from the scripted dialogs, an exception or a returned error, depending on the
// routine.
class Asientos : public BaseContable {
protected:
    // Describes the database the fixture is working on, the SQLite file or the PostgreSQL one, so
    // that a test can open further connections to it and play two desks that see each other's
    // committed rows.
    ParametrosConexion Parametros() const {
        if (!EnPostgres()) {
            ParametrosConexion p;
            p.motor = Motor::Sqlite;
            p.base = archivo;
            return p;
        }
        ParametrosConexion p = ServidorPostgres();
        p.base = basePostgres;
        return p;
    }
    // Stores a cost centre row that carries an entry number without any matching row in
    // MV_ASIENTOS, to show that the number proposal has to look at this table too.
    void CentroCosto(int mes, int nro, const QString& tipoReg = QStringLiteral("VTA"), int periodo = 2026) {
        Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO], SECUENCIA, CUENTA, "
                               "CCOSTO, IMPORTE) VALUES (%1, %2, %3, %4, 1, '4.1.01', '   1', 10)")
                    .arg(mes)
                    .arg(periodo)
                    .arg(db->SQLValue(tipoReg))
                    .arg(nro));
    }
    // A NULL or a value that is not a number reads as 0, so a MAX over no rows gives 0 here.
    int Cuenta(const QString& sql) { return Valor(sql).toInt(); }
};

// The configured value " FC " must come back trimmed, and the type asked for is trimmed and
// matched without regard to case, so " fc " also gives FC. LNCC resolves to NCC. CBFP and GF come
// back as themselves although this test configures nothing for them, while ND and TKFC give an
// empty text.
TEST_F(Asientos, TipoEquivalenteYTipoDeRegistro) {
    Configura(QStringLiteral("EQU_FC"), QStringLiteral(" FC "));
    Configura(QStringLiteral("EQU_NCC"), QStringLiteral("NCC"));
    struct Caso {
        const char* tc;
        const char* equivalente;
    } casos[] = {{"FC", "FC"}, {" fc ", "FC"}, {"LNCC", "NCC"}, {"CBFP", "CBFP"}, {"GF", "GF"}, {"ND", ""}, {"TKFC", ""}};
    for (const Caso& c : casos) EXPECT_EQ(ObtieneTCEquivalente(QString::fromUtf8(c.tc)), QString::fromUtf8(c.equivalente)) << c.tc;

    // A register type needs two matches: the document type mapped to a register, and that register
    // present in MA_SUBDIARIOS. FC has both. NC points at ZZZ, which was not inserted, and TK has
    // no mapping, so both give four blanks, the value that stands for no register.
    Ejecuta("INSERT INTO MA_SUBDIARIOS (CODIGO) VALUES ('VTA')");
    Ejecuta("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('FC', 'VTA')");
    Ejecuta("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('NC', 'ZZZ')");
    EXPECT_EQ(ObtieneTipoRegCont(QStringLiteral("FC")), QStringLiteral("VTA"));
    EXPECT_EQ(ObtieneTipoRegCont(QStringLiteral("NC")), QStringLiteral("    "));
    EXPECT_EQ(ObtieneTipoRegCont(QStringLiteral("TK")), QStringLiteral("    "));
    EXPECT_EQ(ObtieneTipoRegCont(QStringLiteral("F'C")), QStringLiteral("    "));
    // With the table gone the query fails. The result is then an empty text and not the four
    // blanks, so a caller can tell an error from a type without a register. The abort answer has
    // to be queued before the call because the routine shows its error in a box.
    Ejecuta("DROP TABLE MA_SUBDIARIOS");
    guion->Responde(dlg::vbAbort);
    EXPECT_EQ(ObtieneTipoRegCont(QStringLiteral("FC")), QString());
    EXPECT_TRUE(guion->mostrados().value(0).titulo.contains(QLatin1String("ObtieneTipoRegCont$")));
}

// The cases are not independent: the rows that one adds stay for those after it, so their order
// matters and a new case must reckon with what is already stored.
TEST_F(Asientos, ProximoNumeroConCentrosDeCostoYReclamos) {
    struct Caso {
        const char* nombre;
        std::function<void()> filas;
        QVariant mes, periodo;
        const char* registro;
        int esperado;
    };
    // The expected number is one more than the highest found for that month, period and register
    // in the entries, the cost centres and the claimed numbers. Entries 1 to 7 with cost centres 8
    // and 9 give 10. Once those are replaced by a single cost centre 3, the entries lead again and
    // give 8. A claim of 15 without any entry gives 16. The period may arrive as a number or as
    // text.
    const Caso casos[] = {
        {"sin asientos", [] {}, 3, 2026, "VTA", 1},
        {"centros de costo 8 y 9 sobre 1 a 7",
         [this] {
             // The document number is padded to eight digits, 00000001 to 00000007, so that the
             // seven entries belong to seven different documents.
             for (int n = 1; n <= 7; ++n) Asiento("FC", "0001", QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')), "A", 3, n);
             CentroCosto(3, 8);
             CentroCosto(3, 9);
         },
         3, QStringLiteral("2026"), "VTA", 10},
        {"centros de costo 3 solo", [this] { Ejecuta("DELETE FROM MV_ASIENTOSCCOSTO"); CentroCosto(3, 3); }, 3, 2026, "VTA", 8},
        {"otro mes y otro periodo no cuentan", [] {}, 4, 2026, "VTA", 1},
        {"sin registro: cuatro blancos", [this] { Asiento("TK", "0001", "00000001", "X", 3, 41, 1, 2026, ""); }, 3, 2026, "    ", 42},
        {"numeros reclamados sin filas no se repiten",
         [this] { Ejecuta("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO]) VALUES (3, 2026, 'VTA', 15)"); },
         3, 2026, "VTA", 16},
        {"registro con apostrofe es un dato", [] {}, 3, 2026, "V'TA", 1},
    };
    for (const Caso& c : casos) {
        c.filas();
        EXPECT_EQ(ObtieneProximoNroAsiento(c.mes, c.periodo, QString::fromUtf8(c.registro)), c.esperado) << c.nombre;
    }
    // A failing query also shows a box, so this proves that the numbers above, the apostrophe case
    // included, came from queries that ran.
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// On a clerk's login the next entry number is the one after the highest its views show inside
// the transaction: a stored entry its proposal removed or renumbered counts no more, a row it
// added does.
TEST_F(Asientos, ElProximoNumeroDelCajeroEsElDeSuPropuesta) {
    if (!ComoCajero()) GTEST_SKIP() << "a clerk's proposal";
    for (int n = 1; n <= 7; ++n) Asiento("FC", "0001", QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')), "A", 3, n);
    Asiento("TK", "0001", "00000001", "X", 3, 41, 1, 2026, "");
    // The views and the proposal must be read on the connection that holds the transaction, since
    // the uncommitted changes are visible only there.
    Conexion& c = gDB().gCnn();
    // Reads the highest number as the clerk's transaction sees it, as a check on the proposal that
    // does not go through the routine under test.
    const auto vista = [&](const char* donde) {
        return c.Execute(QStringLiteral("SELECT MAX([NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE MES_OPERATIVO = 3 AND PERIODO = 2026 AND ") +
                         QLatin1String(donde))
            .Campo(0)
            .toInt();
    };
    c.BeginTrans();
    // Entries 1 to 7 are stored. With 7 removed the highest left is 6, so 7 is free again inside
    // this transaction.
    c.Execute(QStringLiteral("DELETE FROM MV_ASIENTOS WHERE MES_OPERATIVO = 3 AND [NUMERO ASIENTO] = 7"));
    EXPECT_EQ(vista("TIPO_REG = 'VTA'"), 6);
    EXPECT_EQ(ProximoNroAsientoEn(&c, 3, 2026, QStringLiteral("VTA")), 7);
    // Moving entry 6 to 20 lifts the proposal to 21.
    c.Execute(QStringLiteral("UPDATE MV_ASIENTOS SET [NUMERO ASIENTO] = 20 WHERE MES_OPERATIVO = 3 AND [NUMERO ASIENTO] = 6"));
    EXPECT_EQ(ProximoNroAsientoEn(&c, 3, 2026, QStringLiteral("VTA")), 21);
    // Moving it on from 20 to 2 leaves 5 as the highest. Neither its stored number 6 nor the
    // passing 20 may still count, so the proposal is 6.
    c.Execute(QStringLiteral("UPDATE MV_ASIENTOS SET [NUMERO ASIENTO] = 2 WHERE MES_OPERATIVO = 3 AND [NUMERO ASIENTO] = 20"));
    EXPECT_EQ(vista("TIPO_REG = 'VTA'"), 5);
    EXPECT_EQ(ProximoNroAsientoEn(&c, 3, 2026, QStringLiteral("VTA")), 6);
    // The row is stored with an empty register and asked for with four blanks: both mean the same
    // register, so 50 leads to 51. The VTA register and month 4 keep their own sequences and stay
    // at 6 and 1.
    c.Execute(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], SECUENCIA, "
                             "PERIODO, TIPO_REG, [DEBE-HABER], IMPORTE) VALUES ('TK', '0001', '00000002', 'X', '1.2.01', 3, 50, 1, 2026, "
                             "'', 'D', 100)"));
    EXPECT_EQ(ProximoNroAsientoEn(&c, 3, 2026, QStringLiteral("    ")), 51);
    EXPECT_EQ(ProximoNroAsientoEn(&c, 3, 2026, QStringLiteral("VTA")), 6);
    EXPECT_EQ(ProximoNroAsientoEn(&c, 4, 2026, QStringLiteral("    ")), 1);
    // After the rollback the stored rows count again: 7 gives 8 for VTA and 41 gives 42 for the
    // empty register. The eight rows are the seven invoices and the ticket.
    c.RollbackTrans();
    EXPECT_EQ(ProximoNroAsientoEn(&c, 3, 2026, QStringLiteral("VTA")), 8);
    EXPECT_EQ(ProximoNroAsientoEn(&c, 3, 2026, QString()), 42);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS"), 8);
}

// When the entry is found, the last text argument is filled with the month in two digits and the
// entry number in six: month 3 and entry 125 give "03 - 000125". When it is not found the argument
// keeps what it held, so callers must look at the returned value first.
TEST_F(Asientos, ExisteAsientoDelComprobante) {
    Asiento("FC", "0001", "00000125", "A", 3, 125, 1, 2026, "VTA", "1.2.01");
    QString id = QStringLiteral("sin cambio");
    EXPECT_TRUE(ExisteAsientoCpte(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000125"), QStringLiteral("A"), id));
    EXPECT_EQ(id, QStringLiteral("03 - 000125"));
    id = QStringLiteral("sin cambio");
    // The optional account narrows the search. The document has an entry, but its one row is on
    // 1.2.01, so asking for 4.1.01 finds nothing.
    EXPECT_FALSE(ExisteAsientoCpte(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000125"), QStringLiteral("A"), id,
                                   QStringLiteral("4.1.01")));
    EXPECT_EQ(id, QStringLiteral("sin cambio"));
    EXPECT_FALSE(ExisteAsientoCpte(QStringLiteral("OC"), QStringLiteral("0001"), QStringLiteral("00000125"), QStringLiteral("A"), id));
    // The quotes belong to the branch value. Were they to end the SQL text, the OR would widen the
    // condition and find a row.
    EXPECT_FALSE(ExisteAsientoCpte(QStringLiteral("FC"), QStringLiteral("0001' OR ''='"), QStringLiteral("00000125"), QStringLiteral("A"), id));
}

// A save of one entry of two lines, numbered by the context.
QStringList LoteDeAsiento(ContextoNumeracion& ctx, const QString& numero, bool fallaAlFinal = false,
                          const QString& subida = QString()) {
    // The number is taken once and shared by both lines, which differ in sequence, account and
    // side. Taking it inside the loop would split the entry over two numbers.
    const int nro = ctx.TomaNroAsiento(3, 2026, QStringLiteral("VTA"));
    QStringList lote;
    for (int s = 1; s <= 2; ++s)
        lote << QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], SECUENCIA, "
                               "PERIODO, TIPO_REG, [DEBE-HABER], IMPORTE) VALUES ('FC', '0001', '%1', 'A', '%2', 3, %3, %4, 2026, 'VTA', "
                               "'%5', 100)")
                    .arg(numero, s == 1 ? QStringLiteral("1.2.01") : QStringLiteral("4.1.01"))
                    .arg(nro)
                    .arg(s)
                    .arg(s == 1 ? QStringLiteral("D") : QStringLiteral("H"));
    // The default statement stores the document number plus one, so 00000010 leaves 11, and its
    // condition lets the counter rise but never fall. A caller can pass its own statement to test
    // the one the desk builds.
    lote << (!subida.isEmpty() ? subida
                                : QStringLiteral(" UPDATE V_TA_CPTE SET A_ULTIMO_NRO = %1 WHERE CODIGO = 'FC' AND TALONARIO=1 AND "
                                                 "(A_ULTIMO_NRO IS NULL OR A_ULTIMO_NRO < %1)")
                                      .arg(numero.toInt() + 1));
    // The failing statement goes last so that all the others have already run when the batch
    // breaks. What remains afterwards shows whether they were undone.
    if (fallaAlFinal) lote << QStringLiteral("INSERT INTO TABLA_QUE_NO_EXISTE (A) VALUES (1)");
    return lote;
}

// The highest stored number is 4, so the plain takes give 5 and then 6, although nothing has been
// written in between: the context remembers what it gave out. The extra 2 is added to the next
// stored number, 5 + 2 = 7, and not to the last one taken. CAJ has a sequence of its own and
// starts at 1.
TEST_F(Asientos, ElContextoNoEntregaDosVecesElMismoNumero) {
    Asiento("FC", "0001", "00000001", "A", 3, 4);
    ContextoNumeracion ctx;
    EXPECT_EQ(ctx.TomaNroAsiento(3, 2026, QStringLiteral("VTA")), 5);
    EXPECT_EQ(ctx.TomaNroAsiento(3, 2026, QStringLiteral("VTA")), 6);
    EXPECT_EQ(ctx.TomaNroAsiento(3, 2026, QStringLiteral("VTA"), 2), 7);   // the Part's +2 is 7 here, never 5 or 6 again
    EXPECT_EQ(ctx.TomaNroAsiento(3, 2026, QStringLiteral("CAJ")), 1);
    // One claim statement for each number taken. The context only collects them, and the save has
    // to run them together with its rows.
    EXPECT_EQ(ctx.SentenciasReclamo().size(), 4);
}

// Entry numbers are kept in a 32-bit column: the number after its last one is refused with a
// message, never wrapped round to a negative or a taken number.
TEST_F(Asientos, ElNumeroQueNoCabeEnLaColumnaSeRechaza) {
    // The claim sits one below the top of a signed 32-bit integer, so exactly one number,
    // 2147483647, is left to give.
    Ejecuta("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO]) VALUES (3, 2026, 'VTA', 2147483646)");
    ContextoNumeracion ctx;
    EXPECT_EQ(ctx.TomaNroAsiento(3, 2026, QStringLiteral("VTA")), 2147483647);
    // The refusal must name the number that did not fit, so the message is checked for 2147483648
    // as well as for its wording.
    try {
        ctx.TomaNroAsiento(3, 2026, QStringLiteral("VTA"));
        ADD_FAILURE() << "2147483648 no cabe";
    } catch (const ExcepcionBD& e) {
        EXPECT_TRUE(e.error.Description.contains(QLatin1String("2147483648"))) << e.error.Description.toStdString();
        EXPECT_TRUE(e.error.Description.contains(QLatin1String("no cabe"))) << e.error.Description.toStdString();
    }
    EXPECT_THROW(ctx.TomaNroAsiento(3, 2026, QStringLiteral("VTA"), 2), ExcepcionBD);
    // Another register still has its numbers.
    EXPECT_EQ(ctx.TomaNroAsiento(3, 2026, QStringLiteral("CAJ")), 1);

    // The stored claim at the column's end: the routine says so and gives no number.
    Ejecuta("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO]) VALUES (3, 2026, 'VTA', 2147483647)");
    // The same limit is reported in two ways: this routine shows a box and returns 0, which is no
    // valid entry number, while the context throws. A caller of this one must check for 0 before
    // using the result.
    EXPECT_EQ(ObtieneProximoNroAsiento(3, 2026, QStringLiteral("VTA")), 0);
    EXPECT_TRUE(guion->textos().join(QLatin1Char(' ')).contains(QLatin1String("no cabe"))) << guion->textos().join(QStringLiteral(" | ")).toStdString();
    // A new context remembers no numbers of its own, so this refusal comes from the stored claim
    // alone.
    EXPECT_THROW(ContextoNumeracion().TomaNroAsiento(3, 2026, QStringLiteral("VTA")), ExcepcionBD);
}

TEST_F(Asientos, DosEscritoriosConElMismoNumeroUnoReintenta) {
    Talonario("FC", 1, "A", 1, 10, 1, 99999999);
    Conexion::FijaGancho({});
    Conexion a, b;
    a.Open(Parametros());
    b.Open(Parametros());
    // Both desks read the same free number before either commits.
    ContextoNumeracion ca(a), cb(b);
    // Nothing is stored yet, so both contexts arrive at entry number 1 for their different
    // documents, 10 and 11.
    const QStringList loteA = LoteDeAsiento(ca, QStringLiteral("00000010"));
    const QStringList loteB = LoteDeAsiento(cb, QStringLiteral("00000011"));
    // The test stands on this collision. Were the two claims different, the second save would go
    // through and the failure expected below would prove nothing.
    ASSERT_EQ(ca.SentenciasReclamo(), cb.SentenciasReclamo());
    {
        GuardaTransaccion g(a);
        // The claims run before the entry's rows and in the same transaction, so a number already
        // taken stops the save before it writes anything else.
        for (const QString& s : ca.SentenciasReclamo() + loteA) a.Execute(s);
        g.Confirma();
    }
    try {
        // The first claim of this batch repeats a committed one and throws. The guard is then left
        // without Confirma, so nothing of the second desk's first attempt stays, as the counts at
        // the end confirm.
        GuardaTransaccion g(b);
        for (const QString& s : cb.SentenciasReclamo() + loteB) b.Execute(s);
        g.Confirma();
        FAIL() << "the second desk committed the same entry number";
    } catch (const ExcepcionBD& e) {
        // The error code matters as well as the failure: it is how a clash of numbers is told from
        // any other database error.
        EXPECT_EQ(e.error.NativeError, errbd::kClaveDuplicada);
    }
    // Its save is built again with fresh numbers and commits.
    int intentos = 0;
    // This form returns the error, so an empty result means that it was saved. The function given
    // to it must build the whole batch from the context it receives. Entry 1 is now stored, so the
    // context gives 2 and one attempt is enough.
    const auto error = GrabaConNumeracion(b, [&](ContextoNumeracion& ctx) {
        ++intentos;
        return LoteDeAsiento(ctx, QStringLiteral("00000011"));
    });
    EXPECT_FALSE(error.has_value()) << (error ? error->Description.toStdString() : "");
    EXPECT_EQ(intentos, 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS"), 2);
    EXPECT_EQ(Cuenta("SELECT MAX([NUMERO ASIENTO]) FROM MV_ASIENTOS"), 2);
    // Document 10 raised the counter to 11 and document 11 raised it to 12.
    EXPECT_EQ(Cuenta("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'"), 12);
}

TEST_F(Asientos, GrabacionesFueraDeOrdenDejanElMayorMasUno) {
    Talonario("FC", 1, "A", 1, 10, 1, 99999999);
    Conexion::FijaGancho({});
    Conexion a, b;
    a.Open(Parametros());
    b.Open(Parametros());
    // Both desks build their recording while the row still holds 10; desk B saves 11 first,
    // then desk A saves 10: the row stays at 12.
    QString tc = QStringLiteral("FC"), letra = QStringLiteral("A"), subeA, subeB;
    // The statements are built here and run later, inside each desk's save. The value passed is
    // the next number to use: 11 after document 10 for desk A, and 12 after document 11 for desk
    // B.
    GrabaUltimoNroCpte(tc, QStringLiteral("VENTAS"), QStringLiteral("0001"), QStringLiteral(" 11"), letra, true, subeA, false);
    GrabaUltimoNroCpte(tc, QStringLiteral("VENTAS"), QStringLiteral("0001"), QStringLiteral(" 12"), letra, true, subeB, false);
    ASSERT_TRUE(subeA.contains(QLatin1String("UPDATE V_TA_CPTE")));
    ASSERT_TRUE(subeB.contains(QLatin1String("UPDATE V_TA_CPTE")));
    // Desk B runs first and raises the counter from 10 to 12. Desk A's later statement carries 11
    // and must not bring it down, or document 11 would be offered again.
    EXPECT_FALSE(GrabaConNumeracion(b, [&](ContextoNumeracion& c) { return LoteDeAsiento(c, QStringLiteral("00000011"), false, subeB); }));
    EXPECT_FALSE(GrabaConNumeracion(a, [&](ContextoNumeracion& c) { return LoteDeAsiento(c, QStringLiteral("00000010"), false, subeA); }));
    EXPECT_EQ(Cuenta("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'"), 12);
}

TEST_F(Asientos, GrabacionQueFallaAlFinalNoDejaNada) {
    Talonario("FC", 1, "A", 1, 10, 1, 99999999);
    Conexion::FijaGancho({});
    Conexion a;
    a.Open(Parametros());
    // The batch claims a number, writes two lines and raises the counter before its last statement
    // fails. The three checks below show each of those undone.
    const auto error = GrabaConNumeracion(a, [](ContextoNumeracion& c) { return LoteDeAsiento(c, QStringLiteral("00000010"), true); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(Cuenta("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'"), 10);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS_NUMEROS"), 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS"), 0);
    // The same on the main database through the save's statement runner.
    long long nativo = 0;
    guion->Responde(dlg::vbOK);
    // This form works on the main connection and returns true when it saved, the reverse of the
    // form above, whose result is empty on success. The box it shows on failure takes the answer
    // queued just before.
    EXPECT_FALSE(GrabaConNumeracion([](ContextoNumeracion& c) { return LoteDeAsiento(c, QStringLiteral("00000010"), true); }, nativo));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS_NUMEROS"), 0);
    EXPECT_EQ(Cuenta("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'"), 10);
    // The document's save: on a clerk's login with its header and the server's save of it.
    EXPECT_TRUE(GrabaConNumeracion(
        [this](ContextoNumeracion& c) {
            // The document's identifier joins branch, number and letter: 0001, 00000010 and A. The
            // header and the server's save go after the entry's rows, in the same batch.
            QStringList lote = LoteDeAsiento(c, QStringLiteral("00000010"));
            if (ComoCajero()) lote << Cabecera(QStringLiteral("FC"), QStringLiteral("000100000010A"))
                                   << GrabacionEnServidor(QStringLiteral("FC"), QStringLiteral("000100000010A"));
            return lote;
        },
        nativo));
    // One claim, from the save that succeeded: the two failed attempts left none behind.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS_NUMEROS"), 1);
}

// ---- reversing entries --------------------------------------------------------------------

struct FilaAsiento {
    const char* cuenta;
    // D or H, in either case. Some entries use lower case on purpose, since stored rows may hold
    // it.
    const char* dh;
    // Pasted into the statement as a number without quotes, so it must be plain digits with a
    // decimal point.
    const char* importe;
    const char* detalle;
};

// Fixture for reversing entries: it stores an entry line by line, or hands back a line's statement
// so that a test can place it inside a batch, and it adds up amounts to check that debits and
// credits match.
class ContraAsientos : public Asientos {
protected:
    void SetUp() override {
        Asientos::SetUp();
        // A skip or a fatal failure in the base class returns only from its own SetUp, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The supplier of the pending notes, whose debit note posts their reversal.
        CuentaDeCliente(QStringLiteral("PRV00001"), QStringLiteral("Proveedor de prueba"), QStringLiteral("FCC"));
    }
    // Stores the lines at once, with sequences 1, 2 and so on, all under letter A and entry number
    // 7. The expected reversal number, 10, rests on that 7.
    void Entrada(const QString& tc, const QString& numero, const QList<FilaAsiento>& filas, const QString& tcOrigen = QString(),
                 const QString& cpteOrigen = QString()) {
        int s = 0;
        for (const FilaAsiento& f : filas) Ejecuta(Fila(tc, numero, QStringLiteral("A"), f, ++s, tcOrigen, cpteOrigen));
    }
    QString Fila(const QString& tc, const QString& numero, const QString& letra, const FilaAsiento& f, int secuencia,
                 const QString& tcOrigen = QString(), const QString& cpteOrigen = QString(), int nro = 7) {
        // Each arg call fills the lowest markers still left, so the calls must follow the marker
        // numbers and not the column order: the entry number is %11 and comes last although it
        // stands in the middle. An origin that is not given is stored as NULL, not as an empty
        // text.
        return QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, CABCUENTA, MES_OPERATIVO, [NUMERO ASIENTO], "
                              "SECUENCIA, PERIODO, TIPO_REG, FECHA, [DEBE-HABER], IMPORTE, DETALLE, TC_ORIGEN, CPTE_ORIGEN, ESTADO) "
                              "VALUES (%1, '0001', %2, %3, %4, 'PRV00001', 5, %11, %5, 2026, 'VTA', '14/05/2026', %6, %7, %8, %9, %10, 3)")
            .arg(db->SQLValue(tc), db->SQLValue(numero), db->SQLValue(letra), db->SQLValue(QString::fromUtf8(f.cuenta)))
            .arg(secuencia)
            .arg(db->SQLValue(QString::fromUtf8(f.dh)), QString::fromUtf8(f.importe), db->SQLValue(QString::fromUtf8(f.detalle)),
                 tcOrigen.isEmpty() ? QStringLiteral("NULL") : db->SQLValue(tcOrigen),
                 cpteOrigen.isEmpty() ? QStringLiteral("NULL") : db->SQLValue(cpteOrigen))
            .arg(nro);
    }
    // Adds up the amounts as Currency, so that sums are compared as money down to 0.0001. No rows
    // add up to zero, and so does a text that cannot be read as an amount.
    Currency Suma(const QString& condicion) {
        return Currency::DesdeTexto(Valor(QStringLiteral("SELECT COALESCE(SUM(IMPORTE), 0) FROM MV_ASIENTOS WHERE ") + condicion)
                                        .toString())
            .value_or(Currency{});
    }
};

TEST_F(ContraAsientos, CadaContraAsientoBalanceaYAnulaAlOriginal) {
    // Each entry balances by itself, and each brings one difficulty: a lower case h with three
    // lines, 1210 = 1000 + 210; an apostrophe in the detail; and the amount 0.0001, which a
    // rounding to cents would lose.
    const QList<QList<FilaAsiento>> entradas = {
        {{"PRV00001", "D", "1210", "NC pendiente"}, {"4.1.01", "H", "1000", "neto"}, {"2.1.04", "h", "210", "iva"}},
        {{"PRV00001", "H", "500.5", "nota d'Amico"}, {"1.1.01", "D", "500.5", "caja"}},
        {{"1.2.01", "d", "0.0001", ""}, {"4.1.01", "H", "0.0001", "centavo"}},
    };
    for (int i = 0; i < entradas.size(); ++i) {
        const QString numero = QStringLiteral("%1").arg(100 + i, 8, 10, QLatin1Char('0'));
        // Only the first note carries an origin document; the other two store NULL in its place,
        // so the reversal is generated both with and without one.
        Entrada(QStringLiteral("NCPE"), numero, entradas[i], i == 0 ? QStringLiteral("FCC") : QString(),
                i == 0 ? QStringLiteral("000200000033A") : QString());
        ContextoNumeracion numeracion;
        const auto texto = GeneraContraAsiento(QStringLiteral("NCPE"), QStringLiteral("0001"), numero, QStringLiteral("A"),
                                               QStringLiteral("NCPE"), true, QStringLiteral("ND"), QStringLiteral("000100000077A"),
                                               &numeracion);
        ASSERT_TRUE(texto.has_value());
        // An apostrophe inside an SQL text must be doubled, and d''Amico does not match this
        // search, while a raw one would.
        EXPECT_FALSE(texto->contains(QLatin1String("d'Amico")));
        // Saved, as the desk saves it, with its number claimed and the debit note that settles the
        // pending note.
        QStringList lote = numeracion.SentenciasReclamo();
        // The claim goes ahead of the rows that use the number, as in any numbered save.
        lote << *texto;
        if (ComoCajero())
            lote << NotaDeDebito(QStringLiteral("000100000077A"), QStringLiteral("0001") + numero + QStringLiteral("A"))
                 << GrabacionEnServidor(QStringLiteral("ND"), QStringLiteral("000100000077A"));
        ASSERT_TRUE(GrabaLote(lote)) << texto->toStdString();

        // The reversal keeps the type, branch and number of the note and differs in its letter, C,
        // which is how its rows are told apart here.
        const QString contra = QStringLiteral("TC = 'NCPE' AND NUMERO = '%1' AND LETRA = 'C'").arg(numero);
        const QString original = QStringLiteral("TC = 'NCPE' AND NUMERO = '%1' AND LETRA = 'A'").arg(numero);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE ") + contra), entradas[i].size());
        // debits equal credits
        EXPECT_EQ(Suma(contra + QStringLiteral(" AND [DEBE-HABER] = 'D'")), Suma(contra + QStringLiteral(" AND [DEBE-HABER] = 'H'")));
        // each account nets to zero over the entry and its reversal
        for (const FilaAsiento& f : entradas[i]) {
            const QString cuenta = QStringLiteral(" AND CUENTA = '%1'").arg(QString::fromUtf8(f.cuenta));
            const QString ambos = QStringLiteral("TC = 'NCPE' AND NUMERO = '%1'").arg(numero) + cuenta;
            // The original keeps the lower case d and h it was stored with, so the side is
            // compared in upper case. For account 2.1.04 that sets 210 from the original against
            // 210 from the reversal.
            EXPECT_EQ(Suma(ambos + QStringLiteral(" AND UPPER([DEBE-HABER]) = 'D'")), Suma(ambos + QStringLiteral(" AND UPPER([DEBE-HABER]) = 'H'")))
                << f.cuenta;
        }
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE ") + contra), 1);
        // The lowest value is 1, so none of the reversal's rows is left at 0.
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT MIN(CONCILIADO) FROM MV_ASIENTOS WHERE ") + contra), 1);
        EXPECT_EQ(Valor(QStringLiteral("SELECT DETALLE FROM MV_ASIENTOS WHERE SECUENCIA = 1 AND ") + contra).toString(),
                  QStringLiteral("Contra Asiento: NCPE 0001%1A (Generado por ND 000100000077A)").arg(numero));
        EXPECT_EQ(Valor(QStringLiteral("SELECT CPTE_ORIGEN FROM MV_ASIENTOS WHERE SECUENCIA = 1 AND ") + contra).toString(),
                  QStringLiteral("000100000077A"));
        // the application row names both documents
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_APLICACION WHERE IDCOMPROBANTE = '0001%1A' AND IDCOMPROBANTE_ORIGEN = "
                                        "'0001%1C'").arg(numero)),
                  1);
        Q_UNUSED(original);
    }
    // The first entry, plus two: 7 + 1 + 2, then each reversal past the last.
    EXPECT_EQ(Cuenta("SELECT MIN([NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE LETRA = 'C'"), 10);
    // The origin of the pending note went back to state 0 for the document's account.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE LETRA = 'C' AND ESTADO = 3"), 7);
}

TEST_F(ContraAsientos, SinFilasNoEscribeNadaYElErrorNoEsTextoVacio) {
    // A note without rows gives a result that is present but empty: there is nothing to write, and
    // it is no error.
    auto texto = GeneraContraAsiento(QStringLiteral("NCPE"), QStringLiteral("0001"), QStringLiteral("00000999"), QStringLiteral("A"),
                                     QStringLiteral("NCPE"), true, QString(), QString());
    ASSERT_TRUE(texto.has_value());
    EXPECT_TRUE(texto->isEmpty());
    // The missing period makes the generation fail. The result is then absent, not empty, and one
    // box names the routine, so a caller must check that there is a result before it looks at the
    // text.
    Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], SECUENCIA, PERIODO, FECHA) "
            "VALUES ('NCPE', '0001', '00000998', 'A', 'X', 5, 1, 1, NULL, '14/05/2026')");
    guion->Responde(dlg::vbAbort);
    texto = GeneraContraAsiento(QStringLiteral("NCPE"), QStringLiteral("0001"), QStringLiteral("00000998"), QStringLiteral("A"),
                                QStringLiteral("NCPE"), false, QString(), QString());
    EXPECT_FALSE(texto.has_value());
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].titulo.contains(QLatin1String("GeneraContraAsiento")));
}

TEST_F(ContraAsientos, ConContextoElNumeroSeReclama) {
    Entrada(QStringLiteral("NCPE"), QStringLiteral("00000100"), {{"PRV00001", "D", "10", "x"}, {"4.1.01", "H", "10", "y"}});
    long long nativo = 0;
    ASSERT_TRUE(GrabaConNumeracion(
        [this](ContextoNumeracion& ctx) {
            // The save takes its own number before it generates the reversal. The stored entry is
            // 7, so this one gets 8, and the reversal, generated from the same context, gets 8 + 2
            // = 10.
            const int propio = ctx.TomaNroAsiento(5, 2026, QStringLiteral("VTA"));
            EXPECT_EQ(propio, 8);
            // Generated, as the desk generates it, by the save of a debit note.
            const QString nota = QStringLiteral("000100000021A");
            // Passing the context is what adds the reversal's number to the claims of this save.
            const auto t = GeneraContraAsiento(QStringLiteral("NCPE"), QStringLiteral("0001"), QStringLiteral("00000100"),
                                               QStringLiteral("A"), QStringLiteral("NCPE"), false, QStringLiteral("ND"), nota, &ctx);
            QStringList lote{t.value_or(QString())};
            // The debit note's own entry takes the number it was given.
            for (const char* lado : {"D", "H"})
                lote << QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], "
                                       "SECUENCIA, PERIODO, TIPO_REG, [DEBE-HABER], IMPORTE) VALUES ('ND', '0001', '00000021', 'A', "
                                       "'PRV00001', 5, %1, %2, 2026, 'VTA', '%3', 10)")
                            .arg(propio)
                            .arg(*lado == 'D' ? 1 : 2)
                            .arg(QLatin1String(lado));
            if (ComoCajero()) lote << NotaDeDebito(nota, QStringLiteral("000100000100A")) << GrabacionEnServidor(QStringLiteral("ND"), nota);
            return lote;
        },
        nativo));
    // The two claims are 8 for the debit note and 10 for the reversal; 9 is passed over and not
    // claimed.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS_NUMEROS"), 2);
    EXPECT_EQ(Cuenta("SELECT MAX([NUMERO ASIENTO]) FROM MV_ASIENTOS_NUMEROS"), 10);
    EXPECT_EQ(Cuenta("SELECT MIN([NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE LETRA = 'C'"), 10);
}

// On a clerk's login a reversing entry stays only as the save of the document that settles a
// pending supplier credit note writes it: under the note's number with the letter C, every row
// generated from that document, the note's own entry stored before; and the note applied to it.
TEST_F(ContraAsientos, ElCajeroSoloDejaElContraAsientoDeSuGrabacion) {
    if (!ComoCajero()) GTEST_SKIP() << "the server's judge of a clerk's documents";
    const FilaAsiento debe{"PRV00001", "D", "10", "x"}, haber{"4.1.01", "H", "10", "y"};
    Entrada(QStringLiteral("NCPE"), QStringLiteral("00000100"), {debe, haber});
    // The invoice has the same number as the note, so the case that reverses another type finds a
    // stored entry to reverse and can be refused only for its type.
    Entrada(QStringLiteral("FC"), QStringLiteral("00000100"), {debe, haber});
    const QString nota = QStringLiteral("000100000077A");
    // The reversal takes the next entry number, claimed by the save.
    const int nro = 10;
    const QString reclamo =
        QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO]) VALUES (5, 2026, 'VTA', %1)").arg(nro);
    // The note's rows turned over, in their order, as the desk's reversal writes them.
    const FilaAsiento debeVuelto{"PRV00001", "H", "10", "x"}, haberVuelto{"4.1.01", "D", "10", "y"};
    // Builds the two reversed lines as separate statements, debit and credit exchanged, so that a
    // case can change the type, number, letter or generating document one at a time.
    const auto contra = [&](const QString& tc, const QString& numero, const QString& letra, const QString& origen) {
        return QStringList{Fila(tc, numero, letra, debeVuelto, 1, QStringLiteral("ND"), origen, nro),
                           Fila(tc, numero, letra, haberVuelto, 2, QStringLiteral("ND"), origen, nro)};
    };
    // Splits each identifier by position: 000100000100A is branch 0001, number 00000100 and letter
    // A.
    const auto aplicacion = [&](const QString& aplica, const QString& origen) {
        return QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
                              "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('PRV00001', 'NCPE', %1, %2, %3, %4, "
                              "'NCPE', %5, %6, %7, %8, 10)")
            .arg(db->SQLValue(aplica.left(4)), db->SQLValue(aplica.mid(4, 8)), db->SQLValue(aplica.mid(12)), db->SQLValue(aplica),
                 db->SQLValue(origen.left(4)), db->SQLValue(origen.mid(4, 8)), db->SQLValue(origen.mid(12)), db->SQLValue(origen));
    };
    // The two correct lines as one element that holds both statements, the form in which the
    // desk's generated text joins a batch.
    const QString delaNota = contra("NCPE", "00000100", "C", nota).join(QStringLiteral("\r\n"));
    struct Caso {
        const char* nombre;
        bool conCabecera;  // the debit note saved with it, naming the pending note `nombra`
        QStringList lote;
        // The pending note the debit note names; a case that reverses another note gives its own.
        const char* nombra = "000100000100A";
    };
    // Each batch departs from the accepted one at the end of the test. Some lack the debit note or
    // name another as origin, even in just one of the two lines. Others reverse a note whose entry
    // was not stored beforehand, and writing that entry in the same transaction does not help. The
    // last two apply a different note, or apply the right one without its reversal.
    const QList<Caso> casos = {
        {"sin el comprobante que lo genera", false, {delaNota, aplicacion("000100000100A", "000100000100C")}},
        {"generado por otro comprobante", true, contra("NCPE", "00000100", "C", "000100000078A")},
        {"una fila generada por otro comprobante", true,
         {Fila("NCPE", "00000100", "C", debeVuelto, 1, "ND", nota, nro), Fila("NCPE", "00000100", "C", haberVuelto, 2, "ND", "000100000078A", nro)}},
        {"una fila sin origen", true,
         {Fila("NCPE", "00000100", "C", debeVuelto, 1, "ND", nota, nro), Fila("NCPE", "00000100", "C", haberVuelto, 2, QString(), QString(), nro)}},
        {"de una nota sin asiento guardado", true, contra("NCPE", "00000200", "C", nota), "000100000200A"},
        {"con la nota y su asiento escritos en la misma transaccion", true,
         QStringList{Fila("NCPE", "00000200", "A", debe, 1), Fila("NCPE", "00000200", "A", haber, 2),
                     Cabecera(QStringLiteral("NCPE"), QStringLiteral("000100000200A"))} +
             contra("NCPE", "00000200", "C", nota),
         "000100000200A"},
        {"con otra letra", true, contra("NCPE", "00000100", "B", nota)},
        {"de otro tipo", true, contra("FC", "00000100", "C", nota)},
        {"aplicando otra nota", true, {delaNota, aplicacion("000100000101A", "000100000100C")}},
        {"aplicacion sin el contraasiento", true, {aplicacion("000100000100A", "000100000100C")}},
    };
    // Packs three counts into one number so that a single comparison covers entries, applications
    // and headers: thousands for the entries, tens for the applications and units for the headers.
    const auto filas = [&] {
        return Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS") * 1000 + Cuenta("SELECT COUNT(*) FROM MV_APLICACION") * 10 +
               Cuenta("SELECT COUNT(*) FROM V_MV_CPTE");
    };
    const int antes = filas();
    for (const Caso& c : casos) {
        // The same number 10 is claimed in all the cases and again in the accepted save. That
        // works only because a refused batch takes its claim back with it; one left behind would
        // make the next batch fail as a duplicate.
        QStringList lote = QStringList{reclamo} + c.lote;
        // The server's save goes last, when the rows it has to judge are already in the
        // transaction.
        if (c.conCabecera) lote << NotaDeDebito(nota, QString::fromLatin1(c.nombra)) << GrabacionEnServidor(QStringLiteral("ND"), nota);
        bool fallo = false;
        long long nativo = 0;
        QString error;
        // The refusal is read from the flag and the error text that the call fills in.
        GActualizarDatoScript(lote, fallo, nativo, false, false, nullptr, &error, false);
        EXPECT_TRUE(fallo) << c.nombre;
        // Refused by the save's road, or at the commit when no road took the rows.
        EXPECT_TRUE(error.contains(QLatin1String("El usuario DEMO "))) << c.nombre << ": " << error.toStdString();
        // Refusing means that nothing stays, including the lines of the batch that were correct by
        // themselves.
        EXPECT_EQ(filas(), antes) << c.nombre;
    }
    // The settling document's own: entry, application and header stay.
    ASSERT_TRUE(GrabaLote({reclamo, delaNota, aplicacion("000100000100A", "000100000100C"), NotaDeDebito(nota, QStringLiteral("000100000100A")),
                           GrabacionEnServidor(QStringLiteral("ND"), nota)}));
    // Two entry lines, one application and one header: 2000 + 10 + 1 over the count taken before
    // the refused cases.
    EXPECT_EQ(filas(), antes + 2000 + 10 + 1);
}

}  // namespace
