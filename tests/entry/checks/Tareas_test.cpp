// Task and other-concept lines through the field-validation dispatcher on the entry window's
// grids and the demo company: task codes and the sides they are enabled for, time texts, hour rates by
// price class, additional data, the other concepts' lookup marker, withholdings and amounts by
// letter, with the exact texts of their boxes.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include "dialogs/FrmDatosAdicTareas.h"
#include "entry/checks/DatosTarea.h"
#include "entry/validation/CampoValida.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "entry/validation/EncabezadoDeVentana.h"

namespace {

// Marks a text that comes from the lookup. It is used in pairs, two before the code and two
// between code and description, so a single one is not a separator.
const QString kSeparador255(QChar(255));

// Each test types into a field through Campo, which hands it to the window's dispatcher, and then
// reads the cells back with T or O. Those read the grid's current row, so a test must set the row
// before validating and before reading.
class Tareas_ : public EncabezadoDeVentana {
protected:
    void SetUp() override {
        EncabezadoDeVentana::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function. Without
        // this check the lines below would go on with a window that may not have been prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        // Price class 1 makes VALORHORA the hour rate, and letter A keeps amounts net of VAT,
        // unless a test changes them.
        e->FijaCaja(QStringLiteral("CLASEPR"), QStringLiteral("1"));
        e->FijaCaja(QStringLiteral("LETRA"), QStringLiteral("A"));
        t().SetRows(6);
        t().SetRow(1);
        o().SetRows(4);
        o().SetRow(1);
        // The rates differ by class so that a wrong choice shows in the amount. The 90 estimated
        // minutes become the default time, the blanks around the description must be trimmed away,
        // and PIDEDATOSADIC makes this the task that can open the additional data window.
        Ejecuta(QStringLiteral(
            "INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, DESCRIPCIONADICIONAL, CUENTACONTABLE, HABILITARPARA, HORASESTIMADAS, "
            "EXENTO, PIDEDATOSADIC, TASAIVA, COSTO, VALORHORA, VALORHORA2, VALORHORA5, VALORHORA8) VALUES "
            "('  10', ' REPARACION ', 'Revisar garantía', '4.1.05', 'CV', 90, 0, 1, 10.5, 700, 1000, 2000, 5000, 8000)"));
        // Tasks 11, 12 and 13 differ in the side they are enabled for: C, empty and NULL. Empty
        // and NULL are not equivalent, since the first is accepted for sales and the second
        // refused.
        Ejecuta(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, HABILITARPARA, TASAIVA, VALORHORA) VALUES "
                               "('  11', 'SOLO COMPRAS', 'C', 21, 100)"));
        Ejecuta(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, HABILITARPARA, TASAIVA, VALORHORA) VALUES "
                               "('  12', 'SIN LADO', '', 21, 100)"));
        Ejecuta(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, HABILITARPARA, TASAIVA, VALORHORA) VALUES "
                               "('  13', 'LADO NULO', NULL, 21, 100)"));
        // The rate of 21 is set although the task is exempt, so only the exempt mark can keep VAT
        // from being taken out of its price.
        Ejecuta(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, HABILITARPARA, TASAIVA, VALORHORA, EXENTO) VALUES "
                               "('  14', 'EXENTA', 'V', 21, 100, 1)"));
    }
    FlexGrid& t() { return *ventana->Controles().MSFlexGrid1; }
    FlexGrid& o() { return *ventana->Controles().MSFlexGrid3; }
    QString T(int c) { return t().TextMatrix(t().Row(), c); }
    QString O(int c) { return o().TextMatrix(o().Row(), c); }
    // The field is kept in campo after validation because a check may rewrite its text, and the
    // lookup test reads it back. The editor's name tells the dispatcher which grid is meant:
    // TxtEdit for tasks, txtEdit3 for other concepts.
    bool Campo(const char* nombre, const QString& texto, const char* editor = "TxtEdit") {
        campo = std::make_unique<CampoMemoria>(QString::fromLatin1(editor), QString::fromLatin1(nombre), QString(), texto);
        return e->Valida(*campo);
    }
    bool Tarea(const QString& texto) { return Campo("IDTAREA", texto); }
    bool Horas(const QString& texto) { return Campo("HORASESTIMADAS", texto); }
    bool Otro(const char* nombre, const QString& texto) { return Campo(nombre, texto, "txtEdit3"); }
    void Cliente(const char* condicion) { e->FijaCaja(QStringLiteral("CONDICIONIVA"), QString::fromLatin1(condicion)); }

    std::unique_ptr<CampoMemoria> campo;
};

