// Accounts, tax ids, balances (on this desk and on the central point-of-sale server), reserved
// accounts and the ledger accounts of the postings.
#include "access/BaseEmbebida.h"
#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "access/Sesion.h"
#include "routines/CorpusSentencias.h"
#include "routines/ModCuentas.h"
#include "common/Literales.h"

namespace {

using literales::C;
// Checks the account routines against a small database filled for each test: finding accounts by
// code, alternative code or tax id, adding up balances, and collecting ledger accounts. Several
// routines rewrite their arguments, so the tests compare the final variables as well as the
// results. Construidas() lists the statements built since the last LimpiaSentencias, so the list
// is emptied before a call whose statements are counted or compared with the corpus. Saldos builds
// on the Cuentas fixture and adds a ledger whose figures tell which source answered.
QString Corpus(const char* comentario) { return corpus_sentencias::Sentencia(C(comentario)); }

class Cuentas : public BaseDePrueba {
protected:
    // Each account serves a case: the tax ids are stored with dashes, bare and with slashes, P45
    // and 3012 are alternative codes, CLIX0001 has no view, and 1.1.01 is a ledger account. Just
    // CLI00123 has a branch, number 2. The list of statements is emptied last, so these inserts
    // don't count in the tests.
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Cuenta("CLI00123", "3012", "FERRETERIA CENTRAL", "CL", "30-71234567-1");
        Cuenta("CLI00124", "", "ALMACEN NORTE", "CL", "20176543214");
        Cuenta("CLI00125", "", "KIOSCO SUR", "CL", "27/28456789/2");
        Cuenta("PRO00045", "P45", "BULONERA S.A.", "PR", "30-50123456-4");
        Cuenta("CLIX0001", "", "CUENTA SIN VISTA", "", "");
        Cuenta("1.1.01", "CJ", "CAJA", "", "");
        Ejecuta("INSERT INTO MA_CUENTASSUC (CODIGO, SUCURSAL, RAZON_SOCIAL) VALUES ('CLI00123', 2, 'SUCURSAL NORTE')");
        LimpiaSentencias();
    }
    void TearDown() override {
        BaseDePrueba::TearDown();
    }

    // An empty opcional or vista is stored as NULL and not as an empty text, so %2 and %4 have no
    // quotes in the pattern and the arguments bring their own. Values are pasted in as they are,
    // so they can't hold an apostrophe. The second insert gives every account a document row, even
    // with an empty number.
    void Cuenta(const char* codigo, const char* opcional, const char* nombre, const char* vista, const char* documento) {
        Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA) VALUES ('%1', %2, '%3', %4)")
                    .arg(C(codigo), *opcional ? QLatin1Char('\'') + C(opcional) + QLatin1Char('\'') : QStringLiteral("NULL"),
                         C(nombre), *vista ? QLatin1Char('\'') + C(vista) + QLatin1Char('\'') : QStringLiteral("NULL")));
        Ejecuta(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, NUMERO_DOCUMENTO, DOCUMENTO_TIPO) VALUES ('%1', '%2', '  80')")
                    .arg(C(codigo), C(documento)));
    }
};

