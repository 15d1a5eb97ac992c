// The lot and serial window driven by real keys: typing serials (fill-down, the asterisk
// format), choosing from the warehouse's stock (distribution, other lines' quantities, an
// earlier selection, running without showing), the quantity checks and accepting.
#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "platform/dialogos/Dialogos.h"
#include "stock/BaseStock.h"
#include "stock/dialogs/FrmCargaLotesySeries.h"

namespace {

// Drives the lot and serial form through its two modes: typing serials or lots into blank rows,
// and spreading a quantity over the lots a warehouse holds. A test sets the form's public fields,
// calls CargaDatos to build the grid from them, edits by key or by direct call, accepts, and reads
// the lists back from the same fields. In selection mode Lotes carries the lots and Series their
// quantities, entry by entry. Lists are delimited by "|", and in selection mode each lot also ends
// with the character below. The dlg::Guion member supplies answers and records messages; it is
// renewed inside loops so that messages of one case don't count in the next.
const QChar k255(255);

class LotesySeries : public BaseStock {
protected:
    void SetUp() override {
        BaseStock::SetUp();
        // The base may have skipped or failed without throwing, and then there is no database for
        // the article below.
        if (IsSkipped() || HasFatalFailure()) return;
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        Articulo(QStringLiteral("PERECE"), QStringLiteral("UN"), 10, QString(), 1, 0);
    }
    void TearDown() override {
        // Released before the base is torn down; left to the member's destructor, it would outlive
        // that step.
        guion.reset();
        BaseStock::TearDown();
    }
    // Starts at row 1 because row 0 holds the captions, so a grid without data rows gives an empty
    // list.
    static QStringList Columna(const FrmCargaLotesySeries& f, int col) {
        QStringList r;
        for (int i = 1; i < f.MSFlexGrid1->Rows(); ++i) r << f.MSFlexGrid1->TextMatrix(i, col);
        return r;
    }
    // The first key opens the editor over the current cell; the rest go to the editor.
    static void Escribe(FrmCargaLotesySeries& f, const QString& texto) {
        // A one-character text leaves nothing for the second call. The editor stays open
        // afterwards: the caller has to send Return to store the value.
        QTest::keyClicks(f.MSFlexGrid1Vista, texto.left(1));
        QTest::keyClicks(f.TxtEdit, texto.mid(1));
    }
    // Selection mode over the article's stock in warehouse "1".
    std::unique_ptr<FrmCargaLotesySeries> Seleccion(double cantidad, const QString& lotes = QString(),
                                                    const QString& series = QString(), const QString& existentes = QString(),
                                                    const QString& cantidadesExistentes = QString()) {
        auto f = std::make_unique<FrmCargaLotesySeries>();
        // Owned by the form, so it goes away with it. In Fatal mode the run aborts as soon as the
        // grid model breaks the item model rules.
        new QAbstractItemModelTester(f->MSFlexGrid1, QAbstractItemModelTester::FailureReportingMode::Fatal, f.get());
        f->Cantidad = cantidad;
        f->Articulo = QStringLiteral("PERECE");
        f->EsConsultaDeSerieLote = true;
        f->EsLote = true;
        f->Deposito = QStringLiteral("1");
        f->Lotes = lotes;
        f->Series = series;
        // The two "existentes" lists run in parallel and describe what other lines have already
        // taken: lots in the first, their quantities in the second.
        f->LotesExistentes = existentes;
        f->SeriesExistentes = cantidadesExistentes;
        // Comes last, since the rows and the proposed quantities are built from the fields set
        // above.
        f->CargaDatos();
        return f;
    }
    // Leaves 5 of lot 10 and 8 of lot 20 in warehouse "1", 13 in all. The expected figures of the
    // tests below rest on these numbers.
    void DosLotes() {
        Movimiento(QStringLiteral("PERECE"), QStringLiteral("1"), 5, QStringLiteral("UN"), QStringLiteral("10"));
        Movimiento(QStringLiteral("PERECE"), QStringLiteral("1"), 8, QStringLiteral("UN"), QStringLiteral("20"));
        // Another warehouse and a used-up lot are not offered.
        Movimiento(QStringLiteral("PERECE"), QStringLiteral("2"), 50, QStringLiteral("UN"), QStringLiteral("10"));
        Movimiento(QStringLiteral("PERECE"), QStringLiteral("1"), 4, QStringLiteral("UN"), QStringLiteral("30"));
        Movimiento(QStringLiteral("PERECE"), QStringLiteral("1"), -4, QStringLiteral("UN"), QStringLiteral("30"));
    }
    std::unique_ptr<dlg::Guion> guion;
};

// One row per piece: a quantity of 3 gives 4 rows with the caption. The title's warehouse is blank
// because Deposito was not set.
TEST_F(LotesySeries, TecleoDeSeriesLlenaHaciaAbajo) {
    FrmCargaLotesySeries f;
    f.Cantidad = 3;
    f.EsSerie = true;
    f.Articulo = QStringLiteral("PERECE");
    f.ArticuloDescripcion = QStringLiteral("LECHE ENTERA");
    f.CargaDatos();
    EXPECT_EQ(f.windowTitle(), u"Números de Serie (Deposito: )");
    EXPECT_EQ(f.lblArticulo->text(), u"Leche Entera");
    ASSERT_EQ(f.MSFlexGrid1->Rows(), 4);
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(0, 1), u"Número de Serie");
    EXPECT_EQ(f.MSFlexGrid1->ColWidth(0), 0);
    Escribe(f, QStringLiteral("SN-1"));
    QTest::keyClick(f.TxtEdit, Qt::Key_Return);
    EXPECT_EQ(Columna(f, 1), (QStringList{"SN-1", "SN-1", "SN-1"}));
    // Return stores the value and moves down one row, which is why the next text can be typed
    // without moving the cell.
    EXPECT_EQ(f.MSFlexGrid1->Row(), 2);
    // Row 2 typed over: only row 1 fills the others.
    Escribe(f, QStringLiteral("SN-2"));
    QTest::keyClick(f.TxtEdit, Qt::Key_Return);
    EXPECT_EQ(Columna(f, 1), (QStringList{"SN-1", "SN-2", "SN-1"}));
    QTest::keyClick(f.MSFlexGrid1Vista, Qt::Key_F2);
    EXPECT_EQ(f.Series, u"|SN-1|SN-2|SN-1|");
    EXPECT_TRUE(f.Lotes.isEmpty());
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// Loads an earlier list and accepts it untouched. A piece counts only when a closing "|" follows
// it: from "|S1|S2" just S1 is read, and accepting then fills the two blank rows from row 1,
// giving "|S1|S1|S1|". The extra leading "|" in "||L1|L2|" adds no row.
TEST_F(LotesySeries, TecleoConAnterioresYModos) {
    struct Caso {
        bool serie, lote;
        const char* seriesAnt;
        const char* lotesAnt;
        double cantidad;
        const char* series;   // results after accepting as loaded
        const char* lotes;
    };
    const Caso casos[] = {
        // Both asked: the serials alone are the rows; lots come back empty.
        {true, true, "|S1|S2|", "|L1|L2|", 2, "|S1|S2|", ""},
        // Lots alone: the lot list is the rows and comes back as lots.
        {false, true, "", "||L1|L2|", 2, "", "|L1|L2|"},
        // An open last piece is not written; blank rows give "-".
        {true, false, "|S1|S2", "", 3, "|S1|S1|S1|", ""},
        // More pieces than rows: the extra ones are dropped.
        {true, false, "|A|B|C|", "", 2, "|A|B|", ""},
    };
    for (const Caso& c : casos) {
        FrmCargaLotesySeries f;
        f.Cantidad = c.cantidad;
        f.EsSerie = c.serie;
        f.EsLote = c.lote;
        f.SeriesAnteriores = QString::fromUtf8(c.seriesAnt);
        f.LotesAnteriores = QString::fromUtf8(c.lotesAnt);
        f.CargaDatos();
        f.CmdAceptar_Click();
        EXPECT_EQ(f.Series, QString::fromUtf8(c.series)) << c.seriesAnt << c.lotesAnt;
        EXPECT_EQ(f.Lotes, QString::fromUtf8(c.lotes)) << c.seriesAnt << c.lotesAnt;
    }
}

TEST_F(LotesySeries, FormatoAsteriscoExigeCantidad) {
    // Written before the form is created, so the setting is in place whenever the form reads it.
    Configura(QStringLiteral("ART_FormatoSerieAsterisco"), QStringLiteral("si"));
    FrmCargaLotesySeries f;
    f.Cantidad = 2;
    f.EsSerie = true;
    f.SeriesAnteriores = QStringLiteral("|A*1||");
    f.CargaDatos();
    f.CmdAceptar_Click();
    // Row 2 was filled from row 1 on accepting; it carries "*" too.
    EXPECT_EQ(f.Series, u"|A*1|A*1|");
    f.MSFlexGrid1->SetTextMatrix(2, 1, QStringLiteral("B"));
    // Cleared so that the final check proves the refusal; the list from the first accept would
    // otherwise still be there.
    f.Series.clear();
    f.CmdAceptar_Click();
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("Segun configuracion del sistema, debe informar NRODESERIE * CANTIDAD \r\n"
                                                          "Verifique la configuracion del sistema - Stock / Otros")});
    EXPECT_TRUE(f.Series.isEmpty());
}

