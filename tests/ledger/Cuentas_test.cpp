// Account levels and balances, tax, withholding, cheque, bank and payment-method accounts,
// and the printing of an entry.
#include <QFile>

#include "access/Sesion.h"
#include "ledger/BaseContable.h"
#include "ledger/ImprimeAsiento.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/dialogos/Dialogos.h"
#include "common/ImpresionReportesRegistro.h"
#include "platform/report/ImpresionReportes.h"

namespace {

// Checks the lookups that turn settings and table rows into account codes, balances, cheque checks
// and report requests. Tests store rows and settings, call a function and compare its return value
// and the reference arguments it fills. Several stored codes name their source, which shows which
// table or setting won when more than one could answer. Dialog texts are read from guion, and
// print requests from a registry that holds them for comparison.
class Cuentas : public BaseContable {
protected:
    void Niveles(const QStringList& v) {
        const char* claves[] = {"Digitos_Capitulo", "Digitos_SubCapitulo", "Digitos_Rubro", "Digitos_SubRubro", "Digitos_Cuenta",
                                "Digitos_SubCuenta"};
        // Values pair with keys by position, so v may hold at most six; a shorter list leaves the
        // remaining settings as they were.
        for (int i = 0; i < v.size(); ++i) Configura(QLatin1String(claves[i]), v[i]);
    }
    void CuentaPago(const QString& codigo, const QString& opcional, const QString& medio, const QString& vista = QStringLiteral("NULL")) {
        // The text NULL for the optional code or payment method becomes a SQL NULL instead of a
        // quoted string. vista is inserted as given, so callers pass either NULL or a literal with
        // its own quotes, such as 'BC'.
        Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, MEDIODEPAGO) VALUES (%1, %2, %3, %4, %5)")
                    .arg(db->SQLValue(codigo), opcional == u"NULL" ? opcional : db->SQLValue(opcional),
                         db->SQLValue(QStringLiteral("Cuenta ") + codigo), vista, medio == u"NULL" ? medio : db->SQLValue(medio)));
    }
};

TEST_F(Cuentas, NivelesDelPlan) {
    // With no settings stored, the digit counts and positions start from zero. The digits are
    // loaded before the positions because the positions are built from them.
    CargaDigitosPlanCuentas();
    CargaPosicionesPlanCuentas();
    EXPECT_EQ(gDigitosCapitulo + gPosSubCuenta, 0);
    // "2 digitos" counts as 2 because its leading number is used, and "a" counts as 0.
    Niveles({"1", "1", "2 digitos", "2", "3", "a"});
    CargaDigitosPlanCuentas();
    CargaPosicionesPlanCuentas();
    EXPECT_EQ((QList<short>{gDigitosCapitulo, gDigitosSubCapitulo, gDigitosRubro, gDigitosSubRubro, gDigitosCuenta, gDigitosSubCuenta}),
              (QList<short>{1, 1, 2, 2, 3, 0}));
    // Each position is the running sum of the digits: 1, 1+1=2, 2+2=4, 4+2=6, 6+3=9, and 9 again
    // because the last level has no digits.
    EXPECT_EQ((QList<short>{gPosCapitulo, gPosSubCapitulo, gPosRubro, gPosSubRubro, gPosCuenta, gPosSubCuenta}),
              (QList<short>{1, 2, 4, 6, 9, 9}));
}

