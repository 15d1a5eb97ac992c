// The sales ledger entry of the save: the row writer against the statement corpus, the rows
// and sides of each kind of document stored on a real database, the configuration stops, the
// balance tolerance, the currency conversion and the rounding row.
#include <gtest/gtest.h>

#include "entry/save/BaseAsiento.h"
#include "common/CorpusSql.h"
#include "payment/means/ModMediosDePago.h"
#include "platform/dialogos/Dialogos.h"

namespace {

// Finds the corpus entry whose comment contains the given fragment, anywhere in it, and takes the
// first match, so a fragment must be specific enough to pick one entry. With no match it gives an
// empty string, which is why callers assert on it before comparing.
QString Corpus(const QString& inicioComentario) {
    for (const EntradaCorpus& e : LeeCorpus())
        if (e.comentario.contains(inicioComentario)) return e.texto;
    return QString();
}

// Adds nothing to BaseAsiento and only gives the plain tests a suite of their own. The
// parameterised stops use another class because googletest does not allow TEST_F and TEST_P in one
// suite.
class AsientoVenta : public BaseAsiento {};

// ---- currency conversion ----

TEST_F(AsientoVenta, ConversionDeMonedaComoElCorpus) {
    const Currency tasa = Currency::DesdeDouble(350.5);
    // Codes 1, padded 1, 0 and a null string all count as local money, so no statement comes back
    // even though a rate of 350.5 is passed.
    for (const QString& local : {QStringLiteral("1"), QStringLiteral("   1"), QStringLiteral("0"), QString()})
        EXPECT_TRUE(ConvierteAsientoMoneda("FC", "0001", "00001234", "B", 7, 1523, "VE", "2024", local, tasa).isEmpty())
            << local.toStdString();
    const QString texto = ConvierteAsientoMoneda("FC", "0001", "00001234", "B", 7, 1523, "VE", "2024", "2", tasa);
    QString esperado = Corpus(QStringLiteral("ConvierteAsientoMoneda"));
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(texto, esperado);
    // The two carriage returns at the ends are part of the 16, so a statement trimmed or joined in
    // another way fails here even if the SQL means the same.
    EXPECT_EQ(texto.count(QChar(13)), 16);
    EXPECT_TRUE(texto.startsWith(QChar(13)) && texto.endsWith(QChar(13)));
    // A rate with decimals is written with a point under the program's comma locale.
    const QString coma = ConvierteAsientoMoneda("FC", "0001", "1", "B", 7, 1, "VE", "2024", "3", Currency::DesdeDouble(1250.75));
    // The code 3 is padded on the left to four characters, and the rate appears twice, as the
    // multiplier and as the stored COTIZACION. A decimal comma would break the list of
    // assignments, since SQL would read what follows it as another item.
    EXPECT_TRUE(coma.contains(QStringLiteral("importe = importe * 1250.75, Moneda = '   3', COTIZACION =  1250.75")));
    EXPECT_TRUE(DevuelveVacioMP().isEmpty());
}

// Two rows of 121 are posted, then the conversion is run with altered keys and at last with the
// right one. Counting the rows that still hold 121 shows whether a statement reached rows its key
// does not name.
TEST_F(AsientoVenta, ConversionDeMonedaConClaveHostilNoTocaOtrasFilas) {
    ContextoNumeracion numeracion;
    SeccionesAsiento s(Fuente(), *totales, v, lista, numeracion);
    Totales(100, 21);
    // The entry's number from the save's numbering (December's, of its register), claimed with it.
    const int nro = numeracion.TomaNroAsiento(12, 2026, QStringLiteral("VTA"));
    // The row writer is called directly here, so the key that the sections would otherwise work
    // out is set by hand. The conversions below must be given the same values to find these rows.
    s.AstTC = "FC", s.AstSucursal = "0001", s.AstNroCpte = "00000077", s.AstLetra = "B", s.AstPeriodo = "2026";
    s.TipoRegCont = "VTA", s.AstNroAsiento = nro;
    s.AstCuenta = "CLI00001", s.AstDebeHaber = "D", s.AstImporte = Currency::DesdeEntero(121);
    s.AgregaRenglonAsiento();
    // The writer's fields keep their values between rows, so only the account and the side change.
    // The second row repeats the 121 and the entry balances, 121 on each side.
    s.AstCuenta = "4.1.01", s.AstDebeHaber = "H";
    s.AgregaRenglonAsiento();
    // The entry is posted and converted in one transaction, as the save does (with its header,
    // which the server wants with it on a clerk's login).
    GuardaTransaccion transaccion(db->gCnn());
    // The claim of the number goes ahead of the rows that use it. A failed statement leaves the
    // test at once, before Confirma is reached.
    for (const QString& f : numeracion.SentenciasReclamo() + lista.Sentencias()) ASSERT_TRUE(db->EjecutaConsultaSQL(f)) << f.toStdString();
    if (ComoCajero()) ASSERT_TRUE(db->EjecutaConsultaSQL(CabeceraDelDocumento(QStringLiteral("FC"))));
    // The month is read back from the stored rows, so the conversion key uses what the writer
    // really stored. The query needs no filter because SetUp emptied the table and both rows share
    // the month. Cuenta returns any single integer, not only counts.
    const int mes = Cuenta(QStringLiteral("SELECT MES_OPERATIVO FROM MV_ASIENTOS"));
    // Every text of the key closes its quote and adds a condition that holds for every row.
    const QString hostil = QStringLiteral("B') OR ('1'='1");
    const QString texto = ConvierteAsientoMoneda("FC", "0001", "00000077", hostil, static_cast<short>(mes), nro, "VTA", "2026", "2",
                                                 Currency::DesdeEntero(1000));
    // Each apostrophe inside the letter is doubled, so the whole text stays one literal that is
    // compared with LETRA. The parenthesis and the OR are then plain characters of a letter that
    // no row has.
    EXPECT_TRUE(texto.contains(QStringLiteral("LETRA = 'B'') OR (''1''=''1'))"))) << texto.toStdString();
    ASSERT_TRUE(db->EjecutaConsultaSQL(texto)) << texto.toStdString();
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE IMPORTE = 121")), 2);
    // One text of the key is altered per pass while the others keep their right values. If the
    // altered one were read as SQL, the rest of the key would still match, and the failure message
    // names the field.
    for (const char* otro : {"TC", "SUCURSAL", "NUMERO", "TIPO_REG"}) {
        QString tc = "FC", suc = "0001", num = "00000077", tipo = "VTA";
        // campo is a reference to one of the four local strings, so appending to it changes just
        // that argument of the call below.
        QString& campo = QLatin1String(otro) == u"TC" ? tc : QLatin1String(otro) == u"SUCURSAL" ? suc : QLatin1String(otro) == u"NUMERO" ? num : tipo;
        campo += QStringLiteral("' OR '1'='1");
        ASSERT_TRUE(db->EjecutaConsultaSQL(ConvierteAsientoMoneda(tc, suc, num, "B", static_cast<short>(mes), nro, tipo, "2026", "2",
                                                                  Currency::DesdeEntero(1000)))) << otro;
        // The statement has to run without error and still match nothing. A row it reached would
        // hold 121000, and the count would fall below 2.
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE IMPORTE = 121")), 2) << otro;
    }
    // The real key converts the rows.
    ASSERT_TRUE(db->EjecutaConsultaSQL(ConvierteAsientoMoneda("FC", "0001", "00000077", "B", static_cast<short>(mes), nro, "VTA",
                                                              "2026", "2", Currency::DesdeEntero(1000))));
    // 121 x 1000 = 121000 in both rows. This shows that the earlier passes changed nothing because
    // of their keys, and not because the statement can never match.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE IMPORTE = 121000")), 2);
    // On a clerk's login the header must carry the currency and rate of the converted entry before
    // the server's save runs. CotizacionDelDia stores the day's quotation while the text of the
    // UPDATE is being built, so the quotation is there before the UPDATE executes.
    if (ComoCajero()) {
        // (the document in that currency, as its header says: its entry was converted at its rate)
        ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("UPDATE V_MV_CPTE SET MONEDA = '   2', COTIZACION = 1000, FECHA = %1 WHERE TC = 'FC' "
                                                          "AND IDCOMPROBANTE = '000100000077B'")
                                               .arg(CotizacionDelDia(QStringLiteral("   2"), Currency::DesdeEntero(1000)))));
        ASSERT_TRUE(db->EjecutaConsultaSQL(GrabacionDelDocumento(QStringLiteral("FC"))));
    }
    transaccion.Confirma();
}

