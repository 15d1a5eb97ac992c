// The demo company as a newcomer finds it: the type list of each desk, a numbering row for every
// document the desk saves, and the VAT conditions charged as their codes say.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "entry/load/CuentaYOrden.h"
#include "entry/startup/VentanaDePrueba.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"

namespace {

using EmpresaDemo = VentanaConTeclado;

QStringList CodigosOfrecidos(const FrmMvVentas& f) {
    QStringList r;
    for (int i = 0; i < f.Controles().CmbTC->count(); ++i) r << ModosVentana::CodigoDeEntrada(f.Controles().CmbTC->itemText(i)).trimmed();
    return r;
}

// Each desk of this build offers its documents on the demo as shipped: orders and quotes, tickets
// where a fiscal printer is set up, delivery notes on a delivery-note desk.
TEST_F(EmpresaDemo, ListaDeTiposDeCadaPuesto) {
    struct Caso {
        const char* palabra;  // the desk's mode word
        bool impresoraFiscal;
        QStringList tipos;
    } casos[] = {
        {"", false, {"NP", "PR"}},
        {"", true, {"NP", "PR", "TK", "TKFC"}},
        {"SoloRemitos", false, {"RM"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.palabra) + (c.impresoraFiscal ? " con impresora fiscal" : ""));
        ImpresoraFiscal(c.impresoraFiscal);
        FrmMvVentas& f = Abre(QStringLiteral("@ParametroAdicional=") + QLatin1String(c.palabra) + QStringLiteral(";"));
        EXPECT_EQ(CodigosOfrecidos(f), c.tipos);
    }
    ImpresoraFiscal(false);
}

// Every document the desk's routines save has its numbering row with its letters, and the cash
// documents' payment part finds a receipt, card plans, cheque banks and a foreign rate.
TEST_F(EmpresaDemo, NumeracionDeCadaDocumento) {
    struct Caso {
        const char* tipo;
        const char* letras;
    } casos[] = {{"NP", "X"}, {"PR", "X"}, {"RM", "R"},  {"FC", "AB"}, {"TK", "X"},
                 {"TKFC", "AB"}, {"NC", "AB"}, {"ND", "AB"}, {"CBCT", "X"}};
    for (const Caso& c : casos)
        EXPECT_EQ(Valor(QStringLiteral("SELECT LETRAS FROM V_TA_CPTE WHERE CODIGO = '%1' AND TALONARIO = 1")
                            .arg(QLatin1String(c.tipo)))
                      .toString(),
                  QLatin1String(c.letras))
            << c.tipo;
    EXPECT_GT(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_MONEDAS_BILLETE WHERE CUENTA = '1.1.04.01'")).toInt(), 1);
    EXPECT_GT(Valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_BANCOS")).toInt(), 0);
    EXPECT_GT(Valor(QStringLiteral("SELECT MAX(MONEDA2) FROM TA_COTIZACION")).toDouble(), 1.0);
}

// The VAT conditions carry the names of the codes the program tests.
TEST_F(EmpresaDemo, CondicionesDeIvaPorSuCodigo) {
    struct Caso {
        const char* codigo;
        const char* descripcion;
    } casos[] = {{"1", "RESPONSABLE INSCRIPTO"}, {"2", "RESPONSABLE NO INSCRIPTO"}, {"3", "CONSUMIDOR FINAL"},
                 {"4", "EXENTO"}, {"5", "RESPONSABLE MONOTRIBUTO"}, {"6", "SUJETO NO CATEGORIZADO"}};
    for (const Caso& c : casos)
        EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION FROM TA_CONDIVA WHERE CODIGO = '   %1'").arg(QLatin1String(c.codigo)))
                      .toString(),
                  QLatin1String(c.descripcion))
            << c.codigo;
    // The occasional account is a final consumer; the grocer pays the simplified regime.
    EXPECT_EQ(Valor(QStringLiteral("SELECT IVA FROM MA_CUENTASADIC WHERE CODIGO = 'CLI00000'")).toString().trimmed(), "3");
    EXPECT_EQ(Valor(QStringLiteral("SELECT IVA FROM MA_CUENTASADIC WHERE CODIGO = 'CLI00002'")).toString().trimmed(), "5");
}

// A line for a customer of condition 5 bears no VAT surcharge; one of condition 6 half the rate.
TEST_F(EmpresaDemo, RecargoDeIvaSegunCondicionDelCliente) {
    struct Caso {
        const char* condicion;
        const char* recargo;
    } casos[] = {{nullptr, "0"}, {"6", "10,5"}, {"2", "10,5"}, {"1", "0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.condicion ? c.condicion : "la del demo");
        if (c.condicion)
            Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET IVA = '%1' WHERE CODIGO = 'CLI00002'").arg(QLatin1String(c.condicion)));
        Abre();
        FrmMvVentas& f = Muestra();
        ConDerechosDePrecio();
        f.Controles().CmbTC->setCurrentIndex(f.Controles().CmbTC->findText(QStringLiteral("NP"), Qt::MatchEndsWith));
        QLineEdit* cuenta = f.Cabecera().Caja(QStringLiteral("CUENTA"));
        cuenta->setFocus();
        cuenta->clear();
        Teclas(cuenta, QStringLiteral("CLI00002"));
        QTest::keyClick(cuenta, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CONDICIONIVA")).trimmed(), QLatin1String(c.condicion ? c.condicion : "5"));
        f.Controles().SSTab1->setCurrentIndex(1);
        f.Controles().MSFlexGrid2->SetRow(1);
        f.Controles().MSFlexGrid2->SetCol(0);
        f.Controles().VistaGrid2->setFocus();
        QApplication::processEvents();
        Escribe(QStringLiteral("ART0001"));
        EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, ColArt::Codigo), "ART0001") << guion->textos().join(" / ").toStdString();
        EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, ColArt::TasaIVARecargo), QLatin1String(c.recargo));
        while (guion->pendientes() > 0) dlg::MsgBox(QStringLiteral("(vacía)"));
    }
}