TEST_F(Cuentas, SaldoDelComprobante) {
    // The last argument is the side of the document type. It selects where the balance is looked
    // up: D types among the unpaid documents, H types among the pending credits.
    Talonario("FC", 1, "A", 1, 1, 1, 9, QStringLiteral("NULL"), QStringLiteral("DEBEHABER"), QStringLiteral("'D'"));
    Talonario("NC", 1, "A", 1, 1, 1, 9, QStringLiteral("NULL"), QStringLiteral("DEBEHABER"), QStringLiteral("'H'"));
    Talonario("CBCT", 1, "X", 1, 1, 1, 9, QStringLiteral("NULL"), QStringLiteral("DEBEHABER"), QStringLiteral("'H'"));
    Ejecuta("INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, SALDO) VALUES ('FC', '0001', '00000010', 'A', 'CLI1', 250.5)");
    Ejecuta("INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, SALDO) VALUES ('FC', '0001', '00000011', 'A', 'CLI1', -20)");
    Ejecuta("INSERT INTO VE_CPTES_CREDITOS_PENDIENTES (TC, SUCURSAL, NUMERO, LETRA, CUENTA, SALDO) VALUES ('NC', '0001', '00000003', 'A', 'CLI1', 40)");
    // A credit comes back negative, so the stored 40 gives -40. An unpaid balance below zero gives
    // 0 instead of -20, and so do a document without a row (CBCT) and an unknown type (ZZ).
    struct Caso {
        const char* tc;
        const char* numero;
        const char* saldo;
    } casos[] = {{"FC", "00000010", "250.5"}, {"FC", "00000011", "0"}, {"NC", "00000003", "-40"}, {"CBCT", "00000001", "0"}, {"ZZ", "00000010", "0"}};
    // The account is passed with blanks around it and still has to find CLI1.
    for (const Caso& c : casos)
        EXPECT_EQ(ObtieneSaldoCpte(QStringLiteral(" CLI1 "), QString::fromUtf8(c.tc), QStringLiteral("0001"), QString::fromUtf8(c.numero),
                                   QStringLiteral("A")),
                  *Currency::DesdeTexto(QString::fromUtf8(c.saldo)))
            << c.tc << c.numero;
}