// Rows are served in order, each giving the smaller of its stock and what is still needed: 7 takes
// 5 from lot 10 and 2 from lot 20. Other lines' quantities come off the stock first, so with 3
// taken lot 10 shows 2 and lot 20 gives 5. The grid ends in a blank row with quantity 0.
TEST_F(LotesySeries, SeleccionDistribuyeElPedido) {
    DosLotes();
    struct Caso {
        double cantidad;
        const char* existentes;
        const char* cantExistentes;
        QStringList stock, cantidades;
    };
    const Caso casos[] = {
        {7, "", "", {"5", "8", ""}, {"5", "2", "0"}},
        // Another line took 3 of lot 10.
        {7, "|10\xc3\xbf|", "|3|", {"2", "8", ""}, {"2", "5", "0"}},
        // More than there is: every row gives all it has.
        {20, "", "", {"5", "8", ""}, {"5", "8", "0"}},
    };
    for (const Caso& c : casos) {
        auto f = Seleccion(c.cantidad, QString(), QString(), QString::fromUtf8(c.existentes), QString::fromUtf8(c.cantExistentes));
        EXPECT_EQ(f->windowTitle(), u"Números de Lote (Deposito: 1)");
        EXPECT_EQ(Columna(*f, 0), (QStringList{"10", "20", ""}));
        EXPECT_EQ(Columna(*f, 2), c.stock);
        EXPECT_EQ(Columna(*f, 3), c.cantidades);
    }
    auto f = Seleccion(7);
    QTest::keyClick(f->MSFlexGrid1Vista, Qt::Key_F2);
    // The blank last row is written too, as an entry holding only the separator, with a matching 0
    // in Series. That keeps both lists the same length.
    EXPECT_EQ(f->Lotes, QStringLiteral("|10") + k255 + QStringLiteral("|20") + k255 + QStringLiteral("|") + k255 + QStringLiteral("|"));
    EXPECT_EQ(f->Series, u"|5|2|0|");
    EXPECT_EQ(f->Cantidad, 7);
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// CompletaCantidades works from the stock column as it stands in the grid, and replaces the
// quantities already there.
TEST_F(LotesySeries, PrimeraPropuestaLaReemplazaLaDistribucion) {
    DosLotes();
    const struct {
        double cantidad;
        QStringList propuesta;
    } casos[] = {{7, {"5", "2", "0"}}, {20, {"5", "8", "0"}}, {0, {"0", "0", "0"}}};
    for (const auto& c : casos) {
        // Another line took 3 of lot 10: the distribution sees 2 there, the first proposal did not.
        auto f = Seleccion(c.cantidad, QString(), QString(), QStringLiteral("|10") + k255 + QStringLiteral("|"), QStringLiteral("|3|"));
        // Puts back the 5 that lot 10 had before the other line's 3 came off, so the refill gives
        // 5 and 2 where loading gave 2 and 5.
        f->MSFlexGrid1->SetTextMatrix(1, 2, QStringLiteral("5"));
        f->CompletaCantidades();
        EXPECT_EQ(Columna(*f, 3), c.propuesta) << c.cantidad;
    }
    auto f = Seleccion(7, QString(), QString(), QStringLiteral("|10") + k255 + QStringLiteral("|"), QStringLiteral("|3|"));
    EXPECT_EQ(Columna(*f, 3), (QStringList{"2", "5", "0"}));
}

// Earlier quantities win over a new distribution: lot 20 gets its 4 back and lot 10 stays at 0. A
// lot no longer in stock is added after the others with stock 0 and keeps its 2.
TEST_F(LotesySeries, ReabrirUnaSeleccion) {
    DosLotes();
    // Lot 20 and lot 99 (gone from stock) were taken before.
    const QString lotes = QStringLiteral("|20") + k255 + QStringLiteral("|99") + k255 + QStringLiteral("|");
    auto f = Seleccion(6, lotes, QStringLiteral("|4|2|"));
    EXPECT_EQ(Columna(*f, 0), (QStringList{"10", "20", "99", ""}));
    EXPECT_EQ(Columna(*f, 2), (QStringList{"5", "8", "0", ""}));
    EXPECT_EQ(Columna(*f, 3), (QStringList{"0", "4", "2", "0"}));
    // Without stock rows at all the earlier quantities are not restored.
    auto g = std::make_unique<FrmCargaLotesySeries>();
    g->Cantidad = 2;
    g->Articulo = QStringLiteral("OTRO");
    g->EsConsultaDeSerieLote = true;
    g->EsLote = true;
    g->Deposito = QStringLiteral("1");
    g->Lotes = QStringLiteral("|99") + k255 + QStringLiteral("|");
    g->Series = QStringLiteral("|2|");
    g->CargaDatos();
    EXPECT_EQ(Columna(*g, 0), QStringList{"99"});
    EXPECT_EQ(Columna(*g, 3), QStringList{"0"});
}

// With MostrarForm false, accepting never asks about a shortage: it either fills the lists or
// gives one message and leaves Lotes, Series and Cantidad as they were. The stock of 13 is the
// edge: 13 is accepted, 14 is not.
TEST_F(LotesySeries, SinMostrarAceptaOAvisa) {
    DosLotes();
    const QString antes = QStringLiteral("|10") + k255 + QStringLiteral("|");
    struct Caso {
        double cantidad;
        const char* lotes;    // the line's earlier lists ("" none)
        const char* series;
        bool alcanza;
        const char* resultado;
    };
    const Caso casos[] = {
        {13, "", "", true, "|5|8|0|"},
        {14, "", "", false, ""},
        // An earlier selection is restored, not distributed again: 1 does not reach 2.
        {2, "antes", "|1|", false, "|1|"},
        {1, "antes", "|1|", true, "|1|0|0|"},
    };
    for (const Caso& c : casos) {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        // The table's text is only a flag for "has an earlier list"; the real list is built above
        // with the separator character.
        const QString lotes = *c.lotes ? antes : QString();
        auto f = std::make_unique<FrmCargaLotesySeries>();
        f->Cantidad = c.cantidad;
        f->Articulo = QStringLiteral("PERECE");
        f->EsConsultaDeSerieLote = true;
        f->EsLote = true;
        f->Deposito = QStringLiteral("1");
        f->Lotes = lotes;
        f->Series = QString::fromUtf8(c.series);
        f->CargaDatos();
        f->MostrarForm = false;
        f->CmdAceptar_Click();
        EXPECT_EQ(f->Series, QString::fromUtf8(c.resultado)) << c.cantidad;
        EXPECT_EQ(f->Cantidad, c.cantidad);
        if (c.alcanza) {
            EXPECT_TRUE(guion->mostrados().isEmpty()) << c.cantidad;
        } else {
            EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("El Stock es Menor a la cantidad solicitada ")}) << c.cantidad;
            EXPECT_EQ(f->Lotes, lotes);
        }
    }
}

