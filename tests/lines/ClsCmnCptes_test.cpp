// The shared line routines on a real database: lot lists, prompts, line counts and limit,
// finders, control totals, origin queries and the per-user widths.
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTabWidget>

#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lines/IndiceLineas.h"
#include "lines/puertos/ConsultaComprobantes.h"
#include "lines/FlexGrid.h"
#include "stock/dialogs/FrmCargaLotesySeries.h"
#include "stock/dialogs/FrmLoteyPosicion.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "routines/ModGrillas.h"

namespace {

// The mark that follows the lot inside a list entry. LotesReales drops what comes after it, so L1,
// mark, S1 reads as lot L1.
const QString k255(QChar(255));
// Lets the lists below be written with a visible ÿ where the mark goes. The literal is read as
// UTF-8, so the source file has to keep that encoding.
QString L(const char* t) { return QString::fromUtf8(t).replace(QStringLiteral("ÿ"), k255); }

// Gives each test a new ClsCmnCptes on top of the base fixture. The object takes its settings when
// it is created, so a test that changes TA_CONFIGURACION and wants to see the effect on them has
// to build another one, as AjustesAlCrear does.
class Cptes : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, and control comes
        // back here. Without this check the object would be built on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        cptes = std::make_unique<ClsCmnCptes>();
    }
    void TearDown() override {
        // Destroyed before the base fixture is taken down, so its destructor still runs with the
        // base state in place.
        cptes.reset();
        BaseDePrueba::TearDown();
    }
    std::unique_ptr<ClsCmnCptes> cptes;
};

// ---- Lists -------------------------------------------------------------------------------

TEST_F(Cptes, DescomponeSerieLote) {
    // The first bar opens the list and each later one closes an entry, so a last empty piece
    // follows the entries: "|A||B|" gives A, empty, B, empty. Missing outer bars are made up for,
    // as "A" reads like "|A|", and blanks around an entry are dropped.
    const struct {
        const char* lista;
        QStringList esperado;
    } casos[] = {
        {"", {""}},
        {"|", {""}},
        {"||", {"", ""}},
        {"A", {"A", ""}},
        {"A|B", {"A", "B", ""}},
        {"|A||B|", {"A", "", "B", ""}},
        {" |A| ", {"A", ""}},
        {"|a | b|", {"a", "b", ""}},
        {"|LÿS1|L2ÿ|", {"LÿS1", "L2ÿ", ""}},
    };
    for (const auto& c : casos) {
        QStringList esperado;
        for (const QString& e : c.esperado) esperado << L(e.toUtf8().constData());
        EXPECT_EQ(cptes->DescomponeSerieLote(L(c.lista)), esperado) << c.lista;
    }
}

TEST_F(Cptes, OperacionesDeListaComoTabla) {
    // Each different entry is added after a space. The "a" is a repeat of "A" because case is
    // ignored, and the empty entry adds nothing. A text without bars holds no entry here, unlike
    // in DescomponeSerieLote.
    EXPECT_EQ(cptes->StrSerieLote(QStringLiteral("|A|B|a||")), u" A B");
    EXPECT_EQ(cptes->StrSerieLote(QStringLiteral("A")), QString());
    EXPECT_EQ(cptes->StrSerieLote(QString()), QString());

    // Positions count from 1, and 0 or one past the end gives an empty text. An entry needs its
    // closing bar, so "|A|B" has nothing at 2, yet a bare "A" is still found at 1. Blanks inside
    // the entry are kept.
    const struct {
        const char* lista;
        int posicion;
        const char* esperado;
    } extrae[] = {
        {"|A|B", 2, ""}, {"|A|B|", 2, "B"}, {"A", 1, "A"}, {"|A| B |", 2, " B "}, {"|A|B|", 0, ""}, {"|A|B|", 3, ""}, {"", 1, ""}, {"|", 1, ""},
    };
    for (const auto& c : extrae) EXPECT_EQ(cptes->ExtraeSerieLote(QString::fromUtf8(c.lista), c.posicion), QString::fromUtf8(c.esperado)) << c.lista;

    // The answer is a position from 1, with case and outer blanks ignored. Not found is told as
    // one past the last entry, 3 for "|A|B|", while 0 means that the text is no list because it
    // does not begin with a bar. A caller must not take a nonzero answer as a match.
    const struct {
        const char* lista;
        const char* buscado;
        int esperado;
    } busca[] = {{"|A|B|", "b", 2}, {"|A|B|", "C", 3}, {"A", "A", 0}, {"| a |B|", "A ", 1}, {"", "A", 0}};
    for (const auto& c : busca) EXPECT_EQ(cptes->Busca_Lotes_Series(QString::fromUtf8(c.lista), QString::fromUtf8(c.buscado)), c.esperado) << c.lista;

    // Serials win over lots: one serial with two lots counts 1, and the lots count when there are
    // no serials. Repeats count once, ignoring case, unless sinConsolidar is set, and a blank
    // entry counts nothing.
    const struct {
        const char* series;
        const char* lotes;
        bool sinConsolidar;
        int esperado;
    } cuenta[] = {
        {"|S1|S1|s1|", "", false, 1}, {"|S1|S1|", "", true, 2}, {"", "|L1|L2|", false, 2},
        {"|S1|", "|L1|L2|", false, 1}, {"", "", false, 0}, {"| |", "", false, 0},
    };
    for (const auto& c : cuenta)
        EXPECT_EQ(cptes->Cuenta_Series_Lotes(QString::fromUtf8(c.series), QString::fromUtf8(c.lotes), c.sinConsolidar), c.esperado)
            << c.series << " " << c.lotes;

    EXPECT_EQ(cptes->Cantidad_Series_Lotes(QString()), 0);
    EXPECT_EQ(cptes->Cantidad_Series_Lotes(QStringLiteral("|A|B|")), 2);
    EXPECT_EQ(cptes->Cantidad_Series_Lotes(QStringLiteral("A")), 1);
    EXPECT_EQ(cptes->InsertaCHR255(QString()), u"|");
    EXPECT_EQ(cptes->InsertaCHR255(QStringLiteral("|L1|L2|")), L("|L1ÿ|L2ÿ|"));

    // The two lists pair up by position and the first quantity other than zero picks the lot: 0
    // goes with L1 and 3 with L2, so L2 comes back. The lots argument is also rewritten without
    // its marks, and the next call gets it in that form.
    QString cant = QStringLiteral("|0|3|"), lotes = L("|L1ÿ|L2ÿ|");
    EXPECT_EQ(cptes->ExtraeSerieLoteConValor(cant, lotes), u"L2");
    EXPECT_EQ(lotes, u"|L1|L2|");
    cant = QStringLiteral("|0|0|");
    EXPECT_EQ(cptes->ExtraeSerieLoteConValor(cant, lotes), QString());

    // Lots whose quantity is 0 are left out, so "|0|2|" leaves just L2. Repeated lots are kept, as
    // the third entry shows by giving L1 again.
    EXPECT_EQ(LotesReales(*cptes, L("|L1ÿS1|L2ÿS2|"), QStringLiteral("|0|2|")), u"L2");
    EXPECT_EQ(LotesReales(*cptes, L("|L1ÿ|L2ÿ|L1ÿX|"), QStringLiteral("|1|2|3|")), u"L1;L2;L1");
    EXPECT_EQ(LotesReales(*cptes, QString(), QString()), QString());
    // An entry without the mark raises an error, so lists have to pass through something like
    // InsertaCHR255 first.
    EXPECT_THROW(LotesReales(*cptes, QStringLiteral("|L1|"), QStringLiteral("|1|")), vb::ErrorVB);

    // Each position entry is cut at its "*", P1*3 giving P1 and 3, and the results stay parallel
    // by index, with the usual empty piece at the end.
    QStringList p, c, l;
    cptes->DescomponePosicionCantidadLote(QStringLiteral("|P1*3|P2*5|"), QStringLiteral("|L1|L2|"), p, c, l);
    EXPECT_EQ(p, (QStringList{"P1", "P2", ""}));
    EXPECT_EQ(c, (QStringList{"3", "5", ""}));
    EXPECT_EQ(l, (QStringList{"L1", "L2", ""}));
    // The same three lists are passed again to show that they are replaced, not added to. A
    // position text without bars yields one empty piece, while the lots are still split.
    cptes->DescomponePosicionCantidadLote(QStringLiteral("P1"), QStringLiteral("|L1|"), p, c, l);
    EXPECT_EQ(p, QStringList{""});
    EXPECT_EQ(l, (QStringList{"L1", ""}));
    // None of the odd inputs above may show a message; the inputs that do are in the next test.
    EXPECT_EQ(guion->mostrados().size(), 0);
}