// ---- tasks ----

TEST_F(Tareas_, LaTareaSeAceptaSoloHabilitadaParaVentas) {
    struct Caso {
        const char* codigo;
        bool aceptada;
        const char* descripcion;
    };
    const Caso casos[] = {
        {"10", true, "REPARACION"},   // "CV"
        {"12", true, "SIN LADO"},     // empty side
        {"1", true, "MANO DE OBRA"},  // "V", demo
        {"11", false, ""},            // purchases only
        {"13", false, ""},            // null side
        {"99", false, ""},            // no such task
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        // Filling the whole row with "x" makes both outcomes visible: an accepted code must
        // overwrite the description, and a refused one must empty every column but the first.
        for (int col = 0; col < t().Cols(); ++col) t().SetTextMatrix(1, col, QStringLiteral("x"));
        const bool ok = Tarea(QString::fromLatin1(c.codigo));
        EXPECT_EQ(ok, c.aceptada) << c.codigo;
        if (c.aceptada) {
            EXPECT_EQ(T(ColTarea::Descripcion), c.descripcion) << c.codigo;
            EXPECT_TRUE(guion->textos().isEmpty()) << c.codigo << guion->textos().join('|').toStdString();
        } else {
            ASSERT_EQ(guion->textos().size(), 1) << c.codigo;
            EXPECT_EQ(guion->textos().first(), "El Código Informado no es correcto") << c.codigo;
            EXPECT_EQ(guion->mostrados().first().titulo, "Aviso al operador");
            for (int col = 1; col < t().Cols(); ++col) EXPECT_EQ(T(col), "") << c.codigo << " col " << col;
            EXPECT_EQ(T(0), "x") << "the code cell is the editor's";
        }
    }
}

TEST_F(Tareas_, LaTareaLlenaLaFilaYTotalizaConLaHoraPorDefecto) {
    // The separator decides how the default time is written: the task's 90 minutes appear as 01:30
    // with ":" and as 1.50 with ".".
    Ajuste(QStringLiteral("SeparadorHora"), QStringLiteral(":"));
    ASSERT_TRUE(Tarea(QStringLiteral("10"))) << guion->textos().join('|').toStdString();
    EXPECT_EQ(T(ColTarea::Descripcion), "REPARACION");
    EXPECT_EQ(T(ColTarea::Cantidad), "01:30");
    EXPECT_EQ(Utilidades::ValorMoneda(T(ColTarea::ImporteSinIVA)), Currency::DesdeEntero(1000));
    EXPECT_EQ(T(ColTarea::EsExento), "0");
    EXPECT_EQ(T(ColTarea::CuentaContable), "4.1.05");
    EXPECT_EQ(Utilidades::ValorDoble(T(ColTarea::TasaIVA)), 10.5);
    EXPECT_EQ(T(ColTarea::ObservAdic), "Revisar garantía");
    // An hour and a half at 1000 the hour.
    EXPECT_EQ(Utilidades::ValorMoneda(T(ColTarea::Total)), Currency::DesdeEntero(1500));
    // The editor writes the code when it closes; the time then refreshes the document total:
    // two hours at 1000 with 10.5 % VAT.
    t().SetTextMatrix(1, ColTarea::Codigo, QStringLiteral("10"));
    ASSERT_TRUE(Horas(QStringLiteral("2")));
    EXPECT_EQ(Utilidades::ValorMoneda(ventana->Controles().LblTotal->text()), Currency::DesdeEntero(2210));

    // With "." the default time is decimal hours; a typed time and additional text stay.
    Ajuste(QStringLiteral("SeparadorHora"), QStringLiteral("."));
    t().SetRow(2);
    ASSERT_TRUE(Tarea(QStringLiteral("10")));
    EXPECT_EQ(T(ColTarea::Cantidad), "1.50");
    t().SetRow(3);
    // The typed 2 hours go before the task's 90 minutes, so the total is 2 x 1000 = 2000 and not
    // 1500.
    t().SetTextMatrix(3, ColTarea::Cantidad, QStringLiteral("2"));
    t().SetTextMatrix(3, ColTarea::ObservAdic, QStringLiteral("ya escrita"));
    ASSERT_TRUE(Tarea(QStringLiteral("10")));
    EXPECT_EQ(T(ColTarea::Cantidad), "2");
    EXPECT_EQ(T(ColTarea::ObservAdic), "ya escrita");
    EXPECT_EQ(Utilidades::ValorMoneda(T(ColTarea::Total)), Currency::DesdeEntero(2000));
}