// ---- the row writer ----

TEST_F(AsientoVenta, PrimeraFilaDelLibroIvaComoElCorpus) {
    // The corpus row: an invoice of 14/07/2024, total 1210, net 1000, VAT 210 at 21 %.
    vb::FijaAhora(QDateTime(QDate(2024, 7, 14), QTime(9, 0)));
    Caja("FECHA", "14/07/2024");
    Caja("CONCEPTO", "VENTA DE MERCADERIA");
    Caja("IdVendedor", "3");
    Caja("CUENTA", "000123");
    Caja("NOMBRE", "FERRETERIA EL SOL SRL");
    Caja("DOCUMENTONUMERO", "30712345678");
    Caja("CONDICIONIVA", "1");
    // The due date comes from a label of the window, not from a header box, so Caja cannot set it.
    ventana->Controles().lblDescVencimiento->setText(QStringLiteral("13/08/2024"));
    gUsuarioLogeado = QStringLiteral("ADMIN");
    Totales(1000, 210);
    totales->mAlicIVA2 = QStringLiteral("10,5");
    totales->mAlicIVARec = totales->mAlicIVA3 = QStringLiteral("0");
    ContextoNumeracion numeracion;
    SeccionesAsiento s(Fuente(), *totales, v, lista, numeracion);
    s.AstTC = "FC", s.AstSucursal = "0001", s.AstNroCpte = "00001234", s.AstLetra = "A", s.AstPeriodo = "2024";
    // The entry number is fixed rather than taken from numeracion, because the statement is only
    // compared as text in this test and never executed.
    s.TipoRegCont = "VE", s.AstNroAsiento = 1523;
    s.AstCuenta = "000123", s.AstDebeHaber = "D", s.AstImporte = Currency::DesdeEntero(1210);
    s.AgregaRenglonAsiento();
    ASSERT_EQ(lista.Cantidad(), 1);
    // Dates go through the engine's own date form; the rest is the corpus text.
    QString esperado = Corpus(QStringLiteral("AgregaRenglonAsiento (first row"));
    esperado.replace(QStringLiteral("'14/07/2024'"), db->SQLValue(QDate(2024, 7, 14)));
    esperado.replace(QStringLiteral("'13/08/2024'"), db->SQLValue(QDate(2024, 8, 13)));
    EXPECT_EQ(lista.Sentencias().first(), esperado);
    // Everything before the first closing parenthesis is the column list of the INSERT, so its
    // commas plus one give the number of columns: 46 commas, 47 columns.
    EXPECT_EQ(lista.Sentencias().first().section(u')', 0, 0).count(u',') + 1, 47);

    // Amount 0 or a blank account: nothing written, the counter and the totals unchanged.
    for (const auto& [cuenta, importe] : {std::pair{QStringLiteral("4.1.01"), Currency()},
                                          std::pair{QStringLiteral("   "), Currency::DesdeEntero(5)}}) {
        // Each pass breaks one condition alone: a good account with amount 0, then an account of
        // three spaces with amount 5. A row written in either pass would show in the count, the
        // sequence or the debit total checked below.
        s.AstCuenta = cuenta, s.AstImporte = importe;
        s.AgregaRenglonAsiento();
    }
    EXPECT_EQ(lista.Cantidad(), 1);
    // AstSecuencia holds the last sequence used, not the next one: it is 1 after the first row and
    // becomes 2 only when another row is really written.
    EXPECT_EQ(s.AstSecuencia, 1);
    EXPECT_EQ(v.TotalDebe, Currency::DesdeEntero(1210));
    // A later row carries no book columns and takes the next sequence; "h" counts as credit.
    s.AstCuenta = "4.1.01", s.AstDebeHaber = "h", s.AstImporte = Currency::DesdeEntero(1000);
    s.AgregaRenglonAsiento();
    EXPECT_EQ(s.AstSecuencia, 2);
    EXPECT_EQ(v.TotalHaber, Currency::DesdeEntero(1000));
    const QString segunda = lista.Sentencias().at(1);
    EXPECT_FALSE(segunda.contains(QStringLiteral("LIVA_")));
    // 26 columns against the 47 of the first row. A column added to the common part of the INSERT
    // moves both numbers, and also those in GruposDeColumnasYTextosConApostrofes.
    EXPECT_EQ(segunda.section(u')', 0, 0).count(u',') + 1, 26);
    // A side other than D or H is written and counts nowhere.
    s.AstDebeHaber = "X";
    s.AgregaRenglonAsiento();
    EXPECT_EQ(v.TotalDebe, Currency::DesdeEntero(1210));
    EXPECT_EQ(v.TotalHaber, Currency::DesdeEntero(1000));
}