TEST_F(Cuentas, CuentasDeImpuestosPorPrecedencia) {
    // Company table: DFI_IVARI and DFI_IVACF filled.
    Ejecuta("INSERT INTO TA_CUENTASIVA (CFI_IVARI, CFI_IVARI1, CFI_IVARI2, DFI_IVARI, DFI_IVACF, DFI_IVAREC, DFI_RETPERC, V_DFI_PERCIB) "
            "VALUES ('C-RI', 'C-RI1', 'C-RI2', 'D-RI', 'D-CF', 'D-REC', 'D-RETPERC', 'D-PIB')");
    // Keys are stored padded to four characters, while the calls below pass condition 2 and motive
    // "1"; the lookup has to pad them to match.
    Ejecuta("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, DFI_IVARI, DFI_IVARNI, V_DFI_IMPINT, V_DFI_DESCUENTO) "
            "VALUES ('   1', '   2', 'M-RI', NULL, 'M-INT', 'M-DTO')");
    Ejecuta("INSERT INTO V_TA_INPUT_COMPRAS (IDMOTIVOCPRA, CONDIVA, CFI_IVARI, CFI_IVARNI) VALUES ('   1', '   2', 'MC-RI', 'MC-RNI')");
    Configura(QStringLiteral("CuentaImpuestoInterno"), QStringLiteral("S-INT"));
    Configura(QStringLiteral("CuentaDesCuentosOtorgados"), QStringLiteral(" S-DTO "));
    // For sales the company's D-RI wins over the motive's M-RI, but for internal tax and discount
    // the motive row wins over the settings. Without a motive the settings answer, trimmed: "
    // S-DTO " gives S-DTO. The last column repeats the internal tax account.
    struct Caso {
        short cond;
        const char* motivo;
        QStringList esperadas;   // iva, ivarec, perciva, percib, impint, descuento, itc
    } casos[] = {
        {3, "", {"D-RI", "D-REC", "D-RETPERC", "D-PIB", "S-INT", "S-DTO", "S-INT"}},
        {2, "1", {"D-RI", "D-REC", "D-RETPERC", "D-PIB", "M-INT", "M-DTO", "M-INT"}},
        {9, "", {"D-RI", "D-REC", "D-RETPERC", "D-PIB", "S-INT", "S-DTO", "S-INT"}},
    };
    for (const Caso& c : casos) {
        // iva starts with old text to prove that the call replaces it.
        QString iva = QStringLiteral("viejo"), rec, piva, pib, interno, dto, itc;
        CuentaIVADF(c.cond, iva, rec, piva, pib, interno, dto, QString::fromUtf8(c.motivo), itc);
        EXPECT_EQ((QStringList{iva, rec, piva, pib, interno, dto, itc}), c.esperadas) << c.cond;
    }
    // With the main account blank, condition 3 falls back to D-CF, whereas condition 9 has no
    // fallback and ends up empty.
    Ejecuta("UPDATE TA_CUENTASIVA SET DFI_IVARI = ''");
    QString iva, rec, piva, pib, interno, dto, itc, gan;
    CuentaIVADF(3, iva, rec, piva, pib, interno, dto, QString(), itc);
    EXPECT_EQ(iva, QStringLiteral("D-CF"));
    CuentaIVADF(9, iva, rec, piva, pib, interno, dto, QString(), itc);
    EXPECT_TRUE(iva.isEmpty());
    // Purchases: condition 2 takes the surcharge account from the motive row, else from the table.
    CuentaIVACF(2, iva, rec, interno, dto, piva, pib, gan, QStringLiteral("1"), itc);
    EXPECT_EQ(iva, QStringLiteral("MC-RI"));
    EXPECT_EQ(rec, QStringLiteral("MC-RNI"));
    CuentaIVACF(2, iva, rec, interno, dto, piva, pib, gan, QString(), itc);
    EXPECT_EQ(rec, QStringLiteral("C-RI1"));
    // Condition 8 takes the general account and clears the surcharge left by the previous call.
    CuentaIVACF(8, iva, rec, interno, dto, piva, pib, gan, QString(), itc);
    EXPECT_EQ(iva, QStringLiteral("C-RI"));
    EXPECT_TRUE(rec.isEmpty());
    EXPECT_EQ(dto, QStringLiteral(" "));   // CuentaDesCuentosRecibidos missing: a single blank, untrimmed
    // No company row: everything empty even with settings.
    Ejecuta("DELETE FROM TA_CUENTASIVA");
    // The variables still hold results of earlier calls, such as the blank discount, so this also
    // proves that they are cleared.
    CuentaIVADF(1, iva, rec, piva, pib, interno, dto, QString(), itc);
    // QStringList(7) is a list of seven null strings, which compare equal to empty ones.
    EXPECT_EQ((QStringList{iva, rec, piva, pib, interno, dto, itc}), QStringList(7));
}

TEST_F(Cuentas, RetencionesDeCobrosYPagos) {
    QString iva, ib, gan, dto;
    // Without a company row the three withholding accounts are empty, yet the discount is one
    // blank, the default for its missing setting.
    CuentasRetencionesCobroPago(iva, ib, gan, dto, true);
    EXPECT_EQ((QStringList{iva, ib, gan, dto}), (QStringList{"", "", "", " "}));
    Ejecuta("INSERT INTO TA_CUENTASIVA (CFI_IVARI, CFI_RETPERC, CFI_RETIGAN, CB_RETIB, PG_RETIVA) VALUES ('C', 'RETPERC', 'RETIGAN', 'CB-IB', 'PG-IVA')");
    Configura(QStringLiteral("CuentaDesCuentosObtenidos"), QStringLiteral("OBT"));
    // True selects the collection accounts. VAT has none of its own stored and falls back to
    // RETPERC, while gross income takes CB-IB. The discount stays blank because the setting just
    // stored applies to payments only.
    CuentasRetencionesCobroPago(iva, ib, gan, dto, true);
    EXPECT_EQ((QStringList{iva, ib, gan, dto}), (QStringList{"RETPERC", "CB-IB", "RETIGAN", " "}));
    // False selects the payment accounts: VAT now has its own PG-IVA, gross income has no fallback
    // and is emptied, and the income tax account is shared by both directions.
    CuentasRetencionesCobroPago(iva, ib, gan, dto, false);
    EXPECT_EQ((QStringList{iva, ib, gan, dto}), (QStringList{"PG-IVA", "", "RETIGAN", "OBT"}));
}