// With the form shown, a sum that differs from the request is put as a question. Yes takes the sum
// as the new Cantidad (5 + 4 turns 7 into 9, 3 + 1 turns it into 4); No keeps 7, names it in a
// second message and writes no lists.
TEST_F(LotesySeries, SumaDistintaPreguntaSiAjustar) {
    DosLotes();
    struct Caso {
        const char* cantidades;   // typed into lots 10 and 20
        int respuesta;
        double cantidad;          // afterwards
        bool aceptado;
        const char* pregunta;
    };
    const Caso casos[] = {
        {"54", dlg::vbYes, 9, true, "supera"},
        {"54", dlg::vbNo, 7, false, "supera"},
        {"31", dlg::vbYes, 4, true, "Es Menor"},
    };
    for (const Caso& c : casos) {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        auto f = Seleccion(7);
        f->MostrarForm = true;
        f->MueveCelda(1, 3);
        Escribe(*f, QString(QLatin1Char(c.cantidades[0])));
        QTest::keyClick(f->TxtEdit, Qt::Key_Return);
        // Goes to lot 20, because the Return before it moved the cell down. Quantities don't fill
        // down as serials do: the last row is still 0 on accepting.
        Escribe(*f, QString(QLatin1Char(c.cantidades[1])));
        QTest::keyClick(f->TxtEdit, Qt::Key_Return);
        // Has to be queued before F2, as the question is raised while that key is being handled.
        guion->Responde(c.respuesta);
        QTest::keyClick(f->MSFlexGrid1Vista, Qt::Key_F2);
        // Fatal on purpose: the lines below index the first message.
        ASSERT_FALSE(guion->textos().isEmpty());
        EXPECT_TRUE(guion->textos()[0].contains(QString::fromUtf8(c.pregunta))) << guion->textos()[0].toStdString();
        EXPECT_TRUE(guion->textos()[0].endsWith(u"\r\n¿Desea Ajustar la Cantidad Solicitada en el Formulario?"));
        EXPECT_EQ(f->Cantidad, c.cantidad);
        if (c.aceptado) {
            EXPECT_EQ(f->Series, QStringLiteral("|%1|%2|0|").arg(QLatin1Char(c.cantidades[0])).arg(QLatin1Char(c.cantidades[1])));
        } else {
            EXPECT_EQ(guion->textos().last(), u"Debe Ajustar la suma de las cantidades a :7");
            EXPECT_TRUE(f->Series.isEmpty());
        }
    }
}