TEST_F(Tareas_, TareaSinHorasEstimadasDejaLaCeldaVacia) {
    ASSERT_TRUE(Tarea(QStringLiteral("12")));
    // Without an estimate the time is left for the operator to type; it is not filled with a zero,
    // which the hours field would refuse.
    EXPECT_EQ(T(ColTarea::Cantidad), "");
}

TEST_F(Tareas_, TareaRepetidaAvisaConLaFilaYSeAcepta) {
    // The stored code has its padding and the typed one does not, yet they count as the same task.
    // The box names row 2, where the code already was, and not row 4, where it is being entered.
    t().SetTextMatrix(2, ColTarea::Codigo, QStringLiteral("  10"));
    t().SetRow(4);
    ASSERT_TRUE(Tarea(QStringLiteral("10")));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados().first().texto, "Tarea/Servicio ya informado en la Linea:  2");
    EXPECT_EQ(guion->mostrados().first().titulo, "Aviso al Operador");
    EXPECT_EQ(guion->mostrados().first().botones, dlg::vbQuestion | dlg::vbOKOnly);
    EXPECT_EQ(T(ColTarea::Descripcion), "REPARACION");
}

TEST_F(Tareas_, CodigoVacioBlanqueaLaFilaSinTotalizar) {
    ASSERT_TRUE(Tarea(QStringLiteral("10")));
    // A text that no totalling would produce: finding it unchanged proves that clearing the code
    // did not refresh the document's total.
    ventana->Controles().LblTotal->setText(QStringLiteral("sin tocar"));
    ASSERT_TRUE(Tarea(QString()));
    for (int col = 1; col < t().Cols(); ++col) EXPECT_EQ(T(col), "") << col;
    EXPECT_EQ(ventana->Controles().LblTotal->text(), "sin tocar");
}

