// The customer's credit: account and seller limits against balance, uncleared cheques and the
// current document, in blocking and supervisor-password modes; the seller's condition days.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QPushButton>

#include "entry/startup/VentanaDePrueba.h"
#include "pricing/clsTotales.h"
#include "platform/Currency.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"
#include "routines/ModCuentas.h"
#include "routines/ModFormatos.h"

namespace {

using Credito = VentanaDePrueba;

// One check of the customer's credit: the limits and amounts put in place, and the answer,
// exception and box expected. Amounts are offsets from the balance read at run time, so the rows
// hold whatever that balance is.
struct CasoCredito {
    const char* nombre;
    // None is written to the table as a limit of 0, which the check takes as no limit at all.
    std::optional<double> margen;  // account limit above the balance; none: no limit
    double total, cobrado;         // the document
    bool pideClave;
    // Given both bare ("3") and padded to four characters ("   3"); either form must find the
    // slot, which stores the padded one.
    QString vendedor;              // header seller
    // In password mode these two part ways: the check answers false, so the document may go on,
    // and the excess is left recorded as an exception.
    bool respuesta, excepcion;
    // The first word picks which limit's text is expected; the "Clave" ending picks the password
    // wording, which differs from the blocking one by a single space.
    const char* mensaje;           // "": none; "cuenta", "cuentaClave", "vendedor", "vendedorClave"
};

TEST_F(Credito, LimiteDeLaCuentaYDelVendedor) {
    FrmMvVentas& f = Abre();
    // Balances as the documents give them; limits set relative to them.
    const Currency saldo = ObtieneSaldoCuenta(QStringLiteral("CLI00002"), QString());
    // With a seller given, only that seller's part of the account's balance is meant; the empty
    // string above asks for the whole account.
    const Currency saldoVendedor = ObtieneSaldoCuenta(QStringLiteral("CLI00002"), QStringLiteral("   3"));
    // Room of 50 over the seller's balance: a document of 50 reaches the limit and passes, one of
    // 60 exceeds it.
    const Currency limiteVendedor = saldoVendedor + Currency::DesdeDouble(50);
    // Seller 3 in slots 2 and 4: the later slot's limit applies.
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET IDVENDEDOR2 = '   3', LIMITE_CREDITO2 = 1, IDVENDEDOR4 = '   3', "
                           "LIMITE_CREDITO4 = %1 WHERE CODIGO = 'CLI00002'")
                .arg(vb::CStr(limiteVendedor).replace(',', '.')));
    const QString cr(QLatin1Char('\r'));
    // What is compared is balance + total - collected, and only a strictly greater amount exceeds.
    // With a margin of 100, a total of 100 passes and 100.5 does not; 150 with 50 collected comes
    // back to 100 and passes.
    const std::vector<CasoCredito> casos = {
        {"sin limite", std::nullopt, 100, 0, false, "", false, false, ""},
        {"igual al limite no excede", 100, 100, 0, false, "", false, false, ""},
        {"excede y bloquea", 100, 100.5, 0, false, "", true, false, "cuenta"},
        {"lo cobrado baja la exposicion", 100, 150, 50, false, "", false, false, ""},
        {"con clave es excepcion", 100, 200, 0, true, "", false, true, "cuentaClave"},
        {"vendedor por encima de su limite", std::nullopt, 60, 0, false, "3", true, false, "vendedor"},
        {"vendedor igual a su limite", std::nullopt, 50, 0, false, "3", false, false, ""},
        {"vendedor con clave", std::nullopt, 60, 0, true, "   3", false, true, "vendedorClave"},
        {"vendedor sin limite", std::nullopt, 100000, 0, false, "   1", false, false, ""},
    };
    // All rows share one window and one database, so each pass must set again everything an
    // earlier one may have changed.
    for (const CasoCredito& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Currency limite = c.margen ? saldo + Currency::DesdeDouble(*c.margen) : Currency{};
        // A decimal comma in the amount would split the SET list, hence its replacement by a
        // point.
        Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET LIMITE_CREDITO = %1 WHERE CODIGO = 'CLI00002'")
                    .arg(vb::CStr(limite).replace(',', '.')));
        // A global, so it is written in every case, false included.
        gPideClaveLimiteCredito = c.pideClave;
        f.documento.mLimiteSinCheques = true;
        // A document already blocked answers true without looking at the limits again; clearing
        // the mark makes this case really compute.
        f.documento.mCreditoVerificado = false;
        f.Credito().ReiniciaSaldoCliente();
        f.documento.mExcepcionPolitica.clear();
        f.Cabecera().FijaCaja(QStringLiteral("IdVendedor"), c.vendedor);
        const Currency total = Currency::DesdeDouble(c.total), cobrado = Currency::DesdeDouble(c.cobrado);
        f.Totales().mTotal = total;
        f.Totales().mTotalCobrado = cobrado;
        // The old script is destroyed before the new one is built; assigning directly would build
        // the new one while the old still lived. A fresh script also holds only this case's boxes.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        EXPECT_EQ(f.Credito().CreditoExcedido(QStringLiteral("CLI00002")), c.respuesta);
        EXPECT_EQ(f.documento.mExcepcionPolitica, c.excepcion ? "02" : "");
        const QString m = QString::fromLatin1(c.mensaje);
        QStringList esperado;
        if (m.startsWith("cuenta"))
            esperado << QStringLiteral("Credito Excedido, Limite establecido: ") + vb::CStr(limite) + cr +
                            QStringLiteral(" Saldo Actual (Incluido Valores pendientes): ") + vb::CStr(saldo) + cr +
                            (m == "cuenta" ? QStringLiteral("Comprobante Actual  :") : QStringLiteral("Comprobante Actual:")) +
                            vb::CStr(total) + cr + QStringLiteral("Cobranza Actual:") + vb::CStr(cobrado);
        // The seller is shown trimmed even when the header holds "   3". The closing 0 is literal
        // because no seller row collects anything.
        if (m.startsWith("vendedor"))
            esperado << QStringLiteral("Credito Excedido, Limite establecido: ") + vb::CStr(limiteVendedor) + cr +
                            (m == "vendedor" ? QStringLiteral(" Saldo Actual: ") : QStringLiteral(" Saldo Actual : ")) +
                            vb::CStr(saldoVendedor) + QStringLiteral(" (para el vendedor: 3) ") + cr +
                            QStringLiteral("Comprobante Actual:") + vb::CStr(total) + cr + QStringLiteral("Cobranza Actual:0");
        // Compares the whole list, so a case with no message also proves that no box appeared.
        EXPECT_EQ(guion->textos(), esperado);
        for (const auto& mostrado : guion->mostrados()) EXPECT_EQ(mostrado.titulo, QStringLiteral("ATENCIóN!!!"));
    }
}