// Lot 10 holds 5, so 6 is refused and 5 passes. After a refusal the editor stays open on the same
// row and the cell keeps the proposed 5; an accepted value closes the editor and moves to row 2.
TEST_F(LotesySeries, CantidadesMalasQuedanEnLaCelda) {
    DosLotes();
    struct Caso {
        const char* texto;
        const char* mensaje;   // "" accepted
    };
    const Caso casos[] = {
        {"-1", "La Cantidad no puede ser Menor a Cero"},
        {"2,5", "No Puede Informase Cantidades que no Sean Enteras"},
        {"6", "La Cantidad supera a la cantidad disponible en Stock"},
        {"5", ""},
        {"x3", ""},   // letters never reach the editor
    };
    for (const Caso& c : casos) {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        auto f = Seleccion(7);
        f->MueveCelda(1, 3);
        Escribe(*f, QString::fromUtf8(c.texto));
        QTest::keyClick(f->TxtEdit, Qt::Key_Return);
        if (*c.mensaje) {
            EXPECT_EQ(guion->textos(), QStringList{QString::fromUtf8(c.mensaje)}) << c.texto;
            // The form is never shown here, so isVisible would be false in every case; isVisibleTo
            // tells whether the editor itself is hidden.
            EXPECT_TRUE(f->TxtEdit->isVisibleTo(f.get())) << c.texto;
            EXPECT_EQ(f->MSFlexGrid1->Row(), 1);
            EXPECT_EQ(f->MSFlexGrid1->TextMatrix(1, 3), u"5") << c.texto;
        } else {
            EXPECT_TRUE(guion->mostrados().isEmpty()) << c.texto;
            EXPECT_FALSE(f->TxtEdit->isVisibleTo(f.get()));
            EXPECT_EQ(f->MSFlexGrid1->Row(), 2);
        }
    }
}