TEST_F(Tareas_, ValorHoraSegunLaClaseDePrecio) {
    struct Caso {
        const char* clase;
        int valor;
    };
    // Class 0 takes COSTO, 700, and the numbered classes their own field. Blanks are ignored in "
    // 1", while 9 and an empty class fall back to VALORHORA. Class 3 gives 0 because its field
    // exists but has no rate for this task: a missing rate does not fall back.
    const Caso casos[] = {{"0", 700}, {"1", 1000}, {"2", 2000}, {"5", 5000}, {"8", 8000},
                          {" 1", 1000}, {"9", 1000}, {"", 1000}, {"3", 0}};
    Recordset rs;
    ASSERT_TRUE(gDB().ExisteEnTabla(QStringLiteral("V_TA_TAREAS"), QStringLiteral("  10"), QStringLiteral("IDTAREA"), &rs));
    for (const Caso& c : casos)
        EXPECT_EQ(ValorHoraT(rs, QString::fromLatin1(c.clase)), Currency::DesdeEntero(c.valor)) << "'" << c.clase << "'";
    // A record without the class's field keeps ValorHora.
    Recordset corto;
    // Selects neither COSTO nor the field of class 4, so both classes have to fall back to
    // VALORHORA. This differs from class 3 above, whose field is in the record.
    QString sql = QStringLiteral("SELECT IDTAREA, VALORHORA FROM V_TA_TAREAS WHERE IDTAREA = '  10'");
    gDB().AbrirRecordset(sql, corto);
    EXPECT_EQ(ValorHoraT(corto, QStringLiteral("4")), Currency::DesdeEntero(1000));
    EXPECT_EQ(ValorHoraT(corto, QStringLiteral("0")), Currency::DesdeEntero(1000));

    // The case takes the header's class.
    e->FijaCaja(QStringLiteral("CLASEPR"), QStringLiteral("5"));
    ASSERT_TRUE(Tarea(QStringLiteral("10")));
    EXPECT_EQ(Utilidades::ValorMoneda(T(ColTarea::Importe)), Currency::DesdeEntero(5000));
    EXPECT_EQ(Utilidades::ValorMoneda(T(ColTarea::ImporteSinIVA)), Currency::DesdeEntero(5000));
}

TEST_F(Tareas_, DatosAdicionalesSoloConElAjusteYLaTareaQueLosPide) {
    int abiertas = 0;
    // Plays the operator's part: it checks what the window was opened with, fills it in and
    // accepts. The cast to a reference throws if any other dialog is shown, and the counter tells
    // how often the window opened.
    auto completa = [&](QDialog& d) {
        ++abiertas;
        auto& w = dynamic_cast<FrmDatosAdicTareas&>(d);
        EXPECT_EQ(w.CodigoTarea, "10");
        EXPECT_EQ(w.Descripcion, "REPARACION");
        EXPECT_EQ(w.FechaInicioComprobante, "14/12/2026");  // the document's date
        w.txtRtf->setPlainText(QStringLiteral("Cambiar junta"));
        w.Caja(QStringLiteral("FechaEstInicio"))->setText(QStringLiteral("15/12/2026"));
        w.Caja(QStringLiteral("FechaEstFin"))->setText(QStringLiteral("16/12/2026"));
        w.Caja(QStringLiteral("IdTecnico"))->setText(QStringLiteral("7"));
        w.CmdAceptar_Click();
        return int(QDialog::Accepted);
    };
    e->FijaCaja(QStringLiteral("FECHA"), QStringLiteral("14/12/2026"));
    // Absent setting, then a task that does not ask: no window.
    guion->RespondeModal(completa);
    ASSERT_TRUE(Tarea(QStringLiteral("10")));
    EXPECT_EQ(abiertas, 0);
    Ajuste(QStringLiteral("DatosAdicionalesTareasVentas"), QStringLiteral("si"));
    t().SetRow(2);
    // Task 12 does not ask for additional data, so the setting alone is not enough; the first task
    // showed that the request alone is not enough either.
    ASSERT_TRUE(Tarea(QStringLiteral("12")));
    EXPECT_EQ(abiertas, 0);
    // Both: the window's answers go into columns 7 to 10.
    t().SetRow(3);
    ASSERT_TRUE(Tarea(QStringLiteral("10")));
    EXPECT_EQ(abiertas, 1);
    EXPECT_TRUE(T(ColTarea::ObservAdic).contains(QStringLiteral("Cambiar junta")));
    EXPECT_EQ(T(ColTarea::FechaInicio), "15/12/2026");
    EXPECT_EQ(T(ColTarea::FechaFin), "16/12/2026");
    EXPECT_EQ(T(ColTarea::IdTecnico), "7");
    // Revalidating: looked up again, but neither copied nor asked.
    guion->RespondeModal(completa);
    t().SetTextMatrix(3, ColTarea::Descripcion, QStringLiteral("editada"));
    // The edited time is kept and the total is still worked out from it: 3 hours at 1000 give
    // 3000.
    t().SetTextMatrix(3, ColTarea::Cantidad, QStringLiteral("3"));
    Estado().Revalidando = true;
    ASSERT_TRUE(Tarea(QStringLiteral("10")));
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(T(ColTarea::Descripcion), "editada");
    EXPECT_EQ(Utilidades::ValorMoneda(T(ColTarea::Total)), Currency::DesdeEntero(3000));
    // and a task gone from sales is refused the same way while revalidating.
    EXPECT_FALSE(Tarea(QStringLiteral("11")));
    EXPECT_EQ(T(ColTarea::Descripcion), "");
}