TEST_F(Cptes, ListaMalformadaAvisaUnaSolaVez) {
    // A last entry without its "|" and a position without "*": the error once, then on.
    guion->Responde(dlg::vbRetry);
    // After the error the answer is 0, not the position past the end that a well-formed list would
    // give for a missing entry.
    EXPECT_EQ(cptes->Busca_Lotes_Series(QStringLiteral("|A|B"), QStringLiteral("Z")), 0);
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.contains(u"(5)"));
    EXPECT_TRUE(guion->mostrados()[0].titulo.contains(u"Busca_Lotes_Series"));

    QStringList p, c, l;
    // Two answers are queued because two entries are faulty: P1 has no "*" and P2*5 has no closing
    // bar. The shown messages add up over the whole test, so one from before and these two make 3.
    guion->Responde(dlg::vbIgnore).Responde(dlg::vbIgnore);
    cptes->DescomponePosicionCantidadLote(QStringLiteral("|P1|P2*5"), QStringLiteral("|L1|"), p, c, l);
    EXPECT_EQ(guion->mostrados().size(), 3);
    EXPECT_EQ(p, (QStringList{"P1", ""}));
    EXPECT_EQ(c, (QStringList{"", ""}));
    // Abort ends it.
    guion->Responde(dlg::vbAbort);
    // Abort comes at the first position, before the lots are split, so l holds a single empty
    // piece although "|L1|" was passed.
    cptes->DescomponePosicionCantidadLote(QStringLiteral("|P1|"), QStringLiteral("|L1|"), p, c, l);
    EXPECT_EQ(guion->mostrados().size(), 4);
    EXPECT_EQ(l, QStringList{""});
}

// ---- Prompts -----------------------------------------------------------------------------

TEST_F(Cptes, PideSerieLoteConElDialogo) {
    // The texts start filled so that the check shows they are emptied. With quantity 0 there is
    // nothing to ask and no window opens.
    QString serie = QStringLiteral("x"), lote = QStringLiteral("y");
    cptes->PideSerieLote(QStringLiteral("ART1"), 0, QString(), QString(), serie, lote, true, false, false);
    EXPECT_TRUE(serie.isEmpty() && lote.isEmpty());
    EXPECT_TRUE(guion->mostrados().isEmpty());

    QString titulo, etiqueta, primera;
    // The answer has to be queued before the call, as it runs when the window would be shown. The
    // cast is unchecked and relies on this call opening that form.
    guion->RespondeModal([&](QDialog& d) {
        auto& f = static_cast<FrmCargaLotesySeries&>(d);
        titulo = f.windowTitle();
        etiqueta = f.lblArticulo->text();
        primera = f.MSFlexGrid1->TextMatrix(1, 1);  // the earlier serial
        // Row 0 holds the captions and quantity 2 needs two rows. Row 1 already has the earlier
        // serial S0, so the new one goes in row 2.
        f.MSFlexGrid1->SetTextMatrix(2, 1, QStringLiteral("S2"));
        f.CmdAceptar_Click();
        return int(QDialog::Accepted);
    });
    cptes->PideSerieLote(QStringLiteral("ART1"), 2, QStringLiteral("|S0|"), QString(), serie, lote, true, true, false);
    EXPECT_EQ(titulo, u"Números de Lote y Serie (Deposito: )");
    EXPECT_EQ(etiqueta, u"ART1");
    EXPECT_EQ(primera, u"S0");
    // The list is built from every row, so the earlier serial comes back together with the typed
    // one.
    EXPECT_EQ(serie, u"|S0|S2|");
    // Both asked: the lots have no column of their own.
    EXPECT_TRUE(lote.isEmpty());

    // Cancelled: empty lists.
    guion->RespondeModal([](QDialog&) { return int(QDialog::Rejected); });
    // serie still holds "|S0|S2|" from the accepted call, so cancelling has to empty it and not
    // just leave it alone.
    cptes->PideSerieLote(QStringLiteral("ART1"), 2, QString(), QString(), serie, lote, true, false, false);
    EXPECT_TRUE(serie.isEmpty() && lote.isEmpty());
}

