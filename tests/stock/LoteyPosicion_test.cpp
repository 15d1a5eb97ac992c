// The position and lot window driven by real keys: the balance rows by mode, the warehouse
// row, the proposal, restoring an earlier entry, the quantity checks, the tool bar, the
// totals on accepting and the lists handed back through the line routines.
#include <QAbstractItemModelTester>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "platform/dialogos/Dialogos.h"
#include "stock/BaseStock.h"
#include "stock/dialogs/FrmLoteyPosicion.h"

namespace {

const QString kDep = QStringLiteral("   1");

class LoteyPosicion : public BaseStock {
protected:
    void SetUp() override {
        BaseStock::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        guion = std::make_unique<dlg::Guion>();
        Articulo(QStringLiteral("UBICA"), QStringLiteral("UN"));
        // Entry order puts B02 before A01.
        Posicion(QStringLiteral("A01"), 2);
        Posicion(QStringLiteral("B02"), 1);
        Posicion(QStringLiteral("C03"), 3);
    }
    void TearDown() override {
        guion.reset();
        BaseStock::TearDown();
    }
    void Posicion(const QString& codigo, int orden) {
        Ejecuta(QStringLiteral("INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, ORDENINGRESO) VALUES (%1, %2, %3)")
                    .arg(db->SQLValue(kDep), db->SQLValue(codigo))
                    .arg(orden));
    }
    void Saldo(const QString& posicion, const QString& lote, double cantidad, const QString& unidad = QStringLiteral("UN")) {
        Movimiento(QStringLiteral("UBICA"), kDep, cantidad, unidad, lote, QString(), posicion);
    }
    // Lot L1 in A01 (4) and B02 (3), lot L2 in C03 (8); a used-up balance and an unknown
    // position are not offered.
    void TresSaldos() {
        Saldo(QStringLiteral("A01"), QStringLiteral("L1"), 4);
        Saldo(QStringLiteral("B02"), QStringLiteral("L1"), 3);
        Saldo(QStringLiteral("C03"), QStringLiteral("L2"), 8);
        Saldo(QStringLiteral("A01"), QStringLiteral("L3"), 5);
        Saldo(QStringLiteral("A01"), QStringLiteral("L3"), -5);
        Saldo(QStringLiteral("ZZZ"), QStringLiteral("L1"), 9);
    }
    std::unique_ptr<FrmLoteyPosicion> Abre(double cantidad, bool posicion, bool lote, const QString& posAnt = QString(),
                                           const QString& loteAnt = QString(), bool mostrar = false, bool vigilado = true) {
        auto f = std::make_unique<FrmLoteyPosicion>();
        // The model checker walks every row on each change: left out where the rows are many.
        if (vigilado) new QAbstractItemModelTester(f->MSFlexGrid1, QAbstractItemModelTester::FailureReportingMode::Fatal, f.get());
        f->Cantidad1 = cantidad;
        f->EsConsultaDePosicionLote = !posAnt.isEmpty() || !loteAnt.isEmpty();
        f->EsPosicion = posicion;
        f->EsLote = lote;
        f->IUNIDAD = QStringLiteral("UN");
        f->Articulo = QStringLiteral("UBICA");
        f->Deposito = QStringLiteral("1");
        f->PosicionesAnteriores = posAnt;
        f->LotesAnteriores = loteAnt;
        f->MostrarForm = mostrar;
        f->CargaDatos();
        return f;
    }
    static QStringList Columna(const FrmLoteyPosicion& f, int col) {
        QStringList r;
        for (int i = 1; i < f.MSFlexGrid1->Rows(); ++i) r << f.MSFlexGrid1->TextMatrix(i, col);
        return r;
    }
    // The first key opens the editor over the current cell; the rest go to the editor.
    static void Escribe(FrmLoteyPosicion& f, const QString& texto) {
        QTest::keyClicks(f.MSFlexGrid1Vista, texto.left(1));
        QTest::keyClicks(f.txtEdit, texto.mid(1));
    }
    void NuevoGuion() {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
    std::unique_ptr<dlg::Guion> guion;
};

TEST_F(LoteyPosicion, ModosFilasYPropuesta) {
    TresSaldos();
    struct Caso {
        bool posicion, lote;
        double cantidad;
        const char* titulo;
        QStringList posiciones, lotes, disponible, cantidades;
    };
    const Caso casos[] = {
        // Lot first, then entry order: L1 in B02, L1 in A01, L2 in C03. 10 over 3, 4, 8.
        {true, true, 10, "Posiciones y Lotes (Deposito: 1)", {"B02", "A01", "C03"}, {"L1", "L1", "L2"}, {"3", "4", "8"}, {"3", "4", "3"}},
        {true, true, 3, "Posiciones y Lotes (Deposito: 1)", {"B02", "A01", "C03"}, {"L1", "L1", "L2"}, {"3", "4", "8"}, {"3", "0", "0"}},
        // More than there is: every row gives all it has, the rest stays unplaced.
        {true, true, 20, "Posiciones y Lotes (Deposito: 1)", {"B02", "A01", "C03"}, {"L1", "L1", "L2"}, {"3", "4", "8"}, {"3", "4", "8"}},
        // Positions alone: no lot shown, CANT. starts empty and stops where the quantity is met.
        {true, false, 5, "Posiciones (Deposito: 1)", {"B02", "A01", "C03"}, {"", "", ""}, {"3", "4", "8"}, {"3", "2", ""}},
        // Lots alone: nothing to spread over.
        {false, true, 5, "Números de Lote (Deposito: 1)", {}, {}, {}, {}},
    };
    for (const Caso& c : casos) {
        auto f = Abre(c.cantidad, c.posicion, c.lote);
        SCOPED_TRACE(c.titulo + std::to_string(c.cantidad));
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(Columna(*f, 0), c.posiciones);
        EXPECT_EQ(Columna(*f, 1), c.lotes);
        EXPECT_EQ(Columna(*f, 3), c.disponible);
        EXPECT_EQ(Columna(*f, 4), c.cantidades);
        EXPECT_FALSE(f->HayFilaDeposito());
        if (c.posicion) {
            EXPECT_EQ(f->MSFlexGrid1->TextMatrix(0, 4), u"CANT.");
            EXPECT_EQ(f->MSFlexGrid1->ColWidth(1) == 0, !c.lote);
            EXPECT_EQ(f->MSFlexGrid1->Row(), f->MSFlexGrid1->Rows() - 1);
            EXPECT_EQ(f->MSFlexGrid1->Col(), 4);
        }
    }
}

TEST_F(LoteyPosicion, FilaDelDepositoYConversion) {
    // A box of 12 units: the balance kept in boxes shows in the line's unit.
    Equivalencia(QStringLiteral("UBICA"), QStringLiteral("CJ"), QStringLiteral("UN"), 12);
    Saldo(QStringLiteral("A01"), QStringLiteral("L1"), 2, QStringLiteral("CJ"));
    // The warehouse's balance without position is shown as stored, negative included.
    Saldo(QString(), QString(), -2);
    auto f = Abre(30, true, true);
    EXPECT_EQ(Columna(*f, 0), (QStringList{"A01", "DEPOSITO 1"}));
    EXPECT_EQ(Columna(*f, 3), (QStringList{"24", "-2"}));
    EXPECT_EQ(Columna(*f, 2), (QStringList{"UN", ""}));
    EXPECT_TRUE(f->HayFilaDeposito());
    // The proposal reaches the warehouse row too and puts its balance there.
    EXPECT_EQ(Columna(*f, 4), (QStringList{"24", "-2"}));
    // A single row takes the whole quantity, above its availability.
    Ejecuta("DELETE FROM V_MV_STOCK WHERE IDPOSICION IS NOT NULL");
    auto g = Abre(7, true, false);
    EXPECT_EQ(Columna(*g, 0), QStringList{"DEPOSITO 1"});
    EXPECT_EQ(Columna(*g, 4), QStringList{"7"});
    g->CmdAceptar_Click();
    EXPECT_EQ(g->Posiciones, u"|*7|");
    EXPECT_TRUE(g->Lotes.isEmpty());
}

TEST_F(LoteyPosicion, RestauraEntradaAnterior) {
    TresSaldos();
    Saldo(QString(), QString(), 6);
    struct Caso {
        bool lote;
        const char* posiciones;
        const char* lotes;
        QStringList cantidades;
    };
    const Caso casos[] = {
        // Letter case ignored; an entry whose balance is gone is dropped; no position: the
        // warehouse row. Nothing is proposed.
        {true, "|a01*2|C03*1|B02*9|*4|", "|l1|L2|L9||", {"0", "2", "1", "4"}},
        // An entry without its lot ends the restoring.
        {true, "|A01*2|C03*1|", "|L1|", {"0", "2", "0", "0"}},
        // Positions alone: the position's first row takes it; the later entry wins.
        {false, "|A01*2|A01*3|", "", {"", "3", "", "0"}},
    };
    for (const Caso& c : casos) {
        auto f = Abre(10, true, c.lote, QString::fromUtf8(c.posiciones), QString::fromUtf8(c.lotes));
        SCOPED_TRACE(c.posiciones);
        EXPECT_EQ(Columna(*f, 0), (QStringList{"B02", "A01", "C03", "DEPOSITO 1"}));
        EXPECT_EQ(Columna(*f, 4), c.cantidades);
    }
}

TEST_F(LoteyPosicion, TecleoConControles) {
    TresSaldos();
    auto f = Abre(5, true, true, QStringLiteral("|B02*1|"), QStringLiteral("|L1|"));
    f->MueveCelda(1, 4);
    struct Caso {
        const char* tecleo;
        const char* mensaje;  // empty: accepted
        int filaDespues;
    };
    const Caso casos[] = {
        {"9", "No hay disponible para esa posicion", 1},   // B02 holds 3
        {"-1", "La Cantidad no puede ser Menor a Cero", 1},
        {"2x,5", "", 2},  // letters filtered; "," is the decimal mark
        {"4", "", 3},
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        // After a refused value the editor is still open: its text is typed over.
        if (f->txtEdit->isHidden()) {
            Escribe(*f, QString::fromUtf8(c.tecleo));
        } else {
            f->txtEdit->selectAll();
            QTest::keyClicks(f->txtEdit, QString::fromUtf8(c.tecleo));
        }
        QTest::keyClick(f->txtEdit, Qt::Key_Return);
        SCOPED_TRACE(c.tecleo);
        EXPECT_EQ(guion->textos(), *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
        EXPECT_EQ(f->txtEdit->isHidden(), !*c.mensaje);
        EXPECT_EQ(f->HayErrorCelda, *c.mensaje != 0);
        EXPECT_EQ(f->MSFlexGrid1->Row(), c.filaDespues);
    }
    // Refused values never reached a cell.
    EXPECT_EQ(Columna(*f, 4).mid(0, 2), (QStringList{QStringLiteral("2") + vb::MarcaDecimal() + QStringLiteral("5"), "4"}));
    // Down goes to column 0, where typing opens nothing; Up never reaches the caption row.
    QTest::keyClick(f->MSFlexGrid1Vista, Qt::Key_Return);
    QTest::keyClick(f->txtEdit, Qt::Key_Up);
    QTest::keyClick(f->MSFlexGrid1Vista, Qt::Key_Return);
    QTest::keyClick(f->txtEdit, Qt::Key_Up);
    QTest::keyClick(f->MSFlexGrid1Vista, Qt::Key_Return);
    QTest::keyClick(f->txtEdit, Qt::Key_Up);
    EXPECT_EQ(f->MSFlexGrid1->Row(), 1);
    QTest::keyClick(f->MSFlexGrid1Vista, Qt::Key_Return);
    QTest::keyClick(f->txtEdit, Qt::Key_Down);
    EXPECT_EQ(f->MSFlexGrid1->Row(), 2);
    EXPECT_EQ(f->MSFlexGrid1->Col(), 0);
    QTest::keyClicks(f->MSFlexGrid1Vista, QStringLiteral("7"));
    EXPECT_FALSE(f->txtEdit->isVisible());
    // An empty quantity is no number: Ignore counts it as too much.
    f->MueveCelda(1, 4);
    QTest::keyClick(f->MSFlexGrid1Vista, Qt::Key_Return);
    f->txtEdit->clear();
    NuevoGuion();
    guion->Responde(dlg::vbIgnore);
    QTest::keyClick(f->txtEdit, Qt::Key_Return);
    EXPECT_EQ(guion->textos().last(), u"No hay disponible para esa posicion");
    EXPECT_TRUE(f->HayErrorCelda);
    EXPECT_FALSE(f->txtEdit->isHidden());
}

TEST_F(LoteyPosicion, BarraDeHerramientas) {
    TresSaldos();
    auto f = Abre(10, true, true);
    f->MueveCelda(1, 4);
    f->Toolbar1_ButtonClick(1);
    EXPECT_EQ(Columna(*f, 4), (QStringList{"3", "3", "3"}));
    f->MueveCelda(2, 4);
    f->Toolbar1_ButtonClick(2);
    EXPECT_EQ(Columna(*f, 4), (QStringList{"3", "3", "0"}));
    // Outside CANT. the first two do nothing.
    f->MueveCelda(1, 1);
    f->Toolbar1_ButtonClick(2);
    EXPECT_EQ(Columna(*f, 4), (QStringList{"3", "3", "0"}));
    f->Toolbar1_ButtonClick(3);
    EXPECT_EQ(Columna(*f, 4), (QStringList{"3", "4", "3"}));
    EXPECT_EQ(f->MSFlexGrid1->Row(), 3);
    EXPECT_EQ(f->MSFlexGrid1->Col(), 4);
    EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(LoteyPosicion, AceptarComparaTotales) {
    TresSaldos();
    Saldo(QString(), QString(), 6);
    struct Caso {
        QStringList cantidades;
        bool mostrar;
        int respuesta;       // 0: no question expected
        QStringList textos;  // boxes shown
        const char* posiciones;
        const char* lotes;
        double cantidad1;
    };
    const QString pregunta = QStringLiteral("\r\n¿Desea Ajustar la Cantidad Solicitada en el Formulario?");
    const Caso casos[] = {
        {{"5", "0", "3", "2"}, false, 0, {}, "|B02*5|C03*3|*2|", "|L1|L2||", 10},
        {{"0", "", "0", "0"}, false, 0, {"La suma de cantidades informadas es Menor a la cantidad solicitada "}, "", "", 10},
        {{"6", "0", "6", "0"}, false, dlg::vbYes,
         {"La suma de las cantidades Informadas, supera a la solicitada en el Formulario de Carga de Datos" + pregunta}, "|B02*6|C03*6|",
         "|L1|L2|", 12},
        {{"6", "0", "6", "0"}, false, dlg::vbNo,
         {"La suma de las cantidades Informadas, supera a la solicitada en el Formulario de Carga de Datos" + pregunta,
          "Debe Ajustar la suma de las cantidades a :10"},
         "", "", 10},
        {{"1", "0", "0", "0"}, true, dlg::vbYes,
         {"La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de Datos" + pregunta}, "|B02*1|",
         "|L1|", 1},
    };
    for (const Caso& c : casos) {
        auto f = Abre(10, true, true, QString(), QString(), c.mostrar);
        for (int i = 0; i < c.cantidades.size(); ++i) f->MSFlexGrid1->SetTextMatrix(i + 1, 4, c.cantidades[i]);
        NuevoGuion();
        if (c.respuesta) guion->Responde(c.respuesta);
        f->show();
        QTest::mouseClick(f->CmdAceptar, Qt::LeftButton);
        SCOPED_TRACE(c.cantidades.join(u',').toStdString());
        EXPECT_EQ(guion->textos(), c.textos);
        EXPECT_EQ(f->Posiciones, QString::fromUtf8(c.posiciones));
        EXPECT_EQ(f->Lotes, QString::fromUtf8(c.lotes));
        EXPECT_EQ(f->Cantidad1, c.cantidad1);
        EXPECT_EQ(f->isVisible(), !*c.posiciones);
    }
}

TEST_F(LoteyPosicion, PorLasRutinasDeLinea) {
    TresSaldos();
    ClsCmnCptes cptes;
    QString pos, lote;
    bool consulta = false;
    QString etiqueta;
    guion->RespondeModal([&](QDialog& d) {
        auto& f = static_cast<FrmLoteyPosicion&>(d);
        consulta = f.EsConsultaDePosicionLote;
        etiqueta = f.lblArticulo->text();
        f.CmdAceptar_Click();
        return int(QDialog::Accepted);
    });
    cptes.PidePosicionLote(QStringLiteral("UBICA"), QStringLiteral("UN"), 5, QStringLiteral("1"), QString(), QString(), pos, lote, true, true);
    EXPECT_FALSE(consulta);
    EXPECT_EQ(etiqueta, u"UBICA");
    EXPECT_EQ(pos, u"|B02*3|A01*2|");
    EXPECT_EQ(lote, u"|L1|L1|");
    // Reopened with those lists, then cancelled: empty lists come back.
    guion->RespondeModal([&](QDialog& d) {
        auto& f = static_cast<FrmLoteyPosicion&>(d);
        consulta = f.EsConsultaDePosicionLote;
        QTest::keyClick(f.MSFlexGrid1Vista, Qt::Key_Escape);
        return int(QDialog::Rejected);
    });
    cptes.PidePosicionLote(QStringLiteral("UBICA"), QStringLiteral("UN"), 5, QStringLiteral("1"), pos, lote, pos, lote, true, true);
    EXPECT_TRUE(consulta);
    EXPECT_TRUE(pos.isEmpty());
    EXPECT_TRUE(lote.isEmpty());
}

TEST_F(LoteyPosicion, ComillasEnCodigosSonDatos) {
    Articulo(QStringLiteral("O'NEIL"), QStringLiteral("UN"));
    Movimiento(QStringLiteral("O'NEIL"), kDep, 4, QStringLiteral("UN"), QStringLiteral("L'1"), QString(), QStringLiteral("A01"));
    auto f = std::make_unique<FrmLoteyPosicion>();
    f->Cantidad1 = 2;
    f->EsPosicion = f->EsLote = true;
    f->IUNIDAD = QStringLiteral("UN");
    f->Articulo = QStringLiteral("O'NEIL");
    f->Deposito = QStringLiteral("1");
    f->CargaDatos();
    EXPECT_EQ(Columna(*f, 1), QStringList{"L'1"});
    EXPECT_EQ(Columna(*f, 4), QStringList{"2"});
    EXPECT_TRUE(guion->textos().isEmpty());
}

// Many positions of one lot, holding 0.5, 1.25, 2 and 0.75 in turn: the proposal fills them in
// entry order until the quantity is met, the last one with what is left, on opening and again
// from the tool bar; nothing is lost or rounded on the way.
TEST_F(LoteyPosicion, PropuestaSobreMuchasPosiciones) {
    constexpr int kPosiciones = 1200;
    const double tiene[] = {0.5, 1.25, 2, 0.75};
    const QStringList textos = {"0.5", "1.25", "2", "0.75"};
    for (int desde = 1; desde <= kPosiciones; desde += 200) {
        QStringList posiciones, saldos;
        for (int i = desde; i < desde + 200; ++i) {
            const QString codigo = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
            posiciones << QStringLiteral("('   1', '%1', %2)").arg(codigo).arg(i);
            saldos << QStringLiteral("('SI', '000100000002X', 0, %1, '   1', 'UBICA', 'UN', %2, %2, 'UN', 'L1', '%3', 0)")
                          .arg(i)
                          .arg(tiene[i % 4])
                          .arg(codigo);
        }
        Ejecuta(QStringLiteral("INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, ORDENINGRESO) VALUES ") + posiciones.join(u','));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDDEPOSITO, IDARTICULO, "
                               "IDUNIDAD, CANTIDAD, CANTIDADUD, IDUNIDADBASE, NROLOTE, IDPOSICION, ANULADO) VALUES ") +
                saldos.join(u','));
    }
    double total = 0, hasta700 = 0, hasta900 = 0;
    for (int i = 1; i <= kPosiciones; ++i) {
        total += tiene[i % 4];
        if (i <= 700) hasta700 += tiene[i % 4];
        if (i <= 900) hasta900 += tiene[i % 4];
    }
    struct Caso {
        const char* nombre;
        double cantidad;
        int llenas;        // rows given all they hold
        QString ultima;    // the next row's share; empty: none
    };
    const Caso casos[] = {
        {"a mitad de una fila", hasta700 + 0.25, 700, "0.25"},
        {"justo al final de una fila", hasta900, 900, ""},
        {"mas de lo que hay", total + 10, kPosiciones, ""},
    };
    for (const bool lote : {true, false}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (lote ? " con lote" : " sin lote"));
            QStringList esperadas;
            for (int i = 1; i <= kPosiciones; ++i) {
                if (i <= c.llenas) esperadas << textos[i % 4];
                else if (i == c.llenas + 1 && !c.ultima.isEmpty()) esperadas << c.ultima;
                else esperadas << (lote ? QStringLiteral("0") : QString());
            }
            auto f = Abre(c.cantidad, true, lote, QString(), QString(), false, false);
            ASSERT_EQ(f->MSFlexGrid1->Rows(), kPosiciones + 1);
            EXPECT_EQ(f->MSFlexGrid1->TextMatrix(1, 0), u"P0001");
            EXPECT_EQ(f->MSFlexGrid1->TextMatrix(kPosiciones, 0), QStringLiteral("P%1").arg(kPosiciones));
            EXPECT_EQ(Columna(*f, 4), esperadas);
            EXPECT_EQ(f->SumaFilas(-1), std::min(c.cantidad, total));
            // Proposed again from the tool bar after other quantities were put in (it blanks
            // every row to 0 first).
            f->MueveCelda(1, 4);
            f->Toolbar1_ButtonClick(1);
            f->Toolbar1_ButtonClick(3);
            esperadas.replaceInStrings(QRegularExpression(QStringLiteral("^$")), QStringLiteral("0"));
            EXPECT_EQ(Columna(*f, 4), esperadas);
        }
    }
    EXPECT_TRUE(guion->textos().isEmpty());
}

}  // namespace
