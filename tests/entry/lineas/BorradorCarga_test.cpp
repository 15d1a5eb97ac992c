// The article lookup screen as the document's loading list, by keyboard on the demo desk:
// Ctrl+B opens it beside the order, articles are gathered by description and by bar code with
// their quantities, and F2 enters them into the order as typed lines, priced and totalled.
#include <gtest/gtest.h>

#include <QLabel>
#include <cmath>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "entry/lineas/EdicionVentana.h"
#include "entry/driver/Escritorio.h"
#include "items/lookup/FrmConsArticulos.h"
#include "items/lookup/ModeloResultados.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"

namespace {

class BorradorCarga_ : public Escritorio {
protected:
    void TearDown() override {
        FrmConsArticulos::LiberaInstancia();
        QApplication::processEvents();
        Escritorio::TearDown();
    }
    FlexGrid& G() { return *ventana->Controles().MSFlexGrid2; }
    QStringList Lineas() {
        QStringList r;
        for (int f = 1; f < G().Rows(); ++f) {
            const QString codigo = G().TextMatrix(f, ColArt::Codigo).trimmed();
            if (codigo.isEmpty()) continue;
            r << codigo + u'|' + QString::number(Utilidades::ValorMoneda(G().TextMatrix(f, ColArt::Cantidad)).ToDouble());
        }
        return r;
    }
    // Enter on the list's current entry, the quantity typed over the offered "1", Enter.
    static void Cantidad(FrmConsArticulos& c, const QString& cantidad) {
        QTest::keyClick(c.ListView1, Qt::Key_Return);
        ASSERT_TRUE(c.FrmCantidad->isVisible());
        QTest::keyClicks(c.TxtCantidad, cantidad);
        QTest::keyClick(c.TxtCantidad, Qt::Key_Return);
        EXPECT_FALSE(c.FrmCantidad->isVisible());
    }
};

TEST_F(BorradorCarga_, CtrlBBusquedasCantidadesYF2) {
    Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    ventana->Cabecera().FijaCaja(QStringLiteral("IDDEPOSITO"), QString());
    QTest::keyClick(ventana.get(), Qt::Key_B, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(FrmConsArticulos::HayInstancia());
    FrmConsArticulos& c = FrmConsArticulos::Instancia();
    ASSERT_TRUE(c.isVisible());
    c.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    EXPECT_TRUE(ventana->isEnabled());  // beside it, not modal
    EXPECT_EQ(c.jDeposito, QStringLiteral("1"));
    EXPECT_EQ(c.txtFields(7)->text(), ventana->Cabecera().TextoCaja(QStringLiteral("IDLISTA")));
    EXPECT_EQ(c.UltimoTexto(), c.txtFields(8));
    EXPECT_EQ(c.MSFlexGrid2->Rows(), 2);
    EXPECT_TRUE(c.windowTitle().startsWith(QStringLiteral("Consulta de Articulos (Se muestran hasta ")));

    // By description: the words in order.
    c.TxtBusqueda->setFocus();
    QTest::keyClicks(c.TxtBusqueda, QStringLiteral("TORNILLO AUTOPERFORANTE 3/16"));
    QTest::keyClick(c.TxtBusqueda, Qt::Key_Return);
    ASSERT_EQ(c.Modelo()->rowCount(), 1);
    EXPECT_EQ(c.Modelo()->Texto(0, 0), QStringLiteral("ART0001"));
    Cantidad(c, QStringLiteral("5"));
    EXPECT_TRUE(c.Modelo()->Fila(0).marcada);

    // By bar code.
    const QString barra = Valor(QStringLiteral("SELECT CODIGOBARRA FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0002'")).toString().trimmed();
    ASSERT_FALSE(barra.isEmpty());
    c.TxtBarCode->setFocus();
    QTest::keyClicks(c.TxtBarCode, barra);
    QTest::keyClick(c.TxtBarCode, Qt::Key_Return);
    ASSERT_EQ(c.Modelo()->rowCount(), 1);
    EXPECT_EQ(c.Modelo()->Texto(0, 0), QStringLiteral("ART0002"));
    c.ListView1->setFocus();
    c.ListView1->setCurrentIndex(c.Modelo()->index(0, 0));
    Cantidad(c, QStringLiteral("2"));
    EXPECT_EQ(c.MSFlexGrid2->TextMatrix(1, ColArt::Cantidad), QStringLiteral("5"));
    EXPECT_EQ(c.MSFlexGrid2->TextMatrix(2, ColArt::Codigo), QStringLiteral("ART0002"));

    // Shift+letter types a capital in a box and jumps from elsewhere (the banner of the searches
    // took the activation).
    c.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    c.ListView1->setFocus();
    QTest::keyClick(c.ListView1, Qt::Key_D, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), c.txtFields(0));
    QTest::keyClick(c.txtFields(0), Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), c.txtFields(0));
    c.txtFields(0)->clear();

