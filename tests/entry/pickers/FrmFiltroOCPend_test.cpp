// The pending-order number filter: the condition it gives for each field combination, its
// refusals, the order and document-type modes, and what the fields accept.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/BaseDePrueba.h"
#include "entry/pickers/FrmFiltroOCPend.h"

namespace {
// IDCOMPROBANTE is compared in three slices: characters 1 to 4, 5 to 12 and 13. Fields 1, 123 and
// A therefore look for 000100000123A. Each prefix ends inside an open quote, which P closes.
const char* kSuc = " and SUBSTRING(IDCOMPROBANTE,1,4)='";
const char* kNum = " and SUBSTRING(IDCOMPROBANTE,5,8)='";
const char* kLet = " and SUBSTRING(IDCOMPROBANTE,13,1)='";
// Closes the quote and adds the trailing space, which matters because the conditions are compared
// exactly. Nothing is escaped here, so an expected apostrophe must be passed already doubled.
QString P(const char* prefijo, const char* texto) { return QString::fromLatin1(prefijo) + QString::fromUtf8(texto) + "' "; }

class FiltroOC : public BaseDePrueba {};
}  // namespace

TEST_F(FiltroOC, CondicionPorCampos) {
    // A blank field adds no slice, so the number or the letter can stand alone, and all blank
    // closes the form with an empty condition. The branch alone is refused, and a single space
    // does not count as a letter.
    const struct {
        const char* suc;
        const char* num;
        const char* let;
        QString whr;
        bool cierra;
        const char* mensaje;
    } casos[] = {
        {"1", "123", "A", P(kSuc, "0001") + P(kNum, "00000123") + P(kLet, "A"), true, ""},
        {"", "45", "", P(kNum, "00000045"), true, ""},
        {"", "", "B", P(kLet, "B"), true, ""},
        {"", "", "", QString(), true, ""},
        {"1", "", "", QString(), false, "Debe informar la letra"},
        {"1", "", " ", QString(), false, "Debe informar la letra"},
    };
    for (const auto& c : casos) {
        FrmFiltroOCPend w;
        w.DesdeVentas = true;
        w.show();
        // Campo has to find a field whatever the case of the name: "numero" and "Letra" here,
        // "NUMERO" and "LETRA" further down.
        w.Campo("SUCURSAL")->setText(QString::fromUtf8(c.suc));
        w.Campo("numero")->setText(QString::fromUtf8(c.num));
        w.Campo("Letra")->setText(QString::fromUtf8(c.let));
        // Counted before the click, so that only the message of this case is measured and not
        // those of earlier ones.
        const int antes = int(guion->mostrados().size());
        w.cmdOK_Click();
        EXPECT_EQ(w.Whr, c.whr) << c.suc << "|" << c.num << "|" << c.let;
        EXPECT_EQ(w.isVisible(), !c.cierra) << c.suc << "|" << c.num << "|" << c.let;
        if (*c.mensaje) {
            // An ASSERT and not an EXPECT, because last() below needs at least one message in the
            // list.
            ASSERT_EQ(int(guion->mostrados().size()), antes + 1);
            EXPECT_EQ(guion->mostrados().last().texto, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(guion->mostrados().last().titulo, QStringLiteral("Atencion"));
        }
    }
    // Accepting also writes the padded values back into the fields, four digits for the branch and
    // eight for the number. DesdeVentas is left at its default here.
    FrmFiltroOCPend w;
    w.show();
    w.Campo("SUCURSAL")->setText("1");
    w.Campo("NUMERO")->setText("123");
    w.Campo("LETRA")->setText("A");
    w.cmdOK_Click();
    EXPECT_EQ(w.Campo("SUCURSAL")->text(), "0001");
    EXPECT_EQ(w.Campo("NUMERO")->text(), "00000123");
}

TEST_F(FiltroOC, CancelarYEnter) {
    FrmFiltroOCPend w;
    w.DesdeVentas = true;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Ingrese el pedido buscado");
    // With DesdeVentas set, the document type field and both labels stay hidden.
    EXPECT_FALSE(w.TxtFields[3]->isVisible());
    EXPECT_FALSE(w.lblTitulo[0]->isVisible());
    EXPECT_FALSE(w.lblTitulo[1]->isVisible());
    w.activateWindow();
    w.TxtFields[0]->setFocus();
    w.TxtFields[0]->setText("7");
    // Enter pads the branch in place, without pressing OK.
    QTest::keyClick(w.TxtFields[0], Qt::Key_Return);
    EXPECT_EQ(w.TxtFields[0]->text(), "0007");
    // The handler called directly with field 1 and key code 13, Enter. An empty number must stay
    // empty: padded to 00000000 it would become a condition.
    w.TxtFields_KeyDown(1, 13);
    EXPECT_EQ(w.TxtFields[1]->text(), "");
    w.TxtFields[2]->setText("C");
    w.cmdCancel_Click();
    EXPECT_TRUE(w.Whr.isEmpty());
    // The fields held "0007" and "C", so an empty concatenation proves that both were cleared.
    EXPECT_EQ(w.TxtFields[0]->text() + w.TxtFields[2]->text(), "");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FiltroOC, SoloDigitosYUnaLetra) {
    FrmFiltroOCPend w;
    w.DesdeVentas = true;
    w.show();
    // Typed key by key, so each refused character drops out alone and the rest stays: "9' OR
    // '1'='1" leaves 9, 1 and 1. The letter field skips the apostrophe, takes A and has no room
    // for B.
    QTest::keyClicks(w.TxtFields[0], "1'2%");
    QTest::keyClicks(w.TxtFields[1], "9' OR '1'='1");
    QTest::keyClicks(w.TxtFields[2], "'AB");
    EXPECT_EQ(w.TxtFields[0]->text(), "12");
    EXPECT_EQ(w.TxtFields[1]->text(), "911");
    EXPECT_EQ(w.TxtFields[2]->text(), "A");
    // A text placed by other means still enters as data.
    w.TxtFields[2]->setText("'");
    w.cmdOK_Click();
    // The apostrophe comes out doubled inside its quotes, so the condition compares the letter
    // with one apostrophe and the literal does not end early.
    EXPECT_EQ(w.Whr, P(kSuc, "0012") + P(kNum, "00000911") + P(kLet, "''"));
}

TEST_F(FiltroOC, ModoTipoDeComprobante) {
    // The accepted types depend on esExportacion: TK passes in neither list by accident, being
    // refused for exports only. Lower case "fc" is refused, while a blank type is accepted.
    const struct {
        bool exportacion;
        const char* tipo;
        const char* lista;   // empty: accepted
    } casos[] = {
        {false, "fc", "FC / ND / NC / TK / TKFC"}, {false, "NC", ""},  {false, "TKFC", ""},
        {true, "TK", "FC / ND / NC"},              {true, "NC", ""},   {false, " ", ""},
    };
    for (const auto& c : casos) {
        FrmFiltroOCPend w;
        w.esExportacion = c.exportacion;
        w.setWindowTitle("INGRESE EL NUMERO DE COMPROBANTE APLICADO");
        // Load and activation are called by hand after esExportacion is set, since the label
        // depends on it. The case's type is written later, over the FC that activation leaves.
        w.Form_Load();
        w.Form_Activate();
        EXPECT_EQ(w.lblTitulo[1]->text(), c.exportacion ? "( FC / ND / NC )" : "( FC / ND / TK / TKFC )");
        EXPECT_EQ(w.Campo("TC")->text(), "FC");
        w.show();
        w.Campo("TC")->setText(QString::fromUtf8(c.tipo));
        const int antes = int(guion->mostrados().size());
        w.cmdOK_Click();
        if (*c.lista) {
            ASSERT_EQ(int(guion->mostrados().size()), antes + 1) << c.tipo;
            EXPECT_EQ(guion->mostrados().last().texto,
                      QStringLiteral("TIPO DE COMPROBANTE INCORRECTO\r\nPOSIBLES VALORES\r\n") + c.lista);
            EXPECT_TRUE(w.isVisible());
        } else {
            EXPECT_EQ(int(guion->mostrados().size()), antes) << c.tipo;
            EXPECT_FALSE(w.isVisible());
            EXPECT_TRUE(w.Whr.isEmpty());   // the type never enters the condition
        }
    }
}