// The code and the flag are both input and output. "3012" with the flag off is found as an
// alternative code, so the code becomes CLI00123 and the flag turns on. "CLI00123" with the flag
// on is found too, and "cli00123" comes back as stored. When nothing matches both keep their
// values, and the recordset is open but at its end.
TEST_F(Cuentas, ExisteCuentaPorCodigoYCodigoOpcional) {
    struct Caso {
        const char* codigo;
        bool porOpcional;
        bool resultado;
        const char* codigoFinal;
        bool porOpcionalFinal;
        const char* primera;
    };
    const Caso casos[] = {
        {"CLI00123", false, true, "CLI00123", false, "ExisteCuenta (by code"},
        {"3012", false, true, "CLI00123", true, nullptr},
        {"3012", true, true, "CLI00123", true, nullptr},
        {"30123", true, false, "30123", true, "ExisteCuenta (by alternative code)"},
        {"CLI00123", true, true, "CLI00123", true, nullptr},
        {"cli00123", false, true, "CLI00123", false, nullptr},
        {"NOHAY", false, false, "NOHAY", false, nullptr},
        {"O'HARA", false, false, "O'HARA", false, nullptr},
        {"", false, false, "", false, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        LimpiaSentencias();
        QString codigo = C(c.codigo);
        bool porOpcional = c.porOpcional;
        Recordset rs;
        EXPECT_EQ(ExisteCuenta(codigo, &rs, true, porOpcional), c.resultado);
        EXPECT_EQ(codigo, C(c.codigoFinal));
        EXPECT_EQ(porOpcional, c.porOpcionalFinal);
        EXPECT_EQ(rs.State(), Recordset::adStateOpen);
        if (c.resultado) EXPECT_EQ(rs.Texto(QStringLiteral("DESCRIPCION")), QStringLiteral("FERRETERIA CENTRAL"));
        else EXPECT_TRUE(rs.Eof());
        if (c.primera) EXPECT_EQ(Construidas().first(), Corpus(c.primera));
    }
    EXPECT_TRUE(guion->mostrados().isEmpty());
    // A typed apostrophe stays inside the literal.
    QString codigo = QStringLiteral("O'HARA");
    LimpiaSentencias();
    EXPECT_FALSE(ExisteCuenta(codigo));
    EXPECT_EQ(Construidas().first(), QStringLiteral("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE Codigo =  'O''HARA'"));
}

// The table decides what counts as found: a customer isn't a supplier, and with branch 2 CLI00124
// fails because it has no such branch. An alternative code is replaced by the real one, P45 by
// PRO00045, while blanks around a code are tolerated and left in the variable. MA_CUENTASSUC
// without a branch is answered from MA_CUENTAS.
TEST_F(Cuentas, ExisteCliPro) {
    gTituloClientes = QStringLiteral("CLIENTES");
    struct Caso {
        const char* tabla;
        const char* codigo;
        int sucursal;
        bool resultado;
        const char* codigoFinal;
        const char* primera;   // corpus entry of the first statement
    };
    const Caso casos[] = {
        {"VT_ClientesVs", "CLI00123", 0, true, "CLI00123", "ExisteCliPro (account view"},
        {"MA_CUENTAS", "CLI00124", 2, false, "CLI00124", nullptr},
        {"MA_CUENTAS", "CLI00123", 2, true, "CLI00123", "ExisteCliPro (branch of the account)"},
        {"MA_CUENTASSUC", " CLI00123 ", 0, true, " CLI00123 ", nullptr},
        {"VT_ClientesVs", "3012", 0, true, "CLI00123", nullptr},
        {"VT_Proveedores", "CLI00123", 0, false, "CLI00123", nullptr},
        {"VT_Proveedores", "P45", 0, true, "PRO00045", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + c.codigo);
        LimpiaSentencias();
        QString codigo = C(c.codigo);
        EXPECT_EQ(ExisteCliPro(C(c.tabla), codigo, nullptr, true, c.sucursal), c.resultado);
        EXPECT_EQ(codigo, C(c.codigoFinal));
        if (c.primera) EXPECT_EQ(Construidas().first(), Corpus(c.primera));
    }
    LimpiaSentencias();
    QString codigo = QStringLiteral("CLI00123");
    ExisteCliPro(QStringLiteral("MA_CUENTASSUC"), codigo);
    EXPECT_EQ(Construidas().first(), QStringLiteral("SELECT * FROM MA_CUENTAS  with (nolock)  WHERE CODIGO = 'CLI00123'"));
}

TEST_F(Cuentas, UnaCuentaComunSeVuelveClienteAlValidarla) {
    // The customers' title the session read from its setting.
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'TituloClientes'");
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'TituloClientes', 'CLIENTES')");
    gTituloClientes = QStringLiteral("CLIENTES");
    QString codigo = QStringLiteral("CLIX0001");
    Recordset rs;
    EXPECT_TRUE(ExisteCliPro(QStringLiteral("vt_clientes"), codigo, &rs));
    EXPECT_EQ(Valor("SELECT TIPOVISTA FROM MA_CUENTAS WHERE CODIGO = 'CLIX0001'").toString(), QStringLiteral("CL"));
    EXPECT_TRUE(Construidas().contains(QStringLiteral("UPDATE MA_CUENTAS SET TIPOVISTA = 'CL' WHERE CODIGO = 'CLIX0001' ")));
    EXPECT_EQ(rs.Texto(QStringLiteral("RAZON_SOCIAL")), QStringLiteral("CUENTA SIN VISTA"));

    // Not for another view, nor for a code of 3 characters or fewer, nor another prefix.
    Ejecuta("UPDATE MA_CUENTAS SET TIPOVISTA = NULL WHERE CODIGO = 'CLIX0001'");
    Cuenta("CLI", "", "TRES", "", "");
    Cuenta("XYZ0001", "", "OTRA", "", "");
    // Each text packs a code and a table around a bar. The view of CLIX0001 was put back to NULL
    // above, since the first half of the test had made it a customer and it would now be found.
    // Not finding the account isn't enough: no UPDATE may have been built either.
    for (const char* t : {"CLIX0001|VT_ClientesVs", "CLI|vt_clientes", "XYZ0001|vt_clientes"}) {
        const QStringList partes = C(t).split(QLatin1Char('|'));
        LimpiaSentencias();
        codigo = partes[0];
        EXPECT_FALSE(ExisteCliPro(partes[1], codigo)) << t;
        for (const QString& s : Construidas()) EXPECT_FALSE(s.startsWith(QStringLiteral("UPDATE"))) << t;
    }
}