TEST_F(Tareas_, HorasDeTextoAMinutosYRechazoDeCero) {
    struct Caso {
        const char* texto;
        int minutos;  // 0: refused
    };
    // After ":" come minutes, and more than 59 are accepted: 1:75 is 60 + 75 = 135. After "."
    // comes a fraction of an hour, so 1.5 is 90. A comma ends the number, which leaves 1,5 as one
    // hour. Text that yields no minutes is refused like zero.
    const Caso casos[] = {{"1:30", 90}, {"1.5", 90}, {"2", 120}, {"1:75", 135}, {"1,5", 60}, {":45", 45},
                          {"0:00", 0},  {"0", 0},    {"abc", 0}, {"", 0}};
    t().SetTextMatrix(1, ColTarea::Codigo, QStringLiteral("  10"));
    t().SetTextMatrix(1, ColTarea::ImporteSinIVA, QStringLiteral("60"));
    // The total of the line does not include this 21 %; otherwise it would not match the minutes
    // in the cases below.
    t().SetTextMatrix(1, ColTarea::TasaIVA, QStringLiteral("21"));
    for (const Caso& c : casos) {
        NuevoGuion();
        // An earlier value that a refusal must leave in the cell; an accepted time replaces it
        // with the text as typed, so 1:75 is not rewritten as 2:15.
        t().SetTextMatrix(1, ColTarea::Cantidad, QStringLiteral("antes"));
        const bool ok = Horas(QString::fromLatin1(c.texto));
        if (c.minutos == 0) {
            EXPECT_FALSE(ok) << c.texto;
            EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("La cantidad de horas debe ser mayor a cero")}) << c.texto;
            EXPECT_EQ(T(ColTarea::Cantidad), "antes") << c.texto;
        } else {
            EXPECT_TRUE(ok) << c.texto;
            EXPECT_EQ(T(ColTarea::Cantidad), c.texto) << c.texto;
            // A rate of 60 the hour: the total is the minutes.
            EXPECT_EQ(Utilidades::ValorMoneda(T(ColTarea::Total)), Currency::DesdeEntero(c.minutos)) << c.texto;
        }
    }
}

TEST_F(Tareas_, ValorHoraSinIvaSegunLaLetra) {
    struct Caso {
        const char* condicion;
        const char* tarea;
        const char* tipeado;
        double sinIva;
    };
    // With letter A the typed 1210 is already net. With letter B it includes VAT, so 1210 / 1.21 =
    // 1000 is stored, unless the task is exempt.
    const Caso casos[] = {
        {"   1", "  10", "1210", 1210},   // A: the rate itself
        {"   4", "   1", "1210", 1000},   // B: VAT (21 %) out
        {"   4", "  14", "1210", 1210},   // B, exempt task: nothing to take out
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        Cliente(c.condicion);
        t().SetTextMatrix(1, ColTarea::Codigo, QString::fromLatin1(c.tarea));
        t().SetTextMatrix(1, ColTarea::Cantidad, QStringLiteral("2"));
        t().SetTextMatrix(1, ColTarea::TasaIVA, QStringLiteral("21"));
        // The row is filled by hand and not through the task code, so the exempt mark has to be
        // set to agree with the task: of the three, only "  14" has it.
        t().SetTextMatrix(1, ColTarea::EsExento, QString::fromLatin1(c.tarea) == u"  14" ? QStringLiteral("1") : QStringLiteral("0"));
        ASSERT_TRUE(Campo("VALORHORA", QString::fromLatin1(c.tipeado))) << c.tarea;
        EXPECT_EQ(Utilidades::ValorMoneda(T(ColTarea::ImporteSinIVA)).ToDouble(), c.sinIva) << c.condicion << c.tarea;
        EXPECT_FALSE(T(ColTarea::Total).isEmpty());
    }
}