    QTest::keyClick(c.ListView1, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(FrmConsArticulos::HayInstancia());
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("ART0001|5"), QStringLiteral("ART0002|2")}));
    for (int f = 1; f <= 2; ++f) {
        EXPECT_GT(Utilidades::ValorMoneda(G().TextMatrix(f, ColArt::Importe)), Currency{}) << f;
        EXPECT_GT(Utilidades::ValorMoneda(G().TextMatrix(f, ColArt::Total)), Currency{}) << f;
    }
    // Priced as typed: each line its price times its quantity, the document with its 21 % VAT.
    Currency neto;
    for (int f = 1; f <= 2; ++f) {
        const Currency importe = Utilidades::ValorMoneda(G().TextMatrix(f, ColArt::Importe));
        const Currency total = Utilidades::ValorMoneda(G().TextMatrix(f, ColArt::Total));
        EXPECT_EQ(total, importe * Utilidades::ValorMoneda(G().TextMatrix(f, ColArt::Cantidad))) << f;
        neto += total;
    }
    const double conIva = std::round(neto.ToDouble() * 1.21 * 100) / 100;
    EXPECT_EQ(Utilidades::ValorMoneda(QString(ventana->Controles().LblTotal->text()).remove(u'.')), Currency::DesdeDouble(conIva))
        << ventana->Controles().LblTotal->text().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE LIKE '%_CONTIENE'")).toString().trimmed(),
              QStringLiteral("SI"));
}

TEST_F(BorradorCarga_, CerrarNoEntregaNadaYReabrirEmpiezaVacio) {
    // Unknown codes are refused: without the automatic creation the demo has.
    Ajuste(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("NO"));
    Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    ventana->Edicion().MnuInsertarBorrador_Click();
    FrmConsArticulos& c = FrmConsArticulos::Instancia();
    c.TxtCantidad->setText(QStringLiteral("3"));
    c.Insertar(QStringLiteral("ART0003"));
    c.CmdCancelar_Click();
    QApplication::processEvents();
    EXPECT_TRUE(Lineas().isEmpty());
    ventana->Edicion().MnuInsertarBorrador_Click();
    EXPECT_EQ(FrmConsArticulos::Instancia().MSFlexGrid2->Rows(), 2);
    // A refused code among the gathered lines: its row is taken by the next one.
    FrmConsArticulos& d = FrmConsArticulos::Instancia();
    d.MSFlexGrid2->SetTextMatrix(1, ColArt::Codigo, QStringLiteral("NOEXISTE"));
    d.MSFlexGrid2->SetTextMatrix(1, ColArt::Cantidad, QStringLiteral("4"));
    d.MSFlexGrid2->SetRows(3);
    d.TxtCantidad->setText(QStringLiteral("0"));
    d.Insertar(QStringLiteral("ART0003"));
    guion->Responde(dlg::vbOK);
    d.CmdAceptaCierra_Click();
    QApplication::processEvents();
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("ART0003|1")});  // a quantity of 0 enters as 1
}

// Before a customer is chosen the lookup and the lines it enters are priced from the list, with
// the class an account without one gets, as typed lines are; never at cost.
TEST_F(BorradorCarga_, SinClienteLosPreciosSonDeLaLista) {
    const Currency lista = Utilidades::ValorMoneda(
        Valor(QStringLiteral("SELECT PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0001'")).toString());
    const Currency costo = Utilidades::ValorMoneda(
        Valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0001'")).toString());
    ASSERT_GT(lista, Currency{});
    ASSERT_NE(lista, costo);
    Abre(QStringLiteral("SoloNotasPedido"));
    ASSERT_TRUE(ventana->Cabecera().TextoCaja(QStringLiteral("NOMBRE")).trimmed().isEmpty());  // no account accepted
    QTest::keyClick(ventana.get(), Qt::Key_B, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(FrmConsArticulos::HayInstancia());
    FrmConsArticulos& c = FrmConsArticulos::Instancia();
    c.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    c.TxtBusqueda->setFocus();
    QTest::keyClicks(c.TxtBusqueda, QStringLiteral("TORNILLO AUTOPERFORANTE 3/16"));
    QTest::keyClick(c.TxtBusqueda, Qt::Key_Return);
    ASSERT_EQ(c.Modelo()->rowCount(), 1);
    int columnaPrecio = -1;
    for (int col = 0; col < c.Modelo()->columnCount(); ++col)
        if (c.Modelo()->headerData(col, Qt::Horizontal).toString().startsWith(QStringLiteral("Precio"))) columnaPrecio = col;
    ASSERT_GE(columnaPrecio, 0);
    EXPECT_EQ(Utilidades::ValorMoneda(c.Modelo()->Texto(0, columnaPrecio)), lista) << c.Modelo()->Texto(0, columnaPrecio).toStdString();
    Cantidad(c, QStringLiteral("2"));
    QTest::keyClick(c.ListView1, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(Lineas(), QStringList{QStringLiteral("ART0001|2")}) << guion->textos().join(" / ").toStdString();
    // The net price is the list's (worked back from the price with VAT the line shows).
    EXPECT_LT(std::fabs((Utilidades::ValorMoneda(G().TextMatrix(1, ColArt::PrecioSinIVA)) - lista).ToDouble()), 0.01)
        << G().TextMatrix(1, ColArt::PrecioSinIVA).toStdString();
    const Currency importe = Utilidades::ValorMoneda(G().TextMatrix(1, ColArt::Importe));
    EXPECT_EQ(Utilidades::ValorMoneda(G().TextMatrix(1, ColArt::Total)), importe * Currency::DesdeEntero(2));
}

}  // namespace
