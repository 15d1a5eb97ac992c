// Stored receipts and supplier payments prepared for printing: the print rows that pair the
// settled documents with the payment lines, the further applications, filler rows and copies,
// and the report formulas, read back exactly under the pinned es-AR locale; one receipt printed
// to PDF through its report form.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <optional>
#include <vector>

#include "access/Sesion.h"
#include "platform/report/ImpresionReportes.h"
#include "printing/output/ImpresionPrueba.h"
#include "printing/receipts/IMP_Recibos.h"

namespace {

using prueba_impresion::kUsuario;

// One ledger line of a test receipt. The cases fill it by position, so a new field must go at the
// end or the existing cases shift. A field left at nullptr is stored as NULL.
struct Linea {
    const char* cuenta;
    // "D" or "H". In a CB receipt an "H" line of a payment account subtracts: 70000 in dollars
    // less 200 of change gives 69.800,00. In a CBCT nothing changes sign: 1000 + 300 + 200 + 50
    // gives 1.550,00 although the 200 is an "H".
    const char* lado;
    // Goes into the INSERT without quotes, so it must be a number with a decimal point.
    const char* importe;
    const char* detalle = nullptr;
    // Currency codes are four characters, padded on the left; "   2" is the foreign one in the
    // cases.
    const char* moneda = "   1";
    // The amount divided by the rate is the quantity printed: 70000 at 350 gives "Cotiz: 350 Cant:
    // 200". At rate 0 no division is made and the quantity stays Null.
    const char* cotizacion = "1";
    // With 1 the account's name is printed followed by "(Propio)".
    int propio = 0;
    // Printed in upper case: "a7-x" comes out as "A7-X".
    const char* numero = nullptr;
    // Of this text the digits are printed, in parentheses after the number: "30-7123/4" becomes
    // "(3071234)".
    const char* observaciones = nullptr;
    const char* banco = nullptr;
    // Date alone, as yyyy-mm-dd; Recibo adds the time.
    const char* vencimiento = nullptr;
    const char* cupon = nullptr;
    const char* socio = nullptr;
    const char* cuotas = nullptr;
};

// One document settled by the receipt, or by another document of the same settlement, such as a
// credit note. Also filled by position.
struct Aplicacion {
    const char* tc;  // the applying document: the printed one unless another of the same settlement
    const char* tco;
    // Thirteen characters: branch of 4, number of 8, letter of 1. Recibo cuts it at those places,
    // so another length would store wrong parts.
    const char* idOrigen;
    const char* importe;
    const char* cuenta = "CLI00001";
    // Null stands for the receipt itself, kIdRecibo.
    const char* idAplicante = nullptr;
};

// One receipt to store, the arguments to prepare it with, and the rows and formulas expected back.
struct Caso {
    const char* nombre;
    const char* tc;
    std::vector<Aplicacion> aplicaciones;
    std::vector<Linea> lineas;
    // Copies asked for. The rows of the second copy repeat those of the first with TIPO "2" in
    // place of "1".
    int copias;
    // Least number of rows per copy; -1 asks for no filler. It doesn't cut: the case with 3 here
    // expects its five rows.
    int items;
    QStringList filas;     // TIPO and COLUMNA1 to COLUMNA13, "|" between, Null "~", trailing blanks cut
    QStringList formulas;  // elements 1 to 12
    // The order differs from that of Formulas, where SUSS comes before the discount. The five are
    // printed when the receipt has no ledger lines. When it has lines, the header supplies just
    // the SUSS, and only if no line gives one: 77 is printed beside plain cash, while 99 gives way
    // to a line's 60.
    std::optional<std::array<const char*, 5>> cabecera = std::nullopt;  // RetGan, RetIVA, RetIBr, Descuento, SUSS
    // With "PRO00001" an invoice of CLI00001 is still listed with its 100,00 applied, but its
    // date, total and balance are not found, and the credit note of PRO00002 isn't listed as a
    // means of payment.
    const char* cuenta = "";  // the account filter the mail of a payment passes
};

const QString kNumero = QStringLiteral("00000501");
// Built from kNumero, which must stay defined above it: globals of one file are initialised in the
// order they are written. The value is 000100000501X. Branch "0001" and letter "X" are repeated as
// literals in Recibo and in the calls, so a change here has to be made there too.
const QString kIdRecibo = QStringLiteral("0001") + kNumero + QStringLiteral("X");

// Gives elements 1 to 12 of the formula list in the order the routine adds them. The last one is
// passed whole because its name varies: "TOTAL" for the receipts and "Anticipo" for the payments.
// Amounts are texts in es-AR form, such as 1.500,00.
QStringList Formulas(const char* cpte, const char* aplicado, const char* saldo, const char* letras, const char* mp,
                     const char* gan, const char* iva, const char* ibr, const char* suss, const char* dto, const char* concepto,
                     const char* ultimo) {
    return {QStringLiteral("Prm_ImporteCpte = '%1'").arg(QString::fromUtf8(cpte)),
            QStringLiteral("Prm_ImporteAplicado = '%1'").arg(QString::fromUtf8(aplicado)),
            QStringLiteral("Prm_ImporteSaldo = '%1'").arg(QString::fromUtf8(saldo)),
            QStringLiteral("Prm_ImporteEnLetras = '%1'").arg(QString::fromUtf8(letras)),
            QStringLiteral("Prm_ImporteMP = '%1'").arg(QString::fromUtf8(mp)),
            QStringLiteral("Prm_RetGanancias = '%1'").arg(QString::fromUtf8(gan)),
            QStringLiteral("Prm_RetIVA = '%1'").arg(QString::fromUtf8(iva)),
            QStringLiteral("Prm_RetIBrtos = '%1'").arg(QString::fromUtf8(ibr)),
            QStringLiteral("Prm_RetSUSS = '%1'").arg(QString::fromUtf8(suss)),
            QStringLiteral("Prm_DescuentosOtorgados = '%1'").arg(QString::fromUtf8(dto)),
            QStringLiteral("Prm_Concepto = '%1'").arg(QString::fromUtf8(concepto)),
            QString::fromUtf8(ultimo)};
}

// The row a non-printing ledger line leaves behind: TIPO and thirteen Nulls. It isn't the filler
// row of Pagina, whose COLUMNA4 is an empty text and not Null.
const QString kVacia = QStringLiteral("1|~|~|~|~|~|~|~|~|~|~|~|~|~");

// Loads the accounts, settings, banks and settled documents that the cases share; each case then
// adds its own receipt through Recibo and reads the result with FilasRecibo.
class Recibos : public prueba_impresion::PreparacionBase {
protected:
    void SetUp() override {
        PreparacionBase::SetUp();
        // A skip or a fatal failure in the base leaves only the base's SetUp, so without this
        // return the inserts below would run on a database that isn't ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The print rows are filed under this user; FilasRecibo filters by the same value and
        // would find nothing if they differed.
        gMaquinaUsuario = kUsuario;
        // An empty text is stored as NULL. Accounts 1.1.14 and 1.1.15 share the kind RO and are
        // told apart by a setting further down; the two discount accounts have no kind and are
        // known through TA_CUENTASIVA.
        const char* cuentas[][6] = {
            // code, optional code, description, view, payment means
            {"1.1.01", "", "CAJA", "", "EF"},
            {"1.1.05", "", "CAJA DOLARES", "", "EF"},
            {"1.1.03", "", "VALORES A DEPOSITAR", "", "CH"},
            {"1.1.02", "BN", "BANCO NACION CTA CTE", "BC", "CH"},
            {"1.1.06", "DB", "DEBITOS BANCARIOS", "", "DB"},
            {"1.1.04", "", "TARJETAS A COBRAR", "", "TJ"},
            {"1.1.07", "DC", "DOCUMENTOS A COBRAR", "", "DC"},
            {"1.1.11", "", "RETENCIONES IVA", "", "RI"},
            {"1.1.12", "", "RETENCIONES GANANCIAS", "", "RG"},
            {"1.1.13", "", "RETENCIONES IIBB", "", "RB"},
            {"1.1.14", "", "RETENCIONES SUSS", "", "RO"},
            {"1.1.15", "", "OTRAS RETENCIONES", "", "RO"},
            {"5.1.02", "", "DESCUENTOS OTORGADOS", "", ""},
            {"4.1.02", "", "DESCUENTOS OBTENIDOS", "", ""},
            {"CLI00001", "C1", "FERRETERIA O'HIGGINS", "CL", ""},
            {"PRO00001", "P1", "ACEROS DEL SUR", "PR", ""},
        };
        for (const auto& c : cuentas)
            Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, MEDIODEPAGO) "
                                   "VALUES (%1, %2, %3, %4, %5)")
                        .arg(Texto(QString::fromUtf8(c[0])), Nulo(c[1]), Texto(QString::fromUtf8(c[2])), Nulo(c[3]), Nulo(c[4])));
        // The CB and PG columns hold the same withholding accounts but different discount ones:
        // 5.1.02 for receipts and 4.1.02 for payments.
        Ejecuta(QStringLiteral("INSERT INTO TA_CUENTASIVA (CFI_IVARI, CB_RETIVA, CB_RETIB, CB_RETGAN, CB_DESCUENTO, PG_RETIVA, "
                               "PG_RETIB, PG_RETGAN, PG_DESCUENTO) VALUES ('1.3.01', '1.1.11', '1.1.13', '1.1.12', '5.1.02', "
                               "'1.1.11', '1.1.13', '1.1.12', '4.1.02')"));
        // Makes 1.1.14 count as SUSS: its 60 prints as 60,00 there. Account 1.1.15 has no such
        // setting, so its 40 joins the 25 of 1.1.11 and RetIVA prints 65,00.
        Ajuste(QStringLiteral("CTA_RET_OTRA_1.1.14"), QStringLiteral("su"));
        Ajuste(QStringLiteral("IncluirCuitLibrador"), QStringLiteral("SI"));
        // The key is four characters padded on the left, as in the lines' bank field; without the
        // blanks the two wouldn't match.
        Ejecuta(QStringLiteral("INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('  11', 'BANCO NACION')"));
        Ejecuta(QStringLiteral("INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('   7', 'BANCO GALICIA')"));
        // FCC is registered under purchases, and its invoices are accordingly stored in C_MV_CPTE
        // and CO_CPTES_IMPAGOS below, not in the sales tables.
        Ejecuta(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA) VALUES ('FCC', 1, 'compras')"));
        // Two invoices of the customer, the second one still owing 500; a debit note known only to
        // the ledger; two supplier invoices.
        Cabecera("V_MV_CPTE", "FC", "000100000101A", "CLI00001", "2026-11-05", "1500");
        // Total 2000 with 500 still owed. Settled together with the invoice of 1500, it gives
        // 3.500,00 in documents, 3.000,00 applied and 500,00 of balance.
        Cabecera("V_MV_CPTE", "FC", "000100000102A", "CLI00001", "2026-11-10", "2000");
        Ejecuta(QStringLiteral("INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, IMPORTE, PAGO, SALDO) "
                               "VALUES ('FC', '0001', '00000102', 'A', 'CLI00001', 2000, 1500, 500)"));
        // FECHA and FECHASUBDIARIO differ so that the printed date shows which one is read: the
        // case expects 01/10/2026, which is FECHA.
        Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", "
                               "SECUENCIA, FECHA, FECHASUBDIARIO, IMPORTE, CABIMPORTE, \"debe-haber\") VALUES ('ND', '0001', "
                               "'00000007', 'A', 'CLI00001', 202610, 1, 1, '2026-10-01 00:00:00', '2026-10-03 00:00:00', 300, "
                               "300, 'D')"));
        // This invoice has no row in CO_CPTES_IMPAGOS, and its balance prints as 0.
        Cabecera("C_MV_CPTE", "FCC", "000200004567A", "PRO00001", "2026-11-20", "6000");
        Cabecera("C_MV_CPTE", "FCC", "000200004568A", "PRO00001", "2026-11-21", "4000");
        Ejecuta(QStringLiteral("INSERT INTO CO_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, IMPORTE, PAGO, SALDO) "
                               "VALUES ('FCC', '0002', '00004568', 'A', 'PRO00001', 4000, 3000, 1000)"));
    }

    // Empty when no box was shown, so comparing it with QString() checks that the run was silent
    // and prints the boxes' texts if it wasn't.
    QString Mostrados() const { return guion->textos().join(QStringLiteral(" | ")); }
    // For the account table, where "" means NULL. It reads the first character, so the pointer
    // must not be null.
    QString Nulo(const char* v) const { return *v ? Texto(QString::fromUtf8(v)) : QStringLiteral("NULL"); }
    // For the ledger lines, where nullptr means NULL and "" stays an empty text. The bool carries
    // no value; it just selects this overload, and leaving it out would call the one above with a
    // pointer that may be null.
    QString Nulo(const char* v, bool) const { return v ? Texto(QString::fromUtf8(v)) : QStringLiteral("NULL"); }

    // Stores a document header, cutting branch, number and letter from the id: "000100000101A"
    // gives 0001, 00000101 and A. Table name, date and amount go into the statement as they are.
    void Cabecera(const char* tabla, const char* tc, const char* id, const char* cuenta, const char* fecha, const char* importe) {
        Ejecuta(QStringLiteral("INSERT INTO %1 (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, IMPORTE) "
                               "VALUES (%2, %3, 0, %4, %5, %6, %7, '%8 00:00:00', %9)")
                    .arg(QString::fromLatin1(tabla), Texto(QString::fromLatin1(tc)), Texto(QString::fromLatin1(id)),
                         Texto(QString::fromLatin1(id).left(4)), Texto(QString::fromLatin1(id).mid(4, 8)),
                         Texto(QString::fromLatin1(id).mid(12, 1)), Texto(QString::fromLatin1(cuenta)),
                         QString::fromLatin1(fecha), QString::fromLatin1(importe)));
    }

    // Stores the receipt's header, its applications and its ledger lines. It doesn't clear what an
    // earlier case left under the same key; the caller deletes that first.
    void Recibo(const Caso& c) {
        const QString tc = QString::fromLatin1(c.tc);
        const QString cuenta = tc.startsWith(QLatin1String("CB")) ? QStringLiteral("CLI00001") : QStringLiteral("PRO00001");
        // The first arg call fills %1 to %4 and the second goes on from the lowest marker left,
        // %5, with the header amounts in the order of `cabecera`, or zeros when the case has none.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, "
                               "NOMBRE, IMPORTE, RETGAN_IMPORTE, RETIVA_IMPORTE, RETIBR_IMPORTE, IMPDESCUENTO1, RETSUSS_IMPORTE) "
                               "VALUES (%1, %2, 0, '0001', %3, 'X', %4, '2026-12-01 00:00:00', 'Ferretería O''Higgins', 0, "
                               "%5, %6, %7, %8, %9)")
                    .arg(Texto(tc), Texto(kIdRecibo), Texto(kNumero), Texto(cuenta))
                    .arg(c.cabecera ? (*c.cabecera)[0] : "0", c.cabecera ? (*c.cabecera)[1] : "0",
                         c.cabecera ? (*c.cabecera)[2] : "0", c.cabecera ? (*c.cabecera)[3] : "0",
                         c.cabecera ? (*c.cabecera)[4] : "0"));
        for (const Aplicacion& a : c.aplicaciones) {
            const QString origen = QString::fromLatin1(a.idOrigen);
            const QString aplicante = a.idAplicante ? QString::fromLatin1(a.idAplicante) : kIdRecibo;
            // Nine values in the first arg call and five in the second, which takes up at %10. The
            // last two columns name the receipt even when another document applies the amount;
            // that is what ties a credit note to this settlement.
            Ejecuta(QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, "
                                   "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, TC_PRINT, "
                                   "IDCOMPROBANTE_PRINT) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14)")
                        .arg(Texto(QString::fromLatin1(a.cuenta)), Texto(QString::fromLatin1(a.tc ? a.tc : c.tc)),
                             Texto(aplicante.left(4)), Texto(aplicante.mid(4, 8)), Texto(aplicante.mid(12, 1)), Texto(aplicante),
                             Texto(QString::fromLatin1(a.tco)), Texto(origen.left(4)), Texto(origen.mid(4, 8)))
                        .arg(Texto(origen.mid(12, 1)), Texto(origen), QString::fromLatin1(a.importe), Texto(tc), Texto(kIdRecibo)));
        }
        int secuencia = 0;
        for (const Linea& l : c.lineas) {
            // Sequence numbers start at 1 and follow the order of the case.
            ++secuencia;
            // The statement is built in two halves. The second is appended after the first has
            // been filled in, so its markers can start again at %1.
            Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", "
                                   "SECUENCIA, FECHA, \"debe-haber\", IMPORTE, DETALLE, MONEDA, COTIZACION, CHPROPIO, "
                                   "NROCOMPROBANTEBANCARIO, TJ_OBSERVACIONES, IDBANCO, VENCIMIENTO, TJ_NROCUPON, TJ_NROSOCIO, "
                                   "TJ_CUOTAS) VALUES (%1, '0001', %2, 'X', %3, 202612, 9, %4, '2026-12-01 00:00:00', %5, %6, "
                                   "%7, %8, %9, %10, ")
                        .arg(Texto(tc), Texto(kNumero), Texto(QString::fromLatin1(l.cuenta)), QString::number(secuencia),
                             Texto(QString::fromLatin1(l.lado)), QString::fromLatin1(l.importe), Nulo(l.detalle, true),
                             Texto(QString::fromLatin1(l.moneda)), QString::fromLatin1(l.cotizacion))
                        .arg(l.propio) +
                    QStringLiteral("%1, %2, %3, %4, %5, %6, %7)")
                        .arg(Nulo(l.numero, true), Nulo(l.observaciones, true), Nulo(l.banco, true),
                             l.vencimiento ? QStringLiteral("'%1 00:00:00'").arg(QString::fromLatin1(l.vencimiento))
                                           : QStringLiteral("NULL"),
                             Nulo(l.cupon, true), Nulo(l.socio, true),
                             l.cuotas ? QString::fromLatin1(l.cuotas) : QStringLiteral("NULL")));
        }
    }

    // This machine's rows in the order they were written, trailing blanks cut (engines differ
    // in how they give them back).
    QStringList FilasRecibo(const QString& tc) {
        QStringList r;
        QString columnas = QStringLiteral("TIPO");
        // TIPO and the thirteen columns make the fourteen fields of an expected row.
        for (int i = 1; i <= 13; ++i) columnas += QStringLiteral(", COLUMNA%1").arg(i);
        // Ordering by ID gives the rows as written, which is what the expected lists assume.
        Recordset rs = db->gCnn().Execute(QStringLiteral("SELECT ") + columnas +
                                          QStringLiteral(" FROM AUX_MV_CPTE WHERE USUARIO = %1 AND TC = %2 AND IDCOMPROBANTE = %3 "
                                                         "AND IDCOMPLEMENTO = 0 ORDER BY ID")
                                              .arg(Texto(kUsuario), Texto(tc), Texto(kIdRecibo)));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.Campos().size(); ++i) {
                const QVariant v = rs.Campo(i);
                // Null is shown as "~" so that it differs from an empty text: "|~|" against "||"
                // in the expected rows.
                QString t = v.isNull() ? QStringLiteral("~") : rs.Texto(rs.Campos().at(i));
                while (t.endsWith(QLatin1Char(' '))) t.chop(1);
                f << t;
            }
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
};