// The steps build on each other: cached balance, blocked mark and box count carry over from one
// check to the next, so their order matters.
TEST_F(Credito, BloqueoYSaldoGuardado) {
    FrmMvVentas& f = Abre();
    f.documento.mLimiteSinCheques = true;
    const Currency saldo = ObtieneSaldoCuenta(QStringLiteral("CLI00002"), QString());
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET LIMITE_CREDITO = %1 WHERE CODIGO = 'CLI00002'")
                .arg(vb::CStr(saldo + Currency::DesdeDouble(10)).replace(',', '.')));
    f.Totales().mTotal = Currency::DesdeDouble(5);
    EXPECT_FALSE(f.Credito().CreditoExcedido(QStringLiteral("CLI00002")));
    // The check leaves the balance it read in the document as text, and the button shows that same
    // balance formatted.
    EXPECT_EQ(f.documento.mSaldoClienteTexto, vb::CStr(saldo));
    EXPECT_EQ(f.Controles().CmdSaldo->text(), FmtMoneda(saldo, 2, false));
    // The cached balance stands until it is reset: a balance written over it counts.
    f.documento.mSaldoClienteTexto = vb::CStr(saldo + Currency::DesdeDouble(6));
    // Balance + 6 cached, plus the total of 5, is 11 over the real balance and so passes the limit
    // of 10.
    EXPECT_TRUE(f.Credito().CreditoExcedido(QStringLiteral("CLI00002")));
    EXPECT_EQ(guion->mostrados().size(), 1);
    // Once blocked, the document stays blocked without a second box.
    EXPECT_TRUE(f.Credito().CreditoExcedido(QStringLiteral("CLI00002")));
    EXPECT_EQ(guion->mostrados().size(), 1);
    // Modification modes and unknown customers are never stopped.
    f.documento.mCreditoVerificado = false;
    f.modo.mModificacionFacturas = true;
    // The cached balance is still over the limit, so it is the mode that lets this through.
    EXPECT_FALSE(f.Credito().CreditoExcedido(QStringLiteral("CLI00002")));
    f.modo.mModificacionFacturas = false;
    // The quote in the code also proves that it cannot break the SQL statement.
    EXPECT_FALSE(f.Credito().CreditoExcedido(QStringLiteral("NOEXISTE'")));
    // The exception found with a balance goes with it.
    f.documento.mExcepcionPolitica = QStringLiteral("02");
    f.Credito().ReiniciaSaldoCliente();
    EXPECT_EQ(f.documento.mExcepcionPolitica, "");
    // This text stands for "no balance cached", and makes the next check read it again.
    EXPECT_EQ(f.documento.mSaldoClienteTexto, "No Obtenido");
}

