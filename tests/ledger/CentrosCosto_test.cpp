// Cost centres of a save's ledger rows: reading the rows back, loading the confirmation window
// from each source, editing its grid with real keys, the confirmation question, accepting and
// cancelling, and the statements that reach MV_ASIENTOSCCOSTO.
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "ledger/BaseContable.h"
#include "ledger/LecturaContable.h"
#include "ledger/LecturaSentencias.h"
#include "ledger/costcentres/ClsCCosto.h"
#include "ledger/costcentres/FrmConfirmaCCosto.h"
#include "ledger/costcentres/GrillaCCosto.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModFormatos.h"

namespace {

// With a line amount of 1000, one percent is 10, so an expected amount can be checked by eye: 30 %
// must show as 300,00.
const Currency Mil = Currency::DesdeEntero(1000);

// The default concept holds a comma and parentheses on purpose: a reader that splits the value
// list without minding the quotes would shift the columns after it, currency included.
QString Renglon(const QString& cuenta, const QString& importe, int secuencia, const QString& fecha = QStringLiteral("14/07/2026"),
                const QString& detalle = QStringLiteral("Remito, mostrador (1)")) {
    // The arg calls fill the lowest markers left, so their order matters: account and amount
    // first, then the sequence, then date and concept. The amount goes in unquoted and must be
    // written with a decimal point, as in 20.5.
    return QStringLiteral("INSERT INTO MV_ASIENTOS (Fecha,FechaSubDiario,Mes_Operativo,[NUMERO ASIENTO],Cuenta,SucursalCuenta,Secuencia,"
                          "CabImporte,[Debe-Haber],Importe,Periodo,TC,Sucursal,Numero,Letra,Tipo_Reg,Detalle,Moneda,cotizacion) VALUES "
                          "('%4','%4','7',1523,'%1',0,%3,1210,'D',%2,'2026','RM','0001','00000010','R','STK','%5','   1',1)")
        .arg(cuenta, importe)
        .arg(secuencia)
        .arg(fecha, detalle);
}

// The entry's other side, on the credit.
QString Contrapartida(const QString& cuenta, const QString& importe, int secuencia) {
    // Swaps the side by matching Renglon's literal text. The 1210 next to it keeps a 'D' elsewhere
    // in the statement from being touched. If that part of Renglon changes, the replacement finds
    // nothing and the row silently stays a debit.
    return Renglon(cuenta, importe, secuencia).replace(QStringLiteral(",1210,'D',"), QStringLiteral(",1210,'H',"));
}

// Fixture whose document data must agree with Renglon: delivery note RM 0001-00000010 R, month 7
// of 2026, register STK, entry 1523. Changing one of these means changing it in the helpers below
// and in the expected texts.
class CentrosCosto : public BaseCentrosCosto {
protected:
    void SetUp() override {
        BaseCentrosCosto::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked about here before anything is written to the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The delivery note's line carries no price: an article the company lists at none.
        ListaAlPrecio({QStringLiteral("ART0001")}, QStringLiteral("0"));
        // The stock register of July stands at entry 1522: the lines' 1523 is its next number.
        if (ComoCajero())
            Ejecuta("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO]) VALUES (7, 2026, 'STK', 1522)");
    }
    // The delivery note's line whose article (stock account 1.4.01) its stock entry credits.
    static QString LineaDelRemito() {
        // The document key is branch, number and letter run together: 0001, 00000010 and R give
        // 000100000010R, the same document that Renglon names in separate columns.
        return QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) "
                              "VALUES ('RM', '000100000010R', 0, 1, 'ART0001', 1)");
    }
    // The save's claim of the lines' entry number.
    static QString Reclamo() {
        // Month, period, register and number repeat what Renglon writes, and 1523 follows the 1522
        // stored by SetUp. It goes ahead of the ledger rows in the batches that use it.
        return QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO]) VALUES (7, 2026, 'STK', 1523)");
    }
    // Reads a grid column from top to bottom as text. Row 0 is the heading, so a grid without
    // lines (Rows() equal to 1) gives an empty list.
    static QStringList Columna(const FrmConfirmaCCosto& f, int col) {
        QStringList r;
        for (int i = 1; i < f.FgCCosto->Rows(); ++i) r << f.FgCCosto->TextMatrix(i, col);
        return r;
    }
    // Types the keys into whichever control the window routes them to.
    static void Teclea(QWidget* w, const QString& texto) {
        // Keys are sent one by one as Latin-1, so a character outside that set cannot be typed
        // with this helper.
        for (QChar c : texto) QTest::keyClick(w, c.toLatin1());
    }
    static void Tecla(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
    // The first key opens the editor over the cell; the rest go to the editor.
    static void Escribe(FrmConfirmaCCosto& f, const QString& texto) {
        // Nothing is confirmed here: for "700" the grid gets the 7 and the editor 00, and the
        // value stays in the editor until the test sends Enter or another key that leaves it.
        Teclea(f.FgCCostoVista, texto.left(1));
        Teclea(f.txtEdit2, texto.mid(1));
    }
};

TEST(LecturaSentencias, PosicionEnLista) {
    // Positions count from 1 and blanks around a name do not matter. A name that is not in the
    // list gives the number of items: 3 for "z" in "a,b,c", the same as for "c", and 2 in "a,b,",
    // where the trailing comma adds no item. A caller cannot tell "last" from "absent" by the
    // result.
    struct Caso {
        const char* lista;
        const char* nombre;
        int posicion;
    } casos[] = {{"a,b,c", "b", 2}, {"a, B ,c", "b", 2}, {"a,b,c", "z", 3}, {"a,b,c", "c", 3}, {"", "a", 0},
                 {"x", "y", 1},     {"a,b,", "z", 2},   {"  a  ", "a", 1}};
    for (const Caso& c : casos)
        EXPECT_EQ(ObtienePosicionEnLista(QString::fromUtf8(c.lista), QString::fromUtf8(c.nombre), QStringLiteral(",")), c.posicion)
            << c.lista << " / " << c.nombre;
}