TEST_F(AsientoVenta, FilasDeReciboYDeCreditoComoElCorpus) {
    struct Caso {
        const char* comentario;
        // Runs after the common values of the loop are set, so a case states only what differs
        // from them and may overwrite any of them.
        std::function<void(SeccionesAsiento&)> fija;
    };
    gUsuarioLogeado = QStringLiteral("ADMIN");
    v.Cuenta = QStringLiteral("000123");
    v.TC = QStringLiteral("FC");
    Totales(1000, 210);
    const std::vector<Caso> casos = {
        {"AgregaRenglonAsiento (receipt cheque row",
         [](SeccionesAsiento& s) {
             s.AstCuenta = "1110301", s.AstImporte = Currency::DesdeEntero(500), s.AstIdBanco = "0017";
             s.AstNroCpteBancario = "0001-00458712", s.AstClearing = 48, s.AstVencimiento = QDate(2024, 7, 20);
         }},
        {"AgregaRenglonAsiento (receipt card row",
         [](SeccionesAsiento& s) {
             s.AstCuenta = "1110501", s.AstImporte = Currency::DesdeEntero(710), s.AstConTarjeta = true;
             s.AstTjNroSocio = "4509000011112222", s.AstTjNroCupon = "0045", s.AstTjCuotas = "3", s.AstTjAutorizo = "123456";
             s.AstTjObservaciones = "1";
             // The counter holds the last sequence used, so this card row is written as number 3,
             // while the cases that leave it at 1 write number 2.
             s.AstSecuencia = 2;
         }},
        {"AgregaRenglonAsiento (later row of a credit note",
         [this](SeccionesAsiento& s) {
             s.AstTC = "NC", s.AstNroCpte = "00000088", s.AstNroAsiento = 1530, s.AstCuenta = "4110100";
             s.AstImporte = Currency::DesdeEntero(1000);
             Caja("FECHA", "15/07/2024");
             Caja("IdVendedor", "");
             Caja("CONCEPTO", "DEVOLUCION DE MERCADERIA");
             ventana->Controles().lblDescVencimiento->setText(QString());
             // The loop sets the clock, the boxes and the due date again on each pass, but not
             // gUnegocio or the two AP_ values. This case must therefore stay last, or the cases
             // after it would inherit them.
             gUnegocio = QStringLiteral("Null");
             vb::FijaAhora(QDateTime(QDate(2024, 7, 15), QTime(9, 0)));
             v.AP_TC = QStringLiteral("FC");
             v.AP_SucNroLetra = QStringLiteral("000100001234A");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comentario);
        vb::FijaAhora(QDateTime(QDate(2024, 7, 14), QTime(9, 0)));
        Caja("FECHA", "14/07/2024");
        Caja("IdVendedor", "3");
        Caja("CONCEPTO", "Cob.FC 000100001234A");
        ventana->Controles().lblDescVencimiento->setText(QStringLiteral("13/08/2024"));
        lista.Limpia();
        ContextoNumeracion numeracion;
        SeccionesAsiento s(Fuente(), *totales, v, lista, numeracion);
        s.AstTC = "CB", s.AstSucursal = "0001", s.AstNroCpte = "00000045", s.AstLetra = "A", s.AstPeriodo = "2024";
        // AstCabInformada and a sequence of 1 put the writer in the state it has after a first
        // row, so each case gets a later row without having to write one before it.
        s.TipoRegCont = "VE", s.AstNroAsiento = 1524, s.AstCabInformada = true, s.AstSecuencia = 1, s.AstDebeHaber = "D";
        c.fija(s);
        Fuente();  // the save reads the window as it stands when it writes
        s.AgregaRenglonAsiento();
        QString esperado = Corpus(QString::fromLatin1(c.comentario));
        ASSERT_FALSE(esperado.isEmpty());
        // These are the dates the cases use. The corpus writes them as dd/MM/yyyy and the writer
        // in the engine's form, so a new case with another date needs that date added here.
        for (const QDate& d : {QDate(2024, 7, 14), QDate(2024, 7, 15), QDate(2024, 7, 20), QDate(2024, 8, 13)})
            esperado.replace(QLatin1Char('\'') + d.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('\''), db->SQLValue(d));
        ASSERT_EQ(lista.Cantidad(), 1);
        EXPECT_EQ(lista.Sentencias().first(), esperado);
    }
}

TEST_F(AsientoVenta, GruposDeColumnasYTextosConApostrofes) {
    ContextoNumeracion numeracion;
    SeccionesAsiento s(Fuente(), *totales, v, lista, numeracion);
    Caja("NOMBRE", "O'HIGGINS & CIA");
    // The text is 14 + 250 = 264 characters, long enough to be cut, with the apostrophe inside the
    // part that is kept. That makes the order of the two steps visible: cutting first leaves 199
    // characters, while removing the apostrophe first would leave 200.
    Caja("CONCEPTO", QStringLiteral("VENTA D'AUTOR ") + QString(250, u'x'));
    Caja("IdVendedor", "");
    v.AP_SucNroLetra = QStringLiteral("000100000010R");
    v.AP_TC = QStringLiteral("RM");
    // The word null as business unit, an empty cash desk and a blank seller must each be stored as
    // a real NULL. The count of three rows near the end of the test checks them together.
    gUnegocio = QStringLiteral("null");
    gCaja.clear();
    Totales(100, 21);
    const int nro = numeracion.TomaNroAsiento(12, 2026, QStringLiteral("VTA"));
    s.AstTC = "FC", s.AstSucursal = "0001", s.AstNroCpte = "00000077", s.AstLetra = "B", s.AstPeriodo = "2026";
    s.TipoRegCont = "VTA", s.AstNroAsiento = nro;
    s.AstCuenta = "CLI00001", s.AstDebeHaber = "D", s.AstImporte = Currency::DesdeEntero(121);
    s.AgregaRenglonAsiento();
    // a cheque row and a card row of a receipt, on the other side
    s.AstDebeHaber = "H";
    s.AstCuenta = "1.1.07", s.AstIdBanco = "7", s.AstNroCpteBancario = "A-1001", s.AstClearing = 48;
    s.AstVencimiento = QDate(2026, 12, 20), s.AstImporte = Currency::DesdeEntero(21);
    s.AgregaRenglonAsiento();
    // Fields last from row to row, so without this the card row would carry the bank columns too.
    // Emptying the bank code is enough to drop the whole group, even though the cheque number,
    // clearing and due date still hold their values.
    s.AstIdBanco.clear();
    s.AstCuenta = "1.1.04.01", s.AstConTarjeta = true, s.AstTjNroSocio = "******1111", s.AstTjNroCupon = "45";
    // The instalments go into a numeric column, and only the leading 3 of this text is stored. The
    // authorisation is a text and must come back with its apostrophe, as the checks below read it.
    s.AstTjCuotas = "3'; DROP TABLE MV_ASIENTOS; --", s.AstTjAutorizo = "O'K", s.AstTjObservaciones = "it's fine";
    s.AstImporte = Currency::DesdeEntero(100);
    s.AgregaRenglonAsiento();
    const QStringList filas = lista.Sentencias();
    ASSERT_EQ(filas.size(), 3);
    // Takes the text between the first opening parenthesis and the next closing one, which is the
    // column list, and splits it at the commas. The values are never reached, so commas or
    // parentheses in them do not matter.
    auto columnas = [](const QString& s) { return s.section(u'(', 1, 1).section(u')', 0, 0).split(u','); };
    // The origin adds two columns to the 47 of a plain first row. The other two rows have the 26
    // of a later row, plus those two, plus five of their own group: 33.
    EXPECT_EQ(columnas(filas[0]).size(), 49);  // the book's first row with the origin columns
    EXPECT_EQ(columnas(filas[1]).size(), 33);  // bank group and origin
    EXPECT_EQ(columnas(filas[2]).size(), 33);  // card group and origin
    EXPECT_TRUE(columnas(filas[1]).contains(QStringLiteral("CuentaOrigen")));
    EXPECT_TRUE(columnas(filas[2]).contains(QStringLiteral("TJ_Cuotas")));
    {
        // One entry, posted in one transaction as the save does, its number claimed.
        GuardaTransaccion transaccion(db->gCnn());
        for (const QString& f : numeracion.SentenciasReclamo() + filas) ASSERT_TRUE(db->EjecutaConsultaSQL(f)) << f.toStdString();
        if (ComoCajero()) ASSERT_TRUE(db->EjecutaConsultaSQL(CabeceraDelDocumento(QStringLiteral("FC"))));
        if (ComoCajero()) ASSERT_TRUE(db->EjecutaConsultaSQL(GrabacionDelDocumento(QStringLiteral("FC"))));
        transaccion.Confirma();
    }
    EXPECT_EQ(Valor("SELECT CABNOMBRE FROM MV_ASIENTOS WHERE SECUENCIA = 1").toString(), QStringLiteral("O'HIGGINS & CIA"));
    const QString detalle = Valor("SELECT DETALLE FROM MV_ASIENTOS WHERE SECUENCIA = 1").toString();
    EXPECT_EQ(detalle.size(), 199);  // cut to 200, then the apostrophe removed
    EXPECT_TRUE(detalle.startsWith(QStringLiteral("VENTA DAUTOR ")));
    EXPECT_EQ(Valor("SELECT TJ_AUTORIZO FROM MV_ASIENTOS WHERE SECUENCIA = 3").toString(), QStringLiteral("O'K"));
    EXPECT_EQ(Valor("SELECT TJ_CUOTAS FROM MV_ASIENTOS WHERE SECUENCIA = 3").toInt(), 3);
    EXPECT_EQ(Valor("SELECT CLEARING FROM MV_ASIENTOS WHERE SECUENCIA = 2").toInt(), 48);
    EXPECT_EQ(Valor("SELECT NROCOMPROBANTEBANCARIO FROM MV_ASIENTOS WHERE SECUENCIA = 2").toString(), QStringLiteral("A-1001"));
    // The bank code was given as 7 and is stored padded on the left to four characters, so a query
    // for the bare 7 would not be the same text.
    EXPECT_EQ(Valor("SELECT IDBANCO FROM MV_ASIENTOS WHERE SECUENCIA = 2").toString(), QStringLiteral("   7"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS WHERE UNEGOCIO IS NULL AND IDCAJAS IS NULL AND IDVENDEDOR IS NULL").toInt(), 3);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS WHERE CPTE_ORIGEN = '000100000010R' AND TC_ORIGEN = 'RM'").toInt(), 3);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS WHERE MES_OPERATIVO = 12").toInt(), 3);
}

// ---- the entry of each kind of document ----

struct CasoDocumento {
    const char* nombre;
    QString tc;
    // The caption is part of the input and not just a label: type FC with the caption Factura
    // debits the customer, while FC with Factura por Cuenta y Orden credits it.
    QString caption;
    QString condIva;
    bool libroIva;
    QStringList filas;  // rows as stored: account, side, amount
};

TEST_F(AsientoVenta, FilasYLadosPorTipoYCondicion) {
    // The order is part of what is checked: customer, VAT, then sales. The debit of 121 equals 21
    // + 100, and a credit note has the same rows in the same order with the sides exchanged.
    const QStringList factura = {"CLI00001 D 121", "2.1.04 H 21", "4.1.01 H 100"};
    const QStringList credito = {"CLI00001 H 121", "2.1.04 D 21", "4.1.01 D 100"};
    const std::vector<CasoDocumento> casos = {
        {"factura", "FC", "Factura", "   1", true, factura},
        {"tique", "TK", "Ticket", "   1", true, factura},
        {"tique factura", "TKFC", "Ticket Factura", "   1", true, factura},
        {"debito", "ND", "Nota de Debito", "   1", true, factura},
        {"proforma", "FP", "Factura Proforma", "   1", false, factura},
        {"credito", "NC", "Nota de Credito", "   1", true, credito},
        {"credito proforma", "NCFP", "NC Proforma", "   1", false, credito},
        {"por cuenta y orden", "FC", "Factura por Cuenta y Orden", "   1", true, credito},
        {"responsable no inscripto", "FC", "Factura", "   2", true,
         {"CLI00001 D 126", "2.1.04 H 21", "2.1.04 H 5", "4.1.01 H 100"}},
        {"sin iva", "FC", "Factura", "   9", true, {"CLI00001 D 100", "4.1.01 H 100"}},
    };
    // Sales accounts are looked up by motive and VAT condition together. This row gives motive 1
    // an account under condition 9, which the last case needs.
    Ejecuta("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, REPUESTOS, SERVICIOS, OTROS) VALUES ('   1', '   9', '4.1.01', '4.1.01', '4.1.01')");
    for (const CasoDocumento& c : casos) {
        SCOPED_TRACE(c.nombre);
        // SetUp runs once for the whole test, not once per case. Several cases share the type and
        // number of the document, so rows left from one pass would mix with the next or stop it as
        // already loaded.
        Ejecuta("DELETE FROM MV_ASIENTOS");
        Documento(c.tc, c.caption);
        v.CondIVA = c.condIva;
        v.RegistraLibroIva = c.libroIva;
        Totales(100, 21);
        // Condition 2 adds a second VAT of 5, so the total is 100 + 21 + 5 = 126. It is posted on
        // a row of its own, to the same account as the 21.
        if (c.condIva == u"   2") {
            totales->mImporteIVARec = Currency::DesdeEntero(5);
            totales->mTotal = Currency::DesdeEntero(126);
        }
        // With VAT 0 there is no VAT row, since a row of amount 0 is not written. Totales does not
        // touch mImporteIVARec, so the 5 of the previous case is still there, and the expected
        // rows show that condition 9 does not post it.
        if (c.condIva == u"   9") Totales(100, 0);
        const bool ok = Graba(ConAsientoVenta);
        ASSERT_TRUE(ok) << secciones->MensajeError.toStdString();
        // The entry is stored under the type the sections worked out for the ledger, which need
        // not be the code of the document, so the rows are looked up by that one.
        const QString posteado = secciones->AstTC;
        EXPECT_EQ(Filas(posteado), c.filas);
        // Only the first row of a document of the VAT book carries the book's columns.
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE LIVA_TIPO = 'Ventas' AND SECUENCIA = 1"), c.libroIva ? 1 : 0);
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE LIVA_TIPO IS NOT NULL"), c.libroIva ? 1 : 0);
        // The book's total is negative for NC, -121, although IMPORTE is stored positive and the
        // side carries the sign. The invoice por cuenta y orden has the sides of a credit note but
        // keeps a positive total.
        if (c.libroIva)
            EXPECT_EQ(Valor("SELECT LIVA_TOTAL FROM MV_ASIENTOS WHERE SECUENCIA = 1").toDouble(),
                      (c.tc == u"NC" ? -1 : 1) * totales->mTotal.ToDouble());
        // The number was claimed in the same transaction.
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS_NUMEROS WHERE [NUMERO ASIENTO] = "
                         "(SELECT MAX([NUMERO ASIENTO]) FROM MV_ASIENTOS)"), 1);
    }
}