TEST_F(Credito, ChequesSinAcreditarSeSuman) {
    // Read before the cheques go in, so it is the bare balance that the later sums start from.
    const Currency saldo = ObtieneSaldoCuenta(QStringLiteral("CLI00002"), QString());
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET LIMITE_CREDITO = %1 WHERE CODIGO = 'CLI00002'")
                .arg(vb::CStr(saldo + Currency::DesdeDouble(500)).replace(',', '.')));
    // Three cheques the customer gave: due after the date, due before it, due before it but
    // clearing after it; one of another customer and one already deposited.
    const char* filas[] = {
        "'CLI00002', 300, '2026-12-20', 0, 0", "'CLI00002', 1000, '2026-12-01', 0, 0", "'CLI00002', 200, '2026-12-10', 10, 0",
        "'CLI00001', 999, '2026-12-20', 0, 0", "'CLI00002', 777, '2026-12-20', 0, 1"};
    // Numbers the entries so that their keys differ; one digit keeps NUMERO at eight characters.
    int n = 0;
    for (const char* f : filas)
        Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", "
                               "SECUENCIA, \"debe-haber\", NROCOMPROBANTEBANCARIO, CUENTAORIGEN, IMPORTE, VENCIMIENTO, CLEARING, "
                               "ESTADO) VALUES ('RC', '0001', '0000000%1', 'X', '1.1.1.01', 12, %1, 1, 'D', '00%1', %2)")
                    .arg(++n)
                    .arg(QString::fromLatin1(f)));
    FrmMvVentas& f = Abre();
    // A fixed document date decides which cheques are pending: 300 is due on the 20th, and 200 is
    // due on the 10th but clears 10 days later, also the 20th. The 1000 due on the 1st is already
    // in.
    f.Cabecera().FijaCaja(QStringLiteral("fecha"), QStringLiteral("14/12/2026"));
    f.Totales().mTotal = Currency::DesdeDouble(1);
    // Balance + 300 + 200 equals the limit exactly, so a total of 1 is enough to exceed it.
    EXPECT_TRUE(f.Credito().CreditoExcedido(QStringLiteral("CLI00002")));
    EXPECT_EQ(f.documento.mSaldoClienteTexto, vb::CStr(saldo + Currency::DesdeDouble(500)));
    // Without cheques only the balance counts.
    f.documento.mCreditoVerificado = false;
    // The cached balance includes the cheques; without this the next check would go on using it.
    f.Credito().ReiniciaSaldoCliente();
    f.documento.mLimiteSinCheques = true;
    EXPECT_FALSE(f.Credito().CreditoExcedido(QStringLiteral("CLI00002")));
    EXPECT_EQ(f.documento.mSaldoClienteTexto, vb::CStr(saldo));
}