TEST(LecturaSentencias, InsertsConComillasYComas) {
    // Three statements in one text, of which one is for the table asked. MV_ASIENTOSCCOSTO begins
    // with the same letters as MV_ASIENTOS, so matching the name as a mere prefix would return
    // two.
    const auto l = LeeInserts(QStringLiteral("insert into v_mv_cpte (TC) values ('FC')\r\nINSERT INTO MV_ASIENTOS ([Detalle],CUENTA,[NUMERO ASIENTO],"
                                             "Importe) VALUES ('Dijo ''hola'', (sí)','5.2.01',1523,-12.5)\r\nINSERT INTO MV_ASIENTOSCCOSTO (CUENTA) VALUES ('x')"),
                              QStringLiteral("MV_ASIENTOS"));
    ASSERT_EQ(l.size(), 1);
    // Legible means that columns and values could be paired. The concept tests the pairing:
    // doubled quotes, a comma and parentheses all inside one value.
    EXPECT_TRUE(l[0].legible);
    EXPECT_EQ(l[0].Valor(QStringLiteral("Detalle")), QStringLiteral("Dijo 'hola', (sí)"));
    // Column names are found whatever their case: the statement says CUENTA.
    EXPECT_EQ(l[0].Valor(QStringLiteral("cuenta")), QStringLiteral("5.2.01"));
    EXPECT_EQ(l[0].Valor(QStringLiteral("NUMERO ASIENTO")), QStringLiteral("1523"));
    EXPECT_EQ(l[0].Valor(QStringLiteral("Importe")), QStringLiteral("-12.5"));
    // A column the statement does not have reads as an empty text and raises no error, so a caller
    // must treat empty as "not given".
    EXPECT_EQ(l[0].Valor(QStringLiteral("Fecha")), QString());
    // Two columns against one value: the row is still returned, marked as not legible, so callers
    // must look at the flag before reading values from it.
    EXPECT_FALSE(LeeInserts(QStringLiteral("INSERT INTO MV_ASIENTOS (A,B) VALUES ('1')"), QStringLiteral("MV_ASIENTOS"))[0].legible);
}

TEST_F(CentrosCosto, RenglonesConCentrosDeCosto) {
    ClsCCosto c;
    EXPECT_FALSE(c.HayCuentasCC({QStringLiteral("INSERT INTO V_MV_CPTE (TC) VALUES ('RM')"), Renglon("4.1.01", "1000", 1)}));
    // Position 0 of the list is a filler, so size 1 means no lines and the real ones start at 1.
    // Loops over LineasCC have to begin there.
    EXPECT_EQ(c.LineasCC().size(), 1);
    // Five statements leave three lines: 4.1.01 has no centres and the UPDATE is not an insert.
    // The one in lower case counts like the others.
    ASSERT_TRUE(c.HayCuentasCC({Renglon("5.2.01", "1000", 1), Renglon("4.1.01", "50", 2), Renglon("5.2.02", "20.5", 3).toLower(),
                                Renglon("5.2.01", "7", 4), QStringLiteral("UPDATE MV_ASIENTOS SET CUENTA = '5.2.01'")}));
    const auto& l = c.LineasCC();
    ASSERT_EQ(l.size(), 4);
    // The lines keep the order of the statements, and an account that appears twice stays as two
    // lines, since each belongs to its own ledger row and sequence.
    EXPECT_EQ((QStringList{l[1].Cuenta, l[2].Cuenta, l[3].Cuenta}), (QStringList{"5.2.01", "5.2.02", "5.2.01"}));
    EXPECT_EQ(l[2].Importe, *Currency::DesdeTexto(QStringLiteral("20.5")));
    // The concept's commas stand before the currency, which is still read whole.
    EXPECT_EQ(l[1].Moneda, QStringLiteral("1"));
    EXPECT_EQ((QStringList{l[1].Periodo, l[1].NumeroAsiento, l[1].DebeHaber, l[1].TipoReg, l[1].Fecha, l[1].TC, l[1].Sucursal,
                           l[1].Numero, l[1].Letra, l[1].Secuencia}),
              (QStringList{"2026", "1523", "D", "STK", "14/07/2026", "RM", "0001", "00000010", "R", "1"}));
    // Without a sequence column the line's sequence is empty.
    ASSERT_TRUE(c.HayCuentasCC({QStringLiteral("INSERT INTO MV_ASIENTOS (Fecha,Cuenta,Importe) VALUES ('14/07/2026','5.2.02',10)")}));
    // Position 1 held sequence 1 after the previous call, so an empty value also shows that each
    // call to HayCuentasCC starts the list afresh.
    EXPECT_EQ(c.LineasCC()[1].Secuencia, QString());
}

// Distributed without asking: the stock-shrinkage account's own 30/70, written with the
// ledger line's entry number and sequence, and the rows land in the table.
TEST_F(CentrosCosto, SinConfirmacionEscribeLasFilas) {
    ClsCCosto c;
    ASSERT_TRUE(c.HayCuentasCC({Renglon("5.2.02", "1000", 3)}));
    // Declared ahead of the call, so that any window or message opened by it would be recorded; an
    // empty record is what proves that nothing was asked.
    dlg::Guion g;
    const QString s = c.SCriptCCosto(true, QString());
    EXPECT_TRUE(g.mostrados().isEmpty());
    const QString cab = QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO,[NUMERO ASIENTO],[DEBE-HABER],Tipo_Reg,Moneda,Fecha,MES_OPERATIVO,"
                                       "CUENTA,SECUENCIA,CCosto,Porcentaje,Importe) VALUES (");
    // 30 % and 70 % of 1000 are 300 and 700. Entry number, month and sequence go in bare while the
    // period is quoted, and the text is compared whole, line breaks included, so any change in the
    // layout shows here.
    EXPECT_EQ(s, QStringLiteral("\r\n") + cab + QStringLiteral("'2026',1523,'D','STK','   1','14/07/2026',7,'5.2.02',3,'V1',30,300)\r\n") + cab +
                     QStringLiteral("'2026',1523,'D','STK','   1','14/07/2026',7,'5.2.02',3,'V2',70,700)\r\n"));
    // Sent as the save sends them: with the entry they analyse (the stock motive's account against
    // the article's stock account), its number claimed, and its document.
    QStringList lote{Reclamo(), s, Renglon("5.2.02", "1000", 3), Contrapartida("1.4.01", "1000", 4)};
    // On a clerk's login GrabaDocumento appends the header and the server's save after these
    // statements; the document's line has to be in the batch before that.
    if (ComoCajero()) lote << LineaDelRemito();
    ASSERT_TRUE(GrabaDocumento(lote, QStringLiteral("RM"), QStringLiteral("000100000010R")));
    EXPECT_EQ(Valor("SELECT SUM(IMPORTE) FROM MV_ASIENTOSCCOSTO WHERE [NUMERO ASIENTO] = 1523 AND SECUENCIA = 3 AND MES_OPERATIVO = 7").toDouble(), 1000.0);
    // The rows took sequence 3 from the ledger line itself; the global counter must end at 0.
    EXPECT_EQ(gSecuenciaCCosto, 0);
}