TEST_F(Cptes, PideSerieLoteSalidasSinMostrar) {
    // The warehouse code is stored padded with blanks; the calls below hand it back trimmed, as
    // "2".
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'DEPOSITODEFAULT', '   2', '')");
    FlexGrid g(3, ColArt::Cantidad_Columnas);
    g.SetTextMatrix(1, ColArt::Codigo, QStringLiteral("ART1"));
    g.SetTextMatrix(1, ColArt::NroLote, L("|L1ÿ|"));
    g.SetTextMatrix(1, ColArt::NroSerie, QStringLiteral("|2|"));
    // Written in another case on purpose: both rows must count as the same article when the lots
    // of the grid are collected. Here the NroSerie column holds the quantity of each lot, in the
    // same order as NroLote.
    g.SetTextMatrix(2, ColArt::Codigo, QStringLiteral("art1"));
    g.SetTextMatrix(2, ColArt::NroLote, L("|L2ÿ|"));
    g.SetTextMatrix(2, ColArt::NroSerie, QStringLiteral("|1|"));
    QString lotesGrilla, cantGrilla;
    cptes->CuentaLotesEnGrilla(g, QStringLiteral("ART1"), lotesGrilla, cantGrilla);
    EXPECT_EQ(lotesGrilla, L("|L1ÿ|L2ÿ|"));
    EXPECT_EQ(cantGrilla, u"|2|1|");

    // Quantity 0: only the warehouse is filled.
    QString deposito, nvoLotes = QStringLiteral("a"), nvoCant = QStringLiteral("b");
    double cantidad = 0;
    // The lists go in with "a" and "b" and nvoLotes comes back as "a", which tells "left
    // untouched" apart from "emptied". PideSerieLote differs, since it clears its results for
    // quantity 0.
    cptes->PideSerieLote_Salidas(g, QStringLiteral("ART1"), QStringLiteral("X"), cantidad, QString(), QString(), nvoLotes, nvoCant,
                                 true, false, false, deposito, false);
    EXPECT_EQ(deposito, u"2");
    EXPECT_EQ(nvoLotes, u"a");

    // Lot L1 has 5 in the warehouse; the two lines of the grid took 2 of it and 1 of L2.
    Ejecuta("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDDEPOSITO, IDARTICULO, IDUNIDAD, CANTIDAD, "
            "CANTIDADUD, IDUNIDADBASE, NROLOTE, ANULADO) VALUES ('SI', '000100000001X', 0, 1, '   2', 'ART1', 'UN', 5, 5, 'UN', "
            "'L1', 0)");
    // Not shown, earlier lists matching the quantity: accepted, every row listed.
    cantidad = 2;
    cptes->PideSerieLote_Salidas(g, QStringLiteral("ART1"), QStringLiteral("X"), cantidad, L("|L1ÿ|"), QStringLiteral("|2|"),
                                 nvoLotes, nvoCant, true, false, false, deposito, false);
    // The second entry is a row with no lot: just the mark, paired with quantity 0. Rows with
    // nothing taken stay in both lists so that positions keep matching.
    EXPECT_EQ(nvoLotes, L("|L1ÿ|ÿ|"));
    EXPECT_EQ(nvoCant, u"|2|0|");
    EXPECT_TRUE(guion->mostrados().isEmpty());

    // Not shown and short of stock: its own message, lists back as passed.
    cantidad = 5;
    cptes->PideSerieLote_Salidas(g, QStringLiteral("ART1"), QStringLiteral("X"), cantidad, L("|L1ÿ|"), QStringLiteral("|2|"),
                                 nvoLotes, nvoCant, true, false, false, deposito, false);
    // The grid's line already took 2 of the 5 units of L1, so 3 are left and 5 cannot be met. As
    // no window is shown, nothing can be adjusted and the quantity stays at 5.
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("El Stock es Menor a la cantidad solicitada ")});
    EXPECT_EQ(nvoLotes, L("|L1ÿ|"));
    EXPECT_EQ(cantidad, 5);

    // Shown: the user agrees to take what the rows hold; the stock left after the grid's lines is shown.
    QString stock;
    guion->RespondeModal([&stock](QDialog& d) {
        auto& f = static_cast<FrmCargaLotesySeries&>(d);
        stock = f.MSFlexGrid1->TextMatrix(1, 2);
        f.CmdAceptar_Click();
        return int(QDialog::Accepted);
    });
    // The question comes up after the window is accepted, so it needs an answer of its own besides
    // the modal one.
    guion->Responde(dlg::vbYes);
    cptes->PideSerieLote_Salidas(g, QStringLiteral("ART1"), QStringLiteral("X"), cantidad, L("|L1ÿ|"), QStringLiteral("|2|"),
                                 nvoLotes, nvoCant, true, false, false, deposito, true);
    // Stock is shown net of the lines in the grid: 5 in the warehouse less the 2 of L1 in row 1
    // gives 3.
    EXPECT_EQ(stock, u"3");
    EXPECT_TRUE(guion->textos().last().endsWith(u"\r\n¿Desea Ajustar la Cantidad Solicitada en el Formulario?"));
    // Answering yes changes the caller's quantity, which is passed by reference, to the sum of the
    // rows: 2 + 0 = 2, not the 3 still in stock.
    EXPECT_EQ(cantidad, 2);
    EXPECT_EQ(nvoCant, u"|2|0|");
}

