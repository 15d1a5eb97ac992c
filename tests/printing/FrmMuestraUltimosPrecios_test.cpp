// The last prices of an article to an account: the ten newest lines of that account, type and
// article only, how each row reads, and what the opener gets back however the window closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "printing/FrmMuestraUltimosPrecios.h"

namespace {

// Stores a known run of priced orders, opens the last-prices window on one account, article and
// document type, and checks its rows and the two answers it leaves, pAceptar and pImporte. SetUp
// builds the rows through Documento and Linea. Ventana fills the three inputs before it calls
// Form_Load, because the load reads by them, and Filas turns the list into text to compare. The
// order numbers, dates, quantities and prices all come from the day number, so an expected row can
// be worked out by hand.
class UltimosPrecios_ : public BaseDePrueba {
protected:
    // conDemo is set before the base set-up runs, so that it is in force there. A skip or a fatal
    // failure in the base only returns from the base method, hence the check before any row is
    // inserted.
    void SetUp() override {
        conDemo = true;
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Twelve orders of ART0001 to CLI00001, one a day from the 1st of December, the price
        // rising with the day; the 5th has the article twice.
        for (int dia = 1; dia <= 12; ++dia) {
            // The number is padded to eight digits: day 5 gives 00000105 and the id 000100000105X,
            // the form that later lines and tests write out by hand.
            const QString id = QStringLiteral("0001%1X").arg(100 + dia, 8, 10, QLatin1Char('0'));
            Documento(QStringLiteral("NP"), id, QStringLiteral("CLI00001"), QStringLiteral("2026-12-%1").arg(dia, 2, 10, QLatin1Char('0')));
            Linea(QStringLiteral("NP"), id, QStringLiteral("ART0001"), dia, 100 + dia);
        }
        // The second line of the 5th has quantity 7 and price 0.5, so the account holds thirteen
        // matching lines on twelve orders. That tells a limit of ten lines from a limit of ten
        // orders.
        Linea(QStringLiteral("NP"), QStringLiteral("000100000105X"), QStringLiteral("ART0001"), 7, 0);
        // Newer lines that are not for this list: another account, another type, another article.
        Documento(QStringLiteral("NP"), QStringLiteral("000100000200X"), QStringLiteral("CLI00002"), QStringLiteral("2026-12-13"));
        // The three strangers miss the search by one value each and carry prices from 997.5 to
        // 999.5, so the digits 99 give them away in a row. The last one hangs from the newest
        // matching order, so only its article can keep it out.
        Linea(QStringLiteral("NP"), QStringLiteral("000100000200X"), QStringLiteral("ART0001"), 1, 999);
        Documento(QStringLiteral("PR"), QStringLiteral("000100000201X"), QStringLiteral("CLI00001"), QStringLiteral("2026-12-13"));
        Linea(QStringLiteral("PR"), QStringLiteral("000100000201X"), QStringLiteral("ART0001"), 1, 998);
        Linea(QStringLiteral("NP"), QStringLiteral("000100000112X"), QStringLiteral("ART0002"), 1, 997);
    }
    // Doubles each quote for an SQL literal: O'BRIEN is written as O''BRIEN and stored with one
    // quote. The text is taken by value because replace changes it in place.
    static QString Literal(QString t) { return t.replace(u'\'', QStringLiteral("''")); }
    void Documento(const QString& tc, const QString& id, const QString& cuenta, const QString& fecha) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, FECHA) VALUES ('%1', '%2', 0, "
                               "'%3', 'CLIENTE', '%4 00:00:00')")
                    .arg(tc, id, Literal(cuenta), fecha));
    }
    // The price is the whole number followed by .5, so 112 is stored as 112.5 and 0 as 0.5. A
    // price of exactly zero can't be written through here. The header row comes from Documento
    // with the same type and id.
    void Linea(const QString& tc, const QString& id, const QString& articulo, int cantidad, int importe) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, CANTIDAD, IMPORTE_S_IVA, "
                               "ALICIVA) VALUES ('%1', '%2', 0, '%3', %4, %5.5, 21)")
                    .arg(tc, id, Literal(articulo))
                    .arg(cantidad)
                    .arg(importe));
    }
    static std::unique_ptr<FrmMuestraUltimosPrecios> Ventana(const QString& cuenta = QStringLiteral("CLI00001"),
                                                             const QString& articulo = QStringLiteral("ART0001"),
                                                             const QString& tc = QStringLiteral("NP")) {
        auto w = std::make_unique<FrmMuestraUltimosPrecios>();
        w->pCuenta = cuenta;
        w->pIdArticulo = articulo;
        w->pTC = tc;
        // Both answers start with values a fresh load must not keep, true and 5. If they started
        // as false and zero, a load that forgot to reset them would go unnoticed.
        w->pAceptar = true;  // the load starts every answer afresh
        w->pImporte = Currency::DesdeEntero(5);
        w->Form_Load();
        return w;
    }
    // Cells are read by column key, not by position. The amount goes through Currency and back to
    // text, so the expected value is a plain 112.5 whatever format the cell shows.
    static QStringList Filas(const FrmMuestraUltimosPrecios& w) {
        QStringList r;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* f = w.ListView1->topLevelItem(i);
            r << w.Celda(f, QStringLiteral("FECHA")) + u'|' + w.Celda(f, QStringLiteral("COMPROBANTE")) + u'|' +
                     w.Celda(f, QStringLiteral("CANTIDAD")) + u'|' +
                     Utilidades::ValorMoneda(w.Celda(f, QStringLiteral("IMPORTE"))).ToString();
        }
        return r;
    }
};