// consultas shows how far the search went: the number as typed, then its bare form, then dashes,
// then slashes, then further layouts up to seven statements. "30.71234567.1" is thus found at the
// third, as 30-71234567-1. From the third statement on the caller's number is left in the bare
// form; a match on the first two leaves it as typed. When the bare form equals the typed one a
// statement is saved, giving six.
TEST_F(Cuentas, CuentaPorDocumentoConYSinSignos) {
    struct Caso {
        const char* numero;
        bool clientes;
        const char* cuenta;
        const char* numeroFinal;
        int consultas;
    };
    const Caso casos[] = {
        {"30-71234567-1", true, "CLI00123", "30-71234567-1", 1},   // as stored
        {"20-17654321-4", true, "CLI00124", "20-17654321-4", 2},   // stored bare
        {"30.71234567.1", true, "CLI00123", "30712345671", 3},     // stored with dashes
        {"30 71234567 1", true, "CLI00123", "30712345671", 3},
        {"27-28456789-2", true, "CLI00125", "27284567892", 4},     // stored with slashes
        {"30-50123456-4", true, "", "30501234564", 7},             // a supplier is no customer
        {"30-50123456-4", false, "PRO00045", "30-50123456-4", 1},
        {"12.345", true, "", "12345", 2},                          // too short for the tax-id layout
        {"30'71234567", true, "", "30'71234567", 6},        // the bare form is the typed one: one statement shown
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        LimpiaSentencias();
        QString numero = C(c.numero);
        EXPECT_EQ(BuscaCuentaPorDocumento(numero, c.clientes), C(c.cuenta));
        EXPECT_EQ(numero, C(c.numeroFinal));
        EXPECT_EQ(Construidas().size(), c.consultas);
    }
    EXPECT_TRUE(guion->mostrados().isEmpty());
    QString numero = QStringLiteral("20.12345678.9");
    LimpiaSentencias();
    BuscaCuentaPorDocumento(numero, true);
    // No account has this number, so the search runs through the layouts; index 2 is the third
    // statement, the one with dashes.
    EXPECT_EQ(Construidas()[2], Corpus("BuscaCuentaPorDocumento / ExisteEnTabla"));
}

// The balances kept in MA_CUENTAS_SALDOS, 4321.5 and 1111, differ from the sums of the ledger that
// Libro writes, so a result shows which of the two was read.
class Saldos : public Cuentas {
protected:
    void SetUp() override {
        Cuentas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Libro(ConexionFixture());
        Ejecuta("INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('CLI00123', '', 4321.5)");
        Ejecuta("INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('CLI00123', '   2', 1111)");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CUENTACONSUNMIDORFINAL', 'CLI00000')");
        LimpiaSentencias();
    }