TEST_F(Cptes, PidePosicionLote) {
    QString pos = QStringLiteral("x"), lote = QStringLiteral("y");
    cptes->PidePosicionLote(QStringLiteral("ART1"), QStringLiteral("UN"), 0, QStringLiteral("1"), QString(), QString(), pos, lote, true, true);
    EXPECT_TRUE(pos.isEmpty() && lote.isEmpty());
    // Starts true so that the EXPECT_FALSE after the first window can pass only if the callback
    // ran and read the form.
    bool consulta = true;
    const auto cancela = [&](QDialog& d) {
        auto& f = static_cast<FrmLoteyPosicion&>(d);
        consulta = f.EsConsultaDePosicionLote;
        EXPECT_EQ(f.windowTitle(), u"Posiciones y Lotes (Deposito: 1)");
        EXPECT_EQ(f.lblArticulo->text(), u"ART1");
        EXPECT_EQ(f.Cantidad1, 5);
        f.cmdCancelar_Click();
        return int(QDialog::Rejected);
    };
    // Queued twice because each of the two calls below opens a window and uses up one answer.
    guion->RespondeModal(cancela).RespondeModal(cancela);
    cptes->PidePosicionLote(QStringLiteral("ART1"), QStringLiteral("UN"), 5, QStringLiteral("1"), QString(), QString(), pos, lote, true, true);
    EXPECT_FALSE(consulta);
    EXPECT_TRUE(pos.isEmpty() && lote.isEmpty());
    // An earlier position list alone makes it a reopening.
    cptes->PidePosicionLote(QStringLiteral("ART1"), QStringLiteral("UN"), 5, QStringLiteral("1"), QStringLiteral("|P1*5|"), QString(), pos,
                            lote, true, true);
    EXPECT_TRUE(consulta);
}

// ---- Line counts, limit, finders -------------------------------------------------------------

TEST_F(Cptes, LimiteDeLineas) {
    // Two rows fit FC and B. The one with the lowest ID gives the limit, 10, even though it was
    // inserted second and belongs to a user.
    Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, ID, CANTLINEAS) VALUES ('FC', 'B', 2, 30)");
    Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, ID, CANTLINEAS) VALUES ('FC', 'B', 'X', 1, 10)");
    Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, ID, CANTLINEAS) VALUES ('NC', 'B', 1, 0)");
    Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, ID, CANTLINEAS) VALUES ('O''X', 'B', 1, 1)");
    // The lines in use add up to 10: six added articles, three tasks and one other concept. The
    // empty first row of the tasks is not counted, nor is the blank one of the articles.
    FlexGrid tareas(2, ColTarea::Cantidad_Columnas), arts(2, ColArt::Cantidad_Columnas), otros(2, ColOtro::Cantidad_Columnas);
    for (int i = 0; i < 6; ++i) arts.AddItem(QStringLiteral("A%1").arg(i));
    for (int i = 0; i < 3; ++i) tareas.AddItem(QStringLiteral("T%1").arg(i));
    otros.SetTextMatrix(1, 0, QStringLiteral("Flete"));
    arts.SetTextMatrix(1, 0, QStringLiteral("   "));  // blanks only: not a line
    const struct {
        const char* tc;
        bool electronica;
        int agregar;
        bool cabe;
        int limite;
    } casos[] = {
        {"FC", false, 0, true, 10},  // lowest ID: ten lines in use, limit 10
        {"FC", false, 1, false, 10},
        {"NC", false, 50, true, 0},  // 0: no limit
        {"ND", false, 50, true, 0},  // no row
        {"FC", true, 50, true, 0},   // electronic
        {"O'X", false, 0, false, 1}, // the type reaches SQL as a value
    };
    for (const auto& c : casos) {
        cptes->esElectronica = c.electronica;
        int limite = -1, usadas = -1;
        EXPECT_EQ(cptes->ValidaCantidadLineasCpte(QString::fromUtf8(c.tc), QStringLiteral("B"), &tareas, &arts, &otros, limite, usadas,
                                                  c.agregar, false),
                  c.cabe)
            << c.tc << c.agregar;
        EXPECT_EQ(limite, c.limite) << c.tc;
        // The count is checked just where there is a limit to compare it with: 10 + 0 fits in 10,
        // and 10 + 1 does not.
        if (c.limite > 0) EXPECT_EQ(usadas, 10);
    }
    // With the limit kept from before, nothing is read; absent grids have no lines.
    cptes->esElectronica = false;
    // The type ZZ has no row, so reading the table would give 0, meaning no limit, and the line
    // would fit. The refusal shows that the 3 passed in was used: three tasks and one more make 4.
    int limite = 3, usadas = 0;
    EXPECT_FALSE(cptes->ValidaCantidadLineasCpte(QStringLiteral("ZZ"), QStringLiteral("B"), &tareas, nullptr, nullptr, limite, usadas, 1, true));
    EXPECT_EQ(usadas, 3);
}

TEST_F(Cptes, CuentaYBuscaComoUnRecorridoCompleto) {
    FlexGrid tareas(2, ColTarea::Cantidad_Columnas), arts(2, ColArt::Cantidad_Columnas), otros(2, ColOtro::Cantidad_Columnas);
    arts.AddItem(QStringLiteral("X"));
    arts.SetTextMatrix(1, ColArt::Codigo, QStringLiteral("A1"));
    arts.SetTextMatrix(1, ColArt::Cantidad, QStringLiteral("1,5"));
    arts.SetTextMatrix(2, ColArt::Codigo, QStringLiteral("A2"));
    arts.SetTextMatrix(2, ColArt::Cantidad, QStringLiteral("2"));
    // Values that no count can give, so a result left unwritten would show.
    int t = -1, a = -1, o = -1;
    double u = -1;
    // Quantities use the decimal comma: 1,5 and 2 add up to 3.5 units over two lines.
    EXPECT_EQ(cptes->CuentaItems(&tareas, &arts, &otros, t, a, o, u), 2);
    EXPECT_EQ(a, 2);
    EXPECT_DOUBLE_EQ(u, 3.5);
    EXPECT_EQ(cptes->CuentaItems(nullptr, nullptr, nullptr, t, a, o, u), 0);

    // Random edits: the kept counts equal a walk of every row.
    QRandomGenerator azar(17);
    // A fixed seed repeats the same edits in every run. The codes mix empty, blank and differently
    // written forms of AB01, so rows keep turning into lines and back, and into matches and back.
    const QStringList codigos = {"", "  ", "ab01", " AB01 ", "C", "d"};
    for (int paso = 0; paso < 3000; ++paso) {
        // Removing needs more than one line row, and clearing happens once in fifty tries. When
        // either condition fails, the step falls through to writing a code, so no step is wasted.
        const int op = azar.bounded(10);
        // The upper bound is exclusive, so Rows() + 1 allows inserting right after the last row as
        // well.
        if (op == 0) arts.AddItem(codigos[azar.bounded(codigos.size())], azar.bounded(1, arts.Rows() + 1));
        else if (op == 1 && arts.Rows() > 2) arts.RemoveItem(azar.bounded(1, arts.Rows()));
        else if (op == 2 && azar.bounded(50) == 0) arts.Clear();
        else if (op < 6) arts.SetTextMatrix(azar.bounded(1, arts.Rows()), ColArt::Codigo, codigos[azar.bounded(codigos.size())]);
        else arts.SetTextMatrix(azar.bounded(1, arts.Rows()), ColArt::Cantidad, QString::number(azar.bounded(5)) + QStringLiteral(",5"));
        // The full walk is costly, so the counts are compared every hundred steps, 30 times in
        // all. What is kept must then be right after a long run of mixed edits.
        if (paso % 100 != 0) continue;
        int lineas = 0, primera = -1;
        double unidades = 0;
        for (int f = 1; f < arts.Rows(); ++f) {
            const QString c = arts.TextMatrix(f, 0).trimmed();
            if (c.isEmpty()) continue;
            ++lineas;
            unidades += Utilidades::ValorDoble(arts.TextMatrix(f, ColArt::Cantidad));
            // Row 3 is skipped because it is passed below as the row being edited, which must not
            // count as a repeat of itself. The lowest other match is the expected one.
            if (primera < 0 && c.compare(QStringLiteral("AB01"), Qt::CaseInsensitive) == 0 && f != 3) primera = f;
        }
        cptes->CuentaItems(nullptr, &arts, nullptr, t, a, o, u);
        ASSERT_EQ(a, lineas) << paso;
        ASSERT_DOUBLE_EQ(u, unidades) << paso;
        int encontrada = -7;
        ASSERT_EQ(cptes->ArticuloRepetido(arts, QStringLiteral(" ab01"), 3, encontrada), primera >= 0) << paso;
        // The row is compared only when there is a match; what is left in it otherwise is not part
        // of this check.
        if (primera >= 0) ASSERT_EQ(encontrada, primera) << paso;
    }
}

