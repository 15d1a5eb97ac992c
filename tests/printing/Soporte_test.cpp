// Support routines of printing: escaped accents, redirected printer names, the installed
// printer check and how a counter invoice was paid.
#include <QList>

#include "common/BaseDePrueba.h"
#include "platform/vb/ErrorVB.h"
#include "printing/common/SoporteImpresion.h"
#include "common/Literales.h"

namespace {

using literales::T;

// Escapes of accented lower-case letters become the plain letter, whether the hex digits are
// written \E9 or \e9. The escapes of accented capitals, \c1 and \c9, must stay as they are.
TEST(SoporteImpresion, RtfAcentos) {
    struct Caso {
        const char* texto;
        const char* resultado;
    };
    const Caso casos[] = {
        {"Instalaci\\f3n", "Instalacion"},
        {"caf\\E9 y t\\e9", "cafe y te"},
        {"d\\eda \\FA\\fa", "dia uu"},
        {"m\\e1s \\c1rbol \\c9", "mas \\c1rbol \\c9"},
        {"sin escapes", "sin escapes"},
        {"", ""},
    };
    for (const auto& c : casos) {
        // The routine edits its argument and also returns the text, so both are compared with the
        // same result.
        QString texto = T(c.texto);
        EXPECT_EQ(RtfAcentos(texto), T(c.resultado)) << c.texto;
        EXPECT_EQ(texto, T(c.resultado)) << c.texto;
    }
}

// Only a parenthesis at the very end is removed, and only if its text starts with "redir" in upper
// or lower case. "HP (redirigido 1) (Copia)" therefore stays whole, because its last group is
// another one. Outer blanks go in every case, also when nothing is removed.
TEST(SoporteImpresion, QuitaRedireccionImpresora) {
    struct Caso {
        const char* nombre;
        const char* resultado;
    };
    const Caso casos[] = {
        {"Laser (redirigido 3)", "Laser"},
        {"  Laser  (Redirected 2)", "Laser"},
        {"Laser (REDIRECTED 2)", "Laser"},
        {"HP (Copia)", "HP (Copia)"},
        {"HP (redirigido 1) (Copia)", "HP (redirigido 1) (Copia)"},
        {"HP (Copia) (redir 4)", "HP (Copia)"},
        {"Epson redirigida", "Epson redirigida"},
        {"  Sin parentesis  ", "Sin parentesis"},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(QuitaRedireccionImpresora(T(c.nombre)), T(c.resultado)) << c.nombre;
}

TEST(SoporteImpresion, ImpresoraDisponible) {
    const QList<ImpresoraInstalada> ninguna;
    // Names and ports carry blanks on purpose, to show that they are trimmed. The order matters:
    // both Laser entries reduce to the same name, and the first must win.
    const QList<ImpresoraInstalada> instaladas{
        {T(" Tickets "), T(" USB001 ")},
        {T("Laser (redirigido 3)"), T(" TS003 ")},
        {T("Laser (redirigido 5)"), T("TS005")},
        {T("HP (Copia)"), T("LPT1:")},
    };
    struct Caso {
        const char* regla;
        const QList<ImpresoraInstalada>* lista;
        const char* nombre;
        bool disponible;
        // Name the caller should use: the installed one after a match by redirection, otherwise
        // the requested name just as it was given.
        const char* encontrada;
        const char* puerto;
    };
    // Trace of "laser (redirigido 9)": no installed printer has that name, so the suffix is
    // dropped, "laser" equals the reduced "Laser (redirigido 3)" regardless of case, and the port
    // " TS003 " comes back as "TS003". "HP" fails because "(Copia)" is not a redirection and is
    // never removed from the installed name.
    const Caso casos[] = {
        {"nombre en blanco sin impresoras", &ninguna, "  ", false, "  ", "previo"},
        {"nombre en blanco con impresoras", &instaladas, "", true, "", "previo"},
        {"por su nombre, sin importar mayusculas ni blancos", &instaladas, "tickets ", true, "tickets ", "previo"},
        {"redirigida: la primera gana, con su puerto", &instaladas, "Laser", true, "Laser (redirigido 3)", "TS003"},
        {"redirigida con otro numero", &instaladas, "laser (redirigido 9)", true, "Laser (redirigido 3)", "TS003"},
        {"parentesis que no es redireccion", &instaladas, "HP (Copia)", true, "HP (Copia)", "previo"},
        {"otro nombre", &instaladas, "HP", false, "HP", "previo"},
        {"sin impresoras", &ninguna, "Laser", false, "Laser", "previo"},
    };
    for (const auto& c : casos) {
        // The starting values reveal what is written: the found name is replaced in every case,
        // while the port keeps "previo" unless a redirected printer matched.
        QString encontrada = T("previa");
        QString puerto = T("previo");
        EXPECT_EQ(ImpresoraDisponible(T(c.nombre), encontrada, puerto, *c.lista), c.disponible) << c.regla;
        EXPECT_EQ(encontrada, T(c.encontrada)) << c.regla;
        EXPECT_EQ(puerto, T(c.puerto)) << c.regla;
    }
}

TEST(SoporteImpresion, ImpresorasDelSistema) {
    // The system's list, whatever this computer has: a blank name asks whether there is any.
    QString encontrada, puerto;
    // Without the fourth argument the installed printers are used, so both sides depend on the
    // same list and agree with or without printers.
    EXPECT_EQ(ImpresoraDisponible(QString(), encontrada, puerto), !ImpresorasInstaladas().isEmpty());
    EXPECT_FALSE(ImpresoraDisponible(T("Impresora que no existe (x)"), encontrada, puerto));
}

// A counter invoice and the ledger lines of its receipt.
class MediosPagoRecibo : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The third value is the means of payment: EF counts as cash, TJ as card, CH as cheque,
        // and TR falls under the others. Ventas has none and is stored as NULL. Two accounts share
        // EF so that the tests can mix cash descriptions.
        const char* cuentas[][3] = {
            {"1.1.01", "Caja", "EF"},         {"1.1.02", "Caja dolares", "EF"}, {"1.1.05", "Visa", "TJ"},
            {"1.1.06", "Valores a depositar", "CH"}, {"1.1.07", "Transferencias", "TR"},
            {"4.1.01", "Ventas", nullptr},
        };
        for (const auto& c : cuentas)
            Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO) VALUES (%1, %2, %3)")
                        .arg(db->SQLValue(T(c[0])), db->SQLValue(T(c[1])),
                             c[2] ? db->SQLValue(T(c[2])) : QStringLiteral("NULL")));
    }

    struct Linea {
        const char* cuenta;
        const char* importe;  // nullptr: no amount
        // "D" adds the amount to its class and "H" subtracts it.
        const char* debeHaber;
    };

    // The receipt `numero` of type `recibo` applied to invoice 0001-00001234-B.
    void Recibo(const char* recibo, const char* numero, const QList<Linea>& lineas, const char* factura = "00001234") {
        // This row is the link between both documents: the receipt is 0002-numero-X, and the
        // origin columns hold the invoice it pays.
        Ejecuta(QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                               "LETRA_ORIGEN) VALUES (%1, '0002', %2, 'X', '0001', %3, 'B')")
                    .arg(db->SQLValue(T(recibo)), db->SQLValue(T(numero)), db->SQLValue(T(factura))));
        // Starts again for each receipt, so the ledger lines keep the order of the list.
        int secuencia = 0;
        for (const Linea& l : lineas)
            Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, "
                                   "[NUMERO ASIENTO], SECUENCIA, [DEBE-HABER], IMPORTE) VALUES (%1, '0002', %2, 'X', "
                                   "%3, 1, 1, %4, %5, %6)")
                        .arg(db->SQLValue(T(recibo)), db->SQLValue(T(numero)), db->SQLValue(T(l.cuenta)))
                        .arg(++secuencia)
                        .arg(db->SQLValue(T(l.debeHaber)), l.importe ? QString::fromLatin1(l.importe) : QStringLiteral("NULL")));
    }

    struct Detalle {
        Currency efectivo, tarjeta, otros, cheque;
        // Filled beforehand, like the 99 in the amounts, so that a result the routine leaves
        // unwritten shows up as a failure.
        QString etiquetaEfectivo = T("x"), etiquetaTarjeta = T("x"), etiquetaOtros = T("x"), etiquetaCheque = T("x");
    };
    // The default id is the key of the invoice that Recibo pays by default: 0001 + 00001234 + B.
    Detalle Lee(const char* tc, const char* id = "000100001234B") {
        Detalle d;
        d.efectivo = d.tarjeta = d.otros = d.cheque = Currency::DesdeEntero(99);
        DetalleMediosPagoRecibo(T(tc), T(id), d.efectivo, d.tarjeta, d.etiquetaEfectivo, d.etiquetaTarjeta,
                                d.etiquetaOtros, d.otros, d.etiquetaCheque, d.cheque);
        return d;
    }
    // The result is dereferenced unchecked, so the text must be a valid number with a decimal
    // point.
    static Currency M(const char* t) { return *Currency::DesdeTexto(T(t)); }
};