// ---- other concepts ----

class Otros_ : public Tareas_ {
protected:
    void SetUp() override {
        Tareas_::SetUp();
        // Checked again because the parent's SetUp also just returns when the base skipped or
        // failed, and the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // Removed first so that accounts with these codes in the demo company do not clash with
        // the ones inserted or change their means of payment.
        Ejecuta(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO IN ('2110', '2120')"));
        // The two accounts differ in what matters to the checks: "rb" makes 2110 a withholding,
        // while "EF" leaves 2120 an ordinary concept.
        Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO) VALUES ('2110', 'Varios', 'rb')"));
        Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO) VALUES ('2120', 'Fletes', 'EF')"));
    }
};

TEST_F(Otros_, DetalleConMarcaDeConsultaYRetenciones) {
    struct Caso {
        QString tipeado;
        const char* detalle;  // column 0 written by the case ("": left to the editor)
        const char* cuenta;
        const char* retencion;
        const char* medio;
    };
    // A text from the lookup is rewritten as code, two blanks and description, and its code goes
    // to the account column. In a text typed by hand the first word is tried as an account: it can
    // mark the line as a withholding, but the account column stays empty.
    const Caso casos[] = {
        {kSeparador255 + kSeparador255 + "2110" + kSeparador255 + kSeparador255 + "Varios", "2110  Varios", "2110", "-1", "rb"},
        {kSeparador255 + kSeparador255 + "2120" + kSeparador255 + kSeparador255 + "Fletes", "2120  Fletes", "2120", "", ""},
        {kSeparador255 + kSeparador255 + "2110", "2110", "2110", "-1", "rb"},  // no closing pair: the rest is the code
        {QStringLiteral("2110"), "", "", "-1", "rb"},       // one word: the account itself
        {QStringLiteral("2110 pago a cuenta"), "", "", "-1", "rb"},
        {QStringLiteral("9999 no existe"), "", "", "", ""},
    };
    for (const Caso& c : casos) {
        // Emptied before each case, so that a mark or an account left by the one before cannot
        // pass for a result of this one.
        for (int col = 0; col < o().Cols(); ++col) o().SetTextMatrix(1, col, QString());
        EXPECT_TRUE(Otro("OCDescripcion", c.tipeado)) << c.detalle;
        EXPECT_EQ(O(ColOtro::Detalle), c.detalle);
        // The rewritten detail must also reach the editor's field, or the marked text would still
        // be there when the editor closes.
        if (*c.detalle) EXPECT_EQ(campo->Text(), c.detalle);
        EXPECT_EQ(O(ColOtro::Cuenta), c.cuenta) << c.detalle;
        EXPECT_EQ(O(ColOtro::EsRetencion), c.retencion) << c.tipeado.toStdString();
        EXPECT_EQ(O(ColOtro::TipoOrigen), c.medio) << c.tipeado.toStdString();
    }
    EXPECT_TRUE(guion->textos().isEmpty());
    // Clearing the detail empties the amounts and the account.
    o().SetTextMatrix(1, ColOtro::ImporteSinIVA, QStringLiteral("100"));
    o().SetTextMatrix(1, ColOtro::Importe, QStringLiteral("121"));
    o().SetTextMatrix(1, ColOtro::Cuenta, QStringLiteral("2110"));
    // Validated with amounts and account still in the row: an empty detail has to clear every
    // other column, the withholding mark included.
    EXPECT_TRUE(Otro("OCDescripcion", QString()));
    for (int col = 1; col < o().Cols(); ++col) EXPECT_EQ(O(col), "") << col;
}