TEST_F(Cptes, BuscadoresDeRepetidos) {
    FlexGrid tareas(4, ColTarea::Cantidad_Columnas);
    tareas.SetTextMatrix(0, 0, QStringLiteral("Codigo"));
    tareas.SetTextMatrix(1, 0, QStringLiteral(" ab01 "));
    tareas.SetTextMatrix(2, 0, QStringLiteral("   "));
    tareas.SetTextMatrix(3, 0, QStringLiteral("AB01"));
    int fila = -5;
    // -1 leaves no row out, and the first match wins. Blanks and case are ignored on both sides.
    EXPECT_TRUE(cptes->TareaRepetida(tareas, QStringLiteral("AB01"), -1, fila));
    EXPECT_EQ(fila, 1);
    // Leaving out row 1 makes the search go on to row 3, as when that row is the one being edited.
    EXPECT_TRUE(cptes->TareaRepetida(tareas, QStringLiteral("ab01"), 1, fila));
    EXPECT_EQ(fila, 3);
    fila = -5;
    // A blank code matches nothing, not even the blank row 2, and the row argument keeps the value
    // it had.
    EXPECT_FALSE(cptes->TareaRepetida(tareas, QStringLiteral("   "), -1, fila));
    EXPECT_EQ(fila, -5);
    // The caption row is no line.
    EXPECT_FALSE(cptes->ExisteEnGrid(tareas, QStringLiteral("Codigo")));
    EXPECT_TRUE(cptes->ExisteEnGrid(tareas, QStringLiteral("ab01")));
    FlexGrid otros(2, ColOtro::Cantidad_Columnas);
    otros.SetTextMatrix(1, 0, QStringLiteral("Flete"));
    EXPECT_TRUE(cptes->OtrosConceptosRepetidos(otros, QStringLiteral("FLETE"), -1, fila));
}

TEST_F(Cptes, NumeroEsFraccion) {
    // The decimal mark is the comma. 40000 is beyond a 16-bit integer and 1E+20 beyond a 64-bit
    // one, so the test for a fraction must not go through either type. An empty text counts as a
    // whole number.
    const struct {
        const char* numero;
        bool fraccion;
    } casos[] = {{"2,5", true}, {"0,001", true}, {"3", false}, {"0", false}, {"", false},
                 {"40000", false}, {"40000,5", true}, {"-1,25", true}, {"1E+20", false}};
    for (const auto& c : casos) EXPECT_EQ(ClsCmnCptes::NumeroEsFraccion(QString::fromUtf8(c.numero)), c.fraccion) << c.numero;
}

// ---- Display and control totals ----------------------------------------------------------------

TEST_F(Cptes, DetalleEnLaBarra) {
    BarraEstadoPaneles barra;
    // Panels are numbered from 1 in this order, which makes Descripcion number 4 and STOCK number
    // 8, the two read below. Keys may repeat, as the two empty ones show.
    for (const char* clave : {"", "", "UDS", "Descripcion", "M3", "BL", "KG", "STOCK"}) barra.AgregaPanel(QString::fromLatin1(clave));
    FlexGrid arts(2, ColArt::Cantidad_Columnas);
    arts.SetTextMatrix(1, ColArt::Codigo, QStringLiteral(" A1 "));
    arts.SetTextMatrix(1, ColArt::Descripcion, QStringLiteral("Tornillo "));
    arts.SetTextMatrix(1, ColArt::StockDisponible, QStringLiteral("12,5"));
    cptes->MuestraDetalleArticulos(arts, barra, 4);
    EXPECT_EQ(barra.PanelEn(4)->text(), u"A1 - Tornillo");
    EXPECT_EQ(barra.PanelEn(8)->text(), u"Stock: 12,5");
    FlexGrid otros(2, ColOtro::Cantidad_Columnas);
    otros.SetTextMatrix(1, 0, QStringLiteral(" Flete "));
    // No panel number is passed here, and the text still lands in panel 4, replacing the article
    // shown before.
    cptes->MuestraDetalleOtrosConceptos(otros, barra);
    EXPECT_EQ(barra.PanelEn(4)->text(), u"Flete");
}