TEST_F(AsientoVenta, DescuentosImpuestosYPercepciones) {
    Caja("LETRA", "A");  // the discount as the totals give it (other letters: DescuentoPorLetra)
    Totales(100, 21);
    totales->mImporteDescuento = Currency::DesdeEntero(10);
    totales->mImporteDescuento2 = Currency::DesdeEntero(5);
    totales->mImpuestoInterno = Currency::DesdeEntero(7);
    totales->mImpuestoITC = Currency::DesdeEntero(3);
    totales->mPercepcionIBrutos = Currency::DesdeEntero(2);
    totales->mPercepcionIVA = Currency::DesdeEntero(1);
    // The total is set again because Totales only added net and VAT. It comes to 119, and with the
    // discounts of 10 and 5 the debits reach 134, the same as the credits 21 + 100 + 7 + 3 + 2 +
    // 1.
    totales->mTotal = Currency::DesdeEntero(100 + 21 - 15 + 7 + 3 + 2 + 1);
    ASSERT_TRUE(Graba(ConAsientoVenta)) << secciones->MensajeError.toStdString();
    EXPECT_EQ(Filas("FC"), (QStringList{"CLI00001 D 119", "2.1.04 H 21", "4.1.01 H 100", "5.1.02 D 10", "5.1.02 D 5",
                                        "2.1.07 H 7", "2.1.07 H 3", "2.1.06 H 2", "2.1.05 H 1"}));
    // The trace lists every row tried, the empty discount kinds too.
    EXPECT_EQ(secciones->TrazaAsiento.count(QStringLiteral("Descuentos Otorgados")), 4);
}