// Rows of the first copy, then the filler rows up to `items`, then each further copy's rows.
QStringList Pagina(const QStringList& filas, int items, int copias) {
    // Builds the expected rows of a case with filler and copies. Three rows with 5 items and 2
    // copies become ten: three plus two fillers, then the same five with TIPO "2".
    QStringList una = filas;
    while (items > 0 && una.size() < items) una << QStringLiteral("1|~|~|~||~|~|~|~|~|~|~|~|~");
    QStringList todas = una;
    // The copy number replaces the first character, so the rows handed in must begin with a TIPO
    // of one digit.
    for (int k = 2; k <= copias; ++k)
        for (const QString& f : una) todas << QString::number(k) + f.mid(1);
    return todas;
}

// The last formula is means, withholdings and discounts less what was applied. Payment order: 8500
// + 1000 + 300 + 200 - 8000 gives an Anticipo of 2.000,00. Receipt without ledger lines: 0 + 150
// of withholdings - 300 gives a TOTAL of -150,00. A payment doesn't go below zero: 2600 - 2900
// prints '0'.
TEST_F(Recibos, FilasYFormulasDeCadaMedioDePago) {
    // In the expected rows COLUMNA1 to 3 hold the date, number and applied amount of a document; 4
    // to 8 the account, details and amount of a means of payment; 9 and 11 the document's total
    // and balance; 10, 12 and 13 the currency, rate and quantity. Documents and lines are laid
    // side by side, so a row may carry one half only. Two applications to one invoice are added
    // up: 2500 and 500 print as 3000,00.
    const std::vector<Caso> casos = {
        {"cobro en efectivo y cheque de terceros: las lineas mandan, la del cliente no imprime",
         "CB",
         {{nullptr, "FC", "000100000101A", "1500"}, {nullptr, "FC", "000100000102A", "1500"}},
         {{"1.1.01", "D", "1000", "  Cobranza facturas 101 y 102 "},
          {"1.1.03", "D", "2000", nullptr, "   1", "1", 0, "a7-x", "30-7123/4", "  11", "2026-12-20"},
          {"CLI00001", "H", "3000", "Saldo"}},
         1,
         -1,
         {"1|05/11/2026|FC-000100000101A|1500,00|CAJA|~|~|~|1000,00|1500,00|   1|0|1|1000",
          "1|10/11/2026|FC-000100000102A|1500,00|VALORES A DEPOSITAR|A7-X (3071234)|  11-BANCO NACION|20/12/2026|2000,00|"
          "2000,00|   1|500,00|~|~",
          kVacia},
         Formulas("3.500,00", "3.000,00", "500,00", "Tres Mil Pesos Con 00/100", "3.000,00", "0,00", "0,00", "0,00", "0,00",
                  "0,00", "Cobranza facturas 101 y 102", "TOTAL =  '0,00'")},
        {"dolares con su cotizacion y vuelto en pesos: el haber de un cobro resta",
         "CB",
         {{nullptr, "FC", "000100000101A", "1500"}},
         {{"1.1.05", "D", "70000", nullptr, "   2", "350"}, {"1.1.01", "H", "200"}, {"CLI00001", "H", "69800"}},
         1,
         -1,
         {"1|05/11/2026|FC-000100000101A|1500,00|CAJA DOLARES|~|Cotiz: 350 Cant: 200|~|70000,00|1500,00|   2|0|350|200",
          "1|~|~|~|CAJA|~|~|~|-200,00|~|   1|~|1|200", kVacia},
         Formulas("1.500,00", "1.500,00", "0,00", "Sesenta Y Nueve Mil Ochocientos Pesos Con 00/100", "69.800,00", "0,00",
                  "0,00", "0,00", "0,00", "0,00", "", "TOTAL =  '68.300,00'")},
        {"moneda extranjera sin cotizacion: no hay importe en esa moneda",
         "CB",
         {},
         {{"1.1.05", "D", "100", nullptr, "   2", "0"}},
         1,
         -1,
         {"1|~|~|~|CAJA DOLARES|~|~|~|100,00|~|   2|~|0|~"},
         Formulas("0,00", "0,00", "0,00", "Cien Pesos Con 00/100", "100,00", "0,00", "0,00", "0,00", "0,00", "0,00", "",
                  "TOTAL =  '100,00'")},
        {"orden de pago con transferencia propia, retenciones y descuento",
         "OPG",
         {{nullptr, "FCC", "000200004567A", "8000", "PRO00001"}},
         {{"PRO00001", "D", "10000"},
          {"1.1.02", "H", "8500", "Pago FCC 4567", "   1", "1", 1, "tr-99", nullptr, "   7"},
          {"1.1.11", "H", "1000"},
          {"1.1.12", "H", "300"},
          {"4.1.02", "H", "200"}},
         1,
         -1,
         {"1|~|FCC-000200004567A|8000,00|BANCO NACION CTA CTE(Propio)|TR-99|   7-BANCO GALICIA||8500,00|~|   1|0|~|~",
          kVacia, kVacia, kVacia},
         Formulas("0,00", "8.000,00", "0,00", "Ocho Mil Quinientos Pesos Con 00/100", "8.500,00", "300,00", "1.000,00", "0,00",
                  "0,00", "200,00", "Pago FCC 4567", "Anticipo =  '2.000,00'")},
        {"pago con mas documentos que lineas: compras, nota de credito aplicada, relleno y dos copias",
         "PG",
         {{nullptr, "FCC", "000200004567A", "6000", "PRO00001"},
          {nullptr, "FCC", "000200004568A", "2500", "PRO00001"},
          {"NCC", "FCC", "000200004568A", "500", "PRO00001", "000200000099A"}},
         {{"1.1.02", "H", "8500", nullptr, "   1", "1", 1, "00012345", "20-1/2", "   7", "2027-01-15"}},
         2,
         5,
         Pagina({"1|20/11/2026|FCC-000200004567A|6000,00|BANCO NACION CTA CTE(Propio)|00012345 (2012)|   7-BANCO GALICIA|"
                 "15/01/2027|8500,00|6000,00|   1|0|~|~",
                 "1|21/11/2026|FCC-000200004568A|3000,00|~|~|~|~|~|4000,00|~|1000,00|~|~",
                 "1|~|~|~|NCC|~|NCC 000200000099A|~|500,00|~|   1|~|~|~"},
                5, 2),
         Formulas("10.000,00", "9.000,00", "1.000,00", "Nueve Mil Pesos Con 00/100", "9.000,00", "0,00", "0,00", "0,00", "0,00",
                  "0,00", "", "Anticipo =  '0'")},
        {"contrarrecibo con tarjeta en cuotas, debito, documentos y tarjeta sin socio: nada cambia de signo",
         "CBCT",
         {{nullptr, "FC", "000100000101A", "1500"}},
         {{"1.1.04", "D", "1000", nullptr, "   1", "1", 0, nullptr, nullptr, nullptr, nullptr, "c-778", "4509", "3"},
          {"1.1.06", "D", "300", nullptr, "   1", "1", 0, "deb1", nullptr, "  11", nullptr},
          {"1.1.07", "H", "200", nullptr, "   1", "1"},
          {"1.1.04", "D", "50", nullptr, "   1", "1", 1, nullptr, nullptr, nullptr, nullptr, "k1", nullptr, nullptr}},
         1,
         -1,
         {"1|05/11/2026|FC-000100000101A|1500,00|TARJETAS A COBRAR|C-778|Socio: 4509| Nº Cuotas 3|1000,00|1500,00|   1|0|~|~",
          "1|~|~|~|DEBITOS BANCARIOS|DEB1|  11-BANCO NACION||300,00|~|   1|~|~|~",
          "1|~|~|~|DOCUMENTOS A COBRAR|~|~|~|200,00|~|   1|~|1|200",
          "1|~|~|~|TARJETAS A COBRAR(Propio)|K1|~| Nº Cuotas|50,00|~|   1|~|~|~"},
         Formulas("1.500,00", "1.500,00", "0,00", "Mil Quinientos Cincuenta Pesos Con 00/100", "1.550,00", "0,00", "0,00",
                  "0,00", "0,00", "0,00", "", "TOTAL =  '50,00'")},
        {"cobro sin asiento: las cinco retenciones de la cabecera",
         "CB",
         {{nullptr, "ND", "000100000007A", "300"}},
         {},
         1,
         -1,
         {"1|01/10/2026|ND-000100000007A|300,00|~|~|~|~|~|300,00|~|0|~|~"},
         Formulas("300,00", "300,00", "0,00", "Cero Pesos Con 00/100", "0,00", "10,00", "20,00", "30,00", "50,00", "40,00", "",
                  "TOTAL =  '-150,00'"),
         std::array<const char*, 5>{"10", "20", "30", "40", "50"}},
        {"retenciones en las lineas: SUSS por su ajuste, otra dentro del IVA; de la cabecera solo falta el SUSS",
         "CB",
         {},
         {{"1.1.01", "D", "900"}, {"1.1.14", "D", "60"}, {"1.1.15", "D", "40"}, {"1.1.11", "D", "25"}, {"5.1.02", "D", "75"}},
         1,
         3,
         {"1|~|~|~|CAJA|~|~|~|900,00|~|   1|~|1|900", kVacia, kVacia, kVacia, kVacia},
         Formulas("0,00", "0,00", "0,00", "Novecientos Pesos Con 00/100", "900,00", "0,00", "65,00", "0,00", "60,00", "75,00",
                  "", "TOTAL =  '1.100,00'"),
         std::array<const char*, 5>{"1", "2", "3", "4", "99"}},
        {"solo efectivo con retenciones en la cabecera: solo el SUSS de la cabecera se imprime",
         "cb",
         {},
         {{"1.1.01", "D", "1234.5"}},
         3,
         -1,
         Pagina({"1|~|~|~|CAJA|~|~|~|1234,50|~|   1|~|1|1234,5"}, -1, 3),
         Formulas("0,00", "0,00", "0,00", "Mil Doscientos Treinta Y Cuatro Pesos Con 50/100", "1.234,50", "0,00", "0,00",
                  "0,00", "77,00", "0,00", "", "TOTAL =  '1.311,50'"),
         std::array<const char*, 5>{"11", "22", "33", "44", "77"}},
        {"pago limitado a la cuenta del proveedor: lo de otras cuentas no se encuentra ni se lista",
         "PG",
         {{nullptr, "FC", "000100000101A", "100", "CLI00001"},
          {"NCC", "FCC", "000200004567A", "300", "PRO00002", "000200000099A"},
          {nullptr, "FCC", "000200004568A", "2500", "PRO00001"}},
         {{"1.1.01", "H", "2600"}},
         1,
         -1,
         {"1|~|FC-000100000101A|100,00|CAJA|~|~|~|2600,00|~|   1|0|1|2600",
          "1|20/11/2026|FCC-000200004567A|300,00|~|~|~|~|~|6000,00|~|0|~|~",
          "1|21/11/2026|FCC-000200004568A|2500,00|~|~|~|~|~|4000,00|~|1000,00|~|~"},
         Formulas("10.000,00", "2.900,00", "1.000,00", "Dos Mil Seiscientos Pesos Con 00/100", "2.600,00", "0,00", "0,00",
                  "0,00", "0,00", "0,00", "", "Anticipo =  '0'"),
         std::nullopt,
         "PRO00001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases reuse one receipt key, so what the previous one stored has to go first. The
        // machine's own print rows are not deleted here: if the routine didn't clear them, those
        // of the previous CB case would show up in the next.
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE WHERE IDCOMPROBANTE = ") + Texto(kIdRecibo));
        // Deleting by the receipt's number leaves the debit note 00000007 of SetUp in the ledger.
        Ejecuta(QStringLiteral("DELETE FROM MV_ASIENTOS WHERE NUMERO = ") + Texto(kNumero));
        Ejecuta(QStringLiteral("DELETE FROM MV_APLICACION WHERE IDCOMPROBANTE_PRINT = ") + Texto(kIdRecibo));
        Recibo(c);
        // Another machine's rows of the same receipt are neither counted nor copied nor removed.
        Ejecuta(QStringLiteral("INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, COLUMNA4) VALUES "
                               "('OTRA|caja', %1, %2, 0, '1', 'de otra maquina')")
                    .arg(Texto(QString::fromLatin1(c.tc)), Texto(kIdRecibo)));
        // The routine adds its twelve formulas after whatever the list holds; this entry shows
        // that element 0 is left alone.
        QStringList formulas{QStringLiteral("elemento cero")};
        GeneraAuxiliarRecibo_PagoCobranza(QString::fromLatin1(c.tc), QStringLiteral("0001"), kNumero, QStringLiteral("X"),
                                          QString::fromLatin1(c.cuenta), formulas, c.copias, c.items);
        EXPECT_EQ(Mostrados(), QString());
        EXPECT_EQ(FilasRecibo(QString::fromLatin1(c.tc)), c.filas);
        // Fatal, because a list that came back short would make the next comparisons meaningless.
        ASSERT_EQ(formulas.size(), 13);
        EXPECT_EQ(formulas.first(), "elemento cero");
        EXPECT_EQ(formulas.mid(1), c.formulas);
        // One row exactly: none would mean it was removed, and more that it was copied along. It
        // is then deleted so that the next case starts its count afresh.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'OTRA|caja'")).toInt(), 1);
        Ejecuta(QStringLiteral("DELETE FROM AUX_MV_CPTE WHERE USUARIO = 'OTRA|caja'"));
    }
}

// A document with nothing applied and no ledger lines: the machine's earlier rows go, nothing
// is written and the formulas come back as they were.
TEST_F(Recibos, SinAplicacionesNiAsientoNoEscribeNada) {
    // The earlier row belongs to a different document, an FC, so clearing must go by machine and
    // not by the receipt being prepared.
    Ejecuta(QStringLiteral("INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO) VALUES (%1, 'FC', "
                           "'000100000001A', 0, '1')")
                .arg(Texto(kUsuario)));
    QStringList formulas{QString()};
    // Two copies of twelve items are asked for, yet with nothing to print not even filler rows are
    // written.
    GeneraAuxiliarRecibo_PagoCobranza(QStringLiteral("CB"), QStringLiteral("0001"), kNumero, QStringLiteral("X"), QString(),
                                      formulas, 2, 12);
    EXPECT_EQ(formulas, QStringList{QString()});
    EXPECT_EQ(Cuenta(), 0);
    EXPECT_EQ(Mostrados(), QString());
}

// The account tests of the withholding kinds: the code when the catalogue holds it with that
// kind, nothing otherwise; a code with an apostrophe is data.
TEST_F(Recibos, CuentasDeRetencion) {
    // The four tests share one signature, so a pointer to the function is enough to run them in a
    // single loop.
    struct Prueba {
        QString (*test)(const QString&);
        const char* cuenta;
        const char* esperado;
    };
    const Prueba pruebas[] = {
        {EsCuentaRetencionIVA, "1.1.11", "1.1.11"},      {EsCuentaRetencionIVA, "1.1.12", ""},
        {EsCuentaRetencionGanancias, "1.1.12", "1.1.12"}, {EsCuentaRetencionIIBB, "1.1.13", "1.1.13"},
        {EsCuentaRetencionOtra, "1.1.15", "1.1.15"},      {EsCuentaRetencionOtra, "1.1.01", ""},
        {EsCuentaRetencionOtra, "", ""},                  {EsCuentaRetencionIVA, "1.1.11' OR '1'='1", ""},
    };
    for (const Prueba& p : pruebas) {
        SCOPED_TRACE(p.cuenta);
        EXPECT_EQ(p.test(QString::fromLatin1(p.cuenta)), QString::fromLatin1(p.esperado));
    }
}

// A refused statement is reported by the routine's box, not passed over: Abort ends the
// preparation; the rows built before it still reach the table.
TEST_F(Recibos, SentenciaRechazadaSeInformaEnLaCaja) {
    // Recibo reads the type, applications and lines of this case; the expected rows stay empty
    // because they are checked by hand below.
    Caso c{"", "CB", {{nullptr, "FC", "000100000101A", "1500"}}, {{"1.1.01", "D", "1500"}}, 1, -1, {}, {}};
    Recibo(c);
    // Without the view the reading of the balance fails. It stays dropped for the rest of the
    // test, so the second run meets the same error.
    Ejecuta(QStringLiteral("DROP VIEW VE_SALDOAPLICACION"));
    // The answer must be queued before the call, since the box is answered from the script while
    // the routine runs.
    guion->Responde(dlg::vbIgnore);
    QStringList formulas{QString()};
    GeneraAuxiliarRecibo_PagoCobranza(QStringLiteral("CB"), QStringLiteral("0001"), kNumero, QStringLiteral("X"), QString(),
                                      formulas, 1, -1);
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados().first().titulo.contains(QStringLiteral("GeneraAuxiliarRecibo_PagoCobranza")))
        << guion->mostrados().first().titulo.toStdString();
    // Ignore went on: the balance that could not be read prints as none, the formulas all there.
    EXPECT_EQ(FilasRecibo(QStringLiteral("CB")),
              QStringList{"1|05/11/2026|FC-000100000101A|1500,00|CAJA|~|~|~|1500,00|1500,00|   1|0|1|1500"});
    // Element 0 and the twelve formulas, as in a run without errors.
    EXPECT_EQ(formulas.size(), 13);

    guion->Responde(dlg::vbAbort);
    // The list is reset because the first run filled it; otherwise the last check couldn't show
    // that the aborted run adds nothing.
    formulas = QStringList{QString()};
    GeneraAuxiliarRecibo_PagoCobranza(QStringLiteral("CB"), QStringLiteral("0001"), kNumero, QStringLiteral("X"), QString(),
                                      formulas, 1, -1);
    // The script still counts the box of the first run, so two means one more.
    EXPECT_EQ(guion->mostrados().size(), 2);
    // The first run left a row, and it is gone: the old rows are cleared before the statement that
    // fails, and the aborted run leaves none of its own.
    EXPECT_EQ(FilasRecibo(QStringLiteral("CB")), QStringList{});
    EXPECT_EQ(formulas, QStringList{QString()});
}

