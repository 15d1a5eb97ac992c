// The bank-reconciliation guard over ledger statements as the save builds them and over
// stored ledger rows.
#include "access/Sesion.h"
#include "ledger/BaseContable.h"
#include "ledger/posting/ModConciliaciones.h"
#include "platform/dialogos/Dialogos.h"

namespace {

// Checks that ValidaCuentasConc keeps statements from touching a bank account inside a finalized
// reconciliation period. The fixture stores one closed and one open period for the same account,
// then the tests hand the guard lists of SQL text and expect true to go on, or false together with
// a dialog. With the second argument true, inserted rows are examined; with it false, the third
// tells a plain removal from a modification, where deleted rows are compared with their
// replacements. The lists are never executed, so the rows a DELETE refers to have to be stored
// beforehand.
const QString kBanco = QStringLiteral("1.1.02");

// A ledger row in the shape of the save's: the concept (with commas) before the currency.
QString InsertAsiento(const QString& cuenta, const QString& fecha, const QString& importe = QStringLiteral("1210"),
                      const QString& dh = QStringLiteral("D"), const QString& detalle = QStringLiteral("Venta, mostrador (contado)")) {
    // Values go in raw, so a quote inside an argument has to arrive already doubled. The date
    // fills both Fecha and FechaSubDiario, while CabImporte stays 1210 even when a case passes
    // another importe.
    return QStringLiteral("INSERT INTO MV_ASIENTOS (Fecha,FechaSubDiario,Mes_Operativo,[NUMERO ASIENTO],Cuenta,SucursalCuenta,Secuencia,"
                          "CabImporte,[Debe-Haber],Importe,Periodo,TC,Sucursal,Numero,Letra,Tipo_Reg,Detalle,Moneda,cotizacion,"
                          "IdVendedor,IdMotivo,Vencimiento) VALUES ('%2','%2','7',1523,'%1',0,1,1210,'%4',%3,'2026','FC','0001',"
                          "'00000010','A','VTA','%5','   1',1,Null,'   1',Null)")
        .arg(cuenta, fecha, importe, dh, detalle);
}

QString Aviso(const QString& cuenta, int id, const QString& desde, const QString& hasta) {
    // Compared as a whole with the dialog text, so accents and the two blanks after "cancelada."
    // count.
    return QStringLiteral("La cuenta %1 se encuentra en la Conciliación Nro %2 (%3 - %4) la misma se encuentra finalizada, por lo que "
                          "su acción será cancelada.  Para completarla deberá solicitar la apertura momentanea de dicha conciliación")
        .arg(cuenta)
        .arg(id)
        .arg(desde, hasta);
}

class Conciliaciones : public BaseContable {
protected:
    void SetUp() override {
        BaseContable::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function. Without
        // this check the inserts below would still run against a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // July closed, August reconciled but still open.
        Ejecuta("INSERT INTO MV_CONCILIACIONES (IDCONCILIACION, CUENTA, FECHAD, FECHAH, FINALIZADA) VALUES (7, '1.1.02', '01/07/2026', '31/07/2026', 1)");
        Ejecuta("INSERT INTO MV_CONCILIACIONES (IDCONCILIACION, CUENTA, FECHAD, FECHAH, FINALIZADA) VALUES (8, '1.1.02', '01/08/2026', '31/08/2026', 0)");
    }
};

TEST_F(Conciliaciones, AltaDeRenglones) {
    const QString julio = Aviso(kBanco, 7, QStringLiteral("01/07/2026"), QStringLiteral("31/07/2026"));
    // Both ends of the period belong to it: 01/07 and 31/07 are refused, 30/06 passes. 01/08
    // passes because reconciliation 8 has FINALIZADA 0. The doubled quotes decode to the single
    // account 1.1.02' OR '1'='1, which matches no reconciliation. An INSERT whose parenthesis
    // never closes is refused with its own message, since its account and date can't be relied on.
    struct Caso {
        const char* nombre;
        QStringList sentencias;
        bool esperado;
        QString mensaje;
    } casos[] = {
        {"lista vacía", {}, true, {}},
        {"sin asientos", {QStringLiteral("INSERT INTO V_MV_CPTE (TC) VALUES ('FC')"), QStringLiteral("UPDATE MV_ASIENTOS SET ESTADO = 1")}, true, {}},
        {"dentro del período", {InsertAsiento(kBanco, "14/07/2026")}, false, julio},
        {"primer día", {InsertAsiento(kBanco, "01/07/2026")}, false, julio},
        {"último día", {InsertAsiento(kBanco, "31/07/2026")}, false, julio},
        {"día anterior", {InsertAsiento(kBanco, "30/06/2026")}, true, {}},
        {"conciliación abierta", {InsertAsiento(kBanco, "01/08/2026")}, true, {}},
        {"otra cuenta", {InsertAsiento(QStringLiteral("4.1.01"), "14/07/2026")}, true, {}},
        {"minúsculas", {InsertAsiento(kBanco, "14/07/2026").toLower()}, false, julio},
        {"varias sentencias en una entrada",
         {QStringLiteral("INSERT INTO V_MV_CPTE (TC) VALUES ('FC')\r\n") + InsertAsiento(QStringLiteral("4.1.01"), "14/07/2026") +
          QStringLiteral("\r\n") + InsertAsiento(kBanco, "14/07/2026")},
         false, julio},
        {"comillas en la cuenta son datos", {InsertAsiento(QStringLiteral("1.1.02'' OR ''1''=''1"), "14/07/2026")}, true, {}},
        {"ilegible", {QStringLiteral("INSERT INTO MV_ASIENTOS (Cuenta,Fecha) VALUES ('1.1.02','14/07/2026'")}, false,
         QStringLiteral("No se pudo leer un renglón del asiento a grabar, por lo que su acción será cancelada.")},
    };
    for (const Caso& c : casos) {
        // A new script per case keeps the dialogs of one case out of the next comparison.
        dlg::Guion g;
        EXPECT_EQ(ValidaCuentasConc(c.sentencias, true, false, false), c.esperado) << c.nombre;
        EXPECT_EQ(g.textos(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje}) << c.nombre;
        // value(0) yields a default entry when no dialog was shown, so the case fails instead of
        // indexing an empty list.
        if (!c.mensaje.isEmpty()) EXPECT_EQ(g.mostrados().value(0).titulo, QStringLiteral("Aviso al Usuario")) << c.nombre;
    }
}

// A comma inside the concept never moves a column: the account and date after it are read.
TEST_F(Conciliaciones, ComaDentroDeUnValor) {
    // The parentheses inside the quoted text matter too: they must not end the VALUES list early.
    // Splitting on every comma would take " parcial" as the account.
    const QString s = QStringLiteral("INSERT INTO MV_ASIENTOS (Detalle,Cuenta,Fecha) VALUES ('Pago, parcial, (1 de 2)','1.1.02','14/07/2026')");
    dlg::Guion g;
    EXPECT_FALSE(ValidaCuentasConc({s}, true, false));
    EXPECT_EQ(g.mostrados().size(), 1);
}

TEST_F(Conciliaciones, BajaYModificacion) {
    // This stored row has the month, entry number, amount and side that InsertAsiento writes by
    // default, so reinserting it with 1210 on D counts as no change. The next row belongs to June,
    // outside the closed period.
    Asiento("FC", "0001", "00000010", "A", 7, 1523, 1, 2026, "VTA", kBanco, "D", "1210");
    Asiento("FC", "0001", "00000011", "A", 6, 1400, 1, 2026, "VTA", kBanco, "D", "500");
    const QString julio = Aviso(kBanco, 7, QStringLiteral("01/07/2026"), QStringLiteral("31/07/2026"));
    const QString borraJulio = QStringLiteral("DELETE MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0001' AND NUMERO = '00000010' AND LETRA = 'A'");
    const QString borraJunio = QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000011'");
    // In a modification, a deleted row of the closed period must come back with the same amount
    // and side: 1210 D passes, 1300 D and 1210 H don't. An insert for an account that the list
    // also deletes is let through, as with the June row. When the DELETE matches nothing, the
    // account isn't among the deleted ones and its July insert is refused.
    struct Caso {
        const char* nombre;
        QStringList sentencias;
        bool modificacion;
        bool esperado;
    } casos[] = {
        {"baja en período cerrado", {borraJulio}, false, false},
        {"baja con FROM", {QStringLiteral("delete from mv_asientos where numero = '00000010'")}, false, false},
        {"baja fuera del período", {borraJunio}, false, true},
        {"baja sin filtro", {QStringLiteral("DELETE MV_ASIENTOS ")}, false, true},
        {"la baja no mira altas", {InsertAsiento(kBanco, "14/07/2026")}, false, true},
        {"repuesto igual", {borraJulio, InsertAsiento(kBanco, "14/07/2026", "1210", "D")}, true, true},
        {"repuesto con otro importe", {borraJulio, InsertAsiento(kBanco, "14/07/2026", "1300", "D")}, true, false},
        {"repuesto del otro lado", {borraJulio, InsertAsiento(kBanco, "14/07/2026", "1210", "H")}, true, false},
        {"borrado sin reponer", {borraJulio, InsertAsiento(QStringLiteral("4.1.01"), "14/07/2026")}, true, false},
        {"alta de una cuenta que la lista borra", {borraJunio, InsertAsiento(QStringLiteral("1.1.02"), "20/07/2026")}, true, true},
        {"alta nueva de otra cuenta conciliada", {QStringLiteral("DELETE MV_ASIENTOS WHERE NUMERO = 'nada'"), InsertAsiento(kBanco, "20/07/2026")}, true, false},
        // The filter ends with its statement: the INSERT that follows in the same entry is
        // examined as an INSERT, never run as part of the read.
        {"filtro de una entrada con otra sentencia", {borraJunio + QStringLiteral("\r\n") + InsertAsiento(QStringLiteral("4.1.01"), "14/07/2026")}, false, true},
    };
    for (const Caso& c : casos) {
        dlg::Guion g;
        EXPECT_EQ(ValidaCuentasConc(c.sentencias, false, c.modificacion), c.esperado) << c.nombre;
        // Reconciliation 7 is the closed one, so a refusal here has to name it.
        EXPECT_EQ(g.textos(), c.esperado ? QStringList() : QStringList{julio}) << c.nombre;
    }
    // Still the two rows stored above: the guard read with the DELETE filters but removed and
    // added nothing.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS").toInt(), 2);
}

// A failed query refuses the save unless the user retries it and it then works.
TEST_F(Conciliaciones, ErrorDeConsultaRechaza) {
    // Removing the view makes the guard's query fail. Account 4.1.01 passes in a healthy database,
    // so the refusals below can only come from the error.
    Ejecuta("DROP VIEW VT_CUENTAS_CONC");
    for (int respuesta : {int(dlg::vbAbort), int(dlg::vbIgnore)}) {
        dlg::Guion g;
        g.Responde(respuesta);
        EXPECT_FALSE(ValidaCuentasConc({InsertAsiento(QStringLiteral("4.1.01"), "14/07/2026")}, true, false)) << respuesta;
        // Stops the test before the list is indexed when the number of dialogs isn't one.
        ASSERT_EQ(g.mostrados().size(), 1);
        EXPECT_TRUE(g.mostrados()[0].titulo.contains(QStringLiteral("ValidaCuentasConc"))) << g.mostrados()[0].titulo.toStdString();
    }
}

}  // namespace