// A 10 % discount on 100 + VAT 21: letter "A" posts the discount as the totals give it (net);
// other letters are priced with VAT and post it with its VAT (12.10), so the entry balances.
TEST_F(AsientoVenta, DescuentoPorLetra) {
    struct Caso {
        const char* letra;
        QStringList filas;
    } casos[] = {
        {"A", {"CLI00001 D 111", "2.1.04 H 21", "4.1.01 H 100", "5.1.02 D 10"}},
        {"B", {"CLI00001 D 108.9", "2.1.04 H 21", "4.1.01 H 100", "5.1.02 D 12.1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.letra);
        Ejecuta("DELETE FROM MV_ASIENTOS");
        Caja("LETRA", QString::fromLatin1(c.letra));
        Totales(100, 21);
        totales->mImporteIVAInsumos = Currency::DesdeEntero(21);
        totales->mImporteDescuento = Currency::DesdeEntero(10);
        // The discount field is 10 in both cases, and only the total differs: 121 - 10 = 111 for A
        // and 121 - 12.10 = 108.90 for B. In B the debits 108.90 + 12.10 equal the credits 21 +
        // 100, so posting the bare 10 would leave the entry 2.10 short.
        totales->mTotal = *c.letra == 'A' ? Currency::DesdeEntero(111) : Currency::DesdeDouble(108.9);
        ASSERT_TRUE(Graba(ConAsientoVenta)) << secciones->MensajeError.toStdString();
        EXPECT_EQ(Filas("FC"), c.filas);
    }
}

TEST_F(AsientoVenta, FacturaConAnticipoAplicado) {
    // An advance of 100 applied: its row on the customer's side, to the advance motive's
    // account, before the VAT row.
    Ejecuta("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, REPUESTOS, SERVICIOS, OTROS) "
            "VALUES ('  90', '   1', '2.1.08', '2.1.08', '2.1.08')");
    Ajuste("MotivoVentasAnticipo", "  90");
    Totales(100, 21);
    totales->mImporteFCAnticipo = Currency::DesdeEntero(100);
    // Of the 121 invoiced, 100 was already paid as the advance, so the customer owes 21. The
    // debits 21 + 100 still match the credits 21 + 100.
    totales->mTotal = Currency::DesdeEntero(21);
    ASSERT_TRUE(Graba(ConAsientoVenta)) << secciones->MensajeError.toStdString();
    EXPECT_EQ(Filas("FC"), (QStringList{"CLI00001 D 21", "2.1.08 D 100", "2.1.04 H 21", "4.1.01 H 100"}));
    // The advance motive holds only while its row is written. If it stayed in force, the sales row
    // would look up its account under motive 90 and go to 2.1.08. The check reads despues because
    // Graba puts v back as it was before the save.
    EXPECT_EQ(despues.MotivoVta, QStringLiteral("   1"));
    // Rows carry the motive in force when written: the advance row the advance motive.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE IDMOTIVO = '   1'"), 3);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE IDMOTIVO = '  90' AND CUENTA = '2.1.08'"), 1);
}

// One configuration fault per run, each on the demo as it came.
class ParadasAsientoVenta : public BaseAsiento, public ::testing::WithParamInterface<int> {};

TEST_P(ParadasAsientoVenta, ConSuTextoYNadaGuardado) {
    struct Caso {
        const char* nombre;
        // Runs after Totales, so a case may change the amounts as well as the configuration. The
        // total is not adjusted to match, which does no harm because these stops come before the
        // balance is checked.
        std::function<void()> prepara;
        QString mensaje;
    };
    const std::vector<Caso> casos = {
        {"cuenta de IVA inexistente",
         [&] { Ejecuta("UPDATE V_TA_INPUT_VENTAS SET DFI_IVARI = '9.9.99' WHERE IDMOTIVOVTA = '   1' AND CONDIVA = '   1'"); },
         "No existe la cuenta 9.9.99 Informada en la Configuracion de IVA"},
        {"impuestos internos sin cuenta",
         [&] {
             // The account is removed from each of the places touched here, so that none is left
             // to supply it. The amount of 1 is needed as well, because it gives the sections a
             // row that requires the account.
             Ejecuta("UPDATE V_TA_INPUT_VENTAS SET V_DFI_IMPINT = NULL, V_DFI_IMPITC = NULL");
             Ejecuta("UPDATE TA_CUENTASIVA SET V_DFI_IMPINT = NULL");
             Ajuste("CuentaImpuestoInterno", std::nullopt);
             totales->mImpuestoInterno = Currency::DesdeEntero(1);
         },
         "No se ha informado la cuenta para imputar los impuestos internos, corrija esto desde configuración y vuelva a intentarlo"},
        {"ITC sin cuenta",
         [&] {
             Ejecuta("UPDATE V_TA_INPUT_VENTAS SET V_DFI_IMPINT = NULL, V_DFI_IMPITC = NULL");
             Ejecuta("UPDATE TA_CUENTASIVA SET V_DFI_IMPINT = NULL");
             Ajuste("CuentaImpuestoInterno", std::nullopt);
             totales->mImpuestoITC = Currency::DesdeEntero(1);
         },
         "No se ha informado la cuenta para imputar los impuestos ITC, corrija esto desde configuración y vuelva a intentarlo"},
        {"descuentos sin cuenta",
         [&] {
             Ejecuta("UPDATE V_TA_INPUT_VENTAS SET V_DFI_DESCUENTO = NULL");
             Ajuste("CUENTADESCUENTOSOTORGADOS", std::nullopt);
             totales->mImporteDescuento = Currency::DesdeEntero(1);
         },
         "No se ha informado la cuenta para imputar los Descuentos, corrija esto desde configuración y vuelva a intentarlo"},
        {"sin equivalencia", [&] { Ajuste("EQU_FC", std::nullopt); },
         "No se ha informado la equivalencia del Tipo de comprobante al sistema contable"},
        {"ya cargado",
         [&] {
             // This row has the same type, branch, number and letter as the document of SetUp. The
             // expected message gives its month and its entry number padded to six digits: 12 and
             // 41 become 12 - 000041.
             Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], SECUENCIA, "
                     "PERIODO, TIPO_REG) VALUES ('FC', '0001', '00000077', 'B', 'CLI00001', 12, 41, 1, 2026, 'VTA')");
         },
         "El comprobante ya ha Sido Cargado. Asiento 12 - 000041"},
        {"sin tipo de registro", [&] { Ejecuta("DELETE FROM MA_SUBDIARIOSCOMPROBANTES WHERE TC = 'FC'"); },
         "No se ha informado El Tipo de Registro que generará el Asiento, corrija esto desde configuración y vuelva a intentarlo"},
    };
    {
        const Caso& c = casos.at(GetParam());
        SCOPED_TRACE(c.nombre);
        Totales(100, 21);
        c.prepara();
        // Counted after the case is prepared, because the one already loaded starts with a row of
        // its own. The table must end with the same number, whether that is 0 or 1.
        const int antes = FilasAsiento();
        EXPECT_FALSE(Graba(ConAsientoVenta));
        EXPECT_EQ(secciones->MensajeError, c.mensaje);
        // Graba clears this flag before it builds the sections, so finding it set means that this
        // run raised it.
        EXPECT_TRUE(ventana->mHayError);
        EXPECT_EQ(FilasAsiento(), antes);
        // On a stop Graba makes the numbering forget what it took and returns no statements, so no
        // number stays claimed for an entry that was not stored.
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS_NUMEROS"), 0);
        // Asserted rather than expected, because last() on an empty list is not allowed and the
        // next lines would fail badly instead of reporting.
        ASSERT_FALSE(guion->mostrados().isEmpty());
        EXPECT_EQ(guion->mostrados().last().texto, c.mensaje);
        EXPECT_EQ(guion->mostrados().last().titulo, QStringLiteral("Atención!!!"));
    }
}