TEST_F(Cptes, TotalizadorDeControl) {
    Ejecuta("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('01A', 'BULONERIA')");
    FlexGrid tareas(3, ColTarea::Cantidad_Columnas), arts(5, ColArt::Cantidad_Columnas), otros(2, ColOtro::Cantidad_Columnas),
        totales(5, ColTotal::Cantidad_Columnas);
    tareas.SetTextMatrix(1, 0, QStringLiteral("T1"));
    tareas.SetTextMatrix(1, ColTarea::Cantidad, QStringLiteral("0:45"));
    tareas.SetTextMatrix(2, 0, QStringLiteral("T2"));
    tareas.SetTextMatrix(2, ColTarea::Cantidad, QStringLiteral("0:45"));
    const auto art = [&](int f, const char* codigo, const char* rubro, const char* cant) {
        arts.SetTextMatrix(f, ColArt::Codigo, QString::fromUtf8(codigo));
        arts.SetTextMatrix(f, ColArt::RubroArticulo, QString::fromUtf8(rubro));
        arts.SetTextMatrix(f, ColArt::Cantidad, QString::fromUtf8(cant));
    };
    // The same group is written 01a and 01A on either side of an article without one. The totals
    // must join the first and last rows, 2 + 3 = 5, under the spelling met first, and find the
    // description in spite of the case.
    art(1, "A", "01a", "2");
    art(2, "C", "", "1");
    art(3, "B", "01A", "3");
    otros.SetTextMatrix(1, 0, QStringLiteral("Flete"));
    const QVector<ClsCmnCptes::Solapa> solapas = {{QStringLiteral("&Servicios"), true}, {QStringLiteral("&Articulos"), true},
                                                  {QStringLiteral("&Otros Conceptos"), true}, {QStringLiteral("&Totalizador"), true}};
    cptes->TotalizadorControl(tareas, arts, otros, totales, solapas, true, false);
    const QStringList esperado = {
        "&Servicios|2|1:30", "&Articulos|3|6", "-|1|" /* empty key: quantity in column 2 */, "01a-BULONERIA||5", "&Otros Conceptos|1|", "||",
    };
    // One caption row, three sections, two article groups and the closing row make 7. It is an
    // ASSERT because the rows are read by number right after.
    ASSERT_EQ(totales.Rows(), 7);
    QStringList filas;
    for (int f = 1; f < totales.Rows(); ++f)
        filas << totales.TextMatrix(f, 0) + u'|' + totales.TextMatrix(f, 1) + u'|' + totales.TextMatrix(f, 2);
    EXPECT_EQ(filas[0], esperado[0]);
    EXPECT_EQ(filas[1], esperado[1]);
    EXPECT_EQ(filas[2], u"-||1");
    EXPECT_EQ(filas[3], esperado[3]);
    EXPECT_EQ(filas[4], esperado[4]);
    EXPECT_EQ(filas[5], esperado[5]);
    EXPECT_EQ(totales.CellBackColor(1, 2), ClsCmnCptes::ColorSeccion());
    EXPECT_EQ(totales.CellBackColor(3, 0), ClsCmnCptes::ColorGrupo());
    EXPECT_EQ(totales.CellBackColor(6, 1), ClsCmnCptes::ColorCierre());
    EXPECT_EQ(gListaTotalizador.size(), 2);
    // The groups are left in a list shared by the whole program. The empty key is at 0 and 01a at
    // 1, the order in which their rows appear in the table.
    EXPECT_EQ(BuscaSerieEnLista(QStringLiteral(" 01A ")), 1);

    // An empty document with the tasks tab hidden starts with the articles.
    FlexGrid vacia1(2, ColTarea::Cantidad_Columnas), vacia2(2, ColArt::Cantidad_Columnas), vacia3(2, ColOtro::Cantidad_Columnas);
    QTabWidget tabs;
    // The tab widget takes ownership of each page, so nothing has to be deleted here.
    for (const char* t : {"&Servicios", "&Articulos", "&Otros Conceptos", "&Totalizador"}) tabs.addTab(new QWidget, QString::fromUtf8(t));
    tabs.setTabVisible(0, false);
    cptes->TotalizadorControl(vacia1, vacia2, vacia3, totales, tabs, true, false);
    // The same table, with 7 rows from before, is rebuilt: caption, articles, other concepts and
    // closing row. The hidden tab gives no row at all, while a visible section without lines still
    // gets one with zeros.
    ASSERT_EQ(totales.Rows(), 4);
    EXPECT_EQ(totales.TextMatrix(1, 0) + u'|' + totales.TextMatrix(1, 1) + u'|' + totales.TextMatrix(1, 2), u"&Articulos|0|0");
    EXPECT_EQ(totales.TextMatrix(2, 0), u"&Otros Conceptos");
    EXPECT_EQ(totales.CellBackColor(3, 0), ClsCmnCptes::ColorCierre());
}

TEST_F(Cptes, HorasYMinutosSeSuman) {
    // Minutes carry at 60: 1:45 and 0:30 make 135 minutes, or 2:15. A plain number means hours, so
    // "2" is 2:00 and "1,5" is 1:30. An empty quantity adds nothing.
    const struct {
        const char* a;
        const char* b;
        const char* total;
    } casos[] = {{"1:30", "2", "3:30"}, {"1:45", "0:30", "2:15"}, {"0:45", "0:45", "1:30"}, {"1:05", "", "1:05"}, {"1,5", "0:30", "2:00"}};
    for (const auto& c : casos) {
        FlexGrid tareas(3, ColTarea::Cantidad_Columnas), arts(2, ColArt::Cantidad_Columnas), otros(2, ColOtro::Cantidad_Columnas),
            totales(5, ColTotal::Cantidad_Columnas);
        tareas.SetTextMatrix(1, 0, QStringLiteral("T1"));
        tareas.SetTextMatrix(1, ColTarea::Cantidad, QString::fromUtf8(c.a));
        tareas.SetTextMatrix(2, 0, QStringLiteral("T2"));
        tareas.SetTextMatrix(2, ColTarea::Cantidad, QString::fromUtf8(c.b));
        cptes->TotalizadorControl(tareas, arts, otros, totales, {{QStringLiteral("S"), true}}, true, false);
        EXPECT_EQ(totales.TextMatrix(1, 2), QString::fromUtf8(c.total)) << c.a << " " << c.b;
    }
}

// ---- Origin queries ------------------------------------------------------------------------