TEST_F(Cuentas, ImportesDeIvaDelAsiento) {
    // Only CLI1 is stored as an account, with view CL. The second entry posts to 4.1.01, which has
    // no such row.
    CuentaPago(QStringLiteral("CLI1"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("'CL'"));
    Asiento("FC", "0001", "00000010", "A", 3, 1, 1, 2026, "VTA", "CLI1");
    Asiento("FC", "0001", "00000011", "A", 3, 2, 1, 2026, "VTA", "4.1.01");
    // Without a WHERE both entries get the same amounts, so the false result further down depends
    // on the account and not on missing figures.
    Ejecuta("UPDATE MV_ASIENTOS SET LIVA_IMPNETOGRAV = 100, LIVA_TOTAL = 121, LIVA_IMPIVA = 21, LIVA_IMPIVA2 = NULL");
    // neto starts at 5 to show that it is overwritten and not added to.
    Currency neto = Currency::DesdeEntero(5), total, iva;
    EXPECT_TRUE(ObtieneImportesIVAAsiento(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000010"), QStringLiteral("A"),
                                          neto, total, iva));
    EXPECT_EQ(neto, Currency::DesdeEntero(100));
    EXPECT_EQ(total, Currency::DesdeEntero(121));
    // VAT adds up its parts with NULL as zero: 21 + NULL = 21.
    EXPECT_EQ(iva, Currency::DesdeEntero(21));
    EXPECT_FALSE(ObtieneImportesIVAAsiento(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000011"),
                                           QStringLiteral("A"), neto, total, iva));
}

TEST_F(Cuentas, ChequesBancosYChequeras) {
    // The two-digit level under the 1102 title is where the bank number goes, padded with a zero:
    // 7 becomes 07.
    Niveles({"1", "1", "2", "2", "3", "0"});
    Configura(QStringLiteral("TituloBancos"), QStringLiteral("1102"));
    Configura(QStringLiteral("TITULOBANCOSDIFERIDO"), QStringLiteral("1103"));
    // bank 7 without a cheque book: title + 07, and back
    EXPECT_EQ(ObtieneCuentaDeBanco(QStringLiteral("7"), false, false), QStringLiteral("110207"));
    EXPECT_EQ(ObtieneCuentaDeBanco(QStringLiteral("7"), true, false), QStringLiteral("110307"));
    EXPECT_EQ(ObtieneBancoDeCuenta(QStringLiteral("110207")), QStringLiteral("7"));
    // An account that doesn't fit the title is returned unchanged.
    EXPECT_EQ(ObtieneBancoDeCuenta(QStringLiteral("1")), QStringLiteral("1"));
    // With the last argument true the first one is already an account. It is returned only when a
    // cheque book uses it, hence nothing here and 110211 further down.
    EXPECT_EQ(ObtieneCuentaDeBanco(QStringLiteral("110299"), false, true), QString());
    Ejecuta("INSERT INTO V_TA_CTRL_CHEQUERAS (IDBANCO, SERIE, TALONARIO, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO, CUENTABANCODIFERIDO) "
            "VALUES ('   9', 'A', 1, 1000, 1049, '110211', '110311')");
    Ejecuta("INSERT INTO V_TA_CTRL_CHEQUERAS (IDBANCO, SERIE, TALONARIO, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO, CUENTABANCODIFERIDO) "
            "VALUES ('   9', 'A', 2, 2000, 2049, '110211', '110311')");
    Ejecuta("INSERT INTO V_TA_CTRL_CHEQUERAS (IDBANCO, SERIE, TALONARIO, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO, CUENTABANCODIFERIDO) "
            "VALUES ('   9', 'B', 3, 5000, 5009, '110211', '110311')");
    // A cheque book's own account goes before the title: the title rule would have given 110309.
    EXPECT_EQ(ObtieneCuentaDeBanco(QStringLiteral("9"), true, false), QStringLiteral("110311"));
    // The bank comes from the cheque book row and keeps its stored padding, unlike the plain "7"
    // derived from the title.
    EXPECT_EQ(ObtieneBancoDeCuenta(QStringLiteral("110311")), QStringLiteral("   9"));
    EXPECT_EQ(ObtieneCuentaDeBanco(QStringLiteral("110211"), false, true), QStringLiteral("110211"));
    // Range ends are included, and an older book still counts: 1000 lies in the first A book. 1500
    // falls between the two A books, and the message then shows the latest range only, if mostrar
    // is set. An unknown series lists the bank's books from the newest to the oldest even when
    // mostrar is false.
    struct Caso {
        const char* serie;
        double numero;
        bool mostrar;
        bool valido;
        QStringList mensajes;
    } casos[] = {
        {"A", 1000, true, true, {}},
        {"A", 2049, true, true, {}},
        {"A", 1500, true, false, {"Rangos Habilitados: \nSerie: A Desde: 2000 Hasta: 2049"}},
        {"A", 1500, false, false, {}},
        {"Z", 1, false, false, {"Chequeras Habilitadas:\nSerie: B Desde: 5000 Hasta: 5009\nSerie: A Desde: 2000 Hasta: 2049\nSerie: A Desde: 1000 Hasta: 1049\n"}},
        {"A' OR '1'='1", 1000, false, false, {"Chequeras Habilitadas:\nSerie: B Desde: 5000 Hasta: 5009\nSerie: A Desde: 2000 Hasta: 2049\nSerie: A Desde: 1000 Hasta: 1049\n"}},
    };
    for (const Caso& c : casos) {
        // The old script is destroyed before the new one is built. Assigning directly would build
        // the new one first, and the two would overlap.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        EXPECT_EQ(ValidaChequeraHabilitada(QStringLiteral("9"), QString::fromUtf8(c.serie), c.numero, c.mostrar), c.valido) << c.numero;
        EXPECT_EQ(guion->textos(), c.mensajes);
    }
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    // A bank with no books at all gets its own message, also with mostrar false.
    EXPECT_FALSE(ValidaChequeraHabilitada(QStringLiteral("4"), QStringLiteral("A"), 1, false));
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No hay Chequeras Habilitadas ")});

    // Portfolio and signed cheques.
    Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], SECUENCIA, [DEBE-HABER], IMPORTE, "
            "IDBANCO, NROCOMPROBANTEBANCARIO, CHPROPIO) VALUES ('CB', '0001', '00000001', 'X', '1.1.03', 3, 1, 1, 'D', 500, '   7', 'A-123', 0)");
    // Same bank and cheque number as the row before; only the amount, 800 against 500, tells them
    // apart.
    Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], SECUENCIA, [DEBE-HABER], IMPORTE, "
            "IDBANCO, NROCOMPROBANTEBANCARIO, CHPROPIO) VALUES ('CB', '0001', '00000002', 'X', '1.1.03', 3, 2, 1, 'D', 800, '   7', 'A-123', 0)");
    // An own cheque: CHPROPIO is 1, on the credit side of the deferred account.
    Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], SECUENCIA, [DEBE-HABER], IMPORTE, "
            "IDBANCO, NROCOMPROBANTEBANCARIO, CHPROPIO) VALUES ('PG', '0001', '00000001', 'X', '110311', 3, 3, 1, 'H', 90, '   9', 'A-1001', 1)");
    Recordset rs;
    EXPECT_TRUE(BuscaChequeEnCartera(QStringLiteral("7"), QStringLiteral(" A-123 "), rs, Currency::DesdeEntero(800)));
    // The recordset is left on the matching row, so the caller can read it straight away.
    EXPECT_EQ(rs.Texto(QStringLiteral("Importe")).toDouble(), 800);
    EXPECT_FALSE(BuscaChequeEnCartera(QStringLiteral("7"), QStringLiteral("A-999"), rs, Currency{}));
    EXPECT_TRUE(ExisteChequeFirmado(QStringLiteral("110311"), QStringLiteral("A-1001")));
    // The quotes have to stay part of the cheque number; read as SQL, the condition would hold for
    // stored rows.
    EXPECT_FALSE(ExisteChequeFirmado(QStringLiteral("110311"), QStringLiteral("A-1001' OR ''='")));
}

