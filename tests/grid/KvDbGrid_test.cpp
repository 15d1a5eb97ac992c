// The paged grid over a small table of the test database, offscreen.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "grid/FrmCampos.h"
#include "grid/KvDbGrid.h"
#include <QListWidget>
#include "platform/utilidades/Identidad.h"

namespace {

class Grilla : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        Ejecuta("CREATE TABLE GRILLA (ID INTEGER PRIMARY KEY, CODIGO VARCHAR(10), FECHA TIMESTAMP, IMPORTE DECIMAL(14,2), "
                "NOTAS TEXT)");
        for (int i = 1; i <= 45; ++i)
            Ejecuta(QString("INSERT INTO GRILLA VALUES (%1, 'C%2', '2024-03-%3 00:00:00', %4, 'nota')")
                        .arg(i)
                        .arg(i, 2, 10, QChar('0'))
                        .arg(1 + i % 28, 2, 10, QChar('0'))
                        .arg(i * 1.5));
        Ejecuta("INSERT INTO GRILLA VALUES (46, 'O''Brien', '2024-04-01 00:00:00', 1, NULL)");
        g = std::make_unique<KvDbGrid>();
        g->resize(900, 500);
        tester = std::make_unique<QAbstractItemModelTester>(g->MsFlexGrid->Modelo(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override {
        tester.reset();
        g.reset();
        BaseDePrueba::TearDown();
    }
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
    EXPECT_EQ(g->MsFlexGrid->Rows(), 7);
    EXPECT_EQ(Celda(6, Col("CODIGO")), "O'Brien");
    EXPECT_EQ(g->cboPagSelect->currentText(), "3");
    g->cmdSiguiente_Click();  // nothing past the last page
    EXPECT_EQ(g->PaginaActual(), 3);
    g->cmdAnterior_Click();  // a seek back from the first key shown
    EXPECT_EQ(Celda(20, Col("CODIGO")), porBusqueda);
    EXPECT_EQ(Celda(1, Col("CODIGO")), "C21");
    g->cboPagSelect->setCurrentIndex(0);
    g->cboPagSelect_Click();  // by offset
    EXPECT_EQ(Celda(1, Col("CODIGO")), "C01");
    g->cmdPrimero_Click();
    EXPECT_EQ(avisos, 4);
    EXPECT_EQ(paginaAvisada, 1);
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
    for (const Caso& c : {Caso{"0", 1, true, 46}, Caso{"3000", 2000, true, 1}, Caso{"abc", 1, true, 46}, Caso{"15", 15, false, 4},
                          Caso{"45", 45, false, 2}}) {
        const int antes = guion->mostrados().size();
        g->CboRegistros->setEditText(c.texto);
        g->CboRegistros_Enter();
        EXPECT_EQ(g->PageSize(), c.tam) << c.texto.toStdString();
        EXPECT_EQ(guion->mostrados().size() - antes, c.aviso ? 1 : 0) << c.texto.toStdString();
        EXPECT_EQ(g->cboPagSelect->count(), c.paginas) << c.texto.toStdString();
    }
    EXPECT_EQ(guion->mostrados().first().titulo, "Aviso al Usuario");
}

TEST_F(Grilla, OrdenDescendenteYColorDeCabecera) {
    Carga(kSql);
    g->MsFlexGrid->setCol(Col("CODIGO"));
    g->ImgOrdenDesc_Click();
    EXPECT_EQ(Celda(1, Col("CODIGO")), "O'Brien");
    EXPECT_EQ(g->MsFlexGrid->Modelo()->Color(0, Col("CODIGO")), QColor(238, 214, 238));
    EXPECT_TRUE(g->OrderBy().contains("[CODIGO] Desc"));
    g->MsFlexGrid->setCol(Col("CODIGO"));
    g->ImgOrdenAsc_Click();
    EXPECT_EQ(Celda(1, Col("CODIGO")), "C01");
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
    EXPECT_EQ(g->txtBuscar->text(), KvDbGrid::kMarcaBuscar);
    g->Actualizar();
    EXPECT_EQ(g->TotalRegistros(), 46);
    // "Todos" narrows on every column.
    g->CboFiltroCampo->setCurrentIndex(0);
    g->txtBuscar->setText("C4");
    g->BuscarTexto();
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
    g->setPrimaryKey("NOEXISTE");
    Carga("SELECT ID, CODIGO FROM GRILLA");
    EXPECT_EQ(g->MsFlexGrid->Rows(), 47);
    EXPECT_EQ(Celda(46, 0), "46");
}

TEST_F(Grilla, TotalesDePaginaYTotalFinal) {
    g->pCamposTotalizar = "IMPORTE , NADA";
    g->gTotalFinal = true;
    g->gCamposSum = "IMPORTE";
    g->gColumnaTotalF = "IMPORTE";
    Carga(kSql, 10);
    const int c = Col("IMPORTE");
    // Ten rows, the page totals, the final total.
    EXPECT_EQ(g->MsFlexGrid->Rows(), 13);
    EXPECT_EQ(Celda(1, c), QString("1,50").rightJustified(15));
    EXPECT_EQ(Celda(11, c), QString("82,50").rightJustified(15));
    EXPECT_EQ(g->MsFlexGrid->Modelo()->Color(11, c), QColor(255, 255, 0));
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
    const std::tuple<QString, QString> casos[] = {{"-", "100,00"}, {"+", "200,00"}, {"*", "7500,00"}, {"/", "3,00"}, {"?", "150,00"}};
    for (const auto& [op, esperado] : casos) {
        g = std::make_unique<KvDbGrid>();
        g->pCamposTotalizar = "DEBE,HABER";
        g->gTotalFinal = true;
        g->gCamposSum = "HABER,DEBE";
        g->gOperacion = op;
        g->gColumnaTotalF = "HABER";
        Carga("SELECT ID, DEBE, HABER FROM SALDOS");
        const int fila = g->MsFlexGrid->Rows() - 1;
        EXPECT_EQ(Celda(fila, Col("HABER")).trimmed(), esperado) << op.toStdString();
    }
}

TEST_F(Grilla, ColumnasElegidasPorProgramaUsuarioYNombre) {
    identidad::FijaLineaComando("; @server=x; @Password=secreto; @usuario=ana");
    Carga(kSql);
    g->setCamposSel("[CODIGO], [ID]");
    g->pOnlyObjectName = "Lista1";
    g->GrabaCampos();
    g->GrabaCampos();  // replaces, never adds
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_CONFIG_FORM").toInt(), 1);
    EXPECT_EQ(Valor("SELECT VALOR FROM TA_CONFIG_FORM").toString(), "[CODIGO]|[ID]");
    EXPECT_FALSE(Valor("SELECT FORMULARIO FROM TA_CONFIG_FORM").toString().contains("secreto"));
    KvDbGrid otra;
    otra.pOnlyObjectName = "Lista1";
    otra.LeerCampos();
    EXPECT_EQ(otra.CamposSel(), "[CODIGO],[ID]");
    KvDbGrid ajena;
    ajena.pOnlyObjectName = "Lista2";
    ajena.LeerCampos();
    EXPECT_EQ(ajena.CamposSel(), "");
    identidad::FijaLineaComando(QString());
}

TEST_F(Grilla, BajarDosVecesEnLaUltimaFilaPasaDePagina) {
    Carga(kSql);
    g->MsFlexGrid->setRow(20);
    int k = 40, s = 0;
    QMetaObject::invokeMethod(g->MsFlexGrid, [&] { emit g->MsFlexGrid->TeclaAbajo(k, s); });
    EXPECT_EQ(g->PaginaActual(), 1);
    QMetaObject::invokeMethod(g->MsFlexGrid, [&] { emit g->MsFlexGrid->TeclaAbajo(k, s); });
    EXPECT_EQ(g->PaginaActual(), 2);
}

// Runs the chooser with `accion` done on its list.
void Elige(dlg::Guion& guion, KvDbGrid& g, std::function<void(FrmCampos&)> accion) {
    guion.RespondeModal([accion](QDialog& d) {
        auto* f = qobject_cast<FrmCampos*>(&d);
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
        EXPECT_EQ(Lista(f), QStringList({"CODIGO", "FECHA", "IMPORTE"}));
        EXPECT_EQ(f.CampoClave(), "ID");
        f.LstLista->item(0)->setCheckState(Qt::Checked);
        f.LstLista->item(1)->setCheckState(Qt::Checked);
        f.LstLista->item(2)->setCheckState(Qt::Checked);
        f.LstLista->setCurrentRow(2);
        f.ImgSube_Click();
        EXPECT_EQ(Lista(f), QStringList({"CODIGO", "IMPORTE", "FECHA"}));
        EXPECT_EQ(Lista(f, true), QStringList({"CODIGO", "FECHA"}));
        f.CmdAplica_Click();
    });
    // The page load leaves the list with bars for its commas.
    EXPECT_EQ(QString(g->CamposSel()).replace("|", ","), "[CODIGO], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], [ID]");
    EXPECT_EQ(g->MsFlexGrid->Cols(), 4);
    EXPECT_EQ(Celda(1, 2), "02/03/2024");
    EXPECT_EQ(g->OrdinalSel(), "1|3|");
    EXPECT_EQ(Valor("SELECT VALOR FROM TA_CONFIG_FORM").toString(), "[CODIGO]|CONVERT(NVARCHAR|[FECHA]|103)AS[FECHA]|[ID]");
    // Reopened: the chosen first, ticked, in their order.
    Elige(*guion, *g, [](FrmCampos& f) {
        EXPECT_EQ(Lista(f), QStringList({"CODIGO", "FECHA", "IMPORTE"}));
        EXPECT_EQ(Lista(f, true), QStringList({"CODIGO", "FECHA"}));
        f.ImgCancelar_Click();
    });
    // The page load leaves the list with bars for its commas.
    EXPECT_EQ(QString(g->CamposSel()).replace("|", ","), "[CODIGO], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], [ID]");
    // "Todos": every field of the table, the key last and once.
    Elige(*guion, *g, [](FrmCampos& f) { f.CmdAll_Click(); });
    EXPECT_EQ(QString(g->CamposSel()).replace("|", ","), "[CODIGO], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], [IMPORTE], [ID]");
    // Read back by a new grid of the same program and user.
    KvDbGrid otra;
    otra.LeerCampos();
    EXPECT_EQ(otra.CamposSel(), QString(g->CamposSel()).remove(' ').replace("|", ","));
}

}  // namespace