// Button 1 copies the current cell into the rows below it, the blank last row included. Button 2
// empties the rows below the current one and leaves the current cell alone, so from row 2 only row
// 3 is blanked.
TEST_F(LotesySeries, BarraLlenaYBlanqueaHaciaAbajo) {
    DosLotes();
    auto f = Seleccion(7);
    f->MueveCelda(1, 3);
    f->Toolbar1_ButtonClick(1);
    EXPECT_EQ(Columna(*f, 3), (QStringList{"5", "5", "5"}));
    f->MueveCelda(2, 3);
    f->Toolbar1_ButtonClick(2);
    EXPECT_EQ(Columna(*f, 3), (QStringList{"5", "5", ""}));
}

TEST_F(LotesySeries, CancelarDevuelveLoAnterior) {
    DosLotes();
    const QString lotes = QStringLiteral("|20") + k255 + QStringLiteral("|");
    // Set up before MostrarModal, which runs it with the open dialog. The cast holds because this
    // form is the only dialog the test opens.
    guion->RespondeModal([](QDialog& d) {
        QTest::keyClick(static_cast<FrmCargaLotesySeries&>(d).MSFlexGrid1Vista, Qt::Key_Escape);
        return d.result();
    });
    auto f = Seleccion(3, lotes, QStringLiteral("|3|"));
    f->MostrarForm = true;
    EXPECT_EQ(dlg::MostrarModal(*f), int(QDialog::Rejected));
    // Escape must hand back the very lists that came in, since a caller reads the same fields
    // after accepting and after cancelling.
    EXPECT_EQ(f->Lotes, lotes);
    EXPECT_EQ(f->Series, u"|3|");
    EXPECT_EQ(f->Cantidad, 3);
}

// Lots with quotes are data, in the statement and in the lists.
TEST_F(LotesySeries, ComillasEnLotesSonDatos) {
    Movimiento(QStringLiteral("PERECE"), QStringLiteral("1"), 3, QStringLiteral("UN"), QStringLiteral("L'1"));
    auto f = Seleccion(2);
    EXPECT_EQ(Columna(*f, 0), (QStringList{"L'1", ""}));
    f->CmdAceptar_Click();
    // The quote comes back single and unchanged; doubling it for the statement must not leak into
    // the list.
    EXPECT_EQ(f->Lotes, QStringLiteral("|L'1") + k255 + QStringLiteral("|") + k255 + QStringLiteral("|"));
    auto g = std::make_unique<FrmCargaLotesySeries>();
    g->EsConsultaDeSerieLote = true;
    g->Cantidad = 1;
    // Compared as one whole code, which no article has, so only the caption row remains. Read as a
    // condition it would match every article and bring in the lot above.
    g->Articulo = QStringLiteral("PERECE' OR 1=1 --");
    g->Deposito = QStringLiteral("1");
    g->CargaDatos();
    EXPECT_EQ(g->MSFlexGrid1->Rows(), 1);
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

}  // namespace
