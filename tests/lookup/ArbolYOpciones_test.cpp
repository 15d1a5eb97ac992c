// The tree window (families, cost centres, positions), the option lists and the similar
// articles of an article lookup.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "lookup/ComunConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "platform/controles/Controles.h"

namespace {

class Arbol : public ConDemoYCatalogo {
protected:
    // Runs one lookup in the tree window and carries out accion while the window is open. The
    // answer is prepared first, because ConsultaSearch comes back only once its window has closed.
    void ConsultaArbol(const QString& sql, const QString& campo, bool checks, std::function<void(Lib_FrmCons3Tree&)> accion) {
        guion->RespondeModal([accion](QDialog& d) {
            auto* v = qobject_cast<Lib_FrmCons3Tree*>(&d);
            // An EXPECT with a return by hand, since an ASSERT returns nothing and would not
            // compile in a function that gives an int.
            EXPECT_NE(v, nullptr);
            if (!v) return static_cast<int>(QDialog::Rejected);
            v->show();
            QApplication::processEvents();
            accion(*v);
            // If accion leaves the window open, for instance because one of its ASSERTs returned
            // early, it is rejected here so that the modal call can end. Otherwise the window's
            // own result is passed on.
            return v->isVisible() ? (v->reject(), static_cast<int>(QDialog::Rejected)) : v->result();
        });
        Consultas& k = gConsultas();
        // The returned field and the ticks are settings of the shared lookup object, not
        // arguments, so they have to be in place before the search starts.
        k.CampoDevuelto = campo;
        k.Checks = checks;
        QString cb, donde;
        k.ConsultaSearch(sql, nullptr, QString(), cb, donde, QString(), true, QString());
        // Shows that the prepared answer was used. If no tree window had opened, none of the
        // checks in accion would have run and the test would pass without testing anything.
        EXPECT_EQ(guion->pendientes(), 0);
    }
};

TEST_F(Arbol, FamiliasPorSuPadreCalculado) {
    ConsultaArbol(QStringLiteral("V_TA_FAMILIAS"), QStringLiteral("IDFAMILIA"), false, [](Lib_FrmCons3Tree& v) {
        QTreeWidgetItem* raiz = v.Nodo(QStringLiteral("A"));
        ASSERT_NE(raiz, nullptr);
        EXPECT_EQ(raiz->text(0), QStringLiteral("Consulta..."));
        // Keys are "A" followed by the code, here padded on the left to four places, so family 4
        // is "A" with three blanks and a 4. The blanks are part of the key.
        ASSERT_NE(v.Nodo(QStringLiteral("A   4")), nullptr);
        ASSERT_NE(v.Nodo(QStringLiteral("A  42")), nullptr);
        EXPECT_EQ(v.Nodo(QStringLiteral("A   1"))->parent(), raiz);
        EXPECT_EQ(v.Nodo(QStringLiteral("A  41"))->parent(), v.Nodo(QStringLiteral("A   4")));
        // The parent comes from the code without its last digit, padded again: 421 hangs from 42,
        // while a code of one digit hangs from the root.
        EXPECT_EQ(v.Nodo(QStringLiteral("A 421"))->parent(), v.Nodo(QStringLiteral("A  42")));
        EXPECT_EQ(v.Nodo(QStringLiteral("A 421"))->text(0), QStringLiteral(" 421 - JABON EN POLVO"));
        // Typing finds by code or by description; F5 rebuilds the whole tree and empties the box.
        QTest::keyClicks(v.CmbSearch->lineEdit(), QStringLiteral("jab"));
        // The typed "jab" is in lower case and the description says JABON, so the search ignores
        // case.
        EXPECT_EQ(v.TreeV->currentItem(), v.Nodo(QStringLiteral("A 421")));
        QTest::keyClick(v.CmbSearch->lineEdit(), Qt::Key_F5);
        EXPECT_TRUE(v.CmbSearch->currentText().isEmpty());
        EXPECT_NE(v.Nodo(QStringLiteral("A   1")), nullptr);
        v.TreeV->setCurrentItem(v.Nodo(QStringLiteral("A 421")));
        v.CmdAceptar->click();
    });
    // The code comes back with its leading blank, as the table holds it, and without the "A" of
    // the key.
    EXPECT_EQ(gConsultas().ValorDevuelto.toString(), QStringLiteral(" 421"));
    EXPECT_TRUE(Cajas().isEmpty()) << Cajas().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Arbol, TildesBajanSeisNivelesYSeDevuelvenPorClave) {
    ConsultaArbol(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO"), QStringLiteral("CODIGO"), true,
                  [](Lib_FrmCons3Tree& v) {
                      ASSERT_NE(v.Nodo(QStringLiteral("AV11")), nullptr);
                      EXPECT_EQ(v.Nodo(QStringLiteral("AV11"))->parent(), v.Nodo(QStringLiteral("AV1")));
                      // Ticking V must reach V1, V2 and V11 below it, and leave the branch of A
                      // alone.
                      v.Nodo(QStringLiteral("AV"))->setCheckState(0, Qt::Checked);
                      EXPECT_EQ(v.Nodo(QStringLiteral("AV11"))->checkState(0), Qt::Checked);
                      EXPECT_EQ(v.Nodo(QStringLiteral("AA1"))->checkState(0), Qt::Unchecked);
                      // Unticking a child does not untick its parent, which is why V is still
                      // among the values returned.
                      v.Nodo(QStringLiteral("AV2"))->setCheckState(0, Qt::Unchecked);
                      v.CmdAceptar->click();
                  });
    QStringList codigos;
    for (const QVariant& x : gConsultas().Valores) codigos << x.toString();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("V"), QStringLiteral("V1"), QStringLiteral("V11")}));
    // The lookup turns the setting off when it ends, so the next one does not show ticks unless it
    // asks for them.
    EXPECT_FALSE(gConsultas().Checks);

    // Single choice of a cost centre by its code; F5 narrows by description.
    NuevoGuion();
    ConsultaArbol(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO"), QStringLiteral("CODIGO"), false,
                  [](Lib_FrmCons3Tree& v) {
                      v.CmbSearch->setEditText(QStringLiteral("mostrador"));
                      QTest::keyClick(v.CmbSearch->lineEdit(), Qt::Key_F5);
                      // The condition has to go in front of the ORDER BY that the query already
                      // carries; put at the end it would not be valid SQL.
                      EXPECT_TRUE(v.sql.contains(QStringLiteral(" where Descripcion like '%mostrador%' ORDER BY CODIGO")))
                          << v.sql.toStdString();
                      EXPECT_EQ(v.Nodo(QStringLiteral("AA1")), nullptr);
                      ASSERT_NE(v.Nodo(QStringLiteral("AV11")), nullptr);
                      // After narrowing, the match still hangs from its parent V1 and not straight
                      // from the root.
                      EXPECT_EQ(v.Nodo(QStringLiteral("AV11"))->parent(), v.Nodo(QStringLiteral("AV1")));
                      v.TreeV->setCurrentItem(v.Nodo(QStringLiteral("AV11")));
                      // Return in the search box accepts the current node, as the accept button
                      // does.
                      QTest::keyClick(v.CmbSearch->lineEdit(), Qt::Key_Return);
                  });
    EXPECT_EQ(gConsultas().ValorDevuelto.toString(), QStringLiteral("V11"));
    // A quote in the box is an ordinary character.
    NuevoGuion();
    ConsultaArbol(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO"), QStringLiteral("CODIGO"), false, [](Lib_FrmCons3Tree& v) {
        v.CmbSearch->setEditText(QStringLiteral("o'r"));
        QTest::keyClick(v.CmbSearch->lineEdit(), Qt::Key_F5);
        // The quote is doubled inside the SQL text, so "o'r" stays within its literal. This query
        // has no ORDER BY, so the condition simply goes at the end.
        EXPECT_TRUE(v.sql.contains(QStringLiteral(" where Descripcion like '%o''r%' "))) << v.sql.toStdString();
        // Nothing matches, yet the root is still there, so asking for the first top item is valid
        // and only its children are missing.
        EXPECT_EQ(v.TreeV->topLevelItem(0)->childCount(), 0);
    });
    EXPECT_TRUE(Cajas().isEmpty()) << Cajas().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Arbol, PosicionesYCancelar) {
    // The table is read for its code alone; the column is repeated as D to stand where the tree
    // expects a description.
    ConsultaArbol(QStringLiteral("SELECT IDPOSICION, IDPOSICION AS D FROM MA_POSICIONES ORDER BY IDPOSICION"), QStringLiteral("IDPOSICION"),
                  true, [](Lib_FrmCons3Tree& v) {
                      EXPECT_EQ(v.Nodo(QStringLiteral("AP11"))->parent(), v.Nodo(QStringLiteral("AP1")));
                      v.Nodo(QStringLiteral("A"))->setCheckState(0, Qt::Checked);
                      v.CmdAceptar->click();
                  });
    // The root's empty code is no position.
    EXPECT_EQ(gConsultas().Valores.size(), 3);
    NuevoGuion();
    // An old answer is left in place on purpose: cancelling must empty it, or the caller would
    // take the earlier choice for a new one.
    gConsultas().ValorDevuelto = QStringLiteral("viejo");
    ConsultaArbol(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO"), QStringLiteral("CODIGO"), false,
                  [](Lib_FrmCons3Tree& v) { v.CmdCancelar->click(); });
    EXPECT_EQ(gConsultas().ValorDevuelto.toString(), QString());
    EXPECT_TRUE(gConsultas().SinValores);
}

