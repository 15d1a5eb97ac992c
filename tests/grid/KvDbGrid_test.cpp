// The paged grid over a small table of the test database, offscreen.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QLayout>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>
#include <map>

#include "platform/controles/Controles.h"
#include "common/Captura.h"
#include "common/LectorLibro.h"
#include "routines/Lanzador.h"
#include <QDir>
#include <QFile>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "grid/FrmCampos.h"
#include "grid/KvDbGrid.h"
#include <QListWidget>
#include "platform/utilidades/Identidad.h"

namespace {

// Drives the paged grid through its public handlers and compares cells, labels, colours and stored
// settings with values worked out from a small known table. SetUp fills GRILLA with 46 rows and
// puts a model tester on the grid; Carga sets the statement and the page size and then loads the
// first page. The derived fixtures add an event log, exports to a workbook, the demo data and
// sorts with ties and NULLs. Options such as totals are set before Carga, since the load is what
// applies them. Message boxes and modal dialogs are answered by the script in guion.
class Grilla : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        Ejecuta("CREATE TABLE GRILLA (ID INTEGER PRIMARY KEY, CODIGO VARCHAR(10), FECHA TIMESTAMP, IMPORTE DECIMAL(14,2), "
                "NOTAS TEXT)");
        // The values follow from i, so expected cells can be worked out: row 1 is C01, 02/03/2024
        // and 1.50; row 28 goes back to day 01. With the quoted row added below there are 46 rows,
        // which at 20 a page make pages of 20, 20 and 6.
        for (int i = 1; i <= 45; ++i)
            Ejecuta(QString("INSERT INTO GRILLA VALUES (%1, 'C%2', '2024-03-%3 00:00:00', %4, 'nota')")
                        .arg(i)
                        .arg(i, 2, 10, QChar('0'))
                        .arg(1 + i % 28, 2, 10, QChar('0'))
                        .arg(i * 1.5));
        Ejecuta("INSERT INTO GRILLA VALUES (46, 'O''Brien', '2024-04-01 00:00:00', 1, NULL)");
        // The test's own tables are set up by the administrator; the grid on the desk only reads them.
        DaLecturaACajeros("GRILLA");
        g = std::make_unique<KvDbGrid>();
        g->resize(900, 500);
        // Fatal mode aborts the run as soon as the model breaks the rules of Qt's item models, so
        // each test also checks the model without saying so.
        tester = std::make_unique<QAbstractItemModelTester>(g->MsFlexGrid->Modelo(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override {
        // The tester watches the grid's model, so it goes before the grid that owns that model.
        tester.reset();
        g.reset();
        BaseDePrueba::TearDown();
    }
    // Can be called again on the same grid with another statement; several tests do so to show
    // that the grid recovers from an empty or refused one.
    void Carga(const QString& sql, int tam = 20) {
        g->setSql(sql);
        g->setPageSize(tam);
        g->LoadKvDBGrid();
    }
    QString Celda(int f, int c) const { return g->MsFlexGrid->TextMatrix(f, c); }
    QStringList Paginas() const {
        QStringList r;
        for (int i = 0; i < g->cboPagSelect->count(); ++i) r << g->cboPagSelect->itemText(i);
        return r;
    }
    // A title the grid does not show gives the number of columns, one past the last valid index;
    // the first-page test uses that to prove NOTAS is absent.
    int Col(const QString& titulo) const { return g->IndexColGrid(titulo); }
    std::unique_ptr<KvDbGrid> g;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

const QString kSql = "SELECT ID, CODIGO, FECHA, IMPORTE, NOTAS FROM GRILLA";

TEST_F(Grilla, PrimeraPaginaColumnasYOrdinales) {
    Carga(kSql);
    EXPECT_EQ(Paginas(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(g->lblPaginas->text(), " Página 1 de 3");
    EXPECT_EQ(g->TotalRegistros(), 46);
    // Row 0 holds the captions, so a page of 20 records has 21 rows. TotalRegistros counts the
    // whole query, 46, while the label further down counts the rows of the page shown.
    EXPECT_EQ(g->MsFlexGrid->Rows(), 21);
    // The long text is left out; the date comes as text of style 103.
    EXPECT_EQ(Col("NOTAS"), g->MsFlexGrid->Cols());
    EXPECT_EQ(Celda(1, Col("CODIGO")), "C01");
    EXPECT_EQ(Celda(1, Col("FECHA")), "02/03/2024");
    EXPECT_EQ(Celda(1, 0), "1");
    EXPECT_EQ(Celda(20, 0), "20");
    EXPECT_EQ(g->LblTotalReg->text(), "Total Reg: 20");
    EXPECT_TRUE(g->isEnabled());
    EXPECT_EQ(g->CboFiltroCampo->itemText(0), "Todos");
}

TEST_F(Grilla, PaginasPorBotonesComboYBordes) {
    Carga(kSql);
    int avisos = 0, paginaAvisada = 0;
    // The page number arrives by reference, so a handler may change it; this one just counts and
    // remembers.
    QObject::connect(g.get(), &KvDbGrid::PaginaCargada, [&](int& p) {
        ++avisos;
        paginaAvisada = p;
    });
    g->cmdSiguiente_Click();  // a seek from the last key shown
    EXPECT_EQ(Celda(1, 0), "21");
    EXPECT_EQ(Celda(1, Col("CODIGO")), "C21");
    const QString porBusqueda = Celda(20, Col("CODIGO"));
    g->cmdUltimo_Click();
    EXPECT_EQ(g->lblPaginas->text(), " Página 3 de 3");
    // The last page holds 46 - 40 = 6 records, and with the captions 7 rows.
    EXPECT_EQ(g->MsFlexGrid->Rows(), 7);
    EXPECT_EQ(Celda(6, Col("CODIGO")), "O'Brien");
    EXPECT_EQ(g->cboPagSelect->currentText(), "3");
    g->cmdSiguiente_Click();  // nothing past the last page
    EXPECT_EQ(g->PaginaActual(), 3);
    g->cmdAnterior_Click();  // a seek back from the first key shown
    // Going back must show the same rows as going forward did: page 2 begins with C21 and ends
    // with the code kept in porBusqueda.
    EXPECT_EQ(Celda(20, Col("CODIGO")), porBusqueda);
    EXPECT_EQ(Celda(1, Col("CODIGO")), "C21");
    g->cboPagSelect->setCurrentIndex(0);
    g->cboPagSelect_Click();  // by offset
    EXPECT_EQ(Celda(1, Col("CODIGO")), "C01");
    g->cmdPrimero_Click();
    // Six button and combo actions have run but four notices are expected, because an action that
    // turns no page, like the next pressed on page 3, announces nothing.
    EXPECT_EQ(avisos, 4);
    EXPECT_EQ(paginaAvisada, 1);
    // A page past the last is not clamped to page 3; the request leaves the grid where it was.
    g->CargarPagina(9);
    EXPECT_EQ(g->PaginaActual(), 1);
}

TEST_F(Grilla, TamanosTecleados) {
    Carga(kSql);
    struct Caso {
        QString texto;
        int tam;
        bool aviso;
        int paginas;
    };
    // Sizes are held between 1 and 2000, and text that is no number counts as 1; each correction
    // shows one notice. The pages are 46 divided by the size, rounded up: 15 gives 4, and 45 gives
    // 2, the second with a single row.
    for (const Caso& c : {Caso{"0", 1, true, 46}, Caso{"3000", 2000, true, 1}, Caso{"abc", 1, true, 46}, Caso{"15", 15, false, 4},
                          Caso{"45", 45, false, 2}}) {
        // The script keeps adding up the boxes shown, so each case measures its own from the count
        // before it.
        const int antes = guion->mostrados().size();
        g->CboRegistros->setEditText(c.texto);
        g->CboRegistros_Enter();
        EXPECT_EQ(g->PageSize(), c.tam) << c.texto.toStdString();
        EXPECT_EQ(guion->mostrados().size() - antes, c.aviso ? 1 : 0) << c.texto.toStdString();
        EXPECT_EQ(g->cboPagSelect->count(), c.paginas) << c.texto.toStdString();
    }
    ASSERT_FALSE(guion->mostrados().isEmpty());
    EXPECT_EQ(guion->mostrados().first().titulo, "Aviso al Usuario");
}

TEST_F(Grilla, OrdenDescendenteYColorDeCabecera) {
    Carga(kSql);
    // The sort buttons act on the grid's current column, so it is chosen before each click;
    // choosing it again below keeps the test from relying on where the reload left it.
    g->MsFlexGrid->setCol(Col("CODIGO"));
    g->ImgOrdenDesc_Click();
    // O'Brien sorts after C01 to C45, so descending order brings it from the last page to the
    // first row.
    EXPECT_EQ(Celda(1, Col("CODIGO")), "O'Brien");
    EXPECT_EQ(g->MsFlexGrid->Modelo()->Color(0, Col("CODIGO")), QColor(238, 214, 238));
    EXPECT_TRUE(g->OrderBy().contains("[CODIGO] Desc"));
    g->MsFlexGrid->setCol(Col("CODIGO"));
    g->ImgOrdenAsc_Click();
    EXPECT_EQ(Celda(1, Col("CODIGO")), "C01");
    // The third button removes the sort altogether, leaving an empty ORDER BY text.
    g->ImgOrdenN_Click();
    EXPECT_EQ(g->OrderBy(), "");
}

TEST_F(Grilla, BuscarEnLaConsultaEnLaPaginaYFechas) {
    Carga(kSql);
    // A quote in the text is searched for, not a way out of the literal.
    g->CboFiltroCampo->setCurrentText("CODIGO");
    g->txtBuscar->setText("O'Bri");
    g->BuscarTexto();
    EXPECT_EQ(g->TotalRegistros(), 1);
    EXPECT_EQ(Celda(1, Col("CODIGO")), "O'Brien");
    // After a search that ran, the box shows its marker again. The refused date search below keeps
    // the typed text instead, so the user can correct it.
    EXPECT_EQ(g->txtBuscar->text(), KvDbGrid::kMarcaBuscar);
    // Actualizar drops the filter; without it the next search would start from the one row left.
    g->Actualizar();
    EXPECT_EQ(g->TotalRegistros(), 46);
    // "Todos" narrows on every column.
    g->CboFiltroCampo->setCurrentIndex(0);
    g->txtBuscar->setText("C4");
    g->BuscarTexto();
    // "C4" is found in C40 to C45, six rows. C04 does not match, as its letters are "C0" and then
    // 4.
    EXPECT_EQ(g->TotalRegistros(), 6);
    g->Actualizar();
    // A date field takes only a date.
    g->CboFiltroCampo->setCurrentText("FECHA");
    g->txtBuscar->setText("zzz");
    const int antes = guion->mostrados().size();
    g->BuscarTexto();
    ASSERT_EQ(guion->mostrados().size(), antes + 1);
    EXPECT_EQ(guion->mostrados().last().texto, "Debe Ingresar un Formato de Fecha Válido.");
    EXPECT_EQ(g->txtBuscar->text(), "zzz");
    // In the page: cells painted, nothing asked of the database.
    g->setFind(1);
    g->CboFiltroCampo->setCurrentText("CODIGO");
    g->txtBuscar->setText("c1");
    g->BuscarTexto();
    EXPECT_EQ(g->MsFlexGrid->Modelo()->Color(10, Col("CODIGO")), QColor(192, 232, 232));
    EXPECT_FALSE(g->MsFlexGrid->Modelo()->Color(2, Col("CODIGO")).isValid());
    EXPECT_EQ(g->TotalRegistros(), 46);
}

TEST_F(Grilla, ResultadoVacioYSentenciaRechazada) {
    Carga(kSql + " WHERE ID > 1000");
    // An empty result keeps one blank row under the captions, and the label counts that row, hence
    // "Total Reg: 1" for no records. The captions still come from the statement's columns.
    EXPECT_EQ(g->MsFlexGrid->Rows(), 2);
    EXPECT_EQ(g->LblTotalReg->text(), "Total Reg: 1");
    EXPECT_EQ(g->lblPaginas->text(), " Página 1 de 1");
    EXPECT_EQ(Celda(0, 2), "CODIGO");
    // A statement the server refuses: the data layer says so; the control still works.
    guion->Responde(dlg::vbIgnore).Responde(dlg::vbIgnore).Responde(dlg::vbIgnore).Responde(dlg::vbIgnore);
    Carga("SELECT ID, NADA FROM GRILLA");
    EXPECT_FALSE(guion->mostrados().isEmpty());
    Carga(kSql);
    EXPECT_EQ(g->TotalRegistros(), 46);
}

TEST_F(Grilla, ClaveQueLaTablaNoTieneMuestraTodoSinPaginar) {
    guion->Responde(dlg::vbIgnore).Responde(dlg::vbIgnore);
    // Paging needs the key. With a key the table lacks, the grid shows everything at once: 46
    // records and the captions, 47 rows, although the page size is 20.
    g->setPrimaryKey("NOEXISTE");
    Carga("SELECT ID, CODIGO FROM GRILLA");
    EXPECT_EQ(g->MsFlexGrid->Rows(), 47);
    EXPECT_EQ(Celda(46, 0), "46");
}

TEST_F(Grilla, TotalesDePaginaYTotalFinal) {
    // The list tolerates spaces around its commas, and NADA matches no column, so it must add
    // nothing anywhere.
    g->pCamposTotalizar = "IMPORTE , NADA";
    g->gTotalFinal = true;
    g->gCamposSum = "IMPORTE";
    g->gColumnaTotalF = "IMPORTE";
    Carga(kSql, 10);
    const int c = Col("IMPORTE");
    // Ten rows, the page totals, the final total.
    EXPECT_EQ(g->MsFlexGrid->Rows(), 13);
    EXPECT_EQ(Celda(1, c), QString("1,50").rightJustified(15));
    // The first ten amounts are 1.5 times 1 to 10, so 1.5 x 55 = 82.50.
    EXPECT_EQ(Celda(11, c), QString("82,50").rightJustified(15));
    EXPECT_EQ(g->MsFlexGrid->Modelo()->Color(11, c), QColor(255, 255, 0));
    // The final total is worked out from the page shown and not from the whole table, which would
    // give 1553.50. It is written without the padding to 15 places that the page total has, and
    // its caption goes in the column to its left.
    EXPECT_EQ(Celda(12, c), "82,50");
    EXPECT_EQ(Celda(12, c - 1), "Saldo");
    EXPECT_EQ(g->LblTotalReg->text(), "Total Reg: 12");
    // Column 0 is never written by an entry that matches no caption.
    EXPECT_EQ(Celda(11, 0), "");
}

TEST_F(Grilla, TotalFinalPorOperador) {
    Ejecuta("CREATE TABLE SALDOS (ID INTEGER PRIMARY KEY, DEBE DECIMAL(14,2), HABER DECIMAL(14,2))");
    Ejecuta("INSERT INTO SALDOS VALUES (1, 100, 30)");
    Ejecuta("INSERT INTO SALDOS VALUES (2, 50, 20)");
    DaLecturaACajeros("SALDOS");
    // The column totals are DEBE 150 and HABER 50. DEBE is the left operand although gCamposSum
    // names HABER first: 150 - 50 = 100 and 150 / 50 = 3. An operator the grid does not know
    // leaves 150, the total of DEBE alone.
    const std::tuple<QString, QString> casos[] = {{"-", "100,00"}, {"+", "200,00"}, {"*", "7500,00"}, {"/", "3,00"}, {"?", "150,00"}};
    for (const auto& [op, esperado] : casos) {
        // Each operator gets a new grid, so no option or total carries over from the one before.
        // The tester made in SetUp watched the first grid's model and does not cover these.
        g = std::make_unique<KvDbGrid>();
        g->pCamposTotalizar = "DEBE,HABER";
        g->gTotalFinal = true;
        g->gCamposSum = "HABER,DEBE";
        g->gOperacion = op;
        g->gColumnaTotalF = "HABER";
        Carga("SELECT ID, DEBE, HABER FROM SALDOS");
        // The final total is the last row, after the two records and the page totals.
        const int fila = g->MsFlexGrid->Rows() - 1;
        EXPECT_EQ(Celda(fila, Col("HABER")).trimmed(), esperado) << op.toStdString();
    }
}

TEST_F(Grilla, ColumnasElegidasPorProgramaUsuarioYNombre) {
    // The saved columns are filed under program and user, and the user is read from this command
    // line. It is put back to empty at the end so that later tests do not run as this user.
    identidad::FijaLineaComando("; @server=x; @Password=secreto; @usuario=ana");
    Carga(kSql);
    g->setCamposSel("[CODIGO], [ID]");
    g->pOnlyObjectName = "Lista1";
    g->GrabaCampos();
    g->GrabaCampos();  // replaces, never adds
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_CONFIG_FORM").toInt(), 1);
    // Commas are stored as bars and spaces are dropped. LeerCampos turns the bars back into commas
    // but cannot restore the spaces, so "[CODIGO], [ID]" comes back as "[CODIGO],[ID]".
    EXPECT_EQ(Valor("SELECT VALOR FROM TA_CONFIG_FORM").toString(), "[CODIGO]|[ID]");
    // The program's part of the key comes from the command line, which carries a password; that
    // must not reach the table.
    EXPECT_FALSE(Valor("SELECT FORMULARIO FROM TA_CONFIG_FORM").toString().contains("secreto"));
    KvDbGrid otra;
    otra.pOnlyObjectName = "Lista1";
    otra.LeerCampos();
    EXPECT_EQ(otra.CamposSel(), "[CODIGO],[ID]");
    KvDbGrid ajena;
    ajena.pOnlyObjectName = "Lista2";
    ajena.LeerCampos();
    // Another object name finds no saved row and leaves the selection empty, which means no choice
    // was made.
    EXPECT_EQ(ajena.CamposSel(), "");
    identidad::FijaLineaComando(QString());
}

TEST_F(Grilla, BajarDosVecesEnLaUltimaFilaPasaDePagina) {
    Carga(kSql);
    g->MsFlexGrid->setRow(20);
    // The signal takes its key and shift by reference, so it needs variables and not literals. 40
    // is the code of the Down key.
    int k = 40, s = 0;
    QMetaObject::invokeMethod(g->MsFlexGrid, [&] { emit g->MsFlexGrid->TeclaAbajo(k, s); });
    // The first Down on row 20 only arms the page turn, so reaching the end of a page does not
    // skip ahead by accident; the second one turns it.
    EXPECT_EQ(g->PaginaActual(), 1);
    QMetaObject::invokeMethod(g->MsFlexGrid, [&] { emit g->MsFlexGrid->TeclaAbajo(k, s); });
    EXPECT_EQ(g->PaginaActual(), 2);
}

// Runs the chooser with `accion` done on its list.
void Elige(dlg::Guion& guion, KvDbGrid& g, std::function<void(FrmCampos&)> accion) {
    // The answer must be registered before the click, because the click opens the dialog and waits
    // for it. The script hands the dialog over here, so Form_Load is called by hand to fill the
    // list, and the result that `accion` left in the dialog is returned as if the user had closed
    // it.
    guion.RespondeModal([accion](QDialog& d) {
        auto* f = qobject_cast<FrmCampos*>(&d);
        // EXPECT and not ASSERT: the lambda returns an int, and ASSERT leaves with a plain return,
        // which would not compile here.
        EXPECT_NE(f, nullptr);
        if (!f) return int(QDialog::Rejected);
        f->Form_Load();
        accion(*f);
        return f->result();
    });
    g.cmdColumnas_Click();
}

QStringList Lista(FrmCampos& f, bool soloMarcados = false) {
    QStringList r;
    for (int i = 0; i < f.LstLista->count(); ++i)
        if (!soloMarcados || f.LstLista->item(i)->checkState() == Qt::Checked) r << f.LstLista->item(i)->text();
    return r;
}

TEST_F(Grilla, ElegirColumnasAplicarMoverTodosYCerrar) {
    g->setColumnas(true);
    Carga(kSql);
    ASSERT_FALSE(g->cmdColumnas->isHidden());
    // The key is never offered; ticking two and moving one up clears its tick.
    Elige(*guion, *g, [](FrmCampos& f) {
        // NOTAS is missing as well as the key, since long text is not offered. An ASSERT that
        // fails inside this lambda ends the lambda alone and not the whole test.
        ASSERT_EQ(Lista(f), QStringList({"CODIGO", "FECHA", "IMPORTE"}));
        EXPECT_EQ(f.CampoClave(), "ID");
        f.LstLista->item(0)->setCheckState(Qt::Checked);
        f.LstLista->item(1)->setCheckState(Qt::Checked);
        f.LstLista->item(2)->setCheckState(Qt::Checked);
        f.LstLista->setCurrentRow(2);
        // Moves IMPORTE from place 3 to place 2 and unticks it, so the columns applied are CODIGO
        // and FECHA even though all three had been ticked.
        f.ImgSube_Click();
        EXPECT_EQ(Lista(f), QStringList({"CODIGO", "IMPORTE", "FECHA"}));
        EXPECT_EQ(Lista(f, true), QStringList({"CODIGO", "FECHA"}));
        f.CmdAplica_Click();
    });
    // The page load leaves the list with bars for its commas.
    EXPECT_EQ(QString(g->CamposSel()).replace("|", ","), "[CODIGO], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], [ID]");
    // Four columns: the ordinal, CODIGO, FECHA and the key, which is added last without being
    // chosen.
    EXPECT_EQ(g->MsFlexGrid->Cols(), 4);
    EXPECT_EQ(Celda(1, 2), "02/03/2024");
    // These are places in the list counted from 1: after the move CODIGO is at 1 and FECHA at 3,
    // with the unticked IMPORTE between them.
    EXPECT_EQ(g->OrdinalSel(), "1|3|");
    // Storing changes every comma, also the two inside CONVERT, and drops every space, so "AS"
    // ends up joined to its neighbours. The text only works as a column list once the bars are
    // commas again.
    EXPECT_EQ(Valor("SELECT VALOR FROM TA_CONFIG_FORM").toString(), "[CODIGO]|CONVERT(NVARCHAR|[FECHA]|103)AS[FECHA]|[ID]");
    // Reopened: the chosen first, ticked, in their order.
    Elige(*guion, *g, [](FrmCampos& f) {
        EXPECT_EQ(Lista(f), QStringList({"CODIGO", "FECHA", "IMPORTE"}));
        EXPECT_EQ(Lista(f, true), QStringList({"CODIGO", "FECHA"}));
        // Cancelling must leave the selection as it was applied before, which the check below
        // confirms.
        f.ImgCancelar_Click();
    });
    // The page load leaves the list with bars for its commas.
    EXPECT_EQ(QString(g->CamposSel()).replace("|", ","), "[CODIGO], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], [ID]");
    // "Todos": every field of the table, the key last and once.
    Elige(*guion, *g, [](FrmCampos& f) { f.CmdAll_Click(); });
    EXPECT_EQ(QString(g->CamposSel()).replace("|", ","), "[CODIGO], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], [IMPORTE], [ID]");
    // Read back by a new grid of the same program and user.
    KvDbGrid otra;
    // Neither grid sets an object name, so both use the same saved row. The spaces are removed
    // from the expected text because the stored form has none.
    otra.LeerCampos();
    EXPECT_EQ(otra.CamposSel(), QString(g->CamposSel()).remove(' ').replace("|", ","));
}

}  // namespace

// ---- events, painting and column skipping ----

// Every event of the grid, in the order raised, with its arguments; at a cell event also the
// grid's current row and column then.
class Registro {
public:
    // Connects a handler to each event that writes the event as text in one shared log, so the
    // order between different signals can be compared. Spies are added as a second count for the
    // signals without arguments. Make it after the grid is set up, since whatever is raised from
    // then on is logged.
    explicit Registro(KvDbGrid& g) : g_(g) {
        auto sin = [this](const char* n) { return [this, n] { Anota(n); }; };
        auto celda = [this](const char* n) {
            // Row and column are read when the event is raised and not when the log is checked.
            // That is how a leave can show the old cell, "GridLeaveCell@1,1", and the enter that
            // follows the new one, "GridEnterCell@3,2".
            return [this, n] { Anota(QString("%1@%2,%3").arg(n).arg(g_.MsFlexGrid->Row()).arg(g_.MsFlexGrid->Col())); };
        };
        auto tecla = [this](const char* n) { return [this, n](int& k, int& s) { Anota(QString("%1(%2,%3)").arg(n).arg(k).arg(s)); }; };
        auto ascii = [this](const char* n) { return [this, n](int& a) { Anota(QString("%1(%2)").arg(n).arg(a)); }; };
        auto raton = [this](const char* n) {
            return [this, n](int& b, int& s, float& x, float& y) { Anota(QString("%1(%2,%3,%4,%5)").arg(n).arg(b).arg(s).arg(x).arg(y)); };
        };
        QObject::connect(&g, &KvDbGrid::PaginaCargada, [this](int& p) { Anota(QString("PaginaCargada(%1)").arg(p)); });
        QObject::connect(&g, &KvDbGrid::ColumnasAjustadas, sin("ColumnasAjustadas"));
        QObject::connect(&g, &KvDbGrid::GridClick, celda("GridClick"));
        QObject::connect(&g, &KvDbGrid::GridDblClick, sin("GridDblClick"));
        QObject::connect(&g, &KvDbGrid::GridGotFocus, sin("GridGotFocus"));
        QObject::connect(&g, &KvDbGrid::GridLostFocus, sin("GridLostFocus"));
        QObject::connect(&g, &KvDbGrid::GridEnterCell, celda("GridEnterCell"));
        QObject::connect(&g, &KvDbGrid::GridKeyDown, tecla("GridKeyDown"));
        QObject::connect(&g, &KvDbGrid::GridKeyPress, ascii("GridKeyPress"));
        QObject::connect(&g, &KvDbGrid::GridLeaveCell, celda("GridLeaveCell"));
        QObject::connect(&g, &KvDbGrid::GridMouseDown, raton("GridMouseDown"));
        QObject::connect(&g, &KvDbGrid::GridRowColChange, celda("GridRowColChange"));
        QObject::connect(&g, &KvDbGrid::GridKeyUp, tecla("GridKeyUp"));
        QObject::connect(&g, &KvDbGrid::EditChange, sin("EditChange"));
        QObject::connect(&g, &KvDbGrid::EditClick, sin("EditClick"));
        QObject::connect(&g, &KvDbGrid::EditDblClick, sin("EditDblClick"));
        QObject::connect(&g, &KvDbGrid::EditGotFocus, sin("EditGotFocus"));
        QObject::connect(&g, &KvDbGrid::EditLostFocus, sin("EditLostFocus"));
        QObject::connect(&g, &KvDbGrid::EditKeyDown, tecla("EditKeyDown"));
        QObject::connect(&g, &KvDbGrid::EditKeyPress, ascii("EditKeyPress"));
        QObject::connect(&g, &KvDbGrid::EditMouseMove, raton("EditMouseMove"));
        // The same events counted by spies on the control's signals, by name.
        const QMetaObject* mo = g.metaObject();
        // Starting at methodOffset leaves out the signals inherited from the Qt base classes, so
        // the spies cover the control's own.
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            // A spy takes no by-reference argument: those events are checked by the log alone.
            if (m.methodType() == QMetaMethod::Signal && m.name() != "PropiedadModificada" && m.parameterCount() == 0)
                espias_.emplace(QString::fromLatin1(m.name()), std::make_unique<QSignalSpy>(&g, m));
        }
    }
    // Returns the events since the last call and empties both log and spies, so each call starts a
    // new step. The spies are emptied together with the log; otherwise the counts would differ
    // from the second call on.
    QStringList Toma() {
        QStringList r = log_;
        log_.clear();
        // Each event the log holds once was seen once by its spy, and no other signal was raised.
        for (auto& [nombre, espia] : espias_) {
            const auto n = std::count_if(r.begin(), r.end(), [&](const QString& e) {
                // The name has to be followed by "(" or "@" or by nothing, so that an event whose
                // name merely begins with another's is not counted as that one.
                return e == nombre || e.startsWith(nombre + "(") || e.startsWith(nombre + "@");
            });
            EXPECT_EQ(espia->count(), n) << nombre.toStdString();
            espia->clear();
        }
        return r;
    }
    size_t Senales() const { return espias_.size(); }

private:
    void Anota(const QString& e) { log_ << e; }
    KvDbGrid& g_;
    QStringList log_;
    std::map<QString, std::unique_ptr<QSignalSpy>> espias_;
};

class GrillaEventos : public Grilla {
protected:
    void SetUp() override {
        Grilla::SetUp();
        // A fixed 15 twips per pixel makes coordinates and widths the same on any screen; TearDown
        // undoes it with 0 for the tests that follow.
        controles::FijaTwipsPorPixel(15);
        Carga(kSql);
        g->show();
        g->MsFlexGrid->setRow(1);
        g->MsFlexGrid->setCol(1);
        // The log is made last, after the load, the show and the move to cell 1,1, so none of
        // their events reach it.
        registro = std::make_unique<Registro>(*g);
    }
    void TearDown() override {
        registro.reset();
        controles::FijaTwipsPorPixel(0);
        Grilla::TearDown();
    }
    QPoint Centro(int fila, int col) const {
        // Grid rows count the captions as row 0, while the view's index starts at the first
        // record, hence fila - 1. Color and Negrita of the same model take grid rows, so the two
        // numberings must not be mixed.
        return g->MsFlexGrid->visualRect(g->MsFlexGrid->Modelo()->index(fila - 1, col)).center();
    }
    void Envia(QWidget* w, QEvent::Type tipo) {
        // Focus events are sent straight to the widget, which works offscreen and without the
        // window being active; sendEvent returns after they have been handled.
        QFocusEvent e(tipo, Qt::OtherFocusReason);
        QApplication::sendEvent(w, &e);
    }
    std::unique_ptr<Registro> registro;
};

TEST_F(GrillaEventos, CadaAccionLevantaSusEventosEnOrden) {
    ASSERT_EQ(registro->Senales(), 13u);  // the 21 events but the 8 with arguments
    const QPoint celda = Centro(3, 2);
    // Mouse events report twips relative to the widget, so the expected position is the pixel
    // position converted, 15 for each pixel.
    const int x = controles::Twips(celda.x()), y = controles::Twips(celda.y());
    struct Caso {
        const char* accion;
        std::function<void()> hace;
        QStringList esperado;
    };
    // The cases are one sequence and their order matters: the first click leaves the grid at 3,2,
    // the double click stays there, and the arrow starts from there and ends at 4,2. The second
    // argument of the key events is a mask, 1 for Shift, 2 for Control and 4 for Alt. Control
    // pressed with A raises its own key down, 17, and by its key up the mask is already 0.
    const Caso casos[] = {
        {"click en otra celda", [&] { QTest::mouseClick(g->MsFlexGrid->viewport(), Qt::LeftButton, Qt::NoModifier, celda); },
         {QString("GridMouseDown(1,0,%1,%2)").arg(x).arg(y), "GridLeaveCell@1,1", "GridEnterCell@3,2", "GridRowColChange@3,2",
          "GridClick@3,2"}},
        {"doble click", [&] {
             // The cell is already the current one, so no leave, enter or change is expected,
             // unlike in the first case.
             QTest::mouseClick(g->MsFlexGrid->viewport(), Qt::LeftButton, Qt::ShiftModifier, celda);
             QTest::mouseDClick(g->MsFlexGrid->viewport(), Qt::LeftButton, Qt::ShiftModifier, celda);
         },
         {QString("GridMouseDown(1,1,%1,%2)").arg(x).arg(y), "GridClick@3,2", "GridDblClick"}},
        {"flecha abajo", [&] { QTest::keyClick(g->MsFlexGrid, Qt::Key_Down); },
         {"GridKeyDown(40,0)", "GridLeaveCell@3,2", "GridEnterCell@4,2", "GridRowColChange@4,2", "GridKeyUp(40,0)"}},
        {"una letra con control", [&] { QTest::keyClick(g->MsFlexGrid, Qt::Key_A, Qt::ControlModifier); },
         {"GridKeyDown(17,2)", "GridKeyDown(65,2)", "GridKeyPress(97)", "GridKeyUp(65,2)", "GridKeyUp(17,0)"}},
        {"una letra", [&] { QTest::keyClick(g->MsFlexGrid, 'q'); }, {"GridKeyDown(81,0)", "GridKeyPress(113)", "GridKeyUp(81,0)"}},
        {"foco de la grilla", [&] {
             Envia(g->MsFlexGrid, QEvent::FocusIn);
             Envia(g->MsFlexGrid, QEvent::FocusOut);
         },
         {"GridGotFocus", "GridLostFocus"}},
        {"el editor: foco, tecla, click, doble click, ratón", [&] {
             g->txtEdit->show();
             Envia(g->txtEdit, QEvent::FocusIn);
             QTest::keyClick(g->txtEdit, 'b');
             QTest::mouseClick(g->txtEdit, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
             QTest::mouseDClick(g->txtEdit, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
             // The right button gives 2 and Alt gives 4; the point 10,2 in pixels becomes 150,30
             // in twips.
             QMouseEvent mueve(QEvent::MouseMove, QPointF(10, 2), QPointF(10, 2), Qt::NoButton, Qt::RightButton, Qt::AltModifier);
             QApplication::sendEvent(g->txtEdit, &mueve);
             Envia(g->txtEdit, QEvent::FocusOut);
         },
         {"EditGotFocus", "EditKeyDown(66,0)", "EditKeyPress(98)", "EditChange", "EditClick", "EditDblClick",
          "EditMouseMove(2,4,150,30)", "EditLostFocus"}},
        {"ajustar columnas", [&] { g->BtnAjustar->click(); }, {"ColumnasAjustadas"}},
        {"página siguiente por botón", [&] { g->cmdSiguiente->click(); }, {"PaginaCargada(2)"}},
    };
    // Throws away whatever was raised between the setup and the first case.
    registro->Toma();
    for (const Caso& c : casos) {
        c.hace();
        EXPECT_EQ(registro->Toma(), c.esperado) << c.accion;
    }
}

TEST_F(GrillaEventos, ElAnfitrionCambiaLosArgumentos) {
    // A key the host clears is not a page turn; a page number the host changes is the page.
    QObject::connect(g.get(), &KvDbGrid::GridKeyDown, [](int& k, int&) {
        if (k == 34) k = 0;
    });
    QTest::keyClick(g->MsFlexGrid, Qt::Key_PageDown);
    EXPECT_EQ(g->PaginaActual(), 1);
    // The button asks for page 2, and the handler puts 3 in the argument; the grid has to read it
    // back after raising the event. The handler stays connected, so any later load in this test
    // would also go to page 3.
    QObject::connect(g.get(), &KvDbGrid::PaginaCargada, [](int& p) { p = 3; });
    g->cmdSiguiente_Click();
    EXPECT_EQ(g->PaginaActual(), 3);
    // A character the host clears stays out of the editor.
    QObject::connect(g.get(), &KvDbGrid::EditKeyPress, [](int& a) {
        if (a == 'x') a = 0;
    });
    QTest::keyClicks(g->txtEdit, "axb");
    EXPECT_EQ(g->txtEdit->text(), "ab");
}

TEST_F(GrillaEventos, PintaLaCeldaActualSoloSiSePide) {
    const QColor cian(0, 255, 255), blanco(255, 255, 255);
    for (const bool pinta : {true, false}) {
        g->pPintaFilaSel = pinta;
        // Each pass starts at cell 2,1 and clears the colour and bold of both cells, so the pass
        // without painting does not find what the first one painted.
        g->MsFlexGrid->setRow(2);
        g->MsFlexGrid->setCol(1);
        g->MsFlexGrid->Modelo()->FijaColor(2, 1, QColor());
        g->MsFlexGrid->Modelo()->FijaNegrita(2, 1, false);
        g->MsFlexGrid->Modelo()->FijaColor(5, 2, QColor());
        g->MsFlexGrid->Modelo()->FijaNegrita(5, 2, false);
        QTest::mouseClick(g->MsFlexGrid->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(5, 2));
        grilla::ModeloPagina* m = g->MsFlexGrid->Modelo();
        EXPECT_EQ(m->Color(5, 2), pinta ? cian : QColor()) << pinta;
        EXPECT_EQ(m->Negrita(5, 2), pinta) << pinta;
        // The cell left behind gets an explicit white and not an empty colour; without painting it
        // is not touched and stays empty.
        EXPECT_EQ(m->Color(2, 1), pinta ? blanco : QColor()) << pinta;
        EXPECT_FALSE(m->Negrita(2, 1)) << pinta;
        // The enter event comes once in both passes: the option governs the painting, not the
        // event.
        EXPECT_EQ(registro->Toma().count(QString("GridEnterCell@5,2")), 1) << pinta;
    }
    // The editor with the focus takes the colour off the grid's cell and shows it itself.
    g->pPintaFilaSel = true;
    // The highlight is in one place at a time: on gaining the focus the editor takes it from cell
    // 5,2, and on losing it the editor goes back to white and normal weight.
    Envia(g->txtEdit, QEvent::FocusIn);
    EXPECT_EQ(g->MsFlexGrid->Modelo()->Color(5, 2), blanco);
    EXPECT_EQ(g->txtEdit->palette().color(QPalette::Base), cian);
    EXPECT_TRUE(g->txtEdit->font().bold());
    Envia(g->txtEdit, QEvent::FocusOut);
    EXPECT_EQ(g->txtEdit->palette().color(QPalette::Base), blanco);
    EXPECT_FALSE(g->txtEdit->font().bold());
}

TEST_F(GrillaEventos, FlechasSaltanColumnasOcultas) {
    // Columns: 0 ordinal, 1 ID, 2 CODIGO, 3 FECHA, 4 IMPORTE.
    struct Caso {
        const char* nombre;
        QVector<int> anchos;  // twips of columns 1 to 4
        int desde;
        Qt::Key tecla;
        QStringList esperado;
    };
    // A column of one pixel, 15 twips, counts as hidden just like one of 0. The grid first puts
    // itself on a visible column in the direction of the arrow and raises an enter for it, and
    // then the ordinary move follows: right from hidden column 2 enters 3 and ends on 4. From a
    // visible column that first enter names the same column. With nothing visible further right it
    // stays at 4 and there is no move.
    const Caso casos[] = {
        {"derecha desde una oculta", {1000, 0, 1000, 1000}, 2, Qt::Key_Right,
         {"GridKeyDown(39,0)", "GridEnterCell@2,3", "GridLeaveCell@2,3", "GridEnterCell@2,4", "GridRowColChange@2,4",
          "GridKeyUp(39,0)"}},
        {"derecha sin ninguna visible después", {1000, 1000, 1000, 15}, 4, Qt::Key_Right,
         {"GridKeyDown(39,0)", "GridEnterCell@2,4", "GridKeyUp(39,0)"}},
        {"izquierda desde una de un pixel", {1000, 1000, 15, 1000}, 3, Qt::Key_Left,
         {"GridKeyDown(37,0)", "GridEnterCell@2,2", "GridLeaveCell@2,2", "GridEnterCell@2,1", "GridRowColChange@2,1",
          "GridKeyUp(37,0)"}},
        {"derecha desde una visible", {1000, 1000, 1000, 1000}, 2, Qt::Key_Right,
         {"GridKeyDown(39,0)", "GridEnterCell@2,2", "GridLeaveCell@2,2", "GridEnterCell@2,3", "GridRowColChange@2,3",
          "GridKeyUp(39,0)"}},
    };
    for (const Caso& c : casos) {
        // The list begins at column 1, hence i + 1; all four widths are set each time, so no
        // column stays hidden from the case before.
        for (int i = 0; i < c.anchos.size(); ++i) g->MsFlexGrid->setColWidth(i + 1, c.anchos[i]);
        g->MsFlexGrid->setRow(2);
        g->MsFlexGrid->setCol(c.desde);
        // Drops the events that placing the cell has just raised, leaving those of the key.
        registro->Toma();
        QTest::keyClick(g->MsFlexGrid, c.tecla);
        EXPECT_EQ(registro->Toma(), c.esperado) << c.nombre;
    }
}

// ---- the grid's own export ----

class GrillaExportacion : public Grilla {
protected:
    void SetUp() override {
        Grilla::SetUp();
        Ejecuta("CREATE TABLE CUATRO (Id INTEGER PRIMARY KEY, CODIGO VARCHAR(10), IMPORTE DECIMAL(14,2), CANTIDAD INTEGER)");
        for (int i = 1; i <= 4; ++i) Ejecuta(QString("INSERT INTO CUATRO VALUES (%1, 'K%1', %2, %1)").arg(i).arg(i * 10.5));
        DaLecturaACajeros("CUATRO");
        // Takes the place of the system's file opener: it notes the path and reports success, so
        // no spreadsheet program starts. TearDown removes it, because it holds a pointer to this
        // fixture.
        FijaAbridorShell([this](const QString& archivo, int) {
            abiertos << archivo;
            creados << archivo;
            return true;
        });
        Carga(kCuatro);
        g->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        FijaAbridorShell(nullptr);
        // Goes through `creados` and not `abiertos`, which a case may have cleared while its
        // workbooks still exist.
        for (const QString& a : creados) QFile::remove(a);
        identidad::FijaNombreArchivoPrograma(QString());
        Grilla::TearDown();
    }
    // Runs the export while recording every text its message box shows; `alVer` may act on one.
    QStringList Exporta(const QString& sql, bool preview, const QString& nombre, const QString& totales,
                        std::function<void(const QString&)> alVer = {}) {
        QStringList vistos;
        bool sigue = true;
        // Queues itself again on every run, so it is called each time the export lets pending
        // events through, and keeps a text only when it differs from the last one. The queue holds
        // a copy of the function, but that copy refers to the variables of this call.
        std::function<void()> mira = [&] {
            const QString t = g->PicMsg->property("Leyenda").toString();
            if (!t.isEmpty() && (vistos.isEmpty() || vistos.last() != t)) {
                vistos << t;
                if (alVer) alVer(t);
            }
            if (sigue) QMetaObject::invokeMethod(g.get(), mira, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(g.get(), mira, Qt::QueuedConnection);
        g->ExportarExcelPorRsOSCX(sql, preview, QString(), QString(), nombre, g->PicMsg, 0, totales);
        // Stops the repetition and lets the queued run finish before the variables it refers to go
        // out of scope. Without this it would run later on variables that no longer exist.
        sigue = false;
        QApplication::processEvents();
        const QString ultimo = g->PicMsg->property("Leyenda").toString();
        // The final text may have been set after the last look, so it is added here; this lets the
        // tests rely on vistos.last().
        if (vistos.isEmpty() || vistos.last() != ultimo) vistos << ultimo;
        return vistos;
    }
    QStringList abiertos;
    // Every workbook the export handed over, whatever a case cleared from `abiertos`.
    QStringList creados;
    const QString kCuatro = "SELECT Id, CODIGO, IMPORTE, CANTIDAD FROM CUATRO ORDER BY Id";
};

TEST_F(GrillaExportacion, ProgresoEnElCuadroYLibroLeido) {
    const QStringList vistos = Exporta(kCuatro, true, QString(), "importe,cantidad");
    // The percentage is records read over the total, 2 of 4. This intermediate text is seen only
    // if the export lets events through while it reads.
    EXPECT_TRUE(vistos.contains(" Leidos: 2 DE 4 Avance:  50%")) << vistos.join(" | ").toStdString();
    EXPECT_EQ(vistos.last(), " Leidos: 4 DE 4 Avance:  100%");
    EXPECT_TRUE(g->PicMsg->isHidden());
    EXPECT_TRUE(g->CmdCancel->isHidden());
    ASSERT_EQ(abiertos.size(), 1);
    const prueba::LibroLeido l = prueba::LeeLibro(abiertos.first());
    ASSERT_TRUE(l.valido);
    // "Id" is the key in any case: neither caption nor data.
    EXPECT_EQ(l.Celda("A1").valor, "CODIGO");
    EXPECT_EQ(l.Celda("C1").valor, "CANTIDAD");
    EXPECT_FALSE(l.Tiene("D1"));
    // Row 1 holds the captions and record n is in row n + 1, so K4 is in A5 and the totals are in
    // row 6, summing rows 2 to 5.
    EXPECT_EQ(l.Celda("A5").valor, "K4");
    // The fields to total match in any case; every header column gets its width, the last too.
    EXPECT_EQ(l.Celda("B6").formula, "SUM(B2:B5)");
    EXPECT_EQ(l.Celda("C6").formula, "SUM(C2:C5)");
    EXPECT_NEAR(l.columnas.value(3).ancho, 500 / 90.0, 0.8);
    EXPECT_FALSE(exportar::Estado().mExcelApp);
}

TEST_F(GrillaExportacion, CancelarEnElTercerRegistro) {
    const QStringList vistos = Exporta(kCuatro, true, QString(), "IMPORTE", [&](const QString& t) {
        // The click lands while the third record is announced, so that record is counted in the
        // 75% but not written: the book ends at row 3 with K2. The message box stays visible after
        // a cancel, whereas a completed export hides it.
        if (t.contains("Leidos: 3")) g->CmdCancel->click();
    });
    EXPECT_EQ(vistos.last(), " *** CANCELADO ***  75%");
    EXPECT_FALSE(g->PicMsg->isHidden());
    EXPECT_TRUE(g->CmdCancel->isHidden());
    // The preview still opens with records 1 and 2, and no totals.
    ASSERT_EQ(abiertos.size(), 1);
    const prueba::LibroLeido l = prueba::LeeLibro(abiertos.first());
    EXPECT_EQ(l.Celda("A3").valor, "K2");
    EXPECT_EQ(l.UltimaFila(), 3);
    for (const auto& c : l.celdas) EXPECT_TRUE(c.formula.isEmpty());
}

TEST_F(GrillaExportacion, CancelarAntesDeGuardarGuardaLoLeido) {
    // A cancel still asked for stops the export at its first record; the file named is saved with
    // what was written by then, the header, and nothing is opened.
    const QString viejo = carpeta.filePath("viejo.xlsx"), nuevo = carpeta.filePath("nuevo.xlsx");
    {
        QFile f(viejo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The old content is not a workbook, so reading a valid one back proves that the file was
        // replaced.
        f.write("anterior");
    }
    for (const QString& destino : {viejo, nuevo}) {
        // The cancel is asked for before each export and not during it, and the two destinations
        // cover a file that exists and one that does not.
        g->cmdCancel_Click();
        Exporta(kCuatro, false, destino, QString());
        EXPECT_TRUE(abiertos.isEmpty());
        const prueba::LibroLeido l = prueba::LeeLibro(destino);
        ASSERT_TRUE(l.valido) << destino.toStdString();
        EXPECT_EQ(l.Celda("A1").valor, "CODIGO");
        EXPECT_FALSE(l.Tiene("A2"));
    }
    // No temporary file may be left beside the destination, even though both exports were cut
    // short.
    EXPECT_TRUE(QDir(carpeta.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
    // Without a cancel the same export saves every record over it.
    g->Actualizar();
    Exporta(kCuatro, false, viejo, QString());
    EXPECT_EQ(prueba::LeeLibro(viejo).Celda("A5").valor, "K4");
}

TEST_F(GrillaExportacion, ElBotonEligeLaExportacionPorPrograma) {
    // The program's name decides which export the button runs, and the first two names, one in
    // capitals and one in small letters, choose the grid's own.
    const std::pair<QString, bool> casos[] = {{"ZELQUORCLIENTES", true}, {"zelquoragenda", true}, {"ZelquorMain", false}};
    for (const auto& [programa, propia] : casos) {
        identidad::FijaNombreArchivoPrograma(programa);
        // The box keeps its last text, so it is cleared for each case; otherwise the third would
        // still show the "4 DE 4" of the second and seem to be the grid's own export.
        g->PicMsg->setProperty("Leyenda", QVariant());
        abiertos.clear();
        guion->RespondeModal([](QDialog&) { return 0; });
        g->BtnExcel->click();
        EXPECT_EQ(abiertos.size(), 1) << programa.toStdString();
        EXPECT_EQ(g->PicMsg->property("Leyenda").toString().contains("Leidos: 4 DE 4"), propia) << programa.toStdString();
        // Only the grid's own export takes "Id" for the key.
        if (!abiertos.isEmpty())
            EXPECT_EQ(prueba::LeeLibro(abiertos.last()).Celda("A5").valor, propia ? "K4" : "4") << programa.toStdString();
    }
}

// ---- layout and the demo articles ----

TEST_F(Grilla, BarrasSegunSusAlineaciones) {
    controles::FijaTwipsPorPixel(15);
    struct Caso {
        int comandos, filtros;
        bool filtrosArriba, grillaCrece;
    };
    // The filter value decides the layout: 2 puts the filters below the grid, and 1, 5 and 9 above
    // it. With 1 or 2 the grid takes the room, and with 5 or 9 it keeps 697 by 273. The command
    // bar stays below the grid for each of its values here, with the status bar under it.
    const Caso casos[] = {{2, 1, true, true}, {2, 2, false, true}, {1, 2, false, true}, {7, 1, true, true}, {7, 9, true, false},
                          {-1, 5, true, false}};
    g->show();
    for (const Caso& c : casos) {
        g->setAlignCommandBar(c.comandos);
        g->setAlignFilterBar(c.filtros);
        g->resize(1200, 800);
        // Applies the new geometry at once; otherwise it would wait for the event loop and the
        // rectangles read next could be those of the case before.
        g->layout()->activate();
        const QRect grilla = g->MsFlexGrid->geometry();
        const QWidget* filtros = g->txtBuscar->parentWidget();
        const QWidget* comandos = g->cmdPrimero->parentWidget();
        const std::string n = std::to_string(c.comandos) + "/" + std::to_string(c.filtros);
        EXPECT_EQ(filtros->geometry().bottom() < grilla.top(), c.filtrosArriba) << n;
        EXPECT_EQ(filtros->geometry().top() > grilla.bottom(), !c.filtrosArriba) << n;
        EXPECT_GT(comandos->geometry().top(), grilla.bottom()) << n;
        EXPECT_GT(g->StatusBar1->geometry().top(), comandos->geometry().bottom()) << n;
        // The bars are as wide as the grid, which takes the room or keeps its designed size.
        EXPECT_EQ(filtros->width(), grilla.width()) << n;
        EXPECT_EQ(comandos->width(), grilla.width()) << n;
        if (c.grillaCrece) {
            EXPECT_EQ(grilla.width(), 1200) << n;
            EXPECT_GT(grilla.height(), 600) << n;
        } else {
            EXPECT_EQ(grilla.size(), QSize(697, 273)) << n;
        }
    }
    controles::FijaTwipsPorPixel(0);
}

TEST_F(Grilla, CerrarConElTamanoEditadoNoConsultaNada) {
    Carga(kSql);
    g->show();
    // The line edit needs an active window to hold the focus, and the focus matters here: losing
    // it with an edited size is what could start a reload while the grid is being destroyed.
    QApplication::setActiveWindow(g.get());
    g->CboRegistros->lineEdit()->setFocus();
    g->CboRegistros->setEditText("15");
    // Cleared just before the grid is destroyed, so a statement in the log can come only from
    // closing it.
    LimpiaSentencias();
    g.reset();
    EXPECT_TRUE(Ejecutadas().isEmpty()) << Ejecutadas().join(" | ").toStdString();
}

// Widths are fitted anew on each page from the grid's font and the twips per pixel of the
// moment, whichever font or scale the page before had.
TEST_F(Grilla, AnchosSiguenLaLetraYLosTwips) {
    // The destructor restores the twips on whichever way the test ends.
    struct Restaura {
        ~Restaura() { controles::FijaTwipsPorPixel(0); }
    } restaura;
    struct Caso {
        int puntos;
        int twips;
    };
    // The last case repeats the first, so a width kept from the larger letter or the other scale
    // would show up there.
    const Caso casos[] = {{9, 15}, {20, 15}, {20, 12}, {9, 15}};
    Carga(kSql);
    for (const Caso& c : casos) {
        QFont letra = g->MsFlexGrid->font();
        letra.setPointSize(c.puntos);
        g->MsFlexGrid->setFont(letra);
        controles::FijaTwipsPorPixel(c.twips);
        // From the second case on this loads the page already shown, and the widths must be fitted
        // again all the same.
        g->CargarPagina(2);
        const QFontMetrics fm(g->MsFlexGrid->font());
        for (const QString& titulo : {"CODIGO", "IMPORTE"}) {
            const int col = Col(titulo);
            int largo = 0;
            // Starts at row 0 because the caption counts too: CODIGO has 6 letters and its values
            // 3, so the width comes from 6 and, being below 20, gets the 500 more. The tolerance
            // is one pixel in twips.
            for (int f = 0; f < g->MsFlexGrid->Rows(); ++f) largo = std::max(largo, int(Celda(f, col).size()));
            const int esperado = controles::Twips(fm.horizontalAdvance(QString(largo, 'X'))) + (largo < 20 ? 500 : -600);
            EXPECT_NEAR(g->MsFlexGrid->ColWidth(col), esperado, c.twips) << c.puntos << " pt, " << c.twips << " twips, " << titulo.toStdString();
        }
    }
}

class GrillaDemo : public Grilla {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which is what prepares the database.
        conDemo = true;
        Grilla::SetUp();
    }
};

TEST_F(GrillaDemo, ArticulosOrdenadosConTotales) {
    g->resize(1000, 520);
    // Adds a row of page totals, which the loop over the rows below also measures.
    g->pCamposTotalizar = "PRECIO1";
    Carga("SELECT IDARTICULO, DESCRIPCION, DESCMARCA, PRECIO1, COSTO, ID FROM V_MA_ARTICULOS", 15);
    g->MsFlexGrid->setCol(Col("DESCRIPCION"));
    g->ImgOrdenAsc_Click();
    g->show();
    QApplication::processEvents();
    // Widths from the longest text's letters as "X": 500 twips more below 20 letters, 600 less from
    // 20 on; a text wider than its column is cut, as in a flex grid, not replaced by an ellipsis.
    const QFontMetrics fm(g->MsFlexGrid->font());
    for (const QString& titulo : {"IDARTICULO", "DESCRIPCION", "DESCMARCA"}) {
        const int c = Col(titulo);
        int largo = 0;
        for (int f = 0; f < g->MsFlexGrid->Rows(); ++f) largo = std::max(largo, int(Celda(f, c).size()));
        const int esperado = controles::Twips(fm.horizontalAdvance(QString(largo, 'X'))) + (largo < 20 ? 500 : -600);
        EXPECT_NEAR(g->MsFlexGrid->ColWidth(c), esperado, 15) << titulo.toStdString();
    }
    EXPECT_EQ(g->MsFlexGrid->textElideMode(), Qt::ElideNone);
    EXPECT_EQ(Celda(1, Col("DESCRIPCION")).left(8), "ARANDELA");
    Captura(*g, "KvDbGrid");
}

// Pages of a sort with repeated values and NULLs: every page reached by next, previous, first,
// last or its number holds the rows the numbered statement gives, on each engine.
class GrillaOrden : public Grilla {
protected:
    void SetUp() override {
        Grilla::SetUp();
        Ejecuta("CREATE TABLE GRILLA_ORDEN (ID INTEGER PRIMARY KEY, NOMBRE VARCHAR(10), GRUPO INTEGER, FECHA TIMESTAMP, "
                "IMPORTE DECIMAL(14,2))");
        // Capitals, small letters and repeated names give both ties and case differences. The
        // NULLs fall on multiples of 5, 4, 7 and 6, one period for each column, so each sort has
        // them on other rows. At 5 a page the 23 rows make five pages, the last with 3.
        const char* nombres[] = {"b", "a", "B", "c", "a", "A"};
        for (int i = 1; i <= 23; ++i) {
            const QString nombre = i % 5 == 0 ? "NULL" : QString("'%1'").arg(nombres[i % 6]);
            const QString grupo = i % 4 == 0 ? "NULL" : QString::number(i % 3);
            const QString fecha = i % 7 == 0 ? "NULL" : QString("'2024-0%1-1%2 00:00:00'").arg(1 + i % 2).arg(i % 3);
            const QString importe = i % 6 == 0 ? "NULL" : QString::number((i % 4) * 2.5);
            Ejecuta(QString("INSERT INTO GRILLA_ORDEN VALUES (%1, %2, %3, %4, %5)").arg(i).arg(nombre, grupo, fecha, importe));
        }
        DaLecturaACajeros("GRILLA_ORDEN");
    }
    // The IDs of the page shown.
    QString Ids() const {
        QStringList r;
        for (int f = 1; f < g->MsFlexGrid->Rows(); ++f) r << Celda(f, Col("ID"));
        return r.join(',');
    }
    // Tells how the last page was fetched: OFFSET in the statement means by its number, and its
    // absence a seek from the key of an edge row.
    bool PorNumero() const { return g->SentenciaUltimaPagina().contains("OFFSET"); }
    // Every page by its number, each reached from a page not beside it.
    QStringList PaginasPorNumero() {
        QStringList r;
        for (int p = 1; p <= g->UltimaPagina(); ++p) {
            // Page 1 is beside page 2, so page 2 is reached from 4 and the others from 1; coming
            // from a neighbour could use the seek, and these pages have to be independent of it.
            g->CargarPagina(p == 2 ? 4 : 1);
            g->CargarPagina(p);
            EXPECT_TRUE(PorNumero()) << p;
            r << Ids();
        }
        return r;
    }
};

TEST_F(GrillaOrden, SiguienteAnteriorPrimeraUltimaYNumeroDanLasMismasFilas) {
    const QString kOrden = "SELECT ID, NOMBRE, GRUPO, FECHA, IMPORTE FROM GRILLA_ORDEN";
    struct Orden {
        const char* columna;
        int sentido;  // 1 ascending, 2 descending
    };
    struct Caso {
        const char* nombre;
        QString sql;
        QVector<Orden> orden;
        // Ties go by ID ascending, also in a descending sort: "grupo desc" begins 2,5,11,14,17 and
        // goes on with 23, all of group 2. In "fecha asc" the text 10/02/2024, row 3, comes before
        // 11/01/2024, row 4, because the day is compared first.
        const char* paginas;  // the IDs of each page as the numbered statement gave them before the seek
        bool porClave = true;  // a sort the seek cannot key on goes by number
    };
    // NULL first ascending (last descending) and capitals before small letters, on both engines.
    const QVector<Caso> casos{
        {"clave", kOrden, {}, "1,2,3,4,5 | 6,7,8,9,10 | 11,12,13,14,15 | 16,17,18,19,20 | 21,22,23"},
        {"nombre asc", kOrden, {{"NOMBRE", 1}}, "5,10,15,20,11 | 17,23,2,8,14 | 1,4,7,13,16 | 19,22,6,12,18 | 3,9,21"},
        {"grupo desc", kOrden, {{"GRUPO", 2}}, "2,5,11,14,17 | 23,1,7,10,13 | 19,22,3,6,9 | 15,18,21,4,8 | 12,16,20"},
        {"grupo asc, nombre desc", kOrden, {{"GRUPO", 1}, {"NOMBRE", 2}},
         "12,4,16,8,20 | 3,9,21,6,18 | 15,1,7,13,19 | 22,10,2,14,11 | 17,23,5"},
        // A date shown as text sorts as that text (day first).
        {"fecha asc", kOrden, {{"FECHA", 1}}, "7,14,21,6,12 | 18,3,9,15,4 | 10,16,22,1,13 | 19,2,8,20,5 | 11,17,23"},
        {"importe desc", kOrden, {{"IMPORTE", 2}}, "3,7,11,15,19 | 23,2,10,14,22 | 1,5,9,13,17 | 21,4,8,16,20 | 6,12,18"},
        {"propio", kOrden + " WHERE ID <> 3 ORDER BY GRUPO DESC, NOMBRE", {},
         "5,11,17,23,2 | 14,10,1,7,13 | 19,22,15,6,18 | 9,21,20,8,4 | 16,12"},
        {"expresion", kOrden + " ORDER BY GRUPO * 2 DESC", {},
         "2,5,11,14,17 | 23,1,7,10,13 | 19,22,3,6,9 | 15,18,21,4,8 | 12,16,20", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Removes the sort of the case before, which would otherwise be applied to this one's
        // statement.
        g->setOrdenSent(0);
        Carga(c.sql, 5);
        // 2 lets the clicks add up to a sort on several columns, 1 keeps a single one. The clicks
        // follow the order of the list, so the first column is the main one.
        g->setOrder(c.orden.size() > 1 ? 2 : 1);
        for (const Orden& o : c.orden) {
            g->MsFlexGrid->setCol(Col(o.columna));
            if (o.sentido == 1) g->ImgOrdenAsc_Click();
            else g->ImgOrdenDesc_Click();
        }
        // The numbered pages are first checked against the fixed list and then serve as the
        // measure for every other way of reaching a page.
        const QStringList numeradas = PaginasPorNumero();
        EXPECT_EQ(numeradas.join(" | "), c.paginas);
        const int ultima = g->UltimaPagina();
        // ASSERT because the loops below index this list by page number and would read past its
        // end if a page were missing.
        ASSERT_EQ(numeradas.size(), ultima);
        ASSERT_GT(ultima, 0);
        g->cmdPrimero_Click();
        g->CargarPagina(1);
        EXPECT_EQ(Ids(), numeradas[0]);
        for (int p = 2; p <= ultima; ++p) {
            g->cmdSiguiente_Click();
            EXPECT_EQ(Ids(), numeradas[p - 1]) << "next to " << p;
            // The two must differ: a sort with a usable key gives no OFFSET, and the one by
            // expression, "GRUPO * 2", must give it at each step.
            EXPECT_NE(PorNumero(), c.porClave) << "next to " << p;
        }
        for (int p = ultima - 1; p >= 1; --p) {
            g->cmdAnterior_Click();
            EXPECT_EQ(Ids(), numeradas[p - 1]) << "previous to " << p;
            EXPECT_NE(PorNumero(), c.porClave) << "previous to " << p;
        }
        // Jumps from page 1 to the end. The last page has to hold the remainder, 21,22,23 in the
        // first case, and not the last five rows.
        g->cmdUltimo_Click();
        EXPECT_EQ(Ids(), numeradas[ultima - 1]);
        g->cmdPrimero_Click();
        EXPECT_EQ(Ids(), numeradas[0]);
    }
}

// Rows gone since the page was shown, its edge row among them: the next page is the numbered one.
TEST_F(GrillaOrden, FilasBorradasTrasLaPaginaVanPorNumero) {
    Carga("SELECT ID, NOMBRE, GRUPO FROM GRILLA_ORDEN", 5);
    g->MsFlexGrid->setCol(Col("NOMBRE"));
    g->ImgOrdenAsc_Click();
    g->cmdSiguiente_Click();
    ASSERT_FALSE(PorNumero());
    // Page 2 by name is 17,23,2,8,14, so this deletes 14, the row the next seek would start from.
    // Everything after it moves up one place: a seek past 14 would begin with 1, while page 3 by
    // number is now 4,7,13,16,19.
    Ejecuta("DELETE FROM GRILLA_ORDEN WHERE ID = " + Celda(5, Col("ID")));
    g->cmdSiguiente_Click();
    EXPECT_TRUE(PorNumero());
    const QString siguiente = Ids();
    // Goes back to page 1 first, so that page 3 is reached from one not beside it and is fetched
    // by its number.
    g->CargarPagina(1);
    g->CargarPagina(3);
    EXPECT_EQ(Ids(), siguiente);
}