TEST_F(Cuentas, ClasificadoresDeMediosDePago) {
    // The method is stored in lower case, so the cash check has to ignore case.
    CuentaPago(QStringLiteral("1.1.06"), QStringLiteral("EF"), QStringLiteral("ef"));
    CuentaPago(QStringLiteral("1.1.07"), QStringLiteral("CH"), QStringLiteral("CH"));
    // View BC makes this a bank account, while its method CH lets it pass as a cheque account too.
    CuentaPago(QStringLiteral("1102001"), QStringLiteral("BG"), QStringLiteral("CH"), QStringLiteral("'BC'"));
    CuentaPago(QStringLiteral("1.1.08"), QStringLiteral("TJ"), QStringLiteral("TJ"));
    CuentaPago(QStringLiteral("1.1.09"), QStringLiteral("DC"), QStringLiteral("DC"));
    CuentaPago(QStringLiteral("1.1.10"), QStringLiteral("NULL"), QStringLiteral("DB"));
    QString d;
    EXPECT_TRUE(EsCuentaEfectivoRetencion(QStringLiteral(" EF "), d, QString()));
    EXPECT_EQ(d, QStringLiteral("Cuenta 1.1.06"));
    EXPECT_TRUE(EsCuentaEfectivoRetencion(QStringLiteral("1.1.06"), d, QString()));   // found by its code
    EXPECT_FALSE(EsCuentaCheques(QStringLiteral("1.1.07"), d, QString()));           // no second try by code
    EXPECT_TRUE(EsCuentaCheques(QStringLiteral("BG"), d, QString()));
    // Codes are accepted in the third argument; the first is for the optional code.
    EXPECT_TRUE(EsCuentaCheques(QString(), d, QStringLiteral("1.1.07")));
    EXPECT_TRUE(EsCuentaTarjeta(QStringLiteral("TJ"), d, QString()));
    d = QStringLiteral("previa");
    EXPECT_FALSE(EsCuentaTarjeta(QStringLiteral("CH"), d, QString()));
    // The description is filled from the account that was found even though it isn't a card
    // account, so callers can't take a changed text as a yes.
    EXPECT_EQ(d, QStringLiteral("Cuenta 1.1.07"));
    QString codigo;
    EXPECT_FALSE(EsCuentaBancaria(QStringLiteral("CH"), codigo, QString(), d));
    // As with the description, the code is returned although the answer is no.
    EXPECT_EQ(codigo, QStringLiteral("1.1.07"));
    EXPECT_TRUE(EsCuentaBancaria(QStringLiteral("BG"), codigo, QString(), d));
    EXPECT_EQ(codigo, QStringLiteral("1102001"));
    // codigo is also an input: with no optional code, the account is looked up by it. Once
    // cleared, there is nothing to search for and the answer is false.
    codigo = QStringLiteral("1.1.10");
    EXPECT_TRUE(EsCuentaDebito(QString(), codigo, QString(), d));
    codigo.clear();
    EXPECT_FALSE(EsCuentaDebito(QString(), codigo, QString(), d));
    EXPECT_TRUE(EsCuentaDocumentos(QStringLiteral("DC"), codigo, QString(), d));
    EXPECT_FALSE(EsCuentaEfectivoRetencion(QStringLiteral("X' OR '1'='1"), d, QString()));
    QString texto, codigos;
    // Items are sorted by optional code and each one carries a leading separator, including the
    // first. 1.1.10 is left out because it has no optional code. The list of account codes follows
    // the same order.
    EXPECT_EQ(ListaCuentasMediosDePago(texto, codigos), QStringLiteral(" , BG , CH , DC , EF , TJ"));
    EXPECT_EQ(codigos, QStringLiteral(" , 1102001 , 1.1.07 , 1.1.09 , 1.1.06 , 1.1.08"));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("BG: Cuenta 1102001\r\n")));
    Ejecuta("DELETE FROM MA_CUENTAS");
    EXPECT_EQ(ListaCuentasMediosDePago(texto, codigos), QString());
    // The text from the previous call must not survive an empty result.
    EXPECT_TRUE(texto.isEmpty());
}