class Opciones : public ConDemoYCatalogo {};

TEST_F(Opciones, MenuCheckYArchivo) {
    const QStringList reposicion = {QStringLiteral("UTILIZAR FILTROS PARA INSERTAR ARTICULOS"),
                                    QStringLiteral("UTILIZAR REPOSICION AUTOMATICA SEGUN VENTA DIA ANTERIOR")};
    int ancho = 0;
    // Capturing by reference holds because MenuOpciones runs the window before it returns, while
    // ancho is still alive.
    guion->RespondeModal([&](QDialog& d) {
        auto* v = qobject_cast<Lib_FrmCons3*>(&d);
        // Watches the model while the window is in use and aborts at the first breach of the Qt
        // model rules, such as a wrong row count during a change.
        QAbstractItemModelTester probador(v->Modelo(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(v->Modelo()->rowCount(), 2);
        EXPECT_EQ(v->Modelo()->Titulos(), QStringList{QStringLiteral("SELECCIONE UNA OPCION")});
        EXPECT_TRUE(v->CmdNueva->isHidden());
        ancho = v->width();
        // EligeFila gives back a handler, which is called at once on this window. Its rows count
        // from 0, so 1 picks the second option.
        return Lib_ClsCons3::EligeFila(1)(d);
    });
    EXPECT_EQ(gConsultas().MenuOpciones(QStringLiteral("SELECCIONE UNA OPCION"), reposicion), reposicion[1]);
    // 120 twips a character, or wider when the list's font needs it.
    EXPECT_GE(ancho, controles::Pixeles(reposicion[1].size() * 120.0));
    // Cancelled, and a single option lists nothing.
    EXPECT_EQ(gConsultas().MenuOpciones(QStringLiteral("SELECCIONE UNA OPCION"), reposicion), QString());
    // The window opens even with a single option, but its list is empty, so there is nothing to
    // choose and the result is empty.
    guion->RespondeModal([](QDialog& d) {
        EXPECT_EQ(qobject_cast<Lib_FrmCons3*>(&d)->Modelo()->rowCount(), 0);
        d.reject();
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_EQ(gConsultas().MenuOpciones(QStringLiteral("T"), {QStringLiteral("UNA")}), QString());

    guion->RespondeModal([](QDialog& d) {
        auto* v = qobject_cast<Lib_FrmCons3*>(&d);
        // The first character of each option is its tick and not part of the text: "1EFECTIVO"
        // starts ticked and shows EFECTIVO, "0CHEQUE" starts unticked.
        EXPECT_TRUE(v->Modelo()->Tick(0));
        EXPECT_FALSE(v->Modelo()->Tick(1));
        EXPECT_EQ(v->Modelo()->Texto(0, 0), QStringLiteral("EFECTIVO"));
        v->CmdAceptar->click();
        return d.result();
    });
    // With ticks the function itself returns an empty text; the chosen options are left in
    // Valores.
    EXPECT_EQ(gConsultas().CheckOpciones(QStringLiteral("MEDIOS"), {QStringLiteral("1EFECTIVO"), QStringLiteral("0CHEQUE")}), QString());
    ASSERT_EQ(gConsultas().Valores.size(), 1);
    EXPECT_EQ(gConsultas().Valores[0].toString(), QStringLiteral("EFECTIVO"));

    const QString ruta = carpetas.filePath(QStringLiteral("lineas.txt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The line ends are CR and LF, and the last line has one too. The rows must come without the
    // CR, and the final line end must not add a fourth row.
    f.write("PRIMERA\r\nSEGUNDA\r\nTERCERA\r\n");
    // Closed before the lookup, as the text could otherwise still be in the buffer and not in the
    // file that is read.
    f.close();
    guion->RespondeModal([](QDialog& d) {
        EXPECT_EQ(qobject_cast<Lib_FrmCons3*>(&d)->Modelo()->rowCount(), 3);
        return Lib_ClsCons3::EligeFila(2)(d);
    });
    EXPECT_EQ(gConsultas().ConsultaDesdeArchivo(QStringLiteral("LINEAS"), ruta), QStringLiteral("TERCERA"));
    const QString falta = carpetas.filePath(QStringLiteral("no.txt"));
    EXPECT_EQ(gConsultas().ConsultaDesdeArchivo(QStringLiteral("LINEAS"), falta), QString());
    // A missing file gives a message and an empty result. No window answer was prepared for this
    // call, since none should open.
    EXPECT_EQ(guion->textos().last(), QStringLiteral("No existe el archivo ") + falta + QStringLiteral(" que desea consultar consulta "));
}

// The width counts characters, whatever the font: 120 twips each, up to the screen's width.
TEST_F(Opciones, AnchoPorCaracteresHastaElDeLaPantalla) {
    // A fixed scale of 15 twips a pixel makes the widths the same on any screen; 6600 twips are
    // then 440 pixels.
    controles::FijaTwipsPorPixel(15);
    // Puts back scale and screen size from its destructor, so the other tests get them restored
    // even if this one ends early.
    struct Restaura {
        ~Restaura() {
            controles::FijaTwipsPorPixel(0);
            controles::FijaPantallaTwips(QSize());
        }
    } restaura;
    const QString titulo = QStringLiteral("SELECCIONE UNA OPCION");  // 21 characters
    const QStringList reposicion = {QStringLiteral("UTILIZAR FILTROS PARA INSERTAR ARTICULOS"),
                                    QStringLiteral("UTILIZAR REPOSICION AUTOMATICA SEGUN VENTA DIA ANTERIOR")};  // 55
    const QStringList anchas = {QString(30, QLatin1Char('W')), QString(28, QLatin1Char('M'))};
    const QStringList angostas = {QString(40, QLatin1Char('i')), QStringLiteral("l")};
    enum Tipo { Menu, Checks };
    // The longest text counts, caption or option: 55 characters at 120 twips are 6600, and a
    // caption of 45 gives 5400. With ticks the leading mark is counted too, so 56 characters make
    // 6720.
    const struct {
        Tipo tipo;
        QString titulo;
        QStringList opciones;
        int pantalla;  // twips
        int twips;     // the window's width
    } casos[] = {
        {Menu, titulo, reposicion, 19200, 6600},
        {Menu, titulo, reposicion, 6000, 6000},     // not narrower than the screen: the screen's width
        {Menu, titulo, reposicion, 6600, 6600},
        {Menu, titulo, anchas, 19200, 3600},        // wide letters take no more room
        {Menu, titulo, angostas, 19200, 4800},      // nor narrow ones less
        {Menu, QString(45, QLatin1Char('T')), anchas, 19200, 5400},  // the caption when it is longer
        {Menu, titulo, {reposicion[1]}, 19200, 2520},                // one option lists nothing: the caption
        {Checks, titulo, {QStringLiteral("1") + reposicion[0], QStringLiteral("0") + reposicion[1]}, 19200, 6720},
    };
    for (const auto& c : casos) {
        controles::FijaPantallaTwips(QSize(c.pantalla, 14400));
        // No window is this wide, so if the handler does not run the comparison below fails
        // instead of using the width of the row before.
        int ancho = -1;
        guion->RespondeModal([&](QDialog& d) {
            ancho = d.width();
            d.reject();
            return static_cast<int>(QDialog::Rejected);
        });
        if (c.tipo == Menu)
            EXPECT_EQ(gConsultas().MenuOpciones(c.titulo, c.opciones), QString());
        else
            EXPECT_EQ(gConsultas().CheckOpciones(c.titulo, c.opciones), QString());
        EXPECT_EQ(ancho, controles::Pixeles(c.twips)) << c.opciones.join(QLatin1Char('|')).toStdString() << " " << c.pantalla;
    }
}

TEST_F(Opciones, ArticulosSimilaresConDobleClic) {
    QStringList codigos;
    bool oculto = false;
    guion->RespondeModal([&](QDialog& d) {
        auto* v = qobject_cast<Lib_FrmCons3*>(&d);
        v->show();
        QApplication::processEvents();
        QAbstractItemModelTester probador(v->Similares(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // An article without equivalences hides the panel.
        const int sin = v->Busqueda(1, QStringLiteral("ART0010")) - 1;
        v->ListView1->setCurrentIndex(v->Modelo()->index(sin, 0));
        // Called directly, as setting the current index from code is not a click; further down the
        // clicked signal does the same work.
        v->TieneSimilares();
        oculto = v->MSFlexGrid1->isHidden();
        // Busqueda counts rows from 1 and the model from 0, hence the 1 taken off. An article that
        // is not found would give a negative row, which the next line checks.
        const int fila = v->Busqueda(1, QStringLiteral("ART0001")) - 1;
        EXPECT_GE(fila, 0);
        v->ListView1->setCurrentIndex(v->Modelo()->index(fila, 0));
        v->ListView1->clicked(v->Modelo()->index(fila, 0));
        EXPECT_TRUE(v->MSFlexGrid1->isVisible());
        ModeloSimilares* s = v->Similares();
        for (int r = 0; r < s->rowCount(); ++r) codigos << s->Texto(r, 1);
        EXPECT_EQ(s->Texto(s->rowCount() - 1, 2), QStringLiteral("* DOBLE CLIC PARA ELEGIR *"));
        // Row 1 is the second similar article, so the answer can be told apart from a default to
        // the first.
        v->MSFlexGrid1->setCurrentIndex(s->index(1, 1));
        v->MSFlexGrid1->doubleClicked(s->index(1, 1));
        return d.result();
    });
    gConsultas().Checks = true;
    gConsultas().ConsultaSearch(QStringLiteral("V_MA_ARTICULOS"), nullptr, QString(), QString(), QString(), QString(), false, QString());
    EXPECT_TRUE(oculto);
    // Three similar articles and the closing row, which carries the hint in column 2 and no code
    // in column 1.
    ASSERT_EQ(codigos.size(), 4);
    EXPECT_EQ(codigos.last(), QString());   // the closing row
    codigos.removeLast();
    // A sorted copy, since the order of the list is not laid down here; codigos keeps the order
    // shown, needed to know which article was in the row double-clicked.
    QStringList ordenados = codigos;
    ordenados.sort();
    EXPECT_EQ(ordenados, (QStringList{QStringLiteral("ART0002"), QStringLiteral("ART0003"), QStringLiteral("ART0005")}));
    // The row double-clicked is the answer, also in a lookup with ticks.
    EXPECT_EQ(gConsultas().ValorDevuelto.toString(), codigos[1]);
    EXPECT_TRUE(Cajas().isEmpty()) << Cajas().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
