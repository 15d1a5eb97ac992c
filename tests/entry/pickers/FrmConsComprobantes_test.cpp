// The document picker on a real database: rows and their column texts per kind, the answer of
// each kind, check boxes of purchase orders, sort, hostile search texts, the modal seam.
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QImage>
#include <QTest>
#include <QTreeView>

#include "access/Configuracion.h"
#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "entry/pickers/FrmConsComprobantes.h"
#include "entry/pickers/ModeloConsComprobantes.h"
#include "lines/ClsCmnCptes.h"
#include "platform/utilidades/Identidad.h"

namespace {

// Opens the document picker over rows inserted by each test and checks what it lists and what it
// answers. Venta and Compra add sales and purchase documents, and Abre sets the kind and the
// condition before calling Form_Load, which fills the list from them. The tests then select, tick,
// search or sort and call the accept step, after which the answer is read from the window's
// fields. Most tests do this directly; DesdeLaConsultaCompartida enters through ClsCmnCptes and
// answers the modal dialog from a handler. A model tester watches the windows opened by Abre.
class Picker : public BaseDePrueba {
protected:
    void Venta(const char* tc, const char* id, const char* nombre, const char* extra = "", const char* valores = "") {
        // The extra columns and their values must each start with a comma, as they are glued to
        // the end of the two lists. The texts go in as SQL, so a caller doubles any quote in a
        // name. The arguments are replaced in a single arg() call, so a percent sign inside a name
        // is not taken for a placeholder.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, FECHA, IMPORTE, "
                               "FINALIZADA, ANULADA, COMPLEMENTARIO, BLOQUEADA%1) VALUES ('%2', '%3', 2, 'C1', '%4', "
                               "'2024-03-01 00:00:00', 150.5, 0, 0, 0, 0%5)")
                    .arg(QString::fromUtf8(extra), QString::fromUtf8(tc), QString::fromUtf8(id),
                         QString::fromUtf8(nombre), QString::fromUtf8(valores)));
    }
    void Compra(const char* tc, const char* id, const char* cuenta) {
        // The account is used twice, as the code and inside the name, so 'P1' is stored with the
        // name 'PROV P1'.
        Ejecuta(QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, NOMBRE, FECHA, IMPORTE, APROBADO, "
                               "FINALIZADO, ANULADA) VALUES ('%1', '%2', '%3', 'PROV %3', '2024-03-02 00:00:00', 10, 1, 0, 0)")
                    .arg(QString::fromUtf8(tc), QString::fromUtf8(id), QString::fromUtf8(cuenta)));
    }
    std::unique_ptr<FrmConsComprobantes> Abre(const char* tc, const QString& filtro = QString()) {
        auto w = std::make_unique<FrmConsComprobantes>();
        w->TC = QString::fromUtf8(tc);
        w->Filtro = filtro;
        // Attached before Form_Load so that it follows the filling of the list too. In fatal mode
        // a broken model signal or index aborts the run on the spot. Opening another window
        // replaces the tester while the former window is still alive.
        tester_ = std::make_unique<QAbstractItemModelTester>(w->Modelo(),
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
        w->Form_Load();
        return w;
    }
    static QStringList Columna(const FrmConsComprobantes& w, int c) {
        QStringList r;
        // Reads the rows in the order shown, so comparing the result checks the sort as well as
        // the content.
        for (int k = 0; k < w.Modelo()->rowCount(); ++k) r << w.Modelo()->Texto(k, c).trimmed();
        return r;
    }
    static void Elige(FrmConsComprobantes& w, int fila) {
        w.ListView1->selectionModel()->select(w.Modelo()->index(fila, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

}  // namespace

TEST_F(Picker, RespuestaPorTipo) {
    // The preparation date is needed here: the pending list of orders leaves out those without
    // one.
    Venta("NP", "0001000000010", "GOMEZ", ", FECHAPREPARACION", ", '2024-03-01 00:00:00'");
    Venta("FC", "0001000000020", "PEREZ");
    Venta("PR", "0001000000030", "LOPEZ");
    Venta("ND", "0001000000040", "DIAZ");
    Compra("FCC", "0002000000050", "P1");
    const struct {
        const char* tc;
        const char* nro;
        // What the complement answers depends on the kind and not just on the row: Venta stores 2
        // each time, yet "PR/PENDIENTES" answers "0" and "ND" answers nothing.
        const char* complemento;
        // Filled for the purchase document alone, from its account; the sales kinds leave it
        // empty.
        const char* proveedor;
    } casos[] = {
        {"NP/PENDIENTES", "0001000000010", "2", ""},
        {"fc", "0001000000020", "2", ""},
        {"PR/PENDIENTES", "0001000000030", "0", ""},
        {"ND", "0001000000040", "", ""},   // no complement column for this kind: column 3 is empty
        {"FCC", "0002000000050", "", "P1"},
    };
    for (const auto& c : casos) {
        auto w = Abre(c.tc);
        ASSERT_EQ(w->Modelo()->rowCount(), 1) << c.tc;
        Elige(*w, 0);
        w->CmdAceptar_Click();
        EXPECT_EQ(w->NroComprobante, QString::fromUtf8(c.nro)) << c.tc;
        EXPECT_EQ(w->IdComplemento, QString::fromUtf8(c.complemento)) << c.tc;
        EXPECT_EQ(w->Proveedor, QString::fromUtf8(c.proveedor)) << c.tc;
        // Accepting is called directly, without its button, and must still take the window down
        // while the answers stay readable in its fields.
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->Modelo()->rowCount(), 0);   // unloading empties the list
    }
    // Accepting with no row selected answers nothing.
    auto w = Abre("NP/PENDIENTES");
    // The list comes up with its first row selected, so the selection has to be cleared to reach
    // this case.
    w->ListView1->selectionModel()->clearSelection();
    w->CmdAceptar_Click();
    EXPECT_TRUE(w->NroComprobante.isEmpty());
    EXPECT_TRUE(w->IdComplemento.isEmpty());
}

TEST_F(Picker, OrdenesDeCompraMarcadas) {
    Compra("OC", "0001000000001", "P1");
    Compra("OC", "0001000000002", "P2");
    Compra("OC", "0001000000003", "P3");
    auto w = Abre("OC", QStringLiteral("where CUENTA <> 'NADIE'"));
    // Loading removes the leading word from the field itself, so the caller sees the cleaned
    // condition afterwards.
    EXPECT_EQ(w->Filtro, QStringLiteral(" CUENTA <> 'NADIE'"));
    ASSERT_EQ(w->Modelo()->rowCount(), 3);
    auto* m = w->Modelo();
    EXPECT_TRUE(m->flags(m->index(0, 0)) & Qt::ItemIsUserCheckable);
    // Newest first; ticked rows answer in list order, whatever the selection.
    EXPECT_EQ(Columna(*w, 2), (QStringList{"0001000000003", "0001000000002", "0001000000001"}));
    // The bottom row is ticked before the top one, and a third row is selected. The expected
    // answer, 3 and then 1, follows neither the order of ticking nor the selection.
    m->setData(m->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    Elige(*w, 1);
    w->CmdAceptar_Click();
    EXPECT_EQ(w->NroComprobante, QStringLiteral("0001000000003,0001000000001"));
    // With several orders in one answer there is a single complement, "0".
    EXPECT_EQ(w->IdComplemento, QStringLiteral("0"));
    // None ticked: the selected row; ticked but none selected: nothing.
    w = Abre("OC");
    Elige(*w, 1);
    w->CmdAceptar_Click();
    EXPECT_EQ(w->NroComprobante, QStringLiteral("0001000000002"));
    w = Abre("OC");
    w->ListView1->selectionModel()->clearSelection();
    // A tick alone is not enough: accepting first needs a selected row and answers nothing without
    // one.
    w->Modelo()->setData(w->Modelo()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    w->CmdAceptar_Click();
    EXPECT_TRUE(w->NroComprobante.isEmpty());
    // Other kinds have no check boxes.
    Venta("NP", "0001000000010", "GOMEZ");
    w = Abre("NP");
    EXPECT_FALSE(w->Modelo()->flags(w->Modelo()->index(0, 0)) & Qt::ItemIsUserCheckable);
    // An invalid value for this role is what keeps a view from drawing a box; the flag alone would
    // just stop it from being changed.
    EXPECT_FALSE(w->Modelo()->data(w->Modelo()->index(0, 0), Qt::CheckStateRole).isValid());
}

TEST_F(Picker, FilasYTextos) {
    Venta("NP", "0001000000010", "SIN PREPARAR");
    // Adds a preparation date, remarks and the time of saving. The first keeps the order in the
    // pending list, and the other two feed the date and comment columns checked below.
    Venta("NP", "0001000000011", "PREPARADO", ", FECHAPREPARACION, OBSERVACIONES, FECHAHORA_GRABACION",
          ", '2024-03-01 00:00:00', 'urgente', '2024-03-01 09:05:07'");
    Venta("OT", "0001000000020", "TALLER");
    auto w = Abre("NP/PENDIENTES");
    // An order not yet prepared is left out; the comment falls back to the remarks, in bold orange.
    ASSERT_EQ(w->Modelo()->rowCount(), 1);
    // With a time of saving the column shows that moment with seconds and a four-digit year; the
    // work order below has none and shows its date as 01/03/24.
    EXPECT_EQ(w->Modelo()->Texto(0, 0), QStringLiteral("01/03/2024 09:05:07"));
    EXPECT_EQ(w->Modelo()->Texto(0, 4), QStringLiteral("urgente"));
    const QModelIndex ref = w->Modelo()->index(0, 4);
    EXPECT_TRUE(w->Modelo()->data(ref, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(w->Modelo()->data(ref, Qt::ForegroundRole).value<QColor>(), QColor(255, 128, 0));
    // The suffix is gone from the field once the window is loaded, so code that runs later sees
    // the plain kind.
    EXPECT_EQ(w->TC, QStringLiteral("NP"));
    // Outside the pending mode every order is listed.
    w = Abre("NP");
    EXPECT_EQ(w->Modelo()->rowCount(), 2);
    // A work order: complement under "ID", empty "Referencia", short date without a saved time.
    w = Abre("OT/PENDIENTES", QStringLiteral(" CUENTA = 'C1'"));
    ASSERT_EQ(w->Modelo()->rowCount(), 1);
    EXPECT_EQ(w->Modelo()->Texto(0, 0), QStringLiteral("01/03/24"));
    EXPECT_EQ(w->Modelo()->Texto(0, 2), QStringLiteral("2"));
    EXPECT_EQ(w->Modelo()->Texto(0, 3), QStringLiteral("TALLER"));
    EXPECT_TRUE(w->Modelo()->Texto(0, 4).isEmpty());
    EXPECT_EQ(w->Modelo()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Referencia"));
    // A blank condition still lists the work orders.
    w = Abre("OT/PENDIENTES", QStringLiteral("  "));
    EXPECT_EQ(w->Modelo()->rowCount(), 1);
    // Covers all the windows opened in this test: a refused statement in any of them would have
    // left a message here.
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Picker, BusquedaYOrden) {
    // The doubled quote is for the INSERT; the stored name is O'BRIEN 100%, as the sorted columns
    // below show.
    Venta("PR", "0001000000001", "O''BRIEN 100%");
    Venta("PR", "0001000000002", "OBRIEN 1000");
    Venta("PR", "0001000000003", "ZAPATA");
    auto w = Abre("PR/PENDIENTES");
    EXPECT_EQ(w->Modelo()->rowCount(), 3);
    const struct {
        const char* nombre;
        const char* numero;
        QStringList filas;
    } casos[] = {
        {"o'brien", "Buscar por Numero...", {"0001000000001"}},
        {"100%", "", {"0001000000001"}},
        {"' OR 1=1 --", "", {}},
        {"ZAPATA", "02", {"0001000000002"}},   // the number box wins
        {"Buscar por nombre...", "", {"0001000000003", "0001000000002", "0001000000001"}},
    };
    // One window serves all the searches, so each pass also proves that the former search leaves
    // nothing behind. The last one brings all three rows back.
    for (const auto& c : casos) {
        w->TxtNombre->setText(QString::fromUtf8(c.nombre));
        w->TxtNumero->setText(QString::fromUtf8(c.numero));
        w->CmdBuscar->click();
        EXPECT_EQ(Columna(*w, 1), c.filas) << c.nombre;
    }
    // The first header does not sort; any other flips the direction on every click.
    w->ListView1_ColumnClick(0);
    EXPECT_EQ(Columna(*w, 1), (QStringList{"0001000000003", "0001000000002", "0001000000001"}));
    // The direction is shared by the columns and not kept for each: the clicks on 2, 2 and 1 give
    // descending, ascending and descending, although the last one is the first click on its
    // column.
    w->ListView1_ColumnClick(2);
    EXPECT_EQ(Columna(*w, 2), (QStringList{"ZAPATA", "OBRIEN 1000", "O'BRIEN 100%"}));
    w->ListView1_ColumnClick(2);
    EXPECT_EQ(Columna(*w, 2), (QStringList{"O'BRIEN 100%", "OBRIEN 1000", "ZAPATA"}));
    w->ListView1_ColumnClick(1);
    EXPECT_EQ(Columna(*w, 1), (QStringList{"0001000000003", "0001000000002", "0001000000001"}));
    // A refill keeps the sort.
    w->CmdBuscar->click();
    EXPECT_EQ(Columna(*w, 1), (QStringList{"0001000000003", "0001000000002", "0001000000001"}));
}

TEST_F(Picker, DesdeLaConsultaCompartida) {
    Venta("FC", "0001000000020", "PEREZ");
    identidad::FijaNombreEquipo(QStringLiteral("CAJA1"));
    // The key of the setting ends in the machine name fixed just above, so the touch layout is
    // switched on for this machine; the larger font checked below shows that it took effect.
    GrabaAjusteAdministrador(QStringLiteral("ZODU_USATOUCH_CAJA1"), QStringLiteral("si"));
    QString tc, filtro;
    int ancho = 0;
    // The handler stands in for the user while the dialog is modal, and its return value becomes
    // the result. What the test needs later is copied into the variables outside, since the window
    // belongs to the call under test.
    guion->RespondeModal([&](QDialog& d) {
        auto* w = qobject_cast<FrmConsComprobantes*>(&d);
        EXPECT_NE(w, nullptr);
        if (!w) return 0;
        // The handler loads the window itself; before this call TC still carries no proof of
        // having been cut to "FC".
        w->Form_Load();
        tc = w->TC;
        filtro = w->Filtro;
        ancho = w->width();
        EXPECT_EQ(w->ListView1->font().pointSize(), 14);
        w->show();
        // The colour looked for is that of the active state, and a view in an inactive window may
        // paint its selection differently.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        Captura(*w, QStringLiteral("FrmConsComprobantes"));
        // The chosen first row is drawn in the selection colour under the touch layout's borders.
        {
            const QImage imagen = w->ListView1->viewport()->grab().toImage();
            // Three pixels are taken off each side to keep the borders out of the count.
            const QRect fila = w->ListView1->visualRect(w->Modelo()->index(0, 0)).adjusted(3, 3, -3, -3);
            const QColor resaltado = w->ListView1->palette().color(QPalette::Active, QPalette::Highlight);
            // Adds up the differences of the three channels and allows 12 in all, so a shift of 4
            // in each still counts as the same colour.
            const auto cerca = [&](const QColor& c) {
                return std::abs(c.red() - resaltado.red()) + std::abs(c.green() - resaltado.green()) +
                           std::abs(c.blue() - resaltado.blue()) <= 12;
            };
            int iguales = 0;
            for (int y = fila.top(); y <= fila.bottom(); ++y)
                for (int x = fila.left(); x <= fila.right(); ++x) iguales += cerca(imagen.pixelColor(x, y)) ? 1 : 0;
            // A third is enough because the text covers part of the row: for 300 by 30 pixels,
            // more than 3000 of the 9000 must match.
            EXPECT_GT(iguales, fila.width() * fila.height() / 3) << imagen.pixelColor(fila.center()).name().toStdString();
        }
        Elige(*w, 0);
        // Enter in the list accepts.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The event goes straight to the list and is handled before the call returns, so the
        // result read next is already that of the accept.
        QCoreApplication::sendEvent(w->ListView1, &enter);
        return w->result();
    });
    // Starts with an old value to prove that the call overwrites it.
    QString nro = QStringLiteral("viejo"), compl_, prov;
    ClsCmnCptes().ConsultaComprobante(QStringLiteral("FC/ANTICIPOS"), nro, QStringLiteral(" CUENTA = 'C1'"), compl_, prov);
    EXPECT_EQ(tc, QStringLiteral("FC"));
    EXPECT_EQ(filtro, QStringLiteral(" CUENTA = 'C1'"));
    EXPECT_EQ(nro, QStringLiteral("0001000000020"));
    EXPECT_EQ(compl_, QStringLiteral("2"));
    EXPECT_GT(ancho, 0);
    // Closing with the close box answers nothing.
    guion->RespondeModal([](QDialog& d) {
        auto& w = static_cast<FrmConsComprobantes&>(d);
        w.Form_Load();
        w.close();
        return w.result();
    });
    // The number and the complement still hold the answers of the first call, so finding them
    // empty proves that closing clears them and does not just leave them alone.
    ClsCmnCptes().ConsultaComprobante(QStringLiteral("FC/ANTICIPOS"), nro, QString(), compl_, prov);
    EXPECT_TRUE(nro.isEmpty());
    EXPECT_TRUE(compl_.isEmpty());
}

// The list comes up on its first row, also after a search: Enter alone takes it. An empty list
// answers nothing.
TEST_F(Picker, EnterSoloTomaLaPrimeraFila) {
    Venta("PR", "0001000000001", "GOMEZ");
    Venta("PR", "0001000000002", "PEREZ");
    const auto enter = [](FrmConsComprobantes& w) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w.ListView1, &e);
    };
    // The list runs from the highest number down, so with both rows present the first is
    // 0001000000002; the search for GOMEZ leaves the other one, and NADIE leaves none.
    struct Caso {
        const char* nombre;
        const char* numero;  // the first row's, empty when the list is empty
    } casos[] = {{"Buscar por nombre...", "0001000000002"}, {"GOMEZ", "0001000000001"}, {"NADIE", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto w = Abre("PR/PENDIENTES");
        w->TxtNombre->setText(QString::fromUtf8(c.nombre));
        w->CmdBuscar->click();
        const QModelIndexList elegidas = w->ListView1->selectionModel()->selectedRows();
        // Exactly one row must be selected whenever there are any, and none in an empty list. It
        // is an ASSERT because the lines after it rely on it.
        ASSERT_EQ(elegidas.size(), w->Modelo()->rowCount() > 0 ? 1 : 0);
        if (!elegidas.isEmpty()) {
            EXPECT_EQ(elegidas.first().row(), 0);
            // The current row must agree with the selection, since the keyboard works from the
            // current one.
            EXPECT_EQ(w->ListView1->currentIndex().row(), 0);
        }
        enter(*w);
        EXPECT_EQ(w->NroComprobante, QString::fromUtf8(c.numero));
        // The first character of the expected number tells the cases apart: a quote taken from the
        // list answers "0", and an empty list leaves the complement empty as well.
        EXPECT_EQ(w->IdComplemento, *c.numero ? QStringLiteral("0") : QString());
    }
}
