// The lookup list window driven by keys offscreen, through the modal seam.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lookup/ComunConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModeloConsulta.h"
#include "routines/Lanzador.h"
#include <QFileInfo>
#include "platform/controles/Controles.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Rutas.h"
#include "platform/vb/VB.h"
#include "common/Literales.h"

namespace {

using literales::C;

// Drives the lookup window with keys and clicks and checks the rows it shows, the statements it
// builds and the values it hands back. Most tests go through Consulta, which queues an action in
// guion and calls ConsultaSearch; the action plays on the open window, and the outcome is then
// read from gConsultas(). Options such as Checks or CampoDevuelto must be set on that shared
// object before each lookup, as a lookup clears them. Other tests build Lib_FrmCons3 themselves,
// fill its fields and then call Form_Load, and one sorts a ModeloConsulta without a window.
class FrmCons3 : public ConDemoYCatalogo {
protected:
    // Runs a lookup whose window does `accion` (then answers as the window was left).
    void Consulta(const QString& sql, std::function<void(Lib_FrmCons3&)> accion, QStringList* devueltos = nullptr,
                  const QString& clave = QString(), const QString& defecto = QString()) {
        // accion is copied into the queued answer, which runs later, from inside ConsultaSearch.
        guion->RespondeModal([accion](QDialog& d) {
            auto* v = qobject_cast<Lib_FrmCons3*>(&d);
            // An ASSERT would expand to a plain return, which does not compile in a lambda that
            // returns int; hence EXPECT followed by an explicit return.
            EXPECT_NE(v, nullptr);
            if (!v) return static_cast<int>(QDialog::Rejected);
            v->show();
            // Lets the pending show, layout and focus events run before the action measures or
            // types anything.
            QApplication::processEvents();
            // Watches the model for as long as the action runs and aborts the program if paging,
            // sorting or reloading breaks the rules of Qt's item models.
            QAbstractItemModelTester probador(v->Modelo(), QAbstractItemModelTester::FailureReportingMode::Fatal);
            accion(*v);
            QApplication::processEvents();
            // An action that closed the window has already set its result, for instance by Enter.
            // If the window is still open, also because an ASSERT cut the action short, it is
            // rejected and the lookup ends as cancelled.
            const int r = v->isVisible() ? (v->reject(), static_cast<int>(QDialog::Rejected)) : v->result();
            return r;
        });
        QString campo, donde;
        gConsultas().ConsultaSearch(sql, devueltos, clave, campo, donde, QString(), false, defecto);
        // An answer still queued means the action never ran, and the test would otherwise pass
        // without having checked anything.
        EXPECT_EQ(guion->pendientes(), 0) << "the window was not shown";
    }
    // Sends one key at a time to the box's line edit, so the search reacts to each letter and the
    // text is added to what is already there. setEditText replaces the whole text at once.
    static void Teclea(QComboBox* c, const QString& texto) { QTest::keyClicks(c->lineEdit(), texto); }
    static void Tecla(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }
    // Returns an empty string when no row is current, since FilaActual is then negative.
    static QString Seleccion(Lib_FrmCons3& v, const QString& titulo) {
        const int f = v.FilaActual();
        return f < 0 ? QString() : v.ValorEn(f, titulo);
    }
    void LikePorPalabras(bool si) {
        // The setting is stored before gConsultas is released, so that the lookups that follow
        // work with the new value.
        Ajuste(QStringLiteral("UsaConsultaLike"), si ? "SI" : "NO");
        LiberaGConsultas();
        Apunta();
    }
};

TEST_F(FrmCons3, BusquedaMientrasSeEscribe) {
    Consulta(QStringLiteral("V_MA_ARTICULOS"), [](Lib_FrmCons3& v) {
        // More than ten rows are needed here because the last check compares against the same
        // number to show that searching hid nothing.
        ASSERT_GT(v.Modelo()->rowCount(), 10);
        // Typed in small letters and expected to land on a description starting with TOR, so the
        // search ignores case.
        Teclea(v.Caja(0), QStringLiteral("tor"));
        EXPECT_TRUE(Seleccion(v, QStringLiteral("DESCRIPCION")).startsWith(QLatin1String("TOR"))) << Seleccion(v, "DESCRIPCION").toStdString();
        const QString antes = Seleccion(v, QStringLiteral("IDARTICULO"));
        // A text no row starts with leaves the selection where it was.
        Teclea(v.Caja(0), QStringLiteral("zzz"));
        // The keys were added to the earlier ones, so the box now reads torzzz, which matches no
        // row.
        EXPECT_EQ(Seleccion(v, QStringLiteral("IDARTICULO")), antes);
        // Emptied, the first row.
        v.Caja(0)->setEditText(QString());
        EXPECT_EQ(v.FilaActual(), 0);
        // Typed in the list, the text goes on in the box; Backspace deletes.
        v.ListView1->setFocus();
        // The box was emptied above, so the letter typed in the list must be its whole text.
        Tecla(v.ListView1, Qt::Key_A);
        EXPECT_EQ(v.Caja(0)->currentText(), QStringLiteral("a"));
        Tecla(v.ListView1, Qt::Key_Backspace);
        EXPECT_EQ(v.Caja(0)->currentText(), QString());
        // Searching never hides rows nor runs a query.
        EXPECT_GT(v.Modelo()->rowCount(), 10);
    });
    EXPECT_TRUE(Cajas().isEmpty());
}

// By words, blanks become % and the pattern also starts with %, so tor 10 gives '%tor%10%'. By
// beginning, only the asterisk is a wildcard and nothing precedes the text, so tor*10 gives
// 'tor%10%'.
TEST_F(FrmCons3, F5PorPalabrasYPorComienzo) {
    // sql may be a bare table name or a whole statement. An empty contiene is held by any text,
    // which leaves the statement as the real check of that row.
    struct F {
        bool palabras;
        const char* sql;
        int caja;
        const char* texto;
        const char* condicion;   // what the statement holds after F5
        const char* columna;     // every row's value there holds `contiene`
        const char* contiene;
    };
    // The cases also fix where the condition goes: joined with and when the statement already has
    // a where, opened with where when it has none, and placed before GROUP BY and ORDER BY.
    // Leading blanks of the typed text are kept, as in '   1%', and a quote is doubled, as in
    // o''brien.
    const F casos[] = {
        {true, "V_MA_ARTICULOS", 0, "tor 10", "SUSPENDIDO = 0  and DESCRIPCION like '%tor%10%' ORDER BY DESCRIPCION", "DESCRIPCION", "10"},
        {false, "V_MA_ARTICULOS", 0, "tor*10", " and DESCRIPCION like 'tor%10%' ORDER BY", "DESCRIPCION", "TOR"},
        {false, "SELECT IDVENDEDOR, NOMBRE FROM V_TA_VENDEDORES", 1, "a", " where NOMBRE like 'a%' ", "NOMBRE", ""},
        {false, "SELECT IDFAMILIA, COUNT(*) AS N FROM V_MA_ARTICULOS GROUP BY IDFAMILIA ORDER BY IDFAMILIA", 0, "   1",
         " where IDFAMILIA like '   1%' GROUP BY IDFAMILIA ORDER BY IDFAMILIA", "IDFAMILIA", "1"},
        {true, "V_MA_ARTICULOS", 0, "o'brien", "like '%o''brien%'", "DESCRIPCION", ""},
    };
    for (const F& f : casos) {
        SCOPED_TRACE(f.texto);
        // A fresh script for each case, so the message boxes checked at its end are its own.
        NuevoGuion();
        LikePorPalabras(f.palabras);
        Consulta(C(f.sql), [&](Lib_FrmCons3& v) {
            v.Caja(f.caja)->setFocus();
            // The text is set in one go because only the statement built by F5 matters here, not
            // the search while typing.
            v.Caja(f.caja)->setEditText(C(f.texto));
            Tecla(v.Caja(f.caja)->lineEdit(), Qt::Key_F5);
            // PostgreSQL names the fields in small letters.
            EXPECT_TRUE(v.sql.contains(C(f.condicion), EnPostgres() ? Qt::CaseInsensitive : Qt::CaseSensitive)) << v.sql.toStdString();
            // F5 empties the box once the text has gone into the statement.
            EXPECT_TRUE(v.Caja(f.caja)->currentText().isEmpty());
            // Goes through the rows already handed to the view; case is ignored because the typed
            // text is in small letters.
            for (int r = 0; r < v.Modelo()->rowCount(); ++r)
                EXPECT_TRUE(v.ValorEn(r, C(f.columna)).contains(C(f.contiene), Qt::CaseInsensitive));
            // "Nueva Busqueda" goes back to the first statement.
            const QString inicial = v.SqlInicial();
            // This second F5 is pressed with the box already empty; CmdNueva must still bring back
            // the first statement afterwards.
            Tecla(v.Caja(f.caja)->lineEdit(), Qt::Key_F5);
            v.CmdNueva->click();
            EXPECT_EQ(v.sql.trimmed(), inicial.trimmed());
        });
        EXPECT_TRUE(Cajas().isEmpty()) << Cajas().join(QLatin1Char('\n')).toStdString();
    }
}

// A list wider than the window: each column's box stands over it once in view, Tab walks the
// boxes in column order (a hidden column skipped) and out of them, Shift+Tab comes back to the
// last, and F5 in a box never seen before searches its own field.
TEST_F(FrmCons3, CajasDeUnaListaAncha) {
    Consulta(QStringLiteral("SELECT * FROM V_MA_ARTICULOS ORDER BY IDARTICULO"), [](Lib_FrmCons3& v) {
        const int n = v.Modelo()->columnCount();
        // The walk needs far more columns than fit, so that some boxes start out of view.
        ASSERT_GT(n, 40);
        ASSERT_GT(v.HScroll1->maximum(), 0);
        // Start, end and then middle, so the boxes are also checked after scrolling back to the
        // left.
        for (const int desplazado : {0, v.HScroll1->maximum(), v.HScroll1->maximum() / 2}) {
            SCOPED_TRACE(desplazado);
            v.HScroll1->setValue(desplazado);
            // The boxes follow the scroll through events, so these must run before any position is
            // read.
            QApplication::processEvents();
            int vistas = 0;
            for (int i = 0; i < n; ++i) {
                const int x = v.ListView1->columnViewportPosition(i);
                // Skips columns that are not wholly in view. In a viewport 600 pixels wide, a
                // column at 550 with a width of 100 would end at 650 and is left out.
                if (x < 0 || x + v.ListView1->columnWidth(i) > v.ListView1->viewport()->width()) continue;
                ++vistas;
                // CajaHecha can give null for a column whose box has not been made, so this test
                // also proves that scrolling made it.
                QComboBox* c = v.CajaHecha(i);
                ASSERT_NE(c, nullptr) << i;
                EXPECT_TRUE(c->isVisible()) << i;
                // Box and list have different parents, so both positions are turned into window
                // coordinates before comparing; three pixels of difference are allowed for
                // borders.
                EXPECT_NEAR(c->mapTo(&v, QPoint()).x(), v.ListView1->viewport()->mapTo(&v, QPoint(x, 0)).x(), 3) << i;
                EXPECT_NEAR(c->width(), v.ListView1->columnWidth(i), 3) << i;
            }
            // Without a single column in view the loop above would have checked nothing.
            EXPECT_GT(vistas, 0);
        }

        v.HScroll1->setValue(0);
        // With column 3 hidden, Tab has to go from box 2 straight to box 4.
        v.ListView1->setColumnHidden(3, true);
        v.Caja(0)->setFocus();
        for (int i = 1; i < n; ++i) {
            if (i == 3) continue;
            // Each key goes to whatever holds the focus now, so the walk follows the real tab
            // chain. focusWidget works for a window that is not the active one, as may happen
            // offscreen.
            Tecla(v.focusWidget(), Qt::Key_Tab);
            ASSERT_NE(v.CajaHecha(i), nullptr) << i;
            ASSERT_EQ(v.focusWidget(), v.CajaHecha(i)) << i;
        }
        // The focus is on the last box, n - 1, so one more Tab leaves the boxes for the button.
        Tecla(v.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(v.focusWidget(), v.CmdNuevo);
        Tecla(v.focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(v.focusWidget(), v.Caja(n - 1));
        Tecla(v.focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(v.focusWidget(), v.Caja(n - 2));
    });

    Consulta(QStringLiteral("SELECT * FROM V_MA_ARTICULOS ORDER BY IDARTICULO"), [](Lib_FrmCons3& v) {
        // IndiceColumna counts from 1 and gives 0 for an absent field, while boxes and model
        // columns count from 0. Subtracting one turns an absent field into -1, which the next
        // check stops.
        const int marca = v.IndiceColumna(QStringLiteral("DESCMARCA")) - 1;
        ASSERT_GT(marca, 0);
        // The list has not been scrolled, so Caja is asked for the box of a column that may never
        // have been in view.
        v.Caja(marca)->setFocus();
        v.Caja(marca)->setEditText(QStringLiteral("acin"));
        Tecla(v.Caja(marca)->lineEdit(), Qt::Key_F5);
        EXPECT_TRUE(v.sql.contains(QStringLiteral("DESCMARCA like"), Qt::CaseInsensitive)) << v.sql.toStdString();
        // Guards the loop below, which would pass without checking anything on an empty result.
        ASSERT_GT(v.Modelo()->Total(), 0);
        // Total counts every row of the result, including those not yet handed to the view, and
        // ValorEn can read them all.
        for (int r = 0; r < v.Modelo()->Total(); ++r)
            EXPECT_TRUE(v.ValorEn(r, QStringLiteral("DESCMARCA")).trimmed().startsWith(QLatin1String("ACIN"), Qt::CaseInsensitive));
    });
    EXPECT_TRUE(Cajas().isEmpty()) << Cajas().join(QLatin1Char('\n')).toStdString();
}

TEST_F(FrmCons3, EleccionSimpleConColumnasDevueltas) {
    Consultas& k = gConsultas();
    // The order of these names is the order of Valores after the choice: Valores[0] is the
    // description and Valores[1] the key.
    k.CmpsDevueltos << QStringLiteral("DESCRIPCION") << QStringLiteral("IDARTICULO");
    // Declared outside the action because it is compared after the window has gone.
    QString elegido;
    Consulta(QStringLiteral("V_MA_ARTICULOS"), [&](Lib_FrmCons3& v) {
        // The whole description is typed in small letters, which leaves the search on that one
        // article.
        Teclea(v.Caja(0), QStringLiteral("tornillo autoperforante 1/4"));
        elegido = Seleccion(v, QStringLiteral("IDARTICULO"));
        v.ListView1->setFocus();
        // Enter in the list accepts the current row and closes the window, so Consulta returns the
        // window's own result.
        Tecla(v.ListView1, Qt::Key_Return);
    }, &k.CmpsDevueltos);
    EXPECT_EQ(elegido, QStringLiteral("ART0002"));
    // No CampoDevuelto was named, and the single value is then the article's key, although
    // DESCRIPCION comes first in the list of returned fields.
    EXPECT_EQ(k.ValorDevuelto.toString(), QStringLiteral("ART0002"));
    ASSERT_EQ(k.Valores.size(), 2);
    EXPECT_EQ(k.Valores[0].toString(), QStringLiteral("TORNILLO AUTOPERFORANTE 1/4"));
    // The names serve a single lookup, so a caller must fill them again before the next one.
    EXPECT_TRUE(k.CmpsDevueltos.isEmpty());

    // With a named column the window returns that one.
    k.CampoDevuelto = QStringLiteral("DESCRIPCION");
    Consulta(QStringLiteral("V_MA_ARTICULOS"), [&](Lib_FrmCons3& v) {
        Teclea(v.Caja(0), QStringLiteral("tornillo autoperforante 1/4"));
        v.CmdAceptar->click();
    });
    EXPECT_EQ(k.ValorDevuelto.toString(), QStringLiteral("TORNILLO AUTOPERFORANTE 1/4"));
    EXPECT_TRUE(k.CampoDevuelto.isEmpty());
}

TEST_F(FrmCons3, CancelarNoDevuelveNada) {
    Consultas& k = gConsultas();
    // An old value is planted so that finding it empty afterwards proves that cancelling clears
    // it.
    k.ValorDevuelto = QStringLiteral("viejo");
    Consulta(QStringLiteral("V_MA_ARTICULOS"), [](Lib_FrmCons3& v) {
        // A row is made current first: cancelling must return nothing even when something is
        // selected.
        v.ListView1->setCurrentIndex(v.Modelo()->index(0, 0));
        Tecla(&v, Qt::Key_Escape);
    });
    EXPECT_EQ(k.ValorDevuelto.toString(), QString());
    // SinValores is what tells a cancelled window from one accepted with nothing ticked, where it
    // stays false.
    EXPECT_TRUE(k.SinValores);
}

TEST_F(FrmCons3, EleccionMultipleConEspacioYMarcar) {
    Consultas& k = gConsultas();
    // Turns on the tick boxes for the next lookup only; it is checked to be off again afterwards.
    k.Checks = true;
    k.CampoDevuelto = QStringLiteral("IDVENDEDOR");
    Consulta(QStringLiteral("SELECT IDVENDEDOR, NOMBRE FROM V_TA_VENDEDORES ORDER BY IDVENDEDOR"), [](Lib_FrmCons3& v) {
        ASSERT_GE(v.Modelo()->rowCount(), 3);
        v.ListView1->setCurrentIndex(v.Modelo()->index(1, 0));
        // Space flips the tick of the current row. Row 1 is ticked here, loses its tick when all
        // are inverted, and gets it back with the second Space, so in the end every row is ticked.
        Tecla(v.ListView1, Qt::Key_Space);
        EXPECT_TRUE(v.Modelo()->Tick(1));
        v.CmdTodos->click();   // every tick inverted
        EXPECT_FALSE(v.Modelo()->Tick(1));
        EXPECT_TRUE(v.Modelo()->Tick(0));
        Tecla(v.ListView1, Qt::Key_Space);
        EXPECT_TRUE(v.Modelo()->Tick(1));
        v.CmdAceptar->click();
    });
    const int filas = Valor("SELECT COUNT(*) FROM V_TA_VENDEDORES").toInt();
    // One value for each row of the table, since the inversion ticked all but row 1 and Space
    // ticked that one.
    EXPECT_EQ(k.Valores.size(), filas);
    EXPECT_FALSE(k.Checks);
    // A multiple choice hands back its values in Valores and leaves the single value empty.
    EXPECT_TRUE(k.ValorDevuelto.toString().isEmpty());

    // Nothing ticked: an empty collection, not none.
    k.Checks = true;
    // Accepted without touching any row; the lookup counts as answered even though no values come
    // back.
    Consulta(QStringLiteral("SELECT IDVENDEDOR, NOMBRE FROM V_TA_VENDEDORES"), [](Lib_FrmCons3& v) { v.CmdAceptar->click(); });
    EXPECT_TRUE(k.Valores.isEmpty());
    EXPECT_FALSE(k.SinValores);
}

// Long lists are handed to the view a page at a time: scrolling to the end brings the later
// rows, a late row is chosen with Enter, and "Marcar" and accept still see every row.
TEST_F(FrmCons3, DesplazarMuestraLasFilasSiguientes) {
    Consultas& k = gConsultas();
    QString esperado;
    int total = 0;
    k.CampoDevuelto = QStringLiteral("IDARTICULO");
    Consulta(QStringLiteral("V_MA_ARTICULOS"), [&](Lib_FrmCons3& v) {
        ModeloConsulta* m = v.Modelo();
        total = m->Total();
        // The test makes sense only if the list is longer than one page.
        ASSERT_GT(total, ModeloConsulta::kPagina);
        // Reaching the bottom makes the view ask for more rows. The limit of 20 rounds keeps the
        // loop from running forever if the count stops growing, and the check after it catches
        // that case.
        for (int i = 0; i < 20 && m->rowCount() < total; ++i) {
            v.ListView1->scrollToBottom();
            QApplication::processEvents();
        }
        ASSERT_EQ(m->rowCount(), total);
        // The same row the statement gives in that place.
        Recordset rs;
        QString s = v.SqlInicial();
        // Runs the window's own first statement again through a separate recordset, so the model's
        // order is compared with the database and not with itself.
        gDB().AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
        ASSERT_EQ(rs.RecordCount(), total);
        // The recordset starts on its first record, so total - 2 moves reach the last row but one.
        // With 500 rows that is 498 moves, ending on index 498 of 0 to 499.
        for (int r = 0; r < total - 2; ++r) rs.MoveNext();
        esperado = rs.Texto(QStringLiteral("IDARTICULO")).trimmed();
        EXPECT_EQ(v.ValorEn(total - 2, QStringLiteral("IDARTICULO")).trimmed(), esperado);
        v.ListView1->setFocus();
        v.ListView1->setCurrentIndex(m->index(total - 2, 0));
        Tecla(v.ListView1, Qt::Key_Return);
    });
    EXPECT_FALSE(esperado.isEmpty());
    EXPECT_EQ(k.ValorDevuelto.toString().trimmed(), esperado);

    k.Checks = true;
    k.CampoDevuelto = QStringLiteral("IDARTICULO");
    Consulta(QStringLiteral("V_MA_ARTICULOS"), [](Lib_FrmCons3& v) {
        // Confirms that nothing was scrolled and part of the rows is still unknown to the view.
        EXPECT_LT(v.Modelo()->rowCount(), v.Modelo()->Total());
        // No row is ticked at the start, so inverting ticks them all, including those not yet
        // handed to the view.
        v.CmdTodos->click();
        v.CmdAceptar->click();
    });
    EXPECT_EQ(k.Valores.size(), total);
}

TEST_F(FrmCons3, TildesPorDefectoComparanValoresEnteros) {
    Ejecuta("CREATE TABLE T_CODIGOS (CODIGO VARCHAR(4), NOMBRE VARCHAR(20))");
    // All of these codes but the empty one share digits with the default list, so a comparison by
    // part of the text would tick too many: 1, 2 and 5 lie inside 12 or 15, and 125 begins with
    // 12.
    for (const char* c : {"1", "2", "5", "12", "15", "125", ""}) Ejecuta(QStringLiteral("INSERT INTO T_CODIGOS VALUES ('%1', 'X')").arg(C(c)));
    // A Null code must not match the blank entry of the default list either.
    Ejecuta("INSERT INTO T_CODIGOS VALUES (NULL, 'NULO')");
    DaLecturaACajeros(QStringLiteral("T_CODIGOS"));
    QStringList tildados;
    // The lookup itself clears default ticks of a multiple choice; the window alone keeps them.
    Lib_FrmCons3 v;
    // The fields are filled before Form_Load, which reads them to run the query and set the ticks.
    v.sql = QStringLiteral("SELECT CODIGO, NOMBRE FROM T_CODIGOS");
    v.CheckBoxes = true;
    v.CampoDevuelto = QStringLiteral("CODIGO");
    // Three entries separated by bars, the last one a blank. Only 12 and 15 may be ticked; the
    // blank must not tick the empty code or the Null one.
    v.ValoresDefault = QStringLiteral("12|15| ");
    v.Form_Load();
    for (int r = 0; r < v.Modelo()->rowCount(); ++r)
        if (v.Modelo()->Tick(r)) tildados << v.ValorEn(r, QStringLiteral("CODIGO")).trimmed();
    // The statement has no ORDER BY, so the ticked codes are sorted before comparing.
    tildados.sort();
    EXPECT_EQ(tildados, (QStringList{QStringLiteral("12"), QStringLiteral("15")}));
}

// Fields the listed table does not have are judged by their first value that is not Null:
// numbers to the right in twelve characters, all-Null and text fields to the left.
TEST_F(FrmCons3, CamposFueraDeLaTablaPorSusValores) {
    Ejecuta("CREATE TABLE T_TIPOS (CODIGO VARCHAR(4), NOMBRE VARCHAR(20))");
    for (const char* c : {"1", "2", "3"}) Ejecuta(QStringLiteral("INSERT INTO T_TIPOS VALUES ('%1', 'X')").arg(C(c)));
    DaLecturaACajeros(QStringLiteral("T_TIPOS"));
    Lib_FrmCons3 v;
    // TARDE is Null in the first row and 7 in the other two, so its kind can be known only by
    // reading past row 0. NULO never has a value and counts as text.
    v.sql = QStringLiteral("SELECT CODIGO, NOMBRE, 5 AS ENTERO, NULL AS NULO, CASE WHEN CODIGO = '1' THEN NULL ELSE 7 END AS TARDE, "
                           "'x' AS TEXTO FROM T_TIPOS ORDER BY CODIGO");
    v.OrdenarPorLwv = false;
    v.Form_Load();
    struct E { const char* campo; bool derecha; };
    const E esperados[] = {{"CODIGO", false}, {"NOMBRE", false}, {"ENTERO", true}, {"NULO", false}, {"TARDE", true}, {"TEXTO", false}};
    ASSERT_EQ(v.Modelo()->Total(), 3);
    for (const E& e : esperados) {
        SCOPED_TRACE(e.campo);
        // From the count starting at 1 to the model's, which starts at 0; a missing field becomes
        // -1 and fails the next check.
        const int c = v.IndiceColumna(C(e.campo)) - 1;
        ASSERT_GE(c, 0);
        EXPECT_EQ(v.Modelo()->Derecha().value(c), e.derecha);
        // Row 2 is used because TARDE has a value there; its 7 is kept as eleven blanks and the
        // digit.
        if (e.derecha) EXPECT_EQ(v.Modelo()->Texto(2, c).size(), 12);
    }
    EXPECT_EQ(v.Modelo()->Texto(2, v.IndiceColumna(QStringLiteral("TARDE")) - 1).trimmed(), QStringLiteral("7"));
}

TEST_F(FrmCons3, CantidadesEnFormatoRegional) {
    Consultas& k = gConsultas();
    k.UsaCantidades = true;
    // The quantity is a text with a decimal comma, and the brackets let the column name carry
    // asterisks. Every row starts at 2,50.
    const QString sql = QStringLiteral("SELECT IDARTICULO, DESCRIPCION, '2,50' AS [**Cantidad**] FROM V_MA_ARTICULOS ORDER BY IDARTICULO");
    Consulta(sql, [](Lib_FrmCons3& v) {
        const int c = v.IndiceColumna(QStringLiteral("**Cantidad**"));
        ASSERT_GT(c, 0);
        v.ListView1->setCurrentIndex(v.Modelo()->index(0, 0));
        // Insert adds one to the current row and ticks it: 2,50 becomes 3,5. Delete takes one away
        // again.
        Tecla(v.ListView1, Qt::Key_Insert);
        EXPECT_EQ(v.Modelo()->Texto(0, c - 1), QStringLiteral("3,5"));
        EXPECT_TRUE(v.Modelo()->Tick(0));
        Tecla(v.ListView1, Qt::Key_Delete);
        EXPECT_EQ(v.Modelo()->Texto(0, c - 1), QStringLiteral("2,5"));
        // From 2,5 the three keys go to 1,5, to 0,5 and then to zero, since the quantity does not
        // fall below it. Reaching zero also takes the tick away.
        Tecla(v.ListView1, Qt::Key_Delete);
        Tecla(v.ListView1, Qt::Key_Delete);
        Tecla(v.ListView1, Qt::Key_Delete);
        EXPECT_EQ(v.Modelo()->Texto(0, c - 1), QStringLiteral("0,00"));
        EXPECT_FALSE(v.Modelo()->Tick(0));
        // Counting starts again from 0,00, so one Insert gives 1,0.
        Tecla(v.ListView1, Qt::Key_Insert);
        EXPECT_EQ(v.Modelo()->Texto(0, c - 1), QStringLiteral("1,0"));
    });
    EXPECT_TRUE(Cajas().isEmpty()) << Cajas().join(QLatin1Char('\n')).toStdString();

    // Shift+Insert asks; a number is written with two decimals, the row ticked either way.
    NuevoGuion();
    Consulta(sql, [this](Lib_FrmCons3& v) {
        const int c = v.IndiceColumna(QStringLiteral("**Cantidad**"));
        v.ListView1->setCurrentIndex(v.Modelo()->index(1, 0));
        // The answer must be queued before the key is sent, because the prompt opens and closes
        // while the key is being handled.
        guion->RespondeTexto(QStringLiteral("7,25"));
        Tecla(v.ListView1, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(v.Modelo()->Texto(1, c - 1), QStringLiteral("7,25"));
        EXPECT_TRUE(v.Modelo()->Tick(1));
        // An empty answer keeps the quantity at 2,50 but still ticks the row.
        guion->RespondeTexto(QString());
        v.ListView1->setCurrentIndex(v.Modelo()->index(2, 0));
        Tecla(v.ListView1, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(v.Modelo()->Texto(2, c - 1), QStringLiteral("2,50"));
        EXPECT_TRUE(v.Modelo()->Tick(2));
    });
    // Entry 0 is the lookup window itself, so the first prompt is entry 1; the size is checked
    // before indexing.
    ASSERT_GE(guion->mostrados().size(), 2);
    EXPECT_EQ(guion->mostrados()[1].texto, QStringLiteral("Ingrese la Cantidad del Articulo..."));
    EXPECT_EQ(guion->mostrados()[1].titulo, QStringLiteral("Carga de Datos"));
}

TEST_F(FrmCons3, F12InformaUnFaltante) {
    // Set before the lookup because the report stores this user with the article.
    gDB().gUsuario = QStringLiteral("VENDEDOR1");
    Consulta(QStringLiteral("SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0002'"), [this](Lib_FrmCons3& v) {
        v.ListView1->setCurrentIndex(v.Modelo()->index(0, 0));
        // Queued before F12, since the question is asked while the key is being handled.
        guion->Responde(dlg::vbYes);
        Tecla(v.ListView1, Qt::Key_F12);
    });
    ASSERT_GE(guion->mostrados().size(), 2);
    // The question is built from the current row's key and description, with a carriage return and
    // line feed between its two lines.
    EXPECT_EQ(guion->mostrados()[1].texto, QStringLiteral("Desea informar el articulo ART0002 TORNILLO AUTOPERFORANTE 1/4\r\ncomo un faltante de stock?"));
    EXPECT_EQ(guion->mostrados()[1].titulo, QStringLiteral("Atención!"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_FALTANTES WHERE IDARTICULO = 'ART0002' AND USUARIO = 'VENDEDOR1'").toInt(), 1);
    EXPECT_EQ(Valor("SELECT DESCRIPCION FROM V_MV_FALTANTES").toString().trimmed(), QStringLiteral("TORNILLO AUTOPERFORANTE 1/4"));
    // The time in the engine's own date form, whatever the regional one.
    QString fecha = Valor("SELECT FECHAHORA FROM V_MV_FALTANTES").toString().trimmed().replace(QLatin1Char('T'), QLatin1Char(' '));
    // The first 19 characters are the date and time down to the second, so any fraction is
    // dropped. A T between date and time was turned into a blank above, so both forms compare
    // equal.
    EXPECT_EQ(fecha.left(19), vb::Ahora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Not an article list: no report.
    NuevoGuion();
    Consulta(QStringLiteral("SELECT IDVENDEDOR, NOMBRE FROM V_TA_VENDEDORES"), [](Lib_FrmCons3& v) {
        v.ListView1->setCurrentIndex(v.Modelo()->index(0, 0));
        Tecla(v.ListView1, Qt::Key_F12);
    });
    EXPECT_TRUE(Cajas().isEmpty());
    // Still the one row from the first part, so F12 on the sellers list wrote nothing.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_FALTANTES").toInt(), 1);
}

TEST_F(FrmCons3, ColoresDeStock) {
    // Colours are stored as decimal numbers with red in the lowest byte: 255 is pure red, 65280 is
    // 255 * 256 and so green, and 16711680 is 255 * 65536 and so blue.
    Ajuste(QStringLiteral("MostrarStockenConsultas"), "SI");
    Ajuste(QStringLiteral("Stk_Nivel1"), "255");        // red
    Ajuste(QStringLiteral("Stk_Nivel2"), "65280");      // green
    Ajuste(QStringLiteral("Stk_Nivel3"), "16711680");   // blue
    Ajuste(QStringLiteral("Stk_Nivel4"), "0");
    // Released after the settings are stored, so that the next lookup takes the new colours.
    LiberaGConsultas();
    Apunta();
    Ejecuta("CREATE TABLE T_ARTICULOS_STOCK (IDARTICULO VARCHAR(10), PUNTOPEDIDO DECIMAL(19,4), STOCK DECIMAL(19,4))");
    DaLecturaACajeros(QStringLiteral("T_ARTICULOS_STOCK"));
    // The first number is the reorder point, the second the stock. Stock with a point of 0 takes
    // level 1, stock above the point level 2, stock below it level 3 and stock equal to it level
    // 4, which covers 0 and 0. A Null point gives no colour at all, written as an invalid QColor.
    struct S { const char* id; const char* punto; const char* stock; QColor color; };
    const S casos[] = {{"A1", "0", "5", QColor(255, 0, 0)},     {"A2", "10", "12", QColor(0, 255, 0)},
                       {"A3", "10", "3", QColor(0, 0, 255)},    {"A4", "10", "10", QColor(0, 0, 0)},
                       {"A5", "0", "0", QColor(0, 0, 0)},       {"A6", "NULL", "3", QColor()}};
    // The numbers go in without quotes, so the word NULL in A6 becomes a real Null.
    for (const S& s : casos)
        Ejecuta(QStringLiteral("INSERT INTO T_ARTICULOS_STOCK VALUES ('%1', %2, %3)").arg(C(s.id), C(s.punto), C(s.stock)));
    Consulta(QStringLiteral("SELECT IDARTICULO, PUNTOPEDIDO, STOCK FROM T_ARTICULOS_STOCK ORDER BY IDARTICULO"), [&](Lib_FrmCons3& v) {
        ASSERT_EQ(v.Modelo()->rowCount(), 6);
        // ORDER BY IDARTICULO makes row r of the list the same article as casos[r].
        for (int r = 0; r < 6; ++r) {
            SCOPED_TRACE(casos[r].id);
            const QVariant color = v.Modelo()->index(r, 1).data(Qt::ForegroundRole);
            if (casos[r].color.isValid()) {
                EXPECT_EQ(color.value<QColor>(), casos[r].color);
                // Colour is read from column 1 and bold from column 0, which shows that the
                // marking is not limited to the stock column.
                EXPECT_TRUE(v.Modelo()->index(r, 0).data(Qt::FontRole).value<QFont>().bold());
            } else {
                EXPECT_FALSE(color.isValid());
            }
        }
        // Numbers right-aligned in twelve characters.
        EXPECT_EQ(v.Modelo()->Texto(0, 2).size(), 12);
    });
}

TEST_F(FrmCons3, AnchosDeColumnas) {
    const QString ruta = rutas::ArchivoParaEscribir(QStringLiteral("CONSULTASLEN.KVT"));
    // Writes the exact bytes over any earlier content. The file closes when f goes out of scope,
    // so the text is on disk before the window reads it.
    auto escribe = [&](const QByteArray& b) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    };
    // Widths are stored in twips but set in whole pixels. At 15 twips per pixel, for example, 1500
    // twips are 100 pixels; the comparison below allows one pixel of rounding.
    const int tpp = controles::TwipsPorPixel();
    struct A { const char* archivo; const char* sql; QList<int> twips; };   // -1: the builder's width kept
    const A casos[] = {
        {"\"V_TA_VENDEDORES\",\"1500|3000|\"\r\n", "SELECT IDVENDEDOR, NOMBRE FROM V_TA_VENDEDORES", {1500, 3000}},
        // A later duplicate wins column by column.
        {"\"v_ta_vendedores\",\"1500|3000|\"\r\n\"OTRA\",\"1|\"\r\n\"V_TA_VENDEDORES\",\"2250|\"\r\n",
         "SELECT IDVENDEDOR, NOMBRE FROM V_TA_VENDEDORES", {2250, 3000}},
        // A short list sets the first columns only; 0 hides.
        {"\"V_TA_VENDEDORES\",\"0|\"\r\n", "SELECT IDVENDEDOR, NOMBRE FROM V_TA_VENDEDORES", {0, -1}},
        // The stock view reads the line of the article view.
        {"\"VT_MA_ARTICULOS\",\"1200|4500.5|\"\r\n", "SELECT IDARTICULO, DESCRIPCION FROM Stk_ma_articulos", {1200, 4500}},
    };
    for (const A& a : casos) {
        SCOPED_TRACE(a.archivo);
        escribe(QByteArray(a.archivo));
        // A new window for each case, because the widths are read while it loads.
        Lib_FrmCons3 v;
        v.sql = C(a.sql);
        v.Form_Load();
        // The number of widths also states how many columns the list must have.
        ASSERT_EQ(v.Modelo()->columnCount(), a.twips.size());
        for (int i = 0; i < a.twips.size(); ++i) {
            if (a.twips[i] < 0) {
                EXPECT_FALSE(v.ListView1->isColumnHidden(i));
                EXPECT_GT(v.ListView1->columnWidth(i), 0);
            } else if (a.twips[i] == 0) {
                EXPECT_TRUE(v.ListView1->isColumnHidden(i));
            } else {
                EXPECT_NEAR(v.ListView1->columnWidth(i) * tpp, a.twips[i], tpp);
            }
        }
    }
    // Saved only when asked; the key of the stock view is the article view's.
    escribe("\"A\",\"1|\"\r\n\"VT_MA_ARTICULOS\",\"1200|4500|\"\r\n\"B\",\"2|\"\r\n");
    {
        Lib_FrmCons3 v;
        v.sql = QStringLiteral("SELECT IDARTICULO, DESCRIPCION FROM Stk_ma_articulos");
        v.Form_Load();
        // The width is changed without setting GrabarCfg, so the file must stay the same byte for
        // byte.
        v.ListView1->setColumnWidth(0, 100);
        v.Form_Unload();
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"A\",\"1|\"\r\n\"VT_MA_ARTICULOS\",\"1200|4500|\"\r\n\"B\",\"2|\"\r\n"));
    // Closed here because the same QFile is opened again after the next window has saved.
    f.close();
    {
        Lib_FrmCons3 v;
        v.sql = QStringLiteral("SELECT IDARTICULO, DESCRIPCION FROM Stk_ma_articulos");
        v.GrabarCfg = true;
        v.Form_Load();
        v.ListView1->setColumnWidth(0, 100);
        // A hidden column is saved as width 0, the same value that hides it when the file is read.
        v.ListView1->setColumnHidden(1, true);
        v.Form_Unload();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old line of the key is dropped and the new one goes to the end, while the other lines
    // keep their order. The first width is the 100 pixels turned into twips.
    EXPECT_EQ(DeCp1252(f.readAll()), QStringLiteral("\"A\",\"1|\"\r\n\"B\",\"2|\"\r\n\"VT_MA_ARTICULOS\",\"%1|0|\"\r\n").arg(100 * tpp));
}

TEST_F(FrmCons3, ColumnasYOrden) {
    Lib_FrmCons3 v;
    // Attached before Form_Load so that loading is watched as well as sorting.
    QAbstractItemModelTester probador(v.Modelo(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    v.sql = QStringLiteral("SELECT IDVENDEDOR, NOMBRE FROM V_TA_VENDEDORES");
    v.Form_Load();
    EXPECT_EQ(v.TablaPrincipal(), QStringLiteral("V_TA_VENDEDORES"));
    // The name is matched without its outer blanks and without regard to case, and the result
    // counts from 1; 0 means not found.
    EXPECT_EQ(v.IndiceColumna(QStringLiteral(" nombre ")), 2);
    EXPECT_EQ(v.IndiceColumna(QStringLiteral("NADA")), 0);
    ASSERT_GE(v.Modelo()->rowCount(), 2);
    // Clicks on a column flip between descending and ascending.
    v.ListView1->horizontalHeader()->sectionClicked(1);
    const QString primero = v.Modelo()->Texto(0, 1);
    // After the first click the order is descending, so no row may hold a greater text than the
    // top one.
    for (int r = 1; r < v.Modelo()->rowCount(); ++r) EXPECT_GE(primero.compare(v.Modelo()->Texto(r, 1), Qt::CaseInsensitive), 0);
    // Calling the header's signal stands for a mouse click, so no position has to be worked out.
    v.ListView1->horizontalHeader()->sectionClicked(1);
    for (int r = 1; r < v.Modelo()->rowCount(); ++r)
        EXPECT_LE(v.Modelo()->Texto(0, 1).compare(v.Modelo()->Texto(r, 1), Qt::CaseInsensitive), 0);
    // An empty statement: no columns, no rows, no query.
    Lib_FrmCons3 vacia;
    // sql was left empty, and loading must cope with that.
    vacia.Form_Load();
    EXPECT_EQ(vacia.Modelo()->columnCount(), 0);
    EXPECT_EQ(vacia.Modelo()->rowCount(), 0);
}

// Sorting by a column ignores case and keeps rows of equal text in their order; a row held by
// the view follows its row.
TEST(ModeloConsultaOrden, PorTextoEstableYSiguiendoLaFilaTomada) {
    struct Caso {
        const char* textos;   // column 0 of each row; column 1 is the row's place
        Qt::SortOrder orden;
        const char* lugares;  // column 1 after sorting
    };
    // In the first case both a rows come first in their old order, 1 then 3, followed by b from
    // place 0 and C from place 2. The case x,X,x shows that a descending sort also keeps equal
    // texts in order, so it is not an ascending one read backwards.
    const Caso casos[] = {
        {"b,a,C,a", Qt::AscendingOrder, "1,3,0,2"},
        {"a,B,c", Qt::AscendingOrder, "0,1,2"},
        {"a,B,c", Qt::DescendingOrder, "2,1,0"},
        {"x,X,x", Qt::DescendingOrder, "0,1,2"},
        {"", Qt::AscendingOrder, ""},
    };
    for (const Caso& c : casos) {
        ModeloConsulta m;
        QAbstractItemModelTester probador(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QVector<ModeloConsulta::Fila> filas;
        // Skipping empty parts makes the empty string a model with no rows instead of one row with
        // an empty text.
        const QStringList textos = C(c.textos).split(u',', Qt::SkipEmptyParts);
        // Column 1 keeps the row's first place, which is how the result tells apart rows of equal
        // text.
        for (int i = 0; i < textos.size(); ++i) filas << ModeloConsulta::Fila{{textos[i], QString::number(i)}};
        m.Carga({QStringLiteral("A"), QStringLiteral("B")}, {false, false}, filas);
        // Holds the cell that reads 0. In the first case its row moves from 0 to 2, and the index
        // must still read 0 there. An empty model has no such cell.
        const QPersistentModelIndex tomada = textos.isEmpty() ? QPersistentModelIndex() : QPersistentModelIndex(m.index(0, 1));
        m.sort(0, c.orden);
        QStringList lugares;
        for (int r = 0; r < m.rowCount(); ++r) lugares << m.Texto(r, 1);
        EXPECT_EQ(lugares.join(u','), C(c.lugares)) << c.textos;
        if (tomada.isValid()) EXPECT_EQ(tomada.data().toString(), QStringLiteral("0")) << c.textos;
    }
}

TEST_F(FrmCons3, SentenciaQueFallaUnAvisoYListaVacia) {
    // The window opens even though the statement fails, and the user can still close it.
    Consulta(QStringLiteral("SELECT NO_HAY FROM V_TA_VENDEDORES"), [](Lib_FrmCons3& v) { EXPECT_EQ(v.Modelo()->rowCount(), 0); });
    EXPECT_EQ(Cajas().size(), 1);
}

TEST_F(FrmCons3, ConfigurarSoloParaAdministradores) {
    // Set before the window is built, because the button is shown or hidden by the constructor;
    // Form_Load is not called here.
    gUsuarioLogeado = QStringLiteral("NADIE");
    {
        Lib_FrmCons3 v;
        // isHidden tells whether the button itself was hidden. isVisible would be false in both
        // cases, as the window is never shown.
        EXPECT_TRUE(v.CmdConfigurar->isHidden());
    }
    const QString admin = Valor("SELECT NOMBRE FROM TA_USUARIOS WHERE ADMINISTRADOR <> 0").toString().trimmed();
    ASSERT_FALSE(admin.isEmpty());
    gUsuarioLogeado = admin;
    Lib_FrmCons3 v;
    EXPECT_FALSE(v.CmdConfigurar->isHidden());
}

}  // namespace

namespace {

TEST_F(FrmCons3, NuevoYConfigurarArrancanSuPrograma) {
    gUsuarioLogeado = QStringLiteral("DEMO");   // an administrator
    QStringList programas, argumentos;
    // Takes the place of the real launcher: it notes the program and its arguments and returns a
    // number, so no process is started.
    FijaLanzadorProgramas([&](const QString& p, const QStringList& a) {
        // Only the file name is kept, so the folder of the programs does not matter.
        programas << QFileInfo(p).fileName();
        argumentos << a.join(QLatin1Char('|'));
        return qint64(4321);
    });
    struct N { const char* sql; const char* programa; const char* parametro; };
    // Clients and suppliers share a program and differ in the parameter, 1 or 0. Sellers have
    // their own program with an empty parameter, and a table such as V_TA_UNIDAD goes to the
    // general one with its name as the parameter.
    const N casos[] = {
        {"select codigo, razon_social from vt_clientes", "ZelquorClientes", "@ParametroAdicional=1;"},
        {"SELECT CODIGO, RAZON_SOCIAL FROM VT_PROVEEDORES", "ZelquorClientes", "@ParametroAdicional=0;"},
        {"SELECT IDVENDEDOR, NOMBRE FROM V_TA_VENDEDORES", "ZelquorVendedores", "@ParametroAdicional=;"},
        {"SELECT IDUNIDAD, DESCRIPCION FROM V_TA_UNIDAD", "ZelquorTablas", "@ParametroAdicional=V_TA_UNIDAD;"},
    };
    for (const N& n : casos) {
        SCOPED_TRACE(n.sql);
        programas.clear();
        argumentos.clear();
        // The click leaves the window open, so Consulta closes it as cancelled.
        Consulta(C(n.sql), [](Lib_FrmCons3& v) { v.CmdNuevo->click(); });
        ASSERT_EQ(programas.size(), 1);
        EXPECT_EQ(programas[0], C(n.programa));
        EXPECT_TRUE(argumentos[0].contains(C(n.parametro))) << argumentos[0].toStdString();
    }
    programas.clear();
    argumentos.clear();
    Consulta(QStringLiteral("SELECT IDUNIDAD, DESCRIPCION FROM V_TA_UNIDAD"), [](Lib_FrmCons3& v) { v.CmdConfigurar->click(); });
    ASSERT_EQ(programas.size(), 1);
    EXPECT_EQ(programas[0], QStringLiteral("ZelquorConsultas"));
    // Here the table name has an asterisk in front, unlike the parameter CmdNuevo sends for the
    // same table.
    EXPECT_TRUE(argumentos[0].contains(QStringLiteral("@ParametroAdicional=*V_TA_UNIDAD;"))) << argumentos[0].toStdString();
    EXPECT_TRUE(Cajas().isEmpty()) << Cajas().join(QLatin1Char('\n')).toStdString();
}

TEST_F(FrmCons3, UnaColumnaDeFechaSeOrdenaEnLaBase) {
    Ejecuta("CREATE TABLE T_FECHAS (DTE VARCHAR(10), FECHADTE VARCHAR(10))");
    Ejecuta("INSERT INTO T_FECHAS VALUES ('A', '2026-01-05')");
    Ejecuta("INSERT INTO T_FECHAS VALUES ('B', '2026-03-01')");
    Ejecuta("INSERT INTO T_FECHAS VALUES ('C', '2025-12-31')");
    DaLecturaACajeros(QStringLiteral("T_FECHAS"));
    Lib_FrmCons3 v;
    v.sql = QStringLiteral("SELECT DTE, FECHADTE FROM T_FECHAS");
    v.Form_Load();
    // Kept to show that the ordering added for the click does not stay in the statement.
    const QString antes = v.sql;
    // The first click sorts downwards: B from March 2026, then A from January, then C from
    // December 2025.
    v.ListView1->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(v.ValorEn(0, QStringLiteral("DTE")), QStringLiteral("B"));
    EXPECT_EQ(v.ValorEn(2, QStringLiteral("DTE")), QStringLiteral("C"));
    // Later searches start from the statement without the ordering.
    EXPECT_EQ(v.sql, antes);
    // Off after the click, since the rows already came in order from the database and must not be
    // sorted again as text by the list.
    EXPECT_FALSE(v.OrdenarPorLwv);
}

}  // namespace