TEST_F(Cptes, ConsultasDeOrigen) {
    const auto cpte = [&](const char* tc, const char* id, const char* tcOrigen, const char* origen, const char* compl_, int anulada,
                          const char* importe) {
        // The five texts are put in by a single arg call, so a percent sign in one of them is not
        // taken as a place to fill. The amount goes in last and without quotes, which lets a test
        // pass NULL.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TCORIGEN, COMPROBANTEORIGEN, "
                               "COMPLEMENTOORIGEN, ANULADA, IMPORTE) VALUES ('%1', '%2', '0', '%3', '%4', '%5', %6, %7)")
                    .arg(tc, id, tcOrigen, origen, compl_)
                    .arg(anulada)
                    .arg(importe));
    };
    cpte("FC", "0001000001B", "NP", "0001000010X", "0", 0, "100.5");
    cpte("FC", "0001000002B", "NP", "0001000010X", "1", 0, "NULL");
    cpte("FC", "0001000003B", "NP", "0001000010X", "0", 1, "40");
    cpte("NC", "0001000004B", "FC", "0001000020B", "0", 1, "10");
    // Of the three documents that come from this order, the voided one with 40 is left out and the
    // NULL amount adds nothing, so 100.5 remains. The two that count differ in complement, which
    // plays no part in the search.
    EXPECT_EQ(cptes->ObtieneImporteCptesAsociados(QStringLiteral("NP"), QStringLiteral(" 0001000010X ")), Currency::DesdeTexto("100.5").value());
    // The quotes in the number are compared as plain text, so no document matches and the sum is
    // zero.
    EXPECT_EQ(cptes->ObtieneImporteCptesAsociados(QStringLiteral("NP"), QStringLiteral("X' OR '1'='1")), Currency());
    // The one document pointing at this invoice is voided. The last argument decides whether
    // voided ones count, which is why the same question gets both answers.
    EXPECT_TRUE(cptes->EstaRelacionadoAOtroComprobante(QStringLiteral("FC"), QStringLiteral("0001000020B"), QStringLiteral("0"), true));
    EXPECT_FALSE(cptes->EstaRelacionadoAOtroComprobante(QStringLiteral("FC"), QStringLiteral("0001000020B"), QStringLiteral("0"), false));
    Ejecuta("INSERT INTO V_MV_CARGOSAPLICADOS (CUENTA, SALDO) VALUES ('C1', 10.25)");
    Ejecuta("INSERT INTO V_MV_CARGOSAPLICADOS (CUENTA, SALDO) VALUES ('C1', 5)");
    // Both balances of the account are added, 10.25 + 5, after trimming the blanks around its
    // code. An unknown account gives zero, not an error.
    EXPECT_EQ(cptes->ImporteCargosReales(QStringLiteral(" C1 ")), Currency::DesdeTexto("15.25").value());
    EXPECT_EQ(cptes->ImporteCargosReales(QStringLiteral("NADIE")), Currency());

    // The picker: a fresh one each time, its answers read back.
    QString tc, filtro, nro = QStringLiteral("viejo"), compl_, prov;
    guion->RespondeModal([&](QDialog& d) {
        // A checked cast, so that a different window fails the test with a null pointer and
        // returns 0, as a cancelled dialog does.
        auto* p = dynamic_cast<VentanaConsComprobantes*>(&d);
        EXPECT_NE(p, nullptr);
        if (!p) return 0;
        tc = p->TC;
        filtro = p->Filtro;
        // nro holds "viejo" at this point; the window must not receive it as a starting value.
        EXPECT_TRUE(p->NroComprobante.isEmpty());
        p->NroComprobante = QStringLiteral("0001000010X");
        p->IdComplemento = QStringLiteral("0");
        p->Proveedor = QStringLiteral("P1");
        return 1;
    });
    cptes->ConsultaComprobante(QStringLiteral("NP"), nro, QStringLiteral("CUENTA='1'"), compl_, prov);
    EXPECT_EQ(tc, u"NP");
    EXPECT_EQ(filtro, u"CUENTA='1'");
    EXPECT_EQ(nro, u"0001000010X");
    EXPECT_EQ(compl_, u"0");
    EXPECT_EQ(prov, u"P1");
    guion->RespondeModal([](QDialog&) { return int(QDialog::Rejected); });
    cptes->ConsultaComprobante(QStringLiteral("NP"), nro, QString(), compl_, prov);
    // Cancelling empties the number kept from the accepted call, so the caller cannot mistake it
    // for a new choice.
    EXPECT_TRUE(nro.isEmpty());
}

// ---- Binding and widths ------------------------------------------------------------------------

TEST_F(Cptes, EnlaceDelEditorPorColumna) {
    QLineEdit edit;
    // The name of the editor, in any case, and the column together pick the field, the length and
    // the tag. Pairs that are not known, such as column 5 of TxtEdit or the name Otro, must leave
    // all three empty or zero.
    const struct {
        const char* nombre;
        int col;
        const char* campo;
        int largo;
        const char* tag;
    } casos[] = {
        {"TxtEdit", 0, "IdTarea", 4, "v_ta_tareas"},      {"TxtEdit", 2, "HorasEstimadas", 0, ""},
        {"TxtEdit", 5, "", 0, ""},                         {"txtEdit2", 0, "IdArticulo", 35, "v_ma_articulos"},
        {"TXTAUX2", 8, "Cantidad", 0, ""},                 {"TxtAux1", 96, "ITC", 0, ""},
        {"txtEdit2", 9, "", 0, ""},                        {"txtEdit2", 11, "IdUnidadEquiv", 4, "V_TA_UNIDAD"},
        {"txtEdit3", 0, "OCDescripcion", 200, "MA_CUENTAS/SOLOIMPUTABLES"}, {"txtEdit3", 3, "", 0, ""},
        {"Otro", 0, "", 0, ""},
    };
    for (const auto& c : casos) {
        edit.setObjectName(QString::fromUtf8(c.nombre));
        cptes->TextPropiedades(&edit, 1);  // each call starts from the empty binding
        cptes->TextPropiedades(&edit, c.col);
        EXPECT_EQ(controles::DataField(&edit), QString::fromUtf8(c.campo)) << c.nombre << c.col;
        EXPECT_EQ(controles::MaxLength(&edit), c.largo) << c.nombre << c.col;
        EXPECT_EQ(controles::Tag(&edit), QString::fromUtf8(c.tag)) << c.nombre << c.col;
    }
    FlexGrid g(2, 3);
    cptes->SetColVisible(&g, 1, false);
    EXPECT_EQ(g.ColWidth(1), 0);
    cptes->SetColVisible(&g, 1, true);
    // Hiding sets the width to 0 and the old one is not remembered, so showing the column again
    // gives it a fixed 1000.
    EXPECT_EQ(g.ColWidth(1), 1000);
    // A column outside the grid and a null grid are both ignored; reaching the end of the test is
    // the check.
    cptes->SetColVisible(&g, 7, true);
    cptes->SetColVisible(nullptr, 0, true);
}