// The end of the range is not included, so the indexes are 0 to 6, one for each case of the list.
// A case added there is not run until this 7 is raised, and a larger number makes casos.at throw.
INSTANTIATE_TEST_SUITE_P(Casos, ParadasAsientoVenta, ::testing::Range(0, 7));

TEST_F(AsientoVenta, ToleranciaDelBalance) {
    // The limit itself still balances, and one ten-thousandth more does not, so the pair fixes
    // both the value of 0.2 and that the comparison includes it.
    for (const auto& [diferencia, balancea] : {std::pair{0.2, true}, std::pair{0.2001, false}}) {
        SCOPED_TRACE(diferencia);
        Ejecuta("DELETE FROM MV_ASIENTOS");
        Ajuste("ToleranciaRedondeo", "0");  // no rounding row
        Totales(100, 21);
        // Only the total is raised, so the customer's row takes the whole difference while VAT and
        // sales still add up to 121.
        totales->mTotal = Currency::DesdeDouble(121 + diferencia);
        EXPECT_EQ(Graba(ConAsientoVenta), balancea);
        if (balancea) {
            EXPECT_EQ(FilasAsiento(), 3);
        } else {
            // BalanceAsientoVenta judges the rows while they are still statements in the list.
            // When it fails Graba sends none of them, so nothing has to be undone in the table.
            EXPECT_EQ(FilasAsiento(), 0);
            EXPECT_TRUE(secciones->MensajeError.startsWith(
                QStringLiteral("Atencion el asiento no Balancea Verifique los datos ingresados!!!!\r")));
            // The figures use the program's decimal comma, and the spacing is matched exactly:
            // none after Debe, two before Haber.
            EXPECT_TRUE(secciones->MensajeError.endsWith(QStringLiteral("\r\nDebe121,2001  Haber: 121 Diferencia: 0,2001")))
                << secciones->MensajeError.toStdString();
            EXPECT_TRUE(secciones->MensajeError.contains(QStringLiteral("\rCliente CLI00001  D 121,2001")));
        }
    }
}