TEST_F(Credito, DiasDeLaCondicionSegunElVendedor) {
    // CLI00001: main seller 1 with condition 1 (0 days); seller 2 in slots 1 and 3 with 60 and 30 days.
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET IDVENDEDOR = '   1', IDCOND_CPRA_VTA = '   1', IDVENDEDOR1 = '   2', "
                           "IDCOND_CPRA_VTA_VDOR1 = '   3', IDVENDEDOR3 = '   2', IDCOND_CPRA_VTA_VDOR3 = '   2', "
                           "IDVENDEDOR5 = '   3', IDCOND_CPRA_VTA_VDOR5 = '  99' WHERE CODIGO = 'CLI00001'"));
    struct Caso {
        const char* nombre;
        std::optional<QString> ajuste;
        QString cuenta, vendedor, condicion;
        bool valido;
        QString mensaje;
    };
    // The placeholder takes the days allowed to the seller, not those of the condition chosen.
    const QString dias = QStringLiteral("La cantidad de dias informados en la condicion de venta, no pueden superar los %1 dias, "
                                        "segun ficha del cliente");
    // Seller 2 with condition 3 tells the slots apart: slot 1 allows 60 days and 60 passes, while
    // slot 3 allows 30 and would refuse it. This is the reverse of the credit limits, where the
    // later slot wins. Seller 3's condition 99 does not exist and counts as 0 days, so the 30 of
    // condition 2 are too many.
    const std::vector<Caso> casos = {
        {"sin ajuste", std::nullopt, "CLI00001", "1", "3", true, ""},
        {"ajuste en no", QStringLiteral("NO"), "CLI00001", "1", "3", true, ""},
        {"vendedor en blanco", QStringLiteral("SI"), "CLI00001", "", "3", true, ""},
        {"condicion en blanco", QStringLiteral("SI"), "CLI00001", "1", " ", true, ""},
        {"cuenta que no nombra al vendedor", QStringLiteral("SI"), "CLI00002", "2", "3", true, ""},
        {"principal supera", QStringLiteral("SI"), "CLI00001", "1", "2", false, dias.arg(0)},
        {"principal igual", QStringLiteral("SI"), "CLI00001", "1", "1", true, ""},
        {"primera ranura decide", QStringLiteral("SI"), "CLI00001", "2", "3", true, ""},
        {"condicion inexistente del vendedor cuenta cero", QStringLiteral("SI"), "CLI00001", "3", "2", false, dias.arg(0)},
        {"comilla en la cuenta", QStringLiteral("SI"), "CLI'01", "2", "3", true, ""},
    };
    FrmMvVentas& f = Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ajuste(QStringLiteral("DiasSegunCV"), c.ajuste);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), c.cuenta);
        f.Cabecera().FijaCaja(QStringLiteral("IdVendedor"), c.vendedor);
        f.Cabecera().FijaCaja(QStringLiteral("IDCOND_CPRA_VTA"), c.condicion);
        EXPECT_EQ(f.Credito().CondicionVendedorValido(), c.valido);
        EXPECT_EQ(guion->textos(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
    }
}

TEST_F(Credito, EventosEnSuArchivo) {
    FrmMvVentas& f = Abre();
    f.elegido.mComprobanteValidado = QStringLiteral("000100000007X");
    f.elegido.mTipoValidado = QStringLiteral("NP");
    // Beside the program while it may be written there; an installed program's folder is not,
    // and the log goes to the user's data folder.
    QTemporaryDir datos;
    ASSERT_TRUE(datos.isValid());
    // The second program folder is never created, so a log cannot be opened in it and must go to
    // the data folder.
    const struct { const char* caso; QString programa; QString log; } casos[] = {
        {"carpeta del programa", carpeta.path(), carpeta.filePath(QStringLiteral("EVENTVSC.LOG"))},
        {"programa instalado", carpeta.filePath(QStringLiteral("no-se-escribe")), datos.filePath(QStringLiteral("EVENTVSC.LOG"))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        identidad::FijaCarpetaPrograma(c.programa);
        identidad::FijaCarpetaDatos(datos.path());
        f.Credito().RegistraEventosVsC(QStringLiteral("uno"));
        // A second event shows that the log is appended to rather than rewritten.
        f.Credito().RegistraEventosVsC(QStringLiteral("dos"));
        // Put back before the assertions, since a failing ASSERT leaves the test at once and would
        // keep these folders set for whatever runs next.
        identidad::FijaCarpetaPrograma(carpeta.path());
        identidad::FijaCarpetaDatos(carpeta.path());
        QFile archivo(c.log);
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        const QStringList lineas = QString::fromUtf8(archivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Must stop here on failure, as the next line indexes the second entry.
        ASSERT_EQ(lineas.size(), 2);
        const QStringList partes = lineas[1].split(QLatin1Char('\t'));
        ASSERT_EQ(partes.size(), 4);
        EXPECT_EQ(partes[1], "ZelquorMain");
        EXPECT_EQ(partes[2], "000100000007X NP");
        EXPECT_EQ(partes[3], "dos");
    }
    // Falling back must not create the program folder along the way.
    EXPECT_FALSE(QFileInfo::exists(carpeta.filePath(QStringLiteral("no-se-escribe"))));
}

}  // namespace