// A receipt printed through its report form to PDF and read back.
class ReciboImpreso : public prueba_salida::ImpresionPrueba {
protected:
    // This fixture doesn't derive from Recibos, so the test below has to insert its own accounts
    // and documents. The user is set after the base's SetUp, and the rows are filed under it.
    void SetUp() override {
        ImpresionPrueba::SetUp();
        gMaquinaUsuario = kUsuario;
    }
};

TEST_F(ReciboImpreso, EnPdfConSusMediosYFormulas) {
    // The check needs programs from outside the build; where they are missing the test is skipped
    // and doesn't fail.
    if (!prueba_salida::HayHerramientas()) GTEST_SKIP() << "faltan pdftotext, pdftoppm o zbarimg";
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO) VALUES ('1.1.01', 'CAJA', 'EF')"));
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO) VALUES ('1.1.03', 'VALORES A DEPOSITAR', 'CH')"));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE) VALUES ('FC', "
                           "'000100000101A', 0, 'CLI00001', '2026-11-05 00:00:00', 1234.5)"));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, NOMBRE, "
                           "IMPORTE) VALUES ('CB', %1, 0, '0001', %2, 'X', 'CLI00001', '2026-12-01 00:00:00', "
                           "'Ferretería O''Higgins', 1234.5)")
                .arg(Texto(kIdRecibo), Texto(kNumero)));
    // %1 stands twice, as the applying and as the printed document, and one arg fills both.
    Ejecuta(QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                           "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT) VALUES ('CLI00001', 'CB', "
                           "%1, 'FC', '0001', '00000101', 'A', '000100000101A', 1234.5, 'CB', %1)")
                .arg(Texto(kIdRecibo)));
    int secuencia = 0;
    // Each text supplies the last four columns: account, side, amount and number. Cash 234.5 and
    // cheque 1000 balance the customer's 1234.5.
    for (const char* l : {"'1.1.01', 'D', 234.5, NULL", "'1.1.03', 'D', 1000, 'b-123'", "'CLI00001', 'H', 1234.5, NULL"})
        Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, MES_OPERATIVO, \"numero asiento\", SECUENCIA, "
                               "MONEDA, COTIZACION, CUENTA, \"debe-haber\", IMPORTE, NROCOMPROBANTEBANCARIO) VALUES ('CB', '0001', "
                               "%1, 'X', 202612, 1, %2, '   1', 1, %3)")
                    .arg(Texto(kNumero), QString::number(++secuencia), QString::fromLatin1(l)));
    QStringList formulas{QString()};
    GeneraAuxiliarRecibo_PagoCobranza(QStringLiteral("CB"), QStringLiteral("0001"), kNumero, QStringLiteral("X"), QString(),
                                      formulas, 1, -1);
    // The formulas go to the report next, so a list that came back incomplete stops the test here.
    ASSERT_EQ(formulas.size(), 13);
    ImpresionReportes& r = gReporte();
    // The report object is reached through gReporte() and keeps its settings between calls;
    // formulas, destination, file name and file type must be in place before ImprimeReporte.
    r.AsignaFormulas(prueba_salida::FormulasEmpresa() + formulas, 0);
    r.DestinoSalida = r.DestinoArchivo();
    const QString pdf = QDir(salidas).filePath(QStringLiteral("recibo.pdf"));
    r.AsignaPropiedad(QStringLiteral("PrintFileName"), pdf);
    r.AsignaPropiedad(QStringLiteral("PrintFileType"), ImpresionReportes::ArchivoPdf);
    // The selection limits the form to the rows prepared above for this receipt, and the closing
    // text adds the "ORIGINAL" looked for in the PDF.
    r.ImprimeReporte(QStringLiteral("CB"), {QString()}, prueba_salida::SeleccionDocumento(QStringLiteral("CB"), kIdRecibo), QString(), {},
                     {}, {}, QStringLiteral("Encabezado = 'ORIGINAL'"));
    QString texto = TextoPdf(pdf);
    // Runs of blanks and line ends become one blank, so that texts from neighbouring columns can
    // be looked for as one phrase.
    texto.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    ASSERT_FALSE(texto.isEmpty()) << guion->textos().join(" | ").toStdString();
    // The first long text checks that the invoice and the cash line share one printed row. Row
    // amounts have no thousands point, 1234,50, while the totals do, 1.234,50. The cheque number
    // stored as b-123 prints in upper case.
    for (const char* esperado :
         {"RECIBO", "Ferretería O'Higgins", "05/11/2026 FC-000100000101A 1234,50 CAJA 234,50",
          "VALORES A DEPOSITAR B-123 1000,00", "Total aplicado 1.234,50", "TOTAL 1.234,50",
          "Son: Mil Doscientos Treinta Y Cuatro Pesos Con 50/100", "ORIGINAL"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

}  // namespace