TEST_F(CentrosCosto, ConfirmarOCancelar) {
    struct Caso {
        const char* nombre;
        Qt::Key tecla;
        bool cancelado;
    } casos[] = {{"F2 acepta", Qt::Key_F2, false}, {"Esc cancela", Qt::Key_Escape, true}};
    for (const Caso& caso : casos) {
        ClsCCosto c;
        // The first line's account distributes without asking, the other two ask, so accepting
        // takes two windows for three lines.
        ASSERT_TRUE(c.HayCuentasCC({Renglon("5.2.02", "10", 1), Renglon("5.2.01", "1000", 2), Renglon("5.2.01", "500", 3)}));
        dlg::Guion g;
        int ventanas = 0;
        // Plays the part of the user in place of the modal loop: shows the window, sends the key
        // and returns the result the window set when the key closed it. The cast is unchecked, so
        // the answer is fit only for a confirmation window.
        const auto responde = [&](QDialog& d) {
            ++ventanas;
            auto& f = static_cast<FrmConfirmaCCosto&>(d);
            // The title is put together from the ledger line's own document columns.
            EXPECT_EQ(f.LblTitulo->text(), QStringLiteral("RM 0001-00000010 R"));
            EXPECT_EQ(f.cboTablasDist->currentText().left(4), QStringLiteral("D001"));
            f.show();
            QTest::keyClick(f.FgCCostoVista, caso.tecla);
            return f.result();
        };
        // One answer is queued for each line that asks. In the cancelling case the second stays
        // unused, and the counter of windows confirms it.
        g.RespondeModal(responde).RespondeModal(responde);
        const QString s = c.SCriptCCosto(true, QString());
        if (caso.cancelado) {
            // The word comes back alone: the rows of the first line, which needed no window, are
            // dropped with the rest, so a cancelled save has nothing partial to write.
            EXPECT_EQ(s, QStringLiteral("CANCELADO")) << caso.nombre;
            EXPECT_EQ(ventanas, 1) << caso.nombre;   // the third line is never offered
        } else {
            EXPECT_EQ(ventanas, 2) << caso.nombre;
            // Three lines with two centres each give 6 rows; the last one is 70 % of the third
            // line, 500 x 0.70 = 350.
            EXPECT_EQ(s.count(QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO")), 6) << caso.nombre;
            EXPECT_TRUE(s.contains(QStringLiteral("'5.2.01',3,'V2',70,350)"))) << caso.nombre;
        }
    }
}

TEST_F(CentrosCosto, CargaDesdeCadaFuente) {
    // This account has both kinds of rows, with VARIABLEPORUD set: its own A1 at 100 and a 40/60
    // split for business unit 1. Which of them loads depends on gUnegocio, checked with unit 1 in
    // the table and with unit 2 at the end.
    Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, USACCOSTOS) VALUES ('6.1.01', 'GASTOS POR SUCURSAL', 0)");
    Ejecuta("INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, VARIABLEPORUD) VALUES ('6.1.01', 'A1', 100, 1)");
    Ejecuta("INSERT INTO MA_CUENTASCCOSTO_UNEG (CODIGO, UNEGOCIO, CCOSTO, PORCENTAJE) VALUES ('6.1.01', '   1', 'V1', 40)");
    Ejecuta("INSERT INTO MA_CUENTASCCOSTO_UNEG (CODIGO, UNEGOCIO, CCOSTO, PORCENTAJE) VALUES ('6.1.01', '   1', 'V2', 60)");
    CuentasSinCentros();
    const QString previo = DistribucionAnterior();
    // The cases fix which source wins. A table asked for by name beats the account's (D002 over
    // D001), and so does an earlier distribution. An account marked as using centres but without
    // rows loads an empty grid and still answers true, so that it can be distributed by hand; an
    // unmarked or blank one answers false.
    struct Caso {
        const char* nombre;
        const char* cuenta;
        const char* dist;
        QString previo;
        bool resultado;
        bool hay;
        QStringList codigos, porcentajes, importes;
        const char* combo;
    } casos[] = {
        {"tabla de la cuenta", "5.2.01", "", {}, true, true, {"V1", "V2"}, {"30,00", "70,00"}, {"300,00", "700,00"}, "D001"},
        {"tabla pedida gana", "5.2.01", "D002", {}, true, true, {"A1", "A2"}, {"50,00", "50,00"}, {"500,00", "500,00"}, "D002"},
        {"centros propios", "5.2.02", "", {}, true, true, {"V1", "V2"}, {"30,00", "70,00"}, {"300,00", "700,00"}, ""},
        {"por unidad de negocio", "6.1.01", "", {}, true, true, {"V1", "V2"}, {"40,00", "60,00"}, {"400,00", "600,00"}, ""},
        {"distribución anterior", "5.2.01", "", previo, true, true, {"A2"}, {"25,00"}, {"250,00"}, ""},
        {"usa centros sin filas: vacía", "6.1.02", "", {}, true, true, {}, {}, {}, ""},
        {"sin centros", "6.1.03", "", {}, false, false, {}, {}, {}, ""},
        {"cuenta en blanco", "   ", "", {}, false, false, {}, {}, {}, ""},
    };
    for (const Caso& c : casos) {
        FrmConfirmaCCosto f;
        // Built before the load so that it watches the rows being added, and fatal: a breach of
        // Qt's model rules stops the run at once instead of showing later as odd painting.
        QAbstractItemModelTester probador(f.FgCCosto, QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(f.CargarCcostos(QString::fromUtf8(c.cuenta), Mil, QString::fromUtf8(c.dist), c.previo), c.resultado) << c.nombre;
        EXPECT_EQ(f.gHayCCostos, c.hay) << c.nombre;
        // The account is kept exactly as given, blanks included, even when the load answers false.
        EXPECT_EQ(f.CuentaCC, QString::fromUtf8(c.cuenta)) << c.nombre;
        EXPECT_EQ(Columna(f, 1), c.codigos) << c.nombre;
        // Percentages and amounts come with two decimals because the fixture sets
        // gCantidadDecimales to 2; another value there changes these texts.
        EXPECT_EQ(Columna(f, 3), c.porcentajes) << c.nombre;
        EXPECT_EQ(Columna(f, 4), c.importes) << c.nombre;
        EXPECT_EQ(f.cboTablasDist->currentText().left(4), QString::fromUtf8(c.combo)) << c.nombre;
        // The total is shown unformatted after a load that succeeded; otherwise the label reads
        // "...".
        EXPECT_EQ(f.lblImporte->text(), c.resultado ? QStringLiteral("1000") : QStringLiteral("...")) << c.nombre;
    }
    // The business unit without rows of its own takes the account's own lines.
    gUnegocio = QStringLiteral("   2");
    FrmConfirmaCCosto f;
    f.CargarCcostos(QStringLiteral("6.1.01"), Mil, QString(), QString());
    EXPECT_EQ(Columna(f, 1), QStringList{"A1"});
    EXPECT_EQ(f.lblCuenta->text(), QStringLiteral("6.1.01 GASTOS POR SUCURSAL"));
    EXPECT_EQ(gParametroAdicional, QString());   // the mode word is left alone
}

TEST_F(CentrosCosto, ElegirTablaEnLaLista) {
    FrmConfirmaCCosto f;
    f.CargarCcostos(QStringLiteral("5.2.02"), Mil, QString(), QString());
    // The demo's two tables plus a blank entry at index 0, which stands for "no table".
    ASSERT_EQ(f.cboTablasDist->count(), 3);
    EXPECT_EQ(f.cboTablasDist->itemText(1), QStringLiteral("D001    - COSTO MERCADERIA - MOSTRADOR Y REPARTO"));
    f.cboTablasDist->setCurrentIndex(2);
    // The handler takes no argument and works from the entry selected in the list, so the index
    // has to be moved before it is called.
    f.cboTablasDist_Click();
    EXPECT_EQ(Columna(f, 1), (QStringList{"A1", "A2"}));
    EXPECT_EQ(Columna(f, 2), (QStringList{"CONTADURIA", "RECURSOS HUMANOS"}));
    EXPECT_EQ(Columna(f, 3), (QStringList{"50", "50"}));   // as stored
    EXPECT_EQ(Columna(f, 4), (QStringList{"500,00", "500,00"}));
    f.cboTablasDist->setCurrentIndex(0);
    f.cboTablasDist_Click();
    // Only the heading is left: choosing the blank entry empties the grid and does not bring back
    // the account's own centres.
    EXPECT_EQ(f.FgCCosto->Rows(), 1);
}

// Every rejection of the cell check, typed with real keys; the editor stays open on the cell
// with what was typed.
TEST_F(CentrosCosto, MensajesDeLaCelda) {
    struct Caso {
        const char* nombre;
        int fila;
        int columna;
        const char* teclas;   // typed on the grid: the first key opens the editor
        bool borrar;          // Backspace after the keys: an empty value
        const char* mensaje;
    } casos[] = {
        {"porcentaje vacío", 1, 3, "5", true, "Debe ingresar un porcentaje!!!"},
        {"porcentaje no numérico", 1, 3, "abc", false, "Debe ingresar un valor numérico!!!"},
        {"porcentaje mayor a 100", 1, 3, "100.01", false, "El porcentaje debe ser un valor entre 0 y 100!!!"},
        {"porcentaje negativo", 1, 3, "-1", false, "El porcentaje debe ser un valor entre 0 y 100!!!"},
        {"importe vacío", 1, 4, "5", true, "Debe ingresar un importe!!!"},
        {"importe no numérico", 2, 4, "x1", false, "Debe ingresar un valor numérico!!!"},
        {"importe negativo", 1, 4, "-5", false, "Debe ingresar un valor positivo!!!"},
        {"importe mayor al total", 1, 4, "1000,0001", false, "El importe no puede ser mayor al importe total!!!"},
        {"centro vacío", 1, 1, "V", true, "Debe ingresar un Centro de Costo."},
        {"centro inexistente", 1, 1, "ZZ", false, "El Centro de Costo ingresado es inexistente."},
        {"centro título", 1, 1, "V", false, "El centro de Costos es Titulo, seleccione otro!"},
        {"centro repetido", 1, 1, "v2", false, "El Centro de Costo se repite en la línea 2"},
    };
    for (const Caso& c : casos) {
        // A new window for each case: a refused cell leaves the editor open and HayErrorCelda set,
        // which would spoil the next one.
        FrmConfirmaCCosto f;
        f.CargarCcostos(QStringLiteral("5.2.01"), Mil, QString(), QString());
        f.show();
        f.FgCCosto->SetRow(c.fila);
        f.FgCCosto->SetCol(c.columna);
        dlg::Guion g;
        Teclea(f.FgCCostoVista, QString::fromUtf8(c.teclas).left(1));
        // If the editor did not open, the remaining keys would go to a hidden control and the
        // failures after it would mislead, so the whole test stops here.
        ASSERT_TRUE(f.txtEdit2->isVisible()) << c.nombre;
        Teclea(f.txtEdit2, QString::fromUtf8(c.teclas).mid(1));
        if (c.borrar) Tecla(f.txtEdit2, Qt::Key_Backspace);
        // Taken from the editor and not from the case, because the editor alters what is typed: a
        // point becomes the decimal symbol. What must survive the refusal is this text.
        const QString tecleado = f.txtEdit2->text();
        Tecla(f.txtEdit2, Qt::Key_Return);
        // The whole list is compared, so a second message for the same mistake would fail too.
        EXPECT_EQ(g.textos(), QStringList{QString::fromUtf8(c.mensaje)}) << c.nombre;
        EXPECT_EQ(g.mostrados().value(0).titulo, QStringLiteral("Aviso al operador...")) << c.nombre;
        EXPECT_TRUE(f.txtEdit2->isVisible()) << c.nombre;
        EXPECT_EQ(f.txtEdit2->text(), tecleado) << c.nombre;
        EXPECT_EQ(f.FgCCosto->Row(), c.fila) << c.nombre;
        EXPECT_TRUE(f.HayErrorCelda) << c.nombre;
    }
}

TEST_F(CentrosCosto, EdicionConTeclas) {
    // One window goes through the whole test and each step starts from the cell and rows the
    // previous one left, so steps cannot be moved or removed on their own.
    FrmConfirmaCCosto f;
    QAbstractItemModelTester probador(f.FgCCosto, QAbstractItemModelTester::FailureReportingMode::Fatal);
    f.CargarCcostos(QStringLiteral("5.2.01"), Mil, QString(), QString());
    f.show();
    dlg::Guion g;
    // A key on "Línea" only moves right; the key is lost.
    f.FgCCosto->SetRow(1);
    f.FgCCosto->SetCol(0);
    Teclea(f.FgCCostoVista, QStringLiteral("7"));
    EXPECT_EQ(f.FgCCosto->Col(), 1);
    EXPECT_FALSE(f.txtEdit2->isVisible());
    // A code of five characters cannot be typed; Enter on the code lands on "Porcentaje".
    Escribe(f, QStringLiteral("a1xyz"));
    EXPECT_EQ(f.txtEdit2->text(), QStringLiteral("a1xy"));
    // Two Backspaces turn a1xy into a1, an existing code once case is ignored.
    Tecla(f.txtEdit2, Qt::Key_Backspace);
    Tecla(f.txtEdit2, Qt::Key_Backspace);
    Tecla(f.txtEdit2, Qt::Key_Return);
    // The cell keeps the code as typed, in lower case, while the name beside it is found all the
    // same.
    EXPECT_EQ(f.FgCCosto->TextMatrix(1, 1), QStringLiteral("a1"));
    EXPECT_EQ(f.FgCCosto->TextMatrix(1, 2), QStringLiteral("CONTADURIA"));
    // Enter skips column 2, the name, which is filled from the code.
    EXPECT_EQ(f.FgCCosto->Col(), 3);
    // "." enters the decimal symbol once; 25 of 1000 is 250.
    Escribe(f, QStringLiteral("25..5"));
    EXPECT_EQ(f.txtEdit2->text(), QStringLiteral("25,5"));
    // Takes away the 5 and the decimal symbol: 25,5 becomes 25, and 25 % of 1000 gives the 250,00
    // expected below.
    Tecla(f.txtEdit2, Qt::Key_Backspace);
    Tecla(f.txtEdit2, Qt::Key_Backspace);
    Tecla(f.txtEdit2, Qt::Key_Return);
    EXPECT_EQ(f.FgCCosto->TextMatrix(1, 3), QStringLiteral("25,00"));
    EXPECT_EQ(f.FgCCosto->TextMatrix(1, 4), QStringLiteral("250,00"));
    EXPECT_EQ(f.FgCCosto->Col(), 4);
    // An amount gives the percentage; Enter on the last column goes to the next line.
    Escribe(f, QStringLiteral("700"));
    Tecla(f.txtEdit2, Qt::Key_Return);
    // 700 / 1000 x 100 = 70,00: percentage and amount follow each other, whichever of the two is
    // typed.
    EXPECT_EQ(f.FgCCosto->TextMatrix(1, 3), QStringLiteral("70,00"));
    EXPECT_EQ((std::pair{f.FgCCosto->Row(), f.FgCCosto->Col()}), (std::pair{2, 1}));
    // Enter on the last line's amount adds a line numbered by its row and lands on its code.
    f.FgCCosto->SetCol(4);
    // The first Enter, on the grid, opens the editor over the amount already there; the second, in
    // the editor, accepts it and moves on.
    Tecla(f.FgCCostoVista, Qt::Key_Return);
    Tecla(f.txtEdit2, Qt::Key_Return);
    // Four rows are the heading and three lines. The new one is numbered 3, its own row.
    EXPECT_EQ(f.FgCCosto->Rows(), 4);
    EXPECT_EQ(f.FgCCosto->TextMatrix(3, 0), QStringLiteral("3"));
    EXPECT_EQ((std::pair{f.FgCCosto->Row(), f.FgCCosto->Col()}), (std::pair{3, 1}));
    // Down on the last line adds nothing; Up moves to the line above.
    Teclea(f.FgCCostoVista, QStringLiteral(" "));
    // The blank typed before opened the editor on the new line's empty code. Leaving it with an
    // arrow gives no message, as the check at the end of the test confirms.
    Tecla(f.txtEdit2, Qt::Key_Down);
    EXPECT_EQ(f.FgCCosto->Rows(), 4);
    Teclea(f.FgCCostoVista, QStringLiteral(" "));
    EXPECT_EQ(f.FgCCosto->Col(), 1);
    Tecla(f.txtEdit2, Qt::Key_Up);
    EXPECT_EQ(f.FgCCosto->Row(), 2);
    // Insert adds lines; Delete removes line 3 of 5 keeping the numbers; on line 1 it empties it.
    Tecla(f.FgCCostoVista, Qt::Key_Insert);
    Tecla(f.FgCCostoVista, Qt::Key_Insert);
    // Three lines and two Insert keys make five.
    EXPECT_EQ(Columna(f, 0), (QStringList{"1", "2", "3", "4", "5"}));
    f.FgCCosto->SetRow(3);
    Tecla(f.FgCCostoVista, Qt::Key_Delete);
    // The lines below the deleted one move up but keep their numbers, so from here on the first
    // column no longer tells the row.
    EXPECT_EQ(Columna(f, 0), (QStringList{"1", "2", "4", "5"}));
    Tecla(f.FgCCostoVista, Qt::Key_Insert);
    // After the deletion the line numbered 5 stood on row 4; with one more line the last again
    // reads 5, the row it stands on.
    EXPECT_EQ(Columna(f, 0).last(), QStringLiteral("5"));
    f.FgCCosto->SetRow(1);
    Tecla(f.FgCCostoVista, Qt::Key_Delete);
    // The row itself stays: had it been removed, the first number would be 2. Its number is
    // cleared along with the code.
    EXPECT_EQ(Columna(f, 0).first(), QString());
    EXPECT_EQ(Columna(f, 1).first(), QString());
    // Covers the whole sequence: none of the keys above may raise a message. If one did, its text
    // is printed with the failure.
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(u'|').toStdString();
}

TEST_F(CentrosCosto, ConsultaConF5) {
    FrmConfirmaCCosto f;
    f.CargarCcostos(QStringLiteral("5.2.01"), Mil, QString(), QString());
    f.show();
    dlg::Guion g;
    // Bound to the percentage: F5 does nothing.
    f.FgCCosto->SetRow(1);
    f.FgCCosto->SetCol(3);
    Tecla(f.FgCCostoVista, Qt::Key_F5);
    EXPECT_TRUE(g.mostrados().isEmpty());
    // Bound to the code: the chosen code goes through the check and is accepted.
    f.FgCCosto->SetCol(1);
    // The answer has to be queued before the key is sent, because F5 opens the lookup as a modal
    // window and does not return until it closes.
    g.RespondeModal([](QDialog& d) {
        auto* arbol = qobject_cast<Lib_FrmCons3Tree*>(&d);
        // An ASSERT cannot be used in a lambda that returns a value, so the failure is noted here
        // and the next line leaves before the null pointer is used.
        EXPECT_NE(arbol, nullptr);
        if (!arbol) return int(QDialog::Rejected);
        d.show();
        arbol->TreeV->expandAll();
        // The tree's key is the code with an A in front: AV11 is the node that yields V11.
        QTreeWidgetItem* nodo = arbol->Nodo(QStringLiteral("AV11"));
        EXPECT_NE(nodo, nullptr);
        arbol->TreeV->setCurrentItem(nodo);
        arbol->CmdAceptar->click();
        return arbol->result();
    });
    Tecla(f.FgCCostoVista, Qt::Key_F5);
    EXPECT_EQ(f.FgCCosto->TextMatrix(1, 1), QStringLiteral("V11"));
    EXPECT_EQ(f.FgCCosto->TextMatrix(1, 2), QStringLiteral("MOSTRADOR TURNO MANANA"));
    // The chosen code ends like a typed one: name filled in and cursor on the percentage.
    EXPECT_EQ(f.FgCCosto->Col(), 3);
    // Closing the lookup without a choice changes nothing.
    f.FgCCosto->SetCol(1);
    g.RespondeModal([](QDialog& d) { d.reject(); return int(QDialog::Rejected); });
    Tecla(f.FgCCostoVista, Qt::Key_F5);
    EXPECT_EQ(f.FgCCosto->TextMatrix(1, 1), QStringLiteral("V11"));
    LiberaGConsultas();
}

TEST_F(CentrosCosto, PreguntaDeConfirmacion) {
    CuentasDeConfirmacion();
    // Where a table is used, its own flag decides, even with a lone 10 %. For an account's own
    // centres the sum counts too: three thirds ask although they add up to 100, and 50.4 with 49.6
    // do not. That fits percentages rounded one by one to whole numbers: 33 + 33 + 33 = 99 against
    // 50 + 50 = 100. An unset flag asks.
    struct Caso {
        const char* nombre;
        const char* cuenta;
        QList<std::pair<const char*, const char*>> lineas;   // code, percentage (amount from the percentage)
        bool pregunta;
        const char* porcentajeFinal;                        // of the first line afterwards
    } casos[] = {
        {"tabla que no pregunta", "6.2.01", {{"A1", "10"}}, false, "10"},
        {"tabla que pregunta", "5.2.01", {{"V1", "30"}, {"V2", "70"}}, true, "30"},
        {"propia que no pregunta, 100", "5.2.02", {{"V1", "30"}, {"V2", "70"}}, false, "30"},
        {"propia, tres tercios", "5.2.02", {{"V1", "33.33"}, {"V2", "33.33"}, {"A1", "33.34"}}, true, "33.33"},
        {"propia, 50,4 y 49,6", "5.2.02", {{"V1", "50.4"}, {"V2", "49.6"}}, false, "50.4"},
        {"propia, más de 100", "5.2.02", {{"V1", "150"}}, true, "100"},
        {"propia con bandera nula", "6.2.02", {{"A1", "100"}}, true, "100"},
    };
    for (const Caso& c : casos) {
        FrmConfirmaCCosto f;
        // The load comes first because it gives the window its account, total and flags; the next
        // call then removes the loaded lines so that the case can write its own.
        f.CargarCcostos(QString::fromUtf8(c.cuenta), Mil, QString(), QString());
        f.MSFLEX_InicializaCC();
        for (const auto& [codigo, porcentaje] : c.lineas) {
            f.FgCCosto->AgregaFila();
            const int r = f.FgCCosto->Rows() - 1;
            f.FgCCosto->SetTextMatrix(r, 0, QString::number(r));
            f.FgCCosto->SetTextMatrix(r, 1, QString::fromUtf8(codigo));
            f.FgCCosto->SetTextMatrix(r, 3, QString::fromUtf8(porcentaje));
            // Ten times the percentage is the share of 1000, so 33.33 gives 333.30 and the amounts
            // always agree with the percentages.
            f.FgCCosto->SetTextMatrix(r, 4, Currency::DesdeDouble(10.0 * Utilidades::ValorDoble(QString::fromUtf8(porcentaje))).ToString());
        }
        dlg::Guion g;
        EXPECT_EQ(f.Pideconfirmacion(), c.pregunta) << c.nombre;
        // Read after the question because the call may change the grid: 150 is brought down to
        // 100.
        EXPECT_EQ(f.FgCCosto->TextMatrix(1, 3), QString::fromUtf8(c.porcentajeFinal)) << c.nombre;
        EXPECT_TRUE(g.textos().isEmpty()) << c.nombre;
    }
}

TEST_F(CentrosCosto, LimitesAlAceptar) {
    const QString nl = QStringLiteral("\r\n");
    // The cases stand on both sides of the amount limit: 300 + 699.51 is 0.49 short of 1000 and
    // passes, 300 + 699.50 is 0.50 short and does not. With an empty grid a total of 0.4 passes
    // and 1 is refused, so there the amount decides and a percentage of 0 is no obstacle.
    struct Caso {
        const char* nombre;
        const char* total;
        QList<std::pair<const char*, const char*>> lineas;   // percentage, amount
        bool aceptado;
        const char* resultantes;                            // "porcentaje|importe" of the message
    } casos[] = {
        {"99,99 y 0,49 menos", "1000", {{"30", "300"}, {"69.99", "699.51"}}, true, ""},
        {"100 y 0,50 de diferencia", "1000", {{"30", "300"}, {"70", "699.50"}}, false, "100,00|999,50"},
        {"grilla vacía, total 0,4", "0.4", {}, true, ""},
        {"grilla vacía, total 1", "1", {}, false, "0,00|0,00"},
    };
    for (const Caso& c : casos) {
        FrmConfirmaCCosto f;
        f.CargarCcostos(QStringLiteral("5.2.01"), *Currency::DesdeTexto(QString::fromUtf8(c.total)), QString(), QString());
        f.MSFLEX_InicializaCC();
        // Existing, distinct codes, so that the cell checks have nothing to object to and only the
        // limits can refuse.
        const char* codigos[] = {"V1", "V2"};
        int i = 0;
        for (const auto& [porcentaje, importe] : c.lineas) {
            f.FgCCosto->AgregaFila();
            const int r = f.FgCCosto->Rows() - 1;
            f.FgCCosto->SetTextMatrix(r, 1, QString::fromUtf8(codigos[i++]));
            f.FgCCosto->SetTextMatrix(r, 3, QString::fromUtf8(porcentaje));
            f.FgCCosto->SetTextMatrix(r, 4, QString::fromUtf8(importe));
        }
        f.show();
        dlg::Guion g;
        Tecla(f.FgCCostoVista, Qt::Key_F2);
        EXPECT_EQ(f.isVisible(), !c.aceptado) << c.nombre;
        // A refusal is not a cancellation: the flag stays false both when the window closes
        // accepted and when it stays open.
        EXPECT_FALSE(f.gCancelar) << c.nombre;
        if (c.aceptado) {
            EXPECT_TRUE(g.textos().isEmpty()) << c.nombre;
            continue;
        }
        const QStringList r = QString::fromUtf8(c.resultantes).split(u'|');
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("LOS DATOS ESTÁN FUERA DE LOS LÍMITES ESPERADOS!!!") + nl + nl +
                                          QStringLiteral("Valores esperados:") + nl + QStringLiteral("    Porcentaje = 100.000") + nl +
                                          QStringLiteral("    Importe = ") + FmtMoneda(QString::fromUtf8(c.total)) + nl +
                                          QStringLiteral("Valores resultantes:") + nl + QStringLiteral("    Porcentaje = ") + r[0] + nl +
                                          QStringLiteral("    Importe = ") + r[1] + nl + nl +
                                          QStringLiteral("Por favor corrija los datos y vuelva a intentarlo.")})
            << c.nombre;
        EXPECT_EQ(g.mostrados().value(0).titulo, QStringLiteral("ATENCIÓN")) << c.nombre;
    }
    // A bad code on line 2 repeated on line 3: only line 2 is reported, the window stays.
    FrmConfirmaCCosto f;
    f.CargarCcostos(QStringLiteral("5.2.01"), Mil, QString(), QString());
    f.FgCCosto->AgregaFila();
    f.FgCCosto->SetTextMatrix(2, 1, QStringLiteral("ZZ"));
    f.FgCCosto->AgregaFila();
    f.FgCCosto->SetTextMatrix(3, 1, QStringLiteral("ZZ"));
    f.show();
    dlg::Guion g;
    f.CmdAceptar->click();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El Centro de Costo ingresado es inexistente.")});
    EXPECT_TRUE(f.isVisible());
    // Cancelling keeps the edited grid; the close box cancels too.
    f.CmdCancelar->click();
    EXPECT_TRUE(f.gCancelar);
    EXPECT_EQ(f.FgCCosto->TextMatrix(2, 1), QStringLiteral("ZZ"));
    FrmConfirmaCCosto otra;
    otra.show();
    // Holds even for a window in which no account was ever loaded.
    otra.close();
    EXPECT_TRUE(otra.gCancelar);
}

