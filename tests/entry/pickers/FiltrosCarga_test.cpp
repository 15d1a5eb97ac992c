// The loading filters and the family filter of the restocking: the condition each set of boxes
// gives (and that it runs on the engine), the answers of each button and of the close box, the
// families listed from a query and the one offered.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/BaseDePrueba.h"
#include "entry/pickers/FrmFiltroReposicion.h"
#include "entry/pickers/FrmFiltrosCarga.h"

namespace {

// Drives two filter windows as a user would, filling boxes and clicking buttons, and then reads
// their public fields as a caller would. The loading filter turns its boxes into a piece of SQL
// that starts with " where" or is empty, and the test appends it to a SELECT to see the engine
// take it. The restocking filter lists the families found by a query and proposes one from the
// position it was left at. The second test reuses one window throughout, so its steps depend on
// their order. The constructor sets conDemo because that test reads articles it does not insert.
class FiltrosCarga : public BaseDePrueba {
protected:
    FiltrosCarga() { conDemo = true; }
};

TEST_F(FiltrosCarga, CondicionPorCajas) {
    // The four ways out of the window. Cancelar and Cierre must give the same answer: an empty
    // condition and Cancelar set to true.
    enum Boton { Aceptar, Proponer, Cancelar, Cierre };
    const struct {
        const char* nombre;
        // These four are set before the window is shown. They decide what is offered, and
        // sinComodato also adds a condition of its own without any box being filled.
        bool sinComodato, familias, especial, articulos;
        const char* fam;
        const char* marca;
        const char* prov;
        const char* rubro;
        // The lists are split at commas and each entry is quoted, so "O'Neil;--" stays a single
        // value with its quote doubled. Blanks around family codes are dropped, "01, 02" giving
        // '01','02', while the brand " A" keeps its leading blank.
        const char* art;
        const char* esp;
        Boton boton;
        const char* where;
        bool cancelar, filtrosFamilias;
    } casos[] = {
        {"nada", false, false, false, false, "", "", "", "", "", "", Aceptar, "", false, false},
        {"solo comodato", true, false, false, false, "", "", "", "", "", "", Aceptar,
         " where (EnComodato = 0 or EnComodato is null) ", false, false},
        {"familias sin blancos", false, false, false, false, "01, 02", "", "", "", "", "", Aceptar,
         " where idfamilia in ('01','02') ", false, false},
        {"marca con blanco", false, false, false, false, "", " A", "", "", "", "", Aceptar, " where ltrim(IdTipo) in (' A') ",
         false, false},
        {"familia y rubro", true, false, false, false, "01", "", "", "R", "", "", Aceptar,
         " where idfamilia in ('01')  and ltrim(IdRubro) in ('R')  and (EnComodato = 0 or EnComodato is null) ", false, false},
        {"apostrofo y punto y coma", false, false, false, false, "", "", "O'Neil;--", "", "", "", Aceptar,
         " where CUENTAPROVEEDOR in ('O''Neil;--') ", false, false},
        {"articulos ocultos", false, false, false, false, "", "", "", "", "ART0001", "", Aceptar, "", false, false},
        {"articulos", false, false, false, true, "", "", "", "", "ART0001,ART0002", "", Aceptar,
         " where ltrim(IdArticulo) in ('ART0001','ART0002') ", false, false},
        {"aceptar con familias ofrecidas", true, true, false, false, "01", "", "", "", "", "", Aceptar,
         " where idfamilia in ('01')  and (EnComodato = 0 or EnComodato is null) ", false, false},
        {"proponer familias", true, true, false, false, "01", "", "", "", "", "", Proponer,
         " where idfamilia in ('01')  and (EnComodato = 0 or EnComodato is null) ", false, true},
        {"cancelar", true, true, false, false, "01", "", "", "", "", "", Cancelar, "", true, false},
        {"cierre", true, true, false, false, "01", "", "", "", "", "", Cierre, "", true, false},
        {"especial", false, false, true, false, "", "", "", "", "", "12, 13", Aceptar, " where IdFormPedido in (12,13) ", false,
         false},
        {"especial y familia", false, false, true, false, "01", "", "", "", "", "12", Aceptar,
         " where IdFormPedido in (12)  and idfamilia in ('01') ", false, false},
    };
    for (const auto& c : casos) {
        // A new window for each case, since the answers are written into the same fields that
        // carry the options and would leak into the next one.
        FrmFiltrosCarga w;
        w.SinComodato = c.sinComodato;
        w.FiltrosFamilias = c.familias;
        w.FiltroEspecial = c.especial;
        w.FiltroArticulos = c.articulos;
        w.EspecialName = QStringLiteral("IdFormPedido");
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(w.cmdFiltrosFlias->isVisible(), c.familias) << c.nombre;
        // The visibility is checked because it has an effect: in "articulos ocultos" the box is
        // filled while hidden and its text must not reach the condition.
        EXPECT_EQ(w.Campo(QStringLiteral("Articulos"))->isVisible(), c.articulos) << c.nombre;
        w.Campo(QStringLiteral("familias"))->setText(QString::fromUtf8(c.fam));
        w.Campo(QStringLiteral("Marcas"))->setText(QString::fromUtf8(c.marca));
        w.Campo(QStringLiteral("Proveedores"))->setText(QString::fromUtf8(c.prov));
        w.Campo(QStringLiteral("Rubros"))->setText(QString::fromUtf8(c.rubro));
        w.Campo(QStringLiteral("Articulos"))->setText(QString::fromUtf8(c.art));
        // insert() validates the resulting text as typing does, whereas setText() would put in
        // anything; this box limits what can be entered.
        w.Campo(QStringLiteral("Especial"))->insert(QString::fromUtf8(c.esp));
        switch (c.boton) {
            case Aceptar: w.cmdAceptar->click(); break;
            case Proponer: w.cmdFiltrosFlias->click(); break;
            case Cancelar: w.cmdCancelar->click(); break;
            case Cierre: w.close(); break;
        }
        EXPECT_FALSE(w.isVisible()) << c.nombre;
        EXPECT_EQ(w.Where, QString::fromUtf8(c.where)) << c.nombre;
        EXPECT_EQ(w.Cancelar, c.cancelar) << c.nombre;
        // The field works both ways. Going in it offers the proposal button, and coming out it is
        // true just when that button was clicked, so a plain accept with the button on offer turns
        // it from true to false.
        EXPECT_EQ(w.FiltrosFamilias, c.filtrosFamilias) << c.nombre;
        if (!c.especial) {
            // The condition is appended with nothing in between, so this also proves that its
            // leading blank is there and that an empty one leaves a valid statement.
            QString sql = QStringLiteral("SELECT * FROM V_MA_ARTICULOS") + w.Where;
            Recordset rs;
            db->AbrirRecordset(sql, rs);
            EXPECT_EQ(rs.State(), Recordset::adStateOpen) << c.nombre;
            db->CierraRecordset(rs);
        }
    }
    // The special box takes numbers and commas only.
    FrmFiltrosCarga w;
    w.FiltroEspecial = true;
    w.show();
    QLineEdit* especial = w.Campo(QStringLiteral("Especial"));
    especial->insert(QStringLiteral("1) or (1=1"));
    // The text is refused as a whole: the "1" it starts with does not get in either.
    EXPECT_EQ(especial->text(), "");
    especial->insert(QStringLiteral("7"));
    especial->insert(QStringLiteral(";"));
    // A refused insertion leaves what was already in the box, so the "7" survives the semicolon.
    EXPECT_EQ(especial->text(), "7");
}

TEST_F(FiltrosCarga, FamiliasAReponer) {
    FrmFiltroReposicion w;
    // Four articles that belong to two families, to prove that a family is listed once however
    // many rows carry it.
    w.sql = QStringLiteral("SELECT IDARTICULO, IDFAMILIA FROM V_MA_ARTICULOS WHERE IDARTICULO IN ('ART0001', 'ART0002', "
                           "'ART0175', 'ART0176') ORDER BY IDARTICULO");
    const struct {
        int sIndex;
        int elegida;  // -1: none
    } ofertas[] = {{0, 1}, {-1, 0}, {1, -1}, {5, -1}};
    // sIndex is the position used last, and loading proposes the one after it: 0 gives row 1, and
    // -1, meaning none yet, gives row 0. With two families, 1 and 5 point past the end and nothing
    // is proposed.
    for (const auto& o : ofertas) {
        w.sIndex = o.sIndex;
        w.CargarFamilias();
        ASSERT_EQ(w.lstFamilias->count(), 2);
        EXPECT_EQ(w.lstFamilias->item(0)->text(), "   1 - FERRETERIA");
        EXPECT_EQ(w.lstFamilias->item(1)->text(), "   2 - ALMACEN");
        // A list can have a current row that is not selected, so both are asked for before a row
        // counts as proposed.
        const int elegida = w.lstFamilias->currentItem() && w.lstFamilias->currentItem()->isSelected() ? w.lstFamilias->currentRow() : -1;
        EXPECT_EQ(elegida, o.elegida) << o.sIndex;
    }
    // Nothing chosen: the window stays, OK false.
    w.show();
    // The last pass above left sIndex at 5 and so no entry selected, which is the state this step
    // needs.
    w.CmdAceptar->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.OK);
    // A family chosen.
    w.sIndex = 0;
    w.CargarFamilias();
    w.CmdAceptar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.OK);
    EXPECT_FALSE(w.ReponerTodas);
    // The answer is the code with its padding, as it stands before the dash in "   2 - ALMACEN".
    EXPECT_EQ(w.FamiliaSeleccionada, "   2");
    // Accepting stores the row taken, so the next load would move on from there.
    EXPECT_EQ(w.sIndex, 1);
    // Every family wins over the entry chosen; family and position stay.
    w.show();
    // Row 0 is the other family. If accepting read the list despite the check box, the code would
    // change to "   1" and the position to 0.
    w.lstFamilias->setCurrentRow(0);
    w.chkReponerTodas->setChecked(true);
    w.CmdAceptar->click();
    EXPECT_TRUE(w.OK);
    EXPECT_TRUE(w.ReponerTodas);
    EXPECT_EQ(w.FamiliaSeleccionada, "   2");
    EXPECT_EQ(w.sIndex, 1);
    // Cancel and the close box answer the same.
    for (int i = 0; i < 2; ++i) {
        w.show();
        if (i == 0) w.CmdCancelar->click();
        else w.close();
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.OK) << i;
    }
    // No rows: an empty list.
    w.sql = QStringLiteral("SELECT IDFAMILIA FROM V_MA_ARTICULOS WHERE 1 = 0");
    // The two entries of the earlier loads must be gone, which shows that loading clears the list
    // first.
    w.CargarFamilias();
    EXPECT_EQ(w.lstFamilias->count(), 0);
}

}  // namespace