    // Debts of 1,500.00 and credits of 200.00 for salesman 2; more for salesman 1.
    static void Libro(Conexion& base) {
        // SALDO is what counts, not IMPORTE: the second invoice was for 800 and still owes 500.
        // Salesman 2 has 1000 + 500 - 200 = 1300, salesman 1 has 70.25, and the account 1370.25.
        // The 99 of CLI00124 would show up if the filter by account failed.
        const char* filas[] = {
            "INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, IDVENDEDOR, IMPORTE, SALDO) VALUES ('FC', '0001', '00000001', 'A', 'CLI00123', '   2', 1000, 1000)",
            "INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, IDVENDEDOR, IMPORTE, SALDO) VALUES ('FC', '0001', '00000002', 'A', 'CLI00123', '   2', 800, 500)",
            "INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, IDVENDEDOR, IMPORTE, SALDO) VALUES ('FC', '0001', '00000003', 'A', 'CLI00123', '   1', 70.25, 70.25)",
            "INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, IDVENDEDOR, IMPORTE, SALDO) VALUES ('FC', '0001', '00000004', 'A', 'CLI00124', '   2', 99, 99)",
            "INSERT INTO VE_CPTES_CREDITOS_PENDIENTES (TC, SUCURSAL, NUMERO, LETRA, CUENTA, IDVENDEDOR, SALDO) VALUES ('NC', '0001', '00000001', 'A', 'CLI00123', '   2', 200)",
        };
        for (const char* f : filas) base.Execute(C(f));
    }
};

// The salesman may come padded or not, since "2" and "   2" both give 1300, and an unknown account
// gives 0 without a box. The account set in CUENTACONSUNMIDORFINAL gets zero with no statement on
// the VE_ tables.
TEST_F(Saldos, DeLaCuentaYDeUnVendedor) {
    struct Caso { const char* cuenta; const char* vendedor; const char* saldo; const char* primera; };
    const Caso casos[] = {
        {"CLI00123", "2", "1300", nullptr},
        {"CLI00123", "   2", "1300", "ObtieneSaldoCuenta (with salesman"},
        {"CLI00123", "1", "70.25", nullptr},
        {"CLI00123", "", "1370.25", "ObtieneSaldoCuenta (without salesman)"},
        {"cli00123", "", "1370.25", nullptr},
        {"CLI00124", "", "99", nullptr},
        {"CLI00124", "1", "0", nullptr},
        {"NADIE", "", "0", nullptr},
        {"NADIE'S", "2", "0", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cuenta) + "/" + c.vendedor);
        LimpiaSentencias();
        EXPECT_EQ(ObtieneSaldoCuenta(C(c.cuenta), C(c.vendedor)).ToString(), C(c.saldo));
        if (c.primera) EXPECT_TRUE(Construidas().contains(Corpus(c.primera))) << Construidas().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(guion->mostrados().isEmpty());
    LimpiaSentencias();
    EXPECT_EQ(ObtieneSaldoCuenta(QStringLiteral("CLI00000"), QStringLiteral("2")), Currency());
    EXPECT_TRUE(Construidas().filter(QStringLiteral("VE_")).isEmpty());
}