TEST_F(Cuentas, ImpresionDeUnAsiento) {
    gCadenaODBC = QStringLiteral("DSN=Zelquor;UID=sa;PWD=secreta;DATABASE=DEMO");
    // Requests are recorded here, so each one can be inspected after the call.
    auto* registro = &RegistraReporteDePrueba();
    // A period other than 0 adds period, month and entry number to the filter; 0 leaves only the
    // document's key. The cost-centre flag wins over the ticket flag: with both set, AsientoCCosto
    // is requested and not the 80 mm layout.
    struct Caso {
        QVariant periodo;
        bool cc, pantalla, ticket;
        const char* reporte;
        const char* sub;
        const char* seleccion;
    } casos[] = {
        {2024, false, true, false, "Asientos", "",
         "{MV_ASIENTOS.PERIODO} = '2024' AND {MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = "
         "'00000125' AND {MV_ASIENTOS.LETRA} = 'A' AND {MV_ASIENTOS.MES_OPERATIVO} = 3 AND {MV_ASIENTOS.NUMERO ASIENTO} = 125"},
        {0, false, false, true, "Asientos_80mm", "",
         "{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = '00000125' AND {MV_ASIENTOS.LETRA} = 'A'"},
        {0, true, false, true, "AsientoCCosto", "AsientoSueldosCC",
         "{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = '00000125' AND {MV_ASIENTOS.LETRA} = 'A'"},
    };
    for (const Caso& c : casos) {
        // The blanks around FC and 125 must be gone from the selection, where the month and entry
        // number appear as bare numbers.
        QString tc = QStringLiteral(" FC "), suc = QStringLiteral("0001"), num = QStringLiteral("00000125"), letra = QStringLiteral("A"),
                mes = QStringLiteral("3"), nro = QStringLiteral(" 125 ");
        bool cc = c.cc, pantalla = c.pantalla, ticket = c.ticket;
        ImprimeAsiento(tc, suc, num, letra, mes, nro, c.periodo, cc, pantalla, ticket);
        // Taking the request out of the registry leaves the next case to find its own.
        const PedidoReporte p = registro->Pedidos.takeLast();
        EXPECT_EQ(p.Reporte, QString::fromUtf8(c.reporte));
        EXPECT_EQ(p.Subreportes, (QStringList{QString::fromUtf8(c.sub), QString(), QString()}));
        EXPECT_EQ(p.Seleccion, QString::fromUtf8(c.seleccion));
        EXPECT_EQ(p.Destino, c.pantalla ? gReporte().DestinoVentana() : gReporte().DestinoImpresora());
        // With no company name stored, the formula gets a single blank.
        EXPECT_EQ(p.Valores, (QStringList{QStringLiteral("EMPRESA = ' '"), QStringLiteral("ENQUEMONEDA = '1'"), {}, {}, {}}));
        // The password part is dropped from the connection string and the other parts keep their
        // order.
        EXPECT_EQ(p.CadenaConexion, QStringLiteral("DSN=Zelquor;UID=sa;DATABASE=DEMO"));
        EXPECT_EQ(p.OpcionReporte, QVariant(true));
        EXPECT_EQ(gReporte().OpcionReporte2, QVariant(10));
    }
    Configura(QStringLiteral("NOMBRE"), QStringLiteral("D'ALESSIO HNOS"));
    // A month that isn't a number is quoted as text, so it stays one value in the filter and can't
    // add a condition. The quote in the company name is doubled for the same reason.
    QString tc = QStringLiteral("FC"), suc, num, letra, mes = QStringLiteral("3 OR 1=1"), nro = QStringLiteral("1");
    bool cc = false, pantalla = true, ticket = false;
    ImprimeAsiento(tc, suc, num, letra, mes, nro, 2024, cc, pantalla, ticket);
    const PedidoReporte p = registro->Pedidos.takeLast();
    EXPECT_EQ(p.Valores.value(0), QStringLiteral("EMPRESA = 'D''ALESSIO HNOS'"));
    EXPECT_TRUE(p.Seleccion.contains(QLatin1String("{MV_ASIENTOS.MES_OPERATIVO} = '3 OR 1=1'")));
}

}  // namespace