TEST_F(MediosPagoRecibo, SinReciboTodoEnCeroYVacio) {
    // There is a receipt with cash, but for invoice 00009999, so the lookup must depend on the
    // invoice number and not just on the type.
    Recibo("CBCT", "00000055", {{"1.1.01", "100", "D"}}, "00009999");
    const Detalle d = Lee("FC");
    EXPECT_EQ(d.efectivo, Currency());
    EXPECT_EQ(d.tarjeta, Currency());
    EXPECT_EQ(d.otros, Currency());
    EXPECT_EQ(d.cheque, Currency());
    EXPECT_TRUE(d.etiquetaEfectivo.isEmpty() && d.etiquetaTarjeta.isEmpty() && d.etiquetaOtros.isEmpty() &&
                d.etiquetaCheque.isEmpty());
}

TEST_F(MediosPagoRecibo, ClasesEtiquetasYTotales) {
    // A balanced entry: the debits add up to 2031.25, and the credits are 150.25 in cash plus
    // 1881.25 in sales. Cash is 1000.5 + 200 - 150.25 = 1050.25.
    Recibo("CBCT", "00000055",
           {{"1.1.01", "1000.5", "D"},
            {"1.1.02", "200", "D"},
            {"1.1.01", "150.25", "H"},
            {"1.1.05", "300", "D"},
            {"1.1.06", "450.75", "D"},
            {"1.1.07", "80", "D"},
            {"4.1.01", "1881.25", "H"}});
    const Detalle d = Lee("FC");
    // Two cash accounts with different descriptions; the credit line lowers the cash total.
    EXPECT_EQ(d.efectivo, M("1050.25"));
    // With more than one description in the class, the label is the general word instead of an
    // account's name.
    EXPECT_EQ(d.etiquetaEfectivo, T("EFECTIVO"));
    EXPECT_EQ(d.tarjeta, M("300"));
    EXPECT_EQ(d.etiquetaTarjeta, T("Visa"));
    EXPECT_EQ(d.cheque, M("450.75"));
    EXPECT_EQ(d.etiquetaCheque, T("Valores a depositar"));
    // Any other means of payment; the sales account has none and is left out.
    EXPECT_EQ(d.otros, M("80"));
    EXPECT_EQ(d.etiquetaOtros, T("Transferencias"));
}