TEST_F(Otros_, ImporteSinIvaCompletaElImporteYElDetalle) {
    struct Caso {
        const char* tipeado;
        const char* detalle;
        double importe;
    };
    // At 21 % a net 100 becomes 121, and an empty detail is filled with "...". The comma is a
    // decimal sign here, unlike in the hours; 0,50 still gets its amount but no detail.
    const Caso casos[] = {{"100", "...", 121}, {"0,50", "", 0.6}, {"0", "", 0}};
    for (const Caso& c : casos) {
        for (int col = 0; col < o().Cols(); ++col) o().SetTextMatrix(1, col, QString());
        EXPECT_TRUE(Otro("OCImporteSinIva", QString::fromLatin1(c.tipeado)));
        EXPECT_EQ(O(ColOtro::Detalle), c.detalle) << c.tipeado;
        EXPECT_NEAR(Utilidades::ValorMoneda(O(ColOtro::Importe)).ToDouble(), c.importe, 0.005) << c.tipeado;
    }
    // A withholding line carries no VAT; a typed detail stays.
    o().SetTextMatrix(1, ColOtro::Detalle, QStringLiteral("Retención"));
    // With the withholding mark the same 100 that gave 121 above stays at 100.
    o().SetTextMatrix(1, ColOtro::EsRetencion, QStringLiteral("-1"));
    EXPECT_TRUE(Otro("OCImporteSinIva", QStringLiteral("100")));
    EXPECT_EQ(O(ColOtro::Detalle), "Retención");
    EXPECT_EQ(Utilidades::ValorMoneda(O(ColOtro::Importe)), Currency::DesdeEntero(100));
}

TEST_F(Otros_, ImporteSegunLaLetraYNadaAlRevalidar) {
    struct Caso {
        const char* condicion;
        double sinIva;
        double importe;
    };
    // The same 121 is read in two ways. Under letter A it is net and VAT goes on top, 121 x 1.21 =
    // 146.41; under letter B it already includes VAT, so the net is 121 / 1.21 = 100 and the
    // amount stays 121.
    const Caso casos[] = {{"   1", 121, 146.41}, {"   4", 100, 121}};
    for (const Caso& c : casos) {
        Cliente(c.condicion);
        for (int col = 0; col < o().Cols(); ++col) o().SetTextMatrix(1, col, QString());
        EXPECT_TRUE(Otro("OCImporte", QStringLiteral("121")));
        EXPECT_NEAR(Utilidades::ValorMoneda(O(ColOtro::ImporteSinIVA)).ToDouble(), c.sinIva, 0.005) << c.condicion;
        EXPECT_NEAR(Utilidades::ValorMoneda(O(ColOtro::Importe)).ToDouble(), c.importe, 0.005) << c.condicion;
        EXPECT_EQ(O(ColOtro::Detalle), "...");
    }
    Estado().Revalidando = true;
    // 5 and 7 do not agree at 21 % (5 x 1.21 is 6.05), so working out either from the other would
    // show, as would storing the typed 999.
    o().SetTextMatrix(1, ColOtro::ImporteSinIVA, QStringLiteral("5"));
    o().SetTextMatrix(1, ColOtro::Importe, QStringLiteral("7"));
    EXPECT_TRUE(Otro("OCImporte", QStringLiteral("999")));
    EXPECT_EQ(O(ColOtro::ImporteSinIVA), "5");
    EXPECT_EQ(O(ColOtro::Importe), "7");
}

}  // namespace