namespace {

// Reuses the fixture under a suite name of its own.
class SaldoEnServidorTPV : public Cuentas {};

TEST_F(SaldoEnServidorTPV, ConElServidorConectadoElSaldoSaleDeAlli) {
    if (EnPostgres()) GTEST_SKIP() << "a second database file is an embedded-database case";
    Talonario("FC", 1, "A", 1, 1, 1, 9, QStringLiteral("NULL"), QStringLiteral("DEBEHABER"), QStringLiteral("'D'"));
    Ejecuta("INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, SALDO) VALUES ('FC', '0001', '00000010', 'A', 'CLI1', 70)");
    // The point-of-sale server's database: another file where the document owes 90; the type's
    // side stays read from the main database.
    const QString central = carpeta.filePath(QStringLiteral("central.sqlite"));
    // Copying the file gives the second database its tables. It is done before the main balance
    // changes to 50, so the two can be told apart.
    ASSERT_TRUE(QFile::copy(archivo, central));
    Ejecuta("DELETE FROM V_TA_CPTE");
    Ejecuta("UPDATE VE_CPTES_IMPAGOS SET SALDO = 50");
    Talonario("FC", 1, "A", 1, 1, 1, 9, QStringLiteral("NULL"), QStringLiteral("DEBEHABER"), QStringLiteral("'D'"));
    // The same call serves before and after connecting; only the state of the server connection
    // differs.
    const auto saldo = [] {
        return ObtieneSaldoCpte(QStringLiteral("CLI1"), QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000010"),
                                QStringLiteral("A"));
    };
    EXPECT_EQ(saldo(), Currency::DesdeEntero(50));
    // This is the shared connection that the balance lookup consults, so opening it through the
    // reference is enough to change where the balance is read.
    DB_Dll& tpv = gDBTPV();
    tpv.gDbName = central;
    tpv.gUsuario = QStringLiteral("DEMO");
    tpv.OpenServerADODB(false, 3, QString(), false, true);
    // The statements below need an open connection, so the test stops here without one.
    ASSERT_TRUE(tpv.gOpenFlag);
    // Removes the copied row of 70 so that the document has just one balance on the server.
    tpv.gCnn().Execute(QStringLiteral("DELETE FROM VE_CPTES_IMPAGOS"));
    tpv.gCnn().Execute(QStringLiteral("INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, SALDO) VALUES ('FC', '0001', "
                                      "'00000010', 'A', 'CLI1', 90)"));
    // The main database still says 50, so 90 can only have come from the server.
    EXPECT_EQ(saldo(), Currency::DesdeEntero(90));
}

}  // namespace