// The consignor's invoice finds a month of its articles' daily sales on the demo, nets a
// return, and charges the consignor's own commission rate.
TEST_F(EmpresaDemo, ConsignadorConUnMesDeVentas) {
    namespace cyo = cuentayorden;
    QStringList leidos;
    for (const cyo::ArticuloConsumido& a :
         cyo::LeeConsumos(cyo::CondicionPeriodo({"01/10/2026", "31/10/2026", {}, "PRO00001", "1", {}})))
        leidos << a.articulo.trimmed() + u'|' + QString::number(a.consumo.ToDouble()) + u'|' + QString::number(a.valor.ToDouble());
    EXPECT_EQ(leidos, (QStringList{"ART0012|127|15240", "ART0024|117|4095", "ART0036|63|56700"}));
    // Outside the month, or another consignor's articles: nothing.
    EXPECT_TRUE(cyo::LeeConsumos(cyo::CondicionPeriodo({"01/09/2026", "30/09/2026", {}, {}, {}, {}})).isEmpty());
    EXPECT_TRUE(cyo::LeeConsumos(cyo::CondicionPeriodo({"01/10/2026", "31/10/2026", {}, "PRO00002", {}, {}})).isEmpty());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT CONSIGNACION FROM MA_CUENTASADIC WHERE CODIGO = 'PRO00001'")).toDouble(), 10.0);
}

// At start the keyboard is on the type list and the list shows it; leaving it takes the mark away.
TEST_F(EmpresaDemo, LaListaDeTiposMuestraQueTieneElTeclado) {
    Abre();
    FrmMvVentas& f = Muestra();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(f.Controles().CmbTC->hasFocus());
    const QPalette base = QApplication::palette(f.Controles().CmbTC);
    EXPECT_EQ(f.Controles().CmbTC->palette().color(QPalette::Button), base.color(QPalette::Highlight));
    EXPECT_EQ(f.Controles().CmbTC->palette().color(QPalette::ButtonText), base.color(QPalette::HighlightedText));
    f.Cabecera().Caja(QStringLiteral("CUENTA"))->setFocus();
    ASSERT_FALSE(f.Controles().CmbTC->hasFocus());
    EXPECT_EQ(f.Controles().CmbTC->palette().color(QPalette::Button), base.color(QPalette::Button));
}

}  // namespace