TEST_F(CentrosCosto, CopiasYLineasDeTexto) {
    Ejecuta("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO,[NUMERO ASIENTO],[DEBE-HABER],TIPO_REG,MONEDA,FECHA,MES_OPERATIVO,CUENTA,SECUENCIA,CCOSTO,"
            "PORCENTAJE,IMPORTE) VALUES (2026,1523,'D','STK','   1','14/07/2026',7,'5.2.01',3,'V1',33.33,403.29)");
    Ejecuta("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO,[NUMERO ASIENTO],[DEBE-HABER],TIPO_REG,MONEDA,FECHA,MES_OPERATIVO,CUENTA,SECUENCIA,CCOSTO,"
            "PORCENTAJE,IMPORTE) VALUES (2026,1523,'D','STK','   1','14/07/2026',7,'5.2.01',4,'V2',66.67,806.71)");
    ClsCCosto c;
    // The stored rows have sequences 3 and 4, so asking for 9 finds nothing: the text is empty and
    // the list keeps just its filler at position 0.
    EXPECT_EQ(c.LeeCCosto("2026", "7", "1523", "5.2.01", "9", "STK", "RM", "0001", "00000010", "R", "", "", false), QString());
    EXPECT_EQ(c.LineasCC().size(), 1);
    // Same sequence 9, now with the new entry number 125 and the last argument true: both rows are
    // copied, whatever their sequence.
    const QString copia = c.LeeCCosto("2026", "7", "1523", "5.2.01", "9", "STK", "RM", "0001", "00000010", "R", "125", "", true);
    EXPECT_EQ(copia.count(QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO")), 2);
    // Percentages and amounts are carried over as stored. The sequence is not known yet, so its
    // placeholder goes in its place, to be replaced once the entry is numbered.
    EXPECT_TRUE(copia.contains(QStringLiteral("VALUES ('2026',125,'D','STK','   1','14/07/2026',7,'5.2.01',@@@@8888,'V1',33.33,403.29)"))) << copia.toStdString();
    ASSERT_EQ(c.LineasCC().size(), 3);
    // The list's statements: a line without a cost centre keeps its position.
    const_cast<LineaCCosto&>(c.LineasCC()[1]).CCosto = QStringLiteral("    ");
    const QString lista = c.SCriptCCosto2();
    EXPECT_EQ(lista.count(QStringLiteral("INSERT INTO")), 1);
    // V2 is written with sequence 2, its position in the list, though the line before it produced
    // no statement.
    EXPECT_TRUE(lista.contains(QStringLiteral("'5.2.01',2,'V2',66.67,806.71)\r\n"))) << lista.toStdString();
    // A line given as text, with its placeholders replaced afterwards.
    gPeriodo = 2026;
    QString linea = QStringLiteral("5.2.02|1000|D||14/07/2026|FC|0001|00000010|A|");
    ASSERT_TRUE(c.HayCuentasCC2(linea, nullptr, QString()));
    // The text is consumed field by field as it is read, so the caller's variable ends empty and
    // must be copied beforehand if it is needed again.
    EXPECT_EQ(linea, QString());
    const LineaCCosto& l = c.LineasCC()[1];
    // None of these five come from the text: they are filled with the default currency and
    // register, the two placeholders and the period of gPeriodo.
    EXPECT_EQ((QStringList{l.Moneda, l.NumeroAsiento, l.Secuencia, l.TipoReg, l.Periodo}), (QStringList{"   1", "@@@@9999", "@@@@8888", "VTA", "2026"}));
    QString t = QStringLiteral("x @@@@9999 y @@@@8888");
    // The entry placeholder takes the number passed in; the sequence placeholder becomes 0 here.
    EXPECT_EQ(c.ActualizaHayCuentasCC2(t, QStringLiteral("77")), QStringLiteral("x 77 y 0"));
    QString blanca = QStringLiteral("   ");
    EXPECT_FALSE(c.HayCuentasCC2(blanca, nullptr, QString()));
    QString ajena = QStringLiteral("4.1.01|5|D||14/07/2026|FC|0001|00000010|A|");
    EXPECT_FALSE(c.HayCuentasCC2(ajena, nullptr, QString()));
    // A refused account has already been taken off the text, while the other fields stay: false
    // does not mean that the variable is untouched.
    EXPECT_EQ(ajena, QStringLiteral("5|D||14/07/2026|FC|0001|00000010|A|"));
}

// The cost-centre text goes into the save's batch ahead of the ledger rows it analyses: both
// are written in one transaction, or neither.
TEST_F(CentrosCosto, FilasEnLaMismaTransaccionQueElAsiento) {
    // A stock entry of a company whose general stock motive posts to the cost of goods: the
    // motive's account against the article's stock account.
    Ejecuta("UPDATE V_TA_MOTIVOSTOCK SET CUENTACONTABLE = '5.2.01' WHERE IDMOTIVOSTOCK = '   1'");
    // 30 % and 70 % of 100.4 are 30.12 and 70.28, so the check at the end also covers an amount
    // with decimals.
    const QStringList asiento = {Renglon("5.2.01", "100.4", 2), Contrapartida("1.4.01", "100.4", 1)};
    // The demo already holds a pending supplier credit note's entry.
    const int antes = Valor("SELECT COUNT(*) FROM MV_ASIENTOS").toInt();
    // The failing round goes first: it must leave no rows, entry 1523 included, so that the second
    // can claim the same number and find the counts at their start.
    for (bool falla : {true, false}) {
        ClsCCosto c;
        ASSERT_TRUE(c.HayCuentasCC(asiento));
        dlg::Guion g;
        g.RespondeModal([](QDialog& d) {
            d.show();
            QTest::keyClick(static_cast<FrmConfirmaCCosto&>(d).FgCCostoVista, Qt::Key_F2);
            return d.result();
        });
        const QString texto = c.SCriptCCosto(true, QString());
        ASSERT_NE(texto, QStringLiteral("CANCELADO"));
        // Carriage returns left over after the last statement must not upset the batch.
        QStringList lote{Reclamo(), texto + QStringLiteral("\r\r")};
        lote << asiento;
        if (ComoCajero()) lote << Cabecera(QStringLiteral("RM"), QStringLiteral("000100000010R")) << LineaDelRemito();
        // The unknown table fails after the centres and the ledger rows have been sent, so finding
        // none of them afterwards shows that they were rolled back.
        if (falla) lote << QStringLiteral("INSERT INTO TABLA_QUE_NO_EXISTE (X) VALUES (1)");
        if (ComoCajero()) lote << GrabacionEnServidor(QStringLiteral("RM"), QStringLiteral("000100000010R"));
        bool fallo = false;
        long long nativo = 0;
        GActualizarDatoScript(lote, fallo, nativo, false, false, nullptr, nullptr, false);
        EXPECT_EQ(fallo, falla);
        const int filas = Valor("SELECT COUNT(*) FROM MV_ASIENTOSCCOSTO").toInt();
        // One row for each of V1 and V2, or none.
        EXPECT_EQ(filas, falla ? 0 : 2);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS").toInt() - antes, falla ? 0 : 2);
        if (falla) continue;
        // The entry's number and the line's sequence; the shares add up to the line within 0.5.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOSCCOSTO C INNER JOIN MV_ASIENTOS A ON A.[NUMERO ASIENTO] = C.[NUMERO ASIENTO] "
                        "AND A.SECUENCIA = C.SECUENCIA AND A.CUENTA = C.CUENTA AND A.MES_OPERATIVO = C.MES_OPERATIVO")
                      .toInt(),
                  2);
        EXPECT_NEAR(Valor("SELECT SUM(IMPORTE) FROM MV_ASIENTOSCCOSTO").toDouble(), 100.4, 0.5);
    }
}