TEST_F(UltimosPrecios_, LasDiezMasNuevasDeEsaCuentaTipoYArticulo) {
    auto w = Ventana();
    EXPECT_FALSE(w->pAceptar);
    EXPECT_EQ(w->pImporte, Currency{});
    EXPECT_EQ(w->windowTitle(), "Consulta ultimos Precios de VENTA");
    // Both sides are trimmed, so padding in the stored description doesn't matter. The next check
    // is needed because two empty texts would also be equal.
    EXPECT_EQ(w->lblDescArticulo->text().trimmed(), Valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = "
                                                                         "'ART0001'")).toString().trimmed());
    EXPECT_FALSE(w->lblDescArticulo->text().trimmed().isEmpty());
    EXPECT_EQ(w->Label1->text(), "(Ultimos 10 Precios de Venta de la cuenta seleccionada)");
    QStringList titulos;
    for (int i = 0; i < w->ListView1->columnCount(); ++i) titulos << w->ListView1->headerItem()->text(i);
    EXPECT_EQ(titulos, (QStringList{"Fecha", "Comprobante", "Cantidad", "Importe sin iva"}));
    EXPECT_EQ(w->ListView1->columnWidth(1), controles::Pixeles(2200));
    const QStringList filas = Filas(*w);
    ASSERT_EQ(filas.size(), 10) << filas.join(u'\n').toStdString();
    EXPECT_EQ(filas.first(), "12/12/2026|NP - 000100000112X|12|112.5");
    EXPECT_EQ(filas[1], "11/12/2026|NP - 000100000111X|11|111.5");
    // The two lines of the 5th, each with the same document text; the 3rd is the oldest shown.
    EXPECT_EQ(filas.filter(QStringLiteral("000100000105X")).size(), 2);
    // Ten lines counted back from the 12th: seven for the days 12 to 6, two for the 5th, and one
    // for the 4th. If the double line counted once, the 3rd would be here.
    EXPECT_EQ(filas.last().left(10), "04/12/2026");
    for (const QString& f : filas) EXPECT_FALSE(f.contains(QLatin1String("99"))) << f.toStdString();
    // The newest row stands selected.
    ASSERT_EQ(w->ListView1->selectedItems().size(), 1);
    EXPECT_EQ(w->ListView1->selectedItems().first(), w->ListView1->topLevelItem(0));
    // The rows are not edited in place.
    EXPECT_EQ(w->ListView1->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Each opening reads anew.
    Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000112X'"));
    // The same window is loaded again. With the 12th gone, the line of the 3rd moves in and the
    // count stays at ten; a load that added to the old rows would show twenty.
    w->Form_Load();
    EXPECT_EQ(Filas(*w).first().left(10), "11/12/2026");
    EXPECT_EQ(Filas(*w).size(), 10);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
}

// A quote in the account, the article or the type is looked for as typed.
TEST_F(UltimosPrecios_, ComillasSonDatos) {
    // This order is the positive case: one row must be found through a quote in both account and
    // article.
    Documento(QStringLiteral("NP"), QStringLiteral("000100000300X"), QStringLiteral("O'BRIEN"), QStringLiteral("2026-12-01"));
    Linea(QStringLiteral("NP"), QStringLiteral("000100000300X"), QStringLiteral("ART'01"), 2, 40);
    struct Caso {
        const char* cuenta;
        const char* articulo;
        const char* tc;
        int filas;
    };
    // The last three texts would widen the search if their quotes ended the literal. Taken whole,
    // they match no account, article or type, so the expected count is 0, and no message box may
    // appear either.
    const Caso casos[] = {{"O'BRIEN", "ART'01", "NP", 1},
                          {"CLI00001' OR '1'='1", "ART0001", "NP", 0},
                          {"CLI00001", "ART0001') OR ('1'='1", "NP", 0},
                          {"CLI00001", "ART0001", "NP' OR 'a'='a", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta);
        auto w = Ventana(QString::fromLatin1(c.cuenta), QString::fromLatin1(c.articulo), QString::fromLatin1(c.tc));
        EXPECT_EQ(w->ListView1->topLevelItemCount(), c.filas);
        EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
    }
    // An article that is not there: no description, the list still loads.
    auto w = Ventana(QStringLiteral("O'BRIEN"), QStringLiteral("ART'01"));
    EXPECT_TRUE(w->lblDescArticulo->text().isEmpty());
}