// Each figure names its source: 5000 is the central ledger, 4321.5 and 1111 the balances kept on
// the desk, 1300 the main database. Clearing gOpenFlag while gModoTPV stays on is how the test
// plays a server out of reach; with gModoTPV off the central connection is left aside.
TEST_F(Saldos, EnElServidorCentralOEnLaCaja) {
    // The central server: another database with its own ledger.
    const QString central = carpeta.filePath(QStringLiteral("central.sqlite"));
    CreaBaseEmbebida(central, false);
    DB_Dll& tpv = gDBTPV();
    tpv.gDbName = central;
    tpv.gUsuario = QStringLiteral("DEMO");
    tpv.OpenServerADODB(false, 3, QString(), false, true);
    ASSERT_TRUE(tpv.gOpenFlag);
    tpv.gCnn().Execute(QStringLiteral(
        "INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, IDVENDEDOR, SALDO) VALUES ('FC', '0009', '00000001', 'A', 'CLI00123', '   2', 5000)"));
    gModoTPV = true;
    EXPECT_EQ(ObtieneSaldoCuenta(QStringLiteral("CLI00123"), QStringLiteral("2")).ToString(), QStringLiteral("5000"));
    EXPECT_EQ(ObtieneSaldoCuenta(QStringLiteral("CLI00123"), QString()).ToString(), QStringLiteral("5000"));

    // Out of reach: the balances kept on this desk.
    tpv.gOpenFlag = false;
    struct Caso { const char* vendedor; const char* saldo; const char* sentencia; };
    const Caso casos[] = {
        {"", "4321.5", "ObtieneSaldoCuenta (central server unreachable, local balances, without salesman"},
        {"   2", "1111", "ObtieneSaldoCuenta (central server unreachable, local balances, with salesman"},
    };
    for (const Caso& c : casos) {
        LimpiaSentencias();
        EXPECT_EQ(ObtieneSaldoCuenta(QStringLiteral("CLI00123"), C(c.vendedor)).ToString(), C(c.saldo));
        EXPECT_TRUE(Construidas().contains(Corpus(c.sentencia))) << Construidas().join(QLatin1Char('\n')).toStdString();
    }
    // Without the central server the main database answers.
    gModoTPV = false;
    EXPECT_EQ(ObtieneSaldoCuenta(QStringLiteral("CLI00123"), QStringLiteral("2")).ToString(), QStringLiteral("1300"));
}

// The balance holds the documents stored since the lists were written, in local money at their
// rate: an invoice of the account's raises it, of its seller's too; a credit note and a receipt
// lower it; an annulled one, one the lists already hold, a complement row, an order or a delivery
// note move nothing. So two invoices each under the limit are weighed one on top of the other.
TEST_F(Saldos, LosComprobantesGrabadosMuevenElSaldo) {
    // The first letter of resto picks the kind of row: d for currency 2 at a rate of 1000, a for
    // an annulled one, c for a complement, whose IDCOMPLEMENTO is 1. With no resto the columns
    // MONEDA, COTIZACION and ANULADA aren't named, so the table's own defaults apply.
    const auto cabecera = [](const char* tc, const char* id, const char* vendedor, const char* importe, const char* resto = "") {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IDVENDEDOR, IMPORTE%1) VALUES ('%2', '%3', %4, 'CLI00123', '%5', %6%7)")
            .arg(QLatin1String(*resto ? ", MONEDA, COTIZACION, ANULADA" : ""), QLatin1String(tc), QLatin1String(id),
                 QLatin1String(*resto == 'c' ? "1" : "0"), QLatin1String(vendedor), QLatin1String(importe),
                 QLatin1String(*resto == 'd' ? ", '   2', 1000, 0" : *resto == 'a' ? ", '   1', 1, 1" : *resto == 'c' ? ", '   1', 1, 0" : ""));
    };
    struct Caso {
        QString sentencia;
        const char* cuenta;    // the account's balance after it
        const char* vendedor;  // seller 2's
    };
    // The cases add up, so their order matters. The invoice of 1.5 at a rate of 1000 adds 1500,
    // taking 1570.25 to 3070.25; the 400 and the 500 then bring it to 2170.25, where it stays. An
    // invoice of seller 1 raises the account's figure but not seller 2's. 000100000001A is branch,
    // number and letter of an invoice Libro already listed, so it isn't counted twice.
    const Caso casos[] = {
        {QString(), "1370.25", "1300"},
        {cabecera("FC", "000100000010A", "   2", "100"), "1470.25", "1400"},
        {cabecera("FC", "000100000011A", "   1", "100"), "1570.25", "1400"},
        {cabecera("FC", "000100000012A", "   2", "1.5", "d"), "3070.25", "2900"},
        {cabecera("NC", "000100000013A", "   2", "400"), "2670.25", "2500"},
        {cabecera("CBCT", "000100000014X", "   2", "500"), "2170.25", "2000"},
        {cabecera("FC", "000100000015A", "   2", "900", "a"), "2170.25", "2000"},
        {cabecera("FC", "000100000016A", "   2", "900", "c"), "2170.25", "2000"},
        {cabecera("FC", "000100000001A", "   2", "1000"), "2170.25", "2000"},
        {cabecera("NP", "000100000017X", "   2", "900"), "2170.25", "2000"},
        {cabecera("RM", "000100000018R", "   2", "900"), "2170.25", "2000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sentencia.toStdString());
        if (!c.sentencia.isEmpty()) Ejecuta(c.sentencia);
        EXPECT_EQ(ObtieneSaldoCuenta(QStringLiteral("CLI00123"), QString()).ToString(), QLatin1String(c.cuenta));
        EXPECT_EQ(ObtieneSaldoCuenta(QStringLiteral("CLI00123"), QStringLiteral("2")).ToString(), QLatin1String(c.vendedor));
    }
}