TEST_F(CentrosCosto, CargaDesdeUnaConsultaYNumerosDeSentencia) {
    FrmConfirmaCCosto f;
    f.CargarCcostos(QStringLiteral("5.2.01"), Mil, QString(), QString());
    Recordset vacio = contable::Lee(QStringLiteral("SELECT * FROM MA_CUENTAS_CCDIST WHERE CODIGO = 'NADA'"));
    f.CargarCcostosEdit(vacio);
    // An empty query leaves the loaded lines as they were; it does not clear the grid.
    EXPECT_EQ(Columna(f, 1), (QStringList{"V1", "V2"}));
    Recordset rs = contable::Lee(QStringLiteral("SELECT * FROM MA_CUENTAS_CCDIST WHERE CODIGO = 'D002'"));
    f.CargarCcostosEdit(rs);
    EXPECT_EQ(Columna(f, 1), (QStringList{"A1", "A2"}));
    // The query gives the percentages; the amounts come from the total of the earlier
    // CargarCcostos, which therefore has to be called first.
    EXPECT_EQ(Columna(f, 4), (QStringList{"500,00", "500,00"}));
    // The records are read through to the end, so the caller must reposition or reopen the query
    // to use it again.
    EXPECT_TRUE(rs.Eof());
    // Entry numbers and sequences go into the statement bare: digits or placeholders only.
    for (const char* bueno : {"1523", " 7 ", "@@@@9999", "@@@@8888"})
        EXPECT_EQ(NumeroDeSentencia(QString::fromUtf8(bueno)), QString::fromUtf8(bueno).trimmed());
    for (const char* malo : {"", "1523); DELETE MV_ASIENTOS --", "12.5", "abc"})
        EXPECT_THROW(NumeroDeSentencia(QString::fromUtf8(malo)), ExcepcionBD) << malo;
    // The entry number given to the window's own statement builder goes through the same check,
    // and the refusal arrives as an exception before any text is returned.
    EXPECT_THROW(f.SCriptCCosto("2026", "1 OR 1=1", "D", "STK", "1", "14/07/2026", "1"), ExcepcionBD);
}

}  // namespace