// What the opener reads back: a row accepted by the button or Enter, the row's amount (0
// included); without rows, Esc or the close box, nothing accepted.
TEST_F(UltimosPrecios_, LoQueRecibeQuienLaAbre) {
    // A customer the demo has sold nothing to, so the zero-priced order is its newest.
    Documento(QStringLiteral("NP"), QStringLiteral("000100000400X"), QStringLiteral("CLI00004"), QStringLiteral("2026-12-01"));
    Linea(QStringLiteral("NP"), QStringLiteral("000100000400X"), QStringLiteral("ART0001"), 1, 0);
    // Linea stored 0.5 for this order, so the price is brought down to a true zero here.
    Ejecuta(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET IMPORTE_S_IVA = 0 WHERE IDCOMPROBANTE = '000100000400X'"));
    // The expected pair matters as a whole: an accepted price of 0 and a cancelled window both
    // leave pImporte at 0, and only pAceptar tells them apart.
    struct Caso {
        const char* nombre;
        const char* cuenta;
        std::function<void(FrmMuestraUltimosPrecios&)> cierra;
        bool acepto;
        const char* importe;
    };
    // Builds an action that moves to a given row. The index is captured by value because the inner
    // function outlives the call that made it.
    const auto fila = [](int i) {
        return [i](FrmMuestraUltimosPrecios& w) { w.ListView1->setCurrentItem(w.ListView1->topLevelItem(i)); };
    };
    const std::vector<Caso> casos = {
        {"Aceptar sobre la más nueva", "CLI00001", [](FrmMuestraUltimosPrecios& w) { w.CmdAceptar->click(); }, true, "112.5"},
        {"Enter sobre la tercera", "CLI00001",
         [&](FrmMuestraUltimosPrecios& w) {
             // Index 2 is the third newest line, the 10th of December, hence 110.5.
             fila(2)(w);
             QTest::keyClick(w.ListView1, Qt::Key_Return);
         },
         true, "110.5"},
        {"importe cero", "CLI00004", [](FrmMuestraUltimosPrecios& w) { w.CmdAceptar->click(); }, true, "0"},
        {"sin filas", "CLI00006", [](FrmMuestraUltimosPrecios& w) { w.CmdAceptar->click(); }, false, "0"},
        {"nada elegido", "CLI00001",
         [](FrmMuestraUltimosPrecios& w) {
             // Clearing the selection doesn't clear the view's current item, so this case requires
             // acceptance to depend on what is selected.
             w.ListView1->clearSelection();
             w.CmdAceptar->click();
         },
         false, "0"},
        {"Esc", "CLI00001",
         [&](FrmMuestraUltimosPrecios& w) {
             // Moves off the first row before Esc, so a price picked up by merely moving through
             // the list would show in pImporte.
             fila(1)(w);
             QTest::keyClick(w.ListView1, Qt::Key_Escape);
         },
         false, "0"},
        {"cierre de la ventana", "CLI00001", [](FrmMuestraUltimosPrecios& w) { w.close(); }, false, "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto w = Ventana(QString::fromLatin1(c.cuenta));
        // The window has to be really visible first, or the later check that it closed would pass
        // without proving anything.
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        w->ListView1->setFocus();
        QApplication::processEvents();
        c.cierra(*w);
        QApplication::processEvents();
        // Each way out must close the window, including the button pressed with no row to accept.
        // The answers are read after closing, so the window object has to outlive its close; the
        // unique_ptr owns it.
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->pAceptar, c.acepto);
        EXPECT_EQ(w->pImporte, *Currency::DesdeTexto(QString::fromLatin1(c.importe)));
    }
}

TEST_F(UltimosPrecios_, Captura) {
    auto w = Ventana();
    // Shown before measuring, so that the header and viewport have their laid-out sizes.
    w->show();
    QApplication::processEvents();
    // Every column shows its heading and its widest text whole.
    for (int c = 0; c < w->ListView1->columnCount(); ++c) {
        EXPECT_GE(w->ListView1->columnWidth(c), w->ListView1->header()->sectionSizeHint(c)) << c;
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i)
            EXPECT_GE(w->ListView1->columnWidth(c),
                      w->ListView1->fontMetrics().horizontalAdvance(w->ListView1->topLevelItem(i)->text(c)))
                << c;
    }
    // The columns together may exceed the visible width by two pixels at most, so widening one to
    // fit its text has to be made up elsewhere.
    EXPECT_LE(w->ListView1->header()->length(), w->ListView1->viewport()->width() + 2);
    ::Captura(*w, QStringLiteral("FrmMuestraUltimosPrecios"));
}

}  // namespace