// Access is refused in one situation: the lock is active, the account has rows of its own and the
// user's group isn't among them. An unknown user, a user with no group and an account with no rows
// pass. The last code holds an apostrophe that must stay inside the literal; read as SQL it would
// match the row of 1.1.01 and refuse LUIS.
TEST_F(Cuentas, CuentaHabilitadaGrupo) {
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO) VALUES ('ANA', 'VENTAS')");
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO) VALUES ('LUIS', 'DEPOSITO')");
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO) VALUES ('SINGRUPO', '')");
    Ejecuta("INSERT INTO MA_CUENTAS_USUARIOS (CUENTA, GRUPOUSER) VALUES ('1.1.01', 'VENTAS')");
    struct Caso { bool bloqueo; const char* usuario; const char* cuenta; bool habilitada; };
    const Caso casos[] = {
        {false, "LUIS", "1.1.01", true},
        {true, "ANA", "1.1.01", true},
        {true, "ana", "1.1.01", true},
        {true, "LUIS", "1.1.01", false},
        {true, "SINGRUPO", "1.1.01", true},
        {true, "NADIE", "1.1.01", true},
        {true, "LUIS", "CLI00123", true},
        {true, "LUIS", "X' OR CUENTA = '1.1.01", true},
    };
    for (const Caso& c : casos) {
        gBloqueoActivo = c.bloqueo;
        EXPECT_EQ(CuentaHabilitadaGrupo(C(c.usuario), C(c.cuenta)), c.habilitada) << c.usuario << " " << c.cuenta;
    }
    gBloqueoActivo = true;
    LimpiaSentencias();
    CuentaHabilitadaGrupo(QStringLiteral("ANA"), QStringLiteral("CLI00123"));
    EXPECT_TRUE(Construidas().contains(
        QStringLiteral("SELECT TOP 1 * FROM MA_CUENTAS_USUARIOS with(nolock)  WHERE  CUENTA = 'CLI00123' AND GRUPOUSER = 'VENTAS'")));
}

TEST_F(Cuentas, CuentasContablesDeLosAsientos) {
    EXPECT_EQ(CargaCuentasContables(), QString());
    EXPECT_EQ(Construidas().last(), Corpus("CargaCuentasContables"));

    GrabaAjusteAdministrador(QStringLiteral("CuentaImpuestoInterno"), QStringLiteral("  2.1.07  "));
    EXPECT_EQ(CargaCuentasContables(), QStringLiteral("'2.1.07'"));

    GrabaAjusteAdministrador(QStringLiteral("CuentaDesCuentosOtorgados"), QStringLiteral("5.1.02"));
    GrabaAjusteAdministrador(QStringLiteral("CuentaPercepcionIVA"), QStringLiteral("2.1'05"));
    // The expected list below reads backwards, as each account goes in front: the settings 5.1.02,
    // 2.1'05 and 2.1.07 were read first, then 1.3.01 and the two 2.1.04 from this row. Blank and
    // NULL columns are skipped, and a repeated account stays repeated.
    Ejecuta("INSERT INTO TA_CUENTASIVA (CFI_IVARI, CFI_IVARI1, CFI_RETPERC, DFI_IVARI, DFI_IVACF) VALUES ('1.3.01', '   ', NULL, '2.1.04', '2.1.04')");
    Ejecuta("INSERT INTO TA_CUENTASIVA (CFI_IVARI, DFI_IVACF) VALUES ('9.9.99', '9.9.98')");
    // Each in front of the ones read before; quoted safely; only the first row of the table.
    EXPECT_EQ(CargaCuentasContables(), QStringLiteral("'2.1.04','2.1.04','1.3.01','2.1.07','2.1''05','5.1.02'"));
}

}  // namespace