TEST_F(AsientoVenta, MonedaExtranjeraYRedondeo) {
    // A document in currency 2 at 350.5, off by 0.03: the conversion runs after the rows and
    // before the rounding row, which keeps its amount.
    Ajuste("ToleranciaRedondeo", "0.05");
    // The customer's 121.03 against 121 of VAT and sales leaves 0.03, within the tolerance of 0.05
    // just set, so a rounding row is added instead of a stop.
    Totales(100, 21);
    totales->mTotal = Currency::DesdeDouble(121.03);
    ventana->Controles().CmbMoneda->clear();
    ventana->Controles().CmbMoneda->addItems({QStringLiteral("PESOS"), QStringLiteral("DOLARES")});
    ventana->Controles().CmbMoneda->setCurrentIndex(1);
    // The fixture writes the currency on the header only if the combo is visible, its index is
    // above 0 and the document's currency is 2 or more. That is why the combo is filled and shown
    // as well as setting v.
    ventana->Controles().CmbMoneda->setVisible(true);
    v.MonedaCpte = QStringLiteral("   2");
    v.Cotiza = Currency::DesdeDouble(350.5);
    ASSERT_TRUE(Graba(ConAsientoVenta)) << secciones->MensajeError.toStdString();
    // Graba empties this list when it starts an attempt, not when it ends, so it still holds the
    // statements of the sections. The claims of numbers and the clerk's header are not in it.
    const QStringList s = lista.Sentencias();
    int conversion = -1;
    for (int i = 0; i < s.size(); ++i)
        if (s[i].contains(QStringLiteral("update mv_asientos set importe"))) conversion = i;
    ASSERT_GT(conversion, 0);
    EXPECT_TRUE(s.last().contains(QStringLiteral("'5.1.03'")));
    EXPECT_EQ(conversion, s.size() - 2);
    // The first three rows are multiplied by the rate: 121.03 x 350.5 = 42421.015, 21 x 350.5 =
    // 7360.5 and 100 x 350.5 = 35050. The rounding row stays at 0.03 because it is inserted after
    // the update has run.
    EXPECT_EQ(Filas("FC"), (QStringList{"CLI00001 D 42421.015", "2.1.04 H 7360.5", "4.1.01 H 35050", "5.1.03 H 0.03"}));
    // The count of 4 includes the rounding row. The conversion ran before that row existed, so the
    // row has to carry the currency and the rate from its own INSERT.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE MONEDA = '   2' AND COTIZACION = 350.5"), 4);
    EXPECT_TRUE(secciones->TrazaAsiento.endsWith(QStringLiteral("Ajuste por Redondeo (5.1.03)  DebeHaber = H  Importe  0,03\r")));
}

}  // namespace