TEST_F(Cptes, AnchosDeColumnasPorUsuario) {
    FlexGrid g(2, 4);
    // Run before each case because the widths are applied to the grid itself and would carry over
    // to the next one.
    const auto layout = [&] {
        g.SetColWidth(0, 1200);
        g.SetColWidth(1, 3000);
        g.SetColWidth(2, 0);
        g.SetColWidth(3, 500);
    };
    layout();
    EXPECT_EQ(ListaAnchosColumnas(g), u"1200|3000|0|500|");
    // Each piece goes to the column at the same position. A piece that is 0, missing or not a
    // number keeps the width of the layout, and pieces past the last column are dropped.
    const struct {
        const char* lista;
        QVector<int> anchos;
    } casos[] = {
        {"", {1200, 3000, 0, 500}},
        {"1500|2500|900|0|", {1500, 2500, 0, 500}},  // a hidden column stays hidden; 0 keeps the layout's
        {"1500|", {1500, 3000, 0, 500}},              // short
        {"1|2|3|4|5|6|", {1, 2, 0, 4}},              // long
        {"1500|2500", {1500, 2500, 0, 500}},          // last piece unclosed: applied, then the end
        {"x|2500|", {1200, 2500, 0, 500}},
    };
    for (const auto& c : casos) {
        layout();
        AplicaAnchosColumnas(g, QString::fromUtf8(c.lista));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(g.ColWidth(i), c.anchos[i]) << c.lista << " col " << i;
    }

    // Stored per user (the login's own, on a server that knows each user), VALOR empty, the
    // exact list in VALORAUX.
    gUsuarioLogeado = QStringLiteral("demo");
    layout();
    g.SetColWidth(1, 2222);
    GuardaAnchoColumnasArticulos(g);
    // The user name goes into the key in upper case, so demo and DEMO share one row.
    EXPECT_EQ(Valor("SELECT VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = 'CFG_GRIDART_DEMO'").toString(), u"1200|2222|0|500|");
    EXPECT_EQ(Valor("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'CFG_GRIDART_DEMO'").toString().trimmed(), QString());
    // Kept again at every reset of the window: written only when they changed.
    int escrituras = 0;
    // Counts the statements that write, as they are sent to the database. The layout is the same
    // as the stored one at first, so the first save below must send none.
    Conexion::FijaGancho([&escrituras](const Conexion::Sentencia& s) {
        if (EsEscritura(s.ejecutada)) ++escrituras;
    });
    GuardaAnchoColumnasArticulos(g);
    EXPECT_EQ(escrituras, 0);
    g.SetColWidth(1, 2333);
    GuardaAnchoColumnasArticulos(g);
    // Removed as soon as it is done with: the hook holds a reference to a local counter and would
    // outlive it.
    Conexion::FijaGancho({});
    EXPECT_EQ(escrituras, 1);
    EXPECT_EQ(Valor("SELECT VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = 'CFG_GRIDART_DEMO'").toString(), u"1200|2333|0|500|");
    // Stored again with a width different from the 3000 of the layout, so that the loads below can
    // tell a stored width from an untouched one.
    g.SetColWidth(1, 2222);
    GuardaAnchoColumnasArticulos(g);
    gUsuarioLogeado = QStringLiteral("beto");
    layout();
    CargaAnchoColumnasArticulos(g);
    EXPECT_EQ(g.ColWidth(1), 3000);  // another user: the layout's
    gUsuarioLogeado = QStringLiteral("DEMO");
    layout();
    CargaAnchoColumnasArticulos(g);
    EXPECT_EQ(g.ColWidth(1), 2222);
}

TEST_F(Cptes, AjustesAlCrear) {
    EXPECT_EQ(cptes->gLenDesc, 100);
    EXPECT_FALSE(cptes->EntregadoMostrador());
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'LENDESCRIPCION', '40 car', '')");
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'ENTREGADO_MOSTRADOR', 'si', '')");
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'PIVA', '21', '')");
    // The rows were added after the fixture's object was made, so a second object is needed to
    // read them. "40 car" gives its leading number, 40, and a lower-case "si" counts as yes.
    ClsCmnCptes otro;
    EXPECT_EQ(otro.gLenDesc, 40);
    EXPECT_TRUE(otro.EntregadoMostrador());
    EXPECT_DOUBLE_EQ(otro.PIVA(), 21);
}

// Plain TEST, since neither the grid nor the list needs the database. Cells are blanked from the
// given column to the end of the row, so starting at 1 spares the code in column 0.
TEST(Grillas, BlanqueaFilaGrilla) {
    FlexGrid g(3, 4);
    for (int c = 0; c < 4; ++c) g.SetTextMatrix(1, c, QStringLiteral("x"));
    BlanqueaFilaGrilla(g, 1, 1);
    EXPECT_EQ(g.TextMatrix(1, 0), u"x");
    EXPECT_EQ(g.TextMatrix(1, 3), u"");
    BlanqueaFilaGrilla(g, 1, 0);
    EXPECT_EQ(g.TextMatrix(1, 0), u"");
    BlanqueaFilaGrilla(g, 9, 0);  // outside: nothing
    // The second key carries the mark, blanks and a null character, all of which the search passes
    // over, as it does case. An empty text is a key like the others and is found at 0.
    gListaTotalizador = {{QString(), QString()}, {QString(QChar(255)) + QStringLiteral(" L1 ") + QChar(0), QStringLiteral("2")}};
    EXPECT_EQ(BuscaSerieEnLista(QStringLiteral("l1")), 1);
    EXPECT_EQ(BuscaSerieEnLista(QStringLiteral("")), 0);
    EXPECT_EQ(BuscaSerieEnLista(QStringLiteral("L2")), -1);
    // The list is global, so it is emptied for the tests that follow. An empty list then answers
    // -1 even for the empty key.
    gListaTotalizador.clear();
    EXPECT_EQ(BuscaSerieEnLista(QStringLiteral("")), -1);
}

}  // namespace
