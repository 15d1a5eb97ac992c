// "Tareas OT" over a work order's pending task rows: every row ticked on opening, the buttons
// that tick and untick them all, and the condition "OK" leaves on the hidden ID.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "dialogs/FrmTareasOT.h"

namespace {

// Puts the window over three pending rows of one work order, without a modal loop. SetUp inserts
// the rows, opens them in rs, notes their IDs, then hands rs to the window and calls Carga. The
// tests tick rows or press buttons on ventana and read back its tree, Whr and result(). The
// database gives the IDs, so the expected texts are built from ids and not written out.
class TareasOT : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base's SetUp only ends that function; without this return
        // the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        const char* tareas[][3] = {{"10", "Cambio de aceite", "1500.5"}, {"11", "Filtro O'Brien; --", "300"}, {"12", "Lavado", "80"}};
        int s = 1;
        // The description holds a quote and "; --", so it goes through SQLValue, while the numbers
        // go in as they are.
        for (const auto& t : tareas)
            Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, DESCRIPCION, "
                                   "HORAS, TOTAL) VALUES ('OT', '000100000321X', 0, %1, '%2', %3, 1.5, %4)")
                        .arg(s++)
                        .arg(QLatin1String(t[0]), db->SQLValue(QString::fromUtf8(t[1])), QLatin1String(t[2])));
        QString sql = QStringLiteral("SELECT * FROM V_MV_CPTETAREAS WHERE TC='OT' AND IDCOMPROBANTE='000100000321X' ORDER BY SECUENCIA");
        gDB().AbrirRecordset(sql, rs, nullptr, 0, 1);
        // ORDER BY SECUENCIA makes ids[i] the ID of tree row i. The pass leaves rs beyond its last
        // row, and Carga must still list all three from there.
        for (; !rs.Eof(); rs.MoveNext()) ids << rs.Texto(QStringLiteral("ID"));
        ventana.rs = &rs;
        ventana.Carga();
    }
    void Marca(int fila, bool marca) { ventana.Lvw->topLevelItem(fila)->setCheckState(0, marca ? Qt::Checked : Qt::Unchecked); }
    // Declared before ventana, which keeps a pointer to it: members are destroyed in reverse
    // order, so the window goes first.
    Recordset rs;
    QStringList ids;
    FrmTareasOT ventana;
};

TEST_F(TareasOT, AbreConTodasMarcadasYSusColumnas) {
    EXPECT_EQ(ventana.windowTitle(), "Tareas OT");
    EXPECT_EQ(ventana.lblTitulo->text(), "OT Nro: 000100000321X");
    ASSERT_EQ(ventana.Lvw->topLevelItemCount(), 3);
    const QTreeWidgetItem* h = ventana.Lvw->headerItem();
    EXPECT_EQ(h->text(1), "ID");
    EXPECT_EQ(h->text(2), "IdTarea");
    EXPECT_EQ(h->text(3), QString::fromUtf8("Descripción"));
    EXPECT_EQ(h->text(4), "Tiempo");
    EXPECT_EQ(h->text(5), "Importe");
    EXPECT_TRUE(ventana.Lvw->isColumnHidden(1));
    const QTreeWidgetItem* f = ventana.Lvw->topLevelItem(1);
    // The row's key is "A" followed by the ID, kept as data on column 0; the ID column itself is
    // hidden.
    EXPECT_EQ(f->data(0, Qt::UserRole).toString(), "A" + ids[1]);
    EXPECT_EQ(f->text(2), "11");
    EXPECT_EQ(f->text(3), "Filtro O'Brien; --");
    // The 1.5 hours inserted are shown with a decimal comma.
    EXPECT_EQ(f->text(4), "1,5");
    EXPECT_EQ(f->text(5), "300");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ventana.Lvw->topLevelItem(i)->checkState(0), Qt::Checked);
    ventana.show();
    QApplication::processEvents();
    Captura(ventana, QStringLiteral("FrmTareasOT"));
}

TEST_F(TareasOT, OKArmaLaCondicionConLasMarcadas) {
    struct Caso {
        const char* nombre;
        std::function<void()> antes;
        QString Whr;
    };
    const Caso casos[] = {
        {"all", [] {}, " and ( id = " + ids[0] + " or  id = " + ids[1] + " or  id = " + ids[2] + ") "},
        {"one", [this] { ventana.cmdNada->click(); Marca(2, true); }, " and ( id = " + ids[2] + ") "},
        {"first and last", [this] { Marca(1, false); }, " and ( id = " + ids[0] + " or  id = " + ids[2] + ") "},
        {"none", [this] { ventana.cmdNada->click(); }, QString()},
        {"untick then tick all", [this] { ventana.cmdNada->click(); ventana.cmdTodo->click(); },
         " and ( id = " + ids[0] + " or  id = " + ids[1] + " or  id = " + ids[2] + ") "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // All cases share one window, so each starts from every row ticked.
        ventana.cmdTodo->click();
        c.antes();
        ventana.cmdOK->click();
        // Compared to the exact spacing, two blanks after "or" included. "none" runs after cases
        // that filled Whr, so OK must empty it and not just leave it alone.
        EXPECT_EQ(ventana.Whr, c.Whr);
        EXPECT_EQ(ventana.result(), QDialog::Accepted);
    }
}

TEST_F(TareasOT, LaCajaDeCierreDejaLaCondicionVacia) {
    ventana.show();
    QApplication::processEvents();
    ventana.close();
    // The three rows are still ticked here: ticks alone don't fill Whr, only OK does.
    EXPECT_TRUE(ventana.Whr.isEmpty());
    EXPECT_EQ(ventana.result(), QDialog::Rejected);
}

TEST_F(TareasOT, SinFilasNoListaNada) {
    FrmTareasOT vacia;
    Recordset nada;
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTETAREAS WHERE TC='OT' AND IDCOMPROBANTE='nada'");
    gDB().AbrirRecordset(sql, nada, nullptr, 0, 1);
    vacia.rs = &nada;
    vacia.Carga();
    EXPECT_EQ(vacia.Lvw->topLevelItemCount(), 0);
    // Without a row there is no number to show, and no blank is left after the colon.
    EXPECT_EQ(vacia.lblTitulo->text(), "OT Nro:");
    vacia.cmdOK->click();
    EXPECT_TRUE(vacia.Whr.isEmpty());
}

}  // namespace