TEST_F(MediosPagoRecibo, UnaCuentaDeCajaDaSuDescripcion) {
    // Two lines of the same account add up to 520 and still count as one description, so the
    // account's own name remains.
    Recibo("CBCT", "00000055", {{"1.1.01", "500", "D"}, {"1.1.01", "20", "D"}});
    const Detalle d = Lee("FC");
    EXPECT_EQ(d.efectivo, M("520"));
    EXPECT_EQ(d.etiquetaEfectivo, T("Caja"));
    EXPECT_TRUE(d.etiquetaCheque.isEmpty());
    EXPECT_EQ(d.cheque, Currency());
}

TEST_F(MediosPagoRecibo, UnaLineaDistintaEnMedioDaLaPalabraDeLaClase) {
    // The last line agrees with the first, but the total holds another account too.
    Recibo("CBCT", "00000055", {{"1.1.01", "10", "D"}, {"1.1.02", "20", "D"}, {"1.1.01", "30", "D"}});
    const Detalle d = Lee("FC");
    // Comparing only the first and last lines would give "Caja" here; one different line in
    // between is enough for the class word.
    EXPECT_EQ(d.etiquetaEfectivo, T("EFECTIVO"));
    EXPECT_EQ(d.efectivo, M("60"));
}

TEST_F(MediosPagoRecibo, FacturaDeContadoPorSuReciboCBFP) {
    // Both receipts are applied to the same invoice number, so only the type separates them: FP
    // reads the card payment of CBFP, and FC the cash of CBCT.
    Recibo("CBCT", "00000055", {{"1.1.01", "10", "D"}});
    Recibo("CBFP", "00000056", {{"1.1.05", "75", "D"}});
    const Detalle fp = Lee("FP");
    EXPECT_EQ(fp.tarjeta, M("75"));
    EXPECT_EQ(fp.efectivo, Currency());
    const Detalle fc = Lee("FC");
    EXPECT_EQ(fc.efectivo, M("10"));
    EXPECT_EQ(fc.tarjeta, Currency());
}

TEST_F(MediosPagoRecibo, IdConApostrofeNoCambiaLaConsulta) {
    Recibo("CBCT", "00000055", {{"1.1.01", "10", "D"}});
    // Placed between plain quotes, this text would end the literal after 0001 and add a condition
    // that is true for every row. Taken as a value it matches no invoice, so the 10 in cash must
    // not appear.
    const Detalle d = Lee("FC", "0001' OR '1'='1");
    EXPECT_EQ(d.efectivo, Currency());
    EXPECT_TRUE(d.etiquetaEfectivo.isEmpty());
}

TEST_F(MediosPagoRecibo, LineaSinImporteEsUnErrorParaElLlamador) {
    // The first line is valid, so the error comes from the card line: a missing amount is not
    // counted as zero.
    Recibo("CBCT", "00000055", {{"1.1.01", "10", "D"}, {"1.1.05", nullptr, "D"}});
    try {
        Lee("FC");
        FAIL() << "se esperaba un error";
    } catch (const vb::ErrorVB& e) {
        // The number is checked too, so a different ErrorVB does not pass for the expected one.
        EXPECT_EQ(e.numero, vb::err::kUsoNoValidoDeNull);
    }
}

}  // namespace
